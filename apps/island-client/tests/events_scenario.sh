# Sourced by events.sh: the scenario that visits the events of the world "carnival" in a
# row, and the checks of one run. Each visit opens the event from its entrance (or its
# card in the activity panel), plays the steps the event's own end-to-end script proves
# and leaves it (its popups closed), back on the main screen. The boss raid comes last:
# once it is left, the guide to the wheel takes the main screen's taps.
# CARNIVAL_EVENTS="lottery pass ..." visits only those (when one visit is being worked on).
live_name=events
# The events the scenario visits, in order.
carnival_events='lottery treasurehunt pass scratchcard smasheggs puzzle ordermission wishtree recruitment cashout mining slingshot bossraid'
# [EVENT...]: sets $visits to those events (else $CARNIVAL_EVENTS, else all of them) in
# the scenario's order.
choose_events() {
  local wanted=" ${*:-${CARNIVAL_EVENTS:-$carnival_events}} " event
  for event in $wanted; do
    [[ " $carnival_events " == *" $event "* ]] || { echo "events: no event \"$event\" (events: $carnival_events)" >&2; exit 2; }
  done
  if [[ "$wanted" == *" smasheggs "* && "$wanted" != *" pass "* ]]; then
    echo "events: smasheggs plays the hammer the pass's spin fills: visit pass with it" >&2
    exit 2
  fi
  visits=
  for event in $carnival_events; do
    [[ "$wanted" != *" $event "* ]] || visits+="${visits:+ }$event"
  done
}
# What the withdrawal form is given: no line of the run may hold them.
account=778899001122
holder=Somchai
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton

# Lines to the client.
cmd() { printf '%s\n' "$@" >&3; }
# Waits until the client has run every line sent to it so far.
syncs=0
sync() {
  syncs=$((syncs + 1))
  cmd "shown sync-$syncs"
  wait_for "^absent: sync-$syncs at" "$out"
}
# PATTERN: asks for the windows every half second of the game (two minutes of it at most)
# until a line of a new listing matches PATTERN: a window that comes after an animation
# is looked for, not waited out by a fixed wait as long as the slowest one.
listed() {
  local i start
  for ((i = 0; i < 240; ++i)); do
    start=$(($(wc -l <"$out") + 1))
    cmd 'wait 30' windows
    sync
    tail -n "+$start" "$out" | grep -q "$1" && return 0
  done
  fail "no window $1 came"
}
# The requests alone: a network statistics file the log server received names them too.
count() { grep -v '^{"netstat"' "$record" | grep -c "$1" || true; }
# N PATTERN WHAT: waits (about 2 min: a loaded machine slows the client) until the record
# holds N lines of PATTERN.
expect_record() {
  for _ in $(seq 2400); do
    (($(count "$2") >= $1)) && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before $3"
    sleep 0.05
  done
  fail "$3 (the record holds $(count "$2") of $2, not $1)"
}
# The popups the back key does not close, by their own buttons: a reward on show, the
# treasure hunt.
declare -A close_of=([UIDisplayReward3D]=UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
  [UIActivityReward]=UI_ActivityReward/Claim [UITreasureHuntMainView]=UITreasureHuntMainView/Container/BottomUI/BtnBack)
# [EXIT MARKER]: leaves the event on show: closes every popup over the main screen (the
# back key; a reward on show by its own button), then taps EXIT while MARKER shows.
leave() {
  local i start block top tapped= since=0
  for ((i = 0; i < 30; ++i)); do
    start=$(($(wc -l <"$out") + 1))
    cmd 'wait 60' windows ${2:+"shown $2"}
    sync
    block=$(tail -n "+$start" "$out")
    top=$(grep ' (Popup)$' <<<"$block" | tail -n 1 | cut -d' ' -f1 || true)
    if [[ -n "$top" ]]; then
      # A popup closing by its button is listed until its closing has played: its button
      # is tapped once it shows, and not again for a few looks (a second of the game
      # each); a tap on a button that has gone would wait ten seconds for it and hold up
      # every tap after it.
      if [[ -n "${close_of[$top]:-}" ]]; then
        if [[ "$tapped" == "$top" ]] && ((since++ < 5)); then continue; fi
        ask "${close_of[$top]}"
        [[ "$answer" == shown:* ]] || continue
        cmd "tap ${close_of[$top]}"
        taps_done
        tapped=$top since=0
      else
        cmd 'key Escape'
      fi
      continue
    fi
    if [[ -n "${2:-}" ]] && grep -q "^shown: $2 at" <<<"$block"; then
      if [[ $1 == key:* ]]; then cmd "key ${1#key:}" 'wait 120'; else cmd "tap $1" 'wait 120'; fi
      continue
    fi
    return 0
  done
  fail "the event's windows did not close: $(grep ' (Popup)$' <<<"$block" | tr '\n' ' ')"
}

