// The form control's design resources: dialog templates, strings and the
// about box's pictures, registered once for the form library's module.
#pragma once

#include <map>

#include "Dialog.h"

namespace mxform {

// Registers everything on the first call; the form library's module.
HINSTANCE EnsureDesignResources();
// The template of this library by id, so that a template of the same number
// in another module is never taken instead.
const DLGTEMPLATEDATA* DesignTemplate(UINT nID);
// A string of the form library's table ("" when missing).
CString DesignString(UINT nID);
// Templates of the special sheet's per-kind pages, the form property sheet
// and the split dialog, added to the library's set before registration.
void AddKindPageTemplates(std::map<UINT, DLGTEMPLATEDATA>& templates);
void AddFormSheetTemplates(std::map<UINT, DLGTEMPLATEDATA>& templates);

}  // namespace mxform
