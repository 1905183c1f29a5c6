// The fixed-asset detail ledger and its conditions.
#include "AssetsDetailLedgerDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "AssetsDepr.h"
#include "AssetsFigures.h"
#include "AssetsPickers.h"
#include "AssetsRow.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PickFunctions.h"

using assets::CAssetAt;

namespace {

// Columns 0-3 and from 11 on hold text and go left; 4-10 hold the amounts and go right. The split
// has to match the column order that write in Fill gives its cells.
LONG Align(LONG c, LONG) { return c <= 3 || c >= 11 ? kGridAlignLeft : kGridAlignRight; }

const CAssetsReportRow kRow{
    IDD_ASSETS_DETAIL,
    "固定资产明细帐",
    640,
    320,
    78,
    [] {
        // Fill addresses the first three texts as IDC_DL_ASSETNUM plus 0, 1 and 2, so their ids
        // have to stay consecutive and in this order. Start sets the fourth, the period.
        return std::vector<DLGITEMDATA>{DlgLText("", IDC_DL_ASSETNUM, 10, 64, 120, 10),
                                        DlgLText("", IDC_DL_CARDNUM, 135, 64, 110, 10),
                                        DlgLText("", IDC_DL_ASSETNAME, 250, 64, 170, 10),
                                        DlgLText("", IDC_DL_PERIOD, 430, 64, 200, 10)};
    },
    {{307, ID_AR_PRINT}, {306, ID_AR_PREVIEW}, {0, 0}, {309, ID_AR_SAVE}, {0, 0}, {300, ID_AR_HELP}, {301, ID_AR_EXIT}, {0, 0}, {194, ID_DL_FIRST}, {193, ID_DL_PREV}, {189, ID_DL_NEXT}, {169, ID_DL_LAST}},
    Align};

const char kCaption[] = "固定资产提示";

void RegisterQuery()
{
    // The initializer of a function-local static runs once per process, so the template is added
    // on the first call and later calls do nothing.
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_DETAIL_QUERY;
        d.dwStyle |= DS_CENTER;
        d.cx = 230, d.cy = 150;
        d.lpszCaption = "（单个）固定资产名细帐查询条件";
        // Drop-down lists take no typed text, so a month can only come from an item whose data
        // Month reads.
        const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
        d.items = {
            DlgLText("资产编号从：", IDC_STATIC, 10, 12, 48, 10),
            DlgEditText(IDC_DQ_FIRST, 60, 10, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgPushButton("...", IDC_DQ_PICKFIRST, 112, 10, 14, 12),
            DlgLText("到：", IDC_STATIC, 132, 12, 16, 10),
            DlgEditText(IDC_DQ_LAST, 150, 10, 50, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgPushButton("...", IDC_DQ_PICKLAST, 202, 10, 14, 12),
            DlgLText("类别名称：", IDC_STATIC, 10, 32, 48, 10),
            DlgEditText(IDC_DQ_TYPE, 60, 30, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgPushButton("...", IDC_DQ_PICKTYPE, 202, 30, 14, 12),
            DlgLText("部门名称：", IDC_STATIC, 10, 52, 48, 10),
            DlgEditText(IDC_DQ_DEPTNAME, 60, 50, 140, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgPushButton("...", IDC_DQ_PICKDEPT, 202, 50, 14, 12),
            DlgLText("期间从：", IDC_STATIC, 10, 72, 48, 10),
            DlgComboBox(IDC_DQ_START, 60, 70, 60, 120, list),
            DlgLText("到", IDC_STATIC, 124, 72, 10, 10),
            DlgComboBox(IDC_DQ_END, 136, 70, 60, 120, list),
            DlgCheckBox("显示使用状况和部门", IDC_DQ_FULL, 10, 92, 120, 12, WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 114, 128, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 170, 128, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// The first cell of a query with one quoted value, false when none.
bool Lookup(const std::string& sql, const CString& value, CString& out)
{
    // The quoted value is appended to sql, which therefore has to end right after its "=". A NULL
    // cell counts as not found, and out is left as it was whenever the result is false.
    assets::CCells cells;
    if (!assets::FirstRow(sql + assets::Quote(value), cells) || cells.empty() || !cells[0])
        return false;
    out = cells[0]->c_str();
    return true;
}

int Month(const CUsefulCombox& c)
{
    // The month is the item's data, not its position: with a start of May the end list has May at
    // index 0 and data 5. No selection gives 0, which OnOK refuses.
    const int i = c.GetCurSel();
    return i < 0 ? 0 : static_cast<int>(c.GetItemData(i));
}

// A line of the ledger: texts of columns 0-3, 11, 12 and the amounts of
// columns 4-10 (written when set).
struct CLine
{
    // Amounts are kept by grid column less 4, so Set(6, x) fills v[2]; col has to be 4 to 10. The
    // has flags tell an amount of zero from a blank cell, while At gives 0 for a blank one, so
    // totals can add it without a test.
    CString date, opt, voucher, summary, status, dept;
    double v[7] = {};
    bool has[7] = {};
    void Set(int col, double value)
    {
        v[col - 4] = value;
        has[col - 4] = true;
    }
    double At(int col) const { return v[col - 4]; }
};

CString Date(const CString& stored) { return assets::ShownDate(stored); }

}  // namespace

// ---- conditions ------------------------------------------------------------------

CAssetsDetailQueryDlg::CAssetsDetailQueryDlg(CWnd* pParent) : CMxQueryDialog(IDD_ASSETS_DETAIL_QUERY, pParent)
{
    // Registered here so that the template exists before the dialog window is created from it.
    RegisterQuery();
}

BOOL CAssetsDetailQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_start.SubclassDlgItem(IDC_DQ_START, this);
    m_end.SubclassDlgItem(IDC_DQ_END, this);
    CAssetsReportDlg::FillMonths(m_start, g_tmLogonTime.wMonth);
    // Reads the selection of m_start, so it has to follow the filling of that list.
    FillEnd();
    return TRUE;
}

// Offers only the months from the chosen start to December, so the end can't come before the
// start: a start of May gives eight entries, May to December. Without a start the list stays
// empty. The first entry is selected, which makes the range a single month until the user widens
// it.
void CAssetsDetailQueryDlg::FillEnd()
{
    m_end.ResetContent();
    const int from = Month(m_start);
    if (from <= 0)
        return;
    for (int m = from; m <= 12; ++m)
        m_end.SetItemData(m_end.AddString(CAssetsReportDlg::MonthText(m)), static_cast<DWORD_PTR>(m));
    m_end.SetCurSel(0);
}

BOOL CAssetsDetailQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (id == IDC_DQ_START && code == CBN_SELCHANGE) {
        // The old end list may hold months before the new start, so it is rebuilt, and an end
        // already chosen falls back to the start month.
        FillEnd();
        return TRUE;
    }
    if (code == BN_CLICKED && (id == IDC_DQ_PICKFIRST || id == IDC_DQ_PICKLAST)) {
        CAssetsListPicker picker(EAssetsListPick::Asset, this);
        if (picker.DoModal() == IDOK && !picker.m_result.empty())
            SetDlgItemText(id == IDC_DQ_PICKFIRST ? IDC_DQ_FIRST : IDC_DQ_LAST, picker.m_result[0].c_str());
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DQ_PICKTYPE) {
        CAssetsTreePicker picker(EAssetsTreePick::Type, this);
        if (picker.DoModal() == IDOK && !picker.m_strName.IsEmpty())
            SetDlgItemText(IDC_DQ_TYPE, picker.m_strName);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_DQ_PICKDEPT) {
        // Without account information the department picker is given the account id 0.
        const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
        const CString name = DeptReferenceDlgEx(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName),
                                                g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), acc ? acc->lId : 0);
        if (!name.IsEmpty())
            SetDlgItemText(IDC_DQ_DEPTNAME, name);
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

// Turns the typed names into numbers and checks the periods, closing the dialog only when all of
// it passes. m_cond is filled along the way, so after a refusal it is only partly set; read it
// after IDOK.
void CAssetsDetailQueryDlg::OnOK()
{
    CString typeName, deptName;
    GetDlgItemText(IDC_DQ_FIRST, m_cond.first);
    GetDlgItemText(IDC_DQ_LAST, m_cond.last);
    GetDlgItemText(IDC_DQ_TYPE, typeName);
    GetDlgItemText(IDC_DQ_DEPTNAME, deptName);
    m_cond.first.Trim(), m_cond.last.Trim(), typeName.Trim(), deptName.Trim();
    m_cond.full = IsDlgButtonChecked(IDC_DQ_FULL) ? 1 : 0;
    auto refuse = [this](const char* text, UINT focus) {
        ::MessageBox(m_hWnd, text, kCaption, MB_OK | MB_ICONWARNING);
        if (CWnd* w = GetDlgItem(focus))
            w->SetFocus();
    };
    // Emptied before the lookup, as Lookup does not touch its output on failure and an empty name
    // skips it: a number from an earlier try would otherwise remain as a condition. Empty means
    // any type.
    m_cond.type.Empty();
    if (!typeName.IsEmpty() && !Lookup("SELECT sNum FROM AS_AssetTypes WHERE sName = ", typeName, m_cond.type))
        return refuse(kTypeNotFound, IDC_DQ_TYPE);
    m_cond.dept.Empty();
    if (!deptName.IsEmpty() && !Lookup("SELECT sDeptId FROM Dept WHERE sDeptName = ", deptName, m_cond.dept))
        return refuse("部门不存在！", IDC_DQ_DEPTNAME);
    if ((m_cond.start = Month(m_start)) <= 0)
        return refuse("请选择开始期间！", IDC_DQ_START);
    if ((m_cond.end = Month(m_end)) <= 0)
        return refuse("请选择期间终点！", IDC_DQ_END);
    EndDialog(IDOK);
}

// ---- the ledger -------------------------------------------------------------------

CAssetsDetailLedgerDlg::CAssetsDetailLedgerDlg(const CDetailConditions& cond, CWnd* pParent)
    : CAssetsReportDlg(kRow, pParent), m_cond(cond)
{
}

void CAssetsDetailLedgerDlg::Start()
{
    // The full layout is the one with the status and department columns that finish fills in Fill.
    LoadTemplate(m_cond.full ? "固定资产明细帐full" : "固定资产明细帐");
    CString period;
    period.Format("%d年%d月----%d年%d月", static_cast<int>(g_tmLogonTime.wYear), m_cond.start,
                  static_cast<int>(g_tmLogonTime.wYear), m_cond.end);
    m_grid.SetPageHeadCellCaption("period", period);
    SetDlgItemText(IDC_DL_PERIOD, period);
    // The assets of the conditions, each once, in the order of their
    // smallest card number among the matching versions.
    assets::CAssetsFigures f;
    // The whole book is read here just to choose the assets; only their numbers are kept. When the
    // read fails the list stays empty and m_nIndex becomes -1.
    if (ReadFigures(f)) {
        std::string lo = m_cond.first.GetString(), hi = m_cond.last.GetString();
        // A single bound stands for both, so "0005" with the other box empty selects that asset
        // alone. Bounds given in reverse order are swapped. The comparison is by bytes, not by
        // numeric value.
        if (lo.empty() != hi.empty())
            lo = hi = lo.empty() ? hi : lo;
        if (lo > hi)
            std::swap(lo, hi);
        std::vector<std::pair<std::string, std::string>> order;
        for (const std::string& asset : f.Assets()) {
            if (!lo.empty() && (asset < lo || asset > hi))
                continue;
            std::string card;
            // Department and type have to match on the same version, and a version from an earlier
            // or later month than the latest can qualify the asset. Period 0 is included for cards
            // entered in it. card ends as the smallest matching card number; left empty, it keeps
            // the asset out.
            for (int p = 0; p <= 12; ++p)
                for (const CAssetsCard* v : f.Events(asset, p))
                    if (v->iInputPeriod <= m_cond.end && (m_cond.dept.IsEmpty() || v->sDeptNum == m_cond.dept) &&
                        (m_cond.type.IsEmpty() || v->sTypeNum == m_cond.type) &&
                        (card.empty() || v->sCardNum.GetString() < card))
                        card = v->sCardNum.GetString();
            if (!card.empty())
                order.push_back({card, asset});
        }
        std::stable_sort(order.begin(), order.end());
        for (const auto& o : order)
            m_assets.push_back(o.second);
    }
    m_nIndex = m_assets.empty() ? -1 : 0;
    Fill();
}

// Keeps the index inside the list: a move past either end, or in an empty list, leaves it as it
// is. Fill reads the database again, so it runs only when the index changed. Other commands return
// FALSE as not handled here.
BOOL CAssetsDetailLedgerDlg::OnWindowCommand(UINT nId, UINT)
{
    const int n = static_cast<int>(m_assets.size());
    int to = m_nIndex;
    switch (nId) {
    case ID_DL_FIRST:
        to = n > 0 ? 0 : m_nIndex;
        break;
    case ID_DL_PREV:
        to = m_nIndex > 0 ? m_nIndex - 1 : m_nIndex;
        break;
    case ID_DL_NEXT:
        to = m_nIndex + 1 < n ? m_nIndex + 1 : m_nIndex;
        break;
    case ID_DL_LAST:
        to = n > 0 ? n - 1 : m_nIndex;
        break;
    default:
        return FALSE;
    }
    if (to != m_nIndex) {
        m_nIndex = to;
        Fill();
    }
    return TRUE;
}

void CAssetsDetailLedgerDlg::Fill()
{
    CReportWait wait(*this);
    // Cleared before the reads, so that an early return leaves no rows of the asset shown before.
    m_grid.SetRowCount(0);
    const int n = static_cast<int>(m_assets.size());
    if (m_pToolBar)
        for (UINT id : {ID_DL_FIRST, ID_DL_PREV, ID_DL_NEXT, ID_DL_LAST}) {
            // With three assets, index 0 turns off first and previous, and index 2 turns off next
            // and last. With one asset all four are off.
            const bool on = id == ID_DL_FIRST || id == ID_DL_PREV ? m_nIndex != 0 : m_nIndex != n - 1;
            m_pToolBar->SendMessage(TB_ENABLEBUTTON, id, MAKELPARAM(on ? TRUE : FALSE, 0));
        }
    if (m_nIndex < 0)
        return;
    // The shown asset's rows alone: a move to the next asset reads its
    // versions and records, not the book's.
    const std::string asset = m_assets[static_cast<size_t>(m_nIndex)];
    assets::CAssetsFigures f;
    if (!ReadFigures(f.LoadAsset(asset)))
        return;
    // The last version by card id, whatever its month, so the headings show the newest name and
    // card number even when the period ends earlier.
    const CAssetsCard* latest = f.Latest(asset);
    if (!latest)
        return;
    const CString texts[3] = {"资产编号：" + latest->sAssetNum, "卡片编号：" + latest->sCardNum,
                              "资产名称：" + latest->sAssetName};
    const char* cells[3] = {"assetnum", "cardnum", "assetname"};
    for (int i = 0; i < 3; ++i) {
        SetDlgItemText(IDC_DL_ASSETNUM + static_cast<UINT>(i), texts[i]);
        m_grid.SetPageHeadCellCaption(cells[i], texts[i]);
    }
    const auto statuses = ReportNames("SELECT sID, sName FROM AS_Status");
    const auto depts = ReportNames("SELECT sDeptId, sDeptName FROM Dept");
    std::map<int, CString> runs;
    // A run without its period or date dates nothing.
    MqCwQueryCells(g_pDB, "SELECT iPeriod, dDate FROM AS_DeprList", [&](const char* const* buf, int cols, int rows) {
        for (int r = 0; cols >= 2 && r < rows; ++r)
            if (buf[r * cols] && buf[r * cols + 1]) {
                // Several runs of one period leave the greatest date, compared as text; the new
                // entry starts empty, so the first date replaces it.
                CString& d = runs[std::atoi(buf[r * cols])];
                const CString date = Date(buf[r * cols + 1]);
                if (date > d)
                    d = date;
            }
    });
    auto name = [](const std::map<std::string, std::string>& m, const CString& k) {
        const auto it = m.find(k.GetString());
        return it == m.end() ? CString() : CString(it->second.c_str());
    };
    std::vector<CLine> lines;
    // Adds status and department as they stood in the line's own version, not the latest one, and
    // appends to lines, which holds the month in progress.
    auto finish = [&](CLine& l, const CAssetsCard* v) {
        if (m_cond.full && v)
            l.status = name(statuses, v->sStatusID), l.dept = name(depts, v->sDeptNum);
        lines.push_back(l);
    };
    int first = f.FirstInputPeriod(asset);
    // An asset entered before the start month opens with a line of its balances at the end of the
    // month before: for a start of March, those of February. A value of 10000 with 1200
    // accumulated shows 8800 in column 10. An asset entered later gets no such line, and the loop
    // begins at its entry month.
    if (first < m_cond.start) {
        first = m_cond.start;
        const CAssetAt before = f.At(asset, first - 1);
        if (before.Live()) {
            CLine l;
            l.summary = "上期转结";
            l.Set(6, before.version->dblValue);
            l.Set(9, before.accumulated);
            l.Set(10, before.version->dblValue - before.accumulated);
            finish(l, before.version);
        }
    }
    std::vector<std::vector<CLine>> months;
    LONG row = 1;
    auto write = [&](const CLine& l) {
        // Four texts, seven amounts, status and department make the thirteen cells of columns
        // 0-12. An amount never set gives an empty cell, one set to 0 goes through Money.
        std::vector<CString> c = {l.date, l.opt, l.voucher, l.summary};
        for (int k = 0; k < 7; ++k)
            c.push_back(l.has[k] ? Money(l.v[k]) : CString());
        c.push_back(l.status);
        c.push_back(l.dept);
        Line(row++, c);
    };
    // Written before the loop, which clears lines for each month; the opening line thus stays out
    // of the first month's total.
    for (const CLine& l : lines)
        write(l);
    for (int p = first; p <= m_cond.end; ++p) {
        lines.clear();
        const CAssetAt at = f.At(asset, p);
        auto event = [&](const CAssetsCard* v) {
            CLine l;
            double b = 0, a = 0;
            f.Sheet(v->sVoucherNum, b, a);
            // Accumulated depreciation as of the previous month's end, because the value changes
            // are listed above this month's depreciation line, which then brings the balance up to
            // date.
            const double acc = f.At(asset, p - 1).accumulated;
            switch (v->iOptType) {
            case kOptOriginal:
            case kOptAddition:
                l.date = Date(v->dInputDate);
                // A card of value 10000 with 500 of depreciation brought in shows 10000 in columns
                // 4 and 6, 500 in 8 and 9, and 9500 in 10.
                l.Set(4, v->dblValue), l.Set(6, v->dblValue), l.Set(8, v->dblTransInDeprTCard);
                l.Set(9, v->dblTransInDeprTCard), l.Set(10, v->dblValue - v->dblTransInDeprTCard);
                break;
            case 0:
            case 1:
                l.date = Date(v->dTransDate);
                // Kind 0 raises the value and kind 1 lowers it, each shown as a positive amount: a
                // sheet from 10000 to 12000 puts 2000 in column 4, one from 12000 to 9000 puts
                // 3000 in column 5.
                l.Set(v->iOptType == 0 ? 4 : 5, v->iOptType == 0 ? a - b : b - a);
                l.Set(6, a), l.Set(9, acc), l.Set(10, v->dblValue - acc);
                break;
            case 6:
                l.date = Date(v->dTransDate);
                l.Set(6, v->dblValue);
                // Here the sheet's before and after are accumulated depreciation: 1000 to 700 puts
                // 300 in column 7, 700 to 1000 puts it in column 8, and equal values fill neither.
                if (a - b < 0)
                    l.Set(7, b - a);
                else if (a - b > 0)
                    l.Set(8, a - b);
                l.Set(9, a), l.Set(10, v->dblValue - a);
                break;
            // Events returns only the kinds above and the reduction, so nothing else arrives here.
            // The balances are set to 0 rather than left out because the asset is gone after this
            // line.
            default:  // the reduction
                l.date = Date(v->dDisposeDate);
                l.Set(5, v->dblValue), l.Set(6, 0), l.Set(7, v->dblDecDeprT), l.Set(8, 0), l.Set(9, 0), l.Set(10, 0);
                break;
            }
            if (v->lOptID != 0)
                l.opt.Format("%d", static_cast<int>(v->lOptID));
            l.voucher = v->sZWVoucherNum;
            l.summary = assets::EventName(v->iOptType);
            finish(l, v);
        };
        const auto events = f.Events(asset, p);
        // Events come in card id order. A reduction that comes last is held back until the month's
        // depreciation is listed, so that its zero balances close the month: of three events the
        // loop then writes the first two.
        const bool disposal = !events.empty() && events.back()->iOptType == kOptReduction;
        for (size_t i = 0; i + (disposal ? 1 : 0) < events.size(); ++i)
            event(events[i]);
        if (at.monthDepr != 0) {
            CLine l;
            // Tested with count first, since runs[p] alone would insert an empty entry for a month
            // without a run.
            l.date = runs.count(p) ? runs[p] : CString();
            l.summary = "计提折旧";
            const double value = at.version ? at.version->dblValue : 0;
            if (at.version)
                l.Set(6, value);
            l.Set(8, at.monthDepr), l.Set(9, at.accumulated), l.Set(10, value - at.accumulated);
            finish(l, at.version);
        }
        if (disposal)
            event(events.back());
        // A month with neither an event nor depreciation gets no rows, not even a total.
        if (lines.empty())
            continue;
        CLine total;
        total.date = MonthText(p);
        total.summary = "本期合计";
        // These columns hold movements and are summed over the month. A sum under half a cent is
        // left blank.
        for (int col : {4, 5, 7, 8}) {
            double sum = 0;
            for (const CLine& l : lines)
                sum += l.At(col);
            if (std::abs(sum) >= 0.005)
                total.Set(col, sum);
        }
        // These are balances, so the total takes them from the month's last line instead of adding
        // them: two lines with a value of 10000 total 10000, not 20000. After a reduction they are
        // 0 and stay blank.
        for (int col : {6, 9, 10})
            if (std::abs(lines.back().At(col)) >= 0.005)
                total.Set(col, lines.back().At(col));
        for (const CLine& l : lines)
            write(l);
        write(total);
    }
}
