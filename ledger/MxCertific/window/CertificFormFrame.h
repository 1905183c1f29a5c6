// The frame of a window that shows vouchers on the two entry forms inside
// group box 8001: the forms centred at their own size in the box, and the
// painting around the shown one (the box in light grey, a sheet in the
// window's brush under the form with a stepped shadow right and below).
#pragma once

#include "DC.h"
#include "MxExport.h"

class CCertificMakeoddHandle;
class CMakeCertific;
class CMxForm;
class CString;
class CWnd;

namespace mx::certific {

// The controls of a voucher window: the group box, the two forms in it and
// the prompt line below.
struct CVoucherFrameIds
{
    UINT nGroup, nForm, nFormFr, nPrompt;
};

// The template of a voucher window, 525 by 343 and centred: the group box,
// the normal form shown and the foreign-currency form hidden in it, and the
// prompt line (in its own style) below.
MX_API void AddVoucherWindowTemplate(UINT nID, const char* pszCaption, const CVoucherFrameIds& ids,
                                     DWORD dwPromptStyle = 0);
// Centres both forms in the group box, wherever the frame has put and sized
// it, and tells the model their places; repaints when one moved.
MX_API void PlaceVoucherForms(CWnd& host, UINT nGroup, CMakeCertific* pModel, CMxForm& normal, CMxForm& foreign);
// Paints the group box area and the sheet under the shown form.
MX_API void PaintVoucherFrame(CDC* pDC, CWnd& host, UINT nGroup, CMakeCertific* pModel, CBrush* pSheet);
// The erase leaves the shown form alone: its place is cut from the clip.
MX_API void ExcludeShownForm(CDC* pDC, CMakeCertific* pModel);
// True for the messages after which the forms are placed again (the window
// sized, moved or shown).
MX_API bool MovesVoucherForms(UINT message);
// On WM_SIZE the tool bar spans the window's new width, kept in its place
// below the caption strip (a wider window shows more buttons).
MX_API void StretchToolBar(CWnd& host, CWnd* pToolBar, UINT message, LPARAM lParam);
// A static text control's colour: the prompt (or status) control in its
// colour, after the process frame chose the brush it returns.
MX_API void ColourPromptText(CDC* pDC, CWnd* pWnd, UINT nCtlColor, UINT nPrompt, COLORREF cr);

// The handle of a voucher window's model over its two forms, the forms read
// from the installation's TablF\MkJzPz.tbl and TablF\MkJPFR.tbl; rModel is
// the handle's model, whose group box is the window's nGroup unless the
// model names one.
MX_API CCertificMakeoddHandle* OpenVoucherModel(CWnd& host, UINT nGroup, CMxForm& normal, CMxForm& foreign,
                                                CMakeCertific*& rModel);
// Ends the model and frees the handle; both pointers are null after.
MX_API void CloseVoucherModel(CCertificMakeoddHandle*& rHandle, CMakeCertific*& rModel);
// A click on a form's page arrows ("UP", "DW") shows the model's sub-page
// before or after; false for any other cell.
MX_API bool StepSubPage(CMakeCertific& model, const CString& strCell);

}  // namespace mx::certific
