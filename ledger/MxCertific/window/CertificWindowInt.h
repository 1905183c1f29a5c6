// What the entry window's files share among themselves: its colours, the
// command table look-up and the tool-bar pictures.
#pragma once

#include "CertificLook.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"

class CCertificMakeoddDlg;
struct CToolBarInfo;

// One entry mode: its tool bar (the narrow one for screens under 800
// pixels), the vouchers it shows, how the add-voucher step fills the window
// and whether the exit asks to save.
struct CCertificEntryMode
{
    const CToolBarInfo* pBar;
    int nBar;
    const CToolBarInfo* pNarrowBar;  // null: the same bar on every screen
    int nNarrowBar;
    const char* pszCondition;
    void (*fill)(CCertificMakeoddDlg& dlg);
    bool bAskOnExit;
};

// One command: its id, whether the line is checked first (ChangeStatus and
// ValidAssistant), and its handler (null: the command does nothing yet).
struct CCertificCommand
{
    UINT nID;
    bool bChecked;
    void (CCertificMakeoddDlg::*pfn)();
};

namespace mx::certific {

const CCertificCommand* FindCertificCommand(UINT nID);

}  // namespace mx::certific
