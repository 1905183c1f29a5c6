// Column tests and added columns of older account-set databases, shared by
// the start-up and the upgrades on opening.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

// Whether "Select * From <table>" on the current database has a column of
// that name (searched from the last column to the first). Names compare
// without ASCII letter case: identifiers are matched so, and one engine
// reports them in lower case. 1 found, 0 not found, -1 the columns could not
// be read.
MX_API int ErpFieldExists(const char* lpszTable, const char* lpszField);

// Adds RecpEnter.nRow to the current database when it lacks it. FALSE only
// when the column was missing and could not be added: "更新字段失败" has
// been shown (caption "翎澈财务软件", error icon) and quit 27 posted.
MX_API BOOL ErpAddRecpEnterRow();
