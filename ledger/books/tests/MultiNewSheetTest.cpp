// Guards the new multi-column ledger wizard driven through its pages: the
// proposal from the next-grade sub-accounts (and the single row of an
// account without them), the custom path through the contents page, Back to
// page 2 proposing again, Finish's row checks, refused names and an empty
// account list, the drop-down of codes and the rows written at Finish.
#include <algorithm>
#include <string>
#include <vector>

#include "BookFixture.h"
#include "Controls.h"
#include "MultiColTestSupport.h"
#include "MultiNewSheet.h"
#include "MxMessageBox.h"
#include "SqlTestSupport.h"

namespace {

namespace t = mx::ui::test;
using namespace multicoltest;

// Run drives a modal wizard from inside its own message loop: the steps press real buttons, Press
// notes whether Finish ended the sheet, and Run cancels what is left open. GridRows reads page 4
// on screen and Stored reads the tables, both as bar-joined text, so a proposal and its saved form
// compare as plain strings.
class MultiNewSheetTest : public bookstest::CBookSetTest
{
protected:
    void Fill() override
    {
        // Page 1 offers accounts whose bEnd is 0, so this lets 6602 be chosen although it has
        // nothing below it. Setting bEnd to 1 on the whole table empties the list, which the page
        // 1 test uses.
        Exec("UPDATE Code SET bEnd = 0 WHERE sCode = '6602'");  // an account without sub-accounts
        // This ledger takes lId 1, which Stored filters out, and its name is the used one that
        // page 1 must refuse. The quote and brackets in it must survive the name lookup.
        Exec(MainRow(1, 1, "已有'(名)", "1405"));
        Exec(Counters(1));
    }
    static HWND Item(CWnd* w, int id) { return ::GetDlgItem(w->m_hWnd, id); }
    void Press(CWnd* sheet, int id)
    {
        t::Click(Item(sheet, id));
        auto* ps = dynamic_cast<CPropertySheet*>(sheet);
        // A Finish that a row check or a failed write refuses leaves the sheet modal, so the flag
        // stays false and Run still cancels the wizard.
        if (id == ID_WIZFINISH && ps && !ps->ContinueModal())
            m_bFinished = true;
    }
    bool m_bFinished = false;
    static int IndexOf(CComboBox& combo, const char* prefix)
    {
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            // The match must start at position 0. Callers pass the code with a trailing space, so
            // "2221 " cannot pick an item that begins with 222101.
            if (text.Find(prefix) == 0)
                return i;
        }
        return -1;
    }
    // Chooses the account whose item starts with code on page 1.
    static void ChooseAccount(CMultiNewSheet& s, const char* code)
    {
        const int at = IndexOf(s.m_page1.m_comboAccount, code);
        // A failed ASSERT leaves this helper alone, not the test that called it, so the calling
        // steps go on with whatever account was selected before.
        ASSERT_GE(at, 0) << code;
        t::SelectItem(Item(&s.m_page1, CMultiNewPage1::IDC_ACCOUNT), at);
    }
    static std::vector<std::string> GridRows(CMxGrid& g)
    {
        std::vector<std::string> out;
        for (LONG r = 0; r < g.GetRowCount(); ++r) {
            std::string line;
            // An empty cell still gets its bar, so a row with just a direction and a method reads
            // "借|||金额|" and the position of each value stays visible.
            for (LONG c = 0; c < CMultiNewPage4::kColumns; ++c)
                line += std::string(c ? "|" : "") + g.GetCellText(r, c).GetString();
            out.push_back(line);
        }
        return out;
    }
    std::vector<std::string> Stored()
    {
        // The join yields one line per column row, in the order of MultiSub.lId, which the tests
        // compare with the grid order. Asking for lId equal to lMultiId also checks the numbering:
        // a new ledger whose two numbers differ would return no lines. A column whose lCodeId
        // matches no Code row drops out as well.
        return Rows(m_set.Year(), "SELECT MultiMain.sMultiName, MultiMain.bDebet, MultiMain.bCredit, "
                                  "MultiMain.bBalance, MultiSub.bDirect, Code.sCode, MultiSub.sCode, "
                                  "MultiSub.bBalance, MultiSub.bAmount, MultiSub.byStyle FROM MultiMain, MultiSub, "
                                  "Code WHERE MultiSub.lMultiId = MultiMain.lMultiId AND Code.lId = MultiSub.lCodeId "
                                  "AND MultiMain.lId = MultiMain.lMultiId AND MultiMain.lId > 1 ORDER BY MultiSub.lId");
    }
    // Runs the wizard with the steps; a wizard the steps did not finish
    // is cancelled.
    int Run(CMultiNewSheet& sheet, const std::function<void(CWnd*)>& steps)
    {
        t::SetDialogScript("CMxPropertySheet", [&](CWnd* d) {
            m_bFinished = false;
            steps(d);
            // An ASSERT that fails inside the steps returns from their lambda only, so this line
            // is still reached and DoModal ends with IDCANCEL.
            if (!m_bFinished)
                sheet.EndDialog(IDCANCEL);
        });
        return static_cast<int>(sheet.DoModal());
    }
};

