// Guards against shared payroll helpers that read the wage set from the
// wrong database, cut department codes at the wrong level, splice names
// into SQL unquoted, misplace masked grid titles, filter the wrong items or
// list more input methods than the chooser holds.
#include <cstring>

#include "Controls.h"
#include "GzDepts.h"
#include "GzHelpers.h"
#include "GzImeDlg.h"
#include "GzInfoDlgs.h"
#include "GzInsertEdit.h"
#include "GzRights.h"
#include "MxGrid.h"
#include "MxClock.h"
#include "MxImeService.h"
#include "MxLibrary.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

// Adds nothing to the bound fixture but gives these tests their own suite name, under which
// DBTEST_ENGINES runs them against the database. The tests that need no wage set stand under
// GzHelpersPure instead.
class PayrollHelpers : public PayrollBoundTest
{
};

// A service of a given number of methods, every other without description.
class CFakeIme : public mx::ui::CInputMethodService
{
public:
    explicit CFakeIme(int n) : m_n(n) {}
    std::vector<mx::ui::CInputMethodInfo> List() override
    {
        std::vector<mx::ui::CInputMethodInfo> v;
        // Even positions are described as 拼音 and odd ones have an empty description, so method 0
        // shows its own name and methods 1 and 3 show the fallback.
        for (int i = 0; i < m_n; ++i)
            v.push_back({CString("im") + CString(std::to_string(i).c_str()), i % 2 ? CString() : CString("拼音"), ""});
        return v;
    }
    int ActiveIndex() override { return m_active; }
    bool Activate(int n) override
    {
        // Accepts any index and reports success, so m_active tells afterwards which method the
        // chooser asked for.
        m_active = n;
        return true;
    }
    int m_n, m_active = 0;
};

}  // namespace

TEST(GzHelpersPure, DeptOrderParamTextsAndLevels)
{
    const struct
    {
        const char* dept;
        // The scheme is filled with zeros on the right to five digits: "222" becomes 22200 and "4"
        // becomes 40000. Six digits stay as they are, and an empty or non-numeric text gives 0.
        LONG order;
    } orders[] = {{"222", 22200}, {"4", 40000}, {"", 0}, {"abc", 0}, {"222222", 222222}};
    for (const auto& o : orders)
        EXPECT_EQ(GzDeptOrderOf(o.dept), o.order) << o.dept;
    // Each decimal digit is the length of one level, highest digit first. 22200 therefore means
    // codes of 2, 4 and 6 characters, and the zeros are unused levels.
    EXPECT_EQ(DeptLevels(22200), (std::vector<int>{2, 2, 2, 0, 0}));

    _GzAccountInfo a{};
    a.bKoul = 1;
    a.lKouVal = 0;
    EXPECT_EQ(CGzParamInfoDlg::TextsOf(a).sKouVal, "扣零至分");
    a.lKouVal = 2;
    EXPECT_EQ(CGzParamInfoDlg::TextsOf(a).sKouVal, "扣零至元");
    // lKouVal is still 2 from the case above, so the text can only be 不扣零 if bKoul is looked at
    // first.
    a.bKoul = 0;
    EXPECT_EQ(CGzParamInfoDlg::TextsOf(a).sKouVal, "不扣零") << "whatever lKouVal holds";
    EXPECT_EQ(CGzParamInfoDlg::TextsOf(a).sKoul, "否");
    EXPECT_EQ(MonthName(11), "十一月");
    EXPECT_EQ(PrintFootText("工资套", "主管"), "核算单位:工资套 \n制表:主管");
}

// Today and the first business period come from the local clock (a UTC
// reading is the day before in China until 08:00).
TEST(GzHelpersPure, TodayAndTheFirstPeriodComeFromTheLocalClock)
{
    SYSTEMTIME now{};
    // 07:00 on 1 March in China is 23:00 on 28 February in UTC, so a UTC reading would get both
    // the month and the day wrong.
    now.wYear = 2003, now.wMonth = 3, now.wDay = 1, now.wHour = 7;
    mx::SetClockForTest(&now);
    {
        // The clock must be set before this object is built, because its construction fills the
        // globals checked below.
        CGzGlobals globals;
        EXPECT_EQ(g_nSysYear, 2003);
        EXPECT_EQ(g_nSysMonth, 3);
        EXPECT_EQ(g_nSysDay, 1);
        EXPECT_EQ(g_nYear, 2003);
        EXPECT_EQ(g_nMonth, 3);
    }
    // Puts the real clock back for the tests that follow. The checks above are EXPECT and not
    // ASSERT, so a failed one still reaches this line.
    mx::SetClockForTest(nullptr);
}

