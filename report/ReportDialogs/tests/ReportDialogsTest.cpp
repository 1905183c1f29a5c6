// Guards the report's formula dialogs driven through their controls: the
// wizard's road to a ledger formula with an account picked in the tree and
// its exact storage text, the auxiliary kinds' fields, a project picked as
// its code, the cash-flow days from the calendar as "MM-DD" with the start
// after the end refused as dates (not texts), the math, round and
// statistics dialogs, and the formula list.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "ArgFunctionDlgs.h"
#include "CalendarControl.h"
#include "ControlHost.h"
#include "Controls.h"
#include "FormulaDlgs.h"
#include "FormulaText.h"
#include "LedgerFunctionDlgs.h"
#include "MxClock.h"
#include "MxGrid.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "OleDispatchDriver.h"
#include "ReferDlgs.h"
#include "ReportDB.h"
#include "SetTest.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using localsql::EngineKind;

// The pictures of the SQLite run are kept under the program's output
// folder itself; each case's own folder holds its copy too.
std::string Png(const char* name, bool bShared)
{
    // MX_TEST_OUT may be unset, so the pointer is tested before a string is made from it; the
    // picture then goes to the case's own folder.
    const char* out = std::getenv("MX_TEST_OUT");
    return (bShared && out ? std::string(out) : t::OutputFolder()) + "/" + name;
}

// An id the dialog lacks gives a null handle, so an id used in a check must match the dialog's
// template.
HWND Item(CWnd* w, int id) { return ::GetDlgItem(w->m_hWnd, id); }

// Returns a copy, so a text read while the dialog is open can still be compared after it has
// closed.
CString TextOf(CWnd* w, int id)
{
    CString s;
    w->GetDlgItemText(id, s);
    return s;
}

// Selects the tree item of that text.
void PickTree(CReferTreeDlg* d, const char* text)
{
    // The text is the item's whole label, such as "1001 库存现金", not the bare code. On a miss the
    // ASSERT leaves this helper alone: the calling script goes on with the old selection.
    HTREEITEM h = d->m_tree.FindMatchItem(text);
    ASSERT_NE(h, nullptr) << text;
    // The item is scrolled into view first, so a picture rendered after the pick shows it.
    // Selecting through the control lets the dialog's selection hook run, which the marks read by
    // the tests depend on.
    d->m_tree.EnsureVisible(h);
    d->m_tree.SelectItem(h);
}

// Runs the dialogs against a test database on the engine given by the parameter. Dialogs are
// driven by scripts registered under their template id, since DoModal does not return to the test
// until the dialog ends; expected message boxes are answered in advance through m_boxes.
class ReportDialogsTest : public basetest::CSetTest
{
protected:
    ReportDialogsTest() { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        // The dialogs read through this pointer; while it is null ReadRows fails and the trees
        // stay empty. It is borrowed from the fixture, so TearDownSet sets it back to null.
        g_pReportDB = g_pDB;
        // The two items give the grid its rows 1 and 2 and make 0101 and 0102 existing codes; 0199
        // in the checks below must stay absent.
        Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (1, '0101', '销售收款', 0, "
             "'01', 0)");
        Exec("INSERT INTO IoCashItem (lId, sItemCode, sItemName, bClose, sClassCode, lOther) VALUES (2, '0102', '购货付款', 0, "
             "'01', 0)");
    }
    void TearDownSet() override
    {
        // The scripts capture locals of the test by reference, so none may be left to run in a
        // later test.
        t::ClearDialogScripts();
        g_pReportDB = nullptr;
    }
    // A box for which no answer was pushed becomes a test failure carrying its text, so an
    // unexpected message cannot pass unnoticed. Push an answer before the step that raises a box.
    mx::CMessageBoxResponder m_boxes{[](const CString& p) { ADD_FAILURE() << p.GetString(); }};
};

