// Guards the form's interface as scripts and hosts reach it by DISPID: typed
// values in place of caller addresses (code pairs, 60-byte fonts, caller
// records), result codes of the option methods, and members that must
// change nothing when refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FormTestSupport.h"
#include "MxGlobalMem.h"
#include "TableCell.h"

namespace {

using formtest::CFormWindow;

// A call by DISPID with the arguments in natural order.
struct CCall
{
    // The call owns these values and frees them in its destructor, including arrays passed through
    // Value.
    std::vector<VARIANT> args;
    VARIANT result;
    // The result must be a valid empty variant from the start, because Invoke and the destructor
    // both clear it.
    CCall() { VariantInit(&result); }
    ~CCall()
    {
        for (VARIANT& a : args)
            VariantClear(&a);
        VariantClear(&result);
    }
    // The text travels as bytes with an explicit length, so multi-byte characters are passed
    // through without conversion.
    CCall& Text(const std::string& s)
    {
        VARIANT v;
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocStringByteLen(s.data(), static_cast<UINT>(s.size()));
        args.push_back(v);
        return *this;
    }
    CCall& Long(LONG n)
    {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = n;
        args.push_back(v);
        return *this;
    }
    CCall& Value(const VARIANT& v)
    {
        args.push_back(v);  // the call takes it
        return *this;
    }
    // The target must outlive the call: only its address is stored, and the member called writes
    // through it.
    CCall& Out(VARIANT* target)
    {
        VARIANT v;
        v.vt = VT_BYREF | VT_VARIANT;
        v.pvarVal = target;
        args.push_back(v);
        return *this;
    }
    HRESULT Invoke(IDispatch* d, DISPID id)
    {
        // DISPPARAMS expects the last argument first. Text("A1").Value(x) therefore arrives as x,
        // "A1". The reversed vector is a shallow copy, and ownership stays with args, so it is not
        // cleared.
        std::vector<VARIANT> rev(args.rbegin(), args.rend());
        DISPPARAMS p{rev.data(), nullptr, static_cast<UINT>(rev.size()), 0};
        VariantClear(&result);
        UINT err = 0;
        return d->Invoke(id, DISPATCH_METHOD, &p, &result, nullptr, &err);
    }
    // Output arguments are the caller's: they are not freed here.
    void ForgetOut()
    {
        for (VARIANT& a : args)
            if (a.vt == (VT_BYREF | VT_VARIANT))
                VariantInit(&a);
    }
};

// Wraps n raw bytes in a one-dimensional byte array. The caller owns the returned variant until it
// is given to a call. With n zero the copy is skipped, so p is not read.
VARIANT Bytes(const void* p, ULONG n)
{
    VARIANT v;
    VariantInit(&v);
    SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, n);
    void* d = nullptr;
    SafeArrayAccessData(psa, &d);
    if (n)
        std::memcpy(d, p, n);
    SafeArrayUnaccessData(psa);
    v.vt = VT_ARRAY | VT_UI1;
    v.parray = psa;
    return v;
}

VARIANT Texts(const std::vector<std::string>& texts)
{
    VARIANT v;
    VariantInit(&v);
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, static_cast<ULONG>(texts.size()));
    for (LONG i = 0; i < static_cast<LONG>(texts.size()); ++i) {
        BSTR b = SysAllocStringByteLen(texts[static_cast<size_t>(i)].data(), static_cast<UINT>(texts[static_cast<size_t>(i)].size()));
        SafeArrayPutElement(psa, &i, b);
        // SafeArrayPutElement stores its own copy of the string, so the local one must be freed
        // here.
        SysFreeString(b);
    }
    v.vt = VT_ARRAY | VT_BSTR;
    v.parray = psa;
    return v;
}

std::vector<std::string> TextsOf(const VARIANT& v)
{
    std::vector<std::string> out;
    // Any other type yields an empty list, which the caller notices by its size.
    if (v.vt != (VT_ARRAY | VT_BSTR))
        return out;
    // Reads the element count from the first bound and indexes from zero, so it suits
    // one-dimensional arrays with lower bound 0, such as Texts builds.
    for (LONG i = 0; i < static_cast<LONG>(v.parray->rgsabound[0].cElements); ++i) {
        BSTR b = nullptr;
        SafeArrayGetElement(v.parray, &i, &b);
        out.emplace_back(b ? std::string(b, SysStringByteLen(b)) : std::string());
        // SafeArrayGetElement hands out a copy of the string, which belongs to this loop.
        SysFreeString(b);
    }
    return out;
}

