#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the wish tree
# (fixture activity/wishTree.json: 30 wish balls, one wish for 5, the first personal box
# at 2 wishes). The entrance opens the tree; two single wishes each show their reward and
# leave 20 balls; the first personal box, reached by them, is then claimed.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=wishTree/MainEntranceBaseItem/Content/Icon/0
live_start wishtree_wishes "$run"
# Its row alone, at the main screen's top left, before the client's activity request.
list_event wishTree 76

count() { grep -c "\"path\":\"/android/m/$1\"" "$record" || true; }

printf '%s\n' "${first_windows[@]}" >&3
wait_for '"path":"/android/m/action/detail/"' "$record"
printf 'wait 60\ntap %s\n' "$entrance" >&3
wait_for '"path":"/android/m/wishTree/check"' "$record"
for wish in 1 2; do
  printf 'wait 120\ntap UIWishTree/Container/Buttons/Button0\n' >&3
  for _ in $(seq 1 300); do
    (($(count wishTree/wish) >= wish)) && break
    sleep 0.2
  done
  (($(count wishTree/wish) >= wish)) || fail "wish $wish did not reach the devserver"
  printf 'wait 180\ntap UI_ActivityReward/Claim\n' >&3
done
printf 'wait 120\nwindows\n' >&3
wait_for '^UIWishTree ' "$out"
printf 'wait 60\ntap SelfTarget/Items/0/Box\n' >&3
wait_for '"path":"/android/m/wishTree/reward"' "$record"
(($(count wishTree/wish) == 2)) || fail "expected two wishes, saw $(count wishTree/wish)"
state=$(curl -sfk "$dev/wishtree/state")
grep -q '"ballCount":20' <<<"$state" || fail "the devserver does not hold 20 balls after two wishes: $state"
grep -q '"wishCount":2' <<<"$state" || fail "the devserver does not count two wishes: $state"
printf 'wait 120\n' >&3
quit_client
