// The skin palette and the painting routines shared by the caption strips and
// the property page: colour answers by kind of control, the owner-drawn push
// button, the flat combo box and the restyling of child controls.
#include "MxSkin.h"

#include <algorithm>

#include "MxCodePage.h"

namespace {

// RGB keeps only the low byte of each channel, so an unclamped 232 + 80 = 312 would wrap to 56 and
// turn a highlight dark; here it becomes 255.
int Clamp(int v) { return std::clamp(v, 0, 255); }

// The brushes of one painting variant, made at its first colour request and
// kept for the life of the process.
struct VariantBrushes
{
    HBRUSH hBack = nullptr, hFace = nullptr, hList = nullptr, hDrop = nullptr;
};

bool DimmedVariant(MxSkinVariant v)
{
    return v == MxSkinVariant::Condition || v == MxSkinVariant::Sheet || v == MxSkinVariant::Page;
}

// MXCLR_DIALOG is (248, 248, 232), so the dimmed variants get (232, 232, 216).
COLORREF BackColour(MxSkinVariant v) { return DimmedVariant(v) ? MxDarken(MXCLR_DIALOG, 16) : MXCLR_DIALOG; }

// Callers share these handles and must not delete them, since the same brushes are handed out on
// every later request.
VariantBrushes& Brushes(MxSkinVariant v)
{
    // One slot per MxSkinVariant value, indexed by the enumerator itself, so adding a variant
    // means raising this size too.
    static VariantBrushes all[5];
    VariantBrushes& b = all[static_cast<int>(v)];
    // hBack doubles as the "already made" mark for the whole set.
    if (!b.hBack) {
        b.hBack = CreateSolidBrush(BackColour(v));
        b.hFace = CreateSolidBrush(MXCLR_FACE);
        // A sheet's list and drop brushes stay null; MxSkinCtlColor returns before reading them
        // for that variant.
        if (v != MxSkinVariant::Sheet) {
            b.hList = CreateSolidBrush(MXCLR_LIST);
            b.hDrop = CreateSolidBrush(MXCLR_DROPLIST);
        }
    }
    return b;
}

void FillBand(CDC* pDC, int l, int t, int r, int b, COLORREF c)
{
    CRect rc(l, t, r, b);
    pDC->FillSolidRect(&rc, c);
}

}  // namespace

COLORREF MxLighten(COLORREF c, int n)
{
    return RGB(Clamp(GetRValue(c) + n), Clamp(GetGValue(c) + n), Clamp(GetBValue(c) + n));
}

// Negating n reuses the same clamp, which supplies the floor: 0 - 128 stays 0.
COLORREF MxDarken(COLORREF c, int n) { return MxLighten(c, -n); }

COLORREF MxComboFace()
{
    static const COLORREF c = MXCLR_FACE;
    return c;
}

COLORREF MxComboTextBk()
{
    static const COLORREF c = MXCLR_DIALOG;
    return c;
}

BOOL MxIsClass(HWND hWnd, LPCSTR lpszClass, int nPrefix)
{
    char name[64] = {};
    // A null or destroyed window is simply no match, so callers need not test the handle first.
    if (!::IsWindow(hWnd) || ::GetClassName(hWnd, name, sizeof name) <= 0)
        return FALSE;
    std::string_view a(name), b(lpszClass);
    // Both names are cut, not just the window's. "TOOLBAR" with a prefix of 6 compares as
    // "TOOLBA", so "ToolbarWindow32" matches; a class name shorter than the prefix keeps its
    // length and cannot match a longer one.
    if (nPrefix > 0) {
        a = a.substr(0, std::min<std::size_t>(a.size(), nPrefix));
        b = b.substr(0, std::min<std::size_t>(b.size(), nPrefix));
    }
    return mx::CompareNoCase(a, b) == 0;
}

