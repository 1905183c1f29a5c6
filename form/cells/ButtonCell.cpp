// The button cell: construction and copies, pressing by mouse and keys, the
// raised and flat faces with their pictures, printing, the record with its
// pictures in every version, and the button page transfer.
#include "ButtonCell.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "CellPictureRecord.h"
#include "MxCodePage.h"
#include "MxWinUser.h"
#include "TableCtrl.h"

namespace {

// Hooks the button kind into the cell factory and implements its cell: input, painting, printing,
// storage and the page transfer. Input handlers only change m_bPressed and m_bFocused, and Draw
// later turns those flags into the look of the button. Screen and paper share PlacePicture for the
// picture and Shade for the edge colours, while PrintFace ignores the pressed state. Serialize
// moves pictures through ReadCellPicture and WriteCellPicture, and fills the cell only after the
// whole record has been read. A click by key needs its two halves in order: OnKeyDown sets
// m_bPressed, and OnKeyUp fires Click if it is still set.
CTableCell* CreateButton(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    return new CButtonCell(pCtrl, nId, strContent, rect);
}

CTableCell* CopyButton(const CTableCell& src, int nMode) { return new CButtonCell(src, nMode); }

// The constructor of this file-scope object runs during static initialisation and hands over the
// two factory functions, so no other code here has to call a setup routine.
const CCellKindRegistrar g_buttonKind({CELLKIND_BUTTON, "按钮", &CreateButton, &CopyButton});

// A negative n darkens. The clamp matters because RGB keeps just the low byte of a channel: 220 +
// 64 = 284 would wrap to 28, nearly black, instead of stopping at 255.
COLORREF Shade(COLORREF cr, int n)
{
    auto ch = [n](int c) { return std::clamp(c + n, 0, 255); };
    return RGB(ch(GetRValue(cr)), ch(GetGValue(cr)), ch(GetBValue(cr)));
}

// One-pixel edge lines of F (inclusive right and bottom): top and left in
// one colour, bottom and right in the other.
void Edges(CDC* pDC, const CRect& f, COLORREF crTopLeft, COLORREF crBottomRight)
{
    pDC->FillSolidRect(f.left, f.top, f.Width() + 1, 1, crTopLeft);
    pDC->FillSolidRect(f.left, f.top, 1, f.Height() + 1, crTopLeft);
    // Bottom and right come last, so they own the two shared corners, bottom left and top right.
    pDC->FillSolidRect(f.left, f.bottom, f.Width() + 1, 1, crBottomRight);
    pDC->FillSolidRect(f.right, f.top, 1, f.Height() + 1, crBottomRight);
}

// Low byte first: 0x00000102 is appended as 02 01 00 00. ReadCellPicture uses it to put header
// words it has already consumed back into the record.
void PutDword(std::vector<BYTE>& v, DWORD d)
{
    for (int i = 0; i < 4; ++i)
        v.push_back(BYTE(d >> (8 * i)));
}

}  // namespace

// ---------------------------------------------------------------- pictures in the record

void WriteCellPicture(CFormArchive& ar, const CPictureData& pic, DWORD nKind)
{
    // No size goes ahead of the record, because its header holds the byte count that
    // ReadCellPicture works from.
    std::vector<BYTE> rec;
    pic.WriteRecord(rec, static_cast<int>(nKind));
    ar.WriteBytes(rec.data(), rec.size());
}

