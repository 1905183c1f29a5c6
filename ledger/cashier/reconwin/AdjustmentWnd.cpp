// The balance adjustment table (余额调节表, 808, modal) over the store's
// adjustment rows, its print on layout 43, the detail window (837) with its
// report on "BgCheck.rpn", and the runner.
#include "BaseCommands.h"
#include "CashierTemplates.h"
#include "CashierWindows.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ReconWindows.h"
#include "SheetConventions.h"
#include "SheetControl.h"
#include "UiResource.h"
#include "MxGridControl.h"

#include <cstring>

using namespace mx::cashier;

namespace {

using D = CBankRemainDlg;
using T = CBankRemainDetailDlg;

const CToolBarInfo kToolBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {0, 0},
    {266, D::ID_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CToolBarInfo kDetailBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};
const CBookFormat kFormat = ReconFormat(43);
const CBookRow kRow =
    ReconBookRow("余额调节表", D::IDD, ERight::BankReconciliation, kToolBar, D::IDC_SHEET, D::IDC_FRAME, D::kCols, kFormat);
// The detail window has no sheet, so its sheet, frame and column arguments are 0. It asks for the
// same right as the table.
const CBookRow kDetailRow = ReconBookRow("余额调节表", T::IDD, ERight::BankReconciliation, kDetailBar, 0, 0, 0, kFormat);

// Columns 1 to 5 are what the user sees; OnBookInit hides 6 onward, which carry the account's id
// and the single figures. Titles, widths and the column numbers written in Load go by position and
// must change together.
const char* const kTitles[D::kCols] = {"银行科目( 帐户 )", "对帐截止日期", "单位帐帐面余额", "对帐单帐面余额",
                                       "调整后存款余额", "lCodeId", "D单位", "C单位",
                                       "D银行", "C银行", "方向", "EnterRemain",
                                       "BankRemain"};
int g_widths[D::kCols] = {30, 15, 26, 26, 26, 10, 10, 10, 10, 10, 10, 10, 10};

// The detail's fields: control, label and which figure.
struct CField
{
    UINT nID;
    const char* pszLabel;
    short x, y;
};
// The order is a contract: DoDataExchange pairs entry k with value k of its own list, so 8014 at
// index 1 receives BR and 8017 at index 5 receives CR. The first four belong to the journal, the
// last four to the statement. The labels spell out the sum: 1000.00 plus 200.00 less 50.00 leaves
// 1150.00.
const CField kFields[] = {
    {8025, "帐面余额", 12, 70},
    {8014, "加:银行已收 单位未收", 12, 90},
    {8026, "减:银行已付 单位未付", 12, 110},
    {8028, "调整后余额", 12, 130},
    {8012, "帐面余额", 222, 70},
    {8017, "加:单位已收 银行未收", 222, 90},
    {8027, "减:单位已付 银行未付", 222, 110},
    {8029, "调整后余额", 222, 130},
};

void RegisterTemplates()
{
    // Both constructors of this file come here, and the detail is constructed anew each time it is
    // opened; past the first call there is nothing left to add. The templates have to be in place
    // before DoModal looks for them.
    if (!mx::FirstCall([] {}))
        return;
    HMODULE h = MX_THIS_MODULE();
    {
        DLGTEMPLATEDATA d = WindowTemplate(D::IDD, 420, 220, "余额调节表");
        AddSheetInFrame(d, D::IDC_FRAME, D::IDC_SHEET, 4, 32, 412, 184);
        mx::ui::AddDialogTemplate(h, d);
    }
    {
        DLGTEMPLATEDATA d = WindowTemplate(T::IDD, 420, 160, "余额调节表");
        d.items = {
            DlgLText("银行帐户:", IDC_STATIC, 12, 34, 40, 10),
            DlgLText("", 8023, 54, 34, 160, 10),
            DlgLText("截止日期:", IDC_STATIC, 222, 34, 40, 10),
            DlgLText("", 8036, 264, 34, 80, 10),
            DlgCText("单位日记帐", IDC_STATIC, 6, 54, 200, 12),
            DlgCText("银行对帐单", IDC_STATIC, 216, 54, 200, 12),
        };
        for (const CField& f : kFields) {
            // The label takes 90 units and the field begins at x + 92: for the right group at 222
            // that is 314 to 406, inside the width of 420. The label sits 2 units lower to line up
            // with the text in the field.
            d.items.push_back(DlgLText(f.pszLabel, IDC_STATIC, f.x, static_cast<short>(f.y + 2), 90, 10));
            d.items.push_back(DlgEditText(static_cast<int>(f.nID), static_cast<short>(f.x + 92), f.y, 92, 13,
                                          ES_RIGHT | ES_READONLY | WS_BORDER));
        }
        mx::ui::AddDialogTemplate(h, d);
    }
}

CString Plain(CURRENCY c)
{
    CString s;
    s.Format("%.2f", ReconAmount(c));
    return s;
}

}  // namespace

// ---- the table ----

