// CGzAnalysisDeptDlg (347 "选择分析部门"): the departments of an analysis in
// a tree under "全体部门". Choosing a department unchooses those above and
// below it, so a department and one of its ancestors or descendants are
// never chosen together; "选定全体部门" chooses the root alone and cannot be
// cleared while the root is the current item.
#pragma once

#include <vector>

#include "GzDialog.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_ANALYSISDEPT = 347,
    IDC_GZ_ANALYSISDEPT_TREE = 1001,
    IDC_GZ_ANALYSISDEPT_ALL = 1002,
    IDC_GZ_ANALYSISDEPT_SUB = 1003,
    IDB_GZ_DEPT_TREE = 1123,
};

class CGzAnalysisDeptDlg : public CGzDialog
{
public:
    explicit CGzAnalysisDeptDlg(CWnd* pParent = nullptr);

    // After IDOK: the chosen names in the tree's order ("全体部门" for the
    // root), and the two boxes.
    std::vector<CString> m_csaDepts;
    BOOL m_bAllDepts = TRUE;
    BOOL m_bSubDepts = TRUE;

    // Whether an item is chosen (its image 1).
    bool IsChosen(HTREEITEM h) const;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    void OnSelChanged(HTREEITEM hNew);
    void OnDoubleClick();
    void OnAllDepts();
    void Choose(HTREEITEM h, bool bChosen);

    HTREEITEM m_hCurItem = nullptr;
    CNTree m_tree;
};
