// The department, person, unit and project pickers: thin classes over the
// tree pick dialog, each passing its kind's row, with the members callers
// preset (a name filter) and read back after IDOK.
#pragma once

#include "TreePickDlg.h"

class MX_API CDeptReferenceDlg : public CTreePickDlg
{
public:
    enum { IDD = 974 };
    explicit CDeptReferenceDlg(CWnd* pParent = nullptr);
    CDeptReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);

    void InitDeptTree();

    CString m_strDeptName;
    CString m_strFilter;
    LONG m_lDeptId = -1;  // also what a choice with nothing selected returns
    CString m_strItemText;
};

class MX_API CPersonReferenceDlg : public CTreePickDlg
{
public:
    enum { IDD = 1997 };
    explicit CPersonReferenceDlg(CWnd* pParent = nullptr);
    // The object and name are not used: the dialog works on g_pDB.
    CPersonReferenceDlg(CMqCwDB* pDB, const char* lpszDBName);

    void InitPersonTree();

    CString m_strPersonName;
    CString m_strDeptName;
    CString m_strFilter;
};

class MX_API CItemReference : public CTreePickDlg
{
public:
    enum { IDD = 988 };
    explicit CItemReference(CWnd* pParent = nullptr);
    // The object and its database serve this dialog's queries only.
    CItemReference(CMqCwDB* pDB, const char* lpszDBName);

    void InitRootTreeItem(const char* lpszCondition);

    CString m_strUnitName;
    CString m_strFilter;
};

class MX_API CProjectReferenceDlg : public CTreePickDlg
{
public:
    enum { IDD = 2002 };
    explicit CProjectReferenceDlg(const char* lpszClassCode, CWnd* pParent = nullptr);
    // The object serves this dialog's queries only.
    CProjectReferenceDlg(const char* lpszClassCode, CMqCwDB* pDB);

    void UpdateProjectTree();

    CString m_strItemName;
    CString m_strFilter;
    LONG m_lItemId = -1;
    CString m_strClassCode;

protected:
    CString EditClassCode() const override { return m_strClassCode; }
};
