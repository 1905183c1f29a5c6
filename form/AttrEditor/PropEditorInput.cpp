// The property-list control's input: placing the selected row's editor,
// the mouse on rows, splitter, scroll bar and headers with auto-repeat,
// the keys, the focus, the row buttons with their dialogs, and the commits
// of the edit box, the drop-down list and the date picker into the host's
// records.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "CommonDialogs.h"
#include "CustomColors.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"
#include "MxMessageBox.h"
#include "PropEditorKindsInt.h"
#include "PropTipWnd.h"

namespace {

constexpr UINT_PTR kStartTimer = 1;
constexpr UINT_PTR kRepeatTimer = 2;
// The buffer of a font description the control hands the host.
constexpr std::size_t kFontBuffer = 150;
constexpr std::size_t kFontDescMax = 140;

bool Visible(HWND h) { return h && ::IsWindowVisible(h); }
void Hide(HWND h)
{
    if (Visible(h))
        ::ShowWindow(h, SW_HIDE);
}

const PropKindRow* KindOf(const PropItemInfo* p) { return p ? FindPropKind(p->byKind) : nullptr; }

// The whole text of an edit box: a text row without a length limit may
// hold more than any fixed buffer, and none of it may be lost or cut
// inside a character.
CString EditText(HWND h)
{
    std::string s(static_cast<std::size_t>(std::max(0, ::GetWindowTextLength(h))) + 1, '\0');
    const int n = ::GetWindowText(h, s.data(), static_cast<int>(s.size()));
    s.resize(static_cast<std::size_t>(std::max(0, n)));
    return CString(std::move(s));
}

}  // namespace

// ---- values ----

void CPropEditorCtrl::StoreValue(PropItemInfo* pItem, const CString& strValue)
{
    if (!pItem)
        return;
    SysFreeString(pItem->bstrValue);
    pItem->bstrValue = SysAllocStringByteLen(strValue.GetString(), static_cast<UINT>(strValue.GetLength()));
}

void CPropEditorCtrl::FireNotify(LONG lRow)
{
    VARIANT a;
    VariantInit(&a);
    a.vt = VT_I4;
    a.lVal = lRow;
    FireEvent(DISPID_PE_EVENT_NOTIFYPROPCHANGED, &a, 1);
}

void CPropEditorCtrl::Changed(LONG lRow)
{
    if (m_pData)
        m_pData->PropChanged(lRow);
    FireNotify(lRow);
    InvalidateControl();
}

// ---- the editor of the selected row ----

void CPropEditorCtrl::HideEditors()
{
    Hide(m_hEdit);
    Hide(m_hList);
    Hide(m_hDate);
    s_bListOpen = FALSE;
    m_rcOpenList.SetRectEmpty();
}

