// The balance table window and its query dialog, headless through their
// controls on both engines: the dialog's defaults, remembered choices,
// typed-balance rule and code checks; the window's sheet against the plain
// SQL figures, its formats, labels, find, drill-down rules, failed read,
// prints read back from the PDF, the exported workbook read back by
// openpyxl, pictures, and its end with its window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BaseCommands.h"
#include "BookFixture.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "DetailDDetailDlg.h"
#include "CommonDialogs.h"
#include "LeftItemDlg.h"
#include "LeftItemQueryDlg.h"
#include "MxCodePage.h"
#include "MxCommCtrl.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NumberFormat.h"
#include "ObjectReferenceDlg.h"
#include "Preview.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;
using bookstest::CBookFixture;
using bookstest::CBookOracle;
using LeftItemWindowQ = CLeftItemDQueryDlg;
using LeftItemWindowW = CLeftItemDLeftItemDlg;

// Reads the control through its handle, so a case sees what the user would see and not a member
// variable. The buffer starts zeroed, so a control without text gives an empty string; text beyond
// 255 bytes is cut.
std::string Text(CWnd* d, int id)
{
    char buf[256] = {};
    ::GetWindowText(::GetDlgItem(d->m_hWnd, id), buf, sizeof buf);
    return buf;
}

// Gives the text of the selected list entry. With no selection CB_GETCURSEL returns CB_ERR, which
// is -1, and the result is an empty string. CB_GETLBTEXT takes no buffer size, so an entry has to
// fit in 127 bytes plus the terminator.
std::string ComboText(CWnd* d, int id)
{
    HWND h = ::GetDlgItem(d->m_hWnd, id);
    const LRESULT sel = ::SendMessage(h, CB_GETCURSEL, 0, 0);
    char buf[128] = {};
    if (sel >= 0)
        ::SendMessage(h, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buf));
    return buf;
}

// The start index -1 searches the list from its top, and the match must cover the whole entry. A
// text that is not in the list gives CB_ERR, -1, which would clear the selection if it were passed
// on to a combo box.
int ComboIndexOf(CWnd* d, int id, const char* text)
{
    return static_cast<int>(
        ::SendMessage(::GetDlgItem(d->m_hWnd, id), CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text)));
}

// Shared ground for the cases: dialogs are answered by scripts set beforehand, since a modal
// dialog gives the case no turn of its own until it has closed. The scripts, the common dialog
// answer, the print dialog switch and the detail ledger opener outlive a single window, so they
// are set or put back around each case.
class LeftItemWindowTest : public bookstest::CBookSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
    }
    void SetUpSet() override
    {
        // The case's own print folder: the cases run side by side.
        ::setenv("MX_PRINT_FOLDER", dbtest::TempFolder("leftitem-print").c_str(), 1);
        // Printing runs without its dialog by default. The case that types a file name switches it
        // on for one print and then off again.
        IsShowPrintDlg(0);
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    }
    void TearDownSet() override
    {
        // The dialog script lambdas capture locals of a case by reference, so they must not stay
        // installed after it.
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
        // Puts the real detail ledger back, because the drill-down case replaces the opener first
        // with null and then with its own recorder.
        mx::books::InstallDetailLedger();
        bookstest::CBookSetTest::TearDownSet();
    }
    // Opens a table through the navigator's runner with the script's choices.
    LeftItemWindowW* Open(std::function<void(CWnd*)> choose)
    {
        // The script has to be in place before the runner starts, as the runner comes back only
        // when the dialog has ended. The choices are made first, then OK is clicked.
        t::SetDialogScript(LeftItemWindowQ::IDD, [choose](CWnd* d) {
            choose(d);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        const int rc = RunBookWindow(BookWindow::LeftItem);
        // The message adds whether a runner is registered at all, which tells a missing
        // registration from a dialog that ended otherwise.
        EXPECT_EQ(IDOK, rc) << "runner " << (FindBookWindow(BookWindow::LeftItem) != nullptr);
        if (rc != IDOK)
            return nullptr;
        // The runner returns only a result code, so the window is looked up by its title. Each
        // case therefore closes its window at the end; one left open could be found here in place
        // of the new one. A window of another class gives null through the cast.
        HWND h = ::FindWindow(nullptr, "科目汇总余额表");
        mx::ui::PumpMessages();
        return h ? dynamic_cast<LeftItemWindowW*>(CWnd::FromHandle(h)) : nullptr;
    }
    static void WholeYear(CWnd* d)
    {
        // The first month goes first, because the list of last months starts at it. With January
        // chosen the last-month list has twelve entries, so index 11 is December.
        t::SelectItem(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_BEGIN_MONTH), 0);
        t::SelectItem(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_END_MONTH), 11);
    }
    static std::string OutPath(const char* name) { return t::OutputFolder() + "/" + name; }
    static std::string LastPdf() { return mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : ""; }
    // Rows 1 and 2 are headings, the accounts start at row 3 and m_nRow is the total row. The code
    // must match in full. 0 means not found and is never a valid row, so callers can test for it.
    LONG RowOf(LeftItemWindowW& w, const char* code)
    {
        for (LONG r = 3; r <= w.m_nRow; ++r)
            if (w.m_vcf.GetTextRC(r, 1) == code)
                return r;
        return 0;
    }
};

