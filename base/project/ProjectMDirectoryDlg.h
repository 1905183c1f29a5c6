// CProjectMDirectoryDlg ("项目目录"): the project classes in three tabs (the
// linked accounts, the column definitions, the items) with the commands
// that create (wizard), change (modification sheet), delete and print a
// class, and the item archive of the class.
#pragma once

#include "Controls.h"
#include "MxGrid.h"
#include "MxPropertySheet.h"
#include "Process.h"
#include "MxMessageBox.h"

// What the three tabs share: the class combo box (text sItemName, data the
// code's number) and their refresh.
class MX_API CProjectMDirPage : public CMxPropertyPage
{
public:
    explicit CProjectMDirPage(UINT nTemplate) : CMxPropertyPage(nTemplate) {}
    BOOL OnInitDialog() override;
    // Every ProjClass row into the combo box, the first selected.
    void FillClasses();
    // The two-digit code of the class chosen, "" for none.
    CString ClassCode() const;
    virtual void Refresh() = 0;
    CComboBox m_cmbClass;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class MX_API CProjectMDirPage1 : public CProjectMDirPage
{
public:
    enum { IDD = 551 };
    CProjectMDirPage1() : CProjectMDirPage(IDD) {}
    void Refresh() override;
};

class MX_API CProjectMDirPage2 : public CProjectMDirPage
{
public:
    enum { IDD = 552 };
    CProjectMDirPage2() : CProjectMDirPage(IDD) {}
    BOOL OnInitDialog() override;
    void Refresh() override;
    CMxGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class MX_API CProjectMDirPage3 : public CProjectMDirPage
{
public:
    enum { IDD = 553 };
    CProjectMDirPage3() : CProjectMDirPage(IDD) {}
    BOOL OnInitDialog() override;
    void Refresh() override;
    CMxGrid m_grid;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class MX_API CProjectMDirectoryDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 550 };
    explicit CProjectMDirectoryDlg(CWnd* pParent = nullptr);
    ~CProjectMDirectoryDlg() override;

    void OnMenuPrint() { Print(0); }
    void OnMenuPreview() { Print(1); }
    void OnMenuInsert();
    void OnMenuDelete();
    void OnMenuModify();
    // Shows tab nTab as the tab control's selection change does.
    void SelectTab(int nTab);

    CTabCtrl m_tab;
    CProjectMDirPage* m_pPages[3] = {nullptr, nullptr, nullptr};
    int m_nClass = 0;  // the class chosen last, shared by the tabs
    int m_nTab = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Print(int bPreview);
    void RefillAll();
    void EnableClassCommands(BOOL bEnable);
    int Say(const char* text, UINT type = MB_OK | MB_ICONINFORMATION) { return MessageBox(text, nullptr, type); }
};
