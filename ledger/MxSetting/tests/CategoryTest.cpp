// Guards the voucher categories against a code stored in lower case, a
// restriction stored without its checks or kept after it was turned off, a
// used category's code changed, and the preset wizard writing the wrong
// scheme, restricting without the marked accounts or running twice.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "CertificSortDlg.h"
#include "CertificSortSheet.h"
#include "ChartTestSupport.h"
#include "MxMessageBox.h"
#include "PropertySheet.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using charttest::CChartDbTest;

// Drives the real dialogs against the test database: a script registered beforehand runs while
// DoModal is open, and the test then reads the Sign table to see what was stored.
class CategoryTest : public CChartDbTest
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        ASSERT_NO_FATAL_FAILURE(CChartDbTest::SetUp());
    }
    // A test that breaks off on an ASSERT may leave its script registered; clearing here keeps it
    // from running in the next test's dialogs.
    void TearDown() override { t::ClearDialogScripts(); }
    // Opens the category dialog, hands it to the script and closes it with command 50010, which
    // must end it with IDOK. The lambda may hold references to dlg and script because DoModal
    // returns before either goes out of scope.
    void Run(const std::function<void(CCertificSortDlg&)>& script)
    {
        CCertificSortDlg dlg(nullptr);
        t::SetDialogScript(CCertificSortDlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, 50010);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
    static void Type(CWnd* d, UINT id, const char* text) { t::TypeText(::GetDlgItem(d->m_hWnd, static_cast<int>(id)), text); }
    static void Click(CWnd* d, UINT id) { t::Click(::GetDlgItem(d->m_hWnd, static_cast<int>(id))); }
    // Compares the item's text up to its first space with the whole code, so "0" would not pick an
    // item starting "01 ". Without a match the selection stays as it was.
    static void Select(CCertificSortDlg& d, const char* code)
    {
        for (HTREEITEM it = d.m_list.GetRootItem(); it; it = d.m_list.GetNextSiblingItem(it))
            if (d.m_list.GetItemText(it).Left(d.m_list.GetItemText(it).Find(' ')) == code)
                d.m_list.SelectItem(it);
    }
    // Joins kind and both accounts with single spaces, empty values included: kind 0 without
    // accounts reads "0  ", with two trailing spaces.
    std::string Row(const char* code)
    {
        return Cell(std::string("SELECT byLimit FROM Sign WHERE sSign = '") + code + "'") + " " +
               Cell(std::string("SELECT sLimitCode1 FROM Sign WHERE sSign = '") + code + "'") + " " +
               Cell(std::string("SELECT sLimitCode2 FROM Sign WHERE sSign = '") + code + "'");
    }
    // Joins the texts in the order the boxes appeared, so one comparison checks their number,
    // order and wording. No box gives an empty string.
    static std::string Texts(const mx::CMessageBoxResponder& r)
    {
        std::string s;
        for (const auto& b : r.Boxes())
            s += (s.empty() ? "" : "|") + std::string(b.text.GetString());
        return s;
    }
};

struct RestrictionCase
{
    const char *account1, *account2;
    // 0 debit, 1 credit, 2 neither. The stored kind is one higher: radio 1 is saved as 2 and radio
    // 2 as 3.
    int radio;
    const char* said;    // empty: saved
    const char* stored;  // byLimit, account 1, account 2 after the save
};

// Both accounts empty asks for an account, while one empty account counts as an illegal one, as
// does 9999. The last row swaps the accounts, so storing them in a fixed or sorted order would
// show.
const RestrictionCase kRestrictions[] = {
    {"", "", 0, "请输入限制科目", "?"},
    {"1001", "", 0, "非法科目", "?"},
    {"9999", "1002", 0, "非法科目", "?"},
    {"1001", "1001", 0, "科目不能重复", "?"},
    {"1001", "1002", 1, "", "2 1001 1002"},
    {"1002", "1001", 2, "", "3 1002 1001"},
};

