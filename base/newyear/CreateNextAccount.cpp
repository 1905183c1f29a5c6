// The run that makes the next fiscal year's account set. The current year is
// only read: its tables are locked exclusively for the run so that no other
// session changes them, MxOperate copies its database into the next year's,
// and every change is made in the copy; the settings database is changed
// last. A step that fails erases the copy again, so a run either leaves a
// complete next year or none.
#include "CreateNextAccount.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "AuxKinds.h"
#include "GeneralDialog.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MqCwTrans.h"
#include "MxERPLogin.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxbaseGlobals.h"
#include "NextYearInt.h"
#include "NumberFormat.h"
#include "OleDateTime.h"
#include "PlanActual.h"

using newyear::CRows;
using newyear::DayLiteral;
using newyear::MoneyText;
using newyear::QuantityText;
using newyear::Quote;

namespace {

const char kLockRefused[] = "当前数据库非单用户连接，不能创建下年帐套数据？";
const char kCreateFailed[] = "下年帐套创建失败";
const char kCarryDigest[] = "上年结转";
// The fixed-asset tables the next year starts without.
const char* const kAssetTables[] = {"AS_CardCertificRelation", "AS_Cards", "AS_CertificMain",
                                    "AS_CertificSub", "AS_DeprList", "AS_DeprTransactions",
                                    "AS_Total", "AS_Vouchers", "AS_Conclude"};
// Rows per INSERT of generated rows.
constexpr size_t kRowsPerInsert = 200;

std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')  // table names are ASCII
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool Listed(const std::vector<std::string>& tables, const char* table)
{
    const std::string t = Lower(table);
    for (const std::string& n : tables)
        if (n == t)
            return true;
    return false;
}

// A balance at the end of the year in the account's own direction.
double Closing(bool debitAccount, double begin, double debit, double credit)
{
    return debitAccount ? begin + (debit - credit) : begin - (debit - credit);
}

// Money and foreign money are carried to the cent.
double Cents(double v)
{
    return mx::RoundCents(v);
}

// A row's closings in the account's direction: money and foreign money to
// the cent, the quantity as it stands; a row with all three zero is not carried.
struct CClosings
{
    double money = 0, fgn = 0, qty = 0;
    bool Zero() const { return mx::MoneyIsZero(money) && mx::MoneyIsZero(qty) && mx::MoneyIsZero(fgn); }
};

// The begin, debit and credit of each figure stand in three columns from
// its first.
CClosings ClosingsOf(const CRows& r, int i, bool debit, int money, int fgn, int qty)
{
    CClosings c;
    c.money = Cents(Closing(debit, r.Num(i, money), r.Num(i, money + 1), r.Num(i, money + 2)));
    c.fgn = Cents(Closing(debit, r.Num(i, fgn), r.Num(i, fgn + 1), r.Num(i, fgn + 2)));
    c.qty = Closing(debit, r.Num(i, qty), r.Num(i, qty + 1), r.Num(i, qty + 2));
    return c;
}

// Statements end in ';' so that a script runs as one batch on either engine.
void AppendInserts(std::string& script, const std::string& head, const std::vector<std::string>& rows)
{
    for (size_t i = 0; i < rows.size(); i += kRowsPerInsert) {
        script += head;
        for (size_t j = i; j < rows.size() && j < i + kRowsPerInsert; ++j)
            script += (j == i ? "" : ", ") + rows[j];
        script += ";\n";
    }
}

std::string Counter(const char* table, LONG value)
{
    return "UPDATE ABIdTable SET lLastId = " + std::to_string(value) + " WHERE sTable = '" + table + "';\n";
}

const char kRegSubHead[] =
    "INSERT INTO RegSub (lId, lTieId, nRow, sStlNum, lCodeId, bDirect, mMoney, sDigest, sStlId, dtDate, lDeptId, "
    "lPersonId, lEnterId, lItemId, sBill, sName, dAmount, mForeign, dFrat, byFlag, bBegin, sCodeEqual, sItemId) "
    "VALUES ";
const char kRegMainHead[] =
    "INSERT INTO RegMain (lId, lTieId, lRegId, byPeroid, dtBill, nDocu, sSign, lUBill, lUCheck, lUBook, byFlag, "
    "sFlag) VALUES ";

// One carried opening line of the new year: its values for kRegSubHead.
struct COpeningLine
{
    LONG lId = 0, lCodeId = 0, lDeptId = 0, lPersonId = 0, lEnterId = 0, lItemId = 0;
    int bDirect = 0, byFlag = 0;
    double mMoney = 0, dAmount = 0, mForeign = 0, dFrat = 0;
    std::string sStlNum, sStlId, sBill, sName, sCodeEqual, sItemId;

    std::string Values() const
    {
        return "(" + std::to_string(lId) + ", " + std::to_string(lId) + ", 0, " + Quote(sStlNum) + ", " +
               std::to_string(lCodeId) + ", " + std::to_string(bDirect) + ", " + MoneyText(mMoney) + ", " +
               Quote(kCarryDigest) + ", " + Quote(sStlId) + ", " + DayLiteral(1899, 12, 31) + ", " +
               std::to_string(lDeptId) + ", " + std::to_string(lPersonId) + ", " + std::to_string(lEnterId) + ", " +
               std::to_string(lItemId) + ", " + Quote(sBill) + ", " + Quote(sName) + ", " + QuantityText(dAmount) +
               ", " + MoneyText(mForeign) + ", " + QuantityText(dFrat) + ", " + std::to_string(byFlag) + ", 1, " +
               Quote(sCodeEqual) + ", " + Quote(sItemId) + ")";
    }
};

// The header of a carried line, dated the last day of the old year.
std::string HeaderValues(LONG id, int oldYear, const std::string& sign, int flag)
{
    return "(" + std::to_string(id) + ", " + std::to_string(id) + ", 0, 0, " + DayLiteral(oldYear, 12, 31) + ", 0, " +
           Quote(sign) + ", 0, 0, 1, " + std::to_string(flag) + ", '')";
}

// The sums of a key's voucher lines: debit-side lines (bDirect non-zero)
// count positive, the others negative; quantities are summed plainly.
struct CNet
{
    double money = 0, foreign = 0, quantity = 0;
    LONG last = -1;  // the id of the key's last line
};

}  // namespace

