// The figures of a multi-column ledger for a range of months, computed in
// memory with no window or grid: the table columns with their captions,
// the two-row title cells, and the rows (opening, one per voucher line,
// month total, cumulative) as numbers. The window writes them into its
// grid and the print into report cells through MultiColRowTexts, so the
// two cannot disagree. Money is summed in CURRENCY so that a zero balance
// is exact.
#pragma once

#include <map>
#include <vector>

#include "BookKinds.h"
#include "CString.h"
#include "MqCwRecords.h"
#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleCurrency.h"

namespace mx::books {

// What a table column holds.
enum class EMultiColKind : unsigned char {
    Fixed,     // 日期, 凭证号数, 摘要
    Total,     // "合计" of a side
    Money,     // a column's amount
    Quantity,  // a column's quantity
    Price,     // unit price
    Foreign,   // foreign amount
    Rate,      // exchange rate
    Direction,
    Balance,
};

// One analysis column of the ledger.
struct MX_API CMultiColColumn
{
    LONG lCodeId = 0;
    CString strCode;   // the account's code; empty when the account is gone
    CString strTitle;  // the column title
    int nPos = 0;      // table column of its amount
    int nOutType = 0;  // 0 to 3
    bool bByBalance = false;
    bool bDirect = true;  // debit column
    bool bAccept = true;  // the side of the lines it keeps (debit when set)
};

// One title cell of the two-row head (rows count from 1).
struct MX_API CMultiColTitle
{
    CString strText;
    int nCol = 0, nSpan = 1, nRow = 1, nRows = 2;
};

// One cell of a row: empty, or a value of the column's kind.
struct MX_API CMultiColCell
{
    bool bSet = false;
    CURRENCY m{};     // Money, Total, Foreign
    double d = 0;     // Quantity, Price, Rate
    CString strRate;  // the rate as read
};

struct MX_API CMultiColRow
{
    EBookRow kind = EBookRow::Line;
    int nMonth = 0;      // period of the line or of the month rows; 0 on the opening row
    CString strDate;     // yyyy-mm-dd of a line; yyyy-mm of the month rows
    CString strVoucher;  // "%s-%04d"
    CString strDigest;   // the summary as read
    bool bUnposted = false;
    int nColumn = -1;                  // receiving column of a line; -1 for none
    std::vector<CMultiColCell> cells;  // one per table column
    bool bBalance = false;             // direction and balance shown
    CURRENCY mBalance{};               // running balance, debit positive
};

struct MX_API CMultiColQuery
{
    int nFirst = 1;  // F
    int nLast = 12;  // L
    int nStart = 1;  // S, the account set's first month
    bool bUnReg = false;
};

enum class EMultiColResult {
    Ok,
    NoDatabase,  // the account-set database cannot be made current
    NoColumns,   // the ledger has no column
    NoMonth,     // no voucher lies on or after the first month
    ReadFailed,  // a read failed
};

class MX_API CMultiColFigures
{
public:
    // Column records, captions, block sizes, positions, root codes and
    // accepted directions of the ledger. Reads the chart once.
    EMultiColResult BuildColumnLayout(const _MultiMainInfo& main, const std::vector<_MultiSubInfo>& subs);
    // Every row for the months of the query (BuildColumnLayout first).
    EMultiColResult FillRows(const CMultiColQuery& q);
    // Both in turn.
    EMultiColResult Compute(const _MultiMainInfo& main, const std::vector<_MultiSubInfo>& subs,
                            const CMultiColQuery& q);

    // The layout.
    const std::vector<CMultiColColumn>& Columns() const { return m_cols; }
    int TableColumns() const { return static_cast<int>(m_kinds.size()); }
    EMultiColKind KindOf(int nCol) const { return m_kinds[static_cast<size_t>(nCol)]; }
    const CString& Caption(int nCol) const { return m_captions[static_cast<size_t>(nCol)]; }
    int DebitColumns() const { return m_nDebit; }
    int CreditColumns() const { return m_nCredit; }
    bool ShowsBalance() const { return m_bShowBalance; }
    const CString& LedgerCode() const { return m_strLedgerCode; }
    const std::vector<CString>& RootCodes() const { return m_roots; }
    // Ids of the accounts whose lines the ledger reads.
    const std::vector<LONG>& Accounts() const { return m_accounts; }
    // The title cells: 日期, 凭证号数, 摘要, "借方" before the debit block
    // over it, the block captions in row 2, "贷方" likewise, and the
    // direction (directionCaption) and balance columns.
    std::vector<CMultiColTitle> Titles(const char* directionCaption) const;

    const std::vector<CMultiColRow>& Rows() const { return m_rows; }
    // Lines read for months S to L (before the months without a column are
    // left out).
    int FetchedLines() const { return m_nFetched; }

    // The same steps one by one, as the callers run them.
    void BuildRootCodes(const CString& strOwn);
    void CollectAccounts(const CString& strLedgerCode);

private:
    struct CLine
    {
        LONG lCodeId;
        CString strCode, strDate, strVoucher, strDigest, strRate;
        CURRENCY mMoney;
        double dAmount;
        CURRENCY mForeign;
        double dFrat;
        bool bDebit, bUnposted;
        int nMonth;
    };
    struct CAcc
    {
        CURRENCY m{}, f{};
        double q = 0;
    };

    int FindExact(const CString& code) const;
    int FindCover(const CString& code) const;
    int Reroute(const CString& code) const;
    int Receiving(const CLine& l) const;
    void ApplyAcceptRule(int nAnchor, const CString& strAnchor);
    EMultiColResult QueryEntries(const CMultiColQuery& q, std::vector<CLine>& lines);
    EMultiColResult FillOpeningRow(const CMultiColQuery& q);
    CMultiColRow NewRow(EBookRow kind) const;
    void MonthRows(int nMonth, const CString& strDate);

    std::vector<std::pair<LONG, CString>> m_chart;  // by code
    std::map<LONG, bool> m_debit;                   // each account's side: 借 true
    std::vector<CMultiColColumn> m_cols;
    std::vector<EMultiColKind> m_kinds;
    std::vector<CString> m_captions;
    std::vector<int> m_owner;  // column record of a table column, -1 for none
    int m_nDebit = 0, m_nCredit = 0;
    bool m_bDebitTotal = false, m_bCreditTotal = false;
    bool m_bShowBalance = false;
    CString m_strLedgerCode, m_strOwn;
    std::vector<CString> m_roots;
    std::vector<LONG> m_accounts;

    std::vector<CAcc> m_acc;
    std::vector<CMultiColCell> m_month;  // month sums per table column
    CURRENCY m_mDebitTotal{}, m_mCreditTotal{}, m_mBalance{};
    std::vector<CMultiColRow> m_rows;
    int m_nFetched = 0;
};

// The texts of a row, one per table column: the window's ("%.2f", unit
// price "%.4f", the rate as read; 本月合计/本月累计) or the print's (with
// thousands separators, rate with 5 places, zero month sums empty;
// 当前合计/当前累计). nFirst labels the opening row 上年结转 (month 1) or
// 期初余额.
MX_API std::vector<CString> MultiColRowTexts(const CMultiColFigures& f, const CMultiColRow& row, bool bPrint,
                                             int nFirst);

}  // namespace mx::books
