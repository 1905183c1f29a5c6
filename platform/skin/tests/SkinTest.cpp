// Guards against a skin that lacks a key its windows need, values read wrong
// or taken from outside the skin folder, and skinned controls that paint,
// find, click or close wrongly.
#include "NControls.h"
#include "NDialog.h"
#include "RgnStatic.h"
#include "Skin.h"
#include "SkinPaint.h"
#include "Splash.h"
#include "UiMessageBoxLook.h"
#include "UiResource.h"
#include "UiTestSupport.h"

#include <fstream>

namespace {

// The keys of the main window's and the basic settings panel's hot areas.
const char* const kMainStems[] = {"JCSZ", "ZGHMC", "GZCL", "GRSDS", "GZFT", "GZFXB", "GZFFB",
                                  "YHDF", "FQQD", "YMCL", "HELP", "CXDL", "TC", "ABOUT"};
const char* const kPanelKeys[] = {"JCSZ_BMGL", "JCSZ_RYLXGL", "JCSZ_RYFJXXSZ", "JCSZ_SLSZ",
                                  "JCSZ_GZXGL", "JCSZ_GZTHBJS", "JCSZ_CSSZ", "JCSZ_EXIT"};

class SkinTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        ASSERT_TRUE(CSkin::Load());
    }
    void TearDown() override
    {
        CSkin::Load();
        CUiTest::TearDown();
    }

    // A skin folder of the test with the given skin.ini text.
    static std::string WriteSkin(const std::string& name, const std::string& ini)
    {
        const std::string dir = TmpDir(name);
        std::ofstream(dir + "/skin.ini", std::ios::binary) << ini;
        return dir;
    }
};

TEST_F(SkinTest, PayrollSkinHasEveryPictureAndPositionItsWindowsRead)
{
    auto checkArea = [](const std::string& picture, const std::string& stem) {
        CBitmap bmp;
        EXPECT_TRUE(CSkin::GetBmp(picture.c_str(), &bmp)) << picture;
        BITMAP bm{};
        bmp.GetBitmap(&bm);
        EXPECT_GT(bm.bmWidth, 0) << picture;
        EXPECT_EQ(0, bm.bmWidth % 2) << picture << ": two halves of one width";
        const int x = CSkin::GetSize((stem + "_X").c_str()), y = CSkin::GetSize((stem + "_Y").c_str());
        EXPECT_GE(x, 0) << stem;
        EXPECT_GE(y, 0) << stem;
        return CRect(x, y, x + bm.bmWidth / 2, y + bm.bmHeight);
    };
    std::vector<CRect> main;
    for (const char* stem : kMainStems)
        main.push_back(checkArea(std::string("BK_") + stem, stem));
    for (size_t i = 0; i < main.size(); ++i) {
        EXPECT_LE(main[i].right, 800) << kMainStems[i] << " lies on the 800 x 600 design";
        EXPECT_LE(main[i].bottom, 540) << kMainStems[i] << " stays above the key legend";
        for (size_t j = i + 1; j < main.size(); ++j) {
            CRect both;
            EXPECT_FALSE(both.IntersectRect(&main[i], &main[j])) << kMainStems[i] << " overlaps " << kMainStems[j];
        }
    }
    for (const char* key : kPanelKeys)
        checkArea(key, key);
    EXPECT_GE(CSkin::GetSize("TRASL_FOCUS"), 0);
    for (const char* key : {"APP_BK640", "APP_BK800", "APP_BK1024", "FFFX_BK", "SPLASHNET"}) {
        CBitmap bmp;
        EXPECT_TRUE(CSkin::GetBmp(key, &bmp)) << key;
    }
    CBitmap desk;
    ASSERT_TRUE(CSkin::GetBmp("APP_BK1024", &desk));
    BITMAP bm{};
    desk.GetBitmap(&bm);
    EXPECT_EQ(1024, bm.bmWidth);
    EXPECT_EQ(768, bm.bmHeight);
}

