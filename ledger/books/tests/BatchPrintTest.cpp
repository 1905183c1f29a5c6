// Guards the batch book printing against books of the wrong accounts (range,
// sub-accounts of the last code, levels, leaf only), the wrong format, a
// general-ledger book of a later range opening with anything but the
// balance at its start, a failed read printing the previous account's
// sheet, prints that ignore the chosen printer, a stop that loses or prints
// more than it says, and the print-dialog switch left off after the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "BookWindows.h"
#include "BooksDPrintDlg.h"
#include "BooksShared.h"
#include "CommonDialogs.h"
#include "ControlHost.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "SumupDQueryDlg.h"
#include "SumupDSumupDlg.h"
#include "UiApp.h"
#include "UiTest.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
namespace fs = std::filesystem;
using D = CBooksDPrintDlg;
using bookstest::CBookFixture;
using bookstest::CBookOracle;
using bookstest::CSide;
using bookstest::EngineKind;

// What the operator sets in the dialog before pressing 打 印.
struct CChoice
{
    int nKind = 0;  // 0 总帐, 1 明细账
    const char* first = "";
    const char* last = "";
    int nBeginMonth = 1, nEndMonth = 12;
    int nFromUps = 0;  // presses on the from level's up arrow
    int nToDowns = 0;  // presses on the to level's down arrow
    bool bLeaf = false;
    int nSource = 0;  // 0 each account's format, 1 the combo's
    int nFormat = 0;  // item of the format combo
};

std::string Money(std::int64_t scaled)
{
    CString s;
    ftoaWithSap(static_cast<double>(std::llabs(scaled)) / 10000.0, 2, s);
    return s.GetString();
}

std::int64_t Scaled(double v) { return std::llround(v * 10000.0); }

