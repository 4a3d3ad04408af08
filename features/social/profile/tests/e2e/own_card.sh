#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder: after "GameStart"
# (and the windows that open by themselves) it opens the side menu and taps the player's
# head, which opens the own profile card and reads the card; the devserver's record holds
# the own card's "profile/get" without a "searchUID".
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
# The day's gift-code window and the message centre open by themselves first.
printf '%s\n' "${first_windows[@]}" \
  'tap UIMain/Right/Menu' 'await WindowChange' \
  'tap UIMenu/Container/Head/UserInfo' 'await UserCardDataBack' 'quit' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 30000 >"$out" 2>&1
status=0
grep -q '^island-client: dialog UIUserInfoCard: ' "$out" || { echo "own_card: the card did not open" >&2; status=1; }
grep -q '^await: UserCardDataBack at frame ' "$out" || { echo "own_card: the own card was not read" >&2; status=1; }
gets=$(grep '"path":"/android/m/profile/get"' "$record" 2>/dev/null | grep -vc 'searchUID' || true)
[[ "$gets" -ge 1 ]] || { echo "own_card: no profile/get of the own card" >&2; status=1; }
fresh_run_end "$status"
