// The multi-column ledger selector (多栏帐, dialog 268): the defined
// ledgers on a sheet (name, account code, remark, by account code), run
// modally by the books navigator. From it the user creates, modifies and
// deletes ledgers, shows a ledger's structure, prints or exports the list,
// and opens a ledger: its query conditions, then a new window for every
// confirmed query.
#pragma once

#include "CString.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "VCF1.h"

class MX_API CMultiColSelectDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 268,
           IDC_HOLDER = 8001,
           IDC_SHEET = 3000 };
    static constexpr UINT kStructure = 50066;
    static constexpr int kLayout = 31;

    explicit CMultiColSelectDlg(CWnd* pParent = nullptr);

    // Fills the list and the command states; 1.
    int LoadMultiList();
    // The rows listed (0 when the list is empty: one hidden row).
    LONG ListedRows();
    // The active row's ledger name (column 1).
    CString ActiveName();

    CVCF1 m_vcf;

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuOutput();
    void OnMenuAdd();
    void OnMenuModify();
    void OnMenuDelete();
    void OnMenuStructure();
    void OnMenuQuery();
    void OnMenuHelp();
    void OnMenuSearch();
    void OnMenuAbout();
    void OnMenuExit();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDblClickVcf1ctrl(LONG nRow, LONG nCol);
    void OnMouseMoveVcf1ctrl(SHORT nButton, SHORT nShift, LONG x, LONG y);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void EnableCommands(BOOL bEnable);
    void PrintList(int nPreview);
    LONG ActiveRow();
};
