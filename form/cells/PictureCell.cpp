// The picture cell: construction and copies, content by file, memory handle
// and byte array, the placements on screen and on paper, the record after
// the common one, and focus.
#include "PictureCell.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "ButtonCell.h"
#include "MxFile.h"
#include "MxGlobalMem.h"
#include "MxMessageBox.h"
#include "SpecSheet.h"
#include "TableCtrl.h"

namespace {

CTableCell* CreatePicture(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    return new CPictureCell(pCtrl, nId, strContent, rect);
}

CTableCell* CopyPicture(const CTableCell& src, int nMode) { return new CPictureCell(src, nMode); }

// Constructed during static initialisation, which puts the picture kind into the table before
// CreateKind or ConvertKind can be asked for it.
const CCellKindRegistrar g_pictureKind({CELLKIND_PICTURE, "图形框", &CreatePicture, &CopyPicture});

// The placement sits in the high word: 4 | 32 is 36, so the style word becomes 0x00240000 and
// GetExtAlign gives 36 back.
const DWORD kCentred = static_cast<DWORD>(CEA_STYLE_HMID | CEA_STYLE_VMID) << 16;

// A handle number given as decimal text; an unknown number (no block
// behind it in the platform's table) gives null.
HGLOBAL HandleFromText(const CString& s)
{
    // The whole text has to be a number. "120" passes, while "", "120x" and "0" give null, because
    // strtoull either stops short of the terminator, reads no digit, or yields zero.
    const char* p = s;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(p, &end, 10);
    if (end == p || *end != '\0' || n == 0)
        return nullptr;
    HGLOBAL h = reinterpret_cast<HGLOBAL>(static_cast<uintptr_t>(n));
    // GlobalSize answers 0 for a value that is no live block, so such a number is turned away
    // before SetContent tries to lock it.
    return ::GlobalSize(h) ? h : nullptr;
}

CString HandleText(HGLOBAL h)
{
    CString s;
    s.Format("%u", static_cast<unsigned>(reinterpret_cast<uintptr_t>(h)));
    return s;
}

// One axis of an anchored placement: the destination start and the source
// start (in drawn units) of a picture drawn at size w in an area of size a.
struct Span
{
    int dest, source, length;
};
// Places one axis; nStart is the area's left or top edge. The length is never more than the area
// or the drawn picture, so an oversized picture is cropped and not shrunk. All results are in
// drawn units, and Place turns the source part into picture pixels.
Span Anchor(int nStart, int a, int w, int nAnchor)
{
    switch (nAnchor) {
    case 0: {  // near edge
        const int v = std::min(w, a);
        return {nStart, 0, v};
    }
    case 1: {  // far edge: the picture's far part flush with it
        const int v = std::min(w, a);
        // With w 100 in an area of 60 the source starts at 40 and the destination at nStart. With
        // w 40 in an area of 100 the source starts at 0 and the destination at nStart + 60.
        return {nStart + a - v, w - v, v};
    }
    default: {  // centre: both sizes made even first
        // With w 101 and a 60 the sizes become 100 and 60, so the source starts at 20 and the
        // picture fills the area. A size of 1 becomes 0, which gives a length of 0 that Place has
        // to drop.
        const int we = w & ~1, ae = a & ~1;
        const int v = std::min(we, ae);
        return {nStart + (a - v) / 2, (we - v) / 2, v};
    }
    }
}

// Translates the placement bits into the anchor numbers of Anchor: 0 near, 1 far, 2 centre. Left
// is tested first and would win over right, but Place lets through just one bit per axis.
int HorizontalAnchor(int nAlign)
{
    if (nAlign & CEA_STYLE_LEFT)
        return 0;
    if (nAlign & CEA_STYLE_RIGHT)
        return 1;
    return (nAlign & CEA_STYLE_HMID) ? 2 : -1;
}

int VerticalAnchor(int nAlign)
{
    if (nAlign & CEA_STYLE_TOP)
        return 0;
    if (nAlign & CEA_STYLE_BOTTOM)
        return 1;
    return (nAlign & CEA_STYLE_VMID) ? 2 : -1;
}

// Scales a drawn length back to picture pixels, rounding toward zero: 50 units of a picture 200
// pixels wide drawn at 100 are 100 pixels. The product is formed in 64 bits because two int sizes
// multiplied can exceed an int. A drawn size of 0 returns v unscaled instead of dividing by it.
int Back(int v, int nPic, int nDrawn) { return nDrawn ? static_cast<int>(static_cast<long long>(v) * nPic / nDrawn) : v; }

}  // namespace