TEST_P(PayrollHelpers, CurrentWageSetComesFromTheSettingsDatabase)
{
    // The year database is current, as in most windows.
    _GzAccountInfo* a = GetCurrentWageSet();
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->sName, "测试工资套");
    EXPECT_EQ(a->lDeptOrder, 22200) << "the ledger's code scheme, read on the settings database";
    EXPECT_STREQ(a->sPath, "/data/001\\");
    // The helper reads another database and has to switch back. Otherwise the caller's next
    // statement on the year's tables would run against the settings.
    EXPECT_EQ(set.Db().GetCurrentDBName(), set.YearDbId().c_str()) << "the current database is kept";
    // The returned pointer is the same at each of these calls, so a caller that needs the old
    // values across a second call must copy them first.
    EXPECT_EQ(GetCurrentWageSet(), a) << "one block, fresh contents";
    // With no wage set chosen the result is null, and this path too must leave the year database
    // current.
    g_lWageSetId = -1;
    EXPECT_EQ(GetCurrentWageSet(), nullptr);
    EXPECT_EQ(set.Db().GetCurrentDBName(), set.YearDbId().c_str());
    g_lWageSetId = payrolltest::kWageSet;
    EXPECT_FALSE(IsForeignCurrencySet());
    EXPECT_EQ(GetCurrencySymbol(), "￥");
    CString sql = "SELECT * FROM GzData WHERE GzData.iMonth=1";
    // Both the table name and the qualifier before the column are replaced, hence 2. The text is
    // changed in place and the return value is the count.
    EXPECT_EQ(ReplaceDataTable(sql), 2);
    EXPECT_EQ(sql, "SELECT * FROM GzData1 WHERE GzData1.iMonth=1");
}

