#!/usr/bin/env bash
# cmake/TestBatches.cmake on a made-up test binary: suites split into batches, a suite's
# own batch size, typed and parameterised suites, disabled tests left out, a failing
# listing refused.
#   test-batches.sh CMAKE TEST_BATCHES_SCRIPT WORK_DIR
set -euo pipefail
cmake=$1 script=$2 dir=$3
fail() { echo "FAIL: $*" >&2; exit 1; }
rm -rf "$dir"
mkdir -p "$dir"
cat >"$dir/fake_tests" <<'BIN'
#!/usr/bin/env bash
[[ "$1" == --gtest_list_tests ]] || exit 3
[[ -n "${FAIL_LISTING:-}" ]] && { echo "cannot list"; exit 1; }
cat <<'LIST'
Small.
  One
  Two
Large.
  A
  B
  C
  DISABLED_D
  E
Clock/Scaled.
  Check/0  # GetParam() = 0.5
  Check/1  # GetParam() = 2
Typed/0.  # TypeParam = int
  Works
DISABLED_Off.
  Never
Slow.
  X
  Y
LIST
BIN
chmod +x "$dir/fake_tests"
run() {
  "$cmake" -D TEST_EXECUTABLE="$dir/fake_tests" -D CTEST_FILE="$dir/out.cmake" -D TEST_LABELS=fake \
    -D TEST_WORKING_DIR="$dir" -D TEST_BATCH=3 -D "TEST_SUITE_BATCH=Slow=1;Other=2" \
    -D TEST_DISCOVERY_TIMEOUT=10 -P "$script"
}
run >/dev/null
# name and filter of every test ctest gets, in order
got=$(sed -n 's/^add_test(\[==\[\([^]]*\)\]==\] .*--gtest_filter=\([^]]*\)\]==\])$/\1 \2/p' "$dir/out.cmake")
expected="Small Small.*
Large/1 Large.A:Large.B:Large.C
Large/2 Large.E
Clock/Scaled Clock/Scaled.*
Typed/0 Typed/0.*
Slow.X Slow.X
Slow.Y Slow.Y"
[[ "$got" == "$expected" ]] || fail "batches:
$got"
[[ $(grep -c "LABELS \[==\[fake\]==\]" "$dir/out.cmake") == 7 ]] || fail "labels: $(cat "$dir/out.cmake")"
grep -q "WORKING_DIRECTORY \[==\[$dir\]==\]" "$dir/out.cmake" || fail "working directory"
# A binary that cannot list its tests fails the build step and leaves no stale list.
if FAIL_LISTING=1 run >/dev/null 2>&1; then fail "a failing listing was accepted"; fi
[[ ! -e "$dir/out.cmake" ]] || fail "a stale list was left"
echo "test batches follow the suites"
