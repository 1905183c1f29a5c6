// The pay slip, its print column width and its department choice.
#include "GzWageSlipDlg.h"

#include <cstdio>
#include <mutex>

#include "DC.h"
#include "GzApp.h"
#include "GzDepts.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzWageReportHooks.h"
#include "GzWageReportRules.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "UiResource.h"
#include "WinApp.h"

namespace {

// Lays out pay slips in a grid, a caption row above a value row per person, and cuts them into
// strips of columns when wrapping is on. GzWageSlipFirst puts the chosen departments into the
// hand-over and GzWageSlipReport gives them to the window. The settings are read before the base
// start, then BuildReport prepares menu and combo once and calls Build. A change of department,
// wrapping, column width or print setup runs Build again, which starts from an empty grid and a
// new query. OnClose stores width and wrapping for the next window.
constexpr char kAllDepts[] = "全体部门";
constexpr int kMinWidth = 50, kMaxWidth = 100;
const char* const kFixedCaptions[4] = {"日期", "姓名", "部门", "人员类别"};

MENUITEMDATA Cmd(const char* text, UINT id) { return {text, id, MF_STRING, {}}; }
MENUITEMDATA Sep() { return {"", 0, MF_SEPARATOR, {}}; }

// One call registers the report window, its menu and the width dialog, so whichever constructor
// comes first prepares them all.
void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        AddGzReportTemplate(IDD_GZ_WAGESLIP, "工资发放条",
                            {DlgLText("当前部门名称(&B)：", -1, 120, 26, 64, 10),
                             DlgComboBox(IDC_GZ_WAGESLIP_DEPT, 184, 24, 100, 160,
                                         CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP)});
        mx::ui::AddMenuTemplate(MX_THIS_MODULE(),
                                MENUTEMPLATEDATA{IDR_GZ_WAGESLIP,
                                                 {{"文件(&F)",
                                                   0,
                                                   MF_POPUP,
                                                   {Cmd("打印(&P)", ID_GZ_PRINT), Cmd("打印预览(&V)", ID_GZ_PREVIEW),
                                                    Cmd("数据输出(&O)", ID_GZ_OUTPUT), Sep(),
                                                    Cmd("退出(&X)", ID_GZ_CLOSE)}}}});
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_COLWIDTH;
        t.cx = 160;
        t.cy = 70;
        t.lpszCaption = "打印列宽设置";
        t.items = {
            DlgLText("请设置列的宽度：", -1, 10, 10, 80, 10),
            DlgEditText(IDC_GZ_COLWIDTH_EDIT, 10, 24, 50, 12, ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
            DlgControl("", IDC_GZ_COLWIDTH_SPIN, UPDOWN_CLASS,
                       UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | WS_VISIBLE, 60, 24, 10, 12),
            DlgDefPushButton("确定", IDOK, 96, 10, 54, 14),
            DlgPushButton("取消", IDCANCEL, 96, 30, 54, 14),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

// Cuts the captions into runs (first, count) that fit the printable width. With 500 printable,
// columns of 80 and 14 captions the strips are (0,6), (6,6) and (12,2). As all columns have the
// same width, no strip is wider than the first, which Build relies on.
std::vector<std::pair<int, int>> GzSlipStrips(int nPrintable, int nColWidth, int nCaptions)
{
    std::vector<std::pair<int, int>> strips;
    if (nPrintable < 0)
        return strips;
    for (int s = 0; s < nCaptions;) {
        int count = 0;
        long long width = 0;
        while (s + count < nCaptions && width + nColWidth <= nPrintable) {
            width += nColWidth;
            ++count;
        }
        // A column wider than the page still gets a strip of its own; with a count of 0 the outer
        // loop would never advance.
        if (count == 0)
            count = 1;
        strips.emplace_back(s, count);
        s += count;
    }
    return strips;
}

// ---- the department choice and the width dialog ------------------------------------

BOOL CGzSlipDeptDlg::OnInitDialog()
{
    const BOOL r = CGzAnalysisDeptDlg::OnInitDialog();
    SetWindowText("工资发放条");
    return r;
}

CGzColWidthDlg::CGzColWidthDlg(CWnd* pParent) : CGzDialog(IDD_GZ_COLWIDTH, pParent) { EnsureTemplates(); }

void CGzColWidthDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GZ_COLWIDTH_EDIT, m_nWidth);
    // The check comes right after the DDX_Text of the same field, as it reports against the
    // control exchanged last.
    DDV_MinMaxInt(pDX, m_nWidth, kMinWidth, kMaxWidth);
}

BOOL CGzColWidthDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    if (CWnd* spin = GetDlgItem(IDC_GZ_COLWIDTH_SPIN)) {
        // The edit is named as buddy so the arrows write into it, and their range is the one
        // DDV_MinMaxInt checks.
        spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(GetDlgItem(IDC_GZ_COLWIDTH_EDIT)->m_hWnd), 0);
        spin->SendMessage(UDM_SETRANGE32, kMinWidth, kMaxWidth);
    }
    return TRUE;
}

