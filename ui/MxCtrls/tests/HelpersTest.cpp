// Guards against control helpers that lose item data, build the wrong item
// texts, accept bad rows, or search and insert tree items in the wrong place.
#include "Analyse.h"
#include "MxCtrlsTestSupport.h"
#include "UsefulCombox.h"
#include "UsefulListBox.h"
#include "UsefulTreeCtrl.h"

namespace {

// Exercises the combo, list, tree and analysis helpers on real controls. The fixture starts the UI
// application and creates a popup window before each test, and destroys it afterwards; the combo,
// list and tree tests create their controls as its children, while the analysis test uses a dialog
// of its own. Several tests build on state left by their earlier steps, so the order of statements
// within a test matters.
class Helpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        m_host.CreateEx(0, "STATIC", "宿主", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr);
    }
    void TearDown() override { m_host.DestroyWindow(); }
    CWnd m_host;
};

// Writable arrays rather than literals, because the rows are passed as arrays of char*.
char s12[] = "12", sCash[] = "现金", s1001[] = "1001";

TEST_F(Helpers, ComboTextsAndData)
{
    CUsefulCombox box;
    ASSERT_TRUE(box.Create(CRect(0, 0, 160, 200), &m_host, 100));
    char* row[] = {s12, sCash, s1001};
    struct Case
    {
        // The columns for the item data and the two texts, then the layout number. In the first
        // case column 2, "1001", comes first and column 1, "现金", follows in brackets. Layout 9
        // yields an empty text, yet the row is still accepted.
        BYTE id, t1, t2, fmt;
        const char* text;
    } cases[] = {{0, 2, 1, 4, "1001(现金)"}, {0, 1, 2, 1, "现金 1001"}, {0, 1, 2, 2, "(现金)1001"}, {0, 1, 2, 9, ""}};
    for (const Case& c : cases) {
        // Each case reads item 0, so the previous case's row has to go first.
        box.ClearCombox(FALSE);
        box.InitInfoParam(c.id, c.t1, c.t2, c.fmt);
        ASSERT_TRUE(box.AppendItem(row));
        CString text;
        box.GetLBText(0, text);
        EXPECT_STREQ(text, c.text);
        // Column 0 holds the text "12", which is stored as the number 12.
        EXPECT_EQ(box.GetItemData(0), 12);
    }
    // One-column state after forgetting the columns: rows are refused.
    box.ClearCombox(TRUE);
    EXPECT_TRUE(box.m_bOneColumn);
    EXPECT_FALSE(box.AppendItem(row));
    EXPECT_EQ(box.GetCount(), 0);
}

TEST_F(Helpers, ComboRefusesBadRowsAndIndexes)
{
    CUsefulCombox box;
    ASSERT_TRUE(box.Create(CRect(0, 0, 160, 200), &m_host, 100));
    box.InitInfoParam(0, 1, 2, 1);
    char* bad[] = {s12, nullptr, s1001};
    EXPECT_FALSE(box.AppendItem(bad));
    EXPECT_EQ(box.GetCount(), 0);
    char sA[] = "5", sB[] = "银行存款", sC[] = "1002";
    char* rows[] = {s12, sCash, s1001, sA, sB, sC};
    EXPECT_TRUE(box.AppendItems(rows, 0, 3));  // zero rows
    char* withBad[] = {s12, sCash, s1001, sA, nullptr, sC};
    // The null is in the second row, so a helper that added rows while checking them would leave
    // the first one behind.
    EXPECT_FALSE(box.AppendItems(withBad, 2, 3));
    EXPECT_EQ(box.GetCount(), 0);  // checked before anything is added
    ASSERT_TRUE(box.AppendItems(rows, 2, 3));
    EXPECT_EQ(box.GetCount(), 2);
    char* row[] = {sA, sB, sC};
    EXPECT_TRUE(box.InsertSingleItem(2, row));   // at the count: appends
    // The box holds three items by now, so index 3 would still append and 4 is the first index
    // refused.
    EXPECT_FALSE(box.InsertSingleItem(4, row));  // beyond it: refused
    EXPECT_EQ(box.GetCount(), 3);
    // Data 5 is now at indexes 1 and 2; the search answers the lower one.
    EXPECT_EQ(box.FindMatchItem(5), 1);
    EXPECT_EQ(box.FindMatchItem(777), -1);
    EXPECT_EQ(box.GetCurSelItemID(), -1);
    box.SetCurSel(2);
    EXPECT_EQ(box.GetCurSelItemID(), 5);
    EXPECT_EQ(box.AppendItem(sCash, -1), 3);
    // Data -1 is not found even though the line above has just passed -1 with a new item.
    EXPECT_EQ(box.FindMatchItem(static_cast<LONG>(-1)), -1);
}

