// Guards in-place editing through a windowed grid: a commit that stores a
// wrong number form, fires for an unchanged value, stores a refused date or
// writes external data; a date cell that changes merely by being passed
// through; an editor placed off its cell; and bound commits that write a value
// the field cannot hold or count a failed binding as success.
#include <gtest/gtest.h>

#include <map>

#include "CellMaskEdit.h"
#include "FakeRecordset.h"
#include "GridDispatchSupport.h"
#include "GridEvents.h"
#include "GridLayout.h"
#include "GridRecordBinding.h"
#include "GridTestSupport.h"
#include "MxClock.h"
#include "MxDispatch.h"
#include "MxImm.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using namespace gridtest;
namespace t = mx::ui::test;

// Drives the in-place cell editor through a real window and checks what a commit stores, reports
// or refuses. CellEditGrid builds the grid, supplies an editor if there is none and logs events as
// strings; EditTo runs open, type and commit in one go, and Edited picks the commit events from
// the log. BoundGrid adds external cell data and a fake record, so commits there end in typed
// variants. NumberOf reduces such a variant to a double for table comparison, giving -1 for a true
// VT_BOOL and 0 for types it does not list.
double NumberOf(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_I8: return static_cast<double>(v.llVal);
    case VT_I2: return v.iVal;
    case VT_BOOL: return v.boolVal;
    case VT_R8: return v.dblVal;
    default: return 0;
    }
}

struct CellEditGrid : ::testing::Test
{
    static void SetUpTestSuite() { mx::ui::InitApplication(); }
    void SetUp() override
    {
        ASSERT_NE(g.d, nullptr);
        grid = g.grid;
        grid->SetColCount(4);
        grid->SetRowCount(6);
        grid->SetFixedRowCount(1);
        ASSERT_TRUE(grid->CreateControlWindow(WS_VISIBLE, CRect(0, 0, 400, 300), nullptr));
        // the layout of a paint of the whole client
        CGridLayout::Compute(*grid, CRect(0, 0, 400, 300), 16, CGridLayout::SystemScrollSize());
        // An editor the grid already has is kept. own stays null then, which tells TearDown that
        // there is nothing to delete.
        if (!grid->CellEditor()) {
            own = new CCellMaskEdit;
            ASSERT_TRUE(own->CreateEditor(grid, IDC_CELLMASKEDIT));
            grid->m_pEditWnd = own;
        }
        sink = mx::CEventSink::Create();
        for (DISPID id : {mxgrid::EV_GRIDEDITED, mxgrid::EV_GRIDEDITING, mxgrid::EV_ONCELLNEEDDATA,
                          mxgrid::EV_ONLISTBOXNEEDDATA})
            sink->On(id, [this, id](VARIANT* args, UINT n) {
                // An entry is the event id followed by its arguments, as in 1:2:1:12.00 for a
                // commit of 12.00 in row 2, column 1. Text is read by byte length because these
                // BSTRs carry narrow characters.
                std::string seen = std::to_string(id);
                for (UINT i = 0; i < n; ++i)
                    seen += ":" + (args[i].vt == VT_BSTR ? std::string(args[i].bstrVal, SysStringByteLen(args[i].bstrVal))
                                                         : std::to_string(args[i].lVal));
                events.push_back(seen);
                // The hook runs after the entry is logged, so whatever a handler triggers appears
                // behind the event that caused it.
                if (onEvent)
                    onEvent(id);
                return S_OK;
            });
        grid->EventSource().Advise(sink, &cookie);
    }
    void TearDown() override
    {
        grid->EventSource().Unadvise(cookie);
        sink->Release();
        // The record belongs to the derived fixture and is destroyed before the grid, so the
        // binding is dropped here for both fixtures.
        grid->m_pRecordBinding = nullptr;
        if (own) {
            // The pointer is cleared before the delete, so the grid does not hold a destroyed
            // editor when it is torn down itself.
            grid->m_pEditWnd = nullptr;
            delete own;
        }
    }
    CCellMaskEdit& Edit() { return *grid->CellEditor(); }
    std::string Shown()
    {
        CString s;
        // The qualified call takes the plain window text and bypasses a GetWindowText that the
        // editor class may define.
        Edit().CWnd::GetWindowText(s);
        return s.str();
    }
    // Opens the editor on (row, col), types text over all of it, and ends the edit.
    BOOL EditTo(LONG row, LONG col, const char* text)
    {
        // Cleared before the editor opens, so the log also holds the events of opening; use
        // Edited() to see the commits alone.
        events.clear();
        EXPECT_TRUE(grid->EditCell(row, col));
        EXPECT_TRUE(Edit().IsWindowVisible());
        t::TypeText(Edit().m_hWnd, text);
        return grid->EndEdit();
    }
    std::vector<std::string> Edited()
    {
        std::vector<std::string> out;
        // The colon belongs to the prefix: 1:2:1:abc matches, while 10:1:2 and 21:2:1 do not.
        for (const std::string& e : events)
            if (e.rfind("1:", 0) == 0)
                out.push_back(e);
        return out;
    }