start_client() {  # run pass
  local run=$1 input=$ISLAND_DATA_DIR/input
  mkdir -p "$ISLAND_DATA_DIR"
  record=$ISLAND_DATA_DIR/requests-$2.jsonl
  log=$ISLAND_DATA_DIR/island-client.log
  out=$ISLAND_DATA_DIR/terminal-$2.txt
  rm -f "$input" "$log" "$record" "$out"
  mkfifo "$input"
  ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 400000 --world carnival <"$input" \
    >"$out" 2>"$ISLAND_DATA_DIR/run-$2.txt" &
  client=$!
  exec 3>"$input"
  live_at_exit 'live_kill "$client" 2>/dev/null || true'
  trap live_exit EXIT
  # devserver_url reads run.txt
  local port=
  for _ in $(seq 600); do
    port=$(sed -n 's/.*HTTPS port \([0-9]*\)).*/\1/p' "$ISLAND_DATA_DIR/run-$2.txt" 2>/dev/null || true)
    [[ -n "$port" ]] && break
    sleep 0.1
  done
  [[ -n "$port" ]] || fail "the devserver did not start"
  dev=https://127.0.0.1:$port/dev
}

visit_lottery() {
  local board=UIHammyLotteryPanel
  cmd 'tap hammyParty/MainEntranceBaseItem/Content/Icon/0'
  # (its entering animation plays at the first opening only)
  wait_for '^island-client: dialog UIHammyLotteryPanel' "$out"
  cmd 'wait 120' "tap $board/Content/Buttons/Left"
  wait_for '"cmd":300002' "$record"
  # The draw's reward window once its wheel has stopped.
  listed '^UIActivityReward '
  cmd 'tap UI_ActivityReward/Claim' 'wait 120' 'tap Item/Box'
  wait_for '"cmd":300004' "$record"
  cmd 'wait 300' 'tap Confirm/BtnConfirm' 'wait 120'
  leave
  echo "lottery: a draw and its stage box"
}

# The activity panel's card of the event ID, the list dragged on DRAGS times first (a card
# below the list's first screen lies off the screen until then).
from_panel() {
  local drags=() i
  for ((i = 0; i < ${2:-0}; ++i)); do
    drags+=('down UIActionActivity/Container/Scroll' 'move 540 1500' 'move 540 2100' 'up 540 2100' 'wait 30')
  done
  cmd 'tap activity/MainEntranceBaseItem/Content/Icon/0' 'await WindowChange' 'wait 60' "${drags[@]}" "tap $1/Container"
}
visit_treasurehunt() {
  local view=UITreasureHuntMainView/Container/Content/Machine map=UILuaTreasureHuntMap/Content/CloseBtn i
  cmd 'until spinning=0 input=1' 'tap luna/MainEntranceBaseItem/Content/Icon/0' 'wait 120'
  # Once a day the map opens over the view: closed.
  for ((i = 0; i < 30; ++i)); do
    start=$(($(wc -l <"$out") + 1))
    cmd "shown $map" "shown $view/BtnGroup/PlayBtn"
    sync
    if tail -n "+$start" "$out" | grep -q "^shown: $map at"; then cmd "tap $map" 'wait 60'; continue; fi
    tail -n "+$start" "$out" | grep -q "^shown: $view/BtnGroup/PlayBtn at" && break
    cmd 'wait 60'
  done
  local plays
  plays=$(count '"cmd":305004')
  cmd 'wait 120' "tap $view/BtnGroup/PlayBtn"
  expect_record $((plays + 1)) '"cmd":305004' "the first treasure-hunt play was not sent"
  cmd 'wait 600' "tap $view/BtnGroup/PlayBtn"
  expect_record $((plays + 2)) '"cmd":305004' "the second treasure-hunt play was not sent"
  expect_record 1 '"cmd":305006' "the treasure hunt's stage 1 was not claimed"
  wait_for '^island-client: dialog UILuckyBox' "$out"
  cmd 'wait 120'
  # The chest goes at a tap off its centre, below it: once the box has closed by itself, a
  # tap that still comes must land on nothing of the main screen (the left column holds
  # the events' entrances).
  for ((i = 0; i < 60; ++i)); do
    start=$(($(wc -l <"$out") + 1))
    cmd 'down 540 1460' 'wait 1' 'up 540 1460' 'wait 60' 'shown UILuckyBox/EmptyForRaycast'
    sync
    tail -n "+$start" "$out" | grep -q '^shown: UILuckyBox/EmptyForRaycast at frame' || break
  done
  leave
  echo "treasure hunt: two plays, stage 1's chest"
}

