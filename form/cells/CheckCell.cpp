// The check box cell: construction and copies, the toggle with its value
// events and the radio rule, keys and mouse, the three marks on screen and
// on paper, and the check page transfer of the special sheet.
#include "CheckCell.h"

#include <algorithm>
#include <cstdlib>

#include "MxCodePage.h"
#include "MxWinUser.h"
#include "TableCtrl.h"

namespace {

// Ownership of the new cell passes to the caller, as it does with CopyCheck.
CTableCell* CreateCheck(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    return new CCheckCell(pCtrl, nId, strContent, rect);
}

CTableCell* CopyCheck(const CTableCell& src, int nMode) { return new CCheckCell(src, nMode); }

// A namespace-scope object, so the kind is registered during static initialisation, together with
// the functions that create and copy it.
const CCellKindRegistrar g_checkKind({CELLKIND_CHECK, "复选框", &CreateCheck, &CopyCheck});

constexpr DWORD kNewStyle = CHECKSTYLE_CHECKED | CHECKSTYLE_TICK;
constexpr COLORREF kPressedFill = 0xD7D7D7;

// A pixel length scaled by the form's horizontal zoom.
int Zoomed(const CTableCtrl* pCtrl, int n)
{
    // Without a form, with zoom off or with a zero denominator the length is returned unscaled,
    // which also avoids dividing by zero.
    if (!pCtrl || !pCtrl->m_bZoomed || pCtrl->m_nZoomDenX == 0)
        return n;
    // Multiplying first keeps the precision, and the division drops the fraction: at 3/2, 14 gives
    // 21 and 1 stays 1.
    return n * pCtrl->m_nZoomNumX / pCtrl->m_nZoomDenX;
}

}  // namespace

CCheckCell::CCheckCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : CTableCell(pCtrl, nId, strContent, rect)
{
    // A new box starts ticked: the style is 0x102, the checked bit plus the tick mark.
    m_dwStyle = kNewStyle;
    m_byHAlign = 0;
    m_byVAlign = 0;
    m_byKind = CELLKIND_CHECK;
}

CCheckCell::CCheckCell(const CTableCell& src, int nMode) : CTableCell(src, nMode)
{
    // Style bits have their own meaning in each kind, so they are taken over only from another
    // check box. A cell of another kind becomes a checked tick box aligned to the left.
    if (src.m_byKind == CELLKIND_CHECK) {
        m_dwStyle = src.m_dwStyle;
        m_byHAlign = src.m_byHAlign;
    } else {
        m_dwStyle = kNewStyle;
        m_byHAlign = 0;
    }
    m_byKind = CELLKIND_CHECK;
}

CTableCell* CCheckCell::Clone(int nMode) { return new CCheckCell(*this, nMode); }

// ---------------------------------------------------------------- content

void CCheckCell::SetChecked(BOOL bChecked)
{
    // Only the checked bit changes; the mark style in the low bits stays.
    if (bChecked)
        m_dwStyle |= CHECKSTYLE_CHECKED;
    else
        m_dwStyle &= ~CHECKSTYLE_CHECKED;
    Invalidate();
}

BOOL CCheckCell::SetContent(const CString& strText, UINT nOption)
{
    // The text is read as a number, so "0", an empty text and "abc" clear the box and "2" checks
    // it. No ValueChanging is asked for on this path, and ApplyRadioRule is not called.
    if (nOption == CCO_NORMAL)
        SetChecked(atoi(strText) != 0);
    else if (nOption == CCO_CHECKBOX_DISPLAY)
        m_sContent = strText;
    else
        return CTableCell::SetContent(strText, nOption);
    OnContentChanged();
    Invalidate();
    return TRUE;
}

CString CCheckCell::GetContent(UINT nOption)
{
    // The normal content is derived from the style bit, while m_sContent holds the caption, so the
    // two options never return the same field.
    if (nOption == CCO_NORMAL)
        return IsChecked() ? "1" : "0";
    if (nOption == CCO_CHECKBOX_DISPLAY)
        return m_sContent;
    return CTableCell::GetContent(nOption);
}

// ---------------------------------------------------------------- the toggle