UINT MxCtlColorKind(UINT message, WPARAM)
{
    switch (message) {
    case WM_CTLCOLOREDIT: return CTLCOLOR_EDIT;
    case WM_CTLCOLORLISTBOX: return CTLCOLOR_LISTBOX;
    case WM_CTLCOLORBTN: return CTLCOLOR_BTN;
    case WM_CTLCOLORDLG: return CTLCOLOR_DLG;
    case WM_CTLCOLORSCROLLBAR: return CTLCOLOR_SCROLLBAR;
    case WM_CTLCOLORSTATIC: return CTLCOLOR_STATIC;
    case WM_CTLCOLOR: return CTLCOLOR_DLG;
    // CTLCOLOR_MSGBOX has no case in MxSkinCtlColor, so an unrelated message ends up with no skin
    // brush.
    default: return CTLCOLOR_MSGBOX;
    }
}

HBRUSH MxSkinCtlColor(MxSkinVariant v, HDC hDC, HWND hCtl, UINT nKind, HWND hDlg, BOOL* pbDefault)
{
    if (pbDefault)
        *pbDefault = FALSE;
    CDC* pDC = CDC::FromHandle(hDC);
    // Set before the switch, so the text settings also apply to controls for which a null brush is
    // returned.
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(MXCLR_TEXT);
    const bool sheet = v == MxSkinVariant::Sheet;
    VariantBrushes& b = Brushes(v);
    switch (nKind) {
    case CTLCOLOR_DLG:
        return b.hBack;
    case CTLCOLOR_EDIT:
        if (sheet)
            return nullptr;
        // An edit request can carry the handle of a combo box itself; then the whole flat frame
        // and arrow are painted here, and MxPaintComboBox leaves its own text colours in the DC.
        if (MxIsClass(hCtl, "COMBOBOX")) {
            MxPaintComboBox(pDC, CWnd::FromHandle(hCtl), v == MxSkinVariant::Middle || v == MxSkinVariant::Result);
            return b.hBack;
        } else {
            pDC->SetTextColor(MXCLR_EDITTEXT);
            CRect rc;
            ::GetClientRect(hCtl, &rc);
            // One pixel inside the client area, so that the underline that
            // replaces the border shows.
            pDC->MoveTo(rc.left, rc.bottom - 1);
            pDC->LineTo(rc.right, rc.bottom - 1);
            return b.hBack;
        }
    case CTLCOLOR_LISTBOX:
        if (sheet)
            return nullptr;
        // A list box directly on the dialog is a control in its own right. Another parent means a
        // list such as a combo box's drop-down, which gets the second set of colours.
        if (::GetParent(hCtl) == hDlg) {
            pDC->SetBkColor(MXCLR_LIST);
            pDC->SetTextColor(MXCLR_LISTTEXT);
            return b.hList;
        }
        pDC->SetBkColor(MXCLR_DROPLISTTEXTBK);
        pDC->SetTextColor(MXCLR_DROPLISTTEXT);
        return b.hDrop;
    case CTLCOLOR_BTN:
        pDC->SetTextColor(MXCLR_BUTTONTEXT);
        return b.hFace;
    case CTLCOLOR_STATIC:
        if (sheet)
            return nullptr;
        pDC->SetTextColor(MXCLR_STATICTEXT);
        return b.hBack;
    case CTLCOLOR_SCROLLBAR:
        // A page leaves the switch to reach the code that sets *pbDefault, whereas a sheet returns
        // null with the flag still FALSE.
        if (v == MxSkinVariant::Page)
            break;
        return sheet ? nullptr : b.hBack;
    default:
        break;
    }
    if (pbDefault)
        *pbDefault = TRUE;
    return nullptr;
}

