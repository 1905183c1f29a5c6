// The form cell's common record: construction and copy modes, the internal
// property numbers, content options, the cell record of the form file and
// the kind table through which cells are made, read and converted.
#include "TableCell.h"

#include <array>
#include <cmath>
#include <cstring>

#include "MxCodePage.h"
#include "MxWinUser.h"
#include "TableCtrl.h"

namespace {

// Kinds register into this table at load time.
std::array<CellKindRow, CELLKIND_COUNT>& KindTable()
{
    // Built on the first call, so other files can register their kinds during static
    // initialisation, in whatever order that runs. Rows nobody has filled have a null create
    // function, which FindCellKind takes as not registered.
    static std::array<CellKindRow, CELLKIND_COUNT> table{};
    return table;
}

// Indexed by kind number and used by KindName when the kind has no registered name; the order must
// follow the CELLKIND values.
const char* const g_kindNames[CELLKIND_COUNT] = {"编辑框", "组合框", "按钮", "复选框", "图片框", "货币", "控件"};

LOGFONTA DefaultCellFont()
{
    LOGFONTA lf{};
    ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // A negative height is a character height, so subtracting makes the font larger: -11 becomes
    // -13.
    lf.lfHeight -= 2;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_CHARACTER_PRECIS;
    lf.lfClipPrecision = CLIP_CHARACTER_PRECIS;
    lf.lfQuality = PROOF_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    return lf;
}

// Option bits by property number: (word, bit); word 0 options, 1 print, 2 style.
struct BitProperty
{
    UINT id;
    // An index into the array of word pointers that GetProperty and SetProperty build, so those
    // arrays and this numbering must agree.
    int word;
    DWORD bit;
};

// Serves reading and writing alike: a new on/off property needs just a row here. SetProperty does
// not search the edit cell's table below, which makes those bits read-only.
constexpr BitProperty g_bitProperties[] = {
    {CPI_READONLY, 0, CELLOPT_READONLY},
    {CPI_FOCUSRECT, 0, CELLOPT_FOCUSRECT},
    {CPI_DEFAULTVALID, 0, CELLOPT_DEFAULTVALID},
    {CPI_RUNSCRIPT, 0, CELLOPT_RUNSCRIPT},
    {CPI_LENGTHLIMIT, 0, CELLOPT_LENGTHLIMIT},
    {CPI_VALIDATE, 0, CELLOPT_VALIDATE},
    {CPI_HIDDEN, 0, CELLOPT_HIDDEN},
    {CPI_PRINTBORDER, 1, CELLPRINT_BORDER},
    {CPI_PRINTCONTENT, 1, CELLPRINT_CONTENT},
    {CPI_PRINTCHECK, 1, CELLPRINT_CHECK},
    {CPI_PRINTBACKGROUND, 1, CELLPRINT_BACKGROUND},
    {CPI_SHOWTIP, 0, CELLOPT_SHOWTIP},
    {CPI_NOFOCUS, 0, CELLOPT_NOFOCUS},
    {CPI_3D, 0, CELLOPT_3D},
    {CPI_CURRENCY, 2, CELLSTYLE_CURRENCY},
    {CPI_THOUSANDS, 2, CELLSTYLE_THOUSANDS},
    {CPI_FITRECT, 2, CELLSTYLE_FITRECT},
};

// Read-only style bits of the edit cell.
constexpr BitProperty g_editStyleProperties[] = {
    {CPI_EDIT_MULTILINE, 2, CELLSTYLE_MULTILINE},
    {CPI_EDIT_WANTRETURN, 2, CELLSTYLE_WANTRETURN},
    {CPI_EDIT_AUTOHSCROLL, 2, CELLSTYLE_AUTOHSCROLL},
    {CPI_EDIT_AUTOVSCROLL, 2, CELLSTYLE_AUTOVSCROLL},
    {CPI_EDIT_PASSWORD, 2, CELLSTYLE_PASSWORD},
    {CPI_EDIT_NUMERIC, 2, CELLSTYLE_NUMERIC},
    {CPI_EDIT_MULTILINE2, 2, CELLSTYLE_MULTILINE},
};

// Frame widths by property number: the nibble's shift.
struct WidthProperty
{
    UINT id;
    // Each width takes four bits, so it ranges from 0 to 15. Widths of top 1, left 2, bottom 3 and
    // right 4 are stored as 0x4321.
    int shift;
};
// The same shifts appear as plain numbers in GetContentRect and in CPictureCell::PictureArea and
// must be changed together.
constexpr WidthProperty g_widthProperties[] = {
    {CPI_BW_LEFT, 4},
    {CPI_BW_RIGHT, 12},
    {CPI_BW_TOP, 0},
    {CPI_BW_BOTTOM, 8},
    {CPI_BW_OBLIQUE45, 16},
    {CPI_BW_OBLIQUE135, 20},
};

}  // namespace

