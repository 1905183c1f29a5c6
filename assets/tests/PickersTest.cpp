// Guards the pickers against accepting a type with sub-types or the top
// item, a method of the other kind, a first-level status with sub-statuses,
// listing a card whose newest version is a reduction, and statistics
// conditions that keep the type level for the statistics by department.
#include "AssetsTestFixture.h"

#include <functional>

#include "AssetsPickers.h"
#include "YearContent.h"

namespace {

using namespace assetstest;

// The tree item with this text (depth first), or null.
HTREEITEM FindItem(const CTreeCtrl& tree, HTREEITEM from, const std::string& text)
{
    // A node whose text differs has its children searched before its next sibling, so the first
    // match in depth-first order wins if a text occurs twice. An empty tree or a leaf passes a
    // null start, which skips the loop.
    for (HTREEITEM i = from; i; i = tree.GetNextSiblingItem(i)) {
        if (std::string(tree.GetItemText(i).GetString()) == text)
            return i;
        if (HTREEITEM c = FindItem(tree, tree.GetChildItem(i), text))
            return c;
    }
    return nullptr;
}

// The parameter is the database engine. SetUp makes an account set in m_set, adds type and status
// rows to it and logs in; the tests rely on the exact ids, numbers, names and lives of those rows.
class Pickers : public AssetsTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    void SetUp() override
    {
        AssetsTest::SetUp();
        if (Pg())
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(MakeSet(m_set, Pg()));
        ASSERT_TRUE(SetUpBook(m_set, 1, 0));
        // sParentID holds the parent's sID: 办公楼 (3) hangs under 房屋 (2), which makes 房屋 a type with
        // a sub-type, while 机器 (4) has none. That gives one type to refuse and two at different
        // depths to accept.
        const char* rows[] = {
            "INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum, sDeprMethodNum, iLife, dblBVRate) "
            "VALUES ('2', '01', '房屋', '1', '', '2', 480, 0.05)",
            "INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum, sDeprMethodNum, iLife, dblBVRate) "
            "VALUES ('3', '0101', '办公楼', '2', '01', '2', 600, 0.04)",
            "INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum, sDeprMethodNum, iLife, dblBVRate) "
            "VALUES ('4', '02', '机器', '1', '', '1', 120, 0)",
            // A third level under the set's own 在用; the methods and the
            // other statuses are the set's own.
            "INSERT INTO AS_Status (sID, sName, bNeedDepr, sParentID) VALUES ('1001001', '冬季', 1, '1001')",
        };
        for (const char* sql : rows)
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << sql;
        ASSERT_TRUE(m_set.LogIn());
    }
    void TearDown() override
    {
        m_set.LogOut();
        AssetsTest::TearDown();
    }
    basetest::CAccountSet m_set;
};

