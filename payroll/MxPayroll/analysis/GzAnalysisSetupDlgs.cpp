// The analyses' setup dialogs.
#include "GzAnalysisSetupDlgs.h"

#include <mutex>

#include "GzAnalysisRules.h"
#include "GzApp.h"
#include "GzHelpers.h"
#include "GzItemSelectDlg.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// ES_NUMBER takes digits only, so no minus sign can be typed; values such as 0 or 13 still can,
// and CGzMonthRangeDlg::OnOK refuses them.
constexpr DWORD kMonthEdit = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Without CBS_SORT the list keeps insertion order, which lets FillDepts put its fixed entry at
// index 0.
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;

// Registers the three dialog templates once per process. The constructors call it, so a template
// exists before its dialog can run. If the lambda throws, the flag stays unset and the next call
// tries again.
void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Only the row's height differs between the dialogs. Each one leaves 8 units below the
        // buttons: 48 + 14 = 62 of 70, and 62 + 14 = 76 of 84.
        const auto buttons = [](short y) {
            return std::vector<DLGITEMDATA>{DlgDefPushButton("确认(&Y)", IDC_GZ_SETUP_OK, 60, y, 50, 14),
                                            DlgPushButton("取消(&N)", IDC_GZ_SETUP_CANCEL, 116, y, 50, 14)};
        };
        DLGTEMPLATEDATA r;
        r.nID = IDD_GZ_MONTHRANGE;
        r.cx = 176;
        r.cy = 70;
        r.lpszCaption = "选择分析月份";
        // A label with a mnemonic must stand directly before its control: Alt+F on the static
        // moves the focus to the next control in template order that can take it.
        r.items = {DlgLText("请输入分析月份区间：", -1, 8, 8, 120, 10), DlgLText("从(&F)", -1, 8, 26, 20, 10),
                   DlgEditText(IDC_GZ_SETUP_FROM, 30, 24, 30, 12, kMonthEdit), DlgLText("月", -1, 64, 26, 12, 10),
                   DlgLText("到(&T)", -1, 84, 26, 20, 10), DlgEditText(IDC_GZ_SETUP_TO, 106, 24, 30, 12, kMonthEdit),
                   DlgLText("月", -1, 140, 26, 12, 10)};
        // Appended last, so the tab order ends with the two buttons.
        for (DLGITEMDATA& b : buttons(48))
            r.items.push_back(b);
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);

        // Uses the same FROM and TO control ids as the month range template, because
        // CGzMonthDeptDlg inherits that dialog's data exchange and month checks.
        DLGTEMPLATEDATA d;
        d.nID = IDD_GZ_MONTHDEPT;
        d.cx = 176;
        d.cy = 84;
        d.lpszCaption = "选择分析月份和部门";
        d.items = {DlgLText("选择分析部门(&S):", -1, 8, 10, 70, 10),
                   DlgComboBox(IDC_GZ_SETUP_MONTHDEPT, 80, 8, 88, 120, kList),
                   DlgLText("分析月份区间从(&F):", -1, 8, 32, 76, 10),
                   DlgEditText(IDC_GZ_SETUP_FROM, 84, 30, 24, 12, kMonthEdit), DlgLText("月", -1, 110, 32, 10, 10),
                   DlgLText("到(&T)", -1, 122, 32, 20, 10), DlgEditText(IDC_GZ_SETUP_TO, 142, 30, 20, 12, kMonthEdit),
                   DlgLText("月", -1, 164, 32, 10, 10)};
        for (DLGITEMDATA& b : buttons(62))
            d.items.push_back(b);
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);

        DLGTEMPLATEDATA s;
        s.nID = IDD_GZ_STAFFSUMSETUP;
        s.cx = 176;
        s.cy = 84;
        s.lpszCaption = "员工工资汇总表";
        s.items = {DlgLText("请选择分析项目(&I)：", -1, 8, 10, 76, 10),
                   DlgComboBox(IDC_GZ_SETUP_STAFFITEM, 86, 8, 82, 120, kList),
                   DlgLText("请选择分析部门(&D)：", -1, 8, 32, 76, 10),
                   DlgComboBox(IDC_GZ_SETUP_STAFFDEPT, 86, 30, 82, 120, kList)};
        for (DLGITEMDATA& b : buttons(62))
            s.items.push_back(b);
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), s);
    });
}

