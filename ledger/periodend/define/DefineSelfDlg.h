// The custom transfer definitions: the window CTDefineSelfDlg (自定义转帐设置,
// template 586) over the custom transfers of the store, the directory
// dialogs of a header (转帐目录, template 970: CTDirectoryAddDlg adds it,
// CTDirectoryModifyDlg returns the edited values), and the line dialogs:
// CTEntryCodeDlg (1108) the account, CTSelfEntryDlg (1107) the line with
// its formulas (built by the formula wizard, checked by the formula
// language), CTDeleteEntryDlg (1021) what to delete. The lines of the shown
// transfer are edited on the sheet and saved, header and lines, in one
// store transaction whenever the user leaves the transfer.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "TransferStore.h"
#include "VCF1.h"

// The frequency list of the directory: "", 每月一次, 每年一次.
namespace mx::termdeal {
MX_API short DirectoryInterval(int nIndex);
MX_API int DirectoryIndex(short nInterval);
}  // namespace mx::termdeal

class MX_API CTDirectoryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 970 };
    enum : UINT { IDC_NUMBER = 2133,
                  IDC_DIGEST = 2135,
                  IDC_PICK_DIGEST = 2038,
                  IDC_SIGN = 2216,
                  IDC_DOCU = 10331,
                  IDC_INTERVAL = 8050 };
    CTDirectoryDlg(const char* lpszCaption, CWnd* pParent);

    CString m_strNumber, m_strDigest, m_strSignName;
    int m_nDocu = 0;
    int m_nInterval = 0;  // list index
    CString m_strSign;    // the chosen category's sign
    CComboBox m_cbSign, m_cbInterval;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPickDigest();
    // The common checks of OK: false after the message (focus on its field).
    bool CheckFields(LONG lExceptAutoId, bool bCheckNumber);
    bool Refuse(const char* lpszText, UINT nFocus);
    CString m_strCaption;
    DECLARE_MESSAGE_MAP()
};

class MX_API CTDirectoryAddDlg : public CTDirectoryDlg
{
public:
    explicit CTDirectoryAddDlg(CWnd* pParent = nullptr) : CTDirectoryDlg("转帐目录增加", pParent) {}
    LONG m_lId = 0;  // the header inserted

protected:
    void OnOK() override;
};

class MX_API CTDirectoryModifyDlg : public CTDirectoryDlg
{
public:
    explicit CTDirectoryModifyDlg(CWnd* pParent = nullptr) : CTDirectoryDlg("转帐目录修改", pParent) {}
    LONG m_lAutoId = 0;  // the transfer modified

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString m_strShown;
};

class MX_API CTEntryCodeDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1108 };
    enum : UINT { IDC_CODE = 8226,
                  IDC_PICK = 8227 };
    explicit CTEntryCodeDlg(CWnd* pParent = nullptr);
    CString m_strCode;
    LONG m_lCodeId = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnPick();
    DECLARE_MESSAGE_MAP()
};

class MX_API CTSelfEntryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1107 };
    enum : UINT { IDC_CODE = 8226,
                  IDC_DIGEST = 8148,
                  IDC_DEPT = 10350,
                  IDC_ITEM = 2117,
                  IDC_DIRECT = 8287,
                  IDC_FORMULA = 10380,
                  IDC_FGN_FORMULA = 8286,
                  IDC_NUM_FORMULA = 8288,
                  IDC_PICK_DIGEST = 8149,
                  IDC_PICK_DEPT = 8049,
                  IDC_PICK_ITEM = 8052,
                  IDC_WIZARD = 8053,
                  IDC_FGN_WIZARD = 8054,
                  IDC_NUM_WIZARD = 8055 };
    explicit CTSelfEntryDlg(CWnd* pParent = nullptr);

    LONG m_lCodeId = 0;
    CString m_strCode, m_strDigest, m_strDept, m_strItem;
    int m_nDirect = -1;  // 0 借, 1 贷
    CString m_strFormula, m_strFgnFormula, m_strNumFormula;
    LONG m_lDeptId = 0, m_lItemId = 0;  // resolved on OK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickDigest();
    void OnPickDept();
    void OnPickItem();
    void OnWizard(UINT nID);

private:
    bool Refuse(const char* lpszText, UINT nFocus);
    // The account's project item table ("" without a class, after its message).
    CString ItemTable();
    CString m_strAssBook;
    CComboBox m_cbDirect;
    DECLARE_MESSAGE_MAP()
};

class MX_API CTDeleteEntryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1021 };
    enum : UINT { IDC_CURRENT = 8144,
                  IDC_BY_CODE = 8145,
                  IDC_CODE = 8146 };
    explicit CTDeleteEntryDlg(CWnd* pParent = nullptr);
    int m_nWhat = 0;  // 0 the current line, 1 by account
    CString m_strCode;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnWhat();
    DECLARE_MESSAGE_MAP()
};

class MX_API CTDefineSelfDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 586 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001,
                  IDC_NUMBERS = 8011,
                  IDC_DIGESTS = 10370,
                  IDC_SIGN = 8041,
                  IDC_INTERVAL = 10340,
                  IDC_DOCU = 10350,
                  IDC_USER = 10380 };
    explicit CTDefineSelfDlg(CWnd* pParent = nullptr);

    void LoadTransfers();
    void ShowTransfer(int nIndex);
    // Saves the shown transfer's lines when they changed: refused (false,
    // after the message) while only one side has lines.
    bool SaveLines();
    void OnAddTransfer();
    void OnModifyTransfer();
    void OnDeleteTransfer();
    void OnAddLine();
    void OnDeleteLines();
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnToggle();
    void OnNavigate(UINT nID);
    void OnSelChangeNumbers();
    void OnSelChangeDigests();
    void OnExit();
    // 50000 print (0), 50001 preview (1).
    int Print(int bPreview);

    CVCF1 m_sheet;
    CComboBox m_cbNumbers, m_cbDigests;
    std::vector<mx::termdeal::CTransfer> m_transfers;
    int m_nCurrent = -1;
    bool m_bChanged = false;
    bool m_bNames = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { SaveLines(); }
    void OnCancel() override { SaveLines(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    void OnCommandRow(UINT nID);

private:
    void ShowLines();
    void EnableTools();
    // The transfer chosen in the combo shown, after the current one's lines
    // are saved; the combo goes back to the current one when they cannot be.
    void ShowChosenTransfer(CComboBox& combo);
    // Runs the line dialogs on line (new when null); true on OK.
    bool EditLine(mx::termdeal::CTransferLine& line, bool bNew);
    mx::termdeal::CTransfer* Current();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
