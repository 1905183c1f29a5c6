// Guards against a dispatch client that passes arguments in the wrong order
// or type, loses by-reference results, or lets a refused call pass silently.
#include <gtest/gtest.h>

#include "OleDispatchDriver.h"
#include "TestLedgerObject.h"

using namespace comtest;

namespace {

// Drives a ledger object through COleDispatchDriver: method calls and property access first, then
// the exceptions raised by refused calls, then creation by name and the reference counts on
// attach, copy and detach. The driver tests share the Driven fixture, while MakeLedger serves as
// the factory that CreateDispatch reaches once it has been registered.
IDispatch* MakeLedger() { return new CTestLedger(); }

struct Driven
{
    COleDispatchDriver d;
    CTestLedger* obj = new CTestLedger();
    // TRUE hands the reference from new to d, which releases it at the end. obj is only a plain
    // pointer for looking at the object and must not be released separately.
    Driven() { d.AttachDispatch(obj, TRUE); }
};

}  // namespace

TEST(OleDispatchDriver, CallsAndProperties)
{
    Driven t;
    // The parameter bytes tell InvokeHelper how to read the arguments that follow, so their number
    // and C++ types must match; hence the LONG casts on the literals.
    static const BYTE addParams[] = VTS_I4 VTS_I4;
    LONG sum = 0;
    t.d.InvokeHelper(CTestLedger::DISPID_ADD, DISPATCH_METHOD, VT_I4, &sum, addParams, LONG(40), LONG(2));
    EXPECT_EQ(sum, 42);
    // The result converted to another type on the way out.
    CString text;
    t.d.InvokeHelper(CTestLedger::DISPID_ADD, DISPATCH_METHOD, VT_BSTR, &text, addParams, LONG(-1), LONG(-2));
    EXPECT_STREQ(text, "-3");

    // VTS_PR8 passes the address of d, so the method changes the caller's variable in place: 1.5
    // becomes 3.0. VT_EMPTY with a null pointer asks for no return value.
    static const BYTE doubleParams[] = VTS_PR8;
    double d = 1.5;
    t.d.InvokeHelper(CTestLedger::DISPID_DOUBLE, DISPATCH_METHOD, VT_EMPTY, nullptr, doubleParams, &d);
    EXPECT_EQ(d, 3.0);

    static const BYTE joinParams[] = VTS_BSTR VTS_VARIANT;
    COleVariant sep("、");
    t.d.InvokeHelper(CTestLedger::DISPID_JOIN, DISPATCH_METHOD, VT_BSTR, &text, joinParams, "现金",
                     static_cast<const VARIANT*>(sep));
    EXPECT_STREQ(text, "现金、现金");

    t.d.SetProperty(CTestLedger::DISPID_CAPTION, VT_BSTR, "银行日记账");
    t.d.GetProperty(CTestLedger::DISPID_CAPTION, VT_BSTR, &text);
    EXPECT_STREQ(text, "银行日记账");
    t.d.SetProperty(CTestLedger::DISPID_AMOUNT, VT_R8, 99.5);
    double amount = 0;
    t.d.GetProperty(CTestLedger::DISPID_AMOUNT, VT_R8, &amount);
    EXPECT_EQ(amount, 99.5);
    t.d.SetProperty(CTestLedger::DISPID_ENABLED, VT_BOOL, FALSE);
    BOOL enabled = TRUE;
    t.d.GetProperty(CTestLedger::DISPID_ENABLED, VT_BOOL, &enabled);
    EXPECT_FALSE(enabled);
}

TEST(OleDispatchDriver, FailuresThrow)
{
    Driven t;
    // Starts as success, so a refused call that fails to throw leaves S_OK here and the check
    // below catches it.
    SCODE sc = S_OK;
    try {
        t.d.InvokeHelper(99, DISPATCH_METHOD, VT_EMPTY, nullptr, reinterpret_cast<const BYTE*>(VTS_NONE));
    } catch (COleException* e) {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(sc, DISP_E_MEMBERNOTFOUND);

    CString description;
    try {
        t.d.InvokeHelper(CTestLedger::DISPID_FAIL, DISPATCH_METHOD, VT_EMPTY, nullptr,
                         reinterpret_cast<const BYTE*>(VTS_NONE));
    } catch (COleDispatchException* e) {
        description = e->m_strDescription;
        EXPECT_STREQ(e->m_strSource, "Ledger");
        e->Delete();
    }
    EXPECT_STREQ(description, "科目不存在");

    // A result that does not fit the requested type.
    sc = S_OK;
    try {
        // The ledger's caption is text that is not a number, so it cannot be converted to a short.
        short caption = 0;
        t.d.GetProperty(CTestLedger::DISPID_CAPTION, VT_I2, &caption);
    } catch (COleException* e) {
        sc = e->m_sc;
        e->Delete();
    }
    EXPECT_EQ(sc, DISP_E_TYPEMISMATCH);
}

TEST(OleDispatchDriver, CreateAndRelease)
{
    ASSERT_TRUE(mx::RegisterClassFactory("{5B0A6C1E-2D3F-4A5B-8C7D-9E0F1A2B3C4D}", "Corvenda.DriverLedger",
                                         MakeLedger));
    COleDispatchDriver d;
    COleException error;
    // With an exception object passed in, failure comes back as FALSE and the code is left in
    // error.
    EXPECT_FALSE(d.CreateDispatch("Corvenda.NoSuchThing", &error));
    EXPECT_EQ(error.m_sc, REGDB_E_CLASSNOTREG);
    // The lower-case spelling also checks that the registered name is matched without regard to
    // case.
    ASSERT_TRUE(d.CreateDispatch("corvenda.driverledger"));
    CString caption;
    d.GetProperty(CTestLedger::DISPID_CAPTION, VT_BSTR, &caption);
    EXPECT_STREQ(caption, "账簿");

    auto* obj = static_cast<CTestLedger*>(d.m_lpDispatch);
    {
        // The copy takes its own reference and its destructor returns it, so the count goes from 1
        // to 2 and back.
        COleDispatchDriver copy(d);
        EXPECT_EQ(obj->GetRefCount(), 2u);
    }
    EXPECT_EQ(obj->GetRefCount(), 1u);
    // Detaching moves the one reference to p without releasing it. Attaching with FALSE and then
    // releasing the driver leaves the count at 1, so the final p->Release() is the one that
    // balances creation.
    LPDISPATCH p = d.DetachDispatch();
    EXPECT_EQ(d.m_lpDispatch, nullptr);
    d.AttachDispatch(p, FALSE);  // not ours to release
    d.ReleaseDispatch();
    EXPECT_EQ(obj->GetRefCount(), 1u);
    p->Release();
}
