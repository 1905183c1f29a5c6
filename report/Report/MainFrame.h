// The report program's frames: the owner-drawn menu helper CSpawnMenu (tool-
// bar pictures beside the menu commands, check marks, greyed and embossed
// texts, mnemonics), the MDI frame and child bases that route their menus
// to it, the flat tool bar, the main frame with its tool bar and one-pane
// status bar, and the report windows' child frame.
#pragma once

#include <map>
#include <vector>

#include "Controls.h"
#include "DC.h"
#include "FrameWnd.h"
#include "Menu.h"

class CSpawnMenu
{
public:
    CSpawnMenu();
    ~CSpawnMenu();
    CSpawnMenu(const CSpawnMenu&) = delete;
    CSpawnMenu& operator=(const CSpawnMenu&) = delete;

    // The pictures of a tool-bar resource, one per command in bar order;
    // FALSE when the resource or its pictures are missing.
    BOOL LoadToolBarResource(UINT nID);
    int FindImageOfCommand(UINT nID) const;
    // Makes the command items and separators of one menu owner-drawn.
    void RemapMenu(CMenu* pMenu);
    BOOL IsOwnerDrawn(HMENU hMenu, UINT nItem, BOOL bByPosition) const;
    BOOL DrawItem(LPDRAWITEMSTRUCT lpDIS);
    BOOL MeasureItem(LPMEASUREITEMSTRUCT lpMIS);
    // The item whose mnemonic is the typed character (either case): MNC_EXECUTE
    // in the high word, its position in the low one; 0 when none.
    LRESULT MenuChar(UINT nChar, CMenu* pMenu) const;
    // Enabled and checked states of a menu's commands from the target's handlers.
    void UpdateMenu(CMenu* pMenu, CFrameWnd* pTarget);

    struct Item
    {
        int nImage = -1;
        int nKind = 0;  // a command id, -3 a separator
        CString strText;
        HMENU hMenu = nullptr;
    };
    const Item* FindItem(UINT nID) const;
    CSize ImageSize() const { return m_sizeImage; }

private:
    COLORREF m_crText, m_crHiText, m_crFace, m_crMenu, m_crHighlight, m_crBtnHi, m_crShadow, m_crGray;
    CFont m_font;
    CSize m_sizeImage{20, 20};
    CImageList m_images;
    std::vector<std::pair<int, UINT>> m_commands;  // (image, command) in bar order
    std::map<UINT, Item> m_items;                  // by command id (0: separators)
};

class CSpawnMDIFrameWnd : public CMDIFrameWnd
{
    DECLARE_DYNAMIC(CSpawnMDIFrameWnd)
public:
    CSpawnMenu m_menu;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    void OnTimer(UINT_PTR nIDEvent);
    UINT_PTR m_nTimer = 0;
    BOOL m_bInMenuLoop = FALSE;
    DECLARE_MESSAGE_MAP()
};

class CSpawnMDIChildWnd : public CMDIChildWnd
{
    DECLARE_DYNAMIC(CSpawnMDIChildWnd)
public:
    CSpawnMenu m_menu;
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    DECLARE_MESSAGE_MAP()
};

// The tool bar with etched separators, a double gripper unless floating,
// and a repaint whenever a button's state changed.
class CFlatToolBar : public CToolBar
{
public:
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    BOOL OnEraseBkgnd(CDC* pDC);
    // The separators and the gripper, as painted over the buttons.
    void DrawDecorations(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

class CMainFrame : public CSpawnMDIFrameWnd
{
public:
    CMainFrame();
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(LPCREATESTRUCT lpcs);
    // The menu bar handed to the owner-drawn menu helper once.
    void RemapMenuBar();
    CFlatToolBar m_wndToolBar;
    CStatusBar m_wndStatusBar;
    void OnHelpTopics();
    DECLARE_MESSAGE_MAP()
};

class CChildFrame : public CSpawnMDIChildWnd
{
    DECLARE_DYNCREATE(CChildFrame)
public:
    CChildFrame();
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
};

// The program's main frame, or null.
CMainFrame* ReportMainFrame();
