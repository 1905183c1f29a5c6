// The special sheet and its per-kind pages: constructed empty; the cell
// that fills the sheet adds the pages of its kind.
#include "SpecSheet.h"

#include "TableCell.h"

#include "DesignResourcesInt.h"
#include "FormDesignRes.h"

// Carries one property sheet between a selection of cells and its per-kind pages. FillFrom lets
// the last selected cell load the sheet; ApplyTo later hands the sheet to each cell in turn. With
// several cells, each also gets the change-flag word of its own kind's page, looked up through a
// table.
IMPLEMENT_DYNAMIC(CNormalButtonPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CNormalCheckPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CNormalComboPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CNormalEditPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CNormalMoneyPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CNormalPicPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CSpecSheet, CPropertySheet)

CNormalButtonPage::CNormalButtonPage() : CPropertyPage(IDD_NORMAL_BUTTON) {}
CNormalCheckPage::CNormalCheckPage() : CPropertyPage(IDD_NORMAL_CHECK) {}
CNormalComboPage::CNormalComboPage() : CPropertyPage(IDD_NORMAL_COMBO) {}
CNormalEditPage::CNormalEditPage() : CPropertyPage(IDD_NORMAL_EDIT) {}
CNormalMoneyPage::CNormalMoneyPage() : CPropertyPage(IDD_NORMAL_MONEY) {}
CNormalPicPage::CNormalPicPage() : CPropertyPage(IDD_NORMAL_PIC) {}

// The comma expression runs EnsureDesignResources before the base constructor receives the caption
// ID; a call in the body would come too late for that.
CSpecSheet::CSpecSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet((mxform::EnsureDesignResources(), nIDCaption), pParentWnd, iSelectPage)
{
}

namespace {

// The change-flag word of each kind's page, by kind byte.
using FlagsFn = const DWORD* (*)(const CSpecSheet& s);
// Indexed directly by kind byte, so the entries must stay in the order of the kind values; entry 0
// is the edit page.
const FlagsFn kPageFlags[CELLKIND_COUNT] = {
    [](const CSpecSheet& s) { return &s.m_pageEdit.m_dwChangeFlag; },
    [](const CSpecSheet& s) { return &s.m_pageCombo.m_dwChangeFlag; },
    [](const CSpecSheet& s) { return &s.m_pageButton.m_dwChangeFlag; },
    [](const CSpecSheet& s) { return &s.m_pageCheck.m_dwChangeFlag; },
    [](const CSpecSheet& s) { return &s.m_pagePic.m_dwChangeFlag; },
    [](const CSpecSheet& s) { return &s.m_pageMoney.m_dwChangeFlag; },
    nullptr,  // the control chooser has no flags
};

}  // namespace

// The pointer refers into this sheet's own page, so it must not outlive the sheet. Null means a
// kind out of range or without flags.
const DWORD* CSpecSheet::ChangeFlagsOf(BYTE byKind) const
{
    return byKind < CELLKIND_COUNT && kPageFlags[byKind] ? kPageFlags[byKind](*this) : nullptr;
}

void CSpecSheet::FillFrom(const std::vector<CTableCell*>& cells)
{
    m_nSelected = static_cast<int>(cells.size());
    if (!cells.empty())
        cells.back()->FillSpecialSheet(this);  // adds its kind's pages
}

void CSpecSheet::ApplyTo(CTableCtrl* pCtrl, const std::vector<CTableCell*>& cells)
{
    // A single cell gets null instead of flags, the same value a flagless kind gets in a larger
    // selection.
    const bool several = cells.size() > 1;
    for (CTableCell* pCell : cells) {
        pCell->ApplySpecialSheet(this, several ? ChangeFlagsOf(pCell->m_byKind) : nullptr);
        pCell->OnSheetApplied(pCtrl);
    }
}
