#!/usr/bin/env bash
# The general ledger's road as a new bookkeeper walks it, with real input
# only: MxErp on an X display of its own with a window manager, driven by X
# key and mouse events (xdotool). First start and wizard, login, voucher
# categories, a second operator made by the supervisor in 财务分工 with the
# voucher, book and report rights, a voucher, re-login as that operator
# (the login offers him), audit, posting, the balance table and the detail
# ledger, print preview. A picture of each step goes to OUT_DIR; the
# figures are read back from the databases with plain SQL. Windows are found
# by their titles, controls by their places in their templates or by the
# keyboard.
#   ErpRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/RoadStart.sh"
road_start "$@"

step "voucher categories"
settings_open
erp_categories

step "operator li and his voucher, book and report rights in 财务分工"
divide_rights_li 9 11 12 17   # 凭证, 总帐, 明细帐, 报表 (the report road's)
settings_close
expect "li's voucher, book and report rights" YYYYYYYYY,YYYY,Y "$(year_db "SELECT substr(sAuthId, 48, 9) || ',' || substr(sAuthId, 65, 4) || ',' || substr(sAuthId, 82, 1) FROM UserAuth WHERE lUserId = $li")"
# The rights check of a program started on its own reads the settings
# database: the rights given in 财务分工 are there too.
expect "li's voucher, book and report rights in the settings database" "9,4,1" "$(set_db "SELECT SUM(z.lInAuthId BETWEEN 48 AND 56) || ',' || SUM(z.lInAuthId BETWEEN 65 AND 68) || ',' || SUM(z.lInAuthId = 82) FROM AccountUserAuth a JOIN zAuth z ON z.lAuthId = a.lAuthId WHERE a.lUserId = $li")"

step "voucher"
vouchers_open
nav_image "$vnav" 83 56 137 30   # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
# The voucher form is centred in the window: its top left corner is where
# the grey of the window ends; the cells lie at fixed places from it.
shot form-find "$form"
read -r fx fy < <(convert "$OUT/form-find.png" -crop "$(( $(xdotool getwindowgeometry --shell "$form" | sed -n 's/WIDTH=//p') - 20 ))x800+10+80" +repage \
  -fuzz 3% -trim -format "%X %Y" info: | tr -d '+' | awk '{print $1 + 10, $2 + 80}')
rm -f "$OUT/form-find.png"
# The keyboard alone: Enter carries from each cell to the next (摘要,
# 明细科目, 借方, 贷方, then the next line's 摘要, which takes the line
# above's), every typed character kept.
typein "$form" sale                    # 摘要 of line 1 has the focus
keys "$form" Return; typein "$form" 101    # 现金
keys "$form" Return; typein "$form" 1000   # 借方
keys "$form" Return Return Return          # 贷方, line 2's 摘要, its 明细科目
typein "$form" 501                         # 商品销售收入
keys "$form" Return Return; typein "$form" 1000   # 贷方
shot 14-voucher "$form"
clickat "$form" 839 45   # 保存
expect_soon "voucher lines" "1:1000,0;2:0,1000" year_db "SELECT group_concat(nRow || ':' || CASE WHEN bDirect = 1 THEN mMoney ELSE 0 END || ',' || CASE WHEN bDirect = 0 THEN mMoney ELSE 0 END, ';') FROM (SELECT * FROM UnregSub ORDER BY nRow)"
step "saved"
clickat "$form" 1062 45   # 退出
waitgone '^填制凭证$'
nav_image "$vnav" 482 288 80 36   # 退出
waitgone '^凭证管理$'

step "re-login as li"
relogin li 16-operator-login
settle "$main"
shot 17-desktop-li "$main"

step "audit"
vouchers_open
erp_audit 1 18-audited
expect "the voucher's maker and auditor" "1,$li" "$(year_db "SELECT lUBill || ',' || lUCheck FROM UnregMain")"

step "posting"
erp_post_all 19-posting
expect "posted vouchers" "1" "$(year_db "SELECT COUNT(*) FROM RegMain")"
vouchers_close

step "books"
desktop_command $MENU_BOOKS
books=$(waitwin '^帐簿管理$') || exit 1
nav_image "$books" 84 112 140 30   # 余额表
query=$(waitwin '^科目汇总余额表查询$') || exit 1
keys "$query" Return
balance=$(waitwin '^科目汇总余额表$') || exit 1
shot 23-balance-table "$balance"
clickat "$balance" 71 45   # 预览
preview=$(waitwin '^打印预览$') || exit 1
shot 24-print-preview "$preview"
keys "$preview" Escape
waitgone '^打印预览$'
clickat "$balance" 430 45   # 退出
waitgone '^科目汇总余额表$'
nav_image "$books" 84 142 140 31   # 明细帐
query=$(waitwin '^明细帐查询$') || exit 1
typein "$query" 501   # 商品销售收入 (cash and bank accounts have their journal)
keys "$query" Return
detail=$(waitwin '^明细帐$' 20) || exit 1
shot 25-detail-ledger "$detail"

# The figures as the databases hold them: the posted lines and the balance
# rows of the login month, both against the amounts typed.
expect "posted lines (code:debit,credit)" "101:1000,0;501:0,1000" "$(year_db "SELECT group_concat(c.sCode || ':' || CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE 0 END || ',' || CASE WHEN s.bDirect = 0 THEN s.mMoney ELSE 0 END, ';') FROM (SELECT * FROM RegSub ORDER BY nRow) s JOIN Code c ON c.lId = s.lCodeId")"
expect "the month's balance rows" "101:1000,0;501:0,1000" "$(year_db "SELECT group_concat(c.sCode || ':' || a.mDebet || ',' || a.mCredit, ';') FROM (SELECT * FROM AccSum WHERE byPeroid = $login_month ORDER BY lCodeId) a JOIN Code c ON c.lId = a.lCodeId")"
step "done"
if [ -n "${ROAD_STOP:-}" ]; then
  echo "export DISPLAY=$DISPLAY XVFB_PID=$XVFB_PID WM_PID=$WM_PID APP_PID=$APP_PID HOME_DIR=$HOME_DIR APP_LOG=$APP_LOG main=$main vnav=$vnav form=$form fx=$fx fy=$fy year=$year" > "$ROAD_STOP"
  trap - EXIT
  exit 0
fi
