// The inquiry window: its template and tool bar, the command table, the
// fill from the condition with the enabling of the moves, the focus and
// click events of the two forms, the drill-down, the find, the hiding exit
// and close box, and the navigator's runner that opens it with the
// conditions dialog first.
#include "CertificInQuiryDlg.h"

#include <iterator>

#include "AboutDlg.h"
#include "CertificFindDlg.h"
#include "CertificFormFrame.h"
#include "CertificLedgerHooks.h"
#include "CertificLook.h"
#include "CertificWindows.h"
#include "CheckAuth.h"
#include "Help.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "WinApp.h"

// Runs a voucher inquiry in a window with two forms, of which ShownForm picks the one in use.
// OnCommandQuery sets the condition, and RefreshDisplay then drops the old model and has
// FillCertific open another for it. Commands pass through OnCommandRow and kCommands; the moves
// and the find change the current voucher and then renew the drill-down button. FormSetFocus keeps
// the account, date and poster of the focused line, which OnMenuDetail hands to the ledger.
// Closing releases the model while the object can live on, so the command handlers that use the
// model test its pointer first.
CCertificInQuiryDlg* CGlobalsCertific::g_pCertificInQuiryDlg = nullptr;

namespace {

constexpr COLORREF kSheetColour = RGB(255, 255, 192);
constexpr UINT kHelpCommand = 57670;  // the framework's ID_HELP

void RegisterTemplate()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CCertificInQuiryDlg;
    mx::certific::AddVoucherWindowTemplate(D::IDD, "查询凭证", {D::IDC_GROUP, D::IDC_FORM, D::IDC_FORM_FR, D::IDC_PROMPT});
    mx::certific::RegisterToolPictures();  // the move arrows the base module lacks
}

// The tool bar; {0, 0} is a separator.
CToolBarInfo kBar[] = {
    {307, 50000},
    {306, 50001},
    {0, 0},
    {316, 50052},
    {0, 0},
    {308, 50031},
    {194, 50037},
    {193, 50038},
    {189, 50039},
    {169, 50040},
    {0, 0},
    {300, 50009},
    {301, 50010},
};

// The moves, enabled together when the set holds vouchers.
constexpr UINT kMoves[] = {50037, 50038, 50039, 50040};

using D = CCertificInQuiryDlg;
// Ties a command id to a handler without arguments. A tool bar button does something only if its
// id has a row in the table below.
struct CInquiryCommand
{
    UINT nID;
    void (CCertificInQuiryDlg::*pfn)();
};
// Ids must lie between 50000 and 50099, the range that the message map sends to OnCommandRow.
// 50012 and 50013 have a row here but no button in kBar.
const CInquiryCommand kCommands[] = {
    {50000, &D::OnMenuPrint},
    {50001, &D::OnMenuPreview},
    {50052, &D::OnMenuDetail},
    {50031, &D::OnMenuQuery},
    {50037, &D::OnMenuLeftf},
    {50038, &D::OnMenuLeftp},
    {50039, &D::OnMenuRightn},
    {50040, &D::OnMenuRightl},
    {50009, &D::OnMenuHelp},
    {50010, &D::OnMenuExit},
    {50012, &D::OnMenuHelpFinder},
    {50013, &D::OnMenuAbout},
};

// Cells of a column over the five line rows.
void ForLineCells(const char* columns, void (*each)(CMxForm&, const char*), CMxForm& form)
{
    for (const char* c = columns; *c; ++c)
        for (int row = 1; row <= 5; ++row) {
            // Builds the cell name from the column letter and the row digit: column 'A' and row 3
            // give "A3". The columns "ABDE" therefore reach 20 cells.
            const char cell[3] = {*c, static_cast<char>('0' + row), 0};
            each(form, cell);
        }
}

void LockCell(CMxForm& form, const char* cell) { form.SetCellProperty(cell, 1, kFormPropEditLock); }

}  // namespace

