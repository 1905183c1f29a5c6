#!/usr/bin/env bash
# The cashier's road as a new cashier walks it, with real input only: MxErp
# on an X display of its own with a window manager, driven by X key and
# mouse events (xdotool). The set is made by the first start's wizard (the
# shared steps of shell/tests/e2e); then the cheque settlement method, the
# bank account 10201 marked for the journal and the bank book, a cheque
# registered in 支票登记簿 (its department and person made in the pickers'
# editors), a receipt voucher whose two bank lines take 结算方式 and 票号
# through the 辅助项 popup, a second operator li who audits and posts it,
# the bank journal, the register with the cheque reimbursed, the
# reconciliation opened, bank statement lines, the automatic and the manual
# match and the adjustment table. A picture of each step goes to OUT_DIR;
# the figures are read back from the databases with plain SQL.
#   CashierRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../../shell/tests/e2e/RoadStart.sh"
road_start "$@"
today=$(date +%Y-%m-%d)

step "voucher categories"
settings_open
erp_categories

step "settlement method 2 cheque"
settings_image "$nav" 2
settle=$(waitwin '^结算方式$') || exit 1
# Its tool bar: 打印 预览 | 增加 删除 | 帮助 退出.
clickat "$settle" 130 40   # 增加: the focus in 方式号
typein "$settle" 2
keys "$settle" Tab
typein "$settle" cheque
keys "$settle" Tab space   # 使用支票登记簿
shot 14-settlement "$settle"
keys "$settle" Return      # 确定
expect_soon "settlement methods" "2:cheque:1" year_db "SELECT group_concat(sStlId || ':' || sSettle || ':' || bCheque) FROM Settle"
clickat "$settle" 272 40   # 退出
waitgone '^结算方式$'

step "10201 keeps the journal and the bank book"
settings_image "$nav" 0
chart=$(waitwin '^会计科目$') || exit 1
# Its third row is 10201 工商银行 (101, 102, 10201 in code order).
dclickat "$chart" 300 269
account=$(waitwin '^会计科目_修改$') || exit 1
clickat "$account" 306 314   # 修改: the fields open
clickat "$account" 22 271    # 日记帐
clickat "$account" 112 271   # 银行帐
shot 15-account "$account"
clickat "$account" 306 314   # 确定
expect_soon "10201's books" "RE" year_db "SELECT sAssBook FROM Code WHERE sCode = '10201'"
clickat "$account" 410 314   # 返回
waitgone '^会计科目_修改$'
clickat "$chart" 459 40      # 退出
waitgone '^会计科目$'

step "operator li and his voucher and cashier rights in 财务分工"
divide_rights_li 9 10
settings_close
expect "li's voucher and cashier rights" YYYYYYYYYYYYYYYYY "$(year_db "SELECT substr(sAuthId, 48, 17) FROM UserAuth WHERE lUserId = $li")"

