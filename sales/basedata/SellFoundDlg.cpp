// The house management window and the house entry dialog.
#include "SellFoundDlg.h"

#include <cstdlib>
#include <iterator>

#include "BaseCommands.h"
#include "GetDataText.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxMoney.h"
#include "MxOnce.h"
#include "OleCurrency.h"
#include "MxbaseGlobals.h"
#include "SellAreaDiffDlg.h"
#include "SellCommon.h"
#include "SellLedger.h"
#include "SellWindows.h"
#include "UiResource.h"

namespace {

using E = CSellFoundEditDlg;
using W = CSellFoundInfoDlg;

// The toolbar, the message map and SetButtons must agree on these command ids.
constexpr UINT kReturn = 50094, kTransfer = 50097, kBatch = 50098;

CString Q(const CString& s) { return CMqCwDB::SQLQuote(s); }

void RegisterEditTemplate()
{
    // Each opening of the entry dialog constructs a new object, so without this guard the template
    // would be added again every time.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = E::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 230, d.cy = 176;
    d.lpszCaption = "添加房号信息";
    const DWORD edit = ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
    // WS_GROUP marks the first button of each radio pair, and DDX_Radio counts from there: by
    // price is 0, by unit is 1; the free transfer is 0, the paid one is 1. Reordering the buttons
    // would change what m_nMode and m_nKind mean.
    d.items = {
        DlgLText("房  号：", IDC_STATIC, 10, 12, 40, 9),
        DlgEditText(E::IDC_FOUND, 54, 10, 110, 13, edit),
        DlgLText("客户名：", IDC_STATIC, 10, 30, 40, 9),
        DlgComboBox(E::IDC_CLIENT, 54, 28, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgAutoRadio("按单价销售", E::IDC_BY_PRICE, 54, 48, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("按套销售", E::IDC_BY_UNIT, 120, 48, 60, 10),
        DlgLText("总面积：", IDC_STATIC, 10, 66, 40, 9),
        DlgEditText(E::IDC_AREA, 54, 64, 110, 13, edit),
        DlgLText("(平方米)", IDC_STATIC, 168, 66, 40, 9),
        DlgLText("单 价：", E::IDC_PRICE_LABEL, 10, 84, 40, 9),
        DlgEditText(E::IDC_PRICE, 54, 82, 110, 13, edit),
        DlgLText("(元)", IDC_STATIC, 168, 84, 40, 9),
        DlgLText("面积差：", IDC_STATIC, 10, 102, 40, 9),
        DlgEditText(E::IDC_DIFF, 54, 100, 110, 13, edit),
        DlgLText("(平方米)", IDC_STATIC, 168, 102, 40, 9),
        DlgGroupBox("请选择状态", E::IDC_KIND_GROUP, 10, 118, 210, 26),
        DlgAutoRadio("过户（无资金往来）", E::IDC_KIND_FREE, 18, 129, 90, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("过户（有资金往来）", E::IDC_KIND_PAID, 118, 129, 90, 10),
        DlgDefPushButton("确定", IDOK, 112, 154, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 170, 154, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

void RegisterInfoTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = W::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 470, d.cy = 250;
    d.lpszCaption = "房号信息";
    d.items = {
        DlgControl("", W::IDC_TREE, "SysTreeView32",
                   WS_BORDER | WS_TABSTOP | WS_VISIBLE | TVS_SHOWSELALWAYS | TVS_HASLINES, 6, 34, 100, 210),
        DlgControl("", W::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 112, 34, 352, 210),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The number rules of the entry boxes: decimals and the minus.
struct CNumberBox
{
    UINT nID;
    int nDecimals;
    bool bMinus;
};
// The index of a rule is also the index of its last good text in m_strBefore, which has three
// places; a new rule needs a larger array there. Only the area difference may be negative.
const CNumberBox kNumbers[] = {{E::IDC_PRICE, 2, false}, {E::IDC_AREA, 4, false}, {E::IDC_DIFF, 4, true}};

}  // namespace

// Checks text that may still be half typed, so null, an empty text, a lone "-" and a lone "." all
// pass. With two decimals "12.34" passes, while "12.345" fails at the 5, when the count reaches 3.
// The number of digits before the point is not limited.
bool SellNumberText(const char* pszText, int nDecimals, bool bMinus)
{
    bool point = false;
    int decimals = 0;
    for (const char* p = pszText; p && *p; ++p) {
        if (*p == '-' && bMinus && p == pszText)
            continue;
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        // A second point ends here too, as it is not a digit. The decimals are counted only once a
        // point was seen, because && skips the increment before that.
        if (*p < '0' || *p > '9' || (point && ++decimals > nDecimals))
            return false;
    }
    return true;
}

// ---- the entry dialog ----

CSellFoundEditDlg::CSellFoundEditDlg(CWnd* pParent) : CSellDialog(IDD, pParent) { RegisterEditTemplate(); }
CSellFoundEditDlg::~CSellFoundEditDlg() = default;

void CSellFoundEditDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FOUND, m_strFoundId);
    DDX_Text(pDX, IDC_AREA, m_strArea);
    DDX_Text(pDX, IDC_PRICE, m_strPrice);
    DDX_Text(pDX, IDC_DIFF, m_strDiff);
    DDX_Radio(pDX, IDC_BY_PRICE, m_nMode);
    DDX_Radio(pDX, IDC_KIND_FREE, m_nKind);
}

BOOL CSellFoundEditDlg::OnInitDialog()
{
    // The members are filled before the base OnInitDialog, since that is when the data exchange
    // puts them into the controls. Loaded later, they would not show.
    if (m_nUse != Add && m_lRowId) {
        CString sql;
        sql.Format("SELECT sFoundId, mPrice, dArea, dDiff, lMode, lStatus FROM SellMFound WHERE lId = %d",
                   static_cast<int>(m_lRowId));
        const auto rows = sellm::QueryRows(sql);
        if (!rows.empty()) {
            m_strFoundId = rows[0][0];
            m_strPrice = sellm::MoneyText(mx::CMoney::Of(rows[0][1]));
            m_strArea.Format("%.4f", std::atof(rows[0][2]));
            m_strDiff.Format("%.4f", std::atof(rows[0][3]));
            // Any mode other than 0 counts as sold by unit, so the value always fits one of the
            // two radio buttons.
            m_nMode = std::atoi(rows[0][4]) != 0 ? 1 : 0;
            m_nKind = std::atoi(rows[0][5]) == 3 ? 1 : 0;
        }
    }
    CMxQueryDialog::OnInitDialog();
    if (CEdit* e = static_cast<CEdit*>(GetDlgItem(IDC_FOUND)))
        e->LimitText(12);
    CComboBox* clients = static_cast<CComboBox*>(GetDlgItem(IDC_CLIENT));
    // m_clientCodes[i] is the code of list entry i, and OnOK turns the selection back into a code
    // by this index. The combo box must therefore not be given CBS_SORT, which would reorder the
    // entries but not the codes.
    m_clientCodes.clear();
    for (const auto& r : sellm::QueryRows("SELECT sClientId, sClientName FROM SellMClient WHERE sProjId = " +
                                          Q(m_strProjId) + " ORDER BY sClientId")) {
        clients->AddString(r[1] + " " + r[0]);
        m_clientCodes.push_back(r[0]);
        // The present client is preselected. In a transfer the user has to change it, because OnOK
        // refuses the same house with the same client.
        if (m_nUse != Add && r[0] == m_strClientId)
            clients->SetCurSel(static_cast<int>(m_clientCodes.size()) - 1);
    }
    auto enable = [&](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(on);
    };
    auto show = [&](UINT id, bool on) {
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->ShowWindow(on ? SW_SHOW : SW_HIDE);
    };
    if (m_nUse == Transfer) {
        SetWindowText("房屋过户");
        enable(IDC_FOUND, false);
    } else if (m_nUse == Modify) {
        SetWindowText("修改房号信息");
        // A locked house leaves only the area difference open to change. The disabled boxes are
        // still read by UpdateData, so Values() carries their loaded contents along.
        if (m_bLock)
            for (UINT id : {UINT(IDC_FOUND), UINT(IDC_CLIENT), UINT(IDC_PRICE), UINT(IDC_AREA), UINT(IDC_BY_PRICE),
                            UINT(IDC_BY_UNIT)})
                enable(id, false);
    }
    if (m_nUse != Transfer)
        for (UINT id : {UINT(IDC_KIND_GROUP), UINT(IDC_KIND_FREE), UINT(IDC_KIND_PAID)})
            show(id, false);
    // Setting a radio button through the data exchange raises no BN_CLICKED, so OnByPrice and
    // OnByUnit do not run here and the label is set by hand.
    SetDlgItemText(IDC_PRICE_LABEL, m_nMode == 1 ? "总房款：" : "单 价：");
    // The texts now in the boxes are what OnChangeNumber goes back to if the first key typed is
    // refused.
    for (std::size_t i = 0; i < std::size(kNumbers); ++i)
        GetDlgItemText(static_cast<int>(kNumbers[i].nID), m_strBefore[i]);
    return TRUE;
}

BOOL CSellFoundEditDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // EN_CHANGE comes from every edit box, the house number too; OnChangeNumber ignores an id that
    // has no rule in kNumbers.
    if (code == EN_CHANGE) {
        OnChangeNumber(id);
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDC_BY_PRICE)
        OnByPrice();
    if (code == BN_CLICKED && id == IDC_BY_UNIT)
        OnByUnit();
    return CMxQueryDialog::OnCommand(wParam, lParam);
}

// Undoes a change that breaks the rule of its box. If "5" is typed after a price of "12.34", the
// text "12.345" is refused and "12.34" comes back with the caret at its end.
void CSellFoundEditDlg::OnChangeNumber(UINT nID)
{
    for (std::size_t i = 0; i < std::size(kNumbers); ++i) {
        if (kNumbers[i].nID != nID)
            continue;
        CString text;
        GetDlgItemText(static_cast<int>(nID), text);
        if (SellNumberText(text, kNumbers[i].nDecimals, kNumbers[i].bMinus)) {
            m_strBefore[i] = text;
            return;
        }
        // Setting the text raises EN_CHANGE again and so calls this method once more. That inner
        // call ends at once when the restored text keeps the rule, as each text stored by the
        // branch above does.
        SetDlgItemText(static_cast<int>(nID), m_strBefore[i]);
        if (CEdit* e = static_cast<CEdit*>(GetDlgItem(static_cast<int>(nID))))
            e->SetSel(m_strBefore[i].GetLength(), m_strBefore[i].GetLength());
    }
}

void CSellFoundEditDlg::OnByPrice() { SetDlgItemText(IDC_PRICE_LABEL, "单 价："); }
void CSellFoundEditDlg::OnByUnit() { SetDlgItemText(IDC_PRICE_LABEL, "总房款："); }

// Meant to be called after DoModal returned IDOK: OnOK has then read the boxes into the members
// and replaced m_strClientId with the chosen client.
sellm::CSellHouseValues CSellFoundEditDlg::Values() const
{
    sellm::CSellHouseValues v;
    v.strProjId = m_strProjId;
    v.strFoundId = m_strFoundId;
    v.strClientId = m_strClientId;
    v.strPrice = m_strPrice;
    v.strArea = m_strArea;
    v.strDiff = m_strDiff;
    v.lMode = m_nMode;
    return v;
}

void CSellFoundEditDlg::OnOK()
{
    // The boxes must be read first, since the condition built on the next line already uses
    // m_strFoundId.
    UpdateData(TRUE);
    const CString where = " FROM SellMFound WHERE sProjId = " + Q(m_strProjId) + " AND sFoundId = " + Q(m_strFoundId);
    if (m_strFoundId.IsEmpty())
        return sellm::SayDefault(this, "房号不能为空，请重新输入！", IDC_FOUND);
    // A new sale is refused only while a row of this house number has status 1, so a number whose
    // rows all have another status can be used again. Otherwise the number is checked only if it
    // was changed, and then against rows of every status.
    const bool taken = m_nUse == Add ? !sellm::QueryRows("SELECT lId" + where + " AND lStatus = 1").empty()
                                     : m_strFoundId != m_strOldFoundId && !sellm::QueryRows("SELECT lId" + where).empty();
    if (taken)
        return sellm::SayDefault(this, "房号不能重复，请重新输入！", IDC_FOUND);
    const int sel = static_cast<CComboBox*>(GetDlgItem(IDC_CLIENT))->GetCurSel();
    if (sel < 0 || sel >= static_cast<int>(m_clientCodes.size()))
        return sellm::SayDefault(this, "请选择客户名称！", IDC_CLIENT);
    if (m_strArea.IsEmpty())
        return sellm::SayDefault(this, "总面积不能为空！", IDC_AREA);
    // This also catches a text such as ".", which the typing rule lets through and atof reads as
    // 0.
    if (std::atof(m_strArea) == 0)
        return sellm::SayDefault(this, "总面积不能为0！", IDC_AREA);
    if (m_strPrice.IsEmpty())
        return sellm::SayDefault(this, m_nMode == 1 ? "总房款不能为空！" : "单价不能为空！", IDC_PRICE);
    // The chosen client replaces the old one before the next query, which looks for this very pair
    // of house and client.
    m_strClientId = m_clientCodes[static_cast<std::size_t>(sel)];
    const auto same = sellm::QueryRows("SELECT lId" + where + " AND sClientId = " + Q(m_strClientId));
    // A modified row may find itself: with m_lRowId 12, a result of 12 is accepted and 15 is
    // refused. When adding or transferring, any row with the same pair is refused.
    const bool again = m_nUse == Modify ? !same.empty() && std::atol(same[0][0]) != m_lRowId : !same.empty();
    if (again)
        return sellm::SayDefault(this, "该房号的该客户已经存在，请重新选择！", IDC_CLIENT);
    // The kind of transfer becomes the status that OnTransfer hands to TransferHouse: 2 without
    // payment, 3 with payment.
    if (m_nUse == Transfer)
        m_lStatus = m_nKind == 0 ? 2 : 3;
    EndDialog(IDOK);
}

// ---- the management window ----

BEGIN_MESSAGE_MAP(CSellFoundInfoDlg, CMxQueryDialog)
ON_COMMAND(ID_MXCMD_ADD, OnAdd)
ON_COMMAND(ID_MXCMD_MODIFY, OnModify)
ON_COMMAND(kTransfer, OnTransfer)
ON_COMMAND(kReturn, OnReturn)
ON_COMMAND(ID_MXCMD_DELETE, OnDelete)
ON_COMMAND(ID_MXCMD_EXIT, OnExit)
ON_COMMAND(kBatch, OnBatch)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CSellFoundInfoDlg, CMxQueryDialog)
ON_EVENT(CSellFoundInfoDlg, CSellFoundInfoDlg::IDC_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CSellFoundInfoDlg, CSellFoundInfoDlg::IDC_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CSellFoundInfoDlg::CSellFoundInfoDlg(CWnd* pParent) : CSellDialog(IDD, pParent), CProcess(this)
{
    RegisterInfoTemplate();
}

CSellFoundInfoDlg::~CSellFoundInfoDlg() = default;

void CSellFoundInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_TREE, m_tree);
    DDX_Control(pDX, IDC_GRID, m_grid);
}

BOOL CSellFoundInfoDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_ADD), 0u, UINT(ID_MXCMD_MODIFY), kBatch, kTransfer, 0u, kReturn, 0u, UINT(ID_MXCMD_DELETE), 0u, UINT(ID_MXCMD_EXIT)});
    HEADITEM items[] = {{"房号", 70, 0}, {"客户名", 70, 0}, {"单价", 70, 0}, {"合同总面积", 70, 0}, {"面积差", 60, 0}, {"是否使用", 50, 0}, {"状态", 90, 0}};
    CMxGridControl::SetGridHeader(&m_grid, items, 7, 30);
    // The grid only shows the houses; changes go through the entry dialog and the commands.
    m_grid.SetReadOnly(TRUE);
    const auto projects = sellm::QueryRows("SELECT sProjId, sProjName FROM SellMProj WHERE lId > 0 ORDER BY sProjId");
    if (projects.empty()) {
        sellm::Say(this, "请先添加项目信息！");
        EndDialog(0);
        return TRUE;
    }
    HTREEITEM first = nullptr;
    for (const auto& p : projects) {
        HTREEITEM item = m_tree.InsertItem(p[0] + " " + p[1]);
        if (!first)
            first = item;
    }
    // The project list is not empty at this point, so first is a real item.
    m_tree.SelectItem(first);
    LoadHouses();
    return TRUE;
}

