#!/usr/bin/env bash
# Builds the system and starts the general-ledger program MxErp on the
# embedded default: SQLite account sets under build/run, reached through the
# gateway loaded in the program itself. "scripts/run.sh assets [args]" starts
# the fixed-assets program MxAssets the same way; "scripts/run.sh gateway
# [args]" runs the gateway server RelayServer alone instead, for a server;
# "scripts/run.sh payroll [args]" the payroll program MxPayroll with its own
# login.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
mode=erp
program=MxErp
if [ "${1:-}" = gateway ] || [ "${1:-}" = payroll ]; then
  mode=$1
  shift
elif [ "${1:-}" = assets ]; then
  program=MxAssets
  shift
fi
# The programs are windows: without a display nothing is started at all.
if [ "$mode" != gateway ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "The program needs a display; none is set (give it one, e.g. xvfb-run -a scripts/run.sh)." >&2
  exit 1
fi
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
export CORVENDA_HOME="$root/$build/run"
export CORVENDA_REGISTRY="$CORVENDA_HOME/registry"
mkdir -p "$CORVENDA_HOME/MqZwZt" "$CORVENDA_HOME/Backup"  # the local engine's data folders
if [ "$mode" = erp ]; then
  exec "$build/bin/$program" "$@"
fi
# The payroll alone: any other value of WAGENVER than the launcher's is
# its own login.
if [ "$mode" = payroll ]; then
  unset WAGENVER
  exec "$build/bin/MxPayroll" "$@"
fi
# The gateway: loopback port 8480 (RELAY_PORT overrides); any arguments are
# passed to RelayServer unchanged (e.g. --port 0 for a free port).
if [ $# -eq 0 ]; then
  set -- --port "${RELAY_PORT:-8480}"
fi
exec "$build/bin/RelayServer" "$@"
