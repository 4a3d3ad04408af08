#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder and plays island 1
# to its end through the Build page: the ten part taps (the push prompt and the message
# centre that open on the way are closed), the pass's reward box, the planet-upgrade
# offer's reward, the new-island window and the map's story line. The run must end at "NewIsland" on island 2, and the
# devserver's record hold the ten planet operations, the last answered with the pass, and
# the offer's claim (306502) after them.
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
tab=UINavigationPage/NavigationBarArea/NavigationGroup/Tab3
parts=UIBuild/BottomContainer/BuildPart
{
  printf 'await GameStart\ntap %s\nawait OnSelectedPageChange\n' "$tab"
  # The message centre's window opens by itself once the camera has come to the island,
  # and the first build brings the push prompt (the tap on its close waits for it).
  printf 'await MessageCenterContentShown\ntap UIMessageCenter/Container/SliderPanel/Panel/Close\nawait CloseWindow\n'
  printf 'tap %s/BuildPartItem1\nawait BuildRequestAllComplete\n' "$parts"
  printf 'tap NotificationPanel/UISmallWin/CloseBtn\nawait CloseWindow\n'
  for i in 2 3 4 5 1 2 3 4; do printf 'tap %s/BuildPartItem%s\nawait BuildRequestAllComplete\n' "$parts" "$i"; done
  # The last build is answered with the pass: the reward box, the new island, the map.
  # The box, once dropped, opens at a touch anywhere (the screen's middle; the screen is
  # 1080 × 1920 until the device's speed has been measured, a minute into a run), where
  # it would open by itself only after five seconds.
  printf 'tap %s/BuildPartItem5\nawait WindowChange\nwait 90\ndown 540 960\nwait 1\nup 540 960\n' "$parts"
  printf 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm\nawait CloseWindow\n'
  # The planet-upgrade offer's reward for the finished island.
  printf 'tap UIRushIslandRewardPanel/Content/Button/ButtonTakeReward\nawait CloseWindow\n'
  # The map's story line (a second after the window goes) takes input away, its blocker
  # over the guide's mask, and ends at a release anywhere once it has shown for a second
  # and a half: a tap on the blocker, where one on the mask would wait out its ten seconds
  # for the blocker to go.
  printf 'tap UINewIsland/ConfirmButton\nawait HideNewIslandPanel\nwait 210\ntap GameCanvas/DisableAll\n'
  printf 'await NewIsland\nstate\n'
} | ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until NewIsland --timeout 120 >"$out" 2>&1
status=$?
if [[ $status != 0 ]]; then echo "pass_island_one: the run exited with $status" >&2; fi
builds=$(grep -c '"cmd":370000' "$record" 2>/dev/null || true)
[[ "$builds" == 10 ]] || { echo "pass_island_one: $builds planet operations, not 10" >&2; status=1; }
tail -n1 <(grep -o '"cmd":[0-9]*' "$record" | grep -E '370000|306502') | grep -q 306502 ||
  { echo "pass_island_one: no offer claim after the planet operations" >&2; status=1; }
grep -Eq '^state: .* island=2 ' "$out" || { echo "pass_island_one: not on island 2 at the end" >&2; status=1; }
fresh_run_end "$status"
