// The asset voucher writer.
#include "AssetsCertific.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AssetsDepr.h"
#include "AssetsRow.h"
#include "MqCwTrans.h"

using assets::Quote;

namespace {

// Answers 0 when the query fails, which no successful draw from positive ids gives. With no value
// to read, v stays 0 and the first id is 1.
LONG MaxPlusOne(CMqCwTrans& t, const std::string& sql)
{
    LONG v = 0;
    bool found = false;
    return t.QueryLong(sql.c_str(), v, found) ? v + 1 : 0;
}

// A voucher is made once voucher making has set its flags.
const char kMade[] = "((a.nFlag IS NOT NULL AND a.nFlag <> 0) OR (a.sFlag IS NOT NULL AND a.sFlag <> ''))";

}  // namespace

LONG GetNextTieId(CMqCwTrans& t) { return MaxPlusOne(t, "SELECT MAX(lTieId) FROM AS_CertificMain"); }

LONG GetNextRegId(CMqCwTrans& t, int period)
{
    return MaxPlusOne(t, "SELECT MAX(lRegId) FROM AS_CertificMain WHERE byPeroid = " + std::to_string(period));
}

// The answer -1 is also the account fields' starting value, and Flush stores it as NULL. A failed
// lookup therefore looks the same as an unknown code.
LONG GetAccountIdByCode(const CString& code)
{
    assets::CCells cells;
    if (code.IsEmpty() || !assets::FirstRow("SELECT lId FROM Code WHERE sCode = " + Quote(code), cells) ||
        cells.empty() || !cells[0])
        return -1;
    return static_cast<LONG>(std::atol(cells[0]->c_str()));
}

CAssetsCertific::CAssetsCertific() { LoadDefaultAccounts(); }

// Runs from the constructor, so creating an object reads the database: one query for the codes and
// up to two for their ids. It uses no transaction of the caller. An account whose code is missing
// keeps the value it had.
void CAssetsCertific::LoadDefaultAccounts()
{
    assets::CCells cells;
    if (!assets::FirstRow("SELECT sDefaultAssetSubjectNum, sDefaultDeprTotalSubjectNum FROM AS_AccInfo", cells))
        return;
    if (cells.size() > 0 && cells[0])
        lAssetCodeId = GetAccountIdByCode(cells[0]->c_str());
    if (cells.size() > 1 && cells[1])
        lDeprCodeId = GetAccountIdByCode(cells[1]->c_str());
}

// Removes at most one voucher, the one with the lowest header id. The condition is raw SQL over
// the aliases a (header) and b (lines), so the caller has to quote its values.
int CAssetsCertific::DeleteFirst(CMqCwTrans& t, const CString& where, CString& error)
{
    CMqCwRows rows;
    const std::string from = "FROM AS_CertificMain a, AS_CertificSub b, AS_CardCertificRelation c WHERE a.lTieId = "
                             "b.lTieId AND a.lId = c.nMainId AND c.sCardNum = " +
                             Quote(sCardNum) + " AND " + where.GetString();
    // Checks all matching vouchers before deleting: a single made one refuses the call even if
    // free ones match too.
    if (!t.Query("SELECT DISTINCT a.lTieId " + from + " AND " + kMade, rows))
        return -1;
    if (!rows.empty()) {
        error = assets::kVoucherMade;
        t.Fail(error);
        return -1;
    }
    if (!t.Query("SELECT DISTINCT a.lTieId, a.lId " + from + " ORDER BY a.lId", rows))
        return -1;
    if (rows.empty())
        return 0;
    const std::string tie = rows[0][0], id = rows[0][1];
    // Lines and header go by tie id, but the link goes by header id, since that is what nMainId
    // holds. Each statement runs only if the one before succeeded.
    return t.Exec("DELETE FROM AS_CertificSub WHERE lTieId = " + tie) &&
                   t.Exec("DELETE FROM AS_CardCertificRelation WHERE sCardNum = " + Quote(sCardNum) +
                          " AND nMainId = " + id) &&
                   t.Exec("DELETE FROM AS_CertificMain WHERE lTieId = " + tie)
               ? 1
               : -1;
}

int CAssetsCertific::DeleteOneDraft(CMqCwTrans& t, CString& error)
{
    const std::string where = "b.sDigest = " + Quote(sDigest) + " AND a.byPeroid = " + std::to_string(byPeroid);
    return DeleteFirst(t, where.c_str(), error);
}

bool CAssetsCertific::DeleteAllDrafts(CMqCwTrans& t, CString& error)
{
    int r = 0;
    // Each pass answering 1 has removed a voucher, so the loop ends at 0 (none left) or -1
    // (refused or failed).
    while ((r = DeleteOneDraft(t, error)) == 1) {
    }
    return r == 0;
}