CPictureCell::CPictureCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : CTableCell(pCtrl, nId, strContent, rect)
{
    m_byKind = CELLKIND_PICTURE;
    m_dwStyle = kCentred;
}

// The base copy sets the style word to 0 for every mode, so the placement has to be carried over
// here. A source of another kind has no picture or placement to give, so the cell starts empty,
// centred and with the compression flag off, whereas a newly created cell has that flag on.
CPictureCell::CPictureCell(const CTableCell& src, int nMode) : CTableCell(src, nMode)
{
    if (src.m_byKind == CELLKIND_PICTURE) {
        // The kind byte is what justifies this cast, so it must be tested on the source before any
        // picture member is read.
        const auto& p = static_cast<const CPictureCell&>(src);
        m_pic = p.m_pic;
        m_dwCompressed = p.m_dwCompressed;
        m_dwStyle = p.m_dwStyle;
    } else {
        m_dwCompressed = 0;
        m_dwStyle = kCentred;
    }
    // The base constructor copied the source's kind number, which is wrong after a conversion from
    // another kind.
    m_byKind = CELLKIND_PICTURE;
}

CPictureCell::~CPictureCell() = default;

CTableCell* CPictureCell::Clone(int nMode) { return new CPictureCell(*this, nMode); }

// Replaces the placement where the base method would add bits to it. Going from 36 (centred) to 9
// (left, top) by OR would give 45, two anchors on each axis, and Place would draw nothing. The low
// word of the style becomes 0.
void CPictureCell::SetExtAlign(int nValue) { m_dwStyle = static_cast<DWORD>(nValue) << 16; }

// ---------------------------------------------------------------- content

BOOL CPictureCell::TakeBytes(const BYTE* p, size_t n, int nKind)
{
    // Emptying comes first, so bytes that fail to decode, or a length of 0, leave the cell without
    // a picture and not with the former one.
    m_pic.Clear();
    return n ? m_pic.LoadFromMemory(p, n, nKind) : FALSE;
}

// For a file name the picture is loaded from disk, for the two data options from a global memory
// block whose handle is given as decimal text. The remaining options go to the base class, which
// stores the text.
BOOL CPictureCell::SetContent(const CString& strText, UINT nOption)
{
    switch (nOption) {
    case CCO_FILENAME: {
        CString path = strText;
        if (path.IsEmpty()) {
            // An empty name asks the user. Leaving the dialog without a file returns before
            // anything is cleared, so the old picture stays.
            if (!ChoosePictureFile(m_pCtrl, path))
                return FALSE;
        }
        m_pic.Clear();
        m_dwCompressed = 0;
        // The question is put only while the form is not running. At run time, or in a cell
        // without a form, the flag stays 0 and the picture is kept as BMP in the form stream.
        if (m_pCtrl && !m_pCtrl->GetRuntimeState() &&
            AfxMessageBox("Save picture compressed?", MB_YESNO | MB_ICONQUESTION) == IDYES)
            m_dwCompressed = 1;
        if (!m_pic.LoadFromFile(path, 0, m_dwCompressed)) {
            // Separates a file that does not exist from one that cannot be loaded: only the first
            // gets a message, while both return FALSE with the picture already emptied.
            if (::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES) {
                CString msg;
                msg.Format("找不到文件 '%s'!", path.GetString());
                AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
            }
            Invalidate();
            return FALSE;
        }
        if (m_pCtrl)
            m_pCtrl->SetModifiedFlag();
        Invalidate();
        return TRUE;
    }
    case CCO_PIC_BMP_DATA:
    case CCO_PIC_JPG_DATA: {
        // The handle goes through the platform's table: a number naming no
        // block is refused and the cell keeps its picture.
        HGLOBAL h = HandleFromText(strText);
        if (!h)
            return FALSE;
        const SIZE_T n = ::GlobalSize(h);
        const auto* p = static_cast<const BYTE*>(::GlobalLock(h));
        if (!p)
            return FALSE;
        // The bytes belong to the block, so decoding has to finish before the unlock. The block is
        // not freed here and stays with the caller.
        TakeBytes(p, n, nOption == CCO_PIC_BMP_DATA ? PICKIND_BMP : PICKIND_JPG);
        ::GlobalUnlock(h);
        Invalidate();
        return TRUE;
    }
    default:
        // This branch empties the picture whichever of the other options was given, before the
        // base picks the field for the text. EmptyForMove of the base class arrives here too,
        // since it calls the virtual SetContent.
        m_pic.Clear();
        return CTableCell::SetContent(strText, nOption);
    }
}

