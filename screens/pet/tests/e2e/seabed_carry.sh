#!/usr/bin/env bash
# Runs the client against a fresh devserver from an empty data folder with the "pet"
# feature unlocked, the turtle owned, the snowball added (seven pets) and a "pet" card
# in the activity list that jumps to the pets. Opens the list from its entrance, taps
# the card, and expects the seabed with 7 pets on 2 pages; taps the second socket, then
# the turtle's card (it flies into the socket), opens the turtle's detail and feeds it a free
# heart, closes the detail and leaves the seabed. Expects exit 0, the devserver's record
# to hold the feed (200007) and one carry (200009), and the client's log the slots sent:
# the eel, the turtle, none.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
live_client seabed_carry "$run"
devserver_url
# The activity entrance and the pets' card alone: the shipped list holds more rows than
# the panel shows at once.
rows="[{\"id\": \"activity\", \"location\": \"2\", \"status\": 3, \"stay\": 1, \"startTime\": \"-60\",
  \"endTime\": \"2592000\", \"priority\": 1, \"operate\": 1, \"jumpOrText\": \"73\"}, {\"id\": \"pet\", \"location\": \"5\", \"status\": 3, \"startTime\": \"-60\",
  \"endTime\": \"2592000\", \"priority\": 0, \"operate\": 1, \"jumpOrText\": \"16\"}]"
curl -sfk -X POST --data-binary "$rows" "$dev/activity/list" >/dev/null || fail "the devserver refused the activity rows"
curl -sfk -X POST --data-binary '{"unlock": ["pet"]}' "$dev/unlock/list" >/dev/null || fail "the devserver refused the unlock list"
# The guest signs in as the login fixture's player.
uid=10001
for body in "{\"uid\": $uid, \"id\": 3, \"own\": true}" "{\"uid\": $uid, \"id\": 7, \"add\": true}"; do
  curl -sfk -X POST --data-binary "$body" "$dev/pet/set" >/dev/null || fail "the devserver refused $body"
done

turtle=UIPet/petContent/pages/scroll/viewport/content/page0/card1/selfBtn
printf 'await GameStart\ntap activity/MainEntranceBaseItem/Content/Icon/0\nawait WindowChange\ntap pet/Container\n' >&3
wait_for "7 pets on 2 pages"
printf 'until input=1\ntap UIPet/petContent/carryArea/carry1/selfBtn\ntap %s\n' "$turtle" >&3
wait_for "PetCarry.mp3\|until: input=1" "$out"
printf 'wait 90\nuntil input=1\ntap %s\nawait WindowChange\nuntil input=1\n' "$turtle" >&3
printf 'tap UIPetDetail/detail/freeHeartBtn\nwait 200\nuntil input=1\ntap UIPetDetail/closeBtn\nawait CloseWindow\n' >&3
printf 'until input=1\ntap UIPet/btnBack\n' >&3
wait_for "the carried pets go to the server"
printf 'wait 150\nuntil input=1\nquit\n' >&3
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status"

feeds=$(grep -c '"cmd":200007' "$record" || true)
carries=$(grep -c '"cmd":200009' "$record" || true)
if [[ "$feeds" != 1 || "$carries" != 1 ]]; then
  echo "seabed_carry: the devserver's record holds $feeds feeds and $carries carries, not one of each:" >&2
  grep '"cmd":2000' "$record" >&2
  exit 1
fi
grep -q "the carried pets go to the server: 2 3 -1" "$log" ||
  { echo "seabed_carry: the slots sent are not the eel, the turtle, none:" >&2; grep "carried pets" "$log" >&2; exit 1; }
