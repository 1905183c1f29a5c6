// Guards the period profit-and-loss setup against rows lost on saving (a row
// without an account, a write failing half-way), a profit account or a
// picked account that never reaches the database, checks that let a wrong
// account in, and a number editor that takes letters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "DefineCourceDlg.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxCodePage.h"
#include "ObjectReferenceDlg.h"
#include "PrintedText.h"
#include "SetTest.h"
#include "SheetControl.h"
#include "SheetConventions.h"
#include "SheetPaint.h"
#include "SheetView.h"
#include "TermDealWindows.h"
#include "TransferStore.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;
using namespace mx::termdeal;
using D = CTDefineCourceDlg;

class CourceSetupTest : public basetest::CSetTest
{
protected:
    void Prepare() override
    {
        mx::ui::InitApplication();
        SheetRegisterControlWindows();
    }
    void Fill() override
    {
        ASSERT_TRUE(m_set.AddAccount("6401", "主营业务成本", "损益", true));
        ASSERT_TRUE(m_set.AddAccount("4103", "本年利润", "权益", false));
        ASSERT_TRUE(m_set.AddAccount("410301", "未分配", "权益", false));
        ASSERT_TRUE(m_set.AddAccount("410302", "已分配", "权益", false));
    }
    void SetUpSet() override { ASSERT_TRUE(g_pDB->DBSelect(g_lpszMqZwDBName)); }
    void TearDownSet() override
    {
        CMqCwTrans::FailStatement(0);
        t::ClearDialogScripts();
    }
    LONG Id(const char* code) { return std::atol(Cell(std::string("SELECT lId FROM Code WHERE sCode = '") + code + "'").c_str()); }
    // The stored transfers without their ids: number, category, frequency,
    // the profit-and-loss and the profit account; then the marked account.
    std::string Stored()
    {
        std::string out;
        char** cells = nullptr;
        int cols = 0, rows = 0;
        if (m_set.Year().GetData("SELECT m.sTranId, m.sSign, m.nInterval, a.sCode, p.sCode FROM AutoMain m "
                                 "JOIN AutoSub sa ON sa.lAutoId = m.lAutoId AND sa.bDirect <> 0 JOIN Code a ON a.lId = "
                                 "sa.lCodeId JOIN AutoSub sp ON sp.lAutoId = m.lAutoId AND sp.bDirect = 0 JOIN Code p "
                                 "ON p.lId = sp.lCodeId WHERE m.byType = 30 ORDER BY m.lId",
                                 cells, cols, rows) == 0) {
            for (int i = 0; i < rows * cols; ++i)
                out += std::string(cells[i] ? cells[i] : "NULL") + ((i + 1) % cols ? "," : ";");
            m_set.Year().ReleaseBuffer(cells, cols, rows);
        }
        return out + "|" + Cell("SELECT sCode FROM Code WHERE byTrans = 1") + "|" +
               Cell("SELECT COUNT(*) FROM AutoSub WHERE lAutoId NOT IN (SELECT lAutoId FROM AutoMain)");
    }
    // Two stored rows into 410301 under the marked 4103.
    void StoreTwo()
    {
        std::vector<CTransfer> all;
        for (const auto& [number, account] : {std::pair{"1", "6001"}, std::pair{"2", "6602"}}) {
            CTransfer t;
            t.strTranId = number;
            t.strSign = "转";
            t.strDigest = " ";
            for (const auto& [code, role] : {std::pair{account, true}, std::pair{"410301", false}}) {
                CTransferLine l;
                l.lCodeId = Id(code);
                l.strDigest = " ";
                l.bDirect = role;
                t.lines.push_back(l);
            }
            all.push_back(t);
        }
        CTransferStore store(g_pDB);
        ASSERT_TRUE(store.ReplaceKind(ETransferKind::ProfitLoss, all, ETransMark::YearProfit, Id("4103")))
            << store.Error().GetString();
    }
    // Runs the window; the script sees it started and leaves it open for
    // the exit command, which must end it.
    void Run(const std::function<void(D&)>& script, bool bExitEnds = true)
    {
        D dlg(nullptr);
        t::SetDialogScript(D::IDD, [&](CWnd*) {
            mx::ui::PumpMessages();
            script(dlg);
            ClickExit(dlg);
            if (dlg.ContinueModal())
                dlg.EndDialog(IDABORT);  // the exit kept it open
        });
        const INT_PTR result = dlg.DoModal();
        t::ClearDialogScripts();
        EXPECT_EQ(bExitEnds ? IDCANCEL : IDABORT, result);
    }
    // A real click on the tool bar's 退出.
    static void ClickExit(D& d)
    {
        ASSERT_TRUE(d.m_pToolBar && d.m_pToolBar->GetSafeHwnd());
        const int at = d.m_pToolBar->CommandToIndex(50010);
        ASSERT_GE(at, 0);
        CRect rc;
        ASSERT_TRUE(d.m_pToolBar->GetItemRect(at, &rc));
        t::MouseClick(d.m_pToolBar->m_hWnd, rc.CenterPoint().x, rc.CenterPoint().y);
        mx::ui::PumpMessages();
    }
    static void TypeProfit(D& d, const char* code) { t::TypeText(d.GetDlgItem(D::IDC_PROFIT)->m_hWnd, code); }
    // Clicks the cell, types the text into its editor and ends the typing.
    static void Type(D& d, LONG row, LONG col, const char* text)
    {
        d.m_sheet.SetActiveCell(row, col);
        d.OnClickSheet(row, col);
        mx::ui::PumpMessages();
        HWND editor = ::GetFocus();
        ASSERT_NE(nullptr, editor);
        if (*text)
            t::TypeChars(editor, text);
        else
            t::PressKey(editor, VK_BACK);  // the cell's text, selected, erased
        d.m_sheet.EndEdit();
    }
    static std::string Text(D& d, LONG row, LONG col) { return d.m_sheet.GetTextRC(row, col).GetString(); }
    static CSheetView* View(D& d) { return static_cast<CSheetView*>(mx::ui::GetControlWindow(d.m_sheet.m_hWnd)); }
    // Answers the account pick dialog with the account.
    void Pick(const char* code)
    {
        const LONG id = Id(code);
        const std::string c = code;
        t::SetDialogScript(CObjectReferenceDlg::IDD, [id, c](CWnd* w) {
            auto* pick = static_cast<CObjectReferenceDlg*>(w);
            pick->m_lCodeId = id;
            pick->m_strCode = c.c_str();
            pick->EndDialog(IDOK);
        });
    }
};