step "cheque 8801 in the register"
desktop_command $MENU_CASHIER
cashier=$(waitwin '^出纳管理$') || exit 1
shot 16-cashier "$cashier"
nav_image "$cashier" 85 173 142 30   # 支票登记簿
choice=$(waitwin '^银行科目选择$') || exit 1
keys "$choice" Return                # 工商银行(10201), the only bank account
register=$(waitwin '^支票登记簿$') || exit 1
# Its tool bar: 打印 预览 输出 | 增加 修改 删除 | 删除 | 查询 | 帮助 退出.
clickat "$register" 167 45   # 增加
add=$(waitwin '^增加记录$') || exit 1
typein "$add" 8801
keys "$add" Tab
typein "$add" 1000
keys "$add" Tab
typein "$add" "$today"
# 领用部门 and 领用人 through their pickers, each made in its editor
# (编辑): the department 001 sales, the person 001 wang in it. The dialog
# draws its caption inside its client: 20 pixels above the template.
clickat "$add" 267 155       # 领用部门's picker
pick=$(waitwin '^部门参照$') || exit 1
clickat "$pick" 263 65       # 编辑
catalog=$(waitwin '^部门目录$') || exit 1
clickat "$catalog" 123 40    # 增加
typein "$catalog" 001
keys "$catalog" Tab
typein "$catalog" sales
clickat "$catalog" 442 219   # 确定
expect_soon "the department" "001:sales" year_db "SELECT sDeptId || ':' || sDeptName FROM Dept"
clickat "$catalog" 317 40    # 退出
waitgone '^部门目录$'
clickat "$pick" 60 36        # 001|sales
clickat "$pick" 263 39       # 确定
waitgone '^部门参照$'
clickat "$add" 267 183       # 领用人's picker
pick=$(waitwin '^个人参照$') || exit 1
clickat "$pick" 263 65       # 编辑
catalog=$(waitwin '^个人目录$') || exit 1
clickat "$catalog" 123 40    # 增加, in the department sales
typein "$catalog" 001
keys "$catalog" Tab
typein "$catalog" wang
clickat "$catalog" 442 250   # 确定
expect_soon "the person" "001:wang" year_db "SELECT sPersonId || ':' || sName FROM Person"
clickat "$catalog" 317 40    # 退出
waitgone '^个人目录$'
clickat "$pick" 60 36        # 001|sales: its branch by the keys, wang
keys "$pick" Right Down
clickat "$pick" 263 39       # 确定
waitgone '^个人参照$'
shot 17-cheque "$add"
clickat "$add" 330 43        # 确定
waitgone '^增加记录$'
expect "the cheque" "8801:10201:$today:sales:wang:1000:1899-12-30" "$(year_db "SELECT q.sChequeId || ':' || c.sCode || ':' || substr(q.dtBillDate, 1, 10) || ':' || q.sDeptName || ':' || q.sName || ':' || q.mLimit || ':' || substr(q.dtWipeOut, 1, 10) FROM Cheque q JOIN Code c ON c.lId = q.lCodeId")"
clickat "$register" 459 45   # 退出
waitgone '^支票登记簿$'
nav_image "$cashier" $NAV_EXIT
waitgone '^出纳管理$'

step "voucher with two bank lines"
vouchers_open
nav_image "$vnav" 83 56 137 30   # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
# A bank line's account opens the 辅助项 popup: 结算方式 typed (its Tab
# goes to the picker), 票号 clicked into, 发生日期 the voucher's; Enter is
# 确定 and the focus goes on to the debit.
bank_line() {  # bank_line NUMBER
  local panel
  panel=$(waitpanel) || exit 1
  typein "$panel" 2
  clickat "$panel" 135 70   # 票号
  typein "$panel" "$1"
  shot "18-popup-$1" "$panel"
  keys "$panel" Return
  waitgone_panel "$panel"
}
waitgone_panel() {
  for _ in $(seq 1 200); do
    [ "$(xdotool getactivewindow 2>/dev/null)" != "$1" ] && return 0
    sleep 0.1
  done
  fail "the 辅助项 popup stayed"
}
typein "$form" deposit                     # 摘要 of line 1 has the focus
keys "$form" Return; typein "$form" 10201  # 工商银行
keys "$form" Return
bank_line 8801
typein "$form" 1000                        # 借方
keys "$form" Return Return Return          # 贷方, line 2's 摘要, its 明细科目
typein "$form" 10201
keys "$form" Return
bank_line 8802
typein "$form" 300
keys "$form" Return Return Return
typein "$form" 501                         # 商品销售收入
keys "$form" Return Return; typein "$form" 1300   # 贷方
shot 19-voucher "$form"
clickat "$form" 839 45   # 保存
expect_soon "voucher lines (code:side:amount:settlement:number:date)" "10201:1:1000:2:8801:$today;10201:1:300:2:8802:$today;501:0:1300:::1899-12-30" year_db "SELECT group_concat(c.sCode || ':' || s.bDirect || ':' || s.mMoney || ':' || s.sStlId || ':' || s.sStlNum || ':' || substr(s.dtDate, 1, 10), ';') FROM (SELECT * FROM UnregSub ORDER BY nRow) s JOIN Code c ON c.lId = s.lCodeId"
expect "cheque 8801 reimbursed on the voucher's date" "$today" "$(year_db "SELECT substr(dtWipeOut, 1, 10) FROM Cheque WHERE sChequeId = '8801'")"
clickat "$form" 1062 45  # 退出
waitgone '^填制凭证$'
vouchers_close

step "li audits and posts"
relogin li 20-login-li
vouchers_open
erp_audit 1 21-audited
erp_post_all 22-posting
vouchers_close
expect "10201's posted movement in the month" "1300,0" "$(year_db "SELECT a.mDebet || ',' || a.mCredit FROM AccSum a JOIN Code c ON c.lId = a.lCodeId WHERE c.sCode = '10201' AND a.byPeroid = $login_month")"

