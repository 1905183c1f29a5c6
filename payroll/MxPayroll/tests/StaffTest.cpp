// Guards against a roster that takes a word found inside the yes/no lists
// for a flag, numbers new persons after the wrong codes, gives a new person
// the id of one who has rows only in another month, writes a person in
// pieces (a failure leaving half a person), leaves the month's tax row of a
// deleted person, or lets a person type in use, "无类别" or a name that
// differs only by blanks through; and the roster driven from the main
// window: checks, flags in both tables, the figures of the calculation, a
// department created on the way, a new person and a deletion.
#include <cmath>
#include <cstdlib>

#include "GzDeptManageDlg.h"
#include "GzOptionDlg.h"
#include "GzPersonManageDlg.h"
#include "GzPersonTypeDlg.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MqCwTrans.h"
#include "MxClock.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;

// The cells of a query's first row joined by "/", the wage-set condition off.
std::string RowOf(CMqGzDB& db, const std::string& sql)
{
    const LONG id = db.GetAccount();
    db.ClearAccount();
    char** cells = nullptr;
    int cols = 0, rows = 0;
    std::string out = "?";
    if (db.GzGetData(sql.c_str(), cells, cols, rows) == 0 && rows > 0) {
        out.clear();
        for (int c = 0; c < cols; ++c)
            out += std::string(c ? "/" : "") + (cells[c] ? cells[c] : "NULL");
    }
    db.GzReleaseBuffer(cells, cols, rows);
    db.SetAccount(id);
    return out;
}

TEST(PayrollStaffRules, YesNoWordsAndNextCodes)
{
    static const struct
    {
        const char* text;
        int value;
    } kWords[] = {{"是", 1}, {"yes", 1}, {"t", 1}, {"1", 1}, {"TRUE", 1}, {"", 0}, {"否", 0}, {"F", 0}, {"no", 0}, {"a", -1}, {"al", -1}, {"#", -1}, {"##", -1}, {"yes##", -1}};
    for (const auto& w : kWords)
        EXPECT_EQ(GzYesNoValue(w.text), w.value) << w.text;

    static const struct
    {
        std::vector<CString> codes;
        const char* prefix;
        BOOL zero;
        int length;
        const char* next;
    } kCodes[] = {
        {{"A0001", "A0007", "B0100"}, "A", FALSE, 5, "A0008"},
        {{"0001", "0012"}, "", TRUE, 4, "0013"},
        {{"0001", "0012"}, "A", TRUE, 4, "0013"},  // leading zeros: the prefix plays no part
        {{}, "A", FALSE, 5, "A0001"},
        {{"x1", "abc"}, "", FALSE, 3, "001"},
        {{"99"}, "", TRUE, 2, "100"},  // no padding once the number is as long
    };
    for (const auto& c : kCodes)
        EXPECT_STREQ(GzNextPersonCode(c.codes, c.prefix, c.zero, c.length).GetString(), c.next) << c.next;

    GzRosterCheck check;
    check.lPersonLen = 3;
    check.others = {"001", "张三"};
    GzRosterColumn code, name, number;
    code.nField = kGzFieldCode;
    name.nField = kGzFieldName;
    EXPECT_EQ(GzRosterProblems(code, "01", check), "人员编号长度应该为3, 或者人员编号中包含无效的空格；\n");
    EXPECT_EQ(GzRosterProblems(code, "001", check), "有相同的人员编号；\n");
    EXPECT_EQ(GzRosterProblems(name, "张三", check), "有相同的人员姓名, 或者姓名中包含无效的空格；\n");
    EXPECT_EQ(GzRosterProblems(name, "", check), "内容为空的人员姓名；\n");
    EXPECT_EQ(GzRosterProblems(name, "王五", check), "");
    number.kind = EGzColumnKind::Info;
    number.nStyle = 3;
    static const struct
    {
        const char* rules;
        const char* text;
        bool refused;
    } kRanges[] = {{"5;10", "4", true}, {"5;10", "10.9", false}, {"5;10", "11", true}, {";100", "-9999", false}, {";100", "101", true}, {"", "123456", false}};
    for (const auto& r : kRanges) {
        number.sContent = r.rules;
        EXPECT_EQ(!GzRosterProblems(number, r.text, check).IsEmpty(), r.refused) << r.rules << " " << r.text;
    }
}

