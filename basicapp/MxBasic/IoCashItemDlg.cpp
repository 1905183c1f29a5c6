// The cash-flow item entry: its template and tool bar, the grid of items,
// the use check that locks items voucher lines use, and new, save and delete
// (each write one transaction of IoCashStore.h; the grid follows only a
// write that succeeded).
#include "IoCashItemDlg.h"

#include <iterator>

#include "IoCashStore.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace iocash = mxbasic::iocash;

namespace {

// Shows the stored items as editable grid rows and writes them back one row at a time. Three
// pieces of state must stay in step: the row data holds the item's id or 0, m_nRowCount counts the
// rows below the header, and m_storedCodes keeps the code last written for each stored row.
// Selecting a cell decides whether the grid may be edited; tool bar commands arrive in OnCommand
// and act on the current row. An unsaved row can only be the last one, so m_storedCodes is at most
// one entry shorter than the grid's item rows.
constexpr char kTitle[] = "翎澈财务软件";
constexpr LONG kColCode = 0, kColName = 1, kColClass = 2;
constexpr LONG kTypeText = 0, kTypeList = 4;

// Called by the constructor, so the template is there before the dialog is created; the static's
// initializer runs once however many dialogs are opened.
void Register()
{
    static const bool once = [] {
        DLGTEMPLATEDATA d;
        d.nID = IDD_IOCASH_ITEM;
        d.dwStyle |= DS_CENTER;
        d.cx = 322, d.cy = 205;
        d.lpszCaption = "现金流量项目录入";
        d.items = {DlgControl("", IDC_IOCASH_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 6, 30, 310, 168)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        return true;
    }();
    (void)once;
}

// The second number of an entry is the command id that OnCommand switches on; the {0, 0} entry
// counts towards the size passed to DrawAToolBar.
CToolBarInfo kItemBar[] = {{304, ID_IOCASH_NEW}, {302, ID_IOCASH_DELETE}, {309, ID_IOCASH_SAVE}, {0, 0}, {301, ID_IOCASH_CLOSE}};

}  // namespace

void FillIoCashClassList(LONG hWndList, LONG, LONG)
{
    // The handle comes in as a LONG; the step through INT_PTR widens it with its sign, which keeps
    // a window handle valid where pointers have 64 bits.
    HWND h = reinterpret_cast<HWND>(static_cast<INT_PTR>(hWndList));
    ::SendMessage(h, LB_RESETCONTENT, 0, 0);
    for (const iocash::CClass& c : iocash::ReadClasses()) {
        if (!c.bEnd)
            continue;
        // The id is attached at the index LB_ADDSTRING returns, because a sorted list box need not
        // put the new string last.
        const LRESULT at = ::SendMessage(h, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(c.sCode.c_str()));
        ::SendMessage(h, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(c.lId));
    }
}

// MFC unpacks the event's arguments by the VTS list, so the two VTS_I4 must go on matching
// OnSelectCell's two LONG parameters.
BEGIN_EVENTSINK_MAP(CIoCashItemDlg, CMxQueryDialog)
ON_EVENT(CIoCashItemDlg, IDC_IOCASH_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CIoCashItemDlg::CIoCashItemDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent), CProcess(this) { Register(); }

CIoCashItemDlg::~CIoCashItemDlg() = default;

void CIoCashItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_IOCASH_GRID, m_grid);
}

BOOL CIoCashItemDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kItemBar, static_cast<int>(std::size(kItemBar)));
    m_grid.SetColCount(3);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    const char* const titles[] = {"项目编号", "项目名称", "所属分类码"};
    const LONG widths[] = {90, 220, 90};
    for (LONG c = 0; c < 3; ++c) {
        m_grid.SetColumnWidth(c, widths[c]);
        m_grid.SetCellText(0, c, titles[c]);
    }
    // The class column shows the class code as stored: as a number, "01"
    // would be saved back as "1" and lose its class.
    for (const iocash::CItem& item : iocash::ReadAllItems()) {
        // The row goes in below row m_nRowCount, and the raised count is then its number: with the
        // header alone, 0 becomes 1, the first item fills row 1 and its code becomes entry 0.
        m_grid.InsertRow(m_nRowCount, 1);
        ++m_nRowCount;
        m_grid.SetCellText(m_nRowCount, kColCode, item.sCode.c_str());
        m_grid.SetCellText(m_nRowCount, kColName, item.sName.c_str());
        m_grid.SetCellText(m_nRowCount, kColClass, item.sClassCode.c_str());
        m_grid.SetRowData(m_nRowCount, item.lId);
        m_storedCodes.emplace_back(item.sCode.c_str());
    }
    return TRUE;
}

LONG CIoCashItemDlg::CurrentRow() { return m_grid.GetCurrentRow(); }

void CIoCashItemDlg::Refuse(const char* text, LONG lRow, LONG lCol)
{
    MessageBox(text, kTitle, MB_OK | MB_ICONINFORMATION);
    m_grid.SetFocusToCell(lRow, lCol);
    m_grid.EditCell(lRow, lCol);
}

