// The grid's property pages, its own verb "打印预览..." and the container's
// hide-toolbars notification, which ends the title designer first.
#include "QuadrilleCtrl.h"

namespace {

// The control's page list in sheet order: general, print, event code, data
// source, and the framework's colour and font pages.
const char* const kPageIds[] = {
    "{314D6247-9F2F-11D2-88D1-00805FB6680E}",
    "{BD49CE47-1CB7-11D3-88D1-00805FB6680E}",
    "{A1D15170-65D7-11D3-88DA-00805FB6680E}",
    "{85CB797A-1D3E-410F-B564-BD6A0497468C}",
    "{0BE35201-8F91-11CE-9DE3-00AA004BB851}",
    "{0BE35200-8F91-11CE-9DE3-00AA004BB851}",
};

constexpr LONG kVerbPrintPreview = OLEIVERB_CONTROLFIRST;
constexpr DISPID kDispidPrintGrid = 91;

}  // namespace

std::vector<CLSID> CQuadrilleCtrl::GetPropPageIDs() const
{
    std::vector<CLSID> ids;
    for (const char* text : kPageIds) {
        CLSID id{};
        if (SUCCEEDED(CLSIDFromString(text, &id)))
            ids.push_back(id);
    }
    return ids;
}

std::vector<OleVerbInfo> CQuadrilleCtrl::GetVerbs() const { return {{kVerbPrintPreview, "打印预览..."}}; }

BOOL CQuadrilleCtrl::OnDoVerb(LONG lVerb)
{
    if (lVerb != kVerbPrintPreview)
        return FALSE;
    // PrintGrid by its DISPID, preview and set-up both on; the verb reports
    // success whatever the print run answers.
    VARIANT args[2];
    args[0].vt = args[1].vt = VT_BOOL;
    args[0].boolVal = args[1].boolVal = VARIANT_TRUE;
    DISPPARAMS params{args, nullptr, 2, 0};
    VARIANT result;
    result.vt = VT_EMPTY;
    Invoke(kDispidPrintGrid, DISPATCH_METHOD, &params, &result, nullptr, nullptr);
    VariantClear(&result);
    return TRUE;
}

void CQuadrilleCtrl::OnHideToolBars()
{
    SetGridTitleEditable(FALSE);
    HideCellEditors();
    if (m_hWnd)
        InvalidateControl();
    COleControl::OnHideToolBars();
}
