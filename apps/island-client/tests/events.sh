#!/usr/bin/env bash
# Every timed event in one headless run against the devserver's fixture world "carnival"
# (content/devserver/worlds/carnival.json), played as a player would by the scenario
# beside this script (events_scenario.sh), twice in a row from one data folder: the
# second run starts on what the first saved (its preferences, its puzzle placements).
# Checks of each run: exit 0; each event's requests in the devserver's record in the
# order the scenario causes them; every push the devserver sent handled; a "log_report"
# accepted whose records hold network events of the run's own requests; no event's
# manager "not built yet"; no access token, checksum text, card PIN or account number in
# any line of the run.
# Usage: events.sh RUN [EVENT...]   (ISLAND_DATA_DIR: the runs' folder, emptied first)
# With EVENTs, only those are visited, in the scenario's order: the test runs the events
# in a few such parts side by side, each with its own devserver and folder, since one run
# of them all is as long as the animations it plays. The spin the pass's visit makes
# fills the smash eggs' hammer, so those two share a part.
set -euo pipefail
run=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$run")/lib/live-client.sh"
source "$(dirname "$run")/lib/guide-steps.sh"
source "$here/events_scenario.sh"
choose_events "$@"

rm -rf "$ISLAND_DATA_DIR"
for pass in 1 2; do
  play_events "$run" "$pass"
  check_events "$pass"
  echo "events: run $pass passed"
done