void Spin(CWnd* d, int nSpin, int nDelta)
{
    HWND spin = ::GetDlgItem(d->m_hWnd, nSpin);
    NMUPDOWN nm{};
    nm.hdr.hwndFrom = spin;
    nm.hdr.idFrom = static_cast<UINT_PTR>(nSpin);
    nm.hdr.code = UDN_DELTAPOS;
    nm.iDelta = nDelta;
    ::SendMessage(d->m_hWnd, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Sets the controls as the choice says.
void Fill(CWnd* d, const CChoice& c)
{
    t::Click(::GetDlgItem(d->m_hWnd, c.nKind ? D::IDC_KIND_DETAIL : D::IDC_KIND_SUMUP));
    t::TypeText(::GetDlgItem(d->m_hWnd, D::IDC_FIRST_CODE), c.first);
    t::TypeText(::GetDlgItem(d->m_hWnd, D::IDC_LAST_CODE), c.last);
    t::SelectItem(::GetDlgItem(d->m_hWnd, D::IDC_BEGIN_MONTH), c.nBeginMonth - 1);
    t::SelectItem(::GetDlgItem(d->m_hWnd, D::IDC_END_MONTH), c.nEndMonth - c.nBeginMonth);
    for (int i = 0; i < c.nFromUps; ++i)
        Spin(d, D::IDC_SPIN_FROM, 1);
    for (int i = 0; i < c.nToDowns; ++i)
        Spin(d, D::IDC_SPIN_TO, -1);
    if (c.bLeaf)
        t::Click(::GetDlgItem(d->m_hWnd, D::IDC_LEAF));
    t::Click(::GetDlgItem(d->m_hWnd, c.nSource ? D::IDC_SOURCE_COMBO : D::IDC_SOURCE_OWN));
    t::SelectItem(::GetDlgItem(d->m_hWnd, D::IDC_FORMAT), c.nFormat);
}

class BatchPrintTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        // The print dialog picks the run's printer; it is asked once a run.
        t::SetCommonDialogAnswer([this](CCommonDialog* dlg) -> INT_PTR {
            if (auto* p = dynamic_cast<CPrintDialog*>(dlg)) {
                ++m_nPrintDialogs;
                std::strncpy(p->m_devMode.dmDeviceName, "BatchPdf", CCHDEVICENAME - 1);
                p->m_devMode.dmCopies = 2;
                p->m_pd.nCopies = 2;
            }
            return IDOK;
        });
    }
    void TearDownSet() override
    {
        t::SetCommonDialogAnswer(nullptr);
        t::ClearDialogScripts();
        SetBooksPrintStepHook(nullptr);
        IsShowPrintDlg(0);
        bookstest::CBookSetTest::TearDownSet();
    }
    // Runs the dialog from the navigator's registry: the choice, 打 印,
    // then inspect (the dialog after the run) and 取 消. The PDFs the run
    // printed, in the order written.
    std::vector<std::string> Run(const CChoice& c, const std::function<void(D&)>& inspect = nullptr)
    {
        static int run = 0;
        const char* tmp = std::getenv("MX_TEST_TMP");
        const std::string folder = std::string(tmp ? tmp : "/tmp") + "/batch-print-" + std::to_string(++run);
        fs::remove_all(folder);
        fs::create_directories(folder);
        ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
        t::SetDialogScript(D::IDD, [&](CWnd* d) {
            ::Fill(d, c);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            if (inspect)
                inspect(*static_cast<D*>(d));
            t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(IDOK, RunBookWindow(BookWindow::Prints));
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder))
            if (e.path().extension() == ".pdf")
                files.push_back(e.path());
        std::sort(files.begin(), files.end(), [](const fs::path& a, const fs::path& b) {
            return fs::last_write_time(a) < fs::last_write_time(b) ||
                   (fs::last_write_time(a) == fs::last_write_time(b) && a < b);
        });
        std::vector<std::string> texts;
        for (const fs::path& f : files) {
            std::string text;
            for (const std::string& page : rpttest::PdfPages(f.string()))
                text += page + "\n";
            texts.push_back(text);
            m_lastFiles.push_back(f.string());
        }
        return texts;
    }
    std::string Name(const std::string& code)
    {
        return m_fixture.Set().Cell("SELECT sCodeName FROM Code WHERE sCode = '" + code + "'");
    }
    // The account names of the printed books from their titles.
    std::string Titles(const std::vector<std::string>& pdfs, const char* suffix)
    {
        std::string names;
        for (const std::string& text : pdfs) {
            std::string found = "?";
            for (const std::string& code : m_fixture.Codes())
                if (text.find(Name(code) + suffix) != std::string::npos &&
                    (found == "?" || Name(code).size() > Name(found).size()))
                    found = code;
            names += (names.empty() ? "" : " ") + found;
        }
        return names;
    }

    int m_nPrintDialogs = 0;
    std::vector<std::string> m_lastFiles;
};

