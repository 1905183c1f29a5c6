// The modify dialog of a multi-column ledger (修改多栏帐): the ledger's
// account, name and remark, and its column list, changed through a form
// whose commands take two presses (增加/添加, 修改/确定, 删除/取消). 返回
// asks whether to save and rewrites the ledger through the definition store
// in one transaction; on any failure the stored ledger stays whole and the
// dialog stays open.
#pragma once

#include "CString.h"
#include "ControlHost.h"
#include "MultiColStore.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "MxWinTypes.h"

class MX_API CMultiModifyDlg : public CMxMiddleDialog
{
public:
    enum { IDD = 1060 };
    enum : UINT { IDC_LEDGER_CODE = 8228,
                  IDC_LEDGER_NAME = 8229,
                  IDC_LEDGER_MEMO = 8058,
                  IDC_COL_CODE = 8226,
                  IDC_VIEW = 8227,
                  IDC_COL_TITLE = 2111,
                  IDC_DEBIT = 8230,
                  IDC_CREDIT = 8231,
                  IDC_BY_AMOUNT = 8232,
                  IDC_BY_BALANCE = 8233,
                  IDC_OUT_AMOUNT = 8234,
                  IDC_OUT_FOREIGN = 8235,
                  IDC_OUT_QTY = 8236,
                  IDC_ADD = 8237,
                  IDC_MODIFY = 2005,
                  IDC_DELETE = 2003,
                  IDC_GRID = 8214,
                  IDC_UP = 10004,
                  IDC_DOWN = 10005 };
    enum { kColDirect,
           kColCode,
           kColTitle,
           kColMethod,
           kColOut,
           kColumns };

    explicit CMultiModifyDlg(CWnd* pParent = nullptr);

    // The ledger: by number when set, else the first ledger of m_strName.
    LONG m_lMultiId = 0;
    CString m_strCode, m_strName, m_strMemo;  // the three ledger edits
    CString m_strColCode, m_strColTitle;      // the column form
    int m_nDirect = 0;                        // 0 借, 1 贷
    int m_nMethod = 0;                        // 0 金额, 1 余额
    int m_bOutAmount = 1, m_bOutForeign = 0, m_bOutQty = 0;

    CMxGrid m_grid;
    CMultiColDef m_def;  // the ledger as read when the dialog opened
    BOOL m_bFound = FALSE;
    LONG m_nSelRow = -1;
    BOOL m_bAddIdle = TRUE, m_bModifyIdle = TRUE, m_bFormOpen = FALSE, m_bColumnsChanged = FALSE;

    void OnAddColumn();
    void OnModifyColumn();
    void OnDeleteColumn();
    void OnMoveUp();
    void OnMoveDown();
    void OnViewAccount();
    void OnSelectCell(LONG lRow, LONG lCol);

    void LoadColumns();
    void ShowColumn(LONG lRow);
    void WriteColumnRow(LONG lRow);
    void EnableColumnFields(BOOL bForm);
    // The rows as columns to store; FALSE when a code names no account.
    BOOL SaveColumns(std::vector<_MultiSubInfo>& columns);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    // Checks the form for a row other than lExcept; FALSE with the message shown.
    BOOL CheckForm(LONG lExcept);
    void CloseForm();
    void Enable(UINT nId, BOOL bEnable);
    void SwapRows(LONG a, LONG b);
    BOOL Refuse(const char* lpszText, UINT nFocus);
};
