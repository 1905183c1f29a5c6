// The table of the grid's events. Three events carry other names inside the
// event scripts: LEFT_TOPChanged, OnCellNeedData and OnPrintSetupChange.
#include "GridEvents.h"

#include <cstring>

namespace mxgrid {

namespace {
// Shorthand that keeps each table row's type list readable. The by-reference types mark arguments
// passed as pointers: for PI2, used by KeyDown and KeyUp, the script runner reads the value behind
// the pointer. PBO appears only in rows without a statement.
constexpr VARTYPE I4 = VT_I4, I2 = VT_I2, BS = VT_BSTR;
constexpr VARTYPE PI2 = VT_BYREF | VT_I2, PBO = VT_BYREF | VT_BOOL;
}  // namespace

// The table is built on the first call and lives until the program ends, so references to it and
// the row pointers returned by the two lookups below stay valid. Row order matters too:
// BuildProgram writes its procedures in this order.
const std::vector<GridEventInfo>& GridEventTable()
{
    // In each row, params and types run in parallel. The script name must match the name called in
    // the statement, since BuildProgram declares the Sub under it. For LButtonDown, the values 1,
    // 3, 2 give "call LButtonDown(1,3,2)". A row whose statement is nullptr still gets its Sub
    // when code is stored, but RunForEvent never calls it. GridEdited's format only has to be
    // non-null, because RunForEvent assembles that call itself.
    static const std::vector<GridEventInfo> table = {
        {"GridEdited", EV_GRIDEDITED, "GridEdited", {"iRow", "iCol", "lpszData"}, {I4, I4, BS}, "call GridEdited(%d,%d,\"%s\")"},
        {"LButtonDown", EV_LBUTTONDOWN, "LButtonDown", {"nFlags", "lRow", "lCol"}, {I4, I4, I4}, "call LButtonDown(%d,%d,%d)"},
        {"LButtonUp", EV_LBUTTONUP, "LButtonUp", {"nFlags", "lRow", "lCol"}, {I4, I4, I4}, "call LButtonUp(%d,%d,%d)"},
        {"LButtonDBClick", EV_LBUTTONDBCLICK, "LButtonDBClick", {"nFlags", "lRow", "lCol"}, {I4, I4, I4}, "call LButtonDBClick(%d,%d,%d)"},
        {"RButtonUp", EV_RBUTTONUP, "RButtonUp", {"nFlags", "lRow", "lCol"}, {I4, I4, I4}, "call RButtonUp(%d,%d,%d)"},
        {"RButtonDBClick", EV_RBUTTONDBCLICK, "RButtonDBClick", {"nFlags", "lRow", "lCol"}, {I4, I4, I4}, "call RButtonDBClick(%d,%d,%d)"},
        {"SelectCell", EV_SELECTCELL, "SelectCell", {"lRow", "lCol"}, {I4, I4}, "call SelectCell(%d,%d)"},
        {"RButtonDown", EV_RBUTTONDOWN, "RButtonDown", {"nFlags", "lRow", "lCol"}, {I4, I4, I4}, "call RButtonDown(%d,%d,%d)"},
        {"LEFT_TOPChanged", EV_LEFT_TOPCHANGED, "TopLeftChanged", {}, {}, "call TopLeftChanged()"},
        {"GridEditing", EV_GRIDEDITING, "GridEditing", {"lRow", "lCol"}, {I4, I4}, "call GridEditing(%d,%d)"},
        {"SelectTitleCell", EV_SELECTTITLECELL, "SelectTitleCell", {}, {}, "call SelectTitleCell()"},
        {"MouseMove", EV_MOUSEMOVE, "MouseMove", {"Button", "Shift", "x", "y"}, {I2, I2, I4, I4}, "call MouseMove(%d,%d,%u,%u)"},
        {"KeyDown", EV_KEYDOWN, "KeyDown", {"KeyCode", "Shift"}, {PI2, I2}, "call KeyDown(%u,%d)"},
        {"KeyUp", EV_KEYUP, "KeyUp", {"KeyCode", "Shift"}, {PI2, I2}, "call KeyUp(%u,%d)"},
        {"ClickInCell", EV_CLICKINCELL, "ClickInCell", {"lRow", "lCol"}, {I4, I4}, "call ClickInCell(%d,%d)"},
        {"OnCreate", EV_ONCREATE, "OnCreate", {}, {}, nullptr},
        {"BeforePrintPage",
         EV_BEFOREPRINTPAGE,
         "BeforePrintPage",
         {"lFromRow", "lToRow", "lPageNumX", "lPageNumY", "lFromCol", "lToCol", "nCopy"},
         {I4, I4, I4, I4, I4, I4, I2},
         "call BeforePrintPage(%d,%d,%d,%d,%d,%d,%d)"},
        {"OnDBError", EV_ONDBERROR, "OnDBError", {"szErrMsg", "bHandled"}, {BS, PBO}, nullptr},
        {"BeforeDelRecordFromDB", EV_BEFOREDELRECORDFROMDB, "BeforeDelRecordFromDB", {"iRowIndex", "bYesDel", "bHandled"}, {I4, PBO, PBO}, nullptr},
        {"DBUpdateErrBeforeClose",
         EV_DBUPDATEERRBEFORECLOSE,
         "DBUpdateErrBeforeClose",
         {"szErrMsg", "bCanClose", "bHandled"},
         {BS, PBO, PBO},
         nullptr},
        {"ClickColumnHead", EV_CLICKCOLUMNHEAD, "ClickColumnHead", {"lCol"}, {I4}, "call ClickColumnHead(%d)"},
        {"DblClkColumnHead", EV_DBLCLKCOLUMNHEAD, "DblClkColumnHead", {"lCol"}, {I4}, "call DblClkColumnHead(%d)"},
        {"OnListBoxNeedData", EV_ONLISTBOXNEEDDATA, "OnListBoxNeedData", {"lRow", "lCol", "hWndListBox"}, {I4, I4, I4}, "call OnListBoxNeedData(%d, %d, %d)"},
        {"OnCellNeedData", EV_ONCELLNEEDDATA, "OnCellNeedInput", {"lRow", "lCol"}, {I4, I4}, "call OnCellNeedInput(%d, %d)"},
        {"OnPrintSetupChange", EV_ONPRINTSETUPCHANGE, "PrintSetupChange", {}, {}, "call PrintSetupChange"},
    };
    return table;
}

// A linear scan, because the ids cannot serve as indexes: the mouse and key events have negative
// ones. -602 finds KeyDown, while an id without a row gives nullptr, on which RunForEvent runs
// nothing.
const GridEventInfo* FindGridEvent(DISPID dispid)
{
    for (const GridEventInfo& e : GridEventTable())
        if (e.dispid == dispid)
            return &e;
    return nullptr;
}

// Compares the script name, not the interface name: "TopLeftChanged" finds its row,
// "LEFT_TOPChanged" does not.
const GridEventInfo* FindGridEventByScriptName(const char* scriptName)
{
    // strcmp must not be given a null pointer, so a null name counts as not found.
    if (!scriptName)
        return nullptr;
    for (const GridEventInfo& e : GridEventTable())
        if (std::strcmp(e.scriptName, scriptName) == 0)
            return &e;
    return nullptr;
}

}  // namespace mxgrid
