// Voucher making from asset vouchers.
#include "AssetsMakeVoucher.h"

#include "AssetsWrites.h"
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "AssetsCertific.h"
#include "AssetsDeprRun.h"
#include "AssetsRow.h"
#include "CertificMakeoddDlg.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTrans.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "OleDateTime.h"

namespace assets {

namespace {

constexpr char kReadError[] = "数据库读取错误！";

// The merge key of each summary that has one.
const struct
{
    // The summary text is compared as a whole, so it must stay the same constant the asset voucher
    // writer uses; AssetsDeprRun.cpp writes kDigestDepr, for example.
    const char* digest;
    const char* key;
} kMergeKeys[] = {
    {kDigestAddition, "zczj"},
    {kDigestReduction, "zcjs"},
    {kDigestDepr, "zjjt"},
};

// "lTieId IN (a, b)" of the group (with a table prefix).
std::string TieList(const CMakeGroup& g, const char* column)
{
    // Ties 3 and 7 with column "b.lTieId" give "b.lTieId IN (3, 7)". The group must not be empty,
    // as "IN ()" is no valid SQL; LoadGroupLines and MakeGroupVoucher return before they get here
    // with an empty one.
    std::string s = std::string(column) + " IN (";
    for (size_t i = 0; i < g.ties.size(); ++i)
        s += (i ? ", " : "") + std::to_string(g.ties[i]);
    return s + ")";
}

// Keeps the date part of a timestamp: "2024-05-31 00:00:00" becomes "2024-05-31". A shorter or
// empty text comes back whole.
CString DayText(const std::string& text) { return CString(text.substr(0, 10).c_str()); }

bool Read(const std::string& sql, CMqCwRows& rows)
{
    // Each call is a transaction of its own, ended by a rollback because it only reads. Two calls
    // in a row may therefore see different states of the tables.
    CMqCwTrans t(g_pDB, "AS_MakeRead");
    const bool ok = t.Query(sql, rows);
    t.Rollback();
    return ok;
}

}  // namespace

// An empty result means the summary has no kind to merge by, and MergeByKind then leaves the row's
// key alone.
CString MergeKey(const CString& digest)
{
    for (const auto& k : kMergeKeys)
        if (digest == k.digest)
            return k.key;
    return "";
}

// Keeps digits, minus signs and the first point, up to 14 kept characters; dropped characters do
// not count towards the limit. "1a2.3.4-" becomes "12.34-". No letter passes, so a typed key can
// never equal one of the letter keys of kMergeKeys.
CString FilterMergeKey(const CString& typed)
{
    constexpr int kLimit = 14;
    std::string out;
    bool point = false;
    for (const char ch : std::string(typed.GetString())) {
        if (static_cast<int>(out.size()) >= kLimit)
            break;
        if (ch == '.' && !point)
            point = true, out += ch;
        else if ((ch >= '0' && ch <= '9') || ch == '-')
            out += ch;
    }
    return out.c_str();
}

// Reads one row per debit line of the month's pending asset vouchers, so a voucher with two debit
// lines appears twice with the same tieId. On a failed read the rows stay empty.
bool LoadMakeRows(int m, std::vector<CMakeRow>& rows)
{
    rows.clear();
    CMqCwRows r;
    // kPendingVoucher names nFlag and sFlag without a table, which works only while AS_CertificSub
    // has no columns of these names.
    if (!Read("SELECT a.lTieId, a.dtBill, b.sDigest, b.mMoney FROM AS_CertificMain a, AS_CertificSub b WHERE "
              "a.lTieId = b.lTieId AND b.bDirect = 1 AND a.byPeroid = " +
                  std::to_string(m) + " AND " + kPendingVoucher + " ORDER BY a.lTieId, b.nRow, b.lId",
              r))
        return false;
    for (const auto& c : r) {
        CMakeRow row;
        row.tieId = static_cast<LONG>(std::atol(c[0].c_str()));
        row.date = DayText(c[1]);
        row.digest = c[2].c_str();
        row.amount = mx::CMoney::Of(c[3].c_str()).ToDouble();
        rows.push_back(row);
    }
    return true;
}

// With the keys cleared, BuildGroups makes one ledger voucher per asset voucher.
void ChooseAll(std::vector<CMakeRow>& rows)
{
    for (CMakeRow& r : rows)
        r.chosen = true, r.key.Empty();
}

void ChooseNone(std::vector<CMakeRow>& rows)
{
    for (CMakeRow& r : rows)
        r.chosen = false, r.key.Empty();
}

// Switching it off also drops the choices and keys the user set by hand, since ChooseNone clears
// every row.
void MergeByKind(std::vector<CMakeRow>& rows, bool on)
{
    if (!on) {
        ChooseNone(rows);
        return;
    }
    for (CMakeRow& r : rows) {
        r.chosen = true;
        const CString key = MergeKey(r.digest);
        // A row whose summary has no key of its own is chosen too but keeps the key it had, so a
        // typed one survives.
        if (!key.IsEmpty())
            r.key = key;
    }
}

// Groups come in the order of their first chosen row. Rows (5, "1"), (6, ""), (7, "1"), (5, "2")
// give the group "1" with ties 5 and 7 and a group with tie 6 alone; the last row is passed over
// because voucher 5 is already placed.
std::vector<CMakeGroup> BuildGroups(const std::vector<CMakeRow>& rows)
{
    std::vector<CMakeGroup> groups;
    std::map<LONG, size_t> grouped;  // asset voucher -> its group
    for (const CMakeRow& r : rows) {
        if (!r.chosen)
            continue;
        // A voucher goes into one group, once, by its first chosen row. A tie listed twice would
        // also upset MakeRefusal, which compares the number of vouchers found with the number of
        // ties.
        if (grouped.count(r.tieId))
            continue;
        size_t g = groups.size();
        // Rows without a key are never matched with each other; each opens its own group.
        if (!r.key.IsEmpty())
            for (size_t k = 0; k < groups.size(); ++k)
                if (groups[k].key == r.key) {
                    g = k;
                    break;
                }
        if (g == groups.size())
            groups.push_back({r.key, {}});
        groups[g].ties.push_back(r.tieId);
        grouped[r.tieId] = g;
    }
    return groups;
}

// The lines are read by their id, which SaveLineAccounts later uses to store the account. An empty
// group succeeds with no lines.
bool LoadGroupLines(const CMakeGroup& g, int m, std::vector<CMakeLine>& lines)
{
    lines.clear();
    if (g.ties.empty())
        return true;
    CMqCwRows r;
    // The left join keeps lines that have no account yet, so that one can be entered for them.
    // AS_CertificSub has to stand directly before the join: it binds tighter than the comma, and
    // its condition could not see b otherwise.
    if (!Read("SELECT b.lId, a.dtBill, b.sDigest, b.bDirect, b.mMoney, c.sCode FROM AS_CertificMain a, "
              "AS_CertificSub b LEFT JOIN Code c ON c.lId = b.lCodeId WHERE a.lTieId = b.lTieId AND a.byPeroid = " +
                  std::to_string(m) + " AND " + TieList(g, "b.lTieId") + " ORDER BY b.lId",
              r))
        return false;
    for (const auto& c : r) {
        CMakeLine l;
        l.lineId = static_cast<LONG>(std::atol(c[0].c_str()));
        l.date = DayText(c[1]);
        l.digest = c[2].c_str();
        l.debit = std::atoi(c[3].c_str()) != 0;
        l.amount = mx::CMoney::Of(c[4].c_str()).ToDouble();
        l.code = c[5].c_str();
        lines.push_back(l);
    }
    return true;
}

namespace {

// Where the writer of each asset voucher line takes its account from (its
// summary and row, as CAssetsVoucherBatch writes them): the default
// accounts of the parameters, the card's increase or decrease method, or
// its department's depreciation account. The change sheets' lines have
// none.
enum class EHome { Asset,
                   DeprTotal,
                   AddMethod,
                   DisposeMethod,
                   Dept };
const struct
{
    const char* digest;
    int row;
    EHome home;
} kLineHomes[] = {
    {kDigestAddition, 1, EHome::Asset},
    {kDigestAddition, 2, EHome::AddMethod},
    {kDigestReduction, 1, EHome::DeprTotal},
    {kDigestReduction, 2, EHome::DisposeMethod},
    {kDigestReduction, 3, EHome::Asset},
    {kDigestDepr, 1, EHome::Dept},
    {kDigestDepr, 2, EHome::DeprTotal},
};

// The account chosen for a line becomes the account its home gives the
// next vouchers, where that home has none yet: what the clerk set in the
// options or the base data stays. Runs in the caller's transaction.
void RememberAccount(CMqCwTrans& t, LONG lineId, const std::string& code, const std::string& name)
{
    // The line leads to its card through the card link of its asset voucher. Without such a link
    // nothing is remembered, not even a default account.
    CMqCwRows line;
    if (!t.Query("SELECT b.nRow, b.sDigest, c.sCardNum FROM AS_CertificSub b, AS_CertificMain a, "
                 "AS_CardCertificRelation c WHERE b.lId = " +
                     std::to_string(lineId) + " AND a.lTieId = b.lTieId AND c.nMainId = a.lId",
                 line) ||
        line.empty())
        return;
    const int row = std::atoi(line[0][0].c_str());
    const CString digest = line[0][1].c_str();
    const EHome* home = nullptr;
    for (const auto& h : kLineHomes)
        if (h.row == row && digest == h.digest)
            home = &h.home;
    if (!home)
        return;
    const std::string c = Quote(code.c_str()), n = Quote(name.c_str());
    // Both column names grow from one stem, such as sDefaultAssetSubjectNum and
    // sDefaultAssetSubjectName. The WHERE clause lets the update match only while the number is
    // still empty.
    if (*home == EHome::Asset || *home == EHome::DeprTotal) {
        const std::string col = *home == EHome::Asset ? "sDefaultAssetSubject" : "sDefaultDeprTotalSubject";
        t.Exec("UPDATE AS_AccInfo SET " + col + "Num = " + c + ", " + col + "Name = " + n + " WHERE COALESCE(" + col +
               "Num, '') = ''");
        return;
    }
    // The newest card version decides, since department and methods may differ between versions of
    // a card.
    CMqCwRows card;
    if (!t.Query("SELECT sOrgAddID, sOrgDisposeID, sDeptNum FROM AS_Cards WHERE sCardNum = " + Quote(line[0][2].c_str()) +
                     " ORDER BY sCardID DESC LIMIT 1",
                 card) ||
        card.empty())
        return;
    if (*home == EHome::Dept) {
        const std::string dept = Quote(card[0][2].c_str());
        if (card[0][2].empty())
            return;
        // The count separates three cases: a department without a row gets one with the account, a
        // row without an account is filled, and a row with one stays. An update alone would do
        // nothing in the first case.
        CMqCwRows has;
        if (!t.Query("SELECT COUNT(*) FROM AS_Departments WHERE sNum = " + dept, has) || has.empty())
            return;
        if (std::atoi(has[0][0].c_str()) == 0)
            t.Exec("INSERT INTO AS_Departments (sNum, sSubjectNum, sSubjectName) VALUES (" + dept + ", " + c + ", " + n +
                   ")");
        else
            t.Exec("UPDATE AS_Departments SET sSubjectNum = " + c + ", sSubjectName = " + n + " WHERE sNum = " + dept +
                   " AND COALESCE(sSubjectNum, '') = ''");
        return;
    }
    const std::string& method = *home == EHome::AddMethod ? card[0][0] : card[0][1];
    if (!method.empty())
        t.Exec("UPDATE AS_Origins SET sSubjectNum = " + c + " WHERE sID = " + Quote(method.c_str()) +
               " AND COALESCE(sSubjectNum, '') = ''");
}

}  // namespace

// Stores the entered accounts and returns true only when all went through. With badRow set, which
// counts from 0, the commit below still runs, so the lines before it keep their new accounts
// although the result is false.
bool SaveLineAccounts(const std::vector<CMakeLine>& lines, int& badRow, CString& error)
{
    badRow = -1;
    error.Empty();
    // Declared before the transaction, so it is destroyed after it and the locks outlast the
    // writes. The three base tables are locked as well because RememberAccount may write to them.
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks,
                         {{"AS_AccInfo AS_Origins AS_Departments", CMqCwLocks::kExclusive},
                          {kVoucherTables, CMqCwLocks::kExclusive}},
                         error))
        return false;
    CMqCwTrans t(g_pDB, "AS_MakeAccounts");
    for (size_t i = 0; i < lines.size() && t.Ok() && badRow < 0; ++i) {
        if (lines[i].code.IsEmpty())
            continue;
        CMqCwRows code;
        if (!t.Query("SELECT lId, bEnd, sCodeName FROM Code WHERE sCode = " + Quote(lines[i].code), code))
            break;
        // A code the chart does not have changes nothing; the line keeps the account it had and
        // the loop goes on.
        if (code.empty())
            continue;
        if (std::atoi(code[0][1].c_str()) == 0) {
            badRow = static_cast<int>(i);
            error = kNotLeafAccount;
            break;
        }
        t.Exec("UPDATE AS_CertificSub SET lCodeId = " + code[0][0] + " WHERE lId = " + std::to_string(lines[i].lineId));
        // Runs in the same transaction as the line's update, so the two are stored together or not
        // at all.
        RememberAccount(t, lines[i].lineId, lines[i].code.GetString(), code[0][2]);
    }
    const bool stored = t.Commit();
    if (!stored && error.IsEmpty())
        error = t.ErrorOr("数据库写入错误！");
    return stored && badRow < 0;
}

