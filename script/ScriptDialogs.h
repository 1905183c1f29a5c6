// The error report and the input box of the engine. They are thin classes:
// their members are those of the two dialog resources, and DoModal hands
// them to the host's IScriptUi, which shows them in a window.
#pragma once

#include "CString.h"
#include "MxExport.h"
#include "ScriptProfile.h"
#include "ScriptUi.h"

// Resource 131: read-only multi-line edit 1000 with the report, button 1.
class MX_API CScriptErrorDlg
{
public:
    enum { IDD = 131,
           IDC_REPORT = 1000 };
    CScriptErrorDlg(const ScriptProfile& profile, IScriptUi* ui);
    int DoModal();

    CString m_strReport;
    const ScriptProfile& m_profile;

private:
    IScriptUi* m_pUi;
};

// Resource 133: edit 1003 (the value), static 1004 (the prompt), OK, Cancel.
class MX_API CScriptInputDlg
{
public:
    enum { IDD = 133,
           IDC_VALUE = 1003,
           IDC_PROMPT = 1004,
           kWidth = 500,
           kHeight = 165 };
    CScriptInputDlg(const ScriptProfile& profile, IScriptUi* ui);
    void SetTitle(const CString& title) { this->title = title; }
    void SetPosition(int nX, int nY)
    {
        x = nX;
        y = nY;
    }
    int DoModal();

    int x = 0;
    int y = 0;
    CString title;
    CString value;
    CString prompt;
    const ScriptProfile& m_profile;

private:
    IScriptUi* m_pUi;
};
