// Placing and framing the voucher forms of a window (see CertificFormFrame.h).
#include "CertificFormFrame.h"

#include <iterator>

#include "ControlHost.h"
#include "Dialog.h"
#include "CertificMakeoddHandle.h"
#include "MakeCertific.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "MxFormCtl.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace mx::certific {

namespace {

// The property may arrive as a long, a short or a double; a double loses its fraction, and any
// other type counts as 0.
LONG FormExtent(CMxForm& form, LONG nOption)
{
    const COleVariant v = form.GetFormProperty(nOption);
    switch (v.vt) {
    case VT_I4: return v.lVal;
    case VT_I2: return v.iVal;
    case VT_R8: return static_cast<LONG>(v.dblVal);
    default: return 0;
    }
}

// One side of a form centred in the box (the box's own sides when larger).
void Centre(LONG from, LONG to, LONG size, LONG& outFrom, LONG& outTo)
{
    // An unknown size or one larger than the box takes the whole box, leaving the rest to
    // scrolling.
    if (size <= 0 || to - from < size) {
        outFrom = from, outTo = to;
        return;
    }
    // In a box from 10 to 510 a size of 300 gives 110 to 410. An odd remainder puts the extra
    // pixel on the far side.
    outFrom = from + (to - from - size) / 2;
    outTo = outFrom + size;
}

// The control's own border around the form's extent (scroll bars left out).
CSize FrameOf(CWnd* inner)
{
    if (!inner)
        return CSize(0, 0);
    CRect outer, client;
    inner->GetWindowRect(&outer);
    inner->GetClientRect(&client);
    const DWORD style = inner->GetStyle();
    // The client area excludes visible scroll bars, so they would otherwise be counted as border.
    // With 504 outside, 483 inside and a bar of 17, the border is 4.
    return CSize(outer.Width() - client.Width() - (style & WS_VSCROLL ? ::GetSystemMetrics(SM_CXVSCROLL) : 0),
                 outer.Height() - client.Height() - (style & WS_HSCROLL ? ::GetSystemMetrics(SM_CYHSCROLL) : 0));
}

}  // namespace

// Places both forms, the hidden one too, and records each rectangle in the model. Without a model
// or group box nothing moves.
void PlaceVoucherForms(CWnd& host, UINT nGroup, CMakeCertific* pModel, CMxForm& normal, CMxForm& foreign)
{
    CWnd* group = host.GetDlgItem(static_cast<int>(nGroup));
    if (!pModel || !group)
        return;
    CRect box;
    group->GetWindowRect(&box);
    host.ScreenToClient(&box);
    // Keeps the forms clear of the group box's own border.
    box.DeflateRect(6, 6);
    const struct
    {
        CMxForm* form;
        RECT* place;
    } forms[] = {{&normal, &pModel->m_rcNormal}, {&foreign, &pModel->m_rcForeign}};
    bool moved = false;
    for (const auto& f : forms) {
        if (!f.form->GetSafeHwnd())
            continue;
        CWnd* inner = mx::ui::GetControlWindow(f.form->m_hWnd);
        const CSize frame = FrameOf(inner);
        const LONG cx = FormExtent(*f.form, kFormFormWidth) + frame.cx;
        const LONG cy = FormExtent(*f.form, kFormFormHeight) + frame.cy;
        RECT rc{};
        Centre(box.left, box.right, cx, rc.left, rc.right);
        Centre(box.top, box.bottom, cy, rc.top, rc.bottom);
        CRect now;
        f.form->GetWindowRect(&now);
        host.ScreenToClient(&now);
        // Skipped only when both the recorded and the actual rectangle already match, so a form
        // moved by other means is still put back. This keeps repeated size messages from causing
        // repaints.
        if (CRect(rc) == CRect(*f.place) && now == CRect(rc))
            continue;
        *f.place = rc;
        f.form->MoveWindow(&rc, FALSE);
        // A form that fits needs no scroll bars.
        if (inner && CRect(rc).Width() >= cx && CRect(rc).Height() >= cy)
            inner->ShowScrollBar(SB_BOTH, FALSE);
        moved = true;
    }
    // The whole host is repainted once, because the frame and shadow drawn by PaintVoucherFrame
    // lie outside the forms.
    if (moved)
        host.Invalidate();
}

