# Sourced by the end-to-end scripts: what a run's clients asked of the shipped content and
# did not find.
#
#   content_gaps DIR   prints the distinct lines of the clients' logs under DIR saying the
#                      shipped content lacks what the client asked for: a text or picture
#                      key no language pack holds, a product's price row or an island's row
#                      not in its table, or a tip asked for with no text (the player would
#                      have seen an empty tip; nothing when the content answered everything)
#   content_gaps_at_exit DIR
#                      from here on the script also fails at its exit, whatever its status,
#                      when content_gaps DIR prints anything (an EXIT trap: for scripts
#                      that set none of their own)
#
# Not among them: a fresh install's missing price file (the prices come with the first
# catalogue), and the miss that ends a numbered text list (K0, K1, ... end at the first
# number the pack lacks, which the language manager logs as any miss).
content_gaps_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
content_gaps() {
  local packs=("$content_gaps_root"/content/devserver/i18n/*/Language-*.txt "$content_gaps_root"/content/localization/*/Language.txt)
  find "$1" -name island-client.log -print0 2>/dev/null |
    xargs -0 -r grep -h -o -E '\[[A-Za-z]+\] not value found, key=[^ ,]*|price ID:[0-9]+ not exist in Config|No config for islandID : [0-9]+|a blank tip was not shown' |
    sort -u |
    awk -v packs="${packs[*]}" '
      BEGIN {
        n = split(packs, files, " ")
        for (i = 1; i <= n; ++i)
          while ((getline line < files[i]) > 0)
            if (split(line, kv, " = ") >= 2) held[kv[1]] = 1
      }
      /^\[Language\] not value found, key=.*[^0-9][1-9][0-9]*$/ {
        key = substr($0, index($0, "key=") + 4)
        match(key, /[0-9]+$/)
        if ((substr(key, 1, RSTART - 1) (substr(key, RSTART) - 1)) in held) next
      }
      { print }' || true
}

content_gaps_at_exit() {
  content_gaps_dir=$1
  trap 'content_gaps_exit_check $?' EXIT
}
content_gaps_exit_check() {
  local status=$1 gaps
  gaps=$(content_gaps "$content_gaps_dir")
  if [[ -n "$gaps" ]]; then
    echo "the shipped content lacks what the client asked for:" >&2
    echo "$gaps" >&2
    exit 1
  fi
  exit "$status"
}
