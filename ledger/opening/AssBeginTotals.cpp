// PostBeginTotals: carries the change of one auxiliary opening line's signed
// figures into AssAcc (the rows of its keys) and AccSum (the rows of its
// account), creating the twelve period rows where none exist, inside the
// caller's transaction. Also the key table the writes share.
#include <cmath>
#include <cstring>

#include "AssBeginWrite.h"
#include "AssBeginWriteInt.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxCodePage.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "OpeningTrans.h"

namespace mx::opening::auxwrite {

namespace {

// A key of the opening lines with its columns taken from its auxiliary kind.
CKeyRow KeyOfKind(EAssKey key, EAuxKind kind, LONG AssBeginChange::*pOld)
{
    // A kind that names a class column sets bWithClass, which makes sItemId part of the key in
    // both PutKeys, PutOldKeys and KeyCondition.
    const CAuxKind& k = AuxKind(kind);
    return {key, k.lpszKeyColumn, k.pAssAccKey, k.pRegKey, pOld, k.lpszClassColumn != nullptr};
}

// KeyRow indexes this table by the numeric value of EAssKey, so the rows must stand in the enum's
// order; a swapped pair would put one dimension's id into another's column.
const CKeyRow kKeys[] = {
    KeyOfKind(EAssKey::Dept, EAuxKind::Dept, &AssBeginChange::lOldDeptId),
    KeyOfKind(EAssKey::Person, EAuxKind::Person, &AssBeginChange::lOldPersonId),
    KeyOfKind(EAssKey::Enter, EAuxKind::Unit, &AssBeginChange::lOldEnterId),
    KeyOfKind(EAssKey::Item, EAuxKind::Project, &AssBeginChange::lOldItemId),
};

}  // namespace

const CKeyRow& KeyRow(EAssKey key) { return kKeys[static_cast<int>(key)]; }

CAssKeys KeysOf(const _AssAccInfo& info)
{
    CAssKeys k;
    // Takes all four ids whatever the kind is; the kind filters later, in PutKeys, PutOldKeys and
    // KeyCondition.
    for (const CKeyRow& r : kKeys)
        k[r.key] = info.*r.pAss;
    k.sItemId = ColumnText(info.sItemId);
    return k;
}

CAssKeys KeysOf(const _RegSubInfo& line)
{
    CAssKeys k;
    for (const CKeyRow& r : kKeys)
        k[r.key] = line.*r.pLine;
    k.sItemId = ColumnText(line.sItemId);
    return k;
}

CAssKeys OldKeysOf(const AssBeginChange& change)
{
    CAssKeys k;
    for (const CKeyRow& r : kKeys)
        k[r.key] = change.*r.pOld;
    k.sItemId = change.sOldItemId;
    return k;
}

void PutKeys(const CAssKindRow& kind, const CAssKeys& keys, _AssAccInfo& info)
{
    // Delta passes a zeroed record, so keys outside the kind reach new AssAcc rows as 0.
    for (EAssKey key : kind.keys) {
        const CKeyRow& r = KeyRow(key);
        info.*r.pAss = keys[key];
        if (r.bWithClass)
            PutText(info.sItemId, keys.sItemId);
    }
}

void PutKeys(const CAssKindRow& kind, const CAssKeys& keys, _RegSubInfo& line)
{
    // AssModifyLine passes the stored line, so a key column outside the kind keeps its stored
    // value.
    for (EAssKey key : kind.keys) {
        const CKeyRow& r = KeyRow(key);
        line.*r.pLine = keys[key];
        if (r.bWithClass)
            PutText(line.sItemId, keys.sItemId);
    }
}

void PutOldKeys(const CAssKindRow& kind, const CAssKeys& keys, AssBeginChange& change)
{
    for (EAssKey key : kind.keys) {
        const CKeyRow& r = KeyRow(key);
        change.*r.pOld = keys[key];
        if (r.bWithClass)
            change.sOldItemId = keys.sItemId;
    }
}

CString KeyCondition(const CAssKindRow& kind, const CAssKeys& keys)
{
    // The text begins with AND and so must follow an existing condition. It confines a write to
    // one set of keys: with lCodeId alone, SetAssOpenings would overwrite the openings of every
    // AssAcc row of the account.
    CString s, part;
    for (EAssKey key : kind.keys) {
        const CKeyRow& r = KeyRow(key);
        part.Format(" AND %s = %d", r.szColumn, static_cast<int>(keys[key]));
        s += part;
        if (r.bWithClass)
            s += " AND sItemId = " + CMqCwDB::SQLQuote(keys.sItemId);
    }
    return s;
}

ERead ReadOutcome(int rc, const void* rows, LONG count)
{
    // None makes the posting insert twelve rows, so a failed read must stay apart from it, or
    // period rows that already exist would be created again.
    if (rc == mqcw::MQCW_E_NO_RECORD || (rc == 0 && count <= 0))
        return ERead::None;
    if (rc != 0 || !rows)
        return ERead::Failed;
    return ERead::Rows;
}

double R8(CURRENCY cy) { return mx::CMoney::Of(cy).ToDouble(); }

CURRENCY Cy(double v)
{
    CURRENCY cy{0};
    std::int64_t scaled = 0;
    // CURRENCY counts ten-thousandths, so 12.5 is held as 125000. A value MoneyToScaled turns down
    // leaves the result at 0.
    if (mx::MoneyToScaled(v, &scaled))
        cy.int64 = scaled;
    return cy;
}

CString ColumnText(const char* field, std::size_t size) { return CString(mqcw::FieldText(field, size).c_str()); }

void PutText(char* field, std::size_t size, const char* text)
{
    // Clearing the whole column removes the tail of a longer earlier text and supplies the ending
    // zero, as the cut text leaves at least the last byte free. size must be 1 or more, because
    // size - 1 would wrap at 0.
    std::memset(field, 0, size);
    const std::string cut = mx::CutBytes(text ? text : "", size - 1);
    std::memcpy(field, cut.data(), cut.size());
}

}  // namespace mx::opening::auxwrite

