// The three-column general ledger print's figures and report: one row of
// the format table per book format, the chart and the currencies read once,
// the period sums of every chosen account in one AccSum read of the book
// data layer (an IN list, never a chain of ORs), the cells of each account in growing containers.
#include "SumupPrintFigures.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>

#include "BookBalance.h"
#include "BookKinds.h"
#include "BookData.h"
#include "BooksShared.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MqCwTableAccess.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "Report.h"
#include "ReportGlue.h"

namespace mx::books {

namespace {

constexpr const char* kLocalCurrency = "人民币";
constexpr LONG kMoneyLayout = 17;

// A kind of the print: its value in a side of a balance row, whether that
// value moved, and its printed decimals.
struct CKindColumns
{
    double (*pfnValue)(const CBookAmounts& a);
    bool (*pfnMoved)(const CBookAmounts& a);
    int nDecimals;
};
const CKindColumns kQty = {[](const CBookAmounts& a) { return a.dAmt; },
                           [](const CBookAmounts& a) { return a.dAmt != 0; }, 3};
const CKindColumns kFgn = {[](const CBookAmounts& a) { return BookMoneyValue(a.mFgn); },
                           [](const CBookAmounts& a) { return a.mFgn.int64 != 0; }, 2};
const CKindColumns kMoney = {[](const CBookAmounts& a) { return BookMoneyValue(a.mMoney); },
                             [](const CBookAmounts& a) { return a.mMoney.int64 != 0; }, 2};

struct CAlign
{
    int nCol, nAlign;
};

}  // namespace

namespace {

// The AccSum columns of a format's kinds in the print's order (money always
// last), as the books' format table shows them.
std::vector<const CKindColumns*> KindColumns(EBookFormat f)
{
    std::vector<const CKindColumns*> kinds;
    if (BookFormat(f).bQuantity)
        kinds.push_back(&kQty);
    if (BookFormat(f).bForeign)
        kinds.push_back(&kFgn);
    kinds.push_back(&kMoney);
    return kinds;
}

}  // namespace

// One book format: its template, whether its columns come from print
// layout 17, the column alignments and the title hook; from the books'
// format table its name, its kinds and what the account record carries.
struct CSumupPrintFormat
{
    EBookFormat eFormat;
    const char* pszTemplate;
    bool bLayoutColumns;
    std::vector<CAlign> aligns;
    void (*titles)(CReport& report, const CSumupPrintAccount& account);
    const char* pszName = BookFormat(eFormat).pszName;
    std::vector<const CKindColumns*> kinds = KindColumns(eFormat);
    bool bUnit = BookFormat(eFormat).bQuantity;
    bool bCurrency = BookFormat(eFormat).bForeign;
};

namespace {

RptTitleLine* TopLine(CReport& r, std::size_t i) { return i < r.m_TopTitles.size() ? r.m_TopTitles[i] : nullptr; }

void UnitOnLine2(CReport& r, const CSumupPrintAccount& a)
{
    if (RptTitleLine* l = TopLine(r, 1); l && !a.strUnit.IsEmpty())
        l->YBT.Format("单位：%s", a.strUnit.GetString());
}

bool ForeignCurrency(const CSumupPrintAccount& a)
{
    return !a.strExchName.IsEmpty() && a.strExchName != kLocalCurrency;
}

// A column-title cell's text replaced, and the column's own title with it
// when the cell stands over one column.
void RetitleCell(CReport& r, std::size_t i, const char* text)
{
    if (i >= r.m_TitleCells.size() || !r.m_TitleCells[i]->pTexts)
        return;
    RptTitleCell* c = r.m_TitleCells[i];
    const std::size_t n = std::strlen(text) + 1;
    delete[] c->pTexts->OBT;
    c->pTexts->OBT = new char[n];
    std::memcpy(c->pTexts->OBT, text, n);
    if (r.m_pBody && c->pPos && c->pPos->INCOL == 1 && c->pPos->STARTCOL >= 0 &&
        c->pPos->STARTCOL < r.m_pBody->nCols && r.m_pBody->ppColTitles) {
        char*& col = r.m_pBody->ppColTitles[c->pPos->STARTCOL];
        delete[] col;
        col = new char[n];
        std::memcpy(col, text, n);
    }
}

void MoneyTitles(CReport& r, const CSumupPrintAccount&)
{
    if (r.m_pBody) {
        r.m_pBody->nLineWidth = 1;
        r.m_pBody->nBorderWidth = 2;
        r.m_pBody->nWordAlign = 0;
    }
}

void ForeignTitles(CReport& r, const CSumupPrintAccount& a)
{
    if (!ForeignCurrency(a))
        return;
    for (std::size_t i : {4u, 7u, 11u})
        RetitleCell(r, i, "外币");
    if (RptTitleLine* l = TopLine(r, 1))
        l->YBT.Format("外币：%s", a.strExchName.GetString());
}

void QtyForeignTitles(CReport& r, const CSumupPrintAccount& a)
{
    UnitOnLine2(r, a);
    RptTitleLine* l = TopLine(r, 2);
    if (!l)
        return;
    // The third line takes the currency; when it is the last line, whose
    // right side carries the page number, the second line's left takes it.
    const bool last = l == r.m_TopTitles.back();
    if (!last)
        l->ZBT.Empty();
    l->YBT.Empty();
    if (!ForeignCurrency(a))
        return;
    RptTitleLine* on = last ? TopLine(r, 1) : l;
    (last ? on->ZBT : on->YBT).Format("外币：%s", a.strExchName.GetString());
}

const CSumupPrintFormat kFormats[] = {
    {EBookFormat::Money, "Normal.rpn", true, {{3, 2}, {4, 2}, {6, 2}, {5, 1}}, &MoneyTitles},
    {EBookFormat::QuantityMoney, "SumMoyC.rpn", false, {{0, 0}, {1, 0}, {2, 0}, {7, 1}}, &UnitOnLine2},
    {EBookFormat::ForeignMoney, "SumMoyC.rpn", false, {{0, 0}, {1, 0}, {2, 0}, {7, 1}}, &ForeignTitles},
    {EBookFormat::QuantityForeign, "SumFrgC.rpn", false, {{0, 0}, {1, 0}, {2, 0}, {9, 1}}, &QtyForeignTitles},
};

// A value as the print writes it: empty when zero at its decimals.
std::string Figure(double v, int nDecimals)
{
    if (std::fabs(v) < (nDecimals >= 3 ? 0.0005 : 0.005))
        return std::string();
    CString t;
    ftoaWithSap(v, nDecimals, t);
    return t.GetString();
}

}  // namespace

const CSumupPrintFormat* SumupPrintFormat(int nIndex)
{
    return nIndex >= 0 && nIndex < static_cast<int>(std::size(kFormats)) ? &kFormats[nIndex] : nullptr;
}
const char* SumupPrintFormatName(const CSumupPrintFormat& f) { return f.pszName; }
int SumupPrintKinds(const CSumupPrintFormat& f) { return static_cast<int>(f.kinds.size()); }

bool ChooseSumupAccounts(const CSumupPrintChoice& choice, std::vector<CSumupPrintAccount>& accounts)
{
    accounts.clear();
    const CSumupPrintFormat* f = SumupPrintFormat(choice.nFormat);
    if (!f || !SelectAccountSet())
        return false;
    const CBookData db(g_pDB);
    std::vector<CBookAccount> chart;
    if (!db.Chart(chart))
        return false;
    std::map<int, CString> currencies;
    if (f->bCurrency) {
        std::vector<std::pair<int, CString>> names;
        if (!db.CurrencyNames(names))
            return false;
        for (const auto& [id, name] : names)
            currencies[id] = name;
    }
    // An empty end of the range is the chart's first or last code.
    CString from = choice.strFrom, to = choice.strTo;
    if (!chart.empty() && (from.IsEmpty() || to.IsEmpty())) {
        if (from.IsEmpty())
            from = chart.front().strCode;
        if (to.IsEmpty())
            to = chart.back().strCode;
    }
    for (const CBookAccount& c : chart) {
        if (std::strcmp(c.strCode, from) < 0 || std::strcmp(c.strCode, to) > 0)
            continue;
        if (c.nGrade < choice.nLevelFrom || c.nGrade > choice.nLevelTo)
            continue;
        if (choice.bOnlyOfFormat && std::strcmp(c.strBookType, f->pszName) != 0)
            continue;
        CSumupPrintAccount a;
        a.bDirect = c.bDebit;
        a.lId = c.lId;
        a.strCode = c.strCode;
        a.strName = c.strName;
        if (f->bUnit)
            a.strUnit = c.strMeasure;
        if (f->bCurrency)
            if (auto it = currencies.find(c.nExchId); it != currencies.end())
                a.strExchName = it->second;
        accounts.push_back(a);
    }
    return true;
}

bool ReadSumupPeriods(const CSumupPrintFormat& f, const std::vector<CSumupPrintAccount>& accounts,
                      std::vector<CSumupPeriod>& periods)
{
    periods.clear();
    if (accounts.empty())
        return true;
    if (!SelectAccountSet())
        return false;
    const int n = SumupPrintKinds(f);
    std::vector<LONG> ids;
    for (const CSumupPrintAccount& a : accounts)
        ids.push_back(a.lId);
    CSumFilter filter;
    filter.accounts = CBookIds::Of(ids);
    std::vector<CBookSum> sums;
    if (!CBookData(g_pDB).Sums(filter, sums))
        return false;
    for (const CBookSum& s : sums) {
        // The periods with movement of a kind the format shows.
        bool moved = false;
        for (const CKindColumns* k : f.kinds)
            moved = moved || k->pfnMoved(s.debit) || k->pfnMoved(s.credit);
        if (!moved)
            continue;
        CSumupPeriod p;
        p.lCodeId = s.lCodeId;
        p.nPeriod = s.nPeriod;
        for (int k = 0; k < n; ++k) {
            const CKindColumns& kind = *f.kinds[static_cast<std::size_t>(k)];
            p.begin[k] = kind.pfnValue(s.begin);
            p.debit[k] = kind.pfnValue(s.debit);
            p.credit[k] = kind.pfnValue(s.credit);
        }
        periods.push_back(p);
    }
    return true;
}

std::vector<std::string> SumupAccountCells(const CSumupPrintFormat& f, const CSumupPrintAccount& account,
                                           const std::vector<CSumupPeriod>& periods, int nYear)
{
    const int n = SumupPrintKinds(f);
    const int width = 4 + 3 * n;
    std::vector<std::string> cells;
    const bool debitSide = account.bDirect != 0;
    const char* own = debitSide ? "借" : "贷";
    const char* other = debitSide ? "贷" : "借";
    auto decimals = [&](int k) { return f.kinds[static_cast<std::size_t>(k)]->nDecimals; };
    // The balance part of a row: the direction by the money balance (own
    // side positive), every kind negated on the other side; on a 平 row the
    // quantity and foreign balances still show.
    auto balance = [&](std::vector<std::string>& row, const double* b) {
        const double money = b[n - 1];
        const bool zero = std::fabs(money) < 0.00005;
        const double sign = !zero && money < 0 ? -1 : 1;
        row[static_cast<std::size_t>(3 + 2 * n)] = zero ? "平" : (money > 0 ? own : other);
        for (int k = 0; k < n; ++k)
            row[static_cast<std::size_t>(4 + 2 * n + k)] = Figure(sign * b[k], decimals(k));
    };

    if (periods.empty())
        return cells;
    double bal[3] = {}, ytdDebit[3] = {}, ytdCredit[3] = {};
    for (int k = 0; k < n; ++k)
        bal[k] = periods.front().begin[k];
    std::vector<std::string> row(static_cast<std::size_t>(width));
    row[2] = "上年结转";
    balance(row, bal);
    cells.insert(cells.end(), row.begin(), row.end());

    for (const CSumupPeriod& p : periods) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d/%d", p.nPeriod, nYear);
        std::vector<std::string> sum(static_cast<std::size_t>(width)), ytd(static_cast<std::size_t>(width));
        sum[0] = ytd[0] = date;
        sum[2] = "当前合计";
        ytd[2] = "当前累计";
        for (int k = 0; k < n; ++k) {
            ytdDebit[k] += p.debit[k];
            ytdCredit[k] += p.credit[k];
            bal[k] += debitSide ? p.debit[k] - p.credit[k] : p.credit[k] - p.debit[k];
            sum[static_cast<std::size_t>(3 + k)] = Figure(p.debit[k], decimals(k));
            sum[static_cast<std::size_t>(3 + n + k)] = Figure(p.credit[k], decimals(k));
            ytd[static_cast<std::size_t>(3 + k)] = Figure(ytdDebit[k], decimals(k));
            ytd[static_cast<std::size_t>(3 + n + k)] = Figure(ytdCredit[k], decimals(k));
        }
        balance(sum, bal);
        cells.insert(cells.end(), sum.begin(), sum.end());
        cells.insert(cells.end(), ytd.begin(), ytd.end());
    }
    return cells;
}

