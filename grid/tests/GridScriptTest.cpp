// Guards the grid's event scripts against code that runs after the host
// sees the event (or not at all), global code run on every event, scripts
// that run while switched off, statements the engine refuses (a quote in
// GridEdited's text, too few values for BeforePrintPage), a script error
// that swallows the event, and event-codes blocks read past their end.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "GridArchive.h"
#include "GridDispatchSupport.h"
#include "GridEvents.h"
#include "ScriptEngine.h"
#include "Dialog.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using namespace gridtest;
namespace t = mx::ui::test;

enum : DISPID { ID_EnableScript = 47,
                ID_SetFocusToCell = 124,
                ID_SetEventCode = 129,
                ID_GetEventCode = 130 };

// A windowed grid with scripts on and a sink that notes each event with the
// text of cell (0, 1) at the moment the host sees it.
struct ScriptGrid : ::testing::Test
{
    static void SetUpTestSuite() { mx::ui::InitApplication(); }
    void SetUp() override
    {
        ASSERT_NE(g.d, nullptr);
        Put(g.d, 28, L(3));
        Put(g.d, 27, L(3));
        ASSERT_TRUE(g.grid->CreateControlWindow(WS_VISIBLE, CRect(0, 0, 300, 200), nullptr));
        Put(g.d, ID_EnableScript, B(true));
        sink = mx::CEventSink::Create();
        for (DISPID id : {mxgrid::EV_SELECTCELL, mxgrid::EV_GRIDEDITED, mxgrid::EV_BEFOREPRINTPAGE})
            sink->On(id, [this, id](VARIANT* args, UINT n) {
                std::string seen = std::to_string(id) + ":" + g.grid->GetCellText(0, 1).str();
                if (id == mxgrid::EV_GRIDEDITED && n == 3)
                    seen += ":" + std::string(args[2].bstrVal, SysStringByteLen(args[2].bstrVal));
                events.push_back(seen);
                return S_OK;
            });
        g.grid->EventSource().Advise(sink, &cookie);
        // Every error box is answered and noted: a test fails, it never hangs.
        t::SetDialogScript(131, [this](CWnd* dlg) {
            const CVbException& e = g.grid->Scripts().Engine()->LastError();
            errors.push_back(std::to_string(e.code) + " " + e.text.str());
            static_cast<CDialog*>(dlg)->EndDialog(IDOK);
        });
    }
    void TearDown() override
    {
        // An error box that a test did not announce fails it here; a test that provokes one sets
        // expectErrors first.
        if (!expectErrors) {
            EXPECT_TRUE(errors.empty()) << errors.front();
        }
        // The event source lets go of the sink while the fixture still holds its own reference,
        // which is released afterwards.
        g.grid->EventSource().Unadvise(cookie);
        sink->Release();
        t::ClearDialogScripts();
    }
    void Code(const char* event, const char* code)
    {
        // -1 is automation's TRUE, so code that the grid did not accept fails right here and not
        // in a later check.
        EXPECT_EQ(AsLong(Call(g.d, ID_SetEventCode, {S(event), S(code)})), -1);
    }
    void Select(LONG row, LONG col) { Call(g.d, ID_SetFocusToCell, {L(row), L(col)}); }

    FactoryGrid g;
    mx::CEventSink* sink = nullptr;
    DWORD cookie = 0;
    std::vector<std::string> events;
    std::vector<std::string> errors;
    bool expectErrors = false;
};