    FactoryGrid g;
    CQuadrilleCtrl* grid = nullptr;
    CCellMaskEdit* own = nullptr;
    mx::CEventSink* sink = nullptr;
    DWORD cookie = 0;
    std::vector<std::string> events;
    std::function<void(DISPID)> onEvent;
};

TEST_F(CellEditGrid, NumberTextsAreCompletedOnCommit)
{
    struct Case
    {
        SHORT type;
        int places;
        const char* typed;
        const char* reported;  // "" when nothing fires
    };
    // A float is padded to the column's places, so .5 becomes 0.50, and loses its point when there
    // are none. A currency only gets its leading zero or loses a trailing point: .5 becomes 0.5,
    // not 0.50.
    const Case cases[] = {
        {DATATYPE_FLOAT, 2, "12.", "12.00"},
        {DATATYPE_FLOAT, 2, ".5", "0.50"},
        {DATATYPE_FLOAT, 2, "3.1", "3.10"},
        {DATATYPE_FLOAT, 0, "12.", "12"},
        {DATATYPE_CURRENCY, 2, ".5", "0.5"},
        {DATATYPE_CURRENCY, 2, "7.", "7"},
        {DATATYPE_INT, 0, "42", "42"},
        {DATATYPE_STR, 0, "abc", "abc"},
    };
    for (const Case& c : cases) {
        grid->SetFieldType(1, c.type);
        // The low bits of dwFlags hold the number of decimal places. Plain assignment also wipes
        // flags left by the case before.
        grid->m_fields[1].dwFlags = static_cast<DWORD>(c.places);
        // Emptied for each case, because a commit equal to the stored value would fire nothing and
        // the expected event would be missing.
        grid->SetCellText(2, 1, "");
        EXPECT_TRUE(EditTo(2, 1, c.typed)) << c.typed;
        EXPECT_EQ(Edited(), std::vector<std::string>{std::string("1:2:1:") + c.reported}) << c.type << " " << c.typed;
        EXPECT_FALSE(Edit().IsWindowVisible());
    }
    // More places than the column's are refused while typing.
    grid->SetFieldType(1, DATATYPE_FLOAT);
    grid->m_fields[1].dwFlags = 2;
    // With two places, the digits after 3.14 are refused as they are typed, so the commit sees
    // 3.14 and nothing has to be rounded.
    EditTo(2, 1, "3.14159");
    EXPECT_EQ(Edited(), std::vector<std::string>{"1:2:1:3.14"});
}

TEST_F(CellEditGrid, AnUnchangedValueFiresNothing)
{
    grid->SetFieldType(1, DATATYPE_STR);
    grid->SetCellText(3, 1, "same");
    // Storing the starting text can itself mark the grid as modified, so the flag is reset after
    // it and before the edit.
    grid->SetModifiedFlag(FALSE);
    EXPECT_TRUE(EditTo(3, 1, "same"));
    EXPECT_TRUE(Edited().empty());
    EXPECT_FALSE(grid->IsModified());
}