# Waits until the client has made every tap sent to it so far (each waits up to ten
# seconds of the game for its target).
taps_done() {
  local before
  before=$(grep -c '^buttons at frame' "$out" || true)
  cmd buttons
  for _ in $(seq 2400); do
    (($(grep -c '^buttons at frame' "$out" || true) > before)) && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before its taps were made"
    sleep 0.05
  done
  fail "the client did not make its taps"
}

# The boss raid's calls, and how many of ENDPOINT.
raid_calls() { curl -sfk "$dev/dungeon/calls" || echo '[]'; }
raid_count() { { raid_calls | grep -o "\"path\":\"$1\"" || true; } | wc -l; }
# PATH COUNT-COMMAND: taps PATH until the count is above 0, one tap at a time: each is
# made (or given up) before the next is sent, so none is left waiting for a window that
# has gone.
tap_for_call() {
  local i
  for ((i = 0; i < 30; ++i)); do
    (($($2) > 0)) && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended before tapping $1 brought its call"
    cmd "tap $1"
    taps_done
    for _ in $(seq 6); do
      (($($2) > 0)) && return 0
      cmd 'wait 30'
      sync
    done
  done
  return 1
}
# Taps PATH until the devserver has received a call of ENDPOINT.
raid_tap_for() {  # path endpoint
  tap_for_call "$1" "raid_count $2" || fail "tapping $1 never asked $2: $(raid_calls)"
}
# A screen point's finger follows the screen's resolution (full 1080 × 1920, or the
# reduced 540 × 960): the size that worked first is kept.
size=
# WIDTH HEIGHT: a hold of the cannon's button, 700 below the view's middle, 32 frames
# (0.53 s) long, near the perfect zone; returns once the client has run it.
hold() {
  local x=$(($1 / 2)) y=$(($2 / 2 - 700 * $2 / 1920)) done
  done=$(grep -c 'coins=' "$out" || true)
  cmd "down $x $y" 'wait 32' "up $x $y" 'wait 120' state
  for _ in $(seq 1200); do
    (($(grep -c 'coins=' "$out" || true) > done)) && return 0
    sleep 0.05
  done
  fail "the client did not run the hold"
}
# COUNT-COMMAND BEFORE: whether the count has grown past BEFORE within three seconds of
# the game (the client's pace, not the wall clock's).
grown() {
  for _ in $(seq 6); do
    (($($1) > $2)) && return 0
    cmd 'wait 30'
    sync
  done
  (($($1) > $2))
}
attacks() { raid_count dungeon/attack; }
shoot_cannon() {
  local before
  before=$(attacks)
  for _ in $(seq 10); do
    if [[ -z "$size" || "$size" == "1080 1920" ]]; then
      hold 1080 1920
      grown attacks "$before" && { size="1080 1920"; return 0; }
    fi
    if [[ -z "$size" || "$size" == "540 960" ]]; then
      hold 540 960
      grown attacks "$before" && { size="540 960"; return 0; }
    fi
  done
  fail "a held shot sent no attack (sent: $(attacks))"
}
visit_bossraid() {
  local summon=UI_DungeonMain/Panels/Bottom/SummonButton confirm=UIConfirmOptionWithProperty/UISmallWin/LargeBtn
  cmd 'until spinning=0 input=1'
  raid_tap_for dungeon/MainEntranceBaseItem/Content/Icon/0 dungeon/entrance
  for _ in $(seq 60); do
    (($(raid_count dungeon/create) > 0)) && break
    kill -0 "$client" 2>/dev/null || fail "the client ended before the summon"
    cmd "tap $summon" 'wait 60' "tap $confirm" 'wait 30'
    taps_done
    cmd 'wait 60'
    sync
  done
  (($(raid_count dungeon/create) > 0)) || fail "the summon never asked dungeon/create: $(raid_calls)"
  # The boss flies in before the cannon takes a shot.
  cmd 'wait 600'
  down() { curl -sfk "$dev/dungeon/pushes" | grep -q '"type":"over"'; }
  for _ in $(seq 6); do
    down && break
    shoot_cannon
  done
  down || fail "the boss is still up after the shots: $(curl -sfk "$dev/dungeon/state")"
  for _ in $(seq 120); do
    cmd windows
    sync
    grep -q '^UIDungeonReward ' "$out" && break
    cmd 'wait 60'
  done
  grep -q '^UIDungeonReward ' "$out" || fail "the raid's reward window never opened"
  raid_tap_for UI_DungeonRewardGet/CloseBtn dungeon/reward
  cmd 'wait 120'
  local order
  order=$(raid_calls | grep -o '"path":"dungeon/[a-z]*"' | sed 's/"path":"dungeon\///; s/"//' | uniq | tr '\n' ' ')
  [[ "$order" == "entrance create attack detail reward " ]] || fail "the raid's calls are not in order: $order"
  # The raid's main overlay lies over the main screen: its exit button leaves it.
  leave UI_DungeonExit/Container/ExitButton "$summon"
  echo "boss raid: summoned, shot down with held shots, its reward claimed"
}

