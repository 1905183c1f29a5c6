// The transfer voucher view (转帐凭证, template 1061): shows the voucher that
// a period-end transfer run built from its header and line records on the
// two voucher forms, lets the user open the header (date, category,
// attachments), confirm, print and save it as an unposted voucher. Saving,
// by its button or on exit, runs one checked save: the header checks, the
// balance, then the voucher module's save. A saved voucher stays saved: the
// save button is disabled and the exit closes without asking, so one run
// makes at most one voucher; a failed save keeps the view open.
#pragma once

#include "CString.h"
#include "CertificMakeoddHandle.h"
#include "ControlHost.h"
#include "DC.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxFormCtl.h"
#include "MxList.h"
#include "Process.h"

class CMakeCertific;

namespace mx::certific {

// The header checks of a transfer voucher before it is saved, in order: the
// date parses (else "日期非法", the header stays locked), lies in the
// business year, not after the clock, in the business month, in an open
// period, and (when the set demands date order) not before the latest
// voucher of its category in the month. false with the message otherwise.
MX_API bool CheckTransferHeader(const char* lpszDate, const char* lpszSign, CString& strMessage, bool& bReopen);
// Whether the period of the year and month is open (a zPeroid row not closed).
MX_API bool TransferPeriodOpen(int nYear, int nMonth);

}  // namespace mx::certific

class MX_API CTTransferCertificDlg : public CMxResultDialog, public CProcess, public CCertificPromptHost
{
public:
    enum { IDD = 1061,
           IDC_GROUP = 8001,
           IDC_FORM = 8138,
           IDC_FORM_FR = 8154,
           IDC_PROMPT = 8171 };
    static constexpr DWORD kHelpContext = 131662;

    // The lists stay the caller's.
    CTTransferCertificDlg(CPtrList* pMainList, CPtrList* pSubList, CWnd* pParent = nullptr);
    ~CTTransferCertificDlg() override;

    void SetPrompt1Text(const char* lpszText, COLORREF crText) override;

    void LockHeader();
    void UnlockHeader();
    void LockLines();

    // ---- commands ----
    void OnPrint();
    void OnPreview();
    void OnCheckSave();  // 50068
    void OnModify();     // 50004
    void OnConfirm();    // 50071
    void OnExit();       // 50010 and the close box
    void OnHelp();
    void OnHelpFinder();
    void OnAbout();
    void OnFirst();
    void OnPrev();
    void OnNext();
    void OnLast();

    // ---- form events ----
    void OnClickedForm(LPCSTR lpszCell);
    void OnValueChangedForm(LPCSTR lpszCell, LPCSTR lpszOld, LPCSTR lpszNew);
    void OnValueChangedFormFr(LPCSTR lpszCell, LPCSTR lpszOld, LPCSTR lpszNew);

    // Whether the voucher was saved.
    bool Saved() const { return m_bSaved; }
    // The form of the current display mode.
    CMxForm& ShownForm();

    CMxForm m_formNormal;   // 8138
    CMxForm m_formForeign;  // 8154
    CPtrList* m_pMainList;
    CPtrList* m_pSubList;
    CCertificMakeoddHandle* m_pHandle = nullptr;
    CMakeCertific* m_pCertific = nullptr;
    int m_bConfirmed = 0;
    int m_bEditable = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnCommandRow(UINT nID);

private:
    bool Balanced();
    // The header checks, the balance and the save; true when stored.
    bool CheckedSave();
    void EnableTool(UINT nID, BOOL bEnable);
    void ValueChanged(CMxForm& form, LPCSTR lpszCell);
    void FitForms();

    CBrush m_brBackground;
    bool m_bSaved = false;

    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
