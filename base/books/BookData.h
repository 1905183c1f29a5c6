// The books' one data layer: the chart (by code prefix, leaves, sides,
// names, book formats, units and currencies), the AccSum and AssAcc rows of
// accounts × periods, and the voucher lines with their headers, posted
// and/or unposted. The two rules every book counts by are written here once:
// a voided voucher (byFlag ≠ 0) is never read, and the year's opening
// voucher (period 0) is never a movement; its lines are read only as the
// openings. Every reader reports a failed read as false, never as an empty
// result. Books, the cashier, period-end, the auxiliary ledgers and reports
// read through it on the CMqCwDB they are given, already on the year's
// database.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "AuxKinds.h"
#include "BookBalance.h"
#include "CString.h"
#include "MxExport.h"
#include "MxMoney.h"
#include "MxWinTypes.h"
#include "OleDateTime.h"

class CMqCwDB;

namespace mx::books {

// byPeroid is a byte: a last period of kAllPeriods bounds nothing.
constexpr int kAllPeriods = 255;

// An account of the chart.
struct CBookAccount
{
    LONG lId = 0;
    CString strCode, strName;
    CString strType;      // sType: 资产, 负债, …
    CString strMeasure;   // sMeasure: the quantity's unit
    CString strAssBook;   // sAssBook: the auxiliary letters
    CString strBookType;  // sBookType: the book format the account keeps
    int nGrade = 0;       // byGrade: 1 for a first-level account
    int nExchId = 0;      // byExchId: its currency, 0 for none
    bool bDebit = true;   // bDirect: 借 (else 贷)
    bool bLeaf = false;   // bEnd: a lowest-level account
    bool bCash = false, bBank = false;
};

// Accounts of levels nFirstGrade..nLastGrade whose codes lie between two
// codes (both taken), as the balance table's print chooses them.
struct CChartRange
{
    int nFirstGrade = 1, nLastGrade = 6;
    CString strFirstCode, strLastCode;
};

// Which accounts a read takes: all, those under a code (the code and every
// code it begins, as a subquery on Code, so any number of accounts), or a
// list of ids (an IN list).
class MX_API CBookIds
{
public:
    static CBookIds All();
    static CBookIds Under(const char* pszCode);
    static CBookIds Of(const std::vector<LONG>& ids);
    static CBookIds InRange(const CChartRange& range);
    static CBookIds One(LONG lId) { return Of({lId}); }
    // The leaf accounts under any of the listed accounts (the account itself
    // when it is a leaf), each once however many of its ancestors are listed.
    static CBookIds LeavesUnder(const std::vector<LONG>& ids);
    // "column IN (…)"; "" when every account is taken. An empty list takes
    // none ("column IN (NULL)").
    CString Condition(const char* pszColumn) const;

private:
    CString m_strSet;  // the text inside IN (…); empty: all
    bool m_bAll = true;
};

// The account ids one joint read of a run of books takes at most: a run
// reads the lines once per some hundreds of accounts, not once an account,
// in statements of a modest length.
constexpr size_t kIdsPerRead = 400;
// A run's books read together: from book first on, the books (each a list
// of account ids, count of them) whose distinct ids together stay within
// kIdsPerRead, book first always however many it has. ids gets the group's
// distinct ids in the order first met; the return is the end of the group.
MX_API size_t IdsOfGroup(size_t first, size_t count, const std::function<const std::vector<LONG>&(size_t)>& idsOf,
                         std::vector<LONG>& ids);

// One AccSum row: an account's period, its begin amounts (on the account's
// own side) and its movement.
struct CBookSum
{
    LONG lCodeId = 0;
    int nPeriod = 0;
    CBookAmounts begin, debit, credit;
};

// One AssAcc row: as CBookSum, for one auxiliary object of the account.
struct CBookAuxSum
{
    LONG lCodeId = 0;
    int nPeriod = 0;
    LONG lDeptId = 0, lPersonId = 0, lEnterId = 0, lItemId = 0;
    CString strItemClass;  // sItemId, the project's class
    CBookAmounts begin, debit, credit;
};

// The rows of a balance read: the accounts, the periods nFirst..nLast, and
// for AssAcc the object of one kind.
struct CSumFilter
{
    CBookIds accounts = CBookIds::All();
    int nFirst = 0, nLast = kAllPeriods;
    std::optional<EAuxKind> auxKind;  // with lAuxId: AssAcc rows of that object only
    LONG lAuxId = 0;
    // With auxKind, in place of lAuxId: the rows of any of these objects (an
    // IN list; empty: none).
    std::optional<std::vector<LONG>> auxIds;
};

// Which figure of a balance row a sum takes.
enum class EBookFigure {
    Money,
    Foreign,
    Quantity
};

// What a balance sum adds up per row.
enum class EBalanceValue {
    Begin,
    Debit,
    Credit,
    Net,           // debit - credit
    DebitClosing,  // begin + debit - credit
    CreditClosing  // begin - debit + credit
};

// One engine sum over the balance rows of CSumFilter's accounts and periods
// (its object not used): AccSum's rows, or with bAux AssAcc's rows that meet
// strAuxWhere (a condition over AssAcc's object columns; empty: every row).
// nBeginSign keeps only the rows whose begin is > 0 (1) or < 0 (-1).
struct CBalanceSumFilter : CSumFilter
{
    bool bAux = false;
    EBookFigure figure = EBookFigure::Money;
    EBalanceValue value = EBalanceValue::Begin;
    int nBeginSign = 0;
    CString strAuxWhere;
};

// BalanceSum's figure from rows read before (Sums or AuxSums rows; which
// accounts and objects they are of is the caller's choice): the rows of the
// filter's periods and begin sign add their value, money and foreign amounts
// exactly in ten-thousandths, quantities as the engine adds doubles. A reader
// that keeps the rows for many figures gets each without a query.
class MX_API CBalanceSumOf
{
public:
    explicit CBalanceSumOf(const CBalanceSumFilter& f) : m_f(f) {}
    void Add(int nPeriod, const CBookAmounts& begin, const CBookAmounts& debit, const CBookAmounts& credit);
    // The figure as a number: the quantity, or the money as a double.
    double Sum() const;
    // A money or foreign figure, exact (0 for the quantity figure).
    mx::CMoney Money() const { return mx::CMoney::FromUnits(m_nExact); }

private:
    const CBalanceSumFilter& m_f;
    std::int64_t m_nExact = 0;
    double m_dQuantity = 0;
};

// Which voucher tables a line read takes: RegMain/RegSub, UnregMain/UnregSub,
// or both (posted lines first).
enum class EBookLines {
    Posted,
    Unposted,
    Both
};

// The order lines come in within each table pair.
enum class ELineOrder {
    None,
    DateNumberId,   // dtBill, lRegId, the line's lId
    DateNumberRow,  // dtBill, lRegId, nRow
    VoucherRow,     // lTieId, nRow, the line's lId
    // dtBill, lRegId, sSign, posted first, the line's lId; with both table
    // pairs one read in this order across them.
    DateNumberSign,
    // byPeroid, dtBill, sSign, lRegId, nRow, the line's lId: the order of
    // the ledgers that place lines in months by their voucher's period.
    PeriodDateSignNumber,
};

// A voucher line with its header.
struct MX_API CBookLine
{
    LONG lTieId = 0, lId = 0, lCodeId = 0;
    int nRow = 0;
    bool bUnposted = false;  // read from UnregMain/UnregSub
    // The header.
    CString strDate;  // "YYYY-MM-DD"
    CString strSign;  // the category sign
    LONG lRegId = 0;  // the number
    int nPeriod = 0;
    // The line.
    CString strDigest;
    bool bDebit = true;
    CBookAmounts a;  // money, foreign amount, quantity
    double dRate = 0;
    CString strRate;       // dFrat as the engine gives it
    CString strCodeEqual;  // the counter-account as the line names it
    // With CLineFilter::bWithAux: the line's handler (sName) and objects.
    CString strName;
    LONG lDeptId = 0, lPersonId = 0, lEnterId = 0, lItemId = 0;
    CString strItemClass;  // sItemId
    // With CLineFilter::bWithAccount: the line's account from the chart
    // ("" when the chart has no such account).
    CString strCode, strCodeName;
    // With CLineFilter::bWithSettlement: the line's settlement number
    // (sStlNum), its settlement method's name from Settle ("" when none) and
    // the method's code as the line holds it (sStlId).
    CString strStlNum, strSettle, strStlId;

