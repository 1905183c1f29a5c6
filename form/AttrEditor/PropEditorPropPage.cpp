// The property list's page: its template and texts registered in code, the
// row margin exchanged with the control's property and checked, the line
// style taken from the list's selection only (a typed text is ignored).
#include "PropEditorPropPage.h"

#include "PropEditorCtrl.h"
#include "UiResource.h"

namespace {

const char* const kLineStyles[] = {"PS_SOLID", "PS_DASH", "PS_DOT", "PS_DASHDOT", "PS_DASHDOTDOT", "PS_NULL   "};

const DLGTEMPLATEDATA& PageTemplate()
{
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_PROPPAGE_PROPEDITOR;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 250;
        d.cy = 62;
        d.lpszCaption = "普通";
        d.items = {
            DlgLText("行间距", -1, 10, 12, 60, 10),
            DlgEditText(IDC_PP_ROWMARGIN, 72, 10, 60, 12, ES_AUTOHSCROLL),
            DlgLText("线条风格", -1, 10, 32, 60, 10),
            DlgComboBox(IDC_PP_LINESTYLE, 72, 30, 100, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL),
        };
        return d;
    }();
    return t;
}

}  // namespace

CPropEditorPropPage::CPropEditorPropPage() : COlePropertyPage(IDD_PROPPAGE_PROPEDITOR, IDS_PROPPAGE_PROPEDITOR_CAPTION)
{
    m_lpDialogTemplate = &PageTemplate();
    CPropEditorCtrl::SetSharedLineStyle(0);
}

bool CPropEditorPropPage::Register()
{
    return mx::ui::RegisterPropertyPageClass(PROPEDITOR_PROPPAGE_CLSID, PROPEDITOR_PROPPAGE_PROGID, "属性编辑器", [] {
        return static_cast<COlePropertyPage*>(new CPropEditorPropPage);
    });
}

bool CPropEditorPropPage::Unregister() { return mx::ui::UnregisterPropertyPageClass(PROPEDITOR_PROPPAGE_CLSID); }

BOOL CPropEditorPropPage::OnInitDialog()
{
    const BOOL r = COlePropertyPage::OnInitDialog();
    for (const char* s : kLineStyles)
        SendDlgItemMessage(IDC_PP_LINESTYLE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendDlgItemMessage(IDC_PP_LINESTYLE, CB_SETCURSEL, static_cast<WPARAM>(-1));  // no selection at first
    return r;
}

void CPropEditorPropPage::DoDataExchange(CDataExchange* pDX)
{
    COlePropertyPage::DoDataExchange(pDX);
    if (pDX->m_bSaveAndValidate) {
        int n = 0;
        DDX_Text(pDX, IDC_PP_ROWMARGIN, n);
        DDV_MinMaxInt(pDX, n, 0, 500);
        m_nRowMargin = n;
    }
    DDP_Text(pDX, IDC_PP_ROWMARGIN, m_nRowMargin, "RowMargin");
    if (!pDX->m_bSaveAndValidate) {
        int n = static_cast<int>(m_nRowMargin);
        DDX_Text(pDX, IDC_PP_ROWMARGIN, n);
    }
}

BOOL CPropEditorPropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_PP_LINESTYLE && HIWORD(wParam) == CBN_SELCHANGE) {
        const int sel = static_cast<int>(SendDlgItemMessage(IDC_PP_LINESTYLE, CB_GETCURSEL));
        if (sel >= 0)
            CPropEditorCtrl::SetSharedLineStyle(static_cast<SHORT>(sel));
        return TRUE;
    }
    return COlePropertyPage::OnCommand(wParam, lParam);
}
