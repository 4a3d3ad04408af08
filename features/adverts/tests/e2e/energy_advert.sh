#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder with the scene list
# of the fixture ("tili" opens at 10 energy or less) and spins that leave 5, 4, 3, 2, 1 and
# then no energy. After "GameStart" it closes the windows that open by themselves and spins
# twice, then holds the spin button as the auto-play hint asks until the energy is spent;
# out of energy, the no-energy offer opens and its energy bottle stands in the main scene. Taps the bottle, then Watch in the advert
# confirm window; the advert stand-in plays it to the end. Expects exit 0, the devserver's
# record to hold the show report and the claim, and the devserver's advert calls to show
# them for "tili": one counted show ("justCheck" 0) and one claim, after the check.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-start.sh"
live_start energy_advert "$run"
dev_post slot/plays "@$here/low_energy_spins.json" "the devserver refused the spin fixture"

# The day's gift-code window and the message centre open by themselves first; the bottle
# waits for the slot page to be uncovered.
printf '%s\n' "${first_windows[@]}" \
  'until spinning=0 input=1' "tap $wheel" 'wait 30' 'until spinning=0 input=1' "tap $wheel" >&3
# The spin page, clear now, shows the auto-play hint, a long press on the spin button, and
# the bottle waits for it to end: the finger holds the button as it asks, spinning on
# while it stays down, until the energy is spent, which ends the hint.
printf '%s\n' 'until spinning=0 input=1' "down $wheel" 'until energy=0 stars=' "up $wheel" >&3
# The bottle comes once the offer is open and the slot page shows: one tap when it stands.
bottle="Main Scene/EnergyBottleEntrance"
for _ in $(seq 300); do
  grep -q "^shown: $bottle at frame" "$out" && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before the bottle came"
  printf 'shown %s\n' "$bottle" >&3
  sleep 0.2
done
grep -q "^shown: $bottle at frame" "$out" || fail "no energy bottle in the main scene"
printf 'tap %s/Button\ntap UIConfirmAdvertising/UiContent/Watch\n' "$bottle" >&3
wait_for "TryTrigger scene = tili"
# The claim follows the watched advert's show report; the devserver's advert calls tell.
paid=
for _ in $(seq 300); do
  kill -0 "$client" 2>/dev/null || fail "the client ended before the claim"
  if curl -sfk "$dev/ads/calls" | grep -q "videoAD/reward name=tili"; then paid=1; break; fi
  sleep 0.2
done
[[ -n "$paid" ]] || fail "watching the advert never led to a claim"
calls=$(curl -sfk "$dev/ads/calls") || fail "no advert calls from the devserver"
printf 'wait 120\n' >&3
quit_client

for path in videoAD/pop videoAD/reward; do
  grep -q "\"path\":\"[^\"]*$path\"" "$record" || {
    echo "energy_advert: the devserver's record holds no $path:" >&2
    grep videoAD "$record" >&2 || true
    exit 1
  }
done
tili=$(grep "name=tili " <<<"$calls" || true)
expected="videoAD/pop name=tili justCheck=1 shiftList=0
videoAD/pop name=tili justCheck=0 shiftList=0
videoAD/reward name=tili param="
if [[ "$tili" != "$expected" ]]; then
  echo "energy_advert: the devserver's calls of \"tili\" are not one check, one show and one claim:" >&2
  echo "$calls" >&2
  exit 1
fi
