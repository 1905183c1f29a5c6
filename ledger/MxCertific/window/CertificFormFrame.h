// The frame of a window that shows vouchers on the two entry forms inside
// group box 8001: the forms centred at their own size in the box, and the
// painting around the shown one (the box in light grey, a sheet in the
// window's brush under the form with a stepped shadow right and below).
#pragma once

#include "DC.h"
#include "MxExport.h"

class CMakeCertific;
class CMxForm;
class CWnd;

namespace mx::certific {

// Centres both forms in the group box, wherever the frame has put and sized
// it, and tells the model their places; repaints when one moved.
MX_API void PlaceVoucherForms(CWnd& host, UINT nGroup, CMakeCertific* pModel, CMxForm& normal, CMxForm& foreign);
// Paints the group box area and the sheet under the shown form.
MX_API void PaintVoucherFrame(CDC* pDC, CWnd& host, UINT nGroup, CMakeCertific* pModel, CBrush* pSheet);

}  // namespace mx::certific
