// Owner-drawn items of pop-up menus: the owner window measures and draws
// them (WM_MEASUREITEM, WM_DRAWITEM) onto pictures that the Qt menu shows.
#pragma once

#include <QtWidgets/QMenu>
#include <vector>

#include "MxWinUser.h"

namespace mx::ui {

// Adds the owner-drawn items ids of one menu, in order, as pictures drawn by
// owner: the items stacked from the top as in one menu's device context,
// normal and selected. A click stores the item's id in *pChosen (when given)
// and closes the menu.
void AddOwnerDrawnItems(QMenu& menu, HWND owner, const std::vector<UINT_PTR>& ids, UINT* pChosen);

}  // namespace mx::ui
