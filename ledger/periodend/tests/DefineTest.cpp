// Guards the transfer definition windows against pairs of accounts that do
// not correspond (shape, department and project accounting, detail against
// parent), a modification that edits in place or leaves part of itself
// behind, numbers taken twice, and deletes that leave lines behind.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "ControlHost.h"
#include "CourceEntryDlg.h"
#include "DefineCostingDlg.h"
#include "DefineExchgSheet.h"
#include "DefineParallelDlg.h"
#include "CommonDialogs.h"
#include "DefineSelfDlg.h"
#include "MxCodePage.h"
#include "Formula.h"
#include "FormulaWizard.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "SheetView.h"
#include "TransferStore.h"
#include "PrintedText.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using namespace mx::termdeal;
using basetest::TableRows;
using termdealtest::PrintedText;

// Fixture shared by the tests of the transfer definition dialogs. A modal dialog blocks the
// command that opens it, so a test first registers a script for that dialog and then sends the
// command; the script runs inside the open dialog and must end by closing it. The outcome is then
// read back from the database with Cell, TableRows or the helpers below.
class DefineTest : public basetest::CSetTest
{
protected:
    void Prepare() override
    {
        // The application is initialised before the sheet's control windows are registered, and
        // both come before any test opens a dialog that holds a sheet.
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
    }
    void Fill() override
    {
        // The parent 1406 gets details ending in 01 and 03, while the tests use 140501 and 140502
        // under 1405, so these two parents do not correspond. All six accounts share the name 商品,
        // which gives the exchange test a name that must be resolved in the account choice, with
        // six rows to choose from.
        for (const char* code : {"1321", "132101", "132102", "1406", "140601", "140603"})
            ASSERT_TRUE(m_set.AddAccount(code, "商品", "资产", true));
        ASSERT_TRUE(m_set.AddAccount("6401", "主营业务成本", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("6061", "汇兑损益", "损益", true));
        // 4103 is the parent and 410301 its detail. The profit-and-loss test needs both, because
        // it refuses the parent itself and accepts the detail.
        ASSERT_TRUE(m_set.AddAccount("4103", "本年利润", "权益", false));
        ASSERT_TRUE(m_set.AddAccount("410301", "未分配", "权益", false));
    }
    // The tests build their CTransferStore on g_pDB, so it must point at the set's database before
    // a test body runs.
    void SetUpSet() override { ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName)); }
    void TearDownSet() override
    {
        // The armed statement failure and the registered scripts are static state that outlives a
        // test. A fatal assertion can leave a test before its own reset, so both are cleared here,
        // or the next test would inherit them.
        CMqCwTrans::FailStatement(0);
        t::ClearDialogScripts();
    }
    std::string Definitions()
    {
        // Gives the count of corresponding transfers (byType 20) and the count of their lines,
        // joined by a bar. One stored pair reads 1|2, its header and two lines, and none reads
        // 0|0.
        return Cell("SELECT COUNT(*) FROM AutoMain WHERE byType = 20") + "|" +
               Cell("SELECT COUNT(*) FROM AutoSub WHERE lAutoId IN (SELECT lAutoId FROM AutoMain WHERE byType = 20)");
    }
    // The definitions without their ids: number, sign, documents,
    // frequency, and each line's account and role.
    std::string Content()
    {
        // Leaves the ids out so that a definition and its replacement under new ids compare equal.
        // A query that fails gives an empty string, which no stored definition equals.
        std::string out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        // The join turns each line's account id into its code. Ordering by number and then bDirect
        // fixes the line order, so for one transfer the line with bDirect 0 comes first whatever
        // order the lines were inserted in.
        if (m_set.Year().GetData("SELECT m.sTranId, m.sSign, m.nDocu, m.nInterval, m.sDigest, c.sCode, s.bDirect, "
                                 "s.sDigest FROM AutoMain m JOIN AutoSub s ON s.lAutoId = m.lAutoId JOIN Code c ON "
                                 "c.lId = s.lCodeId WHERE m.byType = 20 ORDER BY m.sTranId, s.bDirect",
                                 cells, cols, rows) == 0) {
            // The cells form one flat array, row after row. With eight columns, indexes 0 to 6 are
            // followed by a comma and index 7 by a line break, because (7 + 1) % 8 is 0. The text
            // is copied out before the buffer is released.
            for (int i = 0; i < rows * cols; ++i)
                out += std::string(cells[i] ? cells[i] : "NULL") + ((i + 1) % cols ? "," : "\n");
            m_set.Year().ReleaseBuffer(cells, cols, rows);
        }
        return out;
    }
    // Runs the list window; the script sees it started.
    void Run(const std::function<void(CTDefineParallelDlg&)>& script)
    {
        // The script lambda captures the dialog by reference, which holds because DoModal returns
        // before this function does. A fatal assertion inside the passed script returns from that
        // script alone, so the 50010 after it is still sent and the window still closes.
        CTDefineParallelDlg dlg(nullptr);
        t::SetDialogScript(CTDefineParallelDlg::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
            dlg.SendMessage(WM_COMMAND, 50010);
        });
        dlg.DoModal();
        t::ClearDialogScripts();
    }
    // The directory dialog's answer (add or modify): number and summary
    // typed, the monthly frequency, OK; Cancel after a refused OK.
    static void Directory(const std::string& number, const std::string& digest, bool refused)
    {
        // The strings are captured by value because the script runs later, when the command under
        // test opens the dialog and this function has long returned. Capturing them by reference
        // would leave the script with dead parameters.
        t::SetDialogScript(CTDirectoryDlg::IDD, [=](CWnd* w) {
            mx::ui::PumpMessages();
            t::TypeText(w->GetDlgItem(CTDirectoryDlg::IDC_NUMBER)->m_hWnd, number.c_str());
            t::TypeText(w->GetDlgItem(CTDirectoryDlg::IDC_DIGEST)->m_hWnd, digest.c_str());
            // Index 1 of this list is 每月一次, stored as nInterval 3. The add dialog for
            // corresponding transfers reaches the same stored value with index 2, so the two
            // indexes cannot be exchanged.
            t::SelectItem(w->GetDlgItem(CTDirectoryDlg::IDC_INTERVAL)->m_hWnd, 1);
            w->SendMessage(WM_COMMAND, IDOK);
            // A refused OK leaves the dialog open, and the command that opened it would not
            // return. An accepted OK has already closed it, so Cancel is sent just for the refused
            // case.
            if (refused)
                w->SendMessage(WM_COMMAND, IDCANCEL);
        });
    }
    // The add dialog's answer: the fields typed, then OK; a refused OK
    // leaves it open, and Cancel ends it.
    void Answer(const char* number, const char* out, const char* in, int interval, bool refused = false)
    {
        // A null text or a negative interval leaves that field as the dialog filled it, so three
        // nulls and -1 confirm a modification unchanged. The pointers themselves are captured, not
        // their text, so a caller must pass strings that still exist when the dialog opens; the
        // literals used here do.
        t::SetDialogScript(CTParallelAddDlg::IDD, [=](CWnd* w) {
            mx::ui::PumpMessages();
            if (number)
                t::TypeText(w->GetDlgItem(CTParallelAddDlg::IDC_NUMBER)->m_hWnd, number);
            if (out)
                t::TypeText(w->GetDlgItem(CTParallelAddDlg::IDC_OUT)->m_hWnd, out);
            if (in)
                t::TypeText(w->GetDlgItem(CTParallelAddDlg::IDC_IN)->m_hWnd, in);
            if (interval >= 0)
                t::SelectItem(w->GetDlgItem(CTParallelAddDlg::IDC_INTERVAL)->m_hWnd, interval);
            w->SendMessage(WM_COMMAND, IDOK);
            if (refused)
                w->SendMessage(WM_COMMAND, IDCANCEL);
        });
    }
};

