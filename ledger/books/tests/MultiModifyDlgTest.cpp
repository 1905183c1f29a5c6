// Guards the modify dialog of a multi-column ledger: the columns shown as
// stored, a reorder that rewrites only the columns, a remark change that
// leaves the columns alone, deleting every column, a column whose account is
// gone blocking the save, a refused column write (a trigger) leaving the
// stored ledger exactly as before, the form's two-press commands with their
// checks, and a rename onto another ledger's name refused.
#include <string>
#include <vector>

#include "BookFixture.h"
#include "Controls.h"
#include "MultiColTestSupport.h"
#include "MultiModifyDlg.h"
#include "MxMessageBox.h"
#include "ObjectReferenceDlg.h"
#include "SqlTestSupport.h"

namespace {

namespace t = mx::ui::test;
using namespace multicoltest;
using MultiModifyDlgD = CMultiModifyDlg;

// Plays scripted key presses and clicks against the modal modify dialog and compares three things:
// the grid texts, the rows in the database and the message boxes shown. Fill supplies two ledgers
// on the account 2221; Run opens the dialog on one of them and calls the test's steps while it is
// up, so a step can read the tables in the middle of an edit. Answers to message boxes have to be
// pushed before Run, in the order in which the boxes will appear. Columns, Mains and Snapshot then
// show what a save rewrote and what it left alone.
class MultiModifyDlgTest : public bookstest::CBookSetTest
{
protected:
    void Fill() override
    {
        // Row id 3 and ledger number 7 differ, so a query that mixes up lId and lMultiId finds the
        // wrong ledger or none. The quote and the bracket in the name check the quoting on load
        // and save.
        Exec(MainRow(3, 7, "税费'(甲)", "2221", "备注"));
        Exec(SubRow(11, 7, 1, "2221", "税费'(甲)", 1, 2));
        // Direction 0 is shown as 贷 and 1 as 借. Style 0 is the plain amount, 2 adds foreign
        // currency, and 3 adds both quantity and foreign currency.
        Exec(SubRow(12, 7, 0, "222101", "增值税", 0, 0));
        Exec(SubRow(13, 7, 1, "22210101", "进项", 0, 3));
        Exec(MainRow(4, 4, "税费乙", "2221"));
        Exec(SubRow(14, 4, 1, "222101", "乙列"));
        // Sets the last used id above every id inserted here, so rewritten columns are numbered
        // from 21 and can be told from the stored 11 to 13.
        Exec(Counters(20));
    }
    static HWND Item(CWnd* w, UINT id) { return ::GetDlgItem(w->m_hWnd, static_cast<int>(id)); }
    static void Press(CWnd* w, UINT id) { t::Click(Item(w, id)); }
    static std::vector<std::string> GridRows(CMxGrid& g)
    {
        std::vector<std::string> out;
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            std::string line;
            for (LONG c = 0; c < MultiModifyDlgD::kColumns; ++c)
                line += std::string(c ? "|" : "") + g.GetCellText(r, c).GetString();
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> Columns(int lMultiId)
    {
        // The LEFT JOIN keeps a column whose account is missing; its code then comes back as "~"
        // instead of the row dropping out. Ordering by lId gives the column order, because a save
        // numbers the columns from the top of the grid down.
        return Rows(m_set.Year(), "SELECT MultiSub.lId, MultiSub.bDirect, Code.sCode, MultiSub.sCode, MultiSub.bBalance, "
                                  "MultiSub.bAmount, MultiSub.byStyle FROM MultiSub LEFT JOIN Code ON Code.lId = "
                                  "MultiSub.lCodeId WHERE MultiSub.lMultiId = " +
                                      std::to_string(lMultiId) + " ORDER BY MultiSub.lId");
    }
    // Takes every field of both ledgers, so a comparison also notices a change to the account or
    // the flags.
    std::vector<std::string> Mains() { return Rows(m_set.Year(), "SELECT * FROM MultiMain ORDER BY lId"); }
    // Runs the dialog on ledger 7 with the steps; an open dialog is then closed by Cancel.
    int Run(const std::function<void(MultiModifyDlgD&)>& steps, LONG lMultiId = 7)
    {
        MultiModifyDlgD dlg;
        // Must be set before DoModal, and takes the ledger number (7), not the row id (3).
        dlg.m_lMultiId = lMultiId;
        // The script is registered first because DoModal returns only once the dialog has closed.
        // The steps get dlg itself rather than the CWnd, which lets them reach m_grid and
        // OnSelectCell.
        t::SetDialogScript(MultiModifyDlgD::IDD, [&](CWnd*) {
            steps(dlg);
        });
        return static_cast<int>(dlg.DoModal());
    }
    static mx::CMessageBoxResponder::FailureCallback Fail()
    {
        // ADD_FAILURE records the text without ending the test, so the dialog can still be closed
        // and the later checks still run.
        return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
    }
};

TEST_P(MultiModifyDlgTest, OpensWithTheStoredColumnsAndTheFirstInTheForm)
{
    // Written before the dialog opens, so it is loaded like any stored value: the output cell of
    // that row stays blank instead of showing a wrong style.
    Exec("UPDATE MultiSub SET byStyle = 7 WHERE lId = 13");  // outside 0 to 3
    Run([&](MultiModifyDlgD& d) {
        EXPECT_EQ("2221", ItemText(&d, MultiModifyDlgD::IDC_LEDGER_CODE));
        EXPECT_EQ("税费'(甲)", ItemText(&d, MultiModifyDlgD::IDC_LEDGER_NAME));
        EXPECT_EQ("备注", ItemText(&d, MultiModifyDlgD::IDC_LEDGER_MEMO));
        EXPECT_EQ((std::vector<std::string>{"借|2221|税费'(甲)|余额|外币", "贷|222101|增值税|金额|金额",
                                            "借|22210101|进项|金额|"}),
                  GridRows(d.m_grid));
        EXPECT_EQ("2221", ItemText(&d, MultiModifyDlgD::IDC_COL_CODE));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&d, MultiModifyDlgD::IDC_DEBIT), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&d, MultiModifyDlgD::IDC_BY_BALANCE), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&d, MultiModifyDlgD::IDC_OUT_FOREIGN), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_UNCHECKED, ::SendMessage(Item(&d, MultiModifyDlgD::IDC_OUT_QTY), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&d, MultiModifyDlgD::IDC_OUT_AMOUNT), BM_GETCHECK, 0, 0));
        // The amount box is checked but disabled: the amount is part of every output style, and
        // only quantity and foreign currency can be chosen.
        EXPECT_FALSE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_OUT_AMOUNT)));
        EXPECT_FALSE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_COL_CODE)));
        EXPECT_TRUE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_LEDGER_NAME)));
        // The first row is selected on opening and has nothing above it to change places with. Up
        // is enabled further down, once row 1 is selected.
        EXPECT_FALSE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_UP)));
        d.m_grid.SetOpFocus(TRUE);
        EXPECT_STREQ("方\n向", d.m_grid.GetGridTitleCellCaption("Rect0").GetString());
        d.m_grid.SetOpFocus(FALSE);
        // Selecting a row shows it: quantity and foreign both.
        Exec("UPDATE MultiSub SET byStyle = 3 WHERE lId = 12");
        // The dialog loaded its rows before the update above, so the cell is changed by hand to
        // agree with the table.
        d.m_grid.SetCellText(1, MultiModifyDlgD::kColOut, "数量外币");
        d.OnSelectCell(1, 0);
        EXPECT_EQ("222101", ItemText(&d, MultiModifyDlgD::IDC_COL_CODE));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&d, MultiModifyDlgD::IDC_CREDIT), BM_GETCHECK, 0, 0));
        EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&d, MultiModifyDlgD::IDC_OUT_QTY), BM_GETCHECK, 0, 0));
        EXPECT_TRUE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_UP)));
        EXPECT_TRUE(t::RenderToPng(d.m_hWnd, OutPath("MultiModifyDlg.png").c_str()));
    });
}

