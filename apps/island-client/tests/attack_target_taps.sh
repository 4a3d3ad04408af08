#!/usr/bin/env bash
# An attack's choice of target by taps alone, in the fixture world "rivals" (its first spin
# an attack with two revenge targets and three friends, content/devserver/worlds/): past
# the first windows, the spin; once the attack stands ready, the target panel's revenge
# tab (the random target and the two revenges listed), its friends tab (the three friends
# and, for a guest, the invite row), the first friend's row (Ada, 1001), whose island comes
# in; its building; the result's confirm, and the advert offered after it closed at once,
# which sets off the way back.
# Checks: exit 0; the awaited events in order; the lists the tabs showed; the list folded
# and Ada on the title; the revenge rows' gender marks and union; the way back within 10 s
# of the offer's close; the devserver's record: one island asked for (370002, Ada's) and
# one shot (800008), which the client's log shows aimed at Ada as a friend; under the
# result's view the HUD's energy button takes no tap.
# Usage: attack_target_taps.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
panel=AttackTargetPanel/Container
tabs=$panel/Title/container/Tab/TabGroup
list=$panel/SliderPanel/Panel/Content/ScrollRect/List/InnerList

script() {
  printf '%s\n' "${first_windows[@]}"
  printf 'until spinning=0 input=1\ntap %s\nawait OnWheelRotateFinish\nawait AttackStatus Ready\n' "$wheel"
  # Each tab's list, read once its rows have come in (one a pass): the rows' names.
  printf '%s\n' "tap $tabs/Revenge/Button" 'await WindowChange' 'wait 60' "shown $list" \
    "shown $list/0/Nick" "shown $list/1/Nick" "shown $list/2/Nick" "shown $list/1/Sex" "shown $list/1/Union/Name" \
    "shown $list/2/Union"
  printf '%s\n' "tap $tabs/Friends/Button" 'await WindowChange' 'wait 60' "shown $list" \
    "shown $list/0/Nick" "shown $list/1/Nick" "shown $list/2/Nick" "shown $list/3/Button"
  # The first friend's row: her island comes in, the list folds, and her building is shot
  # at.
  printf '%s\n' "tap $list/0/AttackButton" 'await CloseWindow' 'wait 60' "shown $panel/SliderPanel/Panel" \
    "shown $panel/Title/container/head/Nick" 'tap AttackSelect/Button0' 'await AttackStatus Shooted' 'wait 30' \
    buttons 'tap ConfirmPanel/ConfirmButton' 'tap UIConfirmAdvertising/UiContent/Close' 'wait AttackStatus 10' \
    'await AttackStatus Inactive' 'quit'
}

script | ISLAND_DEVSERVER_RECORD=$record "$run" --world rivals --fast --guest --timeout 300 >"$out" 2>&1
status=$?
fail() { echo "attack_target_taps: $1" >&2; status=1; }
[[ $status == 0 ]] || echo "attack_target_taps: the run exited with $status" >&2

# The awaited events, in order.
want_events=(GameStart MessageCenterContentShown CloseWindow CloseWindow OnWheelRotateFinish 'AttackStatus Ready'
  WindowChange WindowChange CloseWindow 'AttackStatus Shooted' 'AttackStatus Inactive')
mapfile -t seen < <(sed -n 's/^await: \([A-Za-z]*\) at frame [0-9]*\(: \([A-Za-z]*\)\)\{0,1\}.*/\1 \3/p' "$out" |
  sed 's/ $//; s/^\(OnWheelRotateFinish\|WindowChange\|CloseWindow\|GameStart\|MessageCenterContentShown\) .*/\1/')
[[ "${seen[*]}" == "${want_events[*]}" ]] || fail "the awaited events were: ${seen[*]}"
grep -q '^await: OnWheelRotateFinish at frame [0-9]*: fire$' "$out" || fail "the spin was not the attack"

# What the lists showed: the revenge tab the random target and the two revenges, the
# friends tab the three friends in their order and the guest's invite row after them.
shown() { sed -n "s|^shown: $list$1 at frame [0-9]* ||p" "$out" | tr '\n' '|'; }
[[ "$(shown '')" == '[0, 1, 2]|[0, 1, 2, 3]|' ]] || fail "the lists' rows were: $(shown '')"
[[ "$(shown /0/Nick)" == '"Randolph"|"Ada"|' ]] || fail "the first rows were: $(shown /0/Nick)"
[[ "$(shown /1/Nick)" == '"Vera"|"Dmitri"|' ]] || fail "the second rows were: $(shown /1/Nick)"
[[ "$(shown /2/Nick)" == '"Moss"|"Bruno"|' ]] || fail "the third rows were: $(shown /2/Nick)"
grep -q "^shown: $list/3/Button " "$out" || fail "no invite row after the friends"
# Vera's row marks her gender and names her union; Moss has none.
grep -q "^shown: $list/1/Sex at frame [0-9]* picture \"Nick_" "$out" || fail "Vera's row has no gender mark"
grep -q "^shown: $list/1/Union/Name at frame [0-9]* \"Tide Keeper" "$out" || fail "Vera's row names no union"
grep -q "^hidden: $list/2/Union " "$out" || fail "Moss's row shows a union"
# Ada's row made her the target: the list folded, her name on the title.
grep -q "^hidden: $panel/SliderPanel/Panel " "$out" || fail "the list did not fold after the switch"
grep -q "^shown: $panel/Title/container/head/Nick at frame [0-9]* \"Ada\"" "$out" || fail "the title does not name Ada"
# Under the result's view the HUD's energy button takes no tap: it would switch the page
# under the attack.
grep -q '^buttons at frame' "$out" || fail "no buttons were listed under the result"
! sed -n '/^buttons at frame/,/^[^ ]/p' "$out" | grep -q 'EnergyButton' || fail "the energy button takes taps under the result"

# The devserver's record: one island asked for, Ada's, and one shot, at her as a friend
# (the record names the calls; the client's log holds what they asked).
count() { grep -c "$1" "$record" 2>/dev/null || true; }
[[ $(count '"cmd":370002') == 1 ]] || fail "$(count '"cmd":370002') island calls (370002), not 1"
[[ $(count '"cmd":800008') == 1 ]] || fail "$(count '"cmd":800008') shots (800008), not 1"
log=$ISLAND_DATA_DIR/island-client.log
asked() { awk -v what="$1" '$0 ~ "ProtoDecode: \\(" what "\\):" {on = 1; next} on && /^}/ {on = 0; print "|"} on {gsub(/^ +/, ""); printf "%s ", $0}' "$log" | sort -u | tr -d '\n'; }
[[ "$(asked PlanetInfoReq)" == '{ Uid:1001 |' ]] || fail "the island asked for was: $(asked PlanetInfoReq)"
[[ "$(asked SlotFireReq)" == '{ TargetUid:1001 FireType:SlotFireTypeFriend Multiple:1 BuildingID:1 |' ]] ||
  fail "the shot asked for: $(asked SlotFireReq)"

fresh_run_end "$status"
