#!/usr/bin/env bash
# The help a person asks for: scripts/run --help answers from the source tree before it
# builds or starts anything (here a build tree that does not exist would stop it), with
# its own options and the client's; the client's --help and its "help" command on
# standard input print the same lists.
#   help_lists.sh SCRIPTS_RUN ISLAND_CLIENT DATA_DIR
set -euo pipefail
run=$1 client=$2 data=$3
here=$(cd "$(dirname "$0")/.." && pwd)
usage=$(cat "$here/Usage.txt")
commands=$(cat "$here/Commands.txt")
fail() { echo "FAIL: $*" >&2; exit 1; }

script_help=$(ISLAND_BUILD_DIR=/nonexistent-build-tree "$run" --help)
[[ "$script_help" == "usage: scripts/run"* ]] || fail "scripts/run --help does not start with its own usage: $script_help"
[[ "$script_help" == *"$usage"* ]] || fail "scripts/run --help lacks the client's options"
[[ "$script_help" == *"$commands"* ]] || fail "scripts/run --help lacks the stdin commands"

client_help=$("$client" --help)
[[ "$client_help" == "$usage"*"$commands" ]] || fail "island-client --help is not the options and the commands: $client_help"

rm -rf "$data"
asked=$(printf 'help\nquit\n' | "$client" --fast --data-dir "$data" --log-level error)
[[ "$asked" == *"$commands"* ]] || fail "the help command did not print the list: $asked"
grep -qF "$(head -n 1 <<<"$commands")" "$data/island-client.log" || fail "the log file lacks what the terminal showed"
echo "help lists agree"
