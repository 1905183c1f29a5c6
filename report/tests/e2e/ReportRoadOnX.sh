#!/usr/bin/env bash
# The report's road with real input only: the general ledger's road
# (ErpRoadOnX.sh, held at its end with ROAD_STOP) leaves a set with a posted
# sale of 1000 and MxErp on its display; from its desktop's 编制报表 the
# report program starts, a new report from the template of the set's own
# chart, 商品流通企业 利润表, is opened, the data state computes its formulas
# over the set's balances, the print preview shows it, and 出 writes it as a
# workbook whose cells are read back and set against the balance rows read
# with plain SQL; then the same chart's 资产负债表, computed and written, its
# 货币资金 and both totals against the balances. The
# ledger's road is its start because its formulas need a posted month; a
# picture of each step goes to OUT_DIR (the ledger's under OUT_DIR/ledger).
#   ReportRoadOnX.sh BIN_DIR OUT_DIR
# Skipped (77) where the X tools are missing (scripts/install-deps.sh
# installs them).
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../shell/tests/e2e/RoadStart.sh"
road_open "$@"
rm -rf "$HOME_DIR"
held="$OUT/held.sh"
ROAD_STOP="$held" bash "$e2e/ErpRoadOnX.sh" "$bin" "$OUT/ledger"
rc=$?
[ $rc -eq 0 ] || exit $rc
source "$held"
REPORT_PID=
trap '[ -n "$REPORT_PID" ] && kill "$REPORT_PID" 2>/dev/null; xstop; rm -rf "$HOME_DIR"' EXIT
step "report"
# The ledger's road ends in the detail ledger over the books navigator.
detail=$(waitwin '^明细帐$') || exit 1
clickat "$detail" 432 45   # 退出
waitgone '^明细帐$'
books=$(waitwin '^帐簿管理$') || exit 1
clickat "$books" 522 306   # 退出
waitgone '^帐簿管理$'
desk_image "$main" 580 350 140 31   # 编制报表
tip=$(waitwin '^日积月累$' 30) || exit 1
REPORT_PID=$(xdotool getwindowpid "$tip")
shot 01-report-tip "$tip"
keys "$tip" Return   # 关闭
waitgone '^日积月累$'
frame=$(waitwin '^翎澈报表系统') || exit 1
# The frame fills the 1280 x 1024 screen; its tool bar's pictures lie at
# fixed places of the screen: 新 at 19, 出 at 69, 览 at 125, 数据 at 775.
toolbar() {
  front "$frame"
  xdotool mousemove $(($1 - 3)) 73 mousemove "$1" 76
  settle "$frame"
  xdotool click 1
  settle "$frame"
}
toolbar 19   # 新
tpl=$(waitwin '^报表模板$') || exit 1
shot 02-template "$tpl"
# The industry list has the focus: Down from 工业企业 to 商品流通企业, the
# set's chart; its first template is 利润表.
keys "$tpl" Down Return
waitgone '^报表模板$'
settle "$frame"
toolbar 775   # 数据: the formulas computed over the balances
shot 03-data-state
toolbar 125   # 览
preview=$(waitwin '^打印预览$') || exit 1
shot 04-print-preview "$preview"
keys "$preview" alt+c   # 关闭
waitgone '^打印预览$'
toolbar 69   # 出: the sheet as a workbook
save=$(waitwin '^另存为$') || exit 1
typein "$save" "$HOME_DIR/profit.xlsx"
keys "$save" Return
waitgone '^另存为$'
# The workbook is written in place as the save runs: it is read once it is a
# whole zip (its directory comes last), a minute at most.
for _ in $(seq 1 600); do
  python3 -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)' \
    "$HOME_DIR/profit.xlsx" 2>/dev/null && break
  sleep 0.1