CCreateNextAccount::CCreateNextAccount() = default;

CCreateNextAccount::~CCreateNextAccount()
{
    RenameNewAccount();
    for (int i = 0; i < m_arSellKey.GetSize(); ++i)
        delete static_cast<CString*>(m_arSellKey[i]);
    m_arSellKey.RemoveAll();
}

// ---- the run ----------------------------------------------------------------------

int CCreateNextAccount::AddNewAccount()
{
    m_nCertificId = 0;
    m_nSellId = 0;
    m_bFailed = false;
    if (!g_pDB || !g_lpszMqZwDBName)
        return 0;
    m_sCurName = g_lpszMqZwDBName;
    if (!LockCurrentYear()) {
        AfxMessageBox(kLockRefused);
        return 0;
    }
    int result = 0;
    if (CreateNewAccount()) {
        Progress(kStepPeriods);
        bool ok = SelectNext() && newyear::TableNames(*g_pDB, m_nextTables) && SetUpNewYear();
        if (ok) {
            EndProgress();
            ok = AfxMessageBox("是否结转本年余额", MB_OKCANCEL | MB_ICONQUESTION) == IDOK ? CarryForward()
                                                                                          : ClearCarried();
        }
        RenameNewAccount();
        if (ok && !m_bFailed)
            Progress(kStepSettings);
        ok = ok && !m_bFailed && UpdateSettings();
        if (ok) {
            result = 1;
        } else {
            Progress(kStepErase);
            EraseNextYear();
            EndProgress();
            AfxMessageBox(kCreateFailed);
        }
    }
    EndProgress();
    UnlockCurrentYear();
    return result;
}

void CCreateNextAccount::Progress(const char* step)
{
    if (m_progress)
        m_progress->Step(step);
    else if (m_pProgressOver && m_pProgressOver->m_hWnd)
        m_progress = std::make_unique<CFillProgress>(m_pProgressOver, step);
}

void CCreateNextAccount::EndProgress() { m_progress.reset(); }

// Exclusive locks on every table of the current year, all or none, refused
// at once when another session holds one (no waiting, no question).
bool CCreateNextAccount::LockCurrentYear()
{
    if (!SelectCurrent() || !newyear::TableNames(*g_pDB, m_curTables))
        return false;
    std::string list;
    for (const std::string& t : m_curTables)
        list += (list.empty() ? "" : " ") + t;
    char* name = g_lpszMqZwDBName;
    CSQLDB* conn = g_pDB->GetSpecSQLDB(name);
    if (!conn)
        return false;
    conn->SetRetryLockFunc(nullptr);
    const bool held = m_yearLock.Take(g_pDB, {{list, CMqCwLocks::kExclusive}});
    conn->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    return held;
}

void CCreateNextAccount::UnlockCurrentYear()
{
    if (m_yearLock.Held() && SelectCurrent())
        m_yearLock.Release();
}

bool CCreateNextAccount::SelectCurrent() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }
bool CCreateNextAccount::SelectNext() { return m_lpszNextDBName && g_pDB->DBSelect(m_lpszNextDBName) != 0; }
bool CCreateNextAccount::Has(const char* table) const { return Listed(m_nextTables, table); }

const char* CCreateNextAccount::Operate(const std::string& param)
{
    const char* r = g_pDB->SQLCallDllFunc("MxOperate", "MxDataOperate", param.c_str());
    return r ? r : "";
}

void CCreateNextAccount::Fail() { m_bFailed = true; }

int CCreateNextAccount::CreateNewAccount()
{
    if (!g_pDB || !g_lpszMqZwDBName)
        return 0;
    m_sCurName = g_lpszMqZwDBName;
    m_nYear = g_tmLogonTime.wYear;
    // The year's name ends in its four digits; the next year's replaces them.
    const size_t n = m_sCurName.size();
    if (n < 5 || m_nYear < 1000 || m_nYear > 9998 ||
        m_sCurName.find_first_not_of("0123456789", n - 4) != std::string::npos || !SelectCurrent()) {
        AfxMessageBox(kCreateFailed);
        return 0;
    }
    m_sNextName = m_sCurName.substr(0, n - 4) + std::to_string(m_nYear + 1);
    const char* found = g_pDB->SQLCallDllFunc("MxOperate", "MxDataFind", ("0;" + m_sNextName).c_str());
    if (found && *found) {
        if (AfxMessageBox("下年帐套已经存在，是否删除？", MB_YESNO | MB_ICONQUESTION) != IDYES ||
            std::string(Operate("2;" + m_sNextName)) != "0") {
            AfxMessageBox(kCreateFailed);
            return 0;
        }
    }
    // The copy is one call of the server: the box shows its step till it returns.
    Progress(kStepCopy);
    if (std::string(Operate("1;" + m_sNextName + ";" + m_sCurName)) != "0") {
        EndProgress();
        AfxMessageBox(kCreateFailed);
        return 0;
    }
    MqCwDBInfo* info = nullptr;
    g_pDB->DBNetOpen(info, m_sNextName.c_str(), GetProductKey().GetString());
    if (info)
        m_lpszNextDBName = info->szName;
    const bool current = SelectCurrent();
    if (!info || !current) {
        EraseNextYear();
        EndProgress();
        AfxMessageBox(current ? kCreateFailed : "源帐套数据库打开失败!");
        return 0;
    }
    return 1;
}