// The pair check, case by case.
TEST_P(DefineTest, PairsMustCorrespondLeafByLeaf)
{
    // The department book goes on the detail 132102, while the case 1405/1321 names just the
    // parents. Its expected message therefore shows that the check looks at the details below a
    // parent too.
    Exec("UPDATE Code SET sAssBook = 'C' WHERE sCode = '132102'");
    struct
    {
        // Each row gives the account in, the account out, the expected message and the field it
        // points at; an empty message means the pair is accepted. 1405 and 1002 pass as parents
        // whose details correspond, while 1405 and 1406 fail because one side has a detail 02
        // where the other has 03.
        const char *in, *out, *message;
        EPairField field;
    } const cases[] = {
        {"140501", "140502", "", EPairField::None},
        {"1405", "1002", "", EPairField::None},
        {"1405", "1406", "科目1405和1406不同构", EPairField::InAccount},
        {"1405", "140501", "转入科目和转出科目不同构", EPairField::InAccount},
        {"1405", "1321", "转帐凭证一方不包含部门核算!", EPairField::InAccount},
        {"6602", "6401", "转帐凭证一方不包含部门核算!", EPairField::InAccount},
        {"1001", "1221", "转帐凭证不能包含个人和单位往来凭证", EPairField::OutAccount},
        {"9999", "1001", "非法的科目", EPairField::InAccount},
        {"1001", "1001", "转入科目和转出科目不能相同!", EPairField::InAccount},
        {"", "1001", "转入科目不能为空!", EPairField::InAccount},
        {"1001", "", "转出科目不能为空!", EPairField::OutAccount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.in) + "/" + c.out);
        // Message and field start afresh in each case, so a value left by the previous pair cannot
        // satisfy the comparison. The return value, the text and the field must agree: true goes
        // with an empty message and EPairField::None.
        CString message;
        EPairField field = EPairField::None;
        EXPECT_EQ(!*c.message, CheckParallelPair(g_pDB, c.in, c.out, message, field));
        EXPECT_STREQ(c.message, message.GetString());
        EXPECT_EQ(c.field, field);
    }
}

// Add, a refused duplicate, an unchanged modification (the same content
// under new ids, the counters moving on), and delete, through the window.
TEST_P(DefineTest, CorrespondingDefinitionsThroughTheirWindow)
{
    // A box that no queued answer covers is handed to this callback and fails the test. An
    // expected box therefore needs its Push before the command that raises it.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    std::string before, counters;
    Run([&](CTDefineParallelDlg& d) {
        EXPECT_EQ(0, d.m_nRows);
        // With nothing defined the sheet still has a row 1, kept hidden, and the command 50004
        // stays disabled. Both are checked again in effect after the add, when the row holds data
        // and the button is enabled.
        EXPECT_TRUE(d.m_sheet.GetRowHidden(1));
        EXPECT_FALSE(d.m_pToolBar->IsButtonEnabled(50004));
        Answer("1", "140502", "140501", 2);
        d.SendMessage(WM_COMMAND, 50002);
        ASSERT_EQ(1, d.m_nRows);
        EXPECT_EQ("140502", std::string(d.m_sheet.GetTextRC(1, 2).GetString()));
        EXPECT_EQ("每月一次", std::string(d.m_sheet.GetTextRC(1, 6).GetString()));
        EXPECT_TRUE(d.m_pToolBar->IsButtonEnabled(50004));

        // The same number again is refused, and nothing is written.
        boxes.Push(IDOK);
        // The pair 1405/1002 is accepted by the pair check on its own, so the reused number 1 is
        // what this refusal rests on. The count 1|2 afterwards shows that neither a header nor a
        // line was added.
        Answer("1", "1405", "1002", -1, true);
        d.SendMessage(WM_COMMAND, 50002);
        EXPECT_STREQ("编号重复", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("1|2", Definitions());

        // Content and counters are taken before the modification. A double click opens it with
        // nothing typed, and the result must read the same while the header id and the last
        // AutoSub id have both grown, which an edit in place would not do. The ids are compared as
        // numbers, since as text 10 sorts before 9.
        before = Content();
        counters = Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'AutoSub'");
        const std::string oldId = Cell("SELECT lAutoId FROM AutoMain WHERE byType = 20");
        Answer(nullptr, nullptr, nullptr, -1);
        d.OnDblClickSheet(1, 2);
        EXPECT_EQ(before, Content());
        EXPECT_LT(std::stol(oldId), std::stol(Cell("SELECT lAutoId FROM AutoMain WHERE byType = 20")));
        EXPECT_LT(std::stol(counters), std::stol(Cell("SELECT lLastId FROM ABIdTable WHERE sTable = 'AutoSub'")));
        EXPECT_EQ("1|2", Definitions());
        // No mouse selection while the pointer is over the heading band.
        CWnd* view = mx::ui::GetControlWindow(d.m_sheet.m_hWnd);
        ASSERT_NE(nullptr, view);
        // The pointer starts on the heading at y 20, moves to the rows at 40 and returns to the
        // heading at 30. The last step shows that the permission is withdrawn again and not just
        // granted once.
        for (const auto& [y, allowed] : {std::pair{20, false}, std::pair{40, true}, std::pair{30, false}}) {
            t::MouseMoveTo(view->m_hWnd, 60, y);
            EXPECT_EQ(allowed, !!d.m_sheet.GetAllowSelections()) << "y " << y;
        }
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/DefineParallel.png").c_str()));
        // PrintedText performs the print command and returns the text that was printed. The
        // expected words are converted first, because that text is UTF-8 while the literals are
        // not.
        const std::string printed = PrintedText("parallelprint", [&] { d.SendMessage(WM_COMMAND, 50000); });
        for (const char* want : {"对应结转一览表", "编号", "转出科目", "140502", "140501"})
            EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8(want))) << want << "\n"
                                                                         << printed;

        // The toggle changes the same column from codes to names, so the cell that held 140502 now
        // shows that account's name.
        d.OnToggle();
        EXPECT_EQ("乙商品", std::string(d.m_sheet.GetTextRC(1, 2).GetString()));

        // The delete asks for confirmation, so its answer is queued first. It works on the active
        // row, hence the active cell is set before the command is sent.
        boxes.Push(IDOK);
        d.m_sheet.SetActiveCell(1, 1);
        d.SendMessage(WM_COMMAND, 50003);
        EXPECT_EQ("0|0", Definitions());
        EXPECT_EQ(0, d.m_nRows);
    });
    // Checked after the window has closed, from the content captured before the modification.
    // Neither sign nor summary was typed in the add dialog, so 记 and 对应结转 are values the window
    // supplied, and 3 is the stored monthly frequency.
    EXPECT_EQ("1,记,0,3,对应结转,140501,0,对应结转\n1,记,0,3,对应结转,140502,1,对应结转\n", before);
}

