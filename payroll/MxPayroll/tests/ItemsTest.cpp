// Guards against wage item changes that leave a column without its item or
// an item without its column, order rows with gaps, a total formula that
// misses or keeps a term, formulas naming a renamed or deleted item, or a
// text length changed with a statement the engine refuses.
#include "GzCalc.h"
#include "GzFormulaOps.h"
#include "GzItemOps.h"
#include "MqCwTrans.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

class PayrollItems : public PayrollBoundTest
{
protected:
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    std::string Cell(const std::string& sql) { return set.YearCell(sql); }
    std::string Formula(int item)
    {
        return Cell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = " + std::to_string(item));
    }
    // The display order as "id,id,..." and whether lOrder runs 0 .. n-1.
    std::string Order(bool& dense)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        g_pGzDB->ClearAccount();
        g_pGzDB->GzGetData("SELECT lItemId, lOrder FROM GzItemOrder WHERE lAccountId = 1 ORDER BY lOrder", cells, cols,
                           rows);
        g_pGzDB->SetAccount(1);
        std::string out;
        dense = true;
        for (int r = 0; r < rows; ++r) {
            out += std::string(r ? "," : "") + cells[r * cols];
            dense = dense && std::atoi(cells[r * cols + 1]) == r;
        }
        g_pGzDB->GzReleaseBuffer(cells, cols, rows);
        return out;
    }
    bool HasColumn(int id) { return Cell("SELECT COUNT(F_" + std::to_string(id) + ") FROM GzData1") != "?"; }
    LONG Create(const char* name, int style, int prop, int position, LONG length = 10)
    {
        GzItem item;
        item.sName = name;
        item.iStyle = style;
        item.iProp = prop;
        item.lLength = length;
        LONG id = -1;
        CString error;
        if (!GzCreateItem(item, position, id, error))
            ADD_FAILURE() << name << ": " << error.GetString();
        return id;
    }
};

TEST_P(PayrollItems, CreationInOneTransaction)
{
    bool dense = false;
    EXPECT_EQ(Order(dense), "1,2,3,10,11,12");
    EXPECT_EQ(Create("奖金", 8, 0, 3), 15);
    EXPECT_EQ(Formula(10), "奖金");
    EXPECT_EQ(Create("津贴", 8, 0, 4), 16);
    EXPECT_EQ(Formula(10), "奖金+津贴");
    EXPECT_EQ(Create("扣款", 8, 1, 99), 17);
    EXPECT_EQ(Formula(11), "代扣税+扣款");
    EXPECT_EQ(Create("备注", 0, 2, 0, 10), 18);
    EXPECT_EQ(Order(dense), "18,1,2,3,15,16,10,11,12,17");
    EXPECT_TRUE(dense);
    EXPECT_EQ(Cell("SELECT F_15 FROM GzData1 WHERE iMonth = 1"), "?");  // no rows yet: the column is there
    EXPECT_TRUE(HasColumn(18));

    // A failure at any statement leaves neither the column nor a row.
    GzItem item;
    item.sName = "加班费";
    item.iProp = 0;
    LONG id = -1;
    CString error;
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        const BOOL made = GzCreateItem(item, 0, id, error);
        CMqCwTrans::FailStatement(0);
        if (made)
            break;
        EXPECT_FALSE(HasColumn(19));
        EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzSetItem WHERE lAccountId = 1 AND lItemId = 19"), "0");
        EXPECT_EQ(Formula(10), "奖金+津贴");
        EXPECT_EQ(Order(dense), "18,1,2,3,15,16,10,11,12,17");
        ASSERT_LT(k, 40);
    }
    EXPECT_GT(k, 10);  // every statement of the creation was failed once
    EXPECT_EQ(id, 19);
    EXPECT_EQ(Formula(10), "奖金+津贴+加班费");

    // Refusals before anything is made.
    const struct
    {
        const char* name;
        int style, prop;
        const char* message;
    } refused[] = {
        {"  ", 8, 2, "你必须设置工资项名称!"},
        {"123", 8, 2, "工资项目不能是数据!"},
        {"部门", 8, 2, "工资项名称不能是部门"},
        {" 奖金 ", 8, 2, "本项目名称已存在，请重新命名!"},
        {"说明", 0, 0, "设置结果无效!"},
        {"一二三四五六七八九十一", 8, 2, "工资项目长度不能超过20位!"},
    };
    for (const auto& r : refused) {
        GzItem bad;
        bad.sName = r.name;
        bad.iStyle = r.style;
        bad.iProp = r.prop;
        EXPECT_FALSE(GzCreateItem(bad, 0, id, error)) << r.name;
        EXPECT_STREQ(error.GetString(), r.message);
    }
    ASSERT_TRUE(set.Db().GzExecuteSQL("DELETE FROM GzFormula WHERE lItemId = 11") == 0);
    GzItem deduction;
    deduction.sName = "罚款";
    deduction.iProp = 1;
    EXPECT_FALSE(GzCreateItem(deduction, 0, id, error));
    EXPECT_FALSE(HasColumn(20));
}

