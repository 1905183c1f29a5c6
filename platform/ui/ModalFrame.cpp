// The modal frame of dialogs and property sheets (see ModalFrameInt.h): owner
// disabled, nested loop, owner enabled and activated again, end code.
#include "ModalFrameInt.h"

#include "UiInt.h"

#include <cassert>

HWND CModalFrame::Owner(CWnd* pParent)
{
    if (pParent && pParent->m_hWnd)
        return GetAncestor(pParent->m_hWnd, GA_ROOT);
    HWND main = AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr;
    HWND active = ::GetActiveWindow();
    if (!main)
        return active ? GetAncestor(active, GA_ROOT) : nullptr;
    // Without a parent the window in front owns it: the main window's last
    // active popup, a window the main window owns directly or through others
    // (a modal window opened from a modal window stands on that one).
    if (active && ::IsWindowEnabled(active))
        for (HWND h = GetAncestor(active, GA_ROOT); h; h = ::GetWindow(h, GW_OWNER))
            if (h == main)
                return GetAncestor(active, GA_ROOT);
    return GetAncestor(main, GA_ROOT);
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
    // The window in front of the owner, taken before the frame disables the
    // owner: the modal window opens above it and blocks it at the window
    // manager too.
    const HWND front = mx::ui::FrontOfOwner(owner);
    const HWND wasActive = ::GetActiveWindow();
    COwnerDisabled disabled(owner);
    pWnd->m_nModalResult = -1;
    pWnd->m_bInModalLoop = TRUE;
    HWND h = hooks.create(owner);
    if (!h) {
        pWnd->m_bInModalLoop = FALSE;
        return -1;
    }
    if (mx::ui::Window* w = mx::ui::Find(h)) {
        w->transientFor = front;
        w->modal = true;
        mx::ui::SyncOwner(*w);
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
        // The activation goes back to the owner, or, when the owner is not
        // on the screen, to the window that was active before.
        if (::GetActiveWindow() == h) {
            if (owner && ::IsWindowVisible(owner))
                ::SetActiveWindow(owner);
            else if (wasActive && wasActive != h && ::IsWindow(wasActive) && ::IsWindowVisible(wasActive))
                ::SetActiveWindow(wasActive);
            else if (owner)
                ::SetActiveWindow(owner);
        }
        hooks.destroy(h);
    }
    pWnd->m_bInModalLoop = FALSE;
    return pWnd->m_nModalResult;
}
