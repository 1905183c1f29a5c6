// Guards voucher printing against a range that takes in the wrong vouchers
// (the day after the month, other categories, unquoted or unparsed input),
// a print window that walks past or short of the pages, page preparation
// that prints amounts and totals other than the voucher's, and an entry
// window left on print templates or another voucher after a preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificCapitals.h"
#include "CertificInfo.h"
#include "CertificMakeoddDlg.h"
#include "CertificPrintDlg.h"
#include "CertificPrintWnd.h"
#include "CertificWindows.h"
#include "CommonDialogs.h"
#include "ControlHost.h"
#include "FrmPrtCom.h"
#include "GetData.h"
#include "MakeCertific.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SmallPickers.h"
#include "SqlTestSupport.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiApp.h"
#include "UiPrint.h"
#include "UiTest.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;

// The print component's preview (its template) and its close command.
constexpr UINT kPreviewTemplate = 101;
constexpr UINT kPreviewClose = 34109;

// Runs a shell command and returns what it wrote to standard output. A pipe that can't be opened
// gives an empty string, so a search for a wanted text in the result then fails its expectation.
std::string Shell(const std::string& cmd)
{
    std::string out;
    // pclose as the deleter waits for the command to end. A file the command writes, such as the
    // picture made by pdftoppm, is therefore finished when Shell returns.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    // Appends by the count read and not as a C string, so zero bytes in the output would not cut
    // it short. A count of 0 means end of output or a read error, and both end the loop.
    while ((n = fread(buf, 1, sizeof buf, p.get())) > 0)
        out.append(buf, n);
    return out;
}

// The text without blanks (cells and their digits read as one run).
std::string Squeezed(const std::string& s)
{
    std::string out;
    // Amounts printed one digit to a box come out of pdftotext with blanks between them: "1 2 3"
    // becomes "123" here. The form feed is dropped too, because pdftotext puts one at each page
    // end. Wanted texts must therefore hold no blanks themselves.
    for (char c : s)
        if (c != ' ' && c != '\n' && c != '\t' && c != '\f')
            out += c;
    return out;
}

// The text pdftotext gives is searched as UTF-8, so a wanted literal goes through this conversion
// before the search. Texts read from cells or message boxes are compared with the literals
// directly.
std::string U8(const char* gb) { return mx::ToUtf8(gb); }

// Gets from a form's window to the table control behind it, by way of its automation interface.
// The result is null when the window has no such interface or another kind of control answers, so
// a caller checks it before use.
CTableCtrl* ControlOf(CMxForm& form)
{
    IDispatch* disp = mx::ui::GetControlDispatch(form.m_hWnd);
    return disp ? dynamic_cast<CTableCtrl*>(COleControl::FromDispatch(disp)) : nullptr;
}

