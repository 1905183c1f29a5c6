// Cash-flow items of voucher lines: the item picker (dialog 153, exported
// for the books module), the split table of one line (dialog 151), and the
// opening of that table for the line selected on the entry form.
#pragma once

#include "CString.h"
#include "GridPickDlg.h"
#include "MxGeometry.h"  // RECT, before the model
#include "MakeCertific.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "MxGrid.h"

class CCertificMakeoddHandle;

// The grid (8310) lists every item in code order; OK or a double click
// takes the current row's code and name.
class MX_API CIoCashReference : public CGridPickDlg
{
public:
    enum { IDD = 153 };
    explicit CIoCashReference(CWnd* pParent = nullptr);
    ~CIoCashReference() override;
    CString m_strItemCode;  // read after IDOK
    CString m_strItemName;
};

class MX_API CIoCashTableDlg : public CMxQueryDialog
{
public:
    explicit CIoCashTableDlg(CWnd* pParent = nullptr);
    ~CIoCashTableDlg() override;
    enum { IDD = 151,
           IDC_GRID = 8310,
           IDC_CODETEXT = 1023,
           IDC_AMOUNT = 8083,
           IDC_ADD = 1043,
           IDC_DELETE = 1042,
           IDC_SAVE = 1041 };
    CMxGrid m_grid;                         // 8310: item code, item name, amount
    CString m_strCodeText;                  // the line's account text
    CString m_strAmount;                    // the line's amount, "%.2f"
    int m_nRowCount = 0;                    // data rows (grid rows 1 ... n under the title row)
    int m_nCurRow = 0;                      // the row the operator is on
    CMxArray<CCashFlowRecord> m_arrIoCash;  // handed in; handed back after IDOK

    void OnButtonAdd();
    void OnButtonDelete();
    void OnButtonSave();
    void OnSelectCell(LONG lRow, LONG lCol);
    void OnDblClickGrid(LONG lFlags, LONG lRow, LONG lCol);

    INT_PTR DoModal() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    // The line's amount (m_strAmount) exactly; zero when it does not read.
    CURRENCY LineAmount() const;
    // A grid amount as an exact amount of 4 places.
    CURRENCY CellAmount(LONG lRow);
    // Shows a refusal and puts the focus on the cell.
    void Refuse(const char* lpszText, LONG lRow, LONG lCol);
    // A row without item code or amount is refused (FALSE) with its message.
    BOOL CheckRow(LONG lRow);
};

// Opens the split table for the line of the selected cell of the shown form
// (the entry window's command 50091 and its automatic openings, bAuto set):
// copies the line's records in, and on "保存" replaces them in the model.
// IDOK when the model's records were replaced, else IDCANCEL (also when an
// automatic opening finds one record carrying the whole amount).
MX_API int RunLineIoCashTable(CWnd* pParent, CCertificMakeoddHandle* pHandle, BOOL bAuto);
