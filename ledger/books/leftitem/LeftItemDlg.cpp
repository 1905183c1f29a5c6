// The balance table window: template 881 registered in code, the tool bar,
// the sheet's layout per format, the load through the figures, the labels
// of the current account, find, the detail-ledger drill-down, print and
// preview through the format's template, export, and the navigator's
// runner that opens a new table for every command.
#include "LeftItemDlg.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BaseCommands.h"
#include "BookFrame.h"
#include "BookKinds.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "DC.h"
#include "GeneralDialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "MxProfile.h"
#include "MxbaseGlobals.h"
#include "NeedBitmap.h"
#include "NumberFormat.h"
#include "ObjectReferenceDlg.h"
#include "Report.h"
#include "ReportGlue.h"
#include "UiResource.h"

using namespace mx::books;

namespace {

using D = CLeftItemDLeftItemDlg;
constexpr const char kCaption[] = "翎澈财务软件";
constexpr COLORREF kTitleColour = RGB(113, 0, 113);
// The constructor raises this and the destructor lowers it, so LiveCount tells how many tables
// exist at the moment.
int g_nLive = 0;

// Figures come in groups of three columns: quantity, foreign amount, money. The opening debit
// group is 3, 4 and 5, so the money columns are 5, 8, 11, 14, 23 and 26, and DrawVcfHead never
// hides those.
const LONG kQtyCols[] = {3, 6, 9, 12, 21, 24};
const LONG kFgnCols[] = {4, 7, 10, 13, 22, 25};

// 打印设置 follows 预览 so that the balance-table print can be reached.
const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {307, D::kCmdSetup},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {303, ID_MXCMD_FIND},
    {0, 0},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

// The table's formats (its visible figure columns) and their print
// templates, in the order the format combo offers them; a click selects
// from the name column.
const CBookFormat kFormats[] = {
    {EBookFormat::Money, "LeftItem.rpn", 0, false, false, 0, 2},
    {EBookFormat::QuantityMoney, "LftAcnt.rpn", 0, false, false, 0, 2},
    {EBookFormat::ForeignMoney, "LftAcnt.rpn", 0, false, false, 0, 2},
    {EBookFormat::QuantityForeign, "LftAcFrg.rpn", 0, false, false, 0, 2},
};

// The balance table's row of the book frame; its right as the navigator's.
const CBookRow kRow = {
    "科目汇总余额表",
    D::IDD,
    ERight::GeneralLedgerQuery,
    kToolBar,
    static_cast<int>(sizeof kToolBar / sizeof kToolBar[0]),
    nullptr,
    0,
    D::IDC_SHEET,
    D::IDC_HOLDER,
    kLeftItemCols,
    false,
    kFormats,
    static_cast<int>(sizeof kFormats / sizeof kFormats[0]),
};

// The format of that text; any other text reads as the last (数量外币式),
// which shows every figure.
const CBookFormat& FormatRow(const CString& s)
{
    for (const CBookFormat& f : kFormats)
        if (s == f.Name())
            return f;
    // An empty text, as FormatText returns without a selection, ends here too. The fallback is the
    // last entry, so the order of kFormats matters.
    return kFormats[kRow.nFormats - 1];
}

void RegisterResources()
{
    // Every constructor comes through here, but the template and the backgrounds are registered
    // only the first time.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 395;
    d.cy = 271;
    d.lpszCaption = kRow.pszCaption;
    const DWORD hidden = SS_LEFT;  // positions and texts the window paints
    d.items = {
        DlgControl("科目汇总余额表", D::IDC_TITLE, "Static", hidden, 150, 30, 110, 16),
        DlgControl("日期:", D::IDC_DATE_LABEL, "Static", hidden, 8, 52, 24, 10),
        DlgControl("外币名称:", D::IDC_EXCH_LABEL, "Static", hidden, 130, 52, 40, 10),
        DlgControl("数量单位:", D::IDC_UNIT_LABEL, "Static", hidden, 220, 52, 40, 10),
        DlgComboBox(D::IDC_FORMAT, 320, 50, 68, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgGroupBox("", D::IDC_HOLDER, 4, 64, 387, 203),
        DlgControl("", D::IDC_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 7, 72, 380, 192),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    RegisterBookBackgrounds();
}

// Only leading blanks are removed, and the case folding is meant for ASCII letters: "  Ab1"
// becomes "ab1". OnMenuFind passes both the wanted text and the cell texts through it, so the two
// sides compare alike.
CString LowerTrimmed(CString s)
{
    s.TrimLeft(' ');
    std::string t(s.GetString());
    mx::MakeLowerAscii(t);
    return CString(t.c_str());
}

}  // namespace

BEGIN_MESSAGE_MAP(CLeftItemDLeftItemDlg, CBookWindow)
ON_WM_PAINT()
ON_CBN_SELCHANGE(CLeftItemDLeftItemDlg::IDC_FORMAT, OnSelchangeComboAmount)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(CLeftItemDLeftItemDlg::kCmdSetup, OnMenuSetup)
ON_COMMAND(ID_MXCMD_FIND, OnMenuFind)
ON_COMMAND(ID_MXCMD_DETAIL, OnMenuDetail)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CLeftItemDLeftItemDlg, CBookWindow)
ON_EVENT(CLeftItemDLeftItemDlg, CLeftItemDLeftItemDlg::IDC_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem,
         VTS_I4 VTS_I4)
ON_EVENT(CLeftItemDLeftItemDlg, CLeftItemDLeftItemDlg::IDC_SHEET, kSheetEvSelChange, OnSelChangeVcf1ctrlInfoitem,
         VTS_NONE)
ON_EVENT(CLeftItemDLeftItemDlg, CLeftItemDLeftItemDlg::IDC_SHEET, kSheetEvKeyUp, OnKeyUpVcf1ctrlInfoitem,
         VTS_PI2 VTS_I2)
ON_EVENT(CLeftItemDLeftItemDlg, CLeftItemDLeftItemDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveVcf1ctrlInfoitem,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

const CBookRow& CLeftItemDLeftItemDlg::BookRow() { return kRow; }

// The template must be registered before the window is created from its id. The parent is also
// kept for the condition dialog, which can run while this window doesn't exist yet.
CLeftItemDLeftItemDlg::CLeftItemDLeftItemDlg(CWnd* pParent)
    : CBookWindow(kRow, pParent, kBackground), m_pParent(pParent)
{
    RegisterResources();
    ++g_nLive;
}

// The condition dialog belongs to this object and goes with it; a table that was never queried
// holds a null pointer, which delete accepts.
CLeftItemDLeftItemDlg::~CLeftItemDLeftItemDlg()
{
    delete m_pQueryDlg;
    --g_nLive;
}

int CLeftItemDLeftItemDlg::LiveCount() { return g_nLive; }

void CLeftItemDLeftItemDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORMAT, m_comboAmount);
}

