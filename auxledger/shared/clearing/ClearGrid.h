// The grid of a party account's lines, shared by the clearing window and the
// dunning letter: 日期, 凭证号数, 摘要, (业务号,) the 借方 and 贷方 groups of
// the amount kind (金额; 数量/金额; 外币/金额; 数量/外币/金额) and 两清; a
// line's cells, the state mark (√ by hand, ○ by matching) and colour, the
// totals row from the lines.
#pragma once

#include <vector>

#include "ClearLines.h"
#include "MxExport.h"
#include "MxGrid.h"

namespace mx::assistant {

// The columns of a layout; -1 where it has none.
struct CClearColumns
{
    int nDebitQty = -1, nDebitForeign = -1, nDebitMoney = -1;
    int nCreditQty = -1, nCreditForeign = -1, nCreditMoney = -1;
    int nClear = -1;
    int nGroup = -1;  // the group column after 凭证号数; -1 none
    int nDigest = 2;
    bool bBill = false;
};

struct CClearGridWidths
{
    LONG nDate, nVoucher, nDigest, nBill, nAmount, nClear;
};

// Rebuilds the grid's columns; with nBill the 业务号 column after 摘要, with
// pszGroup a column of that name (90 wide) after 凭证号数.
MX_API CClearColumns LayoutClearGrid(CMxGrid& grid, int nAmountKind, const CClearGridWidths& widths, bool bBill,
                                     const char* pszGroup = nullptr);
// The state's mark and colour of a row (cleared rows green, open white).
MX_API void ShowClearState(CMxGrid& grid, LONG nRow, const CClearColumns& c, int nFlag);
// A line into a row (zero cells empty, "%s-%04d" of its voucher).
MX_API void WriteClearLine(CMxGrid& grid, LONG nRow, const CClearColumns& c, const CClearLine& l);
// The subjects of a party kind's windows ("name(code)", item data lId) into
// a combo; false when none can be listed.
MX_API bool FillPartySubjects(HWND hCombo, const CClearParty& party, std::vector<LONG>* pIds = nullptr);

// The totals row (light green) of the totals, labelled in 摘要.
MX_API void WriteClearTotals(CMxGrid& grid, LONG nRow, const CClearColumns& c, const CClearTotals& t,
                             const char* pszLabel = "合计");

}  // namespace mx::assistant
