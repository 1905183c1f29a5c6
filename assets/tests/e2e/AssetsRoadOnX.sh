#!/usr/bin/env bash
# The fixed-asset program's road as a new asset clerk walks it, with real
# input only: MxAssets alone (its own login) on an X display of its own with
# a window manager, driven by X key and mouse events (xdotool). The account
# set is made the way a user makes it, by MxErp's first start and wizard
# (the shared steps of shell/tests/e2e), since the fixed assets keep the
# book of a set that exists; there the voucher categories are made (the
# preset chart has the accumulated-depreciation account 165), and the original
# card's value and depreciation taken entered as the ledger's opening
# balances (with the balancing capital). Then: the login, the first-use
# question and the initialisation wizard page by page (the ledger interface's reconciliation
# unticked),
# the base data a card needs (a type with its life, salvage rate and
# straight-line method, an increase method, a use status that depreciates, a
# department with its depreciation account), an original card and a card
# added this month typed in and saved, the month's depreciation run with its result list previewed, the
# month's asset voucher made in 批量制单 (its credit account set on the
# settings tab) and saved into the ledger's unposted vouchers, the month
# closed and the close undone, an original card typed in after the vouchers
# and the close refused with what to do, and the program left by its 退出; last, MxErp
# again, where li audits and posts the asset vouchers. A picture of each
# step goes to OUT_DIR; the card, the month's depreciation and the ledger's
# 161 and 165 balances against all cards are read back from the year
# database with plain SQL and checked to the cent against the straight-line
# arithmetic done here. Windows are found by their titles, controls by their
# places in their templates or by the keyboard.
#   AssetsRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../shell/tests/e2e/RoadStart.sh"
road_start "$@"
# The ledger's side the asset vouchers need: the voucher categories (the
# preset chart has its accumulated-depreciation account 165, a credit one).
step "voucher categories"
settings_open
erp_categories
expect "the preset chart's account 165 (name, class, side, leaf)" "累计折旧:资产:0:1" \
  "$(year_db "SELECT sCodeName || ':' || sType || ':' || bDirect || ':' || bEnd FROM Code WHERE sCode = '165'")"

# The second operator li, who audits and posts the asset vouchers.
asm_operator_li
divide_rights_li 9

# The original card's figures, by the straight line: rate (1 - 5 %) / 60
# months to 5 places, the month's amount the value times the rate to the
# cent; the card starts three months back, so two months were depreciated
# before the login month.
value=12000000                                     # cents
rate=$(( (95000 * 2 + 60) / (2 * 60) ))            # hundred-thousandths
monthly=$(( (value * rate * 2 + 100000) / 200000 ))   # cents, half up
before=2
taken=$(( monthly * before ))
money() { printf '%d.%02d' $(( $1 / 100 )) $(( $1 % 100 )); }
cents() { echo "CAST(ROUND($1 * 100) AS INTEGER)"; }

# The ledger's opening balances (期初余额录入; the set starts in the login
# month, so the sheet has the mid-year layout, the start month's balance in
# its eighth column): 161 the original card's value, 165 (a credit account)
# its depreciation taken, 301 the balancing capital, so that the trial
# balance passes. The sheet shows the whole new chart, a row an account in
# the chart's order (161 the ninth, 165 the tenth, 301 the eighteenth, 31
# pixels a row below the heading); a click on a cell puts the keyboard there
# and the first digit opens its editor. Its tool bar: 打印
# 预览 | 结转上年余额 调整方向 | 试算平衡 查找 | 帮助 退出.
step "opening balances"
settings_image "$nav" 5
open=$(waitwin '^期初余额录入$') || exit 1
shot 05a-openings "$open"
open_row() { echo $(( 127 + ($1 - 1) * 31 )); }
open_balance() {  # open_balance ROW CENTS
  clickat "$open" 1134 "$(open_row "$1")"
  typein "$open" "$(money "$2")"
  keys "$open" Return
}
capital=$(( value - taken ))
open_balance 9 "$value"      # 161
open_balance 10 "$taken"     # 165
open_balance 18 "$capital"   # 301
shot 05c-openings-typed "$open"
begin() {  # begin CODE: the login month's opening balance, in cents
  year_db "SELECT $(cents "a.mBegin") FROM AccSum a JOIN Code k ON k.lId = a.lCodeId WHERE k.sCode = '$1' AND a.byPeroid = $(date +%-m)"
}
expect_soon "the opening balances of 161, 165 and 301 (cents)" "$value:$taken:$capital" \
  eval 'echo "$(begin 161):$(begin 165):$(begin 301)"'
