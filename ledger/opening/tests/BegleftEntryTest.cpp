// Guards the opening-balance entry window against figures stored in the
// wrong AccSum rows or lost on a failed write, parents summed wrongly,
// directions switched over stored figures, an editor that takes what is no
// number, and a browse-only window that still changes figures.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "BegleftInputDlg.h"
#include "BegleftSheet.h"
#include "MxMessageBox.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;
using namespace mx::opening;

// Drives the opening-balance entry window by script and checks both what its sheet shows and what
// ends up in AccSum. A test calls Make first, since SetUp creates no account set, then shapes the
// data with Exec before Run opens the window. Inside the script, RowOf finds an account's row and
// Type sends keystrokes; SQL reads through Cell and its relatives confirm the stored result. Run
// ends by closing the window, so whatever the close routine writes is part of what later checks
// see.
class BegleftEntryTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        mx::ui::InitApplication();
        // The control's window class has to be registered before a dialog containing it can be
        // created.
        SheetRegisterControlWindows();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
    }
    void TearDown() override { t::ClearDialogScripts(); }
    // The assertions in here end only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop the test as well. Openings have to be switched off before Create builds the set. A
    // start month after January gives the window its mid-year columns.
    void Make(bool bOpenings, int startMonth = 1)
    {
        if (!bOpenings)
            m_set.WithoutOpenings();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder(), 2003, startMonth))
            << m_set.Year().GetErrorInfo();
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    // A failed statement marks the test as failed but returns only from here; the caller goes on.
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    // Text that is no number makes std::stod throw, which ends the test as a failure.
    double Number(const std::string& sql) { return std::stod(Cell(sql)); }
    // Runs the window; the script sees it loaded; the close box ends it.
    void Run(const std::function<void(CBegleftInputDlg&)>& script)
    {
        CBegleftInputDlg dlg(nullptr);
        // The script is set before DoModal because that call does not return until the window
        // closes. It captures the dialog object by reference, which is fine as both live in this
        // scope.
        t::SetDialogScript(CBegleftInputDlg::IDD, [&](CWnd* d) {
            // Lets queued messages run first, so that the script meets a finished window.
            mx::ui::PumpMessages();
            script(dlg);
            d->SendMessage(WM_CLOSE);
        });
        // The close box is expected to end the window with IDOK, not with a cancel.
        EXPECT_EQ(IDOK, dlg.DoModal());
        t::ClearDialogScripts();
    }
    // Only account rows carry a code in column 1; an account's currency and quantity rows follow
    // directly below, so tests reach them as this row plus 1 or 2.
    static LONG RowOf(CBegleftInputDlg& d, const char* code)
    {
        for (LONG r = 1; r <= d.Sheet().GetMaxRow(); ++r)
            if (d.Sheet().GetTextRC(r, 1) == code)
                return r;
        // Not fatal, as a function returning a value cannot use ASSERT; row 1 keeps the caller on
        // an existing row while the test is already marked failed.
        ADD_FAILURE() << code;
        return 1;
    }
    // Types into a cell as a user: the first key opens the editor, Enter ends it.
    static void Type(CBegleftInputDlg& d, LONG row, LONG col, const char* text, bool bEnter = true)
    {
        CVCF1& s = d.Sheet();
        s.SetActiveCell(row, col);
        s.SetFocus();
        // Only the first character goes to the sheet itself, because that key is what opens the
        // editor.
        const char first[2] = {text[0], 0};
        t::TypeChars(s.m_hWnd, first);
        mx::ui::PumpMessages();
        // Read after pumping, when the editor has taken the focus; the rest of the text has to go
        // to that window, not to the sheet.
        HWND focus = ::GetFocus();
        // A backspace in the text is the key, the rest is typed.
        for (const char* p = text[0] ? text + 1 : text; *p; ++p) {
            if (*p == '\b') {
                t::PressKey(focus, VK_BACK);
            } else {
                const char one[2] = {*p, 0};
                t::TypeChars(focus, one);
            }
        }
        if (bEnter)
            t::PressKey(focus, VK_RETURN);
        // Lets the end of the edit be handled before the caller looks at the sheet or the
        // database.
        mx::ui::PumpMessages();
    }
    // The column name is pasted into the SQL, so one helper serves mBegin, mDebet, mCredit and
    // dAmtBegin. The result stays text here; OpeningOf makes it a number.
    std::string Opening(const char* code, int period, const char* column = "mBegin")
    {
        return Cell(std::string("SELECT ") + column + " FROM AccSum a JOIN Code c ON a.lCodeId = c.lId WHERE c.sCode = '" +
                    code + "' AND a.byPeroid = " + std::to_string(period));
    }
    double OpeningOf(const char* code, int period, const char* column = "mBegin")
    {
        return std::stod(Opening(code, period, column));
    }
    // Counts over all periods: an account with a stored opening has 12 rows, one without has 0.
    int Rows(const char* code)
    {
        return std::stoi(Cell(std::string("SELECT COUNT(*) FROM AccSum a JOIN Code c ON a.lCodeId = c.lId WHERE "
                                          "c.sCode = '") +
                              code + "'"));
    }
    basetest::CAccountSet m_set;
};