bool CAssetsCertific::DeleteCardsDrafts(CMqCwTrans& t, const std::vector<CString>& cardNums, const char* pszDigest,
                                        int period, CString& error)
{
    // Returns early because an empty list would give "IN ()", which isn't valid SQL.
    if (cardNums.empty())
        return t.Ok();
    std::string cards;
    for (const CString& num : cardNums)
        cards += (cards.empty() ? "" : ", ") + Quote(num);
    const std::string from = "FROM AS_CertificMain a, AS_CertificSub b, AS_CardCertificRelation c WHERE a.lTieId = "
                             "b.lTieId AND a.lId = c.nMainId AND c.sCardNum IN (" +
                             cards + ") AND b.sDigest = " + Quote(pszDigest) +
                             " AND a.byPeroid = " + std::to_string(period);
    CMqCwRows rows;
    if (!t.Query("SELECT DISTINCT a.lTieId " + from + " AND " + kMade, rows))
        return false;
    if (!rows.empty()) {
        error = assets::kVoucherMade;
        t.Fail(error);
        return false;
    }
    if (!t.Query("SELECT DISTINCT a.lTieId, a.lId " + from, rows))
        return false;
    if (rows.empty())
        return true;
    // A header per tie: its lines, the cards' links to it and itself.
    std::string ties, ids;
    // The two lists serve different tables: ties select lines and headers, header ids select
    // links. Passing them through atol puts plain numbers into the statement.
    for (const auto& r : rows) {
        ties += (ties.empty() ? "" : ", ") + std::to_string(std::atol(r[0].c_str()));
        ids += (ids.empty() ? "" : ", ") + std::to_string(std::atol(r[1].c_str()));
    }
    return t.Exec("DELETE FROM AS_CertificSub WHERE lTieId IN (" + ties + ")") &&
           t.Exec("DELETE FROM AS_CardCertificRelation WHERE sCardNum IN (" + cards + ") AND nMainId IN (" + ids +
                  ")") &&
           t.Exec("DELETE FROM AS_CertificMain WHERE lTieId IN (" + ties + ")");
}

// Sets no period condition, so the voucher is found whichever month it was written in.
int CAssetsCertific::DeleteAdditionDraft(CMqCwTrans& t, CString& error)
{
    return DeleteFirst(t, CString("b.sDigest = ") + Quote(assets::kDigestAddition).c_str(), error);
}

bool CAssetsCertific::Write(CMqCwTrans& t, CString& error)
{
    // Only an addition and a month's depreciation stand once per card,
    // summary and period: a second write replaces the first.
    if ((nType == kAddition || nType == kDepreciation) && !DeleteAllDrafts(t, error))
        return false;
    // A batch of one, created after the drafts are gone, so the ids are drawn from what is left.
    // With ties 56 and 57, where 57 is the removed draft, the new voucher gets 57 again.
    CAssetsVoucherBatch one(t);
    return one.Add(*this, error) && one.Flush(error);
}

namespace {

// Rows per INSERT of a batch.
constexpr size_t kBatchRows = 400;

// Runs "head (row), (row), ..." over the rows, kBatchRows at a time.
bool InsertRows(CMqCwTrans& t, const std::string& head, const std::vector<std::string>& rows)
{
    // 900 rows go out as statements of 400, 400 and 100. No rows means no statement, and a failed
    // transaction stops the loop.
    for (size_t i = 0; i < rows.size() && t.Ok(); i += kBatchRows) {
        std::string sql = head;
        for (size_t k = i; k < rows.size() && k < i + kBatchRows; ++k)
            sql += (k == i ? " VALUES " : ", ") + rows[k];
        t.Exec(sql);
    }
    return t.Ok();
}

}  // namespace

// Turns the event into its debit and credit lines. Code -1 marks a line without account.
std::vector<CAssetsVoucherBatch::CLine> CAssetsVoucherBatch::KindLines(const CAssetsCertific& c)
{
    // The amounts as exact money, so a reduction's two debit lines add up
    // to its credit line to the unit.
    const mx::CMoney value = mx::CMoney::FromDouble(c.dblValue), depr = mx::CMoney::FromDouble(c.dblDeprValue);
    switch (c.nType) {
    case 0:
    case 1:
    case 6:
        return {{true, -1, value}, {false, -1, value}};
    case CAssetsCertific::kAddition:
        return {{true, c.lAssetCodeId, value}, {false, c.lDeprCodeId, value}};
    case CAssetsCertific::kReduction:
        // Value 1000 with depreciation 300 gives debits of 300 and 700 and one credit of 1000. The
        // second debit is the difference, not a separately rounded figure, which keeps both sides
        // equal.
        return {{true, c.lDeprCodeId, depr}, {true, c.lOtherCodeId, value - depr}, {false, c.lAssetCodeId, value}};
    case CAssetsCertific::kDepreciation:
        return {{true, c.lAssetCodeId, depr}, {false, c.lDeprCodeId, depr}};
    default:
        return {};
    }
}

