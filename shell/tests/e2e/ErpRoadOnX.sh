#!/usr/bin/env bash
# The general ledger's road as a new bookkeeper walks it, with real input
# only: MxErp on an X display of its own with a window manager, driven by X
# key and mouse events (xdotool). First start and wizard, login, voucher
# categories, a second operator made and granted 总帐 in the account-set
# manager and given the voucher rights in 财务分工, a voucher, re-login as
# that operator, audit, posting, the balance table and the detail ledger,
# print preview. A picture
# of each step goes to OUT_DIR; the figures are read back from the databases
# with plain SQL. Windows are found by their titles, controls by their places
# in their templates or by the keyboard.
#   ErpRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
bin=$1
OUT=$2
source "$here/XDrive.sh"
source "$here/ErpSteps.sh"
road_begin
erp_new_set "$bin"

step "voucher categories"
erp_categories

step "operator li in the account-set manager"
# AccountSetManager on the same data: Admin's first login sets his password,
# then 操作员 → 增加 makes li and 权限 → 增加 grants him 总帐 in A01.
CORVENDA_HOME="$HOME_DIR" CORVENDA_REGISTRY="$HOME_DIR/registry" QT_QPA_PLATFORM=xcb \
  "$bin/AccountSetManager" >"$HOME_DIR/AccountSetManager.log" 2>&1 &
ASM_PID=$!
trap 'kill "$ASM_PID" 2>/dev/null; xstop; rm -rf "$HOME_DIR"' EXIT
# The windows of that process whose titles match.
asmwin() {
  local w t=$(( ${2:-20} * 10 ))
  for _ in $(seq 1 "$t"); do
    w=$(xdotool search --all --onlyvisible --pid "$ASM_PID" --name "$1" 2>/dev/null | tail -1)
    if [ -n "$w" ]; then
      sleep 0.3
      echo "$w"
      return 0
    fi
    kill -0 "$ASM_PID" 2>/dev/null || fail "AccountSetManager ended while waiting for '$1'"
    sleep 0.1
  done
  fail "no AccountSetManager window '$1' within ${2:-20} s"
}
lg=$(asmwin '系统管理登录$') || exit 1
keys "$lg" Return   # Admin, no password yet: he must set one
box=$(asmwin '^Vesk\(企业网络版\)$') || exit 1   # the manager's box: the program's name as its caption
keys "$box" Return
typein "$lg" adm1
keys "$lg" Tab
typein "$lg" adm1
shot 07-manager-login "$lg"
keys "$lg" Return
asm=$(asmwin '\)$') || exit 1
shot 08-manager "$asm"
desk_image "$asm" 160 443 140 31   # 操作员
users=$(asmwin '^用户管理$') || exit 1
# Its tool bar: 打印 预览 | 刷新 增加 删除 | 帮助 退出.
clickat "$users" 167 40   # 增加
add=$(asmwin '^增加操作员$') || exit 1
typein "$add" 02
for text in li pw2 pw2; do
  keys "$add" Tab
  typein "$add" "$text"
done
keys "$add" Return
waitgone '^增加操作员$'
shot 09-manager-operators "$users"
clickat "$users" 309 40   # 退出
desk_image "$asm" 440 381 140 31   # 权限
rights=$(asmwin '^用户权限管理$') || exit 1
clickat "$rights" 70 165   # li, below boss in the operator grid
clickat "$rights" 69 40    # 增加: the grant dialog for A01 and li
grant=$(asmwin '^操作员授权$') || exit 1
front "$grant"
xdotool mousemove --window "$grant" 35 165 sleep 0.1 click --repeat 2 --delay 80 1   # 总帐, every right of it
sleep 0.5
shot 10-manager-grant "$grant"
clickat "$grant" 447 112   # 确定
waitgone '^操作员授权$'
clickat "$rights" 70 165
sleep 0.5
shot 11-manager-rights "$rights"
clickat "$rights" 213 40   # 退出
desk_image "$asm" 594 500 72 26   # 退出
waitexit "$ASM_PID" || fail "AccountSetManager did not end on 退出"
setdb="$HOME_DIR/MqZwZt/Corvenda_MqzwSet_Vesk2003.db"
li=$(sqlite3 "$setdb" "SELECT lUserId FROM Users WHERE sUserName = 'li'")
[ -n "$li" ] || fail "the account-set manager made no operator li"
expect "li's 总帐 rights in A01 (the module right, 凭证 and 帐簿 among them)" "1,9,4" "$(sqlite3 "$setdb" "SELECT SUM(z.lInAuthId = -1) || ',' || SUM(z.lInAuthId BETWEEN 48 AND 56) || ',' || SUM(z.lInAuthId BETWEEN 65 AND 68) FROM AccountUserAuth a JOIN zAuth z ON z.lAuthId = a.lAuthId JOIN zAccountM m ON m.lId = a.lAccountId WHERE a.lUserId = $li AND m.sAccId = 'A01'")"

