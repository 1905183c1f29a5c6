// Guards against a kind whose special-sheet page is filled and applied
// inconsistently, shows the code page when several cells are selected, or
// takes unflagged settings into several cells (an edit mask change must not
// overwrite the thousands separator of every selected cell).
#include <functional>
#include <memory>

#include "FormDesignRes.h"
#include "SpecSheet.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiTestSupport.h"

namespace {

using SheetFn = std::function<void(CSpecSheet& s)>;
using PageFn = std::function<CPropertyPage*(CSpecSheet& s)>;
// Compares the page filled from a cell before and after several cells took a change.
using SeveralFn = std::function<void(CSpecSheet& before, CSpecSheet& after)>;

// Puts the special-sheet page of six cell kinds through the same two rounds, driven by the kCases
// table. For one cell, a sheet is filled from it, changed by set, applied, and a fresh sheet
// filled from the cell is given to check. For two cells, setSeveral changes the sheet and
// checkSeveral compares each cell's state before and after, so that a value without its change
// flag is seen if it gets through. The last test looks at the code page alone, where events that
// are not shown must keep their code.
struct KindCase
{
    const char* what;
    BYTE kind;
    // Gives the address of the kind's page inside a given sheet, to compare with GetPage(0). It is
    // a function because each sheet holds its own page objects.
    PageFn page;
    bool code;           // one cell also gets the code page
    SheetFn set;         // page values as the user leaves them
    SheetFn check;       // the same values, read back from a cell that took them
    SheetFn setSeveral;  // one flagged and one unflagged change
    // The combo, button and embedded control rows make a single change, so their functions ignore
    // the earlier state.
    SeveralFn checkSeveral;
};

const KindCase kCases[] = {
    {"edit", CELLKIND_EDIT, [](CSpecSheet& s) { return &s.m_pageEdit; }, true,
     [](CSpecSheet& s) {
         s.m_pageEdit.m_nDataType = CELLTYPE_FLOAT;
         s.m_pageEdit.m_sDefault = "0.5";
         s.m_pageEdit.m_sMask = "0.00";
         s.m_pageEdit.m_bNumeric = TRUE;
         s.m_pageEdit.m_bThousands = TRUE;
         s.m_pageEdit.m_bUpperCase = TRUE;
     },
     [](CSpecSheet& s) {
         EXPECT_EQ(s.m_pageEdit.m_nDataType, CELLTYPE_FLOAT);
         EXPECT_STREQ(s.m_pageEdit.m_sDefault, "0.5");
         EXPECT_STREQ(s.m_pageEdit.m_sMask, "0.00");
         EXPECT_TRUE(s.m_pageEdit.m_bNumeric);
         EXPECT_TRUE(s.m_pageEdit.m_bThousands);
         EXPECT_TRUE(s.m_pageEdit.m_bUpperCase);
     },
     [](CSpecSheet& s) {
         // The mask is flagged, the thousands separator is flipped without its flag. Because the
         // value flipped is that of the last cell, a leak changes that cell whatever its default
         // is.
         s.m_pageEdit.m_sMask = "#0";
         s.m_pageEdit.m_bThousands = !s.m_pageEdit.m_bThousands;
         s.m_pageEdit.m_dwChangeFlag = NEDIT_MASK;
     },
     [](CSpecSheet& before, CSpecSheet& after) {
         EXPECT_STREQ(after.m_pageEdit.m_sMask, "#0");
         EXPECT_EQ(after.m_pageEdit.m_bThousands, before.m_pageEdit.m_bThousands);
     }},
    {"combo", CELLKIND_COMBO, [](CSpecSheet& s) { return &s.m_pageCombo; }, true,
     [](CSpecSheet& s) {
         s.m_pageCombo.m_sItems = "甲\n乙\n丙";
         s.m_pageCombo.m_bShowButton = TRUE;
         s.m_pageCombo.m_bShowGroupMark = TRUE;
         s.m_pageCombo.m_bPinyin = TRUE;
     },
     [](CSpecSheet& s) {
         EXPECT_STREQ(s.m_pageCombo.m_sItems, "甲\n乙\n丙");
         EXPECT_TRUE(s.m_pageCombo.m_bShowButton);
         EXPECT_TRUE(s.m_pageCombo.m_bShowGroupMark);
         EXPECT_TRUE(s.m_pageCombo.m_bPinyin);
         // Not touched by the set function, so it must still be off; this catches page flags that
         // get mixed up with each other.
         EXPECT_FALSE(s.m_pageCombo.m_bAcceptInput);
     },
     [](CSpecSheet& s) {
         s.m_pageCombo.m_sItems = "子\n丑";
         s.m_pageCombo.m_dwChangeFlag = NCOMBO_ITEMS;
     },
     [](CSpecSheet&, CSpecSheet& after) { EXPECT_STREQ(after.m_pageCombo.m_sItems, "子\n丑"); }},
    {"button", CELLKIND_BUTTON, [](CSpecSheet& s) { return &s.m_pageButton; }, true,
     [](CSpecSheet& s) {
         s.m_pageButton.m_sCaption = "确定";
         s.m_pageButton.m_bFlat = TRUE;
         s.m_pageButton.m_bAcceptEnter = TRUE;
     },
     [](CSpecSheet& s) {
         EXPECT_STREQ(s.m_pageButton.m_sCaption, "确定");
         EXPECT_TRUE(s.m_pageButton.m_bFlat);
         EXPECT_TRUE(s.m_pageButton.m_bAcceptEnter);
     },
     [](CSpecSheet& s) {
         s.m_pageButton.m_sCaption = "取消";
         s.m_pageButton.m_dwChangeFlag = NBUTTON_CAPTION;
     },
     [](CSpecSheet&, CSpecSheet& after) { EXPECT_STREQ(after.m_pageButton.m_sCaption, "取消"); }},
    {"check box", CELLKIND_CHECK, [](CSpecSheet& s) { return &s.m_pageCheck; }, true,
     [](CSpecSheet& s) {
         s.m_pageCheck.m_sCaption = "同意";
         s.m_pageCheck.m_nMarkStyle = 2;
         s.m_pageCheck.m_sGroupName = "性别";
         s.m_pageCheck.m_bChecked = TRUE;
     },
     [](CSpecSheet& s) {
         EXPECT_STREQ(s.m_pageCheck.m_sCaption, "同意");
         EXPECT_EQ(s.m_pageCheck.m_nMarkStyle, 2);
         EXPECT_STREQ(s.m_pageCheck.m_sGroupName, "性别");
         EXPECT_TRUE(s.m_pageCheck.m_bChecked);
     },
     [](CSpecSheet& s) {
         s.m_pageCheck.m_sGroupName = "婚否";
         // The caption text means "should not be taken". It is changed without its flag, so
         // finding it in a cell shows a leak.
         s.m_pageCheck.m_sCaption = "不应采用";
         s.m_pageCheck.m_dwChangeFlag = NCHECK_GROUP;
     },
     [](CSpecSheet& before, CSpecSheet& after) {
         EXPECT_STREQ(after.m_pageCheck.m_sGroupName, "婚否");
         EXPECT_STREQ(after.m_pageCheck.m_sCaption, before.m_pageCheck.m_sCaption);
     }},
    {"money", CELLKIND_MONEY, [](CSpecSheet& s) { return &s.m_pageMoney; }, true,
     [](CSpecSheet& s) {
         s.m_pageMoney.m_nColumns = 10;
         s.m_pageMoney.m_sHeader = "￥";
         s.m_pageMoney.m_sFixedText = "";
         s.m_pageMoney.m_crThousands = RGB(1, 2, 3);
         s.m_pageMoney.m_crDecimal = RGB(4, 5, 6);
         s.m_pageMoney.m_crNormal = RGB(7, 8, 9);
     },
     [](CSpecSheet& s) {
         EXPECT_EQ(s.m_pageMoney.m_nColumns, 10);
         EXPECT_STREQ(s.m_pageMoney.m_sHeader, "￥");
         EXPECT_EQ(s.m_pageMoney.m_crThousands, RGB(1, 2, 3));
         EXPECT_EQ(s.m_pageMoney.m_crDecimal, RGB(4, 5, 6));
         EXPECT_EQ(s.m_pageMoney.m_crNormal, RGB(7, 8, 9));
     },
     [](CSpecSheet& s) {
         s.m_pageMoney.m_nColumns = 8;
         s.m_pageMoney.m_sHeader = "不应采用";
         s.m_pageMoney.m_dwChangeFlag = NMONEY_COLUMNS;
     },
     [](CSpecSheet& before, CSpecSheet& after) {
         EXPECT_EQ(after.m_pageMoney.m_nColumns, 8);
         EXPECT_STREQ(after.m_pageMoney.m_sHeader, before.m_pageMoney.m_sHeader);
     }},
    {"embedded control", CELLKIND_CONTROL, [](CSpecSheet& s) { return &s.m_pageComponent; }, false,
     [](CSpecSheet& s) { s.m_pageComponent.m_sProgID = "PlaneEditor.LEdit.1"; },
     [](CSpecSheet& s) { EXPECT_STREQ(s.m_pageComponent.m_sProgID, "PlaneEditor.LEdit.1"); },
     [](CSpecSheet& s) { s.m_pageComponent.m_sProgID = "ATTREDITOR.PropEditorCtrl.1"; },
     [](CSpecSheet&, CSpecSheet& after) {
         // setSeveral raises no change flag for this page; its one value is expected in each
         // selected cell all the same.
         EXPECT_STREQ(after.m_pageComponent.m_sProgID, "ATTREDITOR.PropEditorCtrl.1");
     }},
};

class SheetKinds : public CUiTest
{
protected:
    // Cells stack downward in steps of 30 and are 26 high: the first spans 10 to 36, the second 40
    // to 66, so they do not overlap. A failed creation returns nullptr, which the two table tests
    // assert on before use.
    CTableCell* Add(BYTE kind)
    {
        const int n = static_cast<int>(m_ctrl.m_layout.m_cells.size());
        CTableCell* c = CTableCell::CreateKind(kind, &m_ctrl, m_ctrl.NextCellId(), "",
                                               RECT{10, 10 + 30 * n, 160, 36 + 30 * n});
        EXPECT_NE(c, nullptr);
        if (c)
            m_ctrl.AddCell(c);
        return c;
    }
    // A sheet filled from cells as the form's command fills it.
    static std::unique_ptr<CSpecSheet> Filled(const std::vector<CTableCell*>& cells)
    {
        auto s = std::make_unique<CSpecSheet>(IDS_SPEC_SHEET);
        s->FillFrom(cells);
        return s;
    }
    CTableCtrl m_ctrl;
};

}  // namespace

