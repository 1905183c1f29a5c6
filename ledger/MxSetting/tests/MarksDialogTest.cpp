// Guards the cash and bank dialog against marks written for the same
// account twice, after a declined question, or replacing the letters of
// the accounts it marks.
#include <gtest/gtest.h>

#include <string>

#include "AppointCodeDlg.h"
#include "ChartTestSupport.h"
#include "Controls.h"
#include "MxMessageBox.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;

class MarksDialogTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    // Runs the dialog with the cash and bank lines chosen by code and OK (then
    // Cancel when the dialog stays).
    int Run(const char* cash, const char* bank, bool stays = false)
    {
        t::SetDialogScript(CAppointCodeDlg::IDD, [&](CWnd* d) {
            for (auto [id, code] : {std::pair{UINT(CAppointCodeDlg::IDC_CASH), cash},
                                    std::pair{UINT(CAppointCodeDlg::IDC_BANK), bank}}) {
                auto* box = static_cast<CComboBox*>(d->GetDlgItem(static_cast<int>(id)));
                for (int i = 0; i < box->GetCount(); ++i) {
                    CString line;
                    box->GetLBText(i, line);
                    if (line.Left(line.Find(' ')) == code)
                        t::SelectItem(box->m_hWnd, i);
                }
            }
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            if (stays)  // a refusal leaves the dialog open
                t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        CAppointCodeDlg dlg;
        const int rc = static_cast<int>(dlg.DoModal());
        t::ClearDialogScripts();
        return rc;
    }
    static std::string Texts(const mx::CMessageBoxResponder& r)
    {
        std::string s;
        for (const auto& b : r.Boxes())
            s += (s.empty() ? "" : "|") + std::string(b.text.GetString());
        return s;
    }
};

// Without a bank mark the bank account named so is proposed, never the cash
// account's line.
TEST_P(MarksDialogTest, WithoutABankMarkTheBankAccountIsProposed)
{
    Exec("UPDATE Code SET bBank = 0");
    std::string cash, bank;
    t::SetDialogScript(CAppointCodeDlg::IDD, [&](CWnd* d) {
        CString line;
        d->GetDlgItemText(CAppointCodeDlg::IDC_CASH, line);
        cash = line.Left(line.Find(' ')).GetString();
        d->GetDlgItemText(CAppointCodeDlg::IDC_BANK, line);
        bank = line.Left(line.Find(' ')).GetString();
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    CAppointCodeDlg dlg;
    dlg.DoModal();
    t::ClearDialogScripts();
    EXPECT_EQ("1001", cash);
    EXPECT_EQ(Cell("SELECT MIN(sCode) FROM Code WHERE byGrade = 1 AND sCodeName LIKE '%银行%'"), bank);
    EXPECT_NE(cash, bank);
}

TEST_P(MarksDialogTest, MarksKeepLettersAndRefuseTheSameAccount)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    EXPECT_EQ(IDCANCEL, Run("1122", "1122", true));
    boxes.Push(IDCANCEL);  // declined: closed, nothing changed
    EXPECT_EQ(IDOK, Run("1221", "1122"));
    EXPECT_EQ("1", Field("bCash", "1001"));
    boxes.Push(IDOK);
    EXPECT_EQ(IDOK, Run("1221", "1122"));
    EXPECT_EQ("银行、现金科目不能重复|确定设置(1221)为现金总帐科目, (1122)为银行总帐科目吗?|"
              "确定设置(1221)为现金总帐科目, (1122)为银行总帐科目吗?",
              Texts(boxes));
    EXPECT_EQ("AR", Field("sAssBook", "1221"));
    EXPECT_EQ("BRE", Field("sAssBook", "1122"));
    EXPECT_EQ("1", Field("bBank", "1122"));
    EXPECT_EQ("0", Field("bCash", "1001"));
    EXPECT_EQ("R", Field("sAssBook", "1001"));  // a former mark keeps its letters
}

DBTEST_ENGINES(MarksDialogTest);

}  // namespace