void CCheckCell::Toggle()
{
    if (!m_pCtrl)
        return;
    // A checked dot-style box stays checked whatever happens: nothing
    // changes, so no value is reported as changing.
    if (GetMarkStyle() == CHECKSTYLE_DOT && IsChecked())
        return;
    // Both texts are taken before any event, so ValueChanging and ValueChanged report the same
    // pair: "0" and "1" for a box that was clear.
    const CString sOld = IsChecked() ? "1" : "0";
    const CString sNew = IsChecked() ? "0" : "1";
    m_pCtrl->FireEventCode("ValueChanging");
    // A FALSE answer cancels the toggle before anything has changed. The script event runs first,
    // and its result is not looked at.
    if (!m_pCtrl->FireValueChanging(m_sName, sOld, sNew))
        return;
    SetChecked(!IsChecked());
    // The other boxes of the group are cleared before ValueChanged goes out, so its handlers see
    // the group in its final state.
    ApplyRadioRule();
    m_pCtrl->FireEventCode("ValueChanged");
    m_pCtrl->FireValueChanged(m_sName, sOld, sNew);
}

void CCheckCell::ApplyRadioRule()
{
    if (GetMarkStyle() != CHECKSTYLE_DOT || !m_pCtrl)
        return;
    for (CTableCell* p : m_pCtrl->m_layout.m_radioCells) {
        // The kind must be tested before the cast below, as the list is one of plain CTableCell
        // pointers.
        if (p == this || p->m_byKind != CELLKIND_CHECK)
            continue;
        auto* other = static_cast<CCheckCell*>(p);
        // The group name is kept in m_sDefault and compared without regard to case, so "Sex" and
        // "SEX" are one group. Boxes that are already clear are left alone and not redrawn.
        if (other->IsChecked() && mx::CompareNoCase(LPCSTR(other->m_sDefault), LPCSTR(m_sDefault)) == 0)
            other->SetChecked(FALSE);
    }
    SetChecked(TRUE);
}

// ---------------------------------------------------------------- focus and input

void CCheckCell::OnSetFocus()
{
    CTableCell::OnSetFocus();
    // The flag is set even when the base class returns early, and Draw uses it for the focus
    // rectangle.
    m_bFocused = TRUE;
    Invalidate();
}

short CCheckCell::OnKillFocus()
{
    // Cleared before the base class fires its events, so a redraw during a handler no longer shows
    // the focus rectangle.
    m_bFocused = FALSE;
    CTableCell::OnKillFocus();
    Invalidate();
    return 0;
}

BOOL CCheckCell::LeaveFocus()
{
    // A press that has not been released is dropped, so the box does not stay drawn as pressed.
    // The answer is always TRUE: this cell never refuses to give up the focus.
    m_bPressed = FALSE;
    OnKillFocus();
    return TRUE;
}

void CCheckCell::OnLButtonDown(UINT, int x, int y)
{
    if (!HitTest(x, y))
        return;
    m_bPressed = TRUE;
    Invalidate();
}

void CCheckCell::OnLButtonUp(UINT, int, int)
{
    // A release acts only while this cell has the form's focus.
    if (!IsFocusCell())
        return;
    m_bPressed = FALSE;
    Toggle();
    Invalidate();
}

void CCheckCell::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CTableCell::OnKeyDown(nChar, nRepCnt, nFlags);
    // Space only shows the box pressed here; the toggle waits for OnKeyUp, so a held key that
    // repeats does not flip the value again and again.
    if (nChar == VK_SPACE) {
        m_bPressed = TRUE;
        Invalidate();
    } else if (nChar == VK_RETURN) {
        // PostMoveFocus does not know Return, so the same message is posted here: Return goes
        // right and Shift+Return left, like Tab.
        if (m_pCtrl && m_pCtrl->GetSafeHwnd())
            m_pCtrl->PostMessage(FORM_MSG_MOVEFOCUS, ::GetKeyState(VK_SHIFT) < 0 ? NCO_LEFT : NCO_RIGHT, 0);
    } else
        PostMoveFocus(nChar);
}

void CCheckCell::OnKeyUp(UINT nChar, UINT, UINT)
{
    if (nChar != VK_SPACE || !m_pCtrl)
        return;
    Toggle();
    // Space clicks the box whether the value changed or not.
    m_pCtrl->FireEventCode("Click", m_sName);
    m_pCtrl->FireCellClick(m_sName);
    m_bPressed = FALSE;
    Invalidate();
}

// ---------------------------------------------------------------- drawing

