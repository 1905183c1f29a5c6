// The find dialogs of the auxiliary ledgers (查找, command 50007) as one
// dialog with a row per kind of key: its template, the label shown, the
// answer's edit or combo, the picker that fills it or the filler of the
// combo, the checks OK runs in order (each with its message) and what it
// hands back. The result window then walks its key column for the answer.
#pragma once

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"

class CMxGrid;

namespace mx::assistant {

class CAuxFindDlg;

// A check OK runs: false shows the message and keeps the dialog open,
// with the focus on nFocus when given.
struct CAuxFindCheck
{
    bool (*pfnPasses)(CAuxFindDlg& dlg);
    const char* pszMessage;
    UINT nFocus;
};

struct CAuxFindKind
{
    const char* pszClass;  // the dialog's name, as the window rows name it
    UINT nTemplate;
    UINT nLabelId;  // the label whose text the row sets (0: the template's)
    const char* pszLabel;
    UINT nAnswerId;  // edit or combo of the answer
    // The picker button and what it writes into the answers (IDOK of the
    // base module's pick dialog); 0/null: none.
    UINT nPickerId;
    void (*pfnPick)(CAuxFindDlg& dlg);
    // A second answer (the person of 部门 and 个人): its edit and picker.
    UINT nSecondId;
    UINT nSecondPickerId;
    // A combo answer's filler (the dialog's input known); false when it
    // finds nothing: pszEmptyFill shown and the dialog ends as Cancel.
    bool (*pfnFill)(CAuxFindDlg& dlg);
    const char* pszEmptyFill;
    const CAuxFindCheck* pChecks;
    int nChecks;
    // The second picker's own writer (null: pfnPick serves both buttons).
    void (*pfnPickSecond)(CAuxFindDlg& dlg) = nullptr;
    // A dialog that walks the window's grid itself once the checks pass
    // (CSubjectUnitFindDlg): the first row whose key column equals the
    // answer gets the focus, else pszNotFound is shown; the dialog ends
    // with IDOK either way.
    bool bWalksGrid = false;
    const char* pszNotFound = nullptr;
};

// The rows of the department, person and unit windows.
MX_API extern const CAuxFindKind kBranchFind;         // CBranchFindDlg
MX_API extern const CAuxFindKind kUnitBranchFind;     // CUnitBranchFindDlg
MX_API extern const CAuxFindKind kUnitFind;           // CUnitFindDlg
MX_API extern const CAuxFindKind kUnitSubjectFind;    // CUnitSubjectFindDlg
MX_API extern const CAuxFindKind kLedgerSubjectFind;  // CLedgerSubjectFindDlg
MX_API extern const CAuxFindKind kBranchNameFind;     // CBranchNameFindDlg
MX_API extern const CAuxFindKind kSubjectCodeFind;    // CSubjectCodeFindDlg
MX_API extern const CAuxFindKind kPersonNameFind;     // CPersonNameFindDlg
MX_API extern const CAuxFindKind kBranchSubjectFind;  // CBranchSubjectFindDlg
MX_API extern const CAuxFindKind kPersonFind;         // CPersonFindDlg
// The rows of the unit and project windows.
MX_API extern const CAuxFindKind kProjectFind;          // CProjectFindDlg (input: the subject text)
MX_API extern const CAuxFindKind kSubjectUnitFind;      // CSubjectUnitFindDlg, kind 1 (科目)
MX_API extern const CAuxFindKind kSubjectUnitFindUnit;  // CSubjectUnitFindDlg, kind 2 (单位)
MX_API extern const CAuxFindKind kProjectItemFind;      // CProjectItemFindDlg (input: the class code)
MX_API extern const CAuxFindKind kProjectSubjectFind;   // CProjectSubjectFindDlg (input: the item code)
MX_API extern const CAuxFindKind kUnitClassFind;        // CUnitClassFindDlg
MX_API extern const CAuxFindKind kUnitProjectFind;      // CUnitProjectFindDlg (input: the subject code)

class MX_API CAuxFindDlg : public CMxQueryDialog
{
public:
    CAuxFindDlg(const CAuxFindKind& kind, CWnd* pParent);

    const CAuxFindKind& Kind() const { return m_kind; }
    // The input from the window (a department id; a subject text, project
    // class or item code) and the answers.
    LONG m_lInput = 0;
    CString m_strInput;
    // The grid and key column a dialog that walks the grid searches.
    CMxGrid* m_pGrid = nullptr;
    LONG m_nKeyCol = 0;
    CString m_strAnswer, m_strSecond;
    // Found by the checks: the department's lId.
    LONG m_lDeptId = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void WalkGrid();
    void TakeAnswers();
    void PutAnswers();
    const CAuxFindKind& m_kind;
};

// Looks up the Dept row of a name (quoted once, here): its lId, 0 none.
// A department by its code or its name (the first by lId): its lId, and its
// name in pName; 0 when none.
MX_API LONG DeptIdOfName(const CString& strName, CString* pName = nullptr);

}  // namespace mx::assistant
