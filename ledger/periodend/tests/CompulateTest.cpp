// Guards the trial balance and reconciliation window against a check run
// while nothing is marked or no book chosen, a month reported "平" that does
// not agree (or any result for a month whose read failed), discrepancies
// shown or printed with other figures than the books hold, and results
// written other than by the exit command or the close box. Figures are
// checked against plain SQL over AccSum and the posted voucher lines.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CompulateDlg.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PrintedText.h"
#include "SetTest.h"
#include "SheetView.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using namespace mx::termdeal;

class CompulateTest : public basetest::CSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
    }
    std::string FillRecipe() const override { return "CompulateTest"; }
    void Fill() override
    {
        for (const char* v : {"2003-01-05 记 1001 借 500 / 6001 贷 500 posted",
                              "2003-02-03 记 1221 借 200 个人=001 / 1001 贷 200 posted",
                              "2003-02-09 记 1001 借 75.25 / 6001 贷 75.25 posted"})
            Voucher(v);
    }
    void SetUpSet() override { ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName)); }
    void TearDownSet() override { t::ClearDialogScripts(); }

    // Runs the window; the script sees it started and ends it itself.
    void Run(const std::function<void(CTCompulateDlg&)>& script)
    {
        CTCompulateDlg dlg(nullptr);
        t::SetDialogScript(CTCompulateDlg::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
        });
        dlg.DoModal();
        t::ClearDialogScripts();
    }
    static bool Enabled(CTCompulateDlg& d, UINT id) { return d.m_pToolBar->IsButtonEnabled(static_cast<int>(id)) != 0; }
    // dtCheck (the date) and bCheck of months 1-3.
    std::string Periods()
    {
        std::string out;
        for (int m = 1; m <= 3; ++m)
            out += Cell("SELECT dtCheck FROM zPeroid WHERE byPeroid = " + std::to_string(m)).substr(0, 10) + "/" +
                   Cell("SELECT bCheck FROM zPeroid WHERE byPeroid = " + std::to_string(m)) + " ";
        return out;
    }
    std::int64_t Money(const std::string& sql) { return m_set.MoneyCell(sql); }
};

// Marks and books decide whether the check can run: a month marked and a
// book chosen, nothing else.
TEST_P(CompulateTest, TheCheckRunsOnlyWithAMonthMarkedAndABookChosen)
{
    Run([&](CTCompulateDlg& d) {
        EXPECT_EQ(12, static_cast<int>(d.m_months.size()));
        EXPECT_STREQ("2003.01", d.m_labels[0].GetString());
        EXPECT_FALSE(Enabled(d, 50025));
        EXPECT_FALSE(Enabled(d, 50026));
        d.OnDblClickSheet(2, 3);  // not the mark column
        EXPECT_FALSE(Enabled(d, 50025));
        d.OnDblClickSheet(2, 4);
        EXPECT_STREQ("√", d.m_sheet.GetTextRC(2, 4).GetString());
        EXPECT_TRUE(Enabled(d, 50025));
        for (UINT box : {CTCompulateDlg::IDC_DETAIL, CTCompulateDlg::IDC_DEPT, CTCompulateDlg::IDC_UNIT,
                         CTCompulateDlg::IDC_PERSON, CTCompulateDlg::IDC_PROJECT})
            t::Click(d.GetDlgItem(static_cast<int>(box))->m_hWnd);
        EXPECT_FALSE(d.m_bAnyCheck);
        EXPECT_FALSE(Enabled(d, 50025));
        t::Click(d.GetDlgItem(CTCompulateDlg::IDC_PROJECT)->m_hWnd);
        EXPECT_TRUE(Enabled(d, 50025));
        d.OnClickSheet(3, 4);
        short space = VK_SPACE;
        d.OnKeyDownSheet(&space, 0);  // the space key on the mark column
        EXPECT_EQ(2, d.m_nSelCount);
        d.SendMessage(WM_COMMAND, 50084);  // unmarks the highlighted row
        d.OnDblClickSheet(2, 4);
        EXPECT_EQ(0, d.m_nSelCount);
        EXPECT_FALSE(Enabled(d, 50025));
        d.EndDialog(IDCANCEL);
    });
}

