// The book print run: the kind table of the two runs, the line building of
// one account, the report of its lines and the run over the print list.
#include "BookPrintRun.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>

#include "BookKinds.h"
#include "BookData.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxMessageBox.h"
#include "UiApp.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "Report.h"
#include "ReportGlue.h"
#include "qp.h"

namespace mx::books {

namespace {

// Value kinds: 0 quantity, 1 foreign amount, 2 money; each format's kinds in
// this order, money last, as the books' format table shows them.
enum { kQty = 0,
       kFgn = 1,
       kMoney = 2 };

const CBookFormatKind& FormatKind(int nFormat) { return *BookFormatAt(std::clamp(nFormat, 0, kBookFormatCount - 1)); }
bool ShowsQuantity(int nFormat) { return FormatKind(nFormat).bQuantity; }
bool ShowsForeign(int nFormat) { return FormatKind(nFormat).bForeign; }

std::vector<int> KindsOf(int nFormat)
{
    std::vector<int> kinds;
    if (ShowsQuantity(nFormat))
        kinds.push_back(kQty);
    if (ShowsForeign(nFormat))
        kinds.push_back(kFgn);
    kinds.push_back(kMoney);
    return kinds;
}
const std::vector<int> kKinds[4] = {KindsOf(0), KindsOf(1), KindsOf(2), KindsOf(3)};

const CBookRetitle kJournalQty[] = {{4, "单价"}, {14, "单价"}, {6, "数量"}, {9, "数量"}, {13, "数量"}};
const CBookRetitle kDetailFgn[] = {{3, "汇率"}, {13, "汇率"}, {5, "外币"}, {8, "外币"}, {12, "外币"}};

const CPrintRunKind kJournalRun{
    4,   // date, number, summary, counter account
    3,   // counter cell
    -1,  // no settlement cell
    nullptr,
    true,   // date range
    false,  // nothing posted: the first account's carry-forward
    true,   // daily totals
    true,   // carry-forward always
    true,   // 上年结转 / 上月结转
    false,  // 按页打印 does not exist
    true,   // nothing posted test
    false,  // foreign rate on the carry-forward
    false,  // StructRPTExt after the column set-up
    true,   // paper from layout 13
    13,
    "当前合计",
    "当前累计",
    "%s日记帐",
    {"Normal.rpn", "DayFgnM.rpn", "DayFgnM.rpn", "DayFgnC.rpn"},
    {"s.mMoney <> 0", "(s.mMoney <> 0 OR s.dAmount <> 0)", "(s.mMoney <> 0 OR s.mForeign <> 0)",
     "(s.mMoney <> 0 OR s.mForeign <> 0 OR s.dAmount <> 0)"},
    {nullptr, kJournalQty, nullptr, nullptr},
    {0, static_cast<int>(std::size(kJournalQty)), 0, 0},
    {-1, -1, -1, -1},
    {-1, -1, -1, -1},
};

const CPrintRunKind kDetailRun{
    3,  // date, number, summary
    -1,
    -1,
    nullptr,
    false,
    false,
    false,
    false,  // carry-forward only for an opening
    false,  // always 上年结转
    true,   // 按页打印 keeps the 25-entry rule
    false,
    true,
    true,   // StructRPTExt first
    false,  // paper as the template gives
    17,
    "本月合计",
    "当前累计",
    "%s明细帐",
    {"Normal.rpn", "DetMoyC.rpn", "DetMoyC.rpn", "DetFrgC.rpn"},
    {"s.mMoney <> 0", "s.mMoney <> 0", "s.mMoney <> 0", ""},
    {nullptr, nullptr, kDetailFgn, nullptr},
    {0, 0, static_cast<int>(std::size(kDetailFgn)), 0},
    {-1, 1, -1, 1},
    {-1, -1, 1, 2},
};

double Value(const CBookAmounts& a, int k)
{
    return k == kQty ? a.dAmt : BookMoneyValue(k == kFgn ? a.mFgn : a.mMoney);
}

bool IsZero(const CBookAmounts& a, int k)
{
    if (k == kQty)
        return std::fabs(a.dAmt) < kBookQuantityZero;
    return (k == kFgn ? a.mFgn : a.mMoney).int64 == 0;
}

CString Number(double v, int nDecimals)
{
    CString t;
    ftoaWithSap(v, nDecimals, t);
    return t;
}

CString Day(const CString& date) { return date.Left(10); }

// Debit and credit sums of the lines seen.
struct CTotals
{
    CBookAmounts debit, credit;
    void Add(const CPrintEntry& e) { (e.bDebit ? debit : credit).Add(e.value); }
};

// The lines of one account; the running figures live here.
class CLineBuilder
{
public:
    CLineBuilder(const CPrintRunKind& kind, const CPrintLineInput& in)
        : m_kind(kind), m_in(in), m_c(PrintCells(kind, in.nFormat)), m_kinds(kKinds[std::clamp(in.nFormat, 0, 3)])
    {
    }