// ---- the roll-up over the sheet model ----

struct RollCase
{
    const char* name;
    // Each digit is the length of one code level: 422 splits 22210101 into 2221, 01 and 01, which
    // makes 222101 and 2221 its ancestors.
    const char* grade;
    std::vector<std::string> setup;                     // SQL run before the window opens
    std::vector<std::pair<const char*, double>> typed;  // leaf account rows (code, figure)
    std::vector<std::pair<const char*, double>> want;   // parent account rows
};

TEST_P(BegleftEntryTest, RollUpSumsLeavesIntoEveryAncestorByTheCodeScheme)
{
    ASSERT_NO_FATAL_FAILURE(Make(false));
    // In the first case 100 + 50 reach both 222101 and 2221, while 140502 has just one level above
    // it. The second turns 22210101 into a parent and hangs a ten-digit leaf under it: 70 goes to
    // 22210101, then joins the 50 of its sibling for 120 in the two levels above.
    const std::vector<RollCase> cases = {
        {"scheme 4-2-2", "422", {}, {{"22210101", 100}, {"22210102", 50}, {"140502", 7}}, {{"222101", 150}, {"2221", 150}, {"1405", 7}}},
        {"scheme 4-2-2-2, a leaf under an intermediate parent",
         "4222",
         {"UPDATE Code SET bEnd = 0 WHERE sCode = '22210101'",
          "INSERT INTO Code (lId, sCode, sCodeName, sCodeFgn, sType, sCol6, byGrade, sHelp, sAssBook, sBookType, "
          "sMeasure, bEnd, bCol13, bCol14, byExchId, bCash, bBank, bDirect, bCol19, byTrans, bExchange, bIoCash) "
          "VALUES (900, '2221010101', '细项', '', '负债', '', 4, '', '', '', '', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"},
         {{"2221010101", 70}, {"22210102", 50}},
         {{"22210101", 70}, {"222101", 120}, {"2221", 120}}},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Must come before Run, since the new account needs a row in the sheet when the window
        // loads.
        for (const std::string& s : c.setup)
            Exec(s);
        Run([&](CBegleftInputDlg& d) {
            // Figures are set straight into the cells, past the editor, so that the explicit call
            // below does the summing with the scheme of the case.
            for (const auto& [code, v] : c.typed)
                d.Sheet().SetNumberRC(RowOf(d, code), 5, v);
            RollUpParents(d.Sheet(), d.Layout(), c.grade);
            for (const auto& [code, v] : c.want)
                EXPECT_DOUBLE_EQ(v, d.Sheet().GetNumberRC(RowOf(d, code), 5)) << code;
        });
    }
}

