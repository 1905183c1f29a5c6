// The opening trial balance over the entry sheet's leaf rows summed by
// account class, its texts for the trial-balance dialog and the leaving
// question, and the carry-forward of the previous year's December closings
// into an empty AccSum, written in one transaction.
#include "BegleftBalance.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "AssBeginKinds.h"
#include "MqCwDB.h"
#include "MxERPLogin.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "OpeningTrans.h"
#include "TrialBalance.h"
#include "VCF1.h"
#include "MqCwQuery.h"

namespace mx::opening {

namespace {

struct CClassSum
{
    CString strName;
    bool bDebit = false;
    std::int64_t nSum = 0;  // 1/10000 units, signed by the class direction
};

// The classes in lNum order; of more than five the last is left out.
bool ReadClasses(std::vector<CClassSum>& classes)
{
    classes.clear();
    _zCodeClassInfo** recs = nullptr;
    LONG n = 0;
    const int rc = g_pDB->zCodeClass_GetInfo(recs, n, "lId > 0 ORDER BY lNum");
    if (rc != 0 && rc != -263)
        return false;
    for (LONG i = 0; rc == 0 && i < n; ++i)
        classes.push_back({recs[i]->sClsName, recs[i]->bClsDirect == 1, 0});
    g_pDB->zCodeClass_ReleaseAllBuffer();
    if (classes.size() > 5)
        classes.pop_back();
    return true;
}

std::int64_t Scaled(double v)
{
    std::int64_t s = 0;
    return MoneyToScaled(v, &s) ? s : 0;
}

double Units(std::int64_t scaled) { return mx::CMoney::FromUnits(scaled).ToDouble(); }

// "借\t%.2f", "贷\t%.2f" or "平\t%.2f" for a sum shown on its own side
// (debit side: a positive sum is 借), with the line end of a class line.
CString SideText(bool bDebitSide, std::int64_t sum, const char* tail)
{
    const char* side = sum == 0 ? "平" : ((sum > 0) == bDebitSide ? "借" : "贷");
    CString s;
    s.Format("%s\t%.2f%s", side, Units(sum < 0 ? -sum : sum), tail);
    return s;
}

}  // namespace

bool ComputeTrialBalance(CVCF1& sheet, const CBegleftLayout& layout, CTrialBalance& out)
{
    out = CTrialBalance();
    std::vector<CClassSum> classes;
    if (!SelectAccountSet() || !ReadClasses(classes))
        return false;
    const LONG rows = sheet.GetMaxRow();
    for (LONG r = 1; r <= rows; ++r) {
        if (sheet.GetNumberRC(r, layout.nLeaf) != 1)
            continue;
        const std::int64_t amount = Scaled(sheet.GetNumberRC(r, layout.nOpening));
        if (amount == 0)
            continue;
        const CString type = sheet.GetTextRC(r, layout.nType);
        const bool bDebitRow = sheet.GetTextRC(r, 3) == "借";
        for (CClassSum& c : classes)
            if (c.strName == type) {
                c.nSum += bDebitRow == c.bDebit ? amount : -amount;
                break;
            }
    }
    std::int64_t debit = 0, credit = 0;
    for (const CClassSum& c : classes) {
        (c.bDebit ? debit : credit) += c.nSum;
        CString line;
        line.Format("%s = ", c.strName.GetString());
        (c.bDebit ? out.strDebitLines : out.strCreditLines) += line + SideText(c.bDebit, c.nSum, "\r\n\r\n");
    }
    const std::int64_t diff = debit > credit ? debit - credit : credit - debit;
    out.dDebit = Units(debit);
    out.dCredit = Units(credit);
    out.dDiff = Units(diff);
    out.bBalanced = diff == 0;
    out.strDebitTotal = "合计 = " + SideText(true, debit, "");
    out.strCreditTotal = "合计 = " + SideText(false, credit, "");
    if (out.bBalanced)
        out.strResult = "试算结果平衡";
    else
        out.strResult.Format("试算结果不平衡,差额为%.2f", out.dDiff);
    return true;
}

int CheckOpeningBalance(CVCF1& sheet, const CBegleftLayout& layout, CString& question)
{
    CTrialBalance tb;
    // Without the classes there is nothing to compare: leaving is not held up.
    if (!ComputeTrialBalance(sheet, layout, tb) || tb.bBalanced)
        return 1;
    question.Format("期初余额试算不平衡,差额为%.2f,是否退出?", tb.dDiff);
    return 0;
}

void ShowTrialBalance(CWnd*, const CTrialBalance& tb)
{
    // The dialog runs without a parent and in the mode that shows the
    // caller's texts.
    CBalanceTableDlg dlg(nullptr);
    dlg.m_bCheck = 0;
    dlg.SetShownTexts(tb.strResult, tb.strDebitLines, tb.strCreditLines, tb.strDebitTotal, tb.strCreditTotal);
    dlg.DoModal();
}

// ---- carry-forward ----

namespace {

constexpr const char* kNotEmpty = "结转上年余额不成功";
constexpr const char* kNoPrevious = "上年帐套不存在";
constexpr const char* kOpenFailed = "打开上年帐套失败";
constexpr const char* kMismatch = "上年科目信息和本年科目信息不一致,不能结转期初余额!";


// The rows of a query on the current database as texts; false when it fails.
bool Query(const char* sql, std::vector<std::vector<std::string>>& rows)
{
    return MqCwQueryRows(g_pDB, sql, rows);
}

// The year database of the year before the login year: the current
// database's name with its trailing year replaced; empty when the name does
// not end in the login year.
std::string PreviousYearName()
{
    const std::string cur = g_lpszMqZwDBName;
    const int year = g_tmLogonTime.wYear;
    const std::string tail = std::to_string(year);
    if (year < 1001 || year > 9999 || cur.size() <= tail.size() ||
        cur.compare(cur.size() - tail.size(), tail.size(), tail) != 0)
        return std::string();
    return cur.substr(0, cur.size() - tail.size()) + std::to_string(year - 1);
}

// The previous year's database, open for the command: reused when it was
// open already, else opened here and closed again; the current year is made
// current again on every way out.
class CPreviousYear
{
public:
    ~CPreviousYear()
    {
        if (m_bOwn)
            g_pDB->DBClose(m_name.c_str());
        SelectAccountSet();
    }
    // false when it cannot be opened.
    bool Open(const std::string& name)
    {
        m_name = name;
        if (g_pDB->DBSelect(name.c_str()))
            return true;
        MqCwDBInfo* info = nullptr;
        if (!g_pDB->DBNetOpen(info, name.c_str(), GetProductKey().GetString()) || !info)
            return false;
        m_name = info->szName;
        m_bOwn = true;
        return true;
    }
    bool Select() const { return g_pDB->DBSelect(m_name.c_str()) != 0; }

private:
    std::string m_name;
    bool m_bOwn = false;
};

// One carried account: the closing in the direction of this year's account.
struct CClosing
{
    LONG lCodeId = 0;
    std::int64_t mMoney = 0, mForeign = 0;
    double dQty = 0;
};

std::int64_t RoundToCents(std::int64_t v)
{
    const std::int64_t half = v < 0 ? -50 : 50;
    return (v + half) / 100 * 100;
}

// A money value for SQL from 1/10000 units, exact ("-1234.5700").
CString MoneySql(std::int64_t v)
{
    const std::uint64_t a = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
    CString s;
    s.Format("%s%llu.%04llu", v < 0 ? "-" : "", static_cast<unsigned long long>(a / 10000),
             static_cast<unsigned long long>(a % 10000));
    return s;
}

// lId -> bDirect of every account of the current database.
bool ReadDirections(std::map<LONG, bool>& directions)
{
    std::vector<std::vector<std::string>> rows;
    if (!Query("SELECT lId, bDirect FROM Code", rows))
        return false;
    for (const auto& r : rows)
        if (r.size() == 2)
            directions[static_cast<LONG>(std::atol(r[0].c_str()))] = std::atoi(r[1].c_str()) != 0;
    return true;
}

// The December closings of the previous year (selected), each signed for
// this year's direction of its account; accounts without a money closing
// and accounts missing from either chart are not carried.
bool ReadClosings(const std::map<LONG, bool>& current, std::vector<CClosing>& out)
{
    std::map<LONG, bool> previous;
    if (!ReadDirections(previous))
        return false;
    _AccSumInfo** recs = nullptr;
    LONG n = 0;
    const int rc = g_pDB->AccSum_GetInfo(recs, n, "byPeroid=12 ORDER BY lCodeId");
    if (rc != 0 && rc != -263) {
        g_pDB->AccSum_ReleaseAllBuffer();
        return false;
    }
    for (LONG i = 0; rc == 0 && i < n; ++i) {
        const _AccSumInfo& a = *recs[i];
        const auto was = previous.find(a.lCodeId);
        const auto now = current.find(a.lCodeId);
        if (was == previous.end() || now == current.end())
            continue;
        // The opening stands on the account's side; debits add to a debit
        // account's, credits to a credit account's.
        const int sign = was->second ? 1 : -1;
        CClosing c;
        c.lCodeId = a.lCodeId;
        c.mMoney = RoundToCents(a.mBegin.int64 + sign * (a.mDebet.int64 - a.mCredit.int64));
        c.mForeign = RoundToCents(a.mFgnBegin.int64 + sign * (a.mFgnDebet.int64 - a.mFgnCredit.int64));
        c.dQty = a.dAmtBegin + sign * (a.dAmtDebet - a.dAmtCredit);
        if (c.mMoney == 0)
            continue;
        // Stored under the previous year's direction: negated when this
        // year's account keeps its balance on the other side.
        if (was->second != now->second) {
            c.mMoney = -c.mMoney;
            c.mForeign = -c.mForeign;
            c.dQty = -c.dQty;
        }
        out.push_back(c);
    }
    g_pDB->AccSum_ReleaseAllBuffer();
    return true;
}

constexpr const char* kChartSql =
    "Select lId, sCode From Code Where sType <> '收入' AND sType <> '支出' ORDER BY lId";

// Writes the closings as twelve periods each into the emptied AccSum, ids
// above the counter, and sets the counter to the last id used. AccSum is
// read again inside the transaction: figures another workstation typed
// since the first check are never deleted (NotEmpty).
ECarry StoreClosings(const std::vector<CClosing>& closings)
{
    COpeningTrans trans;
    if (!trans.Ok())
        return ECarry::SaveFailed;
    std::vector<std::vector<std::string>> rows;
    if (!Query("SELECT COUNT(*) FROM AccSum", rows) || rows.empty())
        return ECarry::SaveFailed;
    if (std::atol(rows[0][0].c_str()) > 0)
        return ECarry::NotEmpty;
    const LONG last = g_pDB->AccSum_GetLastId();
    if (last < 0)
        return ECarry::SaveFailed;
    LONG id = last;
    trans.Exec("DELETE FROM AccSum");
    CString batch;
    for (const CClosing& c : closings)
        for (int period = 1; period <= 12; ++period) {
            CString stmt;
            stmt.Format("INSERT INTO AccSum VALUES( %d, %d, %d, %s, 0.00, 0.00, %s, 0.00, 0.00, %s, 0.00, 0.00 );\r\n",
                        static_cast<int>(++id), static_cast<int>(c.lCodeId), period, MoneySql(c.mMoney).GetString(),
                        SqlNumber(c.dQty).GetString(), MoneySql(c.mForeign).GetString());
            batch += stmt;
        }
    // One text: the engine runs statements separated by ';' as a batch.
    if (!batch.IsEmpty())
        trans.Exec(batch);
    CString counter;
    counter.Format("UPDATE ABIdTable SET lLastId = %d WHERE sTable = 'AccSum'", static_cast<int>(id));
    trans.Exec(counter);
    return trans.Commit() ? ECarry::Done : ECarry::SaveFailed;
}

}  // namespace

ECarry CarryForwardPreviousYear(CString& message)
{
    message.Empty();
    const auto answer = [&message](ECarry e, const char* text) {
        message = text;
        return e;
    };
    std::vector<std::vector<std::string>> rows;
    if (!SelectAccountSet() || !Query("SELECT COUNT(*) FROM AccSum", rows) || rows.empty())
        return answer(ECarry::SaveFailed, kSaveFailed);
    if (std::atol(rows[0][0].c_str()) > 0)
        return answer(ECarry::NotEmpty, kNotEmpty);

    const std::string name = PreviousYearName();
    const char* found =
        name.empty() ? nullptr : g_pDB->SQLCallDllFunc("MxOperate", "MxDataFind", ("0;" + name).c_str());
    if (!found || !*found)
        return answer(ECarry::NoPrevious, kNoPrevious);

    std::vector<CClosing> closings;
    {
        CPreviousYear previous;
        if (!previous.Open(name))
            return answer(ECarry::OpenFailed, kOpenFailed);
        std::vector<std::vector<std::string>> before, now;
        std::map<LONG, bool> directions;
        if (!previous.Select() || !Query(kChartSql, before) || !SelectAccountSet() || !Query(kChartSql, now) ||
            !ReadDirections(directions))
            return answer(ECarry::OpenFailed, kOpenFailed);
        if (before != now)
            return answer(ECarry::ChartMismatch, kMismatch);
        if (!previous.Select() || !ReadClosings(directions, closings))
            return answer(ECarry::OpenFailed, kOpenFailed);
    }
    switch (StoreClosings(closings)) {
    case ECarry::Done:
        return ECarry::Done;
    case ECarry::NotEmpty:
        return answer(ECarry::NotEmpty, kNotEmpty);
    default:
        return answer(ECarry::SaveFailed, kSaveFailed);
    }
}

}  // namespace mx::opening
