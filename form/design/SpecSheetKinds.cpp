// The special sheet's transfer for the kinds that do not fill it themselves
// (the edit cell does), one row per kind: which page it
// shows, how the page's fields are filled from the kind's page values and
// taken back into them, and whether it has a code page. A kind applies its
// values through its own Apply...Page with the page's change flags when
// several cells are selected.
#include "SpecSheetKindsInt.h"

#include <iterator>

#include "ButtonCell.h"
#include "CheckCell.h"
#include "ComboCell.h"
#include "ControlCell.h"
#include "MoneyCell.h"

namespace mxform {
namespace {

// Whether the cell is of the row's class: the row is found by the kind byte,
// which a damaged form could set apart from the class.
template <class T>
bool Is(const CTableCell& cell)
{
    return dynamic_cast<const T*>(&cell) != nullptr;
}

// ---- combo ----

struct ComboBox
{
    BOOL CNormalComboPage::*pBox;
    DWORD dwStyle;
};
const ComboBox kComboBoxes[] = {
    {&CNormalComboPage::m_bShowGroupMark, COMBOSTYLE_GROUPMARK},
    {&CNormalComboPage::m_bAutoDropDown, COMBOSTYLE_AUTODROP},
    {&CNormalComboPage::m_bShowButton, COMBOSTYLE_BUTTON},
    {&CNormalComboPage::m_bAutoExtend, COMBOSTYLE_WIDELIST},
    {&CNormalComboPage::m_bAcceptInput, COMBOSTYLE_INPUT},
    {&CNormalComboPage::m_bPinyin, COMBOSTYLE_PINYIN},
};

void FillCombo(CTableCell& cell, CSpecSheet& s)
{
    CComboCell::ComboPageValues v;
    static_cast<CComboCell&>(cell).FillComboPage(v);
    CNormalComboPage& p = s.m_pageCombo;
    p.m_sItems = v.sList;
    for (const ComboBox& b : kComboBoxes)
        p.*b.pBox = (v.dwStyle & b.dwStyle) ? TRUE : FALSE;
}

void ApplyCombo(CTableCell& cell, CSpecSheet& s, const DWORD* pChange)
{
    CComboCell::ComboPageValues v;
    const CNormalComboPage& p = s.m_pageCombo;
    v.sList = p.m_sItems;
    for (const ComboBox& b : kComboBoxes)
        if (p.*b.pBox)
            v.dwStyle |= b.dwStyle;
    static_cast<CComboCell&>(cell).ApplyComboPage(v, pChange);
}

// ---- button ----

void FillButton(CTableCell& cell, CSpecSheet& s)
{
    CButtonCell::ButtonPageValues v;
    static_cast<CButtonCell&>(cell).FillButtonPage(v);
    CNormalButtonPage& p = s.m_pageButton;
    p.m_sCaption = v.sCaption;
    p.m_bFlat = v.bFlat;
    p.m_sPressedBitmap = v.sPressedFile;
    p.m_sNormalBitmap = v.sNormalFile;
    p.m_bAcceptEnter = v.bAcceptEnter;
}

void ApplyButton(CTableCell& cell, CSpecSheet& s, const DWORD* pChange)
{
    auto& button = static_cast<CButtonCell&>(cell);
    CButtonCell::ButtonPageValues v;
    button.FillButtonPage(v);  // the third picture has no field on the page
    const CNormalButtonPage& p = s.m_pageButton;
    v.sCaption = p.m_sCaption;
    v.bFlat = p.m_bFlat;
    v.sPressedFile = p.m_sPressedBitmap;
    v.sNormalFile = p.m_sNormalBitmap;
    v.bAcceptEnter = p.m_bAcceptEnter;
    button.ApplyButtonPage(v, pChange);
}

// ---- check box ----

void FillCheck(CTableCell& cell, CSpecSheet& s)
{
    CCheckCell::CheckPageValues v;
    static_cast<CCheckCell&>(cell).FillCheckPage(v);
    CNormalCheckPage& p = s.m_pageCheck;
    p.m_sCaption = v.sCaption;
    p.m_nMarkStyle = v.nMarkStyle;
    p.m_sGroupName = v.sGroup;
    p.m_bChecked = v.bChecked;
}

void ApplyCheck(CTableCell& cell, CSpecSheet& s, const DWORD* pChange)
{
    auto& check = static_cast<CCheckCell&>(cell);
    CCheckCell::CheckPageValues v;
    check.FillCheckPage(v);
    const CNormalCheckPage& p = s.m_pageCheck;
    v.sCaption = p.m_sCaption;
    if (p.m_nMarkStyle >= 0)
        v.nMarkStyle = p.m_nMarkStyle;
    v.sGroup = p.m_sGroupName;
    v.bChecked = p.m_bChecked;
    check.ApplyCheckPage(v, pChange);
}

// ---- money ----

void FillMoney(CTableCell& cell, CSpecSheet& s)
{
    CMoneyCell::MoneyPageValues v;
    static_cast<CMoneyCell&>(cell).FillMoneyPage(v);
    CNormalMoneyPage& p = s.m_pageMoney;
    p.m_crThousands = v.crThousands;
    p.m_crDecimal = v.crDecimal;
    p.m_crNormal = v.crNormal;
    p.m_sHeader = v.sHeader;
    p.m_nColumns = v.nColumns;
    p.m_sFixedText = v.sFixedText;
}

void ApplyMoney(CTableCell& cell, CSpecSheet& s, const DWORD* pChange)
{
    CMoneyCell::MoneyPageValues v;
    const CNormalMoneyPage& p = s.m_pageMoney;
    v.crThousands = p.m_crThousands;
    v.crDecimal = p.m_crDecimal;
    v.crNormal = p.m_crNormal;
    v.sHeader = p.m_sHeader;
    v.nColumns = p.m_nColumns;
    v.sFixedText = p.m_sFixedText;
    static_cast<CMoneyCell&>(cell).ApplyMoneyPage(v, pChange);
}

// ---- embedded control ----

void FillControl(CTableCell& cell, CSpecSheet& s) { s.m_pageComponent.m_sProgID = static_cast<CControlCell&>(cell).m_sProgID; }

void ApplyControl(CTableCell& cell, CSpecSheet& s, const DWORD*)
{
    static_cast<CControlCell&>(cell).ApplyComponentPage(s.m_pageComponent.m_sProgID);
}

const SpecKindRow kRows[] = {
    {CELLKIND_COMBO, Is<CComboCell>, [](CSpecSheet& s) -> CPropertyPage& { return s.m_pageCombo; }, true, FillCombo, ApplyCombo},
    {CELLKIND_BUTTON, Is<CButtonCell>, [](CSpecSheet& s) -> CPropertyPage& { return s.m_pageButton; }, true, FillButton, ApplyButton},
    {CELLKIND_CHECK, Is<CCheckCell>, [](CSpecSheet& s) -> CPropertyPage& { return s.m_pageCheck; }, true, FillCheck, ApplyCheck},
    {CELLKIND_MONEY, Is<CMoneyCell>, [](CSpecSheet& s) -> CPropertyPage& { return s.m_pageMoney; }, false, FillMoney, ApplyMoney},
    {CELLKIND_CONTROL, Is<CControlCell>, [](CSpecSheet& s) -> CPropertyPage& { return s.m_pageComponent; }, false, FillControl, ApplyControl},
};

}  // namespace

const SpecKindRow* FindSpecKindRow(const CTableCell& cell)
{
    for (const SpecKindRow& r : kRows)
        if (r.byKind == cell.m_byKind)
            return r.accepts(cell) ? &r : nullptr;
    return nullptr;
}

}  // namespace mxform