// Four dialogs nest here: the formula dialog opens the wizard, the wizard the account function,
// and that one the account tree. The scripts are set before the outermost DoModal, and each click
// that opens a dialog comes back when that dialog has closed.
TEST_P(ReportDialogsTest, WizardBuildsALedgerFormulaWithAnAccountPickedInTheTree)
{
    std::vector<std::string> marks;
    t::SetDialogScript(CFunctionWizardDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(TextOf(w, 1050), CString("期初余额."));
        EXPECT_EQ(TextOf(w, 1029), CString("下一步"));
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, Png("Wizard.png", false).c_str()));
        // One engine alone writes the shared picture, so runs on other engines do not overwrite
        // it.
        if (GetParam() == EngineKind::Sqlite) {
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, Png("Wizard.png", true).c_str()));
        }
        // Nothing was selected in the lists, so this goes on with the wizard's starting choice,
        // QC.
        t::Click(Item(w, 1029));
    });
    t::SetDialogScript(CAccountFunctionDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(TextOf(w, 1109), CString("QC"));
        EXPECT_EQ(TextOf(w, 1020), CString("001(甲公司)"));
        EXPECT_FALSE(::IsWindowEnabled(Item(w, 1020)));
        EXPECT_FALSE(::IsWindowEnabled(Item(w, 1077)));  // no account yet: no auxiliary codes
        // The click returns after the account tree has closed, so the next line can already read
        // the chosen code from the field.
        t::Click(Item(w, 1047));
        EXPECT_EQ(TextOf(w, 1000), CString("1001"));
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, Png("AccountFunction.png", false).c_str()));
        if (GetParam() == EngineKind::Sqlite) {
            EXPECT_TRUE(t::RenderToPng(w->m_hWnd, Png("AccountFunction.png", true).c_str()));
        }
        t::Click(Item(w, IDOK));
    });
    t::SetDialogScript(CCodeReferDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CCodeReferDlg*>(w);
        PickTree(d, "1001 库存现金");
        EXPECT_TRUE(t::RenderToPng(w->m_hWnd, Png("CodeRefer.png", false).c_str()));
        // The order of the ids is the order of the expected vector at the end of the test: 2610
        // comes last, so its "√" is the eighth entry. The texts are collected now because the
        // controls are gone once the dialog closes.
        for (const int id : {2614, 1018, 1011, 2607, 2609, 2612, 2613, 2610})
            marks.emplace_back(TextOf(w, id).GetString());
        // The accept button of this dialog is 8045, not IDOK.
        t::Click(Item(w, 8045));
    });
    t::SetDialogScript(CFormulaDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(TextOf(w, 1004), CString("B3"));
        // When this click returns, the wizard's function is already in the formula; the next click
        // accepts the whole text.
        t::Click(Item(w, 1030));
        t::Click(Item(w, IDOK));
    });
    CFormulaDlg dlg;
    dlg.m_strCell = "B3";
    // Starting from a filled cell shows that the function is joined on with "+": "A1" becomes
    // "A1+QC(...)" instead of being replaced.
    dlg.m_strFormula = "A1";
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_strFormula, CString("A1+QC(\"1001\",\"年\",\"\",\"\",\"\")"));
    // The display text and the storage text differ just in the period here: "年" is stored as
    // "~c4ea", while the empty direction and codes stay as empty quotes.
    EXPECT_EQ(EncodeFormulaText(dlg.m_strFormula), CString("A1+QC(\"1001\",\"~c4ea\",\"\",\"\",\"\")"));
    // 1001 is kept with the journal mark alone.
    EXPECT_EQ(marks, (std::vector<std::string>{"", "", "", "", "", "", "", "√"}));
}

// The account tree: five classes at most (a sixth is left out, and its
// accounts with it), an account's marks shown, a class item no answer.
TEST_P(ReportDialogsTest, AccountTreeShowsFiveClassesAndTheMarks)
{
    // The new class is the sixth, one more than the tree shows. Moving account 6602 into it in the
    // next statement gives an account that must vanish together with its class.
    Exec("INSERT INTO zCodeClass (lId, byTrade, lNum, sClsName, bClsDirect, sCol6, bDebitSide, bCol8) VALUES (6, 0, 6, "
         "'共同', 1, '', 1, 0)");
    Exec("UPDATE Code SET sType = '共同' WHERE sCode = '6602'");
    std::vector<std::string> top, marks;
    t::SetDialogScript(CCodeReferDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CCodeReferDlg*>(w);
        // Walks the root items alone. Six are expected: "常用" in front, then the five classes.
        for (HTREEITEM h = d->m_tree.GetRootItem(); h; h = d->m_tree.GetNextSiblingItem(h))
            top.emplace_back(d->m_tree.GetItemText(h).GetString());
        EXPECT_EQ(d->m_tree.FindMatchItem("6602 管理费用"), nullptr);
        PickTree(d, "5001 生产成本");
        for (const int id : {2614, 1018, 1011, 2607, 2609, 2612, 2613, 2610})
            marks.emplace_back(TextOf(w, id).GetString());
        // Account 5001 left "√" in 1011 and 2609. Moving on to a class must clear the marks, which
        // the check on 1011 proves.
        PickTree(d, "资产");
        EXPECT_EQ(TextOf(w, 1011), CString(""));
        t::Click(Item(w, 8045));
        EXPECT_TRUE(::IsWindow(w->m_hWnd));  // a class is no answer
        PickTree(d, "140501 甲商品");
        EXPECT_EQ(TextOf(w, 2612), CString("√"));  // a quantity unit
        t::Click(Item(w, 8045));
    });
    CCodeReferDlg dlg;
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(top, (std::vector<std::string>{"常用", "资产", "负债", "权益", "成本", "损益"}));
    EXPECT_EQ(marks, (std::vector<std::string>{"", "", "√", "", "√", "", "", ""}));
    EXPECT_EQ(dlg.m_strCode, CString("140501"));
    EXPECT_EQ(dlg.m_strName, CString("甲商品"));
    // The id is compared with what the database itself holds for the code, as text because Cell
    // returns text; the test then does not depend on how the ids were given out.
    EXPECT_EQ(std::to_string(dlg.m_lCodeId), Cell("SELECT lId FROM Code WHERE sCode = '140501'"));
}

