// The row of each pick kind and the query scope every tree query runs in.
#pragma once

#include <optional>

#include "AuxKinds.h"
#include "MqCwDB.h"
#include "PickEditors.h"
#include "TreePickDlg.h"

class CTreePickDlg;

// How a kind reaches its database.
enum class PickConnection : int {
    Override,  // a static finance object with the dialog's account-set connection as override
    Module,    // g_pDB and its current database, or the finance object given to the dialog
};

struct CPickKind
{
    using Fill = void (*)(CTreePickDlg& dlg, CMqCwDB& db);
    using Choose = BOOL (*)(CTreePickDlg& dlg, HTREEITEM item);  // TRUE ends with IDOK
    using Selected = void (*)(CTreePickDlg& dlg, HTREEITEM item);
    using Opened = void (*)(CTreePickDlg& dlg);
    using Edits = BOOL (*)(const CTreePickDlg& dlg);  // FALSE disables "编辑"

    UINT nIDD;
    const char* lpszCaption;
    int nTree, nOk, nEdit;
    PickEditorKind editor;
    PickConnection connection;
    const char* lpszFilterColumn;  // the column a name filter narrows (informative for person: cache)
    Fill fill;
    Choose choose;
    Selected selected;  // may be nullptr
    Opened opened;      // before the first fill; may be nullptr
    Edits edits;        // may be nullptr: "编辑" follows the opener alone
};

// A mark of the account picker: its picture control and the kind whose
// letter sets it, or the label of a mark with a rule of its own.
struct CAccountMark
{
    int nPicture;
    std::optional<EAuxKind> kind;
    const char* lpszLabel;  // a mark that is no kind ("数量", "外币")
    const char* Label() const { return kind ? AuxKind(*kind).lpszName : lpszLabel; }
};

namespace pick {

// The account picker's eight marks, top to bottom.
constexpr int kAccountMarkCount = 8;
extern const CAccountMark kAccountMarks[kAccountMarkCount];

// Runs the dialog's queries: sets the override connection (Override kinds)
// or selects the given object's database (Module kinds with one), and puts
// the previous override and current database back when it ends.
class CQueryScope
{
public:
    explicit CQueryScope(const CTreePickDlg& dlg);
    CQueryScope(CMqCwDB& db, CSQLDB* pOverride);
    ~CQueryScope();
    CQueryScope(const CQueryScope&) = delete;
    CQueryScope& operator=(const CQueryScope&) = delete;
    CMqCwDB& DB() { return *m_pDB; }
    // FALSE when the scope has no database to query.
    BOOL Usable() const { return m_bUsable; }

private:
    CMqCwDB* m_pDB;
    CSQLDB* m_pPrevOverride;
    MqCwDBInfo* m_pPrevCurrent;
    BOOL m_bUsable = TRUE;
};

// The static finance object of the Override kinds, living with the library.
CMqCwDB& OverrideDB();

// The part of an item text after its first "|" (the whole text without one).
CString NameOfItemText(const CString& text);
// The text of a tree item.
CString ItemText(CTreeCtrl& tree, HTREEITEM item);
// Inserts a folder or leaf item with text and data.
HTREEITEM AddItem(CUsefulTreeCtrl& tree, HTREEITEM parent, const CString& text, LONG data, BOOL folder);

// The rows as SQL string cells: FALSE when the query fails.
BOOL ReadCells(CMqCwDB& db, const CString& sql, std::vector<std::vector<CString>>& rows);

}  // namespace pick
