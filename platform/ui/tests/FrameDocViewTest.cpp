// Guards against MDI frames that lose their children's titles or the active
// child, commands routed past the view or the document, tool-bar buttons
// that keep states their handlers did not give, prompts and tips that miss
// the status bar, bars that do not move to the side they were docked on,
// documents closed without the save question or kept after a failed open,
// command lines read wrongly, recent-file lists that forget or repeat
// files, and printing or preview that draw the wrong number of pages.
#include <gtest/gtest.h>

#include <fstream>

#include "DocView.h"
#include "Menu.h"
#include "MxCommCtrl.h"
#include "MxOnce.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxRegistry.h"
#include "MxResource.h"
#include "UiPrint.h"
#include "UiResource.h"
#include "UiTestSupport.h"
#include "WinApp.h"

namespace {

// The first four commands have their first handler one step further along the route each time:
// view, document, frame, application. ID_CMD_VIEW is also mapped in CTestDoc and CTestMain, and
// ID_CMD_FRAME in CTestApp, so a wrong order of routing shows as a wrong name in Calls().
enum : UINT {
    IDR_MAIN = 3701,
    IDR_DOC = 3702,
    ID_CMD_VIEW = 40201,  // handled by the view (and the document: the view wins)
    ID_CMD_DOC = 40202,   // handled by the document only
    ID_CMD_FRAME = 40203,
    ID_CMD_APP = 40204,
    ID_CMD_NONE = 40205,  // no handler anywhere
};

// The handlers of the test classes append their names here. The list outlives a test case, so
// SetUp clears it, and the tests clear it again just before each command whose route they check.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> c;
    return c;
}

class CTestDoc : public CDocument
{
    DECLARE_DYNCREATE(CTestDoc)
public:
    // Static, so a test can set it without holding the document. SetUp puts it back to FALSE, as
    // the value would otherwise carry over into the next test.
    static BOOL s_bFailSave;
    std::vector<CString> m_saved;
    BOOL OnSaveDocument(LPCSTR path) override
    {
        // Recorded before the failure check, so a save that is made to fail still counts as an
        // attempt.
        m_saved.emplace_back(path);
        if (s_bFailSave)
            return FALSE;
        return CDocument::OnSaveDocument(path);
    }
    void OnDocCmd() { Calls().push_back("doc"); }
    void OnViewCmdInDoc() { Calls().push_back("doc-view"); }
    DECLARE_MESSAGE_MAP()
};
BOOL CTestDoc::s_bFailSave = FALSE;
// The document template is given this class by RUNTIME_CLASS and makes the objects itself, which
// needs the dynamic-create macros here and in the view and child frame.
IMPLEMENT_DYNCREATE(CTestDoc, CDocument)
BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND(ID_CMD_DOC, OnDocCmd)
ON_COMMAND(ID_CMD_VIEW, OnViewCmdInDoc)
END_MESSAGE_MAP()

// A view of three pages when printed, each page with its number.
class CTestView : public CView
{
    DECLARE_DYNCREATE(CTestView)
public:
    static BOOL s_bChecked;
    // Pages in the order they were drawn. Nothing here empties it between jobs, so a test clears
    // it before it counts again.
    std::vector<UINT> m_printed;
    void OnDraw(CDC* pDC) override { pDC->TextOut(10, 10, "view"); }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        // The page count has to be set before DoPreparePrinting, which works from the page range
        // in pInfo. The 3 is what the print and preview test expects back.
        pInfo->SetMaxPage(3);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        // Printing and saving a preview page both come through here, so one list serves to check
        // both.
        m_printed.push_back(pInfo->m_nCurPage);
        CString s;
        s.Format("第 %u 页", pInfo->m_nCurPage);
        pDC->TextOut(100, 100, s);
    }
    void OnViewCmd() { Calls().push_back("view"); }
    void OnUpdateViewCmd(CCmdUI* pCmdUI) { pCmdUI->SetCheck(s_bChecked); }
    DECLARE_MESSAGE_MAP()
};
BOOL CTestView::s_bChecked = FALSE;
IMPLEMENT_DYNCREATE(CTestView, CView)
BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND(ID_CMD_VIEW, OnViewCmd)
ON_UPDATE_COMMAND_UI(ID_CMD_VIEW, OnUpdateViewCmd)
END_MESSAGE_MAP()

class CTestChild : public CMDIChildWnd
{
    DECLARE_DYNCREATE(CTestChild)
public:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override
    {
        // The style has to be added before the base class sees cs. Without it the child would not
        // open maximised, and the title test, which compares its size with the MDI client area,
        // would fail.
        cs.style |= WS_MAXIMIZE;
        return CMDIChildWnd::PreCreateWindow(cs);
    }
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)

