// Guards against components created from the wrong class, names matched
// with the wrong letter case rules, and brace texts read loosely.
#include <gtest/gtest.h>

#include "MxProgIdAlias.h"
#include "TestLedgerObject.h"

using namespace comtest;

namespace {

IDispatch* FactoryMakeLedger() { return new CTestLedger(); }
// A creator that yields no object, for the registered class whose creation fails.
IDispatch* MakeNothing() { return nullptr; }

// The hex digits are upper case because GuidToString's output is compared with this text. Lookups
// elsewhere use the lower case spelling.
constexpr const char* kLedgerClsid = "{8F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B5C}";

}  // namespace

TEST(Guid, TextRoundTripAndHostileTexts)
{
    GUID g;
    ASSERT_TRUE(mx::GuidFromString("{8f1d2c3b-4a5e-4f60-9b7c-0d1e2f3a4b5c}", &g));
    EXPECT_EQ(g.Data1, 0x8F1D2C3Bu);
    EXPECT_EQ(g.Data2, 0x4A5E);
    // The fourth and fifth groups fill Data4 in text order: 9B 7C, then 0D to 5C, so 0x9B is at
    // index 0 and 0x5C at index 7.
    EXPECT_EQ(g.Data3, 0x4F60);
    EXPECT_EQ(g.Data4[0], 0x9B);
    EXPECT_EQ(g.Data4[7], 0x5C);
    // Room for 38 characters and the NUL: 32 hex digits, four hyphens and two braces.
    char text[39];
    mx::GuidToString(g, text);
    EXPECT_STREQ(text, kLedgerClsid);
    // Most rows break one rule each. The sign row matters because number parsers such as strtoul
    // take a leading plus, which would let it through.
    const char* bad[] = {
        "8F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B5C",     // no braces
        "{8F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B5}",    // short
        "{8F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B5CC}",  // long
        "{8F1D2C3B:4A5E-4F60-9B7C-0D1E2F3A4B5C}",   // wrong separator
        "{8F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B5G}",   // not hex
        "{+F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B5C}",   // sign
        "",
    };
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        // Starting from GUID_NULL shows whether a text refused late, such as the one whose last
        // digit is G, leaves fields already read in the output.
        GUID out = GUID_NULL;
        EXPECT_FALSE(mx::GuidFromString(b, &out));
        EXPECT_TRUE(out == GUID_NULL);
        CLSID c;
        // An empty text is a malformed class id here, while CreateComponent reports an empty name
        // as E_INVALIDARG.
        EXPECT_EQ(CLSIDFromString(b, &c), CO_E_CLASSSTRING);
    }
}

