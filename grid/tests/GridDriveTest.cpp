// Guards the grid as hosts and scripts see it, through dispatch only: a
// member whose thunk reads its arguments or answers its result wrongly (a
// BOOL taken as -1, a short not narrowed, a text cut) fails the same case
// tables the C++ tests pass; options and operate codes keep their rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridCaseTables.h"
#include "GridDispatchSupport.h"

namespace {

using namespace gridtest;

// Member DISPIDs the drive uses.
enum : DISPID {
    // These numbers repeat rows of the contract table. They are written out so that calls go by
    // number alone, as from a compiled host, without a name lookup first.
    ID_FixedColCount = 18,
    ID_FixedRowCount = 19,
    ID_CurrentMinRow = 21,
    ID_RowCount = 27,
    ID_ColCount = 28,
    ID_SetCellText = 56,
    ID_GetCellText = 57,
    ID_SetFieldType = 60,
    ID_SetFieldFloatPrecision = 115,
    ID_GetCellDisString = 128,
    ID_OrderByColumn = 113,
    ID_OrderByColumnEx = 125,
    ID_OrderByCol = 233,
    ID_SetOption = 203,
    ID_GetOption = 204,
    ID_Operate = 212,
};

// Sizes a new grid before a case. It returns void because ASSERT_EQ leaves the function with a
// bare return.
void Shape(IDispatch* d, LONG rows, LONG cols)
{
    ASSERT_EQ(Put(d, ID_ColCount, L(cols)), S_OK);
    ASSERT_EQ(Put(d, ID_RowCount, L(rows)), S_OK);
}

// Reads the whole grid as one string per row with | between the cells, so one comparison covers
// size and contents. Cells filled with their row and column digits give "00|01" for the first row
// of two columns.
std::vector<std::string> Texts(IDispatch* d)
{
    std::vector<std::string> out;
    // The size is asked of the grid and not passed in, so rows or columns that a member added or
    // removed show up in the result.
    const LONG rows = AsLong(Get(d, ID_RowCount)), cols = AsLong(GetName(d, "ColCount"));
    for (LONG r = 0; r < rows; ++r) {
        std::string s;
        for (LONG c = 0; c < cols; ++c)
            s += (c ? "|" : "") + AsText(CallName(d, "GetCellText", {L(r), L(c)}));
        out.push_back(s);
    }
    return out;
}

TEST(GridDrive, SetterRulesByDispid)
{
    for (const FixedCase& c : kFixedCases) {
        SCOPED_TRACE(std::string(c.property) + " " + std::to_string(c.value));
        FactoryGrid g;
        Shape(g.d, c.rows, c.cols);
        // Part of the setup, so it has to come before the property under test is written.
        Put(g.d, ID_FixedRowCount, L(c.fixedRows));
        const DISPID id = IdOf(g.d, c.property);
        ASSERT_NE(id, DISPID_UNKNOWN);
        EXPECT_EQ(Put(g.d, id, L(c.value)), S_OK);
        // The stored value may differ from the one put: a setter can adjust a value and still
        // answer S_OK.
        EXPECT_EQ(AsLong(Get(g.d, id)), c.stored);
        EXPECT_EQ(AsLong(GetName(g.d, "Modified")), -1);  // VARIANT_TRUE
    }
    // A value that does not convert fails the call and changes nothing.
    FactoryGrid g;
    Shape(g.d, 2, 2);
    // The text cannot become the VT_I4 that RowCount takes, so the call must fail before the
    // setter runs.
    EXPECT_EQ(Put(g.d, ID_RowCount, S("many")), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(AsLong(Get(g.d, ID_RowCount)), 2);
}

TEST(GridDrive, CellValuesByTypeThroughDispatch)
{
    for (const ValueCase& c : kValueCases) {
        SCOPED_TRACE(std::to_string(c.type) + " '" + c.input + "'");
        FactoryGrid g;
        Shape(g.d, 1, 1);
        Call(g.d, ID_SetFieldType, {L(0), L(c.type)});
        // A negative places means the case leaves the precision alone.
        if (c.places >= 0) {
            EXPECT_EQ(AsLong(Call(g.d, ID_SetFieldFloatPrecision, {L(0), COleVariant(static_cast<short>(c.places))})), -1);
        }
        EXPECT_EQ(AsLong(Call(g.d, ID_SetCellText, {L(0), L(0), S(c.input)})), -1);
        EXPECT_EQ(AsText(Call(g.d, ID_GetCellText, {L(0), L(0)})), c.stored);
        EXPECT_EQ(AsText(CallName(g.d, "GetCellDisString", {L(0), L(0)})), c.shown);
    }
}

TEST(GridDrive, ShapeOperationsByName)
{
    for (const ShapeCase& c : kShapeCases) {
        SCOPED_TRACE(std::string(c.member) + "(" + std::to_string(c.arg1) + ", " + std::to_string(c.arg2) + ")");
        FactoryGrid g;
        Shape(g.d, 3, 2);
        for (LONG r = 0; r < 3; ++r)
            for (LONG col = 0; col < 2; ++col)
                Call(g.d, ID_SetCellText, {L(r), L(col), S((std::to_string(r) + std::to_string(col)).c_str())});
        // Kept as a variant so that its type is checked before boolVal is read. AsLong would hide
        // a member that answers a number in place of a BOOL.
        const COleVariant ok = CallName(g.d, c.member, {L(c.arg1), L(c.arg2)});
        EXPECT_EQ(ok.vt, VT_BOOL);
        EXPECT_EQ(ok.boolVal != 0, c.ok != 0);
        // Compared for refused calls too, so a member that answers false after changing something
        // still fails.
        EXPECT_EQ(Texts(g.d), c.after);
    }
}

TEST(GridDrive, SortsAndOrderDescriptionsByDispid)
{
    for (const SortCase& c : kSortCases) {
        SCOPED_TRACE(c.name);
        FactoryGrid g;
        Shape(g.d, static_cast<LONG>(c.texts.size()), 1);
        Call(g.d, ID_SetFieldType, {L(0), L(c.type)});
        // Empty texts are not written, so the sort also meets cells that were never set.
        for (size_t r = 0; r < c.texts.size(); ++r)
            if (!c.texts[r].empty())
                Call(g.d, ID_SetCellText, {L(static_cast<LONG>(r)), L(0), S(c.texts[r].c_str())});
        // how 0 goes to OrderByCol. Other values go to OrderByColumn, with its first flag true
        // only for 1.
        const COleVariant ok = c.how == 0 ? Call(g.d, ID_OrderByCol, {L(0), B(c.inc)})
                                          : Call(g.d, ID_OrderByColumn, {L(0), B(c.how == 1), B(c.inc)});
        EXPECT_EQ(AsLong(ok), -1);
        EXPECT_EQ(Texts(g.d), c.sorted);
    }
    for (const DescCase& c : kDescCases) {
        SCOPED_TRACE(std::string("'") + c.desc + "'");
        FactoryGrid g;
        Shape(g.d, 4, 4);
        Call(g.d, ID_SetFieldType, {L(1), L(DATATYPE_INT)});
        Call(g.d, ID_SetFieldType, {L(3), L(DATATYPE_MEMO)});
        // The last column labels each row, so the order after a sort reads as a word. Column 1 by
        // number runs 1, 2, 3, 10 and gives CADB; as text it runs 1, 10, 2, 3 and gives CBAD.
        // Columns 0 and 2 hold repeated values, which leaves ties for a further key.
        const char* rows[4][4] = {{"b", "2", "x", "A"}, {"a", "10", "y", "B"}, {"c", "1", "x", "C"}, {"a", "3", "x", "D"}};
        for (LONG r = 0; r < 4; ++r)
            for (LONG col = 0; col < 4; ++col)
                Call(g.d, ID_SetCellText, {L(r), L(col), S(rows[r][col])});
        EXPECT_EQ(AsLong(Call(g.d, ID_OrderByColumnEx, {S(c.desc), B(c.asString), B(c.inc)})), -1);
        std::string ids;
        for (LONG r = 0; r < 4; ++r)
            ids += AsText(Call(g.d, ID_GetCellText, {L(r), L(3)}));
        EXPECT_EQ(ids, c.order);
    }
}

// Options and operate codes: each row sets up, calls, and checks.
TEST(GridDrive, OptionsAndOperateCodes)
{
    FactoryGrid g;
    Shape(g.d, 3, 5);
    IDispatch* d = g.d;
    // set returns the BOOL as -1 or 0, while get keeps the whole variant so that its type can be
    // checked.
    auto set = [&](LONG code, const COleVariant& v) { return AsLong(Call(d, ID_SetOption, {L(code), v})); };
    auto get = [&](LONG code) { return Call(d, ID_GetOption, {L(code)}); };

    EXPECT_EQ(set(3, L(0)), -1);  // across pages off, print pictures kept
    EXPECT_EQ(AsLong(get(3)), 0);
    EXPECT_EQ(get(4).vt, VT_I4);
    EXPECT_EQ(AsLong(get(4)), 1);
    // Taken before the first call, so the second can be shown to restore the flags exactly.
    const DWORD before = g.grid->m_fields[2].dwFlags;
    EXPECT_EQ(set(6, L(2)), -1);
    EXPECT_NE(g.grid->m_fields[2].dwFlags, before);
    EXPECT_EQ(set(6, L(2)), -1);
    EXPECT_EQ(g.grid->m_fields[2].dwFlags, before);  // toggled twice
    EXPECT_EQ(set(6, L(99)), -1);
    EXPECT_EQ(set(9, L(1)), 0);   // a query code
    EXPECT_EQ(set(7, L(5)), -1);  // stored, reported through code 12 only
    EXPECT_EQ(get(7).vt, VT_ERROR);
    EXPECT_EQ(get(12).vt, VT_BOOL);
    EXPECT_EQ(set(0x30002, S("12")), -1);  // converted, whatever the variant holds
    EXPECT_EQ(get(0x30002).vt, VT_I4);
    EXPECT_EQ(AsLong(get(0x30002)), 12);
    EXPECT_EQ(set(0x30005, L(1)), 0);
    // The refused write left nothing to read, so the answer is an error variant and not a zero.
    EXPECT_EQ(get(0x30005).vt, VT_ERROR);
    EXPECT_EQ(set(20, S("$")), -1);
    Call(d, ID_SetFieldType, {L(1), L(DATATYPE_CURRENCY)});
    Call(d, ID_SetCellText, {L(0), L(1), S("5")});
    // The mark from option 20 is used for a currency column: "5" is shown as "$5.00".
    EXPECT_EQ(AsText(Call(d, ID_GetCellDisString, {L(0), L(1)})), "$5.00");
    EXPECT_EQ(set(17, L(40)), -1);
    EXPECT_EQ(AsLong(get(17)), 40);
    EXPECT_EQ(get(19).vt, VT_R8);

    EXPECT_EQ(AsLong(Call(d, ID_Operate, {L(6)})), 0);
    EXPECT_EQ(AsLong(Call(d, ID_Operate, {L(0x50000)})), -1);
    EXPECT_EQ(AsLong(Call(d, ID_Operate, {L(0x20001)})), -1);
    EXPECT_EQ(AsLong(Call(d, ID_Operate, {L(0x20001)})), 0);
    // Unlike option 6, repeating this code does not toggle. The second call answers 0 and the flag
    // stays set.
    EXPECT_TRUE(g.grid->m_fields[1].dwFlags & GF_DECIMALPOINT);
    Call(d, ID_SetCellText, {L(0), L(0), S("1.5")});
    Call(d, ID_SetCellText, {L(1), L(0), S("2.125")});
    Call(d, ID_SetCellText, {L(2), L(0), S("3")});
    EXPECT_EQ(AsLong(Call(d, ID_Operate, {L(0x10000)})), -1);
    // The three texts have 1, 3 and 0 decimals, and the largest wins. Only the low byte is
    // compared.
    EXPECT_EQ(g.grid->m_fields[0].nDecimals & 0xFF, 3);

    EXPECT_EQ(AsLong(CallName(d, "SetFieldAlign", {L(1), L(4)})), 0);
    EXPECT_EQ(AsLong(CallName(d, "SetFieldAlign", {L(1), L(-1)})), -1);
    // Alignment 4 was refused, but -1 is taken and reads back as 3, the value of its two lowest
    // bits.
    EXPECT_EQ((g.grid->m_fields[1].dwFlags & GF_ALIGN) >> 10, 3u);
    CallName(d, "SetPaperSize", {COleVariant(short(0)), COleVariant(short(0)), COleVariant(short(2970))});
    // A length of 2970 with no width is answered with size 9, while 2000 by 1500 below ends as 0.
    EXPECT_EQ(AsLong(GetName(d, "PrintPaperSize")), 9);
    CallName(d, "SetPaperSize", {COleVariant(short(0)), COleVariant(short(2000)), COleVariant(short(1500))});
    EXPECT_EQ(AsLong(GetName(d, "PrintPaperSize")), 0);
    // Member properties are plain data: no modified flag.
    PutName(d, "Modified", B(false));
    PutName(d, "PrintFrameWidth", L(7));
    EXPECT_EQ(AsLong(GetName(d, "PrintFrameWidth")), 7);
    EXPECT_EQ(AsLong(GetName(d, "Modified")), 0);
    PutName(d, "PMarginLeft", L(150));
    // The margin does set the flag cleared above, in contrast to PrintFrameWidth.
    EXPECT_EQ(AsLong(GetName(d, "Modified")), -1);
    EXPECT_EQ(AsLong(CallName(d, "IsRowSelected", {L(9)})), 0);
    CallName(d, "SetFieldDTFStr", {L(1), S("YYYY-MM-DD")});
    EXPECT_EQ(AsText(CallName(d, "GetFieldDTFStr", {L(1)})), "YYYY-MM-DD");
    CallName(d, "SetFieldCMStr", {L(1), S("")});
    // An empty mark is kept as a null pointer, so code reading the field must allow for null.
    EXPECT_EQ(g.grid->m_fields[1].pszCurrencyMark, nullptr);
    EXPECT_EQ(CallName(d, "GetFieldCMStr", {L(9)}).bstrVal, nullptr);  // no such column: a null string
}

TEST(GridDrive, OperateClearsReportSetsAndTheirHistory)
{
    FactoryGrid g;
    Shape(g.d, 2, 2);
    IDispatch* d = g.d;
    CallName(d, "SetOpFocus", {B(false)});  // the foot
    EXPECT_EQ(AsLong(CallName(d, "AddGridFootCell", {S("合计"), L(0), L(20), L(80), L(0)})), -1);
    EXPECT_EQ(AsLong(CallName(d, "SetGridFootCellCaption", {S("合计"), S("合计数")})), -1);
    // The cell is still found by its first name, as only the caption changed. The multi-byte text
    // must come back whole.
    EXPECT_EQ(AsText(CallName(d, "GetGridFootCellCaption", {S("合计")})), "合计数");
    EXPECT_EQ(AsLong(CallName(d, "AddPageHeadCell", {S("标题"), L(0), L(20), L(80), L(0)})), -1);
    EXPECT_EQ(AsLong(CallName(d, "SetPageHeadCellCaption", {S("标题"), S("月报")})), -1);
    EXPECT_EQ(AsLong(Call(d, ID_Operate, {L(0)})), -1);  // clear all: the foot cells go, with no title there
    // Answers 0 because the cell is gone, which proves the clear without reading the grid's
    // internals.
    EXPECT_EQ(AsLong(CallName(d, "SetGridFootCellCaption", {S("合计"), S("x")})), 0);
    EXPECT_EQ(AsText(CallName(d, "GetPageHeadCellCaption", {S("标题")})), "");
    EXPECT_EQ(AsLong(CallName(d, "GetUndoCount", {})), 0);  // the foot's history went with its cells
}

}  // namespace