TEST_F(SkinTest, PayrollSkinColoursAndFonts)
{
    // Values the skin gives; a sentinel default shows that they were read.
    const COLORREF none = RGB(1, 2, 3);
    EXPECT_EQ(RGB(153, 205, 240), CSkin::GetColor("STATUS_BK_COLOR", none));
    EXPECT_EQ(RGB(214, 222, 238), CSkin::GetColor("STATUS_ID_COLOR", none));
    EXPECT_EQ(RGB(0, 0, 244), CSkin::GetColor("prop_title_line", none)) << "keys match without case";
    for (const char* key : {"FFFX_FONTCOLOR", "GRID_TITLE_BK", "GRID_LEFTFIXED_BK", "GRID_TITLE_UPLINE",
                            "GRID_TITLE_DOWNLINE", "GRID_TITLE_LEFTLINE", "GRID_TITLE_RIGHTLINE", "PROP_TITLE_BK",
                            "PROP_LINE", "PROP_SCROLL_BK", "PROP_SCROLL_BUTTON", "PROP_SCROLL_LINE", "BACK_COLOR"})
        EXPECT_NE(none, CSkin::GetColor(key, none)) << key;
    const LOGFONT title = CSkin::GetFont("PRINTTITLE", "宋体", 9, 0, 1);
    EXPECT_STREQ("楷体_GB2312", title.lfFaceName);
    EXPECT_EQ(20, title.lfHeight);
    EXPECT_EQ(650, title.lfWeight);
    EXPECT_EQ(GB2312_CHARSET, title.lfCharSet);
    const LOGFONT plain = CSkin::GetFont("NO_SUCH_FONT", "隶书", 20, 400, 0, 1, 1);
    EXPECT_STREQ("隶书", plain.lfFaceName);
    EXPECT_EQ(20, plain.lfHeight);
    EXPECT_EQ(DEFAULT_CHARSET, plain.lfCharSet);
    EXPECT_EQ(1, plain.lfItalic);
    EXPECT_EQ(1, plain.lfUnderline);
}

TEST_F(SkinTest, BadValuesAndPicturesOutsideTheFolderGiveTheDefaults)
{
    // A picture beside the bad skin and one in the folder above it.
    const std::string dir = WriteSkin("badskin",
                                      "[Bitmap]\r\nUP=../outside.png\r\nSUB=sub/x.png\r\nGONE=missing.png\r\n"
                                      "[Size]\r\nA=12x\r\nB=\r\nC=-7\r\n"
                                      "[Color]\r\nR1=1,2\r\nR2=1,2,300\r\nR3=a,b,c\r\nR4=1,2,3,4\r\nR5= 9 , 8 , 7 \r\n"
                                      "[Font]\r\nF1=,12,400\r\nF2=黑体,0,400\r\nF3=黑体,12,2000\r\n"
                                      "F4=一个很长很长很长很长很长很长的字体名称,12,400\r\n");
    CBitmap outside;
    outside.CreateBitmap(4, 4, 1, 32, nullptr);
    ASSERT_TRUE(outside.SaveToPng((dir + "/../outside.png").c_str()));
    ASSERT_TRUE(CSkin::Load(dir.c_str()));
    CBitmap bmp;
    for (const char* key : {"UP", "SUB", "GONE", "NOKEY"})
        EXPECT_FALSE(CSkin::GetBmp(key, &bmp)) << key;
    EXPECT_EQ(-1, CSkin::GetSize("A"));
    EXPECT_EQ(5, CSkin::GetSize("B", 5));
    EXPECT_EQ(-7, CSkin::GetSize("C"));
    const COLORREF def = RGB(1, 1, 1);
    for (const char* key : {"R1", "R2", "R3", "R4"})
        EXPECT_EQ(def, CSkin::GetColor(key, def)) << key;
    EXPECT_EQ(RGB(9, 8, 7), CSkin::GetColor("R5", def));
    for (const char* key : {"F1", "F2", "F3"})
        EXPECT_STREQ("宋体", CSkin::GetFont(key, "宋体", 13, 0, 0).lfFaceName) << key;
    // A long face is cut to the field without splitting a character.
    const LOGFONT cut = CSkin::GetFont("F4", "宋体", 13, 0, 0);
    EXPECT_EQ(30u, std::strlen(cut.lfFaceName));
    // A folder without skin.ini is no skin: every getter gives its default.
    EXPECT_FALSE(CSkin::Load(TmpDir("noskin").c_str()));
    EXPECT_EQ(-1, CSkin::GetSize("TRASL_FOCUS"));
    EXPECT_FALSE(CSkin::GetBmp("SPLASHNET", &bmp));
}

