// Guards against a class list that misses or reorders registered classes, or
// keeps one that was removed.
#include <gtest/gtest.h>

#include <algorithm>

#include "TestLedgerObject.h"

namespace {

// The new object's first reference belongs to whoever calls this. The address of this function is
// also what Listed looks for in each row.
IDispatch* MakeLedger() { return new comtest::CTestLedger(); }

// One row must match in class id, ProgID and creator together. The list is fetched anew on each
// call, so a removal between two calls shows.
bool Listed(const char* clsidText, const char* progId)
{
    CLSID id;
    EXPECT_TRUE(mx::GuidFromString(clsidText, &id));
    const auto list = mx::ListClassFactories();
    return std::any_of(list.begin(), list.end(), [&](const mx::ClassFactoryInfo& c) {
        return c.clsid == id && c.progId == progId && c.create == &MakeLedger;
    });
}

}  // namespace

TEST(ComFactoryList, ListsClassesInRegistrationOrderUntilRemoved)
{
    const char* a = "{5A1E0000-0000-4000-8000-0000000000A1}";
    const char* b = "{5A1E0000-0000-4000-8000-0000000000B2}";
    ASSERT_TRUE(mx::RegisterClassFactory(a, "Corvenda.ListA", MakeLedger));
    ASSERT_TRUE(mx::RegisterClassFactory(b, nullptr, MakeLedger));
    EXPECT_TRUE(Listed(a, "Corvenda.ListA"));
    // A class registered with a null ProgID is listed with an empty one.
    EXPECT_TRUE(Listed(b, ""));
    const auto list = mx::ListClassFactories();
    CLSID ia, ib;
    mx::GuidFromString(a, &ia);
    mx::GuidFromString(b, &ib);
    auto pa = std::find_if(list.begin(), list.end(), [&](const mx::ClassFactoryInfo& c) { return c.clsid == ia; });
    auto pb = std::find_if(list.begin(), list.end(), [&](const mx::ClassFactoryInfo& c) { return c.clsid == ib; });
    // The iterators compare as positions in one snapshot, so other classes may stand between a and
    // b.
    EXPECT_LT(pa, pb);

    ASSERT_TRUE(mx::UnregisterClassFactory(a));
    EXPECT_FALSE(Listed(a, "Corvenda.ListA"));
    EXPECT_TRUE(Listed(b, ""));
    mx::UnregisterClassFactory(b);
}
