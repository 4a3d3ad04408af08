#!/usr/bin/env bash
# Plays the core loop headless against the devserver's play fixture set
# (content/devserver/play/, README.md there has the totals), from an empty data folder:
# sign in; three spins (coins, energy, a shield flying into the HUD's count); a fourth into an
# attack (a building, the result's confirm, the advert offered after it declined); a fifth into
# a raid (three picks, the confirm); the pushed
# "wheelCard" reward on the wheel page; a sixth onto the score symbols of the running
# wheel event (its points counted); the Build page until island 1 is finished, the
# pass's reward box, the planet-upgrade offer and the new island; the coin mine from the
# island's build view (claim, leave); back on the wheel page the side menu, the settings
# and a gift code; then quit.
# Checks: exit 0; the awaited events in order; the state lines against the fixtures'
# totals; the devserver's record; every guide target registered with its row; the build
# page's idle hint started on the part it points at and ended by the next build; no
# null-service warning of the core loop's services; no secret in the log.
# Usage: core_loop.sh RUN [--real]   (--real: on the real clock, at the target frame rate)
set -uo pipefail
run=$1
clock=--fast
[[ "${2:-}" == --real ]] && clock=
rm -rf "$ISLAND_DATA_DIR"
mkdir -p "$ISLAND_DATA_DIR"
record=$ISLAND_DATA_DIR/requests.jsonl
out=$ISLAND_DATA_DIR/terminal.txt
log=$ISLAND_DATA_DIR/island-client.log
wheel=UINavigationPage/NavigationBarArea/NavigationGroup/Tab2/Container/WheelButtonContainer/WheelButton
tabs=UINavigationPage/NavigationBarArea/NavigationGroup
parts=UIBuild/BottomContainer/BuildPart

