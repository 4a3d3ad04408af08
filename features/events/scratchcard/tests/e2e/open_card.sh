#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the scratch cards
# (the state below: 90 of 100 points, no card left, an attack worth 5 points) and whose
# spin lands on an attack. The spin fills the entrance slider to 95 of 100; the entrance
# opens the event's window, whose quick buy pays the collect bar's cards; the card dealt
# is then scratched position by position, and its last position shows its reward.
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$run")/lib/live-client.sh"
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
entrance=scratchCard/MainEntranceBaseItem/Content/Icon/0
card=UIScratchCard/Content
# Asks every second until PATH shows TEXT (about 60 s).
shown_until() {
  local i
  for ((i = 0; i < 60; ++i)); do
    printf 'wait 30\nshown %s\n' "$1" >&3
    sleep 1
    grep -q "shown: $1 at frame [0-9]* \"$2\"" "$out" && return 0
  done
  fail "$1 does not show \"$2\""
}
live_client scratchcard_open_card "$run"
devserver_url
curl -sfk -X POST --data-binary "@$here/state.json" "$dev/scratchcard/state" >/dev/null || fail "the state was refused"
curl -sfk -X POST --data-binary "@$here/attack_spin.json" "$dev/slot/plays" >/dev/null || fail "the spins were refused"

# The gift-code panel opens by itself once a day at the start.
printf 'await GameStart\ntap BonusExchangePanel/Container/Close\nawait CloseWindow\n' >&3
wait_for 'scratchCard/info' "$record"
printf 'until spinning=0 input=1\ntap %s\nawait OnWheelRotateFinish\n' "$wheel" >&3
# The attack the spin brought, through to its end; the points fly once the spin view is back.
printf '%s\n' 'await AttackStatus Ready' 'tap AttackSelect/Button1' 'await AttackStatus Shooted' \
  'tap ConfirmPanel/ConfirmButton' 'await AttackStatus Inactive' 'tap UIConfirmAdvertising/UiContent/Close' \
  'await CloseWindow' >&3
wait_for 'AttackStatus at frame [0-9]*: Inactive' "$out"
shown_until UIScratchEntranceSlider/Panel/Num 95/100
printf 'until spinning=0 input=1\ntap %s\n' "$entrance" >&3
shown_until "$card/Gain/QuickBuy/Button/Price" 20
# The paid fill: the bar's two cards, the first dealt at once.
printf 'tap %s/Gain/QuickBuy/Button\n' "$card" >&3
wait_for 'scratchCard/exchange' "$record"
shown_until "$card/Board/Positions/Position0/LuckyNum" 7
for i in 0 1 2 3 4 5; do
  printf 'tap %s/Board/Positions/Position%s\nwait 90\n' "$card" "$i" >&3
done
printf 'wait 600\nwindows\n' >&3
wait_for '^UIActivityReward\|^UIDisplayReward' "$out"
opens=$(grep -c 'scratchCard/open' "$record" || true)
[[ "$opens" == 6 ]] || fail "the devserver received $opens opens, not 6"
printf 'quit\n' >&3
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status"
