#!/usr/bin/env bash
# The payroll's road as a new payroll clerk walks it, with real input only:
# MxPayroll alone (its own login) on an X display of its own with a window
# manager, driven by X key and mouse events (xdotool). The account set is
# made the way a user makes it, by MxErp's first start and wizard (the
# shared steps of shell/tests/e2e), because the payroll has no set of its
# own to start from, with its voucher categories made in MxErp's settings;
# the ledger's road itself is not walked again. Then: the
# login, a new wage set through its wizard with the template 企业工资 and
# a department made in the department choice's editor, a person in the staff
# roster, the base wage typed in the wage processing window, which stores it
# and calculates the person, its totals in the grid; the month's wages
# allocated alone (no fee sheet set up) with their accounts picked from the
# chart and the category chosen, and the one voucher made in the ledger's
# unposted vouchers; the bank payroll's format cut from its default rows,
# the bank file written through the tool bar's 输出 as text and read back
# byte by byte against the format's fields. A picture of each step goes to OUT_DIR; the
# figures are read back from the databases with plain SQL. Windows are
# found by their titles, controls by their places in their templates or by
# the keyboard.
#   PayrollRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../shell/tests/e2e/RoadStart.sh"
road_start "$@"
# The categories the allocation's vouchers are made under, and the second
# operator li who audits and posts them.
step "voucher categories and operator li"
settings_open
erp_categories
asm_operator_li
divide_rights_li 9
settings_close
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
# The adding row's cells at their places in the grid (24-pixel marker
# column, 118-pixel columns, 16-pixel rows under the heading, all below the
# window's tool bar): the name typed; a list cell drops its list on a click
# once it is the current cell.
bar=22   # the tool bar's height above the grid
cell() { clickat "$roster" $(( 34 + $1 * 118 - 59 )) $(( 43 + bar )); }
pick() { clickat "$roster" $(( 34 + $1 * 118 - 80 )) $(( 57 + bar )); }   # the list's first entry
cell 2; typein "$roster" zhang; keys "$roster" Return   # 姓名, on to 部门
cell 3; pick 3                                # sales
cell 8; cell 8; pick 8             # 无类别
cell 4; typein "$roster" 6222000000000000001            # 帐号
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
shot 14-wage-process "$process"
# 基本工资, the template's first item, in the eleventh column (four fixed
# columns of 80 pixels after the 12-pixel border, then 100 pixels each),
# the first row below the tool bar:
# a double click opens it, Enter stores it and calculates the person.
dclickat "$process" 981 $(( 72 + bar ))
typein "$process" 700
keys "$process" Return
# The template's formulas: 应发合计 = 基本工资 + 岗位工资 + 奖金, 扣款合计 =
# 代扣税 + 扣款, 实发合计 = 应发合计 - 扣款合计; 700 is below the tax's
# deduction of 800 and a whole 角, so nothing is withheld or cut.
expect_soon "the month's wage row (基本工资, 应发合计, 扣款合计, 代扣税, 本月扣零, 实发合计)" "700:700:0:0:0:700" \
  year_db "SELECT CAST(F_15 AS INTEGER) || ':' || CAST(F_10 AS INTEGER) || ':' || CAST(F_11 AS INTEGER) || ':' || CAST(F_1 AS INTEGER) || ':' || CAST(F_3 AS INTEGER) || ':' || CAST(F_12 AS INTEGER) FROM GzData1 WHERE iMonth = $(date +%-m)"
shot 15-wage-calculated "$process"
# Closed by the window manager (Alt+F4), as by its title bar's button: the
# grid keeps Escape for its cells. A busy machine may lose the key: again,
# while the window still shows, every few seconds.
for _ in 1 2 3 4; do
  [ -n "$(win '^工资处理')" ] || break
  keys "$process" alt+F4
  for _ in $(seq 1 25); do [ -z "$(win '^工资处理')" ] && break; sleep 0.2; done
done
waitgone '^工资处理'

