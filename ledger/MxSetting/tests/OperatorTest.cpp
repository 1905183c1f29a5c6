// Guards the operators and their rights against rights shown or stored for
// the wrong operator, passwords kept in the clear, ids that name two people,
// writes by an operator who is not the supervisor, and deleting or renaming
// an operator whose vouchers name him.
#include <gtest/gtest.h>

#include <string>

#include "ChartTestSupport.h"
#include "Controls.h"
#include "DivideWRights.h"
#include "MqCwSetCatalogue.h"
#include "MxERPLogin.h"
#include "MxbaseGlobals.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "OperatorDlg.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;
using namespace mx::setting;

TEST(OperatorRights, GroupsFollowTheRightsString)
{
    struct Case
    {
        std::string granted;  // right numbers from 1
        int group;
        int state;
    };
    const Case cases[] = {
        {"48 49 50 51 52 53 54 55 56", 9, 1},  // 凭证: all nine
        {"48", 9, 2},
        {"", 9, 0},
        {"82", 17, 1},  // 报表: its one right
        {"1 2 3 4 5 6 7", 0, 1},
    };
    for (const Case& c : cases) {
        std::string auth(kAuthLength, 'N');
        std::size_t at = 0;
        while (at < c.granted.size()) {
            const int n = std::stoi(c.granted.substr(at));
            auth[static_cast<std::size_t>(n - 1)] = n % 2 ? 'y' : 'Y';  // either letter grants
            at = c.granted.find(' ', at);
            at = at == std::string::npos ? c.granted.size() : at + 1;
        }
        COperatorRec r;
        r.SetRights(auth.c_str());
        EXPECT_EQ(c.state, r.nGroup[c.group]) << c.granted;
        std::string upper = auth;
        for (char& ch : upper)
            ch = ch == 'y' ? 'Y' : ch;
        EXPECT_EQ(upper, std::string(r.Rights().GetString())) << c.granted;
    }
    // The catalogue covers 82 rights without gaps, twelve at most per group.
    int next = 1;
    for (int g = 0; g < kRightGroups; ++g) {
        EXPECT_EQ(next, RightGroups()[g].nFirst);
        EXPECT_LE(RightGroups()[g].nCount, kGroupSlots);
        next += RightGroups()[g].nCount;
    }
    EXPECT_EQ(kRightCount + 1, next);
    EXPECT_STREQ("报表编制", RightName(82));
}

class OperatorDbTest : public CChartDbTest
{
protected:
    COperatorRec Rec(LONG id)
    {
        std::vector<COperatorRec> all;
        EXPECT_EQ(OperatorRc::Ok, LoadOperators(all));
        for (const auto& r : all)
            if (r.lUserId == id)
                return r;
        ADD_FAILURE() << "no operator " << id;
        return {};
    }
};