TEST_P(PayrollHelpers, DepartmentsByTheirCodeLevels)
{
    ASSERT_TRUE(set.AddDept(1, "01", "总部"));
    ASSERT_TRUE(set.AddDept(2, "0101", "财务部"));
    ASSERT_TRUE(set.AddDept(3, "010101", "出纳'组"));
    ASSERT_TRUE(set.AddDept(4, "010102", "会计组"));
    ASSERT_TRUE(set.AddDept(5, "0102", "销售部"));
    ASSERT_TRUE(set.AddDept(6, "02", "工厂"));
    // The departments above were added without a parent, so the links are set here: 0101 and 0102
    // under 01, then 010101 and 010102 under 0101. 01 and 02 stay at the top.
    ASSERT_TRUE(set.Db().GzExecuteSQL("UPDATE GzDept SET lLinkId=1 WHERE lDeptId IN (2, 5)") == 0);
    ASSERT_TRUE(set.Db().GzExecuteSQL("UPDATE GzDept SET lLinkId=2 WHERE lDeptId IN (3, 4)") == 0);
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 3));
    ASSERT_TRUE(set.AddPerson(2, "002", "李四", 6));

    _GzDept** rows = nullptr;
    LONG n = 0;
    // Success with no rows is a different answer from failure: a top-level code is valid and
    // simply has no parent, while "010" is refused because codes end after 2, 4 or 6 characters.
    EXPECT_TRUE(GetParentDept("01", rows, n));
    EXPECT_EQ(n, 0) << "a first-level code has no parent to read";
    EXPECT_FALSE(GetParentDept("010", rows, n)) << "between level boundaries";
    ASSERT_TRUE(GetParentDept("010101", rows, n));
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(rows[0]->sDeptName, "财务部");
    // The rows belong to the caller and go back to the database object that allocated them.
    set.Db().GzReleaseBuffer(rows);
    std::vector<_GzDept> level;
    // Levels count from 1, so level 2 means the four-character codes.
    ASSERT_TRUE(GetDeptsAtLevel(2, level));
    ASSERT_EQ(level.size(), 2u);
    EXPECT_STREQ(level[0].sDeptId, "0101");
    EXPECT_STREQ(level[1].sDeptId, "0102");

    // Mode 0 gives the department and everything below it, 1 leaves out the department itself, 2
    // gives only the leaves, and 7 the department alone. 0102 appears under mode 2 although it is
    // one level higher than the other two, because it has no children.
    const struct
    {
        int mode;
        std::vector<std::string> codes;
    } ranges[] = {{0, {"01", "0101", "010101", "010102", "0102"}},
                  {1, {"0101", "010101", "010102", "0102"}},
                  {2, {"010101", "010102", "0102"}},
                  {7, {"01"}}};
    // The same answers from the departments a fill read once, which then
    // cost no statement of their own.
    CGzDepts depts;
    ASSERT_TRUE(depts.Read());
    // With a null pointer the helpers query the database themselves; with the second entry they
    // answer from the rows read above. Both rounds must agree.
    const CGzDepts* const reads[] = {nullptr, &depts};
    for (const CGzDepts* read : reads) {
        const long long start = set.Requests();
        for (const auto& r : ranges) {
            std::vector<_GzDept> range;
            ASSERT_EQ(GetDeptRange(1, range, r.mode, read), 0);
            std::vector<std::string> codes;
            for (const _GzDept& d : range)
                codes.push_back(d.sDeptId);
            EXPECT_EQ(codes, r.codes) << "mode " << r.mode;
        }
        // The leaves below, each name the inside of one quoted literal.
        EXPECT_EQ(GetSubDeptNames("总部", read), "出纳''组', '会计组', '销售部");
        // A department without children gives an empty text, not its own name.
        EXPECT_EQ(GetSubDeptNames("工厂", read), "");
        EXPECT_TRUE(DeptHasChildren("财务部", read));
        EXPECT_FALSE(DeptHasChildren("会计组", read));
        EXPECT_FALSE(DeptHasChildren("无此部门", read));
        std::vector<_GzDept> level;
        ASSERT_TRUE(GetDeptsAtLevel(3, level, read));
        EXPECT_EQ(level.size(), 2u);
        if (read) {
            // Four ranges, two name lists, three child checks and one level list ran since start,
            // and together they may cost only these two requests.
            EXPECT_EQ(set.Requests() - start, 2) << "the wage set's levels alone";
        }
    }
    EXPECT_EQ(depts.ById(3)->lLinkId, 2);
    // The apostrophe would end the literal early if the name were put into the statement unquoted.
    EXPECT_EQ(GetDeptIdByName("出纳'组"), 3);
    EXPECT_EQ(GetDeptIdByName("无此部门"), -1);

    _GzPerson* persons = nullptr;
    // 张三 sits in department 3, two levels below department 1, so the read covers the whole
    // subtree. 李四 in 工厂 lies outside it.
    ASSERT_EQ(GetDeptPersons(1, persons, n), 0);
    ASSERT_EQ(n, 1);
    EXPECT_STREQ(persons[0].sPersonName, "张三");
    EXPECT_EQ(persons[0].lDeptId, 3);
    // This array is the caller's to free with delete[], unlike the rows of GetParentDept, which go
    // through GzReleaseBuffer.
    delete[] persons;
}

TEST_P(PayrollHelpers, ItemsCombosAndTitles)
{
    ASSERT_TRUE(set.AddItem(20, "基本工资", 8));
    ASSERT_TRUE(set.AddItem(21, "工龄", 1));
    ASSERT_TRUE(set.AddItem(22, "备注", 0));
    // The reader is installed before the item lookups below and taken out again at the end of the
    // test, so it does not outlive this test's wage set.
    InstallGzItemReader();
    EXPECT_EQ(GetItemIdByName("基本工资"), 20);
    EXPECT_EQ(GetItemIdByName("无此项目"), -1);
    EXPECT_EQ(GetItemStyleByName("工龄"), 1);
    // A missing item needs a value that is no style: 0 is already the style of the text item 备注.
    EXPECT_EQ(GetItemStyleByName("无此项目"), -999);
    EXPECT_EQ(GetPersonTypeIdByName("无类别"), 1);

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "宿主", WS_POPUP, CRect(0, 0, 600, 400), nullptr, 0));
    CComboBox months;
    ASSERT_TRUE(months.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &host, 1));
    EXPECT_EQ(FillMonthCombo(&months), 1);
    EXPECT_EQ(months.GetCount(), 4) << "from the wage set's first month to the business month";
    g_nYear = 2004;
    EXPECT_EQ(FillMonthCombo(&months), 1);
    EXPECT_EQ(months.GetCount(), 4) << "a later year lists 一月 to the business month";
    // A year before the wage set began has no months to list, which the return value 0 reports.
    g_nYear = 2002;
    EXPECT_EQ(FillMonthCombo(&months), 0);
    g_nYear = 2003;

    // Static, so a run for a further engine uses the library already loaded.
    static HMODULE lib = LoadLibrary("MxGrid.ocx");
    (void)lib;
    CMxGrid grid;
    ASSERT_TRUE(grid.Create("", WS_CHILD, CRect(0, 0, 500, 300), &host, 2));
    const CString captions[] = {"编号", "姓名", "部门"};
    // The highest bit stands for the first column. 0xA0000000 starts with the bits 101, so columns
    // 0 and 2 get their titles and column 1 stays empty.
    SetGridTitleCellsMasked(&grid, captions, 3, 0xA0000000u);
    grid.SetOpFocus(TRUE);
    EXPECT_EQ(grid.GetGridTitleCellCaption("WItem0"), "编号");
    EXPECT_EQ(grid.GetGridTitleCellCaption("WItem2"), "部门");
    EXPECT_EQ(grid.GetGridTitleCellCaption("WItem1"), "") << "masked out";
    grid.DestroyWindow();
    months.DestroyWindow();
    host.DestroyWindow();
    SetGzItemReader({});
}