void ReadCellPicture(CFormArchive& ar, const char* pszItem, CPictureData& pic, int* pnKind)
{
    // The record's length comes from its own header: read it piece by
    // piece, then let the checked reader take the whole record.
    const CString tag = ar.ReadString(pszItem);
    if (tag != "PICTURE")
        CFormArchive::Fail(pszItem, "picture record without its tag");
    std::vector<BYTE> rec;
    // ReadString has already taken the text off the archive, so the tag is rebuilt as a length
    // byte of 7 followed by the seven letters of PICTURE.
    rec.push_back(static_cast<BYTE>(tag.GetLength()));
    rec.insert(rec.end(), LPCSTR(tag), LPCSTR(tag) + tag.GetLength());
    const DWORD version = ar.ReadDword(pszItem);
    const DWORD kind = ar.ReadDword(pszItem);
    const DWORD count = ar.ReadDword(pszItem);
    PutDword(rec, version);
    PutDword(rec, kind);
    PutDword(rec, count);
    // A BMP header has two more words than a JPG one: 8 tag bytes and 3 words make 20 bytes for
    // JPG, and 28 for BMP. An unknown kind must stop here, since the place where its data starts
    // cannot be told.
    if (kind == PICKIND_BMP) {
        PutDword(rec, ar.ReadDword(pszItem));
        PutDword(rec, ar.ReadDword(pszItem));
    } else if (kind != PICKIND_JPG)
        CFormArchive::Fail(pszItem, "picture record of an unknown kind");
    // Checked before the resize, so that a damaged count such as 0xFFFFFFFF ends in a read failure
    // and not in a huge allocation.
    if (count > ar.Left())
        CFormArchive::Fail(pszItem, "picture count past the end of the record");
    const size_t head = rec.size();
    rec.resize(head + count);
    if (count)
        ar.ReadBytes(rec.data() + head, count, pszItem);
    const char* why = nullptr;
    // The reader must use up exactly the bytes collected here. A smaller result means that header
    // and data disagree, and it fails the archive even if no reason was given.
    if (ReadPictureRecord(rec.data(), rec.size(), pic, pnKind, &why) != rec.size())
        CFormArchive::Fail(pszItem, why ? why : "picture record does not read");
}

// ---------------------------------------------------------------- life

CButtonCell::CButtonCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : CTableCell(pCtrl, nId, strContent, rect)
{
    // A caption centred in the button text colour: right-aligned dark blue
    // made a new button read as a label.
    m_byKind = CELLKIND_BUTTON;
    m_byHAlign = 1;
    // All three channels are 172, which leaves Shade room both ways: the raised outer edges come
    // out as 236 and 108 without reaching a limit.
    m_crBack = 0xACACAC;
    m_crText = ::GetSysColor(COLOR_BTNTEXT);
}

CButtonCell::CButtonCell(const CTableCell& src, int nMode) : CTableCell(src, nMode)
{
    // The kind byte is what makes the cast below valid. A source of another kind gives only its
    // common part, and the button fields keep their defaults. Focus and pressed state are not
    // copied, so a copy starts released.
    if (src.m_byKind == CELLKIND_BUTTON) {
        const auto& b = static_cast<const CButtonCell&>(src);
        m_nNormalKind = b.m_nNormalKind;
        m_nPressedKind = b.m_nPressedKind;
        m_bFlat = b.m_bFlat;
        m_picThird = b.m_picThird;
        m_picPressed = b.m_picPressed;
        m_picNormal = b.m_picNormal;
        m_sThirdFile = b.m_sThirdFile;
        m_sPressedFile = b.m_sPressedFile;
        m_sNormalFile = b.m_sNormalFile;
        m_dwStyle = b.m_dwStyle;
    }
    // Set last, so the new cell is a button whatever kind the source had.
    m_byKind = CELLKIND_BUTTON;
}

CTableCell* CButtonCell::Clone(int nMode) { return new CButtonCell(*this, nMode); }

BOOL CButtonCell::SetContent(const CString& strText, UINT nOption)
{
    const BOOL r = CTableCell::SetContent(strText, nOption);
    // The change hook and the repaint run whatever the base returned; the result is only passed on
    // to the caller.
    OnContentChanged();
    Invalidate();
    return r;
}

// ---------------------------------------------------------------- focus and input

void CButtonCell::OnSetFocus()
{
    CTableCell::OnSetFocus();
    m_bFocused = TRUE;
    Invalidate();
}

short CButtonCell::OnKillFocus()
{
    m_bFocused = FALSE;
    CTableCell::OnKillFocus();
    return 0;
}

// Leaving also lets the button up. A Space released after the focus has gone therefore finds
// m_bPressed FALSE in OnKeyUp and fires nothing.
BOOL CButtonCell::LeaveFocus()
{
    OnKillFocus();
    m_bPressed = FALSE;
    Invalidate();
    return TRUE;
}

void CButtonCell::OnLButtonDown(UINT, int, int)
{
    m_bPressed = TRUE;
    Invalidate();
}

void CButtonCell::OnLButtonUp(UINT, int, int)
{
    if (!IsFocusCell())
        return;
    m_bPressed = FALSE;
    Invalidate();
}