step "li's voucher rights in 财务分工"
settings_image "$nav" 4
div=$(waitwin '^财务分工$') || exit 1
# Its tool bar: 打印 预览 | 增加 删除 修改 | 帮助 退出, 24-pixel pictures
# over their labels in a band under the caption.
clickat "$div" 121 25
add=$(waitwin '^增加操作员$') || exit 1
typein "$add" li
keys "$add" Tab
typein "$add" pw2
keys "$add" Tab
typein "$add" pw2
shot 12-new-operator "$add"
keys "$add" Return
waitgone '^增加操作员$'
# The right box 凭证 (template 330 x 236 dialog units; the tenth box at
# 236, 52), below the window's own caption: the client height beyond the
# template's is the caption's.
geometry "$div"
caption=$(( H - $(du_y 236) ))
clickat "$div" $(du_x 241) $(( caption + $(du_y 58) ))
sleep 0.5
shot 13-operator-rights "$div"
clickat "$div" 310 40   # 退出
waitgone '^财务分工$'
settings_image "$nav" 7
waitgone '^基础设置$'
expect "li's id in the year database (the account-set manager's)" "$li" "$(year_db "SELECT lUserId FROM Users WHERE sUserName = 'li'")"
expect "li's voucher rights" YYYYYYYYY "$(year_db "SELECT substr(sAuthId, 48, 9) FROM UserAuth WHERE lUserId = $li")"

step "voucher"
desktop_command $MENU_VOUCHERS
vnav=$(waitwin '^凭证管理$') || exit 1
# The voucher navigator's images at their places in client pixels.
voucher_image() {  # voucher_image WINDOW X Y CX CY
  clickat "$1" $(( $2 + $4 / 2 )) $(( $3 + $5 / 2 ))
}
voucher_image "$vnav" 83 56 137 30   # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
sleep 1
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
sleep 0.5
shot 14-voucher "$form"
clickat "$form" 839 45   # 保存
expect_soon "voucher lines" "1:1000,0;2:0,1000" year_db "SELECT group_concat(nRow || ':' || CASE WHEN bDirect = 1 THEN mMoney ELSE 0 END || ',' || CASE WHEN bDirect = 0 THEN mMoney ELSE 0 END, ';') FROM (SELECT * FROM UnregSub ORDER BY nRow)"
step "saved"
clickat "$form" 1062 45   # 退出
waitgone '^填制凭证$'
voucher_image "$vnav" 482 288 80 36   # 退出
waitgone '^凭证管理$'

step "re-login as li"
desktop_command $MENU_RELOGIN
sys=$(waitwin '^系统登录$') || exit 1
shot 15-system-login "$sys"
keys "$sys" Return
op=$(waitwin '^操作员--口令$') || exit 1
# The password edit has the focus; the operator list is the tab stop
# before it, and li follows boss in it.
keys "$op" shift+Tab Down Tab
typein "$op" pw2
shot 16-operator-login "$op"
keys "$op" Return
waitgone '^操作员--口令$'
sleep 0.5
shot 17-desktop-li "$main"

