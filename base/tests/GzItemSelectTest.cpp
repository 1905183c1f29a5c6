// Guards against the payroll item choice losing, doubling or misnaming items
// (preselection, filters, moves, the ids and names it hands back), against a
// failed item read passing in silence, and against a busy cursor that stays.
#include "GzAniCursor.h"
#include "GzItemSelectDlg.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <functional>
#include <set>
#include <memory>

#include <unistd.h>

#include "Controls.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxMessageBox.h"
#include "UiTestSupport.h"

namespace {

using mx::ui::test::Click;
using mx::ui::test::SetDialogScript;

// The third figure decides which kinds offer an item: the plain choice lists those with 8, the
// number kinds those with 8 or 1, and the clear list takes some with 0 as well. GetItemStyleByName
// hands the same figure back.
const std::vector<GzItemInfo> kItems = {
    {1, "代扣税", 8},
    {2, "上月扣零", 8},
    {4, "姓名备注", 0},
    {10, "应发合计", 8},
    {13, "出勤天数", 1},
    {15, "岗位", 0},
};

// Swaps the reader that supplies the wage items for one fed from the members below, so a test
// shapes what the dialog sees by changing m_items or m_bReadOk before DoModal.
class GzItemSelectTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        // The lambda reads the members when it is called, not now, so changes a test makes after
        // SetUp still count. It fills items even when it reports failure.
        m_previous = SetGzItemReader([this](std::vector<GzItemInfo>& items) {
            items = m_items;
            return m_bReadOk;
        });
    }
    void TearDown() override
    {
        // The installed reader holds this fixture's address, so it has to go before the fixture is
        // destroyed.
        SetGzItemReader(m_previous);
        CUiTest::TearDown();
    }

    // Returns the rows from top to bottom, so comparing the result checks the order as well as the
    // content.
    static std::vector<std::string> Texts(CWnd* pDlg, int nID)
    {
        auto* pList = static_cast<CListBox*>(pDlg->GetDlgItem(nID));
        std::vector<std::string> out;
        for (int i = 0; i < pList->GetCount(); ++i) {
            CString s;
            pList->GetText(i, s);
            out.push_back(s.GetString());
        }
        return out;
    }
    // Leaves exactly the given rows selected, whatever was selected before; the order in which
    // rows are listed has no lasting effect on the list.
    static void Select(CWnd* pDlg, int nID, std::initializer_list<int> rows)
    {
        auto* pList = static_cast<CListBox*>(pDlg->GetDlgItem(nID));
        // Index -1 with FALSE clears the selection of every row in a multiple-selection list box.
        pList->SetSel(-1, FALSE);
        for (int r : rows)
            pList->SetSel(r, TRUE);
    }

    std::vector<GzItemInfo> m_items = kItems;
    BOOL m_bReadOk = TRUE;
    GzItemReader m_previous;
};

