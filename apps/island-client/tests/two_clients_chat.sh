#!/usr/bin/env bash
# Two clients on one devserver, the friends 1001 (a, "Ada") and 1002 (b, "Bruno"), chat
# privately through the friends window: each opens it from the side menu and the chat
# with the other from the friend's row (its head, then the card's chat button). a sends a
# line: b's open chat shows it and the window's chat tab shows no new-chat dot. b closes
# the chat and a sends another: b's chat tab shows its dot, and its chat list the line on
# a's row with the row's dot. Both quit with 0, each with its history in its own folder.
# Usage: two_clients_chat.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
source "$(dirname "$run")/lib/first-windows.sh"
friends=UI_MyFriends/Container
rows=$friends/Content/Spins/Scroll/List/InnerList
chat=UI_PrivateChat/Container
tab_dot=$friends/Tab/TabGroup/ChatTab/Notice

live_server two_clients_chat "$run"
pin a 1001
pin b 1002
# The start-up's two dialogs (the message centre, then the gift-code panel, one at a time),
# then the friends window from the side menu, and its rows' names.
for id in a b; do
  join_client "$id" "$run"
  say "$id" "${first_windows[@]}" 'tap UIMain/Right/Menu' 'wait WindowChange 10' 'tap UIMenu/Container/EntranceRoot/Content/friends/Info' \
    'wait 200'
  for i in 0 1 2 3; do say "$id" "shown $rows/$i/Name"; done
done

# ID NAME: opens the chat with the friend of that name from the friend's row.
open_chat() {
  local id=$1 name=$2 out row
  out=$(client_out "$id")
  wait_in "$id" "^absent: $rows/3/Name\|^shown: $rows/3/Name" "$out"
  row=$(sed -n "s|^shown: $rows/\([0-9]\)/Name at frame [0-9]* \"$name[\"<].*|\1|p" "$out" | head -n 1)
  [[ -n "$row" ]] || fail "$id: no row of $name in the friends window"
  say "$id" "tap $rows/$row/Head" 'wait WindowChange 10' 'tap UI_UserInfoShow/ChatBtn' 'wait OpenPrivateChat 10'
  wait_in "$id" '^wait: OpenPrivateChat' "$out"
}
open_chat b Ada
# b waits with a's chat open; a opens b's and sends. b's wait counts b's game time, which
# runs ahead of a's steps in --fast: long enough that a's line comes within it.
say b 'wait MyFriendNewMsg 900' 'wait 30' windows "shown $tab_dot"
open_chat a Bruno
say a "type $chat/Foot/Input hello from Ada" "tap $chat/Foot/Enter" 'wait 30'
wait_in b "^hidden: $tab_dot\|^shown: $tab_dot" "$(client_out b)"
grep -q "^hidden: $tab_dot" "$(client_out b)" || fail "b's chat tab shows a new-chat dot with the chat open"
sed -n '/^PrivateChat UI_PrivateChat/,/^[^ ]/p' "$(client_out b)" | grep -q '^  hello from Ada$' ||
  fail "b's open chat does not show a's line"

# b closes the chat; a's next line marks the chat new.
say b "tap $chat/Close" 'wait CloseWindow 10' "shown $chat" 'wait MyFriendNewMsg 900' 'wait 30' "shown $tab_dot" \
  "tap $friends/Tab/TabGroup/ChatTab/Button" 'wait 100' \
  "shown $friends/Content/ChatList/Scroll/List/InnerList/0/Last/Text" \
  "shown $friends/Content/ChatList/Scroll/List/InnerList/0/Notice"
wait_in b "^[a-z]*: $chat at frame" "$(client_out b)"
say a "type $chat/Foot/Input are you there" "tap $chat/Foot/Enter" 'wait 30'
wait_in b "InnerList/0/Notice at frame" "$(client_out b)"
grep -q "^shown: $tab_dot" "$(client_out b)" || fail "b's chat tab shows no new-chat dot with the chat closed"
grep -q "^shown: $friends/Content/ChatList/Scroll/List/InnerList/0/Last/Text at frame [0-9]* \"are you there\"" \
  "$(client_out b)" || fail "b's chat list does not show a's last line"
grep -q "^shown: $friends/Content/ChatList/Scroll/List/InnerList/0/Notice" "$(client_out b)" ||
  fail "b's chat row shows no new-chat dot"

quit_all
# The history is written at quit, one file per player in the player's own folder.
for f in a/1001.data b/1002.data; do
  [[ -s "$ISLAND_DATA_DIR/$f" ]] || fail "no chat history $f"
done
for f in a/1002.data b/1001.data; do
  [[ ! -e "$ISLAND_DATA_DIR/$f" ]] || fail "a chat history $f in the other player's folder"
done
echo "two_clients_chat: the line reached the open chat, and the closed one marked it new"
