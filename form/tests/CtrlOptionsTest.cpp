// Guards the option methods: content by name or list, cell properties
// answering or changing the wrong attribute, refused values that still
// change a cell, and form properties whose scales or bits go astray.
#include <gtest/gtest.h>

#include <cstring>

#include "FormTestSupport.h"
#include "MoneyCell.h"
#include "TableCell.h"

namespace {

using formtest::CFormWindow;

// Drives the control's get and set methods for cell content, cell properties and form properties
// on a small form, checking return codes, VARIANT types and the fields behind them. Each test
// starts from a new fixture holding two edit cells side by side, A1 and B1, and one variable.
// Values travel as VARIANTs: the fixture's setter hands one to the control and then clears it,
// while its getter returns one that the caller has to clear when it holds a string or an array. In
// the setters' answers 0 means accepted, 1 an unknown name, 2 a refused value and 3 an option that
// cannot be set.
VARIANT I4(LONG n)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = n;
    return v;
}

// The BSTR holds the bytes of s, not wide characters, so its length is a byte count and reading it
// back takes SysStringByteLen. The caller owns the string and frees it with VariantClear, or
// passes the VARIANT to SetCell, which does so.
VARIANT Text(const char* s)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringByteLen(s, static_cast<UINT>(std::strlen(s)));
    return v;
}

VARIANT R4(float f)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_R4;
    v.fltVal = f;
    return v;
}

// gtest builds a new fixture for each test, so renames and kind changes do not carry over. The two
// cells together cover 120 x 20 pixels, the size the form property test counts on.
struct CtrlOptionsTest : ::testing::Test
{
    CFormWindow form;
    CTableCell* a1 = nullptr;
    void SetUp() override
    {
        a1 = form.AddEdit("A1", CRect(0, 0, 60, 20), CELLTYPE_TEXT, "甲");
        form.AddEdit("B1", CRect(60, 0, 120, 20), CELLTYPE_TEXT, "乙");
        form.ctrl->m_variables["期间"] = "2026-12";
    }
    // Clears its copy of v after the call, which frees a BSTR made by Text(). The caller must not
    // clear the same VARIANT again.
    LONG SetCell(const char* name, VARIANT v, LONG option)
    {
        const LONG r = form.ctrl->SetCellProperty(name, v, option);
        VariantClear(&v);
        return r;
    }
    // The control fills the VARIANT, including its type when the name or option is unknown. A
    // string or array in the result belongs to the caller, who has to call VariantClear.
    VARIANT GetCell(const char* name, LONG option)
    {
        VARIANT v;
        form.ctrl->GetCellProperty(name, option, &v);
        return v;
    }
};

TEST_F(CtrlOptionsTest, ContentByNameListAndVariable)
{
    CTableCtrl& c = *form.ctrl;
    // The lower-case name finds A1, so names are matched without regard to case.
    EXPECT_EQ(c.GetCellContent("a1", CCO_NORMAL), CString("甲"));
    EXPECT_EQ(c.GetCellContent("A1,B1", CCO_NORMAL), CString("A1=甲\nB1=乙\n"));
    EXPECT_EQ(c.GetCellContent("期间", CCO_NORMAL), CString("2026-12"));     // a variable, single name
    EXPECT_EQ(c.GetCellContent("期间;B1", CCO_NORMAL), CString("B1=乙\n"));  // lists skip variables
    // An unknown name gives an empty string, the same answer an empty cell would give.
    EXPECT_EQ(c.GetCellContent("nobody", CCO_NORMAL), CString(""));

    EXPECT_EQ(c.SetCellContent("A1", "丁", CCO_NORMAL), 0);
    EXPECT_EQ(a1->GetContent(CCO_NORMAL), CString("丁"));
    EXPECT_EQ(c.SetCellContent("A1", "提示", CCO_TIPTEXT), 4);  // stored, reported refused
    EXPECT_EQ(a1->m_sTipText, CString("提示"));
    EXPECT_EQ(c.SetCellContent("期间", "2027-01", CCO_NORMAL), 0);
    EXPECT_EQ(c.m_variables["期间"], CString("2027-01"));
    EXPECT_EQ(c.SetCellContent("新变量", "x", CCO_NORMAL), 1);  // variables are not made here
    EXPECT_EQ(c.m_variables.count("新变量"), 0u);
}

