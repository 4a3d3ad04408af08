#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, taps the card tab of
# the navigation bar once the game has started and prints the open windows: the card page,
# whose module comes from the CDN, must be open as a page of the pager.
set -uo pipefail
run=$1
# The shipped content answers every text, picture and row the run asks for.
source "$(dirname "$run")/lib/content-gaps.sh"
content_gaps_at_exit "$ISLAND_DATA_DIR"
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
out=$ISLAND_DATA_DIR/terminal.txt
printf 'await GameStart\ntap UINavigationPage/NavigationBarArea/NavigationGroup/Tab1\nwait 120\nwindows\nquit\n' |
  "$run" --fast --guest --frames 20000 >"$out" 2>&1
status=$?
if [[ $status != 0 ]]; then echo "card_page: the run exited with $status" >&2; fi
grep -Eq '^UIGuardCardMain [^ ]+ \(Bottom\)' "$out" || { echo "card_page: the card page is not open" >&2; status=1; }
if [[ $status != 0 ]]; then cat "$out" >&2; fi
exit $status
