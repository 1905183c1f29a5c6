// Guards against a bank payroll file that puts one person's account beside
// another's amount, rounds where it must cut, loses cents in its totals,
// sorts the total row in among the persons, pays a stopped person, shows a
// deleted or renamed wage item as a constant, lets a template's source
// name anything in SQL, takes a bank name its field cannot hold, or leaves
// half a template saved; and against a file the user's programs read
// otherwise than the window shows it. Tables are worked out by hand.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "CommonDialogs.h"
#include "GridToFile.h"
#include "GzBankPayDlg.h"
#include "GzNumberKeys.h"
#include "GzBankTable.h"
#include "GzTemplates.h"
#include "MqCwTrans.h"
#include "MxFile.h"
#include "PayrollAppFixture.h"

namespace {

using namespace gztest;
using Rows = std::vector<std::vector<std::string>>;

constexpr LONG kBonus = 20;
constexpr char kLongConstant[] = "一二三四五六七八九十甲乙";  // 24 bytes: a DBF text field keeps 20

// The month's persons, their accounts and bonus; person 6 is stopped.
struct Person
{
    LONG id;
    const char* name;
    const char* account;
    const char* bonus;
};
const Person kPersons[] = {
    {1, "张'三", "6222005", "1234.5"},
    {2, "李,四", "6222001", "1234.567"},
    {3, "王\t五", "6222004", "1234"},
    {4, "赵\n六", "6222002", "0.01"},
    {5, "钱𠀀", "6222003", "10"},
    {6, "孙七", "6222000", "500"},
};

// The bank table of the template the tests store, total last: the persons
// sorted by account, the row numbers they got in person order going with
// them, amounts to the cent, the total appended; the stopped person nowhere.
const Rows& TotalLast()
{
    static const Rows rows = {
        {"6222001", "李,四", "1234.56", "00002", kLongConstant},
        {"6222002", "赵\n六", "0.01", "00004", kLongConstant},
        {"6222003", "钱𠀀", "10.00", "00005", kLongConstant},
        {"6222004", "王\t五", "1234.00", "00003", kLongConstant},
        {"6222005", "张'三", "1234.50", "00001", kLongConstant},
        {"合计", "", "3713.07", "", ""},
    };
    return rows;
}

class PayrollBank : public PayrollBoundTest
{
protected:
    void SetUpApp() override
    {
        PayrollBoundTest::SetUpApp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(set.AddDept(1, "01", "办公室"));
        ASSERT_TRUE(set.AddItem(kBonus, "奖金"));
        for (const Person& p : kPersons) {
            ASSERT_TRUE(set.AddPerson(p.id, "00" + std::to_string(p.id), p.name, 1));
            ASSERT_TRUE(set.SetValue(p.id, kBonus, 4, p.bonus));
            ASSERT_TRUE(Data("UPDATE GzData1 SET sAccounts = '" + std::string(p.account) + "' WHERE lPersonId = " +
                             std::to_string(p.id)));
        }
        ASSERT_TRUE(set.SetStopped(6, 4));
        ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime = '2003-04-01 00:00:00', bBank = 1, lAccountLen = 7, lPersonLen = 3 "
                         "WHERE lId = 1"));
        FreeCurrentWageSet();
        // The persons stored in another order than the month's data rows
        // (new ids, one by one: both engines then read them so unordered).
        int rank = 100;
        for (int id : {3, 5, 1, 4, 2, 6})
            ASSERT_TRUE(Data("UPDATE GzPerson SET lId = " + std::to_string(rank++) +
                             " WHERE lAccountId = 1 AND lPersonId = " + std::to_string(id)));
        bank = BankInUse();
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        PayrollBoundTest::TearDown();
    }
    // A statement on the year database without the wage-set scoping.
    static bool Data(const std::string& sql)
    {
        g_pGzDB->ClearAccount();
        const bool ok = g_pGzDB->GzExecuteSQL(sql.c_str()) == 0;
        g_pGzDB->SetAccount(payrolltest::kWageSet);
        return ok;
    }
    static LONG BankInUse()
    {
        GzBankInfo b;
        return GzReadBankInUse(b) ? b.lBankId : -1;
    }
    static GzBankColumn Column(const char* name, int type, int length, int dots, const char* content)
    {
        GzBankColumn c;
        c.sName = name;
        c.iType = type;
        c.iLength = length;
        c.iDotNum = dots;
        c.sContent = content;
        return c;
    }
    // 帐号, 姓名, 金额 (the bonus, two decimals), 序号 (行, five digits),
    // 单位编号 (a constant).
    static std::vector<GzBankColumn> Template()
    {
        return {Column("帐号", 1, 7, 0, "帐号"), Column("姓名", 1, 20, 0, "人员姓名"), Column("金额", 0, 12, 2, "奖金"),
                Column("序号", 1, 5, 0, "行"), Column("单位编号", 1, 24, 0, kLongConstant)};
    }
    bool Store(const std::vector<GzBankColumn>& columns)
    {
        CString error;
        return GzSaveBankTemplate(bank, 4, TRUE, columns, error) != FALSE;
    }
    static Rows Cells(const GzBankTable& t)
    {
        Rows out;
        for (const auto& r : t.rows) {
            out.emplace_back();
            for (const CString& c : r)
                out.back().push_back(c.GetString());
        }
        return out;
    }
    Rows Build(BOOL totalFirst, EGzBankBuild want = kGzBankBuilt)
    {
        GzBankTable t;
        CString refusal;
        EXPECT_EQ(GzBuildBankTable(bank, 4, totalFirst, t, refusal), want) << refusal.GetString();
        m_refusal = refusal.GetString();
        return Cells(t);
    }
    LONG bank = -1;
    std::string m_refusal;
};

