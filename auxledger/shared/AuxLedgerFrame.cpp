// The auxiliary ledger windows' shared bodies: print, preview, export, the
// find walk, the jump behind the target's right, the painted labels, the
// grid's cells and the templates registered in code.
#include "AuxLedgerFrame.h"

#include <string_view>

#include "AuxFindDlg.h"
#include "BaseCommands.h"
#include "CheckAuth.h"
#include "DC.h"
#include "Dialog.h"
#include "GetData.h"
#include "GridToFile.h"
#include "MxCodePage.h"
#include "MxGridControl.h"
#include "MxMessageBox.h"
#include "BookBalance.h"
#include "MxLibrary.h"
#include "NeedBitmap.h"
#include "UiResource.h"

namespace mx::assistant {

const char kNoDatabase[] = "数据库没有打开!";

bool AuxSelectSet(CWnd& w)
{
    if (mx::books::SelectAccountSet())
        return true;
    BookMessage(&w, kNoDatabase);
    return false;
}

namespace {

constexpr const char kBoxTitle[] = "翎澈财务软件";
// The dispatch id that the sink map below ties to OnBeforePrintPage. The six VTS_I4 and one VTS_I2
// there have to agree with the handler's six LONG and one SHORT parameters.
constexpr int kGridEventBeforePrintPage = 14;

LOGFONT Font(const char* face, int height, int weight)
{
    LOGFONT lf{};
    // A negative height asks GDI for the character height instead of the cell height, so callers
    // pass the plain positive size.
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view f(face);
    // The structure was zeroed and the limit leaves out the last byte, so the face name stays
    // null-terminated however long the input is.
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    return lf;
}

}  // namespace

// Detail and ledger commands share one handler, because the window's row, not the command id,
// names the jump target.
BEGIN_MESSAGE_MAP(CAuxLedgerWindow, CBookWindow)
ON_WM_PAINT()
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(ID_MXCMD_EXPORT, OnMenuOutput)
ON_COMMAND(ID_MXCMD_FIND, OnMenuFind)
ON_COMMAND(ID_MXCMD_DETAIL, OnMenuJump)
ON_COMMAND(ID_MXCMD_LEDGER, OnMenuJump)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CAuxLedgerWindow, CBookWindow)
ON_EVENT(CAuxLedgerWindow, 8310, kGridEventBeforePrintPage, OnBeforePrintPage,
         VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I4 VTS_I2)
END_EVENTSINK_MAP()

CAuxLedgerWindow::CAuxLedgerWindow(const CAuxLedgerRow& row, CWnd* pParent)
    : CBookWindow(row.book, pParent, row.nBackground), m_aux(row)
{
}

CAuxLedgerWindow::~CAuxLedgerWindow() = default;

void CAuxLedgerWindow::DoDataExchange(CDataExchange* pDX)
{
    CBookWindow::DoDataExchange(pDX);
    DDX_Control(pDX, 8310, m_grid);
}

// The hook runs after the grid is read-only and before the jump command gets its state, so a
// derived window can build its combos here without caring about either.
void CAuxLedgerWindow::OnBookInit()
{
    SetWindowText(m_aux.book.pszCaption);
    m_grid.SetReadOnly(TRUE);
    OnLedgerInit();
    UpdateJumpCommand();
}

void CAuxLedgerWindow::RefreshDisplay()
{
    if (m_bEndedAtStart) {
        // Nothing may touch a member after this call, hence the return at once. JumpIntoWindow
        // tests EndedAtStart before it comes here, since it still needs a live window for
        // TakeJump.
        DestroyWindow();  // deletes this object
        return;
    }
    ShowCenterWindow();
    Refresh();
    UpdateJumpCommand();
    // The label texts are drawn in OnPaint and not held by visible controls, so new conditions
    // show only after a repaint.
    Invalidate();
}

bool CAuxLedgerWindow::JumpAvailable() const
{
    return m_aux.nJumpCommand != 0 && FindAssistantJump(m_aux.jumpTarget) != nullptr;
}

void CAuxLedgerWindow::UpdateJumpCommand()
{
    if (m_aux.nJumpCommand)
        EnableCommand(m_aux.nJumpCommand, JumpAvailable() ? TRUE : FALSE);
}