// Runs one dialog object three times: the first run checks defaults and makes choices, the second
// expects these and ticks IDC_ALL_END, the third expects that tick and cancels.
TEST_P(LeftItemWindowTest, QueryDialogOffersDefaultsAndRemembersAcceptedChoices)
{
    // The callback fails the case when a message box comes up that no answer was pushed for. Here
    // none is pushed, so the whole case must run without a box.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CLeftItemDQueryDlg dlg(nullptr);
    std::vector<std::string> currencies;
    std::vector<int> ids;
    t::SetDialogScript(LeftItemWindowQ::IDD, [&](CWnd* d) {
        EXPECT_EQ("2003.01", ComboText(d, LeftItemWindowQ::IDC_BEGIN_MONTH));
        EXPECT_EQ("2003.01", ComboText(d, LeftItemWindowQ::IDC_END_MONTH));
        EXPECT_EQ("全部", ComboText(d, LeftItemWindowQ::IDC_TYPE));
        EXPECT_EQ("全部", ComboText(d, LeftItemWindowQ::IDC_EXCH));
        EXPECT_EQ("1", Text(d, LeftItemWindowQ::IDC_BEGIN_GRADE));
        EXPECT_EQ("3", Text(d, LeftItemWindowQ::IDC_END_GRADE));
        HWND exch = ::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_EXCH);
        // Texts and item data are collected inside the script, while the combo box exists, and
        // compared after the dialog has closed.
        for (int i = 0; i < static_cast<int>(::SendMessage(exch, CB_GETCOUNT, 0, 0)); ++i) {
            char buf[64] = {};
            ::SendMessage(exch, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
            currencies.emplace_back(buf);
            ids.push_back(static_cast<int>(::SendMessage(exch, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)));
        }
        // The level spins keep first <= last within the code scheme.
        struct Spin
        {
            // id tells which level field is stepped and key only gives the direction; first and
            // last are the two levels expected after the step.
            int id;
            UINT key;
            const char* first;
            const char* last;
        };
        // The steps build on each other, starting from levels 1 and 3. First up gives 2-3, then
        // 3-3, and a further up is held by the last level. Last down is held by the first level.
        // First down gives 2-3, last down 2-2, last up 2-3, and the final up stays at 3 because
        // the scheme has no fourth level.
        const Spin kSpins[] = {{LeftItemWindowQ::IDC_BEGIN_GRADE, VK_UP, "2", "3"}, {LeftItemWindowQ::IDC_BEGIN_GRADE, VK_UP, "3", "3"}, {LeftItemWindowQ::IDC_BEGIN_GRADE, VK_UP, "3", "3"}, {LeftItemWindowQ::IDC_END_GRADE, VK_DOWN, "3", "3"}, {LeftItemWindowQ::IDC_BEGIN_GRADE, VK_DOWN, "2", "3"}, {LeftItemWindowQ::IDC_END_GRADE, VK_DOWN, "2", "2"}, {LeftItemWindowQ::IDC_END_GRADE, VK_UP, "2", "3"}, {LeftItemWindowQ::IDC_END_GRADE, VK_UP, "2", "3"}};
        for (const Spin& sp : kSpins) {
            HWND spin = ::GetDlgItem(d->m_hWnd, sp.id == LeftItemWindowQ::IDC_BEGIN_GRADE ? LeftItemWindowQ::IDC_SPIN_BEGIN : LeftItemWindowQ::IDC_SPIN_END);
            // Sends the dialog the notification an up-down control raises before it changes, so no
            // mouse or key input is needed. A delta of 1 raises the level and -1 lowers it.
            NMUPDOWN nm{};
            nm.hdr.hwndFrom = spin;
            nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(spin));
            nm.hdr.code = UDN_DELTAPOS;
            nm.iDelta = sp.key == VK_UP ? 1 : -1;
            ::SendMessage(d->m_hWnd, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
            EXPECT_EQ(sp.first, Text(d, LeftItemWindowQ::IDC_BEGIN_GRADE));
            EXPECT_EQ(sp.last, Text(d, LeftItemWindowQ::IDC_END_GRADE));
        }
        // March first offers March to December as last months.
        t::SelectItem(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_BEGIN_MONTH), 2);
        // March to December are 12 - 3 + 1 = 10 entries. The list now starts at March, so index 3
        // chosen next is June, which is why m_nEndMonth is 6 below.
        EXPECT_EQ(10, ::SendMessage(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_END_MONTH), CB_GETCOUNT, 0, 0));
        t::SelectItem(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_END_MONTH), 3);
        t::SelectItem(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_EXCH), ComboIndexOf(d, LeftItemWindowQ::IDC_EXCH, "欧元"));
        t::Click(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_UNREG));
        t::TypeText(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_END_CODE), "2241");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    // The currency list runs by id, the id its item data.
    EXPECT_EQ((std::vector<std::string>{"全部", "美元", "日元", "欧元"}), currencies);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 5}), ids);
    EXPECT_EQ(3, dlg.m_nBeginMonth);
    EXPECT_EQ(6, dlg.m_nEndMonth);
    EXPECT_EQ("2003.03", std::string(dlg.m_strBeginMonth.GetString()));
    // List position and currency id are different things: the ids run 0, 1, 2, 5, so the entry at
    // position 3 has id 5. The query must carry the id, as checked at the end of this block.
    EXPECT_EQ(3, dlg.m_nExchIndex);
    EXPECT_EQ(5, dlg.m_nExchId);
    EXPECT_EQ("欧元", std::string(dlg.m_strExchName.GetString()));
    EXPECT_TRUE(dlg.m_bUnReg);
    EXPECT_EQ("1001", std::string(dlg.m_strFirstCode.GetString()));  // empty: the chart's first code
    EXPECT_EQ("2241", std::string(dlg.m_strLastCode.GetString()));
    EXPECT_EQ(5, dlg.Query().nExchId);

    // The next opening shows them again; 所有末级 greys the ranges and is kept.
    t::SetDialogScript(LeftItemWindowQ::IDD, [&](CWnd* d) {
        EXPECT_EQ("2003.03", ComboText(d, LeftItemWindowQ::IDC_BEGIN_MONTH));
        EXPECT_EQ("2003.06", ComboText(d, LeftItemWindowQ::IDC_END_MONTH));
        EXPECT_EQ("欧元", ComboText(d, LeftItemWindowQ::IDC_EXCH));
        EXPECT_EQ("2241", Text(d, LeftItemWindowQ::IDC_END_CODE));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_UNREG), BM_GETCHECK, 0, 0));
        // The click toggles the box, so it is made once; the disabled state is read before OK,
        // while the controls still exist.
        t::Click(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_ALL_END));
        for (int id : {LeftItemWindowQ::IDC_BEGIN_CODE, LeftItemWindowQ::IDC_END_CODE, LeftItemWindowQ::IDC_PICK_BEGIN, LeftItemWindowQ::IDC_PICK_END, LeftItemWindowQ::IDC_BEGIN_GRADE,
                       LeftItemWindowQ::IDC_END_GRADE})
            EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, id))) << id;
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_TRUE(dlg.m_bAllEnd);
    // Cancelling here also shows that a dialog opened with the box ticked greys the ranges by
    // itself, without a click.
    t::SetDialogScript(LeftItemWindowQ::IDD, [&](CWnd* d) {
        EXPECT_EQ(BST_CHECKED, ::SendMessage(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_ALL_END), BM_GETCHECK, 0, 0));
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_BEGIN_CODE)));
        t::Click(::GetDlgItem(d->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(boxes.Boxes().empty());
}

// One dialog run covers both rules. The typed amounts are collected in the script and compared
// afterwards; the refused codes must each raise one box and leave the dialog open until a valid
// code ends it.
TEST_P(LeftItemWindowTest, BalanceBoundsAcceptOnlyTwoPlacesAndUnknownCodesAreRefused)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct Typing
    {
        // keys are sent one character at a time, and left is the text that must remain in the
        // field.
        const char* keys;
        const char* left;
    };
    // Refused characters are dropped and the rest stays: in 12.345 the third decimal goes, in 1.2.
    // the second point, in 7a0 the letter. A lone minus leaves the field empty, while a leading
    // point is accepted.
    const Typing kTyping[] = {{"12.345", "12.34"}, {"1.2.", "1.2"}, {"-", ""}, {"7a0", "70"}, {".05", ".05"}, {"300", "300"}};
    CLeftItemDQueryDlg dlg(nullptr);
    std::vector<std::string> got;
    int refusals = 0;
    t::SetDialogScript(LeftItemWindowQ::IDD, [&](CWnd* d) {
        for (const Typing& k : kTyping)
            for (int id : {LeftItemWindowQ::IDC_BEGIN_MONEY, LeftItemWindowQ::IDC_END_MONEY}) {
                HWND e = ::GetDlgItem(d->m_hWnd, id);
                // The field must be emptied between entries, otherwise the next keys would join
                // the text left by the one before.
                t::TypeText(e, "");  // selects the whole text
                t::PressKey(e, VK_DELETE);
                t::TypeChars(e, k.keys);
                got.push_back(Text(d, id));
            }
        // Codes not in the chart (a quote among them) keep the dialog open.
        for (const char* code : {"9999", "1001' OR '1'='1", "10"}) {
            // Each refusal uses up one answer, so one is pushed before every click on OK.
            boxes.Push(IDOK);
            t::TypeText(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_BEGIN_CODE), code);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
            EXPECT_TRUE(::IsWindowVisible(d->m_hWnd)) << code;
            ++refusals;
        }
        // The script must end with a code from the chart, as this is what lets OK close the dialog
        // and DoModal return.
        t::TypeText(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_BEGIN_CODE), "1122");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(IDOK, dlg.DoModal());
    std::vector<std::string> want;
    // Every entry was typed into both amount fields in turn, so each expected text appears twice
    // in a row: 6 entries give 12 results.
    for (const Typing& k : kTyping)
        want.insert(want.end(), 2, k.left);
    EXPECT_EQ(want, got);
    ASSERT_EQ(3u, boxes.Boxes().size());
    for (const auto& b : boxes.Boxes()) {
        EXPECT_EQ("非法科目!", std::string(b.text.GetString()));
        EXPECT_EQ("翎澈财务软件", std::string(b.caption.GetString()));
        EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), b.nType & MB_ICONMASK);
    }
    EXPECT_EQ("1122", std::string(dlg.m_strFirstCode.GetString()));
    // 300 is the last entry typed, so it is what the field still holds when the dialog is
    // accepted.
    EXPECT_EQ("300", std::string(dlg.m_strEndMoney.GetString()));
}

