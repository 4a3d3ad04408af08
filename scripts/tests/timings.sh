#!/usr/bin/env bash
# scripts/timings on a tree of its own: each object once at its latest compile, only
# while it is still in the tree, links counted apart, and the sum of both.
#   timings.sh SCRIPTS_TIMINGS WORK_DIR
set -euo pipefail
timings=$1 tree=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$tree"
mkdir -p "$tree/lib/CMakeFiles/a.dir" "$tree/bin"
touch "$tree/lib/CMakeFiles/a.dir/x.cpp.o" "$tree/lib/CMakeFiles/a.dir/y.cpp.o" "$tree/lib/liba.so" "$tree/bin/a_tests"
cat >"$tree/compile-cpu.log" <<'LOG'
12.50 lib/CMakeFiles/a.dir/x.cpp.o
31.00 lib/CMakeFiles/a.dir/y.cpp.o
2.25 lib/liba.so
4.00 lib/CMakeFiles/a.dir/gone.cpp.o
1.50 bin/a_tests
8.00 lib/CMakeFiles/a.dir/x.cpp.o
LOG
out=$("$timings" "$tree" 1)
expected="slowest 1 translation units, CPU seconds ($tree/compile-cpu.log):
    31.0  lib/CMakeFiles/a.dir/y.cpp.o
compile 39 s over 2 objects (0.7 min); 1 over 30 s
link 4 s over 2 binaries (0.1 min)
total 43 s (0.7 min)"
[[ "$out" == "$expected" ]] || fail "timings printed:
$out"
echo "timings count each object once and links apart"