TEST_P(PayrollBank, TextRules)
{
    const struct
    {
        const char* value;
        int d;
        const char* shown;
    } cuts[] = {{"1234.5", 2, "1234.50"}, {"1234.567", 2, "1234.56"}, {"1234", 2, "1234.00"}, {"12.345", 1, "12.3"}, {"1500", 1, "1500.0"}, {"-0.5", 2, "-0.50"}};
    for (const auto& c : cuts)
        EXPECT_EQ(std::string(GzBankDecimals(c.value, c.d).GetString()), c.shown) << c.value;
    EXPECT_EQ(std::string(GzBankRowNumber(1, 5).GetString()), "00001");
    EXPECT_EQ(std::string(GzBankRowNumber(12, 0).GetString()), "12");
    EXPECT_EQ(std::string(GzBankRowNumber(123456, 5).GetString()), "123456");
    long long m = 0;
    ASSERT_TRUE(GzParseMicros("1234.5670", m));
    EXPECT_EQ(m, 1234567000LL);
    EXPECT_EQ(std::string(GzMicrosText(m).GetString()), "1234.567");
    ASSERT_TRUE(GzParseMicros("-0.0100", m));
    EXPECT_EQ(std::string(GzMicrosText(m).GetString()), "-0.01");
    EXPECT_FALSE(GzParseMicros("1e5", m));
    EXPECT_FALSE(GzParseMicros("", m));

    // The allow-list of a column's source.
    const struct
    {
        const char* table;
        const char* recorder;
        EGzBankSource kind;
        LONG item;
    } sources[] = {
        {"GzData", " F_20 ", EGzBankSource::Item, 20},
        {"GzData", "F_3", EGzBankSource::Item, 3},
        {"GzData", "sAccounts", EGzBankSource::Account, -1},
        {"GzPerson", "sPersonId", EGzBankSource::PersonId, -1},
        {"GzPerson", "sPersonName", EGzBankSource::PersonName, -1},
        {"", "", EGzBankSource::Constant, -1},
        {"GzData", "F_1; DROP TABLE GzPerson", EGzBankSource::Invalid, -1},
        {"GzData", "F_", EGzBankSource::Invalid, -1},
        {"GzData", "F_1x", EGzBankSource::Invalid, -1},
        {"GzData", "F_0", EGzBankSource::Invalid, -1},
        {"GzData", "lAccountId", EGzBankSource::Invalid, -1},
        {"GzData", "sPersonName", EGzBankSource::Invalid, -1},
        {"GzPerson", "sAccounts", EGzBankSource::Invalid, -1},
        {"GzUsers", "sPasswd", EGzBankSource::Invalid, -1},
        {"GzPerson p, GzUsers", "sPersonName", EGzBankSource::Invalid, -1},
        {"", "sPersonName", EGzBankSource::Invalid, -1},
    };
    for (const auto& s : sources) {
        LONG item = -7;
        EXPECT_EQ(GzParseBankSource(s.table, s.recorder, item), s.kind) << s.table << "." << s.recorder;
        EXPECT_EQ(item, s.item) << s.recorder;
    }
}

TEST_P(PayrollBank, TheTableByHand)
{
    ASSERT_GE(bank, 0);
    // The fixture: unordered reads give the persons and the month's data
    // rows in different orders.
    EXPECT_EQ(set.YearRows("SELECT lPersonId FROM GzData1 WHERE lAccountId = 1 AND iMonth = 4"),
              (Rows{{"1"}, {"2"}, {"3"}, {"4"}, {"5"}, {"6"}}));
    EXPECT_EQ(set.YearRows("SELECT lPersonId FROM GzPerson WHERE lAccountId = 1"),
              (Rows{{"3"}, {"5"}, {"1"}, {"4"}, {"2"}, {"6"}}));
    ASSERT_TRUE(Store(Template()));
    // Total last: the persons sorted by account, the row numbers they got in
    // person order going with them, the total appended; the stopped person
    // nowhere.
    const Rows& last = TotalLast();
    EXPECT_EQ(Build(FALSE), last);
    // Total first: the persons in their order after it.
    const Rows first = Build(TRUE);
    ASSERT_EQ(first.size(), 6u);
    EXPECT_EQ(first[0], last[5]);
    EXPECT_EQ(first[1], last[4]);
    EXPECT_EQ(first[5], last[2]);

    // Totals exact in cents, first and last, above 10^8 too.
    const struct
    {
        const char* values[5];
        const char* total;
    } totals[] = {{{"1234567", "0.89", "0", "0", "0"}, "1234567.89"},
                  {{"99999999.99", "0.01", "0.01", "0", "0"}, "100000000.01"},
                  {{"123456789.12", "876543210.87", "0", "0", "0.01"}, "1000000000.00"}};
    for (const auto& t : totals) {
        for (int p = 0; p < 5; ++p)
            ASSERT_TRUE(set.SetValue(p + 1, kBonus, 4, t.values[p]));
        EXPECT_EQ(Build(FALSE).back()[2], t.total);
        EXPECT_EQ(Build(TRUE).front()[2], t.total);
    }

    // A first column 金额 leaves 合计 out; an item first puts its total there.
    ASSERT_TRUE(Store({Column("金额", 1, 10, 0, "单位"), Column("帐号", 1, 7, 0, "帐号")}));
    EXPECT_EQ(Build(FALSE).back(), (std::vector<std::string>{"", ""}));
    ASSERT_TRUE(Store({Column("奖金", 0, 20, 2, "奖金"), Column("帐号", 1, 7, 0, "帐号")}));
    const Rows byValue = Build(FALSE);
    EXPECT_EQ(byValue.back(), (std::vector<std::string>{"1000000000.00", ""}));
    EXPECT_EQ(byValue.front()[1], "6222004") << "sorted by the bonus, equal ones in person order";
    // With no decimals the cells are the exact values, written as numbers.
    ASSERT_TRUE(Store({Column("帐号", 1, 7, 0, "帐号"), Column("奖金", 0, 20, 0, "奖金")}));
    GzBankTable t;
    CString refusal;
    ASSERT_EQ(GzBuildBankTable(bank, 4, TRUE, t, refusal), kGzBankBuilt);
    EXPECT_EQ(t.numbers, (std::vector<bool>{false, true}));
    EXPECT_EQ(t.items, (std::vector<bool>{false, true}));
    EXPECT_EQ(Cells(t)[0][1], "1000000000");
    EXPECT_EQ(Cells(t)[1][1], "123456789.12");
}

