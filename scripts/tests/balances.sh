#!/usr/bin/env bash
# The end of a run's balance check (scripts/lib/balances.sh) on made-up client lines and
# devserver replies: what differs is named and fails the run, a prop the devserver holds
# no count of is not compared, and a run that ended mid-request or whose player the
# server does not know is left alone.
set -euo pipefail
source "$(dirname "$0")/../lib/balances.sh"
fail() { echo "FAIL: $*" >&2; exit 1; }

held='{"diamond":0,"money":159000,"props":{"heart":3},"shield":1,"star":4,"tili":58}'
line='balances: uid=1001 inflight=0 pending=0 money=160200 tili=48 star=4 diamond=0 heart=3 dungeongun=7'
out=$(balance_compare "$line" "$held")
[[ "$out" == *"player 1001: money is 160200 on the client, 159000 on the devserver"* ]] || fail "no coin drift: $out"
[[ "$out" == *"player 1001: tili is 48 on the client, 58 on the devserver"* ]] || fail "no energy drift: $out"
[[ "$out" != *star* && "$out" != *heart* ]] || fail "equal balances named: $out"
[[ "$out" != *dungeongun* ]] || fail "a prop the devserver holds no count of was compared: $out"

same='balances: uid=1001 inflight=0 pending=0 money=159000 tili=58 star=4 diamond=0 heart=3'
[[ -z "$(balance_compare "$same" "$held")" ]] || fail "agreeing balances drift"
[[ -n "$(balance_compare "${same/heart=3/heart=2}" "$held")" ]] || fail "a held prop's drift not seen"

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo "${line/inflight=0/inflight=1}" >"$dir/island-client.log"
[[ -z "$(balance_drift "$dir/island-client.log" http://127.0.0.1:9)" ]] || fail "a run that ended mid-request compared"
echo "${line/pending=0/pending=1}" >"$dir/island-client.log"
[[ -z "$(balance_drift "$dir/island-client.log" http://127.0.0.1:9)" ]] || fail "a run with a reward still to show compared"
echo "$line" >"$dir/island-client.log"
[[ -z "$(balance_drift "$dir/island-client.log" http://127.0.0.1:9)" ]] || fail "an unknown server's player compared"
echo "no log line" >"$dir/island-client.log"
[[ -z "$(balance_drift "$dir/island-client.log" http://127.0.0.1:9)" ]] || fail "a run without a login compared"

# A run whose client and devserver parted fails, naming the player, the balance and both
# values; one where they agree passes (the devserver's reply read from a file).
mkdir -p "$dir/server/dev"
echo "$held" >"$dir/server/dev/balances"
echo "$line" >"$dir/island-client.log"
if report=$(balance_report "$dir/island-client.log" "file://$dir/server" 2>&1); then fail "a drift passed the run"; fi
[[ "$report" == *"the client's balances are not the devserver's"*"player 1001: money is 160200 on the client, 159000 on the devserver"* ]] ||
  fail "the failure does not name the drift: $report"
echo "$same" >"$dir/island-client.log"
balance_report "$dir/island-client.log" "file://$dir/server" || fail "agreeing balances failed the run"
echo "balances: ok"
