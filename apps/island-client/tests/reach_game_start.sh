#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder and expects it to
# reach "GameStart" (scripts/run starts and stops the server).
set -euo pipefail
run=$1
rm -rf "$ISLAND_DATA_DIR"
"$run" --fast --until GameStart --timeout 120 </dev/null
