// What the assets panels' command rows are made of: a right of module 12 as
// the navigator's number, the panel's close, and a window opened modally
// without a parent (its dialog result).
#pragma once

#include "MqCwSetCatalogue.h"
#include "NavigatorDlg.h"

namespace assets::panel {

constexpr int Right(mqcw::EAssetsRight r) { return static_cast<int>(r); }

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
