// The corresponding transfer definitions: the list window CTDefineParallelDlg
// (对应结转设置, template 587) and its add and modify dialog CTParallelAddDlg
// (对应结转增加, template 1077). The pair check of an in-account and an
// out-account (detail accounts or parents of the same shape) is apart from
// the dialog. Every write goes through the transfer store; a modification
// writes a new definition and deletes the old one in one transaction.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "VCF1.h"

class CMqCwDB;

namespace mx::termdeal {

// Which field a refused pair names.
enum class EPairField {
    None,
    InAccount,
    OutAccount,
};

// Checks an in-account and an out-account code as a corresponding pair:
// both exist, neither keeps person or unit accounts, both detail accounts or
// both parents, not the same, and their detail accounts pair by their codes
// below the two with the same department and project accounting. true, or
// false with the message (empty when a read failed) and the field.
MX_API bool CheckParallelPair(CMqCwDB* pDB, const CString& strIn, const CString& strOut, CString& strMessage,
                              EPairField& field);

}  // namespace mx::termdeal

class MX_API CTParallelAddDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1077 };
    enum : UINT { IDC_NUMBER = 8057,
                  IDC_IN = 8251,
                  IDC_PICK_IN = 8252,
                  IDC_OUT = 10331,
                  IDC_PICK_OUT = 8253,
                  IDC_SIGN = 8242,
                  IDC_DOCU = 10350,
                  IDC_INTERVAL = 8188 };
    explicit CTParallelAddDlg(CWnd* pParent = nullptr);

    // Modify mode: the definition's lAutoId (0: add) and its values.
    LONG m_lOldAutoId = 0;
    CString m_strNumber, m_strIn, m_strOut, m_strSign;
    int m_nDocu = 0;
    int m_nInterval = 0;  // list index: 0 blank, 1 每年一次, 2 每月一次
    CComboBox m_cbSign, m_cbInterval;
    LONG m_lAutoId = 0;  // the definition written

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnPickIn();
    void OnPickOut();

private:
    void Refuse(const char* lpszText, UINT nFocus);
    CString m_strShown;  // the number at the start
    DECLARE_MESSAGE_MAP()
};

class MX_API CTDefineParallelDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 587 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001 };
    explicit CTDefineParallelDlg(CWnd* pParent = nullptr);

    void Load();
    void OnAdd();
    void OnModify();
    void OnDelete();
    void OnToggle();
    void OnExit();
    // 50000 print (0), 50001 preview (1).
    int Print(int bPreview);
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnMouseMoveSheet(short nButton, short nShift, LONG x, LONG y);
    // Opens row r for modification.
    void ModifyRow(LONG nRow);

    CVCF1 m_sheet;
    int m_nRows = 0;
    bool m_bNames = false;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { OnExit(); }
    void OnCancel() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    void OnCommandRow(UINT nID);

private:
    void EnableTools();
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
