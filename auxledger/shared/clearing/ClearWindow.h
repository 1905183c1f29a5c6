// The clearing windows of every party kind (往来两清): the posted lines of
// one party account up to a day with their clearing state, cleared and
// reopened by a double click on the 两清 column (a checked write), matched
// automatically, every mark of the kind reopened at once (放弃), checked,
// drilled down to their vouchers. A window is a class per kind over
// CClearWindow passing its row; its conditions, combos, jump and the text
// of the group column (none, or a line's department, project or salesman)
// are its own.
#pragma once

#include <memory>
#include <vector>

#include "AuxLedgerFrame.h"
#include "ClearDialogs.h"
#include "ClearGrid.h"
#include "ClearLines.h"
#include "OleDateTime.h"
#include "UsefulCombox.h"

namespace mx::assistant {

struct CClearWindowRow
{
    const CClearParty& party;
    const CAuxLedgerRow& ledger;
    CClearGridWidths widths;
    const char* pszNoLines;  // 联查凭证 without a line
};

class MX_API CClearWindow : public CAuxLedgerWindow
{
public:
    CClearWindow(const CClearWindowRow& row, CWnd* pParent);

    // A double click on a cell (also the grid's event).
    void OnGridDblClick(LONG nFlags, LONG nRow, LONG nCol);

    const std::vector<CClearLine>& Lines() const { return m_lines; }
    int ClearColumn() const { return m_cols.nClear; }
    int AmountKind() const { return m_nAmountKind; }

protected:
    // Lists the account's lines (the subject by its code) dated before the
    // day, with the group column named pszGroup (null: none) and the totals
    // row's label; false when nothing could be read (the grid is empty).
    bool ListLines(const CString& strCode, const LONG keys[2], const COleDateTime& before, const char* pszGroup,
                   const char* pszTotal);
    // The lines up to the end of month nMonth of the year (those dated
    // before the first day after it).
    bool ListMonthLines(const CString& strCode, const LONG keys[2], int nMonth, const char* pszGroup,
                        const char* pszTotal);
    // A jump to the subject's general ledger (the subject by its code) over
    // months 1 to nMonth; refused with a message when the window shows no
    // lines, and when the subject is gone.
    bool JumpToSubject(bool bLines, const CString& strCode, int nMonth, CAssistantJumpConditions& c);
    // The group column's text of a line.
    virtual CString GroupText(const CClearLine&) { return CString(); }
    // The parties the matching run takes.
    virtual std::vector<LONG> MatchParties() = 0;
    // The check dialog's texts (subject, party, department).
    virtual void CheckTexts(CClearCheckFacts& facts) = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelectCell(LONG nRow, LONG nCol);
    DECLARE_EVENTSINK_MAP()

    LONG m_lCodeId = 0;
    int m_nAmountKind = 1;
    CClearColumns m_cols;
    std::vector<CClearLine> m_lines;
    LONG m_nCurrentRow = 0;

private:
    void OnAutoMatch();
    void OnReopenAll();
    void OnCheck();
    void OnVoucher();
    const CClearWindowRow& m_clear;
};

// A kind's clearing window: its dialog templates registered as the window
// is made, its party combo bound, its condition dialog made on the
// first 查询 and kept for the window's life.
template <class TQueryDlg>
class CClearKindWindow : public CClearWindow
{
public:
    CClearKindWindow(const CClearWindowRow& row, void (*registerTemplates)(), int nPartyCombo, CWnd* pParent)
        : CClearWindow(row, pParent), m_nPartyCombo(nPartyCombo)
    {
        registerTemplates();
    }

    std::unique_ptr<TQueryDlg> m_pQuery;
    CUsefulCombox m_comboParty;

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        CClearWindow::DoDataExchange(pDX);
        DDX_Control(pDX, m_nPartyCombo, m_comboParty);
    }
    TQueryDlg& Query()
    {
        if (!m_pQuery)
            m_pQuery = std::make_unique<TQueryDlg>(nullptr);
        return *m_pQuery;
    }

private:
    int m_nPartyCombo;
};

}  // namespace mx::assistant
