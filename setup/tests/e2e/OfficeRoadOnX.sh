#!/usr/bin/env bash
# The office road: a server and two workstations as an office runs them,
# with real key and mouse input only. The install medium (made by the
# medium's own script into a folder of this run) installs the server and
# client roles into a throw-away root; the gateway is started by the
# installed corvenda-gateway command; two MxErp workstations, each with its
# own home, registry folder and X display with a window manager, take the
# client role's settings. Both start for the first time at the same moment
# on the fresh server: the gateway makes the settings database and the model
# once (the other desk waits its turn in one busy window that closes by
# itself, never a box per retry), both
# wizards finish set A01 together, one makes it and the other is told its
# number is taken and, cancelled, reaches the login; both
# fill a voucher and save at the same moment (two numbers, nothing lost),
# the gateway is killed and started again (each desk asks once for the
# password again in place and goes on: desk 1 saves a third voucher, desk 2
# opens its form; no other message), on PostgreSQL the cluster restarts
# under both desks (their next forms open without a word); the supervisor
# makes an auditor li in 财务分工 on desk 1, desk 2 logs in again as li and
# opens 审核凭证 on voucher 1 while desk 1 changes its amount: li's 审核 is
# refused and shows the voucher as stored, his next signs the stored one;
# the administrator makes a second set A02 with 建立帐套 in AccountSetManager
# (its rows and its year with the supervisor through the gateway), MxErp
# logs in to A02 and saves a voucher there (in A02's year, not A01's), and
# the administrator backs set A01 up; the restore is
# refused while desk 1 works in the set and goes through once desk 1 was
# killed and the gateway no longer hears it, and 删除帐套 then deletes the
# set although the ended desks' rows of the running modules stay. The figures are
# read back from the gateway's databases with plain SQL; a picture of each
# step goes to OUT_DIR.
#   OfficeRoadOnX.sh BIN_DIR BUILD_DIR SOURCE_DIR CMAKE OUT_DIR [postgres]
# Machine-wide steps of the kit (useradd, systemctl, apt-get ...) are
# recording stand-ins, and runuser runs the gateway as the caller: the
# road never changes the machine's own /etc. With "postgres" the server
# role is installed --with-postgresql on a cluster of the road's own
# (scripts/pg-test-cluster.sh on a free loopback port): the kit's own
# statements (its roles and maintenance database) run there as they would
# through "runuser -u postgres psql", its peer mapping goes into copies of
# a Debian cluster's files under the root, and the gateway connects to it
# over loopback as the kit's owner role with its clients' statements under
# the kit's client login. On either engine an operator's own plain SQL that
# makes him a supervisor is refused by the installed gateway. Skipped (77)
# where the X tools are missing.
set -u
bin=$1
build=$2
source_dir=$3
cmake=$4
OUT=$5
engine=${6:-sqlite}
e2e="$source_dir/shell/tests/e2e"
source "$e2e/RoadStart.sh"
road_begin
base=$HOME_DIR
free_port() { python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'; }
pgdir="$base/pg"
root="$base/root"
prefix="$root/opt/corvenda"
gw="$prefix/bin/corvenda-gateway"
data="$root/var/lib/corvenda"
shims="$base/shims"
XS=()   # every display's Xvfb and window manager
WS_PID=()
cleanup() {
  local p
  for p in "${WS_PID[@]}"; do kill "$p" 2>/dev/null; done
  [ -x "$gw" ] && PATH="$shims:$PATH" "$gw" stop >/dev/null 2>&1
  [ -d "$pgdir/data0" ] && "$source_dir/scripts/pg-test-cluster.sh" stop "$pgdir" >/dev/null 2>&1
  for p in "${XS[@]}"; do kill "$p" 2>/dev/null; done
  [ -n "${ROAD_KEEP:-}" ] || rm -rf "$base"
}
trap cleanup EXIT

step "the medium"
"$cmake" -DBUILD_DIR="$build" -DSOURCE_DIR="$source_dir" -DWIZARD="$bin/Vesk_Install" \
  -DMEDIUM_DIR="$base/medium" -P "$source_dir/setup/medium/MakeMedium.cmake" >"$base/medium.log" 2>&1 ||
  fail "the medium was not made: $(tail -5 "$base/medium.log")"

# The kit's outside tools: stand-ins that record their calls; getent knows
# no user, dpkg-query has every runtime package installed. The kit's own
# start of the gateway is recorded too: the road sets the gateway's port
# first and starts it with the installed command.
mkdir -p "$base/tools" "$shims" "$root/etc"
{
  echo '#!/bin/sh'
  echo 'n=$(basename "$0")'
  echo 'echo "$n $*" >>"$(dirname "$0")/log"'
  echo '[ "$n" = getent ] && exit 2'
  echo '[ "$n" = dpkg-query ] && cat "$(dirname "$0")/installed"'
  echo 'exit 0'
} >"$base/tools/standin"
chmod 755 "$base/tools/standin"
for t in systemctl useradd usermod userdel gpasswd getent apt-get runuser dpkg-query fc-cache pkexec psql \
  groupdel pg_lsclusters pg_ctlcluster corvenda-gateway; do
  ln -s standin "$base/tools/$t"
done
server_options=()
if [ "$engine" = postgres ]; then
  command -v psql >/dev/null || { echo "skipped: psql is missing"; exit 77; }
  chmod 711 "$base"   # the cluster's owner reaches its folder
  pgport=$(free_port)
  "$source_dir/scripts/pg-test-cluster.sh" start "$pgdir" "$pgport" 1 >"$base/pg.txt" 2>&1 ||
    fail "no PostgreSQL cluster: $(cat "$base/pg.txt")"
  # The kit's "runuser -u postgres -- psql ...": its statements on this
  # cluster, as its superuser (the machine's own cluster is left alone).
  rm "$base/tools/runuser"
  {
    echo '#!/bin/sh'
    echo 'echo "runuser $*" >>"$(dirname "$0")/log"'
    echo '[ "$1 $2 $3" = "-u postgres --" ] && [ "${4##*/}" = psql ] || exit 0'
    echo 'shift 4'
    echo "PGHOST=127.0.0.1 PGPORT=$pgport PGUSER=mx exec psql \"\$@\""
  } >"$base/tools/runuser"
  chmod 755 "$base/tools/runuser"
  # The machine's cluster on the local socket, as pg_lsclusters shows it,
  # and its two files with the rules Debian writes.
  rm "$base/tools/pg_lsclusters"
  printf '#!/bin/sh\necho "pg_lsclusters $*" >>"$(dirname "$0")/log"\necho "15 main 5432 online postgres %s x"\n' \
    "$pgdir/data0" >"$base/tools/pg_lsclusters"
  chmod 755 "$base/tools/pg_lsclusters"
  pgconf="$root/etc/postgresql/15/main"
  mkdir -p "$pgconf"
  printf 'local   all   postgres   peer\nlocal   all   all   peer\nhost   all   all   127.0.0.1/32   scram-sha-256\n' \
    >"$pgconf/pg_hba.conf"
  printf '# MAPNAME SYSTEM-USERNAME PG-USERNAME\n' >"$pgconf/pg_ident.conf"
  server_options=(--with-postgresql)
fi
grep -v '^#' "$base/medium/payload/resources/setup/runtime-packages.txt" | sed '/^$/d; s/$/ install ok installed/' \
  >"$base/tools/installed"
printf 'ID=debian\nVERSION_ID="12"\n' >"$root/etc/os-release"
# runuser -u corvenda -- COMMAND: the command as the caller (a CI machine has
# no service user, and the road adds none).
printf '#!/bin/sh\n[ "$1" = -u ] && [ "$3" = -- ] || exit 64\nshift 3\nexec "$@"\n' >"$shims/runuser"
chmod 755 "$shims/runuser"

step "server and client roles"
"$base/medium/Server/Setup" "${server_options[@]}" --root "$root" --tools "$base/tools" --yes >"$OUT/server-setup.txt" 2>&1 ||
  fail "Server/Setup: $(cat "$OUT/server-setup.txt")"
"$base/medium/Client/Setup" --root "$root" --tools "$base/tools" --yes >"$OUT/client-setup.txt" 2>&1 ||
  fail "Client/Setup: $(cat "$OUT/client-setup.txt")"
grep -q '安装完成。' "$OUT/server-setup.txt" || fail "the server role did not finish: $(cat "$OUT/server-setup.txt")"
grep -q '本机没有运行 systemd' "$OUT/server-setup.txt" || fail "the kit did not say the gateway runs without systemd"
[ -x "$gw" ] || fail "no installed $gw"
[ -f "$root/etc/systemd/system/RelayServer.service" ] || fail "no unit file"

# A port of this run's own, in the gateway's store and the client settings.
port=$(free_port)
store="$root/etc/corvenda/gateway/machine.reg"
grep -q '^"Port"=sz:"8480"$' "$store" || fail "the gateway's store has no port 8480: $(cat "$store")"
sed -i "s/^\"Port\"=sz:\"8480\"\$/\"Port\"=sz:\"$port\"/" "$store"
if [ "$engine" = postgres ]; then
  expect "the kit's role on the cluster" "corvenda,t,f,f" \
    "$(psql -X -At -F, "host=127.0.0.1 port=$pgport user=mx dbname=postgres" -c "SELECT rolname, rolcreatedb, rolsuper, rolcreaterole FROM pg_roles WHERE rolname = 'corvenda'")"
  expect "the kit's client login, of its data role alone" "corvenda_client,t,f,f,f,corvenda_data" \
    "$(psql -X -At -F, "host=127.0.0.1 port=$pgport user=mx dbname=postgres" -c "SELECT u.rolname, u.rolcanlogin, u.rolcreatedb, u.rolsuper, u.rolcreaterole, string_agg(r.rolname, ' ') FROM pg_roles u JOIN pg_auth_members m ON m.member = u.oid JOIN pg_roles r ON r.oid = m.roleid WHERE u.rolname = 'corvenda_client' GROUP BY 1, 2, 3, 4, 5")"
  expect "the data role" "f,corvenda_data" \
    "$(psql -X -At -F, "host=127.0.0.1 port=$pgport user=mx dbname=postgres" -c "SELECT r.rolcanlogin, string_agg(r.rolname, ' ') FROM pg_roles r JOIN pg_auth_members m ON m.roleid = r.oid JOIN pg_roles u ON u.oid = m.member WHERE u.rolname = 'corvenda' GROUP BY 1")"
  expect "the peer mapping, before the cluster's own rules" "local all corvenda_client peer map=corvenda" \
    "$(head -1 "$pgconf/pg_hba.conf")"
  grep -qx 'corvenda corvenda corvenda_client' "$pgconf/pg_ident.conf" || fail "no peer mapping: $(cat "$pgconf/pg_ident.conf")"
  grep -q '^pg_ctlcluster 15 main reload$' "$base/tools/log" || fail "the cluster did not read its rules again"
  grep -q '^"DBCLIENTUSERNAME"=sz:"corvenda_client"$' "$store" || fail "the gateway has no client login: $(cat "$store")"
  ! grep -q 'DBCLIENTPASSWORD\|DBPASSWORD' "$store" || fail "an engine password was stored: $(cat "$store")"
  expect "its maintenance database" "corvenda" \
    "$(psql -X -At "host=127.0.0.1 port=$pgport user=mx dbname=postgres" -c "SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = 'corvenda'")"
  # The cluster's loopback place in that of the machine's socket.
  grep -q '^"DBSERVER"=sz:"host=/var/run/postgresql"$' "$store" || fail "the gateway's store names no local server: $(cat "$store")"
  sed -i "s|^\"DBSERVER\"=sz:\"host=/var/run/postgresql\"\$|\"DBSERVER\"=sz:\"host=127.0.0.1 port=$pgport\"|" "$store"
fi
client="$root/etc/corvenda/machine.reg"
# The client settings keep the port as text without its terminating zero.
hexport() { printf '%s' "$1" | od -An -tx1 | tr -d '\n' | sed 's/^ *//; s/ /,/g'; }
grep -q "^\"DBPORT\"=hex(1):$(hexport 8480)\$" "$client" || fail "the client settings name no port 8480: $(cat "$client")"

step "gateway on port $port"
gateway() { PATH="$shims:$PATH" "$gw" "$@"; }
gateway start >"$OUT/gateway-start.txt" 2>&1 || fail "corvenda-gateway start: $(cat "$OUT/gateway-start.txt")"
grep -q '网关已启动' "$OUT/gateway-start.txt" || fail "corvenda-gateway start said: $(cat "$OUT/gateway-start.txt")"
grep -q "RelayServer listening on 127.0.0.1:$port" "$data/RelayServer.log" || fail "the gateway's log: $(cat "$data/RelayServer.log")"
gateway_pid() { gateway status 2>/dev/null | sed -n 's/.*进程 \([0-9]*\).*/\1/p'; }
gpid=$(gateway_pid)
[ -n "$gpid" ] || fail "corvenda-gateway status names no process"

# Plain SQL on the gateway's databases: columns and rows joined by ",".
if [ "$engine" = postgres ]; then
  on_db() {
    local name
    name=$(psql -X -At "host=127.0.0.1 port=$pgport user=mx dbname=postgres" \
      -c "SELECT datname FROM pg_database WHERE lower(datname) = lower('$1')")
    [ -n "$name" ] || return 0
    psql -X -At -F, "host=127.0.0.1 port=$pgport user=mx dbname=$name" -c "$2" 2>/dev/null | paste -sd,
  }
else
  on_db() { [ -f "$data/MqZwZt/$1.db" ] && sqlite3 -separator , "$data/MqZwZt/$1.db" "$2" | paste -sd,; }
fi
set_db() { on_db Corvenda_MqzwSet_Vesk2003 "$1"; }
year_db() { on_db "Corvenda_MqZw_Vesk2003_A01_$year" "$1"; }

# A workstation: its home and registry folder holding the client role's
# settings, as each desk's machine store holds them.
WS_HOME=() WS_DISPLAY=() WS_MAIN=()
ws_new() {  # ws_new N
  WS_HOME[$1]="$base/desk$1"
  mkdir -p "${WS_HOME[$1]}/registry"
  sed "s/^\"DBPORT\"=hex(1):$(hexport 8480)\$/\"DBPORT\"=hex(1):$(hexport "$port")/" "$client" >"${WS_HOME[$1]}/registry/machine.reg"
  HOME_DIR=${WS_HOME[$1]}
  xstart
  XS+=("$XVFB_PID" "$WM_PID")
  WS_DISPLAY[$1]=$DISPLAY
}
ws() {  # ws N: the workstation the helpers act on
  HOME_DIR=${WS_HOME[$1]}
  export DISPLAY=${WS_DISPLAY[$1]}
  APP_PID=${WS_PID[$1]:-}
  APP_LOG="$HOME_DIR/MxErp.log"
  main=${WS_MAIN[$1]:-}
  OUT="$OUT_ROOT/desk$1"
}
OUT_ROOT=$OUT

step "two first starts at once through the gateway"
# Both desks start MxErp on the fresh server at the same moment: both find
# no settings database and have the gateway make it (its makers take
# turns), both wizards fill set A01 and press 完成 together. One set is
# made; the other desk is told (the number taken, or the set not made) and,
# its wizard cancelled, ends or goes on to the login; neither waits for ever.
ws_new 1
ws_new 2
for n in 1 2; do
  ws $n
  erp_start "$prefix/bin"
  WS_PID[$n]=$APP_PID
done
# The desk that meets the other's making of the settings database or of
# the set waits in one busy window ("服务忙, 请稍后!" with 取消, titled
# 翎澈软件) that closes by itself when the server is free: never answered
# here; every window of it a desk shows is listed in its busy-boxes file
# (a picture of the first, named $1), and no old "服务忙" box titled 错误
# shows.
busy_seen() {
  local b
  [ -z "$(boxwin '^错误$')" ] || { shot "$1-error-box" "$(boxwin '^错误$')"; fail "a box titled 错误 during the first start"; }
  for b in $(xdotool search --onlyvisible --name '^翎澈软件$' 2>/dev/null); do
    grep -qx "$b" "$HOME_DIR/busy-boxes" 2>/dev/null && continue
    echo "$b" >>"$HOME_DIR/busy-boxes"
    shot "$1" "$b"
  done
}
wizard_last_page() {  # the start-up boxes answered, page 1 typed, Next to page 5
  local wz= m
  for _ in $(seq 1 600); do
    wz=$(win "$WIZARD_TITLE")
    [ -n "$wz" ] && break
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before the wizard showed"
    m=$(boxwin "$ERP_TITLE")
    [ -n "$m" ] && { shot 00-start-box "$m"; keys "$m" Return; }
    busy_seen 00-busy
    sleep 0.1
  done
  [ -n "$wz" ] || fail "no wizard within a minute"
  front "$wz"
  settle "$wz"
  typein "$wz" A01
  for text in test unit boss pw1 pw1; do
    keys "$wz" Tab
    typein "$wz" "$text"
  done
  shot 01-wizard-page1 "$wz"
  keys "$wz" Return Return Return Return
  shot 02-wizard-page5 "$wz"
}
( ws 1; wizard_last_page ) &
w1=$!
( ws 2; wizard_last_page ) &
w2=$!
wait "$w1" || fail "desk 1's wizard did not reach its last page"
wait "$w2" || fail "desk 2's wizard did not reach its last page"
( ws 1; keys "$(win "$WIZARD_TITLE")" Return ) &   # 完成, on both at once
f1=$!
( ws 2; keys "$(win "$WIZARD_TITLE")" Return ) &
f2=$!
wait "$f1" "$f2"
# Each desk's outcome: "made" (its login shows) or "told" (a box over its
# wizard), two minutes at most for the set to be made.
OUTCOME=()
for _ in $(seq 1 600); do
  for n in 1 2; do
    [ -n "${OUTCOME[$n]:-}" ] && continue
    ws $n
    kill -0 "$APP_PID" 2>/dev/null || fail "desk $n ended after 完成"
    busy_seen 02-busy
    if [ -n "$(win "$WIZARD_TITLE")" ]; then
      [ -n "$(boxwin "$ERP_TITLE")" ] && OUTCOME[$n]=told
    elif [ -n "$(win "$LOGIN_TITLE")" ]; then
      OUTCOME[$n]=made
    fi
  done
  [ -n "${OUTCOME[1]:-}" ] && [ -n "${OUTCOME[2]:-}" ] && break
  sleep 0.2
done
[ -n "${OUTCOME[1]:-}" ] && [ -n "${OUTCOME[2]:-}" ] ||
  fail "the first starts ended as desk 1 '${OUTCOME[1]:-}', desk 2 '${OUTCOME[2]:-}' within two minutes"
echo "desk 1: ${OUTCOME[1]}, desk 2: ${OUTCOME[2]}"
[ "${OUTCOME[1]}${OUTCOME[2]}" != madetold ] && [ "${OUTCOME[1]}${OUTCOME[2]}" != toldmade ] &&
  fail "want one set made and one desk told, got desk 1 '${OUTCOME[1]}', desk 2 '${OUTCOME[2]}'"
expect "the sets in the gateway's settings database" "A01" "$(set_db "SELECT sAccId FROM zAccountM")"
for n in 1 2; do
  ws $n
  boxes=$(sort -u "$HOME_DIR/busy-boxes" 2>/dev/null | wc -l)
  echo "desk $n: $boxes busy window(s)"
  [ "$boxes" -le 1 ] || fail "desk $n showed $boxes busy windows in its first start, one at most"
done
for n in 1 2; do
  [ "${OUTCOME[$n]}" = told ] || continue
  ws $n
  box=$(boxwin "$ERP_TITLE")
  shot 02-told "$box"
  answer "$box" Return
  # The wizard cancelled: the desk goes on to the login, which lists the
  # set the other made.
  keys "$(waitwin "$WIZARD_TITLE")" Escape
  waitwin "$LOGIN_TITLE" 30 >/dev/null || exit 1
  [ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk $n showed a message after 取消"
done

step "desk 1: login"
ws 1
erp_login 03-login
main=$(waitwin "$ERP_TITLE" 20) || exit 1
WS_MAIN[1]=$main
shot 04-desktop "$main"
expect "set A01 in the gateway's settings database" 1 "$(set_db "SELECT COUNT(*) FROM zAccountM WHERE sAccId = 'A01'")"
[ ! -e "${WS_HOME[1]}/MqZwZt/Corvenda_MqzwSet_Vesk2003.db" ] || fail "desk 1 made a settings database of its own"

step "an operator's own SQL through the installed gateway"
# An operator of the year (a clerk the administrator added with plain SQL,
# the supervisor's password his too), logged in on it, sends plain SQL that would make every
# operator of the year a supervisor: the gateway's own rule refuses it (on
# PostgreSQL, under the client login, the data role may only read the rows
# the login trusts; on SQLite its authorizer), not the engine for another reason.
boss=$(set_db "SELECT lUserId FROM AccountUserAuth WHERE bMaster = 1")
users=Users
[ "$engine" = postgres ] && users=mx_secret.Users   # the table behind the clients' view
year_db "INSERT INTO $users (lId, lUserId, sUserName, bMaster, sPassWord) SELECT (SELECT MAX(lId) + 1 FROM $users), 99, 'clerk', 0, sPassWord FROM $users WHERE lUserId = $boss" >/dev/null
before=$(year_db "SELECT lUserId, bMaster FROM Users ORDER BY lUserId")
case "$before" in *99,0*) ;; *) fail "no clerk in the year: $before" ;; esac
said=$(LD_LIBRARY_PATH="$bin" "$build/testprograms/setup/OperatorSql" "$port" "Corvenda_MqZw_Vesk2003_A01_$year" \
  99 pw1 "UPDATE Users SET bMaster = 1" 2>&1) || fail "OperatorSql: $said"
