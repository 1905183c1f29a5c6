// CPropEditorPropPage, the property list's page "普通" in design
// environments: the row margin (0 to 500) bound to "RowMargin", and the
// grid-line style chosen from a list, which sets the process's style
// directly.
#pragma once

#include "PropertyFrame.h"

enum : UINT {
    IDD_PROPPAGE_PROPEDITOR = 200,
    IDS_PROPPAGE_PROPEDITOR_CAPTION = 200,
    IDC_PP_ROWMARGIN = 227,
    IDC_PP_LINESTYLE = 235
};

class MX_API CPropEditorPropPage : public COlePropertyPage
{
public:
    CPropEditorPropPage();

    static bool Register();
    static bool Unregister();

    LONG m_nRowMargin = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
