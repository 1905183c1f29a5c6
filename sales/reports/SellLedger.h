// The house-sales data road every sales window reads by: the ledger join of
// the sales link (SellMTable) with the voucher lines of one book (posted or
// unposted, a row of table names), one WHERE builder (conditions with their
// values quoted, joined by " AND "), one aggregation per house row
// (SellMFound.lId) with its three role sums and the figures derived from
// it, and one line reader that keeps each line's identity. Every read is
// one set-wise query per book; a failed read answers false, never an empty
// result. Voided vouchers count nowhere; a sales opening entry (byFlag 20,
// period 0) counts like a posted line.
#pragma once

#include <cstdint>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxMoney.h"
#include "MxWinTypes.h"

class CMqCwDB;
class COleDateTime;

namespace sellm {

// The mark of a sales opening entry on RegMain.byFlag.
inline constexpr int kOpeningFlag = 20;

// One book of voucher lines: its header and line tables.
struct CSellBook
{
    const char* pszMain;
    const char* pszSub;
    bool bPosted;
};
MX_API extern const CSellBook kPostedBook;
MX_API extern const CSellBook kUnpostedBook;
// The books a report reads: the posted one, then the unposted one when asked.
MX_API std::vector<const CSellBook*> SellBooks(bool bUnposted);

// "FROM …" of the join of SellMTable with the book's lines (header m, line
// s), the account (c) and its roles (k), the house row (f), its project (p)
// and its client within the project (cl); followed by the condition that the
// voucher counts (not voided). The payment mode's name is not joined: the
// readers take it from SellMPay once.
MX_API CString SellJoin(const CSellBook& book);

// A WHERE text built from conditions. A condition's text may name the
// book's header and line tables as "{M}" and "{S}"; Text(book) puts in the
// book's names. Values reach the text only quoted (CMqCwDB::SQLQuote) or as
// numbers in the C locale.
class MX_API CSellWhere
{
public:
    // A condition without values, as it stands.
    CSellWhere& Add(const char* pszCondition);
    // column = 'text'.
    CSellWhere& Equal(const char* pszColumn, const char* pszText);
    // (codeColumn = 'text' OR nameColumn = 'text'): a record by code or name.
    CSellWhere& CodeOrName(const char* pszCode, const char* pszName, const char* pszText);
    // column = n, column <> n.
    CSellWhere& Number(const char* pszColumn, LONG n);
    CSellWhere& NotNumber(const char* pszColumn, LONG n);
    // column >= lower, column <= upper, for the bounds given (texts read as
    // numbers; an empty text does not limit).
    CSellWhere& Between(const char* pszColumn, const char* pszLower, const char* pszUpper);
    // The voucher date of the book's header from the first day (00:00) to
    // the end of the last day; an invalid date does not limit.
    CSellWhere& Dates(const COleDateTime* pFrom, const COleDateTime* pTo);
    // The project, house and client of the report conditions (empty: no
    // limit); the project and client by code or name.
    CSellWhere& Project(const char* pszText);
    CSellWhere& House(const char* pszText);
    CSellWhere& Client(const char* pszText);

    bool Empty() const { return m_conditions.empty(); }
    // The conditions joined by " AND " for the book ("1 = 1" when empty).
    CString Text(const CSellBook& book) const;

private:
    std::vector<CString> m_conditions;
};

// A house row with its role sums over the lines read.
struct MX_API CSellHouse
{
    LONG lId = 0;  // SellMFound.lId
    CString strProjId, strProjName, strFoundId, strClientId, strClientName;
    mx::CMoney mPrice;
    double dArea = 0, dDiff = 0;
    LONG lStatus = 0, lMode = 0;
    // The signed sums of the lines by role: house price received (bS1),
    // collected on behalf (bS2 without bS1), stamp duty (bS3 alone).
    mx::CMoney mReceived, mBehalf, mStamp;
    int nLines = 0;