BEGIN_MESSAGE_MAP(CCertificInQuiryDlg, CMxResultDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCertificInQuiryDlg, CMxResultDialog)
ON_EVENT(CCertificInQuiryDlg, CCertificInQuiryDlg::IDC_FORM, kFormEvClicked, OnCLICKEDTablectrlCertific, VTS_BSTR)
ON_EVENT(CCertificInQuiryDlg, CCertificInQuiryDlg::IDC_FORM, kFormEvSetFocus, OnSetFocusTablectrlCertific, VTS_BSTR)
ON_EVENT(CCertificInQuiryDlg, CCertificInQuiryDlg::IDC_FORM_FR, kFormEvClicked, OnCLICKEDTablectrlCertificfr, VTS_BSTR)
ON_EVENT(CCertificInQuiryDlg, CCertificInQuiryDlg::IDC_FORM_FR, kFormEvSetFocus, OnSetFocusTablectrlCertificfr,
         VTS_BSTR)
END_EVENTSINK_MAP()

CCertificInQuiryDlg::CCertificInQuiryDlg(CWnd* pParent)
    : CMxResultDialog(IDD, pParent), CProcess(this), m_pParentWnd(pParent)
{
    RegisterTemplate();
    // 退出 and the close box hide the window (OnMenuExit); the pointer is
    // cleared only while it names this window, since the navigator opens a
    // new one and leaves an earlier one open.
    SetResultClose({.bHide = true, .nModalResult = IDOK});
    ClearOnDestroy(CGlobalsCertific::g_pCertificInQuiryDlg);
}

CCertificInQuiryDlg::~CCertificInQuiryDlg()
{
    delete m_pQueryDlg;
    m_pQueryDlg = nullptr;
    // OnClose or OnDestroy may have done this already. The brush pointer is null after its first
    // release, and deleting null does nothing.
    ReleaseModel();
    DeinitGDIObject();
}

void CCertificInQuiryDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORM, m_ctrlCertific);
    DDX_Control(pDX, IDC_FORM_FR, m_ctrlCertificFr);
}

BOOL CCertificInQuiryDlg::OnInitDialog()
{
    CMxResultDialog::OnInitDialog();
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(std::size(kBar)));
    DrawAMenuBar(nullptr, 0);
    return TRUE;
}

BOOL CCertificInQuiryDlg::OnCommandQuery()
{
    // Made at the first query and deleted with the window object, so later queries run the same
    // dialog. A cancel leaves the condition and source as they were.
    if (!m_pQueryDlg)
        m_pQueryDlg = new CCertificQueryDlg(nullptr);
    if (m_pQueryDlg->DoModal() != IDOK)
        return FALSE;
    m_strCondition = m_pQueryDlg->m_strCondition;
    m_nSource = m_pQueryDlg->m_nSource;
    // Makes the next FillCertific start at the first voucher of the new set instead of the one
    // named in m_term.
    m_term.bFirst = 1;
    return TRUE;
}

void CCertificInQuiryDlg::RefreshDisplay()
{
    ShowCenterWindow();
    DeinitGDIObject();
    // FillCertific passes the condition on only when it opens a model, so the old one has to go
    // first; otherwise the window would keep the former set.
    ReleaseModel();
    FillCertific();
}

// Hands over both pointers together, since the rest of the window takes a null pointer to mean
// that no model is open.
void CCertificInQuiryDlg::ReleaseModel()
{
    mx::certific::CloseVoucherModel(m_pMakeoddHandle, m_pMakeCertific);
}

void CCertificInQuiryDlg::InitGDIObject()
{
    // FillCertific comes here on each fill; a brush that already exists is kept.
    if (!m_pBrush) {
        m_pBrush = new CBrush;
        m_pBrush->CreateSolidBrush(kSheetColour);
    }
}

// Clearing the pointer lets this run more than once and lets the next InitGDIObject make a new
// brush.
void CCertificInQuiryDlg::DeinitGDIObject()
{
    delete m_pBrush;
    m_pBrush = nullptr;
}