TEST_P(ReportDialogsTest, WizardCategoriesBackAndCancel)
{
    // The date category finishes at once; 上一步 of an argument dialog keeps
    // the wizard open; 取消 of one ends it.
    int round = 0;
    // One script serves both wizards; round tells them apart. Round 0 takes a function without
    // arguments, round 1 goes into the ABS dialog twice.
    t::SetDialogScript(CFunctionWizardDlg::IDD, [&](CWnd* w) {
        if (round == 0) {
            t::SelectItem(Item(w, 1002), 3);
            // The button's caption follows the category: a function of this one needs no argument
            // dialog, so the button finishes with "DAY_MX()" at once.
            EXPECT_EQ(TextOf(w, 1029), CString("完成"));
            t::SelectItem(Item(w, 1003), 2);
            t::Click(Item(w, 1029));
        } else {
            t::SelectItem(Item(w, 1002), 1);
            t::SelectItem(Item(w, 1003), 3);  // ABS
            t::Click(Item(w, 1029));          // back
            EXPECT_TRUE(::IsWindow(w->m_hWnd));
            EXPECT_EQ(TextOf(w, 1050), CString("求绝对值."));
            t::Click(Item(w, 1029));  // cancel
        }
    });
    int abs = 0;
    // 340 is the template the ABS dialog runs on. The counter makes its first showing answer with
    // 1028 (back) and the second with IDCANCEL; the final value 2 proves that the dialog really
    // opened both times.
    t::SetDialogScript(340, [&](CWnd* w) { t::Click(Item(w, abs++ == 0 ? 1028 : IDCANCEL)); });
    CFunctionWizardDlg a;
    ASSERT_EQ(a.DoModal(), IDOK);
    EXPECT_EQ(a.m_strFunction, CString("DAY_MX()"));
    round = 1;
    CFunctionWizardDlg b;
    EXPECT_EQ(b.DoModal(), IDCANCEL);
    EXPECT_EQ(abs, 2);
    // A cancelled wizard closes the formula dialog, the cell unchanged.
    t::SetDialogScript(CFunctionWizardDlg::IDD, [&](CWnd* w) { t::Click(Item(w, IDCANCEL)); });
    // From here on the wizard's script just cancels, taking the place of the one set above for the
    // same template.
    t::SetDialogScript(CFormulaDlg::IDD, [&](CWnd* w) { t::Click(Item(w, 1030)); });
    CFormulaDlg f;
    f.m_strFormula = "A1";
    EXPECT_EQ(f.DoModal(), IDCANCEL);
    // An empty formula is refused.
    m_boxes.Push(IDOK);
    // The refusal must leave the dialog open, so the script checks that the window still exists
    // and then cancels to let DoModal return.
    t::SetDialogScript(CFormulaDlg::IDD, [&](CWnd* w) {
        t::Click(Item(w, IDOK));
        EXPECT_TRUE(::IsWindow(w->m_hWnd));
        t::Click(Item(w, IDCANCEL));
    });
    CFormulaDlg e;
    EXPECT_EQ(e.DoModal(), IDCANCEL);
    // ASSERT, not EXPECT, because the next line indexes the first box and would read past the end
    // of an empty list.
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, CString("公式不能为空！"));
}

