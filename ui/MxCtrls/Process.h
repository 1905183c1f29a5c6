// CProcess, the command processor that module windows mix into their dialog
// class: tool bar and status bar, popup menus, the shared window behaviour
// (centring, trimmed system menu, minimise on caption double-click, restore
// with the owner, self-deletion of modeless windows) and the picture-button
// model of dialogs whose commands are static pictures.
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "DC.h"
#include "Dialog.h"
#include "Menu.h"
#include "UsefulToolBar.h"

// One menu-bar entry (the menu bar is not drawn by this library).
struct CMenuBarInfo
{
    const char* pszText;
    UINT nID;  // 1: a popup title, 0: a separator, else a command
};

// The control id of one picture (a static control of the dialog).
struct CStaticCtrlID
{
    UINT nID;
};

// A picture and its place in sixteenths of the client width and height;
// arrays end with an entry whose id is 0.
struct CBmpItemPos
{
    UINT nID;
    int x16;
    int y16;
};

class MX_API CProcess
{
public:
    explicit CProcess(CWnd* pWnd = nullptr);
    virtual BOOL OnCommandQuery();  // the base answers FALSE
    virtual void RefreshDisplay();  // the base shows the window centred
    virtual ~CProcess();
    CProcess(const CProcess&) = delete;
    CProcess& operator=(const CProcess&) = delete;

    BOOL CreateTheDialog(UINT nIDTemplate, CWnd* pParent);
    BOOL DoPostNcDestroy(CDialog* pDialog);
    void ProcessInitDialog();
    // Answers the shared window behaviour; TRUE when the message is done.
    // The close box is answered by OnCloseBox.
    BOOL ProcessWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The close box ends the dialog with nResult (set once, by the window).
    void SetCloseBoxResult(int nResult) { m_closeBoxResult = nResult; }
    // The window's answer to its close box, TRUE when it is done: the base
    // ends the dialog with the result set above, and leaves the close box to
    // the window's base class (FALSE) when none is set. A window whose close
    // box runs its own closing overrides this.
    virtual BOOL OnCloseBox();
    void ShowCenterWindow();
    void PopupAMenu(UINT nCtrlID, UINT nMenuID, int nPopup);
    BOOL DrawAToolBar(CToolBarInfo* pInfo, int nCount);
    BOOL DrawAToolBar(UINT nIDToolBar);
    // A bar of the base commands in this order, 0 a separator; each button
    // shows its command's own picture.
    BOOL DrawCommandBar(std::initializer_list<UINT> commands);
    BOOL DrawAStatusBar(UINT nPlaceID, int* pParts, int nIndex);
    BOOL DrawAMenuBar(CMenuBarInfo* pInfo, int nCount);
    HBRUSH ProcessCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor, HBRUSH hDefault);

    void ProcessMouseMove(CStaticCtrlID* pIDs, int nCount, CPoint point);
    void OnMainMouseMove(CStaticCtrlID* pIDs, int nCount, CPoint point);
    void ProcessLButtonDown(CStaticCtrlID* pIDs, int nCount, CPoint point);
    void ProcessLButtonUp(CStaticCtrlID* pIDs, int nCount, CPoint point);
    BOOL ProcessPreTransMsg(CStaticCtrlID* pIDs, int nCount, MSG* pMsg);
    void ProcessInitPicture(CBmpItemPos* pPos, UINT nMainID, UINT nBottomID);
    static void BmpItemToStaticID(CBmpItemPos* pPos, CStaticCtrlID* pIDs, int nCount);

    CWnd* m_pWnd;
    CPoint m_ptCursor;
    CMenu* m_pPopupMenu;
    CUsefulToolBar* m_pToolBar;
    CWnd* m_pStatusBar;
    std::vector<CMenu*>* m_pMenuList;
    CWnd* m_pMenuBar;
    BOOL m_bModeless;
    CWnd* m_pToolBarWnd;
    CBrush* m_pDlgBrush;
    UINT m_nCommandID;
    BOOL m_bKeyMode;
    UINT m_nHoverID;
    UINT m_nUpID;
    UINT m_nDownID;
    UINT m_nLightID;
    UINT m_nLastID;
    BOOL m_bCanRestore;

private:
    std::optional<int> m_closeBoxResult;

    // The window's tool bar, created on first use (null without a window or
    // when creation fails); both ways of filling it start here.
    CUsefulToolBar* ToolBarOnce();
    static BOOL LayOutToolBar(CUsefulToolBar& bar);
    UINT GetStaticID(CStaticCtrlID* pIDs, int nCount, CPoint point);
    UINT GetStaticID(CStaticCtrlID* pIDs, int nCount, BOOL bNext);
    BOOL IsPointInRect(CPoint point, UINT nID);
    void KeyDownProcess(CStaticCtrlID* pIDs, int nCount, BOOL bNext);
    void KeyProcessCommand();
    void MoveMainPicture(UINT nID);
    void MoveSubPictureSet(CBmpItemPos* pPos);
    void RepaintPicture(UINT nID);
    void Capture(bool bOn);
};
