#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the boss raid alone
# (fixture activity/dungeon.json: 10 shells, one free summon, a boss of 260 hit points,
# the companion shooting 40 after the player's first and second hits). The entrance
# enters the raid and the summon button summons the boss; held shots of the cannon (half
# a second each, near the perfect zone) and the companion's bring it down; the reward
# window (17) opens and closing it claims the reward. The devserver's record holds the
# requests in that order. The raid's first-time guide plays on the way: its two lines on
# the raid's overlay, its fingers on the summon button and the confirmation's open button,
# then its report (before the battle), and in the battle the cannon's line and finger.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=dungeon/MainEntranceBaseItem/Content/Icon/0
summon=UI_DungeonMain/Panels/Bottom/SummonButton
confirm=UIConfirmOptionWithProperty/UISmallWin/LargeBtn
live_start bossraid_raid "$run"
# However the script ends, the client and its devserver do not outlive it.
live_at_exit 'live_kill "$client" 2>/dev/null || true'
list_event dungeon 13
# The client runs on a virtual clock: the shots' time is the device's.
curl -sfk -X POST --data-binary '{"client": true}' "$dev/dungeon/clock" >/dev/null || fail "the devserver took no clock"

calls() { curl -sfk "$dev/dungeon/calls" || echo '[]'; }
count() { { calls | grep -o "\"path\":\"$1\"" || true; } | wc -l; }
# Tapping PATH until the devserver has received a call of ENDPOINT: once the tap is made
# (the buttons listed after it), the call has three seconds of the game to come before
# the next tap.
tap_for() {  # path endpoint
  local taps
  for _ in $(seq 40); do
    [[ "$(count "$2")" -gt 0 ]] && return 0
    taps=$(grep -ac '^buttons at frame' "$out" || true)
    printf 'tap %s\nwait 30\nbuttons\n' "$1" >&3
    for _ in $(seq 1200); do
      [[ $(grep -ac '^buttons at frame' "$out" || true) -gt $taps ]] && break
      kill -0 "$client" 2>/dev/null || fail "the client ended before $2"
      sleep 0.05
    done
    for _ in $(seq 6); do
      [[ "$(count "$2")" -gt 0 ]] && return 0
      ask sync-tap 'wait 30'
    done
  done
  fail "tapping $1 never asked $2: $(calls)"
}

# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the main view would cover the entrance and what follows.
printf '%s\n' "${first_windows[@]}" >&3
wait_for 'await: GameStart' "$out"
tap_for "$entrance" dungeon/entrance
wait_for 'Start Guide :Dungeon'
# Its lines come apart (the camera moves between them): each is released once it shows.
guide_line 1
guide_line 2
guide_step "$summon"
guide_step "$confirm"
guide_reported 2
[[ "$(count dungeon/attack)" == 0 ]] || fail "the guide was reported after the battle began"
# A free summon asks first. Taps run in turn and one that finds nothing holds the next
# for 10 s of the game, so a pair is tapped again only once the last has had its time:
# taps left over would hold the cannon's and the reward's.
for _ in $(seq 6); do
  [[ "$(count dungeon/create)" -gt 0 ]] && break
  printf 'tap %s\nwait 60\ntap %s\n' "$summon" "$confirm" >&3
  for _ in $(seq 25); do
    [[ "$(count dungeon/create)" -gt 0 ]] && break
    ask sync-summon 'wait 60'
  done
done
[[ "$(count dungeon/create)" -gt 0 ]] || fail "the summon never asked dungeon/create: $(calls)"
# The boss flies in before the cannon takes a shot; the guide's line on the cannon shows
# first, and its finger there ends at the first shot's press.
guide_line 3