TEST_F(SkinTest, SlipBitmapCutsPiecesInReadingOrder)
{
    // 3 x 2 pieces of 4 x 3, each filled with its own colour.
    CBitmap strip;
    strip.CreateBitmap(12, 6, 1, 32, nullptr);
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(&strip);
        for (int i = 0; i < 6; ++i)
            dc.FillSolidRect((i % 3) * 4, (i / 3) * 3, 4, 3, RGB(10 * i, 0, 0));
        dc.SetPixel(1, 1, RGB(255, 0, 255));
        dc.SelectObject(pOld);
    }
    HBITMAP* pieces = nullptr;
    int n = 0;
    ASSERT_TRUE(SlipBitmap(&strip, 4, 3, &pieces, &n, SKIN_SLIP_REPLACE, RGB(255, 0, 255), RGB(0, 255, 0)));
    ASSERT_EQ(6, n);
    for (int i = 0; i < n; ++i) {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* pOld = dc.SelectObject(CBitmap::FromHandle(pieces[i]));
        EXPECT_EQ(RGB(10 * i, 0, 0), dc.GetPixel(3, 2)) << i;
        if (i == 0) {
            EXPECT_EQ(RGB(0, 255, 0), dc.GetPixel(1, 1)) << "the clear colour replaced";
        }
        dc.SelectObject(pOld);
    }
    ReleaseBmp(pieces, n);
    EXPECT_FALSE(SlipBitmap(&strip, 13, 3, &pieces, &n)) << "no piece fits";
    EXPECT_FALSE(SlipBitmap(9999u, 4, 3, &pieces, &n)) << "no such picture";
}

// A skinned window of the test: the hot areas of the payroll desktop and the
// messages they send.
enum : UINT { IDD_SKINDESK = 3901,
              WM_AREA = 0x0856,
              IDC_TREE = 1001,
              IDC_EDIT = 1002 };

class CDeskDlg : public CNDialog
{
public:
    CDeskDlg() : CNDialog(IDD_SKINDESK) {}
    ~CDeskDlg() override
    {
        for (CRgnStatic* p : m_areas)
            delete p;
    }
    std::vector<CRgnStatic*> m_areas;
    std::vector<int> m_clicks;
    CNButton m_ok;
    CNEdit m_edit;

