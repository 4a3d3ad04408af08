#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, waits for
# "GameStart", taps the spin button and expects one spin: the client exits 0 at
# "OnWheelRotateFinish" and the devserver's record holds the spin call (800004). The
# "state" line before the tap shows the signed-in player on island 1, the wheel at rest.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
button=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the page would cover the taps that follow.
{ printf '%s\n' "${first_windows[@]}"; printf 'state\ntap %s\n' "$button"; } |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until OnWheelRotateFinish --timeout 120 >"$out" 2>&1
if ! grep -Eq '^state: coins=[0-9]+ energy=[1-9][0-9]* stars=[0-9]+ shields=[0-9]+ island=1 page=[0-9]+ camera=[A-Za-z]+ spinning=0 input=1$' "$out"; then
  echo "spin_once: no state line of a player at rest on island 1:" >&2
  cat "$out" >&2
  exit 1
fi
spins=$(grep -c '"cmd":800004' "$record" || true)
if [[ "$spins" != 1 ]]; then
  echo "spin_once: the devserver received $spins spin calls, not 1:" >&2
  cat "$record" >&2
  exit 1
fi
