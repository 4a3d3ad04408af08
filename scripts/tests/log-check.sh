#!/usr/bin/env bash
# log_check on made-up logs: every warning, error, exception and assert line of a client's
# log, of the part it rotated aside and of a devserver's log is named, once, with the log
# it came in, unless the list holds it; other lines (debug lines, stack frames) are not.
# A clean folder passes; a line added to a clean log fails the check, naming it.
set -euo pipefail
source "$(dirname "$0")/../lib/log-check.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/a" "$dir/server" "$dir/clean"
known=$dir/known
cat >"$known" <<'KNOWN'
# a comment line
\[Warning\] made up: listed [0-9]+ | made up: a listed line, its number left open
KNOWN
log_check_known=$known
cat >"$dir/a/island-client.log" <<'LOG'
[Log] made up: a debug line
[Warning] made up: listed 12
[Warning] made up: listed 12 and more
[Warning] made up: not listed
  at frame 3 of something
[Warning] made up: not listed
[Error] made up: an error
LOG
cat >"$dir/a/island-client.log.1" <<'LOG'
[Exception] made up: thrown
LOG
cat >"$dir/server/devserver.log" <<'LOG'
devserver: listening on 127.0.0.1
[Warning] devserver: handler of /made/up failed: no
LOG
echo '[Warning] made up: listed 7' >"$dir/clean/island-client.log"

fails=0
expect() {
  if [[ "$2" != "$3" ]]; then
    printf 'log-check: %s: got\n%s\nwanted\n%s\n' "$1" "$2" "$3"
    fails=1
  fi
}
got=$(log_check "$dir" | sed "s|^$dir/||" | sort)
want=$(sort <<'WANT'
a/island-client.log: [Warning] made up: listed 12 and more
a/island-client.log: [Warning] made up: not listed
a/island-client.log: [Error] made up: an error
a/island-client.log.1: [Exception] made up: thrown
server/devserver.log: [Warning] devserver: handler of /made/up failed: no
WANT
)
expect "the lines outside the list" "$got" "$want"
expect "a clean log" "$(log_check "$dir/clean")" ""
log_check_report clean "$dir/clean/island-client.log" || { echo "log-check: a clean log failed"; fails=1; }

# A new line in a clean log fails the check and the report names it.
echo '[Warning] made up: new' >>"$dir/clean/island-client.log"
if report=$(log_check_report clean "$dir/clean" 2>&1); then
  echo "log-check: a new warning line passed"
  fails=1
fi
grep -qF '[Warning] made up: new' <<<"$report" || { echo "log-check: the report does not name the line: $report"; fails=1; }

# The repository's own list: every entry is a pattern awk reads and has its reason.
log_check_known=$(dirname "$0")/../lib/log-check.known
while IFS= read -r line; do
  [[ -z "$line" || "$line" == \#* ]] && continue
  reason=${line#* | }
  if [[ "$reason" == "$line" || -z "${reason// /}" ]]; then
    echo "log-check: an entry without its reason: $line"
    fails=1
  fi
done <"$log_check_known"
awk -v known="$log_check_known" 'BEGIN { while ((getline l < known) > 0) if (l !~ /^#/ && index(l, " | ")) if ("" ~ ("^(" substr(l, 1, index(l, " | ") - 1) ")$")) { print "log-check: an entry matches an empty line: " l; bad = 1 }; exit bad }' ||
  fails=1
((fails == 0)) && echo "log-check: the lines outside the list and nothing else"
exit "$fails"