void CCreateNextAccount::RenameNewAccount()
{
    if (m_lpszNextDBName && g_pDB) {
        const std::string name = m_lpszNextDBName;  // the text belongs to the record DBClose frees
        m_lpszNextDBName = nullptr;
        g_pDB->DBClose(name.c_str());
    }
    SelectCurrent();
}

// Closes the next year's database and has MxOperate remove it.
void CCreateNextAccount::EraseNextYear()
{
    RenameNewAccount();
    if (!m_sNextName.empty() && g_pDB)
        Operate("2;" + m_sNextName);
}

bool CCreateNextAccount::RunInTransaction(const std::vector<std::string>& scripts)
{
    char* name = m_lpszNextDBName;
    if (!name || !g_pDB->GetSpecSQLDB(name) || !SelectNext())
        return false;
    CMqCwTrans t(g_pDB, name, "newyear");
    // Every row these scripts delete is a copied row of last year, still in
    // last year's database: zeroing its freed pages protects nothing and
    // writes them all again. Where the engine cannot skip it, it stays.
    g_pDB->GetSpecSQLDB(name)->SkipFreedPageWipe();
    for (const std::string& script : scripts)
        if (!script.empty() && !t.Exec(script))
            break;
    return t.Commit();
}

// ---- the new year's periods, rates and empty tables ------------------------------

bool CCreateNextAccount::SetUpNewYear()
{
    const int year = m_nYear + 1;
    std::string s;
    for (const char* t : {"UnRegMain", "UnRegSub", "RecpCheck", "ExchgFlt", "Postcond"})
        s += std::string("DELETE FROM ") + t + ";\n";
    for (const char* t : kAssetTables)
        if (Has(t))
            s += std::string("DELETE FROM ") + t + ";\n";
    s += "UPDATE ABIdTable SET lLastId = 0 WHERE sTable IN ('RecpCheck', 'ExchgFlt', 'Postcond');\n";
    if (Has("AS_Conclude")) {
        // Every figure 0, the last column (the month to close) 1.
        newyear::CRowImage conclude;
        if (!conclude.Describe(*g_pDB, "AS_Conclude"))
            return false;
        const std::vector<std::string>& cols = conclude.Names();
        std::string names, values;
        for (size_t i = 0; i < cols.size(); ++i) {
            names += (i ? ", " : "") + cols[i];
            values += std::string(i ? ", " : "") + (i + 1 == cols.size() ? "1" : "0");
        }
        s += "INSERT INTO AS_Conclude (" + names + ") VALUES (" + values + ");\n";
    }
    if (Has("AS_AccInfo")) {
        CRows r;
        if (!newyear::Query(*g_pDB, "SELECT dStartDate FROM AS_AccInfo", r))
            return false;
        if (r.rows > 0)
            // A "YYYY-MM-DD" text column, not a date.
            s += "UPDATE AS_AccInfo SET dStartDate = " + Quote(std::to_string(year) + "-01-01") + ";\n";
    }
    CRows acc, periods, fixed;
    if (!newyear::Query(*g_pDB, "SELECT lId FROM zAccountM WHERE lId > 0 ORDER BY lId", acc) ||
        !newyear::Query(*g_pDB, "SELECT lId, dtBegin, dtEnd FROM zPeroid ORDER BY byPeroid", periods) ||
        !newyear::Query(*g_pDB, "SELECT lId, dtDate FROM ExchgFix ORDER BY dtDate", fixed))
        return false;
    if (acc.rows > 0)
        s += "UPDATE zAccountM SET dtBegin = " + DayLiteral(year, 1, 1) + " WHERE lId = " + acc.At(0, 0) + ";\n";
    // Periods keep their month and day in the new year, open again; the
    // check date stays.
    for (int r = 0; r < periods.rows; ++r) {
        const std::string begin = newyear::NextYearLiteral(periods.At(r, 1));
        const std::string end = newyear::NextYearLiteral(periods.At(r, 2));
        if (begin.empty() || end.empty())
            return false;
        s += "UPDATE zPeroid SET nYear = " + std::to_string(year) + ", dtBegin = " + begin + ", dtEnd = " + end +
             ", bConclude = 0, bSpare = 0, bCheck = 0, nEffect = 0 WHERE lId = " + std::to_string(periods.Long(r, 0)) +
             ";\n";
    }
    for (int r = 0; r < fixed.rows; ++r) {
        const std::string date = newyear::NextYearLiteral(fixed.At(r, 1));
        if (date.empty())
            return false;
        s += "UPDATE ExchgFix SET dtDate = " + date + ", dCount = 0, dAdjust = 0 WHERE lId = " +
             std::to_string(fixed.Long(r, 0)) + ";\n";
    }
    return CarryPlans(s) && RunInTransaction({s}) && SetUpRates();
}

