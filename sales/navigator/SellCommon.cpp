// The sales module's shared window helpers.
#include "SellCommon.h"

#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxResource.h"
#include "UiResource.h"
#include "Wnd.h"

namespace sellm {

CSellResourceScope::CSellResourceScope() : CResourceScope(MX_THIS_MODULE()) {}

namespace {

// Called after the message box has closed, because closing it gives the focus back to its owner.
// With nFocus 0, no window or no such control, the focus stays put.
void Focus(CWnd* pWnd, UINT nFocus)
{
    if (pWnd && nFocus)
        if (CWnd* w = pWnd->GetDlgItem(static_cast<int>(nFocus)))
            w->SetFocus();
}

}  // namespace

void Say(CWnd* pWnd, const char* pszText, UINT nFocus)
{
    ::MessageBox(pWnd ? pWnd->m_hWnd : nullptr, pszText, kTitle, MB_OK | MB_ICONINFORMATION);
    Focus(pWnd, nFocus);
}

void SayDefault(CWnd* pWnd, const char* pszText, UINT nFocus)
{
    // AfxMessageBox finds its owner itself; pWnd serves only for the focus.
    AfxMessageBox(pszText, MB_OK | MB_ICONINFORMATION);
    Focus(pWnd, nFocus);
}

}  // namespace sellm
