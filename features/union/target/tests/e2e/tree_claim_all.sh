#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the union tree
# (the fixture "activity/familyTree.json": score 250, two rewards open) and whose unlock
# list opens the union. An energy spin raises the tree's score by its rule ("SlotTili",
# 2 points) times the bet multiple (1) and shows the score tip; the player then joins a
# union from the union tab, whose tree page first plays the tree's first-time guide (two
# lines, then its finish report) and then claims everything at once: the devserver
# records one bulk claim. The devserver's first tree section opens from union level 0, as
# the joined union's level stays unknown to the client.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-start.sh"
source "$(dirname "$run")/lib/guide-steps.sh"
unions=UINavigationPage/NavigationBarArea/NavigationGroup/Tab4
apply=UI_NoUnionPanel/Container/UnionList/List/InnerList/3/ApplyBtn
live_start union_tree_claim_all "$run"
# Before the client's activity request (at its loading phase 1).
dev_post activity/list "@$here/rows.json" "the list was refused"
dev_post slot/plays "@$here/energy_spin.json" "the spins were refused"
dev_post unlock/list '{"unlock": ["family"]}' "the unlock list was refused"

# The day's gift-code window and the message centre open by themselves first.
printf '%s\n' "${first_windows[@]}" >&3
wait_for '"cmd":301000' "$record"
printf 'tap %s\nawait ActivityStatistic\n' "$wheel" >&3
wait_for 'UIUnionTargetScoreTip: +2' "$out"

# The union tab shows the finder; joining the fourth union of its list (open to anyone
# and asking no stars) brings the union page, whose first tab is the tree.
printf 'wait 120\ntap %s\nwait 60\ntap %s\nawait UnionJoin\n' "$unions" "$apply" >&3
wait_for 'UnionJoin' "$out"
wait_for 'window UnionMainPanel' "$out"
wait_for 'Start Guide :UnionTask'
guide_lines UnionTask 6
((guide_taps >= 2)) || fail "the tree's guide ended after $guide_taps taps, not at its two lines"
guide_reported 4
# The tree tab shows first; its opening rise holds the input for a moment.
claim=UI_UnionPanel/UnionPanel/TabSelect/PageTarget/ClaimAllBtn
for _ in $(seq 20); do
  curl -sfk "$dev/uniontarget/calls" | grep -q '"cmd":301002' && break
  ask "$claim" 'wait 60' "tap $claim"
done
# Two seconds of the game for a second claim, which must not come, to reach the server.
ask "$claim" 'wait 120'
calls=$(curl -sfk "$dev/uniontarget/calls") || fail "no tree calls"
quit_client
claims=$(grep -c '"cmd":301002' "$record" || true)
[[ "$claims" == 1 ]] || fail "the devserver received $claims claims, not 1"
grep -q '"cmd":301002,"isBulk":true' <<<"$calls" || fail "the claim was not a bulk claim: $calls"
