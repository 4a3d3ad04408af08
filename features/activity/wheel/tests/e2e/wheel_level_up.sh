#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the wheel event
# (score variant 5: each energy spin is worth 1 point, the first level needs 1) and whose
# spins land on energy. Taps the spin button once: "ActivityStatistic" is raised, the bar
# fills its first level, the devserver receives one level-reward call (303002) and the
# reward presentation opens; its take button grants the reward and closes it.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-start.sh"
take=UIWheelEventRewardPresentation/Concent/Button/Take
live_start wheel_level_up "$run"
# Before the client's activity request (at its loading phase 1).
dev_post activity/list "@$here/rows.json" "the list was refused"
dev_post slot/plays "@$here/energy_spin.json" "the spins were refused"

# The windows that open by themselves at the start go first: they hold the screen.
printf '%s\n' "${first_windows[@]}" >&3
wait_for '"cmd":303000' "$record"
printf 'tap %s\nawait ActivityStatistic\n' "$wheel" >&3
wait_for 'ActivityStatistic' "$out"
wait_for '"cmd":303002' "$record"
wait_for 'UIWheelEventRewardPresentation' "$out"
printf 'tap %s\nawait OnRewardDisplayComplete\nwindows\n' "$take" >&3
quit_client
rewards=$(grep -c '"cmd":303002' "$record" || true)
[[ "$rewards" == 1 ]] || fail "the devserver received $rewards level-reward calls, not 1"
grep -q 'OnRewardDisplayComplete' "$out" || fail "the presentation's reward was not granted"
