# Sourced after lib/live-client.sh by end-to-end scripts that play a guide through.
#
#   guide_step [PATH]      taps PATH (a finger's target), or with no PATH the input blocker
#                          that lies over the guide while a line plays (a line ends at the
#                          next release anywhere); returns once the client has run the tap
#   guide_line N           once the terminal holds the run's Nth guide line and that line
#                          has shown for a second and a half (before that a release does
#                          not end it), a finger goes down and up at the middle of the
#                          1080 × 1920 screen: for a line whose blocker lies under the
#                          guide's own overlay, where a tap on the blocker would wait out
#                          its ten seconds for it to come clear; returns once the client
#                          has run it
#   guide_lines NAME MAX   one tap on the blocker per line until the guide NAME exits (at
#                          most MAX taps); sets $guide_taps to how many it took
#   guide_reported ID      waits (about 30 s) until the devserver holds the guide's finish
#                          report ("guideMark/set" with that id)

guide_step() {
  local taps target=${1:-GameCanvas/DisableAll}
  taps=$(grep -ac '^buttons at frame' "$out" || true)
  printf 'tap %s\nwait 30\nbuttons\n' "$target" >&3
  for _ in $(seq 1200); do
    [[ $(grep -ac '^buttons at frame' "$out" || true) -gt $taps ]] && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended during the guide"
    sleep 0.05
  done
  fail "the client did not run the tap on $target"
}

guide_line() {
  local taps
  for _ in $(seq 1200); do
    [[ $(grep -ac '^island-client: guide:' "$out" || true) -ge $1 ]] && break
    kill -0 "$client" 2>/dev/null || fail "the client ended before its guide line $1"
    sleep 0.05
  done
  [[ $(grep -ac '^island-client: guide:' "$out" || true) -ge $1 ]] || fail "the guide line $1 never showed"
  taps=$(grep -ac '^buttons at frame' "$out" || true)
  printf 'wait 90\ndown 540 960\nwait 1\nup 540 960\nwait 30\nbuttons\n' >&3
  for _ in $(seq 1200); do
    [[ $(grep -ac '^buttons at frame' "$out" || true) -gt $taps ]] && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended during the guide"
    sleep 0.05
  done
  fail "the client did not release on the guide line $1"
}

guide_lines() {
  guide_taps=0
  for _ in $(seq "$2"); do
    grep -q "Exit Guide :$1" "$log" && return 0
    guide_taps=$((guide_taps + 1))
    guide_step
  done
  grep -q "Exit Guide :$1" "$log" || fail "the guide $1 did not end at $2 taps on its lines"
}

guide_reported() {
  local ids=
  for _ in $(seq 300); do
    ids=$(curl -sfk "$dev/guide/reported" || true)
    [[ ",$ids," == *",$1,"* ]] && return 0
    sleep 0.1
  done
  fail "the guide $1 was not reported (reported: ${ids:-none})"
}
