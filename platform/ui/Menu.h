// Menus: menu bars, pop-up menus and the system menu, with items added,
// removed, greyed and checked at run time, and menu templates as data.
#pragma once

#include <vector>

#include "Wnd.h"

#define MF_INSERT 0x00000000u
#define MF_CHANGE 0x00000080u
#define MF_APPEND 0x00000100u
#define MF_DELETE 0x00000200u
#define MF_REMOVE 0x00001000u
#define MF_BYCOMMAND 0x00000000u
#define MF_BYPOSITION 0x00000400u
#define MF_SEPARATOR 0x00000800u
#define MF_ENABLED 0x00000000u
#define MF_GRAYED 0x00000001u
#define MF_DISABLED 0x00000002u
#define MF_UNCHECKED 0x00000000u
#define MF_CHECKED 0x00000008u
#define MF_STRING 0x00000000u
#define MF_BITMAP 0x00000004u
#define MF_OWNERDRAW 0x00000100u
#define MF_POPUP 0x00000010u
#define MF_MENUBARBREAK 0x00000020u
#define MF_MENUBREAK 0x00000040u
#define MF_DEFAULT 0x00001000u
#define MF_HILITE 0x00000080u
#define TPM_LEFTBUTTON 0x0000u
#define TPM_RIGHTBUTTON 0x0002u
#define TPM_LEFTALIGN 0x0000u
#define TPM_CENTERALIGN 0x0004u
#define TPM_RIGHTALIGN 0x0008u
#define TPM_TOPALIGN 0x0000u
#define TPM_VCENTERALIGN 0x0010u
#define TPM_BOTTOMALIGN 0x0020u
#define TPM_NONOTIFY 0x0080u
#define TPM_RETURNCMD 0x0100u

MX_API HMENU CreateMenu();
MX_API HMENU CreatePopupMenu();
MX_API BOOL DestroyMenu(HMENU hMenu);
MX_API BOOL IsMenu(HMENU hMenu);
MX_API BOOL AppendMenu(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
MX_API BOOL InsertMenu(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
MX_API BOOL ModifyMenu(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
MX_API BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
MX_API BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
MX_API UINT EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
MX_API DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
MX_API UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
// Checks one item of the range first..last (ids, or positions with
// MF_BYPOSITION) as a radio item and unchecks the others of the range in the
// menu that holds it; FALSE when the item is not in the range or the menu.
#define MFT_RADIOCHECK 0x00000200u
MX_API BOOL CheckMenuRadioItem(HMENU hMenu, UINT first, UINT last, UINT check, UINT flags);
MX_API int GetMenuItemCount(HMENU hMenu);
MX_API UINT GetMenuItemID(HMENU hMenu, int nPos);
MX_API HMENU GetSubMenu(HMENU hMenu, int nPos);
MX_API int GetMenuString(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
MX_API HMENU GetMenu(HWND hWnd);
MX_API BOOL SetMenu(HWND hWnd, HMENU hMenu);
MX_API BOOL DrawMenuBar(HWND hWnd);
// The position of the menu bar entry whose mnemonic ("&F") is the
// character, letter case aside; -1 for none.
MX_API int MenuMnemonicEntry(HMENU hMenu, UINT nChar);
// Alt with an entry's mnemonic in a top-level window that has a menu but no
// menu bar of a frame (a dialog's menu): the entry's popup opens at the
// client's top-left corner and the command chosen goes to the window.
// FALSE when no entry has that mnemonic.
MX_API BOOL OpenMenuEntryByKey(HWND hTop, UINT nChar);
// The window's system menu (restore, move, size, minimise, maximise, close);
// bRevert puts the standard items back.
MX_API HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Shows a pop-up menu and, unless TPM_RETURNCMD, posts WM_COMMAND with the
// chosen id to hWnd; answers the id with TPM_RETURNCMD, else TRUE/FALSE.
MX_API BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd, const RECT* prcRect);

// One item of a menu template; a popup holds its items in children.
struct MENUITEMDATA
{
    LPCSTR lpszText;  // nullptr for a separator
    UINT nID;
    UINT nFlags;
    std::vector<MENUITEMDATA> children;
};
struct MENUTEMPLATEDATA
{
    UINT nID;
    std::vector<MENUITEMDATA> items;
};

class MX_API CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)
public:
    HMENU m_hMenu = nullptr;
    CMenu() = default;
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }
    static CMenu* FromHandle(HMENU hMenu);
    BOOL Attach(HMENU hMenu);
    HMENU Detach();
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    // Builds the menu of a template of the resource chain (UiResource.h).
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenuIndirect(const MENUTEMPLATEDATA& tmpl);
    BOOL DestroyMenu();
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr) { return ::AppendMenu(m_hMenu, nFlags, nIDNewItem, lpszNewItem); }
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr) { return ::InsertMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr) { return ::ModifyMenu(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem); }
    BOOL DeleteMenu(UINT nPosition, UINT nFlags) { return ::DeleteMenu(m_hMenu, nPosition, nFlags); }
    BOOL RemoveMenu(UINT nPosition, UINT nFlags) { return ::RemoveMenu(m_hMenu, nPosition, nFlags); }
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable) { return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable); }
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck) { return (UINT)::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck); }
    UINT GetMenuState(UINT nID, UINT nFlags) const { return ::GetMenuState(m_hMenu, nID, nFlags); }
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) { return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags); }
    int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
    UINT GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }
    int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const { return ::GetMenuString(m_hMenu, nIDItem, lpString, nMaxCount, nFlags); }
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr)
    {
        return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
    }
};
