// The progress prompts: their templates, registered in code, the pumping
// after each step, and the animation 131 (a sheet with a pen that writes a
// line across it, frame by frame), drawn by our own code.
#include "CertificProgressDlgs.h"

#include <utility>

#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "MxWinUser.h"
#include "UiResource.h"

namespace {

// One observer shared by all progress prompts. As a static inside the function it is created on
// first use, and it stays empty until SetStepObserver fills it.
std::function<void(CProgressMsgDlg&)>& StepObserver()
{
    static std::function<void(CProgressMsgDlg&)> observer;
    return observer;
}

// Four lines with two half steps each make 8 frames. PaintFrame relies on this, so change the
// number of lines and of frames together.
constexpr int kAnimFrames = 8;

// Frame f: a sheet whose ruled lines fill in one by one while a pen moves
// along the line being written.
void PaintFrame(CDC& dc, int nFrame, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, RGB(255, 255, 255));
    CPen edge(PS_SOLID, 1, RGB(60, 60, 60));
    CBrush paper(RGB(255, 255, 230));
    CPen* op = dc.SelectObject(&edge);
    CBrush* ob = dc.SelectObject(&paper);
    dc.Rectangle(4, 2, cx - 8, cy - 2);
    CPen ink(PS_SOLID, 1, RGB(40, 96, 200));
    dc.SelectObject(&ink);
    // At the registered height of 32 the step is (32 - 10) / 4 = 5, which puts the lines at y 7,
    // 12, 17 and 22.
    const int lines = 4, step = (cy - 10) / lines;
    // Two frames go to each line. Frame 5 means that two lines are complete and the third is in
    // its second half.
    const int written = nFrame / 2, part = nFrame % 2;
    for (int i = 0; i < lines; ++i) {
        const int y = 7 + i * step;
        // A complete line reaches cx - 12, the current one half or all of that way, and later ones
        // stay at 8 and are not drawn. With cx 36 the ends are 24, then 16 or 24.
        const int right = i < written ? cx - 12 : i == written ? 8 + (cx - 20) * (part + 1) / 2
                                                               : 8;
        if (right > 8) {
            dc.MoveTo(8, y);
            dc.LineTo(right, y);
        }
    }
    // Keeps the pen on the last line should the frame number go beyond the last one.
    const int row = written < lines ? written : lines - 1;
    const int px = 8 + (cx - 20) * (part + 1) / 2, py = 7 + row * step;
    CPen pen(PS_SOLID, 2, RGB(200, 40, 40));
    dc.SelectObject(&pen);
    dc.MoveTo(px, py);
    dc.LineTo(px + 5, py - 7);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    {
        using D = CProgressMsgDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        // Without WS_VISIBLE the prompt is created hidden; OpenMessageDlg shows it.
        d.dwStyle = WS_POPUP | DS_MODALFRAME | DS_SETFONT;
        d.cx = 240;
        d.cy = 24;
        d.items = {
            DlgLText("Message", D::IDC_MESSAGE, 4, 2, 232, 9),
            DlgControl("", D::IDC_PROGRESS, PROGRESS_CLASS, WS_BORDER | WS_VISIBLE, 4, 12, 232, 9),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CAnimatePromptDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle = WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_SETFONT;
        d.cx = 187;
        d.cy = 55;
        d.items = {
            DlgControl("", D::IDC_ANIMATE, ANIMATE_CLASS, ACS_CENTER | ACS_TRANSPARENT | WS_VISIBLE, 5, 5, 24, 22),
            DlgLText("第一提示行", D::IDC_LINE1, 34, 4, 148, 9),
            DlgLText("第二提示行", D::IDC_LINE2, 34, 14, 148, 9),
            DlgLText("第三提示行", D::IDC_LINE3, 34, 24, 148, 9),
            DlgControl("", D::IDC_PROGRESS, PROGRESS_CLASS, WS_BORDER | WS_VISIBLE, 5, 36, 130, 10),
            DlgPushButton("取消", IDCANCEL, 140, 35, 42, 13, WS_TABSTOP),
            DlgDefPushButton("是", IDOK, 140, 35, 42, 13, WS_DISABLED),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
        mx::ui::AnimationData anim;
        // 8 frames of 120 ms make one round of 960 ms.
        anim.nFrames = kAnimFrames;
        anim.cx = 36;
        anim.cy = 32;
        anim.nFrameMs = 120;
        anim.paint = &PaintFrame;
        mx::ui::AddAnimation(MX_THIS_MODULE(), D::IDR_ANIMATION, anim);
    }
}

}  // namespace

// ---- CProgressMsgDlg ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CProgressMsgDlg, CMxQueryDialog)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CProgressMsgDlg::CProgressMsgDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

// Removes the window when the prompt goes out of scope without CloseMessageDlg. The focus is not
// restored on this path.
CProgressMsgDlg::~CProgressMsgDlg()
{
    if (GetSafeHwnd())
        DestroyWindow();
}

void CProgressMsgDlg::SetStepObserver(std::function<void(CProgressMsgDlg&)> observer)
{
    StepObserver() = std::move(observer);
}

void CProgressMsgDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_ctrlProgress);
    DDX_Text(pDX, IDC_MESSAGE, m_strMessage);
}

