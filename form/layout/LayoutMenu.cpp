// Menu 202 of the designer: built from its item table, the current display
// mode checked and the editing items enabled by the selection, tracked at
// the mouse, the chosen command run through the command table.
#include "LayoutMenu.h"

#include <map>

#include "Menu.h"
#include "NewTableDlg.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "TableLayout.h"

namespace {

std::map<UINT, DesignCommandFn>& Commands()
{
    static std::map<UINT, DesignCommandFn> table;
    return table;
}

// Display commands in mode order 0-13.
const UINT kDisplayIds[] = {32805, 32800, 32801, 32802, 32803, 32804, 32806, 32808, 32809, 32810, 32811, 32812, 32813, 32814};
constexpr int kDisplayModes = static_cast<int>(sizeof kDisplayIds / sizeof kDisplayIds[0]);

MENUITEMDATA Item(LPCSTR psz, UINT nID, UINT nFlags = MF_STRING) { return MENUITEMDATA{psz, nID, nFlags, {}}; }
MENUITEMDATA Separator() { return MENUITEMDATA{nullptr, 0, MF_SEPARATOR, {}}; }
MENUITEMDATA Popup(LPCSTR psz, std::vector<MENUITEMDATA> items) { return MENUITEMDATA{psz, 0, MF_POPUP, std::move(items)}; }

const MENUTEMPLATEDATA& MenuTemplate()
{
    static const MENUTEMPLATEDATA menu{
        IDR_FORM_DESIGNMENU,
        {Popup("Operations",
               {Popup("属性(&P)", {Item("单元格属性(&C)", 32768), Item("表单属性(&F)", 32769), Item("特殊单元格属性(&S)", 32794)}),
                Popup("编辑(&E)", {Item("添加行(&R)", 32773), Item("添加列(&C)", 32774), Item("删除行(&D)", 32775), Item("删除列(&E)", 32776), Separator(), Item("且分单元格(&S)", 32778), Item("合并单元格(&M)", 32777), Separator(), Item("等宽(&W)", 32784), Item("等高(&H)", 32785)}),
                Popup("文件(&F)", {Item("新建(&N)", 32787), Separator(), Item("打开(&O)", 32770), Item("保存(&S)", 32771), Item("另存为(&A)", 32772)}),
                Popup("显示(&D)", {Item("正常(&N)", 32805), Separator(), Item("名称(&N)", 32800), Item("Tab顺序(&T)", 32801, MF_STRING | MF_GRAYED), Item("限制(&L)", 32802), Item("掩码(&M)", 32803), Item("编辑(&E)", 32804), Item("运行MxScript(&R)", 32806), Separator(), Item("打印内容(&C)", 32808), Item("打印边框(&B)", 32809), Item("打印其他(&S)", 32810), Item("X-偏移(&X)", 32811), Item("Y-偏移(&Y)", 32812), Item("X-比例(&A)", 32813), Item("Y-比例(&L)", 32814)}),
                Popup("工具(&T)", {Item("自动排序(&A)", 32783), Item("优化Tab顺序(&O)", 32782), Item("控件属性", 32815)})})}};
    return menu;
}

// The editing commands are edit actions: design mode only, never on a
// read-only form.
void AddRow(CTableCtrl& ctrl) { ctrl.EditAction(CTableCtrl::EA_ADDROW); }

void AddCol(CTableCtrl& ctrl) { ctrl.EditAction(CTableCtrl::EA_ADDCOL); }

void DelRow(CTableCtrl& ctrl) { ctrl.EditAction(CTableCtrl::EA_DELROWS); }

void DelCol(CTableCtrl& ctrl) { ctrl.EditAction(CTableCtrl::EA_DELCOLS); }

void MergeCells(CTableCtrl& ctrl) { ctrl.EditAction(CTableCtrl::EA_MERGE); }

void EqualWidth(CTableCtrl& ctrl) { ctrl.m_layout.EqualWidth(); }
void EqualHeight(CTableCtrl& ctrl) { ctrl.m_layout.EqualHeight(); }
void NumberOrder(CTableCtrl& ctrl) { ctrl.m_layout.NumberTabOrder(); }
void SortOrder(CTableCtrl& ctrl) { ctrl.m_layout.SortReadingOrder(); }

void NewForm(CTableCtrl& ctrl)
{
    ctrl.m_layout.Reset(FALSE);
    CNewTableDlg dlg(&ctrl);
    if (dlg.DoModal() == IDOK && dlg.m_nRows > 0 && dlg.m_nColumns > 0) {
        ctrl.m_nCellCounter = 0;
        ctrl.m_layout.CreateForm(dlg.m_nRows, dlg.m_nColumns);
    }
    ctrl.m_layout.AfterChange();
}

void SetDisplay(CTableCtrl& ctrl, UINT nID)
{
    const int mode = DisplayModeOfCommand(nID);
    if (mode < 0)
        return;
    ctrl.m_nDisplayMode = static_cast<WORD>(mode);
    if (ctrl.GetSafeHwnd())
        ctrl.Invalidate();
}

const CDesignCommandRegistrar kOwnCommands[] = {
    {32773, &AddRow},
    {32774, &AddCol},
    {32775, &DelRow},
    {32776, &DelCol},
    {32777, &MergeCells},
    {32784, &EqualWidth},
    {32785, &EqualHeight},
    {32783, &NumberOrder},
    {32782, &SortOrder},
    {32787, &NewForm},
};

// The special-cell sheet needs one kind: the cell at the menu point, or a
// selection of one kind.
bool OneKind(const CTableLayout& layout)
{
    if (layout.m_selection.empty())
        return layout.HitTest(layout.m_ptUp.x, layout.m_ptUp.y, FALSE) != nullptr;
    for (const CTableCell* p : layout.m_selection)
        if (p->m_byKind != layout.m_selection.front()->m_byKind)
            return false;
    return true;
}

}  // namespace

