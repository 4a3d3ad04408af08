#!/usr/bin/env bash
# A purchase the store reports again at start (paid earlier, never delivered) reaches the
# player once the client has signed in: a fresh data folder holds only the store's state
# with one unconsumed purchase; the run must send one delivery call (360701), which the
# devserver grants, and the store must have consumed the purchase afterwards.
set -euo pipefail
run=$1
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
record=$ISLAND_DATA_DIR/requests.jsonl
out=$ISLAND_DATA_DIR/terminal.txt
billing=$ISLAND_DATA_DIR/store-billing.json
receipt='{\"orderId\":\"GPA.1000-1\",\"packageName\":\"com.pivotra.island\",\"productId\":\"com.pivotra.island.coins2\",\"purchaseState\":0,\"purchaseToken\":\"headless-token-1\"}'
printf '{"next":2,"pending":[],"unconsumed":[{"orderId":"GPA.1000-1","sku":"com.pivotra.island.coins2","token":"headless-token-1","originalJson":"%s","signature":"sig:GPA.1000-1"}]}' \
  "$receipt" >"$billing"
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
if grep -q 'DeliveryFailed' "$out" "$ISLAND_DATA_DIR/island-client.log"; then fail "a delivery failed"; fi
