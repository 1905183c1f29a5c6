// The modal frame of dialogs and property sheets (see ModalFrameInt.h): owner
// disabled, nested loop, owner enabled and activated again, end code.
#include "ModalFrameInt.h"

#include <cassert>

HWND CModalFrame::Owner(CWnd* pParent)
{
    HWND owner = pParent ? pParent->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : ::GetActiveWindow());
    return owner ? GetAncestor(owner, GA_ROOT) : nullptr;
}

namespace {

// Disables the owner for the life of the frame when it was enabled, and
// enables it again on every way out.
class COwnerDisabled
{
public:
    explicit COwnerDisabled(HWND hOwner) : m_hOwner(hOwner), m_bReenable(hOwner && ::IsWindowEnabled(hOwner))
    {
        if (m_bReenable)
            ::EnableWindow(m_hOwner, FALSE);
    }
    ~COwnerDisabled() { Release(); }
    COwnerDisabled(const COwnerDisabled&) = delete;
    COwnerDisabled& operator=(const COwnerDisabled&) = delete;
    void Release()
    {
        if (m_bReenable)
            ::EnableWindow(m_hOwner, TRUE);
        m_bReenable = false;
    }

private:
    HWND m_hOwner;
    bool m_bReenable;
};

}  // namespace

INT_PTR CModalFrame::Run(CWnd* pWnd, CWnd* pParent, const Hooks& hooks)
{
    assert(pWnd && hooks.create && hooks.show && hooks.ended && hooks.destroy);
    HWND owner = Owner(pParent);
    COwnerDisabled disabled(owner);
    pWnd->m_nModalResult = -1;
    pWnd->m_bInModalLoop = TRUE;
    HWND h = hooks.create(owner);
    if (!h) {
        pWnd->m_bInModalLoop = FALSE;
        return -1;
    }
    if (!hooks.ended())
        hooks.show();
    if (!hooks.ended())
        pWnd->RunModalLoop();
    // The owner is enabled before the window goes, so that it can take the
    // activation back, as the window system hands it over.
    disabled.Release();
    if (::IsWindow(h)) {
        ::SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
        if (owner && ::GetActiveWindow() == h)
            ::SetActiveWindow(owner);
        hooks.destroy(h);
    }
    pWnd->m_bInModalLoop = FALSE;
    return pWnd->m_nModalResult;
}
