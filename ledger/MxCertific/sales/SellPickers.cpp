// The three sales pickers, exported for the sales module too: projects
// (dialog 139), payment modes (dialog 141) and the houses of one project
// (dialog 140), each a row of the grid picker frame.
#include <cstdlib>
#include <map>
#include <string>

#include "MqCwDB.h"
#include "MxCodePage.h"
#include "NumberFormat.h"
#include "SellInfoDlg.h"
#include "MxMoney.h"

namespace {

using mx::cashsell::FirstValue;
using mx::cashsell::QueryRows;

// ---- projects ----

const CGridPickColumn kProjColumns[] = {{"项目编号", 70}, {"项目名称", 172}};

void FillProjects(CGridPickDlg& dlg)
{
    for (const auto& row : QueryRows("Select sProjId, sProjName From SellMProj Where lId > 0 ORDER BY sProjId"))
        dlg.AddRow(row);
}

void TakeProject(CGridPickDlg& dlg, LONG lRow) { static_cast<CSellMProjDlg&>(dlg).m_strProjName = dlg.m_grid.GetCellText(lRow, 1); }

const CGridPickKind kProjPicker = {
    CSellMProjDlg::IDD,
    "项目信息",
    239,
    160,
    1008,
    kProjColumns,
    2,
    &FillProjects,
    &TakeProject,
};

// ---- payment modes ----

const CGridPickColumn kPayColumns[] = {{"编号", 70}, {"名称", 172}};

void FillPayModes(CGridPickDlg& dlg)
{
    for (const auto& row : QueryRows("Select sPayId, sPayName From SellMPay Where lId > 0 ORDER BY sPayId"))
        dlg.AddRow(row);
}

void TakePayMode(CGridPickDlg& dlg, LONG lRow) { static_cast<CSellMPayDlg&>(dlg).m_strPayName = dlg.m_grid.GetCellText(lRow, 1); }

const CGridPickKind kPayPicker = {
    CSellMPayDlg::IDD,
    "付款方式",
    239,
    160,
    1010,
    kPayColumns,
    2,
    &FillPayModes,
    &TakePayMode,
};

// ---- houses ----

const CGridPickColumn kFoundColumns[] = {{"房号号", 64}, {"客户名", 70}, {"总面积", 56}, {"单价", 70}, {"面积差", 50}, {"状态", 130}};

const char* StatusText(LONG lStatus)
{
    switch (lStatus) {
    case 1: return "正常";
    case 2: return "过户（无资金往来）";
    case 3: return "过户（有资金往来）";
    case 4: return "退房";
    default: return "";
    }
}

// A price stored as a total (lMode set) shows per area unit; without an area
// there is no unit price to show.
CString UnitPrice(const CString& strPrice, const CString& strArea, LONG lMode)
{
    if (!lMode)
        return strPrice;
    const double area = std::atof(strArea);
    if (area == 0.0)
        return CString();
    double price = std::atof(strPrice) / area;
    price = mx::RoundCents(price);
    CString text;
    text.Format("%.2f", price);
    return text;
}

void FillHouses(CGridPickDlg& dlg)
{
    auto& self = static_cast<CSellMFoundDlg&>(dlg);
    const CString proj = CMqCwDB::SQLQuote(self.m_strProjId);
    enum { kFound,
           kClient,
           kArea,
           kPrice,
           kDiff,
           kStatus,
           kLink,
           kMode };
    // The project's clients read once, in lId order: a house names its
    // client by name or by code, and the first client that matches either
    // gives the name (as one query a house found it).
    std::map<std::string, size_t> byName, byCode;  // upper-cased, the first client's place
    const auto clients =
        QueryRows("Select sClientId, sClientName From SellMClient Where sProjId = " + proj + " ORDER BY lId");
    const auto key = [](const CString& text) {
        std::string k = text.GetString();
        mx::MakeUpperAscii(k);
        return k;
    };
    for (size_t i = 0; i < clients.size(); ++i)
        if (clients[i].size() >= 2) {
            byCode.emplace(key(clients[i][0]), i);
            byName.emplace(key(clients[i][1]), i);
        }
    for (const auto& row : QueryRows("Select sFoundId, sClientId, dArea, mPrice, dDiff, lStatus, lLink, lMode "
                                     "From SellMFound Where sProjId = " +
                                     proj + " ORDER BY sFoundId")) {
        const std::string client = key(row[kClient]);
        const auto named = byName.find(client), coded = byCode.find(client);
        size_t at = clients.size();
        if (named != byName.end())
            at = named->second;
        if (coded != byCode.end() && coded->second < at)
            at = coded->second;
        const CString name = at < clients.size() ? clients[at][1] : CString();
        const LONG mode = std::atoi(row[kMode]);
        dlg.AddRow({row[kFound], name, row[kArea], UnitPrice(row[kPrice], row[kArea], mode), row[kDiff],
                    StatusText(std::atoi(row[kStatus]))},
                   std::atoi(row[kLink]));
    }
}

void TakeHouse(CGridPickDlg& dlg, LONG lRow)
{
    auto& self = static_cast<CSellMFoundDlg&>(dlg);
    self.m_strFoundId = dlg.m_grid.GetCellText(lRow, 0);
    self.m_strClientName = dlg.m_grid.GetCellText(lRow, 1);
    self.m_lLink = dlg.m_grid.GetRowData(lRow);
}

const CGridPickKind kFoundPicker = {
    CSellMFoundDlg::IDD,
    "房号信息",
    380,
    180,
    1029,
    kFoundColumns,
    6,
    &FillHouses,
    &TakeHouse,
};

}  // namespace

CSellMProjDlg::CSellMProjDlg(CWnd* pParent) : CGridPickDlg(kProjPicker, pParent) {}
CSellMProjDlg::~CSellMProjDlg() = default;

CSellMPayDlg::CSellMPayDlg(CWnd* pParent) : CGridPickDlg(kPayPicker, pParent) {}
CSellMPayDlg::~CSellMPayDlg() = default;

CSellMFoundDlg::CSellMFoundDlg(CWnd* pParent) : CGridPickDlg(kFoundPicker, pParent) {}
CSellMFoundDlg::~CSellMFoundDlg() = default;
