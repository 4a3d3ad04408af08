#!/usr/bin/env bash
# Runs the client against a fresh devserver, waits past the windows a fresh start opens,
# then has the devserver push a friend's help ("frdHelp": Rowena gave coins) over the
# push channel. The banner shows the friend's name in its text.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-start.sh"
live_start friend_help_banner "$run"
printf '%s\n' "${first_windows[@]}" >&3
banner=UI_Inform/Content
# The push reaches the clients connected at that moment: repeat until one was.
sent=0
for ((i = 0; i < 60 && sent == 0; ++i)); do
  sent=$(curl -sfk -X POST --data-binary '{"name": "Rowena", "helpType": 2}' "$dev/friendhelp/push") ||
    fail "the devserver refused the push"
  [[ "$sent" == 0 ]] && ask "$banner" 'wait 30'
done
[[ "$sent" != 0 ]] || fail "no client was on the push channel"
for ((i = 0; i < 60; ++i)); do
  ask "$banner" 'wait 10'
  [[ "$answer" == shown:* ]] && break
done
[[ "$answer" == shown:* ]] || fail "no banner came: $answer"
[[ "$answer" == *'"Rowena gave you coins!"'* ]] || fail "the banner does not name the friend: $answer"
quit_client
