# Sourced by scripts/run and the end-to-end scripts; run by the census (bash -c): the log
# is the test. A run that passes still fails when its logs hold a line a player's run
# should not: any "[Warning]", "[Error]", "[Exception]" or "[Assert]" line of a client's
# log (island-client.log, the parts it rotated aside as island-client.log.1) or of a
# devserver's (devserver.log), unless log-check.known beside this file lists it with its
# reason.
#
#   log_check PATH...  prints each distinct line of the logs under PATH (a folder, searched
#                      through, or a log file) that the list does not hold, as
#                      "FILE: LINE" with FILE the first log it came in; nothing when clean
#   log_check_report NAME PATH...
#                      the same, as a failure of NAME on standard error; false when a line
#                      was printed
#
# Each line of log-check.known is an extended regular expression (POSIX, as awk reads it)
# that must match a whole log line, from its "[Level]" on, then " | " and why it stays.
# Keep it short: a line a run logs is mended at its cause, unless the game logs it on
# purpose or a test fails on purpose (and says so there).
log_check_known=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/log-check.known

log_check() {
  local path files=()
  for path in "$@"; do
    if [[ -d "$path" ]]; then
      while IFS= read -r -d '' file; do files+=("$file"); done < <(
        find "$path" \( -name island-client.log -o -name 'island-client.log.[0-9]*' -o -name devserver.log \) -type f -print0 2>/dev/null | sort -z)
    elif [[ -f "$path" ]]; then
      files+=("$path")
    fi
  done
  ((${#files[@]})) || return 0
  awk -v known="$log_check_known" '
    BEGIN {
      while ((getline line < known) > 0) {
        if (line ~ /^#/ || !index(line, " | ")) continue
        patterns[++n] = "^(" substr(line, 1, index(line, " | ") - 1) ")$"
      }
    }
    /^\[(Warning|Error|Exception|Assert)\] / {
      sub(/\r$/, "")
      if ($0 in seen) next
      seen[$0] = 1
      for (i = 1; i <= n; ++i)
        if ($0 ~ patterns[i]) next
      print FILENAME ": " $0
    }' "${files[@]}"
}

log_check_report() {
  local name=$1 lines
  shift
  lines=$(log_check "$@")
  [[ -z "$lines" ]] && return 0
  echo "$name: the log holds lines outside scripts/lib/log-check.known:" >&2
  echo "$lines" | head -n 60 | sed 's/^/  /' >&2
  return 1
}