TEST_P(OperatorDbTest, AddStoresAHashAndNoRightsUnderANewId)
{
    // The settings database knows operators up to 4, the year up to 2.
    EXPECT_EQ(5, NextOperatorId());
    COperatorRec added;
    ASSERT_EQ(OperatorRc::Ok, AddOperator("王'五", "abc", added));
    EXPECT_EQ(5, added.lUserId);
    EXPECT_EQ(std::string(255, 'N'), Cell("SELECT sAuthId FROM UserAuth WHERE lUserId = 5"));
    const std::string stored = Cell("SELECT sPassWord FROM Users WHERE lUserId = 5");
    EXPECT_NE("abc", stored);
    EXPECT_TRUE(MxCheckPassword(stored.c_str(), "abc"));
    EXPECT_EQ("王'五", Cell("SELECT sUserName FROM Users WHERE lUserId = 5"));
    EXPECT_EQ("5", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'Users'"));
    COperatorRec again;
    EXPECT_EQ(OperatorRc::NameTaken, AddOperator("王'五", "", again));
}

// The login offers the settings database's operators of a set: one added
// here is made there too by the gateway's rights calls (his row, the
// desktop's right in this set, his password), so he logs in; one of his
// name made there before (by AccountSetManager) keeps his id and rights.
TEST_P(OperatorDbTest, AnOperatorAddedHereIsOneTheLoginOffers)
{
    COperatorRec added;
    ASSERT_EQ(OperatorRc::Ok, AddOperator("王'五", "abc", added));
    ASSERT_EQ(5, added.lUserId);
    logintest::CSettingsDb& settings = m_set.Settings();
    EXPECT_EQ("王'五", settings.Cell("SELECT sUserName FROM Users WHERE lUserId = 5"));
    EXPECT_EQ("1", settings.Cell("SELECT bUse FROM Users WHERE lUserId = 5"));
    EXPECT_EQ(std::to_string(mqcw::SetRightId(mqcw::kModuleLedger, -1)),
              settings.Cell("SELECT lAuthId FROM AccountUserAuth WHERE lAccountId = 1 AND lUserId = 5 AND bMaster = 0"));
    EXPECT_TRUE(MxCheckPassword(settings.Cell("SELECT sPassWord FROM Users WHERE lUserId = 5").c_str(), "abc"));
    CSQLDB* db = g_pDB->GetSpecSQLDB(g_lpszMqZwSetName);
    ASSERT_NE(nullptr, db);
    std::vector<MxLoginRow> rows;
    ASSERT_EQ(LOGIN_OK, MxLoginList(db, LOGINLIST_OPERATORS, 1, rows));
    bool offered = false;
    for (const MxLoginRow& r : rows)
        offered = offered || (r.lId == 5 && std::string(r.sName.GetString()) == "王'五");
    EXPECT_TRUE(offered);
    EXPECT_EQ(LOGIN_OK, MxLoginCheck(db, 1, 5, "abc"));
    EXPECT_EQ(LOGIN_E_NORIGHT, MxLoginCheck(db, 2, 5, "abc")) << "no right in another set";

    // One of the settings database's operators of that name keeps his own.
    ASSERT_EQ(0, settings.Exec("INSERT INTO Users (lUserId, sUserId, sUserName, bUse) VALUES (8, '08', '赵六', 1)"));
    COperatorRec known;
    ASSERT_EQ(OperatorRc::Ok, AddOperator("赵六", "x", known));
    EXPECT_EQ(8, known.lUserId);
    EXPECT_EQ("1", settings.Cell("SELECT COUNT(*) FROM Users WHERE sUserName = '赵六'"));
    EXPECT_EQ("1", settings.Cell("SELECT COUNT(*) FROM AccountUserAuth WHERE lAccountId = 1 AND lUserId = 8"));
}

TEST_P(OperatorDbTest, RenameAndPasswordChangeKeepOrReplaceTheHash)
{
    COperatorRec r = Rec(2);
    const std::string before = Cell("SELECT sPassWord FROM Users WHERE lUserId = 2");
    ASSERT_EQ(OperatorRc::Ok, ModifyOperator(r, "张小三", false, ""));
    EXPECT_EQ("张小三", Cell("SELECT sUserName FROM Users WHERE lUserId = 2"));
    EXPECT_EQ(before, Cell("SELECT sPassWord FROM Users WHERE lUserId = 2"));  // untouched password
    ASSERT_EQ(OperatorRc::Ok, ModifyOperator(r, "张小三", true, "secret"));
    EXPECT_TRUE(MxCheckPassword(Cell("SELECT sPassWord FROM Users WHERE lUserId = 2").c_str(), "secret"));
    EXPECT_EQ(OperatorRc::NameTaken, ModifyOperator(r, "主管", false, ""));
    COperatorRec boss = Rec(1);
    EXPECT_EQ(OperatorRc::Supervisor, ModifyOperator(boss, "老板", false, ""));
    EXPECT_EQ(OperatorRc::Supervisor, StoreRights(boss));
    EXPECT_EQ("主管", Cell("SELECT sUserName FROM Users WHERE lUserId = 1"));
}

TEST_P(OperatorDbTest, AnOperatorNamedInAVoucherKeepsNameAndRow)
{
    std::string error;
    const LONG tie = m_set.AddVoucher("2003-01-15 记 1001 借 10 / 4001 贷 10", error);
    ASSERT_NE(0, tie) << error;
    Exec("UPDATE UnregMain SET lUBill = 1, lUCheck = 2, lUBook = 0 WHERE lTieId = " + std::to_string(tie));
    COperatorRec r = Rec(2);
    EXPECT_TRUE(OperatorUsed(2));
    EXPECT_EQ(OperatorRc::Used, DeleteOperator(r));
    EXPECT_EQ(OperatorRc::Used, ModifyOperator(r, "张小三", false, ""));
    EXPECT_EQ(OperatorRc::Ok, ModifyOperator(r, "张三", true, "new"));  // the password may change
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 2"));
    Exec("UPDATE UnregMain SET lUCheck = 0 WHERE lTieId = " + std::to_string(tie));
    EXPECT_EQ(OperatorRc::Ok, DeleteOperator(r));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Users WHERE lUserId = 2"));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM UserAuth WHERE lUserId = 2"));
}

