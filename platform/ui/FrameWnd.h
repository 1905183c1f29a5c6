// The framework's frame windows and their control bars: CFrameWnd (menu,
// bars docked on its four sides, the view or the MDI client in the rest,
// command routing view -> document -> frame -> application, command-UI
// updates of menus and bars, fly-by prompts and tips from the string
// resources), CMDIFrameWnd with its client and CMDIChildWnd, CToolBar over
// the tool-bar control from a tool-bar resource, and the status bar.
#pragma once

#include <memory>
#include <vector>

#include "CString.h"
#include "Controls.h"
#include "Wnd.h"

class CDocument;
class CDocTemplate;
class CView;
class CFrameWnd;
class CMDIFrameWnd;

// Command and window ids of the framework.
#define ID_SEPARATOR 0
#define ID_FILE_NEW 0xE100u
#define ID_FILE_OPEN 0xE101u
#define ID_FILE_CLOSE 0xE102u
#define ID_FILE_SAVE 0xE103u
#define ID_FILE_SAVE_AS 0xE104u
#define ID_FILE_PAGE_SETUP 0xE105u
#define ID_FILE_PRINT_SETUP 0xE106u
#define ID_FILE_PRINT 0xE107u
#define ID_FILE_PRINT_DIRECT 0xE108u
#define ID_FILE_PRINT_PREVIEW 0xE109u
#define ID_FILE_MRU_FILE1 0xE110u
#define ID_FILE_MRU_FILE16 0xE11Fu
#define ID_APP_ABOUT 0xE140u
#define ID_APP_EXIT 0xE141u
#define ID_HELP_INDEX 0xE142u
#define ID_HELP_FINDER 0xE143u
#define ID_EDIT_CLEAR 0xE120u
#define ID_EDIT_COPY 0xE122u
#define ID_EDIT_CUT 0xE123u
#define ID_EDIT_PASTE 0xE125u
#define ID_WINDOW_NEW 0xE130u
#define ID_NEXT_PANE 0xE150u
#define AFX_IDS_APP_TITLE 0xE000u
#define AFX_IDS_IDLEMESSAGE 0xE001u
#define AFX_IDW_TOOLBAR 0xE800u
#define AFX_IDW_STATUS_BAR 0xE801u
#define AFX_IDW_DOCKBAR_TOP 0xE81Bu
#define AFX_IDW_DOCKBAR_LEFT 0xE81Cu
#define AFX_IDW_DOCKBAR_RIGHT 0xE81Du
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81Eu
#define AFX_IDW_MENUBAR 0xE81Fu
#define AFX_IDW_PANE_FIRST 0xE900u

// The command-UI pass of OnCmdMsg.
#define CN_COMMAND 0
#define CN_UPDATE_COMMAND_UI (-1)

// Frame styles.
#define FWS_ADDTOTITLE 0x00008000u
#define FWS_PREFIXTITLE 0x00040000u

// Control-bar styles.
#define CBRS_FLOATING 0x00000001u
#define CBRS_TOOLTIPS 0x00000010u
#define CBRS_FLYBY 0x00000020u
#define CBRS_BORDER_LEFT 0x00000100u
#define CBRS_BORDER_TOP 0x00000200u
#define CBRS_BORDER_RIGHT 0x00000400u
#define CBRS_BORDER_BOTTOM 0x00000800u
#define CBRS_BORDER_ANY 0x00000F00u
#define CBRS_ALIGN_LEFT 0x00001000u
#define CBRS_ALIGN_TOP 0x00002000u
#define CBRS_ALIGN_RIGHT 0x00004000u
#define CBRS_ALIGN_BOTTOM 0x00008000u
#define CBRS_ALIGN_ANY 0x0000F000u
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#define CBRS_ORIENT_VERT (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define TBBS_SEPARATOR TBSTYLE_SEP

// The private messages of the framework.
#define WM_INITIALUPDATE 0x0364u
#define WM_IDLEUPDATECMDUI 0x0363u
#define WM_SETMESSAGESTRING 0x0362u

// What a frame is created with: the view class and the document it shows.
struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

