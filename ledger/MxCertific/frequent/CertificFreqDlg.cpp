// The frequent-voucher window: its tool bar as one command table, the two
// sheets loaded from FreqMain and FreqSub, the commands that open the edit
// dialogs and delete under the frequent-voucher locks (a header together
// with its lines), the sheets' keys and mouse, the printed list, and the
// navigator's runner.
#include "CertificFreqDlg.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "AboutDlg.h"
#include "BaseCommands.h"
#include "CertificLook.h"
#include "CertificWindows.h"
#include "Controls.h"
#include "FreqCallDlgs.h"
#include "FreqEditDlgs.h"
#include "FreqLocks.h"
#include "FreqStore.h"
#include "GridPickDlg.h"
#include "Help.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "SheetControl.h"
#include "UiResource.h"
#include "WinApp.h"
#include "MxMoney.h"

using namespace mx::certific;

namespace {

// Two sheets are kept in step through m_nActiveRow: when the header cell moves, OnSelChangeHead
// stores the new row and LoadLines reads the lines whose sId equals the code in that row. The last
// column of each sheet is hidden and holds the record id, by which the edit and delete commands
// find their record. A command message passes through OnCommandRow and kCommands to its handler,
// which works through a dialog or under CFreqLocks and then brings the sheets up to date. Both
// sheets end in an empty row, so the data rows run from 1 to GetMaxRow() - 1.
constexpr const char* kNoDatabase = "The Database isnot Opened!";
constexpr const char* kAmountFormat = "#,##0.00;[Red]-#,##0.00";

// The tests run left to right, so a missing connection or database name gives false before
// DBSelect is reached. Callers run this before they touch the tables.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// The tool bar; {0, 0} is a separator. 1101 is drawn here, 406 and 407
// come with the entry window's pictures.
const CToolBarInfo kBar[] = {
    {0, 0},
    {307, 50000},
    {306, 50001},
    {0, 0},
    {304, 50002},
    {315, 50004},
    {302, 50003},
    {0, 0},
    {406, 50033},
    {1101, 50055},
    {407, 50034},
    {0, 0},
    {300, 50009},
    {301, 50010},
    {0, 0},
};

struct CFreqCommand
{
    UINT nID;
    void (CCertificFreqDlg::*pfn)();
};

using D = CCertificFreqDlg;
// 50012 and 50013 have no button in kBar, but they lie inside the command range, so a command
// message with either id still reaches its handler.
const CFreqCommand kCommands[] = {
    {50000, &D::OnFreqPrint},
    {50001, &D::OnFreqPreview},
    {50002, &D::OnFreqAdd},
    {50004, &D::OnFreqEdit},
    {50003, &D::OnFreqDelete},
    {50033, &D::OnLineAdd},
    {50055, &D::OnLineEdit},
    {50034, &D::OnLineDelete},
    {50009, &D::OnFreqHelp},
    {50010, &D::OnFreqExit},
    {50012, &D::OnFreqHelpFinder},
    {50013, &D::OnFreqAbout},
};

// The picture of "修改分录": a line of a sheet with a pen over it.
void RegisterPictures()
{
    // Each window constructed comes through here; the guard keeps the pictures from being
    // registered again.
    if (!mx::FirstCall([] {}))
        return;
    mx::certific::RegisterToolPictures();
    mx::ui::AddBitmapPainter(MX_THIS_MODULE(), 1101, 16, 16, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
        CPen edge(PS_SOLID, 1, RGB(40, 40, 40));
        CBrush paper(RGB(255, 255, 240));
        // op and ob keep what the dc held at the start. The later SelectObject calls return only
        // this block's own pens, so their results are dropped.
        CPen* op = dc.SelectObject(&edge);
        CBrush* ob = dc.SelectObject(&paper);
        dc.Rectangle(2, 1, 12, 15);
        CPen pen(PS_SOLID, 2, RGB(40, 96, 200));
        dc.SelectObject(&pen);
        dc.MoveTo(6, 13);
        dc.LineTo(14, 5);
        CPen rule(PS_SOLID, 1, RGB(150, 150, 170));
        dc.SelectObject(&rule);
        dc.MoveTo(4, 5);
        dc.LineTo(9, 5);
        // The first brush and pen must go back before the block ends: its local pens and brush are
        // destroyed there, and GDI objects should not be deleted while selected in a device
        // context.
        dc.SelectObject(ob);
        dc.SelectObject(op);
    });
}

