// Guards the project and payment-mode maintenance against a code of the
// wrong length (a Chinese character counting 1) or one taken twice, a name
// taken twice, a used record deleted or recoded, a dialog that opens
// without its code length, and a failed save reported as success.
#include <gtest/gtest.h>

#include <string>

#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "SalesFixture.h"
#include "SellFoundDlg.h"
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

namespace salestest {

namespace {

class SellHouseWindowTest : public SellBaseDataTest
{
};

// The life cycle of A101 through the windows: each step an entry-dialog
// fill (or a confirmation) and the rows and messages after it.
TEST_P(SellHouseWindowTest, HouseLifeCycleThroughTheWindows)
{
    Project("001", "一期");
    Client("001", "001", "张三");
    Client("001", "002", "李四");
    struct Step
    {
        const char* name;
        UINT nCommand;
        const char* found;  // nullptr: left as shown
        int client;         // entry index, -1 left
        const char* area;
        int kind;  // transfer: 0 free, 1 paid
        const char* message;
        const char* rows;  // "found client status link;" in lId order
    };
    const Step steps[] = {
        {"add", 50002, "A101", 0, "100", 0, "", "A101 001 1 0;"},
        {"A101 twice", 50002, "A101", 1, "100", 0, "房号不能重复，请重新输入！", "A101 001 1 0;"},
        {"area 0", 50002, "A102", 1, "0", 0, "总面积不能为0！", "A101 001 1 0;"},
        {"transfer with money", 50097, nullptr, 1, nullptr, 1, "", "A101 001 3 2;A101 002 1 0;"},
        {"delete restores", 50003, nullptr, -1, nullptr, 0, "", "A101 001 1 0;"},
        {"transfer again", 50097, nullptr, 1, nullptr, 0, "", "A101 001 2 3;A101 002 1 0;"},
        {"return", 50094, nullptr, -1, nullptr, 0, "", "A101 001 2 3;A101 002 4 0;"},
    };
    // The house is used (a sales line) so that it can be transferred.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        mx::CMessageBoxResponder boxes([](const CString&) {});
        boxes.Push(IDOK);
        CSellFoundInfoDlg dlg;
        t::SetDialogScript(CSellFoundEditDlg::IDD, [&](CWnd* e) {
            if (s.found)
                Type(e, CSellFoundEditDlg::IDC_FOUND, s.found);
            if (s.client >= 0)
                t::SelectItem(e->GetDlgItem(CSellFoundEditDlg::IDC_CLIENT)->m_hWnd, s.client);
            if (s.area) {
                Type(e, CSellFoundEditDlg::IDC_AREA, s.area);
                Type(e, CSellFoundEditDlg::IDC_PRICE, "5000");
            }
            if (s.nCommand == 50097)
                t::Click(e->GetDlgItem(s.kind ? CSellFoundEditDlg::IDC_KIND_PAID : CSellFoundEditDlg::IDC_KIND_FREE)
                             ->m_hWnd);
            e->SendMessage(WM_COMMAND, IDOK, 0);
            if (::IsWindow(e->m_hWnd) && *s.message)
                e->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        t::SetDialogScript(CSellFoundInfoDlg::IDD, [&](CWnd* w) {
            // The current owner's row: the last row of status 1.
            for (LONG r = 0; r < static_cast<LONG>(dlg.m_rows.size()); ++r)
                if (dlg.m_rows[static_cast<std::size_t>(r)].lStatus == 1)
                    dlg.m_grid.SetCurrentRow(r);
            w->SendMessage(WM_COMMAND, s.nCommand, 0);
            if (std::string(s.name) == "return") {
                EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellFoundInfo.png").c_str()));
            }
            w->SendMessage(WM_COMMAND, 50010, 0);
        });
        dlg.DoModal();
        std::string rows;
        for (LONG id = 1; id <= 10; ++id) {
            const std::string w = " FROM SellMFound WHERE lId = " + std::to_string(id);
            if (Cell("SELECT COUNT(*)" + w) == "1")
                rows += Cell("SELECT sFoundId" + w) + " " + Cell("SELECT sClientId" + w) + " " +
                        Cell("SELECT lStatus" + w) + " " + Cell("SELECT lLink" + w) + ";";
        }
        EXPECT_EQ(s.rows, rows);
        std::string said;
        for (const auto& b : boxes.Boxes())
            if (std::string(b.text.GetString()).find("吗") == std::string::npos &&
                std::string(b.text.GetString()).find("确定退房") == std::string::npos)
                said += b.text.GetString();
        EXPECT_EQ(s.message, said);
        if (std::string(s.name) == "add")
            Exec("INSERT INTO SellMTable (lId, lTieId, lPeroid, sSign, lRegId, nRow, sPayId, sFoundId, sClientId, "
                 "sProjId, lLink) VALUES (1, 0, 0, '', 0, 0, '', 'A101', '001', '001', 1)");
    }
    // A re-sale to the first owner is refused: the pair existed before.
    mx::CMessageBoxResponder boxes([](const CString&) {});
    CSellFoundEditDlg entry;
    entry.m_strProjId = "001";
    t::SetDialogScript(CSellFoundEditDlg::IDD, [&](CWnd* e) {
        Type(e, CSellFoundEditDlg::IDC_FOUND, "A101");
        t::SelectItem(e->GetDlgItem(CSellFoundEditDlg::IDC_CLIENT)->m_hWnd, 0);
        Type(e, CSellFoundEditDlg::IDC_AREA, "100");
        Type(e, CSellFoundEditDlg::IDC_PRICE, "12.345");
        CString price;
        e->GetDlgItemText(CSellFoundEditDlg::IDC_PRICE, price);
        EXPECT_STREQ("12.34", price.GetString()) << "a third decimal is not taken";
        Type(e, CSellFoundEditDlg::IDC_DIFF, "-0.1234");
        Type(e, CSellFoundEditDlg::IDC_PRICE, "5000");
        e->SendMessage(WM_COMMAND, IDOK, 0);
        e->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    entry.DoModal();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("该房号的该客户已经存在，请重新选择！", boxes.Boxes()[0].text.GetString());
    EXPECT_TRUE(SellNumberText("-0.1234", 4, true));
    EXPECT_FALSE(SellNumberText("-0.12345", 4, true));
    EXPECT_FALSE(SellNumberText("1-2", 4, true));
}

DBTEST_ENGINES(SellHouseWindowTest);

}  // namespace

}  // namespace salestest

#include "SellClientInfoDlg.h"

namespace salestest {

namespace {

class SellClientWindowTest : public SellBaseDataTest
{
};

// A client code shorter than its length is refused at 增加 too; a new row
// saved with a counted id; a taken code refused; a used client shows 是.
TEST_P(SellClientWindowTest, EveryRowIsCheckedWhenSaved)
{
    Exec("UPDATE SellMSet SET sLength = '3' WHERE lId = 2");
    Project("001", "一期");
    Client("001", "001", "张三");
    House("001", "A101", "001", "80", "10", "0", 0);
    mx::CMessageBoxResponder boxes([](const CString&) {});
    CSellClientInfoDlg dlg;
    t::SetDialogScript(CSellClientInfoDlg::IDD, [&](CWnd* w) {
        ASSERT_EQ(1, dlg.m_grid.GetRowCount());
        EXPECT_STREQ("是", dlg.m_grid.GetCellText(0, 2).GetString());
        w->SendMessage(WM_COMMAND, 50002, 0);
        dlg.m_grid.SetCellText(1, 0, "02");
        dlg.m_grid.SetCellText(1, 1, "李四");
        w->SendMessage(WM_COMMAND, 50002, 0);  // 02 is short
        EXPECT_EQ(2, dlg.m_grid.GetRowCount());
        // Each refusal opens the code's edit; the new code put in its place.
        dlg.m_grid.EndEdit();
        dlg.m_grid.SetCellText(1, 0, "001");
        w->SendMessage(WM_COMMAND, 50002, 0);  // taken
        dlg.m_grid.EndEdit();
        dlg.m_grid.SetCellText(1, 0, "002");
        w->SendMessage(WM_COMMAND, 50002, 0);  // saved, a new row
        EXPECT_EQ(3, dlg.m_grid.GetRowCount());
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellClientInfo.png").c_str()));
        w->SendMessage(WM_COMMAND, 50003, 0);  // the new empty row goes
        EXPECT_EQ(2, dlg.m_grid.GetRowCount());
        w->SendMessage(WM_COMMAND, 50010, 0);
    });
    dlg.DoModal();
    EXPECT_EQ((std::vector<std::string>{"客户编号长度不符合编码规则！", "客户编号不能重复，请重新输入！"}), Texts(boxes));
    EXPECT_EQ("李四", Cell("SELECT sClientName FROM SellMClient WHERE sProjId = '001' AND sClientId = '002'"));
    EXPECT_EQ(Cell("SELECT lId FROM SellMClient WHERE sClientId = '002'"),
              Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'SellMClient'"));
}

// The keys of a user: 增加 starts the edit of the new row's code, so the
// code is typed at once; Tab goes to the name with the name's own (empty)
// text; Return ends the name's edit and the window stays, the row kept
// (nor does Return in the tree close it); leaving the row saves it.
TEST_P(SellClientWindowTest, ANewClientByKeys)
{
    Exec("UPDATE SellMSet SET sLength = '3' WHERE lId = 2");
    Project("001", "一期");
    Client("001", "001", "张三");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CSellClientInfoDlg dlg;
    // Each key to the window with the keyboard focus, as a user's.
    const auto key = [](UINT vk) {
        t::PressKey(::GetFocus(), vk);
        mx::ui::PumpMessages();
    };
    const auto type = [](const char* text) {
        t::TypeChars(::GetFocus(), text);
        mx::ui::PumpMessages();
    };
    bool openAfterReturn = false, openAfterTreeReturn = false;
    std::vector<std::string> cells;
    LONG row = -1, col = -1;
    t::SetDialogScript(CSellClientInfoDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        w->SendMessage(WM_COMMAND, 50002, 0);
        mx::ui::PumpMessages();
        type("002");
        key(VK_TAB);
        type("li");
        key(VK_RETURN);
        openAfterReturn = ::IsWindow(w->m_hWnd) && dlg.ContinueModal();
        row = dlg.m_grid.GetCurrentRow();
        col = dlg.m_grid.GetCurrentColumn();
        for (LONG c = 0; c < 3; ++c)
            cells.emplace_back(dlg.m_grid.GetCellText(1, c).GetString());
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellClientInfoKeys.png").c_str()));
        if (!openAfterReturn)
            return;
        key(VK_UP);  // leaving the row saves it
        ::SetFocus(dlg.m_tree.m_hWnd);
        key(VK_RETURN);  // nor does Return outside the grid close the window
        openAfterTreeReturn = ::IsWindow(w->m_hWnd) && dlg.ContinueModal();
        w->SendMessage(WM_COMMAND, 50010, 0);
    });
    dlg.DoModal();
    EXPECT_TRUE(openAfterReturn) << "Return closed the window";
    EXPECT_TRUE(openAfterTreeReturn) << "Return in the tree closed the window";
    EXPECT_EQ((std::vector<std::string>{"002", "li", "否"}), cells);
    EXPECT_EQ(1, row);
    EXPECT_EQ(2, col) << "Return moves on from the name";
    EXPECT_EQ("li", Cell("SELECT sClientName FROM SellMClient WHERE sProjId = '001' AND sClientId = '002'"));
    EXPECT_EQ("张三", Cell("SELECT sClientName FROM SellMClient WHERE sProjId = '001' AND sClientId = '001'"));
}

// The last client typed, 退出 pressed while its name is still being edited:
// it is saved. A client that may not be saved keeps the window open with
// its message; a new row left empty just goes.
TEST_P(SellClientWindowTest, ExitSavesTheClientBeingTyped)
{
    Exec("UPDATE SellMSet SET sLength = '3' WHERE lId = 2");
    Project("001", "一期");
    Client("001", "001", "张三");
    mx::CMessageBoxResponder boxes([](const CString&) {});
    const auto type = [](const char* text) {
        t::TypeChars(::GetFocus(), text);
        mx::ui::PumpMessages();
    };
    CSellClientInfoDlg dlg;
    bool openAfterShort = false, closed = false;
    t::SetDialogScript(CSellClientInfoDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        w->SendMessage(WM_COMMAND, 50002, 0);
        mx::ui::PumpMessages();
        type("03");
        t::PressKey(::GetFocus(), VK_TAB);
        type("wang");
        w->SendMessage(WM_COMMAND, 50010, 0);  // 03 is short: refused, the window stays
        openAfterShort = ::IsWindow(w->m_hWnd) && dlg.ContinueModal();
        // The refusal left the code's edit open: 003 typed in place of 03.
        dlg.m_grid.EndEdit();
        dlg.m_grid.SetCellText(1, 0, "003");
        w->SendMessage(WM_COMMAND, 50010, 0);
        closed = !::IsWindow(w->m_hWnd) || !dlg.ContinueModal();
    });
    dlg.DoModal();
    EXPECT_TRUE(openAfterShort);
    EXPECT_TRUE(closed);
    EXPECT_EQ((std::vector<std::string>{"客户编号长度不符合编码规则！"}), Texts(boxes));
    EXPECT_EQ("wang", Cell("SELECT sClientName FROM SellMClient WHERE sProjId = '001' AND sClientId = '003'"));

    // 增加 and 退出 at once: nothing to save, nothing said.
    mx::CMessageBoxResponder none([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CSellClientInfoDlg again;
    t::SetDialogScript(CSellClientInfoDlg::IDD, [&](CWnd* w) {
        w->SendMessage(WM_COMMAND, 50002, 0);
        w->SendMessage(WM_COMMAND, 50010, 0);
    });
    again.DoModal();
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM SellMClient"));
}

DBTEST_ENGINES(SellClientWindowTest);

}  // namespace

}  // namespace salestest

#include "SellAreaDiffDlg.h"

namespace salestest {

namespace {

class SellAreaDiffTest : public SellBaseDataTest
{
};

// The chosen houses get the one difference; an empty choice is refused.
TEST_P(SellAreaDiffTest, TheChosenHousesGetTheDifference)
{
    Project("001", "一期");
    Project("002", "二期");
    Client("001", "001", "张三");
    Client("002", "001", "张三");
    House("001", "A101", "001", "80", "10", "0", 0);
    House("001", "A102", "001", "80", "10", "0", 0);
    House("002", "B101", "001", "80", "10", "0", 0);
    mx::CMessageBoxResponder boxes([](const CString&) {});
    CSellAreaDiffDlg dlg;
    t::SetDialogScript(CSellAreaDiffDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(3, dlg.m_left.GetCount()) << "全部";
        w->SendMessage(WM_COMMAND, IDOK, 0);  // nothing chosen
        t::SelectItem(dlg.m_comboProj.m_hWnd, 1);
        EXPECT_EQ(2, dlg.m_left.GetCount()) << "一期";
        t::Click(w->GetDlgItem(CSellAreaDiffDlg::IDC_ALL_RIGHT)->m_hWnd);
        EXPECT_EQ(2, dlg.m_right.GetCount());
        EXPECT_FALSE(w->GetDlgItem(CSellAreaDiffDlg::IDC_ONE_RIGHT)->IsWindowEnabled());
        t::TypeText(w->GetDlgItem(CSellAreaDiffDlg::IDC_DIFF)->m_hWnd, "-0.12345");
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellAreaDiff.png").c_str()));
        w->SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"请选择要修改面积差的房号！", "批量修改成功！"}), Texts(boxes));
    EXPECT_EQ("2", Cell("SELECT COUNT(*) FROM SellMFound WHERE dDiff < -0.1233 AND dDiff > -0.1235"));
    EXPECT_EQ("0", Cell("SELECT dDiff FROM SellMFound WHERE sFoundId = 'B101'"));
}

DBTEST_ENGINES(SellAreaDiffTest);

}  // namespace

}  // namespace salestest