    // "%s-%04d" of category and number, as every book shows a voucher.
    CString Voucher() const;
};

// The lines a read takes. Movements only (the opening voucher's period 0
// never), of vouchers not voided.
struct CLineFilter
{
    EBookLines lines = EBookLines::Posted;
    CBookIds accounts = CBookIds::All();
    int nFirst = 1, nLast = kAllPeriods;  // header periods
    std::optional<COleDateTime> from;     // dtBill on or after
    std::optional<COleDateTime> before;   // dtBill before
    std::optional<EAuxKind> auxKind;      // with lAuxId: lines of that object only
    LONG lAuxId = 0;
    // With auxKind, in place of lAuxId: the lines of any of these objects (an
    // IN list; empty: none).
    std::optional<std::vector<LONG>> auxIds;
    // Further conditions on the header (m.) and the line (s.), AND-ed; the
    // caller's texts in it went through CMqCwDB::SQLQuote or its LIKE helpers.
    CString strWhere;
    bool bWithAux = false;         // the line's handler and auxiliary objects
    bool bWithAccount = false;     // the line's code and name from Code (c.)
    bool bWithSettlement = false;  // the settlement number and method (t.)
    ELineOrder order = ELineOrder::None;
};

// The tie ids one period's movement headers span (lowest, highest, how
// many; count 0: none), on the posted and on the unposted tables: read once
// by a caller that reads the period several times (the closing's report) and
// handed to each of those reads.
struct CPeriodTieSpans
{
    struct CSpan
    {
        LONG lo = 0, hi = 0, count = 0;
        // Whether every header counted carries one voucher kind, strSign
        // (every kind NULL: one kind, ""); false where the kinds were not read.
        bool bOneKind = false;
        CString strSign;
        // Every tie id from lo to hi is a header counted (tie ids are unique
        // among headers): the lines of the span are those headers' own.
        bool Whole() const
        {
            return count > 0 && static_cast<LONGLONG>(hi) - lo + 1 == static_cast<LONGLONG>(count);
        }
    };
    int nPeriod = 0;
    CSpan posted, unposted;
};

// Which lines a grouped sum takes: of vouchers not voided, posted or
// unposted (EBookLines::Both is not taken), the accounts, header periods
// nFirst..nLast; movements only, or with the year's opening voucher too (a
// cumulative figure from period 0; posted only).
struct CLineSumFilter
{
    EBookLines lines = EBookLines::Posted;
    CBookIds accounts = CBookIds::All();
    int nFirst = 1, nLast = kAllPeriods;
    bool bWithOpenings = false;
    bool bByAux = false;  // grouped by the five auxiliary ids as well
    // Without bByAux: grouped by the object ids of these kinds (those with a
    // key column) as well.
    CAuxKindSet byKinds;
    bool bByPeriod = false;  // grouped by the header's period as well
    // Grouped by the header's voucher kind (sSign) as well, each group also
    // counting its lines of row 1 (one a voucher). On PostgreSQL the kind is
    // grouped as stored, letter case and all, and a kind stored in two cases
    // comes as two groups (folding a case-blind key per line is a read's
    // largest cost after the money); SQLite keeps the column's case-blind
    // grouping. A caller sums the groups of a kind case-blind.
    bool bBySign = false;
    // The money and the lines counted alone: the foreign amount and the
    // quantity, which a read for the ledgers' money throws away, are not
    // summed and come as 0.
    bool bMoneyOnly = false;
    // Grouped by the bucket of the header's period as well: bucket i holds
    // the periods below edge i and at or above the edges before it; the last
    // bucket (the number of edges) the rest. {3}: before month 3, and from it.
    std::vector<int> periodEdges;
    // Grouped by the line's handler name (sName) as well, byte for byte (a
    // name in two letter cases is two groups; NULL and "" one).
    bool bByName = false;
    // Each group's lowest line id (lId) as well: where its first line lies
    // in the table's order of lines.
    bool bFirstLineId = false;
    std::optional<COleDateTime> before;  // dtBill before
    // Lines on their account's own side only (debit lines of a debit
    // account, credit lines of a credit account).
    bool bOwnSide = false;
    // Further conditions on the header (m.) and the line (s.), AND-ed; the
    // caller's texts in it went through CMqCwDB::SQLQuote.
    CString strWhere;
    // The period's spans read before, for a read of that one period's
    // movements (else the read finds its own span).
    const CPeriodTieSpans* pSpans = nullptr;
};

// The money of an account on one side (with CLineSumFilter::bByAux, of one
// auxiliary key; with bByPeriod, of one period), summed exactly, its foreign
// amount (exactly) and quantity, and how many lines it sums.
struct CBookLineSum
{
    LONG lCodeId = 0;
    bool bDebit = true;
    LONG lDeptId = 0, lPersonId = 0, lEnterId = 0, lItemId = 0;
    CString strItemClass;   // sItemId
    int nPeriod = 0;        // with bByPeriod
    int nBucket = 0;        // with periodEdges
    CString strSign;        // with bBySign
    CString strName;        // with bByName
    int nFirstRows = 0;     // with bBySign: the lines of row 1
    LONG lFirstLineId = 0;  // with bFirstLineId
    CURRENCY mMoney{};
    CURRENCY mFgn{};
    double dAmt = 0;
    int nLines = 0;
};

// Test seam: how many rows the readers of lines and balance rows (Lines,
// Openings, ReadLinesSql, Sums, AuxSums) handed back in this process so far,
// so that a test can tell how much of the books a fill reads.
MX_API int RowsReadForTest();

class MX_API CBookData
{
public:
    explicit CBookData(CMqCwDB* pDB) : m_pDB(pDB) {}

