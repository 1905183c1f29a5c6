// Guards against thunk helpers that read an argument the caller left out,
// coerce a VT_VARIANT argument wrongly or damage the target of a failed
// coercion, or write a by-reference output into storage of another type.
#include <gtest/gtest.h>

#include "MxDispArgs.h"
#include "OleVariant.h"

namespace {

struct CallFixture
{
    std::vector<COleVariant> args;
    COleVariant result;
    EXCEPINFO excep{};
    mx::DispCall Call() { return mx::DispCall{args.data(), static_cast<UINT>(args.size()), &result, &excep}; }
};

COleVariant Missing()
{
    COleVariant v;
    v.vt = VT_ERROR;
    v.scode = DISP_E_PARAMNOTFOUND;
    return v;
}

TEST(DispArgs, ArgumentsByPosition)
{
    CallFixture f;
    COleVariant text;
    text.vt = VT_BSTR;
    text.bstrVal = SysAllocStringLen("科目\0一", 7);
    f.args = {COleVariant(LONG(-7)), COleVariant(short(3)), COleVariant(short(VARIANT_TRUE), VT_BOOL), COleVariant(2.5),
              text, Missing()};
    mx::DispCall c = f.Call();
    EXPECT_EQ(mx::ArgLong(c, 0), -7);
    EXPECT_EQ(mx::ArgShort(c, 1), 3);
    EXPECT_TRUE(mx::ArgBool(c, 2));
    EXPECT_EQ(mx::ArgDouble(c, 3), 2.5);
    EXPECT_EQ(mx::ArgText(c, 4), std::string("科目\0一", 7));
    const struct
    {
        UINT i;
        bool given;
    } given[] = {{0, true}, {4, true}, {5, false}, {6, false}, {100, false}};
    for (const auto& g : given)
        EXPECT_EQ(mx::ArgGiven(c, g.i), g.given) << g.i;
}

TEST(DispArgs, VariantArgumentsAreCoercedOrLeaveTheTargetAlone)
{
    CallFixture f;
    f.args = {COleVariant("42"), COleVariant("x"), COleVariant(3e10), COleVariant(LONG(0)), Missing()};
    mx::DispCall c = f.Call();
    const struct
    {
        UINT i;
        HRESULT hr;
        LONG want;  // 99: untouched
    } cases[] = {
        {0, S_OK, 42},
        {1, DISP_E_TYPEMISMATCH, 99},
        {2, DISP_E_OVERFLOW, 99},
        {4, DISP_E_BADINDEX, 99},
        {9, DISP_E_BADINDEX, 99},
    };
    for (const auto& k : cases) {
        LONG v = 99;
        EXPECT_EQ(mx::ArgAsLong(c, k.i, &v), k.hr) << k.i;
        EXPECT_EQ(v, k.want) << k.i;
    }
    bool b = true;
    EXPECT_EQ(mx::ArgAsBool(c, 3, &b), S_OK);
    EXPECT_FALSE(b);
    LONGLONG ll = 0;
    EXPECT_EQ(mx::ArgAsLongLong(c, 2, &ll), S_OK);
    EXPECT_EQ(ll, 30000000000LL);
}

TEST(DispArgs, OutputsGoOnlyIntoStorageOfTheirType)
{
    LONG l = 1;
    SHORT sh = 1;
    VARIANT_BOOL vb = VARIANT_FALSE;
    BSTR bs = SysAllocStringLen("旧", 2);  // OutText frees it
    auto ref = [](VARTYPE vt, void* p) {
        COleVariant v;
        v.vt = VT_BYREF | vt;
        v.byref = p;
        return v;
    };
    CallFixture f;
    f.args = {ref(VT_I4, &l), ref(VT_I2, &sh), ref(VT_BOOL, &vb), ref(VT_BSTR, &bs), COleVariant(LONG(5))};
    mx::DispCall c = f.Call();
    mx::OutLong(c, 0, 70000);
    mx::OutShort(c, 1, -2);
    mx::OutBool(c, 2, true);
    mx::OutText(c, 3, "新值");
    EXPECT_EQ(l, 70000);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(vb, VARIANT_TRUE);
    EXPECT_EQ(std::string(bs, SysStringByteLen(bs)), "新值");

    // A short output into LONG storage, outputs past the arguments or into a
    // value argument change nothing.
    mx::OutShort(c, 0, 9);
    mx::OutLong(c, 4, 9);
    mx::OutLong(c, 7, 9);
    EXPECT_EQ(l, 70000);
    EXPECT_EQ(f.args[4].lVal, 5);
    for (auto& a : f.args)
        a.vt = VT_EMPTY;  // the storage is the test's own
    SysFreeString(bs);

    mx::RetText(c, "结果");
    EXPECT_EQ(f.result.vt, VT_BSTR);
    EXPECT_EQ(std::string(f.result.bstrVal, SysStringByteLen(f.result.bstrVal)), "结果");
}

}  // namespace
