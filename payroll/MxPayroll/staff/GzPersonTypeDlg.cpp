// The person types dialog over GzStaffOps.
#include "GzPersonTypeDlg.h"

#include <mutex>
#include <string>

#include "GzApp.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzStaffOps.h"
#include "GzWindowTemplates.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Registers the dialog's template under IDD_GZ_PERSONTYPE the first time it is needed; the
// function-local once flag lets later dialogs skip the work. The constructor calls it, so the
// template is there before the window can be created from its id.
void EnsureTemplate()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_PERSONTYPE;
        t.cx = 220;
        t.cy = 150;
        t.lpszCaption = "人员类别";
        // The add button carries IDOK, so Enter adds a type through OnOK() and the dialog stays
        // open; only IDCANCEL leaves it. The grid is there for printing alone: it lies over the
        // list, disabled, until OnInitDialog() hides it.
        t.items = {
            DlgLText("人员类别(&T)：", -1, 8, 10, 56, 10),
            DlgEditText(IDC_GZ_TYPE_EDIT, 64, 8, 84, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgListBox(IDC_GZ_TYPE_LIST, 8, 28, 140, 114, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("增加(&A)", IDOK, 156, 8, 56, 14, WS_TABSTOP),
            DlgPushButton("删除(&D)", IDC_GZ_TYPE_DELETE, 156, 28, 56, 14, WS_TABSTOP),
            DlgPushButton("打印(&P)", IDC_GZ_TYPE_PRINT, 156, 48, 56, 14, WS_TABSTOP),
            DlgPushButton("刷新(&R)", IDC_GZ_TYPE_REFRESH, 156, 68, 56, 14, WS_TABSTOP),
            DlgPushButton("返回(&R)", IDCANCEL, 156, 128, 56, 14, WS_TABSTOP),
            DlgControl("", IDC_GZ_TYPE_GRID, MXGRID_CLSID, WS_DISABLED, 8, 28, 10, 10),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

CGzPersonTypeDlg::CGzPersonTypeDlg(CWnd* pParent) : CGzDialog(IDD_GZ_PERSONTYPE, pParent) { EnsureTemplate(); }

void CGzPersonTypeDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_TYPE_LIST, m_list);
    DDX_Control(pDX, IDC_GZ_TYPE_GRID, m_print);
}

BOOL CGzPersonTypeDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    // Hands the base class the hidden grid that PrepareGrid() fills.
    m_pGrid = &m_print;
    m_print.ShowWindow(SW_HIDE);
    _GzPersonTypeInfo** types = nullptr;
    LONG count = 0;
    // A result of 0 is success; on failure the list stays empty. The release object owns the
    // returned array until the block ends, so its texts are used only inside it. Each list row
    // keeps its type id as item data, which OnDelete() reads back.
    if (g_pGzDB->GzPersonType_GetInfo("ORDER by lId", types, count) == 0 && types) {
        CMqGzDBRelease release(g_pGzDB, types);
        for (LONG i = 0; i < count; ++i)
            m_list.SetItemData(m_list.AddString(types[i]->sType), static_cast<DWORD_PTR>(types[i]->lTypeId));
    }
    return TRUE;
}

BOOL CGzPersonTypeDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_TYPE_DELETE:
        OnDelete();
        return TRUE;
    case IDC_GZ_TYPE_PRINT:
        // Posted rather than sent, so the preview starts after this command has returned.
        PostMessage(WM_COMMAND, ID_GZ_PREVIEW, 0);
        return TRUE;
    case IDC_GZ_TYPE_REFRESH:
        return TRUE;
    default:
        return CGzDialog::OnCommand(wParam, lParam);
    }
}

void CGzPersonTypeDlg::OnAdd()
{
    CString typed;
    GetDlgItemText(IDC_GZ_TYPE_EDIT, typed);
    LONG id = -1;
    // An empty refusal means the type is stored and id is filled in; otherwise the list is left as
    // it was.
    const CString refusal = GzAddPersonType(typed, id);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // The row shows the trimmed name because that is what GzAddPersonType() stored.
    m_list.SetItemData(m_list.AddString(CString(typed).Trim()), static_cast<DWORD_PTR>(id));
}

void CGzPersonTypeDlg::OnDelete()
{
    const int sel = m_list.GetCurSel();
    if (sel < 0) {
        AfxMessageBox("请选择一类型!");
        return;
    }
    CString name;
    m_list.GetText(sel, name);
    const LONG id = static_cast<LONG>(m_list.GetItemData(sel));
    // Checked before the question so that nobody confirms a deletion that is then refused.
    // GzDeletePersonType() checks again, since the type may come into use while the question is
    // open.
    CString refusal = GzCheckPersonTypeDelete(id, name);
    if (refusal.IsEmpty()) {
        if (AfxMessageBox("你确定真的要删除本类型？", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        refusal = GzDeletePersonType(id, name);
    }
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    // The row goes only after the database delete succeeded, so the list keeps showing what is
    // stored.
    m_list.DeleteString(static_cast<UINT>(sel));
}

// Copies the names from the list, not from the database, so the print shows what the dialog shows.
// An empty list gives a grid of no rows below its title.
BOOL CGzPersonTypeDlg::PrepareGrid()
{
    const CString caption = "人员类别";
    SetGridTitleCells(&m_print, &caption, 1);
    const int n = m_list.GetCount();
    m_print.SetColCount(1);
    m_print.SetRowCount(n);
    for (int i = 0; i < n; ++i) {
        CString t;
        m_list.GetText(i, t);
        m_print.SetCellText(i, 0, t);
    }
    return TRUE;
}