case "$said" in
  "refused: "*网关拒绝执行*|"refused: "*"not authorized"*|"refused: "*"permission denied for view users"*) ;;
  *) fail "an operator's UPDATE Users SET bMaster = 1 was not refused by the gateway: $said" ;;
esac
expect "the year's operators after the clerk's try" "$before" \
  "$(year_db "SELECT lUserId, bMaster FROM Users ORDER BY lUserId")"
# The administrator takes the clerk out again: the year's operators are the
# set's, each with his rights row, as 财务分工 below expects them.
year_db "DELETE FROM $users WHERE lUserId = 99" >/dev/null
if [ "$engine" = postgres ]; then
  expect "the settings database laid out for the client login" "mx_secret" \
    "$(set_db "SELECT nspname FROM pg_namespace WHERE nspname = 'mx_secret'")"
  expect "its tables the login trusts, the owner's" "corvenda,corvenda" \
    "$(set_db "SELECT pg_get_userbyid(relowner) FROM pg_class WHERE relname IN ('accountuserauth', 'zaccountm') AND relkind = 'r' ORDER BY relname")"
fi

step "desk 1: voucher categories"
desktop_command $MENU_SETTINGS
nav=$(waitwin '^基础设置$') || exit 1
settings_image "$nav" 1
wz=$(waitwin '^凭证类别预置$') || exit 1
keys "$wz" Return
keys "$wz" Return
list=$(waitwin '^凭证类别$') || exit 1
shot 05-categories "$list"
keys "$list" Escape
waitgone '^凭证类别$'
settings_image "$nav" 7
waitgone '^基础设置$'
expect "voucher categories" "收,付,转" "$(year_db "SELECT sSign FROM Sign ORDER BY lId")"