void CLeftItemDLeftItemDlg::OnBookInit()
{
    EnableCommand(ID_MXCMD_DETAIL, DetailLedgerAvailable() ? TRUE : FALSE);
    m_comboAmount.ResetContent();
    // The combo takes the order of kFormats. InitVcfTable selects by index, 0 for money and 2 for
    // foreign amounts, so reordering the table would change what it selects.
    for (const CBookFormat& f : kFormats)
        m_comboAmount.AddString(f.Name());
    m_comboAmount.SetCurSel(0);
    int price = 0;
    // The quantity places are kept for DrawVcfHead, which builds the number format from them; the
    // price places aren't used.
    CGetData::GetScalAndPrice(m_nQtyDecimals, price);
    m_vcf.SetMaxRow(2);
    m_vcf.SetMaxCol(kLeftItemCols);
    m_vcf.SetRowsHidden(1, 2, TRUE);
    // The columns from 27 on aren't for display but carry each row's currency id and unit, which
    // UpdateLabels reads back. They have to stay in the sheet, hidden.
    m_vcf.SetColsHidden(27, kLeftItemCols, TRUE);
    m_vcf.SetColWidthAuto(-1, -1, -1, -1, FALSE);
    // Taken from column 1 while it still has its automatic width, before it is fixed at 3840
    // below. A width of 1500 would give 3512 for columns 2 to 26.
    const LONG w = m_vcf.GetColWidth(1) * 2 + 512;
    for (LONG c = 2; c <= 26; ++c)
        m_vcf.SetColWidth(c, w);
    m_vcf.SetColWidth(1, 3840);
    m_vcf.SetAllowSelections(TRUE);
    m_vcf.SetAllowInCellEditing(FALSE);
}

