# Sourced by end-to-end scripts that drive a running client through scripts/run: the
# client reads its commands from a pipe (fd 3) while the script watches its log, its
# terminal and the devserver's record, and talks to the devserver's control paths.
#
#   live_client NAME RUN [ARGS...]  starts "RUN --fast --guest --frames 200000 ARGS" in the
#                                   data folder $ISLAND_DATA_DIR (emptied first); with
#                                   live_first_sign_in empty, without --guest: the client
#                                   shows the login buttons
#   fail TEXT                       prints TEXT and the output's tail, stops the client, exits 1
#   wait_for TEXT [FILE]            waits (about 60 s) for TEXT in FILE (the client's log)
#   tap_until PATH TEXT             taps PATH every 12 frames until the client's log holds TEXT
#   devserver_url                   sets $dev to the devserver's control address
#   ask PATH [LINE...]              sends the lines and "shown PATH", waits for the client's
#                                   answer and sets $answer to its line: a script that polls
#                                   the screen goes at the client's pace, not the wall clock's
#   state_after WHAT LINE...        sends the lines and "state", and returns once the client has
#                                   answered that state line (about 60 s; else fails, naming WHAT)
#   quit_client                     quits the client; fails when it exits with non-zero
#   listed_until PATTERN TEXT       asks for the windows' dump every half second of the game
#                                   (about two minutes) until the terminal holds a line matching
#                                   PATTERN; fails with TEXT when it never does
#   poll_dev PATH PATTERN           reads the devserver's control PATH (about 30 s) until its
#                                   answer holds PATTERN; sets $polled to the last answer, which
#                                   the caller checks
# After live_client: $record, $log, $out (the terminal), $client (its process).
# A tap waits up to ten seconds of the game for its target, and the taps after it wait for
# it: a script taps what shows (asking first where a window may not have come), or each
# miss costs those ten seconds of frames. Waits poll at the client's pace (its answers),
# not on fixed sleeps. Its input being a pipe, the client taps strictly: a tap whose target
# is still covered after those ten seconds ends the run (exit code 1, "tap: 'PATH' is
# covered by 'WHAT'"), and fail shows that line in the terminal's tail.
#
# Several clients on one devserver (scripts/run --serve and --join):
#   live_server NAME RUN [ARGS...]  starts "RUN --serve ARGS" (--world NAME) with its state
#                                   in $ISLAND_DATA_DIR (emptied first); sets $record and $dev
#   join_client ID RUN [ARGS...]    starts "RUN --join --fast --guest --frames 200000 ARGS"
#                                   in the data folder $ISLAND_DATA_DIR/ID with the device
#                                   id "NAME-ID" and the chat key $live_chat_key
#   pin ID UID                      the client ID (not started yet) logs in as player UID
#   say ID LINE...                  sends the lines to the client ID
#   wait_in ID TEXT [FILE]          as wait_for, in the client ID's log (or FILE)
#   tap_until_in ID PATH TEXT       as tap_until, for the client ID
#   quit_all                        quits every client; fails when one exits with non-zero
#   shown_in ID PATH [PATTERN]      asks, at the client's pace, until the client ID says PATH
#                                   shows (with PATTERN)
#   ask_in ID PATH [LINE...]        as ask, for the client ID
#   adopt_client ID                 the one-client helpers (wait_for, ask, quit_client, the
#                                   guide's steps) drive the client ID from now on: $out, $log,
#                                   $client and fd 3 become its
# The client ID's files are $ISLAND_DATA_DIR/ID/{island-client.log,terminal.txt,run.txt}
# (client_log ID, client_out ID); fail prints every client's tail and stops them all.
#
# A run that passes still fails at its exit when a client's or a devserver's log under
# $ISLAND_DATA_DIR holds a warning or error line scripts/lib/log-check.known does not list
# (log_check), or a client's log shows the shipped content lacking what the client asked
# of it (content_gaps): a text
# or picture key no language pack holds, a product's price row or an island's row that
# is not in its table. A script with steps of its own for its exit gives them to
# live_at_exit, not to a trap of its own, which would replace that check.

source "$(dirname "${BASH_SOURCE[0]}")/content-gaps.sh"
source "$(dirname "${BASH_SOURCE[0]}")/log-check.sh"

live_chat_key=${ISLAND_CHAT_KEY:-headless-runs-test-key-0123456}
# How join_client's clients sign in: as guests at once; empty: at the login buttons.
live_sign_in=--guest
# The same for live_client's one client.
live_first_sign_in=--guest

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
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast $live_first_sign_in --frames 200000 "$@" <"$input" \
    >"$out" 2>"$ISLAND_DATA_DIR/run.txt" &
  client=$!
  exec 3>"$input"
  trap live_exit EXIT
}

# Every client's process, pipe and folder by its id (several clients); the server's.
declare -gA live_pids=() live_fds=() live_dirs=() live_syncs=()
live_server_pid=
live_tail=()  # the files fail prints the tails of

