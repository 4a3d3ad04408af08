#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, has the next spin
# answer "steal", waits for "GameStart", closes the start-up windows, taps the spin button, three pick buttons once the
# raid stands ready (collecting the second pick's diamonds between) and the result's confirm button once it shows,
# then quits. Expects
# exit 0 and the devserver's record to hold the spin (800004) and then one raid (800006).
# The client's log (every status change of the raid) tells the script when to tap:
# a tap waits for its target, and is repeated until the status it leads to shows.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-start.sh"
live_start steal_once "$run"
dev_post slot/plays "@$here/steal_spin.json" "the devserver refused the spin fixture"

# Past the start-up windows first, as a player closes them: one opening over the raid
# would hold its picks and its result's confirm under it.
printf '%s\n' "${first_windows[@]}" >&3
printf 'tap %s\n' "$wheel" >&3
wait_for "StealStatus: Ready"
picks=CashKingPanel/Bubbles
tap_until "$picks/StealButton0" "StealStatus: Stealing"
# The second pick finds diamonds: their reward display opens over the picks, and the
# player collects them before the last pick.
printf 'tap %s/StealButton1\ntap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm\nawait CloseWindow\n' "$picks" >&3
printf 'tap %s/StealButton2\n' "$picks" >&3
wait_for "StealStatus: Stole"
# The confirm starts the way back, which ends the raid a moment later: a second tap in
# that moment would find the confirm gone.
tap_until ConfirmPanel/ConfirmButton "StealStatus: Backing"
wait_for "StealStatus: Inactive"
quit_client

order=$(grep -o '"cmd":80000[46]' "$record" | tr -d '"cmd:' | tr '\n' ' ')
if [[ "$order" != "800004 800006 " ]]; then
  echo "steal_once: the devserver's record holds \"$order\", not one spin then one raid:" >&2
  cat "$record" >&2
  exit 1
fi