// Sets each option through the control, then checks it three ways: by the cell's own property
// code, by the packed fields, and by reading the option back. The table pairs the two code sets,
// which a caller could otherwise mix up.
TEST_F(CtrlOptionsTest, CellPropertiesByOptionCode)
{
    struct Case
    {
        LONG option;
        UINT code;  // the cell's property code the option reaches
        DWORD value;
    } cases[] = {
        {CPO_BKCOLOR, CPI_BKCOLOR, RGB(1, 2, 3)},
        {CPO_TEXTCOLOR, CPI_TEXTCOLOR, RGB(4, 5, 6)},
        {CPO_BW_LEFT, CPI_BW_LEFT, 3},
        {CPO_BW_TOP, CPI_BW_TOP, 4},
        {CPO_BW_RIGHT, CPI_BW_RIGHT, 5},
        {CPO_BW_BOTTOM, CPI_BW_BOTTOM, 6},
        {CPO_BW_OBLIQUE45, CPI_BW_OBLIQUE45, 1},
        {CPO_BW_OBLIQUE135, CPI_BW_OBLIQUE135, 15},
        {CPO_BC_LEFT, CPI_BC_LEFT, 11},
        {CPO_BC_TOP, CPI_BC_TOP, 12},
        {CPO_BC_RIGHT, CPI_BC_RIGHT, 13},
        {CPO_BC_BOTTOM, CPI_BC_BOTTOM, 14},
        {CPO_FORBIDSHOW, CPI_HIDDEN, 1},
        {CPO_MINLENGTH, CPI_MINLENGTH, 2},
        {CPO_MAXLENGTH, CPI_MAXLENGTH, 30},
        {CPO_PRINTBORDER, CPI_PRINTBORDER, 1},
        {CPO_PRINTCONTENT, CPI_PRINTCONTENT, 1},
        {CPO_PRINTCHECK, CPI_PRINTCHECK, 1},
        {CPO_PRINTBKGRND, CPI_PRINTBACKGROUND, 1},
        {CPO_SHOWTIP, CPI_SHOWTIP, 1},
        {CPO_NOFOCUS, CPI_NOFOCUS, 1},
        {CPO_DATATYPE, CPI_DATATYPE, CELLTYPE_DATE},
        {CPO_CURRENCYLIKE, CPI_CURRENCY, 1},
        {CPO_THOUSANDSEP, CPI_THOUSANDS, 1},
        {CPO_EDITABLE, CPI_READONLY, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.option);
        // The probe takes over A1's packed fields as they are before this change, since A1 keeps
        // the values of the earlier rows. Setting the same value on the probe directly then gives
        // the exact words to expect, so a changed neighbouring bit shows as a difference.
        CEditCell probe(form.ctrl, 0, "", CRect(0, 0, 1, 1));
        probe.m_dwOptions = a1->m_dwOptions;
        probe.m_dwPrint = a1->m_dwPrint;
        probe.m_dwStyle = a1->m_dwStyle;
        probe.m_dwBorders = a1->m_dwBorders;
        ASSERT_EQ(SetCell("A1", I4(static_cast<LONG>(k.value)), k.option), 0);
        EXPECT_EQ(a1->GetProperty(k.code), k.value);
        // Only the attribute of the code changed.
        probe.SetProperty(k.value, k.code);
        EXPECT_EQ(a1->m_dwOptions, probe.m_dwOptions);
        EXPECT_EQ(a1->m_dwPrint, probe.m_dwPrint);
        EXPECT_EQ(a1->m_dwBorders, probe.m_dwBorders);
        // Colours, widths and flags alike come back as VT_I4.
        VARIANT v = GetCell("A1", k.option);
        EXPECT_EQ(v.vt, VT_I4);
        EXPECT_EQ(static_cast<DWORD>(v.lVal), k.value);
    }
}

