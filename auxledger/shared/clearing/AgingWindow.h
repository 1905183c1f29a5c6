// The aging windows of every party kind (帐龄分析) and their conditions with
// the aging periods: the aging engine over the subjects of a scope (one
// chosen subject, or every receivable or payable subject of the kind) at a
// cut-off date, on home money or on the foreign amounts of a currency, all
// lines or the uncleared ones; the five periods of the kind's _Ages rows
// edited in the dialog's grid (each entry checked against its neighbours)
// and written on OK in one transaction, Cancel writing nothing. A window is
// a class per kind passing its row of CAgingWindowRow.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "AgePeriods.h"
#include "Aging.h"
#include "AuxLedgerFrame.h"
#include "BookFrame.h"
#include "ClearGrid.h"
#include "ClearParty.h"
#include "MxGrid.h"
#include "OleDateTime.h"

namespace mx::assistant {

class CAgingQueryDlg;

struct CAgingWindowRow
{
    const CClearParty& party;
    const CAuxLedgerRow& ledger;  // the result window
    UINT nQueryTemplate;
    const char* pszQueryCaption;
    const char* pszUnclearedLabel;  // the line choice 2411
    const char* pszDateLabel;       // the cut-off date's label
    const CSubjectScope* pScopes;   // none: one chosen subject, no radios
    int nScopes;
    const char* pszKeyColumns[2];  // the party's two text columns
    const char* pszCountLabel;     // the summary row of the party count
    const char* pszNoData;         // said after "没有查到符合要求的科目。"; null: nothing more
    // The party's two texts of a row.
    void (*pfnTexts)(const CAgingRow& row, CString& first, CString& second);
    // The kind's own conditions dialog.
    std::unique_ptr<CAgingQueryDlg> (*pfnNewQuery)();
};

class MX_API CAgingQueryDlg : public CBookQueryDialog
{
public:
    enum { IDC_SUBJECT = 2206,
           IDC_FOREIGN = 2602,
           IDC_DATE = 2101,
           IDC_DATE_PICK = 2001,
           IDC_CURRENCY = 2209,
           IDC_GRID = 8310,
           IDC_ALL = 2410,
           IDC_UNCLEARED = 2411 };
    CAgingQueryDlg(const CAgingWindowRow& row, CWnd* pParent);

    CString m_strSubject, m_strCode;  // "name(code)" and its code
    LONG m_lCodeId = 0;
    int m_nScope = 0;           // the row's scope (0: the chosen subject)
    std::vector<LONG> m_codes;  // the subjects aged, on OK
    CString m_strEndDate;       // as typed, checked
    COleDateTime m_dtEnd;
    BOOL m_bForeignAging = FALSE;
    CString m_strCurrency;
    int m_nAgingScope = 0;  // 0 all lines, 1 the uncleared ones
    CAgeLengths m_lengths = kDefaultAgeLengths;
    std::array<CString, kAgeBuckets> m_labels;
    CMxGrid m_grid;

    const CAgingWindowRow& Row() const { return m_row; }
    // The grid's edit of a period's days (its GridEdited event).
    void OnAgeCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnAgeCellSelected(LONG nRow, LONG nCol);
    DECLARE_EVENTSINK_MAP()

private:
    void Say(const char* pszText);
    void FillPeriods();
    void FillCurrency();
    void TakeScope(int nScope);
    // The subjects of the scope (the chosen one for scope 0); false when the
    // read fails.
    bool ScopeSubjects(std::vector<LONG>& ids);
    const CAgingWindowRow& m_row;
    CAgeLengths m_edited = kDefaultAgeLengths;
    bool m_bRefusing = false;
};

class MX_API CAgingResultDlg : public CAuxLedgerWindow
{
public:
    CAgingResultDlg(const CAgingWindowRow& row, CWnd* pParent);
    ~CAgingResultDlg() override;

    BOOL OnCommandQuery() override;
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}

    const CAgingResult& Result() const { return m_result; }
    std::unique_ptr<CAgingQueryDlg> m_pQuery;

protected:
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions&) override { return false; }
    CString LabelText(UINT nID) override;

private:
    void SetCountCell(LONG nRow, LONG nCol, const CString& strCount);
    const CAgingWindowRow& m_row;
    CAgingResult m_result;
};

}  // namespace mx::assistant
