// The condition dialogs of the auxiliary ledgers as one dialog with a row
// per dialog: which controls it has (subject combo 2206 and its filter,
// department edit 8052 with its picker 2006, the month pair 2201/2202, the
// unposted check 2601 and its text), the message when no subject can be
// listed and the department checks with their messages. OK hands back the
// members; Cancel puts the members back and forgets what was typed.
#pragma once

#include <vector>

#include "AuxKinds.h"
#include "BookFrame.h"
#include "CString.h"
#include "MxExport.h"
#include "UsefulCombox.h"

namespace mx::assistant {

struct CAuxQueryRow
{
    UINT nTemplate;
    const char* pszCaption;
    const char* pszSubjectFilter;  // the subject combo's Code filter; null: no subject combo
    const char* pszNoSubject;      // shown (and the dialog cancelled) when it lists nothing
    bool bDept;                    // department edit with its picker
    const char* pszDeptEmpty;      // the department checks' messages; null: empty is every department
    const char* pszDeptUnknown;
    bool bMonths;             // the month pair
    const char* pszUnposted;  // the check box's text
    // The person checks: the department must have lines of the kind (the
    // condition on AssAcc and UnregSub rows, the message), then the person
    // edit 2111 with its picker 2007, its messages in check order.
    const char* pszDeptLines = nullptr;
    const char* pszDeptLinesMessage = nullptr;
    bool bPerson = false;
    const char* pszPersonEmpty = nullptr;
    const char* pszPersonUnknown = nullptr;
    const char* pszPersonElsewhere = nullptr;
    const char* pszPersonLines = nullptr;
    // The subject combo lists the parents of the kind's sub-accounts
    // (FillAssSubjectCombo) instead of the filter's accounts; the analysis
    // method radios 2464 余额分析 / 2409 金额分析.
    bool bParentSubjects = false;
    EAuxKind parentKind = EAuxKind::Dept;
    bool bAnalysisMode = false;
    // The unit edit 2115 with its picker 2028: OK takes the first unit of
    // that exact name (in lId order), else shows the messages.
    bool bUnit = false;
    const char* pszUnitEmpty = nullptr;  // null: an empty name is an unknown one
    const char* pszUnitUnknown = nullptr;
    // The unit class combo 2210 (the classes, then "其它" for units of none)
    // and the salesman combo 2213 (the handler names of the subject's lines
    // and its sub-accounts' once each, then "其它" for lines naming none).
    bool bClass = false;
    bool bSalesman = false;
    // The subject range of the accounts of pszRangeFilter: button 2009
    // shows list boxes 1008 (not chosen) and 1009 (chosen) with the move
    // buttons; OK hands back the chosen accounts' ids (none: every one).
    const char* pszRangeFilter = nullptr;
    // The balance filter of the person balance tables: the side radios 2405
    // 双方余额 / 2406 借方余额 / 2407 贷方余额 and the bounds 2113 and 2114.
    bool bBalanceFilter = false;
    // The project class combo 2211 (code-and-name of ProjClass) and the
    // project edit 2117 with its picker 2015: OK takes the item of that
    // exact name in the class's item table, else shows the messages.
    bool bProject = false;
};

MX_API extern const CAuxQueryRow kBranchSumupSubjectQuery;   // 532
MX_API extern const CAuxQueryRow kBranchSumupBranchQuery;    // 533
MX_API extern const CAuxQueryRow kBranchSumup3ColumnQuery;   // 534
MX_API extern const CAuxQueryRow kBranchDetailSubjectQuery;  // 538
MX_API extern const CAuxQueryRow kBranchDetailBranchQuery;   // 539
MX_API extern const CAuxQueryRow kBranchDetail3ColumnQuery;  // 540
MX_API extern const CAuxQueryRow kPersonDetailPersonQuery;   // 510
MX_API extern const CAuxQueryRow kPersonDetailSubjectQuery;  // 511
MX_API extern const CAuxQueryRow kPersonDetailBranchQuery;   // 512
MX_API extern const CAuxQueryRow kPersonDetail3ColumnQuery;  // 513
MX_API extern const CAuxQueryRow kPersonDetailMultiQuery;    // 514
MX_API extern const CAuxQueryRow kBranchDetailMultiQuery;    // 541
MX_API extern const CAuxQueryRow kUnitDetailSubjectQuery;    // 617
MX_API extern const CAuxQueryRow kUnitDetailUnitQuery;       // 618
MX_API extern const CAuxQueryRow kUnitDetail3ColumnQuery;    // 619
MX_API extern const CAuxQueryRow kUnitDetailClassQuery;      // 620
MX_API extern const CAuxQueryRow kUnitDetailPersonQuery;     // 621
MX_API extern const CAuxQueryRow kUnitDetailProjectQuery;    // 623
MX_API extern const CAuxQueryRow kUnitDetailMultiQuery;      // 624
MX_API extern const CAuxQueryRow kUnitDetailBranchQuery;     // 625

class MX_API CAuxQueryDlg : public CBookQueryDialog
{
public:
    enum { IDC_SUBJECT = 2206,
           IDC_FROM = 2201,
           IDC_TO = 2202,
           IDC_UNPOSTED = 2601,
           IDC_DEPT = 8052,
           IDC_DEPT_PICK = 2006,
           IDC_PERSON = 2111,
           IDC_PERSON_PICK = 2007,
           IDC_BALANCE_ANALYSIS = 2464,
           IDC_AMOUNT_ANALYSIS = 2409,
           IDC_UNIT = 2115,
           IDC_UNIT_PICK = 2028,
           IDC_CLASS = 2210,
           IDC_SALESMAN = 2213,
           IDC_RANGE = 2009,
           IDC_OTHER = 1008,
           IDC_CHOSEN = 1009,
           IDC_CHOOSE = 8351,
           IDC_CHOOSE_ALL = 8054,
           IDC_DROP = 2013,
           IDC_DROP_ALL = 2011,
           IDC_BOTH_SIDES = 2405,
           IDC_AMOUNT_FROM = 2113,
           IDC_AMOUNT_TO = 2114,
           IDC_PROJECT_CLASS = 2211,
           IDC_PROJECT = 2117,
           IDC_PROJECT_PICK = 2015 };
    CAuxQueryDlg(const CAuxQueryRow& row, CWnd* pParent);