// Creates the condition dialog on the first call and keeps it, since the load, the date label, the
// drill-down and the print all read its conditions later. TRUE means it was accepted.
BOOL CLeftItemDLeftItemDlg::OnCommandQuery()
{
    if (!m_pQueryDlg)
        m_pQueryDlg = new CLeftItemDQueryDlg(nullptr);
    // The dialog belongs to this window once it exists.
    m_pQueryDlg->SetParentWnd(GetSafeHwnd() ? static_cast<CWnd*>(this) : m_pParent);
    return m_pQueryDlg->DoModal() == IDOK;
}

void CLeftItemDLeftItemDlg::RefreshDisplay()
{
    ShowCenterWindow();
    m_comboAmount.SetCurSel(0);
    InitVcfTable();
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    // The load puts the active cell on the first row, and its currency and unit are shown at once
    // rather than after the first click.
    UpdateLabels(row);
}

CString CLeftItemDLeftItemDlg::FormatText()
{
    CString s;
    const int sel = m_comboAmount.GetCurSel();
    if (sel >= 0)
        m_comboAmount.GetLBText(sel, s);
    s.Trim();
    return s;
}

// Rebuilds both head rows for one format. The columns stay where they are in every format; only
// their visibility, titles and merges change, so the loaded figures needn't be written again.
void CLeftItemDLeftItemDlg::DrawVcfHead(const CString& strFormat)
{
    const CBookFormatKind& f = FormatRow(strFormat).Kind();
    // The head from empty: the merges undone, the texts gone.
    CString qtyFormat = "#,##0";
    // Three places give "#,##0.000"; with none the format has no point at all, which PrintCells
    // also takes into account.
    if (m_nQtyDecimals > 0)
        qtyFormat += "." + CString('0', m_nQtyDecimals);
    CreateText("科目编码", 1, 1, 2, 1);
    CreateText("科目名称", 1, 2, 2, 2);
    // The money head merges 5 to 8 while the others merge 3 to 5, so the old merges are undone
    // before the new titles are set.
    CancelMerge(1, 3, 2, 26);
    for (LONG c : kQtyCols)
        m_vcf.SetColHidden(c, !f.bQuantity);
    for (LONG c : kFgnCols)
        m_vcf.SetColHidden(c, !f.bForeign);
    // With money alone, each title spans a debit and a credit column. The merge from 5 to 8 also
    // covers 6 and 7, which were hidden just above.
    if (!f.bQuantity && !f.bForeign) {
        CreateText("期初余额", 1, 5, 1, 8);
        CreateText("本期发生", 1, 11, 1, 14);
        CreateText("期末余额", 1, 23, 1, 26);
        for (LONG c : {5, 11, 23})
            CreateText("借方", 2, c, 2, c);
        for (LONG c : {8, 14, 26})
            CreateText("贷方", 2, c, 2, c);
    } else {
        static const struct
        {
            const char* text;
            LONG col;
        } kGroups[] = {{"期初借方余额", 3}, {"期初贷方余额", 6}, {"本期借方发生", 9}, {"本期贷方发生", 12}, {"期末借方余额", 21}, {"期末贷方余额", 24}};
        for (const auto& g : kGroups) {
            // Each group is headed over its three columns, for instance 3 to 5. Hidden ones stay
            // inside the merge, so the title doesn't depend on which figures the format shows.
            CreateText(g.text, 1, g.col, 1, g.col + 2);
            if (f.bQuantity) {
                CreateText("数量", 2, g.col, 2, g.col);
                // A row of -1 selects the whole column, so the quantity format applies to rows of
                // any later load as well.
                m_vcf.SetSelection(-1, g.col, -1, g.col);
                m_vcf.SetNumberFormat(qtyFormat);
            }
            if (f.bForeign)
                CreateText("外币", 2, g.col + 1, 2, g.col + 1);
            CreateText("金额", 2, g.col + 2, 2, g.col + 2);
        }
    }
    // The columns between the period's movements and the closing balances stay out of sight in
    // every format.
    m_vcf.SetColsHidden(15, 20, TRUE);
    m_vcf.SetSelection(1, 1, 2, 26);
    m_vcf.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, static_cast<LONG>(kTitleColour), FALSE, FALSE);
    // Row 3 is shown along with the head; OnSelchangeComboAmount hides it again when the table
    // holds no accounts.
    m_vcf.SetRowsHidden(1, 3, FALSE);
}