// With nothing stored the window proposes every detail profit-and-loss
// account and writes nothing; a detail profit account fills every row and
// the first press in the sheet saves them with the mark.
TEST_P(CourceSetupTest, TheProposalIsSavedWithTheProfitAccountOnTheFirstPress)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](D& d) {
        ASSERT_EQ(3, d.Rows());
        EXPECT_TRUE(d.m_bProposal);
        const char* const proposed[] = {"6001", "6401", "6602"};
        for (LONG r = 1; r <= 3; ++r) {
            EXPECT_EQ(std::to_string(r), Text(d, r, D::kColNumber));
            EXPECT_EQ(proposed[r - 1], Text(d, r, D::kColAccount));
        }
        EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM AutoMain"));
        // Cells take no typing before a profit account is chosen.
        boxes.Push(IDOK);
        d.OnClickSheet(1, 1);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("请先选择本年利润科目!", boxes.Boxes()[0].text.GetString());
        EXPECT_FALSE(d.m_sheet.GetAllowInCellEditing());

        // The sheet's tip, shown while the pointer moves over it.
        MSG move{};
        move.hwnd = d.m_sheet.m_hWnd;
        move.message = WM_MOUSEMOVE;
        move.lParam = MAKELPARAM(40, 40);
        d.PreTranslateMessage(&move);
        EXPECT_STREQ("用鼠标单击后可修改单元格内容!", d.m_tip.ShownText().GetString());
        d.m_tip.HideTip();

        TypeProfit(d, "410301");
        EXPECT_TRUE(d.m_bProfitChanged);
        d.OnMouseDownSheet(1, 0, 40, 40);
        EXPECT_FALSE(d.m_bProfitChanged);
        EXPECT_FALSE(d.m_bProposal);
        EXPECT_EQ("410301", Text(d, 2, D::kColProfit));
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/DefineCource.png").c_str()));
    });
    EXPECT_EQ("1,记,0,6001,410301;2,记,0,6401,410301;3,记,0,6602,410301;|410301|0", Stored());
    EXPECT_EQ(1u, boxes.Boxes().size());
}