// The accounts of a run, one PDF each with its title and 科目 path, on the
// chosen printer: a code range leaves out the sub-accounts of its last
// code, levels and leaf only narrow it, an empty code is the chart's end,
// an unknown code prints nothing.
TEST_P(BatchPrintTest, AccountsOfTheRangeEachInItsOwnBook)
{
    struct Case
    {
        CChoice choice;
        const char* codes;
    };
    const Case cases[] = {
        {{0, "1002", "1405"}, "1002 100201 100202 100203 1122 1221 1405"},
        {{0, "1002", "1405", 1, 12, 0, 0, true}, "100201 100202 100203 1122 1221"},
        {{0, "1002", "1405", 1, 12, 1, 1}, "100201 100202 100203"},
        // The to level never goes below the from level.
        {{0, "1002", "1405", 1, 12, 0, 5}, "1002 1122 1221 1405"},
        {{0, "", "1001"}, "1001"},
        {{0, "6001", ""}, "6001 6602"},
    };
    CBookOracle oracle(m_fixture.Set());
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choice.first) + ".." + c.choice.last);
        const int dialogs = m_nPrintDialogs;
        const auto pdfs = Run(c.choice);
        EXPECT_EQ(dialogs + 1, m_nPrintDialogs);
        EXPECT_EQ(c.codes, Titles(pdfs, "总帐"));
        EXPECT_STREQ("BatchPdf", mx::qp::LastPrintPrinter());
        for (const std::string& text : pdfs)
            EXPECT_NE(std::string::npos, text.find("科目：")) << text;
        // The year's closing of the voucher lines is the last balance of each book.
        std::vector<std::string> codes;
        for (std::string rest = c.codes; !rest.empty();) {
            const size_t sp = rest.find(' ');
            codes.push_back(rest.substr(0, sp));
            rest = sp == std::string::npos ? "" : rest.substr(sp + 1);
        }
        ASSERT_EQ(codes.size(), pdfs.size());
        for (size_t i = 0; i < codes.size(); ++i) {
            const std::int64_t closing = oracle.Range(codes[i], 1, 12, false).closing.mMoney;
            if (closing) {
                EXPECT_NE(std::string::npos, pdfs[i].find(Money(closing))) << codes[i] << "\n"
                                                                           << pdfs[i];
            }
        }
    }
    // An unknown code is refused before the print dialog.
    boxes.Push(IDOK);
    const int dialogs = m_nPrintDialogs;
    EXPECT_TRUE(Run({0, "1002", "9999"}).empty());
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("科目非法!", std::string(boxes.Boxes()[0].text.GetString()));
    EXPECT_EQ(dialogs, m_nPrintDialogs);
}

