#!/usr/bin/env bash
# The server road of setup/README.md as its administrator follows it, with
# the machine's real tools (useradd, runuser, pg_ctlcluster, psql, systemctl):
# the medium's tarball unpacked, Prereq/Setup, Server/Setup
# --with-postgresql --listen-all through sudo, corvenda-gateway status,
# Client/Setup with the server's client file, MxErp's first start making the
# settings database through the gateway, MxUninst, then the medium's
# MxUninst --purge leaving nothing behind. It runs on a throw-away machine: the host's /usr, /etc and
# /var under overlays in namespaces of their own (mounts, processes,
# network, host name), a fresh PostgreSQL cluster as the package makes one,
# and empty /opt, /home and /root; an installation of the kit on the host
# (its files, its user) is taken out of the overlays, and nothing of the
# host changes.
#   ServerRoadAsRoot.sh BUILD_DIR SOURCE_DIR CMAKE BIN_DIR plain|systemd
# plain: a machine without systemd (a container, WSL); systemd: the
# throw-away machine boots systemd, which runs the road as a service.
# Skipped (77) where it cannot run: not root, or no namespaces or overlays.
set -u
build=$1
source_dir=$2
cmake=$3
bin=$4
mode=$5
base=$(mktemp -d "${TMPDIR:-/tmp}/server-road.XXXXXX")
r=$base/root
cleanup() { [ -n "${ROAD_KEEP:-}" ] || rm -rf "$base"; }
trap cleanup EXIT
skip() { echo "skipped: $*"; exit 77; }

[ "$(id -u)" = 0 ] || skip "not root"
command -v unshare >/dev/null || skip "no unshare"
pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$pgbin" ] || skip "no PostgreSQL server package"
[ "$mode" != systemd ] || [ -x /lib/systemd/systemd ] || skip "no systemd"
unshare --mount --propagation private true 2>/dev/null || skip "no mount namespace"

"$cmake" -DBUILD_DIR="$build" -DSOURCE_DIR="$source_dir" -DWIZARD="$bin/Vesk_Install" \
  -DMEDIUM_DIR="$base/medium" -P "$source_dir/setup/medium/MakeMedium.cmake" >"$base/medium.log" 2>&1 || {
  tail -5 "$base/medium.log"
  echo "FAILED: the medium was not made"
  exit 1
}
mkdir -p "$r"
for d in usr etc var; do mkdir -p "$base/$d.up" "$base/$d.wk" "$r/$d"; done
for d in opt home root tmp run proc dev sys; do mkdir -p "$r/$d"; done
for l in bin lib lib64 sbin lib32; do [ -e "/$l" ] && ln -s "usr/$l" "$r/$l"; done
tar czf "$r/root/corvenda-medium.tar.gz" -C "$base" medium
rm -rf "$base/medium"

# The road inside the machine; each check prints "ok:" or "FAILED:", and
# the last line counts the failures.
cat >"$r/root/road.sh" <<'ROAD'
#!/bin/bash
export PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root
fails=0
out=/root/step.out
check() {
  local what=$1; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fails=$((fails + 1)); fi
}
run() { echo "\$ $*"; "$@" >"$out" 2>&1; status=$?; grep -v -e ' install ok installed$' -e '^完成：/opt/' -e '^完成：/usr/' "$out"; echo "[status $status]"; }
said() { grep -qF -- "$1" "$out"; }
ip link set lo up
useradd -m -s /bin/bash kuaiji
# The administrator runs every step through sudo.
export SUDO_USER=kuaiji
cd /root && tar xzf corvenda-medium.tar.gz && cd medium || exit 1

run Prereq/Setup --yes
check "Prereq/Setup: nothing missing" [ "$status" = 0 ]
run Server/Setup --with-postgresql --listen-all --yes
check "Server/Setup" [ "$status" = 0 ]
if [ -n "${ROAD_SYSTEMD:-}" ]; then
  check "the closing text names systemd" said "网络服务由 systemd 运行（RelayServer.service，开机时自动启动）"
  check "the unit is enabled and running" [ "$(systemctl is-enabled RelayServer.service):$(systemctl is-active RelayServer.service)" = enabled:active ]