BOOL CSellFoundInfoDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
    if (h && h->idFrom == IDC_TREE && h->code == TVN_SELCHANGED) {
        LoadHouses();
        return TRUE;
    }
    return CMxQueryDialog::OnNotify(wParam, lParam, pResult);
}

// Reads the houses of the selected project again and rebuilds m_rows, m_used and the grid
// together. The commands find their house by grid row in m_rows, so the three must keep the same
// order.
void CSellFoundInfoDlg::LoadHouses()
{
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return;
    CGetDataText::GetCode_Separator(m_tree.GetItemText(item), m_strProjId);
    // The result is read by position below, so a column added in the middle would shift the
    // indexes. The inner join leaves out a house whose client is not in the same project, and lId
    // gives rows with the same house number a fixed order.
    const auto rows = sellm::QueryRows(
        "SELECT f.lId, f.sFoundId, cl.sClientName, f.mPrice, f.dArea, f.dDiff, cl.sClientId, f.lStatus, f.lLink, "
        "f.lMode, (SELECT COUNT(*) FROM SellMTable t WHERE t.lLink = f.lId) FROM SellMFound f INNER JOIN SellMClient "
        "cl ON cl.sClientId = f.sClientId AND cl.sProjId = f.sProjId WHERE f.sProjId = " +
        Q(m_strProjId) + " ORDER BY f.sFoundId, f.lId");
    m_rows.clear();
    m_used.clear();
    m_grid.SetRowCount(static_cast<LONG>(rows.size()));
    for (const auto& r : rows) {
        sellm::CSellHouse h;
        h.mPrice = mx::CMoney::Of(r[3]);
        h.dArea = std::atof(r[4]);
        h.lMode = std::atol(r[9]);
        sellm::CSellHouseRow row;
        row.lId = std::atol(r[0]);
        row.strProjId = m_strProjId;
        row.strFoundId = r[1];
        row.strClientId = r[6];
        row.lStatus = std::atol(r[7]);
        row.lLink = std::atol(r[8]);
        // A house is in use if it has a link or at least one row of SellMTable points to it.
        const bool used = row.lLink != 0 || std::atol(r[10]) > 0;
        const LONG g = static_cast<LONG>(m_rows.size());
        CString area, diff;
        area.Format("%.4f", h.dArea);
        diff.Format("%.4f", std::atof(r[5]));
        // UnitPrice is asked for only when HasUnitPrice agrees; otherwise the cell stays empty.
        // Both work on h, so its price, area and mode are set beforehand.
        const CString cells[] = {r[1], r[2], h.HasUnitPrice() ? sellm::MoneyText(h.UnitPrice()) : CString(),
                                 area, diff, used ? "是" : "否", sellm::StatusText(row.lStatus)};
        for (LONG c = 0; c < 7; ++c)
            m_grid.SetCellText(g, c, cells[c]);
        m_grid.SetRowData(g, row.lId);
        m_rows.push_back(row);
        m_used.push_back(used);
    }
    // The buttons must fit the new list at once, without waiting for a select event; -1 turns all
    // four off.
    SetButtons(m_rows.empty() ? -1 : 0);
}