namespace {

// Every line of the group has an account of the chart, and every asset
// voucher of the group is in month m and still free; the refusal, empty when
// the voucher may be made.
CString MakeRefusal(const CMakeGroup& g, int m)
{
    CMqCwRows r;
    // NULL needs its own test: in SQL, NULL NOT IN (...) is not true, and lines without an account
    // would go uncounted.
    if (!Read("SELECT COUNT(*) FROM AS_CertificSub WHERE " + TieList(g, "lTieId") +
                  " AND (lCodeId IS NULL OR lCodeId NOT IN (SELECT lId FROM Code))",
              r) ||
        r.empty())
        return kReadError;
    if (std::atoi(r[0][0].c_str()) != 0)
        return kEmptyAccount;
    if (!Read("SELECT COUNT(*) FROM AS_CertificMain WHERE byPeroid = " + std::to_string(m) + " AND " +
                  TieList(g, "lTieId") + " AND " + kPendingVoucher,
              r) ||
        r.empty())
        return kReadError;
    // With three ties of which one is already made, the count is 2 against 3 and the group is
    // refused as a whole.
    return std::atoi(r[0][0].c_str()) == static_cast<int>(g.ties.size()) ? CString() : CString(kVoucherMade);
}

// The entry window's header of the group's first asset voucher and the
// lines of all of them.
bool EntryLists(const CMakeGroup& g, int m, CCertificMakeoddDlg& dlg)
{
    // The first asset voucher's tie stands for the whole group: the header and every line carry
    // it, which makes the merged lines one voucher in the entry window.
    const std::string first = std::to_string(g.ties.front());
    CMqCwRows head, subs;
    if (!Read("SELECT lTieId, lRegId, byPeroid, dtBill FROM AS_CertificMain WHERE byPeroid = " + std::to_string(m) +
                  " AND lTieId = " + first,
              head) ||
        !Read("SELECT AS_CertificSub.lId, AS_CertificSub.lCodeId, AS_CertificSub.bDirect, AS_CertificSub.mMoney, "
              "AS_CertificSub.sDigest FROM AS_CertificSub, AS_CertificMain WHERE AS_CertificMain.lTieId = "
              "AS_CertificSub.lTieId AND " +
                  TieList(g, "AS_CertificSub.lTieId") + " AND AS_CertificMain.byPeroid = " + std::to_string(m) +
                  " ORDER BY AS_CertificSub.lId",
              subs))
        return false;
    for (const auto& c : head) {
        auto* h = new _UnregMainInfo{};
        h->lTieId = g.ties.front();
        h->lRegId = static_cast<LONG>(std::atol(c[1].c_str()));
        h->byPeroid = static_cast<BYTE>(std::atoi(c[2].c_str()));
        COleDateTime bill;
        // A date that cannot be parsed leaves dtBill at the zero the initializer gave it.
        if (bill.ParseDateTime(c[3].c_str()))
            h->dtBill = bill.m_dt;
        h->nDocu = 1;
        if (CGetData::m_csaSignTable.GetSize() > 0)
            std::snprintf(h->sSign, sizeof h->sSign, "%s", CGetData::m_csaSignTable[0].GetString());
        h->lUBill = g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0;
        // MarkMade looks for this same flag in UnregMain before it marks the asset vouchers; the
        // two texts must stay equal.
        std::snprintf(h->sFlag, sizeof h->sFlag, "%s", "AS");
        dlg.m_pGenMainList->AddTail(h);
    }
    SHORT row = 0;
    for (const auto& c : subs) {
        auto* s = new _UnregSubInfo{};
        s->lId = static_cast<LONG>(std::atol(c[0].c_str()));
        s->lTieId = g.ties.front();
        // Rows are numbered anew across the group: two vouchers of two lines each give 1 to 4.
        s->nRow = ++row;
        s->lCodeId = static_cast<LONG>(std::atol(c[1].c_str()));
        s->bDirect = static_cast<SHORT>(std::atoi(c[2].c_str()));
        s->mMoney = mx::CMoney::Of(c[3].c_str()).ToCent().ToCy();
        std::snprintf(s->sDigest, sizeof s->sDigest, "%s", c[4].c_str());
        dlg.m_pGenSubList->AddTail(s);
    }
    return true;
}

// Marks the group's free asset vouchers with the ledger voucher, when it is
// stored as an asset ledger voucher.
bool MarkMade(const CMakeGroup& g, int m, LONG ledgerTie, CString& error)
{
    CMqCwLocks locks;
    if (!TakeAssetsLocks(locks, {{kVoucherTables, CMqCwLocks::kExclusive}}, error))
        return false;
    CMqCwTrans t(g_pDB, "AS_MakeMark");
    LONG found = 0;
    bool any = false;
    // The marks are set only if the ledger voucher is really in the table, so asset vouchers do
    // not count as made without one.
    if (t.QueryLong(("SELECT COUNT(*) FROM UnregMain WHERE lTieId = " + std::to_string(ledgerTie) +
                     " AND sFlag = 'AS'")
                        .c_str(),
                    found, any) &&
        found == 0)
        t.Fail("记帐凭证没有保存，资产凭证不能标记为已制单！");
    // Both columns are set because kPendingVoucher treats a voucher as made only when nFlag is
    // non-zero and sFlag is not empty. Repeating that test here keeps an earlier mark from being
    // overwritten.
    t.Exec("UPDATE AS_CertificMain SET nFlag = " + std::to_string(ledgerTie) + ", sFlag = 'AS' WHERE byPeroid = " +
           std::to_string(m) + " AND " + TieList(g, "lTieId") + " AND " + kPendingVoucher);
    if (t.Commit())
        return true;
    error = t.ErrorOr("数据库写入错误！");
    return false;
}

}  // namespace

