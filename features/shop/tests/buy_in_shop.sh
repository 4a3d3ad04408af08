#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder, opens the shop
# tab, buys a coin product through the store's billing stand-in and an energy pack with
# coins (confirmed in its window), closing the purchase's reward display between, then
# lists the windows: the devserver's record holds
# one store delivery (360701) and one exchange (360703), and the shop is open.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_data
tab=UINavigationPage/NavigationBarArea/NavigationGroup/Tab0
coins=UIShop/Scroll/Content/GroupMoney/Row0/Item101/BuyBtn
energy=UIShop/Scroll/Content/GroupEnergy/Row0/Item202/BuyBtn
reward=UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
# The message centre and the gift-code panel open by themselves, one after the other, over
# the pages at the start: closed first, as a player would, since they cover the shop's rows.
printf 'await GameStart\nwait MessageCenterContentShown 30\ntap %s\nwait CloseWindow 10\ntap %s\nwait CloseWindow 10\ntap %s\ntap %s\ntap %s\nawait PaySucc\ntap %s\nawait WindowChange\ntap UIShopSimpleVerify/BuyBtn\nwindows\ntap %s\n' \
  UIMessageCenter/Container/SliderPanel/Panel/Close BonusExchangePanel/Container/Close "$tab" "$coins" "$reward" "$energy" "$reward" |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until TradeGoodsSucc --timeout 60 >"$out" 2>&1 || {
  echo "buy_in_shop: the client did not finish:" >&2
  cat "$out" >&2
  exit 1
}
fail() {
  echo "buy_in_shop: $1" >&2
  cat "$out" >&2
  exit 1
}
for cmd in 360701 360703; do
  calls=$(grep -c "\"cmd\":$cmd" "$record" || true)
  [[ "$calls" == 1 ]] || fail "the devserver received $calls calls $cmd, not 1"
done
grep -q 'UIShop' "$out" || fail "the windows list lacks the shop"