clickat "$open" 458 40   # 退出: the trial balance passes, the window closes
waitgone '^期初余额录入$'
settings_close
program_end

ASSETS_BOX='^翎澈固定资产管理软件$'   # the program's message boxes
WIZARD='^固定资产初始化向导$'

# A command image of a fixed-asset panel, given by its rectangle in the
# panel's 600 x 375 design, scaled to the panel's client area.
panel_image() {  # panel_image WINDOW X Y CX CY
  geometry "$1"
  clickat "$1" $(( ($2 + $4 / 2) * W / 600 )) $(( ($3 + $5 / 2) * H / 375 ))
}
# Texts are typed in ASCII: xdotool types a character outside the keyboard
# map through a remapped key, and the first such key of a burst may be lost.
# A click in an edit, all of its text selected, then the new text.
edit_text() {  # edit_text WINDOW X Y TEXT
  clickat "$1" "$2" "$3"
  keys "$1" ctrl+a
  typein "$1" "$4"
}
# The windows of the base data, the card and the reports draw their own
# caption (20 pixels) above the template's client area; their tool bars
# (24-pixel pictures over their labels) lie in the band under it.
cap=20
tdu_x() { du_x "$1"; }
tdu_y() { echo $(( cap + $(du_y "$1") )); }
# The centre of a control given by its dialog-unit rectangle in such a window.
clickdu_c() { clickat "$1" "$(tdu_x $(( $2 + $4 / 2 )))" "$(tdu_y $(( $3 + $5 / 2 )))"; }

step "assets login"
program_start "$bin" MxAssets
program_login 05-assets-login
# A book without parameters asks whether to initialise it: 是 (the default).
ask=$(waitwin "$ASSETS_BOX" 30) || exit 1
shot 06-first-use "$ask"
keys "$ask" Return

step "initialisation wizard"
wz=$(waitwin "$WIZARD" 30) || exit 1
# Page 1: the start month, the ledger's open period (the new set opens the
# login month); pages 2 and 3 as they come: depreciation on with
# 平均年限法(一) monthly, type codes 2-2-1-1, asset numbers typed by hand.
shot 07-wizard-month "$wz"
keys "$wz" Return
shot 08-wizard-depreciation "$wz"
keys "$wz" Return
shot 09-wizard-coding "$wz"
keys "$wz" Return
# Page 4: 与财务系统进行对帐 unticked (its box at 74, 20 of the page, the
# page 14 pixels in and 31 down, below the sheet's caption).
clickat "$wz" $(( 14 + $(du_x 74) + 6 )) $(( 31 + $(du_y 26) ))
shot 10-wizard-interface "$wz"
keys "$wz" Return
# Page 5, the summary: 完成 where the sheet puts it (Finish stands where Next
# stood, the focus on 取消).
shot 11-wizard-summary "$wz"
geometry "$wz"
clickat "$wz" $(( W - 156 )) $(( H - 22 ))
waitgone "$WIZARD" 20
expect "the book's parameters (start, depreciation, method, reconciliation, type codes)" \
  "$(date +%Y-%m)-01:1:2:0:2211" \
  "$(year_db "SELECT dStartDate || ':' || bCalcDepr || ':' || sDeprMethodNum || ':' || bAutoZW || ':' || sTypeNumType FROM AS_AccInfo")"
desk=$(waitwin '固定资产$' 20) || exit 1
shot 12-desktop "$desk"

step "base data"
desk_image "$desk" 300 412 140 31   # 基础设置
base=$(waitwin '^基础设置$') || exit 1
shot 13-base-panel "$base"
# The type: the root 资产类别 chosen, 增加 (the code 01 offered), its name,
# salvage rate 5 %, life 5 years 0 months, 正常计提 and, by the keyboard,
# the second method 平均年限法(一).
panel_image "$base" 47 97 178 30   # 资产类别
types=$(waitwin '^固定资产类别管理$') || exit 1
clickat "$types" 70 70              # 资产类别
clickat "$types" 168 40             # 增加
clickdu_c "$types" 206 54 116 13    # 名称
typein "$types" machines
for t in 5 5 0; do keys "$types" Tab; typein "$types" "$t"; done
keys "$types" Tab Tab Down
shot 14-asset-type "$types"
clickdu_c "$types" 210 178 50 14    # 保存
expect_soon "the asset type (code, name, method, attribute, salvage rate, life)" "01:machines:2:0:0.05:60" \
  year_db "SELECT sNum || ':' || sName || ':' || sDeprMethodNum || ':' || iDeprType || ':' || dblBVRate || ':' || iLife FROM AS_AssetTypes WHERE sParentID = '1'"