// Last year's plan and actual of every plan row become the new year's basis:
// mPLast the plan, mPFact the actual of the row's subject, department, item
// and month by the plan-actual rule (the copy still holds last year's
// lines), mPPlan 0; a row left all zero goes.
bool CCreateNextAccount::CarryPlans(std::string& script)
{
    if (!Has("Plan"))
        return true;
    CRows plans;
    if (!newyear::Query(*g_pDB, "SELECT lId, lCodeId, lDeptId, lItemId, byPeroid, mPPlan FROM Plan ORDER BY lId", plans))
        return false;
    if (plans.rows == 0)
        return true;
    mx::plan::CPlanScope scope;
    std::set<LONG> subjects;
    for (int r = 0; r < plans.rows; ++r)
        subjects.insert(plans.Long(r, 1));
    scope.subjects.assign(subjects.begin(), subjects.end());
    std::vector<mx::plan::CPlanActualRow> actuals;
    if (!mx::plan::PlanActuals(*g_pDB, scope, actuals))
        return false;
    for (int r = 0; r < plans.rows; ++r) {
        const std::string id = std::to_string(plans.Long(r, 0));
        const CURRENCY fact = mx::plan::PlanLineActual(actuals, plans.Long(r, 1), plans.Long(r, 2), plans.Long(r, 3),
                                                       static_cast<int>(plans.Long(r, 4)));
        CURRENCY last{};
        if (!mx::MoneyFromText(plans.At(r, 5).c_str(), last))
            return false;
        if (fact.int64 == 0 && last.int64 == 0)
            script += "DELETE FROM Plan WHERE lId = " + id + ";\n";
        else
            script += "UPDATE Plan SET mPLast = " + mx::plan::MoneyLiteral(last) + ", mPFact = " + mx::plan::MoneyLiteral(fact) +
                      ", mPPlan = 0 WHERE lId = " + id + ";\n";
    }
    return true;
}

// One floating-rate row per currency and day of the new year, zero rates.
bool CCreateNextAccount::SetUpRates()
{
    Progress(kStepDailyRates);
    const int year = m_nYear + 1;
    CRows currencies, last;
    if (!newyear::Query(*g_pDB, "SELECT byExchId FROM Cyrency WHERE lId > 0 ORDER BY lId", currencies) ||
        !newyear::Query(*g_pDB, "SELECT lLastId FROM ABIdTable WHERE sTable = 'ExchgFlt'", last))
        return false;
    LONG id = last.rows > 0 ? last.Long(0, 0) : 0;
    std::vector<std::string> rows;
    for (int c = 0; c < currencies.rows; ++c)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= mx::DaysInMonth(year, m); ++d)
                rows.push_back("(" + std::to_string(++id) + ", " + std::to_string(currencies.Long(c, 0)) + ", " +
                               DayLiteral(year, m, d) + ", " + std::to_string(m) + ", 0.0, 0.0)");
    std::string s;
    AppendInserts(s, "INSERT INTO ExchgFlt (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES ", rows);
    s += Counter("ExchgFlt", id);
    return RunInTransaction({s});
}

// ---- carrying the year's results ---------------------------------------------------

bool CCreateNextAccount::CarryForward()
{
    if (Has("AS_Cards") && Has("AS_DeprTransactions") && Listed(m_curTables, "AS_Cards") &&
        Listed(m_curTables, "AS_DeprTransactions")) {
        Progress(kStepAssets);
        TransCardsInfo();
        TransDepreInfo();
        if (m_bFailed)
            return false;
    }
    std::string script;
    LONG lastAccSum = 0, lastAssAcc = 0;
    Progress(kStepBalances);
    if (!SelectNext() || !CarryBalances(script, lastAccSum))
        return false;
    Progress(kStepItems);
    if (!CarryItems(script, lastAssAcc))
        return false;
    const bool sales = Has("SellMTable");
    if (sales) {
        Progress(kStepSales);
        script += TransSellInfo1().GetString();
        if (m_bFailed)
            return false;
    }
    // The old year's balances and vouchers give way to the carried ones in
    // one transaction, once the whole script is built.
    std::string clear = "DELETE FROM AccSum;\nDELETE FROM AssAcc;\nDELETE FROM RegMain;\nDELETE FROM RegSub;\n";
    if (sales)
        clear += "DELETE FROM SellMTable;\n";
    const std::string counters = Counter("AccSum", lastAccSum) + Counter("AssAcc", lastAssAcc) +
                                 Counter("RegMain", m_nCertificId) + Counter("RegSub", m_nCertificId) +
                                 Counter("SellMTable", m_nSellId);
    Progress(kStepWrite);
    return RunInTransaction({clear, script, counters});
}

// Cancel: the new year keeps its periods and rates but no balances,
// vouchers or cards of the old one.
bool CCreateNextAccount::ClearCarried()
{
    Progress(kStepClear);
    return RunInTransaction({"DELETE FROM UnRegMain;\nDELETE FROM UnRegSub;\nDELETE FROM RegMain;\nDELETE FROM "
                             "RegSub;\nDELETE FROM AccSum;\nDELETE FROM AssAcc;\nUPDATE ABIdTable SET lLastId = 0 "
                             "WHERE sTable IN ('AccSum', 'AssAcc', 'RegMain', 'RegSub', 'UnRegMain', 'UnRegSub');\n"});
}

// Twelve AccSum rows per account whose closing money, quantity or foreign
// money is not zero, with the closings as every period's opening.
bool CCreateNextAccount::CarryBalances(std::string& script, LONG& lastId)
{
    CRows r;
    if (!newyear::Query(*g_pDB,
                        "SELECT a.lCodeId, c.bDirect, a.mBegin, a.mDebet, a.mCredit, a.dAmtBegin, a.dAmtDebet, "
                        "a.dAmtCredit, a.mFgnBegin, a.mFgnDebet, a.mFgnCredit FROM AccSum a INNER JOIN Code c ON "
                        "c.lId = a.lCodeId WHERE a.byPeroid = 12 ORDER BY a.lId",
                        r))
        return false;
    std::vector<std::string> rows;
    LONG id = 0;
    for (int i = 0; i < r.rows; ++i) {
        const CClosings c = ClosingsOf(r, i, r.Long(i, 1) != 0, 2, 8, 5);
        if (c.Zero())
            continue;
        for (int p = 1; p <= 12; ++p)
            rows.push_back("(" + std::to_string(++id) + ", " + std::to_string(r.Long(i, 0)) + ", " +
                           std::to_string(p) + ", " + MoneyText(c.money) + ", 0, 0, " + QuantityText(c.qty) + ", 0, 0, " +
                           MoneyText(c.fgn) + ", 0, 0)");
    }
    AppendInserts(script,
                  "INSERT INTO AccSum (lId, lCodeId, byPeroid, mBegin, mDebet, mCredit, dAmtBegin, dAmtDebet, "
                  "dAmtCredit, mFgnBegin, mFgnDebet, mFgnCredit) VALUES ",
                  rows);
    lastId = id;
    return true;
}