// Typing a new account into 1000 changes the labels and the enabled state of the code fields at
// once, without leaving the field. The script walks through accounts of different kinds in one
// dialog, so state left over from the previous account would show.
TEST_P(ReportDialogsTest, AccountFieldsFollowTheAuxiliaryKindAndAProjectGivesItsCode)
{
    t::SetDialogScript(CProjectReferDlg::IDD, [&](CWnd* w) {
        PickTree(static_cast<CReferTreeDlg*>(w), "002 二号工程");
        t::Click(Item(w, IDOK));
    });
    t::SetDialogScript(CAccountFunctionDlg::IDD, [&](CWnd* w) {
        EXPECT_FALSE(::IsWindowEnabled(Item(w, 1012)));  // SQM has no direction
        t::TypeText(Item(w, 1000), "5001");
        EXPECT_EQ(TextOf(w, 1078), CString("部门："));
        EXPECT_EQ(TextOf(w, 1079), CString("项目："));
        EXPECT_TRUE(::IsWindowEnabled(Item(w, 1036)));
        t::TypeText(Item(w, 1000), "1122");
        EXPECT_EQ(TextOf(w, 1078), CString("单位："));
        EXPECT_FALSE(::IsWindowEnabled(Item(w, 1036)));
        EXPECT_TRUE(::IsWindowEnabled(Item(w, 1004)));
        // A code is typed first so that the change to 1001, which keeps no auxiliary codes, has
        // something to clear. A field that was merely disabled would carry "001" into the formula.
        t::TypeText(Item(w, 1004), "001");
        t::TypeText(Item(w, 1000), "1001");
        EXPECT_FALSE(::IsWindowEnabled(Item(w, 1004)));
        EXPECT_EQ(TextOf(w, 1004), CString(""));
        t::TypeText(Item(w, 1000), "6001");
        // Opens the project tree, whose script picks "002 二号工程"; the field receives the code
        // alone.
        t::Click(Item(w, 1048));
        EXPECT_EQ(TextOf(w, 1004), CString("002"));
        ::SetWindowText(Item(w, 1019), "21");
        t::Click(Item(w, IDOK));
    });
    CAccountFunctionDlg d;
    d.m_strName = "SQM";
    // The marks in angle brackets are filled from the fields: 6001, 21, 002 and an empty second
    // code give SQM("6001","21","002",""). The format has no <方向>, which is why the direction
    // field was disabled.
    d.m_strFormat = "SQM(<科目>,<会计期>,<编码1>,<编码2>)";
    ASSERT_EQ(d.DoModal(), IDOK);
    EXPECT_EQ(d.m_strFunction, CString("SQM(\"6001\",\"21\",\"002\",\"\")"));

    // FS starts on 借; an empty code is refused with the focus on it.
    m_boxes.Push(IDOK);
    // The first OK comes with no account typed: the box pushed above answers the refusal and the
    // focus returns to 1000. The same dialog is then completed, so a refusal must not spoil a
    // later OK.
    t::SetDialogScript(CAccountFunctionDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(TextOf(w, 1012), CString("借"));
        t::Click(Item(w, IDOK));
        EXPECT_EQ(::GetFocus(), Item(w, 1000));
        t::TypeText(Item(w, 1000), "1221");
        t::Click(Item(w, IDOK));
    });
    CAccountFunctionDlg fs;
    fs.m_strName = "FS";
    // The square brackets mark an optional argument and must not reach the result: with the
    // starting values "年" and "借" the text becomes FS("1221","年","借","","").
    fs.m_strFormat = "FS(<科目>,<会计期>[,<方向>],<编码1>,<编码2>)";
    ASSERT_EQ(fs.DoModal(), IDOK);
    EXPECT_EQ(fs.m_strFunction, CString("FS(\"1221\",\"年\",\"借\",\"\",\"\")"));
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, CString("科目不能为空!"));
    EXPECT_EQ(m_boxes.Boxes()[0].caption, CString("翎澈报表"));
}

// Reads one date part from the calendar control by its dispatch id.
SHORT Part(HWND cal, DISPID id)
{
    // FALSE keeps the driver from releasing the interface when it goes out of scope; the pointer
    // is only borrowed here.
    COleDispatchDriver drv(mx::ui::GetControlDispatch(cal), FALSE);
    // VT_I2 is the variant type of a SHORT, so the two must change together. If the read fails, v
    // stays 0, which matches no part of the fixed date.
    SHORT v = 0;
    drv.GetProperty(id, VT_I2, &v);
    return v;
}

