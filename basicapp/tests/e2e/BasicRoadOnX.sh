#!/usr/bin/env bash
# The basic-data program's road with real input only: MxBasic alone (its own
# login) on an X display of its own with a window manager, driven by X key
# and mouse events (xdotool). The account set is made the way a user makes
# it, by MxErp's first start and wizard (the shared steps of
# shell/tests/e2e), since MxBasic keeps the data of a set that exists. Then:
# the login, the desktop's 结算方式 image, a settlement method added with
# its cheque register, the window and the program left by their 退出. A
# picture of each step goes to OUT_DIR; the method is read back from the
# year database with plain SQL. Windows are found by their titles, controls
# by their places or by the keyboard.
#   BasicRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../shell/tests/e2e/RoadStart.sh"
road_start "$@"
program_end

step "MxBasic login"
program_start "$bin" MxBasic
program_login 05-basic-login
desk=$(waitwin '基础设置$' 30) || exit 1
shot 06-basic-desktop "$desk"

step "settlement method"
desk_image "$desk" 580 381 140 31   # 结算方式
settle=$(waitwin '^结算方式$') || exit 1
# Its tool bar: 打印 预览 | 增加 删除 | 帮助 退出; the code and name edits
# at the right, the cheque register's box below them, 确定 at the foot.
clickat "$settle" 129 40   # 增加
typein "$settle" 1
keys "$settle" Tab
typein "$settle" cheque
clickat "$settle" 232 150   # 使用支票登记簿
shot 07-settlement-new "$settle"
clickat "$settle" 397 270   # 确定
expect_soon "the settlement method (code, name, cheque register)" "1:cheque:1" \
  year_db "SELECT sStlId || ':' || sSettle || ':' || bCheque FROM Settle"
shot 08-settlement-methods "$settle"
clickat "$settle" 272 40   # 退出
waitgone '^结算方式$'

step "exit"
desk_image "$desk" 594 500 72 26   # 退出
waitexit "$APP_PID" || fail "MxBasic did not end on 退出"
expect "MxBasic's session rows after its end" 0 "$(set_db "SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 1")"
step "done"
