// The list windows of the auxiliary opening lines: one design over the kind
// table, showing the opening lines of one account of the kind in a grid,
// with print, preview, add, delete, modify, find, help and exit. The seven
// named classes only pass their kind's row.
#pragma once

#include <vector>

#include "AssBeginKinds.h"
#include "CString.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "Process.h"
#include "UsefulCombox.h"

class CNeedBitmap;

namespace mx::opening {

struct CAssWriteResult;

class MX_API CAssBeginListDlg : public CMxResultDialog, public CProcess
{
public:
    enum { IDD = 491,
           IDC_ACCOUNT = 2206,
           IDC_HOLDER = 8001,
           IDC_GRID = 8310,
           IDC_BROWSE = 8431 };
    CAssBeginListDlg(const CAssKindRow& kind, BOOL bEditable, CWnd* pParent);
    ~CAssBeginListDlg() override;

    const CAssKindRow& m_kind;
    BOOL m_bEditable;
    CString m_strInitCode;
    CUsefulCombox m_comboAccount;
    CString m_strAccount;
    CMxGrid m_grid;
    std::vector<UINT> m_arrLineId;  // RegSub lId of grid row i
    CString m_strBrowse;
    int m_nAmountKind = 1;
    int m_nQtyCol = -1, m_nFgnCol = -1, m_nSalesmanCol = -1, m_nBillCol = -1;
    int m_nCurSel = 0;
    CNeedBitmap* m_pBkBitmap = nullptr;

    // Fills the combo with the accounts of the kind read with the condition;
    // 0 when the accounts cannot be read.
    int FillAccountCombo(const char* db, const char* where, UINT nId);
    // Decides the amount kind of the chosen account and applies its head;
    // FALSE when the account is not found.
    BOOL SetupGridHead();
    void SetupColumnTypes();
    // Lists the lines of the chosen account.
    void LoadLines();
    // Lists the lines of combo item m_nCurSel; 0 when its account is unknown.
    int CheckAccount();
    // The grid column of a role in the current layout, -1 when it has none.
    int ColumnOf(EAssCol col) const;

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuInsert();
    void OnMenuDelete();
    void OnMenuModify();
    void OnMenuFind();
    void OnMenuHelp();
    void OnMenuExit();
    void OnSelchangeAccount();
    void OnDblClickGrid(LONG, LONG, LONG);
    void OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void Print(int nPreview);
    void SetToolBarState(bool bLines);
    // Fits the grid into the group box IDC_HOLDER, also after the window grew.
    void FitGridToHolder();
    void EnableCommands(BOOL bEnable);
    // Writes a stored line into grid row nRow as the add and modify commands do.
    void ShowStoredLine(LONG nRow, const CAssWriteResult& result, const CAssLineForm& form, bool bNew);
    // Shows a refused write's message; a rolled-back write also reloads.
    void ReportFailure(const CAssWriteResult& result);
    std::vector<CAssHeadCol> m_cols;  // the layout of the last head
};

class MX_API CBranchBeginDlg : public CAssBeginListDlg
{
public:
    explicit CBranchBeginDlg(BOOL bEditable, CWnd* pParent = nullptr)
        : CAssBeginListDlg(AssKind(EAssKind::Dept), bEditable, pParent) {}
};
class MX_API CBranchProjBeginDlg : public CAssBeginListDlg
{
public:
    explicit CBranchProjBeginDlg(BOOL bEditable, CWnd* pParent = nullptr)
        : CAssBeginListDlg(AssKind(EAssKind::DeptProj), bEditable, pParent) {}
};
class MX_API CProjectBeginDlg : public CAssBeginListDlg
{
public:
    explicit CProjectBeginDlg(BOOL bEditable, CWnd* pParent = nullptr)
        : CAssBeginListDlg(AssKind(EAssKind::Proj), bEditable, pParent) {}
};
class MX_API CPersonBeginDlg : public CAssBeginListDlg
{
public:
    explicit CPersonBeginDlg(BOOL bEditable, CWnd* pParent = nullptr)
        : CAssBeginListDlg(AssKind(EAssKind::Person), bEditable, pParent) {}
};
class MX_API CUnitBranchBeginDlg : public CAssBeginListDlg
{
public:
    explicit CUnitBranchBeginDlg(BOOL bEditable, CWnd* pParent = nullptr)
        : CAssBeginListDlg(AssKind(EAssKind::UnitDept), bEditable, pParent) {}
};
class MX_API CUnitProjBeginDlg : public CAssBeginListDlg
{
public:
    explicit CUnitProjBeginDlg(BOOL bEditable, CWnd* pParent = nullptr)
        : CAssBeginListDlg(AssKind(EAssKind::UnitProj), bEditable, pParent) {}
};
class MX_API CUnitBeginDlg : public CAssBeginListDlg
{
public:
    explicit CUnitBeginDlg(BOOL bEditable, CWnd* pParent = nullptr)
        : CAssBeginListDlg(AssKind(EAssKind::Unit), bEditable, pParent) {}
};

}  // namespace mx::opening
