// Guards the frequent-summary library against numbers stored in lower case
// or twice in another case, an emptied account that keeps its link, rows
// whose account is gone becoming unchangeable, "No" leaving a half-edited
// row, and pick mode returning the wrong text.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseCommands.h"
#include "BaseDbTest.h"
#include "CertificCondenseDlg.h"
#include "ObjectReferenceDlg.h"
#include "SheetView.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

class SummaryLibraryTest : public basedbtest::CLoggedInTest
{
protected:
    SummaryLibraryTest() { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        Exec("INSERT INTO _Digest (lId, sDigest, sText, lCodeId) SELECT 1, 'A1', '提现', lId FROM Code WHERE sCode = "
             "'1001'");
        Exec("INSERT INTO _Digest (lId, sDigest, sText, lCodeId) VALUES (2, 'B2', '付款', 0)");
        Exec("INSERT INTO _Digest (lId, sDigest, sText, lCodeId) VALUES (3, 'C3', '旧科目', 9999)");
        Exec("UPDATE ABIdTable SET lLastId = 3 WHERE sTable = '_Digest'");
    }
    void TearDownSet() override { t::ClearDialogScripts(); }

    // Runs the library starting on the stored rows; the script ends it.
    INT_PTR Run(CCertificCondenseDlg& dlg, const std::function<void(CCertificCondenseDlg&)>& script,
                bool bExit = true)
    {
        dlg.m_bInsertAtStart = 0;
        t::SetDialogScript(CCertificCondenseDlg::IDD, [&](CWnd* d) {
            d->MoveWindow(0, 0, 700, 460);
            script(dlg);
            if (bExit)
                d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        const INT_PTR rc = dlg.DoModal();
        t::ClearDialogScripts();
        return rc;
    }
};

// Types into a cell and leaves it with the key (Tab stays in the row, Enter
// moves down and so leaves it).
void Edit(CCertificCondenseDlg& d, LONG row, LONG col, const char* text, UINT key = VK_TAB)
{
    d.m_vcf.SetActiveCell(row, col);
    d.m_vcf.StartEdit(TRUE, TRUE, FALSE);
    t::TypeText(::GetFocus(), text);
    t::PressKey(::GetFocus(), key);
}

using basedbtest::Texts;

// Opening: each entry with its account's code; an entry whose account is
// gone keeps its lId, so it can still be changed.
TEST_P(SummaryLibraryTest, OpensWithEveryRowsId)
{
    CCertificCondenseDlg dlg;
    Run(dlg, [&](CCertificCondenseDlg& d) {
        EXPECT_EQ(4, d.m_vcf.GetMaxRow());
        EXPECT_EQ(CString("1001"), d.m_vcf.GetTextRC(1, 3));
        EXPECT_EQ(CString(""), d.m_vcf.GetTextRC(3, 3));
        EXPECT_EQ(CString("3"), d.m_vcf.GetTextRC(3, 4));
        Edit(d, 3, 2, "新科目", VK_RETURN);
    });
    EXPECT_EQ("新科目", Cell("SELECT sText FROM _Digest WHERE lId = 3"));
}

// New entries: numbers in upper case, a number held in another case
// refused, a number alone asks for the text and "No" clears the row.
TEST_P(SummaryLibraryTest, NewEntries)
{
    struct Case
    {
        const char* number;
        const char* text;
        const char* account;
        UINT answer;  // to the question, 0 none
        const char* messages;
        const char* stored;  // "number|text|lCodeId" or nullptr
    };
    const Case cases[] = {
        {"x9", "新摘要", "", 0, "", "X9|新摘要|0"},
        {"d4", "存现", "库存现金", 0, "", "D4|存现|1001"},
        {"a1", "重复", "", 0, "摘要号不能重复!", nullptr},
        {"e5", "无科目", "9999", 0, "非法的科目!", nullptr},
        {"f6", "", "", IDNO, "摘要不能为空!您要再修改吗?", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (*c.messages)
            boxes.Push(c.answer ? c.answer : IDOK);
        CCertificCondenseDlg dlg;
        Run(dlg, [&](CCertificCondenseDlg& d) {
            const LONG row = d.m_nRowCount;
            Edit(d, row, 1, c.number);
            if (*c.text)
                Edit(d, row, 2, c.text);
            if (*c.account)
                Edit(d, row, 3, c.account);
            d.m_vcf.SetActiveCell(row, 1);
            d.m_vcf.StartEdit(FALSE, TRUE, FALSE);
            t::PressKey(::GetFocus(), VK_RETURN);  // leaves the row
            if (c.answer == IDNO) {
                EXPECT_EQ(CString(""), d.m_vcf.GetTextRC(row, 1));
                EXPECT_EQ(0, d.m_bNewRow);
            }
            if (c.stored) {
                EXPECT_EQ(CString(std::string(c.stored).substr(0, 2).c_str()), d.m_vcf.GetTextRC(row, 1));
                EXPECT_FALSE(d.m_vcf.GetTextRC(row, 4).IsEmpty());
            }
            d.m_bNewRow = 0;  // exit without the save question
        });
        EXPECT_EQ(c.messages, Texts(boxes));
        if (c.stored) {
            const std::string s = c.stored;
            const std::string number = s.substr(0, s.find('|'));
            EXPECT_EQ(s.substr(s.find('|') + 1, s.rfind('|') - s.find('|') - 1),
                      Cell("SELECT sText FROM _Digest WHERE sDigest = '" + number + "'"));
            const std::string code = s.substr(s.rfind('|') + 1);
            EXPECT_EQ(code == "0" ? "0" : Cell("SELECT lId FROM Code WHERE sCode = '" + code + "'"),
                      Cell("SELECT lCodeId FROM _Digest WHERE sDigest = '" + number + "'"));
        }
        EXPECT_EQ(c.stored ? "4" : "3", Cell("SELECT COUNT(*) FROM _Digest"));
        Exec("DELETE FROM _Digest WHERE lId > 3");
    }
}

// Changing stored rows: an emptied account clears the link; an emptied
// text asks, and "No" gives the row back, in the grid and the table, as it
// was when its edit began.
TEST_P(SummaryLibraryTest, ChangedRows)
{
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDNO);  // the emptied text
    boxes.Push(IDOK);  // the duplicate number
    boxes.Push(IDNO);  // leaving without saving row 3
    CCertificCondenseDlg dlg;
    Run(dlg, [&](CCertificCondenseDlg& d) {
        Edit(d, 1, 3, "", VK_RETURN);
        Edit(d, 2, 1, "b3");
        Edit(d, 2, 2, "", VK_RETURN);
        EXPECT_EQ(CString("B2"), d.m_vcf.GetTextRC(2, 1)) << "the row as it was when its edit began";
        EXPECT_EQ(CString("付款"), d.m_vcf.GetTextRC(2, 2));
        Edit(d, 3, 1, "a1", VK_RETURN);
    });
    EXPECT_EQ("0", Cell("SELECT lCodeId FROM _Digest WHERE lId = 1"));
    EXPECT_EQ("B2|付款", Cell("SELECT sDigest || '|' || sText FROM _Digest WHERE lId = 2"));
    EXPECT_EQ("C3", Cell("SELECT sDigest FROM _Digest WHERE lId = 3"));
    EXPECT_EQ("摘要不能为空!您要再修改吗?|摘要号不能重复!|记录已修改,是否保存?", Texts(boxes));
}

// Delete asks, removes the row from table and grid; pick mode returns the
// text of the row double-clicked.
TEST_P(SummaryLibraryTest, DeleteAndPick)
{
    mx::CMessageBoxResponder boxes(basedbtest::Fail());
    boxes.Push(IDYES);
    CCertificCondenseDlg dlg;
    Run(dlg, [&](CCertificCondenseDlg& d) {
        d.m_vcf.SetActiveCell(3, 1);
        d.SendMessage(WM_COMMAND, ID_MXCMD_DELETE);
        EXPECT_EQ(3, d.m_vcf.GetMaxRow());
    });
    EXPECT_EQ("是否删除当前行", Texts(boxes));
    EXPECT_EQ("0", Cell("SELECT COUNT(*) FROM _Digest WHERE lId = 3"));

    CCertificCondenseDlg pick;
    pick.m_bPickMode = 1;
    EXPECT_EQ(IDOK, Run(
                        pick, [&](CCertificCondenseDlg& d) {
                            auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(d.m_vcf.m_hWnd));
                            ASSERT_NE(view, nullptr);
                            const CPoint at =
                                CSheetPainter(view->Control()).CellRect(view->ScreenArea(), 2, 2).CenterPoint();
                            t::DoubleClick(view->m_hWnd, at.x, at.y);
                        },
                        false));
    EXPECT_EQ(CString("付款"), pick.m_strDigest);
}

// The "..." button at the right end of column 3 picks the row's account.
TEST_P(SummaryLibraryTest, AccountButtonPicksForTheRow)
{
    t::SetDialogScript(CObjectReferenceDlg::IDD, [](CWnd* p) {
        auto* pick = static_cast<CObjectReferenceDlg*>(p);
        std::function<HTREEITEM(HTREEITEM)> find = [&](HTREEITEM h) -> HTREEITEM {
            for (; h; h = pick->m_tree.GetNextSiblingItem(h)) {
                if (pick->m_tree.GetItemText(h).Find("1122 ") == 0)
                    return h;
                if (HTREEITEM f = find(pick->m_tree.GetChildItem(h)))
                    return f;
            }
            return nullptr;
        };
        pick->m_tree.SelectItem(find(pick->m_tree.GetRootItem()));
        t::Click(::GetDlgItem(p->m_hWnd, 8049));
    });
    CCertificCondenseDlg dlg;
    Run(dlg, [&](CCertificCondenseDlg& d) {
        auto* view = static_cast<CSheetView*>(mx::ui::GetControlWindow(d.m_vcf.m_hWnd));
        ASSERT_NE(view, nullptr);
        d.m_vcf.SetColWidth(2, 20 * 256);  // column 3 in view
        const CRect cell = CSheetPainter(view->Control()).CellRect(view->ScreenArea(), 2, 3);
        t::MouseClick(view->m_hWnd, cell.left + 3, cell.CenterPoint().y);  // into column 3: the button comes
        ASSERT_NE(0, d.m_nButtonObj);
        t::MouseClick(view->m_hWnd, cell.right - 3, cell.CenterPoint().y);
        EXPECT_EQ(CString("1122"), d.m_vcf.GetTextRC(2, 3));
    });
    EXPECT_EQ(Cell("SELECT lId FROM Code WHERE sCode = '1122'"), Cell("SELECT lCodeId FROM _Digest WHERE lId = 2"));
}

DBTEST_ENGINES(SummaryLibraryTest);

}  // namespace
