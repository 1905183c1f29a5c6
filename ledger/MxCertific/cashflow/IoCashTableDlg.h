// Cash-flow items of voucher lines: the item picker (dialog 153, exported
// for the books module), the split table of one line (dialog 151), and the
// opening of that table for the line selected on the entry form.
#pragma once

#include "CString.h"
#include "MakeCertific.h"
#include "MxDialog.h"
#include "MxExport.h"

class CCertificMakeoddHandle;

class MX_API CIoCashReference : public CMxQueryDialog
{
public:
    explicit CIoCashReference(CWnd* pParent = nullptr);
    ~CIoCashReference() override;
    CString m_strItemCode;  // read after IDOK
    CString m_strItemName;
};

class MX_API CIoCashTableDlg : public CMxQueryDialog
{
public:
    explicit CIoCashTableDlg(CWnd* pParent = nullptr);
    ~CIoCashTableDlg() override;
    CString m_strCodeText;                  // the line's account text
    CString m_strAmount;                    // the line's amount, "%.2f"
    CMxArray<CCashFlowRecord> m_arrIoCash;  // handed in; handed back after IDOK
};

// Opens the split table for the line of the selected cell of the shown form
// (the entry window's command 50091 and its automatic openings, bAuto set):
// copies the line's records in, and on "保存" replaces them in the model.
// IDOK when the model's records were replaced, else IDCANCEL (also when an
// automatic opening finds one record carrying the whole amount).
MX_API int RunLineIoCashTable(CWnd* pParent, CCertificMakeoddHandle* pHandle, BOOL bAuto);
