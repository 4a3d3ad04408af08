#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder and expects it to
# reach "GameStart" (scripts/run starts and stops the server). What a person sees of the
# guest login fits on a screen; the data folder's log holds every line of the same run.
set -euo pipefail
run=$1
screenful=${SCREENFUL_LINES:-40}
rm -rf "$ISLAND_DATA_DIR"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
status=0
"$run" --fast --until GameStart --timeout 120 </dev/null >"$out" 2>&1 || status=$?
cat "$out"
if ((status != 0)); then
  echo "FAIL: the run exited with $status" >&2
  exit "$status"
fi
lines=$(wc -l <"$out")
if ((lines > screenful)); then
  echo "FAIL: the guest login printed $lines lines, more than a screen ($screenful)" >&2
  exit 1
fi
log=$ISLAND_DATA_DIR/island-client.log
grep -q ': GameStart$' "$log" || { echo "FAIL: $log lacks the GameStart phase" >&2; exit 1; }
grep -q '^\[Log\] ' "$log" || { echo "FAIL: $log lacks the debug lines" >&2; exit 1; }
# A copied window that lost a component works only in part.
if grep -h 'cannot be copied and was left out' "$out" "$log" >&2; then
  echo "FAIL: copies left components out (above)" >&2
  exit 1
fi
# The login window's animation plays its opening while the login starts, then loops.
opening=$(grep -n 'LoginSpine.*opening ' "$log" | head -1 | cut -d: -f1)
loop=$(grep -n 'LoginSpine.*loop ' "$log" | head -1 | cut -d: -f1)
signin=$(grep -n 'ChangeLoginStatus PlatformAuth' "$log" | head -1 | cut -d: -f1)
[[ -n "$opening" && -n "$loop" && -n "$signin" ]] || { echo "FAIL: $log lacks the login animation's opening or loop" >&2; exit 1; }
((opening < signin && opening < loop)) || { echo "FAIL: the login animation did not open before the sign-in and its loop" >&2; exit 1; }
# Every routine of the boot has a live host to run on.
if grep -h 'a routine cannot start on an inactive or destroyed host' "$log" >&2; then
  echo "FAIL: a routine of the boot found its host gone (above)" >&2
  exit 1
fi
# The shipped content answered every text, picture and row the start asked for.
source "$(dirname "$run")/lib/content-gaps.sh"
gaps=$(content_gaps "$ISLAND_DATA_DIR")
[[ -z "$gaps" ]] || { echo "FAIL: the shipped content lacks what the client asked for:" >&2; echo "$gaps" >&2; exit 1; }
full=$(wc -l <"$log")
if ((full <= lines)); then
  echo "FAIL: $log holds $full lines, no more than the terminal's $lines" >&2
  exit 1
fi
echo "terminal $lines lines, log file $full lines"
