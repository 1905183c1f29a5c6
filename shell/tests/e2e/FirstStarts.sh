#!/usr/bin/env bash
# Fresh first starts of the real MxErp in a row, each on an empty data folder
# and a display of its own: the wizard through the keyboard, then the login
# dialog must list the new set and its supervisor (the settings database holds
# both rows when it shows) and log in with the supervisor's password. Run by
# hand: FirstStarts.sh BIN_DIR OUT_DIR [COUNT]. Prints one line per start.
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/XDrive.sh"
source "$here/ErpSteps.sh"
bin=$1
base=$2
count=${3:-20}
settings() { sqlite3 "$HOME_DIR/MqZwZt/Corvenda_MqzwSet_Vesk2003.db" "$1"; }
passed=0
for i in $(seq 1 "$count"); do
  OUT="$base/start$i"
  HOME_DIR=$(mktemp -d)
  (
    trap xstop EXIT
    xstart
    erp_start "$bin"
    erp_wizard
    lg=$(waitwin "$LOGIN_TITLE" 30)
    sets=$(settings "SELECT COUNT(*) FROM zAccountM WHERE sAccId = 'A01'")
    ops=$(settings "SELECT COUNT(*) FROM Users u JOIN AccountUserAuth a ON a.lUserId = u.lUserId WHERE u.sUserName = 'boss'")
    [ "$sets$ops" = 11 ] || fail "the login shows with $sets set rows and $ops supervisor rows"
    erp_login 03-login
    main=$(waitwin "$ERP_TITLE" 20)
    shot 04-desktop "$main"
  ) >"$HOME_DIR/run.log" 2>&1
  rc=$?
  if [ $rc -eq 0 ]; then
    passed=$((passed + 1))
    echo "start $i: login listed A01 and boss, desktop reached"
  else
    echo "start $i: FAILED ($(grep FAILED "$HOME_DIR/run.log" | head -1))"
    cp "$HOME_DIR/run.log" "$HOME_DIR/MxErp.log" "$base/start$i/" 2>/dev/null
  fi
  rm -rf "$HOME_DIR"
done
echo "$passed of $count first starts ended in a login that listed the new set and its supervisor"
[ "$passed" -eq "$count" ]