// The year's valid voucher lines (no header, or a header of flag 0).
const char kValidLines[] =
    " FROM RegSub s LEFT JOIN RegMain h ON h.lTieId = s.lTieId WHERE (h.lId IS NULL OR h.byFlag = 0)";
// Of those, an open item: a line not cleared whose voucher has a date.
const char kOpenItem[] = "s.byFlag = 0 AND h.lId IS NOT NULL AND h.dtBill IS NOT NULL";

namespace {

// Whether an account keeping the kinds of its sAssBook has open items that
// are cleared one by one (persons, units): those go into the new year each
// as it stands.
bool CarriesItems(const std::string& sAssBook)
{
    return !(AuxKindsOf(sAssBook.c_str()) & AuxClearedKinds()).Empty();
}

// A key's line sums: of all its valid lines, and of those that are no open
// item (what a key carried item by item leaves over).
struct CKeyNets
{
    CNet all, rest;
};

void AddNet(CNet& n, const CRows& t, int r)
{
    n.money += t.Num(r, 6);
    n.foreign += t.Num(r, 7);
    n.quantity += t.Num(r, 8);
    n.last = std::max(n.last, t.Long(r, 9));
}

// The header of a carried open item: its voucher's date, category and
// number, as an opening item typed in the opening balances keeps them.
std::string ItemHeaderValues(LONG id, const std::string& date, const std::string& sign, LONG regId)
{
    return "(" + std::to_string(id) + ", " + std::to_string(id) + ", " + std::to_string(regId) + ", 0, " + date +
           ", 0, " + Quote(sign) + ", 0, 0, 1, 0, '')";
}

}  // namespace

