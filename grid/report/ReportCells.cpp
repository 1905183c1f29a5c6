// The operations on report cells: adding, finding by the focus rules,
// setting and reading fields with their undo records, blobs and title files,
// title heights and the title's bond with the column widths.
#include "ReportCells.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "LoadFileOrUrl.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxFormat.h"
#include "TitleLayout.h"

namespace mx::grid {

namespace {

// The fields that the width and colour members reach by option code.
struct OptionRow
{
    LONG nOption;
    // Null when the option has a colour but no width.
    BYTE GridTitleCell::*pWidth;
    COLORREF GridTitleCell::*pColor;
};

// Back and Text have no width member. A width lookup on them gives null just as an unknown code
// does, so callers need only one test.
constexpr OptionRow kOptions[] = {
    {BLeft, &GridTitleCell::nWidthLeft, &GridTitleCell::crLeft},
    {BRight, &GridTitleCell::nWidthRight, &GridTitleCell::crRight},
    {BTop, &GridTitleCell::nWidthTop, &GridTitleCell::crTop},
    {BBottom, &GridTitleCell::nWidthBottom, &GridTitleCell::crBottom},
    {B45, &GridTitleCell::nWidth45, &GridTitleCell::cr45},
    {B135, &GridTitleCell::nWidth135, &GridTitleCell::cr135},
    {Back, nullptr, &GridTitleCell::crBack},
    {Text, nullptr, &GridTitleCell::crText},
};

const OptionRow* FindOption(LONG nOption)
{
    for (const OptionRow& row : kOptions)
        if (row.nOption == nOption)
            return &row;
    return nullptr;
}

// Null means that the option is unknown or has no width; the caller decides whether that is an
// error.
BYTE GridTitleCell::*WidthField(LONG nOption)
{
    const OptionRow* row = FindOption(nOption);
    return row ? row->pWidth : nullptr;
}

COLORREF GridTitleCell::*ColorField(LONG nOption)
{
    const OptionRow* row = FindOption(nOption);
    return row ? row->pColor : nullptr;
}

// Border widths are one byte: larger values are held at 255, not wrapped.
BYTE WidthByte(LONG lWidth) { return static_cast<BYTE>(std::clamp<LONG>(lWidth, 0, 255)); }

// The length is passed along because a string_view need not end in a zero byte.
CString ToCString(std::string_view s) { return CString(s.data(), static_cast<int>(s.size())); }

// Stores the rectangle as given. Checking the coordinates and looking for a duplicate name are
// left to the Add methods, because title and foot order top and bottom differently.
std::unique_ptr<GridTitleCell> NewCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom)
{
    auto cell = std::make_unique<GridTitleCell>();
    InitGridTitleCell(*cell, name);
    // Set after InitGridTitleCell, so the given rectangle holds whatever the initialisation puts
    // there.
    cell->rcCell = {left, top, right, bottom};
    return cell;
}

// Takes every font field from fields except the face name, which comes from the separate face
// text.
void StoreFontFields(LOGFONT& lf, const LOGFONT& fields, std::string_view face)
{
    char oldFace[LF_FACESIZE];
    // The struct assignment below overwrites the face array too, so the old name is saved first
    // and put back afterwards.
    std::memcpy(oldFace, lf.lfFaceName, sizeof oldFace);
    lf = fields;
    std::memcpy(lf.lfFaceName, oldFace, sizeof oldFace);
    // LF_FACESIZE counts the terminating zero, so a face of up to 31 bytes is stored. A longer one
    // is ignored and the cell keeps its old face, while the other fields still change.
    if (face.size() < LF_FACESIZE)
        CopyCellText(lf.lfFaceName, sizeof lf.lfFaceName, face);
}

void StoreFont(LOGFONT& lf, const LOGFONT& from)
{
    lf = from;
    // A caller's face array may be full, with no terminating zero. It is then copied out and
    // written back through CopyCellText; the separate copy keeps source and destination from
    // overlapping.
    if (!std::memchr(lf.lfFaceName, 0, sizeof lf.lfFaceName)) {
        const std::string face(lf.lfFaceName, sizeof lf.lfFaceName);
        CopyCellText(lf.lfFaceName, sizeof lf.lfFaceName, face);
    }
}

}  // namespace

// Gives code outside this file the lookup that the unnamed namespace hides from it.
BYTE GridTitleCell::*CellWidthField(LONG nOption) { return WidthField(nOption); }

COLORREF GridTitleCell::*CellColorField(LONG nOption) { return ColorField(nOption); }

// The const overload holds the only switch. Casting const away is valid because this overload runs
// on a non-const object.
CReportBand& CReportCells::Band(ReportBandId band)
{
    return const_cast<CReportBand&>(static_cast<const CReportCells*>(this)->Band(band));
}

const CReportBand& CReportCells::Band(ReportBandId band) const
{
    switch (band) {
    case ReportBandId::Title:
        return m_title;
    case ReportBandId::Foot:
        return m_foot;
    case ReportBandId::PageHead:
        return m_pageHead;
    // Leaves the switch for the return below, so that every path returns a band.
    case ReportBandId::PageFoot:
        break;
    }
    return m_pageFoot;
}

