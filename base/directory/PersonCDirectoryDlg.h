// CPersonCDirectoryDlg, the person directory "个人目录": persons under their
// departments, with add, change and delete checked against duplicates, the
// cheque register and use in balances and voucher lines, and find.
#pragma once

#include <set>

#include "DirectoryDlg.h"

class CMqCwDB;

class MX_API CPersonCDirectoryDlg : public CDirectoryDlg
{
public:
    enum { IDD = 501 };
    explicit CPersonCDirectoryDlg(CWnd* pParent = nullptr);
    // Kept for callers that pass a finance object and a database name: the
    // window works on g_pDB either way.
    CPersonCDirectoryDlg(CMqCwDB* pDB, const char* pszDBName);

    int IsPersonUsed(LONG lPersonId);
    // The tree item is a person (not a department).
    bool IsPersonItem(HTREEITEM h) const { return m_persons.count(h) != 0; }

    CString m_strDeptName, m_strPersonCode, m_strPersonName, m_strMemo;
    LONG m_lDeptId = -1;
    HTREEITEM m_hDeptItem = nullptr;
    CString m_strOldCode, m_strOldName;

    // The printed list: all departments, or the department of the selection
    // with its direct sub-departments.
    CPrintList PersonList(bool bAll);

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void FillTree() override;
    void OnClickChange() override;
    void OnCheckData() override;
    void OnSave() override;
    void OnMenuAdd() override;
    void OnMenuDelete() override;
    void OnMenuFind() override;
    void OnMenuPrint() override { PrintPersons(0); }
    void OnMenuPreview() override { PrintPersons(1); }
    BOOL HasPrint() const override { return TRUE; }

private:
    void PrintPersons(int bPreview);
    void ReadFields();
    int CodeLength() const;
    bool InCheques(const CString& name);
    void SaveNew();
    void SaveEdit();
    void OnButtonBranch();
    std::set<HTREEITEM> m_persons;
};

enum : UINT {
    IDC_PERSON_DEPT = 8052,
    IDC_PERSON_VIEW = 2006,
    IDC_PERSON_CODE = 2110,
    IDC_PERSON_NAME = 2111,
    IDC_PERSON_MEMO = 2112,
    IDC_PERSON_SAVE = 8090,
    IDC_PERSON_TREE = 2300,
    IDC_PERSON_RULE = 1002,
    IDC_PERSON_STAMP = 1009,
    IDD_PERSON_FIND = 870,
};
