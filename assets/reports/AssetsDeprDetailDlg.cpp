// The depreciation detail table and its conditions.
#include "AssetsDeprDetailDlg.h"

#include "AssetsFigures.h"
#include "AssetsRow.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PickFunctions.h"

namespace {

// Column 0 is the asset type's label; the others are amounts.
LONG Align(LONG c, LONG) { return c == 0 ? kGridAlignLeft : kGridAlignRight; }

const CAssetsReportRow kRow{
    IDD_ASSETS_DEPRDETAIL,
    "固定资产折旧明细表",
    560,
    300,
    78,
    [] {
        return std::vector<DLGITEMDATA>{
            DlgLText("", IDC_DD_DEPTLABEL, 10, 64, 150, 10), DlgLText("期间：", IDC_STATIC, 170, 64, 24, 10),
            DlgComboBox(IDC_AR_PERIOD, 196, 62, 70, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP)};
    },
    {{307, ID_AR_PRINT}, {306, ID_AR_PREVIEW}, {305, ID_AR_OUTPUT}, {0, 0}, {309, ID_AR_SAVE}, {0, 0}, {300, ID_AR_HELP}, {301, ID_AR_EXIT}},
    Align};

void RegisterQuery()
{
    // Runs once per process, however many times the conditions dialog is constructed.
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_ASSETS_DEPRDETAIL_QUERY;
        d.dwStyle |= DS_CENTER;
        d.cx = 200, d.cy = 90;
        d.lpszCaption = "折旧明细查询";
        d.items = {
            DlgLText("部门名称：", IDC_STATIC, 12, 14, 44, 10),
            DlgEditText(IDC_DQ_DEPT, 60, 12, 100, 12, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgPushButton("...", IDC_DQ_PICK, 164, 12, 20, 12, WS_TABSTOP),
            DlgLText("期间：", IDC_STATIC, 12, 36, 44, 10),
            DlgComboBox(IDC_AR_PERIOD, 60, 34, 80, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 84, 68, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 140, 68, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

}  // namespace

CAssetsDeprDetailQueryDlg::CAssetsDeprDetailQueryDlg(CWnd* pParent)
    : CMxQueryDialog(IDD_ASSETS_DEPRDETAIL_QUERY, pParent)
{
    RegisterQuery();
}

BOOL CAssetsDeprDetailQueryDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_period.SubclassDlgItem(IDC_AR_PERIOD, this);
    // The login month is offered as the default, using the same month list as the report window.
    CAssetsReportDlg::FillMonths(m_period, g_tmLogonTime.wMonth);
    CenterWindow();
    return TRUE;
}

BOOL CAssetsDeprDetailQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_DQ_PICK && HIWORD(wParam) == BN_CLICKED) {
        // Without current account information the picker gets 0 as the account id.
        const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
        const CString name = DeptReferenceDlgEx(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName),
                                                g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), acc ? acc->lId : 0);
        // An empty result leaves the department already typed in the field.
        if (!name.IsEmpty())
            SetDlgItemText(IDC_DQ_DEPT, name);
        return TRUE;
    }
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

// The dialog closes with IDOK only when both conditions hold. A wrong entry shows a message, puts
// the focus on its field and leaves the dialog open, so after IDOK the caller can rely on
// m_nPeriod being set and m_strDept being a code or empty.
void CAssetsDeprDetailQueryDlg::OnOK()
{
    GetDlgItemText(IDC_DQ_DEPT, m_strDeptName);
    m_strDeptName.Trim();
    // Emptied before the lookup, so a blank name means all departments and no code from an earlier
    // attempt stays behind.
    m_strDept.Empty();
    if (!m_strDeptName.IsEmpty()) {
        // The name reaches the query as a quoted literal.
        assets::CCells cells;
        // FirstRow is false for a failed query as well as for an unknown name, so both show the
        // same message, as does a NULL code. If several departments share the name, the first row
        // returned decides.
        if (!assets::FirstRow("SELECT sDeptId FROM Dept WHERE sDeptName = " + assets::Quote(m_strDeptName), cells) ||
            cells.empty() || !cells[0]) {
            ::MessageBox(m_hWnd, kDeptNotFound, "翎澈固定资产", MB_OK | MB_ICONWARNING);
            GetDlgItem(IDC_DQ_DEPT)->SetFocus();
            return;
        }
        m_strDept = cells[0]->c_str();
    }
    const int sel = m_period.GetCurSel();
    if (sel < 0) {
        ::MessageBox(m_hWnd, "请选择期间！", "翎澈固定资产", MB_OK | MB_ICONWARNING);
        m_period.SetFocus();
        return;
    }
    // Index 0 is January: index 4 gives period 5.
    m_nPeriod = sel + 1;
    EndDialog(IDOK);
}

