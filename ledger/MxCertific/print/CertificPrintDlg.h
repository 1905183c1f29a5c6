// CCertificPrintDlg, the voucher print dialog (凭证打印, template 1101): a
// range of posted or unposted vouchers by date, maker, auditor, category and
// number, loaded onto two hidden voucher forms and printed or previewed
// through the voucher model's print entry.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "DC.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxFormCtl.h"
#include "OleDateTime.h"
#include "Process.h"

class CCertificMakeoddHandle;
class CMakeCertific;

class MX_API CCertificPrintDlg : public CMxQueryDialog, public CProcess
{
public:
    enum { IDD = 1101,
           IDC_GROUP = 8001,
           IDC_FIRST_DATE = 8010,
           IDC_LAST_DATE = 8012,
           IDC_FIRST_CAL = 8016,
           IDC_LAST_CAL = 8017,
           IDC_MAKER = 2213,
           IDC_AUDITOR = 2208,
           IDC_SIGN = 2210,
           IDC_FIRST_NO = 10720,
           IDC_LAST_NO = 1018,
           IDC_POSTED = 1005,
           IDC_UNPOSTED = 1006,
           IDC_PREVIEW = 1002,
           IDC_FORM = 8138,
           IDC_FORM_FR = 8154 };

    explicit CCertificPrintDlg(CWnd* pParent = nullptr);
    ~CCertificPrintDlg() override;

    // The condition of the vouchers the controls choose, into
    // m_strCondition; FALSE (the focus on the field) when a voucher number
    // is not made of digits.
    BOOL BuildCondition();
    // Loads the chosen vouchers onto the hidden forms: their count.
    int LoadCertific();

    COleDateTime m_dtFirst;
    COleDateTime m_dtLast;
    CString m_strCondition;
    CComboBox m_comboMaker;
    CComboBox m_comboAuditor;
    CComboBox m_comboSign;
    CMxForm m_formNormal;   // 8138
    CMxForm m_formForeign;  // 8154
    CCertificMakeoddHandle* m_pMakeoddHandle = nullptr;
    CMakeCertific* m_pMakeCertific = nullptr;
    CBitmap m_bmCalendar[2];  // the calendar buttons: up, pressed

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPreview();
    void OnKillFocusFirstNo() { CheckNumberField(IDC_FIRST_NO); }
    void OnKillFocusLastNo() { CheckNumberField(IDC_LAST_NO); }
    void OnFirstCalendar() { PickDate(IDC_FIRST_CAL, m_dtFirst); }
    void OnLastCalendar() { PickDate(IDC_LAST_CAL, m_dtLast); }
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    DECLARE_MESSAGE_MAP()

private:
    // Prints (FALSE) or previews the chosen vouchers; FALSE when none matched.
    BOOL PrintChosen(BOOL bPreview);
    void ReleaseModel();
    void CheckNumberField(int nID);
    void PickDate(int nButton, COleDateTime& dt);
    void ShowDates();
    void FillOperators();
    void FillSigns();
};

namespace mx::certific {

// The last day of the month of the date (the default last date of the print range).
MX_API COleDateTime LastDayOfMonth(int nYear, int nMonth);

}  // namespace mx::certific
