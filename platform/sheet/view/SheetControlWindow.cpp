// The spreadsheet control's window side for windows that hold it by class id
// (a dialog template item "{...}", CWnd::CreateControl): a view of the
// component that the site created, and the component's events for the site.
#include "ControlHost.h"
#include "SheetView.h"

namespace {

// A view owned by its window: it goes when the site destroys it.
class CSheetSiteView : public CSheetView
{
public:
    using CSheetView::CSheetView;
    void PostNcDestroy() override { delete this; }
};

CWnd* MakeWindow(IDispatch* pCtl, DWORD dwStyle, const RECT& rect, CWnd* pParent, bool* pbAutoDelete)
{
    // Registered for the control's own class ids only, so the object is a CSheetControl.
    auto* v = new CSheetSiteView(static_cast<CSheetControl*>(pCtl));
    if (!v->Create(dwStyle, rect, pParent, 1)) {
        delete v;
        return nullptr;
    }
    *pbAutoDelete = true;
    return v;
}

mx::CEventSource* Events(IDispatch* pCtl) { return &static_cast<CSheetControl*>(pCtl)->EventSource(); }

}  // namespace

void SheetRegisterControlWindows()
{
    static const bool once = [] {
        SheetRegisterControls();
        mx::ui::RegisterControlWindow(SHEET_CLSID_BOOK, MakeWindow, Events);
        mx::ui::RegisterControlWindow(SHEET_CLSID_TABLE, MakeWindow, Events);
        return true;
    }();
    (void)once;
}

namespace {
const bool g_registered = (SheetRegisterControlWindows(), true);
}