# The cashier navigator's images at their places in client pixels; the
# reconciliation column's each open the bank account choice first.
desktop_command $MENU_CASHIER
cashier=$(waitwin '^出纳管理$') || exit 1
bank_choice() {  # bank_choice X Y CX CY: the image, then 工商银行(10201)
  nav_image "$cashier" "$@"
  local choice
  choice=$(waitwin '^银行科目选择$') || exit 1
  keys "$choice" Return
  waitgone '^银行科目选择$'
}
toolbar() {  # toolbar WINDOW X: a tool-bar button of the cashier's windows
  clickat "$1" "$2" 45
}

step "bank journal"
nav_image "$cashier" 85 82 142 30   # 银行日记账
query=$(waitwin '^银行日记帐$') || exit 1
shot 23-journal-query "$query"
keys "$query" Return                # 10201, this month, unposted lines in
journal=
for _ in $(seq 1 200); do
  journal=$(xdotool search --onlyvisible --name '^银行日记帐$' 2>/dev/null | grep -vx "$query" | tail -1)
  [ -n "$journal" ] && break
  sleep 0.1
done
[ -n "$journal" ] || fail "no bank journal"
settle "$journal"
shot 24-bank-journal "$journal"
# What the journal shows: the account's lines with their settlement, its
# day's total; against the posted lines.
expect "the journal's lines (amount:settlement-number)" "1000:2-8801;300:2-8802" "$(year_db "SELECT group_concat(s.mMoney || ':' || s.sStlId || '-' || s.sStlNum, ';') FROM (SELECT * FROM RegSub ORDER BY nRow) s JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode = '10201' AND s.bDirect = 1")"
toolbar "$journal" 362   # 退出
waitgone '^银行日记帐$'

step "cheque register"
bank_choice 85 173 142 30   # 支票登记簿
register=$(waitwin '^支票登记簿$') || exit 1
shot 25-cheque-register "$register"
expect "the register's count (reimbursed, not) and its account's balance" "1,0;1300" "$(year_db "SELECT SUM(dtWipeOut > '1900') || ',' || SUM(dtWipeOut < '1900') FROM Cheque");$(year_db "SELECT SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE -s.mMoney END) FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode = '10201'")"
toolbar "$register" 459   # 退出
waitgone '^支票登记簿$'

step "reconciliation opened"
bank_choice 281 125 112 23   # 银行对帐期初
opening=$(waitwin '^银行对帐期初$') || exit 1
# Its tool bar: 打印 预览 | 启用 反启用 | 修改 | 帮助 退出; both balances
# nil, the start date today.
toolbar "$opening" 122   # 启用
expect_soon "the company side taken over from the posted lines" "1000:2:8801;300:2:8802" year_db "SELECT group_concat(mMoney || ':' || sNoteMethod || ':' || sNoteId, ';') FROM (SELECT * FROM RecpEnter WHERE byBegin <> 0 ORDER BY lId)"
settle "$opening"
shot 26-reconciliation-opened "$opening"
toolbar "$opening" 329   # 退出
waitgone '^银行对帐期初$'

step "bank statement"
bank_choice 281 150 112 25   # 银行对帐单
statement=$(waitwin '^银行对帐单录入$') || exit 1
# Three lines through the bank-side item dialog, titled as a statement
# line (its date today): the
# cheque 8801, a 300 without its number and a 20 charge on the credit side.
# Its fields by their places in client pixels (the caption drawn inside).
for line in 2:8801:1000:debit 2::300:debit ::20:credit; do
  IFS=: read -r method number amount side <<<"$line"
  toolbar "$statement" 167   # 增加
  item=$(waitwin '^增加银行对帐单$') || exit 1
  if [ -n "$method" ]; then clickat "$item" 165 68; typein "$item" "$method"; fi
  if [ -n "$number" ]; then clickat "$item" 165 96; typein "$item" "$number"; fi
  clickat "$item" 165 124
  typein "$item" "$amount"
  if [ "$side" = credit ]; then
    clickat "$item" 150 152   # 方向: 借方 贷方
    keys "$item" Down Return
  fi
  shot "27-statement-line-$amount" "$item"
  clickat "$item" 343 43     # 确定
  waitgone '^增加银行对帐单$'
