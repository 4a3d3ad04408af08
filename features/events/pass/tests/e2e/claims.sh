#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the battle pass
# alone, its record (state.json beside this script) at 550 medals: level 6 with 50 toward
# the next, the first free reward claimed, the pass not bought. The spins (spins.json) land
# on "score", worth 5 medals each: once their icons have flown, the pass window shows 60.
# The second level's free reward is claimed from its row; four more wait, so the claim
# window opens, and its claim all takes the rest: the devserver then holds every reached
# level's free reward claimed, after one single claim and one claim all.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=passMedal/MainEntranceBaseItem/Content/Icon/0
top=UIPass/Content/Top
rows=UIPass/Content/Middle/List/List/InnerList
# Asks every half second of the game until PATH shows TEXT (a minute of it at most): at
# the client's pace, so a slow machine neither runs the game ahead of the script nor
# lets a client that has ended be written to.
shown_until() {
  local i wait=()
  for ((i = 0; i < 120; ++i)); do
    ask "$1" "${wait[@]}"
    grep -q "^shown: $1 at frame [0-9]* \"$2\"" <<<"$answer" && return 0
    wait=('wait 30')
  done
  fail "$1 does not show \"$2\""
}
start_event pass_claims "$run" passMedal 92 "pass/state=@$here/state.json" "slot/plays=@$here/spins.json"
wait_for '"cmd":3700700' "$record"
printf 'until spinning=0 input=1\ntap %s\n' "$entrance" >&3
shown_until "$top/Progress/Current" 50
printf 'tap %s/Back\nawait CloseWindow\n' "$top" >&3
# The spin button stays held while a spin's medals fly (and two seconds after, while
# the entrance's bar fills): ten seconds of game time cover it.
for _ in 1 2; do
  printf 'until spinning=0 input=1\ntap %s\nawait ActivityStatistic\nwait 600\n' "$wheel" >&3
done
printf 'until spinning=0 input=1\ntap %s\n' "$entrance" >&3
shown_until "$top/Progress/Current" 60
printf 'tap %s/Free/Claim\n' "$rows/2" >&3
wait_for '"cmd":3700702' "$record"
# Four rewards still wait: the claim went to the claim window, whose claim all takes them.
printf 'tap UIPassDisplayReward/Content/ClaimAll\n' >&3
for _ in $(seq 600); do
  (($(grep -c '"cmd":3700702' "$record" || true) >= 2)) && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before its claim all"
  sleep 0.1
done
printf 'wait 300\nwindows\n' >&3
wait_for '^UIActivityReward\|^UIDisplayReward' "$out"
# Asked before the quit: the devserver stops with the client.
claims=$(grep -c '"cmd":3700702' "$record" || true)
[[ "$claims" == 2 ]] || fail "the devserver received $claims claims, not 2"
calls=$(curl -sfk "$dev/pass/calls") || fail "no calls from the devserver"
[[ "$calls" == *'"all":false,"cmd":3700702,"id":2,"rewardType":1'* ]] || fail "no single claim of level 2's free reward: $calls"
[[ "$calls" == *'"all":true,"cmd":3700702'* ]] || fail "no claim all: $calls"
state=$(curl -sfk "$dev/pass/state") || fail "no record from the devserver"
[[ "$state" == *'"free":{"1":true,"2":true,"3":true,"4":true,"5":true,"6":true}'* ]] ||
  fail "the reached levels' free rewards are not all claimed: $state"
[[ "$state" == *'"pay":{}'* ]] || fail "a paid reward was claimed without the pass: $state"
quit_client