// ---------------------------------------------------------------- kind table

void RegisterCellKind(const CellKindRow& row)
{
    // A number outside the table is ignored, and a second row for the same kind replaces the
    // first.
    if (row.byKind < CELLKIND_COUNT)
        KindTable()[row.byKind] = row;
}

// The row is looked up anew each time, so a kind counts as known as soon as it has registered. A
// null result covers both a number out of range and a kind without a create function.
const CellKindRow* FindCellKind(BYTE byKind)
{
    if (byKind >= CELLKIND_COUNT || !KindTable()[byKind].create)
        return nullptr;
    return &KindTable()[byKind];
}

CTableCell* CTableCell::CreateKind(BYTE byKind, CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    const CellKindRow* row = FindCellKind(byKind);
    return row ? row->create(pCtrl, nId, strContent, rect) : nullptr;
}

// Makes a new cell of the wanted kind from any other cell, through that kind's copy function. The
// source is not changed, and null comes back if the kind is unknown or cannot be copied into.
CTableCell* CTableCell::ConvertKind(const CTableCell& src, BYTE byKind, int nMode)
{
    const CellKindRow* row = FindCellKind(byKind);
    return row && row->copy ? row->copy(src, nMode) : nullptr;
}

CTableCell* CTableCell::ReadNew(BYTE byKind, CTableCtrl* pCtrl, CFormArchive& ar, CString* pError)
{
    RECT empty{0, 0, 0, 0};
    // The number 0 and the empty rectangle are placeholders that the record overwrites. Holding
    // the cell in a unique_ptr frees it if reading fails halfway.
    std::unique_ptr<CTableCell> cell(CreateKind(byKind, pCtrl, 0, CString(), empty));
    if (!cell) {
        if (pError)
            pError->Format("cell kind %u is unknown", static_cast<unsigned>(byKind));
        return nullptr;
    }
    try {
        cell->Serialize(ar);
    } catch (CFormArchiveException* e) {
        // The text is copied out before Delete destroys the exception object.
        if (pError)
            *pError = e->m_strMessage;
        e->Delete();
        return nullptr;
    }
    // Ownership passes to the caller.
    return cell.release();
}

CString CTableCell::KindName(BYTE byKind)
{
    const CellKindRow* row = FindCellKind(byKind);
    if (row && row->pszName)
        return row->pszName;
    // The built-in name stands in for a kind that is not registered; a number beyond the table
    // gives an empty text.
    return byKind < CELLKIND_COUNT ? CString(g_kindNames[byKind]) : CString();
}

COLORREF LightenColor(COLORREF cr, int nAmount)
{
    // Each colour part is capped on its own, which keeps a sum from spilling into the neighbouring
    // part: 250 raised by 20 gives 255, not 270.
    auto up = [nAmount](int c) { return c + nAmount >= 256 ? 255 : c + nAmount; };
    return RGB(up(GetRValue(cr)), up(GetGValue(cr)), up(GetBValue(cr)));
}