TEST_P(MultiNewSheetTest, OrdinaryLedgerProposesTheNextGradeAndWritesItsRows)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    CMultiNewSheet sheet("新建多栏帐");
    const int result = Run(sheet, [&](CWnd* d) {
        ChooseAccount(sheet, "2221 ");
        EXPECT_EQ("应交税费 多栏帐", ItemText(&sheet.m_page1, CMultiNewPage1::IDC_NAME));
        // The quote in the memo must reach the table unchanged; the last query of this test reads
        // it back.
        t::TypeText(Item(&sheet.m_page1, CMultiNewPage1::IDC_MEMO), "税'费");
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, OutPath("MultiNewPage1.png").c_str()));
        Press(d, ID_WIZNEXT);
        ASSERT_EQ(1, sheet.GetActiveIndex());
        Press(d, ID_WIZNEXT);
        ASSERT_EQ(2, sheet.GetActiveIndex()) << "an ordinary ledger skips the contents page";
        // The index cannot tell the pages apart: position 2 holds page 4 here but page 3 on the
        // custom path, so the page itself is compared too.
        ASSERT_EQ(&sheet.m_page4, sheet.GetActivePage());
        CMxGrid& g = sheet.m_page4.m_grid;
        // The sub-accounts come first and the account's own row last, titled with the ledger name
        // and on the opposite side: 222101 is 贷 and 2221 is 借. For 1405 the sides are reversed.
        EXPECT_EQ((std::vector<std::string>{"贷|222101|应交增值税|金额|金额式", "借|2221|应交税费 多栏帐|金额|金额式"}),
                  GridRows(g));
        std::vector<std::string> listed;
        // The global list must mirror the codes in the grid, because the code drop-down leaves out
        // what it holds.
        for (INT_PTR i = 0; i < g_arrListedCodes.GetSize(); ++i)
            listed.emplace_back(g_arrListedCodes[i].GetString());
        EXPECT_EQ((std::vector<std::string>{"222101", "2221"}), listed);
        // The head as the grid reads it back.
        g.SetOpFocus(TRUE);
        EXPECT_STREQ("科目名称", g.GetGridTitleCellCaption("Rect2").GetString());
        EXPECT_STREQ("输出内容", g.GetGridTitleCellCaption("Rect4").GetString());
        g.SetOpFocus(FALSE);
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, OutPath("MultiNewPage4.png").c_str()));
        Press(d, ID_WIZFINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_TRUE(boxes.Boxes().empty());
    // After the name come the three flags of the ledger, then bDirect, 0 for 贷 and 1 for 借. The
    // closing 0|1|0 is bBalance, bAmount and byStyle for 金额 with 金额式.
    EXPECT_EQ((std::vector<std::string>{"应交税费 多栏帐|1|1|1|0|222101|应交增值税|0|1|0",
                                        "应交税费 多栏帐|1|1|1|1|2221|应交税费 多栏帐|0|1|0"}),
              Stored());
    EXPECT_EQ((std::vector<std::string>{"税'费"}),
              Rows(m_set.Year(), "SELECT sMemo FROM MultiMain WHERE sMultiName = '应交税费 多栏帐'"));
}

TEST_P(MultiNewSheetTest, AnAccountWithoutNextGradeSubAccountsGetsOneRow)
{
    CMultiNewSheet sheet("新建多栏帐");
    // Finish is not pressed, so Run cancels the sheet and only the proposal is looked at.
    Run(sheet, [&](CWnd* d) {
        ChooseAccount(sheet, "6602 ");
        Press(d, ID_WIZNEXT);
        Press(d, ID_WIZNEXT);
        EXPECT_EQ((std::vector<std::string>{"贷|6602|管理费用 多栏帐|金额|金额式"}), GridRows(sheet.m_page4.m_grid));
    });
}

