// Guards the sales navigator and its code-length settings against a command
// that opens its window without the operator's right (or refuses with it),
// an image that sends the wrong command, Enter or Escape closing the
// navigator, a length box left open while records of its kind exist, a
// length of "0" or a set without its three rows accepted, and a failed
// write of the lengths reported as success.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CertificTrans.h"
#include "MqCwSellManageDlg.h"
#include "MqCwSetCatalogue.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SalesFixture.h"
#include "SellCodeRoleDlg.h"
#include "SellCodeSetDlg.h"
#include "UiApp.h"
#include "UiTest.h"

namespace salestest {

namespace {

namespace t = mx::ui::test;
using Nav = CMqCwSellManageDlg;

// Drives the navigator without a user. Run registers a script under the dialog's template id and
// then blocks in DoModal, where the script clicks images through Find and ClickImage. SetRight
// edits the logon record's right string, which is global, so SetUpSet keeps a copy and TearDownSet
// writes it back; otherwise one test's grants would reach the next.
class SellNavigatorTest : public CSalesTest
{
protected:
    const char* StartMode() const override { return nullptr; }
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        m_savedRights = g_lpLogonUserInfo->lpszAuth;
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        // Fault injection is static state. A test that stops at a failed ASSERT between arming and
        // disarming it would otherwise leave the fault on for the next one.
        CMqCwTrans::FailStatement(0);
        if (g_lpLogonUserInfo)
            std::copy(m_savedRights.begin(), m_savedRights.end(), g_lpLogonUserInfo->lpszAuth);
    }
    // Rights count from 1 and characters from 0, so right 83 is lpszAuth[82]. The edit is made in
    // place and keeps the string's length.
    void SetRight(int n, bool granted) { g_lpLogonUserInfo->lpszAuth[n - 1] = granted ? 'Y' : 'N'; }

    // Runs the navigator; the script acts, then the exit image's value ends it.
    INT_PTR Run(const std::function<void(Nav&)>& script)
    {
        Nav dlg(nullptr);
        // The script has to be in place before DoModal, which does not return until the dialog
        // ends. It may use dlg by reference because dlg outlives the modal run.
        t::SetDialogScript(Nav::IDD, [&](CWnd* d) {
            mx::ui::PumpMessages();
            script(dlg);
            if (::IsWindow(d->m_hWnd))
                d->SendMessage(WM_COMMAND, 800009, 0);
        });
        return dlg.DoModal();
    }
    // Looks an image up by the low word of its command, the part WM_COMMAND carries as the id:
    // 800001 is 12 × 65536 + 13569, so it is found as 13569. Gives nullptr when no image matches.
    static const _RCII* Find(Nav& d, UINT nCommand)
    {
        for (int i = 0; i < d.m_nCmdCount; ++i)
            if (LOWORD(d.m_ppCmdImage[i]->nCommand) == nCommand)
                return d.m_ppCmdImage[i];
        return nullptr;
    }
    // Clicks the centre of the image's rectangle; the roles image, 142 by 31 at (83, 208), is hit
    // at (154, 223). A missing image ends this helper but not the calling test, since ASSERT
    // returns from the current function alone.
    static void ClickImage(Nav& d, UINT nCommand)
    {
        const _RCII* r = Find(d, nCommand);
        ASSERT_NE(nullptr, r) << "no image for " << nCommand;
        const int x = r->x + r->cx / 2, y = r->y + r->cy / 2;
        t::MouseMoveTo(d.m_hWnd, x, y);
        t::MouseClick(d.m_hWnd, x, y);
    }