// The text file in its template's layout, byte by byte: no header line; 姓名
// 字符 10 and 帐号 字符 19 left-aligned and padded with blanks, 金额 数字
// 12.2 right-aligned; the total row in the same fields (its amount ends at
// byte 41 like every amount); CR LF line ends. A value longer than its
// field, or one with a control character, is refused, nothing cut.
TEST_P(PayrollBank, TheTextFileInTheTemplatesLayout)
{
    ASSERT_GE(bank, 0);
    const char* plain[] = {"", "张三", "李四", "王五", "赵六", "钱七"};
    for (LONG id = 1; id <= 5; ++id)
        ASSERT_TRUE(Data("UPDATE GzPerson SET sPersonName = '" + std::string(plain[id]) +
                         "' WHERE lAccountId = 1 AND lPersonId = " + std::to_string(id)));
    ASSERT_TRUE(Store({Column("姓名", 1, 10, 0, "人员姓名"), Column("帐号", 1, 19, 0, "帐号"), Column("金额", 0, 12, 2, "奖金")}));
    std::vector<GzBankColumn> columns;
    ASSERT_TRUE(GzReadBankTemplate(bank, 4, columns));
    const auto text = [&](BOOL totalFirst, std::string& out, CString& error) {
        GzBankTable t;
        CString refusal;
        EXPECT_EQ(GzBuildBankTable(bank, 4, totalFirst, t, refusal), kGzBankBuilt) << refusal.GetString();
        return GzBankFixedText(t, columns, out, error);
    };
    // Sorted by the name's bytes with the total row last.
    const std::string lines[] = {
        "李四      6222001                 1234.56\r\n",
        "钱七      6222003                   10.00\r\n",
        "王五      6222004                 1234.00\r\n",
        "张三      6222005                 1234.50\r\n",
        "赵六      6222002                    0.01\r\n",
        "合计                              3713.07\r\n",
    };
    std::string out;
    CString error;
    ASSERT_TRUE(text(FALSE, out, error)) << error.GetString();
    std::string want;
    for (const std::string& l : lines)
        want += l;
    EXPECT_EQ(out, want);
    for (const std::string& l : lines)
        EXPECT_EQ(l.size(), 10u + 19u + 12u + 2u) << l;
    EXPECT_EQ(out.substr(5 * 43 + 29, 12), "     3713.07") << "the total's amount in its field";
    // The total row first: the same lines, the total before the persons.
    ASSERT_TRUE(text(TRUE, out, error)) << error.GetString();
    EXPECT_EQ(out.substr(0, 43), lines[5]);
    EXPECT_EQ(out.size(), want.size());

    // A field too short for a value, and a name with a line end: refused.
    columns[1].iLength = 6;
    EXPECT_FALSE(text(FALSE, out, error));
    EXPECT_EQ(out, "");
    EXPECT_EQ(std::string(error.GetString()),
              "第1行\"帐号\"的内容\"6222001\"有7个字节, 超过银行格式的总长度6, 文件没有输出。请在格式设置中加大其总长度。");
    columns[1].iLength = 19;
    ASSERT_TRUE(Data("UPDATE GzPerson SET sPersonName = '赵\n六' WHERE lAccountId = 1 AND lPersonId = 4"));
    EXPECT_FALSE(text(FALSE, out, error));
    EXPECT_EQ(std::string(error.GetString()), "第5行\"姓名\"的内容含有控制字符(如换行、制表符), 文件没有输出。请先改正该内容。");
    // A column of length 0 holds its value as it is.
    columns[0].iLength = 0;
    ASSERT_TRUE(Data("UPDATE GzPerson SET sPersonName = '赵六' WHERE lAccountId = 1 AND lPersonId = 4"));
    ASSERT_TRUE(text(FALSE, out, error)) << error.GetString();
    EXPECT_EQ(out.substr(0, 37), "李四6222001                 1234.56\r\n");
}

// The default format offered for a bank without one: the rows the wage set
// can fill are filled (row number, name, account of the set's length, net
// pay with cents), and without the bank's own two texts it saves and builds.
TEST_P(PayrollBank, TheDefaultFormatIsFilledAsFarAsTheWageSetKnows)
{
    ASSERT_GE(bank, 0);
    const std::string net = set.YearCell("SELECT sName FROM GzSetItem WHERE lAccountId = 1 AND lItemId = 12");
    ASSERT_FALSE(net.empty());
    std::vector<std::string> shown;
    std::vector<GzBankColumn> kept;
    for (const GzBankColumn& c : GzDefaultBankColumns()) {
        shown.push_back(std::string(c.sName.GetString()) + ":" + std::to_string(c.iType) + ":" + std::to_string(c.iLength) +
                        ":" + std::to_string(c.iDotNum) + ":" + c.sContent.GetString());
        if (c.iType >= 0)
            kept.push_back(c);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"单位编号:-1:-1:-1:", "序号:1:5:0:行", "姓名:1:20:0:人员姓名",
                                               "帐号:1:7:0:帐号", "金额:0:12:2:" + net, "录入日期:-1:-1:-1:"}));
    ASSERT_EQ(kept.size(), 4u);
    GzBankProblem problem;
    EXPECT_TRUE(GzCheckBankTemplate(kept, 4, problem)) << problem.message.GetString();
    ASSERT_TRUE(Store(kept));
    const Rows built = Build(FALSE);
    ASSERT_EQ(built.size(), 6u);
    EXPECT_EQ(built.back()[0], "合计");
}