step "audit"
desktop_command $MENU_VOUCHERS
vnav=$(waitwin '^凭证管理$') || exit 1
voucher_image "$vnav" 83 86 137 30   # 审核凭证
audit=$(waitwin '^审核凭证$') || exit 1
sleep 1
# Its tool bar: 打印 预览 | 审核 不审 | 全审 全消 | 查询 查找 | ... | 退出.
clickat "$audit" 124 45   # 审核
expect_soon "the voucher's maker and auditor" "1,$li" year_db "SELECT lUBill || ',' || lUCheck FROM UnregMain"
sleep 0.5
shot 18-audited "$audit"
clickat "$audit" 648 45   # 退出
waitgone '^审核凭证$'

step "posting"
voucher_image "$vnav" 83 116 137 31   # 凭证记帐
post=$(waitwin '^记帐$') || exit 1
shot 19-posting-range "$post"
keys "$post" Return
sleep 1
shot 20-posting-report "$post"
keys "$post" Return
sleep 1
shot 21-posting-step3 "$post"
# 记帐 stands where Next stood (Enter would press the focused button).
geometry "$post"
clickat "$post" $((W - 142)) $((H - 22))
done_box=$(waitwin '^翎澈财务软件$' 20) || exit 1
shot 22-posting-done "$done_box"
keys "$done_box" Return
waitgone '^翎澈财务软件$'
expect "posted vouchers" "1,0" "$(year_db "SELECT (SELECT COUNT(*) FROM RegMain) || ',' || (SELECT COUNT(*) FROM UnregMain)")"
voucher_image "$vnav" 482 288 80 36   # 退出
waitgone '^凭证管理$'

step "books"
desktop_command $MENU_BOOKS
books=$(waitwin '^帐簿管理$') || exit 1
voucher_image "$books" 84 112 140 30   # 余额表
query=$(waitwin '^科目汇总余额表查询$') || exit 1
keys "$query" Return
balance=$(waitwin '^科目汇总余额表$') || exit 1
sleep 1
shot 23-balance-table "$balance"
clickat "$balance" 71 45   # 预览
preview=$(waitwin '^打印预览$') || exit 1
sleep 1
shot 24-print-preview "$preview"
keys "$preview" Escape
waitgone '^打印预览$'
clickat "$balance" 430 45   # 退出
waitgone '^科目汇总余额表$'
voucher_image "$books" 84 142 140 31   # 明细帐
query=$(waitwin '^明细帐查询$') || exit 1
typein "$query" 501   # 商品销售收入 (cash and bank accounts have their journal)
keys "$query" Return
detail=$(waitwin '^明细帐$' 20) || exit 1
sleep 1
shot 25-detail-ledger "$detail"

# The figures as the databases hold them: the posted lines and the balance
# rows of December, both against the amounts typed.
expect "posted lines (code:debit,credit)" "101:1000,0;501:0,1000" "$(year_db "SELECT group_concat(c.sCode || ':' || CASE WHEN s.bDirect = 1 THEN s.mMoney ELSE 0 END || ',' || CASE WHEN s.bDirect = 0 THEN s.mMoney ELSE 0 END, ';') FROM (SELECT * FROM RegSub ORDER BY nRow) s JOIN Code c ON c.lId = s.lCodeId")"
expect "December's balance rows" "101:1000,0;501:0,1000" "$(year_db "SELECT group_concat(c.sCode || ':' || a.mDebet || ',' || a.mCredit, ';') FROM (SELECT * FROM AccSum WHERE byPeroid = 12 ORDER BY lCodeId) a JOIN Code c ON c.lId = a.lCodeId")"
step "done"
if [ -n "${ROAD_STOP:-}" ]; then
  echo "export DISPLAY=$DISPLAY XVFB_PID=$XVFB_PID WM_PID=$WM_PID APP_PID=$APP_PID HOME_DIR=$HOME_DIR APP_LOG=$APP_LOG main=$main vnav=$vnav form=$form fx=$fx fy=$fy year=$year" > "$ROAD_STOP"
  trap - EXIT
  exit 0
fi
