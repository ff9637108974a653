#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and UBSan, tree build-fuzz) and runs
# each for a given time, starting from its seed corpus, at most PARALLEL (2) at a time.
#
#   bash scripts/fuzz.sh [SECONDS_EACH (180)] [TARGET ...]      (all targets when none are named)
#
# A libFuzzer dictionary beside a seed folder (corpus/TARGET.dict) is given to its target.
# Each target works in build-fuzz/findings/TARGET: corpus/ (what it found, the seeds stay untouched),
# crashes/ (inputs that crashed, leaked or hung) and log. A line per target sums up executions and
# crashes; the exit code is 1 when any target crashed. A crash input belongs in the target's corpus
# folder once fixed, so that the test build replays it from then on.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KAVRIN_SRC"
SECONDS_EACH="${1:-180}"
shift || true
PARALLEL="${PARALLEL:-2}"
TREE="$KAVRIN_SRC/build-fuzz"

CC=clang CXX=clang++ cmake -S . -B "$TREE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g" \
  -DKAVRIN_SANITIZE=ON -DKAVRIN_FUZZ=ON -DKAVRIN_TESTS=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$TREE"/fuzz/*.seeds; do targets+=("$(basename "$f" .seeds)"); done
fi
cmake --build "$TREE" -j "$JOBS" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$KAVRIN_SRC/tests/fuzz/lsan.supp:print_suppressions=0}"

run_one() {
  local name=$1 work="$TREE/findings/$1"
  rm -rf "$work/crashes"
  mkdir -p "$work/corpus" "$work/crashes"
  local seeds=()
  while IFS= read -r dir; do [ -n "$dir" ] && seeds+=("$dir"); done <"$TREE/fuzz/$name.seeds"
  local dict=() d
  for d in "${seeds[@]}"; do if [ -f "$d.dict" ]; then dict=(-dict="$d.dict"); fi; done
  local rc=0
  (cd "$work" && "$TREE/fuzz/$name" -max_total_time="$SECONDS_EACH" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "${dict[@]}" "$work/corpus" "${seeds[@]}") >"$work/log" 2>&1 || rc=$?
  local execs crashes
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -1)
  crashes=$(find "$work/crashes" -type f | wc -l)
  echo "$name: ${execs:-?} executions, $crashes crashes (exit $rc, log $work/log)"
}

pids=()
results=$(mktemp)
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
  run_one "$t" >>"$results" &
  pids+=($!)
done
wait
sort "$results"
! grep -q ', [1-9][0-9]* crashes' "$results"
status=$?
rm -f "$results"
exit $status
