#!/usr/bin/env bash
# Runs the client against a fresh devserver, closes the gift-code window and the message
# centre that open by themselves on a first day, opens the leaderboard from the side menu and taps through the country, world,
# union season and union star boards, each after the window said the board before it was
# shown. Expects every board shown with rows and one request per board in the
# devserver's record: three "rank/get/" and two "family/rank". The run quits two seconds
# of the game after the last listing.
set -euo pipefail
run=$1
source "$(dirname "$run")/lib/fresh-run.sh"
fresh_data
p=LeaderboardPanel/SliderPanel
cat >"$ISLAND_DATA_DIR/commands.txt" <<COMMANDS
await GameStart
await MessageCenterContentShown
tap UIMessageCenter/Container/SliderPanel/Panel/Close
await CloseWindow
tap BonusExchangePanel/Container/Close
await CloseWindow
tap UIMain/Right/Menu
await WindowChange
tap UIMenu/Container/EntranceRoot/Content/Rank/Info
await LeaderboardListShown friends
tap $p/StarTabs/TabCountry
await LeaderboardListShown country
tap $p/StarTabs/TabWorld
await LeaderboardListShown world
windows
tap $p/MainTabs/TabUnions
await LeaderboardListShown season
tap $p/UnionTabs/TabUnionStars
await LeaderboardListShown unionStars
windows
wait 120
quit
COMMANDS
status=0
ISLAND_DEVSERVER_RECORD=$record "$run" --fast --guest --frames 1500 <"$ISLAND_DATA_DIR/commands.txt" >"$out" 2>&1 || status=$?
fail() {
  echo "leaderboard_boards: $1" >&2
  cat "$out" >&2
  exit 1
}
((status == 0)) || fail "the run exited with $status"
for board in friends country world season unionStars; do
  grep -Eq "^await: LeaderboardListShown at frame [0-9]+: $board\$" "$out" || fail "the $board board was not shown"
done
grep -Eq '^  My rank: [0-9]+\+?$' "$out" || fail "no own-rank line on a star board"
grep -Eq '^  Coral$' "$out" || fail "no union row on the union star board"
ranks=$(grep -c '"path":"/android/m/rank/get/"' "$record" || true)
unions=$(grep -c '"path":"/android/m/family/rank"' "$record" || true)
if [[ "$ranks" != 3 || "$unions" != 2 ]]; then
  echo "leaderboard_boards: $ranks \"rank/get/\" and $unions \"family/rank\", not 3 and 2:" >&2
  cat "$record" >&2
  exit 1
fi