TEST_F(Helpers, ListMovesCarryItemData)
{
    CListBox first, second;
    ASSERT_TRUE(first.Create(WS_CHILD | LBS_MULTIPLESEL, CRect(0, 0, 100, 200), &m_host, 201));
    ASSERT_TRUE(second.Create(WS_CHILD | LBS_MULTIPLESEL, CRect(110, 0, 210, 200), &m_host, 202));
    CUsefulListBox mover;
    const char* names[] = {"张三", "李四", "王五", "赵六", "钱七"};
    // Data 100 + i belongs to names[i], so the checks below can work out the expected text from
    // the data alone.
    for (int i = 0; i < 5; ++i)
        mover.AddItem(&first, names[i], 100 + i);
    EXPECT_TRUE(mover.IsEmpty(&second));
    first.SetSel(0);
    first.SetSel(2);
    first.SetSel(4);
    mover.AddMultiItem(&first, &second);
    ASSERT_EQ(second.GetCount(), 3);
    EXPECT_EQ(first.GetCount(), 2);
    for (int i = 0; i < 3; ++i) {
        CString text;
        second.GetText(i, text);
        const LONG data = static_cast<LONG>(second.GetItemData(i));
        // The expected name is derived from the data, so the check holds in whatever order the
        // moved items arrive.
        int k = data - 100;
        ASSERT_GE(k, 0);
        EXPECT_STREQ(text, names[k]);
    }
    EXPECT_GT(second.GetSel(0), 0);

    // One item back: the source keeps a selection at the old place.
    for (int i = 0; i < second.GetCount(); ++i)
        second.SetSel(i, FALSE);
    // Index 2 is the last of three. Once it has left, the selection is expected on index 1, the
    // new last item.
    second.SetSel(2);
    mover.DelOneItem(&first, &second);
    EXPECT_EQ(first.GetCount(), 3);
    EXPECT_EQ(second.GetCount(), 2);
    EXPECT_GT(second.GetSel(1), 0);

    mover.AddAllItem(&first, &second);
    EXPECT_TRUE(mover.IsEmpty(&first));
    EXPECT_EQ(second.GetCount(), 5);
    LONG sum = 0;
    for (int i = 0; i < 5; ++i)
        sum += static_cast<LONG>(second.GetItemData(i));
    // Adds up to 510. The sum does not depend on the order of the items.
    EXPECT_EQ(sum, 100 + 101 + 102 + 103 + 104);
}

TEST_F(Helpers, TreeSearchesAndInsertions)
{
    CUsefulTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | TVS_HASLINES, CRect(0, 0, 200, 300), &m_host, 301));
    char assets[] = "资产", cash[] = "库存现金", bank[] = "银行存款", debt[] = "负债";
    HTREEITEM a = tree.InsertRootItem(assets, 1);
    HTREEITEM leaf = tree.InsertLeafItem(a, cash, 1001);
    tree.InsertLeafItem(a, bank, 1002);
    HTREEITEM d = tree.InsertRootItem(debt, 2);
    // Shares its text with the root above it but has data 2001, so it can be told apart by data
    // alone.
    HTREEITEM folder = tree.InsertRootItem(d, debt, 2001);
    EXPECT_TRUE(tree.m_bImageListSet);

    EXPECT_EQ(tree.FindMatchItem(1001, FALSE), leaf);
    EXPECT_EQ(tree.FindMatchItem(1001, TRUE), nullptr);  // a leaf is not a folder
    EXPECT_EQ(tree.FindMatchItem(2001, TRUE), folder);
    // The bank leaf was inserted right after the cash leaf, so it is that leaf's next sibling.
    EXPECT_EQ(tree.FindMatchItem(bank), tree.GetNextSiblingItem(leaf));
    // "银行" is only the beginning of an item's text; the search compares whole texts.
    EXPECT_EQ(tree.FindMatchItem("银行"), nullptr);
    EXPECT_FALSE(tree.EnsureUnique(a, cash));
    // The same text is allowed under another parent.
    EXPECT_TRUE(tree.EnsureUnique(d, cash));
    EXPECT_FALSE(tree.EnsureUnique(a, static_cast<ULONG>(1002)));

    char buf[64] = {};
    EXPECT_EQ(tree.GetItemInfo(leaf, buf), 1001u);
    EXPECT_STREQ(buf, "库存现金");

    // Position 2 under a parent with five children: after the second.
    HTREEITEM p = tree.InsertRootItem(debt, 3);
    char names[5][8] = {"一", "二", "三", "四", "五"};
    for (auto& n : names)
        tree.InsertLeafItem(p, n, 0);
    char mid[] = "插入";
    HTREEITEM ins = tree.InsertSpecialLeaf(p, mid, 2, 9);
    HTREEITEM second = tree.GetNextSiblingItem(tree.GetChildItem(p));
    EXPECT_EQ(tree.GetNextSiblingItem(second), ins);
    EXPECT_EQ(tree.GetChildItem(p), tree.GetPrevSiblingItem(second));
    char head[] = "开头";
    HTREEITEM atHead = tree.InsertSpecialLeaf(p, head, 0, 8);
    EXPECT_EQ(atHead, tree.GetChildItem(p));

    // A root inserted at position 1 goes before the old second root.
    char eq[] = "权益";
    // The roots were 资产, 负债 with data 2, and 负债 with data 3; both 负债 items are rebuilt behind the
    // new one. The handles d, folder, p and those below p are dead from here on, which is why the
    // moved root is fetched again. Handle a stays valid because position 0 is not touched.
    HTREEITEM r = tree.InsertSpecialRoot(eq, 1, 4);
    ASSERT_TRUE(r);
    EXPECT_EQ(tree.GetNextSiblingItem(tree.GetRootItem()), r);
    HTREEITEM movedDebt = tree.GetNextSiblingItem(r);
    EXPECT_EQ(tree.GetItemText(movedDebt), CString("负债"));
    // The moved root keeps its subtree.
    EXPECT_EQ(tree.GetItemData(tree.GetChildItem(movedDebt)), 2001u);

    EXPECT_NE(tree.DeleteLeafItem(a), 0);
    EXPECT_EQ(tree.GetChildItem(a), nullptr);
    // The children are already gone, and with nothing to delete the answer is 0.
    EXPECT_EQ(tree.DeleteLeafItem(a), 0);
    EXPECT_TRUE(tree.SortAllChildren());
}