TEST_P(MultiNewSheetTest, CustomPathKeepsPageFourUntilPageTwoIsPassedAgain)
{
    CMultiNewSheet sheet("新建多栏帐");
    const int result = Run(sheet, [&](CWnd* d) {
        ChooseAccount(sheet, "1405 ");
        Press(d, ID_WIZNEXT);
        t::Click(Item(&sheet.m_page2, CMultiNewPage2::IDC_CUSTOM));
        Press(d, ID_WIZNEXT);
        ASSERT_EQ(&sheet.m_page3, sheet.GetActivePage());
        for (int id : {CMultiNewPage3::IDC_DEBIT, CMultiNewPage3::IDC_CREDIT, CMultiNewPage3::IDC_BALANCE})
            EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&sheet.m_page3, id), BM_GETCHECK, 0, 0));
        EXPECT_EQ(8, sheet.m_page3.m_grid.GetColCount());
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, OutPath("MultiNewPage3.png").c_str()));
        // The three boxes start ticked, so this click clears credit. The cleared box is what turns
        // the stored flags into 1|0|1 at the end.
        t::Click(Item(&sheet.m_page3, CMultiNewPage3::IDC_CREDIT));
        Press(d, ID_WIZNEXT);
        ASSERT_EQ(&sheet.m_page4, sheet.GetActivePage());
        CMxGrid& g = sheet.m_page4.m_grid;
        const std::vector<std::string> proposal = {"借|140501|甲商品|金额|金额式", "借|140502|乙商品|金额|金额式",
                                                   "贷|1405|库存商品 多栏帐|金额|金额式"};
        EXPECT_EQ(proposal, GridRows(g));
        // Reorder, delete and add; back to page 3 and forward keeps it all.
        g.SetCurrentRow(1);
        t::Click(Item(&sheet.m_page4, CMultiNewPage4::IDC_UP));
        EXPECT_EQ(0, g.GetCurrentRow());
        g.SetCurrentRow(2);
        t::Click(Item(&sheet.m_page4, CMultiNewPage4::IDC_DELETE));
        t::Click(Item(&sheet.m_page4, CMultiNewPage4::IDC_ADD));
        const std::vector<std::string> edited = {"借|140502|乙商品|金额|金额式", "借|140501|甲商品|金额|金额式",
                                                 "借||||"};
        // The added row carries 借 and 金额 only.
        std::vector<std::string> want = edited;
        want[2] = "借|||金额|";
        EXPECT_EQ(want, GridRows(g));
        Press(d, ID_WIZBACK);
        ASSERT_EQ(&sheet.m_page3, sheet.GetActivePage());
        Press(d, ID_WIZNEXT);
        EXPECT_EQ(want, GridRows(sheet.m_page4.m_grid));
        // Passing page 2 again proposes afresh.
        Press(d, ID_WIZBACK);
        Press(d, ID_WIZBACK);
        ASSERT_EQ(&sheet.m_page2, sheet.GetActivePage());
        // The custom choice is not clicked again, so page 2 must have kept it for Next to lead to
        // page 3.
        Press(d, ID_WIZNEXT);
        ASSERT_EQ(&sheet.m_page3, sheet.GetActivePage());
        EXPECT_EQ(BST_CHECKED, ::SendMessage(Item(&sheet.m_page3, CMultiNewPage3::IDC_CREDIT), BM_GETCHECK, 0, 0))
            << "page 3 is built anew";
        // The rebuilt page has forgotten the earlier click, so credit is cleared once more to
        // store 0 for it.
        t::Click(Item(&sheet.m_page3, CMultiNewPage3::IDC_CREDIT));
        Press(d, ID_WIZNEXT);
        ASSERT_EQ(&sheet.m_page4, sheet.GetActivePage());
        EXPECT_EQ(proposal, GridRows(sheet.m_page4.m_grid));
        Press(d, ID_WIZFINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, result);
    EXPECT_EQ((std::vector<std::string>{"库存商品 多栏帐|1|0|1|1|140501|甲商品|0|1|0",
                                        "库存商品 多栏帐|1|0|1|1|140502|乙商品|0|1|0",
                                        "库存商品 多栏帐|1|0|1|0|1405|库存商品 多栏帐|0|1|0"}),
              Stored());
}

