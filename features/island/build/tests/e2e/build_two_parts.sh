#!/usr/bin/env bash
# Signs in as a guest against a fresh devserver, opens the Build page and taps the part
# items of buildings 1 and 2; expects "BuildRequestAllComplete" and two planet operations
# in the devserver's record (scripts/run starts and stops the server).
set -euo pipefail
run=$1
rm -rf "$ISLAND_DATA_DIR"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
printf '%s\n' 'await GameStart' \
  'tap UINavigationPage/NavigationGroup/BuildTab' \
  'tap UIBuild/BottomContainer/BuildPart/BuildPartItem1' \
  'tap UIBuild/BottomContainer/BuildPart/BuildPartItem2' |
  "$run" --fast --until BuildRequestAllComplete --timeout 120 2>&1 | tee "$log"
# The request log names each remote call by its command.
test "$(grep -c 'CMD_PLANET_OPERATION_REQ' "$log")" -eq 2