step "desk 2: login through the gateway"
ws 2
erp_login 03-login
main=$(waitwin "$ERP_TITLE" 20) || exit 1
WS_MAIN[2]=$main
shot 04-desktop "$main"

# The voucher form of the current desk, a cash sale of $1 typed in with the
# keyboard (摘要, 现金 debit, 商品销售收入 credit); sets FORM.
fill_voucher() {
  desktop_command $MENU_VOUCHERS
  vnav=$(waitwin '^凭证管理$') || exit 1
  nav_image "$vnav" 83 56 137 30   # 填制凭证
  FORM=$(waitwin '^填制凭证$') || exit 1
  typein "$FORM" sale
  keys "$FORM" Return; typein "$FORM" 101
  keys "$FORM" Return; typein "$FORM" "$1"
  keys "$FORM" Return Return Return
  typein "$FORM" 501
  keys "$FORM" Return Return; typein "$FORM" "$1"
}
ws 1; fill_voucher 1000; FORM1=$FORM; VNAV1=$vnav; shot 06-voucher "$FORM1"
ws 2; fill_voucher 2000; FORM2=$FORM; shot 06-voucher "$FORM2"

step "both desks save at once"
( ws 1; clickat "$FORM1" 839 45 ) &   # 保存
c1=$!
( ws 2; clickat "$FORM2" 839 45 ) &
c2=$!
wait "$c1" "$c2"
ws 1
vouchers() { year_db "SELECT COUNT(*), COUNT(DISTINCT sSign || '-' || CAST(lRegId AS VARCHAR(10))), (SELECT CAST(SUM(mMoney) AS INTEGER) FROM UnregSub WHERE bDirect = 1), (SELECT CAST(SUM(mMoney) AS INTEGER) FROM UnregSub WHERE bDirect = 0) FROM UnregMain"; }
expect_soon "vouchers, distinct numbers, debits, credits" "2,2,3000,3000" vouchers
# Both forms showed number 1: the desk that stored second is told that its
# number was taken and which it got ("第1号已被其他凭证占用，本凭证保存为第2号！").
lost=
for _ in $(seq 1 200); do
  for n in 1 2; do
    ws $n
    box=$(boxwin "$ERP_TITLE")
    [ -n "$box" ] && { lost=$n; break 2; }
  done
  sleep 0.1