TEST_P(ReportDialogsTest, CashFlowDaysFromTheCalendarAndTheirChecks)
{
    // The calendar starts on the local clock's day (fixed here), never on
    // the UTC one.
    SYSTEMTIME now{};
    // The early hour makes the two clocks differ east of Greenwich: at UTC+8, 07:00 on the 14th is
    // still 23:00 on the 13th in UTC.
    now.wYear = 2003, now.wMonth = 2, now.wDay = 14, now.wHour = 7;
    mx::SetClockForTest(&now);
    struct CClockBack
    {
        // Restores the real clock on every way out, including an ASSERT that leaves the test
        // early. As clockBack is declared after now, it is destroyed first, while now still
        // exists.
        ~CClockBack() { mx::SetClockForTest(nullptr); }
    } clockBack;
    // Captured by reference by the calendar's script: the first pick double-clicks day 5, and the
    // dialog script sets 20 before it opens the calendar again.
    int day = 5;
    t::SetDialogScript(CCalendarDlg::IDD, [&](CWnd* w) {
        HWND cal = Item(w, 8283);
        EXPECT_EQ(Part(cal, kCalDispYear), now.wYear);  // today by the local clock
        EXPECT_EQ(Part(cal, kCalDispMonth), now.wMonth);
        EXPECT_EQ(Part(cal, kCalDispDay), now.wDay);
        EXPECT_TRUE(t::DoubleClickCalendarDay(cal, day));
    });
    // Cancelling the item reference must leave the typed code in the field as it was.
    t::SetDialogScript(CCashItemReferDlg::IDD, [&](CWnd* w) { t::Click(Item(w, IDCANCEL)); });
    t::SetDialogScript(CCashFlowFunctionDlg::IDD, [&](CWnd* w) {
        // The blanks are deliberate: the field keeps them on screen, while the finished formula
        // holds "0102" without them.
        t::TypeText(Item(w, 1068), " 0102 ");
        t::Click(Item(w, 1070));
        day = 20;
        t::Click(Item(w, 1071));
        EXPECT_EQ(TextOf(w, 1068), CString(" 0102 "));  // kept across the picks
        t::Click(Item(w, 1069));
        t::Click(Item(w, IDOK));
    });
    CCashFlowFunctionDlg d;
    d.m_strFormat = "XJLL(<起始日期>,<截止日期>,<方向>,<项目编码>,<是否包含未记账>)";
    ASSERT_EQ(d.DoModal(), IDOK);
    char mm[8];
    std::snprintf(mm, sizeof mm, "%02d", now.wMonth);
    // With the clock fixed in February, the days 5 and 20 give "02-05" and "02-20": two-digit
    // month and day, without the year.
    EXPECT_EQ(d.m_strFunction, CString(("XJLL(\"" + std::string(mm) + "-05\",\"" + mm + "-20\",\"借\",\"0102\",\"Y\")").c_str()));

    // The checks, each leaving the dialog open on its field.
    struct C
    {
        const char *start, *end, *item, *message;
        int focus;
    };
    // Apart from the fault it is about, a row holds acceptable values, so one message can come
    // from it. Compared as texts, "2003-10-01" would stand before "2003-9-30" because "1" sorts
    // before "9", and the row would pass; as dates October is later. The quote in "01'01" must end
    // as an unknown code, not as a failed query.
    const C cases[] = {
        {"", "12-31", "0101", "起始日期不能为空！", 1061},
        {"2003-02-30", "12-31", "0101", "日期非法，请重新输入！", 1061},
        {"01-01", "", "0101", "截止日期不能为空！", 1062},
        {"2003-04-01", "2003-03-31", "0101", "起始日期不能大于截止日期！", 1061},
        {"2003-10-01", "2003-9-30", "0101", "起始日期不能大于截止日期！", 1061},  // as dates, not texts
        {"01-01", "12-31", "", "项目编码不能为空！", 1068},
        {"01-01", "12-31", "0199", "该项目编码不存在！", 1068},
        {"01-01", "12-31", "01'01", "该项目编码不存在！", 1068},
    };
    for (const C& c : cases) {
        // A fresh responder for each row, so that Boxes() counts the messages of that row alone.
        mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
        boxes.Push(IDOK);
        t::SetDialogScript(CCashFlowFunctionDlg::IDD, [&](CWnd* w) {
            t::TypeText(Item(w, 1061), c.start);
            t::TypeText(Item(w, 1062), c.end);
            t::TypeText(Item(w, 1068), c.item);
            t::Click(Item(w, IDOK));
            EXPECT_EQ(::GetFocus(), Item(w, c.focus)) << c.message;
            // 1028 goes back: DoModal returns IDCANCEL as for a plain cancel, and m_bBack is what
            // tells the two apart.
            t::Click(Item(w, 1028));
        });
        CCashFlowFunctionDlg x;
        x.m_strFormat = d.m_strFormat;
        EXPECT_EQ(x.DoModal(), IDCANCEL);
        EXPECT_TRUE(x.m_bBack);
        ASSERT_EQ(boxes.Boxes().size(), 1u) << c.message;
        EXPECT_EQ(boxes.Boxes()[0].text, CString(c.message));
        EXPECT_EQ(boxes.Boxes()[0].caption, CString("翎澈财务软件"));
    }
    // Full days in order pass as typed.
    t::SetDialogScript(CCashFlowFunctionDlg::IDD, [&](CWnd* w) {
        // The one-digit month is accepted and goes into the formula unchanged: the check reads the
        // text as a date but does not rewrite it.
        t::TypeText(Item(w, 1061), "2003-9-30");
        t::TypeText(Item(w, 1062), "2003-10-01");
        t::TypeText(Item(w, 1068), "0101");
        t::SelectItem(Item(w, 1012), 1);
        t::Click(Item(w, IDOK));
    });
    CCashFlowFunctionDlg ok;
    ok.m_strFormat = d.m_strFormat;
    ASSERT_EQ(ok.DoModal(), IDOK);
    EXPECT_EQ(ok.m_strFunction, CString("XJLL(\"2003-9-30\",\"2003-10-01\",\"贷\",\"0101\",\"\")"));
}

