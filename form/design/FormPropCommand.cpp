// The designer's form properties command: the form's variables, code, print
// scales, states and background colour shown in the form property sheet
// and taken back after OK (a variable named like a cell is dropped with the
// name message); the form-level code is reloaded in any case.
#include "LayoutMenu.h"
#include "MxMessageBox.h"
#include "ScriptEngine.h"
#include "TablePropSheet.h"
#include "TableCtrl.h"

namespace {

CTablePropValues ValuesOf(const CTableCtrl& ctrl)
{
    CTablePropValues v;
    v.m_variables = ctrl.m_variables;
    v.m_code = ctrl.m_formCode;
    v.m_bExecScript = ctrl.m_bExecScript;
    v.m_crBack = ctrl.m_clrBack;
    v.m_fScaleX = ctrl.m_fScaleX;
    v.m_fScaleY = ctrl.m_fScaleY;
    v.m_bReadOnly = ctrl.m_bReadOnly;
    v.m_bRuntime = ctrl.GetRuntimeState();
    return v;
}

}  // namespace

void ApplyFormProperties(CTableCtrl& ctrl, const CTablePropValues& v)
{
    ctrl.m_variables.clear();
    for (const auto& [name, value] : v.m_variables) {
        if (ctrl.FindCell(name)) {
            CString msg;
            msg.Format("名字 \"%s\" 已经指定给了另外一个单元格。\n请选择一个新名字。", name.GetString());
            AfxMessageBox(msg, MB_OK | MB_ICONEXCLAMATION);
            continue;
        }
        ctrl.m_variables[name] = value;
    }
    for (const auto& [event, code] : v.m_code)
        ctrl.m_formCode[event] = code;
    ctrl.m_bExecScript = v.m_bExecScript;
    ctrl.m_bReadOnly = v.m_bReadOnly;
    ctrl.m_fScaleX = v.m_fScaleX;
    ctrl.m_fScaleY = v.m_fScaleY;
    if (v.m_crBack != ctrl.m_clrBack) {
        ctrl.m_clrBack = v.m_crBack;
        if (ctrl.GetSafeHwnd())
            ctrl.Invalidate();
    }
    if (v.m_bRuntime != ctrl.GetRuntimeState())
        ctrl.SetRuntimeState(v.m_bRuntime);
}

namespace {

void FormProperties(CTableCtrl& ctrl)
{
    CTablePropSheet sheet(&ctrl);
    CTablePropValues v = ValuesOf(ctrl);
    sheet.FillFrom(v);
    if (sheet.DoModal() == IDOK) {
        sheet.ApplyTo(v);
        ApplyFormProperties(ctrl, v);
    }
    // The form-level code goes to the engine again, OK or not.
    if (CScriptEngine* pScript = ctrl.GetScript())
        pScript->SetScript(ctrl.m_formCode["Global"]);
}

const CDesignCommandRegistrar kFormProperties(ID_FORM_FORMPROP, &FormProperties);

}  // namespace
