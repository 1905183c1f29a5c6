#!/usr/bin/env bash
# Builds the system and runs its main program on the embedded default:
# the gateway server RelayServer on a loopback port, serving SQLite account
# sets from a data folder under the build tree.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
build=${BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
export CORVENDA_HOME="$root/$build/run"
export CORVENDA_REGISTRY="$CORVENDA_HOME/registry"
mkdir -p "$CORVENDA_HOME/MqZwZt" "$CORVENDA_HOME/Backup"  # the local engine's data folders
# Without arguments: loopback port 8480 (RELAY_PORT overrides); any arguments
# are passed to RelayServer unchanged (e.g. --port 0 for a free port).
if [ $# -eq 0 ]; then
  set -- --port "${RELAY_PORT:-8480}"
fi
exec "$build/bin/RelayServer" "$@"
