// Guards the project and payment-mode maintenance against a code of the
// wrong length (a Chinese character counting 1) or one taken twice, a name
// taken twice, a used record deleted or recoded, a dialog that opens
// without its code length, and a failed save reported as success.
#include <gtest/gtest.h>

#include <string>

#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "SalesFixture.h"
#include "SellRecordInfoDlg.h"
#include "UiApp.h"
#include "UiTest.h"

namespace salestest {

namespace {

namespace t = mx::ui::test;

class SellBaseDataTest : public CSalesTest
{
protected:
    void SetUpSet() override { mx::ui::InitApplication(); }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        CMqCwTrans::FailStatement(0);
    }
    static void Type(CWnd* w, UINT id, const char* text) { t::TypeText(w->GetDlgItem(static_cast<int>(id))->m_hWnd, text); }
    std::vector<std::string> Texts(const mx::CMessageBoxResponder& r)
    {
        std::vector<std::string> v;
        for (const auto& b : r.Boxes())
            v.emplace_back(b.text.GetString());
        return v;
    }
};

TEST_P(SellBaseDataTest, ProjectsKeepTheirRules)
{
    {
        mx::CMessageBoxResponder boxes([](const CString&) {});
        CSellProjInfoDlg dlg;
        EXPECT_EQ(0, dlg.DoModal());
        EXPECT_EQ((std::vector<std::string>{"请先设置项目编码长度！"}), Texts(boxes));
    }
    Exec("UPDATE SellMSet SET sLength = '3' WHERE lId = 1");
    mx::CMessageBoxResponder boxes([](const CString&) {});
    CSellProjInfoDlg dlg;
    t::SetDialogScript(CSellProjInfoDlg::IDD, [&](CWnd* w) {
        const UINT code = dlg.Kind().nCode, name = dlg.Kind().nName;
        Type(w, code, "01");
        Type(w, name, "一期");
        w->SendMessage(WM_COMMAND, IDOK, 0);  // 01: two bytes
        Type(w, code, "001");
        CMqCwTrans::FailStatement(1);
        w->SendMessage(WM_COMMAND, IDOK, 0);  // the write fails
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM SellMProj"));
        w->SendMessage(WM_COMMAND, IDOK, 0);  // saved
        w->SendMessage(WM_COMMAND, 50002, 0);
        Type(w, code, "001");
        Type(w, name, "二期");
        w->SendMessage(WM_COMMAND, IDOK, 0);  // the code is taken
        Type(w, code, "一二");
        Type(w, name, "一期");
        w->SendMessage(WM_COMMAND, IDOK, 0);  // 一二 is four bytes
        Type(w, code, "一a");
        w->SendMessage(WM_COMMAND, IDOK, 0);  // three bytes, the name is taken
        Type(w, name, "二期");
        w->SendMessage(WM_COMMAND, IDOK, 0);  // saved
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellProjInfo.png").c_str()));
        w->SendMessage(WM_COMMAND, 50010, 0);
    });
    dlg.DoModal();
    EXPECT_EQ((std::vector<std::string>{"项目编码不符合编码规则！", "保存失败，数据没有改变！",
                                        "项目编码 [001] 已经存在，请重新输入项目编码！", "项目编码不符合编码规则！",
                                        "项目名称 [一期] 已经存在，请重新输入项目名称！"}),
              Texts(boxes));
    EXPECT_EQ("一期|二期", Cell("SELECT sProjName FROM SellMProj WHERE sProjId = '001'") + "|" +
                               Cell("SELECT sProjName FROM SellMProj WHERE sProjId = '一a'"));
    EXPECT_EQ("2", Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'SellMProj'"));
}

// A used payment mode can be renamed, but neither recoded nor deleted.
TEST_P(SellBaseDataTest, AUsedPaymentModeKeepsItsCode)
{
    Exec("UPDATE SellMSet SET sLength = '2' WHERE lId = 3");
    Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (1, '01', '现金')");
    Exec("INSERT INTO SellMPay (lId, sPayId, sPayName) VALUES (2, '02', '转帐')");
    Exec("INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, sProjId, "
         "lLink) VALUES (1, 0, 0, '', 0, 0, '01', '', '', '', 0)");
    mx::CMessageBoxResponder boxes([](const CString&) {});
    CSellPayInfoDlg dlg;
    t::SetDialogScript(CSellPayInfoDlg::IDD, [&](CWnd* w) {
        EXPECT_STREQ("01", dlg.m_strCode.GetString());
        EXPECT_FALSE(w->GetDlgItem(static_cast<int>(dlg.Kind().nCode))->IsWindowEnabled());
        EXPECT_TRUE(w->GetDlgItem(CSellRecordInfoDlg::IDC_INUSE)->IsWindowVisible());
        Type(w, dlg.Kind().nName, "转帐");
        w->SendMessage(WM_COMMAND, IDOK, 0);  // the name is taken
        EXPECT_STREQ("现金", dlg.m_strName.GetString()) << "the old name comes back";
        Type(w, dlg.Kind().nName, "现金支票");
        w->SendMessage(WM_COMMAND, IDOK, 0);
        w->SendMessage(WM_COMMAND, 50010, 0);
    });
    dlg.DoModal();
    EXPECT_EQ((std::vector<std::string>{"名称 [转帐] 已经存在，请重新输入名称！"}), Texts(boxes));
    EXPECT_EQ("现金支票", Cell("SELECT sPayName FROM SellMPay WHERE sPayId = '01'"));
}

DBTEST_ENGINES(SellBaseDataTest);

}  // namespace

}  // namespace salestest
