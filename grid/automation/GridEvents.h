// The grid's event interface _DMxGridEvents as one table (names, DISPIDs,
// parameter names and the names the event scripts use), in the interface's
// order: the event-script builder walks it where a type library would be
// walked, and the control fires its events by these DISPIDs.
#pragma once

#include <string>
#include <vector>

#include "MxExport.h"
#include "MxWinTypes.h"
#include "OleAuto.h"

namespace mxgrid {

enum GridEventId : DISPID {
    EV_GRIDEDITED = 1,
    EV_LBUTTONDOWN = 2,
    EV_LBUTTONUP = 3,
    EV_LBUTTONDBCLICK = 4,
    EV_RBUTTONUP = 5,
    EV_RBUTTONDBCLICK = 6,
    EV_SELECTCELL = 7,
    EV_RBUTTONDOWN = 8,
    EV_LEFT_TOPCHANGED = 9,
    EV_GRIDEDITING = 10,
    EV_SELECTTITLECELL = 11,
    EV_MOUSEMOVE = -606,
    EV_KEYDOWN = -602,
    EV_KEYUP = -604,
    EV_CLICKINCELL = 12,
    EV_ONCREATE = 13,
    EV_BEFOREPRINTPAGE = 14,
    EV_ONDBERROR = 15,
    EV_BEFOREDELRECORDFROMDB = 16,
    EV_DBUPDATEERRBEFORECLOSE = 17,
    EV_CLICKCOLUMNHEAD = 18,
    EV_DBLCLKCOLUMNHEAD = 19,
    EV_ONLISTBOXNEEDDATA = 20,
    EV_ONCELLNEEDDATA = 21,
    EV_ONPRINTSETUPCHANGE = 22
};

struct GridEventInfo
{
    const char* name;  // as the event interface names it
    DISPID dispid;
    const char* scriptName;  // the procedure's name in the event scripts
    std::vector<const char*> params;
    std::vector<VARTYPE> types;  // the declared types, by-reference ones with VT_BYREF
    // The script statement, a printf format over the event's values (all
    // integers; GridEdited's third is its cleaned text); nullptr: none runs.
    const char* statement;
};

// Every event in the interface's order.
MX_API const std::vector<GridEventInfo>& GridEventTable();
// The row of an event, by DISPID or by script name (exact letter case);
// nullptr when there is none.
MX_API const GridEventInfo* FindGridEvent(DISPID dispid);
MX_API const GridEventInfo* FindGridEventByScriptName(const char* scriptName);

}  // namespace mxgrid