UINT CCasePropValues::OptionId(int i)
{
    // The position of an entry is its meaning for callers that go by number, so the order has to
    // stay; an index outside 0 to 10 gives 0.
    static const UINT ids[11] = {CPI_READONLY, CPI_FOCUSRECT, CPI_DEFAULTVALID, CPI_RUNSCRIPT,
                                 CPI_LENGTHLIMIT, CPI_VALIDATE, CPI_HIDDEN, CPI_SHOWTIP,
                                 CPI_NOFOCUS, CPI_3D, CPI_FITRECT};
    return i >= 0 && i < 11 ? ids[i] : 0;
}

// ---------------------------------------------------------------- life

CTableCell::CTableCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : m_sContent(strContent), m_rect(rect), m_nId(nId), m_pCtrl(pCtrl)
{
    const COLORREF crWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    const COLORREF crWindow = ::GetSysColor(COLOR_WINDOW);
    m_crLeft = m_crRight = m_crTop = m_crBottom = m_crOblique45 = m_crOblique135 = crWindowText;
    m_crBack = crWindow;
    m_crText = crWindowText;
    m_crHidden = crWindow;
    m_lfFont = DefaultCellFont();
    // Set through SetProperty, which turns on single bits of the print word and leaves the others
    // alone.
    SetProperty(1, CPI_PRINTBORDER);
    SetProperty(1, CPI_PRINTCONTENT);
    SetProperty(1, CPI_PRINTCHECK);
}

// Mode 0 copies the whole cell, code map, tip text and database binding
// included, so that a kind change or an undo record keeps the user's code.
CTableCell::CTableCell(const CTableCell& src, int nMode)
    : CObject(),
      m_nMinLength(src.m_nMinLength),
      m_nMaxLength(src.m_nMaxLength),
      m_byHAlign(src.m_byHAlign),
      m_byVAlign(src.m_byVAlign),
      m_sDefault(src.m_sDefault),
      m_sMask(src.m_sMask),
      m_sName(src.m_sName),
      m_dwOptions(src.m_dwOptions),
      m_dwPrint(src.m_dwPrint),
      m_dwStyle(0),
      m_dwBorders(src.m_dwBorders),
      m_crLeft(src.m_crLeft),
      m_crRight(src.m_crRight),
      m_crTop(src.m_crTop),
      m_crBottom(src.m_crBottom),
      m_crOblique45(src.m_crOblique45),
      m_crOblique135(src.m_crOblique135),
      m_crBack(src.m_crBack),
      m_crText(src.m_crText),
      m_byKind(src.m_byKind),
      m_lfFont(src.m_lfFont),
      m_pCtrl(src.m_pCtrl),
      m_crHidden(src.m_crHidden),
      m_fPrintRatioX(src.m_fPrintRatioX),
      m_fPrintRatioY(src.m_fPrintRatioY),
      m_nPrintOffsetX(src.m_nPrintOffsetX),
      m_nPrintOffsetY(src.m_nPrintOffsetY)
{
    // The fields common to all modes are copied above. The style word starts at 0 in each mode
    // because its bits differ by kind, so a derived copy constructor takes it over itself, as
    // CPictureCell does for a picture source.
    switch (nMode) {
    case 0:
        m_sContent = src.m_sContent;
        m_nOrder = src.m_nOrder;
        m_rect = src.m_rect;
        // The copy keeps the same cell number, so it stands for the source and is not a second
        // cell beside it.
        m_nId = src.m_nId;
        m_sDBTable = src.m_sDBTable;
        m_byDBKeys = src.m_byDBKeys;
        m_sTipText = src.m_sTipText;
        m_mapCode = src.m_mapCode;
        break;
    case 1:
    case 2:
        // A cell meant to exist beside its source needs a number of its own; only without a form
        // is the old one reused. Content, tip text, database binding and code map are not taken
        // over.
        m_nId = m_pCtrl ? m_pCtrl->NextCellId() : src.m_nId;
        // Mode 2 also keeps the place in the tab order, mode 1 resets it to 0.
        m_nOrder = nMode == 2 ? src.m_nOrder : 0;
        m_rect = src.m_rect;
        break;
    default:
        break;
    }
}

