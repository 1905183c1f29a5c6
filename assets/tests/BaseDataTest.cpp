// Guards the base data's writes against numbering that runs past its room
// or counts a non-digit id, duplicate names, deletes that leave orphans or
// cards without their status, method or type, a method of the wrong kind,
// an account outside the chart, code suggestions misled by LIKE patterns in
// stored codes, and hostile texts that change anything but their own row.
#include "AssetsTestFixture.h"

#include <algorithm>
#include <functional>

#include "AssetsBaseDlgs.h"
#include "AssetsBaseStore.h"
#include "AssetsDeptSubjectDlg.h"
#include "AssetsTypeDlg.h"
#include "MxPath.h"

namespace {

using namespace assetstest;
using namespace assets;

// The parameter is the database engine, so a case here runs against SQLite and against Postgres
// and must expect the same result from both.
class BaseData : public AssetsTest, public ::testing::WithParamInterface<localsql::EngineKind>
{
protected:
    static bool Pg() { return GetParam() == localsql::EngineKind::Postgres; }
    // The set made with its own directories, its book set up and logged in.
    void OpenSet()
    {
        AssetsTest::SetUp();
        // May skip the case, and returns from OpenSet alone; the caller has to look at IsSkipped
        // itself.
        if (Pg())
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(MakeSet(m_set, Pg()));
        // Start month 1 and no closed month. SetUpBook also stores the type scheme 2112 that the
        // type code cases count on.
        ASSERT_TRUE(SetUpBook(m_set, 1, 0));
        ASSERT_TRUE(m_set.LogIn());
    }
    void SetUp() override
    {
        OpenSet();
        // A failed ASSERT or a skip inside OpenSet leaves that function but not this one. Without
        // this test the deletes would run without a logged-in set.
        if (HasFatalFailure() || IsSkipped())
            return;
        // These cases grow their own trees from the roots; the set's own
        // methods and statuses are the subject of NewSetsDirectories.
        ASSERT_EQ(0, g_pDB->QRYExecuteSQL("DELETE FROM AS_Origins WHERE sParentID <> '0'"));
        // What stays are the method categories 1 and 2 and the status root 0, so status numbering
        // starts again at 1.
        ASSERT_EQ(0, g_pDB->QRYExecuteSQL("DELETE FROM AS_Status WHERE sID <> '0'"));
    }
    // GoogleTest calls this after a skipped or failed SetUp too, so LogOut can run for a set that
    // was never logged in.
    void TearDown() override
    {
        m_set.LogOut();
        AssetsTest::TearDown();
    }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    // Every row of a table as one text, to see that nothing else changed.
    std::string Table(const std::string& table)
    {
        std::string all;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // The fixed order makes two readings comparable as plain text.
        const std::string sql = "SELECT * FROM " + table + " ORDER BY 1";
        if (g_pDB->QRYGetData(sql.c_str(), cells, cols, rows) != 0)
            return "?";
        // The cells lie in one flat array of cols * rows. A null is written as "NULL", so it
        // differs from an empty text in a comparison.
        for (int i = 0; i < cols * rows; ++i)
            all += std::string(cells[i] ? cells[i] : "NULL") + "|";
        g_pDB->QRYReleaseBuffer(cells, cols, rows);
        return all;
    }
    basetest::CAccountSet m_set;
};

// Top-level statuses have one digit, 1 to 9, and a child has its parent's id plus three digits, as
// in 2001. Both ranges are filled up here to see the refusal at their ends.
TEST_P(BaseData, StatusesAreNumberedWithinTheirRoomAndNamedOnce)
{
    CString id, error;
    std::vector<std::string> ids;
    for (const char* name : {"在用", "未使用", "不需用"}) {
        ASSERT_TRUE(AddStatus("0", name, true, id, error)) << error.GetString();
        ids.push_back(id.GetString());
    }
    EXPECT_EQ((std::vector<std::string>{"1", "2", "3"}), ids);
    ASSERT_TRUE(AddStatus("2", "季节性停用", false, id, error));
    EXPECT_STREQ("2001", id.GetString());
    ASSERT_TRUE(AddStatus("2", "大修停用", true, id, error));
    EXPECT_STREQ("2002", id.GetString());
    EXPECT_EQ("0", Cell("SELECT bNeedDepr FROM AS_Status WHERE sID = '2001'"));
    EXPECT_EQ("2", Cell("SELECT sParentID FROM AS_Status WHERE sID = '2001'"));
    // An empty parent means the root, so this takes the next top-level number after 3.
    ASSERT_TRUE(AddStatus("", "经营性出租", true, id, error));
    EXPECT_STREQ("4", id.GetString());
    // A non-digit id takes no part in the numbering (and breaks no cast).
    ASSERT_EQ(0, g_pDB->QRYExecuteSQL("INSERT INTO AS_Status (sID, sName, bNeedDepr, sParentID) VALUES ('x', 'x', 1, '0')"));
    // Five more names take the numbers 5 to 9 and use up the single digit.
    for (const char* name : {"五", "六", "七", "八", "九"})
        ASSERT_TRUE(AddStatus("0", name, true, id, error)) << name;
    EXPECT_STREQ("9", id.GetString());
    // Status 1 has its 999th child already.
    ASSERT_EQ(0, g_pDB->QRYExecuteSQL("INSERT INTO AS_Status (sID, sName, bNeedDepr, sParentID) VALUES ('1999', 'y', 1, '1')"));
    // Taken after the rows inserted by hand, so the comparison at the end covers the refused adds
    // and renames.
    const std::string before = Table("AS_Status");
    EXPECT_FALSE(AddStatus("0", "第十个", true, id, error));
    EXPECT_STREQ("使用状况编号已满，不能再增加！", error.GetString());
    EXPECT_FALSE(AddStatus("1", "第一千个", true, id, error));
    EXPECT_STREQ("使用状况编号已满，不能再增加！", error.GetString());
    EXPECT_FALSE(AddStatus("3", "在用", true, id, error)) << "a name taken on another level";
    EXPECT_STREQ(kNameTaken, error.GetString());
    EXPECT_FALSE(UpdateStatus("4", "未使用", true, error)) << "renamed to another's name";
    EXPECT_STREQ(kNameTaken, error.GetString());
    // Saving a status under the name it already has must not count as a duplicate of itself.
    ASSERT_TRUE(UpdateStatus("4", "经营性出租", false, error)) << "its own name";
    EXPECT_EQ("0", Cell("SELECT bNeedDepr FROM AS_Status WHERE sID = '4'"));
    // Puts the flag back to what it was in the snapshot, or the comparison below would fail on
    // this row.
    ASSERT_TRUE(UpdateStatus("4", "经营性出租", true, error));
    EXPECT_EQ(before, Table("AS_Status"));
}

// Deletes that must be refused and deletes that must work share one table of cases, run in order
// over the same rows.
TEST_P(BaseData, DeletesRefuseChildrenUsersAndRoots)
{
    CString id, error;
    ASSERT_TRUE(AddStatus("0", "在用", true, id, error));    // 1: the test cards' month status
    ASSERT_TRUE(AddStatus("0", "未使用", true, id, error));  // 2
    ASSERT_TRUE(AddStatus("2", "停用", true, id, error));    // 2001
    ASSERT_TRUE(AddStatus("0", "报废", true, id, error));    // 3
    ASSERT_TRUE(AddMethod("1", "101", "购入", "1002", error)) << error.GetString();
    ASSERT_TRUE(AddMethod("101", "10101", "国内购入", "1002", error));
    ASSERT_TRUE(AddMethod("2", "201", "出售", "1122", error));
    ASSERT_EQ(0, g_pDB->QRYExecuteSQL("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum) VALUES "
                                      "('2', '01', '房屋', '1', ''), ('3', '0101', '办公楼', '2', '01'), "
                                      "('4', '02', '机器', '1', ''), ('5', '03', '车辆', '1', '')"));
    // Points the set's own cards at type 02 and method 201, which makes those two codes used ones.
    ASSERT_EQ(0, g_pDB->QRYExecuteSQL("UPDATE AS_Cards SET sTypeNum = '02', sOrgID = '201'"));
    const struct
    {
        const char* what;
        // DeleteStatus, DeleteMethod and DeleteType share this signature, so one loop can drive
        // all three.
        bool (*del)(const CString&, CString&);
        const char* code;
        bool deleted;
    } cases[] = {
        {"status with a child", DeleteStatus, "2", false},
        {"status of the cards' depreciation", DeleteStatus, "1", false},
        {"status root", DeleteStatus, "0", false},
        {"free child status", DeleteStatus, "2001", true},
        {"free status", DeleteStatus, "3", true},
        {"method with a sub-method", DeleteMethod, "101", false},
        {"method a card names", DeleteMethod, "201", false},
        {"category", DeleteMethod, "1", false},
        {"free method", DeleteMethod, "10101", true},
        {"type with a sub-type", DeleteType, "01", false},
        {"type a card names", DeleteType, "02", false},
        {"type root", DeleteType, "&", false},
        {"free type", DeleteType, "03", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, since a successful delete is expected to leave the text empty and
        // an older refusal would still be in it.
        error.Empty();
        EXPECT_EQ(c.deleted, c.del(c.code, error));
        EXPECT_STREQ(c.deleted ? "" : kInUse, error.GetString());
    }
    // Status 2 has lost its child by now but must still be there, because its own delete was
    // refused earlier.
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_Status WHERE sID = '2'"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_AssetTypes WHERE sNum = '03'"));
}

