#!/usr/bin/env bash
# Runs the client against a fresh devserver, whose fixture holds messages, from an empty
# data folder: after "GameStart" the message centre opens by itself (the devserver got
# the automatic list request, MessageType 1), and a tap on the first entry's button
# claims its reward (3700503), which raises "OnHandleMessageData".
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
button=UIMessageCenter/Container/SliderPanel/Panel/Content/Message/Content/List/InnerList/1/Container/HandleButton/Btn
printf 'await GameStart\nawait MessageCenterContentShown\nwindows\ntap %s\n' "$button" |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until OnHandleMessageData --timeout 20 >"$out" 2>&1
status=$?
[[ $status == 0 ]] || echo "opens_by_itself: the claim did not come back" >&2
grep -q '^UIMessageCenter UIMessageCenter' "$out" || { echo "opens_by_itself: UIMessageCenter is not listed" >&2; status=1; }
grep -q '"cmd":3700501' "$record" || { echo "opens_by_itself: no list request reached the devserver" >&2; status=1; }
grep -q 'MessageType:1' "$ISLAND_DATA_DIR/island-client.log" ||
  { echo "opens_by_itself: the list request was not the automatic one" >&2; status=1; }
grep -q '"cmd":3700503' "$record" || { echo "opens_by_itself: no claim reached the devserver" >&2; status=1; }
fresh_run_end "$status"
