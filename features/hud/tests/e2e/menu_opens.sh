#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, waits for
# "GameStart", taps the HUD's menu button and lists the windows: the side menu must be
# open with its four entries.
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
# The run ends when its timeout passes: no event marks the listing's end.
# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the page would cover the taps that follow.
{ printf '%s\n' "${first_windows[@]}"; printf 'tap UIMain/Right/Menu\nawait WindowChange\nwindows\n'; } |
  "$run" --fast --until MenuListed --timeout 6 >"$out" 2>&1
status=0
grep -q '^UIMenu UIMenu' "$out" || { echo "menu_opens: UIMenu is not listed" >&2; status=1; }
for entry in Friends Leaderboard Messages Settings; do
  grep -q "^  $entry\$" "$out" || { echo "menu_opens: the entry $entry is not listed" >&2; status=1; }
done
fresh_run_end "$status"
