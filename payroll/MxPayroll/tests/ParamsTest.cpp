// Guards against parameter changes that keep this month's remainders or tax
// after switching rounding or tax off, lose the deductions total's other
// terms, accept a staff number length that is no integer, or write the
// month rates to the wrong months.
#include <string>
#include <utility>
#include <vector>

#include "ControlHost.h"
#include "GzBasicSetPanel.h"
#include "GzParamSheet.h"
#include "PayrollAppFixture.h"
#include "QuadrilleCtrl.h"

namespace {

using namespace gztest;

class PayrollParams : public PayrollBoundTest
{
protected:
    std::string Account(const char* column)
    {
        return set.SettingsCell(std::string("SELECT ") + column + " FROM GzAccount WHERE lAccountId = 1");
    }
    // Reads person 1 in month 4, the month PagesWrites fills, so a change that lands in another
    // month is not seen here.
    std::string Row(const char* column)
    {
        return set.YearCell(std::string("SELECT ") + column + " FROM GzData1 WHERE iMonth = 4 AND lPersonId = 1");
    }
    // Item 11 is the total of the deductions, whose formula gains or loses the tax term.
    std::string Deductions() { return set.YearCell("SELECT sFormula FROM GzFormula WHERE lAccountId = 1 AND lItemId = 11"); }
};

TEST_P(PayrollParams, PagesWrites)
{
    ASSERT_TRUE(set.AddDept(1, "01", "总部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
    // The remainder (F_3) and the tax (F_1) get values first, so that switching rounding or tax
    // off has something to clear.
    ASSERT_TRUE(set.SetValue(1, 3, 4, "0.5"));
    ASSERT_TRUE(set.SetValue(1, 1, 4, "12"));
    CString error;
    ASSERT_TRUE(GzSetRounding(TRUE, 1, error));
    EXPECT_EQ(Account("lSelectMoney"), "8128");
    EXPECT_NE(Row("F_3"), "NULL");
    ASSERT_TRUE(GzSetRounding(FALSE, 1, error));
    EXPECT_EQ(Account("lSelectMoney"), "8191");
    // Switching rounding off leaves NULL and not 0, so the month has no remainder at all.
    EXPECT_EQ(Row("F_3"), "NULL");

    // Two terms of the user's own, written without spaces. Switching tax on appends " + 代扣税" to
    // the text as it stands; switching it off takes that term out and joins the rest with " + ",
    // hence the changed spacing in the second result.
    ASSERT_TRUE(set.Db().GzExecuteSQL("UPDATE GzFormula SET sFormula = '扣款A+扣款B' WHERE lItemId = 11") == 0);
    ASSERT_TRUE(GzSetTaxAndBank(TRUE, FALSE, 16, error));
    EXPECT_EQ(Deductions(), "扣款A+扣款B + 代扣税");
    EXPECT_EQ(Account("lAccountLen"), "16");
    EXPECT_EQ(Account("bBank"), "0");
    ASSERT_TRUE(GzSetTaxAndBank(FALSE, TRUE, 16, error));
    EXPECT_EQ(Deductions(), "扣款A + 扣款B");
    // F_1 was 12 and has to go together with the tax term.
    EXPECT_EQ(Row("F_1"), "NULL");
    // 30 is the first length above the limit of 29.
    EXPECT_FALSE(GzSetTaxAndBank(TRUE, TRUE, 30, error));
    EXPECT_STREQ(error.GetString(), "帐号长度不能超过29或者小于1");

    // 0 and 20 lie just outside the range of 1 to 19. "1.5" would pass as 1 if the digits were
    // read only up to the point, so the whole text has to be an integer.
    for (const char* bad : {"0", "20", "1.5", "-3", "abc", ""}) {
        EXPECT_FALSE(GzSetPersonLength(bad, error)) << bad;
        EXPECT_STREQ(error.GetString(), "人员编号长度不能超过19位或者小于1!");
    }
    // Blanks around the number are accepted and not stored.
    ASSERT_TRUE(GzSetPersonLength(" 12 ", error));
    EXPECT_EQ(Account("lPersonLen"), "12");

    // Rates by month, in whatever order the rows lie.
    std::vector<double> rates;
    // Index 0 is January, so month 7 is index 6 and gets 8.07. All twelve differ, which makes a
    // rate in the wrong month visible.
    for (int m = 1; m <= 12; ++m)
        rates.push_back(8 + m / 100.0);
    ASSERT_TRUE(GzSetCurrency("美元:$", rates, error)) << error.GetString();
    EXPECT_NEAR(std::atof(set.YearCell("SELECT dbRate FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 7").c_str()),
                8.07, 1e-9);
    EXPECT_EQ(Account("sMoneyType"), "美元:$");
    // For 人民币 no rates are passed, and all twelve months go back to 1.
    ASSERT_TRUE(GzSetCurrency("人民币:￥", {}, error));
    EXPECT_EQ(set.YearCell("SELECT COUNT(*) FROM GzMonthStatus WHERE lAccountId = 1 AND dbRate = 1"), "12");
}

class PayrollParamWindow : public PayrollAppTest
{
};

TEST_P(PayrollParamWindow, FromThePanelThenTheMonthCalculated)
{
    ASSERT_TRUE(set.AddDept(1, "01", "总部"));
    ASSERT_TRUE(set.AddPerson(1, "001", "张三", 1));
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    int pages = 0;
    // Opens the parameters from the panel, then closes the panel itself so that the settings
    // command can return.
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetParameters, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    mx::ui::test::SetDialogScript("CGzParamSheet", [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* sheet = static_cast<CGzParamSheet*>(w);
        pages = sheet->GetPageCount();  // 人民币 with wage data: no rate page
        // Rounding is off at the start, so one click switches it on.
        mx::ui::test::Click(::GetDlgItem(sheet->m_one.m_hWnd, IDC_GZ_PARAM_ROUND));
        EXPECT_TRUE(mx::ui::test::RenderToPng(w->m_hWnd, OutPath("Parameters.png").c_str()));
        sheet->PressButton(PSBTN_OK);
        // Lets the press of OK be carried out before the script returns.
        mx::ui::PumpMessages();
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
    });
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(set.SettingsCell("SELECT bKoul FROM GzAccount WHERE lAccountId = 1"), "1");  // was off
    // Nothing here asks for a calculation, so the flag shows that leaving the settings calculated
    // the month.
    EXPECT_EQ(set.YearCell("SELECT bCalBz FROM GzMonthStatus WHERE lAccountId = 1 AND iMonth = 1"), "1");
}

// The rate page of a foreign-currency wage set in business month 3: only
// the rates of months 3 to 12 can be edited (a click elsewhere makes the grid
// read only), and a double click on one offers the ledger's fixed rate of
// that month's period, which Yes puts into the cell; a closed month or 人民币
// offers nothing.
TEST_P(PayrollParamWindow, TheRatePageEditsTheOpenMonthsAndOffersTheLedgerRate)
{
    // The ledger's tables are written with the account id cleared; it is set back to 1 before the
    // window runs.
    set.Db().ClearAccount();
    ASSERT_EQ(0, set.Db().GzExecuteSQL("INSERT INTO Cyrency (lId, byExchId, sExchCode, sExchName, bCal, byDec, fError) "
                                       "VALUES (70, 7, '$', '美元', 0, 2, 0)"));
    // Period p gets 8 + p / 4, so period 4 has 9 and period 5 has 9.25. A lookup that is off by
    // one period gives another figure.
    for (int p = 1; p <= 12; ++p)
        ASSERT_EQ(0, set.Db().GzExecuteSQL(("INSERT INTO ExchgFix (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES (" +
                                            std::to_string(700 + p) + ", 7, '2003-01-01 00:00:00', " + std::to_string(p) +
                                            ", " + std::to_string(8 + p / 4.0) + ", 0)")
                                               .c_str()));
    set.Db().SetAccount(1);
    CRun run;
    ScriptLogin(run, logintest::kSupervisor, logintest::kSupervisorPassword, "2003-01-10");
    mx::ui::test::SetDialogScript(IDD_GZ_BASICSET, [](CWnd* w) {
        w->SendMessage(WM_GZ_PANELAREA, kGzSetParameters, 0);
        w->SendMessage(WM_GZ_PANELAREA, kGzSetClose, 0);
    });
    std::vector<std::string> readOnly, boxes;
    std::string offered, closedBefore, closedMonth, afterRmb;
    mx::ui::test::SetDialogScript("CGzParamSheet", [&](CWnd* w) {
        using namespace mx::ui::test;
        mx::ui::PumpMessages();
        auto* sheet = static_cast<CGzParamSheet*>(w);
        sheet->SetActivePage(&sheet->m_fiv);
        mx::ui::PumpMessages();
        CPageFiv& fiv = sheet->m_fiv;
        auto* grid = static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(fiv.m_grid.m_hWnd));
        ASSERT_NE(nullptr, grid);
        // Aims at the middle of the cell, so that a border cannot decide which cell is hit.
        auto at = [&](LONG row, LONG col) {
            CRect rc;
            grid->GetCellRect(row, col, &rc);
            return rc.CenterPoint();
        };
        // Rows count from 0, so row r is month r + 1. Row 1 is February, before business month 3;
        // rows 3 and 5 are April and June; column 0 does not hold the rates.
        for (const auto& [row, col] : {std::pair{1L, 1L}, std::pair{3L, 1L}, std::pair{3L, 0L}, std::pair{5L, 1L}}) {
            const CPoint p = at(row, col);
            MouseClick(grid->m_hWnd, p.x, p.y);
            // Read-only is a state of the whole grid that follows the last click, so it is noted
            // after each one.
            readOnly.push_back(std::to_string(row) + "," + std::to_string(col) + (fiv.m_grid.GetReadOnly() ? " read only" : " editable"));
        }
        mx::CMessageBoxResponder responder([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // One Yes for the double click on May. The one on February must not ask, so nothing is
        // queued for it.
        responder.Push(IDYES);  // 是否覆盖当前汇率!
        CPoint p = at(4, 1);
        DoubleClick(grid->m_hWnd, p.x, p.y);
        offered = fiv.m_grid.GetCellText(4, 1).GetString();
        p = at(1, 1);
        closedBefore = fiv.m_grid.GetCellText(1, 1).GetString();
        DoubleClick(grid->m_hWnd, p.x, p.y);
        closedMonth = fiv.m_grid.GetCellText(1, 1).GetString();
        // The first entry is 人民币, after which no month can be edited.
        SelectItem(fiv.m_money.m_hWnd, 0);
        mx::ui::PumpMessages();
        afterRmb = fiv.m_grid.GetReadOnly() ? "read only" : "editable";
        for (const auto& b : responder.Boxes())
            boxes.push_back(b.text.GetString());
        sheet->PressButton(PSBTN_CANCEL);
        mx::ui::PumpMessages();
    });
    Run(run, [&](CGzMainDlg& d) {
        ASSERT_TRUE(OpenWageSet(set));
        // GzAccount is in the settings database, so that one is selected for the update and the
        // data database again afterwards.
        g_pGzDB->SelectDB(g_lpszSetDBId);
        g_pGzDB->GzExecuteSQL("UPDATE GzAccount SET sMoneyType = '美元:$' WHERE lAccountId = 1");
        g_pGzDB->SelectDB(g_lpszDataDBId);
        // The login date is in January, so the business month is moved to March by hand before the
        // settings open.
        g_nMonth = 3;
        d.SendMessage(WM_GZ_HOTAREA, kGzCmdSettings, 0);
    });
    EXPECT_EQ(readOnly, (std::vector<std::string>{"1,1 read only", "3,1 editable", "3,0 read only", "5,1 editable"}));
    EXPECT_EQ(boxes, (std::vector<std::string>{"是否覆盖当前汇率!"})) << "only the open month's double click asks";
    EXPECT_EQ(offered, "9.25") << "period 5's fixed rate";
    EXPECT_EQ(closedMonth, closedBefore);
    EXPECT_EQ(afterRmb, "read only");
}

DBTEST_ENGINES(PayrollParams);
DBTEST_ENGINES(PayrollParamWindow);

}  // namespace
