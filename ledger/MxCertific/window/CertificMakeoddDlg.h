// The voucher entry window (填制凭证, dialog 212): hosts the two voucher
// forms, routes toolbar commands, keys and form events to the entry handler
// and the model, and keeps the window-level rules (only the maker deletes or
// voids, other modules' vouchers stay, a line's cash-flow split adds up, an
// audited or voided voucher is not saved again).
#pragma once

#include "CertificMakeoddHandle.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxFormCtl.h"
#include "MxList.h"
#include "Process.h"

class MX_API CCertificMakeoddDlg : public CMxResultDialog, public CProcess, public CCertificPromptHost
{
public:
    explicit CCertificMakeoddDlg(CWnd* pParent = nullptr);
    ~CCertificMakeoddDlg() override;

    void SetPrompt1Text(const char* lpszText, COLORREF crText) override;
    BOOL ValidAssistant();
    void ChangeStatus();
    int GetSavePromptFalg() const { return 1; }
    void GetCertificMessage() {}

    // Set by callers before DoModal: 0 entry, 1 generation from the lists,
    // 2 the fixed-assets application's vouchers.
    int m_nEntryMode = 0;
    CPtrList* m_pGenMainList = nullptr;  // _UnregMainInfo*, owned
    CPtrList* m_pGenSubList = nullptr;   // _UnregSubInfo*, owned

    CCertificMakeoddHandle* m_pMakeoddHandle = nullptr;
    CMakeCertific* m_pMakeCertific = nullptr;
    CMxForm m_ctrlCertific;    // 8138
    CMxForm m_ctrlCertificFr;  // 8154
};
