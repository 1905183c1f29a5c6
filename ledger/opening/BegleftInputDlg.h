// The opening-balance entry window "期初余额录入": every account of the chart
// on a sheet (January or mid-year layout), typed figures stored at once,
// the auxiliary list windows, direction change, trial balance, carry-forward,
// find and printing.
#pragma once

#include <vector>

#include "AssBeginKinds.h"
#include "BegleftLayout.h"
#include "CString.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "VCF1.h"

namespace mx::opening {

class COpeningTrans;

// Where a double click on an auxiliary cell leads: the list window's kind
// and the account code it opens on (a sub-row's account row gives it).
struct CBegleftListTarget
{
    bool bOpen = false;  // false: the account's letters name no kind that offers it
    EAssKind kind = EAssKind::Dept;
    CString strCode;
};
MX_API CBegleftListTarget BegleftListTarget(CVCF1& sheet, const CBegleftLayout& layout, LONG nRow);

}  // namespace mx::opening

class MX_API CBegleftInputDlg : public CMxResultDialog, public CProcess
{
public:
    enum { IDD = 125,
           IDC_HOLDER = 8001,
           IDC_STATUS = 2127,
           IDC_LEGEND_PARENT = 984,
           IDC_LEGEND_LEAF = 416,
           IDC_LEGEND_AUX = 983,
           IDC_SHEET_JANUARY = 3000,
           IDC_SHEET_MIDYEAR = 8308 };
    enum : UINT { kMsgSubclassEditor = WM_USER + 300,
                  kMsgDeferredLoad = WM_USER + 301 };
    enum : UINT { kCmdCarry = 50087,
                  kCmdDirection = 50022,
                  kCmdBalance = 50023,
                  kCmdRefurbish = 50024 };

    explicit CBegleftInputDlg(CWnd* pParent = nullptr);
    ~CBegleftInputDlg() override;

    CVCF1 m_sheetJanuary;
    CVCF1 m_sheetMidYear;
    int m_nCol = 5, m_nRow = 1;
    int m_nStartMonth = 1;
    CString m_strGrade;
    int m_bHasPeriodRows = 0;
    int m_bDirty = 0;
    int m_bReadOnly = 0;
    int m_nEditMode = 1;
    int m_bKeepOpen = 0;

    // The shown sheet and its layout.
    CVCF1& Sheet() { return m_nStartMonth == 1 ? m_sheetJanuary : m_sheetMidYear; }
    const mx::opening::CBegleftLayout& Layout() const { return mx::opening::BegleftLayout(m_nStartMonth != 1); }

    void PrepareSheet(bool bLoad = true);
    void LoadSheet();

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuCarry();
    void OnMenuDirection();
    void OnMenuBalance();
    void OnMenuFind();
    void OnMenuHelp();
    void OnMenuExit();
    void OnMenuRefurbish();
    void OnClose();
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    LRESULT OnDeferredLoad(WPARAM, LPARAM);
    LRESULT OnSubclassEditor(WPARAM, LPARAM);

    // Sheet events.
    void OnStartEditSheet(BSTR* pEditString, short* pCancel);
    void OnEndEditSheet(BSTR* pEditString, short* pCancel);
    void OnCancelEditSheet();
    void OnKeyDownSheet(SHORT* pKey, SHORT nShift);
    void OnKeyPressSheet(SHORT* pKey);
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnDblClickMidYear(LONG nRow, LONG nCol);
    void OnMouseMoveSheet(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    // The writes of the close routine (roll-up and parent rows while dirty,
    // then the clean-up) inside trans.
    void CloseWrites(mx::opening::COpeningTrans& trans);
    // Runs the close routine with the window kept open, in its own
    // transaction; on failure tells the user and reloads.
    void CloseKeepingOpen();
    void SaveFailed();
    void FitSheets();
    // Widens the shown columns of the shown sheet with the sheet, so they
    // fill it as they filled it at the template's size.
    void FitColumns(int nSheetWidth);
    void EnableCommand(UINT nCmd, BOOL bOn);
    bool ActiveCellPattern9();
    // A key that types into the active cell: editing allowed there, a zero
    // cleared first, unless bTypes is false or the cell is of pattern 9,
    // where editing is turned off (false).
    bool OpenActiveCellForTyping(bool bTypes);
    void StartCellEdit(LONG nRow, LONG nCol, bool bClearZero);
    void OpenAuxList(LONG nRow);
    CBrush m_brRed, m_brParent, m_brLeaf, m_brAux;
    std::vector<LONG> m_baseWidths;  // the shown columns' widths then
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
