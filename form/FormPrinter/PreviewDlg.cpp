// The preview dialog and the settings dialog of the form printer: the tool
// bar built from the build's button table, the commands common to both
// builds (print, page setup, paging, close), the page text, and the three
// settings the settings dialog changes.
#include "PreviewDlg.h"

#include <cstring>
#include <string>
#include <vector>


#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "UiResource.h"

// Runs the modal preview and its small settings dialog. OnInitDialog builds the tool bar from the
// profile's table, creates the engine window in the space left, and then fills the page text and
// button states from the page data that the engine's first layout produced. OnCommand passes a
// command to the engine first and then does its own part; commands that change the page end in
// AfterChange. The dialog keeps no page numbers of its own but works on m_wnd.m_page, so the host
// has to be moved along with a page change.
BEGIN_MESSAGE_MAP(CPreviewDlg, CDialog)
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CPreviewDlg::CPreviewDlg(const CFrmPrtProfile& profile)
    : CDialog(static_cast<UINT>(IDD_FPRINT_PREVIEW)), m_profile(profile), m_wnd(profile)
{
    m_hModule = MX_THIS_MODULE();
}

CPreviewDlg::~CPreviewDlg()
{
    if (m_wnd.m_hWnd)
        m_wnd.DestroyWindow();
    if (m_pageText.m_hWnd)
        m_pageText.DestroyWindow();
}

INT_PTR CPreviewDlg::RunPreview(CWnd* pOwner)
{
    m_pParentWnd = pOwner;
    return DoModal();
}

BOOL CPreviewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CenterWindow(m_pParentWnd);
    ShowWindow(SW_SHOWMAXIMIZED);
    BuildBar();
    // Creating the engine runs its first layout from WM_CREATE, so the bar hook, the page text and
    // the button states must come after it. The bar must exist before, or EngineRect would leave
    // no room for it.
    m_wnd.CreateEngine(this, EngineRect());
    if (m_profile.pfnInitBar)
        m_profile.pfnInitBar(*this);
    ShowPageText();
    UpdateButtons();
    return TRUE;
}

BOOL CPreviewDlg::BuildBar()
{
    CRect rc;
    GetClientRect(&rc);
    if (!m_bar.Create(WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER, CRect(0, 0, rc.Width(), 40),
                      this, IDC_FPRINT_TOOLBAR))
        return FALSE;
    m_bar.SetButtonStructSize(sizeof(TBBUTTON));
    m_bar.SetBitmapSize(CSize(24, 24));
    m_bar.SetButtonSize(CSize(24, 24));
    TBADDBITMAP strip{m_hModule, static_cast<UINT_PTR>(m_profile.nBitmapId)};
    m_bar.SendMessage(TB_ADDBITMAP, static_cast<WPARAM>(m_profile.nBitmaps), reinterpret_cast<LPARAM>(&strip));
    // The labels as one list of strings, in the order of the buttons.
    std::string labels;
    for (int i = 0; i < m_profile.nButtons; ++i)
        if (m_profile.pButtons[i].nID) {
            labels += m_profile.pButtons[i].pszLabel;
            labels += '\0';
        }
    labels += '\0';
    m_bar.AddStrings(labels.c_str());
    std::vector<TBBUTTON> buttons(static_cast<size_t>(m_profile.nButtons));
    // Counts the real buttons only, since separators put no label in the list. For button,
    // separator, button the string numbers are 0, -1, 1.
    int nString = 0;
    for (int i = 0; i < m_profile.nButtons; ++i) {
        const CFrmPrtButton& b = m_profile.pButtons[i];
        TBBUTTON& t = buttons[static_cast<size_t>(i)];
        t = TBBUTTON{};
        t.idCommand = static_cast<int>(b.nID);
        t.iBitmap = b.nID ? b.iBitmap : 0;
        t.fsState = TBSTATE_ENABLED;
        t.fsStyle = b.nID ? TBSTYLE_BUTTON : TBSTYLE_SEP;
        t.iString = b.nID ? nString++ : -1;
    }
    m_bar.AddButtons(m_profile.nButtons, buttons.data());
    m_bar.AutoSize();
    // The page text stands 20 pixels right of the last separator, centred
    // for the bar font's text height.
    CRect sep, bar;
    // The text is placed from the last entry of the table, so the table has to end with a
    // separator. A button in that place would lie partly under the text.
    m_bar.GetItemRect(m_profile.nButtons - 1, &sep);
    m_bar.GetClientRect(&bar);
    const int textH = 16;
    m_pageText.Create("Static", WS_CHILD | WS_VISIBLE,
                      CRect(sep.left + 20, (bar.Height() - textH) / 2, sep.left + 220, (bar.Height() + textH) / 2), &m_bar);
    return TRUE;
}

