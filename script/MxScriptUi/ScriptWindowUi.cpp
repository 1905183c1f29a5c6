// The engine's host interface on the window layer: each dialog of the engine
// runs as its window, modally and without an owner of its own choosing.
#include "ScriptWindowUi.h"

#include "ScriptDialogWindows.h"

int CScriptWindowUi::ShowErrorDialog(CScriptErrorDlg& dlg)
{
    CScriptErrorWindow wnd(dlg);
    return static_cast<int>(wnd.DoModal());
}

int CScriptWindowUi::ShowInputDialog(CScriptInputDlg& dlg)
{
    CScriptInputWindow wnd(dlg);
    return wnd.DoModal() == IDOK ? IDOK : IDCANCEL;
}

int CScriptWindowUi::ShowMessageBox(const CString& text, const CString& caption, UINT style)
{
    return ::MessageBox(nullptr, text, caption, style);
}

void CScriptWindowUi::GetScreenSize(int& cx, int& cy)
{
    cx = ::GetSystemMetrics(SM_CXSCREEN);
    cy = ::GetSystemMetrics(SM_CYSCREEN);
}

void mx::InstallScriptWindows(CScriptEngine& engine)
{
    static CScriptWindowUi ui;
    engine.SetUi(&ui);
}
