// Guards the exchange-rate picker on both engines: a month with the wrong
// number of days or labels, rates filled in read order instead of their
// days' rows, a malformed rate stored, an edit not stored, a failed store
// reported as nothing, and fixed rates in the wrong period rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "BaseDbTest.h"
#include "ExchangeReferenceDlg.h"
#include "GetData.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

// Logs in to a fresh 2024 account set on the engine under test. Whether the picker shows floating
// or fixed rates hangs on the global bFloatRate, so a test that wants the other mode changes it
// before it opens the dialog.
class PickExchangeTest : public ::testing::TestWithParam<localsql::EngineKind>
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        if (GetParam() == localsql::EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2024));
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
        // Two February rates, read before the fixture's first-of-month rows.
        for (const char* sql : {"INSERT INTO ExchgFlt (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES "
                                "(10, 1, '2024-02-10 00:00:00', 2, 7.1, 7.1)",
                                "INSERT INTO ExchgFlt (lId, byExchId, dtDate, byPeroid, dCount, dAdjust) VALUES "
                                "(11, 1, '2024-02-20 00:00:00', 2, 7.2, 7.2)"})
            ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql)) << m_set.Year().GetErrorInfo();
        // Checked first because the next line writes through the pointer, which is set only once
        // the login has worked.
        ASSERT_NE(CGetData::m_pzAccountMInfo, nullptr);
        CGetData::m_pzAccountMInfo->bFloatRate = 1;
    }
    void TearDown() override
    {
        // SetUp may have stopped before the login filled this pointer, and TearDown still runs
        // then.
        if (CGetData::m_pzAccountMInfo)
            CGetData::m_pzAccountMInfo->bFloatRate = 0;
        t::ClearDialogScripts();
    }
    // Types a rate into column 2 as a user would: the cell is made active, its editor opened, and
    // the keys go to whatever window then has the focus. Return ends the edit.
    void Edit(CExchangeReferenceDlg& d, LONG row, const char* text)
    {
        d.m_vcf.SetActiveCell(row, 2);
        d.m_vcf.StartEdit(FALSE, TRUE, FALSE);
        t::TypeText(::GetFocus(), text);
        t::PressKey(::GetFocus(), VK_RETURN);
    }
    basetest::CAccountSet m_set;
};

TEST_P(PickExchangeTest, FloatingMonthHasItsDaysAndEachRateInItsRow)
{
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    // One answer is queued, for the box that the malformed rate raises.
    boxes.Push(IDOK);
    CExchangeReferenceDlg dlg("2024-02-20", 1);
    CString caption;
    LONG rows = 0;
    std::string first, last, tenth, twentieth, fifth, afterBad;
    // The script runs inside DoModal and only collects values; they are compared after the dialog
    // has closed.
    t::SetDialogScript(CExchangeReferenceDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CExchangeReferenceDlg*>(w);
        w->GetWindowText(caption);
        rows = d->m_vcf.GetMaxRow();
        first = d->m_vcf.GetTextRC(1, 1).GetString();
        last = d->m_vcf.GetTextRC(rows, 1).GetString();
        // Column 3 holds the lId of the rate record. Records 10 and 11 belong to 10 and 20
        // February, so they must turn up in rows 10 and 20, whatever their place in the read
        // order.
        tenth = d->m_vcf.GetTextRC(10, 3).GetString();
        twentieth = d->m_vcf.GetTextRC(20, 3).GetString();
        // No rate exists for 5 February, so the cell must be empty and not show a zero.
        fifth = d->m_vcf.GetTextRC(5, 2).GetString();
        Edit(*d, 10, "1.2.3");
        afterBad = std::to_string(d->m_vcf.GetNumberRC(10, 2));
        Edit(*d, 10, "7.5");
        // Row 10 is made active again, so the rate returned does not depend on where Return left
        // the active cell.
        d->m_vcf.SetActiveCell(10, 2);
        t::Click(::GetDlgItem(w->m_hWnd, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(caption, CString("(浮动)汇率参照"));
    EXPECT_EQ(rows, 29);
    EXPECT_EQ(first, "2024.02.01");
    EXPECT_EQ(last, "2024.02.29");
    EXPECT_EQ(tenth, "10");
    EXPECT_EQ(twentieth, "11");
    EXPECT_EQ(fifth, "");
    // The day rate follows the date given to the constructor, 20 February, and not the active row,
    // whose 7.5 arrives in m_strRate.
    EXPECT_DOUBLE_EQ(dlg.m_dDayRate, 7.2);
    EXPECT_EQ(dlg.m_lDayRateId, 11);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STREQ(boxes.Boxes()[0].text, "请输入数字");
    // Both sides go through std::to_string, so they compare as the same six-decimal text,
    // 7.100000.
    EXPECT_EQ(afterBad, std::to_string(7.1)) << "the refused text is not kept";
    EXPECT_DOUBLE_EQ(std::atof(m_set.Cell("SELECT dCount FROM ExchgFlt WHERE lId = 10").c_str()), 7.5);
    EXPECT_DOUBLE_EQ(std::atof(dlg.m_strRate.GetString()), 7.5) << "the active row's rate";
}

TEST_P(PickExchangeTest, FixedRatesByPeriodAndAFailedStoreIsReported)
{
    // SetUp chose floating rates; this must be switched before the dialog is built.
    CGetData::m_pzAccountMInfo->bFloatRate = 0;
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDOK);
    CExchangeReferenceDlg dlg("2024-03-15", 1);
    CString caption;
    LONG rows = 0;
    std::string label, rate;
    t::SetDialogScript(CExchangeReferenceDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CExchangeReferenceDlg*>(w);
        w->GetWindowText(caption);
        rows = d->m_vcf.GetMaxRow();
        label = d->m_vcf.GetTextRC(3, 1).GetString();
        rate = std::to_string(d->m_vcf.GetNumberRC(3, 2));
        // Row 4 stands for period 4, so the edit must reach the record with byPeroid 4.
        Edit(*d, 4, "6.9");
        // The table gone: the store fails and says why.
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE ExchgFix RENAME TO ExchgFixGone"));
        Edit(*d, 5, "6.1");
        // The table gets its name back inside the script, since the queries after DoModal read it.
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("ALTER TABLE ExchgFixGone RENAME TO ExchgFix"));
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, CString("(固定)汇率参照"));
    EXPECT_EQ(rows, 12);
    EXPECT_EQ(label, "2024.03");
    EXPECT_EQ(rate, std::to_string(6.83));
    // The dialog was cancelled, yet 6.9 is in the table: an edit is stored when it is made, not on
    // OK.
    EXPECT_DOUBLE_EQ(std::atof(m_set.Cell("SELECT dCount FROM ExchgFix WHERE byPeroid = 4").c_str()), 6.9);
    // Period 5 keeps 6.85, because its edit fell in the time the table was away.
    EXPECT_DOUBLE_EQ(std::atof(m_set.Cell("SELECT dCount FROM ExchgFix WHERE byPeroid = 5").c_str()), 6.85);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_STRNE(boxes.Boxes()[0].text, "");
}

DBTEST_ENGINES(PickExchangeTest);

}  // namespace