class CTestMain : public CMDIFrameWnd
{
public:
    CToolBar m_bar;
    CStatusBar m_status;
    // The base class goes first because the bars are made as children of this frame. The tool bar
    // is made before the status bar, and that order decides which of them lies at the edge when
    // both are at the bottom. A return of -1 makes the creation of the window fail.
    int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CMDIFrameWnd::OnCreate(lpcs) == -1)
            return -1;
        // CBRS_FLYBY is what lets a hovered button write its prompt to the status bar; the prompt
        // test later removes this one style to see the prompts stop.
        if (!m_bar.CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY) ||
            !m_bar.LoadToolBar(IDR_MAIN))
            return -1;
        // The bar accepts every side while the frame below leaves out the right one. Docking needs
        // the consent of both, so the docking test can tell a refusal by the frame from one by the
        // bar.
        m_bar.EnableDocking(CBRS_ALIGN_ANY);
        EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
        // A single separator entry gives a status bar of one pane, pane 0, where the prompts and
        // the idle text appear.
        static const UINT indicators[] = {ID_SEPARATOR};
        if (!m_status.Create(this) || !m_status.SetIndicators(indicators, 1))
            return -1;
        return 0;
    }
    void OnFrameCmd() { Calls().push_back("frame"); }
    DECLARE_MESSAGE_MAP()
};
// ID_CMD_VIEW is mapped here as well, so that it still has a handler when no document is open: its
// button stays enabled and the command is recorded as "frame".
BEGIN_MESSAGE_MAP(CTestMain, CMDIFrameWnd)
ON_WM_CREATE()
ON_COMMAND(ID_CMD_FRAME, OnFrameCmd)
ON_COMMAND(ID_CMD_VIEW, OnFrameCmd)
END_MESSAGE_MAP()