// A bar on a side of a frame. The side is its CBRS_ALIGN_ style; the frame
// lays the bars out in creation order, each taking its CalcFixedLayout size.
class MX_API CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    // The sides the bar may be docked on (CBRS_ALIGN_ bits).
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    CFrameWnd* GetDockingFrame() const;
    BOOL IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }
    BOOL IsHorizontal() const { return (m_dwStyle & CBRS_ORIENT_HORZ) != 0; }
    // The size the bar takes on its side: the thickness matters, the frame
    // stretches the length.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Updates the bar's items from the command handlers of pTarget.
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;

protected:
    DWORD m_dwStyle = 0;
    DWORD m_dwDockStyle = 0;
};

namespace mx::ui {
// Adds the buttons and picture strip of a tool-bar resource
// (AddToolBarTemplate) to a tool bar control, after the buttons it has;
// FALSE when no module has the resource or its pictures cannot be added.
MX_API BOOL AddToolBarResource(HWND hBar, UINT nIDResource);
}  // namespace mx::ui

// A tool bar made from a tool-bar resource (mx::ui::AddToolBarTemplate) and
// its picture strip; tips and fly-by prompts come from the string resource
// of each command ("prompt\ntip"), answered by the frame.
class MX_API CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = AFX_IDW_TOOLBAR);
    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(0, 0, 0, 0), UINT nID = AFX_IDW_TOOLBAR);
    BOOL LoadToolBar(UINT nIDResource);
    // Buttons by command or index.
    int CommandToIndex(UINT nIDFind) const;
    UINT GetItemID(int nIndex) const;
    void GetItemRect(int nIndex, LPRECT lpRect) const;
    UINT GetButtonStyle(int nIndex) const;
    int GetCount() const;
    BOOL HideButton(UINT nID, BOOL bHide = TRUE);
    BOOL IsButtonHidden(UINT nID) const;
    BOOL IsButtonEnabled(UINT nID) const;
    BOOL IsButtonChecked(UINT nID) const;
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

protected:
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
};

// A status bar whose panes are the indicator ids given (ID_SEPARATOR: the
// stretching message pane); the frame writes prompts into pane 0.
class MX_API CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT nID = AFX_IDW_STATUS_BAR);
    BOOL SetIndicators(const UINT* lpIDArray, int nIDCount);
    int GetCount() const { return static_cast<int>(m_ids.size()); }
    BOOL SetPaneText(int nIndex, LPCSTR lpszNewText, BOOL bUpdate = TRUE);
    CString GetPaneText(int nIndex) const;
    UINT GetItemID(int nIndex) const;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

private:
    void Layout();
    std::vector<UINT> m_ids;
    std::vector<CString> m_texts;
};

// The frame's menu bar: the entries of the frame's menu drawn as flat
// buttons that rise under the mouse, their mnemonics underlined; a click, or
// Alt with an entry's mnemonic anywhere in the frame, opens the entry's popup
// (the frame hears WM_INITMENUPOPUP first, so its items show their states).
class MX_API CMenuBar : public CControlBar
{
    DECLARE_DYNAMIC(CMenuBar)
public:
    BOOL Create(CFrameWnd* pFrame);
    // The entry under a point of the bar, -1 for none; its rectangle.
    int HitTest(CPoint pt) const;
    CRect EntryRect(int nIndex) const;
    int GetHotEntry() const { return m_nHot; }
    // Opens entry nIndex as a click does; the command chosen (0: none) has
    // been sent to the frame.
    UINT OpenEntry(int nIndex);
    // The entry whose mnemonic ("&F") is the character, letter case aside;
    // -1 for none.
    int MnemonicEntry(UINT nChar) const;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void OnPaint();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);

private:
    HMENU Menu() const;
    std::vector<CString> Entries() const;
    int m_nHot = -1;
    HMENU m_hShown = nullptr;
    DECLARE_MESSAGE_MAP()
};