// The person picker's tree: every person hangs under its own department as
// the tables pair them, a department's persons in code order before its
// sub-departments, and a person of no listed department nowhere.
TEST_P(ReportDialogsTest, PersonTreeHangsEachPersonUnderItsDepartment)
{
    // The rows are chosen to separate the orders: 王五 has a later id but the low code '000', so
    // sorting by id would show. 赵六 sits in a sub-department, and 孙八 names department 9, which does
    // not exist.
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (3, 3, '000', '王五', 2, '')");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (4, 4, '003', '赵六', 3, '')");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (5, 5, '004', '钱七', 1, '')");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (6, 6, '005', '孙八', 9, '')");
    // Each department's children as plain SQL orders them: its persons by
    // code, then its sub-departments by code.
    const std::vector<std::string> depts =
        m_set.Column("SELECT sDeptId || ' ' || sDeptName FROM Dept WHERE lId > 0 ORDER BY sDeptId");
    // Guards the comparison below: with no departments read, both sides could be empty and still
    // agree.
    ASSERT_EQ(depts.size(), 3u);
    std::vector<std::string> expected;
    for (const std::string& dept : depts) {
        std::string line = dept + ":";
        // The code is the part before the first blank: "02 销售部" gives '02', quoted for the queries
        // that follow.
        const std::string code = "'" + dept.substr(0, dept.find(' ')) + "'";
        for (const std::string& p : m_set.Column("SELECT p.sPersonId || ' ' || p.sName FROM Person p JOIN Dept d ON d.lDeptId = "
                                                 "p.lDeptId WHERE d.sDeptId = " +
                                                 code + " ORDER BY p.sPersonId"))
            line += " " + p;
        for (const std::string& d : m_set.Column("SELECT c.sDeptId || ' ' || c.sDeptName FROM Dept c JOIN Dept d ON d.lDeptId = "
                                                 "c.lLinkId WHERE d.sDeptId = " +
                                                 code + " ORDER BY c.sDeptId"))
            line += " " + d;
        expected.push_back(line);
    }
    // The tree's departments, each with its children in the tree's order.
    std::map<std::string, std::string> children;
    int items = 0;
    t::SetDialogScript(CPersonReferDlg::IDD, [&](CWnd* w) {
        CUsefulTreeCtrl& tree = static_cast<CReferTreeDlg*>(w)->m_tree;
        // A std::function, because the lambda calls itself for the children. A null parent stands
        // for the root level.
        std::function<void(HTREEITEM)> walk = [&](HTREEITEM parent) {
            for (HTREEITEM c = parent ? tree.GetChildItem(parent) : tree.GetRootItem(); c; c = tree.GetNextSiblingItem(c)) {
                // Counting the items catches what the map cannot show, such as a person standing
                // at the root, who has neither a parent nor children to make an entry.
                ++items;
                const std::string text = tree.GetItemText(c).GetString();
                // Indexing makes an empty entry, so a department without children still appears in
                // the map and can match its expected line.
                if (std::find(depts.begin(), depts.end(), text) != depts.end())
                    children[text];
                if (parent)
                    children[tree.GetItemText(parent).GetString()] += " " + text;
                walk(c);
            }
        };
        walk(nullptr);
        t::Click(Item(w, IDCANCEL));
    });
    CPersonReferDlg p;
    p.DoModal();
    std::vector<std::string> shown;
    // The map runs in key order, and the keys begin with the code, so this agrees with ORDER BY
    // sDeptId: "02 销售部" comes before "0201 华东组" because a blank sorts before "2".
    for (const auto& [dept, line] : children)
        shown.push_back(dept + ":" + line);
    EXPECT_EQ(shown, expected);
    // Departments and the persons of listed departments, each once.
    EXPECT_EQ(std::to_string(items),
              Cell("SELECT (SELECT COUNT(*) FROM Dept WHERE lId > 0) + (SELECT COUNT(*) FROM Person p JOIN Dept d ON "
                   "d.lDeptId = p.lDeptId)"));
}

// The unit picker's tree: every unit hangs under its own class as the tables
// pair them (class 0 under 其它), in id order, and a unit of no listed class
// nowhere.
TEST_P(ReportDialogsTest, UnitTreeHangsEachUnitUnderItsClass)
{
    // Class 0 has to land under 其它. The next row has a higher id but the low code '000', which
    // separates id order from code order, and the last names class 9, which is not listed.
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (4, 0, 4, '004', '散户', 0)");
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (5, 2, 5, '000', '南方工厂', 0)");
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (6, 9, 6, '006', '无类', 0)");
    // Each class's units as plain SQL pairs and orders them, the classes in
    // the tree's order: 其它, then by name.
    std::vector<std::string> expected = {"其它:"};
    for (const std::string& u : m_set.Column("SELECT sEnterId || ' ' || sEnterName FROM Enter WHERE lClassId = 0 ORDER BY lId"))
        expected.back() += " " + u;
    for (const std::string& cls : m_set.Column("SELECT sClassName FROM EnterClass WHERE lId > 0 ORDER BY sClassName")) {
        expected.push_back(cls + ":");
        for (const std::string& u : m_set.Column("SELECT e.sEnterId || ' ' || e.sEnterName FROM Enter e JOIN EnterClass c ON "
                                                 "c.lClassId = e.lClassId WHERE c.sClassName = '" +
                                                 cls + "' ORDER BY e.lId"))
            expected.back() += " " + u;
    }
    // 其它 and two named classes; a failed read of the classes would stop the test here.
    ASSERT_EQ(expected.size(), 3u);
    std::vector<std::string> shown;
    t::SetDialogScript(CUnitReferDlg::IDD, [&](CWnd* w) {
        CUsefulTreeCtrl& tree = static_cast<CReferTreeDlg*>(w)->m_tree;
        for (HTREEITEM h = tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
            shown.push_back(std::string(tree.GetItemText(h).GetString()) + ":");
            for (HTREEITEM c = tree.GetChildItem(h); c; c = tree.GetNextSiblingItem(c)) {
                shown.back() += " " + std::string(tree.GetItemText(c).GetString());
                // The tree has two levels, so a unit must not have children of its own.
                EXPECT_EQ(nullptr, tree.GetChildItem(c));
            }
        }
        t::Click(Item(w, IDCANCEL));
    });
    CUnitReferDlg unit;
    unit.DoModal();
    EXPECT_EQ(shown, expected);
}

