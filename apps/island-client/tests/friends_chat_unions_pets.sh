#!/usr/bin/env bash
# Friends, chat, the message centre, the union and pets together, on two clients of one
# devserver started in the world "reef" (content/devserver/worlds/reef.json): Ada (1001,
# client a), the Chief of union 77, and Bruno (1002, client b), a Member, friends on the
# social network, each signing in through it. Each step is checked in the devserver's
# record (requests, chat sessions and messages, pushes) or in what the clients print:
#   1. both reach "GameStart", load friends and head frames, log in to the chat and
#      enter the union room ("ChatJoinRoomSucc"); a hears a union push;
#   2. a's message centre opens by itself, and a tap claims one reward;
#   3. a sends b a free spin from the friends window; b claims it, its energy changes;
#   4. a opens the private chat with b and sends a line, which b's open chat shows;
#      the history is written at quit and read at the next start (b started again);
#   7. a logs out and signs in again: its census of listeners, objects, windows,
#      bundles and asset references holds nothing the first login's did not (within
#      the allowance below), the union data follow their pushes again, the chat logs in
#      again and re-enters the room;
#   6. a opens the seabed, carries a pet and feeds the starfish, which repairs the
#      island: one carry (200009) in the record;
#   5. on the union page a asks for a guard card in the union chat (through the ask
#      button's guide) and signs in, both lines reaching b; b gives the card from a's
#      request row in its own union chat and is rewarded with contribution.
# Steps 6 and 5 run on the second login: the seabed opens from the main page, which the
# union page does not lead back to, and the logout from the settings on the main page.
# Every client runs under AddressSanitizer with leak detection and must quit with 0.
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
# The union tree's first-time guide passed: its lines on the mask would hold the union page.
curl -sfk -X POST --data-binary '[4]' "$dev/socialwindows/guides" >/dev/null || fail "no guide marks"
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
# N WHAT COMMAND...: waits (the record is written twenty times a second) until COMMAND
# counts N, or fails saying WHAT.
expect_count() {
  local n=$1 what=$2
  shift 2
  for _ in $(seq 300); do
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
  say "$id" "tap $login_buttons/FacebookButton" 'wait ChatJoinRoomSucc 120' 'wait GameStart 60'
done
for id in a b; do seen "$id" '^wait: GameStart at frame'; done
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
# A member joining is pushed to the union: a's union data follow it.
# ID: pushes a newcomer's joining of union 77 and waits for the client ID to hear it.
joined=0
push_join() {
  local before
  before=$(grep -c '^wait: UnionMemberJoin at frame' "$(client_out "$1")" || true)
  # The sync's answer comes as the wait is handed to the client, before the push goes.
  syncs=$((syncs + 1))
  say "$1" "shown sync-$syncs" 'wait UnionMemberJoin 60'
  seen "$1" "^absent: sync-$syncs at"
  joined=$((joined + 1))
  curl -sfk -X POST --data-binary "{\"type\": \"AgreeJoin\", \"familyId\": 77, \"memberId\": $((2000 + joined)),
    \"name\": \"Nemo $joined\", \"position\": \"\", \"familyName\": \"Reef\"}" "$dev/union/push" >/dev/null ||
    fail "no union push"
  expect_count $((before + 1)) "$1 did not hear the union's push of a joining" out_count "$1" '^wait: UnionMemberJoin at frame'
}
out_count() { grep -c "$2" "$(client_out "$1")" || true; }
push_join a
# What the first login holds once its start-up has settled, for step 7.
say a 'wait 600' census
echo "step 1: both signed in, friends and frames loaded, the union room entered"

# ---- 2. a's message centre, open by itself: one reward claimed.
# The day's gift-code panel waits behind it (each start-up window holds the screen in
# turn) and shows once it has closed.
say a state "tap $messages/Content/Message/Content/List/InnerList/1/Container/HandleButton/Btn" \
  'wait WindowChange 10' 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'wait OnRewardDisplayComplete 20' \
  'tap SubmitEmailPanel/Container/Close' 'wait CloseWindow 10' 'wait 30' state "tap $messages/Close" \
  'wait CloseWindow 10' 'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10'
say b "tap $messages/Close" 'wait CloseWindow 10' 'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10'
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
  row=$(sed -n "s|^shown: $rows/\([0-9]\)/Name at frame [0-9]* \"$2[\"<].*|\1|p" "$(client_out "$1")" | tail -n 1)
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
say b 'wait MyFriendNewMsg 900' 'wait 30' windows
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

# ---- 7. a logs out and signs in again.
# The second census is taken as long after its "GameStart" as the first was.
first_start=$(sed -n 's/^island-client: .*frame *\([0-9]*\): GameStart$/\1/p' "$(client_out a)" | head -n 1)
first_census=$(sed -n 's/^census at frame \([0-9]*\): .*/\1/p' "$(client_out a)" | head -n 1)
# The friends window goes by the back key: its close button lies under its rows.
# A census just before the logout tells at the next which objects lived through it.
say a "tap $chat/Close" 'wait CloseWindow 10' 'key Escape' 'wait CloseWindow 10' 'wait 30' state census \
  'tap UIMain/Right/Menu' 'wait WindowChange 10' 'tap UIMenu/Container/EntranceRoot/Content/settings/Info' \
  'wait WindowChange 10' 'tap SettingsPanel/Container/Logout' 'wait WindowChange 10' \
  'tap UIConfirmOption/UISmallWin/Buttons/RightBtn' "tap $login_buttons/FacebookButton" 'wait ChatJoinRoomSucc 120' \
  'wait GameStart 60' "wait $((first_census - first_start))" census "tap $messages/Close" 'wait CloseWindow 10' \
  'wait 720' census
expect_count 4 "a printed no census after signing in again" out_count a '^census at frame'
[[ $(grep -c '^wait: ChatJoinRoomSucc at frame' "$(client_out a)") == 2 ]] || fail "a did not enter the union room again"
[[ $(grep -c ': GameStart$' "$(client_out a)") == 2 ]] || fail "a did not reach GameStart again"
# The chat: the first session ended, a second logged in and in the room.
mapfile -t own < <(chat_sessions | grep '"uid":"1001"')
((${#own[@]} == 2)) || fail "a's chat sessions: ${own[*]}"
grep -q '"open":false' <<<"${own[0]}" || fail "a's first chat session was left open: ${own[0]}"
grep -q '"loggedIn":true,"logins":1,"rooms":\["[0-9a-f]*"\]' <<<"${own[1]}" || fail "a's second chat session: ${own[1]}"
# The union data follow their events: a member joining is pushed, a hears it.
push_join a
# Nothing of the first login is left in the second: at the same time after "GameStart",
# no event has more listeners, no asset more references, no bundle is loaded and no
# window open that the first login did not have then; the allowance holds what this run
# finds and is not mended yet (nothing now).
# The union records' own listeners must be back exactly as they were.
# A bundle the second login's census has and the first's has not may only be on its
# delayed unload (a released asset request is kept up to 10 s before its bundle goes, as
# the login screen's, released at "GameStart"): the census 12 s on must no longer have it.
# Kept for the life of the process, so not a leftover: assets/sync/sync_island, whose
# splash template the shared assets load once, for the first dolphin, which may swim
# before or after the first census.
census_lines() { # N KEY: the census N's line of KEY, one entry a line
  awk -v n="$1" -v key="  $2:" '/^census at frame/ {c++} c == n && index($0, key) == 1 {
    sub(key, ""); for (i = 1; i <= NF; i++) print $i }' "$(client_out a)"
}
declare -A allowance=()
# A guide that shows at the census listens while it shows: the auto-play hint for the
# spins' outcomes, an idle hint for a page change; either may show in one login and not
# in the other.
allowance[ActivityStatistic]=1
allowance[OnSelectedPageChange]=1
# The horn's banner shows only inside the day's window of minutes its texts are sent
# for: the run starts in the day's first minute, outside it, and signs in again minutes
# later, inside it, so the second login may show a banner the first could not.
allowance[Common/TopTip/Horn]=1
declare -A kept_bundles=([assets/sync/sync_island]=1)
left=()
for key in listeners assets; do
  declare -A first=()
  while IFS='=' read -r name n; do first[$name]=$n; done < <(census_lines 1 "$key")
  while IFS='=' read -r name n; do
    ((n <= ${first[$name]:-0} + ${allowance[$name]:-0})) || left+=("$key $name=$n (first ${first[$name]:-0})")
  done < <(census_lines 3 "$key")
  unset first
done
mapfile -t bundles1 < <(census_lines 1 bundles)
mapfile -t later < <(census_lines 4 bundles)
while read -r name; do
  [[ " ${bundles1[*]} " == *" $name "* || -n "${kept_bundles[$name]:-}" ]] && continue
  if [[ " ${later[*]} " == *" $name "* ]]; then
    left+=("bundle $name")
  else
    echo "step 7: the bundle $name was on its delayed unload"
  fi
done < <(census_lines 3 bundles)
# The same windows, in any order: the pager's pages open as their assets arrive (the card
# page's module comes from the CDN the first time, from the cache the next).
[[ "$(census_lines 1 windows | sort)" == "$(census_lines 3 windows | sort)" ]] ||
  left+=("windows: $(census_lines 3 windows | tr '\n' ' ') (first $(census_lines 1 windows | tr '\n' ' '))")
for event in UnionMemberJoin UnionMemberExit PositionChangeSelf; do
  [[ "$(census_lines 1 listeners | grep "^$event=")" == "$(census_lines 3 listeners | grep "^$event=")" ]] ||
    left+=("the union's $event listeners: $(census_lines 3 listeners | grep "^$event=") (first $(census_lines 1 listeners | grep "^$event="))")
done
# Objects, by root and a root's child: every part of the second login holds no more than
# the first's did, but for
#   - the dolphins (the scene's dolphin manager and the scene's object pool): each login
#     makes its own, a group of one to three at random, and pools them, so their count
#     moves from login to login; none of them may have lived through the logout;
#   - the parts made once for the whole run after the first census (by the first top tip,
#     the first friends window): each lived through the logout, is the only one of its
#     name, has just the objects it had before the logout, and has them still once the
#     second login has opened its own friends window and shown its own tip.
declare -A objects1=() objects2=() objects3=()
while IFS='=' read -r name n; do objects1[$name]=$n; done < <(census_lines 1 objects)
while IFS='=' read -r name n; do objects2[$name]=$n; done < <(census_lines 2 objects)
while IFS='=' read -r name n; do objects3[$name]=$n; done < <(census_lines 3 objects)
kept=" $(census_lines 3 kept | tr '\n' ' ') "
once=()
for name in "${!objects3[@]}"; do
  n=${objects3[$name]}
  case $name in
    Main_Scene/DolphinMgr | ObjectPool | ObjectPool/*)
      [[ $kept != *" $name "* ]] || left+=("object $name=$n (the first login's dolphins)")
      continue
      ;;
    Horn | Horn/*)
      # The second login's own banner (see the horn's allowance above), never the first's.
      [[ $kept != *" $name "* ]] || left+=("object $name=$n (the first login's horn banner)")
      continue
      ;;
  esac
  ((n <= ${objects1[$name]:-0})) && continue
  if [[ $kept == *" $name "* && $name != *'#'* && -z "${objects3[$name#2]:-}" && "${objects2[$name]:-}" == "$n" ]]; then
    once+=("$name=$n")
  else
    left+=("object $name=$n (first ${objects1[$name]:-0}, before the logout ${objects2[$name]:-0})")
  fi
done
((${#left[@]} == 0)) || fail "left over from the first login: ${left[*]}"
# The second login's own friends window, and its own tip: its send-and-claim-all, with
# the day's spin to b sent already, has nothing to do and says so.
tips=$(out_count a '^island-client: tip: ')
open_friends a
say a "tap $friends/Content/Spins/Foot/All" 'wait 200' 'key Escape' 'wait CloseWindow 10' 'wait 30' census
expect_count 5 "a printed no census after its second friends window" out_count a '^census at frame'
(($(out_count a '^island-client: tip: ') > tips)) || fail "a's send-and-claim-all showed no tip"
declare -A objects5=()
while IFS='=' read -r name n; do objects5[$name]=$n; done < <(census_lines 5 objects)
for part in "${once[@]}"; do
  [[ "${objects5[${part%=*}]:-0}" == "${part#*=}" ]] ||
    fail "${part%=*} was not made once: ${part#*=} objects at the second login, ${objects5[${part%=*}]:-0} after its own use"
done
echo "step 7: objects made once after the first census: ${once[*]:-none}"
echo "step 7: a logged out and in again: the chat back in the room, the union following its pushes, nothing left over"

# ---- 6. a's seabed: a pet carried, the starfish fed, the island repaired.
say a 'tap activity/MainEntranceBaseItem/Content/Icon/0' 'wait WindowChange 10' 'tap pet/Container' 'wait 200'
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

# ---- 5. On the union page's own tab a asks for a guard card in the union chat (the first
# visit there shows the ask button's guide: the tap follows its finger), then signs in;
# both lines reach b in the union room.
# (the chat's new-line event is named "MyFriendNewMsg", for private and union lines alike)
area=$union/PageMyUnion/Container/UI_UnionChatArea/ChatArea
ask=UIUnionRequestDotation/Container
b_lines() { grep -c '^wait: MyFriendNewMsg at frame' "$(client_out b)" || true; }
lines_before=$(b_lines)
say b 'wait MyFriendNewMsg 900'
# The one card of group 5 a lacks (507) is the list's only one.
say a 'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' 'wait OnSelectedPageChange 10' 'wait 60' \
  "tap $union/Tabs/TabMyUnion" "tap $area/AskDotation" 'wait WindowChange 20' "shown $ask/Content/Tab/guardCard/Selected" \
  "tap $ask/Content/Inner/Props/guardCard/Scroll/List/CardItem" "tap $ask/Content/Inner/SendRequest" 'wait CloseWindow 30'
sync a
expect_count 1 "a's guide to the ask button did not end" calls guideMark/set 1001
expect_count 1 "a did not ask for one donation" calls family/sendReport 1001
expect_out a "^shown: $ask/Content/Tab/guardCard/Selected at" "the guard cards' tab was not the one chosen"
curl -sfk "$dev/uniondonate/requests" | grep -q '"uid":1001,"mode":"guard","subKey":507,' ||
  fail "a's request for card 507 was not issued: $(curl -sfk "$dev/uniondonate/requests")"
sync b
(($(b_lines) == lines_before + 1)) || fail "b was not told of a's request line"
lines_before=$(b_lines)
say b 'wait MyFriendNewMsg 900'
say a "tap $union/PageMyUnion/Sign/SignBtn" 'wait 60' "shown $union/PageMyUnion/Sign"
sync a
expect_count 1 "a did not sign in to the union once" calls family/sign 1001
# The lines a sent other than to b alone: the request's and the sign-in's.
union_lines() { curl -sfk "$dev/record/chat/messages" | sed 's/},{/}\n{/g' | grep '"from":"1001"' | grep -v '"target":"1002"' || true; }
expect_count 2 "a did not send its two lines to the union room: $(curl -sfk "$dev/record/chat/messages")" \
  eval 'union_lines | wc -l'
for id in $(union_lines | sed -n 's/.*"id":\([0-9]*\),.*/\1/p'); do
  grep "\"uid\":\"1002\"" <<<"$(chat_sessions)" | grep -q "\"delivered\":\[\([0-9]*,\)*$id[],]" ||
    fail "the chat server did not deliver a's union line $id to b: $(chat_sessions)"
done
sync b
(($(b_lines) == lines_before + 1)) || fail "b was not told of a's sign-in line"
echo "step 5: a asked for guard card 507 in the union chat and signed in on the union page, both lines reached b"
# b leaves the private chat and the friends window for its own union tab (whose first
# visit shows b the ask button's guide too: its window opens and is closed), finds a's
# request among the union chat's rows and gives card 507 from it: the send names the
# request, the devserver answers with b's contribution, shown as b's reward.
brows=$area/Chat/Scroll/List/InnerList
say b "tap $chat/Close" 'wait CloseWindow 10' 'key Escape' 'wait CloseWindow 10' 'wait 30' \
  'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' 'wait OnSelectedPageChange 10' 'wait 60' \
  "tap $union/Tabs/TabMyUnion" "tap $area/AskDotation" 'wait WindowChange 20' "tap $ask/Close" 'wait CloseWindow 10' \
  'wait 60'
for i in 0 1 2 3 4 5 6 7; do say b "shown $brows/$i"; done
sync b
request_row=$(sed -n "s|^shown: $brows/\([0-9]\) at frame [0-9]* \[.*Card.*|\1|p" "$(client_out b)" | tail -n 1)
[[ -n "$request_row" ]] || fail "b's union chat shows no row of a's request: $(grep "^[a-z]*: $brows/" "$(client_out b)")"
say b "tap $brows/$request_row/Card/Donate" 'wait WindowChange 20' 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' \
  'wait OnRewardDisplayComplete 20'
sync b
expect_count 1 "b did not give a guard card once" calls guardCard/send 1002
# The devserver marks a request given only for a union send ("src" "family") naming it by
# its "fysendMsgID", from a member other than its requester, of the piece it asks.
curl -sfk "$dev/uniondonate/requests" | grep -q '"uid":1001,"mode":"guard","subKey":507,"time":[0-9]*,"given":true' ||
  fail "a's request was not given by b's send: $(curl -sfk "$dev/uniondonate/requests")"
expect_out b '^wait: OnRewardDisplayComplete at frame' "b was shown no contribution reward"
echo "step 5: b gave a's requested card 507 from its union chat row and was rewarded with contribution"

quit_all
# The history is written at quit, one file per player in the player's own folder, and
# read at the next start: b, started again on its folder, lists a's line in its chats.
for f in a/1001.data b/1002.data; do
  [[ -s "$ISLAND_DATA_DIR/$f" ]] || fail "no chat history $f"
done
dir=${live_dirs[b]}
rm -f "$dir/terminal.txt" "$dir/run.txt" "$dir/island-client.log"
ISLAND_DATA_DIR=$dir "$run" --join "$live_state" --fast --frames 200000 --device-id "$live_name-b" \
  --chat-key "$live_chat_key" --installed-apps com.facebook.katana <"$dir/input" >"$dir/terminal.txt" 2>"$dir/run.txt" &
live_pids[b]=$!
exec {fd}>"$dir/input"
live_fds[b]=$fd
# It signs in by itself, through the social network as in its last run: no login button
# shows (a tap on one would wait out its ten seconds and hold up the close after it).
say b 'wait ChatJoinRoomSucc 120' 'wait GameStart 60' 'wait 60' "tap $messages/Close" 'wait CloseWindow 10'
open_friends b
open_chat b Ada
say b 'wait 30' windows
sync b
sed -n '/^PrivateChat UI_PrivateChat/,/^[^ ]/p' "$(client_out b)" | grep -q '^  hello from Ada$' ||
  fail "b, started again, does not show a's line of its last run in their chat"
quit_all
echo "step 4: the history was written at quit and read at the next start"
