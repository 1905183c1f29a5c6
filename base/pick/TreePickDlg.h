// The one tree pick dialog behind the account, department, person, unit and
// project pickers: a tree, "确定", "编辑" and "取消", driven by the row of its
// kind (template, control ids, tree filling, choosing, edit window and
// connection rule). The pickers are thin classes passing their row.
#pragma once

#include "MxDialog.h"
#include "UsefulTreeCtrl.h"

class CMqCwDB;
class CSQLDB;
struct CPickKind;

class MX_API CTreePickDlg : public CMxQueryDialog
{
public:
    CTreePickDlg(const CPickKind& kind, CWnd* pParent);

    // Rebuilds the tree under the kind's connection rule.
    void RebuildTree();
    const CPickKind& Kind() const { return m_kind; }
    // The kind's template and control ids.
    UINT TemplateId() const;
    int OkId() const;
    int EditId() const;
    // The selected item's data as a signed value; FALSE when nothing is selected.
    BOOL SelectedData(LONG& data) const;

    CUsefulTreeCtrl m_tree;
    CSQLDB* m_pDataDB = nullptr;  // account-set connection (own-connection kinds)
    CSQLDB* m_pSetDB = nullptr;   // settings connection
    LONG m_lAccountId = 0;
    int m_bOwnConnections = 0;
    // A finance object given to a constructor: serves this dialog's queries
    // only; the module's current database is put back after each.
    CMqCwDB* m_pGivenDB = nullptr;
    CString m_strGivenDBName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    // Takes the selected item (the row's rule); ends with IDOK when it says so.
    void Choose();
    // Runs the kind's edit window and rebuilds the tree on IDOK.
    void Edit();
    // The connections of the parent-window constructors: the open account set
    // and settings databases of g_pDB.
    void TakeModuleConnections();
    // The project class the edit window opens on.
    virtual CString EditClassCode() const { return CString(); }

private:
    const CPickKind& m_kind;
};