// An account may be typed as a bare code or as "name(code)". Both forms must end as the same code
// and the same shown text.
TEST_P(BaseData, MethodsTakeTheirKindAChartAccountAndAUniqueName)
{
    CString code, shown, error;
    const struct
    {
        const char* field;
        bool ok;
        const char* code;
        const char* shown;
        const char* error;
    } accounts[] = {
        {"1002", true, "1002", "银行存款(1002)", ""},
        {"银行存款(1002)", true, "1002", "银行存款(1002)", ""},
        {"库存商品(1405)", true, "1405", "库存商品(1405)", ""},  // any level of the chart
        {"9999", false, "9999", "", "不正确的科目！"},
        {"x' OR '1'='1", false, "x' OR '1'='1", "", "不正确的科目！"},
    };
    for (const auto& a : accounts) {
        SCOPED_TRACE(a.field);
        shown.Empty();
        error.Empty();
        EXPECT_EQ(a.ok, CheckMethodAccount(a.field, code, shown, error));
        EXPECT_STREQ(a.code, code.GetString());
        EXPECT_STREQ(a.shown, shown.GetString());
        EXPECT_STREQ(a.error, error.GetString());
    }
    ASSERT_TRUE(AddMethod("1", "101", "购入", "1002", error));
    ASSERT_TRUE(AddMethod("101", "10101", "国内购入", "1002", error));
    ASSERT_TRUE(AddMethod("2", "201", "出售", "1122", error));
    // Category 1 gives kind 1 and category 2 gives kind 0. 10101 hangs under 101, so its kind has
    // to come down from the category through its parent.
    EXPECT_EQ("1", Cell("SELECT iType FROM AS_Origins WHERE sID = '10101'")) << "the category's kind, two levels down";
    EXPECT_EQ("0", Cell("SELECT iType FROM AS_Origins WHERE sID = '201'"));
    // Code 202 is free and an empty account is accepted, so the name is what gets refused here,
    // although 购入 stands under the other category.
    EXPECT_FALSE(AddMethod("2", "202", "购入", "", error));
    EXPECT_STREQ(kNameTaken, error.GetString());
    EXPECT_FALSE(UpdateMethod("201", "国内购入", "1122", error));
    EXPECT_STREQ(kNameTaken, error.GetString());
    // A duplicate code is the database's refusal, told with its text.
    EXPECT_FALSE(AddMethod("2", "201", "报废", "", error));
    EXPECT_FALSE(error.IsEmpty());
    EXPECT_EQ("出售", Cell("SELECT sName FROM AS_Origins WHERE sID = '201'"));
}