void CCertificInQuiryDlg::FillCertific()
{
    InitGDIObject();
    // The steps below need the form controls, so without a window the fill ends before a model is
    // opened.
    if (!GetSafeHwnd())
        return;
    if (!m_pMakeoddHandle) {
        m_pMakeoddHandle =
            mx::certific::OpenVoucherModel(*this, IDC_GROUP, m_ctrlCertific, m_ctrlCertificFr, m_pMakeCertific);
        for (CMxForm* form : {&m_ctrlCertific, &m_ctrlCertificFr})
            if (form->GetSafeHwnd())
                form->SetCellHide("A1B", TRUE);
        m_pMakeoddHandle->InintCertificDisplay(g_pDB, g_lpszMqZwDBName, m_strCondition, m_nSource);
    }
    if (!m_pMakeCertific)
        return;
    mx::certific::PlaceVoucherForms(*this, IDC_GROUP, m_pMakeCertific, m_ctrlCertific, m_ctrlCertificFr);
    // A new set: the texts of a line focused on the last one name nothing here.
    m_strAccountText.Empty();
    m_strDateText.Empty();
    m_strPosterText.Empty();
    m_pMakeCertific->CreateCertific();
    const BOOL bAny = m_pMakeCertific->GetCertificSize() > 0;
    // Three cases: an empty set displays a null voucher, a fresh query shows the first one, and
    // otherwise m_term names the voucher by period, number and category.
    if (!bAny)
        m_pMakeCertific->DisplayACertific(nullptr, TRUE);
    else if (m_term.bFirst)
        m_pMakeCertific->GetFirstCertific(TRUE);
    else
        m_pMakeCertific->DisplayAppointCertific(m_term.byPeroid, m_term.lRegId, m_term.sSign);
    // The moves follow the set, the drill-down the voucher shown.
    for (UINT id : kMoves)
        EnableButton(id, bAny);
    if (bAny)
        EnableDetail();
    else
        EnableButton(50052, FALSE);
    SetPrompt1Text("", 0);
}

// Does nothing while there is no tool bar, so callers need not test for it.
void CCertificInQuiryDlg::EnableButton(UINT nID, BOOL bEnable)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->EnableButton(static_cast<int>(nID), bEnable);
}

// The drill-down needs a current voucher that is not new and whose byFlag is 0; without a model or
// a voucher the button is disabled. It has to run after each change of the voucher shown, as
// Navigate, OnMenuQuery and FillCertific do.
void CCertificInQuiryDlg::EnableDetail()
{
    CCertificInfo* cur = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    EnableButton(50052, cur && cur->m_byState != kCertificNew && cur->m_mainInfo.byFlag == 0);
}

// Falls back to the first form when there is no model, so the result is never null.
CMxForm* CCertificInQuiryDlg::ShownForm()
{
    if (m_pMakeCertific && m_pMakeCertific->GetCurrentDisplayMode() == kDisplayForeign)
        return &m_ctrlCertificFr;
    return &m_ctrlCertific;
}

// ---- window ----

LRESULT CCertificInQuiryDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // ProcessWindowProc sees each message first. One that it claims never reaches the base class
    // or the message map, and the result is 0.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
    mx::certific::StretchToolBar(*this, m_pToolBar, message, lParam);
    // Done after the base class has handled the message, so the forms are placed by the state the
    // window has then.
    if (mx::certific::MovesVoucherForms(message))
        mx::certific::PlaceVoucherForms(*this, IDC_GROUP, m_pMakeCertific, m_ctrlCertific, m_ctrlCertificFr);
    return r;
}

// OnMenuDetail calls this without releasing the model, so the voucher is still loaded when the
// window is shown again; OnClose releases the model first.
void CCertificInQuiryDlg::HideWindow()
{
    EndDialog(IDOK);
    ShowWindow(SW_HIDE);
}