TEST_F(ScriptGrid, SelectCellCodeRunsBeforeTheEventAndNotWhenSwitchedOff)
{
    Code("SelectCell", "r = lRow - 1\r\ns = \"行\" & lRow\r\nDocument.SetCellText(r, 1, s)");
    // Selecting row 1 makes r 0 and s "行1", so the script writes to the very cell the sink notes.
    // Selecting row 2 writes "行2" to cell (1, 1) instead.
    Select(1, 0);
    Select(2, 0);
    EXPECT_EQ(AsText(Call(g.d, ID_GetEventCode, {S("SelectCell")})), "r = lRow - 1\r\ns = \"行\" & lRow\r\nDocument.SetCellText(r, 1, s)");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], "7:行1");  // the script wrote before the host looked
    EXPECT_EQ(g.grid->GetCellText(1, 1).str(), "行2");

    Put(g.d, ID_EnableScript, B(false));
    g.grid->SetCellText(0, 1, "");
    // Cell (0, 1) was just cleared, and the code would write "行1" there for row 1, so an empty
    // text in the event proves that it did not run.
    Select(1, 2);
    EXPECT_EQ(events.back(), "7:");  // the event still comes; the code did not run
    // An empty code removes the procedure.
    Put(g.d, ID_EnableScript, B(true));
    Code("SelectCell", "");
    // The built program shows that the procedure itself is gone, and the event has to reach the
    // host without it.
    EXPECT_EQ(g.grid->Scripts().BuildProgram().find("Sub SelectCell"), std::string::npos);
    Select(2, 2);
    EXPECT_EQ(events.back(), "7:");
}

TEST_F(ScriptGrid, GlobalCodeRunsOncePerRebuild)
{
    // Both counters live in the grid's row and column data, so they survive a rebuild of the
    // program. The global code counts its own runs, the handler counts the events.
    Code("Global", "n = Document.GetRowData(0)\r\nn = n + 1\r\nDocument.SetRowData(0, n)");
    Code("SelectCell", "c = Document.GetColData(0)\r\nc = c + 1\r\nDocument.SetColData(0, c)");
    Select(1, 0);
    Select(2, 0);
    Select(1, 1);
    // Three selections ran the handler three times but the global code only once.
    EXPECT_EQ(g.grid->GetRowData(0), 1);
    EXPECT_EQ(g.grid->GetColData(0), 3);
    Code("ClickInCell", "x = 1");  // any change of the map rebuilds the program
    Select(2, 1);
    // The new ClickInCell code never runs itself, but changing the map makes the global code run
    // again by the next event: its count goes to 2 while the handler's goes to 4.
    EXPECT_EQ(g.grid->GetRowData(0), 2);
    EXPECT_EQ(g.grid->GetColData(0), 4);
}

TEST_F(ScriptGrid, GridEditedStatementDropsTheQuoteTheEventKeeps)
{
    Code("GridEdited", "s = lpszData & \"/\" & iRow & iCol\r\nDocument.SetCellText(0, 1, s)");
    g.grid->FireGridEdited(2, 1, "甲\"乙\r\n");
    ASSERT_EQ(events.size(), 1u);
    // The statement built for the script loses both the quote and the line end, so the script
    // writes "甲乙/21" for row 2 and column 1. The host still receives the text unchanged.
    EXPECT_EQ(events[0], "1:甲乙/21:甲\"乙\r\n");
}

TEST_F(ScriptGrid, BeforePrintPagePassesAllSevenValues)
{
    Code("BeforePrintPage", "s = lFromRow & lToRow & lPageNumX & lPageNumY & lFromCol & lToCol & nCopy\r\nDocument.SetCellText(0, 1, s)");
    // Seven different digits make a missing or swapped value visible in the joined text.
    g.grid->FireBeforePrintPage(1, 2, 3, 4, 5, 6, 7);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "14:1234567");
    const std::string program = g.grid->Scripts().BuildProgram();
    // User code refers to the parameters by these names, so both their spelling and their order
    // have to stay.
    EXPECT_NE(program.find("Sub BeforePrintPage(lFromRow,lToRow,lPageNumX,lPageNumY,lFromCol,lToCol,nCopy)"),
              std::string::npos);
}

TEST_F(ScriptGrid, ScriptErrorIsShownAndTheEventStillComes)
{
    // This is set before the event fires, because TearDown otherwise fails the test for the error
    // box.
    expectErrors = true;
    Code("SelectCell", "Document.NoSuchMember(1)");
    Select(1, 1);
    EXPECT_EQ(errors.size(), 1u);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "7:");
}

