// The one window of a kind a module keeps on a pointer (a book that
// drill-downs reuse, the shared voucher inquiry, a window a jump goes into).
#pragma once

#include "MxWinTypes.h"

class CWnd;

namespace mx {

// The window on rOne, made and created when needed: without an object, one
// is made with pCaller as parent and rOne is cleared when it goes (its
// ClearOnDestroy); without a window, it is created from nTemplate under
// pOwner (CreateTheDialog); after that the same window is given back. Null
// when it cannot be created: an object that never had a window goes, and
// rOne with it. A right the window stands behind is the caller's to check.
template <class TWindow>
TWindow* OneWindow(TWindow*& rOne, CWnd* pCaller, UINT nTemplate, CWnd* pOwner)
{
    if (!rOne) {
        rOne = new TWindow(pCaller);
        rOne->ClearOnDestroy(rOne);
    }
    TWindow* w = rOne;
    if (!w->GetSafeHwnd() && !w->CreateTheDialog(nTemplate, pOwner)) {
        if (!w->GetSafeHwnd()) {
            rOne = nullptr;
            delete w;
        }
        return nullptr;
    }
    return w;
}

}  // namespace mx
