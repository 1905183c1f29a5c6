// The period profit-and-loss transfer setup CTDefineCourceDlg (期间损益结转设置,
// template 599): one kind-30 transfer per detail profit-and-loss account, each
// into a detail account under the current-year profit account (byTrans 1),
// edited on the sheet. A typed or picked cell, a frequency chosen, a deleted
// row: each written at once through the transfer store in one transaction.
// The whole sheet with the profit account's mark is saved in one transaction
// on the first press in the sheet after the profit account changed, and at
// exit while the profit account or the category differs from the stored
// one; a row lacking either account refuses the save.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "ToolTipCtrl.h"
#include "VCF1.h"

class MX_API CTDefineCourceDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 599 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001,
                  IDC_SIGN = 2210,
                  IDC_PROFIT = 2116,
                  IDC_PICK_PROFIT = 2008 };
    // The sheet's columns: four shown, the ids, codes and names hidden.
    enum : LONG { kColNumber = 1,
                  kColAccount,
                  kColProfit,
                  kColInterval,
                  kColAccountId,
                  kColProfitId,
                  kColAccountCode,
                  kColProfitCode,
                  kColAccountName,
                  kColProfitName,
                  kColumns = kColProfitName };
    enum : UINT { kMsgFilterEditor = WM_USER + 41 };
    // Pixels the editor of an account cell leaves to the pick button.
    static constexpr int kPickButtonWidth = 18;
    explicit CTDefineCourceDlg(CWnd* pParent = nullptr);

    // The sheet's events and commands (public: the tests drive them).
    void OnClickSheet(LONG nRow, LONG nCol);
    void OnEndEditSheet(BSTR* pText, short* pCancel);
    void OnCancelEditSheet();
    void OnObjClickSheet(LONG nObjId);
    void OnObjValueChangedSheet(LONG nObjId);
    void OnSelChangeSheet();
    void OnMouseDownSheet(short nButton, short nShift, LONG x, LONG y);
    void OnMouseMoveSheet(short nButton, short nShift, LONG x, LONG y);
    void OnAddRow();
    void OnDeleteRow();
    void OnDeleteAll();
    void OnToggle();
    void OnExit();
    void OnPickProfit();
    void OnSignFocus();
    // 50000 print (0), 50001 preview (1).
    int Print(int bPreview);
    // The sheet and the profit account as a whole, with the mark: false
    // after the refusal or the failure was told.
    bool Save();
    // The number of shown rows (0: the one hidden row of an empty list).
    LONG Rows();
    // The sheet's mouse moves go to its tool tip.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CVCF1 m_sheet;
    CComboBox m_cbSign;
    CString m_strProfitCode, m_strOldProfitCode;
    bool m_bProfitChanged = false;
    bool m_bEditReady = true;
    bool m_bShowName = false;
    // The numbers of column 1 as last accepted (index = row - 1).
    std::vector<CString> m_arrTranId;
    // The rows are a proposal of the chart, nothing of them stored yet.
    bool m_bProposal = false;
    LONG m_lButtonObj = 0, m_lListObj = 0;
    CToolTipCtrl m_tip;  // "用鼠标单击后可修改单元格内容!" over the sheet

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { UpdateData(TRUE); }
    void OnCancel() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    void OnCommandRow(UINT nID);
    void OnProfitChange();
    LRESULT OnFilterEditor(WPARAM, LPARAM);

private:
    bool FillSigns();
    void LoadRows();
    void RememberNumbers();
    // The profit account's check (see the header): false after its message.
    bool CheckProfit();
    // Whether the stored rows (or nothing stored) differ from what the
    // window shows in the profit account and the category.
    bool Pending();
    CString Sign();
    void RemoveObjects();
    void StartTyping(bool bDigits);
    // The account a text names (code or name); false when none (or the
    // read failed), with lId, sCode, sCodeName, sType, bEnd in the row.
    bool FindAccount(const CString& condition, std::vector<CString>& row);
    // Checks an account for column 2 (the profit-and-loss account) or 3 of
    // the row: false after its message.
    bool AcceptAccount(LONG nRow, LONG nCol, const std::vector<CString>& account);
    void PutAccount(LONG nRow, LONG nCol, const std::vector<CString>& account);
    // Writes the row's cell into its stored transfer; the sheet alone when
    // the rows are a proposal. False after "更新数据库失败！" or the store's
    // refusal.
    bool StoreCell(LONG nRow, LONG nCol, const CString& strText);
    void Inform(const char* text);
    void EndTyping();

    CString m_strBeforeEdit;
    LONG m_nRow = 0, m_nCol = 0;
    CString m_strShownProfit;  // the text of 2116 as last seen
    std::vector<CString> m_signs;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