class MX_API CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // The title from string nIDResource (its first line) or the application's
    // title, the menu of template nIDResource when there is one.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle = WS_OVERLAPPEDWINDOW,
                const RECT& rect = CRect(0, 0, 0, 0), CWnd* pParentWnd = nullptr, LPCSTR lpszMenuName = nullptr,
                DWORD dwExStyle = 0, CCreateContext* pContext = nullptr);

    // Views and documents.
    virtual CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual CFrameWnd* GetActiveFrame() { return this; }
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
    // Sends WM_INITIALUPDATE to the views, activates the frame and its view.
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle; }
    virtual BOOL IsFrameWnd() const { return TRUE; }
    virtual CMDIFrameWnd* GetMDIFrame() { return nullptr; }

    // Bars.
    void EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }
    DWORD GetDockStyle() const { return m_dwDockStyle; }
    // Moves a bar to a side (AFX_IDW_DOCKBAR_ id, or 0 for the side it has);
    // a side the bar or the frame does not allow leaves it where it is.
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0);
    CControlBar* GetControlBar(UINT nID);
    std::vector<CControlBar*> GetControlBars() const;
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Alt with a mnemonic of the menu bar opens that entry.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The rectangle left for the view (or the MDI client) by the bars.
    CRect GetPaneRect() const { return m_rcPane; }
    CMenuBar* GetMenuBar() const { return m_pMenuBar.get(); }
    // Updates the bars from the command handlers (what the idle time does).
    void OnIdleUpdateCmdUI();

    // Prompts: into pane 0 of the status bar; the id form takes the first
    // line of the string resource, AFX_IDS_IDLEMESSAGE the idle text.
    virtual void SetMessageText(LPCSTR lpszText);
    void SetMessageText(UINT nID);
    virtual CWnd* GetMessageBar();
    // The prompt and tip of a command ("prompt\ntip" string resource).
    static CString GetPrompt(UINT nID);
    static CString GetTip(UINT nID);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // Updates the items of a popup from the command handlers: enabled,
    // checked, and disabled without a handler when m_bAutoMenuEnable.
    void UpdateMenuItems(CMenu* pPopup);

    BOOL m_bAutoMenuEnable = TRUE;
    HMENU m_hMenuDefault = nullptr;
    UINT m_nIDHelp = 0;
    // Whether PostNcDestroy deletes the object (frames made by a template).
    BOOL m_bAutoDelete = TRUE;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnClose();
    void OnDestroy();
    void OnSetFocus(CWnd* pOldWnd);
    void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUIMsg(WPARAM, LPARAM);

protected:
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CString m_strTitle;
    CView* m_pViewActive = nullptr;
    DWORD m_dwDockStyle = 0;
    CRect m_rcPane;
    UINT m_nFlyBy = 0;  // the command whose prompt shows, 0 for none
    std::unique_ptr<CMenuBar> m_pMenuBar;
    DECLARE_MESSAGE_MAP()
};

class MX_API CMDIChildWnd;

// The client of an MDI frame: it holds the child frames and keeps the
// maximised one over its whole area.
class MX_API CMDIClientWnd : public CWnd
{
public:
    CMDIFrameWnd* m_pFrame = nullptr;
    void OnSize(UINT nType, int cx, int cy);
    DECLARE_MESSAGE_MAP()
};

class MX_API CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    // The active child, and whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    std::vector<CMDIChildWnd*> GetChildFrames() const;
    CFrameWnd* GetActiveFrame() override;
    CView* GetActiveView() const override;
    CDocument* GetActiveDocument() override;
    CMDIFrameWnd* GetMDIFrame() override { return this; }
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    CMDIClientWnd m_wndMDIClient;
    HWND m_hWndMDIClient = nullptr;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    friend class CMDIChildWnd;
    CMDIChildWnd* m_pActiveChild = nullptr;
};

class MX_API CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    // pParentWnd: the MDI frame (null: the main window).
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, const RECT& rect = CRect(0, 0, 0, 0),
                CMDIFrameWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    CMDIFrameWnd* GetMDIFrame() override { return m_pMDIFrame; }
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    void MDIDestroy();
    BOOL IsMaximized() const { return m_bMaximized; }
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // Called with TRUE when this child becomes the active one, FALSE when it
    // stops being it.
    virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnClose();
    void OnDestroy();

protected:
    CMDIFrameWnd* m_pMDIFrame = nullptr;
    BOOL m_bMaximized = FALSE;
    DECLARE_MESSAGE_MAP()
};

// The frame that holds a window (itself when it is a frame), or null.
MX_API CFrameWnd* AfxGetParentFrame(const CWnd* pWnd);
