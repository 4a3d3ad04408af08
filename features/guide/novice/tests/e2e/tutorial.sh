#!/usr/bin/env bash
# Runs a new account in the novice tutorial (the devserver's world "novice": the login's
# guide record at step 1 of table 3) from an empty data folder: the starting island
# shows, then each dialog line is tapped away on the guide's mask until the tutorial's
# final report is accepted. The client must exit 0 at "NewbieGuideFinish" (which the
# devserver only allows for the end state the script leaves), and the devserver's record
# hold the three step reports and no spin, attack, raid or build: those the tutorial
# answers on the device.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
live_client tutorial "$run" --world novice --until NewbieGuideFinish --timeout 120
printf 'await GameStart\n' >&3
wait_for "await: GameStart" "$out"
# While a line plays the game takes input away (its blocker lies over the mask) and the
# line ends at the next release anywhere; between lines the mask takes the tap. A finger
# at the mask's centre (the middle of the 1080 × 1920 screen) does both, where a tap on
# the mask would wait out its ten seconds for the blocker to go. Each report's body is in
# the log; a tap before a line shows is lost, so the taps go on until the step they end
# has been reported.
release_until() {
  local start
  for _ in $(seq 300); do
    grep -q "$1" "$log" 2>/dev/null && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before \"$1\""
    start=$(($(wc -l <"$out") + 1))
    printf 'down 540 960\nwait 1\nup 540 960\nwait 12\nshown sync-tap\n' >&3
    live_answer "$client" "$out" "$start" sync-tap "$1" "$log"
  done
  fail "the taps on the mask never led to \"$1\""
}
release_until "Step:2"
release_until "Step:3"
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status, not at NewbieGuideFinish"
reports=$(grep -c '"cmd":3700600' "$record" || true)
[[ "$reports" == 3 ]] || fail "$reports step reports, not 3"
for cmd in 800004 800006 800008 370000; do
  if grep -q "\"cmd\":$cmd" "$record"; then fail "the server was asked $cmd during the tutorial"; fi
done
grep -q 'Money:1000' "$log" || fail "the final report does not carry the tutorial's coins"
echo "tutorial: ok"