// A modification fails at any statement: the old definition stays whole.
TEST_P(DefineTest, AFailedModificationKeepsTheOldDefinition)
{
    CTransfer t;
    t.strTranId = "7";
    t.kind = ETransferKind::Corresponding;
    t.strSign = "转";
    t.strDigest = "对应结转";
    // The first pass builds the line in with 140501 and bDirect false, the second the line out
    // with 140502 and bDirect true. A line refers to its account by id, so the code is looked up
    // first.
    for (bool out : {false, true}) {
        CTransferLine l;
        l.lCodeId = std::stol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + (out ? "140502" : "140501") +
                                   "'"));
        l.strDigest = "对应结转";
        l.bDirect = out;
        l.bNullFormulas = true;
        t.lines.push_back(l);
    }
    CTransferStore store(g_pDB);
    ASSERT_TRUE(store.Add(t));
    // Add writes the new id into the transfer it is given, so lAutoId is read after the call.
    const LONG old = t.lAutoId;
    const std::string rows = TableRows(m_set, {"AutoMain", "AutoSub"});
    // One successful replacement is run to learn how many statements it takes, and that count
    // bounds the loop below. The second replacement then makes t the stored definition again, so
    // t.lAutoId is the id the failing attempts must aim at.
    CTransfer renewed = t;
    ASSERT_TRUE(store.ReplaceWithNew(old, renewed));
    const int statements = CMqCwTrans::Statements();
    ASSERT_TRUE(store.ReplaceWithNew(renewed.lAutoId, t));
    const std::string now = TableRows(m_set, {"AutoMain", "AutoSub"});
    for (int k = 1; k <= statements; ++k) {
        SCOPED_TRACE(k);
        // A replacement writes the new id into its argument, as the use of renewed.lAutoId above
        // shows. Each attempt therefore works on a copy, and t keeps the id that is really stored.
        CTransfer again = t;
        CMqCwTrans::FailStatement(k);
        EXPECT_FALSE(store.ReplaceWithNew(t.lAutoId, again));
        // The failure is disarmed before the tables are read back. Both tables are compared whole,
        // ids included, so a deleted old line or a half-written new one would show at the
        // statement number k named in the trace.
        CMqCwTrans::FailStatement(0);
        EXPECT_EQ(now, TableRows(m_set, {"AutoMain", "AutoSub"}));
    }
    // The rows from before the two successful replacements must differ from the present ones,
    // since the ids have changed. This proves that the comparison in the loop would notice a
    // replacement.
    EXPECT_NE(rows, now);
}

// The wizard's texts, family by family: exactly the language's syntax, and
// every one accepted by the language's own check.
TEST_P(DefineTest, WizardTextsAreFormulasOfTheirFamily)
{
    // The index picks the function with its period and side: 0 is QM by month, 5 is FS by month on
    // the debit side, 8 is FS by year on the credit side. Family 1 puts W and family 2 puts S
    // before the name, but JG and CE stay bare. For index 11 the code field holds the number
    // itself.
    struct
    {
        int family, index;
        const char *code, *dept, *text;
    } const cases[] = {
        {0, 10, "", "", "CE()"},
        {0, 11, "2.5", "", "2.5"},
        {0, 0, "6602", "", "QM(\"6602\",\"月\")"},
        {0, 0, "6602", "行政部", "QM(\"6602\",\"月\",\"行政部\")"},
        {0, 1, "1001", "", "QC(\"1001\",\"年\")"},
        {0, 4, "1001", "", "JE(\"1001\",\"月\")"},
        {0, 5, "6602", "行政部", "FS(\"6602\",\"月\",\"借\",\"行政部\")"},
        {0, 8, "6602", "", "FS(\"6602\",\"年\",\"贷\")"},
        {0, 9, "1001", "", "JG(\"1001\")"},
        {1, 5, "100202", "", "WFS(\"100202\",\"月\",\"借\")"},
        {1, 9, "100202", "", "JG(\"100202\")"},
        {1, 6, "6602", "行政部", "WFS(\"6602\",\"月\",\"贷\",\"行政部\")"},
        {2, 3, "6602", "行政部", "SJE(\"6602\",\"年\",\"行政部\")"},
        {2, 0, "140501", "", "SQM(\"140501\",\"月\")"},
        {2, 10, "", "", "CE()"},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CString text = BuildFormulaText({MakeFormulaTerm(c.family, c.index, c.code, c.dept)});
        EXPECT_STREQ(c.text, text.GetString());
        // The text is checked under the family it was built for, because the accepted function
        // names depend on that family.
        EXPECT_TRUE(IsFormulaValidate(text, c.family));
    }
    // The operator stored in a term joins it to the term after it. The asterisk of the first term
    // thus stands before 0.5 and the plus of the second before JG, and the last term carries none.
    const CString chained = BuildFormulaText(
        {MakeFormulaTerm(0, 0, "6602", "", "*"), MakeFormulaTerm(0, 11, "0.5", "", "+"), MakeFormulaTerm(0, 9, "1001", "")});
    EXPECT_STREQ("QM(\"6602\",\"月\")*0.5+JG(\"1001\")", chained.GetString());
    EXPECT_TRUE(IsFormulaValidate(chained, 0));
}

// The wizard through its pages: a department term chained to a JG term; an
// account without department accounting leaves its department out.
TEST_P(DefineTest, WizardPagesBuildTheChainedText)
{
    struct
    {
        const char* account;
        const char* text;
    } const runs[] = {
        {"1001", "FS(\"1001\",\"月\",\"借\")+JG(\"1001\")"},
        {"6602", "FS(\"6602\",\"月\",\"借\",\"行政部\")+JG(\"1001\")"},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const auto& r : runs) {
        SCOPED_TRACE(r.account);
        CFormulaWizardSheet sheet("公式向导", nullptr, 0);
        sheet.m_nFormulaKind = 0;
        // The wizard sheet is scripted under its class name, whereas the dialogs are scripted
        // under their template id.
        t::SetDialogScript("CFormulaWizardSheet", [&](CWnd*) {
            mx::ui::PumpMessages();
            // Choice 5 is FS by month on the debit side, the same index as in the table of the
            // preceding test.
            sheet.m_page1.Choose(5);
            mx::ui::PumpMessages();
            if (*r.account == '6') {
                EXPECT_TRUE(t::RenderToPng(sheet.m_hWnd, (t::OutputFolder() + "/FormulaWizard1.png").c_str()));
            }
            sheet.PressButton(PSBTN_NEXT);
            mx::ui::PumpMessages();
            CFormulaWizardPage2& p2 = sheet.m_page2;
            // Page 2 must exist and be visible before its controls are used; otherwise GetDlgItem
            // would have no window to look in. The assertion ends the script at this point.
            ASSERT_TRUE(p2.GetSafeHwnd() && ::IsWindowVisible(p2.m_hWnd));
            t::TypeText(p2.GetDlgItem(CFormulaWizardPage2::IDC_ACCOUNT)->m_hWnd, r.account);
            // Typing the account does not settle the department field by itself here: CheckAccount
            // is called first, and the field's state is read after it. It must be enabled for
            // 6602, which keeps departments, and disabled for 1001.
            EXPECT_TRUE(p2.CheckAccount());
            const bool dept = p2.GetDlgItem(CFormulaWizardPage2::IDC_DEPT)->IsWindowEnabled() != FALSE;
            EXPECT_EQ(*r.account == '6', dept);
            if (dept)
                t::TypeText(p2.GetDlgItem(CFormulaWizardPage2::IDC_DEPT)->m_hWnd, "行政部");
            // With the continue box ticked, Next stores the first term and leads back to page 1
            // instead of ending the wizard. One term in m_terms at this point confirms it, and the
            // second is added by Finish.
            t::Click(p2.GetDlgItem(CFormulaWizardPage2::IDC_CONTINUE)->m_hWnd);
            if (*r.account == '6') {
                EXPECT_TRUE(t::RenderToPng(sheet.m_hWnd, (t::OutputFolder() + "/FormulaWizard2.png").c_str()));
            }
            sheet.PressButton(PSBTN_NEXT);
            mx::ui::PumpMessages();
            EXPECT_EQ(1u, sheet.m_terms.size());
            sheet.m_page1.Choose(9);
            sheet.PressButton(PSBTN_NEXT);
            mx::ui::PumpMessages();
            // The same page 2 serves the second term, so the account is typed anew. The JG term
            // must come out without the department typed for the first one, and the plus between
            // the terms is the wizard's own, as the script picks no operator.
            t::TypeText(p2.GetDlgItem(CFormulaWizardPage2::IDC_ACCOUNT)->m_hWnd, "1001");
            sheet.PressButton(PSBTN_FINISH);
            mx::ui::PumpMessages();
            // An empty formula means that Finish was refused and the sheet is still open. Cancel
            // then lets DoModal return, so the test fails on the result below instead of waiting
            // for ever.
            if (sheet.m_strFormula.IsEmpty())
                sheet.PressButton(PSBTN_CANCEL);
        });
        const INT_PTR result = sheet.DoModal();
        t::ClearDialogScripts();
        EXPECT_EQ(ID_WIZFINISH, result);
        EXPECT_STREQ(r.text, sheet.m_strFormula.GetString());
    }
}

