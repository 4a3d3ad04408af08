#!/usr/bin/env bash
# Tutorial, shop, payments, cards, activities and adverts together, on clients of one
# devserver started in the world "harbour" (content/devserver/worlds/harbour.json).
# Usage: shop_guides_events.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$run")/lib/live-client.sh"

live_server shop_guides_events "$run" --world harbour
pin n 3001
pin r 1001

seen() { wait_in "$1" "$2" "$(client_out "$1")"; }
expect_out() { grep -q "$2" "$(client_out "$1")" || fail "$1: ${3:-no \"$2\"}"; }
calls() { grep "\"path\":\"/android/m/$1\"" "$record" | grep -c "\"uid\":\"$2\"" || true; }
rpcs() { grep "\"cmd\":$1[,}]" "$record" | grep -c "\"uid\":\"$2\"" || true; }

# ---- 1. the new account
join_client n "$run"
say n 'await GameStart'
seen n '^await: GameStart'
tap_until_in n UIGuide/Mask "Step:2"
tap_until_in n UIGuide/Mask "Step:3"
say n 'await NewbieGuideFinish' 'wait 300' windows buttons
seen n '^await: NewbieGuideFinish'
sleep 5
quit_all
echo ok
