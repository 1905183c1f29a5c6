// The condition window's shared steps.
#include "AuxConditionWindow.h"

#include "AuxBalanceGrid.h"
#include "AuxLists.h"
#include "BookData.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MxbaseGlobals.h"

namespace mx::assistant {


// The query row is kept by reference, and the condition dialog is later built from it, so it must
// outlive the window.
CAuxConditionWindow::CAuxConditionWindow(const CAuxLedgerRow& row, const CAuxQueryRow& query, CWnd* pParent)
    : CAuxLedgerWindow(row, pParent), m_queryRow(query)
{
}

CAuxConditionWindow::~CAuxConditionWindow() = default;

void CAuxConditionWindow::DoDataExchange(CDataExchange* pDX)
{
    CAuxLedgerWindow::DoDataExchange(pDX);
    // A template may lack the subject or department combo, and its member then stays without a
    // window. The layout combo is bound without a test, so each template must have it.
    if (GetDlgItem(IDC_SUBJECT))
        DDX_Control(pDX, IDC_SUBJECT, m_comboSubject);
    if (GetDlgItem(IDC_DEPT))
        DDX_Control(pDX, IDC_DEPT, m_comboDept);
    DDX_Control(pDX, IDC_LAYOUT, m_comboLayout);
}

// The dialog is made once and kept, so its fields are overwritten with the window's conditions at
// each opening; values left from a cancelled one do not return. Ids are not handed in but come
// back with the names. Cancel leaves the window's conditions untouched. A new condition has to be
// copied in both directions.
BOOL CAuxConditionWindow::OnCommandQuery()
{
    if (!m_pQuery)
        m_pQuery = std::make_unique<CAuxQueryDlg>(m_queryRow, nullptr);
    CAuxQueryDlg& q = *m_pQuery;
    q.m_strSubject = m_strSubject;
    q.m_strDept = m_strDept;
    q.m_strPerson = m_strPerson;
    q.m_strUnitName = m_strUnitName;
    q.m_strClass = m_strClass;
    q.m_strSalesman = m_strSalesman;
    q.m_strItemClass = m_strItemClass;
    q.m_strProject = m_strProject;
    q.m_subjectRange = m_subjectRange;
    q.m_nFirst = m_nFirst;
    q.m_nLast = m_nLast;
    q.m_bUnposted = m_bUnposted;
    q.m_nAnalysisMode = m_nAnalysisMode;
    q.m_nDirection = m_nDirection;
    q.m_dAmountFrom = m_dAmountFrom;
    q.m_dAmountTo = m_dAmountTo;
    if (q.DoModal() != IDOK)
        return FALSE;
    m_strSubject = q.m_strSubject;
    m_strDept = q.m_strDept;
    m_lDeptId = q.m_lDeptId;
    m_strPerson = q.m_strPerson;
    m_lPersonId = q.m_lPersonId;
    m_strUnitName = q.m_strUnitName;
    m_lEnterId = q.m_lEnterId;
    m_strClass = q.m_strClass;
    m_strSalesman = q.m_strSalesman;
    m_strItemClass = q.m_strItemClass;
    m_strProject = q.m_strProject;
    m_lItemId = q.m_lItemId;
    m_subjectRange = q.m_subjectRange;
    m_nFirst = q.m_nFirst;
    m_nLast = q.m_nLast;
    m_bUnposted = q.m_bUnposted;
    m_nAnalysisMode = q.m_nAnalysisMode;
    m_nDirection = q.m_nDirection;
    m_dAmountFrom = q.m_dAmountFrom;
    m_dAmountTo = q.m_dAmountTo;
    m_bReselect = TRUE;
    return TRUE;
}

// The class, the unit and project ids and the balance filter are not set here and keep their
// values. Nothing is read yet: the flag makes the next refresh select the combos from these texts.
void CAuxConditionWindow::TakeJump(const CAssistantJumpConditions& c)
{
    m_strSubject = c.strSubject;
    m_strDept = c.strDept;
    m_lDeptId = c.lDeptId;
    m_strPerson = c.strPerson;
    m_lPersonId = c.lPersonId;
    m_strUnitName = c.strUnit;
    m_strItemClass = c.strItemClass;
    m_strProject = c.strProject;
    m_strSalesman = c.strSalesman;
    m_subjectRange = c.subjectIds;
    m_strLayout = c.strLayout;
    m_nFirst = c.nFirst;
    m_nLast = c.nLast;
    m_bUnposted = c.bUnposted ? TRUE : FALSE;
    m_bReselect = TRUE;
}

int CAuxConditionWindow::LayoutKind() const { return AuxLayoutKind(m_strLayout); }

// Both ends use the logon year: in 2024, months 1 to 3 give 月份: 2024.1--2024.3.
CString CAuxConditionWindow::PeriodText() const
{
    CString s;
    s.Format("月份: %4d.%d--%4d.%d", g_tmLogonTime.wYear, m_nFirst, g_tmLogonTime.wYear, m_nLast);
    return s;
}

CString CAuxConditionWindow::Selected(CComboBox& combo)
{
    CString text;
    // A combo the template lacks has no window and yields an empty text, like one without a
    // selection.
    const int sel = combo.GetSafeHwnd() ? combo.GetCurSel() : -1;
    if (sel >= 0)
        combo.GetLBText(sel, text);
    return text;
}

void CAuxConditionWindow::SelectText(CComboBox& combo, const CString& text)
{
    SelectComboText(combo.GetSafeHwnd(), text, true);
}

bool CAuxConditionWindow::FillSubjectsOrEnd()
{
    if (FillSubjects())
        return true;
    BookMessage(this, "没有符合条件的科目!");
    EndDialog(IDCANCEL);
    return false;
}

// The query row decides between the parent subjects of its kind and the subjects of its filter.
// The combo's count is tested too, so true means there is an entry to select.
bool CAuxConditionWindow::FillSubjects()
{
    const int filled =
        m_queryRow.bParentSubjects
            ? FillAssSubjectCombo(g_lpszMqZwDBName, m_hWnd, IDC_SUBJECT, m_strSubject, m_queryRow.parentKind)
            : CInitComboFun::InitCodeComb_1Blank(g_lpszMqZwDBName, m_queryRow.pszSubjectFilter, m_hWnd, IDC_SUBJECT,
                                                 m_strSubject);
    return filled != 0 && m_comboSubject.GetCount() > 0;
}

// m_strSubject must be settled before this call. The layout text is read back from the combo, so
// it names an entry the combo offers, or is empty when none is selected.
void CAuxConditionWindow::SubjectLayouts()
{
    int rate = 0;
    CInitComboFun::InitAmountCombox(g_lpszMqZwDBName, m_hWnd, IDC_LAYOUT, m_strSubject, m_bDebit, m_strUnit,
                                    m_strCurrency, rate, m_strLayout);
    m_strLayout = Selected(m_comboLayout);
}

CString CAuxConditionWindow::LayoutLabels() const
{
    const int kind = LayoutKind();
    if (kind == 1)
        return m_strUnit;
    if (kind == 2)
        return m_strCurrency;
    // Kind 3 shows both labels on two lines; kind 0 falls through to an empty text.
    if (kind == 3)
        return m_strUnit + "\n" + m_strCurrency;
    return CString();
}

// Does nothing here, so a window with a department combo must override it to react to a choice.
void CAuxConditionWindow::DeptChanged() {}

// The id is looked up by name, and name and id change together only when it is valid and new;
// otherwise the window is not refreshed.
void CAuxConditionWindow::TakeChosenDept()
{
    const CString name = Selected(m_comboDept);
    LONG id = 0;
    if (CGetData::GetDeptID(g_lpszMqZwDBName, name, id) && id > 0 && id != m_lDeptId) {
        m_strDept = name;
        m_lDeptId = id;
        Refresh();
    }
}

// The months are parameters so that a caller can hand over a span other than the window's own.
void CAuxConditionWindow::JumpMonths(CAssistantJumpConditions& c, int nFirst, int nLast) const
{
    c.strLayout = m_strLayout;
    c.nFirst = nFirst;
    c.nLast = nLast;
    c.bUnposted = m_bUnposted != FALSE;
}

bool CAuxConditionWindow::FindDeptId()
{
    // A local id, so that a failed lookup cannot overwrite m_lDeptId.
    LONG id = 0;
    if (!CGetData::GetDeptID(g_lpszMqZwDBName, m_strDept, id) || id <= 0)
        return false;
    m_lDeptId = id;
    return true;
}

BOOL CAuxConditionWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The combo already holds the new selection when CBN_SELCHANGE arrives. A new subject needs a
    // full Refresh because its layouts and labels may differ; a new layout needs only Relayout.
    // For the department nothing is stored here, so DeptChanged can still compare with the old
    // one.
    if (HIWORD(wParam) == CBN_SELCHANGE) {
        switch (LOWORD(wParam)) {
        case IDC_SUBJECT:
            m_strSubject = Selected(m_comboSubject);
            Refresh();
            Invalidate();
            return TRUE;
        case IDC_LAYOUT:
            m_strLayout = Selected(m_comboLayout);
            Relayout();
            return TRUE;
        case IDC_DEPT:
            DeptChanged();
            return TRUE;
        default:
            break;
        }
    }
    return CAuxLedgerWindow::OnCommand(wParam, lParam);
}

}  // namespace mx::assistant