// Format source 0 prints each account in its own format (金额式 without
// one), source 1 every account in the combo's.
TEST_P(BatchPrintTest, EachAccountsOwnFormatOrTheChosenOne)
{
    ASSERT_TRUE(0 == m_fixture.Set().Year().ExecuteSQL("UPDATE Code SET sBookType = '数量金额式' WHERE sCode = '140501'"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const auto own = Run({0, "140501", "140502", 1, 12, 0, 0, false, 0});
    ASSERT_EQ(2u, own.size());
    EXPECT_NE(std::string::npos, own[0].find("数量单位: 件")) << own[0];
    EXPECT_NE(std::string::npos, own[0].find("数量")) << own[0];
    EXPECT_EQ(std::string::npos, own[1].find("数量")) << own[1];
    // 外币金额式 for both, also for an account without a currency.
    const auto chosen = Run({0, "140501", "140502", 1, 12, 0, 0, false, 1, 1});
    ASSERT_EQ(2u, chosen.size());
    for (const std::string& text : chosen) {
        EXPECT_NE(std::string::npos, text.find("外币")) << text;
        EXPECT_EQ(std::string::npos, text.find("数量单位")) << text;
    }
}

// A detail book per account with lines: its title, period, path and the
// lines' amounts and closing balance as the voucher lines give them; an
// account without opening or lines in the range prints no book.
TEST_P(BatchPrintTest, DetailBooksOfTheRange)
{
    CBookOracle oracle(m_fixture.Set());
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::vector<std::pair<std::string, std::int64_t>> closings;
    const auto pdfs = Run({1, "1001", "100203", 2, 4});
    const std::string names = Titles(pdfs, "明细帐");
    std::vector<std::string> expected;
    for (const std::string code : {"1001", "1002", "100201", "100202", "100203"}) {
        const auto f = oracle.Range(code, 2, 4, false);
        if (f.opening.mMoney || f.debit.mMoney || f.credit.mMoney)
            expected.push_back(code);
    }
    std::string want;
    for (const std::string& c : expected)
        want += (want.empty() ? "" : " ") + c;
    EXPECT_EQ(want, names);
    ASSERT_EQ(expected.size(), pdfs.size());
    const int year = g_tmLogonTime.wYear;
    char period[32];
    std::snprintf(period, sizeof period, "时间：%d.02--%d.04", year, year);
    for (size_t i = 0; i < pdfs.size(); ++i) {
        SCOPED_TRACE(expected[i]);
        const std::string& text = pdfs[i];
        EXPECT_NE(std::string::npos, text.find(period)) << text;
        EXPECT_NE(std::string::npos, text.find("科目：")) << text;
        const auto f = oracle.Range(expected[i], 2, 4, false);
        if (f.closing.mMoney) {
            EXPECT_NE(std::string::npos, text.find(Money(f.closing.mMoney))) << text;
        }
    }
    // A foreign book prints the rate and foreign titles in the quantity template's places.
    m_lastFiles.clear();
    const auto foreign = Run({1, "100203", "100203", 2, 4, 0, 0, false, 1, 1});
    ASSERT_EQ(1u, foreign.size());
    EXPECT_NE(std::string::npos, foreign[0].find("汇率")) << foreign[0];
    EXPECT_NE(std::string::npos, foreign[0].find("外币币名: ")) << foreign[0];
    EXPECT_EQ(std::string::npos, foreign[0].find("单价")) << foreign[0];
    if (!m_lastFiles.empty()) {
        const std::string png = t::OutputFolder() + "/BatchDetailBook";
        rpttest::Run("pdftoppm -png -r 60 -f 1 -l 1 '" + mx::ToUtf8(m_lastFiles.front()) + "' '" + mx::ToUtf8(png) +
                     "'");
    }
}

// A read that fails for one account skips it: no book of it and none
// printed from the previous account's sheet; the closing message names it.
// The table goes before the book's own reads (the detail books' reads of the
// run's first book are those of every book of the run) and is back for the
// next book.
TEST_P(BatchPrintTest, AFailedReadSkipsTheAccountAndNamesIt)
{
    struct Case
    {
        int nKind;
        const char* table;
        int nFailing;  // the book whose reads fail
        const char* printed;
        const char* failed;
    };
    static const Case* current = nullptr;
    static CBookFixture* fixture = nullptr;
    fixture = &m_fixture;
    for (const Case& c : {Case{0, "AccSum", 1, "1001 100201", "1002"}, Case{1, "RegSub", 0, "1002 100201", "1001"}}) {
        SCOPED_TRACE(std::string(c.table) + " " + c.failed);
        current = &c;
        SetBooksPrintStepHook([](D&, int i, const CString&) {
            const std::string t = current->table;
            if (i == current->nFailing)
                fixture->Set().Year().ExecuteSQL(("ALTER TABLE " + t + " RENAME TO " + t + "Gone").c_str());
            if (i == current->nFailing + 1)
                fixture->Set().Year().ExecuteSQL(("ALTER TABLE " + t + "Gone RENAME TO " + t).c_str());
        });
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        const auto pdfs = Run({c.nKind, "1001", "100201", 1, 12});
        const char* suffix = c.nKind ? "明细帐" : "总帐";
        EXPECT_EQ(c.printed, Titles(pdfs, suffix));
        ASSERT_EQ(1u, boxes.Boxes().size());
        const std::string text = boxes.Boxes()[0].text.GetString();
        EXPECT_NE(std::string::npos, text.find(c.failed + (" " + Name(c.failed)))) << text;
        for (const char* code : {"1001", "100201"})
            if (std::string(code) != c.failed) {
                EXPECT_EQ(std::string::npos, text.find(std::string(code) + " ")) << text;
            }
    }
}

// Stopping during the second of five books: the controls but 停 止 are off
// and the progress shows book 2 of 5; the run ends after that book with two
// PDFs and says so; the print-dialog switch and the printer are the
// caller's again, so a later print shows its print dialog.
TEST_P(BatchPrintTest, StopAfterTheSecondOfFiveBooks)
{
    static std::string progress, stopText, printer;
    static bool okEnabled = true;
    static int copies = 0;
    SetBooksPrintStepHook([](D& d, int i, const CString&) {
        if (i != 1)
            return;
        DEVMODE dm{};
        if (mx::qp::GetRunPrinter(&dm))
            printer = dm.dmDeviceName, copies = dm.dmCopies;
        progress = d.m_progress.m_strText.GetString();
        CString text;
        d.GetDlgItemText(IDCANCEL, text);
        stopText = text.GetString();
        okEnabled = ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDOK)) != FALSE;
        t::Click(::GetDlgItem(d.m_hWnd, IDCANCEL));
    });
    IsShowPrintDlg(1);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    bool stillOpen = false;
    const auto pdfs = Run({0, "1002", "1122", 1, 12}, [&](D& d) {
        stillOpen = ::IsWindow(d.m_hWnd) && ::IsWindowEnabled(::GetDlgItem(d.m_hWnd, IDOK));
        if (!d.m_hWnd)
            return;
        EXPECT_EQ(2, d.m_nPrinted);
        // The working sheet is the model alone, never shown.
        EXPECT_EQ(nullptr, mx::ui::GetControlWindow(d.m_vcf.m_hWnd));
        EXPECT_FALSE(d.m_vcf.IsWindowVisible());
        EXPECT_EQ(D::kSumupCols, d.m_vcf.GetMaxCol());
        const std::string png = t::OutputFolder() + "/BatchPrintDialog.png";
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, png.c_str()));
    });
    EXPECT_EQ("1002 100201", Titles(pdfs, "总帐"));
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ("停 止", stopText);
    // The run's printer is the one chosen, with its copies.
    EXPECT_EQ("BatchPdf", printer);
    EXPECT_EQ(2, copies);
    EXPECT_NE(std::string::npos, progress.find("2")) << progress;
    EXPECT_NE(std::string::npos, progress.find("5")) << progress;
    EXPECT_NE(std::string::npos, progress.find("100201 " + Name("100201"))) << progress;
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_NE(std::string::npos, std::string(boxes.Boxes()[0].text.GetString()).find("已打印 2 本")) << boxes.Boxes()[0].text.GetString();
    // Afterwards: the switch as before the run and no run printer.
    EXPECT_EQ(1, GetIsNoPrintDlg());
    EXPECT_FALSE(mx::qp::GetRunPrinter(nullptr));
    // A print from the general ledger window asks for its printer again.
    t::SetDialogScript(CSumupDQueryDlg::IDD, [](CWnd* d) {
        t::Click(::GetDlgItem(d->m_hWnd, CSumupDQueryDlg::IDC_ALL_DOWN));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, RunBookWindow(BookWindow::OverAll));
    CSumupDSumupDlg* w = CGlobalsDebtNote::g_pSumupDSumupDlg;
    ASSERT_NE(nullptr, w);
    const int dialogs = m_nPrintDialogs;
    w->SendMessage(WM_COMMAND, 50000);
    EXPECT_EQ(dialogs + 1, m_nPrintDialogs);
    w->DestroyWindow();
    if (!m_lastFiles.empty()) {
        const std::string png = t::OutputFolder() + "/BatchSumupBook";
        rpttest::Run("pdftoppm -png -r 60 -f 1 -l 1 '" + mx::ToUtf8(m_lastFiles.front()) + "' '" + mx::ToUtf8(png) +
                     "'");
    }
}