CTableCell::~CTableCell() = default;

// ---------------------------------------------------------------- virtual defaults

int CTableCell::GetExtAlign() { return static_cast<int>(m_dwStyle >> 16); }
void CTableCell::GetContentEx(VARIANT*) {}
void CTableCell::SetContentEx(const VARIANT&) {}

void CTableCell::SetExtAlign(int nValue)
{
    // Adds the bits to those already in the high word, so a placement already set is not removed.
    // CPictureCell overrides this to replace it.
    if (m_byKind == CELLKIND_PICTURE)
        m_dwStyle |= static_cast<DWORD>(nValue) << 16;
}

void CTableCell::Invalidate()
{
    // A cell may exist before its form has a window, for example while a record is being read.
    if (!m_pCtrl || !m_pCtrl->GetSafeHwnd())
        return;
    CRect r(m_rect);
    // m_rect does not include scrolling, so the offsets are added to a copy: with m_nScrollY at
    // -50, a cell whose top is 200 is repainted at 150.
    r.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
    m_pCtrl->InvalidateRect(&r, TRUE);
}

// From here on come hooks that do nothing by default, so a kind overrides only those it needs. The
// defaults that return a value answer 0 or FALSE.
void CTableCell::ApplySpecialSheet(CSpecSheet*, const DWORD*) {}
void CTableCell::FillSpecialSheet(CSpecSheet*) {}
int CTableCell::OnContentChanged() { return 0; }
void CTableCell::OnRButtonUp(UINT, int, int) {}
void CTableCell::OnRButtonDown(UINT, int, int) {}
void CTableCell::OnLButtonUp(UINT, int, int) {}
void CTableCell::OnLButtonDown(UINT, int, int) {}
void CTableCell::OnKeyUp(UINT, UINT, UINT) {}
BOOL CTableCell::KeepsKey(UINT) const { return FALSE; }
void CTableCell::OnChar(UINT, UINT, UINT) {}
void CTableCell::OnSheetApplied(CTableCtrl*) {}
void CTableCell::Print(CDC*) {}
void CTableCell::Attach(CTableCtrl* pCtrl) { m_pCtrl = pCtrl; }
void CTableCell::OnControlSetFocus() {}

BOOL CTableCell::LeaveFocus()
{
    // A nonzero answer from the virtual OnKillFocus refuses the move, and then neither the repaint
    // nor the success result follows.
    if (OnKillFocus() != 0)
        return FALSE;
    Invalidate();
    return TRUE;
}

// A cell without a form counts as not running and never as the focus cell.
BOOL CTableCell::IsRunMode() const { return m_pCtrl && m_pCtrl->GetRuntimeState(); }
BOOL CTableCell::IsFocusCell() const { return m_pCtrl && m_pCtrl->GetFocusCell() == this; }

// ---------------------------------------------------------------- properties