CRect CPreviewDlg::EngineRect() const
{
    CRect rc, bar;
    GetClientRect(&rc);
    if (m_bar.m_hWnd) {
        m_bar.GetWindowRect(&bar);
        rc.top += bar.Height();
    }
    return rc;
}

// WM_SIZE can arrive before OnInitDialog has made the children, hence the handle checks. The bar
// is sized first because EngineRect reads its height.
void CPreviewDlg::OnSize(UINT, int, int)
{
    if (m_bar.m_hWnd)
        m_bar.AutoSize();
    if (m_wnd.m_hWnd)
        m_wnd.MoveWindow(EngineRect());
}

void CPreviewDlg::OnPaint()
{
    CPaintDC dc(this);
    if (m_wnd.m_hWnd) {
        CRect r;
        m_wnd.GetWindowRect(&r);
        ScreenToClient(&r);
        dc.ExcludeClipRect(&r);
    }
}

BOOL CPreviewDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // A notification starts with an NMHDR, so nothing but hdr may be read until the code shows
    // that this is a tooltip request.
    auto* tip = reinterpret_cast<NMTTDISPINFO*>(lParam);
    if (tip->hdr.code != TTN_NEEDTEXT)
        return CDialog::OnNotify(wParam, lParam, pResult);
    tip->lpszText = nullptr;
    tip->szText[0] = '\0';
    for (int i = 0; i < m_profile.nButtons; ++i) {
        const CFrmPrtButton& b = m_profile.pButtons[i];
        if (b.nID && b.nID == tip->hdr.idFrom && b.pszTip) {
            std::strncpy(tip->szText, b.pszTip, sizeof tip->szText - 1);
            tip->szText[sizeof tip->szText - 1] = '\0';
        }
    }
    *pResult = 0;
    return TRUE;
}

// SetState replaces the whole state, so both flags are given together; the checked flag alone
// would leave the button disabled.
void CPreviewDlg::ShowButton(UINT nID, BOOL bChecked, BOOL bEnabled)
{
    m_bar.SetState(static_cast<int>(nID), (bChecked ? TBSTATE_CHECKED : 0u) | (bEnabled ? TBSTATE_ENABLED : 0u));
}

// With a single page the current page is both first and last, so the four paging buttons go grey.
// The profile's hook runs last and can override what is set here.
void CPreviewDlg::UpdateButtons()
{
    const CFormPrintPage& p = m_wnd.m_page;
    m_bar.EnableButton(ID_FPRINT_FIRST, p.nCurPage != p.nFirstPage);
    m_bar.EnableButton(ID_FPRINT_PREV, p.nCurPage != p.nFirstPage);
    m_bar.EnableButton(ID_FPRINT_NEXT, p.nCurPage != p.nLastPage);
    m_bar.EnableButton(ID_FPRINT_LAST, p.nCurPage != p.nLastPage);
    if (m_profile.pfnUpdateBar)
        m_profile.pfnUpdateBar(*this);
}

void CPreviewDlg::ShowPageText()
{
    CString pattern, text;
    pattern.LoadString(IDS_FPRINT_PAGETEXT);
    text.Format(pattern, m_wnd.m_page.nCurPage, m_wnd.m_page.nLastPage);
    if (m_pageText.m_hWnd)
        m_pageText.SetWindowText(text);
}

