// The voucher entry window: its template, the entry modes, the tool bars, the
// command table, the start, the exit, the prompt line and the painting. The
// form events are in CertificMakeoddForms.cpp, the commands in
// CertificMakeoddCommands.cpp.
#include "CertificMakeoddDlg.h"

#include <cstring>
#include <iterator>

#include "BaseCommands.h"
#include "CertificFormFrame.h"
#include "CertificWindowInt.h"
#include "Controls.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace {

// The constructor calls this, so the template for IDD is in place before the dialog's window is
// made from it. FirstCall lets the work through once; later windows return at the test.
void RegisterResources()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CCertificMakeoddDlg;
    // The prompt is drawn by the window: the skin gives every plain static its own colour.
    mx::certific::AddVoucherWindowTemplate(D::IDD, "填制凭证", {D::IDC_GROUP, D::IDC_FORM, D::IDC_FORM_FR, D::IDC_PROMPT}, SS_OWNERDRAW);
    mx::certific::RegisterToolPictures();
}

// The four button lists; {0, 0} is a separator.
const CToolBarInfo kBarWide[] = {
    {307, 50000},
    {306, 50001},
    {305, 50020},
    {304, 50002},
    {405, 50028},
    {13436, 50092},
    {311, 50029},
    {408, 50030},
    {308, 50031},
    {303, 50032},
    {406, 50033},
    {407, 50034},
    {318, 50035},
    {963, 50036},
    {194, 50037},
    {193, 50038},
    {189, 50039},
    {169, 50040},
    {309, 50041},
    {413, 50043},
    {812, 50045},
    {230, 50091},
    {300, 50009},
    {301, 50010},
};
// Used by the first mode on a screen under 800 pixels wide. It has the toggle buttons 50042 and
// 50044, which the wide list lacks, and leaves out 50092 and 50091. The second number of each
// entry is the command id looked up in kCommands.
const CToolBarInfo kBarNarrow[] = {
    {307, 50000},
    {306, 50001},
    {305, 50020},
    {304, 50002},
    {405, 50028},
    {311, 50029},
    {408, 50030},
    {406, 50033},
    {407, 50034},
    {318, 50035},
    {963, 50036},
    {194, 50037},
    {193, 50038},
    {189, 50039},
    {169, 50040},
    {309, 50041},
    {1217, 50042},
    {413, 50043},
    {281, 50044},
    {300, 50009},
    {301, 50010},
    {308, 50031},
    {303, 50032},
    {812, 50045},
};
// There is no add, delete or navigation button here: the user works through the lines of the
// generated voucher and saves it with 50041.
const CToolBarInfo kBarGenerate[] = {
    {307, 50000},
    {306, 50001},
    {305, 50020},
    {0, 0},
    {406, 50033},
    {407, 50034},
    {0, 0},
    {309, 50041},
    {0, 0},
    {413, 50043},
    {0, 0},
    {812, 50045},
    {230, 50091},
    {300, 50009},
    {301, 50010},
};
// For looking through stored vouchers: it offers printing, export and navigation, but no save and
// no line commands.
const CToolBarInfo kBarAssets[] = {
    {307, 50000},
    {306, 50001},
    {305, 50020},
    {0, 0},
    {194, 50037},
    {193, 50038},
    {189, 50039},
    {169, 50040},
    {0, 0},
    {300, 50009},
    {301, 50010},
};

// The text ends in its ORDER BY, so a further condition has to go in before that part, not at the
// end. lUCheck = 0 keeps audited vouchers out of the set; StoredVoucherWritable reads the same
// column as the audit mark.
const char kConditionAll[] =
    "lTieId <> 0 And byPeroid <> 0 And lUCheck = 0 ORDER BY UnregMain.sSign, UnregMain.dtBill, UnregMain.lRegId";
