#!/usr/bin/env bash
# One client on a devserver whose activity list brings the invite-friends activity with
# one new invitee, and whose login marks the friend-help guide finished. The invitation
# window opens from its entrance, shows its stage progress, presents the invitee (the
# progress moves on by one) and closes; then the friend help list opens from the island
# screen's help gift, shows the devserver's three gifts and claims the first one.
# Usage: social_windows.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$run")/lib/live-client.sh"
entrance=inviteNew/MainEntranceBaseItem/Content/Icon/0
invite=UIInviteFriend/Panel
help=UI_FriendHelpList/Panel

live_server social_windows "$run"
curl -sfk -X POST --data-binary "@$here/rows.json" "$dev/activity/list" >/dev/null || fail "the list was refused"
curl -sfk -X POST --data-binary "@$here/info.json" "$dev/invite/info" >/dev/null || fail "the invitation was refused"
curl -sfk -X POST --data '[37]' "$dev/socialwindows/guides" >/dev/null || fail "the guide marks were refused"
# As join_client, but signed in through the social network: a guest sees no invitation.
dir=$ISLAND_DATA_DIR/a
mkdir -p "$dir"
mkfifo "$dir/input"
ISLAND_DATA_DIR=$dir "$run" --join "$live_state" --fast --frames 200000 --device-id "$live_name-a" \
  --chat-key "$live_chat_key" <"$dir/input" >"$dir/terminal.txt" 2>"$dir/run.txt" &
live_pids[a]=$!
live_dirs[a]=$dir
exec {fd}>"$dir/input"
live_fds[a]=$fd
out=$(client_out a)
say a 'tap Login/LoginButtons/LoginButton/Group/FacebookButton' 'wait GameStart 120' \
  'wait MessageCenterContentShown 30' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'wait CloseWindow 10' \
  'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10' \
  "tap $entrance" 'wait 60' "shown $invite/Progress/Text" \
  'wait 600' "shown $invite/Progress/Text" "shown $invite/HeadInfo/Name" windows "tap $invite/CloseBtn" \
  'wait CloseWindow 10' 'wait 60' 'shown UIInviteFriend'
wait_in a "^[a-z]*: UIInviteFriend at frame" "$out"
grep -q "^shown: $invite/Progress/Text at frame [0-9]* \"1/3\"" "$out" || fail "the window did not show the stage progress 1/3"
grep -q "^shown: $invite/Progress/Text at frame [0-9]* \"2/3\"" "$out" || fail "the presentation did not count the invitee in"
grep -q "^[a-z]*: $invite/HeadInfo/Name at frame [0-9]* \"Marit\"" "$out" || fail "the invitee was not presented"
grep -q '"cmd":3700403' "$record" || fail "the invitees' reward was not asked for"

# The island's right column lies off the screen while the wheel's page shows: the build
# page brings it in, where a player taps the help gift.
say a 'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab3' 'wait OnSelectedPageChange 10' 'wait 60' \
  'tap UI_Island/Right/HelpGift' 'wait 60' 'wait 60' "shown $help/Scroll/List/InnerList/0/Claim" \
  "tap $help/Scroll/List/InnerList/0/Claim" 'wait 120' "shown $help/Scroll/List/InnerList/1/Done" windows
wait_in a "^shown: $help/Scroll/List/InnerList/1/Done" "$out"
grep -q '"path":"/android/m/friendHelp/msg"' "$record" || fail "the help list was not fetched"
# The devserver writes its record as it answers; under load the line may trail the window.
live_wait "${live_pids[a]}" '"path":"/android/m/friendHelp/reward/"' "$record"
claims=$(grep -c '"path":"/android/m/friendHelp/reward/"' "$record" || true)
[[ "$claims" == 1 ]] || fail "$claims help claims, not one"
grep -q "^shown: $help/Scroll/List/InnerList/1/Done" "$out" || fail "the claimed gift is not marked behind the claimable one"
quit_all
