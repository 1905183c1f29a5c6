// The page layout dialog: edits with spins for margins, indents and the
// heights of the page head and foot, their switches, and a picture of the
// page that follows every change; OK hands the values to the page engine.
#include "LayoutDlg.h"

#include "Controls.h"
#include "MxCommCtrl.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "qp.h"

#include <algorithm>

namespace {

// The numbers tie the template, the message map, the data exchange and kSpins together. The two
// height labels have ids of their own because ApplyCheck enables and disables them; the other
// labels share 65535, as no code looks them up.
enum {
    IDC_TOP = 1002,
    IDC_BOTTOM = 1003,
    IDC_LEFT = 1004,
    IDC_RIGHT = 1005,
    IDC_TOP_SPIN = 1008,
    IDC_BOTTOM_SPIN = 1009,
    IDC_LEFT_SPIN = 1010,
    IDC_RIGHT_SPIN = 1011,
    IDC_HEAD_INDENT = 1027,
    IDC_HEAD_INDENT_SPIN = 1028,
    IDC_FOOT_INDENT = 1029,
    IDC_FOOT_INDENT_SPIN = 1030,
    IDC_HEAD_CHECK = 1036,
    IDC_FOOT_CHECK = 1037,
    IDC_HEAD_LABEL = 1038,
    IDC_FOOT_LABEL = 1039,
    IDC_HEAD_HEIGHT = 1020,
    IDC_HEAD_HEIGHT_SPIN = 1021,
    IDC_FOOT_HEIGHT = 1024,
    IDC_FOOT_HEIGHT_SPIN = 1026,
    IDC_PICTURE = 1034,
};

// UDS_AUTOBUDDY pairs a spin with the control created just before it, and UDS_SETBUDDYINT writes
// the position into that edit, which raises EN_CHANGE. UDS_NOTHOUSANDS keeps separators out of the
// digits.
const DWORD kSpin = UDS_AUTOBUDDY | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS | UDS_ALIGNRIGHT | WS_VISIBLE;

// The spins in field order: top, bottom, left, right, head and foot height,
// head and foot indent.
const int kSpins[8] = {IDC_TOP_SPIN, IDC_BOTTOM_SPIN, IDC_LEFT_SPIN, IDC_RIGHT_SPIN,
                       IDC_HEAD_HEIGHT_SPIN, IDC_FOOT_HEIGHT_SPIN, IDC_HEAD_INDENT_SPIN, IDC_FOOT_INDENT_SPIN};

// Adds one row of the dialog. The edit has to come directly before its spin in the item list, or
// the spin would pair with another control. With x = 12 the label starts at 12, the edit covers 54
// to 94 and the spin starts at 94.
void AddEditSpin(DLGTEMPLATEDATA& t, const char* label, int edit, int spin, short x, short y)
{
    t.items.push_back(DlgLText(label, 65535, x, static_cast<short>(y + 2), 40, 10));
    t.items.push_back(DlgEditText(edit, static_cast<short>(x + 42), y, 40, 13, ES_AUTOHSCROLL | ES_NUMBER));
    t.items.push_back(DlgControl("", spin, UPDOWN_CLASS, kSpin, static_cast<short>(x + 82), y, 10, 13));
}

}  // namespace