TEST(ComFactory, CreatesByClassIdAndProgId)
{
    ASSERT_TRUE(mx::RegisterClassFactory(kLedgerClsid, "Corvenda.TestLedger", FactoryMakeLedger));
    EXPECT_FALSE(mx::RegisterClassFactory(kLedgerClsid, "Other.Name", FactoryMakeLedger));  // id taken
    // The id is new, but the ProgID differs from a registered one by letter case alone, so the
    // registration must fail.
    EXPECT_FALSE(mx::RegisterClassFactory("{00000000-0000-0000-0000-0000000000AA}", "corvenda.testledger",
                                          FactoryMakeLedger));  // ProgID taken
    EXPECT_FALSE(mx::RegisterClassFactory("not a guid", "X.Y", FactoryMakeLedger));

    // The error tells the kinds of name apart: a broken brace text is CO_E_CLASSSTRING, while a
    // well-formed id or a ProgID that nobody registered is REGDB_E_CLASSNOTREG.
    // "Corvenda.TestLedger2" shows that a registered name matches whole, not as a prefix.
    struct
    {
        const char* name;
        HRESULT hr;
    } cases[] = {
        {"{8f1d2c3b-4a5e-4f60-9b7c-0d1e2f3a4b5c}", S_OK},
        {kLedgerClsid, S_OK},
        {"Corvenda.TestLedger", S_OK},
        {"CORVENDA.TESTLEDGER", S_OK},
        {"Corvenda.TestLedger2", REGDB_E_CLASSNOTREG},
        {"{00000000-0000-0000-0000-000000000001}", REGDB_E_CLASSNOTREG},
        {"{8f1d2c3b-4a5e}", CO_E_CLASSSTRING},
        {"", E_INVALIDARG},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A non-null marker that is not dereferenced. When creation fails, CreateComponent must
        // overwrite it with null, so a caller cannot mistake an old pointer for a new object.
        IDispatch* d = reinterpret_cast<IDispatch*>(1);
        EXPECT_EQ(mx::CreateComponent(c.name, &d), c.hr);
        if (SUCCEEDED(c.hr)) {
            COleVariant caption;
            // Reading a property through the returned pointer proves that a working ledger came
            // back, not just a success code.
            ASSERT_EQ(mx::DispGetProperty(d, "Caption", &caption), S_OK);
            EXPECT_TRUE(caption == COleVariant("账簿"));
            d->Release();
        } else {
            EXPECT_EQ(d, nullptr);
        }
    }

    CLSID clsid;
    ASSERT_EQ(CLSIDFromProgID("corvenda.TestLedger", &clsid), S_OK);
    char text[39];
    mx::GuidToString(clsid, text);
    EXPECT_STREQ(text, kLedgerClsid);
    IDispatch* d = nullptr;
    ASSERT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&d)),
              S_OK);
    // The caller must hold the sole reference. A count of 2 would mean the creator's reference was
    // kept beside the one handed out, and the single Release below would not destroy the object.
    EXPECT_EQ(static_cast<CTestLedger*>(d)->GetRefCount(), 1u);
    d->Release();
    GUID foreign = {9, 9, 9, {9, 9, 9, 9, 9, 9, 9, 9}};
    void* p = nullptr;
    // The class is found and the interface is not, so the error differs from that of an
    // unregistered class.
    EXPECT_EQ(CoCreateInstance(clsid, nullptr, CLSCTX_ALL, foreign, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    IUnknown* outer = reinterpret_cast<IUnknown*>(d);
    EXPECT_EQ(CoCreateInstance(clsid, outer, CLSCTX_ALL, IID_IDispatch, &p), CLASS_E_NOAGGREGATION);

    ASSERT_TRUE(mx::RegisterClassFactory("{00000000-0000-0000-0000-0000000000BB}", nullptr, MakeNothing));
    // The class is registered but its creator returned null, which must be an error and not
    // success with a null object. The lower case bb also finds the id registered as BB.
    EXPECT_EQ(mx::CreateComponent("{00000000-0000-0000-0000-0000000000bb}", &d), CLASS_E_CLASSNOTAVAILABLE);
}

TEST(ComFactory, UnregisterRemovesIdAndProgIdAndFreesThemForAnotherClass)
{
    constexpr const char* id = "{8F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B99}";
    ASSERT_TRUE(mx::RegisterClassFactory(id, "Corvenda.GoneLedger", FactoryMakeLedger));
    // Created before the removal, to show that unregistering stops new objects without touching
    // existing ones.
    IDispatch* kept = nullptr;
    ASSERT_EQ(mx::CreateComponent("Corvenda.GoneLedger", &kept), S_OK);

    EXPECT_FALSE(mx::UnregisterClassFactory("not a guid"));
    EXPECT_FALSE(mx::UnregisterClassFactory("{00000000-0000-0000-0000-0000000000CC}"));
    // The id is given in lower case: removal goes by the parsed value, not by the text used to
    // register.
    EXPECT_TRUE(mx::UnregisterClassFactory("{8f1d2c3b-4a5e-4f60-9b7c-0d1e2f3a4b99}"));
    EXPECT_FALSE(mx::UnregisterClassFactory(id));  // gone already

    IDispatch* d = nullptr;
    EXPECT_EQ(mx::CreateComponent(id, &d), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(mx::CreateComponent("Corvenda.GoneLedger", &d), REGDB_E_CLASSNOTREG);
    CLSID c;
    // For the same vanished ProgID, CLSIDFromProgID reports CO_E_CLASSSTRING where CreateComponent
    // reports REGDB_E_CLASSNOTREG.
    EXPECT_EQ(CLSIDFromProgID("Corvenda.GoneLedger", &c), CO_E_CLASSSTRING);
    COleVariant caption;  // an object made before lives on
    EXPECT_EQ(mx::DispGetProperty(kept, "Caption", &caption), S_OK);
    kept->Release();

    // Both names are free again.
    EXPECT_TRUE(mx::RegisterClassFactory(id, "Corvenda.GoneLedger", FactoryMakeLedger));
    EXPECT_TRUE(mx::UnregisterClassFactory(id));
}

TEST(ComFactory, VersionIndependentProgIdNamesTheSameClassAndGoesWithIt)
{
    constexpr const char* id = "{8F1D2C3B-4A5E-4F60-9B7C-0D1E2F3A4B77}";
    CLSID clsid;
    ASSERT_TRUE(mx::GuidFromString(id, &clsid));
    ASSERT_TRUE(mx::RegisterClassFactory(clsid, "Corvenda.Ledger2.1", FactoryMakeLedger));
    EXPECT_TRUE(mx::AddVersionIndependentProgId(clsid, "Corvenda.Ledger2"));
    // A ProgID can be taken once, whatever its letter case, even when the class asking for it is
    // the one that holds it.
    EXPECT_FALSE(mx::AddVersionIndependentProgId(clsid, "corvenda.ledger2.1"));  // taken by the class itself
    CLSID unknown;
    ASSERT_TRUE(mx::GuidFromString("{00000000-0000-0000-0000-0000000000DD}", &unknown));
    // A second name needs a registered class to point to.
    EXPECT_FALSE(mx::AddVersionIndependentProgId(unknown, "Corvenda.Nobody"));
    EXPECT_FALSE(mx::AddVersionIndependentProgId(clsid, ""));
    CLSID c;
    ASSERT_EQ(CLSIDFromProgID("CORVENDA.LEDGER2", &c), S_OK);
    EXPECT_TRUE(c == clsid);
    IDispatch* d = nullptr;
    ASSERT_EQ(mx::CreateComponent("Corvenda.Ledger2", &d), S_OK);
    d->Release();
    // Removing the class must remove its added name too, or that name would still lead to a class
    // that is gone.
    ASSERT_TRUE(mx::UnregisterClassFactory(clsid));
    EXPECT_EQ(mx::CreateComponent("Corvenda.Ledger2", &d), REGDB_E_CLASSNOTREG);
}