    // The chart in byte order of the codes: every account (pszUnder null or
    // ""), or the code and every code it begins.
    bool Chart(std::vector<CBookAccount>& out, const char* pszUnder = nullptr) const;
    // The accounts of a range, in byte order of the codes.
    bool Chart(std::vector<CBookAccount>& out, const CChartRange& range) const;
    // One account by id: Found, Missing (the chart has none) or Failed.
    enum class EFound { Found,
                        Missing,
                        Failed };
    EFound Account(LONG lId, CBookAccount& out) const;
    // The currencies' names by byExchId.
    bool CurrencyNames(std::vector<std::pair<int, CString>>& out) const;

    // AccSum rows, by account and period.
    bool Sums(const CSumFilter& f, std::vector<CBookSum>& out) const;
    // AssAcc rows, by account, period and object.
    bool AuxSums(const CSumFilter& f, std::vector<CBookAuxSum>& out) const;
    // The sum of one money value (the money or the foreign figure) over
    // balance rows, exact as the engine adds the stored amounts (0 where no
    // row meets the filter); false for a failed read and for the quantity
    // figure, which QuantitySum adds.
    bool BalanceSum(const CBalanceSumFilter& f, mx::CMoney& sum) const;
    // The quantity figure's sum over balance rows, as the engine adds them.
    bool QuantitySum(const CBalanceSumFilter& f, double& sum) const;

