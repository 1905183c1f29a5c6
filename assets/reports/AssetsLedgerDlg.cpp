// The fixed-asset general ledger.
#include "AssetsLedgerDlg.h"

#include "AssetsFigures.h"
#include "MxbaseGlobals.h"

namespace {

// Fills the ledger grid in one pass when the dialog opens. The base class calls Start at the end
// of its initialisation; Start loads the column template first, then Fill reads the months and
// writes a line for each plus a total. A failed read ends the fill with an empty grid.
LONG Align(LONG col, LONG) { return col == 0 ? kGridAlignLeft : kGridAlignRight; }

const CAssetsReportRow kRow{IDD_ASSETS_LEDGER,
                            "固定资产总帐",
                            560,
                            300,
                            62,
                            nullptr,
                            {{307, ID_AR_PRINT}, {306, ID_AR_PREVIEW}, {0, 0}, {309, ID_AR_SAVE}, {0, 0}, {300, ID_AR_HELP}, {301, ID_AR_EXIT}},
                            Align};

}  // namespace

CAssetsLedgerDlg::CAssetsLedgerDlg(CWnd* pParent) : CAssetsReportDlg(kRow, pParent) {}

void CAssetsLedgerDlg::Start()
{
    LoadTemplate("固定资产总帐");
    Fill();
}

void CAssetsLedgerDlg::Fill()
{
    CReportWait wait(*this);
    // Line only grows the grid, so rows of an earlier, longer fill would otherwise remain.
    m_grid.SetRowCount(0);
    std::vector<assets::CLedgerMonth> months;
    if (!ReadFigures(assets::LedgerMonths(g_tmLogonTime.wMonth, months)))
        return;
    LONG n = 1;
    assets::CLedgerMonth total;
    for (const assets::CLedgerMonth& m : months) {
        Line(n++, {MonthText(m.month), Money(m.valueIn), Money(m.valueOut), Money(m.valueBalance), Money(m.deprOut),
                   Money(m.deprIn), Money(m.deprBalance), Money(m.Net())});
        total.valueIn += m.valueIn, total.valueOut += m.valueOut, total.deprOut += m.deprOut, total.deprIn += m.deprIn;
        // Balances are carried, not summed: months closing at 100 and 150 total 150, and Net()
        // follows from that.
        total.valueBalance = m.valueBalance, total.deprBalance = m.deprBalance;
    }
    if (!months.empty())
        Line(n, {"合计", Money(total.valueIn), Money(total.valueOut), Money(total.valueBalance), Money(total.deprOut),
                 Money(total.deprIn), Money(total.deprBalance), Money(total.Net())});
}