// The custom window: a header through the directory (numbers unique), lines
// through the entry dialogs with a wizard text, a one-sided transfer refused
// on Esc, which saves and stays; a failed save keeps the stored lines; delete
// by account.
TEST_P(DefineTest, CustomTransfersThroughTheirWindow)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    const auto directory = &DefineTest::Directory;
    // A line: its account, then the entry dialog (the formula typed, or built
    // by the wizard when wizard is set).
    const auto line = [](const char* code, int direct, const char* formula, bool wizard) {
        // Command 50033 opens two dialogs in turn, the account first and then the entry, so both
        // scripts are registered before it is sent. They capture by value because this lambda has
        // returned by the time they run.
        t::SetDialogScript(CTEntryCodeDlg::IDD, [=](CWnd* w) {
            mx::ui::PumpMessages();
            t::TypeText(w->GetDlgItem(CTEntryCodeDlg::IDC_CODE)->m_hWnd, code);
            w->SendMessage(WM_COMMAND, IDOK);
        });
        t::SetDialogScript(CTSelfEntryDlg::IDD, [=](CWnd* w) {
            mx::ui::PumpMessages();
            t::TypeText(w->GetDlgItem(CTSelfEntryDlg::IDC_DIGEST)->m_hWnd, "期末结转");
            t::SelectItem(w->GetDlgItem(CTSelfEntryDlg::IDC_DIRECT)->m_hWnd, direct);
            if (wizard) {
                // The wizard opens from inside the entry dialog, so its script must be registered
                // before IDC_WIZARD is sent. That message returns once the wizard has closed, and
                // the following OK takes the formula it delivered.
                t::SetDialogScript("CFormulaWizardSheet", [=](CWnd* ws) {
                    mx::ui::PumpMessages();
                    auto* sheet = static_cast<CFormulaWizardSheet*>(ws);
                    sheet->m_page1.Choose(0);
                    mx::ui::PumpMessages();
                    sheet->PressButton(PSBTN_NEXT);
                    mx::ui::PumpMessages();
                    t::TypeText(sheet->m_page2.GetDlgItem(CFormulaWizardPage2::IDC_ACCOUNT)->m_hWnd, code);
                    sheet->PressButton(PSBTN_FINISH);
                    mx::ui::PumpMessages();
                });
                w->SendMessage(WM_COMMAND, CTSelfEntryDlg::IDC_WIZARD);
            } else {
                t::TypeText(w->GetDlgItem(CTSelfEntryDlg::IDC_FORMULA)->m_hWnd, formula);
            }
            w->SendMessage(WM_COMMAND, IDOK);
        });
    };
    const std::string lines = "SELECT COUNT(*) FROM AutoSub s JOIN AutoMain m ON m.lAutoId = s.lAutoId WHERE "
                              "m.byType = 10";
    CTDefineSelfDlg dlg(nullptr);
    t::SetDialogScript(CTDefineSelfDlg::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        CTDefineSelfDlg& d = dlg;
        directory("001", "结转管理费用", false);
        d.SendMessage(WM_COMMAND, 50002);
        ASSERT_EQ(1u, d.m_transfers.size());
        EXPECT_EQ("1", Cell("SELECT nInterval FROM AutoMain WHERE byType = 10") == "3" ? "1" : "0");
        boxes.Push(IDOK);
        directory("001", "重复", true);
        d.SendMessage(WM_COMMAND, 50002);
        EXPECT_STREQ("转帐序号重复, 请重新输入!", boxes.Boxes().back().text.GetString());
        EXPECT_STREQ("提示信息", boxes.Boxes().back().caption.GetString());

        line("6602", 0, "", true);
        d.SendMessage(WM_COMMAND, 50033);
        ASSERT_EQ(1u, d.m_transfers[0].lines.size());
        EXPECT_STREQ("QM(\"6602\",\"月\")", d.m_transfers[0].lines[0].strFormula.GetString());
        // Two answers are queued because Esc and the cancel command each try to save and are each
        // refused. The single line is a debit, index 0 in the side list, so the box reports the
        // missing credit account, and no line has reached the database.
        boxes.Push(IDOK);
        boxes.Push(IDOK);
        t::PressKey(d.m_hWnd, VK_ESCAPE);
        EXPECT_STREQ("本凭证未定义贷方科目, 凭证不平, 请修改!", boxes.Boxes().back().text.GetString());
        d.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_STREQ("本凭证未定义贷方科目, 凭证不平, 请修改!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("0", Cell(lines));
        // The credit line completes the transfer, so the same cancel command now saves. Both lines
        // are stored, the changed flag is cleared and the window remains open.
        line("1001", 1, "JG()", false);
        d.SendMessage(WM_COMMAND, 50033);
        d.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_FALSE(d.m_bChanged);
        EXPECT_EQ("2", Cell(lines));
        EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AutoSub WHERE sFormula = 'QM(\"6602\",\"月\")'"));
        EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));

        // A third line whose save fails: the two stored lines stay.
        // typed by hand: a month number as the period
        line("100201", 1, "QM(\"100201\",\"1\")", false);
        d.SendMessage(WM_COMMAND, 50033);
        // The snapshot holds the two stored lines while the third exists in memory alone. A save
        // that removed the old lines without restoring them after a failure would change it.
        const std::string stored = TableRows(m_set, {"AutoSub"});
        for (int k = 1; k <= 4; ++k) {
            boxes.Push(IDOK);
            CMqCwTrans::FailStatement(k);
            d.SendMessage(WM_COMMAND, IDCANCEL);
            CMqCwTrans::FailStatement(0);
            // The changed flag must stay set after a failed save, because the next attempt depends
            // on it. Once the loop has disarmed the failure, the same command stores all three
            // lines.
            EXPECT_TRUE(d.m_bChanged) << k;
            EXPECT_EQ(stored, TableRows(m_set, {"AutoSub"})) << k;
        }
        d.SendMessage(WM_COMMAND, IDCANCEL);
        EXPECT_EQ("3", Cell(lines));
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/DefineSelf.png").c_str()));
        // The whole command bar fits the window: 退出 is reached.
        if (d.m_pToolBar) {
            // The right edge of the exit button is measured against the client area. The index is
            // asserted first, since a negative one would mean the bar has no such command and
            // there would be no rectangle to read.
            RECT client{}, exit{};
            d.GetClientRect(&client);
            const int at = d.m_pToolBar->CommandToIndex(50010);
            ASSERT_GE(at, 0);
            ASSERT_TRUE(d.m_pToolBar->GetItemRect(at, &exit));
            EXPECT_LE(exit.right, client.right);
        }
        const std::string printed = PrintedText("selfprint", [&] { d.SendMessage(WM_COMMAND, 50000); });
        for (const char* want : {"自动转帐一览表", "转帐序号：001", "转帐摘要：结转管理费用", "发生频度：每月一次",
                                 "科目编码", "6602", "QM(\"6602\",\"月\")", "JG()", "100201"})
            EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8(want))) << want << "\n"
                                                                         << printed;

        // Delete by account, then the save.
        t::SetDialogScript(CTDeleteEntryDlg::IDD, [](CWnd* w) {
            mx::ui::PumpMessages();
            t::Click(w->GetDlgItem(CTDeleteEntryDlg::IDC_BY_CODE)->m_hWnd);
            t::TypeText(w->GetDlgItem(CTDeleteEntryDlg::IDC_CODE)->m_hWnd, "100201");
            w->SendMessage(WM_COMMAND, IDOK);
        });
        // The delete asks for a yes. Afterwards just the lines in memory are checked, 2 of 3; they
        // reach the database through the save that 50010 performs on leaving, which the count
        // after DoModal confirms.
        boxes.Push(IDYES);
        d.SendMessage(WM_COMMAND, 50034);
        EXPECT_EQ(2u, d.m_transfers[0].lines.size());
        d.SendMessage(WM_COMMAND, 50010);
    });
    dlg.DoModal();
    t::ClearDialogScripts();
    EXPECT_EQ("2", Cell(lines));
}