// A refused value must leave both the cell and the undo list as they were. Otherwise the user
// would have undo steps that do nothing.
TEST_F(CtrlOptionsTest, RefusedCellValuesChangeNothing)
{
    const DWORD borders = a1->m_dwBorders;
    const int undo = form.ctrl->m_layout.GetUndoCount();
    // 16 and -1 lie just outside the range; 15 is accepted in the table of the test above, so a
    // width runs up to 15.
    EXPECT_EQ(SetCell("A1", I4(16), CPO_BW_LEFT), 2);
    EXPECT_EQ(SetCell("A1", I4(-1), CPO_BW_TOP), 2);
    EXPECT_EQ(a1->m_dwBorders, borders);
    EXPECT_EQ(SetCell("A1", I4(1), 99999), 3);
    EXPECT_EQ(SetCell("nobody", I4(1), CPO_BKCOLOR), 1);
    // Option 5 can be read, as the geometry test shows, but setting it answers 3 like an unknown
    // option.
    EXPECT_EQ(SetCell("A1", I4(7), 5), 3);  // the rectangle is read only
    EXPECT_EQ(CRect(a1->m_rect), CRect(0, 0, 60, 20));
    EXPECT_EQ(form.ctrl->m_layout.GetUndoCount(), undo);  // the undo steps were taken back
    EXPECT_EQ(SetCell("A1", I4(2), CPO_BW_LEFT), 0);
    EXPECT_EQ(form.ctrl->m_layout.GetUndoCount(), undo + 1);  // an accepted change keeps its step

    VARIANT none = GetCell("nobody", CPO_NAME);
    // An unknown cell answers VT_EMPTY, whereas a known cell asked for an option it cannot answer
    // gives VT_ERROR, so the caller can tell the two apart.
    EXPECT_EQ(none.vt, VT_EMPTY);
    for (LONG option : {LONG{CPO_FIT_RECT}, LONG{129}, LONG{99999}}) {
        VARIANT v = GetCell("A1", option);
        EXPECT_EQ(v.vt, VT_ERROR) << option;
    }
}