    BOOL OnInitDialog() override
    {
        CNDialog::OnInitDialog();
        m_ok.SubclassDlgItem(IDOK, this);
        m_edit.SubclassDlgItem(IDC_EDIT, this);
        for (int i = 0; i < 14; ++i) {
            CBitmap whole;
            if (!CSkin::GetBmp((std::string("BK_") + kMainStems[i]).c_str(), &whole))
                return FALSE;
            BITMAP bm{};
            whole.GetBitmap(&bm);
            CBitmap normal, hot;
            normal.Attach(mx::skin::CutBitmap(whole, 0, 0, bm.bmWidth / 2, bm.bmHeight));
            hot.Attach(mx::skin::CutBitmap(whole, bm.bmWidth / 2, 0, bm.bmWidth / 2, bm.bmHeight));
            auto* p = new CRgnStatic;
            p->Create(&normal, this, CSkin::GetSize((std::string(kMainStems[i]) + "_X").c_str()),
                      CSkin::GetSize((std::string(kMainStems[i]) + "_Y").c_str()), &hot, WM_AREA, i);
            p->SetTraslFocus(CSkin::GetSize("TRASL_FOCUS"));
            m_areas.push_back(p);
        }
        const char* keys[] = {"F1 帮助", "F2 参数信息", "F3 计算器", "F4 日历", "F5 更改业务时间"};
        LOGFONT lf = CSkin::GetFont("KEY_LEGEND", "宋体", 16, 800, 0);
        int x = 190;
        for (const char* k : keys)
            x = SetBkString(this, CPoint(x, 540), k, RGB(138, 150, 255), 0, &lf).right + 26;
        return TRUE;
    }
    BOOL OnEraseBkgnd(CDC* pDC)
    {
        CBitmap back;
        if (!CSkin::GetBmp("APP_BK800", &back))
            return CNDialog::OnEraseBkgnd(pDC);
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap* pOld = mem.SelectObject(&back);
        pDC->BitBlt(0, 0, 800, 600, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(pOld);
        return TRUE;
    }
    LRESULT OnArea(WPARAM wParam, LPARAM)
    {
        m_clicks.push_back(static_cast<int>(wParam));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDeskDlg, CNDialog)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_AREA, OnArea)
END_MESSAGE_MAP()

void AddDeskTemplate()
{
    DLGTEMPLATEDATA t;
    t.nID = IDD_SKINDESK;
    t.dwStyle = WS_POPUP | DS_SETFONT;
    t.cx = 400;  // 800 x 600 pixels in the 9-point dialog font's units
    t.cy = 300;
    t.items = {DlgEditText(IDC_EDIT, 10, 10, 80, 12), DlgDefPushButton("确定", IDOK, 100, 10, 40, 14)};
    mx::ui::AddDialogTemplate(nullptr, t);
}

TEST_F(SkinTest, HotAreasHighlightUnderTheMouseAndSendTheirIndex)
{
    AddDeskTemplate();
    CDeskDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_SKINDESK));
    dlg.SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    ASSERT_EQ(14u, dlg.m_areas.size());
    EXPECT_EQ(5, mx::skin::PaintedCount(&dlg)) << "the five key legends";
    CRgnStatic* tax = dlg.m_areas[3];
    CRgnStatic* roster = dlg.m_areas[1];
    mx::ui::test::MouseMoveTo(tax->m_hWnd, 10, 10);
    EXPECT_TRUE(tax->IsHot());
    EXPECT_FALSE(roster->IsHot());
    mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("desk-hot.png").c_str());
    // Leaving the area (a point of its parent far away) puts the normal picture back.
    mx::ui::test::MouseMoveTo(tax->m_hWnd, -200, -100);
    EXPECT_FALSE(tax->IsHot());
    mx::ui::test::MouseClick(roster->m_hWnd, 20, 20);
    mx::ui::test::MouseClick(dlg.m_areas[13]->m_hWnd, 5, 5);
    // A press that is let go outside is no click.
    mx::ui::test::MouseDown(tax->m_hWnd, 10, 10);
    mx::ui::test::MouseUp(tax->m_hWnd, 500, 500);
    EXPECT_EQ((std::vector<int>{1, 13}), dlg.m_clicks);
    ReleaseBmpStr(&dlg);
    EXPECT_EQ(0, mx::skin::PaintedCount(&dlg));
    dlg.DestroyWindow();
}