void RegisterLayoutTemplate()
{
    // Callers may call this before every use of the dialog; when FirstCall returns false the
    // template is not built again.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA t;
    t.nID = IDD_RPT_LAYOUT;
    t.cx = 277;
    t.cy = 138;
    t.lpszCaption = "版面设置";
    t.wPointSize = 10;
    t.items.push_back(DlgGroupBox("页边距(0.1mm)", 65535, 7, 7, 130, 70));
    AddEditSpin(t, "上：", IDC_TOP, IDC_TOP_SPIN, 12, 20);
    AddEditSpin(t, "下：", IDC_BOTTOM, IDC_BOTTOM_SPIN, 12, 34);
    AddEditSpin(t, "左：", IDC_LEFT, IDC_LEFT_SPIN, 12, 48);
    AddEditSpin(t, "右：", IDC_RIGHT, IDC_RIGHT_SPIN, 12, 62);
    AddEditSpin(t, "页眉缩进：", IDC_HEAD_INDENT, IDC_HEAD_INDENT_SPIN, 7, 84);
    AddEditSpin(t, "页脚缩进：", IDC_FOOT_INDENT, IDC_FOOT_INDENT_SPIN, 7, 98);
    t.items.push_back(DlgCheckBox("页眉", IDC_HEAD_CHECK, 145, 10, 30, 10));
    t.items.push_back(DlgLText("页眉高：", IDC_HEAD_LABEL, 178, 11, 36, 10, WS_DISABLED));
    t.items.push_back(DlgEditText(IDC_HEAD_HEIGHT, 214, 9, 40, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_DISABLED));
    t.items.push_back(DlgControl("", IDC_HEAD_HEIGHT_SPIN, UPDOWN_CLASS, kSpin | WS_DISABLED, 254, 9, 10, 13));
    t.items.push_back(DlgCheckBox("页脚", IDC_FOOT_CHECK, 145, 26, 30, 10));
    t.items.push_back(DlgLText("页脚高：", IDC_FOOT_LABEL, 178, 27, 36, 10, WS_DISABLED));
    t.items.push_back(DlgEditText(IDC_FOOT_HEIGHT, 214, 25, 40, 13, ES_AUTOHSCROLL | ES_NUMBER | WS_DISABLED));
    t.items.push_back(DlgControl("", IDC_FOOT_HEIGHT_SPIN, UPDOWN_CLASS, kSpin | WS_DISABLED, 254, 25, 10, 13));
    // The group box is just a frame: DrawPicture takes its rectangle and paints on the dialog
    // itself.
    t.items.push_back(DlgGroupBox("预览", IDC_PICTURE, 145, 42, 125, 70));
    t.items.push_back(DlgDefPushButton("确定", IDOK, 160, 117, 50, 14));
    t.items.push_back(DlgPushButton("取消", IDCANCEL, 218, 117, 50, 14));
    mx::ui::AddDialogTemplate(nullptr, t);
}

// One handler serves the eight edits, since DrawPicture reads all the spins again whichever of
// them changed.
BEGIN_MESSAGE_MAP(CRptLayoutDlg, CDialog)
ON_BN_CLICKED(IDC_HEAD_CHECK, OnHeadClicked)
ON_BN_CLICKED(IDC_FOOT_CHECK, OnFootClicked)
ON_EN_CHANGE(IDC_TOP, OnEditChange)
ON_EN_CHANGE(IDC_BOTTOM, OnEditChange)
ON_EN_CHANGE(IDC_LEFT, OnEditChange)
ON_EN_CHANGE(IDC_RIGHT, OnEditChange)
ON_EN_CHANGE(IDC_HEAD_INDENT, OnEditChange)
ON_EN_CHANGE(IDC_FOOT_INDENT, OnEditChange)
ON_EN_CHANGE(IDC_HEAD_HEIGHT, OnEditChange)
ON_EN_CHANGE(IDC_FOOT_HEIGHT, OnEditChange)
ON_WM_TIMER()
END_MESSAGE_MAP()

CRptLayoutDlg::CRptLayoutDlg(CWnd* pParent) : CDialog(IDD_RPT_LAYOUT, pParent) {}

// The base OnInitDialog runs this to fill the controls from the fields. The way back on OK goes
// through ReadSpins instead.
void CRptLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_TOP, m_nTop);
    DDX_Text(pDX, IDC_BOTTOM, m_nBottom);
    DDX_Text(pDX, IDC_LEFT, m_nLeft);
    DDX_Text(pDX, IDC_RIGHT, m_nRight);
    DDX_Text(pDX, IDC_HEAD_HEIGHT, m_nHeadHeight);
    DDX_Text(pDX, IDC_FOOT_HEIGHT, m_nFootHeight);
    DDX_Text(pDX, IDC_HEAD_INDENT, m_nHeadIndent);
    DDX_Text(pDX, IDC_FOOT_INDENT, m_nFootIndent);
    DDX_Check(pDX, IDC_HEAD_CHECK, m_bHead);
    DDX_Check(pDX, IDC_FOOT_CHECK, m_bFoot);
}