DWORD CTableCell::GetProperty(UINT nId)
{
    // The order matters: word 0 is the options, 1 the print word, 2 the style.
    const DWORD* words[3] = {&m_dwOptions, &m_dwPrint, &m_dwStyle};
    for (const BitProperty& p : g_bitProperties)
        if (p.id == nId)
            return (*words[p.word] & p.bit) ? 1 : 0;
    for (const BitProperty& p : g_editStyleProperties)
        if (p.id == nId)
            return (*words[p.word] & p.bit) ? 1 : 0;
    for (const WidthProperty& p : g_widthProperties)
        if (p.id == nId)
            return static_cast<DWORD>(BorderWidth(p.shift));
    switch (nId) {
    case CPI_DATATYPE: return GetDataType();
    case CPI_MAXLENGTH: return static_cast<DWORD>(m_nMaxLength);
    case CPI_MINLENGTH: return static_cast<DWORD>(m_nMinLength);
    case CPI_HALIGN: return m_byHAlign;
    case CPI_VALIGN: return m_byVAlign;
    case CPI_ORDER: return m_nOrder;
    case CPI_BKCOLOR: return m_crBack;
    case CPI_TEXTCOLOR: return m_crText;
    case CPI_HIDDENCOLOR: return m_crHidden;
    case CPI_BC_LEFT: return m_crLeft;
    case CPI_BC_RIGHT: return m_crRight;
    case CPI_BC_TOP: return m_crTop;
    case CPI_BC_BOTTOM: return m_crBottom;
    case CPI_BC_OBLIQUE45: return m_crOblique45;
    case CPI_BC_OBLIQUE135: return m_crOblique135;
    // An unknown number gives 0, which a caller cannot tell from a property whose value is 0.
    default: return 0;
    }
}

// Follows the search order of GetProperty and returns at the first match. It only stores the
// value; repainting is left to the caller.
void CTableCell::SetProperty(DWORD dwValue, UINT nId)
{
    DWORD* words[3] = {&m_dwOptions, &m_dwPrint, &m_dwStyle};
    for (const BitProperty& p : g_bitProperties) {
        if (p.id == nId) {
            // Any nonzero value switches the bit on, so 2 works like 1.
            if (dwValue)
                *words[p.word] |= p.bit;
            else
                *words[p.word] &= ~p.bit;
            return;
        }
    }
    for (const WidthProperty& p : g_widthProperties) {
        if (p.id == nId) {
            // Clears the nibble before setting it, so the other five widths survive. Setting left
            // to 7 in 0x4321 gives 0x4371. Only the low four bits count: 18 is stored as 2.
            m_dwBorders = (m_dwBorders & ~(0x0Fu << p.shift)) | ((dwValue & 0x0Fu) << p.shift);
            return;
        }
    }
    switch (nId) {
    case CPI_DATATYPE:
        // The data type shares the print word with the print flags, so only its own bits are
        // exchanged. For other kinds the call has no effect.
        if (m_byKind == CELLKIND_EDIT)
            m_dwPrint = (m_dwPrint & ~CELLPRINT_DATATYPE) | (dwValue & CELLPRINT_DATATYPE);
        break;
    case CPI_MAXLENGTH: m_nMaxLength = static_cast<int>(dwValue); break;
    case CPI_MINLENGTH: m_nMinLength = static_cast<int>(dwValue); break;
    // Kept as a whole byte in memory, but the form file stores just four bits of each alignment,
    // so values above 15 do not survive saving.
    case CPI_HALIGN: m_byHAlign = static_cast<BYTE>(dwValue); break;
    case CPI_VALIGN: m_byVAlign = static_cast<BYTE>(dwValue); break;
    // Cut to 16 bits, the size of the tab order in the record.
    case CPI_ORDER: m_nOrder = static_cast<WORD>(dwValue); break;
    case CPI_BKCOLOR: m_crBack = dwValue; break;
    case CPI_TEXTCOLOR: m_crText = dwValue; break;
    case CPI_HIDDENCOLOR: m_crHidden = dwValue; break;
    case CPI_BC_LEFT: m_crLeft = dwValue; break;
    case CPI_BC_RIGHT: m_crRight = dwValue; break;
    case CPI_BC_TOP: m_crTop = dwValue; break;
    case CPI_BC_BOTTOM: m_crBottom = dwValue; break;
    case CPI_BC_OBLIQUE45: m_crOblique45 = dwValue; break;
    case CPI_BC_OBLIQUE135: m_crOblique135 = dwValue; break;
    default: break;
    }
}

