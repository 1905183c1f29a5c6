// The host interface of the script engine shown in real windows: the error
// report and the input box as modal dialogs of the window layer, message
// boxes through the layer's MessageBox and the screen size of the display.
#pragma once

#include "MxExport.h"
#include "ScriptEngine.h"
#include "ScriptUi.h"

class MX_API CScriptWindowUi : public IScriptUi
{
public:
    int ShowErrorDialog(CScriptErrorDlg& dlg) override;
    int ShowInputDialog(CScriptInputDlg& dlg) override;
    int ShowMessageBox(const CString& text, const CString& caption, UINT style) override;
    void GetScreenSize(int& cx, int& cy) override;
};

namespace mx {

// Makes the engine show its dialogs in windows from now on. The interface is
// one process-wide object, so it outlives every engine it is installed on.
MX_API void InstallScriptWindows(CScriptEngine& engine);

}  // namespace mx
