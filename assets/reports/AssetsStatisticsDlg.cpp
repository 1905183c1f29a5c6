// The asset statistics.
#include "AssetsStatisticsDlg.h"

#include <map>
#include <string>

#include "AssetsDepr.h"
#include "AssetsFigures.h"
#include "AssetsRow.h"
#include "MxbaseGlobals.h"

using assets::CStatGroup;

namespace {

// Where a kind writes its figures (-1: not shown) and which columns it
// keeps left.
struct CStatLayout
{
    // LoadTemplate adds ".rtm" to this name, so it is kept without the extension.
    const char* rtm;
    LONG(*align)
    (LONG col, LONG count);
    // Zero-based grid columns, used as indexes by put in Cells. The highest one here is 10, in the
    // first layout.
    int label, count, life, value, accumulated, net, ratio, salvage, monthDepr;
    bool netAlways;  // a group line shows its net value also when 0
};

LONG AlignBoth(LONG c, LONG) { return c == 0 || c == 1 || c == 3 || c == 4 ? kGridAlignLeft : kGridAlignRight; }
LONG AlignDept(LONG c, LONG) { return c == 0 ? kGridAlignLeft : kGridAlignRight; }
LONG AlignType(LONG c, LONG) { return c == 0 || c == 3 || c == 4 ? kGridAlignLeft : kGridAlignRight; }

const CStatLayout kLayouts[] = {
    {"固定资产统计表01", AlignBoth, 1, 2, 3, 5, 6, 7, 8, 9, 10, false},
    {"固定资产统计表02", AlignDept, 0, 1, -1, 2, 3, 4, 5, 6, 7, true},
    {"固定资产统计表03", AlignType, 0, 1, 2, 4, 5, 6, 7, 8, 9, true},
};

// The extra controls sit at y 62 to 72, just above the grid top at 78. The combo's height of 160
// includes its dropped list, not just the closed box. Start passes a layout's own rule to
// LoadTemplate, which then stands in place of the AlignBoth given here.
const CAssetsReportRow kRow{IDD_ASSETS_STATISTICS,
                            "固定资产统计表",
                            600,
                            300,
                            78,
                            [] {
                                return std::vector<DLGITEMDATA>{
                                    DlgLText("期间：", IDC_STATIC, 10, 64, 24, 10),
                                    DlgComboBox(IDC_AR_PERIOD, 36, 62, 70, 160,
                                                CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP)};
                            },
                            {{307, ID_AR_PRINT}, {306, ID_AR_PREVIEW}, {305, ID_AR_OUTPUT}, {0, 0}, {309, ID_AR_SAVE}, {0, 0}, {300, ID_AR_HELP}, {301, ID_AR_EXIT}},
                            AlignBoth};

// A code without a name still gets a readable label: "02" missing from the map gives "(02)". That
// also covers a name query that failed and left the map empty.
CString Label(const std::map<std::string, std::string>& names, const std::string& key)
{
    const auto it = names.find(key);
    return CString((it == names.end() ? std::string() : it->second).c_str()) + "(" + key.c_str() + ")";
}

// The figures of a line in the columns of the layout: a group line (count,
// life and salvage of its first version, ratio when the value is not 0) or
// a subtotal or total line (every column only when not 0).
std::vector<CString> Cells(const CStatLayout& l, const CStatGroup& g, bool group, size_t width)
{
    std::vector<CString> c(width);
    // Skips -1 and any column past the width, so a figure the layout or the template has no room
    // for is dropped instead of written outside the vector.
    auto put = [&](int col, const CString& v) {
        if (col >= 0 && static_cast<size_t>(col) < width)
            c[static_cast<size_t>(col)] = v;
    };
    CString count;
    count.Format("%d", g.count);
    put(l.count, group || g.count != 0 ? count : CString());
    // Life belongs to a single group. Add does not sum it, so subtotal and total lines leave the
    // cell empty.
    if (group)
        put(l.life, assets::LifeText(g.life));
    put(l.value, MoneyOrEmpty(g.value));
    put(l.accumulated, MoneyOrEmpty(g.accumulated));
    put(l.net, group && l.netAlways ? Money(g.Net()) : MoneyOrEmpty(g.Net()));
    // The value test guards the division. A group with value 1000 and net 250 shows "25.00"; a
    // group whose net is 0 shows "0.00", while a sum line with net 0 stays blank.
    if (g.value != 0 && (group || g.Net() != 0)) {
        CString r;
        r.Format("%.2f", g.Net() / g.value * 100);
        put(l.ratio, r);
    }
    put(l.salvage, group ? Money(g.salvage) : MoneyOrEmpty(g.salvage));
    put(l.monthDepr, MoneyOrEmpty(g.monthDepr));
    return c;
}

// Sums what can be added up. The ratio is worked out again in Cells from the sums, so it is
// weighted: net 500 of 1000 and 3000 of 3000 give 87.50, not the average 75.00.
void Add(CStatGroup& sum, const CStatGroup& g)
{
    sum.count += g.count;
    sum.value += g.value, sum.accumulated += g.accumulated, sum.salvage += g.salvage, sum.monthDepr += g.monthDepr;
}

}  // namespace