TEST(PayrollStaffRules, CodePrefixes)
{
    static const struct
    {
        const char* prefix;
        int length;
        const char* refusal;
        bool ask;
    } kPrefixes[] = {
        {"A1", 5, "", false},
        {"A12", 5, "", true},
        {"A1234", 5, "前缀长度不能大于编码长度5.", false},
        {"1A", 5, "预设前缀不能以数字开头！", false},
        {"", 5, "", false},
        {"", 2, "", true},
    };
    for (const auto& p : kPrefixes) {
        bool ask = !p.ask;
        EXPECT_EQ(GzCheckCodePrefix(p.prefix, p.length, ask), p.refusal) << p.prefix;
        EXPECT_EQ(ask, p.ask) << p.prefix;
    }
}

class PayrollStaff : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
        ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
        // 李四 has rows only in March: not on April's roster.
        ASSERT_TRUE(set.AddPerson(2, "002", "李四", 2));
        ASSERT_TRUE(Year("DELETE FROM GzData1 WHERE lPersonId=2 AND iMonth<>3"));
        ASSERT_TRUE(Year("DELETE FROM GzPsnAssMsg WHERE lPersonId=2 AND iMonth<>3"));
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    bool Year(const std::string& sql)
    {
        g_pGzDB->ClearAccount();
        const bool ok = g_pGzDB->GzExecuteSQL(sql.c_str()) == 0;
        g_pGzDB->SetAccount(1);
        return ok;
    }
    std::string Cell(const std::string& sql) { return set.YearCell(sql); }
    std::string Counts()
    {
        return Cell("SELECT COUNT(*) FROM GzPerson") + "/" + Cell("SELECT COUNT(*) FROM GzData1 WHERE iMonth=4") + "/" +
               Cell("SELECT COUNT(*) FROM GzPsnAssMsg WHERE iMonth=4") + "/" +
               Cell("SELECT COUNT(*) FROM GzSds WHERE iMonth=4");
    }
    static std::vector<CString> NewPerson(const std::vector<GzRosterColumn>& cols)
    {
        std::vector<CString> v(cols.size());
        const char* const fixed[kGzFieldCount] = {"'003'", "'王五'", "2", "''", "1", "0", "0", "1"};
        for (int i = 0; i < kGzFieldCount; ++i)
            v[i] = fixed[i];
        return v;
    }
};

TEST_P(PayrollStaff, NewPersonAndDeletionAreWholeAndTheIdIsFree)
{
    std::vector<GzRosterColumn> cols;
    ASSERT_TRUE(GzReadRosterColumns(cols, TRUE));
    ASSERT_EQ(cols.size(), static_cast<std::size_t>(kGzFieldCount));
    std::vector<GzRosterRow> rows;
    ASSERT_TRUE(GzReadRoster(cols, TRUE, rows));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].cells[kGzFieldDept], "销售部");
    EXPECT_EQ(rows[0].cells[kGzFieldTax], "是");
    EXPECT_EQ(rows[0].cells[kGzFieldStop], "否");

    const std::string before = Counts();
    EXPECT_EQ(before, "2/1/1/0");
    // A failure at any statement of the insert leaves nothing of the person.
    CString error;
    LONG id = -1;
    int k = 1;
    for (;; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        const EGzWrite w = GzInsertPerson(cols, NewPerson(cols), id, error);
        CMqCwTrans::FailStatement(0);
        if (w == EGzWrite::Stored)
            break;
        EXPECT_EQ(w, EGzWrite::Failed);
        EXPECT_EQ(Counts(), before);
        ASSERT_LT(k, 12);
    }
    EXPECT_EQ(k, 9);  // each of the four reads, three inserts and the commit failed once
    // 1 + the greatest of GzPerson, not of the roster's one row (李四 is 2).
    EXPECT_EQ(id, 3);
    EXPECT_EQ(RowOf(set.Db(), "SELECT sPersonId, sPersonName, lDeptId, bTax, bCountry, bStop, lTypeId FROM GzPerson "
                              "WHERE lPersonId=3"),
              "003/王五/2/1/0/0/1");
    EXPECT_EQ(RowOf(set.Db(), "SELECT lDeptId, bTax, lTypeId FROM GzData1 WHERE lPersonId=3 AND iMonth=4"), "2/1/1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzPsnAssMsg WHERE lPersonId=3 AND iMonth=4"), "1");

    // Deleting 张三 keeps his GzPerson row (other months have data) and
    // removes the month's tax row; 王五, only in April, goes entirely.
    ASSERT_TRUE(Year("INSERT INTO GzSds (lAccountId, lId, lPersonId, iMonth, mTax) VALUES (1, 1, 1, 4, 5)"));
    bool gone = true;
    ASSERT_EQ(GzDeletePerson(1, gone, error), EGzWrite::Stored) << error.GetString();
    EXPECT_FALSE(gone);
    EXPECT_EQ(Counts(), "3/1/1/0");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzData1 WHERE lPersonId=1"), "11");
    for (k = 1;; ++k) {
        SCOPED_TRACE(k);
        CMqCwTrans::FailStatement(k);
        const EGzWrite w = GzDeletePerson(3, gone, error);
        CMqCwTrans::FailStatement(0);
        if (w == EGzWrite::Stored)
            break;
        EXPECT_FALSE(gone);
        EXPECT_EQ(Counts(), "3/1/1/0");
        ASSERT_LT(k, 10);
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(Counts(), "2/0/0/0");
}

