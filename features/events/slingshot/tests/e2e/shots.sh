#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings the slingshot game
# (fixture activity/slingshot.json: 5 shots, twelve gifts, pictures 1 to 3). The entrance
# enters the game; three pulls of the pouch (a quarter of the way, twice, and a full
# pull) each send a shot; the friends button opens the friends window, which asks for
# its list; its first row's button (Cora, 1001, the one friend who can be shot) enters her
# windbell, the return button leaves it, and the exchange button opens the exchange
# window, whose first option (pictures 1 to 3, all held) opens its reward window, which
# claims it. The devserver's record holds the requests in that order. The player's first
# game ("newbie" 1) starts with the play guide's line; the first shot is the guided one,
# after which a confirmation says so (the guide itself reports nothing).
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=slingshot/MainEntranceBaseItem/Content/Icon/0
live_start slingshot_shots "$run"
# However the script ends, the client and its devserver do not outlive it.
live_at_exit 'live_kill "$client" 2>/dev/null || true'
# The activity list with the game's row at the main screen's top left, in place before
# the client asks for it (its login takes longer than this).
list_event slingshot 15
sed 's/"newbie": 0/"newbie": 1/' "$(dirname "$run")/../content/devserver/activity/slingshot.json" |
  curl -sfk -X POST --data-binary @- "$dev/slingshot/state" >/dev/null || fail "the devserver took no game"

calls() { curl -sfk "$dev/slingshot/calls" || echo '[]'; }
shots() { { calls | grep -o '"slingshot/shot/"' || true; } | wc -l; }

# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the main view would cover the entrance and what follows.
printf '%s\n' "${first_windows[@]}" >&3
# The entrance shows once the activity list is in; each tap until the detail is asked.
for _ in $(seq 300); do
  calls | grep -q 'action/detail/' && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before entering"
  ask "$entrance" "tap $entrance" 'wait 30'
done
calls | grep -q 'action/detail/' || fail "the entrance never asked the slingshot's detail"

# The pouch rests 290 below the middle of the 1080 × 1920 view; a finger's screen point
# follows the screen's resolution (full, or the reduced 540 × 960).
pull() {  # width height pull-in-view-units
  local w=$1 h=$2 down=$3
  local x=$((w / 2)) y=$((h / 2 - 290 * h / 1920)) to
  to=$((y - down * h / 1920))
  state_after pull 'wait 60' "down $x $y" 'wait 2' "move $x $(((y + to) / 2))" 'wait 2' "move $x $to" 'wait 2' \
    "up $x $to" 'wait 60'
}
# Whether the shot count has grown past $1 within a few seconds of the game.
grown() {
  for _ in $(seq 6); do
    [[ "$(shots)" -gt "$1" ]] && return 0
    ask sync-shot 'wait 60'
  done
  [[ "$(shots)" -gt "$1" ]] && return 0
  return 1
}
# A pull shoots only once a bird sits in the pouch: pull until the count grows, in
# both screen sizes until one of them has shot.
size=
shoot() {  # pull-in-view-units
  local before
  before=$(shots)
  for _ in $(seq 20); do
    if [[ -z "$size" || "$size" == "1080 1920" ]]; then
      pull 1080 1920 "$1"
      grown "$before" && { size="1080 1920"; return 0; }
    fi
    if [[ -z "$size" || "$size" == "540 960" ]]; then
      pull 540 960 "$1"
      grown "$before" && { size="540 960"; return 0; }
    fi
  done
  fail "a pull of $1 sent no shot (sent: $(shots))"
}
wait_for 'Start Guide :AngryBirdPlay'
guide_step
wait_for 'Exit Guide :AngryBirdPlay'
shoot 40
guide_step UIConfirmOptionWithProperty/UISmallWin/LargeBtn
shoot 40
shoot 400

# Tapping PATH until the devserver has received N calls.
tap_calls() {  # path count
  for _ in $(seq 60); do
    [[ "$(calls | grep -o '"path"' | wc -l)" -ge "$2" ]] && return 0
    ask sync-tap "tap $1" 'wait 30'
  done
  fail "tapping $1 did not bring call $2: $(calls)"
}
tap_calls MainUI/Friend 5
tap_calls AngryBirdFriendPanel/Content/List/FriendsList/Scroll/Content/InnerList/0/EnterBtn 6
tap_calls MainUI/Return 7
printf 'wait 60\ntap MainUI/Exchange\nwait 60\ntap AngryBirdExchangePanel/Content/Option0\nwait 60\n' >&3
tap_calls AngryBirdRewardPanel/Content/Claim 8

order=$(calls | grep -o '"path":"[^"]*"' | tr '\n' ' ')
expected='"path":"action/detail/" "path":"slingshot/shot/" "path":"slingshot/shot/" "path":"slingshot/shot/" '
expected+='"path":"slingshot/friends/" "path":"action/detail/" "path":"slingshot/quitFriend/" "path":"action/reward/" '
[[ "$order" == "$expected" ]] || fail "the devserver's record is not in the expected order: $order"
# The visit named the friend, the return the windbell's owner, and the claim its option
# without the paid extra (the record's fields are in name order).
calls | grep -q '"path":"action/detail/","target":"1001"' || fail "the visit did not ask for Cora's windbell: $(calls)"
calls | grep -q '"fuid":"1001","path":"slingshot/quitFriend/"' || fail "the return did not name Cora's windbell: $(calls)"
calls | grep -q '"isPay":"0","options":"1_2_3"' || fail "the claim was not option 1_2_3 without the extra: $(calls)"
printf 'wait 30\n' >&3
quit_client
