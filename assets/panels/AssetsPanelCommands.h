// What the assets panels' command rows are made of: a command's row from its
// right, place, picture and steps, a right of module 12 as the navigator's
// number, the panel's close, and a window opened modally without a parent
// (its dialog result).
#pragma once

#include "MqCwSetCatalogue.h"
#include "NavigatorDlg.h"

namespace assets::panel {

constexpr int Right(mqcw::EAssetsRight r) { return static_cast<int>(r); }

// A command's row: its right, its picture's place and size, the picture, its
// run and the check before the run (none: always allowed).
constexpr CNavigatorCommand Command(UINT nCommand, int nRight, int x, int y, int cx, int cy, UINT nBitmap,
                                    int (*pfnRun)(CNavigatorDlg&, const CNavigatorCommand&),
                                    bool (*pfnAllowed)(CNavigatorDlg&) = nullptr)
{
    CNavigatorCommand c;
    c.nCommand = nCommand;
    c.nFunction = nRight;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    c.pfnRun = pfnRun;
    c.pfnAllowed = pfnAllowed;
    return c;
}

inline int Close(CNavigatorDlg& dlg, const CNavigatorCommand&)
{
    dlg.EndDialog(IDCANCEL);
    return IDCANCEL;
}

template <class Dlg>
int Open(CNavigatorDlg&, const CNavigatorCommand&)
{
    Dlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

}  // namespace assets::panel
