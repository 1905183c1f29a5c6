// Guards against dispatch members that do not reach the workbook as the system's windows call them by DISPID, events that lose their by-reference answers, and add-in libraries whose enabled registration is not the one called.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "MxCodePage.h"
#include "SheetControl.h"

namespace {

// Calls a member by DISPID with arguments in natural order, as a container does.
HRESULT Call(IDispatch* d, DISPID id, WORD flags, std::vector<COleVariant> args, VARIANT* result = nullptr)
{
    // DISPPARAMS holds arguments last first, so {row, column, value} goes in as {value, column,
    // row}. These are shallow copies: args still owns the strings and objects and must outlive the
    // Invoke call, and rev must not be cleared.
    std::vector<VARIANT> rev(args.rbegin(), args.rend());
    // A property put has to name its new value with DISPID_PROPERTYPUT. Named arguments come first
    // in the array, and after the reversal the value, written last by the caller, is at index 0.
    DISPID named = DISPID_PROPERTYPUT;
    const bool put = flags == DISPATCH_PROPERTYPUT;
    DISPPARAMS dp{rev.empty() ? nullptr : rev.data(), put ? &named : nullptr, static_cast<UINT>(rev.size()), put ? 1u : 0u};
    EXCEPINFO ei{};
    // Takes the answer when the caller wants none, so that its destructor frees any string or
    // object returned.
    COleVariant scratch;
    const HRESULT hr = d->Invoke(id, flags, &dp, result ? result : &scratch, &ei, nullptr);
    // ei starts zeroed and SysFreeString accepts null, so these calls suit successful and failed
    // invocations alike.
    SysFreeString(ei.bstrSource);
    SysFreeString(ei.bstrDescription);
    SysFreeString(ei.bstrHelpFile);
    return hr;
}
// Uses EXPECT because a function that returns a value cannot use gtest's ASSERT. After a failed
// call the test goes on with whatever r holds, so a second failure may follow the first.
COleVariant Get(IDispatch* d, DISPID id, std::vector<COleVariant> args = {})
{
    COleVariant r;
    EXPECT_EQ(Call(d, id, DISPATCH_PROPERTYGET, std::move(args), &r), S_OK) << "get " << id;
    return r;
}
void Put(IDispatch* d, DISPID id, std::vector<COleVariant> args)
{
    EXPECT_EQ(Call(d, id, DISPATCH_PROPERTYPUT, std::move(args)), S_OK) << "put " << id;
}
void Invoke(IDispatch* d, DISPID id, std::vector<COleVariant> args = {}, VARIANT* result = nullptr)
{
    EXPECT_EQ(Call(d, id, DISPATCH_METHOD, std::move(args), result), S_OK) << "call " << id;
}
// The length comes from the BSTR in bytes, not from a terminator. Any other variant type yields a
// marker, so a wrong type is not mistaken for an empty text.
std::string Text(const VARIANT& v) { return v.vt == VT_BSTR ? std::string(v.bstrVal, SysStringByteLen(v.bstrVal)) : "<not text>"; }
COleVariant I4(LONG v) { return COleVariant(v); }
COleVariant I2(short v) { return COleVariant(v); }
// The type is given explicitly because a plain short makes a VT_I2. VARIANT_TRUE is -1, which is
// why answers are compared with VARIANT_FALSE and not with 1.
COleVariant Bool(bool b) { return COleVariant(short(b ? VARIANT_TRUE : VARIANT_FALSE), VT_BOOL); }

// Gives each test a fresh control seen two ways: d for calls by DISPID, ctl for looking straight
// into the workbook. Both are the same object, and d holds the only reference the fixture
// releases, so ctl must not be used after TearDown.
struct ControlTest : ::testing::Test
{
    void SetUp() override
    {
        // Runs before every test of the fixture, so registration is repeated when several tests
        // share a process.
        SheetRegisterControls();
        ASSERT_EQ(mx::CreateComponent(SHEET_CLSID_BOOK, &d), S_OK);
        ctl = static_cast<CSheetControl*>(d);
    }
    void TearDown() override { d->Release(); }
    IDispatch* d = nullptr;
    CSheetControl* ctl = nullptr;
};

// Creation alone would not show which object came back, so a value is also put and read through a
// member of the control.
TEST_F(ControlTest, BothClassIdsCreateTheControl)
{
    IDispatch* older = nullptr;
    ASSERT_EQ(mx::CreateComponent("{042badc5-5e58-11ce-b610-524153480001}", &older), S_OK);
    Put(older, 19, {I4(12)});
    EXPECT_EQ(Get(older, 19).lVal, 12);
    older->Release();
}

// The steps build on one another: A1 holds a text, A2 the number 1234.5 and A3 a formula over A2.
// Later checks rely on these cells and on the selection A2:A3.
TEST_F(ControlTest, CellsSizeAndReferencesByDispid)
{
    Put(d, 19, {I4(25)});
    Put(d, 18, {I4(5)});
    EXPECT_EQ(Get(d, 19).lVal, 25);
    Put(d, 281, {I4(1), I4(1), COleVariant("合计")});
    EXPECT_EQ(Text(Get(d, 281, {I4(1), I4(1)})), "合计");
    EXPECT_EQ(Get(d, 282, {I4(1), I4(1)}).iVal, kTypeText);
    Put(d, 279, {I4(2), I4(1), COleVariant(1234.5)});
    Put(d, 276, {I4(3), I4(1), COleVariant("A2*2")});
    EXPECT_EQ(Text(Get(d, 276, {I4(3), I4(1)})), "A2*2");
    // 1234.5 * 2 is 2469, which a double holds exactly, so plain equality is enough.
    EXPECT_EQ(Get(d, 279, {I4(3), I4(1)}).dblVal, 2469);
    EXPECT_EQ(Get(d, 279, {I4(1), I4(1)}).dblVal, 0);  // a text reads as 0
    // Selects A2:A3. The format put next goes to this selection, and the by-reference call further
    // down reads the same corners back.
    Invoke(d, 228, {I4(2), I4(1), I4(3), I4(1)});
    Put(d, 84, {COleVariant("#,##0.00")});
    EXPECT_EQ(Text(Get(d, 275, {I4(3), I4(1)})), "2,469.00");
    EXPECT_EQ(Text(Get(d, 84)), "#,##0.00");
    EXPECT_EQ(Get(d, 28).lVal, 1);
    EXPECT_EQ(Get(d, 29).lVal, 2);
    EXPECT_EQ(Get(d, 31).lVal, 3);
    COleVariant ref;
    Invoke(d, 256, {I4(3), I4(2), Bool(false)}, &ref);
    EXPECT_EQ(Text(ref), "B3");
    Invoke(d, 256, {I4(3), I4(2), Bool(true)}, &ref);
    EXPECT_EQ(Text(ref), "$B$3");
    // Out parameters by reference.
    LONG r = 0, c = 0, r2 = 0, c2 = 0;
    VARIANT out[5];
    VariantInit(&out[0]);
    out[0].vt = VT_I2, out[0].iVal = 0;
    LONG* ptrs[4] = {&r, &c, &r2, &c2};
    for (int i = 0; i < 4; ++i) {
        VariantInit(&out[i + 1]);
        // Copying a by-reference variant copies the pointer and not the number. The answers
        // therefore still reach r, c, r2 and c2 after passing through the COleVariant vector and
        // the reversed array in Call.
        out[i + 1].vt = VT_BYREF | VT_I4;
        out[i + 1].plVal = ptrs[i];
    }
    EXPECT_EQ(Call(d, 174, DISPATCH_METHOD, {out[0], out[1], out[2], out[3], out[4]}), S_OK);
    EXPECT_EQ(r, 2);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r2, 3);
    EXPECT_EQ(c2, 1);
    // Bad cells and formulas fail instead of writing somewhere.
    EXPECT_NE(Call(d, 281, DISPATCH_PROPERTYPUT, {I4(0), I4(1), COleVariant("x")}), S_OK);
    // The formula is aimed at A1, which already holds a text; the check after it shows that a
    // formula that does not parse leaves the old content alone.
    EXPECT_NE(Call(d, 276, DISPATCH_PROPERTYPUT, {I4(1), I4(1), COleVariant("1+")}), S_OK);
    EXPECT_EQ(Text(Get(d, 281, {I4(1), I4(1)})), "合计");
    // Values longer than the workbook file keeps are refused, not stored.
    const std::string huge(kSheetMaxNoteLen + 1, 'x');
    // At 4097 bytes the text is one over the note limit of 4096 and also well over the 1024 of a
    // number format, so one string serves both members.
    EXPECT_NE(Call(d, 40, DISPATCH_PROPERTYPUT, {COleVariant(huge.c_str())}), S_OK);
    EXPECT_NE(Call(d, 84, DISPATCH_PROPERTYPUT, {COleVariant(huge.c_str())}), S_OK);
    EXPECT_NE(Call(d, 47, DISPATCH_PROPERTYPUT, {COleVariant("1:x")}), S_OK);
    Put(d, 47, {COleVariant("1:2")});
    EXPECT_EQ(Text(Get(d, 47)), "1:2");
}