TEST_F(CellEditGrid, EditingFiresFirstAndShowsWhatTheHandlerStored)
{
    grid->SetCellText(1, 2, "old");
    // The handler replaces the text while EditCell is still running. The editor shows it only if
    // EditCell fires first and reads the cell afterwards.
    onEvent = [this](DISPID id) {
        if (id == mxgrid::EV_GRIDEDITING)
            grid->SetCellText(1, 2, "new");
    };
    ASSERT_TRUE(grid->EditCell(1, 2));
    EXPECT_EQ(Shown(), "new");
    EXPECT_EQ(events.front(), "10:1:2");
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_EQ(grid->GetCurrentColumn(), 2);  // EditCell makes the cell current
}

TEST_F(CellEditGrid, EditCellRefusals)
{
    EXPECT_FALSE(grid->EditCell(0, 1));  // fixed row
    // The grid has 6 rows and columns 0 to 3, so row 9 and column 4 lie outside it.
    EXPECT_FALSE(grid->EditCell(9, 1));
    EXPECT_FALSE(grid->EditCell(1, 4));
    grid->SetReadOnly(TRUE);
    // Cell (1, 1) is otherwise editable, so this refusal can come from the read-only flag alone.
    EXPECT_FALSE(grid->EditCell(1, 1));
    EXPECT_FALSE(Edit().IsWindowVisible());
    EXPECT_FALSE(grid->StartCellEdit(1, 1));
}

TEST_F(CellEditGrid, ExternalDataFiresWithoutStoring)
{
    static char a[] = "a", b[] = "b";
    // Four rows of two columns, row after row: cell (1, 1) is entry 1 * 2 + 1 = 3, which is b.
    static LPSTR cells[] = {a, b, a, b, a, b, a, b};
    LONG widths[] = {80, 80};
    ASSERT_TRUE(grid->InitData(cells, widths, 2, 4, 0, 0));
    ASSERT_TRUE(grid->SetDataMode(TRUE));
    EXPECT_TRUE(EditTo(1, 1, "zz"));
    EXPECT_EQ(Edited(), std::vector<std::string>{"1:1:1:zz"});
    // In external data mode the host owns the text, so it learns of the new value by the event and
    // the cell still reads b.
    EXPECT_EQ(grid->GetCellText(1, 1).str(), "b");
}

TEST_F(CellEditGrid, TheEditorStandsOverItsCellPastAHiddenColumn)
{
    grid->SetColumnWidth(1, 50);
    // Hiding column 0 moves column 2 to the left; an editor placed by summing every column width
    // would stand too far right.
    grid->m_fields[0].dwFlags |= GF_HIDDEN;
    ASSERT_TRUE(grid->EditCell(2, 2));
    CRect rcCell, rcEdit;
    grid->GetCellRect(2, 2, &rcCell);
    Edit().GetWindowRect(&rcEdit);
    // GetWindowRect answers in screen coordinates while GetCellRect works in the grid's client
    // area, so one has to be converted.
    grid->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit.left, rcCell.left + 1);
    EXPECT_GT(rcEdit.bottom, rcEdit.top);
    EXPECT_LE(rcEdit.top, rcCell.top + grid->GetRowDistance() / 2 + 1);
    CRect expected;
    grid->GetEditorRect(2, 2, &expected);
    EXPECT_EQ(rcEdit, expected);
}

