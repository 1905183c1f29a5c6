// The division-of-labour window "财务分工": the operators of the open
// account set in a tree, their rights by group and one by one on 18
// three-state boxes, adding, changing and deleting operators, and the
// printed division of labour.
#pragma once

#include <vector>

#include "CString.h"
#include "DivideWRights.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "UsefulTreeCtrl.h"

class MX_API CDivideWDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDD = 123,
           IDC_TREE = 8037,
           IDC_INUSE = 8050 };
    explicit CDivideWDlg(CWnd* pParent = nullptr);

    CUsefulTreeCtrl m_tree;
    std::vector<mx::setting::COperatorRec> m_operators;

    // The record of the selected operator (or of a selected group leaf's
    // operator), null for the supervisor's items and for no selection.
    mx::setting::COperatorRec* Selected();
    // The group of a selected group leaf, else -1.
    int SelectedGroup() const;
    // Selects the operator's root item by name (false: none has it).
    bool SelectOperator(const CString& name);

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuAdd();
    void OnMenuDelete();
    void OnMenuModify();
    void OnMenuHelp();
    void OnMenuExit();
    void OnMenuAbout();
    void OnButton(UINT nID);

    // The 13 cells of each group's row for the operator (null: all rights).
    static std::vector<CString> PrintCells(const std::vector<CString>& names,
                                           const mx::setting::COperatorRec* pOperator);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnOK() override;
    void OnCancel() override;

private:
    bool Reload();
    void ShowSelection();
    void ShowOperatorView(const mx::setting::COperatorRec* pRec, bool bMaster);
    void ShowGroupView(const mx::setting::COperatorRec& rec, int g);
    HTREEITEM OperatorItem(std::size_t index) const;
    HTREEITEM GroupLeaf(HTREEITEM hOperator, int g) const;
    void InsertGroupLeaf(HTREEITEM hOperator, const mx::setting::COperatorRec& rec, int g);
    bool CheckStillThere(const mx::setting::COperatorRec& rec);
    bool Refused(mx::setting::OperatorRc rc, const CString& name = CString());
    void Print(int bPreview);
    void EnableCommand(UINT nID, BOOL bOn);
    DECLARE_MESSAGE_MAP()
};