TEST_P(BegleftEntryTest, RollUpCarriesForeignAndQuantityRowsIntoTheParentsSubRows)
{
    // 100202 keeps a currency and a quantity (kind 4); its parent 1002 a currency.
    ASSERT_NO_FATAL_FAILURE(Make(false));
    // The unit of measure is what gives the account its quantity row, besides the currency it
    // already has.
    Exec("UPDATE Code SET sMeasure = '盎司' WHERE sCode = '100202'");
    Exec("UPDATE Code SET byExchId = 1 WHERE sCode = '1002'");
    Run([&](CBegleftInputDlg& d) {
        CVCF1& s = d.Sheet();
        const CBegleftLayout& L = d.Layout();
        const LONG child = RowOf(d, "100202"), parent = RowOf(d, "1002");
        // Pins the order of the three rows first, because the figures below are placed by these
        // offsets.
        EXPECT_EQ(kRowBoth, s.GetNumberRC(child, L.nKind));
        EXPECT_EQ(kRowFgn, s.GetNumberRC(child + 1, L.nKind));
        EXPECT_EQ(kRowQty, s.GetNumberRC(child + 2, L.nKind));
        s.SetNumberRC(child, 5, 830);
        s.SetNumberRC(child + 1, 5, 100);
        s.SetNumberRC(child + 2, 5, 2.5);
        s.SetNumberRC(RowOf(d, "100201"), 5, 170);
        // The account rows give 830 + 170 = 1000. Currency and quantity are summed apart from the
        // money, so 100 and 2.5 must not leak into that figure.
        RollUpParents(s, L, "422");
        EXPECT_DOUBLE_EQ(1000, s.GetNumberRC(parent, 5));
        // The parent's row carries the currency and quantity totals in columns of their own. The
        // quantity total is kept there even though only a currency was set up for the parent.
        EXPECT_DOUBLE_EQ(100, s.GetNumberRC(parent, L.nFgnTotal));
        EXPECT_DOUBLE_EQ(2.5, s.GetNumberRC(parent, L.nQtyTotal));
        EXPECT_DOUBLE_EQ(100, s.GetNumberRC(parent + 1, 5));  // the parent's own foreign row
    });
}

// ---- storing typed figures ----

TEST_P(BegleftEntryTest, TypedFiguresMakeTwelveRowsUpdateThemAndZeroDeletesThem)
{
    ASSERT_NO_FATAL_FAILURE(Make(false));
    Run([&](CBegleftInputDlg& d) {
        const LONG row = RowOf(d, "100201");
        Type(d, row, 5, "1234.5");
        // One opening typed for January is stored as the opening of each of the twelve periods.
        EXPECT_EQ(12, Rows("100201"));
        for (int p = 1; p <= 12; ++p)
            EXPECT_DOUBLE_EQ(1234.5, OpeningOf("100201", p)) << p;
        // The lowest id is remembered for two checks: the twelve rows take consecutive ids, first
        // to first + 11, and a later change keeps them.
        const double first = Number("SELECT MIN(a.lId) FROM AccSum a JOIN Code c ON a.lCodeId = c.lId WHERE "
                                    "c.sCode = '100201'");
        EXPECT_DOUBLE_EQ(first + 11, Number("SELECT MAX(a.lId) FROM AccSum a JOIN Code c ON a.lCodeId = c.lId "
                                            "WHERE c.sCode = '100201'"));
        // The parent's rows follow, and the counter stands at the last id used.
        EXPECT_DOUBLE_EQ(1234.5, OpeningOf("1002", 7));
        EXPECT_DOUBLE_EQ(Number("SELECT MAX(lId) FROM AccSum"),
                         Number("SELECT lLastId FROM ABIdTable WHERE sTable = 'AccSum'"));
        EXPECT_DOUBLE_EQ(1234.5, d.Sheet().GetNumberRC(RowOf(d, "1002"), 5));

        Type(d, RowOf(d, "100201"), 5, "99");
        EXPECT_EQ(12, Rows("100201"));
        EXPECT_DOUBLE_EQ(99, OpeningOf("100201", 12));
        // The same lowest id shows that the second figure updated the rows in place instead of
        // deleting and inserting them anew.
        EXPECT_DOUBLE_EQ(first, Number("SELECT MIN(a.lId) FROM AccSum a JOIN Code c ON a.lCodeId = c.lId WHERE "
                                       "c.sCode = '100201'"));

        // The quantity row keeps five decimals.
        const LONG qty = RowOf(d, "140501") + 1;
        // Money and quantity share the same AccSum rows, in mBegin and dAmtBegin. Typing the
        // quantity second proves that storing it leaves the 600 alone.
        Type(d, RowOf(d, "140501"), 5, "600");
        Type(d, qty, 5, "12.34567");
        EXPECT_DOUBLE_EQ(12.34567, OpeningOf("140501", 3, "dAmtBegin"));
        EXPECT_DOUBLE_EQ(600, OpeningOf("140501", 3));

        Type(d, RowOf(d, "100201"), 5, "0");
        EXPECT_EQ(0, Rows("100201"));
        EXPECT_EQ(0, Rows("1002"));  // the parent summed to nothing is cleaned up
        // A cleared figure shows as an empty cell, not as 0.
        EXPECT_EQ("", std::string(d.Sheet().GetTextRC(RowOf(d, "100201"), 5).GetString()));
    });
    // Checked against the rows themselves: the parents equal their leaves to the cent.
    EXPECT_DOUBLE_EQ(Number("SELECT SUM(a.mBegin) FROM AccSum a JOIN Code c ON a.lCodeId = c.lId WHERE c.sCode "
                            "LIKE '1405__' AND a.byPeroid = 1"),
                     OpeningOf("1405", 1));
}