    CPrintLines Build();

private:
    using Line = std::vector<CString>;
    Line NewLine() const { return Line(static_cast<std::size_t>(m_c.K)); }
    CString& At(Line& l, int cell) const { return l[static_cast<std::size_t>(cell)]; }
    int DirectionCell() const { return m_c.F + 2 * m_c.N; }
    int BalanceCell(int i) const { return m_c.F + 2 * m_c.N + 1 + 2 * i; }
    int PriceCell() const { return m_c.F + 2 * m_c.N + 2; }

    void Values(Line& l, int first, const CBookAmounts& a) const
    {
        for (int i = 0; i < m_c.N; ++i)
            if (!IsZero(a, m_kinds[static_cast<std::size_t>(i)]))
                At(l, first + i) = Number(Value(a, m_kinds[static_cast<std::size_t>(i)]), 2);
    }
    // 借 and the values, 贷 and the values negated, or 平 alone; money is
    // always written beside 借 and 贷, the other kinds when not 0.
    void Balance(Line& l) const
    {
        const auto money = m_balance.mMoney.int64;
        At(l, DirectionCell()) = money > 0 ? "借" : money < 0 ? "贷"
                                                              : "平";
        if (money == 0)
            return;
        CBookAmounts shown = m_balance;
        if (money < 0)
            shown.Negate();
        for (int i = 0; i < m_c.N; ++i) {
            const int k = m_kinds[static_cast<std::size_t>(i)];
            if (k == kMoney || !IsZero(shown, k))
                At(l, BalanceCell(i)) = Number(Value(shown, k), 2);
        }
    }
    // The balance unit price of formats 1 and 3: money (or foreign amount)
    // per unit of the quantity balance.
    void BalancePrice(Line& l) const
    {
        const int f = m_in.nFormat;
        if (!ShowsQuantity(f) || IsZero(m_balance, kQty))
            return;
        const double p = Value(m_balance, ShowsForeign(f) ? kFgn : kMoney) / m_balance.dAmt;
        if (p != 0)
            At(l, PriceCell()) = Number(p, 5);
    }
    void Carry(const char* word);
    void Entry(const CPrintEntry& e);
    void Total(const CString& first, const char* word, const CTotals& t, bool bPrice);