// The close request: the handler and the model go, and the window hides
// (the pointer keeps naming it, so the next drill-down shows it again).
void CCertificInQuiryDlg::OnClose()
{
    DeinitGDIObject();
    ReleaseModel();
    HideWindow();
}

void CCertificInQuiryDlg::OnDestroy()
{
    CMxResultDialog::OnDestroy();
    // The window can be destroyed without a close request, as when its parent goes, so the brush
    // and the model are released here too.
    DeinitGDIObject();
    ReleaseModel();
}

// The first matching row wins. An id within the range but without a row is taken and has no
// effect.
void CCertificInQuiryDlg::OnCommandRow(UINT nID)
{
    for (const CInquiryCommand& c : kCommands)
        if (c.nID == nID) {
            (this->*c.pfn)();
            return;
        }
}

void CCertificInQuiryDlg::SetPrompt1Text(const char* lpszText, COLORREF crText)
{
    if (!GetSafeHwnd())
        return;
    // Kept because OnCtlColor needs the colour later, when the static repaints; the Invalidate
    // below brings that about even if the text is unchanged.
    m_crPromptText = crText;
    CWnd* prompt = GetDlgItem(IDC_PROMPT);
    if (!prompt)
        return;
    prompt->SetWindowText(lpszText ? lpszText : "");
    CRect rc;
    GetClientRect(&rc);
    // In a client area of 400 by 300 the prompt lies at (4, 276), 396 wide and 20 high, so it ends
    // 4 above the bottom edge.
    prompt->MoveWindow(rc.left + 4, rc.bottom - 24, rc.right - 4, 20);
    prompt->Invalidate();
}

HBRUSH CCertificInQuiryDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
    // Runs after ProcessCtlColor so that the prompt's own colour stands over whatever that call
    // has set.
    mx::certific::ColourPromptText(pDC, pWnd, nCtlColor, IDC_PROMPT, m_crPromptText);
    return hbr;
}

BOOL CCertificInQuiryDlg::OnEraseBkgnd(CDC* pDC)
{
    // The exclusion has to come before the base class erases, or the background would be drawn
    // over the form.
    mx::certific::ExcludeShownForm(pDC, m_pMakeCertific);
    return CMxResultDialog::OnEraseBkgnd(pDC);
}

void CCertificInQuiryDlg::OnPaint()
{
    CPaintDC dc(this);
    PaintBackGround(&dc);
}

void CCertificInQuiryDlg::PaintBackGround(CDC* pDC)
{
    mx::certific::PaintVoucherFrame(pDC, *this, IDC_GROUP, m_pMakeCertific, m_pBrush);
}

// ---- commands ----

void CCertificInQuiryDlg::InitCaseProperty()
{
    // Runs after each print or preview and applies the hidden cells and edit locks to both forms,
    // so both must have a window.
    if (!m_ctrlCertific.GetSafeHwnd() || !m_ctrlCertificFr.GetSafeHwnd())
        return;
    for (CMxForm* form : {&m_ctrlCertific, &m_ctrlCertificFr}) {
        form->SetCellHide("A1B", TRUE);
        form->SetCellHide("C1B", TRUE);
        LockCell(*form, "Y2");
        LockCell(*form, "Y5");
        ForLineCells("ABDE", &LockCell, *form);
    }
    // Columns F to H are locked on this form alone; FormSetFocus is likewise given these columns
    // only for this form.
    ForLineCells("FGH", &LockCell, m_ctrlCertificFr);
}

void CCertificInQuiryDlg::OnMenuPrint()
{
    // The print right is asked for only when a model is open; without one the command ends
    // silently.
    if (!m_pMakeCertific || !CCheckAuth(ERight::VoucherPrint, 1, nullptr))
        return;
    m_pMakeCertific->OnPrintPreview(this, FALSE, 1, 0);
    InitCaseProperty();
}

