# Sourced by the timed events' end-to-end scripts once $run names scripts/run: brings its
# libraries (lib/live-start.sh with lib/live-client.sh, lib/guide-steps.sh), sets $here to
# the script's folder (its fixture files), and the steps every event's run takes the same
# way.
#
#   start_event NAME RUN ID JUMP [PATH=DATA...]
#                             starts the client NAME (live_start) on its devserver, posts
#                             each DATA (curl's --data-binary: "@FILE" for a file) to the
#                             devserver's PATH, lists the event (list_event ID JUMP) and
#                             closes the start panels
#   list_event ID JUMP        the devserver's activity list holds the event ID alone, open,
#                             at the main screen's top left, its entrance jumping to JUMP
#   close_start_panels        closes the message centre and then the gift-code panel, which
#                             open by themselves, one after the other, once the game starts
#   close_start_panels_in ID  the same for the client ID of several, once its message centre
#                             has shown

source "$(dirname "$run")/lib/live-start.sh"
source "$(dirname "$run")/lib/guide-steps.sh"
here=$(cd "$(dirname "$0")" && pwd)

start_event() {
  live_start "$1" "$2"
  local id=$3 jump=$4 post
  shift 4
  for post in "$@"; do dev_post "${post%%=*}" "${post#*=}" "the devserver refused ${post%%=*}"; done
  list_event "$id" "$jump"
  close_start_panels
}

list_event() {
  curl -sfk -X POST --data-binary "[{\"id\": \"$1\", \"location\": \"1\", \"status\": 3, \"startTime\": \"-60\", \"endTime\": \"2592000\", \"needShowRemainTime\": 1, \"operate\": 1, \"jumpOrText\": \"$2\"}]" \
    "$dev/activity/list" >/dev/null || fail "the list was refused"
}

close_start_panels() {
  printf '%s\n' "${first_windows[@]}" >&3
}

close_start_panels_in() {
  say "$1" 'wait GameStart 120' 'wait MessageCenterContentShown 30' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' \
    'wait CloseWindow 10' 'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10'
}
