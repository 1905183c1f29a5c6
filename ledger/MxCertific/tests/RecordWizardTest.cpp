// Guards the posting wizard against taking the wrong vouchers: a range text
// read wrongly, a voucher that is neither audited nor voided taken, later
// periods or the rows below an unaudited row left out or let in, a run over
// 500 vouchers, and a run started from a report that stopped early.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "CertificRecordSheet.h"
#include "CertificWindows.h"
#include "ControlHost.h"
#include "MxMessageBox.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"
#include "PropertySheet.h"
#include "SQLDB.h"
#include "SheetPaint.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "StepPictures.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;

// ---- the range text and the runs -----------------------------------------------------

std::vector<DWORD> Seq(DWORD lo, DWORD hi)
{
    // Both ends belong to the list, and lo above hi gives an empty one. hi must stay below the
    // largest DWORD, because n would otherwise wrap to 0 and the loop would not end.
    std::vector<DWORD> v;
    for (DWORD n = lo; n <= hi; ++n)
        v.push_back(n);
    return v;
}

// A range may be written backwards, so 7-3 gives 3 to 7. A missing side reads as 0, which makes
// "5-" the range 0 to 5. Number 0 does no harm later, as no voucher has it.
TEST(RecordRangeTest, TextsGiveTheirNumbersInOrderWithDuplicates)
{
    const struct
    {
        const char* text;
        // Numbers above the ceiling are all turned into ceiling + 1. With 9, the text 20-30 gives
        // a single 10, and 1-4000000000 stops after ten entries where it would otherwise ask for
        // four thousand million.
        DWORD ceiling;
        std::vector<DWORD> want;
    } cases[] = {
        {"7-3", kRecordRangeCeiling, {3, 4, 5, 6, 7}},
        {"5-", kRecordRangeCeiling, {0, 1, 2, 3, 4, 5}},
        {"2,2", kRecordRangeCeiling, {2, 2}},
        {"1-3,5,8-9", kRecordRangeCeiling, {1, 2, 3, 5, 8, 9}},
        {"abc", kRecordRangeCeiling, {0}},          // no leading digits: 0, which matches no voucher
        {"4x-6y", kRecordRangeCeiling, {4, 5, 6}},  // leading digits of each side
        {",,4,,", kRecordRangeCeiling, {4}},        // empty items give nothing
        {"", kRecordRangeCeiling, {}},
        {",,", kRecordRangeCeiling, {}},
        {"1-500", kRecordRangeCeiling, Seq(1, 500)},
        {"1-501", kRecordRangeCeiling, Seq(1, 501)},
        // Numbers no voucher can have stay one entry each, whatever their size.
        {"99999999999999", 9, {10}},
        {"1-4000000000", 9, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"20-30,3", 9, {10, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.want, ParseRecordRange(c.text, c.ceiling));
    }
}

TEST(RecordRangeTest, RunsJoinConsecutiveNumbers)
{
    const struct
    {
        std::vector<DWORD> numbers;
        // A run goes on only while the next number is exactly one higher. A repeated number
        // therefore starts a new run: 2, 2, 3 gives "2" and "2-3".
        std::vector<std::string> want;
    } cases[] = {
        {{1, 2, 3, 5, 8, 9}, {"1-3", "5", "8-9"}},
        {{4}, {"4"}},
        {{}, {}},
        {{2, 2, 3}, {"2", "2-3"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> got;
        for (const CString& s : RecordRuns(c.numbers))
            got.emplace_back(s.GetString());
        EXPECT_EQ(c.want, got);
    }
}

// ---- the wizard on an account set ------------------------------------------------------

class RecordWizardTest : public ::testing::TestWithParam<EngineKind>
{
public:
    // Builds the account set but does not log in, so that a test can first add vouchers and change
    // tables. The wrapper around Fresh is needed because an ASSERT inside it ends only Fresh.
    void SetUp() override
    {
        mx::ui::InitApplication();
        // Registers the window classes of the sheet controls. It must come before a wizard is
        // made, as its first two pages hold such controls.
        SheetRegisterControlWindows();
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_NO_FATAL_FAILURE(Fresh());
    }
    void TearDown() override { t::ClearDialogScripts(); }
    // A new account set in place of the last one.
    void Fresh(bool bOpenings = true)
    {
        // The old set is logged out and destroyed before the new one is made, so two sets are not
        // open at once. Tests with a table of cases call this per case, to keep vouchers of one
        // case out of the next.
        if (m_pSet)
            m_pSet->LogOut();
        m_pSet.reset();
        m_pSet = std::make_unique<basetest::CAccountSet>();
        // Has to be chosen before Create, which is the step that builds the set.
        if (!bOpenings)
            m_pSet->WithoutOpenings();
        ASSERT_TRUE(Set().Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << Set().Year().GetErrorInfo();
    }
    basetest::CAccountSet& Set() { return *m_pSet; }

    // Tests call this after their data is in place and before Run, the same order the case tables
    // keep with their make step.
    void LogIn()
    {
        std::string error;
        ASSERT_TRUE(Set().LogIn(basetest::CLogIn(), error)) << error;
    }
    // A voucher of month and category; its lTieId.
    LONG Add(int month, const char* sign, bool bVoid = false)
    {
        // Month 1 and category 记 give "2003-01-10 记 1001 借 100 / 4001 贷 100", a balanced voucher;
        // " void" at the end makes it a voided one. The check is an EXPECT because ASSERT can't be
        // used in a function that returns a value.
        std::string error;
        char text[160];
        std::snprintf(text, sizeof text, "2003-%02d-10 %s 1001 借 100 / 4001 贷 100%s", month, sign, bVoid ? " void" : "");
        const LONG tie = Set().AddVoucher(text, error);
        EXPECT_NE(0, tie) << error;
        return tie;
    }
    void Exec(const std::string& sql) { ASSERT_EQ(0, Set().Year().ExecuteSQL(sql.c_str())) << sql; }
    // A voucher counts as audited once lUCheck names a user; 2 serves as the auditor here.
    // Vouchers from Add have no auditor until this is called.
    void Audit(LONG tie) { Exec("UPDATE UnregMain SET lUCheck = 2 WHERE lTieId = " + std::to_string(tie)); }
    // Gives the voucher a number of the test's choosing, which is how the gaps in January's
    // numbers come about. It goes by lTieId, the key that stays the same while the number changes.
    void Number(LONG tie, int no) { Exec("UPDATE UnregMain SET lRegId = " + std::to_string(no) + " WHERE lTieId = " + std::to_string(tie)); }

    // January 记 numbered 1, 2, 3, 5, 8, 9: 1-3 audited, 8 voided; January 收
    // 1 unaudited; February 转 1 audited.
    void MakeJanuary()
    {
        // The gaps after 3 and 5 give three runs, and the set has each state the wizard tells
        // apart: audited (1 to 3), voided (8) and neither (5 and 9).
        const int numbers[] = {1, 2, 3, 5, 8, 9};
        for (int n : numbers) {
            const LONG tie = Add(1, "记", n == 8);
            Number(tie, n);
            // Indexed by the voucher's number, so m_ji[8] is the id of number 8. Entries for
            // numbers without a voucher stay 0.
            m_ji[n] = tie;
            if (n <= 3)
                Audit(tie);
        }
        m_shou = Add(1, "收");
        Audit(m_zhuan = Add(2, "转"));
    }

    // Runs the wizard; the script sees it with page 1 loaded; the sheet is
    // cancelled after the script unless it ended.
    void Run(const std::function<void(CCertificRecordSheet&)>& script)
    {
        // Registered under the sheet's class name, which is also what makes the cast below valid.
        // Messages are run first so that page 1 has finished loading when the script looks at it.
        t::SetDialogScript("CCertificRecordSheet", [&](CWnd* w) {
            mx::ui::PumpMessages();
            script(*static_cast<CCertificRecordSheet*>(w));
        });
        CCertificRecordSheet sheet("Wizard", nullptr, 0);
        sheet.DoModal();
        // The script refers to variables of the calling test, so it must not stay registered once
        // Run has returned.
        t::ClearDialogScripts();
    }
    static std::string Text(CVCF1& v, LONG r, LONG c) { return v.GetTextRC(r, c).GetString(); }
    // Reaches through the control's wrapper to the sheet itself, for what the wrapper does not
    // offer here: objects on the sheet and text as formatted for display.
    static CSheetControl& Control(CVCF1& v)
    {
        return static_cast<CSheetView*>(mx::ui::GetControlWindow(v.m_hWnd))->Control();
    }
    // Presses the real button, so the page's own checks decide whether the wizard moves on. A test
    // therefore looks at the active page afterwards and does not take the move for granted.
    static void Next(CCertificRecordSheet& s) { t::Click(::GetDlgItem(s.m_hWnd, ID_WIZNEXT)); }
    // A hidden button counts as not enabled. Next and Finish take turns in a wizard, so the
    // enabled state alone would not say what the user can press.
    static bool Enabled(CCertificRecordSheet& s, int id)
    {
        HWND h = ::GetDlgItem(s.m_hWnd, id);
        return ::IsWindowVisible(h) && ::IsWindowEnabled(h);
    }

    // Held by pointer so that Fresh can put a new set in its place during a test.
    std::unique_ptr<basetest::CAccountSet> m_pSet;
    LONG m_ji[10] = {};
    LONG m_shou = 0, m_zhuan = 0;
};

// Expects one row per period and category. The vouchers stand as runs in a column each for all,
// voided and audited ones, followed by the range to post, which the user may edit.
TEST_P(RecordWizardTest, PageOneShowsEachPeriodAndCategoryWithItsRuns)
{
    MakeJanuary();
    LogIn();
    Run([&](CCertificRecordSheet& s) {
        CCertificRecordPage1& p = s.m_page1;
        CVCF1& v = p.m_vcf;
        EXPECT_TRUE(s.m_sharedLock.Held());
        // No month is closed, so January is the first open period. Its two categories can be
        // posted, while the row of February is shown but not counted.
        EXPECT_EQ(0, p.m_byLastClosed);
        EXPECT_EQ(2, p.m_nPostable);
        ASSERT_EQ(3u, p.m_rows.size());
        ASSERT_EQ(3, v.GetMaxRow());
        // The range to post starts as the audited numbers. A row without audited vouchers starts
        // with all its numbers, as 收 does with "1" although nothing in it can be taken yet.
        const struct
        {
            LONG row;
            const char* cols[6];
        } want[] = {
            {1, {"2003-01", "记", "1-3", "8", "1-3", "1-3"}},
            {2, {"2003-01", "收", "1", "", "", "1"}},
            {3, {"2003-02", "转", "1", "", "1", "1"}},
        };
        for (const auto& w : want)
            for (LONG c = 1; c <= 6; ++c)
                EXPECT_EQ(w.cols[c - 1], Text(v, w.row, c)) << w.row << "," << c;
        // Columns 7 and 8 repeat the voided and the audited runs of columns 4 and 5.
        EXPECT_EQ("8", Text(v, 1, 7));
        EXPECT_EQ("1-3", Text(v, 1, 8));
        EXPECT_EQ((std::vector<DWORD>{1, 2, 3, 5, 8, 9}), p.m_rows[0].all);
        EXPECT_EQ((std::vector<DWORD>{8}), p.m_rows[0].voided);
        // Holds the ids of the voided vouchers, matching the list of voided numbers: number 8
        // here, with the id it was given when it was added.
        EXPECT_EQ((std::vector<DWORD>{static_cast<DWORD>(m_ji[8])}), p.m_rows[0].voidedTie);
        EXPECT_EQ((std::vector<DWORD>{1, 2, 3}), p.m_rows[0].audited);
        EXPECT_TRUE(p.m_rows[1].audited.empty() && p.m_rows[1].voided.empty());
        // Only the later period is shaded.
        for (LONG r = 1; r <= 3; ++r) {
            // The pattern is read from the active cell, so each row is made active before its
            // shading is asked for.
            v.SetActiveCell(r, 2);
            SHORT pattern = 0;
            LONG fore = 0, back = 0;
            v.GetPattern(&pattern, &fore, &back);
            EXPECT_EQ(r == 3 ? 1 : 0, pattern) << r;
            if (r == 3) {
                EXPECT_EQ(0xFFFF00, fore);
            }
        }

        // A click on a list of two or more numbers shows its runs; the next click takes it away.
        p.OnClickSheet(1, 3);
        ASSERT_NE(0, p.m_lListObject);
        const CSheetObject* list = Control(v).Book().Object(p.m_lListObject);
        ASSERT_NE(nullptr, list);
        EXPECT_EQ((std::vector<std::string>{"1-3", "5", "8-9"}), list->items);
        // The list is tied to the cell that was clicked, row 1 and column 3, the column with all
        // numbers.
        EXPECT_EQ(1, list->linkRow);
        EXPECT_EQ(3, list->linkCol);
        t::RenderToPng(s.m_hWnd, (t::OutputFolder() + "/RecordWizardPage1.png").c_str());
        // This click does two things at once: it removes the list that is open, and it opens no
        // new one because the cell holds a single number.
        p.OnClickSheet(1, 4);  // one voided number: no list
        EXPECT_EQ(0, p.m_lListObject);
        EXPECT_TRUE(Control(v).Book().Sheet().Objects().empty());

        // No mouse selection over the heading band.
        p.OnMouseMoveSheet(0, 0, 50, 20);
        // The two calls differ only in height: 20 lies in the heading band and 31 below it.
        // Selection has to come back by itself once the mouse has left the band.
        EXPECT_FALSE(v.GetAllowSelections());
        p.OnMouseMoveSheet(0, 0, 50, 31);
        EXPECT_TRUE(v.GetAllowSelections());

        // The range cell opens only on a postable row with audited or voided vouchers.
        const struct
        {
            // Row 2 can be posted but has nothing audited or voided, and row 3 is audited but
            // belongs to a later period. Only row 1 meets both conditions.
            LONG row;
            bool editable;
        } cells[] = {{2, false}, {3, false}, {1, true}};
        for (const auto& c : cells) {
            v.SetActiveCell(c.row, 6);
            p.OnClickSheet(c.row, 6);
            EXPECT_EQ(c.editable, v.GetAllowInCellEditing() != FALSE) << c.row;
            // Ends the edit and closes the cell again, so that a cell opened in one case can't
            // make the next one look editable.
            v.CancelEdit();
            v.SetAllowInCellEditing(FALSE);
        }
    });
}

// Letters are dropped as they are typed. "1a-3,x5" leaves "1-3,5", the backspace takes the 5 away,
// and the 9 makes it "1-3,9".
TEST_P(RecordWizardTest, TheRangeEditorTakesDigitsCommasAndDashesOnly)
{
    MakeJanuary();
    LogIn();
    Run([&](CCertificRecordSheet& s) {
        CCertificRecordPage1& p = s.m_page1;
        CVCF1& v = p.m_vcf;
        v.SetActiveCell(1, 6);
        v.SetFocus();
        // The click opens the cell for editing, and after the messages have run the focus is on
        // the editor. That is how the test gets hold of the editor's window.
        p.OnClickSheet(1, 6);
        mx::ui::PumpMessages();
        HWND editor = ::GetFocus();
        ASSERT_NE(nullptr, editor);
        t::TypeChars(editor, "1a-3,x5");
        t::PressKey(editor, VK_BACK);
        t::TypeChars(editor, "9");
        v.EndEdit();
        // Ending the edit only notes the row, the column and the text on the page; the cell is
        // written later. Until then these three fields are the one place that holds what the user
        // typed.
        EXPECT_EQ(1, p.m_nEditRow);
        EXPECT_EQ(6, p.m_nEditCol);
        EXPECT_STREQ("1-3,9", p.m_sEditText.GetString());
        EXPECT_FALSE(v.GetAllowInCellEditing());
        // The pending edit goes into its cell at the next change of selection.
        p.OnSelChangeSheet();
        EXPECT_EQ("1-3,9", Text(v, 1, 6));
        // Row 0 means that no edit is waiting, so a further change of selection has nothing to
        // write.
        EXPECT_EQ(0, p.m_nEditRow);
    });
}

TEST_P(RecordWizardTest, NextTakesAuditedAndVoidedVouchersOfTheFirstOpenPeriod)
{
    MakeJanuary();
    LogIn();
    const auto tie = [&](int n) { return static_cast<DWORD>(m_ji[n]); };
    // "9-1" is read as 1 to 9 and yields 1, 2, 3 and the voided 8. "5-" is read as 0 to 5: 0 and 4
    // have no voucher and 5 is not audited. "2,2" takes the same voucher twice, as duplicates are
    // kept.
    const struct
    {
        const char* row1;  // range of January 记
        std::vector<DWORD> want;
    } cases[] = {
        {"1-3", {tie(1), tie(2), tie(3)}},
        {"9-1", {tie(1), tie(2), tie(3), tie(8)}},  // 5 and 9 are neither audited nor voided
        {"2,2", {tie(2), tie(2)}},
        {"5-", {tie(1), tie(2), tie(3)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row1);
        // No answer is pushed, so a message box of whatever kind fails the case. The row of 收
        // keeps its range "1", and its unaudited voucher must be passed over without a word.
        mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
        std::vector<DWORD> got;
        // Starts at a value no page has, so a script that did not run can't pass for a wizard that
        // stayed or moved on.
        int page = -1;
        Run([&](CCertificRecordSheet& s) {
            s.m_page1.m_vcf.SetTextRC(1, 6, c.row1);
            s.m_page1.m_vcf.SetTextRC(3, 6, "1");  // a later period is never taken
            Next(s);
            // Copied while the sheet exists, because the sheet is a local variable of Run and its
            // list of ids goes with it.
            got = s.m_arrTieIds;
            page = s.GetActiveIndex();
        });
        EXPECT_EQ(c.want, got);
        EXPECT_EQ(1, page);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

// A row with neither audited nor voided vouchers is passed over; the
// categories below it are still taken.
TEST_P(RecordWizardTest, ARowWithoutAuditedOrVoidedVouchersDoesNotEndTheCollection)
{
    // The unaudited voucher comes first on purpose. A collection that stopped at the first row
    // with nothing to take would never get to 收, and the list would be empty.
    const LONG ji = Add(1, "记");  // unaudited, first row
    const LONG shou = Add(1, "收");
    Audit(shou);
    LogIn();
    std::vector<DWORD> got;
    Run([&](CCertificRecordSheet& s) {
        ASSERT_EQ(2, s.m_page1.m_nPostable);
        EXPECT_EQ("1", Text(s.m_page1.m_vcf, 1, 6));
        EXPECT_EQ("1", Text(s.m_page1.m_vcf, 2, 6));
        Next(s);
        got = s.m_arrTieIds;
    });
    EXPECT_EQ((std::vector<DWORD>{static_cast<DWORD>(shou)}), got);
    (void)ji;
}

// Each case has its own account set, an edit on page 1 and the message expected when Next is
// pressed. The wizard must stay on page 1 in all of them, and the last part shows that exactly 500
// entries still get through.
TEST_P(RecordWizardTest, NextRefusesWithItsMessagesAndStays)
{
    struct Case
    {
        const char* what;
        std::function<void(RecordWizardTest&)> make;  // before the login
        std::function<void(CCertificRecordPage1&)> edit;
        const char* box;  // "" for a refusal without a box
        const char* caption;
        LONG activeRow;  // the range cell made active, 0 for none
    };
    // Returns an edit that writes the range of the first row. The text is captured as a pointer,
    // so it has to outlive the case, which a literal does.
    const auto range = [](const char* text) {
        return [text](CCertificRecordPage1& p) { p.m_vcf.SetTextRC(1, 6, text); };
    };
    const auto nothing = [](CCertificRecordPage1&) {};
    std::string over500, just500;
    // "1-3," counts as three entries, so 166 of them make 498. Two more ones reach the limit of
    // 500 and three go past it with 501. The limit counts entries, repeated ones included, not
    // different vouchers.
    for (int i = 0; i < 166; ++i)
        over500 += "1-3,", just500 += "1-3,";
    just500 += "1,1";
    over500 += "1,1,1";
    // In the case that names unaudited vouchers, "9,5,4-5" reads as 9, 5, 4, 5. The box lists 5
    // and 9 once each and in order, and leaves out 4, which no voucher has. It adds 收 1 because
    // the second row still has its first range.
    const Case cases[] = {
        {"no vouchers", [](RecordWizardTest&) {}, nothing, "无可记帐信息!\n", nullptr, 0},
        {"January closed, nothing in February",
         [](RecordWizardTest& f) {
             // With January closed February is the first open period, and the only voucher is of
             // March. Nothing can be posted, and the message asks for the month in between to be
             // closed first.
             f.Audit(f.Add(3, "记"));
             f.Exec("UPDATE zPeroid SET bConclude = 1 WHERE byPeroid = 1");
         },
         nothing, "上个月未结帐,请结帐后再记帐", nullptr, 0},
        {"nothing closed, nothing in January", [](RecordWizardTest& f) { f.Audit(f.Add(2, "记")); }, nothing, "", nullptr, 0},
        {"no range", [](RecordWizardTest& f) { f.MakeJanuary(); },
         [](CCertificRecordPage1& p) { p.m_vcf.SetTextRC(1, 6, ""), p.m_vcf.SetTextRC(2, 6, ""); }, "请选择记帐范围!",
         nullptr, 0},
        {"a range of empty items", [](RecordWizardTest& f) { f.MakeJanuary(); }, range(",,"), "无效的记帐范围", nullptr, 1},
        {"nothing audited or voided in the range: the unaudited ones named",
         [](RecordWizardTest& f) { f.MakeJanuary(); }, range("9,5,4-5"),
         "无效的记帐范围\n以下凭证尚未审核，审核后才能记帐：\n2003-01 记 5, 9\n2003-01 收 1", nullptr, 0},
        {"a range of numbers no voucher has", [](RecordWizardTest& f) { f.MakeJanuary(); },
         [](CCertificRecordPage1& p) { p.m_vcf.SetTextRC(1, 6, "20-30"), p.m_vcf.SetTextRC(2, 6, ""); },
         "无效的记帐范围", nullptr, 0},
        {"501 entries", [](RecordWizardTest& f) { f.MakeJanuary(); },
         [&over500](CCertificRecordPage1& p) { p.m_vcf.SetTextRC(1, 6, over500.c_str()); }, "记帐范围不能超过500！",
         "翎澈财务软件", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Fresh());
        c.make(*this);
        LogIn();
        mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
        // An empty text stands for a refusal without a box. Nothing is pushed then, so a box that
        // appears all the same fails the case.
        if (*c.box)
            boxes.Push(IDOK);
        int page = -1;
        LONG row = 0, col = 0;
        bool locked = true;
        Run([&](CCertificRecordSheet& s) {
            c.edit(s.m_page1);
            // Puts the active cell somewhere else first. If the range cell is active after Next,
            // the refusal must have moved it there.
            s.m_page1.m_vcf.SetActiveCell(2, 1);
            Next(s);
            page = s.GetActiveIndex();
            s.m_page1.m_vcf.GetActiveCell(&row, &col);
            locked = s.m_sharedLock.Held();
        });
        EXPECT_EQ(0, page);
        if (*c.box) {
            ASSERT_EQ(1u, boxes.Boxes().size());
            EXPECT_STREQ(c.box, boxes.Boxes()[0].text.GetString());
            // The mask cuts the icon out of the box's flags, so the buttons it has don't matter to
            // the check.
            EXPECT_EQ(static_cast<UINT>(MB_ICONINFORMATION), boxes.Boxes()[0].nType & MB_ICONMASK);
            if (c.caption) {
                EXPECT_STREQ(c.caption, boxes.Boxes()[0].caption.GetString());
            }
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
        }
        if (c.activeRow) {
            EXPECT_EQ(c.activeRow, row);
            EXPECT_EQ(6, col);
        }
        // Without vouchers the shared lock is given back at once.
        EXPECT_EQ(std::string(c.what) != "no vouchers", locked);
    }
    // 500 entries pass.
    ASSERT_NO_FATAL_FAILURE(Fresh());
    MakeJanuary();
    LogIn();
    // Other messages may come up once the range is accepted, so boxes are let through here.
    // Afterwards only the message about the limit is looked for among them.
    mx::CMessageBoxResponder boxes([](const CString&) {});
    size_t taken = 0;
    Run([&](CCertificRecordSheet& s) {
        s.m_page1.m_vcf.SetTextRC(1, 6, just500.c_str());
        Next(s);
        taken = s.m_arrTieIds.size();
    });
    EXPECT_EQ(500u, taken);
    for (const auto& b : boxes.Boxes())
        EXPECT_STRNE("记帐范围不能超过500！", b.text.GetString());
}

// Without voucher categories page 1 says so and has nothing to post.
TEST_P(RecordWizardTest, WithoutCategoriesThePageSaysSoAndHasNothingToPost)
{
    MakeJanuary();
    // The vouchers stay in their tables; only the categories go. Page 1 builds its rows by
    // category and so finds none, and it has to give the lock back.
    Exec("DELETE FROM Sign");
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    // Two answers for two messages in a fixed order: the first comes while page 1 loads, the
    // second when Next is pressed.
    boxes.Push(IDOK);
    boxes.Push(IDOK);
    bool locked = true;
    Run([&](CCertificRecordSheet& s) {
        EXPECT_FALSE(s.m_page1.m_bFound);
        EXPECT_TRUE(s.m_page1.m_rows.empty());
        locked = s.m_sharedLock.Held();
        Next(s);
        EXPECT_EQ(0, s.GetActiveIndex());
    });
    EXPECT_FALSE(locked);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("未定义凭证类别", boxes.Boxes()[0].text.GetString());
    EXPECT_STREQ("无可记帐信息!\n", boxes.Boxes()[1].text.GetString());
}

// A year database that cannot be selected: the page says so, takes no lock
// and has nothing to post.
TEST_P(RecordWizardTest, AYearThatCannotBeSelectedLeavesNothingToPost)
{
    MakeJanuary();
    LogIn();
    char* year = g_lpszMqZwDBName;
    char nowhere[] = "NoSuchYear";
    // The global name is pointed at a name no database has, after the log-in has worked with the
    // right one. The array must live until the name is put back.
    g_lpszMqZwDBName = nowhere;
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    boxes.Push(IDOK);
    boxes.Push(IDOK);
    bool locked = true;
    Run([&](CCertificRecordSheet& s) {
        locked = s.m_sharedLock.Held();
        Next(s);
        EXPECT_EQ(0, s.GetActiveIndex());
    });
    // Comes before the checks, since a failing ASSERT leaves the test at once and the wrong name
    // would stay for the log-out and the tests after it.
    g_lpszMqZwDBName = year;
    EXPECT_FALSE(locked);
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("The Database wasn't Opened!", boxes.Boxes()[0].text.GetString());
    EXPECT_EQ(static_cast<UINT>(MB_ICONQUESTION), boxes.Boxes()[0].nType & MB_ICONMASK);
    EXPECT_STREQ("无可记帐信息!\n", boxes.Boxes()[1].text.GetString());
}

// ---- page 2 shows the report it is given -----------------------------------------------

CPostingRow Row(const char* code, const char* name, std::int64_t debit, std::int64_t credit, LONG id, bool leaf)
{
    // Amounts are in 1/10000, the unit of CURRENCY: 12345675000 is 1,234,567.50. Fields not set
    // here keep the values of a new row; a test fills in currency, department or item itself.
    CPostingRow r;
    r.sCode = code;
    r.sName = name;
    r.mDebit.int64 = debit;
    r.mCredit.int64 = credit;
    r.lCodeId = id;
    r.bLeaf = leaf;
    return r;
}

// A report without foreign currency or quantities shows every column it
// has at the wizard's size: code, name and both amounts, the credit column
// in sight without scrolling.
TEST_P(RecordWizardTest, PageTwoShowsAPlainReportWhole)
{
    MakeJanuary();
    LogIn();
    CURRENCY total{};
    total.int64 = 9999999999900;  // 999,999,999.99
    const std::vector<CPostingRow> posting = {Row("1001", "库存现金", total.int64, 0, 1, true),
                                              Row("6001", "主营业务收入", 0, total.int64, 2, true)};
    Run([&](CCertificRecordSheet& s) {
        CCertificRecordPage2& p = s.m_page2;
        // Puts a fixed report in place of the one built from the database. It must be set before
        // Next, because entering page 2 is what builds the report.
        p.m_fnBuild = [&](CPostingReport& r, const std::vector<DWORD>&) {
            r.Assign(CPostingReport::ReportOk, posting, {}, total, total, total, total);
            return CPostingReport::ReportOk;
        };
        Next(s);
        ASSERT_EQ(1, s.GetActiveIndex());
        const CSheetSheet& sheet = Control(p.m_vcf).Book().Sheet();
        std::vector<int> shown;
        // Starts with the parts of the sheet that are no columns, the row heading and the vertical
        // scroll bar. The sum must fit the client area for the credit column to be in sight.
        int pixels = kSheetHeadingWidth + ::GetSystemMetrics(SM_CXVSCROLL);
        for (int col = 1; col <= 10; ++col) {
            if (!sheet.ColHidden(col))
                shown.push_back(col);
            pixels += SheetColPixels(sheet, col);
        }
        // Code, name, debit and credit. Currency, unit, foreign amounts and quantities stay hidden
        // because no row of this report has them.
        EXPECT_EQ(shown, (std::vector<int>{1, 2, 5, 6}));
        CRect client;
        ::GetClientRect(p.m_vcf.m_hWnd, &client);
        EXPECT_LE(pixels, client.Width()) << "the credit column lies beyond the sheet";
        // Row 3 is the totals row below the two accounts. It holds the widest amount, shown in
        // full with its separators.
        EXPECT_EQ("999,999,999.99", Control(p.m_vcf).Book().GetFormattedText(3, 6));
        t::RenderToPng(s.m_hWnd, (t::OutputFolder() + "/RecordWizardPage2Plain.png").c_str());
    });
}

TEST_P(RecordWizardTest, PageTwoShowsTheReportAndStopsAtAnIncompleteOne)
{
    MakeJanuary();
    LogIn();
    CURRENCY debit{}, credit{};
    debit.int64 = credit.int64 = 12345675000;
    std::vector<CPostingRow> posting = {Row("1001", "库存现金", 12345675000, 0, 1, true),
                                        Row("1002", "银行存款", 0, 12345675000, 2, false),
                                        Row("100201", "工商银行", 0, 12345675000, 3, true)};
    posting[2].sCurrency = "USD";
    posting[2].mFCredit.int64 = -50000;  // shown in red with its minus
    std::vector<CPostingRow> aux = {Row("1001", "库存现金", 12345675000, 0, 1, true)};
    aux[0].lDeptId = 7;
    aux[0].sItemId = "01";
    // The report function refers to this variable and to the rows, so changing them later in the
    // script changes what the next visit to page 2 gets.
    CPostingReport::Status status = CPostingReport::ReportOk;
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    Run([&](CCertificRecordSheet& s) {
        CCertificRecordPage2& p = s.m_page2;
        p.m_fnBuild = [&](CPostingReport& r, const std::vector<DWORD>& ties) {
            // The report must be asked for with exactly the ids that page 1 collected, in the same
            // order.
            EXPECT_EQ(s.m_arrTieIds, ties);
            r.Assign(status, posting, aux, debit, credit, debit, credit);
            return status;
        };
        Next(s);
        ASSERT_EQ(1, s.GetActiveIndex());
        CVCF1& v = p.m_vcf;
        char count[16] = {};
        ::GetWindowText(::GetDlgItem(p.m_hWnd, CCertificRecordPage2::IDC_COUNT), count, sizeof count);
        EXPECT_STREQ("3", count);
        // Three accounts and the totals row. The count shown on the page is that of the accounts
        // alone, 3.
        ASSERT_EQ(4, v.GetMaxRow());
        EXPECT_EQ("1001", Text(v, 1, 1));
        EXPECT_EQ("工商银行", Text(v, 3, 2));
        EXPECT_EQ("USD", Text(v, 3, 3));
        // Column 18 marks the lowest accounts: "1" for 100201, empty for its parent 1002. Column
        // 11 carries the account's id.
        EXPECT_EQ("1", Text(v, 3, 18));
        EXPECT_EQ("", Text(v, 2, 18));
        EXPECT_EQ("3", Text(v, 3, 11));
        EXPECT_EQ("合计", Text(v, 4, 2));
        CSheetBook& book = Control(v).Book();
        // 12345675000 in 1/10000 is 1,234,567.50. The totals row shows the totals handed to the
        // report; they are not added up from the rows here, where 1002 and 100201 contain the same
        // amount.
        EXPECT_EQ("1,234,567.50", book.GetFormattedText(1, 5));
        EXPECT_EQ("1,234,567.50", book.GetFormattedText(4, 5));
        EXPECT_EQ("1,234,567.50", book.GetFormattedText(4, 6));
        EXPECT_EQ("-5.00", book.GetFormattedText(3, 8));
        EXPECT_EQ("0.00", book.GetFormattedText(2, 9));
        // The list is a piece of an SQL condition made of the ids of all rows in the report,
        // parents included.
        EXPECT_EQ(" lCodeId IN (1,2,3)", std::string(p.m_sAccountList.GetString()));
        // The hidden report: its rows and totals.
        EXPECT_FALSE(::IsWindowVisible(p.m_vcfAux.m_hWnd));
        // One auxiliary row and its totals row. Department and item stand in columns 14 and 17,
        // which the hidden sheet carries for each row.
        ASSERT_EQ(2, p.m_vcfAux.GetMaxRow());
        EXPECT_EQ("7", Text(p.m_vcfAux, 1, 14));
        EXPECT_EQ("01", Text(p.m_vcfAux, 1, 17));
        EXPECT_EQ("合计", Text(p.m_vcfAux, 2, 2));
        EXPECT_EQ("1,234,567.50", Control(p.m_vcfAux).Book().GetFormattedText(2, 6));
        EXPECT_TRUE(Enabled(s, ID_WIZNEXT));
        EXPECT_TRUE(Enabled(s, ID_WIZBACK));
        v.SetLeftCol(4);  // the amounts in sight
        t::RenderToPng(s.m_hWnd, (t::OutputFolder() + "/RecordWizardPage2.png").c_str());
        v.SetLeftCol(1);

        // Back and again with a report that stopped at an unknown account.
        t::Click(::GetDlgItem(s.m_hWnd, ID_WIZBACK));
        ASSERT_EQ(0, s.GetActiveIndex());
        // Set before Next is pressed again, as the page builds its report anew on each visit. The
        // single row left stands for what was gathered before the unknown account.
        status = CPostingReport::ReportNoAccount;
        posting.resize(1);
        boxes.Push(IDOK);
        Next(s);
        ASSERT_EQ(1, s.GetActiveIndex());
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("科目表内没有该科目!", boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(1, v.GetMaxRow());  // the rows so far, no totals row
        EXPECT_EQ("1001", Text(v, 1, 1));
        // The sheet had four rows on the first visit. The empty cell shows that the old rows are
        // gone and not just left below the new end.
        EXPECT_EQ("", Text(v, 2, 2));
        EXPECT_FALSE(Enabled(s, ID_WIZNEXT));
        EXPECT_FALSE(Enabled(s, ID_WIZFINISH));
        EXPECT_TRUE(Enabled(s, ID_WIZBACK));
        // -1 keeps a wizard on its page. The page itself refuses to go on with an incomplete
        // report, so the disabled button is not the only thing that stops the run.
        EXPECT_EQ(-1, p.OnWizardNext());
        t::RenderToPng(s.m_hWnd, (t::OutputFolder() + "/RecordWizardPage2Stopped.png").c_str());
    });
}

// The report page over real vouchers: every account of the lines and its
// ancestors, each with the sums of the lines under its code, computed here
// again in plain SQL over the non-voided vouchers chosen; voided lines are
// in neither report.
TEST_P(RecordWizardTest, PageTwoShowsTheFiguresOfTheChosenLines)
{
    std::string error;
    const LONG v1 = Set().AddVoucher("2003-01-10 记 100201 借 300 / 4001 贷 300", error);
    const LONG v2 = Set().AddVoucher("2003-01-11 记 140501 借 120.5 数量=3 / 100201 贷 120.5", error);
    const LONG v3 = Set().AddVoucher("2003-01-12 记 1001 借 50 / 4001 贷 50 void", error);
    ASSERT_TRUE(v1 && v2 && v3) << error;
    Audit(v1), Audit(v2);
    LogIn();
    const std::string ties = std::to_string(v1) + "," + std::to_string(v2) + "," + std::to_string(v3);
    // byFlag = 0 keeps voided vouchers out, so the third id may stand in the list without adding
    // to the sums. The reports must come to the same result.
    const std::string lines = " FROM UnregSub s, UnregMain m, Code c WHERE s.lTieId = m.lTieId AND c.lId = s.lCodeId"
                              " AND m.byFlag = 0 AND s.lTieId IN (" +
                              ties + ")";
    // Sums one side over a code and everything below it, because LIKE with the code in front also
    // takes in longer codes. For 1002 the lines of 100201 count: 300 debit and 120.50 credit. An
    // empty code gives the total of all lines.
    const auto side = [&](const std::string& code, bool debit) {
        return Set().MoneyCell("SELECT SUM(s.mMoney)" + lines + " AND s.bDirect " + (debit ? "<> 0" : "= 0") +
                               " AND c.sCode LIKE '" + code + "%'");
    };
    std::vector<std::string> codes;
    {
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // Turns the comparison round: an account is listed when a chosen line's code begins with
        // it. A line on 100201 thus brings in 1002 as well. 1001 is missing from the result
        // because only the voided voucher uses it.
        const std::string sql = "SELECT DISTINCT a.sCode FROM Code a WHERE EXISTS (SELECT 1" + lines +
                                " AND c.sCode LIKE a.sCode || '%') ORDER BY a.sCode";
        ASSERT_EQ(0, Set().Year().GetData(sql.c_str(), cells, cols, rows)) << sql;
        // The cells come as one flat array, row after row, so the first column of row r is at r *
        // cols. The codes are copied because the buffer is given back right after.
        for (int r = 0; r < rows; ++r)
            codes.emplace_back(cells[r * cols]);
        Set().Year().ReleaseBuffer(cells, cols, rows);
    }
    ASSERT_EQ((std::vector<std::string>{"1002", "100201", "1405", "140501", "4001"}), codes);
    // Turns the sheet's number back into 1/10000, so 120.5 becomes 1205000. The half is added with
    // the sign of the value because the cast cuts towards zero; a plain cast could lose a unit to
    // the way doubles are stored.
    const auto cents = [](double v) { return static_cast<std::int64_t>(v * 10000 + (v < 0 ? -0.5 : 0.5)); };
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    Run([&](CCertificRecordSheet& s) {
        s.m_page1.m_vcf.SetTextRC(1, 6, "1-3");
        Next(s);
        ASSERT_EQ(1, s.GetActiveIndex());
        // The voided voucher is among the three chosen, since posting takes it along. It is only
        // left out of the figures.
        EXPECT_EQ(3u, s.m_arrTieIds.size());
        CCertificRecordPage2& p = s.m_page2;
        ASSERT_TRUE(p.m_report.Complete()) << p.m_report.Message().GetString();
        CVCF1& v = p.m_vcf;
        ASSERT_EQ(static_cast<LONG>(codes.size()) + 1, v.GetMaxRow());
        for (size_t i = 0; i < codes.size(); ++i) {
            const LONG r = static_cast<LONG>(i + 1);
            SCOPED_TRACE(codes[i]);
            EXPECT_EQ(codes[i], Text(v, r, 1));
            EXPECT_EQ(side(codes[i], true), cents(v.GetNumberRC(r, 5)));
            EXPECT_EQ(side(codes[i], false), cents(v.GetNumberRC(r, 6)));
        }
        const LONG total = v.GetMaxRow();
        EXPECT_EQ("合计", Text(v, total, 2));
        EXPECT_EQ(side("", true), cents(v.GetNumberRC(total, 5)));
        EXPECT_EQ(side("", false), cents(v.GetNumberRC(total, 6)));
        // Row 4 is 140501, the fourth code in the sorted list. Its line was entered with a
        // quantity of 3.
        EXPECT_DOUBLE_EQ(3, v.GetNumberRC(4, 9));  // the quantity of 140501
        // Columns of currencies and units show only when a row names one, so
        // that the amounts stand beside the names.
        bool unit = false;
        // Whether an account has a unit depends on the account set, so the expectation is worked
        // out from the rows. The totals row is left out of the search.
        for (LONG r = 1; r < total; ++r)
            unit = unit || !Text(v, r, 4).empty();
        EXPECT_TRUE(v.GetColHidden(3));
        EXPECT_EQ(!unit, v.GetColHidden(4) != FALSE);
        EXPECT_EQ("120.50", Control(v).Book().GetFormattedText(4, 5));
        // The auxiliary report: leaves only, the voided voucher's 1001 left out.
        CVCF1& a = p.m_vcfAux;
        for (LONG r = 1; r < a.GetMaxRow(); ++r) {
            EXPECT_NE("1001", Text(a, r, 1));
            EXPECT_EQ("1", Text(a, r, 18));
        }
        // The auxiliary report holds only the lowest accounts, so no line is in it twice, and its
        // total must equal the plain sum over all chosen lines.
        EXPECT_EQ(side("", true), cents(a.GetNumberRC(a.GetMaxRow(), 5)));
        EXPECT_TRUE(Enabled(s, ID_WIZNEXT));
    });
}

// Through all three pages: Finish posts exactly the vouchers page 1 chose.
TEST_P(RecordWizardTest, FinishPostsTheVouchersOfTheRange)
{
    ASSERT_NO_FATAL_FAILURE(Fresh(false));  // balanced openings (none), so the first posting's check passes
    MakeJanuary();
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    boxes.Push(IDOK);  // the run's done message
    Run([&](CCertificRecordSheet& s) {
        s.m_page1.m_vcf.SetTextRC(1, 6, "2-8");  // 2 and 3 audited, 8 voided; 5 neither
        Next(s);
        ASSERT_EQ(1, s.GetActiveIndex());
        Next(s);
        ASSERT_EQ(2, s.GetActiveIndex());
        t::Click(::GetDlgItem(s.m_hWnd, ID_WIZFINISH));
    });
    // Counts how many of the three vouchers a table holds. 3 in RegMain together with 0 in
    // UnregMain shows that they were moved, neither copied nor lost, and kept their ids.
    const auto in = [&](const char* table) {
        return Set().Cell(std::string("SELECT COUNT(*) FROM ") + table + " WHERE lTieId IN (" + std::to_string(m_ji[2]) + "," +
                          std::to_string(m_ji[3]) + "," + std::to_string(m_ji[8]) + ")");
    };
    EXPECT_EQ("3", in("RegMain"));
    EXPECT_EQ("0", in("UnregMain"));
    EXPECT_EQ("5", Set().Cell("SELECT COUNT(*) FROM UnregMain"));  // 1, 5, 9, 收 1 and 转 1 stay
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("记帐完成，共记帐凭证3张。", boxes.Boxes()[0].text.GetString());
}

constexpr int kStepPictures = 1901;  // the pages' three step picture controls

// Each page shows its own step as the current one, the steps before it done
// and those after it to come.
TEST_P(RecordWizardTest, EachPageShowsItsStepCurrentThoseBeforeDoneThoseAfterToCome)
{
    MakeJanuary();
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    Run([&](CCertificRecordSheet& s) {
        s.m_page1.m_vcf.SetTextRC(1, 6, "1-3");
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page + 1);
            ASSERT_EQ(page, s.GetActiveIndex());
            HWND shown = s.GetActivePage()->m_hWnd;
            for (int k = 0; k < 3; ++k) {
                // On page 2 this gives done, current, to come for the three pictures. The picture
                // controls have consecutive ids, so k picks the control as well as the step.
                const EWizardStep want = k == page  ? EWizardStep::Current
                                         : k < page ? EWizardStep::Done
                                                    : EWizardStep::ToCome;
                EXPECT_TRUE(basetest::StepPixels(k, want, 21) == basetest::ShownPixels(shown, kStepPictures + k))
                    << "step " << k + 1;
            }
            t::RenderToPng(s.m_hWnd, (t::OutputFolder() + "/RecordWizardSteps" + std::to_string(page + 1) + ".png").c_str());
            if (page < 2)
                Next(s);
        }
    });
}

// Paging back and forth loads no picture again: page 3 shows the sheet's
// own step pictures each time, and the drawing objects do not grow.
TEST_P(RecordWizardTest, PagingBackAndForthLoadsNoPictureAgain)
{
    MakeJanuary();
    LogIn();
    mx::CMessageBoxResponder boxes([](const CString& text) { ADD_FAILURE() << text.GetString(); });
    Run([&](CCertificRecordSheet& s) {
        s.m_page1.m_vcf.SetTextRC(1, 6, "1-3");
        Next(s);
        Next(s);
        ASSERT_EQ(2, s.GetActiveIndex());
        // Asks the picture control for its bitmap handle. The same handle on each visit means the
        // same bitmap object, where a picture loaded again would have a handle of its own.
        const auto shown = [&] {
            return ::SendMessage(::GetDlgItem(s.m_page3.m_hWnd, kStepPictures), STM_GETIMAGE, IMAGE_BITMAP, 0);
        };
        const LRESULT first = shown();
        ASSERT_NE(0, first);
        int objects = -1;
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(round);
            t::Click(::GetDlgItem(s.m_hWnd, ID_WIZBACK));
            ASSERT_EQ(1, s.GetActiveIndex());
            Next(s);
            ASSERT_EQ(2, s.GetActiveIndex());
            EXPECT_EQ(first, shown());
            // The first round only sets the mark, because going back for the first time may still
            // create objects that are then kept. From the second round on the number must stand
            // still.
            if (round == 0)
                objects = t::GdiObjectCount();
            else
                EXPECT_EQ(objects, t::GdiObjectCount());
        }
    });
}

// Called when a lock can't be had. Returning 0 gives up at once, so Lock comes back with 0 and the
// test does not wait for the wizard to let go.
int WizardGiveUpLock(CSQLDB*, const char*, int) { return 0; }

// While the wizard shows vouchers no one else can take the unposted tables
// exclusively; closing the wizard gives them back, and a page 1 without
// vouchers gives them back at once.
TEST_P(RecordWizardTest, TheSharedLockIsHeldWhileTheWizardShowsVouchers)
{
    for (bool vouchers : {true, false}) {
        SCOPED_TRACE(vouchers ? "with vouchers" : "without");
        ASSERT_NO_FATAL_FAILURE(Fresh());
        if (vouchers)
            MakeJanuary();
        LogIn();
        const std::string names = CMqCwDB::SQLLockNames("UnregMain UnregSub").GetString();
        // A second connection to the same year database plays another user. Its retry function has
        // to be set before the first attempt at the lock.
        CSQLDB other;
        ASSERT_EQ(0, other.Open(Set().YearName().c_str(), "", "", ""));
        other.SetRetryLockFunc(reinterpret_cast<void*>(&WizardGiveUpLock));
        mx::CMessageBoxResponder boxes([](const CString&) {});
        bool refused = false;
        Run([&](CCertificRecordSheet& s) {
            EXPECT_EQ(vouchers, s.m_sharedLock.Held());
            refused = other.Lock(names.c_str(), 2, 0) == 0;
            // When the lock is granted, it is given back straight away, so the attempt after the
            // wizard has closed starts from a clean state.
            if (!refused)
                other.UnLock(names.c_str(), 2);
        });
        EXPECT_EQ(vouchers, refused);
        // Run has returned, so the wizard is closed. The exclusive lock must be granted now in
        // both cases, whoever held the tables before.
        ASSERT_NE(0, other.Lock(names.c_str(), 2, 0)) << "the shared lock was not released";
        other.UnLock(names.c_str(), 2);
    }
}

// The navigator's runner opens the wizard modally; its title bar shows the
// first page's caption.
TEST_P(RecordWizardTest, TheNavigatorRunsTheWizard)
{
    LogIn();
    // The set has no vouchers, so the wizard may have something to say while it loads. Boxes are
    // let through, as only the window itself is tested.
    mx::CMessageBoxResponder boxes([](const CString&) {});
    std::string caption;
    t::SetDialogScript("CCertificRecordSheet", [&](CWnd* w) {
        char text[64] = {};
        ::GetWindowText(w->m_hWnd, text, sizeof text);
        caption = text;
        // The sheet opens without a parent or owner window when the navigator runs it.
        EXPECT_EQ(nullptr, ::GetParent(w->m_hWnd));
        // The progress control: hidden, at the bottom left of the client area.
        HWND progress = ::GetDlgItem(w->m_hWnd, CCertificRecordSheet::IDC_PROGRESS);
        ASSERT_NE(nullptr, progress);
        EXPECT_FALSE(::IsWindowVisible(progress));
        // Window rectangles come in screen coordinates. Both are mapped to the sheet's client
        // area, as two points each, so they can be compared with each other and with the client
        // rectangle.
        RECT client{}, rc{}, back{};
        ::GetClientRect(w->m_hWnd, &client);
        ::GetWindowRect(progress, &rc);
        ::MapWindowPoints(nullptr, w->m_hWnd, reinterpret_cast<POINT*>(&rc), 2);
        ::GetWindowRect(::GetDlgItem(w->m_hWnd, ID_WIZBACK), &back);
        ::MapWindowPoints(nullptr, w->m_hWnd, reinterpret_cast<POINT*>(&back), 2);
        EXPECT_EQ(30, rc.left);
        EXPECT_EQ(250, rc.right);
        EXPECT_EQ(14, rc.bottom - rc.top);
        EXPECT_LT(rc.right, back.left);  // left of the buttons, in their band
        EXPECT_LT(rc.top, back.bottom);
        EXPECT_GT(rc.bottom, back.top);
        EXPECT_LE(rc.bottom, client.bottom);
        // The script has to end the modal run itself. The cancel it clicks is also the result the
        // navigator's runner must hand back.
        t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
    EXPECT_EQ(IDCANCEL, RunCertificWindow(CertificWindow::Record));
    EXPECT_EQ("记帐", caption);
}

// Runs the fixture's tests once per engine; the two suites of plain range tests above need no
// database and are not part of it.
DBTEST_ENGINES(RecordWizardTest);

}  // namespace