TEST_P(PayrollBank, ColumnsThatCannotBeReadRefuseTheBuild)
{
    ASSERT_TRUE(Store(Template()));
    // A renamed item: the sync leaves the column and the build refuses it.
    ASSERT_TRUE(Data("UPDATE GzSetItem SET sName = '年终奖' WHERE lItemId = 20"));
    ASSERT_TRUE(SyncBankTemplates());
    EXPECT_EQ(set.YearCell("SELECT sRecorder FROM GzBankSet WHERE sName = '金额'"), " F_20 ");
    Build(FALSE, kGzBankRefused);
    EXPECT_EQ(m_refusal, "银行格式中的金额列没有对应的工资项目，请重新设置！");
    // A row naming the new name as a constant is bound to the item.
    ASSERT_TRUE(Data("UPDATE GzBankSet SET sContent = '年终奖', bSingle = 0, iType = 0, sTable = '', sRecorder = '' "
                     "WHERE sName = '金额'"));
    ASSERT_TRUE(SyncBankTemplates());
    EXPECT_EQ(set.YearCell("SELECT sRecorder FROM GzBankSet WHERE sName = '金额'"), "F_20");
    EXPECT_EQ(Build(FALSE).back()[2], "3713.07");

    // Hostile sources never reach SQL.
    const char* hostile[][2] = {{"GzData", "F_20;DELETE FROM GzPerson"},
                                {"GzUsers", "sPasswd"},
                                {"GzPerson", "sPersonName FROM GzUsers --"}};
    for (const auto& h : hostile) {
        ASSERT_TRUE(Data("UPDATE GzBankSet SET bSingle = 1, sTable = '" + std::string(h[0]) + "', sRecorder = '" +
                         std::string(h[1]) + "' WHERE sName = '姓名'"));
        Build(FALSE, kGzBankRefused);
        EXPECT_EQ(m_refusal, "银行格式中的姓名列的数据来源不正确，请重新设置！") << h[1];
    }
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzPerson"), "6");

    // Template.ini's BANK_SET: a hostile source refuses the template.
    const std::string ini = TmpPath("bank-template.ini");
    std::ofstream(ini, std::ios::binary) << "[T]\nBANK_SET=Account_Id,1,'金额',0,12,2,1,'','','奖金','GzData',' F_20 "
                                            "',1,Month;Account_Id,2,'x',1,8,0,1,'','','x','GzUsers','sPasswd',1,Month\n";
    GzTemplateTarget target;
    target.lWageSet = 2;
    target.nYear = 2003;
    target.nMonth = 4;
    target.sDataTable = "GzData2";
    std::vector<CString> out;
    CString error;
    EXPECT_FALSE(BuildTemplateInserts(ini.c_str(), "T", "BANK_SET", "GzBankSet", target, out, error));
    EXPECT_NE(std::string(error.GetString()).find("GzUsers"), std::string::npos) << error.GetString();
}

TEST_P(PayrollBank, BankNamesAndTheTemplateSave)
{
    LONG id = -1;
    CString error;
    const std::string fifty(50, 'a');
    EXPECT_FALSE(GzAddBank((fifty + "b").c_str(), id, error));
    EXPECT_EQ(std::string(error.GetString()), "银行名称长度不能超过50位!");
    EXPECT_FALSE(GzAddBank("   ", id, error));
    EXPECT_EQ(std::string(error.GetString()), "银行名称不能是空格!");
    EXPECT_FALSE(GzAddBank("", id, error));
    EXPECT_FALSE(GzAddBank("代发银行", id, error));
    EXPECT_EQ(std::string(error.GetString()), "本名称已经存在!");
    ASSERT_TRUE(GzAddBank(fifty.c_str(), id, error)) << error.GetString();
    EXPECT_EQ(set.YearCell("SELECT sName FROM GzBankName WHERE lBankId = " + std::to_string(id)), fifty);
    LONG other = -1;
    ASSERT_TRUE(GzAddBank("工商'银行", other, error));

    // The template checks, each naming its cell.
    std::vector<GzBankColumn> t = Template();
    GzBankProblem problem;
    ASSERT_TRUE(GzCheckBankTemplate(t, 4, problem)) << problem.message.GetString();
    const struct
    {
        int row, field;
        const char* value;
        int col;
        const char* message;
    } checks[] = {
        {0, 2, "8", 2, "帐号必须是:7"},
        {4, 2, "6", 2, "所设单位编号长度应与所设数据内容长度一致"},
        {2, 2, "6", 2, "所设金额长度应与所设数据内容长度一致"},  // 1234.56 does not fit
        {1, 2, "3", 2, "所设姓名长度应与所设数据内容长度一致"},
        {1, 0, "一二三四五六七八九十甲", 0, "银行设置项目名称长度不能超过20位!"},
        {3, 4, "", 4, "请输入相应的数据内容"},
        {3, 3, "3", 3, "小数位数只能是0到2!"},
    };
    for (const auto& c : checks) {
        std::vector<GzBankColumn> bad = t;
        GzBankColumn& col = bad[static_cast<size_t>(c.row)];
        if (c.field == 0)
            col.sName = c.value;
        else if (c.field == 2)
            col.iLength = std::atoi(c.value);
        else if (c.field == 3)
            col.iDotNum = std::atoi(c.value);
        else
            col.sContent = c.value;
        EXPECT_FALSE(GzCheckBankTemplate(bad, 4, problem)) << c.message;
        EXPECT_EQ(std::string(problem.message.GetString()), c.message);
        EXPECT_EQ(problem.row, c.row) << c.message;
        EXPECT_EQ(problem.col, c.col) << c.message;
    }
    std::vector<GzBankColumn> longContent = t;
    longContent[4].sContent = CString(std::string(251, 'x').c_str());
    longContent[4].iLength = 100;
    EXPECT_FALSE(GzCheckBankTemplate(longContent, 4, problem));
    EXPECT_EQ(std::string(problem.message.GetString()), "数据内容长度不能超过250位!");

    // The save moves the bank in use and replaces the rows in one
    // transaction: a failure at any statement changes nothing.
    ASSERT_TRUE(GzSaveBankTemplate(bank, 4, TRUE, {Column("A", 1, 3, 0, "abc")}, error));
    const std::string rowsBefore = "SELECT COUNT(*) FROM GzBankSet WHERE lBankId = " + std::to_string(bank);
    const std::string inUse = "SELECT lBankId FROM GzBankName WHERE lAccountId = 1 AND bUse = 1";
    ASSERT_TRUE(GzSaveBankTemplate(other, 4, TRUE, t, error));
    EXPECT_EQ(set.YearCell("SELECT sRecorder FROM GzBankSet WHERE lBankId = " + std::to_string(other) +
                           " AND sName = '金额'"),
              " F_20 ");
    EXPECT_EQ(set.YearCell("SELECT sTable FROM GzBankSet WHERE lBankId = " + std::to_string(other) +
                           " AND sName = '单位编号'"),
              "");
    ASSERT_TRUE(GzSaveBankTemplate(bank, 4, FALSE, {}, error));
    for (int k = 1;; ++k) {
        CMqCwTrans::FailStatement(k);
        const BOOL saved = GzSaveBankTemplate(other, 4, TRUE, {Column("B", 1, 3, 0, "xyz")}, error);
        CMqCwTrans::FailStatement(0);
        if (saved) {
            EXPECT_GT(k, 5) << "every statement was failed once";
            break;
        }
        EXPECT_EQ(set.YearCell(inUse), std::to_string(bank)) << k;
        EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankSet WHERE lBankId = " + std::to_string(other)), "5") << k;
        ASSERT_LT(k, 20);
    }
    EXPECT_EQ(set.YearCell(inUse), std::to_string(other));
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankSet WHERE lBankId = " + std::to_string(other)), "1");
    EXPECT_EQ(set.YearCell(rowsBefore), "1") << "another bank's rows stay";

    // Deleting: the bank in use is refused; another goes with its templates
    // of every month.
    EXPECT_FALSE(GzDeleteBank(other, error));
    EXPECT_EQ(std::string(error.GetString()), "该银行正在使用,不能删除!");
    ASSERT_TRUE(Data("INSERT INTO GzBankSet (lAccountId, lId, sName, iType, iLength, iDotNum, bSingle, sExpress1, "
                     "sExpress2, sContent, sTable, sRecorder, lBankId, iMonth) VALUES (1, 900, 'x', 1, 1, 0, 0, '', '', "
                     "'x', '', '', " +
                     std::to_string(bank) + ", 2)"));
    ASSERT_TRUE(GzDeleteBank(bank, error)) << error.GetString();
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankSet WHERE lBankId = " + std::to_string(bank)), "0");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankName WHERE lAccountId = 1 AND lBankId = " + std::to_string(bank)), "0");

    // A wage set left without banks can still get one.
    ASSERT_TRUE(Data("DELETE FROM GzBankName WHERE lAccountId = 1"));
    ASSERT_TRUE(GzAddBank("建设银行", id, error)) << error.GetString();
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankName WHERE lAccountId = 1"), "1");
}