// Only a house of status 1 can be worked on. If it is in use, it can be modified, transferred or
// returned but not deleted; if not, it can be modified or deleted. Any other status, or a row
// outside the list, disables all four. Add, batch and exit are left alone.
void CSellFoundInfoDlg::SetButtons(LONG lRow)
{
    const bool valid = lRow >= 0 && lRow < static_cast<LONG>(m_rows.size());
    const bool current = valid && m_rows[static_cast<std::size_t>(lRow)].lStatus == 1;
    const bool used = valid && m_used[static_cast<std::size_t>(lRow)];
    const struct
    {
        UINT nID;
        bool on;
    } states[] = {{ID_MXCMD_MODIFY, current}, {kTransfer, current && used}, {kReturn, current && used}, {ID_MXCMD_DELETE, current && !used}};
    if (m_pToolBar)
        for (const auto& s : states)
            m_pToolBar->SendMessage(TB_ENABLEBUTTON, s.nID, MAKELPARAM(s.on, 0));
}

void CSellFoundInfoDlg::OnSelectCell(LONG lRow, LONG) { SetButtons(lRow); }

void CSellFoundInfoDlg::OnDblClickGrid(LONG, LONG lRow, LONG)
{
    // A double click does not pass through the toolbar, so the rule for the modify button is
    // tested again here. The row is made current first because OnModify works on the grid's
    // current row.
    if (lRow >= 0 && lRow < static_cast<LONG>(m_rows.size()) && m_rows[static_cast<std::size_t>(lRow)].lStatus == 1) {
        m_grid.SetCurrentRow(lRow);
        OnModify();
    }
}

