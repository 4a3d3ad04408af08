#!/usr/bin/env bash
# A player short of coins, in the world "short_of_coins" (150 coins, no energy): in the
# shop a Prop item of 100 coins opens its trade window, whose count raised to two (200
# coins) is more than the player holds, so its trade button answers "not enough coins" and
# closes it. Back on the wheel page, out of energy, the shortcut chain offers the quick
# payment, and its store purchase succeeds: the trade window asked for the shop, so the
# purchase opens the shop page, where its reward shows.
# Usage: trade_then_pay_opens_shop.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
tabs=UINavigationPage/NavigationBarArea/NavigationGroup
wheel=$tabs/Tab2/Container/WheelButtonContainer/WheelButton
trade=UI_ShopTrade
confirm=UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
printf '%s\n' "${first_windows[@]}" \
  "tap $tabs/Tab0" 'await OnSelectedPageChange' 'wait 60' \
  'tap UIShop/Scroll/Content/GroupProp/Row0/Item203/BuyBtn' 'await WindowChange' 'wait 30' \
  "tap $trade/TradeTimes/Plus" 'wait 10' "shown $trade/Price" "tap $trade/TradeBtn" 'await CloseWindow' 'wait 30' \
  "tap $tabs/Tab2" 'await OnSelectedPageChange' 'wait 90' \
  'until spinning=0 input=1' "tap $wheel" 'await WheelEngryNotEnough' 'wait 60' \
  "tap $tabs/Tab3" 'await OnSelectedPageChange' 'wait 90' "tap $tabs/Tab2" 'await OnSelectedPageChange' 'wait 90' \
  "tap $wheel" 'await WheelEngryNotEnough' 'await WindowChange' 'wait 30' \
  state 'shown sync-before' \
  'tap UI_QuickPayment/Buy' "tap $confirm" 'wait PaySucc 60' 'wait 60' \
  state 'shown UIShop/Scroll' 'shown sync-after' quit |
  ISLAND_DEVSERVER_RECORD=$record "$run" --world short_of_coins --fast --guest --frames 30000 >"$out" 2>&1 || {
  echo "trade_then_pay_opens_shop: the client did not finish:" >&2
  tail -80 "$out" >&2
  exit 1
}
status=0
fail() {
  echo "trade_then_pay_opens_shop: $1" >&2
  status=1
}
grep -q "^shown: $trade/Price at frame [0-9]* \"200\"" "$out" || fail "the trade window did not ask 200 coins for two"
grep -q '^island-client: tip: You do not have enough coins\.' "$out" ||
  fail "the trade button did not say the coins are not enough"
if grep -q '"cmd":360703' "$record"; then fail "the trade was sent with too few coins"; fi
grep -q '^island-client: dialog UIQuickPay' "$out" || fail "the shortcut chain offered no quick payment"
# Before the purchase the wheel page (2) shows; after it, the shop's (0), its list shown.
before=$(sed -n '/^absent: sync-before/q;p' "$out" | grep '^state:' | tail -1)
after=$(sed -n '/^absent: sync-before/,/^absent: sync-after/p' "$out")
[[ "$before" == *' page=2 '* ]] || fail "the quick payment was not bought on the wheel page: $before"
grep -q '"cmd":360701' "$record" || fail "the quick payment's purchase was never delivered"
grep -q '^wait: PaySucc at frame' <<<"$after" || fail "the purchase did not succeed"
grep -q '^state: .* page=0 ' <<<"$after" || fail "the purchase did not open the shop page: $(grep '^state:' <<<"$after")"
grep -q '^shown: UIShop/Scroll at frame' <<<"$after" || fail "the shop's list does not show after the purchase"
fresh_run_end "$status"