    // Money by account and side (and auxiliary key, and period): one grouped
    // join of the lines with their headers, however many lines and accounts.
    bool LineSums(const CLineSumFilter& f, std::vector<CBookLineSum>& out) const;
    // Voucher lines with their headers, appended to out.
    bool Lines(const CLineFilter& f, std::vector<CBookLine>& out) const;
    // The opening voucher's lines (period 0, posted) of the accounts,
    // appended to out; with their handler and objects when bWithAux.
    bool Openings(const CBookIds& accounts, std::vector<CBookLine>& out, bool bWithAux = false) const;
    // The last period of a voucher not voided, posted or unposted; 0 when
    // there is none.
    bool LastPeriod(bool bUnposted, int& nPeriod) const;
    // Whether one voucher of the period that counts as movement, posted or
    // unposted, holds for every set a line on one of the set's accounts: each
    // voucher's lines are tested in the engine, none read out. A set without
    // accounts is held by no voucher; no set at all asks for any voucher with
    // a line.
    // pSpans: the period's spans read before.
    bool VoucherWithEach(int nPeriod, const std::vector<std::vector<LONG>>& sets, bool& bFound,
                         const CPeriodTieSpans* pSpans = nullptr) const;
    // The spans of one period's movement headers, for the reads above; the
    // posted span with its kinds.
    bool PeriodTieSpans(int nPeriod, CPeriodTieSpans& out) const;