CString CPictureCell::GetContent(UINT nOption)
{
    if (nOption == CCO_PIC_BMP_DATA || nOption == CCO_PIC_JPG_DATA) {
        // The picture is written to a global block whose handle travels to the caller as decimal
        // text, the form HandleFromText reads. This method neither keeps nor frees the block;
        // without one the text is empty.
        HGLOBAL h = m_pic.SaveToMemory(nOption == CCO_PIC_BMP_DATA ? PICKIND_BMP : PICKIND_JPG);
        return h ? HandleText(h) : CString();
    }
    return CTableCell::GetContent(nOption);
}

void CPictureCell::GetContentEx(VARIANT* pVar)
{
    if (!pVar)
        return;
    std::vector<BYTE> jpeg;
    m_pic.SaveJpegBytes(jpeg, 75, TRUE);
    // The array is made before the caller's variant is cleared, so a failed allocation leaves the
    // variant as it was.
    SAFEARRAY* psa = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(jpeg.size()));
    if (!psa)
        return;
    // An empty vector may have a null data pointer, so the copy is skipped; the caller then
    // receives an array of no elements.
    if (!jpeg.empty()) {
        void* pv = nullptr;
        ::SafeArrayAccessData(psa, &pv);
        std::memcpy(pv, jpeg.data(), jpeg.size());
        ::SafeArrayUnaccessData(psa);
    }
    ::VariantClear(pVar);
    pVar->vt = VT_ARRAY | VT_UI1;
    // The variant owns the array from here on, and VariantClear on the caller's side releases it.
    pVar->parray = psa;
}

void CPictureCell::SetContentEx(const VARIANT& var)
{
    // The picture goes before the type is looked at, so a variant that is not a byte array serves
    // to empty the cell.
    m_pic.Clear();
    if (var.vt != (VT_ARRAY | VT_UI1) || !var.parray) {
        Invalidate();
        return;
    }
    // These start values describe an empty array, so bounds that cannot be read lead to no access
    // at all.
    LONG lo = 0, hi = -1;
    ::SafeArrayGetLBound(var.parray, 1, &lo);
    ::SafeArrayGetUBound(var.parray, 1, &hi);
    if (hi >= lo) {
        void* pv = nullptr;
        if (SUCCEEDED(::SafeArrayAccessData(var.parray, &pv)) && pv) {
            const auto* p = static_cast<const BYTE*>(pv);
            // Both bounds are inclusive: 0 to 9 is 10 bytes.
            const size_t n = static_cast<size_t>(hi - lo + 1);
            // BMP files begin with the letters BM; everything else is tried as JPEG. The length
            // test comes first so that a one-byte array is not read past its end.
            TakeBytes(p, n, n >= 2 && p[0] == 'B' && p[1] == 'M' ? PICKIND_BMP : PICKIND_JPG);
            ::SafeArrayUnaccessData(var.parray);
        }
    }
    Invalidate();
}

// ---------------------------------------------------------------- placing and drawing