    const CPrintRunKind& m_kind;
    const CPrintLineInput& m_in;
    CPrintCellLayout m_c;
    const std::vector<int>& m_kinds;
    CBookAmounts m_balance;  // debit-positive
    CTotals m_day, m_month, m_year;
    std::vector<Line> m_lines;
};

void CLineBuilder::Carry(const char* word)
{
    Line l = NewLine();
    At(l, 2) = word;
    Balance(l);
    BalancePrice(l);
    // 外币金额式 of the detail ledger: the rate of the balance, whichever
    // its side.
    if (m_kind.bCarryForeignRate && m_in.nFormat == BookFormatIndex(EBookFormat::ForeignMoney) &&
        !IsZero(m_balance, kFgn)) {
        const double rate = Value(m_balance, kMoney) / Value(m_balance, kFgn);
        if (rate != 0)
            At(l, PriceCell()) = Number(rate, 5);
    }
    m_lines.push_back(std::move(l));
}

void CLineBuilder::Entry(const CPrintEntry& e)
{
    Line l = NewLine();
    At(l, 0) = Day(e.strDate);
    At(l, 1).Format("%s-%04d", e.strSign.GetString(), static_cast<int>(e.lRegId));
    At(l, 2) = e.strDigest;
    if (m_kind.nCounterCell >= 0)
        At(l, m_kind.nCounterCell) = e.strCounter;
    if (m_kind.nSettleCell >= 0 && m_kind.pfnSettle)
        At(l, m_kind.nSettleCell) = m_kind.pfnSettle(e);
    Values(l, e.bDebit ? m_c.F : m_c.F + m_c.N, e.value);
    const int f = m_in.nFormat;
    if (ShowsQuantity(f) && !IsZero(e.value, kQty)) {
        const double p = Value(e.value, ShowsForeign(f) ? kFgn : kMoney) / e.value.dAmt;
        if (p != 0)
            At(l, m_c.F - (ShowsForeign(f) ? 2 : 1)) = Number(p, 5);
    }
    if (ShowsForeign(f) && e.dFrat != 0)
        At(l, m_c.F - 1) = Number(e.dFrat, 5);
    if (e.bDebit)
        m_balance.Add(e.value);
    else
        m_balance.Sub(e.value);
    Balance(l);
    m_day.Add(e);
    m_month.Add(e);
    m_year.Add(e);
    m_lines.push_back(std::move(l));
}

// A total line: its sums where they are not 0, the direction and balance
// values of the line before, and for the daily and month totals the balance
// unit price where the line before shows a money and a quantity balance.
void CLineBuilder::Total(const CString& first, const char* word, const CTotals& t, bool bPrice)
{
    Line l = NewLine();
    At(l, 0) = first;
    At(l, 2) = word;
    Values(l, m_c.F, t.debit);
    Values(l, m_c.F + m_c.N, t.credit);
    Line& before = m_lines.back();
    At(l, DirectionCell()) = At(before, DirectionCell());
    for (int i = 0; i < m_c.N; ++i)
        At(l, BalanceCell(i)) = At(before, BalanceCell(i));
    if (bPrice && !At(before, BalanceCell(0)).IsEmpty() && !At(before, m_c.K - 1).IsEmpty())
        BalancePrice(l);
    m_lines.push_back(std::move(l));
}

CPrintLines CLineBuilder::Build()
{
    CPrintLines out;
    out.nCells = m_c.K;
    for (int k : m_kinds)
        out.bOpening = out.bOpening || !IsZero(m_in.opening, k);
    m_balance = m_in.opening;
    if (!m_in.bDebitSide)
        m_balance.Negate();
    const std::vector<CPrintEntry>& e = m_in.entries;
    const std::size_t n = e.size();
    std::size_t i = 0;
    // Months before the first: in the year totals only, the opening row
    // holds them already.
    for (; i < n && e[i].nPeriod < m_in.nFirstMonth; ++i)
        m_year.Add(e[i]);
    // Date mode: the days before the start move the balance and the sums.
    int previousPeriod = -1;
    const bool byDate = m_in.bByDate;
    for (; byDate && i < n && Day(e[i].strDate) < m_in.strStart; ++i) {
        if (e[i].bDebit)
            m_balance.Add(e[i].value);
        else
            m_balance.Sub(e[i].value);
        m_month.Add(e[i]);
        m_year.Add(e[i]);
        previousPeriod = e[i].nPeriod;
    }
    const std::size_t first = i;
    std::size_t stop = first;
    while (stop < n && !(byDate && Day(e[stop].strDate) > m_in.strEnd))
        ++stop;
    out.nCounted = static_cast<int>(byDate ? stop - first : n);

    if (m_kind.bAlwaysCarry || out.bOpening)
        Carry(byDate                                               ? "昨日余额"
              : m_kind.bCarryByFirstMonth && m_in.nFirstMonth != 1 ? "上月结转"
                                                                   : "上年结转");
    for (std::size_t k = first; k < stop;) {
        const int period = e[k].nPeriod;
        if (period != previousPeriod)
            m_month = CTotals{};
        previousPeriod = period;
        std::size_t end = k;
        while (end < stop && e[end].nPeriod == period)
            ++end;
        while (k < end) {
            const CString day = Day(e[k].strDate);
            m_day = CTotals{};
            for (; k < end && (!m_kind.bDailyTotals || Day(e[k].strDate) == day); ++k)
                Entry(e[k]);
            if (m_kind.bDailyTotals)
                Total(day, "当日合计", m_day, true);
        }
        CString label;
        label.Format("%d/%02d", m_in.nYear, period);
        Total(label, m_kind.pszMonthWord, m_month, true);
        Total(label, m_kind.pszCumWord, m_year, false);
    }
    out.lines = std::move(m_lines);
    return out;
}

// Entries of one query of the book data layer: the format's kinds of each
// line, the counter-account and the rate where the run and format show them.
bool ReadEntries(const std::string& sql, const CPrintRunKind& kind, int nFormat, std::vector<CPrintEntry>& out)
{
    out.clear();
    if (!g_pDB)
        return false;
    std::vector<CBookLine> lines;
    CLineFilter f;
    f.bWithSettlement = kind.nSettleCell >= 0;  // as PrintEntryQuery selects
    if (!CBookData(g_pDB).ReadLinesSql(sql.c_str(), f, false, lines))
        return false;
    for (const CBookLine& l : lines) {
        CPrintEntry e;
        e.lCodeId = l.lCodeId;
        e.nPeriod = l.nPeriod;
        e.strDate = l.strDate;
        e.strSign = l.strSign;
        e.lRegId = l.lRegId;
        e.strDigest = l.strDigest;
        e.bDebit = l.bDebit;
        if (kind.nCounterCell >= 0)
            e.strCounter = l.strCodeEqual;
        e.strStlId = l.strStlId;
        e.strStlNum = l.strStlNum;
        e.strSettle = l.strSettle;
        if (ShowsForeign(nFormat))
            e.dFrat = l.dRate;
        for (int k : kKinds[std::clamp(nFormat, 0, 3)]) {
            if (k == kQty)
                e.value.dAmt = l.a.dAmt;
            else
                (k == kFgn ? e.value.mFgn : e.value.mMoney) = k == kFgn ? l.a.mFgn : l.a.mMoney;
        }
        out.push_back(e);
    }
    return true;
}

// A text the report owns (freed with delete[]).
char* DupText(const char* s)
{
    const std::size_t n = std::strlen(s);
    char* p = new char[n + 1];
    std::memcpy(p, s, n + 1);
    return p;
}

// The name of the first-level account: the path's text before its first
// "/", or before its first "(" when it has none.
CString FirstLevelName(const CString& path)
{
    int cut = path.Find('/');
    if (cut < 0)
        cut = path.Find('(');
    return cut < 0 ? path : path.Left(cut);
}

EPrintReport ReportOfLines(const CPrintReportCall& call, const CPrintLines& lines, CString& strTemplate)
{
    std::vector<char*> cells;
    cells.reserve(lines.lines.size() * static_cast<std::size_t>(lines.nCells));
    for (const auto& line : lines.lines)
        for (const CString& t : line)
            cells.push_back(t.IsEmpty() ? nullptr : const_cast<char*>(t.GetString()));
    CPrintReportCall c = call;
    c.ppCells = cells.data();
    c.nCellsPerLine = lines.nCells;
    c.nLines = static_cast<int>(lines.lines.size());
    return RunReport(c, strTemplate);
}

// The print-dialog switch as it was before the run, whatever ends it.
class CPrintDialogSwitch
{
public:
    CPrintDialogSwitch() : m_nBefore(GetIsNoPrintDlg()) {}
    ~CPrintDialogSwitch() { IsShowPrintDlg(m_nBefore); }
    CPrintDialogSwitch(const CPrintDialogSwitch&) = delete;
    CPrintDialogSwitch& operator=(const CPrintDialogSwitch&) = delete;

private:
    int m_nBefore;
};

// The chart in code order: ids and codes.
struct CChartRow
{
    LONG lId;
    std::string code;
};
bool ReadChart(std::vector<CChartRow>& out)
{
    out.clear();
    std::vector<CBookAccount> chart;
    if (!g_pDB || !CBookData(g_pDB).Chart(chart) || chart.empty())
        return false;
    for (const CBookAccount& a : chart)
        out.push_back({a.lId, a.strCode.GetString()});
    return true;
}

// The ids of an account and its sub-accounts (codes beginning with its
// code), the account first.
std::vector<LONG> AccountAndSubs(const PrintCodeItem& item, const std::vector<CChartRow>& chart)
{
    std::vector<LONG> ids{item.lId};
    const std::string code = item.sCode.GetString();
    for (const CChartRow& r : chart)
        if (r.code.size() > code.size() && r.code.compare(0, code.size(), code) == 0)
            ids.push_back(r.lId);
    return ids;
}

// The entries of the run's accounts, read for consecutive accounts of the
// print list together and handed to each of them in the query's order (date,
// number, line id: a total order, so an account's share of a read comes in
// the order its own read gives). Reads go on as the run reaches the
// accounts, so a preview that stops at its first account reads no more. A
// joint read that fails is read again account by account, so that only the
// accounts whose own read fails are named.
class CEntryReads
{
public:
    CEntryReads(const CPrintRunSeams& seams, const CPrintRunKind& kind, int nFormat, int nLastMonth,
                std::vector<std::vector<LONG>> ids)
        : m_seams(seams), m_kind(kind), m_nFormat(nFormat), m_nLastMonth(nLastMonth), m_ids(std::move(ids))
    {
    }

