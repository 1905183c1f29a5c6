// The windows the pick dialogs' "编辑" buttons open belong to other modules
// and libraries; each is reached through one installable opener per kind.
// An opener not installed leaves the button disabled.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CSQLDB;

enum class PickEditorKind : int { Chart,
                                  Department,
                                  Person,
                                  Unit,
                                  ProjectItems,
                                  Count };

// What the opener needs of the dialog whose button was pressed.
struct CPickEditContext
{
    CSQLDB* pDataDB = nullptr;  // the dialog's account-set connection (own connections only)
    CSQLDB* pSetDB = nullptr;
    LONG lAccountId = 0;
    BOOL bOwnConnections = FALSE;
    CString strClassCode;  // project class of the item archive
};

// Runs the window modally with no parent; its DoModal result.
using PickEditor = INT_PTR (*)(const CPickEditContext& context);

// Installs (or, with nullptr, removes) the opener of a kind; the previous one.
MX_API PickEditor SetPickEditor(PickEditorKind kind, PickEditor editor);
MX_API PickEditor GetPickEditor(PickEditorKind kind);

// The chart-of-accounts window of the settings module, installed when that
// module loads.
inline PickEditor SetChartOfAccountsWindow(PickEditor editor) { return SetPickEditor(PickEditorKind::Chart, editor); }
