#!/usr/bin/env bash
# The main job: the wallboard (dorvex) watching the queue-server simulator (kavrin-queue-sim) live.
#
# Under a private KAVRIN_ROOT it starts the simulator in live mode (4 queues, 12 agents, ten times real
# speed) on a free port of its own, stores that host and port and a saved login in the wallboard's
# settings with kavrin-reg, and runs dorvex headless for about 40 s with a snapshot of its window every
# 10 s and at the end. It prints dorvex's summary and the PNG paths (the PNGs stay in build/main-job/,
# or MAIN_JOB_OUT); everything it started is stopped at the end. The updater service's demo is
# scripts/service-demo.sh.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
BIN="${KAVRIN_BIN:-build/bin}"
for p in dorvex kavrin-queue-sim kavrin-reg; do
  [[ -x "$BIN/$p" ]] || { echo "main-job: $BIN/$p is missing; build the programs first" >&2; exit 1; }
done
BIN="$(cd "$BIN" && pwd)"
RUN_SECONDS="${MAIN_JOB_SECONDS:-40}"
OUT="${MAIN_JOB_OUT:-$(dirname "$BIN")/main-job}"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/kavrin-main-job.XXXXXX")"
export KAVRIN_ROOT="$WORK/root"
mkdir -p "$KAVRIN_ROOT" "$OUT"
rm -f "$OUT"/dorvex-*.png
CONTROL="$WORK/sim-control"
SIM_LOG="$WORK/sim.log"
SIM_PID=""
DORVEX_PID=""

say() { printf 'main-job: %s\n' "$*"; }
reg() { "$BIN/kavrin-reg" "$@" >/dev/null; }
stop() { # pid: TERM, then KILL after 5 s
  local pid=$1 i
  kill -0 "$pid" 2>/dev/null || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
cleanup() {
  local rc=$?
  [[ -n "$DORVEX_PID" ]] && stop "$DORVEX_PID"
  if [[ -n "$SIM_PID" ]]; then
    echo exit >"$CONTROL" 2>/dev/null || true
    stop "$SIM_PID"
  fi
  rm -rf "$WORK"
  exit "$rc"
}
trap cleanup EXIT

say "starting the simulator: live mode, 4 queues, 12 agents, 10x speed"
"$BIN/kavrin-queue-sim" --port 0 --monitor-port 0 --control "$CONTROL" \
  --queues 4 --agents 12 --speed 10 --calls-per-minute 1.5 --seed 7 >"$SIM_LOG" 2>&1 &
SIM_PID=$!
PORT=""
for ((i = 0; i < 100; i++)); do
  PORT="$(sed -n 's/^kavrin-queue-sim: message protocol on port \([0-9]*\)$/\1/p' "$SIM_LOG")"
  [[ -n "$PORT" ]] && break
  kill -0 "$SIM_PID" 2>/dev/null || { cat "$SIM_LOG" >&2; say "the simulator did not start"; exit 1; }
  sleep 0.1
done
[[ -n "$PORT" ]] || { say "the simulator names no port"; exit 1; }
say "the simulator serves the queue protocol on port $PORT"

# The shared folder of an installed client, named by Kavrin.ini in the system folder, holds the
# language files; the wallboard starts with the default one.
mkdir -p "$KAVRIN_ROOT/windows/system" "$WORK/shared"
printf '[Folders]\r\nShared=%s\r\n' "$WORK/shared" >"$KAVRIN_ROOT/windows/system/Kavrin.ini"
printf '// The wallboard'"'"'s default texts: every text keeps its built-in default.\r\n' >"$WORK/shared/DEFAULT.lng"

say "storing the server, its port and a saved login in the wallboard's settings"
KEY='HKCU\Software\Varnholt\Kavrin Controller\Wallboard'
reg add "$KEY" /v KRXServer /d 127.0.0.1 /f
reg add "$KEY" /v WallPort /t REG_DWORD /d "$PORT" /f
reg add "$KEY" /v LastLoginName /d wallboard /f
reg add "$KEY" /v LastUserPass /d "$("$BIN/dorvex" --password-code wallboard)" /f
reg add "$KEY" /v SaveLogin /t REG_DWORD /d 1 /f
reg add "$KEY" /v TotalBar /t REG_DWORD /d 1 /f
reg add "$KEY" /v Autostart /t REG_DWORD /d 0 /f
reg add "$KEY" /v WindowWidth /t REG_DWORD /d 1280 /f
reg add "$KEY" /v WindowHeight /t REG_DWORD /d 700 /f

# No download server takes part: the update check after the login goes to a closed local port and is
# traced as failed, whatever the network (KAVRIN_UPDATE_HOST names another server).
: "${KAVRIN_UPDATE_HOST:=127.0.0.1:9}"
say "running dorvex headless for $RUN_SECONDS s, a snapshot every 10 s"
env -u DISPLAY KAVRIN_HEADLESS=1 KAVRIN_UPDATE_HOST="$KAVRIN_UPDATE_HOST" "$BIN/dorvex" --run-seconds "$RUN_SECONDS" --snapshot-every 10 \
  --snapshot-dir "$OUT" --summary >"$WORK/dorvex.log" 2>&1 &
DORVEX_PID=$!
deadline=$((SECONDS + RUN_SECONDS + ${MAIN_JOB_GRACE:-15}))
while kill -0 "$DORVEX_PID" 2>/dev/null; do
  ((SECONDS < deadline)) || { say "dorvex did not end in time"; cat "$WORK/dorvex.log"; exit 1; }
  sleep 0.2
done
rc=0
wait "$DORVEX_PID" || rc=$?
DORVEX_PID=""
grep -v '^dorvex: snapshot ' "$WORK/dorvex.log" || true
((rc == 0)) || { say "dorvex ended with code $rc"; exit 1; }

echo exit >"$CONTROL"
stop "$SIM_PID"
SIM_PID=""

shots=("$OUT"/dorvex-*.png)
[[ -e "${shots[0]}" ]] || { say "dorvex saved no snapshot"; exit 1; }
say "snapshots of the wallboard:"
printf '  %s\n' "${shots[@]}"
say "done"