TEST_F(SheetKinds, OneCellTakesThePageAndFillsItBack)
{
    for (const KindCase& k : kCases) {
        SCOPED_TRACE(k.what);
        // Each kind starts on an empty form, so Add places its cells from the top again.
        m_ctrl.DeleteAllCells();
        CTableCell* c = Add(k.kind);
        ASSERT_NE(c, nullptr);
        auto s = Filled({c});
        ASSERT_EQ(s->GetPageCount(), k.code ? 2 : 1);
        EXPECT_EQ(s->GetPage(0), k.page(*s));
        if (k.code) {
            EXPECT_EQ(s->GetPage(1), &s->m_pageCode);
        }
        k.set(*s);
        // The set functions raise no change flag: with one cell the sheet applies the whole page.
        s->ApplyTo(&m_ctrl, {c});
        // Read through a fresh sheet, so the values come from the cell and not from the page just
        // edited.
        k.check(*Filled({c}));
    }
}

TEST_F(SheetKinds, SeveralCellsTakeOnlyFlaggedSettingsAndNoCode)
{
    for (const KindCase& k : kCases) {
        SCOPED_TRACE(k.what);
        m_ctrl.DeleteAllCells();
        CTableCell* a = Add(k.kind);
        CTableCell* b = Add(k.kind);
        ASSERT_TRUE(a && b);
        a->m_mapCode["Click"] = "a = 1";
        // The first cell differs from the last, which fills the sheet.
        auto first = Filled({a});
        k.set(*first);
        first->ApplyTo(&m_ctrl, {a});
        // Set again, because the apply to the single cell takes in the code page too and the check
        // at the end needs a known text.
        a->m_mapCode["Click"] = "a = 1";
        // Taken before the common change: each cell is later compared with its own earlier state,
        // not with the other cell.
        auto beforeA = Filled({a});
        auto beforeB = Filled({b});

        auto s = Filled({a, b});
        ASSERT_EQ(s->GetPageCount(), 1);  // no code page for several
        k.setSeveral(*s);
        s->ApplyTo(&m_ctrl, {a, b});
        k.checkSeveral(*beforeA, *Filled({a}));
        k.checkSeveral(*beforeB, *Filled({b}));
        EXPECT_EQ(a->m_mapCode.at("Click"), "a = 1");
    }
}

TEST_F(SheetKinds, OneCellKeepsTheCodeOfEventsThePageDoesNotShow)
{
    CTableCell* cell = Add(CELLKIND_EDIT);
    cell->m_mapCode = {{"ValueChanging", "v = 1"}, {"Click", "c = 1"}, {"SetFocus", "s = 1"}};
    auto s = Filled({cell});
    // A reference into the sheet, so the edits below are what ApplyTo takes.
    auto& page = s->m_pageCode.m_mapCode;
    ASSERT_EQ(page.size(), 5u);  // the five cell events, empty where the cell had none
    // Asked with count and not with [], which would add the missing key to the page's map.
    EXPECT_EQ(page.count("ValueChanging"), 0u);
    EXPECT_EQ(page["DblClick"], "");
    page["Click"] = " \t ";         // blanks remove the event's code
    page["SetFocus"] = "  s = 2 ";  // kept trimmed
    s->ApplyTo(&m_ctrl, {cell});
    // Click is gone, SetFocus is trimmed, and ValueChanging is kept although the page did not show
    // it. The events left empty on the page make no entry.
    EXPECT_EQ(cell->m_mapCode, (CCellCodeMap{{"SetFocus", "s = 2"}, {"ValueChanging", "v = 1"}}));
}