void RegisterDesignCommand(UINT nID, DesignCommandFn fn) { Commands()[nID] = fn; }

DesignCommandFn FindDesignCommand(UINT nID)
{
    auto it = Commands().find(nID);
    return it == Commands().end() ? nullptr : it->second;
}

int DisplayModeOfCommand(UINT nID)
{
    for (int i = 0; i < kDisplayModes; ++i)
        if (kDisplayIds[i] == nID)
            return i;
    return -1;
}

BOOL CTableLayout::OnDesignCommand(UINT nID)
{
    if (DisplayModeOfCommand(nID) >= 0) {
        SetDisplay(*m_pCtrl, nID);
        return TRUE;
    }
    DesignCommandFn fn = FindDesignCommand(nID);
    if (!fn)
        return FALSE;
    fn(*m_pCtrl);
    return TRUE;
}

BOOL CTableLayout::BuildDesignMenu(CMenu& menu)
{
    if (m_pCtrl->m_nDisplayMode >= kDisplayModes)
        m_pCtrl->m_nDisplayMode = 0;
    if (!menu.LoadMenuIndirect(MenuTemplate()))
        return FALSE;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return FALSE;
    for (int i = 0; i < kDisplayModes; ++i)
        pPopup->CheckMenuItem(kDisplayIds[i], MF_BYCOMMAND | (i == m_pCtrl->m_nDisplayMode ? MF_CHECKED : MF_UNCHECKED));
    const UINT bySelection = m_selection.empty() ? MF_GRAYED : MF_ENABLED;
    pPopup->EnableMenuItem(ID_FORM_MERGE, MF_BYCOMMAND | (CanMerge() ? MF_ENABLED : MF_GRAYED));
    pPopup->EnableMenuItem(ID_FORM_EQUALWIDTH, MF_BYCOMMAND | bySelection);
    pPopup->EnableMenuItem(ID_FORM_EQUALHEIGHT, MF_BYCOMMAND | bySelection);
    pPopup->EnableMenuItem(ID_FORM_SPECPROP, MF_BYCOMMAND | (OneKind(*this) ? MF_ENABLED : MF_GRAYED));
    return TRUE;
}

void CTableLayout::ShowDesignMenu(CPoint ptClient)
{
    m_pCtrl->EndFocusEdit();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    CMenu menu;
    if (!BuildDesignMenu(menu))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CPoint pt = ptClient;
    m_pCtrl->ClientToScreen(&pt);
    const UINT nID = static_cast<UINT>(pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON | TPM_RETURNCMD, pt.x, pt.y, m_pCtrl));
    if (nID != 0)
        OnDesignCommand(nID);
}

void CTableLayout::OnDesignRButtonDown(CPoint pt) { m_ptDown = pt; }

void CTableLayout::OnDesignRButtonUp(CPoint pt)
{
    m_ptUp = pt;
    ShowDesignMenu(ToClient(pt));
}