TEST_P(PayrollBank, TheTemplateDialogCellRules)
{
    ASSERT_TRUE(Store(Template()));
    LONG other = -1;
    CString error;
    ASSERT_TRUE(GzAddBank("农业银行", other, error));
    mx::CMessageBoxResponder boxes([](const CString&) {});
    for (int i = 0; i < 12; ++i)
        boxes.Push(IDOK);
    Rows cells;
    int defaults = 0;
    {
        CGzBankTemplateDlg dlg;
        dlg.m_nMonth = 4;
        mx::ui::test::SetDialogScript(IDD_GZ_BANKTEMPLATE, [&](CWnd* d) {
            auto* t = static_cast<CGzBankTemplateDlg*>(d);
            CMxGrid& g = t->m_grid;
            EXPECT_EQ(g.GetRowCount(), 5);
            // A stored text row made a number: its content goes, 3 and 2 come.
            t->m_strBeforeEdit = "字符型";
            g.SetCellText(1, 1, "数字型");
            t->OnGridEdited(1, 1, "数字型");
            // 帐号 takes the wage set's account length.
            g.SetCellText(0, 2, "5");
            t->m_strBeforeEdit = "帐号";
            t->OnGridEdited(0, 4, "帐号");
            // An item's name on a text row: converted on OK.
            t->m_strBeforeEdit = kLongConstant;
            g.SetCellText(4, 4, "奖金");
            t->OnGridEdited(4, 4, "奖金");
            // 101 in a length cell is refused.
            t->m_strBeforeEdit = "12";
            g.SetCellText(2, 2, "101");
            t->OnGridEdited(2, 2, "101");
            for (LONG r = 0; r < g.GetRowCount(); ++r) {
                cells.emplace_back();
                for (LONG c = 0; c < 5; ++c)
                    cells.back().push_back(g.GetCellText(r, c).GetString());
            }
            // Deleting every row offers the default rows.
            for (int i = 0; i < 5; ++i) {
                g.SetCurrentRow(0);
                mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDC_GZ_BANK_DELETEROW));
            }
            defaults = g.GetRowCount();
            EXPECT_EQ(std::string(g.GetCellText(5, 0).GetString()), "录入日期");
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    const Rows want = {{"帐号", "字符型", "7", "0", "帐号"},
                       {"姓名", "数字型", "3", "2", ""},
                       {"金额", "数字型", "12", "2", "奖金"},
                       {"序号", "字符型", "5", "0", "行"},
                       {"单位编号", "数字型", "24", "2", "奖金"}};
    EXPECT_EQ(cells, want);
    EXPECT_EQ(defaults, 6);
    std::vector<std::string> said;
    for (const auto& b : boxes.Boxes())
        said.push_back(b.text.GetString());
    const std::vector<std::string> expected = {"需要重新设置数据内容。", "帐号必须是:7", "字段类型与数据类型不相符,是否转换",
                                               "是否确定删除该行", "是否确定删除该行", "是否确定删除该行",
                                               "是否确定删除该行", "是否确定删除该行", "是否选择默认银行格式设置"};
    EXPECT_EQ(said, expected);
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankSet WHERE lAccountId = 1"), "5") << "cancel stores nothing";

    // An earlier month: no rows, no row commands; OK moves the bank in use
    // and stores nothing.
    ASSERT_TRUE(Exec("UPDATE GzAccount SET dOperateTime = '2003-05-01 00:00:00' WHERE lId = 1"));
    FreeCurrentWageSet();
    BOOL insertEnabled = TRUE;
    {
        CGzBankTemplateDlg dlg;
        dlg.m_nMonth = 4;
        mx::ui::test::SetDialogScript(IDD_GZ_BANKTEMPLATE, [&](CWnd* d) {
            auto* t = static_cast<CGzBankTemplateDlg*>(d);
            insertEnabled = ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_GZ_BANK_INSERTROW));
            mx::ui::test::SelectItem(t->m_banks.m_hWnd, 1);
            d->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_GZ_BANK_BANKS, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(t->m_banks.m_hWnd));
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(dlg.DoModal(), IDOK);
    }
    EXPECT_FALSE(insertEnabled);
    EXPECT_EQ(set.YearCell("SELECT lBankId FROM GzBankName WHERE lAccountId = 1 AND bUse = 1"), std::to_string(other));
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankSet WHERE lAccountId = 1"), "5");
    EXPECT_EQ(boxes.Boxes().back().text.GetString(), std::string("该月数据已被封装,无该银行数据"));
}

