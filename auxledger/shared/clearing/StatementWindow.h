// The statement windows of every party kind (the person dunning letter, the
// unit statement of account): one party's posted lines on a list of subjects
// dated up to a cut-off day with their cleared mark (√ for either mark), the
// cleared ones only when asked, then 合计 and 余额 from the lines. A window
// is a class per kind over CStatementWindow passing its row; its conditions
// and combos are its own.
#pragma once

#include <vector>

#include "AuxLedgerFrame.h"
#include "ClearGrid.h"
#include "ClearLines.h"
#include "OleDateTime.h"

namespace mx::assistant {

struct CStatementRow
{
    const CClearParty& party;
    const CAuxLedgerRow& ledger;
    // Money only: every subject gets the columns of amount kind 1 (else
    // those of the first subject's kind, with its foreign balance).
    bool bMoneyOnly;
    // Equal totals show a zero balance on the credit side (else nothing).
    bool bZeroBalanceShown;
};

class MX_API CStatementWindow : public CAuxLedgerWindow
{
public:
    CStatementWindow(const CStatementRow& row, CWnd* pParent);

    const std::vector<CClearLine>& Lines() const { return m_lines; }
    const CClearColumns& Columns() const { return m_cols; }

protected:
    // Lists the lines of the party's key values; false when a read fails
    // (the grid stays empty).
    bool FillStatement(const std::vector<LONG>& codes, const LONG keys[2], const COleDateTime& end,
                       bool bIncludeCleared);

private:
    const CStatementRow& m_statement;
    std::vector<CClearLine> m_lines;
    CClearColumns m_cols;
};

}  // namespace mx::assistant
