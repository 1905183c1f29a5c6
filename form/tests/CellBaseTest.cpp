// Guards the common cell: defaults, the property numbers (bits, nibbles,
// colours, the edit-only data type), content options, the copy modes (a
// kind change keeps code, tip and binding), sizing edges, and the transfer
// to and from the property sheets (several cells only by the change record,
// the code page replacing only the events it shows).
#include <gtest/gtest.h>

#include <memory>

#include "EditCell.h"
#include "SpecSheet.h"
#include "TableCtrl.h"
#include "UiTestSupport.h"

namespace {

// Builds edit cells in memory, writes to them through one entry point and compares the raw fields
// or the value read back with fixed numbers. A helper supplies cells of one known shape (id 5,
// "abc", 50 × 20 at (10,10)), and the table loops take a new one for a row where a write would
// otherwise carry over to the next. Sheets are tested as a round trip: the cell fills the sheet,
// the test alters it, and applying it goes either without a change record, which means everything,
// or with one, which lets only the flagged values through.
std::unique_ptr<CEditCell> NewCell(CTableCtrl* pCtrl = nullptr)
{
    return std::make_unique<CEditCell>(pCtrl, 5, "abc", CRect(10, 10, 60, 30));
}

}  // namespace

TEST(CellBase, NewCellDefaults)
{
    auto c = NewCell();
    EXPECT_TRUE(c->m_sName.IsEmpty());
    EXPECT_EQ(c->m_sContent, "abc");
    // One nibble for each line: 0x11 is a top and a left line of width 1 and none at the right or
    // bottom. That is why the content rectangle below starts at (11,11) but still ends at (60,30).
    EXPECT_EQ(c->m_dwBorders, 0x11u);
    EXPECT_EQ(c->m_dwOptions, CELLOPT_RUNSCRIPT);
    EXPECT_EQ(c->m_dwPrint, CELLPRINT_BORDER | CELLPRINT_CONTENT | CELLPRINT_CHECK);
    EXPECT_EQ(c->m_dwStyle, CELLSTYLE_AUTOHSCROLL);
    EXPECT_EQ(c->m_nMaxLength, 1024);
    EXPECT_TRUE(c->m_bFirstFocus);
    EXPECT_TRUE(c->GetContentRect() == CRect(11, 11, 60, 30));
}

TEST(CellBase, PropertyNumbers)
{
    struct Case
    {
        UINT id;
        DWORD value;
        DWORD CTableCell::*word;  // the field that changes
        DWORD expect;             // the field's value after the write
    };
    // The values show the packing. Border widths sit in nibbles, top lowest, then left, with right
    // at bits 12-15 and the 135 diagonal at bits 20-23: writing 3 to the latter turns 0x11 into
    // 0x300011. Switches take one bit whatever the nonzero value, so 7 for no focus adds just
    // 0x400. The data type shares the print word and must leave the flags in its top nibble alone.
    const Case cases[] = {
        {CPI_READONLY, 1, &CTableCell::m_dwOptions, CELLOPT_RUNSCRIPT | 0x08},
        {CPI_RUNSCRIPT, 0, &CTableCell::m_dwOptions, 0},
        {CPI_HIDDEN, 1, &CTableCell::m_dwOptions, CELLOPT_RUNSCRIPT | 0x01},
        {CPI_NOFOCUS, 7, &CTableCell::m_dwOptions, CELLOPT_RUNSCRIPT | 0x400},
        {CPI_3D, 1, &CTableCell::m_dwOptions, CELLOPT_RUNSCRIPT | 0x800},
        {CPI_PRINTBACKGROUND, 1, &CTableCell::m_dwPrint, 0xF0000000},
        {CPI_PRINTBORDER, 0, &CTableCell::m_dwPrint, 0x60000000},
        {CPI_DATATYPE, 5, &CTableCell::m_dwPrint, 0x70000005},
        {CPI_THOUSANDS, 1, &CTableCell::m_dwStyle, 0x404},
        {CPI_FITRECT, 1, &CTableCell::m_dwStyle, 0x804},
        {CPI_BW_TOP, 7, &CTableCell::m_dwBorders, 0x17},
        {CPI_BW_LEFT, 0, &CTableCell::m_dwBorders, 0x01},
        {CPI_BW_RIGHT, 15, &CTableCell::m_dwBorders, 0xF011},
        {CPI_BW_OBLIQUE135, 3, &CTableCell::m_dwBorders, 0x300011},
        {CPI_BC_TOP, 0x123456, &CTableCell::m_crTop, 0x123456},
        {CPI_BC_RIGHT, 0x654321, &CTableCell::m_crRight, 0x654321},
        {CPI_HIDDENCOLOR, 0xABCDEF, &CTableCell::m_crHidden, 0xABCDEF},
        {999, 1, &CTableCell::m_dwOptions, CELLOPT_RUNSCRIPT},  // unknown: nothing
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        auto c = NewCell();
        c->SetProperty(k.value, k.id);
        EXPECT_EQ((*c).*k.word, k.expect);
        // Ids below 513 read back as 0 or 1, ids from 513 to 768 as the number written. Ids from
        // 769 on, the data type and the unknown id are left out of the readback.
        if (k.id != 999 && k.id != CPI_DATATYPE && k.id < 769) {
            EXPECT_EQ(c->GetProperty(k.id), k.value ? (k.id >= 513 ? k.value : 1u) : 0u);
        }
    }
    auto c = NewCell();
    c->m_dwStyle = CELLSTYLE_MULTILINE | CELLSTYLE_PASSWORD;
    EXPECT_EQ(c->GetProperty(CPI_EDIT_MULTILINE), 1u);
    EXPECT_EQ(c->GetProperty(CPI_EDIT_MULTILINE2), 1u);
    EXPECT_EQ(c->GetProperty(CPI_EDIT_PASSWORD), 1u);
    EXPECT_EQ(c->GetProperty(CPI_EDIT_NUMERIC), 0u);
    c->SetProperty(0, CPI_EDIT_PASSWORD);  // read only
    EXPECT_EQ(c->GetProperty(CPI_EDIT_PASSWORD), 1u);
    EXPECT_EQ(c->GetProperty(CPI_BW_TOP), 1u);
    // The data type is the edit kind's only.
    c->m_byKind = CELLKIND_BUTTON;
    // Only the kind byte was changed, the object is still an edit cell, so the refusal has to come
    // from a look at m_byKind. The type stays 0.
    c->SetProperty(5, CPI_DATATYPE);
    EXPECT_EQ(c->GetDataType(), 0);
}

