#!/usr/bin/env bash
# A new player from the login screen, every step a tap where a finger can reach it (no
# --guest): the guest button and its dialog's guest button, "GameStart", the windows the
# start opens by themselves closed by their own buttons, a spin, the shop and a coin
# purchase with its reward taken, the world map (closed by the back key while the Build
# page's idle hint runs under it) and back, the settings (their connect
# signs the guest in through Facebook), the settings' logout and the Facebook button back
# in.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
source "$(dirname "$run")/lib/first-windows.sh"

wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
tabs=UINavigationPage/NavigationBarArea/NavigationGroup
buttons=Login/LoginButtons/LoginButton/Group
coins=UIShop/Scroll/Content/GroupMoney/Row0/Item101/BuyBtn
reward=UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
cmd() { printf '%s\n' "$@" >&3; }
# LINE... then waits for the client's answer to the event each names ("wait EVENT N").
step() {
  local what=$1
  shift
  cmd "$@"
  ask "sync-$what"
}

live_first_sign_in=
live_client guest_by_taps "$run"
step login "tap $buttons/GuestButton" 'wait WindowChange 30' "tap UIGuest2Confirm/GuestBtn" 'wait GameStart 120'
grep -q '^wait: GameStart at frame' "$out" || fail "the guest's taps did not sign in"
# The windows the start opens by themselves (first-windows.sh), by their close buttons.
step start "${first_windows[@]:1}"
step spin "tap $wheel" 'wait OnWheelRotateFinish 60'
grep -q '^wait: OnWheelRotateFinish at frame' "$out" || fail "the spin did not end"
wait_for '"cmd":800004' "$record"
# The purchase's "PaySucc" comes once its reward is taken.
step shop "tap $tabs/Tab0" 'wait OnSelectedPageChange 10' 'wait 60' "tap $coins" "tap $reward" 'wait PaySucc 60'
grep -q '^wait: PaySucc at frame' "$out" || fail "the purchase did not go through"
wait_for '"cmd":360701' "$record"
step map "tap $tabs/Tab3" 'wait OnSelectedPageChange 10' 'wait 60' 'tap Right/MapAerialEntrance' 'wait WindowChange 30' \
  'wait 60'
# The Build page's idle hint comes back under the open map, where the player cannot see
# it: the back key still closes the map (a hint that is shown keeps it, a forced guide too).
hint_running() { grep -E 'GuideBase\] (Start|Exit) Guide :' "$log" | tail -n 1 | grep -q 'Start Guide :ToBuild'; }
for ((i = 0; i < 60; ++i)); do
  hint_running && break
  ask sync-hint 'wait 30'
done
hint_running || fail "the Build page's idle hint did not start under the map"
ask UIMapAerialViewNew
[[ "$answer" == shown:* ]] || fail "the map closed before the back key: $answer"
ask UIMapAerialViewNew 'key Back' 'wait 90'
[[ "$answer" == absent:* ]] || fail "the back key did not close the map under the idle hint: $answer"
# The settings: a guest's has no logout but the social network's connect, which binds the
# account and signs it in again; the settings once more, their logout (the island's next
# building offered first on the wheel's page, whose Quit logs out) and the Facebook button
# back in.
menu='tap UIMain/Right/Menu'
settings='tap UIMenu/Container/EntranceRoot/Content/settings/Info'
step settings "tap $tabs/Tab2" 'wait 60' "$menu" 'wait WindowChange 10' "$settings" 'wait WindowChange 10' 'wait 60' \
  'tap SettingsPanel/Container/Connect' 'wait GameStart 120'
[[ "$(grep -c '^wait: GameStart at frame' "$out")" == 2 ]] || fail "the settings' connect did not sign in through Facebook"
# The Facebook account's start opens the message centre alone.
step logout 'wait MessageCenterContentShown 30' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' \
  'wait CloseWindow 10' "$menu" 'wait WindowChange 10' "$settings" 'wait WindowChange 10' 'wait 60' \
  'tap SettingsPanel/Container/Logout' 'wait WindowChange 10' 'tap UIConfirmOption/UISmallWin/Buttons/RightBtn' \
  'wait Logout 30'
grep -q '^wait: Logout at frame' "$out" || fail "the settings' logout did not log out"
step back "tap $buttons/FacebookButton" 'wait GameStart 120'
[[ "$(grep -c '^wait: GameStart at frame' "$out")" == 3 ]] || fail "the Facebook button did not sign in again"
quit_client
