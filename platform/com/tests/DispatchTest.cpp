// Guards against dispatch calls that reach the wrong member, take arguments
// in the wrong order or type, lose by-reference results, or report a bad
// call as success.
#include <gtest/gtest.h>

#include <vector>

#include "TestLedgerObject.h"

using namespace comtest;

namespace {

// Calls by DISPID with args in natural order, as positional arguments.
HRESULT Call(IDispatch* d, DISPID id, WORD flags, std::vector<VARIANT> args, VARIANT* result = nullptr,
             UINT* argErr = nullptr, EXCEPINFO* excep = nullptr)
{
    std::vector<VARIANT> rg(args.rbegin(), args.rend());
    DISPPARAMS dp{rg.empty() ? nullptr : rg.data(), nullptr, static_cast<UINT>(rg.size()), 0};
    if (result)
        VariantClear(result);
    return d->Invoke(id, flags, &dp, result, excep, argErr);
}

VARIANT I4(LONG v)
{
    VARIANT x;
    VariantInit(&x);
    x.vt = VT_I4;
    x.lVal = v;
    return x;
}

struct Ledger
{
    CTestLedger* obj = new CTestLedger();
    ~Ledger() { obj->Release(); }
};

}  // namespace

TEST(Dispatch, ByDispidAndByName)
{
    Ledger l;
    COleVariant two("2");
    COleVariant r;
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_ADD, DISPATCH_METHOD, {two, I4(3)}, &r), S_OK);
    EXPECT_TRUE(r == COleVariant(LONG(5)));

    struct
    {
        const char* name;
        HRESULT hr;
        DISPID id;
    } names[] = {
        {"Add", S_OK, CTestLedger::DISPID_ADD},
        {"aDD", S_OK, CTestLedger::DISPID_ADD},
        {"CAPTION", S_OK, CTestLedger::DISPID_CAPTION},
        {"Nope", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
        {"Ad", DISP_E_UNKNOWNNAME, DISPID_UNKNOWN},
    };
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        DISPID id = 12345;
        LPOLESTR p[1] = {const_cast<LPOLESTR>(n.name)};
        EXPECT_EQ(l.obj->GetIDsOfNames(p, 1, &id), n.hr);
        EXPECT_EQ(id, n.id);
    }
    VARIANT args[2] = {I4(40), I4(2)};
    COleVariant byName;
    ASSERT_EQ(mx::DispInvoke(l.obj, "add", DISPATCH_METHOD, args, 2, &byName), S_OK);
    EXPECT_TRUE(byName == COleVariant(LONG(42)));
    EXPECT_EQ(mx::DispInvoke(l.obj, "Missing", DISPATCH_METHOD, nullptr, 0, &byName), DISP_E_UNKNOWNNAME);
}

TEST(Dispatch, ByReferenceArgumentsAreWrittenBack)
{
    Ledger l;
    // Same type: the callee writes through the caller's pointer.
    double d = 1.25;
    VARIANT refR8;
    VariantInit(&refR8);
    refR8.vt = VT_BYREF | VT_R8;
    refR8.pdblVal = &d;
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, {refR8}), S_OK);
    EXPECT_EQ(d, 2.5);

    // Another type: coerced in, and the result coerced back to the caller's type.
    LONG n = 21;
    VARIANT refI4;
    VariantInit(&refI4);
    refI4.vt = VT_BYREF | VT_I4;
    refI4.plVal = &n;
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, {refI4}), S_OK);
    EXPECT_EQ(n, 42);

    BSTR text = SysAllocString("1.5");
    VARIANT refText;
    VariantInit(&refText);
    refText.vt = VT_BYREF | VT_BSTR;
    refText.pbstrVal = &text;
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, {refText}), S_OK);
    EXPECT_STREQ(text, "3");
    SysFreeString(text);

    // A by-reference VARIANT takes the declared type's result.
    COleVariant inner(LONG(4));
    VARIANT refVar;
    VariantInit(&refVar);
    refVar.vt = VT_BYREF | VT_VARIANT;
    refVar.pvarVal = &inner;
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, {refVar}), S_OK);
    EXPECT_TRUE(inner == COleVariant(8.0));

    // A value where a reference is declared: accepted, nothing to write back.
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, {I4(3)}), S_OK);

    // A text that is no number fails before the call and leaves the text.
    BSTR word = SysAllocString("abc");
    refText.pbstrVal = &word;
    UINT argErr = 99;
    EXPECT_EQ(Call(l.obj, CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, {refText}, nullptr, &argErr),
              DISP_E_TYPEMISMATCH);
    EXPECT_EQ(argErr, 0u);
    EXPECT_STREQ(word, "abc");
    SysFreeString(word);
}