TEST(CellBase, ContentOptions)
{
    auto c = NewCell();
    // The tip is stored although the call returns FALSE, and asking for it by the same option
    // gives an empty string. The field itself is therefore what gets checked.
    EXPECT_FALSE(c->SetContent("提示", CCO_TIPTEXT));
    EXPECT_EQ(c->m_sTipText, "提示");
    EXPECT_TRUE(c->GetContent(CCO_TIPTEXT).IsEmpty());
    EXPECT_TRUE(c->SetContent("m", CCO_MASK));
    EXPECT_EQ(c->GetContent(CCO_MASK), "m");
    EXPECT_TRUE(c->SetContent("d", CCO_DEFAULT));
    EXPECT_EQ(c->GetContent(CCO_DEFAULT), "d");
    EXPECT_FALSE(c->SetContent("x", CCO_COMBOBOX_LIST));
    EXPECT_TRUE(c->GetContent(CCO_PIC_BMP_DATA).IsEmpty());
}

class CellCopy : public CUiTest
{
};

TEST_F(CellCopy, ModesAndKindChange)
{
    CTableCtrl ctrl;
    ctrl.m_nCellCounter = 40;
    auto src = NewCell(&ctrl);
    src->m_sName = "A1";
    src->m_nOrder = 4;
    src->m_sTipText = "tip";
    src->m_sDBTable = "Tbl";
    src->m_byDBKeys = 3;
    src->m_mapCode["ValueChanging"] = "x";
    src->m_dwStyle = 0x664;
    src->m_dwUserData = 9;
    struct Case
    {
        int mode;
        int id;
        WORD order;
        const char* content;
        bool keepsBinding;
    };
    // The rows depend on their order, since the copies draw on one counter that starts at 40. Mode
    // 0 keeps id 5 and takes no number, mode 1 then gets 41 and mode 2 gets 42. Mode 2 differs
    // from mode 1 in keeping the order number 4.
    const Case cases[] = {{0, 5, 4, "abc", true}, {1, 41, 0, "", false}, {2, 42, 4, "", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.mode);
        std::unique_ptr<CTableCell> copy(src->Clone(k.mode));
        EXPECT_EQ(copy->m_nId, k.id);
        EXPECT_EQ(copy->m_nOrder, k.order);
        EXPECT_EQ(copy->m_sContent, k.content);
        EXPECT_TRUE(CRect(copy->m_rect) == CRect(src->m_rect));
        EXPECT_EQ(copy->m_sName, "A1");
        EXPECT_EQ(copy->m_dwStyle, 0x664u);
        EXPECT_EQ(copy->m_dwUserData, 0u);
        // Comparing each test with keepsBinding checks both directions: mode 0 has to carry the
        // tip, table, keys and code, and modes 1 and 2 have to drop them.
        EXPECT_EQ(copy->m_sTipText == "tip", k.keepsBinding);
        EXPECT_EQ(copy->m_sDBTable == "Tbl", k.keepsBinding);
        EXPECT_EQ(copy->m_byDBKeys == 3, k.keepsBinding);
        EXPECT_EQ(copy->m_mapCode.count("ValueChanging") == 1, k.keepsBinding);
    }
    // A kind change (a copy of another kind in mode 0) keeps the code; an
    // edit cell made from another kind starts with the new cell's style.
    src->m_byKind = CELLKIND_BUTTON;
    std::unique_ptr<CTableCell> edit(CTableCell::ConvertKind(*src, CELLKIND_EDIT, 0));
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->m_byKind, CELLKIND_EDIT);
    EXPECT_EQ(edit->m_dwStyle, CELLSTYLE_AUTOHSCROLL);
    EXPECT_EQ(edit->m_mapCode.at("ValueChanging"), "x");
    EXPECT_EQ(edit->m_sTipText, "tip");
    EXPECT_EQ(edit->m_nId, 5);
    // A kind that cannot be made gives a null pointer, so callers have to test the result.
    EXPECT_FALSE(CTableCell::ConvertKind(*src, 9, 0));
}

