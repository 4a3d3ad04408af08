#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the lottery board
# party (fixture activity/hammyParty.json: 12 cakes, a single draw for 1 cake, the first
# stage box after one draw). The entrance opens the board; one single draw runs the light
# and shows its reward with the cake count down to 11; the first stage box, reached by
# that draw, is then claimed and its 3 cakes show, the count up to 14.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=hammyParty/MainEntranceBaseItem/Content/Icon/0
board=UIHammyLotteryPanel
live_start lottery_draw "$run"

# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the main view would cover the entrance and what follows.
printf '%s\n' "${first_windows[@]}" >&3
wait_for '"cmd":300000' "$record"
printf 'tap %s\n' "$entrance" >&3
wait_for 'HammyPartyPlayEnterAni'
printf 'wait 120\ntap %s/Content/Buttons/Left\n' "$board" >&3
wait_for '"cmd":300002' "$record"
printf 'wait 600\nwindows\n' >&3
wait_for '^UIActivityReward UI_ActivityReward' "$out"
drawn=$(sed -n '/^UIActivityReward UI_ActivityReward/,/^[^ ]/p' "$out")
grep -qx '  1.2K' <<<"$drawn" || fail "the draw's reward (1200 coins) is not shown"
sed -n "/^$board $board/,/^[^ ]/p" "$out" | grep -qx '  11' || fail "the board does not show 11 cakes after the draw"

# The first box (one draw) is the bar's box that "tap" names by its shortest path.
printf 'tap UI_ActivityReward/Claim\nwait 120\ntap Item/Box\n' >&3
wait_for '"cmd":300004' "$record"
printf 'wait 300\nwindows\n' >&3
wait_for '^UIDisplayReward3D UIDisplayReward3D' "$out"
# The box's reward taken: its cakes join the count on show.
printf 'tap Confirm/BtnConfirm\nwait 300\nwindows\nwait 30\n' >&3
quit_client
sed -n "/^$board $board/,/^[^ ]/p" "$out" | tail -n 40 | grep -qx '  14' ||
  fail "the board does not show 14 cakes after the stage box"
