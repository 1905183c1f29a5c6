// The transfer between a cell and the cell property sheet: fill the pages'
// values from the cell, and apply them back, all of them for one cell or by
// the change record for several.
#include "TableCell.h"

namespace {

// The frame width and colour properties in the sheet's order.
constexpr UINT g_widthIds[6] = {CPI_BW_LEFT, CPI_BW_RIGHT, CPI_BW_TOP, CPI_BW_BOTTOM, CPI_BW_OBLIQUE45, CPI_BW_OBLIQUE135};
// Entry i names the same side as entry i of g_widthIds, and both follow the order of m_nWidth and
// m_crFrame in the sheet values. The change bits in ApplySheet are shifted by the same index, so
// the tables must be reordered together.
constexpr UINT g_colourIds[6] = {CPI_BC_LEFT, CPI_BC_RIGHT, CPI_BC_TOP, CPI_BC_BOTTOM, CPI_BC_OBLIQUE45, CPI_BC_OBLIQUE135};
// The order is that of m_bPrint and of the bits 0x10 to 0x80 in change word 5.
constexpr UINT g_printIds[4] = {CPI_PRINTBORDER, CPI_PRINTCONTENT, CPI_PRINTCHECK, CPI_PRINTBACKGROUND};

// Options page bits of word 3 by option index of CCasePropValues::m_bOption
// (options 1-7, 12, 13, 15, 18).
constexpr DWORD g_optionBits[11] = {0x20, 0x40, 0x80, 0x100, 0x200, 0x400, 0x800, 0x1000, 0x4000, 0x8000, 0x08};

}  // namespace

void CTableCell::FillSheet(CCasePropValues* pSheet)
{
    pSheet->m_byKind = m_byKind;
    // Name, content and order belong to a single cell, so they are blanked when the sheet stands
    // for several. The change-record path of ApplySheet never writes these three back.
    if (pSheet->m_bMultiple) {
        pSheet->m_sName.Empty();
        pSheet->m_sContent.Empty();
        pSheet->m_nOrder = 0;
    } else {
        pSheet->m_sName = m_sName;
        pSheet->m_sContent = m_sContent;
        pSheet->m_nOrder = m_nOrder;
    }
    pSheet->m_byHAlign = m_byHAlign;
    pSheet->m_byVAlign = m_byVAlign;
    pSheet->m_lfFont = m_lfFont;
    pSheet->m_crBack = m_crBack;
    pSheet->m_crText = m_crText;
    for (int i = 0; i < 6; ++i) {
        pSheet->m_nWidth[i] = static_cast<int>(GetProperty(g_widthIds[i]));
        pSheet->m_crFrame[i] = GetProperty(g_colourIds[i]);
    }
    // Property values are reduced to TRUE or FALSE here, so any non-zero value counts as set.
    for (int i = 0; i < 11; ++i)
        pSheet->m_bOption[i] = GetProperty(CCasePropValues::OptionId(i)) ? TRUE : FALSE;
    pSheet->m_nMaxLength = m_nMaxLength;
    pSheet->m_nMinLength = m_nMinLength;
    pSheet->m_crHidden = m_crHidden;
    pSheet->m_sTipText = m_sTipText;
    pSheet->m_nPrintOffsetX = m_nPrintOffsetX;
    pSheet->m_nPrintOffsetY = m_nPrintOffsetY;
    pSheet->m_fPrintRatioX = m_fPrintRatioX;
    pSheet->m_fPrintRatioY = m_fPrintRatioY;
    for (int i = 0; i < 4; ++i)
        pSheet->m_bPrint[i] = GetProperty(g_printIds[i]) ? TRUE : FALSE;
}