TEST_P(Pickers, TreePickersAcceptWhatTheirKindAllows)
{
    struct Case
    {
        EAssetsTreePick kind;
        // For Origin, 1 offers additions and 0 disposals: 201 出售 is refused under 1 and accepted
        // under 0, and 101 直接购入 the other way round.
        int mode;
        const char* item;
        const char* name;  // nullptr: refused with "请选择类型！"
    } const cases[] = {
        {EAssetsTreePick::Type, 1, "固定资产分类编码表", nullptr},
        {EAssetsTreePick::Type, 1, "01 房屋", nullptr},
        {EAssetsTreePick::Type, 1, "0101 办公楼", "办公楼"},
        {EAssetsTreePick::Type, 1, "02 机器", "机器"},
        {EAssetsTreePick::Origin, 1, "1 增加方式", nullptr},
        {EAssetsTreePick::Origin, 1, "101 直接购入", "直接购入"},
        {EAssetsTreePick::Origin, 1, "105 在建工程转入", "在建工程转入"},
        {EAssetsTreePick::Origin, 1, "201 出售", nullptr},  // not shown for additions
        {EAssetsTreePick::Origin, 0, "201 出售", "出售"},
        {EAssetsTreePick::Origin, 0, "205 报废", "报废"},
        {EAssetsTreePick::Origin, 0, "101 直接购入", nullptr},
        {EAssetsTreePick::DeprMethod, 1, "贬值方法目录表", nullptr},
        {EAssetsTreePick::DeprMethod, 1, "1 不提折旧", "不提折旧"},
        {EAssetsTreePick::Status, 1, "0 使用状况", nullptr},
        {EAssetsTreePick::Status, 1, "1 使用中", nullptr},
        {EAssetsTreePick::Status, 1, "1001 在用", "在用"},
        {EAssetsTreePick::Status, 1, "1002 季节性停用", "季节性停用"},
        {EAssetsTreePick::Status, 1, "2 未使用", "未使用"},
        {EAssetsTreePick::Status, 1, "3 不需用", "不需用"},
        {EAssetsTreePick::Status, 1, "1001001 冬季", "冬季"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CAssetsTreePicker picker(c.kind);
        picker.m_nMode = c.mode;
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        bool found = false;
        // Indexed by the enum's value, so the order must follow the enumerators of
        // EAssetsTreePick; a new kind needs its template at the matching place.
        const UINT templates[] = {IDD_PICK_TYPE, IDD_PICK_ORIGIN, IDD_PICK_DEPRMETHOD, IDD_PICK_STATUS};
        mx::ui::test::SetDialogScript(templates[static_cast<int>(c.kind)], [&](CWnd* w) {
            auto& p = *static_cast<CAssetsTreePicker*>(w);
            const HTREEITEM item = FindItem(p.m_tree, p.m_tree.GetRootItem(), c.item);
            found = item != nullptr;
            // An item missing from the tree leaves the selection as the dialog opened it, and OK
            // is clicked all the same. That is how 201 出售 under mode 1 reaches the refusal with
            // found still false.
            if (item)
                p.m_tree.SelectItem(item);
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
            // After a refused OK the dialog is still modal, and Cancel has to end it or DoModal
            // would not return. An accepted OK has already ended the loop, so rc stays IDOK.
            if (p.ContinueModal())
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        const INT_PTR rc = picker.DoModal();
        if (c.name) {
            EXPECT_TRUE(found);
            EXPECT_EQ(IDOK, rc);
            EXPECT_STREQ(c.name, picker.m_strName.GetString());
            EXPECT_TRUE(boxes.Boxes().empty());
        } else {
            EXPECT_EQ(IDCANCEL, rc);
            ASSERT_EQ(1u, boxes.Boxes().size()) << "a refusal also without the item shown";
            EXPECT_STREQ("请选择类型！", boxes.Boxes()[0].text.GetString());
        }
    }
    // The type's defaults come with it.
    CAssetsTreePicker picker(EAssetsTreePick::Type);
    mx::ui::test::SetDialogScript(IDD_PICK_TYPE, [&](CWnd* w) {
        auto& p = *static_cast<CAssetsTreePicker*>(w);
        p.m_tree.SelectItem(FindItem(p.m_tree, p.m_tree.GetRootItem(), "0101 办公楼"));
        // The picture is taken before OK, while the window still exists.
        if (!Pg())
            mx::ui::test::RenderToPng(w->m_hWnd, (mx::ui::test::OutputFolder() + "/type-picker.png").c_str());
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, picker.DoModal());
    // The size is asserted first because the elements are read by position. The expected values
    // are those of the 办公楼 row in SetUp: id 3, number 0101 and life 600, not the 480 of its parent
    // 房屋.
    ASSERT_EQ(6u, picker.m_result.size());
    EXPECT_EQ("3", picker.m_result[0]);
    EXPECT_EQ("0101", picker.m_result[1]);
    EXPECT_EQ("600", picker.m_result[4]);
}

// The test set's card 00002 was reduced in its newest version: hidden.
TEST_P(Pickers, ListPickersShowActiveCardsAndAssets)
{
    // Column 0 is the card number and column 3 the card's highest sCardID, which is its newest
    // version. The size assertion protects the active[0] reads here and in the case table.
    const auto active = ActiveCards();
    ASSERT_EQ(1u, active.size());
    EXPECT_EQ(basetest::kCardKept, active[0][0]);
    EXPECT_EQ(m_set.Cell("SELECT MAX(sCardID) FROM AS_Cards WHERE sCardNum = '00001'"), active[0][3]);
    struct Case
    {
        EAssetsListPick kind;
        int select;  // -1: none
        std::vector<std::string> result;
        // Null means that OK is accepted. Currency without a selection is such a case: it closes
        // with IDOK and an empty result, whereas Card and Asset refuse with their own message.
        const char* box;
    } const cases[] = {
        {EAssetsListPick::Card, -1, {}, "请选择卡片！"},
        {EAssetsListPick::Card, 0, {basetest::kCardKept, active[0][3]}, nullptr},
        {EAssetsListPick::Asset, -1, {}, "请选择资产编号！"},
        {EAssetsListPick::Currency, -1, {}, nullptr},
        {EAssetsListPick::Currency, 0, {"001", "人民币"}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        CAssetsListPicker picker(c.kind);
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        int rows = 0;
        const UINT templates[] = {IDD_PICK_CARD, IDD_PICK_ASSET, IDD_PICK_CURRENCY};
        mx::ui::test::SetDialogScript(templates[static_cast<int>(c.kind)], [&](CWnd* w) {
            auto& p = *static_cast<CAssetsListPicker*>(w);
            // Counted inside the script, because the list window is gone once DoModal returns.
            rows = p.m_list.GetItemCount();
            if (c.select >= 0)
                mx::ui::test::SelectItem(p.m_list.m_hWnd, c.select);
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
            if (p.ContinueModal())
                mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        const INT_PTR rc = picker.DoModal();
        EXPECT_EQ(c.box ? IDCANCEL : IDOK, rc);
        EXPECT_EQ(c.result, picker.m_result);
        if (c.box) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.box, boxes.Boxes()[0].text.GetString());
        }
        if (c.kind == EAssetsListPick::Asset) {
            EXPECT_EQ(2, rows) << "both assets, reduced or not";
        }
    }
}

TEST_P(Pickers, StatisticsByDepartmentHasNoTypeLevel)
{
    // Set before the dialog is constructed, so that it can take up the month. The 5 is expected
    // back as 4 in m_nPeriod, which therefore counts months from 0.
    g_tmLogonTime.wMonth = 5;
    CAssetsStatisticsQueryDlg dlg;
    // Samples of the level box's state: as opened, after the department button and after the type
    // button. The last one shows that switching back enables the box again.
    std::vector<bool> enabled;
    mx::ui::test::SetDialogScript(IDD_STATISTICS_QUERY, [&](CWnd* w) {
        using namespace mx::ui::test;
        HWND level = ::GetDlgItem(w->m_hWnd, IDC_STAT_LEVEL);
        enabled.push_back(::IsWindowEnabled(level) != FALSE);
        Click(::GetDlgItem(w->m_hWnd, IDC_STAT_DEPT));
        enabled.push_back(::IsWindowEnabled(level) != FALSE);
        Click(::GetDlgItem(w->m_hWnd, IDC_STAT_TYPE));
        enabled.push_back(::IsWindowEnabled(level) != FALSE);
        // The level is chosen after the type button is clicked, since the department choice leaves
        // the box disabled.
        SelectItem(level, 2);
        Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<bool>{true, false, true}), enabled);
    EXPECT_EQ(2, dlg.m_nKind);
    EXPECT_EQ(2, dlg.m_nLevel);
    EXPECT_EQ(4, dlg.m_nPeriod) << "the login month";
}

DBTEST_ENGINES(Pickers);

}  // namespace
