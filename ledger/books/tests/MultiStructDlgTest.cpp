// Guards the structure display and the dialog entries the selector calls:
// the columns of a ledger as stored (an output outside the list empty, a
// column whose account is gone ending the list), a ledger without columns,
// switching by name in database order, a name with quote and bracket, and
// the entries reaching the ledger by its number.
#include <string>
#include <vector>

#include "BookFixture.h"
#include "Controls.h"
#include "MultiColDialogs.h"
#include "MultiColTestSupport.h"
#include "MultiNewSheet.h"
#include "MultiStructDlg.h"
#include "MxMessageBox.h"
#include "SqlTestSupport.h"

namespace {

namespace t = mx::ui::test;
using namespace multicoltest;
using S = CMultiStructDlg;

class MultiStructDlgTest : public bookstest::CBookSetTest
{
protected:
    void Fill() override
    {
        // Row order: 乙 (lId 2) before 甲 (lId 3) before 空 (lId 5).
        Exec(MainRow(3, 7, "税费'(甲)", "2221"));
        Exec(SubRow(11, 7, 1, "2221", "税费'(甲)", 1, 2));
        Exec(SubRow(12, 7, 0, "222101", "增值税", 0, 9));
        Exec(MainRow(2, 2, "存货乙", "1405"));
        Exec(SubRow(13, 2, 1, "140501", "甲商品", 0, 1));
        Exec(SubRow(14, 2, 1, "6602", "已删", 0, 0));
        Exec(SubRow(15, 2, 1, "140502", "乙商品", 0, 3));
        Exec("UPDATE MultiSub SET lCodeId = 99999 WHERE lId = 14");
        Exec(MainRow(5, 5, "空(账)", "6602"));
        Exec(Counters(20));
    }
    static std::vector<std::string> GridRows(CMxGrid& g)
    {
        std::vector<std::string> out;
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            std::string line;
            for (LONG c = 0; c < S::kColumns; ++c)
                line += std::string(c ? "|" : "") + g.GetCellText(r, c).GetString();
            out.push_back(line);
        }
        return out;
    }
    static std::vector<std::string> Names(CComboBox& combo)
    {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.emplace_back(text.GetString());
        }
        return out;
    }
};

TEST_P(MultiStructDlgTest, ShowsTheColumnsAndSwitchesByName)
{
    S dlg;
    dlg.m_strName = "税费'(甲)";
    t::SetDialogScript(S::IDD, [&](CWnd* d) {
        EXPECT_EQ("2221", ItemText(d, S::IDC_CODE));
        EXPECT_EQ((std::vector<std::string>{"借|2221|税费'(甲)|余额|外币", "贷|222101|增值税|金额|"}),
                  GridRows(dlg.m_grid));
        EXPECT_EQ((std::vector<std::string>{"存货乙", "税费'(甲)", "空(账)"}), Names(dlg.m_comboName));
        EXPECT_EQ(1, dlg.m_comboName.GetCurSel());
        dlg.m_grid.SetOpFocus(TRUE);
        EXPECT_STREQ("分析\n方式", dlg.m_grid.GetGridTitleCellCaption("Rect3").GetString());
        dlg.m_grid.SetOpFocus(FALSE);
        EXPECT_TRUE(dlg.m_grid.GetReadOnly());
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, OutPath("MultiStructDlg.png").c_str()));
        // The second column's account is gone: the list ends there.
        t::SelectItem(::GetDlgItem(d->m_hWnd, S::IDC_NAME), 0);
        EXPECT_EQ("1405", ItemText(d, S::IDC_CODE));
        EXPECT_EQ((std::vector<std::string>{"借|140501|甲商品|金额|数量", "借||||"}), GridRows(dlg.m_grid));
        // A ledger without columns: an empty grid with its code.
        t::SelectItem(::GetDlgItem(d->m_hWnd, S::IDC_NAME), 2);
        EXPECT_EQ("6602", ItemText(d, S::IDC_CODE));
        EXPECT_EQ(0, dlg.m_grid.GetRowCount());
        EXPECT_EQ(2, dlg.m_comboName.GetCurSel());
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
}

TEST_P(MultiStructDlgTest, AnUnknownNameOrNoLedgerAtAllShowsNothing)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    S dlg;
    dlg.m_strName = "' OR '1'='1";
    t::SetDialogScript(S::IDD, [&](CWnd* d) {
        EXPECT_EQ(0, dlg.m_grid.GetRowCount());
        EXPECT_EQ("", ItemText(d, S::IDC_CODE));
        EXPECT_EQ(-1, dlg.m_comboName.GetCurSel());
    });
    dlg.DoModal();
    Exec("DELETE FROM MultiMain");
    S empty;
    t::SetDialogScript(S::IDD, [&](CWnd*) { EXPECT_EQ(0, empty.m_comboName.GetCount()); });
    empty.DoModal();
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("无记录!", boxes.Boxes()[0].text);
}

TEST_P(MultiStructDlgTest, TheEntriesReachTheLedgerByItsNumber)
{
    t::SetDialogScript(S::IDD, [&](CWnd* d) { EXPECT_EQ("1405", ItemText(d, S::IDC_CODE)); });
    RunMultiColStructure(nullptr, 2);
    t::SetDialogScript(1060, [&](CWnd* d) { EXPECT_EQ("存货乙", ItemText(d, 8229)); });
    RunModifyMultiCol(nullptr, 2);
    // The wizard answers IDOK only when it wrote a ledger.
    t::SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
        auto* sheet = dynamic_cast<CMultiNewSheet*>(d);
        ASSERT_NE(nullptr, sheet);
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZNEXT));
        t::Click(::GetDlgItem(d->m_hWnd, ID_WIZFINISH));
    });
    EXPECT_EQ(IDOK, RunNewMultiColWizard(nullptr));
    t::SetDialogScript("CMxPropertySheet", [&](CWnd*) {});
    EXPECT_EQ(IDCANCEL, RunNewMultiColWizard(nullptr));
    EXPECT_EQ(4u, Rows(m_set.Year(), "SELECT lId FROM MultiMain").size());
}

BOOKTEST_ENGINES(MultiStructDlgTest);

}  // namespace
