// The account summary balance table "科目汇总余额表" (template 881): a
// modeless result window under the navigator that shows the figures of its
// query on a sheet in one of four formats, finds an account, drills down
// into the detail ledger, prints and previews through its templates,
// exports the sheet and opens the balance-table print. Several may be open,
// each with its own query dialog; the object goes with its window. A row of
// the book frame: caption, template, right, tool bar, sheet and formats.
#pragma once

#include <vector>

#include "CString.h"
#include "BookFrame.h"
#include "ControlHost.h"
#include "LeftItemFigures.h"
#include "LeftItemQueryDlg.h"
#include "MxExport.h"
#include "UsefulCombox.h"

class MX_API CLeftItemDLeftItemDlg : public CBookWindow
{
public:
    enum { IDD = 881,
           IDC_HOLDER = 8001,
           IDC_TITLE = 1010,
           IDC_UNIT_LABEL = 1011,
           IDC_EXCH_LABEL = 1008,
           IDC_DATE_LABEL = 1007,
           IDC_FORMAT = 2201,
           IDC_SHEET = 3000 };
    enum : UINT { kCmdSetup = 50056 };
    static constexpr UINT kBackground = 191;

    explicit CLeftItemDLeftItemDlg(CWnd* pParent = nullptr);
    ~CLeftItemDLeftItemDlg() override;
    static const CBookRow& BookRow();

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;

    // Loads and lays out the sheet; FALSE when only the titles remain.
    BOOL InitVcfTable();
    // Loads the sheet from the database (rows from 3, the total row last);
    // FALSE when the database cannot be selected (sheet untouched).
    BOOL FillVcfTable(const char* pszDatabase);
    // Titles, shown and hidden columns and formats of rows 1-2 for a format.
    void DrawVcfHead(const CString& strFormat);
    // The format chosen in the list, blanks trimmed.
    CString FormatText();
    // Objects alive, for the checks that a window goes with its object.
    static int LiveCount();

    CLeftItemDQueryDlg* m_pQueryDlg = nullptr;
    CWnd* m_pParent = nullptr;
    int m_nRow = 2;
    CString m_strDate, m_strExchLabel, m_strUnitLabel;
    CUsefulCombox m_comboAmount;
    // The rows of the last load (the total row included).
    std::vector<mx::books::CLeftItemRow> m_rows;

    void OnPaint();
    void OnSelchangeComboAmount();
    void OnMenuPrint() { PrintSheet(0); }
    void OnMenuPreview() { PrintSheet(1); }
    void OnMenuOutput();
    void OnMenuSetup();
    void OnMenuFind();
    void OnMenuDetail();
    void OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol);
    void OnSelChangeVcf1ctrlInfoitem();
    void OnKeyUpVcf1ctrlInfoitem(SHORT* pKeyCode, SHORT nShift);
    void OnMouseMoveVcf1ctrlInfoitem(SHORT nButton, SHORT nShift, LONG x, LONG y);

    // Print (0) or preview (1) through the format's template.
    void PrintSheet(int nPreview);
    // The print cells: visible columns of rows 3 to the last, n per row.
    std::vector<CString> PrintCells(int nCols);
    // The template of the chosen format.
    const char* TemplateName();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void UpdateLabels(LONG nRow);
    void InvalidateLabels();
    int m_nQtyDecimals = 0;
};
