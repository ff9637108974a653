#!/usr/bin/env bash
# Installs what is needed, builds the Debug tree with AddressSanitizer and UBSan, and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KAVRIN_SRC"
bash scripts/install-deps.sh
cmake -S . -B build-debug -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAVRIN_SANITIZE=ON -DKAVRIN_TESTS=ON
cmake --build build-debug -j "$JOBS"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd build-debug
ctest --output-on-failure -j "$JOBS" --timeout 300 "$@"
