#!/usr/bin/env bash
# One client on a devserver whose activity list brings the treasure hunt at the main
# screen's top left (fixture activity/luna.json: plays cost 1000 coins at bet 1, grids 3
# and 6 dealt first with 60 and 50 points, stage 1 at 100 opening bet 2). The entrance
# opens the main view and, once a day, the map over it; two plays then bring the score to
# 110, the bar claims stage 1 by itself and its chest window opens; the windows dump
# shows the bar full at 100/100 and the bet 1/1. A tap takes the chest's reward, the chest
# closes, bet 2 opens and the dump shows the bet 1/2. The event's first-time guide plays
# at the first opening (its two lines, the map it opens with its line, the finger on the
# map's close button) and the bet guide once bet 2 opens (its line, the finger on the bet
# + button); the devserver receives both reports.
# Usage: plays.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=luna/MainEntranceBaseItem/Content/Icon/0
view=UITreasureHuntMainView/Container/Content/Machine
bar=$view/UI_TreasureProgress
map=UILuaTreasureHuntMap/Content/CloseBtn
live_server treasurehunt_plays "$run"
list_event luna 103
join_client a "$run"
# The guide's steps go to this client.
adopt_client a
close_start_panels_in a
wait_in a '"cmd":305002' "$record"
say a 'until spinning=0 input=1'
# The first opening plays the guide, which opens the map and ends on its close button.
say a "tap $entrance"
wait_in a 'Start Guide :LunaTreasureHuntIntroduce'
guide_step
guide_step
guide_step
guide_step "$map"
wait_in a 'Exit Guide :LunaTreasureHuntIntroduce'
guide_reported 51
say a 'wait 120' "tap $view/BtnGroup/PlayBtn"
wait_in a '"cmd":305004' "$record"
say a 'wait 600' "tap $view/BtnGroup/PlayBtn"
for _ in $(seq 60); do
  [[ $(grep -c '"cmd":305004' "$record" || true) -ge 2 ]] && break
  ask_in a sync-play 'wait 60'
done
[[ $(grep -c '"cmd":305004' "$record" || true) -ge 2 ]] || fail "the second play was not sent"
# The bar claims stage 1 once the score shows, and the chest window opens with its reward.
wait_in a '"cmd":305006' "$record"
poll_dev luna/state '"stageReward":\[1\]'
state=$polled
grep -q '"score":110' <<<"$state" || fail "the devserver did not keep the two plays' score of 110"
grep -q '"stageReward":\[1\]' <<<"$state" || fail "stage 1 was not claimed"
# A dump is printed whole, before the answer to the "shown" after it.
main_view_dump() {
  local start
  start=$(($(wc -l <"$out") + 1))
  ask_in a sync-windows 'wait 120' windows
  listed=$(tail -n "+$start" "$out")
  dump=$(sed -n '/^UITreasureHuntMainView UITreasureHuntMainView/,/^[^ ]/p' <<<"$listed")
}
main_view_dump
grep -q '^UILuckyBox ' <<<"$listed" || fail "the chest window did not open"
grep -qx '  100/100' <<<"$dump" || fail "the bar does not show stage 1 full"
grep -qx '  1/1' <<<"$dump" || fail "the bet display does not show bet 1 of 1 before the chest is opened"
# The chest waits for a tap anywhere on its full-window button once its reward is out.
# Its "tap to go on" tip lies over the button's centre, so the finger taps off the centre
# (canvas point -450, 500, where the main view under the chest has nothing to tap), until
# the chest has gone.
chest=
for _ in $(seq 60); do
  start=$(($(wc -l <"$out") + 1))
  say a 'down 90 1460' 'wait 1' 'up 90 1460' 'wait 60' 'shown UILuckyBox/EmptyForRaycast'
  for _ in $(seq 30); do
    tail -n "+$start" "$out" | grep -q '^\(absent\|hidden\): UILuckyBox/EmptyForRaycast at frame' && chest=done && break
    tail -n "+$start" "$out" | grep -q '^shown: UILuckyBox/EmptyForRaycast at frame' && break
    sleep 0.1
  done
  [[ -n "$chest" ]] && break
done
[[ -n "$chest" ]] || fail "tapping never took the chest window away"
main_view_dump
# The score beyond stage 1 fills stage 2's bar (target 250: 10 of 150).
grep -qx '  10/150' <<<"$dump" || fail "the bar does not show stage 2 at 10/150 after the chest: $dump"
grep -qx '  1/2' <<<"$dump" || fail "the bet display does not show bet 2 opened after the chest: $dump"
if grep -q '^UILuckyBox ' <<<"$listed"; then fail "the chest window is still listed"; fi
# Bet 2 open, the bet guide shows its line, then its finger on the + button.
wait_in a 'Start Guide :LunaTreasureHuntFirstUpgradeBet'
guide_line 4
guide_step "$view/BtnGroup/AddBtn"
wait_in a 'Exit Guide :LunaTreasureHuntFirstUpgradeBet'
guide_reported 53
quit_all