class CTestApp : public CWinApp
{
public:
    // The name also makes the default profile's file name, "FrameTest.ini", which the test of the
    // default profile expects.
    CTestApp() : CWinApp("FrameTest") {}
    void OnAppCmd() { Calls().push_back("app"); }
    void OnNew() { OnFileNew(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_CMD_APP, OnAppCmd)
ON_COMMAND(ID_CMD_FRAME, OnAppCmd)
ON_COMMAND(ID_FILE_NEW, OnNew)
END_MESSAGE_MAP()

void RegisterResources()
{
    // SetUp calls this for each test, but the tables below are shared by the whole process, so
    // later calls return here and add nothing twice.
    if (!mx::FirstCall([] {}))
        return;
    // The parts of the document string are split by line breaks. The second, "Doc", is the base of
    // the titles Doc1 and Doc2, and the fifth, ".tst", is the extension added to a proposed file
    // name. In the command strings the part before the break is the status bar prompt and the part
    // after it is the tip.
    mx::RegisterStringTable(AfxGetInstanceHandle(),
                            {{IDR_MAIN, "测试程序"},
                             {IDR_DOC, "\nDoc\n\n测试文件(*.tst)\n.tst\nTest.Document\nTest Document"},
                             {AFX_IDS_IDLEMESSAGE, "就绪"},
                             {ID_CMD_VIEW, "视图的命令\n视图"},
                             {ID_CMD_DOC, "文档的命令\n文档"},
                             {ID_CMD_NONE, "没有处理的命令\n无"}});
    // The 0 stands for a separator, so the bar has four items but three pictures, and item 1 is
    // the separator.
    TOOLBARDATA bar{IDR_MAIN, 16, 15, {ID_CMD_VIEW, 0, ID_CMD_DOC, ID_CMD_NONE}};
    mx::ui::AddToolBarTemplate(nullptr, bar);
    // One strip holds the pictures of the three buttons, 3 x 16 = 48 wide. Each coloured square
    // starts 2 pixels into its own cell, at 2, 18 and 34.
    mx::ui::AddBitmapPainter(nullptr, IDR_MAIN, 48, 15, [](CDC& dc, int, int) {
        dc.FillSolidRect(0, 0, 48, 15, RGB(192, 192, 192));
        dc.FillSolidRect(2, 2, 12, 11, RGB(255, 0, 0));
        dc.FillSolidRect(18, 2, 12, 11, RGB(0, 160, 0));
        dc.FillSolidRect(34, 2, 12, 11, RGB(0, 0, 255));
    });
    // Tests rely on the positions in this popup: new, view and the unhandled item are 0 to 2, a
    // separator is 3, and the recent-file placeholder is 4. An item put in before the placeholder
    // shifts the positions checked in the recent-files test.
    mx::ui::AddMenuTemplate(nullptr, MENUTEMPLATEDATA{IDR_DOC,
                                                      {{"文件(&F)", 0, MF_POPUP, {{"新建(&N)", ID_FILE_NEW, 0, {}}, {"视图(&V)", ID_CMD_VIEW, 0, {}}, {"无(&X)", ID_CMD_NONE, 0, {}}, {nullptr, 0, MF_SEPARATOR, {}}, {"最近文件", ID_FILE_MRU_FILE1, 0, {}}, {nullptr, 0, MF_SEPARATOR, {}}, {"退出(&X)", ID_APP_EXIT, 0, {}}}}}});
}

// An application with its MDI frame, the profile in a fresh file.
class FrameDocView : public CUiTest
{
protected:
    // The order matters: the resources come before the frame that loads them, and the old profile
    // is removed and the new one named before the settings are read, so each test starts with an
    // empty recent-file list.
    void SetUp() override
    {
        CUiTest::SetUp();
        RegisterResources();
        Calls().clear();
        CTestDoc::s_bFailSave = FALSE;
        m_app = std::make_unique<CTestApp>();
        m_profile = TmpPath("frame-profile.ini");
        std::remove(m_profile.c_str());
        m_app->SetProfileName(m_profile.c_str());
        m_app->LoadStdProfileSettings(4);
        m_app->AddDocTemplate(new CMultiDocTemplate(IDR_DOC, RUNTIME_CLASS(CTestDoc), RUNTIME_CLASS(CTestChild),
                                                    RUNTIME_CLASS(CTestView)));
        m_main = new CTestMain;
        // FWS_ADDTOTITLE makes the frame show the active document after its own title, as in "测试程序
        // - Doc2". If this assertion fails, SetUp ends here and m_pMainWnd is not set to the
        // frame.
        ASSERT_TRUE(m_main->LoadFrame(IDR_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
        m_app->m_pMainWnd = m_main;
        m_main->ShowWindow(SW_SHOWMAXIMIZED);
        m_main->RecalcLayout();
    }
    void TearDown() override
    {
        // googletest runs TearDown even after a fatal failure in SetUp, so the frame is closed
        // only if it became the main window and still exists.
        if (m_app->m_pMainWnd && ::IsWindow(m_main->m_hWnd)) {
            // Whatever is left modified goes without the question.
            for (CMDIChildWnd* c : m_main->GetChildFrames())
                if (CDocument* d = c->GetActiveDocument())
                    d->SetModifiedFlag(FALSE);
            // The frame is closed while the application object is still there, since closing it
            // closes the documents that came from the application's template.
            m_main->SendMessage(WM_CLOSE);
        }
        m_app.reset();
        CUiTest::TearDown();
    }
    CDocTemplate* Template() { return m_app->GetDocTemplate(0); }
    // Takes the way of the menu command: the frame passes ID_FILE_NEW on until CTestApp handles
    // it. The new document is found through the active child, so this relies on a new child
    // becoming active; the result is null when there is no child at all.
    CDocument* NewDoc()
    {
        m_main->SendMessage(WM_COMMAND, ID_FILE_NEW);
        CMDIChildWnd* c = m_main->MDIGetActive();
        return c ? c->GetActiveDocument() : nullptr;
    }
    std::unique_ptr<CTestApp> m_app;
    CTestMain* m_main = nullptr;
    std::string m_profile;
};

// Follows two documents from creation to closing and checks the frame title at each change: none,
// Doc1, Doc2, back to Doc1 when Doc2 closes, a renamed Doc1, and none again.
TEST_F(FrameDocView, MdiChildrenTitlesAndTheActiveOne)
{
    EXPECT_EQ(WindowText(m_main), "测试程序");
    CDocument* d1 = NewDoc();
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(std::string(d1->GetTitle()), "Doc1");
    CDocument* d2 = NewDoc();
    ASSERT_NE(d2, nullptr);
    EXPECT_EQ(std::string(d2->GetTitle()), "Doc2");
    EXPECT_EQ(WindowText(m_main), "测试程序 - Doc2");
    EXPECT_EQ(Template()->GetDocumentCount(), 2);

    // Children maximised over the client, the document's menu on the frame.
    BOOL maximized = FALSE;
    CMDIChildWnd* active = m_main->MDIGetActive(&maximized);
    EXPECT_TRUE(maximized);
    CRect client, child;
    m_main->m_wndMDIClient.GetClientRect(&client);
    active->GetWindowRect(&child);
    // Sizes are compared and not rectangles, because one is in client coordinates and the other in
    // screen coordinates.
    EXPECT_EQ(child.Size(), client.Size());
    EXPECT_EQ(::GetMenu(m_main->m_hWnd), active->m_hMenuDefault);
    EXPECT_EQ(WindowText(active), "Doc2");

    // The other child becomes active when the active one closes.
    active->SendMessage(WM_CLOSE);
    ASSERT_EQ(Template()->GetDocumentCount(), 1);
    EXPECT_EQ(m_main->GetActiveDocument(), d1);
    EXPECT_EQ(WindowText(m_main), "测试程序 - Doc1");

    // A title change shows in both frames.
    d1->SetTitle("Doc1*");
    EXPECT_EQ(WindowText(m_main), "测试程序 - Doc1*");
    m_main->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(WindowText(m_main), "测试程序");
}

// One entry per case shows two things at once: the right handler ran, and the routing stopped
// there. For ID_CMD_VIEW, going on would have added "doc-view" and "frame".
TEST_F(FrameDocView, CommandsRouteViewDocumentFrameApplication)
{
    const struct
    {
        UINT id;
        const char* handler;
    } cases[] = {
        {ID_CMD_VIEW, "view"},    // the view before the document and the frame
        {ID_CMD_DOC, "doc"},      // the document before the frame
        {ID_CMD_FRAME, "frame"},  // the frame before the application
        {ID_CMD_APP, "app"},
    };
    ASSERT_NE(NewDoc(), nullptr);
    for (const auto& c : cases) {
        Calls().clear();
        m_main->SendMessage(WM_COMMAND, c.id);
        // Has to be the fatal form, as the next line reads entry 0 and the list is empty if no
        // handler ran.
        ASSERT_EQ(Calls().size(), 1u) << c.handler;
        EXPECT_EQ(Calls()[0], c.handler);
    }
    // With no document the view's command reaches the frame.
    m_main->MDIGetActive()->SendMessage(WM_CLOSE);
    Calls().clear();
    m_main->SendMessage(WM_COMMAND, ID_CMD_VIEW);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0], "frame");
}

TEST_F(FrameDocView, ToolBarAndMenuFollowTheHandlers)
{
    CToolBar& bar = m_main->m_bar;
    EXPECT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(1), static_cast<UINT>(ID_SEPARATOR));
    // No message loop runs in the test, so the idle pass that sets the button states is called by
    // hand.
    m_main->OnIdleUpdateCmdUI();
    EXPECT_FALSE(bar.IsButtonEnabled(ID_CMD_DOC));  // no document yet
    EXPECT_TRUE(bar.IsButtonEnabled(ID_CMD_VIEW));  // the frame handles it
    ASSERT_NE(NewDoc(), nullptr);
    // No idle pass is called between NewDoc and this line: the ID_FILE_NEW command that NewDoc
    // sends has already updated the bar.
    EXPECT_TRUE(bar.IsButtonEnabled(ID_CMD_DOC));
    EXPECT_FALSE(bar.IsButtonEnabled(ID_CMD_NONE));
    CTestView::s_bChecked = TRUE;
    m_main->OnIdleUpdateCmdUI();
    EXPECT_TRUE(bar.IsButtonChecked(ID_CMD_VIEW));
    // Changing the flag alone does nothing to the bar. The button stays checked until the next
    // update, which the document command on the next line brings about.
    CTestView::s_bChecked = FALSE;
    m_main->SendMessage(WM_COMMAND, ID_CMD_DOC);  // a command updates the bar after it
    EXPECT_FALSE(bar.IsButtonChecked(ID_CMD_VIEW));

    EXPECT_FALSE(bar.IsButtonHidden(ID_CMD_DOC));
    bar.HideButton(ID_CMD_DOC);
    EXPECT_TRUE(bar.IsButtonHidden(ID_CMD_DOC));
    bar.HideButton(ID_CMD_DOC, FALSE);
    EXPECT_FALSE(bar.IsButtonHidden(ID_CMD_DOC));

    // The menu: greyed without a handler, checked by the update handler.
    CMenu* popup = CMenu::FromHandle(::GetSubMenu(::GetMenu(m_main->m_hWnd), 0));
    ASSERT_NE(popup, nullptr);
    CTestView::s_bChecked = TRUE;
    // The item states are set when the popup is about to open, and this message stands for that
    // moment. The flag can be reset right after it because the states stay in the menu.
    m_main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);
    CTestView::s_bChecked = FALSE;
    EXPECT_TRUE(popup->GetMenuState(ID_CMD_NONE, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_FALSE(popup->GetMenuState(ID_FILE_NEW, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(popup->GetMenuState(ID_CMD_VIEW, MF_BYCOMMAND) & MF_CHECKED);
    ASSERT_TRUE(mx::ui::test::RenderToPng(m_main->m_hWnd, OutPath("FrameDocView.png").c_str()));
}

// The menu bar: the frame's menu entries above the tool bar, the document's
// menu while a document is active, a click opening the popup with its items
// updated first, the command chosen reaching the view.
TEST_F(FrameDocView, MenuBarOpensTheFramesMenus)
{
    // The main frame's resource has no menu: an empty bar until a document's menu comes.
    CMenuBar* bar = m_main->GetMenuBar();
    // The bar object exists even without a menu and just has no height. It grows to 20 once the
    // document's menu is put on the frame.
    ASSERT_NE(bar, nullptr);
    CRect r;
    bar->GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 0);
    ASSERT_NE(NewDoc(), nullptr);
    bar->GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 20);
    // A frame made with a menu has a bar; its entries are the document menu's.
    auto* other = new CTestMain;
    // The menu comes from IDR_DOC, for which RegisterResources adds a template; it adds none for
    // IDR_MAIN.
    ASSERT_TRUE(other->Create(nullptr, "有菜单的框架", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400), nullptr,
                              MAKEINTRESOURCE(IDR_DOC)));
    other->ShowWindow(SW_SHOW);
    other->RecalcLayout();
    CMenuBar* menuBar = other->GetMenuBar();
    ASSERT_NE(menuBar, nullptr);
    CRect barRect, toolRect;
    menuBar->GetWindowRect(&barRect);
    other->m_bar.GetWindowRect(&toolRect);
    EXPECT_LT(barRect.top, toolRect.top);
    EXPECT_FALSE(menuBar->EntryRect(0).IsRectEmpty());
    EXPECT_EQ(menuBar->HitTest(menuBar->EntryRect(0).CenterPoint()), 0);
    mx::ui::test::MouseMoveTo(menuBar->m_hWnd, menuBar->EntryRect(0).CenterPoint().x, 5);
    EXPECT_EQ(menuBar->GetHotEntry(), 0);
    Calls().clear();
    // The answer must be queued before the popup opens; it stands for the user's choice. The
    // command chosen is then both returned by OpenEntry and sent on to the frame, which is why the
    // return value and Calls() are both checked.
    mx::ui::test::QueuePopupMenuAnswer(ID_CMD_FRAME);
    EXPECT_EQ(menuBar->OpenEntry(0), static_cast<UINT>(ID_CMD_FRAME));
    EXPECT_EQ(Calls(), std::vector<std::string>{"frame"});
    // Alt with the entry's mnemonic opens it as the click does; another
    // letter opens nothing.
    EXPECT_EQ(menuBar->MnemonicEntry('f'), 0);
    // The entry's text is "文件(&F)", so F is its mnemonic and the small letter above matches as
    // well. Q belongs to no entry, which gives -1.
    EXPECT_EQ(menuBar->MnemonicEntry('Q'), -1);
    for (const UINT key : {UINT('Q'), UINT('F')}) {
        Calls().clear();
        // For Q no popup should open, so an answer queued then would be left over and taken by the
        // next popup.
        if (key == 'F')
            mx::ui::test::QueuePopupMenuAnswer(ID_CMD_FRAME);
        mx::ui::test::HoldKeys(MK_ALT);
        mx::ui::test::KeyDown(other->m_hWnd, key);
        mx::ui::test::KeyUp(other->m_hWnd, key);
        // Alt is let go in each round, or it would still count as held for whatever input follows.
        mx::ui::test::HoldKeys(0);
        EXPECT_EQ(Calls(), key == 'F' ? std::vector<std::string>{"frame"} : std::vector<std::string>{}) << char(key);
    }
    ASSERT_TRUE(mx::ui::test::RenderToPng(other->m_hWnd, OutPath("MenuBar.png").c_str()));
    // This frame is not the application's main window, so TearDown does not close it.
    other->DestroyWindow();
}

TEST_F(FrameDocView, PromptsAndTipsFromTheStringResources)
{
    CStatusBar& status = m_main->m_status;
    EXPECT_EQ(status.GetCount(), 1);
    // Builds the notice that a tool bar sends when the button under the pointer changes. An id of
    // 0 means that no button is hot any more, which brings back the idle text.
    auto hot = [&](int id) {
        NMTBHOTITEM nm{};
        nm.hdr.hwndFrom = m_main->m_bar.m_hWnd;
        nm.hdr.idFrom = AFX_IDW_TOOLBAR;
        nm.hdr.code = TBN_HOTITEMCHANGE;
        nm.idNew = id;
        m_main->SendMessage(WM_NOTIFY, AFX_IDW_TOOLBAR, reinterpret_cast<LPARAM>(&nm));
    };
    hot(ID_CMD_DOC);
    EXPECT_EQ(std::string(status.GetPaneText(0)), "文档的命令");
    hot(0);
    EXPECT_EQ(std::string(status.GetPaneText(0)), "就绪");

    NMTTDISPINFO tt{};
    tt.hdr.hwndFrom = m_main->m_bar.m_hWnd;
    tt.hdr.idFrom = ID_CMD_VIEW;
    tt.hdr.code = TTN_NEEDTEXT;
    m_main->SendMessage(WM_NOTIFY, ID_CMD_VIEW, reinterpret_cast<LPARAM>(&tt));
    // The tip is the part of the string after the line break, while the prompt above was the part
    // before it.
    EXPECT_STREQ(tt.lpszText, "视图");

    // A bar without fly-by leaves the status bar alone.
    m_main->m_bar.SetBarStyle(m_main->m_bar.GetBarStyle() & ~CBRS_FLYBY);
    // The pane already shows the idle text from hot(0), so a prompt that got through would be seen
    // as a change.
    hot(ID_CMD_VIEW);
    EXPECT_EQ(std::string(status.GetPaneText(0)), "就绪");
}

TEST_F(FrameDocView, BarsDockOnTheSidesTheyAllow)
{
    CToolBar& bar = m_main->m_bar;
    CRect client;
    m_main->GetClientRect(&client);
    // Gives the bar's place in the frame's client coordinates, measured anew at each call, so it
    // can be compared with the client and pane rectangles after every docking.
    auto barRect = [&]() {
        CRect r;
        bar.GetWindowRect(&r);
        m_main->ScreenToClient(&r);
        return r;
    };
    const CRect top = barRect();
    EXPECT_EQ(top.top, 0);
    EXPECT_EQ(top.Width(), client.Width());
    // The pane rectangle is what the bars leave free, so it has to begin exactly where the bar
    // ends, with no gap or overlap.
    EXPECT_EQ(m_main->GetPaneRect().top, top.bottom);

    m_main->DockControlBar(&bar, AFX_IDW_DOCKBAR_LEFT);
    CRect left = barRect();
    EXPECT_EQ(left.left, 0);
    EXPECT_LT(left.Width(), left.Height());
    EXPECT_EQ(m_main->GetPaneRect().left, left.right);

    m_main->DockControlBar(&bar, AFX_IDW_DOCKBAR_RIGHT);  // the frame does not allow the right side
    // A refused side leaves the bar where it was, on the left, and does not send it back to the
    // top.
    EXPECT_EQ(barRect(), left);

    // At the bottom the bars stack in their order: the tool bar at the
    // edge, the status bar above it.
    m_main->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    CRect bottom = barRect(), status;
    m_main->m_status.GetWindowRect(&status);
    m_main->ScreenToClient(&status);
    EXPECT_EQ(bottom.Width(), client.Width());
    EXPECT_EQ(bottom.bottom, client.bottom);
    EXPECT_EQ(status.bottom, bottom.top);
    EXPECT_EQ(m_main->GetPaneRect().bottom, status.top);
    // With the tool bar gone from the top, nothing takes space there and the pane starts at 0.
    EXPECT_EQ(m_main->GetPaneRect().top, 0);
}

TEST_F(FrameDocView, CloseAsksToSaveAModifiedDocument)
{
    // Whatever the responder reports through this callback becomes a test failure. Each expected
    // box therefore needs its answer pushed before the action that brings it up.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string chosen = TmpPath("saved-doc.tst");
    std::vector<std::string> dialogs;
    // Stands for the user in the save dialog: it notes the name proposed, then picks the chosen
    // path. Dialogs of other kinds are cancelled.
    mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return IDCANCEL;
        dialogs.push_back(f->m_ofn.lpstrFile);
        f->m_chosen = {CString(chosen.c_str())};
        return IDOK;
    });
    auto* doc = static_cast<CTestDoc*>(NewDoc());
    ASSERT_NE(doc, nullptr);
    CMDIChildWnd* child = m_main->MDIGetActive();
    doc->SetModifiedFlag();

    boxes.Push(IDCANCEL);  // cancel: the window stays
    child->SendMessage(WM_CLOSE);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(boxes.Boxes()[0].text), "是否保存对 Doc1 的更改？");
    EXPECT_EQ(m_main->MDIGetActive(), child);

    CTestDoc::s_bFailSave = TRUE;  // yes, and the write fails: it stays, modified
    boxes.Push(IDYES);
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_main->MDIGetActive(), child);
    // One attempt in all, so the cancelled close before it did not try to save.
    ASSERT_EQ(doc->m_saved.size(), 1u);
    EXPECT_EQ(std::string(doc->m_saved[0]), chosen);
    // The proposed name is the title with the template's extension, "Doc1" + ".tst".
    EXPECT_EQ(dialogs, std::vector<std::string>{"Doc1.tst"});
    EXPECT_TRUE(doc->IsModified());
    // A failed write must not leave the chosen path on the document. It still has no name, so the
    // next save asks for one again.
    EXPECT_TRUE(doc->GetPathName().IsEmpty());

    CTestDoc::s_bFailSave = FALSE;  // yes: saved under the chosen name, then closed
    boxes.Push(IDYES);
    child->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_main->MDIGetActive(), nullptr);
    EXPECT_EQ(Template()->GetDocumentCount(), 0);
    // A save under a new name puts the file on the recent list; the failed attempt added nothing,
    // or rather left no second entry.
    ASSERT_EQ(m_app->m_pRecentFileList->GetCount(), 1);
    EXPECT_EQ(std::string((*m_app->m_pRecentFileList)[0]), chosen);

    // No: closed without a save.
    doc = static_cast<CTestDoc*>(NewDoc());
    // The former document went with its window, so doc has to be taken anew before it is used.
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::string(doc->GetTitle()), "Doc2");
    doc->SetModifiedFlag();
    boxes.Push(IDNO);
    m_main->MDIGetActive()->SendMessage(WM_CLOSE);
    EXPECT_EQ(Template()->GetDocumentCount(), 0);
    // The answer function holds references to the local variables of this test and must be taken
    // away before they end.
    mx::ui::test::SetCommonDialogAnswer(nullptr);
}