void CReportCells::SetOpFocus(BOOL bAtHead)
{
    // 2 is tested before the truth value, since it would otherwise count as the title. 0 selects
    // the foot, and 1 or any other nonzero value the title.
    m_focus = bAtHead == 2 ? ReportFocus::None : bAtHead ? ReportFocus::Title
                                                         : ReportFocus::Foot;
}

// Title and foot have separate histories, and the band picks the one to use. Callers must
// therefore pass the band in which they found the cell.
void CReportCells::PushRecord(const CReportBand& band, std::unique_ptr<UndoRecord> record)
{
    HistoryOf(band).Push(std::move(record));
}

// ---------------------------------------------------------------- adding

BOOL CReportCells::AddGridTitleCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom)
{
    // Title rectangles run downwards, so bottom may not be less than top. Zero width or height is
    // accepted.
    if (left < 0 || top < 0 || right < left || bottom < top)
        return FALSE;
    // The duplicate check comes first, so a refused Add leaves the height alone.
    if (m_title.Find(name.substr(0, CutLength(name, 31))))
        return FALSE;
    // The height only grows here: at height 40, a cell with bottom 60 raises it to 60, and one
    // with bottom 20 leaves it at 40.
    m_title.m_nHeight = std::max(m_title.m_nHeight, bottom);
    GridTitleCell* cell = m_title.Append(NewCell(name, left, top, right, bottom));
    auto record = std::make_unique<UndoRecord>(UNDO_ADDED_CELLS);
    // The record holds the cell's address, which stays valid because the band keeps each record in
    // its own allocation. The key is read back from the cell, as the stored name may be shorter
    // than the one passed in.
    record->SetAt(GetCellName(*cell), cell);
    PushRecord(m_title, std::move(record));
    m_host.RedrawReport();
    return TRUE;
}

BOOL CReportCells::AddGridFootCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom)
{
    // Foot rectangles are measured the other way round: top is the larger value. Top 30 with
    // bottom 10 is accepted, and 10 with 30 is refused.
    if (left < 0 || top < 0 || right < left || top < bottom || bottom < 0)
        return FALSE;
    if (m_foot.Find(name.substr(0, CutLength(name, 31))))
        return FALSE;
    // Top is the far edge in the foot, so it, and not bottom, sets the height.
    m_foot.m_nHeight = std::max(m_foot.m_nHeight, top);
    GridTitleCell* cell = m_foot.Append(NewCell(name, left, top, right, bottom));
    auto record = std::make_unique<UndoRecord>(UNDO_ADDED_CELLS);
    record->SetAt(GetCellName(*cell), cell);
    PushRecord(m_foot, std::move(record));
    return TRUE;
}

BOOL CReportCells::AddPageHeadCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom)
{
    // Page head cells order top and bottom as the foot does, but left and bottom may be negative
    // here. Page cells get no undo record, and the band's height is not touched.
    if (top < 0 || right < left || top < bottom || m_pageHead.Find(name.substr(0, CutLength(name, 31))))
        return FALSE;
    // The flag is added with OR, so the alignment bits set up by NewCell stay.
    m_pageHead.Append(NewCell(name, left, top, right, bottom))->dwAlign |= RPT_ALIGN_NEW_PAGE_CELL;
    return TRUE;
}

BOOL CReportCells::AddPageFootCell(std::string_view name, LONG left, LONG top, LONG right, LONG bottom)
{
    // Page foot cells order top and bottom as the title does, unlike the cells of the grid's own
    // foot.
    if (top < 0 || right < left || bottom < top || m_pageFoot.Find(name.substr(0, CutLength(name, 31))))
        return FALSE;
    m_pageFoot.Append(NewCell(name, left, top, right, bottom))->dwAlign |= RPT_ALIGN_NEW_PAGE_CELL;
    return TRUE;
}

// ------------------------------------------------------ title-named setters

BOOL CReportCells::SetGridTitleCellCaption(std::string_view name, std::string_view content)
{
    // One band reference serves both the lookup and PushRecord, so the undo record lands in the
    // history of the band that holds the cell.
    CReportBand& band = SetterBand();
    GridTitleCell* cell = band.Find(name);
    if (!cell)
        return FALSE;
    auto record = std::make_unique<UndoRecord>(UNDO_CAPTION);
    // The old caption must be captured before CopyCellText overwrites it.
    record->SetAt(GetCellName(*cell), ToCString(CellText(cell->szCaption, sizeof cell->szCaption)));
    CopyCellText(cell->szCaption, sizeof cell->szCaption, content);
    PushRecord(band, std::move(record));
    m_host.SetReportModified();
    m_host.RedrawReport();
    return TRUE;
}