else
  check "the closing text names the command" said "本机没有运行 systemd：网络服务由命令 /opt/corvenda/bin/corvenda-gateway start|stop|status 启动和停止"
fi
run /opt/corvenda/bin/corvenda-gateway status
check "corvenda-gateway status" [ "$status" = 0 ]
check "it says the gateway runs" said "网关正在运行（进程"
pid=$(grep -o '进程 [0-9]*' "$out" | grep -o '[0-9]*')
check "the gateway runs as corvenda" [ "$(ps -o user= -p "${pid:-0}" | tr -d ' ')" = corvenda ]
check "it listens on every address, port 8480" sh -c "ss -ltn | grep -q '0.0.0.0:8480 '"
role=$(runuser -u postgres -- psql -XAtc "SELECT rolcreatedb::text || rolsuper::text FROM pg_roles WHERE rolname = 'corvenda'")
check "the role corvenda may create databases, no superuser" [ "$role" = truefalse ]
check "its maintenance database" [ "$(runuser -u postgres -- psql -XAtc "SELECT COUNT(*) FROM pg_database WHERE datname = 'corvenda'")" = 1 ]
client="host=/var/run/postgresql dbname=corvenda user=corvenda_client"
check "the service user logs in as the client login by the peer mapping" \
  [ "$(runuser -u corvenda -- psql -XAtc "SELECT current_user" "$client" 2>&1)" = corvenda_client ]
check "nobody else does" sh -c "! runuser -u kuaiji -- psql -XAtc 'SELECT 1' '$client' >/dev/null 2>&1"
check "the client login is of the data role alone" [ "$(runuser -u postgres -- psql -XAtc "SELECT string_agg(r.rolname, ' ') FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.roleid JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = 'corvenda_client'")" = corvenda_data ]
check "the gateway runs its clients' statements as the client login" grep -q '"DBCLIENTUSERNAME"=sz:"corvenda_client"' /etc/corvenda/gateway/machine.reg
check "the client file is the administrator's alone" [ "$(stat -c '%a %U' /etc/corvenda/MxErpSvr.lok)" = "600 kuaiji" ]

