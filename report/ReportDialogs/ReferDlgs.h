// The reference dialogs of the function dialogs: accounts, persons,
// projects, departments, units, cash-flow items, and the calendar. Each
// reads through g_pReportDB and hands the choice back in public members
// after IDOK.
#pragma once

#include <map>
#include <vector>

#include "CString.h"
#include "ControlHost.h"
#include "MxGrid.h"
#include "Dialog.h"
#include "OleDateTime.h"
#include "UsefulTreeCtrl.h"

// What the tree references share: the tree, the choice on 确定, Enter or a
// double-click, and a hook when the selection changes.
class CReferTreeDlg : public CDialog
{
public:
    CUsefulTreeCtrl m_tree;

protected:
    CReferTreeDlg(UINT nIDD, int nTree, int nOk, CWnd* pParent);
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Takes the selected item; true closes the dialog with IDOK.
    virtual bool Choose(HTREEITEM hItem) = 0;
    virtual void Selected(HTREEITEM) {}

    int m_nTree, m_nOk;
};

class CCodeReferDlg : public CReferTreeDlg
{
public:
    enum { IDD = 987 };
    explicit CCodeReferDlg(CWnd* pParent = nullptr);

    LONG m_lCodeId = 0;
    CString m_strCode, m_strName;
    CString m_strFilter = "lId > 0 ORDER BY sCode";
    int m_nFirstLen = 0;

protected:
    BOOL OnInitDialog() override;
    bool Choose(HTREEITEM hItem) override;
    void Selected(HTREEITEM hItem) override;
    void FillTree();

private:
    struct CAccount
    {
        LONG lId;
        CString strCode, strName, strType, strAssBook, strMeasure;
        bool bEnd;
        int nExchId;
    };
    std::size_t InsertWithChildren(std::size_t i, HTREEITEM hParent);
    std::vector<CAccount> m_codes;
};

class CPersonReferDlg : public CReferTreeDlg
{
public:
    enum { IDD = 1997 };
    explicit CPersonReferDlg(CWnd* pParent = nullptr) : CReferTreeDlg(IDD, 8320, IDOK, pParent) {}

    CString m_strDept, m_strPerson;  // "code name" of the department and the person

protected:
    BOOL OnInitDialog() override;
    bool Choose(HTREEITEM hItem) override;
    void Selected(HTREEITEM hItem) override;
};

class CProjectReferDlg : public CReferTreeDlg
{
public:
    enum { IDD = 2002 };
    CProjectReferDlg(const char* pszClass, CWnd* pParent = nullptr)
        : CReferTreeDlg(IDD, 8320, IDOK, pParent), m_strClass(pszClass ? pszClass : "")
    {
    }

    LONG m_lItemId = -1;
    CString m_strCode;  // the chosen project's code (Field0)

protected:
    BOOL OnInitDialog() override;
    bool Choose(HTREEITEM hItem) override;

private:
    CString m_strClass;
    std::map<LONG, CString> m_codes;
};

class CDeptReferDlg : public CReferTreeDlg
{
public:
    enum { IDD = 974 };
    explicit CDeptReferDlg(CWnd* pParent = nullptr) : CReferTreeDlg(IDD, 2303, IDOK, pParent) {}

    CString m_strCode;
    LONG m_lDeptId = 0;

protected:
    BOOL OnInitDialog() override;
    bool Choose(HTREEITEM hItem) override;
};

class CUnitReferDlg : public CReferTreeDlg
{
public:
    enum { IDD = 988 };
    explicit CUnitReferDlg(CWnd* pParent = nullptr) : CReferTreeDlg(IDD, 2303, 8001, pParent) {}

    CString m_strCode;

protected:
    BOOL OnInitDialog() override;
    bool Choose(HTREEITEM hItem) override;
};

class CCashItemReferDlg : public CDialog
{
public:
    enum { IDD = 153 };
    explicit CCashItemReferDlg(CWnd* pParent = nullptr);

    CString m_strCode, m_strName;
    CMxGrid m_grid;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnGridDblClick(LONG nFlags, LONG nRow, LONG nCol);
    DECLARE_EVENTSINK_MAP()
};

class CCalendarDlg : public CDialog
{
public:
    enum { IDD = 1103 };
    CCalendarDlg(const RECT& rect = RECT{}, CWnd* pParent = nullptr);

    RECT m_rect;  // kept; the dialog is centred
    COleDateTime m_date;

protected:
    BOOL OnInitDialog() override;
    void OnDblClickCalendar();
    DECLARE_EVENTSINK_MAP()
};
