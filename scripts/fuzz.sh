#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (AddressSanitizer and UBSan, optimised at -O2, tree
# build-fuzz) and runs each for a given time, starting from its seed corpus, at most PARALLEL (2) at a time.
#
#   bash scripts/fuzz.sh [SECONDS_EACH (180)] [TARGET ...]      (all targets when none are named)
#
# A libFuzzer dictionary beside a seed folder (corpus/TARGET.dict) is given to its target, and so are the
# libFuzzer options listed one a line in corpus/TARGET.options ("#" starts a comment line).
# Each target works in build-fuzz/findings/TARGET: corpus/ (what it found, the seeds stay untouched),
# crashes/ (inputs that crashed, leaked or hung, and slow units) and log. A table then gives, per
# target, the executions, the executions a second and the coverage libFuzzer reports at the end, and the
# crashes. The exit code is 1 when any target crashed or ran slower than MIN_EXEC_PER_SEC (1000)
# executions a second. A crash input belongs in the target's corpus folder once fixed, so that the test
# build replays it from then on.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$KAVRIN_SRC"
SECONDS_EACH="${1:-180}"
shift || true
PARALLEL="${PARALLEL:-2}"
MIN_EXEC_PER_SEC="${MIN_EXEC_PER_SEC:-1000}"
TREE="$KAVRIN_SRC/build-fuzz"

CC=clang CXX=clang++ cmake -S . -B "$TREE" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g" \
  -DKAVRIN_SANITIZE=ON -DKAVRIN_FUZZ=ON -DKAVRIN_TESTS=ON >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for f in "$TREE"/fuzz/*.seeds; do targets+=("$(basename "$f" .seeds)"); done
fi
cmake --build "$TREE" -j "$JOBS" --target "${targets[@]}"

# The targets' scratch files go to memory when it can hold them (a disk would make file work the
# measure of a target's speed).
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then
  export TMPDIR
  TMPDIR=$(mktemp -d /dev/shm/kavrin-fuzz.XXXXXX)
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$KAVRIN_SRC/tests/fuzz/lsan.supp:print_suppressions=0}"

# The last number libFuzzer gave for a final statistic (stat::NAME), or, when the run was cut short by a
# crash, the last one its status lines gave for the same (matched by the pattern FALLBACK).
final_stat() {
  local log=$1 name=$2 fallback=$3 v
  v=$(grep -o "stat::$name: *[0-9]*" "$log" | grep -o '[0-9]*$' | tail -1 || true)
  [ -z "$v" ] && v=$(grep -o "$fallback" "$log" | grep -o '[0-9]*$' | tail -1 || true)
  echo "${v:-?}"
}

# One tab-separated line: target, executions, executions a second, coverage, crashes, exit code.
run_one() {
  local name=$1 work="$TREE/findings/$1"
  rm -rf "$work/crashes"
  mkdir -p "$work/corpus" "$work/crashes"
  local seeds=()
  while IFS= read -r dir; do [ -n "$dir" ] && seeds+=("$dir"); done <"$TREE/fuzz/$name.seeds"
  local dict=() opts=() d line
  for d in "${seeds[@]}"; do
    if [ -f "$d.dict" ]; then dict=(-dict="$d.dict"); fi
    if [ -f "$d.options" ]; then
      while IFS= read -r line; do
        [[ -z "$line" || "$line" == \#* ]] || opts+=("$line")
      done <"$d.options"
    fi
  done
  local rc=0
  (cd "$work" && "$TREE/fuzz/$name" -max_total_time="$SECONDS_EACH" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$work/crashes/" "${dict[@]}" "${opts[@]}" "$work/corpus" "${seeds[@]}") >"$work/log" 2>&1 || rc=$?
  local execs rate cov crashes
  execs=$(final_stat "$work/log" number_of_executed_units '^#[0-9]*')
  rate=$(final_stat "$work/log" average_exec_per_sec 'exec/s: *[0-9]*')
  cov=$(grep -o 'cov: *[0-9]*' "$work/log" | grep -o '[0-9]*$' | tail -1 || true)
  # Slow units are reported, not counted as crashes.
  crashes=$(find "$work/crashes" -type f ! -name 'slow-unit-*' | wc -l)
  printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$execs" "$rate" "${cov:-?}" "$crashes" "$rc"
}

pids=()
results=$(mktemp)
trap 'rm -f "$results"; [[ "${TMPDIR:-}" == /dev/shm/kavrin-fuzz.* ]] && rm -rf "$TMPDIR"' EXIT
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do wait -n || true; done
  run_one "$t" >>"$results" &
  pids+=($!)
done
wait

status=0
printf '%-32s %12s %8s %7s %8s\n' target executions exec/s cov crashes
while IFS=$'\t' read -r name execs rate cov crashes rc; do
  note=""
  if [ "$crashes" != 0 ]; then
    note="  CRASHED (exit $rc)"
    status=1
  fi
  if ! [[ "$rate" =~ ^[0-9]+$ ]] || [ "$rate" -lt "$MIN_EXEC_PER_SEC" ]; then
    note="$note  SLOW"
    status=1
  fi
  printf '%-32s %12s %8s %7s %8s%s\n' "$name" "$execs" "$rate" "$cov" "$crashes" "$note"
done < <(sort "$results")
echo "logs: $TREE/findings/TARGET/log"
exit $status