TEST_P(PayrollStaff, ACellGoesToBothTablesOrToNeither)
{
    std::vector<GzRosterColumn> cols;
    ASSERT_TRUE(GzReadRosterColumns(cols, TRUE));
    CString error;
    CMqCwTrans::FailStatement(2);
    EXPECT_EQ(GzStorePersonCell(1, cols[kGzFieldStop], "1", error), EGzWrite::Failed);
    CMqCwTrans::FailStatement(0);
    const std::string flags = "SELECT p.bStop, d.bStop FROM GzPerson p, GzData1 d WHERE p.lPersonId=1 AND "
                              "d.lPersonId=1 AND d.iMonth=4";
    EXPECT_EQ(RowOf(set.Db(), flags), "0/0");
    EXPECT_EQ(GzStorePersonCell(1, cols[kGzFieldStop], "1", error), EGzWrite::Stored);
    EXPECT_EQ(RowOf(set.Db(), flags), "1/1");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzData1 WHERE lPersonId=1 AND bStop=1"), "1");  // the month's row alone
    // A name is GzPerson's alone; a quote is a quote.
    EXPECT_EQ(GzStorePersonCell(1, cols[kGzFieldName], CMqCwDB::SQLQuote("O'Neil"), error), EGzWrite::Stored);
    EXPECT_EQ(Cell("SELECT sPersonName FROM GzPerson WHERE lPersonId=1"), "O'Neil");
}

// Another workstation holds the roster's tables: the lock is waited out
// on a clock that only counts, the user declines to wait, and nothing is
// written.
TEST_P(PayrollStaff, ASecondWorkstationsLockWritesNothing)
{
    CMqGzDB other;
    char id[64] = {};
    char* p = id;
    ASSERT_TRUE(other.OpenRemoteSql(set.Set().YearName().c_str(), p, GetProductKey().GetString()));
    ASSERT_NE(other.GzLock("GzPerson", 2, 0), 0);
    static ULONGLONG ticks = 1000;
    const mx::ClockTable clock{nullptr, [] { return ticks; }, [](DWORD ms) { ticks += ms; }};
    mx::SetClockTable(&clock);
    static int exitCode = -1;
    mqcw::SetExitFuncForTest([](int code) { exitCode = code; });
    mx::CMessageBoxResponder boxes([](const CString& problem) { ADD_FAILURE() << problem.GetString(); });
    for (int i = 0; i < 3; ++i)
        boxes.Push(IDCANCEL);  // "数据表正在锁定,请稍后重试!": no more waiting

    std::vector<GzRosterColumn> cols;
    ASSERT_TRUE(GzReadRosterColumns(cols, TRUE));
    const std::string before = Counts();
    CString error;
    EXPECT_EQ(GzStorePersonCell(1, cols[kGzFieldName], "'王二'", error), EGzWrite::Locked);
    EXPECT_EQ(error, kGzTablesBusy);
    LONG person = -1;
    EXPECT_EQ(GzInsertPerson(cols, NewPerson(cols), person, error), EGzWrite::Locked);
    bool gone = false;
    EXPECT_EQ(GzDeletePerson(1, gone, error), EGzWrite::Locked);
    mqcw::SetExitFuncForTest(nullptr);
    mx::SetClockTable(nullptr);
    other.GzUnLock("GzPerson", 2);
    EXPECT_EQ(Counts(), before);
    EXPECT_EQ(Cell("SELECT sPersonName FROM GzPerson WHERE lPersonId=1"), "张三");
    EXPECT_EQ(boxes.Boxes().size(), 3u);
    EXPECT_NE(exitCode, -1);  // declining to wait would end the program
}

