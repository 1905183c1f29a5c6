// The depreciation list and the depreciation result window.
#include "AssetsDeprListDlg.h"

#include "AssetsDepr.h"
#include "AssetsFigures.h"
#include "MxbaseGlobals.h"

using assets::CDeprListRow;

namespace {

// The month layout and the year layout: template and the cells of a row and
// of the totals.
struct CDeprLayout
{
    // Given to LoadTemplate; its columns must match the cells that row and totals return.
    const char* rtm;
    // Both functions take the month so that the two layouts share one signature; the year layout
    // ignores it.
    std::vector<CString> (*row)(const CDeprListRow& r, int month);
    std::vector<CString> (*totals)(const std::vector<CDeprListRow>& rows, int month);
};

// The last cell is what remains to be depreciated: a value of 10000 with 3000 accumulated and 500
// salvage leaves 6500. The order of the nine cells is the template's column order, and MonthTotals
// has to follow it.
std::vector<CString> MonthRow(const CDeprListRow& r, int month)
{
    return {r.cardNum.c_str(),
            r.assetNum.c_str(),
            r.name,
            Money(r.value),
            Money(r.Month(month)),
            Money(r.accumulated),
            Money(r.salvage),
            assets::RatePercentText(r.rate) + "%",
            Money(r.value - r.accumulated - r.salvage)};
}

// The rate cell stays blank, since rates do not add up. The last cell applies the row formula to
// the sums, which equals the sum of the rows' own last cells. The salvage sum is kept in bv.
std::vector<CString> MonthTotals(const std::vector<CDeprListRow>& rows, int month)
{
    double value = 0, depr = 0, acc = 0, bv = 0;
    for (const CDeprListRow& r : rows)
        value += r.value, depr += r.Month(month), acc += r.accumulated, bv += r.salvage;
    return {"合计", "", "", Money(value), Money(depr), Money(acc), Money(bv), "", Money(value - acc - bv)};
}

// Sixteen cells: three that identify the asset, twelve months and the year. depr is indexed by the
// month itself, from 1 to 12.
std::vector<CString> YearRow(const CDeprListRow& r, int)
{
    std::vector<CString> c = {r.cardNum.c_str(), r.assetNum.c_str(), r.name};
    for (int m = 1; m <= 12; ++m)
        c.push_back(Money(r.depr[m]));
    c.push_back(Money(r.Year()));
    return c;
}

// Each month is summed over all rows before its cell is added, and the grand total is built from
// those twelve sums, so it agrees with the month totals on the same line.
std::vector<CString> YearTotals(const std::vector<CDeprListRow>& rows, int)
{
    std::vector<CString> c = {"合计", "", ""};
    double all = 0;
    for (int m = 1; m <= 12; ++m) {
        double sum = 0;
        for (const CDeprListRow& r : rows)
            sum += r.depr[m];
        all += sum;
        c.push_back(Money(sum));
    }
    c.push_back(Money(all));
    return c;
}

const CDeprLayout kMonth{"折旧清单", MonthRow, MonthTotals};
const CDeprLayout kYear{"折旧清单full", YearRow, YearTotals};

// The first three columns are the card number, the asset number and the name.
LONG AlignList(LONG c, LONG) { return c <= 2 ? kGridAlignLeft : kGridAlignRight; }
// The result window uses the month layout too, but here only the name in column 2 is left-aligned.
LONG AlignResult(LONG c, LONG) { return c == 2 ? kGridAlignLeft : kGridAlignRight; }

const CAssetsReportRow kListRow{
    IDD_ASSETS_DEPRLIST,
    "固定资产折旧清单",
    600,
    300,
    78,
    [] {
        return std::vector<DLGITEMDATA>{
            DlgLText("期间：", IDC_STATIC, 10, 64, 24, 10),
            DlgComboBox(IDC_AR_PERIOD, 36, 62, 70, 180, CBS_DROPDOWNLIST | WS_VSCROLL | WS_VISIBLE | WS_TABSTOP),
            DlgAutoRadio("按卡片编号排序", IDC_DL_BYCARD, 130, 63, 80, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("按资产编号排序", IDC_DL_BYASSET, 215, 63, 80, 10, 0)};
    },
    {{307, ID_AR_PRINT}, {306, ID_AR_PREVIEW}, {305, ID_AR_OUTPUT}, {0, 0}, {309, ID_AR_SAVE}, {0, 0}, {300, ID_AR_HELP}, {301, ID_AR_EXIT}},
    AlignList};

// With nullptr in place of the control list the window has no period combo and no sort buttons;
// its month comes from the constructor.
const CAssetsReportRow kResultRow{IDD_ASSETS_DEPRRESULT,
                                  "固定资产折旧清单",
                                  600,
                                  300,
                                  62,
                                  nullptr,
                                  {{307, ID_AR_PRINT}, {306, ID_AR_PREVIEW}, {0, 0}, {300, ID_AR_HELP}, {301, ID_AR_EXIT}},
                                  AlignResult};

// The rows of a layout, then the totals row when there is any.
void Write(CAssetsReportDlg& w, const CDeprLayout& l, const std::vector<CDeprListRow>& rows, int month)
{
    LONG n = 1;
    for (const CDeprListRow& r : rows)
        w.Line(n++, l.row(r, month));
    if (!rows.empty())
        w.Line(n, l.totals(rows, month));
}

}  // namespace

CAssetsDeprListDlg::CAssetsDeprListDlg(CWnd* pParent) : CAssetsReportDlg(kListRow, pParent) {}

// The whole-year entry is appended after the twelve months, which puts it at index 12, where
// Selected expects it. The login month is shown first, sorted by card as m_nSort and the checked
// button say.
void CAssetsDeprListDlg::Start()
{
    m_period.SubclassDlgItem(IDC_AR_PERIOD, this);
    FillMonths(m_period, g_tmLogonTime.wMonth);
    m_period.AddString("全年");
    CheckRadioButton(IDC_DL_BYCARD, IDC_DL_BYASSET, IDC_DL_BYCARD);
    Fill(g_tmLogonTime.wMonth);
}

// Indexes 0 to 11 become months 1 to 12, and index 12, the whole year, becomes 0. No selection
// gives 0 as well, so a caller that must tell them apart has to test GetCurSel itself.
int CAssetsDeprListDlg::Selected() const
{
    const int sel = m_period.GetCurSel();
    return sel < 0 || sel >= 12 ? 0 : sel + 1;
}

// Month 0 stands for the whole year. The two layouts have different columns, so the template is
// loaded on each fill, before the caption and the rows. If the figures cannot be read, the table
// stays empty.
void CAssetsDeprListDlg::Fill(int month)
{
    CReportWait wait(*this);
    const CDeprLayout& l = month == 0 ? kYear : kMonth;
    LoadTemplate(l.rtm);
    m_grid.SetPageHeadCellCaption("period", month == 0 ? CString("期间：全年") : PeriodText(month));
    m_grid.SetRowCount(0);
    assets::CAssetsFigures f;
    if (!ReadFigures(f))
        return;
    Write(*this, l, assets::DeprListRows(f, month, m_nSort == 1), month);
}

// Changing the period or the order refills the whole list, since the rows are sorted when they are
// built and not in the grid.
BOOL CAssetsDeprListDlg::OnWindowCommand(UINT nId, UINT nCode)
{
    if (nId == IDC_AR_PERIOD && nCode == CBN_SELCHANGE) {
        if (m_period.GetCurSel() >= 0)
            Fill(Selected());
        return TRUE;
    }
    if ((nId == IDC_DL_BYCARD || nId == IDC_DL_BYASSET) && nCode == BN_CLICKED) {
        m_nSort = nId == IDC_DL_BYASSET ? 1 : 0;
        Fill(Selected());
        return TRUE;
    }
    return FALSE;
}

CAssetsDeprResultDlg::CAssetsDeprResultDlg(int month, CWnd* pParent)
    : CAssetsReportDlg(kResultRow, pParent), m_nMonth(month)
{
}

// The month cannot change while this window is open, so the template and caption are set once and
// FillList deals only with the rows.
void CAssetsDeprResultDlg::Start()
{
    LoadTemplate(kMonth.rtm);
    m_grid.SetPageHeadCellCaption("period", PeriodText(m_nMonth));
    FillList();
}

// Uses the same row builder and writer as the list window's month view, with the order fixed to
// the one that window uses for card numbers.
void CAssetsDeprResultDlg::FillList()
{
    CReportWait wait(*this);
    m_grid.SetRowCount(0);
    assets::CAssetsFigures f;
    if (ReadFigures(f))
        Write(*this, kMonth, assets::DeprListRows(f, m_nMonth, false), m_nMonth);
}