// Checks the cells against the oracle once, then switches formats on the same window. A format
// only hides columns and changes headings, so the figures need no second comparison.
TEST_P(LeftItemWindowTest, TheSheetShowsTheFiguresInEachFormat)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // The count at the start is compared with the one at the end, so the check does not depend on
    // windows that were there before.
    const int before = LeftItemWindowW::LiveCount();
    LeftItemWindowW* w = Open([](CWnd* d) {
        WholeYear(d);
        t::Click(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_UNREG));
    });
    ASSERT_NE(nullptr, w);
    CVCF1& s = w->m_vcf;
    CBookOracle oracle(m_fixture.Set());
    // Every account row's cells, hidden ones included, equal the figures.
    ASSERT_EQ(static_cast<size_t>(w->m_nRow - 2), w->m_rows.size());
    // Stops before m_nRow, because the total row carries a caption in column 1 and no code the
    // oracle could be asked for.
    for (LONG r = 3; r < w->m_nRow; ++r) {
        const std::string code = s.GetTextRC(r, 1).GetString();
        SCOPED_TRACE(code);
        const auto f = oracle.Range(code, 1, 12, true);
        // Amounts are stored as whole ten-thousandths, so 12345600 stands for 1234.56.
        const double closing = f.closing.mMoney / 10000.0;
        // The oracle's closing balance is positive on the account's own side, while the sheet has
        // one column for each side. A credit account closing at 500 shows 500 in column 26, and 0
        // - 500 equals -1 * 500.
        const int own = f.bDebitAccount ? 1 : -1;
        // The tolerance is half of the smallest stored unit, 0.0001, so a difference of a single
        // unit already fails.
        EXPECT_NEAR(s.GetNumberRC(r, 23) - s.GetNumberRC(r, 26), own * closing, 0.00005);
        EXPECT_NEAR(s.GetNumberRC(r, 11), f.debit.mMoney / 10000.0, 0.00005);
        EXPECT_NEAR(s.GetNumberRC(r, 17), f.ytdDebit.mMoney / 10000.0, 0.00005);
        EXPECT_NEAR(s.GetNumberRC(r, 20), f.ytdCredit.mMoney / 10000.0, 0.00005);
        EXPECT_EQ(s.GetNumberRC(r, 31), f.bDebitAccount ? 1 : 0);
    }
    EXPECT_EQ("合计", std::string(s.GetTextRC(w->m_nRow, 1).GetString()));
    // A zero figure leaves its cell empty.
    const LONG cash = RowOf(*w, "1001");
    ASSERT_GT(cash, 0);
    EXPECT_EQ("", std::string(s.GetTextRC(cash, 26).GetString()));
    EXPECT_EQ("", std::string(s.GetTextRC(cash, 3).GetString()));

    struct FormatCase
    {
        int index;
        bool qty, fgn;
        const char* png;
    };
    // Columns 3 to 26 come in groups of three: quantity, foreign amount, amount. The first group
    // is 3, 4, 5. A format shows or hides the same member of each group, and the amount is visible
    // in all four formats.
    const FormatCase kFormats[] = {{0, false, false, "LeftItemAmounts.png"},
                                   {1, true, false, nullptr},
                                   {2, false, true, nullptr},
                                   {3, true, true, "LeftItemQuantityForeign.png"}};
    for (const FormatCase& f : kFormats) {
        SCOPED_TRACE(f.index);
        t::SelectItem(::GetDlgItem(w->m_hWnd, LeftItemWindowW::IDC_FORMAT), f.index);
        for (LONG c : {3, 6, 9, 12, 21, 24})
            EXPECT_EQ(!f.qty, bool(s.GetColHidden(c))) << c;
        for (LONG c : {4, 7, 10, 13, 22, 25})
            EXPECT_EQ(!f.fgn, bool(s.GetColHidden(c))) << c;
        for (LONG c : {5, 8, 11, 14, 23, 26})
            EXPECT_FALSE(s.GetColHidden(c)) << c;
        // These columns are hidden in every format, yet they are filled: the loop over the
        // accounts has read 17 and 20 from them.
        for (LONG c = 15; c <= 20; ++c)
            EXPECT_TRUE(s.GetColHidden(c)) << c;
        for (LONG c = 27; c <= 32; ++c)
            EXPECT_TRUE(s.GetColHidden(c)) << c;
        // With amounts alone, one heading covers the debit and credit sides and sits in column 5,
        // the first one visible after 3 and 4. Otherwise each side has a heading of its own,
        // starting at its quantity column.
        EXPECT_EQ(f.qty || f.fgn ? "期初借方余额" : "期初余额",
                  std::string(s.GetTextRC(1, f.qty || f.fgn ? 3 : 5).GetString()));
        if (f.qty) {
            EXPECT_EQ("数量", std::string(s.GetTextRC(2, 21).GetString()));
        }
        if (f.fgn) {
            EXPECT_EQ("外币", std::string(s.GetTextRC(2, 22).GetString()));
        }
        if (f.png) {
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, OutPath(f.png).c_str()));
        }
    }
    // Labels: a foreign account shows its currency, the quantity leaf its
    // unit, the total row neither.
    const LONG eur = RowOf(*w, "100203"), goods = RowOf(*w, "140501");
    ASSERT_GT(eur, 0);
    ASSERT_GT(goods, 0);
    // The order of the three rows matters: the goods row must clear the currency left by the
    // foreign account, and the total row must clear the unit left by the goods row.
    w->OnClickVcf1ctrlInfoitem(eur, 2);
    EXPECT_EQ("外币币名: 欧元", std::string(w->m_strExchLabel.GetString()));
    w->OnClickVcf1ctrlInfoitem(goods, 2);
    EXPECT_EQ("数量单位: 件", std::string(w->m_strUnitLabel.GetString()));
    EXPECT_EQ("", std::string(w->m_strExchLabel.GetString()));
    w->OnClickVcf1ctrlInfoitem(w->m_nRow, 2);
    EXPECT_EQ("", std::string(w->m_strUnitLabel.GetString()));

    // The window object goes away with its window, so w must not be used after this. That is why
    // the checks below use the title and the live count.
    w->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
    mx::ui::PumpMessages();
    EXPECT_EQ(nullptr, ::FindWindow(nullptr, "科目汇总余额表"));
    EXPECT_EQ(before, LeftItemWindowW::LiveCount());
}

