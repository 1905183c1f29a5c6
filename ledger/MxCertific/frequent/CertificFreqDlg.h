// The frequent-voucher window "常用凭证" (template 872): the frequent
// vouchers on the header sheet, the lines of the active one on the line
// sheet, the tool bar's commands that add, change and delete both through
// their dialogs, and the printed list. The sheets only show: what is typed
// into their cells is never stored, so in-cell editing does not start.
#pragma once

#include "CString.h"
#include "ControlHost.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "VCF1.h"

class MX_API CCertificFreqDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 872,
           IDC_HEAD_BOX = 8001,
           IDC_LINE_BOX = 8002,
           IDC_HEAD = 8024,
           IDC_LINES = 3001 };
    explicit CCertificFreqDlg(CWnd* pParent = nullptr);
    ~CCertificFreqDlg() override;
    INT_PTR DoModal() override;

    CVCF1 m_vcfHead;        // code, description, category, id (hidden)
    CVCF1 m_vcfLine;        // summary, account code, debit, credit, id (hidden)
    LONG m_nActiveRow = 1;  // the header row whose lines are shown
    LONG m_nLineCount = 0;

    // Loads the header rows and the lines of the active header row.
    void LoadHeads();
    void LoadLines();
    BOOL IsCommandEnabled(UINT nID);

    // ---- commands ----
    void OnFreqPrint();
    void OnFreqPreview();
    void OnFreqAdd();
    void OnFreqEdit();
    void OnFreqDelete();
    void OnLineAdd();
    void OnLineEdit();
    void OnLineDelete();
    void OnFreqHelp();
    void OnFreqExit();
    void OnFreqHelpFinder();
    void OnFreqAbout();

    // ---- sheet events ----
    void OnSelChangeHead();
    void OnStartEditSheet(BSTR* pEditString, short* pCancel);
    void OnKeyDownLine(SHORT* pKey, SHORT nShift);
    void OnMouseMoveHead(SHORT nButton, SHORT nShift, LONG x, LONG y);
    void OnMouseMoveLine(SHORT nButton, SHORT nShift, LONG x, LONG y);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void OnCancel() override {}  // Esc does not close the window

    void OnCommandRow(UINT nID);

private:
    void EnableCommand(UINT nID, BOOL bOn);
    // The active row of the line sheet (0: none).
    LONG LineRow();
    // A line across the row's cells while its deletion is asked; the
    // answer, the line moved out of sight.
    int AskDeleteRow(CVCF1& vcf, LONG nRow, int nLastCol);
    void Print(int bPreview);
    LONG m_nHeadMarker = 0, m_nLineMarker = 0;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
