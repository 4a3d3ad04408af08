#!/usr/bin/env bash
# The tutorial, the shop and its payments, the start-up windows and the adverts together,
# on clients of one devserver started in the world "harbour"
# (content/devserver/worlds/harbour.json), each driven by sections of its stdin script
# (shop_guides_events.new.txt, shop_guides_events.returning.txt):
#   1. Nell (3001), a new account, plays the tutorial to its end by touches at the
#      screen's middle (the guide's mask, or the blocker over it): the devserver sees the step reports and the expected final profile, and
#      none of the spins, attacks, raids or builds the tutorial answers on the device;
#      then the unlock entrance's guide points at the first locked feature (the bet
#      multiplier, open from the starting island), whose unlock (3700100) starts its guide;
#      a tap on the bet button then shows the new multiple as the floating text;
#   2. Ada (1001), a returning player on island 5, meets the start-up windows in their
#      order (the notice board, whose second row opened closes the first; the message
#      centre, the gift-code panel and the welcome bulletin with its picture page; the
#      super gift bag),
#      spins once on energy (a point for the wheel event, whose first level pays once,
#      and points for the island championship, which she joins with one check),
#      buys coins in the shop (delivered by 360701), trades coins for energy
#      (360703), buys the coins again and is stopped while the delivery is held: after
#      the restart the store's purchase is restored, delivered and consumed once; out
#      of energy, the shortcut chain offers the quick payment, then the energy bottle's
#      advert ("tili") is watched and paid;
#   3. Ada again in a country with local channels: a point card paid at the devserver's
#      provider, delivered by the pushed "localPayReward"; then, with a third puzzle piece
#      (pushed as a reward in 2, when the two pieces known asked nothing, and
#      counted by this login's list), a pushed reward's collection checks the puzzle's
#      first-time guide, which is due: it starts and is played to its end, its finger
#      leading through the activity list's puzzle card to the board, whose two lines
#      follow the introduction before the guide exits;
#   4. Ada once more, with the guard cards open to her: a card box bought for coins
#      (360703), whose two cards, both new, are each shown in the gain window and stored,
#      and the box closed by a tap; they complete group 11, whose reward is claimed
#      ("guardCard/complete") and shown.
# The trackers, over each player's runs: the tutorial, the registration and the store
# purchase reach the analytics stand-in and the attribution tracker once per player, each
# login every time.
# No purchase may show as delivered before its success, and no line the clients printed
# nor any log the log server received may hold a receipt, purchase token, card number
# or device token of the run.
# Every client runs under AddressSanitizer with leak detection and must quit with 0.
# Usage: shop_guides_events.sh RUN [new|returning|local|cards...]   (ISLAND_DATA_DIR: the run's folder, emptied first)
set -euo pipefail
run=$1
shift
# The parts played ("new": the new account, step 1; "returning": step 2; "local": step 3;
# "cards": step 4), each part's checks with it; ctest runs them side by side, each on a
# devserver of its own. A part that runs without the one before it starts from what that
# one leaves, on a device of its own.
parts=" ${*:-new returning local cards} "
part() { [[ "$parts" == *" $1 "* ]]; }
here=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$run")/lib/live-client.sh"

live_server shop_guides_events "$run" --world harbour
pin n 3001
pin r 1001