// Handles at most five waiting messages and returns at once when there are none, so a long loop
// keeps painting. The null window handle takes messages for any window of the thread, which is why
// the owner must block its own commands meanwhile.
void CProgressMsgDlg::PumpMessage()
{
    for (int i = 0; i < 5; ++i) {
        MSG msg{};
        if (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }
}

BOOL CProgressMsgDlg::OpenMessageDlg(CWnd* pOwner, BOOL bShowBar)
{
    // The focus is noted before the prompt is created, because showing it can move the focus.
    // CloseMessageDlg gives it back.
    CWnd* focus = CWnd::GetFocus();
    m_hFocusWnd = focus ? focus->GetSafeHwnd() : (pOwner ? pOwner->GetSafeHwnd() : nullptr);
    // A pop-up belongs to the owner's top-level window, not to a control.
    CWnd* top = pOwner && (pOwner->GetStyle() & WS_CHILD) ? pOwner->GetTopLevelParent() : pOwner;
    // After a failed creation the other methods can still be called: they test the window handles
    // and skip the drawing.
    if (!Create(IDD, top))
        return FALSE;
    PumpMessage();
    ShowWindow(SW_SHOW);
    PumpMessage();
    CenterWindow();
    PumpMessage();
    m_ctrlProgress.ShowWindow(bShowBar ? SW_SHOW : SW_HIDE);
    PumpMessage();
    return TRUE;
}

void CProgressMsgDlg::SetProgressRange(int nLower, int nUpper)
{
    // The 32-bit range: a month may hold more vouchers than 16 bits count.
    if (m_ctrlProgress.GetSafeHwnd())
        m_ctrlProgress.SetRange32(nLower, nUpper);
    PumpMessage();
}

void CProgressMsgDlg::SetProgressPos(int nPos)
{
    if (m_ctrlProgress.GetSafeHwnd())
        m_ctrlProgress.SetPos(nPos);
    PumpMessage();
}

void CProgressMsgDlg::SetMessageText(const char* lpszText, COLORREF crText)
{
    m_strMessage = lpszText ? lpszText : "";
    m_crMessage = crText;
    if (GetSafeHwnd()) {
        // Writes m_strMessage into the control through the data exchange. The control is then
        // invalidated so that a change of colour alone is painted too.
        UpdateData(FALSE);
        if (CWnd* text = GetDlgItem(IDC_MESSAGE))
            text->Invalidate();
    }
    PumpMessage();
    // The observer is called last, when the new text is set and waiting messages have been
    // handled, once for each message text.
    if (StepObserver())
        StepObserver()(*this);
}

void CProgressMsgDlg::CloseMessageDlg()
{
    if (GetSafeHwnd()) {
        // This dialog was made with Create, and EndDialog doesn't destroy a modeless window, so
        // DestroyWindow follows while the handle still exists.
        EndDialog(IDOK);
        if (GetSafeHwnd())
            DestroyWindow();
    }
    // The remembered window may have been destroyed while the prompt was open, so its handle is
    // tested before it gets the focus.
    if (m_hFocusWnd && ::IsWindow(m_hFocusWnd))
        ::SetFocus(m_hFocusWnd);
}

HBRUSH CProgressMsgDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CMxQueryDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_MESSAGE)
        pDC->SetTextColor(m_crMessage);
    return hbr;
}

// ---- CAnimatePromptDlg ----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAnimatePromptDlg, CDialog)
ON_WM_DESTROY()
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CAnimatePromptDlg::CAnimatePromptDlg(CWnd* pParent) : CDialog(IDD, pParent) { RegisterTemplates(); }

CAnimatePromptDlg::~CAnimatePromptDlg() = default;

void CAnimatePromptDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ANIMATE, m_ctrlAnimate);
    DDX_Control(pDX, IDC_PROGRESS, m_ctrlProgress);
}

// The animation plays from its first to its last frame, endlessly.
BOOL CAnimatePromptDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The yes button occupies the same rectangle as the cancel button, so it is hidden to leave
    // cancel visible.
    if (CWnd* yes = GetDlgItem(IDOK))
        yes->ShowWindow(SW_HIDE);
    if (m_ctrlAnimate.Open(IDR_ANIMATION, MX_THIS_MODULE()))
        m_ctrlAnimate.Play(0, static_cast<UINT>(-1), static_cast<UINT>(-1));
    return TRUE;
}

void CAnimatePromptDlg::OnDestroy()
{
    // The animation is stopped and closed while its control still exists, before the base class
    // handles the destruction.
    if (m_ctrlAnimate.GetSafeHwnd()) {
        m_ctrlAnimate.Stop();
        m_ctrlAnimate.Close();
    }
    CDialog::OnDestroy();
}

HBRUSH CAnimatePromptDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    // The three line ids must stay consecutive, since the distance from IDC_LINE1 is the index
    // into the colours: the third line uses m_crLine[2].
    if (id >= IDC_LINE1 && id <= IDC_LINE3)
        pDC->SetTextColor(m_crLine[id - IDC_LINE1]);
    return hbr;
}