// No format is chosen in this case: picking a currency in the dialog must by itself bring the
// window up in the foreign format.
TEST_P(LeftItemWindowTest, ACurrencyQueryOpensInTheForeignFormat)
{
    LeftItemWindowW* w = Open([](CWnd* d) {
        WholeYear(d);
        t::SelectItem(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_EXCH), ComboIndexOf(d, LeftItemWindowQ::IDC_EXCH, "日元"));
    });
    ASSERT_NE(nullptr, w);
    EXPECT_EQ("外币金额式", std::string(w->FormatText().GetString()));
    // Two heading rows, one account and the total make 4.
    ASSERT_EQ(4, w->m_nRow);  // 224102 and the total
    EXPECT_EQ("224102", std::string(w->m_vcf.GetTextRC(3, 1).GetString()));
    w->DestroyWindow();
}

// One window serves all parts. Since the responder fails on a box without a pushed answer, the
// steps that should do nothing are checked by the box that does not come.
TEST_P(LeftItemWindowTest, FindAndDrillDownFollowTheirRules)
{
    LeftItemWindowW* w = Open(WholeYear);
    ASSERT_NE(nullptr, w);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Find: leading blanks and case do not matter; the start of a code finds nothing.
    struct FindCase
    {
        const char* text;
        const char* code;  // the first row shown, or null for "非法的科目!"
    };
    const FindCase kFinds[] = {{"  库存商品", "1405"}, {"2241", "2241"}, {" 欧元户", "100203"}, {"100", nullptr}};
    for (const FindCase& f : kFinds) {
        SCOPED_TRACE(f.text);
        t::SetDialogScript(CSubjectFindDlg::IDD, [&](CWnd* d) {
            auto* find = dynamic_cast<CSubjectFindDlg*>(d);
            ASSERT_NE(nullptr, find);
            // The member is set directly and the dialog ended without a click on OK, so the search
            // text reaches the window exactly as written, blanks included.
            find->m_strSubject = f.text;
            find->EndDialog(IDOK);
        });
        // The responder keeps the boxes of earlier searches, so the new one is recognised by the
        // count growing by one.
        const size_t nBoxes = boxes.Boxes().size();
        if (!f.code)
            boxes.Push(IDOK);
        w->SendMessage(WM_COMMAND, ID_MXCMD_FIND);
        if (f.code) {
            // A successful find scrolls the found row to the top of the sheet, so the top row is
            // the one to read.
            EXPECT_EQ(f.code, std::string(w->m_vcf.GetTextRC(w->m_vcf.GetTopRow(), 1).GetString()));
        } else {
            ASSERT_EQ(nBoxes + 1, boxes.Boxes().size());
            EXPECT_EQ("非法的科目!", std::string(boxes.Boxes().back().text.GetString()));
        }
    }
    // Without the detail ledger the drill-down does nothing.
    mx::books::SetDetailLedgerOpener(nullptr);
    w->m_vcf.SetActiveCell(RowOf(*w, "1122"), 1);
    w->SendMessage(WM_COMMAND, ID_MXCMD_DETAIL);
    // With it: cash and bank accounts are refused, the total row opens
    // nothing, another account opens at its position with the query's months.
    static std::vector<mx::books::CDetailLedgerCall> calls;
    calls.clear();
    mx::books::SetDetailLedgerOpener([](const mx::books::CDetailLedgerCall& c) {
        calls.push_back(c);
        return true;
    });
    boxes.Push(IDOK);
    w->m_vcf.SetActiveCell(RowOf(*w, "100201"), 1);
    w->SendMessage(WM_COMMAND, ID_MXCMD_DETAIL);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_EQ("现金银行科目请到出纳中查询!", std::string(boxes.Boxes().back().text.GetString()));
    w->m_vcf.SetActiveCell(w->m_nRow, 1);
    w->SendMessage(WM_COMMAND, ID_MXCMD_DETAIL);
    // Covers both steps above: neither the refused bank account nor the total row may reach the
    // opener.
    EXPECT_TRUE(calls.empty());
    w->m_vcf.SetActiveCell(RowOf(*w, "1122"), 1);
    w->SendMessage(WM_COMMAND, ID_MXCMD_DETAIL);
    ASSERT_EQ(1u, calls.size());
    // The ledger is given the account's position and not its code, so the expected value comes
    // from the same lookup.
    EXPECT_EQ(mx::books::DetailAccountPosition("1122"), calls[0].nCurCode);
    EXPECT_EQ(1, calls[0].nBeginMonth);
    EXPECT_EQ(12, calls[0].nEndMonth);

    // 打印设置 runs the balance-table print's window.
    static int setups = 0;
    setups = 0;
    // The runner table is shared beyond this case, so the previous runner is kept and registered
    // again right after the command.
    const BookWindowRunner previous = FindBookWindow(BookWindow::LeftPrint);
    RegisterBookWindow(BookWindow::LeftPrint, [](const CBookWindowCall&) {
        ++setups;
        return IDOK;
    });
    w->SendMessage(WM_COMMAND, LeftItemWindowW::kCmdSetup);
    RegisterBookWindow(BookWindow::LeftPrint, previous);
    EXPECT_EQ(1, setups);
    w->DestroyWindow();
}