// Zero prints and nonzero previews; the preview caption is set only for the latter. The derived
// window supplies the three texts through PrintTexts.
void CAuxLedgerWindow::Print(int nPreview)
{
    CString sub, left, right;
    PrintTexts(sub, left, right);
    m_grid.SetPrintLandscape(m_aux.bLandscape ? TRUE : FALSE);
    m_grid.SetFixedColCount(m_aux.nPrintFixedCols);
    if (nPreview && m_aux.pszPreviewCaption)
        m_grid.SetPreviewWndCaption(m_aux.pszPreviewCaption);
    CMxGridControl::PrintOrPreview(&m_grid, m_aux.pszPrintTitle, sub, left, right, nPreview);
    // Fixed columns serve the printed page only: the grid goes back to none, whatever count it had
    // before.
    m_grid.SetFixedColCount(0);
}

void CAuxLedgerWindow::OnMenuPrint() { Print(0); }
void CAuxLedgerWindow::OnMenuPreview() { Print(1); }

void CAuxLedgerWindow::OnMenuOutput()
{
    CGridToFile out(&m_grid, this);
    // This is the exporter's own member, not the Win32 function of the same name.
    out.CreateFileA();
}

void CAuxLedgerWindow::OnBeforePrintPage(LONG, LONG, LONG, LONG, LONG, LONG, SHORT)
{
    CMxGridControl::BeforePrintGrid(&m_grid);
}

LONG CAuxLedgerWindow::FindRow(CMxGrid& grid, LONG nCol, const CString& text)
{
    const LONG n = grid.GetRowCount();
    for (LONG r = 0; r < n; ++r)
        if (grid.GetCellText(r, nCol) == text)
            return r;
    return -1;
}

// With two answers, an empty one matches any cell: answers "" and "B" find the first row whose
// column after the key column holds "B". With a single answer the comparison is exact, so an empty
// answer finds only an empty cell.
LONG CAuxLedgerWindow::FindAnswer(const CAuxFindDlg& dlg)
{
    const LONG n = m_grid.GetRowCount();
    const bool second = dlg.Kind().nSecondId != 0;
    // The dialogs with two answers refuse both empty.
    auto matches = [&](LONG r, LONG col, const CString& answer) {
        return (second && answer.IsEmpty()) || m_grid.GetCellText(r, col) == answer;
    };
    const LONG col = FindColumn();
    for (LONG r = 0; r < n; ++r)
        if (matches(r, col, dlg.m_strAnswer) && (!second || matches(r, col + 1, dlg.m_strSecond)))
            return r;
    return -1;
}

