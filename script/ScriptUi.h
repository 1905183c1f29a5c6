// What the engine shows to the user, behind one interface that the host
// installs: the error report, the input box, message boxes and the screen
// size. Without a host interface the engine runs headless.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "MxMessageBox.h"
#include "MxWinTypes.h"

class CScriptErrorDlg;
class CScriptInputDlg;

class MX_API IScriptUi
{
public:
    virtual ~IScriptUi() = default;
    // Runs the error report modally; returns the button that closed it.
    virtual int ShowErrorDialog(CScriptErrorDlg& dlg) = 0;
    // Runs the input box modally: IDOK (with dlg.value as typed) or IDCANCEL.
    virtual int ShowInputDialog(CScriptInputDlg& dlg) = 0;
    // A modal message box; returns the number of the button pressed.
    virtual int ShowMessageBox(const CString& text, const CString& caption, UINT style) = 0;
    virtual void GetScreenSize(int& cx, int& cy) = 0;
};

// The interface used when the host installs none: message boxes go to the
// platform's MessageBox (its presenter, test responder or event log); the
// error report is not shown, the input box is cancelled, the screen is
// 1024 x 768.
MX_API IScriptUi& HeadlessScriptUi();