// The window first opens with good figures, so that the failed read has something to clear. Old
// figures left under a new query would look like its result.
TEST_P(LeftItemWindowTest, AFailedReadShowsTheMessageAndNoFigures)
{
    LeftItemWindowW* w = Open([](CWnd* d) {
        WholeYear(d);
        t::Click(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_UNREG));
    });
    ASSERT_NE(nullptr, w);
    ASSERT_GT(w->m_nRow, 3);
    // Renaming the table makes the next read fail in the database itself. The query needs it
    // because IDC_UNREG was ticked when the window was opened.
    ASSERT_EQ(0, m_fixture.Set().Year().ExecuteSQL("ALTER TABLE UnregSub RENAME TO UnregSubGone"));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    // Only OK is clicked: the dialog remembers its choices, and another click on IDC_UNREG would
    // take the tick away and leave the renamed table out of the query.
    t::SetDialogScript(LeftItemWindowQ::IDD, [](CWnd* d) { t::Click(::GetDlgItem(d->m_hWnd, IDOK)); });
    w->SendMessage(WM_COMMAND, ID_MXCMD_QUERY);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_EQ("读取帐簿数据失败", std::string(boxes.Boxes()[0].text.GetString()));
    // Only the two heading rows remain; there is no total row either.
    EXPECT_EQ(2, w->m_nRow);
    EXPECT_EQ(2, w->m_vcf.GetMaxRow());
    EXPECT_EQ("", std::string(w->m_vcf.GetTextRC(3, 1).GetString()));
    EXPECT_EQ("科目编码", std::string(w->m_vcf.GetTextRC(1, 1).GetString()));
    // The table gets its name back before the window closes and the set is torn down.
    ASSERT_EQ(0, m_fixture.Set().Year().ExecuteSQL("ALTER TABLE UnregSubGone RENAME TO UnregSub"));
    w->DestroyWindow();
}

