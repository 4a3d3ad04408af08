#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the wish tree
# (fixture activity/wishTree.json: 30 wish balls, one wish for 5, the first personal box
# at 2 wishes). The entrance opens the tree; two single wishes each show their reward and
# leave 20 balls; the first personal box, reached by them, is then claimed.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
entrance=wishTree/MainEntranceBaseItem/Content/Icon/0
live_client wishtree_wishes "$run"
devserver_url
# Its row alone, at the main screen's top left, before the client's activity request.
curl -sfk -X POST --data-binary '[{"id": "wishTree", "location": "1", "status": 3, "startTime": "-60", "endTime": "2592000", "needShowRemainTime": 1, "operate": 1, "jumpOrText": "76"}]' \
  "$dev/activity/list" >/dev/null || fail "the devserver refused the activity list"

count() { grep -c "\"path\":\"/android/m/$1\"" "$record" || true; }

printf 'await GameStart\n' >&3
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
printf 'wait 120\nquit\n' >&3
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status"