// A summary profit account leaves every row's profit account to the user:
// a save while one lacks it is refused (nothing lost, nothing written);
// typed and picked entries fill them and the exit saves the sheet with the
// mark, since the profit account still differs from the stored one.
TEST_P(CourceSetupTest, ASummaryProfitAccountIsSavedOnlyWithEveryRowComplete)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](D& d) {
        TypeProfit(d, "4103");
        boxes.Push(IDOK);
        d.OnMouseDownSheet(1, 0, 40, 40);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ("利润科目不能为空", boxes.Boxes()[0].text.GetString());
        EXPECT_EQ("|?|0", Stored());

        Type(d, 1, D::kColProfit, "410301");
        EXPECT_EQ(std::to_string(Id("410301")), Text(d, 1, D::kColProfitId));
        boxes.Push(IDOK);
        Type(d, 3, D::kColProfit, "1001");
        ASSERT_EQ(2u, boxes.Boxes().size());
        EXPECT_STREQ("[本年利润科目]必须是指定本年利润科目的下级科目", boxes.Boxes()[1].text.GetString());
        EXPECT_TRUE(d.m_bEditReady);  // the cell kept its text and takes clicks again
        EXPECT_EQ("", Text(d, 3, D::kColProfit));
        Type(d, 3, D::kColProfit, "已分配");
        EXPECT_EQ("410302", Text(d, 3, D::kColProfitCode));
        // Row 2 by the pick button over the cell.
        d.m_sheet.SetActiveCell(2, D::kColProfit);
        d.OnClickSheet(2, D::kColProfit);
        ASSERT_NE(0, d.m_lButtonObj);
        Pick("410302");
        d.OnObjClickSheet(d.m_lButtonObj);
        EXPECT_EQ("410302", Text(d, 2, D::kColProfit));
        EXPECT_EQ(0, d.m_lButtonObj);
        EXPECT_EQ("|?|0", Stored());  // a proposal is written as a whole
    });
    EXPECT_EQ("1,记,0,6001,410301;2,记,0,6401,410302;3,记,0,6602,410302;|4103|0", Stored());
    EXPECT_EQ(2u, boxes.Boxes().size());
}