void MxPaintOwnerButton(LPDRAWITEMSTRUCT lpDIS)
{
    // BS_BITMAP serves as a marker here: the restyling routines put it on buttons that were
    // already owner-drawn, and those are left to their dialog.
    if (!lpDIS || (::GetWindowLong(lpDIS->hwndItem, GWL_STYLE) & BS_BITMAP))
        return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const UINT st = lpDIS->itemState;
    // The three states exclude one another, in the order disabled, pressed, focused.
    const bool disabled = (st & ODS_DISABLED) != 0;
    const bool pressed = !disabled && (st & ODS_SELECTED);
    const bool focused = !disabled && !pressed && (st & ODS_FOCUS);
    CRect rc(lpDIS->rcItem);
    if (!focused)
        pDC->FillSolidRect(&rc, MXCLR_FACE);
    CRect inner(rc);
    inner.DeflateRect(1, 1);
    CRect focus(rc);
    focus.DeflateRect(3, 3);
    if (pressed) {
        // Draw3dRect takes the top-left colour first, so dark before light looks sunken; the other
        // branch swaps them for a raised edge.
        pDC->Draw3dRect(&inner, MxDarken(MXCLR_FACE, 96), MxLighten(MXCLR_FACE, 80));
        pDC->Draw3dRect(&rc, MxDarken(MXCLR_FACE, 64), MxLighten(MXCLR_FACE, 32));
        pDC->DrawFocusRect(&focus);
    } else {
        pDC->Draw3dRect(&inner, MxLighten(MXCLR_FACE, 32), MxDarken(MXCLR_FACE, 64));
        pDC->Draw3dRect(&rc, MxLighten(MXCLR_FACE, 80), MxDarken(MXCLR_FACE, 96));
        if (focused)
            pDC->DrawFocusRect(&focus);
    }
    // From (0, 128, 255), pressed text becomes (0, 0, 127) and disabled text (128, 255, 255), both
    // through the clamp.
    pDC->SetTextColor(pressed    ? MxDarken(MXCLR_BUTTONTEXT, 128)
                      : disabled ? MxLighten(MXCLR_BUTTONTEXT, 128)
                                 : MXCLR_BUTTONTEXT);
    pDC->SetBkMode(TRANSPARENT);
    char text[261] = {};
    ::GetWindowText(lpDIS->hwndItem, text, sizeof text);
    pDC->DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void MxPaintComboBox(CDC* pDC, CWnd* pCombo, BOOL bStyleB)
{
    if (!pDC || !pCombo || !pCombo->GetSafeHwnd())
        return;
    CRect r;
    pCombo->GetClientRect(&r);
    const COLORREF frame = bStyleB ? MxComboTextBk() : MxDarken(MXCLR_DIALOG, 16);
    FillBand(pDC, r.left, r.top, r.right, r.top + 2, frame);
    FillBand(pDC, r.left, r.bottom - 2, r.right, r.bottom, frame);
    FillBand(pDC, r.left, r.top, r.left + 2, r.bottom, frame);
    FillBand(pDC, r.right - 2, r.top, r.right, r.bottom, frame);
    pDC->MoveTo(r.left + 3, r.bottom - 2);
    pDC->LineTo(r.right - 21, r.bottom - 2);

    // The arrow button takes the last 20 pixels. For a 100 x 22 client area this starts as (80, 0,
    // 100, 22) and shrinks to (82, 2, 98, 20), inside the frame bands.
    CRect b(r.right - 20, r.top, r.right, r.bottom);
    b.DeflateRect(2, 2);
    pDC->FillSolidRect(&b, MxComboFace());
    FillBand(pDC, b.left, b.top, b.left + 2, b.bottom, MxLighten(MXCLR_FACE, bStyleB ? 64 : 128));
    if (bStyleB)
        pDC->Draw3dRect(&b, MxLighten(MXCLR_FACE, 64), MxDarken(MXCLR_FACE, 32));
    else
        pDC->Draw3dRect(&b, MxLighten(MXCLR_FACE, 128), MxDarken(MXCLR_FACE, 64));
    // The outer edge grows by one pixel on the top, right and bottom only; the added 1 puts the
    // left side back. The example becomes (82, 1, 99, 21).
    b.InflateRect(1, 1);
    b.left += 1;
    if (bStyleB)
        pDC->Draw3dRect(&b, MxDarken(MXCLR_FACE, 48), MxDarken(MXCLR_FACE, 72));
    else
        pDC->Draw3dRect(&b, MxDarken(MXCLR_FACE, 96), MxDarken(MXCLR_FACE, 144));

    const int w = b.Width(), h = b.Height();
    // Two upper corners and a lower tip make an arrow pointing down. With w = 17 and h = 20 the
    // points are (87, 7), (94, 7) and (90, 15).
    POINT tri[3] = {{b.left + w / 3, b.top + h / 3}, {b.right - w / 3, b.top + h / 3}, {b.left + w / 2, b.bottom - h / 3}};
    CBrush* pOld = pDC->SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH))));
    pDC->Polygon(tri, 3);
    // The DC belongs to the caller, so its own brush goes back in.
    pDC->SelectObject(pOld);
    pDC->SetTextColor(MXCLR_COMBOTEXT);
    pDC->SetBkColor(frame);
}