// Twelve AssAcc rows per auxiliary key with a closing, and the key's open
// amount over the year's valid voucher lines as opening lines with their
// headers. A key of a kind that is cleared (persons, units) carries each
// open item (a line not cleared, of a dated voucher) as an opening line of
// its own with its date, texts, side and figures, and what the other lines
// leave over as one net line; any other key nets all its lines into one.
// Either way the key's lines open the year with the net of its lines. The
// lines are summed in the engine by their exact key and the sums merged
// here by the key with its item text in lower case; only the last line (by
// id) of a net carried is read whole.
bool CCreateNextAccount::CarryItems(std::string& script, LONG& lastId)
{
    const std::string open = std::string("CASE WHEN ") + kOpenItem + " THEN 1 ELSE 0 END";
    CRows a, sums;
    if (!newyear::Query(*g_pDB,
                        "SELECT a.lCodeId, a.lItemId, a.lDeptId, a.lPersonId, a.lEnterId, a.sItemId, c.bDirect, "
                        "a.mBegin, a.mDebt, a.mCredit, a.mFBegin, a.mFDebt, a.mFCredit, a.dBegin, a.dDebt, a.dCredit, "
                        "c.sAssBook FROM AssAcc a INNER JOIN Code c ON c.lId = a.lCodeId WHERE a.byPeroid = 12 ORDER BY "
                        "a.lId",
                        a) ||
        !newyear::Query(*g_pDB,
                        std::string("SELECT s.lCodeId, s.lItemId, s.lDeptId, s.lPersonId, s.lEnterId, s.sItemId || '', "
                                    "SUM(CASE WHEN s.bDirect <> 0 THEN s.mMoney ELSE -s.mMoney END), SUM(CASE WHEN "
                                    "s.bDirect <> 0 THEN s.mForeign ELSE -s.mForeign END), SUM(s.dAmount), MAX(s.lId), ") +
                            open + kValidLines +
                            " AND COALESCE(s.lCodeId, 0) IN (SELECT lCodeId FROM AssAcc WHERE byPeroid = 12)" +
                            " GROUP BY s.lCodeId, s.lItemId, s.lDeptId, s.lPersonId, s.lEnterId, s.sItemId || '', " +
                            open,
                        sums))
        return false;
    auto key = [](const CRows& t, int r) {
        return std::to_string(t.Long(r, 0)) + "|" + std::to_string(t.Long(r, 1)) + "|" + std::to_string(t.Long(r, 2)) +
               "|" + std::to_string(t.Long(r, 3)) + "|" + std::to_string(t.Long(r, 4)) + "|" + Lower(t.At(r, 5));
    };
    std::map<std::string, CKeyNets> nets;
    for (int r = 0; r < sums.rows; ++r) {
        CKeyNets& n = nets[key(sums, r)];
        AddNet(n.all, sums, r);
        if (sums.Long(r, 10) == 0)
            AddNet(n.rest, sums, r);
    }
    // The open items of the accounts that carry them, in voucher order.
    std::set<LONG> itemAccounts;
    for (int i = 0; i < a.rows; ++i)
        if (CarriesItems(a.At(i, 16)))
            itemAccounts.insert(a.Long(i, 0));
    CRows items;
    std::map<std::string, std::vector<int>> itemsOf;
    if (!itemAccounts.empty()) {
        std::string list;
        for (LONG id : itemAccounts)
            list += (list.empty() ? "" : ", ") + std::to_string(id);
        if (!newyear::Query(*g_pDB,
                            std::string("SELECT s.lCodeId, s.lItemId, s.lDeptId, s.lPersonId, s.lEnterId, s.sItemId, "
                                        "s.bDirect, s.mMoney, s.mForeign, s.dAmount, s.sStlNum, s.sStlId, s.sBill, "
                                        "s.sName, s.dFrat, s.sCodeEqual, h.dtBill, h.sSign, h.lRegId") +
                                kValidLines + " AND " + kOpenItem + " AND s.lCodeId IN (" + list +
                                ") ORDER BY h.dtBill, h.sSign, h.lRegId, s.lTieId, s.nRow, s.lId",
                            items))
            return false;
        for (int r = 0; r < items.rows; ++r)
            itemsOf[key(items, r)].push_back(r);
    }
    // Which AssAcc row carries a key's lines (the first of the key), and the
    // net it carries as one line.
    auto closings = [&a](int i) { return ClosingsOf(a, i, a.Long(i, 6) != 0, 7, 10, 13); };
    struct CCarry
    {
        bool bLines = false, bItems = false;
        const CNet* pNet = nullptr;  // the net line's sums; nullptr: none
    };
    std::vector<CCarry> carry(static_cast<size_t>(a.rows));
    std::set<std::string> keysDone;
    std::vector<std::string> ids;
    for (int i = 0; i < a.rows; ++i) {
        CCarry& c = carry[static_cast<size_t>(i)];
        c.bItems = CarriesItems(a.At(i, 16));
        // A key with nothing left at the year's end carries nothing, unless
        // it still has open items (which then cancel out).
        if (closings(i).Zero() && !(c.bItems && itemsOf.count(key(a, i))))
            continue;
        if (!keysDone.insert(key(a, i)).second)
            continue;
        c.bLines = true;
        const auto found = nets.find(key(a, i));
        if (found == nets.end())
            continue;
        const CNet& n = c.bItems ? found->second.rest : found->second.all;
        if ((mx::MoneyIsZero(n.money) && mx::MoneyIsZero(n.foreign)) || n.last < 0)
            continue;
        c.pNet = &n;
        ids.push_back(std::to_string(n.last));
    }
    // The last lines of the nets carried, read whole, some hundreds a query.
    std::vector<CRows> parts((ids.size() + kRowsPerInsert - 1) / kRowsPerInsert);
    std::map<LONG, std::pair<size_t, int>> lastRows;  // the last of a line's rows, as the key's sums took it
    for (size_t p = 0; p < parts.size(); ++p) {
        std::string list;
        for (size_t j = p * kRowsPerInsert; j < ids.size() && j < (p + 1) * kRowsPerInsert; ++j)
            list += (list.empty() ? "" : ", ") + ids[j];
        if (!newyear::Query(*g_pDB,
                            std::string("SELECT s.lCodeId, s.lItemId, s.lDeptId, s.lPersonId, s.lEnterId, s.sItemId, "
                                        "s.bDirect, s.mMoney, s.mForeign, s.dAmount, s.sStlNum, s.sStlId, s.sBill, "
                                        "s.sName, s.dFrat, s.byFlag, s.sCodeEqual, h.lId, h.sSign, h.byFlag, s.lId") +
                                kValidLines + " AND s.lId IN (" + list + ") ORDER BY s.lId",
                            parts[p]))
            return false;
        for (int r = 0; r < parts[p].rows; ++r)
            lastRows[parts[p].Long(r, 20)] = {p, r};
    }
    std::vector<std::string> balances, lines, headers;
    // A carried line's next id, key and texts from a read of lines whose
    // first columns are the key (0-5) and the texts (10-14).
    auto lineOf = [this](const CRows& t, int r) {
        COpeningLine line;
        line.lId = ++m_nCertificId;
        line.lCodeId = t.Long(r, 0);
        line.lItemId = t.Long(r, 1);
        line.lDeptId = t.Long(r, 2);
        line.lPersonId = t.Long(r, 3);
        line.lEnterId = t.Long(r, 4);
        line.sItemId = t.At(r, 5);
        line.sStlNum = t.At(r, 10);
        line.sStlId = t.At(r, 11);
        line.sBill = t.At(r, 12);
        line.sName = t.At(r, 13);
        line.dFrat = t.Num(r, 14);
        return line;
    };
    LONG id = 0;
    for (int i = 0; i < a.rows; ++i) {
        const CClosings c = closings(i);
        if (!c.Zero())
            for (int p = 1; p <= 12; ++p)
                balances.push_back("(" + std::to_string(++id) + ", " + std::to_string(p) + ", " +
                                   std::to_string(a.Long(i, 0)) + ", " + std::to_string(a.Long(i, 1)) + ", " +
                                   std::to_string(a.Long(i, 2)) + ", " + std::to_string(a.Long(i, 3)) + ", " +
                                   std::to_string(a.Long(i, 4)) + ", " + Quote(a.At(i, 5)) + ", " + MoneyText(c.money) +
                                   ", 0, 0, " + MoneyText(c.fgn) + ", 0, 0, " + QuantityText(c.qty) + ", 0, 0)");
        const CCarry& k = carry[static_cast<size_t>(i)];
        if (!k.bLines)
            continue;
        if (k.bItems) {
            const auto found = itemsOf.find(key(a, i));
            for (size_t j = 0; found != itemsOf.end() && j < found->second.size(); ++j) {
                const int r = found->second[j];
                const std::string date = newyear::DateCellLiteral(items.At(r, 16));
                if (date.empty())
                    return false;
                COpeningLine line = lineOf(items, r);
                line.bDirect = items.Long(r, 6) != 0 ? 1 : 0;
                line.mMoney = items.Num(r, 7);
                line.mForeign = items.Num(r, 8);
                line.dAmount = items.Num(r, 9);
                line.sCodeEqual = items.At(r, 15);
                lines.push_back(line.Values());
                headers.push_back(ItemHeaderValues(line.lId, date, items.At(r, 17), items.Long(r, 18)));
            }
        }
        if (!k.pNet)
            continue;
        const CNet& n = *k.pNet;
        const auto row = lastRows.find(n.last);
        if (row == lastRows.end())
            return false;
        const CRows& s = parts[row->second.first];
        const int r = row->second.second;
        COpeningLine line = lineOf(s, r);
        line.bDirect = (mx::MoneyIsZero(n.money) ? n.foreign : n.money) > 0 ? 1 : 0;
        line.mMoney = std::fabs(n.money);
        line.mForeign = std::fabs(n.foreign);
        line.dAmount = std::fabs(n.quantity);
        // The carried amount is what is still open: never marked cleared,
        // whatever the clearing mark of the key's last line was.
        line.byFlag = 0;
        line.sCodeEqual = s.At(r, 16);
        lines.push_back(line.Values());
        // Every carried line gets a header, also when its voucher's is gone.
        headers.push_back(HeaderValues(line.lId, m_nYear, s.IsNull(r, 17) ? "" : s.At(r, 18),
                                       s.IsNull(r, 17) ? 0 : static_cast<int>(s.Long(r, 19))));
    }
    AppendInserts(script,
                  "INSERT INTO AssAcc (lId, byPeroid, lCodeId, lItemId, lDeptId, lPersonId, lEnterId, sItemId, "
                  "mBegin, mDebt, mCredit, mFBegin, mFDebt, mFCredit, dBegin, dDebt, dCredit) VALUES ",
                  balances);
    AppendInserts(script, kRegSubHead, lines);
    AppendInserts(script, kRegMainHead, headers);
    lastId = id;
    return true;
}

