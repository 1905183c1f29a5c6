// CReportView, the window of one report: the spreadsheet control hosted by
// class id, the two add-in libraries registered with it, the ledger database
// opened through SheetFuncs' exports, the format and data states, the
// control's events, the status-bar text, the modified mark and printing.
#pragma once

#include <map>
#include <tuple>
#include <vector>

#include "ControlHost.h"
#include "DocView.h"
#include "FormulaDlgs.h"
#include "ReportBook.h"

class CReportDoc;
class CSpawnMenu;

// The report date of the settings file (section Date), today where missing.
struct ReportDate
{
    int nYear = 0, nMonth = 0, nDay = 0;
    int nQuarterCode = 0;  // (month + 2) / 3 + 20: 21 to 24
    CString strText1, strText2;
};

// A formula held for the return to the format state, keyed by its cell on
// its sheet, in the storage form as the cell held it.
using HeldFormulas = std::map<std::tuple<int, int, int>, CString>;

class CReportView : public CView
{
    DECLARE_DYNCREATE(CReportView)
public:
    CReportView();
    ~CReportView() override;

    CReportDoc* GetDocument() const;
    CReportBook& Book() { return m_book; }
    BOOL IsFormatState() const { return m_bFormatMode; }
    const ReportDate& GetReportDate() const { return m_date; }
    const HeldFormulas& GetHeldFormulas() const { return m_held; }
    // The formula list the formula-list command built last.
    const std::vector<FormulaEntry>& GetFormulaList() const { return m_formulaList; }

    // Replaces the period placeholders of a formula in storage form.
    static CString SubstitutePeriods(const CString& strFormula, const ReportDate& date);
    // The status-bar text of a cell: "  A1 = content".
    CString CellStatusText(LONG nRow, LONG nCol);

    // The states.
    void OnDataState();
    void OnFormatState();
    // Sends WM_REPORT_MODIFIED to the view itself.
    void MarkModified();
    // A hidden second control holding the workbook as shown (the figures of
    // the data state): what saving in the data state, the interface save and
    // the report output write. bFormulaTexts: in the format state, formula
    // cells get their readable formula text. FALSE when it cannot be made.
    BOOL WriteShownCopy(LPCSTR lpszPath, short nFileType, BOOL bFormulaTexts, CString* pError);

    void OnInitialUpdate() override;
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnDestroy();
    void OnPaint();

    // Events of the control.
    void OnBookDblClick(LONG nRow, LONG nCol);
    void OnBookSelChange();
    void OnBookEndEdit(BSTR* pText, SHORT* pCancel);
    void OnBookStartRecalc();
    void OnBookRClick(LONG nRow, LONG nCol);
    void OnBookModified();
    void OnBookKeyDown(SHORT* pKey, SHORT nShift);

    // The commands (ReportCommands.cpp): the table's rows route here.
    void RunCommand(UINT nID);
    void UpdateCommand(UINT nID, CCmdUI* pCmdUI);
    void OnCellFormula();
    void RunFormulaList();
    void ApplyTableStyle(int nStyle);
    // The format state's add-in on (before a workbook is written).
    void EnableDesignAddIn() { m_book.AddInEnable(m_nDesignAddIn, TRUE); }

protected:
    void ApplyBlankDefaults();
    void ShowStateButtons();
    void SetStatusText(const CString& strText);
    void RestoreHeld();
    CReportBook m_book;
    BOOL m_bFormatMode = TRUE;
    short m_nDesignAddIn = -1;
    short m_nDataAddIn = -1;
    BOOL m_bLoadedFuncs = FALSE;
    BOOL m_bStarTitle = FALSE;
    ReportDate m_date;
    HeldFormulas m_held;
    std::vector<FormulaEntry> m_formulaList;
    CSpawnMenu* m_pMenu = nullptr;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};

// The test run of REPORT_TEST_AUTORUN ("template|output.xlsx"): the template
// as a new report, the data state, the sheet written as a workbook of
// figures; TRUE when written.
BOOL ReportTestAutorun(const char* pszSpec);