namespace mx::opening {

namespace {

using namespace auxwrite;

// Names no period, so one statement gives all period rows of the keys the same opening. It ends
// inside the WHERE clause so that KeyCondition can be appended.
constexpr const char* kAssUpdate = "UPDATE AssAcc Set mBegin = %s, mFBegin = %s, dBegin = %s Where lCodeId = %d";

bool AnyNonZero(const AssBeginChange& c)
{
    // Add and delete do not fill the old figures and carry their whole change in info; modify
    // fills both sides.
    return !mx::MoneyIsZero(c.mOldBegin) || !mx::MoneyIsZero(c.mOldFBegin) || c.dOldBegin != 0.0;
}

// The first AssAcc row of the account and keys; None when the keys have no
// rows, Failed when the read fails.
ERead FirstAssRow(const CAssKindRow& kind, LONG codeId, const CAssKeys& keys, _AssAccInfo& first)
{
    CString where;
    where.Format("byPeroid > 0 AND lCodeId = %d", static_cast<int>(codeId));
    where += KeyCondition(kind, keys);
    // No ORDER BY is needed: InsertAssRows and SetAssOpenings give all rows of the keys equal
    // openings, so any period's row can stand for them.
    return FirstRecord<_AssAccInfo>(&CMqCwDB::AssAcc_GetInfo, &CMqCwDB::AssAcc_ReleaseAllBuffer, where, first);
}

// Sets every AssAcc row of the keys to the same three openings.
bool SetAssOpenings(const CAssKindRow& kind, LONG codeId, const CAssKeys& keys, double money, double foreign,
                    double qty, COpeningTrans& trans)
{
    CString sql;
    sql.Format(kAssUpdate, SqlNumber(money).GetString(), SqlNumber(foreign).GetString(), SqlNumber(qty).GetString(),
               static_cast<int>(codeId));
    return trans.Exec(sql + KeyCondition(kind, keys));
}

// Twelve AssAcc rows of the keys carrying the figures, ids after a.
bool InsertAssRows(const _AssAccInfo& info, LONG a, COpeningTrans& trans)
{
    CString sql, row;
    const CString item = CMqCwDB::SQLQuote(ColumnText(info.sItemId));
    for (int p = 1; p <= 12; ++p) {
        // The values are positional and must follow the table's column order, which is not that of
        // kKeys: here the item id comes before department, person and unit.
        row.Format("INSERT INTO AssAcc VALUES( %d,%d,%d,%d,%d,%d,%d,%s,%s,0.000000,0.000000,%s,0.000000,0.000000,%s,"
                   "0.000000,0.000000 );\r\n",
                   static_cast<int>(a + p), p, static_cast<int>(info.lCodeId), static_cast<int>(info.lItemId),
                   static_cast<int>(info.lDeptId), static_cast<int>(info.lPersonId), static_cast<int>(info.lEnterId),
                   item.GetString(), SqlNumber(R8(info.mBegin)).GetString(), SqlNumber(R8(info.mFBegin)).GetString(),
                   SqlNumber(info.dBegin).GetString());
        sql += row;
    }
    // The counter moves in the same batch as the rows. With a = 40 the rows take ids 41 to 52 and
    // lLastId becomes 52.
    row.Format("UPDATE ABIdTable Set lLastId = %d Where sTable = 'AssAcc'", static_cast<int>(a + 12));
    return trans.Exec(sql + row);
}

// The account's AccSum rows move by new minus old; twelve are made when the
// account has none.
bool PostAccSum(const AssBeginChange& c, COpeningTrans& trans)
{
    const _AssAccInfo& info = c.info;
    const double money = R8(info.mBegin), foreign = R8(info.mFBegin), qty = info.dBegin;
    const LONG b = g_pDB->AccSum_GetLastId();
    if (b < 0) {
        trans.Fail();
        return false;
    }
    CString where, sql, row;
    where.Format("byPeroid <> 0 And lCodeId = %d ORDER BY byPeroid", static_cast<int>(info.lCodeId));
    _AccSumInfo** rows = nullptr;
    LONG count = 0;
    const int rc = g_pDB->AccSum_GetInfo(rows, count, where.GetString());
    switch (ReadOutcome(rc, rows, count)) {
    case ERead::Failed:
        trans.Fail();
        return false;
    case ERead::None:
        for (int p = 1; p <= 12; ++p) {
            // The order differs from the AssAcc insert: the account comes before the period, and
            // the quantity before the foreign amount.
            row.Format("INSERT INTO AccSum VALUES( %d,%d,%d,%s,0.000000,0.000000,%s,0.000000,0.000000,%s,0.000000,"
                       "0.000000 );\r\n",
                       static_cast<int>(b + p), static_cast<int>(info.lCodeId), p, SqlNumber(money).GetString(),
                       SqlNumber(qty).GetString(), SqlNumber(foreign).GetString());
            sql += row;
        }
        row.Format("UPDATE ABIdTable Set lLastId = %d Where sTable = 'AccSum'", static_cast<int>(b + 12));
        return trans.Exec(sql + row);
    case ERead::Rows:
        break;
    }
    for (LONG i = 0; i < count; ++i) {
        // Each period moves from its own stored opening, because AccSum gathers all lines of the
        // account. With 1000 stored, 300 old and 500 new, the row becomes 1200.
        const _AccSumInfo& r = *rows[i];
        row.Format("UPDATE AccSum Set mBegin = %s, mFgnBegin = %s, dAmtBegin = %s Where lCodeId = %d AND byPeroid = "
                   "%d;\r\n",
                   SqlNumber(R8(r.mBegin) + money - c.mOldBegin).GetString(),
                   SqlNumber(R8(r.mFgnBegin) + foreign - c.mOldFBegin).GetString(),
                   SqlNumber(r.dAmtBegin + qty - c.dOldBegin).GetString(), static_cast<int>(info.lCodeId),
                   static_cast<int>(r.byPeroid));
        sql += row;
    }
    return trans.Exec(sql);
}

}  // namespace

bool PostBeginTotals(const CAssKindRow& kind, const AssBeginChange& change, COpeningTrans& trans)
{
    if (!trans.Ok() || !g_pDB)
        return false;
    const _AssAccInfo& info = change.info;
    // Read before any write, so a bad counter stops the posting early. The old-keys step only
    // updates existing rows, so the value still holds when InsertAssRows uses it.
    const LONG a = g_pDB->AssAcc_GetLastId();
    if (a < 0) {
        trans.Fail();
        return false;
    }
    _AssAccInfo first{};
    // The old keys lose the line's previous figures (every row of the keys
    // gets the first row's opening minus them).
    if (AnyNonZero(change)) {
        const CAssKeys old = OldKeysOf(change);
        const ERead r = FirstAssRow(kind, info.lCodeId, old, first);
        if (r == ERead::Failed) {
            trans.Fail();
            return false;
        }
        // None is accepted here: old keys without rows have nothing to give back, and the posting
        // goes on with the new keys.
        if (r == ERead::Rows &&
            !SetAssOpenings(kind, info.lCodeId, old, R8(first.mBegin) - change.mOldBegin,
                            R8(first.mFBegin) - change.mOldFBegin, first.dBegin - change.dOldBegin, trans))
            return false;
    }
    // The new keys gain the new figures; read after the step above, so an
    // edit on the same keys nets to new minus old.
    const CAssKeys now = KeysOf(info);
    // On unchanged keys with an opening of 800, 300 old and 500 new, the step above leaves 500 and
    // this one makes it 1000. A delete comes here with negated figures from Delta, so the same
    // addition takes the line out.
    switch (FirstAssRow(kind, info.lCodeId, now, first)) {
    case ERead::Failed:
        trans.Fail();
        return false;
    case ERead::None:
        if (!InsertAssRows(info, a, trans))
            return false;
        break;
    case ERead::Rows:
        if (!SetAssOpenings(kind, info.lCodeId, now, R8(first.mBegin) + R8(info.mBegin),
                            R8(first.mFBegin) + R8(info.mFBegin), first.dBegin + info.dBegin, trans))
            return false;
        break;
    }
    // AccSum has no dimension keys, so it needs one step with the net change. Moving an unchanged
    // 300 from one department to another alters two sets of AssAcc rows, yet adds 300 - 300 = 0 to
    // the account.
    return PostAccSum(change, trans);
}

}  // namespace mx::opening
