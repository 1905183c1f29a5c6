// The multi-column ledger's query dialog (多栏帐查询): a sheet of MultiMain,
// a month range and the unposted box, with a flag that tells the ledger
// whether anything differs from the last accepted query, so it reloads only
// when needed.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "UsefulCombox.h"

// The sheet the multi-column ledger shows (its index in the sheet list,
// written by the ledger), and its value when this dialog last filled its list.
MX_API extern int g_nMultiColIndex;
MX_API extern int g_nLastMultiSheet;

class MX_API CMultiColDQueryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 880,
           IDC_SHEET = 8012,
           IDC_BEGIN_MONTH = 2341,
           IDC_END_MONTH = 2359,
           IDC_UNREG = 2601 };
    // The sheets in list order: one text for both engines, ties between
    // sheets of one account broken by their row id.
    static constexpr const char* kSheetQuery =
        "Select MultiMain.sMultiName, Code.sCode From MultiMain, Code Where Code.lId = MultiMain.lCodeId "
        "Order By Code.sCode, MultiMain.lId";

    explicit CMultiColDQueryDlg(CWnd* pParent = nullptr);

    CUsefulCombox m_comboSheet, m_comboBeginMonth, m_comboEndMonth;
    int m_bUnReg = 0;
    int m_nSheet;
    int m_nBeginMonthSel = -1;
    int m_nEndMonthSel = -1;
    int m_bUnRegSaved = 0;
    CString m_strBeginMonth, m_strEndMonth, m_strSheet;
    int m_nSheetSel = -1;
    int m_bChanged = 1;
    int m_bForceChanged = 0;
    int m_nEndMonth = 0;
    int m_nBeginMonth = 0;

    // Fills the sheet list of control nId from the query on database db;
    // FALSE (with the message shown) when the query fails or finds no sheet,
    // TRUE also when the database cannot be selected (the list stays as it was).
    BOOL FillSheetList(const char* db, const char* sql, UINT nId);

    void OnSelchangeSheet();
    void OnSelchangeBeginMonth();
    void OnSelchangeEndMonth();
    void OnCheckUnReg();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    static CString SelectedText(CUsefulCombox& combo);
};