TEST_F(FrameDocView, OpenShowsTheFileNameAndRefusesAMissingFile)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const std::string path = TmpPath("open-me.tst");
    // The stream is a temporary that closes at the end of this statement, so the file is fully
    // written before it is opened as a document.
    std::ofstream(path) << "x";
    CDocument* doc = m_app->OpenDocumentFile(path.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(std::string(doc->GetTitle()), "open-me.tst");
    EXPECT_EQ(WindowText(m_main), "测试程序 - open-me.tst");
    // The same file again (letter case aside) brings its window forward.
    NewDoc();
    CString upper(path.c_str());
    upper.MakeUpper();
    // NewDoc has just made another document active. Getting the same pointer back, and finding it
    // active, shows that the open document was found by its path and brought forward; the count of
    // 2 shows that no third one was made.
    EXPECT_EQ(m_app->OpenDocumentFile(upper), doc);
    EXPECT_EQ(m_main->GetActiveDocument(), doc);
    EXPECT_EQ(Template()->GetDocumentCount(), 2);

    boxes.Push(IDOK);
    EXPECT_EQ(m_app->OpenDocumentFile(TmpPath("no-such-file.tst").c_str()), nullptr);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // rfind with position 0 tests for the beginning of the text alone, so what follows the
    // sentence in the box is left open.
    EXPECT_EQ(std::string(boxes.Boxes()[0].text).rfind("打开文档失败。", 0), 0u);
    EXPECT_EQ(Template()->GetDocumentCount(), 2);
    // The child frame made for a failed open has to be gone too, not just its document.
    EXPECT_EQ(m_main->GetChildFrames().size(), 2u);
}