TEST_F(CellEditGrid, ARefusedDateKeepsTheEditorAndFiresNothing)
{
    grid->SetFieldType(1, DATATYPE_DATE);
    grid->SetFieldDTFStr(1, "YY.M.D");
    grid->m_fields[1].dwFlags |= GF_IS24;
    grid->SetCellText(2, 1, "2003.02.03");
    ASSERT_TRUE(grid->EditCell(2, 1));
    ASSERT_EQ(Shown(), "2003.02.03");
    // the day field, typed: 30 February
    Edit().SetSel(8, 8);
    Edit().SendMessage(WM_CHAR, '3');
    Edit().SendMessage(WM_CHAR, '0');
    ASSERT_EQ(Shown(), "2003.02.30");
    // Opening the editor has already logged events; from here on only those of the refused EndEdit
    // would show.
    events.clear();
    // The refusal has to leave everything as it was: editor visible, edit mode on, old date in the
    // cell, so that the user can correct the entry.
    EXPECT_FALSE(grid->EndEdit());
    EXPECT_TRUE(Edit().IsWindowVisible());
    EXPECT_TRUE(grid->m_bEditMode);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(grid->GetCellText(2, 1).str(), "2003.02.03");
}

TEST_F(CellEditGrid, PassingThroughADateCellChangesNothing)
{
    grid->SetFieldType(1, DATATYPE_DATE);
    // Two readable dates in other notations than the editor's, one with slashes and one text that
    // is no date: opening and closing must not rewrite any of them to the column format.
    for (const char* stored : {"2003-08-19", "2003年08月19日", "5/7/2003", "garbage"}) {
        grid->SetCellText(2, 1, stored);
        // Read back from the grid instead of taken from the literal, so the comparison is between
        // the cell before and the cell after the edit.
        const std::string before = grid->GetCellText(2, 1).str();
        events.clear();
        ASSERT_TRUE(grid->EditCell(2, 1));
        EXPECT_TRUE(grid->EndEdit());
        EXPECT_EQ(grid->GetCellText(2, 1).str(), before) << stored;
        EXPECT_TRUE(Edited().empty()) << stored;
    }
    // and the date opens as itself in the grid's default format
    grid->SetCellText(2, 1, "2003-08-19");
    ASSERT_TRUE(grid->EditCell(2, 1));
    EXPECT_EQ(Shown(), "2003年08月19日");
    grid->EndEdit();
}

TEST_F(CellEditGrid, DateRoundTripThroughTheEditor)
{
    grid->SetFieldType(1, DATATYPE_DATE);
    grid->SetFieldDTFStr(1, "YY-M-D");
    grid->SetCellText(2, 1, "2003-08-19");
    ASSERT_TRUE(grid->EditCell(2, 1));
    // Position 9 is the second digit of the day, so the key turns 19 into 18.
    Edit().SetSel(9, 9);
    Edit().SendMessage(WM_CHAR, '8');  // day 18
    EXPECT_TRUE(grid->EndEdit());
    EXPECT_EQ(Edited(), std::vector<std::string>{"1:2:1:2003-08-18"});
    const std::string stored = grid->GetCellText(2, 1).str();
    // The second pass opens what the first one stored. It must show the same date and commit
    // without an event, or the text would drift with each visit.
    events.clear();
    ASSERT_TRUE(grid->EditCell(2, 1));
    EXPECT_EQ(Shown(), "2003-08-18");
    EXPECT_TRUE(grid->EndEdit());
    EXPECT_EQ(grid->GetCellText(2, 1).str(), stored);
    EXPECT_TRUE(Edited().empty());
}

TEST_F(CellEditGrid, KeysOfTheEditorWindowCompleteADateField)
{
    grid->SetFieldType(1, DATATYPE_DATE);
    grid->SetFieldDTFStr(1, "YY-M-D");
    grid->SetCellText(2, 1, "2003-08-19");
    ASSERT_TRUE(grid->EditCell(2, 1));
    // Position 6 is the second digit of the month. Delete leaves a placeholder there and does not
    // pull the rest of the text to the left.
    Edit().SetSel(6, 6);
    Edit().SendMessage(WM_KEYDOWN, VK_DELETE);
    EXPECT_EQ(Shown(), "2003-0_-19");
    Edit().SetSel(5, 5);
    Edit().SendMessage(WM_KEYDOWN, VK_LEFT);  // leaving the month: 0_ becomes 00, then 01
    EXPECT_EQ(Shown(), "2003-01-19");
    int a = 0, b = 0;
    Edit().GetSel(a, b);
    // The caret has crossed the separator and stands at 4, right behind the year.
    EXPECT_EQ(a, 4);
    EXPECT_TRUE(grid->EndEdit());
    EXPECT_EQ(Edited(), std::vector<std::string>{"1:2:1:2003-01-19"});
}