TEST_F(GzItemSelectTest, PreselectedNamesStartChosenAndMovesAppendInOrder)
{
    // Two of these names are wage items; 奖金 is in no row of kItems and must still survive as a
    // chosen name.
    const std::vector<CString> pre = {"应发合计", "奖金", "代扣税"};
    CGzItemSelectDlg dlg(&pre);
    // The script is registered before DoModal because the modal call blocks until the dialog ends;
    // the clicks have to come from inside it.
    SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* p) {
        EXPECT_EQ((std::vector<std::string>{"应发合计", "奖金", "代扣税"}), Texts(p, IDC_GZ_ITEMS_CHOSEN))
            << "in the caller's order; a name that is no wage item too";
        // Of the three items with 8, two are already chosen, which leaves one. 出勤天数 has 1 and is
        // not offered by this kind.
        EXPECT_EQ((std::vector<std::string>{"上月扣零"}), Texts(p, IDC_GZ_ITEMS_AVAILABLE))
            << "the amount items not chosen";
        // Nothing selected moves nothing.
        Click(p->GetDlgItem(IDC_GZ_ITEM_ADD)->m_hWnd);
        EXPECT_EQ(3u, Texts(p, IDC_GZ_ITEMS_CHOSEN).size());
        // Rows 0 and 2 are 应发合计 and 代扣税, so 奖金 alone stays chosen.
        Select(p, IDC_GZ_ITEMS_CHOSEN, {0, 2});
        Click(p->GetDlgItem(IDC_GZ_ITEM_REMOVE)->m_hWnd);
        EXPECT_EQ((std::vector<std::string>{"上月扣零", "应发合计", "代扣税"}), Texts(p, IDC_GZ_ITEMS_AVAILABLE))
            << "appended at the end";
        // Rows 2 and 0 are 代扣税 and 上月扣零. They are moved in list order, not in the order selected
        // here, so the chosen list becomes 奖金, 上月扣零, 代扣税.
        Select(p, IDC_GZ_ITEMS_AVAILABLE, {2, 0});
        Click(p->GetDlgItem(IDC_GZ_ITEM_ADD)->m_hWnd);
        EXPECT_EQ((std::vector<std::string>{"应发合计"}), Texts(p, IDC_GZ_ITEMS_AVAILABLE));
        mx::ui::test::RenderToPng(p->m_hWnd, OutPath("item-select.png").c_str());
        Click(p->GetDlgItem(IDOK)->m_hWnd);
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    // A name that matches no wage item gets the id -1, so ids and names keep the same length and
    // positions.
    EXPECT_EQ((std::vector<LONG>{-1, 2, 1}), dlg.GetItemIds());
    ASSERT_EQ(3, dlg.GetItemCount());
    EXPECT_STREQ("奖金", dlg.GetItemNames()[0]);
    EXPECT_STREQ("上月扣零", dlg.GetItemNames()[1]);
    EXPECT_STREQ("代扣税", dlg.GetItemNames()[2]);
}

// Each kind: what it offers, its title and prompt, and what OK with nothing
// chosen does (the mode of the plain choice too).
TEST_F(GzItemSelectTest, EveryKindOffersItsItemsUnderItsTitle)
{
    const std::vector<std::string> numbers = {"代扣税", "上月扣零", "本月扣零", "应发合计", "出勤天数"};
    const std::vector<std::string> amounts = {"代扣税", "上月扣零", "本月扣零", "应发合计"};
    const char* prompt = "请从下面栏目表中选定若干栏目。";
    struct Case
    {
        // A factory rather than a dialog, since the kinds are different classes and each dialog is
        // to be built within its own pass of the loop.
        std::function<std::unique_ptr<CGzItemSelectDlg>()> make;
        std::vector<std::string> offered;
        const char* caption;
        const char* prompt;
        const char* emptyRefusal;  // nullptr: OK with nothing ends the dialog
    } const cases[] = {
        {[] { return std::make_unique<CGzItemSelectDlg>(); }, amounts, "选择栏目", prompt, "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzItemSelectDlg>(nullptr, kGzItemModeAdd); }, amounts, "选择相加项", prompt,
         "相加项不能为空！"},
        {[] { return std::make_unique<CGzItemSelectDlg>(nullptr, kGzItemModeSubtract); }, amounts, "选择相减项", prompt,
         nullptr},
        {[] { return std::make_unique<CGzNumItemSelectDlg>(); }, numbers, "选择栏目", prompt, "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzMoneyItemSelectDlg>(); }, amounts, "选择栏目", prompt, "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzChangeItemSelectDlg>(); }, numbers, "工资变动汇总表", prompt,
         "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzChangeDetailItemSelectDlg>(); }, numbers, "工资变动明细表", prompt,
         "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzCondSumItemSelectDlg>(); }, numbers, "条件汇总表", prompt,
         "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzCondDetailItemSelectDlg>(); }, numbers, "条件明细表", prompt,
         "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzCondStatItemSelectDlg>(); }, numbers, "条件统计表", prompt,
         "至少应该选择一项进行!"},
        {[] { return std::make_unique<CGzClearItemSelectDlg>(); }, {"代扣税", "姓名备注", "应发合计", "出勤天数", "岗位"}, "选择清零项", "清选择需要清零的项目：", nullptr},
    };
    // Goes in between ids 2 and 4, giving two 扣零 items; the clear list must leave out both
    // although they carry 8. Only the fixture's copy changes, not kItems.
    m_items.insert(m_items.begin() + 2, {3, "本月扣零", 8});
    for (const Case& c : cases) {
        std::unique_ptr<CGzItemSelectDlg> dlg = c.make();
        mx::CMessageBoxResponder boxes([](const CString&) {});
        // One answer is queued even for kinds that should show no box; whether a box came up is
        // judged from Boxes() afterwards.
        boxes.Push(IDOK);
        std::string caption, shownPrompt;
        std::vector<std::string> offered;
        // The script captures this pass's locals by reference, so it is registered anew for each
        // case.
        SetDialogScript(IDD_GZ_ITEMSELECT, [&](CWnd* p) {
            CString t;
            p->GetWindowText(t);
            caption = t.GetString();
            p->GetDlgItem(IDC_GZ_ITEMS_PROMPT)->GetWindowText(t);
            shownPrompt = t.GetString();
            offered = Texts(p, IDC_GZ_ITEMS_AVAILABLE);
            Click(p->GetDlgItem(IDOK)->m_hWnd);
            // A refused OK leaves the dialog running, and without this Cancel DoModal would not
            // return.
            if (!boxes.Boxes().empty())  // refused: still open
                Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
        });
        const INT_PTR result = dlg->DoModal();
        EXPECT_EQ(c.offered, offered) << c.caption;
        EXPECT_EQ(c.caption, caption);
        EXPECT_EQ(c.prompt, shownPrompt) << c.caption;
        if (c.emptyRefusal) {
            EXPECT_EQ(IDCANCEL, result) << c.caption;
            ASSERT_EQ(1u, boxes.Boxes().size()) << c.caption;
            // The whole text is compared, punctuation included: the add mode's refusal ends in a
            // full-width mark, the others in an ASCII one.
            EXPECT_STREQ(c.emptyRefusal, boxes.Boxes()[0].text);
        } else {
            EXPECT_EQ(IDOK, result) << c.caption;
            EXPECT_TRUE(boxes.Boxes().empty()) << c.caption;
            EXPECT_EQ(0, dlg->GetItemCount());
        }
    }
}

