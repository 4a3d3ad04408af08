#!/usr/bin/env bash
# Runs the client against a fresh devserver in the world of a Thai player in the cash-out
# event (content/devserver/worlds/th_cashout.json: its entrance guide done, a wheel that
# deals a 5 THB prize). The entrance opens the cash-out window on its withdraw page, where
# the first-time walkthrough pays its guide reward (whose claim reports the guide done),
# shows the coin, quota and task areas, sends the player to the lottery page and ends on
# its spin button. (The entrance guide starts when the novice tutorial ends, which a
# guest past the tutorial never sees.) That spin lands on the prize, whose bank form is filled in and confirmed; the application shows in
# review in the log until the devserver's audit push marks it paid. The typed name and
# account number reach no log line but the screen's own.
set -euo pipefail
run=$1
source "$(dirname "$0")/../../../common/tests/e2e/event-client.sh"
main=UI_EarningOnline/Content
cash=UI_EarningOnlineWithdrawCash/Content
account=778899001122
holder=Somchai
live_start cashout_withdraw "$run" --world th_cashout

# The log window's texts in the last dump of the windows.
log_texts() {
  awk '/^UIEarningOnlineLog UI_EarningOnlineLog/ { block = ""; inside = 1; next }
       inside && /^[^ ]/ { inside = 0 }
       inside { block = block $0 "\n" }
       END { printf "%s", block }' "$out"
}

printf '%s\n' "${first_windows[@]}" >&3
printf 'wait 120\ntap earningOnline/MainEntranceBaseItem/Content/Icon/0\n' >&3
wait_for '"cmd":304000' "$record"
wait_for 'Start Guide :EarningOnlineNovice'
wait_for '"cmd":304004' "$record"
guide_step UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
guide_reported 56
# The coin, quota and task areas, each a line (their blocker under the guide's overlay);
# the finger on the lottery tab; the wheel's line; the finger on the spin button, whose tap ends the guide and spins. The driver's
# tap reaches the raw input a frame after the button's click, so its release ends the
# wheel's line, which starts at the click.
guide_line 1
guide_line 2
guide_line 3
guide_step "$main/Tab/Tabs/TabLottery"
guide_step "$main/Tab/PageLottery/Play"
wait_for 'Exit Guide :EarningOnlineNovice'
wait_for '"cmd":304014' "$record"
# The wheel turns for 8.6 s before the prize goes to its withdrawal form.
printf 'wait 720\nwindows\n' >&3
wait_for '^UIEarningOnlineWithdrawCash UI_EarningOnlineWithdrawCash' "$out"
printf 'type %s/Input0 %s\ntype %s/Input1 %s\ntap %s/Confirm\nwait 60\n' "$cash" "$holder" "$cash" "$account" "$cash" >&3
printf 'tap UI_EarningOnlineWithdrawCashConfirm/Content/Confirm\n' >&3
wait_for '"cmd":304008' "$record"
printf 'wait 120\ntap UI_EarningOnlineShare/Content/Close\nwait 60\ntap %s/Log\n' "$main" >&3
wait_for '"cmd":304006' "$record"
printf 'wait 120\nwindows\n' >&3
wait_for '^UIEarningOnlineLog UI_EarningOnlineLog' "$out"
log_texts | grep -qx '  In review' || fail "the new application is not shown in review"

curl -sfk -X POST --data-binary '{}' "$dev/cashout/audit" >/dev/null || fail "the audit was refused"
printf 'wait 120\nwindows\nwait 30\n' >&3
quit_client
! log_texts | grep -qx '  In review' || fail "the audit push did not change the log entry"
[[ $(log_texts | grep -cx '  Paid') -ge 2 ]] || fail "the log does not show both applications paid"
# The windows show the player's own entries on the screen; no printed or logged line,
# the printout of the screen's dialogs included, may hold them.
for secret in "$account" "$holder"; do
  ! cat "$log" "$out" | grep -q "$secret" || fail "a log line holds what the player typed"
done
