// The cash-flow item picker (dialog 153), exported for the books module too:
// every item of IoCashItem in code order, closed ones included.
#include "IoCashTableDlg.h"

namespace {

const CGridPickColumn kColumns[] = {{"项目编号", 70}, {"项目名称", 172}};

void FillItems(CGridPickDlg& dlg)
{
    for (const auto& row :
         mx::cashsell::QueryRows("Select sItemCode, sItemName From IoCashItem Where lId > 0 ORDER BY sItemCode"))
        dlg.AddRow(row);
}

void TakeItem(CGridPickDlg& dlg, LONG lRow)
{
    auto& self = static_cast<CIoCashReference&>(dlg);
    self.m_strItemCode = dlg.m_grid.GetCellText(lRow, 0);
    self.m_strItemName = dlg.m_grid.GetCellText(lRow, 1);
}

const CGridPickKind kItemPicker = {
    CIoCashReference::IDD,
    "请选择现金流量项目",
    239,
    199,
    8310,
    kColumns,
    2,
    &FillItems,
    &TakeItem,
};

}  // namespace

CIoCashReference::CIoCashReference(CWnd* pParent) : CGridPickDlg(kItemPicker, pParent) {}

CIoCashReference::~CIoCashReference() = default;