    // The entries of account i of the list; false when they cannot be read.
    bool Take(size_t i, std::vector<CPrintEntry>& out)
    {
        out.clear();
        if (i >= m_nEnd)
            ReadFrom(i);
        if (!m_bRead)
            return ReadAlone(m_ids[i], out);
        if (m_nEnd - m_nBegin == 1) {
            out = std::move(m_entries);
            return true;
        }
        std::vector<size_t> rows;
        for (LONG id : m_ids[i])
            if (const auto it = m_byAccount.find(id); it != m_byAccount.end())
                rows.insert(rows.end(), it->second.begin(), it->second.end());
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        out.reserve(rows.size());
        for (size_t r : rows)
            out.push_back(m_entries[r]);
        return true;
    }

private:
    bool ReadAlone(const std::vector<LONG>& ids, std::vector<CPrintEntry>& out) const
    {
        return m_seams.readEntries(PrintEntryQuery(m_kind, m_nFormat, ids, m_nLastMonth), m_kind, m_nFormat, out);
    }

    // Reads the accounts from i on whose ids together stay within
    // kIdsPerRead (account i always).
    void ReadFrom(size_t i)
    {
        m_nBegin = i;
        std::vector<LONG> ids;
        const size_t j = IdsOfGroup(
            i, m_ids.size(), [this](size_t k) -> const std::vector<LONG>& { return m_ids[k]; }, ids);
        m_nEnd = j;
        m_entries.clear();
        m_byAccount.clear();
        m_bRead = ReadAlone(j == i + 1 ? m_ids[i] : ids, m_entries);
        if (!m_bRead || j == i + 1)
            return;
        for (size_t r = 0; r < m_entries.size(); ++r)
            m_byAccount[m_entries[r].lCodeId].push_back(r);
    }