// Prints each format and reads the text back from the PDF. After that come the two ways that must
// write no file: the preview and a broken template.
TEST_P(LeftItemWindowTest, PrintsCarryTheVisibleColumnsAndTheTotals)
{
    LeftItemWindowW* w = Open([](CWnd* d) {
        WholeYear(d);
        t::Click(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_UNREG));
    });
    ASSERT_NE(nullptr, w);
    CBookOracle oracle(m_fixture.Set());
    // The total is the last entry. This is a reference into m_rows, so it holds only while the
    // window does not read its data again; changing the format and printing leave the rows alone.
    const mx::books::CLeftItemRow& total = w->m_rows.back();
    // Formats a stored amount with two decimals, so the text can be searched for in the print.
    auto yuan = [](std::int64_t v) {
        CString s;
        ftoa(v / 10000.0, s, 2);
        return std::string(s.GetString());
    };
    struct PrintCase
    {
        int index;
        const char* pdf;
        std::vector<const char*> present, absent;
    };
    // The absent words matter as much as the present ones: they show that the columns a format
    // hides stay out of the print as well.
    const PrintCase kPrints[] = {
        {0, "LeftItemAmounts.pdf", {"期初余额", "本期发生", "期末余额", "借方", "贷方"}, {"数量", "外币"}},
        {1, "LeftItemQuantity.pdf", {"期初借方余额", "数量", "金额"}, {"外币"}},
        {2, "LeftItemForeign.pdf", {"期初借方余额", "外币", "金额"}, {"数量"}},
        {3, "LeftItemQuantityForeign.pdf", {"期末贷方余额", "数量", "外币", "金额"}, {}},
    };
    for (const PrintCase& p : kPrints) {
        SCOPED_TRACE(p.pdf);
        t::SelectItem(::GetDlgItem(w->m_hWnd, LeftItemWindowW::IDC_FORMAT), p.index);
        const std::string before = LastPdf();
        w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT);
        const std::string pdf = LastPdf();
        ASSERT_FALSE(pdf.empty());
        // A new name proves that this command printed; otherwise the checks below could pass on
        // the file of the format before.
        ASSERT_NE(before, pdf);
        std::filesystem::copy_file(pdf, OutPath(p.pdf), std::filesystem::copy_options::overwrite_existing);
        std::string text;
        // The pages are joined because a heading or figure may stand on any of them.
        for (const std::string& page : rpttest::PdfPages(pdf))
            text += page;
        for (const char* want : p.present)
            EXPECT_NE(std::string::npos, text.find(want)) << want << "\n"
                                                          << text;
        for (const char* no : p.absent)
            EXPECT_EQ(std::string::npos, text.find(no)) << no << "\n"
                                                        << text;
        EXPECT_NE(std::string::npos, text.find("科目汇总余额表"));
        EXPECT_NE(std::string::npos, text.find("月份：2003.01 - 2003.12")) << text;
        EXPECT_NE(std::string::npos, text.find("合计"));
        for (int g : {mx::books::kPeriodDebit, mx::books::kCloseDebit, mx::books::kCloseCredit})
            EXPECT_NE(std::string::npos, text.find(yuan(total.g[g].mMoney.int64))) << g << "\n"
                                                                                   << text;
        // This figure comes from the oracle and not from the window, so an error shared by sheet
        // and print would still show.
        const auto cash = oracle.Range("1001", 1, 12, true);
        EXPECT_NE(std::string::npos, text.find(yuan(cash.closing.mMoney))) << text;
    }
    // The preview opens the preview window and prints nothing.
    int previews = 0;
    // The preview is modal, so the script has to close it. The counter shows that it really
    // opened.
    t::SetDialogScript(IDD_RPT_PREVIEW, [&](CWnd* p) {
        ++previews;
        p->SendMessage(WM_COMMAND, ID_RPT_CLOSE, 0);
    });
    std::string before = LastPdf();
    w->SendMessage(WM_COMMAND, ID_MXCMD_PREVIEW);
    EXPECT_EQ(1, previews);
    EXPECT_EQ(before, LastPdf());
    // A template without its column count prints nothing and says so.
    const std::filesystem::path root = dbtest::TempFolder("leftitem-root");
    std::filesystem::create_directories(root / "RpnFl");
    // All three template names get the same unfinished text, so the print meets a broken one
    // whichever it loads.
    for (const char* name : {"LeftItem.rpn", "LftAcnt.rpn", "LftAcFrg.rpn"})
        std::ofstream(root / "RpnFl" / name) << "[TEMPLAT]\nTEMPLATTYPE='WithMEM\n";
    // The global holds a bare pointer, so the string behind it must stay alive and unchanged until
    // the saved root is put back.
    std::string rootText = root.string();
    char* const savedRoot = g_lpszAppRootPath;
    g_lpszAppRootPath = rootText.data();
    {
        // The responder lives in its own block, so it covers just this one print.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_EQ("Columns can not Less than 1!", std::string(boxes.Boxes()[0].text.GetString()));
    }
    g_lpszAppRootPath = savedRoot;
    EXPECT_EQ(before, LastPdf());
    w->DestroyWindow();
}