# PATH TEXT: asks every half second of the game until PATH shows TEXT (about a minute
# of it).
shown_until() {
  local i
  for ((i = 0; i < 120; ++i)); do
    cmd 'wait 30' "shown $1"
    sync
    grep -q "shown: $1 at frame [0-9]* \"$2\"" "$out" && return 0
  done
  fail "$1 does not show \"$2\""
}
visit_pass() {
  local top=UIPass/Content/Top rows=UIPass/Content/Middle/List/List/InnerList claims
  # A spin onto the score symbols: its medals fly to the pass, its hammer to smash eggs,
  # whose go panel then opens (and is put off until that event's visit).
  cmd 'until spinning=0 input=1' "tap $wheel" 'await ActivityStatistic' 'wait 600'
  sync
  leave
  claims=$(count '"cmd":3700702')
  cmd 'until spinning=0 input=1' 'tap passMedal/MainEntranceBaseItem/Content/Icon/0'
  shown_until "$top/Progress/Current" 55
  cmd "tap $rows/2/Free/Claim"
  expect_record $((claims + 1)) '"cmd":3700702' "the pass's level 2 was not claimed"
  cmd 'tap UIPassDisplayReward/Content/ClaimAll'
  expect_record $((claims + 2)) '"cmd":3700702' "the pass's claim all was not sent"
  cmd 'wait 300' 'tap Confirm/BtnConfirm' 'wait 120'
  leave
  echo "pass: a claim and a claim all after a spin"
}

visit_scratchcard() {
  local card=UIScratchCard/Content i
  from_panel scratchCard
  shown_until "$card/Gain/QuickBuy/Button/Price" 20
  # The paid fill: the bar's cards, the first dealt at once, scratched position by position.
  cmd "tap $card/Gain/QuickBuy/Button"
  expect_record 1 'scratchCard/exchange' "the scratch cards' quick buy was not sent"
  shown_until "$card/Board/Positions/Position0/LuckyNum" 7
  for i in 0 1 2 3 4 5; do cmd "tap $card/Board/Positions/Position$i" 'wait 90'; done
  expect_record 6 'scratchCard/open' "the card was not scratched to its end"
  local start
  start=$(($(wc -l <"$out") + 1))
  listed '^UIActivityReward \|^UIDisplayReward'
  # The event's reward window when it comes (a tap on one that is not there would wait
  # ten seconds for it), then the reward on show.
  if tail -n "+$start" "$out" | grep -q '^UIActivityReward '; then cmd 'tap UI_ActivityReward/Claim' 'wait 60'; fi
  cmd 'tap Confirm/BtnConfirm' 'wait 120'
  leave
  echo "scratch card: bought and scratched to its reward"
}

visit_smasheggs() {
  local eggs=UI_SmashEggs/Content/Eggs
  # The hammer the pass's spins filled: the go panel offers the run.
  local i start
  start=$(($(wc -l <"$out") + 1))
  # In game time (a second a turn), however slow the machine.
  for ((i = 0; i < 60; ++i)); do
    tail -n "+$start" "$out" | grep -q 'dialog UISmashEggsGoPanel' && break
    ((i % 10 == 0)) && from_panel guess
    cmd 'wait 60'
    sync
  done
  tail -n "+$start" "$out" | grep -q 'dialog UISmashEggsGoPanel' || fail "the smash eggs' go panel never came"
  cmd 'tap UI_SmashEggsGoPanel/Content/Go' 'await EnterSmashEggs'
  wait_for '^await: EnterSmashEggs' "$out"
  cmd "tap $eggs/Egg1/EggItem/Button" 'wait 600'
  expect_record 1 '"cmd":360802' "the first egg was not smashed"
  cmd "tap $eggs/Egg1/EggItem/Button" 'tap UI_SmashEggsRevive/Content/Revive'
  expect_record 1 '"cmd":360804' "the revive was not paid"
  cmd 'wait 120' "tap $eggs/Egg2/EggItem/Button" 'wait 600' "tap $eggs/Egg3/EggItem/Button"
  expect_record 1 '"cmd":360806' "the run's final reward was not asked"
  cmd 'tap UI_SmashEggsFinalReward/Content/Claim'
  listed '^UIActivityReward \|^UIDisplayReward'
  cmd 'tap Confirm/BtnConfirm' 'wait 120'
  leave
  echo "smash eggs: a run with a revive"
}

