#!/usr/bin/env bash
# One client on a devserver whose activity list brings mining alone at the main screen's
# top left, with an event of 1-point cells (the newcomer reward of coins due), 30 shovels, 2
# bombs, 2 fireworks and pieces 1 to 3. The entrance opens the board; a shovel is dragged
# onto two cells of row 1, a bomb onto the first opened cell (its three closed neighbours
# open) and a firework onto the other (five cells in reach open): the tenth cell dug
# reports them; the exchange button then has nothing to report. The first opening pays
# the newcomer reward, whose claim starts the event's guide: its line, the drag it shows
# until a cell is dug (the first shovel), its closing line; it marks itself done on the
# device, not on the devserver. The box "1_2_3" is claimed
# from its reward panel. The devserver's record holds the report and the exchange, and its
# state the props spent.
# Usage: dig.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=minecraft/MainEntranceBaseItem/Content/Icon/0
props=UI_Minecraft/Map/Props
blocks=UI_Minecraft/Map/BlockRoot/Blocks
# Taps PATH until the client says the window WINDOW opened (about 60 s); again only while
# it has not: a second tap during an opening would open the window a second time.
tap_until_open() {
  local i j
  for ((i = 0; i < 12; ++i)); do
    say a "tap $1"
    for ((j = 0; j < 50; ++j)); do
      grep -q "^island-client: dialog $2:" "$out" && return 0
      sleep 0.1
    done
  done
  fail "tapping $1 never opened $2"
}
# Drags the prop PROP from its button onto the cell at PATH (under the blocks), then waits
# for the use to end and input to come back.
drag() {
  say a "down $props/$1" "move $blocks/$2" "up $blocks/$2" 'wait 120' 'until input=1'
}
# The props the devserver holds: "shovel bomb firework".
held() {
  curl -sfk "$dev/mining/state" |
    sed -n 's/.*"props":{"mineBomb":\([0-9]*\),"mineFirework":\([0-9]*\),"mineShovel":\([0-9]*\)}.*/\3 \1 \2/p'
}

live_server mining_dig "$run"
list_event minecraft 104
rows=
for r in $(seq 1 13); do
  rows+="{\"row\": $r, \"cells\": [$(printf '{"type": 3, "num": 1},%.0s' 1 2 3 4){\"type\": 3, \"num\": 1}]},"
done
rows+='{"row": 14, "cells": [{"type": 2}, {"type": 2}, {"type": 2}, {"type": 2}, {"type": 2}]}'
curl -sfk -X POST --data "{\"shovel\": 30, \"bomb\": 2, \"firework\": 2, \"pieces\": [1, 1, 1, 0, 0, 0],
  \"dealRows\": 8, \"moreRows\": 6, \"wait\": 30, \"exchange\": {\"num\": 0, \"limit\": 3},
  \"exchangeReward\": [{\"type\": \"money\", \"num\": 2000}], \"isReward\": false,
  \"newcomerReward\": [{\"type\": \"money\", \"num\": 100}],
  \"finalReward\": [{\"type\": \"money\", \"num\": 5000}, {\"type\": \"mineFirework\", \"num\": 2}],
  \"map\": [$rows]}" "$dev/mining/state" >/dev/null || fail "the event was refused"
join_client a "$run"
# The guide's steps go to this client.
adopt_client a
close_start_panels_in a
wait_in a '"path":"/android/m/activity/get"' "$record"
say a 'until spinning=0 input=1'
tap_until_open "$entrance" UIMinecraft
wait_in a '"cmd":306008' "$record"
guide_step UIConfirmOptionWithProperty/UISmallWin/LargeBtn
wait_in a 'Start Guide :Minecraft'
guide_step
! grep -q 'Exit Guide :Minecraft' "$log" || fail "the guide ended before its drag"
# The guide's closing line holds the input after the first dig.
say a "down $props/Shovel" "move $blocks/1/top/Block0" "up $blocks/1/top/Block0" 'wait 120'
guide_step
wait_in a 'Exit Guide :Minecraft'
say a 'wait 120' 'until input=1'

drag Shovel 1/top/Block4
drag Bomb 1/bottom/Block0
drag Firework 1/bottom/Block4
say a 'wait 60' "tap UI_Minecraft/Exchange"
for _ in $(seq 60); do
  [[ $(held) == "28 1 1" ]] && break
  sleep 1
done
[[ $(held) == "28 1 1" ]] || fail "the devserver holds $(held) shovels, bombs and fireworks, not 28 1 1"
grep -q '"cmd":306004' "$record" || fail "no dig report was sent"
# Two shovelled cells, the bomb's three and the firework's five, each reported once.
calls=$(curl -sfk "$dev/mining/calls")
cells=$(grep -o '"cmd":306004,"consume":{[^}]*},"grid":\[[^"]*\]' <<<"$calls" | grep -o '\[[0-9]*,[0-9]*,[0-9]*\]' | wc -l)
[[ "$cells" == 10 ]] || fail "the reports named $cells cells, not 10: $calls"

# The first box needs pieces 1, 2 and 3: its reward panel claims it.
tap_until_open UI_MinecraftExchangePanel/Content/List/Item0 UIMinecraftRewardPanel
say a 'tap UI_MinecraftRewardPanel/Content/Claim'
wait_in a '"cmd":306010' "$record"
poll_dev mining/state '"exchangeNum":1'
state=$polled
grep -q '"exchangeNum":1' <<<"$state" || fail "the exchange was not made: $state"
grep -q '"pieces":\[0,0,0' <<<"$state" || fail "the exchange did not take pieces 1 to 3: $state"
calls=$(curl -sfk "$dev/mining/calls")
grep -q '"exchangeID":"1_2_3"' <<<"$calls" || fail "the exchange did not name the box 1_2_3: $calls"
if grep -q '"refused"' <<<"$calls"; then fail "the devserver refused a call: $calls"; fi
say a 'wait 120' windows
quit_all