step "allocation"
# 工资分摊: the department choice opens with 全体部门 marked; its 确认 asks
# to summarise the month (是) and says the sheets are computed anew.
keys "$pay" 5
choice=$(waitwin '^工资分摊$') || exit 1
shot 16-allocation-departments "$choice"
keys "$choice" Return
PAY_BOX='^Vesk\(企业网络版\)工资系统$'   # the program's message boxes
# A box of the program (the main window has the same title): its id once
# it shows; Enter on it and waited until it is gone.
pay_box() {
  local b
  for _ in $(seq 1 100); do
    b=$(xdotool search --onlyvisible --name "$PAY_BOX" 2>/dev/null | grep -v "^$pay\$" | tail -1)
    [ -n "$b" ] && { echo "$b"; return 0; }
    sleep 0.2
  done
  fail "no box of the program: $1"
}
pay_box_ok() {
  local b
  b=$(pay_box "$1") || exit 1
  keys "$b" Return
  for _ in $(seq 1 50); do xdotool search --onlyvisible --name "$PAY_BOX" 2>/dev/null | grep -qx "$b" || return 0; sleep 0.2; done
  fail "the box stays open: $1"
}
# The two questions, each a new box (the main window has the same title).
boxes_until() {  # boxes_until WINDOW-TITLE: Enter on each box until the window shows
  local b w
  for _ in $(seq 1 100); do
    w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | grep -v "^$choice\$" | tail -1)
    [ -n "$w" ] && { echo "$w"; return 0; }
    b=$(xdotool search --onlyvisible --name "$PAY_BOX" 2>/dev/null | grep -v "^$pay\$" | tail -1)
    [ -n "$b" ] && keys "$b" Return >/dev/null
    sleep 0.2
  done
  fail "no window '$1' after the allocation's questions"
}
alloc=$(boxes_until '^工资分摊$') || exit 1
settle "$alloc"
shot 17-allocation-sheet "$alloc"
# The wage sheet's one row (全体部门, 无类别, 700): a double click on its
# debit and credit cells opens the chart's picker, walked by the keyboard
# (the classes, then the accounts of one): 522 管理费用, the fifth class's
# fourth account, and 215 应付工资, the second class's fourth (the preset
# chart's wages payable). The fee sheets keep no account: the
# wages are allocated alone.
pick_account() {  # pick_account X KEYS...
  local x=$1 p
  shift
  dclickat "$alloc" "$x" 112
  p=$(waitwin '^科目参照$') || exit 1
  keys "$p" "$@"
  shot "18-picker-$x" "$p"
  keys "$p" Return
  waitgone '^科目参照$'
}
pick_account 370 Down Down Down Down Right Down Down Down Down
pick_account 530 Down Right Down Down Down Down
expect_soon "the wage sheet's accounts" "管理费用(522):应付工资(215)" \
  year_db "SELECT sDebit || ':' || sCredit FROM GzFTTemp WHERE lSheet = 0"
shot 19-allocation-accounts "$alloc"
# The tool bar's 凭证设置 (打印 预览 输出 | 制单 凭证设置 | 帮助 along the
# window's top): the category 转帐凭证, the last of the sorted list.
clickat "$alloc" 229 15
setup=$(waitwin '^工资分摊设置$') || exit 1
keys "$setup" End
shot 20-allocation-category "$setup"
keys "$setup" Return
waitgone '^工资分摊设置$'
# The tool bar's 制单: one voucher, the wages'.
clickat "$alloc" 172 15
made=$(pay_box "制单's message") || exit 1
shot 21-allocation-voucher "$made"
keys "$made" Return
expect_soon "the allocation voucher (category, number, period, maker, lines: code, side, amount, summary)" \
  "转:1:$(date +%-m):1|1:522:1:700:应付工资|2:215:0:700:应付工资" \
  year_db "SELECT m.sSign || ':' || m.lRegId || ':' || m.byPeroid || ':' || m.lUBill || '|' || group_concat(s.nRow || ':' || c.sCode || ':' || s.bDirect || ':' || CAST(s.mMoney AS INTEGER) || ':' || s.sDigest, '|') FROM UnregMain m JOIN (SELECT * FROM UnregSub ORDER BY nRow) s ON s.lTieId = m.lTieId JOIN Code c ON c.lId = s.lCodeId GROUP BY m.lTieId"
expect "vouchers made" 1 "$(year_db "SELECT COUNT(*) FROM UnregMain")"
keys "$alloc" Escape
# The allocation window gone, the department choice (of the same title) left.
for _ in $(seq 1 100); do
  xdotool search --onlyvisible --name '^工资分摊$' 2>/dev/null | grep -qx "$alloc" || break
  sleep 0.2
done
xdotool search --onlyvisible --name '^工资分摊$' 2>/dev/null | grep -qx "$alloc" && fail "the allocation window stays open"
keys "$choice" Escape
waitgone '^工资分摊$'