void CCertificInQuiryDlg::OnMenuPreview()
{
    if (!m_pMakeCertific || !CCheckAuth(ERight::VoucherPrint, 1, nullptr))
        return;
    m_pMakeCertific->OnPrintPreview(this, TRUE, 1, 0);
    InitCaseProperty();
}

// The focused line (else the first line of the shown form) names the
// account, the voucher date and whether it is posted.
void CCertificInQuiryDlg::OnMenuDetail()
{
    if (!m_pMakeCertific)
        return;
    CString account = m_strAccountText, date = m_strDateText, poster = m_strPosterText;
    // With neither account nor date kept, all three texts come from the shown form, the account
    // from its first line. If only the date is missing, it alone is filled in and the focused
    // account stays.
    if (account.IsEmpty() && date.IsEmpty()) {
        CMxForm* form = ShownForm();
        account = form->GetCellContent("C1");
        date = form->GetCellContent("Y2");
        poster = form->GetCellContent("X2");
    } else if (date.IsEmpty()) {
        date = ShownForm()->GetCellContent("Y2");
    }
    // An empty poster text passes TRUE, for a voucher not yet posted. The window hides only if the
    // ledger call succeeds, so after a failure the operator still has the voucher.
    if (OpenCertificLedger(this, account, date, poster.IsEmpty()))
        HideWindow();
}

void CCertificInQuiryDlg::OnMenuQuery()
{
    if (!m_pMakeCertific)
        return;
    CCertificFindDlg dlg(m_pMakeCertific, this);
    if (dlg.DoModal() != IDOK)
        return;
    // The kept texts belong to the voucher shown before, so they go only when the search brings
    // one up. After a failed search they still fit the voucher on display.
    if (dlg.ShowChoice()) {
        m_strAccountText.Empty();
        m_strDateText.Empty();
        m_strPosterText.Empty();
    }
    EnableDetail();
}

void CCertificInQuiryDlg::Navigate(CCertificInfo* (CMakeCertific::*move)(BOOL))
{
    if (!m_pMakeCertific)
        return;
    // Identifies the current voucher by its lTieId, with 0 for none. A move may leave the same
    // voucher shown, and then the focused line's texts remain valid: going from 17 to 18 clears
    // them, while 17 to 17 keeps them.
    const auto tie = [this] {
        CCertificInfo* cur = m_pMakeCertific->GetCurrentCertific();
        return cur ? cur->m_mainInfo.lTieId : 0;
    };
    const LONG before = tie();
    (m_pMakeCertific->*move)(TRUE);
    if (tie() != before) {
        m_strAccountText.Empty();
        m_strDateText.Empty();
        m_strPosterText.Empty();
    }
    EnableDetail();
}

void CCertificInQuiryDlg::OnMenuLeftf() { Navigate(&CMakeCertific::GetFirstCertific); }
void CCertificInQuiryDlg::OnMenuLeftp() { Navigate(&CMakeCertific::GetPrevCertific); }
void CCertificInQuiryDlg::OnMenuRightn() { Navigate(&CMakeCertific::GetNextCertific); }
void CCertificInQuiryDlg::OnMenuRightl() { Navigate(&CMakeCertific::GetLastCertific); }

void CCertificInQuiryDlg::OnMenuHelp() { SendMessage(WM_COMMAND, kHelpCommand); }

void CCertificInQuiryDlg::OnMenuExit() { OnClose(); }

void CCertificInQuiryDlg::OnMenuHelpFinder()
{
    // Without an application object the help finder is opened through the system call, with no
    // owner window.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
    else
        ::WinHelp(nullptr, nullptr, HELP_FINDER, 0);
}

void CCertificInQuiryDlg::OnMenuAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

// ---- form events ----

