// The allow-list of hosted components: the property-list control, the
// level-code edit control, the grid control and the spreadsheet control.
#include "ControlAllowList.h"

#include <iterator>

#include "MxCodePage.h"

namespace {

const ControlAllowEntry kAllowed[] = {
    {"AttrEditor", "ATTREDITOR.PropEditorCtrl.1", nullptr, "AttrEditor.ocx"},
    {"PlaneEditor", "PlaneEditor.LEdit.1", nullptr, "PlaneEditor.ocx"},
    {"MxGrid", "MxGrid.MxGridCtrl.5", "{314D6246-9F2F-11D2-88D1-00805FB6680E}", "MxGrid.ocx"},
    {"Spreadsheet", nullptr, "{B0475003-7740-11D1-BDC3-0020AF9F8E6E}", "Vcf132.ocx"},
};

bool SameName(LPCSTR a, LPCSTR b) { return a && b && mx::CompareNoCase(a, b) == 0; }

}  // namespace

const ControlAllowEntry* GetControlAllowList(int* pnCount)
{
    if (pnCount)
        *pnCount = static_cast<int>(std::size(kAllowed));
    return kAllowed;
}

const ControlAllowEntry* FindAllowedControl(LPCSTR pszProgIdOrClsid)
{
    if (!pszProgIdOrClsid || !*pszProgIdOrClsid)
        return nullptr;
    for (const ControlAllowEntry& e : kAllowed)
        // Class id texts are hexadecimal: letter case does not matter there either.
        if (SameName(e.pszProgId, pszProgIdOrClsid) || SameName(e.pszClsid, pszProgIdOrClsid))
            return &e;
    return nullptr;
}
