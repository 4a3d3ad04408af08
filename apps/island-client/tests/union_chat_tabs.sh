#!/usr/bin/env bash
# Two members of union 77 in the world "reef", Ada (1001, client a) and Bruno (1002,
# client b), chat on their union page's own tab, by taps alone. The tab strip shows the
# selected tab as its selected image, label and all, beside the others' buttons. b waits
# with the union chat open; a types a line into the chat's input bar and sends it: b's
# chat shows the line's time row and the line. b turns to the store tab, a sends another
# line, and b, back on the union tab, reads it there too. Last, a asks the union for a
# guard card that is not the last one the request window lists.
# Usage: union_chat_tabs.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
messages=UIMessageCenter/Container/SliderPanel/Panel
login_buttons=Login/LoginButtons/LoginButton/Group
union=UI_UnionPanel/UnionPanel/TabSelect
area=$union/PageMyUnion/Container/UI_UnionChatArea/ChatArea
ask=UIUnionRequestDotation/Container

live_server union_chat_tabs "$run" --world reef
# The union tree's first-time guide passed: its lines on the mask would hold the union page.
curl -sfk -X POST --data-binary '[4]' "$dev/socialwindows/guides" >/dev/null || fail "no guide marks"
pin a 1001
pin b 1002
# Ada lacks the last two cards of group 5 (506 and 507): the request window lists both.
curl -sfk -X POST --data-binary '{"uid": 1001, "cards": [{"cardId": 500, "num": 1}, {"cardId": 501, "num": 1},
  {"cardId": 502, "num": 1}, {"cardId": 503, "num": 1}, {"cardId": 504, "num": 1}, {"cardId": 505, "num": 1}]}' \
  "$dev/card/state" >/dev/null || fail "the devserver refused Ada's cards"

seen() { wait_in "$1" "$2" "$(client_out "$1")"; }
# ID: the union page's texts in the client's last windows dump.
union_texts() { sed -n '/^[A-Za-z]* UI_UnionPanel/,/^[^ ]/p' "$(client_out "$1")" | tail -n +2; }

# Both sign in through the social network (the chat logs in and enters the union room),
# close the start-up windows and open their union page's own tab. Its first visit shows
# the ask button's guide, whose finger the tap follows; the request window it opens is
# closed again.
live_sign_in=
for id in a b; do
  join_client "$id" "$run" --installed-apps com.facebook.katana
  say "$id" "tap $login_buttons/FacebookButton" 'wait ChatJoinRoomSucc 120' 'wait GameStart 60' \
    "tap $messages/Close" 'wait CloseWindow 10' 'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10' \
    'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' 'wait OnSelectedPageChange 10' 'wait 60' \
    "tap $union/Tabs/TabMyUnion" "tap $area/AskDotation" 'wait WindowChange 20' "tap $ask/Close" \
    'wait CloseWindow 10' 'wait 60' "shown $union/Tabs/SelectedMyUnion" "shown $union/Tabs/SelectedMyUnion/Text" \
    "shown $union/Tabs/TabMyUnion" "shown $union/Tabs/TabTarget" "shown $union/Tabs/SelectedTarget"
done
for id in a b; do
  seen "$id" "^[a-z]*: $union/Tabs/SelectedTarget at frame"
  grep -q "^wait: ChatJoinRoomSucc at frame" "$(client_out "$id")" || fail "$id did not enter the union room"
  grep -q "^shown: $union/Tabs/SelectedMyUnion at frame" "$(client_out "$id")" ||
    fail "$id: the selected tab shows no selected image"
  grep -q "^shown: $union/Tabs/SelectedMyUnion/Text at frame [0-9]* \"My union\"" "$(client_out "$id")" ||
    fail "$id: the selected tab's image has no label"
  grep -q "^hidden: $union/Tabs/TabMyUnion at frame" "$(client_out "$id")" ||
    fail "$id: the selected tab's button still shows"
  grep -q "^shown: $union/Tabs/TabTarget at frame" "$(client_out "$id")" || fail "$id: another tab's button is gone"
  grep -q "^hidden: $union/Tabs/SelectedTarget at frame" "$(client_out "$id")" ||
    fail "$id: a tab not selected shows as selected"
done
echo "union_chat_tabs: both on their union tab, the selected tab shown as selected"

# b waits with the union chat open; a types a line into the input bar under the chat.
say b 'wait MyFriendNewMsg 900' 'wait 30' windows 'shown sync-first'
say a "type $area/Foot/Input hello reef" "tap $area/Foot/Enter" 'wait 30' "shown $area/Foot/Input/Text"
seen a "^[a-z]*: $area/Foot/Input/Text at frame"
grep -q "^shown: $area/Foot/Input/Text at frame [0-9]* \"\"" "$(client_out a)" || fail "a's input bar kept the line"
seen b '^absent: sync-first at'
union_texts b | grep -q '^  hello reef$' || fail "b's union chat does not show a's line: $(union_texts b)"
union_texts b | grep -Eq '^  ([0-9]{2}-[0-9]{2} )?[0-9]{2}:[0-9]{2}$' || fail "b's union chat shows no time row: $(union_texts b)"
echo "union_chat_tabs: a's line reached b's open union chat with its time row"

# b turns to the store tab; the line a sends meanwhile is there when b turns back.
say b "tap $union/Tabs/TabStore" 'wait 30' 'shown sync-store'
seen b '^absent: sync-store at'
say b 'wait MyFriendNewMsg 900' "tap $union/Tabs/TabMyUnion" 'wait 60' windows 'shown sync-back'
say a "type $area/Foot/Input second line" "tap $area/Foot/Enter" 'wait 30'
seen b '^absent: sync-back at'
union_texts b | grep -q '^  second line$' || fail "b's union chat lost the line sent while another tab showed: $(union_texts b)"
echo "union_chat_tabs: the line sent while b was on the store tab is in b's chat once back"

# a asks the union for the first of the two cards listed, not the last one: the request
# the devserver sees names that card.
cards=$ask/Content/Inner/Props/guardCard/Scroll/List
say a "tap $area/AskDotation" 'wait WindowChange 20' "shown $ask/Content/Tab/guardCard/Selected" \
  "shown $cards/CardItem" "shown $cards/CardItem#2" "tap $cards/CardItem" "tap $ask/Content/Inner/SendRequest" \
  'wait CloseWindow 30' 'wait 30' 'shown sync-ask'
seen a '^absent: sync-ask at'
grep -q "^shown: $cards/CardItem#2 at frame" "$(client_out a)" || fail "a's request window lists fewer than two cards"
curl -sfk "$dev/uniondonate/requests" | grep -q '"uid":1001,"mode":"guard","subKey":506,' ||
  fail "a's request for card 506, the first of two, was not issued: $(curl -sfk "$dev/uniondonate/requests")"
echo "union_chat_tabs: a asked the union for card 506, listed before the last card 507"

quit_all