// Row and column arguments of -1 stand for all of them, but with different reach: a size given
// that way becomes the default of the whole sheet, while hiding stops at the rows in use.
TEST_F(ControlTest, RowAndColumnSizesAndVisibility)
{
    Put(d, 19, {I4(10)});
    Put(d, 18, {I4(4)});
    CSheetSheet& s = ctl->Book().Sheet();
    // Gives row 2 a height of its own, so that the call for every row below has something to drop.
    Put(d, 284, {I4(2), I4(400)});
    Put(d, 283, {I4(3), I4(3000)});
    EXPECT_EQ(Get(d, 284, {I4(2)}).lVal, 400);
    EXPECT_EQ(Get(d, 283, {I4(3)}).lVal, 3000);
    Invoke(d, 226, {I4(-1), I4(-1), I4(330), Bool(true)});  // every row: the default, own heights dropped
    EXPECT_EQ(Get(d, 284, {I4(2)}).lVal, 330);
    // Row 9000 lies far beyond the 10 rows in use, so 330 here shows that the default itself
    // changed.
    EXPECT_EQ(Get(d, 284, {I4(9000)}).lVal, 330);
    Invoke(d, 214, {I4(2), I4(3), I4(2560), Bool(false)});
    EXPECT_EQ(s.ColWidth(2), 2560);
    EXPECT_EQ(s.ColWidth(4), s.DefColWidth());
    Put(d, 297, {I4(-1), Bool(true)});  // every row of the table
    EXPECT_TRUE(s.RowHidden(1) && s.RowHidden(10));
    EXPECT_FALSE(s.RowHidden(11));
    // Shows rows 2 to 5 again out of the hidden 1 to 10; rows 3 and 6 are checked as one inside
    // and one just past the end.
    Invoke(d, 242, {I4(2), I4(5), Bool(false)});
    EXPECT_FALSE(s.RowHidden(3));
    EXPECT_TRUE(s.RowHidden(6));
    Put(d, 20, {I4(7)});
    Invoke(d, 242);  // without arguments: back to row 1
    EXPECT_EQ(Get(d, 20).lVal, 1);
    Invoke(d, 243, {I4(4), I4(4), Bool(true)});
    EXPECT_NE(Get(d, 296, {I4(4)}).boolVal, VARIANT_FALSE);
    EXPECT_EQ(Get(d, 296, {I4(3)}).boolVal, VARIANT_FALSE);
    // Row 0 is refused, unlike -1, which means every row.
    EXPECT_NE(Call(d, 284, DISPATCH_PROPERTYPUT, {I4(0), I4(1)}), S_OK);
}

