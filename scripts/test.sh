#!/usr/bin/env bash
# Builds everything and runs every test: installs the Debian packages, builds
# with CMake and Ninja, starts a throw-away PostgreSQL cluster on loopback for
# the database tests, and runs CTest (window tests offscreen). Under CI
# (CI set and not empty) warnings are errors and a missing PostgreSQL fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh

build=${BUILD_DIR:-build}
jobs=$(nproc)
start=$(date +%s)
werror=OFF
if [ -n "${CI:-}" ]; then
  werror=ON
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMX_WERROR="$werror" >/dev/null
cmake --build "$build" -j "$jobs"
end=$(date +%s)
echo "build wall time: $((end - start)) s"

pgdir="$root/$build/pgtest"
port=${MX_PG_PORT:-$((55000 + RANDOM % 5000))}
export CORVENDA_TEST_PG="$(scripts/pg-test-cluster.sh start "$pgdir" "$port")"
trap 'scripts/pg-test-cluster.sh stop "$pgdir"' EXIT
echo "test PostgreSQL: $CORVENDA_TEST_PG"

export QT_QPA_PLATFORM=offscreen
tstart=$(date +%s)
rc=0
# Most tests wait on the database server or the gateway more than they
# compute, so twice as many run as there are processors.
ctest --test-dir "$build" --output-on-failure -j "$((jobs * 2))" || rc=$?
echo "test wall time: $(( $(date +%s) - tstart )) s"
exit "$rc"
