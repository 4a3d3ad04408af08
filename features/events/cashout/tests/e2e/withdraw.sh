#!/usr/bin/env bash
# Runs the client against a fresh devserver in the world of a Thai player in the cash-out
# event (content/devserver/worlds/th_cashout.json: its guides done, a wheel that deals a
# 5 THB prize). The entrance opens the cash-out window; a spin on the lottery page lands
# on the prize, whose bank form is filled in and confirmed; the application shows in
# review in the log until the devserver's audit push marks it paid. The typed name and
# account number reach no log line but the screen's own.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/live-client.sh"
main=UI_EarningOnline/Content
cash=UI_EarningOnlineWithdrawCash/Content
account=778899001122
holder=Somchai
live_client cashout_withdraw "$run" --world th_cashout
devserver_url

# The log window's texts in the last dump of the windows.
log_texts() {
  awk '/^UIEarningOnlineLog UI_EarningOnlineLog/ { block = ""; inside = 1; next }
       inside && /^[^ ]/ { inside = 0 }
       inside { block = block $0 "\n" }
       END { printf "%s", block }' "$out"
}

printf 'await GameStart\nwait 120\ntap earningOnline/MainEntranceBaseItem/Content/Icon/0\n' >&3
wait_for '"cmd":304000' "$record"
printf 'wait 120\ntap %s/Tab/Tabs/TabLottery\nwait 30\ntap %s/Tab/PageLottery/Play\n' "$main" "$main" >&3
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
printf 'wait 120\nwindows\nwait 30\nquit\n' >&3
status=0
wait "$client" || status=$?
[[ "$status" == 0 ]] || fail "the client exited with $status"
! log_texts | grep -qx '  In review' || fail "the audit push did not change the log entry"
[[ $(log_texts | grep -cx '  Paid') -ge 2 ]] || fail "the log does not show both applications paid"
# The windows show the player's own entries on the screen; no printed or logged line,
# the printout of the screen's dialogs included, may hold them.
for secret in "$account" "$holder"; do
  ! cat "$log" "$out" | grep -q "$secret" || fail "a log line holds what the player typed"
done
