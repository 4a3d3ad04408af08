#!/usr/bin/env bash
# Runs the client against a fresh devserver in the world "packs" and buys by taps: the
# start-up windows come one at a time, the message centre and the gift-code window first,
# each closed; then the big pack's first stage in the window that follows them, then the
# multi-stage pack's first stage in the window after it (both with coins, each reward
# confirmed), then the grow box's reward from its main-screen entrance, and a Prop item
# of the shop with coins, confirmed in the trade window. The devserver's record holds the
# pack details (360600, 306300), three exchanges (360703: products 311, 611 and 203) and
# the grow box's purchase ("starBox/buy").
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
confirm=UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
shop=UINavigationPage/NavigationBarArea/NavigationGroup/Tab0
printf '%s\n' 'await GameStart' \
  'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'await CloseWindow' \
  'tap BonusExchangePanel/Container/Close' 'await CloseWindow' \
  'tap UIBigPack/Content/Item0/Container/BuyBtn' "tap $confirm" 'await BigPackBuyTimesChange' 'windows' \
  'tap UIBigPack/Close' \
  'tap UIMultiStagePack/Content/Item0/Bottom/BuyBtn' "tap $confirm" 'await MultiStagePackBuyTimeChange' 'windows' \
  'tap UIMultiStagePack/Close' 'await CloseWindow' \
  "tap UIMainEntrance/LeftAnchor/starBox/MainEntranceBaseItem/Content/Icon/0" 'tap UIGrowBox/Container/Buy' "tap $confirm" \
  "tap $shop" 'tap UIShop/Scroll/Content/GroupProp/Row0/Item203/BuyBtn' 'tap UI_ShopTrade/TradeBtn' "tap $confirm" \
  'await TradeGoodsSucc' 'windows' 'quit' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --world packs --fast --guest --frames 20000 >"$out" 2>&1 || {
  echo "packs: the client did not finish:" >&2
  tail -80 "$out" >&2
  exit 1
}
status=0
fail() {
  echo "packs: $1" >&2
  status=1
}
count() { grep -c "$1" "$record" || true; }
for cmd in 360600 306300 360703; do
  calls=$(count "\"cmd\":$cmd")
  [[ "$calls" -ge 1 ]] || fail "the devserver received no call $cmd"
done
exchanges=$(count '"cmd":360703')
[[ "$exchanges" == 3 ]] || fail "the devserver received $exchanges exchanges (360703), not 3"
bought=$(count 'starBox/buy')
[[ "$bought" == 1 ]] || fail "the grow box was bought $bought times, not once"
grep -q 'dialog UIBigPack' "$out" || fail "the big pack's window did not open"
grep -q 'dialog UIMultiStagePack' "$out" || fail "the multi-stage pack's window did not open"
if [[ $status != 0 ]]; then tail -120 "$out" >&2; fi
exit $status