// The digits of the scheme are the widths of the levels. 2112 gives codes of 2, 3, 4 and 6
// characters, such as 01, 010, 0102 and 010201.
TEST_P(BaseData, TypeCodesFollowTheSchemeWithoutPatterns)
{
    EXPECT_STREQ("2112", TypeScheme().GetString());
    // ChildLevels gives the scheme down to the level below the code: 010 fills the widths 2 and 1,
    // so its children use 211. LevelsOfCode stops at the code's own level and gives 21.
    EXPECT_STREQ("2", ChildLevels("2112", "").GetString());
    EXPECT_STREQ("211", ChildLevels("2112", "010").GetString());
    EXPECT_STREQ("2112", ChildLevels("2112", "0102").GetString());
    EXPECT_STREQ("", ChildLevels("2112", "010201").GetString()) << "the last level has no children";
    EXPECT_STREQ("21", LevelsOfCode("2112", "010").GetString());
    CString part, error;
    // Without children the suggestion starts at 1, padded to the asked width of 2.
    ASSERT_TRUE(SuggestTypePart("0102", 2, part, error));
    EXPECT_STREQ("01", part.GetString());
    // Codes with _ and % are stored on purpose. Read as LIKE patterns they would match other codes
    // and pull strange rows into the numbering.
    ASSERT_EQ(0, g_pDB->QRYExecuteSQL("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum) VALUES "
                                      "('2', '010201', 'a', '1', '0102'), ('3', '010205', 'b', '1', '0102'), "
                                      "('4', '0_0299', 'c', '1', '0_02'), ('5', '0%', 'd', '1', ''), "
                                      "('6', '0%07', 'e', '5', '0%')"));
    // The highest child is 010205, so the next part is 06; the gap at 02 to 04 is not filled.
    ASSERT_TRUE(SuggestTypePart("0102", 2, part, error));
    EXPECT_STREQ("06", part.GetString()) << "0_0299 is no child of 0102";
    // As a LIKE pattern 0% would take in 010201 and 010205 as well. The one real child is 0%07,
    // which gives 08.
    ASSERT_TRUE(SuggestTypePart("0%", 2, part, error));
    EXPECT_STREQ("08", part.GetString()) << "only the children of the stored code 0%";
    ASSERT_TRUE(SuggestTypePart("", 2, part, error));
    EXPECT_STREQ("01", part.GetString()) << "the root & and 0% are no digits";
    ASSERT_EQ(0, g_pDB->QRYExecuteSQL("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum) VALUES "
                                      "('7', '9', 'f', '1', '')"));
    // With one digit, 9 is the last number, and the next would need two.
    EXPECT_FALSE(SuggestTypePart("", 1, part, error));
    EXPECT_STREQ("本级编码已用完！", error.GetString());
    // Months run from 0 to 11 and the rate from 0 to 100, both ends included. The rate is a plain
    // number without a percent sign, and an empty one passes. An empty result means the figures
    // are accepted.
    const struct
    {
        const char* months;
        const char* rate;
        const char* refusal;
    } figures[] = {
        {"11", "5", ""},
        {"12", "5", "月份不合法，请重新输入！"},
        {"0", "100", ""},
        {"0", "100.5", "净残值率不合法，请重新输入！"},
        {"0", "5%", "净残值率不合法，请重新输入！"},
        {"0", "", ""},
    };
    for (const auto& f : figures)
        EXPECT_STREQ(f.refusal, CheckTypeFigures(f.months, f.rate).GetString()) << f.months << " " << f.rate;
}

