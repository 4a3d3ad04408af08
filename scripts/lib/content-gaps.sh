# Sourced by the end-to-end scripts: what a run's clients asked of the shipped content and
# did not find.
#
#   content_gaps DIR   prints the distinct lines of the clients' logs under DIR saying the
#                      shipped content or the code left the player without what the
#                      client asked for: a text or picture key no language pack holds
#                      (the lookup gave the player nothing), a product's price row or an
#                      island's row not in its table, a tip asked for with no text (the
#                      player would have seen an empty tip), and a shown label that reads
#                      as a key, holds an unfilled "{N}" or is a button's empty label
#                      ("[Text] ..." lines, the client's LabelWatch); nothing when the
#                      content answered everything
#   content_gaps_at_exit DIR
#                      from here on the script also fails at its exit, whatever its status,
#                      when content_gaps DIR prints anything, and after a run that passed
#                      when the logs under DIR hold a line log_check names
#                      (scripts/lib/log-check.sh; an EXIT trap: for scripts that set none
#                      of their own)
#
# Not among them: a fresh install's missing price file (the prices come with the first
# catalogue); a language-table miss that the packed texts answered (the lookup falls
# back to them, and says "doesn't exist or is empty" only when they lack it too); and the
# probe that ends a numbered text list (K0, K1, ... end at the first number the table
# lacks, which the language manager logs as any miss but with no such line after it). A
# list without even K0 in either pack is a gap.
# Gaps known and not closed yet are listed, each with its reason, in content-gaps.known
# beside this file (a list's row numbers as "*"); a listed line that no run shows any more
# is for taking out.
content_gaps_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
content_gaps_known=$(dirname "${BASH_SOURCE[0]}")/content-gaps.known
content_gaps() {
  local packs=("$content_gaps_root"/content/devserver/i18n/*/Language-*.txt "$content_gaps_root"/content/localization/*/Language.txt)
  find "$1" -name island-client.log -print0 2>/dev/null |
    xargs -0 -r grep -h -o -E '\[[A-Za-z]+\] not value found, key=[^ ,]*|\[Language\] The key "[^"]*" doesn.t exist or is empty\.|price ID:[0-9]+ not exist in Config|No config for islandID : [0-9]+|a blank tip was not shown|\[Text\] a shown label .*' |
    sort -u |
    awk -v packs="${packs[*]}" -v known="$content_gaps_known" '
      BEGIN {
        n = split(packs, files, " ")
        for (i = 1; i <= n; ++i)
          while ((getline line < files[i]) > 0)
            if (split(line, kv, " = ") >= 2) held[kv[1]] = 1
        while ((getline line < known) > 0)
          if (line !~ /^#/ && index(line, " | ")) listed[substr(line, 1, index(line, " | ") - 1)] = 1
      }
      # The rows of a list stand as one: "InnerList/*/" for the number of the row.
      function gap(line) {
        gsub(/\/InnerList\/[0-9]+\//, "/InnerList/*/", line)
        if (!(line in listed)) print line
      }
      /^\[Language\] The key "/ {
        key = substr($0, index($0, "\"") + 1)
        gap("[Language] not value found, key=" substr(key, 1, index(key, "\"") - 1))
        next
      }
      /^\[Language\] not value found, key=/ {
        key = substr($0, index($0, "key=") + 4)
        if (key ~ /[^0-9]0$/ && !(key in held)) gap($0)
        next
      }
      { gap($0) }' | sort -u || true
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
  if ((status == 0)); then
    source "$content_gaps_root/scripts/lib/log-check.sh"
    log_check_report "$(basename "$0" .sh)" "$content_gaps_dir" || exit 1
  fi
  exit "$status"
}
