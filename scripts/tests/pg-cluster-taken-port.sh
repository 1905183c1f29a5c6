#!/usr/bin/env bash
# The test servers' start moves past a port another program holds: a
# listener takes the second server's port, both servers still start and
# answer, and neither is on the taken port. Skipped (77) without the
# PostgreSQL server binaries or python3.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
ls -d /usr/lib/postgresql/*/bin >/dev/null 2>&1 || { echo "skipped: no PostgreSQL server"; exit 77; }
command -v python3 >/dev/null || { echo "skipped: no python3"; exit 77; }
dir=$(mktemp -d)
[ "$(id -u)" = 0 ] && chmod 755 "$dir"
holder=
cleanup() {
  [ -n "$holder" ] && kill "$holder" 2>/dev/null
  "$here/pg-test-cluster.sh" stop "$dir/pg" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
# A listener on a free port of its own choosing, whose next port is free too;
# it tells its port through a pipe once it listens.
mkfifo "$dir/told"
python3 - <<'PY' >"$dir/told" &
import socket, sys, time
while True:
    s = socket.socket()
    s.bind(('127.0.0.1', 0))
    p = s.getsockname()[1]
    t = socket.socket()
    try:
        t.bind(('127.0.0.1', p - 1))
    except OSError:
        s.close()
        continue
    t.close()
    s.listen()
    print(p, flush=True)
    time.sleep(600)
PY
holder=$!
taken=
read -r taken <"$dir/told" || true
[ -n "$taken" ] || { echo "FAILED: the listener did not start" >&2; exit 1; }
servers=$("$here/pg-test-cluster.sh" start "$dir/pg" $((taken - 1)) 2)
IFS='|' read -r -a conn <<<"$servers"
[ "${#conn[@]}" = 2 ] || { echo "FAILED: want two servers, got: $servers" >&2; exit 1; }
for c in "${conn[@]}"; do
  case " $c " in *" port=$taken "*) echo "FAILED: a server on the taken port $taken: $servers" >&2; exit 1 ;; esac
  [ "$(psql "$c" -Atc 'SELECT 1')" = 1 ] || { echo "FAILED: no answer from $c" >&2; exit 1; }
done
echo "ok: $servers (port $taken taken)"
