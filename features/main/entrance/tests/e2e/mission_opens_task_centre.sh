#!/usr/bin/env bash
# One client on a devserver whose activity list holds the task centre's entrance
# ("mission" on the top right, jumping to the task panel) and the recall on the mission
# panel: after "GameStart" a tap on the entrance opens the task centre on its recall page.
# Usage: mission_opens_task_centre.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
icon=UIMainEntrance/RightAnchor/mission/MainEntranceBaseItem/Content/Icon/0

live_server mission_opens_task_centre "$run"
curl -sfk -X POST --data-binary \
  '[{"id": "mission", "location": "2", "status": 3, "startTime": "-60", "endTime": "2592000", "priority": 1,
     "operate": 1, "jumpOrText": "86"},
    {"id": "callBack", "location": "6", "status": 3, "startTime": "-60", "endTime": "2592000", "sid": 1}]' \
  "$dev/activity/list" >/dev/null || fail "the devserver refused the activity list"

join_client one "$run"
# The windows that open by themselves first, one after the other: the message centre, then
# the gift-code panel.
say one 'wait GameStart 120' 'wait MessageCenterContentShown 60' 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' \
  'wait CloseWindow 10' 'tap BonusExchangePanel/Container/Close' 'wait CloseWindow 10' 'wait 30'
wait_in one '^wait: CloseWindow at frame [0-9]*$' "$(client_out one)"
shown_in one "$icon"
say one "tap $icon" 'wait TaskCenterRecallShown 120' windows
wait_in one '^wait: TaskCenterRecallShown at frame' "$(client_out one)"
quit_all
echo "mission_opens_task_centre: the mission entrance opened the task centre on its recall page"