done
[ -n "$lost" ] || fail "neither desk was told that its number was taken"
shot 07-number-taken "$box"
answer "$box" Return
waitgone_box "$ERP_TITLE"
expect "the debit of number 2 (the desk told)" "$((lost * 1000))" \
  "$(year_db "SELECT CAST(s.mMoney AS INTEGER) FROM UnregMain h JOIN UnregSub s ON s.lTieId = h.lTieId WHERE h.lRegId = 2 AND s.bDirect = 1")"
ws 1; shot 08-saved "$FORM1"
ws 2; shot 08-saved "$FORM2"
[ -z "$(boxwin "$ERP_TITLE")" ] || [ "$lost" = 2 ] || fail "both desks were told"

# Both leave their forms: the saved vouchers ask nothing.
for n in 1 2; do
  ws $n
  f=FORM$n
  clickat "${!f}" 1062 45   # 退出
  waitgone '^填制凭证$'
done

step "the gateway killed"
kill -9 "$gpid"
waitexit "$gpid" 10 || fail "the gateway did not end on kill -9"
gateway status >/dev/null 2>&1
[ $? -eq 3 ] || fail "corvenda-gateway status does not say the gateway is down"
# Desk 1 opens the form again: the question names the cause, and the 是
# that follows the restart goes on.
ws 1
nav_image "$VNAV1" 83 56 137 30   # 填制凭证
box=$(waitbox '^连接$') || exit 1   # desk 1 told of the stopped gateway
shot 09-gateway-down "$box"