std::string Str(const VARIANT& v) { return v.vt == VT_BSTR && v.bstrVal ? std::string(v.bstrVal, SysStringByteLen(v.bstrVal)) : std::string(); }

// One 108-byte caller record: rectangle at 12, widths at 2-5, text at 44.
void PutRecord(std::vector<BYTE>& out, RECT r, const char* text)
{
    BYTE rec[108] = {};
    rec[2] = 1;  // top
    rec[3] = 2;  // bottom
    rec[4] = 1;  // left
    rec[5] = 3;  // right
    // The coordinates are written low byte first, four bytes each: left at 12, top at 16, right at
    // 20, bottom at 24. A right edge of 120 puts 0x78 at byte 20 and zeros at 21 to 23.
    const LONG v[4] = {r.left, r.top, r.right, r.bottom};
    for (int i = 0; i < 4; ++i)
        for (int b = 0; b < 4; ++b)
            rec[12 + i * 4 + b] = static_cast<BYTE>(static_cast<DWORD>(v[i]) >> (8 * b));
    // At most 63 bytes go to offsets 44 to 106. Byte 107 keeps its zero from the initialiser, so
    // even a text that fills the field is terminated.
    std::strncpy(reinterpret_cast<char*>(rec + 44), text, 63);
    out.insert(out.end(), rec, rec + 108);
}

struct CtrlDispatchTest : ::testing::Test
{
    CFormWindow form;
    IDispatch* Disp() { return static_cast<IDispatch*>(form.ctrl); }
    void SetUp() override
    {
        // The two cells share the edge at x = 60, which the zoom test relies on when it checks
        // where B1 ends up.
        form.AddEdit("A1", CRect(0, 0, 60, 20), CELLTYPE_TEXT, "甲");
        form.AddEdit("B1", CRect(60, 0, 120, 20), CELLTYPE_TEXT, "乙");
    }
};

TEST_F(CtrlDispatchTest, CodeTravelsAsTextPairsAndComesBackAsACopy)
{
    CCall set;
    // The array alternates event name and code, so these four texts are two entries.
    set.Text("A1").Value(Texts({"Click", "x = 1", "SetFocus", "y = 2"}));
    ASSERT_EQ(set.Invoke(Disp(), 12), S_OK);
    EXPECT_EQ(set.result.lVal, 0);
    // The lower-case name also checks that cells are found without regard to case.
    EXPECT_EQ(form.ctrl->GetCellCode("a1", "Click"), CString("x = 1"));

    struct Refused
    {
        const char* name;
        VARIANT value;
        LONG expect;
    } refused[] = {
        {"A1", VARIANT{}, 4},              // no map
        {"A1", Texts({"Click"}), 4},       // an odd count is no map
        {"nobody", Texts({"a", "b"}), 1},  // no cell
    };
    for (Refused& r : refused) {
        CCall c;
        if (r.value.vt == VT_EMPTY)
            VariantInit(&r.value);
        // The call takes the array and frees it at the end of this round, so a case cannot be used
        // twice.
        c.Text(r.name).Value(r.value);
        ASSERT_EQ(c.Invoke(Disp(), 12), S_OK) << r.name;
        EXPECT_EQ(c.result.lVal, r.expect) << r.name;
    }
    // The refused calls must leave the entry from the first call in place, not cleared or half
    // replaced.
    EXPECT_EQ(form.ctrl->GetCellCode("A1", "Click"), CString("x = 1"));

    CCall formCode;
    // An empty name addresses the code of the form itself instead of a cell.
    formCode.Text("").Value(Texts({"Load", "z = 3"}));
    ASSERT_EQ(formCode.Invoke(Disp(), 12), S_OK);
    EXPECT_EQ(form.ctrl->m_formCode["Load"], CString("z = 3"));

    VARIANT out;
    VariantInit(&out);
    CCall get;
    get.Text("A1").Out(&out);
    ASSERT_EQ(get.Invoke(Disp(), 26), S_OK);
    get.ForgetOut();
    // Four texts come back while the answer is 1, so the result says that the cell was found and
    // is not a count.
    EXPECT_EQ(get.result.lVal, 1);
    const std::vector<std::string> pairs = TextsOf(out);
    ASSERT_EQ(pairs.size(), 4u);
    EXPECT_EQ(pairs[0], "Click");
    EXPECT_EQ(pairs[1], "x = 1");
    // Changing the copy leaves the cell's code alone.
    VariantClear(&out);
    EXPECT_EQ(form.ctrl->GetCellCode("A1", "Click"), CString("x = 1"));
}