visit_puzzle() {
  local board=UI_Puzzle/Container/Body id
  # The activity list stays under the board, whose own back holds it: leave closes it
  # once the board has gone with the reward.
  from_panel pic
  cmd 'wait 300'
  for id in 1 2 3 4 5 6 7 8 9; do cmd "tap $board/List/$id" 'wait 150'; done
  expect_record 1 'pic/take' "the puzzle's pieces were not taken"
  cmd 'wait 300' "tap $board/Gift" 'wait 120' 'tap UI_PuzzleRewardDetail/Content/Claim'
  expect_record 1 'pic/reward/' "the puzzle's set reward was not claimed"
  cmd 'wait 300' 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'wait 120'
  leave
  echo "puzzle: its pieces placed, the set reward claimed"
}

visit_ordermission() {
  local i taps id claims=0
  from_panel fruit
  expect_record 1 'fruit/list' "the order window did not ask for its list"
  # Its first opening's guide: a tap on the blocker ends each line.
  for ((i = 0; i < 12; ++i)); do
    grep -q 'Exit Guide :IndentMission' "$log" && break
    grep -q 'Start Guide :IndentMission' "$log" || { cmd 'wait 60'; sync; continue; }
    cmd 'tap GameCanvas/DisableAll' 'wait 30'
    sync
  done
  for id in 11 12; do
    cmd 'wait 120' "tap Items/$id" 'wait 120' 'tap UI_IndentMissionReward/Content/Claim'
    claims=$((claims + 1))
    expect_record "$claims" 'fruit/simpleReward' "order $id was not filled"
    cmd 'wait 300' 'tap Confirm/BtnConfirm' 'wait 120'
  done
  leave
  echo "order missions: two orders filled"
}

visit_wishtree() {
  local wish
  from_panel wishTree
  expect_record 1 '"path":"/android/m/wishTree/check"' "the wish tree did not open"
  for wish in 1 2; do
    cmd 'wait 120' 'tap UIWishTree/Container/Buttons/Button0'
    expect_record "$wish" '"path":"/android/m/wishTree/wish"' "wish $wish was not sent"
    cmd 'wait 180' 'tap UI_ActivityReward/Claim'
  done
  cmd 'wait 120' 'tap SelfTarget/Items/0/Box'
  expect_record 1 '"path":"/android/m/wishTree/reward"' "the wish tree's box was not claimed"
  cmd 'wait 300' 'tap Confirm/BtnConfirm' 'wait 120'
  leave
  echo "wish tree: two wishes and a box"
}

visit_recruitment() {
  curl -sfk -X POST --data-binary '{}' "$dev/recruitment/push" >/dev/null || fail "the devserver refused the recruit's push"
  cmd 'wait 60'
  from_panel recruitment 2
  cmd 'wait 120' windows
  wait_for '^UIRecruitmentCard ' "$out"
  cmd 'tap UIRecruitmentCard/Container/Right'
  expect_record 1 '"path":"/android/m/recruitment/sure"' "the recruit was not confirmed"
  cmd 'wait 120'
  leave
  echo "recruitment: the pushed recruit confirmed"
}

visit_cashout() {
  local main=UI_EarningOnline/Content cash=UI_EarningOnlineWithdrawCash/Content
  # The panel's card opens the invitation window, whose jump leads on to the main window.
  from_panel earningOnline 2
  expect_record 1 '"cmd":304000' "the cash-out window did not open"
  cmd 'wait 120' 'tap UIEarningOnlineInvite/Content/Jump' 'wait 120'
  cmd 'wait 120' "tap $main/Tab/Tabs/TabLottery" 'wait 30' "tap $main/Tab/PageLottery/Play"
  expect_record 1 '"cmd":304014' "the cash-out wheel did not spin"
  listed '^UIEarningOnlineWithdrawCash UI_EarningOnlineWithdrawCash'
  cmd "type $cash/Input0 $holder" "type $cash/Input1 $account" "tap $cash/Confirm" 'wait 60' \
    'tap UI_EarningOnlineWithdrawCashConfirm/Content/Confirm'
  expect_record 1 '"cmd":304008' "the withdrawal was not applied for"
  cmd 'wait 120' 'tap UI_EarningOnlineShare/Content/Close' 'wait 60' "tap $main/Log"
  expect_record 1 '"cmd":304006' "the application log was not asked for"
  cmd 'wait 120'
  sync
  curl -sfk -X POST --data-binary '{}' "$dev/cashout/audit" >/dev/null || fail "the audit was refused"
  cmd 'wait 120' windows
  sync
  leave key:Escape "$main/Log"
  echo "cash-out: a spin, a bank withdrawal and its audit push"
}

