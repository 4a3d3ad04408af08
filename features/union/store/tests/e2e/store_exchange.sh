#!/usr/bin/env bash
# A member of the fixture union 77 ("Reef"; Dmitri, 1004) opens the union page's store tab,
# exchanges one unit of its first good (50000 coins for 100 contribution) through the
# exchange window, takes the reward it shows, and the devserver records the exchange; a second one, past the
# contribution the devserver holds, is refused with its reason shown; the my-union tab
# then shows the union's name, stars and level.
# Usage: store_exchange.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
tabs=UI_UnionPanel/UnionPanel/TabSelect
card=$tabs/PageStore/List/Goods0

live_server union_store "$run"
curl -sfk -X POST --data-binary '{"unlock": ["family"]}' "$dev/unlock/list" >/dev/null || fail "no unlock list"
# The union tree's first-time guide passed: its lines on the mask would hold the union page.
curl -sfk -X POST --data-binary '[4]' "$dev/socialwindows/guides" >/dev/null || fail "no guide marks"
pin member 1004
join_client member "$run"
say member 'wait GameStart 120' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'wait CloseWindow 10' \
  'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10' \
  'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab4' 'wait OnSelectedPageChange 10' 'wait 60' \
  "tap $tabs/Tabs/TabStore" 'wait 60'
shown_in member "$card/Exchanged" '"0/5"'
shown_in member "$tabs/PageStore/TopBg/SelfContribution/Num" '"1000"'
# The exchange's reward (its 50,000 coins) shows in the reward window, and is taken before the page again.
say member "tap $card/ExchangeBtn" 'wait WindowChange 10' 'wait 30' \
  'tap UIUnionExchangePropPanel/UISmallWin/Content/TradeBtn' 'wait UnionStoreExchangeSuc 20' 'wait 30' \
  'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'wait OnRewardDisplayComplete 20' 'wait 30'
shown_in member "$card/Exchanged" '"1/5"'
shown_in member "$tabs/PageStore/TopBg/SelfContribution/Num" '"900"'
exchanges=$(curl -sfk "$dev/unionstore/exchanges") || fail "no exchanges from the devserver"
[[ "$exchanges" == '[{"uid":1004,"id":1,"num":1}]' ]] || fail "the devserver recorded $exchanges"

# The server decides: with its contribution spent elsewhere, the next exchange is refused
# and the page shows the server's reason.
curl -sfk -X POST --data-binary '{"uid": 1004, "contribution": 50}' "$dev/unionstore/set" >/dev/null ||
  fail "the store fixture was refused"
say member "tap $card/ExchangeBtn" 'wait WindowChange 10' 'wait 30' \
  'tap UIUnionExchangePropPanel/UISmallWin/Content/TradeBtn' 'wait 60'
wait_in member '^island-client: tip: You need more contribution for this exchange.$' "$(client_out member)"
shown_in member "$card/Exchanged" '"1/5"'

say member "tap $tabs/Tabs/TabMyUnion" 'wait 30'
shown_in member "$tabs/PageMyUnion/Name" '"Reef"'
shown_in member "$tabs/PageMyUnion/Star" '"900"'
shown_in member "$tabs/PageMyUnion/Level" '"LV2"'
quit_all

count() { grep -c "\"path\":\"/android/m/$1\"" "$record" || true; }
[[ $(count family/mall) -ge 1 ]] || fail "no \"family/mall\" call"
[[ $(count family/exchange) == 2 ]] || fail "not two \"family/exchange\" calls"
echo "union_store: one unit exchanged, one refused, the my-union tab shows Reef"