// Each test runs once per database engine, on an account set of its own for 2003 starting in
// January. The fixture also takes over process-wide state (dialog answers, dialog scripts, an
// environment variable, the log-in), which TearDown has to give back.
class PrintVoucherTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    // The order matters: the account set must exist before the log-in, and the unit name must be
    // in the table before the account settings are read into memory.
    void SetUp() override
    {
        mx::ui::InitApplication();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, 1))
            << m_set.Year().GetErrorInfo();
        basetest::CLogIn how;
        how.startMode = nullptr;  // rights from the operator's rights string
        std::string error;
        ASSERT_TRUE(m_set.LogIn(how, error)) << error;
        ASSERT_EQ(0, m_set.Year().ExecuteSQL("UPDATE zAccountM SET sUnitName = '甲公司有限公司'"));
        // The print code answers from a copy of zAccountM held in memory, which this call fills.
        // Without it the unit name written just above would not reach the "03" cell or the printed
        // page.
        CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName);
        // The name of a parameterised test has the form Test/parameter, so the slash adds a folder
        // level and create_directories has to make the whole path. Clearing it first matters
        // because tests expect exactly one PDF, and one left from an earlier run would be counted.
        m_folder = TmpDir("certific-print-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        setenv("MX_PRINT_FOLDER", m_folder.c_str(), 1);
        // Only the print dialog is accepted; another common dialog that opens is cancelled. No
        // test has to wait for a person to answer.
        t::SetCommonDialogAnswer([](CCommonDialog* d) -> INT_PTR { return dynamic_cast<CPrintDialog*>(d) ? IDOK : IDCANCEL; });
    }
    // These settings belong to the process and not to the fixture, so the next test would inherit
    // them. The scripts also hold references to local variables of the finished test.
    void TearDown() override
    {
        t::SetCommonDialogAnswer(nullptr);
        t::ClearDialogScripts();
        unsetenv("MX_PRINT_FOLDER");
        m_set.LogOut();
    }
    // ASSERT leaves only this helper: the failure is recorded, with the statement as its message,
    // but the calling test goes on.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    // A voucher with the summary on each of its lines.
    void Voucher(const std::string& text, const std::string& summary = "")
    {
        std::string error;
        const LONG id = m_set.AddVoucher(text, error);
        ASSERT_NE(0, id) << error;
        // Runs over both line tables, so the caller need not care whether the voucher was added as
        // posted. The table that does not hold the id simply has no row to change.
        if (!summary.empty())
            for (const char* table : {"UnregSub", "RegSub"})
                Exec(std::string("UPDATE ") + table + " SET sDigest = '" + summary + "' WHERE lTieId = " +
                     std::to_string(id));
    }
    // Tests that read a PDF skip themselves when this is false, since a real default printer would
    // put paper out and leave nothing in the folder.
    bool VirtualPrinter() const { return mx::ui::DefaultPrinterName() == mx::ui::VirtualPrinterName(); }
    // The folder's order is unspecified, so callers ask for exactly one file before they use the
    // first entry.
    std::vector<std::string> Pdfs() const
    {
        std::vector<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(m_folder))
            if (e.path().extension() == ".pdf")
                out.push_back(e.path().string());
        return out;
    }
    // Runs the print dialog; the script sees it started.
    INT_PTR RunDialog(const std::function<void(CCertificPrintDlg&)>& script)
    {
        // Shows the dialog modally and returns its result. If the script leaves the dialog open, a
        // cancel is posted and the result is IDCANCEL; if the script ended it, for example by
        // sending IDOK, that result stands.
        CCertificPrintDlg* pDlg = nullptr;
        t::SetDialogScript(CCertificPrintDlg::IDD, [&](CWnd* w) {
            pDlg = dynamic_cast<CCertificPrintDlg*>(w);
            ASSERT_NE(pDlg, nullptr);
            script(*pDlg);
            // Posted and not sent, so the script has returned before the dialog closes. The checks
            // in front skip a dialog that the script has already ended.
            if (pDlg->GetSafeHwnd() != nullptr && pDlg->IsWindowVisible())
                pDlg->PostMessage(WM_COMMAND, IDCANCEL, 0);
        });
        CCertificPrintDlg dlg(nullptr);
        return dlg.DoModal();
    }
    // The vouchers the dialog's model holds, in its order, as period,
    // category and number ("1记2").
    static std::vector<std::string> Loaded(CMakeCertific* m)
    {
        // An empty model is answered before the walk starts, which gives the cases that match no
        // voucher their empty list. The walk moves the model's current voucher and leaves it
        // changed.
        std::vector<std::string> out;
        if (m == nullptr || m->GetFirstCertific(FALSE) == nullptr || m->GetCertificSize() == 0)
            return out;
        // Each step starts again from the current voucher, so the loop moves on only because the
        // step also makes the voucher it found the current one. Null after the last voucher ends
        // it.
        for (CCertificInfo* v = m->GetCurrentCertific(); v != nullptr;
             v = m->GetPrev_OR_NextCertific(m->GetCurrentCertific(), 1, 0)) {
            const _UnregMainInfo& h = v->m_mainInfo;
            out.push_back(std::to_string(h.byPeroid) + h.sSign + std::to_string(h.lRegId));
        }
        return out;
    }
    // The book of the range tests: January's vouchers on the 5th to the 31st
    // (one posted, one foreign), one of 1 February.
    void RangeBook()
    {
        Voucher("2003-01-05 记 1001 借 100 / 4001 贷 100");             // 1记1
        Voucher("2003-01-31 记 140502 借 200 / 1001 贷 200");           // 1记2, the last day
        Voucher("2003-02-01 记 140502 借 300 / 1001 贷 300");           // 2记1
        Voucher("2003-01-10 收 1001 借 400 / 4001 贷 400");             // 1收1
        Voucher("2003-01-12 记 1001 借 500 / 4001 贷 500 posted");      // 1记3
        Voucher("2003-01-15 记 100202 借 827 外币=100 / 4001 贷 827");  // 1记4
        // The blanket update comes first and the lines below make the exceptions to it. As a
        // result each maker or auditor filter in the test has exactly one unposted voucher to
        // find. The posted voucher is not in UnregMain and stays as it was.
        Exec("UPDATE UnregMain SET lUBill = 1, lUCheck = 0");
        Exec("UPDATE UnregMain SET lUBill = 2 WHERE sSign = '记' AND lRegId = 2 AND byPeroid = 1");
        Exec("UPDATE UnregMain SET lUCheck = 1 WHERE sSign = '收'");
        // The doubled quote is SQL's way to write one, so the category is A'. No voucher uses it:
        // choosing it must build a valid condition that finds nothing. It is also the sixth entry
        // the category list is checked for.
        Exec("INSERT INTO Sign (lId, sSign, sSignName, byLimit) VALUES (99, 'A''', '引号', 0)");
        // Operators: 张三's user code is no number; one name holds a quote.
        auto& settings = m_set.Settings();
        // The makers' vouchers refer to lUserId, here 2, while the user code becomes Z3. A
        // condition that used the code in place of the id would miss 1记2.
        ASSERT_EQ(0, settings.Exec("UPDATE Users SET sUserId = 'Z3' WHERE lUserId = 2"));
        ASSERT_EQ(0, settings.Exec("INSERT INTO Users VALUES (5, '05', '王''五', NULL, 1, 0, NULL)"));
        ASSERT_EQ(0, settings.Exec("INSERT INTO AccountUserAuth VALUES (9, 1, 5, 0, 0)"));
        Exec("UPDATE UnregMain SET lUBill = 5 WHERE sSign = '收'");
    }

    basetest::CAccountSet m_set;
    std::string m_folder;
};