const char kConditionAssets[] = "sFlag = 'AS' AND lTieId <> 0 And byPeroid <> 0 And lUCheck = 0 ORDER BY "
                                "UnregMain.sSign, UnregMain.dtBill, UnregMain.lRegId";

}  // namespace

namespace {

// The three fill functions run from OnCertificAdd, after it has tested the model and handle for
// null and created the new voucher, so they use both pointers untested.
void FillNew(CCertificMakeoddDlg& dlg) { dlg.m_pMakeCertific->DisplayACertific(nullptr, TRUE); }
void FillGenerated(CCertificMakeoddDlg& dlg)
{
    dlg.m_pMakeoddHandle->InintCertificGenerate(g_pDB, g_lpszMqZwDBName, dlg.m_pGenMainList, dlg.m_pGenSubList);
}
void FillFirst(CCertificMakeoddDlg& dlg) { dlg.m_pMakeCertific->GetFirstCertific(TRUE); }

// Indexed by m_nEntryMode through Mode(), so the order of the rows matters. A null narrow list
// means the main bar is used at any screen width. The last value decides whether OnOK asks about
// saving.
const CCertificEntryMode kModes[] = {
    {kBarWide, static_cast<int>(std::size(kBarWide)), kBarNarrow, static_cast<int>(std::size(kBarNarrow)),
     kConditionAll, &FillNew, true},
    {kBarGenerate, static_cast<int>(std::size(kBarGenerate)), nullptr, 0, kConditionAll, &FillGenerated, true},
    {kBarAssets, static_cast<int>(std::size(kBarAssets)), nullptr, 0, kConditionAssets, &FillFirst, false},
};

}  // namespace

namespace {

using D = CCertificMakeoddDlg;
// With true, OnCommandRow runs ChangeStatus and ValidAssistant first and drops the command when
// the line check fails. 50042 must stay false: ChangeStatus would clear m_bChartMode just before
// the command toggles it, so the mode could be switched on but not off again. Exit is false too,
// so a failed line check does not block leaving.
const CCertificCommand kCommands[] = {
    {50000, true, &D::OnCertificPrint},
    {50001, true, &D::OnCertificPreview},
    {50020, true, &D::OnCertificExport},
    {50002, false, &D::OnCertificAdd},  // checks inside: also the end of the start
    {50028, true, &D::OnCertificErase},
    {50092, true, &D::OnMenuClear},
    {50029, true, &D::OnCertificGiveUp},
    {50030, true, &D::OnCertificExpend},
    {50031, true, &D::OnCertificQuery},
    {50032, true, &D::OnCertificFindPage},
    {50033, true, &D::OnCertificInsertLine},
    {50034, true, &D::OnCertificDeleteLine},
    {50035, true, &D::OnCertificCallFreq},
    {50036, true, &D::OnCertificMakeFreq},
    {50037, true, &D::OnCertificFirst},
    {50038, true, &D::OnCertificPrev},
    {50039, true, &D::OnCertificNext},
    {50040, true, &D::OnCertificLast},
    {50041, false, &D::OnCertificSave},  // checks inside, under the locks
    {50042, false, &D::OnCertificChartMode},
    {50043, false, &D::OnCertificSum},
    {50044, false, &D::OnCertificLines},
    {50045, false, &D::OnCertificCalculator},
    {50046, false, &D::OnCertificConvertCode},
    {50091, false, &D::OnCertificIoCash},
    {50009, false, &D::OnCertificHelp},
    {50010, false, &D::OnCertificExit},
    {50012, true, &D::OnCertificHelpFinder},
    {50013, false, &D::OnCertificAbout},
};

}  // namespace

namespace mx::certific {

// Returns null for an id without a row, for example 50011, which the command range of the message
// map still delivers.
const CCertificCommand* FindCertificCommand(UINT nID)
{
    for (const CCertificCommand& c : kCommands)
        if (c.nID == nID)
            return &c;
    return nullptr;
}

}  // namespace mx::certific