// Covers formats in three ways: read back through by-reference arguments, looked up in the
// workbook, and carried by a cell-format object that is fetched, changed and applied.
TEST_F(ControlTest, FormatsReadBackThroughTheirMembers)
{
    Invoke(d, 228, {I4(1), I4(1), I4(1), I4(1)});
    Invoke(d, 221, {I2(9), I4(0xC8FFD7), I4(0xFFFFFF)});
    short pat = 0;
    LONG fg = 0, bg = 0;
    VARIANT a[3];
    for (auto& v : a)
        VariantInit(&v);
    a[0].vt = VT_BYREF | VT_I2, a[0].piVal = &pat;
    a[1].vt = VT_BYREF | VT_I4, a[1].plVal = &fg;
    a[2].vt = VT_BYREF | VT_I4, a[2].plVal = &bg;
    EXPECT_EQ(Call(d, 118, DISPATCH_METHOD, {a[0], a[1], a[2]}), S_OK);
    EXPECT_EQ(pat, 9);
    EXPECT_EQ(fg, 0xC8FFD7);
    EXPECT_EQ(bg, 0xFFFFFF);

    Invoke(d, 212, {I2(3), Bool(true), I2(2), I2(0)});
    EXPECT_EQ(ctl->Book().CellFormat(1, 1).hAlign, 3);
    // The size is passed negated, and the workbook keeps it as 9.
    Invoke(d, 217, {COleVariant("宋体"), I2(-9), Bool(true), Bool(false), Bool(false), Bool(false), I4(0), Bool(false), Bool(false)});
    EXPECT_TRUE(ctl->Book().CellFormat(1, 1).font.bBold);
    EXPECT_EQ(ctl->Book().CellFormat(1, 1).font.size, 9);

    // Merge through the cell-format object, as the merge command does.
    Invoke(d, 228, {I4(1), I4(1), I4(2), I4(3)});
    COleVariant fmt;
    Invoke(d, 1437, {}, &fmt);
    // Replaces the answer of the call before, so the object changed and applied below is the one
    // from this member.
    Invoke(d, 1438, {}, &fmt);
    ASSERT_EQ(fmt.vt, VT_DISPATCH);
    EXPECT_EQ(mx::DispPutProperty(fmt.pdispVal, "MergeCells", Bool(true)), S_OK);
    // Setting MergeCells above changed the format object; this call applies it to the selection
    // A1:C2, and exactly one merge must result.
    Invoke(d, 1439, {fmt});
    ASSERT_EQ(ctl->Book().Sheet().Merges().size(), 1u);
    // Fetches the format anew, so that MergeCells is read from the workbook's state and not from
    // the object it was just set on.
    Invoke(d, 1438, {}, &fmt);
    COleVariant merged;
    EXPECT_EQ(mx::DispGetProperty(fmt.pdispVal, "MergeCells", &merged), S_OK);
    EXPECT_NE(merged.boolVal, VARIANT_FALSE);
    // A format read from a range with a merge and applied elsewhere, as the
    // sheet copy does, merges nothing by itself.
    Invoke(d, 228, {I4(1), I4(1), I4(10), I4(5)});
    // A1:E10 is only partly covered by the merge A1:C2. Had the format carried that merge to
    // A20:E30, the count below would be 2.
    Invoke(d, 1438, {}, &fmt);
    Invoke(d, 228, {I4(20), I4(1), I4(30), I4(5)});
    Invoke(d, 1439, {fmt});
    EXPECT_EQ(ctl->Book().Sheet().Merges().size(), 1u);

    Put(d, 68, {Bool(true)});
    EXPECT_NE(Get(d, 68).boolVal, VARIANT_FALSE);
    // The selection is still A20:E30. Its cells hold no values, but cells are locked unless
    // unlocked, so the clear is refused all the same.
    EXPECT_NE(Call(d, 141, DISPATCH_METHOD, {I2(3)}), S_OK);  // locked cells under protection
}