// The user's road: 打印, then in the print dialog "Print to File" with a
// typed name. The file is the one written, and it holds the whole landscape
// table: 期末余额 and the closing figures of every account (the dialog had
// turned the page upright and the closing columns fell off it).
TEST_P(LeftItemWindowTest, PrintedThroughTheDialogToATypedFileHoldsTheWholeTable)
{
    LeftItemWindowW* w = Open([](CWnd* d) {
        WholeYear(d);
        t::Click(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_UNREG));
    });
    ASSERT_NE(nullptr, w);
    t::SelectItem(::GetDlgItem(w->m_hWnd, LeftItemWindowW::IDC_FORMAT), 0);
    const std::string typed = dbtest::TempFolder("leftitem-typed") + "/balance-table.pdf";
    // Without an old file of that name, its existence after the command proves that this print
    // wrote it.
    std::filesystem::remove(typed);
    IsShowPrintDlg(1);
    // The fixture's standing answer would accept the dialog untouched, so it is removed before the
    // answer with the typed name is set.
    t::SetCommonDialogAnswer(nullptr);
    AnswerPrintDialog(typed);
    w->SendMessage(WM_COMMAND, ID_MXCMD_PRINT);
    IsShowPrintDlg(0);
    ASSERT_TRUE(std::filesystem::exists(typed)) << "not written to the typed name: " << LastPdf();
    EXPECT_EQ(typed, LastPdf());
    std::filesystem::copy_file(typed, OutPath("LeftItemTypedFile.pdf"), std::filesystem::copy_options::overwrite_existing);
    // Makes a small picture of the first page for viewing. Its result is not checked, so the case
    // does not depend on the tool being installed.
    std::system(("pdftoppm -r 50 -png -f 1 -singlefile '" + typed + "' '" + OutPath("LeftItemTypedFile") + "'").c_str());
    std::string text;
    for (const std::string& page : rpttest::PdfPages(typed))
        text += page;
    EXPECT_NE(std::string::npos, text.find("期末余额")) << text;
    auto yuan = [](std::int64_t v) {
        CString s;
        ftoa(v / 10000.0, s, 2);
        return std::string(s.GetString());
    };
    int accounts = 0;
    for (const mx::books::CLeftItemRow& row : w->m_rows) {
        // Rows with lId 0, such as the total, are no accounts and are left out of the count.
        if (row.lId == 0)
            continue;
        ++accounts;
        for (int g : {mx::books::kCloseDebit, mx::books::kCloseCredit}) {
            const std::int64_t v = row.g[g].mMoney.int64;
            // A zero figure leaves its cell empty, so there is no text to look for.
            if (v != 0) {
                EXPECT_NE(std::string::npos, text.find(yuan(v))) << row.strCode.GetString() << " " << g << "\n"
                                                                 << text;
            }
        }
    }
    // Guards against a pass without any check, should the loop find no account.
    EXPECT_GT(accounts, 0);
    w->DestroyWindow();
}

