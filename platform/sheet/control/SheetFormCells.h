// The spreadsheet side of the form control's exchange: the cell-transfer
// object "MxFormAddinExcel.Cell", which carries one form cell (place,
// spans, lines, colours, font, alignment, text), and the cells object that
// a host hands the form control, which writes the attached transfer cells
// into a sheet of the model and makes transfer cells from a sheet.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "MxDispatch.h"
#include "SheetBook.h"

#define SHEET_PROGID_FORMCELL "MxFormAddinExcel.Cell"
#define SHEET_CLSID_FORMCELL "{5E0C7A52-3B7D-4C1A-9F7E-2A61C0D4E8B1}"

// DISPIDs of the cell-transfer object.
enum : DISPID {
    FXC_GETRECT = 2,  // method (out left, top, right, bottom)
    FXC_ALIGN = 3,    // text alignment of the form (left 0, centre 1, right 2; top 0, centre 4, bottom 8; 0x10; 0x20 one line)
    FXC_TEXT = 4,
    FXC_WIDTH_LEFT = 5,  // line widths in pixels (0 none)
    FXC_WIDTH_RIGHT = 6,
    FXC_WIDTH_TOP = 7,
    FXC_WIDTH_BOTTOM = 8,
    FXC_COLOR_RIGHT = 9,
    FXC_COLOR_LEFT = 10,
    FXC_COLOR_TOP = 11,
    FXC_COLOR_BOTTOM = 12,
    FXC_FONTSIZE = 13,  // put: the absolute font height in pixels; get: points
    FXC_FONTNAME = 14,
    FXC_TEXTCOLOR = 15,
    FXC_UNDERLINE = 16,
    FXC_BACKCOLOR = 17,
    FXC_BOLD = 18,
    FXC_ITALIC = 19,
    FXC_ESCAPEMENT = 20,  // tenths of a degree
    FXC_STRIKEOUT = 21,
    FXC_ADDRESS = 22,
    FXC_WIDTH_DIAGUP = 23,  // top right to bottom left
    FXC_WIDTH_DIAGDOWN = 24,
    FXC_COLOR_DIAGUP = 25,
    FXC_COLOR_DIAGDOWN = 26,
    FXC_SPANCOLS = 27,  // further columns and rows the cell covers
    FXC_SPANROWS = 28,
    FXC_SETRECT = 29  // method (left, top, right, bottom)
};

// DISPIDs of the cells object.
enum : DISPID {
    FXS_COUNT = 1,
    FXS_ITEM = 2,
    FXS_ADD = 4,
    FXS_ROWS = 5,
    FXS_COLS = 6,
    FXS_ROWHEIGHT = 7,  // (index from 0) pixels
    FXS_COLWIDTH = 8,
    FXS_UPDATE = 9,  // writes the attached cells into the sheet
    FXS_LOAD = 10    // makes the items from the sheet
};

class MX_API CSheetTransferCell : public mx::CDispatchObject
{
public:
    static CSheetTransferCell* Create();  // one reference for the caller
    const mx::DispTable* GetDispTable() const override;

    std::string m_sAddress;
    LONG m_rect[4] = {0, 0, 0, 0};
    LONG m_nSpanCols = 0, m_nSpanRows = 0;
    // Lines in the order left, right, top, bottom, up, down.
    LONG m_nWidth[6] = {0, 0, 0, 0, 0, 0};
    LONG m_crLine[6] = {0, 0, 0, 0, 0, 0};
    LONG m_crBack = 0xFFFFFF;
    LONG m_crText = 0;
    std::string m_sFontName;
    LONG m_nPoints = 9;
    bool m_bBold = false, m_bItalic = false, m_bUnderline = false, m_bStrike = false;
    LONG m_nEscapement = 0;
    LONG m_nAlign = 0x10;
    std::string m_sText;
    // Set by every put but the address: a cell that carries only an
    // address (a spacer of the first row or column) writes nothing.
    bool m_bCarries = false;

protected:
    CSheetTransferCell() = default;
};

class MX_API CSheetFormCells : public mx::CDispatchObject
{
public:
    // Over the active sheet of the book; the object shares the book.
    static CSheetFormCells* Create(std::shared_ptr<CSheetBook> book);
    const mx::DispTable* GetDispTable() const override;

    CSheetBook& Book() { return *m_book; }
    // Adds a transfer cell; false for an object that is not one.
    bool Add(IDispatch* pCell);
    int Count() const { return static_cast<int>(m_items.size()); }
    CSheetTransferCell* Item(int i) const;
    // Writes every attached cell into the sheet: text, format (lines by
    // width: 1 thin, 2 medium, 3 and more thick; the fill; the font) and
    // the merge of its spans. False when a cell's address is not a cell
    // of the sheet (the others are written).
    bool Update();
    // Drops the items and makes one per sheet cell that holds a value or a
    // format of its own (merged cells once), in reading order, with its
    // place in pixels.
    void Load();

protected:
    explicit CSheetFormCells(std::shared_ptr<CSheetBook> book) : m_book(std::move(book)) {}
    ~CSheetFormCells() override;

private:
    std::shared_ptr<CSheetBook> m_book;
    std::vector<CSheetTransferCell*> m_items;  // one reference each
};

// Registers the cell-transfer object by its ProgID; safe to call again.
MX_API void SheetRegisterFormCells();