// Quotes, % and _ in names and codes are stored as typed and touch no other
// row.
TEST_P(BaseData, HostileTextsAreStoredAsTyped)
{
    CString id, error;
    ASSERT_TRUE(AddStatus("0", "在用", true, id, error));
    // Taken before the loop, to be found again unchanged at the start of the table's text
    // afterwards.
    const std::string origins = Table("AS_Origins");
    // A quote, the two LIKE wildcards, and a text that would end the statement and start a delete
    // if it were pasted in without quoting.
    const char* hostile[] = {"O'Brien", "100%", "a_b", "x'); DELETE FROM AS_Status; --"};
    int n = 0;
    for (const char* text : hostile) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(AddStatus("0", text, false, id, error)) << error.GetString();
        EXPECT_EQ(text, Cell("SELECT sName FROM AS_Status WHERE sID = '" + std::string(id.GetString()) + "'"));
        // The codes 91 to 94 sort after the categories 1 and 2. The last check needs this, as it
        // looks for the old rows as the beginning of the new text.
        const std::string code = "9" + std::to_string(++n);
        ASSERT_TRUE(AddMethod("1", code.c_str(), text, "", error)) << error.GetString();
        EXPECT_EQ(text, Cell("SELECT sName FROM AS_Origins WHERE sID = '" + code + "'"));
    }
    // The root, 在用 and the four texts. The last text would have emptied the table had it been run.
    EXPECT_EQ("6", Cell("SELECT COUNT(*) FROM AS_Status"));
    EXPECT_EQ("在用", Cell("SELECT sName FROM AS_Status WHERE sID = '1'"));
    ASSERT_TRUE(UpdateStatus("1", "it's", true, error));
    EXPECT_EQ("it's", Cell("SELECT sName FROM AS_Status WHERE sID = '1'"));
    EXPECT_EQ("O'Brien", Cell("SELECT sName FROM AS_Status WHERE sID = '2'"));
    EXPECT_EQ(0u, Table("AS_Origins").find(origins)) << "the categories as they were, the new rows after them";
}

// The item with this text (depth first), or null.
HTREEITEM Find(const CTreeCtrl& tree, HTREEITEM from, const std::string& text)
{
    // Walks from this item through its later siblings and looks into an item's children before
    // going on. The whole text must match, code included, as in "1001 季节性停用". A null start gives
    // null.
    for (HTREEITEM i = from; i; i = tree.GetNextSiblingItem(i)) {
        if (std::string(tree.GetItemText(i).GetString()) == text)
            return i;
        if (HTREEITEM c = Find(tree, tree.GetChildItem(i), text))
            return c;
    }
    return nullptr;
}

