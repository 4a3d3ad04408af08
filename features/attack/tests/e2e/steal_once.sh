#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, has the next spin
# answer "steal", waits for "GameStart", taps the spin button, three pick buttons once the
# raid stands ready and the result's confirm button once it shows, then quits. Expects
# exit 0 and the devserver's record to hold the spin (800004) and then one raid (800006).
# The client's log (every status change of the raid) tells the script when to tap:
# a tap on something not shown yet is dropped, so each one is repeated until it lands.
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
record=$ISLAND_DATA_DIR/requests.jsonl
log=$ISLAND_DATA_DIR/island-client.log
input=$ISLAND_DATA_DIR/input
mkfifo "$input"
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton

ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 200000 <"$input" \
  >"$ISLAND_DATA_DIR/terminal.txt" 2>"$ISLAND_DATA_DIR/run.txt" &
client=$!
exec 3>"$input"
fail() {
  echo "steal_once: $1" >&2
  tail -n 20 "$ISLAND_DATA_DIR/terminal.txt" "$ISLAND_DATA_DIR/run.txt" >&2 || true
  kill "$client" 2>/dev/null || true
  exit 1
}
# Waits until the client's log holds the text, at most about 60 s.
wait_for() {
  for _ in $(seq 600); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" in the client's log"
}
# Taps the path every 0.2 s until the log holds the text.
tap_until() {
  for _ in $(seq 300); do
    grep -q "$2" "$log" 2>/dev/null && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before \"$2\""
    printf 'tap %s\n' "$1" >&3
    sleep 0.2
  done
  fail "tapping $1 never led to \"$2\""
}

port=
for _ in $(seq 600); do
  port=$(sed -n 's/.*HTTPS port \([0-9]*\)).*/\1/p' "$ISLAND_DATA_DIR/run.txt" 2>/dev/null || true)
  [[ -n "$port" ]] && break
  sleep 0.1
done
[[ -n "$port" ]] || fail "the devserver did not start"
curl -sfk -X POST --data-binary "@$here/steal_spin.json" "https://127.0.0.1:$port/dev/slot/plays" >/dev/null ||
  fail "the devserver refused the spin fixture"

printf 'await GameStart\ntap %s\n' "$wheel" >&3
wait_for "StealStatus: Ready"
picks=CashKingPanel/Bubbles
tap_until "$picks/StealButton0" "StealStatus: Stealing"
for i in 1 2; do
  printf 'tap %s/StealButton%s\n' "$picks" "$i" >&3
  sleep 0.5
done
wait_for "StealStatus: Stole"
tap_until ConfirmPanel/ConfirmButton "StealStatus: Inactive"
printf 'quit\n' >&3
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status"

order=$(grep -o '"cmd":80000[46]' "$record" | tr -d '"cmd:' | tr '\n' ' ')
if [[ "$order" != "800004 800006 " ]]; then
  echo "steal_once: the devserver's record holds \"$order\", not one spin then one raid:" >&2
  cat "$record" >&2
  exit 1
fi