clickat "$types" 355 40             # 退出
waitgone '^固定资产类别管理$'

# The new set's own methods and statuses, leaves a card can take.
expect "the set's increase methods" "101:直接购入;102:投资者投入;103:捐赠;104:盘盈;105:在建工程转入;106:融资租入" \
  "$(year_db "SELECT group_concat(sID || ':' || sName, ';') FROM (SELECT * FROM AS_Origins WHERE sParentID = '1' AND iType = 1 ORDER BY sID) o")"
expect "the set's decrease methods" "7" "$(year_db "SELECT COUNT(*) FROM AS_Origins WHERE sParentID = '2' AND iType = 0")"
expect "the set's use statuses (id, name, depreciating)" "1:使用中:1;1001:在用:1;1002:季节性停用:1;1003:经营性出租:1;1004:大修理停用:1;2:未使用:0;3:不需用:0" \
  "$(year_db "SELECT group_concat(sID || ':' || sName || ':' || bNeedDepr, ';') FROM (SELECT * FROM AS_Status WHERE sID <> '0' ORDER BY sID) s")"

# An increase method of the road's own, 191 under 增加方式 beside the set's.
panel_image "$base" 47 127 178 32   # 增减方式
origins=$(waitwin '^增减方式$') || exit 1
clickat "$origins" 85 84            # 1 增加方式
clickat "$origins" 168 40           # 增加
edit_text "$origins" "$(tdu_x 249)" "$(tdu_y 46)" 191           # 方式代码
edit_text "$origins" "$(tdu_x 249)" "$(tdu_y 66)" purchase      # 方式名称
shot 15-increase-method "$origins"
clickdu_c "$origins" 180 168 50 14  # 确定
expect_soon "the increase method (code, name, kind, parent)" "191:purchase:1:1" \
  year_db "SELECT sID || ':' || sName || ':' || iType || ':' || sParentID FROM AS_Origins WHERE sName = 'purchase'"
clickat "$origins" 355 40           # 退出
waitgone '^增减方式$'

# A use status of the road's own, depreciating (计提折旧, the offered
# choice): the first level's next id after the set's 1 to 3.
panel_image "$base" 47 159 178 35   # 使用状况
statuses=$(waitwin '^使用状况$') || exit 1
clickat "$statuses" 168 40          # 增加 under the top item
edit_text "$statuses" "$(tdu_x 244)" "$(tdu_y 46)" inuse         # 名称
shot 16-use-status "$statuses"
clickdu_c "$statuses" 180 168 50 14 # 保存
expect_soon "the use status (id, name, depreciating)" "4:inuse:1" \
  year_db "SELECT sID || ':' || sName || ':' || bNeedDepr FROM AS_Status WHERE sName = 'inuse'"
clickat "$statuses" 355 40          # 退出
waitgone '^使用状况$'

# The department, in the ledger's department catalogue (as MxPayroll's).
panel_image "$base" 262 221 176 30  # 部门档案
catalog=$(waitwin '^部门目录$') || exit 1
clickat "$catalog" 123 40           # 增加
typein "$catalog" 001
keys "$catalog" Tab
typein "$catalog" office
clickat "$catalog" 442 219          # 确定
expect_soon "the ledger's department" "001:office" year_db "SELECT sDeptId || ':' || sDeptName FROM Dept"
shot 17-department "$catalog"
clickat "$catalog" 317 40           # 退出
waitgone '^部门目录$'