BEGIN_MESSAGE_MAP(CCertificMakeoddDlg, CMxResultDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
END_MESSAGE_MAP()

CCertificMakeoddDlg::CCertificMakeoddDlg(CWnd* pParent) : CMxResultDialog(IDD, pParent), CProcess(this)
{
    RegisterResources();
    // The window owns both lists and their elements. Whoever fills them must allocate the elements
    // with new, as _UnregMainInfo in the first and _UnregSubInfo in the second, because the
    // destructor deletes them as such.
    m_pGenMainList = new CPtrList(10);
    m_pGenSubList = new CPtrList(10);
}

CCertificMakeoddDlg::~CCertificMakeoddDlg()
{
    for (CPtrList* list : {m_pGenMainList, m_pGenSubList}) {
        // The lists hold void pointers, so the element type has to be restored from which list
        // this is before the delete.
        const bool bMain = list == m_pGenMainList;
        for (POSITION pos = list->GetHeadPosition(); pos;) {
            void* p = list->GetNext(pos);
            if (bMain)
                delete static_cast<_UnregMainInfo*>(p);
            else
                delete static_cast<_UnregSubInfo*>(p);
        }
        list->RemoveAll();
        delete list;
    }
    m_pGenMainList = m_pGenSubList = nullptr;
    DeinitGDIObject();
    mx::certific::CloseVoucherModel(m_pMakeoddHandle, m_pMakeCertific);
}

void CCertificMakeoddDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORM, m_ctrlCertific);
    DDX_Control(pDX, IDC_FORM_FR, m_ctrlCertificFr);
}

// An index outside the table falls back to row 0, so both -1 and 3 give the normal entry mode.
// m_nEntryMode has to be set before the window opens, since OnInitDialog picks the bar, the
// condition and the fill function from it.
const CCertificEntryMode& CCertificMakeoddDlg::Mode() const
{
    const int n = m_nEntryMode >= 0 && m_nEntryMode < static_cast<int>(std::size(kModes)) ? m_nEntryMode : 0;
    return kModes[n];
}

void CCertificMakeoddDlg::InitGDIObject()
{
    // The handle test makes a second call harmless: a brush object that already holds a handle
    // must not be created again.
    if (!m_brBackground.GetSafeHandle())
        m_brBackground.CreateSolidBrush(mx::certific::kBackColour);
}

void CCertificMakeoddDlg::DeinitGDIObject()
{
    if (m_brBackground.GetSafeHandle())
        m_brBackground.DeleteObject();
}

BOOL CCertificMakeoddDlg::OnInitDialog()
{
    CMxResultDialog::OnInitDialog();
    InitGDIObject();
    ProcessInitDialog();

    const CCertificEntryMode& mode = Mode();
    // A 640-pixel screen gets the narrow list and an 800-pixel one the wide list, provided the
    // mode has a narrow list at all.
    const bool narrow = mode.pNarrowBar && ::GetSystemMetrics(SM_CXSCREEN) < 800;
    std::vector<CToolBarInfo> bar(narrow ? mode.pNarrowBar : mode.pBar,
                                  (narrow ? mode.pNarrowBar : mode.pBar) + (narrow ? mode.nNarrowBar : mode.nBar));
    DrawAToolBar(bar.data(), static_cast<int>(bar.size()));
    DrawAMenuBar(nullptr, 0);

    // The model works on the two form controls, so it is opened after the base start. Everything
    // below needs the handle and the model.
    m_pMakeoddHandle =
        mx::certific::OpenVoucherModel(*this, IDC_GROUP, m_ctrlCertific, m_ctrlCertificFr, m_pMakeCertific);
    m_pMakeoddHandle->InintCertificDisplay(g_pDB, g_lpszMqZwDBName, mode.pszCondition, -1);

    // Ends the start through the normal add command, whose call of Mode().fill puts the first
    // contents on screen: a new voucher, the generated one or the first stored one.
    OnCertificAdd();
    SetPrompt1Text("", 0);
    // This is a toggle, so the digit lines end up opposite to the initial value of m_bShowLines.
    // The call also brings the cells' colour and button 50044 in line with the member.
    OnCertificLines();
    return TRUE;
}

