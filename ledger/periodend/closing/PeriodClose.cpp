// The month-end closing: periods, refusals, the work report, the closing
// and its undo.
#include "PeriodClose.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BookCheck.h"
#include "BookData.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwTableAccess.h"
#include "MqCwTrans.h"
#include "TransferStore.h"
#include "TrialBalance.h"
#include "MqCwQuery.h"

namespace mx::termdeal {

// The first three texts are used both by Refusal, which answers before the closing starts, and by
// Close, which decides again under its lock, so a month refused at either point gets the same
// wording.
const char kLaterMonth[] = "上个月未结帐, 本月不能结帐! ";
const char kEarlierMonth[] = "本月已结帐, 不用再结帐! ";
const char kUnposted[] = "本月还有未记帐凭证,本月不能结帐!";
// A format string like kUndoPosted: it must keep exactly one %d, which takes the month number.
const char kAssetsOpen[] = "%d月份固定资产未结帐，请先进行固定资产的结帐操作！";
const char kCloseCaption[] = "结帐信息";
const char kNothingToUndo[] = "没有可以反结帐的月份!";
const char kUndoLogin[] = "请用最后结帐月重新登录后再进行反结帐";
const char kUndoStartMonth[] = "反结帐的月份不能小于启用会计期间!";
const char kUndoPosted[] = "%d月份的数据没有恢复到记帐前状态,本月不能反结帐!";
const char kUndoDone[] = "反结帐成功！";
const char kUndoSupervisor[] = "只要财务主管才能使用该功能!";

namespace {

constexpr char kSoftwareCaption[] = "翎澈财务软件";
constexpr char kPeriodsBusy[] = "期间表正被其他用户使用，不能结帐!";

CString Num(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

// Text that is empty or not a number gives 0, so an empty flag column counts as not set and an
// empty count as none.
int I(const std::string& s) { return std::atoi(s.c_str()); }

bool ReadRows(CMqCwDB* pDB, const CString& sql, CMqCwRows& rows)
{
    return MqCwQueryRows(pDB, sql, rows);
}

bool HasTable(CMqCwDB* pDB, const char* table, bool& has)
{
    // A failed lookup also leaves has false, so callers must test the return value before they
    // trust has.
    const int rc = pDB->QRYTableExists(table);  // 1 held, 0 not, < 0 the catalogue unread
    has = rc == 1;
    return rc >= 0;
}

// The periods' SQL: every row of the account set in byPeroid order.
CString PeriodsSql(const CString& accId)
{
    // FirstOpenOf and ReadPeriods take the columns by position (r[2] byPeroid, r[3] bConclude,
    // r[4] dtCheck, r[5] bCheck), so a new column belongs at the end. The ORDER BY is needed too:
    // the first open period is simply the first open row met.
    return "SELECT lId, nYear, byPeroid, bConclude, dtCheck, bCheck, dtBegin, dtEnd FROM zPeroid WHERE sAccId = " +
           CMqCwDB::SQLQuote(accId.GetString()) + " ORDER BY byPeroid";
}

// The first open byPeroid of period rows (13: all closed).
int FirstOpenOf(const CMqCwRows& rows)
{
    // An empty row set also ends at 13. Close then sees its month as earlier than the first open
    // one and refuses it.
    for (const auto& r : rows)
        if (I(r[3]) == 0)
            return I(r[2]);
    return 13;
}

// A value of a trial-balance slot: its name, side word and magnitude, as the
// debit side ("借" when positive) or the credit side writes it.
CString SlotText(const CString& name, double v, bool bDebitSide)
{
    // The side is decided on the value rounded to four decimals, so floating-point residue such as
    // 0.00004 becomes 0 and reads 平. On the debit side 500 gives 借 and -500 gives 贷; on the credit
    // side 500 gives 贷 and -500 gives 借. The amount itself is printed without its sign.
    const LONGLONG units = std::llround(v * 10000);
    const char* word = units == 0 ? "平" : ((units > 0) == bDebitSide ? "借" : "贷");
    CString s;
    // The credit side starts with two spaces that part it from the debit text on the same line.
    // Report cuts them off again with Mid(2) in the totals line, so the two places must change
    // together.
    s.Format("%s%s = %s %13.2f", bDebitSide ? "" : "  ", name.GetString(), word, std::fabs(v));
    return s;
}

}  // namespace

bool CPeriodClose::ReadPeriods(std::vector<CPeriod>& out)
{
    // Cleared before the read, so a failed read leaves an empty list and not the rows of an
    // earlier call.
    out.clear();
    CMqCwRows rows;
    if (!m_pDB || !ReadRows(m_pDB, PeriodsSql(m_strAccId), rows))
        return false;
    for (const auto& r : rows) {
        CPeriod p;
        p.lId = I(r[0]);
        p.nYear = I(r[1]);
        p.nPeriod = I(r[2]);
        p.bClosed = I(r[3]) != 0;
        // Only the date part is kept. A date in 1899 is taken as no check at all and leaves
        // strChecked empty, the same as an empty column.
        const std::string checked = r[4].substr(0, 10);
        if (!checked.empty() && checked.compare(0, 4, "1899") != 0)
            p.strChecked = checked.c_str();
        p.bAgreed = I(r[5]) != 0;
        out.push_back(p);
    }
    return true;
}

int CPeriodClose::FirstOpen(const std::vector<CPeriod>& periods)
{
    // Expects the order ReadPeriods delivers. This is the same rule as FirstOpenOf, applied to
    // loaded periods instead of raw rows; the two must stay alike, or the month offered and the
    // month Close accepts would differ. An empty list also gives 13.
    for (const CPeriod& p : periods)
        if (!p.bClosed)
            return p.nPeriod;
    return 13;
}

CString CPeriodClose::FixedAssetsRefusal(int nMonth)
{
    // The result is a text in every case: empty lets the month pass, and a failed read returns its
    // error text, so a database that can't be read refuses the month too.
    bool has = false;
    if (!HasTable(m_pDB, "AS_AccInfo", has))
        return CString("读固定资产数据失败: ") + m_pDB->QRYGetErrorInfo();
    if (!has)
        return CString();
    CMqCwRows start, year;
    if (!ReadRows(m_pDB, "SELECT dStartDate FROM AS_AccInfo", start) ||
        !ReadRows(m_pDB,
                  "SELECT nYear FROM zPeroid WHERE sAccId = " + CMqCwDB::SQLQuote(m_strAccId.GetString()) +
                      " AND byPeroid = " + Num(nMonth),
                  year))
        return CString("读固定资产数据失败: ") + m_pDB->QRYGetErrorInfo();
    // Without a settings row the month passes. The length test also guards the cuts below, since
    // substr(5, 2) throws on a text shorter than five characters.
    if (start.empty() || start[0][0].size() < 7)
        return CString();
    // Year and month become one running month number so that they compare across years. A start of
    // 2023-04 gives 2023 * 12 + 4 = 24280; closing March 2023 gives 24279, which is smaller, so
    // the month lies before the start and passes.
    const int startAt = I(start[0][0].substr(0, 4)) * 12 + I(start[0][0].substr(5, 2));
    const int closing = (year.empty() ? 0 : I(year[0][0])) * 12 + nMonth;
    if (closing < startAt)
        return CString();
    CString open;
    open.Format(kAssetsOpen, nMonth);
    // The month becomes part of a column name below, bMonth1 to bMonth12, so any other number must
    // stop here; it is answered as not closed.
    if (nMonth < 1 || nMonth > 12)
        return open;
    bool hasConclude = false;
    if (!HasTable(m_pDB, "AS_Conclude", hasConclude))
        return CString("读固定资产数据失败: ") + m_pDB->QRYGetErrorInfo();
    // From here on the assets are known to be in use, so a missing table or an empty one means
    // that nothing was closed, and the month is refused.
    if (!hasConclude)
        return open;
    CMqCwRows flag;
    if (!ReadRows(m_pDB, "SELECT bMonth" + Num(nMonth) + " FROM AS_Conclude", flag))
        return CString("读固定资产数据失败: ") + m_pDB->QRYGetErrorInfo();
    return !flag.empty() && I(flag[0][0]) != 0 ? CString() : open;
}

bool CPeriodClose::Refusal(int nChosen, int nFirstOpen, CString& message, CString& caption)
{
    // True means refused. The order of the months is tested first because it needs no query, and
    // the first reason found is the one reported. The caption has meaning only together with a
    // refusal.
    caption = kCloseCaption;
    if (nChosen > nFirstOpen) {
        message = kLaterMonth;
        return true;
    }
    if (nChosen < nFirstOpen) {
        message = kEarlierMonth;
        return true;
    }
    CMqCwRows rows;
    if (!ReadRows(m_pDB, "SELECT COUNT(*) FROM UnregMain WHERE byPeroid = " + Num(nChosen), rows)) {
        // A failed count refuses the month with the database's error text, so an unread table is
        // never taken for one without vouchers.
        message = m_pDB->QRYGetErrorInfo();
        return true;
    }
    if (!rows.empty() && I(rows[0][0]) > 0) {
        message = kUnposted;
        return true;
    }
    message = FixedAssetsRefusal(nChosen);
    // Only the fixed-asset refusal, including its read errors, appears under this caption; the
    // earlier ones keep kCloseCaption.
    caption = kSoftwareCaption;
    return !message.IsEmpty();
}

// Report picks these by index, step(0) to step(4), so their order must follow the order of its
// sections.
const char* const kReportSteps[5] = {
    "正在统计本月损益类未结转为0的一级科目... ...",
    "本月帐面试算平衡... ...",
    "核对总帐与明细帐... ...",
    "计算本月工作量... ...",
    "查找本月未执行的月末结转... ...",
};

// The classes say whether the chart names its profit-and-loss accounts 损益
// or 收入/支出; a balance is the month's AccSum row, exact, on the account's side.
bool CPeriodClose::UncarriedProfitLoss(int nMonth, std::vector<CString>& accounts)
{
    accounts.clear();
    CMqCwRows rows;
    if (!ReadRows(m_pDB, "SELECT COUNT(*) FROM zCodeClass WHERE sClsName = '损益'", rows))
        return false;
    // One class row named 损益 switches the whole chart to that name; otherwise the accounts are
    // sought under 收入 and 支出.
    const bool bOneClass = !rows.empty() && I(rows[0][0]) > 0;
    const mx::books::CBookData books(m_pDB);
    std::vector<mx::books::CBookAccount> chart;
    if (!books.Chart(chart))
        return false;
    std::vector<LONG> firstLevel;
    for (const mx::books::CBookAccount& a : chart)
        if (a.nGrade == 1 && (bOneClass ? std::strcmp(a.strType, "损益") == 0
                                        : std::strcmp(a.strType, "收入") == 0 || std::strcmp(a.strType, "支出") == 0))
            firstLevel.push_back(a.lId);
    mx::books::CSumFilter monthSums;
    monthSums.accounts = mx::books::CBookIds::Of(firstLevel);
    monthSums.nFirst = monthSums.nLast = nMonth;
    std::vector<mx::books::CBookSum> sums;
    if (!books.Sums(monthSums, sums))
        return false;
    // The balance is the opening amount plus the month's movement, turned to the account's own
    // side. A credit account with opening 0, debit 60 and credit 100 gives 0 - (60 - 100) = 40 and
    // is listed; with debit 100 it gives 0 and is not. The amounts are integers, so the test
    // against 0 needs no tolerance. The outer loop runs over the chart, which keeps the list in
    // chart order, and an account without a sum row is not listed.
    CString line;
    for (const mx::books::CBookAccount& a : chart)
        for (const mx::books::CBookSum& sum : sums)
            if (sum.lCodeId == a.lId &&
                sum.begin.mMoney.int64 + (a.bDebit ? 1 : -1) * (sum.debit.mMoney.int64 - sum.credit.mMoney.int64) != 0) {
                line.Format("%s  %s", a.strCode.GetString(), a.strName.GetString());
                accounts.push_back(line);
            }
    return true;
}

// Only the trial balance and the ledger check can clear bPassed; uncarried accounts and transfers
// not made are listed for information. After a false return the lines may be half filled and
// bPassed may still be true, so neither should be used.
bool CPeriodClose::Report(int nMonth, std::vector<CString>& lines, bool& bPassed, CCheckMarks& marks,
                          const std::function<void(const char* lpszStep)>& onStep)
{
    // The callback is optional and defaults to an empty function, which would throw if called,
    // hence the test.
    const auto step = [&](int n) {
        if (onStep)
            onStep(kReportSteps[n]);
    };
    lines.clear();
    bPassed = true;
    marks = {};
    const CString month = Num(nMonth);
    CString line;

    // 1. First-level profit-and-loss accounts whose balance is not carried
    // to zero.
    step(0);
    lines.push_back("1、本月损益类未结转为0的一级科目:");
    std::vector<CString> uncarried;
    if (!UncarriedProfitLoss(nMonth, uncarried))
        return false;
    lines.insert(lines.end(), uncarried.begin(), uncarried.end());
    const mx::books::CBookData books(m_pDB);

    // 2. The trial balance by class, through the base module's one rule.
    step(1);
    lines.push_back("");
    lines.push_back("2、本月帐面试算平衡");
    {
        CBalanceTableDlg trial;
        // Slots 0 and 1 are the debit classes, 2 to 4 the credit classes. They print in pairs 0
        // with 2 and 1 with 3, and slot 4 stands alone in the right-hand column behind 23 spaces.
        double v[5];
        CString names[5];
        // A trial balance that returns false does not end the report: it is written as not
        // balanced, bPassed is cleared and the remaining sections still run.
        if (!trial.CheckBalance(v, static_cast<BYTE>(nMonth), names)) {
            bPassed = false;
            lines.push_back("         试算结果不平衡");
        } else {
            lines.push_back(SlotText(names[0], v[0], true) + SlotText(names[2], v[2], false));
            lines.push_back(SlotText(names[1], v[1], true) + SlotText(names[3], v[3], false));
            lines.push_back(CString(' ', 23) + SlotText(names[4], v[4], false));
            lines.push_back("-------------------------------------------------");
            const double debit = v[0] + v[1], credit = v[2] + v[3] + v[4];
            CString total = SlotText("合计", debit, true);
            CString other = SlotText("", credit, false);
            total += "      " + other.Mid(2);
            lines.push_back(total);
            // The totals are sums of doubles, where 0.1 + 0.2 is not exactly 0.3, so they are
            // compared with a tolerance well below one hundredth.
            if (std::fabs(debit - credit) > 0.001) {
                bPassed = false;
                lines.push_back("         试算结果不平衡");
            } else {
                lines.push_back("         试算结果平衡");
            }
        }
    }

    // 3. The books: the general ledger against the detail accounts. The
    // month's posted lines are summed once, by account, side and voucher
    // kind: the check takes them, and the workload below counts them.
    step(2);
    lines.push_back("");
    lines.push_back("3、本月帐帐核对");
    // The span of the month's vouchers is read once, for the line sums here
    // and the transfers' probes below.
    mx::books::CPeriodTieSpans spans;
    // Both LineSums, through the filter, and TransfersNotMade get a pointer to this object, so it
    // has to stay in scope until the last section is done.
    if (!books.PeriodTieSpans(nMonth, spans))
        return false;
    std::vector<mx::books::CBookLineSum> monthLines;
    {
        mx::books::CLineSumFilter lf;
        lf.nFirst = lf.nLast = nMonth;
        // Splitting by voucher kind is what lets the workload section match the sums to the rows
        // of Sign.
        lf.bBySign = true;
        lf.bMoneyOnly = true;
        lf.pSpans = &spans;
        if (!books.LineSums(lf, monthLines))
            return false;
    }
    {
        std::vector<CCheckError> errors;
        CBookCheck check(m_pDB);
        const EMonthCheck r = check.Month(nMonth, "", CBookCheckOptions::Closing(), errors, &monthLines);
        // Any result other than Agrees counts as not balanced, also when the check could not
        // finish; in that case the error text follows on its own line and the report goes on.
        marks.bLedgers = r == EMonthCheck::Agrees;
        if (marks.bLedgers) {
            lines.push_back("总帐与明细帐平衡");
        } else {
            bPassed = false;
            lines.push_back("总帐与明细帐不平衡");
            if (!check.Error().IsEmpty())
                lines.push_back(check.Error());
        }
        for (const char* book : {"总帐与部门帐平衡", "总帐与单位往来帐平衡", "总帐与个人往来帐平衡", "总帐与项目帐平衡"})
            lines.push_back(book);
    }

    // 4. The workload: posted vouchers and lines by category, from the
    // month's line sums (a voucher counted by its line of row 1).
    step(3);
    lines.push_back("");
    CMqCwRows signs;
    if (!ReadRows(m_pDB, "SELECT sSign, sSignName FROM Sign ORDER BY lId", signs))
        return false;
    int vouchers = 0, entries = 0;
    std::vector<CString> bySign;
    for (const auto& sg : signs) {
        // A voucher of three lines adds 1 to v, through its line of row 1, and 3 to e. The totals
        // are built from the kinds listed in Sign, so sums under any other kind are not counted.
        int v = 0, e = 0;
        for (const mx::books::CBookLineSum& c : monthLines)
            if (c.strSign.CompareNoCase(sg[0].c_str()) == 0)
                v += c.nFirstRows, e += c.nLines;
        vouchers += v;
        entries += e;
        line.Format("%s:  %4d张, 共%4d条分录", sg[1].c_str(), v, e);
        // Held back because the heading with the totals has to stand above these lines, and the
        // totals are known only after the loop.
        bySign.push_back(line);
    }
    line.Format("4、本月工作量 共%5d张凭证, %5d条分录", vouchers, entries);
    lines.push_back(line);
    lines.insert(lines.end(), bySign.begin(), bySign.end());

    // 5. The transfer kinds defined and not made in the month: a kind none
    // of whose definitions was made.
    step(4);
    lines.push_back("");
    lines.push_back("5、本月未执行的月末结转");
    CMqCwRows period;
    if (!ReadRows(m_pDB,
                  "SELECT dtBegin, dtEnd FROM zPeroid WHERE sAccId = " + CMqCwDB::SQLQuote(m_strAccId.GetString()) +
                      " AND byPeroid = " + month,
                  period))
        return false;
    // Without a period row both dates stay empty. No stamped date is less than or equal to an
    // empty text, so a defined custom transfer is then reported as not made.
    const CString from = period.empty() ? "" : period[0][0].substr(0, 10).c_str();
    const CString to = period.empty() ? "" : period[0][1].substr(0, 10).c_str();
    std::vector<CString> notMade;
    if (!TransfersNotMade(nMonth, from, to, notMade, &spans))
        return false;
    lines.insert(lines.end(), notMade.begin(), notMade.end());
    return true;
}

namespace {

// How the report tells that a transfer kind was made in a month: a custom
// transfer by the generation date stamped on it; the corresponding and the
// profit-and-loss transfers, which carry no stamp, by their voucher: one of
// the month's vouchers holds a line on or under each of the transfer's
// accounts.
struct CTransferKindRow
{
    ETransferKind kind;
    const char* lpszName;
    bool bStamped;
};
// The order here is the order in which the names appear in the report.
constexpr CTransferKindRow kTransferKinds[] = {
    {ETransferKind::Custom, "自定义转帐", true},
    {ETransferKind::Corresponding, "对应结转", false},
    {ETransferKind::ProfitLoss, "期间损益结转", false},
};

}  // namespace

bool CPeriodClose::TransfersNotMade(int nMonth, const CString& from, const CString& to, std::vector<CString>& out,
                                    const mx::books::CPeriodTieSpans* pSpans)
{
    out.clear();
    CTransferStore store(m_pDB);
    mx::books::CBookData data(m_pDB);
    std::vector<mx::books::CBookAccount> chart;
    // The chart is read at most once for all kinds, and not at all when only stamped transfers are
    // defined.
    bool chartRead = false;
    for (const CTransferKindRow& k : kTransferKinds) {
        std::vector<CTransfer> transfers;
        if (!store.Read(k.kind, transfers))
            return false;
        // One definition made is enough for its whole kind, so the loop stops at the first hit.
        bool made = false;
        for (const CTransfer& t : transfers) {
            if (made)
                break;
            if (k.bStamped) {
                // Dates are compared as text, which works because YYYY-MM-DD sorts by time:
                // 2023-03-31 lies within 2023-03-01 and 2023-03-31, both ends included. A transfer
                // with an empty stamp was not made.
                made = !t.strLast.IsEmpty() && t.strLast >= from && t.strLast <= to;
                continue;
            }
            if (!chartRead && !(chartRead = data.Chart(chart)))
                return false;
            // Each of the transfer's accounts asks for a line on it or on an
            // account under it, all in one voucher.
            std::vector<std::vector<LONG>> sets;
            for (const CTransferLine& l : t.lines) {
                CString code;
                const auto known = std::find_if(chart.begin(), chart.end(),
                                                [&l](const mx::books::CBookAccount& a) { return a.lId == l.lCodeId; });
                // The code comes from the loaded chart where possible; an account not in it is
                // looked up singly. One that is missing altogether is dropped from the condition,
                // while a failed lookup ends the whole search, since the two must not be confused.
                if (known != chart.end()) {
                    code = known->strCode;
                } else {
                    mx::books::CBookAccount a;
                    const auto found = data.Account(l.lCodeId, a);
                    if (found == mx::books::CBookData::EFound::Failed)
                        return false;
                    if (found == mx::books::CBookData::EFound::Missing)
                        continue;
                    code = a.strCode;
                }
                // The reference is valid only until the next emplace_back, which may move the
                // vector's elements, so the set is filled at once. Accounts belong together by
                // code prefix: 5401 takes in itself and 540101.
                std::vector<LONG>& under = sets.emplace_back();
                for (const mx::books::CBookAccount& a : chart)
                    if (a.strCode.Left(code.GetLength()) == code)
                        under.push_back(a.lId);
            }
            // A transfer left without any account is not asked about, as there is no condition to
            // test; it stays not made.
            if (!sets.empty() && !data.VoucherWithEach(nMonth, sets, made, pSpans))
                return false;
        }
        // A kind without definitions is not reported, since there was nothing to carry out.
        if (!transfers.empty() && !made)
            out.push_back(k.lpszName);
    }
    return true;
}

CPeriodClose::EResult CPeriodClose::Refuse(const CString& message)
{
    m_strMessage = message;
    return EResult::Refused;
}

CPeriodClose::EResult CPeriodClose::Close(int nMonth)
{
    m_strMessage.Empty();
    // The lock comes before the reads, so the period rows the decision rests on are read while it
    // is held. Being declared before the transaction, the lock object is also destroyed after it.
    CMqCwLocks locks(m_pDB, {{"zPeroid", CMqCwLocks::kExclusive}});
    if (!locks.Held())
        return Refuse(kPeriodsBusy);
    CMqCwTrans t(m_pDB, "PeriodClose");
    CMqCwRows rows;
    LONG unposted = 0;
    bool found = false;
    if (t.Query(PeriodsSql(m_strAccId), rows) &&
        t.QueryLong("SELECT COUNT(*) FROM UnregMain WHERE byPeroid = " + Num(nMonth), unposted, found)) {
        // With months 1 to 3 closed, first is 4: month 5 is refused as later, month 3 as already
        // closed, and month 4 goes on. With all closed, first is 13 and even month 12 is refused.
        // Each refusal returns before the update, so nothing has been written.
        const int first = FirstOpenOf(rows);
        if (nMonth > first)
            return Refuse(kLaterMonth);
        if (nMonth < first)
            return Refuse(kEarlierMonth);
        if (unposted > 0)
            return Refuse(kUnposted);
        t.Exec("UPDATE zPeroid SET bConclude = 1 WHERE sAccId = " + CMqCwDB::SQLQuote(m_strAccId.GetString()) +
               " AND byPeroid = " + Num(nMonth));
    }
    // The statements above are not judged one by one; the result of Commit alone decides between
    // Done and Failed.
    if (t.Commit())
        return EResult::Done;
    m_strMessage = t.ErrorOr("结帐写数据库失败!");
    return EResult::Failed;
}

CPeriodClose::EResult CPeriodClose::Undo(int nBusinessMonth, int nStartMonth)
{
    m_strMessage.Empty();
    CMqCwLocks locks(m_pDB, {{"zPeroid", CMqCwLocks::kExclusive}});
    if (!locks.Held())
        return Refuse(kPeriodsBusy);
    CMqCwTrans t(m_pDB, "PeriodUndo");
    CMqCwRows rows;
    if (t.Query(PeriodsSql(m_strAccId), rows)) {
        // The month to reopen is always the one before the first open month. If 5 is the first
        // open one, month 4 is reopened and the business month must be 4; with all twelve closed,
        // first is 13 and the business month must be 12.
        const int first = FirstOpenOf(rows);
        if (first <= 1)
            return Refuse(kNothingToUndo);
        if (first != nBusinessMonth + 1)
            return Refuse(kUndoLogin);
        // With start month 4, a first open month of 4 is refused because reopening would reach
        // month 3, before the start; a first open month of 5 reopens month 4 and is allowed.
        if (first <= nStartMonth)
            return Refuse(kUndoStartMonth);
        // A value of 13 means that no open month follows, so there is nothing to look for.
        // Otherwise a single posting record or posted voucher in the first open month blocks the
        // undo, because it builds on the month about to be reopened.
        if (first <= 12) {
            LONG posted = 0, runs = 0;
            bool found = false;
            if (t.QueryLong("SELECT COUNT(*) FROM Postcond WHERE byPeroid = " + Num(first), runs, found) &&
                t.QueryLong("SELECT COUNT(*) FROM RegMain WHERE byPeroid = " + Num(first), posted, found) &&
                (runs > 0 || posted > 0)) {
                CString m;
                m.Format(kUndoPosted, first);
                return Refuse(m);
            }
        }
        const int month = first - 1;
        t.Exec("UPDATE zPeroid SET bConclude = 0 WHERE sAccId = " + CMqCwDB::SQLQuote(m_strAccId.GetString()) +
               " AND byPeroid = " + Num(month));
        // Deleted in the same transaction as the mark, so the month cannot be open again while
        // these rows of its closed state remain, or the other way round.
        t.Exec("DELETE FROM RecpCheck WHERE byPeroid = " + Num(month));
    }
    if (t.Commit()) {
        // Success leaves a text in Message() here, whereas Close leaves it empty, so a non-empty
        // message does not by itself mean failure.
        m_strMessage = kUndoDone;
        return EResult::Done;
    }
    m_strMessage = t.ErrorOr("反结帐写数据库失败!");
    return EResult::Failed;
}

bool CPeriodClose::WriteChecks(const std::vector<std::pair<int, bool>>& results, const CString& strDate)
{
    m_strMessage.Empty();
    // No results count as success, and no transaction is opened.
    if (results.empty())
        return true;
    CMqCwTrans t(m_pDB, "PeriodChecks");
    // Months outside 1 to 12 are passed over without an error. strDate must be the bare date, as
    // the time is appended here; ReadPeriods cuts it off again. All months share one transaction,
    // so a run's results are stored together or not at all.
    for (const auto& [month, agreed] : results)
        if (month >= 1 && month <= 12)
            t.Exec("UPDATE zPeroid SET dtCheck = " + CMqCwDB::SQLQuote((strDate + " 00:00:00").GetString()) +
                   ", bCheck = " + Num(agreed ? 1 : 0) + " WHERE sAccId = " +
                   CMqCwDB::SQLQuote(m_strAccId.GetString()) + " AND byPeroid = " + Num(month));
    if (t.Commit())
        return true;
    m_strMessage = t.ErrorOr("写对帐结果失败!");
    return false;
}

}  // namespace mx::termdeal
