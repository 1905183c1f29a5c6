#!/usr/bin/env bash
# House sales as a new sales clerk walks them, with real input only: MxErp
# on an X display of its own with a window manager, driven by X key and
# mouse events (xdotool). The set is made by the first start's wizard (the
# shared steps of shell/tests/e2e); in the desktop's 销售管理 the account
# 501 is given the house-price role, a project, a client, a payment mode
# and a house of 100 m² at 5,000.00 are made; a voucher collects 200,000.00
# of the house's price in cash; the collections summary shows the house
# with its contract total, what was received and what is unpaid. A picture
# of each step goes to OUT_DIR; the figures are read back with plain SQL.
#   SalesRoadOnX.sh BIN_DIR OUT_DIR [HOLD_FILE]
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../shell/tests/e2e/RoadStart.sh"
road_start "$@"

step "voucher categories"
settings_open
erp_categories
settings_close

step "the sales navigator"
desk_image "$main" 440 443 140 31   # 销售管理
sales=$(waitwin '^销售管理$') || exit 1
shot 07-sales "$sales"

step "code lengths: project 2, client 3, payment mode 2"
nav_image "$sales" 83 56 142 30     # 编码设置
codes=$(waitwin '^编码设置$') || exit 1
typein "$codes" 2
keys "$codes" Tab
typein "$codes" 3
keys "$codes" Tab
typein "$codes" 2
shot 08-code-lengths "$codes"
clickat "$codes" 182 148            # 确定
waitgone '^编码设置$'
expect "the code lengths" "2,3,2" "$(year_db "SELECT group_concat(sLength) FROM (SELECT sLength FROM SellMSet ORDER BY lId)")"

step "501 receives house prices"
nav_image "$sales" 83 208 142 31    # 科目销售属性
roles=$(waitwin '^科目销售属性$') || exit 1
# The chart's leaves, fifteen rows shown: three clicks on the scroll bar's
# down arrow bring 501 to the last shown row.
for _ in 1 2 3; do clickat "$roles" 475 307; done
dclickat "$roles" 282 295           # 501's 收房款
shot 09-account-roles "$roles"
clickat "$roles" 355 342            # 确定
waitgone '^科目销售属性$'
expect "501's roles" "501:1:0:0" "$(year_db "SELECT c.sCode || ':' || s.bS1 || ':' || s.bS2 || ':' || s.bS3 FROM SellMCode s JOIN Code c ON c.lId = s.lId")"

# Projects and payment modes share one window: 增加, code, Tab, name, 保存.
record() {  # record IMAGE-Y TITLE CODE NAME PICTURE
  nav_image "$sales" 83 "$1" 142 30
  local w
  w=$(waitwin "^$2\$") || exit 1
  clickat "$w" 26 45                # 增加
  typein "$w" "$3"
  keys "$w" Tab
  typein "$w" "$4"
  clickat "$w" 393 281              # 保存
  settle "$w"
  shot "$5" "$w"
  clickat "$w" 122 45               # 退出
  waitgone "^$2\$"
}
step "project 01 and payment mode 01"
record 86 项目信息 01 green 10-project
expect_soon "the project" "01:green" year_db "SELECT sProjId || ':' || sProjName FROM SellMProj"
record 177 付款方式 01 full 11-payment
expect_soon "the payment mode" "01:full" year_db "SELECT sPayId || ':' || sPayName FROM SellMPay"

step "client 001 of the project"
nav_image "$sales" 83 116 142 31    # 客户信息
clients=$(waitwin '^客户信息$') || exit 1
clickat "$clients" 26 45            # 增加: a new row, its 客户编号 in edit
typein "$clients" 001
keys "$clients" Tab                 # on to its 客户名称
typein "$clients" zhang
keys "$clients" Return              # ends the edit; the window stays
clickat "$clients" 26 45            # 增加 again keeps the row
settle "$clients"
shot 12-client "$clients"
expect_soon "the client" "01:001:zhang" year_db "SELECT sProjId || ':' || sClientId || ':' || sClientName FROM SellMClient"
clickat "$clients" 122 45           # 退出: the empty new row goes
waitgone '^客户信息$'

