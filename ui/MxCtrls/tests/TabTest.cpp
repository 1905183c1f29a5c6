// Guards against a tab control that sizes its tabs wrongly, sends commands
// for clicks that should change nothing, or draws vertical texts apart.
#include "BitmapTabCtrl.h"
#include <cstring>

#include "MxCtrlsTestSupport.h"
#include "MxOnce.h"

namespace {

// Puts tab controls on an empty host dialog and checks the size of their tabs, the commands their
// clicks send to the host, and the places of their texts. The fixture registers the dialog and two
// painted bitmaps once; each test then creates a control, inserts items built by one helper and
// inspects the tab windows through the control's item list. Text positions are read from a
// recorded painting, not from pixels.
enum : UINT {
    IDD_TABHOST = 7301,
    IDB_TPAD = 7310,
    IDB_TFRONT = 7311,
};

class Tabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (mx::FirstCall([] {})) {
            DLGTEMPLATEDATA t;
            t.nID = IDD_TABHOST;
            t.cx = 300, t.cy = 200;
            mx::ui::AddDialogTemplate(nullptr, t);
            mx::ui::AddBitmapPainter(nullptr, IDB_TPAD, 72, 24, [](CDC& dc, int w, int h) { dc.FillSolidRect(0, 0, w, h, RGB(220, 230, 250)); });
            mx::ui::AddBitmapPainter(nullptr, IDB_TFRONT, 16, 16, [](CDC& dc, int w, int h) { dc.FillSolidRect(0, 0, w, h, RGB(40, 96, 200)); });
        }
    }
};

// Builds an item at a fixed y of 4 with the two test bitmaps. The empty braces zero the text
// buffer, so the copy, which stops one byte short of its end, leaves a terminator even when a long
// text is cut.
CBmpTabItem Item(UINT id, int x, UINT flags, const char* text)
{
    CBmpTabItem it{flags, id, x, 4, IDB_TPAD, IDB_TFRONT, {}};
    std::strncpy(it.szText, text, sizeof it.szText - 1);
    return it;
}

CRect SizeOf(CWnd* w)
{
    CRect rc;
    w->GetWindowRect(&rc);
    return rc;
}

// With flags 7 the tab takes the 72 by 24 size of its bitmap plus 6 pixels, in height for styles 1
// and 4 (72 by 30) and in width for styles 2 and 3 (78 by 24). With flags 2 or 0 it is 48 by 24 in
// every style listed.
TEST_F(Tabs, SizesByStyle)
{
    CHostDialog host(IDD_TABHOST, nullptr);
    ASSERT_TRUE(host.Create(IDD_TABHOST));
    struct Case
    {
        BYTE style;
        UINT flags;
        int cx, cy;
    } cases[] = {{1, 7, 72, 30}, {2, 7, 78, 24}, {3, 7, 78, 24}, {4, 7, 72, 30}, {1, 2, 48, 24}, {2, 2, 48, 24}, {3, 0, 48, 24}, {4, 0, 48, 24}};
    for (const Case& c : cases) {
        CBitmapTabCtrl tabs(&host);
        tabs.Create(c.style, 10);
        CBmpTabItem it = Item(1500, 0, c.flags, "凭证");
        ASSERT_TRUE(tabs.InsertItem(&it));
        CRect rc = SizeOf(tabs.m_pItemList->front());
        EXPECT_EQ(rc.Width(), c.cx) << int(c.style) << ' ' << c.flags;
        EXPECT_EQ(rc.Height(), c.cy) << int(c.style) << ' ' << c.flags;
    }
    host.DestroyWindow();
}

