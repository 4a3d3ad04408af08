#!/usr/bin/env bash
# Two clients on one devserver with the union open to players ("family" unlocked) and
# the fixture union 77 ("Reef", open to anyone) asking no stars: a newcomer without a
# union (the first new player, 10001) finds "Reef" on the union page, joins it (the
# join pushed to the Chief's client, the union room entered, the page switched to the
# union's own) and signs in;
# its Chief (1001) opens the union's info window from the leaderboard, promotes the
# newcomer and removes the member Eve (1005); the newcomer sees both.
# Usage: union_life.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
source "$(dirname "$run")/lib/first-windows.sh"
find=UI_NoUnionPanel/Container
board=LeaderboardPanel/SliderPanel
unions=$board/UnionRank/UnionStarList/List/InnerList
info=UI_UnionInfoPanel
card=UI_UnionMemberInfoPanel
confirm=UI_UnionMemberHandlePanel

live_server union_life "$run"
curl -sfk -X POST --data-binary '{"unlock": ["family"]}' "$dev/unlock/list" >/dev/null || fail "no unlock list"
curl -sfk -X POST --data-binary '{"joinStar": 0}' "$dev/union/set" >/dev/null || fail "no union fixture"
# The union tree's and the donations' first-time guides passed: their lines on the mask
# would hold the page.
curl -sfk -X POST --data-binary '[4, 42]' "$dev/socialwindows/guides" >/dev/null || fail "no guide marks"
pin chief 1001
# The windows that open by themselves at the start, one after the other: they hold the screen.
startup=("${first_windows[@]}")

# ID PATTERN PATH...: the first of the paths whose "shown" line matches, once all printed.
pick() {
  local id=$1 pattern=$2 out path start fresh
  shift 2
  out=$(client_out "$id")
  start=$(($(wc -l <"$out") + 1))
  for path in "$@"; do say "$id" "shown $path"; done
  for _ in $(seq 600); do
    fresh=$(tail -n "+$start" "$out")
    grep -q "^[a-z]*: ${*: -1} at frame" <<<"$fresh" && break
    kill -0 "${live_pids[$id]}" 2>/dev/null || fail "$id ended before its rows were shown"
    sleep 0.1
  done
  for path in "$@"; do
    if grep -q "^shown: $path at frame [0-9]* $pattern" <<<"$fresh"; then
      picked=$path
      return 0
    fi
  done
  fail "$id: none of $* holds $pattern"
}

# The newcomer: the union page, the search, the row of union 77 (five members). The
# Chief, online meanwhile, is pushed the newcomer's joining.
join_client newcomer "$run"
say newcomer "${startup[@]}" 'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' \
  'wait OnSelectedPageChange 10' 'wait 100' "type $find/FindInput Reef" "tap $find/FindBtn" 'wait 60'
join_client chief "$run"
say chief "${startup[@]}" 'shown UIMain' 'wait UnionMemberJoin 900'
wait_in chief '^shown: UIMain at' "$(client_out chief)"
pick newcomer '"5/30"' "$find/UnionList/List/InnerList/0/Members" "$find/UnionList/List/InnerList/1/Members"
newcomer_out=$(client_out newcomer)
say newcomer "tap ${picked%/Members}/ApplyBtn" 'wait ChatJoinRoomSucc 20'
# The union's own page opens once its info has come back, and its sign-in offer once the
# day's sign state has: on a loaded machine either can take longer than any frame count.
wait_in newcomer '^island-client: window UnionMainPanel' "$newcomer_out"
say newcomer 'wait 60' windows 'tap UI_UnionPanel/UnionPanel/TabSelect/Tabs/TabMyUnion' 'wait 30'
shown_in newcomer UI_UnionPanel/UnionPanel/TabSelect/PageMyUnion/Sign/SignBtn
say newcomer 'tap UI_UnionPanel/UnionPanel/TabSelect/PageMyUnion/Sign/SignBtn' 'wait 60' \
  "shown UI_UnionPanel/UnionPanel/TabSelect/PageMyUnion/Sign"
wait_in newcomer "^[a-z]*: UI_UnionPanel/UnionPanel/TabSelect/PageMyUnion/Sign at" "$newcomer_out"
# What the newcomer sees of the Chief's actions: its own promotion, then Eve leaving. Its
# waits count its own game time, which runs far ahead of the Chief's acting in another
# process: long enough for the Chief's taps however busy the machine. A busy newcomer can
# take both pushes in one frame, where a wait for the promotion would end just as Eve's
# leaving is raised: it waits for the leaving alone, and its log shows the promotion.
say newcomer 'wait UnionMemberExit 1800' 'wait 30' windows

