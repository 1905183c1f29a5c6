// The houses of a project (房号信息, template 3005) with the life cycle of a
// sale, and the entry dialog (添加房号信息, template 3007) that adds,
// modifies and transfers a house. Every write is one of SellRecords.h: a
// row another user changed meanwhile is refused, a failed write is said and
// the list stays as it was.
#pragma once

#include <vector>

#include "ControlHost.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"
#include "Process.h"
#include "SellRecords.h"
#include "SellDialog.h"

class MX_API CSellFoundEditDlg : public CSellDialog
{
public:
    enum { IDD = 3007,
           IDC_CLIENT = 3012,
           IDC_FOUND = 3013,
           IDC_AREA = 3014,
           IDC_PRICE = 3015,
           IDC_DIFF = 3016,
           IDC_KIND_GROUP = 3043,
           IDC_KIND_FREE = 3041,
           IDC_KIND_PAID = 3042,
           IDC_BY_PRICE = 3049,
           IDC_BY_UNIT = 3050,
           IDC_PRICE_LABEL = 3051 };
    enum EUse { Add = 1,
                Modify = 2,
                Transfer = 3 };
    explicit CSellFoundEditDlg(CWnd* pParent = nullptr);
    ~CSellFoundEditDlg() override;

    // Set by the caller.
    int m_nUse = Add;
    bool m_bLock = false;
    CString m_strProjId, m_strClientId, m_strOldFoundId, m_strOldClientId;
    LONG m_lStatus = 1;
    LONG m_lRowId = 0;  // the row modified or transferred
    // The values.
    CString m_strFoundId, m_strArea, m_strPrice, m_strDiff;
    int m_nMode = 0, m_nKind = 0;
    std::vector<CString> m_clientCodes;

    sellm::CSellHouseValues Values() const;
    void OnChangeNumber(UINT nID);
    void OnByPrice();
    void OnByUnit();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strBefore[3];
};

class MX_API CSellFoundInfoDlg : public CSellDialog, public CProcess
{
public:
    enum { IDD = 3005,
           IDC_TREE = 3001,
           IDC_GRID = 3018 };
    explicit CSellFoundInfoDlg(CWnd* pParent = nullptr);
    ~CSellFoundInfoDlg() override;

    CTreeCtrl m_tree;
    CMxGrid m_grid;
    CString m_strProjId;
    std::vector<sellm::CSellHouseRow> m_rows;  // grid row r is m_rows[r]
    std::vector<bool> m_used;

    void LoadHouses();
    void SetButtons(LONG lRow);
    void OnAdd();
    void OnModify();
    void OnTransfer();
    void OnReturn();
    void OnDelete();
    void OnBatch();
    void OnExit() { EndDialog(IDCANCEL); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnSelectCell(LONG lRow, LONG lCol);
    void OnDblClickGrid(LONG lFlags, LONG lRow, LONG lCol);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    // Runs the entry dialog for the current row; IDOK with its values.
    bool Edit(int nUse, CSellFoundEditDlg& dlg);
    void Report(const sellm::CSellWriteResult& r);
};

// Whether a number text keeps the rule of an entry box: digits and one
// point, at most nDecimals after it, a minus first when allowed.
MX_API bool SellNumberText(const char* pszText, int nDecimals, bool bMinus);
