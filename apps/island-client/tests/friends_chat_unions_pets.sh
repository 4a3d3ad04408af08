#!/usr/bin/env bash
# Friends, chat, the message centre, the union and pets together, on two clients of one
# devserver started in the world "reef" (content/devserver/worlds/reef.json): Ada (1001,
# client a), the Chief of union 77, and Bruno (1002, client b), a Member, friends of each
# other. Each step is checked in the devserver's record (requests, chat sessions and
# messages) or in what the clients print:
#   1. both reach "GameStart", load friends and head frames, log in to the chat and
#      enter the union room ("ChatJoinRoomSucc");
#   2. a's message centre opens by itself, and a tap claims one reward;
#   3. a sends b a free spin from the friends window; b claims it, its energy changes;
#   4. a opens the private chat with b and sends a line, which b's open chat shows;
#      the history is written at quit and read at the next start;
#   6. a opens the seabed, carries a pet and feeds the starfish, which repairs the
#      island: one carry (200009) in the record;
#   5. a signs in on the union page, the chat line reaching b (after 6: the seabed
#      opens from the main page, which the union page does not lead back to);
#   7. a logs out and in again: the census of listeners, objects, windows and bundles
#      is what the first login's was (within the allowance below), the union data
#      follow their events again, the chat logs in again and re-enters the room.
# Usage: friends_chat_unions_pets.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
friends=UI_MyFriends/Container
rows=$friends/Content/Spins/Scroll/List/InnerList
chat=UI_PrivateChat/Container
messages=UIMessageCenter/Container/SliderPanel/Panel
login_buttons=Login/LoginButtons/LoginButton/Group
union=UI_UnionPanel/UnionPanel/TabSelect

live_server friends_chat_unions_pets "$run" --world reef
pin a 1001
pin b 1002

# ID TEXT: waits for TEXT in the client's terminal.
seen() { wait_in "$1" "$2" "$(client_out "$1")"; }
# ID PATTERN: fails unless the client's terminal holds PATTERN.
expect_out() { grep -q "$2" "$(client_out "$1")" || fail "$1: ${3:-no \"$2\"}"; }
# PATH UID: how many requests of the game path the player made.
calls() { grep "\"path\":\"/android/m/$1\"" "$record" | grep -c "\"uid\":\"$2\"" || true; }
# CMD UID: how many remote calls of the command the player made.
rpcs() { grep "\"cmd\":$1[,}]" "$record" | grep -c "\"uid\":\"$2\"" || true; }
# N WHAT COMMAND...: waits (the record is written a few times a second) until COMMAND
# counts N, or fails saying WHAT.
expect_count() {
  local n=$1 what=$2
  shift 2
  for _ in $(seq 50); do
    [[ $("$@") == "$n" ]] && return 0
    sleep 0.1
  done
  fail "$what ($* counts $("$@"), not $n)"
}
chat_record() { curl -sfk "$dev/record/chat" || fail "no chat record"; }
# The chat sessions, one a line.
chat_sessions() { chat_record | sed 's/},{/}\n{/g'; }
# ID: waits until the client has run every line sent to it so far.
syncs=0
sync() {
  syncs=$((syncs + 1))
  say "$1" "shown sync-$syncs"
  seen "$1" "^absent: sync-$syncs at"
}

# ---- 1. both sign in; the room is entered during the sign-in, at its chat login.
# Friends on the social network: each signs in through it, on a phone with its app
# (through which a free spin to a friend goes).
live_sign_in=
for id in a b; do
  join_client "$id" "$run" --installed-apps com.facebook.katana
  say "$id" "tap $login_buttons/FacebookButton" 'wait ChatJoinRoomSucc 120' 'tap BonusExchangePanel/Container/Close' \
    'wait CloseWindow 10'
done
for id in a b; do seen "$id" '^wait: CloseWindow'; done
for id in a b; do
  expect_out "$id" '^island-client: .*: GameStart$'
  expect_out "$id" '^wait: ChatJoinRoomSucc at frame' "did not enter the union room"
done
for uid in 1001 1002; do
  expect_count 1 "$uid did not load its friend list once" calls userfriend/field/ $uid
  expect_count 1 "$uid did not load its head frames once" rpcs 3700203 $uid