BOOL CReportCells::ChangeGridTitleCellName(std::string_view oldName, std::string_view newName)
{
    CReportBand& band = SetterBand();
    GridTitleCell* cell = band.Find(oldName);
    if (!cell)
        return FALSE;
    // Copied before the rename, because the cell's own text is about to be replaced.
    const CString before = GetCellName(*cell);
    CopyCellText(cell->szName, sizeof cell->szName, newName);
    auto record = std::make_unique<UndoRecord>(UNDO_RENAME);
    // Keyed by the new name, under which the cell is found from now on, with the old name as the
    // value. Renaming "Sum" to "Total" stores "Sum" under "Total".
    record->SetAt(GetCellName(*cell), before);
    PushRecord(band, std::move(record));
    m_host.SetReportModified();
    m_host.RedrawReport();
    return TRUE;
}

// Handles border widths of one cell as well as the heights of the title and foot. The named cell
// must exist even for HeadHeight and FootHeight, although those act on the whole band.
BOOL CReportCells::SetGridTitleSomeWidth(std::string_view name, LONG lOption, LONG lWidth)
{
    if (lWidth < 0)
        return FALSE;
    CReportBand& band = SetterBand();
    GridTitleCell* cell = band.Find(name);
    if (!cell)
        return FALSE;
    if (BYTE GridTitleCell::*field = WidthField(lOption)) {
        auto record = std::make_unique<UndoRecord>(UNDO_WIDTH);
        // The option is stored with the old width, because a width record may concern any of the
        // six border fields.
        record->SetAt(GetCellName(*cell), UndoOptionValue{lOption, cell->*field});
        cell->*field = WidthByte(lWidth);
        PushRecord(band, std::move(record));
        m_host.SetReportModified();
    } else if (lOption == HeadHeight) {
        // SetTitleHeight pushes its own undo record, so none is made here.
        SetTitleHeight(lWidth);
    } else if (lOption == FootHeight) {
        SetFootHeight(lWidth);
    } else {
        // Reached for unknown codes and also for Back and Text, which have no width; nothing has
        // changed at this point.
        return FALSE;
    }
    m_host.RedrawReport();
    return TRUE;
}

// Sets the title height and moves the cells on its bottom line with it, or builds a default title
// when there are no cells. Either way one record in the title history covers the whole change.
BOOL CReportCells::SetTitleHeight(LONG lWidth)
{
    // The title may not reach below the body's bottom, so a larger request is cut to that value.
    const LONG height = std::min(lWidth, m_host.GetBodyBottom());
    if (m_title.IsEmpty()) {
        // A height on an empty title makes a default title: one cell per column.
        auto record = std::make_unique<UndoRecord>(UNDO_DEFAULT_TITLE, height);
        // Each cell starts where the previous one ends. Column widths 50 and 70 give Cell0 from 0
        // to 50 and Cell1 from 50 to 120.
        LONG left = 0;
        for (int col = 0; col < m_host.GetColumnCount(); ++col) {
            const LONG width = m_host.GetColumnWidth(col);
            GridTitleCell* cell = m_title.Append(NewCell(Format("Cell%d", col), left, 0, left + width, height));
            record->SetAt(GetCellName(*cell), cell);
            left += width;
        }
        m_title.m_nHeight = height;
        m_undoTitle.Push(std::move(record));
        m_host.SetReportModified();
        return TRUE;
    }
    // Keeps the change in height, not the height itself: going from 40 to 60 stores 20, and going
    // back stores -20. It must be computed before m_nHeight is overwritten below.
    auto record = std::make_unique<UndoRecord>(UNDO_GEOMETRY, height - m_title.m_nHeight);
    // The first cell's bottom is taken as the title's bottom line. It is copied because the loop
    // changes that very cell, and later cells must still be compared with the old value.
    const LONG reference = m_title.GetAt(0)->rcCell.bottom;
    for (int i = 0; i < m_title.GetCount(); ++i) {
        GridTitleCell& c = *m_title.GetAt(i);
        // Only cells on that line follow the new height. If it was 40 and the height becomes 60,
        // cells ending at 40 now end at 60, while one ending at 20 stays as it is.
        if (c.rcCell.bottom == reference) {
            RecordOldRect(record.get(), c);
            c.rcCell.bottom = height;
            // When the title shrinks past a cell's top, the top is pulled up too, so that the
            // rectangle does not turn over.
            c.rcCell.top = std::min(c.rcCell.top, height);
        }
    }
    // The second pass cuts cells that were not on the reference line but end below the new height.
    // Cells moved by the first pass end exactly at height, so none is recorded twice.
    for (int i = 0; i < m_title.GetCount(); ++i) {
        GridTitleCell& c = *m_title.GetAt(i);
        if (c.rcCell.bottom > height) {
            RecordOldRect(record.get(), c);
            c.rcCell.bottom = height;
        }
    }
    m_title.m_nHeight = height;
    m_undoTitle.Push(std::move(record));
    m_host.SetReportModified();
    return TRUE;
}

// Changes only the band's height; the foot cells keep their rectangles and no undo record is made.
void CReportCells::SetFootHeight(LONG lWidth) { m_foot.m_nHeight = std::min(lWidth, m_host.GetBodyBottom()); }

