// Guards against a cell property sheet that applies more than the user
// changed to several cells, takes out-of-range widths or taken names, loses a
// cell's name or code on a kind change, or forgets custom colours.
#include <filesystem>
#include <functional>

#include "CasePropSheet.h"
#include "CommonDialogs.h"
#include "CustomColors.h"
#include "FormDesignRes.h"
#include "MxProcess.h"
#include "TableCtrl.h"
#include "UiTestSupport.h"

namespace fs = std::filesystem;
namespace t = mx::ui::test;

namespace {

// The bytes a cell would be saved as. Comparing two records covers all the fields Serialize writes
// at once, so a test need not list those that must stay unchanged.
std::string Record(CTableCell* pCell)
{
    CFormArchive ar;
    pCell->Serialize(ar);
    return ar.Bytes();
}

HWND SheetPageItem(CWnd* pPage, int nID) { return ::GetDlgItem(pPage->m_hWnd, nID); }

class DesignSheet : public CUiTest
{
protected:
    // Custom colours are kept in a file under TMPDIR; an emptied directory for each test keeps one
    // test's colours out of another.
    void SetUp() override
    {
        CUiTest::SetUp();
        const std::string dir = TmpDir("sheet-colors");
        fs::remove_all(dir);
        fs::create_directories(dir);
        SetEnvironmentVariable("TMPDIR", dir.c_str());
    }
    // The answer and the variable would otherwise stay set for whatever test runs next.
    void TearDown() override
    {
        t::SetCommonDialogAnswer(nullptr);
        SetEnvironmentVariable("TMPDIR", nullptr);
        CUiTest::TearDown();
    }

    CTableCell* Add(BYTE byKind, const char* pszName, const char* pszContent, int nOrder)
    {
        // The count before adding gives the row: the third cell has n = 2 and lies from 70 to 95.
        // The cells are 25 high at steps of 30 and never overlap.
        const int n = static_cast<int>(m_ctrl.m_layout.m_cells.size());
        CTableCell* p = CTableCell::CreateKind(byKind, &m_ctrl, m_ctrl.NextCellId(), pszContent,
                                               RECT{10, 10 + 30 * n, 110, 35 + 30 * n});
        EXPECT_NE(p, nullptr);
        p->m_sName = pszName;
        p->m_nOrder = static_cast<WORD>(nOrder);
        // From here the cell belongs to the control's layout; tests use the pointer but do not
        // delete it.
        m_ctrl.AddCell(p);
        return p;
    }

    // Runs the sheet over the cells as the form's command does; act works
    // on the open sheet and ends it.
    INT_PTR Run(std::vector<CTableCell*>& cells, const std::function<void(CCasePropSheet& s)>& act)
    {
        CCasePropSheet sheet(IDS_CASE_SHEET);
        sheet.m_pCtrl = &m_ctrl;
        sheet.FillFrom(cells);
        t::SetDialogScript("CCasePropSheet", [&](CWnd*) { act(sheet); });
        const INT_PTR r = sheet.DoModal();
        if (r == IDOK)
            sheet.ApplyTo(cells);
        // Copied out because the sheet is gone when this returns, while the tests still want its
        // flags.
        std::copy(std::begin(sheet.m_dwChange), std::end(sheet.m_dwChange), m_change);
        return r;
    }

    static void Ok(CCasePropSheet& s) { t::Click(::GetDlgItem(s.m_hWnd, IDOK)); }
    // Page 0 is the general page, 1 the options and 2 printing.
    static void Turn(CCasePropSheet& s, int nPage) { t::SelectItem(s.GetTabControl()->m_hWnd, nPage); }
    static void AnswerColor(COLORREF cr)
    {
        // Takes cr by value, since the answer is used long after this function has returned.
        t::SetCommonDialogAnswer([cr](CCommonDialog* p) {
            dynamic_cast<CColorDialog*>(p)->m_cc.rgbResult = cr;
            return static_cast<INT_PTR>(IDOK);
        });
    }