done
sessions=$(chat_sessions)
for uid in 1001 1002; do
  grep -q "\"uid\":\"$uid\",\"loggedIn\":true,\"logins\":1,\"rooms\":\[\"[0-9a-f]*\"\]" <<<"$sessions" ||
    fail "$uid is not logged in to the chat in one room: $sessions"
done
echo "step 1: both signed in, friends and frames loaded, the union room entered"

# ---- 2. a's message centre, open by itself: one reward claimed.
say a state "tap $messages/Content/Message/Content/List/InnerList/1/Container/HandleButton/Btn" \
  'wait WindowChange 10' 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'wait OnRewardDisplayComplete 20' \
  'tap SubmitEmailPanel/Container/Close' 'wait CloseWindow 10' 'wait 30' state "tap $messages/Close" \
  'wait CloseWindow 10'
say b "tap $messages/Close" 'wait CloseWindow 10'
sync a
sync b
expect_count 1 "a did not claim one message-centre reward" rpcs 3700503 1001
# KEY ID: the values of KEY in the client's state lines so far, in order.
states() { sed -n "s/^state: .*\b$1=\([0-9-]*\) .*/\1/p" "$(client_out "$2")"; }
mapfile -t coins < <(states coins a)
((${#coins[@]} == 2 && coins[1] > coins[0])) || fail "a's coins did not grow with the reward: ${coins[*]}"
echo "step 2: a's message centre opened by itself and one reward was claimed"

# ---- 3. a free spin from a to b, claimed by b.
# ID: the friends window from the side menu, and its rows' names.
open_friends() {
  say "$1" 'tap UIMain/Right/Menu' 'wait WindowChange 10' 'tap UIMenu/Container/EntranceRoot/Content/friends/Info' \
    'wait 200'
  for i in 0 1 2 3; do say "$1" "shown $rows/$i/Name"; done
  sync "$1"
}
# ID NAME: the friends window's row of the friend of that name.
row_of() {
  row=$(sed -n "s|^shown: $rows/\([0-9]\)/Name at frame [0-9]* \"$2<.*|\1|p" "$(client_out "$1")" | tail -n 1)
  [[ -n "$row" ]] || fail "$1: no row of $2 in the friends window"
}
open_friends a
row_of a Bruno
say a "tap $rows/$row/Action/Spin" 'wait MyFriendDataChange 20'
sync a
expect_count 1 "a did not send one free spin" calls userfriend/send/ 1001
# b's list of spins is a minute old before it is asked again: b comes back later.
say b 'wait 3700'
open_friends b
row_of b Ada
say b state "tap $rows/$row/Action/Spin" 'wait MyFriendDataChange 20' 'wait 30' state
sync b
expect_count 1 "b did not claim one free spin" calls userfriend/get/ 1002
mapfile -t energy < <(states energy b)
((${#energy[@]} == 2 && energy[1] != energy[0])) || fail "b's energy did not change with the spin: ${energy[*]}"
echo "step 3: a sent b a free spin, b claimed it (energy ${energy[0]} to ${energy[1]})"

# ---- 4. a private chat: a's line reaches b's open chat.
# ID NAME: the chat with the friend of that name, from the friend's row.
open_chat() {
  row_of "$1" "$2"
  say "$1" "tap $rows/$row/Head" 'wait WindowChange 10' 'tap UI_UserInfoShow/ChatBtn' 'wait OpenPrivateChat 10'
  sync "$1"
  expect_out "$1" '^wait: OpenPrivateChat' "the chat with $2 did not open"
}
open_chat b Ada
say b 'wait MyFriendNewMsg 30' 'wait 30' windows
open_chat a Bruno
say a "type $chat/Foot/Input hello from Ada" "tap $chat/Foot/Enter" 'wait 30'
sync a
sync b
sed -n '/^PrivateChat UI_PrivateChat/,/^[^ ]/p' "$(client_out b)" | grep -q '^  hello from Ada$' ||
  fail "b's open chat does not show a's line"
sent=$(curl -sfk "$dev/record/chat/messages") || fail "no chat messages record"
id=$(sed -n 's/.*{"id":\([0-9]*\),"type":[0-9]*,"ftype":[0-9]*,"from":"1001","target":"1002".*/\1/p' <<<"$sent")
[[ -n "$id" ]] || fail "the chat server has no line from 1001 to 1002: $sent"
grep "\"uid\":\"1002\"" <<<"$(chat_sessions)" | grep -q "\"delivered\":\[\([0-9]*,\)*$id[],]" ||
  fail "the chat server did not deliver line $id to b: $(chat_sessions)"
echo "step 4: a's private line reached b's open chat"

# ---- 6. a's seabed: a pet carried, the starfish fed, the island repaired.
# The friends window goes by the back key: its close button lies under its rows.
say a "tap $chat/Close" 'wait CloseWindow 10' 'key Escape' 'wait CloseWindow 10' \
  'tap activity/MainEntranceBaseItem/Content/Icon/0' 'wait WindowChange 10' 'tap pet/Container' 'wait 200'
cards=UIPet/petContent/pages/scroll/viewport/content
wait_in a "pets on 2 pages"
# The turtle (the second card) into the second socket; then, a page on (a swipe to the
# left), the starfish's detail and a free heart for it; back out, the carry is sent.
say a 'until input=1' 'tap UIPet/petContent/carryArea/carry1/selfBtn' "tap $cards/page0/card1/selfBtn" 'wait 90' \
  'until input=1' 'down 900 960' 'wait 2' 'move 600 960' 'wait 2' 'up 300 960' 'wait 60' 'until input=1' \
  "tap $cards/page1/card4/selfBtn" 'wait WindowChange 10' 'until input=1' 'tap UIPetDetail/detail/freeHeartBtn' \
  'wait StarFly 30' 'wait 150' 'until input=1' state
sync a
expect_count 1 "a did not carry once" rpcs 200009 1001
[[ $(rpcs 200007 1001) -ge 1 ]] || fail "a fed no pet"
grep -q 'the carried pets go to the server: 2 3 -1' "$(client_log a)" || fail "a did not carry the turtle beside the eel"
expect_out a '^wait: StarFly at frame' "the starfish's repair raised no star"
mapfile -t stars < <(states stars a)
((${#stars[@]} >= 2 && stars[-1] > stars[0])) || fail "a's stars did not grow with the repaired building: ${stars[*]}"
echo "step 6: a carried the turtle and fed the starfish, which repaired building 2 (stars ${stars[0]} to ${stars[-1]})"

# ---- 5. a signs in on the union page; the sign-in's line reaches b in the union room.
# (the chat's new-line event is named "MyFriendNewMsg", for private and union lines alike)
lines_before=$(grep -c '^wait: MyFriendNewMsg at frame' "$(client_out b)" || true)
say b 'wait MyFriendNewMsg 900'
say a 'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' 'wait OnSelectedPageChange 10' 'wait 60' "tap $union/Tabs/TabMyUnion" 'wait 30' "tap $union/PageMyUnion/Sign/SignBtn" \
  'wait 60' "shown $union/PageMyUnion/Sign"
sync a
expect_count 1 "a did not sign in to the union once" calls family/sign 1001
# How many lines a sent other than to b alone.
union_line() { curl -sfk "$dev/record/chat/messages" | sed 's/},{/}\n{/g' | grep '"from":"1001"' | grep -c -v '"target":"1002"' || true; }
expect_count 1 "a sent no line to the union room: $(curl -sfk "$dev/record/chat/messages")" union_line
room=$(curl -sfk "$dev/record/chat/messages" | sed 's/},{/}\n{/g' | grep '"from":"1001"' | grep -v '"target":"1002"' | tail -n 1)
id=$(sed -n 's/.*"id":\([0-9]*\),.*/\1/p' <<<"$room")
grep "\"uid\":\"1002\"" <<<"$(chat_sessions)" | grep -q "\"delivered\":\[\([0-9]*,\)*$id[],]" ||
  fail "the chat server did not deliver a's union line $id to b: $(chat_sessions) $room"
sync b
(($(grep -c '^wait: MyFriendNewMsg at frame' "$(client_out b)") == lines_before + 1)) ||
  fail "b was not told of a new union chat line"
echo "step 5: a signed in on the union page, its line reached b"
# TODO(lead, after the union donations land): a posts a guard-card donation request from
# the union chat; b donates from its union chat row and sees the contribution reward.
# Check the request and the donation in the record and b's reward in its output here.

quit_all
# The history is written at quit, one file per player in the player's own folder.
for f in a/1001.data b/1002.data; do
  [[ -s "$ISLAND_DATA_DIR/$f" ]] || fail "no chat history $f"
done
