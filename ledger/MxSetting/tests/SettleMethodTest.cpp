// Guards the settlement-methods window against duplicates written, a used
// method (also one used only by a bank-journal entry) changed or deleted, a
// save without change that writes, and a window left without a way to add
// after its last method was deleted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "ChartTestSupport.h"
#include "CommonDialogs.h"
#include "Controls.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SettleMethodDlg.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "qp.h"
#include "RealInput.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;

class SettleMethodTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    void TearDown() override { t::ClearDialogScripts(); }
    void Run(const std::function<void(CSettleMethodDlg&)>& script)
    {
        CSettleMethodDlg dlg(nullptr);
        t::SetDialogScript(CSettleMethodDlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
    static void Type(CWnd* d, UINT id, const char* text) { t::TypeText(::GetDlgItem(d->m_hWnd, static_cast<int>(id)), text); }
    static void Select(CSettleMethodDlg& d, int index)
    {
        HTREEITEM it = d.m_list.GetRootItem();
        for (int i = 0; i < index && it; ++i)
            it = d.m_list.GetNextSiblingItem(it);
        d.m_list.SelectItem(it);
    }
    static bool OkEnabled(CWnd* d) { return ::IsWindowEnabled(::GetDlgItem(d->m_hWnd, IDOK)); }
    static bool DeleteEnabled(CSettleMethodDlg& d)
    {
        return d.m_pToolBar->SendMessage(TB_ISBUTTONENABLED, 50003, 0) != 0;
    }
    static std::string Texts(const mx::CMessageBoxResponder& r)
    {
        std::string s;
        for (const auto& b : r.Boxes())
            s += (s.empty() ? "" : "|") + std::string(b.text.GetString());
        return s;
    }
};

struct DuplicateCase
{
    const char *number, *name, *said;
};
// The fixture lists "1 现金" first and "2 支票" after it.
const DuplicateCase kDuplicates[] = {
    {"9", "现金", "结算方式重复,不能添加!"},
    {"9", "支票", "结算方式重复,不能增加!"},
    {"1", "电汇", "结算方式号重复,不能添加!"},
    {"2", "电汇", "结算方式号重复,不能增加!"},
};

TEST_P(SettleMethodTest, DuplicatesInTheListAreRefused)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::string expected;
    Run([&](CSettleMethodDlg& d) {
        for (const DuplicateCase& c : kDuplicates) {
            d.SendMessage(WM_COMMAND, 50002);
            Type(&d, CSettleMethodDlg::IDC_NUMBER, c.number);
            Type(&d, CSettleMethodDlg::IDC_NAME, c.name);
            boxes.Push(IDOK);
            t::Click(::GetDlgItem(d.m_hWnd, IDOK));
            expected += (expected.empty() ? "" : "|") + std::string(c.said);
        }
        // A row another workstation added is refused by the table check.
        Exec("INSERT INTO Settle (lId, sStlId, sSettle, bCheque) VALUES (7, '7', '汇票', 0)");
        d.SendMessage(WM_COMMAND, 50002);
        Type(&d, CSettleMethodDlg::IDC_NUMBER, "7");
        Type(&d, CSettleMethodDlg::IDC_NAME, "本票");
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d.m_hWnd, IDOK));
        expected += "|结算方式号重复,不能增加!";
        // A new one is written and listed, with the cheque flag.
        d.SendMessage(WM_COMMAND, 50002);
        Type(&d, CSettleMethodDlg::IDC_NUMBER, "3");
        Type(&d, CSettleMethodDlg::IDC_NAME, "电汇");
        t::Click(::GetDlgItem(d.m_hWnd, CSettleMethodDlg::IDC_CHEQUE));
        t::Click(::GetDlgItem(d.m_hWnd, IDOK));
        EXPECT_EQ("3 电汇", std::string(d.m_list.GetItemText(d.m_list.GetSelectedItem()).GetString()));
        EXPECT_EQ(0, d.m_nMode);
    });
    EXPECT_EQ(expected, Texts(boxes));
    EXPECT_EQ("1", Cell("SELECT bCheque FROM Settle WHERE sStlId = '3'"));
    EXPECT_EQ("4", Cell("SELECT COUNT(*) FROM Settle"));
}

// A set without methods opens the window ready to add, with the keyboard
// in 方式号: the keys typed as a user types them make the first method.
TEST_P(SettleMethodTest, AnEmptyListTakesTheFirstMethodFromTheKeyboard)
{
    Exec("DELETE FROM Settle");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CSettleMethodDlg& d) {
        EXPECT_EQ(::GetDlgItem(d.m_hWnd, CSettleMethodDlg::IDC_NUMBER), ::GetFocus());
        realinput::KeyClicks("2");
        realinput::KeyClick(VK_TAB);
        realinput::KeyClicks("cheque");
        realinput::KeyClick(VK_RETURN);
        mx::ui::PumpMessages();
    });
    EXPECT_EQ("2:cheque", Cell("SELECT sStlId || ':' || sSettle FROM Settle"));
}