TEST_P(BegleftEntryTest, MidYearOpeningOverAccumulatedDebitAndCredit)
{
    // Starting in April switches the sheet to the layout with four amount columns, 16 columns in
    // all.
    ASSERT_NO_FATAL_FAILURE(Make(false, 4));
    Run([&](CBegleftInputDlg& d) {
        EXPECT_EQ(16, d.Sheet().GetMaxCol());
        const LONG row = RowOf(d, "1001");
        // Columns 6, 7 and 8 take the accumulated debit, the accumulated credit and the start
        // month's opening. Column 5, the year's opening, is worked back from them: 800 - 300 + 100
        // = 600 for this debit account.
        Type(d, row, 6, "300");
        Type(d, row, 7, "100");
        Type(d, row, 8, "800");
        EXPECT_DOUBLE_EQ(600, d.Sheet().GetNumberRC(row, 5));
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/BegleftMidYear.png").c_str());
    });
    EXPECT_DOUBLE_EQ(600, OpeningOf("1001", 1));
    EXPECT_DOUBLE_EQ(300, OpeningOf("1001", 1, "mDebet"));
    EXPECT_DOUBLE_EQ(100, OpeningOf("1001", 1, "mCredit"));
    // The whole movement is kept in period 1, so each later period opens at 800, the months before
    // the start month included.
    for (int p = 2; p <= 12; ++p)
        EXPECT_DOUBLE_EQ(800, OpeningOf("1001", p)) << p;
}

TEST_P(BegleftEntryTest, AFailedSaveLosesNothingAndSaysSo)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    // Row count and sum together form a fingerprint of the table: a lost row or a changed figure
    // alters it.
    const std::string before = Cell("SELECT COUNT(*) || ':' || SUM(mBegin) FROM AccSum");
    // Updates and inserts are both refused, whichever way the save goes. Deletes still work, so a
    // save that removed rows before writing new ones would show in the count unless it was rolled
    // back.
    if (GetParam() == EngineKind::Sqlite) {
        Exec("CREATE TRIGGER refuse_upd BEFORE UPDATE ON AccSum BEGIN SELECT RAISE(ABORT, 'refused'); END");
        Exec("CREATE TRIGGER refuse_ins BEFORE INSERT ON AccSum BEGIN SELECT RAISE(ABORT, 'refused'); END");
    } else {
        Exec("CREATE FUNCTION refuse_accsum() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ "
             "LANGUAGE plpgsql");
        Exec("CREATE TRIGGER refuse_accsum BEFORE INSERT OR UPDATE ON AccSum FOR EACH ROW EXECUTE FUNCTION "
             "refuse_accsum()");
    }
    // A box beyond the two answers queued here fails the test instead of leaving it waiting.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    boxes.Push(IDOK);  // the close routine's parent rows are refused too
    Run([&](CBegleftInputDlg& d) {
        const LONG row = RowOf(d, "140501");
        const double shown = d.Sheet().GetNumberRC(row, 5);
        // With an empty opening, putting back the old figure could not be told from clearing the
        // cell.
        EXPECT_NE(0, shown);
        Type(d, row, 5, "4321");
        // After the refused save the cell must return to the stored figure, so sheet and table
        // still agree.
        EXPECT_DOUBLE_EQ(shown, d.Sheet().GetNumberRC(row, 5));
    });
    ASSERT_EQ(2u, boxes.Boxes().size());
    for (const auto& b : boxes.Boxes())
        EXPECT_STREQ(kSaveFailed, b.text.GetString());
    // Read after the window has closed, so the refused writes of the close routine are covered as
    // well.
    EXPECT_EQ(before, Cell("SELECT COUNT(*) || ':' || SUM(mBegin) FROM AccSum"));
}

