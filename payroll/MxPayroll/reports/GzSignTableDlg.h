// The pay signature sheet: the department choice CGzSignDeptDlg (329
// "工资发放签名表", a tree whose ticked departments are handed over) and the
// sheet CGzSignTableDlg (334): for a department and month every paid person
// with number, name and the number items as the database gives them, and an
// empty "签名" column, persons by number.
#pragma once

#include <vector>

#include "GzReportDlg.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_SIGNDEPT = 329,
    IDC_GZ_SIGNDEPT_TREE = 2004,
    IDC_GZ_SIGNDEPT_OK = 2009,
    IDC_GZ_SIGNDEPT_OK2 = 2013,
    IDC_GZ_SIGNDEPT_CANCEL = 2006,
    IDC_GZ_SIGNDEPT_SUB = 2008,
    IDD_GZ_SIGNTABLE = 334,
    IDC_GZ_SIGNTABLE_DEPT = 1271,
};

class CGzSignDeptDlg : public CGzDialog
{
public:
    explicit CGzSignDeptDlg(CWnd* pParent = nullptr);
    ~CGzSignDeptDlg() override;

    CNTree m_tree;
    int m_bSubDepts = 0;  // 1 when the dialog opens
    CWnd* m_pParent = nullptr;
    std::vector<LONG> m_deptIds;  // after IDOK: the ticked items' data, in tree order
    HTREEITEM m_hLastItem = nullptr;

    // An item is ticked when its image is 1 (GzDeptMarks.h).
    bool IsTicked(HTREEITEM h) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    void OnSelChanged(HTREEITEM hNew);
};

class CGzSignTableDlg : public CGzReportDlg
{
public:
    explicit CGzSignTableDlg(CWnd* pParent = nullptr);
    ~CGzSignTableDlg() override;

    // Set by the wage table list before the window runs.
    const LONG* m_pDeptIds = nullptr;
    int m_nDeptCount = 0;
    int m_bSubDepts = 0;

    LONG m_lDeptId = 0;   // the department shown
    LONG m_lPersons = 0;  // persons of the last build
    CNComboBox m_cbDept;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void BuildReport() override;

private:
    void FillDepts();
    BOOL Build();
    void PaintDeptAndCount(BOOL bBuilt);
    BOOL m_bDeptsFilled = FALSE;
};
