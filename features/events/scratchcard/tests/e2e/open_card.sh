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
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=scratchCard/MainEntranceBaseItem/Content/Icon/0
card=UIScratchCard/Content
slider=UIScratchEntranceSlider/Panel/Num
# STATES PATH TEXT TRIES VERB: asks every half second of game time, TRIES times at most,
# until PATH answers as one of STATES (a grep alternation) with TEXT; else fails saying
# PATH does not VERB it.
answer_until() {
  local i
  for ((i = 0; i < $4; ++i)); do
    ask "$2" 'wait 30'
    grep -q "^$1: $2 at frame [0-9]* \"$3\"" <<<"$answer" && return 0
  done
  fail "$2 does not $5 \"$3\""
}
# Until the text at PATH is TEXT, shown or not (a full bar hides its count behind the
# tip) (about 120 s: an attack comes first).
text_until() { answer_until '\(shown\|hidden\)' "$1" "$2" 240 read; }
# Until PATH shows TEXT (about 60 s).
shown_until() { answer_until shown "$1" "$2" 120 show; }
# No advert scene, so no advert is offered at an attack's end: declined, it would keep the
# attack up for its give-up. The event's entrance alone at the main screen's top left (the
# shipped list keeps it in the activity panel, away from the lottery board's entrance).
start_event scratchcard_open_card "$run" scratchCard 93 "scratchcard/state=@$here/state.json" \
  "slot/plays=@$here/fire_spins.json" 'ads/scenes={"auth": 0, "list": []}' 'shop/diamonds={"diamonds": 500}'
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
# The card's reward on show, looked for every half second of the game.
listed_until '^UIActivityReward\|^UIDisplayReward' "the card's reward did not show"
# The requests alone: a network statistics file the log server received names them too.
opens=$(grep -c '"path":"/android/m/watchGo/scratchCard/open"' "$record" || true)
[[ "$opens" == 6 ]] || fail "the devserver received $opens opens, not 6"
quit_client