BOOL CRptLayoutDlg::OnInitDialog()
{
    // The fields must hold the engine's values before the base OnInitDialog, which copies them
    // into the controls.
    m_nTop = GetPageTopMarginNoScale();
    m_nBottom = GetPageBottomMarginNoScale();
    m_nLeft = GetPageLeftMarginNoScale();
    m_nRight = GetPageRightMarginNoScale();
    m_nHeadHeight = GetTopPageLineHeightNoScale();
    m_nFootHeight = GetBottomPageLineHeightNoScale();
    m_nHeadIndent = GetTopPageLineIndentNoScale();
    m_nFootIndent = GetBottomPageLineIndentNoScale();
    m_bHead = GetDrawPageHead();
    m_bFoot = GetDrawPageFoot();
    CDialog::OnInitDialog();
    const int values[8] = {m_nTop, m_nBottom, m_nLeft, m_nRight,
                           m_nHeadHeight, m_nFootHeight, m_nHeadIndent, m_nFootIndent};
    for (int i = 0; i < 8; ++i)
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(kSpins[i]))) {
            // The range comes before the position, because a new spin's range ends at 100 and
            // would cut a margin of 254 to 100. The limit of 500 is 50 mm; a larger stored value
            // is shown as 500.
            spin->SetRange32(0, 500);
            spin->SetPos(values[i]);
        }
    ApplyCheck(m_bHead, IDC_HEAD_HEIGHT, IDC_HEAD_HEIGHT_SPIN, true);
    ApplyCheck(m_bFoot, IDC_FOOT_HEIGHT, IDC_FOOT_HEIGHT_SPIN, false);
    // Set after the controls are filled, so the change messages raised above do not start a
    // drawing.
    m_bInit = true;
    // The picture is painted straight onto the window, which is not visible yet, so the first
    // drawing waits for a timer.
    SetTimer(1, 20);
    return TRUE;
}

// The switch of a line goes to the page engine at once (also when the
// dialog is cancelled later); its height controls follow the check.
void CRptLayoutDlg::ApplyCheck(int nCheck, int nHeightId, int nSpinId, bool bHead)
{
    if (bHead)
        IsDrawPageHead(nCheck);
    else
        IsDrawPageFoot(nCheck);
    // The casts give the list one element type, int, which the loop needs to deduce it.
    for (int id : {nHeightId, nSpinId, bHead ? int(IDC_HEAD_LABEL) : int(IDC_FOOT_LABEL)})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(nCheck ? TRUE : FALSE);
}

void CRptLayoutDlg::OnHeadClicked()
{
    int check = IsDlgButtonChecked(IDC_HEAD_CHECK) ? 1 : 0;
    ApplyCheck(check, IDC_HEAD_HEIGHT, IDC_HEAD_HEIGHT_SPIN, true);
    // Switching the head off also sets its height to 0, which OK then hands to the engine.
    // Switching it on again does not bring the old height back.
    if (!check)
        static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_HEAD_HEIGHT_SPIN))->SetPos(0);
    DrawPicture();
}

void CRptLayoutDlg::OnFootClicked()
{
    int check = IsDlgButtonChecked(IDC_FOOT_CHECK) ? 1 : 0;
    // The false selects the foot's switch and label in ApplyCheck.
    ApplyCheck(check, IDC_FOOT_HEIGHT, IDC_FOOT_HEIGHT_SPIN, false);
    if (!check)
        static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_FOOT_HEIGHT_SPIN))->SetPos(0);
    DrawPicture();
}

void CRptLayoutDlg::OnEditChange()
{
    // While the dialog is being filled, DrawPicture would read spins that have no value yet into
    // the fields.
    if (m_bInit)
        DrawPicture();
}

void CRptLayoutDlg::OnTimer(UINT_PTR nID)
{
    // Killing the timer makes the delayed first drawing happen once.
    KillTimer(nID);
    DrawPicture();
}

void CRptLayoutDlg::ReadSpins()
{
    // The order must match kSpins, as the two arrays are walked with one index. A spin that is not
    // found leaves its field unchanged.
    int* fields[8] = {&m_nTop, &m_nBottom, &m_nLeft, &m_nRight,
                      &m_nHeadHeight, &m_nFootHeight, &m_nHeadIndent, &m_nFootIndent};
    for (int i = 0; i < 8; ++i)
        if (auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(kSpins[i])))
            *fields[i] = spin->GetPos();
    m_bHead = IsDlgButtonChecked(IDC_HEAD_CHECK) ? 1 : 0;
    m_bFoot = IsDlgButtonChecked(IDC_FOOT_CHECK) ? 1 : 0;
}

