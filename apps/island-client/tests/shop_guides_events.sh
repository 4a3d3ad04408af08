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

# ID: waits until the client has run every line sent to it so far.
syncs=0
sync() {
  syncs=$((syncs + 1))
  say "$1" "shown sync-$syncs"
  seen "$1" "^absent: sync-$syncs at"
}
# ID PATH TEXT: taps PATH, one tap at a time, until the client's log holds TEXT (a tap
# before its target shows is lost).
tap_to() {
  for _ in $(seq 60); do
    grep -q "$3" "$(client_log "$1")" && return 0
    say "$1" "tap $2" "wait 30"
    sync "$1"
  done
  fail "$1: tapping $2 never led to \"$3\""
}

# ---- 1. the new account
join_client n "$run"
say n 'await GameStart'
seen n '^await: GameStart'
tap_to n UIGuide/Mask "Step:2"
tap_to n UIGuide/Mask "Step:3"
wait_in n "event=NewbieGuideFinish,"
say n 'wait 300' windows buttons
sync n
quit_all

# ---- 2. the returning account
tabs=UINavigationPage/NavigationBarArea/NavigationGroup
reward=UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
coins=UIShop/Scroll/Content/GroupMoney/Row0/Item101/BuyBtn
energy=UIShop/Scroll/Content/GroupEnergy/Row0/Item202/BuyBtn
join_client r "$run"
say r 'await GameStart' 'wait 300' 'tap UI_NoticeBoard/Container/Close' 'wait CloseWindow 10' 'wait 120' windows
sync r
say r 'tap UIBulletins/Container/Close' 'wait CloseWindow 10' 'tap BonusExchangePanel/Container/Close' \
  'wait CloseWindow 10' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'wait CloseWindow 10' \
  'tap UIGiftBagConfigurableNewNormal/Container/Close' 'wait CloseWindow 10' 'wait 60'
sync r
say r "tap $tabs/Tab0" 'wait OnSelectedPageChange 10' 'wait 60' state "tap $coins" "tap $reward" 'wait PaySucc 30' \
  'wait 30' state
sync r
say r "tap $energy" 'wait WindowChange 10' 'tap UIShopSimpleVerify/BuyBtn' "tap $reward" 'wait TradeGoodsSucc 30' \
  'wait 30' state
sync r
quit_all
echo ok