BOOL CReportCells::SetGridTitleCellSomeColor(std::string_view name, LONG lOption, COLORREF crColor)
{
    COLORREF GridTitleCell::*field = ColorField(lOption);
    CReportBand& band = SetterBand();
    GridTitleCell* cell = band.Find(name);
    // Both lookups are checked before anything is recorded, so an unknown option or name leaves
    // the cell and the history untouched.
    if (!field || !cell)
        return FALSE;
    auto record = std::make_unique<UndoRecord>(UNDO_COLOR);
    // Read before the assignment below, since the record must hold the old colour.
    record->SetAt(GetCellName(*cell), UndoOptionValue{lOption, cell->*field});
    cell->*field = crColor;
    PushRecord(band, std::move(record));
    m_host.SetReportModified();
    m_host.RedrawReport();
    return TRUE;
}

BOOL CReportCells::SetGridTitleCellAlign(std::string_view name, LONG lAlign)
{
    GridTitleCell* cell = SetterBand().Find(name);
    if (!cell)
        return FALSE;
    // Replaces the whole flag word, so bits that are to survive must be part of lAlign.
    cell->dwAlign = static_cast<DWORD>(lAlign);
    m_host.RedrawReport();
    return TRUE;
}

BOOL CReportCells::SetGridTitleCellPosition(std::string_view name, LONG left, LONG top, LONG right, LONG bottom)
{
    // The limits depend on the focus. In the foot the order is 0 <= bottom <= top <= band height.
    if (m_focus == ReportFocus::Foot &&
        !(left >= 0 && bottom >= 0 && bottom <= top && top <= m_foot.m_nHeight && right >= left))
        return FALSE;
    // In the title, top must lie strictly above the band's lower edge. At height 40, top 20 with
    // bottom 40 passes, while bottom 41 or top 40 is refused.
    if (m_focus == ReportFocus::Title &&
        !(left >= 0 && top >= 0 && top < m_title.m_nHeight && right >= left && top <= bottom &&
          bottom <= m_title.m_nHeight))
        return FALSE;
    GridTitleCell* cell = SetterBand().Find(name);
    if (!cell)
        return FALSE;
    cell->rcCell = {left, top, right, bottom};
    m_host.RedrawReport();
    return TRUE;
}

// The font setters find the cell by the getters' rule; the undo record goes
// to the history of the band the cell was found in, so that an undo never
// applies a title cell's old font to a foot cell of the same name.
BOOL CReportCells::SetGridTitleCellFont(std::string_view name, const LOGFONT* lpFont)
{
    if (!lpFont)
        return FALSE;
    CReportBand& band = m_focus == ReportFocus::Foot ? m_foot : m_title;
    GridTitleCell* cell = band.Find(name);
    if (!cell)
        return FALSE;
    auto record = std::make_unique<UndoRecord>(UNDO_FONT);
    // The whole LOGFONT is kept, so one record restores the face together with size and style.
    record->SetAt(GetCellName(*cell), cell->lfFont);
    StoreFont(cell->lfFont, *lpFont);
    PushRecord(band, std::move(record));
    m_host.SetReportModified();
    m_host.RedrawReport();
    return TRUE;
}

BOOL CReportCells::SetGridTitleCellFontEx(std::string_view name, const LOGFONT& fields, std::string_view face)
{
    CReportBand& band = m_focus == ReportFocus::Foot ? m_foot : m_title;
    GridTitleCell* cell = band.Find(name);
    if (!cell)
        return FALSE;
    auto record = std::make_unique<UndoRecord>(UNDO_FONT);
    record->SetAt(GetCellName(*cell), cell->lfFont);
    // The record above must come first, because this call overwrites the font in place.
    StoreFontFields(cell->lfFont, fields, face);
    PushRecord(band, std::move(record));
    m_host.SetReportModified();
    m_host.RedrawReport();
    return TRUE;
}

// ------------------------------------------------------ title-named getters

LONG CReportCells::GetGridTitleCellAlign(std::string_view name) const
{
    const GridTitleCell* cell = GetterBand().Find(name);
    // A missing cell gives 0, which is also what a cell without any flags gives.
    return cell ? static_cast<LONG>(cell->dwAlign) : 0;
}

CString CReportCells::GetGridTitleCellCaption(std::string_view name) const
{
    const GridTitleCell* cell = GetterBand().Find(name);
    return cell ? ToCString(CellText(cell->szCaption, sizeof cell->szCaption)) : CString();
}

BOOL CReportCells::GetGridTitleCellPosition(std::string_view name, LONG* pLeft, LONG* pTop, LONG* pRight,
                                            LONG* pBottom) const
{
    const GridTitleCell* cell = GetterBand().Find(name);
    // All four pointers are checked before the first write, so a failed call leaves the caller's
    // variables unchanged.
    if (!cell || !pLeft || !pTop || !pRight || !pBottom)
        return FALSE;
    *pLeft = cell->rcCell.left;
    *pTop = cell->rcCell.top;
    *pRight = cell->rcCell.right;
    *pBottom = cell->rcCell.bottom;
    return TRUE;
}