void CTableCell::GetContentRect(RECT* pRect) const
{
    // Moves each side inward by its own frame width: left 10 and right 110 with widths 2 and 3
    // give 12 to 107. The two oblique widths play no part.
    pRect->left = m_rect.left + BorderWidth(4);
    pRect->top = m_rect.top + BorderWidth(0);
    pRect->right = m_rect.right - BorderWidth(12);
    pRect->bottom = m_rect.bottom - BorderWidth(8);
}

CRect CTableCell::GetContentRect() const
{
    CRect r;
    GetContentRect(&r);
    return r;
}

// ---------------------------------------------------------------- content

BOOL CTableCell::SetContent(const CString& strText, UINT nOption)
{
    switch (nOption) {
    case CCO_NORMAL: m_sContent = strText; return TRUE;
    case CCO_DEFAULT: m_sDefault = strText; return TRUE;
    case CCO_MASK: m_sMask = strText; return TRUE;
    case CCO_TIPTEXT: m_sTipText = strText; return FALSE;
    default: return FALSE;
    }
}

CString CTableCell::GetContent(UINT nOption)
{
    switch (nOption) {
    case CCO_NORMAL: return m_sContent;
    case CCO_DEFAULT: return m_sDefault;
    case CCO_MASK: return m_sMask;
    default: return CString();
    }
}

// ---------------------------------------------------------------- the cell record

void CTableCell::WriteCommon(CFormArchive& ar) const
{
    ar.WriteString(m_sTipText);
    // Two alignments in one byte, horizontal in the low half: horizontal 1 and vertical 2 are
    // written as 0x21.
    ar.WriteByte(static_cast<BYTE>((m_byHAlign & 0x0F) | ((m_byVAlign & 0x0F) << 4)));
    ar.WriteByte(m_byKind);
    ar.WriteByte(m_byDBKeys);
    ar.WriteString(m_sContent);
    ar.WriteString(m_sDefault);
    ar.WriteString(m_sMask);
    ar.WriteString(m_sName);
    ar.WriteString(m_sDBTable);
    ar.WriteDword(m_dwBorders);
    ar.WriteDword(m_dwPrint);
    ar.WriteDword(m_dwStyle);
    ar.WriteDword(m_dwOptions);
    ar.WriteLong(m_nMaxLength);
    ar.WriteLong(m_nMinLength);
    ar.WriteLong(m_lfFont.lfHeight);
    ar.WriteLong(m_lfFont.lfWidth);
    ar.WriteLong(m_lfFont.lfEscapement);
    ar.WriteLong(m_lfFont.lfOrientation);
    ar.WriteLong(m_lfFont.lfWeight);
    // The byte-sized font fields are gathered one by one, so the record does not depend on how the
    // structure is laid out in memory.
    const BYTE fontBytes[8] = {m_lfFont.lfItalic, m_lfFont.lfUnderline, m_lfFont.lfStrikeOut,
                               m_lfFont.lfCharSet, m_lfFont.lfOutPrecision, m_lfFont.lfClipPrecision,
                               m_lfFont.lfQuality, m_lfFont.lfPitchAndFamily};
    ar.WriteBytes(fontBytes, sizeof(fontBytes));
    // The length is bounded by the field size because a name that fills the array would have no
    // terminator.
    ar.WriteString(CString(m_lfFont.lfFaceName, static_cast<int>(strnlen(m_lfFont.lfFaceName, LF_FACESIZE))));
    ar.WriteLong(m_rect.left);
    ar.WriteLong(m_rect.top);
    ar.WriteLong(m_rect.right);
    ar.WriteLong(m_rect.bottom);
    // Frame colours in the record's order: left, top, right, bottom.
    const COLORREF colours[9] = {m_crBack, m_crText, m_crLeft, m_crTop, m_crRight, m_crBottom, m_crOblique45, m_crOblique135, m_crHidden};
    for (COLORREF cr : colours)
        ar.WriteDword(cr);
    ar.WriteWord(m_nOrder);
    ar.WriteLong(m_nPrintOffsetX);
    ar.WriteLong(m_nPrintOffsetY);
    // Stored as a fraction over 10000, so 1.25 is written as 12500 and 10000. Digits beyond the
    // fourth decimal are cut off.
    ar.WriteLong(static_cast<LONG>(m_fPrintRatioX * 10000.0f));
    ar.WriteLong(10000);
    ar.WriteLong(static_cast<LONG>(m_fPrintRatioY * 10000.0f));
    ar.WriteLong(10000);
    ar.WriteLong(m_nId);
    // Three numbers and four texts hold reserved places. ReadCommon reads and discards them, so
    // they must be written even though they say nothing.
    for (int i = 0; i < 3; ++i)
        ar.WriteDword(0);
    for (int i = 0; i < 4; ++i)
        ar.WriteString(CString());
    ar.WriteStringMap(m_mapCode);
}