# PROP PATH [LINE]: drags the mining prop PROP from its button onto the cell at PATH (under
# the board's blocks); returns once the client has run LINE after it (by default: until
# the use has ended and input is back).
mine_drag() {
  local at=UI_Minecraft/Map/BlockRoot/Blocks/$2
  cmd "down UI_Minecraft/Map/Props/$1" "move $at" "up $at" 'wait 120' "${3:-until input=1}"
  sync
}
visit_mining() {
  local reward='^island-client: dialog UIConfirmOptionWithProperty' rewards
  rewards=$(grep -c "$reward" "$out" || true)
  cmd 'until spinning=0 input=1' 'tap minecraft/MainEntranceBaseItem/Content/Icon/0'
  wait_for '^island-client: dialog UIMinecraft:' "$out"
  # The newcomer reward (the world's player has it in each run); its claim starts the
  # board's guide at once, once on the device (check_events: in the first run only).
  expect_record 1 '"cmd":306008' "the mining newcomer reward was not asked"
  for _ in $(seq 1200); do
    (($(grep -c "$reward" "$out" || true) > rewards)) && break
    sleep 0.05
  done
  (($(grep -c "$reward" "$out" || true) > rewards)) || fail "the mining newcomer reward did not show"
  cmd 'wait 60' 'tap UIConfirmOptionWithProperty/UISmallWin/LargeBtn' 'wait 60'
  sync
  if grep -q 'Start Guide :Minecraft' "$log"; then
    guide_step
    # Its drag holds until the first dig: the first shovel; then its closing line holds
    # the input.
    mine_drag Shovel 1/top/Block0 'wait 1'
    guide_step
    wait_for 'Exit Guide :Minecraft' "$log"
    cmd 'wait 120' 'until input=1'
  else
    mine_drag Shovel 1/top/Block0
  fi
  mine_drag Shovel 1/top/Block4
  mine_drag Bomb 1/bottom/Block0
  mine_drag Firework 1/bottom/Block4
  leave
  expect_record 1 '"cmd":306004' "no dig report was sent"
  echo "mining: a dig with each prop"
}

