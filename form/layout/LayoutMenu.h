// The design context menu (menu 202): its command ids, and the table
// through which the parts of the control that own a command (sheets,
// files, dialogs) bind it.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

class CTableCtrl;

#define IDR_FORM_DESIGNMENU 202

enum : UINT {
    ID_FORM_CELLPROP = 32768,
    ID_FORM_FORMPROP = 32769,
    ID_FORM_OPEN = 32770,
    ID_FORM_SAVE = 32771,
    ID_FORM_SAVEAS = 32772,
    ID_FORM_ADDROW = 32773,
    ID_FORM_ADDCOL = 32774,
    ID_FORM_DELROW = 32775,
    ID_FORM_DELCOL = 32776,
    ID_FORM_MERGE = 32777,
    ID_FORM_SPLIT = 32778,
    ID_FORM_SORTORDER = 32782,
    ID_FORM_NUMBERORDER = 32783,
    ID_FORM_EQUALWIDTH = 32784,
    ID_FORM_EQUALHEIGHT = 32785,
    ID_FORM_NEW = 32787,
    ID_FORM_SPECPROP = 32794,
    ID_FORM_DISPLAY_NAME = 32800,
    ID_FORM_DISPLAY_ORDER = 32801,
    ID_FORM_DISPLAY_NORMAL = 32805,
    ID_FORM_DISPLAY_LAST = 32814,
    ID_FORM_CTRLPROP = 32815
};

// Runs one command of the menu on the control.
using DesignCommandFn = void (*)(CTableCtrl& ctrl);

// Binds (or rebinds) a command id; the layout binds the editing, display
// and tab-order commands itself.
MX_API void RegisterDesignCommand(UINT nID, DesignCommandFn fn);
MX_API DesignCommandFn FindDesignCommand(UINT nID);

struct MX_API CDesignCommandRegistrar
{
    CDesignCommandRegistrar(UINT nID, DesignCommandFn fn) { RegisterDesignCommand(nID, fn); }
};

// The display mode a display command sets, or -1 for another id.
MX_API int DisplayModeOfCommand(UINT nID);