step "house A101 of 100 m² at 5,000.00 for zhang"
nav_image "$sales" 83 147 142 30    # 房号信息
houses=$(waitwin '^房号信息$') || exit 1
clickat "$houses" 26 45             # 增加
house=$(waitwin '^添加房号信息$') || exit 1
typein "$house" A101
keys "$house" Tab Down              # 客户名: zhang
clickat "$house" 160 125            # 总面积
typein "$house" 100
clickat "$house" 160 152            # 单价
typein "$house" 5000
shot 13-house-entry "$house"
clickat "$house" 205 260            # 确定
waitgone '^添加房号信息$'
settle "$houses"
shot 14-houses "$houses"
expect "the house" "01:A101:001:5000:100.0:0.0" "$(year_db "SELECT sProjId || ':' || sFoundId || ':' || sClientId || ':' || mPrice || ':' || dArea || ':' || dDiff FROM SellMFound")"
clickat "$houses" 335 45            # 退出
waitgone '^房号信息$'
nav_image "$sales" 482 288 80 36    # 退出
waitgone '^销售管理$'

step "a voucher collects 200,000.00 of A101's price in cash"
vouchers_open
nav_image "$vnav" 83 56 137 30      # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
clickat "$form" 362 461             # line 1: 摘要
keys "$form" ctrl+a
typein "$form" A101
keys "$form" Return
typein "$form" 101
keys "$form" Return
typein "$form" 200000
clickat "$form" 362 491             # line 2
keys "$form" ctrl+a
typein "$form" A101
keys "$form" Return
typein "$form" 501
keys "$form" Return Return
typein "$form" 200000
keys "$form" Return                 # leaving the line asks for its sale
box=
for _ in $(seq 1 200); do
  box=$(boxwin "$ERP_TITLE")
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "the line's sale was not asked for"
settle "$box"
shot 15-sale-asked "$box"           # 请填写销售信息!
keys "$box" Return
sale=$(waitwin '^填写销售信息$') || exit 1
typein "$sale" green                # 项目 has the focus; names or codes
clickat "$sale" 160 68              # 房号
typein "$sale" A101
clickat "$sale" 160 96              # 客户
typein "$sale" zhang
clickat "$sale" 160 124             # 付款方式
typein "$sale" full
shot 16-sale "$sale"
clickat "$sale" 165 163             # 确定
waitgone '^填写销售信息$'
shot 17-voucher "$form"
clickat "$form" 839 45              # 保存
lines() { year_db "SELECT group_concat(c.sCode || ':' || s.bDirect || ':' || s.mMoney, ';') FROM (SELECT * FROM UnregSub ORDER BY nRow) s JOIN Code c ON c.lId = s.lCodeId"; }
expect_soon "the voucher's lines" "101:1:200000;501:0:200000" lines
expect "the sale's link (line:project:house:client:payment:house row)" "2:01:A101:001:01:1" \
  "$(year_db "SELECT t.nRow || ':' || t.sProjId || ':' || t.sFoundId || ':' || t.sClientId || ':' || t.sPayId || ':' || t.lLink FROM SellMTable t JOIN UnregMain m ON m.lTieId = t.lTieId")"
clickat "$form" 1062 45             # 退出: saved, so nothing is asked
waitgone '^填制凭证$'
vouchers_close

step "the collections summary with the unposted voucher"
desk_image "$main" 440 443 140 31   # 销售管理
sales=$(waitwin '^销售管理$') || exit 1
nav_image "$sales" 263 216 141 32   # 收款汇总表
cond=$(waitwin '^房屋销售收款查询$') || exit 1
clickat "$cond" 102 258             # 包含未记账凭证
shot 18-summary-conditions "$cond"
clickat "$cond" 180 288             # 确定
summary=$(waitwin '^房屋销售收款汇总表$') || exit 1
shot 19-summary "$summary"
# What the summary shows, worked out apart from the house and the lines
# linked to it: contract total (price × area), received (501's credit lines
# counted on its credit side), unpaid.
expect "A101's contract, received and unpaid" "500000.00:200000.00:300000.00" \
  "$(year_db "SELECT printf('%.2f:%.2f:%.2f', f.mPrice * f.dArea, r.m, f.mPrice * f.dArea - r.m) FROM SellMFound f JOIN (SELECT t.lLink, SUM(CASE WHEN s.bDirect = c.bDirect THEN s.mMoney ELSE -s.mMoney END) AS m FROM SellMTable t JOIN UnregSub s ON s.lTieId = t.lTieId AND s.nRow = t.nRow JOIN Code c ON c.lId = s.lCodeId JOIN SellMCode k ON k.lId = c.lId WHERE k.bS1 <> 0 GROUP BY t.lLink) r ON r.lLink = f.lId WHERE f.sFoundId = 'A101'")"
clickat "$summary" 413 45           # 退出
waitgone '^房屋销售收款汇总表$'
nav_image "$sales" 482 288 80 36    # 退出
waitgone '^销售管理$'
step "done"
