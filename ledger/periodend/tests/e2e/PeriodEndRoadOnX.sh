#!/usr/bin/env bash
# The period end as a new bookkeeper walks it, with real input only: MxErp
# on an X display of its own with a window manager, driven by X key and
# mouse events (xdotool). The set is made by the first start's wizard (the
# shared steps of shell/tests/e2e); a voucher of a sale and an expense, a
# second operator li who audits and posts, the P&L transfer set up and
# generated while a refund on an expense account is still unposted (the
# generation names it and leaves it out), audited and posted, the month
# closed, a voucher refused in the
# closed month, the close undone (反结帐, as the help names its road), every
# balance as before. A picture of each step goes to OUT_DIR; the figures are
# read back from the databases with plain SQL.
#   PeriodEndRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../../shell/tests/e2e/RoadStart.sh"
road_start "$@"

step "voucher categories, operator li"
settings_open
erp_categories
divide_rights_li 9 4   # 凭证, 月末处理
settings_close

step "voucher of a sale and an expense"
vouchers_open
nav_image "$vnav" 83 56 137 30   # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
# Enter carries from cell to cell; the summary repeats on each line.
typein "$form" sale                        # 摘要 of line 1 has the focus
keys "$form" Return; typein "$form" 101    # 现金
keys "$form" Return; typein "$form" 1000   # 借方
keys "$form" Return Return Return          # 贷方, line 2's 摘要, its 明细科目
typein "$form" 501                         # 商品销售收入
keys "$form" Return Return; typein "$form" 1000   # 贷方
keys "$form" Return Return                 # line 3's 摘要, its 明细科目
typein "$form" 522                         # 管理费用
keys "$form" Return; typein "$form" 200    # 借方
keys "$form" Return Return Return
typein "$form" 101
keys "$form" Return Return; typein "$form" 200
shot 14-voucher "$form"
clickat "$form" 839 45   # 保存
expect_soon "voucher lines (code:side:amount)" "101:1:1000;501:0:1000;522:1:200;101:0:200" year_db "SELECT group_concat(c.sCode || ':' || s.bDirect || ':' || s.mMoney, ';') FROM (SELECT * FROM UnregSub ORDER BY nRow) s JOIN Code c ON c.lId = s.lCodeId"
clickat "$form" 1062 45  # 退出
waitgone '^填制凭证$'
vouchers_close

step "li audits and posts"
relogin li 15-login-li
vouchers_open
erp_audit 1 16-audited
erp_post_all 17-posting
vouchers_close

balances() { year_db "SELECT group_concat(c.sCode || ':' || a.mDebet || ',' || a.mCredit, ';') FROM (SELECT * FROM AccSum WHERE byPeroid = $login_month ORDER BY lCodeId) a JOIN Code c ON c.lId = a.lCodeId"; }
expect "the month's balances after the voucher" "101:1000,200;501:0,1000;522:200,0" "$(balances)"

periodend_open() {
  desktop_command $MENU_PERIODEND
  pe=$(waitwin '^月末处理$') || exit 1
}
periodend_close() {
  nav_image "$pe" $NAV_EXIT
  waitgone '^月末处理$'
}

# The lines of the newest voucher (code:side:amount).
newest_lines() { year_db "SELECT group_concat(c.sCode || ':' || s.bDirect || ':' || s.mMoney, ';') FROM (SELECT * FROM UnregSub WHERE lTieId = (SELECT MAX(lTieId) FROM UnregMain) ORDER BY nRow) s JOIN Code c ON c.lId = s.lCodeId"; }

step "a refund on the expense account, left unposted; an amount typed over"
vouchers_open
nav_image "$vnav" 83 56 137 30   # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
typein "$form" refund
keys "$form" Return; typein "$form" 101    # 现金
keys "$form" Return; typein "$form" 30     # 借方
keys "$form" Return                        # on to 贷方, then corrected:
clickat "$form" 863 460                    # line 1's 借方, now holding 30.00:
typein "$form" 50                          # typed over it as the focus arrives
keys "$form" Return Return Return          # 贷方, line 2's 摘要, its 明细科目
typein "$form" 522                         # 管理费用
keys "$form" Return Return; typein "$form" 50   # 贷方
shot 17a-refund "$form"
clickat "$form" 839 45   # 保存
expect_soon "the refund's lines (code:side:amount)" "101:1:50;522:0:50" newest_lines
clickat "$form" 1062 45  # 退出
waitgone '^填制凭证$'
vouchers_close

