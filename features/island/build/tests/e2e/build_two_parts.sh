#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, waits for
# "GameStart", taps the Build tab and the part items of buildings 1 and 2, and expects
# "BuildRequestAllComplete" with two planet operations (370000) in the devserver's record
# and the two stars they give.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
tab=UINavigationPage/NavigationBarArea/NavigationGroup/Tab3
parts=UIBuild/BottomContainer/BuildPart
# The taps go one after another, each once the one before it has lifted: the second part
# is tapped as soon as the first is, as a player does, before the first build's notice
# comes over the bottom bar, and its build goes out before the first one's reply is back.
# Each waits for its part to stand on the screen (the bar slides with the page). The
# windows that open by themselves at the start go first: they hold the screen.
# The run ends once both builds are answered and their stars have landed: the star count
# takes the server's total as the last star lands.
printf '%s\n' "${first_windows[@]}" "tap $tab" 'await OnSelectedPageChange' "tap $parts/BuildPartItem1" \
  "tap $parts/BuildPartItem2" 'wait BuildRequestAllComplete 60' 'until stars=2' 'quit' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 30000
builds=$(grep -c '"cmd":370000' "$record" || true)
if [[ "$builds" != 2 ]]; then
  echo "build_two_parts: the devserver received $builds planet operations, not 2:" >&2
  cat "$record" >&2
  exit 1
fi
