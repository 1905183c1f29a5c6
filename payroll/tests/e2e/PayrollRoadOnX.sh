#!/usr/bin/env bash
# The payroll's road as a new payroll clerk walks it, with real input only:
# MxPayroll alone (its own login) on an X display of its own with a window
# manager, driven by X key and mouse events (xdotool). The account set is
# made the way a user makes it, by MxErp's first start and wizard (the
# shared steps of shell/tests/e2e), because the payroll has no set of its
# own to start from; the ledger's road itself is not walked again. Then: the
# login, a new wage set through its wizard with the template 企业工资 and
# a department made in the department choice's editor, a person in the staff
# roster, the base wage typed in the wage processing window, which stores it
# and calculates the person, its totals in the grid. A picture of each step goes to OUT_DIR; the
# figures are read back from the databases with plain SQL. Windows are
# found by their titles, controls by their places in their templates or by
# the keyboard.
#   PayrollRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
e2e=$(cd "$here/../../../shell/tests/e2e" && pwd)
bin=$1
OUT=$2
source "$e2e/XDrive.sh"
source "$e2e/ErpSteps.sh"
road_begin
erp_new_set "$bin"
program_end

step "payroll login"
program_start "$bin" MxPayroll
# The login library's dialog, as MxErp's; it stays mapped under the main
# window after the login, so the wage set question shows that it is done.
program_login 05-payroll-login
ws=$(waitwin '^工资套$' 30) || exit 1
shot 06-wage-sets "$ws"

step "new wage set"
keys "$ws" alt+b   # 新建工资套
wz=$(waitwin '^新建工资套$') || exit 1
typein "$wz" wages
keys "$wz" Tab Tab Tab Down   # 工资套模板: 企业工资, the first after 无
sleep 0.3
# With a template the first page finishes (完成, the default button, by
# Enter) into the department choice; the template brings the wage items,
# their formulas and parameters.
shot 07-wage-set-wizard "$wz"
keys "$wz" Return
depts=$(waitwin '^部门管理$') || exit 1
keys "$depts" alt+e   # 编辑: the ledger's departments
catalog=$(waitwin '^部门目录$') || exit 1
# Its tool bar: 打印 预览 | 增加 删除 | 查找 | 帮助 退出.
clickat "$catalog" 123 40   # 增加
typein "$catalog" 001
keys "$catalog" Tab
typein "$catalog" sales
clickat "$catalog" 442 219   # 确定
expect_soon "the ledger's department" "001:sales" year_db "SELECT sDeptId || ':' || sDeptName FROM Dept"
shot 08-department "$catalog"
clickat "$catalog" 317 40   # 退出
waitgone '^部门目录$'
keys "$depts" alt+a   # 选定全体部门
sleep 0.5
shot 09-departments "$depts"
clickat "$depts" 292 71   # 确定
waitgone '^部门管理$'
waitgone '^新建工资套$' 30
expect_soon "the wage set" "1:wages" set_db "SELECT lAccountId || ':' || sName FROM GzAccount"
shot 10-wage-set-open

step "person"
pay=$(waitwin '工资系统$') || exit 1
shot 11-payroll "$pay"
keys "$pay" 2   # 职工花名册
roster=$(waitwin '^人员管理$') || exit 1
sleep 1
# The adding row's cells at their places in the grid (24-pixel marker
# column, 118-pixel columns, 16-pixel rows under the heading, all below the
# window's tool bar): the name typed; a list cell drops its list on a click
# once it is the current cell.
bar=22   # the tool bar's height above the grid
cell() { clickat "$roster" $(( 34 + $1 * 118 - 59 )) $(( 43 + bar )); }
pick() { clickat "$roster" $(( 34 + $1 * 118 - 80 )) $(( 57 + bar )); }   # the list's first entry
cell 2; typein "$roster" zhang; keys "$roster" Return   # 姓名, on to 部门
cell 3; sleep 0.5; pick 3                                # sales
cell 8; sleep 0.5; cell 8; sleep 0.5; pick 8             # 无类别
cell 4; typein "$roster" 6222000000000000001            # 帐号
sleep 0.3
shot 12-roster-new "$roster"
clickat "$roster" 90 $(( 58 + bar ))   # the next row: the person is stored
expect_soon "the person (code, name, department, account, type)" "000001:zhang:sales:6222000000000000001:无类别" \
  year_db "SELECT p.sPersonId || ':' || p.sPersonName || ':' || d.sDeptName || ':' || p.sAccounts || ':' || t.sType FROM GzPerson p JOIN GzDept d ON d.lAccountId = p.lAccountId AND d.lDeptId = p.lDeptId JOIN GzPersonType t ON t.lAccountId = p.lAccountId AND t.lId = p.lTypeId"
shot 13-roster "$roster"
keys "$roster" Escape
waitgone '^人员管理$'

step "wage"
keys "$pay" 3   # 工资处理
process=$(waitwin '^工资处理') || exit 1
sleep 1
shot 14-wage-process "$process"
# 基本工资, the template's first item, in the eleventh column (four fixed
# columns of 80 pixels after the 12-pixel border, then 100 pixels each),
# the first row below the tool bar:
# a double click opens it, Enter stores it and calculates the person.
front "$process"
xdotool mousemove --window "$process" 981 $(( 72 + bar )) sleep 0.1 click --repeat 2 --delay 80 1
sleep 0.7
typein "$process" 700
keys "$process" Return
# The template's formulas: 应发合计 = 基本工资 + 岗位工资 + 奖金, 扣款合计 =
# 代扣税 + 扣款, 实发合计 = 应发合计 - 扣款合计; 700 is below the tax's
# deduction of 800 and a whole 角, so nothing is withheld or cut.
expect_soon "the month's wage row (基本工资, 应发合计, 扣款合计, 代扣税, 本月扣零, 实发合计)" "700:700:0:0:0:700" \
  year_db "SELECT CAST(F_15 AS INTEGER) || ':' || CAST(F_10 AS INTEGER) || ':' || CAST(F_11 AS INTEGER) || ':' || CAST(F_1 AS INTEGER) || ':' || CAST(F_3 AS INTEGER) || ':' || CAST(F_12 AS INTEGER) FROM GzData1 WHERE iMonth = $(date +%-m)"
shot 15-wage-calculated "$process"
[ -n "${ROAD_STOP:-}" ] && road_hold "$ROAD_STOP" pay process
step "done"
