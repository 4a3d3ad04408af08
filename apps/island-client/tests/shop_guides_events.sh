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

# ID PATH: closes the window whose close button PATH is, when it shows.
close_if() {
  say "$1" "shown $2"
  sync "$1"
  if tail -n 3 "$(client_out "$1")" | grep -q "^shown: $2 at"; then
    say "$1" "tap $2" 'wait CloseWindow 10' 'wait 30'
    sync "$1"
  fi
}
# ID: closes the start-up windows of a later start (the bulletin shows once a day).
close_startup() {
  close_if "$1" UI_NoticeBoard/Container/Close
  say "$1" 'wait 120'
  close_if "$1" UIBulletins/Container/Close
  close_if "$1" BonusExchangePanel/Container/Close
  # The gift bag may open over the message centre or once it has closed.
  close_if "$1" UIGiftBagConfigurableNewNormal/Container/Close
  close_if "$1" UIMessageCenter/Container/SliderPanel/Panel/Close
  say "$1" 'wait 60'
  close_if "$1" UIGiftBagConfigurableNewNormal/Container/Close
}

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
# The same product again, its delivery's connection held open: the client is stopped
# before the reply.
curl -sfk -X POST --data-binary '{"drop": true}' "$dev/slot/hold" >/dev/null || fail "no hold"
say r "tap $coins" 'wait 120' state
sync r
grep -c '"cmd":360701' "$record"
quit_all
cat "${live_dirs[r]}/store-billing.json"; echo
restart() {
  local id=$1 dir=${live_dirs[$1]}
  rm -f "$dir/terminal.txt" "$dir/run.txt" "$dir/island-client.log"
  ISLAND_DATA_DIR=$dir "$run" --join "$live_state" --fast $live_sign_in --frames 200000 --device-id "$live_name-$id" \
    --chat-key "$live_chat_key" <"$dir/input" >"$dir/terminal.txt" 2>"$dir/run.txt" &
  live_pids[$id]=$!
  local fd
  exec {fd}>"$dir/input"
  live_fds[$id]=$fd
}
restart r
curl -sfk -X POST --data-binary '{"energy": 0}' "$dev/shop/energy" >/dev/null || fail "no energy"
say r 'await GameStart' 'wait 600' windows state "tap $reward" 'wait 300'
sync r
close_startup r
wheel=$tabs/Tab2/Container/WheelButtonContainer/WheelButton
say r 'until spinning=0 input=1' "tap $wheel" 'await WheelEngryNotEnough' 'wait 60' \
  "tap $tabs/Tab3" 'await OnSelectedPageChange' 'wait 90' "tap $tabs/Tab2" 'await OnSelectedPageChange' 'wait 90' \
  "tap $wheel" 'await WheelEngryNotEnough' 'await WindowChange' 'wait 30' buttons 'tap UI_QuickPayment/Close' 'wait CloseWindow 10' 'wait 60'
sync r
bottle="Main Scene/EnergyBottleEntrance"
for _ in $(seq 100); do
  grep -q "^shown: $bottle at frame" "$(client_out r)" && break
  say r "shown $bottle" 'wait 10'
  sync r
done
grep -q "^shown: $bottle at frame" "$(client_out r)" || fail "no energy bottle in the main scene"
say r "tap $bottle/Button" 'tap UIConfirmAdvertising/UiContent/Watch'
paid=
for _ in $(seq 300); do
  if curl -sfk "$dev/ads/calls" | grep -q "videoAD/reward name=tili"; then paid=1; break; fi
  sleep 0.2
done
[[ -n "$paid" ]] || fail "watching the advert never led to a claim"
say r 'wait 120' state windows
sync r
curl -sfk "$dev/ads/calls"
grep -c '"cmd":360701' "$record"
cat "${live_dirs[r]}/store-billing.json"; echo
quit_all
echo ok