void CButtonCell::OnMouseMove(UINT nFlags, int x, int y)
{
    // Dragging with the left button held lets the face up outside the cell and presses it again on
    // return. The comparison below limits repaints to the moments when the pointer crosses the
    // edge.
    if (IsFocusCell() && (nFlags & MK_LBUTTON)) {
        const BOOL inside = HitTest(x, y);
        if (inside != m_bPressed) {
            m_bPressed = inside;
            Invalidate();
        }
    }
    CTableCell::OnMouseMove(nFlags, x, y);
}

void CButtonCell::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CTableCell::OnKeyDown(nChar, nRepCnt, nFlags);
    if (nChar == VK_SPACE || (nChar == VK_RETURN && TakesEnter())) {
        m_bPressed = TRUE;
        Invalidate();
    } else
        PostMoveFocus(nChar == VK_RETURN ? VK_TAB : nChar);
}

void CButtonCell::OnKeyUp(UINT nChar, UINT, UINT)
{
    // A key-up counts only if the press is still pending, for example not when Space went down in
    // another cell before the focus came here.
    if (!(nChar == VK_SPACE || (nChar == VK_RETURN && TakesEnter())) || !m_bPressed)
        return;
    Invalidate();
    // The state is reset before the events go out, so a Click handler already sees a released
    // button.
    m_bPressed = FALSE;
    if (!m_pCtrl)
        return;
    m_pCtrl->FireEventCode("Click", m_sName);
    m_pCtrl->FireCellClick(m_sName);
}

// ---------------------------------------------------------------- drawing

void CButtonCell::PlacePicture(const CRect& f, int w, int h, int znx, int zdx, int zny, int zdy, CRect* pDest, CRect* pSource)
{
    // A zero denominator counts as 1 to avoid dividing by zero. A zero numerator is caught below,
    // where the source size would divide by it.
    zdx = zdx ? zdx : 1;
    zdy = zdy ? zdy : 1;
    const int zw = w * znx / zdx, zh = h * zny / zdy;
    const int dw = zw < f.Width() ? zw : f.Width();
    const int dh = zh < f.Height() ? zh : f.Height();
    const int x = zw < f.Width() ? f.left + (f.Width() - zw) / 2 : f.left;
    const int y = zh < f.Height() ? f.top + (f.Height() - zh) / 2 : f.top;
    *pDest = CRect(x, y, x + dw, y + dh);
    *pSource = CRect(0, 0, znx ? dw * zdx / znx : dw, zny ? dh * zdy / zny : dh);
}

// Expects F with inclusive right and bottom. Flat and raised both shrink it by two pixels a side,
// so the contents sit in the same place either way.
void CButtonCell::DrawFace(CDC* pDC, CRect& f)
{
    if (m_bFlat) {
        Edges(pDC, f, Shade(m_crBack, -48), Shade(m_crBack, -48));
        f.DeflateRect(2, 2);
        return;
    }
    // Pressing swaps light and dark on both rings, which makes the raised face look sunken.
    const int s = m_bPressed ? -1 : 1;
    Edges(pDC, f, Shade(m_crBack, 64 * s), Shade(m_crBack, -64 * s));
    f.DeflateRect(1, 1);
    Edges(pDC, f, Shade(m_crBack, 32 * s), Shade(m_crBack, -32 * s));
    f.DeflateRect(1, 1);
}