void CCheckCell::Layout(const CRect& R, int a, int g, int m, CRect* pMark, CRect* pLabel) const
{
    // The mark is centred on the middle of the rectangle. With top 0, bottom 30 and a = 14, cy is
    // 15, h is 7 and the mark runs from 8 to 22.
    const int cy = (R.top + R.bottom) / 2;
    // The half size is cut to a whole number, so an odd size loses one: a = 15 gives a height of
    // 14, and the width is then matched to it at the end.
    const int h = a / 2;
    if (m_byHAlign == 2) {
        *pMark = CRect(R.right - a - m, cy - h, R.right - m, cy + h);
        *pLabel = CRect(R.left, R.top, R.right - a - g - m, R.bottom);
    } else {
        *pMark = CRect(R.left + m, cy - h, R.left + a + m, cy + h);
        *pLabel = CRect(R.left + a + g + m, R.top, R.right, R.bottom);
    }
    // The box is square.
    pMark->right = pMark->left + pMark->Height();
}

void CCheckCell::DrawMark(CDC* pDC, CRect box, int u, BOOL bPrinting)
{
    const DWORD style = GetMarkStyle();
    if (style == CHECKSTYLE_DOT) {
        // GDI centres a wide geometric line on the outline, so a pen of 2u reaches u to each side.
        // The ellipse is drawn u inside the box, which keeps the ring within it.
        CPen ring(PS_SOLID, 2 * u, m_crText);
        CBrush face(m_crBack);
        CPen* oldPen = pDC->SelectObject(&ring);
        CBrush* oldBrush = pDC->SelectObject(&face);
        CRect r = box;
        r.DeflateRect(u, u);
        pDC->Ellipse(&r);
        if (IsChecked()) {
            CPen dotPen(PS_SOLID, 1, m_crText);
            CBrush dot(m_crText);
            pDC->SelectObject(&dotPen);
            pDC->SelectObject(&dot);
            CRect d = box;
            // With a box of 14 and u = 1 the dot is 4 across, which leaves a clear gap to the
            // ring.
            d.DeflateRect(5 * u, 5 * u);
            pDC->Ellipse(&d);
        }
        pDC->SelectObject(oldPen);
        pDC->SelectObject(oldBrush);
        return;
    }
    // A style value outside the three known ones, such as 0, draws nothing at all.
    if (style != CHECKSTYLE_CROSS && style != CHECKSTYLE_TICK)
        return;
    CBrush outline(m_crText);
    CRect frame = box;
    // FrameRect draws a line one unit thick, so a frame of thickness u is built from u nested
    // frames going inward.
    for (int i = 0; i < u; ++i) {
        pDC->FrameRect(&frame, &outline);
        frame.DeflateRect(1, 1);
    }
    CRect inner = box;
    inner.DeflateRect(u, u);
    // The pressed look belongs to the screen only and must not reach paper.
    if (m_bPressed && !bPrinting)
        pDC->FillSolidRect(&inner, kPressedFill);
    if (!IsChecked())
        return;
    CPen stroke(PS_SOLID, 3 * u, m_crText);
    CPen* oldPen = pDC->SelectObject(&stroke);
    if (style == CHECKSTYLE_CROSS) {
        const int dx = 3 * u, dy = 2 * u;
        pDC->MoveTo(box.left + dx, box.top + dy);
        pDC->LineTo(box.right - dx, box.bottom - dy);
        pDC->MoveTo(box.right - dx, box.top + dy);
        pDC->LineTo(box.left + dx, box.bottom - dy);
    } else {
        // On paper y may count up the page: the tick's foot goes to the
        // edge that lies lower on the device, its long stroke to the upper.
        POINT probe[2] = {{0, 0}, {0, 100}};
        // Two logical points 100 apart in y are mapped to the device, where a larger y is lower.
        // If the second lands above the first, logical y grows upward.
        pDC->LPtoDP(probe, 2);
        const bool bUp = probe[1].y < probe[0].y;
        // When y grows upward the smaller value lies lower on the page, so the foot is measured
        // from inner.top; otherwise it is measured from inner.bottom.
        const int yLow = bUp ? inner.top + 2 * u : inner.bottom - 2 * u;
        const int yHigh = bUp ? inner.bottom - 2 * u : inner.top + 2 * u;
        const POINT tick[3] = {{inner.left + 2 * u, (inner.top + inner.bottom) / 2},
                               {inner.left + inner.Width() / 3, yLow},
                               {inner.right - 2 * u, yHigh}};
        pDC->Polyline(tick, 3);
    }
    // The old pen goes back before stroke is destroyed at the end of the method, as a GDI object
    // should not be deleted while it is selected.
    pDC->SelectObject(oldPen);
}