// The exported workbook holds what the window shows and nothing else: its
// visible columns in their order (no hidden quantity, foreign, year-to-date
// or internal columns), the heading spans as shown, account codes as texts
// and every figure a number equal to the window's.
TEST_P(LeftItemWindowTest, TheExportedWorkbookHoldsTheShownColumns)
{
    LeftItemWindowW* w = Open([](CWnd* d) {
        WholeYear(d);
        t::Click(::GetDlgItem(d->m_hWnd, LeftItemWindowQ::IDC_UNREG));
    });
    ASSERT_NE(nullptr, w);
    t::SelectItem(::GetDlgItem(w->m_hWnd, LeftItemWindowW::IDC_FORMAT), 0);
    CVCF1& s = w->m_vcf;
    const std::string path = dbtest::TempFolder("leftitem-export") + "/balance-table.xlsx";
    std::filesystem::remove(path);
    // Stands in for the user in the file dialog: sets the chosen path and the first file type, as
    // filter indexes count from 1. Any other common dialog is cancelled, so it cannot pass for the
    // export.
    t::SetCommonDialogAnswer([path](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return IDCANCEL;
        f->m_chosen = {CString(path.c_str())};
        f->m_ofn.nFilterIndex = 1;
        return IDOK;
    });
    w->SendMessage(WM_COMMAND, ID_MXCMD_EXPORT);
    ASSERT_TRUE(std::filesystem::exists(path));
    std::filesystem::copy_file(path, OutPath("LeftItemExport.xlsx"), std::filesystem::copy_options::overwrite_existing);

    // The window's cells as shown, a line per row: s:text, n:figure, or
    // nothing for an empty cell.
    std::vector<LONG> cols, rows;
    for (LONG c = 1; c <= s.GetMaxCol(); ++c)
        if (!s.GetColHidden(c))
            cols.push_back(c);
    for (LONG r = 1; r <= s.GetMaxRow(); ++r)
        if (!s.GetRowHidden(r))
            rows.push_back(r);
    // These eight sheet columns become A to H in the workbook: code, name, then the debit and
    // credit amounts of opening, period and closing.
    ASSERT_EQ((std::vector<LONG>{1, 2, 5, 8, 11, 14, 23, 26}), cols);
    std::string want;
    for (LONG r : rows) {
        for (size_t k = 0; k < cols.size(); ++k) {
            const LONG c = cols[k];
            const CString text = s.GetTextRC(r, c);
            want += k ? "|" : "";
            if (text.IsEmpty())
                continue;
            // Headings and the first two columns must arrive as texts and everything else as
            // numbers. The prefix keeps the two apart, so a figure exported as text does not
            // match.
            if (r <= 2 || c <= 2) {
                want += "s:" + mx::ToUtf8(text.GetString());
            } else {
                CString n;
                n.Format("n:%.2f", s.GetNumberRC(r, c));
                want += n.GetString();
            }
        }
        want += "\n";
    }
    // Prints the merged ranges on the first line, then one line per row in the same notation as
    // the expected text. Covered cells of a merged range read as None and print empty, so they
    // have to be empty in the window's sheet too.
    const std::string py =
        "import openpyxl,sys\n"
        "ws=openpyxl.load_workbook(sys.argv[1]).active\n"
        "print(sorted(str(m) for m in ws.merged_cells.ranges))\n"
        "for r in ws.iter_rows(values_only=True):\n"
        "  print('|'.join('' if v is None else ('s:'+v if isinstance(v,str) else 'n:%.2f' % v) for v in r))\n";
    const std::string script = dbtest::TempFolder("leftitem-export") + "/read.py";
    std::ofstream(script) << py;
    std::string got;
    // The fixed encoding makes Python's output comparable with the UTF-8 text above whatever the
    // locale. If the reader cannot run, got stays empty and the check of the first line fails.
    if (FILE* p = ::popen(("PYTHONIOENCODING=utf-8 /usr/bin/python3 '" + script + "' '" + path + "'").c_str(), "r")) {
        char buf[4096];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
            got.append(buf, n);
        ::pclose(p);
    }
    // Code and name span both heading rows. Opening, period and closing each span their debit and
    // credit columns: sheet columns 5 and 8 are C and D, 11 and 14 are E and F, 23 and 26 are G
    // and H.
    const std::string merges = "['A1:A2', 'B1:B2', 'C1:D1', 'E1:F1', 'G1:H1']\n";
    // rfind with position 0 can only match at the very start, so this asks whether the output
    // begins with the merged ranges.
    ASSERT_EQ(0u, got.rfind(merges, 0)) << got;
    EXPECT_EQ(want, got.substr(merges.size()));
    // Codes read as texts: 1001 stays "1001".
    EXPECT_NE(std::string::npos, got.find("\ns:1001|")) << got;
    w->DestroyWindow();
}

// TEST_P only defines the cases; this line supplies the parameters they run with.
BOOKTEST_BOOKS(LeftItemWindowTest);

}  // namespace