TEST_P(PayrollHelpers, AmountChoiceAndInputMethods)
{
    ASSERT_TRUE(set.AddItem(20, "基本工资", 8));
    ASSERT_TRUE(set.AddItem(21, "工龄", 1));
    InstallGzItemReader();
    std::vector<std::string> listed;
    mx::ui::test::SetDialogScript(IDD_GZ_ITEMSELECT, [&](CWnd* d) {
        CListBox* list = static_cast<CListBox*>(d->GetDlgItem(IDC_GZ_ITEMS_AVAILABLE));
        for (int i = 0; i < list->GetCount(); ++i) {
            CString t;
            list->GetText(i, t);
            listed.push_back(t.GetString());
        }
        static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
    });
    CGzMoneyItemSelectDlg money;
    money.DoModal();
    // The system amounts come first, then the wage set's own. 工龄 is numeric too, but its style 1
    // is not an amount, so it is missing.
    EXPECT_EQ(listed, (std::vector<std::string>{"代扣税", "上月扣零", "本月扣零", "应发合计", "扣款合计", "实发合计", "基本工资"}));
    SetGzItemReader({});

    CFakeIme ime(30);
    // The service is global and ime is a local object, so the earlier service is kept and put back
    // before the test ends.
    mx::ui::CInputMethodService* before = mx::ui::SetInputMethodService(&ime);
    EXPECT_EQ(CGzImeDlg::NameOf(0), "拼音");
    EXPECT_EQ(CGzImeDlg::NameOf(1), "英文(美国)") << "a method without description";
    CGzImeDlg chooser;
    ASSERT_TRUE(chooser.CreateChooser(nullptr));
    EXPECT_EQ(ItemText(&chooser, IDC_GZ_IME_NAME), "拼音");
    // The answer is queued before the menu opens. It picks method 3, an odd one, so the name shown
    // afterwards is the fallback.
    mx::ui::test::QueuePopupMenuAnswer(ID_GZ_IME_FIRST + 3);
    chooser.OpenMenu();
    mx::ui::PumpMessages();
    EXPECT_EQ(chooser.Entries().size(), 25u) << "the first 25";
    // The entries were listed when the menu opened, so they still mark method 0 as current
    // although method 3 has been activated since.
    EXPECT_TRUE(chooser.Entries()[0].bCurrent);
    EXPECT_EQ(ime.m_active, 3);
    EXPECT_EQ(ItemText(&chooser, IDC_GZ_IME_NAME), "英文(美国)");
    chooser.DestroyWindow();
    mx::ui::SetInputMethodService(before);

    // The insertion edit remembers itself on losing the focus.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "宿主", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 100), nullptr, 0));
    CGzInsertEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), &host, 5));
    edit.SetWindowText("基本工资*2");
    edit.SetSel(8, 8);  // bytes: after 基本工资
    // The message is sent directly, so the edit runs its focus-loss handling without another
    // window having to take the focus.
    edit.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(g_pFormulaTarget, edit.m_hWnd);
    ::SendMessage(g_pFormulaTarget, WM_GZ_INSERTTEXT, reinterpret_cast<WPARAM>("+工龄"), 0);
    // The text lands at the remembered caret: four Chinese characters of two bytes each make
    // offset 8, just before *2.
    EXPECT_EQ(WindowText(&edit), "基本工资+工龄*2");
    edit.DestroyWindow();
    host.DestroyWindow();
}

// The macro stands before the last test of the suite, which is still covered: googletest expands
// parameterized tests when it initializes, after all of them have registered.
DBTEST_ENGINES(PayrollHelpers);