TEST_F(FrameDocView, CommandLineWordsAndTheShellCommand)
{
    // Each row gives the words, then the command, file and splash flag expected. The first plain
    // word is the file and a second one is ignored, an unknown option is skipped, and a file after
    // /p keeps the print command instead of turning it into an open.
    const struct
    {
        std::vector<const char*> args;
        int command;
        const char* file;
        BOOL splash;
    } cases[] = {
        {{}, CCommandLineInfo::FileNew, "", TRUE},
        {{"a.tst"}, CCommandLineInfo::FileOpen, "a.tst", TRUE},
        {{"-nologo"}, CCommandLineInfo::FileNew, "", FALSE},
        {{"/p", "b.tst"}, CCommandLineInfo::FilePrint, "b.tst", TRUE},
        {{"-Embedding"}, CCommandLineInfo::FileNew, "", FALSE},
        {{"a.tst", "b.tst"}, CCommandLineInfo::FileOpen, "a.tst", TRUE},
        {{"-unknown", "c.tst"}, CCommandLineInfo::FileOpen, "c.tst", TRUE},
    };
    for (const auto& c : cases) {
        std::vector<CString> args;
        for (const char* a : c.args)
            args.emplace_back(a);
        m_app->SetCommandLine(args);
        // A new object for each row, so that no file name or flag from the row before carries
        // over.
        CCommandLineInfo info;
        m_app->ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command) << (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(std::string(info.m_strFileName), c.file);
        EXPECT_EQ(info.m_bShowSplash, c.splash);
    }
    // Processing: new makes a document, nothing makes none, a missing file fails.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_TRUE(m_app->ProcessShellCommand(info));
    EXPECT_EQ(Template()->GetDocumentCount(), 0);
    info.m_nShellCommand = CCommandLineInfo::FileNew;
    EXPECT_TRUE(m_app->ProcessShellCommand(info));
    EXPECT_EQ(Template()->GetDocumentCount(), 1);
    info.m_nShellCommand = CCommandLineInfo::FileOpen;
    info.m_strFileName = TmpPath("missing-on-command-line.tst").c_str();
    // The missing file brings up an error box, which needs its answer ready before the command is
    // processed.
    boxes.Push(IDOK);
    EXPECT_FALSE(m_app->ProcessShellCommand(info));
}