// Each case opens a new dialog, makes its choice, builds the condition and compares the vouchers
// loaded, order included. The order is by date, which is why number 4 of the 15th stands before
// number 2 of the 31st.
TEST_P(PrintVoucherTest, TheChoicesTakeTheirVouchersOnly)
{
    RangeBook();
    struct Case
    {
        const char* name;
        std::function<void(CCertificPrintDlg&)> choose;
        bool built;
        std::vector<std::string> loaded;
    };
    // SelectString accepts an entry that begins with the text, and -1 starts the search at the top
    // of the list. A negative result means the list has no such entry, which fails the case at
    // once.
    const auto pick = [](CComboBox& c, const char* text) { ASSERT_GE(c.SelectString(-1, text), 0) << text; };
    // The dialog starts on posted vouchers, of which the book has one, so a case about the others
    // has to switch first.
    const auto unposted = [](CCertificPrintDlg& d) {
        d.CheckRadioButton(CCertificPrintDlg::IDC_POSTED, CCertificPrintDlg::IDC_UNPOSTED, CCertificPrintDlg::IDC_UNPOSTED);
    };
    const Case cases[] = {
        {"the business month to its last day", unposted, true, {"1记1", "1收1", "1记4", "1记2"}},
        {"posted vouchers (the default)", [](CCertificPrintDlg&) {}, true, {"1记3"}},
        {"a category", [&](CCertificPrintDlg& d) { unposted(d); pick(d.m_comboSign, "收"); }, true, {"1收1"}},
        {"a category with a quote", [&](CCertificPrintDlg& d) { unposted(d); pick(d.m_comboSign, "A'"); }, true, {}},
        {"numbers from 2", [&](CCertificPrintDlg& d) { unposted(d); d.SetDlgItemText(CCertificPrintDlg::IDC_FIRST_NO, "2"); }, true, {"1记4", "1记2"}},
        {"numbers 2 to 3", [&](CCertificPrintDlg& d) {
             // Number 3 of 记 lies inside this range but is posted, so the choice of unposted
             // vouchers leaves 1记2 alone. 收 has only a number 1.
             unposted(d);
             d.SetDlgItemText(CCertificPrintDlg::IDC_FIRST_NO, "2");
             d.SetDlgItemText(CCertificPrintDlg::IDC_LAST_NO, "3");
         },
         true,
         {"1记2"}},
        {"up to number 1", [&](CCertificPrintDlg& d) { unposted(d); d.SetDlgItemText(CCertificPrintDlg::IDC_LAST_NO, "1"); }, true, {"1记1", "1收1"}},
        {"a maker", [&](CCertificPrintDlg& d) { unposted(d); pick(d.m_comboMaker, "张三"); }, true, {"1记2"}},
        {"a maker with a quote", [&](CCertificPrintDlg& d) { unposted(d); pick(d.m_comboMaker, "王'五"); }, true, {"1收1"}},
        {"an auditor", [&](CCertificPrintDlg& d) { unposted(d); pick(d.m_comboAuditor, "主管"); }, true, {"1收1"}},
        {"February", [&](CCertificPrintDlg& d) {
             unposted(d);
             d.m_dtFirst = COleDateTime(2003, 2, 1, 0, 0, 0);
             d.m_dtLast = COleDateTime(2003, 2, 28, 0, 0, 0);
         },
         true,
         {"2记1"}},
        {"the last date picked on the calendar", [&](CCertificPrintDlg& d) {
             // The calendar opens on today's month, so the 15th picked is a day of the present
             // year. The range then runs from 2003-01-01 to that day and takes in February's
             // voucher as well, five in all.
             unposted(d);
             t::SetDialogScript(CDlgMscal::IDD, [](CWnd* w) { EXPECT_TRUE(t::DoubleClickCalendarDay(::GetDlgItem(w->m_hWnd, 8283), 15)); });
             // Sent and not posted: the calendar runs and closes inside this call, so the date
             // field can be read on the next lines.
             d.SendMessage(WM_COMMAND, MAKEWPARAM(CCertificPrintDlg::IDC_LAST_CAL, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(d.m_hWnd, CCertificPrintDlg::IDC_LAST_CAL)));
             const COleDateTime today = COleDateTime::GetCurrentTime();
             EXPECT_EQ(ItemText(&d, CCertificPrintDlg::IDC_LAST_DATE),
                       COleDateTime(today.GetYear(), today.GetMonth(), 15, 0, 0, 0).Format("%Y-%m-%d").GetString());
         },
         true,
         {"1记1", "1收1", "1记4", "1记2", "2记1"}},
        {"a number with other characters", [&](CCertificPrintDlg& d) { unposted(d); d.SetDlgItemText(CCertificPrintDlg::IDC_LAST_NO, "5-"); }, false, {}},
        {"a number with a quote", [&](CCertificPrintDlg& d) { unposted(d); d.SetDlgItemText(CCertificPrintDlg::IDC_FIRST_NO, "1'"); }, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        RunDialog([&](CCertificPrintDlg& d) {
            // The range starts as the business month, to its last day.
            EXPECT_EQ(ItemText(&d, CCertificPrintDlg::IDC_FIRST_DATE), "2003-01-01");
            EXPECT_EQ(ItemText(&d, CCertificPrintDlg::IDC_LAST_DATE), "2003-01-31");
            EXPECT_EQ(d.m_comboSign.GetCount(), 6);  // 全部, 记 收 付 转, the quoted one
            k.choose(d);
            // A condition refused for its number field must not be loaded, so those cases stop
            // here. The count LoadCertific returns and the list walked from the model are then
            // checked against the same expectation.
            ASSERT_EQ(d.BuildCondition() != FALSE, k.built);
            if (!k.built)
                return;
            const int n = d.LoadCertific();
            EXPECT_EQ(n, static_cast<int>(k.loaded.size())) << d.m_strCondition.GetString();
            EXPECT_EQ(Loaded(d.m_pMakeCertific), k.loaded) << d.m_strCondition.GetString();
        });
    }
}

TEST_P(PrintVoucherTest, NoMatchingVoucherSaysSoAndKeepsTheDialog)
{
    RangeBook();
    // The callback is for a box that has no answer waiting, so a second message would fail the
    // test. One OK is pushed for the one message expected.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    bool previewed = false;
    // The script closes the preview as well as noting it. Without the close, a preview opened by
    // mistake would hold the modal loop and hang the run in place of failing the test.
    t::SetDialogScript(kPreviewTemplate, [&](CWnd* w) {
        previewed = true;
        w->PostMessage(WM_COMMAND, kPreviewClose, 0);
    });
    RunDialog([&](CCertificPrintDlg& d) {
        t::RenderToPng(d.m_hWnd, OutPath("CertificPrintDlg.png").c_str());
        d.SetDlgItemText(CCertificPrintDlg::IDC_FIRST_NO, "9");
        d.SendMessage(WM_COMMAND, CCertificPrintDlg::IDC_PREVIEW, 0);
        EXPECT_TRUE(d.IsWindowVisible());
    });
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(std::string(boxes.Boxes()[0].text.GetString()), "没有符合打印条件的凭证");
    EXPECT_FALSE(previewed);
}

// A number field holding anything but digits takes the focus back when the user leaves it. An
// empty field counts as no limit and lets the focus go, as digits do.
TEST_P(PrintVoucherTest, ANumberFieldWithOtherCharactersKeepsTheFocus)
{
    RunDialog([&](CCertificPrintDlg& d) {
        CWnd* first = d.GetDlgItem(CCertificPrintDlg::IDC_FIRST_NO);
        CWnd* last = d.GetDlgItem(CCertificPrintDlg::IDC_LAST_NO);
        struct Case
        {
            const char* text;
            bool kept;
        };
        for (const Case& k : {Case{"1a", true}, Case{"-3", true}, Case{"12", false}, Case{"", false}}) {
            SCOPED_TRACE(k.text);
            d.SetDlgItemText(CCertificPrintDlg::IDC_FIRST_NO, k.text);
            first->SetFocus();
            last->SetFocus();
            // Messages are run before the check, so a focus change that is posted while the field
            // is being left has taken effect by then.
            mx::ui::PumpMessages();
            EXPECT_EQ(::GetFocus(), k.kept ? first->m_hWnd : last->m_hWnd);
        }
    });
}

// A host window with the two voucher forms of a loaded set, for the print
// window's requests.
class PrintWindowTest : public PrintVoucherTest
{
protected:
    // Runs the print dialog with the unposted vouchers of January loaded
    // and a print window made over them.
    void WithWindow(int nSingle, const std::function<void(CCertificPrintDlg&, CCertificPrintWnd&)>& script)
    {
        // The steps depend on each other: the condition selects the vouchers, the loaded model is
        // handed to the window, and the print templates are loaded last. The window lives on the
        // stack inside the dialog's script, so a test must copy out whatever it needs later.
        RunDialog([&](CCertificPrintDlg& d) {
            d.CheckRadioButton(CCertificPrintDlg::IDC_POSTED, CCertificPrintDlg::IDC_UNPOSTED, CCertificPrintDlg::IDC_UNPOSTED);
            ASSERT_TRUE(d.BuildCondition());
            ASSERT_GT(d.LoadCertific(), 0);
            CMakeCertific* m = d.m_pMakeCertific;
            CCertificPrintWnd wnd(mx::ui::GetControlDispatch(d.m_formNormal.m_hWnd),
                                  mx::ui::GetControlDispatch(d.m_formForeign.m_hWnd), nSingle, 0, 1);
            ASSERT_TRUE(wnd.Create(&d, m));
            // Replaces the entry forms by the print templates, the normal one and the foreign
            // currency one. The "SUM" cell that scripts read exists on these and not on the entry
            // form.
            m->CMakeCertificLoad((std::string(g_lpszAppRootPath) + "\\TablF\\NPJzPz.tbl").c_str(),
                                 (std::string(g_lpszAppRootPath) + "\\TablF\\NPJPFR.tbl").c_str());
            script(d, wnd);
        });
    }
    // Plays the part of the print component: the request goes in as wParam and its flag as lParam.
    // The window has finished the request when the answer comes back, so cells can be read
    // straight after.
    static LRESULT Ask(CCertificPrintWnd& w, UINT code, LPARAM flag = 1)
    {
        return w.SendMessage(kPrintHostMessage, code, flag);
    }
    // Reads the form of the current voucher. A request that moves to a foreign currency voucher
    // thus also changes which table is read.
    static std::string Cell(CMakeCertific* m, const char* cell)
    {
        return m->GetCurrentTable()->GetCellContent(cell).GetString();
    }
    // Gives category, number and page, for instance "记1/2" for page 2 of voucher 1. It goes
    // through the window's model, so it can't be used while a test has taken the model away.
    static std::string Where(CCertificPrintWnd& w)
    {
        const _UnregMainInfo& h = w.m_pModel->GetCurrentCertific()->m_mainInfo;
        return std::string(h.sSign) + std::to_string(h.lRegId) + "/" + std::to_string(w.m_nCurPage);
    }
    // A voucher of seven lines (two pages) on the 3rd, one of one line on the 4th.
    void TwoPageBook()
    {
        // Balanced by design: one debit of 1234567.5 against 1234562.5 and five credits of 1. At
        // five lines a page the seven lines need two pages, which with the one-page voucher makes
        // three for the batch.
        std::string seven = "2003-01-03 记 1001 借 1234567.5";
        for (int i = 0; i < 6; ++i)
            seven += " / 4001 贷 " + std::string(i == 0 ? "1234562.5" : "1");
        Voucher(seven, "收到投资款");
        Voucher("2003-01-04 记 140502 借 100 / 1001 贷 100", "购货");
    }
};

TEST_P(PrintWindowTest, PagesAndVouchersFollowTheRequests)
{
    TwoPageBook();
    WithWindow(0, [&](CCertificPrintDlg&, CCertificPrintWnd& w) {
        EXPECT_EQ(Ask(w, kPrintAskCount), 3);
        struct Step
        {
            UINT code;
            bool answered;
            const char* where;
        };
        // The walk treats the batch as one run of pages: forward from the last page of voucher 1
        // to the first of voucher 2, and back to page 2 of voucher 1. A request past either end
        // answers 0 and leaves the position alone.
        const Step steps[] = {
            {kPrintAskFirst, true, "记1/1"},
            {kPrintAskNext, true, "记1/2"},
            {kPrintAskNext, true, "记2/1"},
            {kPrintAskNext, false, "记2/1"},
            {kPrintAskPrev, true, "记1/2"},
            {kPrintAskPrev, true, "记1/1"},
            {kPrintAskPrev, false, "记1/1"},
            {kPrintAskLast, true, "记2/1"},
            {kPrintAskFirst, true, "记1/1"},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.code);
            const LRESULT r = Ask(w, s.code);
            EXPECT_EQ(r != 0, s.answered);
            // The answer to a move is the same value as the answer to asking for the current form,
            // so the component may use either.
            if (s.answered) {
                EXPECT_EQ(r, Ask(w, kPrintAskCurrent));
            }
            EXPECT_EQ(Where(w), s.where);
        }
        // The settings of the account set, the reserved and unknown codes.
        Exec("UPDATE zAccountM SET bFormPrint = 1, bPrintName = 0");
        // The window answers from the settings in memory, so the change in the table shows only
        // after this reload.
        CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName);
        EXPECT_EQ(Ask(w, kPrintAskOverprint), 1);
        EXPECT_EQ(Ask(w, kPrintAskFooterNames), 0);
        for (UINT code : {9u, 17u, 18u, 0x1234u})
            EXPECT_EQ(Ask(w, code), 0) << code;
        // Without a model nothing moves.
        CMakeCertific* m = w.m_pModel;
        // The model is taken away only for the requests that follow and is put back before the
        // script ends. Only answers are compared here, since the position can't be read without a
        // model.
        w.m_pModel = nullptr;
        for (UINT code : {kPrintAskCount, kPrintAskFirst, kPrintAskNext, kPrintAskLast, kPrintPTemplates})
            EXPECT_EQ(Ask(w, code), 0) << code;
        w.m_pModel = m;
    });
}