TEST_P(PayrollStaff, PersonTypes)
{
    LONG id = -1;
    EXPECT_EQ(GzAddPersonType("  ", id), "请输入人员类型名称");
    EXPECT_EQ(GzAddPersonType("1234567890123456789012", id), "人员类型长度不能超过21位!");
    EXPECT_EQ(GzAddPersonType(" 技术 ", id), "");
    EXPECT_EQ(Cell("SELECT sType FROM GzPersonType WHERE lTypeId=" + std::to_string(id)), "技术");
    EXPECT_EQ(GzAddPersonType("技术", id), "本类型已经存在!");
    EXPECT_EQ(GzAddPersonType(" 无类别", id), "本类型已经存在!");
    const LONG model = std::atol(Cell("SELECT lTypeId FROM GzPersonType WHERE sType='无类别'").c_str());
    EXPECT_EQ(GzDeletePersonType(model, "无类别"), "本类型不能删除!");
    // 技术 used by a person, then only by an old month's data row.
    ASSERT_TRUE(Year("UPDATE GzPerson SET lTypeId=" + std::to_string(id) + " WHERE lPersonId=1"));
    EXPECT_EQ(GzDeletePersonType(id, "技术"), "本类型正在使用，不能删除!");
    ASSERT_TRUE(Year("UPDATE GzPerson SET lTypeId=1"));
    ASSERT_TRUE(Year("UPDATE GzData1 SET lTypeId=" + std::to_string(id) + " WHERE lPersonId=2 AND iMonth=3"));
    EXPECT_EQ(GzDeletePersonType(id, "技术"), "本类型正在使用, 不可删除!");
    ASSERT_TRUE(Year("UPDATE GzData1 SET lTypeId=1"));
    EXPECT_EQ(GzDeletePersonType(id, "技术"), "");
    EXPECT_EQ(Cell("SELECT COUNT(*) FROM GzPersonType WHERE sType='技术'"), "0");
}

// The roster from the main window's command 1.
class PayrollRosterWindow : public PayrollAppTest
{
};

