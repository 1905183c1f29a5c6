// The data filter and data replace dialogs.
#include "GzDataFilterDlg.h"

#include <mutex>

#include "GzGlobals.h"
#include "GzItemFilterDlg.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Lets the user build a condition and either filter the wage rows with it or replace one item's
// value in the rows it matches. Both dialogs allocate the condition builder in the constructor,
// create its window in OnInitDialog and call CheckValues before GetCondition. The filter keeps the
// condition text for its caller and closes. The replacement sends item, value and condition to its
// owner window and stays open for the next one.
void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA f;
        f.nID = IDD_GZ_DATAFILTER;
        f.cx = 280;
        f.cy = 168;
        f.lpszCaption = "数据筛选";
        f.items = {DlgLText("请设置筛选条件：", -1, 8, 8, 120, 10),
                   DlgDefPushButton("确定", IDOK, 160, 148, 54, 14, WS_TABSTOP),
                   DlgPushButton("取消", IDCANCEL, 220, 148, 54, 14, WS_TABSTOP)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), f);

        DLGTEMPLATEDATA r;
        r.nID = IDD_GZ_DATAREPLACE;
        r.cx = 300;
        r.cy = 210;
        r.lpszCaption = "数据替换";
        r.items = {
            DlgLText("替换项目(I)：", -1, 8, 10, 60, 10),
            DlgComboBox(IDC_GZ_REPLACE_ITEM, 70, 8, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("替换数据(&D)：", -1, 8, 30, 60, 10),
            DlgEditText(IDC_GZ_REPLACE_VALUE, 70, 28, 120, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 180, 190, 54, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 240, 190, 54, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);
    });
}

// The builder as a child of the dialog at a place, shown.
void Embed(CGzConditionDlg* condition, CWnd* parent, int x, int y)
{
    condition->Create(IDD_GZ_CONDITION, parent);
    // SWP_NOSIZE makes the two zeros ignored, so the builder keeps its template's size; x and y
    // are pixels, not dialog units.
    condition->SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    condition->ShowWindow(SW_SHOW);
}

}  // namespace

CGzDataFilterDlg::CGzDataFilterDlg(CWnd* pParent)
    : CGzDialog(IDD_GZ_DATAFILTER, pParent), m_pCondition(new CGzConditionDlg)
{
    EnsureTemplates();
}

// The dialog owns the builder from construction on, whether or not its window was ever created.
CGzDataFilterDlg::~CGzDataFilterDlg() { delete m_pCondition; }

BOOL CGzDataFilterDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    Embed(m_pCondition, this, 20, 30);
    return TRUE;
}

void CGzDataFilterDlg::OnOK()
{
    if (!m_pCondition->CheckValues())
        return;
    m_strCondition = m_pCondition->GetCondition();
    CGzDialog::OnOK();
}

CGzDataReplaceDlg::CGzDataReplaceDlg(CWnd* pParent)
    : CGzDialog(IDD_GZ_DATAREPLACE, pParent), m_pCondition(new CGzConditionDlg)
{
    EnsureTemplates();
}

CGzDataReplaceDlg::~CGzDataReplaceDlg() { delete m_pCondition; }

void CGzDataReplaceDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_REPLACE_ITEM, m_items);
}

BOOL CGzDataReplaceDlg::OnInitDialog()
{
    // The base call comes first because it runs DoDataExchange, which binds m_items to the combo
    // box filled below.
    CGzDialog::OnInitDialog();
    // The items beyond the system's fourteen, in the order read.
    _GzSetItemInfo** rows = nullptr;
    LONG count = 0;
    if (g_pGzDB && g_pGzDB->GzSetItem_GetInfo("lItemId>14", rows, count) == 0) {
        CMqGzDBRelease release(g_pGzDB, rows);
        // The id is stored at the index AddString returns, so it stays with its name wherever the
        // entry lands. GzReplaceItem refuses ids below 15, the same limit as in the query.
        for (LONG i = 0; i < count; ++i)
            m_items.SetItemData(m_items.AddString(rows[i]->sName), static_cast<DWORD_PTR>(rows[i]->lItemId));
    }
    if (m_items.GetCount() > 0)
        m_items.SetCurSel(0);
    Embed(m_pCondition, this, 30, 110);
    return TRUE;
}

void CGzDataReplaceDlg::OnOK()
{
    GetDlgItemText(IDC_GZ_REPLACE_VALUE, m_strValue);
    const int at = m_items.GetCurSel();
    if (at >= 0)
        m_items.GetLBText(at, m_strItem);
    if (m_strValue.IsEmpty()) {
        AfxMessageBox("替换数据不能为空!");
        return;
    }
    // With no item selected, as when the list is empty, nothing is sent.
    if (at < 0 || !m_pCondition->CheckValues())
        return;
    // The request holds bare pointers into this local and m_strValue, so the condition needs a
    // named variable that outlives the call.
    const CString condition = m_pCondition->GetCondition();
    GzReplaceRequest request{condition.GetString(), m_strValue.GetString(),
                             static_cast<LONG>(m_items.GetItemData(at))};
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (!owner && GetParent())
        owner = GetParent()->m_hWnd;
    // SendMessage returns after the owner has handled the request, which keeps the request on the
    // stack valid; a posted message would find it gone. The base OnOK is not called, so the dialog
    // stays open.
    if (owner)
        ::SendMessage(owner, WM_GZ_PROCESS_REQUEST, reinterpret_cast<WPARAM>(&request), 2);
}
