#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the order missions
# (fixture activity/fruit.json: two orders in the first batch, the fruit for both held).
# Its card in the activity list opens the order window, whose first opening starts the
# first-time guide (its four lines: the introduction, then the orders, the batch box and
# the trade button each seen through the mask's hole); each order's reward window claims
# it, and the batch box then claims the final reward.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
live_start order_final "$run"
# The activity panel with this event alone: the shipped list holds more rows than the
# panel shows at once.
curl -sfk -X POST --data-binary '[{"id": "activity", "location": "2", "status": 3, "stay": 1, "startTime": "-60", "endTime": "2592000", "priority": 1, "operate": 1, "jumpOrText": "73"}, {"id": "fruit", "location": "5", "status": 3, "startTime": "-60", "endTime": "2592000", "needShowRemainTime": 1, "operate": 1, "jumpOrText": "82"}]' "$dev/activity/list" >/dev/null || fail "the list was refused"

# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the main view would cover the entrance and what follows.
printf '%s\n' "${first_windows[@]}" >&3
printf 'tap activity/MainEntranceBaseItem/Content/Icon/0\nawait WindowChange\nwait 60\n' >&3
printf 'tap fruit/Container\n' >&3
wait_for 'fruit/list' "$record"
wait_for 'Start Guide :IndentMission'
# While a line shows, the game takes input away (its blocker lies over the guide too) and
# the line ends at the next release anywhere: one tap on the blocker ends each line. A
# tap waits for the blocker (the next line) and for the tap before it.
guide_lines IndentMission 12
# Each of its four lines held it until a tap (a guide without its lines ends at once).
((guide_taps >= 4)) || fail "the guide ended after $guide_taps taps, not at its four lines"
claims=0
# The requests alone: a network statistics file the log server received names them too.
claimed() { grep -c '"path":"/android/m/fruit/simpleReward"' "$record" || true; }
for id in 11 12; do
  printf 'wait 120\ntap Items/%s\nwait 120\ntap UI_IndentMissionReward/Content/Claim\n' "$id" >&3
  claims=$((claims + 1))
  for _ in $(seq 1 600); do
    (($(claimed) >= claims)) && break
    sleep 0.1
  done
  (($(claimed) >= claims)) || fail "order $id was not claimed"
  printf 'wait 300\ntap Confirm/BtnConfirm\nwait 120\n' >&3
done
printf 'wait 300\ntap Batch/Box\n' >&3
wait_for 'fruit/finalReward' "$record"
printf 'wait 120\n' >&3
quit_client