// Stored rows take each accepted cell at once, typed or picked; refused
// entries change nothing; the number editor takes digits only; the
// frequency list stores its choice.
TEST_P(CourceSetupTest, StoredRowsTakeEachAcceptedCellAtOnce)
{
    StoreTwo();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](D& d) {
        ASSERT_EQ(2, d.Rows());
        EXPECT_STREQ("4103", d.m_strProfitCode.GetString());
        EXPECT_FALSE(d.m_bProfitChanged);
        const struct
        {
            LONG row, col;
            const char *text, *message, *stored;
        } cases[] = {
            {1, D::kColNumber, "2", "编号不能重复", "1,转,0,6001,410301;2,转,0,6602,410301;"},
            {1, D::kColNumber, "1a5", "", "15,转,0,6001,410301;2,转,0,6602,410301;"},
            {1, D::kColAccount, "1001", "[损益类科目]必须为损益类科目", nullptr},
            {1, D::kColAccount, "6602", "损益类科目不能重复", nullptr},
            {1, D::kColAccount, "9999", "非法的科目!", nullptr},
            {1, D::kColAccount, "主营业务成本", "", "15,转,0,6401,410301;2,转,0,6602,410301;"},
            {2, D::kColProfit, "4103", "[本年利润科目]必须是末级科目", nullptr},
            {2, D::kColProfit, "", "利润科目不能为空", nullptr},
            {2, D::kColProfit, "410302", "", "15,转,0,6401,410301;2,转,0,6602,410302;"},
        };
        std::string last = "1,转,0,6001,410301;2,转,0,6602,410301;";
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " in column " + std::to_string(c.col));
            const size_t shown = boxes.Boxes().size();
            if (*c.message)
                boxes.Push(IDOK);
            Type(d, c.row, c.col, c.text);
            if (*c.message) {
                ASSERT_EQ(shown + 1, boxes.Boxes().size());
                EXPECT_STREQ(c.message, boxes.Boxes().back().text.GetString());
            } else {
                last = c.stored;
            }
            EXPECT_TRUE(d.m_bEditReady);
            EXPECT_EQ(last + "|4103|0", Stored());
        }
        EXPECT_EQ("6401", Text(d, 1, D::kColAccount));
        EXPECT_STREQ("15", d.m_arrTranId[0].GetString());

        // A pick is checked as typing is, and stored the same way.
        d.m_sheet.SetActiveCell(2, D::kColAccount);
        d.OnClickSheet(2, D::kColAccount);
        Pick("6401");
        boxes.Push(IDOK);
        d.OnObjClickSheet(d.m_lButtonObj);
        EXPECT_STREQ("损益类科目不能重复", boxes.Boxes().back().text.GetString());
        Pick("6001");
        d.OnObjClickSheet(d.m_lButtonObj);
        EXPECT_EQ("15,转,0,6401,410301;2,转,0,6001,410302;|4103|0", Stored());

        // The frequency list over the cell, chosen as the user would.
        d.m_sheet.SetActiveCell(1, D::kColInterval);
        d.OnClickSheet(1, D::kColInterval);
        ASSERT_NE(0, d.m_lListObj);
        CSheetView* view = View(d);
        ASSERT_NE(nullptr, view);
        const CPoint on = CSheetPainter(view->Control()).CellRect(view->ScreenArea(), 1, D::kColInterval).CenterPoint();
        t::QueuePopupMenuAnswer(2);
        t::MouseClick(view->m_hWnd, on.x, on.y);
        EXPECT_EQ("每月一次", Text(d, 1, D::kColInterval));
        EXPECT_EQ("15,转,3,6401,410301;2,转,0,6001,410302;|4103|0", Stored());
        d.OnSelChangeSheet();
        EXPECT_EQ(0, d.m_lListObj);
    });
}

// The editor of an account cell stops 18 pixels short of the cell's right
// end, where the pick button stands (a full-width editor hides it); the row a
// delete asks about is struck through by a red line 3 wide.
TEST_P(CourceSetupTest, TheAccountEditorLeavesThePickButtonAndTheRowToGoIsStruckInRed)
{
    StoreTwo();
    Run([&](D& d) {
        CSheetView* view = View(d);
        ASSERT_NE(nullptr, view);
        for (const LONG col : {D::kColAccount, D::kColProfit, D::kColNumber}) {
            SCOPED_TRACE("column " + std::to_string(col));
            d.m_sheet.SetActiveCell(1, col);
            d.OnClickSheet(1, col);
            mx::ui::PumpMessages();
            HWND editor = mx::sheet::InCellEditor(d.m_sheet.m_hWnd);
            ASSERT_NE(nullptr, editor);
            CRect rc;
            ::GetWindowRect(editor, &rc);
            const CRect cell = CSheetPainter(view->Control()).CellRect(view->ScreenArea(), 1, col);
            EXPECT_EQ(cell.Width() - (col == D::kColNumber ? 0 : D::kPickButtonWidth), rc.Width());
            if (col != D::kColNumber) {
                const CSheetObject* button = view->Control().Book().Object(d.m_lButtonObj);
                ASSERT_NE(nullptr, button);
                EXPECT_EQ("...", button->text);
            }
            if (col == D::kColAccount)
                t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/CourceAccountEditor.png").c_str());
            d.m_sheet.CancelEdit();
            d.m_bEditReady = true;
        }
        d.m_sheet.SetActiveCell(2, 1);
        std::vector<std::string> lines;
        const mx::MessageBoxPresenter previous = mx::SetMessageBoxPresenter([&](HWND, const CString&, const CString&, UINT) {
            for (const CSheetObject& o : view->Control().Book().Sheet().Objects())
                if (o.kind == kObjLine)
                    lines.push_back(std::to_string(o.lineColor) + "/" + std::to_string(o.lineWeight) + "/" +
                                    std::to_string(o.lineStyle) + " at " + std::to_string(o.y1));
            t::RenderToPng(d.m_hWnd, (t::OutputFolder() + "/CourceDeleteStrike.png").c_str());
            return IDNO;
        });
        d.OnDeleteRow();
        mx::SetMessageBoxPresenter(previous);
        EXPECT_EQ(std::vector<std::string>{"255/3/0 at 1.500000"}, lines);
        EXPECT_TRUE(view->Control().Book().Sheet().Objects().empty());
    });
}

