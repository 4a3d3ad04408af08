#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder; after "GameStart"
# the devserver pushes a "ServerMsg" notice to every session, and the broadcast banner on
# the wheel page must scroll its text.
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
input=$ISLAND_DATA_DIR/stdin
mkfifo "$input"
"$run" --fast --until HornListed --timeout 20 <"$input" >"$out" 2>&1 &
client=$!
exec 3>"$input"
printf 'await GameStart\n' >&3

status=0
port=''
for _ in $(seq 600); do
  port=$(sed -n 's/^run: devserver on 127\.0\.0\.1 (HTTPS port \([0-9]*\))$/\1/p' "$out")
  [[ -n "$port" ]] && grep -q ': GameStart$' "$ISLAND_DATA_DIR/island-client.log" 2>/dev/null && break
  kill -0 "$client" 2>/dev/null || break
  sleep 0.1
done
frame='{"msgType":"ServerMsg","type":"notice","message":"Double coins today"}'
sent=''
for _ in $(seq 50); do
  sent=$(curl -sk --max-time 5 -X POST --data "$frame" "https://127.0.0.1:$port/dev/entrance/push" || true)
  [[ "$sent" =~ ^[1-9] ]] && break
  sleep 0.1
done
[[ "$sent" =~ ^[1-9] ]] || { echo "horn_scrolls: the push reached no session ($sent)" >&2; status=1; }
for _ in $(seq 100); do
  grep -q '^island-client: horn: Double coins today$' "$out" && break
  sleep 0.1
done
printf 'quit\n' >&3
exec 3>&-
wait "$client"
grep -q '^island-client: horn: Double coins today$' "$out" || { echo "horn_scrolls: the banner did not show the notice" >&2; status=1; }
fresh_run_end "$status"
