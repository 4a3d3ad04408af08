#!/usr/bin/env bash
# readme_check on a made-up tree (a source folder without its README, a window named by
# number, a timing that only looks like one) and then on this tree, which must pass.
set -euo pipefail
source "$(dirname "$0")/../lib/readme-check.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
git -C "$dir" init -q
mkdir -p "$dir/a/tests" "$dir/b"
touch "$dir/a/A.cpp" "$dir/a/tests/ATest.cpp" "$dir/b/B.h"
printf '# a\n\nOpens window 197 and the windows (161 to 164).\nThe friends window 9.5 to 16.6 µs.\n' >"$dir/a/README.md"
git -C "$dir" add -A
found=$(readme_check "$dir")
expected='b: no README.md
a/README.md:3:Opens window 197 and the windows (161 to 164). (a window named by number)'
if [ "$found" != "$expected" ]; then
  printf 'made-up tree: expected\n%s\ngot\n%s\n' "$expected" "$found" >&2
  exit 1
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
found=$(readme_check "$root")
if [ -n "$found" ]; then
  printf 'this tree:\n%s\n' "$found" >&2
  exit 1
fi
echo "readmes: every source folder has its README and no window is named by number"