TEST_F(Tabs, ClicksAndActivation)
{
    CHostDialog host(IDD_TABHOST, nullptr);
    ASSERT_TRUE(host.Create(IDD_TABHOST));
    CBitmapTabCtrl tabs(&host);
    // While no tab is active an unknown id makes SetActiveItem fail, both on an empty control and,
    // below, on one with two inactive tabs.
    EXPECT_FALSE(tabs.SetActiveItem(1501));  // no items yet
    tabs.Create(1, 10);
    CBmpTabItem a = Item(1501, 0, 7, "余额"), b = Item(1502, 80, 7, "明细");
    ASSERT_TRUE(tabs.InsertItem(&a));
    ASSERT_TRUE(tabs.InsertItem(&b));
    CTabItemWnd* ta = (*tabs.m_pItemList)[0];
    CTabItemWnd* tb = (*tabs.m_pItemList)[1];
    EXPECT_EQ(ta->GetDlgCtrlID(), 1501);

    EXPECT_FALSE(tabs.SetActiveItem(1999));  // nothing active, nothing found
    EXPECT_TRUE(host.m_commands.empty());

    ta->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ta->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(tabs.m_pActiveItem, ta);
    // Comparing the whole list shows that one click sends exactly one command.
    EXPECT_EQ(host.m_commands, std::vector<UINT>{1501});

    host.m_commands.clear();
    ta->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ta->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // already active
    // The press goes to the second tab and the release to the first, so neither tab sees a
    // complete click.
    tb->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    ta->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));  // released elsewhere
    EXPECT_TRUE(host.m_commands.empty());
    EXPECT_EQ(tabs.m_pActiveItem, ta);

    // An unknown id keeps the active tab and still sends the requested id.
    EXPECT_TRUE(tabs.SetActiveItem(1999));
    EXPECT_EQ(tabs.m_pActiveItem, ta);
    // The same unknown id failed earlier. It succeeds now because a tab is active, and the host
    // receives 1999 although no tab has that id.
    EXPECT_EQ(host.m_commands, std::vector<UINT>{1999});
    EXPECT_TRUE(tabs.SetActiveItem(1502));
    EXPECT_EQ(tabs.m_pActiveItem, tb);
    host.DestroyWindow();
}

// The TextOut calls of a painted tab.
std::vector<std::pair<CPoint, std::string>> Texts(CTabItemWnd* tab)
{
    // PaintTo draws into a recording context, whose text lines can then be searched without a
    // visible window.
    CDC dc;
    dc.CreateRecordingDC(100, 100);
    tab->PaintTo(&dc);
    std::vector<std::pair<CPoint, std::string>> out;
    for (const std::string& line : dc.GetRecord()) {
        int x = 0, y = 0;
        char text[64] = {};
        // Only lines that yield both coordinates and a text count; other drawing calls fail the
        // match and are skipped. The limit of 63 leaves room for the terminator in the 64-byte
        // buffer.
        if (std::sscanf(line.c_str(), "TextOut %d,%d \"%63[^\"]", &x, &y, text) == 3)
            out.emplace_back(CPoint(x, y), text);
    }
    return out;
}

// The active state shifts the text by 2 pixels, down or right for styles 1 and 2 and the opposite
// way for styles 3 and 4. Style 1, for example, has y = 6 when active and 4 otherwise.
TEST_F(Tabs, TextPlacesOfTheFourStyles)
{
    CHostDialog host(IDD_TABHOST, nullptr);
    ASSERT_TRUE(host.Create(IDD_TABHOST));
    struct Case
    {
        BYTE style;
        bool active;
        CPoint first;
    } cases[] = {{1, true, {22, 6}}, {1, false, {22, 4}}, {2, true, {6, 22}}, {2, false, {4, 22}}, {3, true, {4, 22}}, {3, false, {6, 22}}, {4, true, {22, 4}}, {4, false, {22, 6}}};
    for (const Case& c : cases) {
        CBitmapTabCtrl tabs(&host);
        tabs.Create(c.style, 10);
        CBmpTabItem it = Item(1600, 0, 7, "总账表");
        ASSERT_TRUE(tabs.InsertItem(&it));
        CTabItemWnd* tab = tabs.m_pItemList->front();
        if (c.active)
            tabs.m_pActiveItem = tab;
        auto texts = Texts(tab);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front().first, c.first) << int(c.style) << c.active;
        if (c.style == 2 || c.style == 3) {
            // Three characters in three rows, 16 pixels apart.
            ASSERT_EQ(texts.size(), 3u);
            EXPECT_EQ(texts[1].first, c.first + CPoint(0, 16));
            EXPECT_EQ(texts[2].first, c.first + CPoint(0, 32));
            // Getting the middle character whole shows that vertical text is split by characters,
            // not by bytes.
            EXPECT_EQ(texts[1].second, "账");
        } else
            EXPECT_EQ(texts.size(), 1u);
    }
    host.DestroyWindow();
}

}  // namespace