TEST_F(ScriptGrid, StockEventsRunTheirStatementsFirst)
{
    Code("KeyDown", "s = \"k\" & KeyCode & \",\" & Shift\r\nDocument.SetCellText(0, 1, s)");
    Code("MouseMove", "s = Button & \",\" & x & \",\" & y\r\nDocument.SetCellText(0, 2, s)");
    USHORT key = 65;
    // The key code is passed by address and the shift state by value; 65 and 2 reach the script as
    // "k65,2".
    g.grid->FireKeyDown(&key, 2);
    g.grid->FireMouseMove(1, 0, 30, 40);
    EXPECT_EQ(g.grid->GetCellText(0, 1).str(), "k65,2");
    EXPECT_EQ(g.grid->GetCellText(0, 2).str(), "1,30,40");
    // The mouse-button events carry their flags as a status code.
    VARTYPE vt = VT_EMPTY;
    LONG flags = 0;
    sink->On(mxgrid::EV_RBUTTONUP, [&](VARIANT* args, UINT) {
        // The sink hands over the arguments in declared order, so the flags are the first one
        // although they travel last in a raw dispatch call.
        vt = args[0].vt;
        flags = args[0].scode;
        return S_OK;
    });
    g.grid->FireRButtonUp(MK_RBUTTON | MK_CONTROL, 1, 2);
    // The variant is typed as an error code, not as a long, so a host that checks the type has to
    // expect VT_ERROR and read scode.
    EXPECT_EQ(vt, VT_ERROR);
    EXPECT_EQ(flags, MK_RBUTTON | MK_CONTROL);
}

// ---- the event-codes block -------------------------------------------------------

HGLOBAL Block(const std::string& bytes)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    // A movable block of zero bytes has no memory to lock, so the copy is skipped for the empty
    // case.
    if (!bytes.empty())
        std::memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

std::string BytesOf(HGLOBAL h)
{
    // The size comes from the block itself, so comparisons also cover any bytes after the data.
    std::string s(static_cast<const char*>(GlobalLock(h)), GlobalSize(h));
    GlobalUnlock(h);
    return s;
}

std::string Dword(DWORD n) { return std::string(reinterpret_cast<const char*>(&n), 4); }

TEST(GridEventCodes, BlockRoundTripAndMerge)
{
    FactoryGrid g;
    // The handle travels through automation as a 32-bit LONG and is widened again here. The caller
    // owns the block and frees it.
    HGLOBAL empty = reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(AsLong(CallName(g.d, "GetEventCodes"))));
    // A block starts with a four-byte length that does not count itself, followed by a two-byte
    // number of entries. With no code that is a length of 2 and a count of 0.
    EXPECT_EQ(BytesOf(empty), Dword(2) + std::string("\0\0", 2));
    GlobalFree(empty);

    const std::string longCode(300, 'x');  // a counted string past 254 bytes
    CallName(g.d, "SetEventCode", {S("SelectCell"), S(longCode.c_str())});
    CallName(g.d, "SetEventCode", {S("Global"), S("Dim a")});
    HGLOBAL h = reinterpret_cast<HGLOBAL>(static_cast<LONG_PTR>(AsLong(CallName(g.d, "GetEventCodes"))));
    const std::string saved = BytesOf(h);

    FactoryGrid other;
    CallName(other.d, "SetEventCode", {S("ClickInCell"), S("kept")});
    CallName(other.d, "SetEventCode", {S("Global"), S("replaced")});
    // The flag is cleared after the set-up calls, so finding it set below can only come from
    // SetEventCodes.
    PutName(other.d, "Modified", B(false));
    // The block is merged by name: SelectCell is added, Global is overwritten, and ClickInCell
    // stays because the block does not mention it.
    CallName(other.d, "SetEventCodes", {L(static_cast<LONG>(reinterpret_cast<LONG_PTR>(h)))});
    EXPECT_EQ(BytesOf(h), saved);  // read, never written
    EXPECT_EQ(AsText(CallName(other.d, "GetEventCode", {S("SelectCell")})), longCode);
    EXPECT_EQ(AsText(CallName(other.d, "GetEventCode", {S("Global")})), "Dim a");
    EXPECT_EQ(AsText(CallName(other.d, "GetEventCode", {S("ClickInCell")})), "kept");
    EXPECT_EQ(AsLong(GetName(other.d, "Modified")), -1);
    // SetEventCodes does not take over the block, so the caller still frees it.
    GlobalFree(h);
}

