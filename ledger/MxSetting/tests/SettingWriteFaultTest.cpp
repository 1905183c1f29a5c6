// Guards the settings writes (a currency, an operator, an account of the
// chart) against a fault at any of their statements that leaves part of the
// write behind or is not told to the user.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AccountRules.h"
#include "ChartTestSupport.h"
#include "CurrencyRules.h"
#include "DivideWRights.h"
#include "MqCwTrans.h"
#include "SetTest.h"
#include "SqlTestSupport.h"

namespace {

using charttest::CChartDbTest;
using namespace mx::setting;

class SettingWriteFaultTest : public CChartDbTest
{
protected:
    void TearDown() override { CMqCwTrans::FailStatement(0); }
};

// One write: what it needs first, the write itself (the message the user is
// told, empty when it was stored), the tables it changes, its statements
// (the commit counted) and the messages of a failed statement and of a
// failed commit.
struct CWrite
{
    const char* what;
    std::function<void()> prepare;
    std::function<CString()> run;
    std::vector<const char*> tables;
    int nStatements;
    const char* told;
    const char* toldAtCommit;
};

CString DeleteEuro()
{
    CString error;
    return DeleteCurrency(1, error) == 0 ? CString() : error;
}

CString AddClerk()
{
    COperatorRec added;
    const OperatorRc rc = AddOperator("新会计", "pw", added);
    return rc == OperatorRc::Ok ? CString() : OperatorMessage(rc);
}

CNewAccount Account(const char* code, const char* name)
{
    CNewAccount a;
    a.sCode = code;
    a.sName = name;
    a.sType = "资产";
    return a;
}

CString MoveAccount()
{
    CString error;
    return ModifyAccount(CCodeScheme("4222"), "130101", Account("130201", "移动"), error) == 0 ? CString() : error;
}

// Each statement failing in turn: nothing of the write stays and the user is
// told; the run after the last statement stores it.
TEST_P(SettingWriteFaultTest, AFaultAtAnyStatementLeavesNothing)
{
    const std::vector<CWrite> writes = {
        {"currency deletion", [this] { Exec("UPDATE Code SET byExchId = 0"); }, DeleteEuro, {"Cyrency", "ExchgFix", "ExchgFlt"}, 4, "数据库操作失败!", "数据库操作失败!"},
        // The operator of the settings database (made by AccountSetManager)
        // takes his year's rows: the settings' transaction only reads then.
        {"new operator",
         [this] {
             ASSERT_EQ(0, m_set.Settings().Exec("INSERT INTO Users (lUserId, sUserId, sUserName, bUse) VALUES (9, '09', "
                                                "'新会计', 1);INSERT INTO AccountUserAuth VALUES (99, 1, 9, 11000, 0)"));
         },
         AddClerk,
         {"Users", "UserAuth", "ABIdTable"},
         5,
         "数据库操作失败!",
         "数据库操作失败!"},
        {"account moved to another parent",
         [] {
             CString error;
             for (const char* code : {"1301", "1302", "130101"})
                 ASSERT_EQ(0, AddAccount(CCodeScheme("4222"), Account(code, "新科目"), error)) << error.GetString();
         },
         MoveAccount,
         {"Code", "ABIdTable"},
         5,
         "数据库操作失败!",
         "提交失败"},
    };
    for (const CWrite& w : writes) {
        SCOPED_TRACE(w.what);
        if (w.prepare) {
            ASSERT_NO_FATAL_FAILURE(w.prepare());
        }
        const std::string before = basetest::TableRows(m_set, w.tables);
        int k = 1;
        for (;; ++k) {
            SCOPED_TRACE(k);
            CMqCwTrans::FailStatement(k);
            const CString told = w.run();
            if (told.IsEmpty())
                break;
            EXPECT_STREQ(k == w.nStatements ? w.toldAtCommit : w.told, told.GetString());
            ASSERT_EQ(before, basetest::TableRows(m_set, w.tables));
            ASSERT_LT(k, w.nStatements + 1) << "more statements than the write has";
        }
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(w.nStatements, CMqCwTrans::Statements());
        EXPECT_EQ(w.nStatements + 1, k);
        EXPECT_NE(before, basetest::TableRows(m_set, w.tables));
    }
}

DBTEST_ENGINES(SettingWriteFaultTest);

}  // namespace
