// The event-code page on template 105 and its page class, registered while
// the module is loaded under {A1D15170-65D7-11D3-88DA-00805FB6680E}.
#include "EventCodePropPage.h"

#include <string>

#include "Controls.h"
#include "DC.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

struct EventRow
{
    const char* name;
    const char* head;
};

// The events in the order they are added, with the procedure head shown
// above the code. The heads only orient the writer: the program that runs
// writes its own heads.
const EventRow kEvents[CEventCodePropPage::kEventCount] = {
    {"ClickInCell", "Sub ClickInCell(lRow, lCol) \r\n"},
    {"GridEditing", "Sub GridEditing(lRow, lCol) \r\n"},
    {"GridEdited", "Sub GridEdited(lRow, lCol, lpszData)"},
    {"KeyDown", "Sub KeyDown(KeyCode, Shift) \r\n"},
    {"KeyUp", "Sub KeyUp(KeyCode, Shift) \r\n"},
    {"LButtonDown", "Sub LButtonDown(nFlags, lRow, lCol)"},
    {"LButtonUp", "Sub LButtonUp(nFlags, lRow, lCol)"},
    {"LButtonDBClick", "Sub LButtonDBClick(nFlags, lRow, lCol) \r\n"},
    {"RButtonDown", "Sub RButtonDown(nFlags, lRow, lCol) \r\n"},
    {"RButtonUp", "Sub RButtonUp(nFlags, lRow, lCol) \r\n"},
    {"RButtonDBClick", "Sub RButtonDBClick(nFlags, lRow, lCol) \r\n"},
    {"MouseMove", "Sub MouseMove(Button, Shift, x, y) \r\n"},
    {"SelectCell", "Sub SelectCell(lRow, lCol) \r\n"},
    {"SelectTitleCell", "Sub SelectTitleCell( ) \r\n"},
    {"TopLeftChanged", "Sub TopLeftChanged( ) \r\n"},
    {"BeforePrintPage", "Sub FireBeforePrintPage(lFromRow, lToRow, lPageNumX, lPageNumY, lFromCol, lToCol, nCopy)"},
    {"Global", "Sub Global()"},
};

constexpr COLORREF kHeadColour = 0xFF0000;  // blue

const DLGTEMPLATEDATA& PageTemplate()
{
    static const DLGTEMPLATEDATA t = [] {
        DLGTEMPLATEDATA d;
        d.nID = CEventCodePropPage::IDD;
        d.dwStyle = WS_CHILD | DS_SETFONT;
        d.cx = 215;
        d.cy = 161;
        d.lpszCaption = "设置代码";
        d.items.push_back(DlgLText("事件：", -1, 7, 9, 26, 8));
        d.items.push_back(DlgComboBox(CEventCodePropPage::IDC_EVENT, 34, 7, 110, 150,
                                      CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP));
        d.items.push_back(DlgCheckBox("执行代码", CEventCodePropPage::IDC_ENABLE, 156, 9, 52, 10, WS_TABSTOP));
        d.items.push_back(DlgLText("", CEventCodePropPage::IDC_HEAD, 7, 25, 201, 8));
        d.items.push_back(DlgEditText(CEventCodePropPage::IDC_CODE, 7, 36, 201, 106,
                                      ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP));
        d.items.push_back(DlgLText("End Sub", CEventCodePropPage::IDC_END, 7, 146, 60, 8));
        return d;
    }();
    return t;
}

COlePropertyPage* CreatePage() { return new CEventCodePropPage; }

struct PageClass
{
    PageClass()
    {
        // Under this library's own module: a program's template of the
        // same id (the grid is loaded late, when its first control is made)
        // must neither be replaced nor shown in place of the page.
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), PageTemplate());
        mx::ui::RegisterPropertyPageClass(CEventCodePropPage::kClsid, CEventCodePropPage::kProgId, "设置代码",
                                          &CreatePage);
    }
    ~PageClass() { mx::ui::UnregisterPropertyPageClass(CEventCodePropPage::kClsid); }
} g_pageClass;

VARIANT TextArg(const CString& s)
{
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringByteLen(s.GetString(), UINT(s.GetLength()));
    return v;
}

}  // namespace