// The count of a batch (read in one statement) is the pages the walk shows:
// vouchers of 2, 5, 6, 10 and 11 lines and one among them left without lines
// fill 1, 1, 2, 2, 3 and 1 pages, and the walk goes on past the one without
// lines.
TEST_P(PrintWindowTest, TheBatchsCountIsThePagesItsWalkShows)
{
    std::string error;
    for (int lines : {2, 5, 0, 6, 10, 11}) {
        // Makes a balanced voucher of the wanted length: for 6 lines a debit of 5 and five credits
        // of 1. For 0 lines a valid voucher of two lines is made first, and its lines are deleted
        // once it has been stored.
        std::string text = "2003-01-05 记 1001 借 " + std::to_string(lines > 0 ? lines - 1 : 1);
        for (int i = 1; i < std::max(lines, 2); ++i)
            text += " / 4001 贷 1";
        const LONG tie = m_set.AddVoucher(text, error);
        ASSERT_NE(0, tie) << error;
        if (lines == 0)
            Exec("DELETE FROM UnregSub WHERE lTieId = " + std::to_string(tie));
    }
    WithWindow(0, [&](CCertificPrintDlg&, CCertificPrintWnd& w) {
        const LRESULT count = Ask(w, kPrintAskCount);
        int walked = Ask(w, kPrintAskFirst) != 0 ? 1 : 0;
        // The limit of 100 ends a walk that would otherwise go round forever and turns it into a
        // failed count. The expected 10 is 1 + 1 + 1 + 2 + 2 + 3.
        while (walked > 0 && walked < 100 && Ask(w, kPrintAskNext) != 0)
            ++walked;
        EXPECT_EQ(walked, 10);
        EXPECT_EQ(count, walked);
    });
}