// "全体部门" first, then the wage set's departments.
void FillDepts(CComboBox& combo)
{
    // Empties the box first so that a second call does not double the entries. A failed department
    // load is only reported; the dialog stays usable.
    combo.ResetContent();
    combo.AddString(gzan::kAllDepts);
    if (!FillDeptCombo(&combo))
        AfxMessageBox("装入部门信息到组合框失败！");
}

}  // namespace

// ---- common ------------------------------------------------------------------

BOOL CGzSetupDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons carry their own ids instead of IDOK and IDCANCEL, so the framework's default
    // handling would not reach OnOK and OnCancel. Both are virtual, so a derived dialog's checks
    // run from here.
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_GZ_SETUP_OK) {
        OnOK();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_GZ_SETUP_CANCEL) {
        OnCancel();
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// Leaves the dialog open, so the user can correct the input and press OK again.
void CGzSetupDlg::Refuse(LPCSTR lpszText, UINT nIcon, UINT nFocus)
{
    ::MessageBox(m_hWnd, lpszText, GzAppTitle(), MB_OK | nIcon);
    if (CWnd* c = GetDlgItem(static_cast<int>(nFocus))) {
        c->SetFocus();
        // The cast succeeds only for an edit. Selecting its whole text lets the next typed digit
        // replace the refused value; a combo box just gets the focus.
        if (auto* e = dynamic_cast<CEdit*>(c))
            e->SetSel(0, -1);
    }
}

// ---- months ------------------------------------------------------------------

CGzMonthRangeDlg::CGzMonthRangeDlg(CWnd* pParent) : CGzMonthRangeDlg(IDD_GZ_MONTHRANGE, pParent) {}

// Lets a derived dialog bring its own template. The public constructor delegates here too, so both
// ways register the templates.
CGzMonthRangeDlg::CGzMonthRangeDlg(UINT nIDTemplate, CWnd* pParent) : CGzSetupDlg(nIDTemplate, pParent)
{
    EnsureTemplates();
}

void CGzMonthRangeDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzSetupDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_SETUP_TO, m_edTo);
    DDX_Control(pDX, IDC_GZ_SETUP_FROM, m_edFrom);
    // An edit that holds no number makes DDX_Text report it and end the exchange, so UpdateData
    // returns FALSE. With both boxes empty, the TO box is the one reported.
    DDX_Text(pDX, IDC_GZ_SETUP_TO, m_nToMonth);
    DDX_Text(pDX, IDC_GZ_SETUP_FROM, m_nFromMonth);
}

BOOL CGzMonthRangeDlg::OnInitDialog()
{
    // The default months must be in the members before the base's OnInitDialog, which copies the
    // members into the edits; set later, they would not show.
    const gzan::Period p = gzan::AnalysisPeriod();
    m_nFromMonth = p.nFirst;
    m_nToMonth = p.nLast;
    CGzSetupDlg::OnInitDialog();
    return TRUE;
}

void CGzMonthRangeDlg::OnOK()
{
    // UpdateData must come first, since CheckFirst and the month checks read the members it fills.
    // A failure there has already been reported.
    if (!UpdateData(TRUE) || !CheckFirst())
        return;
    // Only the first failing check is reported. 3 to 3 passes as a single month; 5 to 3 is refused
    // with the focus on the TO box.
    if (m_nFromMonth < 1 || m_nFromMonth > 12)
        Refuse("起始月份错误,请重新输入.", MB_ICONWARNING, IDC_GZ_SETUP_FROM);
    else if (m_nToMonth < 1 || m_nToMonth > 12)
        Refuse("终止月份错误,请重新输入.", MB_ICONWARNING, IDC_GZ_SETUP_TO);
    else if (m_nToMonth < m_nFromMonth)
        Refuse("输入非法月份!\n终止月份不能小于起始月份。", MB_ICONERROR, IDC_GZ_SETUP_TO);
    else
        EndDialog(IDOK);
}

