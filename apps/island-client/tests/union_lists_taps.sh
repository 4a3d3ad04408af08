#!/usr/bin/env bash
# The Chief of the fixture union 77 (1001), filled to 40 members with 12 applications
# waiting, on one client, by taps and drags alone:
#   1. the union page, its own tab, the members' button: the info window lists all 40;
#      dragged to its end, the 40th row (the Chief, the day's least) shows, and a tap on
#      its head opens the member's window;
#   2. the applications button: the review lists all 12 (and an old decided one);
#      dragged to its end, a tap on the 11th row's accept button lets applicant 2011 in,
#      as the devserver's union says.
# Usage: union_lists_taps.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
union=UI_UnionPanel/UnionPanel/TabSelect
info=UI_UnionInfoPanel
members=$info/MemberList/List/InnerList
review=UI_UnionMessagePanel
applications=$review/ApplyList/List/InnerList
card=UI_UnionMemberInfoPanel

live_server union_lists_taps "$run"
curl -sfk -X POST --data-binary '{"unlock": ["family"]}' "$dev/unlock/list" >/dev/null || fail "no unlock list"
curl -sfk -X POST --data-binary '{"level": 5, "members": 40, "applications": 12}' "$dev/union/set" >/dev/null ||
  fail "no union fixture"
# The first-time guides passed: the union tree's and the donations' lines would hold the
# pages.
curl -sfk -X POST --data-binary '[2, 4, 24, 42]' "$dev/socialwindows/guides" >/dev/null || fail "no guide marks"
pin chief 1001

out_of() { client_out chief; }
sync() { sync_in chief; }
# LIST VIA TO ROW: drags the list up, a drag at a time (pressed at its centre, moved to
# the centre of VIA, where the drag takes hold, then to TO, parts above it), until ROW of
# the list shows, then once more, to the list's end, where its last rows lie in view.
drag_until() {
  local list=$1 via=$2 to=$3 row=$4 i
  for ((i = 0; i < 12; ++i)); do
    say chief "shown $row"
    sync
    if grep -q "^shown: $row at" "$(out_of)"; then
      say chief "down $list" "move $via" "move $to" "up $to" 'wait 30'
      return 0
    fi
    say chief "down $list" "move $via" "move $to" "up $to" 'wait 30'
  done
  fail "dragging $list never showed $row"
}
state() { curl -sfk "$dev/union/state" || echo '{}'; }

join_client chief "$run"
# The room is entered during the sign-in; the windows that open by themselves after it come
# one at a time, the message centre first, then the gift-code panel.
say chief 'wait ChatJoinRoomSucc 120' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'wait CloseWindow 10' \
  'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10'
wait_in chief '^wait: ChatJoinRoomSucc at' "$(out_of)"

# ---- 1. the 40 members of the info window.
say chief 'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' 'wait OnSelectedPageChange 10' 'wait 60' \
  "tap $union/Tabs/TabMyUnion" 'wait 30' "tap $union/PageMyUnion/MemberBtn" 'wait WindowChange 10' 'wait 60'
shown_in chief "$info/MemberNum" '"40/40"'
shown_in chief "$members/0/Name"
drag_until "$info/MemberList" "$info/SelectBtn" "$info/UnionName" "$members/39/Name"
shown_in chief "$members/39/Rank" '"40"'
shown_in chief "$members/39/Name" '"Ann'
say chief "tap $members/39/Head" 'wait WindowChange 10'
shown_in chief "$card/Name" '"Ann'
say chief "tap $card/CloseBtn" 'wait CloseWindow 10'
sync
echo "union_lists_taps: the Chief scrolled to the 40th member and opened its card"

# ---- 2. the 11th of 12 applications, accepted.
say chief "tap $info/MessageBtn" 'wait WindowChange 10' 'wait 60'
shown_in chief "$applications/0/AgreeBtn"
drag_until "$review/ApplyList" "$applications/1/Head" "$review/CloseBtn" "$applications/10/AgreeBtn"
# An open application's name is cut to three units: the devserver names whom the tap let in.
shown_in chief "$applications/10/AgreeBtn"
state | grep -q '"decided":\[\]' || fail "an application was decided before the tap: $(state)"
say chief "tap $applications/10/AgreeBtn" 'wait 60'
for _ in $(seq 100); do
  state | grep -q '"decided":\[\[2011,2\]\]' && break
  kill -0 "${live_pids[chief]}" 2>/dev/null || fail "the client ended before the accept reached the devserver"
  say chief 'wait 30'
  sync
done
state | grep -q '"decided":\[\[2011,2\]\]' || fail "the devserver did not let applicant 2011 in: $(state)"
state | grep -q '2011\]' || fail "no member 2011: $(state)"
grep -q 'eventcenter invoke event, event=UnionAgreeJoin,' "$(client_log chief)" || fail "the accept raised no \"UnionAgreeJoin\""
say chief "tap $review/CloseBtn" 'wait CloseWindow 10' "tap $info/CloseBtn" 'wait CloseWindow 10'
sync
quit_all
echo "union_lists_taps: the Chief accepted the 11th application, applicant 2011"