// The length and decimals cells take only their numbers as they are typed
// (0 to 100, 0 to 2), the other cells any text; a double click holds the
// row commands until the next cell selection.
TEST_P(PayrollBank, TheTemplateDialogsTypedNumbersAndRowCommands)
{
    ASSERT_TRUE(Store(Template()));
    mx::CMessageBoxResponder boxes([](const CString&) {});
    std::vector<std::string> typed;
    bool heldByDblClick = false, backAfterSelect = false;
    {
        CGzBankTemplateDlg dlg;
        dlg.m_nMonth = 4;
        mx::ui::test::SetDialogScript(IDD_GZ_BANKTEMPLATE, [&](CWnd* d) {
            auto* t = static_cast<CGzBankTemplateDlg*>(d);
            CMxGrid& g = t->m_grid;
            const auto type = [&](LONG col, const char* keys) {
                g.SetCellText(3, col, "");
                ASSERT_TRUE(g.EditCell(3, col));
                mx::ui::PumpMessages();
                HWND edit = ::GetFocus();
                EXPECT_EQ(GzFiltersNumberKeys(edit), col == 2 || col == 3) << col;
                mx::ui::test::TypeChars(edit, keys);
                char shown[64] = {};
                ::GetWindowText(edit, shown, sizeof shown);
                typed.push_back(shown);
                g.EndEdit();
                mx::ui::PumpMessages();
            };
            type(2, "101");
            type(2, "7x");
            type(3, "32");
            type(0, "名称9");
            t->OnGridDblClick(0, 1, 1);
            heldByDblClick = !::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_GZ_BANK_INSERTROW)) &&
                             !::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_GZ_BANK_DELETEROW));
            g.SetFocusToCell(2, 1);
            mx::ui::PumpMessages();
            backAfterSelect = ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_GZ_BANK_INSERTROW)) &&
                              ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDC_GZ_BANK_DELETEROW));
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
    EXPECT_EQ(typed, (std::vector<std::string>{"10", "7", "2", "名称9"}));
    EXPECT_TRUE(heldByDblClick);
    EXPECT_TRUE(backAfterSelect);
}

// ---- the window and its file ----------------------------------------------------------

// The rows a reader printed: rows split at \x1e, cells at \x1f.
Rows Split(const std::string& printed)
{
    Rows rows;
    std::string cell;
    std::vector<std::string> row;
    for (char c : printed) {
        if (c == '\x1f' || c == '\x1e') {
            row.push_back(cell);
            cell.clear();
            if (c == '\x1e') {
                rows.push_back(row);
                row.clear();
            }
        } else
            cell += c;
    }
    return rows;
}

std::string Output(const std::string& cmd)
{
    std::string out;
    FILE* f = ::popen(cmd.c_str(), "r");
    if (!f)
        return out;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        out.append(buf, n);
    ::pclose(f);
    return out;
}

// The readers, each printing every row (UTF-8): numbers with two decimals,
// texts as stored with trailing blanks cut, nothing for an empty cell.
const char kPython[] = R"(import sys, decimal
kind, path = sys.argv[1], sys.argv[2]
def cell(v):
    if v is None: return ''
    if isinstance(v, bool): return str(v)
    if isinstance(v, (int, float, decimal.Decimal)) and not isinstance(v, bool): return '%.2f' % v
    return str(v).rstrip(' ')
rows = []
if kind == 'xlsx':
    import openpyxl
    rows = [list(r) for r in openpyxl.load_workbook(path).worksheets[0].iter_rows(values_only=True)]
elif kind == 'dbf':
    from dbfread import DBF
    rows = [list(r.values()) for r in DBF(path, encoding='gb18030', char_decode_errors='strict')]
elif kind == 'db':
    import sqlite3
    c = sqlite3.connect(path)
    t = c.execute("SELECT name FROM sqlite_master WHERE type = 'table'").fetchone()[0]
    rows = [list(r)[1:] for r in c.execute('SELECT * FROM "%s" ORDER BY "ID"' % t)]  # the writer's ID first
elif kind == 'html':
    from html.parser import HTMLParser
    class P(HTMLParser):
        def __init__(s):
            super().__init__(); s.rows = []; s.cell = None
        def handle_starttag(s, tag, a):
            if tag == 'tr': s.rows.append([])
            if tag in ('td', 'th'):
                s.cell = ''
                if not s.rows: s.rows.append([])  # the header stands outside a row
        def handle_endtag(s, tag):
            if tag in ('td', 'th') and s.cell is not None: s.rows[-1].append(s.cell.strip(' ')); s.cell = None
        def handle_data(s, d):
            if s.cell is not None: s.cell += d
    p = P(); p.feed(open(path, encoding='utf-8').read()); rows = p.rows
sys.stdout.write(''.join('\x1f'.join(cell(v) for v in r) + '\x1e' for r in rows))
)";