done
# The workbook's 本月数 and 本年累计 of row 4 (商品销售收入) and row 9
# (利润总额): amounts are numbers, written with two decimals; a text cell
# (an amount stored as text) shows as text and fails the check.
cells=$(python3 - "$HOME_DIR/profit.xlsx" <<'PY'
import re, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
strings = [re.sub(r"<[^>]+>", "", s) for s in re.findall(r"<si>(.*?)</si>", z.read("xl/sharedStrings.xml").decode(), re.S)]
sheet = z.read("xl/worksheets/sheet1.xml").decode()
def cell(ref):
    m = re.search(r'<c r="%s"([^>]*)>(?:<f>.*?</f>)?<v>(.*?)</v>' % ref, sheet)
    if not m:
        return "?"
    if 't="s"' in m.group(1) or 't="str"' in m.group(1):
        return "text " + (strings[int(m.group(2))] if 't="s"' in m.group(1) else m.group(2))
    return "%.2f" % float(m.group(2))
print(":".join(cell(r) for r in ("C4", "D4", "C9", "D9")))
PY
)
month=$(date +%-m)
sale=$(year_db "SELECT printf('%.2f', SUM(a.mCredit)) FROM AccSum a JOIN Code c ON c.lId = a.lCodeId WHERE c.sCode = '501' AND a.byPeroid = $month")
expect "利润表 (sales and profit of the month and the year)" "$sale:$sale:$sale:$sale" "$cells"

step "balance sheet"
toolbar 19   # 新
tpl=$(waitwin '^报表模板$') || exit 1
# 商品流通企业, then the report list (Tab): 利润表 现金流量表 资产负债表.
keys "$tpl" Down Tab Down Down
shot 05-template-balance-sheet "$tpl"
keys "$tpl" Return
waitgone '^报表模板$'
settle "$frame"
toolbar 775   # 数据
shot 06-balance-sheet
toolbar 69   # 出
save=$(waitwin '^另存为$') || exit 1
typein "$save" "$HOME_DIR/balance.xlsx"
keys "$save" Return
waitgone '^另存为$'
for _ in $(seq 1 600); do
  python3 -c 'import sys, zipfile; sys.exit(zipfile.ZipFile(sys.argv[1]).testzip() is not None)' \
    "$HOME_DIR/balance.xlsx" 2>/dev/null && break
  sleep 0.1
done
# 货币资金 (D4) and 资产总计 (D11) of the month's end, 负债及所有者权益总计
# (H13): the month's closings of the chart's accounts (the sale's 501 is
# not carried, so the right side holds nothing yet).
cells=$(python3 - "$HOME_DIR/balance.xlsx" <<'PY'
import re, sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
strings = [re.sub(r"<[^>]+>", "", s) for s in re.findall(r"<si>(.*?)</si>", z.read("xl/sharedStrings.xml").decode(), re.S)]
sheet = z.read("xl/worksheets/sheet1.xml").decode()
def cell(ref):
    m = re.search(r'<c r="%s"([^>]*)>(?:<f>.*?</f>)?<v>(.*?)</v>' % ref, sheet)
    if not m:
        return "?"
    if 't="s"' in m.group(1) or 't="str"' in m.group(1):
        return "text " + (strings[int(m.group(2))] if 't="s"' in m.group(1) else m.group(2))
    return "%.2f" % float(m.group(2))
print(":".join(cell(r) for r in ("D4", "D11", "H13")))
PY
)
closing() {  # closing CODES: the month's closing balance, on each account's side
  year_db "SELECT printf('%.2f', COALESCE(SUM(a.mBegin + CASE WHEN c.bDirect = 1 THEN a.mDebet - a.mCredit ELSE a.mCredit - a.mDebet END), 0)) FROM AccSum a JOIN Code c ON c.lId = a.lCodeId WHERE c.sCode IN ($1) AND a.byPeroid = $month"
}
cash=$(closing "'101', '102'")
assets=$(year_db "SELECT printf('%.2f', $(closing "'101', '102', '113', '123', '401', '161'") - $(closing "'165'"))")
sources=$(closing "'201', '203', '204', '215', '221', '301', '321'")
expect "资产负债表 (货币资金, 资产总计, 负债及所有者权益总计)" "$cash:$assets:$sources" "$cells"
step "done"