// The list is read again only after a successful write, so after a refusal the user still sees the
// rows as they were. The write itself has ended before LoadHouses clears m_rows, as it is the
// argument of this call.
void CSellFoundInfoDlg::Report(const sellm::CSellWriteResult& r)
{
    if (!r)
        sellm::Say(this, r.strMessage);
    else
        LoadHouses();
}

// Everything is set before DoModal because OnInitDialog of the entry dialog reads it. An add needs
// no current row; the other uses return false without one, and then no dialog opens.
bool CSellFoundInfoDlg::Edit(int nUse, CSellFoundEditDlg& dlg)
{
    const LONG r = m_grid.GetCurrentRow();
    dlg.m_nUse = nUse;
    dlg.m_strProjId = m_strProjId;
    if (nUse != CSellFoundEditDlg::Add) {
        if (r < 0 || r >= static_cast<LONG>(m_rows.size()))
            return false;
        const sellm::CSellHouseRow& row = m_rows[static_cast<std::size_t>(r)];
        dlg.m_strClientId = dlg.m_strOldClientId = row.strClientId;
        dlg.m_strOldFoundId = row.strFoundId;
        dlg.m_lStatus = row.lStatus;
        dlg.m_lRowId = row.lId;
        // Only a house of status 1 that is not in use can be changed in full. Modify is also
        // allowed on one in use, and the lock then closes its main fields.
        dlg.m_bLock = !(row.lStatus == 1 && !m_used[static_cast<std::size_t>(r)]);
    }
    return dlg.DoModal() == IDOK;
}

