#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, has the next spin
# answer "fire", waits for "GameStart", closes the start-up windows, taps the spin button,
# a building button once the
# attack stands ready and the result's confirm button once it shows, then quits. Expects
# exit 0, the devserver's record to hold one shot (800008) and the client's log to show
# it aimed at that building (the record keeps no bodies).
# The client's log (every status change of the attack) tells the script when to aim.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-start.sh"
live_start attack_once "$run"
dev_post slot/plays "@$here/fire_spin.json" "the devserver refused the spin fixture"
# No advert offered at the attack's end: its confirm then goes back at once, not after the
# offer's 30 s give-up (the core loop plays the offer).
dev_post ads/scenes '{"auth": 0, "list": []}' "the devserver refused the advert scenes"

# Past the start-up windows first, as a player closes them: one opening over the attack
# would hold its result's confirm under it.
printf '%s\n' "${first_windows[@]}" >&3
printf 'tap %s\n' "$wheel" >&3
wait_for "AttackStatus: Ready"
# The result's confirm shows for a few seconds of game time and then goes back by itself:
# the shot, the wait for its result and the confirm's tap are sent together, so they run
# in game time one after the other, however slowly this script reads the log on a busy
# machine (and a tap that meets nothing ends the run).
printf 'tap AttackSelect/Button1\nawait AttackStatus Shooted\ntap ConfirmPanel/ConfirmButton\n' >&3
wait_for "AttackStatus: Inactive"
quit_client

shots=$(grep -c '"cmd":800008' "$record" || true)
if [[ "$shots" != 1 ]]; then
  echo "attack_once: the devserver received $shots shots, not 1:" >&2
  cat "$record" >&2
  exit 1
fi
grep -A8 'ProtoDecode: (SlotFireReq)' "$log" | grep -q 'BuildingID:2' || {
  echo "attack_once: the shot was not at building 2:" >&2
  grep -A8 'ProtoDecode: (SlotFireReq)' "$log" >&2
  exit 1
}
