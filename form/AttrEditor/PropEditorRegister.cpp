// The property list's entries in the process: its strings, the about box,
// the splitter cursor drawn in code, the control class with its window side
// and its property page, made when the library loads and by
// DllRegisterServer; DllUnregisterServer takes them away again.
#include <mutex>

#include "Dialog.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "PropEditorCtrl.h"
#include "PropEditorPropPage.h"
#include "StockPropertyPages.h"
#include "UiResource.h"

#define SELFREG_E_CLASS static_cast<HRESULT>(0x80040201L)

namespace {

void RegisterStrings()
{
    mx::RegisterStringTable(MX_THIS_MODULE(), {{1, "AttrEditor"},
                                               {2, "属性编辑器"},
                                               {IDS_PROPPAGE_PROPEDITOR_CAPTION, "普通"},
                                               {IDS_PE_CAPTION_HEADER, "项目"},
                                               {IDS_PE_VALUE_HEADER, "项目值"}});
}

bool IsRegistered()
{
    CLSID clsid;
    return SUCCEEDED(CLSIDFromProgID(PROPEDITOR_PROGID, &clsid));
}

const bool g_registered = CPropEditorCtrl::RegisterClasses();

// The splitter cursor: a vertical bar with arrows to either side.
void PaintSplitter(CDC& dc, int, int)
{
    CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* pOld = dc.SelectObject(&black);
    dc.MoveTo(15, 6);
    dc.LineTo(15, 26);
    dc.MoveTo(17, 6);
    dc.LineTo(17, 26);
    for (int side = -1; side <= 1; side += 2) {
        const int x0 = side < 0 ? 13 : 19, x1 = side < 0 ? 5 : 27;
        dc.MoveTo(x0, 16);
        dc.LineTo(x1, 16);
        dc.MoveTo(x1 - side * 4, 12);
        dc.LineTo(x1, 16);
        dc.LineTo(x1 - side * 4 - side, 21);
    }
    dc.SelectObject(pOld);
}

const DLGTEMPLATEDATA& AboutTemplate()
{
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_PE_ABOUTBOX;
        d.cx = 180;
        d.cy = 60;
        d.lpszCaption = "关于 AttrEditor";
        d.items = {DlgLText("AttrEditor 属性编辑器 1.0 版", -1, 10, 12, 160, 10),
                   DlgDefPushButton("确定", IDOK, 120, 38, 50, 14)};
        return d;
    }();
    return t;
}

}  // namespace

HCURSOR CPropEditorCtrl::LoadSplitterCursor()
{
    static std::once_flag once;
    std::call_once(once, [] {
        mx::ui::AddCursorPainter(MX_THIS_MODULE(), IDC_PE_SPLITTER_CURSOR, 32, 32, RGB(0, 128, 128), POINT{16, 16},
                                 &PaintSplitter);
    });
    return ::LoadCursor(MX_THIS_MODULE(), MAKEINTRESOURCE(IDC_PE_SPLITTER_CURSOR));
}

void CPropEditorCtrl::AboutBox()
{
    CDialog dlg;
    dlg.InitModalIndirect(&AboutTemplate(), this);
    dlg.DoModal();
}

std::vector<CLSID> CPropEditorCtrl::GetPropPageIDs() const
{
    std::vector<CLSID> ids;
    for (const char* text : {PROPEDITOR_PROPPAGE_CLSID, MX_STOCK_FONT_PAGE_CLSID, MX_STOCK_COLOR_PAGE_CLSID}) {
        CLSID id{};
        if (SUCCEEDED(CLSIDFromString(text, &id)))
            ids.push_back(id);
    }
    return ids;
}

bool CPropEditorCtrl::RegisterClasses()
{
    static std::once_flag strings;
    std::call_once(strings, &RegisterStrings);
    if (!IsRegistered() &&
        !COleControl::RegisterControl(PROPEDITOR_CLSID, PROPEDITOR_PROGID, &CPropEditorCtrl::CreateInstance))
        return false;
    CPropEditorPropPage::Register();  // false when it is there already
    return true;
}

bool CPropEditorCtrl::UnregisterClasses()
{
    CPropEditorPropPage::Unregister();
    return COleControl::UnregisterControl(PROPEDITOR_CLSID) || !IsRegistered();
}

MX_EXTERN_C HRESULT DllRegisterServer()
{
    (void)g_registered;
    return CPropEditorCtrl::RegisterClasses() ? S_OK : SELFREG_E_CLASS;
}

MX_EXTERN_C HRESULT DllUnregisterServer() { return CPropEditorCtrl::UnregisterClasses() ? S_OK : SELFREG_E_CLASS; }