seen() { wait_in "$1" "$2" "$(client_out "$1")"; }
expect_out() { grep -q "$2" "$(client_out "$1")" || fail "$1: ${3:-no \"$2\"}"; }
out_count() { grep -c "$2" "$(client_out "$1")" || true; }
# CMD UID: how many remote calls of the command the player made.
rpcs() {
  grep "\"cmd\":$1[,}]" "$record" | grep -c "\"uid\":\"$2\"" || true
}
# ID: waits until the client has run every line sent to it so far.
syncs=0
sync() {
  syncs=$((syncs + 1))
  say "$1" "shown sync-$syncs"
  seen "$1" "^absent: sync-$syncs at"
}
# ID: waits until every tap sent to the client so far is made or given up ("buttons"
# answers once the taps before it are done).
taps_done() {
  local before
  before=$(out_count "$1" '^buttons at frame')
  say "$1" buttons
  for _ in $(seq 1200); do
    (($(out_count "$1" '^buttons at frame') > before)) && return 0
    kill -0 "${live_pids[$1]}" 2>/dev/null || fail "$1 ended before its taps were done"
    sleep 0.1
  done
  fail "$1: the taps sent were never done"
}
# ID SECTION: sends the section of the client's stdin script (send_section), and waits
# until it has run (play).
declare -A scripts=([n]=$here/shop_guides_events.new.txt [r]=$here/shop_guides_events.returning.txt)
send_section() {
  local lines
  mapfile -t lines < <(awk -v s="[$2]" '/^\[/ { on = ($0 == s); next } on && !/^#/ && NF' "${scripts[$1]}")
  ((${#lines[@]})) || fail "no section $2 in ${scripts[$1]}"
  say "$1" "${lines[@]}"
}
play() {
  send_section "$1" "$2"
  sync "$1"
}
# ID PATH: closes the window of the close button PATH when it shows.
close_if() {
  say "$1" "shown $2"
  sync "$1"
  if tail -n 3 "$(client_out "$1")" | grep -q "^shown: $2 at"; then
    say "$1" "tap $2" 'wait CloseWindow 10' 'wait 30'
    sync "$1"
  fi
}
# The start-up windows' close buttons by window.
declare -A startup_close=([UINoticeBoard]=UI_NoticeBoard/Container/Close [UIBulletins]=UIBulletins/Container/Close
  [UIGiftBagConfigurableNewNormal]=UIGiftBagConfigurableNewNormal/Container/Close
  [BonusExchangePanel]=BonusExchangePanel/Container/Close
  [UIMessageCenter]=UIMessageCenter/Container/SliderPanel/Panel/Close)
# ID: the notice board's rows: the first opens by itself and opening the second closes it.
notice_rows() {
  local id=$1 file rows=UI_NoticeBoard/Container/Scroll/List/InnerList i start drop=Detail/MaskParent/DropDown
  file=$(client_out "$id")
  for ((i = 0; i < 20; ++i)); do
    start=$(($(wc -l <"$file") + 1))
    say "$id" 'wait 30' "shown $rows/0/$drop" "shown $rows/1/$drop"
    sync "$id"
    tail -n "+$start" "$file" | grep -q "^shown: $rows/0/$drop at" &&
      tail -n "+$start" "$file" | grep -q "^hidden: $rows/1/$drop at" && break
  done
  ((i < 20)) || fail "$id: the notice board's first row did not open by itself"
  start=$(($(wc -l <"$file") + 1))
  say "$id" "tap $rows/1/Detail/ArrowBtn" 'wait 60' "shown $rows/0/$drop" "shown $rows/1/$drop"
  sync "$id"
  tail -n "+$start" "$file" | grep -q "^hidden: $rows/0/$drop at" &&
    tail -n "+$start" "$file" | grep -q "^shown: $rows/1/$drop at" ||
    fail "$id: opening the second notice did not close the first"
  echo "$id: the notice board opened its second row and closed the first"
}
# ID: the bulletin's first page, made once its picture has loaded, and its text: the
# window shows its content only once that picture is in.
bulletin_page() {
  local id=$1 page=UIBulletins/Container/Pages/Viewport/Content/0 i start
  for ((i = 0; i < 20; ++i)); do
    start=$(($(wc -l <"$(client_out "$id")") + 1))
    say "$id" 'wait 30' "shown $page" 'shown UIBulletins/Container/Description'
    sync "$id"
    tail -n "+$start" "$(client_out "$id")" | grep -q "^shown: $page at" && break
  done
  ((i < 20)) || fail "$id: the bulletin shows no picture page"
  echo "$id: the bulletin shows its picture page"
}
# ID: closes the start-up windows as they show, the top one first: the notice board
# alone; then the message centre, the day's gift-code panel, the bulletin and the super
# gift bag, each once its data is in, over or after one another, so a look at each in a
# fixed order would miss one that comes just after its look (and a close tapped under it
# would wait out its ten seconds). The top one's close is tapped and its closing awaited;
# done once three looks in a row (a second of the game each) find none of them on top.
close_startup() {
  local id=$1 file start top tapped= since=0 quiet=0 i noticed= paged=
  file=$(client_out "$id")
  for ((i = 0; i < 60 && quiet < 3; ++i)); do
    start=$(($(wc -l <"$file") + 1))
    say "$id" 'wait 60' windows
    sync "$id"
    top=$(tail -n "+$start" "$file" | grep ' (Popup)$' | tail -n 1 | cut -d' ' -f1 || true)
    if [[ -z "$top" || -z "${startup_close[$top]:-}" ]]; then
      quiet=$((quiet + 1))
      continue
    fi
    quiet=0
    # A window is listed until its closing has played: its button is tapped once it
    # shows, and not again for a few looks (a button that has gone would hold the taps
    # after it for ten seconds).
    if [[ "$tapped" == "$top" ]] && ((since++ < 5)); then continue; fi
    say "$id" "shown ${startup_close[$top]}"
    sync "$id"
    tail -n 3 "$file" | grep -q "^shown: ${startup_close[$top]} at" || continue
    [[ "$top" != UINoticeBoard || -n "$noticed" ]] || { notice_rows "$id"; noticed=1; }
    [[ "$top" != UIBulletins || -n "$paged" ]] || { bulletin_page "$id"; paged=1; }
    say "$id" "tap ${startup_close[$top]}" 'await CloseWindow' 'wait 30'
    tapped=$top since=0
  done
  ((quiet >= 3)) || fail "$id: the start-up windows did not close: $top on top"
}
# ID: starts the client again on its folder, keeping the last run's terminal as
# terminal.N.txt.
runs=()
restart() {
  local id=$1 dir=${live_dirs[$1]} fd
  runs+=("$dir/terminal.${#runs[@]}.txt")
  mv "$dir/terminal.txt" "${runs[-1]}"
  cat "$dir/island-client.log" >>"$dir/island-client.all.log"
  rm -f "$dir/run.txt" "$dir/island-client.log"
  ISLAND_DATA_DIR=$dir "$run" --join "$live_state" --fast $live_sign_in --frames 200000 --device-id "$live_name-$id" \
    --chat-key "$live_chat_key" <"$dir/input" >"$dir/terminal.txt" 2>"$dir/run.txt" &
  live_pids[$id]=$!
  exec {fd}>"$dir/input"
  live_fds[$id]=$fd
}
# KEY ID: the values of KEY in the client's state lines so far, in order.
states() { sed -n "s/^state: .*\b$1=\([0-9-]*\) .*/\1/p" "$(client_out "$2")"; }
# The player's requests of the record in order, one a line: the command of a remote
# call, else the path.
requests_of() {
  grep "\"uid\":\"$1\"" "$record" | sed -n 's/.*"path":"\/android\/m\/gateway\/rpc".*"cmd":\([0-9]*\).*/\1/p;
    t; s/.*"path":"\/android\/m\/\([^"]*\)".*/\1/p'
}
# UID WHAT...: fails unless the player's requests hold WHAT in that order (others between).
in_order() {
  local uid=$1 got
  shift
  got=$(requests_of "$uid" | tr '\n' ' ')
  local rest=" $got"
  for want in "$@"; do
    [[ "$rest" == *" $want "* ]] || fail "$uid: no $want in order among: $got"
    rest=" ${rest#*" $want "}"
  done
}

# REWARD: pushes a reward entry to the player and waits until its window shows.
push_reward() {
  local sent
  sent=$(curl -sfk -X POST --data-binary "{\"msgType\": \"wheelCard\", \"data\": {\"reward\": [$1]}}" "$dev/pic/push") ||
    fail "the devserver would not push $1"
  ((sent > 0)) || fail "no player was connected for the push of $1"
  for _ in $(seq 60); do
    tail -n 2 "$(client_out r)" | grep -q "^shown: UIGainPushReward/Get at" && return 0
    say r "shown UIGainPushReward/Get" 'wait 30'
    sync r
  done
  fail "the pushed reward $1 never showed"
}
guide_checks() { requests_of 1001 | grep -c '^pic/checkGuide/$' || true; }

# ---- 1. the new account's tutorial
if part new; then
  join_client n "$run"
  play n start
  seen n '^await: GameStart'
  # A tap before the dialog line shows is lost: taps until the step ends.
  for step in 2 3; do
    for _ in $(seq 60); do
      grep -q "Step:$step" "$(client_log n)" && break
      play n line
      taps_done n
    done
  done
  wait_in n "event=NewbieGuideFinish,"
  taps_done n
  play n after
  expect_out n '^shown: unlock at frame' "no unlock entrance after the tutorial"
  wait_in n 'Start Guide :FucUnlock$'
  play n unlock
  quit_all
  novice=$(curl -sfk "$dev/guide/novice") || fail "no tutorial record"
  [[ "$novice" == *'"steps":[1,2,3]'* && "$novice" == *'"matched":true'* ]] ||
    fail "the tutorial's reports were not the three steps with the expected profile: $novice"
  [[ "$novice" == *'"calls":{"370000":0,"800004":0,"800006":0,"800008":0}'* ]] ||
    fail "the server was asked what the tutorial answers: $novice"
  (($(rpcs 3700600 3001) == 3)) || fail "3001 made $(rpcs 3700600 3001) step reports, not 3"
  grep -q 'Money:1000' "$(client_log n)" || fail "the final report does not carry the tutorial's coins"
  echo "step 1: the new account played the tutorial to its end, answered on the device"
  # The first locked feature, reachable on the starting island: the entrance's guide, the
  # unlock window naming it, one unlock of it and then its own guide.
  sed -n '/^UIFucUnlockAni UIFucUnlockAni (Popup)$/,/^[^ ]/p' "$(client_out n)" | grep -q '^  Bet multiplier$' ||
    fail "the unlock window did not show the bet multiplier"
  (($(rpcs 3700100 3001) == 1)) || fail "3001 made $(rpcs 3700100 3001) unlocks, not 1"
  [[ "$(curl -sfk "$dev/unlock/calls")" == bet ]] || fail "the unlocks were: $(curl -sfk "$dev/unlock/calls")"
  expect_out n '^wait: BetMultipleNewGuideStarting at frame' "the unlock did not start the bet multiplier's guide"
  expect_out n '^shown: UI_Bet/Text at frame [0-9]* "Bet x2"$' "a tap on the unlocked bet button did not show the multiple over the wheel"
  echo "step 1: after the tutorial the first locked feature (bet) was unlocked from its entrance, its guide started and its button's tap showed the multiple"
fi

# ---- 2. the returning account
if part returning; then
  # The world's championship checks answer in turn, the first one Nell's start: without
  # her, Ada's start and join are answered from the second on.
  part new || curl -sfk -X POST --data-binary '[
    {"Head": {"Code": 0}, "Status": 0, "Rank": 0, "MaxRewardRank": 10, "MaxRewardTime": 86400},
    {"Head": {"Code": 0}, "Status": 1, "Rank": 4, "MaxRewardRank": 10, "MaxRewardTime": 86400}]' \
    "$dev/championship/check" >/dev/null || fail "the devserver refused the championship's checks"
  join_client r "$run"
  play r startup
  close_startup r
  # The start-up windows, in the order they opened.
  order=$(sed -n 's/^island-client: dialog \(UINoticeBoard\|UIMessageCenter\|BonusExchangePanel\|UIBulletins\|UIGiftBagConfigurableNewNormal\):.*/\1/p' \
    "$(client_out r)" | tr '\n' ' ')
  [[ "$order" == "UINoticeBoard UIMessageCenter BonusExchangePanel UIBulletins UIGiftBagConfigurableNewNormal " ]] ||
    fail "the start-up windows opened as: $order"
  expect_out r '^shown: UIBulletins/Container/Description at frame [0-9]* "Welcome to the harbour: boats come in every morning\."' \
    "the welcome bulletin's picture page and text were not shown"
  echo "step 2: on island 5, the start-up windows in order: $order"

  # One spin on energy raises both events' points: the wheel event's first level is reached
  # and paid once; the championship, not joined yet, is joined by its check.
  play r spin
  (($(rpcs 800004 1001) == 1)) || fail "1001 made $(rpcs 800004 1001) spins, not 1"
  (($(rpcs 303002 1001) == 1)) || fail "1001 made $(rpcs 303002 1001) wheel event level rewards (303002), not 1"
  # The start's check and the join's.
  (($(rpcs 306200 1001) == 2)) || fail "1001 made $(rpcs 306200 1001) championship checks (306200), not the start's and one join's"
  (($(rpcs 306206 1001) >= 1)) || fail "the joined championship's ranking was not asked for"
  sed -n '/^await: OnWheelRotateFinish at frame [0-9]*: tili$/,$p' "$(client_out r)" |
    grep -q '^island-client: dialog UIWheelEventRewardPresentation: 1K | Claim$' || fail "the wheel event's level reward was not shown"
  echo "step 2: a spin raised the wheel event to its first level (paid once) and joined the championship"

  play r buy
  (($(rpcs 360701 1001) == 1)) || fail "1001 made $(rpcs 360701 1001) store deliveries, not 1"
  mapfile -t islands < <(states island r)
  [[ "${islands[0]:-}" == 5 ]] || fail "the returning account is not on island 5: ${islands[*]}"
  mapfile -t coins < <(states coins r)
  ((${#coins[@]} == 2 && coins[1] > coins[0])) || fail "the purchase's coins were not shown: ${coins[*]}"
  play r trade
  (($(rpcs 360703 1001) == 1)) || fail "1001 made $(rpcs 360703 1001) trades, not 1"
  mapfile -t energy < <(states energy r)
  ((${#energy[@]} == 3 && energy[2] > energy[1])) || fail "the trade's energy was not shown: ${energy[*]}"
  echo "step 2: coins bought (${coins[0]} to ${coins[1]}) and energy traded (${energy[1]} to ${energy[2]})"

  # The same coins again, the delivery's connection held open: stopped before the reply.
  tips=$(out_count r '^island-client: tip: Purchase complete!$')
  curl -sfk -X POST --data-binary '{"drop": true}' "$dev/slot/hold" >/dev/null || fail "the devserver would not hold"
  # The quit follows the section's last line at once: a --fast client's game runs on while
  # the script checks, and the delivery's retry after its time-out would go through.
  send_section r buy-held
  quit_all
  (($(rpcs 360701 1001) == 2)) || fail "the held delivery was not sent"
  (($(out_count r '^island-client: tip: Purchase complete!$') == tips)) || fail "a held purchase was shown as delivered"
  billing=${live_dirs[r]}/store-billing.json
  grep -q '"unconsumed":\[{' "$billing" || fail "the store holds no unconsumed purchase: $(cat "$billing")"
  # Started again with no energy: the restore delivers the purchase once and consumes it.
  curl -sfk -X POST --data-binary '{"energy": 0}' "$dev/shop/energy" >/dev/null || fail "no energy setting"
  restart r
  play r restored
  (($(rpcs 360701 1001) == 3)) || fail "the restore made $(($(rpcs 360701 1001) - 2)) deliveries, not 1"
  grep -q '"unconsumed":\[\]' "$billing" || fail "the restored purchase was not consumed: $(cat "$billing")"
  expect_out r '^island-client: dialog UIDisplayReward3D' "the restored purchase's reward was not shown"
  echo "step 2: the interrupted purchase was restored after the restart and consumed once"

  close_startup r

  # A third puzzle piece, pushed as a reward: the client knows the two of its last list, so
  # collecting it asks nothing; the devserver counts the piece for the next list.
  push_reward '{"type": "piece", "param": 3, "num": 1}'
  play r collect
  (($(guide_checks) == 0)) || fail "the puzzle guide was checked with two pieces known"
  [[ "$(curl -sfk "$dev/pic/state")" == *'"pic":[1,1,1,0,0,0,0,0,0]'*'"totalNum":3'* ]] ||
    fail "the devserver did not count the third piece: $(curl -sfk "$dev/pic/state")"
  echo "step 2: a third puzzle piece collected from a pushed reward, the guide not checked on two known pieces"
  play r no-energy
  expect_out r '^island-client: dialog UIQuickPay' "the shortcut chain offered no quick payment"
  bottle="Main Scene/EnergyBottleEntrance"
  for _ in $(seq 100); do
    grep -q "^shown: $bottle at frame" "$(client_out r)" && break
    say r "shown $bottle" 'wait 10'
    sync r
  done
  grep -q "^shown: $bottle at frame" "$(client_out r)" || fail "no energy bottle in the main scene"
  play r advert
  paid=
  for _ in $(seq 300); do
    if curl -sfk "$dev/ads/calls" | grep -q "videoAD/reward name=tili"; then paid=1; break; fi
    sleep 0.2
  done
  [[ -n "$paid" ]] || fail "watching the advert never led to a claim"
  play r advert-end
  tili=$(curl -sfk "$dev/ads/calls" | grep "name=tili " || true)
  [[ "$tili" == $'videoAD/pop name=tili justCheck=1 shiftList=0\nvideoAD/pop name=tili justCheck=0 shiftList=0\nvideoAD/reward name=tili param=' ]] || fail "the calls of \"tili\" are not one check, one show and one claim: $tili"
  (($(rpcs 360701 1001) == 3)) || fail "the closed quick payment was paid"
  echo "step 2: out of energy, the quick payment was offered and the energy advert watched and paid"
  quit_all

fi

# For a part on a device of its own: where step 2 leaves the returning player, joined to
# the championship and out of energy.
left_by_step_2() {
  curl -sfk -X POST --data-binary '{"Head": {"Code": 0}, "Status": 1, "Rank": 4, "MaxRewardRank": 10, "MaxRewardTime": 86400}' \
    "$dev/championship/check" >/dev/null || fail "the devserver refused the championship's check"
  curl -sfk -X POST --data-binary '{"energy": 0}' "$dev/shop/energy" >/dev/null || fail "no energy setting"
}

# ---- 3. the returning account in a country with local channels
if part local; then
  curl -sfk -X POST --data-binary '{"country": "vn"}' "$dev/shop/country" >/dev/null || fail "no country setting"
  if [[ -n "${live_dirs[r]:-}" ]]; then
    restart r
  else
    # On a device of its own, where step 2 left her: joined to the championship, out of
    # energy, her third puzzle piece counted.
    left_by_step_2
    curl -sfk -X POST --data-binary '{"picSource": "pic_spring", "pic": [1, 1, 1, 0, 0, 0, 0, 0, 0],
      "friendSend": [0, 0, 0, 0, 0, 0, 0, 0, 0], "powPic": 0, "picDownTime": 259200, "reward": [{"type": "money", "num": 5000}],
      "isComplete": 0, "rewardCount": 0, "rewardLimit": 3, "maxPicSet": 5, "totalNum": 3, "picGuide": 1, "expire": 86400}' \
      "$dev/pic/state" >/dev/null || fail "no puzzle setting"
    join_client r "$run"
  fi
  say r 'await GameStart' 'wait 300'
  sync r
  close_startup r
  play r point-card
  # This login's list counts three pieces: back on the wheel page, the next pushed reward's
  # collection checks the puzzle's first-time guide, which is due, and the forced guide is
  # played until it exits (its mask takes every other tap, so it comes last).
  close_if r UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
  play r wheel-page
  push_reward '{"type": "money", "num": 9}'
  play r collect
  wait_in r 'Start Guide :Puzzle$'
  source "$(dirname "$run")/lib/guide-steps.sh"
  out=$(client_out r) log=$(client_log r) client=${live_pids[r]}
  exec 3>&"${live_fds[r]}"
  guide_step
  guide_step activity/MainEntranceBaseItem/Content/Icon/0
  guide_step pic/Container
  guide_lines Puzzle 6
  exec 3>&-
  quit_all
  # The guide's lines as the client printed them: the introduction, then the board's
  # picture and its piece list, once each; then the guide's end.
  puzzle_lines=$(grep -x "island-client: guide: \(You have puzzle pieces! Let's go and place them\.\|Finish the picture to win its reward\.\|Your pieces wait here\. Trade with friends for the ones you lack\.\)" \
    "$out" | sed 's/^island-client: guide: //' | tr '\n' '|' || true)
  [[ "$puzzle_lines" == "You have puzzle pieces! Let's go and place them.|Finish the picture to win its reward.|Your pieces wait here. Trade with friends for the ones you lack.|" ]] ||
    fail "the puzzle guide's lines were: ${puzzle_lines:-none}"
  grep -q 'Exit Guide :Puzzle$' "$log" || fail "the puzzle guide did not exit"
  out=$(client_out r)
  grep -q '^shown: UIPayResultPanel/StatusIcon .*\[Success\]' "$out" || fail "the point card's result was not a success"
  form=$(grep '"path":"/api/complementary/thaicashcardwebpay"' "$record" | grep -o '"form":"[^"]*"' || true)
  [[ "$form" == '"form":"cardNum=1234567890123&cardId=98765432101&'*'&cardPrintAmount=50000"' ]] ||
    fail "the provider's form was \"$form\""
  (($(rpcs 10006 1001) == 1)) || fail "1001 made $(rpcs 10006 1001) local orders, not 1"
  # A web channel's purchase completes only with the server's push: its tip and reward
  # follow the result window, once each.
  sed -n '/^island-client: dialog UIPayResultPanel/,$p' "$out" | grep -c '^island-client: tip: Purchase complete!$' |
    grep -qx 1 || fail "the point card's purchase did not complete once"
  sed -n '/^island-client: dialog UIPayResultPanel/,$p' "$out" | grep -q '^island-client: dialog UIDisplayReward3D' ||
    fail "the point card's reward was not shown"
  echo "step 3: a point card paid at the provider, delivered by the pushed reward"
  (($(guide_checks) == 1)) || fail "1001 made $(guide_checks) puzzle guide checks, not 1"
  (($(grep -c 'Start Guide :Puzzle$' "$(client_log r)" || true) == 1)) || fail "the puzzle guide did not start once"
  echo "step 3: with three pieces, a pushed reward's check started the puzzle's first-time guide: the activity list's puzzle card, the board's two lines, its end"

fi

# ---- 4. the returning account with the guard cards open: a card box for coins
if part cards; then
  curl -sfk -X POST --data-binary '{"uid": 1001, "unlock": ["bet", "pet", "family", "mineShell", "pic", "guardCard"]}' \
    "$dev/unlock/list" >/dev/null || fail "no unlock setting"
  if [[ -n "${live_dirs[r]:-}" ]]; then
    restart r
  else
    # On a device of its own, where steps 2 and 3 left her: joined to the championship,
    # out of energy, in the country with local channels.
    left_by_step_2
    curl -sfk -X POST --data-binary '{"country": "vn"}' "$dev/shop/country" >/dev/null || fail "no country setting"
    join_client r "$run"
  fi
  say r 'await GameStart' 'wait 300'
  sync r
  close_startup r
  play r card-box
  # The two cards' gain windows, the second until it has stored its card (each first waits
  # for its picture, which the devserver does not have).
  gains() { out_count r '^island-client: dialog UIGuardCardGainCard'; }
  for _ in $(seq 100); do
    (($(gains) == 2)) && break
    say r 'wait 30'
    sync r
  done
  (($(gains) == 2)) || fail "the card box showed $(gains) new cards, not 2"
  for _ in $(seq 100); do
    say r 'shown UIGuardCardGainCard/NormalMask'
    sync r
    tail -n 3 "$(client_out r)" | grep -q '^shown: UIGuardCardGainCard/NormalMask at' || break
    say r 'wait 30'
  done
  play r card-box-end
  quit_all
  out=$(client_out r)
  # The box's cards (1100 and 1101, the whole of group 11) came out of the box window; the
  # group's completion shows after it, then the group's reward (11000 coins from the
  # devserver), which the confirmation pays.
  sed -n '/^island-client: dialog UIGuardCardBoxAnimation/,$p' "$out" | grep -c '^island-client: dialog UIGuardCardGainCard' |
    grep -qx 2 || fail "the card box window did not show its two new cards"
  sed -n '/^island-client: dialog UIGuardCardBoxAnimation/,$p' "$out" | grep -q '^island-client: dialog UIGuardCardGroupRewardAnimat' ||
    fail "the card box did not lead to the group's completion"
  sed -n '/^island-client: dialog UIGuardCardGroupRewardAnimat/,$p' "$out" | grep -q '^island-client: dialog UIDisplayReward3D' ||
    fail "the group's reward was not shown"
  mapfile -t coins < <(states coins r)
  ((${#coins[@]} == 2 && coins[1] - coins[0] == 11000)) || fail "the group's reward did not pay 11000 coins: ${coins[*]}"
  (($(grep -c '"path":"/android/m/guardCard/complete"' "$record") == 1)) || fail "the group's reward was not claimed once"
  echo "step 4: a card box bought for coins completed group 11, whose reward was claimed and shown"
fi

# ---- the record: each player's requests in order
# (the sign-in is the device's, named by no player)
if part new; then
  in_order 3001 3700104 3700600 3700600 3700600 3700100
fi
if part returning; then
  in_order 1001 changeLog/get 800004 306200 303002 360701 360703 360701 360701 videoAD/pop videoAD/reward
fi
if part local; then
  # The last login's list (after the advert's claim, when step 2 ran before) tells the
  # third piece; the guide's check follows the point card.
  if part returning; then in_order 1001 videoAD/reward pic/List/ 10006 pic/checkGuide/; else in_order 1001 pic/List/ 10006 pic/checkGuide/; fi
fi
if part cards; then
  # The card box's trade (after the point card's order, when that part ran before), then
  # the claim of the group its cards complete.
  if part local; then in_order 1001 10006 360703 guardCard/complete; else in_order 1001 360703 guardCard/complete; fi
fi

# ---- no secret in what the clients printed or the log server received
# The store's receipts' signatures and tokens, the point card, the sign-in's keys and
# device token as the devserver issues them (AccountLogin.h), in every line printed and
# the logs as the clients wrote them (what they upload).
secrets=(headless-token- sig:GPA.1000- 1234567890123 98765432101 devserver-mtkey devserver-skey devserver-device-token
  devserver-chat-sign)
for id in "${!live_dirs[@]}"; do
  dir=${live_dirs[$id]}
  cat "$dir/island-client.log" >>"$dir/island-client.all.log"
  for f in "$dir"/terminal*.txt "$dir"/run.txt "$dir/island-client.all.log"; do
    for s in "${secrets[@]}"; do
      if grep -qF -- "$s" "$f"; then
        fail "$f holds \"$s\""
      fi
    done
  done
done

# ---- the trackers, per player over all of the player's runs: the analytics stand-in logs
# each event it is given by name, the attribution tracker each event it hands its
# stand-in by key. What the trackers report once per player stays once across restarts;
# a login is every login.
tracked() {
  awk -v want="$2" 'index($0, "[Log] ") == 1 && length($0) >= length(want) &&
    substr($0, length($0) - length(want) + 1) == want { n++ } END { print n + 0 }' "${live_dirs[$1]}/island-client.all.log"
}
# Ada's logins: two in step 2, one in step 3, one in step 4. Her purchases (step 2's in the
# store, step 3's point card) are tracked once on a device.
logins=0 paid=0
if part returning; then logins=2 paid=1; fi
if part local; then logins=$((logins + 1)) paid=1; fi
if part cards; then logins=$((logins + 1)); fi
for want in "n 1 [AnalyticsHeadless] LogEvent tutorial_begin" "n 1 [AnalyticsHeadless] LogEvent tutorial_complete" \
  "n 1 [Adjust] track event:key=StartedTutorial, value=******" \
  "n 1 [Adjust] track event:key=CompletedTutorial, value=******" \
  "n 1 [AnalyticsHeadless] LogEvent CompletedRegistration" \
  "n 1 [Adjust] track event:key=CompletedRegistration, value=******" \
  "n 1 [AnalyticsHeadless] LogEvent login" "n 1 [Adjust] track event:key=Login, value=******" \
  "r 1 [AnalyticsHeadless] LogEvent CompletedRegistration" \
  "r 1 [Adjust] track event:key=CompletedRegistration, value=******" \
  "r $logins [AnalyticsHeadless] LogEvent login" "r $logins [Adjust] track event:key=Login, value=******" \
  "r $paid [Adjust] track event:key=PaySuccessType_Shop, value=******" \
  "r 0 [AnalyticsHeadless] LogEvent tutorial_begin" "r 0 [Adjust] track event:key=StartedTutorial, value=******"; do
  read -r id times line <<<"$want"
  [[ -n "${live_dirs[$id]:-}" ]] || continue
  got=$(tracked "$id" "$line")
  ((got == times)) || fail "$id: \"$line\" $got times, not $times"
done
echo "the trackers: the tutorial, registration and store purchase once per player, each login every time"
echo "shop_guides_events: ok"
