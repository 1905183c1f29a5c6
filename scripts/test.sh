#!/usr/bin/env bash
# Builds everything and runs every test: installs the Debian packages, builds
# with CMake and Ninja, starts throw-away PostgreSQL clusters on loopback for
# the database tests, and runs CTest (window tests offscreen). Under CI
# (CI set and not empty) warnings are errors, objects carry no debug
# information, the libraries and programs compile at -Og as well and a
# missing PostgreSQL fails. The test programs' own code is compiled at -Og
# (a quarter faster to compile than -O1, a third faster than the build
# type's -O2, and no slower than -O0, whose time goes to the same template
# code). A developer's build keeps -O2 for the libraries, which the
# benchmarks measure; CI builds from cold, where -Og takes 40 % off their
# compile time for about 5 % more test time. At the end it prints where the
# time went: build and test wall times, compile-seconds, and the test
# programs with the largest sums of case times.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

scripts/install-deps.sh

build=${BUILD_DIR:-build}
jobs=$(nproc)
start=$(date +%s)
werror=OFF
debuginfo=ON
testopt=-Og
libopt=
if [ -n "${CI:-}" ]; then
  werror=ON
  debuginfo=OFF
  libopt=-Og
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMX_WERROR="$werror" \
  -DMX_DEBUG_INFO="$debuginfo" -DMX_TEST_OPTIMIZE="$testopt" -DMX_LIB_OPTIMIZE="$libopt" >/dev/null
cmake --build "$build" -j "$jobs"
build_wall=$(( $(date +%s) - start ))
echo "build wall time: $build_wall s"

# Most tests wait on the database server or the gateway more than they
# compute, so twice as many run as there are processors, and each may hold a
# PostgreSQL server of its own: the cases that make account sets use
# databases of fixed names.
tjobs=$((jobs * 2))
pgdir="$root/$build/pgtest"
# Below Linux's ephemeral range (32768-60999), so that no outgoing
# connection of the machine holds a server's port when it starts.
port=${MX_PG_PORT:-$((20000 + RANDOM % 10000))}
# A failed start ends the run here, not as every PostgreSQL case failing.
trap 'scripts/pg-test-cluster.sh stop "$pgdir"' EXIT
servers=$(scripts/pg-test-cluster.sh start "$pgdir" "$port" "$tjobs")
export CORVENDA_TEST_PG="$servers"
echo "test PostgreSQL: $tjobs servers from port $port"

export QT_QPA_PLATFORM=offscreen
tstart=$(date +%s)
rc=0
junit="$root/$build/Testing/cases.xml"
ctest --test-dir "$build" --output-on-failure -j "$tjobs" --output-junit "$junit" || rc=$?
test_wall=$(( $(date +%s) - tstart ))
echo "test wall time: $test_wall s"
python3 scripts/time-report.py "$build/.ninja_log" "$junit" "$build_wall" "$test_wall" || true
exit "$rc"