TEST_F(SkinTest, ReplacedTextTakesThePlaceOfTheOneAtItsPoint)
{
    AddDeskTemplate();
    CDeskDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_SKINDESK));
    dlg.SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    const int before = mx::skin::PaintedCount(&dlg);
    LOGFONT lf = CSkin::GetFont("KEY_LEGEND", "宋体", 16, 800, 0);
    // A wide figure first, a narrow one in its place: the old one's tail must go.
    const CRect wide = SetBkString(&dlg, CPoint(250, 115), "2003年 12月", RGB(255, 0, 0), 0, &lf);
    SetBkString(&dlg, CPoint(250, 115), "2003年 5月", RGB(255, 0, 0), 0, &lf, SKIN_TEXT_REPLACE);
    EXPECT_EQ(before + 1, mx::skin::PaintedCount(&dlg));
    // Another point is another text.
    SetBkString(&dlg, CPoint(250, 140), "部门", RGB(255, 0, 0), 0, &lf, SKIN_TEXT_REPLACE);
    EXPECT_EQ(before + 2, mx::skin::PaintedCount(&dlg));
    const std::string png = OutPath("replaced-text.png");
    ASSERT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, png.c_str()));
    CBitmap shot;
    ASSERT_TRUE(shot.LoadFromFile(png.c_str()));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&shot);
    int red = 0;
    for (int x = wide.right - 12; x < wide.right; ++x)
        for (int y = wide.top; y < wide.bottom; ++y)
            red += dc.GetPixel(x, y) == RGB(255, 0, 0);
    dc.SelectObject(pOld);
    EXPECT_EQ(0, red) << "the end of the wider text is no longer painted";
    dlg.DestroyWindow();
}

TEST_F(SkinTest, SkinnedDesktopRendersTheSkinPictures)
{
    AddDeskTemplate();
    CDeskDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_SKINDESK));
    dlg.SetWindowPos(nullptr, 0, 0, 800, 600, SWP_NOZORDER);
    dlg.ShowWindow(SW_SHOW);
    const std::string png = OutPath("desk.png");
    ASSERT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, png.c_str()));
    CBitmap shot;
    ASSERT_TRUE(shot.LoadFromFile(png.c_str()));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&shot);
    // The title band of the background and a tile's outline where the skin puts them.
    EXPECT_EQ(RGB(36, 84, 150), dc.GetPixel(5, 5));
    const int x = CSkin::GetSize("JCSZ_X"), y = CSkin::GetSize("JCSZ_Y");
    EXPECT_EQ(RGB(232, 242, 252), dc.GetPixel(x, y)) << "the tile's own margin";
    dc.SelectObject(pOld);
    dlg.DestroyWindow();
}

TEST_F(SkinTest, TreeFindsItemsByDataAndConvertedText)
{
    AddDeskTemplate();
    CNDialog host(IDD_SKINDESK);
    ASSERT_TRUE(host.Create(IDD_SKINDESK));
    CNTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 200, 200), &host, IDC_TREE));
    HTREEITEM a = tree.InsertItem("总部 [01]");
    HTREEITEM a1 = tree.InsertItem("财务部 [0101]", a);
    HTREEITEM a11 = tree.InsertItem("出纳组 [010101]", a1);
    HTREEITEM b = tree.InsertItem("分厂 [02]");
    HTREEITEM b1 = tree.InsertItem("财务部 [0201]", b);
    tree.SetItemData(a, 1), tree.SetItemData(a1, 2), tree.SetItemData(a11, 3), tree.SetItemData(b, 4),
        tree.SetItemData(b1, 2);
    auto name = [](const CString& label) {
        const int at = label.Find(" [");
        return at < 0 ? label : label.Left(at);
    };
    EXPECT_EQ(a1, tree.FindItemText("财务部", FALSE, nullptr, name));
    EXPECT_EQ(b1, tree.FindItemText("财务部", FALSE, a1, name)) << "after the start, in display order";
    EXPECT_EQ(nullptr, tree.FindItemText("财务部", TRUE, a1, name)) << "only below the start";
    EXPECT_EQ(a11, tree.FindItemText("出纳组 [010101]", TRUE, a));
    EXPECT_EQ(nullptr, tree.FindItemText("出纳组", FALSE, nullptr)) << "unconverted texts compare whole";
    EXPECT_EQ(a1, tree.FindItemData(2));
    EXPECT_EQ(b1, tree.FindItemData(2, TRUE, b));
    EXPECT_EQ(nullptr, tree.FindItemData(3, TRUE, b));
    tree.ExpandBranchCompletely(nullptr);
    EXPECT_TRUE(tree.GetItemState(a1, TVIS_EXPANDED) & TVIS_EXPANDED);
    EXPECT_TRUE(tree.GetItemState(b, TVIS_EXPANDED) & TVIS_EXPANDED);
    host.DestroyWindow();
}

