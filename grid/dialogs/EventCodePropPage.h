// CEventCodePropPage: the grid's page for the script code of its events and
// its global code, and the switch that runs them. It reaches the grid only
// through its dispatch interface: GetEventCode/SetEventCode by name and the
// property EnableScript through the page exchange.
#pragma once

#include "MxExport.h"
#include "PropertyFrame.h"

class MX_API CEventCodePropPage : public COlePropertyPage
{
public:
    enum {
        IDD = 105,
        IDC_EVENT = 232,
        IDC_CODE = 234,
        IDC_HEAD = 237,
        IDC_END = 238,
        IDC_ENABLE = 239,
    };
    static constexpr const char* kClsid = "{A1D15170-65D7-11D3-88DA-00805FB6680E}";
    static constexpr const char* kProgId = "Quadrille.CEventCodePropPage";

    // The events in the order they are added to the (sorted) list.
    static constexpr int kEventCount = 17;
    static LPCSTR EventName(int nIndex);
    // The procedure head shown above the code of an event (names compared
    // without regard to case); empty for a name of no event.
    static CString HeadOf(LPCSTR lpszEvent);

    CEventCodePropPage();

    CString m_strEvent;
    CString m_strCode;
    int m_bEnableScript = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CString LoadCode(const CString& strEvent);
    // Puts the code text into the edit without marking the page changed.
    void ShowCode();
    void OnEventChosen();
    BOOL m_bFilling = FALSE;
};