void CLeftItemDLeftItemDlg::OnSelchangeComboAmount()
{
    DrawVcfHead(FormatText());
    if (m_nRow < 3)
        m_vcf.SetRowHidden(3, TRUE);
    m_vcf.SetActiveCell(3, 1);
    m_vcf.ShowActiveCell();
}

// Returns FALSE when no account set can be opened, before anything on the sheet has been cleared.
// A failed read returns TRUE, because the sheet has then been emptied and the user told.
BOOL CLeftItemDLeftItemDlg::FillVcfTable(const char* pszDatabase)
{
    // Without a condition dialog a default query is used, so the table can be loaded before any
    // query was made.
    const mx::books::CLeftItemQuery q = m_pQueryDlg ? m_pQueryDlg->Query() : mx::books::CLeftItemQuery();
    std::vector<CLeftItemRow> rows;
    ELeftItemLoad load = ELeftItemLoad::NoDatabase;
    if (!g_pDB || !pszDatabase || !g_pDB->DBSelect(pszDatabase))
        return FALSE;
    {
        // The block ends the progress display before the result is examined, so it is gone when a
        // message box appears.
        CFillProgress progress(this);
        load = LoadLeftItemRows(q, pszDatabase, rows);
    }
    if (load == ELeftItemLoad::NoDatabase)
        return FALSE;
    // The whole sheet from empty: titles only until the rows are written.
    m_vcf.SetSelection(-1, -1, -1, -1);
    m_vcf.EditClear(1);
    m_vcf.SetMaxRow(3);
    m_vcf.SetRowsHidden(1, 3, TRUE);
    // The stored rows and the last row number are emptied together with the sheet, because
    // OnMenuDetail relies on all three agreeing.
    m_rows.clear();
    m_nRow = 2;
    if (load == ELeftItemLoad::ReadFailed) {
        MessageBox("读取帐簿数据失败", kCaption, MB_OK | MB_ICONINFORMATION);
        m_vcf.SetMaxRow(2);
        return TRUE;
    }
    // Sheet row r belongs to m_rows[r - 3]: row 3 is the first element. Sorting or filtering one
    // without the other would break the drill-down.
    m_rows = std::move(rows);
    m_nRow = static_cast<int>(WriteLeftItemRows(m_vcf, m_rows));
    if (m_nRow < 3)
        m_vcf.SetMaxRow(2);
    return TRUE;
}

