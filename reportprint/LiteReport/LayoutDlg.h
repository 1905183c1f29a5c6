// The page layout dialog of the preview: margins, page head and foot with
// their heights and indents, and a small live picture of the page.
#pragma once

#include "Dialog.h"

#define IDD_RPT_LAYOUT 136

class MX_API CRptLayoutDlg : public CDialog
{
public:
    explicit CRptLayoutDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    // Tenths of a millimetre, in this order.
    int m_nTop = 0, m_nBottom = 0, m_nLeft = 0, m_nRight = 0;
    int m_nHeadHeight = 0, m_nFootHeight = 0, m_nHeadIndent = 0, m_nFootIndent = 0;
    int m_bHead = 0, m_bFoot = 0;

protected:
    void OnHeadClicked();
    void OnFootClicked();
    void OnEditChange();
    void OnTimer(UINT_PTR nID);
    DECLARE_MESSAGE_MAP()

private:
    void ApplyCheck(int nCheck, int nHeightId, int nSpinId, bool bHead);
    void DrawPicture();
    void ReadSpins();

    CRect m_rcPage;
    bool m_bInit = false;
};

// Registers the dialog templates of the preview's dialogs (once).
MX_API void RegisterLayoutTemplate();