void CPropEditorCtrl::PlaceEditor(BOOL bReload, CDC* pDC)
{
    if (!m_hWnd || Count() <= 0 || m_nSelRow < 0)
        return;
    PropItemInfo* pItem = Item(m_nSelRow);
    const PropKindRow* row = KindOf(pItem);
    if (!pItem)
        return;
    m_rcRowButton.SetRectEmpty();
    const int y0 = m_rcList.top + (m_nSelRow - m_nTopRow) * m_nRowHeight;
    const PropEditor editor = row ? row->editor : PropEditor::None;
    if (pItem->dwFlags & PIF_READONLY) {
        if (editor != PropEditor::Edit)
            Hide(m_hEdit);
        return;
    }
    const BOOL bHadFocus = ::GetFocus() == m_hWnd;
    const int x = std::min(m_nSplitter + 1, static_cast<int>(m_rcList.right));
    const int yEdit = y0 + m_nRowMargin / 2 + 1;
    auto placeEdit = [&](int right, BOOL bLoad) {
        if (yEdit < m_rcList.top) {
            Hide(m_hEdit);
            return;
        }
        ::MoveWindow(m_hEdit, x, yEdit, right - x, m_nTextHeight - 1, TRUE);
        if (bLoad) {
            const CString text = ValueText(pItem);
            m_bSkipChange = TRUE;
            ::SetWindowText(m_hEdit, text);
            m_bSkipChange = FALSE;  // a platform that notifies later must not take the load for an edit
            ::SendMessage(m_hEdit, EM_SETSEL, 0, -1);
        }
        ::ShowWindow(m_hEdit, SW_SHOW);
        if (bHadFocus)
            ::SetFocus(m_hEdit);
    };
    std::unique_ptr<CClientDC> own;
    if (!pDC) {
        own = std::make_unique<CClientDC>(this);
        pDC = own.get();
    }
    switch (editor) {
    case PropEditor::Edit:
        placeEdit(m_rcList.right, bReload || s_bReload);
        s_bReload = FALSE;
        break;
    case PropEditor::List:
    case PropEditor::Button:
    case PropEditor::Path: {
        const int sx = GetSystemMetrics(SM_CXVSCROLL);
        m_rcRowButton = CRect(m_rcList.right - sx, y0, m_rcList.right, y0 + m_nRowHeight);
        if (editor != PropEditor::Path)
            Hide(m_hEdit);
        if (editor == PropEditor::List || y0 >= m_rcList.top)
            DrawRowButton(pDC, pItem, false);
        if (editor == PropEditor::Path)
            placeEdit(m_rcRowButton.left, bReload);
        break;
    }
    case PropEditor::Date: {
        Hide(m_hEdit);
        if (y0 + 1 < m_rcList.top) {
            Hide(m_hDate);
            break;
        }
        ::MoveWindow(m_hDate, x, y0 + 1, m_rcList.right - x, m_nRowHeight - 1, TRUE);
        ::ShowWindow(m_hDate, SW_SHOW);
        if (pItem->bstrValue) {
            const CString v = ValueText(pItem);
            SYSTEMTIME st{};
            st.wYear = static_cast<WORD>(std::atoi(v.Left(4)));
            st.wMonth = static_cast<WORD>(std::atoi(v.Mid(5, 2)));
            st.wDay = static_cast<WORD>(std::atoi(v.Mid(8, 2)));
            ::SendMessage(m_hDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
        }
        m_bDateEventSent = FALSE;
        break;
    }
    case PropEditor::None:
        break;
    }
}

// ---- the row button ----

void CPropEditorCtrl::PressRowButton()
{
    PropItemInfo* pItem = Item(m_nSelRow);
    const PropKindRow* row = KindOf(pItem);
    if (!row || (pItem->dwFlags & PIF_READONLY))
        return;
    m_nMouseMode = 6;
    {
        CClientDC dc(this);
        DrawRowButton(&dc, pItem, true);
    }
    if (row->editor != PropEditor::List) {
        if (row->press)
            row->press(*this, pItem, m_nSelRow);
        m_nMouseMode = 0;
        InvalidateControl();
        return;
    }
    if (s_bListOpen && Visible(m_hList)) {
        Hide(m_hList);
        s_bListOpen = FALSE;
        m_rcOpenList.SetRectEmpty();
        return;
    }
    ::SendMessage(m_hList, LB_RESETCONTENT, 0, 0);
    int items = 0;
    for (;; ++items) {
        const CString item = GetListItem(pItem->pszList, ';', items);
        if (item.IsEmpty())
            break;
        ::SendMessage(m_hList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.GetString()));
    }
    const int current = std::atoi(ValueText(pItem));
    m_bSkipChange = TRUE;
    ::SendMessage(m_hList, LB_SETCURSEL, current >= 0 && current < items ? current : -1, 0);
    m_bSkipChange = FALSE;
    CRect client;
    GetClientRect(&client);
    const CRect rowBox = GetRowRect(m_nSelRow);
    const int want = (items + 1) * m_nTextHeight;
    CRect rc(m_nSplitter + 1, 0, m_rcList.right, 0);
    if (client.bottom - rowBox.bottom < rowBox.top - client.top) {
        rc.bottom = rowBox.top;
        rc.top = std::max(rowBox.top - want, static_cast<int>(client.top) + 2);
    } else {
        rc.top = rowBox.bottom;
        rc.bottom = std::min(rowBox.bottom + want, static_cast<int>(client.bottom) - 2);
    }
    ::MoveWindow(m_hList, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
    ::SetFocus(m_hList);
    ::ShowWindow(m_hList, SW_SHOW);
    m_rcOpenList = rc;
    s_bListOpen = TRUE;
}

void CPropEditorCtrl::CommitListChoice()
{
    const int sel = static_cast<int>(::SendMessage(m_hList, LB_GETCURSEL, 0, 0));
    if (sel < 0)
        return;
    InvalidateControl(&m_rcOpenList);
    InvalidateControl(GetRowRect(m_nSelRow));
    m_rcOpenList.SetRectEmpty();
    PropItemInfo* pItem = Item(m_nSelRow);
    if (!pItem || (pItem->dwFlags & PIF_READONLY)) {
        Hide(m_hList);
        return;
    }
    CString v;
    v.Format("%d", sel);
    StoreValue(pItem, v);
    if (m_pData)
        m_pData->PropChanged(m_nSelRow);
    Hide(m_hList);
    FireNotify(m_nSelRow);
    s_bListOpen = FALSE;
}

void CPropEditorCtrl::ChooseFontFor(PropItemInfo* pItem, LONG lRow)
{
    LOGFONT lf;
    COLORREF cr;
    DescriptionToFont(pItem->pszList, &lf, &cr);
    CFontDialog dlg(&lf, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    dlg.m_cf.rgbColors = cr;
    if (dlg.DoModal() != IDOK)
        return;
    LOGFONT chosen;
    dlg.GetCurrentFont(&chosen);
    // The description is cut to fit its buffer, never inside a character.
    const std::string desc = mx::CutBytes((FontToText(chosen) + ColorToText(dlg.GetColor())).str(), kFontDescMax);
    char* p = static_cast<char*>(::operator new(kFontBuffer));
    std::memset(p, 0, kFontBuffer);
    std::memcpy(p, desc.data(), desc.size());
    ::operator delete(pItem->pszList);
    pItem->pszList = p;
    FireNotify(lRow);
}

void CPropEditorCtrl::ChooseColorFor(PropItemInfo* pItem, LONG lRow)
{
    COLORREF cr = TextToColor(ValueText(pItem));
    if (cr == static_cast<COLORREF>(-1)) {
        AfxMessageBox("The string format must be：RGB( bYTE bRed,BYTE bGreen,BYTE bBlue)", MB_OK);
        cr = RGB(0, 0, 0);
    }
    if (!mxform::ChooseSharedColor(this, cr))
        return;
    StoreValue(pItem, ColorToText(cr));
    if (m_pData)
        m_pData->PropChanged(lRow);
    FireNotify(lRow);
}

void CPropEditorCtrl::ChoosePathFor(PropItemInfo* pItem, LONG lRow)
{
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, pItem->pszList, this);
    if (dlg.DoModal() != IDOK)
        return;
    StoreValue(pItem, dlg.GetPathName());
    if (m_pData)
        m_pData->PropChanged(lRow);
    FireNotify(lRow);
}

// ---- the edit box ----

LRESULT CPropEditorCtrl::FilterEditChar(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnOld = s_pfnEditProc;
    if (message != WM_CHAR || wParam == VK_BACK || !::IsWindowVisible(hWnd))
        return CallWindowProc(pfnOld, hWnd, message, wParam, lParam);
    const char ch = static_cast<char>(wParam & 0xFF);
    // The rest of a character whose lead byte was refused goes too, so no
    // half character enters the text.
    if (s_nSwallow > 0) {
        --s_nSwallow;
        if (s_nSwallow == 0 && ch >= '0' && ch <= '9')
            s_nSwallow = 2;  // a four-byte character
        return 0;
    }
    auto* pCtl = dynamic_cast<CPropEditorCtrl*>(CWnd::FromHandlePermanent(::GetParent(hWnd)));
    PropItemInfo* pItem = pCtl ? pCtl->Item(pCtl->m_nSelRow) : nullptr;
    const PropKindRow* row = KindOf(pItem);
    if (!row || !row->filter)
        return CallWindowProc(pfnOld, hWnd, message, wParam, lParam);
    const CString text = EditText(hWnd);
    DWORD selStart = 0, selEnd = 0;
    ::SendMessage(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    if (FilterAccepts(*pItem, text, static_cast<int>(selStart), static_cast<int>(selEnd), ch))
        return CallWindowProc(pfnOld, hWnd, message, wParam, lParam);
    if (IsDBCSLeadByte(static_cast<BYTE>(ch)))
        s_nSwallow = 1;
    ::SendMessage(hWnd, EM_REPLACESEL, row->bUndoableRefusal, reinterpret_cast<LPARAM>(""));
    return 0;
}

void CPropEditorCtrl::CommitEditText()
{
    if (m_bSkipChange) {
        m_bSkipChange = FALSE;
        return;
    }
    const CString text = EditText(m_hEdit);
    PropItemInfo* pItem = Item(m_nSelRow);
    if (!pItem)
        return;
    if (pItem->dwFlags & PIF_READONLY) {
        Hide(m_hEdit);
        return;
    }
    if (!NumberTextValid(pItem->byKind, text)) {
        InvalidateControl();
        SetFocus();
        return;
    }
    StoreValue(pItem, text);
    if (m_pData)
        m_pData->PropChanged(m_nSelRow);
    FireNotify(m_nSelRow);
}

// ---- the date picker ----

void CPropEditorCtrl::CommitDate()
{
    SYSTEMTIME st{};
    if (::SendMessage(m_hDate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
        return;
    PropItemInfo* pItem = Item(m_nSelRow);
    const PropKindRow* row = KindOf(pItem);
    if (!row || row->editor != PropEditor::Date)
        return;
    if (pItem->dwFlags & PIF_READONLY) {
        Hide(m_hDate);
        return;
    }
    StoreValue(pItem, DateToText(st.wYear, st.wMonth, st.wDay));
    if (m_pData)
        m_pData->PropChanged(m_nSelRow);
    if (!m_bDateEventSent) {
        m_bDateEventSent = TRUE;
        FireNotify(m_nSelRow);
    }
}

// ---- scrolling ----

void CPropEditorCtrl::ScrollStep(int nMode)
{
    const int count = Count();
    const int v = m_nVisible;
    const int old = m_nTopRow;
    switch (nMode) {
    case 1:
        if (count - 1 >= m_nTopRow + v)
            ++m_nTopRow;
        break;
    case 2:
        if (m_nTopRow > 0)
            --m_nTopRow;
        break;
    case 4:
        m_nTopRow = count - 1 < old + 2 * v ? count - v : old + v;
        break;
    case 5:
        m_nTopRow = std::max(0, old - v);
        break;
    default:
        return;
    }
    m_nTopRow = std::max(0, m_nTopRow);
    // Only the rows and the track change; the arrows keep their look.
    InvalidateControl(&m_rcList);
    InvalidateControl(&m_rcTrack);
}

// ---- mouse ----

void CPropEditorCtrl::OnLButtonDown(UINT, CPoint pt, BOOL bDouble)
{
    const BOOL bListWasOpen = s_bListOpen && Visible(m_hList);
    Hide(m_hList);
    Hide(m_hDate);
    s_bListOpen = FALSE;
    m_rcOpenList.SetRectEmpty();
    if (!m_nTimer)
        m_nTimer = SetTimer(kStartTimer, 300, nullptr);
    m_ptLast = pt;
    SetCapture();
    m_bLButtonDown = TRUE;
    m_nMouseMode = 0;

    if (m_rcRowButton.PtInRect(pt) && !m_rcValueHeader.PtInRect(pt)) {
        // The second press of a double click on an open drop button closes it.
        if (!(bDouble && bListWasOpen))
            PressRowButton();
        return;
    }
    if (m_rcList.PtInRect(pt)) {
        const int i = m_nTopRow + (pt.y - m_rcList.top) / std::max(1, m_nRowHeight);
        if (i < Count() && pt.x < m_rcList.right) {
            if (i != m_nSelRow) {
                m_nSelRow = i;
                InvalidateControl();
            }
            PlaceEditor(TRUE);
        }
        return;
    }
    if (m_rcUp.PtInRect(pt)) {
        m_nMouseMode = 2;
        ScrollStep(2);
    } else if (m_rcDown.PtInRect(pt)) {
        m_nMouseMode = 1;
        ScrollStep(1);
    } else if (m_rcThumb.PtInRect(pt)) {
        m_nMouseMode = 3;
        m_rcThumbStart = m_rcThumb;
        m_fDragOffset = 0;
    } else if (m_rcTrack.PtInRect(pt) && pt.y >= m_rcThumb.bottom) {
        m_nMouseMode = 4;
        ScrollStep(4);
    } else if (m_rcTrack.PtInRect(pt) && pt.y < m_rcThumb.top) {
        m_nMouseMode = 5;
        ScrollStep(5);
    } else if (m_bMovie && m_rcCaptionHeader.PtInRect(pt)) {
        m_nMouseMode = 8;
        InvalidateControl(&m_rcCaptionHeader);
    } else if (m_bMovie && m_rcValueHeader.PtInRect(pt)) {
        m_nMouseMode = 9;
        InvalidateControl(&m_rcValueHeader);
    }
}

void CPropEditorCtrl::OnLButtonUp(UINT, CPoint)
{
    m_bLButtonDown = FALSE;
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    if (m_bOverSplitter) {
        m_bOverSplitter = FALSE;
        PlaceEditor(TRUE);
    }
    if (m_nMouseMode != 0 && m_nMouseMode != 6)
        InvalidateControl();
    m_nMouseMode = 0;
    if (::GetCapture() == m_hWnd)
        ReleaseCapture();
}

void CPropEditorCtrl::OnMouseMove(UINT nFlags, CPoint pt)
{
    if ((nFlags & MK_LBUTTON) && m_bOverSplitter) {
        if (m_rcList.left + 1 < pt.x && pt.x < m_rcList.right - 1) {
            m_nSplitter = pt.x;
            InvalidateControl();
        }
        return;
    }
    if ((nFlags & MK_LBUTTON) && m_nMouseMode == 3) {
        const int dy = pt.y - m_ptLast.y;
        if (m_rcThumb.top + dy >= m_rcTrack.top && m_rcThumb.bottom + dy <= m_rcTrack.bottom) {
            m_rcThumb.OffsetRect(0, dy);
            m_fDragOffset += static_cast<float>(dy);
            m_ptLast = pt;
            if (m_fPixelsPerRow > 0 && std::abs(m_fDragOffset) >= m_fPixelsPerRow) {
                m_nTopRow = static_cast<int>(m_fDragOffset / m_fPixelsPerRow + static_cast<float>(m_nTopRow));
                m_nTopRow = std::clamp(m_nTopRow, 0, std::max(0, Count() - m_nVisible));
                m_fDragOffset = 0;
                InvalidateControl();
            }
        }
        return;
    }
    if (nFlags & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON))
        return;
    // The cell under the pointer goes to the tip, which shows only cut texts.
    if (!m_rcList.PtInRect(pt) || !m_pTip)
        return;
    const int i = m_nTopRow + (pt.y - m_rcList.top) / std::max(1, m_nRowHeight);
    PropItemInfo* pItem = i < Count() ? Item(i) : nullptr;
    if (!pItem)
        return;
    const CRect row = GetRowRect(i);
    CString text;
    CRect cell;
    if (pt.x < m_nSplitter) {
        cell = CRect(row.left, row.top, m_nSplitter, row.bottom);
        text = pItem->pszName;
    } else {
        cell = CRect(m_nSplitter + 1, row.top, m_rcList.right, row.bottom);
        const PropKindRow* kind = KindOf(pItem);
        text = kind ? kind->tipText(pItem) : CString();
    }
    cell.right -= 2;
    cell.bottom -= 1;
    const LOGFONT lf = GetFont();
    m_pTip->Show(cell, text, 0, &lf);
}

BOOL CPropEditorCtrl::OnSetCursor()
{
    m_bOverSplitter = FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    int x = m_nSplitter;
    if (x == -1 && !m_rcCaptionHeader.IsRectEmpty())
        x = m_nSplitter = m_rcCaptionHeader.right;
    const int bottom = std::max(static_cast<int>(m_rcList.bottom), m_nRowMargin + m_nTextHeight + 2);
    if (pt.x < x - 2 || pt.x > x + 2 || pt.y < 2 || pt.y > bottom)
        return FALSE;
    ::SetCursor(LoadSplitterCursor());
    m_bOverSplitter = TRUE;
    return TRUE;
}

void CPropEditorCtrl::OnTimer(UINT_PTR nID)
{
    if (nID == kStartTimer) {
        KillTimer(kStartTimer);
        m_nTimer = SetTimer(kRepeatTimer, 100, nullptr);
        return;
    }
    if (nID != kRepeatTimer)
        return;
    if (!m_bLButtonDown) {
        KillTimer(kRepeatTimer);
        m_nTimer = 0;
        return;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (m_nMouseMode == 1 || m_nMouseMode == 2)
        ScrollStep(m_nMouseMode);
    else if (m_nMouseMode == 4 && m_rcTrack.PtInRect(pt) && pt.y >= m_rcThumb.bottom)
        ScrollStep(4);
    else if (m_nMouseMode == 5 && m_rcTrack.PtInRect(pt) && pt.y < m_rcThumb.top)
        ScrollStep(5);
}

// ---- keys and focus ----

void CPropEditorCtrl::OnKeyDown(UINT nChar)
{
    Hide(m_hList);
    Hide(m_hDate);
    s_bListOpen = FALSE;
    const int count = Count();
    if (nChar == VK_UP) {
        m_nSelRow = std::max(0, m_nSelRow - 1);
        if (m_nSelRow < m_nTopRow)
            m_nTopRow = m_nSelRow;
    } else if (nChar == VK_DOWN) {
        if (m_nSelRow == m_nTopRow + m_nVisible - 2 && m_nSelRow != count - 1)
            ++m_nTopRow;
        m_nSelRow = std::min(m_nSelRow + 1, count - 1);
        if (m_nSelRow < m_nTopRow || m_nSelRow > m_nTopRow + m_nVisible)
            m_nTopRow = std::max(0, m_nSelRow);
    } else
        return;
    InvalidateControl();
    UpdateWindow();
    PlaceEditor(TRUE);
}

BOOL CPropEditorCtrl::IsOwnWindow(HWND h) const
{
    return h && (h == m_hWnd || h == m_hEdit || h == m_hList || h == m_hDate || ::IsChild(m_hDate, h));
}

BOOL CPropEditorCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && IsOwnWindow(pMsg->hwnd)) {
        PropItemInfo* pItem = Item(m_nSelRow);
        const PropKindRow* row = KindOf(pItem);
        switch (pMsg->wParam) {
        case VK_RETURN:
            if (s_bListOpen && Visible(m_hList)) {
                CommitListChoice();
                return TRUE;
            }
            if (row && !(pItem->dwFlags & PIF_READONLY) && row->editor != PropEditor::Edit &&
                row->editor != PropEditor::Date) {
                PressRowButton();
                m_nMouseMode = 0;
                return TRUE;
            }
            if (Visible(m_hDate) && ::GetFocus() == m_hWnd) {
                ::SetFocus(m_hDate);
                return TRUE;
            }
            break;
        case VK_UP:
        case VK_DOWN:
            if (s_bListOpen && Visible(m_hList)) {
                // The open list moves its selection, which takes the choice.
                const int cur = static_cast<int>(::SendMessage(m_hList, LB_GETCURSEL, 0, 0));
                const int n = static_cast<int>(::SendMessage(m_hList, LB_GETCOUNT, 0, 0));
                const int next = pMsg->wParam == VK_UP ? std::max(0, cur - 1) : std::min(n - 1, cur + 1);
                if (n > 0 && next != cur) {
                    ::SendMessage(m_hList, LB_SETCURSEL, next, 0);
                    CommitListChoice();
                }
            } else
                OnKeyDown(static_cast<UINT>(pMsg->wParam));
            return TRUE;
        default:
            break;
        }
    }
    return COleControl::PreTranslateMessage(pMsg);
}

void CPropEditorCtrl::OnFocusChange(BOOL bGained, HWND hOther)
{
    if (Count() <= 0 || m_nSelRow < 0 || m_nSelRow < m_nTopRow)
        return;
    if (!bGained) {
        if (!hOther || IsOwnWindow(hOther))
            return;
        Hide(m_hEdit);
        Hide(m_hList);
        Hide(m_hDate);
    }
    PropItemInfo* pItem = Item(m_nSelRow);
    if (!pItem)
        return;
    CClientDC dc(this);
    CRect cap = GetRowRect(m_nSelRow);
    cap.right = m_nSplitter;
    cap.DeflateRect(2, 1);
    dc.FillSolidRect(&cap, GetSysColor(bGained ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_CAPTIONTEXT));
    CFont* pOld = SelectStockFont(&dc);
    const CString name(pItem->pszName);
    dc.ExtTextOut(cap.left, cap.top + m_nRowMargin / 2, ETO_CLIPPED, &cap, name, nullptr);
    dc.SelectObject(pOld);
}

LRESULT CPropEditorCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_CREATE: {
        const LRESULT r = COleControl::WindowProc(message, wParam, lParam);
        CreateChildren();
        return r;
    }
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        OnDraw(&dc, rc);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1;
    case WM_SIZE:
        m_bRebuild = TRUE;
        break;
    case WM_LBUTTONDOWN:
        OnLButtonDown(static_cast<UINT>(wParam), pt, FALSE);
        return 0;
    case WM_LBUTTONDBLCLK:
        OnLButtonDown(static_cast<UINT>(wParam), pt, TRUE);
        if (!m_rcCaptionHeader.PtInRect(pt))
            FireDblClick();
        return 0;
    case WM_LBUTTONUP:
        OnLButtonUp(static_cast<UINT>(wParam), pt);
        return 0;
    case WM_MOUSEMOVE:
        OnMouseMove(static_cast<UINT>(wParam), pt);
        return 0;
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
            m_bLButtonDown = FALSE;
        break;
    case WM_SETCURSOR:
        if (reinterpret_cast<HWND>(wParam) == m_hWnd && OnSetCursor())
            return TRUE;
        break;
    case WM_TIMER:
        OnTimer(static_cast<UINT_PTR>(wParam));
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            OnKeyDown(static_cast<UINT>(wParam));
            return 0;
        }
        Hide(m_hList);
        Hide(m_hDate);
        s_bListOpen = FALSE;
        break;
    case WM_SETFOCUS:
        OnFocusChange(TRUE, reinterpret_cast<HWND>(wParam));
        break;
    case WM_KILLFOCUS:
        OnFocusChange(FALSE, reinterpret_cast<HWND>(wParam));
        break;
    case WM_COMMAND: {
        const UINT id = LOWORD(wParam), code = HIWORD(wParam);
        if (id == IDC_PE_EDIT && code == EN_CHANGE)
            CommitEditText();
        else if (id == IDC_PE_EDIT && code == EN_KILLFOCUS)
            Hide(m_hEdit);
        else if (id == IDC_PE_LIST && code == LBN_SELCHANGE && !m_bSkipChange)
            CommitListChoice();
        break;
    }
    case WM_NOTIFY: {
        const NMHDR* nm = reinterpret_cast<const NMHDR*>(lParam);
        if (nm && nm->idFrom == IDC_PE_DATE && nm->code == DTN_DATETIMECHANGE)
            CommitDate();
        break;
    }
    case WM_DESTROY:
        if (m_pTip && m_pTip->m_hWnd)
            m_pTip->DestroyWindow();
        m_hEdit = m_hList = m_hDate = nullptr;
        break;
    default:
        break;
    }
    return COleControl::WindowProc(message, wParam, lParam);
}
