// Guards the multi-column query's change flag: a first query that must load,
// a cancel that must not, an untouched second query that must not reload,
// and any changed choice (sheet index, box, month) that must; and the sheet
// list's order, which the ledger maps back to MultiMain rows.
#include <functional>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "Controls.h"
#include "MultiColDQueryDlg.h"
#include "SqlTestSupport.h"

namespace {

namespace t = mx::ui::test;

class MultiColQueryTest : public bookstest::CBookSetTest
{
protected:
    int LoginMonth() const override { return 3; }
    void Fill() override
    {
        // Two sheets on 6602 (ids out of insert order) and one on 1001.
        Exec("INSERT INTO MultiMain (lId, lMultiId, sMultiName, lCodeId, sMemo, bDebet, bCredit, bBalance) "
             "SELECT 7, 1, '费用乙', lId, '', 1, 0, 1 FROM Code WHERE sCode = '6602'");
        Exec("INSERT INTO MultiMain (lId, lMultiId, sMultiName, lCodeId, sMemo, bDebet, bCredit, bBalance) "
             "SELECT 3, 2, '费用甲', lId, '', 1, 0, 1 FROM Code WHERE sCode = '6602'");
        Exec("INSERT INTO MultiMain (lId, lMultiId, sMultiName, lCodeId, sMemo, bDebet, bCredit, bBalance) "
             "SELECT 9, 3, '现金', lId, '', 1, 1, 1 FROM Code WHERE sCode = '1001'");
    }
    MultiColQueryTest()
    {
        g_nMultiColIndex = 0;
        g_nLastMultiSheet = 0;
    }
    void TearDownSet() override
    {
        g_nMultiColIndex = 0;
        g_nLastMultiSheet = 0;
        bookstest::CBookSetTest::TearDownSet();
    }

    // Runs the dialog with the steps, then OK (or Cancel); the answer.
    int Run(CMultiColDQueryDlg& dlg, const std::function<void(CWnd*)>& steps, bool ok = true)
    {
        t::SetDialogScript(CMultiColDQueryDlg::IDD, [&](CWnd* d) {
            if (steps)
                steps(d);
            t::Click(::GetDlgItem(d->m_hWnd, ok ? IDOK : IDCANCEL));
        });
        return static_cast<int>(dlg.DoModal());
    }
    static void Select(CWnd* d, int id, int index) { t::SelectItem(::GetDlgItem(d->m_hWnd, id), index); }
    static void ClickBox(CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, CMultiColDQueryDlg::IDC_UNREG)); }
};

TEST_P(MultiColQueryTest, TheSheetListFollowsTheCodeThenTheRowOrder)
{
    CMultiColDQueryDlg dlg;
    std::vector<std::string> items;
    ASSERT_EQ(IDOK, Run(dlg, [&](CWnd* d) {
                  auto* combo = static_cast<CComboBox*>(CWnd::FromHandle(::GetDlgItem(d->m_hWnd, CMultiColDQueryDlg::IDC_SHEET)));
                  for (int i = 0; i < combo->GetCount(); ++i) {
                      CString s;
                      combo->GetLBText(i, s);
                      items.emplace_back(s.GetString());
                  }
                  Select(d, CMultiColDQueryDlg::IDC_SHEET, 2);
              }));
    EXPECT_EQ((std::vector<std::string>{"现金(1001)", "费用甲(6602)", "费用乙(6602)"}), items);
    EXPECT_EQ(2, dlg.m_nSheetSel);
    EXPECT_EQ(2, dlg.m_nSheet);
    EXPECT_EQ("费用乙(6602)", std::string(dlg.m_strSheet.GetString()));
    // The login month in both lists.
    EXPECT_EQ(3, dlg.m_nBeginMonth);
    EXPECT_EQ(3, dlg.m_nEndMonth);
    EXPECT_EQ("2003.03", std::string(dlg.m_strBeginMonth.GetString()));
}

// One kept dialog through a run of queries, as the ledger's selector keeps
// it; each row is one DoModal and the flag it must report.
TEST_P(MultiColQueryTest, TheChangeFlagReportsExactlyWhatDiffersFromTheLastAcceptedQuery)
{
    struct Step
    {
        const char* what;
        std::function<void(CWnd*)> steps;
        bool ok;
        int changed;
        int sheetIndex = -1;  // g_nMultiColIndex set before the run, -1 leave
        int force = 0;
    };
    const Step run[] = {
        {"the first query always counts as changed", nullptr, true, 1},
        {"cancel reports no change", [](CWnd* d) { Select(d, CMultiColDQueryDlg::IDC_BEGIN_MONTH, 0); }, false, 0},
        {"an untouched second query is unchanged", nullptr, true, 0},
        {"the box toggled twice still counts", [](CWnd* d) { ClickBox(d); ClickBox(d); }, true, 1},
        {"unchanged again", nullptr, true, 0},
        {"another last month", [](CWnd* d) { Select(d, CMultiColDQueryDlg::IDC_END_MONTH, 2); }, true, 1},
        {"the same last month chosen again is no change",
         [](CWnd* d) { Select(d, CMultiColDQueryDlg::IDC_END_MONTH, 2); }, true, 0},
        {"another sheet in the list", [](CWnd* d) { Select(d, CMultiColDQueryDlg::IDC_SHEET, 1); }, true, 1},
        {"the ledger shows another sheet", nullptr, true, 1, 2},
        {"the same index again", nullptr, true, 0, 2},
        {"the caller forces a reload", nullptr, true, 1, -1, 1},
        {"the force is cleared after one opening", nullptr, true, 0},
        {"the box checked", [](CWnd* d) { ClickBox(d); }, true, 1},
    };
    CMultiColDQueryDlg dlg;
    for (const Step& s : run) {
        SCOPED_TRACE(s.what);
        if (s.sheetIndex >= 0)
            g_nMultiColIndex = s.sheetIndex;
        dlg.m_bForceChanged = s.force;
        EXPECT_EQ(s.ok ? IDOK : IDCANCEL, Run(dlg, s.steps, s.ok));
        EXPECT_EQ(s.changed, dlg.m_bChanged);
        EXPECT_EQ(0, dlg.m_bForceChanged);
    }
    // The kept choices: sheet 2 shown by the ledger, the end month of index
    // 2 from March on (May), the box checked.
    EXPECT_EQ(2, dlg.m_nSheet);
    EXPECT_EQ(5, dlg.m_nEndMonth);
    EXPECT_EQ(1, dlg.m_bUnReg);
}

TEST_P(MultiColQueryTest, WithoutSheetsOnlyCancelIsLeft)
{
    Exec("DELETE FROM MultiMain");
    CMultiColDQueryDlg dlg;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    int months = -1;
    t::SetDialogScript(CMultiColDQueryDlg::IDD, [&](CWnd* d) {
        months = static_cast<int>(::SendMessage(::GetDlgItem(d->m_hWnd, CMultiColDQueryDlg::IDC_BEGIN_MONTH), CB_GETCOUNT, 0, 0));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));  // refused: nothing chosen
        EXPECT_TRUE(::IsWindow(d->m_hWnd));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ(0, months);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("没有查到符合要求的栏目。", std::string(boxes.Boxes()[0].text.GetString()));
    EXPECT_EQ("翎澈财务软件", std::string(boxes.Boxes()[0].caption.GetString()));
}

BOOKTEST_ENGINES(MultiColQueryTest);

}  // namespace