TEST_P(PayrollRosterWindow, FromTheMainWindow)
{
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    ASSERT_TRUE(set.AddPerson(2, "002", "李四", 2));
    ASSERT_TRUE(set.AddItem(15, "基本工资"));
    auto year = [&](const std::string& sql) {
        set.Db().ClearAccount();
        const bool ok = set.Db().GzExecuteSQL(sql.c_str()) == 0;
        set.Db().SetAccount(1);
        return ok;
    };
    ASSERT_TRUE(year("UPDATE GzFormula SET sFormula='基本工资' WHERE lAccountId=1 AND lItemId=10"));
    auto cell = [&](const std::string& sql) { return set.YearCell(sql); };

    CRun run;
    ScriptSupervisor(run);
    bool shown = false;
    mx::ui::test::SetDialogScript(IDD_GZ_DEPTMANAGE, [](CWnd* w) {
        auto* d = static_cast<CGzDeptManageDlg*>(w);
        d->ToggleItem(0);  // 行政部
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_PERSONMANAGE, [&](CWnd* w) {
        auto* d = static_cast<CGzPersonManageDlg*>(w);
        shown = true;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // The marker, eight fixed fields and the one hand-entered item; two
        // persons and the adding row.
        EXPECT_EQ(d->m_grid.GetColCount(), 10);
        ASSERT_EQ(d->PersonCount(), 2);
        EXPECT_EQ(d->m_grid.GetCellText(0, 2), "张三");
        EXPECT_EQ(d->m_grid.GetCellText(2, 0), "*");
        EXPECT_EQ(d->m_grid.GetCellText(2, 1), "003");  // the next automatic code
        EXPECT_EQ(d->StatusPane(2), "共有3行，10列（其中0列被隐藏），2人（其中0人停发工资）");
        // A move changes the markers of the rows it leaves and reaches, and
        // the next code follows a code stored meanwhile.
        auto markers = [&] {
            std::string m;
            for (LONG r = 0; r < d->m_grid.GetRowCount(); ++r)
                m += std::string(d->m_grid.GetCellText(r, 0).GetString()) + "|";
            return m;
        };
        EXPECT_EQ(markers(), "->||*|");
        ASSERT_TRUE(year("INSERT INTO GzPerson (lAccountId, lId, lPersonId, sPersonId, sPersonName, lDeptId, sAccounts, "
                         "bTax, bCountry, bStop, lTypeId) VALUES (1, 9, 9, '007', '外人', 2, '', 1, 0, 0, 1)"));
        d->OnSelectCell(1, 2);
        EXPECT_EQ(markers(), "|->|*|");
        EXPECT_EQ(d->m_grid.GetCellText(2, 1), "008");
        ASSERT_TRUE(year("DELETE FROM GzPerson WHERE lPersonId=9"));
        d->OnSelectCell(0, 2);
        EXPECT_EQ(markers(), "->||*|");
        EXPECT_EQ(d->m_grid.GetCellText(2, 1), "003");
        const LONG name = d->ColumnOf("姓名"), stop = d->ColumnOf("是否停发"), dept = d->ColumnOf("部门"),
                   pay = d->ColumnOf("基本工资");
        auto edit = [&](LONG row, LONG col, const char* text) {
            d->OnSelectCell(row, col);
            d->OnGridEditing(row, col);
            d->m_grid.SetCellText(row, col, text);
            d->OnGridEdited(row, col, text);
        };

        // A duplicate name is refused with the old text back.
        boxes.Push(IDOK);
        edit(1, name, "张三");
        EXPECT_EQ(d->m_grid.GetCellText(1, name), "李四");
        EXPECT_EQ(cell("SELECT sPersonName FROM GzPerson WHERE lPersonId=2"), "李四");

        // The yes/no words in 是否停发, each stored in both tables or refused.
        static const struct
        {
            const char* text;
            const char* stored;  // nullptr: refused
        } kWords[] = {{"是", "1"}, {"yes", "1"}, {"", "0"}, {"t", "1"}, {"否", "0"}, {"1", "1"}, {"a", nullptr}, {"al", nullptr}, {"#", nullptr}};
        for (const auto& k : kWords) {
            SCOPED_TRACE(k.text);
            const CString shownBefore = d->m_grid.GetCellText(0, stop);
            edit(0, stop, k.text);
            const std::string both = RowOf(set.Db(), "SELECT p.bStop, d.bStop FROM GzPerson p, GzData1 d WHERE "
                                                     "p.lPersonId=1 AND d.lPersonId=1 AND d.iMonth=5");
            if (k.stored) {
                EXPECT_EQ(both, std::string(k.stored) + "/" + k.stored);
                EXPECT_EQ(d->m_grid.GetCellText(0, stop), GzYesNoText(*k.stored == '1'));
            } else
                EXPECT_EQ(d->m_grid.GetCellText(0, stop), shownBefore);
        }
        EXPECT_EQ(d->StatusPane(2), "共有3行，10列（其中0列被隐藏），2人（其中1人停发工资）");
        edit(0, stop, "否");

        // A hand-entered amount: the person is calculated again.
        edit(0, pay, "5000.5");
        EXPECT_EQ(d->m_grid.GetCellText(0, pay), "5000.50");
        const double taxable = 5000.5 - 800;
        const std::string bracket = "FROM GzSdsSlb WHERE lAccountId=1 AND mMinLevel < 4200.5 AND (mMaxLevel >= "
                                    "4200.5 OR mMaxLevel IS NULL)";
        const double rate = std::atof(cell("SELECT fRate " + bracket).c_str()),
                     quick = std::atof(cell("SELECT mSSKCS " + bracket).c_str());
        const double tax = std::round((rate * taxable / 100 - quick) * 100) / 100;
        const std::string row = " FROM GzData1 WHERE lPersonId=1 AND iMonth=5";
        EXPECT_DOUBLE_EQ(std::atof(cell("SELECT F_15" + row).c_str()), 5000.5);
        EXPECT_DOUBLE_EQ(std::atof(cell("SELECT F_10" + row).c_str()), 5000.5);
        EXPECT_DOUBLE_EQ(std::atof(cell("SELECT F_1" + row).c_str()), tax);
        EXPECT_DOUBLE_EQ(std::atof(cell("SELECT F_12" + row).c_str()), std::round((5000.5 - tax) * 100) / 100);
        // Not a number: the old text back, nothing written.
        edit(0, pay, "12a");
        EXPECT_EQ(d->m_grid.GetCellText(0, pay), "5000.50");

        // A department the wage set lacks is offered, made, and taken.
        boxes.Push(IDYES);
        edit(1, dept, "行政部");
        EXPECT_EQ(cell("SELECT lDeptId FROM GzPerson WHERE lPersonId=2"), "1");
        EXPECT_EQ(cell("SELECT lDeptId FROM GzData1 WHERE lPersonId=2 AND iMonth=5"), "1");

        // A new person through the adding row, stored on leaving it.
        d->SendMessage(WM_COMMAND, ID_GZ_ROSTER_ADD, 0);
        EXPECT_EQ(d->PersonCount(), 3);
        EXPECT_EQ(d->StatusPane(0), "增加模式");
        edit(2, name, "王五");
        edit(2, dept, "销售部");
        // Left with 类型 empty: refused by the column's heading, and what was
        // typed stays in the new person's row, to be completed.
        boxes.Push(IDOK);
        d->OnSelectCell(0, name);
        ASSERT_FALSE(boxes.Boxes().empty());
        EXPECT_STREQ(boxes.Boxes().back().text.GetString(), "“类型”列数值不能为空，您必须填充完整才能插入。\n\n当前插入操作失败!");
        EXPECT_TRUE(d->m_bAdding);
        EXPECT_EQ(d->m_grid.GetCellText(2, name), "王五");
        EXPECT_EQ(d->m_grid.GetCellText(2, dept), "销售部");
        EXPECT_EQ(cell("SELECT COUNT(*) FROM GzPerson WHERE lPersonId=3"), "0");
        edit(2, d->ColumnOf("类型"), "无类别");
        d->OnSelectCell(0, name);
        EXPECT_FALSE(d->m_bAdding);
        EXPECT_EQ(RowOf(set.Db(), "SELECT sPersonId, sPersonName, lDeptId FROM GzPerson WHERE lPersonId=3"),
                  "003/王五/2");
        EXPECT_EQ(cell("SELECT COUNT(*) FROM GzData1 WHERE lPersonId=3 AND iMonth=5"), "1");
        EXPECT_EQ(d->m_grid.GetRowData(2), 3);
        EXPECT_EQ(d->m_grid.GetCellText(3, 1), "004");
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("StaffRoster.png").c_str()));

        // The marker column selects 王五; delete asks, and removes him.
        d->OnLButtonDown(0, 2, 0);
        EXPECT_EQ(d->StatusPane(0), "删除模式，选定第3行");
        boxes.Push(IDYES);
        d->SendMessage(WM_COMMAND, ID_GZ_ROSTER_DELETE, 0);
        EXPECT_EQ(d->PersonCount(), 2);
        EXPECT_EQ(cell("SELECT COUNT(*) FROM GzPerson WHERE lPersonId=3"), "0");
        d->SendMessage(WM_COMMAND, ID_GZ_CLOSE, 0);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        set.Set().Settings().Exec("UPDATE zAccountM SET sDept='222' WHERE lId=1");
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdPersons, 0);
    });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(run.boxes.empty()) << (run.boxes.empty() ? "" : run.boxes[0]);
}