// ---- the slip ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CGzWageSlipDlg, CGzReportDlg)
ON_WM_CLOSE()
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CGzWageSlipDlg, CGzReportDlg)
ON_EVENT(CGzWageSlipDlg, IDC_GZ_REPORT_GRID, 22, OnPrintSetupChange, VTS_NONE)
END_EVENTSINK_MAP()

CGzWageSlipDlg::CGzWageSlipDlg(CWnd* pParent) : CGzReportDlg(IDD_GZ_WAGESLIP, pParent) { EnsureTemplates(); }

CGzWageSlipDlg::~CGzWageSlipDlg() = default;

void CGzWageSlipDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzReportDlg::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_WAGESLIP_DEPT, m_cbDept);
    DDX_CBString(pDX, IDC_GZ_WAGESLIP_DEPT, m_strDept);
}

BOOL CGzWageSlipDlg::OnInitDialog()
{
    // The settings first: the first build uses them.
    if (CWinApp* app = AfxGetApp()) {
        m_nColWidth = static_cast<int>(app->GetProfileInt(GzWageSetSection(), "lColWidth", 80));
        m_bWrap = static_cast<int>(app->GetProfileInt(GzWageSetSection(), "zhprint", 0));
    }
    return CGzReportDlg::OnInitDialog();
}

void CGzWageSlipDlg::ShowWrap()
{
    // The width entry is enabled only while wrapping is on. Before the menu is loaded there is no
    // handle and nothing happens.
    if (CMenu* file = m_menu.GetSafeHmenu() ? m_menu.GetSubMenu(0) : nullptr) {
        file->CheckMenuItem(ID_GZ_WAGESLIP_WRAP, MF_BYCOMMAND | (m_bWrap ? MF_CHECKED : MF_UNCHECKED));
        file->EnableMenuItem(ID_GZ_WAGESLIP_WIDTH, MF_BYCOMMAND | (m_bWrap ? MF_ENABLED : MF_GRAYED));
    }
}

// Three cases: all departments without sub-departments give the single entry 全体部门; all with them,
// or 全体部门 as first name with them, give that entry and the department list; otherwise each chosen
// name is added, followed by its children if these were asked for. Selecting entry 0 builds
// nothing by itself, so the caller goes on to Build.
void CGzWageSlipDlg::FillDepts()
{
    m_cbDept.ResetContent();
    const bool allFirst = !m_csaDepts.empty() && m_csaDepts.front() == kAllDepts;
    if (m_bAllDepts && !m_bSubDepts) {
        m_cbDept.AddString(kAllDepts);
    } else if ((m_bAllDepts && m_bSubDepts) || (m_bSubDepts && allFirst)) {
        m_cbDept.AddString(kAllDepts);
        FillDeptCombo(&m_cbDept);
    } else {
        // The departments read once for every chosen one.
        CGzDepts depts;
        const bool read = m_bSubDepts && depts.Read();
        for (const CString& name : m_csaDepts) {
            m_cbDept.AddString(name);
            if (!read)
                continue;
            const _GzDept* d = depts.ByName(name);
            for (const _GzDept* c : depts.Children(d ? d->lDeptId : -1))
                m_cbDept.AddString(c->sDeptName);
        }
    }
    m_cbDept.SetCurSel(0);
}

