// Guards against safe-array accesses outside the bounds, size arithmetic
// that overflows, and element copies that share or leak owned strings.
#include <gtest/gtest.h>

#include <cstring>

#include "OleVariant.h"

TEST(SafeArray, BoundsAreChecked)
{
    // The created vector spans indices 1, 2 and 3, so index 0, the usual first element, must be
    // refused here.
    SAFEARRAY* psa = SafeArrayCreateVector(VT_I4, 1, 3);  // indices 1..3
    ASSERT_NE(psa, nullptr);
    LONG lb = 0, ub = 0;
    EXPECT_EQ(SafeArrayGetLBound(psa, 1, &lb), S_OK);
    EXPECT_EQ(SafeArrayGetUBound(psa, 1, &ub), S_OK);
    EXPECT_EQ(lb, 1);
    EXPECT_EQ(ub, 3);
    // Dimensions count from 1 and a vector has one, so dimension 2 does not exist.
    EXPECT_EQ(SafeArrayGetLBound(psa, 2, &lb), DISP_E_BADINDEX);
    // The rows cover both ends of the valid range, their neighbours and the two LONG extremes. The
    // lowest LONG catches an offset computed in 32 bits: -2147483648 - 1 wraps to 2147483647.
    struct
    {
        LONG index;
        HRESULT hr;
    } cases[] = {{0, DISP_E_BADINDEX}, {1, S_OK}, {3, S_OK}, {4, DISP_E_BADINDEX}, {-2147483647 - 1, DISP_E_BADINDEX}, {2147483647, DISP_E_BADINDEX}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        LONG idx = c.index, v = 7;
        EXPECT_EQ(SafeArrayPutElement(psa, &idx, &v), c.hr);
        // got starts at 0, so a 7 can only come from the element just stored.
        LONG got = 0;
        EXPECT_EQ(SafeArrayGetElement(psa, &idx, &got), c.hr);
        if (SUCCEEDED(c.hr)) {
            EXPECT_EQ(got, 7);
        }
    }
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}

TEST(SafeArray, RefusesImpossibleShapes)
{
    // A bound gives the element count first and the lower bound second, so this asks for 2 by 2
    // elements.
    SAFEARRAYBOUND two[2] = {{2, 0}, {2, 0}};
    EXPECT_EQ(SafeArrayCreate(VT_I4, 2, two), nullptr);
    // Lower bound 2147483647 plus 2 elements would end at 2147483648, one more than a LONG holds.
    EXPECT_EQ(SafeArrayCreateVector(VT_VARIANT, 0x7FFFFFFF, 2), nullptr);  // upper bound past LONG
    EXPECT_EQ(SafeArrayCreateVector(VT_EMPTY, 0, 1), nullptr);
    EXPECT_EQ(SafeArrayCreateVector(VT_NULL, 0, 1), nullptr);
    // Zero elements is a valid shape, unlike those above. The upper bound is 0 + 0 - 1 = -1, which
    // leaves even index 0 out of range.
    SAFEARRAY* empty = SafeArrayCreateVector(VT_UI1, 0, 0);
    ASSERT_NE(empty, nullptr);
    LONG ub = 5;
    EXPECT_EQ(SafeArrayGetUBound(empty, 1, &ub), S_OK);
    EXPECT_EQ(ub, -1);
    LONG idx = 0;
    BYTE b;
    EXPECT_EQ(SafeArrayGetElement(empty, &idx, &b), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
}

TEST(SafeArray, OwnedElementsAreCopied)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_NE(psa, nullptr);
    BSTR s = SysAllocString("余额");
    LONG i = 0;
    // For strings the element argument is the BSTR itself, while SafeArrayGetElement takes the
    // address of a BSTR and hands back a copy that the caller frees.
    ASSERT_EQ(SafeArrayPutElement(psa, &i, s), S_OK);
    SysFreeString(s);  // the array holds its own copy
    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(psa, &i, &got), S_OK);
    EXPECT_STREQ(got, "余额");
    SysFreeString(got);

    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(psa, &copy), S_OK);
    BSTR* a;
    BSTR* c;
    ASSERT_EQ(SafeArrayAccessData(psa, reinterpret_cast<void**>(&a)), S_OK);
    ASSERT_EQ(SafeArrayAccessData(copy, reinterpret_cast<void**>(&c)), S_OK);
    // Different pointers prove a deep copy; a shared one would be freed twice by the two destroy
    // calls.
    EXPECT_NE(a[0], c[0]);
    EXPECT_STREQ(c[0], "余额");
    // Element 1 was never stored, and the copy has to keep it null.
    EXPECT_EQ(c[1], nullptr);
    EXPECT_EQ(SafeArrayDestroy(psa), DISP_E_ARRAYISLOCKED);  // still accessed
    EXPECT_EQ(SafeArrayUnaccessData(psa), S_OK);
    EXPECT_EQ(SafeArrayUnaccessData(copy), S_OK);
    // The single access to copy is already released, so an unmatched release is an error and must
    // not push the lock count below zero.
    EXPECT_EQ(SafeArrayUnaccessData(copy), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
}

TEST(SafeArray, VariantElementsAndRedim)
{
    SAFEARRAY* psa = SafeArrayCreateVector(VT_VARIANT, 0, 3);
    ASSERT_NE(psa, nullptr);
    for (LONG i = 0; i < 3; ++i) {
        COleVariant v("凭证");
        // v dies at the end of each round, so the element must own its text.
        ASSERT_EQ(SafeArrayPutElement(psa, &i, &v), S_OK);
    }
    // One element starting at 5: the value from index 0 survives as index 5, and the other two are
    // released.
    SAFEARRAYBOUND smaller{1, 5};
    ASSERT_EQ(SafeArrayRedim(psa, &smaller), S_OK);
    LONG lb, ub;
    SafeArrayGetLBound(psa, 1, &lb);
    SafeArrayGetUBound(psa, 1, &ub);
    EXPECT_EQ(lb, 5);
    EXPECT_EQ(ub, 5);
    // Growing to indices 0..3 moves the survivor back to index 0 and fills the three new elements
    // with VT_EMPTY.
    SAFEARRAYBOUND larger{4, 0};
    ASSERT_EQ(SafeArrayRedim(psa, &larger), S_OK);
    COleVariant first, last;
    LONG i0 = 0, i3 = 3;
    ASSERT_EQ(SafeArrayGetElement(psa, &i0, &first), S_OK);
    ASSERT_EQ(SafeArrayGetElement(psa, &i3, &last), S_OK);
    EXPECT_TRUE(first == COleVariant("凭证"));
    EXPECT_EQ(last.vt, VT_EMPTY);
    SAFEARRAYBOUND past{2, 0x7FFFFFFF};
    EXPECT_EQ(SafeArrayRedim(psa, &past), E_INVALIDARG);
    EXPECT_EQ(SafeArrayDestroy(psa), S_OK);
}
