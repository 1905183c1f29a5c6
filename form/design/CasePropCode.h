// CCasePropCode: the code page of the special sheet. It holds the cell's
// event code by event name while the sheet runs and shows one event's code
// at a time in its editor.
#pragma once

#include <map>

#include "Controls.h"
#include "PropertySheet.h"

class MX_API CCasePropCode : public CPropertyPage
{
    DECLARE_DYNAMIC(CCasePropCode)
public:
    CCasePropCode();

    // The form's "Global" code, for reference; the page does not show it.
    CString m_sGlobalCode;
    int m_nShownEvent = -1;  // combo index of the event in the editor
    CString m_sShownEvent;   // its name, empty for none
    // Event name to code text, filled by the cell.
    std::map<CString, CString> m_mapCode;
    CComboBox m_cbEvent;
    CString m_sCode;  // the editor's text

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnEventChosen();
};