// One workbook is followed through inserting and deleting rows, copying to a second workbook by
// handle, and saving and reading a file. Each part needs the cells left by the one before.
TEST_F(ControlTest, StructureCopyAndFiles)
{
    for (int r = 1; r <= 3; ++r)
        Put(d, 279, {I4(r), I4(1), COleVariant(double(r))});
    Put(d, 276, {I4(4), I4(1), COleVariant("SUM(A1:A3)")});
    // Columns of -1 mean whole rows. Two rows go in before row 2, so the formula moves from A4 to
    // A6 and its range grows from A1:A3 to A1:A5.
    Invoke(d, 178, {I4(2), I4(-1), I4(3), I4(-1), I2(kShiftRows)});
    EXPECT_EQ(Text(Get(d, 276, {I4(6), I4(1)})), "SUM(A1:A5)");
    // Removes the same two rows, which brings the formula back to A4 with 1 + 2 + 3 = 6.
    Invoke(d, 139, {I4(2), I4(-1), I4(3), I4(-1), I2(kShiftRows)});
    EXPECT_EQ(Get(d, 279, {I4(4), I4(1)}).dblVal, 6);

    IDispatch* other = nullptr;
    ASSERT_EQ(mx::CreateComponent(SHEET_CLSID_BOOK, &other), S_OK);
    // The handle is a value that names this workbook to another control; d must stay alive while
    // other copies from it.
    const COleVariant handle = Get(d, 257);
    Invoke(other, 135, {handle});
    EXPECT_EQ(Get(other, 279, {I4(4), I4(1)}).dblVal, 6);
    // The target C1:C4 comes first, then the source handle and A1:A4. The copy lands two columns
    // to the right, so the relative SUM(A1:A3) becomes SUM(C1:C3).
    Invoke(other, 136, {I4(1), I4(3), I4(4), I4(3), handle, I4(1), I4(1), I4(4), I4(1)});
    EXPECT_EQ(Text(Get(other, 276, {I4(4), I4(3)})), "SUM(C1:C3)");
    other->Release();
    EXPECT_NE(Call(d, 135, DISPATCH_METHOD, {I4(987654)}), S_OK);  // unknown handle

    const char* tmp = std::getenv("MX_TEST_TMP");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/control";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/book.vts";
    Invoke(d, 1428, {COleVariant(path.c_str()), I2(kFileVts)});
    // Overwrites A1 after saving. A text reads as 0, so the 1 found after loading can only have
    // come from the file.
    Put(d, 281, {I4(1), I4(1), COleVariant("changed")});
    Invoke(d, 1375, {COleVariant(path.c_str())});
    EXPECT_EQ(Get(d, 279, {I4(1), I4(1)}).dblVal, 1);
    EXPECT_NE(Call(d, 1375, DISPATCH_METHOD, {COleVariant((dir + "/missing.vts").c_str())}), S_OK);
}