void CAuxLedgerWindow::OnMenuFind()
{
    const CAuxFindKind* kind = FindKind();
    if (!kind)
        return;
    if (m_grid.GetRowCount() <= 0) {
        MessageBox("没有可查找的记录", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    CAuxFindDlg dlg(*kind, this);
    // The inputs must be in place before DoModal, because the dialog's combo filler and grid walk
    // work from them.
    dlg.m_lInput = FindInput();
    dlg.m_strInput = FindInputText();
    dlg.m_pGrid = &m_grid;
    dlg.m_nKeyCol = FindColumn();
    // A dialog that walks the grid has found the row or said so itself.
    if (dlg.DoModal() != IDOK || kind->bWalksGrid)
        return;
    const LONG r = FindAnswer(dlg);
    if (r < 0) {
        MessageBox(m_aux.pszNotFound, kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_grid.SetCurrentRow(r);
    m_grid.SelectRow(r, TRUE);
    m_grid.SetFocusToCell(r, FindColumn());
}

// JumpConditions has shown its own message when it returns false, so each early return here stays
// silent.
void CAuxLedgerWindow::OnMenuJump()
{
    if (!JumpAvailable())
        return;
    CAssistantJumpConditions c;
    if (!JumpConditions(c))
        return;
    // The target's right first: a refused jump makes or shows nothing.
    if (!CCheckAuth(m_aux.jumpRight, 1, nullptr))
        return;
    CAssistantJumpCall call;
    call.pFrom = this;
    // The call carries the address of a local, so the target has to take the conditions before
    // this function returns, as JumpIntoWindow does through TakeJump.
    call.pConditions = &c;
    RunAssistantJump(m_aux.jumpTarget, call);
}

void CAuxLedgerWindow::OnPaint()
{
    // Must be constructed even when there is nothing to draw: it validates the update region,
    // without which WM_PAINT would keep coming.
    CPaintDC dc(this);
    PaintBackground(dc);
    CNeedBitmap* const bk = Background();
    LOGFONT small = Font("宋体", 12, 400), big = Font("楷体_GB2312", m_aux.nTitleHeight, m_aux.nTitleWeight);
    // Finds where a control of the template sits, in client coordinates, and its caption; false
    // when the template lacks the control, which is then skipped. The control serves only as a
    // place holder for the painted text.
    auto at = [&](UINT nID, CPoint& pt, CString& own) {
        CWnd* w = GetDlgItem(static_cast<int>(nID));
        if (!w)
            return false;
        CRect rc;
        w->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pt = rc.TopLeft();
        w->GetWindowText(own);
        return true;
    };
    for (int i = 0; bk && i < m_aux.nLabels; ++i) {
        CPoint pt;
        CString own;
        if (!at(m_aux.pLabels[i].nID, pt, own))
            continue;
        CString text = LabelText(m_aux.pLabels[i].nID);
        bk->DisplayAString(&dc, pt, text.IsEmpty() ? own : text, RGB(0, 0, 0), &small);
    }
    CPoint pt;
    CString own;
    // The title is painted with its control's own caption; LabelText is not asked for it.
    if (bk && m_aux.nTitleLabel && at(m_aux.nTitleLabel, pt, own))
        bk->DisplayAString(&dc, pt, own, RGB(0xFF, 0x80, 0x80), &big);
}

void SetMoneyCell(CMxGrid& grid, LONG nRow, LONG nCol, const CURRENCY& m)
{
    // CURRENCY is an integer scaled by 10000 (12.5 is held as 125000), so the zero test is exact.
    // A zero leaves the cell untouched and does not clear an earlier value.
    if (m.int64 != 0)
        grid.SetCellNumber(nRow, nCol, mx::books::BookMoneyValue(m));
}

void SetQuantityCell(CMxGrid& grid, LONG nRow, LONG nCol, double d)
{
    // Sums of doubles seldom come out at exactly 0, so anything strictly inside the band counts as
    // zero and its cell is left as it was.
    if (d > -mx::books::kBookQuantityZero && d < mx::books::kBookQuantityZero)
        return;
    int q = 2, price = 2;
    CGetData::GetScalAndPrice(q, price);
    CString text;
    // With three quantity decimals, 1.5 becomes "1.500". The price decimals are fetched only
    // because the call returns both.
    text.Format("%.*f", q, d);
    grid.SetCellText(nRow, nCol, text);
}

void RegisterLedgerTemplate(UINT nTemplate, const char* pszCaption, const CAuxTemplateCombo* pCombos, int nCombos,
                            const CAuxTemplateLabel* pLabels, int nLabels)
{
    DLGTEMPLATEDATA d;
    d.nID = nTemplate;
    d.cx = 560, d.cy = 300;
    d.lpszCaption = pszCaption;
    // The labels are given no WS_VISIBLE: OnPaint reads their position and caption and draws the
    // text itself.
    for (int i = 0; i < nLabels; ++i)
        d.items.push_back(DlgControl(pLabels[i].pszText, static_cast<int>(pLabels[i].nID), "Static", SS_LEFT,
                                     pLabels[i].x, pLabels[i].y, 140, 10));
    // The height of 160 covers the dropped list, not just the closed box.
    for (int i = 0; i < nCombos; ++i)
        d.items.push_back(DlgComboBox(static_cast<int>(pCombos[i].nID), pCombos[i].x, pCombos[i].y, pCombos[i].cx, 160,
                                      CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE));
    d.items.push_back(DlgGroupBox("", 8001, 4, 90, 552, 204));
    // The id must stay 8310, which DoDataExchange and the event sink map both use. The grid ends
    // at 552 by 290, inside the group box's 556 by 294.
    d.items.push_back(DlgControl("", 8310, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 8, 98, 544, 192));
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    RegisterBookBackgrounds();
}

}  // namespace mx::assistant
