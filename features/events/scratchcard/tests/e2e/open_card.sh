#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the scratch cards
# (the state beside this script: 90 of 100 points, no card left, the paid fill offered).
# Two slot spins land on attacks, 5 points each: after each attack the entrance slider
# counts 95 and then 100 of 100. The entrance opens the event's window, whose quick buy
# pays the collect bar's cards (exchange kind 2; the devserver keeps its own 90 points,
# as it counts none from spins); the card dealt, left alone, brings the event's guide (a
# finger on its first position, after 10 idle seconds), and is then scratched position by
# position; its last position ends it with six opens and its reward on show, which ends
# the guide. The guide reports nothing.
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$run")/lib/live-client.sh"
source "$here/../../../common/tests/e2e/event-client.sh"
entrance=scratchCard/MainEntranceBaseItem/Content/Icon/0
card=UIScratchCard/Content
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
slider=UIScratchEntranceSlider/Panel/Num
# Asks every half second of game time until the text at PATH is TEXT, shown or not (a
# full bar hides its count behind the tip) (about 120 s: an attack comes first).
text_until() {
  local i
  for ((i = 0; i < 240; ++i)); do
    ask "$1" 'wait 30'
    grep -q "^\(shown\|hidden\): $1 at frame [0-9]* \"$2\"" <<<"$answer" && return 0
  done
  fail "$1 does not read \"$2\""
}
# Asks every half second of game time until PATH shows TEXT (about 60 s).
shown_until() {
  local i
  for ((i = 0; i < 120; ++i)); do
    ask "$1" 'wait 30'
    grep -q "^shown: $1 at frame [0-9]* \"$2\"" <<<"$answer" && return 0
  done
  fail "$1 does not show \"$2\""
}
live_client scratchcard_open_card "$run"
devserver_url
curl -sfk -X POST --data-binary "@$here/state.json" "$dev/scratchcard/state" >/dev/null || fail "the state was refused"
curl -sfk -X POST --data-binary "@$here/fire_spins.json" "$dev/slot/plays" >/dev/null || fail "the spins were refused"
# No advert offered at an attack's end: declined, it would keep the attack up for its give-up.
curl -sfk -X POST --data-binary '{"auth": 0, "list": []}' "$dev/ads/scenes" >/dev/null || fail "the advert scenes were refused"
# The event's entrance alone at the main screen's top left (the shipped list keeps it in
# the activity panel, away from the lottery board's entrance).
list_event scratchCard 93

close_start_panels
wait_for 'scratchCard/info' "$record"
# Each spin's attack: a building and the result's confirm; the collect icons fly once
# the slot page is back and the slider counts the points.
for count in 95 100; do
  printf '%s\n' 'until spinning=0 input=1' "tap $wheel" 'await AttackStatus Ready' 'tap AttackSelect/Button1' \
    'await AttackStatus Shooted' 'tap ConfirmPanel/ConfirmButton' 'await AttackStatus Inactive' >&3
  text_until "$slider" "$count/100"
done
printf 'until spinning=0 input=1\ntap %s\n' "$entrance" >&3
shown_until "$card/Gain/QuickBuy/Button/Price" 20
# The paid fill: the bar's two cards, the first dealt at once.
printf 'tap %s/Gain/QuickBuy/Button\n' "$card" >&3
wait_for 'scratchCard/exchange' "$record"
shown_until "$card/Board/Positions/Position0/LuckyNum" 7
# Left alone (no line sent), the card brings the guide after its idle seconds.
wait_for 'Start Guide :ScratchCard'
for i in 0 1 2 3 4 5; do
  printf 'tap %s/Board/Positions/Position%s\nwait 90\n' "$card" "$i" >&3
done
wait_for 'Exit Guide :ScratchCard'
# The card's reward on show, looked for every half second of the game (about a minute).
for _ in $(seq 120); do
  grep -q '^UIActivityReward\|^UIDisplayReward' "$out" && break
  ask sync-reward 'wait 30' windows
done
grep -q '^UIActivityReward\|^UIDisplayReward' "$out" || fail "the card's reward did not show"
# The requests alone: a network statistics file the log server received names them too.
opens=$(grep -c '"path":"/android/m/watchGo/scratchCard/open"' "$record" || true)
[[ "$opens" == 6 ]] || fail "the devserver received $opens opens, not 6"
quit_client