    std::string m_savedRights;
};

// The window, its eleven images with their values, a picture; Enter and
// Escape leave it open.
TEST_P(SellNavigatorTest, ShowsItsImagesAndStaysOpenOnEnterAndEscape)
{
    const INT_PTR rc = Run([&](Nav& d) {
        CString title;
        d.GetWindowText(title);
        EXPECT_STREQ("销售管理", title.GetString());
        CRect rc;
        d.GetWindowRect(&rc);
        EXPECT_EQ(606, rc.Width());
        EXPECT_EQ(355, rc.Height());
        EXPECT_EQ(11, d.m_nCmdCount);
        const UINT values[] = {800001, 800002, 800004, 800005, 800003, 800011,
                               800010, 800006, 800007, 800008, 800009};
        for (UINT v : values) {
            const _RCII* r = Find(d, LOWORD(v));
            ASSERT_NE(nullptr, r) << v;
            // Find compares low words, so the full value is compared as well: an image with the
            // right id but another high word passes the lookup and fails here.
            EXPECT_EQ(v, r->nCommand);
        }
        const _RCII* roles = Find(d, 13579);
        EXPECT_EQ(CRect(83, 208, 225, 239), CRect(roles->x, roles->y, roles->x + roles->cx, roles->y + roles->cy));
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/SellNavigator.png").c_str()));
        t::PressKey(d.m_hWnd, VK_RETURN);
        t::PressKey(d.m_hWnd, VK_ESCAPE);
        EXPECT_TRUE(::IsWindow(d.m_hWnd));
    });
    EXPECT_EQ(IDOK, rc);
}

// Every command with and without its right: refused with the right's name,
// or its window opens.
TEST_P(SellNavigatorTest, EachCommandChecksItsRight)
{
    struct Case
    {
        UINT nCommand;
        int nRight;
        const char* name;
        UINT nTemplate;
        // The command that closes the opened window. IDCANCEL serves the rows but 13578, whose
        // window is ended by 50010.
        UINT nClose = IDCANCEL;
    } const cases[] = {
        {13569, 83, "编码设置", CSellCodeSetDlg::IDD},
        {13570, 83, "项目信息", 3001},
        {13571, 83, "付款方式", 3002},
        {13573, 83, "房号信息", 3005},
        {13579, 83, "科目销售属性", CSellCodeRoleDlg::IDD},
        {13578, 84, "期初余额表", 492, 50010},
        {13574, 85, "房屋销售收款汇总表", 3008},
        {13575, 85, "房屋销售分项明细表", 3011},
        {13576, 85, "房屋销售项目明细表", 3012},
    };
    Exec("UPDATE SellMSet SET sLength = '3'");
    Project("001", "一期");
    for (const Case& c : cases) {
        // Refusal comes first and SetRight is called on both passes, so a right left granted by an
        // earlier row, such as 83 shared by five rows, does not carry over.
        for (bool granted : {false, true}) {
            SCOPED_TRACE(std::to_string(c.nCommand) + (granted ? " granted" : " refused"));
            SetRight(c.nRight, granted);
            int opened = 0;
            // Counts the openings and closes the window at once, since a modal window left open
            // would hold Run up. It refers to this pass's counter and is therefore registered anew
            // each time.
            t::SetDialogScript(c.nTemplate, [&](CWnd* w) {
                ++opened;
                w->SendMessage(WM_COMMAND, c.nClose, 0);
            });
            mx::CMessageBoxResponder boxes([](const CString&) {});
            boxes.Push(IDOK);
            Run([&](Nav& d) { ClickImage(d, c.nCommand); });
            EXPECT_EQ(granted ? 1 : 0, opened);
            if (!granted) {
                ASSERT_EQ(1u, boxes.Boxes().size());
                EXPECT_EQ("你没有[" + std::string(c.name) + "]的权限.\n   请与财务主管联系.",
                          std::string(boxes.Boxes()[0].text.GetString()));
            } else {
                EXPECT_TRUE(boxes.Boxes().empty());
            }
        }
    }
}

// The code lengths: boxes locked by existing records, "0" refused, the
// three written, a fault leaving them as they were, a missing row refusing.
TEST_P(SellNavigatorTest, CodeLengthsAreLockedRefusedAndWrittenTogether)
{
    Project("001", "一期");
    Exec("UPDATE SellMSet SET sLength = '3' WHERE lId = 1");
    CSellCodeSetDlg dlg;
    mx::CMessageBoxResponder boxes([](const CString&) {});
    t::SetDialogScript(CSellCodeSetDlg::IDD, [&](CWnd* w) {
        EXPECT_FALSE(w->GetDlgItem(CSellCodeSetDlg::IDC_PROJ_LEN)->IsWindowEnabled()) << "a project exists";
        EXPECT_TRUE(w->GetDlgItem(CSellCodeSetDlg::IDC_CLIENT_LEN)->IsWindowEnabled());
        EXPECT_TRUE(w->GetDlgItem(CSellCodeSetDlg::IDC_PAY_LEN)->IsWindowEnabled());
        // A typed 0 is taken out of the box again with the first message, so the OK below meets an
        // empty length and brings the second.
        t::TypeText(w->GetDlgItem(CSellCodeSetDlg::IDC_CLIENT_LEN)->m_hWnd, "0");
        CString text;
        w->GetDlgItemText(CSellCodeSetDlg::IDC_CLIENT_LEN, text);
        EXPECT_TRUE(text.IsEmpty());
        t::Click(w->GetDlgItem(IDOK)->m_hWnd);
        EXPECT_TRUE(::IsWindow(w->m_hWnd)) << "empty lengths are refused";
        CString proj;
        w->GetDlgItemText(CSellCodeSetDlg::IDC_PROJ_LEN, proj);
        EXPECT_STREQ("3", proj.GetString());
        t::TypeText(w->GetDlgItem(CSellCodeSetDlg::IDC_CLIENT_LEN)->m_hWnd, "4");
        t::TypeText(w->GetDlgItem(CSellCodeSetDlg::IDC_PAY_LEN)->m_hWnd, "2");
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellCodeSet.png").c_str()));
        // The fault is set at the second statement, so one has already run when the write breaks
        // off. Row 2 must still read 0 afterwards, and the open dialog lets the user try again.
        CMqCwTrans::FailStatement(2);
        t::Click(w->GetDlgItem(IDOK)->m_hWnd);
        CMqCwTrans::FailStatement(0);
        EXPECT_TRUE(::IsWindow(w->m_hWnd)) << "a failed write keeps the dialog";
        EXPECT_EQ("0", Cell("SELECT sLength FROM SellMSet WHERE lId = 2"));
        t::Click(w->GetDlgItem(IDOK)->m_hWnd);
    });
    EXPECT_EQ(IDOK, dlg.DoModal());
    std::vector<std::string> texts;
    for (const auto& b : boxes.Boxes())
        texts.emplace_back(b.text.GetString());
    EXPECT_EQ((std::vector<std::string>{"编码长度不能为0", "请输入客户编码长度！", "保存编码设置失败！"}), texts);
    EXPECT_EQ("3|4|2", Cell("SELECT sLength FROM SellMSet WHERE lId = 1") + "|" +
                           Cell("SELECT sLength FROM SellMSet WHERE lId = 2") + "|" +
                           Cell("SELECT sLength FROM SellMSet WHERE lId = 3"));

    // Two of the three rows remain. The dialog then reports the error and DoModal gives 0, which
    // is neither IDOK (1) nor IDCANCEL (2).
    Exec("DELETE FROM SellMSet WHERE lId = 3");
    mx::CMessageBoxResponder missing([](const CString&) {});
    CSellCodeSetDlg again;
    EXPECT_EQ(0, again.DoModal());
    ASSERT_EQ(1u, missing.Boxes().size());
    EXPECT_STREQ("读取编码信息错误！", missing.Boxes()[0].text.GetString());
}

// The roles window: a role set or cleared here is the account's SellMCode
// row (the row voucher entry reads to ask for the sales link), all changes
// in one transaction.
TEST_P(SellNavigatorTest, RolesAreWrittenTogether)
{
    // Finds an account's row by its code in column 0, or -1 when it is not listed. The LONG cast
    // keeps both returns the same type, which a lambda without a declared return type requires.
    auto rowOf = [](CSellCodeRoleDlg& d, const char* code) {
        for (LONG r = 0; r < d.m_grid.GetRowCount(); ++r)
            if (d.m_grid.GetCellText(r, 0) == code)
                return r;
        return LONG(-1);
    };
    const std::string bank = "(SELECT lId FROM Code WHERE sCode = '100201')";
    const std::string house = "(SELECT lId FROM Code WHERE sCode = '2203')";
    // The failing pass comes first: it must leave SellMCode unchanged, so the second pass starts
    // from the same ticks and its two toggles have the same meaning.
    for (int fault : {1, 0}) {
        SCOPED_TRACE(fault ? "a failed write" : "the write");
        CSellCodeRoleDlg dlg;
        mx::CMessageBoxResponder boxes([](const CString&) {});
        t::SetDialogScript(CSellCodeRoleDlg::IDD, [&](CWnd* w) {
            const LONG b = rowOf(dlg, "100201"), h = rowOf(dlg, "2203");
            ASSERT_GE(b, 0);
            ASSERT_GE(h, 0);
            EXPECT_EQ(-1, rowOf(dlg, "1002")) << "detail accounts only";
            EXPECT_STREQ("√", dlg.m_grid.GetCellText(h, 2).GetString());
            // Column 3 is stored as bS2: ticking it gives the bank account 0|1|0 below. Clearing
            // column 2 takes the last role from 2203, whose row then disappears.
            dlg.Toggle(b, 3);
            dlg.Toggle(h, 2);
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/SellCodeRoles.png").c_str()));
            CMqCwTrans::FailStatement(fault);
            w->SendMessage(WM_COMMAND, IDOK, 0);
            CMqCwTrans::FailStatement(0);
            // After a failed write the dialog is still open and has to be cancelled, or DoModal
            // would not return.
            if (::IsWindow(w->m_hWnd) && fault)
                w->SendMessage(WM_COMMAND, IDCANCEL, 0);
        });
        const std::string before = basetest::TableRows(m_set, {"SellMCode"});
        dlg.DoModal();
        if (fault) {
            EXPECT_EQ(before, basetest::TableRows(m_set, {"SellMCode"}));
            ASSERT_EQ(1u, boxes.Boxes().size());
        }
    }
    EXPECT_EQ("0|1|0", Cell("SELECT bS1 FROM SellMCode WHERE lId = " + bank) + "|" +
                           Cell("SELECT bS2 FROM SellMCode WHERE lId = " + bank) + "|" +
                           Cell("SELECT bS3 FROM SellMCode WHERE lId = " + bank));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM SellMCode WHERE lId = " + house)) << "no role: no row";
}

DBTEST_ENGINES(SellNavigatorTest);

// Under the launcher the rights are the settings catalogue's rows of module
// 10: a clerk holding 85 alone opens the reports' conditions and is refused
// the base records.
class SellLauncherRightsTest : public CSalesTest
{
protected:
    void SetUpSet() override
    {
        mx::ui::InitApplication();
        basetest::CLogIn clerk;
        clerk.userId = logintest::kClerk;
        clerk.moduleId = mqcw::kModuleLedger;  // the desktop's module
        LogIn(clerk);
        // Starts with 255 refusals and grants one. The enum counts rights from 1, hence the - 1:
        // right 85 is character 84.
        std::string rights(255, 'N');
        rights[static_cast<std::size_t>(mqcw::ESalesRight::Reports) - 1] = 'Y';
        basetest::SetLogonRights(rights);
    }
    void TearDownSet() override { t::ClearDialogScripts(); }
};

TEST_P(SellLauncherRightsTest, TheCatalogueRowsDecide)
{
    int conditions = 0, lengths = 0;
    t::SetDialogScript(3008, [&](CWnd* w) {
        ++conditions;
        w->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    t::SetDialogScript(CSellCodeSetDlg::IDD, [&](CWnd* w) {
        ++lengths;
        w->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    mx::CMessageBoxResponder boxes([](const CString&) {});
    Nav dlg(nullptr);
    t::SetDialogScript(Nav::IDD, [&](CWnd* d) {
        // These commands are sent as full values, without the mouse. 800006 has the low word 13574
        // and opens the conditions, 800001 is 13569 and needs the right this clerk lacks, and
        // 800009 ends the navigator.
        d->SendMessage(WM_COMMAND, 800006, 0);
        d->SendMessage(WM_COMMAND, 800001, 0);
        d->SendMessage(WM_COMMAND, 800009, 0);
    });
    dlg.DoModal();
    EXPECT_EQ(1, conditions);
    EXPECT_EQ(0, lengths);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("你没有[编码设置]的权限.\n   请与财务主管联系.", boxes.Boxes()[0].text.GetString());
}

DBTEST_ENGINES(SellLauncherRightsTest);

}  // namespace

}  // namespace salestest
