#!/usr/bin/env bash
# Runs the client against a fresh devserver in the world of a player without energy: the
# first tap on the spin button leads the new player to build instead (once); after a
# visit to the build page the next tap runs the shortcut chain, whose offers come in the
# configured order (the invitation and the multi-pay bag have no activity here and are
# passed over), so the quick payment for energy opens; pressing its buy button pays through the
# store's billing stand-in, the chain ends, and the devserver's record holds the store
# delivery (360701).
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
tabs=UINavigationPage/NavigationBarArea/NavigationGroup
wheel=$tabs/Tab2/Container/WheelButtonContainer/WheelButton
# The day's gift-code window and the message centre open by themselves first.
printf '%s\n' "${first_windows[@]}" 'wait 60' \
  "tap $wheel" 'await WheelEngryNotEnough' 'wait 60' \
  "tap $tabs/Tab3" 'await OnSelectedPageChange' 'wait 90' "tap $tabs/Tab2" 'await OnSelectedPageChange' 'wait 90' \
  "tap $wheel" 'await WheelEngryNotEnough' 'await WindowChange' 'windows' \
  'tap UI_QuickPayment/Buy' 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'await PaySucc' 'windows' \
  'quit' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --world no_energy --fast --guest --frames 12000 >"$out" 2>&1
status=0
fail() {
  echo "out_of_energy: $1" >&2
  status=1
}
grep -q 'WheelEngryNotEnough' "$out" || fail "the wheel did not report the energy shortfall"
grep -q 'dialog UIQuickPay' "$out" || fail "the quick payment did not open"
# The payment ends once its reward has been shown and confirmed.
grep -q '^await: PaySucc at frame' "$out" || fail "the payment did not end"
deliveries=$(grep -c '"cmd":360701' "$record" 2>/dev/null || true)
[[ "$deliveries" == 1 ]] || fail "the devserver received $deliveries store deliveries (360701), not 1"
fresh_run_end "$status"
