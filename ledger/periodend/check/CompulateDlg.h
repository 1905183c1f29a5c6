// The trial balance and reconciliation window CTCompulateDlg (试算平衡,
// template 600): one row per month of the account set, the months marked for
// the check, the books chosen, the check run through CBookCheck with the
// reconciliation's options, the discrepancies shown in CTCheckErrorDlg
// (对帐错误信息表, template 1036) and printed through layout 29, and the
// base module's trial balance by class. The results of a run are written
// to the period rows (dtCheck, bCheck) only when the window is closed by
// its exit command or its close box, in one transaction.
#pragma once

#include <vector>

#include "BookCheck.h"
#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "VCF1.h"

class MX_API CTCheckErrorDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 1036 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001,
                  IDC_PRINT = 10200 };
    CTCheckErrorDlg(const std::vector<mx::termdeal::CCheckError>* pErrors, CWnd* pParent = nullptr);

    // 10200: the list through print layout 29, at once.
    int Print();

    CVCF1 m_sheet;
    int m_nRows = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnPrint() { Print(); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    const std::vector<mx::termdeal::CCheckError>* m_pErrors;
    DECLARE_MESSAGE_MAP()
};

class MX_API CTCompulateDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 600 };
    enum : UINT { IDC_SHEET = 3000,
                  IDC_HOLDER = 8001,
                  IDC_DETAIL = 8010,
                  IDC_DEPT = 10600,
                  IDC_UNIT = 10620,
                  IDC_PERSON = 10630,
                  IDC_PROJECT = 10640,
                  IDC_TEXT = 8180,
                  IDC_PROGRESS = 8181 };
    enum : UINT { kCmdCheck = 50025,
                  kCmdMark = 50084,
                  kCmdErrors = 50026,
                  kCmdTrial = 50023,
                  kCmdHelp = 50009,
                  kCmdExit = 50010 };
    explicit CTCompulateDlg(CWnd* pParent = nullptr);

    // 50025: the check of every marked month with the chosen books.
    void CheckBooks();
    // Marks or unmarks row nRow for the check (column 4).
    void ToggleMark(LONG nRow);
    void OnClickSheet(LONG nRow, LONG nCol);
    void OnDblClickSheet(LONG nRow, LONG nCol);
    void OnKeyDownSheet(short* pKey, short nShift);
    // Writes the results of the marked months; false (and the reason told)
    // when the write failed.
    bool WriteResults();

    BOOL m_bCheckDetail = TRUE, m_bCheckDept = TRUE, m_bCheckUnit = TRUE, m_bCheckPerson = TRUE,
         m_bCheckProject = TRUE;
    int m_nSelCount = 0;
    BOOL m_bAnyCheck = TRUE;
    LONG m_nCurRow = 1, m_nCurCol = 1;
    CString m_strAccId;
    int m_nStartMonth = 1;
    std::vector<mx::termdeal::CCheckError> m_errors;  // the last run's discrepancies
    std::vector<int> m_months;                        // byPeroid of each row
    std::vector<CString> m_labels;                    // its heading "%d.%02d"
    CVCF1 m_sheet;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override { EndDialog(IDOK); }
    void OnCancel() override { EndDialog(IDCANCEL); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCommandRow(UINT nID);
    void OnCheckBox(UINT nID);

private:
    void LoadMonths();
    void EnableCommand(UINT nID, bool bEnable);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