TEST_P(PayrollRosterWindow, OptionsHideAFixedColumn)
{
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    mx::ui::test::SetDialogScript(IDD_GZ_OPTIONS, [](CWnd* w) {
        auto* o = static_cast<CGzOptionDlg*>(w);
        EXPECT_EQ(o->m_columns.GetCount(), 8);
        EXPECT_GT(o->m_columns.GetSel(1), 0);
        o->m_columns.SetSel(1, FALSE);  // 姓名
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDC_GZ_OPT_PREFIXED));
        ::SetWindowText(::GetDlgItem(w->m_hWnd, IDC_GZ_OPT_PREFIX), " B ");
        mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    RunWindow<CGzPersonManageDlg>(IDD_GZ_PERSONMANAGE, kGzCmdPersons, [&](CGzPersonManageDlg& dlg) {
        CGzPersonManageDlg* d = &dlg;
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDYES);  // "B" leaves a code length of 3 only two digits
        d->SendMessage(WM_COMMAND, ID_GZ_ROSTER_OPTIONS, 0);
        EXPECT_EQ(d->m_strColumns, "YNYYYYYY");
        EXPECT_EQ(d->m_strPrefix, "B");
        EXPECT_FALSE(d->m_bBeginZero);
        EXPECT_TRUE(d->m_bReadOnly);
        EXPECT_TRUE(d->m_menu.GetMenuState(ID_GZ_ROSTER_READONLY, MF_BYCOMMAND) & MF_GRAYED);
        EXPECT_EQ(d->m_grid.GetColumnWidth(2), 0);
        EXPECT_EQ(d->StatusPane(0), "只读浏览模式，不能更新、添加和删除");
        EXPECT_EQ(d->StatusPane(2), "共有2行，9列（其中1列被隐藏），1人（其中0人停发工资）");
    });
}