# The cannon's button lies 700 below the middle of the 1080 × 1920 view; a finger's
# screen point follows the screen's resolution (full, or the reduced 540 × 960). A hold
# of 32 frames (0.53 s) lets go near the perfect zone.
hold() {  # width height
  local x=$(($1 / 2)) y=$(($2 / 2 - 700 * $2 / 1920))
  state_after hold "down $x $y" 'wait 32' "up $x $y" 'wait 120'
}
# Whether the attack count has grown past $1: the attack is asked at the release, so by
# the hold's end it has come when it comes at all; a second and a half of the game more.
grown() {
  for _ in $(seq 3); do
    [[ "$(count dungeon/attack)" -gt "$1" ]] && return 0
    ask sync-shot 'wait 30'
  done
  [[ "$(count dungeon/attack)" -gt "$1" ]]
}
size=
# A held shot at the cannon as a screen of WIDTH HEIGHT shows it; a press that ends the
# guide's finger on the cannon shoots nothing, so that size is held again once.
shot_at() {  # width height before
  local guiding=
  grep -q 'Exit Guide :Dungeon' "$log" || guiding=1
  hold "$1" "$2"
  grown "$3" && { size="$1 $2"; return 0; }
  [[ -n "$guiding" ]] && grep -q 'Exit Guide :Dungeon' "$log" || return 1
  hold "$1" "$2"
  grown "$3" && { size="$1 $2"; return 0; }
  return 1
}
shoot() {
  local before
  before=$(count dungeon/attack)
  for _ in $(seq 10); do
    if [[ -z "$size" || "$size" == "1080 1920" ]]; then shot_at 1080 1920 "$before" && return 0; fi
    if [[ -z "$size" || "$size" == "540 960" ]]; then shot_at 540 960 "$before" && return 0; fi
  done
  fail "a held shot sent no attack (sent: $(count dungeon/attack))"
}
down() { curl -sfk "$dev/dungeon/pushes" | grep -q '"type":"over"'; }
for _ in $(seq 6); do
  down && break
  shoot
done
down || fail "the boss is still up after the shots: $(curl -sfk "$dev/dungeon/state")"
wait_for 'Exit Guide :Dungeon'

# The reward window opens after the boss's death; closing it claims the reward.
listed_until '^UIDungeonReward ' "the reward window never opened"
# Its reward and the battle's ranking.
shown=$(sed -n '/^UIDungeonReward UI_DungeonRewardGet/,/^[^ ]/p' "$out")
grep -qx '  1K\|  1,000\|  1000' <<<"$shown" || fail "the reward window does not show the 1,000 coins: $shown"
tap_for UI_DungeonRewardGet/CloseBtn dungeon/reward
# The claimed coins show in the reward window; the raid's goes once that one is done.
listed_until '^UIDisplayReward3D ' "the claimed reward never showed"
printf 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm\nwait 60\n' >&3
# The claim leaves the battle: a window dump without the reward window, and the raid's
# main overlay back.
lines() { grep -c "$1" "$out" || true; }
for _ in $(seq 60); do
  rewards=$(lines '^UIDungeonReward ') dumps=$(lines '^UIMainEntrance ')
  printf 'wait 60\nwindows\n' >&3
  for _ in $(seq 200); do
    [[ "$(lines '^UIMainEntrance ')" -gt "$dumps" ]] && break
    sleep 0.05
  done
  [[ "$(lines '^UIDungeonReward ')" == "$rewards" ]] && break
done
[[ "$(lines '^UIDungeonReward ')" == "$rewards" ]] || fail "the reward window stays open after the claim"
printf 'shown %s\n' "$summon" >&3
wait_for "^shown: $summon" "$out"

order=$(calls | grep -o '"path":"dungeon/[a-z]*"' | sed 's/"path":"dungeon\///; s/"//' | uniq | tr '\n' ' ')
[[ "$order" == "entrance create attack detail reward " ]] ||
  fail "the devserver's record is not in the expected order: $order"
claims=$(count dungeon/reward)
[[ "$claims" == 1 ]] || fail "the devserver received $claims claims, not 1"
curl -sfk "$dev/dungeon/state" | grep -q '"hp":260,"remain_hp":0' || fail "the devserver's boss is not down"
printf 'wait 30\n' >&3
quit_client