TEST_F(GzItemSelectTest, AllAndNoneAndCancelHandBackNothing)
{
    CGzNumItemSelectDlg dlg;
    SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* p) {
        Click(p->GetDlgItem(IDC_GZ_ITEM_ADDALL)->m_hWnd);
        EXPECT_TRUE(Texts(p, IDC_GZ_ITEMS_AVAILABLE).empty());
        // Three items with 8 and one with 1 make the four that the number kind offers.
        EXPECT_EQ(4u, Texts(p, IDC_GZ_ITEMS_CHOSEN).size());
        Click(p->GetDlgItem(IDC_GZ_ITEM_REMOVEALL)->m_hWnd);
        EXPECT_EQ(4u, Texts(p, IDC_GZ_ITEMS_AVAILABLE).size());
        // Everything is chosen again before Cancel, so the count of 0 below shows that Cancel
        // drops a full choice and not an empty one.
        Click(p->GetDlgItem(IDC_GZ_ITEM_ADDALL)->m_hWnd);
        Click(p->GetDlgItem(IDCANCEL)->m_hWnd);
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(0, dlg.GetItemCount());
}

TEST_F(GzItemSelectTest, FailedOrEmptyItemReadIsShown)
{
    for (bool readOk : {false, true}) {
        m_bReadOk = readOk;
        // The failing pass still supplies six items, which the dialog must not list; the
        // succeeding pass supplies none. Both must give the same message.
        m_items = readOk ? std::vector<GzItemInfo>{} : kItems;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        // The subtract mode accepts OK with nothing chosen, so the read failure is the only box to
        // expect.
        CGzItemSelectDlg dlg(nullptr, kGzItemModeSubtract);
        SetDialogScript(IDD_GZ_ITEMSELECT, [](CWnd* p) {
            EXPECT_TRUE(Texts(p, IDC_GZ_ITEMS_AVAILABLE).empty());
            Click(p->GetDlgItem(IDOK)->m_hWnd);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        ASSERT_EQ(1u, boxes.Boxes().size()) << readOk;
        EXPECT_STREQ("装入明细项目信息到列表框失败！", boxes.Boxes()[0].text);
    }
    // The last pass left the reader succeeding with an empty set.
    EXPECT_EQ(-999, GetItemStyleByName("岗位")) << "no item when the set has none";
    m_items = kItems;
    // 0 is a real value here, which is why a missing name is reported as -999.
    EXPECT_EQ(0, GetItemStyleByName("岗位"));
    // Part of a name is no match.
    EXPECT_EQ(-999, GetItemStyleByName("岗"));
}

TEST_F(GzItemSelectTest, DialogBaseAndBusyCursor)
{
    CGzDialog base(IDD_GZ_ITEMSELECT);
    EXPECT_EQ(nullptr, base.m_pGrid);
    EXPECT_EQ(nullptr, base.m_pTab);
    EXPECT_EQ(0, base.GetShownMonth()) << "the business month";
    EXPECT_TRUE(base.PrepareGrid());
    EXPECT_TRUE(IsHighColorDisplay()) << "the layer's screen shows true colour";
    mx::ui::test::SetScreenColorBits(8);
    EXPECT_FALSE(IsHighColorDisplay()) << "a palette of 256 colours";
    mx::ui::test::SetScreenColorBits(0);

    // A temp folder of this case alone: other programs' files in the shared
    // one would change its listing while the cursor runs.
    const std::string keep = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    // The path is worked out while TMPDIR still has its old value, and the process id keeps test
    // programs running side by side apart.
    const std::filesystem::path own =
        std::filesystem::temp_directory_path() / ("gzcursor" + std::to_string(::getpid()));
    std::filesystem::create_directories(own);
    ::setenv("TMPDIR", own.c_str(), 1);
    // Puts TMPDIR back and removes the folder on every way out, a failed ASSERT included. It only
    // refers to keep and own, which are declared earlier and so outlive it.
    struct CRestore
    {
        const std::string& keep;
        const std::filesystem::path& own;
        ~CRestore()
        {
            if (keep.empty())
                ::unsetenv("TMPDIR");
            else
                ::setenv("TMPDIR", keep.c_str(), 1);
            // The overload with an error code does not throw on a failed removal, which would end
            // the program if it happened in a destructor.
            std::error_code ec;
            std::filesystem::remove_all(own, ec);
        }
    } restore{keep, own};
    char tmp[MAX_PATH] = {};
    ASSERT_GT(::GetTempPath(sizeof tmp, tmp), 0u);
    // A set makes the comparison independent of the order in which the directory is read.
    const auto listing = [&] {
        std::set<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(tmp)))
            names.insert(e.path().filename().string());
        return names;
    };
    const std::set<std::string> before = listing();
    // System cursors loaded with a null instance are shared, so equal handles mean the same cursor
    // and none needs destroying.
    HCURSOR arrow = ::LoadCursor(nullptr, IDC_ARROW), cross = ::LoadCursor(nullptr, IDC_CROSS);
    ::SetCursor(arrow);
    const RECT clip{100, 40, 500, 340};
    ::ClipCursor(&clip);
    {
        CGzAniCursor busy(139);
        EXPECT_EQ(::LoadCursor(nullptr, IDC_WAIT), ::GetCursor());
        POINT pt{};
        ::GetCursorPos(&pt);
        // (100 + 500) / 2 = 300 across and (40 + 340) / 2 = 190 down.
        EXPECT_EQ(300, pt.x) << "the centre of the clip rectangle";
        EXPECT_EQ(190, pt.y);
        ::SetCursor(cross);
        {
            // The cross was set in between, so the inner object must restore that and not the
            // arrow the outer one found.
            CGzAniCursor inner(139);
            EXPECT_EQ(::LoadCursor(nullptr, IDC_WAIT), ::GetCursor());
        }
        EXPECT_EQ(cross, ::GetCursor()) << "the inner one puts back what it found";
    }
    // The outer object restores what it found when it was made, although the cursor was the cross
    // when it ended.
    EXPECT_EQ(arrow, ::GetCursor());
    ::ClipCursor(nullptr);
    {
        CGzAniCursor busy(139);
        POINT pt{};
        ::GetCursorPos(&pt);
        EXPECT_EQ(::GetSystemMetrics(SM_CXSCREEN) / 2, pt.x) << "no clip: the screen's centre";
        EXPECT_EQ(::GetSystemMetrics(SM_CYSCREEN) / 2, pt.y);
    }
    EXPECT_EQ(before, listing()) << "no cursor file in the temp folder";
}

}  // namespace
