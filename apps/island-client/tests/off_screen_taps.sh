#!/usr/bin/env bash
# A script's tap on a control slid off the screen ends the run, naming where the control
# lies, and the control does nothing; the same tap with --lenient-taps (play by hand)
# presses there all the same and the control does what it does, so it is the rule that
# stops the first run and not the control. Each run from an empty data folder of its own.
#   build  on the Wheel page, the Build page's first part item (its page slid aside, its
#          bar slid down): strict, no build call (370000) reaches the devserver and no
#          notification window opens; lenient, the part is built and its coins paid.
#   mine   on the world map of the play fixture set (the coin mine unlocked), the
#          island's mine icon, its column slid out while the map shows: strict, the coin
#          mine neither opens nor asks for its list; lenient, it opens.
#   unlock in world "harbour", with the start-up notice board shown over the main screen,
#          the feature-unlock entrance, its column slid out while the board shows: the
#          board's blocker covers the screen and no more, so the tap would reach the
#          entrance; strict, no unlock window opens; lenient, it opens.
# Usage: off_screen_taps.sh RUN build|mine|unlock   (ISLAND_DATA_DIR: the runs' folder)
set -euo pipefail
run=$1
case=${2:?build, mine or unlock}
source "$(dirname "$run")/lib/live-client.sh"
source "$(dirname "$run")/lib/first-windows.sh"
base=$ISLAND_DATA_DIR

syncs=0
# Waits until the client has run every line sent to it so far.
sync() {
  syncs=$((syncs + 1))
  ask "sync-$syncs"
}
# The coins of the client's last state line.
coins() { grep -o '^state: coins=[0-9]*' "$out" | tail -n 1 | cut -d= -f2; }

# MODE NAME [ARGS...]: a client in $base/MODE, taps strict or lenient.
start() {
  local mode=$1 name=$2
  shift 2
  ISLAND_DATA_DIR=$base/$mode
  local lenient=()
  [[ "$mode" == lenient ]] && lenient=(--lenient-taps)
  live_client "$name-$mode" "$run" "${lenient[@]}" "$@"
}

# PATH: the control is there but no finger reaches it: "buttons" leaves it out.
not_listed() {
  local start
  start=$(($(wc -l <"$out") + 1))
  printf 'buttons\n' >&3
  sync
  if tail -n "+$start" "$out" | grep -q "^  $1\( \"\|$\)"; then fail "buttons lists $1, which lies off the screen"; fi
}

# PATH DONE...: taps PATH, which must end the run with exit code 1 saying where the
# control lies; a DONE text (extended pattern) in the terminal or the devserver's record
# means the tap pressed it after all.
tap_ends_the_run() {
  local path=$1 status=0 done
  shift
  printf 'tap %s\n' "$path" >&3
  for _ in $(seq 1500); do
    kill -0 "$client" 2>/dev/null || break
    for done in "$@"; do
      if grep -qE "$done" "$out" "$record" 2>/dev/null; then fail "the tap on $path pressed it: $done"; fi
    done
    sleep 0.05
  done
  kill -0 "$client" 2>/dev/null && fail "the tap on $path did not end the run"
  wait "$client" || status=$?
  [[ "$status" == 1 ]] || fail "the run ended with $status, not 1, at the tap on $path"
  grep -q "^tap: '$path' lies off the screen at (-\?[0-9]*, -\?[0-9]*), where no finger reaches" "$out" ||
    fail "the run did not end saying where $path lies"
  for done in "$@"; do
    if grep -qE "$done" "$out" "$record" 2>/dev/null; then fail "the tap on $path pressed it: $done"; fi
  done
}

# PATH WHAT: asks (a quarter of a second of the game at a time) until PATH shows; fails
# with WHAT when it never does.
shows() {
  for _ in $(seq 80); do
    ask "$1" 'wait 15'
    [[ "$answer" == shown:* ]] && return 0
  done
  fail "$2"
}

build_part() {
  local mode=$1 before
  local item=BuildPart/BuildPartItem1
  start "$mode" off_screen_build
  printf '%s\n' "${first_windows[@]}" >&3
  state_after "the start" 'until page=2 camera=Wheel spinning=0 input=1'
  before=$(coins)
  [[ -n "$before" ]] || fail "no coins in the state line"
  ask "$item"
  [[ "$answer" == shown:* ]] || fail "the Build page's first part item is not there: $answer"
  not_listed "$item"
  if [[ "$mode" == strict ]]; then
    tap_ends_the_run "$item" '"cmd":370000' 'dialog NotificationPanel'
    return
  fi
  printf 'tap %s\n' "$item" >&3
  wait_for "input: '$item' lies off the screen at ([0-9-]*, [0-9-]*); pressing there all the same"
  wait_for '"cmd":370000' "$record"
  wait_for 'dialog NotificationPanel' "$out"
  local i
  for ((i = 0; i < 80; ++i)); do
    state_after "the state after the build" 'wait 15'
    [[ "$(coins)" != "$before" ]] && break
  done
  [[ "$(coins)" -lt "$before" ]] || fail "the build cost no coins ($before before, $(coins) after)"
  quit_client
}

mine_icon() {
  local mode=$1
  local icon=Mine/Icon
  start "$mode" off_screen_mine --play
  # The play set's start shows the day's gift-code window alone.
  printf '%s\n' 'await GameStart' 'tap BonusExchangePanel/Container/Close' 'await CloseWindow' \
    'tap NavigationGroup/Tab3' 'wait OnSelectedPageChange 10' 'tap Right/MapAerialEntrance' >&3
  shows UIMapAerialViewNew/ContainerUI/LeftRoot/GoBack "the map entrance did not open the map"
  ask "$icon"
  [[ "$answer" == shown:* ]] || fail "the island's mine icon is not there: $answer"
  not_listed "$icon"
  if [[ "$mode" == strict ]]; then
    tap_ends_the_run "$icon" 'dialog UISavingPot' '"path":"/android/m/mineShell/list/"'
    return
  fi
  printf 'tap %s\n' "$icon" >&3
  wait_for "input: '$icon' lies off the screen at ([0-9-]*, [0-9-]*); pressing there all the same"
  wait_for 'dialog UISavingPot' "$out"
  wait_for '"path":"/android/m/mineShell/list/"' "$record"
  quit_client
}

unlock_entrance() {
  local mode=$1
  local icon=unlock/MainEntranceBaseItem/Content/Icon/0
  start "$mode" off_screen_unlock --world harbour
  printf '%s\n' 'await GameStart' 'wait 300' >&3
  shows Popup/UI_NoticeBoard "the notice board did not open at the start"
  ask "$icon"
  [[ "$answer" == shown:* ]] || fail "the feature-unlock entrance is not there: $answer"
  not_listed "$icon"
  if [[ "$mode" == strict ]]; then
    tap_ends_the_run "$icon" 'dialog UIFucUnlock'
    return
  fi
  printf 'tap %s\n' "$icon" >&3
  wait_for "input: '$icon' lies off the screen at ([0-9-]*, [0-9-]*); pressing there all the same"
  wait_for 'dialog UIFucUnlock' "$out"
  quit_client
}

case "$case" in
  build) steps=build_part ;;
  mine) steps=mine_icon ;;
  unlock) steps=unlock_entrance ;;
  *)
    echo "off_screen_taps: build, mine or unlock, not $case" >&2
    exit 2
    ;;
esac
rm -rf "$base"
$steps strict
$steps lenient
# Both runs' logs for the content check at exit.
ISLAND_DATA_DIR=$base