// Walks one cell through a rename, its texts, order, geometry, font, database keys and a change of
// kind. The steps depend on their order: after the rename the old name no longer serves, and after
// the kind change the cell is looked up again.
TEST_F(CtrlOptionsTest, TextKindGeometryAndKeyOptions)
{
    ASSERT_EQ(SetCell("A1", Text("摘要"), CPO_NAME), 0);
    EXPECT_EQ(a1->m_sName, CString("摘要"));
    ASSERT_EQ(SetCell("摘要", Text("默认"), CPO_DEFAULT), 0);
    ASSERT_EQ(SetCell("摘要", Text("提示"), CPO_TIPTEXT), 0);
    ASSERT_EQ(SetCell("摘要", Text("Voucher"), CPO_DB_TABLENAME), 0);
    EXPECT_EQ(a1->m_sDefault, CString("默认"));
    EXPECT_EQ(a1->m_sTipText, CString("提示"));
    EXPECT_EQ(a1->m_sDBTable, CString("Voucher"));
    VARIANT name = GetCell("摘要", CPO_NAME);
    ASSERT_EQ(name.vt, VT_BSTR);
    // The string may hold multi-byte text, so it is built from the byte length rather than from a
    // character count.
    EXPECT_EQ(std::string(name.bstrVal, SysStringByteLen(name.bstrVal)), "摘要");
    VariantClear(&name);

    ASSERT_EQ(SetCell("摘要", I4(0x10007), CPO_ORDER), 0);  // the low 16 bits
    VARIANT order = GetCell("摘要", CPO_ORDER);
    EXPECT_EQ(order.vt, VT_I2);
    EXPECT_EQ(order.iVal, 7);

    // Pairs of option code and expected value. For this cell, codes 117 to 120 answer the same
    // four numbers as 5 to 8.
    const LONG geometry[][2] = {{5, 0}, {6, 0}, {7, 60}, {8, 20}, {117, 0}, {118, 0}, {119, 60}, {120, 20}};
    for (const auto& g : geometry) {
        VARIANT v = GetCell("摘要", g[0]);
        EXPECT_EQ(v.vt, VT_I4);
        EXPECT_EQ(v.lVal, g[1]) << g[0];
    }
    // The font arrives as a SAFEARRAY of bytes owned by the VARIANT; VariantClear destroys the
    // array along with it.
    VARIANT font = GetCell("摘要", 9);
    ASSERT_EQ(font.vt, VT_ARRAY | VT_UI1);
    EXPECT_EQ(font.parray->rgsabound[0].cElements, 60u);
    VariantClear(&font);

    // Both keys share one byte. Foreign key 1 sets 0x02 and own key 5 sets 0x04, together 0x06;
    // the lowest bit of the 5 must not get in. The own key is read as its bit in place, 4 and not
    // 1, and clearing the foreign key leaves 0x04 standing.
    ASSERT_EQ(SetCell("摘要", I4(1), CPO_DB_FOREIGNKEY), 0);
    ASSERT_EQ(SetCell("摘要", I4(5), CPO_DB_OWNKEY), 0);
    VARIANT key = GetCell("摘要", CPO_DB_OWNKEY);
    EXPECT_EQ(key.vt, VT_UI1);
    EXPECT_EQ(key.bVal, 4);
    EXPECT_EQ(a1->m_byDBKeys, 0x06);
    ASSERT_EQ(SetCell("摘要", I4(0), CPO_DB_FOREIGNKEY), 0);
    EXPECT_EQ(a1->m_byDBKeys, 0x04);

    // A kind change keeps the cell's name and place; the dispatch options
    // answer empty for a cell without a control.
    ASSERT_EQ(SetCell("摘要", I4(CELLKIND_COMBO), CPO_TYPE), 0);
    // Looked up by name, because a1 was the edit cell and is not to be used once the kind has
    // changed.
    CTableCell* combo = form.ctrl->FindCell("摘要");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->m_byKind, CELLKIND_COMBO);
    EXPECT_EQ(CRect(combo->m_rect), CRect(0, 0, 60, 20));
    for (LONG option : {LONG{CPO_DISPATCH}, LONG{0x60002}}) {
        VARIANT d = GetCell("摘要", option);
        EXPECT_EQ(d.vt, VT_EMPTY) << option;
    }
}

TEST_F(CtrlOptionsTest, MoneyDividerColoursAreCellCodes)
{
    // The cell gets its name before it joins the form, since the calls below reach it by that
    // name.
    auto* m = CTableCell::CreateKind(CELLKIND_MONEY, form.ctrl, form.ctrl->NextCellId(), "", CRect(0, 20, 120, 40));
    m->m_sName = "金额";
    form.ctrl->AddCell(m);
    for (LONG code : {LONG{129}, LONG{130}, LONG{131}}) {
        // The code becomes the red part, so each of the three settings carries a different colour.
        const COLORREF cr = RGB(code, 0, 1);
        ASSERT_EQ(SetCell("金额", I4(static_cast<LONG>(cr)), code), 0);
        VARIANT v = GetCell("金额", code);
        EXPECT_EQ(v.vt, VT_ERROR);  // set only
    }
    auto* money = dynamic_cast<CMoneyCell*>(m);
    ASSERT_NE(money, nullptr);
}

