#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, opens the activity
# list from its entrance once the game has started and prints the open windows: the list
# must be open with the cards of the devserver's activity fixture that count down (the
# friend activity over days, the daily pack within the day). The list opens at its top; the
# daily pack's card lies further down, so the finger drags the list on to it first.
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
drag='down UIActionActivity/Container/Scroll\nmove 540 1500\nmove 540 2100\nup 540 2100\nwait 30\n'
# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the page would cover the taps that follow.
{ printf '%s\n' "${first_windows[@]}"; printf "tap activity/MainEntranceBaseItem/Content/Icon/0\nawait WindowChange\nwait 60\n$drag$drag$drag$drag""windows\nquit\n"; } |
  "$run" --fast --guest --frames 20000 >"$out" 2>&1
status=$?
if [[ $status != 0 ]]; then echo "list_cards: the run exited with $status" >&2; fi
listing=$(sed -n '/^UIActionActivity UIActionActivity/,/^[^ ]/p' "$out")
grep -q '^UIActionActivity UIActionActivity (Popup)' <<<"$listing" ||
  { echo "list_cards: the activity list is not open" >&2; status=1; }
grep -Eq '^  Ends in [0-9]+d' <<<"$listing" || { echo "list_cards: no card counting down in days" >&2; status=1; }
grep -Eq '^  Ends in [0-9]{2}:[0-9]{2}:[0-9]{2}' <<<"$listing" ||
  { echo "list_cards: no card counting down within the day" >&2; status=1; }
fresh_run_end "$status"