TEST_F(CtrlDispatchTest, FontsAreSixtyByteArrays)
{
    VARIANT out;
    VariantInit(&out);
    CCall get;
    get.Text("A1").Out(&out);
    ASSERT_EQ(get.Invoke(Disp(), 45), S_OK);
    get.ForgetOut();
    EXPECT_EQ(get.result.iVal, 0);
    ASSERT_EQ(out.vt, VT_ARRAY | VT_UI1);
    // A LOGFONTA is five LONGs, eight single bytes and a face name of 32: 20 + 8 + 32 = 60.
    ASSERT_EQ(out.parray->rgsabound[0].cElements, 60u);
    LOGFONTA lf;
    std::memcpy(&lf, out.parray->pvData, 60);
    VariantClear(&out);
    EXPECT_EQ(lf.lfHeight, form.ctrl->FindCell("A1")->m_lfFont.lfHeight);

    lf.lfHeight = -20;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "黑体");
    CCall set;
    set.Text("B1").Value(Bytes(&lf, 60));
    ASSERT_EQ(set.Invoke(Disp(), 49), S_OK);
    // The two font members answer in opposite senses: setting gives 1 on success, while getting
    // gives 0 on success and 1 when there is no cell.
    EXPECT_EQ(set.result.iVal, 1);
    const CTableCell* b1 = form.ctrl->FindCell("B1");
    EXPECT_EQ(b1->m_lfFont.lfHeight, -20);
    EXPECT_STREQ(b1->m_lfFont.lfFaceName, "黑体");

    // A short array or no cell changes nothing and answers 0; no cell to
    // read from answers 1.
    CCall shortFont;
    shortFont.Text("B1").Value(Bytes(&lf, 59));
    ASSERT_EQ(shortFont.Invoke(Disp(), 49), S_OK);
    EXPECT_EQ(shortFont.result.iVal, 0);
    CCall noCell;
    noCell.Text("nobody").Value(Bytes(&lf, 60));
    ASSERT_EQ(noCell.Invoke(Disp(), 49), S_OK);
    EXPECT_EQ(noCell.result.iVal, 0);
    VARIANT none;
    VariantInit(&none);
    CCall getNone;
    getNone.Text("nobody").Out(&none);
    ASSERT_EQ(getNone.Invoke(Disp(), 45), S_OK);
    getNone.ForgetOut();
    EXPECT_EQ(getNone.result.iVal, 1);
    // A failed read must leave the caller's variant as it was.
    EXPECT_EQ(none.vt, VT_EMPTY);
}

