// The depreciation allocation table.
#include "AssetsDeprAllocationDlg.h"

#include "AssetsFigures.h"
#include "MxbaseGlobals.h"

namespace {

// The two modes: template, the group key and the table of its names.
struct CAllocMode
{
    // Passed to LoadTemplate whenever the mode changes.
    const char* rtm;
    bool byDept;
    const char* names;
};
// Indexed by m_nMode, so the type row must stay first and the department row second.
const CAllocMode kModes[] = {
    {"折旧分配表class", false, "SELECT sNum, sName FROM AS_AssetTypes"},
    {"折旧分配表depart", true, "SELECT sDeptId, sDeptName FROM Dept"},
};

// Only the last column, the amount, is right-aligned: of five columns, that is index 4.
LONG Align(LONG c, LONG n) { return c == n - 1 ? kGridAlignRight : kGridAlignLeft; }

const CAssetsReportRow kRow{
    IDD_ASSETS_DEPRALLOC,
    "固定资产折旧分配表",
    520,
    300,
    78,
    [] {
        return std::vector<DLGITEMDATA>{
            DlgLText("期间：", IDC_STATIC, 10, 64, 24, 10),
            DlgComboBox(IDC_AR_PERIOD, 36, 62, 70, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP),
            DlgAutoRadio("按类别分配", IDC_DA_BYTYPE, 130, 63, 70, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("按部门分配", IDC_DA_BYDEPT, 205, 63, 70, 10, 0)};
    },
    {{307, ID_AR_PRINT}, {306, ID_AR_PREVIEW}, {0, 0}, {309, ID_AR_SAVE}, {0, 0}, {300, ID_AR_HELP}, {301, ID_AR_EXIT}},
    Align};

// A code without a name gives an empty cell, so its row and its amount still appear.
CString Name(const std::map<std::string, std::string>& names, const std::string& key)
{
    const auto it = names.find(key);
    return it == names.end() ? CString() : CString(it->second.c_str());
}

}  // namespace

CAssetsDeprAllocationDlg::CAssetsDeprAllocationDlg(CWnd* pParent) : CAssetsReportDlg(kRow, pParent) {}

// The radio button checked here has to agree with m_nMode, which starts at 0. The caption is set
// after the template is loaded and before the rows are written.
void CAssetsDeprAllocationDlg::Start()
{
    m_period.SubclassDlgItem(IDC_AR_PERIOD, this);
    FillMonths(m_period, g_tmLogonTime.wMonth);
    CheckRadioButton(IDC_DA_BYTYPE, IDC_DA_BYDEPT, IDC_DA_BYTYPE);
    LoadTemplate(kModes[m_nMode].rtm);
    m_grid.SetPageHeadCellCaption("period", PeriodText(g_tmLogonTime.wMonth));
    FillTable();
}

// A mode click and a month change share the refill at the end. The click also loads another
// template, which is why the period caption is set again in both cases. Other notifications return
// FALSE as not handled.
BOOL CAssetsDeprAllocationDlg::OnWindowCommand(UINT nId, UINT nCode)
{
    if ((nId == IDC_DA_BYTYPE || nId == IDC_DA_BYDEPT) && nCode == BN_CLICKED) {
        m_nMode = nId == IDC_DA_BYDEPT ? 1 : 0;
        LoadTemplate(kModes[m_nMode].rtm);
    } else if (!(nId == IDC_AR_PERIOD && nCode == CBN_SELCHANGE)) {
        return FALSE;
    }
    const int sel = m_period.GetCurSel();
    if (sel >= 0) {
        // The combo lists the months from January, so index 0 is month 1.
        m_grid.SetPageHeadCellCaption("period", PeriodText(sel + 1));
        FillTable();
    }
    return TRUE;
}

void CAssetsDeprAllocationDlg::FillTable()
{
    CReportWait wait(*this);
    // Clearing first means that a missing selection or a failed read leaves an empty table, not
    // the figures of the previous month or mode.
    m_grid.SetRowCount(0);
    const int sel = m_period.GetCurSel();
    if (sel < 0)
        return;
    const CAllocMode& mode = kModes[m_nMode];
    std::vector<assets::CAllocRow> rows;
    if (!ReadFigures(assets::AllocationRows(sel + 1, mode.byDept, rows)))
        return;
    const auto names = ReportNames(mode.names);
    const auto accounts = ReportNames("SELECT sCode, sCodeName FROM Code");
    LONG n = 1;
    double total = 0;
    for (const assets::CAllocRow& r : rows) {
        Line(n++, {r.key.c_str(), Name(names, r.key), r.account.c_str(), Name(accounts, r.account), Money(r.depr)});
        total += r.depr;
    }
    if (!rows.empty())
        Line(n, {"合计", "", "", "", Money(total)});
}