// ---- direction ----

TEST_P(BegleftEntryTest, DirectionSwitchesALevelOneSubtreeAndRefusesTheRest)
{
    ASSERT_NO_FATAL_FAILURE(Make(false));
    struct Case
    {
        const char* code;
        int sub;  // 0 the account row, 1 its first sub-row
        int answer;
        const char* message;  // nullptr: the question is asked
        const char* wantDirect;
    };
    // The order matters, as all cases work on one account set. The refusal by IDNO must leave 1405
    // at 1 for the rows after it, and the one IDYES comes last because it really switches the
    // subtree.
    const Case cases[] = {
        {"1405", 0, IDNO, nullptr, "1"},
        {"140501", 0, 0, "只能在总帐科目调整余额方向!", "1"},
        {"140501", 1, 0, "只能在总帐科目调整余额方向!", "1"},
        {"1122", 0, 0, "该科目已有期初数据,不能调整余额方向!", "1"},  // an opening line
        {"2221", 0, 0, "该科目已有期初数据,不能调整余额方向!", "0"},  // a figure under it
        {"1405", 0, IDYES, nullptr, "0"},
    };
    // Gives 1122 an opening line in RegSub without a figure typed for it, so this line alone has
    // to block the switch.
    Exec("INSERT INTO RegSub (lId, lTieId, nRow, lCodeId, bBegin) SELECT 9001, 9001, 1, lId, 1 FROM Code WHERE sCode = "
         "'1122'");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.sub) + " " + std::to_string(c.answer));
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        // A refusal only shows a message, which is answered with OK; the question gets the answer
        // of the case.
        boxes.Push(c.answer ? c.answer : IDOK);
        Run([&](CBegleftInputDlg& d) {
            // The figure goes into a leaf two levels down, which shows that the check looks at the
            // whole subtree and not just at the selected account.
            if (std::string(c.code) == "2221")
                Type(d, RowOf(d, "22210102"), 5, "5");
            d.Sheet().SetActiveCell(RowOf(d, c.code) + c.sub, 5);
            d.SendMessage(WM_COMMAND, CBegleftInputDlg::kCmdDirection);
            if (c.answer == IDYES) {
                // The open sheet has to follow at once, down to the sub-row of a child account,
                // not only the Code table.
                EXPECT_EQ("贷", std::string(d.Sheet().GetTextRC(RowOf(d, "140501") + 1, 3).GetString()));
            }
        });
        // Exactly one box: a refused account must not be asked the question too, and a confirmed
        // one gets no further message.
        ASSERT_EQ(1u, boxes.Boxes().size());
        if (c.message)
            EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        else
            EXPECT_STREQ("是否调整 库存商品(1405) 科目的余额方向?\n\t    借--->贷", boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(c.wantDirect, Cell(std::string("SELECT bDirect FROM Code WHERE sCode = '") + c.code + "'"));
    }
    // 140502 was never selected; it changes only because its level-one account 1405 was switched.
    EXPECT_EQ("0", Cell("SELECT bDirect FROM Code WHERE sCode = '140502'"));
    EXPECT_EQ("1", Cell("SELECT bDirect FROM Code WHERE sCode = '1122'"));
}

// ---- the window's controls ----