TEST_F(CellEditGrid, UseNowOpensAnEmptyCellAtTheCurrentTime)
{
    // The members run year, month, day of the week, day, hour, minute, second: the 4 is a Thursday
    // and the day is 17.
    SYSTEMTIME st{2026, 12, 4, 17, 9, 5, 0, 0};
    mx::SetClockForTest(&st);
    grid->SetFieldType(1, DATATYPE_DATE);
    grid->SetFieldDTFStr(1, "YY-M-D H:T");
    grid->m_fields[1].dwFlags |= GF_USENOW | GF_IS24;
    grid->SetCellText(2, 1, "");
    ASSERT_TRUE(grid->EditCell(2, 1));
    EXPECT_EQ(Shown(), "2026-12-17 09:05");
    // Null ends the override, so later tests do not run on the fixed time.
    mx::SetClockForTest(nullptr);
    grid->EndEdit();
}

TEST_F(CellEditGrid, LimitsWhileTyping)
{
    grid->SetFieldType(1, DATATYPE_INT);
    // For a number column the limit is a value: 50 is accepted, and the last key is refused
    // because 501 exceeds 500.
    grid->m_fields[1].nMaxInput = 500;
    ASSERT_TRUE(grid->EditCell(2, 1));
    t::TypeText(Edit().m_hWnd, "501");
    EXPECT_EQ(Shown(), "50");
    grid->EndEdit();
    grid->SetFieldType(1, DATATYPE_STR);
    // For a text column the same field counts characters, so the sixth letter is refused.
    grid->m_fields[1].nMaxInput = 5;
    ASSERT_TRUE(grid->EditCell(3, 1));
    t::TypeText(Edit().m_hWnd, "abcdef");
    EXPECT_EQ(Shown(), "abcde");
    grid->EndEdit();
}

TEST_F(CellEditGrid, FontAndColourCellsAskTheHost)
{
    // Static because the callback below is a lambda without captures and could not reach an
    // ordinary local. It is cleared in case the test runs more than once in a process.
    static std::vector<std::string> calls;
    calls.clear();
    grid->SetFieldType(1, DATATYPE_COLOR);
    // The plus sign turns the lambda into a plain function pointer, which the cast requires.
    grid->m_fields[1].pfnProcess =
        reinterpret_cast<GRIDPROCESSPROC>(+[](LONG r, LONG c) { calls.push_back(std::to_string(r) + "," + std::to_string(c)); });
    grid->SetFocusToCell(2, 1);
    ASSERT_TRUE(grid->StartCellEdit(2, 1));
    EXPECT_FALSE(grid->m_rcDropButton.IsRectEmpty());
    EXPECT_EQ(grid->m_layout.nButtonKind, 1);
    events.clear();
    grid->OpenCellInput();
    EXPECT_EQ(calls, std::vector<std::string>{"2,1"});
    EXPECT_EQ(events, std::vector<std::string>{"21:2:1"});
}

TEST_F(CellEditGrid, HidingTheEditorsCancelsTheComposition)
{
    ASSERT_TRUE(grid->EditCell(2, 1));
    // The counter keeps running across tests, so only its growth by one is checked.
    const int before = ImmCancelledCompositions();
    grid->HideCellEditors();
    EXPECT_EQ(ImmCancelledCompositions(), before + 1);
    EXPECT_FALSE(Edit().IsWindowVisible());
    EXPECT_FALSE(grid->m_bEditMode);
}