    CTableCtrl m_ctrl;
    // Must be at least as long as the sheet's m_dwChange, which Run copies whole.
    DWORD m_change[7] = {};
};

}  // namespace

// One change on a page with two cells selected: both take it, and nothing else.
TEST_F(DesignSheet, TwoCellsTakeOnlyTheOneChange)
{
    // act makes one change through the sheet and expect makes the same one directly on a copy. For
    // the bottom width only the third hex digit may move: 0x2222 becomes 0x2322.
    struct Case
    {
        const char* what;
        std::function<void(CCasePropSheet&)> act;
        std::function<void(CTableCell*)> expect;
    } cases[] = {
        {"background colour",
         [](CCasePropSheet& s) {
             // The answer has to be in place before the click, which opens the colour dialog and
             // waits for it.
             AnswerColor(RGB(1, 2, 3));
             t::Click(SheetPageItem(&s.m_pageNormal, IDC_CASE_BACK));
         },
         [](CTableCell* c) { c->m_crBack = RGB(1, 2, 3); }},
        {"oblique-135 colour",
         [](CCasePropSheet& s) {
             AnswerColor(RGB(200, 0, 100));
             t::Click(SheetPageItem(&s.m_pageNormal, IDC_CASE_COBL135));
         },
         [](CTableCell* c) { c->m_crOblique135 = RGB(200, 0, 100); }},
        {"bottom width",
         [](CCasePropSheet& s) { t::TypeText(SheetPageItem(&s.m_pageNormal, IDC_CASE_WBOTTOM), "3"); },
         [](CTableCell* c) { c->m_dwBorders = (c->m_dwBorders & ~0xF00u) | 0x300u; }},
        {"minimum length",
         [](CCasePropSheet& s) {
             // The control is on another page, so that page is brought up first.
             Turn(s, 1);
             t::TypeText(SheetPageItem(&s.m_pageOption, IDC_OPT_MINLEN), "4");
         },
         [](CTableCell* c) { c->m_nMinLength = 4; }},
        {"print background",
         [](CCasePropSheet& s) {
             Turn(s, 2);
             t::Click(SheetPageItem(&s.m_pagePrint, IDC_PRN_BACK));
         },
         [](CTableCell* c) { c->m_dwPrint |= CELLPRINT_BACKGROUND; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with two new cells, so no change carries over from the case before.
        m_ctrl.DeleteAllCells();
        CTableCell* a = Add(CELLKIND_EDIT, "A1", "甲", 1);
        CTableCell* b = Add(CELLKIND_EDIT, "B1", "乙", 2);
        // The second cell differs from the first in font, borders and background. A sheet that
        // wrote all its values to both cells, and not just the changed one, would level these and
        // fail.
        b->m_lfFont.lfWeight = FW_BOLD;
        b->m_dwBorders = 0x2222;
        b->m_crBack = RGB(9, 9, 9);
        // Copied after the differences are set and before the sheet runs. The copies are not in
        // the control, so the unique_ptrs own them.
        std::unique_ptr<CTableCell> wantA(a->Clone(0)), wantB(b->Clone(0));
        c.expect(wantA.get());
        c.expect(wantB.get());
        std::vector<CTableCell*> cells{a, b};
        ASSERT_EQ(Run(cells,
                      [&](CCasePropSheet& s) {
                          // Several cells: no name, content or order shown, and none editable.
                          EXPECT_EQ(ItemText(&s.m_pageNormal, IDC_CASE_NAME), "");
                          EXPECT_EQ(ItemText(&s.m_pageNormal, IDC_CASE_CONTENT), "");
                          EXPECT_EQ(ItemText(&s.m_pageNormal, IDC_CASE_ORDER), "0");
                          EXPECT_FALSE(::IsWindowEnabled(SheetPageItem(&s.m_pageNormal, IDC_CASE_NAME)));
                          EXPECT_FALSE(::IsWindowEnabled(SheetPageItem(&s.m_pageNormal, IDC_CASE_ORDER)));
                          c.act(s);
                          Ok(s);
                      }),
                  IDOK);
        // Compares the whole record, so an extra field touched on either cell fails as surely as a
        // missing change.
        EXPECT_EQ(Record(a), Record(wantA.get()));
        EXPECT_EQ(Record(b), Record(wantB.get()));
    }
}

// Each width has one hex digit in m_dwBorders, so 15 is the most it can hold; 16 is 0x10 and would
// run into the next digit.
TEST_F(DesignSheet, WidthOfSixteenIsRefusedAndThePageStays)
{
    CTableCell* a = Add(CELLKIND_EDIT, "A1", "", 1);
    std::vector<CTableCell*> cells{a};
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    ASSERT_EQ(Run(cells,
                  [&](CCasePropSheet& s) {
                      t::TypeText(SheetPageItem(&s.m_pageNormal, IDC_CASE_WTOP), "16");
                      Ok(s);
                      // The first Ok must not have ended the sheet: it is still running, still on
                      // page 0, after one message.
                      EXPECT_TRUE(s.ContinueModal());
                      EXPECT_EQ(s.GetActiveIndex(), 0);
                      EXPECT_EQ(boxes.Boxes().size(), 1u);
                      t::TypeText(SheetPageItem(&s.m_pageNormal, IDC_CASE_WTOP), "15");
                      Ok(s);
                  }),
              IDOK);
    EXPECT_EQ(a->BorderWidth(0), 15);
    // Another line keeps its width of 1, so the 15 stayed within its own digit.
    EXPECT_EQ(a->BorderWidth(4), 1);
}

TEST_F(DesignSheet, NameTakenByAnotherCellKeepsTheGeneralPage)
{
    // The cell that holds the name is not among those the sheet is opened for, so the check has to
    // look through the whole control.
    Add(CELLKIND_EDIT, "B1", "", 2);
    CTableCell* a = Add(CELLKIND_EDIT, "A1", "", 1);
    std::vector<CTableCell*> cells{a};
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    boxes.Push(IDOK);
    ASSERT_EQ(Run(cells,
                  [&](CCasePropSheet& s) {
                      // Differs from B1 only in case and still counts as taken.
                      t::TypeText(SheetPageItem(&s.m_pageNormal, IDC_CASE_NAME), "b1");
                      // Leaving the page triggers the check, not only OK, so the tab stays at 0.
                      Turn(s, 1);
                      EXPECT_EQ(s.GetActiveIndex(), 0);
                      ASSERT_EQ(boxes.Boxes().size(), 1u);
                      EXPECT_NE(std::string(boxes.Boxes()[0].text).find("\"b1\""), std::string::npos);
                      t::TypeText(SheetPageItem(&s.m_pageNormal, IDC_CASE_NAME), "a1");  // its own name: free
                      Ok(s);
                  }),
              IDOK);
    EXPECT_STREQ(a->m_sName, "a1");
}

// A change of kind needs an object of another class, so everything the old cell carried has to be
// brought over to the new one.
TEST_F(DesignSheet, KindChangeKeepsNameNumberAndCode)
{
    CTableCell* a = Add(CELLKIND_EDIT, "金额", "12.5", 3);
    a->m_mapCode["Click"] = "Document.Beep()";
    a->m_mapCode["ValueChanging"] = "x = 1";
    a->m_sTipText = "提示";
    // Taken now, because a may no longer be valid once the kind has changed.
    const int id = a->m_nId;
    std::vector<CTableCell*> cells{a};
    ASSERT_EQ(Run(cells,
                  [&](CCasePropSheet& s) {
                      t::SelectItem(SheetPageItem(&s.m_pageNormal, IDC_CASE_KIND), CELLKIND_EDIT);  // the same: no change
                      // Choosing the kind the cell already has must not set the flag, or OK would
                      // rebuild the cell for nothing.
                      EXPECT_EQ(s.m_dwChange[CASECHG_KIND], 0u);
                      t::SelectItem(SheetPageItem(&s.m_pageNormal, IDC_CASE_KIND), CELLKIND_BUTTON);
                      Ok(s);
                  }),
              IDOK);
    EXPECT_EQ(m_change[CASECHG_KIND], CASEKIND_CHANGED);
    // Read from the vector, where ApplyTo leaves the current cell; the checks below use this and
    // not a.
    CTableCell* now = cells[0];
    // One cell and the same pointer in both places: the new cell took the old one's place and was
    // not added beside it.
    ASSERT_EQ(m_ctrl.m_layout.m_cells.size(), 1u);
    EXPECT_EQ(m_ctrl.m_layout.m_cells[0], now);
    EXPECT_EQ(now->m_byKind, CELLKIND_BUTTON);
    EXPECT_STREQ(now->m_sName, "金额");
    EXPECT_EQ(now->m_nId, id);
    EXPECT_EQ(now->m_nOrder, 3);
    EXPECT_STREQ(now->m_sTipText, "提示");
    // Both entries survive, not just the one for the click.
    EXPECT_EQ(now->m_mapCode, (CCellCodeMap{{"Click", "Document.Beep()"}, {"ValueChanging", "x = 1"}}));
}

TEST_F(DesignSheet, CustomColoursAreKeptBetweenDialogs)
{
    CTableCell* a = Add(CELLKIND_EDIT, "A1", "", 1);
    std::vector<CTableCell*> cells{a};
    t::SetCommonDialogAnswer([](CCommonDialog* p) {
        auto* d = dynamic_cast<CColorDialog*>(p);
        // The dialog edits the caller's array of 16 custom colours in place; entry 5 is changed as
        // a user would do it.
        d->m_cc.lpCustColors[5] = RGB(11, 22, 33);
        d->m_cc.rgbResult = RGB(11, 22, 33);
        return static_cast<INT_PTR>(IDOK);
    });
    ASSERT_EQ(Run(cells,
                  [&](CCasePropSheet& s) {
                      t::Click(SheetPageItem(&s.m_pageNormal, IDC_CASE_CLEFT));
                      Ok(s);
                  }),
              IDOK);
    EXPECT_EQ(a->m_crLeft, RGB(11, 22, 33));
    // Clears the copy in memory, so the colour can only come back by being read from the file.
    mxform::CustomColors()[5] = 0;  // the next dialog reads the file again
    COLORREF seen = 0;
    t::SetCommonDialogAnswer([&](CCommonDialog* p) {
        // Notes what the second dialog was offered and then cancels, so the cell gets no new
        // colour from it.
        seen = dynamic_cast<CColorDialog*>(p)->m_cc.lpCustColors[5];
        return static_cast<INT_PTR>(IDCANCEL);
    });
    ASSERT_EQ(Run(cells,
                  [&](CCasePropSheet& s) {
                      // The second dialog is opened from the options page, while the first came
                      // from the general one, which shows that the custom colours are shared
                      // between pages.
                      Turn(s, 1);
                      t::Click(SheetPageItem(&s.m_pageOption, IDC_OPT_INVISIBLE));
                      t::Click(SheetPageItem(&s.m_pageOption, IDC_OPT_HIDDEN));
                      EXPECT_TRUE(t::RenderToPng(s.m_hWnd, OutPath("cell-sheet-options.png").c_str()));
                      Turn(s, 0);
                      EXPECT_TRUE(t::RenderToPng(s.m_hWnd, OutPath("cell-sheet-general.png").c_str()));
                      Ok(s);
                  }),
              IDOK);
    EXPECT_EQ(seen, RGB(11, 22, 33));
    // The sheet was closed with OK but the colour dialog was cancelled, so the colour from the
    // first run stays.
    EXPECT_EQ(a->m_crLeft, RGB(11, 22, 33));
}
