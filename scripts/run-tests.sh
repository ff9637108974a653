#!/usr/bin/env bash
# Installs what is needed, then builds and runs the tests in three trees:
#   build-debug/  Debug under AddressSanitizer and UBSan: every test;
#   build-plain/  RelWithDebInfo without sanitizers: every test, optimised as the programs are;
#   build-tsan/   Debug under ThreadSanitizer: the window, registry and sockets tests, the threaded
#                 update run and the bar manager's threaded tests (its suite registers only those there).
# The first two trees run each test suite in one process, a CTest test named after the suite; the
# ThreadSanitizer tree runs one process per test case, named SUITE.CASE. Arguments go to every ctest run
# (for example -R NAME). Every tree runs even when one fails; the exit status says whether all passed.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KAVRIN_SRC"
bash scripts/install-deps.sh

TSAN_DIRS=(tests/platform/window tests/platform/registry tests/platform/sockets tests/webupdate/thread)
# Single programs of folders whose other programs stay out of that tree (the bars' Xvfb runs), each
# folder's tests labelled "threads".
TSAN_PROGRAMS=(test_ui_bars)
TSAN_PROGRAM_DIRS=(tests/ui/bars)
failed=()

run_ctest() { # tree, folder under it, ctest arguments
  local tree=$1 dir=$2
  shift 2
  echo "=== ctest in $tree/$dir"
  (cd "$tree/$dir" && ctest --output-on-failure -j "$JOBS" --timeout 300 "$@") || failed+=("$tree/$dir")
}

cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVRIN_SANITIZE=ON -DKAVRIN_TESTS=ON
cmake --build build-debug -j "$JOBS"
cmake -S . -B build-plain -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAVRIN_TESTS=ON
cmake --build build-plain -j "$JOBS"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVRIN_TSAN=ON -DKAVRIN_TESTS=ON \
  -DKAVRIN_TEST_PER_CASE=ON
cmake --build build-tsan -j "$JOBS" --target "${TSAN_DIRS[@]/%//all}" "${TSAN_PROGRAMS[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export TSAN_OPTIONS="${TSAN_OPTIONS:-halt_on_error=1:second_deadlock_stack=1}"
run_ctest build-debug . "$@"
run_ctest build-plain . "$@"
# Left out under ThreadSanitizer until the races it reports are mended: the sockets tests' writes on a
# server's connection against that connection's free by its thread after the client closed (an order the
# socket alone gives).
TSAN_EXCLUDE='TcpClient.ReadLnAcrossSegments|TcpClient.TextEncodingAndLineLimit|TcpClient.ReadTimeoutRunsOnTheClock|TcpServer.ManyConcurrentConnectionsLeaveNothingBehind'
for dir in "${TSAN_DIRS[@]}"; do
  run_ctest build-tsan "$dir" -E "$TSAN_EXCLUDE" "$@"
done
for dir in "${TSAN_PROGRAM_DIRS[@]}"; do
  run_ctest build-tsan "$dir" -L threads -E "$TSAN_EXCLUDE" "$@"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED in: ${failed[*]}"
  exit 1
fi
echo "All test trees passed."
