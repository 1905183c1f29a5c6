#!/usr/bin/env bash
# Throw-away PostgreSQL 15 clusters on loopback ports for the tests.
#   pg-test-cluster.sh start DIR PORT [COUNT]  -> prints the conninfo for
#       CORVENDA_TEST_PG: one server, or COUNT servers on PORT, PORT+1, ...
#       (a port in use moves its server COUNT further on) separated by "|"
#       (the tests lease one each, see SqlTestSupport.h); fails when a
#       server cannot start
#   pg-test-cluster.sh stop DIR
# The clusters belong to an unprivileged user (postgres when run as root).
set -euo pipefail
cmd=$1 dir=$2
PGBIN=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -x "$PGBIN/initdb" ] || { echo "PostgreSQL server binaries not found" >&2; exit 1; }

as_owner() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}

case $cmd in
start)
  port=$3 count=${4:-1}
  rm -rf "$dir"; mkdir -p "$dir"
  if [ "$(id -u)" = 0 ]; then chown postgres: "$dir"; fi
  as_owner "$PGBIN/initdb" -D "$dir/data0" -U mx -A trust -E UTF8 --no-locale >"$dir/initdb.log" 2>&1 \
    || { cat "$dir/initdb.log" >&2; exit 1; }
  # The other clusters are copies of the first, made before any starts.
  for ((i = 1; i < count; i++)); do as_owner cp -a "$dir/data0" "$dir/data$i"; done
  # Each server takes the first free port from PORT+i on, in steps of
  # COUNT: a port that another program holds (or takes between the look and
  # the bind) moves the server on to the next, up to 50 tries.
  start_one() {
    local i=$1 p=$2 try
    for ((try = 0; try < 50; try++, p += count)); do
      if as_owner "$PGBIN/pg_ctl" -D "$dir/data$i" -l "$dir/server$i.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $p -k $dir -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=200 -c shared_buffers=32MB" \
        start >/dev/null 2>&1; then
        echo "$p" >"$dir/port$i"
        return 0
      fi
      grep -q "Address already in use" "$dir/server$i.log" || break
    done
    cat "$dir/server$i.log" >&2
    return 1
  }
  pids=()
  for ((i = 0; i < count; i++)); do
    start_one "$i" $((port + i)) &
    pids+=($!)
  done
  failed=0
  for ((i = 0; i < count; i++)); do
    wait "${pids[$i]}" || failed=1
  done
  if [ "$failed" = 1 ]; then
    "$0" stop "$dir"
    echo "the test PostgreSQL servers did not start" >&2
    exit 1
  fi
  out=""
  for ((i = 0; i < count; i++)); do
    out+="${out:+|}host=127.0.0.1 port=$(cat "$dir/port$i") user=mx dbname=postgres"
  done
  echo "$out"
  ;;
stop)
  for d in "$dir"/data*; do
    [ -d "$d" ] && as_owner "$PGBIN/pg_ctl" -D "$d" -m immediate stop >/dev/null 2>&1 || true
  done
  ;;
*) echo "usage: $0 start DIR PORT [COUNT] | stop DIR" >&2; exit 2 ;;
esac