BEGIN_MESSAGE_MAP(CBankRemainDlg, CBookWindow)
ON_COMMAND(CBankRemainDlg::ID_DETAIL, OnMenuDetail)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBankRemainDlg, CBookWindow)
ON_EVENT(CBankRemainDlg, CBankRemainDlg::IDC_SHEET, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CBankRemainDlg, CBankRemainDlg::IDC_SHEET, kSheetEvMouseMove, OnMouseMoveSheet, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CBankRemainDlg::CBankRemainDlg(CWnd* pParent) : CBookWindow(kRow, pParent) { RegisterTemplates(); }

void CBankRemainDlg::OnBookInit()
{
    SetSheetHead(m_vcf, this, IDC_FRAME, kCols, kTitles, g_widths, kCashierSheetRowHeight);
    // Hidden rather than left out, so the sheet still holds each account's id and single figures
    // beside the shown amounts.
    for (LONG c = 6; c <= kCols; ++c)
        m_vcf.SetColHidden(c, TRUE);
    m_vcf.SetAllowInCellEditing(FALSE);
    Load();
}

void CBankRemainDlg::Load()
{
    CVCF1& s = m_vcf;
    // The sheet is brought down to one emptied, hidden row first, so an empty result shows no row
    // and nothing of an earlier load stays behind.
    s.SetMaxRow(1);
    s.SetSelection(1, 1, 1, kCols);
    s.EditClear(1);
    s.SetRowHidden(1, TRUE);
    m_rows.clear();
    CReconStore::Adjustments(m_rows);
    EnableCommand(ID_DETAIL, !m_rows.empty());
    if (m_rows.empty())
        return;
    s.SetRowHidden(1, FALSE);
    s.SetMaxRow(static_cast<LONG>(m_rows.size()));
    // Sheet row r holds m_rows[r - 1]. OnMenuDetail finds its record by this rule, so rows must
    // not be sorted or left out on one side alone.
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const LONG r = static_cast<LONG>(i + 1);
        const CAdjustment& a = m_rows[i].a;
        s.SetTextRC(r, 1, m_rows[i].strAccount);
        s.SetTextRC(r, 2, m_rows[i].strCutOff);
        s.SetNumberRC(r, 3, ReconAmount(a.E));
        s.SetNumberRC(r, 4, ReconAmount(a.B));
        // With equal adjusted balances one figure stands for both. Otherwise, say 1150.00 against
        // 1100.00, there is no single figure to show and the text takes its place; the two stay
        // apart in hidden columns 12 and 13.
        if (a.Balanced())
            s.SetNumberRC(r, 5, ReconAmount(a.EA));
        else
            s.SetTextRC(r, 5, "不平衡");
        s.SetNumberRC(r, 6, m_rows[i].lCodeId);
        const CURRENCY hidden[] = {a.CR, a.CP, a.BR, a.BP};
        for (int k = 0; k < 4; ++k)
            s.SetNumberRC(r, 7 + k, ReconAmount(hidden[k]));
        s.SetNumberRC(r, 12, ReconAmount(a.EA));
        s.SetNumberRC(r, 13, ReconAmount(a.BA));
    }
    const LONG n = static_cast<LONG>(m_rows.size());
    // The format and the border act on the current selection, so each needs its own SetSelection
    // before it: first the three amount columns, then the whole table.
    s.SetSelection(1, 3, n, 5);
    s.SetNumberFormat("#,##0.00");
    s.SetSelection(1, 1, n, kCols);
    s.SetBorder(7, 7, 7, 7, 7, 0, 0, 0, 0, 0, 0);
    // Ends the wide selection and leaves row 1 active, so the detail command has an account to
    // open straight away.
    s.SetActiveCell(1, 1);
}

void CBankRemainDlg::OnMenuDetail()
{
    LONG r = 0, c = 0;
    m_vcf.GetActiveCell(&r, &c);
    // The active cell may lie outside the records. In an empty table row 1 is hidden but still
    // there; 1 > 0 then returns before m_rows is indexed.
    if (r < 1 || r > static_cast<LONG>(m_rows.size()))
        return;
    CCashierResources resources;
    CBankRemainDetailDlg dlg(this);
    // The dialog gets its own copy of the record and reads nothing from the store, so it shows the
    // figures as the table loaded them.
    dlg.m_strAccount = m_rows[static_cast<size_t>(r - 1)].strAccount;
    dlg.m_strCutoff = m_rows[static_cast<size_t>(r - 1)].strCutOff;
    dlg.m_a = m_rows[static_cast<size_t>(r - 1)].a;
    dlg.DoModal();
}

void CBankRemainDlg::OnDblClickSheet(LONG nRow, LONG nCol)
{
    // OnMenuDetail goes by the active cell, so the row clicked has to become active first.
    m_vcf.SetActiveCell(nRow, nCol);
    OnMenuDetail();
}

