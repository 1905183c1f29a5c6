// The wage growth analysis.
#include "GzGrowthAnalysis.h"

#include <cstdio>
#include <cstring>

#include "GzAnalysisChoices.h"
#include "GzAnalysisRules.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzWageSetDlg.h"
#include "GzWageSets.h"
#include "MqGzDB.h"
#include "MxERPLogin.h"
#include "MxMoney.h"
#include "NumberFormat.h"

namespace {

// Columns of the table.
enum : LONG {
    // The values are the table's column numbers, so their order must match the headings
    // LoadAnalysis passes to PrepareColumns. A column moved in one place must move in the other.
    kMonth,
    kCount,
    kTotalBefore,
    kTotalNow,
    kTotalGrowth,
    kTotalRate,
    kAvgBefore,
    kAvgNow,
    kAvgGrowth,
    kAvgRate,
    kColumns
};

// Each year counts the persons whose wages are not stopped in the month.
constexpr char kRunning[] = "GzData.bStop=0";

// A column 8 pixels per byte of its heading wide.
int HeadingWidth(const char* lpszHeading) { return 8 * static_cast<int>(std::strlen(lpszHeading)); }

// One year's figures of a row, in 1/10000: the head count, the signed total
// of the wage total's columns and its average per person rounded once to
// the cent.
struct YearFigures
{
    // Stays false for a month with nobody counted, which leaves its cells empty instead of showing
    // 0.
    bool bAny = false;
    LONG lCount = 0;
    long long total = 0;
    long long average = 0;
};

// Reads last year's sums per month from last year's database through a
// database object of its own, closed again before it returns.
BOOL ReadLastYear(const gzan::RowFilter& filter, int nFirst, int nLast, const std::vector<LONG>& ids,
                  std::vector<gzan::MonthSums>& out)
{
    CString name;
    if (!GzFindLastYearDatabase(name))
        return FALSE;
    CMqGzDB last;
    char id[64] = {};
    char* p = id;
    if (!last.OpenRemoteSql(name.GetString(), p, GetProductKey().GetString()))
        return FALSE;
    // Limits the reading to the same wage set as this year's, so both years compare like with
    // like.
    last.SetAccount(g_lWageSetId);
    // The result is kept so that the database is closed after a failed reading too.
    const BOOL read = gzan::SumRowByMonth(last, filter, nFirst, nLast, ids, kRunning, out);
    last.CloseDB(id);
    return read;
}

}  // namespace

BOOL GzFindLastYearDatabase(CString& name)
{
    // The name comes from the business year, not from today's: in business year 2024 it is the
    // 2023 database that is looked for.
    name = GzYearDatabaseName(GzLedgerAccountCode(), g_nYear - 1);
    if (!g_pGzDB || name.IsEmpty())
        return FALSE;
    const char* found = g_pGzDB->GzCallDllFunc("MxOperate", "MxDataFind", ("0;" + name).GetString());
    // A null answer and an empty one both mean that there is no such database.
    return found && *found ? TRUE : FALSE;
}

BOOL GzGrowthRate(long long before, long long now, double& rate)
{
    if (before == 0 || now == 0)
        return FALSE;
    // The difference is taken in whole units before the conversion to double. With before 80000
    // and now 90000 this is 10000 x 100 / 80000 = 12.5. On FALSE the caller's rate is left as it
    // was.
    rate = static_cast<double>(now - before) * 100.0 / static_cast<double>(before);
    Round(rate, 1);
    return TRUE;
}

void CGzGrowthAnalysisWnd::InitAnalysis()
{
    SetWindowText("工资增长分析");
    PaintTitle("工资增长情况分析");
    HideControls({IDC_GZ_ANALYSIS_SECOND, IDC_GZ_ANALYSIS_SECONDLABEL});
    // The department has to be known before the last PaintText below, which prints it.
    if (GzAnalysisChoices* c = OpenerChoices(this))
        m_strDept = c->m_strDept;
    char text[32];
    std::snprintf(text, sizeof text, "%d年度", g_nYear);
    PaintText(255, 125, text);
    PaintText(100, 145, "部门:" + m_strDept);
}

