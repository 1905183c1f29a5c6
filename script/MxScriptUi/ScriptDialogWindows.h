// The two windows behind the engine's dialogs: the error report (template
// 131) and the input box (template 133), each built from the build's texts
// in the engine's profile. Tests drive them by these template ids.
#pragma once

#include "DC.h"
#include "Dialog.h"
#include "ScriptDialogs.h"

class MX_API CScriptErrorWindow : public CDialog
{
    DECLARE_DYNAMIC(CScriptErrorWindow)
public:
    enum {
        IDD = CScriptErrorDlg::IDD,
        IDC_ICON = 132,
        IDC_LINE1 = 1001,
        IDC_LINE2 = 1002
    };
    explicit CScriptErrorWindow(CScriptErrorDlg& dlg);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CScriptErrorDlg& m_dlg;
    CBitmap m_icon;
};

class MX_API CScriptInputWindow : public CDialog
{
    DECLARE_DYNAMIC(CScriptInputWindow)
public:
    enum {
        IDD = CScriptInputDlg::IDD
    };
    explicit CScriptInputWindow(CScriptInputDlg& dlg);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void LayOut();
    CScriptInputDlg& m_dlg;
};
