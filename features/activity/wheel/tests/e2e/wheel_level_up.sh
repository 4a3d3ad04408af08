#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the wheel event
# (score variant 5: each energy spin is worth 1 point, the first level needs 1) and whose
# spins land on energy. Taps the spin button once: "ActivityStatistic" is raised, the bar
# fills its first level, the devserver receives one level-reward call (303002) and the
# reward presentation opens; its take button grants the reward and closes it.
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
record=$ISLAND_DATA_DIR/requests.jsonl
log=$ISLAND_DATA_DIR/island-client.log
out=$ISLAND_DATA_DIR/terminal.txt
input=$ISLAND_DATA_DIR/input
mkfifo "$input"
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
take=UIWheelEventRewardPresentation/Concent/Button/Take

ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 200000 <"$input" >"$out" 2>"$ISLAND_DATA_DIR/run.txt" &
client=$!
exec 3>"$input"
fail() {
  echo "wheel_level_up: $1" >&2
  tail -n 30 "$out" "$ISLAND_DATA_DIR/run.txt" >&2 || true
  kill "$client" 2>/dev/null || true
  exit 1
}
wait_for() {  # the text in the file, at most about 60 s
  for _ in $(seq 600); do
    grep -q "$1" "$2" 2>/dev/null && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" in $2"
}

port=
for _ in $(seq 600); do
  port=$(sed -n 's/.*HTTPS port \([0-9]*\)).*/\1/p' "$ISLAND_DATA_DIR/run.txt" 2>/dev/null || true)
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || fail "the devserver did not start"
dev=https://127.0.0.1:$port/dev
# Before the client's activity request (at its loading phase 1).
curl -sfk -X POST --data-binary "@$here/rows.json" "$dev/activity/list" >/dev/null || fail "the list was refused"
curl -sfk -X POST --data-binary "@$here/energy_spin.json" "$dev/slot/plays" >/dev/null || fail "the spins were refused"

printf 'await GameStart\n' >&3
wait_for '"cmd":303000' "$record"
printf 'tap %s\nawait ActivityStatistic\n' "$wheel" >&3
wait_for 'ActivityStatistic' "$out"
wait_for '"cmd":303002' "$record"
wait_for 'UIWheelEventRewardPresentation' "$out"
printf 'tap %s\nawait OnRewardDisplayComplete\nwindows\nquit\n' "$take" >&3
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status"
rewards=$(grep -c '"cmd":303002' "$record" || true)
[[ "$rewards" == 1 ]] || fail "the devserver received $rewards level-reward calls, not 1"
grep -q 'OnRewardDisplayComplete' "$out" || fail "the presentation's reward was not granted"