at_rest() { printf 'until spinning=0 input=1\nstate\n'; }
spin() { printf 'until spinning=0 input=1\ntap %s\nawait OnWheelRotateFinish\n' "$wheel"; }
script() {
  # The gift-code panel opens by itself once a day at the start.
  printf 'await GameStart\ntap BonusExchangePanel/Container/Close\nawait CloseWindow\nstate\n'
  spin; at_rest; spin; at_rest; spin
  # The won shield flies from the wheel into the HUD, which counts it in.
  printf 'await GetShield\n'
  at_rest
  spin
  # The attack's end offers an advert for more coins ("attack" of the scene list): declined.
  # Its close sets off the way back.
  printf '%s\n' 'await AttackStatus Ready' 'tap AttackSelect/Button1' 'await AttackStatus Shooted' \
    'tap ConfirmPanel/ConfirmButton' 'tap UIConfirmAdvertising/UiContent/Close' 'wait AttackStatus 10' \
    'await AttackStatus Inactive'
  at_rest
  spin
  # The first pick asks the server for all three.
  printf '%s\n' 'await StealStatus Ready' 'tap Bubbles/StealButton0' 'await ActivityStatistic StealNormal' \
    'tap Bubbles/StealButton1' 'tap Bubbles/StealButton2' 'await StealStatus Stole' \
    'tap ConfirmPanel/ConfirmButton' 'await StealStatus Inactive'
  # The raid's reply came with a pushed reward, shown back on the wheel page.
  printf '%s\n' 'tap UIGainPushReward/Get' 'await OnGainPushReward'
  at_rest
  # The wheel event counts score symbols, so the reels hold them: the score result raises
  # its statistic for the event as the reels stop.
  printf 'until spinning=0 input=1\ntap %s\nawait ActivityStatistic SlotScore\n' "$wheel"
  at_rest
  printf 'tap %s/Tab3\nawait OnSelectedPageChange\n' "$tabs"
  # The parts show their buildings' icons.
  printf 'shown %s/BuildPartItem%s/ItemContainer/Container/Icon\n' "$parts" 1 "$parts" 5
  # The first build brings the push-notification prompt.
  printf 'tap %s/BuildPartItem1\nawait BuildRequestAllComplete\n' "$parts"
  printf 'tap NotificationPanel/UISmallWin/CloseBtn\nawait CloseWindow\n'
  # Idle on the build page with parts to build: the idle hint's finger on the part to
  # upgrade, ended by the next build.
  printf 'wait 900\nshown UIGuide/Click\n'
  for i in 2 3 4 5 1 2 3 4; do printf 'tap %s/BuildPartItem%s\nawait BuildRequestAllComplete\n' "$parts" "$i"; done
  # The stars fly to the counter before it shows them.
  printf 'until stars=9\nstate\n'
  # The last build is answered with the pass: the reward box, the offer, the new island.
  printf 'tap %s/BuildPartItem5\nawait WindowChange\n' "$parts"
  printf '%s\n' 'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'await CloseWindow' \
    'tap UIRushIslandRewardPanel/Content/Button/ButtonTakeReward' 'await CloseWindow' \
    'tap UINewIsland/ConfirmButton' 'await HideNewIslandPanel'
  # The passage holds the input blocker over the screen while its story line plays (from
  # half a second after the camera's move; a release ends it once it has shown for a
  # second and a half): a player's finger lands on the blocker, and its release anywhere
  # ends the line.
  printf '%s\n' 'wait 240' 'tap GameCanvas/DisableAll' 'await NewIsland' 'until island=2 page=3 camera=Build'
  printf 'until stars=10\nuntil input=1\nstate\n'
  # The coin mine, unlocked by the play set's unlock list: its entrance is on the island's
  # overlay, which shows on the build page only (on the wheel page it slides away). Once
  # the passage is back on the wheel page, the build page's tab, the entrance, the claim
  # (the coins fly to the HUD meanwhile), leave, and the wheel page's tab.
  printf '%s\n' 'until page=2 camera=Wheel spinning=0 input=1' "tap $tabs/Tab3" 'until page=3 camera=Build spinning=0 input=1' \
    'tap UI_Island/EntranceContainer/Mine/Icon' \
    'await WindowChange' 'tap UISavingPot/Container/ClaimBtn' 'await GoldClaim' 'until coins=156260' 'state' \
    'tap UISavingPot/Container/CloseBtn' 'await CloseWindow' 'until page=3 camera=Build spinning=0 input=1' "tap $tabs/Tab2" \
    'until page=2 camera=Wheel spinning=0 input=1'
  printf '%s\n' 'tap UIMain/Right/Menu' 'await WindowChange' \
    'tap UIMenu/Container/EntranceRoot/Content/settings/Info' 'await WindowChange' \
    'tap SettingsPanel/Container/BonusExchange' 'await WindowChange' 'tap BonusExchangePanel/Container/FanPage' \
    'type BonusExchangePanel/Container/Input ABCD' 'tap BonusExchangePanel/Container/Redeem' \
    'tap UIDisplayReward3D/Content/Bottom/Confirm/BtnConfirm' 'await OnRewardDisplayComplete' \
    'await WindowChange' 'tap SubmitEmailPanel/Container/Close' 'await CloseWindow'
  at_rest
  # The back key on the wheel page asks whether to build before quitting (buildings are
  # left to build); its Quit ends the client: no line after it runs.
  printf '%s\n' 'wait 120' 'key Escape' 'await WindowChange' 'tap UIConfirmOption/UISmallWin/Buttons/RightBtn' 'wait 600' \
    'state' 'quit'
}

script | ISLAND_DEVSERVER_RECORD=$record "$run" --play $clock --guest --timeout 600 >"$out" 2>&1
status=$?
fail() { echo "core_loop: $1" >&2; status=1; }
[[ $status == 0 ]] || echo "core_loop: the run exited with $status" >&2

# The awaited events, in order.
want_events=(GameStart CloseWindow OnWheelRotateFinish OnWheelRotateFinish OnWheelRotateFinish GetShield
  OnWheelRotateFinish 'AttackStatus Ready' 'AttackStatus Shooted' 'AttackStatus Inactive'
  OnWheelRotateFinish 'StealStatus Ready' ActivityStatistic 'StealStatus Stole' 'StealStatus Inactive'
  OnGainPushReward ActivityStatistic OnSelectedPageChange BuildRequestAllComplete CloseWindow
  BuildRequestAllComplete BuildRequestAllComplete BuildRequestAllComplete BuildRequestAllComplete
  BuildRequestAllComplete BuildRequestAllComplete BuildRequestAllComplete BuildRequestAllComplete
  WindowChange CloseWindow CloseWindow HideNewIslandPanel NewIsland WindowChange GoldClaim CloseWindow WindowChange WindowChange
  WindowChange OnRewardDisplayComplete WindowChange CloseWindow WindowChange)