# The slingshot's calls as the devserver received them.
sling_calls() { curl -sfk "$dev/slingshot/calls" || echo '[]'; }
# PATH: how many calls of PATH the devserver received.
sling_count() { { sling_calls | grep -o "\"path\":\"$1\"" || true; } | wc -l; }
sling_shots() { sling_count slingshot/shot/; }
# WIDTH HEIGHT PULL: the pouch, 290 below the view's middle, pulled down by PULL view
# units; returns once the client has run the pull.
sling_pull() {
  local x=$(($1 / 2)) y=$(($2 / 2 - 290 * $2 / 1920)) to done
  to=$((y - $3 * $2 / 1920))
  done=$(grep -c 'coins=' "$out" || true)
  cmd 'wait 60' "down $x $y" 'wait 2' "move $x $(((y + to) / 2))" 'wait 2' "move $x $to" 'wait 2' "up $x $to" 'wait 60' state
  for _ in $(seq 2400); do
    (($(grep -c 'coins=' "$out" || true) > done)) && return 0
    kill -0 "$client" 2>/dev/null || fail "the client ended during a pull"
    sleep 0.05
  done
  fail "the client did not run the pull"
}
# BEFORE: whether a shot past BEFORE has reached the devserver within six seconds of the
# game (the client's pace, not the wall clock's).
sling_shot_sent() {
  for _ in $(seq 6); do
    (($(sling_shots) > $1)) && return 0
    cmd 'wait 60'
    sync
  done
  (($(sling_shots) > $1))
}
# PULL: one shot. A pull shoots only once a bird sits in the pouch: pulled until one is
# sent, in both screen sizes until one of them has shot (that size is kept).
sling_size=
sling_shoot() {
  local before
  before=$(sling_shots)
  for _ in $(seq 20); do
    if [[ -z "$sling_size" || "$sling_size" == "1080 1920" ]]; then
      sling_pull 1080 1920 "$1"
      sling_shot_sent "$before" && { sling_size="1080 1920"; return 0; }
    fi
    if [[ -z "$sling_size" || "$sling_size" == "540 960" ]]; then
      sling_pull 540 960 "$1"
      sling_shot_sent "$before" && { sling_size="540 960"; return 0; }
    fi
  done
  fail "a pull of $1 sent no shot (sent: $(sling_shots))"
}
# WINDOW: whether the client lists the window WINDOW now.
sling_lists() {
  local start
  start=$(($(wc -l <"$out") + 1))
  cmd windows
  sync
  tail -n "+$start" "$out" | grep -q "^$1 "
}
# WINDOW BUTTON: once WINDOW shows (within about a minute of the game), taps BUTTON until
# it has gone.
sling_close() {
  local i
  for ((i = 0; i < 60; ++i)); do
    sling_lists "$1" && break
    ((i < 59)) || fail "the window $1 never opened"
    cmd 'wait 60'
  done
  local j
  for ((i = 0; i < 30; ++i)); do
    sling_lists "$1" || return 0
    cmd "tap $2"
    taps_done
    # Listed until its closing has played: a few looks before the next tap, which would
    # wait ten seconds for a button that has gone.
    for ((j = 0; j < 5; ++j)); do
      cmd 'wait 60'
      sling_lists "$1" || return 0
    done
  done
  fail "the window $1 did not close"
}
# The advert offer over the exchange window: its tag, then Watch in the advert's confirm
# window; once the claim is paid, the window's count shows the limit it raised (9).
sling_advert_limit() {
  local tag=AngryBirdExchangePanel/Content/SubsidyTag/HangItem/Tag i start
  cmd "tap $tag"
  taps_done
  listed '^UIConfirmAdvertising '
  tap_for_call UIConfirmAdvertising/UiContent/Watch 'sling_advert_claims' ||
    fail "watching the exchange's advert led to no claim"
  for ((i = 0; i < 60; ++i)); do
    start=$(($(wc -l <"$out") + 1))
    cmd 'wait 30' 'shown AngryBirdExchangePanel/Content/Count'
    sync
    tail -n "+$start" "$out" | grep -q '^shown: AngryBirdExchangePanel/Content/Count .*/9"' && {
      echo "slingshot: the advert raised the exchange limit to 9"
      return 0
    }
  done
  fail "the exchange window never showed the raised limit: $(grep '^shown: AngryBirdExchangePanel/Content/Count' "$out" | tail -n 1)"
}
sling_advert_claims() { { curl -sfk "$dev/ads/calls" || true; } | grep -c 'videoAD/reward name=slingshotRewardLimit' || true; }
visit_slingshot() {
  local entrance=slingshot/MainEntranceBaseItem/Content/Icon/0 order
  cmd 'until spinning=0 input=1'
  # The entrance shows once the activity list is in.
  tap_for_call "$entrance" 'sling_count action/detail/' || fail "the entrance never asked the slingshot's detail"
  # A quarter of the way twice, then a full pull.
  sling_shoot 40
  sling_shoot 40
  sling_shoot 400
  # The exchange's first option (pictures 1 to 3, all held), claimed once; then its
  # reward on show, closed by its own button.
  cmd 'wait 60' 'tap MainUI/Exchange' 'wait 60' 'tap AngryBirdExchangePanel/Content/Option0' 'wait 60'
  tap_for_call AngryBirdRewardPanel/Content/Claim 'sling_count action/reward/' || fail "the exchange was not claimed"
  order=$(sling_calls | grep -o '"path":"[^"]*"' | tr '\n' ' ')
  [[ "$order" == '"path":"action/detail/" "path":"slingshot/shot/" "path":"slingshot/shot/" "path":"slingshot/shot/" "path":"action/reward/" ' ]] ||
    fail "the slingshot's calls are not in order: $order"
  sling_close UIDisplayReward3D UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm
  sling_advert_limit
  # The exchange window by the back key, then the event by its exit button.
  leave MainUI/Exit MainUI/Exit
  echo "slingshot: three shots and an exchange"
}

# run pass: one whole visit of every event, then the quit.
play_events() {
  start_client "$1" "$2"
  cmd 'await GameStart'
  wait_for '^await: GameStart' "$out"
  # The message centre and the gift-code panel (on a device's first start) open by
  # themselves at the start, one after the other, each holding the screen: each closed
  # when it has opened (a tap on one that did not would wait ten seconds for it, and hold
  # up the taps after it). The gift-code panel comes only once the message centre is gone.
  cmd 'wait 120'
  sync
  if grep -q '^island-client: dialog UIMessageCenter' "$out"; then
    cmd 'tap UIMessageCenter/Container/SliderPanel/Panel/Close' 'wait CloseWindow 10' 'wait 60'
    sync
  fi
  if grep -q '^island-client: dialog BonusExchangePanel' "$out"; then
    cmd 'tap BonusExchangePanel/Container/Close' 'wait 60'
  fi
  cmd 'until spinning=0 input=1'
  sync
  for event in $visits; do
    "visit_$event"
  done
  cmd 'wait 30' quit
  local status=0
  wait "$client" || status=$?
  [[ "$status" == 0 ]] || fail "the client exited with $status"
}

# The record's request lines, in order, each holding one PATTERN after the line of the one
# before: fails naming WHAT when one is missing.
in_order() {  # what pattern...
  local what=$1 at=0 pattern n
  shift
  for pattern in "$@"; do
    n=$(awk -v from="$at" -v p="$pattern" 'NR > from && !/^\{"netstat"/ && index($0, p) { print NR; exit }' "$record")
    [[ -n "$n" ]] || fail "$what: no $pattern after line $at of the record"
    at=$n
  done
}