// Fills the caller's structure and changes nothing in the cell, so a damaged record can be given
// up at any field. The words passed along with each read name the field concerned.
void CTableCell::ReadCommon(CFormArchive& ar, CommonRecord* r)
{
    // Records up to version 2.3 start directly with the alignment byte; for them the tip text
    // stays as the structure has it.
    if (ar.GetVersion() > FORM_VERSION_23)
        r->sTipText = ar.ReadString("tip text");
    r->byAlign = ar.ReadByte("alignment");
    r->byKind = ar.ReadByte("kind");
    // A derived kind reads fields of its own after this record, so a different kind here would
    // make it misread the rest.
    if (r->byKind != m_byKind)
        CFormArchive::Fail("kind", "the record's kind differs from the cell's");
    r->byDBKeys = ar.ReadByte("database keys");
    r->sContent = ar.ReadString("content");
    r->sDefault = ar.ReadString("default");
    r->sMask = ar.ReadString("mask");
    r->sName = ar.ReadString("name");
    r->sDBTable = ar.ReadString("database table");
    r->dwBorders = ar.ReadDword("frame widths");
    r->dwPrint = ar.ReadDword("print options");
    r->dwStyle = ar.ReadDword("style");
    r->dwOptions = ar.ReadDword("options");
    r->nMaxLength = ar.ReadLong("maximum length");
    r->nMinLength = ar.ReadLong("minimum length");
    r->lf.lfHeight = ar.ReadLong("font");
    r->lf.lfWidth = ar.ReadLong("font");
    r->lf.lfEscapement = ar.ReadLong("font");
    r->lf.lfOrientation = ar.ReadLong("font");
    r->lf.lfWeight = ar.ReadLong("font");
    BYTE fontBytes[8];
    ar.ReadBytes(fontBytes, sizeof(fontBytes), "font");
    r->lf.lfItalic = fontBytes[0];
    r->lf.lfUnderline = fontBytes[1];
    r->lf.lfStrikeOut = fontBytes[2];
    r->lf.lfCharSet = fontBytes[3];
    r->lf.lfOutPrecision = fontBytes[4];
    r->lf.lfClipPrecision = fontBytes[5];
    r->lf.lfQuality = fontBytes[6];
    r->lf.lfPitchAndFamily = fontBytes[7];
    CString face = ar.ReadString("face name");
    // A face name longer than the field is cut on a character boundary.
    std::size_t n = mx::CutLength(face.str(), LF_FACESIZE - 1);
    // At most LF_FACESIZE - 1 bytes are copied, which leaves room for the terminator set next.
    std::memcpy(r->lf.lfFaceName, face.GetString(), n);
    r->lf.lfFaceName[n] = '\0';
    r->rect.left = ar.ReadLong("rectangle");
    r->rect.top = ar.ReadLong("rectangle");
    r->rect.right = ar.ReadLong("rectangle");
    r->rect.bottom = ar.ReadLong("rectangle");
    // Filled in the order WriteCommon uses, back and text colour first; ApplyCommon hands them out
    // by index.
    for (COLORREF& cr : r->colours)
        cr = ar.ReadDword("colours");
    r->nOrder = ar.ReadWord("tab order");
    r->nOffsetX = ar.ReadLong("print offsets");
    r->nOffsetY = ar.ReadLong("print offsets");
    // Two fractions, numerator before denominator, horizontal first: 12500 and 10000 give 1.25.
    LONG ratio[4];
    for (LONG& v : ratio)
        v = ar.ReadLong("print ratios");
    // A zero denominator would divide by zero: the ratio stays 1.
    r->fRatioX = ratio[1] ? static_cast<float>(ratio[0]) / static_cast<float>(ratio[1]) : 1.0f;
    r->fRatioY = ratio[3] ? static_cast<float>(ratio[2]) / static_cast<float>(ratio[3]) : 1.0f;
    r->nId = ar.ReadLong("cell number");
    for (int i = 0; i < 3; ++i)
        ar.ReadDword("reserved");
    for (int i = 0; i < 4; ++i)
        ar.ReadString("reserved");
    r->code = ar.ReadStringMap("code map");
}

