#!/usr/bin/env bash
# Runs the client against a fresh devserver on the played run, opens the shop and reads
# the cash items' buttons: each shows the store's price from the shipped price list, not
# "Loading...".
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
# The day's gift-code window opens by itself first; the shop's page slides in over 60
# frames.
printf '%s\n' 'await GameStart' 'tap BonusExchangePanel/Container/Close' 'await CloseWindow' \
  'tap NavigationGroup/Tab0' 'await OnSelectedPageChange' 'wait 120' 'buttons' 'quit' |
  "$run" --play --fast --guest --frames 6000 >"$out" 2>&1
status=0
for item in 'Item101/BuyBtn "US$0.99"' 'Item102/BuyBtn "US$4.99"' 'Item103/BuyBtn "US$0.99"'; do
  grep -qF "$item" "$out" || { echo "store_prices: no $item on the shop page" >&2; status=1; }
done
fresh_run_end "$status"