// Either combo of the custom-transfer window (the numbers, the summaries)
// shows the transfer chosen in it once the shown one's lines are saved; when
// they cannot be, the combo goes back to the shown transfer.
TEST_P(DefineTest, EitherComboShowsTheChosenTransferOnceTheShownOneIsSaved)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CTDefineSelfDlg dlg(nullptr);
    t::SetDialogScript(CTDefineSelfDlg::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        CTDefineSelfDlg& d = dlg;
        Directory("001", "结转一", false);
        d.SendMessage(WM_COMMAND, 50002);
        Directory("002", "结转二", false);
        d.SendMessage(WM_COMMAND, 50002);
        ASSERT_EQ(2u, d.m_transfers.size());
        const struct
        {
            const char* name;
            CComboBox* combo;
        } combos[] = {{"numbers", &d.m_cbNumbers}, {"summaries", &d.m_cbDigests}};
        for (const auto& c : combos) {
            SCOPED_TRACE(c.name);
            // Exactly two transfers exist, so 1 - shown is the index of the other one. If 1 is
            // shown first, this round ends on 0, and the next round starts from there with the
            // other combo.
            const int shown = d.m_nCurrent, other = 1 - shown;
            // Nothing has changed yet, so no save stands in the way. The shown transfer and both
            // combos must move together, whichever combo was used.
            t::SelectItem(c.combo->m_hWnd, other);
            EXPECT_EQ(other, d.m_nCurrent);
            EXPECT_EQ(other, d.m_cbNumbers.GetCurSel());
            EXPECT_EQ(other, d.m_cbDigests.GetCurSel());
            // A debit line alone cannot be saved: the choice is undone.
            CTransferLine debit;
            // The line is put straight into the transfer now shown, and the changed flag is set by
            // hand, because that flag is what makes the next choice save first. The save is
            // refused for the missing credit side, so both the shown transfer and the combo stay
            // at the other index.
            debit.bDirect = true;
            d.m_transfers[static_cast<size_t>(other)].lines.push_back(debit);
            d.m_bChanged = true;
            boxes.Push(IDOK);
            t::SelectItem(c.combo->m_hWnd, shown);
            ASSERT_FALSE(boxes.Boxes().empty());
            EXPECT_STREQ("本凭证未定义贷方科目, 凭证不平, 请修改!", boxes.Boxes().back().text.GetString());
            EXPECT_EQ(other, d.m_nCurrent);
            EXPECT_EQ(other, c.combo->GetCurSel());
            // The line and the flag are taken back so that the next round, or the exit after the
            // last one, has no refused save ahead of it.
            d.m_transfers[static_cast<size_t>(other)].lines.pop_back();
            d.m_bChanged = false;
        }
        d.SendMessage(WM_COMMAND, 50010);
    });
    dlg.DoModal();
    t::ClearDialogScripts();
    // An answer still queued would mean that an expected refusal showed no box.
    EXPECT_EQ(0u, boxes.Remaining());
}

