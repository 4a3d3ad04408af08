#!/usr/bin/env bash
# content_gaps on a made-up client log: the lookups that gave the player nothing, the
# shown labels that read as keys, placeholders or empty buttons are gaps; a miss the
# packed texts answered, the probe past a numbered list's end and a listed known gap are
# not.
set -euo pipefail
source "$(dirname "$0")/../lib/content-gaps.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/client"
# A held list (a key of both packs ends in 0) and its probe past the end.
held=$(sed -n 's/^\([A-Za-z._]*[A-Za-z_]0\) = .*/\1/p' "$content_gaps_root"/content/localization/English/Language.txt | head -n 1)
[[ -n "$held" ]] || { echo "content-gaps: no numbered key in the packed texts"; exit 1; }
probe=${held%0}1
cat >"$dir/client/island-client.log" <<LOG
[Warning] [Language] not value found, key=Made.Up.Missing
[Warning] [Language] The key "Made.Up.Missing" doesn't exist or is empty.
[Warning] [Language] not value found, key=Made.Up.Fallback
[Warning] [Language] not value found, key=$held
[Warning] [Language] not value found, key=$probe
[Warning] [Language] not value found, key=Made.Up.List0
[Warning] [AssetBundleTable] not value found, key=Made.Up.Bundle.Android
[Warning] [Text] a shown label shows a key: Main Scene/GameCanvas/Popup/UILogin/Facebook "Login.Facebook"
[Warning] [Text] a shown label shows an unfilled {N}: Main Scene/GameCanvas/Popup/UIMessageCenter/Name "{0}"
[Warning] [Text] a shown label is a button with an empty label: Main Scene/GameCanvas/Popup/UIResult/Confirm
[Warning] [Text] a shown label is a button with an empty label: Main Scene/GameCanvas/Popup/UIList/InnerList/3/Claim
[Warning] [Text] a shown label is a button with an empty label: Main Scene/GameCanvas/Popup/UIList/InnerList/4/Claim
[Warning] [Text] a shown label shows a key: Main Scene/GameCanvas/Popup/UIKnown/Title "Known.Title"
[Warning] a blank tip was not shown
LOG
known=$(mktemp)
cp "$content_gaps_known" "$known"
content_gaps_known=$known
echo '[Text] a shown label shows a key: Main Scene/GameCanvas/Popup/UIKnown/Title "Known.Title" | made up: a known gap' >>"$known"
got=$(content_gaps "$dir")
rm -f "$known"
want=$(sort <<'WANT'
[AssetBundleTable] not value found, key=Made.Up.Bundle.Android
[Language] not value found, key=Made.Up.List0
[Language] not value found, key=Made.Up.Missing
[Text] a shown label is a button with an empty label: Main Scene/GameCanvas/Popup/UIList/InnerList/*/Claim
[Text] a shown label is a button with an empty label: Main Scene/GameCanvas/Popup/UIResult/Confirm
[Text] a shown label shows a key: Main Scene/GameCanvas/Popup/UILogin/Facebook "Login.Facebook"
[Text] a shown label shows an unfilled {N}: Main Scene/GameCanvas/Popup/UIMessageCenter/Name "{0}"
a blank tip was not shown
WANT
)
if [[ "$got" != "$want" ]]; then
  echo "content-gaps: got"
  echo "$got"
  echo "content-gaps: wanted"
  echo "$want"
  exit 1
fi
echo "content-gaps: the gaps and nothing else"