    const CAuxQueryRow& Row() const { return m_row; }
    CString m_strSubject, m_strDept, m_strPerson;
    LONG m_lDeptId = 0, m_lPersonId = 0;
    // The unit and its lEnterId, the unit class and the salesman ("其它":
    // none) as chosen.
    CString m_strUnitName, m_strClass, m_strSalesman;
    LONG m_lEnterId = 0;
    std::vector<LONG> m_subjectRange;  // the chosen accounts' lId; empty: all
    int m_nFirst = 0, m_nLast = 0;     // 0: the business month
    int m_bUnposted = 0;
    int m_nAnalysisMode = 0;  // 0 余额分析, 1 金额分析
    // The balance filter: 0 both sides, 1 debit balances, 2 credit
    // balances; the bounds of the closing money's size (0: none).
    int m_nDirection = 0;
    double m_dAmountFrom = 0, m_dAmountTo = 0;
    // The project class (code-and-name), the project's name and its lId.
    CString m_strItemClass, m_strProject;
    LONG m_lItemId = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Say(const char* pszText);
    // AssAcc rows (or unposted lines, when they count) meeting the condition.
    bool HasLines(const char* pszCondition, LONG lDept, LONG lPerson) const;
    void FillSalesmen();
    void FillRange();
    void ShowRange(bool bShow);
    static void MoveItems(HWND hFrom, HWND hTo, bool bAll);
    bool m_bRangeShown = false;
    const CAuxQueryRow& m_row;
    CUsefulCombox m_from, m_to;
};

}  // namespace mx::assistant