    // The figures, each rounded half away from zero to the cent: the unit
    // price (mode 0 the price,
    // mode 1 price / area; hasUnitPrice false for a whole unit of area 0),
    // the contract and actual totals, received, unpaid (actual − received),
    // stamp duty and collected on behalf.
    bool HasUnitPrice() const;
    mx::CMoney UnitPrice() const;
    mx::CMoney ContractTotal() const;
    mx::CMoney ActualTotal() const;
    mx::CMoney ReceivedCents() const;
    mx::CMoney Unpaid() const;
    mx::CMoney StampCents() const;
    mx::CMoney BehalfCents() const;
    double AreaRounded() const;  // dArea to 4 places
    double DiffRounded() const;
};

// A voucher line tied to a house, with its identity (book, tie id, row).
struct MX_API CSellLine
{
    bool bPosted = true;
    LONG lTieId = 0, lLineId = 0, lLinkId = 0;  // header tie, RegSub.lId, SellMTable.lId
    int nRow = 0, nPeriod = 0;
    CString strDate;  // "YYYY-MM-DD"
    CString strSign;
    LONG lRegId = 0;
    CString strDigest;
    LONG lCodeId = 0;
    CString strCodeName;
    bool bLineDebit = false, bCodeDebit = false;
    mx::CMoney mMoney;  // as stored, unsigned by direction
    bool bS1 = false, bS2 = false, bS3 = false;
    CString strPayId, strPayName;
    LONG lHouseId = 0, lStatus = 0;
    CString strProjName, strFoundId, strClientId, strClientName;
    bool bOpening = false;  // a sales opening entry

    // mMoney, negative when the line is not on its account's balance side.
    mx::CMoney Signed() const { return bLineDebit == bCodeDebit ? mMoney : -mMoney; }
    // 1, 2 or 3: the first of bS1, bS2, bS3 set; 0 without a role.
    int Role() const { return bS1 ? 1 : bS2 ? 2
                                    : bS3   ? 3
                                            : 0; }
    // "%s-%s" of category and number.
    CString Voucher() const;
};

// The order of the lines read.
enum class ESellLineOrder {
    ByVoucher,  // date, category, number, house status, line
    ByProject,  // project name, date, house, category, number, line
};

// The columns a line read takes from the engine: every member, or only
// those the line lists show (date, voucher, digest, account, side, money and
// house, whose texts come with the account and the house): the identity
// (tie id, line, link, row), the period, the payment and the opening mark
// are then left at their defaults.
enum class ESellLineColumns {
    All,
    Shown,
};

class MX_API CSellLedger
{
public:
    explicit CSellLedger(CMqCwDB* pDB) : m_pDB(pDB) {}

    // The house rows that have lines of the books under the condition, each
    // once (the posted book first, in project name and house order; houses
    // met only in the unposted book after them), with the role sums of
    // those lines.
    bool Houses(const CSellWhere& where, bool bUnposted, std::vector<CSellHouse>& out) const;
    // The lines of the books under the condition, every line once: the
    // posted book's in order, then the unposted book's.
    bool Lines(const CSellWhere& where, bool bUnposted, ESellLineOrder order, std::vector<CSellLine>& out,
               ESellLineColumns columns = ESellLineColumns::All) const;

    // The statements the reads run, for a seam or a test.
    static CString HousesSql(const CSellBook& book, const CSellWhere& where);
    static CString LinesSql(const CSellBook& book, const CSellWhere& where, ESellLineOrder order,
                            ESellLineColumns columns = ESellLineColumns::All);

private:
    CMqCwDB* m_pDB;
};

// The sums of houses (their figures added, each row's rounded figures).
struct MX_API CSellTotals
{
    double dArea = 0, dDiff = 0;
    mx::CMoney mContract, mActual, mReceived, mUnpaid, mStamp, mBehalf;
    void Add(const CSellHouse& h);
};

// An amount to the cent as the money type writes it ("-1500.00").
MX_API CString MoneyText(mx::CMoney m);
// The text of a house status: "正常", "过户（无资金往来）", "过户（有资金往来）",
// "退房"; "" for another value.
MX_API const char* StatusText(LONG lStatus);

}  // namespace sellm
