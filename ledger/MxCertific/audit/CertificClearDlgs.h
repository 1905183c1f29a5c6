// The month dialog (整理, dialog 155: renumbering one month, or the month of
// a batch audit), the voided-voucher dialog (dialog 156: deletes the voided
// vouchers the operator marks, then renumbers) and the voucher date dialog
// (dialog 1090: the date of a voucher to be made, checked before it closes).
#pragma once

#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "OleDateTime.h"
#include "UsefulCombox.h"

class CMakeCertific;

class MX_API CCertificClearDlg : public CMxQueryDialog
{
public:
    enum { IDD = 155,
           IDC_MONTH = 8022,
           IDC_LABEL = 1013 };
    explicit CCertificClearDlg(CWnd* pParent = nullptr);
    ~CCertificClearDlg() override;

    int m_nMode = 1;                    // 1 renumbering, 0 the month of a batch audit
    int m_nPeroid = 0;                  // the chosen period (audit mode)
    CMakeCertific* m_pOwner = nullptr;  // the entry window's model (renumbering)
    CUsefulCombox m_comboMonth;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
};

class MX_API CInvalidCertificDlg : public CMxQueryDialog
{
public:
    enum { IDD = 156,
           IDC_GRID = 8310,
           IDC_ALL = 1047,
           IDC_NONE = 1048,
           IDC_LABEL = 1050 };
    explicit CInvalidCertificDlg(CWnd* pParent = nullptr);
    ~CInvalidCertificDlg() override;

    int m_nPeroid = 0;
    CMakeCertific* m_pOwner = nullptr;
    CMxGrid m_grid;  // row 0 the titles; a row per voided voucher, its lTieId as row data

    // Toggles the deletion mark of data row lRow.
    void ToggleRow(LONG lRow);
    void MarkAll(BOOL bMark);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnAll() { MarkAll(TRUE); }
    void OnNone() { MarkAll(FALSE); }
    void OnDblClickGrid(LONG lFlags, LONG lRow, LONG lCol);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    LONG m_nRows = 0;  // data rows
};

class MX_API CCertificDateDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1090,
           IDC_DATE = 2101,
           IDC_CALENDAR = 2001 };
    CCertificDateDlg(const char* lpszSign, CWnd* pParent = nullptr);
    ~CCertificDateDlg() override;

    CString m_strDate;      // the date text, at most 10 characters
    CString m_strSign;      // the voucher category of the date-order check
    COleDateTime m_dtDate;  // the parsed date after IDOK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCalendar();
    DECLARE_MESSAGE_MAP()
};