BOOL CGzGrowthAnalysisWnd::LoadAnalysis(LPCSTR)
{
    if (GzAnalysisChoices* c = OpenerChoices(this)) {
        m_strDept = c->m_strDept;
        m_strItem = c->m_strSelect;
        m_addItems = c->m_csaAddItems;
        m_subItems = c->m_csaSubItems;
    }
    ShowOnly(m_cbDept, m_strDept);
    static const char* const kGrowth = "比上年同期增长额";
    static const char* const kRate = "比上年同期增长率（％）";
    // Ten entries in the order of the column enum. The same four headings serve the total and the
    // average; the group headings from BuildHeadCells tell them apart.
    PrepareColumns({{"月份", 0, 0},
                    {"人数", 1, 0},
                    {"上年", 8, 100},
                    {"本年", 8, 100},
                    {kGrowth, 8, HeadingWidth(kGrowth)},
                    {kRate, 3, HeadingWidth(kRate), 1},
                    {"上年", 8, 100},
                    {"本年", 8, 100},
                    {kGrowth, 8, HeadingWidth(kGrowth)},
                    {kRate, 3, HeadingWidth(kRate), 1}},
                   1);
    // The result is not passed on: after a failed reading the window still opens, with head cells
    // and the rows made so far.
    Fill();
    BuildHeadCells();
    return TRUE;
}

