// Guards host objects reached by name (member lookup, type checks of both
// passes, VARIANT conversions, refused calls as script errors) and the
// allow-list of Declare ... Lib routines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "MxDispatch.h"
#include "ScriptObject.h"
#include "ScriptTestSupport.h"

namespace {

// Exposes a small test document to scripts and calls routines of a test library, checking results,
// error codes and reference counts. A script name such as Document.Sum is looked up in the member
// table, its arguments are checked against the declared VARIANT types, and a lambda in the table
// then works on the CTestDocument behind it. The library tests go through Declare statements and
// the allow-list, which is shared by all engines and therefore cleared after each test. Both
// fixtures run their programs through RunForResult, so failures appear as error texts.
class CTestDocument : public mx::CDispatchObject
{
public:
    // Declared here and defined below the member table, since the table's lambdas need the
    // complete class and the definition needs the table.
    const mx::DispTable* GetDispTable() const override;
    std::string caption = "凭证";
    LONG rowCount = 3;
    SHORT small = 0;
    int refreshes = 0;
    LONG lastLow = 0;
    // Counts the writes of RowCount that reached the object, which shows a refused write even if
    // the value would have stayed the same.
    int sets = 0;
};

// The cast is unchecked. It holds because the table whose lambdas call it is handed out by
// CTestDocument alone; using the table for another class would break it.
CTestDocument& Doc(mx::CDispatchObject& o) { return static_cast<CTestDocument&>(o); }

HRESULT Text(VARIANT* v, const std::string& s)
{
    v->vt = VT_BSTR;
    // The length is passed explicitly, so the text is copied by its byte count and not up to a
    // first zero. The new BSTR then belongs to the result VARIANT and is freed by whoever clears
    // that.
    v->bstrVal = SysAllocStringLen(s.data(), static_cast<UINT>(s.size()));
    return S_OK;
}

// A row holds name, number, kind, result type, handler and argument types. Reading and writing a
// property are two rows with the same name and number, and a row without the write kind makes the
// property read-only. VT_EMPTY as result type means that the member gives no value.
const mx::DispMember kDocumentMembers[] = {
    {"Caption", 1, DISPATCH_PROPERTYGET, VT_BSTR,
     [](mx::CDispatchObject& o, mx::DispCall& c) { return Text(c.result, Doc(o).caption); }},
    {"Caption", 1, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall& c) {
         // A property write delivers the new value as args[0]. The declared VT_BSTR is what allows
         // the lambda to read bstrVal without testing the type itself.
         Doc(o).caption.assign(c.args[0].bstrVal, SysStringLen(c.args[0].bstrVal));
         return S_OK;
     },
     {VT_BSTR}},
    {"RowCount", 2, DISPATCH_PROPERTYGET, VT_I4, [](mx::CDispatchObject& o, mx::DispCall& c) {
         c.result->vt = VT_I4;
         c.result->lVal = Doc(o).rowCount;
         return S_OK;
     }},
    {"RowCount", 2, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall& c) {
         Doc(o).rowCount = c.args[0].lVal;
         ++Doc(o).sets;
         return S_OK;
     },
     {VT_I4}},
    {"Small", 3, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall& c) {
         Doc(o).small = c.args[0].iVal;
         return S_OK;
     },
     {VT_I2}},
    {"Anything", 4, DISPATCH_PROPERTYGET, VT_VARIANT, [](mx::CDispatchObject&, mx::DispCall& c) {
         // The row declares VT_VARIANT, so the type comes from the value set here: a script reads
         // it as the Long 42.
         c.result->vt = VT_I4;
         c.result->lVal = 42;
         return S_OK;
     }},
    {"Locked", 5, DISPATCH_PROPERTYGET, VT_I4, [](mx::CDispatchObject&, mx::DispCall& c) { return mx::DispError(c, "locked"); }},
    {"Locked", 5, DISPATCH_PROPERTYPUT, VT_EMPTY, [](mx::CDispatchObject&, mx::DispCall& c) { return mx::DispError(c, "locked"); }, {VT_I4}},
    {"Sum", 10, DISPATCH_METHOD, VT_I4, [](mx::CDispatchObject&, mx::DispCall& c) {
         c.result->vt = VT_I4;
         c.result->lVal = c.args[0].lVal + c.args[1].lVal;
         return S_OK;
     },
     {VT_I4, VT_I4}},
    {"Scale", 11, DISPATCH_METHOD, VT_R8, [](mx::CDispatchObject&, mx::DispCall& c) {
         c.result->vt = VT_R8;
         // Reads fltVal because the row declares VT_R4; the declared type and the union member
         // read must be changed together.
         c.result->dblVal = c.args[0].fltVal * 2;
         return S_OK;
     },
     {VT_R4}},
    {"Refresh", 12, DISPATCH_METHOD, VT_EMPTY, [](mx::CDispatchObject& o, mx::DispCall&) {
         // With no result the member works as a statement, while using it as a value gives Error
         // 104.
         ++Doc(o).refreshes;
         return S_OK;
     }},
    {"Total", 13, DISPATCH_METHOD, VT_I4, [](mx::CDispatchObject&, mx::DispCall& c) {
         c.result->vt = VT_I4;
         c.result->lVal = 7;
         return S_OK;
     }},
    {"Mix", 14, DISPATCH_METHOD, VT_BSTR, [](mx::CDispatchObject&, mx::DispCall& c) { return Text(c.result, "mixed"); }, {VT_I4, VT_VARIANT}},
    {"Low", 15, DISPATCH_METHOD, VT_I4, [](mx::CDispatchObject& o, mx::DispCall& c) {
         Doc(o).lastLow = c.args[0].iVal;
         c.result->vt = VT_I4;
         c.result->lVal = c.args[0].iVal;
         return S_OK;
     },
     {VT_I2}},
};
// The array must stand before this line, as the macro builds the table from it.
const mx::DispTable kDocumentTable = MX_DISP_TABLE(kDocumentMembers, nullptr);
const mx::DispTable* CTestDocument::GetDispTable() const { return &kDocumentTable; }