TEST(Dispatch, PropertiesGetAndPut)
{
    Ledger l;
    ASSERT_EQ(mx::DispPutProperty(l.obj, "Caption", COleVariant("总账")), S_OK);
    EXPECT_EQ(l.obj->m_caption, "总账");
    COleVariant v;
    ASSERT_EQ(mx::DispGetProperty(l.obj, "caption", &v), S_OK);
    EXPECT_TRUE(v == COleVariant("总账"));
    ASSERT_EQ(mx::DispPutProperty(l.obj, "Caption", COleVariant(LONG(12))), S_OK);  // coerced to text
    EXPECT_EQ(l.obj->m_caption, "12");

    // Indexed property: index first, value last (named DISPID_PROPERTYPUT).
    VARIANT put[2] = {I4(1), COleVariant("现金").Detach()};
    ASSERT_EQ(mx::DispInvoke(l.obj, "Item", DISPATCH_PROPERTYPUT, put, 2, nullptr), S_OK);
    VariantClear(&put[1]);
    EXPECT_EQ(l.obj->m_items[1], "现金");
    VARIANT idx[1] = {I4(1)};
    ASSERT_EQ(mx::DispInvoke(l.obj, "Item", DISPATCH_PROPERTYGET, idx, 1, &v), S_OK);
    EXPECT_TRUE(v == COleVariant("现金"));
    idx[0] = I4(7);
    EXPECT_EQ(mx::DispInvoke(l.obj, "Item", DISPATCH_PROPERTYGET, idx, 1, &v), DISP_E_BADINDEX);

    // The result is converted to the declared type; a get-only property has no put.
    ASSERT_EQ(mx::DispGetProperty(l.obj, "Count", &v), S_OK);
    EXPECT_TRUE(v == COleVariant(LONG(3)));
    EXPECT_EQ(mx::DispPutProperty(l.obj, "Count", COleVariant(LONG(1))), DISP_E_MEMBERNOTFOUND);
    // A script's combined method-or-get call finds the property.
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_COUNT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, {}, &v), S_OK);
    EXPECT_TRUE(v == COleVariant(LONG(3)));
}

TEST(Dispatch, BadCallsAreRefused)
{
    Ledger l;
    COleVariant r;
    UINT argErr = 99;
    struct
    {
        const char* name;
        DISPID id;
        WORD flags;
        std::vector<VARIANT> args;
        HRESULT hr;
        UINT argErr;
    } cases[] = {
        {"too few", CTestLedger::DISPID_ADD, DISPATCH_METHOD, {I4(1)}, DISP_E_BADPARAMCOUNT, 99},
        {"too many", CTestLedger::DISPID_ADD, DISPATCH_METHOD, {I4(1), I4(2), I4(3)}, DISP_E_BADPARAMCOUNT, 99},
        {"first not a number", CTestLedger::DISPID_ADD, DISPATCH_METHOD, {COleVariant("abc").Detach(), I4(2)}, DISP_E_TYPEMISMATCH, 1},
        {"second not a number", CTestLedger::DISPID_ADD, DISPATCH_METHOD, {I4(1), COleVariant("x").Detach()}, DISP_E_TYPEMISMATCH, 0},
        {"overflow", CTestLedger::DISPID_ADD, DISPATCH_METHOD, {COleVariant(1e20).Detach(), I4(2)}, DISP_E_OVERFLOW, 1},
        {"unknown DISPID", 99, DISPATCH_METHOD, {}, DISP_E_MEMBERNOTFOUND, 99},
        {"method called as get", CTestLedger::DISPID_ADD, DISPATCH_PROPERTYGET, {I4(1), I4(2)}, DISP_E_MEMBERNOTFOUND, 99},
        {"missing required", CTestLedger::DISPID_JOIN, DISPATCH_METHOD, {}, DISP_E_BADPARAMCOUNT, 99},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        argErr = 99;
        EXPECT_EQ(Call(l.obj, c.id, c.flags, c.args, &r, &argErr), c.hr);
        EXPECT_EQ(argErr, c.argErr);
        EXPECT_EQ(r.vt, VT_EMPTY);
        for (VARIANT& a : c.args)
            VariantClear(&a);
    }
}