TEST(CellBase, HitTests)
{
    auto c = NewCell();  // (10,10)-(60,30)
    struct Case
    {
        int x, y;
        WORD edge;
        BOOL inside;
    };
    // With the right side at 60 and the bottom at 30, the sizing band covers x 58 to 61 and y 28
    // to 31, two pixels inside and two from the side outwards. The band does not run past the top:
    // (61,9) hits nothing. The inside test is separate and half open, so (10,10) is in, (60,30) is
    // out, and (58,20) is both inside and on an edge.
    const Case cases[] = {
        {60, 30, CELLEDGE_CORNER, FALSE},
        {58, 28, CELLEDGE_CORNER, TRUE},
        {61, 31, CELLEDGE_CORNER, FALSE},
        {62, 30, CELLEDGE_NONE, FALSE},
        {58, 20, CELLEDGE_RIGHT, TRUE},
        {57, 20, CELLEDGE_NONE, TRUE},
        {61, 20, CELLEDGE_RIGHT, FALSE},
        {62, 20, CELLEDGE_NONE, FALSE},
        {30, 28, CELLEDGE_BOTTOM, TRUE},
        {30, 31, CELLEDGE_BOTTOM, FALSE},
        {30, 32, CELLEDGE_NONE, FALSE},
        {10, 10, CELLEDGE_NONE, TRUE},
        {9, 10, CELLEDGE_NONE, FALSE},
        {61, 9, CELLEDGE_NONE, FALSE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        EXPECT_EQ(c->HitTestEdge(k.x, k.y), k.edge);
        EXPECT_EQ(c->HitTest(k.x, k.y), k.inside);
    }
}

TEST(CellBase, SheetAppliesAllOrOnlyTheChanges)
{
    auto a = NewCell();
    a->m_sName = "A";
    a->m_nOrder = 3;
    // Read by nibbles from the low end: top 4, left 3, bottom 2, right 1, then 2 for each
    // diagonal. The sheet's width array has another order (left, right, top first), so the
    // different numbers would show two sides being swapped.
    a->m_dwBorders = 0x00221234;
    a->m_dwOptions |= CELLOPT_3D | CELLOPT_READONLY;
    a->m_sTipText = "tip";
    CCasePropValues sheet;
    a->FillSheet(&sheet);
    EXPECT_EQ(sheet.m_sName, "A");
    EXPECT_EQ(sheet.m_nWidth[0], 3);  // left
    EXPECT_EQ(sheet.m_nWidth[1], 1);  // right
    EXPECT_EQ(sheet.m_nWidth[2], 4);  // top
    EXPECT_EQ(sheet.m_nWidth[5], 2);  // oblique 135
    EXPECT_TRUE(sheet.m_bOption[0]);  // read-only
    EXPECT_TRUE(sheet.m_bOption[9]);  // 3D

    // One cell, no record: everything, the frame rebuilt from the widths.
    auto b = NewCell();
    b->ApplySheet(&sheet, nullptr);
    EXPECT_EQ(b->m_sName, "A");
    EXPECT_EQ(b->m_nOrder, 3);
    EXPECT_EQ(b->m_dwBorders, 0x00221234u);
    EXPECT_EQ(b->m_dwOptions, a->m_dwOptions);
    EXPECT_EQ(b->m_sTipText, "tip");

    // Several cells, only the background changed.
    CCasePropValues multi;
    // The flag has to be set before the sheet is filled, because filling looks at it: with several
    // cells the name stays empty and the order 0, as neither may be shared.
    multi.m_bMultiple = TRUE;
    a->FillSheet(&multi);
    EXPECT_TRUE(multi.m_sName.IsEmpty());
    EXPECT_EQ(multi.m_nOrder, 0);
    multi.m_crBack = 0x00FF00;
    multi.m_crText = 0x0000FF;
    multi.m_nWidth[0] = 9;
    // The first word names the page and bit 0x20 of the second lets the background through. The
    // text colour and the left width of 9 were altered on the sheet as well but have no bit here,
    // so the cell must keep its own.
    const DWORD change[7] = {CCasePropValues::CHG_PAGE_GENERAL, 0x20, 0, 0, 0, 0, 0};
    auto c = NewCell();
    c->m_sName = "C";
    c->m_nOrder = 8;
    const DWORD borders = c->m_dwBorders;
    const COLORREF text = c->m_crText;
    c->ApplySheet(&multi, change);
    EXPECT_EQ(c->m_crBack, 0x00FF00u);
    EXPECT_EQ(c->m_crText, text);
    EXPECT_EQ(c->m_dwBorders, borders);
    EXPECT_EQ(c->m_sName, "C");
    EXPECT_EQ(c->m_nOrder, 8);
    EXPECT_EQ(c->m_sContent, "abc");
}

TEST(CellBase, CodePageReplacesOnlyItsEvents)
{
    auto c = NewCell();
    c->m_mapCode["ValueChanging"] = "keep = 1";
    c->m_mapCode["Click"] = "old";
    CCellCodeMap page;
    // Filling the page also writes to the cell: it gains empty entries for events without code.
    // Applying the page cleans them up again.
    c->FillCodeMap(page);
    EXPECT_EQ(page.size(), 5u);
    EXPECT_EQ(page.at("Click"), "old");
    EXPECT_EQ(c->m_mapCode.count("SetFocus"), 1u);  // empty entries until applied
    // Code is trimmed at both ends before it is stored, and what is then empty removes the event.
    // Three blanks therefore delete Click, while SetFocus loses its blanks and its line end.
    page["Click"] = "   ";
    page["SetFocus"] = "  a = 1 \r\n";
    c->ApplyCodeMap(page);
    EXPECT_EQ(c->m_mapCode.count("Click"), 0u);
    EXPECT_EQ(c->m_mapCode.at("SetFocus"), "a = 1");
    EXPECT_EQ(c->m_mapCode.at("ValueChanging"), "keep = 1");
    EXPECT_EQ(c->m_mapCode.count("KillFocus"), 0u);
}

TEST(CellBase, EditPageStyleBits)
{
    // Several cells: each style box by its own bit; a new data type sets
    // the three display styles too.
    struct Case
    {
        DWORD change;
        DWORD expect;
    };
    CEditCell::EditPageValues v;
    v.nDataType = CELLTYPE_FLOAT;
    v.bUpperCase = TRUE;
    v.bThousands = TRUE;
    v.bCurrency = FALSE;
    v.bNumeric = TRUE;
    const DWORD start = CELLSTYLE_AUTOHSCROLL | CELLSTYLE_CURRENCY | CELLSTYLE_FITRECT;
    // The values in v stay the same for all rows and only the flag differs. With the data type
    // flagged, upper case and thousands are set and currency is cleared as their boxes say, but
    // numeric stays off although its box is ticked. The mask flag leaves the style as it was.
    const Case cases[] = {
        {EPC_NUMERIC, start | CELLSTYLE_NUMERIC},
        {EPC_UPPERCASE, start | CELLSTYLE_UPPERCASE},
        {EPC_THOUSANDS, start | CELLSTYLE_THOUSANDS},
        {EPC_CURRENCY, start & ~CELLSTYLE_CURRENCY},
        {EPC_MASK, start},
        {EPC_DATATYPE, CELLSTYLE_AUTOHSCROLL | CELLSTYLE_FITRECT | CELLSTYLE_UPPERCASE | CELLSTYLE_THOUSANDS},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.change);
        auto c = NewCell();
        c->m_dwStyle = start;
        c->ApplyEditPage(v, &k.change);
        EXPECT_EQ(c->m_dwStyle, k.expect);
        EXPECT_EQ(c->GetDataType(), k.change == EPC_DATATYPE ? CELLTYPE_FLOAT : CELLTYPE_TEXT);
    }
    // One cell: the style is the nine boxes alone.
    auto c = NewCell();
    c->m_dwStyle = start;
    // Without a change record nothing of the old style survives: the AUTOHSCROLL and FITRECT bits
    // in start are gone afterwards.
    c->ApplyEditPage(v, nullptr);
    EXPECT_EQ(c->m_dwStyle, CELLSTYLE_UPPERCASE | CELLSTYLE_THOUSANDS | CELLSTYLE_NUMERIC);
    CEditCell::EditPageValues back;
    c->FillEditPage(back);
    EXPECT_TRUE(back.bUpperCase && back.bThousands && back.bNumeric && !back.bCurrency && !back.bAutoHScroll);
}