// Returns 1 when the voucher was made and marked, 0 when the group is empty or the window gave no
// voucher, and -1 with the reason in error. Accounts saved at the start stay saved even if the
// window is cancelled.
int MakeGroupVoucher(CWnd* pParent, const CMakeGroup& g, int m, const std::vector<CMakeLine>& lines, int& badRow,
                     CString& error)
{
    badRow = -1;
    error.Empty();
    if (g.ties.empty())
        return 0;
    // Must come before MakeRefusal, which checks the accounts as stored in the database and not
    // those in lines.
    if (!SaveLineAccounts(lines, badRow, error))
        return -1;
    // SaveLineAccounts skips lines with an empty code, so they are refused here.
    for (const CMakeLine& l : lines)
        if (l.code.IsEmpty()) {
            error = kEmptyAccount;
            return -1;
        }
    error = MakeRefusal(g, m);
    if (!error.IsEmpty())
        return -1;
    CCertificMakeoddDlg dlg(pParent);
    dlg.m_nEntryMode = 1;
    if (!EntryLists(g, m, dlg)) {
        error = kReadError;
        return -1;
    }
    if (dlg.DoModal() != IDOK)
        return 0;
    // The voucher belongs to the dialog's data, so its tie is read while dlg still exists. Only a
    // positive tie will do, as a zero nFlag would leave the asset vouchers pending.
    const CCertificInfo* v = dlg.m_pMakeCertific ? dlg.m_pMakeCertific->GetCurrentCertific() : nullptr;
    if (!v || v->m_mainInfo.lTieId <= 0)
        return 0;
    return MarkMade(g, m, v->m_mainInfo.lTieId, error) ? 1 : -1;
}

}  // namespace assets