void CSellFoundInfoDlg::OnAdd()
{
    CSellFoundEditDlg dlg(this);
    if (Edit(CSellFoundEditDlg::Add, dlg))
        Report(sellm::AddHouse(dlg.Values()));
}

void CSellFoundInfoDlg::OnModify()
{
    CSellFoundEditDlg dlg(this);
    // The row index was checked in Edit, and the dialog is modal, so the current row still fits
    // m_rows afterwards. ModifyHouse gets the row as it was loaded together with the new values.
    if (Edit(CSellFoundEditDlg::Modify, dlg))
        Report(sellm::ModifyHouse(m_rows[static_cast<std::size_t>(m_grid.GetCurrentRow())], dlg.Values()));
}

void CSellFoundInfoDlg::OnTransfer()
{
    CSellFoundEditDlg dlg(this);
    // m_lStatus is the old status until OnOK of the dialog replaces it with 2 or 3, so it has a
    // meaning for TransferHouse only after IDOK.
    if (Edit(CSellFoundEditDlg::Transfer, dlg))
        Report(sellm::TransferHouse(m_rows[static_cast<std::size_t>(m_grid.GetCurrentRow())], dlg.Values(),
                                    dlg.m_lStatus));
}

void CSellFoundInfoDlg::OnReturn()
{
    const LONG r = m_grid.GetCurrentRow();
    // This command does not go through Edit and so has to check the row itself before m_rows is
    // indexed.
    if (r < 0 || r >= static_cast<LONG>(m_rows.size()))
        return;
    CString ask;
    ask.Format("确定退房（房号信息：%s ）", m_rows[static_cast<std::size_t>(r)].strFoundId.GetString());
    if (::MessageBox(m_hWnd, ask, sellm::kTitle, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK)
        Report(sellm::ReturnHouse(m_rows[static_cast<std::size_t>(r)]));
}

void CSellFoundInfoDlg::OnDelete()
{
    const LONG r = m_grid.GetCurrentRow();
    if (r < 0 || r >= static_cast<LONG>(m_rows.size()))
        return;
    CString ask;
    ask.Format("删除房号信息：%s 吗？", m_rows[static_cast<std::size_t>(r)].strFoundId.GetString());
    // The question comes before the write, and Report reads the list again only if the delete
    // succeeded.
    if (::MessageBox(m_hWnd, ask, sellm::kTitle, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK)
        Report(sellm::DeleteHouse(m_rows[static_cast<std::size_t>(r)]));
}

void CSellFoundInfoDlg::OnBatch()
{
    CSellAreaDiffDlg dlg(this);
    // The batch dialog works outside m_rows, so after IDOK the list is read afresh.
    if (dlg.DoModal() == IDOK)
        LoadHouses();
}

// Returns 0 when there was no project to show and IDCANCEL when the window was closed by OnExit.
int RunSellHouses()
{
    CSellFoundInfoDlg dlg;
    return static_cast<int>(dlg.DoModal());
}