// The payroll's wage sets of this account set that were worked on after the
// old year's end are dated back to it. Runs last, on the settings database.
bool CCreateNextAccount::UpdateSettings()
{
    if (!g_lpszMqZwSetName)
        return true;
    std::vector<std::string> tables;
    bool ok = g_pDB->DBSelect(g_lpszMqZwSetName) && newyear::TableNames(*g_pDB, tables);
    if (ok && Listed(tables, "GzAccount")) {
        const std::string end = DayLiteral(m_nYear, 12, 31);
        ok = newyear::Execute(*g_pDB, "UPDATE GzAccount SET dOperateTime = " + end + " WHERE dOperateTime > " + end +
                                          " AND lERPAccId = " + std::to_string(g_lAccountId));
    }
    return SelectCurrent() && ok;
}

// ---- fixed assets ------------------------------------------------------------------

int CCreateNextAccount::LoadCards(CStringArray& cards)
{
    cards.RemoveAll();
    CRows r;
    if (!g_pDB || !newyear::Query(*g_pDB, "SELECT DISTINCT sCardNum FROM AS_Cards", r))
        return 0;
    for (int i = 0; i < r.rows; ++i)
        cards.Add(CString(r.At(i, 0).c_str()));
    return cards.GetSize() > 0 ? 1 : 0;
}

template <class TCarry>
int CCreateNextAccount::CarryCards(TCarry carry)
{
    CStringArray cards;
    SelectCurrent();
    if (!LoadCards(cards)) {
        SelectNext();
        return 0;
    }
    for (int i = 0; i < cards.GetSize(); ++i) {
        const std::string num = cards[i].GetString();
        newyear::CAssetsCard card;
        SelectCurrent();
        if (!card.LoadByCardNum(*g_pDB, num)) {
            Fail();
            continue;
        }
        if (card.iOptType() == 11)  // reduced: the asset left the books
            continue;
        if (!carry(num, card))
            Fail();
    }
    SelectNext();
    return 1;
}

int CCreateNextAccount::TransCardsInfo()
{
    return CarryCards([this](const std::string&, newyear::CAssetsCard& card) {
        card.Set("iInputPeriod", 0);
        card.Set("iTransPeriod", 0);
        card.Set("iOptType", 9);
        return SelectNext() && card.Insert(*g_pDB);
    });
}

int CCreateNextAccount::TransDepreInfo()
{
    return CarryCards([this](const std::string& num, newyear::CAssetsCard&) {
        newyear::CDepreInfo depr;
        if (!depr.Load(*g_pDB, "sCardNum = " + Quote(num)))
            return true;  // a card without a depreciation row has none to carry
        const double total = GetDepreT(&depr);
        const int months = GetDepreMonths(&depr);
        const double value = GetMonthValue(&depr);
        for (int m = 1; m <= 12; ++m)
            for (const char* stem : {"lDeprMonths", "dblDeprT", "dblDepr", "dblMonthValue", "lUsedMonths"})
                depr.Set(stem, m, 0);
        depr.Set("lDeprMonths", 0, months);
        depr.Set("dblDeprT", 0, total);
        depr.Set("dblDepr", 0, 0);
        depr.Set("dblMonthValue", 0, value);
        depr.Set("lUsedMonths", 0, months);
        depr.Set("lDeprMonths", 1, months);
        depr.Set("dblDeprT", 1, total);
        depr.Set("lUsedMonths", 1, months);
        return SelectNext() && depr.Insert(*g_pDB);
    });
}