void CIoCashItemDlg::EnableEditing(bool bOn)
{
    // The lock covers the whole grid and not one row, so OnSelectCell sets it again for each item
    // row selected; a click on the header leaves it as it was.
    m_grid.SetReadOnly(bOn ? FALSE : TRUE);
    if (m_pToolBar) {
        m_pToolBar->EnableButton(ID_IOCASH_DELETE, bOn);
        m_pToolBar->EnableButton(ID_IOCASH_SAVE, bOn);
    }
}

// An item voucher lines use is neither editable nor deletable.
void CIoCashItemDlg::OnSelectCell(LONG lRow, LONG lCol)
{
    if (lRow < 1)
        return;
    EnableEditing(!iocash::ItemUsed(m_grid.GetCellText(lRow, kColCode).GetString()));
    if (lCol == kColClass) {
        m_grid.SetFieldType(kColClass, kTypeList);
        m_grid.SetAddListProc(&FillIoCashClassList);
    } else if (lCol == kColCode || lCol == kColName) {
        m_grid.SetFieldType(lCol, kTypeText);
    }
}

BOOL CIoCashItemDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case ID_IOCASH_NEW: OnNewRow(); return TRUE;
    case ID_IOCASH_DELETE: OnDeleteRow(); return TRUE;
    case ID_IOCASH_SAVE: OnSaveRow(); return TRUE;
    case ID_IOCASH_CLOSE: EndDialog(IDCANCEL); return TRUE;
    default: return CMxQueryDialog::OnCommand(wParam, lParam);
    }
}

void CIoCashItemDlg::OnNewRow()
{
    // A second unsaved row is refused. This keeps the unsaved row last, on which the indexing of
    // m_storedCodes rests.
    if (m_nRowCount > 0 && m_grid.GetRowData(m_nRowCount) == 0)
        return;
    m_grid.InsertRow(m_nRowCount, 1);
    ++m_nRowCount;
    m_grid.SetRowData(m_nRowCount, 0);
    m_grid.SetFocusToCell(m_nRowCount, kColCode);
    m_grid.EditCell(m_nRowCount, kColCode);
}

void CIoCashItemDlg::OnSaveRow()
{
    const LONG r = CurrentRow();
    // Row 0 is the header; the check also keeps r - 1 from running below the first entry of
    // m_storedCodes.
    if (r < 1 || r > m_nRowCount)
        return;
    iocash::CItem item;
    item.lId = m_grid.GetRowData(r);
    CString code = m_grid.GetCellText(r, kColCode), name = m_grid.GetCellText(r, kColName),
            cls = m_grid.GetCellText(r, kColClass);
    code.Trim();
    name.Trim();
    cls.Trim();
    item.sCode = code.GetString();
    item.sName = name.GetString();
    item.sClassCode = cls.GetString();
    const bool stored = item.lId != 0;
    if (item.sCode.empty())
        return Refuse("项目编码不能为空！", r, kColCode);
    // A stored row's own code is no duplicate.
    const bool duplicate = stored ? code != m_storedCodes[static_cast<size_t>(r - 1)] && iocash::ItemExists(item.sCode)
                                  : iocash::ItemExists(item.sCode);
    if (duplicate)
        return Refuse("项目编码不能重复！", r, kColCode);
    if (item.sName.empty())
        return Refuse("项目名称不能为空！", r, kColName);
    if (item.sClassCode.empty())
        return Refuse("请选择所属分类码！", r, kColClass);
    const CString error = stored ? iocash::UpdateItem(item) : iocash::InsertItem(item);
    if (!error.IsEmpty()) {
        MessageBox(error, kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (stored) {
        m_storedCodes[static_cast<size_t>(r - 1)] = code;
    } else {
        // The row just inserted is the last one, so the appended code lands at entry r - 1. The id
        // now in its row data makes the next save an update.
        m_storedCodes.push_back(code);
        m_grid.SetRowData(r, item.lId);
    }
}

void CIoCashItemDlg::OnDeleteRow()
{
    const LONG r = CurrentRow();
    if (r < 1 || r > m_nRowCount)
        return;
    const LONG id = m_grid.GetRowData(r);
    // An unsaved row has neither a database row nor an entry in m_storedCodes, so only the grid
    // and the count change.
    if (id == 0) {
        m_grid.DeleteRow(r, 1);
        --m_nRowCount;
        if (r > 1)
            m_grid.SetFocusToCell(r - 1, kColCode);
        return;
    }
    // The code comes from m_storedCodes because the cell may hold an edit that was not saved.
    const CString code = m_storedCodes[static_cast<size_t>(r - 1)];
    CString text;
    text.Format("删除项目编码：%s 的项目吗？", code.GetString());
    if (MessageBox(text, kTitle, MB_OKCANCEL | MB_ICONINFORMATION) != IDOK)
        return;
    // A voucher line may have taken the item since it was selected.
    if (iocash::ItemUsed(code.GetString())) {
        EnableEditing(false);
        return;
    }
    const CString error = iocash::DeleteItem(id);
    if (!error.IsEmpty()) {
        MessageBox(error, kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_grid.DeleteRow(r, 1);
    // Erasing the entry keeps later rows aligned: with row 2 of 4 deleted, entry 1 goes, the old
    // row 3 becomes row 2 and its code moves from entry 2 to entry 1.
    m_storedCodes.erase(m_storedCodes.begin() + (r - 1));
    --m_nRowCount;
}