void SetHead(CVCF1& vcf, CWnd* holder, UINT nHolder, int count, int* widths, char** titles)
{
    SetSheetHead(vcf, holder, nHolder, count, titles, widths, 18);
    // The count includes the hidden id column: 4 for the headers, 5 for the lines.
    vcf.SetMaxCol(count);
}

}  // namespace

// The whole range goes to one handler, so a new command from 50000 to 50099 needs a row in
// kCommands and no map entry of its own.
BEGIN_MESSAGE_MAP(CCertificFreqDlg, CMxMiddleDialog)
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCertificFreqDlg, CMxMiddleDialog)
ON_EVENT(CCertificFreqDlg, CCertificFreqDlg::IDC_HEAD, kSheetEvSelChange, OnSelChangeHead, VTS_NONE)
ON_EVENT(CCertificFreqDlg, CCertificFreqDlg::IDC_HEAD, kSheetEvStartEdit, OnStartEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CCertificFreqDlg, CCertificFreqDlg::IDC_LINES, kSheetEvStartEdit, OnStartEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CCertificFreqDlg, CCertificFreqDlg::IDC_LINES, kSheetEvKeyDown, OnKeyDownLine, VTS_PI2 VTS_I2)
ON_EVENT(CCertificFreqDlg, CCertificFreqDlg::IDC_HEAD, kSheetEvMouseMove, OnMouseMoveHead, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
ON_EVENT(CCertificFreqDlg, CCertificFreqDlg::IDC_LINES, kSheetEvMouseMove, OnMouseMoveLine, VTS_I2 VTS_I2 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CCertificFreqDlg::CCertificFreqDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    // The base constructor has taken the template only by its number; the template itself has to
    // be registered before DoModal creates the window.
    RegisterFreqTemplates();
    RegisterPictures();
    // OnOK and OnCancel are empty in this class, so the close box gets a result of its own, the
    // same IDOK that OnFreqExit ends with.
    SetCloseBoxResult(IDOK);
}

CCertificFreqDlg::~CCertificFreqDlg() = default;

INT_PTR CCertificFreqDlg::DoModal()
{
    // The scope object lives until the modal loop returns, so it also covers the dialogs opened
    // from this window.
    mx::cashsell::CResourceScope scope;
    return CMxMiddleDialog::DoModal();
}

void CCertificFreqDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_HEAD, m_vcfHead);
    DDX_Control(pDX, IDC_LINES, m_vcfLine);
}

BOOL CCertificFreqDlg::OnInitDialog()
{
    // The base call runs the data exchange that binds both sheets to their controls; neither sheet
    // may be used before it.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    // DrawAToolBar is handed a writable copy, as kBar is const.
    std::vector<CToolBarInfo> bar(std::begin(kBar), std::end(kBar));
    // The bar comes before the loading, because LoadHeads and LoadLines switch its buttons and
    // EnableCommand does nothing while there is no bar.
    DrawAToolBar(bar.data(), static_cast<int>(bar.size()));

    m_vcfHead.SetRepaint(FALSE);
    m_vcfLine.SetRepaint(FALSE);
    int headWidths[4] = {15, 50, 15, 8};
    char h0[] = "编号", h1[] = "说明", h2[] = "凭证类别", h3[] = "nID";
    char* headTitles[4] = {h0, h1, h2, h3};
    SetHead(m_vcfHead, this, IDC_HEAD_BOX, 4, headWidths, headTitles);
    m_vcfHead.SetColHidden(4, TRUE);
    // Row -1 at both ends selects the whole column, so the alignment also holds for the rows
    // LoadHeads fills in afterwards.
    m_vcfHead.SetSelection(-1, 3, -1, 3);
    m_vcfHead.SetAlignment(3, FALSE, 2, 0);
    LoadHeads();

    int lineWidths[5] = {35, 15, 26, 26, 10};
    char l0[] = "摘要", l1[] = "科目编码", l2[] = "借方", l3[] = "贷方", l4[] = "nID";
    char* lineTitles[5] = {l0, l1, l2, l3, l4};
    SetHead(m_vcfLine, this, IDC_LINE_BOX, 5, lineWidths, lineTitles);
    m_vcfLine.SetSelection(-1, 2, -1, 2);
    m_vcfLine.SetAlignment(2, FALSE, 2, 0);  // account codes as text, to the left
    // LoadLines takes the voucher code from this row, so it is set first.
    m_nActiveRow = 1;
    LoadLines();
    m_vcfLine.SetColHidden(5, TRUE);
    m_vcfHead.SetSelection(1, 1, 1, 1);
    // The cell now agrees with m_nActiveRow, so a selection event raised here finds the same row
    // and does not load the lines again.
    m_vcfHead.SetActiveCell(1, 1);
    m_vcfHead.SetRepaint(TRUE);
    m_vcfLine.SetRepaint(TRUE);
    return TRUE;
}

