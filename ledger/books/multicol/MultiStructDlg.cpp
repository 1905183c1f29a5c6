// The structure display: its template, the head, the rows of one ledger and
// the list of ledger names.
#include "MultiStructDlg.h"

#include "BooksShared.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MultiColHead.h"
#include "MultiColStore.h"
#include "MultiColTexts.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "UiResource.h"

namespace {

// Shows the columns of a stored ledger in a read-only grid, with a combo box to switch between
// ledgers. The current name in m_strName drives everything: opening the dialog loads the structure
// for it and then selects it in the combo, and a new choice replaces the name and loads again. The
// dialog only reads; definitions come from CMultiColStore and the names from a query. The function
// below adds the dialog's template once, before the dialog is opened.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CMultiStructDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 320;
    d.cy = 190;
    d.lpszCaption = "多栏帐结构显示";
    d.items = {
        DlgLText("多栏帐名称：", IDC_STATIC, 8, 10, 50, 10),
        DlgComboBox(D::IDC_NAME, 58, 8, 100, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("核算科目：", IDC_STATIC, 166, 10, 40, 10),
        DlgEditText(D::IDC_CODE, 206, 8, 86, 13, ES_AUTOHSCROLL | ES_READONLY),
        DlgGroupBox("", IDC_STATIC, 4, 26, 312, 140),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 8, 34, 304, 128),
        DlgDefPushButton("关闭", IDOK, 262, 170, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

BEGIN_MESSAGE_MAP(CMultiStructDlg, CMxQueryDialog)
ON_CBN_SELCHANGE(CMultiStructDlg::IDC_NAME, OnSelchangeMultiName)
END_MESSAGE_MAP()

CMultiStructDlg::CMultiStructDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

void CMultiStructDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_NAME, m_comboName);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_CODE, m_strCode);
}

BOOL CMultiStructDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // Captions with a line break use the kMultiHeadLines format in the matching place of formats;
    // the three arrays have to stay parallel, one entry per column.
    const char* const captions[] = {"方\n向", "科目编码", "科目名称", "分析\n方式", "输出内容"};
    const int widths[] = {6, 15, 28, 8, 10};
    const DWORD formats[] = {kMultiHeadLines, kMultiHeadOneLine, kMultiHeadOneLine, kMultiHeadLines,
                             kMultiHeadOneLine};
    CMultiColHead::SetUpGrid(this, m_grid, captions, widths, formats, kColumns);
    LoadStructure();
    FillNameCombo();
    return TRUE;
}

// The columns of the current name in stored order; a column whose account
// is gone ends the list there. An unknown name leaves the grid empty and
// the account code as it was.
void CMultiStructDlg::LoadStructure()
{
    m_grid.SetRowCount(0);
    // Editing is opened for the time of filling and closed again at the end, whether or not the
    // name was found.
    m_grid.SetReadOnly(FALSE);
    CMultiColDef def;
    if (CMultiColStore::ReadByName(m_strName, def) == CMultiColStore::kOk) {
        CString code;
        if (CMultiColStore::CodeOf(def.main.lCodeId, code))
            m_strCode = code;
        LONG row = 0;
        for (const _MultiSubInfo& c : def.columns) {
            m_grid.SetRowCount(row + 1);
            m_grid.SetCellText(row, 0, g_tblMultiDirect.TextOf(c.bDirect ? 1 : 0));
            if (!CMultiColStore::CodeOf(c.lCodeId, code))
                break;
            m_grid.SetCellText(row, 1, code);
            // sCode holds the column's title, as the wizard stores it, while the account code
            // shown beside it is looked up through lCodeId.
            m_grid.SetCellText(row, 2, c.sCode);
            // Entry 0 of the table is the analysis by amount, entry 1 the one by balance.
            m_grid.SetCellText(row, 3, g_tblMultiMethod.TextOf(c.bBalance ? 1 : 0));
            m_grid.SetCellText(row, 4, g_tblMultiOutShort.TextOf(c.byStyle));
            ++row;
        }
    }
    m_grid.EnsureVisible(0, 1);
    m_grid.SetReadOnly(TRUE);
    SetDlgItemText(IDC_CODE, m_strCode);
}

// Lists the ledger names by lId and selects the current one. An error or an empty table gives a
// message and leaves the combo empty, but the dialog stays open.
void CMultiStructDlg::FillNameCombo()
{
    m_comboName.ResetContent();
    std::vector<std::string> names;
    if (!g_pDB || !mx::books::SelectAccountSet() ||
        !MqCwQueryColumn(g_pDB, "SELECT sMultiName FROM MultiMain ORDER BY lId", names)) {
        AfxMessageBox("访问多栏帐主表出错!", MB_OK);
        return;
    }
    if (names.empty()) {
        AfxMessageBox("无记录!", MB_OK);
        return;
    }
    int current = -1;
    for (const std::string& name : names) {
        const int at = m_comboName.AddString(name.c_str());
        // Takes the first match and uses the index AddString returned. If no name matches, current
        // stays -1 and SetCurSel clears the selection.
        if (current < 0 && m_strName == name.c_str())
            current = at;
    }
    m_comboName.SetCurSel(current);
}

void CMultiStructDlg::OnSelchangeMultiName()
{
    const int sel = m_comboName.GetCurSel();
    if (sel < 0)
        return;
    // LoadStructure reads m_strName, so the chosen name has to be stored before it is called.
    m_comboName.GetLBText(sel, m_strName);
    m_comboName.SetCurSel(sel);
    LoadStructure();
}
