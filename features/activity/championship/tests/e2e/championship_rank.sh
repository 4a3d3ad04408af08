#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the island
# championship, not yet joined, and whose spins land on energy (2 championship points
# each). One spin joins the championship: the devserver receives the join's check
# (306200) and a rank-list request (306206). A tap on the championship's entrance then
# opens the rank panel (125) with the devserver's ranking.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-start.sh"
entrance=starComp/MainEntranceBaseItem/Content/Icon/0
live_start championship_rank "$run"
# Before the client's activity request (at its loading phase 1).
dev_post activity/list "@$here/rows.json" "the list was refused"
dev_post championship/check "@$here/checks.json" "the checks were refused"
dev_post slot/plays "@$here/energy_spin.json" "the spins were refused"

# Past the start-up windows first, as a player closes them: one opening over the spin
# page would hold the spin button and the entrance under it.
printf '%s\n' "${first_windows[@]}" >&3
wait_for '"cmd":306200' "$record"
printf 'tap %s\nawait ActivityStatistic\n' "$wheel" >&3
wait_for 'ActivityStatistic' "$out"
wait_for '"cmd":306206' "$record"
checks=$(grep -c '"cmd":306200' "$record" || true)
[[ "$checks" -ge 2 ]] || fail "the devserver received $checks checks, not the first one and the join's"
tap_until "$entrance" 'IslandChampionshipRankPanel'
printf 'wait 30\nwindows\n' >&3
quit_client
grep -q 'IslandChampionshipRankPanel' "$out" || fail "the rank panel is not open"