std::vector<CPictureCell::Piece> CPictureCell::Place(int nAlign, const CRect& A, int nW, int nH, int nPicW, int nPicH)
{
    std::vector<Piece> pieces;
    const int aw = A.Width(), ah = A.Height();
    // The later divisions and loops rely on this test: a drawn width of 0 would keep the tile loop
    // from advancing. An area whose frame widths use up the cell also ends here.
    if (nW <= 0 || nH <= 0 || nPicW <= 0 || nPicH <= 0 || aw <= 0 || ah <= 0)
        return pieces;
    // Tiling must be the whole value; combined with an anchor bit it fails the test further down
    // and gives no piece.
    if (nAlign == CEA_STYLE_TILE) {
        for (int y = A.top; y < A.bottom; y += nH)
            for (int x = A.left; x < A.right; x += nW) {
                // The last column and row are cropped, not squeezed. An area 100 wide with tiles
                // of 40 gets widths 40, 40 and 20; if the picture has 80 pixels, the last tile
                // shows its first 40.
                const int dw = std::min(nW, A.right - x), dh = std::min(nH, A.bottom - y);
                pieces.push_back({CRect(0, 0, Back(dw, nPicW, nW), Back(dh, nPicH, nH)), CRect(x, y, x + dw, y + dh)});
            }
        return pieces;
    }
    if (nAlign == CEA_STYLE_FILLALL) {
        // The largest centred part of the picture with the area's aspect.
        CRect src(0, 0, nPicW, nPicH);
        // Compares the two aspects by cross multiplication, which avoids rounding. A 400 × 200
        // picture in a 100 × 100 area gives 40000 > 20000, so it is too wide: 200 columns are
        // kept, from 100 to 300, at full height. The drawn size nW × nH has no part in this
        // placement.
        if (static_cast<long long>(nPicW) * ah > static_cast<long long>(aw) * nPicH) {
            const int sw = static_cast<int>(static_cast<long long>(nPicH) * aw / ah);
            src.left = (nPicW - sw) / 2;
            src.right = src.left + sw;
        } else {
            const int sh = static_cast<int>(static_cast<long long>(nPicW) * ah / aw);
            src.top = (nPicH - sh) / 2;
            src.bottom = src.top + sh;
        }
        pieces.push_back({src, A});
        return pieces;
    }
    // One horizontal and one vertical anchor, nothing else.
    const int hBits = nAlign & 7, vBits = nAlign & 56;
    // Needs exactly one bit on each axis. 36 splits into 4 and 32 and passes; 0, or 3 with both
    // left and right set, shows no picture.
    if ((nAlign & ~63) || (hBits != 1 && hBits != 2 && hBits != 4) || (vBits != 8 && vBits != 16 && vBits != 32))
        return pieces;
    const int h = HorizontalAnchor(nAlign), v = VerticalAnchor(nAlign);
    const Span sx = Anchor(A.left, aw, nW, h), sy = Anchor(A.top, ah, nH, v);
    if (sx.length <= 0 || sy.length <= 0)
        return pieces;
    // Both source edges are scaled separately from drawn units. A picture 100 pixels wide, drawn
    // at 200 and centred in an area of 60, shows drawn units 70 to 130, which are pixels 35 to 65.
    pieces.push_back({CRect(Back(sx.source, nPicW, nW), Back(sy.source, nPicH, nH), Back(sx.source + sx.length, nPicW, nW),
                            Back(sy.source + sy.length, nPicH, nH)),
                      CRect(sx.dest, sy.dest, sx.dest + sx.length, sy.dest + sy.length)});
    return pieces;
}

CRect CPictureCell::PictureArea() const
{
    // The arguments are bit positions of the width nibbles in the borders word: 4 left, 0 top, 12
    // right, 8 bottom.
    CRect A(m_rect);
    A.left += BorderWidth(4);
    A.top += BorderWidth(0);
    A.right -= BorderWidth(12);
    A.bottom -= BorderWidth(8);
    return A;
}

void CPictureCell::DrawPicture(CDC* pDC, const CRect& A, int nW, int nH)
{
    // Where y counts up the page the pieces are placed from the top down
    // and turned over: a top anchor stays at the top.
    POINT probe[2] = {{0, 0}, {0, 100}};
    // Two logical points are sent through the current mapping; if the one with the larger y lands
    // higher on the device, logical y counts upwards.
    pDC->LPtoDP(probe, 2);
    const bool bUp = probe[1].y < probe[0].y;
    const CRect frame = bUp ? CRect(A.left, 0, A.right, A.Height()) : A;
    for (Piece p : Place(GetExtAlign(), frame, nW, nH, static_cast<int>(m_pic.GetWidth()), m_pic.GetHeight())) {
        // Mirrors the piece inside the area and keeps top below bottom in value. With A from 100
        // to 300, a piece at 0 to 50 goes to 250 to 300, the upper end of the page.
        if (bUp)
            p.dest = CRect(p.dest.left, A.bottom - p.dest.bottom, p.dest.right, A.bottom - p.dest.top);
        m_pic.Draw(pDC, p.source, p.dest);
    }
}