// Handlers answer by writing through the pointers in their arguments, and the Fire methods hand
// those answers back to the caller as a changed text, a changed key or a returned bool.
TEST_F(ControlTest, EventsCarryTheirByReferenceAnswers)
{
    mx::CEventSink* sink = mx::CEventSink::Create();
    int recalcs = 0;
    sink->On(kSheetEvEndEdit, [](VARIANT* args, UINT n) {
        if (n != 2)
            return E_INVALIDARG;
        // The handler replaces a string the caller passed by reference, so it frees the old one
        // first; otherwise that one would leak.
        SysFreeString(*args[0].pbstrVal);
        *args[0].pbstrVal = SysAllocString("改过");
        *args[1].piVal = 1;
        return S_OK;
    });
    sink->On(kSheetEvKeyDown, [](VARIANT* args, UINT) {
        if (*args[0].piVal == 46)
            *args[0].piVal = 0;
        return S_OK;
    });
    // This handler captures the local recalcs by reference, so the sink must be disconnected
    // before the test returns.
    sink->On(kSheetEvStartRecalc, [&](VARIANT*, UINT) {
        ++recalcs;
        return S_OK;
    });
    DWORD cookie = 0;
    ASSERT_EQ(ctl->EventSource().Advise(sink, &cookie), S_OK);
    std::string text = "abc";
    // True comes from the 1 the handler stored in its second argument.
    EXPECT_TRUE(ctl->FireEndEdit(text));
    EXPECT_EQ(text, "改过");
    std::string start = "x";
    EXPECT_FALSE(ctl->FireStartEdit(start));  // no handler: not cancelled
    short key = 46;
    ctl->FireKey(kSheetEvKeyDown, key, 0);
    EXPECT_EQ(key, 0);
    Invoke(d, 204);
    EXPECT_EQ(recalcs, 1);
    // The connection ends before the test gives up its own reference, and while ctl is still
    // alive; TearDown releases the control later.
    ctl->EventSource().Unadvise(cookie);
    sink->Release();
}

