// CErpMagDialog, the base of every child dialog of the management window:
// the program's colours for its controls, the flat look of its combo boxes,
// and OK or cancel (Enter, Escape) closing the whole management window.
#pragma once

#include "Dialog.h"
#include "MxExport.h"

class MX_API CErpMagDialog : public CDialog
{
public:
    explicit CErpMagDialog(UINT nIDTemplate) : CDialog(nIDTemplate, nullptr) {}

    // The colour of each role, and the combo-box look drawn into a DC.
    static void PaintComboLook(CDC* pDC, const CRect& rc);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
};
