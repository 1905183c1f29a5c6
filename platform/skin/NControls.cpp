// The skinned controls. Colours are read from the skin at each paint or
// colour request, so controls made before a skin change follow it.
#include "NControls.h"

#include <algorithm>
#include <cstring>

#include "DC.h"
#include "SkinPaint.h"

// Draws push buttons, colours edits and combo boxes, searches trees and builds tool bars, leaving
// the rest to the framework's classes. A button becomes owner-drawn when its window is attached,
// and from then on DrawItem paints it. Edits and combo boxes answer reflected WM_CTLCOLOR
// messages, so their parent has to send these back, as CNDialog::OnCtlColor does. The tree
// searches share one walk through the items, and a tool bar is filled, measured and sized within
// CreateEx.
IMPLEMENT_DYNAMIC(CNButton, CButton)
IMPLEMENT_DYNAMIC(CNEdit, CEdit)
IMPLEMENT_DYNAMIC(CNComboBox, CComboBox)
IMPLEMENT_DYNAMIC(CNTree, CTreeCtrl)
IMPLEMENT_DYNAMIC(CNToolBar, CToolBarCtrl)

// ---- CNButton ----

BEGIN_MESSAGE_MAP(CNButton, CButton)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CNButton::CNButton() = default;
CNButton::~CNButton() = default;

void CNButton::PreSubclassWindow()
{
    CButton::PreSubclassWindow();
    // Push buttons only: check boxes, radios and group boxes keep their own.
    const DWORD type = GetStyle() & BS_TYPEMASK;
    // The type bits hold one number, not separate flags, so they are masked and compared whole.
    // With BS_OWNERDRAW set, the framework routes painting to DrawItem.
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)
        ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

BOOL CNButton::SetBitmap(UINT nIDResource)
{
    m_ownPicture.DeleteObject();
    if (!m_ownPicture.LoadBitmap(nIDResource))
        return FALSE;
    // DrawItem reads m_hPicture for both kinds of picture. Here it only borrows the handle, which
    // m_ownPicture owns and frees.
    m_hPicture = static_cast<HBITMAP>(m_ownPicture.GetSafeHandle());
    Invalidate();
    return TRUE;
}

HBITMAP CNButton::SetBitmap(HBITMAP hBitmap)
{
    HBITMAP old = m_hPicture;
    m_ownPicture.DeleteObject();
    // The handle is not owned here: the caller must keep it alive for as long as the button may
    // paint with it. Null leaves the button with its text only.
    m_hPicture = hBitmap;
    Invalidate();
    return old;
}

void CNButton::OnLButtonDown(UINT nFlags, CPoint point)
{
    Invalidate();
    CButton::OnLButtonDown(nFlags, point);
}

void CNButton::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Marked for repainting before the base handler runs, because that may send the click to the
    // parent, whose handler may destroy the button.
    Invalidate();
    CButton::OnLButtonUp(nFlags, point);
}

void CNButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    if (!pDC)
        return;
    const mx::skin::CControlColors c = mx::skin::ControlColors();
    CRect rc(lpDIS->rcItem);
    const bool pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    const bool disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    // Face: the skin colour, a shade darker while pressed, with a light top half.
    COLORREF face = c.crButton;
    // Integer arithmetic: the default face (186, 210, 240) becomes (148, 168, 192) while pressed.
    // The light top half is then mixed from this darker face, so it darkens too.
    if (pressed)
        face = RGB(GetRValue(face) * 4 / 5, GetGValue(face) * 4 / 5, GetBValue(face) * 4 / 5);
    pDC->FillSolidRect(&rc, face);
    CRect top(rc.left, rc.top, rc.right, rc.top + rc.Height() / 2);
    pDC->FillSolidRect(&top, RGB((GetRValue(face) + 255) / 2, (GetGValue(face) + 255) / 2, (GetBValue(face) + 255) / 2));
    pDC->Draw3dRect(&rc, c.crButtonLine, c.crButtonLine);
    if (GetStyle() & BS_DEFPUSHBUTTON || (lpDIS->itemState & ODS_FOCUS)) {
        CRect inner = rc;
        inner.DeflateRect(1, 1);
        pDC->Draw3dRect(&inner, c.crButtonLine, c.crButtonLine);
    }
    CRect text = rc;
    // The picture is placed from this rectangle as well, so picture and text move together.
    if (pressed)
        text.OffsetRect(1, 1);
    BITMAP bm{};
    if (CBitmap* pPic = CBitmap::FromHandle(m_hPicture); pPic && pPic->GetBitmap(&bm)) {
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap* pOld = mem.SelectObject(pPic);
        const int y = text.top + (text.Height() - bm.bmHeight) / 2;
        pDC->TransparentBlt(text.left + 4, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, bm.bmWidth, bm.bmHeight,
                            RGB(255, 0, 255));
        mem.SelectObject(pOld);
        // The text is centred in what the picture leaves free: a 16-wide picture at offset 4 ends
        // at 20, and the text area starts at 22.
        text.left += bm.bmWidth + 6;
    }
    CString caption;
    GetWindowText(caption);
    CFont* pOldFont = GetFont() ? pDC->SelectObject(GetFont()) : nullptr;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(disabled ? RGB(128, 128, 128) : c.crButtonText);
    pDC->DrawText(caption, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The DC is only lent for this call, so the font it came with is put back.
    if (pOldFont)
        pDC->SelectObject(pOldFont);
    if (lpDIS->itemState & ODS_FOCUS) {
        CRect focus = rc;
        focus.DeflateRect(3, 3);
        // DrawFocusRect inverts pixels, so a second call would wipe the mark out; the face
        // repainted above gives it a fresh ground each time.
        pDC->DrawFocusRect(&focus);
    }
}

