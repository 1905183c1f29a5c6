// CBranchMDirectoryDlg, the department directory "部门目录": departments in a
// tree by code under the account set's department code rule, with add,
// change, delete (refused while a department is referred to) and find.
#pragma once

#include "DirectoryDlg.h"

class CMqCwDB;
class CSQLDB;

class MX_API CBranchMDirectoryDlg : public CDirectoryDlg
{
public:
    enum { IDD = 531 };
    explicit CBranchMDirectoryDlg(CWnd* pParent = nullptr);
    // On the given account-set and settings connections (no parent).
    CBranchMDirectoryDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);

    // As add, with the code field emptied too.
    void OnMenuInsert();
    int IsDeptUsed(LONG lDeptId) { return IsItemUsed(lDeptId); }

    CString m_strDeptCode, m_strDeptName, m_strMemo;
    CString m_strOldCode;
    int m_nGradeLen[5] = {0, 0, 0, 0, 0};
    int m_bHasParent = 0;
    CSQLDB* m_pDataDB = nullptr;
    CSQLDB* m_pSetDB = nullptr;
    LONG m_lAccountId = 0;

    // Shared by every instance for the library's life; never destroyed, since
    // the finance objects share their list of open databases.
    static CMqCwDB& m_DB;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    CMqCwDB& DB() override;
    void FillTree() override;
    void OnClickChange() override;
    void OnCheckData() override;
    void OnSave() override;
    void OnMenuAdd() override;
    void OnMenuDelete() override;
    void OnMenuFind() override;
    void OnMenuPrint() override { PrintDepts(0); }
    void OnMenuPreview() override { PrintDepts(1); }
    BOOL HasPrint() const override;

private:
    void PrintDepts(int bPreview);
    void ReadRule();
    void ReadFields();
    // Code lengths the rule allows, level by level (0 past the last level).
    int LevelLength(int nLevel) const;
    void SaveNew();
    void SaveEdit();
};

// Template and control ids of the department directory.
enum : UINT {
    IDC_DEPT_CODE = 2110,
    IDC_DEPT_NAME = 8052,
    IDC_DEPT_MEMO = 2112,
    IDC_DEPT_SAVE = 8090,
    IDC_DEPT_RULE = 8136,
    IDC_DEPT_TREE = 2303,
    IDC_DEPT_STAMP = 1009,
    IDD_DEPT_FIND = 926,
};