done
expect_soon "the statement's lines (date:method:number:side:amount)" "$today:2:8801:1:1000;$today:2::1:300;$today:::0:20" year_db "SELECT group_concat(substr(dtDate, 1, 10) || ':' || sNoteMethod || ':' || sNoteId || ':' || bDirect || ':' || mMoney, ';') FROM (SELECT * FROM RecpBank WHERE byBegin <> 0 ORDER BY lId)"
settle "$statement"
shot 28-statement "$statement"
toolbar "$statement" 406   # 退出
waitgone '^银行对帐单录入$'

step "automatic and manual match"
bank_choice 281 175 112 25   # 银行对帐
recon=$(waitwin '^对帐$') || exit 1
toolbar "$recon" 34   # 对帐: the automatic run's conditions
auto=$(waitwin '^自动对帐$') || exit 1
clickat "$auto" 130 43   # 截止日期
typein "$auto" "$today"
shot 29-automatic-conditions "$auto"
clickat "$auto" 296 43   # 确定: day window 12, direction and amount, number, method
waitgone '^自动对帐$'
# Marks: 1 paired by the run, 10 ticked by hand (√).
flags() { year_db "SELECT (SELECT group_concat(byFlag) FROM (SELECT byFlag FROM RecpEnter WHERE byBegin <> 0 ORDER BY lId)) || ';' || (SELECT group_concat(byFlag) FROM (SELECT byFlag FROM RecpBank WHERE byBegin <> 0 ORDER BY lId))"; }
expect_soon "pairs of the automatic run (company; statement)" "1,0;1,0,0" flags
settle "$recon"
shot 30-automatic-match "$recon"
# The 300 lines by hand: a double click on the 两清 cell of each side's
# second row.
dclickat "$recon" 505 144
expect_soon "the company line ticked" "1,10;1,0,0" flags
dclickat "$recon" 444 329
expect_soon "the statement line ticked" "1,10;1,10,0" flags
settle "$recon"
shot 31-manual-match "$recon"
toolbar "$recon" 325   # 退出
waitgone '^对帐$'

step "adjustment table"
nav_image "$cashier" 281 200 112 25   # 余额调节表
table=$(waitwin '^余额调节表$') || exit 1
shot 32-adjustment-table "$table"
dclickat "$table" 100 105   # the account's detail
detail=
for _ in $(seq 1 200); do
  detail=$(xdotool search --onlyvisible --name '^余额调节表$' 2>/dev/null | grep -vx "$table" | tail -1)
  [ -n "$detail" ] && break
  sleep 0.1
done
[ -n "$detail" ] || fail "no adjustment detail"
settle "$detail"
shot 33-adjustment-detail "$detail"
# The table's figures by plain SQL: the book's balance (posted lines), the
# statement's, the items not reconciled on each side, the two adjusted
# balances equal.
book=$(year_db "SELECT SUM(CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE -s.mMoney END) FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode = '10201'")
bank=$(year_db "SELECT SUM(CASE WHEN bDirect = 1 THEN mMoney ELSE -mMoney END) FROM RecpBank WHERE byBegin <> 0")
open_bank_in=$(year_db "SELECT COALESCE(SUM(mMoney), 0) FROM RecpBank WHERE byBegin <> 0 AND byFlag = 0 AND bDirect = 1")
open_bank_out=$(year_db "SELECT COALESCE(SUM(mMoney), 0) FROM RecpBank WHERE byBegin <> 0 AND byFlag = 0 AND bDirect = 0")
open_book_in=$(year_db "SELECT COALESCE(SUM(mMoney), 0) FROM RecpEnter WHERE byBegin <> 0 AND byFlag = 0 AND bDirect = 1")
open_book_out=$(year_db "SELECT COALESCE(SUM(mMoney), 0) FROM RecpEnter WHERE byBegin <> 0 AND byFlag = 0 AND bDirect = 0")
expect "book 1300, statement 1280, open items (bank in, out; book in, out)" "1300 1280 0 20 0 0" "$book $bank $open_bank_in $open_bank_out $open_book_in $open_book_out"
expect "adjusted balances" "1280 1280" "$(( book + open_bank_in - open_bank_out )) $(( bank + open_book_in - open_book_out ))"
toolbar "$detail" 168   # 退出
waitgone_other() {
  for _ in $(seq 1 200); do
    xdotool search --onlyvisible --name '^余额调节表$' 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  fail "the adjustment detail stayed"
}
waitgone_other "$detail"
toolbar "$table" 220    # 退出
waitgone '^余额调节表$'
nav_image "$cashier" $NAV_EXIT
waitgone '^出纳管理$'
step "done"
