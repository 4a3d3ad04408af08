#!/usr/bin/env bash
# Runs the client (for at most 3600 frames) against a fresh devserver whose log server turns the
# network statistics on (content/devserver/logsrv.json): the log server accepts a record
# file that starts with the device, app and runtime records and holds network events of
# the game's requests and network statistics of the push socket, the detection tasks
# reach the devserver's own listeners, and the client never says the statistics plugin
# is missing. A second run from the same data folder goes on from the sequence the first
# reached.
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_data
input=$ISLAND_DATA_DIR/input
mkfifo "$input"
ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 3600 <"$input" >"$out" 2>&1 &
client=$!
exec 3>"$input"
printf 'await GameStart\n' >&3
files() { grep '^{"netstat":"file"' "$record" 2>/dev/null || true; }
# What the uploads must hold; the client quits once they hold it (or runs its frames out).
uploaded() {
  local files
  files=$(files)
  grep -q '"NetworkEvent https://127\.0\.0\.1:[0-9]*/' <<<"$files" && grep -q '"NetworkStat 127\.0\.0\.1"' <<<"$files" &&
    grep -q '"NetworkStat localhost"' <<<"$files" && grep -q '"NetworkEvent http://127\.0\.0\.1:[0-9]*/dev/probe"' <<<"$files"
}
while kill -0 "$client" 2>/dev/null && ! uploaded; do sleep 0.1; done
printf 'quit\n' >&3 2>/dev/null || true
wait "$client" || true
exec 3>&-
status=0
fail() { echo "statistics_upload: $*" >&2; status=1; }
files=$(files)
[[ -n "$files" ]] || fail "the log server accepted no statistics file"
first=$(head -n 1 <<<"$files")
[[ "$first" == '{"netstat":"file","seq":1,"records":["DeviceInfo","AppInfo","RuntimeInfo",'* ]] ||
  fail "the first file does not start with the device, app and runtime records: $first"
grep -q '"NetworkEvent https://127\.0\.0\.1:[0-9]*/' <<<"$files" || fail "no network event of a game request"
# The push socket's server by its address; the remote calls' request-fix session by the
# domain its rule names.
grep -q '"NetworkStat 127\.0\.0\.1"' <<<"$files" || fail "no network statistic of the push socket"
grep -q '"NetworkStat localhost"' <<<"$files" || fail "no statistic of the remote calls' request-fix session"
grep -q '"NetworkEvent http://127\.0\.0\.1:[0-9]*/dev/probe"' <<<"$files" || fail "no event of an HTTP detection task"
grep -q '"path":"/dev/probe"' "$record" || fail "the detection tasks never reached the devserver"
if grep -q 'NetStatPlugin is not built yet' "$out" "$ISLAND_DATA_DIR/island-client.log" 2>/dev/null; then
  fail "the client says the statistics plugin is not built"
fi
# A second run from the same folder, against a new devserver: its log server remembers the
# sequence this device's files reached, so the uploads go on from there and none is taken
# again from the first sequence.
last=$(grep -o '"seq":[0-9]*' <<<"$files" | tail -n 1 | cut -d: -f2)
record2=$ISLAND_DATA_DIR/requests-2.jsonl
rm -f "$input"
mkfifo "$input"
ISLAND_DEVSERVER_RECORD=$record2 "$run" --fast --guest --frames 3600 <"$input" >"$out.2" 2>&1 &
client=$!
exec 3>"$input"
printf 'await GameStart\n' >&3
again() { grep -m 1 '^{"netstat":"file"' "$record2" 2>/dev/null || true; }
while kill -0 "$client" 2>/dev/null && [[ -z "$(again)" ]]; do sleep 0.1; done
printf 'quit\n' >&3 2>/dev/null || true
wait "$client" || true
exec 3>&-
seq2=$(again | grep -o '"seq":[0-9]*' | cut -d: -f2)
if [[ -z "$seq2" ]]; then
  fail "the second run's log server accepted no statistics file"
elif [[ -n "$last" ]] && ((seq2 <= last)); then
  fail "the second run's uploads started again at sequence $seq2 (the first run's reached $last)"
fi
if [[ $status != 0 ]]; then
  cat "$out" >&2
  echo "--- statistics records:" >&2
  echo "$files" >&2
fi
exit $status