// Runs after the whole record has been read. It cannot fail on a field, so the cell goes from its
// old state to the new one complete. The kind is not assigned, since ReadCommon has already
// checked that it is equal.
void CTableCell::ApplyCommon(const CommonRecord& r)
{
    m_sTipText = r.sTipText;
    // Undoes the packing of WriteCommon: 0x21 gives horizontal 1 and vertical 2.
    m_byHAlign = r.byAlign & 0x0F;
    m_byVAlign = r.byAlign >> 4;
    m_byDBKeys = r.byDBKeys;
    m_sContent = r.sContent;
    m_sDefault = r.sDefault;
    m_sMask = r.sMask;
    m_sName = r.sName;
    m_sDBTable = r.sDBTable;
    m_dwBorders = r.dwBorders;
    m_dwPrint = r.dwPrint;
    // Brings in the whole style word, which for a picture cell includes its placement in the high
    // word.
    m_dwStyle = r.dwStyle;
    m_dwOptions = r.dwOptions;
    m_nMaxLength = r.nMaxLength;
    m_nMinLength = r.nMinLength;
    m_lfFont = r.lf;
    m_rect = r.rect;
    m_crBack = r.colours[0];
    m_crText = r.colours[1];
    m_crLeft = r.colours[2];
    m_crTop = r.colours[3];
    m_crRight = r.colours[4];
    m_crBottom = r.colours[5];
    m_crOblique45 = r.colours[6];
    m_crOblique135 = r.colours[7];
    m_crHidden = r.colours[8];
    m_nOrder = r.nOrder;
    m_nPrintOffsetX = r.nOffsetX;
    m_nPrintOffsetY = r.nOffsetY;
    m_fPrintRatioX = r.fRatioX;
    m_fPrintRatioY = r.fRatioY;
    m_nId = r.nId;
    // Emptied first, so that code the cell had before and the record lacks does not remain.
    m_mapCode.clear();
    for (const auto& [key, value] : r.code)
        m_mapCode[key] = value;
}

// Enough for a kind with no fields of its own. A kind that has some overrides it and calls
// WriteCommon, ReadCommon and ApplyCommon itself, as CPictureCell does, because its fields follow
// the common part.
void CTableCell::Serialize(CFormArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCommon(ar);
        return;
    }
    CommonRecord rec;
    ReadCommon(ar, &rec);
    ApplyCommon(rec);
}

void CTableCell::EmptyForMove()
{
    // Goes through the virtual SetContent, so a kind that keeps more than text can clear that as
    // well. Name, default, mask and code map stay.
    SetContent(CString(), CCO_NORMAL);
    Invalidate();
}