TEST_P(BegleftEntryTest, TheEditorTakesOnlyANumberOfFourteenCharacters)
{
    ASSERT_NO_FATAL_FAILURE(Make(false));
    struct Case
    {
        const char* typed;
        double want;
    };
    const Case cases[] = {
        {"12.3.4", 12.34},                    // a second point has no effect
        {"5a6", 56},                          // nor a letter
        {"7.\b.5", 7.5},                      // a point erased may be typed again
        {"123456789012345", 12345678901234},  // the 15th character is refused
    };
    Run([&](CBegleftInputDlg& d) {
        // Each case types over the figure of the one before in the same cell, so the first key has
        // to replace the old content, not extend it.
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            Type(d, RowOf(d, "140502"), 5, c.typed);
            // Read from the table, so this also shows that Enter stored the figure.
            EXPECT_DOUBLE_EQ(c.want, OpeningOf("140502", 1));
        }
        // Enter outside an edit moves down a row and keeps the window open.
        const LONG row = RowOf(d, "1001");
        d.Sheet().SetActiveCell(row, 5);
        d.Sheet().SetFocus();
        // In an ordinary dialog Enter presses the default button and could close the window, hence
        // the check below that it is still visible.
        t::PressKey(d.Sheet().m_hWnd, VK_RETURN);
        LONG r = 0, c = 0;
        d.Sheet().GetActiveCell(&r, &c);
        EXPECT_EQ(row + 1, r);
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
        t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/BegleftJanuary.png").c_str());
    });
}

TEST_P(BegleftEntryTest, APostedVoucherMakesTheWindowBrowseOnly)
{
    ASSERT_NO_FATAL_FAILURE(Make(true));
    std::string error;
    // AddVoucher returns 0 on failure and fills the error text. The voucher has to be posted
    // before Run, as the window is expected to be browse-only from the moment the script sees it.
    ASSERT_NE(0, m_set.AddVoucher("2003-01-05 记 1001 借 100 / 4001 贷 100 posted", error)) << error;
    // Both snapshots are taken after the voucher, so its own effect on the figures is not blamed
    // on the window.
    const std::string before = Cell("SELECT COUNT(*) || ':' || SUM(mBegin) FROM AccSum");
    const std::string direct = Cell("SELECT SUM(bDirect) FROM Code");
    Run([&](CBegleftInputDlg& d) {
        EXPECT_TRUE(d.m_bReadOnly);
        EXPECT_EQ(0, d.m_nEditMode);
        char status[64] = {};
        ::GetWindowText(::GetDlgItem(d.m_hWnd, CBegleftInputDlg::IDC_STATUS), status, sizeof status);
        EXPECT_STREQ("浏览,只读", status);
        // Tries each way to a change in turn: typing, a double click, the direction command and
        // the carry command. No answers are queued for message boxes, and the comparisons after
        // Run decide.
        Type(d, RowOf(d, "140502"), 5, "77");
        d.OnDblClickSheet(RowOf(d, "1001"), 5);
        d.Sheet().SetActiveCell(RowOf(d, "1405"), 5);
        d.SendMessage(WM_COMMAND, CBegleftInputDlg::kCmdDirection);
        d.SendMessage(WM_COMMAND, CBegleftInputDlg::kCmdCarry);
    });
    EXPECT_EQ(before, Cell("SELECT COUNT(*) || ':' || SUM(mBegin) FROM AccSum"));
    EXPECT_EQ(direct, Cell("SELECT SUM(bDirect) FROM Code"));
}

TEST_P(BegleftEntryTest, ADoubleClickOnASubRowOpensTheListOfItsAccount)
{
    ASSERT_NO_FATAL_FAILURE(Make(false));
    // The currency gives 1122 a sub-row, without which row + 1 would belong to the next account.
    Exec("UPDATE Code SET byExchId = 1 WHERE sCode = '1122'");
    Exec("UPDATE Code SET sAssBook = 'ABC' WHERE sCode = '5001'");  // no kind offers it
    Run([&](CBegleftInputDlg& d) {
        const LONG row = RowOf(d, "1122");
        // Asks which list a double click would open instead of opening it. A sub-row has no code
        // of its own, so the target must be found from the account row above it.
        const CBegleftListTarget sub = BegleftListTarget(d.Sheet(), d.Layout(), row + 1);
        EXPECT_TRUE(sub.bOpen);
        EXPECT_EQ(EAssKind::Unit, sub.kind);
        EXPECT_EQ("1122", std::string(sub.strCode.GetString()));
        // Letters that match no kind must leave the target closed instead of falling back to some
        // list.
        EXPECT_FALSE(BegleftListTarget(d.Sheet(), d.Layout(), RowOf(d, "5001")).bOpen);
    });
}

DBTEST_ENGINES(BegleftEntryTest);

}  // namespace
