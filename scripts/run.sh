#!/usr/bin/env bash
# Builds the programs (not the tests or benchmarks) and starts one of them
# on the embedded default: SQLite account sets under build/run, reached
# through the gateway loaded in the program itself.
#   scripts/run.sh [PROGRAM] [args...]
# PROGRAM is one of the names below (default: erp); any further arguments go
# to the program unchanged. "gateway" runs the gateway server RelayServer
# alone instead, for a server.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

# name -> program of build/bin, and the start-mode variable that the launcher
# sets for it (cleared here, so the program logs in on its own). The report
# program starts only from inside a set (MxErp's or the launcher's 报表处理).
declare -A programs=(
  [erp]=MxErp [console]=MxErpConsole [payroll]=MxPayroll [assets]=MxAssets
  [basic]=MxBasic [accounts]=AccountSetManager [gateway]=RelayServer
)
declare -A modevars=([payroll]=WAGENVER [assets]=ERPVER [basic]=MXBASICVER)
mode=erp
if [ $# -gt 0 ] && [ -n "${programs[$1]:-}" ]; then
  mode=$1
  shift
elif [ $# -gt 0 ] && [[ $1 != -* ]]; then
  echo "unknown program '$1'; one of: ${!programs[*]}" >&2
  exit 2
fi
program=${programs[$mode]}

# The programs are windows: without a display nothing is started at all.
if [ "$mode" != gateway ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "The program needs a display; none is set (give it one, e.g. xvfb-run -a scripts/run.sh)." >&2
  exit 1
fi
scripts/install-deps.sh
build=${BUILD_DIR:-build}
echo "configuring and building the programs in $build (the first time takes a few minutes)..."
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)" --target programs
export CORVENDA_HOME="$root/$build/run"
export CORVENDA_REGISTRY="$CORVENDA_HOME/registry"
mkdir -p "$CORVENDA_HOME/MqZwZt" "$CORVENDA_HOME/Backup"  # the local engine's data folders

if [ "$mode" = gateway ]; then
  # Loopback port 8480 (RELAY_PORT overrides) unless arguments are given
  # (e.g. --port 0 for a free port).
  if [ $# -eq 0 ]; then
    set -- --port "${RELAY_PORT:-8480}"
  fi
  exec "$build/bin/RelayServer" "$@"
fi
if [ -n "${modevars[$mode]:-}" ]; then
  unset "${modevars[$mode]}"
fi
echo "starting $program"
exec "$build/bin/$program" "$@"