// ---- CNEdit, CNComboBox ----

namespace {

// Sets the text colours on the control's DC and returns the brush for the rest of its area. The
// system uses the brush after this returns, so it lives in the control's member and not in a
// local. It is made anew on each request, which is how a new skin's colour gets in.
HBRUSH EditColours(CDC* pDC, CBrush& brush)
{
    const mx::skin::CControlColors c = mx::skin::ControlColors();
    pDC->SetTextColor(c.crEditText);
    pDC->SetBkColor(c.crEdit);
    brush.DeleteObject();
    brush.CreateSolidBrush(c.crEdit);
    return static_cast<HBRUSH>(brush.GetSafeHandle());
}

}  // namespace

BEGIN_MESSAGE_MAP(CNEdit, CEdit)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CNEdit::CtlColor(CDC* pDC, UINT) { return EditColours(pDC, m_brush); }

BEGIN_MESSAGE_MAP(CNComboBox, CComboBox)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CNComboBox::CtlColor(CDC* pDC, UINT) { return EditColours(pDC, m_brush); }

// ---- CNTree ----

BOOL CNTree::SetBitmap(UINT nIDResource)
{
    // Loaded into a local list first, so a missing picture leaves the tree with the images it had.
    CImageList fresh;
    if (!fresh.Create(nIDResource, 16, 1, RGB(255, 0, 255)))
        return FALSE;
    m_images.DeleteImageList();
    m_images.m_hImageList = fresh.m_hImageList;
    // The handle now belongs to m_images; without this, the destructor of fresh would destroy the
    // list the tree is using.
    fresh.m_hImageList = nullptr;
    SetImageList(&m_images, TVSIL_NORMAL);
    return TRUE;
}

HTREEITEM CNTree::GetNextTreeItem(HTREEITEM hItem) const
{
    if (!hItem)
        return GetRootItem();
    if (HTREEITEM child = GetChildItem(hItem))
        return child;
    // Climbs from hItem until some level has a next sibling. In a tree A(B(C), D), E the item
    // after C is D, found one level up; after D comes E, and after E the climb runs out and the
    // walk ends.
    for (HTREEITEM h = hItem; h; h = GetParentItem(h))
        if (HTREEITEM next = GetNextSiblingItem(h))
            return next;
    return nullptr;
}

HTREEITEM CNTree::Find(const std::function<bool(HTREEITEM)>& match, BOOL bBelow, HTREEITEM hStart) const
{
    // With bBelow the walk stops where it would leave hStart's branch.
    auto inBranch = [&](HTREEITEM h) {
        if (!bBelow || !hStart)
            return true;
        for (HTREEITEM p = GetParentItem(h); p; p = GetParentItem(p))
            if (p == hStart)
                return true;
        return false;
    };
    // A branch is one unbroken run in this order, so the first item outside it ends the search. In
    // A(B(C), D), a search below B tests C and stops at D. Without hStart there is no branch, and
    // bBelow has no effect.
    for (HTREEITEM h = GetNextTreeItem(hStart); h && inBranch(h); h = GetNextTreeItem(h))
        if (match(h))
            return h;
    return nullptr;
}

