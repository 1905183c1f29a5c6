// The special sheet's pages for the button, check box, combo, money and
// control cells: each kind fills its page (and, for one cell, the code
// page) and takes the values back, all of them for one cell and only the
// page's changed ones for several.
#include "ButtonCell.h"
#include "CheckCell.h"
#include "ComboCell.h"
#include "ControlCell.h"
#include "MoneyCell.h"
#include "PictureCell.h"
#include "SpecSheet.h"

namespace {

// The code page belongs to a sheet of one cell only.
void FillCode(CTableCell& cell, CSpecSheet* pSheet)
{
    if (pSheet->m_nSelected > 1)
        return;
    cell.FillCodeMap(pSheet->m_pageCode.m_mapCode);
    pSheet->AddPage(&pSheet->m_pageCode);
}

void ApplyCode(CTableCell& cell, CSpecSheet* pSheet, const DWORD* pChange)
{
    if (!pChange)
        cell.ApplyCodeMap(pSheet->m_pageCode.m_mapCode);
}

// The combo page's six boxes and their style bits.
struct ComboBox
{
    BOOL CNormalComboPage::*box;
    DWORD style;
};
const ComboBox kComboBoxes[] = {
    {&CNormalComboPage::m_bShowGroupMark, COMBOSTYLE_GROUPMARK},
    {&CNormalComboPage::m_bAutoDropDown, COMBOSTYLE_AUTODROP},
    {&CNormalComboPage::m_bShowButton, COMBOSTYLE_BUTTON},
    {&CNormalComboPage::m_bAutoExtend, COMBOSTYLE_WIDELIST},
    {&CNormalComboPage::m_bAcceptInput, COMBOSTYLE_INPUT},
    {&CNormalComboPage::m_bPinyin, COMBOSTYLE_PINYIN},
};

}  // namespace

// ---------------------------------------------------------------- button

void CButtonCell::FillSpecialSheet(CSpecSheet* pSheet)
{
    ButtonPageValues v;
    FillButtonPage(v);
    CNormalButtonPage& page = pSheet->m_pageButton;
    page.m_sCaption = v.sCaption;
    page.m_sNormalBitmap = v.sNormalFile;
    page.m_sPressedBitmap = v.sPressedFile;
    page.m_bFlat = v.bFlat;
    page.m_bAcceptEnter = v.bAcceptEnter;
    pSheet->AddPage(&page);
    FillCode(*this, pSheet);
}

void CButtonCell::ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange)
{
    const CNormalButtonPage& page = pSheet->m_pageButton;
    ButtonPageValues v;
    v.sCaption = page.m_sCaption;
    v.sNormalFile = page.m_sNormalBitmap;
    v.sPressedFile = page.m_sPressedBitmap;
    v.sThirdFile = m_sThirdFile;  // the page has no third picture
    v.bFlat = page.m_bFlat;
    v.bAcceptEnter = page.m_bAcceptEnter;
    ApplyButtonPage(v, pChange);
    ApplyCode(*this, pSheet, pChange);
    Invalidate();
}

// ---------------------------------------------------------------- check box

void CCheckCell::FillSpecialSheet(CSpecSheet* pSheet)
{
    CheckPageValues v;
    FillCheckPage(v);
    CNormalCheckPage& page = pSheet->m_pageCheck;
    page.m_sCaption = v.sCaption;
    page.m_sGroupName = v.sGroup;
    page.m_nMarkStyle = v.nMarkStyle;
    page.m_bChecked = v.bChecked;
    pSheet->AddPage(&page);
    FillCode(*this, pSheet);
}

void CCheckCell::ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange)
{
    const CNormalCheckPage& page = pSheet->m_pageCheck;
    CheckPageValues v;
    v.sCaption = page.m_sCaption;
    v.sGroup = page.m_sGroupName;
    v.nMarkStyle = page.m_nMarkStyle;
    v.bChecked = page.m_bChecked;
    ApplyCheckPage(v, pChange);
    ApplyCode(*this, pSheet, pChange);
    Invalidate();
}

// ---------------------------------------------------------------- combo

void CComboCell::FillSpecialSheet(CSpecSheet* pSheet)
{
    CNormalComboPage& page = pSheet->m_pageCombo;
    page.m_sItems = m_sList;
    for (const ComboBox& b : kComboBoxes)
        page.*b.box = (m_dwStyle & b.style) ? TRUE : FALSE;
    pSheet->AddPage(&page);
    FillCode(*this, pSheet);
}

void CComboCell::ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange)
{
    const CNormalComboPage& page = pSheet->m_pageCombo;
    ComboPageValues v;
    v.sList = page.m_sItems;
    for (const ComboBox& b : kComboBoxes)
        if (page.*b.box)
            v.dwStyle |= b.style;
    ApplyComboPage(v, pChange);
    ApplyCode(*this, pSheet, pChange);
    Invalidate();
}

// ---------------------------------------------------------------- money

void CMoneyCell::FillSpecialSheet(CSpecSheet* pSheet)
{
    MoneyPageValues v;
    FillMoneyPage(v);
    CNormalMoneyPage& page = pSheet->m_pageMoney;
    page.m_nColumns = v.nColumns;
    page.m_crNormal = v.crNormal;
    page.m_crThousands = v.crThousands;
    page.m_crDecimal = v.crDecimal;
    page.m_sFixedText = v.sFixedText;
    page.m_sHeader = v.sHeader;
    pSheet->AddPage(&page);
    FillCode(*this, pSheet);
}

void CMoneyCell::ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange)
{
    const CNormalMoneyPage& page = pSheet->m_pageMoney;
    MoneyPageValues v;
    v.nColumns = page.m_nColumns;
    v.crNormal = page.m_crNormal;
    v.crThousands = page.m_crThousands;
    v.crDecimal = page.m_crDecimal;
    v.sFixedText = page.m_sFixedText;
    v.sHeader = page.m_sHeader;
    ApplyMoneyPage(v, pChange);
    ApplyCode(*this, pSheet, pChange);
}

// ---------------------------------------------------------------- control

void CControlCell::FillSpecialSheet(CSpecSheet* pSheet)
{
    pSheet->m_pageComponent.m_sProgID = m_sProgID;
    pSheet->AddPage(&pSheet->m_pageComponent);
}

// The chooser's identifier reaches every selected control cell.
void CControlCell::ApplySpecialSheet(CSpecSheet* pSheet, const DWORD*) { ApplyComponentPage(pSheet->m_pageComponent.m_sProgID); }

// ---------------------------------------------------------------- picture

void CPictureCell::FillSpecialSheet(CSpecSheet* pSheet)
{
    CNormalPicPage& page = pSheet->m_pagePic;
    page.m_nAlign = GetExtAlign();
    page.m_sFileName.Empty();
    pSheet->AddPage(&page);
    FillCode(*this, pSheet);
}

void CPictureCell::ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange)
{
    const CNormalPicPage& page = pSheet->m_pagePic;
    // One cell takes the file as content (an empty name asks for one);
    // several only a file name the page marked.
    if (!pChange || (*pChange & NPIC_FILENAME))
        SetContent(page.m_sFileName, CCO_FILENAME);
    ApplyCode(*this, pSheet, pChange);
    m_dwStyle = static_cast<DWORD>(page.m_nAlign) << 16;
    Invalidate();
}