CGzMonthDeptDlg::CGzMonthDeptDlg(CWnd* pParent) : CGzMonthRangeDlg(IDD_GZ_MONTHDEPT, pParent) {}

void CGzMonthDeptDlg::DoDataExchange(CDataExchange* pDX)
{
    // The base exchanges the months first, so an unreadable month stops the exchange before the
    // department is read.
    CGzMonthRangeDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_SETUP_MONTHDEPT, m_cbDept);
    DDX_CBString(pDX, IDC_GZ_SETUP_MONTHDEPT, m_strDept);
}

BOOL CGzMonthDeptDlg::OnInitDialog()
{
    // The base call binds m_cbDept through DoDataExchange; the box cannot be filled before that.
    // The selection made below reaches m_strDept only with the UpdateData in OnOK.
    CGzMonthRangeDlg::OnInitDialog();
    FillDepts(m_cbDept);
    m_cbDept.SetCurSel(0);
    return TRUE;
}

BOOL CGzMonthDeptDlg::CheckFirst()
{
    // Runs after UpdateData, so m_strDept is the current choice, empty when nothing is selected.
    // The entry for all departments passes as its own text, which the caller must expect.
    if (!m_strDept.IsEmpty())
        return TRUE;
    Refuse("请先选定一个分析部门!", MB_ICONERROR, IDC_GZ_SETUP_MONTHDEPT);
    return FALSE;
}

// ---- staff summary -----------------------------------------------------------

CGzStaffSumSetupDlg::CGzStaffSumSetupDlg(CWnd* pParent) : CGzSetupDlg(IDD_GZ_STAFFSUMSETUP, pParent)
{
    EnsureTemplates();
}

void CGzStaffSumSetupDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzSetupDlg::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_GZ_SETUP_STAFFDEPT, m_strDept);
    DDX_CBString(pDX, IDC_GZ_SETUP_STAFFITEM, m_strItem);
}

BOOL CGzStaffSumSetupDlg::OnInitDialog()
{
    CGzSetupDlg::OnInitDialog();
    auto* depts = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_SETUP_STAFFDEPT));
    auto* items = static_cast<CComboBox*>(GetDlgItem(IDC_GZ_SETUP_STAFFITEM));
    FillDepts(*depts);
    if (!FillItemCombo(items))
        AfxMessageBox("装入分析项目信息到组合框失败！");
    // Keeps only items of style 1 or 8. Runs from the end because a deletion moves the later
    // entries down: after deleting entry 4, the old entry 5 becomes 4, and it has been checked
    // already.
    for (int i = items->GetCount() - 1; i >= 0; --i) {
        CString name;
        items->GetLBText(i, name);
        const int style = GetItemStyleByName(name);
        if (style != 8 && style != 1)
            items->DeleteString(static_cast<UINT>(i));
    }
    m_strDept = gzan::kAllDepts;
    m_strItem = "实发合计";
    // SelectString searches from the start and matches by prefix. If nothing matches, no entry
    // gets selected and OnOK refuses until the user chooses one.
    depts->SelectString(-1, m_strDept);
    items->SelectString(-1, m_strItem);
    return TRUE;
}

void CGzStaffSumSetupDlg::OnOK()
{
    // Reads the selected entry straight from the list, without UpdateData. No selection gives an
    // empty string, which the checks below rely on.
    auto text = [this](UINT id) {
        auto* c = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(id)));
        CString t;
        if (c && c->GetCurSel() >= 0)
            c->GetLBText(c->GetCurSel(), t);
        return t;
    };
    // The members are overwritten before the checks, so they hold a valid pair only when the
    // dialog ends with IDOK.
    m_strItem = text(IDC_GZ_SETUP_STAFFITEM);
    m_strDept = text(IDC_GZ_SETUP_STAFFDEPT);
    if (m_strItem.IsEmpty())
        Refuse("请先选定一个分析项目!", MB_ICONERROR, IDC_GZ_SETUP_STAFFITEM);
    else if (m_strDept.IsEmpty())
        Refuse("请先选定一个分析部门!", MB_ICONERROR, IDC_GZ_SETUP_STAFFDEPT);
    else
        EndDialog(IDOK);
}