// The conditions are only stored here; Start applies them once the window's controls exist.
CAssetsDeprDetailDlg::CAssetsDeprDetailDlg(int period, const CString& dept, const CString& deptName, CWnd* pParent)
    : CAssetsReportDlg(kRow, pParent), m_nPeriod(period), m_strDept(dept), m_strDeptName(deptName)
{
}

// The department is fixed for the life of the window and appears both in the label and in the page
// head. Only the period can change later, so OnWindowCommand renews just that caption.
void CAssetsDeprDetailDlg::Start()
{
    m_period.SubclassDlgItem(IDC_AR_PERIOD, this);
    FillMonths(m_period, m_nPeriod);
    SetDlgItemText(IDC_DD_DEPTLABEL, "部门名称：" + m_strDeptName);
    LoadTemplate("折旧明细表");
    m_grid.SetPageHeadCellCaption("period", PeriodText(m_nPeriod));
    m_grid.SetPageHeadCellCaption("departname", "部门名称：" + m_strDeptName);
    FillTable();
}

// m_nPeriod follows the combo before the refill, because FillTable takes the month from the member
// and not from the control.
BOOL CAssetsDeprDetailDlg::OnWindowCommand(UINT nId, UINT nCode)
{
    if (nId != IDC_AR_PERIOD || nCode != CBN_SELCHANGE)
        return FALSE;
    if (m_period.GetCurSel() >= 0) {
        m_nPeriod = m_period.GetCurSel() + 1;
        m_grid.SetPageHeadCellCaption("period", PeriodText(m_nPeriod));
        FillTable();
    }
    return TRUE;
}

void CAssetsDeprDetailDlg::FillTable()
{
    CReportWait wait(*this);
    // The old rows go before the figures are read, so a failed read leaves the table empty.
    m_grid.SetRowCount(0);
    assets::CAssetsFigures f;
    if (!ReadFigures(f))
        return;
    const auto types = ReportNames("SELECT sNum, sName FROM AS_AssetTypes");
    // An empty m_strDept selects all departments.
    const auto rows = assets::DeprDetailRows(f, m_nPeriod, m_strDept.GetString());
    LONG n = 1;
    assets::CDeprDetailRow total;
    for (const assets::CDeprDetailRow& r : rows) {
        const auto it = types.find(r.type);
        // The code follows the name in brackets. A type 01 that has no name shows as "(01)", so
        // the row can still be identified.
        const CString label = CString(it == types.end() ? "" : it->second.c_str()) + "(" + r.type.c_str() + ")";
        Line(n++, {label, Money(r.valueBefore), Money(r.deprBefore), Money(r.increase), Money(r.decrease),
                   Money(r.value), Money(r.depr)});
        // The totals add the figures themselves, not the formatted texts. A column added to the
        // rows needs its sum here and its cell in the totals line below, in the same order.
        total.valueBefore += r.valueBefore, total.deprBefore += r.deprBefore, total.increase += r.increase;
        total.decrease += r.decrease, total.value += r.value, total.depr += r.depr;
    }
    if (!rows.empty())
        Line(n, {"合计", Money(total.valueBefore), Money(total.deprBefore), Money(total.increase),
                 Money(total.decrease), Money(total.value), Money(total.depr)});
}