// Draws the ids in memory and queues a copy of the voucher, so later changes to c don't reach the
// database. The counters are read once and then only counted on: between the first Add and the
// last Flush no other code in the transaction may draw voucher ids.
bool CAssetsVoucherBatch::Add(CAssetsCertific& c, CString& error)
{
    COleDateTime bill;
    if (!assets::ParseCardDate(c.sBillDate, bill)) {
        error = "凭证日期无效！";
        m_t.Fail(error);
        return false;
    }
    // 0 means not drawn yet.
    if (m_nextTie == 0)
        m_nextTie = GetNextTieId(m_t);
    auto reg = m_nextReg.find(c.byPeroid);
    if (reg == m_nextReg.end())
        reg = m_nextReg.emplace(c.byPeroid, GetNextRegId(m_t, c.byPeroid)).first;
    // One check covers both draws, since a failed one shows only as 0. It has to come before the
    // counters are used.
    if (!m_t.Ok()) {
        error = m_t.ErrorOr("数据库读取错误！");
        return false;
    }
    // Ties run across the whole batch, register ids within a period. With largest tie 40 and
    // largest register ids 7 in period 3 and 2 in period 4, vouchers for periods 3, 3, 4 get ties
    // 41, 42, 43 and register ids 8, 9, 3.
    c.lTieId = m_nextTie++;
    c.lRegId = reg->second++;
    // Drops the time of day, so the header stores the bare date.
    bill.SetDate(bill.GetYear(), bill.GetMonth(), bill.GetDay());
    CQueued q;
    q.cardNum = c.sCardNum.GetString();
    q.date = mx::DateLiteral(bill).GetString();
    q.digest = c.sDigest.GetString();
    q.tieId = c.lTieId;
    q.regId = c.lRegId;
    q.period = c.byPeroid;
    q.lines = KindLines(c);
    m_queued.push_back(std::move(q));
    return true;
}

// Writes headers first, because the links need the row ids the database gives them; links and
// lines follow.
bool CAssetsVoucherBatch::Flush(CString& error)
{
    if (m_queued.empty() || !m_t.Ok())
        return m_t.Ok();
    std::vector<std::string> heads, links, lines;
    // The lowest and highest queued tie, the bounds for reading the headers back.
    LONG first = m_queued.front().tieId, last = first;
    for (const CQueued& q : m_queued) {
        heads.push_back("(" + std::to_string(q.tieId) + ", " + std::to_string(q.regId) + ", " +
                        std::to_string(q.period) + ", '" + q.date + "', 0, 0, '')");
        first = q.tieId < first ? q.tieId : first;
        last = q.tieId > last ? q.tieId : last;
    }
    InsertRows(m_t, "INSERT INTO AS_CertificMain (lTieId, lRegId, byPeroid, dtBill, lUBill, nFlag, sFlag)", heads);
    // The headers' row ids, read back in one query.
    CMqCwRows rows;
    std::map<LONG, std::string> mainIds;
    if (m_t.Ok() && m_t.Query("SELECT lTieId, lId FROM AS_CertificMain WHERE lTieId BETWEEN " + std::to_string(first) +
                                  " AND " + std::to_string(last),
                              rows))
        for (const auto& r : rows)
            if (r.size() >= 2)
                mainIds[static_cast<LONG>(std::atol(r[0].c_str()))] = r[1];
    for (const CQueued& q : m_queued) {
        // A header that can't be found again fails the transaction, so neither links nor lines are
        // inserted after the break.
        const auto id = mainIds.find(q.tieId);
        if (!m_t.Ok() || id == mainIds.end()) {
            if (m_t.Ok())
                m_t.Fail("数据库写入错误！");
            break;
        }
        links.push_back("(" + Quote(q.cardNum.c_str()) + ", " + id->second + ")");
        // Line numbers start at 1 in each voucher.
        int row = 0;
        for (const CLine& l : q.lines)
            lines.push_back("(" + std::to_string(q.tieId) + ", " + std::to_string(++row) + ", " +
                            (l.code == -1 ? std::string("NULL") : std::to_string(l.code)) + ", " +
                            (l.debit ? "1" : "0") + ", " + l.money.Literal() + ", " + Quote(q.digest.c_str()) + ")");
    }
    InsertRows(m_t, "INSERT INTO AS_CardCertificRelation (sCardNum, nMainId)", links);
    InsertRows(m_t, "INSERT INTO AS_CertificSub (lTieId, nRow, lCodeId, bDirect, mMoney, sDigest)", lines);
    // Emptied after a failure too, so a second Flush doesn't repeat the rows.
    m_queued.clear();
    // A reason the caller already holds is kept.
    if (!m_t.Ok() && error.IsEmpty())
        error = m_t.ErrorOr("数据库写入错误！");
    return m_t.Ok();
}

bool WriteAssetsVoucher(CMqCwTrans& t, CAssetsCertific& c, CString& error) { return c.Write(t, error); }