// The status window as a user drives it: its tree follows each stored
// write, a refused one shows its text and leaves the tree as it was.
TEST_P(BaseData, StatusWindowAddsRenamesAndRefuses)
{
    CAssetsStatusDlg dlg;
    // The responder ends with the script, so the box texts are copied out and compared after
    // DoModal has returned.
    std::vector<std::string> boxes;
    mx::ui::test::SetDialogScript(IDD_ASSETS_STATUS, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto& d = *static_cast<CAssetsStatusDlg*>(w);
        mx::CMessageBoxResponder responder([](const CString&) {});
        // The answers are queued before the first box comes up. IDYES is needed for the delete
        // question, since any other answer would stop before the refusal under test.
        for (int i = 0; i < 4; ++i)
            responder.Push(IDYES);
        // Selects the parent, starts an add, fills in the fields and saves with OK. Item 0 of the
        // depreciation list is stored as 1 and item 1 as 0, as the queries after the window show.
        auto add = [&](const char* under, const char* name, int depr) {
            d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), under));
            w->SendMessage(WM_COMMAND, ID_BASE_ADD, 0);
            TypeText(::GetDlgItem(w->m_hWnd, IDC_BASE_NAME), name);
            SelectItem(::GetDlgItem(w->m_hWnd, IDC_STATUS_DEPR), depr);
            Click(::GetDlgItem(w->m_hWnd, IDOK));
        };
        add("使用状态方式目录", "在用", 0);
        add("使用状态方式目录", "O'Brien_100%", 1);
        // Looks its parent up by the text "1 在用", so the first add must already have put its item
        // into the tree.
        add("1 在用", "季节性停用", 1);
        EXPECT_NE(nullptr, Find(d.m_tree, d.m_tree.GetRootItem(), "1001 季节性停用"));
        add("1 在用", "在用", 0);  // taken
        EXPECT_EQ(nullptr, Find(d.m_tree, d.m_tree.GetRootItem(), "1002 在用"));
        d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), "1 在用"));
        // Brings up two boxes, the question and, after yes, the refusal.
        w->SendMessage(WM_COMMAND, ID_BASE_DELETE, 0);  // it has a child
        EXPECT_NE(nullptr, Find(d.m_tree, d.m_tree.GetRootItem(), "1 在用"));
        d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), "2 O'Brien_100%"));
        w->SendMessage(WM_COMMAND, ID_BASE_MODIFY, 0);
        TypeText(::GetDlgItem(w->m_hWnd, IDC_BASE_NAME), "未使用");
        Click(::GetDlgItem(w->m_hWnd, IDOK));
        EXPECT_NE(nullptr, Find(d.m_tree, d.m_tree.GetRootItem(), "2 未使用"));
        // Both engines would write the same file name, so the picture is made in one of the two
        // runs.
        if (!Pg())
            RenderToPng(w->m_hWnd, (OutputFolder() + "/status-window.png").c_str());
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        // Ends DoModal. Without it the test would stay in the window's modal loop.
        w->SendMessage(WM_COMMAND, ID_BASE_EXIT, 0);
    });
    dlg.DoModal();
    EXPECT_EQ((std::vector<std::string>{kNameTaken, "删除本状态不能恢复, 你是否真的要删除本状态?", kInUse}), boxes);
    EXPECT_EQ("0", Cell("SELECT bNeedDepr FROM AS_Status WHERE sID = '1001'"));
    EXPECT_EQ("1", Cell("SELECT bNeedDepr FROM AS_Status WHERE sID = '1'"));
    EXPECT_EQ("未使用", Cell("SELECT sName FROM AS_Status WHERE sID = '2'"));
    // The root, 1, 1001 and 2. The refused 1002 must not have left a row.
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM AS_Status"));
}