void CCertificFreqDlg::EnableCommand(UINT nID, BOOL bOn)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, nID, MAKELPARAM(bOn ? TRUE : FALSE, 0));
}

BOOL CCertificFreqDlg::IsCommandEnabled(UINT nID)
{
    // The enabled state is kept by the tool bar alone; while there is no bar the answer is FALSE.
    return m_pToolBar && m_pToolBar->GetSafeHwnd() && m_pToolBar->SendMessage(TB_ISBUTTONENABLED, nID, 0) != 0;
}

// Every frequent voucher in table order, then the empty last row.
void CCertificFreqDlg::LoadHeads()
{
    // Cutting the sheet to one row drops rows 2 and up. Row 1 stays and is cleared, so an early
    // return leaves a single empty row.
    m_vcfHead.SetMaxRow(1);
    m_vcfHead.SetSelection(1, 1, 1, 4);
    m_vcfHead.EditClear(3);
    if (!SelectYear()) {
        MessageBox(kNoDatabase, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    _FreqMainInfo** recs = nullptr;
    LONG n = 0;
    // The records are copied because the buffers behind recs are given back before the sheet is
    // filled.
    std::vector<_FreqMainInfo> heads;
    if (g_pDB->FreqMain_GetInfo(recs, n, "lId > 0 ORDER BY lId") == 0 && recs)
        for (LONG i = 0; i < n; ++i)
            heads.push_back(*recs[i]);
    g_pDB->FreqMain_ReleaseAllBuffer();
    // A failed query also leaves heads empty and is treated like an empty table: delete is
    // switched off and the blank row stays.
    EnableCommand(50003, !heads.empty());
    if (heads.empty())
        return;
    // Three vouchers give four rows: 1 to 3 hold data, and row 4 is the blank one that OnFreqAdd
    // fills next.
    m_vcfHead.SetMaxRow(static_cast<LONG>(heads.size()) + 1);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const LONG r = static_cast<LONG>(i) + 1;
        m_vcfHead.SetTextRC(r, 1, heads[i].sId);
        m_vcfHead.SetTextRC(r, 2, heads[i].sCapt);
        m_vcfHead.SetTextRC(r, 3, heads[i].sSign);
        m_vcfHead.SetNumberRC(r, 4, heads[i].lId);
    }
}

// The lines of the active header row in the order stored.
void CCertificFreqDlg::LoadLines()
{
    m_vcfLine.SetMaxRow(1);
    m_vcfLine.SetSelection(1, 1, 1, 5);
    m_vcfLine.EditClear(3);
    // The number format applies to the selection, so both amount columns are selected first and
    // the selection is then put back to the first cell.
    m_vcfLine.SetSelection(-1, 3, -1, 4);
    m_vcfLine.SetNumberFormat(kAmountFormat);
    m_vcfLine.SetSelection(1, 1, 1, 1);
    m_nLineCount = 0;
    const CString code = m_vcfHead.GetTextRC(m_nActiveRow, 1);
    // A line can be added only to a stored voucher. With two vouchers GetMaxRow() is 3, so rows 1
    // and 2 allow it and the blank row 3 does not.
    EnableCommand(50033, !code.IsEmpty() && m_nActiveRow < m_vcfHead.GetMaxRow());
    // Delete stays off through the early returns below and is switched on at the end if at least
    // one line was shown.
    EnableCommand(50034, FALSE);
    if (code.IsEmpty())
        return;
    if (!SelectYear()) {
        MessageBox("Can not select database!", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Lines belong to their voucher by its code, not by its lId. SQLQuote supplies the quotes,
    // which is why the format has none around %s.
    CString where;
    where.Format("sId = %s ORDER BY lId", CMqCwDB::SQLQuote(code).GetString());
    _FreqSubInfo** recs = nullptr;
    LONG n = 0;
    std::vector<_FreqSubInfo> lines;
    if (g_pDB->FreqSub_GetInfo(recs, n, where) == 0 && recs)
        for (LONG i = 0; i < n; ++i)
            lines.push_back(*recs[i]);
    g_pDB->FreqSub_ReleaseAllBuffer();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const _FreqSubInfo& f = lines[i];
        _CodeInfo* account = nullptr;
        const bool found = g_pDB->Code_GetInfo(account, f.lCodeId) == 0 && account;
        // The line stores only the account's id, so the code is looked up for each one, and copied
        // here before the buffer is released.
        const CString accountCode = found ? account->sCode : "";
        g_pDB->Code_ReleaseAllBuffer();
        if (!found)
            break;
        const LONG r = static_cast<LONG>(i) + 1;
        m_vcfLine.SetTextRC(r, 1, f.sDigest);
        m_vcfLine.SetTextRC(r, 2, accountCode);
        // The double is for display only; OnLineEdit goes back to the stored amount.
        m_vcfLine.SetNumberRC(r, 3, mx::CMoney::Of(f.mDebt).ToDouble());
        m_vcfLine.SetNumberRC(r, 4, mx::CMoney::Of(f.mCredit).ToDouble());
        m_vcfLine.SetNumberRC(r, 5, f.lId);
        // The sheet grows with each line shown and so always keeps one blank row below the last.
        m_vcfLine.SetMaxRow(r + 1);
        m_nLineCount = r;
    }
    EnableCommand(50034, m_nLineCount > 0);
}

void CCertificFreqDlg::OnCommandRow(UINT nID)
{
    // An id in the range without a row in the table is ignored.
    for (const CFreqCommand& c : kCommands)
        if (c.nID == nID) {
            (this->*c.pfn)();
            return;
        }
}

// ---- frequent vouchers ----

void CCertificFreqDlg::OnFreqAdd()
{
    CFreqMainDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    // The blank last row becomes the new voucher and another blank row is added: with two
    // vouchers, row 3 is filled and the maximum goes from 3 to 4.
    const LONG r = m_vcfHead.GetMaxRow();
    m_vcfHead.SetTextRC(r, 1, dlg.m_strId);
    m_vcfHead.SetTextRC(r, 2, dlg.m_strCapt);
    m_vcfHead.SetTextRC(r, 3, dlg.m_strSign);
    m_vcfHead.SetNumberRC(r, 4, dlg.m_lId);
    m_vcfHead.SetMaxRow(r + 1);
    EnableCommand(50003, TRUE);
    // If the cursor already stood on the blank row, its number has not changed and OnSelChangeHead
    // would load nothing, so the lines and their buttons are refreshed here.
    if (r == m_nActiveRow)
        LoadLines();
}

// The header of the active row; when its code changes its lines follow
// in the same transaction.
void CCertificFreqDlg::OnFreqEdit()
{
    // The active cell is read again first, so the command works on the row the cursor is on even
    // if no selection event has set m_nActiveRow.
    OnSelChangeHead();
    const LONG r = m_nActiveRow;
    if (r < 1 || r >= m_vcfHead.GetMaxRow())
        return;
    CFreqMainDlg dlg(this);
    dlg.m_bEdit = TRUE;
    dlg.m_strId = m_vcfHead.GetTextRC(r, 1);
    dlg.m_strCapt = m_vcfHead.GetTextRC(r, 2);
    dlg.m_strSign = m_vcfHead.GetTextRC(r, 3);
    dlg.m_lId = static_cast<LONG>(m_vcfHead.GetNumberRC(r, 4));
    if (dlg.DoModal() != IDOK)
        return;
    m_vcfHead.SetTextRC(r, 1, dlg.m_strId);
    m_vcfHead.SetTextRC(r, 2, dlg.m_strCapt);
    m_vcfHead.SetTextRC(r, 3, dlg.m_strSign);
    // The lines are found by code, so they are read again under the code the header has now.
    LoadLines();
}

int CCertificFreqDlg::AskDeleteRow(CVCF1& vcf, LONG nRow, int nLastCol)
{
    // Each sheet has its own marker. 0 means none has been made yet; afterwards the same object is
    // moved instead of creating another.
    LONG& marker = &vcf == &m_vcfHead ? m_nHeadMarker : m_nLineMarker;
    // Positions count cells from 0, so row 3 gives 2.5, the middle of the third row. nLastCol
    // leaves out the hidden id column: 3 for the headers, 4 for the lines.
    const double y = static_cast<double>(nRow) - 0.5;
    if (!marker)
        marker = vcf.ObjCreate(1, 0.0, y, static_cast<double>(nLastCol), y);
    else
        vcf.ObjPos(marker, 0.0, y, static_cast<double>(nLastCol), y);
    const int answer = MessageBox("是否删除当前行", nullptr, MB_YESNO | MB_ICONQUESTION);
    // The marker is parked at column 50, beyond the sheet's few columns, and kept for the next
    // question.
    vcf.ObjPos(marker, 50.0, 0.0, 50.12, 0.0);
    return answer;
}

// The header of the active row with all its lines, in one transaction.
void CCertificFreqDlg::OnFreqDelete()
{
    OnSelChangeHead();
    if (!SelectYear()) {
        MessageBox(kNoDatabase, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const LONG r = m_nActiveRow;
    const LONG id = static_cast<LONG>(m_vcfHead.GetNumberRC(r, 4));
    _FreqMainInfo* rec = nullptr;
    // The blank row has no id and stops here. For the others the record must still exist before
    // the operator is asked; rec is only tested, so its buffer can go at once.
    const bool found = id > 0 && g_pDB->FreqMain_GetInfo(rec, id) == 0 && rec;
    g_pDB->FreqMain_ReleaseAllBuffer();
    if (!found)
        return;
    if (AskDeleteRow(m_vcfHead, r, 3) != IDYES)
        return;
    bool deleted = false;
    {
        // The locks are taken after the answer, so they are not held while the question is open,
        // and the inner block ends them before a failure is reported. Without them
        // FreqDeleteVoucher is not called.
        CFreqLocks locks(g_pDB);
        deleted = locks.Ok() && FreqDeleteVoucher(g_pDB, id);
    }
    g_pDB->FreqMain_ReleaseAllBuffer();
    g_pDB->FreqSub_ReleaseAllBuffer();
    if (!deleted) {
        MessageBox("删除失败", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_vcfHead.DeleteRange(r, 1, r, 4, 3);
    // With three vouchers the maximum is 4; deleting row 2 makes it 3 and row 1 active. The floor
    // of 1 keeps the blank row.
    m_vcfHead.SetMaxRow(std::max<LONG>(1, m_vcfHead.GetMaxRow() - 1));
    if (m_vcfHead.GetMaxRow() <= 1)
        EnableCommand(50003, FALSE);
    m_nActiveRow = std::max<LONG>(1, r - 1);
    m_vcfHead.SetActiveCell(m_nActiveRow, 1);
    // Deleting row 1 leaves m_nActiveRow at 1 although another voucher now stands there, so the
    // lines are loaded directly and not left to the selection event.
    LoadLines();
}

// ---- lines ----

LONG CCertificFreqDlg::LineRow()
{
    LONG row = 0, col = 0;
    m_vcfLine.GetActiveCell(&row, &col);
    return row;
}

void CCertificFreqDlg::OnLineAdd()
{
    OnSelChangeHead();
    const LONG r = m_nActiveRow;
    const CString code = m_vcfHead.GetTextRC(r, 1);
    if (r < 1 || r >= m_vcfHead.GetMaxRow() || code.IsEmpty())
        return;
    CFreqSubDlg dlg(this);
    // The code, not the row, tells the dialog which voucher the new line belongs to.
    dlg.m_strFreqId = code;
    if (dlg.DoModal() == IDOK)
        LoadLines();
}

// The stored line is read again, so the dialog shows its exact amount.
void CCertificFreqDlg::OnLineEdit()
{
    const LONG row = LineRow();
    // The blank last row has no id, gives 0 and ends the command.
    const LONG id = row >= 1 ? static_cast<LONG>(m_vcfLine.GetNumberRC(row, 5)) : 0;
    if (id <= 0 || !SelectYear())
        return;
    _FreqSubInfo* rec = nullptr;
    _FreqSubInfo line{};
    const bool found = g_pDB->FreqSub_GetInfo(rec, id) == 0 && rec;
    if (found)
        line = *rec;
    g_pDB->FreqSub_ReleaseAllBuffer();
    if (!found)
        return;
    CFreqSubDlg dlg(this);
    dlg.m_bEdit = TRUE;
    dlg.m_lId = id;
    dlg.m_strDigest = line.sDigest;
    // The record has only the account's id, so the code comes from the sheet, where LoadLines has
    // already looked it up.
    dlg.m_strCode = m_vcfLine.GetTextRC(row, 2);
    // The test is on the exact integer of the amount. A debit of 0 with a credit of 125.00 (int64
    // 1250000) opens on side 1; a line with both at 0 opens on the debit side.
    const bool credit = line.mDebt.int64 == 0 && line.mCredit.int64 != 0;
    dlg.m_nSide = credit ? 1 : 0;
    dlg.m_strAmount = FreqAmountText(credit ? line.mCredit : line.mDebt);
    if (dlg.DoModal() == IDOK) {
        LoadLines();
        // LoadLines puts the selection back to the first cell, so the edited row is chosen again,
        // provided it is still a data row.
        if (row < m_vcfLine.GetMaxRow())
            m_vcfLine.SetActiveCell(row, 1);
    }
}

void CCertificFreqDlg::OnLineDelete()
{
    // Here the locks are taken before the row is read and held until the method returns, through
    // the question and the reload.
    CFreqLocks locks(g_pDB);
    if (!locks.Ok())
        return;
    if (!SelectYear()) {
        MessageBox(kNoDatabase, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const LONG row = LineRow();
    const LONG id = row >= 1 ? static_cast<LONG>(m_vcfLine.GetNumberRC(row, 5)) : 0;
    if (id <= 0 || m_vcfLine.GetMaxRow() <= 1)
        return;
    if (AskDeleteRow(m_vcfLine, row, 4) != IDYES)
        return;
    const bool deleted = g_pDB->FreqSub_Delete(id) == 0;
    g_pDB->FreqSub_ReleaseAllBuffer();
    if (!deleted) {
        MessageBox("删除失败", nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    LoadLines();
    // The cursor goes to the row above: deleting row 4 leads to row 3, and deleting row 1 stays on
    // row 1.
    const LONG active = std::max<LONG>(1, row - 1);
    m_vcfLine.SetActiveCell(active, 1);
}

// ---- help, exit ----

void CCertificFreqDlg::OnFreqHelp() { SendMessage(WM_COMMAND, ID_HELP); }

void CCertificFreqDlg::OnFreqHelpFinder()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
    else
        ::WinHelp(nullptr, nullptr, HELP_FINDER, 0);
}

void CCertificFreqDlg::OnFreqAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

// The dialog is ended directly because OnOK is overridden to do nothing.
void CCertificFreqDlg::OnFreqExit() { EndDialog(IDOK); }
// Enter belongs to the sheets: it never closes the window.
void CCertificFreqDlg::OnOK() {}

LRESULT CCertificFreqDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The CProcess base sees each message first; what it reports as handled does not go on to the
    // dialog.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

// ---- sheet events ----

// Enter on the line sheet is the sheet's (it walks the cells), not the
// dialog's default button.
BOOL CCertificFreqDlg::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && m_vcfLine.m_hWnd) {
        const HWND focus = ::GetFocus();
        // The focus may be on a child window of the sheet, such as its cell editor, so children
        // count as well.
        if (focus && (focus == m_vcfLine.m_hWnd || ::IsChild(m_vcfLine.m_hWnd, focus))) {
            ::DispatchMessage(pMsg);
            // The message has been dispatched by hand; TRUE keeps the message loop from delivering
            // it a second time.
            return TRUE;
        }
    }
    return CMxMiddleDialog::PreTranslateMessage(pMsg);
}

void CCertificFreqDlg::OnSelChangeHead()
{
    LONG row = 0, col = 0;
    m_vcfHead.GetActiveCell(&row, &col);
    // This runs as the sheet's event and is also called by OnFreqEdit, OnFreqDelete and OnLineAdd.
    // The comparison avoids a needless query when the cursor moves only within its row.
    if (row >= 1 && row != m_nActiveRow) {
        m_nActiveRow = row;
        LoadLines();
    }
}

// The tables change only through the dialogs: a cell typed over would show
// what is not stored.
void CCertificFreqDlg::OnStartEditSheet(BSTR*, short* pCancel)
{
    if (pCancel)
        *pCancel = 1;
}

// Enter moves right, and from the amounts to the summary of the next row.
void CCertificFreqDlg::OnKeyDownLine(SHORT* pKey, SHORT)
{
    if (!pKey || *pKey != VK_RETURN)
        return;
    LONG row = 0, col = 0;
    m_vcfLine.GetActiveCell(&row, &col);
    if (row < 1)
        return;
    // Column 4, the credit, is the last visible one. Enter goes from (2, 2) to (2, 3) and from (2,
    // 4) to (3, 1); at column 4 of the last row the cursor stays.
    if (col >= 4) {
        if (row < m_vcfLine.GetMaxRow())
            m_vcfLine.SetActiveCell(row + 1, 1);
    } else {
        m_vcfLine.SetActiveCell(row, col + 1);
    }
    *pKey = 0;
}

// No mouse selection over the heading band and the row headings.
void CCertificFreqDlg::OnMouseMoveHead(SHORT, SHORT, LONG x, LONG y) { m_vcfHead.SetAllowSelections(!(y <= 30 || x < 38)); }
// At x 37, y 100 the mouse is over the row headings and selecting is off; at x 38, y 31 it is on.
// The setting holds until the next move over the sheet.
void CCertificFreqDlg::OnMouseMoveLine(SHORT, SHORT, LONG x, LONG y) { m_vcfLine.SetAllowSelections(!(y <= 30 || x < 38)); }

// ---- printing ----

void CCertificFreqDlg::OnFreqPrint() { Print(0); }
void CCertificFreqDlg::OnFreqPreview() { Print(1); }

// One row per line with its voucher's code, category and description, in
// layout 6's columns; amounts exact to the cent.
void CCertificFreqDlg::Print(int bPreview)
{
    if (!SelectYear()) {
        MessageBox(kNoDatabase, nullptr, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CPrintList list;
    CMqCwRows rows;
    // The WHERE joins all three tables, so a voucher without lines does not appear in the list.
    if (MqCwQueryRows(g_pDB,
                      "SELECT FreqSub.sId, FreqMain.sSign, FreqMain.sCapt, Code.sCode, FreqSub.mDebt, "
                      "FreqSub.mCredit FROM FreqMain, FreqSub, Code WHERE FreqMain.sId = FreqSub.sId AND "
                      "FreqSub.lCodeId = Code.lId ORDER BY FreqMain.lId, FreqSub.lId",
                      rows)) {
        for (size_t r = 0; r < rows.size() && rows[r].size() == 6; ++r)
            for (size_t c = 0; c < 6; ++c) {
                const char* v = rows[r][c].c_str();
                if (c < 4) {
                    list.cells.emplace_back(v);
                    continue;
                }
                CURRENCY cy{};
                // Text that is not an amount counts as zero.
                if (!FreqAmountFromText(v, cy))
                    cy.int64 = 0;
                // The preview leaves zero amounts blank, while the printout shows them as text.
                list.cells.push_back(bPreview && cy.int64 == 0 ? CString() : FreqMoneyText(cy));
            }
    }
    _ZWPrintMainInfo* layout = nullptr;
    _ZWPrintMainInfo main{};
    const bool found = g_pDB->ZWPrintMain_GetInfo(layout, 6) == 0 && layout;
    if (found)
        main = *layout;
    g_pDB->ZWPrintMain_ReleaseAllBuffer();
    // Without layout 6 there is no title or paper to print with, so the command ends without a
    // message.
    if (!found)
        return;
    MqCwQueryRows(g_pDB, "SELECT sColName, byWidth FROM ZWPrintSub WHERE lTieId = 6 ORDER BY lId", rows);
    for (size_t r = 0; r < rows.size() && rows[r].size() == 2; ++r) {
        list.titles.emplace_back(rows[r][0].c_str());
        list.widths.push_back(rows[r][1].empty() ? 10 : std::atoi(rows[r][1].c_str()));  // a NULL width prints 10 wide
    }
    list.sTitle = main.sTitle;
    list.nPaper = main.nPaper ? main.nPaper : 9;
    list.nOrientation = main.bPortrait ? 1 : 2;
    // The first number of each pair is a column of the SELECT counted from 0: 1 is the category, 4
    // and 5 are debit and credit.
    list.colAligns = {{1, 1}, {4, 2}, {5, 2}};
    if (!PrintList(list, bPreview, this))
        MessageBeep(MB_OK);
}

// ---- the navigator's runner ----

namespace {

int RunFrequentWindow(const CCertificWindowCall&)
{
    CCertificFreqDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// This object is constructed during static initialization and hands over the runner under the
// Frequent key, so no other code needs to name RunFrequentWindow.
const CCertificWindowRegistrar kRegistrar(CertificWindow::Frequent, &RunFrequentWindow);

}  // namespace