BOOL CLeftItemDLeftItemDlg::InitVcfTable()
{
    InvalidateLabels();
    // Set before the load, so that a fill which returns early leaves 2 and the method takes the
    // branch for an empty table.
    m_nRow = 2;
    FillVcfTable(g_lpszMqZwDBName);
    // A query for one named currency opens in the foreign format. No dialog, an empty name or "全部"
    // opens in the money format.
    const bool bForeign = m_pQueryDlg && !m_pQueryDlg->m_strExchName.IsEmpty() && m_pQueryDlg->m_strExchName != "全部";
    m_comboAmount.SetCurSel(bForeign ? 2 : 0);
    OnSelchangeComboAmount();
    // An empty table still gets its fixed title rows and columns, so it scrolls like a filled one;
    // only the body formatting is skipped.
    if (m_nRow <= 2) {
        m_vcf.SetRowHidden(3, TRUE);
        m_vcf.SetDisplaySetting(kSheetDispFixedRows, 2);  // title rows that stay when the sheet scrolls
        m_vcf.SetFixedCols(2);
        return FALSE;
    }
    // These are the foreign and money columns. The quantity columns 3, 6, 9, 12, 21 and 24 are
    // left out, since two fixed places would override the decimals DrawVcfHead gave them.
    for (LONG c : {4, 5, 7, 8, 10, 11, 13, 14, 16, 17, 19, 20, 22, 23, 25, 26}) {
        m_vcf.SetSelection(3, c, m_nRow, c);
        m_vcf.SetNumberFormat("#,##0.00");
    }
    m_vcf.SetSelection(3, 1, m_nRow, kLeftItemCols);
    m_vcf.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
    m_vcf.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
    // Codes read as texts, left to right like the names.
    m_vcf.SetSelection(3, 1, m_nRow, 1);
    m_vcf.SetAlignment(2, FALSE, 2, 0);
    m_vcf.SetActiveCell(3, 1);
    m_vcf.ShowActiveCell();
    // The names are measured after the body font is set, so the width fits the text as it is
    // shown.
    m_vcf.SetColWidthAuto(3, 2, m_nRow, 2, FALSE);
    m_vcf.SetSelection(3, 1, 3, 26);
    m_vcf.SetDisplaySetting(kSheetDispFixedRows, 2);
    m_vcf.SetFixedCols(2);
    return TRUE;
}

void CLeftItemDLeftItemDlg::InvalidateLabels()
{
    CWnd* date = GetDlgItem(IDC_DATE_LABEL);
    CWnd* unit = GetDlgItem(IDC_UNIT_LABEL);
    // Both statics serve as anchors, so without either one there is nothing to place and nothing
    // is repainted.
    if (!date || !unit)
        return;
    CRect d, u;
    date->GetWindowRect(&d);
    unit->GetWindowRect(&u);
    ScreenToClient(&d);
    ScreenToClient(&u);
    InvalidateRect(&u);
    // The painted texts can be longer than their statics, so the strip runs 2000 pixels past the
    // unit label. A date static at left 12 makes it start at 10.
    CRect all(d.left - 2, u.top - 2, u.right + 2000, d.bottom + 2);
    InvalidateRect(&all);
}

void CLeftItemDLeftItemDlg::UpdateLabels(LONG nRow)
{
    // Both labels are emptied first, so a head row or a row past the last shows neither currency
    // nor unit.
    m_strExchLabel.Empty();
    m_strUnitLabel.Empty();
    if (nRow >= 3 && nRow <= m_nRow) {
        const LONG id = static_cast<LONG>(m_vcf.GetNumberRC(nRow, kLeftItemColExch));
        // Column 27 holds the account's byExchId: the currency is found by
        // that id, not by its row id.
        if (id > 0 && id < 256 && SelectAccountSet()) {
            const _CyrencyInfo* exch = CGetData::GetCYRENCYINFOByExchId(static_cast<BYTE>(id));
            // The name is copied into the label before the currency buffers are released on the
            // next line; exch must not be used after that. An unknown id leaves only the caption.
            m_strExchLabel = CString("外币币名: ") + (exch ? exch->sExchName : "");
            g_pDB->Cyrency_ReleaseAllBuffer();
        }
        const CString unit = m_vcf.GetTextRC(nRow, kLeftItemColMeasure);
        if (!unit.IsEmpty())
            m_strUnitLabel = "数量单位: " + unit;
    }
    InvalidateLabels();
}

