// The one writer of a book's figures into its sheet: where each side's
// quantity, foreign amount and money go with the direction word between
// them, the side heads and number formats of a book format, and the zero
// rule. The general ledger, the journal, the detail ledger and the batch
// books write their figures through it, each by its own layout row.
#pragma once

#include <initializer_list>

#include "BookBalance.h"
#include "BookKinds.h"
#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CVCF1;
class CSheetBook;

namespace mx::books {

// The columns of one side: quantity, foreign amount, money.
struct CBookSideCols
{
    LONG nQty;
    LONG nFgn;
    LONG nMoney;
};

// Which unit prices and rates leave their cells empty.
enum class EBookZero {
    Exact,  // an exact zero only
    Tiny,   // any value not above kBookQuantityZero in magnitude
};

// Where a book's figures lie on its sheet, and its own zero rule. The
// figures of the sides follow one rule in every book: money and foreign
// amounts leave their cells empty at zero, quantities below
// kBookQuantityZero (the remainder of adding and taking away the same
// quantities is no figure).
struct CBookSheetLayout
{
    LONG nCols;
    CBookSideCols debit;
    CBookSideCols credit;
    LONG nDirection;
    CBookSideCols balance;
    LONG nBalancePrice;  // the balance's unit price, shown nowhere but printed; 0 none
    LONG nBalanceRate;   // the balance's rate, likewise; 0 none
    LONG nPrice;         // a line's unit price (shown with quantities); 0 none
    LONG nRate;          // a line's rate (shown with foreign amounts); 0 none
    EBookZero ePrices;   // the zero of the four price and rate columns
};

// The general ledger: three columns a side, no prices.
inline constexpr CBookSheetLayout kGeneralLedgerSheet = {13, {4, 5, 6}, {7, 8, 9}, 10, {11, 12, 13}, 0, 0, 0, 0, EBookZero::Tiny};
// The journal: unit price and rate before the sides, the balance's among
// its kinds; its prices and rates empty at an exact zero only, as its print
// run prints them.
inline constexpr CBookSheetLayout kJournalSheet = {19, {7, 8, 9}, {10, 11, 12}, 13, {14, 16, 18}, 15, 17, 5, 6, EBookZero::Exact};
// The detail ledger's columns are the journal's; its prices and rates are
// empty up to kBookQuantityZero.
inline constexpr CBookSheetLayout kDetailLedgerSheet = {19, {7, 8, 9}, {10, 11, 12}, 13, {14, 16, 18}, 15, 17, 5, 6, EBookZero::Tiny};

// The number formats of the kinds beside money, by the set's decimals.
struct CBookNumberFormats
{
    CString strQuantity;
    CString strPrice;
    CString strRate;
};

class MX_API CBookSheet
{
public:
    // Rows 1 and 2 hold the head, the figures start on row 3.
    static constexpr LONG kFirstRow = 3;
    static constexpr const char* kMoneyFormat = "#,##0.00";

    CBookSheet(CVCF1& sheet, const CBookSheetLayout& layout) : m_sheet(sheet), m_layout(layout) {}

    CVCF1& Sheet() { return m_sheet; }

    // From here on the cells go straight into the control's workbook when it
    // is one of this process's (CVCF1::LocalBook), not by DISPID: for a whole
    // book written with repainting off. A write the workbook refuses goes by
    // DISPID, which reports it as before.
    void WriteInPlace();
    // A cell's text as typed, and a number.
    void WriteText(LONG nRow, LONG nCol, const CString& strText);
    void WriteNumber(LONG nRow, LONG nCol, double v);

    const CBookSheetLayout& Layout() const { return m_layout; }

    // A side's three figures at its columns, each by the zero rule.
    void WriteSide(LONG nRow, const CBookSideCols& cols, const CBookAmounts& a);
    // The debit and credit sides, the direction word (nothing when it is
    // empty) and the balance of one row.
    void WriteFigures(LONG nRow, const CBookAmounts& debit, const CBookAmounts& credit, const CString& strDirection,
                      const CBookAmounts& balance);
    // A unit price or rate by the layout's zero rule.
    void WritePrice(LONG nRow, LONG nCol, double v);

    // The side heads of a format over rows 1 and 2 (their merges undone
    // first): 借方, 贷方 and 余额 over the kinds it shows with 数量, 外币 and
    // 金额 beneath, the balance's 单价 and 汇率 with quantities and foreign
    // amounts, the line's 单价 and 汇率 over both rows; the kinds it does not
    // show hidden, the balance's price and rate always; the quantity, price
    // and rate columns formatted from row 3 to the sheet's last.
    void ShowFormat(const CBookFormatKind& format, const CBookNumberFormats& formats);
    // kMoneyFormat on the foreign and money columns of rows 3..nLastRow.
    void FormatMoney(LONG nLastRow);
    // A number format on rows 3..nLastRow (3 at least) of a column.
    void FormatColumn(LONG nCol, LONG nLastRow, const char* pszFormat);
    // The same format over several columns' rows in one selection; nLastCol
    // is set to the last column formatted.
    void FormatColumns(std::initializer_list<LONG> cols, LONG nLastRow, const char* pszFormat, LONG& nLastCol);

    // "#,##0" with n decimals ("#,##0.000" for 3).
    static CString DecimalFormat(int nDecimals);
    // A figure is no figure: a zero quantity (below kBookQuantityZero) or a
    // zero amount.
    static bool IsZeroQuantity(double v);
    static bool IsZeroAmount(const CURRENCY& c) { return c.int64 == 0; }

private:
    void Number(LONG nRow, LONG nCol, double v);

    CVCF1& m_sheet;
    CBookSheetLayout m_layout;
    CSheetBook* m_book = nullptr;  // WriteInPlace's workbook
};

}  // namespace mx::books