TEST_F(CtrlDispatchTest, CallerRecordsBuildAFormOnlyWhenTheyTile)
{
    // Three records that tile 120 by 40: widths of 50 and 70 in the upper row, and one cell across
    // the lower. Their size is 3 * 108 = 324 bytes.
    std::vector<BYTE> good;
    PutRecord(good, RECT{0, 0, 50, 20}, "科目");
    PutRecord(good, RECT{50, 0, 120, 20}, "金额");
    PutRecord(good, RECT{0, 20, 120, 40}, "合计");
    // The strip from x = 50 to 60 belongs to no cell.
    std::vector<BYTE> gap;
    PutRecord(gap, RECT{0, 0, 50, 20}, "a");
    PutRecord(gap, RECT{60, 0, 120, 20}, "b");
    // The first two cells share the strip from x = 50 to 60, and the third lies wholly inside the
    // first.
    std::vector<BYTE> overlap;
    PutRecord(overlap, RECT{0, 0, 60, 20}, "a");
    PutRecord(overlap, RECT{50, 0, 120, 20}, "b");
    PutRecord(overlap, RECT{0, 0, 10, 20}, "c");
    // The size is passed apart from the array and must agree with it: 107 is one byte short of a
    // record, and 432 claims four records where the array holds three.
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        LONG size;
        LONG version;
        SHORT expect;
    } cases[] = {
        {"107 bytes", std::vector<BYTE>(good.begin(), good.begin() + 107), 107, 0x20000, 4097},
        {"wrong version", good, 324, 0x20006, 4097},
        {"a gap", gap, 216, 0x20000, 4097},
        {"an overlap", overlap, 324, 0x20000, 4097},
        {"size past the array", good, 432, 0x20000, 4097},
    };
    for (Case& k : cases) {
        CCall c;
        c.Value(Bytes(k.bytes.data(), static_cast<ULONG>(k.bytes.size()))).Long(k.size).Long(k.version).Long(0);
        ASSERT_EQ(c.Invoke(Disp(), 22), S_OK) << k.what;
        EXPECT_EQ(c.result.iVal, k.expect) << k.what;
        EXPECT_EQ(form.ctrl->GetAllCellNames(), CString("A1,B1")) << k.what;  // unchanged
    }
    CCall ok;
    ok.Value(Bytes(good.data(), static_cast<ULONG>(good.size()))).Long(324).Long(0x20000).Long(0);
    ASSERT_EQ(ok.Invoke(Disp(), 22), S_OK);
    EXPECT_EQ(ok.result.iVal, 0);
    // The old cells are gone and the new ones are named by their position among the records,
    // counted from zero.
    EXPECT_EQ(form.ctrl->GetAllCellNames(), CString("Case0,Case1,Case2"));
    CTableCell* c1 = form.ctrl->FindCell("Case1");
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->GetContent(CCO_NORMAL), CString("金额"));
    EXPECT_EQ(CRect(c1->m_rect), CRect(50, 0, 120, 20));
    // BorderWidth takes 0, 4, 8 and 12 for top, left, bottom and right, while the record stores
    // top, bottom, left, right. The differing widths would expose most mix-ups of the two orders.
    EXPECT_EQ(c1->BorderWidth(0), 1);   // top
    EXPECT_EQ(c1->BorderWidth(8), 2);   // bottom
    EXPECT_EQ(c1->BorderWidth(4), 1);   // left
    EXPECT_EQ(c1->BorderWidth(12), 3);  // right
    EXPECT_TRUE(form.ctrl->m_layout.m_bModified);
    // Building from records marks the form as modified but leaves no undo step.
    EXPECT_EQ(form.ctrl->m_layout.GetUndoCount(), 0);
}

TEST_F(CtrlDispatchTest, SmallMembersAnswerTheirCodes)
{
    // The rows run in order on one form and build on each other, so they cannot be shuffled:
    // storing 9 answers the 7 stored before it. A display value of 0x10010 keeps its low 16 bits,
    // 0x10, which is 16. Alignment reads back with 0x10 added, and a new value replaces the old:
    // 0x0A after 0x25 gives 0x1A.
    struct Case
    {
        DISPID id;
        std::vector<std::string> texts;
        std::vector<LONG> longs;
        LONG expect;
    } cases[] = {
        {38, {"nobody"}, {}, 1},          // GetCellData: no cell
        {39, {"nobody"}, {7}, 0},         // SetCellData: no cell
        {39, {"A1"}, {7}, 0},             // the previous value
        {39, {"A1"}, {9}, 7},             // ... now 7
        {38, {"a1"}, {}, 9},              // names without regard to case
        {19, {}, {0xFF00}, 0xFF00},       // SetDisplay stores DO_HIDE
        {19, {}, {0x10010}, 16},          // the low 16 bits
        {25, {}, {}, 16},                 // GetDisplay
        {60, {"nobody"}, {}, 0},          // GetCellTextAlign: no cell
        {59, {"A1"}, {0x05 | 0x20}, -1},  // SetCellTextAlign: TRUE
        {60, {"A1"}, {}, 0x10 | 0x05 | 0x20},
        {59, {"A1"}, {0x0A}, -1},
        {60, {"A1"}, {}, 0x10 | 0x0A},
        {65, {"nobody"}, {}, 0},  // GetCellExtAlign
        {44, {"nobody"}, {}, 0},  // GetCellHide
        {48, {"B1"}, {1}, -1},    // SetCellHide
        {44, {"B1"}, {}, -1},
    };
    for (const Case& k : cases) {
        CCall c;
        for (const std::string& t : k.texts)
            c.Text(t);
        for (LONG n : k.longs)
            c.Long(n);
        ASSERT_EQ(c.Invoke(Disp(), k.id), S_OK) << k.id;
        VARIANT r;
        VariantInit(&r);
        // The members answer with different variant types, so each result is converted to a long
        // for one comparison. A Boolean true becomes -1, which is why that value stands in the
        // table.
        ASSERT_EQ(VariantChangeType(&r, &c.result, 0, VT_I4), S_OK) << k.id;
        EXPECT_EQ(r.lVal, k.expect) << "DISPID " << k.id;
    }
    CCall events;
    // The argument -1 asks for the events of the form itself; the 3 further down gets the events
    // of a cell.
    events.Long(-1);
    ASSERT_EQ(events.Invoke(Disp(), 21), S_OK);
    EXPECT_EQ(Str(events.result), "Global,Load,Unload,Click,DblClick");
    CCall cellEvents;
    cellEvents.Long(3);
    ASSERT_EQ(cellEvents.Invoke(Disp(), 21), S_OK);
    EXPECT_EQ(Str(cellEvents.result), "SetFocus,KillFocus,ValueChanged,Click,DblClick");
}