// The line being typed reaches the model before any command; the close box
// runs the exit step.
LRESULT CCertificMakeoddDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message the process frame has dealt with ends here, without the base window, the tool bar
    // or the forms seeing it.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    if (message == WM_COMMAND)
        ReadEditedLine();
    const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
    mx::certific::StretchToolBar(*this, m_pToolBar, message, lParam);
    // Done after the base call, so that the forms are centred in the group box as the message has
    // left it.
    if (mx::certific::MovesVoucherForms(message))
        FitForms();
    return r;
}

BOOL CCertificMakeoddDlg::OnCloseBox()
{
    OnOK();
    return TRUE;
}

void CCertificMakeoddDlg::FitForms()
{
    mx::certific::PlaceVoucherForms(*this, IDC_GROUP, m_pMakeCertific, m_ctrlCertific, m_ctrlCertificFr);
}

// The row after the last line becomes a line only once it has an account
// or an amount: the summary repeated into it when the cursor passed by is
// no line of the voucher.
void CCertificMakeoddDlg::ReadEditedLine()
{
    // Commands can arrive before OnInitDialog has opened the model, so a null model counts as
    // nothing to read.
    CCertificSubPageInfo* page = m_pMakeCertific ? m_pMakeCertific->GetCurrentSubPage() : nullptr;
    if (!m_pMakeoddHandle || !page)
        return;
    const CString cell = SelectedCell();
    if (cell.IsEmpty())
        return;
    const int row = CaseName2LineNumber(cell, "ACDEFH");
    // Rows count from 1. With two lines on the page and the cursor in D3, 3 > 2 holds and C3, D3,
    // E3 and F3 are looked at; in D2 the line exists and is read without this test.
    if (row > page->GetSize()) {
        CMxForm* form = ShownForm();
        bool anything = false;
        for (const char column : {'C', 'D', 'E', 'F'}) {
            CString name;
            name.Format("%c%d", column, row);
            CString text = form ? form->GetCellContent(name) : CString();
            // Trim takes the blanks off first, so a cell holding only spaces does not make a line.
            anything = anything || !text.Trim().IsEmpty();
        }
        if (!anything)
            return;
    }
    m_pMakeoddHandle->ReadEditingLineData(cell, page);
}

void CCertificMakeoddDlg::OnCommandRow(UINT nID)
{
    const CCertificCommand* c = mx::certific::FindCertificCommand(nID);
    if (!c || !c->pfn)
        return;
    // WindowProc has already read the edited line into the model, so the check sees what was just
    // typed. Chart mode is dropped even when the check then refuses the command.
    if (c->bChecked) {
        ChangeStatus();
        if (!ValidAssistant())
            return;
    }
    (this->*c->pfn)();
}

// Exit: the fixed-assets viewing mode closes at once; otherwise the save
// question decides the result, and the window closes either way.
void CCertificMakeoddDlg::OnOK()
{
    if (!Mode().bAskOnExit || !m_pMakeoddHandle) {
        EndDialog(IDOK);
        return;
    }
    // IDCANCEL tells the caller that the save step returned zero; IDOK covers a finished save as
    // well as nothing to save.
    EndDialog(m_pMakeoddHandle->SaveCurrentCertificIfNeed(GetSavePromptFalg()) ? IDOK : IDCANCEL);
}

void CCertificMakeoddDlg::OnCertificExit() { OnOK(); }

// Never null: without a model it gives the normal form. The form may still lack a window, which is
// why callers test GetSafeHwnd.
CMxForm* CCertificMakeoddDlg::ShownForm()
{
    if (m_pMakeCertific && m_pMakeCertific->GetCurrentDisplayMode() == kDisplayForeign)
        return &m_ctrlCertificFr;
    return &m_ctrlCertific;
}

