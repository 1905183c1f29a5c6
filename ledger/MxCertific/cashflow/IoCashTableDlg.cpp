// The cash-flow table of one voucher line (dialog 151): the line's parts,
// one grid row each (item code and name picked, amount typed), with add,
// delete and save. A row is complete with an item code and an amount; the
// parts must add up exactly to the line's amount; saving no parts removes
// the line's split. Nothing reaches the caller before "保存".
#include "IoCashTableDlg.h"

#include "Controls.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "OleCurrency.h"
#include "UiResource.h"

namespace {

constexpr const char* kTitle = "翎澈财务软件";
constexpr LONG kColCode = 0, kColName = 1, kColAmount = 2;
constexpr SHORT kTypeFloat = 3;
constexpr SHORT kAmountPlaces = 4;  // the amounts' own places, so no part is rounded

// The constructor calls this for every table, so the FirstCall guard lets the first call build the
// template and sends the later ones straight back.
void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CIoCashTableDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 299, d.cy = 191;
    d.lpszCaption = "现金流量表";
    d.items = {
        DlgLText("科目：", IDC_STATIC, 7, 9, 24, 9),
        DlgEditText(D::IDC_CODETEXT, 32, 7, 142, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER),
        DlgLText("金额：", IDC_STATIC, 180, 9, 24, 9),
        DlgEditText(D::IDC_AMOUNT, 205, 7, 87, 13, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER),
        DlgControl("", D::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE | WS_TABSTOP, 7, 25, 228, 159),
        DlgDefPushButton("增加", D::IDC_ADD, 242, 25, 50, 14, WS_TABSTOP),
        DlgPushButton("删除", D::IDC_DELETE, 242, 44, 50, 14, WS_TABSTOP),
        DlgPushButton("保存", D::IDC_SAVE, 242, 63, 50, 14, WS_TABSTOP),
        DlgPushButton("取消", IDCANCEL, 242, 82, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// CURRENCY counts ten-thousandths, so 12.34 becomes int64 123400. A number COleCurrency does not
// accept becomes zero, which CheckRow then refuses like a missing amount.
CURRENCY Amount(double v)
{
    const COleCurrency c(v);
    return c.GetStatus() == COleCurrency::valid ? static_cast<CURRENCY>(c) : CURRENCY{0};
}

}  // namespace

BEGIN_MESSAGE_MAP(CIoCashTableDlg, CMxQueryDialog)
ON_BN_CLICKED(CIoCashTableDlg::IDC_ADD, OnButtonAdd)
ON_BN_CLICKED(CIoCashTableDlg::IDC_DELETE, OnButtonDelete)
ON_BN_CLICKED(CIoCashTableDlg::IDC_SAVE, OnButtonSave)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CIoCashTableDlg, CMxQueryDialog)
ON_EVENT(CIoCashTableDlg, CIoCashTableDlg::IDC_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CIoCashTableDlg, CIoCashTableDlg::IDC_GRID, 4, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CIoCashTableDlg::CIoCashTableDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

CIoCashTableDlg::~CIoCashTableDlg() = default;

INT_PTR CIoCashTableDlg::DoModal()
{
    // Lives until the modal loop ends, so dialog 151 is looked up in this module first, and so is
    // the item picker opened from within the loop.
    mx::cashsell::CResourceScope scope;
    return CMxQueryDialog::DoModal();
}

void CIoCashTableDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Text(pDX, IDC_CODETEXT, m_strCodeText);
    DDX_Text(pDX, IDC_AMOUNT, m_strAmount);
}

BOOL CIoCashTableDlg::OnInitDialog()
{
    // The base call comes first because the grid calls below need m_grid attached, which
    // DoDataExchange does.
    CMxQueryDialog::OnInitDialog();
    m_grid.SetColCount(3);
    m_grid.SetRowCount(1);
    m_grid.SetFixedRowCount(1);
    const char* const titles[] = {"项目编号", "项目名称", "金额"};
    const LONG widths[] = {64, 172, 84};
    for (LONG c = 0; c < 3; ++c) {
        m_grid.SetColumnWidth(c, widths[c]);
        m_grid.SetCellText(0, c, titles[c]);
    }
    m_grid.SetFieldType(kColAmount, kTypeFloat);
    m_grid.SetFieldFloatPrecision(kColAmount, kAmountPlaces);
    m_nRowCount = m_arrIoCash.GetSize();
    // One row more than there are parts: three parts need four rows, and record i stands in grid
    // row i + 1.
    m_grid.SetRowCount(m_nRowCount + 1);
    for (int i = 0; i < m_nRowCount; ++i) {
        const CCashFlowRecord& r = m_arrIoCash[i];
        m_grid.SetCellText(i + 1, kColCode, r.sItemCode);
        m_grid.SetCellText(i + 1, kColName, r.sItemName);
        m_grid.SetCellNumber(i + 1, kColAmount, COleCurrency(r.mMoney).GetDouble());
    }
    // The last part counts as the current row, so a first move to another row checks that part.
    // With no parts this is 0, the title row, and there is nothing to leave.
    m_nCurRow = m_nRowCount;
    CenterWindow();
    return TRUE;
}

CURRENCY CIoCashTableDlg::LineAmount() const
{
    // The text "1234.50" gives int64 12345000. Text that does not parse gives zero, and
    // OnButtonAdd then adds no row.
    COleCurrency c;
    if (!c.ParseCurrency(m_strAmount))
        return CURRENCY{0};
    return c;
}

CURRENCY CIoCashTableDlg::CellAmount(LONG lRow) { return Amount(m_grid.GetCellNumber(lRow, kColAmount)); }

// The offending row becomes the operator's row first, so the focus moved
// back is no second leaving.
void CIoCashTableDlg::Refuse(const char* lpszText, LONG lRow, LONG lCol)
{
    MessageBox(lpszText, kTitle, MB_OK | MB_ICONINFORMATION);
    m_nCurRow = static_cast<int>(lRow);
    m_grid.SetFocusToCell(lRow, lCol);
    m_grid.EditCell(lRow, lCol);
}

// The code is checked before the amount, so a row lacking both gets only the first message. Zero
// alone counts as a missing amount; a negative part passes.
BOOL CIoCashTableDlg::CheckRow(LONG lRow)
{
    if (m_grid.GetCellText(lRow, kColCode).IsEmpty()) {
        Refuse("项目编号不能为空！", lRow, kColCode);
        return FALSE;
    }
    if (CellAmount(lRow).int64 == 0) {
        Refuse("金额不能为空！", lRow, kColAmount);
        return FALSE;
    }
    return TRUE;
}

// Leaving a row needs it complete; the item columns are only picked, so the
// grid takes typing in the amount column alone.
void CIoCashTableDlg::OnSelectCell(LONG lRow, LONG lCol)
{
    // Unlocked before the check, because a refusal opens the cell with EditCell and returns
    // without reaching the last line.
    m_grid.SetReadOnly(FALSE);
    // Moving within a row or to a negative row is no leaving, while a click on the title row is.
    // The bounds on m_nCurRow skip the check when it names no data row. With three parts and
    // m_nCurRow 3, selecting row 1 checks row 3.
    const bool leaving = lRow >= 0 && lRow != m_nCurRow && m_nCurRow >= 1 && m_nCurRow <= m_nRowCount;
    if (leaving && !CheckRow(m_nCurRow))
        return;
    m_nCurRow = static_cast<int>(lRow);
    m_grid.SetReadOnly(lCol != kColAmount);
}

void CIoCashTableDlg::OnDblClickGrid(LONG, LONG lRow, LONG lCol)
{
    // Only the code cell of a data row opens the picker. Code and name are then written together,
    // so they come from the same item; cancelling leaves both as they were.
    if (lCol != kColCode || lRow < 1 || lRow > m_nRowCount)
        return;
    CIoCashReference pick(this);
    if (pick.DoModal() != IDOK)
        return;
    m_grid.SetCellText(lRow, kColCode, pick.m_strItemCode);
    m_grid.SetCellText(lRow, kColName, pick.m_strItemName);
}

void CIoCashTableDlg::OnButtonAdd()
{
    if (LineAmount().int64 == 0) {
        MessageBox("金额为零，不能添加现金流量项目！", kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Only the last row is checked here. The others are checked when they are left, and again on
    // saving.
    if (m_nRowCount > 0 && !CheckRow(m_nRowCount))
        return;
    // With two parts the call passes 2 and the new row is row 3. The count and m_nCurRow are
    // raised before the focus moves, so OnSelectCell sees no row being left.
    m_grid.InsertRow(m_nRowCount, 1);
    ++m_nRowCount;
    m_nCurRow = m_nRowCount;
    m_grid.SetFocusToCell(m_nCurRow, kColCode);
    m_grid.EditCell(m_nCurRow, kColCode);
}

// Only a data row is deleted: the title row stays whatever is current.
void CIoCashTableDlg::OnButtonDelete()
{
    const LONG row = m_grid.GetCurrentRow();
    if (row < 1 || row > m_nRowCount)
        return;
    // Only the grid changes; m_arrIoCash keeps the part until OnButtonSave rebuilds it.
    m_grid.DeleteRow(row, 1);
    --m_nRowCount;
    // The row above becomes current, or row 1 when the first was deleted: deleting row 3 leads to
    // row 2. It is set before the focus moves, so the move is not taken for leaving the deleted
    // row.
    m_nCurRow = row > 1 ? static_cast<int>(row - 1) : 1;
    m_grid.SetFocusToCell(m_nCurRow, kColCode);
}

void CIoCashTableDlg::OnButtonSave()
{
    CURRENCY sum{0};
    // All rows are checked and summed before m_arrIoCash is touched, so a refusal leaves the
    // records as they were handed in.
    for (LONG r = 1; r <= m_nRowCount; ++r) {
        if (!CheckRow(r))
            return;
        // Summed as whole ten-thousandths: 0.10 and 0.20 give 1000 + 2000 = 3000, exactly 0.30,
        // where adding doubles would miss the equality below.
        sum.int64 += CellAmount(r).int64;
    }
    // An empty table skips the comparison and hands back an empty array. A wrong total belongs to
    // no single row, so the focus goes to the first amount.
    if (m_nRowCount > 0 && sum.int64 != LineAmount().int64) {
        Refuse("现金流量总金额不正确，不能保存！", 1, kColAmount);
        return;
    }
    m_arrIoCash.RemoveAll();
    for (LONG r = 1; r <= m_nRowCount; ++r) {
        // Only code, name and amount are filled here; RunLineIoCashTable stamps line number,
        // account, period, voucher number and type on each record afterwards.
        CCashFlowRecord rec;
        mx::cashsell::CopyField(rec.sItemCode, sizeof rec.sItemCode, m_grid.GetCellText(r, kColCode));
        mx::cashsell::CopyField(rec.sItemName, sizeof rec.sItemName, m_grid.GetCellText(r, kColName));
        rec.mMoney = CellAmount(r);
        m_arrIoCash.Add(rec);
    }
    EndDialog(IDOK);
}
