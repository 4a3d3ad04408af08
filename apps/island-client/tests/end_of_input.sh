#!/usr/bin/env bash
# A file of commands without "quit", given to scripts/run as a person would: the run ends
# by itself at the end of the file, with exit code 0, once the lines before it are done,
# and scripts/run names the data folder given with --data-dir, where the client's log is.
#   end_of_input.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
data=$ISLAND_DATA_DIR/client
printf 'await GameStart\nstate\n' >"$ISLAND_DATA_DIR/commands.txt"
status=0
# --timeout: a run that the end of input does not end fails (exit 1) instead of running on.
"$run" --play --fast --guest --data-dir "$data" --timeout 300 <"$ISLAND_DATA_DIR/commands.txt" \
  >"$ISLAND_DATA_DIR/terminal.txt" 2>"$ISLAND_DATA_DIR/run.txt" || status=$?
fail() {
  echo "end_of_input: $1" >&2
  tail -n 30 "$ISLAND_DATA_DIR/terminal.txt" "$ISLAND_DATA_DIR/run.txt" >&2
  exit 1
}
((status == 0)) || fail "the run exited with $status"
grep -q '^await: GameStart at frame [0-9]*' "$ISLAND_DATA_DIR/terminal.txt" || fail "the await was not answered"
grep -q '^state: coins=' "$ISLAND_DATA_DIR/terminal.txt" || fail "the state line did not come before the end"
# Named from the source tree's root when it lies inside it.
named=$(sed -n "s/^run: data folder \(.*\) (the client's full log: island-client.log there)$/\1/p" "$ISLAND_DATA_DIR/run.txt")
[[ -z "$named" || "$named" == /* ]] || named=$(cd "$(dirname "$run")/.." && pwd)/$named
[[ -n "$named" && "$(cd "$named" && pwd)" == "$(cd "$data" && pwd)" ]] ||
  fail "scripts/run did not name the data folder it used ($data): ${named:-no name}"
grep -q ': GameStart$' "$data/island-client.log" || fail "the client's log is not in $data"
echo "the run ended at the end of its input"
