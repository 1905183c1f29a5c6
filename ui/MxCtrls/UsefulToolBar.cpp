// The command processor's tool bar and status bar.
#include "UsefulToolBar.h"

#include "DC.h"
#include "FrameWnd.h"
#include "MxCodePage.h"
#include "MxResource.h"

// Draws labels and tooltips from one string per command id: CommandText cuts that string,
// AddUsefulButtons and SetToolBarText put the label part on buttons, and OnNeedText answers
// tooltip requests with the other part. The notification is reflected, so the bar handles it
// itself and its parent needs no code for it. Buttons are addressed by command id, which ties each
// text to its button.
BEGIN_MESSAGE_MAP(CUsefulToolBar, CToolBarCtrl)
ON_WM_ERASEBKGND()
ON_NOTIFY_REFLECT(TTN_NEEDTEXT, OnNeedText)
END_MESSAGE_MAP()

CString mx::ctrls::CommandText(UINT nID, int nPart)
{
    CString s;
    if (!mx::FindString(nID, s))
        return CString();
    const std::string_view all(s.GetString(), s.GetLength());
    const std::size_t nl = mx::FindChar(all, '\n');
    if (nl == std::string_view::npos)
        return nPart == 0 ? s : CString();
    // For "a\nb" part 0 is "a" and part 1 is "b". A string without a line feed counts as tooltip
    // alone, so its label is empty.
    const std::string_view part = nPart == 0 ? all.substr(0, nl) : all.substr(nl + 1);
    return CString(std::string(part).c_str());
}

BOOL CUsefulToolBar::AddUsefulButtons(CToolBarInfo* pInfo, int nCount)
{
    for (int i = 0; i < nCount && pInfo; ++i) {
        TBBUTTON b{};
        CString label;
        if (pInfo[i].nCommandID) {
            label = mx::ctrls::CommandText(pInfo[i].nCommandID, 1);
            // A command without a picture shows its label alone; it takes no
            // image index, or every later button would show its neighbour's.
            const int nImage = pInfo[i].nBitmapID ? AddBitmap(1, pInfo[i].nBitmapID) : -1;
            // A picture that AddBitmap refuses ends up here too, with -1, and the button then
            // shows its label alone.
            b.iBitmap = nImage >= 0 ? nImage : I_IMAGENONE;
            b.idCommand = static_cast<int>(pInfo[i].nCommandID);
            b.fsState = TBSTATE_ENABLED;
            b.fsStyle = TBSTYLE_BUTTON;
        } else {
            // For a separator this field is the width of the gap in pixels, not an image index.
            b.iBitmap = 8;
            b.fsStyle = TBSTYLE_SEP;
        }
        if (!AddButtons(1, &b))
            return FALSE;
        // The label is set by command id, so the button must already be on the bar.
        if (!label.IsEmpty())
            SetButtonText(static_cast<int>(pInfo[i].nCommandID), label);
    }
    return TRUE;
}

// Tool-bar resources are registered by id; a name is one only in its
// integer form (MAKEINTRESOURCE).
BOOL CUsefulToolBar::LoadToolBar(LPCSTR lpszResourceName)
{
    if (!lpszResourceName || !IS_INTRESOURCE(lpszResourceName))
        return FALSE;
    return LoadToolBar(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszResourceName)));
}

BOOL CUsefulToolBar::LoadToolBar(UINT nIDResource)
{
    if (!m_hWnd || !mx::ui::AddToolBarResource(m_hWnd, nIDResource))
        return FALSE;
    SetToolBarText();
    return TRUE;
}

void CUsefulToolBar::SetToolBarText()
{
    const int n = GetButtonCount();
    for (int i = 0; i < n; ++i) {
        TBBUTTON b{};
        if (GetButton(i, &b) && !(b.fsStyle & TBSTYLE_SEP) && b.idCommand) {
            CString label = mx::ctrls::CommandText(static_cast<UINT>(b.idCommand), 1);
            if (!label.IsEmpty())
                SetButtonText(b.idCommand, label);
        }
    }
}

int CUsefulToolBar::FittingHeight() const
{
    CRect rc;
    TBBUTTON first{};
    // An empty bar has no first item to measure and answers 0.
    if (!GetItemRect(0, &rc) || !GetButton(0, &first))
        return 0;
    return rc.bottom + ((first.fsStyle & TBSTYLE_SEP) ? 4 : 12);
}

BOOL CUsefulToolBar::OnEraseBkgnd(CDC* pDC)
{
    BOOL r = static_cast<BOOL>(Default());
    CRect rc;
    GetClientRect(&rc);
    rc.bottom += ::GetSystemMetrics(SM_CYCAPTION);
    // A COLORREF holds blue, green, red from the high byte down, so this is red 216, green 216,
    // blue 208.
    pDC->FillSolidRect(&rc, static_cast<COLORREF>(0xD0D8D8));
    return r;
}

void CUsefulToolBar::OnNeedText(NMHDR* pNotify, LRESULT* pResult)
{
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(pNotify);
    const CString text = mx::ctrls::CommandText(static_cast<UINT>(pNotify->idFrom), 0);
    const std::string_view s(text.GetString(), text.GetLength());
    const std::size_t n = mx::CutLength(s, sizeof tip->szText - 1);
    s.copy(tip->szText, n);
    // copy writes no terminator; the byte held back in the length above leaves room for it.
    tip->szText[n] = 0;
    if (pResult)
        *pResult = 1;
}