// A static that draws its text on its own colour.
class COwnColourStatic : public CStatic
{
public:
    COwnColourStatic() { m_brush.CreateSolidBrush(RGB(255, 255, 255)); }
    HBRUSH CtlColor(CDC* pDC, UINT)
    {
        pDC->SetBkColor(RGB(255, 255, 255));
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    CBrush m_brush;
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(COwnColourStatic, CStatic)
ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(SkinTest, ControlsWithTheirOwnColoursKeepThemOnASkinnedWindow)
{
    AddDeskTemplate();
    CNDialog host(IDD_SKINDESK);
    ASSERT_TRUE(host.Create(IDD_SKINDESK));
    CStatic plain;
    COwnColourStatic own;
    ASSERT_TRUE(plain.Create("a", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &host, 2001));
    ASSERT_TRUE(own.Create("b", WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &host, 2002));
    const auto colour = [&](CWnd& child, LRESULT& brush) {
        CClientDC dc(&child);
        dc.SetBkColor(RGB(1, 2, 3));
        brush = host.SendMessage(WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
                                 reinterpret_cast<LPARAM>(child.m_hWnd));
        return dc.GetBkColor();
    };
    LRESULT brush = 0;
    EXPECT_EQ(RGB(255, 255, 255), colour(own, brush)) << "its own";
    EXPECT_EQ(reinterpret_cast<LRESULT>(own.m_brush.GetSafeHandle()), brush);
    EXPECT_NE(RGB(1, 2, 3), colour(plain, brush)) << "the window's";
    EXPECT_NE(0, brush);
    host.DestroyWindow();
}

TEST_F(SkinTest, ToolBarFromEntriesWithSeparatorsAndEnabling)
{
    AddDeskTemplate();
    CNDialog host(IDD_SKINDESK);
    ASSERT_TRUE(host.Create(IDD_SKINDESK));
    const NTOOLBARENTRY entries[] = {{32771, "增加"}, {32772, "删除"}, {0, ""}, {32773, "打印"}};
    CNToolBar bar;
    ASSERT_TRUE(bar.CreateEx(entries, 4, 0, 16, 16, &host));
    EXPECT_EQ(4, bar.GetButtonCount());
    TBBUTTON sep{};
    ASSERT_TRUE(bar.GetButton(2, &sep));
    EXPECT_TRUE(sep.fsStyle & TBSTYLE_SEP);
    // Every button side by side inside the bar, as made inside its parent's creation.
    CRect first, last, bar0;
    ASSERT_TRUE(bar.GetItemRect(0, &first));
    ASSERT_TRUE(bar.GetItemRect(3, &last));
    bar.GetClientRect(&bar0);
    EXPECT_GT(last.left, first.right);
    EXPECT_LE(last.right, bar0.right);
    bar.EnableId(32772, FALSE);
    EXPECT_FALSE(bar.IsButtonEnabled(32772));
    EXPECT_TRUE(bar.IsButtonEnabled(32771));
    bar.SetPos(30, 40);
    CRect rc;
    bar.GetWindowRect(&rc);
    host.ScreenToClient(&rc);
    EXPECT_EQ(CPoint(30, 40), rc.TopLeft());
    host.DestroyWindow();
}

TEST_F(SkinTest, SplashShowsTheSkinPictureUntilItsTimeOrCloseSplash)
{
    AddDeskTemplate();
    CNDialog main(IDD_SKINDESK);
    ASSERT_TRUE(main.Create(IDD_SKINDESK));
    // Disabled: only the message to the window.
    EnableSplash(FALSE);
    ShowSplash(&main);
    EXPECT_EQ(nullptr, mx::skin::SplashWindow());
    MSG m;
    EXPECT_TRUE(::PeekMessage(&m, main.m_hWnd, WM_GZ_ASKWAGESET, WM_GZ_ASKWAGESET, PM_REMOVE));

    EnableSplash(TRUE);
    SetSplashDelay(88888888);
    ShowSplash(nullptr);
    HWND h = mx::skin::SplashWindow();
    ASSERT_NE(nullptr, h);
    CRect rc;
    ::GetWindowRect(h, &rc);
    EXPECT_EQ(CSize(400, 240), rc.Size());
    EXPECT_EQ(CPoint((::GetSystemMetrics(SM_CXSCREEN) - 400) / 2, (::GetSystemMetrics(SM_CYSCREEN) - 240) / 2),
              rc.TopLeft());
    ASSERT_TRUE(mx::ui::test::RenderToPng(h, OutPath("splash.png").c_str()));
    ShowSplash(nullptr);
    EXPECT_EQ(h, mx::skin::SplashWindow()) << "one splash at a time";
    CloseSplash();
    EXPECT_EQ(nullptr, mx::skin::SplashWindow());
    EXPECT_FALSE(IsSplashEnabled());

    // Its own timer closes it (and leaves the flag).
    EnableSplash(TRUE);
    SetSplashDelay(1);
    ShowSplash(nullptr);
    ASSERT_NE(nullptr, mx::skin::SplashWindow());
    EXPECT_TRUE(mx::ui::PumpUntil([] { return mx::skin::SplashWindow() == nullptr; }, 5000));
    EXPECT_TRUE(IsSplashEnabled());
    CloseSplash();
    EXPECT_TRUE(IsSplashEnabled()) << "nothing to close";
    EnableSplash(FALSE);

    // Without the picture nothing shows.
    ASSERT_FALSE(CSkin::Load(TmpDir("nosplash").c_str()));
    EnableSplash(TRUE);
    ShowSplash(nullptr);
    EXPECT_EQ(nullptr, mx::skin::SplashWindow());
    EnableSplash(FALSE);
    main.DestroyWindow();
}

TEST_F(SkinTest, MessageBoxesTakeTheSkinColours)
{
    SkinMessageBoxes(TRUE);
    const mx::ui::CMessageBoxLook* look = mx::ui::GetMessageBoxLook();
    ASSERT_NE(nullptr, look);
    EXPECT_EQ(RGB(214, 228, 246), look->crBack);
    EXPECT_EQ(RGB(0, 0, 128), look->crButtonText);
    const std::string png = OutPath("msgbox.png");
    ASSERT_TRUE(mx::ui::test::RenderMessageBoxToPng("是否重新计算数据?", "工资管理", MB_YESNO | MB_ICONQUESTION,
                                                    png.c_str()));
    CBitmap shot;
    ASSERT_TRUE(shot.LoadFromFile(png.c_str()));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&shot);
    EXPECT_EQ(RGB(214, 228, 246), dc.GetPixel(2, 2)) << "the skin's background";
    dc.SelectObject(pOld);
    SkinMessageBoxes(FALSE);
    EXPECT_EQ(nullptr, mx::ui::GetMessageBoxLook());
    const std::string plain = OutPath("msgbox-plain.png");
    ASSERT_TRUE(mx::ui::test::RenderMessageBoxToPng("是否重新计算数据?", "工资管理", MB_YESNO, plain.c_str()));
}

}  // namespace
