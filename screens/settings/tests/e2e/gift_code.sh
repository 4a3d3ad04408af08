#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder: after "GameStart"
# it opens the side menu, the settings and the gift-code window, types "ABCD" and redeems
# it; the run must end at "GiftCodeRedeemed", the devserver's record hold one
# "code/reward/" call and the reward tip the code "ABCD".
set -uo pipefail
run=$1
# The shipped content answers every text, picture and row the run asks for.
source "$(dirname "$run")/lib/content-gaps.sh"
content_gaps_at_exit "$ISLAND_DATA_DIR"
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
record=$ISLAND_DATA_DIR/requests.jsonl
out=$ISLAND_DATA_DIR/terminal.txt
# The start-up's message centre and gift-code panel, which open by themselves one after the
# other, are closed first: their opening would answer the awaits of the windows the taps open.
printf '%s\n' 'await GameStart' 'wait MessageCenterContentShown 30' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' \
  'wait CloseWindow 10' 'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10' \
  'tap UIMain/Right/Menu' 'await WindowChange' \
  'tap UIMenu/Container/EntranceRoot/Content/settings/Info' 'await WindowChange' \
  'tap SettingsPanel/Container/BonusExchange' 'await WindowChange' \
  'type BonusExchangePanel/Container/Input ABCD' 'tap BonusExchangePanel/Container/Redeem' |
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until GiftCodeRedeemed --timeout 30 >"$out" 2>&1
ran=$?
status=0
[[ $ran == 0 ]] || { echo "gift_code: the run ended with $ran, not at \"GiftCodeRedeemed\"" >&2; status=1; }
calls=$(grep -c '"path":"/android/m/code/reward/"' "$record" 2>/dev/null || true)
[[ "$calls" == 1 ]] || { echo "gift_code: $calls code/reward/ calls, not 1" >&2; status=1; }
grep -q 'tip: Gift code ABCD' "$out" || { echo "gift_code: no reward tip for ABCD" >&2; status=1; }
if [[ $status != 0 ]]; then cat "$out" >&2; fi
exit $status