TEST_P(ReportDialogsTest, ReferencesGiveTheChosenCodes)
{
    t::SetDialogScript(CPersonReferDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CReferTreeDlg*>(w);
        // A department leaves the OK button disabled; choosing a person next enables it again, or
        // the click below would not close the dialog.
        PickTree(d, "02 销售部");
        EXPECT_FALSE(::IsWindowEnabled(Item(w, IDOK)));  // a department is no answer
        PickTree(d, "002 李四");
        t::Click(Item(w, IDOK));
    });
    CPersonReferDlg p;
    ASSERT_EQ(p.DoModal(), IDOK);
    EXPECT_EQ(p.m_strDept, CString("02 销售部"));
    EXPECT_EQ(p.m_strPerson, CString("002 李四"));

    std::vector<std::string> top;
    t::SetDialogScript(CDeptReferDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CReferTreeDlg*>(w);
        // Collects the root level alone, where 0201 must not appear since it belongs below another
        // department.
        for (HTREEITEM h = d->m_tree.GetRootItem(); h; h = d->m_tree.GetNextSiblingItem(h))
            top.emplace_back(d->m_tree.GetItemText(h).GetString());
        PickTree(d, "0201 华东组");
        t::Click(Item(w, IDOK));
    });
    CDeptReferDlg dept;
    ASSERT_EQ(dept.DoModal(), IDOK);
    EXPECT_EQ(top, (std::vector<std::string>{"01 行政部", "02 销售部"}));
    EXPECT_EQ(dept.m_strCode, CString("0201"));
    EXPECT_EQ(dept.m_lDeptId, 3);

    t::SetDialogScript(CUnitReferDlg::IDD, [&](CWnd* w) {
        auto* d = static_cast<CReferTreeDlg*>(w);
        PickTree(d, "其它");
        // This dialog passes 8001 to its base as the accept button, so IDOK is not the id to
        // click.
        t::Click(Item(w, 8001));
        EXPECT_TRUE(::IsWindow(w->m_hWnd));  // a class is no answer
        PickTree(d, "003 北方工厂");
        t::Click(Item(w, 8001));
    });
    CUnitReferDlg unit;
    ASSERT_EQ(unit.DoModal(), IDOK);
    EXPECT_EQ(unit.m_strCode, CString("003"));

    t::SetDialogScript(CCashItemReferDlg::IDD, [&](CWnd* w) {
        CMxGrid& grid = static_cast<CCashItemReferDlg*>(w)->m_grid;
        EXPECT_EQ(grid.GetColCount(), 2) << grid.GetRowCount();
        EXPECT_EQ(grid.GetCellText(0, 0), CString("项目编号"));
        EXPECT_EQ(grid.GetCellText(2, 1), CString("购货付款"));
        // The row of the focused cell decides the choice. Row 0 is the heading, so row 2 is the
        // second item, 0102.
        grid.SetFocusToCell(2, 0);
        t::Click(Item(w, IDOK));
    });
    CCashItemReferDlg cash;
    ASSERT_EQ(cash.DoModal(), IDOK);
    EXPECT_EQ(cash.m_strCode, CString("0102"));
    EXPECT_EQ(cash.m_strName, CString("购货付款"));

    // A class id that is no plain name reads nothing.
    t::SetDialogScript(CProjectReferDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(static_cast<CReferTreeDlg*>(w)->m_tree.GetRootItem(), nullptr);
        t::Click(Item(w, IDCANCEL));
    });
    CProjectReferDlg bad("01 WHERE 1=1 --");
    EXPECT_EQ(bad.DoModal(), IDCANCEL);
}

// The TEST_P cases above run through this line alone: it supplies the engines that GetParam()
// returns.
DBTEST_ENGINES(ReportDialogsTest);

// The dialogs without a database: the math, round and statistics
// arguments and the formula list.
class ArgDialogsTest : public ::testing::Test
{
protected:
    ArgDialogsTest() { mx::ui::InitApplication(); }
    void TearDown() override { t::ClearDialogScripts(); }
};