// The directory: numbers unique among the custom transfers only (a
// corresponding transfer's number is free), a modification that keeps its
// number passes and one that takes another's is refused; the summary holds
// 30 bytes of the system code page; without a voucher category neither
// dialog works.
TEST_P(DefineTest, DirectoryNumbersSummariesAndCategories)
{
    // A corresponding transfer takes the number 001 first. The custom transfer 001 added below
    // must still be accepted, which shows that the duplicate check stays within one kind.
    CTransfer pair;
    pair.strTranId = "001";
    pair.kind = ETransferKind::Corresponding;
    pair.strSign = "转";
    pair.strDigest = "对应结转";
    for (const char* code : {"140501", "140502"}) {
        CTransferLine l;
        l.lCodeId = std::stol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'"));
        l.strDigest = pair.strDigest;
        // The sixth character tells the two codes apart: 140502 ends in 2 and becomes the line
        // with bDirect true, 140501 the one with false.
        l.bDirect = code[5] == '2';
        l.bNullFormulas = true;
        pair.lines.push_back(l);
    }
    ASSERT_TRUE(CTransferStore(g_pDB).Add(pair));
    // 16 characters of two bytes each: the field keeps the first 15.
    const std::string fifteen = "一二三四五六七八九十甲乙丙丁戊";
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CTDefineSelfDlg dlg(nullptr);
    t::SetDialogScript(CTDefineSelfDlg::IDD, [&](CWnd*) {
        mx::ui::PumpMessages();
        // The summary typed is 16 characters, or 32 bytes, and the field holds 30. The sixteenth,
        // 己, must be dropped whole, so the stored value measures exactly 30 bytes.
        Directory("001", fifteen + "己", false);
        dlg.SendMessage(WM_COMMAND, 50002);
        Directory("002", "结转费用", false);
        dlg.SendMessage(WM_COMMAND, 50002);
        ASSERT_EQ(2u, dlg.m_transfers.size());
        EXPECT_EQ(1, dlg.m_nCurrent);
        EXPECT_EQ(30u, Cell("SELECT sDigest FROM AutoMain WHERE sTranId = '001' AND byType = 10").size());
        // The condition travels inside the table name, which limits the rows to the custom
        // transfers.
        EXPECT_EQ(basetest::TableRows(m_set, {"AutoMain WHERE byType = 10"}).find("己"), std::string::npos);

        boxes.Push(IDOK);
        // The transfer 002 is the one shown, as m_nCurrent 1 confirmed. Giving it the number 001
        // is refused, while keeping its own 002 passes with a summary of exactly 30 bytes, the
        // longest that fits.
        Directory("001", "改", true);
        dlg.SendMessage(WM_COMMAND, 50004);
        EXPECT_STREQ("转帐序号重复, 请重新输入!", boxes.Boxes().back().text.GetString());
        Directory("002", fifteen, false);
        dlg.SendMessage(WM_COMMAND, 50004);
        EXPECT_EQ(fifteen, Cell("SELECT sDigest FROM AutoMain WHERE sTranId = '002' AND byType = 10"));

        // No voucher category: the add dialog is not opened, the modify
        // dialog closes at once; nothing changes.
        const std::string before = basetest::TableRows(m_set, {"AutoMain", "AutoSub"});
        Exec("DELETE FROM Sign");
        boxes.Push(IDOK);
        // The script may be called when the window is already gone, so each use of the handle is
        // guarded by IsWindow. A dialog that is still visible is reported as a failure and then
        // cancelled, so that the test can go on.
        t::SetDialogScript(CTDirectoryDlg::IDD, [](CWnd* w) {
            if (::IsWindow(w->m_hWnd) && ::IsWindowVisible(w->m_hWnd))
                ADD_FAILURE() << "the directory dialog stays without a category";
            if (::IsWindow(w->m_hWnd))
                w->SendMessage(WM_COMMAND, IDCANCEL);
        });
        dlg.SendMessage(WM_COMMAND, 50002);
        // Adding and modifying answer a missing category with different texts, so the text also
        // tells which of the two commands raised the box.
        EXPECT_STREQ("凭证类别未定义,\n请在「凭证处理」内定义.", boxes.Boxes().back().text.GetString());
        boxes.Push(IDOK);
        dlg.SendMessage(WM_COMMAND, 50004);
        EXPECT_STREQ("请先设置凭证类别!", boxes.Boxes().back().text.GetString());
        EXPECT_EQ(before, basetest::TableRows(m_set, {"AutoMain", "AutoSub"}));
        dlg.SendMessage(WM_COMMAND, 50010);
    });
    dlg.DoModal();
    t::ClearDialogScripts();
    // The three boxes are the duplicate number, the add without a category and the modification
    // without one.
    EXPECT_EQ(3u, boxes.Boxes().size());
    EXPECT_EQ("1", Cell("SELECT COUNT(*) FROM AutoMain WHERE sTranId = '001' AND byType = 20"));
}

// The exchange definition: a refused posting account, a name several
// accounts share chosen in the account choice, the mark moved by a later
// account; the flags written only where the choice changed.
TEST_P(DefineTest, ExchangeDefinitionMarksOneAccountAndFlagsTheChosen)
{
    const std::string marked = "SELECT sCode FROM Code WHERE byTrans = 5";
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // Presses Next after typing the account. The page changes just when the entry is accepted, so
    // going back for another try needs PSBTN_BACK first, but a refused entry does not.
    const auto next = [](CTDefineExchgSheet& s, const char* text) {
        t::TypeText(s.m_page1.GetDlgItem(CTDefineExchgPage1::IDC_ACCOUNT)->m_hWnd, text);
        s.PressButton(PSBTN_NEXT);
        mx::ui::PumpMessages();
    };
    int chosen = 0;
    // This script serves the account choice, which is expected for the shared name 商品. Column 1
    // shows the account and column 2 its parent, empty for a first-level account. Double-clicking
    // row 2 picks 132101, the code the mark is then checked against.
    t::SetDialogScript(CTSubjectSelectDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        auto* d = dynamic_cast<CTSubjectSelectDlg*>(w);
        ASSERT_NE(nullptr, d);
        ++chosen;
        EXPECT_EQ(6, d->m_nRows);
        EXPECT_EQ("商品", std::string(d->m_sheet.GetTextRC(2, 1).GetString()));  // 132101 under 1321
        EXPECT_EQ("商品", std::string(d->m_sheet.GetTextRC(2, 2).GetString()));
        EXPECT_EQ("", std::string(d->m_sheet.GetTextRC(1, 2).GetString()));  // 1321, a first-level account
        d->OnDblClickSheet(2, 1);
    });
    std::string before;
    CTDefineExchgSheet sheet("Wizard", nullptr, 0);
    t::SetDialogScript("CTDefineExchgSheet", [&](CWnd*) {
        mx::ui::PumpMessages();
        boxes.Push(IDOK);
        next(sheet, "100202");
        EXPECT_STREQ("汇兑损益入帐科目不能包含辅助帐类和数量外币帐类!", boxes.Boxes().back().text.GetString());
        // Cell gives a question mark when a query finds no row, so this says that the refused
        // account left nothing marked.
        EXPECT_EQ("?", Cell(marked));
        next(sheet, "商品");
        EXPECT_EQ(1, chosen);
        EXPECT_EQ("132101", Cell(marked));
        sheet.PressButton(PSBTN_BACK);
        mx::ui::PumpMessages();
        // One account alone carries the name 汇兑损益, so 6061 is found from its name, and the mark
        // moves to it from 132101.
        next(sheet, "汇兑损益");
        EXPECT_EQ("6061", Cell(marked));
        CTDefineExchgPage2& p2 = sheet.m_page2;
        ASSERT_EQ(1, p2.m_nRows);
        EXPECT_EQ("100202", std::string(p2.m_sheet.GetTextRC(1, 1).GetString()));
        EXPECT_TRUE(t::RenderToPng(sheet.m_hWnd, (t::OutputFolder() + "/DefineExchange.png").c_str()));
        before = Cell("SELECT bExchange FROM Code WHERE sCode = '100202'");
        // A double click on any of these columns flips the choice. Two flips cancel out, so
        // finishing must leave the stored flag as it was; the third flip, followed by the real
        // Finish, must reverse it.
        p2.OnDblClickSheet(1, 1);
        p2.OnDblClickSheet(1, 2);
        EXPECT_TRUE(p2.OnWizardFinish());
        EXPECT_EQ(before, Cell("SELECT bExchange FROM Code WHERE sCode = '100202'"));
        p2.OnDblClickSheet(1, 3);
        sheet.PressButton(PSBTN_FINISH);
        mx::ui::PumpMessages();
    });
    EXPECT_EQ(ID_WIZFINISH, sheet.DoModal());
    t::ClearDialogScripts();
    // The engines return a boolean as 1, t or true, so both values are reduced to a plain bool
    // before they are compared.
    const auto on = [](const std::string& v) { return v == "1" || v == "t" || v == "true"; };
    EXPECT_NE(on(before), on(Cell("SELECT bExchange FROM Code WHERE sCode = '100202'")));
}

