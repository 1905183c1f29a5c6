// The aging periods of a party kind: read and repaired from _Ages, labelled, checked when edited and
// written as five in one transaction.
#include "AgePeriods.h"

#include <cstdlib>
#include <map>

#include "ClearLines.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"

namespace mx::assistant {

// Keeps five ascending day limits per party kind in _Ages and turns them into captions. Reading
// and writing both go through RepairAgePeriods first, so the code after it can count on one row
// for each number 1 to 5. AgeEntryError is the single rule for a length, for one edited entry as
// for the whole set before it is written. In the arrays period n is at index n - 1, as with these
// defaults.
const CAgeLengths kDefaultAgeLengths = {30, 60, 90, 120, 365};

namespace {

LONG Long(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

void SetError(CString* pError, const CString& text)
{
    if (pError)
        *pError = text;
}

}  // namespace

// The rows come ordered by number and then lId, so the first one met for a number is the one to
// keep. With (lId 4, number 1), (7, 1) and (9, 6), row 4 stays, 7 and 9 are deleted and the
// numbers 2 to 5 are inserted.
bool RepairAgePeriods(CMqCwDB* pDB, const CClearParty& party, CString* pError)
{
    CMqCwTrans t(pDB, "AgePeriods");
    CString sql;
    sql.Format("SELECT lId, nNumber FROM _Ages WHERE byType = %d ORDER BY nNumber, lId", party.nAgeType);
    CMqCwRows rows;
    t.Query(sql, rows);
    std::map<int, LONG> kept;
    bool bChanged = false;
    for (const auto& r : rows) {
        if (r.size() < 2 || !t.Ok())
            break;
        const LONG lId = Long(r[0]);
        const int nNumber = static_cast<int>(Long(r[1]));
        if (nNumber >= 1 && nNumber <= kAgePeriods && !kept.count(nNumber)) {
            kept[nNumber] = lId;
            continue;
        }
        CString del;
        del.Format("DELETE FROM _Ages WHERE lId = %ld", static_cast<long>(lId));
        t.Exec(del);
        bChanged = true;
    }
    for (int n = 1; n <= kAgePeriods && t.Ok(); ++n) {
        if (kept.count(n))
            continue;
        CString add;
        // The new lId is one above the highest of the whole table, not just of this kind; COALESCE
        // makes it 1 in an empty table. Each insert is a statement of its own, so the next one
        // counts the row just added.
        add.Format("INSERT INTO _Ages (lId, byType, nNumber, lLength) SELECT COALESCE(MAX(lId), 0) + 1, %d, %d, %ld "
                   "FROM _Ages",
                   party.nAgeType, n, static_cast<long>(kDefaultAgeLengths[n - 1]));
        t.Exec(add);
        bChanged = true;
    }
    if (!t.Ok()) {
        SetError(pError, t.ErrorOr("读取帐龄区间失败"));
        t.Rollback();
        return false;
    }
    // Nothing was deleted or inserted, so the transaction is ended without a write and the call
    // still succeeds.
    if (!bChanged) {
        t.Rollback();
        return true;
    }
    if (t.Commit())
        return true;
    SetError(pError, t.ErrorOr("写入帐龄区间失败"));
    return false;
}

bool ReadAgePeriods(CMqCwDB* pDB, const CClearParty& party, CAgeLengths& out, CString* pError)
{
    if (!RepairAgePeriods(pDB, party, pError))
        return false;
    CString sql;
    sql.Format("SELECT nNumber, lLength FROM _Ages WHERE byType = %d AND nNumber BETWEEN 1 AND %d ORDER BY nNumber",
               party.nAgeType, kAgePeriods);
    CMqCwRows rows;
    // The loop below takes row i as period i + 1, which holds only when exactly five rows come
    // back.
    if (!ClearQuery(pDB, sql, rows) || rows.size() != static_cast<size_t>(kAgePeriods)) {
        SetError(pError, "读取帐龄区间失败");
        return false;
    }
    for (int i = 0; i < kAgePeriods; ++i)
        out[static_cast<size_t>(i)] = rows[static_cast<size_t>(i)].size() > 1 ? Long(rows[static_cast<size_t>(i)][1]) : 0;
    return true;
}

// Each period starts one day after the limit before it: the defaults give 1-30, 31-60, 61-90,
// 91-120, 121-365 and, as the open end, 366 and more.
std::array<CString, kAgePeriods + 1> AgeLabels(const CAgeLengths& lengths)
{
    std::array<CString, kAgePeriods + 1> out;
    out[0].Format("1-%ld天", static_cast<long>(lengths[0]));
    for (int i = 1; i < kAgePeriods; ++i)
        out[static_cast<size_t>(i)].Format("%ld-%ld天", static_cast<long>(lengths[static_cast<size_t>(i - 1)] + 1),
                                           static_cast<long>(lengths[static_cast<size_t>(i)]));
    out[kAgePeriods].Format("%ld天以上", static_cast<long>(lengths[kAgePeriods - 1] + 1));
    return out;
}

// Only the neighbours are read from lengths, never lengths[nRow], so a new value can be tested
// before it is stored. With the defaults, 90 in row 1 passes the row before it (30) but equals the
// row after it, and the message names periods 2 and 3, counted from 1.
CString AgeEntryError(const CAgeLengths& lengths, int nRow, long v)
{
    CString e;
    if (nRow < 0 || nRow >= kAgePeriods)
        return "该帐龄区间不能修改";
    if (v == 0)
        return "帐龄区间的天数禁止输入零天";
    if (v < 0)
        return "帐龄区间的天数不能小于一天";
    if (v >= 1000)
        return "输入位数大于3位";
    if (nRow > 0) {
        const long prev = lengths[static_cast<size_t>(nRow - 1)];
        if (prev > v)
            return "比前一帐龄区间的天数小,请重输";
        if (prev == v) {
            e.Format("第%d帐龄区间的天数等于第%d帐龄区间的天数，请重输!", nRow + 1, nRow);
            return e;
        }
    }
    if (nRow + 1 < kAgePeriods) {
        const long next = lengths[static_cast<size_t>(nRow + 1)];
        if (next < v)
            e.Format("第%d帐龄区间的天数大于第%d帐龄区间的天数，请重输!", nRow + 1, nRow + 2);
        else if (next == v)
            e.Format("第%d帐龄区间的天数等于第%d帐龄区间的天数，请重输!", nRow + 1, nRow + 2);
    }
    return e;
}

bool WriteAgePeriods(CMqCwDB* pDB, const CClearParty& party, const CAgeLengths& lengths, CString* pError)
{
    // Testing every entry against both neighbours makes the whole set strictly ascending before
    // the database is touched.
    for (int i = 0; i < kAgePeriods; ++i) {
        const CString e = AgeEntryError(lengths, i, lengths[static_cast<size_t>(i)]);
        if (!e.IsEmpty()) {
            SetError(pError, e);
            return false;
        }
    }
    // An UPDATE that matches no row is no SQL error, so a missing number would lose its length
    // silently; the repair makes sure each has a row. It commits on its own and stays even when
    // the updates below fail.
    if (!RepairAgePeriods(pDB, party, pError))
        return false;
    CMqCwTrans t(pDB, "AgePeriods");
    for (int i = 0; i < kAgePeriods && t.Ok(); ++i) {
        CString sql;
        sql.Format("UPDATE _Ages SET lLength = %ld WHERE byType = %d AND nNumber = %d",
                   static_cast<long>(lengths[static_cast<size_t>(i)]), party.nAgeType, i + 1);
        t.Exec(sql);
    }
    if (t.Commit())
        return true;
    SetError(pError, t.ErrorOr("写入帐龄区间失败"));
    return false;
}

}  // namespace mx::assistant
