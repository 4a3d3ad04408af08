#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings smash eggs alone
# and whose run (run.json beside this script) needs one hammer, one a spin, with its opens
# dealt as a prize, the troublemaker, then two prizes; the revive costs 1,000 coins. The
# spin lands on "score": the hammer fills the need, and once it has flown to the
# entrance the go panel offers the run and Go enters it.
# The first egg holds a prize and the level rolls on; the second is the troublemaker and
# the revive pays; two more prizes pass the last level, and the final reward panel's
# claim shows what the run gathered.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
eggs=UI_SmashEggs/Content/Eggs
start_event smasheggs_run "$run" guess 89 "smasheggs/state=@$here/run.json" "slot/plays=@$here/spins.json"
wait_for '"cmd":360800' "$record"
printf 'until spinning=0 input=1\ntap %s\n' "$wheel" >&3
# The go panel comes once the hammer has flown and the slot page is idle.
for ((i = 0; i < 600; ++i)); do
  grep -q 'dialog UISmashEggsGoPanel' "$out" && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before the go panel"
  sleep 0.1
done
grep -q 'dialog UISmashEggsGoPanel' "$out" || fail "the go panel never came"
printf 'tap UI_SmashEggsGoPanel/Content/Go\nawait EnterSmashEggs\n' >&3
wait_for 'await: EnterSmashEggs' "$out"
printf 'tap %s/Egg1/EggItem/Button\nwait 600\n' "$eggs" >&3
wait_for '"cmd":360802' "$record"
printf 'tap %s/Egg1/EggItem/Button\n' "$eggs" >&3
printf 'tap UI_SmashEggsRevive/Content/Revive\n' >&3
wait_for '"cmd":360804' "$record"
printf 'wait 120\ntap %s/Egg2/EggItem/Button\nwait 600\n' "$eggs" >&3
printf 'tap %s/Egg3/EggItem/Button\n' "$eggs" >&3
wait_for '"cmd":360806' "$record"
printf 'tap UI_SmashEggsFinalReward/Content/Claim\nwait 300\nwindows\n' >&3
wait_for '^UIActivityReward\|^UIDisplayReward' "$out"
quit_client
opens=$(grep -c '"cmd":360802' "$record" || true)
[[ "$opens" == 4 ]] || fail "the devserver received $opens opens, not 4"
revives=$(grep -c '"cmd":360804' "$record" || true)
[[ "$revives" == 1 ]] || fail "the devserver received $revives revives, not 1"