class CellSpecialSheet : public CUiTest
{
};

TEST_F(CellSpecialSheet, EditPageAndCodePage)
{
    auto c = NewCell();
    // The type is replaced under its mask, so the print flags in the same word stay.
    c->m_dwPrint = (c->m_dwPrint & ~CELLPRINT_DATATYPE) | CELLTYPE_DATE;
    c->m_sMask = "YY-M-D";
    c->m_dwStyle = CELLSTYLE_THOUSANDS | CELLSTYLE_FITRECT;
    c->m_mapCode["ValueChanging"] = "keep = 1";
    c->m_mapCode["Click"] = "old";
    {
        // One cell: its page and the code page; applying replaces the
        // page's events only and rebuilds the style from the boxes.
        CSpecSheet sheet(11001);
        std::vector<CTableCell*> one = {c.get()};
        sheet.FillFrom(one);
        EXPECT_EQ(sheet.GetPageCount(), 2);
        EXPECT_EQ(sheet.m_pageEdit.m_nDataType, CELLTYPE_DATE);
        EXPECT_EQ(sheet.m_pageEdit.m_sMask, "YY-M-D");
        EXPECT_TRUE(sheet.m_pageEdit.m_bThousands);
        EXPECT_EQ(sheet.m_pageCode.m_mapCode.size(), 5u);
        sheet.m_pageEdit.m_bThousands = FALSE;
        sheet.m_pageEdit.m_bPassword = TRUE;
        sheet.m_pageCode.m_mapCode["Click"] = " ";
        sheet.m_pageCode.m_mapCode["KillFocus"] = "k = 2";
        sheet.ApplyTo(nullptr, one);
        // FITRECT was set before and nobody touched it on the page, yet it is gone too, because
        // the style is built anew and not patched.
        EXPECT_EQ(c->m_dwStyle, CELLSTYLE_PASSWORD);
        EXPECT_EQ(c->m_mapCode.at("ValueChanging"), "keep = 1");
        EXPECT_EQ(c->m_mapCode.at("KillFocus"), "k = 2");
        EXPECT_EQ(c->m_mapCode.count("Click"), 0u);
    }
    {
        // Several cells: only the flagged mask; no code page.
        auto d = NewCell();
        d->m_dwStyle = CELLSTYLE_UPPERCASE;
        CSpecSheet sheet(11001);
        // The cell from the first block comes second in the list, with the code it was given
        // there. The last check relies on that: applying to several cells must not touch its
        // KillFocus code.
        std::vector<CTableCell*> two = {d.get(), c.get()};
        sheet.FillFrom(two);
        EXPECT_EQ(sheet.GetPageCount(), 1);
        sheet.m_pageEdit.m_sMask = "Y.M.D";
        // The flag is what makes the mask count. With several cells a changed value without its
        // flag is not applied.
        sheet.m_pageEdit.m_dwChangeFlag = NEDIT_MASK;
        sheet.ApplyTo(nullptr, two);
        EXPECT_EQ(d->m_sMask, "Y.M.D");
        EXPECT_EQ(d->m_dwStyle, CELLSTYLE_UPPERCASE);
        EXPECT_EQ(d->GetDataType(), CELLTYPE_TEXT);
        EXPECT_EQ(c->m_mapCode.at("KillFocus"), "k = 2");
    }
}