LONG CReportCells::GetGridTitleSomeWidth(std::string_view name, LONG lOption) const
{
    const GridTitleCell* cell = GetterBand().Find(name);
    // -1 marks a missing cell or unknown option, because 0 is a valid width.
    if (!cell)
        return -1;
    if (BYTE GridTitleCell::*field = WidthField(lOption))
        return cell->*field;
    if (lOption == HeadHeight)
        return m_title.m_nHeight;
    if (lOption == FootHeight)
        return m_foot.m_nHeight;
    return -1;
}

LONG CReportCells::GetGridTitleCellSomeColor(std::string_view name, LONG lOption) const
{
    const GridTitleCell* cell = GetterBand().Find(name);
    COLORREF GridTitleCell::*field = ColorField(lOption);
    // A missing cell or unknown option reads as 0, the same value as black, so the result alone
    // does not show a failure.
    return cell && field ? static_cast<LONG>(cell->*field) : 0;
}

// Returns the band's own record, not a copy. The pointer must not be used after the cell is freed,
// for instance by ClearBand or by a load that shrinks the band.
GridTitleCell* CReportCells::GetGridTitleCellByName(std::string_view name) const { return GetterBand().Find(name); }

BOOL CReportCells::GetGridTitleCellFont(std::string_view name, LOGFONT* lpFont) const
{
    const GridTitleCell* cell = (m_focus == ReportFocus::Title ? m_title : m_foot).Find(name);
    if (!cell || !lpFont)
        return FALSE;
    *lpFont = cell->lfFont;
    return TRUE;
}

// Indexes the title whatever the focus is. An index out of range empties name and returns false,
// so a caller can count up from 0 until it fails.
bool CReportCells::GetGridTitleCellName(int iIndex, CString& name) const
{
    const GridTitleCell* cell = m_title.GetAt(iIndex);
    name = cell ? GetCellName(*cell) : CString();
    return cell != nullptr;
}

// ----------------------------------------------------------------- page cells

BOOL CReportCells::SetPageCellCaption(ReportBandId band, std::string_view name, std::string_view content)
{
    GridTitleCell* cell = Band(band).Find(name);
    if (!cell)
        return FALSE;
    // Changes the cell in place without an undo record, since page bands have no history here.
    CopyCellText(cell->szCaption, sizeof cell->szCaption, content);
    return TRUE;
}

BOOL CReportCells::ChangePageCellName(ReportBandId band, std::string_view oldName, std::string_view newName)
{
    GridTitleCell* cell = Band(band).Find(oldName);
    if (!cell)
        return FALSE;
    CopyCellText(cell->szName, sizeof cell->szName, newName);
    return TRUE;
}

BOOL CReportCells::SetPageCellSomeWidth(ReportBandId band, std::string_view name, LONG lOption, LONG lWidth)
{
    GridTitleCell* cell = Band(band).Find(name);
    if (!cell)
        return FALSE;
    // An option without a width field changes nothing, yet the call still returns TRUE: the result
    // tells only whether the cell was found.
    if (BYTE GridTitleCell::*field = WidthField(lOption))
        cell->*field = WidthByte(lWidth);
    return TRUE;
}

BOOL CReportCells::SetPageCellSomeColor(ReportBandId band, std::string_view name, LONG lOption, COLORREF crColor)
{
    GridTitleCell* cell = Band(band).Find(name);
    if (!cell)
        return FALSE;
    // As with the page widths, an unknown option is ignored and does not make the call fail.
    if (COLORREF GridTitleCell::*field = ColorField(lOption))
        cell->*field = crColor;
    return TRUE;
}

BOOL CReportCells::SetPageCellAlign(ReportBandId band, std::string_view name, LONG lAlign)
{
    GridTitleCell* cell = Band(band).Find(name);
    if (!cell)
        return FALSE;
    cell->dwAlign = static_cast<DWORD>(lAlign);
    return TRUE;
}

BOOL CReportCells::SetPageCellPosition(ReportBandId band, std::string_view name, LONG left, LONG top, LONG right,
                                       LONG bottom)
{
    GridTitleCell* cell = Band(band).Find(name);
    if (!cell)
        return FALSE;
    // Stored without the order and range checks made when a page cell is added, so callers must
    // pass a consistent rectangle.
    cell->rcCell = {left, top, right, bottom};
    return TRUE;
}

BOOL CReportCells::SetPageCellFont(ReportBandId band, std::string_view name, const LOGFONT* lpFont)
{
    // A null font takes the same path as a missing cell, which keeps the dereference below from
    // being reached.
    GridTitleCell* cell = lpFont ? Band(band).Find(name) : nullptr;
    if (!cell)
        return FALSE;
    StoreFont(cell->lfFont, *lpFont);
    m_host.RedrawReport();
    return TRUE;
}