# Its depreciation account: 522 管理费用 of the new set's chart, typed.
panel_image "$base" 262 251 176 32  # 部门对应折旧科目
deptacc=$(waitwin '^部门对应折旧科目$') || exit 1
clickat "$deptacc" 60 $(( cap + 14 ))   # 部门管理, the tree's first row
keys "$deptacc" Down                    # 001 office below it, whatever the rows' height
edit_text "$deptacc" "$(tdu_x 228)" "$(tdu_y 32)" 522            # 折旧科目
clickdu_c "$deptacc" 180 158 50 14  # 确定
expect_soon "the department's depreciation account" "001:522:管理费用" \
  year_db "SELECT sNum || ':' || sSubjectNum || ':' || sSubjectName FROM AS_Departments"
shot 18-department-account "$deptacc"
clickdu_c "$deptacc" 240 158 50 14  # 关闭
waitgone '^部门对应折旧科目$'
panel_image "$base" 482 288 86 42   # 返回
waitgone '^基础设置$'

step "original card"
desk_image "$desk" 440 381 140 31   # 卡片管理
cards=$(waitwin '^卡片管理$') || exit 1
panel_image "$cards" 50 94 175 28   # 原始卡片录入
card=$(waitwin '^原始卡片录入$') || exit 1
shot 19-card-empty "$card"
# The card form's cells at their places on screen (two columns, 24 pixels a
# row from 卡片编号). Each is checked as it is left: the type brings its
# name, life, method and salvage rate; the department its account; the start
# date the months depreciated before the login month and the figures.
start=$(date -d "$(date +%Y-%m-01) -3 month" +%Y-%m-%d)   # the program's own date form
fill() {  # fill X ROW TEXT
  clickat "$card" "$1" $(( 124 + $2 * 24 ))
  typein "$card" "$3"
}
left=220 right=520
fill $left 1 A0001       # 资产编号
fill $right 1 lathe      # 资产名称
fill $left 2 01          # 类别编号
fill $left 3 C6140       # 规格型号
fill $right 3 office     # 部门名称
fill $left 4 purchase    # 增加方式
fill $right 4 shop       # 存放地点
fill $left 5 inuse       # 使用状况
fill $right 6 "$start"   # 开始使用日期
fill $left 8 120000      # 原值
clickat "$card" $left $(( 124 + 12 * 24 ))   # 项目: the last cell left
shot 20-card-typed "$card"
clickat "$card" 160 40   # 保存
saved=$(waitwin '^提示$') || exit 1
shot 21-card-saved "$saved"
keys "$saved" Return
waitgone '^提示$'
clickat "$card" 250 40   # 退出
waitgone '^原始卡片录入$'
panel_image "$cards" 482 288 86 42   # 返回
waitgone '^卡片管理$'

