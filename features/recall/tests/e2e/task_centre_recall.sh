#!/usr/bin/env bash
# One client on a devserver whose activity list runs the recall ("callBack", sub id 1)
# and whose message list holds one recall reward (type 104): the message centre opens by
# itself, the reward's entry opens the task centre on its recall page (the devserver gets
# the recall list), the recall button sends the ticked friends, the first stage box
# claims its reward and the returned friend's row claims the return reward (each raising
# "RefreshRecallPanel"). A guest's share entries are hidden, so its quiet message fails
# and no batch may reach "callBackAction/callBack": the run checks that none does.
# Usage: task_centre_recall.sh RUN   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
root=$(cd "$(dirname "$run")/.." && pwd)
entry=UIMessageCenter/Container/SliderPanel/Panel/Content/Message/Content/List/InnerList/1/Container/HandleButton/Btn
page=UITaskCenter/Container/Content/Recall

live_server task_centre_recall "$run"
curl -sfk -X POST --data-binary \
  '[{"id": "callBack", "location": "2", "status": 3, "startTime": "-60", "endTime": "2592000", "sid": 1}]' \
  "$dev/activity/list" >/dev/null || fail "the devserver refused the activity list"
protoc --encode=pb.MsgCenterListRsp -I "$root/proto" "$root/proto/interface.proto" \
  <<<'messageList { type: 104 id: 9001 uid: 1003 name: "Chiara" star: 30 }' >"$ISLAND_DATA_DIR/messages.bin" ||
  fail "protoc could not encode the message list"
curl -sfk -X POST --data-binary @"$ISLAND_DATA_DIR/messages.bin" "$dev/message/list" >/dev/null ||
  fail "the devserver refused the message list"

join_client one "$run"
# The message centre comes first, the day's gift-code panel only after the windows over it.
say one 'wait GameStart 120' 'wait MessageCenterContentShown 60' "tap $entry" 'wait TaskCenterRecallShown 60' \
  'wait 60' windows "shown $page/Scroll/List" "tap $page/Recall" 'wait 30' "tap $page/Top/Process/Rewards/Box0/Box" \
  'wait RefreshRecallPanel 30' "shown $page/Top/Process/Rewards/Box0/Box/HasGet" \
  'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'wait CloseWindow 10' \
  "tap $page/Scroll/List/InnerList/0/Button" 'wait 30' 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' \
  'wait RefreshRecallPanel 30' 'wait 10' "shown $page/Scroll/List/InnerList"
wait_in one "^[a-z]*: $page/Scroll/List/InnerList at frame" "$(client_out one)"
grep -q "^shown: $page/Top/Process/Rewards/Box0/Box/HasGet at frame" "$(client_out one)" ||
  fail "the claimed stage box does not show its mark"
# The returned friend's row is gone once claimed: three recallable rows are left.
grep -q "^shown: $page/Scroll/List/InnerList at frame [0-9]* \[0, 1, 2\]" "$(client_out one)" ||
  fail "the claimed return reward's row is still listed"
# The returned friend's row above the recallable ones (the built-in friends on the list).
sed -n '/^UITaskCenter UITaskCenter/,/^shown/p' "$(client_out one)" | tr -d '\n' | grep -q 'Chiara.*Ada.*Bruno.*Dmitri' ||
  fail "the recall page does not list the returned and recallable friends"
quit_all
grep -q 'callBackAction/getcallBackList' "$record" || fail "no recall list request reached the devserver"
grep -q 'callBackAction/callReward' "$record" || fail "no stage claim reached the devserver"
grep -q 'callBackAction/backReward' "$record" || fail "no return claim reached the devserver"
if grep -q 'callBackAction/callBack"' "$record"; then fail "a guest's recall reached the devserver"; fi
echo "task_centre_recall: the task centre opened on the recall page and a stage reward was claimed"
