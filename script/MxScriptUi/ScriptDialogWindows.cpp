// Templates and start-up of the engine's two windows. The form build and the
// grid build differ in size, texts and the statics of the error report; one
// template maker per dialog reads those differences from the profile.
#include "ScriptDialogWindows.h"

#include "Controls.h"

#include <algorithm>

namespace {

constexpr WPARAM kImageBitmap = 0;  // the picture kind of STM_SETIMAGE

// The error report. The form build has an icon beside its one line; the grid
// build has two lines and a smaller window (its report box is tall enough for
// the report's first four lines, down to the message). Both end in the
// read-only report and the Close button.
DLGTEMPLATEDATA ErrorTemplateFor(const ScriptProfile& p)
{
    struct Box
    {
        short x, y, cx, cy;  // dialog units
    };
    struct Layout
    {
        short cx, cy;
        Box report, close;
    };
    static const Layout kIconLayout = {224, 130, {7, 32, 210, 72}, {87, 110, 50, 14}};
    static const Layout kTwoLineLayout = {202, 80, {7, 21, 188, 42}, {76, 65, 50, 13}};
    const bool twoLines = p.errorStatic2 != nullptr;
    const Layout& l = twoLines ? kTwoLineLayout : kIconLayout;

    DLGTEMPLATEDATA t;
    t.nID = CScriptErrorWindow::IDD;
    t.cx = l.cx;
    t.cy = l.cy;
    t.lpszCaption = p.errorCaption;
    if (twoLines) {
        t.items.push_back(DlgLText(p.errorStatic1, CScriptErrorWindow::IDC_LINE1, 7, 2, 188, 9));
        t.items.push_back(DlgLText(p.errorStatic2, CScriptErrorWindow::IDC_LINE2, 7, 11, 188, 9));
    } else {
        t.items.push_back(DlgControl("", CScriptErrorWindow::IDC_ICON, "STATIC", SS_ICON | WS_VISIBLE, 7, 7, 21, 20));
        t.items.push_back(DlgLText(p.errorStatic1, IDC_STATIC, 34, 13, 183, 10));
    }
    t.items.push_back(
        DlgEditText(CScriptErrorDlg::IDC_REPORT, l.report.x, l.report.y, l.report.cx, l.report.cy,
                    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_WANTRETURN | WS_BORDER | WS_TABSTOP));
    t.items.push_back(DlgDefPushButton(p.errorCloseButton, IDOK, l.close.x, l.close.y, l.close.cx, l.close.cy));
    return t;
}

DLGTEMPLATEDATA InputTemplate(const ScriptProfile& p)
{
    DLGTEMPLATEDATA t;
    t.nID = CScriptInputWindow::IDD;
    t.cx = 252;
    t.cy = 73;
    t.lpszCaption = "MxScript";
    t.items = {
        DlgLText("", CScriptInputDlg::IDC_PROMPT, 7, 7, 180, 36),
        DlgDefPushButton(p.inputOkButton, IDOK, 195, 7, 50, 14),
        DlgPushButton(p.inputCancelButton, IDCANCEL, 195, 25, 50, 14),
        DlgEditText(CScriptInputDlg::IDC_VALUE, 7, 52, 238, 14),
    };
    return t;
}

// One template per build and dialog, made on first use; the profiles and
// their texts are static, so the templates may point into them.
const DLGTEMPLATEDATA* ErrorTemplate(const ScriptProfile& p)
{
    static const DLGTEMPLATEDATA form = ErrorTemplateFor(GetScriptProfile(ScriptBuild::Form));
    static const DLGTEMPLATEDATA grid = ErrorTemplateFor(GetScriptProfile(ScriptBuild::Grid));
    return p.build == ScriptBuild::Grid ? &grid : &form;
}

const DLGTEMPLATEDATA* InputTemplateOf(const ScriptProfile& p)
{
    static const DLGTEMPLATEDATA form = InputTemplate(GetScriptProfile(ScriptBuild::Form));
    static const DLGTEMPLATEDATA grid = InputTemplate(GetScriptProfile(ScriptBuild::Grid));
    return p.build == ScriptBuild::Grid ? &grid : &form;
}

// The error sign of the report: a red disc with a white cross on the
// dialog's face colour, 32 x 32 pixels.
void DrawErrorIcon(CBitmap& bitmap)
{
    CDC mem;
    mem.CreateCompatibleDC(nullptr);
    bitmap.CreateCompatibleBitmap(&mem, 32, 32);
    CBitmap* old = mem.SelectObject(&bitmap);
    mem.FillSolidRect(0, 0, 32, 32, ::GetSysColor(COLOR_BTNFACE));
    CPen edge;
    edge.CreatePen(PS_SOLID, 1, RGB(128, 0, 0));
    CBrush red;
    red.CreateSolidBrush(RGB(220, 30, 30));
    CPen* oldPen = mem.SelectObject(&edge);
    CBrush* oldBrush = mem.SelectObject(&red);
    mem.Ellipse(1, 1, 31, 31);
    CPen cross;
    cross.CreatePen(PS_SOLID, 3, RGB(255, 255, 255));
    mem.SelectObject(&cross);
    mem.MoveTo(10, 10);
    mem.LineTo(22, 22);
    mem.MoveTo(22, 10);
    mem.LineTo(10, 22);
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBrush);
    mem.SelectObject(old);
}

}  // namespace

