#!/usr/bin/env bash
# Starts the client once in every fixture world of content/devserver/worlds/ (each on a
# devserver of its own, from an empty data folder, side by side) until "GameStart" and the
# transfers it started are done, and expects each start to log no error line: a world
# that asks for what the shipped content lacks, or a start that fails, shows there; so
# does a text, picture or row the start asked the shipped content for and did not find.
#   worlds_start_clean.sh RUN   (ISLAND_DATA_DIR: the runs' folder, emptied first)
set -uo pipefail
run=$1
worlds_dir=$(cd "$(dirname "$run")/../content/devserver/worlds" && pwd)
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
declare -A pids=()
for file in "$worlds_dir"/*.json; do
  world=$(basename "$file" .json)
  ISLAND_DATA_DIR=$ISLAND_DATA_DIR/$world "$run" --world "$world" --fast --until GameStart --timeout 120 </dev/null \
    >"$ISLAND_DATA_DIR/$world.txt" 2>&1 &
  pids[$world]=$!
done
status=0
for world in $(printf '%s\n' "${!pids[@]}" | sort); do
  code=0
  wait "${pids[$world]}" || code=$?
  log=$ISLAND_DATA_DIR/$world/island-client.log
  if ((code != 0)); then
    echo "worlds_start_clean: the start in \"$world\" exited with $code:" >&2
    tail -n 20 "$ISLAND_DATA_DIR/$world.txt" >&2
    status=1
    continue
  fi
  errors=$(grep -E '^\[(Error|Exception|Assert)\] ' "$log" | sort | uniq -c || true)
  if [[ -n "$errors" ]]; then
    echo "worlds_start_clean: the start in \"$world\" logged errors:" >&2
    echo "$errors" >&2
    status=1
  else
    echo "$world: no error"
  fi
done
# Nor did any start ask the shipped content for what it lacks.
source "$(dirname "$run")/lib/content-gaps.sh"
gaps=$(content_gaps "$ISLAND_DATA_DIR")
if [[ -n "$gaps" ]]; then
  echo "worlds_start_clean: the shipped content lacks what the client asked for:" >&2
  echo "$gaps" >&2
  status=1
fi
exit "$status"
