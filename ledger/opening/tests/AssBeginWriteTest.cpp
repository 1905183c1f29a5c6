// Guards the writes of the auxiliary opening lines against opening totals
// that drift from the stored lines, ids reused by unposted vouchers, half
// written commands, writes without their locks and texts past their columns.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AssBeginWrite.h"
#include "BaseTestSupport.h"
#include "MqCwDB.h"
#include "MqCwRetry.h"
#include "MqCwTrans.h"
#include "MxbaseGlobals.h"
#include "OpeningTrans.h"
#include "SQLDB.h"
#include "SqlTestSupport.h"

namespace {

using localsql::EngineKind;
using namespace mx::opening;

// The signed figure of a RegSub line s of account c: + in the account's
// direction, - against it.
std::string Signed(const char* col)
{
    return std::string("CASE WHEN (s.bDirect <> 0 AND c.bDirect <> 0) OR (s.bDirect = 0 AND c.bDirect = 0) THEN s.") +
           col + " ELSE -s." + col + " END";
}

constexpr const char* kSameKeys = "s.lCodeId = a.lCodeId AND s.lDeptId = a.lDeptId AND s.lPersonId = a.lPersonId AND "
                                  "s.lEnterId = a.lEnterId AND s.lItemId = a.lItemId AND s.sItemId = a.sItemId";

int GiveUpLock(CSQLDB*, const char*, int) { return 0; }

class AssWriteTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        m_set.WithoutOpenings();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        // The two unit kinds with a second dimension have no account in the
        // set's chart: 1123 (unit and department, debit) and 2203 (unit and
        // project, credit, class 01).
        Exec("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, sBookType, "
             "sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) "
             "VALUES (901, '1123', '预付账款', '', '资产', '', 1, '', 'BC', '', '件', 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0)");
        Exec("INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, sBookType, "
             "sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) "
             "VALUES (902, '2203', '预收账款', '', '负债', '', 1, '', 'BD', '', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        Exec("INSERT INTO ProjCodes (lId, sItemId, lCodeId) VALUES (901, '01', 902)");
        Exec("UPDATE ABIdTable SET lLastId = 902 WHERE sTable = 'Code'");
        Exec("UPDATE ABIdTable SET lLastId = 901 WHERE sTable = 'ProjCodes'");
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override
    {
        CMqCwTrans::FailStatement(0);
        if (CSQLDB* db = CMqCwDB::QRY_CurrDB())
            db->SetRetryLockFunc(reinterpret_cast<void*>(&mqcw::OnRetryLock));
    }

    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    LONG Number(const std::string& sql) { return static_cast<LONG>(std::atol(Cell(sql).c_str())); }

    std::vector<std::vector<std::string>> Rows(const std::string& sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        std::vector<std::vector<std::string>> out;
        EXPECT_EQ(0, m_set.Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        for (int r = 0; r < rows; ++r) {
            out.emplace_back();
            for (int c = 0; c < cols; ++c)
                out.back().push_back(cells[r * cols + c] ? cells[r * cols + c] : "NULL");
        }
        m_set.Year().ReleaseBuffer(cells, cols, rows);
        return out;
    }

    // Every AssAcc row equals the signed sum of the stored opening lines of
    // its account and keys, every AccSum row that of its account, to the
    // cent; each key and account has its twelve periods. Empty when so.
    std::string TotalsMismatch()
    {
        std::string out;
        const std::string line = " FROM RegSub s JOIN Code c ON c.lId = s.lCodeId WHERE s.bBegin <> 0 AND ";
        const auto sum = [&](const char* col, const std::string& where) {
            return "COALESCE((SELECT SUM(" + Signed(col) + ")" + line + where + "), 0)";
        };
        for (const auto& r :
             Rows("SELECT a.lCodeId, a.lDeptId, a.lPersonId, a.lEnterId, a.lItemId, a.sItemId, a.byPeroid, a.mBegin, " +
                  sum("mMoney", kSameKeys) + ", a.mFBegin, " + sum("mForeign", kSameKeys) + ", a.dBegin, " +
                  sum("dAmount", kSameKeys) + " FROM AssAcc a ORDER BY a.lId"))
            for (int i : {7, 9, 11})
                if (std::fabs(std::atof(r[i].c_str()) - std::atof(r[i + 1].c_str())) > (i == 11 ? 1e-6 : 0.005))
                    out += "AssAcc " + r[0] + "/" + r[1] + "/" + r[2] + "/" + r[3] + "/" + r[4] + "/" + r[5] + " p" +
                           r[6] + ": " + r[i] + " != " + r[i + 1] + "\n";
        for (const auto& r : Rows("SELECT a.lCodeId, a.byPeroid, a.mBegin, " + sum("mMoney", "s.lCodeId = a.lCodeId") +
                                  ", a.mFgnBegin, " + sum("mForeign", "s.lCodeId = a.lCodeId") + ", a.dAmtBegin, " +
                                  sum("dAmount", "s.lCodeId = a.lCodeId") + " FROM AccSum a ORDER BY a.lId"))
            for (int i : {2, 4, 6})
                if (std::fabs(std::atof(r[i].c_str()) - std::atof(r[i + 1].c_str())) > (i == 6 ? 1e-6 : 0.005))
                    out += "AccSum " + r[0] + " p" + r[1] + ": " + r[i] + " != " + r[i + 1] + "\n";
        if (Cell("SELECT COUNT(*) FROM (SELECT lCodeId, lDeptId, lPersonId, lEnterId, lItemId, sItemId FROM AssAcc "
                 "WHERE byPeroid BETWEEN 1 AND 12 GROUP BY lCodeId, lDeptId, lPersonId, lEnterId, lItemId, sItemId "
                 "HAVING COUNT(DISTINCT byPeroid) <> 12 OR COUNT(*) <> 12) k") != "0")
            out += "AssAcc keys without their twelve periods\n";
        if (Cell("SELECT COUNT(*) FROM (SELECT lCodeId FROM AccSum GROUP BY lCodeId HAVING COUNT(DISTINCT byPeroid) "
                 "<> 12 OR COUNT(*) <> 12) k") != "0")
            out += "AccSum accounts without their twelve periods\n";
        if (Cell("SELECT COUNT(*) FROM RegSub s WHERE s.bBegin <> 0 AND NOT EXISTS (SELECT 1 FROM AssAcc a WHERE " +
                 std::string(kSameKeys) + ")") != "0")
            out += "lines without AssAcc rows\n";
        return out;
    }

    // The touched tables as text, to compare before and after a command.
    std::string Snapshot()
    {
        std::string out;
        for (const char* t : {"RegMain", "RegSub", "AssAcc", "AccSum", "ABIdTable"})
            for (const auto& r : Rows(std::string("SELECT * FROM ") + t + " ORDER BY lId")) {
                out += t;
                for (const std::string& c : r)
                    out += "|" + c;
                out += "\n";
            }
        return out;
    }

    // A refusing trigger on a table's inserts or updates.
    void Refuse(const char* table, const char* event)
    {
        const std::string name = std::string("refuse_") + table;
        if (GetParam() == EngineKind::Sqlite) {
            Exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                 " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        } else {
            Exec("CREATE OR REPLACE FUNCTION refuse_write() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                 "END $$ LANGUAGE plpgsql");
            Exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                 " FOR EACH ROW EXECUTE FUNCTION refuse_write()");
        }
    }
    void Allow(const char* table)
    {
        Exec(std::string("DROP TRIGGER refuse_") + table + (GetParam() == EngineKind::Sqlite ? "" : " ON ") +
             (GetParam() == EngineKind::Sqlite ? "" : table));
    }

    basetest::CAccountSet m_set;
};

// The dialog's members of a line.
CAssLineForm Form(const char* money, int direct, const char* dept = "", const char* person = "",
                  const char* unit = "", const char* item = "")
{
    CAssLineForm f;
    f.m_bInvalid = 0;
    f.m_strDate = "2002-12-31";
    f.m_strCertNo = "7";
    f.m_strSign = "(记)记账凭证";
    f.m_strDigest = "期初余额";
    f.m_strMoney = money;
    f.m_strForeign = "10";
    f.m_strQuantity = "3.5";
    f.m_nDirect = direct;
    f.m_strDept = dept;
    f.m_strPerson = person;
    f.m_strUnit = unit;
    f.m_strItem = item;
    f.m_strSalesman = "王五";
    f.m_strBill = "B-01";
    return f;
}

// One kind's account and the names of a line before and after a move.
struct KindCase
{
    EAssKind kind;
    const char* account;  // the list window's account text
    const char *dept, *person, *unit, *item;
    const char *dept2, *person2, *unit2, *item2;
};

const KindCase kKindCases[] = {
    {EAssKind::Dept, "管理费用(6602)", "行政部", "", "", "", "销售部", "", "", ""},
    {EAssKind::DeptProj, "生产成本(5001)", "行政部", "", "", "一号工程", "销售部", "", "", "二号工程"},
    {EAssKind::Proj, "主营业务收入(6001)", "", "", "", "一号工程", "", "", "", "二号工程"},
    {EAssKind::Person, "其他应收款(1221)", "行政部", "张三", "", "", "销售部", "李四", "", ""},
    {EAssKind::UnitDept, "预付账款(1123)", "行政部", "", "东方公司", "", "行政部", "", "南方公司", ""},
    {EAssKind::UnitProj, "预收账款(2203)", "", "", "东方公司", "一号工程", "", "", "北方工厂", "二号工程"},
    {EAssKind::Unit, "应付账款(2202)", "", "", "东方公司", "", "", "", "北方工厂", ""},
};

// Add, modify (amount, direction, keys moved, empty boxes) and delete in
// every kind: the totals follow the stored lines, headers go with their
// last line, and no id falls to an unposted voucher's.
TEST_P(AssWriteTest, EveryKindKeepsItsTotalsEqualToItsLines)
{
    std::string error;
    ASSERT_NE(0, m_set.AddVoucher("2003-01-15 记 1001 借 100 / 4001 贷 100", error)) << error;
    ASSERT_NE(0, m_set.AddVoucher("2003-01-16 记 1001 借 50 / 4001 贷 50", error)) << error;
    const LONG unpostedHead = Number("SELECT MAX(lId) FROM UnregMain");
    const LONG unpostedLine = Number("SELECT MAX(lId) FROM UnregSub");
    ASSERT_GT(unpostedHead, 1);

    for (const KindCase& c : kKindCases) {
        const CAssKindRow& kind = AssKind(c.kind);
        SCOPED_TRACE(kind.szListClass);
        CAssLineForm f = Form("100.50", 0, c.dept, c.person, c.unit, c.item);
        if (c.kind == EAssKind::Person)
            f.m_strDirect = "借";
        const CAssWriteResult a = AssAddLine(kind, c.account, 4, f);
        ASSERT_TRUE(a.bOk) << a.strMessage.GetString();
        EXPECT_GT(a.head.lId, unpostedHead);
        EXPECT_GT(a.line.lId, unpostedLine);
        const std::string head = std::to_string(a.head.lId), id = std::to_string(a.line.lId);
        EXPECT_EQ(head, Cell("SELECT lTieId FROM RegMain WHERE lId = " + head));
        EXPECT_EQ(head, Cell("SELECT lTieId FROM RegSub WHERE lId = " + id));
        EXPECT_EQ("记|7|0", Cell("SELECT sSign || '|' || lRegId || '|' || byPeroid FROM RegMain WHERE lId = " + head));
        EXPECT_EQ("1", Cell("SELECT bBegin FROM RegSub WHERE lId = " + id));
        EXPECT_EQ(100.5, std::atof(Cell("SELECT mMoney FROM RegSub WHERE lId = " + id).c_str()));
        EXPECT_EQ("", TotalsMismatch());

        // A second line on the same keys, against the account's direction.
        f.m_nDirect = 1;
        f.m_strDirect = c.kind == EAssKind::Person ? "贷" : "";
        f.m_strMoney = "40";
        const CAssWriteResult b = AssAddLine(kind, c.account, 4, f);
        ASSERT_TRUE(b.bOk) << b.strMessage.GetString();
        EXPECT_EQ("", TotalsMismatch());

        // The first line moves to other keys, turns credit and changes its
        // amount; empty quantity, foreign, salesman and bill boxes keep theirs.
        CAssLineForm g = Form("80", 1, c.dept2, c.person2, c.unit2, c.item2);
        g.m_strDirect = f.m_strDirect;
        g.m_strForeign = g.m_strQuantity = g.m_strSalesman = g.m_strBill = "";
        const CAssWriteResult m = AssModifyLine(kind, a.line.lId, 4, g);
        ASSERT_TRUE(m.bOk) << m.strMessage.GetString();
        EXPECT_EQ(3.5, m.line.dAmount);
        EXPECT_EQ(a.line.lTieId, m.line.lTieId);
        EXPECT_EQ("", TotalsMismatch());
        EXPECT_EQ(AssHasKey(kind, EAssKey::Enter) ? "王五|B-01" : "|",
                  Cell("SELECT sName || '|' || sBill FROM RegSub WHERE lId = " + id));

        // A zero-amount line with a quantity, modified twice, never doubles.
        CAssLineForm z = Form("0", 0, c.dept, c.person, c.unit, c.item);
        z.m_strDirect = c.kind == EAssKind::Person ? "借" : "";
        z.m_strForeign = "";
        const CAssWriteResult zl = AssAddLine(kind, c.account, 4, z);
        ASSERT_TRUE(zl.bOk) << zl.strMessage.GetString();
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(AssModifyLine(kind, zl.line.lId, 4, z).bOk);
        EXPECT_EQ("", TotalsMismatch());

        // A second line of the first header: deleting one of the two keeps the
        // header, deleting the other removes it.
        const std::string twin = std::to_string(Number("SELECT MAX(lId) FROM RegSub") + 1);
        Exec("INSERT INTO RegSub (lId, lTieId, nRow, sStlNum, lCodeId, bDirect, mMoney, sDigest, sStlId, dtDate, "
             "lDeptId, lPersonId, lEnterId, lItemId, sBill, sName, dAmount, mForeign, dFrat, byFlag, bBegin, "
             "sCodeEqual, sItemId) SELECT " +
             twin +
             ", lTieId, 1, sStlNum, lCodeId, bDirect, 0, sDigest, sStlId, dtDate, lDeptId, lPersonId, lEnterId, "
             "lItemId, sBill, sName, 0, 0, dFrat, byFlag, bBegin, sCodeEqual, sItemId FROM RegSub WHERE lId = " +
             id);
        Exec("UPDATE ABIdTable SET lLastId = " + twin + " WHERE sTable = 'RegSub'");
        ASSERT_TRUE(AssDeleteLine(kind, a.line.lId).bOk);
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM RegMain WHERE lId = " + head));
        ASSERT_TRUE(AssDeleteLine(kind, std::atol(twin.c_str())).bOk);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegMain WHERE lId = " + head));
        ASSERT_TRUE(AssDeleteLine(kind, b.line.lId).bOk);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM RegMain WHERE lId = " + std::to_string(b.head.lId)));
        EXPECT_EQ("", TotalsMismatch());
        // A line that is gone: the delete says so and changes nothing.
        EXPECT_STREQ("删除时发生错误!", AssDeleteLine(kind, a.line.lId).strMessage.GetString());
    }
    // The four counters stand at or above every id of both voucher tables.
    const char* counters[][3] = {{"RegMain", "RegMain", "UnregMain"},
                                 {"UnregMain", "RegMain", "UnregMain"},
                                 {"RegSub", "RegSub", "UnregSub"},
                                 {"UnregSub", "RegSub", "UnregSub"}};
    for (const auto& c : counters)
        for (int t = 1; t <= 2; ++t)
            EXPECT_GE(Number(std::string("SELECT lLastId FROM ABIdTable WHERE sTable = '") + c[0] + "'"),
                      Number(std::string("SELECT MAX(lId) FROM ") + c[t]))
                << c[0] << " " << c[t];
}

// A name the lookups do not find refuses the command with the kind's
// message before anything is written; names are quoted, never spliced.
TEST_P(AssWriteTest, UnknownNamesAreRefusedWithTheirMessages)
{
    struct Case
    {
        EAssKind kind;
        const char* account;
        const char *dept, *person, *unit, *item;
        const char* message;
    };
    const Case cases[] = {
        {EAssKind::Dept, "管理费用(6602)", "无此部门", "", "", "", "该部门不存在,添加不成功"},
        {EAssKind::Dept, "管理费用(6699)", "行政部", "", "", "", "该科目不存在,添加不成功"},
        {EAssKind::DeptProj, "生产成本(5001)", "行政部", "", "", "三号工程", "该项目名称不存在"},
        {EAssKind::Proj, "主营业务收入(6001)", "", "", "", "一号'工程", "该项目名称不存在"},
        {EAssKind::Person, "其他应收款(1221)", "行政部", "王五", "", "", "部门与个人不匹配"},
        {EAssKind::Person, "其他应收款(1221)", "无此部门", "张三", "", "", "部门与个人不匹配"},
        {EAssKind::UnitDept, "预付账款(1123)", "行政部", "", "东方'公司", "", "该单位不存在,添加不成功"},
        {EAssKind::UnitDept, "预付账款(1123)", "无此部门", "", "东方公司", "", "该部门不存在,添加不成功"},
        {EAssKind::UnitProj, "预收账款(2203)", "", "", "西方公司", "一号工程", "该单位名称不存在,添加不成功"},
        {EAssKind::Unit, "应付账款(2202)", "", "", "x' OR 1=1 --", "", "该单位名称不存在,添加不成功"},
    };
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        const CAssWriteResult r =
            AssAddLine(AssKind(c.kind), c.account, 1, Form("10", 0, c.dept, c.person, c.unit, c.item));
        EXPECT_FALSE(r.bOk);
        EXPECT_FALSE(r.bRolledBack);
        EXPECT_STREQ(c.message, r.strMessage.GetString()) << c.account << " " << c.unit << c.item;
    }
    EXPECT_EQ(before, Snapshot());

    // Modify: a unit that is gone is refused, not stored as a line without one.
    const CAssKindRow& unit = AssKind(EAssKind::Unit);
    const CAssWriteResult a = AssAddLine(unit, "应付账款(2202)", 1, Form("10", 1, "", "", "东方公司"));
    ASSERT_TRUE(a.bOk);
    const std::string added = Snapshot();
    const CAssWriteResult m = AssModifyLine(unit, a.line.lId, 1, Form("20", 1, "", "", "西方公司"));
    EXPECT_STREQ("该单位信息不存在", m.strMessage.GetString());
    const CAssWriteResult d = AssModifyLine(AssKind(EAssKind::UnitDept), a.line.lId, 1,
                                            Form("20", 1, "无此部门", "", "东方公司"));
    EXPECT_STREQ("该部门不存在", d.strMessage.GetString());
    EXPECT_EQ(added, Snapshot());

    // A project class code that cannot name a table gives no items.
    Exec("UPDATE ProjCodes SET sItemId = '0;x' WHERE lId = 2");
    const CAssWriteResult p =
        AssAddLine(AssKind(EAssKind::Proj), "主营业务收入(6001)", 1, Form("10", 0, "", "", "", "一号工程"));
    EXPECT_STREQ("该项目名称不存在", p.strMessage.GetString());
    EXPECT_EQ(added, Snapshot());
}

// Texts longer than their columns are cut at a character boundary; the
// amount kind decides whether quantity and foreign amount are stored.
TEST_P(AssWriteTest, TextsAreCutToTheirColumnsAndAmountKindsHonoured)
{
    const CAssKindRow& unit = AssKind(EAssKind::Unit);
    CAssLineForm f = Form("12.345", 1, "", "", "东方公司");
    f.m_strDigest = "a一二三四五六七八九十一二三四五六";  // 1 + 32 bytes
    f.m_strSalesman = "x王五赵六";                        // 1 + 8 bytes
    f.m_strBill = "12345678901234";
    const CAssWriteResult r = AssAddLine(unit, "应付账款(2202)", 1, f);
    ASSERT_TRUE(r.bOk) << r.strMessage.GetString();
    const std::string id = std::to_string(r.line.lId);
    EXPECT_EQ("a一二三四五六七八九十一二三四", Cell("SELECT sDigest FROM RegSub WHERE lId = " + id));
    EXPECT_EQ("x王五赵", Cell("SELECT sName FROM RegSub WHERE lId = " + id));
    EXPECT_EQ("1234567890", Cell("SELECT sBill FROM RegSub WHERE lId = " + id));
    // Amount kind 1: quantity and foreign amount stay 0 in the line and the totals.
    EXPECT_EQ(0.0, std::atof(Cell("SELECT dAmount FROM RegSub WHERE lId = " + id).c_str()));
    EXPECT_EQ(0.0, std::atof(Cell("SELECT mForeign FROM RegSub WHERE lId = " + id).c_str()));
    EXPECT_EQ(12.345, std::atof(Cell("SELECT mMoney FROM RegSub WHERE lId = " + id).c_str()));
    EXPECT_EQ("", TotalsMismatch());
    // A credit line on a credit account counts +.
    EXPECT_EQ(12.345, std::atof(Cell("SELECT mBegin FROM AccSum WHERE byPeroid = 5 AND lCodeId = " +
                                     std::to_string(r.line.lCodeId))
                                    .c_str()));
}

// The totals routine itself: new keys get twelve rows and the counters move
// by 12; AccSum periods keep their differences; a move between keys.
TEST_P(AssWriteTest, PostBeginTotalsCarriesAChangeIntoBothTables)
{
    const CAssKindRow& dept = AssKind(EAssKind::Dept);
    const LONG code = Number("SELECT lId FROM Code WHERE sCode = '6602'");
    const LONG a0 = Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'AssAcc'");
    const LONG b0 = Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'AccSum'");
    auto post = [&](const AssBeginChange& c) {
        COpeningTrans t;
        EXPECT_TRUE(PostBeginTotals(dept, c, t));
        EXPECT_TRUE(t.Commit());
    };
    AssBeginChange c;
    c.info.lCodeId = code;
    c.info.lDeptId = 1;
    c.info.mBegin.int64 = 500000;  // 50
    c.info.dBegin = 2;
    post(c);
    EXPECT_EQ(a0 + 12, Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'AssAcc'"));
    EXPECT_EQ(b0 + 12, Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'AccSum'"));
    EXPECT_EQ(std::to_string(a0 + 1) + "|" + std::to_string(a0 + 12) + "|12",
              Cell("SELECT MIN(lId) || '|' || MAX(lId) || '|' || COUNT(*) FROM AssAcc WHERE lDeptId = 1"));
    EXPECT_EQ("12", Cell("SELECT COUNT(*) FROM AccSum WHERE mBegin = 50 AND dAmtBegin = 2 AND mDebet = 0"));

    // Periods with different openings move by the same amount.
    Exec("UPDATE AccSum SET mBegin = mBegin + 30 WHERE byPeroid = 2");
    c.info.mBegin.int64 = 100000;  // +10
    c.info.dBegin = 0;
    post(c);
    EXPECT_EQ(60.0, std::atof(Cell("SELECT mBegin FROM AccSum WHERE byPeroid = 1").c_str()));
    EXPECT_EQ(90.0, std::atof(Cell("SELECT mBegin FROM AccSum WHERE byPeroid = 2").c_str()));

    // An edit moving 60 (and the quantity 2) from department 1 to 2.
    AssBeginChange m;
    m.info.lCodeId = code;
    m.info.lDeptId = 2;
    m.info.mBegin.int64 = 600000;
    m.info.dBegin = 2;
    m.mOldBegin = 60;
    m.dOldBegin = 2;
    m.lOldDeptId = 1;
    post(m);
    EXPECT_EQ("12", Cell("SELECT COUNT(*) FROM AssAcc WHERE lDeptId = 1 AND mBegin = 0 AND dBegin = 0"));
    EXPECT_EQ("12", Cell("SELECT COUNT(*) FROM AssAcc WHERE lDeptId = 2 AND mBegin = 60 AND dBegin = 2"));
    EXPECT_EQ(90.0, std::atof(Cell("SELECT mBegin FROM AccSum WHERE byPeroid = 2").c_str()));
    EXPECT_EQ(a0 + 24, Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'AssAcc'"));
    EXPECT_EQ(b0 + 12, Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'AccSum'"));
}

// A refused insert or update undoes the whole command: the touched tables
// equal their earlier state and the result says so.
TEST_P(AssWriteTest, AFailedSaveLosesNothing)
{
    const CAssKindRow& dept = AssKind(EAssKind::Dept);
    const CAssWriteResult first = AssAddLine(dept, "管理费用(6602)", 1, Form("10", 0, "行政部"));
    ASSERT_TRUE(first.bOk);
    struct Case
    {
        const char* table;
        const char* event;
    };
    for (const Case& c : {Case{"RegSub", "INSERT"}, Case{"AssAcc", "UPDATE"}, Case{"RegMain", "INSERT"}}) {
        SCOPED_TRACE(c.table);
        const std::string before = Snapshot();
        Refuse(c.table, c.event);
        const CAssWriteResult r = AssAddLine(dept, "管理费用(6602)", 1, Form("20", 0, "行政部"));
        EXPECT_FALSE(r.bOk);
        EXPECT_TRUE(r.bRolledBack);
        EXPECT_STREQ(kSaveFailed, r.strMessage.GetString());
        EXPECT_EQ(before, Snapshot());
        if (std::string(c.table) == "AssAcc") {
            // Modify and delete post through the same update.
            const CAssWriteResult m = AssModifyLine(dept, first.line.lId, 1, Form("30", 0, "行政部"));
            EXPECT_TRUE(m.bRolledBack);
            const CAssWriteResult d = AssDeleteLine(dept, first.line.lId);
            EXPECT_TRUE(d.bRolledBack);
            EXPECT_STREQ(kSaveFailed, d.strMessage.GetString());
            EXPECT_EQ(before, Snapshot());
        }
        Allow(c.table);
    }
    // Without the triggers the same add goes through.
    EXPECT_TRUE(AssAddLine(dept, "管理费用(6602)", 1, Form("20", 0, "行政部")).bOk);
    EXPECT_EQ("", TotalsMismatch());
}

// Each statement of an add, a change and a deletion failing in turn (the
// counters, the header, the line, the totals, the commit): the tables stay
// as they were and the result says the save failed; the run after the last
// statement stores the command with the totals matching the lines.
TEST_P(AssWriteTest, AFaultAtAnyStatementLeavesNothing)
{
    const CAssKindRow& dept = AssKind(EAssKind::Dept);
    LONG lineId = 0;
    const std::vector<std::pair<const char*, std::function<CAssWriteResult()>>> writes = {
        {"add", [&] { return AssAddLine(dept, "管理费用(6602)", 1, Form("10", 0, "行政部")); }},
        {"modify", [&] { return AssModifyLine(dept, lineId, 1, Form("30", 0, "行政部")); }},
        {"delete", [&] { return AssDeleteLine(dept, lineId); }},
    };
    for (const auto& [what, write] : writes) {
        SCOPED_TRACE(what);
        const std::string before = Snapshot();
        CAssWriteResult r;
        int k = 1;
        for (;; ++k) {
            CMqCwTrans::FailStatement(k);
            r = write();
            if (r.bOk)
                break;
            EXPECT_TRUE(r.bRolledBack) << k;
            EXPECT_STREQ(kSaveFailed, r.strMessage.GetString()) << k;
            ASSERT_EQ(before, Snapshot()) << "statement " << k;
            ASSERT_LT(k, 200);
        }
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(k, CMqCwTrans::Statements() + 1);
        EXPECT_GT(CMqCwTrans::Statements(), 3) << "the command ran fewer statements than expected";
        EXPECT_NE(before, Snapshot());
        EXPECT_EQ("", TotalsMismatch());
        if (r.line.lId)
            lineId = r.line.lId;
    }
}

// A lock the user gives up on stops the command before anything is written.
TEST_P(AssWriteTest, AGivenUpLockWritesNothing)
{
    CSQLDB other;
    ASSERT_EQ(0, other.Open(m_set.YearName().c_str(), "", "", "")) << other.GetErrorInfo();
    ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName));
    const CString names = CMqCwDB::SQLLockNames("RegMain");
    ASSERT_NE(0, other.Lock(names.GetString(), 2, 0));
    CMqCwDB::QRY_CurrDB()->SetRetryLockFunc(reinterpret_cast<void*>(&GiveUpLock));
    const CAssKindRow& dept = AssKind(EAssKind::Dept);
    const std::string before = Snapshot();
    const CAssWriteResult r = AssAddLine(dept, "管理费用(6602)", 1, Form("10", 0, "行政部"));
    EXPECT_FALSE(r.bOk);
    EXPECT_FALSE(r.bRolledBack);
    EXPECT_STREQ("", r.strMessage.GetString());
    EXPECT_EQ(before, Snapshot());
    other.UnLock(names.GetString(), 2);
    const CAssWriteResult ok = AssAddLine(dept, "管理费用(6602)", 1, Form("10", 0, "行政部"));
    EXPECT_TRUE(ok.bOk);
    // The delete takes the same locks.
    ASSERT_NE(0, other.Lock(names.GetString(), 2, 0));
    const std::string added = Snapshot();
    EXPECT_FALSE(AssDeleteLine(dept, ok.line.lId).bOk);
    EXPECT_EQ(added, Snapshot());
    other.UnLock(names.GetString(), 2);
}

DBTEST_ENGINES(AssWriteTest);

}  // namespace
