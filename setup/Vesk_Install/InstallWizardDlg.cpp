// The installation wizard's window. Its look: a painted background, the two
// step radios with their checked and unchecked pictures in dark red, the
// buttons with their icons, the information area in dark blue on light blue,
// all in 宋体 of height -14; no caption bar, moved by dragging anywhere.
#include "InstallWizardDlg.h"

#include <unistd.h>

#include "CommonDialogs.h"
#include "DC.h"
#include "Help.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "MxOs.h"
#include "MxPath.h"
#include "MxProfile.h"
#include "MxWinUser.h"
#include "SetupCommand.h"
#include "UiApp.h"
#include "UiResource.h"

namespace {

const COLORREF kRadioText = RGB(192, 0, 0);
const COLORREF kInfoText = RGB(0, 0, 128);
const COLORREF kInfoBack = RGB(205, 228, 246);
const COLORREF kHotText = RGB(0, 0, 255);  // the second colour, under the mouse
const char* const kServerCaption = "安装 Vesk SQL 服务端";
const char* const kClientCaption = "安装 Vesk SQL 客户端";
const char* const kCaption = "Vesk_Install";

std::string Joined(const std::string& folder, const char* name) { return folder + "/" + name; }

// Converts a UTF-8 OS path to the program's own text encoding, which the profile call in StepText
// takes.
CString SysPath(const std::string& os) { return CString(mx::FromUtf8(os).c_str()); }

bool FileExists(const std::string& os) { return ::access(os.c_str(), F_OK) == 0; }

// Replaces every from in text by to, left to right.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that itself contained the
    // token would not be replaced again: a 4-byte "<CR>" at 5 becomes "\r\n" and the search goes
    // on at 7. The token must not be empty, since an empty one matches everywhere.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Must run after the UI is initialised and before the dialog is shown, because the dialog is built
// from the template registered here under its IDD. The painters are handed over as callbacks, so
// they capture their ids and icon records by value and not by reference to these locals.
void InstallWizardRegisterResources()
{
    DLGTEMPLATEDATA t;
    using D = CInstallWizardDlg;
    t.nID = D::IDD;
    t.cx = 320;
    t.cy = 216;
    // Without WS_CAPTION there is no title bar to drag, which is why the mouse handlers move the
    // window. WS_SYSMENU still gives it the system menu that carries the About entry.
    t.dwStyle = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | DS_MODALFRAME | DS_SETFONT | DS_CENTER;
    t.lpszCaption = kCaption;
    // Positions and sizes are in dialog units, not pixels. The BS_OWNERDRAW buttons have no look
    // of their own: OnDrawItem paints them whole.
    t.items = {
        DlgControl(kServerCaption, D::IDC_SERVER, "BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 16, 40, 120, 16),
        DlgControl("", D::IDC_OTHER, "BUTTON", BS_OWNERDRAW, 16, 60, 120, 16),
        DlgControl(kClientCaption, D::IDC_CLIENT, "BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 16, 80, 120, 16),
        DlgGroupBox("", D::IDC_FRAME, 142, 34, 170, 146),
        DlgGroupBox("", D::IDC_FRAME2, 8, 110, 128, 70, 0),
        DlgEditText(D::IDC_INFO, 148, 42, 158, 132, ES_MULTILINE | ES_READONLY | WS_VSCROLL | ES_AUTOVSCROLL),
        DlgControl("执行第1步安装操作", IDOK, "BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 16, 190, 110, 16),
        DlgControl("帮助(&H)", D::IDC_HELPBTN, "BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 180, 190, 60, 16),
        DlgControl("退出(&C)", IDCANCEL, "BUTTON", BS_OWNERDRAW | WS_TABSTOP | WS_VISIBLE, 248, 190, 60, 16),
        DlgControl("版本", D::IDC_VERSION, "BUTTON", BS_PUSHBUTTON, 16, 120, 60, 14),
        DlgControl("", D::IDC_STATUS, "STATIC", SS_LEFT, 16, 140, 110, 10),
    };
    mx::ui::AddDialogTemplate(nullptr, t);

    DLGTEMPLATEDATA about;
    about.nID = D::IDD_ABOUT;
    about.cx = 180;
    about.cy = 62;
    about.lpszCaption = "关于 Vesk_Install";
    about.dwStyle |= DS_CENTER;
    about.items = {
        DlgLText("Vesk_Install Version 1.0", IDC_STATIC, 40, 14, 120, 10),
        DlgDefPushButton("OK", IDOK, 124, 40, 48, 14, WS_GROUP),
    };
    mx::ui::AddDialogTemplate(nullptr, about);

    // The background: a light sky band with the title, fading to white.
    mx::ui::AddBitmapPainter(nullptr, D::IDB_BACKGROUND, 480, 352, [](CDC& dc, int w, int h) {
        for (int y = 0; y < h; ++y) {
            // k grows from 0 at the top to just under 255 at the bottom. With h = 352 the last row
            // has k = 351 * 255 / 352 = 254, giving RGB(254, 254, 254), while the first row is
            // RGB(180, 210, 240).
            const int k = y * 255 / h;
            dc.FillSolidRect(0, y, w, 1, RGB(180 + k * 75 / 255, 210 + k * 45 / 255, 240 + k * 15 / 255));
        }
        // Painted after the gradient, whose top 47 rows the band and its red line cover.
        dc.FillSolidRect(0, 0, w, 44, RGB(31, 78, 140));
        dc.FillSolidRect(0, 44, w, 3, RGB(200, 40, 40));
        CFont f;
        f.CreateFont(-22, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, "黑体");
        CFont* old = dc.SelectObject(&f);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(RGB(255, 255, 255));
        dc.TextOut(16, 10, "Vesk 安装向导");
        // The old font goes back in before f is destroyed, as a font must not be deleted while a
        // DC still has it selected.
        dc.SelectObject(old);
    });
    // The radios' pictures: a round mark, filled when checked.
    for (UINT id : {D::IDB_CHECKED, D::IDB_UNCHECKED})
        mx::ui::AddBitmapPainter(nullptr, id, 16, 16, [id](CDC& dc, int w, int h) {
            // The same colour OnDrawItem fills the step controls with, so the picture's square
            // corners don't show.
            dc.FillSolidRect(0, 0, w, h, kInfoBack);
            CBrush ring(RGB(31, 78, 140));
            CBrush* old = dc.SelectObject(&ring);
            dc.Ellipse(1, 1, 15, 15);
            CBrush inner(RGB(255, 255, 255));
            dc.SelectObject(&inner);
            dc.Ellipse(3, 3, 13, 13);
            if (id == D::IDB_CHECKED) {
                CBrush dot(kRadioText);
                dc.SelectObject(&dot);
                dc.Ellipse(5, 5, 11, 11);
            }
            dc.SelectObject(old);
        });
    // The buttons' icons at 18 × 18: help, OK, cancel.
    struct Icon
    {
        UINT id;
        COLORREF colour;
        const char* mark;
    } icons[] = {{D::IDB_HELP, RGB(31, 110, 200), "?"}, {D::IDB_OK, RGB(40, 150, 60), ">"}, {D::IDB_CANCEL, RGB(200, 50, 50), "x"}};
    for (const Icon& i : icons)
        mx::ui::AddBitmapPainter(nullptr, i.id, 18, 18, [i](CDC& dc, int w, int h) {
            dc.FillSolidRect(0, 0, w, h, RGB(255, 255, 255));
            CBrush b(i.colour);
            CBrush* old = dc.SelectObject(&b);
            dc.Ellipse(0, 0, 18, 18);
            dc.SelectObject(old);
            dc.SetBkMode(TRANSPARENT);
            dc.SetTextColor(RGB(255, 255, 255));
            CRect r(0, 0, w, h);
            dc.DrawText(i.mark, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        });
    mx::ui::AddBitmapPainter(nullptr, D::IDI_WIZARD, 32, 32, [](CDC& dc, int, int) {
        dc.FillSolidRect(0, 0, 32, 32, RGB(31, 78, 140));
        dc.FillSolidRect(6, 20, 20, 6, RGB(200, 40, 40));
        dc.FillSolidRect(12, 6, 8, 14, RGB(255, 255, 255));
    });
}

// IDOK and IDCANCEL have no entries because CDialog routes them to its virtual OnOK and OnCancel.
BEGIN_MESSAGE_MAP(CInstallWizardDlg, CDialog)
ON_BN_CLICKED(IDC_SERVER, OnServer)
ON_BN_CLICKED(IDC_CLIENT, OnClient)
ON_BN_CLICKED(IDC_HELPBTN, OnHelpButton)
ON_WM_SYSCOMMAND()
ON_WM_DRAWITEM()
ON_WM_CTLCOLOR()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CInstallWizardDlg::CInstallWizardDlg(const CWizardPlaces& places, setup::CTools& tools, CWnd* pParent)
    : CDialog(IDD, pParent), m_places(places), m_tools(tools)
{
}

// Leaves the wizard in one of three states: system refused (steps disabled, OK hidden), runtime
// packages missing (steps disabled, OK installs them), or ready with the introductory text. The
// system check comes first, and its refusal returns before the packages are looked at.
BOOL CInstallWizardDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(kCaption);
    if (CMenu* sys = GetSystemMenu(FALSE)) {
        sys->AppendMenu(MF_SEPARATOR);
        sys->AppendMenu(MF_STRING, IDM_ABOUTBOX, "&About Vesk_Install...");
    }
    // The font and the brush are members because the controls and the window's painting go on
    // using their handles long after this method returns.
    m_font.CreateFont(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, "宋体");
    m_brush.CreateSolidBrush(kInfoBack);
    for (int id : {IDC_SERVER, IDC_CLIENT, IDC_INFO})
        GetDlgItem(id)->SetFont(&m_font);
    // The template's spare controls stay hidden.
    for (int id : {IDC_OTHER, IDC_VERSION, IDC_STATUS, IDC_FRAME2})
        GetDlgItem(id)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_HELPBTN)->ShowWindow(FileExists(Joined(m_places.medium, "_Config/Vesk_Install.html")) ? SW_SHOW : SW_HIDE);
    // With no step chosen yet this hides OK, so a refused system ends up with no way to start a
    // step.
    UpdateOkButton();

    // The system check.
    std::string osRelease;
    const bool found = mx::ReadWholeFile(m_places.osRelease, osRelease);
    const setup::CCheck system = setup::CheckSystem(osRelease, found);
    if (!system.accepted) {
        Append(system.messages.c_str());
        EnableSteps(false);
        // Remembered for RunStep, which enables the step controls again after a run unless this or
        // m_bPrereq is set.
        m_bRefused = true;
        return TRUE;
    }
    // The runtime packages, in place of the browser check.
    const std::vector<std::string> missing = setup::MissingPackages(
        m_tools, setup::ReadPackageList(Joined(m_places.medium, "payload/resources/setup/runtime-packages.txt")));
    if (!missing.empty()) {
        Append(setup::MissingPackagesText(missing).c_str());
        EnableSteps(false);
        // Turns OK into the starter of Prereq/Setup. The steps are disabled as well, so Choose
        // cannot put a step's caption on the button.
        m_bPrereq = true;
        SetDlgItemText(IDOK, "开始安装 运行库");
        SizeToText(IDOK);
        GetDlgItem(IDOK)->ShowWindow(SW_SHOW);
        return TRUE;
    }
    SetDlgItemText(IDC_INFO, StepText(0));
    UpdateOkButton();
    return TRUE;
}

// Reads one line of the medium's INI file, for example key STEP03 for step 3, and expands its
// tokens. A profile value is a single line, so line breaks have to be written as <CR>. A missing
// file or key gives an empty text, and a value is cut at 1023 bytes before the tokens are
// expanded.
CString CInstallWizardDlg::StepText(int step) const
{
    char key[16];
    std::snprintf(key, sizeof key, "STEP%02d", step);
    char buf[1024] = {};
    ::GetPrivateProfileString("INFOTEXT", key, "", buf, sizeof buf,
                              SysPath(Joined(m_places.medium, "_Config/UPRINFO.INI")).GetString());
    std::string text = buf;
    ReplaceAll(text, "<FULLSPACE>", "　");
    ReplaceAll(text, "<SPACE>", " ");
    ReplaceAll(text, "<CR>", "\r\n");
    return CString(text.c_str());
}

// Rebuilds the whole content of the area: the text is limited, old content is dropped from the
// front to make room, and the result is set and scrolled to its end.
void CInstallWizardDlg::Append(const CString& text)
{
    std::string t = text.GetString();
    if (t.size() > 4095) {
        size_t cut = 4095;
        // Moves the cut back to a character boundary, so a multi-byte character lying across byte
        // 4095 is dropped whole and not halved.
        while (cut > 0 && !mx::IsCharBoundary(t, cut))
            --cut;
        t.resize(cut);
    }
    HWND info = GetDlgItem(IDC_INFO)->m_hWnd;
    CString current;
    GetDlgItemText(IDC_INFO, current);
    std::string area = current.GetString();
    // With 28000 bytes shown and 1000 to add, 29000 passes kMaxInfo, so the first 16384 go and
    // 12616 remain after adding. Dropping a large block at once spares a trim on each following
    // line. Here the cut moves forward, so the remaining text starts with a whole character.
    while (area.size() + t.size() > static_cast<size_t>(kMaxInfo) && !area.empty()) {
        size_t cut = std::min<size_t>(kTrimBytes, area.size());
        while (cut < area.size() && !mx::IsCharBoundary(area, cut))
            ++cut;
        area.erase(0, cut);
    }
    area += t;
    ::SetWindowText(info, area.c_str());
    // An empty selection at the end puts the caret there, and scrolling to it keeps the newest
    // line in view.
    const int end = static_cast<int>(area.size());
    ::SendMessage(info, EM_SETSEL, end, end);
    ::SendMessage(info, EM_SCROLLCARET, 0, 0);
    // Lets the new text be painted while a step is still running. Message handlers can therefore
    // run inside this call, which is why RunStep disables its buttons first.
    mx::ui::PumpMessages();
}

void CInstallWizardDlg::Choose(int step)
{
    // Set before the repaint is asked for, because OnDrawItem takes the checked mark from m_nStep.
    // Both controls are invalidated: one gains the mark and the other may lose it.
    m_nStep = step;
    GetDlgItem(IDC_SERVER)->Invalidate();
    GetDlgItem(IDC_CLIENT)->Invalidate();
    SetDlgItemText(IDC_INFO, StepText(step));
    UpdateOkButton();
}

// The numbers 1 and 3 also select the texts STEP01 and STEP03, the checked picture and the branch
// in OnOK, so they must change together.
void CInstallWizardDlg::OnServer() { Choose(1); }
void CInstallWizardDlg::OnClient() { Choose(3); }

void CInstallWizardDlg::UpdateOkButton()
{
    CWnd* ok = GetDlgItem(IDOK);
    if (m_nStep == 0) {
        ok->ShowWindow(SW_HIDE);
        return;
    }
    CString text;
    // Past the return above the step is 1 or 3, so anything but 1 is the client.
    text.Format("开始执行  \"%s\"", m_nStep == 1 ? kServerCaption : kClientCaption);
    ok->SetWindowText(text);
    SizeToText(IDOK);
    ok->ShowWindow(SW_SHOW);
}

void CInstallWizardDlg::SizeToText(int id)
{
    CWnd* w = GetDlgItem(id);
    CString text;
    w->GetWindowText(text);
    CClientDC dc(w);
    // Measured in the dialog's font, since m_font is given only to the step controls and the
    // information area.
    CFont* old = dc.SelectObject(GetFont());
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    CRect r;
    w->GetWindowRect(&r);
    ScreenToClient(&r);
    // The text's width plus 18 for the icon and 20 for margins: a text 150 wide makes a button 188
    // wide. OnDrawItem needs 26 of those 38, starting the text at 24 and stopping 2 short of the
    // right edge. Position and height stay as they are.
    w->SetWindowPos(nullptr, 0, 0, size.cx + 18 + 20, r.Height(), SWP_NOMOVE | SWP_NOZORDER);
}

void CInstallWizardDlg::EnableSteps(bool enable)
{
    for (int id : {IDC_SERVER, IDC_CLIENT})
        GetDlgItem(id)->EnableWindow(enable);
}

// Returns only when the program has ended. Until then the window stays alive through the messages
// pumped by the two callbacks set on m_tools.
int CInstallWizardDlg::RunStep(const std::string& program, const std::vector<std::string>& args)
{
    const std::string path = Joined(m_places.medium, program.c_str());
    // As messages are handled during the run, a second click on OK would otherwise start another
    // run inside this one.
    for (int id : {int(IDOK), int(IDCANCEL), int(IDC_SERVER), int(IDC_CLIENT)})
        GetDlgItem(id)->EnableWindow(FALSE);
    // The program's output starts on a line of its own.
    CString shown;
    GetDlgItemText(IDC_INFO, shown);
    // The emptiness test comes first, as an empty text has no last character to look at.
    if (!shown.IsEmpty() && shown[shown.GetLength() - 1] != '\n')
        Append("\r\n");
    m_tools.output = [this](const std::string& line) { Append((line + "\r\n").c_str()); };
    m_tools.idle = [] { mx::ui::PumpMessages(); };
    int rc;
    if (m_places.asRoot) {
        rc = m_tools.RunPath(path, args);
    } else {
        rc = setup::RunAsRoot(m_tools, path, args);
    }
    // The tools object belongs to the caller and can outlive this dialog, so it must not keep a
    // callback that holds this.
    m_tools.output = nullptr;
    m_tools.idle = nullptr;
    for (int id : {int(IDOK), int(IDCANCEL), int(IDC_SERVER), int(IDC_CLIENT)})
        GetDlgItem(id)->EnableWindow(TRUE);
    // The loop above enabled the step controls without regard to the checks; this restores what
    // OnInitDialog decided.
    if (m_bRefused || m_bPrereq)
        EnableSteps(false);
    if (rc != 0) {
        CString text;
        text.Format("安装失败（代码 %d）！\r\n", rc);
        Append(text);
    }
    return rc;
}

// CDialog::OnOK is not called, so the window stays open after a step and the other one can follow.
void CInstallWizardDlg::OnOK()
{
    if (m_bPrereq) {
        RunStep("Prereq/Setup", {});
        // Closes the wizard after the runtime step, whatever its exit status; the checks are made
        // again only when a new dialog opens. Posting lets this handler return before the dialog
        // ends.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
        return;
    }
    // The questions are asked in message boxes here, so the setup program is told not to wait for
    // an answer of its own.
    std::vector<std::string> args = {"--yes"};
    if (m_nStep == 1) {
        if (::MessageBox(m_hWnd, "是否在本机安装 PostgreSQL 数据库服务器？", kCaption, MB_YESNO | MB_ICONQUESTION) ==
            IDYES)
            args.push_back("--with-postgresql");
        if (::MessageBox(m_hWnd, "是否允许其他计算机连接本机的网络服务？", kCaption, MB_YESNO | MB_ICONQUESTION) ==
            IDYES)
            args.push_back("--listen-all");
        RunStep("Server/Setup", args);
    } else if (m_nStep == 3) {
        CFileDialog pick(TRUE, "lok", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "连接文件(*.lok)|*.lok||", this);
        pick.m_ofn.lpstrTitle = "请选择服务器的连接文件";
        // Cancelling the file dialog does not cancel the step: Client/Setup then runs without
        // --connection.
        if (pick.DoModal() == IDOK) {
            args.push_back("--connection");
            args.push_back(mx::OsPath(pick.GetPathName().GetString()));
        }
        RunStep("Client/Setup", args);
    }
}

void CInstallWizardDlg::OnHelpButton()
{
    mx::ui::ShowHelpFile(Joined(m_places.medium, "_Config/Vesk_Install.html"));
}

void CInstallWizardDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of a system command itself, so they are masked off.
    // IDM_ABOUTBOX is 16 (0x10), which has them clear and survives the mask.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CDialog about(IDD_ABOUT, this);
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CInstallWizardDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect r(lpDIS->rcItem);
    const bool disabled = (lpDIS->itemState & ODS_DISABLED) != 0;
    const bool pressed = (lpDIS->itemState & ODS_SELECTED) != 0;
    char text[261] = {};
    ::GetWindowText(lpDIS->hwndItem, text, sizeof text);
    dc->SetBkMode(TRANSPARENT);
    const bool radio = nIDCtl == IDC_SERVER || nIDCtl == IDC_CLIENT || nIDCtl == IDC_OTHER;
    UINT picture;
    if (radio) {
        dc->FillSolidRect(&r, kInfoBack);
        // An owner-drawn button keeps no check state, so the mark is derived from the chosen step.
        const bool checked = (nIDCtl == IDC_SERVER && m_nStep == 1) || (nIDCtl == IDC_CLIENT && m_nStep == 3);
        picture = checked ? IDB_CHECKED : IDB_UNCHECKED;
        dc->SetTextColor(disabled ? RGB(160, 128, 128) : nIDCtl == m_nHot ? kHotText
                                                                          : kRadioText);
        CFont* old = dc->SelectObject(&m_font);
        // The text starts at 22: a margin of 3, the 16-pixel picture and a gap of 3. The buttons
        // below use 24 for their 18-pixel icons.
        CRect t(r.left + 22, r.top, r.right, r.bottom);
        dc->DrawText(text, -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        dc->SelectObject(old);
    } else {
        dc->FillSolidRect(&r, pressed ? RGB(220, 230, 245) : RGB(255, 255, 255));
        dc->Draw3dRect(&r, RGB(120, 150, 190), RGB(60, 90, 140));
        picture = nIDCtl == IDOK ? IDB_OK : nIDCtl == IDCANCEL ? IDB_CANCEL
                                                               : IDB_HELP;
        dc->SetTextColor(disabled ? RGB(150, 150, 150) : nIDCtl == m_nHot ? kHotText
                                                                          : RGB(0, 0, 0));
        CRect t(r.left + 24, r.top, r.right - 2, r.bottom);
        dc->DrawText(text, -1, &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    CBitmap bm;
    // If no picture can be loaded, the control is still drawn, with its text alone.
    if (bm.Attach(mx::ui::LoadBitmapResource(picture))) {
        BITMAP info{};
        bm.GetBitmap(&info);
        CDC mem;
        mem.CreateCompatibleDC(dc);
        CBitmap* old = mem.SelectObject(&bm);
        // Centres the picture in the height: an 18-pixel icon in a button 26 high starts 4 below
        // its top.
        const int y = r.top + (r.Height() - info.bmHeight) / 2;
        dc->BitBlt(r.left + 3, y, info.bmWidth, info.bmHeight, &mem, 0, 0, SRCCOPY);
        mem.SelectObject(old);
    }
}

HBRUSH CInstallWizardDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // Compared by ID because a read-only edit control asks for its colours as a static control
    // does. The background colour fills behind the letters and the brush fills the rest, so both
    // are needed.
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_INFO) {
        pDC->SetTextColor(kInfoText);
        pDC->SetBkColor(kInfoBack);
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CInstallWizardDlg::OnEraseBkgnd(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    CBitmap bm;
    if (!bm.Attach(mx::ui::LoadBitmapResource(IDB_BACKGROUND)))
        return CDialog::OnEraseBkgnd(pDC);
    BITMAP info{};
    bm.GetBitmap(&info);
    CDC mem;
    mem.CreateCompatibleDC(pDC);
    CBitmap* old = mem.SelectObject(&bm);
    // Stretches the picture to the client area, whose pixel size depends on the dialog font.
    // Returning TRUE then tells Windows that the background needs no further erasing.
    pDC->StretchBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    mem.SelectObject(old);
    return TRUE;
}

// The hand over the step controls and buttons, which show the second colour
// while the mouse is on them.
BOOL CInstallWizardDlg::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // BS_OWNERDRAW is a value of several bits, so the masked style is compared with all of it.
    // These bits mean something else in an edit control, hence the separate test for the
    // information area.
    const bool button = pWnd && pWnd != this &&
                        (::GetWindowLong(pWnd->m_hWnd, GWL_STYLE) & BS_OWNERDRAW) == BS_OWNERDRAW &&
                        pWnd->GetDlgCtrlID() != IDC_INFO;
    const int hot = button ? pWnd->GetDlgCtrlID() : 0;
    // This message comes with each mouse movement, so repainting only on a change avoids flicker.
    // Both the control left and the one entered are redrawn, and 0 stands for none.
    if (hot != m_nHot) {
        for (int id : {m_nHot, hot})
            if (id)
                GetDlgItem(id)->Invalidate();
        m_nHot = hot;
    }
    if (button) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return TRUE;
    }
    return CDialog::OnSetCursor(pWnd, nHitTest, message);
}

// A press anywhere on the window and a drag move it by the mouse's travel.
void CInstallWizardDlg::OnLButtonDown(UINT, CPoint point)
{
    m_bDragging = true;
    m_dragStart = point;
    // Capture keeps the moves coming when the pointer runs ahead of the window and leaves it.
    SetCapture();
}

void CInstallWizardDlg::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bDragging || !(nFlags & MK_LBUTTON))
        return;
    CRect r;
    GetWindowRect(&r);
    // The point is relative to the window, which follows the pointer, so m_dragStart stays fixed.
    // Pressed at (100, 50) and moved to (110, 45), the window shifts by (10, -5), which brings the
    // pointer back to (100, 50) within it.
    SetWindowPos(nullptr, r.left + point.x - m_dragStart.x, r.top + point.y - m_dragStart.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
}

void CInstallWizardDlg::OnLButtonUp(UINT, CPoint)
{
    if (m_bDragging)
        ReleaseCapture();
    m_bDragging = false;
}