struct HostFixture : ::testing::Test
{
    // The engine takes over the reference passed to AddObject, and the extra AddRef keeps doc
    // usable in the test whatever the engine does with its own.
    explicit HostFixture(ScriptBuild build = ScriptBuild::Form) : engine(build)
    {
        engine.SetUi(&ui);
        doc = new CTestDocument;
        doc->AddRef();  // one reference for the test, one handed to the engine
        EXPECT_EQ(engine.AddObject("Document", doc), 1);
    }
    // Gives back the test's reference. The engine is a member and is destroyed after this body, so
    // it still holds its own reference here and the document lives until then.
    ~HostFixture() override { doc->Release(); }
    std::string Run(const std::string& program) { return RunForResult(engine, program); }

    CScriptEngine engine;
    CRecordingUi ui;
    CTestDocument* doc;
};

TEST_F(HostFixture, PropertiesAndMethods)
{
    // Member names ignore case. Scale takes the Double 1.5 for its VT_R4 parameter but refuses the
    // Long 1. Low accepts a Long for VT_I2 and keeps the lower 16 bits: 70000 - 65536 = 4464.
    // Assigning the Long 5 to the VT_I2 property Small is refused, so property writes are stricter
    // than method arguments.
    const struct
    {
        const char* program;
        const char* expected;
    } cases[] = {
        {"result = Document.Caption", "String 凭证"},
        {"result = document.ROWCOUNT", "Long 3"},
        {"result = Document.Anything", "Long 42"},
        {"result = Document.Total", "Long 7"},
        {"result = Document.Sum(2, 3)", "Long 5"},
        {"result = Document.Sum(2)", "Error 105"},
        {"result = Document.Scale(1.5)", "Double 3"},
        {"result = Document.Scale(1)", "Error 2"},
        {"result = Document.Mix(\"a\", 1)", "Error 2"},
        {"result = Document.Low(70000)", "Long 4464"},
        {"result = Document.Refresh()", "Error 104"},
        {"result = Document.Count + 1", "Error 109"},
        {"result = Document.Sum(1, 2) + 1", "Error 12"},
        {"result = Document.Nothing", "Error 103"},
        {"result = Sheet.Caption", "Error 102"},
        {"result = Document.", "Error 108"},
        {"Document.Small = 5", "Error 2"},
        {"Document.RowCount = 1.5", "Error 2"},
        {"Document.Locked = 1", "Error 106"},
        {"result = Document.Locked", "Error 106"},
        {"Document.Sum(1 2)", "Error 110"},
        {"Document.Sum(1,", "Error 111"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Run(c.program), c.expected) << c.program;
    EXPECT_EQ(doc->sets, 0);  // no refused write reached the object

    EXPECT_EQ(Run("Document.RowCount = 5\r\nDocument.Caption = \"总账\"\r\nDocument.Refresh\r\nDocument.Refresh()"),
              "none");
    EXPECT_EQ(doc->rowCount, 5);
    EXPECT_EQ(doc->caption, "总账");
    // Two calls, with and without parentheses, give exactly two refreshes; the check before the
    // run must not call the object.
    EXPECT_EQ(doc->refreshes, 2);
}

TEST_F(HostFixture, RegistrationRules)
{
    // Object names ignore case as well, so the second spelling collides with the one the fixture
    // registered.
    EXPECT_EQ(engine.AddObject("document", doc), 0);
    ASSERT_FALSE(ui.boxes.empty());
    EXPECT_EQ(ui.boxes.back(), "Same name Object exist!|Corvenda MxScript|0");
    // An object without a member table cannot be bound.
    mx::CEventSink* sink = mx::CEventSink::Create();
    EXPECT_EQ(engine.AddObject("Sink", sink), 0);
    EXPECT_EQ(ui.boxes.back(), "Error occur in object initializing!|Corvenda MxScript|0");
    // A refused object stays with the caller, who has to release it.
    sink->Release();
    ASSERT_NE(engine.FindObject("DOCUMENT"), nullptr);
    EXPECT_EQ(engine.FindObject("DOCUMENT")->methods.size(), 6u);
    // Five property names come from eight rows, since the read and write rows of Caption, RowCount
    // and Locked are merged.
    EXPECT_EQ(engine.FindObject("DOCUMENT")->properties.size(), 5u);
}

TEST(ScriptHostTest, EngineReleasesItsReference)
{
    auto* doc = new CTestDocument;
    doc->AddRef();
    {
        CScriptEngine engine;
        ASSERT_EQ(engine.AddObject("Document", doc), 1);
        // One reference is the test's and one was handed over. A count of 3 would mean that
        // AddObject had added another of its own, which nobody would give back.
        EXPECT_EQ(doc->GetRefCount(), 2u);
    }
    EXPECT_EQ(doc->GetRefCount(), 1u);
    doc->Release();
}

TEST(ScriptHostTest, GridBuildSingleParameterTakesSingleOnly)
{
    CScriptEngine engine(ScriptBuild::Grid);
    CRecordingUi ui;
    engine.SetUi(&ui);
    auto* doc = new CTestDocument;
    // No AddRef comes before this, so the engine holds the sole reference and doc must not be
    // touched after the engine is destroyed.
    ASSERT_EQ(engine.AddObject("Document", doc), 1);
    // This build does not narrow the Double literal 1.5 to the VT_R4 parameter as the form build
    // does; the value has to be a Single already, made by csng in a statement of its own.
    EXPECT_EQ(RunForResult(engine, "result = Document.Scale(1.5)"), "Error 2");
    EXPECT_EQ(RunForResult(engine, "x = csng(1.5)\r\nresult = Document.Scale(x)"), "Double 3");
    // Method arguments are single operands: a built-in call is not one.
    EXPECT_EQ(RunForResult(engine, "result = Document.Scale(csng(1.5))"), "Error 105");
}

// ---- library routines -------------------------------------------------------

std::string TestLibrary()
{
    // Without the variable the library is looked for in the current directory.
    const char* bin = std::getenv("MX_BIN_DIR");
    return std::string(bin ? bin : ".") + "/libMxScriptTestLib.so";
}

struct LibraryFixture : ::testing::Test
{
    LibraryFixture() { engine.SetUi(&ui); }
    // The allow-list is static, so entries left here would let routines through in later tests
    // that expect a refusal.
    ~LibraryFixture() override { CScriptEngine::ClearLibraryAllowList(); }
    // Ties the library name a script writes, plus one entry name, to the file that is really
    // loaded.
    void Allow(const char* entry) { CScriptEngine::AllowLibraryFunction("MxScriptTestLib.dll", entry, TestLibrary().c_str()); }
    std::string Run(const std::string& program) { return RunForResult(engine, program); }

    CScriptEngine engine;
    CRecordingUi ui;
};

// Ends with a line break, so a program can be joined on directly.
const char kDeclareAdd[] =
    "declare function AddLongs lib \"MxScriptTestLib.dll\" alias \"AddLongs\" (byval a as long, byval b as long) as long\r\n";

TEST_F(LibraryFixture, NothingIsCalledOffTheAllowList)
{
    EXPECT_EQ(Run(std::string(kDeclareAdd) + "result = AddLongs(2, 3)"), "Error 98");
    // Allowing one routine does not open the rest of its library: the entry must match too.
    Allow("SomethingElse");
    EXPECT_EQ(Run(std::string(kDeclareAdd) + "result = AddLongs(2, 3)"), "Error 98");
}

TEST_F(LibraryFixture, AllowedRoutines)
{
    // Missing is allowed although the library has no such routine, which separates the two
    // failures: Error 99 for an allowed entry that cannot be found, 98 for one off the list.
    for (const char* entry : {"AddLongs", "StoreLong", "SumDoubles", "ReturnOne", "Greeting", "TextLength", "Missing",
                              "CountCall"})
        Allow(entry);
    // 2.9 + 3 gives 5, so a fraction is cut off for a Long parameter, not rounded. StoreLong
    // writes back into the variable result, but result + 0 is a temporary and leaves the variable
    // at 1. Library names ignore case, entry names do not: without an alias AddLongs is looked up
    // as addlongs and refused.
    const struct
    {
        const char* program;
        const char* expected;
    } cases[] = {
        {"result = AddLongs(2, 3)", "Long 5"},
        {"result = AddLongs(2.9, 3)", "Long 5"},
        {"result = AddLongs(\"2\", 3)", "Error 101"},
        {"declare function Plus lib \"mxscripttestlib.DLL\" alias \"AddLongs\" (byval a, byval b) as long\r\n"
         "result = Plus(40, 2)",
         "Long 42"},
        {"declare sub StoreLong lib \"MxScriptTestLib.dll\" alias \"StoreLong\" (target as long, byval v as long)\r\n"
         "result = 1\r\nStoreLong(result, 7)",
         "Long 7"},
        {"declare sub StoreLong lib \"MxScriptTestLib.dll\" alias \"StoreLong\" (target as long, byval v as long)\r\n"
         "result = 1\r\nStoreLong(result + 0, 7)",
         "Long 1"},
        {"declare function SumDoubles lib \"MxScriptTestLib.dll\" alias \"SumDoubles\" (byval a as double, byval b as double, byval c as double) as double\r\n"
         "result = SumDoubles(1.5, 2, 3)",
         "Double 6.5"},
        {"declare function ReturnOne lib \"MxScriptTestLib.dll\" alias \"ReturnOne\" () as boolean\r\nx = ReturnOne()\r\n"
         "result = x & \"|\" & vartype(x)",
         "String |11"},
        {"declare function Greeting lib \"MxScriptTestLib.dll\" alias \"Greeting\" as string\r\nresult = Greeting()", "String hello"},
        {"declare function TextLength lib \"MxScriptTestLib.dll\" alias \"TextLength\" (byval t as string) as long\r\n"
         "result = TextLength(\"中文\")",
         "Long 4"},
        {"declare function TextLength lib \"MxScriptTestLib.dll\" alias \"TextLength\" (byval t as string) as long\r\n"
         "result = TextLength(5)",
         "Error 101"},
        {"declare function Missing lib \"MxScriptTestLib.dll\" alias \"Missing\" () as long\r\nresult = Missing()", "Error 99"},
        {"declare sub ReturnOne lib \"MxScriptTestLib.dll\" alias \"ReturnOne\"\r\nresult = 5\r\nReturnOne", "Long 5"},
        {"declare function ReturnOne lib \"NoSuchLib.dll\" alias \"ReturnOne\" () as long\r\nresult = ReturnOne()", "Error 98"},
        {"declare function AddLongs lib \"MxScriptTestLib.dll\" (byval a, byval b) as long\r\n"
         "result = AddLongs(1, 2)",
         "Error 98"},
        {"declare function CountCall lib \"MxScriptTestLib.dll\" alias \"CountCall\" () as long\r\nresult = CountCall()", "Long 1"},
    };
    for (const auto& c : cases) {
        // Finding "declare" at position 0 means that the program brings its own declaration; the
        // others get the AddLongs one in front.
        const std::string program = std::string(c.program).rfind("declare", 0) == 0 ? c.program
                                                                                    : std::string(kDeclareAdd) + c.program;
        EXPECT_EQ(Run(program), c.expected) << c.program;
    }
}

TEST_F(LibraryFixture, TooManyArgumentWords)
{
    Allow("SumDoubles");
    std::string params, args;
    // Declares p0 to p16 and passes seventeen values of 1.5. Both lists grow together, so the
    // refusal cannot come from a mismatch between declared and passed arguments.
    for (int i = 0; i < 17; ++i) {
        params += std::string(i ? ", " : "") + "byval p" + std::to_string(i) + " as double";
        args += std::string(i ? ", " : "") + "1.5";
    }
    EXPECT_EQ(Run("declare function SumDoubles lib \"MxScriptTestLib.dll\" alias \"SumDoubles\" (" + params + ") as double\r\nresult = SumDoubles(" +
                  args + ")"),
              "Error 100");
}

}  // namespace
