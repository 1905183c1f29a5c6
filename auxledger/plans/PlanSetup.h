// 计划编制 CPlanSetupDlg (571, modal from navigator command 10235): one plan
// line (a leaf subject, its department and project item when it keeps them)
// with the twelve months' last year's actual, last year's plan and this
// year's plan, typed month by month and stored at once; 自动编制
// CPlanGenerateDlg (935) for the line or for every row; 有计划科目
// CPlanSubjectListDlg (1162). Writes go through PlanStore.h; a write that
// fails is said and the stored line shown again.
#pragma once

#include <vector>

#include "CString.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "ControlHost.h"
#include "MxGrid.h"
#include "PlanStore.h"
#include "Process.h"

namespace mx::assistant {

class MX_API CPlanSetupDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 571 };
    enum : UINT { IDC_SUBJECT = 2116,
                  IDC_PICK_SUBJECT = 2009,
                  IDC_NAME = 8023,
                  IDC_DEPT_LABEL = 8070,
                  IDC_DEPT = 8052,
                  IDC_PICK_DEPT = 2006,
                  IDC_ITEM_LABEL = 1013,
                  IDC_ITEM = 2117,
                  IDC_PICK_ITEM = 2015,
                  IDC_HOLDER = 8001,
                  IDC_GRID = 8310 };
    explicit CPlanSetupDlg(CWnd* pParent = nullptr);
    ~CPlanSetupDlg() override;

    CMxGrid m_grid;
    CString m_strCode, m_strDept, m_strItem, m_strClass;
    bool m_bDeptApplies = false, m_bItemApplies = false;
    bool m_bConfirmed = false, m_bEditable = false;
    std::vector<CString> m_locked;
    CString m_strPercent = "100";
    int m_nScope = 1, m_nBasis = 1;
    CPlanLine m_line;  // the line confirmed last

    // The grid's edit of a month's plan (column 3); stored at once.
    void OnGridEdited(LONG lRow, LONG lCol, BSTR text);
    void OnSelectCell(LONG lRow, LONG lCol);
    // Shows the stored line of the current subject, department and item.
    void FillPlanGrid();
    void OnMenuGenerate();
    void OnMenuAdd();
    void OnMenuQuery();
    void OnMenuStructure();
    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuOutput();
    void OnMenuHelp();
    void OnMenuExit();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSubjectChanged();
    void OnDeptChanged();
    void OnItemChanged();
    void OnPickSubject();
    void OnPickDept();
    void OnPickItem();
    void OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    // The subject, department and item ids of the texts; false (with a
    // message when one is wanted) when one does not resolve.
    bool Resolve(CPlanLine& line, bool bTell);
    CString ItemClass(LONG lCodeId, bool bTell);
    void EnableRows();
    void Print(int nPreview);
};

class MX_API CPlanGenerateDlg : public CMxQueryDialog
{
public:
    enum { IDD = 935 };
    enum : UINT { IDC_ALL = 8346,
                  IDC_CURRENT = 8345,
                  IDC_FACT = 8066,
                  IDC_LAST = 8067,
                  IDC_PERCENT = 8068,
                  IDC_SPIN = 8065 };
    // The plan setup window's line and settings.
    CPlanGenerateDlg(const CString& strCode, bool bDeptApplies, const CString& strDept, bool bItemApplies,
                     const CString& strItem, bool bConfirmed, const CString& strPercent, int nScope, int nBasis,
                     const CPlanLine& line, bool bLineResolved, CWnd* pParent = nullptr);
    CString m_strCode, m_strDept, m_strItem, m_strPercent;
    bool m_bDeptApplies, m_bItemApplies, m_bConfirmed;
    int m_nScope, m_nBasis;
    CPlanLine m_line;
    bool m_bLineResolved;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
};

class MX_API CPlanSubjectListDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1162 };
    enum : UINT { IDC_LIST = 8334 };
    explicit CPlanSubjectListDlg(CWnd* pParent = nullptr);
    CString m_strValue;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnHelpInfo(HELPINFO*) { return TRUE; }
    void OnDblClk() { OnOK(); }
    DECLARE_MESSAGE_MAP()
};

}  // namespace mx::assistant

using mx::assistant::CPlanGenerateDlg;
using mx::assistant::CPlanSetupDlg;
using mx::assistant::CPlanSubjectListDlg;