// The profit-and-loss entry, refusal by refusal, then one transfer added in
// one transaction (lAutoId its own id) and the duplicates it then refuses.
TEST_P(DefineTest, ProfitAndLossEntryRefusesAndAddsOnePair)
{
    // The rows build on each other and their order matters. The row with the empty message stores
    // number 1 with 6401, and the refusals of the repeated number and the repeated account after
    // it depend on that. The unknown account 9999 answers with one text before the accepted row
    // and with another after it.
    struct
    {
        const char *number, *account, *profit, *message;
    } const cases[] = {
        {"", "6401", "410301", "编号不能为空"},
        {"1", "", "410301", "[损益类科目]不能为空"},
        {"1", "6401", "", "[利润类科目]不能为空"},
        {"1", "9999", "410301", "科目 9999 非法"},
        {"1", "1001", "410301", "[损益类科目]必须为[损益类]科目"},
        {"1", "6401", "1001", "[利润科目]必须是指定本年利润科目[4103]的下级科目"},
        {"1", "6401", "4103", "[利润科目]必须是末级科目"},
        {"1", "6401", "410301", ""},
        {"1", "6602", "410301", "编号不能重复!"},
        {"2", "6401", "410301", "损益类科目不能重复!"},
        {"2", "9999", "410301", "非法的科目"},
    };
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.number) + "/" + c.account + "/" + c.profit);
        CTCourceEntryDlg dlg(nullptr);
        // The year's profit account must be set before the dialog runs, because the profit entry
        // is judged against it: 1001 is not below 4103, 4103 itself is not a detail, and 410301
        // satisfies both rules.
        dlg.m_strYearProfit = "4103";
        dlg.m_strSign = "转";
        // The responder serves all the cases, so its list of boxes keeps growing. Each case
        // compares against the length at its own start: one more for a refusal, none for the
        // accepted row.
        const size_t shown = boxes.Boxes().size();
        t::SetDialogScript(CTCourceEntryDlg::IDD, [&](CWnd* w) {
            mx::ui::PumpMessages();
            t::TypeText(w->GetDlgItem(CTCourceEntryDlg::IDC_NUMBER)->m_hWnd, c.number);
            t::TypeText(w->GetDlgItem(CTCourceEntryDlg::IDC_ACCOUNT)->m_hWnd, c.account);
            t::TypeText(w->GetDlgItem(CTCourceEntryDlg::IDC_PROFIT)->m_hWnd, c.profit);
            if (*c.message)
                boxes.Push(IDOK);
            w->SendMessage(WM_COMMAND, IDOK);
            if (*c.message)
                w->SendMessage(WM_COMMAND, IDCANCEL);
        });
        EXPECT_EQ(*c.message ? IDCANCEL : IDOK, dlg.DoModal());
        t::ClearDialogScripts();
        if (*c.message) {
            ASSERT_EQ(shown + 1, boxes.Boxes().size());
            EXPECT_STREQ(c.message, boxes.Boxes().back().text.GetString());
        } else {
            EXPECT_EQ(shown, boxes.Boxes().size());
            // The query selects lId by lAutoId, so equality with m_lAutoId shows that the header
            // row carries the same number in both columns.
            EXPECT_EQ(std::to_string(dlg.m_lAutoId),
                      Cell("SELECT lId FROM AutoMain WHERE byType = 30 AND lAutoId = " + std::to_string(dlg.m_lAutoId)));
            EXPECT_EQ("6401", Cell("SELECT c.sCode FROM AutoSub s JOIN Code c ON c.lId = s.lCodeId WHERE s.bDirect <> 0 "
                                   "AND s.lAutoId = " +
                                   std::to_string(dlg.m_lAutoId)));
        }
    }
}

// A TEST_P body does not run until its suite is instantiated, which gives the DefineTest cases
// their parameters.
DBTEST_ENGINES(DefineTest);

// The sales-cost setup: its refusals leave the marks alone; an accepted
// choice moves the three marks in one write and lists the month's figures,
// partners paired by their code below the parents though ids and codes run
// in different orders.
class CostingTest : public DefineTest
{
protected:
    // The base accounts are created first, because this test set marks 140601 and uses 1321, both
    // of which come from there.
    void Fill() override
    {
        DefineTest::Fill();
        // 140702 is created before 140701, so the ids run against the codes and pairing by id
        // would give wrong partners. The character at index 4 is the terminator in a four-digit
        // code, so the parents get no unit and the six-digit details get 件.
        for (const char* code : {"1407", "140702", "140701"})
            ASSERT_TRUE(m_set.AddAccount(code, "库存", "资产", true, code[4] ? "件" : ""));
        for (const char* code : {"6081", "608101", "608102"})
            ASSERT_TRUE(m_set.AddAccount(code, "收入", "损益", false, code[4] ? "件" : ""));
        // 6481 has details ending in 01 and 02 like 1407 and 6081, while 6482 has 01 and 03 and
        // serves the refused shape.
        for (const char* code : {"6481", "648101", "648102", "6482", "648201", "648203"})
            ASSERT_TRUE(m_set.AddAccount(code, "成本", "损益", true));
        // An account with a quantity but no details: it passes the quantity check and then fails
        // to match the shape of 6081.
        ASSERT_TRUE(m_set.AddAccount("1408", "单件库存", "资产", true, "件"));
        // The figures give unit costs of 1000 / 80 = 12.5 for 140701 and 600 / 20 = 30 for 140702.
        // With 30 and 5 pieces sold, the costs to carry over are 375 and 150.
        Voucher("2003-01-05 记 140701 借 1000 数量=80 / 4001 贷 1000 posted");
        Voucher("2003-01-06 记 140702 借 600 数量=20 / 4001 贷 600 posted");
        Voucher("2003-01-07 记 1001 借 375 / 608101 贷 375 数量=30 posted");
        Voucher("2003-01-08 记 1001 借 100 / 608102 贷 100 数量=5 posted");
        // One mark is set beforehand, so a refusal has something to leave alone and the accepted
        // choice something to move.
        Exec("UPDATE Code SET byTrans = 2 WHERE sCode = '140601'");
    }
    // Reads the stock, income and cost marks (byTrans 2, 3 and 4) as one string, with a question
    // mark where no account carries the mark.
    std::string Marks() { return Cell("SELECT sCode FROM Code WHERE byTrans = 2") + "|" + Cell("SELECT sCode FROM Code WHERE byTrans = 3") + "|" + Cell("SELECT sCode FROM Code WHERE byTrans = 4"); }
    // Runs the setup with the three codes typed and OK pressed (then Cancel
    // when it stays open); its list is not opened.
    void Setup(const char* stock, const char* income, const char* cost)
    {
        CTDefineCostingDlg dlg(nullptr);
        dlg.m_bShowList = false;
        t::SetDialogScript(CTDefineCostingDlg::IDD, [&](CWnd* w) {
            mx::ui::PumpMessages();
            t::TypeText(w->GetDlgItem(CTDefineCostingDlg::IDC_STOCK)->m_hWnd, stock);
            t::TypeText(w->GetDlgItem(CTDefineCostingDlg::IDC_INCOME)->m_hWnd, income);
            t::TypeText(w->GetDlgItem(CTDefineCostingDlg::IDC_COST)->m_hWnd, cost);
            w->SendMessage(WM_COMMAND, IDOK);
            // An accepted OK closes the window, so Cancel is sent just when the window still
            // exists and is visible.
            if (::IsWindow(w->m_hWnd) && w->IsWindowVisible())
                w->SendMessage(WM_COMMAND, IDCANCEL);
        });
        dlg.DoModal();
        t::ClearDialogScripts();
    }
};

