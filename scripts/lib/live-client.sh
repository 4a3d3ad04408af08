# Sourced by end-to-end scripts that drive a running client through scripts/run: the
# client reads its commands from a pipe (fd 3) while the script watches its log, its
# terminal and the devserver's record, and talks to the devserver's control paths.
#
#   live_client NAME RUN [ARGS...]  starts "RUN --fast --guest --frames 200000 ARGS" in the
#                                   data folder $ISLAND_DATA_DIR (emptied first)
#   fail TEXT                       prints TEXT and the output's tail, stops the client, exits 1
#   wait_for TEXT [FILE]            waits (about 60 s) for TEXT in FILE (the client's log)
#   tap_until PATH TEXT             taps PATH every 0.2 s until the client's log holds TEXT
#   devserver_url                   sets $dev to the devserver's control address
# After live_client: $record, $log, $out (the terminal), $client (its process).

live_client() {
  live_name=$1
  local run=$2
  shift 2
  rm -rf "$ISLAND_DATA_DIR"
  mkdir -p "$ISLAND_DATA_DIR"
  record=$ISLAND_DATA_DIR/requests.jsonl
  log=$ISLAND_DATA_DIR/island-client.log
  out=$ISLAND_DATA_DIR/terminal.txt
  local input=$ISLAND_DATA_DIR/input
  mkfifo "$input"
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 200000 "$@" <"$input" \
    >"$out" 2>"$ISLAND_DATA_DIR/run.txt" &
  client=$!
  exec 3>"$input"
}

fail() {
  echo "$live_name: $1" >&2
  tail -n 30 "$out" "$ISLAND_DATA_DIR/run.txt" >&2 || true
  kill "$client" 2>/dev/null || true
  exit 1
}

wait_for() {
  local file=${2:-$log}
  for _ in $(seq 600); do
    grep -q "$1" "$file" 2>/dev/null && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before \"$1\""
    sleep 0.1
  done
  fail "no \"$1\" in $file"
}

tap_until() {
  for _ in $(seq 300); do
    grep -q "$2" "$log" 2>/dev/null && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before \"$2\""
    printf 'tap %s\n' "$1" >&3
    sleep 0.2
  done
  fail "tapping $1 never led to \"$2\""
}

devserver_url() {
  local port=
  for _ in $(seq 600); do
    port=$(sed -n 's/.*HTTPS port \([0-9]*\)).*/\1/p' "$ISLAND_DATA_DIR/run.txt" 2>/dev/null || true)
    [[ -n "$port" ]] && break
    sleep 0.1
  done
  [[ -n "$port" ]] || fail "the devserver did not start"
  dev=https://127.0.0.1:$port/dev
}
