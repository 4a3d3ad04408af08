#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, waits for
# "GameStart", taps the spin button and expects one spin: the client exits 0 at
# "OnWheelRotateFinish" and the devserver's record holds the spin call (800004).
set -euo pipefail
run=$1
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
record=$ISLAND_DATA_DIR/requests.jsonl
button=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
printf 'await GameStart\ntap %s\n' "$button" |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until OnWheelRotateFinish --timeout 120
spins=$(grep -c '"cmd":800004' "$record" || true)
if [[ "$spins" != 1 ]]; then
  echo "spin_once: the devserver received $spins spin calls, not 1:" >&2
  cat "$record" >&2
  exit 1
fi