namespace {

void MakeOwnerDraw(HWND h, bool dropDefault, UINT nFlags)
{
    CWnd::ModifyStyle(h, dropDefault ? BS_DEFPUSHBUTTON : 0, BS_OWNERDRAW, nFlags);
}

// A non-zero flags argument makes ModifyStyle follow the change with SetWindowPos; these bits keep
// size, position, order and activation as they were.
const UINT kFrameRefresh = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

}  // namespace

void MxRestyleChild(MxSkinVariant v, CWnd* pChild)
{
    HWND h = pChild ? pChild->GetSafeHwnd() : nullptr;
    if (!::IsWindow(h))
        return;
    const DWORD style = static_cast<DWORD>(::GetWindowLong(h, GWL_STYLE));
    const DWORD type = style & BS_TYPEMASK;
    if (MxIsClass(h, "BUTTON")) {
        // On a sheet the button's type is not examined: every child of class BUTTON becomes
        // owner-drawn.
        if (v == MxSkinVariant::Sheet) {
            MakeOwnerDraw(h, true, 0);
            return;
        }
        // BS_OWNERDRAW is 0xB, so this finds buttons that the dialog draws itself and marks them
        // for MxPaintOwnerButton to skip. Outside the query variant, only types 0 and 8 pass the
        // later type & 7 test; a default push button, type 1, is left alone.
        if ((type & 0xB) == 0xB)
            CWnd::ModifyStyle(h, 0, BS_BITMAP, 0);
        else if (v == MxSkinVariant::Condition) {
            // Push, default push and user buttons: no bit 1, no bit 2, not bits 0 and 3 together.
            if (!(type & 2) && !(type & 4) && (type & 9) != 9)
                MakeOwnerDraw(h, true, kFrameRefresh);
        } else if ((type & 7) == 0)
            MakeOwnerDraw(h, false, 0);
        return;
    }
    if (v == MxSkinVariant::Sheet || v == MxSkinVariant::Page)
        return;
    // The 3 clears both combo type bits first. Otherwise CBS_SIMPLE (1) combined with CBS_DROPDOWN
    // (2) would read as CBS_DROPDOWNLIST (3).
    if (MxIsClass(h, "COMBOBOX"))
        CWnd::ModifyStyle(h, WS_BORDER | 3u, CBS_DROPDOWN, 0);
    else if (MxIsClass(h, "EDIT")) {
        const UINT flags = v == MxSkinVariant::Condition ? 0 : kFrameRefresh;
        // The plain border and the sunken edge live in different style words, hence two calls. The
        // underline drawn in MxSkinCtlColor takes their place.
        CWnd::ModifyStyle(h, WS_BORDER, 0, 0);
        CWnd::ModifyStyleEx(h, WS_EX_CLIENTEDGE, 0, flags);
    }
}

// With bMark this should run once per window: a push button converted on the first pass has type
// 0xB on the second, would be marked BS_BITMAP, and would no longer be painted by the skin.
void MxRestyleButtons(CWnd* pWnd, HWND hSkip, BOOL bMark)
{
    if (!pWnd || !pWnd->GetSafeHwnd())
        return;
    // Only direct children are visited; buttons nested inside another child window keep their
    // style.
    for (HWND h = ::GetWindow(pWnd->m_hWnd, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (h == hSkip || !MxIsClass(h, "BUTTON"))
            continue;
        const DWORD type = static_cast<DWORD>(::GetWindowLong(h, GWL_STYLE)) & BS_TYPEMASK;
        if (bMark && (type & 0xB) == 0xB)
            CWnd::ModifyStyle(h, 0, BS_BITMAP, 0);
        else if ((type & 7) == 0)
            CWnd::ModifyStyle(h, 0, BS_OWNERDRAW, 0);
    }
}