void CCertificInQuiryDlg::OnCLICKEDTablectrlCertific(LPCSTR lpszCell) { FormClicked(lpszCell); }
void CCertificInQuiryDlg::OnCLICKEDTablectrlCertificfr(LPCSTR lpszCell) { FormClicked(lpszCell); }
void CCertificInQuiryDlg::OnSetFocusTablectrlCertific(LPCSTR lpszCell)
{
    FormSetFocus(m_ctrlCertific, "ABCDE", lpszCell);
}
void CCertificInQuiryDlg::OnSetFocusTablectrlCertificfr(LPCSTR lpszCell)
{
    FormSetFocus(m_ctrlCertificFr, "ABCDEFGH", lpszCell);
}

void CCertificInQuiryDlg::FormClicked(LPCSTR lpszCell)
{
    if (!m_pMakeCertific || !lpszCell)
        return;
    mx::certific::StepSubPage(*m_pMakeCertific, lpszCell);
}

void CCertificInQuiryDlg::FormSetFocus(CMxForm& form, const char* lpszColumns, LPCSTR lpszCell)
{
    const CString n = lpszCell ? lpszCell : "";
    // m_bInSetFocus stops the handler from entering itself, since the SetCellFocus below can raise
    // the same event again. While m_bClearing is set the event is ignored, so the kept texts are
    // not replaced during that time.
    if (!m_pMakeCertific || !m_pMakeoddHandle || m_pMakeCertific->m_bClearing || n.IsEmpty() || m_bInSetFocus)
        return;
    m_bInSetFocus = TRUE;
    // The last character of the cell name is the row, so a focus on "E3" reads the account from
    // "C3" and hides "C3B".
    const CString account = CString("C") + n.Right(1);
    form.SetCellHide(account + "B", TRUE);
    m_strAccountText = form.GetCellContent(account);
    m_strDateText = form.GetCellContent("Y2");
    m_strPosterText = form.GetCellContent("X2");
    form.SetCellFocus(n);
    m_pMakeoddHandle->DisplayCertifyAuxiliaryInfo(&form, n, lpszColumns);
    const char row = n.GetLength() >= 2 ? n[1] : 0;
    // An empty cell in column A takes the text of the row above: a focus on an empty "A3" copies
    // "A2". Row 1 is left out because nothing stands above it.
    if (n[0] == 'A' && row >= '2' && row <= '5' && form.GetCellContent(n).IsEmpty()) {
        const char above[3] = {'A', static_cast<char>(row - 1), 0};
        form.SetCellContent(n, form.GetCellContent(above), 0);
    }
    // The length test lets "C3" through and keeps out longer names such as "C3B".
    if (n.GetLength() == 2 && n[0] == 'C')
        m_pMakeoddHandle->FillNetCaseCode(n);
    // Each path that sets the flag must come through here; a return in between would make the
    // window ignore all later focus events.
    m_bInSetFocus = FALSE;
}

// ---- the navigator's inquiry ----

namespace {

// Always a new window: one already open stays, no longer named by the pointer.
int RunInquiry(const CCertificWindowCall& call)
{
    CGlobalsCertific::g_pCertificInQuiryDlg = nullptr;
    auto* dlg = new CCertificInQuiryDlg(nullptr);
    CGlobalsCertific::g_pCertificInQuiryDlg = dlg;
    // The query runs before any window is created. On a cancel no window destruction can free the
    // object, so it is deleted here, after the check that it really has no window.
    if (!dlg->OnCommandQuery()) {
        if (!dlg->GetSafeHwnd())
            delete dlg;
        CGlobalsCertific::g_pCertificInQuiryDlg = nullptr;
        return IDCANCEL;
    }
    if (!dlg->CreateTheDialog(CCertificInQuiryDlg::IDD, call.pParent ? call.pParent : g_pDlgWnd)) {
        delete dlg;
        return IDCANCEL;
    }
    // Must follow the creation, because FillCertific stops early without a window.
    dlg->RefreshDisplay();
    return IDOK;
}

// Its construction at load time registers RunInquiry for the Inquiry kind, so the function is
// reached through that registration and not called by name here.
const CCertificWindowRegistrar kInquiry(CertificWindow::Inquiry, &RunInquiry);

}  // namespace