TEST_P(OperatorDbTest, OnlyTheSupervisorWrites)
{
    m_set.LogOut();
    basetest::CLogIn clerk;
    clerk.userId = logintest::kClerk;
    std::string error;
    ASSERT_TRUE(m_set.LogIn(clerk, error)) << error;
    COperatorRec r = Rec(2), added;
    r.SetGroup(9, true);
    EXPECT_EQ(OperatorRc::NotMaster, StoreRights(r));
    EXPECT_EQ(OperatorRc::NotMaster, AddOperator("赵六", "", added));
    EXPECT_EQ(OperatorRc::NotMaster, ModifyOperator(r, "张小三", false, ""));
    EXPECT_EQ(OperatorRc::NotMaster, DeleteOperator(r));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM Users"));
    EXPECT_EQ('N', Cell("SELECT sAuthId FROM UserAuth WHERE lUserId = 2").at(47));
}

TEST_P(OperatorDbTest, RowsPairByUserIdOrNotAtAll)
{
    // Rights rows in another order pair with their own operator.
    Exec("UPDATE UserAuth SET lId = 9 WHERE lUserId = 1");
    std::vector<COperatorRec> all;
    ASSERT_EQ(OperatorRc::Ok, LoadOperators(all));
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ(2, all[1].lUserId);
    EXPECT_EQ(2, all[1].nGroup[0]);  // rights 1 and 5 of 个人往来
    // Equal counts whose ids do not pair are a fault, as unequal counts are.
    Exec("UPDATE UserAuth SET lUserId = 7 WHERE lUserId = 2");
    EXPECT_EQ(OperatorRc::Unpaired, LoadOperators(all));
    EXPECT_TRUE(all.empty());
    Exec("DELETE FROM UserAuth WHERE lUserId = 7");
    EXPECT_EQ(OperatorRc::Unpaired, LoadOperators(all));
}

// The window's names are the catalogue every set holds.
TEST_P(OperatorDbTest, RightNamesAreTheSetsCatalogue)
{
    for (int n = 1; n <= kRightCount; ++n)
        EXPECT_EQ(Cell("SELECT sAuthName FROM zAuth WHERE lId = " + std::to_string(n)), RightName(n)) << n;
}

DBTEST_ENGINES(OperatorDbTest);

class OperatorDialogTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void TearDown() override { t::ClearDialogScripts(); }
};

// The dialog opens with empty passwords, enables OK only on a change, and
// refuses a confirmation that differs.
TEST_P(OperatorDialogTest, PasswordFieldsOpenEmptyAndMustAgree)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    t::SetDialogScript(COperatorDlg::IDD, [](CWnd* d) {
        auto item = [d](int id) { return ::GetDlgItem(d->m_hWnd, id); };
        CString text;
        d->GetDlgItemText(COperatorDlg::IDC_PASSWORD, text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_FALSE(::IsWindowEnabled(item(IDOK)));
        // Eight bytes at most, never half a character.
        t::TypeText(item(COperatorDlg::IDC_NAME), "张三李四王");
        d->GetDlgItemText(COperatorDlg::IDC_NAME, text);
        EXPECT_STREQ("张三李四", text.GetString());
        t::TypeText(item(COperatorDlg::IDC_NAME), "张三");
        EXPECT_FALSE(::IsWindowEnabled(item(IDOK)));  // back to the name it opened with
        t::TypeText(item(COperatorDlg::IDC_PASSWORD), "abc");
        EXPECT_TRUE(::IsWindowEnabled(item(IDOK)));
        t::TypeText(item(COperatorDlg::IDC_CONFIRM), "abd");
        t::Click(item(IDOK));  // refused, stays
        t::TypeText(item(COperatorDlg::IDC_CONFIRM), "abc");
        t::Click(item(IDOK));
    });
    COperatorDlg dlg(2, nullptr);
    dlg.m_strCaption = "修改操作员姓名、口令";
    dlg.m_strName = "张三";
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("张三", std::string(dlg.m_strName.GetString()));
    EXPECT_EQ("abc", std::string(dlg.m_strPassWord.GetString()));
    EXPECT_TRUE(dlg.m_bPasswordTyped);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("操作员口令和确认口令不匹配!", boxes.Boxes()[0].text.GetString());
}

DBTEST_ENGINES(OperatorDialogTest);

}  // namespace