// Only the cheque flag changed: 确定 is enabled and the row rewritten; no
// change at all: 确定 stays disabled; a used number cannot change.
TEST_P(SettleMethodTest, ChangesWriteOnlyWhatChanged)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Exec("UPDATE RegSub SET sStlId = '2' WHERE lId = (SELECT MIN(lId) FROM RegSub)");
    Run([&](CSettleMethodDlg& d) {
        Select(d, 0);
        EXPECT_FALSE(OkEnabled(&d));
        EXPECT_TRUE(DeleteEnabled(d));
        t::Click(::GetDlgItem(d.m_hWnd, CSettleMethodDlg::IDC_CHEQUE));
        EXPECT_TRUE(OkEnabled(&d));
        t::Click(::GetDlgItem(d.m_hWnd, IDOK));
        EXPECT_FALSE(OkEnabled(&d));
        Type(&d, CSettleMethodDlg::IDC_NAME, "现金");  // typed again, the same
        EXPECT_FALSE(OkEnabled(&d));

        Select(d, 1);  // 2 支票, used by a posted line
        EXPECT_FALSE(DeleteEnabled(d));
        EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(d.m_hWnd, CSettleMethodDlg::IDC_INUSE)));
        Type(&d, CSettleMethodDlg::IDC_NUMBER, "8");
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(d.m_hWnd, IDOK));
        CString number;
        d.GetDlgItemText(CSettleMethodDlg::IDC_NUMBER, number);
        EXPECT_EQ("2", std::string(number.GetString()));
    });
    EXPECT_EQ("结算方式已使用,不能再修改!", Texts(boxes));
    EXPECT_EQ("1", Cell("SELECT bCheque FROM Settle WHERE sStlId = '1'"));
    EXPECT_EQ("?", Cell("SELECT lId FROM Settle WHERE sStlId = '8'"));
}

// A method used only by a bank-journal entry cannot be deleted; deleting
// the last unused one leaves the window adding, with 删除 disabled.
TEST_P(SettleMethodTest, DeleteKeepsUsedMethodsAndEndsInAddMode)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Exec("INSERT INTO RecpBank (lId, lCodeId, sNoteMethod) VALUES (1, 3, '2')");
    Run([&](CSettleMethodDlg& d) {
        Select(d, 1);
        EXPECT_FALSE(DeleteEnabled(d));
        boxes.Push(IDYES);
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50003);  // the command itself still refuses
        Exec("DELETE FROM RecpBank");
        Select(d, 0);
        boxes.Push(IDYES);
        d.SendMessage(WM_COMMAND, 50003);
        Select(d, 0);
        boxes.Push(IDYES);
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_EQ(0u, d.m_list.GetCount());
        EXPECT_EQ(2, d.m_nMode);
        EXPECT_FALSE(DeleteEnabled(d));
        Type(&d, CSettleMethodDlg::IDC_NUMBER, "1");
        Type(&d, CSettleMethodDlg::IDC_NAME, "现金");
        EXPECT_TRUE(OkEnabled(&d));
    });
    EXPECT_EQ("是否删除当前结算方式号?\n\n结算方式号:2\n结算方式名:支票|该结算方式已使用, 不能删除!|"
              "是否删除当前结算方式号?\n\n结算方式号:1\n结算方式名:现金|"
              "是否删除当前结算方式号?\n\n结算方式号:2\n结算方式名:支票",
              Texts(boxes));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM Settle"));
}

// The list printed through layout 35: a fourth column of the layout is
// printed empty, the cheque register marked.
TEST_P(SettleMethodTest, TheListPrintsThroughItsLayout)
{
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(TmpDir("settle-print")).c_str(), 1);
    IsShowPrintDlg(0);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    Exec("INSERT INTO ZWPrintSub (lId, lTieId, sColName, sFiled, byWidth) VALUES (990, 35, '备注栏', 'NULL', 12)");
    const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    Run([&](CSettleMethodDlg& d) { d.SendMessage(WM_COMMAND, 50000); });
    t::SetCommonDialogAnswer(nullptr);
    const std::string pdf = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
    ASSERT_NE(before, pdf);
    const auto pages = rpttest::PdfPages(pdf);
    ASSERT_FALSE(pages.empty());
    for (const char* want : {"结算方式一览表", "结算方式号", "备注栏", "现金", "支票", "√"})
        EXPECT_NE(std::string::npos, pages[0].find(want)) << want << "\n"
                                                          << pages[0];
}

DBTEST_ENGINES(SettleMethodTest);

}  // namespace