TEST_P(PrintWindowTest, SingleVoucherModeStaysOnItsPagesAndDropsAnEmptyLastPage)
{
    TwoPageBook();
    WithWindow(1, [&](CCertificPrintDlg&, CCertificPrintWnd& w) {
        EXPECT_EQ(Ask(w, kPrintAskCount), 2);
        EXPECT_NE(Ask(w, kPrintAskFirst), 0);
        EXPECT_NE(Ask(w, kPrintAskNext), 0);
        EXPECT_EQ(Ask(w, kPrintAskNext), 0);  // not on to the next voucher
        EXPECT_EQ(Where(w), "记1/2");
        // A second page holding only the empty line left for typing.
        CMakeCertific* m = w.m_pModel;
        // Moves to the second voucher, which has a single page. The page added next holds one
        // blank line, so the voucher has two pages in memory, but the count for printing stays at
        // 1.
        m->GetNextCertific(FALSE);
        CCertificInfo* v = m->GetCurrentCertific();
        ASSERT_EQ(v->GetSize(), 1);
        auto* page = new CCertificSubPageInfo;
        page->Add(new CCertificSubItemInfo);
        v->Add(page);
        EXPECT_EQ(Ask(w, kPrintAskCount), 1);
    });
}

TEST_P(PrintWindowTest, PreparedPagesShowTheTotalInCapitalsAndTheAmountsAsPrinted)
{
    TwoPageBook();
    Voucher("2003-01-20 记 100202 借 827 外币=100 / 4001 贷 827", "美元投资");
    Voucher("2003-01-25 记 140502 借 100 / 1001 贷 100", "红字冲销");
    // Turns the voucher of the 25th negative after it was stored; the date limit leaves the three
    // earlier ones as they are. By date the walk is now: two pages of the 3rd, the 4th, the
    // foreign one of the 20th, the negative one of the 25th.
    Exec("UPDATE UnregSub SET mMoney = -mMoney WHERE lTieId IN (SELECT lTieId FROM UnregMain WHERE dtBill > "
         "'2003-01-24 00:00:00')");
    WithWindow(0, [&](CCertificPrintDlg&, CCertificPrintWnd& w) {
        CMakeCertific* m = w.m_pModel;
        ASSERT_NE(Ask(w, kPrintAskFirst), 0);
        // The first page of two already carries the total of the whole voucher, not that of the
        // lines it shows.
        EXPECT_EQ(Cell(m, "SUM"), "壹佰贰拾叁万肆仟伍佰陆拾柒元伍角");
        EXPECT_EQ(Cell(m, "D1"), "￥1,234,567.50");
        EXPECT_EQ(Cell(m, "E2"), "￥1,234,562.50");
        EXPECT_EQ(Cell(m, "U1"), "￥1,234,567.50");
        // P templates: amounts stay as the money columns take them; B: formatted again.
        Ask(w, kPrintPTemplates, 1);
        EXPECT_EQ(Cell(m, "D1"), "1234567.50");
        EXPECT_EQ(Cell(m, "SUM"), "壹佰贰拾叁万肆仟伍佰陆拾柒元伍角");
        Ask(w, kPrintBTemplates, 1);
        EXPECT_EQ(Cell(m, "D1"), "￥1,234,567.50");
        EXPECT_EQ(w.m_bPTemplate, 0);
        Ask(w, kPrintPTemplates, 0);
        // The company name on and off.
        Ask(w, kPrintCompanyName, 1);
        EXPECT_EQ(Cell(m, "03"), "甲公司有限公司");
        Ask(w, kPrintCompanyName, 0);
        EXPECT_EQ(Cell(m, "03"), "");
        // The foreign voucher: the currency before the foreign amount, "汇率" before the rate.
        Ask(w, kPrintAskLast, 0);
        // The last voucher is the negative one of the 25th, so one step back reaches the foreign
        // one of the 20th. The step forward further down returns to the negative voucher.
        ASSERT_NE(Ask(w, kPrintAskPrev, 1), 0);
        EXPECT_EQ(m->GetCurrentDisplayMode(), kDisplayForeign);
        EXPECT_EQ(Cell(m, "F1"), "USD100.00");
        EXPECT_EQ(Cell(m, "G1"), "汇率");
        EXPECT_EQ(Cell(m, "G2"), "");  // a line without a currency
        EXPECT_EQ(Cell(m, "D1"), "￥827.00");
        EXPECT_EQ(Cell(m, "SUM"), "捌佰贰拾柒元整");
        // The negative voucher.
        ASSERT_NE(Ask(w, kPrintAskNext, 1), 0);
        EXPECT_EQ(Cell(m, "SUM"), "负壹佰元整");
        EXPECT_EQ(Cell(m, "D1"), "-￥100.00");
    });
}

