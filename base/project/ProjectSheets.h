// The project class wizard (CProjectSetupSheet) and the class modification
// sheet (CProjectModifySheet): name, accounts and the column-definition page
// that both share. Finish writes everything in one transaction; a refusal or
// a failed write is shown and the sheet stays on its page.
#pragma once

#include "ControlHost.h"
#include "MqCwLocks.h"
#include "MxGrid.h"
#include "ProjectAccountsPage.h"
#include "ProjectColumns.h"
#include "ProjectNamePage.h"

class CProjectSheetBase;

// Step 3 of both sheets: the title row (grid 8214) and the definitions (grid
// 8335), "增加" and "删除". The modification page reloads the class's stored
// definitions each time it is shown and deletes a stored column at once.
class MX_API CProjectColumnsPage : public CMxPropertyPage
{
public:
    // nTemplate 2000 (wizard) or 2022 (modification).
    CProjectColumnsPage(UINT nTemplate, CProjectSheetBase* pSheet);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;

    void OnButtonAdd();
    void OnButtonDelete();
    void OnClickInCell(LONG nRow, LONG nCol);
    void OnGridEdited(LONG nRow, LONG nCol, LPCSTR lpszText);
    void OnSelectCell(LONG nRow, LONG nCol);

    project::CProjectColumns m_columns;
    CMxGrid m_gridTitles, m_gridDefs;
    LONG m_nLastRow = 0, m_nLastCol = 1;
    LONG m_nPendingRow = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_EVENTSINK_MAP()

private:
    bool Modifying() const { return m_nTemplate == 2022; }
    void Mirror();
    void FocusCell(LONG nRow, LONG nCol, bool bEdit);
    UINT m_nTemplate;
    CProjectSheetBase* m_pSheet;
};

// What both sheets share: their pages' results, the locks held while the
// sheet object lives, and the class code being changed (modification).
class MX_API CProjectSheetBase : public CMxPropertySheet
{
public:
    CProjectSheetBase(const char* lpszCaption, CWnd* pParent);
    ~CProjectSheetBase() override;

    virtual CString ClassName() const = 0;
    virtual std::vector<LONG> ClassAccounts() const = 0;
    virtual LONG ClassId() const { return 0; }  // 0: a new class

    CString m_strClassCode;  // the class written (wizard: after Finish)

    // The chart shared and the project tables exclusive, held from the
    // sheet's opening to its end; taken again here when they were refused
    // then. False while another workstation still holds them: nothing may
    // be written.
    bool HoldLocks();

private:
    CMqCwLocks m_locks;
};

class MX_API CProjectSetupPage3 : public CProjectColumnsPage
{
public:
    enum { IDD = 2000 };
    explicit CProjectSetupPage3(CProjectSheetBase* pSheet) : CProjectColumnsPage(IDD, pSheet) {}
};

class MX_API CProjectModifyPage3 : public CProjectColumnsPage
{
public:
    enum { IDD = 2022 };
    explicit CProjectModifyPage3(CProjectSheetBase* pSheet) : CProjectColumnsPage(IDD, pSheet) {}
};

class MX_API CProjectSetupSheet : public CProjectSheetBase
{
public:
    explicit CProjectSetupSheet(const char* lpszCaption = "Wizard", CWnd* pParent = nullptr, UINT iSelectPage = 0);

    CString ClassName() const override { return m_page1.m_strName; }
    std::vector<LONG> ClassAccounts() const override { return m_page2.ChosenAccounts(); }

    CProjectSetupPage1 m_page1;
    CProjectSetupPage2 m_page2;
    CProjectSetupPage3 m_page3;
};

class CProjectModifySheet;

// Step 1 of the modification: which class, and its new name.
class MX_API CProjectModifyPage1 : public CMxPropertyPage
{
public:
    enum { IDD = 2020 };
    explicit CProjectModifyPage1(CProjectModifySheet* pSheet);

    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    LRESULT OnWizardNext() override;

    CString m_strName;
    LONG m_lClassId = 0;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CProjectModifySheet* m_pSheet;
};

class MX_API CProjectModifySheet : public CProjectSheetBase
{
public:
    explicit CProjectModifySheet(const char* lpszCaption = "Wizard", CWnd* pParent = nullptr, UINT iSelectPage = 0);

    CString ClassName() const override { return m_page1.m_strName; }
    std::vector<LONG> ClassAccounts() const override { return m_page2.ChosenAccounts(); }
    LONG ClassId() const override { return m_page1.m_lClassId; }

    int m_nClassIndex = 0;  // the class's index in the caller's combo box
    CProjectModifyPage1 m_page1;
    CProjectModifyPage2 m_page2;
    CProjectModifyPage3 m_page3;
};

enum : UINT {
    IDC_PROJ_TITLES = 8214,
    IDC_PROJ_DEFS = 8335,
    IDC_PROJ_ADD = 8237,
    IDC_PROJ_DELETE = 8238,
    IDC_PROJ_CLASSES = 1012,
    IDC_PROJ_NEWNAME = 1013,
};
