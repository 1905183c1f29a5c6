// Guards the settings database's module and rights catalogue: a right with
// another id, module or number than the account sets' rights description
// gives it, a module without its root right, a creation that leaves Admin
// without a hashed password, and an addition of missing rows that changes,
// doubles or half-writes rows.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "GatewayLogin.h"
#include "MqCwRights.h"
#include "MqCwSchemaDDL.h"
#include "MqCwSetCatalogue.h"
#include "MqCwTestDb.h"
#include "SqlTestSupport.h"

using namespace mqcw;
using namespace mqcwtest;

namespace {

// Every module's rights as the catalogue lists them, checked against what
// each module's rights come from: the basic-data program's nine, the
// general ledger's rights description followed by the sales module's three,
// the fixed-assets program's 23.
TEST(SetCatalogue, RightsFollowTheirModulesAndTheRightsDescription)
{
    struct Case
    {
        int module;
        int rights;                  // rights besides the root
        const char* (*name)(int n);  // the right's name, NULL: not checked here
        int first = 1;               // the first right's number
    } const cases[] = {
        {kModuleLauncher, 0, nullptr},
        {kModuleBasic, 9, nullptr},
        {kModuleLedger, kRightCount + kSalesRightCount,
         [](int n) { return n <= kRightCount ? RightName(n) : SalesRightName(n); }},
        {kModulePayroll, kGzRightCount, nullptr, 0},
        {kModuleAssets, 23,
         [](int n) {
             static const char* const names[] = {
                 "资产类别", "增减方式", "部门档案", "使用状况", "部门对应折旧科目", "原始卡片录入", "资产增加",
                 "资产减少", "资产变动", "卡片删除", "选项", "计提折旧", "批量制单", "删除凭证", "月末结帐",
                 "取消结帐", "重新初始化", "固定资产总帐", "固定资产明细帐", "固定资产统计表", "折旧清单",
                 "折旧明细表", "折旧分配表"};
             return names[n - 1];
         }},
    };
    ASSERT_EQ(std::size(cases), SetModules().size());
    std::set<int> ids;
    std::set<std::pair<int, int>> numbers;
    int last = 0;
    for (const SetRightRow& r : SetRights()) {
        EXPECT_TRUE(ids.insert(r.id).second) << "id " << r.id << " taken twice";
        EXPECT_TRUE(numbers.insert({r.module, r.number}).second) << r.module << "/" << r.number;
        EXPECT_GT(r.id, last) << "rights in id order";
        EXPECT_NE(0, r.id) << "0 is a supervisor row's right";
        last = r.id;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.module);
        std::map<int, const SetRightRow*> mine;
        for (const SetRightRow& r : SetRights())
            if (r.module == c.module)
                mine[r.number] = &r;
        ASSERT_EQ(static_cast<std::size_t>(c.rights + 1), mine.size());
        ASSERT_TRUE(mine.count(-1)) << "root right";
        EXPECT_EQ(SetRightId(c.module, -1), mine[-1]->id);
        for (int n = c.first; n < c.first + c.rights; ++n) {
            ASSERT_TRUE(mine.count(n)) << "right " << n;
            EXPECT_EQ(SetRightId(c.module, n), mine[n]->id);
            EXPECT_FALSE(mine[n]->name.empty());
            if (c.name) {
                EXPECT_EQ(c.name(n), mine[n]->name) << "right " << n;
            }
        }
    }
    bool named = false;
    for (const SetModuleRow& m : SetModules())
        named |= m.id == kModuleBasic && std::string(m.name) == "基础设置";
    EXPECT_TRUE(named);
    for (const SetModuleRow& m : SetModules())
        if (m.id == kModuleAssets) {
            EXPECT_STREQ("固定资产", m.name);
        }
    EXPECT_EQ(SetRightId(kModuleAssets, 11), SetRightId(kModuleAssets, static_cast<int>(EAssetsRight::Options)));
    // The payroll's functions by their numbers, the two the main window adds last.
    std::map<int, std::string> payroll;
    for (const SetRightRow& r : SetRights())
        if (r.module == kModulePayroll)
            payroll[r.number] = r.name;
    EXPECT_EQ("工资", payroll[-1]);
    EXPECT_EQ("基础设置", payroll[kGzRightSettings]);
    EXPECT_EQ("工资分析表", payroll[kGzRightAnalysis]);
    EXPECT_EQ("工资发放表", payroll[kGzRightPaySheets]);
    EXPECT_EQ("月末处理", payroll[kGzRightMonthEnd]);
    EXPECT_EQ("工资套维护", payroll[kGzRightWageSets]);
    for (const std::string& sql : SetCatalogueStatements(kModulePayroll))
        EXPECT_NE(std::string::npos, sql.find("lModulId = 11")) << "only the payroll's rows: " << sql;
    EXPECT_EQ(1u + 1u + kGzRightCount, SetCatalogueStatements(kModulePayroll).size());
}

class SetCatalogueDbTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        MQCW_REQUIRE_ENGINE(GetParam());
        MakeTestDb(m_target, GetParam(), false);
        ASSERT_FALSE(m_target.name.empty()) << "test database not created";
        ASSERT_EQ(0, m_db.Open(m_target.name.c_str(), "", "", m_target.options.c_str())) << m_db.GetErrorInfo();
        ASSERT_EQ(0, CreateSetTables(m_db)) << m_db.GetErrorInfo();
    }

    int Exec(const std::string& sql) { return m_db.ExecuteSQL(sql.c_str()); }

    // Every row of the query, cells joined by ',' and rows by '|'.
    std::string Rows(const std::string& sql)
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (m_db.GetData(sql.c_str(), cells, cols, rows) != 0)
            return "?";
        std::string out;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                out += (c ? "," : r ? "|"
                                    : "") +
                       std::string(cells[r * cols + c] ? cells[r * cols + c] : "NULL");
        m_db.ReleaseBuffer(cells, cols, rows);
        return out;
    }

    std::string Catalogue()
    {
        return Rows("SELECT lModulId, sModulName FROM Moduls ORDER BY lModulId") + "\n" +
               Rows("SELECT lAuthId, lModulId, lInAuthId, sAuthName FROM zAuth ORDER BY lAuthId");
    }

    // The catalogue's rows as the data lists them.
    static std::string Expected()
    {
        std::string modules, rights;
        for (const SetModuleRow& m : SetModules())
            modules += (modules.empty() ? "" : "|") + std::to_string(m.id) + "," + m.name;
        for (const SetRightRow& r : SetRights())
            rights += (rights.empty() ? "" : "|") + std::to_string(r.id) + "," + std::to_string(r.module) + "," +
                      std::to_string(r.number) + "," + r.name;
        return modules + "\n" + rights;
    }

    TestDb m_target;
    localsql::CSQLDB m_db;
};

// A new settings database holds the whole catalogue and Admin, whose
// password is a hash of the empty text, never the text itself.
TEST_P(SetCatalogueDbTest, CreationWritesTheCatalogueAndAdmin)
{
    EXPECT_EQ(Expected(), Catalogue());
    EXPECT_EQ("-1,Admin,Admin,1", Rows("SELECT lUserId, sUserId, sUserName, bUse FROM Users"));
    const std::string hash = Rows("SELECT sPassWord FROM Users WHERE lUserId = -1");
    EXPECT_TRUE(gatewaylogin::CheckPassword(hash.c_str(), ""));
    EXPECT_FALSE(gatewaylogin::CheckPassword(hash.c_str(), "Admin"));
    EXPECT_EQ(0, AddSetCatalogue(m_db));
    EXPECT_EQ(Expected(), Catalogue()) << "a full catalogue gains nothing";
}

// On a partly filled catalogue the missing rows come back; rows present
// (renamed, or an older id of a module's right) stay as they are.
TEST_P(SetCatalogueDbTest, MissingRowsAreAddedAndNoRowChanges)
{
    const int ledgerRoot = SetRightId(kModuleLedger, -1), basic5 = SetRightId(kModuleBasic, 5);
    const std::string kept[] = {
        "DELETE FROM Moduls WHERE lModulId = " + std::to_string(kModuleLedger),
        "DELETE FROM zAuth WHERE lModulId = " + std::to_string(kModuleLedger) + " AND lInAuthId > 40",
        "DELETE FROM zAuth WHERE lAuthId = " + std::to_string(ledgerRoot),
        "UPDATE zAuth SET sAuthName = '改名' WHERE lAuthId = " + std::to_string(SetRightId(kModuleLedger, 3)),
        "UPDATE Moduls SET sModulName = '基础资料' WHERE lModulId = 1",
        "DELETE FROM zAuth WHERE lAuthId = " + std::to_string(basic5),
        "INSERT INTO zAuth VALUES (102, 1, 5, '凭证录入')",
    };
    for (const std::string& sql : kept)
        ASSERT_EQ(0, Exec(sql)) << sql;
    const std::string before = Catalogue();
    // A fault at any statement leaves the catalogue as it was.
    int statements = 0;
    for (int k = 1;; ++k) {
        SCOPED_TRACE(k);
        if (AddSetCatalogue(m_db, k) == 0)
            break;
        EXPECT_EQ(0, m_db.GetUseTransact());
        ASSERT_EQ(before, Catalogue());
        statements = k;
    }
    EXPECT_EQ(static_cast<int>(SetModules().size() + SetRights().size()), statements);
    const std::string after = Catalogue();
    EXPECT_EQ(0, AddSetCatalogue(m_db));
    EXPECT_EQ(after, Catalogue()) << "a second run adds nothing";

    EXPECT_EQ(std::to_string(kModuleLedger) + ",总帐",
              Rows("SELECT lModulId, sModulName FROM Moduls WHERE lModulId = " + std::to_string(kModuleLedger)));
    EXPECT_EQ("基础资料", Rows("SELECT sModulName FROM Moduls WHERE lModulId = 1"));
    EXPECT_EQ(std::to_string(kRightCount + kSalesRightCount + 1),
              Rows("SELECT COUNT(*) FROM zAuth WHERE lModulId = 10"));
    EXPECT_EQ("销售基础资料|销售期初余额|销售报表",
              Rows("SELECT sAuthName FROM zAuth WHERE lModulId = 10 AND lInAuthId > 82 ORDER BY lInAuthId"));
    EXPECT_EQ(std::to_string(ledgerRoot), Rows("SELECT lAuthId FROM zAuth WHERE lModulId = 10 AND lInAuthId = -1"));
    EXPECT_EQ("改名", Rows("SELECT sAuthName FROM zAuth WHERE lAuthId = " + std::to_string(SetRightId(10, 3))));
    EXPECT_EQ("102", Rows("SELECT lAuthId FROM zAuth WHERE lModulId = 1 AND lInAuthId = 5"))
        << "a module's right under an older id is not doubled";
    EXPECT_EQ(std::string(RightName(82)),
              Rows("SELECT sAuthName FROM zAuth WHERE lAuthId = " + std::to_string(SetRightId(10, 82))));
}

DBTEST_ENGINES(SetCatalogueDbTest);

}  // namespace
