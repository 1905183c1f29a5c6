// The cash-flow item setup: CIoCashSetupDlg ("现金流量项目设置", 134) shows
// the class tree and the items of the selected leaf class and runs the code
// scheme dialog CIoCashGradeDlg (141), the class dialog CIoCashClassDlg
// (140) and the item entry CIoCashItemDlg (143). Tree items carry the class
// row's id, so a code such as "01" is never read as a number.
#pragma once

#include <string>

#include "Analyse.h"
#include "MxBasicResource.h"
#include "MxDialog.h"
#include "MxGrid.h"
#include "Process.h"
#include "UsefulTreeCtrl.h"

// Fills the tree with the classes: level 1 at the top, level 2 under the
// class of its first l1 characters (a code of another length is not shown).
void LoadIoCashClassTree(CUsefulTreeCtrl& tree, int l1, int l2);

class CIoCashSetupDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = IDD_IOCASH_SETUP };
    explicit CIoCashSetupDlg(CWnd* pParent = nullptr);
    ~CIoCashSetupDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Rebuilds the tree from the database.
    void LoadTree();
    // The items of the selected class into the grid (none for a class with
    // subclasses).
    void ShowItems();

    CUsefulTreeCtrl m_tree;
    CMxGrid m_grid;
    std::string m_strScheme;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CIoCashGradeDlg : public CMxQueryDialog
{
public:
    enum { IDD = IDD_IOCASH_GRADE };
    explicit CIoCashGradeDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Writes the scheme (nothing for two empty levels) and closes; a gap
    // or a failed write stays.
    void OnOK() override;

private:
    bool m_bClearing = false;
};

class CIoCashClassDlg : public CMxQueryDialog, public CDirectory
{
public:
    enum { IDD = IDD_IOCASH_CLASS };
    explicit CIoCashClassDlg(CWnd* pParent = nullptr);
    ~CIoCashClassDlg() override;

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Saves the class (new or changed) and stays open.
    void OnOK() override;

    void OnSelChanged();
    void OnNew();
    void OnDelete();

    CUsefulTreeCtrl m_tree;
    std::string m_strScheme;
    int m_nMode = 0;  // 1 adding a new class, 0 changing the selected one
    int m_nL1 = 0, m_nL2 = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    LONG SelectedId() const;
    void Reload(LONG lSelectId);
    void Say(const CString& text);
};