// The component's voucher build asks for the print settings and switches
// the template set itself; the window's answers carry the run.
TEST_P(PrintWindowTest, TheVoucherBuildOfTheComponentPrintsThroughTheWindow)
{
    if (!VirtualPrinter())
        GTEST_SKIP() << "the default printer is a real one";
    TwoPageBook();
    bool bMoneyColumns = false;
    WithWindow(0, [&](CCertificPrintDlg&, CCertificPrintWnd& w) {
        CFrmPrtCom* c = new CFrmPrtCom(mx::fprint::FirstBuildProfile());
        EXPECT_EQ(c->Print(static_cast<LONG>(reinterpret_cast<LONG_PTR>(w.m_hWnd)), 0), S_FALSE);
        EXPECT_TRUE(c->m_bPrintResult);
        c->Release();
        // Noted inside the script because the window is gone when WithWindow returns. Which
        // template set the component chose decides the form of the amount that the PDF is searched
        // for.
        bMoneyColumns = w.m_bPTemplate != 0;
    });
    const std::vector<std::string> pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string text = Squeezed(Shell("pdftotext -layout '" + pdfs[0] + "' -"));
    // Texts of both vouchers are wanted in the one file, so the whole batch has to go out as a
    // single print job.
    for (const char* want : {"收到投资款", "购货", "壹佰贰拾叁万肆仟伍佰陆拾柒元伍角", "壹佰元整"})
        EXPECT_NE(text.find(U8(want)), std::string::npos) << want;
    // Money columns print the digits one to a box; plain paper the amount text.
    EXPECT_NE(text.find(bMoneyColumns ? "123456750" : U8("￥1,234,567.50")), std::string::npos) << bMoneyColumns;
}