step "bank payroll"
# 银行代发 for the month (选择月份's 确认); with no format yet the program
# asks for one and offers its default (two boxes, 确定 each).
keys "$pay" 8
month=$(waitwin '^选择月份$') || exit 1
keys "$month" Return
pay_box_ok "请先设置银行格式"
pay_box_ok "是否选择默认银行格式设置"
tpl=$(waitwin '^银行模版设置$') || exit 1
shot 22-bank-format-default "$tpl"
# The default rows 单位编号 序号 姓名 帐号 金额 录入日期, filled as far as the
# wage set tells (帐号 its account length, 金额 the net pay 12.2): all but 帐号
# and 金额 deleted (a row's name cell clicked, 删除行, its question 确定).
# Rows lie 16 pixels apart from 76 below the window's top.
row_y() { echo $(( 76 + $1 * 16 )); }
for r in 0 0 0 2; do
  clickat "$tpl" 50 "$(row_y $r)"
  clickat "$tpl" 157 323   # 删除行
  pay_box_ok "是否确定删除该行"
done
shot 23-bank-format "$tpl"
clickat "$tpl" 445 323   # 确认
bankwin=$(waitwin '^银行代发$') || exit 1
expect_soon "the bank format (name, type, length, decimals, content)" "帐号:1:19:0:帐号|金额:0:12:2:实发合计" \
  year_db "SELECT group_concat(sName || ':' || iType || ':' || iLength || ':' || iDotNum || ':' || sContent, '|') FROM (SELECT * FROM GzBankSet ORDER BY lId)"
shot 24-bank-payroll "$bankwin"
# The tool bar's 输出 (打印 预览 输出 | 设置 | 格式 | 帮助 along the window's
# top): the save dialog's second type, Text Files, and the file's path typed
# in place of the offered name.
clickat "$bankwin" 124 15
save=$(waitwin '^另存为$') || exit 1
clickat "$save" 300 389
xdotool key --delay 80 Down Return
settle "$save"
clickat "$save" 300 358
keys "$save" ctrl+a
typein "$save" "$HOME_DIR/bank"
shot 25-bank-save "$save"
keys "$save" Return
waitgone '^另存为$'
for _ in $(seq 1 100); do [ -s "$HOME_DIR/bank.txt" ] && break; sleep 0.2; done
# Read back byte by byte against the format: no heading; 帐号 字符 19 left
# and padded with blanks, 金额 数字 12.2 right-aligned; the total row in the
# same fields (合计, four bytes in GB18030, in the first); CR LF lines.
account=$(year_db "SELECT sAccounts FROM GzPerson")
net=$(year_db "SELECT printf('%.2f', F_12) FROM GzData1 WHERE iMonth = $(date +%-m)")
expect "the bank file in its format's fields, byte by byte" "ok" \
  "$(python3 - "$HOME_DIR/bank.txt" "$account" "$net" <<'PY'
import sys
got = open(sys.argv[1], 'rb').read()
account, net = sys.argv[2].encode(), sys.argv[3].encode()
want = account.ljust(19) + net.rjust(12) + b'\r\n' + '合计'.encode('gb18030').ljust(19) + net.rjust(12) + b'\r\n'
print('ok' if got == want else repr(got) + ' != ' + repr(want))
PY
)"
keys "$bankwin" alt+F4
waitgone '^银行代发$'
[ -n "${ROAD_STOP:-}" ] && road_hold "$ROAD_STOP" pay
program_end

# The allocation voucher in the ledger: MxErp started again, li audits and
# posts it; the month's postings of 522 and 215 equal the month's gross pay
# of the wage table, to the cent.
step "audit and posting in MxErp"
erp_start "$bin"
erp_login 26-erp-login
main=$(waitwin "$ERP_TITLE" 20) || exit 1
relogin li 27-login-li
vouchers_open
erp_audit 1 28-audited
erp_post_all 29-posting
vouchers_close
gross=$(year_db "SELECT CAST(ROUND(SUM(F_10) * 100) AS INTEGER) FROM GzData1 WHERE iMonth = $(date +%-m)")
expect "the month's 522 debit and 215 credit in the ledger against the gross pay (cents)" "$gross:0|0:$gross" \
  "$(year_db "SELECT group_concat(d || ':' || c, '|') FROM (SELECT CAST(ROUND(SUM(a.mDebet) * 100) AS INTEGER) AS d, CAST(ROUND(SUM(a.mCredit) * 100) AS INTEGER) AS c FROM AccSum a JOIN Code k ON k.lId = a.lCodeId WHERE a.byPeroid = $(date +%-m) AND k.sCode IN ('522', '215') GROUP BY k.sCode ORDER BY k.sCode DESC)")"
step "done"
