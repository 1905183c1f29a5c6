#!/usr/bin/env bash
# The auxiliary ledgers as a new bookkeeper walks them, with real input
# only: MxErp on an X display of its own with a window manager, driven by X
# key and mouse events (xdotool). The set is made by the first start's
# wizard (the shared steps of shell/tests/e2e); 119 marked for person
# accounts and 113 for unit accounts, a department, a person and a unit made
# in the auxiliary navigator's archives; a voucher of a person's advance and
# a sale on credit, a voucher of the advance's repayment, both audited and
# posted by a second operator li; the person's advance cleared against its
# repayment in 个人往来两清, the unit's statement and its aging. A picture of
# each step goes to OUT_DIR; the figures are read back from the databases
# with plain SQL.
#   AssistantRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../shell/tests/e2e/RoadStart.sh"
road_start "$@"

step "voucher categories"
settings_open
erp_categories

step "119 其他应收款 for person accounts, its person wang in sales"
settings_image "$nav" 0
chart=$(waitwin '^会计科目$') || exit 1
# Its tool bar: 打印 预览 | 增加 删除 修改 指定 | 复制 查找 | 帮助 退出.
clickat "$chart" 130 45      # 增加
add=$(waitwin '^会计科目_增加$') || exit 1
typein "$add" 119
keys "$add" Tab
typein "$add" 其他应收款
# The first click after the typed Chinese 名称 is lost under the window
# manager (xdotool remaps a key for each such character; the press arrives
# late, its release and the next click never reach the program; without
# openbox, after ASCII text, or as a second click it reaches the boxes inside
# the 辅助核算 frame), so keys go on:
# from 名称 six tab stops lead to 个人往来 (类型, 帐页格式, 助记码, 数量核算 among them).
keys "$add" Tab Tab Tab Tab Tab Tab space
shot 15-account-119 "$add"
clickat "$add" 307 314       # 确定
expect_soon "119's person accounts" "其他应收款:A" year_db "SELECT sCodeName || ':' || sAssBook FROM Code WHERE sCode = '119'"
clickat "$add" 410 314       # 取消: the dialog is ready for the next account
waitgone '^会计科目_增加$'
# The chart's rows: 101 102 10201 10202 113 119 ...; 119's 个人往来 … opens
# the person directory, whose 部门 picker opens the department directory.
front "$chart"
dclickat "$chart" 300 362
account=$(waitwin '^会计科目_修改$') || exit 1
clickat "$account" 306 314   # 修改: the fields open
clickat "$account" 22 271    # 日记帐, ticked and again cleared: the focus
keys "$account" space shift+Tab space   # on 个人往来's …
persons=$(waitwin '^个人目录$') || exit 1
clickat "$persons" 462 92    # 部门's picker
depts=$(waitwin '^部门目录$') || exit 1
clickat "$depts" 123 40      # 增加
typein "$depts" 001
keys "$depts" Tab
typein "$depts" sales
clickat "$depts" 442 219     # 确定
expect_soon "the department" "001:sales" year_db "SELECT sDeptId || ':' || sDeptName FROM Dept"
shot 16-department "$depts"
clickat "$depts" 317 40      # 退出
waitgone '^部门目录$'
clickat "$persons" 123 40    # 增加, in sales
typein "$persons" 001
keys "$persons" Tab
typein "$persons" wang
clickat "$persons" 442 250   # 确定
expect_soon "the person" "001:wang:1" year_db "SELECT sPersonId || ':' || sName || ':' || lDeptId FROM Person"
shot 17-person "$persons"
clickat "$persons" 317 40    # 退出
waitgone '^个人目录$'
clickat "$account" 410 314   # 取消, to the view
clickat "$account" 410 314   # 返回
waitgone '^会计科目_修改$'

step "113 应收账款 for unit accounts, its unit acme"
dclickat "$chart" 300 331
account=$(waitwin '^会计科目_修改$') || exit 1
clickat "$account" 306 314   # 修改
clickat "$account" 22 271    # 日记帐, ticked and again cleared; 单位往来
keys "$account" space shift+Tab shift+Tab space   # two tab stops before
shot 18-account-113 "$account"
clickat "$account" 306 314   # 确定
expect_soon "113's unit accounts" "B" year_db "SELECT sAssBook FROM Code WHERE sCode = '113'"
clickat "$account" 306 314   # 修改 again: 单位往来's … opens the unit directory
clickat "$account" 22 271
keys "$account" space shift+Tab space
units=$(waitwin '^单位往来目录$') || exit 1
clickat "$units" 123 40      # 增加
typein "$units" 001
keys "$units" Tab
typein "$units" acme
clickat "$units" 442 460     # 确定
expect_soon "the unit" "001:acme" year_db "SELECT sEnterId || ':' || sEnterName FROM Enter"
shot 19-unit "$units"
clickat "$units" 455 45      # 退出
waitgone '^单位往来目录$'
clickat "$account" 410 314   # 取消
clickat "$account" 410 314   # 返回
waitgone '^会计科目_修改$'
clickat "$chart" 459 40      # 退出
waitgone '^会计科目$'

