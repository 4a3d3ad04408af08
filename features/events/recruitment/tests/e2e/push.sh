#!/usr/bin/env bash
# Runs the client against a fresh devserver whose activity list brings recruitment
# (fixture activity/recruitment.json: four empty cards, the tour not yet passed). The
# entrance's first tap plays the tour: its line, the recruitment window with placeholder
# cards, the finger on the invite button (a guest's invite opens the binding window). The
# devserver then pushes the fixture friend (Ada, uid 1001) as the bodyguard; the entrance
# opens the recruitment window, which presents the new recruit in the card window; closing
# it with its confirm button confirms the recruit ("recruitment/sure").
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
entrance=recruitment/MainEntranceBaseItem/Content/Icon/0
live_start recruitment_push "$run"
# Its row alone, at the main screen's top left, before the client's activity request.
curl -sfk -X POST --data-binary '[{"id": "recruitment", "location": "1", "status": 3, "startTime": "-60", "endTime": "2592000", "operate": 1, "jumpOrText": "63"}]' \
  "$dev/activity/list" >/dev/null || fail "the devserver refused the activity list"

printf '%s\n' "${first_windows[@]}" >&3
wait_for '"path":"/android/m/action/detail/"' "$record"
printf 'wait 120\ntap %s\n' "$entrance" >&3
wait_for 'Start Guide :Recruitment'
guide_reported 41
# Its line, then the finger on the invite button, shown once its picture has loaded.
guide_step
guide_step UIRecruitment/Container/Invite
wait_for 'Exit Guide :Recruitment'
printf 'wait 60\nwindows\n' >&3
wait_for '^UIGuestAccountBinding ' "$out"
# Closing the binding prompt brings its second confirmation, which holds the screen: a
# tap beside it leaves it, and then the recruitment window's close is the finger's.
printf 'tap UIGuestAccountBinding/CloseBtn\nwait 60\ntap UIGuest2Confirm/BackArea\nwait 60\ntap UIRecruitment/Container/Close\n' >&3
ask sync-pushed 'wait 120'
curl -sfk -X POST --data-binary "{}" "$dev/recruitment/push" >/dev/null || fail "the devserver refused the push"
printf 'wait 60\ntap %s\n' "$entrance" >&3
printf 'wait 120\nwindows\n' >&3
wait_for '^UIRecruitmentCard ' "$out"
printf 'tap UIRecruitmentCard/Container/Right\n' >&3
wait_for '"path":"/android/m/recruitment/sure"' "$record"
poll_dev recruitment/state '"fUid":1001,"status":2'
grep -q '"fUid":1001,"status":2' <<<"$polled" || fail "the recruit is not confirmed on the devserver: $polled"
printf 'wait 60\n' >&3
quit_client
