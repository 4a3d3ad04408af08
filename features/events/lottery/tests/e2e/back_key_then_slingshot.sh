#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings both the lottery
# board party and the slingshot game. The lottery's entrance opens its
# board, which turns the main view's camera off; the back key leaves the board, which
# brings the camera back to the main screen's view; the slingshot's entrance, tapped
# next, enters its game (it asks its detail), since it enters only with the camera on.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
lottery=hammyParty/MainEntranceBaseItem/Content/Icon/0
slingshot=slingshot/MainEntranceBaseItem/Content/Icon/0
live_client lottery_back_key "$run"
trap 'live_kill "$client" 2>/dev/null || true' EXIT
devserver_url
# Both entrances at the main screen's top left, in place before the client asks for the
# list (its login takes longer than this).
list='[{"id": "hammyParty", "location": "1", "status": 3, "startTime": "-60", "endTime": "2592000",
        "needShowRemainTime": 1, "operate": 1, "jumpOrText": "100"},
       {"id": "slingshot", "location": "1", "status": 3, "startTime": "-60", "endTime": "2592000",
        "needShowRemainTime": 1, "operate": 1, "jumpOrText": "15"}]'
curl -sfk -X POST --data-binary "$list" "$dev/activity/list" >/dev/null || fail "the devserver took no activity list"
details() { { curl -sfk "$dev/slingshot/calls" || echo '[]'; } | { grep -o '"path":"action/detail/"' || true; } | wc -l; }

# Past the start-up windows first, as a player closes them: the message centre or the
# gift-code window opening over the main view would cover the entrance and what follows.
printf '%s\n' "${first_windows[@]}" >&3
wait_for '"cmd":300000' "$record"
printf 'tap %s\n' "$lottery" >&3
wait_for 'HammyPartyPlayEnterAni'
printf 'wait 120\nstate\n' >&3
wait_for 'camera=Disable' "$out"
# The back key, not the board's close button: input returns once the camera is back.
printf 'key Escape\nwait CloseWindow 10\nuntil input=1\nwait 30\nstate\n' >&3
ask UIHammyLotteryPanel
[[ "$answer" != shown:* ]] || fail "the back key did not close the board"
last_camera() { grep -o 'camera=[A-Za-z]*' "$out" | tail -n 1; }
[[ "$(last_camera)" != camera=Disable ]] || fail "the camera is still off after the back key"
before=$(details)
for _ in $(seq 10); do
  (($(details) > before)) && break
  kill -0 "$client" 2>/dev/null || fail "the client ended before the slingshot was tapped"
  ask "$slingshot" "tap $slingshot" 'wait 60'
done
(($(details) > before)) || fail "the slingshot, opened after the board's back key, did not enter"
printf 'wait 120\nstate\nwait 30\n' >&3
quit_client
[[ "$(last_camera)" == camera=Disable ]] || fail "the slingshot's game did not take the view"