TEST_P(MultiModifyDlgTest, ReorderRewritesOnlyTheColumnsAndRemarkOnlyTheLedgerRow)
{
    mx::CMessageBoxResponder boxes(Fail());
    boxes.Push(IDYES);
    const std::vector<std::string> mains = Mains();
    const std::vector<std::string> other = Columns(4);
    EXPECT_EQ(IDOK, Run([&](MultiModifyDlgD& d) {
                  d.OnSelectCell(1, 0);
                  Press(&d, MultiModifyDlgD::IDC_UP);
                  Press(&d, IDOK);
              }));
    EXPECT_EQ(mains, Mains());
    // The counter stood at 20, so the three columns return as 21 to 23 in their new order; 增值税 now
    // comes first and each column keeps its own direction, basis and style.
    EXPECT_EQ((std::vector<std::string>{"21|0|222101|增值税|0|1|0", "22|1|2221|税费'(甲)|1|0|2", "23|1|22210101|进项|0|1|3"}),
              Columns(7));
    EXPECT_EQ(other, Columns(4));

    boxes.Push(IDYES);
    const std::vector<std::string> columns = Columns(7);
    EXPECT_EQ(IDOK, Run([&](MultiModifyDlgD& d) {
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_LEDGER_MEMO), "新'备注");
                  Press(&d, IDOK);
              }));
    // The ids are compared too: had the columns been rewritten with the same contents, they would
    // have become 24 to 26.
    EXPECT_EQ(columns, Columns(7));
    EXPECT_EQ((std::vector<std::string>{"3|7|税费'(甲)|新'备注"}),
              Rows(m_set.Year(), "SELECT lId, lMultiId, sMultiName, sMemo FROM MultiMain WHERE lId = 3"));

    // Unchanged: closes without asking.
    EXPECT_EQ(IDOK, Run([&](MultiModifyDlgD& d) { Press(&d, IDOK); }));
    // No: closes without writing.
    boxes.Push(IDNO);
    // Answering No gives IDCANCEL, while the unchanged dialog above gave IDOK. The deleted row was
    // gone only from the grid.
    EXPECT_EQ(IDCANCEL, Run([&](MultiModifyDlgD& d) {
                  Press(&d, MultiModifyDlgD::IDC_DELETE);
                  Press(&d, IDOK);
              }));
    EXPECT_EQ(columns, Columns(7));
    // Four runs but three questions: reorder, remark and delete. The unchanged run asked nothing.
    ASSERT_EQ(3u, boxes.Boxes().size());
    EXPECT_STREQ("是否保存当前修改？", boxes.Boxes()[0].text);
}