TEST_F(ArgDialogsTest, MathRoundAndStatisticsTexts)
{
    // This fixture has no responder of its own, so the test brings one; as above, a box without a
    // pushed answer counts as a failure.
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    struct M
    {
        const char *name, *param, *text;
    };
    // The template depends on the function's name, so the script is registered under the id that
    // TemplateOf gives for it. The argument goes into the result as typed, including an expression
    // such as "B2*2".
    for (const M& m : {M{"ABS", "A1", "ABS(A1)"}, M{"LN", "10", "LN(10)"}, M{"SIN", "B2*2", "SIN(B2*2)"}}) {
        t::SetDialogScript(CMathFunctionDlg::TemplateOf(m.name), [&](CWnd* w) {
            t::TypeText(Item(w, 1000), m.param);
            t::Click(Item(w, IDOK));
        });
        CMathFunctionDlg d(m.name);
        ASSERT_EQ(d.DoModal(), IDOK) << m.name;
        EXPECT_EQ(d.m_strFunction, CString(m.text));
    }
    boxes.Push(IDOK);
    // The first OK lacks the number of digits in 1004 and is refused; after "2" is typed the same
    // dialog accepts and gives ROUND(A1,2).
    t::SetDialogScript(CRoundFunctionDlg::IDD, [&](CWnd* w) {
        t::TypeText(Item(w, 1000), "A1");
        t::Click(Item(w, IDOK));
        EXPECT_TRUE(::IsWindow(w->m_hWnd));
        t::TypeText(Item(w, 1004), "2");
        t::Click(Item(w, IDOK));
    });
    CRoundFunctionDlg r;
    ASSERT_EQ(r.DoModal(), IDOK);
    EXPECT_EQ(r.m_strFunction, CString("ROUND(A1,2)"));
    boxes.Push(IDOK);
    t::SetDialogScript(CStatFunctionDlg::IDD, [&](CWnd* w) {
        EXPECT_EQ(TextOf(w, 1110), CString("SUM(参数)"));
        t::Click(Item(w, IDOK));
        EXPECT_EQ(::GetFocus(), Item(w, 1000));
        t::TypeText(Item(w, 1000), "A1:A5");
        t::Click(Item(w, IDOK));
    });
    CStatFunctionDlg s;
    s.m_strName = "SUM", s.m_strFormat = "SUM(参数)", s.m_strLong = "求和";
    ASSERT_EQ(s.DoModal(), IDOK);
    EXPECT_EQ(s.m_strFunction, CString("SUM(A1:A5)"));
    // The two refusals come from different dialogs and differ in the closing "！", so both texts
    // are compared exactly.
    ASSERT_EQ(boxes.Boxes().size(), 2u);
    EXPECT_EQ(boxes.Boxes()[0].text, CString("参数不能为空"));
    EXPECT_EQ(boxes.Boxes()[1].text, CString("参数不能为空！"));
    // Going back with an empty argument must not raise the refusal: no answer is left in the
    // queue, so a box would fail the test.
    t::SetDialogScript(CStatFunctionDlg::IDD, [&](CWnd* w) { t::Click(Item(w, 1028)); });
    CStatFunctionDlg back;
    EXPECT_EQ(back.DoModal(), IDCANCEL);
    EXPECT_TRUE(back.m_bBack);
}

TEST_F(ArgDialogsTest, FormulaListShowsDecodedTexts)
{
    // Shows the list dialog for the given entries and returns its lines. They are copied out
    // inside the script, while the list box still exists; the entries are passed by pointer and
    // must live until DoModal returns.
    auto lines = [](const std::vector<FormulaEntry>* list) {
        std::vector<std::string> out;
        t::SetDialogScript(CFormulaListDlg::IDD, [&](CWnd* w) {
            auto* box = static_cast<CListBox*>(w->GetDlgItem(1002));
            for (int i = 0; i < box->GetCount(); ++i) {
                CString s;
                box->GetText(i, s);
                out.emplace_back(s.GetString());
            }
            t::Click(Item(w, IDOK));
        });
        CFormulaListDlg d;
        d.m_pFormulaList = list;
        d.DoModal();
        return out;
    };
    // An entry is row, column, storage text. Column 2 is B, and column 28 is 26 + 2, hence AB, so
    // the cells are B3 and AB12. The cell name is padded on the left to five characters, which
    // lines up the "=" signs.
    const std::vector<FormulaEntry> one = {{3, 2, "QC(\"1001\",\"~c4ea\",\"~bde8\",\"\",\"\")"}, {12, 28, "A1+1"}};
    EXPECT_EQ(lines(&one), (std::vector<std::string>{"   B3 = QC(\"1001\",\"年\",\"借\",\"\",\"\")", " AB12 = A1+1"}));
    // An empty list still gives one line, the notice that there are no formulas.
    const std::vector<FormulaEntry> none;
    EXPECT_EQ(lines(&none), (std::vector<std::string>{"没有单元公式"}));
}

}  // namespace
