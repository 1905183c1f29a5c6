// The control's edit actions: one row per action code with whether it is a
// design action and what it does, so that menu commands, Operate, keys and
// the mouse steps reach the layout through one entry.
#include <iterator>

#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

struct EditArgs
{
    const void* pArg;
    CPoint pt;
    LPARAM lExtra;
};

using ActionFn = LRESULT (*)(CTableCtrl& ctrl, const EditArgs& a);

struct ActionRow
{
    UINT nCode;
    bool bDesign;  // refused in run mode
    ActionFn fn;
};

const CPoint* FormPoint(const EditArgs& a) { return static_cast<const CPoint*>(a.pArg); }
UINT Flags(const EditArgs& a) { return static_cast<UINT>(a.lExtra); }

LRESULT AddRow(CTableCtrl& c, const EditArgs& a) { return c.m_layout.InsertRow(FormPoint(a)); }
LRESULT AddCol(CTableCtrl& c, const EditArgs& a) { return c.m_layout.InsertColumn(FormPoint(a)); }
LRESULT DelRows(CTableCtrl& c, const EditArgs& a) { return c.m_layout.DeleteRows(FormPoint(a), TRUE); }
LRESULT DelCols(CTableCtrl& c, const EditArgs& a) { return c.m_layout.DeleteColumns(FormPoint(a), TRUE); }
LRESULT Merge(CTableCtrl& c, const EditArgs&) { return c.m_layout.Merge(); }
LRESULT Split(CTableCtrl& c, const EditArgs& a) { return c.m_layout.Split(HIWORD(a.lExtra), LOWORD(a.lExtra)); }

// The border moves end a guide-line drag: the lines go, the border moves to
// the guide point.
LRESULT MoveRowBorder(CTableCtrl& c, const EditArgs& a)
{
    c.DrawGuideLines(a.pt);
    c.m_layout.MoveRowBorder(a.pt.y, TRUE);
    return 1;
}

LRESULT MoveColBorder(CTableCtrl& c, const EditArgs& a)
{
    c.DrawGuideLines(a.pt);
    c.m_layout.m_ptDragStart = c.m_ptPress;
    c.m_layout.MoveColumnBorder(a.pt.x, TRUE);
    return 1;
}

LRESULT MoveCorner(CTableCtrl& c, const EditArgs& a)
{
    c.DrawGuideLines(a.pt);
    c.m_layout.MoveCorner(a.pt.x, a.pt.y, TRUE);
    return 1;
}

LRESULT BandSelect(CTableCtrl& c, const EditArgs& a)
{
    c.m_layout.BandSelect(c.m_layout.ToForm(a.pt));
    return 1;
}

LRESULT Undo(CTableCtrl& c, const EditArgs&)
{
    c.m_layout.Undo();
    return 1;
}

LRESULT Redo(CTableCtrl& c, const EditArgs&)
{
    c.m_layout.Redo();
    if (c.GetSafeHwnd())
        c.Invalidate();
    return 1;
}

// Mouse steps: the run-mode halves are the layout's, the design steps the
// control's (border drags, band selection, cell drags) and the menu's.
LRESULT LButtonDown(CTableCtrl& c, const EditArgs& a)
{
    if (c.GetRuntimeState())
        c.m_layout.OnRunLButtonDown(Flags(a), a.pt);
    else
        c.OnDesignLButtonDown(Flags(a), a.pt);
    return 1;
}

LRESULT LButtonUp(CTableCtrl& c, const EditArgs& a)
{
    if (c.GetRuntimeState())
        c.m_layout.OnRunLButtonUp(Flags(a), a.pt);
    else
        c.OnDesignLButtonUp(Flags(a), a.pt);
    return 1;
}

LRESULT RButtonDown(CTableCtrl& c, const EditArgs& a)
{
    if (c.GetRuntimeState())
        c.m_layout.OnRunRButtonDown(Flags(a), a.pt);
    else
        c.m_layout.OnDesignRButtonDown(c.m_layout.ToForm(a.pt));
    return 1;
}

LRESULT RButtonUp(CTableCtrl& c, const EditArgs& a)
{
    if (c.GetRuntimeState())
        c.m_layout.OnRunRButtonUp(Flags(a), a.pt);
    else
        c.m_layout.OnDesignRButtonUp(c.m_layout.ToForm(a.pt));
    return 1;
}

LRESULT MouseMove(CTableCtrl& c, const EditArgs& a)
{
    if (c.GetRuntimeState())
        c.m_layout.OnRunMouseMove(Flags(a), a.pt);
    else if (Flags(a) & MK_LBUTTON)
        c.OnDesignDrag(Flags(a), a.pt);
    return 1;
}

LRESULT Nothing(CTableCtrl&, const EditArgs&) { return 0; }

// A character for the focus cell, unless it is not editable or hidden.
LRESULT Char(CTableCtrl& c, const EditArgs& a)
{
    CTableCell* p = c.m_layout.m_pFocusCell;
    if (!c.GetRuntimeState() || !p || p->IsReadOnly() || p->IsHidden())
        return 0;
    p->OnChar(static_cast<UINT>(a.lExtra), 1, 0);
    return 1;
}

LRESULT ContextMenu(CTableCtrl& c, const EditArgs& a)
{
    c.m_layout.m_ptUp = c.m_layout.ToForm(a.pt);
    c.m_layout.ShowDesignMenu(a.pt);
    return 1;
}

const ActionRow kActions[] = {
    {CTableCtrl::EA_ADDROW, true, &AddRow},
    {CTableCtrl::EA_ADDCOL, true, &AddCol},
    {CTableCtrl::EA_DELROWS, true, &DelRows},
    {CTableCtrl::EA_DELCOLS, true, &DelCols},
    {CTableCtrl::EA_MOVEROWBORDER, true, &MoveRowBorder},
    {CTableCtrl::EA_MOVECOLBORDER, true, &MoveColBorder},
    {CTableCtrl::EA_MERGE, true, &Merge},
    {CTableCtrl::EA_SPLIT, true, &Split},
    {CTableCtrl::EA_BANDSELECT, true, &BandSelect},
    {CTableCtrl::EA_UNDO, false, &Undo},
    {CTableCtrl::EA_REDO, false, &Redo},
    {CTableCtrl::EA_MOVECORNER, true, &MoveCorner},
    {CTableCtrl::EA_LBUTTONDOWN, false, &LButtonDown},
    {CTableCtrl::EA_LBUTTONUP, false, &LButtonUp},
    {CTableCtrl::EA_NOTHING, false, &Nothing},
    {CTableCtrl::EA_RBUTTONDOWN, false, &RButtonDown},
    {CTableCtrl::EA_RBUTTONUP, false, &RButtonUp},
    {CTableCtrl::EA_MOUSEMOVE, false, &MouseMove},
    {CTableCtrl::EA_CHAR, false, &Char},
    {CTableCtrl::EA_CONTEXTMENU, false, &ContextMenu},
};

}  // namespace

LRESULT CTableCtrl::EditAction(UINT nCode, const void* pArg, CPoint pt, LPARAM lExtra)
{
    if (m_bReadOnly)
        return 0;
    for (const ActionRow& row : kActions)
        if (row.nCode == nCode)
            return row.bDesign && m_bRuntime ? 0 : row.fn(*this, EditArgs{pArg, pt, lExtra});
    return 0;  // other codes do nothing
}