void CPictureCell::Draw(CDC* pDC)
{
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        DrawDesignView(pDC, wDisplay);
        return;
    }
    int w = static_cast<int>(m_pic.GetWidth()), h = m_pic.GetHeight();
    // Zoom scales the drawn size only; the area is already taken from m_rect. A zero denominator
    // in either direction leaves the picture at its own size.
    if (m_pCtrl && m_pCtrl->m_bZoomed && m_pCtrl->m_nZoomDenX && m_pCtrl->m_nZoomDenY) {
        w = w * m_pCtrl->m_nZoomNumX / m_pCtrl->m_nZoomDenX;
        h = h * m_pCtrl->m_nZoomNumY / m_pCtrl->m_nZoomDenY;
    }
    if (!m_pic.IsEmpty())
        DrawPicture(pDC, PictureArea(), w, h);
    // The base draws after the picture, so that text and frame come out on top of it.
    CTableCell::Draw(pDC);
}

void CPictureCell::Print(CDC* pDC)
{
    const CRect A = PictureArea();
    PrintPattern(pDC, 0, 0, [&](CDC* pPrintDC, const CRect& R) {
        // R is A at the print scales in page units: the picture's size
        // takes the same factors.
        if (!m_pic.IsEmpty() && A.Width() > 0 && A.Height() > 0) {
            // A picture 50 pixels wide in a cell area of 100 that prints 600 units wide is drawn
            // 300 wide, keeping its share of the cell. The width and height tests above keep the
            // divisors from being zero.
            const int w = static_cast<int>(static_cast<long long>(m_pic.GetWidth()) * R.Width() / A.Width());
            const int h = static_cast<int>(static_cast<long long>(m_pic.GetHeight()) * R.Height() / A.Height());
            DrawPicture(pPrintDC, R, w, h);
        }
        DrawCellText(pPrintDC, m_sContent, R, GetTextFormat() | DT_EDITCONTROL);
    });
}

// ---------------------------------------------------------------- the record

void CPictureCell::Serialize(CFormArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCommon(ar);
        ar.WriteDword(m_dwCompressed);
        // A picture that came in as a BMP may have no JPEG bytes yet; they are made before the
        // record is written as JPEG.
        if (m_dwCompressed && !m_pic.IsEmpty() && m_pic.JpegBytes().empty())
            m_pic.StoreAsJpegBytes();
        WriteCellPicture(ar, m_pic, m_dwCompressed ? PICKIND_JPG : PICKIND_BMP);
        return;
    }
    const DWORD version = ar.GetVersion();
    // A 2.7 record's layout is not known: reading on would misalign the
    // rest of the stream.
    if (version > FORM_VERSION_26)
        CFormArchive::Fail("picture cell", "record of an unknown version");
    CommonRecord rec;
    // Everything is read into locals and applied at the end, so a read that throws halfway leaves
    // the cell unchanged.
    ReadCommon(ar, &rec);
    // Records before version 2.3 carry no flag and keep the value the cell already has. Before 2.0
    // there is no picture either, and the cell ends up with an empty one.
    DWORD compressed = m_dwCompressed;
    CPictureData pic;
    if (version >= FORM_VERSION_20) {
        if (version >= FORM_VERSION_23)
            compressed = ar.ReadDword("picture flag");
        ReadCellPicture(ar, "picture", pic);  // read by its own kind word
    }
    ApplyCommon(rec);
    m_dwCompressed = compressed;
    m_pic = pic;
}

// ---------------------------------------------------------------- focus

void CPictureCell::OnSetFocus()
{
    CTableCell::OnSetFocus();
    // A hidden cell takes the focus call but is not marked as focused.
    m_bFocused = !IsHidden();
}

short CPictureCell::OnKillFocus()
{
    m_bFocused = FALSE;
    Invalidate();
    // The flag is cleared before the base decides; its result is what LeaveFocus tests, where
    // nonzero means the focus stays.
    return CTableCell::OnKillFocus();
}

void CPictureCell::EmptyForMove()
{
    m_pic.Clear();
    CTableCell::EmptyForMove();
}
