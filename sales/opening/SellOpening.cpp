// The sales opening balances: the default date, the house of an entry, the
// three one-transaction writes and the account's list.
#include "SellOpening.h"

#include <cstdlib>

#include "CertificSql.h"
#include "CertificTrans.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwRecords.h"
#include "MqCwTableList.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "OleCurrency.h"
#include "SellCommon.h"
#include "SellLedger.h"

namespace sellm {

namespace {

// A null pointer is quoted as an empty text, so callers can pass optional values without testing
// them first.
CString Q(const char* s) { return CMqCwDB::SQLQuote(s ? s : ""); }

CString Num(LONG v)
{
    CString s;
    s.Format("%d", static_cast<int>(v));
    return s;
}

// N is deduced from the array, so the size handed to CopyField is the size of the record field
// itself.
template <std::size_t N>
void Field(char (&field)[N], const char* text)
{
    mx::cashsell::CopyField(field, N, text ? text : "");
}

// The id is filled in whatever ok says, so a caller must test bOk before it uses lNewId. A failure
// carries kWriteFailed as the message to show.
CSellWriteResult Result(bool ok, LONG id = 0)
{
    CSellWriteResult r;
    r.bOk = ok;
    r.lNewId = id;
    if (!ok)
        r.strMessage = kWriteFailed;
    return r;
}

// An opening is a posted voucher with the paired counters of both voucher
// tables: it is written under the locks of every voucher writer and of the
// posting run (the reference tables shared, the voucher tables exclusive),
// so that no save or posting on another workstation takes the same ids.
class COpeningLocks : public CMqCwLocks
{
public:
    COpeningLocks()
        : CMqCwLocks(g_pDB, {{"Code Settle Sign", kShared}, {"UnregMain UnregSub RegMain RegSub", kExclusive}})
    {
    }
};

void FillHead(_UnregMainInfo& h, const COpening& o, LONG id)
{
    // A voucher's own id doubles as its tie id. The line and the link row carry the same number,
    // and modify and delete find all three records by it.
    h.lId = h.lTieId = id;
    h.lRegId = o.lRegId;
    h.byPeroid = 0;
    // Rebuilding the date from year, month and day drops the time of day.
    h.dtBill = COleDateTime(o.dtBill.GetYear(), o.dtBill.GetMonth(), o.dtBill.GetDay(), 0, 0, 0).m_dt;
    Field(h.sSign, o.strSign);
    // ModifyOpening, DeleteOpening and ReadOpenings select on this flag; a head stored with
    // another value would be missed by them.
    h.byFlag = static_cast<BYTE>(kOpeningFlag);
}

void FillLine(_UnregSubInfo& s, const COpening& o, LONG id, LONG tie)
{
    // The line has an id from its own counter; the tie is what joins it to the head.
    s.lId = id;
    s.lTieId = tie;
    s.nRow = 0;
    s.lCodeId = o.lCodeId;
    s.bDirect = o.bDebit ? 1 : 0;
    // Starts at zero, so the amount is zero if the conversion leaves it untouched.
    CY cy{};
    mx::MoneyFromText(o.strAmount, cy);
    s.mMoney = cy;
    Field(s.sDigest, o.strDigest);
    // This is day 1 of the OLE date scale, a fixed value and not the date of the opening, which is
    // kept in the head.
    s.dtDate = COleDateTime(1899, 12, 31, 0, 0, 0).m_dt;
    s.bBegin = 1;
}

// The part of the SET list that ties an entry to payment mode, house, client and project.
// ModifyOpening puts the sign and number in front of it.
CString LinkValues(const COpening& o)
{
    return "sPayId = " + Q(o.strPayId) + ", sFoundId = " + Q(o.strFoundId) + ", sClientId = " + Q(o.strClientId) +
           ", sProjId = " + Q(o.strProjId) + ", lLink = " + Num(o.lLink);
}

}  // namespace

COleDateTime DefaultOpeningDate(const COleDateTime& start)
{
    // The month may become 0 here and is put right below. For a start in January 2024, m is 0, so
    // it becomes 12 and y becomes 2023: the result is 2023-12-31. For March 2024 it is 2024-02-29.
    int y = start.GetYear(), m = start.GetMonth() - 1;
    if (start.GetStatus() != COleDateTime::valid)
        return COleDateTime(1899, 12, 30, 0, 0, 0);
    if (m < 1)
        m = 12, --y;
    return COleDateTime(y, m, mx::DaysInMonth(y, m), 0, 0, 0);
}

LONG OpeningHouse(const char* pszProject, const char* pszHouse, const char* pszClient)
{
    // Project and client may each be given as code or name, so each quoted text is used twice in
    // the query. The inner joins yield a row when the house, its project and its client fit
    // together. With several matches the lowest lId wins, and atol makes 0 of a text without
    // digits.
    const CString p = Q(pszProject), c = Q(pszClient);
    return std::atol(FirstValue("SELECT f.lId FROM SellMFound f INNER JOIN SellMProj pr ON pr.sProjId = f.sProjId "
                                "INNER JOIN SellMClient cl ON cl.sProjId = f.sProjId AND cl.sClientId = f.sClientId "
                                "WHERE (pr.sProjId = " +
                                p + " OR pr.sProjName = " + p + ") AND f.sFoundId = " + Q(pszHouse) +
                                " AND (cl.sClientId = " + c + " OR cl.sClientName = " + c + ") ORDER BY f.lId"));
}

CSellWriteResult AddOpening(const COpening& o)
{
    if (!SelectYearDB())
        return Result(false);
    // Declared before the transaction, so it is destroyed after it: the tables stay locked until
    // the transaction object is gone.
    COpeningLocks locks;
    if (!locks.Held())
        return Result(false);
    CCertificTrans t(g_pDB);
    LONG mainLast = 0, subLast = 0;
    if (!PairedCounter(t, "RegMain", "UnRegMain", mainLast) || !PairedCounter(t, "RegSub", "UnRegSub", subLast))
        return Result(false);
    // With a last main id of 41 and a last line id of 97, the entry gets tie id 42 and line id 98.
    // The locks must already be held when the counters are read, or two stations could compute the
    // same ids.
    const LONG tie = mainLast + 1, line = subLast + 1;
    _UnregMainInfo head{};
    _UnregSubInfo sub{};
    FillHead(head, o, tie);
    FillLine(sub, o, line, tie);
    t.Exec(mx::certific::InsertSql(MQCW_TBL_RegMain, &head));
    t.Exec(mx::certific::InsertSql(MQCW_TBL_RegSub, &sub));
    // Both names of the pair are set to the same number, so the next voucher, posted or not,
    // starts above this one.
    t.Exec("UPDATE ABIdTable SET lLastId = " + Num(tie) + " WHERE sTable IN ('RegMain', 'UnRegMain')");
    t.Exec("UPDATE ABIdTable SET lLastId = " + Num(line) + " WHERE sTable IN ('RegSub', 'UnRegSub')");
    _SellMTableInfo link{};
    link.lTieId = tie;
    link.lPeroid = 0;
    Field(link.sSign, o.strSign);
    link.lRegId = o.lRegId;
    link.nRow = 0;
    Field(link.sPayId, o.strPayId);
    Field(link.sFoundId, o.strFoundId);
    Field(link.sClientId, o.strClientId);
    Field(link.sProjId, o.strProjId);
    link.lLink = o.lLink;
    LONG linkId = 0;
    // This insert goes through g_pDB and not through t.Exec, so it is skipped by hand after an
    // earlier failure, and its outcome is handed to Check for Commit to take into account.
    if (t.Ok())
        t.Check(g_pDB->SellMTable_AddNew(&link, linkId));
    return Result(t.Commit(), tie);
}

CSellWriteResult ModifyOpening(LONG lTieId, const COpening& o)
{
    if (!SelectYearDB())
        return Result(false);
    COpeningLocks locks;
    if (!locks.Held())
        return Result(false);
    CCertificTrans t(g_pDB);
    const CString money = mx::CMoney::Of(o.strAmount).Literal().c_str();
    const COleDateTime day(o.dtBill.GetYear(), o.dtBill.GetMonth(), o.dtBill.GetDay(), 0, 0, 0);
    // lTieId must be that of an opening entry. Its three records share the id, so one condition
    // reaches them all, and ids and account stay as they were.
    const CString where = " WHERE lTieId = " + Num(lTieId);
    t.Exec("UPDATE RegSub SET bDirect = " + Num(o.bDebit ? 1 : 0) + ", mMoney = " + money + ", sDigest = " +
           Q(o.strDigest) + where);
    t.Exec("UPDATE RegMain SET dtBill = '" + mx::DateLiteral(day) + "', lRegId = " + Num(o.lRegId) + ", sSign = " +
           Q(o.strSign) + where + " AND byFlag = " + Num(kOpeningFlag));
    t.Exec("UPDATE SellMTable SET sSign = " + Q(o.strSign) + ", lRegId = " + Num(o.lRegId) + ", " + LinkValues(o) +
           where);
    return Result(t.Commit(), lTieId);
}

CSellWriteResult DeleteOpening(LONG lTieId)
{
    if (!SelectYearDB())
        return Result(false);
    COpeningLocks locks;
    if (!locks.Held())
        return Result(false);
    CCertificTrans t(g_pDB);
    const CString where = " WHERE lTieId = " + Num(lTieId);
    // The link row goes first, then the line, then the head they refer to.
    t.Exec("DELETE FROM SellMTable" + where + " AND lPeroid = 0");
    t.Exec("DELETE FROM RegSub" + where);
    t.Exec("DELETE FROM RegMain" + where + " AND byFlag = " + Num(kOpeningFlag));
    return Result(t.Commit());
}

bool ReadOpenings(LONG lCodeId, std::vector<COpeningRow>& out)
{
    // Cleared before anything can fail, so a false return leaves an empty list and no rows of the
    // account shown before.
    out.clear();
    CSellWhere w;
    w.Number("c.lId", lCodeId).Number("m.byFlag", kOpeningFlag);
    std::vector<CSellLine> lines;
    // The year database is selected before the ledger is queried. The false argument leaves
    // unposted lines out, as openings are written straight to the posted tables.
    if (!SelectYearDB() || !CSellLedger(g_pDB).Lines(w, false, ESellLineOrder::ByVoucher, lines))
        return false;
    for (const CSellLine& l : lines) {
        COpeningRow r;
        r.lTieId = l.lTieId;
        r.strDate = l.strDate;
        r.strVoucher = l.Voucher();
        r.strDigest = l.strDigest;
        r.strProjName = l.strProjName;
        r.strFoundId = l.strFoundId;
        r.strClientName = l.strClientName;
        r.bDebit = l.bLineDebit;
        r.mMoney = l.mMoney;
        out.push_back(r);
    }
    return true;
}

}  // namespace sellm