TEST(Dispatch, OptionalAndNamedArguments)
{
    Ledger l;
    COleVariant r;
    COleVariant a("借");
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_JOIN, DISPATCH_METHOD, {a}, &r), S_OK);
    EXPECT_TRUE(r == COleVariant("借-借"));
    COleVariant sep(LONG(0));
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_JOIN, DISPATCH_METHOD, {a, sep}, &r), S_OK);
    EXPECT_TRUE(r == COleVariant("借0借"));

    // A left-out argument marked as the protocol does.
    VARIANT missing;
    VariantInit(&missing);
    missing.vt = VT_ERROR;
    missing.scode = DISP_E_PARAMNOTFOUND;
    ASSERT_EQ(Call(l.obj, CTestLedger::DISPID_JOIN, DISPATCH_METHOD, {a, missing}, &r), S_OK);
    EXPECT_TRUE(r == COleVariant("借-借"));
    UINT argErr = 99;
    EXPECT_EQ(Call(l.obj, CTestLedger::DISPID_JOIN, DISPATCH_METHOD, {missing}, &r, &argErr), DISP_E_PARAMNOTOPTIONAL);

    // Named by position: sep (1) first in rgvarg, then the positional a.
    COleVariant star("*");
    VARIANT rg[2] = {star, a};
    DISPID named[1] = {1};
    DISPPARAMS dp{rg, named, 2, 1};
    r.Clear();
    ASSERT_EQ(l.obj->Invoke(CTestLedger::DISPID_JOIN, DISPATCH_METHOD, &dp, &r, nullptr, nullptr), S_OK);
    EXPECT_TRUE(r == COleVariant("借*借"));
    named[0] = 5;
    EXPECT_EQ(l.obj->Invoke(CTestLedger::DISPID_JOIN, DISPATCH_METHOD, &dp, &r, nullptr, nullptr),
              DISP_E_PARAMNOTFOUND);
}

TEST(Dispatch, ErrorsCarryExceptionInfo)
{
    Ledger l;
    EXCEPINFO e{};
    EXPECT_EQ(Call(l.obj, CTestLedger::DISPID_FAIL, DISPATCH_METHOD, {}, nullptr, nullptr, &e), DISP_E_EXCEPTION);
    EXPECT_STREQ(e.bstrDescription, "科目不存在");
    EXPECT_STREQ(e.bstrSource, "Ledger");
    EXPECT_EQ(e.scode, E_FAIL);
    SysFreeString(e.bstrDescription);
    SysFreeString(e.bstrSource);
    // Without an EXCEPINFO the texts are freed by the dispatcher.
    EXPECT_EQ(Call(l.obj, CTestLedger::DISPID_FAIL, DISPATCH_METHOD, {}), DISP_E_EXCEPTION);
}