// A new category: the code upper-cased, the restriction checked and stored
// with each account in its own field.
TEST_P(CategoryTest, NewCategoriesAndTheirRestriction)
{
    // Expected boxes get their answer through Push beforehand; the callback turns an unexpected
    // one into a test failure.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    int n = 0;
    for (const RestrictionCase& c : kRestrictions) {
        SCOPED_TRACE(c.account1 + std::string("/") + c.account2);
        // Gives "xa", "xb" and so on, a fresh code per case, so that the duplicate check cannot
        // answer in place of the restriction check.
        const std::string code = std::string("x") + static_cast<char>('a' + n++);
        Run([&](CCertificSortDlg& d) {
            d.SendMessage(WM_COMMAND, 50002);
            Type(&d, CCertificSortDlg::IDC_CODE, code.c_str());
            // The leading spaces are deliberate: the name is expected in the table without them.
            Type(&d, CCertificSortDlg::IDC_NAME, "  限制凭证");
            Click(&d, CCertificSortDlg::IDC_LIMIT);
            EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(d.m_hWnd, CCertificSortDlg::IDC_ACCOUNT1)));
            Click(&d, c.radio == 0   ? CCertificSortDlg::IDC_DEBIT
                      : c.radio == 1 ? CCertificSortDlg::IDC_CREDIT
                                     : CCertificSortDlg::IDC_NEITHER);
            Type(&d, CCertificSortDlg::IDC_ACCOUNT1, c.account1);
            Type(&d, CCertificSortDlg::IDC_ACCOUNT2, c.account2);
            // Pushed before the save, since the box opens inside the click. A case that should
            // save pushes nothing.
            if (*c.said)
                boxes.Push(IDOK);
            Click(&d, CCertificSortDlg::IDC_SAVE);
        });
        // Built by hand from the typed code: the fifth case types "xe" and looks for "XE", 'e' -
        // 'a' + 'A' being 'E'.
        std::string upper = code;
        upper[0] = 'X';
        upper[1] = static_cast<char>(upper[1] - 'a' + 'A');
        if (*c.said) {
            // The responder collects boxes across all cases, so the last one belongs to this case.
            // Cell gives "?" when no row is found, which shows that the refused category was not
            // written.
            ASSERT_FALSE(boxes.Boxes().empty());
            EXPECT_EQ(c.said, std::string(boxes.Boxes().back().text.GetString()));
            EXPECT_EQ("?", Cell("SELECT lId FROM Sign WHERE sSign = '" + upper + "'"));
        } else {
            EXPECT_EQ(c.stored, Row(upper.c_str()));
            EXPECT_EQ("限制凭证", Cell("SELECT sSignName FROM Sign WHERE sSign = '" + upper + "'"));
        }
    }
}

// A code already listed, first or later in the list, is refused.
TEST_P(CategoryTest, DuplicateCodesAreRefused)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CCertificSortDlg& d) {
        for (const char* code : {"记", "转"}) {
            d.SendMessage(WM_COMMAND, 50002);
            Type(&d, CCertificSortDlg::IDC_CODE, code);
            Type(&d, CCertificSortDlg::IDC_NAME, "重复");
            boxes.Push(IDOK);
            Click(&d, CCertificSortDlg::IDC_SAVE);
        }
    });
    EXPECT_EQ("类别号重复，\n\n请重新输入。|类别号重复，\n\n请重新输入。", Texts(boxes));
    // Looked up by name, because the codes themselves exist already; a row named 重复 could come
    // only from these saves.
    EXPECT_EQ("?", Cell("SELECT lId FROM Sign WHERE sSignName = '重复'"));
}

// Turning the restriction off stores kind 0 and no accounts; a used
// category keeps its code, its name can change; a duplicate code is refused.
TEST_P(CategoryTest, ChangesOfAUsedCategory)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::string error;
    // The voucher is what makes 收 a used category; without it the change of code below would not
    // be refused for use.
    ASSERT_NE(0, m_set.AddVoucher("2003-01-05 收 1001 借 100 / 1122 贷 100", error)) << error;
    Run([&](CCertificSortDlg& d) {
        Select(d, "收");
        // The click on the check button toggles it, so the restriction has to be on beforehand for
        // the click to turn it off.
        EXPECT_EQ(TRUE, d.m_bRestricted);
        Click(&d, CCertificSortDlg::IDC_LIMIT);
        Type(&d, CCertificSortDlg::IDC_NAME, "收款");
        Click(&d, CCertificSortDlg::IDC_SAVE);
        Type(&d, CCertificSortDlg::IDC_CODE, "s");
        boxes.Push(IDOK);
        Click(&d, CCertificSortDlg::IDC_SAVE);

        // 付 has no voucher here, so the save gets past the check for use and meets the one for
        // duplicates.
        Select(d, "付");
        Type(&d, CCertificSortDlg::IDC_CODE, "转");
        boxes.Push(IDOK);
        Click(&d, CCertificSortDlg::IDC_SAVE);
    });
    EXPECT_EQ("凭证类别已使用,不能再修改!|类别号重复，\n\n请重新输入。", Texts(boxes));
    EXPECT_EQ("0  ", Row("收"));
    EXPECT_EQ("收款", Cell("SELECT sSignName FROM Sign WHERE sSign = '收'"));
    // The typed "s" would have been stored in upper case, hence the search for 'S'.
    EXPECT_EQ("?", Cell("SELECT lId FROM Sign WHERE sSign = 'S'"));
}

// The wizard's schemes as rows: each scheme with and without marked cash
// and bank accounts writes its categories and restrictions in order.
struct SchemeCase
{
    // With 0 the scheme field is not read.
    int page;    // 0: page one's "不分类"; 1: page two's scheme
    int scheme;  // radio of page two
    bool cash, bank;
    const char* rows;  // "code:kind:acc1:acc2 ..." in id order
};