namespace {

double LastPositive(const newyear::CDepreInfo* p, const char* stem)
{
    for (int m = 12; p && m >= 0; --m)
        if (p->Get(stem, m) > 0)
            return p->Get(stem, m);
    return 0;
}

}  // namespace

double CCreateNextAccount::GetDepreT(newyear::CDepreInfo* pInfo) { return LastPositive(pInfo, "dblDeprT"); }
int CCreateNextAccount::GetDepreMonths(newyear::CDepreInfo* pInfo)
{
    return static_cast<int>(LastPositive(pInfo, "lDeprMonths"));
}
double CCreateNextAccount::GetMonthValue(newyear::CDepreInfo* pInfo) { return LastPositive(pInfo, "dblMonthValue"); }

// ---- sales amounts -------------------------------------------------------------------

CString CCreateNextAccount::TransSellInfo()
{
    for (int i = 0; i < m_arSellKey.GetSize(); ++i)
        delete static_cast<CString*>(m_arSellKey[i]);
    m_arSellKey.RemoveAll();
    CRows keys;
    if (g_pDB && newyear::Query(*g_pDB, "SELECT DISTINCT sProjId, sClientId, sFoundId FROM SellMTable", keys))
        for (int r = 0; r < keys.rows; ++r)
            m_arSellKey.Add(new CString((keys.At(r, 0) + "|" + keys.At(r, 1) + "|" + keys.At(r, 2)).c_str()));
    return TransSellInfo1();
}

// Per (project, client, house) of SellMTable and account: the net of the
// posted lines tied to it becomes one opening line with its sales row and
// header (byFlag 20).
CString CCreateNextAccount::TransSellInfo1()
{
    if (!g_pDB) {
        Fail();
        return CString();
    }
    // Every key's lines at once, in the keys' order and by account within
    // one: a query a key would read the whole table once for each of
    // thousands of keys. Each line row carries its key as the key's
    // DISTINCT gives it, so one key's rows are those of one text triple; a
    // key with a NULL part matches no row, as before.
    CRows l;
    if (!newyear::Query(*g_pDB,
                        "SELECT DISTINCT k.sProjId, k.sClientId, k.sFoundId, RegSub.lId, RegSub.lCodeId, "
                        "RegSub.bDirect, RegSub.mMoney, RegSub.mForeign, RegSub.dAmount, RegSub.sStlNum, "
                        "RegSub.sStlId, SellMTable.lLink FROM (SELECT DISTINCT sProjId, sClientId, sFoundId FROM "
                        "SellMTable) k INNER JOIN SellMTable ON SellMTable.sProjId = k.sProjId AND "
                        "SellMTable.sClientId = k.sClientId AND SellMTable.sFoundId = k.sFoundId INNER JOIN RegSub ON "
                        "SellMTable.lTieId = RegSub.lTieId AND SellMTable.nRow = RegSub.nRow INNER JOIN Code ON "
                        "RegSub.lCodeId = Code.lId ORDER BY k.sProjId, k.sClientId, k.sFoundId, RegSub.lCodeId, "
                        "RegSub.lId",
                        l)) {
        Fail();
        return CString();
    }
    if (l.rows == 0)
        return CString();
    newyear::CRowImage sellRow;
    if (!sellRow.Describe(*g_pDB, "SellMTable") || sellRow.Names().size() != 11) {
        Fail();
        return CString();
    }
    std::string names;
    for (const std::string& t : sellRow.Names())
        names += (names.empty() ? "" : ", ") + t;
    enum { kProj,
           kClient,
           kFound,
           kLine,
           kCode,
           kDirect,
           kMoney,
           kForeign,
           kAmount,
           kStlNum,
           kStlId,
           kLink };
    auto sameKey = [&l](int a, int b) {
        return l.At(a, kProj) == l.At(b, kProj) && l.At(a, kClient) == l.At(b, kClient) &&
               l.At(a, kFound) == l.At(b, kFound);
    };
    std::vector<std::string> lines, sales, headers;
    for (int r = 0; r < l.rows;) {
        const int key = r;
        CNet n;
        const LONG code = l.Long(r, kCode);
        for (; r < l.rows && sameKey(r, key) && l.Long(r, kCode) == code; ++r) {
            const double sign = l.Long(r, kDirect) != 0 ? 1.0 : -1.0;
            n.money += sign * l.Num(r, kMoney);
            n.foreign += sign * l.Num(r, kForeign);
            n.quantity += l.Num(r, kAmount);
            n.last = r;
        }
        if (mx::MoneyIsZero(n.money))
            continue;
        COpeningLine line;
        line.lId = ++m_nCertificId;
        line.lCodeId = code;
        line.bDirect = n.money > 0 ? 1 : 0;
        line.mMoney = std::fabs(n.money);
        line.mForeign = std::fabs(n.foreign);
        line.dAmount = std::fabs(n.quantity);
        line.sStlNum = l.At(n.last, kStlNum);
        line.sStlId = l.At(n.last, kStlId);
        lines.push_back(line.Values());
        sales.push_back("(" + std::to_string(++m_nSellId) + ", " + std::to_string(line.lId) + ", 0, '', 0, 0, '', " +
                        Quote(l.At(key, kFound)) + ", " + Quote(l.At(key, kClient)) + ", " +
                        Quote(l.At(key, kProj)) + ", " + std::to_string(l.Long(n.last, kLink)) + ")");
        headers.push_back(HeaderValues(line.lId, m_nYear, "", 20));
    }
    std::string script;
    AppendInserts(script, kRegSubHead, lines);
    AppendInserts(script, "INSERT INTO SellMTable (" + names + ") VALUES ", sales);
    AppendInserts(script, kRegMainHead, headers);
    return CString(script.c_str());
}