// Layout 43: texts in the first two columns, amounts "%.2f" (a "不平衡"
// cell prints empty), the fiscal-year text of the head emptied.
void CBankRemainDlg::Print(int bPreview)
{
    CReconPrint how;
    how.nLayout = 43;
    // Counted from 0 here, while the sheet calls count from 1: 2, 3 and 4 are the sheet's columns
    // 3, 4 and 5.
    how.numberCols = {2, 3, 4};
    how.extras.nWordAlign = 2;
    how.extras.colAligns = {{0, 0}, {1, 1}};
    how.extras.headLefts = {{2, ""}};
    ReconPrintSheet(m_vcf, how, bPreview, this);
}

void CBankRemainDlg::OnMenuPrint() { Print(0); }

void CBankRemainDlg::OnMenuPreview() { Print(1); }

void CBankRemainDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y) { HeadingDragFollowsPointer(x, y); }

// ---- the detail ----

BEGIN_MESSAGE_MAP(CBankRemainDetailDlg, CBookWindow)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
END_MESSAGE_MAP()

CBankRemainDetailDlg::CBankRemainDetailDlg(CWnd* pParent) : CBookWindow(kDetailRow, pParent) { RegisterTemplates(); }

void CBankRemainDetailDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    // The texts are made from m_a again on each exchange, in either direction, so m_a stays the
    // one source and nothing read from a field can alter it. This must come before the DDX_Text
    // calls that show them.
    m_strE = Plain(m_a.E), m_strB = Plain(m_a.B), m_strBR = Plain(m_a.BR), m_strBP = Plain(m_a.BP);
    m_strCR = Plain(m_a.CR), m_strCP = Plain(m_a.CP), m_strEA = Plain(m_a.EA), m_strBA = Plain(m_a.BA);
    DDX_Text(pDX, 8023, m_strAccount);
    DDX_Text(pDX, 8036, m_strCutoff);
    // Same order and same length as kFields, whose size bounds the loop; a field added there
    // without a value here would read past the end of this array.
    CString* values[] = {&m_strE, &m_strBR, &m_strBP, &m_strEA, &m_strB, &m_strCR, &m_strCP, &m_strBA};
    for (size_t k = 0; k < std::size(kFields); ++k)
        DDX_Text(pDX, static_cast<int>(kFields[k].nID), *values[k]);
}

int CBankRemainDetailDlg::Print(int bPreview)
{
    return PrintAdjustmentReport("余额调节表", "银行科目：" + m_strAccount + "    对帐截止日期: " + m_strCutoff, m_a, bPreview,
                                 this);
}

// Shared by the detail window and the opening setup, so a change of layout shows in both. It works
// from the figures it is handed and computes none: the adjusted balances in a must already be
// right.
int PrintAdjustmentReport(const CString& title, const CString& head, const CAdjustment& a, int bPreview, CWnd* pOwner)
{
    CPrintList list;
    list.pszTemplate = "BgCheck.rpn";
    list.sTitle = title;
    list.titles = {"单位日记帐", "", "银行对帐单", ""};
    list.widths = {30, 18, 30, 18};
    const std::pair<const char*, CURRENCY> left[] = {
        {"调整前余额:", a.E}, {"加: 银行已收, 单位未收", a.BR}, {"减: 银行已付, 单位未付", a.BP}, {"调整后余额:", a.EA}};
    const std::pair<const char*, CURRENCY> right[] = {
        {"调整前余额:", a.B}, {"加: 单位已收, 银行未收", a.CR}, {"减: 单位已付, 银行未付", a.CP}, {"调整后余额:", a.BA}};
    // Cells go in row by row, four to a row as titles and widths expect, 16 in all. Round k = 1
    // adds the bank-received label with BR, then the company-received label with CR.
    for (int k = 0; k < 4; ++k) {
        list.cells.push_back(left[k].first);
        list.cells.push_back(Plain(left[k].second));
        list.cells.push_back(right[k].first);
        list.cells.push_back(Plain(right[k].second));
    }
    // Pairs of column, counted from 0, and alignment: the label columns 0 and 2 get one value, the
    // amount columns 1 and 3 the other.
    list.colAligns = {{0, 0}, {2, 0}, {1, 2}, {3, 2}};
    list.headLefts = {{1, head}};
    return PrintList(list, bPreview, pOwner);
}

namespace {

int RunAdjustment(const CCashierWindowCall& call)
{
    CCashierResources resources;
    CBankRemainDlg dlg(call.pParent ? call.pParent : g_pDlgWnd);
    dlg.DoModal();
    // The table changes no stored data, so how it was closed does not matter to the caller.
    // RunWriteOff, in contrast, passes on whether its dialog ended with IDOK.
    return IDOK;
}

int RunWriteOff(const CCashierWindowCall& call)
{
    CCashierResources resources;
    CBankWriteOffDlg dlg(call.pParent ? call.pParent : g_pDlgWnd);
    return dlg.DoModal() == IDOK ? IDOK : IDCANCEL;
}

// Constructed during static initialization, which is what ties the runner to its window number; no
// other code here refers to these objects. The unnamed namespace lets another source file use the
// name g_register too.
const CCashierWindowRegistrar g_register(CashierWindow::Adjustment, &RunAdjustment);
const CCashierWindowRegistrar g_registerWriteOff(CashierWindow::WriteOff, &RunWriteOff);

}  // namespace