HTREEITEM CNTree::FindItemData(DWORD_PTR dwData, BOOL bBelow, HTREEITEM hStart) const
{
    return Find([&](HTREEITEM h) { return GetItemData(h) == dwData; }, bBelow, hStart);
}

HTREEITEM CNTree::FindItemText(LPCSTR lpszText, BOOL bBelow, HTREEITEM hStart, const TextConverter& convert) const
{
    const CString sought = lpszText ? lpszText : "";
    return Find(
        [&](HTREEITEM h) {
            const CString text = GetItemText(h);
            // Only the tree's text is converted; lpszText must already be in the converted form.
            return (convert ? convert(text) : text) == sought;
        },
        bBelow, hStart);
}

void CNTree::ExpandBranchCompletely(HTREEITEM hItem)
{
    if (!hItem) {
        for (HTREEITEM h = GetRootItem(); h; h = GetNextSiblingItem(h))
            ExpandBranchCompletely(h);
        return;
    }
    // Expanded before its children are read, so children that a handler adds during the expansion
    // are walked too. The recursion goes as deep as the tree.
    if (ItemHasChildren(hItem))
        Expand(hItem, TVE_EXPAND);
    for (HTREEITEM h = GetChildItem(hItem); h; h = GetNextSiblingItem(h))
        ExpandBranchCompletely(h);
}

// ---- CNToolBar ----

BEGIN_MESSAGE_MAP(CNToolBar, CToolBarCtrl)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CNToolBar::CreateEx(const NTOOLBARENTRY* pEntries, int nCount, UINT nBitmapID, int cx, int cy, CWnd* pParent,
                         UINT nID, int, DWORD)
{
    if (!pParent || !pParent->GetSafeHwnd() || (!pEntries && nCount > 0) || nCount < 0)
        return FALSE;
    if (!Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NODIVIDER | CCS_NOPARENTALIGN,
                CRect(0, 0, 0, 0), pParent, nID))
        return FALSE;
    // The control must know the structure's size before any button is added.
    SetButtonStructSize(sizeof(TBBUTTON));
    const bool images = nBitmapID && cx > 0 && cy > 0 && m_images.Create(nBitmapID, cx, 1, RGB(255, 0, 255));
    if (images) {
        SetBitmapSize(CSize(cx, cy));
        SetImageList(&m_images);
    }
    int nImage = 0, width = 0;
    for (int i = 0; i < nCount; ++i) {
        TBBUTTON b{};
        // The entry's text is at most 32 bytes, whatever its array holds.
        char text[33];
        std::memcpy(text, pEntries[i].szText, 32);
        text[32] = '\0';
        if (pEntries[i].nID) {
            b.iBitmap = images && nImage < m_images.GetImageCount() ? nImage : -1;
            // Counts buttons, not entries, so a separator uses up no image: ids 101, 0, 102 take
            // images 0 and 1.
            ++nImage;
            b.idCommand = static_cast<int>(pEntries[i].nID);
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON | TBSTYLE_AUTOSIZE;
        } else {
            // For a separator this field is its width in pixels, not an image.
            b.iBitmap = 8;
            b.fsStyle = TBSTYLE_SEP;
        }
        if (!AddButtons(1, &b))
            return FALSE;
        // The button is addressed by its command id, so it has to be added first.
        if (pEntries[i].nID && text[0])
            SetButtonText(static_cast<int>(pEntries[i].nID), text);
    }
    // Laid out on a wide bar first: on a bar of no width every button after
    // the first would lie out of sight and be measured so.
    SetWindowPos(nullptr, 0, 0, 4000, cy + 16, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    AutoSize();
    for (int i = 0; i < GetButtonCount(); ++i) {
        CRect rc;
        // Takes the furthest right edge of all buttons: if that is 230, the bar ends up 242 wide.
        if (GetItemRect(i, &rc))
            width = std::max<int>(width, rc.right);
    }
    CRect last;
    const int height = GetButtonCount() && GetItemRect(0, &last) ? last.bottom + 2 : cy + 8;
    // The bar's own margin beside the last button, or it goes into the overflow.
    SetWindowPos(nullptr, 0, 0, width + 12, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void CNToolBar::SetPos(int x, int y) { SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE); }

BOOL CNToolBar::EnableId(UINT nCommand, BOOL bEnable) { return EnableButton(static_cast<int>(nCommand), bEnable); }

BOOL CNToolBar::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // The fill covers the whole client area, and TRUE then tells the system that no further
    // erasing is needed.
    pDC->FillSolidRect(&rc, mx::skin::ControlColors().crDialog);
    return TRUE;
}