step "li sets up and generates the P&L transfer"
periodend_open
shot 18-period-end "$pe"
nav_image "$pe" 299 248 100 23   # 期间损益 (转帐定义)
def=$(waitwin '^期间损益结转设置$') || exit 1
clickat "$def" 140 77            # 凭证类别: 收 付 转
keys "$def" Down Down Return     # 转
clickat "$def" 395 77            # 本年利润科目
typein "$def" 321
keys "$def" Return               # every P&L account's row takes it
shot 19-profit-and-loss-setup "$def"
clickat "$def" 386 45            # 退出, which saves
waitgone '^期间损益结转设置$'
expect "the P&L transfer rows to 321 (category:count)" "转:5:1" "$(year_db "SELECT MIN(sSign) || ':' || COUNT(*) FROM AutoMain"):$(year_db "SELECT byTrans FROM Code WHERE sCode = '321'")"
nav_image "$pe" 85 129 141 33    # 转帐生成
gen=$(waitwin '^转帐生成$') || exit 1
clickat "$gen" 22 242            # 期间损益结转
clickat "$gen" 35 372            # 全选
shot 20-generate "$gen"
clickat "$gen" 540 372           # 确定
box=$(waitbox "$ERP_TITLE") || exit 1         # 本月以下凭证尚未记帐,…: the refund
shot 20a-unposted-named "$box"
keys "$box" Return               # 是: generate without it
tv=$(waitwin '^转帐凭证$') || exit 1
shot 21-transfer-voucher "$tv"
clickat "$tv" 123 45             # 保存
box=$(waitbox "$ERP_TITLE") || exit 1         # 是否生成本转帐凭证?
keys "$box" Return               # 是
# The posted balances alone: the unposted refund of 50 is left out.
expect_soon "the transfer voucher (code:side:amount)" "501:1:1000;321:0:800;522:0:200" newest_lines
box=$(waitbox "$ERP_TITLE") || exit 1         # 凭证生成完毕
keys "$box" Return
clickat "$tv" 310 45             # 退出
waitgone '^转帐凭证$'
clickat "$gen" 615 372           # 取消
waitgone '^转帐生成$'
periodend_close

step "boss audits and posts the transfer"
relogin boss 22-login-boss
vouchers_open
erp_audit 2 23-transfer-audited 1   # the refund and the transfer
erp_post_all 24-transfer-posting
vouchers_close
# 522 keeps the refund the transfer left out (named when it was generated).
expect "the month's balances with the P&L carried" "101:1050,200;321:0,800;501:1000,1000;522:200,250" "$(balances)"
before=$(balances)
closed() { year_db "SELECT bConclude FROM zPeroid WHERE byPeroid = $login_month"; }

step "close"
periodend_open
nav_image "$pe" 85 198 141 35    # 结帐
close=$(waitwin '^月末结帐$') || exit 1
shot 25-close-start "$close"
# 下一步; on page 2 对帐 stands in its place, then 下一步 again to the
# month's report and to the last page, whose 结帐 stands there too.
for page in check checked report finish; do
  clickat "$close" 478 355
  shot "26-close-$page" "$close"
done
clickat "$close" 478 355         # 结帐
if [ "$login_month" = 12 ]; then   # the year's last close asks
  box=$(waitwin '^翎澈财务软件$') || exit 1   # 是否生成下年帐套数据!
  shot 27-next-year-question "$box"
  keys "$box" Escape             # not now
fi
waitgone '^月末结帐$'
expect "the month closed" 1 "$(closed)"
periodend_close

step "a voucher in the closed month is refused"
vouchers_open
nav_image "$vnav" 83 56 137 30   # 填制凭证
form=$(waitwin '^填制凭证$') || exit 1
typein "$form" late
keys "$form" Return; typein "$form" 101
keys "$form" Return; typein "$form" 50
keys "$form" Return Return Return
typein "$form" 501
keys "$form" Return Return; typein "$form" 50
shot 28-closed-month "$form"
clickat "$form" 839 45           # 保存
clickat "$form" 1062 45          # 退出, after the save was handled
waitgone '^填制凭证$'
expect "vouchers stored in the closed month" 0 "$(year_db "SELECT (SELECT COUNT(*) FROM UnregMain) + (SELECT COUNT(*) FROM RegMain WHERE byPeroid = $login_month AND lRegId > 2)")"
vouchers_close

step "the close undone"
# The help's road: the supervisor, logged in on the last closed month,
# opens 结帐 and presses Ctrl+F6 on its first page.
periodend_open
nav_image "$pe" 85 198 141 35    # 结帐
close=$(waitwin '^月末结帐$') || exit 1
keys "$close" ctrl+F6
box=$(waitwin '^翎澈财务软件$') || exit 1   # 反结帐成功！
shot 29-close-undone "$box"
keys "$box" Return
expect_soon "the month open again" 0 closed
clickat "$close" 565 355         # 取消
waitgone '^月末结帐$'
periodend_close
expect "every balance as before the close" "$before" "$(balances)"
step "done"