TEST_F(Helpers, AnalyseLayoutAndTitle)
{
    CDialog dlg(7201, nullptr);
    DLGTEMPLATEDATA t;
    t.nID = 7202;
    t.cx = 200, t.cy = 150;
    t.items = {DlgListBox(401, 10, 10, 50, 50)};
    mx::ui::AddDialogTemplate(nullptr, t);
    ASSERT_TRUE(dlg.Create(7202));
    CAnalyse an(&dlg);
    an.m_pWnd = &dlg;
    an.m_strTitle = "收支分析";  // 8 bytes
    an.WinSizeAnalyse(401, 200, 100);
    CRect rc;
    dlg.GetDlgItem(401)->GetWindowRect(&rc);
    dlg.ScreenToClient(&rc);
    EXPECT_EQ(rc, CRect(12, 88, 12 + 228, 88 + 72));
    EXPECT_EQ(an.m_nTitleX, 100);

    an.m_nTitleX = 300;
    CDC dc;
    // This device context keeps its drawing calls as text lines, so positions can be read back
    // without looking at pixels.
    dc.CreateRecordingDC(640, 200);
    EXPECT_EQ(an.WinPaintAnalyse(&dc), 1);
    std::vector<int> eqs;
    bool titleAt248 = false;
    for (const std::string& line : dc.GetRecord()) {
        int x = 0, y = 0;
        char text[64] = {};
        // Two converted values are enough, so a TextOut with an empty text still counts. The width
        // 63 leaves room for the terminator in text.
        if (std::sscanf(line.c_str(), "TextOut %d,%d \"%63[^\"]", &x, &y, text) >= 2) {
            if (std::string(text) == "=")
                eqs.push_back(x);
            if (x == 248 && y == 32)
                titleAt248 = true;
        }
    }
    EXPECT_TRUE(titleAt248);
    ASSERT_EQ(eqs.size(), 14u);
    EXPECT_EQ(eqs.front(), 246);
    // Fourteen signs from 246 to 324 are 13 gaps, 6 pixels each if evenly spaced.
    EXPECT_EQ(eqs.back(), 324);

    MINMAXINFO mmi{};
    an.WinProcAnalyse(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMaxPosition.x, -4);
    // Starting at -4 and 8 wider than the screen, the maximized window reaches 4 pixels past the
    // left and right edges.
    EXPECT_EQ(mmi.ptMaxSize.x, ::GetSystemMetrics(SM_CXSCREEN) + 8);
    an.WinProcAnalyse(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    EXPECT_TRUE(an.m_bMaximized);
    // Position 1 is the second entry of the system menu, counted from 0.
    EXPECT_TRUE(::GetMenuState(::GetSystemMenu(dlg.m_hWnd, FALSE), 1, MF_BYPOSITION) & MF_GRAYED);
    an.WinProcAnalyse(WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(an.m_bMaximized);
    EXPECT_FALSE(an.m_bShowWithOwner);
    dlg.DestroyWindow();
}

}  // namespace
