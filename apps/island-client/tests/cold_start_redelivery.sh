#!/usr/bin/env bash
# A purchase the store reports again at start (paid earlier, its delivery failed) reaches
# the player once the client has signed in: a fresh data folder holds what that failure
# left, the store's state with one unconsumed purchase and the client's pending order for
# it; the run must send one delivery call (360701), which the devserver grants, and the
# store must have consumed the purchase afterwards.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_run
billing=$ISLAND_DATA_DIR/store-billing.json
receipt='{\"orderId\":\"GPA.1000-1\",\"packageName\":\"com.pivotra.island\",\"productId\":\"com.pivotra.island.coins2\",\"purchaseState\":0,\"purchaseToken\":\"headless-token-1\"}'
printf '{"next":2,"pending":[],"unconsumed":[{"orderId":"GPA.1000-1","sku":"com.pivotra.island.coins2","token":"headless-token-1","originalJson":"%s","signature":"sig:GPA.1000-1"}]}' \
  "$receipt" >"$billing"
# The pending order list (protobuf): one order, pid 102 for that product. Its file name is
# the upper-case MD5 of "successOrderData".
mkdir -p "$ISLAND_DATA_DIR/PayDatas"
orders=$ISLAND_DATA_DIR/PayDatas/$(printf 'successOrderData' | md5sum | cut -c1-32 | tr a-f A-F)
printf '\x0a\x1d\x08\x66\x12\x19com.pivotra.island.coins2' >"$orders"
status=0
ISLAND_DEVSERVER_RECORD=$record "$run" --fast --until PaymentStoped --timeout 120 </dev/null >"$out" 2>&1 || status=$?
fail() {
  echo "cold_start_redelivery: $1" >&2
  cat "$out" >&2
  exit 1
}
((status == 0)) || fail "the run exited with $status"
deliveries=$(grep -c '"cmd":360701' "$record" || true)
[[ "$deliveries" == 1 ]] || fail "the devserver received $deliveries delivery calls, not 1"
grep -q '"unconsumed":\[\]' "$billing" || fail "the purchase was not consumed: $(cat "$billing")"
if grep -q 'coins2' "$orders"; then fail "the pending order stayed"; fi
if grep -q 'DeliveryFailed' "$out" "$ISLAND_DATA_DIR/island-client.log"; then fail "a delivery failed"; fi