TEST_F(CtrlOptionsTest, FormPropertiesAndScales)
{
    CTableCtrl& c = *form.ctrl;
    VARIANT v;
    c.GetFormProperty(TPO_WIDTH, &v);
    // The size follows the cells: A1 ends at 60 and B1 at 120, both 20 high.
    EXPECT_EQ(v.lVal, 120);
    c.GetFormProperty(TPO_HEIGHT, &v);
    EXPECT_EQ(v.lVal, 20);

    EXPECT_EQ(c.SetFormProperty(R4(0.5f), TOP_X_RATIO), 0);
    EXPECT_EQ(c.SetFormProperty(R4(2.0f), TPO_Y_RATIO), 0);
    c.GetFormProperty(TOP_X_RATIO, &v);
    EXPECT_EQ(v.vt, VT_R4);
    EXPECT_FLOAT_EQ(v.fltVal, 0.5f);
    // Designed here: the scales are the ratios.
    c.GetFormProperty(TPO_PRINTWIDTH, &v);
    // 120 x 0.5 gives 60 across, and below 20 x 2.0 gives 40 down.
    EXPECT_EQ(v.lVal, 60);
    EXPECT_FLOAT_EQ(c.m_fScaleX, 0.5f);
    c.GetFormProperty(TPO_PRINTHEIGHT, &v);
    EXPECT_EQ(v.lVal, 40);
    EXPECT_EQ(c.SetFormProperty(I4(30), TPO_X_OFFSET), 0);
    // Setting divides by the ratio, 30 / 0.5 = 60, and reading multiplies again, 60 x 0.5 = 30.
    EXPECT_EQ(c.m_nPrintOffsetX, 60);  // stored in design pixels
    c.GetFormProperty(TPO_X_OFFSET, &v);
    EXPECT_EQ(v.lVal, 30);
    // A ratio of 0 makes no division by 0.
    EXPECT_EQ(c.SetFormProperty(R4(0.0f), TOP_X_RATIO), 0);
    EXPECT_EQ(c.SetFormProperty(I4(30), TPO_X_OFFSET), 0);
    // With a ratio of 0 the offset is stored undivided.
    EXPECT_EQ(c.m_nPrintOffsetX, 30);

    struct Flag
    {
        LONG option;
        DWORD bit;  // of m_dwFormOptions
    } flags[] = {{TPO_PRINTHCENTER, 0x02}, {0x440000, 0x04}, {0x450000, 0x08}};
    // Each flag is set and cleared through its own option, so a wrong bit fails in one of the two
    // checks. Reading these options answers VT_ERROR.
    for (const Flag& f : flags) {
        EXPECT_EQ(c.SetFormProperty(I4(1), f.option), 0);
        EXPECT_EQ(c.m_dwFormOptions & f.bit, f.bit);
        EXPECT_EQ(c.SetFormProperty(I4(0), f.option), 0);
        EXPECT_EQ(c.m_dwFormOptions & f.bit, 0u);
        c.GetFormProperty(f.option, &v);
        EXPECT_EQ(v.vt, VT_ERROR);
    }
    EXPECT_EQ(c.SetFormProperty(I4(1), TPO_READONLY), 0);
    c.GetFormProperty(TPO_READONLY, &v);
    EXPECT_EQ(v.lVal, 1);
    EXPECT_EQ(c.SetFormProperty(I4(RGB(9, 9, 9)), TPO_BKCOLOR), 0);
    EXPECT_EQ(c.m_clrBack, RGB(9, 9, 9));
    VARIANT name = Text("ZW2026");
    EXPECT_EQ(c.SetFormProperty(name, TPO_DATABASENAME), 0);
    // Cleared before the name is read back, so the control must have kept its own copy of the
    // string.
    VariantClear(&name);
    c.GetFormProperty(TPO_DATABASENAME, &v);
    EXPECT_EQ(std::string(v.bstrVal, SysStringByteLen(v.bstrVal)), "ZW2026");
    // The string has to be freed before v is used again; the numbers read earlier needed no
    // clearing.
    VariantClear(&v);
    c.GetFormProperty(TPO_MAPTILE, &v);
    EXPECT_EQ(v.vt, VT_BOOL);
    EXPECT_NE(v.boolVal, VARIANT_FALSE);  // tiled by default
    c.GetFormProperty(0x410000, &v);
    EXPECT_EQ(v.vt, VT_EMPTY);
    c.GetFormProperty(TPO_DATAFILEPATH, &v);
    EXPECT_EQ(v.vt, VT_ERROR);
    // The width comes from the cells, so setting it is refused with 3.
    EXPECT_EQ(c.SetFormProperty(I4(1), TPO_WIDTH), 3);
}

}  // namespace