// ---- bound commits ---------------------------------------------------------------

struct BoundGrid : CellEditGrid
{
    void SetUp() override
    {
        // The base fixture comes first: it creates the grid, the window and the editor that the
        // lines below rely on.
        CellEditGrid::SetUp();
        static char x[] = "";
        static LPSTR cells[16] = {x, x, x, x, x, x, x, x, x, x, x, x, x, x, x, x};
        LONG widths[] = {80, 80, 80, 80};
        ASSERT_TRUE(grid->InitData(cells, widths, 4, 4, 0, 1));
        ASSERT_TRUE(grid->SetDataMode(TRUE));
        grid->m_pRecordBinding = &rec;
    }
    FakeRecord rec;
};

TEST_F(BoundGrid, ValuesByFieldType)
{
    struct Case
    {
        SHORT sqlType;
        SHORT colType;
        const char* typed;
        bool stored;
        VARTYPE vt;
        double value;
    };
    // The refused rows sit just past a limit: 40000 is above 32767, 256 above 255, and 1e39 above
    // the largest REAL of about 3.4e38. 5000000000 does not fit in 32 bits and so arrives as
    // VT_I8. A true BIT is -1 in a VT_BOOL. The unknown type 99 is accepted and sets an empty
    // variant.
    const Case cases[] = {
        {12, DATATYPE_STR, "abc", true, VT_BSTR, 0},
        {4, DATATYPE_INT, "-42", true, VT_I4, -42},
        {-5, DATATYPE_STR, "5000000000", true, VT_I8, 5e9},
        {5, DATATYPE_INT, "40000", false, VT_EMPTY, 0},  // beyond SMALLINT
        {5, DATATYPE_INT, "-300", true, VT_I2, -300},
        {-6, DATATYPE_INT, "256", false, VT_EMPTY, 0},  // beyond TINYINT
        {-7, DATATYPE_INT, "2", false, VT_EMPTY, 0},    // a BIT is 0 or 1
        {-7, DATATYPE_INT, "1", true, VT_BOOL, -1},
        {8, DATATYPE_FLOAT, "2.5", true, VT_R8, 2.5},
        {7, DATATYPE_STR, "1e39", false, VT_EMPTY, 0},  // beyond REAL
        {4, DATATYPE_STR, "12x", false, VT_EMPTY, 0},
        {99, DATATYPE_STR, "q", true, VT_EMPTY, 0},
    };
    for (const Case& c : cases) {
        // Assignment resets the record in place; its address stays the same, so the grid's binding
        // to it remains valid.
        rec = FakeRecord{};
        rec.types[1] = c.sqlType;
        grid->SetFieldType(1, c.colType);
        // A limit left on the column could cut the typed text, and then the conversion would not
        // be what is tested.
        grid->m_fields[1].nMaxInput = 0;
        const BOOL ok = EditTo(1, 1, c.typed);
        EXPECT_EQ(ok, c.stored) << c.sqlType << " " << c.typed;
        // A refused value leaves the editor open, reports one error, fires no commit event and
        // writes no field.
        if (!c.stored) {
            EXPECT_TRUE(Edit().IsWindowVisible());
            EXPECT_TRUE(Edited().empty());
            EXPECT_EQ(rec.errors.size(), 1u);
            EXPECT_TRUE(rec.fields.empty());
            // The refused text is abandoned here; otherwise the open editor would carry over into
            // the next case.
            grid->HideCellEditors();
            continue;
        }
        ASSERT_EQ(rec.fields.count(1), 1u) << c.sqlType;
        const VARIANT& v = rec.fields[1];
        EXPECT_EQ(v.vt, c.vt) << c.sqlType;
        if (c.vt == VT_BSTR) {
            EXPECT_EQ(std::string(v.bstrVal, SysStringByteLen(v.bstrVal)), c.typed);
        }
        // For a BSTR or an empty variant NumberOf gives 0, which is why those rows have 0 as their
        // value.
        EXPECT_EQ(NumberOf(v), c.value) << c.sqlType;
        EXPECT_EQ(rec.nBegins, 1);
        EXPECT_EQ(Edited().size(), 1u);
    }
}

