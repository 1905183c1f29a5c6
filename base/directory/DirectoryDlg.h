// The one window behind the department and person directories: a tree of
// coded items beside edit fields, a tool bar, a save button, the "已使用"
// stamp, field limits in bytes and table locks that every path releases.
// Each directory is a row (CDirectoryKind) and a thin class with its hooks.
#pragma once

#include <functional>

#include "Analyse.h"
#include "BaseCommands.h"
#include "ListPrint.h"
#include "MqCwLocks.h"
#include "MxMessageBox.h"
#include "MxDialog.h"
#include "MxWinTypes.h"
#include "UsefulTreeCtrl.h"

class CMqCwDB;
class CSQLDB;

// One edit field: control id, label and the bytes its record column holds.
struct CDirectoryField
{
    UINT nID;
    const char* pszLabel;
    int nMaxBytes;
};

class CDirectoryDlg;

// A command a kind adds to the shared ones (the unit classes' commands).
using DirectoryCommandHook = void (*)(CDirectoryDlg& dlg);
struct CDirectoryCommand
{
    UINT nCommand;
    DirectoryCommandHook pfnRun;
};

// What one directory is.
struct CDirectoryKind
{
    UINT nTemplate;
    const char* pszCaption;
    UINT nTreeID;
    UINT nSaveID;
    UINT nStampID;  // the "已使用" stamp
    UINT nRuleID;   // the label with the code rule or code length
    const CDirectoryField* pFields;
    int nFields;
    const char* pszReadLock;   // tables locked shared around save and delete
    const char* pszWriteLock;  // tables locked exclusively
    // Tables whose rows refer to an item through pszUseColumn, in the order
    // they are looked at.
    const char* const* ppUseTables;
    int nUseTables;
    const char* pszUseColumn;
    UINT nViewID;  // "VIEW" button beside the first field (0: none)
    // The tool bar's pictures and commands (command 0 a separator); nullptr:
    // print and preview (when the kind prints), add, delete, find, help, exit.
    const CToolBarInfo* pToolBar;
    int nToolBar;
    const CDirectoryCommand* pCommands;
    int nCommands;
};

class MX_API CDirectoryDlg : public CMxMiddleDialog, public CDirectory
{
public:
    CDirectoryDlg(const CDirectoryKind& kind, CWnd* pParent);
    ~CDirectoryDlg() override;

    const CDirectoryKind& Kind() const { return m_kind; }
    CUsefulTreeCtrl m_tree;
    int m_bAddMode = 0;

    // 1 when a row of one of the kind's use tables refers to the id.
    int IsItemUsed(LONG lId);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    void PostNcDestroy() override;
    void OnOK() override;      // Enter only reads the fields
    void OnCancel() override;  // Esc only rewrites them
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // ---- hooks of a directory ----
    virtual void FillTree() = 0;
    virtual void OnClickChange() = 0;
    virtual void OnCheckData() = 0;
    virtual void OnSave() = 0;
    virtual void OnMenuAdd() = 0;
    virtual void OnMenuDelete() = 0;
    virtual void OnMenuFind() = 0;
    virtual void OnMenuPrint() {}
    virtual void OnMenuPreview() {}
    // Whether the print commands are on the default tool bar.
    virtual BOOL HasPrint() const;

    // ---- shared helpers ----
    // The database the window's queries run on (the override is set by the
    // kind's connection guard while a handler runs).
    virtual CMqCwDB& DB();
    CString Field(UINT nID) const;
    void SetField(UINT nID, const char* pszText);
    // The field's text fits its column; when not, tells the user and focuses it.
    bool FieldFits(UINT nID);
    void EnableSave(BOOL bEnable);
    void EnableCommand(UINT nCommand, BOOL bEnable);
    void ShowStamp(BOOL bShow);
    void Focus(UINT nID);
    // An information box with the text; returns the button.
    int Say(const char* pszText, UINT nType = MB_OK | MB_ICONINFORMATION);
    // Database error text of the last failed call.
    void SayDbError();
    // One stored write of the directory (a typed insert, change or deletion
    // through DB()) in the finance layer's transaction; false, after the
    // user was told the database's error, when it or its commit failed.
    bool Store(const std::function<int()>& write);
    // A query's first cell as a number (-1 when the query fails).
    LONG Count(const CString& sql);
    HTREEITEM FindByData(DWORD_PTR data, HTREEITEM hFrom = nullptr) const;

    using CPrintList = ::CPrintList;
    int PrintList(const CPrintList& list, int bPreview) { return ::PrintList(list, bPreview, this); }

    // Takes the kind's locks through the finance layer's lock list (in the
    // one lock order, all or none) and tells the user when they are
    // refused; releases them when it ends, on every path.
    class CLock : public CMqCwLocks
    {
    public:
        // bReadToo false: only the tables the kind changes.
        explicit CLock(CDirectoryDlg& dlg, bool bReadToo = true);
    };

private:
    void OnSelChanged(UINT nID, NMHDR* pNotify, LRESULT* pResult);
    void OnEditChange(UINT nID);
    void OnAddCmd() { OnMenuAdd(); }
    void OnDeleteCmd() { OnMenuDelete(); }
    void OnFindCmd() { OnMenuFind(); }
    void OnPrintCmd() { OnMenuPrint(); }
    void OnPreviewCmd() { OnMenuPreview(); }
    void OnHelpCmd();
    void OnExitCmd();
    bool IsField(UINT nID) const;

    const CDirectoryKind& m_kind;
    DECLARE_MESSAGE_MAP()
};

namespace mx::base {

// The field texts of the window, in a form the templates and tests share:
// registers the kind's dialog template (tree left, labelled fields right,
// save button, stamp and rule label) once.
MX_API void RegisterDirectoryTemplate(const CDirectoryKind& kind);

}  // namespace mx::base