void CPreviewDlg::AfterChange()
{
    UpdateButtons();
    ShowPageText();
    if (m_wnd.m_hWnd)
        m_wnd.Invalidate(FALSE);
}

// LayOut comes first because it may change the page range. The page text and the repaint are left
// to AfterChange, so a caller has to see to them.
void CPreviewDlg::RestartAtFirstPage()
{
    m_wnd.LayOut();
    m_wnd.m_page.nCurPage = m_wnd.m_page.nFirstPage;
    UpdateButtons();
    m_wnd.AskHost(FPH_FIRST, 1);
}

BOOL CPreviewDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // The engine prints or runs the page setup inside this SendMessage, so m_bSetupConfirmed and
    // the page data are up to date when the switch below reads them.
    if (m_wnd.m_hWnd)
        m_wnd.SendMessage(WM_COMMAND, wParam, lParam);
    switch (nID) {
    case IDCANCEL:
    case ID_FPRINT_CLOSE: EndDialog(IDOK); return TRUE;
    case ID_FPRINT_FIRST: m_wnd.GoFirst(); break;
    case ID_FPRINT_PREV: m_wnd.GoPrev(); break;
    case ID_FPRINT_NEXT: m_wnd.GoNext(); break;
    case ID_FPRINT_LAST: m_wnd.GoLast(); break;
    // The run is over by now; the break leads to AfterChange, whose repaint makes up for the
    // painting that the engine skipped while printing.
    case ID_FPRINT_PRINT: break;
    case ID_FPRINT_SETUP:
        // The new layout has taken the host to its first form already.
        if (!m_wnd.m_bSetupConfirmed)
            return TRUE;
        m_wnd.m_page.nCurPage = m_wnd.m_page.nFirstPage;
        break;
    default:
        // Commands unknown here go to the profile's hook. If it is missing or declines, the base
        // class gets them and no refresh follows.
        if (!m_profile.pfnCommand || !m_profile.pfnCommand(*this, nID))
            return CDialog::OnCommand(wParam, lParam);
        break;
    }
    AfterChange();
    return TRUE;
}

// ---------------------------------------------------------------- settings dialog

CPrintParamDlg::CPrintParamDlg(CWnd* pParent) : CDialog(static_cast<UINT>(IDD_FPRINT_PARAM), pParent) {}

BOOL CPrintParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int id : {IDC_FPRINT_PAGELINE_SPIN, IDC_FPRINT_SEPLINE_SPIN})
        SendDlgItemMessage(id, UDM_SETRANGE32, 0, 1000);
    SendDlgItemMessage(IDC_FPRINT_PAGELINE_SPIN, UDM_SETPOS32, 0, m_nPageLineWidth);
    SendDlgItemMessage(IDC_FPRINT_SEPLINE_SPIN, UDM_SETPOS32, 0, m_nSepLineWidth);
    CheckRadioButton(IDC_FPRINT_ALIGNTOP, IDC_FPRINT_ALIGNLEFT, m_bAlignLeft ? IDC_FPRINT_ALIGNLEFT : IDC_FPRINT_ALIGNTOP);
    CenterWindow(m_pParentWnd);
    return TRUE;
}

// A text that is no number from 0 to 1000 is refused and the dialog stays open.
void CPrintParamDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    // Each range check follows its own field at once, because a failed check returns the focus to
    // the control exchanged last. Loading needs no code here, as OnInitDialog fills the controls
    // from the members.
    DDX_Text(pDX, IDC_FPRINT_PAGELINE, m_nPageLineWidth);
    DDV_MinMaxInt(pDX, m_nPageLineWidth, 0, 1000);
    DDX_Text(pDX, IDC_FPRINT_SEPLINE, m_nSepLineWidth);
    DDV_MinMaxInt(pDX, m_nSepLineWidth, 0, 1000);
    m_bAlignLeft = IsDlgButtonChecked(IDC_FPRINT_ALIGNLEFT) ? TRUE : FALSE;
}