// The tool bar and the pop-up menu are the menu's commands with its states:
// in a closed month add and delete are greyed in all three; in an open one
// a button opens its window and the pop-up's choice reaches the roster.
TEST_P(PayrollRosterWindow, ToolBarAndPopupFollowTheMenu)
{
    ASSERT_TRUE(set.AddDept(2, "02", "销售部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 2));
    for (const bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        ASSERT_TRUE(Exec(std::string("UPDATE GzAccount SET dOperateTime='2003-0") + (closed ? "6" : "1") +
                         "-01 00:00:00'"));
        bool options = false;
        mx::ui::test::SetDialogScript(IDD_GZ_OPTIONS, [&](CWnd* w) {
            options = true;
            mx::ui::test::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
        });
        RunWindow<CGzPersonManageDlg>(IDD_GZ_PERSONMANAGE, kGzCmdPersons, [&](CGzPersonManageDlg& dlg) {
            CGzPersonManageDlg* d = &dlg;
            ExpectBarFollowsMenu(d->m_toolBar, kGzRosterToolBar, 9, d->m_menu);
            const std::string tail = closed ? "设置为只读(&R)+-,插入失败后清除无效值(&C)+,|其他选项设置...,|"
                                            : "设置为只读(&R),插入失败后清除无效值(&C)+,|其他选项设置...,|";
            EXPECT_EQ(PopupItems(d->m_menu, {1, 2}),
                      std::string(closed ? "增加新的人员(&A)-,删除选定人员(&D)-," : "增加新的人员(&A),删除选定人员(&D),") +
                          "|人员类型设置...,部门设置...,附加信息设置...,|刷新(&R)\tF5,|自动生成员工编号(&A)+," + tail);
            if (!closed) {
                ClickBarButton(d->m_toolBar, ID_GZ_ROSTER_OPTIONS);
                EXPECT_TRUE(options);
                // A right click on the grid; the pop-up's choice turns
                // automatic codes off.
                mx::ui::test::QueuePopupMenuAnswer(ID_GZ_ROSTER_AUTOID);
                realinput::MouseRightClick(d->m_grid.m_hWnd, 40, 40);
                mx::ui::PumpMessages();
                EXPECT_FALSE(d->m_bAutoId);
                EXPECT_FALSE(d->m_menu.GetMenuState(ID_GZ_ROSTER_AUTOID, MF_BYCOMMAND) & MF_CHECKED);
            }
        });
    }
}

DBTEST_ENGINES(PayrollStaff);
DBTEST_ENGINES(PayrollRosterWindow);

}  // namespace