void CCheckCell::Draw(CDC* pDC)
{
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        DrawDesignView(pDC, wDisplay);
        return;
    }
    const CRect R = GetContentRect();
    CRect mark, label;
    // Mark, gap and margin are 14, 1 and 2 pixels unzoomed; at 3/2 they become 21, 1 and 3.
    Layout(R, Zoomed(m_pCtrl, 14), Zoomed(m_pCtrl, 1), Zoomed(m_pCtrl, 2), &mark, &label);
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    DrawCellText(pDC, m_sContent, label, GetTextFormat() | DT_EDITCONTROL);
    if (m_bFocused) {
        label.DeflateRect(1, 1);
        pDC->SetBkColor(RGB(255, 255, 255));
        pDC->DrawFocusRect(&label);
    }
    pDC->SelectObject(pOld);
    // Below full size Zoomed(1) is cut to 0, so the unit is held at 1 to keep the frame and
    // strokes visible.
    DrawMark(pDC, mark, std::max(Zoomed(m_pCtrl, 1), 1), FALSE);
}

void CCheckCell::Print(CDC* pDC)
{
    // The mark prints by option 10 even when the caption (option 9) does not.
    const DWORD saved = m_dwPrint;
    // Both choices are read before m_dwPrint is altered; from here on the content bit no longer
    // tells whether the caption is wanted.
    const bool bCaption = (saved & CELLPRINT_CONTENT) != 0;
    const bool bMark = (saved & CELLPRINT_CHECK) != 0;
    if (bMark)
        m_dwPrint |= CELLPRINT_CONTENT;
    // At least 1, as the width is the divisor of the print scale below.
    const int screenWidth = std::max(GetContentRect().Width(), 1);
    PrintPattern(pDC, 0, 0, [&](CDC* pPrintDC, const CRect& rect) {
        // Print units per screen pixel: a cell 100 pixels wide printed 600 units wide gives 6, so
        // the mark is 84, the gap 6 and the margin 12.
        const double unit = static_cast<double>(rect.Width()) / screenWidth;
        const int a = std::max(static_cast<int>(14 * unit), 1);
        CRect mark, label;
        Layout(rect, a, std::max(static_cast<int>(unit), 1), static_cast<int>(2 * unit), &mark, &label);
        if (bCaption)
            DrawCellText(pPrintDC, m_sContent, label, GetLabelFormat(FALSE));
        // The line unit is rounded to the nearest whole number and kept at 1 or more: a scale of
        // 1.6 gives 2, and 0.3 gives 1.
        if (bMark)
            DrawMark(pPrintDC, mark, std::max(static_cast<int>(unit + 0.5), 1), TRUE);
    });
    // Puts back the print options that were changed only for this call.
    m_dwPrint = saved;
}

// ---------------------------------------------------------------- the check page

void CCheckCell::FillCheckPage(CheckPageValues& v) const
{
    v.sCaption = m_sContent;
    v.sGroup = m_sDefault;
    // The page counts styles from 0 and the cell from 1: a tick, style 2, is index 1.
    // ApplyCheckPage adds the 1 again.
    v.nMarkStyle = static_cast<int>(GetMarkStyle()) - 1;
    v.bChecked = IsChecked();
}

void CCheckCell::ApplyCheckPage(const CheckPageValues& v, const DWORD* pChange)
{
    // Without a change word every field counts as changed.
    const DWORD change = pChange ? *pChange : 0xFFFFFFFF;
    if (change & CPC_GROUP)
        m_sDefault = v.sGroup;
    if (change & CPC_CAPTION)
        m_sContent = v.sCaption;
    // The low byte is replaced as a whole and the checked bit above it is kept: index 2 turns
    // 0x102 into 0x103, a checked dot.
    if (change & CPC_STYLE)
        m_dwStyle = (m_dwStyle & ~0xFFu) | (static_cast<DWORD>(v.nMarkStyle + 1) & 0xFF);
    // The checked state has no change bit, so it is written on each call.
    if (v.bChecked)
        m_dwStyle |= CHECKSTYLE_CHECKED;
    else
        m_dwStyle &= ~CHECKSTYLE_CHECKED;
}