TEST_P(MultiNewSheetTest, FinishChecksEveryRowBeforeWritingAnything)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // One answer for each of the four refused Finish presses below; the fifth press must pass
    // without a box.
    for (int i = 0; i < 4; ++i)
        boxes.Push(IDOK);
    CMultiNewSheet sheet("新建多栏帐");
    const std::vector<std::string> before = Snapshot(m_set.Year());
    const int result = Run(sheet, [&](CWnd* d) {
        ChooseAccount(sheet, "1002 ");
        Press(d, ID_WIZNEXT);
        Press(d, ID_WIZNEXT);
        CMultiNewPage4& p = sheet.m_page4;
        CMxGrid& g = p.m_grid;
        t::Click(Item(&p, CMultiNewPage4::IDC_ADD));
        // The grid counts rows from 0 and the messages from 1: three rows are proposed for 1002,
        // so the added one is row 3 here and 第4行 in the texts.
        const LONG row = g.GetRowCount() - 1;
        struct Step
        {
            LONG col;
            const char* text;  // typed into the cell before Finish
        };
        // Each step cures the previous complaint and so uncovers the next: empty code, empty
        // title, empty output, unknown code. The 9999 typed in the second step is reported only in
        // the fourth, so the empty-cell checks of the row come before the account lookup. Column
        // -1 types nothing.
        const Step steps[] = {{-1, ""},
                              {CMultiNewPage4::kColCode, "9999"},
                              {CMultiNewPage4::kColTitle, "一二三四五六七八九十十一"},
                              {CMultiNewPage4::kColOut, "外币金额式"}};
        for (const Step& s : steps) {
            if (s.col >= 0) {
                g.SetCellText(row, s.col, s.text);
                // The cell is set by program, so the edit handler is called by hand to do the work
                // that follows typing, such as cutting a title or filling it from the code.
                p.OnGridEdited(row, s.col, s.text);
            }
            Press(d, ID_WIZFINISH);
            EXPECT_EQ(&p, sheet.GetActivePage());
        }
        // Ten two-byte characters make 20 bytes, so the last two of the twelve typed are dropped.
        EXPECT_EQ("一二三四五六七八九十", std::string(g.GetCellText(row, CMultiNewPage4::kColTitle).GetString()))
            << "a typed title is cut to what the column holds";
        // A code that names an account fills its title; then Finish writes.
        g.SetCellText(row, CMultiNewPage4::kColCode, "1001");
        p.OnGridEdited(row, CMultiNewPage4::kColCode, "1001");
        EXPECT_EQ("库存现金", std::string(g.GetCellText(row, CMultiNewPage4::kColTitle).GetString()));
        // The added row starts with 借 and 金额. Both are cleared so that Finish has to accept empty
        // cells and supply its own values for them.
        g.SetCellText(row, CMultiNewPage4::kColDirect, "");
        g.SetCellText(row, CMultiNewPage4::kColMethod, "");
        EXPECT_EQ(before, Snapshot(m_set.Year())) << "nothing is written before the rows pass";
        Press(d, ID_WIZFINISH);
    });
    EXPECT_EQ(ID_WIZFINISH, result);
    ASSERT_EQ(4u, boxes.Boxes().size());
    const char* want[] = {"第4行第1列科目编码不能为空!", "第4行第2列科目名称不能为空!", "第4行第4列输出内容不能为空!",
                          "第4行第1列科目编码不存在!"};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_STREQ(want[i], boxes.Boxes()[i].text) << i;
    // An empty direction is credit and an empty method by balance.
    const std::vector<std::string> stored = Stored();
    ASSERT_EQ(4u, stored.size());
    // The fourth row shows the fallbacks: bDirect is 0 for credit, and 1|0 means by balance
    // instead of amount. The final 2 is 外币金额式, the third entry of the output list counted from 0.
    EXPECT_EQ("银行存款 多栏帐|1|1|1|0|1001|库存现金|1|0|2", stored[3]);
}

TEST_P(MultiNewSheetTest, AFailedWriteStaysOnPageFourWithNothingWritten)
{
    // The refusal hits the title of a single column, so the unchanged snapshot below shows that a
    // failure part way leaves neither the ledger nor other columns behind.
    for (const std::string& s : RefuseTitle(GetParam(), "美元户"))
        Exec(s);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    const std::vector<std::string> before = Snapshot(m_set.Year());
    CMultiNewSheet sheet("新建多栏帐");
    const int result = Run(sheet, [&](CWnd* d) {
        ChooseAccount(sheet, "1002 ");
        Press(d, ID_WIZNEXT);
        Press(d, ID_WIZNEXT);
        Press(d, ID_WIZFINISH);
        EXPECT_EQ(&sheet.m_page4, sheet.GetActivePage());
    });
    // The refused Finish kept the sheet open, so it is Run that ends it, with IDCANCEL.
    EXPECT_EQ(IDCANCEL, result);
    ASSERT_EQ(1u, boxes.Boxes().size());
    EXPECT_STREQ("保存多栏帐出错！", boxes.Boxes()[0].text);
    EXPECT_EQ(before, Snapshot(m_set.Year()));
}

