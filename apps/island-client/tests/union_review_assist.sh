#!/usr/bin/env bash
# The Chief of the fixture union 77 (1001) on one client, by taps alone:
#   1. reviews the union's applications: the union page, its own tab, the union's info
#      window, its applications button, the first application's accept button; the
#      devserver lets the applicant (2001) in and the row shows the outcome;
#   2. asks the union for help against the boss raid's boss: the raid entered and a boss
#      summoned, the battle's invite button opens the ask-for-help window, whose union
#      button sends the dungeon help line to the union room (the chat server's record).
# Usage: union_review_assist.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
union=UI_UnionPanel/UnionPanel/TabSelect
info=UI_UnionInfoPanel
review=UI_UnionMessagePanel
rows=$review/ApplyList/List/InnerList
battle=UI_DungeonBattle/Container
ask=UIAskForHelp/Container

live_server union_review_assist "$run"
curl -sfk -X POST --data-binary '{"unlock": ["family"]}' "$dev/unlock/list" >/dev/null || fail "no unlock list"
curl -sfk -X POST --data-binary '{"applications": 1}' "$dev/union/set" >/dev/null || fail "no union fixture"
# The first-time guides passed: the union tree's, the donations', the raid's and its
# invitation's lines would hold the pages.
curl -sfk -X POST --data-binary '[2, 4, 24, 42]' "$dev/socialwindows/guides" >/dev/null || fail "no guide marks"
list='[{"id": "dungeon", "location": "1", "status": 3, "startTime": "-60", "endTime": "2592000",
        "needShowRemainTime": 1, "operate": 1, "jumpOrText": "13"}]'
curl -sfk -X POST --data-binary "$list" "$dev/activity/list" >/dev/null || fail "the devserver took no activity list"
curl -sfk -X POST --data-binary '{"client": true}' "$dev/dungeon/clock" >/dev/null || fail "the devserver took no clock"
pin chief 1001

out_of() { client_out chief; }
sync() { sync_in chief; }
count() { grep -v '^{"netstat"' "$record" | grep -c "\"path\":\"/android/m/$1\"" || true; }
raid_count() { { curl -sfk "$dev/dungeon/calls" || echo '[]'; } | grep -o "\"path\":\"$1\"" | wc -l; }
# PATH COUNT-COMMAND: taps PATH until the count is above 0, one tap at a time, each made
# (or given up after its ten seconds) before the next.
tap_for() {
  local i
  for ((i = 0; i < 30; ++i)); do
    (($($2) > 0)) && return 0
    kill -0 "${live_pids[chief]}" 2>/dev/null || fail "the client ended before tapping $1 brought its call"
    say chief "tap $1" 'wait 30'
    sync
    for _ in $(seq 6); do
      (($($2) > 0)) && return 0
      say chief 'wait 30'
      sync
    done
  done
  fail "tapping $1 never brought its call"
}

join_client chief "$run"
# The room is entered during the sign-in; the windows that open by themselves after it come
# one at a time, the message centre first, then the gift-code panel.
say chief 'wait ChatJoinRoomSucc 120' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'wait CloseWindow 10' \
  'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10'
wait_in chief '^wait: ChatJoinRoomSucc at' "$(out_of)"

# ---- 1. the applications, from the union's info window on the union page.
say chief 'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' 'wait OnSelectedPageChange 10' 'wait 60' \
  "tap $union/Tabs/TabMyUnion" 'wait 30' "tap $union/PageMyUnion/MemberBtn" 'wait WindowChange 10' 'wait 60'
shown_in chief "$info/MessageBtn"
say chief "tap $info/MessageBtn" 'wait WindowChange 10'
shown_in chief "$rows/0/AgreeBtn"
tap_for "$rows/0/AgreeBtn" 'count family/agreeJoin'
# The list comes again with the accepted application among the decided ones.
shown_in chief "$rows/0/AgreeRow"
say chief 'wait 30' "shown $rows/0/AgreeBtn"
sync
grep -q "^hidden: $rows/0/AgreeBtn at" "$(out_of)" || fail "the decided application still offers its accept button"
(($(count family/begJoinList) >= 2)) || fail "the review did not ask for the applications again after the accept"
grep -q 'eventcenter invoke event, event=UnionAgreeJoin,' "$(client_log chief)" || fail "the accept raised no \"UnionAgreeJoin\""
say chief "tap $review/CloseBtn" 'wait CloseWindow 10' "tap $info/CloseBtn" 'wait CloseWindow 10' \
  'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab2' 'wait OnSelectedPageChange 10' 'wait 60'
sync
echo "union_review_assist: the Chief accepted applicant 2001 from the union's review window"

# ---- 2. the boss raid: entered, a boss summoned, the union asked for help from the battle.
tap_for dungeon/MainEntranceBaseItem/Content/Icon/0 'raid_count dungeon/entrance'
for _ in $(seq 60); do
  (($(raid_count dungeon/create) > 0)) && break
  kill -0 "${live_pids[chief]}" 2>/dev/null || fail "the client ended before the summon"
  say chief 'tap UI_DungeonMain/Panels/Bottom/SummonButton' 'wait 60' \
    'tap UIConfirmOptionWithProperty/UISmallWin/LargeBtn' 'wait 30'
  sync
done
(($(raid_count dungeon/create) > 0)) || fail "the summon never asked dungeon/create"
shown_in chief "$battle/Invite"
# The Chief's lines in the chat server's record (it sends none before the help).
help_lines() {
  { curl -sfk "$dev/record/chat/messages" || echo '[]'; } | sed 's/},{/}\n{/g' | grep -c '"from":"1001"' || true
}
(($(help_lines) == 0)) || fail "the Chief sent chat lines before the help: $(curl -sfk "$dev/record/chat/messages")"
say chief "tap $battle/Invite" 'wait WindowChange 10'
shown_in chief "$ask/Content/Union/Send"
tap_for "$ask/Content/Union/Send" help_lines
wait_in chief '^island-client: tip: Your union has been asked for help.$' "$(out_of)"
say chief "tap $ask/Close" 'wait CloseWindow 10'
sync
quit_all
echo "union_review_assist: the Chief asked the union for help against its boss from the battle"
