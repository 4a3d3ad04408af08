#!/usr/bin/env bash
# By taps alone, from an empty data folder against a fresh devserver: the Build page's
# map entrance opens the world map, a tap on the player's island there shows its tip and
# the map's back button leaves it; then the HUD's coin and energy buttons bring the shop
# page, its star button opens the assistant (closed by its close button) and its menu
# button the side menu.
# Before each tap the client lists the controls a finger reaches now (at their centre,
# nothing over them) and the target must be among them; no tap may report its target
# covered or missing.
# Usage: map_hud_taps.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
source "$(dirname "$run")/lib/first-windows.sh"
tabs=NavigationGroup
coin=Right/Money
energy=LeftEnergy/EnergyButton
star=LeftBg/StarButton
menu=Right/Menu
map=UIMapAerialViewNew

live_client map_hud_taps "$run"
printf '%s\n' "${first_windows[@]}" >&3

syncs=0
# Waits until the client has run every line sent to it so far.
sync() {
  syncs=$((syncs + 1))
  ask "sync-$syncs"
}
# PATH: waits (a few seconds of the game) until the control at PATH is among those a
# finger reaches, then taps it.
press() {
  local path=$1 start i
  for ((i = 0; i < 40; ++i)); do
    start=$(($(wc -l <"$out") + 1))
    printf 'until input=1\nbuttons\n' >&3
    sync
    tail -n "+$start" "$out" | grep -q "^  $path\( \"\|$\)" && break
    printf 'wait 15\n' >&3
  done
  tail -n "+$start" "$out" | grep -q "^  $path\( \"\|$\)" || fail "no finger reaches $path"
  printf 'tap %s\n' "$path" >&3
  sync
}
# PATH TEXT: asks until the object at PATH shows; fails with TEXT when it never does.
shows() {
  local i
  for ((i = 0; i < 60; ++i)); do
    ask "$1" 'wait 15'
    [[ "$answer" == shown:* ]] && return 0
  done
  fail "$2"
}
# PATH TEXT: asks until the object at PATH is hidden or gone; fails with TEXT when it stays.
gone() {
  local i
  for ((i = 0; i < 60; ++i)); do
    ask "$1" 'wait 15'
    [[ "$answer" != shown:* ]] && return 0
  done
  fail "$2"
}
# PAGE TEXT: waits until the state line's page is PAGE; fails with TEXT when it never is.
page_is() {
  local i
  for ((i = 0; i < 60; ++i)); do
    state_after "the page's check" 'wait 15'
    [[ "$(grep 'coins=' "$out" | tail -n 1)" == *" page=$1 "* ]] && return 0
  done
  fail "$2"
}

page_is 2 "the game did not start on the Wheel page"

# The world map, from the Build page: the player's island tips, the back button leaves.
press "$tabs/Tab3"
page_is 3 "the Build page did not come"
press Right/MapAerialEntrance
shows "$map/ContainerUI/LeftRoot/GoBack" "the map entrance did not open the map"
press Group/Island1
wait_for "tip: You are building this island" "$out"
press LeftRoot/GoBack
gone "$map" "the map's back button did not leave the map"
state_after "the state after the map" 'until input=1'
[[ "$(grep 'coins=' "$out" | tail -n 1)" == *" page=3 camera=Build "* ]] ||
  fail "the map left no Build page behind"

# The HUD's four buttons, each where it stands, back on the Wheel page.
press "$tabs/Tab2"
page_is 2 "the Wheel page did not come back after the map"
press "$coin"
page_is 0 "the coin button did not bring the shop page"
press "$tabs/Tab2"
page_is 2 "the Wheel page did not come back after the coin button"
press "$energy"
page_is 0 "the energy button did not bring the shop page"
press "$tabs/Tab2"
page_is 2 "the Wheel page did not come back after the energy button"
press "$star"
shows UI_Assistant "the star button did not open the assistant"
press Container/CloseBtn
gone UI_Assistant "the assistant's close button did not close it"
press "$menu"
shows UIMenu "the menu button did not open the side menu"

if grep -E "input: .*(is covered by|nothing to tap at)" "$log" "$out"; then
  fail "a tap did not land on its target"
fi
quit_client