TEST_P(MultiModifyDlgTest, DeletingEveryColumnKeepsTheLedger)
{
    mx::CMessageBoxResponder boxes(Fail());
    boxes.Push(IDYES);
    EXPECT_EQ(IDOK, Run([&](MultiModifyDlgD& d) {
                  // Three columns are stored, so the fourth press meets an empty grid and must
                  // neither fail nor show a box, which would use up the answer meant for the save.
                  for (int i = 0; i < 4; ++i)  // the last press finds no row
                      Press(&d, MultiModifyDlgD::IDC_DELETE);
                  EXPECT_EQ(0, d.m_grid.GetRowCount());
                  Press(&d, IDOK);
              }));
    EXPECT_TRUE(Columns(7).empty());
    EXPECT_EQ(2u, Mains().size());
}

TEST_P(MultiModifyDlgTest, AColumnWithoutItsAccountOrARefusedWriteKeepsTheLedgerWhole)
{
    // SubRow selects its account from Code and would insert nothing for an unknown one, so the
    // column is created on 6602 and then pointed at an id that does not exist.
    Exec(SubRow(15, 7, 1, "6602", "已删"));
    Exec("UPDATE MultiSub SET lCodeId = 99999 WHERE lId = 15");
    // The trigger is added after Fill, so the stored 进项 column stays and only a new insert of it
    // is refused.
    for (const std::string& s : RefuseTitle(GetParam(), "进项"))
        Exec(s);
    const std::vector<std::string> before = Snapshot(m_set.Year());
    mx::CMessageBoxResponder boxes(Fail());
    // Each of the two attempts shows two boxes: the save question, answered Yes, then the error,
    // answered OK.
    for (int i = 0; i < 2; ++i) {
        boxes.Push(IDYES);
        boxes.Push(IDOK);
    }
    Run([&](MultiModifyDlgD& d) {
        EXPECT_EQ("借||已删|金额|金额", GridRows(d.m_grid)[3]);
        // Moving row 1 down puts 进项 second and 增值税 third. Without a change of order the dialog
        // would have nothing to save.
        d.OnSelectCell(1, 0);
        Press(&d, MultiModifyDlgD::IDC_DOWN);
        Press(&d, IDOK);  // refused: a column without account
        EXPECT_TRUE(d.ContinueModal());
        EXPECT_EQ(before, Snapshot(m_set.Year()));
        d.OnSelectCell(3, 0);
        Press(&d, MultiModifyDlgD::IDC_DELETE);
        Press(&d, IDOK);  // refused by the trigger while the columns are added
        EXPECT_TRUE(d.ContinueModal());
    });
    // Snapshot includes the id counters, so a failed save must also give back the ids it took,
    // besides restoring the old columns.
    EXPECT_EQ(before, Snapshot(m_set.Year()));
    ASSERT_EQ(4u, boxes.Boxes().size());
    EXPECT_STREQ("修改多栏帐子表出错！", boxes.Boxes()[1].text);
    EXPECT_STREQ("修改多栏帐子表出错！", boxes.Boxes()[3].text);
}