TEST_P(PayrollItems, DeletionMovesPropertyAndRename)
{
    const LONG bonus = Create("奖金", 8, 0, 6), basic = Create("基本工资", 8, 0, 6), note = Create("备注", 0, 2, 8, 10);
    ASSERT_TRUE(set.Db().GzExecuteSQL(("UPDATE GzFormula SET sFormula = '奖金 + 基本工资' WHERE lItemId = 10")) == 0);
    bool dense = false;
    CString error;
    // Moves keep the order dense; the ends do nothing.
    EXPECT_FALSE(GzMoveItem(1, true, error));
    EXPECT_TRUE(GzMoveItem(bonus, false, error));
    EXPECT_EQ(Order(dense), "1,2,3,10,11,12,16,17,15");
    EXPECT_TRUE(dense);
    EXPECT_FALSE(GzMoveItem(bonus, false, error));
    EXPECT_TRUE(GzMoveItem(note, true, error));
    EXPECT_TRUE(GzMoveItem(note, false, error));

    // A property change moves the term between the totals.
    EXPECT_TRUE(GzChangeItemProperty(bonus, 1, error)) << error.GetString();
    EXPECT_EQ(Formula(10), "基本工资");
    EXPECT_EQ(Formula(11), "代扣税 + 奖金");
    EXPECT_FALSE(GzChangeItemProperty(note, 0, error));
    EXPECT_STREQ(error.GetString(), "设置结果无效!");
    EXPECT_FALSE(GzChangeItemProperty(10, 2, error));

    // Rename rewrites every formula naming the item, literals untouched,
    // and the next calculation runs on it.
    ASSERT_TRUE(set.Db().GzExecuteSQL("INSERT INTO GzFormula (lId, lItemId, sFormula, lOrder, sFormulaEx) VALUES (9, "
                                      "17, 'IF(基本工资>3000,[高],[基本工资])', 9, '')") == 0);
    EXPECT_TRUE(GzRenameItem(basic, "底薪", error)) << error.GetString();
    EXPECT_EQ(Formula(10), "底薪");
    EXPECT_EQ(Formula(17), "IF(底薪>3000,[高],[基本工资])");
    EXPECT_FALSE(GzRenameItem(3, "x", error));
    EXPECT_FALSE(GzRenameItem(bonus, "底薪", error));
    ASSERT_TRUE(set.Db().GzExecuteSQL("DELETE FROM GzFormula WHERE lItemId = 17") == 0);
    ASSERT_TRUE(set.AddDept(1, "01", "总部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
    ASSERT_TRUE(set.SetValue(1, basic, 4, "3000"));
    mx::CMessageBoxResponder responder([](const CString&) {});
    ASSERT_TRUE(CalcPersonWage(1, GetCurrentWageSet(), nullptr, nullptr, 0, nullptr, -1.0, nullptr));
    EXPECT_EQ(std::atof(Cell("SELECT F_10 FROM GzData1 WHERE iMonth = 4 AND lPersonId = 1").c_str()), 3000);

    // Deletion: refused while an earlier month has rows or another formula
    // names the item; then the term leaves the totals and the order stays
    // dense.
    EXPECT_FALSE(GzDeleteItem(bonus, error));
    EXPECT_STREQ(error.GetString(), "本项目名称正在使用，不能删除!");
    g_nMonth = 1;
    ASSERT_TRUE(set.Db().GzExecuteSQL("INSERT INTO GzFormula (lId, lItemId, sFormula, lOrder, sFormulaEx) VALUES (9, "
                                      "12, '应发合计-扣款合计-奖金 ', 9, '')") == 0);
    EXPECT_FALSE(GzDeleteItem(bonus, error));
    EXPECT_STREQ(error.GetString(), "本项目正在公式中使用，不能删除!");
    ASSERT_TRUE(set.Db().GzExecuteSQL("DELETE FROM GzFormula WHERE lId = 9") == 0);
    EXPECT_FALSE(GzDeleteItem(12, error));
    EXPECT_TRUE(GzDeleteItem(bonus, error)) << error.GetString();
    EXPECT_EQ(Formula(11), "代扣税");
    EXPECT_FALSE(HasColumn(static_cast<int>(bonus)));
    EXPECT_EQ(Order(dense), "1,2,3,10,11,12,16,17");
    EXPECT_TRUE(dense);
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzFormula WHERE lAccountId = 1 AND lOrder >= 3"), "0");
}

TEST_P(PayrollItems, TextLengthChange)
{
    const LONG note = Create("备注", 0, 2, 6, 5);
    ASSERT_TRUE(set.AddDept(1, "01", "总部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
    CString error;
    ASSERT_TRUE(GzChangeItemLength(note, 20, error)) << error.GetString();
    EXPECT_EQ(Cell("SELECT lLength FROM GzSetItem WHERE lAccountId = 1 AND lItemId = 15"), "20");
    EXPECT_TRUE(set.SetValue(1, note, 4, "123456789012345"));
    EXPECT_EQ(Cell("SELECT F_15 FROM GzData1 WHERE iMonth = 4 AND lPersonId = 1"), "123456789012345");
    EXPECT_FALSE(GzChangeItemLength(note, 51, error));
    if (Pg()) {
        // Narrower than a stored text: the engine refuses, nothing changes.
        EXPECT_FALSE(GzChangeItemLength(note, 5, error));
        EXPECT_FALSE(error.IsEmpty());
        EXPECT_EQ(Cell("SELECT lLength FROM GzSetItem WHERE lAccountId = 1 AND lItemId = 15"), "20");
    }
    // The rows of the rebuilt table stay (SQLite makes the table again).
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzData1"), "12");
}

TEST_P(PayrollItems, FormulaRows)
{
    const LONG bonus = Create("奖金", 8, 2, 6);
    auto rows = [&] {
        std::string out;
        char** cells = nullptr;
        int cols = 0, n = 0;
        g_pGzDB->ClearAccount();
        g_pGzDB->GzGetData("SELECT lItemId, lOrder, sFormula FROM GzFormula WHERE lAccountId = 1 ORDER BY lOrder", cells,
                           cols, n);
        g_pGzDB->SetAccount(1);
        for (int r = 0; r < n; ++r)
            out += std::string(cells[r * cols]) + "@" + cells[r * cols + 1] + ":" +
                   (cells[r * cols + 2] ? cells[r * cols + 2] : "") + ";";
        g_pGzDB->GzReleaseBuffer(cells, cols, n);
        return out;
    };
    CString error;
    ASSERT_TRUE(GzAddFormulaRow(bonus, 1, error)) << error.GetString();
    EXPECT_EQ(rows(), "10@0:;15@1:;11@2:代扣税;12@3:应发合计-扣款合计;");
    // Stored after a test evaluation; errors name the innermost text.
    struct Store
    {
        LONG order;
        const char* text;
        const char* error;
    };
    const std::string tooLong(255, '1');
    const Store stores[] = {
        {1, " 应发合计*0.1 ", ""},
        {1, "奖金+未知", "表达式\"未知\"错误！"},
        {1, "1/0", "表达式\"1/0\"错误！"},
        {1, "IF(部门=[财务部],100,0)", ""},
        {0, tooLong.c_str(), "无效公式，公式太长!"},
    };
    for (const Store& st : stores) {
        SCOPED_TRACE(st.text);
        EXPECT_EQ(GzStoreFormula(st.order, st.text, error) != FALSE, *st.error == '\0');
        EXPECT_STREQ(error.GetString(), st.error);
    }
    EXPECT_EQ(rows(), "10@0:;15@1:IF(部门=[财务部],100,0);11@2:代扣税;12@3:应发合计-扣款合计;");
    // A second row of the item may not repeat its text.
    ASSERT_TRUE(GzAddFormulaRow(bonus, 4, error));
    EXPECT_FALSE(GzStoreFormula(4, "IF(部门=[财务部],100,0)", error));
    EXPECT_STREQ(error.GetString(), "此工资项已经存在输入的公式!");
    EXPECT_TRUE(GzMoveFormulaRow(4, true, error));
    EXPECT_FALSE(GzMoveFormulaRow(0, true, error));
    EXPECT_EQ(rows(), "10@0:;15@1:IF(部门=[财务部],100,0);11@2:代扣税;15@3:;12@4:应发合计-扣款合计;");
    EXPECT_FALSE(GzDeleteFormulaRow(0, error));
    EXPECT_STREQ(error.GetString(), "系统项目不能删除！");
    EXPECT_TRUE(GzDeleteFormulaRow(1, error));
    EXPECT_EQ(rows(), "10@0:;11@1:代扣税;15@2:;12@3:应发合计-扣款合计;");
}

DBTEST_ENGINES(PayrollItems);

}  // namespace