bool BuildSumupReport(CReport& report, const CSumupPrintFormat& f, const CSumupPrintAccount& account,
                      CSumupReportData& data)
{
    const int width = 4 + 3 * SumupPrintKinds(f);
    data.cellPtrs.clear();
    for (std::string& c : data.cells)
        data.cellPtrs.push_back(c.data());
    CString tmpl;
    GetPrintFile(f.pszTemplate, tmpl);
    BOOL built = FALSE;
    if (f.bLayoutColumns) {
        // The titles and widths of layout 17, one per cell of a row.
        data.titles.assign(static_cast<std::size_t>(width), std::string());
        data.widths.assign(static_cast<std::size_t>(width), 10);
        if (SelectAccountSet()) {
            CMqCwRows rows;
            CString sql;
            sql.Format("select sColName, byWidth from ZWPrintSub where lTieId = %d ORDER BY lId",
                       static_cast<int>(kMoneyLayout));
            if (MqCwQueryRows(g_pDB, sql, rows) && !rows.empty() && rows[0].size() >= 2)
                for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(width); ++i) {
                    data.titles[i] = rows[i][0];
                    data.widths[i] = rows[i][1].empty() ? 10 : std::atoi(rows[i][1].c_str());  // NULL: 10
                }
        }
        data.titlePtrs.clear();
        for (std::string& t : data.titles)
            data.titlePtrs.push_back(t.data());
        built = report.StructTheRpt(tmpl, data.cellPtrs.data(), static_cast<int>(data.cellPtrs.size()), width,
                                    data.titlePtrs.data(), data.widths.data(), 0);
        // The paper and orientation of the layout.
        if (built && report.m_pBody && SelectAccountSet()) {
            _ZWPrintMainInfo* main = nullptr;
            if (g_pDB->ZWPrintMain_GetInfo(main, kMoneyLayout) == 0 && main) {
                report.m_pBody->nPaperSize = main->nPaper;
                report.m_pBody->nOrientation = main->bPortrait ? 1 : 2;
            }
            g_pDB->ZWPrintMain_ReleaseAllBuffer();
        }
    } else {
        built = report.StructRpt(tmpl, data.cellPtrs.data(), static_cast<int>(data.cellPtrs.size()));
    }
    if (!built)
        return false;
    StructRPTExt(report);
    // The account's path on the last title line; the top-level account's
    // name in the first line's centre. The format's own texts come after, so
    // a currency line that is also the last line keeps its currency.
    CString path;
    GetCodePath(account.strCode, path);
    if (!report.m_TopTitles.empty()) {
        RptTitleLine* last = report.m_TopTitles.back();
        last->ZBT.Format("科目：%s", path.GetString());
        last->OBT.Empty();
        last->YBT.Empty();
        const std::string& p = path.str();
        std::size_t cut = p.find('/');
        if (cut == std::string::npos)
            cut = p.find('(');
        RptTitleLine* first = report.m_TopTitles.front();
        first->ZBT.Empty();
        first->YBT.Empty();
        first->OBT.Format("%s总帐", p.substr(0, cut).c_str());
    }
    for (const CAlign& a : f.aligns)
        SetColWordAlign(a.nCol, a.nAlign);
    f.titles(report, account);
    return true;
}

}  // namespace mx::books