TEST_P(BaseData, MethodWindowChecksTheAccountAndTheKind)
{
    CAssetsOriginDlg dlg;
    std::vector<std::string> boxes;
    std::string shown;
    mx::ui::test::SetDialogScript(IDD_ASSETS_ORIGIN, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto& d = *static_cast<CAssetsOriginDlg*>(w);
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 4; ++i)
            responder.Push(IDOK);
        // Drives an add the way a user does: choose the parent, start, type code, name and
        // account, then OK.
        auto add = [&](const char* under, const char* code, const char* name, const char* account) {
            d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), under));
            w->SendMessage(WM_COMMAND, ID_BASE_ADD, 0);
            TypeText(::GetDlgItem(w->m_hWnd, IDC_ORIGIN_CODE), code);
            TypeText(::GetDlgItem(w->m_hWnd, IDC_BASE_NAME), name);
            TypeText(::GetDlgItem(w->m_hWnd, IDC_ORIGIN_ACCOUNT), account);
            Click(::GetDlgItem(w->m_hWnd, IDOK));
        };
        add("2 减少方式", "201", "出售", "1002");
        CString text;
        // Read straight after the save, before the next add changes the field. The bare 1002 typed
        // in must now show with the chart's name.
        w->GetDlgItemText(IDC_ORIGIN_ACCOUNT, text);
        shown = text.GetString();
        add("201 出售", "20101", "整体出售", "9999");  // no such account
        // The account goes in as "name(code)", and the code alone, 1122, is stored.
        add("201 出售", "20102", "拆零出售", "应收账款(1122)");
        // Clears the selection, so OK has no item to work on and must say so.
        d.m_tree.SelectItem(nullptr);
        Click(::GetDlgItem(w->m_hWnd, IDOK));  // nothing selected
        if (!Pg())
            RenderToPng(w->m_hWnd, (OutputFolder() + "/method-window.png").c_str());
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        w->SendMessage(WM_COMMAND, ID_BASE_EXIT, 0);
    });
    dlg.DoModal();
    EXPECT_EQ("银行存款(1002)", shown);
    EXPECT_EQ((std::vector<std::string>{"不正确的科目！", "请选择一个项目！"}), boxes);
    // Kind 0 reaches 20102 from category 2 through its parent 201, though the window was never
    // told the kind.
    EXPECT_EQ("0", Cell("SELECT iType FROM AS_Origins WHERE sID = '20102'"));
    EXPECT_EQ("1122", Cell("SELECT sSubjectNum FROM AS_Origins WHERE sID = '20102'"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AS_Origins WHERE sID = '20101'"));
}

// The type window with the scheme 2112: the child structure and suggested
// cell under 0102, the last level refused, the figures checked, a type
// with sub-types kept.
TEST_P(BaseData, TypeWindowLaysOutCodesByTheScheme)
{
    mxbase::LoadControlFile(mx::ProgramFolder(), "PlaneEditor.dll", nullptr);
    // A branch four levels deep along 2112, from 01 to 010201 and 010205. All rows have a life of
    // 480 months, which the new type is expected to start from.
    ASSERT_EQ(0, g_pDB->QRYExecuteSQL("INSERT INTO AS_AssetTypes (sID, sNum, sName, sParentID, sParentNum, "
                                      "sDeprMethodNum, iDeprType, dblBVRate, iLife) VALUES "
                                      "('2', '01', '房屋', '1', '', '2', 0, 0.05, 480), "
                                      "('3', '010', '办公用房', '2', '01', '2', 0, 0.05, 480), "
                                      "('4', '0102', '楼房', '3', '010', '2', 0, 0.05, 480), "
                                      "('5', '010201', '甲楼', '4', '0102', '2', 0, 0.05, 480), "
                                      "('6', '010205', '乙楼', '4', '0102', '2', 0, 0.05, 480)"));
    CAssetsTypeDlg dlg;
    std::vector<std::string> boxes;
    std::string layers, suggested, firstLevel;
    mx::ui::test::SetDialogScript(IDD_ASSETS_TYPE, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto& d = *static_cast<CAssetsTypeDlg*>(w);
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 8; ++i)
            responder.Push(IDYES);
        // A child of 0102 is on the last level, so all four cells are laid out. Unit counts from
        // 0, which makes Unit(3) the last one, and after 010205 it holds 06.
        d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), "0102 楼房"));
        w->SendMessage(WM_COMMAND, ID_BASE_ADD, 0);
        layers = d.Layers().GetString();
        suggested = d.Unit(3).GetString();
        TypeText(::GetDlgItem(w->m_hWnd, IDC_TYPE_NAME), "丙楼");
        // A refused save must leave the entries standing. The name is typed once here, and after
        // each refusal just the wrong figure is typed again.
        TypeText(::GetDlgItem(w->m_hWnd, IDC_TYPE_MONTHS), "12");
        Click(::GetDlgItem(w->m_hWnd, IDOK));  // months 12
        TypeText(::GetDlgItem(w->m_hWnd, IDC_TYPE_MONTHS), "6");
        TypeText(::GetDlgItem(w->m_hWnd, IDC_TYPE_RATE), "100.5");
        Click(::GetDlgItem(w->m_hWnd, IDOK));  // the rate
        TypeText(::GetDlgItem(w->m_hWnd, IDC_TYPE_RATE), "4");
        Click(::GetDlgItem(w->m_hWnd, IDOK));
        EXPECT_NE(nullptr, Find(d.m_tree, d.m_tree.GetRootItem(), "010206 丙楼"));
        d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), "010205 乙楼"));
        // 010205 already fills the whole scheme, so there is no level left for a child.
        w->SendMessage(WM_COMMAND, ID_BASE_ADD, 0);  // the last level
        d.m_tree.SelectItem(d.m_tree.GetRootItem());
        // Under the root the new code has one cell. 01 is taken, so the full code is 02.
        w->SendMessage(WM_COMMAND, ID_BASE_ADD, 0);
        firstLevel = d.FullCode().GetString();
        d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), "0102 楼房"));
        // Answered with yes, and then refused because 0102 has children.
        w->SendMessage(WM_COMMAND, ID_BASE_DELETE, 0);  // it has sub-types
        d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), "010206 丙楼"));
        if (!Pg())
            RenderToPng(w->m_hWnd, (OutputFolder() + "/type-window.png").c_str());
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        w->SendMessage(WM_COMMAND, ID_BASE_EXIT, 0);
    });
    dlg.DoModal();
    EXPECT_EQ("2112", layers);
    EXPECT_EQ("06", suggested);
    EXPECT_EQ("02", firstLevel);
    // Five boxes in the order of the steps above. An accepted save shows none.
    EXPECT_EQ((std::vector<std::string>{"月份不合法，请重新输入！", "净残值率不合法，请重新输入！", "末级项目不能再增加！",
                                        "删除本类型不能恢复, 你是否真的要删除本类型?", kInUse}),
              boxes);
    // 40 years from the parent are 480 months, and the 6 typed months make 486. The parent is
    // stored twice, as its id 4 and as its code 0102. Joining with || works on both engines.
    EXPECT_EQ("486|4|0102", Cell("SELECT iLife || '|' || sParentID || '|' || sParentNum FROM AS_AssetTypes WHERE sNum = "
                                 "'010206'"));
    // Typed as 4 percent and stored as a fraction. It is compared as a number because the engines
    // may write the same value as different text.
    EXPECT_DOUBLE_EQ(0.04, std::atof(Cell("SELECT dblBVRate FROM AS_AssetTypes WHERE sNum = '010206'").c_str()));
}

