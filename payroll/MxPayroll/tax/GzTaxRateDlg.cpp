// The rate table over GzTaxOps.
#include "GzTaxRateDlg.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "GzApp.h"
#include "GzCalc.h"
#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzRights.h"
#include "GzSkinValues.h"
#include "GzWindowTemplates.h"
#include "MqGzDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "OleDateTime.h"
#include "OleVariant.h"
#include "UiResource.h"
#include "MxMoney.h"

namespace {

// The deductions' spin buttons and the edits they step.
constexpr struct
{
    UINT nSpin, nEdit;
} kSpins[] = {{IDC_GZ_RATE_OUTLAYSPIN, IDC_GZ_RATE_OUTLAY}, {IDC_GZ_RATE_PLUSSPIN, IDC_GZ_RATE_PLUS}};
constexpr std::int64_t kSpinUnit = 10000, kSpinTop = 10000 * kSpinUnit;  // in 1/10000 of a unit

void EnsureTemplate()
{
    static std::once_flag once;
    GzAddTemplatesOnce(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_TAXRATE;
        t.cx = 330;
        t.cy = 250;
        t.lpszCaption = "税率管理";
        t.items = {
            DlgLText("基数(B):", -1, 8, 10, 40, 10),
            DlgEditText(IDC_GZ_RATE_OUTLAY, 50, 8, 60, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgControl("", IDC_GZ_RATE_OUTLAYSPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE, 110, 8, 10,
                       13),
            DlgLText("附加费用(&F):", -1, 130, 10, 50, 10),
            DlgEditText(IDC_GZ_RATE_PLUS, 182, 8, 60, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgControl("", IDC_GZ_RATE_PLUSSPIN, UPDOWN_CLASS, UDS_ALIGNRIGHT | UDS_ARROWKEYS | WS_VISIBLE, 242, 8, 10,
                       13),
            GzGridControl(IDC_GZ_RATE_GRID, 8, 28, 250, 120),
            DlgPushButton("打印(&P)", IDC_GZ_RATE_PRINT, 266, 28, 56, 14, WS_TABSTOP),
            DlgPushButton("增加(&A)", IDC_GZ_RATE_ADD, 266, 48, 56, 14, WS_TABSTOP),
            DlgPushButton("删除(&D)", IDC_GZ_RATE_DELETE, 266, 68, 56, 14, WS_TABSTOP),
            DlgLText("   个人所得税申报表中的“收入额合计”内容默认是“应发工资”,若不是此内容，请在下面选择对应工资项：",
                     -1, 8, 154, 250, 18),
            DlgComboBox(IDC_GZ_RATE_ITEM, 8, 174, 120, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
            DlgLText("   个人所得税申报表中的“所得项目”内容默认是“工资”,若不是此内容，请在下面输入所得项目：", -1, 8,
                     194, 250, 18),
            DlgEditText(IDC_GZ_RATE_ARTICLE, 8, 214, 120, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 196, 230, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 262, 230, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

CString Whole(double v)
{
    CString s;
    s.Format("%ld", static_cast<long>(v));
    return s;
}

}  // namespace

BEGIN_EVENTSINK_MAP(CGzTaxRateDlg, CGzDialog)
ON_EVENT(CGzTaxRateDlg, IDC_GZ_RATE_GRID, 1, OnCellEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CGzTaxRateDlg, IDC_GZ_RATE_GRID, 4, OnCellDblClick, VTS_I4 VTS_I4 VTS_I4)
ON_EVENT(CGzTaxRateDlg, IDC_GZ_RATE_GRID, 7, OnCellSelected, VTS_I4 VTS_I4)
ON_EVENT(CGzTaxRateDlg, IDC_GZ_RATE_GRID, 10, OnCellEditing, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CGzTaxRateDlg::CGzTaxRateDlg(CWnd* pParent) : CGzDialog(IDD_GZ_TAXRATE, pParent) { EnsureTemplate(); }

void CGzTaxRateDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_RATE_GRID, m_grid);
    DDX_Control(pDX, IDC_GZ_RATE_ITEM, m_items);
}

BOOL CGzTaxRateDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    m_pGrid = &m_grid;
    GzTaxSettings settings;
    std::vector<GzTaxBracket> brackets;
    if (!GzReadTaxTable(settings, brackets))
        return TRUE;
    _GzSetItemInfo** items = nullptr;
    LONG count = 0;
    if (g_pGzDB->GzSetItem_GetInfo("iStyle=8 or iStyle=1", items, count) == 0 && items) {
        CMqGzDBRelease release(g_pGzDB, items);
        for (LONG i = 0; i < count; ++i) {
            const int at = m_items.AddString(items[i]->sName);
            m_items.SetItemData(at, static_cast<DWORD_PTR>(items[i]->lItemId));
            if (items[i]->lItemId == settings.lItemId)
                m_items.SetCurSel(at);
        }
    }
    m_strArticle = settings.sArticle;
    SetDlgItemText(IDC_GZ_RATE_ARTICLE, settings.sArticle);
    SetDlgItemText(IDC_GZ_RATE_OUTLAY, settings.sOutlay);
    SetDlgItemText(IDC_GZ_RATE_PLUS, settings.sOutPluslay);
    // The deduction takes at most five typed characters; the amounts the
    // dialog and its spin write stay whole.
    SendDlgItemMessage(IDC_GZ_RATE_OUTLAY, EM_LIMITTEXT, 5, 0);
    // The spins step the amounts themselves (UDN_DELTAPOS): a position
    // written into the edit as a whole number would drop the cents.
    for (const auto& k : kSpins) {
        SendDlgItemMessage(static_cast<int>(k.nSpin), UDM_SETBUDDY,
                           reinterpret_cast<WPARAM>(GetDlgItem(static_cast<int>(k.nEdit))->GetSafeHwnd()), 0);
        SendDlgItemMessage(static_cast<int>(k.nSpin), UDM_SETRANGE32, 0, 10000);
    }
    m_grid.SetOption(20, COleVariant(GetCurrencySymbol()));
    LoadBrackets(brackets);
    return TRUE;
}

void CGzTaxRateDlg::LoadBrackets(const std::vector<GzTaxBracket>& brackets)
{
    static const struct
    {
        const char* caption;
        LONG width, type;
    } kColumns[] = {{"级次", 40, 1}, {"应纳税所得额下限", 100, 8}, {"应纳税所得额上限", 100, 8}, {"税率（％）", 70, 3}, {"速算扣除数", 80, 8}};
    m_grid.Operate(0);
    m_grid.SetOpFocus(TRUE);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    const GzSkinColors& sc = GzColors();
    LONG left = 0;
    m_grid.SetColCount(5);
    for (int c = 0; c < 5; ++c) {
        char name[16];
        std::snprintf(name, sizeof name, "WItem%d", c);
        m_grid.AddGridTitleCell(name, left, 0, left + kColumns[c].width, 23);
        m_grid.SetGridTitleCellCaption(name, kColumns[c].caption);
        m_grid.SetGridTitleCellSomeColor(name, 7, static_cast<LONG>(sc.GRID_TITLE_BK));
        m_grid.SetGridTitleCellSomeColor(name, 3, static_cast<LONG>(sc.GRID_TITLE_UPLINE));
        m_grid.SetGridTitleCellSomeColor(name, 1, static_cast<LONG>(sc.GRID_TITLE_LEFTLINE));
        m_grid.SetGridTitleCellSomeColor(name, 2, static_cast<LONG>(sc.GRID_TITLE_RIGHTLINE));
        m_grid.SetColumnWidth(c, kColumns[c].width);
        m_grid.SetFieldType(c, kColumns[c].type);
        left += kColumns[c].width;
    }
    m_grid.SetOpFocus(FALSE);
    m_grid.SetReadOnly(TRUE);
    m_grid.SetRowCount(static_cast<LONG>(brackets.size()));
    m_grid.SetRowDistance(5);
    for (LONG r = 0; r < static_cast<LONG>(brackets.size()); ++r) {
        CString n;
        n.Format("%d", static_cast<int>(r) + 1);
        m_grid.SetRowData(r, r + 1);
        m_grid.SetCellText(r, 0, n);
        m_grid.SetCellText(r, 1, brackets[r].sMin);
        GzSetCellText(m_grid, r, 2, brackets[r].sMax);
        m_grid.SetCellText(r, 3, brackets[r].sRate);
        m_grid.SetCellText(r, 4, brackets[r].sQuick);
    }
    EnableDelete();
}

void CGzTaxRateDlg::EnableDelete()
{
    if (CWnd* w = GetDlgItem(IDC_GZ_RATE_DELETE))
        w->EnableWindow(m_grid.GetRowCount() > 1);
}

std::vector<GzTaxBracket> CGzTaxRateDlg::GridBrackets()
{
    std::vector<GzTaxBracket> out;
    for (LONG r = 0; r < m_grid.GetRowCount(); ++r)
        out.push_back({m_grid.GetCellText(r, 1), m_grid.GetCellText(r, 2), m_grid.GetCellText(r, 3),
                       m_grid.GetCellText(r, 4)});
    if (!out.empty())
        out.back().sMax.Empty();
    return out;
}

void CGzTaxRateDlg::OnCellSelected(LONG, LONG nCol) { m_grid.SetReadOnly(nCol < 2); }

void CGzTaxRateDlg::OnCellDblClick(LONG, LONG nRow, LONG nCol)
{
    if (nCol < 2) {
        AfxMessageBox("系统固定设置，不得改动!", MB_OK | MB_ICONINFORMATION);
        m_grid.SetReadOnly(TRUE);
        return;
    }
    m_grid.SetReadOnly(FALSE);
    if (nCol == 2 && nRow == m_grid.GetRowCount() - 1)
        GzSetCellText(m_grid, nRow, 2, "");
}

void CGzTaxRateDlg::OnCellEditing(LONG nRow, LONG nCol) { m_strBefore = m_grid.GetCellText(nRow, nCol); }

void CGzTaxRateDlg::OnCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    if (nCol < 2 || nRow < 0)
        return;
    const CString text = lpszText ? lpszText : "";
    if (std::strspn(text.GetString(), "0123456789.") != static_cast<std::size_t>(text.GetLength())) {
        AfxMessageBox("所输数据有不合法字符");
        m_grid.SetCellText(nRow, nCol, m_strBefore);
        return;
    }
    m_grid.SetCellText(nRow, nCol, text);
    if (m_nPending >= 0 && nCol == 4) {
        m_nPending = -1;
        EnableDelete();
        return;
    }
    if (nCol != 2)
        return;
    const LONG last = m_grid.GetRowCount() - 1;
    if (nRow == last) {
        GzSetCellText(m_grid, nRow, 2, "");
        return;
    }
    const double lower = ReadNumberText(m_grid.GetCellText(nRow, 1)), upper = ReadNumberText(text);
    CString bound = text;
    if (lower >= upper) {
        AfxMessageBox("上限不能大于或等于下限");
        bound = Whole(lower + 1);
        m_grid.SetCellText(nRow, 2, bound);
    }
    m_grid.SetCellText(nRow + 1, 1, bound);
    if (nRow + 1 < last && ReadNumberText(m_grid.GetCellText(nRow + 1, 2)) <= ReadNumberText(bound)) {
        AfxMessageBox("上限不能大于或等于下限");
        const CString next = Whole(ReadNumberText(bound) + 1);
        m_grid.SetCellText(nRow + 1, 2, next);
        m_grid.SetCellText(nRow + 2, 1, next);
    }
}

void CGzTaxRateDlg::OnAdd()
{
    if (CWnd* w = GetDlgItem(IDC_GZ_RATE_DELETE))
        w->EnableWindow(FALSE);
    if (m_nPending >= 0) {
        for (LONG c : {3L, 4L})
            if (m_grid.GetCellText(m_nPending, c).IsEmpty()) {
                AfxMessageBox(c == 3 ? "税率不能为空" : "速算扣出额不能为空");
                m_grid.SetFocusToCell(m_nPending, c);
                return;
            }
    }
    const LONG last = m_grid.GetRowCount() - 1;
    CString lower = "0";
    if (last >= 0) {
        if (ReadNumberText(m_grid.GetCellText(last, 2)) == 0)
            m_grid.SetCellText(last, 2, Whole(ReadNumberText(m_grid.GetCellText(last, 1)) + 1));
        lower = Whole(ReadNumberText(m_grid.GetCellText(last, 2)));
    }
    m_grid.InsertRow(-1, 1);
    const LONG row = last + 1;
    CString n;
    n.Format("%d", static_cast<int>(row) + 1);
    m_grid.SetCellText(row, 0, n);
    m_grid.SetCellText(row, 1, lower);
    m_grid.SetRowData(row, row + 1);
    m_grid.SetFocusToCell(row, 2);
    m_nPending = row;
}

void CGzTaxRateDlg::OnDelete()
{
    m_nPending = -1;
    const LONG rows = m_grid.GetRowCount();
    if (rows < 2)
        return;
    if (AfxMessageBox("你是否真的要删除最末级级次!", MB_OKCANCEL | MB_ICONWARNING) != IDOK)
        return;
    m_grid.DeleteRow(rows - 1, 1);
    GzSetCellText(m_grid, rows - 2, 2, "");
    EnableDelete();
}

BOOL CGzTaxRateDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    for (const auto& k : kSpins) {
        if (!hdr || hdr->idFrom != k.nSpin || hdr->code != UDN_DELTAPOS)
            continue;
        // One unit up or down within 0 to 10000; an empty edit starts at
        // 0, a text that is no amount stays.
        CString text;
        GetDlgItemText(static_cast<int>(k.nEdit), text);
        CURRENCY value{0};
        if (text.Trim().IsEmpty() || ParseCurrencyText(text, &value)) {
            const int delta = reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta;
            value.int64 = std::clamp<std::int64_t>(value.int64 + delta * kSpinUnit, 0, kSpinTop);
            // Two decimals, as the amounts are shown when the dialog opens.
            const CString shown(mx::CMoney::FromUnits(value.int64).Text().c_str());
            SetDlgItemText(static_cast<int>(k.nEdit), shown);
        }
        *pResult = 1;  // the spin's own position is not used
        return TRUE;
    }
    return CGzDialog::OnNotify(wParam, lParam, pResult);
}

BOOL CGzTaxRateDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    switch (LOWORD(wParam)) {
    case IDC_GZ_RATE_PRINT:
        PostMessage(WM_COMMAND, ID_GZ_PREVIEW, 0);
        return TRUE;
    case IDC_GZ_RATE_ADD:
        OnAdd();
        return TRUE;
    case IDC_GZ_RATE_DELETE:
        OnDelete();
        return TRUE;
    case IDC_GZ_RATE_ARTICLE:
        if (HIWORD(wParam) == EN_CHANGE) {
            CString text;
            GetDlgItemText(IDC_GZ_RATE_ARTICLE, text);
            if (text.GetLength() > 20) {
                AfxMessageBox("所输字符太长!");
                SetDlgItemText(IDC_GZ_RATE_ARTICLE, m_strArticle);
            }
        }
        return TRUE;
    default:
        return CGzDialog::OnCommand(wParam, lParam);
    }
}

void CGzTaxRateDlg::OnOK()
{
    const std::vector<GzTaxBracket> brackets = GridBrackets();
    int row = 0, col = 0;
    const CString problem = GzCheckTaxBrackets(brackets, row, col);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem);
        m_grid.SetFocusToCell(row, col);
        return;
    }
    GzTaxSettings settings;
    const int sel = m_items.GetCurSel();
    if (sel < 0)
        return;
    settings.lItemId = static_cast<LONG>(m_items.GetItemData(sel));
    GetDlgItemText(IDC_GZ_RATE_ARTICLE, settings.sArticle);
    GetDlgItemText(IDC_GZ_RATE_OUTLAY, settings.sOutlay);
    GetDlgItemText(IDC_GZ_RATE_PLUS, settings.sOutPluslay);
    const CString refusal = GzSaveTaxTable(settings, brackets);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal);
        return;
    }
    EndDialog(IDOK);
    if (!GzBusinessMonthClosed())
        RecalculateMonth(nullptr);
}