TEST_P(MultiModifyDlgTest, TheFormChecksAddsChangesAndCancels)
{
    mx::CMessageBoxResponder boxes(Fail());
    // Five refusals by the form come first: four while adding and one while modifying.
    for (int i = 0; i < 5; ++i)
        boxes.Push(IDOK);
    boxes.Push(IDYES);
    boxes.Push(IDOK);  // the rename onto another ledger
    boxes.Push(IDYES);
    EXPECT_EQ(IDOK, Run([&](MultiModifyDlgD& d) {
                  Press(&d, MultiModifyDlgD::IDC_ADD);
                  EXPECT_EQ("添加", ItemText(&d, MultiModifyDlgD::IDC_ADD));
                  EXPECT_EQ("取消", ItemText(&d, MultiModifyDlgD::IDC_DELETE));
                  EXPECT_TRUE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_COL_CODE)));
                  EXPECT_FALSE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_LEDGER_NAME)));
                  EXPECT_FALSE(::IsWindowEnabled(Item(&d, MultiModifyDlgD::IDC_MODIFY)));
                  struct Case
                  {
                      const char* code;
                      const char* title;
                  };
                  // In order: no code, no title, an account that row 1 already uses, and a text
                  // that would match every account if it were put into SQL unquoted. The third is
                  // refused although its title is new, so the account alone decides what is a
                  // duplicate.
                  const Case refused[] = {{"", "x"}, {"1001", ""}, {"222101", "x"}, {"1001' OR '1'='1", "x"}};
                  for (const Case& c : refused) {
                      ::SetWindowText(Item(&d, MultiModifyDlgD::IDC_COL_CODE), c.code);
                      ::SetWindowText(Item(&d, MultiModifyDlgD::IDC_COL_TITLE), c.title);
                      Press(&d, MultiModifyDlgD::IDC_ADD);
                      // The caption still reads 添加, so the form stays open after a refusal and the
                      // entry can be corrected.
                      EXPECT_EQ("添加", ItemText(&d, MultiModifyDlgD::IDC_ADD)) << c.code;
                  }
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_COL_CODE), "1001");
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_COL_TITLE), "现金");
                  t::Click(Item(&d, MultiModifyDlgD::IDC_CREDIT));
                  // 余额 is carried over from row 0 as well. Quantity and foreign currency together
                  // are stored as style 3, as the last column below shows.
                  t::Click(Item(&d, MultiModifyDlgD::IDC_OUT_QTY));  // with 外币 kept from the row shown
                  Press(&d, MultiModifyDlgD::IDC_ADD);
                  EXPECT_EQ("增加", ItemText(&d, MultiModifyDlgD::IDC_ADD));
                  EXPECT_EQ("贷|1001|现金|余额|数量外币", GridRows(d.m_grid)[3]);
                  // Change row 0, refused once as a duplicate of row 1, then taken.
                  d.OnSelectCell(0, 0);
                  Press(&d, MultiModifyDlgD::IDC_MODIFY);
                  EXPECT_EQ("确定", ItemText(&d, MultiModifyDlgD::IDC_MODIFY));
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_COL_CODE), "222101");
                  Press(&d, MultiModifyDlgD::IDC_MODIFY);
                  EXPECT_EQ("确定", ItemText(&d, MultiModifyDlgD::IDC_MODIFY));
                  // The row's own code is accepted again: the duplicate check must leave out the
                  // row being changed.
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_COL_CODE), "2221");
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_COL_TITLE), "一二三四五六七八九十");
                  t::Click(Item(&d, MultiModifyDlgD::IDC_BY_AMOUNT));
                  Press(&d, MultiModifyDlgD::IDC_MODIFY);
                  EXPECT_EQ("修改", ItemText(&d, MultiModifyDlgD::IDC_MODIFY));
                  EXPECT_EQ("借|2221|一二三四五六七八九十|金额|外币", GridRows(d.m_grid)[0]);
                  // 取消 closes an open form and changes nothing.
                  Press(&d, MultiModifyDlgD::IDC_ADD);
                  // While the form is open this button reads 取消, so the press drops the entry and
                  // deletes no row.
                  Press(&d, MultiModifyDlgD::IDC_DELETE);
                  EXPECT_EQ("增加", ItemText(&d, MultiModifyDlgD::IDC_ADD));
                  EXPECT_EQ("删除", ItemText(&d, MultiModifyDlgD::IDC_DELETE));
                  EXPECT_EQ(4, d.m_grid.GetRowCount());
                  // A rename onto another ledger's name is refused, then a free one saves.
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_LEDGER_NAME), "税费乙");
                  // The name is checked only after the save question is answered Yes, which is why
                  // this attempt uses two answers.
                  Press(&d, IDOK);
                  EXPECT_TRUE(d.ContinueModal());
                  t::TypeText(Item(&d, MultiModifyDlgD::IDC_LEDGER_NAME), "税费丙");
                  Press(&d, IDOK);
              }));
    ASSERT_EQ(8u, boxes.Boxes().size());
    const char* want[] = {"科目编码不能为空，请重新输入。", "栏目名称不能为空，请重新输入。", "科目编码不能重复，请重新输入。",
                          "非法的科目编码,请重新输入！", "科目编码不能重复，请重新输入。", "是否保存当前修改？",
                          "名称为“税费乙”的多栏帐已经存在!", "是否保存当前修改？"};
    for (size_t i = 0; i < 8; ++i)
        EXPECT_STREQ(want[i], boxes.Boxes()[i].text) << i;
    // The refused rename used up no ids: numbering still starts at 21. The added column comes
    // last, with credit direction, balance basis and style 3.
    EXPECT_EQ((std::vector<std::string>{"21|1|2221|一二三四五六七八九十|0|1|2", "22|0|222101|增值税|0|1|0",
                                        "23|1|22210101|进项|0|1|3", "24|0|1001|现金|1|0|3"}),
              Columns(7));
    EXPECT_EQ((std::vector<std::string>{"税费丙"}), Rows(m_set.Year(), "SELECT sMultiName FROM MultiMain WHERE lId = 3"));
}