TEST(Dispatch, ReferenceCountsAndValueProperty)
{
    bool destroyed = false;
    auto* obj = new CTestLedger(&destroyed);
    IDispatch* d = nullptr;
    ASSERT_EQ(obj->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d)), S_OK);
    EXPECT_EQ(obj->GetRefCount(), 2u);
    void* other = nullptr;
    GUID foreign = {1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    EXPECT_EQ(obj->QueryInterface(foreign, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    // An object converts to a value through DISPID_VALUE.
    COleVariant v;
    v.vt = VT_DISPATCH;
    v.pdispVal = d;  // v owns the QueryInterface reference
    COleVariant text;
    ASSERT_EQ(VariantChangeType(&text, &v, 0, VT_BSTR), S_OK);
    EXPECT_TRUE(text == COleVariant("账簿"));
    EXPECT_EQ(VariantChangeType(&text, &v, VARIANT_NOVALUEPROP, VT_BSTR), DISP_E_TYPEMISMATCH);
    v.Clear();
    EXPECT_FALSE(destroyed);
    obj->Release();
    EXPECT_TRUE(destroyed);
}

namespace {

// A published member whose implementation comes later: a row without a thunk.
class CPlannedObject : public mx::CDispatchObject
{
public:
    const mx::DispTable* GetDispTable() const override
    {
        static const mx::DispMember members[] = {{"Planned", 7, DISPATCH_METHOD, VT_I4, nullptr, {VT_I4}, 0}};
        static const mx::DispTable table = MX_DISP_TABLE(members, nullptr);
        return &table;
    }
};

}  // namespace

TEST(Dispatch, MemberWithoutThunkIsNotFoundButKeepsItsName)
{
    auto* obj = new CPlannedObject();
    LPOLESTR name = const_cast<LPOLESTR>("planned");
    DISPID id = DISPID_UNKNOWN;
    EXPECT_EQ(obj->GetIDsOfNames(&name, 1, &id), S_OK);
    EXPECT_EQ(id, 7);
    VARIANT result;
    VariantInit(&result);
    EXPECT_EQ(Call(obj, 7, DISPATCH_METHOD, {I4(1)}, &result), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(result.vt, VT_EMPTY);
    obj->Release();
}

// The lookup by DISPID and call kind finds the member the walk of the
// class's table and then its base's finds first, for DISPIDs found through
// the dense table, past it and below 0, and for every combination of the
// kind flags (a PUTREF also finds a PUT; a derived class's member hides
// its base's of the same DISPID and kind).
TEST(Dispatch, LookupFindsWhatTheWalkFindsFirst)
{
    constexpr WORD M = DISPATCH_METHOD, G = DISPATCH_PROPERTYGET, P = DISPATCH_PROPERTYPUT;
    static const mx::DispMember kBase[] = {
        {"Value", 0, G, VT_I4, nullptr, {VT_EMPTY}, 0},
        {"Value", 0, P, VT_EMPTY, nullptr, {VT_I4}, 0},
        {"Run", 5, M, VT_EMPTY, nullptr, {VT_EMPTY}, 0},
        {"Last", 2047, G, VT_I4, nullptr, {VT_EMPTY}, 0},
        {"Far", 2048, M, VT_EMPTY, nullptr, {VT_EMPTY}, 0},
        {"Stock", -4, G, VT_I4, nullptr, {VT_EMPTY}, 0},
        {"Both", 7, M, VT_EMPTY, nullptr, {VT_EMPTY}, 0},
        {"Both", 7, G, VT_I4, nullptr, {VT_EMPTY}, 0},
    };
    static const mx::DispTable kBaseTable = MX_DISP_TABLE(kBase, nullptr);
    static const mx::DispMember kDerived[] = {
        {"Value", 0, G, VT_BSTR, nullptr, {VT_EMPTY}, 0},
        {"Both", 7, G, VT_BSTR, nullptr, {VT_EMPTY}, 0},
        {"Huge", 50000, P, VT_EMPTY, nullptr, {VT_I4}, 0},
        {"Mid", 300, M, VT_EMPTY, nullptr, {VT_EMPTY}, 0},
    };
    static const mx::DispTable kDerivedTable = MX_DISP_TABLE(kDerived, &kBaseTable);
    auto walk = [](const mx::DispTable* table, DISPID id, WORD flags) -> const mx::DispMember* {
        const WORD wanted = (flags & DISPATCH_PROPERTYPUTREF) ? WORD(flags | DISPATCH_PROPERTYPUT) : flags;
        for (const mx::DispTable* t = table; t; t = t->base)
            for (UINT i = 0; i < t->count; ++i)
                if (t->members[i].dispid == id && (t->members[i].kind & wanted) != 0)
                    return &t->members[i];
        return nullptr;
    };
    for (const mx::DispTable* table : {&kBaseTable, &kDerivedTable})
        for (DISPID id : {0, 1, 5, 6, 7, 299, 300, 301, 2046, 2047, 2048, 2049, 50000, -4, -1, -5})
            for (WORD flags = 0; flags < 32; ++flags) {
                SCOPED_TRACE(testing::Message() << "dispid " << id << " flags " << flags);
                EXPECT_EQ(mx::FindDispMember(table, id, flags), walk(table, id, flags));
            }
}
