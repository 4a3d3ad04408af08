#!/usr/bin/env bash
# The limited card box offer by taps, in the world "census" (its offer runs with sub id 4
# and the shop's three boxes): past the start-up windows, the offer's entrance in the main
# screen's left column opens the offer window with its boxes; closed again, the shop page
# lists the boxes' group with its three boxes, and the entrance columns take no tap there.
# Usage: limit_card_box_taps.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
entrance=UIMainEntrance/LeftAnchor/limitCardBox/MainEntranceBaseItem/Content/Icon/0
group=UIShop/Scroll/Content/GroupLimitCardBox
printf '%s\n' 'await GameStart' 'await MessageCenterContentShown' \
  'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'await CloseWindow' \
  'tap BonusExchangePanel/Container/Close' 'await CloseWindow' 'tap UIBulletins/Container/Close' 'await CloseWindow' \
  'tap UIBigPack/Close' 'await CloseWindow' \
  "tap $entrance" 'await WindowChange' 'wait 60' windows 'shown sync-offer' \
  'tap UILimitCardBox/Container/Close' 'await CloseWindow' \
  'tap UINavigationPage/NavigationBarArea/NavigationGroup/Tab0' 'await OnSelectedPageChange' 'wait 120' \
  "shown $group" "shown $group/Row0" buttons 'quit' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --world census --fast --guest --device-id census-ada --frames 20000 \
    >"$out" 2>&1 || {
  echo "limit_card_box_taps: the client did not finish:" >&2
  tail -60 "$out" >&2
  exit 1
}
status=0
fail() {
  echo "limit_card_box_taps: $1" >&2
  status=1
}
offer=$(sed -n '/^[A-Za-z]* UILimitCardBox/,/^absent: sync-offer/p' "$out")
[[ -n "$offer" ]] || fail "the entrance opened no offer window: $(grep -n '^[A-Za-z]* [A-Za-z_]* (' "$out")"
grep -q '2/2' <<<"$offer" || fail "the offer does not show box 71 bought to its limit (2/2): $offer"
grep -q '1/3' <<<"$offer" || fail "the offer does not show box 72 bought once of three (1/3): $offer"
grep -Eq "^shown: $group/Row0 at frame [0-9]+ .*Item701.*Item702.*Item703" "$out" ||
  fail "the shop lists no group of the three boxes: $(grep "^[a-z]*: $group" "$out")"
grep -q '"path":"/android/m/limitCardBox/get"' "$record" || fail "the offer's counts were never asked for"
# Over the shop page the main screen's entrance columns take no tap.
over=$(sed -n '/^buttons at frame/,$p' "$out" | grep 'MainEntranceBaseItem' || true)
[[ -z "$over" ]] || fail "the entrance columns take taps over the shop page: $over"
fresh_run_end "$status"