void CGzWageSlipDlg::BuildReport()
{
    if (!m_bStarted) {
        m_bStarted = TRUE;
        // The file menu: 退出 moves below the slip's two entries.
        if (m_menu.LoadMenu(IDR_GZ_WAGESLIP)) {
            SetMenu(&m_menu);
            if (CMenu* file = m_menu.GetSubMenu(0)) {
                // Position 4 is 退出, after three commands and a separator, so a change to the
                // template's entries has to change this index too.
                file->RemoveMenu(4, MF_BYPOSITION);
                file->AppendMenu(MF_STRING, ID_GZ_WAGESLIP_WRAP, "折行打印(&S)");
                file->AppendMenu(MF_STRING, ID_GZ_WAGESLIP_WIDTH, "设置打印列宽(&W)");
                file->AppendMenu(MF_SEPARATOR);
                file->AppendMenu(MF_STRING, ID_GZ_CLOSE, "退出(&X)");
            }
        }
        FillDepts();
        ShowWrap();
    }
    // Brings the combo text into m_strDept, which Build filters by, so it has to come after
    // FillDepts.
    UpdateData(TRUE);
    Build();
}

BOOL CGzWageSlipDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (id == IDC_GZ_WAGESLIP_DEPT && HIWORD(wParam) == CBN_SELCHANGE) {
        m_grid.SetRowCount(0);
        UpdateData(TRUE);
        Build();
        return TRUE;
    }
    if (id == ID_GZ_WAGESLIP_WRAP && HIWORD(wParam) == 0) {
        m_bWrap = !m_bWrap;
        ShowWrap();
        Build();
        return TRUE;
    }
    if (id == ID_GZ_WAGESLIP_WIDTH && HIWORD(wParam) == 0) {
        CGzColWidthDlg dlg;
        const LONG current = m_grid.GetColumnWidth(0);
        // A current width below 50 lies outside the range the dialog accepts, so 80 is offered
        // instead.
        dlg.m_nWidth = current < kMinWidth ? 80 : static_cast<int>(current);
        if (dlg.DoModal() == IDOK) {
            m_nColWidth = dlg.m_nWidth;
            // Build applies the width only when wrapping, so confirming one turns wrapping on.
            m_bWrap = TRUE;
            Build();
        }
        return TRUE;
    }
    return CGzReportDlg::OnCommand(wParam, lParam);
}

// New paper or margins change PrintableWidth and with it the strips, so the slips are cut again.
void CGzWageSlipDlg::OnPrintSetupChange()
{
    UpdateData(TRUE);
    Build();
}

void CGzWageSlipDlg::OnClose()
{
    if (CWinApp* app = AfxGetApp()) {
        app->WriteProfileInt(GzWageSetSection(), "lColWidth", m_nColWidth);
        app->WriteProfileInt(GzWageSetSection(), "zhprint", m_bWrap ? 1 : 0);
    }
    CGzReportDlg::OnClose();
}

int CGzWageSlipDlg::PrintableWidth()
{
    // A variant of another type counts as width 0, which the margins turn negative, and Build then
    // leaves the grid empty.
    const VARIANT paper = m_grid.GetOption(9);
    const long long width = paper.vt == VT_I4 ? paper.lVal : paper.vt == VT_I2 ? paper.iVal
                                                                               : 0;
    CClientDC dc(this);
    const int ppi = dc.GetDeviceCaps(LOGPIXELSX);
    // The margins count 254 to the inch, tenths of a millimetre: 100 + 100 at 96 pixels per inch
    // give 200 * 96 / 254 = 75 pixels.
    const long long margins = (static_cast<long long>(m_grid.GetPMarginLeft()) + m_grid.GetPMarginRight()) * ppi / 254;
    return static_cast<int>(width - margins);
}