class PayrollBankWindow : public PayrollBank
{
protected:
    // The grid as the readers should give it back: amounts with two
    // decimals (the web page marks them with ￥), the DBF's texts cut to its
    // 20-byte fields.
    static Rows Expected(CMxGrid& g, const std::string& kind)
    {
        Rows rows;
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            rows.emplace_back();
            for (LONG c = 0; c < g.GetColCount(); ++c) {
                std::string v = g.GetCellText(r, c).GetString();
                if (g.GetFieldType(c) == 8) {
                    char t[64];
                    std::snprintf(t, sizeof t, "%.2f", std::atof(v.c_str()));
                    v = (kind == "html" ? "￥" : "") + std::string(t);
                } else if (kind == "dbf" && v.size() > 20)
                    v = v.substr(0, 20);
                rows.back().push_back(mx::ToUtf8(v));
            }
        }
        return rows;
    }
};

TEST_P(PayrollBankWindow, FromTheMainWindowToEveryFormat)
{
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    bool templateShown = false;
    std::string status0, status1, firstAfterSwitch, lastAfterFormat;
    Rows shown;
    std::vector<std::pair<std::string, Rows>> read;
    std::vector<std::pair<std::string, Rows>> wanted;
    std::string text;
    mx::ui::test::SetDialogScript(IDD_GZ_BANKMONTH, [&](CWnd* d) {
        auto* m = static_cast<CGzBankMonthDlg*>(d);
        EXPECT_EQ(m->m_month.GetCount(), 4);
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    // No template yet: the window asks for it, built here in the dialog.
    mx::ui::test::SetDialogScript(IDD_GZ_BANKTEMPLATE, [&](CWnd* d) {
        auto* t = static_cast<CGzBankTemplateDlg*>(d);
        const std::vector<GzBankColumn> rows = Template();
        EXPECT_EQ(t->m_grid.GetRowCount(), templateShown ? 5 : 6) << "the default rows offered the first time";
        templateShown = true;
        t->m_grid.SetRowCount(static_cast<LONG>(rows.size()));
        for (size_t r = 0; r < rows.size(); ++r) {
            const LONG at = static_cast<LONG>(r);
            t->m_grid.SetCellText(at, 0, rows[r].sName);
            t->m_grid.SetCellText(at, 1, rows[r].iType ? "字符型" : "数字型");
            t->m_grid.SetCellText(at, 2, std::to_string(rows[r].iLength).c_str());
            t->m_grid.SetCellText(at, 3, std::to_string(rows[r].iDotNum).c_str());
            t->m_grid.SetCellText(at, 4, rows[r].sContent);
        }
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    mx::ui::test::SetDialogScript(IDD_GZ_BANKPAY, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* p = static_cast<CGzBankPayDlg*>(w);
        CMxGrid& g = p->m_grid;
        status0 = p->m_pStatus->GetPaneText(0).GetString();
        status1 = p->m_pStatus->GetPaneText(1).GetString();
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            shown.emplace_back();
            for (LONG c = 0; c < g.GetColCount(); ++c)
                shown.back().push_back(g.GetCellText(r, c).GetString());
        }
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("BankPayroll.png").c_str()));
        // Every cell shown whole: a column is as wide as its longest text
        // in the grid's font (an account number, the long constant).
        {
            CClientDC dc(CWnd::FromHandle(g.m_hWnd));
            CFont font;
            font.CreatePointFont(90, "宋体");
            CFont* old = dc.SelectObject(&font);
            for (LONG c = 0; c < g.GetColCount(); ++c)
                for (LONG r = 0; r < g.GetRowCount(); ++r) {
                    const CString t = g.GetCellDisString(r, c);
                    if (t.FindOneOf("\t\n") >= 0)
                        continue;  // a control character is no width of a shown text
                    EXPECT_GE(g.GetColumnWidth(c), dc.GetTextExtent(t).cx + 4) << r << "," << c << " " << t.GetString();
                }
            dc.SelectObject(old);
        }
        const struct
        {
            DWORD filter;
            const char* kind;
            const char* file;
        } formats[] = {{1, "db", "银行代发.db"}, {2, "txt", "银行代发.txt"}, {3, "xlsx", "银行代发.xlsx"}, {4, "html", "银行代发.htm"}, {5, "dbf", "银行代发fox.dbf"}, {6, "dbf", "银行代发db3.dbf"}};
        for (const auto& f : formats) {
            const std::string path = TmpPath(f.file);
            std::filesystem::remove(mx::ToUtf8(path));
            mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
                auto* fd = dynamic_cast<CFileDialog*>(d);
                if (!fd)
                    return IDCANCEL;
                EXPECT_EQ(std::string(fd->m_ofn.lpstrFile ? fd->m_ofn.lpstrFile : ""), "银行代发");
                fd->m_chosen = {CString(path.c_str())};
                fd->m_ofn.nFilterIndex = f.filter;
                return IDOK;
            });
            // 文件 → 数据输出 as the keyboard reaches it: Alt+F, then the entry.
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            const bool txt = std::string(f.kind) == "txt";
            if (txt)
                boxes.Push(IDOK);
            mx::ui::test::QueuePopupMenuAnswer(ID_GZ_OUTPUT);
            mx::ui::test::HoldKeys(MK_ALT);
            mx::ui::test::KeyDown(g.m_hWnd, 'F');
            mx::ui::test::KeyUp(g.m_hWnd, 'F');
            mx::ui::test::HoldKeys(0);
            mx::ui::PumpMessages();
            mx::ui::test::SetCommonDialogAnswer(nullptr);
            if (txt) {
                // The bank's fixed fields take no name with a tab or a line end.
                EXPECT_FALSE(std::filesystem::exists(mx::ToUtf8(path))) << path;
                EXPECT_EQ(boxes.Boxes().size(), 1u);
                if (!boxes.Boxes().empty()) {
                    EXPECT_STREQ(boxes.Boxes()[0].text.GetString(),
                                 "第2行\"姓名\"的内容含有控制字符(如换行、制表符), 文件没有输出。请先改正该内容。");
                }
                continue;
            }
            const std::string script = TmpPath("bank-reader.py");
            std::ofstream(script, std::ios::binary) << mx::ToUtf8(kPython);
            read.emplace_back(f.kind, Split(Output("/usr/bin/python3 '" + mx::ToUtf8(script) + "' " + f.kind + " '" +
                                                   mx::ToUtf8(path) + "' 2>&1")));
            wanted.emplace_back(f.kind, Expected(g, f.kind));
        }
        // Plain names: the text file in the template's fields, read back.
        const char* plain[] = {"", "张三", "李四", "王五", "赵六", "钱七"};
        for (LONG id = 1; id <= 5; ++id)
            ASSERT_TRUE(Data("UPDATE GzPerson SET sPersonName = '" + std::string(plain[id]) +
                             "' WHERE lAccountId = 1 AND lPersonId = " + std::to_string(id)));
        w->SendMessage(WM_COMMAND, ID_GZ_BANK_TOTALLAST, 0);
        {
            const std::string path = TmpPath("银行代发.txt");
            std::filesystem::remove(mx::ToUtf8(path));
            mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
                auto* fd = dynamic_cast<CFileDialog*>(d);
                if (!fd)
                    return IDCANCEL;
                fd->m_chosen = {CString(path.c_str())};
                fd->m_ofn.nFilterIndex = 2;
                return IDOK;
            });
            mx::ui::test::QueuePopupMenuAnswer(ID_GZ_OUTPUT);
            mx::ui::test::HoldKeys(MK_ALT);
            mx::ui::test::KeyDown(g.m_hWnd, 'F');
            mx::ui::test::KeyUp(g.m_hWnd, 'F');
            mx::ui::test::HoldKeys(0);
            mx::ui::PumpMessages();
            mx::ui::test::SetCommonDialogAnswer(nullptr);
            ASSERT_TRUE(mx::ReadFile(path.c_str(), text)) << path;
        }
        w->SendMessage(WM_COMMAND, ID_GZ_BANK_TOTALFIRST, 0);
        firstAfterSwitch = g.GetCellText(0, 0).GetString();
        // The format command rebuilds with the total row last.
        w->SendMessage(WM_COMMAND, ID_GZ_BANK_FORMAT, 0);
        lastAfterFormat = g.GetCellText(g.GetRowCount() - 1, 0).GetString();
        p->EndDialog(IDCANCEL);
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdBank, 0);
    });
    EXPECT_TRUE(templateShown);
    EXPECT_EQ(status0, "当前银行名称:代发银行");
    EXPECT_EQ(status1, "当前人数:5");
    const Rows& want = TotalLast();
    EXPECT_EQ(shown, want);
    EXPECT_EQ(firstAfterSwitch, "合计");
    EXPECT_EQ(lastAfterFormat, "合计");
    ASSERT_EQ(read.size(), 5u);
    for (size_t i = 0; i < read.size(); ++i) {
        const Rows& got = read[i].second;
        const Rows& expect = wanted[i].second;
        ASSERT_GE(got.size(), expect.size()) << read[i].first;
        // The readers' last rows are the grid's (a header may come first).
        const Rows tail(got.end() - static_cast<std::ptrdiff_t>(expect.size()), got.end());
        EXPECT_EQ(tail, expect) << read[i].first;
    }
    // 帐号 字符 7, 姓名 字符 20, 金额 数字 12.2, 序号 字符 5, 单位编号 字符 24:
    // a name of two characters is 4 bytes and 16 blanks, an amount blanks
    // and then its digits.
    const std::string c = kLongConstant, b16(16, ' '), total = "合计" + std::string(3 + 20, ' ');
    EXPECT_EQ(text, "6222001李四" + b16 + "     1234.5600002" + c + "\r\n" +      //
                        "6222002赵六" + b16 + "        0.0100004" + c + "\r\n" +  //
                        "6222003钱七" + b16 + "       10.0000005" + c + "\r\n" +  //
                        "6222004王五" + b16 + "     1234.0000003" + c + "\r\n" +  //
                        "6222005张三" + b16 + "     1234.5000001" + c + "\r\n" +  //
                        total + "     3713.07" + std::string(5 + 24, ' ') + "\r\n");
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzBankSet WHERE iMonth = 4"), "5");
}