// Deleting: a row after its question, everything after "真的要删除吗?";
// No keeps the rows. The toggle shows names in place of codes, and the
// print (layout 37) shows the sheet as it stands.
TEST_P(CourceSetupTest, DeletesAskAndTheToggleShowsNames)
{
    StoreTwo();
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](D& d) {
        d.OnToggle();
        EXPECT_EQ("主营业务收入", Text(d, 1, D::kColAccount));
        EXPECT_EQ("未分配", Text(d, 1, D::kColProfit));
        const std::string printed = termdealtest::PrintedText("cource", [&] { d.Print(0); });
        EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8("期间损益结转一览表"))) << printed;
        EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8("主营业务收入"))) << printed;
        EXPECT_NE(std::string::npos, printed.find(mx::ToUtf8("管理费用"))) << printed;
        d.OnToggle();
        d.m_sheet.SetActiveCell(1, 1);
        boxes.Push(IDNO);
        d.OnDeleteRow();
        EXPECT_STREQ("你真的要删除该条分录?", boxes.Boxes().back().text.GetString());
        EXPECT_EQ("1,转,0,6001,410301;2,转,0,6602,410301;|4103|0", Stored());
        boxes.Push(IDYES);
        d.OnDeleteRow();
        EXPECT_EQ("2,转,0,6602,410301;|4103|0", Stored());
        ASSERT_EQ(1, d.Rows());
        EXPECT_EQ("2", Text(d, 1, D::kColNumber));
        boxes.Push(IDNO);
        d.OnDeleteAll();
        EXPECT_STREQ("真的要删除吗?", boxes.Boxes().back().text.GetString());
        EXPECT_EQ(1, d.Rows());
        boxes.Push(IDYES);
        d.OnDeleteAll();
        EXPECT_EQ(0, d.Rows());
    });
    EXPECT_EQ("|4103|0", Stored());
}

// The save fails at each of its statements in turn: the stored rows and the
// mark stay as they were, the failure is told and the window stays open;
// then it goes through whole.
TEST_P(CourceSetupTest, ASaveFailingAtAnyStatementLosesNothing)
{
    StoreTwo();
    const std::string before = Stored();
    mx::CMessageBoxResponder boxes([](const CString&) {});
    Run([&](D& d) {
        TypeProfit(d, "410302");
        d.UpdateData(TRUE);
        int k = 1;
        for (;; ++k) {
            CMqCwTrans::FailStatement(k);
            const size_t shown = boxes.Boxes().size();
            boxes.Push(IDOK);
            const bool saved = d.Save();
            CMqCwTrans::FailStatement(0);
            if (saved)
                break;
            ASSERT_EQ(shown + 1, boxes.Boxes().size()) << k;
            ASSERT_EQ(before, Stored()) << "statement " << k;
            ASSERT_LT(k, 60);
        }
        EXPECT_GT(k, 3);
    });
    EXPECT_EQ("1,转,0,6001,410302;2,转,0,6602,410302;|410302|0", Stored());
}

// The navigator's 6789 opens the window.
TEST_P(CourceSetupTest, IsTheProfitAndLossSetupWindowOfItsCommand)
{
    bool opened = false;
    t::SetDialogScript(D::IDD, [&](CWnd* w) {
        opened = true;
        w->SendMessage(WM_COMMAND, 50010);
    });
    RunTermDealWindow(TermDealWindow::DefineCource);
    t::ClearDialogScripts();
    EXPECT_TRUE(opened);
}

DBTEST_ENGINES(CourceSetupTest);

}  // namespace