cp /etc/corvenda/MxErpSvr.lok .
run Client/Setup --connection MxErpSvr.lok --yes
check "Client/Setup" [ "$status" = 0 ]
key=$(stat -c '%a %U %G' /etc/corvenda/*.key 2>&1)
check "the key file is the administrator's and the group's ($key)" [ "$key" = "640 kuaiji corvenda" ]
check "the machine store holds no key" sh -c "! grep -qi accesskey /etc/corvenda/machine.reg"

# The first program: the general ledger, as the administrator, headless.
echo "\$ MxErp (as kuaiji)"
runuser -u kuaiji -- env HOME=/home/kuaiji USER=kuaiji QT_QPA_PLATFORM=offscreen /opt/corvenda/bin/MxErp >/tmp/MxErp.log 2>&1 &
erp=$!
made=
deadline=$(( $(date +%s) + 180 ))   # a deadline, not a count of polls: a loaded machine polls slowly
while [ "$(date +%s)" -lt $deadline ]; do
  # The settings database by its own name: the gateway makes it under a work
  # name ("…_new_<random>") and renames it once it is complete.
  made=$(runuser -u postgres -- psql -XAtc "SELECT datname FROM pg_database WHERE datname LIKE 'Corvenda_MqzwSet_%' AND datname NOT LIKE '%\\_new\\_%'")
  [ -n "$made" ] || ! kill -0 $erp 2>/dev/null && break
  sleep 0.05
done
check "MxErp's first start makes the settings database through the gateway" [ -n "$made" ]
[ -n "$made" ] || { echo "MxErp's log:"; cat /tmp/MxErp.log; echo "the gateway's status:"; /opt/corvenda/bin/corvenda-gateway status; }
laid=
deadline=$(( $(date +%s) + 180 ))
while [ "$(date +%s)" -lt $deadline ]; do
  laid=$(runuser -u postgres -- psql -XAtc "SELECT nspname FROM pg_namespace WHERE nspname = 'mx_secret'" -d "${made:-corvenda}" 2>/dev/null)
  [ -n "$laid" ] || ! kill -0 $erp 2>/dev/null && break
  sleep 0.05
done
check "laid out for the client login" [ "$laid" = mx_secret ]
kill $erp 2>/dev/null
wait $erp 2>/dev/null

run /opt/corvenda/bin/MxUninst --yes
check "MxUninst" [ "$status" = 0 ]
check "the programs went, the user and the settings stay" sh -c "[ ! -e /opt/corvenda ] && getent passwd corvenda >/dev/null && [ -e /etc/corvenda/gateway/machine.reg ]"
# The purge afterwards: the medium's own uninstaller finds what was kept.
run payload/bin/MxUninst --yes --purge
check "the medium's MxUninst --purge" [ "$status" = 0 ]
check "it found the installation" sh -c "! grep -q '没有找到要卸载的内容' $out"
check "no gateway runs" sh -c "! ps -e -o comm= | grep -qx RelayServer"
check "no user or group corvenda" sh -c "! getent passwd corvenda && ! getent group corvenda"
check "no program, settings or data" sh -c "[ ! -e /opt/corvenda ] && [ ! -e /etc/corvenda ] && [ ! -e /var/lib/corvenda ]"
check "no unit" [ ! -e /etc/systemd/system/RelayServer.service ]
if [ -z "${ROAD_SYSTEMD:-}" ]; then
  # Without systemd the kit started the cluster; the purge stopped it.
  check "the cluster the kit started is stopped" sh -c "pg_lsclusters -h | grep -q ' 5432 down '"
  pg_ctlcluster "$(pg_lsclusters -h | awk '{print $1; exit}')" main start
fi
check "no role or database of corvenda" [ "$(runuser -u postgres -- psql -XAtc "SELECT COUNT(*) FROM pg_roles r LEFT JOIN pg_database d ON d.datdba = r.oid WHERE r.rolname LIKE 'corvenda%'")" = 0 ]
check "no peer mapping" sh -c "! grep -rq corvenda_client /etc/postgresql"
echo "ROAD-FAILURES $fails"
ROAD
chmod +x "$r/root/road.sh"

# The machine: overlays, a PostgreSQL cluster of its own, its mounts; then the
# road (plain) or systemd, which runs it.
cat >"$base/machine.sh" <<'MACHINE'
r=$1 base=$2 mode=$3 pgbin=$4 cgroups=$5
for d in usr etc var; do
  mount -t overlay overlay -o "lowerdir=/$d,upperdir=$base/$d.up,workdir=$base/$d.wk" "$r/$d" || exit 77
done
# A fresh machine: nothing of an installation of the host (the kit's
# settings, data, unit, desktop entries, font alias, service user) nor the
# road's administrator is seen through the overlays.
rm -rf "$r/etc/corvenda" "$r/var/lib/corvenda" "$r/etc/systemd/system/RelayServer.service" \
  "$r"/usr/share/applications/corvenda-*.desktop "$r"/usr/share/icons/hicolor/scalable/apps/corvenda-*.svg \
  "$r/etc/fonts/conf.d/60-corvenda-faces.conf"
for u in corvenda kuaiji; do
  chroot "$r" getent passwd "$u" >/dev/null && { chroot "$r" userdel "$u" || exit 1; }
  chroot "$r" getent group "$u" >/dev/null && { chroot "$r" groupdel "$u" || exit 1; }
done
hostname office-srv
mount -t tmpfs -o mode=755 tmpfs "$r/dev"
for n in null zero full random urandom tty; do touch "$r/dev/$n"; mount --bind "/dev/$n" "$r/dev/$n"; done
mkdir -p "$r/dev/pts" "$r/dev/shm"
mount -t devpts -o newinstance,ptmxmode=0666 devpts "$r/dev/pts" && ln -s pts/ptmx "$r/dev/ptmx"
mount -t tmpfs tmpfs "$r/dev/shm"
mount -t proc proc "$r/proc"
# PostgreSQL as its package leaves a fresh machine: one cluster, stopped.
mount -t tmpfs tmpfs "$r/etc/postgresql" && mount -t tmpfs tmpfs "$r/var/lib/postgresql" || exit 1
chown postgres:postgres "$r/var/lib/postgresql"
mount -t tmpfs tmpfs "$r/run"
chroot "$r" pg_createcluster "$(basename "$(dirname "$pgbin")")" main >/dev/null || exit 1
umount "$r/run"
if [ "$mode" = plain ]; then
  mount -t sysfs sysfs "$r/sys"
  mount -t tmpfs tmpfs "$r/run" && mkdir -p "$r/run/postgresql" && chown postgres:postgres "$r/run/postgresql"
  mount -t tmpfs -o mode=1777 tmpfs "$r/tmp"
  exec chroot "$r" /bin/bash /root/road.sh >"$r/root/road.log" 2>&1
fi
cat >"$r/etc/systemd/system/road.service" <<UNIT
[Unit]
Description=the server road
After=multi-user.target postgresql.service
[Service]
Type=oneshot
Environment=ROAD_SYSTEMD=1
ExecStart=/bin/bash /root/road.sh
StandardOutput=file:/root/road.log
StandardError=inherit
ExecStopPost=/bin/kill -s SIGRTMIN+4 1
[Install]
WantedBy=multi-user.target
UNIT
mkdir -p "$r/etc/systemd/system/multi-user.target.wants"
ln -sf /etc/systemd/system/road.service "$r/etc/systemd/system/multi-user.target.wants/road.service"
for u in getty@tty1.service console-getty.service e2scrub_reap.service systemd-timesyncd.service; do
  ln -sf /dev/null "$r/etc/systemd/system/$u"
done
mount -t tmpfs -o mode=755 tmpfs "$r/sys"
mkdir -p "$r/sys/fs/cgroup"
# The host's layout of control groups: unified, or systemd's own hierarchy
# beside the others.
if [ "$cgroups" = cgroup2fs ]; then
  mount -t cgroup2 cgroup2 "$r/sys/fs/cgroup" || exit 77
else
  mount -t tmpfs -o mode=755 tmpfs "$r/sys/fs/cgroup" &&
    mkdir -p "$r/sys/fs/cgroup/systemd" "$r/sys/fs/cgroup/unified" &&
    mount -t cgroup -o none,name=systemd cgroup "$r/sys/fs/cgroup/systemd" || exit 77
  mount -t cgroup2 cgroup2 "$r/sys/fs/cgroup/unified" 2>/dev/null
fi
exec chroot "$r" /usr/bin/env -i container=unshare PATH=/usr/sbin:/usr/bin:/sbin:/bin /lib/systemd/systemd --system
MACHINE
unshare --mount --uts --net --pid --ipc --cgroup --fork --propagation private \
  bash "$base/machine.sh" "$r" "$base" "$mode" "$pgbin" "$(stat -fc %T /sys/fs/cgroup)" </dev/null >"$base/machine.log" 2>&1
machine=$?
[ "$machine" = 77 ] && skip "the throw-away machine cannot be made here: $(tail -3 "$base/machine.log")"
if [ ! -s "$r/root/road.log" ]; then
  tail -20 "$base/machine.log"
  echo "FAILED: the road did not run (machine status $machine)"
  exit 1
fi
cat "$r/root/road.log"
failures=$(sed -n 's/^ROAD-FAILURES \([0-9]*\)$/\1/p' "$r/root/road.log")
[ "$failures" = 0 ] || { echo "FAILED: ${failures:-the road did not finish}"; exit 1; }
echo "the server road ($mode) passed"