BOOL CReportCells::SetPageCellFontEx(ReportBandId band, std::string_view name, const LOGFONT& fields,
                                     std::string_view face)
{
    GridTitleCell* cell = Band(band).Find(name);
    if (!cell)
        return FALSE;
    // Shares the face rule of the title setters: a face name that does not fit leaves the old one
    // in place.
    StoreFontFields(cell->lfFont, fields, face);
    m_host.RedrawReport();
    return TRUE;
}

LONG CReportCells::GetPageCellAlign(ReportBandId band, std::string_view name) const
{
    const GridTitleCell* cell = Band(band).Find(name);
    return cell ? static_cast<LONG>(cell->dwAlign) : 0;
}

CString CReportCells::GetPageCellCaption(ReportBandId band, std::string_view name) const
{
    const GridTitleCell* cell = Band(band).Find(name);
    return cell ? ToCString(CellText(cell->szCaption, sizeof cell->szCaption)) : CString();
}

BOOL CReportCells::GetPageCellPosition(ReportBandId band, std::string_view name, LONG* pLeft, LONG* pTop,
                                       LONG* pRight, LONG* pBottom) const
{
    const GridTitleCell* cell = Band(band).Find(name);
    if (!cell || !pLeft || !pTop || !pRight || !pBottom)
        return FALSE;
    *pLeft = cell->rcCell.left;
    *pTop = cell->rcCell.top;
    *pRight = cell->rcCell.right;
    *pBottom = cell->rcCell.bottom;
    return TRUE;
}

LONG CReportCells::GetPageCellSomeWidth(ReportBandId band, std::string_view name, LONG lOption) const
{
    const GridTitleCell* cell = Band(band).Find(name);
    BYTE GridTitleCell::*field = WidthField(lOption);
    // Gives 0 for a missing cell or an option without a width, where the title getter gives -1.
    return cell && field ? cell->*field : 0;
}

LONG CReportCells::GetPageCellSomeColor(ReportBandId band, std::string_view name, LONG lOption) const
{
    const GridTitleCell* cell = Band(band).Find(name);
    COLORREF GridTitleCell::*field = ColorField(lOption);
    return cell && field ? static_cast<LONG>(cell->*field) : 0;
}

// ---------------------------------------------------------- blobs and files

HGLOBAL CReportCells::GetGridTitleData() const { return BytesToGlobal(WriteBandBlob(m_title, kTitleBlobTag)); }

// The tag marks the bytes as a foot, so that ReadTitleBlob does not take them for a title.
HGLOBAL CReportCells::GetGridFootData() const { return BytesToGlobal(WriteBandBlob(m_foot, kFootBlobTag)); }

void CReportCells::SetGridTitleData(HGLOBAL hTitleData)
{
    // A null handle or an empty block is ignored and the title stays as it was.
    if (hTitleData && ::GlobalSize(hTitleData) > 0)
        ReadTitleBlob(GlobalToBytes(hTitleData));
}

void CReportCells::SetGridFootData(HGLOBAL hFootData)
{
    if (hFootData && ::GlobalSize(hFootData) > 0)
        ReadFootBlob(GlobalToBytes(hFootData));
}

void CReportCells::EmptySelection(std::vector<GridTitleCell*>& selection)
{
    // Cleared before the event fires, so a handler that asks for the selection finds it already
    // empty.
    selection.clear();
    m_host.FireSelectTitleCell();
}

// Puts the blob's records into the band, reusing records in order; the
// band's history goes, since its records point at the cells replaced.
void CReportCells::ReplaceCells(CReportBand& band, const BandBlob& blob)
{
    // The band's address decides whether the title's or the foot's selection and history are used,
    // so only those two bands may be passed in.
    const bool title = &band == &m_title;
    // The selection holds plain pointers to cells. It has to be emptied before Resize, which may
    // free some of them.
    EmptySelection(Selection(title));
    History(title).Clear();
    // An open column-width record belongs to the old title; dropping it keeps CommitPendingRecord
    // from pushing it after the replacement.
    if (title && m_pending)
        m_pending.reset();
    // Makes each GetAt below return a record. With five cells in the band and three in the blob,
    // the first three are overwritten at their old addresses and the last two are freed.
    band.Resize(static_cast<int>(blob.cells.size()));
    for (size_t i = 0; i < blob.cells.size(); ++i)
        *band.GetAt(static_cast<int>(i)) = blob.cells[i];
}

BOOL CReportCells::ReadTitleBlob(std::string_view bytes)
{
    BandBlob blob;
    // Parsing fills a local blob, so refused bytes leave the title untouched. Empty input and a
    // foreign tag count as success but change nothing.
    switch (ParseBandBlob(bytes, kTitleBlobTag, blob)) {
    case BlobRead::Refused:
        return FALSE;
    case BlobRead::Empty:
    case BlobRead::ForeignTag:
        return TRUE;
    case BlobRead::Ok:
        break;
    }
    // The height is taken even when the blob has no cells; the cells already in the title then
    // stay.
    m_title.m_nHeight = blob.nHeight;
    if (!blob.cells.empty()) {
        ReplaceCells(m_title, blob);
        // Must follow ReplaceCells, because the widths are computed from the new cells. With
        // false, the column count is made to match the title exactly.
        ApplyTitleEdgeWidths(false);
        m_host.RedrawReport();
        m_host.SetReportModified();
    }
    return TRUE;
}