TEST_F(FrameDocView, RecentFilesKeepFourNewestFirstInTheProfile)
{
    CRecentFileList& mru = *m_app->m_pRecentFileList;
    for (const char* p : {"/x/a.tst", "/x/b.tst", "/x/c.tst", "/x/d.tst", "/x/e.tst"})
        m_app->AddToRecentFileList(p);
    // Five files go into a list of four, so the oldest, a.tst, drops out and b.tst is last.
    ASSERT_EQ(mru.GetCount(), 4);
    EXPECT_EQ(std::string(mru[0]), "/x/e.tst");
    EXPECT_EQ(std::string(mru[3]), "/x/b.tst");
    // The list is e, d, c, b before this call and C, e, d, b after it. Names are compared without
    // regard to letter case, and the newest spelling is kept.
    m_app->AddToRecentFileList("/X/C.TST");  // moves to the front, not twice
    ASSERT_EQ(mru.GetCount(), 4);
    EXPECT_EQ(std::string(mru[0]), "/X/C.TST");
    EXPECT_EQ(std::string(mru[1]), "/x/e.tst");

    // In the profile, read back by a new list.
    char buf[64] = {};
    ::GetPrivateProfileString("Recent File List", "File1", "", buf, sizeof buf, m_profile.c_str());
    EXPECT_STREQ(buf, "/X/C.TST");
    // Loads the list again from the profile. From here on the test uses the list fetched
    // afterwards, not the earlier reference.
    m_app->LoadStdProfileSettings(4);
    CRecentFileList& again = *m_app->m_pRecentFileList;
    ASSERT_EQ(again.GetCount(), 4);
    EXPECT_EQ(std::string(again[2]), "/x/d.tst");
    // The menu text is the number as mnemonic and the file name without its folder.
    EXPECT_EQ(std::string(again.GetMenuText(0)), "&1 C.TST");

    // The document's menu lists them in place of the placeholder.
    ASSERT_NE(NewDoc(), nullptr);
    CMenu* popup = CMenu::FromHandle(::GetSubMenu(::GetMenu(m_main->m_hWnd), 0));
    // The recent files take the place of the placeholder when the popup is about to open, so the
    // message must come before the items are read.
    m_main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup->m_hMenu), 0);
    ASSERT_NE(popup, nullptr);
    CString text;
    popup->GetMenuString(ID_FILE_MRU_FILE1 + 1, text, MF_BYCOMMAND);
    EXPECT_EQ(std::string(text), "&2 e.tst");
    EXPECT_EQ(popup->GetMenuItemID(4), static_cast<UINT>(ID_FILE_MRU_FILE1));
    // The four files fill positions 4 to 7, starting where the placeholder was, with ids that
    // follow on from ID_FILE_MRU_FILE1.
    EXPECT_EQ(popup->GetMenuItemID(7), static_cast<UINT>(ID_FILE_MRU_FILE1 + 3));

    // An entry that no longer opens leaves the list.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    // This is the entry at index 1, /x/e.tst, which does not exist as a file. Once it is removed
    // the list is C, d, b, so d.tst moves up to index 1.
    m_main->SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    ASSERT_EQ(again.GetCount(), 3);
    EXPECT_EQ(std::string(again[1]), "/x/d.tst");
}