void CButtonCell::Draw(CDC* pDC)
{
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        DrawDesignView(pDC, wDisplay);
        return;
    }
    CRect f = GetContentRect();
    // Edges counts right and bottom as part of the face. A content rectangle of 0,0,100,30 becomes
    // 0,0,99,29, then 2,2,97,27 after DrawFace; adding the pixel back and shrinking by one leaves
    // 3,3,97,27 for the picture.
    f.right -= 1;
    f.bottom -= 1;
    DrawFace(pDC, f);
    pDC->FillSolidRect(f.left, f.top, f.Width() + 1, f.Height() + 1, m_crBack);
    f.right += 1;
    f.bottom += 1;
    f.DeflateRect(1, 1);
    if (m_bPressed)
        f.OffsetRect(-2, -1);
    // Without a pressed picture the normal one stays in use, so the shift above is what shows the
    // press.
    const CPictureData* pic = m_bPressed && !m_picPressed.IsEmpty() ? &m_picPressed : (!m_picNormal.IsEmpty() ? &m_picNormal : nullptr);
    if (pic) {
        const bool zoom = m_pCtrl && m_pCtrl->m_bZoomed;
        CRect dest, source;
        PlacePicture(f, static_cast<int>(pic->GetWidth()), pic->GetHeight(), zoom ? m_pCtrl->m_nZoomNumX : 1,
                     zoom ? m_pCtrl->m_nZoomDenX : 1, zoom ? m_pCtrl->m_nZoomNumY : 1, zoom ? m_pCtrl->m_nZoomDenY : 1, &dest, &source);
        pic->Draw(pDC, source, dest);
    }
    CRect caption = GetContentRect();
    caption.DeflateRect(3, 3);
    if (m_bPressed)
        caption.OffsetRect(-1, -1);
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    DrawCellText(pDC, m_sContent, caption, GetTextFormat() | DT_EDITCONTROL);
    // The local font must be out of the device context before its destructor deletes it.
    pDC->SelectObject(pOld);
    if (m_bFocused) {
        pDC->SetBkColor(RGB(255, 255, 255));
        // DrawFocusRect inverts pixels, so it comes last and once per paint; a second call would
        // erase the frame.
        pDC->DrawFocusRect(&caption);
    }
}

void CButtonCell::PrintFace(CDC* pDC, const CRect& rect)
{
    // Edge bands one screen pixel thick in page units; the upper edge is the
    // one higher on the device, whichever way the mapping mode counts y.
    const int t = std::max(1, static_cast<int>(std::lround(static_cast<double>(rect.Width()) / std::max(GetContentRect().Width(), 1))));
    POINT probe[2] = {{0, 0}, {0, 100}};
    pDC->LPtoDP(probe, 2);
    // In a mode where y grows upwards, logical 100 lies higher on the device than 0, so the upper
    // edge is then the numerically larger side of the normalised rectangle.
    const bool bUp = probe[1].y < probe[0].y;
    pDC->FillSolidRect(&rect, m_crBack);
    auto edges = [&](const CRect& f, COLORREF crTopLeft, COLORREF crBottomRight) {
        const CRect upper = bUp ? CRect(f.left, f.bottom - t, f.right, f.bottom) : CRect(f.left, f.top, f.right, f.top + t);
        const CRect lower = bUp ? CRect(f.left, f.top, f.right, f.top + t) : CRect(f.left, f.bottom - t, f.right, f.bottom);
        pDC->FillSolidRect(&upper, crTopLeft);
        pDC->FillSolidRect(f.left, f.top, t, f.Height(), crTopLeft);
        pDC->FillSolidRect(&lower, crBottomRight);
        pDC->FillSolidRect(f.right - t, f.top, t, f.Height(), crBottomRight);
    };
    CRect f(rect);
    if (m_bFlat) {
        edges(f, Shade(m_crBack, -48), Shade(m_crBack, -48));
        return;
    }
    edges(f, Shade(m_crBack, 64), Shade(m_crBack, -64));
    f.DeflateRect(t, t);
    edges(f, Shade(m_crBack, 32), Shade(m_crBack, -32));
}

void CButtonCell::Print(CDC* pDC)
{
    // The face prints with the content: a caption alone on paper does not
    // read as a button.
    PrintPattern(pDC, 1, 1, [this](CDC* pPrintDC, const CRect& rect) {
        PrintFace(pPrintDC, rect);
        if (!m_picNormal.IsEmpty()) {
            CRect dest, source;
            // At a ratio of 1:1, one picture pixel takes one page unit, and a larger picture is
            // cut to the rectangle.
            PlacePicture(rect, static_cast<int>(m_picNormal.GetWidth()), m_picNormal.GetHeight(), 1, 1, 1, 1, &dest, &source);
            m_picNormal.Draw(pPrintDC, source, dest);
        }
        DrawCellText(pPrintDC, m_sContent, rect, GetTextFormat() | DT_EDITCONTROL);
    });
}

// ---------------------------------------------------------------- the record