void CLeftItemDLeftItemDlg::OnPaint()
{
    // The paint DC is created before any early return, because its construction and destruction
    // mark the window as painted; otherwise Windows would keep sending paint messages.
    CPaintDC dc(this);
    PaintBackgroundAbove(dc, IDC_TITLE);
    CNeedBitmap* const bk = Background();
    // The period is put together at each paint from the dialog's two months, so an accepted query
    // needs only a repaint to show it.
    if (m_pQueryDlg)
        m_strDate.Format("%s--%s", m_pQueryDlg->m_strBeginMonth.GetString(), m_pQueryDlg->m_strEndMonth.GetString());
    LOGFONT small{};
    small.lfHeight = 12;
    small.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(small.lfFaceName, "宋体");
    // Gives the client position of a static's top left or top right corner. The rectangle starts
    // at zero, so a missing control yields the origin.
    auto at = [&](UINT id, bool bRight) {
        CRect rc;
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) {
            w->GetWindowRect(&rc);
            ScreenToClient(&rc);
        }
        return CPoint(bRight ? rc.right : rc.left, rc.top);
    };
    auto text = [&](UINT id) {
        CString s;
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->GetWindowText(s);
        return s;
    };
    // All texts are drawn through the background bitmap, so without it there are no labels and no
    // title.
    if (!bk)
        return;
    const COLORREF colour = dc.GetTextColor();
    bk->DisplayAString(&dc, at(IDC_DATE_LABEL, false), text(IDC_DATE_LABEL), colour, &small);
    // The period starts at the right edge of the date caption's static, so the two texts follow
    // each other on one line.
    bk->DisplayAString(&dc, at(IDC_DATE_LABEL, true), m_strDate, colour, &small);
    bk->DisplayAString(&dc, at(IDC_EXCH_LABEL, false), m_strExchLabel, colour, &small);
    bk->DisplayAString(&dc, at(IDC_UNIT_LABEL, false), m_strUnitLabel, colour, &small);
    LOGFONT big{};
    big.lfHeight = 24;
    big.lfWeight = 700;
    big.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(big.lfFaceName, "楷体_GB2312");
    bk->DisplayAString(&dc, at(IDC_TITLE, false), text(IDC_TITLE), RGB(255, 128, 128), &big);
}

void CLeftItemDLeftItemDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    // Marks the row's figures across the visible width. The active cell is set first, since the
    // drill-down takes its row from there.
    m_vcf.SetSelection(nRow, 2, nRow, 26);
    m_vcf.SetAllowSelections(TRUE);
    UpdateLabels(nRow);
}

void CLeftItemDLeftItemDlg::OnSelChangeVcf1ctrlInfoitem()
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    UpdateLabels(row);
}

void CLeftItemDLeftItemDlg::OnKeyUpVcf1ctrlInfoitem(SHORT*, SHORT)
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    // A key goes the same way as a click, so moving with the arrows also marks the row and renews
    // its labels.
    OnClickVcf1ctrlInfoitem(row, col);
}

void CLeftItemDLeftItemDlg::OnMouseMoveVcf1ctrlInfoitem(SHORT, SHORT, LONG x, LONG y)
{
    HeadingDragFollowsPointer(x, y);
}