BEGIN_MESSAGE_MAP(CEventCodePropPage, COlePropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

LPCSTR CEventCodePropPage::EventName(int nIndex)
{
    return nIndex >= 0 && nIndex < kEventCount ? kEvents[nIndex].name : "";
}

CString CEventCodePropPage::HeadOf(LPCSTR lpszEvent)
{
    for (const EventRow& e : kEvents)
        if (lpszEvent && CString(e.name).CompareNoCase(lpszEvent) == 0)
            return e.head;
    return CString();
}

CEventCodePropPage::CEventCodePropPage() : COlePropertyPage(IDD) { m_lpDialogTemplate = &PageTemplate(); }

CString CEventCodePropPage::LoadCode(const CString& strEvent)
{
    VARIANT arg = TextArg(strEvent), result;
    VariantInit(&result);
    CString code;
    if (InvokeByName("GetEventCode", &arg, 1, &result) && result.vt == VT_BSTR && result.bstrVal)
        code = CString(std::string(result.bstrVal, SysStringByteLen(result.bstrVal)).c_str());
    VariantClear(&result);
    VariantClear(&arg);
    return code;
}

void CEventCodePropPage::ShowCode()
{
    m_bFilling = TRUE;
    SetDlgItemText(IDC_CODE, m_strCode);
    m_bFilling = FALSE;
}

BOOL CEventCodePropPage::OnInitDialog()
{
    auto* events = static_cast<CComboBox*>(GetDlgItem(IDC_EVENT));
    events->ResetContent();
    for (const EventRow& e : kEvents)
        events->AddString(e.name);
    SetDlgItemText(IDC_HEAD, HeadOf("Global"));
    m_strEvent = "Global";
    m_strCode = LoadCode(m_strEvent);
    return COlePropertyPage::OnInitDialog();  // fills the controls from the members
}

void CEventCodePropPage::DoDataExchange(CDataExchange* pDX)
{
    COlePropertyPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate && !m_strEvent.IsEmpty())
        m_strCode = LoadCode(m_strEvent);
    DDX_CBString(pDX, IDC_EVENT, m_strEvent);
    DDX_Text(pDX, IDC_CODE, m_strCode);
    if (pDX->m_bSaveAndValidate)
        DDX_Check(pDX, IDC_ENABLE, m_bEnableScript);
    DDP_Check(pDX, IDC_ENABLE, m_bEnableScript, "EnableScript");
    if (!pDX->m_bSaveAndValidate)
        DDX_Check(pDX, IDC_ENABLE, m_bEnableScript);
    if (pDX->m_bSaveAndValidate && !m_strEvent.IsEmpty()) {
        VARIANT args[2] = {TextArg(m_strEvent), TextArg(m_strCode)};
        InvokeByName("SetEventCode", args, 2, nullptr);
        VariantClear(&args[0]);
        VariantClear(&args[1]);
    }
}

// Showing the page again reads the code of the chosen event afresh.
BOOL CEventCodePropPage::OnSetActive()
{
    if (m_hWnd && !m_strEvent.IsEmpty()) {
        m_strCode = LoadCode(m_strEvent);
        ShowCode();
    }
    return COlePropertyPage::OnSetActive();
}

// Choosing another event shows its stored code: text typed for the event
// before and not applied is dropped.
void CEventCodePropPage::OnEventChosen()
{
    auto* events = static_cast<CComboBox*>(GetDlgItem(IDC_EVENT));
    const int sel = events->GetCurSel();
    if (sel < 0)
        return;
    CString name;
    events->GetLBText(sel, name);
    m_strEvent = name;
    SetDlgItemText(IDC_HEAD, HeadOf(name));
    m_strCode = LoadCode(name);
    ShowCode();
}

BOOL CEventCodePropPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    if (m_bFilling && id == IDC_CODE && code == EN_CHANGE)
        return TRUE;  // the page's own refill is no change of the user's
    const BOOL r = COlePropertyPage::OnCommand(wParam, lParam);
    if (id == IDC_EVENT && code == CBN_SELCHANGE)
        OnEventChosen();
    return r;
}

HBRUSH CEventCodePropPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH h = COlePropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pDC && pWnd && (pWnd->GetDlgCtrlID() == IDC_HEAD || pWnd->GetDlgCtrlID() == IDC_END))
        pDC->SetTextColor(kHeadColour);
    return h;
}