# Stops a client started through scripts/run: the client under it first, then the script.
live_kill() {
  local child
  for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do kill "$child" 2>/dev/null || true; done
  kill "$1" 2>/dev/null || true
}

fail() {
  echo "$live_name: $1" >&2
  if ((${#live_dirs[@]})); then
    local id
    for id in "${!live_dirs[@]}"; do
      echo "--- $id" >&2
      tail -n 30 "${live_dirs[$id]}/terminal.txt" "${live_dirs[$id]}/run.txt" >&2 || true
    done
    for id in "${!live_pids[@]}"; do live_kill "${live_pids[$id]}"; done
    [[ -n "$live_server_pid" ]] && kill "$live_server_pid" 2>/dev/null
  else
    tail -n 30 "$out" "$ISLAND_DATA_DIR/run.txt" >&2 || true
    live_kill "$client"
  fi
  exit 1
}

# Waits for TEXT in FILE while the process PID lives.
live_wait() {
  local pid=$1 text=$2 file=$3
  for _ in $(seq 3000); do
    grep -q "$text" "$file" 2>/dev/null && return 0
    kill -0 "$pid" 2>/dev/null || fail "the client ended before \"$text\""
    sleep 0.02
  done
  fail "no \"$text\" in $file"
}

wait_for() { live_wait "$client" "$1" "${2:-$log}"; }

tap_until() {
  local start
  for _ in $(seq 300); do
    grep -q "$2" "$log" 2>/dev/null && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before \"$2\""
    start=$(($(wc -l <"$out") + 1))
    printf 'tap %s\nwait 12\nshown sync-tap\n' "$1" >&3
    live_answer "$client" "$out" "$start" sync-tap "$2" "$log"
  done
  fail "tapping $1 never led to \"$2\""
}

# PID FILE START PATH [TEXT LOG]: waits for the first answer about PATH in FILE from line
# START on (or for TEXT in LOG: a client that ends at it answers no more).
live_answer() {
  local pid=$1 file=$2 start=$3 path=$4 text=${5:-} textlog=${6:-}
  for _ in $(seq 2400); do
    answer=$(tail -n "+$start" "$file" | grep -m 1 "^\(shown\|hidden\|absent\): $path at frame") && return 0
    [[ -n "$text" ]] && grep -q "$text" "$textlog" 2>/dev/null && return 0
    if ! kill -0 "$pid" 2>/dev/null; then
      [[ -n "$text" ]] && grep -q "$text" "$textlog" 2>/dev/null && return 0
      fail "the client ended before it answered for $path"
    fi
    sleep 0.05
  done
  fail "no answer for $path in $file"
}

ask() {
  local path=$1 start
  shift
  start=$(($(wc -l <"$out") + 1))
  printf '%s\n' "$@" "shown $path" >&3
  live_answer "$client" "$out" "$start" "$path"
}

state_after() {
  local what=$1 done
  shift
  done=$(grep -c 'coins=' "$out" || true)
  printf '%s\n' "$@" state >&3
  for _ in $(seq 1200); do
    [[ "$(grep -c 'coins=' "$out" || true)" -gt "$done" ]] && return 0
    sleep 0.05
  done
  fail "the client did not run the $what"
}

listed_until() {
  for _ in $(seq 240); do
    grep -q "$1" "$out" && return 0
    ask sync-listed 'wait 30' windows
  done
  grep -q "$1" "$out" || fail "$2"
}

poll_dev() {
  for _ in $(seq 300); do
    polled=$(curl -sfk "$dev/$1" || true)
    grep -q "$2" <<<"$polled" && return 0
    sleep 0.1
  done
}

quit_client() {
  printf 'quit\n' >&3
  local status=0
  wait "$client" || status=$?
  [[ "$status" == 0 ]] || fail "the client exited with $status"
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

live_server() {
  live_name=$1
  local run=$2
  shift 2
  rm -rf "$ISLAND_DATA_DIR"
  mkdir -p "$ISLAND_DATA_DIR/server"
  live_state=$ISLAND_DATA_DIR/server
  record=$ISLAND_DATA_DIR/requests.jsonl
  ISLAND_DEVSERVER_RECORD=$record "$run" --serve "$live_state" "$@" >"$live_state/port" 2>"$live_state/devserver.log" &
  live_server_pid=$!
  trap live_exit EXIT
  for _ in $(seq 600); do
    [[ -s "$live_state/devserver.env" ]] && break
    kill -0 "$live_server_pid" 2>/dev/null || { cat "$live_state/devserver.log" >&2; fail "the devserver did not start"; }
    sleep 0.1
  done
  [[ -s "$live_state/devserver.env" ]] || fail "the devserver did not start"
  dev=https://127.0.0.1:$(sed -n 's/^tls_port=//p' "$live_state/devserver.env")/dev
}

live_exit_steps=()
# live_at_exit STEP: a step (shell text) to run when the script exits, before the check.
live_at_exit() { live_exit_steps+=("$1"); }

# The EXIT trap of a run: its own steps, the clients left and the server stopped, then
# the content check of a run that passed.
live_exit() {
  local status=$? step gaps
  for step in "${live_exit_steps[@]}"; do eval "$step" || true; done
  live_stop
  if ((status == 0)) && [[ -n "${ISLAND_DATA_DIR:-}" ]]; then
    gaps=$(content_gaps "$ISLAND_DATA_DIR")
    if [[ -n "$gaps" ]]; then
      echo "${live_name:-run}: the shipped content lacks what the client asked for:" >&2
      echo "$gaps" | sed 's/^/  /' >&2
      status=1
    fi
    # The log is the test: the clients' logs and the devserver's (scripts/lib/log-check.sh).
    log_check_report "${live_name:-run}" "$ISLAND_DATA_DIR" || status=1
  fi
  exit "$status"
}

# At exit: the clients left and the server.
live_stop() {
  local id
  for id in "${!live_pids[@]}"; do live_kill "${live_pids[$id]}"; done
  if [[ -n "$live_server_pid" ]]; then
    kill "$live_server_pid" 2>/dev/null || true
    wait "$live_server_pid" 2>/dev/null || true
  fi
}

client_log() { printf '%s\n' "${live_dirs[$1]}/island-client.log"; }
client_out() { printf '%s\n' "${live_dirs[$1]}/terminal.txt"; }

pin() {
  curl -sfk -X POST --data-binary "{\"device\": \"$live_name-$1\", \"uid\": $2}" "$dev/login" >/dev/null ||
    fail "the devserver refused to pin $1 to $2"
}

join_client() {
  local id=$1 run=$2
  shift 2
  local dir=$ISLAND_DATA_DIR/$id
  rm -rf "$dir"
  mkdir -p "$dir"
  mkfifo "$dir/input"
  ISLAND_DATA_DIR=$dir "$run" --join "$live_state" --fast $live_sign_in --frames 200000 --device-id "$live_name-$id" \
    --chat-key "$live_chat_key" "$@" <"$dir/input" >"$dir/terminal.txt" 2>"$dir/run.txt" &
  live_pids[$id]=$!
  live_dirs[$id]=$dir
  local fd
  exec {fd}>"$dir/input"
  live_fds[$id]=$fd
}

adopt_client() {
  out=$(client_out "$1")
  log=$(client_log "$1")
  client=${live_pids[$1]}
  exec 3>&"${live_fds[$1]}"
}

say() {
  local id=$1
  shift
  printf '%s\n' "$@" >&"${live_fds[$id]}"
}

wait_in() { live_wait "${live_pids[$1]}" "$2" "${3:-$(client_log "$1")}"; }

# ID: waits until that client has run every line sent to it so far.
sync_in() {
  live_syncs[$1]=$((${live_syncs[$1]:-0} + 1))
  say "$1" "shown sync-${live_syncs[$1]}"
  wait_in "$1" "^absent: sync-${live_syncs[$1]} at" "$(client_out "$1")"
}

tap_until_in() {
  local id=$1 path=$2 text=$3 file out start
  file=$(client_log "$id")
  out=$(client_out "$id")
  for _ in $(seq 300); do
    grep -q "$text" "$file" 2>/dev/null && return 0
    kill -0 "${live_pids[$id]}" 2>/dev/null || fail "$id ended before \"$text\""
    start=$(($(wc -l <"$out") + 1))
    say "$id" "tap $path" 'wait 12' 'shown sync-tap'
    live_answer "${live_pids[$id]}" "$out" "$start" sync-tap "$text" "$file"
  done
  fail "$id: tapping $path never led to \"$text\""
}

quit_all() {
  local id status
  for id in "${!live_pids[@]}"; do say "$id" quit; done
  for id in "${!live_pids[@]}"; do
    status=0
    wait "${live_pids[$id]}" || status=$?
    unset "live_pids[$id]"
    [[ "$status" == 0 ]] || fail "$id exited with $status"
  done
}

ask_in() {
  local id=$1 path=$2 file start
  shift 2
  file=$(client_out "$id")
  start=$(($(wc -l <"$file") + 1))
  say "$id" "$@" "shown $path"
  live_answer "${live_pids[$id]}" "$file" "$start" "$path"
}

# shown_in ID PATH [PATTERN]: asks the client ID every half second of its game (two
# minutes of it at most) until a "shown" line answers (holding PATTERN after the frame
# when one is given: '"Reef"', the object's text).
shown_in() {
  local id=$1 path=$2 pattern=${3:-} wait=()
  for _ in $(seq 240); do
    ask_in "$id" "$path" "${wait[@]}"
    grep -q "^shown: $path at frame [0-9]*.*$pattern" <<<"$answer" && return 0
    wait=('wait 30')
  done
  fail "$id: $path is not shown${pattern:+ with $pattern}"
}