// A department's account is added, changed with the chart's name, removed
// by an empty field; the top item and unknown or hostile accounts refused.
TEST_P(BaseData, DepartmentAccountsFollowTheField)
{
    CAssetsDeptSubjectDlg dlg;
    std::vector<std::string> boxes, shown;
    mx::ui::test::SetDialogScript(IDD_ASSETS_DEPTSUBJECT, [&](CWnd* w) {
        using namespace mx::ui::test;
        auto& d = *static_cast<CAssetsDeptSubjectDlg*>(w);
        mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 4; ++i)
            responder.Push(IDOK);
        HWND field = ::GetDlgItem(w->m_hWnd, IDC_DEPT_ACCOUNT);
        // Selects a department, enters the account, saves and notes what the field shows
        // afterwards: the chart's name with the code after an accepted save, the typed text after
        // a refused one.
        auto save = [&](const char* dept, const char* text) {
            d.m_tree.SelectItem(Find(d.m_tree, d.m_tree.GetRootItem(), dept));
            TypeText(field, text);
            // For an empty text the Delete key is pressed, so that the field is really emptied
            // before saving.
            if (!*text)
                PressKey(field, VK_DELETE);
            Click(::GetDlgItem(w->m_hWnd, IDOK));
            CString s;
            w->GetDlgItemText(IDC_DEPT_ACCOUNT, s);
            shown.push_back(s.GetString());
        };
        save("0201 华东组", "1002");
        // The code in brackets decides. The made-up name before it is replaced by the chart's own,
        // 应收账款.
        save("0201 华东组", "别的名字(1122)");
        save("01 行政部", "9999");
        save("01 行政部", "x'); DELETE FROM AS_Departments; --");
        // The top item is no department, so even a valid account is refused there, with a message
        // of its own.
        save("部门管理", "1002");
        save("02 销售部", "6602");
        // An empty field is no error: it removes the department's row without a box.
        save("0201 华东组", "");
        if (!Pg())
            RenderToPng(w->m_hWnd, (OutputFolder() + "/dept-accounts.png").c_str());
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    dlg.DoModal();
    EXPECT_EQ((std::vector<std::string>{"银行存款(1002)", "应收账款(1122)", "9999", "x'); DELETE FROM AS_Departments; --",
                                        "1002", "管理费用(6602)", ""}),
              shown);
    EXPECT_EQ((std::vector<std::string>{"不正确的科目！", "不正确的科目！", "请选择一个部门！"}), boxes);
    EXPECT_EQ("6602|管理费用", Cell("SELECT sSubjectNum || '|' || sSubjectName FROM AS_Departments WHERE sNum = '02'"));
    // 0201 was added, changed and removed again, and the refused saves for 01 left no row, so 02
    // remains.
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AS_Departments")) << "华东组 removed, nothing else written";
}

// A TEST_P suite runs no case until it is instantiated, and this does it with the engines as
// parameters.
DBTEST_ENGINES(BaseData);

// A new set's directories: increase and decrease methods under their
// categories and use statuses depreciated and not, each a leaf a card or a
// reduction can take, in the windows' trees; the numbering goes on after
// them.
class NewSetsDirectories : public BaseData
{
protected:
    // Leaves out the deletes of BaseData::SetUp, because the rows they remove are what is tested
    // here. TearDown stays the inherited one.
    void SetUp() override { OpenSet(); }
};

TEST_P(NewSetsDirectories, OfferLeavesOfEveryKindAndNumberOnAfterThem)
{
    struct Leaf
    {
        const char* sql;
        const char* want;
    } const leaves[] = {
        // A leaf of each category, of the kind its card or reduction takes.
        {"SELECT COUNT(*) FROM AS_Origins o WHERE o.iType = 1 AND o.sParentID = '1' AND NOT EXISTS "
         "(SELECT 1 FROM AS_Origins c WHERE c.sParentID = o.sID)",
         "6"},
        {"SELECT COUNT(*) FROM AS_Origins o WHERE o.iType = 0 AND o.sParentID = '2' AND NOT EXISTS "
         "(SELECT 1 FROM AS_Origins c WHERE c.sParentID = o.sID)",
         "7"},
        {"SELECT sID FROM AS_Origins WHERE sName = '直接购入' AND iType = 1", "101"},
        {"SELECT sID FROM AS_Origins WHERE sName = '在建工程转入' AND iType = 1", "105"},
        {"SELECT sID FROM AS_Origins WHERE sName = '出售' AND iType = 0", "201"},
        {"SELECT bNeedDepr FROM AS_Status WHERE sName = '在用'", "1"},
        {"SELECT bNeedDepr FROM AS_Status WHERE sName = '未使用'", "0"},
        {"SELECT bNeedDepr FROM AS_Status WHERE sName = '不需用'", "0"},
        {"SELECT COUNT(*) FROM AS_Status s WHERE s.sID <> '0' AND NOT EXISTS "
         "(SELECT 1 FROM AS_Status c WHERE c.sParentID = s.sID)",
         "6"},
    };
    for (const Leaf& l : leaves)
        EXPECT_EQ(l.want, Cell(l.sql)) << l.sql;

    std::vector<std::string> statusItems, methodItems;
    auto items = [](const CTreeCtrl& tree, std::vector<std::string>& out) {
        // A std::function, so that the lambda can call itself. An item is noted before its
        // children, which gives the order seen on the screen from top to bottom.
        std::function<void(HTREEITEM)> walk = [&](HTREEITEM i) {
            for (; i; i = tree.GetNextSiblingItem(i)) {
                out.push_back(tree.GetItemText(i).GetString());
                walk(tree.GetChildItem(i));
            }
        };
        walk(tree.GetRootItem());
    };
    // The script must be set before DoModal, which returns only after the script has closed the
    // window.
    mx::ui::test::SetDialogScript(IDD_ASSETS_STATUS, [&](CWnd* w) {
        items(static_cast<CAssetsStatusDlg*>(w)->m_tree, statusItems);
        if (!Pg())
            mx::ui::test::RenderToPng(w->m_hWnd, (mx::ui::test::OutputFolder() + "/status-window-new-set.png").c_str());
        w->SendMessage(WM_COMMAND, ID_BASE_EXIT, 0);
    });
    CAssetsStatusDlg statuses;
    statuses.DoModal();
    mx::ui::test::SetDialogScript(IDD_ASSETS_ORIGIN, [&](CWnd* w) {
        items(static_cast<CAssetsOriginDlg*>(w)->m_tree, methodItems);
        if (!Pg())
            mx::ui::test::RenderToPng(w->m_hWnd, (mx::ui::test::OutputFolder() + "/method-window-new-set.png").c_str());
        w->SendMessage(WM_COMMAND, ID_BASE_EXIT, 0);
    });
    CAssetsOriginDlg methods;
    methods.DoModal();
    EXPECT_EQ((std::vector<std::string>{"使用状态方式目录", "1 使用中", "1001 在用", "1002 季节性停用", "1003 经营性出租",
                                        "1004 大修理停用", "2 未使用", "3 不需用"}),
              statusItems);
    // An ASSERT rather than an EXPECT, since the next lines index items 1 and 2 and must not run
    // on a shorter list.
    ASSERT_GE(methodItems.size(), 3u);
    EXPECT_EQ("1 增加方式", methodItems[1]);
    EXPECT_EQ("101 直接购入", methodItems[2]);
    EXPECT_NE(methodItems.end(), std::find(methodItems.begin(), methodItems.end(), "207 融资租出"));

    CString id, error;
    // The new set already has 1, 2 and 3 at the top and 1001 to 1004 under 1, so the next numbers
    // are 4 and 1005.
    ASSERT_TRUE(AddStatus("", "租出", false, id, error)) << error.GetString();
    EXPECT_STREQ("4", id.GetString());
    ASSERT_TRUE(AddStatus("1", "封存", false, id, error)) << error.GetString();
    EXPECT_STREQ("1005", id.GetString());
    EXPECT_FALSE(AddStatus("2", "在用", true, id, error)) << "the set's own names are taken";
    EXPECT_STREQ(kNameTaken, error.GetString());
    // 外购 is a name not yet used, so the refusal can come from the code 101 alone.
    EXPECT_FALSE(AddMethod("1", "101", "外购", "", error)) << "the set's own codes are taken";
}

// The derived fixture is a suite of its own, so it needs its own instantiation; the one for
// BaseData does not cover it.
DBTEST_ENGINES(NewSetsDirectories);

}  // namespace