// Paints from back to front: grey ground, framed sheet, then the shadow. Without a current table
// rectangle only the ground is drawn.
void PaintVoucherFrame(CDC* pDC, CWnd& host, UINT nGroup, CMakeCertific* pModel, CBrush* pSheet)
{
    CWnd* group = host.GetDlgItem(static_cast<int>(nGroup));
    if (!group)
        return;
    CRect area;
    group->GetWindowRect(&area);
    host.ScreenToClient(&area);
    RECT table{};
    const bool bTable = pModel && pModel->GetCurrentTableRect(table);
    // The exclusion stays in force for all the drawing below, so the filled rectangle can't cover
    // the form.
    if (bTable)
        pDC->ExcludeClipRect(&table);
    pDC->FillSolidRect(&area, RGB(192, 192, 192));
    if (!bTable || !pSheet)
        return;
    CRect frame(table);
    // The outline must lie outside the excluded table, or it would be clipped away.
    frame.InflateRect(3, 3);
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&black);
    CBrush* oldBrush = pDC->SelectObject(pSheet);
    pDC->Rectangle(&frame);
    // Three steps, offset 2, 4 and 6 pixels, the outer one lightest.
    const COLORREF shades[] = {RGB(150, 150, 150), RGB(110, 110, 110), RGB(64, 64, 64)};
    // The widest step goes first so that the narrower, darker ones cover its inner part: step 3
    // uses offset 6 and shade 150, step 1 offset 2 and shade 64.
    for (int step = 3; step >= 1; --step) {
        CBrush shade(shades[3 - step]);
        CPen edge(PS_SOLID, 1, shades[3 - step]);
        pDC->SelectObject(&shade);
        pDC->SelectObject(&edge);
        const int d = step * 2;
        // An L along the right and bottom edges. With the frame's right at 100, its bottom at 80
        // and d at 2, it fills x from 100 to 102 and y from 80 to 82.
        const POINT pts[] = {{frame.right, frame.top + d}, {frame.right + d, frame.top + d}, {frame.right + d, frame.bottom + d}, {frame.left + d, frame.bottom + d}, {frame.left + d, frame.bottom}, {frame.right, frame.bottom}};
        pDC->Polygon(pts, static_cast<int>(std::size(pts)));
        // shade and edge are destroyed at the end of each pass and must not be selected in the DC
        // then.
        pDC->SelectObject(pSheet);
        pDC->SelectObject(&black);
    }
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

// Both forms get the same place, and only the normal one starts visible. These are dialog units;
// PlaceVoucherForms later sets the positions in pixels.
void AddVoucherWindowTemplate(UINT nID, const char* pszCaption, const CVoucherFrameIds& ids, DWORD dwPromptStyle)
{
    DLGTEMPLATEDATA d;
    d.nID = nID;
    d.dwStyle |= DS_CENTER;
    d.cx = 525;
    d.cy = 343;
    d.lpszCaption = pszCaption;
    d.items = {
        DlgGroupBox("", static_cast<int>(ids.nGroup), 4, 26, 517, 300),
        DlgControl("", static_cast<int>(ids.nForm), MXFORM_CONTROL_CLSID, WS_TABSTOP | WS_VISIBLE, 10, 34, 505, 286),
        DlgControl("", static_cast<int>(ids.nFormFr), MXFORM_CONTROL_CLSID, WS_TABSTOP, 10, 34, 505, 286),
        DlgLText("", static_cast<int>(ids.nPrompt), 4, 330, 517, 10, dwPromptStyle),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void ExcludeShownForm(CDC* pDC, CMakeCertific* pModel)
{
    RECT rc{};
    if (pModel && pModel->GetCurrentTableRect(rc))
        pDC->ExcludeClipRect(&rc);
}

// One resize can bring both WM_WINDOWPOSCHANGED and WM_SIZE; PlaceVoucherForms skips forms already
// in place, so the repeat costs little.
bool MovesVoucherForms(UINT message)
{
    return message == WM_SIZE || message == WM_WINDOWPOSCHANGED || message == WM_SHOWWINDOW;
}

void StretchToolBar(CWnd& host, CWnd* pToolBar, UINT message, LPARAM lParam)
{
    if (message != WM_SIZE || !pToolBar || !pToolBar->GetSafeHwnd())
        return;
    CRect bar;
    pToolBar->GetWindowRect(&bar);
    host.ScreenToClient(&bar);
    // Only the width changes, to the new client width in the low word; SWP_NOMOVE makes the two
    // zeros irrelevant.
    pToolBar->SetWindowPos(nullptr, 0, 0, LOWORD(lParam), bar.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ColourPromptText(CDC* pDC, CWnd* pWnd, UINT nCtlColor, UINT nPrompt, COLORREF cr)
{
    if (nCtlColor == CTLCOLOR_STATIC && pWnd && pWnd->GetDlgCtrlID() == static_cast<int>(nPrompt))
        pDC->SetTextColor(cr);
}

// The caller owns the returned handle and ends it with CloseVoucherModel. rModel may still be null
// afterwards and needs a test before use.
CCertificMakeoddHandle* OpenVoucherModel(CWnd& host, UINT nGroup, CMxForm& normal, CMxForm& foreign,
                                         CMakeCertific*& rModel)
{
    auto* handle = new CCertificMakeoddHandle(&normal, &foreign);
    const CString folder = g_lpszAppRootPath ? CString(g_lpszAppRootPath) : mx::InstallFolder();
    handle->InintMakeCertificDisplay(rModel, folder + "\\TablF\\MkJzPz.tbl", folder + "\\TablF\\MkJPFR.tbl", &host);
    if (rModel && !rModel->m_pGroupBox)
        rModel->m_pGroupBox = host.GetDlgItem(static_cast<int>(nGroup));
    return handle;
}

// Shuts the model down before deleting the handle, then clears both pointers, so a second call
// does nothing. The model is not deleted here.
void CloseVoucherModel(CCertificMakeoddHandle*& rHandle, CMakeCertific*& rModel)
{
    if (rHandle) {
        rHandle->DeinintMakeCertific();
        delete rHandle;
    }
    rHandle = nullptr;
    rModel = nullptr;
}

// The result says whether the cell was a paging cell, not whether the page changed, so a host can
// handle other cells itself.
bool StepSubPage(CMakeCertific& model, const CString& strCell)
{
    if (strCell == "UP")
        model.GetPrevSubPage(TRUE);
    else if (strCell == "DW")
        model.GetNextSubPage(TRUE);
    else
        return false;
    return true;
}

}  // namespace mx::certific