// Kind indexes kLayouts in Start and Fill, so a value outside 0 to 2 becomes 0 here.
CAssetsStatisticsDlg::CAssetsStatisticsDlg(int month, int kind, int level, CWnd* pParent)
    : CAssetsReportDlg(kRow, pParent), m_nMonth(month), m_nKind(kind < 0 || kind > 2 ? 0 : kind), m_nLevel(level)
{
}

// The template comes first because Fill takes its line width from the grid's columns. Selecting a
// list item from code sends no CBN_SELCHANGE, so the first fill is called directly.
void CAssetsStatisticsDlg::Start()
{
    const CStatLayout& l = kLayouts[m_nKind];
    LoadTemplate(l.rtm, l.align);
    m_period.SubclassDlgItem(IDC_AR_PERIOD, this);
    FillMonths(m_period, m_nMonth);
    m_grid.SetPageHeadCellCaption("period", PeriodText(m_nMonth));
    Fill();
}

BOOL CAssetsStatisticsDlg::OnWindowCommand(UINT nId, UINT nCode)
{
    if (nId != IDC_AR_PERIOD || nCode != CBN_SELCHANGE)
        return FALSE;
    const int sel = m_period.GetCurSel();
    // GetCurSel gives -1 without a selection, and the month then stays. List positions start at 0,
    // so position 4 is May, month 5.
    if (sel >= 0) {
        m_nMonth = sel + 1;
        m_grid.SetPageHeadCellCaption("period", PeriodText(m_nMonth));
        Fill();
    }
    return TRUE;
}

void CAssetsStatisticsDlg::Fill()
{
    CReportWait wait(*this);
    // Emptied before anything is read, so a month without figures does not keep the lines of the
    // month before.
    m_grid.SetRowCount(0);
    CString scheme;
    assets::CCells cells;
    if (assets::FirstRow("SELECT sTypeNumType FROM AS_AccInfo", cells) && !cells.empty() && cells[0])
        scheme = cells[0]->c_str();
    const int length = assets::TypePrefixLength(scheme, m_nLevel);
    const auto depts = ReportNames("SELECT sDeptId, sDeptName FROM Dept");
    const auto types = ReportNames("SELECT sNum, sName FROM AS_AssetTypes");
    const CStatLayout& l = kLayouts[m_nKind];
    // 11 covers the widest layout when the grid reports no columns, and keeps line[0] and line[1]
    // below within the vector.
    const size_t width = static_cast<size_t>(m_grid.GetColCount() > 0 ? m_grid.GetColCount() : 11);
    std::vector<CStatGroup> groups;
    // ReadFigures has told the user and emptied the grid by then, so no total line is written over
    // a failed read.
    if (!ReadFigures(assets::StatisticsGroups(m_nMonth, static_cast<assets::EStatKind>(m_nKind), length, groups)))
        return;
    LONG n = 1;
    CStatGroup total;
    if (m_nKind == assets::kStatDeptType) {
        if (groups.empty())
            return;
        // Takes runs of equal departments, so the groups must arrive with a department's types
        // next to each other. The inner loop takes at least the group that named the department,
        // which keeps the outer loop moving.
        for (size_t i = 0; i < groups.size();) {
            const std::string dept = groups[i].dept;
            // The department's line stands above its types but needs their sum, so its number is
            // reserved here and filled in afterwards. Departments with 2 and 1 types give heads 1
            // and 4, types 2, 3 and 5, and the total on 6.
            const LONG head = n++;
            CStatGroup sub;
            for (; i < groups.size() && groups[i].dept == dept; ++i) {
                std::vector<CString> line = Cells(l, groups[i], true, width);
                line[1] = Label(types, groups[i].type);
                Line(n++, line);
                Add(sub, groups[i]);
            }
            std::vector<CString> line = Cells(l, sub, false, width);
            line[0] = Label(depts, dept);
            Line(head, line);
            Add(total, sub);
        }
    } else {
        for (const CStatGroup& g : groups) {
            std::vector<CString> line = Cells(l, g, true, width);
            line[0] = m_nKind == assets::kStatDept ? Label(depts, g.dept) : Label(types, g.type);
            Line(n++, line);
            Add(total, g);
        }
    }
    // n is the next free line here. For kinds 1 and 2 the total is written even when there are no
    // groups.
    std::vector<CString> line = Cells(l, total, false, width);
    line[0] = "合计";
    Line(n, line);
}
