// The print run's progress dialog: a modeless window with the bar, the
// percentage and Cancel. The range, position and step are kept once for the
// module and mirrored to the bar and the text after every change.
#include "PrintProgressDlg.h"

#include "DC.h"
#include "FrmPrtProfile.h"
#include "MxCommCtrl.h"
#include "MxResource.h"

namespace {

// The one record behind the static setters, which write it, and behind Mirror and the bar's
// OnPaint, which read it. It outlives a dialog, so a later run starts with the old values until
// SetRange and SetStep replace them.
struct ProgressState
{
    int nLower = 0, nUpper = 100, nPos = 0, nStep = 10;
};

ProgressState& State()
{
    static ProgressState s;
    return s;
}

}  // namespace

CPrintProgressDlg* CPrintProgressDlg::s_pShown = nullptr;

BEGIN_MESSAGE_MAP(CPrintProgressBar, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CPrintProgressBar::OnPaint()
{
    // Built before the early return because it validates the update region; without it WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    const ProgressState& s = State();
    const int span = s.nUpper - s.nLower;
    if (span <= 0)
        return;
    CRect rc;
    GetClientRect(&rc);
    // The product is taken in 64 bits before dividing. With bounds 0 and 8, position 2 and a bar
    // 200 wide, 50 pixels are filled.
    const int done = static_cast<int>(static_cast<long long>(s.nPos - s.nLower) * rc.Width() / span);
    dc.FillSolidRect(rc.left, rc.top, done, rc.Height(), m_crBar);
}

BOOL CPrintProgressDlg::CreateProgress(CWnd* pOwner, LPCSTR lpszText)
{
    // The object can serve several runs, so a Cancel from the last one must not stop the next.
    m_bCancelled = FALSE;
    if (!Create(IDD_FPRINT_PROGRESS, pOwner))
        return FALSE;
    SetDlgItemText(IDC_FPRINT_PROGRESSTEXT, lpszText);
    m_bar.m_crBar = ::GetSysColor(COLOR_ACTIVECAPTION);
    CWnd* pCenter = pOwner && pOwner->IsWindowVisible() && !pOwner->IsIconic() ? pOwner : nullptr;
    CenterWindow(pCenter);
    ShowWindow(SW_SHOW);
    s_pShown = this;
    return TRUE;
}

void CPrintProgressDlg::DestroyProgress()
{
    // Only the registered dialog clears the pointer, so ending another one leaves updates flowing
    // to the one shown.
    if (s_pShown == this)
        s_pShown = nullptr;
    if (m_hWnd)
        DestroyWindow();
}

BOOL CPrintProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bar.SubclassDlgItem(IDC_FPRINT_PROGRESSBAR, this);
    return TRUE;
}

void CPrintProgressDlg::SetRange(int nLower, int nUpper)
{
    // Bounds are kept in 16 bits, so callers must stay within -32768 to 32767.
    State().nLower = static_cast<short>(nLower);
    State().nUpper = static_cast<short>(nUpper);
    State().nPos = State().nLower;
    if (s_pShown)
        s_pShown->Mirror();
}

void CPrintProgressDlg::SetPos(int nPos)
{
    // A position past the end wraps to the start instead of stopping there: with 0 to 8, 8 stays
    // and 9 becomes 0.
    State().nPos = nPos > State().nUpper ? State().nLower : nPos;
    if (s_pShown)
        s_pShown->Mirror();
}

void CPrintProgressDlg::SetStep(int nStep) { State().nStep = nStep; }

void CPrintProgressDlg::StepIt()
{
    ProgressState& s = State();
    s.nPos += s.nStep;
    if (s.nPos > s.nUpper)
        s.nPos = s.nLower;
    if (s_pShown)
        s_pShown->Mirror();
}

int CPrintProgressDlg::GetPos() { return State().nPos; }
int CPrintProgressDlg::GetUpper() { return State().nUpper; }

void CPrintProgressDlg::Mirror()
{
    if (!m_hWnd)
        return;
    const ProgressState& s = State();
    const int span = s.nUpper - s.nLower;
    CString pattern;
    pattern.LoadString(IDS_FPRINT_PROGRESS);
    CString text;
    // Integer division drops the fraction, so 1 in a range of 0 to 3 shows 33; an empty range
    // shows 0.
    text.Format(pattern, span > 0 ? s.nPos * 100 / span : 0);
    text += "%";
    SetDlgItemText(IDC_FPRINT_PROGRESSTEXT, text);
    if (m_bar.m_hWnd)
        m_bar.Invalidate(FALSE);
}