IMPLEMENT_DYNAMIC(CScriptErrorWindow, CDialog)
IMPLEMENT_DYNAMIC(CScriptInputWindow, CDialog)

CScriptErrorWindow::CScriptErrorWindow(CScriptErrorDlg& dlg) : CDialog(IDD), m_dlg(dlg)
{
    InitModalIndirect(ErrorTemplate(dlg.m_profile));
}

BOOL CScriptErrorWindow::OnInitDialog()
{
    if (CWnd* icon = GetDlgItem(IDC_ICON)) {
        DrawErrorIcon(m_icon);
        icon->SendMessage(STM_SETIMAGE, kImageBitmap, reinterpret_cast<LPARAM>(m_icon.m_hObject));
    }
    CDialog::OnInitDialog();
    GotoDlgCtrl(GetDlgItem(IDOK));
    return FALSE;
}

void CScriptErrorWindow::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, CScriptErrorDlg::IDC_REPORT, m_dlg.m_strReport);
}

CScriptInputWindow::CScriptInputWindow(CScriptInputDlg& dlg) : CDialog(IDD), m_dlg(dlg)
{
    InitModalIndirect(InputTemplateOf(dlg.m_profile));
}

// Title and place come from the caller; the window is 500 x 165 pixels as
// the engine's default position assumes, and the focus starts in the edit.
BOOL CScriptInputWindow::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_dlg.title);
    MoveWindow(m_dlg.x, m_dlg.y, CScriptInputDlg::kWidth, CScriptInputDlg::kHeight);
    LayOut();
    GotoDlgCtrl(GetDlgItem(CScriptInputDlg::IDC_VALUE));
    return FALSE;
}

// Spreads the template's controls over the larger window: the buttons keep
// to the right edge, the edit runs along the bottom, the prompt fills the
// rest of the top.
void CScriptInputWindow::LayOut()
{
    CRect client;
    GetClientRect(&client);
    CRect unit(7, 14, 50, 4);  // margin, button height, button width, gap
    MapDialogRect(&unit);
    const int margin = unit.left, buttonHeight = unit.top, buttonWidth = unit.right, gap = unit.bottom;
    const int buttonLeft = client.right - margin - buttonWidth;
    if (CWnd* ok = GetDlgItem(IDOK))
        ok->MoveWindow(buttonLeft, margin, buttonWidth, buttonHeight);
    if (CWnd* cancel = GetDlgItem(IDCANCEL))
        cancel->MoveWindow(buttonLeft, margin + buttonHeight + gap, buttonWidth, buttonHeight);
    const int editTop = client.bottom - margin - buttonHeight;
    if (CWnd* edit = GetDlgItem(CScriptInputDlg::IDC_VALUE))
        edit->MoveWindow(margin, editTop, client.right - 2 * margin, buttonHeight);
    if (CWnd* prompt = GetDlgItem(CScriptInputDlg::IDC_PROMPT))
        prompt->MoveWindow(margin, margin, std::max(0, buttonLeft - 2 * margin), std::max(0, editTop - gap - margin));
}

void CScriptInputWindow::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, CScriptInputDlg::IDC_VALUE, m_dlg.value);
    DDX_Text(pDX, CScriptInputDlg::IDC_PROMPT, m_dlg.prompt);
}
