// The client chooser as a row of the grid picker frame.
#include "SellClientPickDlg.h"

#include "MqCwDB.h"

namespace {

const CGridPickColumn kColumns[] = {{"编号", 80}, {"姓名", 160}};

// The cast holds because kKind, the only user of Fill, is passed by the CSellClientPickDlg
// constructor alone. m_strProjId must be set before the dialog runs, as it selects the clients.
void Fill(CGridPickDlg& dlg)
{
    auto& self = static_cast<CSellClientPickDlg&>(dlg);
    for (const auto& r : mx::cashsell::QueryRows("SELECT sClientId, sClientName FROM SellMClient WHERE sProjId = " +
                                                 CMqCwDB::SQLQuote(self.m_strProjId) + " ORDER BY sClientId"))
        dlg.AddRow(r);
}

// Column 1 is the name, by the order of the query in Fill.
void Take(CGridPickDlg& dlg, LONG lRow) { static_cast<CSellClientPickDlg&>(dlg).m_strClientName = dlg.m_grid.GetCellText(lRow, 1); }

const CGridPickKind kKind = {CSellClientPickDlg::IDD, "客户信息", 200, 150, 3009, kColumns, 2, &Fill, &Take};

}  // namespace

CSellClientPickDlg::CSellClientPickDlg(CWnd* pParent) : CGridPickDlg(kKind, pParent) {}
CSellClientPickDlg::~CSellClientPickDlg() = default;
