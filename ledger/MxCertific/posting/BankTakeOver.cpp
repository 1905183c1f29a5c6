// The takeover of posted bank lines into the reconciliation's company side.
#include "BankTakeOver.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

#include "CertificSql.h"
#include "CertificTrans.h"
#include "MqCwRecords.h"
#include "MqCwSchema.h"
#include "MqCwTableAccess.h"
#include "MxMoney.h"
#include "OleDateTime.h"

namespace {

// Rows per text sent.
constexpr size_t kBatch = 500;

// Text that does not start with a number yields 0.
LONG ToLong(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

CString Num(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

// A cell that cannot be parsed becomes 0.0 instead of failing the run.
DATE DateOf(const std::string& cell)
{
    COleDateTime d;
    return d.ParseDateTime(cell.c_str()) ? d.m_dt : 0.0;
}

// The day of a date cell ("2003-01-05 00:00:00" -> "2003-01-05").
std::string Day(const std::string& cell) { return cell.substr(0, std::min<size_t>(cell.size(), 10)); }

void Text(char* field, size_t size, const std::string& s) { mqcw::StoreText(field, size, s.c_str(), s.size()); }

}  // namespace

// Nothing is committed or rolled back here. After false, batches already sent remain in the
// caller's transaction, which has to undo them. pAdded stays 0 on every exit except the last.
bool TakeOverBankLines(CCertificTrans& t, LONG lCodeId, int* pAdded)
{
    if (pAdded)
        *pAdded = 0;
    // The enabled accounts first: without one nothing else is read (a set
    // that reconciles no account pays nothing here); the rows are read by
    // account (the index on RecpEnter.lCodeId).
    CCertificRows accounts, lines, have;
    if (!t.Query("SELECT DISTINCT lCodeId FROM RecpBank WHERE sNoteMethod = 'Y' AND byBegin = 0" +
                     (lCodeId ? " AND lCodeId = " + Num(lCodeId) : CString()) + " ORDER BY lCodeId",
                 accounts))
        return false;
    if (accounts.empty())
        return true;
    CString enabled;
    // Gives a list such as 12,15 for the IN clauses; each id passes through a number, so only
    // numerals and commas reach the SQL.
    for (const auto& a : accounts)
        enabled += (enabled.IsEmpty() ? "" : ",") + Num(ToLong(a.at(0)));
    // The join applies each account's own start date. The sort fixes the order in which new ids
    // are handed out.
    if (!t.Query("SELECT s.lCodeId, h.dtBill, h.sSign, h.lRegId, s.nRow, s.sDigest, s.sStlId, s.sStlNum, s.dtDate, "
                 "s.bDirect, s.mMoney FROM RegSub s JOIN RegMain h ON s.lTieId = h.lTieId JOIN RecpBank b ON "
                 "b.lCodeId = s.lCodeId AND b.sNoteMethod = 'Y' AND b.byBegin = 0 WHERE s.lCodeId IN (" +
                     enabled +
                     ") AND h.byFlag = 0 AND h.byPeroid > 0 AND h.dtBill >= b.dtDate ORDER BY s.lCodeId, h.dtBill, "
                     "h.sSign, h.lRegId, s.nRow",
                 lines))
        return false;
    if (lines.empty())
        return true;
    if (!t.Query("SELECT lCodeId, dtDate, sSign, lCertifId, nRow FROM RecpEnter WHERE lCodeId IN (" + enabled +
                     ") AND byBegin = 2",
                 have))
        return false;
    // The key is account, voucher day, category, number and line number. The field order must
    // agree with the one used for the posted lines below, and both cut the date to its day so that
    // a time part cannot hide a match.
    std::set<std::tuple<LONG, std::string, std::string, LONG, LONG>> entered;
    for (const auto& h : have)
        entered.emplace(ToLong(h.at(0)), Day(h.at(1)), h.at(2), ToLong(h.at(3)), ToLong(h.at(4)));

    LONG counter = 0, max = 0;
    bool found = false;
    if (!t.QueryLong("SELECT lLastId FROM ABIdTable WHERE sTable = 'RecpEnter'", counter, found) ||
        !t.QueryLong("SELECT MAX(lId) FROM RecpEnter", max, found))
        return false;
    // Starting from the larger value avoids ids already in the table when the counter lags:
    // counter 40 and highest id 45 make 46 the first new id.
    LONG last = std::max(counter, max);
    const LONG first = last;
    CString batch;
    size_t inBatch = 0;
    for (const auto& l : lines) {
        // The insertion is test and record in one: it fails for a row already present and also for
        // a line that the query returned twice. Skipped lines use up no id.
        if (!entered.emplace(ToLong(l.at(0)), Day(l.at(1)), l.at(2), ToLong(l.at(3)), ToLong(l.at(4))).second)
            continue;
        _RecpEnterInfo r{};
        r.lId = ++last;
        r.lCodeId = ToLong(l[0]);
        r.dtDate = DateOf(l[1]);
        Text(r.sSign, sizeof r.sSign, l[2]);
        r.lCertifId = ToLong(l[3]);
        r.nRow = static_cast<SHORT>(ToLong(l[4]));
        Text(r.sDigest, sizeof r.sDigest, l[5]);
        Text(r.sNoteMethod, sizeof r.sNoteMethod, l[6]);
        Text(r.sNoteId, sizeof r.sNoteId, l[7]);
        r.dtNote = DateOf(l[8]);
        r.bDirect = static_cast<SHORT>(ToLong(l[9]) != 0);
        if (!mx::MoneyFromText(l[10].c_str(), r.mMoney)) {
            t.Fail("bad amount in RegSub");
            return false;
        }
        // The same value the query for existing rows filters on, which is how a later run
        // recognises these rows.
        r.byBegin = 2;
        batch += mx::certific::InsertSql(MQCW_TBL_RecpEnter, &r) + ";\r\n";
        // With 1200 new rows, two texts of 500 go out here and the remaining 200 after the loop.
        if (++inBatch == kBatch) {
            if (!t.Exec(batch))
                return false;
            batch.Empty();
            inBatch = 0;
        }
    }
    if (!batch.IsEmpty() && !t.Exec(batch))
        return false;
    // Every posted line was already entered, so the counter needs no move.
    if (last == first)
        return true;
    if (!t.Exec("UPDATE ABIdTable SET lLastId = " + Num(last) + " WHERE sTable = 'RecpEnter'"))
        return false;
    // Each inserted row took exactly one id, so the difference is the count: 45 to 50 means 5
    // rows.
    if (pAdded)
        *pAdded = static_cast<int>(last - first);
    return true;
}