// A picture of the page in the group box, in tenths of a millimetre: the
// page in its proportion, dotted lines for head and foot, and text lines.
void CRptLayoutDlg::DrawPicture()
{
    CWnd* box = GetDlgItem(IDC_PICTURE);
    if (!box)
        return;
    // The fields are refreshed here, so callers need not do it before drawing.
    ReadSpins();
    CClientDC dc(this);
    // One unit is now 0.1 mm and y grows upwards: the top of a rectangle is greater than its
    // bottom, and going down the page means subtracting.
    int mode = dc.SetMapMode(MM_LOMETRIC);
    CRect rb;
    box->GetWindowRect(&rb);
    ScreenToClient(&rb);
    dc.DPtoLP(&rb);
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    int th = tm.tmHeight + tm.tmExternalLeading;
    int pw = std::max(1, GetPageWidth()), ph = std::max(1, GetPageHeight());
    CRect page;
    // Leaves a text line for the caption at the top and 2 mm at the bottom. With top -100, th 40
    // and bottom -400 the height is -140 - (-380) = 240.
    int availH = (rb.top - th) - (rb.bottom + 20);
    int cx = (rb.left + rb.right) / 2;
    // The longer side gets the available height in both cases. For 240 units and a page of 2100 by
    // 2970 the upright picture is 169 wide and 240 high; the page on its side is 240 wide and 169
    // high.
    if (GetOrientation() == 1) {
        int w = availH * pw / ph;
        page = CRect(cx - w / 2, rb.top - th, cx + w / 2, rb.bottom + 20);
    } else {
        int w = availH, h = availH * ph / pw;
        int cy = (rb.top - th + rb.bottom + 20) / 2;
        page = CRect(cx - w / 2, cy + h / 2, cx + w / 2, cy - h / 2);
    }
    if (!m_rcPage.IsRectEmpty())
        dc.FillSolidRect(&m_rcPage, ::GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(&page, ::GetSysColor(COLOR_WINDOW));
    m_rcPage = page;
    // Factors from real tenths of a millimetre to picture units. A picture 169 wide for a page of
    // 2100 turns a left margin of 250 into 20. The unscaled page size is used because the margins
    // are unscaled too.
    double sx = static_cast<double>(page.Width()) / std::max(1, GetPageWidthNoScale());
    // Top minus bottom keeps the factor positive with y growing upwards.
    double sy = static_cast<double>(page.top - page.bottom) / std::max(1, GetPageHeightNoScale());
    int lm = static_cast<int>(m_nLeft * sx), rm = static_cast<int>(m_nRight * sx);
    int tmg = static_cast<int>(m_nTop * sy), bmg = static_cast<int>(m_nBottom * sy);
    int hh = static_cast<int>(m_nHeadHeight * sy), fh = static_cast<int>(m_nFootHeight * sy);
    int hi = static_cast<int>(m_nHeadIndent * sy), fi = static_cast<int>(m_nFootIndent * sy);
    CPen dotted(PS_DOT, 1, RGB(230, 160, 150));
    // The old pen is kept and selected again at the end, since a pen cannot be deleted while a
    // device context holds it.
    HGDIOBJ old = ::SelectObject(dc.m_hDC, dotted.m_hObject);
    if (m_bHead) {
        dc.MoveTo(page.left + lm, page.top - hi - tmg);
        dc.LineTo(page.right - rm, page.top - hi - tmg);
    }
    if (m_bFoot) {
        dc.MoveTo(page.left + lm, page.bottom + fi + bmg);
        dc.LineTo(page.right - rm, page.bottom + fi + bmg);
    }
    CPen solid(PS_SOLID, 1, RGB(0, 0, 0));
    ::SelectObject(dc.m_hDC, solid.m_hObject);
    int limit = page.bottom + fh + bmg;
    int y = page.top - hh - tmg;
    // The first text line starts 3 mm further in, like the first line of a paragraph.
    dc.MoveTo(page.left + lm + 30, y);
    dc.LineTo(page.right - rm, y);
    for (y -= 15; y > limit; y -= 15) {
        dc.MoveTo(page.left + lm, y);
        dc.LineTo(page.right - rm, y);
    }
    dc.MoveTo(page.left + lm, limit);
    dc.LineTo((page.right - rm) / 2, limit);
    ::SelectObject(dc.m_hDC, old);
    dc.SetMapMode(mode);
}

void CRptLayoutDlg::OnOK()
{
    // Takes the values as they stand now. The head and foot switches are not passed on here,
    // because ApplyCheck did that at each click; the caller paginates again after IDOK.
    ReadSpins();
    SetPageLeftMargin(m_nLeft);
    SetPageRightMargin(m_nRight);
    SetPageTopMargin(m_nTop);
    SetPageBottomMargin(m_nBottom);
    SetTopPageLineHeight(m_nHeadHeight);
    SetBottomPageLineHeight(m_nFootHeight);
    SetBottomPageLineIndent(m_nFootIndent);
    SetTopPageLineIndent(m_nHeadIndent);
    DrawPicture();
    EndDialog(IDOK);
}
