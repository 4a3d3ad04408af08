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
full=$(wc -l <"$log")
if ((full <= lines)); then
  echo "FAIL: $log holds $full lines, no more than the terminal's $lines" >&2
  exit 1
fi
echo "terminal $lines lines, log file $full lines"