// Without pChange every value of the sheet is written. With it, word 0 says which pages changed
// and the later words say which fields; the array must hold at least six words, since pChange[5]
// is read whichever pages changed.
void CTableCell::ApplySheet(CCasePropValues* s, const DWORD* pChange)
{
    if (!pChange) {
        m_sName = s->m_sName;
        m_sContent = s->m_sContent;
        SetProperty(s->m_byHAlign, CPI_HALIGN);
        SetProperty(s->m_byVAlign, CPI_VALIGN);
        // Only the low 16 bits of the order are kept.
        m_nOrder = static_cast<WORD>(s->m_nOrder);
        SetProperty(s->m_crBack, CPI_BKCOLOR);
        SetProperty(s->m_crText, CPI_TEXTCOLOR);
        m_lfFont = s->m_lfFont;
        // Clears the low 24 bits and keeps the top eight before the widths are set: 0x12345678
        // becomes 0x12000000.
        m_dwBorders &= 0xFF000000u;
        for (int i = 0; i < 6; ++i)
            SetProperty(static_cast<DWORD>(s->m_nWidth[i]), g_widthIds[i]);
        for (int i = 0; i < 6; ++i)
            SetProperty(s->m_crFrame[i], g_colourIds[i]);
        // This changes the kind byte only; the object keeps its C++ class.
        m_byKind = s->m_byKind;
        // Options 1, 12, 13, 15, 18, then 2-7, as the sheet's order has it.
        for (int i : {0, 7, 8, 9, 10})
            SetProperty(s->m_bOption[i], CCasePropValues::OptionId(i));
        m_sTipText = s->m_sTipText;
        for (int i = 1; i <= 6; ++i)
            SetProperty(s->m_bOption[i], CCasePropValues::OptionId(i));
        SetProperty(static_cast<DWORD>(s->m_nMinLength), CPI_MINLENGTH);
        SetProperty(static_cast<DWORD>(s->m_nMaxLength), CPI_MAXLENGTH);
        SetProperty(s->m_crHidden, CPI_HIDDENCOLOR);
        m_nPrintOffsetX = s->m_nPrintOffsetX;
        m_nPrintOffsetY = s->m_nPrintOffsetY;
        m_fPrintRatioX = s->m_fPrintRatioX;
        m_fPrintRatioY = s->m_fPrintRatioY;
        for (int i = 0; i < 4; ++i)
            SetProperty(s->m_bPrint[i], g_printIds[i]);
        return;
    }
    const DWORD w0 = pChange[0], w1 = pChange[1], w2 = pChange[2], w3 = pChange[3], w5 = pChange[5];
    // A field bit counts only when the bit of its page is set in word 0 as well.
    if (w0 & CCasePropValues::CHG_PAGE_GENERAL) {
        // The kind has its bit in word 2, while the other fields of this page use word 1.
        if (w2 & 0x01)
            m_byKind = s->m_byKind;
        if (w1 & 0x01)
            SetProperty(s->m_byHAlign, CPI_HALIGN);
        if (w1 & 0x02)
            SetProperty(s->m_byVAlign, CPI_VALIGN);
        // One bit covers both the font and the text colour.
        if (w1 & 0x10) {
            m_lfFont = s->m_lfFont;
            SetProperty(s->m_crText, CPI_TEXTCOLOR);
        }
        if (w1 & 0x20)
            SetProperty(s->m_crBack, CPI_BKCOLOR);
        for (int i = 0; i < 6; ++i) {
            // Widths use bits 0x40 to 0x800 and colours 0x1000 to 0x20000, so the two runs do not
            // overlap. For the bottom side, i = 3, the width bit is 0x200 and the colour bit
            // 0x8000.
            if (w1 & (0x40u << i))
                SetProperty(static_cast<DWORD>(s->m_nWidth[i]), g_widthIds[i]);
            if (w1 & (0x1000u << i))
                SetProperty(s->m_crFrame[i], g_colourIds[i]);
        }
    }
    if (w0 & CCasePropValues::CHG_PAGE_OPTIONS) {
        for (int i = 0; i < 11; ++i)
            if (w3 & g_optionBits[i])
                SetProperty(s->m_bOption[i], CCasePropValues::OptionId(i));
        // The lengths, the hidden colour and the tip text use bits of word 3 that g_optionBits
        // leaves free.
        if (w3 & 0x02)
            SetProperty(static_cast<DWORD>(s->m_nMinLength), CPI_MINLENGTH);
        if (w3 & 0x01)
            SetProperty(static_cast<DWORD>(s->m_nMaxLength), CPI_MAXLENGTH);
        if (w3 & 0x04)
            SetProperty(s->m_crHidden, CPI_HIDDENCOLOR);
        if (w3 & 0x2000)
            m_sTipText = s->m_sTipText;
    }
    if (w0 & CCasePropValues::CHG_PAGE_PRINT) {
        if (w5 & 0x01)
            m_nPrintOffsetX = s->m_nPrintOffsetX;
        if (w5 & 0x02)
            m_nPrintOffsetY = s->m_nPrintOffsetY;
        if (w5 & 0x04)
            m_fPrintRatioX = s->m_fPrintRatioX;
        if (w5 & 0x08)
            m_fPrintRatioY = s->m_fPrintRatioY;
        // The print options start at 0x10, above the four offset and ratio bits: i = 2 tests 0x40.
        for (int i = 0; i < 4; ++i)
            if (w5 & (0x10u << i))
                SetProperty(s->m_bPrint[i], g_printIds[i]);
    }
}