// Without a window the result is empty, which RowDigit turns into 0, so ValidAssistant lets the
// command pass.
CString CCertificMakeoddDlg::SelectedCell()
{
    CMxForm* form = ShownForm();
    return form->GetSafeHwnd() ? form->GetSelectedCells() : CString();
}

void CCertificMakeoddDlg::CheckToolButton(UINT nID, BOOL bCheck)
{
    // TB_CHECKBUTTON finds the button by command id, not by position. On a bar without that
    // button, such as 50042 on the wide one, nothing changes.
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_CHECKBUTTON, nID, MAKELPARAM(bCheck, 0));
}

void CCertificMakeoddDlg::ChangeStatus()
{
    if (!m_bChartMode)
        return;
    m_bChartMode = FALSE;
    CheckToolButton(50042, FALSE);
}

void CCertificMakeoddDlg::SetPrompt1Text(const char* lpszText, COLORREF crText)
{
    if (!GetSafeHwnd())
        return;
    // Stored before the text is set, because OnDrawItem takes its colour from this member whenever
    // the prompt is redrawn.
    m_crPromptText = crText;
    CWnd* prompt = GetDlgItem(IDC_PROMPT);
    if (!prompt)
        return;
    prompt->SetWindowText(lpszText ? lpszText : "");
    CRect rc;
    GetClientRect(&rc);
    // Keeps the line at the bottom of the client area: at 600 by 400 it sits at x 4, y 376, is 596
    // wide and 20 high, and leaves 4 pixels below.
    prompt->MoveWindow(rc.left + 4, rc.bottom - 24, rc.Width() - 4, 20);
    // A new colour with the same text and place would otherwise not show.
    prompt->Invalidate();
}

// The prompt line in its colour: refusals red, missing parts blue.
void CCertificMakeoddDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    if (nIDCtl != IDC_PROMPT || !lpDIS) {
        CMxResultDialog::OnDrawItem(nIDCtl, lpDIS);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CString text;
    ::GetWindowText(lpDIS->hwndItem, text.GetBuffer(512), 512);
    // Sets the string's length from the terminator; the buffer of 512 holds at most 511 characters
    // of the prompt.
    text.ReleaseBuffer();
    CRect rc(lpDIS->rcItem);
    // The old font goes back at the end, since the device context belongs to the sender of the
    // message.
    CFont* old = pDC->SelectObject(GetFont());
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crPromptText);
    pDC->DrawText(text, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SelectObject(old);
}

HBRUSH CCertificMakeoddDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
    // Comes after ProcessCtlColor so that the prompt's text colour is the last one set; the brush
    // returned stays the frame's.
    mx::certific::ColourPromptText(pDC, pWnd, nCtlColor, IDC_PROMPT, m_crPromptText);
    return hbr;
}

// The erase leaves the shown form alone.
BOOL CCertificMakeoddDlg::OnEraseBkgnd(CDC* pDC)
{
    // Has to come before the base erase, which then fills around the form through the reduced
    // clip, so the form does not flicker.
    mx::certific::ExcludeShownForm(pDC, m_pMakeCertific);
    return CMxResultDialog::OnEraseBkgnd(pDC);
}

void CCertificMakeoddDlg::OnPaint()
{
    // Constructing CPaintDC validates the update region; without it Windows would keep sending
    // WM_PAINT.
    CPaintDC dc(this);
    PaintBackGround(&dc);
}

// The group box area in light grey, then a frame in the background colour
// around the shown form with a stepped shadow right and below.
void CCertificMakeoddDlg::PaintBackGround(CDC* pDC)
{
    mx::certific::PaintVoucherFrame(pDC, *this, IDC_GROUP, m_pMakeCertific, &m_brBackground);
}