void CButtonCell::Serialize(CFormArchive& ar)
{
    if (ar.IsStoring()) {
        // The order written here must stay that of the FORM_VERSION_26 branch below: names, flat
        // flag, both kinds, then the pressed picture before the normal one. The third picture is
        // not written.
        WriteCommon(ar);
        // The file names stay with the designer: three empty texts.
        for (int i = 0; i < 3; ++i)
            ar.WriteString(CString());
        ar.WriteDword(static_cast<DWORD>(m_bFlat));
        ar.WriteDword(m_nPressedKind);
        ar.WriteDword(m_nNormalKind);
        WriteCellPicture(ar, m_picPressed, m_nPressedKind);
        WriteCellPicture(ar, m_picNormal, m_nNormalKind);
        return;
    }
    CommonRecord rec;
    ReadCommon(ar, &rec);
    const DWORD version = ar.GetVersion();
    CString files[3];
    DWORD flat = 0, pressedKind = PICKIND_BMP, normalKind = PICKIND_BMP;
    CPictureData pressed, third, normal;
    // Records up to FORM_VERSION_20 end with the common part, so such a button loads raised, with
    // empty names and no pictures.
    if (version > FORM_VERSION_20) {
        for (CString& s : files)
            s = ar.ReadString("button file name");
        flat = ar.ReadDword("button flat flag");
        // These records have three pictures and no kind words in front of them, so both kinds stay
        // PICKIND_BMP.
        if (version <= FORM_VERSION_22) {
            ReadCellPicture(ar, "button pressed picture", pressed);
            ReadCellPicture(ar, "button third picture", third);
            ReadCellPicture(ar, "button normal picture", normal);
        } else if (version <= FORM_VERSION_26) {
            pressedKind = ar.ReadDword("button pressed picture kind");
            normalKind = ar.ReadDword("button normal picture kind");
            ReadCellPicture(ar, "button pressed picture", pressed);
            ReadCellPicture(ar, "button normal picture", normal);
        }
    }
    // Everything read: the cell takes it at once.
    ApplyCommon(rec);
    // The names are stored as pressed, third, normal, which differs from the order of the button
    // page.
    m_sPressedFile = files[0];
    m_sThirdFile = files[1];
    m_sNormalFile = files[2];
    m_bFlat = flat ? TRUE : FALSE;
    m_nPressedKind = pressedKind;
    m_nNormalKind = normalKind;
    m_picPressed = pressed;
    m_picThird = third;
    m_picNormal = normal;
}

// ---------------------------------------------------------------- the button page

void CButtonCell::FillButtonPage(ButtonPageValues& v) const
{
    v.sCaption = m_sContent;
    v.sNormalFile = m_sNormalFile;
    v.sPressedFile = m_sPressedFile;
    v.sThirdFile = m_sThirdFile;
    v.bFlat = m_bFlat;
    v.bAcceptEnter = TakesEnter();
}

void CButtonCell::ApplyButtonPage(const ButtonPageValues& v, const DWORD* pChange)
{
    // A null pChange means that everything changed. The bit guards the caption alone; file names
    // are compared one by one, and the flat and Enter settings are taken each time.
    if (!pChange || (*pChange & BPC_CAPTION))
        m_sContent = v.sCaption;
    struct Slot
    {
        const CString& page;
        CString& stored;
        CPictureData& pic;
        bool emptyClears;
    } slots[] = {{v.sNormalFile, m_sNormalFile, m_picNormal, true},
                 {v.sPressedFile, m_sPressedFile, m_picPressed, true},
                 {v.sThirdFile, m_sThirdFile, m_picThird, false}};
    for (Slot& s : slots) {
        // An unchanged name must not reload. A button read from a record has pictures but empty
        // names, and an empty page field then matches and leaves its picture alone.
        if (mx::CompareNoCase(LPCSTR(s.page), LPCSTR(s.stored)) == 0)
            continue;
        if (s.page.IsEmpty()) {
            // The picture stays; only its file name goes.
            if (s.emptyClears)
                s.stored.Empty();
            continue;
        }
        // Loading goes into a temporary, so a file that fails to load leaves the old picture and
        // the old name together.
        CPictureData loaded;
        if (loaded.LoadFromFile(s.page, 0, TRUE)) {
            s.pic = loaded;
            s.stored = s.page;
        }
    }
    m_bFlat = v.bFlat;
    if (v.bAcceptEnter)
        m_dwStyle |= BUTTONSTYLE_ENTER;
    else
        m_dwStyle &= ~BUTTONSTYLE_ENTER;
}

void CButtonCell::EmptyForMove()
{
    m_picNormal.Clear();
    m_picPressed.Clear();
    m_picThird.Clear();
    CTableCell::EmptyForMove();
}
