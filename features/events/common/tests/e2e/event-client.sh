# Sourced by the timed events' end-to-end scripts after scripts/lib/live-client.sh: the
# steps every event's run takes the same way.
#
#   list_event ID JUMP        the devserver's activity list holds the event ID alone, open,
#                             at the main screen's top left, its entrance jumping to JUMP
#   close_start_panels        closes the gift-code panel and the message centre, which open
#                             by themselves once the game starts
#   quit_client               quits the client; fails when it exits with non-zero

list_event() {
  curl -sfk -X POST --data-binary "[{\"id\": \"$1\", \"location\": \"1\", \"status\": 3, \"startTime\": \"-60\", \"endTime\": \"2592000\", \"needShowRemainTime\": 1, \"operate\": 1, \"jumpOrText\": \"$2\"}]" \
    "$dev/activity/list" >/dev/null || fail "the list was refused"
}

close_start_panels() {
  printf '%s\n' 'await GameStart' 'tap BonusExchangePanel/Container/Close' 'await CloseWindow' \
    'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'await CloseWindow' >&3
}

quit_client() {
  printf 'quit\n' >&3
  local status=0
  wait "$client" || status=$?
  [[ "$status" == 0 ]] || fail "the client exited with $status"
}