mapfile -t seen < <(sed -n 's/^await: \([A-Za-z]*\) at frame [0-9]*\(: \([A-Za-z]*\)\)\{0,1\}.*/\1 \3/p' "$out" |
  sed 's/ $//; s/^\(OnWheelRotateFinish\|ActivityStatistic\|GoldClaim\|WindowChange\|CloseWindow\|OnSelectedPageChange\|BuildRequestAllComplete\|NewIsland\|HideNewIslandPanel\|GameStart\|OnGainPushReward\|OnRewardDisplayComplete\) .*/\1/')
[[ "${seen[*]}" == "${want_events[*]}" ]] ||
  fail "the awaited events were: ${seen[*]}"
spins=$(sed -n 's/^await: OnWheelRotateFinish at frame [0-9]*: //p' "$out" | tr '\n' ' ')
[[ "$spins" == "money tili shield fire steal " ]] || fail "the spins were: $spins"
grep -q '^await: ActivityStatistic at frame [0-9]*: SlotScore' "$out" || fail "the sixth spin was not the score"
# The shield result's own flight: the slot raised it, the HUD counted the shield in.
[[ $(grep -c 'eventcenter invoke event, event=ShieldFly,' "$log") == 1 ]] || fail "the won shield did not fly once"

# The state lines: coins, energy, stars, shields and island after each step.
want_states=(
  'coins=100000 energy=50 stars=0 shields=1 island=1'
  'coins=102000 energy=49 stars=0 shields=1 island=1'
  'coins=102000 energy=58 stars=0 shields=1 island=1'
  'coins=102000 energy=57 stars=0 shields=2 island=1'
  'coins=122000 energy=56 stars=0 shields=2 island=1'
  'coins=132500 energy=55 stars=0 shields=2 island=1'
  'coins=132500 energy=54 stars=0 shields=2 island=1'
  'coins=130760 energy=54 stars=9 shields=2 island=1'
  'coins=155460 energy=54 stars=10 shields=2 island=2'
  'coins=156260 energy=54 stars=10 shields=2 island=2'
  'coins=156760 energy=54 stars=10 shields=2 island=2')
mapfile -t states < <(sed -n 's/^state: \(coins=[0-9]* energy=[0-9]* stars=[0-9]* shields=[0-9]* island=[0-9]*\) .*/\1/p' "$out")
if [[ "${#states[@]}" != "${#want_states[@]}" ]]; then
  fail "${#states[@]} state lines, not ${#want_states[@]}"
else
  for i in "${!want_states[@]}"; do
    [[ "${states[$i]}" == "${want_states[$i]}" ]] || fail "state $((i + 1)): ${states[$i]}, not ${want_states[$i]}"
  done
fi
grep -Eq '^state: .* island=2 page=2 camera=Wheel spinning=0 ' <(grep '^state:' "$out" | tail -n1) ||
  fail "not at rest on the wheel page of island 2 at the end"

# The Build page's parts showed their buildings' icons; the new island's window named the
# island.
for i in 1 5; do
  grep -q "^shown: $parts/BuildPartItem$i/ItemContainer/Container/Icon at frame [0-9]*.* picture \"${i}_1_0\"" "$out" ||
    fail "part $i showed no icon"
done
grep -q '^island-client: dialog UINewIsland: Coral Bay |' "$out" || fail "the new island's window named no island"
# The fan-page button's click report: modules Action, BonusExchange, Empty; action
# ClickFbFanPage (63).
grep -q '^content = t_user_action|.*|1|120|0|63|' "$log" || fail "the fan-page button sent no click report"
# No asset was asked for at once from a bundle that loads later.
grep -q "This asset can't be sync load" "$log" && fail "an asset was asked for at once from a bundle that loads later"
# The quit window's Quit ended the client: the state line after it never came (the state
# lines are counted below).

# The devserver's record.
count() { grep -c "$1" "$record" 2>/dev/null || true; }
[[ $(count '"cmd":800000') == 1 ]] || fail "$(count '"cmd":800000') wheel detail calls (800000), not 1"
[[ $(count '"cmd":800004,"req":{"Multiple":1}') == 6 ]] || fail "$(count '"cmd":800004') spins (800004) at multiple 1, not 6"
[[ $(count '"cmd":303000') -ge 1 ]] || fail "no wheel event detail (303000)"
[[ $(count '"cmd":303002') == 0 ]] || fail "a wheel event level reward (303002) the one point cannot reach"
[[ $(count '"cmd":800008,"req":{"TargetUid":"30010","FireType":0,"Multiple":1,"BuildingID":2}') == 1 ]] ||
  fail "no single shot (800008) at building 2 of the target"