TEST_P(PayrollHelpers, DepartmentTreeWithPersonsAndTypes)
{
    ASSERT_TRUE(set.AddDept(1, "01", "总部"));
    ASSERT_TRUE(set.AddDept(2, "0101", "财务部"));
    ASSERT_TRUE(set.AddDept(3, "02", "工厂"));
    ASSERT_EQ(set.Db().GzExecuteSQL("UPDATE GzDept SET lLinkId=1 WHERE lDeptId=2"), 0);
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    ASSERT_TRUE(set.AddPerson(2, "002", "李四", 3, 7));  // a type the wage set lacks
    EXPECT_EQ(MakeLabel("财务部", "0101"), "财务部 [0101]");
    EXPECT_EQ(GetLabelName("财务部 [0101]"), "财务部");
    EXPECT_EQ(GetLabelCode("财务部 [0101]"), "0101");
    // A label without a bracketed code has no name part either, so the result is empty and not the
    // whole text.
    EXPECT_EQ(GetLabelName("无代码"), "");

    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "宿主", WS_POPUP, CRect(0, 0, 300, 400), nullptr, 0));
    CNTree tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS, CRect(0, 0, 280, 380), &host, 3));
    // The two TRUE arguments bring in the person types and persons; the fills further down pass
    // FALSE and get departments only.
    ASSERT_EQ(FillDeptTree(&tree, "全部", 0, 0, TRUE, TRUE), 1);
    // Walks the tree: label and data of every item in display order.
    std::vector<std::string> items;
    for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextTreeItem(h))
        items.push_back(std::string(tree.GetItemText(h).GetString()) + "=" + std::to_string(tree.GetItemData(h)));
    // The item data keeps the kinds apart by offset: a department has its plain id, a type 100000
    // plus its id, and a person 200000 plus the id. Type 1 is thus 100001 and person 1 is 200001.
    EXPECT_EQ(items, (std::vector<std::string>{"全部=0", "总部 [01]=1", "财务部 [0101]=2", "无类别=100001",
                                               "张三 [001]=200001", "工厂 [02]=3"}))
        << "李四 has no type row and stays out";
    EXPECT_EQ(tree.GetItemData(tree.GetSelectedItem()), 200001u) << "the first person is selected";

    // The departments' levels come from one read: as many statements with a
    // branch of three more levels below 工厂, each node under its parent.
    const auto fill = [&](long long& statements) {
        // The tree is emptied outside the counted stretch, so the difference holds the statements
        // of the fill alone.
        tree.DeleteAllItems();
        const long long before = set.Requests();
        EXPECT_EQ(FillDeptTree(&tree, "全部", 0, 0, FALSE, FALSE), 1);
        statements = set.Requests() - before;
        std::vector<std::string> nodes;  // label and the parent's data
        for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextTreeItem(h)) {
            HTREEITEM up = tree.GetParentItem(h);
            nodes.push_back(std::string(tree.GetItemText(h).GetString()) + "<" +
                            (up ? std::to_string(tree.GetItemData(up)) : std::string("-")));
        }
        return nodes;
    };
    long long few = 0, many = 0;
    EXPECT_EQ(fill(few), (std::vector<std::string>{"全部<-", "总部 [01]<0", "财务部 [0101]<1", "工厂 [02]<0"}));
    // 0202 is added before 0201 and so has the lower id. Only an order by code puts 二车间 ahead of
    // 一车间.
    ASSERT_TRUE(set.AddDept(4, "0202", "一车间", 3));
    ASSERT_TRUE(set.AddDept(5, "0201", "二车间", 3));
    ASSERT_TRUE(set.AddDept(6, "020101", "甲班", 5));
    // This code has eight characters, one level more than the scheme 2, 2, 2 provides, so the node
    // can find its place only through its link to department 6.
    ASSERT_TRUE(set.AddDept(7, "02010101", "甲一组", 6));
    EXPECT_EQ(fill(many), (std::vector<std::string>{"全部<-", "总部 [01]<0", "财务部 [0101]<1", "工厂 [02]<0",
                                                    "二车间 [0201]<3", "甲班 [020101]<5", "甲一组 [02010101]<6",
                                                    "一车间 [0202]<3"}))
        << "children in code order";
    // The first fill had four nodes and the second eight. A read per level or per node would make
    // the second count larger.
    EXPECT_EQ(few, many) << "statements of a tree of eight nodes";
    tree.DestroyWindow();
    host.DestroyWindow();
}
