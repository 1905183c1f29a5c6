// The control's side of the designer: its automation members and the parts
// of the window's mouse and key handlers that design mode takes over.
#include "OleControl.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"
#include "TitleDesigner.h"

using mx::grid::CTitleDesigner;
using mx::grid::ReportFocus;

namespace {

// Ids for which HitTest or a cursor request names one of the grid's two own cursors go through the
// control's loader. Any other id is loaded with a null instance, so it has to be a system cursor
// id.
HCURSOR DesignerCursor(UINT nId)
{
    if (nId == mx::grid::kSeparatorCursor || nId == mx::grid::kCopyCursor)
        return CQuadrilleCtrl::LoadGridCursor(nId);
    return ::LoadCursor(nullptr, MAKEINTRESOURCE(nId));
}

// GetKeyState returns a SHORT whose high bit means down, hence the test for a negative value. It
// reports the state as of the message being handled, not the key's state at this instant.
bool KeyHeld(int vk) { return ::GetKeyState(vk) < 0; }

}  // namespace

// ---- automation members ---------------------------------------------------------

CString CQuadrilleCtrl::GetSelectedTitleCellName() { return Report().designer.GetSelectedCellNames(); }

LONG CQuadrilleCtrl::GetUndoCount()
{
    const ReportFocus focus = Report().cells.GetOpFocus();
    // Each band has its own history, so the count follows the focus and drops to 0 when neither
    // band has it.
    return focus == ReportFocus::None ? 0 : Report().cells.History(focus == ReportFocus::Title).GetUndoCount();
}

LONG CQuadrilleCtrl::GetRedoCount()
{
    const ReportFocus focus = Report().cells.GetOpFocus();
    return focus == ReportFocus::None ? 0 : Report().cells.History(focus == ReportFocus::Title).GetRedoCount();
}

void CQuadrilleCtrl::GridTitleSelectAll()
{
    // Anything but title focus selects the foot, including no focus at all.
    Report().designer.SelectAll(Report().cells.GetOpFocus() == ReportFocus::Title);
}

// TRUE means that a band had the focus, not that something was undone: an empty history also gives
// TRUE.
BOOL CQuadrilleCtrl::DoUndo()
{
    const ReportFocus focus = Report().cells.GetOpFocus();
    if (focus == ReportFocus::None)
        return FALSE;
    Report().designer.Undo(focus == ReportFocus::Title);
    return TRUE;
}

BOOL CQuadrilleCtrl::DoRedo()
{
    const ReportFocus focus = Report().cells.GetOpFocus();
    if (focus == ReportFocus::None)
        return FALSE;
    Report().designer.Redo(focus == ReportFocus::Title);
    return TRUE;
}

BOOL CQuadrilleCtrl::CanCut() { return Report().designer.CanCutOrCopy() ? TRUE : FALSE; }

BOOL CQuadrilleCtrl::CanCopy() { return Report().designer.CanCutOrCopy() ? TRUE : FALSE; }

BOOL CQuadrilleCtrl::CanPaste() { return Report().designer.CanPaste() ? TRUE : FALSE; }

void CQuadrilleCtrl::DoCut()
{
    const ReportFocus focus = Report().cells.GetOpFocus();
    if (focus != ReportFocus::None)
        Report().designer.CutCells(focus == ReportFocus::Title);
}

void CQuadrilleCtrl::DoCopy()
{
    const ReportFocus focus = Report().cells.GetOpFocus();
    if (focus != ReportFocus::None)
        Report().designer.CopyCells(focus == ReportFocus::Title);
}

void CQuadrilleCtrl::DoPaste()
{
    const ReportFocus focus = Report().cells.GetOpFocus();
    if (focus != ReportFocus::None)
        Report().designer.PasteCells(focus == ReportFocus::Title);
}

// ---- window handlers --------------------------------------------------------------

BOOL CQuadrilleCtrl::DesignerSetCursor(CPoint point)
{
    const UINT nId = Report().designer.HitTest(point, KeyHeld(VK_CONTROL));
    // Zero means the designer has no cursor for this point, and FALSE leaves the choice to the
    // caller.
    if (!nId)
        return FALSE;
    ::SetCursor(DesignerCursor(nId));
    return TRUE;
}

BOOL CQuadrilleCtrl::DesignerPress(UINT nFlags, CPoint point)
{
    CTitleDesigner& d = Report().designer;
    const CTitleDesigner::PressedBand band = d.BandAt(point);
    if (band == CTitleDesigner::PressedBand::None)
        return FALSE;
    // A running edit is closed before the press reaches the band, because the press works on the
    // cells and their selection.
    EndEdit();
    d.PressBand(band == CTitleDesigner::PressedBand::Title, point, nFlags);
    // With the capture, the drag goes on receiving moves and the release when the pointer leaves
    // the window.
    SetCapture();
    return TRUE;
}

void CQuadrilleCtrl::DesignerRelease() { Report().designer.Release(); }

BOOL CQuadrilleCtrl::DesignerMouseMove(CPoint point) { return Report().designer.Move(point) ? TRUE : FALSE; }

BOOL CQuadrilleCtrl::DesignerDoubleClick(UINT nFlags, CPoint point)
{
    return Report().designer.DoubleClick(point, nFlags) ? TRUE : FALSE;
}

// Two separate answers: pbConsumed, which may be null, tells whether the designer used the key,
// while the return value tells whether a band has the focus after the key was handled.
BOOL CQuadrilleCtrl::DesignerKeyDown(UINT nChar, BOOL* pbConsumed)
{
    CTitleDesigner& d = Report().designer;
    const bool bConsumed = d.KeyDown(nChar, KeyHeld(VK_SHIFT), KeyHeld(VK_CONTROL));
    if (pbConsumed)
        *pbConsumed = bConsumed ? TRUE : FALSE;
    // The request is served once and cleared, otherwise each later key would set the same cursor
    // again.
    if (d.m_nCursorRequest) {
        ::SetCursor(DesignerCursor(d.m_nCursorRequest));
        d.m_nCursorRequest = 0;
    }
    return Report().cells.GetOpFocus() != ReportFocus::None;
}

void CQuadrilleCtrl::DesignerKeyUp(UINT nChar)
{
    CTitleDesigner& d = Report().designer;
    // The request is read after this call, so one made by KeyUp takes effect within the same
    // message.
    d.KeyUp(nChar);
    if (d.m_nCursorRequest) {
        ::SetCursor(DesignerCursor(d.m_nCursorRequest));
        d.m_nCursorRequest = 0;
    }
}

BOOL CQuadrilleCtrl::OnDesignerChar(UINT nChar) { return Report().designer.Char(nChar) ? TRUE : FALSE; }