void CGzWageSlipDlg::Build()
{
    // Cleared before the first check, so an early return shows an empty grid rather than the slips
    // of the last build.
    m_grid.SetRowCount(0);
    m_grid.SetColCount(0);
    const int printable = m_bWrap ? PrintableWidth() : 0;
    if (m_bWrap && printable < 0)
        return;  // nothing fits: the grid stays empty
    std::vector<gzrep::ReportItem> items;
    if (!gzrep::ReadReportItems(gzrep::ItemKinds::MoneyAndInteger, items))
        return;
    // The department condition: every department, the leaves below one
    // with sub-departments, or the one.
    CString where;
    if (m_strDept != kAllDepts) {
        CGzDepts depts;
        // If the departments cannot be read, leaves stays empty and only the named department is
        // shown.
        const bool read = depts.Read() != FALSE;
        const CString leaves =
            read && DeptHasChildren(m_strDept, &depts) ? GetSubDeptNames(m_strDept, &depts) : CString();
        where = leaves.IsEmpty() ? " AND GzDept.sDeptName=" + gzrep::Quoted(m_strDept)
                                 : " AND GzDept.sDeptName IN ('" + leaves + "')";
    }
    CString sql;
    sql.Format("SELECT GzPerson.sPersonName,GzDept.sDeptName,GzPersonType.sType%s FROM GzPerson,GzDept,GzPersonType,"
               "GzData WHERE GzData.lDeptId=GzDept.lDeptId AND GzData.lTypeId=GzPersonType.lTypeId AND "
               "GzData.lPersonId=GzPerson.lPersonId%s AND GzData.iMonth=%d AND GzData.bStop=0 ORDER BY "
               "GzData.lPersonId",
               gzrep::ItemColumns(items, TRUE).GetString(), where.GetString(), GetMonth());
    gzrep::CReportCells c;
    if (!c.Read(sql) || c.Rows() == 0)
        return;
    m_captions.assign(kFixedCaptions, kFixedCaptions + 4);
    for (const gzrep::ReportItem& item : items)
        m_captions.push_back(item.sName);
    const int n = static_cast<int>(m_captions.size());
    CString date;
    date.Format("%d年 %d月", g_nYear, GetMonth());
    // Maps caption k to the query: 0 is the date, which has no column, 1 to 3 are columns 0 to 2,
    // and the first item, k = 4, is column 3. A NULL amount gives an empty text, a stored 0 gives
    // 0.00.
    auto value = [&](int person, int k) -> CString {
        if (k == 0)
            return date;
        if (k < 4)
            return c.Text(person, k - 1);
        const char* v = c.At(person, k - 1);
        return v && *v ? gzrep::AmountText(COleCurrency(gzrep::Amount(v))) : CString();
    };
    const LONG face = static_cast<LONG>(::GetSysColor(COLOR_BTNFACE));
    m_grid.SetReadOnly(TRUE);
    m_grid.SetRowDistance(20);
    std::vector<std::pair<int, int>> strips =
        m_bWrap ? GzSlipStrips(printable, m_nColWidth, n) : std::vector<std::pair<int, int>>{{0, n}};
    // strips has at least one entry here: n is 4 or more and a negative width has returned above.
    m_nStripCols = strips.size() > 1 ? strips.front().second : n;
    m_grid.SetColCount(m_nStripCols);
    // Sized once: a header and a value row per person and strip. The first
    // strip is the widest, so its columns are every column a strip fills.
    m_grid.SetRowCount(static_cast<LONG>(c.Rows()) * static_cast<LONG>(strips.size()) * 2);
    if (m_bWrap)
        for (LONG k = 0; k < m_nStripCols; ++k)
            m_grid.SetColumnWidth(k, m_nColWidth);
    LONG row = 0;
    for (int p = 0; p < c.Rows(); ++p)
        for (const auto& [first, count] : strips) {
            // row holds the captions and row + 1 the values; 30 persons with 3 strips take 30 * 3
            // * 2 = 180 rows. A shorter last strip leaves its remaining cells blank.
            m_grid.SetRowBackColor(row, face);
            for (int k = 0; k < count; ++k) {
                m_grid.SetCellText(row, k, m_captions[static_cast<std::size_t>(first + k)]);
                const CString v = value(p, first + k);
                if (!v.IsEmpty())
                    m_grid.SetCellText(row + 1, k, v);
            }
            row += 2;
        }
}

BOOL GzWageSlipFirst(CGzTableListDlg&, GzTableHandOver& handOver)
{
    CGzSlipDeptDlg dlg;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // Filled only after OK; a cancelled choice leaves the hand-over as it was.
    handOver.deptNames = dlg.m_csaDepts;
    handOver.bAllDepts = dlg.m_bAllDepts;
    handOver.bSubDepts = dlg.m_bSubDepts;
    handOver.strDeptText.Empty();
    return TRUE;
}

INT_PTR GzWageSlipReport(CGzTableListDlg&, const GzTableHandOver& handOver)
{
    CGzWageSlipDlg w;
    // Set before DoModal, because the first build inside it fills the combo from these fields.
    w.m_csaDepts = handOver.deptNames;
    w.m_bAllDepts = handOver.bAllDepts;
    w.m_bSubDepts = handOver.bSubDepts;
    return w.DoModal();
}
