#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the battle pass
# alone at the main screen's top left (650 medals: level 7 with 50 toward level 8, nothing
# claimed, the pass locked) and whose next two spins land on the slot's score symbol
# (5 medals each at bet 1). The spins raise the medals the pass window then shows (60);
# one claim opens the claim window (six rewards still wait) and is taken there; a second
# claim's window claims all, and the devserver's record has every reached level's free
# reward marked.
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$run")/lib/live-client.sh"
entrance=passMedal/MainEntranceBaseItem/Content/Icon/0
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
rows=UIPass/Content/Middle/List/List/InnerList
live_client pass_claims "$run"
devserver_url
curl -sfk -X POST --data-binary '[{"id": "passMedal", "location": "1", "status": 3, "startTime": "-60", "endTime": "2592000", "needShowRemainTime": 1, "operate": 1, "jumpOrText": "92"}]' "$dev/activity/list" >/dev/null || fail "the list was refused"
curl -sfk -X POST --data-binary '{"payLock": 0, "passMedal": 650, "reward": {"free": {}, "pay": {}}, "diamond": 1000}' "$dev/pass/state" >/dev/null || fail "the pass state was refused"
curl -sfk -X POST --data-binary "@$here/score_spins.json" "$dev/slot/plays" >/dev/null || fail "the spins were refused"

printf 'await GameStart\n' >&3
wait_for '"cmd":3700700' "$record"
printf 'tap %s\nawait ActivityStatistic\nwait 300\ntap %s\nawait ActivityStatistic\nwait 300\n' "$wheel" "$wheel" >&3
printf 'tap %s\n' "$entrance" >&3
# Asks every second until the pass window lists its rows (about 60 s).
for ((i = 0; i < 60; ++i)); do
  printf 'wait 60\nshown %s/1\n' "$rows" >&3
  sleep 1
  grep -q "shown: $rows/1 " "$out" && break
done
printf 'windows\n' >&3
wait_for '^UIPass UIPass' "$out"
sed -n '/^UIPass UIPass/,/^[^ ]/p' "$out" | grep -qx '  60' || fail "the pass window does not show the 60 medals of level 8"

# One claim: the claim window, as six rewards still wait; taken there.
printf 'tap %s/1/Free/Claim\n' "$rows" >&3
wait_for '"cmd":3700702' "$record"
printf 'tap UIPassDisplayReward/Content/Claim\nawait PassGotReward\n' >&3
wait_for 'PassGotReward' "$out"
# The second claim's window claims all.
printf 'wait 120\ntap %s/2/Free/Claim\nwait 120\ntap UIPassDisplayReward/Content/ClaimAll\n' "$rows" >&3
for ((i = 0; i < 60; ++i)); do
  curl -sfk "$dev/pass/calls" | grep -q '"all":true' && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before the claim all"
  sleep 1
done
curl -sfk "$dev/pass/calls" | grep -q '"all":true' || fail "no claim all reached the devserver"
printf 'wait 300\ntap Confirm/BtnConfirm\nawait PassClaimAllRewards\nwait 30\nquit\n' >&3
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status"
claims=$(grep -c '"cmd":3700702' "$record" || true)
[[ "$claims" == 3 ]] || fail "the devserver received $claims claim calls, not 3"
state=$(curl -sfk "$dev/pass/state") || fail "no pass state"
for level in 1 2 3 4 5 6 7; do
  grep -q "\"$level\":true" <<<"$state" || fail "level $level's free reward is not claimed"
done