TEST_F(BoundGrid, DatesAreReadWithTheColumnsFormat)
{
    rec.types[1] = 11;
    grid->SetFieldType(1, DATATYPE_DATE);
    grid->SetFieldDTFStr(1, "YY-M-D H:T");
    grid->m_fields[1].dwFlags |= GF_IS24;
    static char stored[] = "2003-05-07 10:20";
    // The index is row times column count plus column: 1 * 4 + 1 = 5.
    grid->m_ppCells[1 * 4 + 1] = stored;  // the host's array holds the record's text
    ASSERT_TRUE(grid->EditCell(1, 1));
    ASSERT_EQ(Shown(), "2003-05-07 10:20");
    // Position 15 is the last digit of the minutes, so 10:20 becomes 10:25.
    Edit().SetSel(15, 15);
    Edit().SendMessage(WM_CHAR, '5');
    EXPECT_TRUE(grid->EndEdit());
    ASSERT_EQ(rec.fields.count(1), 1u);
    EXPECT_EQ(rec.fields[1].vt, VT_DATE);
    COleDateTime dt(2003, 5, 7, 10, 25, 0);
    // A DATE counts days as a double with the time of day as its fraction, so the comparison
    // allows for rounding.
    EXPECT_DOUBLE_EQ(rec.fields[1].date, dt.m_dt);
}

TEST_F(BoundGrid, BindingFailuresRefuseTheCommit)
{
    rec.types[1] = 12;
    // Two stages can fail, beginning the update and setting the field. Each must refuse the commit
    // with a single error, so each gets a fresh record.
    rec.bBeginFails = true;
    EXPECT_FALSE(EditTo(1, 1, "v"));
    EXPECT_EQ(rec.errors.size(), 1u);
    EXPECT_TRUE(Edited().empty());
    grid->HideCellEditors();

    rec = FakeRecord{};
    rec.types[1] = 12;
    rec.bSetFails = true;
    EXPECT_FALSE(EditTo(1, 1, "w"));
    EXPECT_EQ(rec.errors.size(), 1u);
    grid->HideCellEditors();

    rec = FakeRecord{};
    rec.types[1] = 12;
    rec.bCanUpdate = false;  // the host stores it: only the event
    // A record that cannot be updated is no failure: EndEdit succeeds and the event carries the
    // text, but no field is written.
    EXPECT_TRUE(EditTo(1, 1, "x"));
    EXPECT_TRUE(rec.fields.empty());
    EXPECT_EQ(Edited(), std::vector<std::string>{"1:1:1:x"});
    EXPECT_FALSE(grid->CanToggleBoolCell());
    // The two conditions are changed one at a time: an updatable record permits the toggle, and
    // read-only then forbids it again.
    rec.bCanUpdate = true;
    EXPECT_TRUE(grid->CanToggleBoolCell());
    grid->SetReadOnly(TRUE);
    EXPECT_FALSE(grid->CanToggleBoolCell());
}

TEST_F(BoundGrid, ARecordThatMayNotBeLeftKeepsTheRow)
{
    // The cell is focused while the record may still be left; only after that is moving forbidden.
    grid->SetFocusToCell(1, 1);
    rec.bCanMove = false;
    EXPECT_FALSE(grid->EditCell(2, 1));
    EXPECT_EQ(grid->GetCurrentRow(), 1);
    EXPECT_FALSE(Edit().IsWindowVisible());
    // The record is asked about a change of row only, so another column of row 1 can still be
    // edited.
    EXPECT_TRUE(grid->EditCell(1, 2));  // another column of the same row
}

}  // namespace