TEST_P(MultiModifyDlgTest, ThePickerFillsCodeAndTitleOnlyWhenAccepted)
{
    // The picker's script reads this by reference, so changing it between presses decides how the
    // next pick ends.
    int answer = IDOK;
    t::SetDialogScript(CObjectReferenceDlg::IDD, [&](CWnd* w) {
        auto* pick = dynamic_cast<CObjectReferenceDlg*>(w);
        ASSERT_NE(nullptr, pick);
        // Code and name are filled in whatever the answer, so a cancelled pick also carries values
        // that the form has to ignore.
        pick->m_strCode = "222101";
        pick->m_strCodeName = "应交增值税应交增值税应交";  // 24 bytes
        pick->EndDialog(answer);
    });
    Run([&](MultiModifyDlgD& d) {
        Press(&d, MultiModifyDlgD::IDC_ADD);
        t::TypeText(Item(&d, MultiModifyDlgD::IDC_COL_TITLE), "手输");
        answer = IDCANCEL;
        Press(&d, MultiModifyDlgD::IDC_VIEW);
        EXPECT_EQ("", ItemText(&d, MultiModifyDlgD::IDC_COL_CODE));
        EXPECT_EQ("手输", ItemText(&d, MultiModifyDlgD::IDC_COL_TITLE));
        answer = IDOK;
        Press(&d, MultiModifyDlgD::IDC_VIEW);
        EXPECT_EQ("222101", ItemText(&d, MultiModifyDlgD::IDC_COL_CODE));
        // Twelve two-byte characters are cut to ten, the 20 bytes a title can hold, and they
        // replace the title typed by hand.
        EXPECT_EQ("应交增值税应交增值税", ItemText(&d, MultiModifyDlgD::IDC_COL_TITLE));
    });
}

TEST_P(MultiModifyDlgTest, AMissingLedgerShowsNothingAndWritesNothing)
{
    const std::vector<std::string> before = Snapshot(m_set.Year());
    // Ledger number 99 does not exist. The dialog still opens, and since deleting from an empty
    // grid changes nothing, OK closes it just as it does for an unchanged ledger.
    EXPECT_EQ(IDOK, Run(
                        [&](MultiModifyDlgD& d) {
                            EXPECT_EQ(0, d.m_grid.GetRowCount());
                            Press(&d, MultiModifyDlgD::IDC_DELETE);
                            Press(&d, IDOK);
                        },
                        99));
    EXPECT_EQ(before, Snapshot(m_set.Year()));
}

BOOKTEST_ENGINES(MultiModifyDlgTest);

}  // namespace