// Without a profile named, the recent files go to "<application>.ini" among
// the user's own state files, never beside the program.
TEST_F(FrameDocView, TheDefaultProfileIsTheUsersOwn)
{
    // SetUp has named a profile, so the name is emptied first; loading the settings then fills in
    // the default one.
    m_app->SetProfileName("");
    m_app->LoadStdProfileSettings(4);
    EXPECT_EQ(std::string(m_app->m_pszProfileName),
              std::string(mx::JoinPath(mx::UserStateFolder().str(), "FrameTest.ini")));
    // Only the folders are compared: the profile has to lie beside the registry store's file.
    EXPECT_EQ(std::string(mx::FolderOf(m_app->m_pszProfileName)),
              std::string(mx::FolderOf(mx::SysPath(mx::RegistryStorePath(false)).str())));
}

TEST_F(FrameDocView, PrintAndPreviewPageThroughTheView)
{
    const std::string folder = TmpDir("frame-print");
    ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    ASSERT_NE(NewDoc(), nullptr);
    auto* view = static_cast<CTestView*>(m_main->GetActiveView());
    ASSERT_NE(view, nullptr);

    // Stands for the user choosing the virtual printer. The name is cut to the size of the device
    // name field and always ends in a zero.
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog* d) -> INT_PTR {
        auto* pd = dynamic_cast<CPrintDialog*>(d);
        if (!pd)
            return IDCANCEL;
        std::snprintf(reinterpret_cast<char*>(pd->m_devMode.dmDeviceName), sizeof pd->m_devMode.dmDeviceName, "%s",
                      mx::ui::VirtualPrinterName().c_str());
        return IDOK;
    });
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(view->m_printed, (std::vector<UINT>{1, 2, 3}));
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDCANCEL; });
    // The pages of the first job are still in the list and would hide whether the cancelled one
    // drew anything.
    view->m_printed.clear();
    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT);  // cancelled: nothing printed
    EXPECT_TRUE(view->m_printed.empty());
    mx::ui::test::SetCommonDialogAnswer(nullptr);

    m_main->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    CPrintPreviewWnd* preview = view->GetPrintPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPageCount(), 3u);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    preview->NextPage();
    preview->NextPage();
    preview->NextPage();  // past the last: stays on it
    EXPECT_EQ(preview->GetCurrentPage(), 3u);
    // Cleared so that the check below sees just the page drawn by SavePage, which is the current
    // page, 3.
    view->m_printed.clear();
    ASSERT_TRUE(preview->SavePage(OutPath("PreviewPage3.png").c_str()));
    EXPECT_EQ(view->m_printed, std::vector<UINT>{3});
    ASSERT_TRUE(mx::ui::test::RenderToPng(preview->m_hWnd, OutPath("Preview.png").c_str()));
    preview->SendMessage(WM_COMMAND, 0xE904);  // 关闭
    // After the close command the view gives no preview any more, so the preview pointer from
    // above must not be used past this point.
    EXPECT_EQ(view->GetPrintPreview(), nullptr);
}
}  // namespace
