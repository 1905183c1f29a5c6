// The components a form may host in its control cells. A stored form names
// the component it wants; only the classes of this table are ever created
// from a form, every other name is kept with its state and never created.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

struct ControlAllowEntry
{
    LPCSTR pszName;     // shown by the control chooser
    LPCSTR pszProgId;   // the ProgID a form stores (nullptr: by class id only)
    LPCSTR pszClsid;    // class id text "{...}" (nullptr: by ProgID only)
    LPCSTR pszLibrary;  // the control library the class comes from, by its Windows name
};

// The table, in the order the chooser lists it; *pnCount gets its length.
MX_API const ControlAllowEntry* GetControlAllowList(int* pnCount);
// The row that a stored name (a ProgID without regard to letter case, or a
// class id text) names; nullptr when the name is off the list.
MX_API const ControlAllowEntry* FindAllowedControl(LPCSTR pszProgIdOrClsid);
inline BOOL IsControlAllowed(LPCSTR pszProgIdOrClsid) { return FindAllowedControl(pszProgIdOrClsid) ? TRUE : FALSE; }