// Both libraries provide the function QC with different answers, so the cell values tell which one
// was called. Enabling is then switched from the first to the second.
TEST_F(ControlTest, AddInLibrariesRegisteredByPathWithTheEnabledOneCalled)
{
    const char* bin = std::getenv("MX_BIN_DIR");
    ASSERT_NE(bin, nullptr);
    const std::string folder = std::string(bin) + "/";
    COleVariant id1, id2;
    Invoke(d, 1458, {COleVariant((folder + "SheetTestAddInA.dll").c_str()), Bool(true)}, &id1);
    Invoke(d, 1458, {COleVariant((folder + "SheetTestAddInB.dll").c_str()), Bool(false)}, &id2);
    // Ids count from 0 in the order of registration, and member 1460 takes them to enable or
    // disable a library.
    EXPECT_EQ(id1.iVal, 0);
    EXPECT_EQ(id2.iVal, 1);
    EXPECT_EQ(Get(d, 1461).iVal, 2);
    EXPECT_NE(Call(d, 1458, DISPATCH_METHOD, {COleVariant((folder + "NoSuchAddIn.dll").c_str()), Bool(true)}), S_OK);
    // A library outside the program folder is never loaded, even when it exists.
    const char* tmp = std::getenv("MX_TEST_TMP");
    const std::string elsewhere = std::string(tmp ? tmp : "/tmp") + "/addin";
    std::filesystem::create_directories(elsewhere);
    // The file on disk is libSheetTestAddInB.so, while registration names it SheetTestAddInB.dll.
    // The copy must exist under the platform's name, or the refusal below would only show a
    // missing file.
    std::filesystem::copy_file(folder + "libSheetTestAddInB.so", elsewhere + "/libSheetTestAddInB.so",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(Call(d, 1458, DISPATCH_METHOD, {COleVariant((elsewhere + "/SheetTestAddInB.dll").c_str()), Bool(true)}), S_OK);
    // Still 2, so neither the missing library nor the one from the other folder left an entry
    // behind.
    EXPECT_EQ(Get(d, 1461).iVal, 2);

    Put(d, 279, {I4(1), I4(1), COleVariant(2.5)});
    Put(d, 279, {I4(2), I4(1), COleVariant(4.0)});
    // The three formulas differ in their arguments: a range with a number, a single number, and a
    // text. With the second library they give a number, no value and an error text.
    Put(d, 276, {I4(1), I4(2), COleVariant("QC(A1:A2,1)")});
    Put(d, 276, {I4(2), I4(2), COleVariant("QC(-1)")});
    Put(d, 276, {I4(3), I4(2), COleVariant("QC(\"1001\")")});
    Invoke(d, 204);
    EXPECT_EQ(Text(Get(d, 281, {I4(1), I4(2)})), "公式单元");
    Put(d, 1460, {I2(0), Bool(false)});
    Put(d, 1460, {I2(1), Bool(true)});
    // The cells were computed with the first library, so a recalculation is asked for before the
    // second one's answers are read.
    Invoke(d, 204);
    EXPECT_EQ(Get(d, 279, {I4(1), I4(2)}).dblVal, 7.5);
    EXPECT_EQ(Get(d, 282, {I4(2), I4(2)}).iVal, kTypeEmpty);  // no value
    // The line break at the end belongs to the expected text.
    EXPECT_EQ(Text(Get(d, 281, {I4(3), I4(2)})), "参数类型错误\n");
}

}  // namespace