BOOL CReportCells::ReadFootBlob(std::string_view bytes)
{
    BandBlob blob;
    switch (ParseBandBlob(bytes, kFootBlobTag, blob)) {
    case BlobRead::Refused:
        return FALSE;
    case BlobRead::Empty:
    case BlobRead::ForeignTag:
        return TRUE;
    case BlobRead::Ok:
        break;
    }
    m_foot.m_nHeight = blob.nHeight;
    if (!blob.cells.empty()) {
        // The foot has no bond with the column widths, so no columns are adjusted after the cells
        // are replaced.
        ReplaceCells(m_foot, blob);
        m_host.RedrawReport();
        m_host.SetReportModified();
    }
    return TRUE;
}

BOOL CReportCells::SaveGridTitle(LPCSTR lpszFileName) const
{
    if (!lpszFileName)
        return FALSE;
    // The extension replaces everything from the first "." of the file-name
    // part; dots in folder names stay.
    const std::string_view path = lpszFileName;
    const size_t slash = ReverseFindChar(path, '/');
    const size_t backslash = ReverseFindChar(path, '\\');
    size_t nameStart = 0;
    // Either separator may end the folder part, so the later of the two marks the start of the
    // name. For "a.b/c.d.txt" the name starts at 4, the first dot after that is at 5, and the file
    // becomes "a.b/c.GTF".
    for (size_t sep : {slash, backslash})
        if (sep != std::string_view::npos)
            nameStart = std::max(nameStart, sep + 1);
    const size_t dot = FindChar(path, '.', nameStart);
    const std::string_view stem = path.substr(0, dot == std::string_view::npos ? path.size() : dot);
    // Refuses a path with no name before the dot, such as "dir/", "dir/.txt" or an empty string.
    if (stem.size() <= nameStart)
        return FALSE;
    const std::string file = std::string(stem) + ".GTF";
    // Written to a temporary file beside the target and renamed over it.
    return mx::WriteFile(file.c_str(), WriteBandBlob(m_title, kTitleBlobTag)) ? TRUE : FALSE;
}

BOOL CReportCells::LoadGridTitleFromFile(LPCSTR lpszFileName)
{
    std::string content;
    if (!LoadFileOrUrl(lpszFileName, content) || content.size() < 4)
        return FALSE;
    BandBlob blob;
    // Stricter than ReadTitleBlob: a blob that is empty, has a foreign tag or holds nothing beyond
    // its header fails here, and the current title stays.
    if (ParseBandBlob(content, kTitleBlobTag, blob) != BlobRead::Ok || blob.dwLength <= kBlobHeaderSize)
        return FALSE;
    m_title.m_nHeight = blob.nHeight;
    ReplaceCells(m_title, blob);
    // With true, columns are added when the title needs more but none are removed.
    ApplyTitleEdgeWidths(true);
    m_host.RedrawReport();
    return TRUE;
}

BOOL CReportCells::LoadGridFootFromFile(LPCSTR lpszFileName)
{
    std::string path;
    // Only file paths are accepted here; anything recognised as a URL is refused before a load is
    // tried.
    if (!lpszFileName || ParseFileOrUrl(lpszFileName, &path) != UrlService::File)
        return FALSE;
    const DWORD attributes = ::GetFileAttributes(path.c_str());
    // A missing path and a folder are both turned away before the content is read.
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FALSE;
    std::string content;
    if (!LoadFileOrUrl(lpszFileName, content) || content.size() < 5)
        return FALSE;
    return ReadFootBlob(content);
}

void CReportCells::ClearBand(ReportBandId band)
{
    Band(band).RemoveAll();
    // Page bands have neither a history nor a selection here, so for them removing the cells is
    // all there is to do.
    if (band != ReportBandId::Title && band != ReportBandId::Foot)
        return;
    const bool title = band == ReportBandId::Title;
    if (title)
        m_pending.reset();
    // The records may refer to cells that have just been freed, so the history cannot outlive
    // them.
    History(title).Clear();
    // The event fires only if something was selected, unlike in ReplaceCells, where it always
    // fires.
    if (!Selection(title).empty())
        EmptySelection(Selection(title));
}

// ---------------------------------------------------------------- title layout

void CReportCells::CollectTitleEdges(std::vector<LONG>& edges) const { mx::grid::CollectTitleEdges(m_title, edges); }

void CReportCells::CollectBottomLineCells(std::vector<CRect>& list) const
{
    // The qualified name is needed: inside the class the plain name would find this member, not
    // the free function.
    mx::grid::CollectBottomLineCells(m_title, list);
}