    // The SQL of Lines on one table pair (empty for a filter no read can
    // take), and the lines of such a SQL text: for a caller that hands the
    // text through a seam of its own before it is read.
    static CString LinesSql(const CLineFilter& f, bool bUnposted);
    // f gives the columns the text selects (bWithAux, bWithAccount).
    bool ReadLinesSql(const CString& sql, const CLineFilter& f, bool bUnposted, std::vector<CBookLine>& out) const;

    // The condition on a header m of the vouchers that count as movement:
    // not voided, not the opening voucher. For callers that count or join
    // vouchers in their own SQL.
    static CString MovementHeader(const char* pszAlias);
    // The condition on a header of the vouchers that count at all: not
    // voided (byFlag = 0). The one text of the voided rule.
    static CString NotVoided(const char* pszAlias);
    // "RegSub s JOIN RegMain m ON m.lTieId = s.lTieId" (UnregSub/UnregMain
    // when bUnposted): the lines with their headers, for a caller whose own
    // SQL buckets or pairs them (aging by date, clearing by party). Its
    // condition starts with NotVoided of the header.
    static CString LinesWithHeaders(bool bUnposted, const char* pszLine = "s", const char* pszHeader = "m");

private:
    bool ReadChart(const CString& where, std::vector<CBookAccount>& out) const;
    // The span of tie ids of the headers meeting a condition on one table
    // pair (alias m), found through the headers' own indexes; count 0 when
    // none meets it.
    // bKinds: with the headers' voucher kinds.
    bool TieSpan(bool bUnposted, const CString& headers, bool bKinds, CPeriodTieSpans::CSpan& out) const;
    // The span of one period's movement headers (headers): pKnown's when it
    // holds that period's, else read (with the kinds when bKinds).
    bool PeriodSpan(bool bUnposted, const CString& headers, int nPeriod, const CPeriodTieSpans* pKnown, bool bKinds,
                    CPeriodTieSpans::CSpan& out) const;
    // The SQL of one table pair; with bMarked a last column 1 (posted) or 0,
    // with bOrdered the filter's ORDER BY.
    static CString LineSql(const CLineFilter& f, bool bUnposted, bool bOpening, bool bMarked, bool bOrdered);
    bool ReadSql(const CString& sql, const CLineFilter& f, bool bUnposted, bool bMarked,
                 std::vector<CBookLine>& out) const;
    bool ReadLines(bool bUnposted, bool bOpening, const CLineFilter& f, std::vector<CBookLine>& out) const;
    CMqCwDB* m_pDB;
};

}  // namespace mx::books
