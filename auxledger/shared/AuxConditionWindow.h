// The ledger windows that keep conditions: the subject (2206), department
// (2207) and layout (2201) combos, their members, the condition dialog of
// the window's row, the conditions a jump writes, and the layout step of a
// subject (its layouts, direction and quantity and currency labels).
#pragma once

#include <memory>
#include <vector>

#include "AuxLedgerFrame.h"
#include "AuxQueryDlg.h"
#include "UsefulCombox.h"

namespace mx::assistant {

// A ledger window with conditions: the subject, department and layout
// combos and members, the condition dialog of its row, a jump's conditions
// taken, the layout step of a subject.
class MX_API CAuxConditionWindow : public CAuxLedgerWindow
{
public:
    enum { IDC_SUBJECT = 2206,
           IDC_DEPT = 2207,
           IDC_LAYOUT = 2201 };

    CAuxConditionWindow(const CAuxLedgerRow& row, const CAuxQueryRow& query, CWnd* pParent);
    ~CAuxConditionWindow() override;

    BOOL OnCommandQuery() override;
    void TakeJump(const CAssistantJumpConditions& c) override;

    // The conditions.
    CString m_strSubject, m_strDept, m_strPerson, m_strLayout;
    LONG m_lDeptId = 0, m_lPersonId = 0;
    // The unit (its lEnterId found at each fill), the unit class and the
    // salesman ("其它": none) of the unit ledgers.
    CString m_strUnitName, m_strClass, m_strSalesman;
    LONG m_lEnterId = 0;
    // The project class (code-and-name), the project's name and its lId.
    CString m_strItemClass, m_strProject;
    LONG m_lItemId = 0;
    std::vector<LONG> m_subjectRange;  // the subject range's accounts (lId); empty: all
    int m_nFirst = 0, m_nLast = 0;
    BOOL m_bUnposted = FALSE;
    int m_nAnalysisMode = 0;  // 0 余额分析, 1 金额分析
    // The balance filter of the balance tables (CAuxQueryDlg's).
    int m_nDirection = 0;
    double m_dAmountFrom = 0, m_dAmountTo = 0;
    BOOL m_bReselect = TRUE;  // the next refresh selects the combos from the texts
    // Of the subject: its direction, the quantity and currency labels.
    int m_bDebit = 1;
    CString m_strUnit, m_strCurrency;

    CUsefulCombox m_comboSubject, m_comboDept, m_comboLayout;
    std::unique_ptr<CAuxQueryDlg> m_pQuery;

    // The layout's kind (0..3) of the current layout text.
    int LayoutKind() const;
    // "月份: %4d.%d--%4d.%d" of the months.
    CString PeriodText() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The layouts the subject allows, the subject's direction and labels.
    void SubjectLayouts();
    // The layout combo changed: refill in the new layout.
    virtual void Relayout() = 0;
    // The department combo chose another department.
    virtual void DeptChanged();
    // The department combo's choice taken and the window refreshed, when it
    // names another department than the one shown.
    void TakeChosenDept();
    // A jump's layout, months nFirst..nLast and the unposted switch.
    void JumpMonths(CAssistantJumpConditions& c, int nFirst, int nLast) const;
    // The department's id of m_strDept into m_lDeptId; false (the id kept)
    // when the name names no department.
    bool FindDeptId();
    // The text of the subject or layout combo's selection.
    static CString Selected(CComboBox& combo);
    // Selects a combo's entry of that exact text; the first when none.
    static void SelectText(CComboBox& combo, const CString& text);
    // The subject combo filled with the query row's subjects.
    bool FillSubjects();
    // The same at the window's start: without a subject the window says so
    // and ends.
    bool FillSubjectsOrEnd();
    // The right-hand print text of the layout: the quantity and currency labels.
    CString LayoutLabels() const;

private:
    const CAuxQueryRow& m_queryRow;
};

}  // namespace mx::assistant