TEST_F(CtrlDispatchTest, RunModeZoomScalesFromTheFirstRectanglesOnce)
{
    // The same 2:1 zoom is applied twice. B1 goes from (60, 0, 120, 20) to (120, 0, 240, 40) and
    // must stay there; scaling the current rectangle again would give (240, 0, 480, 80).
    for (int i = 0; i < 2; ++i) {
        CCall z;
        z.Long(2).Long(1).Long(2).Long(1);
        ASSERT_EQ(z.Invoke(Disp(), 28), S_OK);
        EXPECT_NE(z.result.boolVal, VARIANT_FALSE);
    }
    EXPECT_EQ(CRect(form.ctrl->FindCell("B1")->m_rect), CRect(120, 0, 240, 40));
    CCall zero;
    // The second number is the divisor of the first ratio, so zero must be refused.
    zero.Long(2).Long(0).Long(2).Long(1);
    ASSERT_EQ(zero.Invoke(Disp(), 28), S_OK);
    EXPECT_EQ(zero.result.boolVal, VARIANT_FALSE);
}

TEST_F(CtrlDispatchTest, CellDataTextThroughMemoryBlocks)
{
    CCall w;
    // Mixes a comma with a space and a semicolon as separators. The unknown name adds no line to
    // the result.
    w.Text("A1, B1;nobody");
    ASSERT_EQ(w.Invoke(Disp(), 66), S_OK);
    // The memory handle travels as a 32-bit LONG and is widened through LONG_PTR to get the handle
    // back. The receiver owns the block and frees it below.
    auto h = reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(w.result.lVal));
    ASSERT_NE(h, nullptr);
    const std::string want = "A1=甲\nB1=乙\n";
    ASSERT_EQ(GlobalSize(h), want.size());  // no terminating zero
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(h)), want.size()), want);
    GlobalUnlock(h);
    GlobalFree(h);

    // One line that sets a cell, one for an unknown name and one without an equals sign. The last
    // two must be passed over, so A1 keeps its text.
    const std::string text = "B1=丙\nnobody=x\nA1\n";
    // The block is exactly as long as the text, without a terminating zero, so the reader has to
    // go by GlobalSize.
    HGLOBAL in = GlobalAlloc(GMEM_MOVEABLE, text.size());
    std::memcpy(GlobalLock(in), text.data(), text.size());
    GlobalUnlock(in);
    CCall r;
    r.Long(static_cast<LONG>(reinterpret_cast<LONG_PTR>(in)));
    ASSERT_EQ(r.Invoke(Disp(), 67), S_OK);
    EXPECT_EQ(r.result.iVal, 1);
    EXPECT_EQ(GlobalSize(in), 0u);  // the control took the block and freed it
    EXPECT_EQ(form.ctrl->FindCell("B1")->GetContent(CCO_NORMAL), CString("丙"));
    EXPECT_EQ(form.ctrl->FindCell("A1")->GetContent(CCO_NORMAL), CString("甲"));

    CCall empty;
    // A null handle is answered with 0 instead of being read.
    empty.Long(0);
    ASSERT_EQ(empty.Invoke(Disp(), 67), S_OK);
    EXPECT_EQ(empty.result.iVal, 0);
}

TEST_F(CtrlDispatchTest, MembersNotBuiltAnswerMemberNotFound)
{
    CCall c;
    c.Long(0).Long(0);
    EXPECT_EQ(c.Invoke(Disp(), 72), DISP_E_MEMBERNOTFOUND);  // never assigned
}

}  // namespace