namespace {

// A text longer than a cell holds is refused by every member that writes a
// cell's text, and the cell keeps what it had (Entry once reported success).
TEST_F(ControlTest, OverLongTextIsRefusedByTextRCAndEntry)
{
    Put(d, 281, {I4(1), I4(1), COleVariant("原值")});
    // One byte over the limit of 1,048,576, the smallest length that must be refused.
    const std::string tooLong(kSheetMaxTextLen + 1, 'x');
    const struct
    {
        const char* member;
        DISPID id;
        std::vector<COleVariant> args;
    } cases[] = {
        {"TextRC", 281, {I4(1), I4(1), COleVariant(tooLong.c_str())}},
        {"Entry", 7, {COleVariant(tooLong.c_str())}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.member);
        EXPECT_TRUE(FAILED(Call(d, k.id, DISPATCH_PROPERTYPUT, k.args)));
        EXPECT_EQ(Text(Get(d, 281, {I4(1), I4(1)})), "原值");
        EXPECT_EQ(Text(Get(d, 7)), "原值");
    }
    // A text that fits still goes in through Entry.
    Put(d, 7, {COleVariant("新值")});
    EXPECT_EQ(Text(Get(d, 281, {I4(1), I4(1)})), "新值");
}

}  // namespace

namespace {

// A drop-down list is removed by selecting it and clearing: the clear takes
// the object and leaves the cells; once cells are selected again, the clear
// clears cells and no object is touched.
TEST_F(ControlTest, ClearingASelectedObjectRemovesItAndNotTheCells)
{
    Put(d, 281, {I4(2), I4(3), COleVariant("1-3")});
    VARIANT id;
    VariantInit(&id);
    LONG out = 0;
    COleVariant byRef;
    // Points at out without owning it; clearing a by-reference variant frees nothing, so the same
    // argument can serve both calls that add an object.
    byRef.vt = VT_BYREF | VT_I4, byRef.plVal = &out;
    Invoke(d, 190, {I2(10), COleVariant(2.0), COleVariant(1.0), COleVariant(3.0), COleVariant(7.0), byRef}, &id);
    const LONG list = id.lVal;
    ASSERT_NE(nullptr, ctl->Book().Object(list));
    Invoke(d, 181, {I4(list), COleVariant("1-3")});
    Invoke(d, 181, {I4(list), COleVariant("5")});
    Invoke(d, 195, {I4(list), I4(2), I4(3)});
    // Items are kept in the order they were added.
    EXPECT_EQ(ctl->Book().Object(list)->items, (std::vector<std::string>{"1-3", "5"}));
    EXPECT_EQ(2, ctl->Book().Object(list)->linkRow);
    EXPECT_EQ(3, ctl->Book().Object(list)->linkCol);

    Invoke(d, 198, {I4(list)});
    // The same call with the same argument is made again at the end of the test; what it removes
    // depends only on whether an object or cells were selected last.
    Invoke(d, 141, {I2(1)});
    EXPECT_EQ(nullptr, ctl->Book().Object(list));
    EXPECT_EQ(Text(Get(d, 281, {I4(2), I4(3)})), "1-3");

    // A selection made after choosing an object ends the choice.
    Invoke(d, 190, {I2(10), COleVariant(2.0), COleVariant(1.0), COleVariant(3.0), COleVariant(7.0), byRef}, &id);
    const LONG second = id.lVal;
    Invoke(d, 198, {I4(second)});
    Invoke(d, 228, {I4(2), I4(3), I4(2), I4(3)});
    Invoke(d, 141, {I2(1)});
    // The mirror of the first half: the object stays and the text of C2 is gone.
    EXPECT_NE(nullptr, ctl->Book().Object(second));
    EXPECT_EQ(Text(Get(d, 281, {I4(2), I4(3)})), "");
}

}  // namespace