// With cash alone marked, scheme 0 drops its restrictions altogether, while scheme 2 keeps those
// on 1001 and leaves 03 to 05 free. Scheme 3 writes no category, so its expected text is empty.
const SchemeCase kSchemes[] = {
    {0, 0, true, true, "记:0:: "},
    {1, 0, true, true, "收:1:1001:1002 付:2:1001:1002 转:3:1001:1002 "},
    {1, 0, true, false, "收:0:: 付:0:: 转:0:: "},
    {1, 1, true, true, "现:0:: 银:0:: 转:3:1001:1002 "},
    {1, 2, true, false, "01:1:1001: 02:2:1001: 03:0:: 04:0:: 05:0:: "},
    {1, 2, true, true, "01:1:1001: 02:2:1001: 03:1:1002: 04:2:1002: 05:3:1001:1002 "},
    {1, 3, true, true, ""},
};

// Page one's choice can be finished at once; the schemes need Next first, and their radios belong
// to the page's window while the wizard buttons belong to the sheet. The second half tests the
// refusal when categories exist.
TEST_P(CategoryTest, TheWizardWritesTheFourSchemes)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const SchemeCase& c : kSchemes) {
        SCOPED_TRACE(c.rows);
        // The wizard refuses to run while categories exist, so each case starts with an empty
        // table and with the marks of the case before removed.
        Exec("DELETE FROM Sign");
        Exec("UPDATE Code SET bCash = 0, bBank = 0");
        if (c.cash)
            Exec("UPDATE Code SET bCash = 1 WHERE sCode = '1001'");
        // Marks the accounts below 1002 as well, yet the expected rows name 1002 alone.
        if (c.bank)
            Exec("UPDATE Code SET bBank = 1 WHERE sCode LIKE '1002%'");
        t::SetDialogScript("CCertificSortSheet", [&](CWnd* s) {
            auto* sheet = static_cast<CCertificSortSheet*>(s);
            if (c.page == 0) {
                t::Click(::GetDlgItem(sheet->m_page1.m_hWnd, CCertificSortPage1::IDC_SINGLE));
                EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(s->m_hWnd, ID_WIZFINISH)));
            } else {
                t::Click(::GetDlgItem(s->m_hWnd, ID_WIZNEXT));
                // The order must follow SchemeCase::scheme, which indexes this array.
                const UINT ids[] = {CCertificSortPage2::IDC_SCHEME0, CCertificSortPage2::IDC_SCHEME1,
                                    CCertificSortPage2::IDC_SCHEME2, CCertificSortPage2::IDC_SCHEME3};
                t::Click(::GetDlgItem(sheet->m_page2.m_hWnd, static_cast<int>(ids[c.scheme])));
            }
            t::Click(::GetDlgItem(s->m_hWnd, ID_WIZFINISH));
        });
        CCertificSortSheet sheet("Wizard", nullptr, 0);
        EXPECT_EQ(ID_WIZFINISH, sheet.DoModal());
        t::ClearDialogScripts();
        std::string rows;
        // Asking id by id gives the rows in id order, and gaps are skipped. The cases together
        // write 20 rows (1+3+3+3+5+5+0), so new cases must keep the ids within 100 or their rows
        // go unread.
        for (LONG id = 1; id <= 100; ++id) {  // ids keep counting across the cases
            const std::string w = " FROM Sign WHERE lId = " + std::to_string(id);
            const std::string code = Cell("SELECT sSign" + w);
            if (code == "?")
                continue;
            rows += code + ":" + Cell("SELECT byLimit" + w) + ":" + Cell("SELECT sLimitCode1" + w) + ":" +
                    Cell("SELECT sLimitCode2" + w) + " ";
        }
        EXPECT_EQ(c.rows, rows);
    }
    // A second run while categories exist is refused and the wizard stays.
    Exec("DELETE FROM Sign");
    // One category of any kind is enough to block the wizard, and its count is checked again at
    // the end.
    Exec("INSERT INTO Sign (lId, sSign, sSignName, byLimit, sLimitCode1, sLimitCode2) VALUES (1, '记', '记账凭证', 0, '', '')");
    bool stayed = false;
    t::SetDialogScript("CCertificSortSheet", [&](CWnd* s) {
        t::Click(::GetDlgItem(static_cast<CCertificSortSheet*>(s)->m_page1.m_hWnd, CCertificSortPage1::IDC_SINGLE));
        boxes.Push(IDOK);
        t::Click(::GetDlgItem(s->m_hWnd, ID_WIZFINISH));
        // Has to be read inside the script, between Finish and Cancel: once DoModal has returned
        // the window is gone in either case. The Cancel is what lets DoModal return after the
        // refusal.
        stayed = ::IsWindow(s->m_hWnd) != FALSE;
        t::Click(::GetDlgItem(s->m_hWnd, IDCANCEL));
    });
    CCertificSortSheet sheet("Wizard", nullptr, 0);
    EXPECT_EQ(IDCANCEL, sheet.DoModal());
    EXPECT_TRUE(stayed);
    EXPECT_EQ("凭证类别已经被设置!", Texts(boxes));
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM Sign"));
}

// A TEST_P body runs only when its suite is instantiated, so the tests above depend on this line.
DBTEST_ENGINES(CategoryTest);

}  // namespace
