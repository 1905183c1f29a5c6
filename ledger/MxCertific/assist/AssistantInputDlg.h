// The auxiliary-accounting input of one voucher line (dialog 1032): the
// fields the line's account requires, validated on OK and written into the
// line record. A caption-less rounded panel dragged by the mouse.
#pragma once

#include "CString.h"
#include "CertificInfo.h"
#include "MxDialog.h"
#include "MxExport.h"

class MX_API CAssistantInputDlg : public CMxQueryDialog
{
public:
    explicit CAssistantInputDlg(CWnd* pParent = nullptr);
    ~CAssistantInputDlg() override;

    // Inputs, set between construction and DoModal.
    CCertificInfo* m_pCertific = nullptr;  // its dtBill limits the business date
    CCertificSubPageInfo* m_pSubPage = nullptr;
    int m_nLineIndex = -1;  // 0 to 4
    CString m_strCode;      // the account code

    // 1 after a successful start, 0 when the start cancelled the dialog.
    BOOL m_bStarted = FALSE;
};