    const CPrintRunSeams& m_seams;
    const CPrintRunKind& m_kind;
    int m_nFormat, m_nLastMonth;
    std::vector<std::vector<LONG>> m_ids;  // each account's own and its sub-accounts'
    size_t m_nBegin = 0, m_nEnd = 0;       // the accounts of the last read
    bool m_bRead = false;
    std::vector<CPrintEntry> m_entries;
    std::map<LONG, std::vector<size_t>> m_byAccount;  // the entries' rows by account
};

// The opening of each account: the values of its row of the lowest period,
// on the account's own side.
std::map<LONG, CBookAmounts> OpeningsById(const CBookPrintRequest& r)
{
    std::map<LONG, std::pair<int, CBookAmounts>> lowest;
    const std::vector<int>& kinds = kKinds[std::clamp(r.nFormat, 0, 3)];
    const int n = static_cast<int>(kinds.size());
    for (int row = 0; r.ppOpening && r.nCols >= n + 2 && row < r.nRows; ++row) {
        char** cells = r.ppOpening + row * r.nCols;
        auto cell = [&](int c) { return cells[c] ? cells[c] : ""; };
        const LONG id = std::atoi(cell(0));
        const int period = std::atoi(cell(1));
        auto found = lowest.find(id);
        if (found != lowest.end() && found->second.first <= period)
            continue;
        CBookAmounts a;
        for (int i = 0; i < n; ++i) {
            const char* v = cell(2 + i);
            const int k = kinds[static_cast<std::size_t>(i)];
            if (k == kQty)
                a.dAmt = std::strtod(v, nullptr);
            else
                (k == kFgn ? a.mFgn : a.mMoney) = BookMoneyText(v);
        }
        lowest[id] = {period, a};
    }
    std::map<LONG, CBookAmounts> out;
    for (const auto& [id, v] : lowest)
        out[id] = v.second;
    return out;
}

void Say(CWnd* pDialog, const CString& text)
{
    if (pDialog && pDialog->GetSafeHwnd())
        pDialog->MessageBox(text, "", MB_OK);
    else
        AfxMessageBox(text, MB_OK);
}

}  // namespace

const CPrintRunKind& PrintRunKind(ERangeRun run) { return run == ERangeRun::Detail ? kDetailRun : kJournalRun; }

CPrintCellLayout PrintCells(const CPrintRunKind& kind, int nFormat)
{
    // After the text cells: the unit price (quantity formats) and the rate
    // (foreign formats), then the values.
    static const int extra[4] = {0, 1, 1, 2};
    const int f = std::clamp(nFormat, 0, 3);
    CPrintCellLayout c;
    c.N = static_cast<int>(kKinds[f].size());
    c.F = kind.nLeadCells + extra[f];
    c.K = c.F + 4 * c.N;
    return c;
}

CPrintLines BuildPrintLines(const CPrintRunKind& kind, const CPrintLineInput& in)
{
    CLineBuilder b(kind, in);
    return b.Build();
}

bool PrintsAccount(const CPrintRunKind& kind, const CPrintLines& lines, bool bHasEntries, bool bLastPage,
                   bool bByPage)
{
    if (!bHasEntries && !lines.bOpening)
        return false;
    const bool lifted = bLastPage && !(kind.bPageKeepsRule && bByPage);
    return lifted || lines.nCounted >= 25;
}

void BuildCodeCondition(const std::vector<PrintCodeItem>& items, const char* pszColumn, CString& text)
{
    std::string ids;
    for (const PrintCodeItem& i : items)
        ids += (ids.empty() ? "" : ",") + std::to_string(i.lId);
    text = CString(pszColumn) + " IN (" + CString(ids.empty() ? "0" : ids.c_str()) + ")";
}

std::string PrintEntryQuery(const CPrintRunKind& kind, int nFormat, const std::vector<LONG>& ids, int nLastMonth)
{
    CLineFilter f;
    f.accounts = CBookIds::Of(ids);
    f.nLast = nLastMonth;
    f.strWhere = kind.pszEntryFilter[std::clamp(nFormat, 0, 3)];
    f.bWithSettlement = kind.nSettleCell >= 0;
    // Date order in every format, so that the balance and the sums run on
    // across sub-accounts; number and line keep one order on every engine.
    f.order = ELineOrder::DateNumberId;
    return CBookData::LinesSql(f, false).GetString();
}

EPrintReport RunReport(const CPrintReportCall& call, CString& strTemplate)
{
    const CPrintRunKind& kind = *call.pKind;
    const int f = std::clamp(call.nFormat, 0, 3);
    const CPrintCellLayout c = PrintCells(kind, f);
    GetPrintFile(kind.pszTemplates[f], strTemplate);
    CReport report;
    CBookLayout layout;
    std::vector<char*> titles;
    const int count = call.nCellsPerLine * call.nLines;
    BOOL built = FALSE;
    if (f == 0) {
        // The layout gives the titles and widths; it must have a column per cell.
        const bool read = ReadBookLayout(kind.nLayout, layout);
        for (CString& t : layout.titles)
            titles.push_back(t.GetBuffer());
        if (read && static_cast<int>(titles.size()) == c.K)
            built = report.StructTheRpt(strTemplate, call.ppCells, count, c.K, titles.data(), layout.widths.data(), 0);
        else
            strTemplate.AppendFormat("（打印格式%d应有%d列）", kind.nLayout, c.K);
    } else {
        built = report.StructRpt(strTemplate, call.ppCells, count);
    }
    if (!built || report.m_TopTitles.empty())
        return EPrintReport::BadTemplate;
    if (kind.bExtFirst)
        StructRPTExt(report);
    if (f == 0) {
        if (kind.bLayoutPaper && report.m_pBody) {
            report.m_pBody->nPaperSize = layout.nPaper;
            report.m_pBody->nOrientation = layout.bPortrait ? 1 : 2;
        }
        if (report.m_pBody) {
            report.m_pBody->nLineWidth = 1;
            report.m_pBody->nBorderWidth = 2;
            report.m_pBody->nWordAlign = 0;
        }
        SetColWordAlign(c.F, 2);
        SetColWordAlign(c.F + 1, 2);
        SetColWordAlign(c.F + 3, 2);
        SetColWordAlign(c.F + 2, 1);
    } else {
        for (int i = 0; i < kind.nRetitles[f]; ++i) {
            const std::size_t k = static_cast<std::size_t>(kind.pRetitles[f][i].nCell);
            if (k < report.m_TitleCells.size() && report.m_TitleCells[k]->pTexts) {
                delete[] report.m_TitleCells[k]->pTexts->OBT;
                report.m_TitleCells[k]->pTexts->OBT = DupText(kind.pRetitles[f][i].pszText);
            }
        }
        for (int col = 0; col < kind.nLeadCells; ++col)
            SetColWordAlign(col, 0);
        SetColWordAlign(c.F + 2 * c.N, 1);
    }
    auto& top = report.m_TopTitles;
    // The unit and currency on the right of their title lines; a line that
    // holds one keeps it below the account path.
    std::vector<bool> headText(top.size(), false);
    const struct
    {
        int nLine;
        const char* pszFormat;
        const CString* pText;
    } heads[] = {{kind.nUnitLine[f], "数量单位：%s", &call.strUnit}, {kind.nExchLine[f], "外币币名：%s", &call.strCurrency}};
    for (const auto& h : heads)
        if (h.nLine >= 0 && static_cast<std::size_t>(h.nLine) < top.size()) {
            top[static_cast<std::size_t>(h.nLine)]->YBT.Format(h.pszFormat, h.pText->GetString());
            headText[static_cast<std::size_t>(h.nLine)] = true;
        }
    if (!kind.bExtFirst)
        StructRPTExt(report);
    CString path;
    GetCodePath(call.strCode, path);
    RptTitleLine& last = *top.back();
    last.ZBT = "科目：" + path;
    last.OBT.Empty();
    if (!headText.back())
        last.YBT.Empty();
    RptTitleLine& title = *top.front();
    title.OBT.Format(kind.pszTitle, FirstLevelName(path).GetString());
    title.ZBT.Empty();
    title.YBT.Empty();
    if (!call.bPreview)
        IsShowPrintDlg(0);
    HWND owner = call.pOwner ? call.pOwner->GetSafeHwnd() : nullptr;
    return CenRptSkill(report, call.bPreview ? 1 : 0, owner) ? EPrintReport::Printed : EPrintReport::Failed;
}

CPrintRunSeams DefaultPrintRunSeams()
{
    CPrintRunSeams s;
    s.readEntries = &ReadEntries;
    s.report = &ReportOfLines;
    return s;
}

void PrintAccounts(CBookPrintRequest& request) { PrintAccounts(request, DefaultPrintRunSeams()); }

void PrintAccounts(CBookPrintRequest& request, const CPrintRunSeams& seams)
{
    const CPrintRunKind& kind = request.pRun ? *request.pRun : PrintRunKind(ERangeRun::Journal);
    const int nFormat = std::clamp(request.nFormat, 0, 3);
    CPrintDialogSwitch restoreSwitch;
    CWnd* dialog = request.pDialog;
    auto status = [&](const CString& name) {
        if (dialog && dialog->GetSafeHwnd())
            dialog->SetDlgItemText(CRangePrintDlg::IDC_STATUS, name);
    };
    const std::map<LONG, CBookAmounts> openings = OpeningsById(request);
    auto openingOf = [&](LONG id) {
        auto found = openings.find(id);
        return found == openings.end() ? CBookAmounts{} : found->second;
    };
    CPrintLineInput base;
    base.nFormat = nFormat;
    base.nFirstMonth = request.nFirstMonth;
    base.nYear = g_tmLogonTime.wYear;
    base.bByDate = request.bByDate && kind.bDateRange;
    if (base.bByDate) {
        base.strStart.Format("%d-%02d-%02d", request.dtStart.GetYear(), request.dtStart.GetMonth(),
                             request.dtStart.GetDay());
        base.strEnd.Format("%d-%02d-%02d", request.dtEnd.GetYear(), request.dtEnd.GetMonth(), request.dtEnd.GetDay());
    }
    auto reportCall = [&](const PrintCodeItem& item) {
        CPrintReportCall call;
        call.pKind = &kind;
        call.nFormat = nFormat;
        call.strCode = item.sCode;
        call.strUnit = item.sMeasure;
        call.strCurrency = item.sFgnName;
        call.bPreview = request.bPreview;
        call.pOwner = dialog;
        return call;
    };
    auto badTemplate = [&](const CString& path) {
        Say(dialog, "打印模板不能读取或不是内存报表模板：" + path);
    };
    if (request.items.empty())
        return;

    // Journal: nothing posted from the first month on.
    if (kind.bNothingPostedTest) {
        int highest = 0;
        if (!g_pDB || !CBookData(g_pDB).LastPeriod(false, highest))
            return;
        if (highest < request.nFirstMonth) {
            if (!request.bLastPage) {
                Say(dialog, "无打印数据!");
                return;
            }
            // The carry-forward line of the first account, or of each (a
            // preview shows the first only).
            for (const PrintCodeItem& item : request.items) {
                status(item.sCodeName);
                CPrintLineInput in = base;
                in.bByDate = false;
                in.bDebitSide = item.bDirect != 0;
                in.opening = openingOf(item.lId);
                CString path;
                if (seams.report(reportCall(item), BuildPrintLines(kind, in), path) == EPrintReport::BadTemplate) {
                    badTemplate(path);
                    return;
                }
                if (!kind.bNothingPostedAll || request.bPreview)
                    return;
            }
            return;
        }
    }

    std::vector<CChartRow> chart;
    const bool chartRead = ReadChart(chart);
    int printed = 0;
    std::vector<CString> failed;
    std::vector<std::vector<LONG>> ids;
    ids.reserve(request.items.size());
    for (const PrintCodeItem& item : request.items)
        ids.push_back(AccountAndSubs(item, chart));
    CEntryReads reads(seams, kind, nFormat, request.nLastMonth, std::move(ids));
    for (size_t i = 0; i < request.items.size(); ++i) {
        const PrintCodeItem& item = request.items[i];
        status(item.sCodeName);
        CPrintLineInput in = base;
        in.bDebitSide = item.bDirect != 0;
        in.opening = openingOf(item.lId);
        if (!chartRead || !reads.Take(i, in.entries)) {
            failed.push_back(item.sCode + " " + item.sCodeName);
            continue;
        }
        const CPrintLines lines = BuildPrintLines(kind, in);
        if (!PrintsAccount(kind, lines, !in.entries.empty(), request.bLastPage != 0, request.bByPage != 0))
            continue;
        if (auto* range = dynamic_cast<CRangePrintDlg*>(dialog)) {
            range->m_strUnit = item.sMeasure;
            range->m_strCurrency = item.sFgnName;
        }
        CString path;
        if (seams.report(reportCall(item), lines, path) == EPrintReport::BadTemplate) {
            badTemplate(path);
            return;
        }
        // A print the engine could not make it has told itself; the account
        // had data all the same.
        ++printed;
        if (request.bPreview)
            break;  // a preview shows the first printed account only
    }
    if (!failed.empty()) {
        CString text = "下列科目的凭证不能读取，没有打印：";
        for (const CString& f : failed)
            text += "\n" + f;
        Say(dialog, text);
    } else if (printed == 0) {
        Say(dialog, "无打印数据!");
    }
}

void InstallBookPrintRun()
{
    SetPrintAccountsHook([](CBookPrintRequest& r) { PrintAccounts(r); });
}

namespace {
const bool g_installed = (InstallBookPrintRun(), true);
}  // namespace

}  // namespace mx::books
