// The account print dialog "打印": a code range and a level range for the
// account report, printed or previewed without closing the dialog.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"

class CSpinButtonCtrl;

class MX_API CBursarPrintDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1081,
           IDC_FROM = 10330,
           IDC_TO = 10331,
           IDC_LEVEL_FROM = 10332,
           IDC_LEVEL_TO = 10333,
           IDC_SPIN_FROM = 8257,
           IDC_SPIN_TO = 8258,
           IDC_PICK_FROM = 8031,
           IDC_PICK_TO = 8032,
           IDC_PRINT = 8045,
           IDC_PREVIEW = 8049 };
    explicit CBursarPrintDlg(CWnd* pParent = nullptr);

    CString m_strFrom, m_strTo;
    int m_nLevelFrom = 1, m_nLevelTo = 1;
    int m_nLevels = 1;  // digits of sGrade

    void OnPrint();
    void OnPreview();
    void OnPickFrom();
    void OnPickTo();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()

private:
    void Produce(int bPreview);
    void Pick(CString& target);
    CSpinButtonCtrl* Spin(UINT nID);
};