TEST(GridEventCodes, HostileBlocksChangeNothing)
{
    // One well-formed entry without the leading length: a count of 1, then name and value, each
    // after a one-byte length. That makes 2 + 1 + 6 + 1 + 1 = 11 bytes. The explicit length of 2
    // is needed because the count contains a zero byte.
    const std::string one = std::string("\x01\x00", 2) + "\x06"
                                                         "Global"
                                                         "\x01"
                                                         "x";
    // Each block announces something its bytes do not hold. In "value without its bytes", for
    // example, the length of 10 is true (2 + 1 + 6 + 1), but the value claims 5 bytes and none
    // follow. The literals are split so that a hex escape cannot take in a following letter such
    // as "a".
    struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"shorter than its length", Dword(100) + one},
        {"length past the block", Dword(0xFFFFFFFF) + one},
        {"no length", std::string("\x02\x00", 2)},
        {"count past the bytes", Dword(9) + std::string("\x05\x00", 2) + "\x01"
                                                                         "a"
                                                                         "\x01"
                                                                         "b"
                                                                         "\x00"},
        {"negative count", Dword(12) + std::string("\xFF\xFF", 2) + Dword(0xFFFFFFFF) + "\x01"
                                                                                        "a"
                                                                                        "\x01"
                                                                                        "b"},
        {"name runs past the block", Dword(4) + std::string("\x01\x00", 2) + "\x09"
                                                                             "G"},
        {"value without its bytes", Dword(10) + std::string("\x01\x00", 2) + "\x06"
                                                                             "Global"
                                                                             "\x05"},
        {"long text length past the block", Dword(9) + std::string("\x01\x00", 2) + "\xFF\xFF\xFF" + Dword(0x7FFFFFFF)},
        {"wide-text marker", Dword(6) + std::string("\x01\x00\xFF\xFE\xFF", 5) + "\x00"},
        {"empty block", std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FactoryGrid g;
        // Some blocks carry a readable Global entry before the bad part, so an existing Global
        // code shows whether it was overwritten.
        CallName(g.d, "SetEventCode", {S("Global"), S("before")});
        PutName(g.d, "Modified", B(false));
        HGLOBAL h = Block(c.bytes);
        CallName(g.d, "SetEventCodes", {L(static_cast<LONG>(reinterpret_cast<LONG_PTR>(h)))});
        EXPECT_EQ(BytesOf(h), c.bytes);
        EXPECT_EQ(AsText(CallName(g.d, "GetEventCode", {S("Global")})), "before");
        // A map of one entry shows that the block is taken whole or not at all: entries read
        // before the bad part, such as "a", must not be kept.
        EXPECT_EQ(g.grid->Scripts().Map().size(), 1u);
        EXPECT_EQ(AsLong(GetName(g.d, "Modified")), 0);
        GlobalFree(h);
    }
    // A null handle is ignored; a well-formed block of the same bytes is read.
    FactoryGrid g;
    CallName(g.d, "SetEventCodes", {L(0)});
    // The same entry with its true length of 11 is accepted, so the first two cases are refused
    // for their lengths and not for their contents.
    HGLOBAL good = Block(Dword(static_cast<DWORD>(one.size())) + one);
    CallName(g.d, "SetEventCodes", {L(static_cast<LONG>(reinterpret_cast<LONG_PTR>(good)))});
    EXPECT_EQ(AsText(CallName(g.d, "GetEventCode", {S("Global")})), "x");
    GlobalFree(good);
}

}  // namespace
