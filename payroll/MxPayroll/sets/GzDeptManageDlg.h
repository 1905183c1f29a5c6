// The payroll's departments, chosen from the ledger account set's: the
// window "部门管理" (dialog 111) shows the ledger's department tree with a
// check on each department the wage set uses; OK rewrites GzDept from the
// checked departments in one transaction, keeping the ledger's ids. The
// choice itself (CGzDeptChoice) is apart from the window, so the new wage
// set wizard can keep it and write it with the rest of the wage set.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "CString.h"
#include "GzDialog.h"
#include "MxGrid.h"
#include "MxWinTypes.h"
#include "NControls.h"

class CMqCwTrans;

enum : UINT {
    IDD_GZ_DEPTMANAGE = 111,
    IDC_GZ_DEPT_PRINT = 1017,
    IDC_GZ_DEPT_EDIT = 1030,
    IDC_GZ_DEPT_TREE = 1034,
    IDC_GZ_DEPT_ALL = 1041,
    IDC_GZ_DEPT_SUB = 1042,
    IDC_GZ_DEPT_STATIC = 1043,
};

struct GzLedgerDept
{
    LONG lId = 0, lDeptId = 0, lLinkId = 0;
    CString sCode, sName, sMemo;
    bool checked = false;
};

class CGzDeptChoice
{
public:
    virtual ~CGzDeptChoice() = default;

    // The ledger's departments in code order, checked where the wage set has
    // a GzDept row of the code (whose name then follows the ledger's).
    // bChecks FALSE: none checked, nothing read of the wage set.
    BOOL Load(BOOL bChecks = TRUE);
    // Checks or unchecks department i with its rules; "" or the refusal.
    CString Toggle(std::size_t i);
    void CheckAll();
    // The departments below i (by lLinkId), at any depth.
    std::vector<std::size_t> Below(std::size_t i) const;
    // The GzDept rows of the choice in the transaction: the wage set's rows
    // replaced; with bIncludeSub a checked department brings the unchecked
    // ones below it. FALSE (error set) when a ledger row is gone.
    bool Write(CMqCwTrans& trans, LONG lWageSet, bool bIncludeSub, CString& error) const;
    // Write in its own transaction under the lock of GzDept; TRUE when stored.
    BOOL Save(bool bIncludeSub, CString& error) const;

    // A person of the wage set works in the department, or below it.
    bool IsDeptUsed(std::size_t i) const;
    // The department's parent by the code levels has staff; the wizard's
    // choice answers FALSE (the new wage set has no staff).
    virtual bool ParentHasStaff(std::size_t i) const;

    std::vector<GzLedgerDept> depts;
    LONG lDeptOrder = 0;
    bool includeSub = false;  // the window's "包含下级部门" when it took the choice
};

// The new wage set's choice: it has no staff yet.
class CGzNewWageSetDepts : public CGzDeptChoice
{
public:
    bool ParentHasStaff(std::size_t) const override { return false; }
};

class CGzDeptManageDlg : public CGzDialog
{
public:
    explicit CGzDeptManageDlg(CWnd* pParent = nullptr);
    // Over another choice, which the caller keeps (the new wage set
    // wizard's): nothing of the wage set is read and OK only takes it.
    CGzDeptManageDlg(CGzDeptChoice* pChoice, CWnd* pParent);

    BOOL PrepareGrid() override;
    // A click on item i's label or icon, or the space key on it.
    void ToggleItem(std::size_t i);
    void OnSelectAll();
    void OnEdit();

    CNTree m_tree;
    CMxGrid m_print;
    CGzDeptChoice m_choice;
    CGzDeptChoice* m_pChoice = &m_choice;  // the choice shown
    bool m_bOwnChoice = true;
    CImageList m_checks;
    std::vector<HTREEITEM> m_items;  // the tree item of each department

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;
    void FillTree();
    void ShowChecks();
    bool Closed() const;
};