# The Chief: the union's info window from the union star board, with the newcomer.
say chief 'tap UIMain/Right/Menu' 'wait WindowChange 10' \
  'tap UIMenu/Container/EntranceRoot/Content/Rank/Info' 'wait LeaderboardListShown 20' \
  "tap $board/MainTabs/TabUnions" 'wait LeaderboardListShown 20' \
  "tap $board/UnionTabs/TabUnionStars" 'wait LeaderboardListShown 20' 'wait 30'
pick chief '"Reef"' "$unions/0/UnionName" "$unions/1/UnionName" "$unions/2/UnionName" "$unions/3/UnionName" \
  "$unions/4/UnionName"
say chief "tap ${picked%/UnionName}/InfoBtn" 'wait WindowChange 10' 'wait 60'
rows=()
for i in 0 1 2 3 4 5 6; do rows+=("$info/MemberList/List/InnerList/$i/Name"); done
# A member action: the member's card from its row, the action, its confirm window's OK.
# NAME is how the row's name starts (a row cuts a long name).
act() {
  local name=$1 button=$2
  pick chief "\"$name" "${rows[@]}"
  say chief "tap ${picked%/Name}/Head" 'wait WindowChange 10' "shown $card/DemationBtn" "tap $card/$button" \
    'wait WindowChange 10' "tap $confirm/OkBtn" 'wait 60'
}
act 'Player 10' PostBtn
say chief "shown $card/DemationBtn" "tap $card/CloseBtn" 'wait CloseWindow 10' 'wait 30'
act 'Eve["<]' FireBtn
say chief 'wait 30' windows
wait_in chief '^UnionInfoPanel ' "$(client_out chief)"
wait_in newcomer '^UnionMainPanel .*' "$newcomer_out"
wait_in newcomer '^wait: UnionMemberExit' "$newcomer_out"
quit_all

chief_out=$(client_out chief)
count() { grep -c "\"path\":\"/android/m/$1\"" "$record" || true; }
for path in family/familyList family/begJoin family/sign family/appoint family/kicking; do
  [[ $(count "$path") -ge 1 ]] || fail "no \"$path\" call"
done
grep -q '^wait: UnionMemberJoin' "$chief_out" || fail "the Chief was not pushed the newcomer's joining"
grep -q '^wait: ChatJoinRoomSucc' "$newcomer_out" || fail "the newcomer did not enter the union room"
grep -q '^island-client: tip: You joined the union.$' "$newcomer_out" || fail "the newcomer was not told it joined"
grep -q '^island-client: window UnionMainPanel' "$newcomer_out" || fail "the newcomer's page did not switch to the union's"
# A Member's card offers no demotion, an Elder's does: the newcomer's before and after
# its promotion, then Eve's.
mapfile -t demotion < <(sed -n "s|^\([a-z]*\): $card/DemationBtn at .*|\1|p" "$chief_out")
[[ "${demotion[*]}" == "hidden shown hidden" ]] ||
  fail "the newcomer's card before and after the promotion: ${demotion[*]}"
members=$(sed -n '/^UnionInfoPanel UI_UnionInfoPanel/,/^[^ ]/p' "$chief_out" | tail -n 40)
# A row's name is cut to five units ("Player 10.."); the terminal drops its remark's empty size tag.
grep -q '^  Player 10\.\.\(<size=[0-9]*></size>\)\?$' <<<"$members" || fail "the Chief's info window lost the newcomer"
! grep -q '^  Eve\(<size=[0-9]*></size>\)\?$' <<<"$members" || fail "the Chief's info window still lists Eve"
grep -q 'eventcenter invoke event, event=PositionChangeSelf,' "$(client_log newcomer)" ||
  fail "the newcomer did not see its promotion"
grep -q '^island-client: dialog UnionMemberHandlePanel' "$newcomer_out" || fail "the newcomer was not told of its promotion"
grep -q '^wait: UnionMemberExit at frame [0-9]*: 1005$' "$newcomer_out" || fail "the newcomer did not see Eve leave"
echo "union_life: joined, signed in, promoted; Eve removed"