TEST_P(MultiNewSheetTest, PageOneRefusesAUsedNameAndAnEmptyAccountList)
{
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    boxes.Push(IDOK);
    {
        CMultiNewSheet sheet("新建多栏帐");
        Run(sheet, [&](CWnd* d) {
            // The edit holds a typed name to the field's 20 bytes.
            t::TypeText(Item(&sheet.m_page1, CMultiNewPage1::IDC_NAME), "一二三四五六七八九十一");
            EXPECT_EQ("一二三四五六七八九十", ItemText(&sheet.m_page1, CMultiNewPage1::IDC_NAME));
            t::TypeText(Item(&sheet.m_page1, CMultiNewPage1::IDC_NAME), "已有'(名)");
            // No account was chosen by the test, yet the later Next with a free name passes, so
            // page 1 must open with an account already selected.
            Press(d, ID_WIZNEXT);
            EXPECT_EQ(0, sheet.GetActiveIndex());
            t::TypeText(Item(&sheet.m_page1, CMultiNewPage1::IDC_NAME), "新的'(名)");
            Press(d, ID_WIZNEXT);
            EXPECT_EQ(1, sheet.GetActiveIndex());
            EXPECT_STREQ("新的'(名)", sheet.m_main.sMultiName);
        });
    }
    // With no account left to offer, there is also nothing to propose a name from, and Next must
    // ask for an account.
    Exec("UPDATE Code SET bEnd = 1");
    {
        CMultiNewSheet sheet("新建多栏帐");
        Run(sheet, [&](CWnd* d) {
            EXPECT_EQ(0, sheet.m_page1.m_comboAccount.GetCount());
            EXPECT_EQ("", ItemText(&sheet.m_page1, CMultiNewPage1::IDC_NAME));
            Press(d, ID_WIZNEXT);
            EXPECT_EQ(0, sheet.GetActiveIndex());
        });
    }
    ASSERT_EQ(2u, boxes.Boxes().size());
    EXPECT_STREQ("名称为“已有'(名)”的多栏帐已经存在!", boxes.Boxes()[0].text);
    EXPECT_STREQ("请选择科目", boxes.Boxes()[1].text);
}

TEST_P(MultiNewSheetTest, TheCodeDropDownOffersOnlyCodesNotListed)
{
    CMultiNewSheet sheet("新建多栏帐");
    Run(sheet, [&](CWnd*) {
        // The list has no LBS_SORT style, so its items stay in the order in which they were added
        // and the comparisons check that order too.
        HWND list = ::CreateWindowEx(0, "LISTBOX", "", WS_CHILD, 0, 0, 100, 100, sheet.m_page1.m_hWnd, nullptr,
                                     nullptr, nullptr);
        ASSERT_NE(nullptr, list);
        auto offered = [&](LONG col) {
            // Window handles carry 32 significant bits, so passing one as a LONG loses nothing on
            // 64-bit Windows. The same list is used for each call, so the procedure has to empty
            // it before filling it.
            MultiColumnListProc(static_cast<LONG>(reinterpret_cast<INT_PTR>(list)), 0, col);
            std::vector<std::string> out;
            const int n = static_cast<int>(::SendMessage(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < n; ++i) {
                char text[64] = {};
                ::SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
                out.emplace_back(text);
            }
            return out;
        };
        EXPECT_EQ((std::vector<std::string>{"借", "贷"}), offered(CMultiNewPage4::kColDirect));
        EXPECT_EQ((std::vector<std::string>{"金额", "余额"}), offered(CMultiNewPage4::kColMethod));
        EXPECT_EQ((std::vector<std::string>{"金额式", "数量金额式", "外币金额式", "数量外币式"}),
                  offered(CMultiNewPage4::kColOut));
        // The wizard has already filled the global list on some paths, so it is cleared first to
        // get the full set of codes as the base.
        g_arrListedCodes.RemoveAll();
        const std::vector<std::string> all = offered(CMultiNewPage4::kColCode);
        EXPECT_EQ(Rows(m_set.Year(), "SELECT sCode FROM Code ORDER BY sCode"), all);
        g_arrListedCodes.Add("1001");
        g_arrListedCodes.Add("2221");
        // This entry matches no code. Its quotes must be taken as text, so that the result still
        // lacks just 1001 and 2221.
        g_arrListedCodes.Add("x' OR '1'='1");
        std::vector<std::string> want;
        std::copy_if(all.begin(), all.end(), std::back_inserter(want),
                     [](const std::string& c) { return c != "1001" && c != "2221"; });
        EXPECT_EQ(want, offered(CMultiNewPage4::kColCode));
        ::DestroyWindow(list);
    });
}

// TEST_P bodies run only when instantiated, and this line does it; the parameter is what the
// failed-write test hands to RefuseTitle.
BOOKTEST_ENGINES(MultiNewSheetTest);

}  // namespace