BOOL CGzGrowthAnalysisWnd::Fill()
{
    const gzan::Period period = gzan::AnalysisPeriod();
    m_nFromMonth = period.nFirst;
    m_nToMonth = period.nLast;
    // The wage total's columns: the added items, then the subtracted ones
    // (one item alone is added); a name that is no item adds nothing.
    std::vector<LONG> ids;
    const auto addIds = [&ids](const std::vector<CString>& names) {
        for (const CString& n : names)
            if (const LONG id = GetItemIdByName(n); id >= 0)
                ids.push_back(id);
    };
    if (m_strItem.IsEmpty())
        addIds(m_addItems);
    else
        addIds({m_strItem});
    // Must be taken between the two addIds calls, as it marks where the subtracted items begin.
    // Two added items and one subtracted give ids of size 3 and nAdded 2.
    const std::size_t nAdded = ids.size();
    if (m_strItem.IsEmpty())
        addIds(m_subItems);
    // Relies on s.items standing in the order of ids. With nAdded 2 and items 500, 300 and 100 the
    // total is 500 + 300 - 100 = 700.
    const auto signedTotal = [nAdded](const gzan::Sums& s) {
        long long t = 0;
        for (std::size_t k = 0; k < s.items.size(); ++k)
            t += k < nAdded ? s.items[k].int64 : -s.items[k].int64;
        return t;
    };

    const int months = m_nToMonth - m_nFromMonth + 1;
    std::vector<int> rows;
    // The month rows are made before anything is read, so they are there even when the reading
    // fails.
    for (int m = m_nFromMonth; m <= m_nToMonth; ++m) {
        rows.push_back(AppendRow());
        m_grid.SetCellText(rows.back(), kMonth, MonthName(m));
    }
    // Each year's figures by month, then a row of both years' totals.
    const auto figuresOf = [&](const std::vector<gzan::MonthSums>& sums) {
        // One entry per month and a last one for "合计". Months 3 to 6 give five entries, with month
        // 3 at index 0 and the totals at index 4.
        std::vector<YearFigures> out(static_cast<std::size_t>(months) + 1);
        YearFigures& sum = out.back();
        for (const gzan::MonthSums& ms : sums) {
            // The range check keeps the index below inside the vector, and the count check keeps
            // the average from dividing by 0.
            if (ms.nMonth < m_nFromMonth || ms.nMonth > m_nToMonth || ms.sums.lPersonMonths <= 0)
                continue;
            YearFigures& f = out[static_cast<std::size_t>(ms.nMonth - m_nFromMonth)];
            f.bAny = true;
            f.lCount = ms.sums.lPersonMonths;
            f.total = signedTotal(ms.sums);
            // The total in 1/10000 divided by 100 is in cents, and the factor 100 at the end
            // brings the average back to 1/10000. A total of 100000000 (10000.00) for 3 persons
            // gives 333333 cents, stored as 33333300 (3333.33).
            f.average = gzan::CentsOf(static_cast<double>(f.total) / 100.0 / f.lCount) * 100;
            sum.bAny = true;
            sum.lCount += f.lCount;
            sum.total += f.total;
            // The "合计" average is the sum of the months' rounded averages, not the total divided
            // by the count: 3000.00 and 3200.00 give 6200.00. The count likewise adds up
            // person-months, so 10 persons over 3 months count 30.
            sum.average += f.average;
        }
        return out;
    };
    const gzan::RowFilter filter = gzan::PersonDeptFilter(m_strDept);
    std::vector<gzan::MonthSums> sums;
    if (!g_pGzDB || !gzan::SumRowByMonth(*g_pGzDB, filter, m_nFromMonth, m_nToMonth, ids, kRunning, sums))
        return FALSE;
    const std::vector<YearFigures> now = figuresOf(sums);
    for (int i = 0; i < months; ++i) {
        const YearFigures& f = now[static_cast<std::size_t>(i)];
        if (!f.bAny)
            continue;
        m_grid.SetCellNumber(rows[static_cast<std::size_t>(i)], kCount, f.lCount);
        m_grid.SetCellNumber(rows[static_cast<std::size_t>(i)], kTotalNow, mx::CMoney::FromUnits(f.total).ToDouble());
        m_grid.SetCellNumber(rows[static_cast<std::size_t>(i)], kAvgNow, mx::CMoney::FromUnits(f.average).ToDouble());
    }
    // Read only after this year's columns are filled, so that a missing last year still leaves
    // them on show, though without "合计", growth or rates. The vector can be used again because now
    // holds its own figures.
    if (!ReadLastYear(filter, m_nFromMonth, m_nToMonth, ids, sums))
        return FALSE;
    const std::vector<YearFigures> before = figuresOf(sums);

    rows.push_back(AppendRow());
    m_grid.SetCellText(rows.back(), kMonth, "合计");
    const YearFigures& sumNow = now.back();
    m_grid.SetCellNumber(rows.back(), kCount, sumNow.lCount);
    m_grid.SetCellNumber(rows.back(), kTotalNow, mx::CMoney::FromUnits(sumNow.total).ToDouble());
    m_grid.SetCellNumber(rows.back(), kAvgNow, mx::CMoney::FromUnits(sumNow.average).ToDouble());
    // Last year's figures, the growth and the rates; "合计" from its own sums.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const YearFigures &b = before[i], &n = now[i];
        const int row = rows[i];
        if (b.bAny) {
            m_grid.SetCellNumber(row, kTotalBefore, mx::CMoney::FromUnits(b.total).ToDouble());
            m_grid.SetCellNumber(row, kAvgBefore, mx::CMoney::FromUnits(b.average).ToDouble());
        }
        // A year without figures counts as 0 here: with no last year's month the growth equals
        // this year's figure, while GzGrowthRate gives no rate and that cell stays empty.
        m_grid.SetCellNumber(row, kTotalGrowth, mx::CMoney::FromUnits(n.total - b.total).ToDouble());
        m_grid.SetCellNumber(row, kAvgGrowth, mx::CMoney::FromUnits(n.average - b.average).ToDouble());
        double rate = 0;
        if (GzGrowthRate(b.total, n.total, rate))
            m_grid.SetCellNumber(row, kTotalRate, rate);
        if (GzGrowthRate(b.average, n.average, rate))
            m_grid.SetCellNumber(row, kAvgRate, rate);
    }
    return TRUE;
}

void CGzGrowthAnalysisWnd::BuildHeadCells()
{
    // Depends on m_strItem, so LoadAnalysis must have taken over the choices first.
    if (m_strItem.IsEmpty())
        GzBuildGroupedHeadCells(m_grid, "工资总额", "平均工资");
    else
        GzBuildGroupedHeadCells(m_grid, m_strItem + "总额", "平均" + m_strItem);
}