// Makes the columns follow the title: each width between neighbouring title edges goes to the
// column at the same position.
void CReportCells::ApplyTitleEdgeWidths(bool bOnlyRaise)
{
    const std::vector<LONG> widths = TitleEdgeWidths(m_title);
    if (widths.empty())
        return;
    const int wanted = static_cast<int>(widths.size());
    const int count = m_host.GetColumnCount();
    // With 8 columns and a title needing 5, raising only keeps all 8 and sets the first five
    // widths, while an exact match cuts the count to 5.
    if (bOnlyRaise ? count < wanted : count != wanted)
        m_host.SetColumnCount(wanted);
    // The count is read again because the host may not have taken the number asked for; only
    // columns that exist get a width.
    const int n = std::min(m_host.GetColumnCount(), wanted);
    for (int i = 0; i < n; ++i)
        m_host.StoreColumnWidth(i, widths[static_cast<size_t>(i)]);
}

// Moves the title cells along with a change in one column's width. It may run several times before
// CommitPendingRecord, with all steps sharing one undo record.
void CReportCells::ShiftTitleForColumnWidth(int nColumn, LONG delta)
{
    if (m_title.IsEmpty() || nColumn < 0 || nColumn >= m_host.GetColumnCount())
        return;
    const LONG width = m_host.GetColumnWidth(nColumn);
    // Made on the first step only, so it keeps the width from before the whole change. When the
    // title is not editable, none is created.
    if (m_bTitleEditable && !m_pending)
        m_pending = std::make_unique<UndoRecord>(UNDO_COLUMN_WIDTH, width, nColumn);
    // x becomes the column's right edge, counted from the first column: widths 50, 70 and 60 with
    // nColumn 1 give 120.
    LONG x = 0;
    for (int col = 0; col <= nColumn; ++col)
        x += m_host.GetColumnWidth(col);
    ShiftTitleCells(m_title, x, width, delta, m_pending.get());
    m_host.SetReportModified();
}

bool CReportCells::CommitPendingRecord()
{
    if (!m_pending)
        return false;
    // Moving the record out leaves m_pending null, so a second call returns false and the next
    // width change starts a new record.
    m_undoTitle.Push(std::move(m_pending));
    m_host.SetReportModified();
    return true;
}

// ---------------------------------------------------------------- painting

ReportPaintContext CReportCells::MakePaintContext() const
{
    ReportPaintContext ctx;
    ctx.rcClient = m_host.GetReportClientRect();
    ctx.nBorder = m_host.GetBorderWidth();
    ctx.bDesign = m_bTitleEditable != FALSE;
    ctx.crGridBack = m_host.GetGridBackColor();
    const int count = m_host.GetColumnCount();
    const int fixed = std::clamp(m_host.GetFixedColumnCount(), 0, count);
    // The first scrolled column cannot lie inside the fixed ones or past the last one. The inner
    // max keeps the upper limit from falling below the lower, which std::clamp requires.
    const int leftCol = std::clamp(m_host.GetLeftColumn(), fixed, std::max(fixed, count));
    for (int col = fixed; col < leftCol; ++col) {
        const LONG w = m_host.GetColumnWidth(col);
        // Two distances are kept: the foot's counts hidden columns and nScroll does not. Scrolling
        // past columns of 50 and a hidden 30 gives nFootScroll 80 and nScroll 50.
        ctx.nFootScroll += w;
        if (!m_host.IsColumnHidden(col))
            ctx.nScroll += w;
    }
    ctx.bFixedColumns = fixed > 0;
    // Hidden fixed columns take no room on screen, so they are left out of the width.
    for (int col = 0; col < fixed; ++col)
        if (!m_host.IsColumnHidden(col))
            ctx.nFixedWidth += m_host.GetColumnWidth(col);
    return ctx;
}

void CReportCells::DrawTitleBand(CDC& dc) const { mx::grid::DrawTitleBand(m_title, m_selTitle, dc, MakePaintContext()); }

// The context is built anew for each paint, so it follows changes in scrolling, columns and edit
// mode without being told of them.
void CReportCells::DrawFootBand(CDC& dc) const { mx::grid::DrawFootBand(m_foot, m_selFoot, dc, MakePaintContext()); }

// ---------------------------------------------------------------- designer state

void CReportCells::SetGridTitleEditable(BOOL bEditable)
{
    m_bTitleEditable = bEditable ? TRUE : FALSE;
    // Selecting belongs to editing, so switching it off drops the title selection. The event and
    // redraw follow even if nothing was selected.
    if (!m_bTitleEditable) {
        m_selTitle.clear();
        m_host.FireSelectTitleCell();
        m_host.RedrawReport();
    }
    m_host.SetReportModified();
}

void CReportCells::SetSaveGridTitleToFile(BOOL bSave)
{
    // Any nonzero value is stored as TRUE, so the member holds only TRUE or FALSE after this call.
    m_bSaveGridTitleToFile = bSave ? TRUE : FALSE;
    m_host.SetReportModified();
}

}  // namespace mx::grid
