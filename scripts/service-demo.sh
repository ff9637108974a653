#!/usr/bin/env bash
# The service demo: the updater service (quilmar) watching the queue-server simulator (kavrin-queue-sim).
#
# Under a private KAVRIN_ROOT it registers the simulator as the service "QueueService", switches the
# health check on, and runs quilmar in the foreground. quilmar finds QueueService stopped, starts it,
# sees its monitor page healthy; the job then makes the page hang, and quilmar kills the simulator's
# process and restarts the service. Everything is stopped at the end; the trace is printed.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
BIN="${KAVRIN_BIN:-build/bin}"
for p in quilmar kavrin-queue-sim kavrin-reg; do
  [[ -x "$BIN/$p" ]] || { echo "service-demo: $BIN/$p is missing; build the programs first" >&2; exit 1; }
done
BIN="$(cd "$BIN" && pwd)"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/kavrin-service-demo.XXXXXX")"
export KAVRIN_ROOT="$WORK/root"
mkdir -p "$KAVRIN_ROOT" "$WORK/service"
# Shortened health-check timings: one step of 100 ms instead of 1 s; a monitor port of its own.
export KAVRIN_QUILMAR_STEP_MS=100
MONITOR_PORT="${MAIN_JOB_MONITOR_PORT:-18558}"
export KAVRIN_QUILMAR_MONITOR_PORT="$MONITOR_PORT"
UPDATE_PORT="${MAIN_JOB_UPDATE_PORT:-16013}"
CONTROL="$WORK/sim-control"
TRACE_DIR="$KAVRIN_ROOT/shared/Kavrin/Tracing"
QUILMAR_PID=""

say() { printf 'service-demo: %s\n' "$*"; }
reg() { "$BIN/kavrin-reg" "$@" >/dev/null; }
trace() { cat "$TRACE_DIR"/HealthSrv_*.log 2>/dev/null || true; }
# Waits up to $2 seconds for the trace to show $1.
wait_trace() {
  local deadline=$((SECONDS + $2))
  until trace | grep -qF -- "$1"; do
    if ((SECONDS >= deadline)); then say "timed out waiting for: $1"; return 1; fi
    sleep 0.2
  done
}
cleanup() {
  local rc=$?
  [[ -n "$QUILMAR_PID" ]] && kill "$QUILMAR_PID" 2>/dev/null && wait "$QUILMAR_PID" 2>/dev/null || true
  # The simulator runs as QueueService; "exit" through its control file ends it.
  echo exit >"$CONTROL" 2>/dev/null || true
  sleep 0.5
  rm -rf "$WORK"
  exit "$rc"
}
trap cleanup EXIT

# The service program runs from a folder of its own: it receives uploads there.
cp "$BIN/quilmar" "$WORK/service/quilmar"

say "registering the simulator as QueueService (monitor port $MONITOR_PORT)"
SVC='HKLM\SYSTEM\CurrentControlSet\Services\QueueService'
reg add "$SVC" /v ImagePath /t REG_EXPAND_SZ \
  /d "\"$BIN/kavrin-queue-sim\" --no-tcp --monitor-port $MONITOR_PORT --control \"$CONTROL\"" /f
reg add "$SVC" /v DisplayName /d "Kavrin Queue Server (simulator)" /f
reg add "$SVC" /v Type /t REG_DWORD /d 16 /f
reg add "$SVC" /v Start /t REG_DWORD /d 3 /f
reg add "$SVC" /v ErrorControl /t REG_DWORD /d 1 /f

say "switching the health check on (DoKillOnNoResponse = 1, UpdatePort = $UPDATE_PORT)"
KEY='HKLM\Software\Varnholt\Kavrin Controller'
reg add "$KEY" /v DoKillOnNoResponse /t REG_DWORD /d 1 /f
reg add "$KEY" /v UpdatePort /t REG_DWORD /d "$UPDATE_PORT" /f

say "starting quilmar in the foreground"
"$WORK/service/quilmar" &
QUILMAR_PID=$!

wait_trace "Listening on port $UPDATE_PORT" 20
say "quilmar listens on port $UPDATE_PORT"
wait_trace "Start service" 60
say "QueueService was not running: quilmar found no process to kill and started it"
wait_trace "-> 200 OK" 60
say "the monitor page answers 200"

say "making the simulator's monitor page hang"
echo hang >"$CONTROL"
wait_trace "  [Killing kavrin-queue-sim]" 60
say "quilmar killed the simulator's process after two failed checks"
# The restarted simulator starts healthy; its second "-> 200 OK" shows the watch goes on.
deadline=$((SECONDS + 60))
until (($(trace | grep -c -- "-> 200 OK") >= 2)); do
  ((SECONDS < deadline)) || { say "no healthy check after the restart"; exit 1; }
  sleep 0.2
done
say "QueueService was restarted and answers 200 again"

say "stopping quilmar"
kill -TERM "$QUILMAR_PID"
wait "$QUILMAR_PID" || { say "quilmar ended with an error"; exit 1; }
QUILMAR_PID=""
echo exit >"$CONTROL"

say "the trace of this run:"
trace
kills=$(trace | grep -cF -- "  [Killing " || true)
starts=$(trace | grep -cF -- "Start service" || true)
say "done: $starts service starts, $kills kill(s) of the simulator"
