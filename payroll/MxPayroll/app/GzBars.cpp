// The tool bars and pop-up menus of the payroll windows.
#include "GzBars.h"

// Makes tool bars from entry tables and context menus from a window's own menu, which is the
// source of both sets of states. SyncGzToolBar copies the grey states to the buttons only at the
// moment it is called, so it has to run again after the menu changes. TrackGzPopupMenu has
// BuildGzPopupMenu make a new pop-up for each showing, and nothing is kept between calls.
BOOL CreateGzToolBar(CNToolBar& bar, const NTOOLBARENTRY* pEntries, int nCount, UINT nBitmapID, CWnd* pParent, int x,
                     int y)
{
    if (!bar.CreateEx(pEntries, nCount, nBitmapID, 16, 16, pParent, 0xFFFF, -1, 0x10001))
        return FALSE;
    bar.SetPos(x, y);
    return TRUE;
}

void SyncGzToolBar(CNToolBar& bar, const NTOOLBARENTRY* pEntries, int nCount, const CMenu& menu)
{
    if (!bar.GetSafeHwnd() || !menu.GetSafeHmenu())
        return;
    for (int i = 0; i < nCount; ++i) {
        // GetMenuState answers -1 for an unknown command. That value has every bit set, MF_GRAYED
        // included, so it is tested on its own before the mask.
        const UINT state = pEntries[i].nID ? menu.GetMenuState(pEntries[i].nID, MF_BYCOMMAND) : 0;
        if (pEntries[i].nID)
            bar.EnableId(pEntries[i].nID, state == static_cast<UINT>(-1) || !(state & MF_GRAYED));
    }
}

BOOL BuildGzPopupMenu(const CMenu& menu, std::initializer_list<int> subMenus, CMenu& popup)
{
    if (!menu.GetSafeHmenu() || !popup.CreatePopupMenu())
        return FALSE;
    for (int sub : subMenus) {
        const CMenu* items = menu.GetSubMenu(sub);
        if (!items)
            continue;
        for (int i = 0; i < items->GetMenuItemCount(); ++i) {
            const UINT id = items->GetMenuItemID(i);
            // GetMenuItemID gives 0 for a separator and -1 for an item that opens a sub-menu.
            if (id == 0) {
                popup.AppendMenu(MF_SEPARATOR);
                continue;
            }
            if (id == static_cast<UINT>(-1))
                continue;  // a sub-menu of its own: not repeated
            CString text;
            items->GetMenuString(id, text, MF_BYCOMMAND);
            const UINT state = items->GetMenuState(id, MF_BYCOMMAND);
            popup.AppendMenu(MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), id, text);
        }
        popup.AppendMenu(MF_SEPARATOR);
    }
    return TRUE;
}

void TrackGzPopupMenu(CWnd* pWnd, const CMenu& menu, std::initializer_list<int> subMenus, CPoint point)
{
    // The menu is a local, which suffices because TrackPopupMenu returns only after the menu has
    // closed.
    CMenu popup;
    if (!pWnd || !BuildGzPopupMenu(menu, subMenus, popup))
        return;
    if (point.x == -1 && point.y == -1)
        ::GetCursorPos(&point);
    popup.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, point.x, point.y, pWnd);
}