// A planted debit difference of 0.01 in February: January agrees, February
// does not, with exactly its record; the list and the print show the
// books' figures; the close box writes both results with the business
// date, Esc after a later run keeps them.
TEST_P(CompulateTest, ResultsAndDiscrepanciesAreTheBooksAndOnlyTheCloseBoxWritesThem)
{
    const std::string id1001 = Cell("SELECT lId FROM Code WHERE sCode = '1001'");
    Exec("UPDATE AccSum SET mDebet = mDebet + 0.01 WHERE byPeroid = 2 AND lCodeId = " + id1001);
    const std::int64_t ledger = Money("SELECT mDebet FROM AccSum WHERE byPeroid = 2 AND lCodeId = " + id1001);
    const std::int64_t lines = Money("SELECT COALESCE(SUM(s.mMoney), 0) FROM RegSub s, RegMain m WHERE s.lTieId = "
                                     "m.lTieId AND m.byFlag = 0 AND m.byPeroid = 2 AND s.bDirect = 1 AND s.lCodeId = " +
                                     id1001);
    ASSERT_EQ(ledger, lines + 100);  // in 1/10000
    const std::string before = Periods();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CTCompulateDlg& d) {
        d.OnDblClickSheet(1, 4);
        d.OnDblClickSheet(2, 4);
        d.SendMessage(WM_COMMAND, 50025);
        EXPECT_STREQ("平", d.m_sheet.GetTextRC(1, 2).GetString());
        EXPECT_STREQ("不平", d.m_sheet.GetTextRC(2, 2).GetString());
        EXPECT_STREQ("", d.m_sheet.GetTextRC(3, 2).GetString());
        // 对帐日期 beside each result at once: the date it is stored under.
        const CString today =
            COleDateTime(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0).Format("%Y-%m-%d");
        EXPECT_STREQ(today.GetString(), d.m_sheet.GetTextRC(1, 1).GetString());
        EXPECT_STREQ(today.GetString(), d.m_sheet.GetTextRC(2, 1).GetString());
        EXPECT_STREQ("", d.m_sheet.GetTextRC(3, 1).GetString());
        ASSERT_EQ(1u, d.m_errors.size());
        const CCheckError& e = d.m_errors[0];
        EXPECT_EQ(ECheckKind::LedgerAgainstDetail, e.nKind);
        EXPECT_EQ(ECheckSide::Debit, e.nSide);
        EXPECT_STREQ("1001", e.strCode.GetString());
        EXPECT_STREQ("2003.02", e.strPeriod.GetString());
        EXPECT_EQ(ledger, std::llround(e.dLedger * 10000));
        EXPECT_EQ(lines, std::llround(e.dDetail * 10000));
        EXPECT_TRUE(Enabled(d, 50026));
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/Compulate.png").c_str()));
        t::SetDialogScript(CTCheckErrorDlg::IDD, [&](CWnd* w) {
            auto& list = *static_cast<CTCheckErrorDlg*>(w);
            mx::ui::PumpMessages();
            EXPECT_EQ(1, list.m_nRows);
            EXPECT_STREQ("总帐--明细帐", list.m_sheet.GetTextRC(1, 1).GetString());
            EXPECT_STREQ("借方金额不平", list.m_sheet.GetTextRC(1, 7).GetString());
            EXPECT_EQ(ledger, std::llround(list.m_sheet.GetNumberRC(1, 5) * 10000));
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/CheckError.png").c_str()));
            list.m_sheet.SetNumberRC(1, 6, 0);  // a zero prints as an empty cell
            const std::string printed = termdealtest::PrintedText("checkerror", [&] { list.Print(); });
            EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8("对帐错误信息表"))) << printed;
            EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8("借方金额不平"))) << printed;
            EXPECT_NE(std::string::npos, printed.find("75.26")) << printed;
            EXPECT_EQ(std::string::npos, printed.find("0.00")) << printed;
            w->SendMessage(WM_COMMAND, IDOK);
        });
        d.SendMessage(WM_COMMAND, 50026);
        EXPECT_EQ(before, Periods()) << "nothing is written before the window closes";
        d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    });
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay);
    const std::string month3 = before.substr(before.rfind(' ', before.size() - 2) + 1);
    const std::string written = std::string(date) + "/1 " + date + "/0 " + month3;
    EXPECT_EQ(written, Periods());

    // Opened again: the results shown; the planted difference mended and a
    // run closed with Esc writes nothing.
    Exec("UPDATE AccSum SET mDebet = mDebet - 0.01 WHERE byPeroid = 2 AND lCodeId = " + id1001);
    Run([&](CTCompulateDlg& d) {
        EXPECT_STREQ(date, d.m_sheet.GetTextRC(2, 1).GetString());
        EXPECT_STREQ("不平", d.m_sheet.GetTextRC(2, 2).GetString());
        d.OnDblClickSheet(2, 4);
        d.SendMessage(WM_COMMAND, 50025);
        EXPECT_STREQ("平", d.m_sheet.GetTextRC(2, 2).GetString());
        EXPECT_FALSE(Enabled(d, 50026));
        t::PressKey(d.m_hWnd, VK_ESCAPE);
    });
    EXPECT_EQ(written, Periods());
}

// A failed read gives the month no result and tells why; the exit command
// then writes nothing for it.
TEST_P(CompulateTest, AFailedReadGivesNoResultAndNothingIsWritten)
{
    const std::string before = Periods();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CTCompulateDlg& d) {
        d.OnDblClickSheet(1, 4);
        Exec("ALTER TABLE AccSum RENAME TO AccSumGone");
        boxes.Push(IDOK);
        d.SendMessage(WM_COMMAND, 50025);
        Exec("ALTER TABLE AccSumGone RENAME TO AccSum");
        EXPECT_STREQ("", d.m_sheet.GetTextRC(1, 2).GetString());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_FALSE(boxes.Boxes()[0].text.IsEmpty());
        d.SendMessage(WM_COMMAND, 50010);
        mx::ui::PumpMessages();
    });
    EXPECT_EQ(before, Periods());
}

DBTEST_ENGINES(CompulateTest);

}  // namespace