TEST_P(PayrollBankWindow, TheMonthChoiceRefusesMonthsWithoutBankPayroll)
{
    ASSERT_TRUE(Exec("UPDATE GzAccount SET bBank = 0 WHERE lId = 1"));
    ASSERT_TRUE(Data("UPDATE GzMonthStatus SET bBank = 0 WHERE iMonth = 2"));
    ASSERT_TRUE(Data("UPDATE GzMonthStatus SET bBank = 1 WHERE iMonth = 3"));
    FreeCurrentWageSet();
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-04-10");
    std::vector<std::string> results;
    int windows = 0;
    mx::ui::test::SetDialogScript(IDD_GZ_BANKPAY, [&](CWnd* w) {
        ++windows;
        static_cast<CGzDialog*>(w)->EndDialog(IDCANCEL);
    });
    mx::ui::test::SetDialogScript(IDD_GZ_BANKMONTH, [&](CWnd* d) {
        auto* m = static_cast<CGzBankMonthDlg*>(d);
        for (int month : {4, 2, 3}) {
            for (int i = 0; i < m->m_month.GetCount(); ++i)
                if (static_cast<int>(m->m_month.GetItemData(i)) == month)
                    m->m_month.SetCurSel(i);
            mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
            results.push_back(::IsWindow(d->m_hWnd) && m->ContinueModal() ? "open" : "closed");
            if (results.back() == "closed")
                break;
        }
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdBank, 0);
    });
    // The operating month by the wage set's switch, month 2 by its record,
    // month 3 (bank payroll on in its record) opens.
    EXPECT_EQ(results, (std::vector<std::string>{"open", "open", "closed"}));
    EXPECT_EQ(windows, 1);
    int refused = 0;
    for (const std::string& b : run.boxes)
        refused += b == "此月份没有设置银行代发功能";
    EXPECT_EQ(refused, 2);
}

DBTEST_ENGINES(PayrollBank);
DBTEST_ENGINES(PayrollBankWindow);

}  // namespace
