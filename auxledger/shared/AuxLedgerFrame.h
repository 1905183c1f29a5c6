// The result windows of the auxiliary ledgers as rows of the book frame:
// a CBookWindow whose row hosts the grid (control 8310 on group box 8001)
// in place of the sheet, with what the ledger windows share written once:
// print and preview (title, fixed columns, orientation, preview caption),
// export, the find walk (dialog row, key column, not-found text), the
// jump to the counterpart window behind its right, the voucher drill-down,
// the painted labels and report title. A window's class passes its
// CAuxLedgerRow and fills the hooks.
#pragma once

#include "AssistantWindows.h"
#include "BookFrame.h"
#include "CString.h"
#include "MqCwRights.h"
#include "MxExport.h"
#include "MxGrid.h"

namespace mx::assistant {

struct CAuxFindKind;
class CAuxFindDlg;

// A label of the template painted with a text (its own caption when the
// window's hook gives none).
struct CAuxLabel
{
    UINT nID;
};

struct CAuxLedgerRow
{
    CBookRow book;  // caption, template, right, tool bar, the grid's group box
    UINT nBackground;
    // Painted: the labels in 宋体 12 and the report title (楷体_GB2312 30).
    const CAuxLabel* pLabels;
    int nLabels;
    UINT nTitleLabel;
    // Print: title, fixed columns, orientation, the preview's caption (null:
    // none).
    const char* pszPrintTitle;
    LONG nPrintFixedCols;
    bool bLandscape;
    const char* pszPreviewCaption;
    // Find (50007): the dialog, the key column, the not-found text; no
    // find when pFind is null.
    const CAuxFindKind* pFind;
    LONG nFindCol;
    const char* pszNotFound;
    // 联查明细 / 联查总帐: the target window, its right and the command
    // (50052 or 50053); none when nJumpCommand is 0.
    UINT nJumpCommand;
    AssistantWindow jumpTarget;
    ERight jumpRight;
    // The report title's height and weight (楷体_GB2312).
    int nTitleHeight = 30;
    int nTitleWeight = 650;
};

// The text of an unposted row's background and the database-not-open text
// of every auxiliary window.
constexpr COLORREF kUnpostedRow = 0xE0FFE0;
MX_API extern const char kNoDatabase[];
// Opens the account set's database for a fill; false, after saying
// kNoDatabase over the window, when it cannot.
MX_API bool AuxSelectSet(CWnd& w);

class MX_API CAuxLedgerWindow : public CBookWindow
{
public:
    CAuxLedgerWindow(const CAuxLedgerRow& row, CWnd* pParent);
    ~CAuxLedgerWindow() override;

    const CAuxLedgerRow& AuxRow() const { return m_aux; }
    CMxGrid m_grid;

    void RefreshDisplay() override;
    // Fills the window from its conditions (after a query, a jump, a combo
    // change).
    virtual void Refresh() = 0;
    // A jump's conditions written into this window; the next Refresh selects
    // its combos from them.
    virtual void TakeJump(const CAssistantJumpConditions& c) = 0;

    // The first row from 0 whose cell in column equals the text; -1 none.
    static LONG FindRow(CMxGrid& grid, LONG nCol, const CString& text);
    // Whether the jump target is built (its member writer registered).
    bool JumpAvailable() const;
    // Whether the window ended itself while it was made (EndAtStart).
    bool EndedAtStart() const { return m_bEndedAtStart; }

    void OnMenuPrint();
    void OnMenuPreview();
    void OnMenuOutput();
    void OnMenuFind();
    void OnMenuJump();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnBookInit() override;
    CWnd* FrameGrid() override { return &m_grid; }
    // Called after the frame's initialisation (combos, first layout).
    virtual void OnLedgerInit() {}
    // Print texts: subtitle, top-left and top-right.
    virtual void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) = 0;
    // The conditions a jump hands over; false (a message shown) when the
    // current row allows none.
    virtual bool JumpConditions(CAssistantJumpConditions& c) = 0;
    // The painted text of a label; its caption when empty.
    virtual CString LabelText(UINT) { return CString(); }
    // The find's dialog and key column of the window's current view (the
    // row's by default).
    virtual const CAuxFindKind* FindKind() { return m_aux.pFind; }
    virtual LONG FindColumn() { return m_aux.nFindCol; }
    // The find dialog's input (a department id, a subject text) before it runs.
    virtual LONG FindInput() { return 0; }
    virtual CString FindInputText() { return CString(); }
    // The first row the find's answers name: by default the key column
    // equal to the answer and the column after it to the second answer of
    // a dialog that has one (an empty answer of the two matches any text).
    virtual LONG FindAnswer(const CAuxFindDlg& dlg);
    // Enables the jump command when its target is built.
    void UpdateJumpCommand();
    // Ends the window while it is made (its message said why): the
    // RefreshDisplay that follows shows nothing and destroys it, the object
    // and its instance pointer going with it.
    void EndAtStart() { m_bEndedAtStart = true; }
    void OnPaint();
    void OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT);
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()

private:
    void Print(int nPreview);
    const CAuxLedgerRow& m_aux;
    bool m_bEndedAtStart = false;
};

// The jump helper's target side: the window of the instance pointer (made
// with the jumping window as parent and created under g_pDlgWnd when it has
// none) takes the conditions and refills without its condition dialog.
template <class TWindow>
int JumpIntoWindow(TWindow*& pGlobal, UINT nTemplate, const CAssistantJumpCall& call);

// Grid cells shared by the ledgers: a money cell (empty when zero), a
// quantity cell (text in the set's quantity decimals, empty when zero).
MX_API void SetMoneyCell(CMxGrid& grid, LONG nRow, LONG nCol, const CURRENCY& m);
MX_API void SetQuantityCell(CMxGrid& grid, LONG nRow, LONG nCol, double d);

// Registers a ledger window's template in code: the combos (id, x, y, cx)
// of its head, its hidden labels (id, text, x, y), group box 8001 and the
// grid 8310.
struct CAuxTemplateCombo
{
    UINT nID;
    short x, y, cx;
};
struct CAuxTemplateLabel
{
    UINT nID;
    const char* pszText;
    short x, y;
};
MX_API void RegisterLedgerTemplate(UINT nTemplate, const char* pszCaption, const CAuxTemplateCombo* pCombos,
                                   int nCombos, const CAuxTemplateLabel* pLabels, int nLabels);

}  // namespace mx::assistant

#include "MxbaseGlobals.h"
#include "MxOneWindow.h"

template <class TWindow>
int mx::assistant::JumpIntoWindow(TWindow*& pGlobal, UINT nTemplate, const CAssistantJumpCall& call)
{
    if (!call.pConditions)
        return IDCANCEL;
    if (!mx::OneWindow(pGlobal, call.pFrom, nTemplate, g_pDlgWnd))
        return IDCANCEL;
    if (pGlobal->EndedAtStart()) {
        pGlobal->DestroyWindow();  // the object goes, and the pointer with it
        return IDCANCEL;
    }
    pGlobal->TakeJump(*call.pConditions);
    pGlobal->RefreshDisplay();
    return IDOK;
}
