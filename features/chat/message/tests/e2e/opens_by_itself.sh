#!/usr/bin/env bash
# Runs the client against a fresh devserver, whose fixture holds messages, from an empty
# data folder: after "GameStart" the message centre opens by itself once its content is
# shown, and the devserver received the automatic list request (MessageType 1).
set -uo pipefail
run=$1
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
out=$ISLAND_DATA_DIR/terminal.txt
record=$ISLAND_DATA_DIR/requests.jsonl
printf 'await GameStart\nawait MessageCenterContentShown\nwindows\n' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until MessageCenterContentShown --timeout 20 >"$out" 2>&1
status=$?
[[ $status == 0 ]] || echo "opens_by_itself: the message centre's content was not shown" >&2
grep -q '^UIMessageCenter UIMessageCenter' "$out" || { echo "opens_by_itself: UIMessageCenter is not listed" >&2; status=1; }
lists=$(grep -c '"cmd":3700501' "$record" || true)
[[ "$lists" -ge 1 ]] || { echo "opens_by_itself: no list request reached the devserver" >&2; status=1; }
grep -q 'MessageType:1' "$ISLAND_DATA_DIR/island-client.log" ||
  { echo "opens_by_itself: the list request was not the automatic one" >&2; status=1; }
if [[ $status != 0 ]]; then cat "$out" >&2; fi
exit $status