step "operator li and his voucher rights in 财务分工"
divide_rights_li 9
settings_close

step "a voucher of wang's advance and a sale to acme on credit"
vouchers_open
nav_image "$vnav" 83 56 137 30   # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
# A line's cells: its 摘要 clicked (the text there replaced), its account
# typed; an auxiliary account opens the 辅助项 popup, whose 确定 (Enter)
# gives the focus to the debit. Each line's 摘要 is clicked: the form's
# own moves from line to line are broken by a cash line's questions.
LINE_Y=(461 491 521 551)
line() {  # line N SUMMARY ACCOUNT debit|credit AMOUNT [POPUP-TEXT...]
  local n=$1 summary=$2 account=$3 side=$4 amount=$5 panel
  shift 5
  clickat "$form" 362 "${LINE_Y[$n]}"
  keys "$form" ctrl+a
  typein "$form" "$summary"
  keys "$form" Return
  typein "$form" "$account"
  keys "$form" Return
  if [ $# -gt 0 ]; then
    panel=$(waitpanel) || exit 1
    typein "$panel" "$1"           # 部门 or 往来单位, by its code
    if [ $# -gt 1 ]; then
      clickat "$panel" 130 68      # 姓名
      typein "$panel" "$2"
    fi
    shot "20-popup-$account-$n" "$panel"
    keys "$panel" Return
    waitgone_panel "$panel"
  fi
  [ "$side" = credit ] && keys "$form" Return
  typein "$form" "$amount"
}
waitgone_panel() {
  for _ in $(seq 1 200); do
    [ "$(xdotool getactivewindow 2>/dev/null)" != "$1" ] && return 0
    sleep 0.1
  done
  fail "the 辅助项 popup stayed"
}
lines() {  # the voucher lines: code:side:amount:dept:person:unit in line order
  year_db "SELECT group_concat(c.sCode || ':' || s.bDirect || ':' || s.mMoney || ':' || s.lDeptId || ':' || s.lPersonId || ':' || s.lEnterId, ';') FROM (SELECT * FROM UnregSub ORDER BY lTieId, nRow) s JOIN Code c ON c.lId = s.lCodeId"
}
line 0 advance 119 debit 500 001 wang
line 1 sale 113 debit 800 001
line 2 advance 101 credit 500
keys "$form" Return      # the cash is short: the form asks
deficit=$(waitwin '^资金赤字提示$') || exit 1
shot 21-deficit "$deficit"
keys "$deficit" Return   # 是: the advance is paid all the same
waitgone '^资金赤字提示$'
line 3 sale 501 credit 800
shot 21-voucher-1 "$form"
clickat "$form" 839 45   # 保存
expect_soon "the first voucher's lines" "119:1:500:1:1:0;113:1:800:0:0:1;101:0:500:0:0:0;501:0:800:0:0:0" lines

step "a voucher of wang's repayment"
clickat "$form" 160 45   # 增加
line 0 repayment 101 debit 500
line 1 repayment 119 credit 500 001 wang
shot 22-voucher-2 "$form"
clickat "$form" 839 45   # 保存
expect_soon "both vouchers' lines" "119:1:500:1:1:0;113:1:800:0:0:1;101:0:500:0:0:0;501:0:800:0:0:0;101:1:500:0:0:0;119:0:500:1:1:0" lines
clickat "$form" 1062 45  # 退出
waitgone '^填制凭证$'
vouchers_close

step "li audits and posts both"
relogin li 23-login-li
vouchers_open
nav_image "$vnav" 83 86 137 30   # 审核凭证
audit=$(waitwin '^审核凭证$') || exit 1
clickat "$audit" 220 45          # 全审: the month asked, then a report
month=$(waitwin '^审核月份$') || exit 1
keys "$month" Return
report=$(waitwin '^批审报告$') || exit 1
shot 24-audit-report "$report"
keys "$report" Return            # 关闭
waitgone '^批审报告$'
expect "vouchers audited by li" 2 "$(year_db "SELECT COUNT(*) FROM UnregMain WHERE lUCheck = $li")"
clickat "$audit" 648 45          # 退出
waitgone '^审核凭证$'
erp_post_all 25-posting
vouchers_close
# The auxiliary balances against the posted lines, summed apart.
expect "the person's and the unit's month (code:person:unit:debit:credit)" \
  "$(year_db "SELECT group_concat(k, ';') FROM (SELECT c.sCode || ':' || s.lPersonId || ':' || s.lEnterId || ':' || SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE 0 END) || ':' || SUM(CASE WHEN s.bDirect = 0 THEN s.mMoney ELSE 0 END) AS k FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE c.sAssBook <> '' GROUP BY c.sCode, s.lPersonId, s.lEnterId ORDER BY c.sCode)")" \
  "$(year_db "SELECT group_concat(k, ';') FROM (SELECT c.sCode || ':' || a.lPersonId || ':' || a.lEnterId || ':' || a.mDebt || ':' || a.mCredit AS k FROM AssAcc a JOIN Code c ON c.lId = a.lCodeId WHERE a.byPeroid = $login_month ORDER BY c.sCode)")"

step "wang's advance cleared against his repayment"
relogin boss 26-login-boss
desk_image "$main" 440 412 140 31   # 辅助核算
aux=$(waitwin '^辅助核算$') || exit 1
shot 27-assistant "$aux"
nav_image "$aux" 80 82 138 30       # 个人往来
nav_image "$aux" 272 180 130 23     # 往来勾对
cond=$(waitwin '^个人往来_两清条件$') || exit 1
clickat "$cond" 175 80              # 部门
typein "$cond" sales
clickat "$cond" 175 116             # 姓名
typein "$cond" wang
shot 28-clearing-conditions "$cond"
clickat "$cond" 125 187             # 确定
clear=$(waitwin '^个人往来_个人往来两清$') || exit 1
shot 29-clearing "$clear"
# Its tool bar: 打印 预览 输出 | 对帐 放弃 | 查询 | 检查 | 凭证 总帐 | 帮助 退出.
clickat "$clear" 167 45             # 对帐: the automatic match
result=$(waitwin '^自动勾对结果$') || exit 1
shot 30-match-result "$result"
keys "$result" Return               # 返回
waitgone '^自动勾对结果$'
flags() { year_db "SELECT group_concat(s.byFlag) FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE c.sCode = '119'"; }
expect_soon "the advance and the repayment cleared as a pair" "2,2" flags
clickat "$clear" 317 45             # 检查
box=$(waitwin '^翎澈财务软件$') || exit 1
shot 31-check "$box"                # 往来两清检查平衡
keys "$box" Return
waitgone '^翎澈财务软件$'
shot 32-cleared "$clear"
clickat "$clear" 512 45             # 退出
waitgone '^个人往来_个人往来两清$'

step "acme's statement and aging"
nav_image "$aux" 80 203 138 31      # 单位往来
nav_image "$aux" 461 138 96 25      # 对帐单
cond=$(waitwin '^单位往来对帐单条件$') || exit 1
typein "$cond" 001                  # 单位名称 has the focus: acme by its code
shot 33-statement-conditions "$cond"
clickat "$cond" 136 212             # 确定
statement=$(waitwin '^单位往来对帐单$') || exit 1
shot 34-statement "$statement"
clickat "$statement" 265 45         # 退出
waitgone '^单位往来对帐单$'
nav_image "$aux" 461 163 91 45      # 帐龄分析
cond=$(waitwin '^单位往来帐龄分析$') || exit 1
shot 35-aging-conditions "$cond"
clickat "$cond" 162 274             # 确定: 113, cut off today
for _ in $(seq 1 100); do
  aging=$(xdotool search --onlyvisible --name '^单位往来帐龄分析$' 2>/dev/null | grep -vx "$cond" | tail -1)
  [ -n "$aging" ] && break
  sleep 0.2
done
[ -n "$aging" ] || fail "no aging window"
shot 36-aging "$aging"
# What the window shows, worked out apart: acme's open 113 lines dated
# within the first period (30 days) of today.
expect "acme's balance in the first aging period" "001:800" "$(year_db "SELECT e.sEnterId || ':' || SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END) FROM RegSub s JOIN RegMain m ON m.lTieId = s.lTieId JOIN Code c ON c.lId = s.lCodeId JOIN Enter e ON e.lEnterId = s.lEnterId WHERE c.sCode = '113' AND julianday('now', 'localtime') - julianday(substr(m.dtBill, 1, 10)) BETWEEN 0 AND 30 GROUP BY e.sEnterId")"
clickat "$aging" 265 45             # 退出
waitgone '^单位往来帐龄分析$'
nav_image "$aux" 482 310 72 31      # 退出
waitgone '^辅助核算$'
step "done"