# pass: the checks of one run.
check_events() {
  local events=" $visits " files word port
  [[ $events != *" lottery "* ]] || in_order lottery '"cmd":300000' '"cmd":300002' '"cmd":300004'
  [[ $events != *" treasurehunt "* ]] ||
    in_order "treasure hunt" '"cmd":305004' '"cmd":305004' '"cmd":305006'
  [[ $events != *" pass "* ]] || in_order pass '"cmd":3700702' '"cmd":3700702'
  [[ $events != *" scratchcard "* ]] || in_order "scratch cards" 'scratchCard/exchange' \
    $(printf 'scratchCard/open %.0s' 1 2 3 4 5 6)
  [[ $events != *" smasheggs "* ]] ||
    in_order "smash eggs" '"cmd":360802' '"cmd":360804' '"cmd":360802' '"cmd":360806'
  [[ $events != *" bossraid "* ]] || in_order "boss raid" '/android/m/dungeon/entrance' \
    '/android/m/dungeon/create' '/android/m/dungeon/attack' '/android/m/dungeon/attack' '/android/m/dungeon/reward'
  [[ $events != *" puzzle "* ]] || in_order puzzle '/android/m/pic/take' '/android/m/pic/reward/'
  [[ $events != *" ordermission "* ]] ||
    in_order "order missions" '/android/m/fruit/list' '/android/m/fruit/simpleReward' '/android/m/fruit/simpleReward'
  [[ $events != *" wishtree "* ]] || in_order "wish tree" '/android/m/wishTree/check' '/android/m/wishTree/wish' \
    '/android/m/wishTree/wish' '/android/m/wishTree/reward'
  [[ $events != *" recruitment "* ]] || in_order recruitment '/android/m/recruitment/sure'
  [[ $events != *" cashout "* ]] || in_order cash-out '"cmd":304000' '"cmd":304014' '"cmd":304008' '"cmd":304006'
  [[ $events != *" mining "* ]] || in_order mining '"cmd":306000' '"cmd":306008' '"cmd":306004'
  # The mining guide once on the device: in the first run, not in the second.
  [[ $events != *" mining "* ]] || (($(grep -c 'Start Guide :Minecraft' "$log" || true) == ($1 == 1))) ||
    fail "the mining guide did not start in the first run only (run $1)"
  [[ $events != *" slingshot "* ]] || in_order slingshot '/android/m/action/detail/' \
    $(printf '/android/m/slingshot/shot/ %.0s' 1 2 3) '/android/m/action/reward/'
  # The events in the scenario's order: each one's last request before the next one's first.
  in_order "the scenario's order" $(for e in $events; do
    case $e in
      lottery) echo '"cmd":300004' ;;
      treasurehunt) echo '"cmd":305006' ;;
      pass) echo '"cmd":3700702' ;;
      scratchcard) echo 'scratchCard/exchange' ;;
      smasheggs) echo '"cmd":360806' ;;
      bossraid) echo '/android/m/dungeon/reward' ;;
      puzzle) echo '/android/m/pic/reward/' ;;
      ordermission) echo '/android/m/fruit/simpleReward' ;;
      wishtree) echo '/android/m/wishTree/reward' ;;
      recruitment) echo '/android/m/recruitment/sure' ;;
      cashout) echo '"cmd":304006' ;;
      mining) echo '"cmd":306004' ;;
      slingshot) echo '/android/m/slingshot/shot/' ;;
    esac
  done)
  local lines=("$log" "$out" "$ISLAND_DATA_DIR/run-$1.txt")
  if grep -h 'No handler for the push' "${lines[@]}"; then fail "a push the devserver sent was not handled"; fi
  if grep -hi 'is not built yet' "${lines[@]}" | grep -Ei \
    'lottery|hammy|treasure|luna|dungeon|boss|slingshot|mining|minecraft|pass|scratch|smash|egg|puzzle|order|fruit|wish|recruit|earning|cash'; then
    fail "an event's manager is not built"
  fi
  # The statistics the log server accepted hold the events of this run's own requests.
  port=${dev#https://127.0.0.1:}
  port=${port%%/*}
  files=$(grep '^{"netstat":"file"' "$record" || true)
  [[ -n "$files" ]] || fail "the log server accepted no statistics file"
  grep -q "\"NetworkEvent https://127\.0\.0\.1:$port/" <<<"$files" || fail "no network event of the run's own requests"
  # No secret in any line of the run: the sign-in's keys as the devserver issues them, the
  # log server's secret, the phone card's PIN and the withdrawal's account.
  for word in devserver-mtkey 0123456789abcdef0123456789abcdef devserver-device-token devserver-chat-sign \
    island-dev-secret 4817-2093-5561 "$account" "$holder"; do
    ! grep -qF "$word" "${lines[@]}" || fail "a line of the run holds a secret ($word)"
  done
}
