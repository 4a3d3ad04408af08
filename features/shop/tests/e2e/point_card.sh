#!/usr/bin/env bash
# Runs the client against a fresh devserver in the world of a Vietnamese player: in the
# shop it picks the point card "VNP" in a group's channel row, buys a money item, types
# the card, chooses its 50,000 face value, retypes the amount and confirms; the devserver
# records the provider's form in its field order and pushes "localPayReward", whose
# reward shows once the pay result window is closed.
set -uo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
# The day's gift-code window and the message centre open by themselves first; the shop's
# page slides in over 60 frames, and a tap on a button still moving misses it.
printf '%s\n' "${first_windows[@]}" \
  'tap NavigationGroup/Tab0' 'await OnSelectedPageChange' 'wait 60' \
  'tap GroupMoney/UIPayChannelGroup/VNP' 'await LocalPaymentChannelChange' \
  'tap Item101/BuyBtn' 'await WindowChange' \
  'type UIUpayPointCardRechargePanel/CardNum 1234567890123' \
  'type UIUpayPointCardRechargePanel/CardPassword 98765432101' \
  'tap DropDown/List/Option2' 'tap UIUpayPointCardRechargePanel/ConfirmBtn' 'await WindowChange' \
  'type UIUpayPointCardRechargeConfirmPanel/AmountInput 50000' \
  'tap UIUpayPointCardRechargeConfirmPanel/ConfirmBtn' 'await WindowChange' \
  'tap UIUpayPointCardThirdConfirmPanel/ConfirmBtn' 'await PaymentStoped' 'await WindowChange' \
  'shown UIPayResultPanel/StatusIcon' 'tap UIPayResultPanel/ConfirmBtn' 'await WindowChange' 'quit' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --world vn_shop --fast --guest --frames 6000 >"$out" 2>&1
status=0
grep -q '^island-client: tip: Purchase complete!$' "$out" || { echo "point_card: the purchase did not succeed" >&2; status=1; }
grep -q '^shown: UIPayResultPanel/StatusIcon .*\[Success\]' "$out" ||
  { echo "point_card: the result window did not show success" >&2; status=1; }
grep -q '^island-client: dialog UIDisplayReward3D' "$out" || { echo "point_card: no reward shown" >&2; status=1; }
form=$(grep '"path":"/api/complementary/thaicashcardwebpay"' "$record" 2>/dev/null | grep -o '"form":"[^"]*"' || true)
[[ "$form" == '"form":"cardNum=1234567890123&cardId=98765432101&appKey='*'&cpOrderId='*'&vendor=vietnamVNP&'*'&cardPrintAmount=50000"' ]] ||
  { echo "point_card: the provider's form was \"$form\"" >&2; status=1; }
orders=$(grep -c '"cmd":10006' "$record" 2>/dev/null || true)
[[ "$orders" == 1 ]] || { echo "point_card: $orders local orders (10006), not 1" >&2; status=1; }
fresh_run_end "$status"
