// The batch area difference dialog.
#include "SellAreaDiffDlg.h"

#include <cstdlib>
#include <vector>

#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "SellCommon.h"
#include "SellFoundDlg.h"
#include "SellRecords.h"
#include "UiResource.h"

namespace {

using D = CSellAreaDiffDlg;
// Lets the user pick houses by moving them between two lists and writes one area difference to all
// those on the right. LoadHouses fills the left list from the database and stores each row's lId
// as item data; Move carries that number along with the text, and OnOK collects the numbers for
// BatchAreaDiff. Nothing is written until OnOK, so the lists are the only record of the choice.
// OnCommand routes the combo box, the edit field, double clicks and the arrow buttons to these
// methods.
constexpr const char* kAll = "全部";

void RegisterTemplate()
{
    // The constructor comes here for each dialog, but the template is added only the first time.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 280, d.cy = 200;
    d.lpszCaption = "批量修改面积差";
    // Without LBS_SORT the lists keep the order in which items are added, and without a multiple
    // selection style GetCurSel gives the one current item.
    const DWORD list = LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP;
    d.items = {
        DlgLText("项目名称：", IDC_STATIC, 10, 12, 40, 9),
        DlgComboBox(D::IDC_PROJ, 52, 10, 120, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgListBox(D::IDC_LEFT, 10, 30, 110, 120, list),
        DlgPushButton("→", D::IDC_ALL_RIGHT, 128, 42, 24, 14),
        DlgPushButton("＞", D::IDC_ONE_RIGHT, 128, 62, 24, 14),
        DlgPushButton("＜", D::IDC_ONE_LEFT, 128, 82, 24, 14),
        DlgPushButton("←", D::IDC_ALL_LEFT, 128, 102, 24, 14),
        DlgListBox(D::IDC_RIGHT, 160, 30, 110, 120, list),
        DlgLText("面积差：", IDC_STATIC, 10, 160, 36, 9),
        DlgEditText(D::IDC_DIFF, 48, 158, 80, 13, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgLText("(平方米)", IDC_STATIC, 132, 160, 40, 9),
        DlgDefPushButton("修改", IDOK, 162, 180, 50, 14, WS_TABSTOP),
        DlgPushButton("关闭", IDCANCEL, 220, 180, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// The template is registered in the constructor so that it exists by the time the dialog window is
// created from IDD.
CSellAreaDiffDlg::CSellAreaDiffDlg(CWnd* pParent) : CSellDialog(IDD, pParent) { RegisterTemplate(); }
CSellAreaDiffDlg::~CSellAreaDiffDlg() = default;

void CSellAreaDiffDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROJ, m_comboProj);
    DDX_Control(pDX, IDC_LEFT, m_left);
    DDX_Control(pDX, IDC_RIGHT, m_right);
}

BOOL CSellAreaDiffDlg::OnInitDialog()
{
    // The base class runs the data exchange that attaches the list and combo members to their
    // controls, so it must come before their first use.
    CMxQueryDialog::OnInitDialog();
    // Added first to an unsorted combo box, this entry has index 0, which LoadHouses takes to mean
    // no project filter.
    m_comboProj.AddString(kAll);
    for (const auto& r : sellm::QueryRows("SELECT sProjName FROM SellMProj WHERE lId > 0 ORDER BY sProjName"))
        m_comboProj.AddString(r[0]);
    m_comboProj.SetCurSel(0);
    LoadHouses();
    return TRUE;
}

void CSellAreaDiffDlg::LoadHouses()
{
    // Both lists are emptied, so changing the project also drops the houses already chosen on the
    // right.
    m_left.ResetContent();
    m_right.ResetContent();
    CString proj;
    const int sel = m_comboProj.GetCurSel();
    if (sel > 0)
        m_comboProj.GetLBText(sel, proj);
    CString sql = "SELECT p.sProjName, f.sFoundId, f.lId FROM SellMProj p INNER JOIN SellMFound f ON p.sProjId = "
                  "f.sProjId";
    if (!proj.IsEmpty())
        sql += " WHERE p.sProjName = " + CMqCwDB::SQLQuote(proj);
    for (const auto& r : sellm::QueryRows(sql + " ORDER BY p.sProjName, f.sFoundId, f.lId")) {
        // With all projects shown the project name goes in front to tell equal house numbers
        // apart; with one project the number is enough.
        const int i = m_left.AddString(proj.IsEmpty() ? r[0] + "   " + r[1] : r[1]);
        m_left.SetItemData(i, static_cast<DWORD_PTR>(std::atol(r[2])));
    }
    if (m_left.GetCount() > 0)
        m_left.SetCurSel(0);
    EnableMoves();
}

// Copies text and item data to the end of the other list, then deletes the source item. When all
// are moved, i stays 0, because each deletion shifts the next item up: three items take three
// passes at index 0. For a single move with nothing selected GetCurSel is -1 and the loop is not
// entered.
void CSellAreaDiffDlg::Move(CListBox& from, CListBox& to, bool bAll)
{
    const int n = from.GetCount();
    for (int i = bAll ? 0 : from.GetCurSel(); i >= 0 && i < n && (bAll || i == from.GetCurSel());) {
        CString text;
        from.GetText(i, text);
        const int j = to.AddString(text);
        to.SetItemData(j, from.GetItemData(i));
        from.DeleteString(static_cast<UINT>(i));
        if (!bAll)
            break;
        if (from.GetCount() == 0)
            break;
    }
    // Selecting the first item of each list lets the single arrow be pressed repeatedly without
    // choosing an item again.
    if (to.GetCount() > 0)
        to.SetCurSel(0);
    if (from.GetCount() > 0)
        from.SetCurSel(0);
    EnableMoves();
}

// An arrow is enabled only while the list it takes from has items. LoadHouses and Move both end
// here, as they are what changes the counts.
void CSellAreaDiffDlg::EnableMoves()
{
    const bool left = m_left.GetCount() > 0, right = m_right.GetCount() > 0;
    for (auto [id, on] : {std::pair{IDC_ALL_RIGHT, left}, std::pair{IDC_ONE_RIGHT, left},
                          std::pair{IDC_ALL_LEFT, right}, std::pair{IDC_ONE_LEFT, right}})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(on);
}

BOOL CSellAreaDiffDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Notification codes overlap between kinds of control, as CBN_SELCHANGE and LBN_SELCHANGE are
    // both 1, so the code is tested together with the control's id.
    if (code == CBN_SELCHANGE && id == IDC_PROJ) {
        LoadHouses();
        return TRUE;
    }
    // Checked at each change: an accepted text is remembered, a refused one is replaced by the
    // last accepted. Putting it back raises EN_CHANGE again, so this branch then runs once more on
    // the restored text.
    if (code == EN_CHANGE && id == IDC_DIFF) {
        CString text;
        GetDlgItemText(IDC_DIFF, text);
        if (SellNumberText(text, 4, true)) {
            m_strBefore = text;
        } else {
            SetDlgItemText(IDC_DIFF, m_strBefore);
        }
        return TRUE;
    }
    if (code == LBN_DBLCLK && (id == IDC_LEFT || id == IDC_RIGHT)) {
        id == IDC_LEFT ? Move(m_left, m_right, false) : Move(m_right, m_left, false);
        return TRUE;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_ALL_RIGHT: Move(m_left, m_right, true); return TRUE;
        case IDC_ONE_RIGHT: Move(m_left, m_right, false); return TRUE;
        case IDC_ONE_LEFT: Move(m_right, m_left, false); return TRUE;
        case IDC_ALL_LEFT: Move(m_right, m_left, true); return TRUE;
        default: break;
        }
    }
    // The other commands, among them the OK and close buttons, go on to the base class.
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

void CSellAreaDiffDlg::OnOK()
{
    // With nothing chosen the dialog stays open, and no statement is run.
    if (m_right.GetCount() == 0) {
        sellm::SayDefault(this, "请选择要修改面积差的房号！");
        return;
    }
    std::vector<LONG> ids;
    for (int i = 0; i < m_right.GetCount(); ++i)
        ids.push_back(static_cast<LONG>(m_right.GetItemData(i)));
    CString text;
    GetDlgItemText(IDC_DIFF, text);
    // atof reads an empty field as 0, which is then the difference written.
    const sellm::CSellWriteResult r = sellm::BatchAreaDiff(ids, std::atof(text));
    AfxMessageBox(r ? "批量修改成功！" : "批量修改失败！", MB_OK | (r ? MB_ICONINFORMATION : MB_ICONSTOP));
    EndDialog(IDOK);
}