void CLeftItemDLeftItemDlg::OnMenuFind()
{
    CSubjectFindDlg dlg(nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    const CString want = LowerTrimmed(dlg.m_strSubject);
    // The whole code or the whole name must match, not a part: "1002" doesn't find "100201". The
    // search starts at row 3 each time and stops at the first match; otherwise the message below
    // is shown.
    if (m_nRow >= 3)
        for (LONG r = 3; r <= m_nRow; ++r)
            if (LowerTrimmed(m_vcf.GetTextRC(r, 1)) == want || LowerTrimmed(m_vcf.GetTextRC(r, 2)) == want) {
                m_vcf.SetTopRow(r);
                m_vcf.SetActiveCell(r, 1);
                UpdateLabels(r);
                return;
            }
    MessageBox("非法的科目!", kCaption, MB_OK | MB_ICONWARNING);
}

// The detail ledger of the active row's account: nothing for a row without
// one (the total row); cash and bank accounts belong to the cashier.
void CLeftItemDLeftItemDlg::OnMenuDetail()
{
    if (!DetailLedgerAvailable() || !SelectAccountSet())
        return;
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    // Head rows and rows past the last are refused before m_rows is indexed with row - 3. An id of
    // 0 marks a row that stands for no account.
    if (row < 3 || row > m_nRow || static_cast<size_t>(row - 3) >= m_rows.size() ||
        m_rows[static_cast<size_t>(row - 3)].lId == 0)
        return;
    const CString code = m_vcf.GetTextRC(row, 1);
    std::vector<std::string> flags;
    bool found = false;
    bool bCash = false;
    // Either flag makes it a cashier's account. If the query fails or finds no row, bCash stays
    // false and the detail ledger is opened.
    if (MqCwQueryRow(g_pDB, ("SELECT bCash, bBank FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(code)).GetString(),
                     flags, &found) &&
        found && flags.size() >= 2)
        bCash = std::atoi(flags[0].c_str()) || std::atoi(flags[1].c_str());
    if (bCash) {
        MessageBox("现金银行科目请到出纳中查询!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CDetailLedgerCall call;
    call.pCaller = this;
    // A negative position, for a code the detail ledger doesn't list, becomes 0.
    call.nCurCode = std::max(0, DetailAccountPosition(code));
    call.nYear = g_tmLogonTime.wYear;
    // Without a condition dialog the unposted choice and the months keep the defaults of the call
    // structure.
    if (m_pQueryDlg) {
        call.bUnReg = m_pQueryDlg->m_bUnReg;
        call.nBeginMonth = m_pQueryDlg->m_nBeginMonth;
        call.nEndMonth = m_pQueryDlg->m_nEndMonth;
    }
    OpenDetailLedger(call);
}

void CLeftItemDLeftItemDlg::OnMenuOutput() { ExportVcfToFile(m_vcf, this); }

void CLeftItemDLeftItemDlg::OnMenuSetup() { RunBookWindow(BookWindow::LeftPrint, {}); }

const char* CLeftItemDLeftItemDlg::TemplateName() { return FormatRow(FormatText()).pszTemplate; }

// Returns the visible cells row by row as one flat list with exactly nCols entries for each sheet
// row. The report relies on that fixed count to know where a row ends.
std::vector<CString> CLeftItemDLeftItemDlg::PrintCells(int nCols)
{
    std::vector<CString> cells;
    int decimals = 2;
    LONG activeRow = 0, activeCol = 0;
    m_vcf.GetActiveCell(&activeRow, &activeCol);
    for (LONG r = 3; r <= m_nRow; ++r) {
        int taken = 0;
        for (LONG c = 1; c <= kLeftItemCols && taken < nCols; ++c) {
            // Hidden columns don't count towards nCols, so the printed columns follow the format
            // now chosen on screen.
            if (m_vcf.GetColHidden(c))
                continue;
            ++taken;
            if (c <= 2) {
                cells.push_back(m_vcf.GetTextRC(r, c));
                continue;
            }
            const double v = m_vcf.GetNumberRC(r, c);
            // The cell's own number format gives the places; one without a
            // point keeps those of the cell printed before.
            m_vcf.SetActiveCell(r, c);
            m_vcf.SetSelection(r, c, r, c);
            const CString format = m_vcf.GetNumberFormat();
            const int point = format.Find('.');
            // "#,##0.000" is nine characters long with its point at index 5, so 9 - 5 - 1 gives
            // three places.
            if (point >= 0)
                decimals = format.GetLength() - point - 1;
            CString text;
            // A zero is passed on as an empty text and prints as a blank cell.
            if (v != 0)
                ftoa(v, text, decimals);
            cells.push_back(text);
        }
        // Rows with fewer visible columns than the template are filled with empty texts; otherwise
        // every following row would shift to the left.
        for (; taken < nCols; ++taken)
            cells.emplace_back();
    }
    // Reading the formats moved the active cell through the whole table, so the user's cell is put
    // back.
    if (activeRow > 0) {
        m_vcf.SetActiveCell(activeRow, activeCol);
        m_vcf.SetSelection(activeRow, activeCol, activeRow, activeCol);
    }
    return cells;
}

void CLeftItemDLeftItemDlg::PrintSheet(int nPreview)
{
    const CString format = FormatText();
    CString path;
    GetPrintFile(TemplateName(), path);
    // The number of columns comes from the print template itself. A missing file or entry reads as
    // 0 and ends in the message instead of a report.
    const int n = static_cast<int>(GetPrivateProfileInt("COLTITLE", "TOTLECOL", 0, path));
    if (n < 1) {
        MessageBox("Columns can not Less than 1!", nullptr, MB_OK);
        return;
    }
    std::vector<CString> texts = PrintCells(n);
    std::vector<std::vector<char>> buffers;
    std::vector<char*> cells;
    buffers.reserve(texts.size());
    for (const CString& t : texts) {
        // StructRpt takes writable char pointers, so each text is copied together with its closing
        // zero. The pointers in cells lead into buffers, which must therefore live as long as they
        // are in use.
        buffers.emplace_back(t.GetString(), t.GetString() + t.GetLength() + 1);
        cells.push_back(buffers.back().data());
    }
    CReport report;
    if (!report.StructRpt(path, cells.data(), static_cast<int>(cells.size())))
        return;
    _zAccountMInfo account{};
    if (!report.m_BottomTitles.empty()) {
        RptTitleLine* first = report.m_BottomTitles.front();
        if (ReadAccountSetRow(account))
            first->ZBT = CString("核算单位:") + account.sUnitName;
        CString when;
        GetPrintTime(when);
        first->YBT = "打印时间:" + when;
        RptTitleLine* last = report.m_BottomTitles.back();
        last->YBT = "[翎澈财务软件]";
        last->OBT = "";
        last->ZBT = CString("制表:") +
                    (g_lpLogonUserInfo && g_lpLogonUserInfo->lpszUserName ? g_lpLogonUserInfo->lpszUserName : "");
    }
    // The year is the logon year on both sides: months 1 to 3 of 2024 print as "月份：2024.01 -
    // 2024.03".
    if (!report.m_TopTitles.empty() && m_pQueryDlg)
        report.m_TopTitles.back()->OBT.Format("月份：%d.%02d - %d.%02d", static_cast<int>(g_tmLogonTime.wYear),
                                              m_pQueryDlg->m_nBeginMonth, static_cast<int>(g_tmLogonTime.wYear),
                                              m_pQueryDlg->m_nEndMonth);
    // The foreign format shares its print template with the quantity format, so the titles of
    // these columns are replaced by 外币 here. Cells the template doesn't have are passed over.
    if (format == BookFormat(EBookFormat::ForeignMoney).pszName)
        for (size_t k : {3u, 6u, 9u, 12u, 15u, 18u})
            if (k < report.m_TitleCells.size() && report.m_TitleCells[k]->pTexts) {
                char*& t = report.m_TitleCells[k]->pTexts->OBT;
                delete[] t;
                // The title cell holds its text as a new[] array, so the old one is freed with
                // delete[] and the new one allocated the same way. The sizeof includes the closing
                // zero.
                t = new char[sizeof "外币"];
                std::strcpy(t, "外币");
            }
    SetColWordAlign(0, 0);
    SetColWordAlign(1, 0);
    for (int c = 2; c < n; ++c)
        SetColWordAlign(c, 2);  // figures to the right
    CenRptSkill(report, nPreview, this);
}

namespace {

// Every command goes through OpenBookWindow with this window's type and template id; the caller's
// parent is passed along with the main dialog.
int RunLeftItem(const CBookWindowCall& call)
{
    return OpenBookWindow<CLeftItemDLeftItemDlg>(CLeftItemDLeftItemDlg::IDD, call.pParent, g_pDlgWnd);
}

// The registrar is built during static initialisation, so the command is tied to its runner
// without an explicit call anywhere in this window.
const CBookWindowRegistrar g_leftItem(BookWindow::LeftItem, &RunLeftItem);

}  // namespace