BOOKTEST_BOOKS(BatchPrintTest);

// ---- the general-ledger book of a range ----

class BatchSumupRangeTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        const char* tmp = std::getenv("MX_TEST_TMP");
        const std::string folder = std::string(tmp ? tmp : "/tmp") + "/batch-range";
        fs::create_directories(folder);
        ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    }
    void TearDownSet() override
    {
        t::SetCommonDialogAnswer(nullptr);
        bookstest::CBookSetTest::TearDownSet();
    }
};

// The book's opening is the balance at the start of the chosen period (the
// set's start month when the range begins earlier), its months those of
// the range with their running balances, and its 本年累计 rows count every
// month from the start, also those before the range; figures to the cent
// against the voucher lines.
TEST_P(BatchSumupRangeTest, OpensWithTheBalanceAtTheStartOfTheRange)
{
    const int s = m_fixture.StartMonth();
    CBookOracle oracle(m_fixture.Set());
    const int ranges[][2] = {{s + 2, s + 4}, {1, s + 1}};
    for (const auto& range : ranges)
        for (const std::string code : {"1001", "100203", "140501", "2241"}) {
            const int first = range[0], last = range[1];
            SCOPED_TRACE(code + " " + std::to_string(first) + ".." + std::to_string(last));
            const bool debit = oracle.DebitAccount(code);
            const bool leaf = m_fixture.Set().Cell("SELECT bEnd FROM Code WHERE sCode = '" + code + "'") == "1";
            t::SetDialogScript(D::IDD, [&](CWnd* w) {
                CChoice c{0, code.c_str(), code.c_str(), first, last};
                c.nSource = 1;
                c.nFormat = 3;  // 数量外币式: every kind on the sheet
                ::Fill(w, c);
                t::Click(::GetDlgItem(w->m_hWnd, IDOK));
                D& d = *static_cast<D*>(w);
                CVCF1& v = d.m_vcf;
                const int open = std::max(first, s);
                const auto at = oracle.Range(code, open, open, false);
                auto signedMoney = [&](LONG r) {
                    const std::string dir = v.GetTextRC(r, 10).GetString();
                    const std::int64_t m = Scaled(v.GetNumberRC(r, 13));
                    return dir == (debit ? "贷" : "借") ? -m : m;
                };
                EXPECT_EQ(first == 1 ? "上年结转" : "期初余额", std::string(v.GetTextRC(3, 3).GetString()));
                EXPECT_EQ(at.opening.mMoney, signedMoney(3)) << "opening";
                LONG r = 4;
                for (int p = open; p <= last; ++p) {
                    const CSide dm = oracle.Movement(code, true, p, p, bookstest::Lines::Posted);
                    const CSide cm = oracle.Movement(code, false, p, p, bookstest::Lines::Posted);
                    if (!dm.mMoney && !cm.mMoney && (!leaf || (!dm.dQty && !cm.dQty && !dm.mForeign && !cm.mForeign)))
                        continue;
                    SCOPED_TRACE(p);
                    if (r + 1 > v.GetMaxRow()) {
                        ADD_FAILURE() << "no row of month " << p;
                        break;
                    }
                    EXPECT_EQ("本月合计", std::string(v.GetTextRC(r, 3).GetString()));
                    EXPECT_EQ(dm.mMoney, Scaled(v.GetNumberRC(r, 6)));
                    EXPECT_EQ(cm.mMoney, Scaled(v.GetNumberRC(r, 9)));
                    EXPECT_EQ(oracle.Range(code, open, p, false).closing.mMoney, signedMoney(r));
                    EXPECT_EQ("本年累计", std::string(v.GetTextRC(r + 1, 3).GetString()));
                    EXPECT_EQ(oracle.Movement(code, true, 1, p, bookstest::Lines::Posted).mMoney,
                              Scaled(v.GetNumberRC(r + 1, 6)));
                    EXPECT_EQ(oracle.Movement(code, false, 1, p, bookstest::Lines::Posted).mMoney,
                              Scaled(v.GetNumberRC(r + 1, 9)));
                    r += 2;
                }
                EXPECT_EQ(r - 1, v.GetMaxRow()) << "rows";
                t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
            });
            mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
            EXPECT_EQ(IDOK, RunBookWindow(BookWindow::Prints));
        }
}

INSTANTIATE_TEST_SUITE_P(Sets, BatchSumupRangeTest, bookstest::BookCases(), bookstest::CBookCaseName{"Start"});

}  // namespace