[[ $(count '"cmd":800006') == 1 ]] || fail "$(count '"cmd":800006') raid calls (800006), not 1"
builds=$(grep -o '"cmd":370000,"req":{"OperatorBuilding":{[^}]*}}' "$record" |
  sed 's/.*"Index":\([0-9]*\),"Level":\([0-9]*\),"Status":\([0-9]*\).*/\1\/\2\/\3/' | tr '\n' ' ')
[[ "$builds" == "1/0/0 2/0/0 3/0/0 4/0/0 5/0/0 1/1/0 2/1/0 3/1/0 4/1/0 5/1/0 " ]] ||
  fail "the planet operations (Index/Level/Status) were: $builds"
last=$(grep -o '"cmd":[0-9]*' "$record" | grep -E '370000|306502' | tail -n1)
[[ "$last" == '"cmd":306502' ]] || fail "no offer claim (306502) after the planet operations"
[[ $(count '"cmd":306500') -ge 1 ]] || fail "no planet-upgrade check (306500)"
# The gift-code panel's CDN pictures: the fan-page button's and the banner.
for picture in Pic_FBBtn_Fanpage.png Pic_GiftCode_Bg.png; do
  [[ $(count "/cdn/img/changeLog/$picture") -ge 1 ]] || fail "the gift-code panel did not load $picture"
done
for path in bigMap/getData mineShell/list/ mineShell/money/ code/reward/; do
  [[ $(count "\"path\":\"/android/m/$path\"") -ge 1 ]] || fail "no \"$path\" call"
done

# Every guide target the run registers (the HUD's coin and star areas and money, the
# building and raid buttons, the result's confirm, the coin mine, the activity entrance)
# finds its row in the shipped guide tables.
missing=$(grep -o 'TargetConfig data Not is Null *targetId:[A-Za-z]*' "$log" | sort -u | tr '\n' ' ' || true)
[[ -z "$missing" ]] || fail "guide targets without their rows: $missing"

# The build page's idle hint started, found the part it points at and showed its finger,
# and the next build ended it.
grep -q 'Start Guide :ToBuild' "$log" || fail "the build page's idle hint did not start"
grep -q '^shown: UIGuide/Click ' "$out" || fail "the idle hint's finger was not shown"
grep -q 'Exit Guide :ToBuild' "$log" || fail "the idle hint did not end with the next build"

# No null service of the core loop's subsystems; no secret in the log.
nulls=$(grep -E '(ISlot|INavigation|IRewards|IRewardDisplay|IRewardPreview|IBuild[A-Za-z]*|IIsland[A-Za-z]*|IWheel[A-Za-z]*|ISlot[A-Za-z]*HandOver|IAttack[A-Za-z]*|ISettings[A-Za-z]*|IFlyTargets|IPropertyDeferral|IPlanetUpgrade[A-Za-z]*|IMap[A-Za-z]*|IJump[A-Za-z]*|IMenu[A-Za-z]*|ICoinMine|ISavingPot)\.[A-Za-z]* is not provided' "$log" || true)
[[ -z "$nulls" ]] || fail "null-service warnings: $nulls"
secret=$(sed -n 's/.*"appSecret": *"\([^"]*\)".*/\1/p' "$(dirname "$0")/../../../content/devserver/logsrv.json")
# The sign-in's keys and secrets as the devserver issues them (AccountLogin.h), and the
# log server's application secret.
for word in "$secret" devserver-mtkey devserver-skey 0123456789abcdef0123456789abcdef devserver-device-token \
  devserver-chat-sign; do
  [[ -n "$word" ]] && grep -qF "$word" "$log" && fail "the log carries a secret"
done

# The shipped content answered every text, picture and table row the run asked for.
source "$(dirname "$run")/lib/content-gaps.sh"
gaps=$(content_gaps "$ISLAND_DATA_DIR")
[[ -z "$gaps" ]] || fail "the shipped content lacks what the client asked for: $(echo $gaps)"

if [[ $status != 0 ]]; then tail -n 80 "$out" >&2; fi
exit $status