step "the gateway started again"
gateway start >"$OUT_ROOT/gateway-restart.txt" 2>&1 || fail "corvenda-gateway start again: $(cat "$OUT_ROOT/gateway-restart.txt")"
[ "$(gateway_pid)" != "$gpid" ] || fail "the same gateway process after the restart"
answer "$box" Return   # 是(Y): connect again
# The new gateway knows no login of before: the desk says once that the
# session was lost and asks for the password again in place (not that a
# right is missing, nor that a saved voucher changed); the form then opens
# in the program that kept running.
relogin=$(waitwin '^重新登录$' 20) || exit 1
shot 10-relogin "$relogin"
[ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk 1 showed a message beside the login again"
clickdu "$relogin" 104 56 136 14   # 用户密码: a key sent before the window took the keyboard is lost
typein "$relogin" pw1
keys "$relogin" Return
waitgone '^重新登录$' 20
grep -q "call DBEGetDataB refused: not logged in for this database" "$data/RelayServer.log" ||
  fail "the gateway logged no refused call of the lost login"

step "desk 1: a voucher after the login again"
FORM=$(waitwin '^填制凭证$' 20) || exit 1
[ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk 1 showed a message after the login again"
typein "$FORM" sale
keys "$FORM" Return; typein "$FORM" 101
keys "$FORM" Return; typein "$FORM" 300
keys "$FORM" Return Return Return
typein "$FORM" 501
keys "$FORM" Return Return; typein "$FORM" 300
shot 12-voucher-after-restart "$FORM"
clickat "$FORM" 839 45   # 保存
expect_soon "vouchers after the restart" "3,3,3300,3300" vouchers
expect "their numbers" "1,2,3" "$(year_db "SELECT lRegId FROM UnregMain ORDER BY lRegId")"
shot 13-saved-after-restart "$FORM"
clickat "$FORM" 1062 45   # 退出
waitgone '^填制凭证$'
[ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk 1 asked to save a saved voucher"

step "desk 2, logged in through the restart"
# Its next command meets the lost login too: the same one question, then
# the form, with no other message.
relogin_if_asked() {  # relogin_if_asked SHOT: answers the login again when it is up
  local r
  r=$(win '^重新登录$')
  [ -n "$r" ] || return 1
  settle "$r"
  shot "$1" "$r"
  clickdu "$r" 104 56 136 14   # 用户密码
  typein "$r" pw1
  keys "$r" Return
  waitgone '^重新登录$' 20
}
ws 2
desktop_command $MENU_VOUCHERS
asked=
until_window() {  # until_window TITLE: the login again answered on the way
  for _ in $(seq 1 200); do
    [ -z "$asked" ] && relogin_if_asked 19-relogin && asked=1
    [ -n "$(win "$1")" ] && return 0
    sleep 0.1
  done
  fail "desk 2: no window '$1'"
}
until_window '^凭证管理$'
vnav=$(waitwin '^凭证管理$') || exit 1
nav_image "$vnav" 83 56 137 30   # 填制凭证
until_window '^填制凭证$'
[ -n "$asked" ] || fail "desk 2 was not asked to log in again"
FORM=$(waitwin '^填制凭证$' 20) || exit 1
[ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk 2 showed a message after the login again"
shot 20-form-after-relogin "$FORM"
clickat "$FORM" 1062 45   # 退出
waitgone '^填制凭证$'

if [ "$engine" = postgres ]; then
  step "the database server restarted under both desks"
  # Every connection of the gateway to the cluster ends; both desks' next
  # command runs on new ones: no question, no message, the form opens.
  pgbin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
  as_pg "$pgbin/pg_ctl" -D "$pgdir/data0" -l "$pgdir/server0.log" -w -t 60 -m fast restart >"$OUT_ROOT/pg-restart.txt" 2>&1 ||
    fail "the cluster did not restart: $(cat "$OUT_ROOT/pg-restart.txt")"
  for n in 1 2; do
    ws $n
    vnav=$(waitwin '^凭证管理$') || exit 1
    nav_image "$vnav" 83 56 137 30   # 填制凭证
    FORM=$(waitwin '^填制凭证$' 20) || exit 1
    shot 21-form-after-database-restart "$FORM"
    [ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk $n showed a message after the database restart"
    [ -z "$(win '^重新登录$')" ] || fail "desk $n asked to log in again after the database restart"
    clickat "$FORM" 1062 45   # 退出
    waitgone '^填制凭证$'
    [ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk $n asked to save a saved voucher after the database restart"
  done
fi

step "an audit of a voucher changed on the other desk"
# The supervisor on desk 1 makes li, an auditor, in 基础设置 → 财务分工
# (AccountSetManager stays untouched, so Admin's first login below still
# sets his password); desk 2 logs in again as li and opens 审核凭证 on
# voucher 1; desk 1 changes its amount and saves; desk 2's 审核 is refused
# ("该凭证已被他人修改,请重新查看!", the voucher shown again as stored) and
# signs the stored voucher once li looked again.
[ "$engine" = postgres ] && SECRET_USERS=mx_secret.Users
ws 1
nav_image "$VNAV1" $NAV_EXIT
waitgone '^凭证管理$'
settings_open
divide_rights_li 9   # 凭证
settings_close
vouchers_open
VNAV1=$vnav
v1=$(year_db "SELECT CAST(s.mMoney AS INTEGER) FROM UnregMain h JOIN UnregSub s ON s.lTieId = h.lTieId WHERE h.lRegId = 1 AND s.bDirect = 1")
voucher1() { year_db "SELECT CAST(SUM(s.mMoney) AS INTEGER) || ',' || COALESCE(h.lUCheck, 0) FROM UnregMain h JOIN UnregSub s ON s.lTieId = h.lTieId WHERE h.lRegId = 1 AND s.bDirect = 1 GROUP BY h.lUCheck"; }
expect "voucher 1 before the audit (debit, auditor)" "$v1,0" "$(voucher1)"
ws 2
vnav=$(waitwin '^凭证管理$') || exit 1
vouchers_close
relogin li 22-relogin-li
vouchers_open
nav_image "$vnav" 83 86 137 30   # 审核凭证
audit=$(waitwin '^审核凭证$') || exit 1
shot 23-audit-seen "$audit"
ws 1
nav_image "$VNAV1" 83 56 137 30   # 填制凭证
FORM=$(waitwin '^填制凭证$' 20) || exit 1
clickat "$FORM" 657 45   # 首页: voucher 1
clickat "$FORM" 864 460  # its debit: the amount selected as the focus arrives
typein "$FORM" 3200
clickat "$FORM" 973 490  # the credit of line 2
typein "$FORM" 3200
shot 24-changed "$FORM"
clickat "$FORM" 839 45   # 保存
expect_soon "voucher 1 changed on desk 1, still unaudited" "3200,0" voucher1
clickat "$FORM" 1062 45   # 退出
waitgone '^填制凭证$'
[ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk 1 asked to save the saved voucher"
ws 2
clickat "$audit" 124 45   # 审核, on the voucher as desk 2 saw it
box=$(waitbox "$ERP_TITLE") || exit 1   # desk 2 told that the voucher changed
shot 25-changed-told "$box"
expect "voucher 1 after the refused audit" "3200,0" "$(voucher1)"
answer "$box" Return
settle "$audit"
shot 26-shown-as-stored "$audit"
clickat "$audit" 124 45   # 审核 again, on the voucher as stored
expect_soon "voucher 1 audited by li as stored" "3200,$li" voucher1
[ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk 2 was told something when it audited the stored voucher"
shot 27-audited "$audit"
clickat "$audit" 648 45   # 退出
waitgone '^审核凭证$'
total=$((3300 - v1 + 3200))

step "backup and restore in the account-set manager (desk 2)"
# Desk 2 has left, desk 1 still works in set A01; the administrator backs
# the set up on desk 2, the vouchers are lost (removed with plain SQL), and
# the restore is refused while desk 1 works in the set; once desk 1 was
# killed and the gateway no longer hears it, the backup restores them.
ws 2
program_end
CORVENDA_HOME="$HOME_DIR" CORVENDA_REGISTRY="$HOME_DIR/registry" QT_QPA_PLATFORM=xcb \
  "$prefix/bin/AccountSetManager" >"$HOME_DIR/AccountSetManager.log" 2>&1 &
ASM_PID=$!
WS_PID+=("$ASM_PID")
APP_PID=$ASM_PID
APP_LOG="$HOME_DIR/AccountSetManager.log"
asmbox() { waitbox '^Vesk\(企业网络版\)$' "${1:-}" 30; }   # a box of the manager other than $1
lg=$(asmwin '系统管理登录$') || exit 1
keys "$lg" Return   # Admin, no password yet: he must set one
box=$(asmbox) || exit 1
answer "$box" Return
typein "$lg" adm1
keys "$lg" Tab
typein "$lg" adm1
keys "$lg" Return
asm=$(asmwin '\)$') || exit 1
step "a second set made in 系统管理 (desk 2)"
# 建立帐套 through the gateway: the wizard's set A02 with boss, the
# operator it offers, as its supervisor; the gateway writes its rows through
# its rights calls and copies his password through its owner's function.
desk_image "$asm" 300 412 140 31   # 建立帐套
wz=$(asmwin "$WIZARD_TITLE") || exit 1
front "$wz"
settle "$wz"
typein "$wz" A02
for text in second unit; do
  keys "$wz" Tab
  typein "$wz" "$text"
done
shot 13-newset-page1 "$wz"
keys "$wz" Return Return Return Return
shot 13-newset-page5 "$wz"
keys "$wz" Return   # 完成
for _ in $(seq 1 600); do
  b=$(boxwin '^Vesk\(企业网络版\)$')
  if [ -n "$b" ]; then
    settle "$b"
    shot 13-newset-said "$b"
    answer "$b" Return
  fi
  [ -z "$(win "$WIZARD_TITLE")" ] && [ -z "$(boxwin '^Vesk\(企业网络版\)$')" ] && break
  sleep 0.1
done
[ -z "$(win "$WIZARD_TITLE")" ] || fail "the wizard of 建立帐套 stays open"
expect "the sets after 建立帐套" "A01,A02" "$(set_db "SELECT sAccId FROM zAccountM ORDER BY sAccId")"
expect "A02's supervisor" "boss" \
  "$(set_db "SELECT u.sUserName FROM AccountUserAuth a JOIN Users u ON u.lUserId = a.lUserId JOIN zAccountM m ON m.lId = a.lAccountId WHERE m.sAccId = 'A02' AND a.bMaster = 1")"
expect "A02's year database, its supervisor in it" "boss" \
  "$(on_db "Corvenda_MqZw_Vesk2003_A02_$year" "SELECT sUserName FROM Users WHERE bMaster = 1")"

step "desk 2: MxErp logs in to the second set"
# MxErp started beside the manager: its login offers A02 (after A01), opens
# A02's year, and a voucher saved there lands in A02's year database, not in
# A01's.
a01_before=$(vouchers)
year02() { on_db "Corvenda_MqZw_Vesk2003_A02_$year" "$1"; }
program_start "$prefix/bin" MxErp
ERP2_PID=$APP_PID
WS_PID+=("$ERP2_PID")
lg=$(waitwin "$LOGIN_TITLE" 30) || exit 1
clickdu "$lg" 104 14 136 12   # 登录账套: its list
keys "$lg" Down Return        # A02, after A01
settle "$lg"
login_password "$lg"
shot 13-login-second-set "$lg"
keys "$lg" Return
waitgone "$LOGIN_TITLE" 20
main=$(waitwin "$ERP_TITLE" 20) || exit 1
shot 13-desktop-second-set "$main"
settings_open
settings_image "$nav" 1
wz=$(waitwin '^凭证类别预置$') || exit 1
keys "$wz" Return
keys "$wz" Return
list=$(waitwin '^凭证类别$') || exit 1
keys "$list" Escape
waitgone '^凭证类别$'
settings_close
expect "A02's voucher categories" "收,付,转" "$(year02 "SELECT sSign FROM Sign ORDER BY lId")"
fill_voucher 500
shot 13-voucher-second-set "$FORM"
clickat "$FORM" 839 45   # 保存
expect_soon "A02's vouchers (count, debits, credits)" "1,500,500" \
  year02 "SELECT COUNT(*), (SELECT CAST(SUM(mMoney) AS INTEGER) FROM UnregSub WHERE bDirect = 1), (SELECT CAST(SUM(mMoney) AS INTEGER) FROM UnregSub WHERE bDirect = 0) FROM UnregMain"
expect "A01's vouchers after A02's" "$a01_before" "$(vouchers)"
clickat "$FORM" 1062 45   # 退出
waitgone '^填制凭证$'
[ -z "$(boxwin "$ERP_TITLE")" ] || fail "desk 2 asked to save the saved voucher of A02"
program_end
APP_PID=$ASM_PID
APP_LOG="$HOME_DIR/AccountSetManager.log"

desk_image "$asm" 580 350 140 31   # 备份恢复
inout=$(asmwin '^系统数据导入导出$') || exit 1
backup="$HOME_DIR/A01.MX_"
clickat "$inout" 304 292   # 保存路径 (导出 and A01, this year, chosen)
typein "$inout" "$backup"
shot 14-backup "$inout"
clickat "$inout" 285 431   # 确定
box=$(asmbox) || exit 1
shot 15-backup-done "$box"
[ -s "$backup" ] || fail "no backup file $backup"
answer "$box" Return
on_db "Corvenda_MqZw_Vesk2003_A01_$year" "DELETE FROM UnregSub; DELETE FROM UnregMain" >/dev/null
expect "vouchers after the loss" "0,0,," "$(vouchers)"
clickat "$inout" 180 338   # 导入（恢复）帐套 (its text)
clickat "$inout" 222 368   # its file
typein "$inout" "$backup"
restore_once() {  # restore_once SHOT: 确定, both questions answered, the answer's box shot as SHOT
  clickat "$inout" 285 431   # 确定
  box=$(asmbox) || exit 1    # 确实要导入帐套…的数据吗?
  shot 16-restore-asked "$box"
  answer "$box" y
  box=$(asmbox "$box") || exit 1    # 该帐套已经存在，是否覆盖?
  shot 17-restore-overwrite "$box"
  answer "$box" y
  box=$(asmbox "$box") || exit 1    # 帐套正在使用… or 数据已经恢复成功!
  shot "$1" "$box"
  answer "$box" Return
  waitgone_asmbox
}
waitgone_asmbox() { waitgone_box '^Vesk\(企业网络版\)$'; }
restore_once 18-restore-refused-in-use
expect "vouchers while desk 1 works in the set" "0,0,," "$(vouchers)"
ws 1
kill -9 "${WS_PID[1]}"
waitexit "${WS_PID[1]}" 10 || fail "desk 1 did not end on kill -9"
ws 2
# The killed desk's row of the running modules stays; the gateway stops
# hearing it within two of its keep-alive intervals and 5 s.
restored=
for _ in $(seq 1 90); do
  restore_once 19-restored
  [ "$(vouchers)" = "3,3,$total,$total" ] && { restored=1; break; }
done
[ -n "$restored" ] || fail "the restore stayed refused after desk 1 was killed"
# No desk left through its menu (desk 2's two sessions, A01's and A02's,
# were ended, desk 1 killed): their rows of the running modules stay, and
# count for nobody.
expect "the ended desks' rows of the running modules" 3 \
  "$(set_db "SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 10")"
expect "vouchers restored" "3,3,$total,$total" "$(vouchers)"
expect "their numbers restored" "1,2,3" "$(year_db "SELECT lRegId FROM UnregMain ORDER BY lRegId")"

step "删除帐套 after the killed session"
# The rows the ended desks left name nobody, and the gateway has ended the
# killed desk's sessions: the year goes, and with it the set.
keys "$inout" Escape
waitgone '^系统数据导入导出$'
desk_image "$asm" 580 443 140 31   # 删除帐套
del=$(asmwin '^删除帐套$') || exit 1
keys "$del" Tab Tab Tab            # 帐套, 年度, 主管, then 主管操作员密码
typein "$del" pw1
shot 20-delete "$del"
keys "$del" Return                 # 删除
box=$(asmbox) || exit 1            # 确认删除该帐套吗?
shot 21-delete-asked "$box"
answer "$box" Return
box=$(asmbox "$box") || exit 1     # 帐套删除成功!
shot 22-deleted "$box"
answer "$box" Return
waitgone_asmbox
expect "the year's database after the delete" "" "$(year_db "SELECT COUNT(*) FROM UnregMain")"
expect "set A01 after the delete" 0 "$(set_db "SELECT COUNT(*) FROM zAccountM WHERE sAccId = 'A01'")"
step "done"
if [ -n "${ROAD_HOLD:-}" ]; then   # by hand: leave the office running, its names in the file
  declare -p DISPLAY WS_DISPLAY WS_HOME WS_PID XS base root prefix data port engine year FORM >"$ROAD_HOLD"
  trap - EXIT
  exit 0
fi

step "uninstall, then purge from the medium"
# The administrator uninstalls (the programs go, data, settings and roles
# stay), then purges with the medium's uninstaller, which finds what the
# plain uninstall kept.
program_end
gateway stop >"$OUT/gateway-stop.txt" 2>&1 || fail "corvenda-gateway stop: $(cat "$OUT/gateway-stop.txt")"
"$prefix/bin/MxUninst" --root "$root" --tools "$base/tools" --yes >"$OUT/uninstall.txt" 2>&1 ||
  fail "MxUninst: $(cat "$OUT/uninstall.txt")"
[ ! -e "$prefix" ] || fail "the program tree stayed: $(ls "$prefix")"
[ -d "$data/MqZwZt" ] && [ -f "$root/etc/corvenda/gateway/machine.reg" ] || fail "data or settings went without --purge"
grep -q '^pgsql	corvenda	\|^data	/var/lib/corvenda/	' "$root/etc/corvenda/Uninst.lst" ||
  fail "no list of what was kept: $(cat "$root/etc/corvenda/Uninst.lst" 2>&1)"
"$base/medium/payload/bin/MxUninst" --root "$root" --tools "$base/tools" --yes --purge >"$OUT/purge.txt" 2>&1 ||
  fail "the medium's MxUninst --purge: $(cat "$OUT/purge.txt")"
! grep -q '没有找到要卸载的内容' "$OUT/purge.txt" || fail "the medium's uninstaller found nothing: $(cat "$OUT/purge.txt")"
[ ! -e "$data" ] && [ ! -e "$root/etc/corvenda" ] || fail "data or settings stayed after the purge"
if [ "$engine" = postgres ]; then
  expect "no role or database of the kit after the purge" "0,0" \
    "$(psql -X -At -F, "host=127.0.0.1 port=$pgport user=mx dbname=postgres" -c "SELECT (SELECT COUNT(*) FROM pg_roles WHERE rolname LIKE 'corvenda%'), (SELECT COUNT(*) FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba WHERE r.rolname = 'corvenda')")"
  ! grep -q corvenda_client "$pgconf/pg_hba.conf" "$pgconf/pg_ident.conf" || fail "the peer mapping stayed"
fi
step "uninstalled"