TEST_P(PrintVoucherTest, ARangePrintsToPdfWithItsTextsAndTotals)
{
    if (!VirtualPrinter())
        GTEST_SKIP() << "the default printer is a real one";
    Voucher("2003-01-05 记 1001 借 1234567.5 / 4001 贷 1234567.5", "收到投资款");
    Voucher("2003-01-20 记 100202 借 827 外币=100 / 4001 贷 827", "美元投资");
    Voucher("2003-01-31 记 140502 借 200 / 1001 贷 200", "月末购货");
    Voucher("2003-02-01 记 140502 借 300 / 1001 贷 300", "二月购货");
    // IDOK is sent, so printing runs to its end inside the script and the dialog closes itself.
    // RunDialog then posts no cancel, and IDOK as the result shows that the dialog accepted.
    const INT_PTR r = RunDialog([&](CCertificPrintDlg& d) {
        d.CheckRadioButton(CCertificPrintDlg::IDC_POSTED, CCertificPrintDlg::IDC_UNPOSTED, CCertificPrintDlg::IDC_UNPOSTED);
        d.SendMessage(WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(r, IDOK);
    const std::vector<std::string> pdfs = Pdfs();
    ASSERT_EQ(pdfs.size(), 1u);
    const std::string text = Squeezed(Shell("pdftotext -layout '" + pdfs[0] + "' -"));
    for (const char* want : {"甲公司有限公司", "2003-01-05", "2003-01-31", "收到投资款", "美元投资", "月末购货",
                             "凭证字记", "第1号", "第3号", "￥1,234,567.50", "壹佰贰拾叁万肆仟伍佰陆拾柒元伍角",
                             "USD100.00", "汇率", "捌佰贰拾柒元整", "贰佰元整"})
        EXPECT_NE(text.find(U8(want)), std::string::npos) << want;
    // The voucher of 1 February lies one day past the default range. Its summary stands on none of
    // the other vouchers, so its absence shows that the range ended with January.
    EXPECT_EQ(text.find(U8("二月购货")), std::string::npos);
    const std::string png = OutPath("PrintedVoucher");
    // With -singlefile pdftoppm adds .png to the given name but no page number, which is why the
    // check looks for exactly that name.
    Shell("pdftoppm -png -r 80 -f 1 -l 1 -singlefile '" + pdfs[0] + "' '" + png + "'");
    EXPECT_TRUE(std::filesystem::exists(png + ".png"));
}

// The cancel posted to the dialog must come back as the result of the navigator's command, which
// shows that the command runs the dialog modally and passes its answer on.
TEST_P(PrintVoucherTest, TheNavigatorsPrintCommandRunsTheDialog)
{
    bool shown = false;
    t::SetDialogScript(CCertificPrintDlg::IDD, [&](CWnd* w) {
        shown = true;
        w->PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(RunCertificWindow(CertificWindow::Print), IDCANCEL);
    EXPECT_TRUE(shown);
}

// The entry window previews the shown voucher only, and comes back to it
// on its entry forms; without right 53 nothing is previewed.
TEST_P(PrintVoucherTest, TheEntryWindowPreviewsItsVoucherAndComesBack)
{
    Voucher("2003-01-05 记 1001 借 1234567.5 / 4001 贷 1234567.5", "收到投资款");
    Voucher("2003-01-06 记 140502 借 200 / 1001 贷 200", "购货");
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    int previews = 0;
    std::string total;
    // The window is made before the scripts because both refer to it: the preview's script looks
    // at the entry window's state while the preview is open.
    CCertificMakeoddDlg dlg(nullptr);
    t::SetDialogScript(kPreviewTemplate, [&](CWnd* w) {
        ++previews;
        EXPECT_TRUE(dlg.m_bInPrint);
        EXPECT_TRUE(dlg.m_pMakeCertific->m_bPrinting);
        // Has to be read while the preview is open. Afterwards the entry form is back, and that
        // form has no cell for the total in capitals.
        total = dlg.m_pMakeCertific->GetCurrentTable()->GetCellContent("SUM").GetString();
        t::RenderToPng(w->m_hWnd, OutPath("PrintPreviewOfEntry.png").c_str());
        w->PostMessage(WM_COMMAND, kPreviewClose, 0);
    });
    t::SetDialogScript(CCertificMakeoddDlg::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        dlg.SendMessage(WM_COMMAND, 50037);  // the first voucher
        // The pointer is kept to check that the same voucher object is current after the preview,
        // and not another one or a newly loaded copy.
        CCertificInfo* shown = dlg.m_pMakeCertific->GetCurrentCertific();
        dlg.SendMessage(WM_COMMAND, 50001);
        EXPECT_EQ(previews, 1);
        EXPECT_EQ(total, "壹佰贰拾叁万肆仟伍佰陆拾柒元伍角");
        EXPECT_FALSE(dlg.m_bInPrint);
        EXPECT_EQ(shown, dlg.m_pMakeCertific->GetCurrentCertific());
        EXPECT_EQ(1, shown->m_mainInfo.lRegId);
        // Back on the entry form: its line buttons, no total in capitals.
        CTableCtrl* ctrl = ControlOf(*dlg.m_pMakeCertific->GetCurrentTable());
        ASSERT_NE(ctrl, nullptr);
        // The two cells tell the forms apart: "SUM" exists on the print template only, and the
        // line button "A1B" shows that the entry form is back.
        EXPECT_EQ(ctrl->FindCell("SUM"), nullptr);
        EXPECT_NE(ctrl->FindCell("A1B"), nullptr);
        EXPECT_EQ(dlg.m_pMakeCertific->GetCurrentTable()->GetCellContent("A1"), "收到投资款");
        EXPECT_TRUE(dlg.m_pMakeCertific->GetCurrentTable()->IsWindowVisible());
        // Without right 53: the refusal, no preview.
        g_lpLogonUserInfo->lpszAuth[52] = 'N';
        // Answers one of the two refusals; the other answer was pushed before the window was
        // shown. Preview and print are each refused with a box, hence the two boxes counted at the
        // end.
        boxes.Push(IDOK);
        dlg.SendMessage(WM_COMMAND, 50001);
        dlg.SendMessage(WM_COMMAND, 50000);
        g_lpLogonUserInfo->lpszAuth[52] = 'Y';
        EXPECT_EQ(previews, 1);
        dlg.SendMessage(WM_COMMAND, 50010);
    });
    boxes.Push(IDOK);
    dlg.DoModal();
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    for (const auto& b : boxes.Boxes())
        EXPECT_EQ(std::string(b.text.GetString()), "你没有此项操作的权限.\n   请与财务主管联系.");
}

// A parameterised suite runs only where it is instantiated. The derived fixture counts as a suite
// of its own and needs its own line; it does not run the tests of its base again.
DBTEST_ENGINES(PrintVoucherTest);
DBTEST_ENGINES(PrintWindowTest);

}  // namespace