TEST_P(CostingTest, RefusalsLeaveTheMarksAndTheAcceptedChoiceMovesThem)
{
    const std::string before = Marks();
    EXPECT_EQ("140601|?|?", before);  // no revenue or cost account marked yet
    // Each row is built to pass the checks before the one it names. 1321 has details without a
    // unit, 1408 has a unit but no details, and 6482 has a detail 03 where 6081 has 02.
    const struct
    {
        const char *stock, *income, *cost, *message;
    } refused[] = {
        {"", "6081", "6481", "库存商品科目必须有数量!"},  // the edit keeps the marked 140601
        {"9999", "6081", "6481", "库存商品科目错误"},
        {"1321", "6081", "6481", "库存商品科目下的明细科目必须有数量"},
        {"1408", "6081", "6481", "库存商品科目和商品销售收入科目不同构"},
        {"1407", "", "6481", "商品销售收入科目不能为空!"},
        {"1407", "6081", "6482", "科目6081和6482不同构"},
        {"1407", "6081", "", "商品销售成本科目不能为空!"},
        {"1407", "6081", "1407", "科目不能相同!"},
        {"1407", "6081", "6081", "科目不能相同!"},
        {"1407", "1321", "6481", "商品销售收入科目下的明细科目必须有数量"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.message);
        // A new responder for each case keeps its list to that case's boxes, so exactly one box is
        // expected.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        Setup(c.stock, c.income, c.cost);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
        EXPECT_EQ(before, Marks());
    }
    {
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        Setup("1407", "6081", "6481");
        EXPECT_TRUE(boxes.Boxes().empty());
    }
    EXPECT_EQ("1407|6081|6481", Marks());
    // Marks reads one account for each mark, so the count is what shows that 140601 lost its old
    // mark and no fourth account is left with one.
    EXPECT_EQ("3", Cell("SELECT COUNT(*) FROM Code WHERE byTrans BETWEEN 2 AND 4"));
    // Confirms that the ids really run against the codes. If they ran together, the list test
    // below could not tell pairing by code from pairing by id.
    EXPECT_GT(std::atol(Cell("SELECT lId FROM Code WHERE sCode = '140701'").c_str()),
              std::atol(Cell("SELECT lId FROM Code WHERE sCode = '140702'").c_str()))
        << "the fixture's ids run against the codes";
}

// A stock account keeping a person, unit, department or project book is
// refused for it; a journal or bank book is no such book, and the setup goes
// on to its next check.
TEST_P(CostingTest, AStockAccountKeepingAnObjectBookIsRefused)
{
    // R and E pass the book check and reach the shape check, which 1408 fails for want of details.
    // Every case thus ends in one box, and its text shows which check was reached.
    const struct
    {
        const char *assBook, *message;
    } cases[] = {
        {"A", "库存商品科目不能包含辅助帐类!"},
        {"B", "库存商品科目不能包含辅助帐类!"},
        {"C", "库存商品科目不能包含辅助帐类!"},
        {"BD", "库存商品科目不能包含辅助帐类!"},
        {"R", "库存商品科目和商品销售收入科目不同构"},
        {"E", "库存商品科目和商品销售收入科目不同构"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.assBook);
        Exec(std::string("UPDATE Code SET sAssBook = '") + c.assBook + "' WHERE sCode = '1408'");
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        Setup("1408", "6081", "6481");
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ(c.message, boxes.Boxes()[0].text.GetString());
    }
}

TEST_P(CostingTest, TheListShowsTheMonthsFiguresPairedByCode)
{
    // The marks are set through the store, in the order stock, income, cost, so that the list can
    // be opened without going through the setup dialog.
    ASSERT_TRUE(CTransferStore(g_pDB).SetSalesCostMarks(std::atol(Cell("SELECT lId FROM Code WHERE sCode = '1407'").c_str()),
                                                        std::atol(Cell("SELECT lId FROM Code WHERE sCode = '6081'").c_str()),
                                                        std::atol(Cell("SELECT lId FROM Code WHERE sCode = '6481'").c_str())));
    // The oracle: the inventory's money over its quantity, the revenue's
    // quantity on its credit side, by plain SQL over AccSum.
    const auto money = [&](const char* code, const char* what) {
        return m_set.MoneyCell(std::string("SELECT ") + what + " FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND a.byPeroid = 1 AND c.sCode = '" + code + "'");
    };
    const auto qty = [&](const char* code, const char* what) {
        return std::atof(Cell(std::string("SELECT ") + what + " FROM AccSum a, Code c WHERE a.lCodeId = c.lId AND a.byPeroid = 1 AND c.sCode = '" + code + "'").c_str());
    };
    CTCostingListDlg list(nullptr);
    t::SetDialogScript(CTCostingListDlg::IDD, [&](CWnd* w) {
        mx::ui::PumpMessages();
        ASSERT_EQ(2u, list.m_rows.size());
        const struct
        {
            // Partners share the digits below their parents: 648101 takes its price from 140701
            // and its quantity from 608101. Sheet rows count from 1 while this array counts from
            // 0, hence r - 1.
            const char *cost, *stock, *income;
        } pairs[] = {{"648101", "140701", "608101"}, {"648102", "140702", "608102"}};
        for (LONG r = 1; r <= 2; ++r) {
            const auto& p = pairs[r - 1];
            SCOPED_TRACE(p.cost);
            EXPECT_STREQ(p.cost, list.m_sheet.GetTextRC(r, 1).GetString());
            EXPECT_STREQ("件", list.m_sheet.GetTextRC(r, 3).GetString());
            // MoneyCell returns money in ten-thousandths, so 1000 over a quantity of 80 comes out
            // as 10,000,000 / 80 / 10000 = 12.5. Stock counts its debit side as increase, while
            // the quantity sold below counts the credit side.
            const double price = static_cast<double>(money(p.stock, "a.mBegin + a.mDebet - a.mCredit")) /
                                 qty(p.stock, "a.dAmtBegin + a.dAmtDebet - a.dAmtCredit") / 10000;
            const double sold = qty(p.income, "a.dAmtBegin + a.dAmtCredit - a.dAmtDebet");
            EXPECT_DOUBLE_EQ(sold, list.m_sheet.GetNumberRC(r, 4));
            EXPECT_DOUBLE_EQ(price, list.m_sheet.GetNumberRC(r, 5));
            // The amounts are compared as whole cents, since the list may hold a rounded amount
            // where the product here is not rounded.
            EXPECT_EQ(std::llround(sold * price * 100), std::llround(list.m_sheet.GetNumberRC(r, 6) * 100));
        }
        // Two fixed figures back up the calculation above, worked out from the vouchers: 1000 / 80
        // for the first row's price and 5 * 30 for the second row's amount.
        EXPECT_DOUBLE_EQ(12.5, list.m_sheet.GetNumberRC(1, 5));
        EXPECT_DOUBLE_EQ(150, list.m_sheet.GetNumberRC(2, 6));
        EXPECT_TRUE(list.m_sheet.GetColHidden(2));
        // The command swaps the visible column between 1 and 2. It is sent a second time below so
        // that the codes show again, because the printout is searched for 648102.
        w->SendMessage(WM_COMMAND, 50021);
        EXPECT_TRUE(list.m_sheet.GetColHidden(1));
        EXPECT_FALSE(list.m_sheet.GetColHidden(2));
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, (t::OutputFolder() + "/CostingList.png").c_str()));
        w->SendMessage(WM_COMMAND, 50021);
        const std::string printed = PrintedText("costingprint", [&] { list.Print(0); });
        EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8("销售成本结转一览表"))) << printed;
        EXPECT_NE(std::string::npos, printed.find("648102")) << printed;
        EXPECT_NE(std::string::npos, printed.find("150.00")) << printed;
        w->SendMessage(WM_COMMAND, 50010);
    });
    list.DoModal();
}

// The derived fixture is a test suite of its own, so the instantiation of DefineTest does not
// cover it.
DBTEST_ENGINES(CostingTest);

}  // namespace
