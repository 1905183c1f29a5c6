// The detail ledgers as rows of one window: the detail-ledger engine's
// rows written into the grid in the four amount layouts (单价 and 汇率
// columns where the layout shows them, the balance group with its price
// and rate), the key text columns of the kind row, the voucher drill-down
// of a line row, the jump back to the general ledger. A detail ledger is a
// CAuxDetailLedger row: its frame row, condition dialog, engine kind, line
// kind, key columns, the conditions it reads (subject with its sub-accounts
// of the kind, or every account of the kind; one department) and print
// texts.
#pragma once

#include <vector>

#include "AuxConditionWindow.h"
#include "AuxDetail.h"
#include "AuxLists.h"

namespace mx::assistant {

// A text column of the rows' keys: the name at that group level.
struct CAuxKeyColumnOf
{
    const char* pszCaption;
    LONG nWidth;
    int nLevel;
};

// What the print's top-left corner names.
enum class EAuxPrintLeft { Subject,
                           Dept,
                           SubjectAndDept,
                           DeptAndPerson,
                           All };

class CAuxDetailWindow;

// The combo of the ledger's object in the window (the unit 2212, the class
// 2210, the salesman 2213): its filler selects the condition member's text;
// choosing another entry writes the member and refills the window.
struct CAuxObjectCombo
{
    UINT nID;
    int (*pfnFill)(CAuxDetailWindow& w, UINT nID);
    CString CAuxConditionWindow::*pMember;
};

struct CAuxDetailLedger
{
    CAuxLedgerRow frame;
    const CAuxQueryRow* pQuery;
    CAuxDetailKind kind;
    EAuxKind aux;  // the lines' kind
    const CAuxKeyColumnOf* pKeys;
    int nKeys;
    bool bSubject;            // the subject of combo 2206 and its sub-accounts of the kind; else every account of the kind
    bool bDept;               // one department (combo 2207)
    bool bPerson;             // one person of the department (its name from the conditions)
    bool bFindByCode;         // the find's answer is an account code, met by the rows' accounts
    const char* pszSubtitle;  // "月份: %d.%02d - %d.%02d" or null
    EAuxPrintLeft printLeft;
    // The departments the department combo offers.
    int (*pfnFillDepts)(const char*, HWND, UINT, const CString&) = &FillBranchDeptCombo;
    // Analysis columns: one per direct sub-subject of the subject (the
    // multi-column ledgers); bMoneyOnly: 金额式 alone, the layout combo hidden.
    bool bAnalysis = false;
    bool bMoneyOnly = false;
    // Further kinds the accounts below the subject and the lines must carry
    // (the department of a unit ledger by department).
    CAuxKindSet alsoKinds;
    // The row's own conditions, once the accounts are chosen: the units,
    // the handler; false when there is nothing to show (the hook says why).
    bool (*pfnConditions)(CAuxDetailWindow& w, CAuxDetailQuery& q) = nullptr;
    // The print's top-left text in place of printLeft; the painted text of
    // a label (empty: the window's own).
    CString (*pfnPrintLeft)(const CAuxDetailWindow& w) = nullptr;
    CString (*pfnLabel)(const CAuxDetailWindow& w, UINT nID) = nullptr;
    // A second grouping the window's combo 10000 offers: the combo's two
    // texts, the kind and key columns of the second.
    const char* const* ppGroupings = nullptr;
    const CAuxDetailKind* pRegrouped = nullptr;
    const CAuxKeyColumnOf* pRegroupedKeys = nullptr;
    // The object combo of the window; null: none.
    const CAuxObjectCombo* pObjectCombo = nullptr;
    // 科目转换 (50021): the account column shows the names (1) or the codes
    // (0) at the start and the command switches them; -1: no switch, the
    // column shows "code name".
    int nSubjectNames = -1;
};

// The detail grid's columns and a row of the model (appended, or written
// into row nAt of a grid sized beforehand); the layout kind 0..3,
// the subject's conversion method (1: foreign × rate = money).
MX_API void LayoutDetailGrid(CMxGrid& grid, const CAuxDetailLedger& ledger, int nKind,
                             const std::vector<CString>& analysis = {}, const CAuxKeyColumnOf* pKeys = nullptr);
MX_API void WriteDetailRow(CMxGrid& grid, const CAuxDetailLedger& ledger, int nKind, int nRateKind,
                           const CAuxDetailRow& row, const std::vector<CString>& keyTexts, LONG nAt = -1);
// Unit price (money ÷ quantity) and rate (|money ÷ foreign| by method 1,
// else |foreign ÷ money|); false for a zero divisor (the cell stays empty).
MX_API bool AuxUnitPrice(const CBookAmounts& a, double& price);
MX_API bool AuxRate(const CBookAmounts& a, int nRateKind, double& rate);

class MX_API CAuxDetailWindow : public CAuxConditionWindow
{
public:
    // registerTemplates registers the templates of the ledger's file.
    CAuxDetailWindow(const CAuxDetailLedger& ledger, void (*registerTemplates)(), CWnd* pParent);
    ~CAuxDetailWindow() override;

    const CAuxDetailLedger& Ledger() const { return m_ledger; }
    void Refresh() override;
    // The rows of the last fill, one per grid row.
    const std::vector<CAuxDetailRow>& Rows() const { return m_rows; }
    int m_nRateKind = -1;
    enum { IDC_GROUPING = 10000 };
    int m_nGrouping = 0;           // the grouping of combo 10000: 0 the row's, 1 the second
    BOOL m_bSubjectNames = FALSE;  // 科目转换: the account column shows names
    enum { ID_SUBJECT_SWITCH = 50021 };
    // The engine kind and key columns of the current grouping.
    const CAuxDetailKind& Kind() const;
    const CAuxKeyColumnOf* Keys() const;

    void OnMenuVoucher();

protected:
    void OnLedgerInit() override;
    void Relayout() override;
    void DeptChanged() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    LONG FindInput() override { return m_lDeptId; }
    CString FindInputText() override { return m_strSubject; }
    LONG FindAnswer(const CAuxFindDlg& dlg) override;
    void OnDblClickGrid(LONG, LONG, LONG);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void Fill();
    CString KeyText(int nLevel, const CAuxDetailRow& row);
    const CAuxDetailLedger& m_ledger;
    std::vector<CAuxDetailRow> m_rows;
    std::map<LONG, CString> m_deptNames, m_personNames, m_accountNames, m_unitNames;
    std::map<std::pair<CString, LONG>, CString> m_itemNames;
    // The analysis columns of the subject: codes and captions.
    std::vector<CString> m_analysisCodes, m_analysisCaptions;
};

}  // namespace mx::assistant