# The card against the straight-line figures worked out above.
expect "the card (number, asset, name, type, department, method, status, increase, life, months, start, account)" \
  "00001:A0001:lathe:01:001:2:4:191:60:$before:$(date -d "${start//\//-}" +%Y/%m/%d) 00:00:00:522" \
  "$(year_db "SELECT sCardNum || ':' || sAssetNum || ':' || sAssetName || ':' || sTypeNum || ':' || sDeptNum || ':' || sDeprMethodID || ':' || sStatusID || ':' || sOrgAddID || ':' || lLife || ':' || lUsedMonths || ':' || dStartdate || ':' || sDeprSubjectNum FROM AS_Cards")"
expect "the card's value, salvage and depreciation brought in (cents)" \
  "$value:$(( value * 5 / 100 )):$(( monthly * before ))" \
  "$(year_db "SELECT $(cents dblValue) || ':' || $(cents dblBV) || ':' || $(cents dblTransInDeprTCard) FROM AS_Cards")"

# A card added this month (资产增加): the same form, started on the login
# date it offers; its save writes the addition's asset voucher.
step "addition card"
desk_image "$desk" 440 381 140 31   # 卡片管理
cards=$(waitwin '^卡片管理$') || exit 1
panel_image "$cards" 50 122 175 32  # 资产增加
card=$(waitwin '^固定资产增加$') || exit 1
fill $left 1 A0002       # 资产编号
fill $right 1 drill      # 资产名称
fill $left 2 01          # 类别编号
fill $left 3 Z3040       # 规格型号
fill $right 3 office     # 部门名称
fill $left 4 purchase    # 增加方式
fill $right 4 shop       # 存放地点
fill $left 5 inuse       # 使用状况
fill $left 8 36000       # 原值; 累计折旧 starts at 0, a new asset
clickat "$card" $left $(( 124 + 12 * 24 ))   # 项目: the last cell left
shot 21a-addition-typed "$card"
clickat "$card" 160 40   # 保存
saved=$(waitwin '^提示$') || exit 1
shot 21b-addition-saved "$saved"
keys "$saved" Return
waitgone '^提示$'
clickat "$card" 250 40   # 退出
waitgone '^固定资产增加$'
panel_image "$cards" 482 288 86 42   # 返回
waitgone '^卡片管理$'
added=3600000   # cents
expect "the added card (number, asset, kind, month, value in cents) and its asset voucher (summary, cents)" \
  "00002:A0002:10:$login_month:$added|资产增加:$added" \
  "$(year_db "SELECT c.sCardNum || ':' || c.sAssetNum || ':' || c.iOptType || ':' || c.iInputPeriod || ':' || $(cents c.dblValue) || '|' || s.sDigest || ':' || $(cents s.mMoney) FROM AS_Cards c JOIN AS_CardCertificRelation r ON r.sCardNum = c.sCardNum JOIN AS_CertificMain m ON m.lId = r.nMainId JOIN AS_CertificSub s ON s.lTieId = m.lTieId AND s.nRow = 1 WHERE c.sCardNum = '00002'")"

step "depreciation"
desk_image "$desk" 580 350 140 31   # 月末处理
monthend=$(waitwin '^月末处理$') || exit 1
shot 22-monthend-panel "$monthend"
panel_image "$monthend" 74 94 151 36   # 计提折旧
ask=$(waitwin '^确认$') || exit 1
shot 23-depreciation-question "$ask"
keys "$ask" Return   # 是: the run
# 折旧计提结束，是否查看折旧清单？ 是: the month's list.
for _ in $(seq 1 100); do
  [ -n "$(win '^固定资产折旧清单$')" ] && break
  a=$(win '^确认$')
  [ -n "$a" ] && [ "$a" != "$ask" ] && { shot 24-depreciation-done "$a"; keys "$a" Return; }
  sleep 0.2
done
list=$(waitwin '^固定资产折旧清单$') || exit 1
shot 25-depreciation-list "$list"
expect "the month's depreciation and the total at its end (cents)" \
  "$monthly:$(( monthly * (before + 1) ))" \
  "$(year_db "SELECT $(cents "dblDepr$login_month") || ':' || $(cents "dblDeprT$login_month") FROM AS_DeprTransactions WHERE sCardNum = '00001'")"
expect "the run's month" "$login_month" "$(year_db "SELECT iPeriod FROM AS_DeprList")"

step "preview"
clickat "$list" 72 42    # 预览
preview=$(waitwin '^表格打印预览$') || exit 1
shot 26-depreciation-preview "$preview"
clickat "$preview" 336 28   # 退出
waitgone '^表格打印预览$'
clickat "$list" 168 43   # 退出
waitgone '^固定资产折旧清单$'
panel_image "$monthend" 482 288 86 42   # 返回
waitgone '^月末处理$'

step "batch voucher"
desk_image "$desk" 580 350 140 31   # 月末处理
monthend=$(waitwin '^月末处理$') || exit 1
panel_image "$monthend" 74 130 151 30   # 批量制单
batch=$(waitwin '^批量制单$') || exit 1
# 制单选择: the month's two asset vouchers, the addition and the
# depreciation, marked by 全选; then the tab 制单设置, a group a voucher, the
# addition's first. Lines without an account yet take one from the chart's
# picker, opened by a double click on the line's 科目 cell and walked by the
# keyboard (资产 clicked, opened, its accounts 101 102 113 123 161 165).
clickdu_c "$batch" 290 248 56 16   # 全选
shot 27-batch-marked "$batch"
clickat "$batch" 140 86   # 制单设置
line_y() { echo $(( 134 + ($1 - 1) * 16 )); }
batch_account() {  # batch_account LINE DOWNS PICTURE
  local picker
  dclickat "$batch" 490 "$(line_y "$1")"
  picker=$(waitwin '^科目参照$') || exit 1
  clickat "$picker" 45 34
  keys "$picker" Right $(printf 'Down %.0s' $(seq 1 "$2"))
  shot "$3" "$picker"
  keys "$picker" Return
  waitgone '^科目参照$'
}
# 凭证: the ledger's voucher form with the group's lines. Its tool bar:
# 打印 预览 输出 | 增行 删行 | 保存 | ... 退出; the category is the form's
# first, 收. The voucher saved is the ledger's newest, checked line by line.
batch_voucher() {  # batch_voucher PICTURE WANT
  local vform
  clickat "$batch" 25 40   # 凭证
  vform=$(waitwin '^填制凭证$') || exit 1
  shot "$1" "$vform"
  clickat "$vform" 265 42   # 保存
  expect_soon "the ledger's voucher (category, number, period, lines: code, side, cents, summary)" "$2" \
    year_db "SELECT m.sSign || ':' || m.lRegId || ':' || m.byPeroid || '|' || group_concat(s.nRow || ':' || c.sCode || ':' || s.bDirect || ':' || $(cents s.mMoney) || ':' || s.sDigest, '|') FROM UnregMain m JOIN (SELECT * FROM UnregSub ORDER BY nRow) s ON s.lTieId = m.lTieId JOIN Code c ON c.lId = s.lCodeId WHERE m.lTieId = (SELECT MAX(lTieId) FROM UnregMain) GROUP BY m.lTieId"
  clickat "$vform" 503 42   # 退出
  waitgone '^填制凭证$'
}
# The addition: debit 161 固定资产, credit 101 现金 (the purchase paid).
batch_account 1 5 28a-batch-picker-161
batch_account 2 1 28b-batch-picker-101
shot 29a-batch-addition "$batch"
batch_voucher 30a-batch-addition-voucher "收:1:$login_month|1:161:1:$added:资产增加|2:101:0:$added:资产增加"
# The depreciation, shown next: its debit the department's 522, its credit
# the accumulated depreciation 165.
batch_account 2 6 28c-batch-picker-165
shot 29b-batch-depreciation "$batch"
batch_voucher 30b-batch-depreciation-voucher "收:2:$login_month|1:522:1:$monthly:折旧计提|2:165:0:$monthly:折旧计提"
expect_soon "the asset vouchers made (summary, flag, number)" "资产增加:AS:1|折旧计提:AS:2" \
  year_db "SELECT group_concat(s.sDigest || ':' || m.sFlag || ':' || m.nFlag, '|') FROM (SELECT * FROM AS_CertificMain ORDER BY lTieId) m JOIN AS_CertificSub s ON s.lTieId = m.lTieId AND s.nRow = 1"
clickat "$batch" 348 50   # 退出
waitgone '^批量制单$'
# The accounts given are kept for the next months' vouchers where the set had
# none: the options' default asset and accumulated-depreciation accounts and
# the increase method's (the department's 522 was there already).
expect "the accounts kept (default asset, accumulated depreciation, the method's)" "161:165:101" \
  "$(year_db "SELECT a.sDefaultAssetSubjectNum || ':' || a.sDefaultDeprTotalSubjectNum || ':' || o.sSubjectNum FROM AS_AccInfo a, AS_Origins o WHERE o.sID = '191'")"
step "month end and its undo"
panel_image "$monthend" 262 252 138 30   # 月末结帐
close=$(waitwin '^月末结帐$') || exit 1
shot 31-close "$close"
# Its buttons 开始结帐, 撤销结帐 and 关闭 along the bottom (client pixels
# below the window's own caption); each answer is a box of the program.
close_button() {  # close_button X PICTURE WANT-MONTH-FLAG
  local b
  clickat "$close" "$1" 190
  b=$(waitwin "$ASSETS_BOX" 30) || exit 1
  shot "$2" "$b"
  keys "$b" Return
  waitgone "$ASSETS_BOX"
  expect "the month's close flag after $2" "$3" "$(year_db "SELECT bMonth$login_month FROM AS_Conclude")"
}
close_button 85 32-closed 1
close_button 190 33-close-undone 0
clickat "$close" 320 190   # 关闭
waitgone '^月末结帐$'
panel_image "$monthend" 482 288 86 42   # 返回
waitgone '^月末处理$'

# An original card typed in after the month's vouchers went to the ledger:
# it needs the month's depreciation, so the close refuses, saying what to do
# (the depreciation voucher deleted in 凭证查询, the run and the voucher made
# again); the month stays open.
step "a card after the month's vouchers"
desk_image "$desk" 440 381 140 31   # 卡片管理
cards=$(waitwin '^卡片管理$') || exit 1
panel_image "$cards" 50 94 175 28   # 原始卡片录入
card=$(waitwin '^原始卡片录入$') || exit 1
fill $left 1 A0003       # 资产编号
fill $right 1 press      # 资产名称
fill $left 2 01          # 类别编号
fill $left 3 P100        # 规格型号
fill $right 3 office     # 部门名称
fill $left 4 purchase    # 增加方式
fill $right 4 shop       # 存放地点
fill $left 5 inuse       # 使用状况
fill $right 6 "$start"   # 开始使用日期
fill $left 8 120000      # 原值
clickat "$card" $left $(( 124 + 12 * 24 ))   # 项目: the last cell left
clickat "$card" 160 40   # 保存
saved=$(waitwin '^提示$') || exit 1
keys "$saved" Return
waitgone '^提示$'
clickat "$card" 250 40   # 退出
waitgone '^原始卡片录入$'
panel_image "$cards" 482 288 86 42   # 返回
waitgone '^卡片管理$'
expect "the card typed after the vouchers" "00003:A0003" \
  "$(year_db "SELECT sCardNum || ':' || sAssetNum FROM AS_Cards WHERE sAssetName = 'press'")"
desk_image "$desk" 580 350 140 31   # 月末处理
monthend=$(waitwin '^月末处理$') || exit 1
panel_image "$monthend" 262 252 138 30   # 月末结帐
close=$(waitwin '^月末结帐$') || exit 1
clickat "$close" 85 190   # 开始结帐
b=$(waitwin "$ASSETS_BOX" 30) || exit 1
shot 34-close-refused-after-the-vouchers "$b"
keys "$b" Return
waitgone "$ASSETS_BOX"
expect "the month's close flag after the refusal" 0 "$(year_db "SELECT bMonth$login_month FROM AS_Conclude")"
clickat "$close" 320 190   # 关闭
waitgone '^月末结帐$'
panel_image "$monthend" 482 288 86 42   # 返回
waitgone '^月末处理$'

step "exit"
desk_image "$desk" 594 500 72 26   # 退出
waitexit "$APP_PID" || fail "MxAssets did not end on 退出"
expect "MxAssets's session rows after its end" 0 "$(set_db "SELECT COUNT(*) FROM RegisterModul WHERE lModulId = 12")"
APP_PID=
[ -n "${ROAD_STOP:-}" ] && road_hold "$ROAD_STOP"

# The asset vouchers in the ledger: MxErp started again, li audits and
# posts both (the posting checks the opening trial balance first); then the
# ledger's 161 balance equals every card's value and 165's every card's
# accumulated depreciation, to the cent.
step "audit and posting in MxErp"
erp_start "$bin"
erp_login 34-erp-login
main=$(waitwin "$ERP_TITLE" 20) || exit 1
relogin li 35-login-li
vouchers_open
erp_audit 2 36-audited
erp_post_all 37-posting
vouchers_close
# An account's debit balance at the end of the login month, in cents: the
# month's opening (kept on the account's own side) and its posted movements.
balance() {  # balance CODE
  year_db "SELECT $(cents "COALESCE(SUM(CASE WHEN k.bDirect = 1 THEN a.mBegin ELSE -a.mBegin END + a.mDebet - a.mCredit), 0)") FROM AccSum a JOIN Code k ON k.lId = a.lCodeId WHERE a.byPeroid = $login_month AND k.sCode = '$1'"
}
# The card typed after the vouchers is not in the ledger yet (the close
# said how to bring it in); the others are.
inbooks="sCardNum <> '00003'"
expect "the ledger's 161 balance against every booked card's value (cents)" \
  "$(year_db "SELECT $(cents "SUM(dblValue)") FROM AS_Cards WHERE $inbooks")" "$(balance 161)"
expect "the ledger's 165 credit balance against every booked card's accumulated depreciation (cents)" \
  "$(year_db "SELECT $(cents "SUM(dblDeprT$login_month)") FROM AS_DeprTransactions WHERE $inbooks")" "$(( -$(balance 165) ))"
expect "the booked cards' value and accumulated depreciation (cents)" "$(( value + added )):$(( monthly * (before + 1) ))" \
  "$(year_db "SELECT $(cents "SUM(dblValue)") FROM AS_Cards WHERE $inbooks"):$(year_db "SELECT $(cents "SUM(dblDeprT$login_month)") FROM AS_DeprTransactions WHERE $inbooks")"
step "done"
