#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the picture puzzle
# (fixture activity/pic.json: a piece of every slot, one paid extra reward left). Its card
# in the activity list opens the board; the nine pieces are placed one by one, the server
# takes the set, and the gift box's reward detail claims the set reward. Then, back on the
# wheel page, a pushed reward asks whether the first-time guide is due (the fixture holds
# "totalNum" 10 and "picGuide" 1), and the guide plays: its introduction, its fingers on
# the activity entrance and the puzzle's card, then the board's information and its
# bottom list, each a line.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
board=UI_Puzzle/Container/Body
live_start puzzle_reward "$run"
# The activity panel with this event alone: the shipped list holds more rows than the
# panel shows at once.
curl -sfk -X POST --data-binary '[{"id": "activity", "location": "2", "status": 3, "stay": 1, "startTime": "-60", "endTime": "2592000", "priority": 1, "operate": 1, "jumpOrText": "73"}, {"id": "pic", "location": "5", "status": 3, "startTime": "-60", "endTime": "2592000", "needShowRemainTime": 1, "operate": 1, "jumpOrText": "14"}]' "$dev/activity/list" >/dev/null || fail "the list was refused"

printf '%s\n' "${first_windows[@]}" >&3
printf 'tap activity/MainEntranceBaseItem/Content/Icon/0\nawait WindowChange\nwait 60\n' >&3
printf 'tap pic/Container\nwait 300\n' >&3
for id in 1 2 3 4 5 6 7 8 9; do
  printf 'tap %s/List/%s\nwait 150\n' "$board" "$id" >&3
done
wait_for 'pic/take' "$record"
printf 'wait 300\ntap %s/Gift\nwait 120\ntap UI_PuzzleRewardDetail/Content/Claim\n' "$board" >&3
wait_for 'pic/reward/' "$record"
# The reward shown and the board gone with it, a reward is pushed while the activity
# panel is still open: the start-up queue holds it until the panel is closed, and then
# shows it before the spin page's auto-play hint, which would hold it for as long as the
# hint runs.
printf 'wait 300\ntap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm\nawait CloseWindow\nwait 120\n' >&3
printf 'shown sync-rewarded\n' >&3
wait_for '^absent: sync-rewarded' "$out"
curl -sfk -X POST --data-binary '{"msgType": "wheelCard", "data": {"reward": [{"type": "money", "num": 9}]}}' "$dev/pic/push" \
  >/dev/null || fail "the pushed reward was refused"
printf 'tap UIActionActivity/Container/Close\nawait WindowChange\nwait 30\ntap UIGainPushReward/Get\nawait OnGainPushReward\n' >&3
wait_for 'pic/checkGuide/' "$record"
wait_for 'Start Guide :Puzzle'
guide_step
guide_step activity/MainEntranceBaseItem/Content/Icon/0
guide_step pic/Container
guide_lines Puzzle 6
((guide_taps >= 2)) || fail "the guide ended after $guide_taps taps on the board, not at its two lines"
printf 'wait 120\n' >&3
quit_client
