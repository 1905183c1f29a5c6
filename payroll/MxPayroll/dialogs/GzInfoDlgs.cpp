// The calendar and the parameter window of F4 and F2.
#include "GzInfoDlgs.h"
#include "GzRoundUnits.h"

#include <mutex>

#include "GzRights.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "Skin.h"
#include "UiResource.h"

// Builds two small windows from dialog templates made in code, one with a month calendar and one
// with seven pairs of label and value. Both constructors call EnsureTemplates, which registers
// both templates once, so they exist before either window is created. The parameter values go from
// the wage set record through TextsOf into m_texts, and DoDataExchange carries them on to the
// statics.
IMPLEMENT_DYNAMIC(CGzCalendarDlg, CGzDialog)
IMPLEMENT_DYNAMIC(CGzParamInfoDlg, CGzDialog)

namespace {

void EnsureTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA c;
        c.nID = IDD_GZ_CALENDAR;
        c.cx = 150;
        c.cy = 110;
        c.lpszCaption = "日历";
        c.items = {DlgControl("", IDC_GZ_CALENDAR, MONTHCAL_CLASS, WS_TABSTOP, 4, 4, 142, 102)};
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);

        DLGTEMPLATEDATA p;
        p.nID = IDD_GZ_PARAMINFO;
        p.cx = 150;
        p.cy = 104;
        p.lpszCaption = "参数信息";
        const struct
        {
            const char* label;
            int id;
        } rows[] = {{"是否扣零：", IDC_GZ_PARAM_KOUL}, {"扣零值：", IDC_GZ_PARAM_KOUVAL}, {"是否代扣税：", IDC_GZ_PARAM_KOUS}, {"是否银行代发：", IDC_GZ_PARAM_BANK}, {"部门编号：", IDC_GZ_PARAM_DEPT}, {"人员编号长度：", IDC_GZ_PARAM_PERSONLEN}, {"人员帐号长度：", IDC_GZ_PARAM_ACCOUNTLEN}};
        // Rows are 13 units apart from 8 on, so the seventh starts at 86 and ends at 96, inside
        // the height of 104. A further row needs a taller template.
        short y = 8;
        for (const auto& r : rows) {
            p.items.push_back(DlgRText(r.label, -1, 6, y, 66, 10));
            p.items.push_back(DlgLText("", r.id, 76, y, 68, 10));
            y = static_cast<short>(y + 13);
        }
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), p);
    });
}

CString YesNo(BOOL b) { return b ? "是" : "否"; }

CString Number(LONG n)
{
    CString s;
    s.Format("%d", static_cast<int>(n));
    return s;
}

}  // namespace

// ---- calendar --------------------------------------------------------------

CGzCalendarDlg::CGzCalendarDlg(CWnd* pParent) : CGzDialog(IDD_GZ_CALENDAR, pParent) { EnsureTemplates(); }

BOOL CGzCalendarDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    const COLORREF back = IsHighColorDisplay() ? CSkin::GetColor("BACK_COLOR", RGB(153, 205, 240)) : ::GetSysColor(COLOR_BTNFACE);
    if (CWnd* cal = GetDlgItem(IDC_GZ_CALENDAR)) {
        // MCSC_BACKGROUND is the area around the months and MCSC_MONTHBK the area within one; both
        // get the same colour so that no border shows between them.
        cal->SendMessage(MCM_SETCOLOR, MCSC_BACKGROUND, static_cast<LPARAM>(back));
        cal->SendMessage(MCM_SETCOLOR, MCSC_MONTHBK, static_cast<LPARAM>(back));
    }
    return TRUE;
}

LRESULT CGzCalendarDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Returning without the base keeps the default close handling from running, so the window and
    // the month it shows survive until it is shown again.
    if (message == WM_CLOSE) {
        ShowWindow(SW_HIDE);
        return 0;
    }
    return CGzDialog::WindowProc(message, wParam, lParam);
}

// ---- parameter window --------------------------------------------------------

CGzParamInfoDlg::CGzParamInfoDlg(CWnd* pParent) : CGzDialog(IDD_GZ_PARAMINFO, pParent) { EnsureTemplates(); }

CGzParamInfoDlg::Texts CGzParamInfoDlg::TextsOf(const _GzAccountInfo& a)
{
    Texts t;
    t.sKoul = YesNo(a.bKoul);
    // The unit is looked up only when bKoul is set. Without it the text is "不扣零"; with it, a value
    // that matches no unit leaves the text empty.
    const GzRoundUnit* unit = a.bKoul ? GzRoundUnitOf(a.lKouVal) : nullptr;
    t.sKouVal = !a.bKoul ? CString("不扣零") : unit ? CString(unit->lpszCaption)
                                                    : CString();
    t.sKous = YesNo(a.bKous);
    t.sBank = YesNo(a.bBank);
    t.sDept = Number(a.lDeptOrder);
    t.sPersonLen = Number(a.lPersonLen);
    t.sAccountLen = Number(a.lAccountLen);
    return t;
}

BOOL CGzParamInfoDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    // With no current wage set the texts stay as they are, empty in a new object. This runs once
    // for each creation of the window, so showing it again after a close does not read the record
    // anew.
    if (const _GzAccountInfo* a = GetCurrentWageSet())
        m_texts = TextsOf(*a);
    UpdateData(FALSE);
    return TRUE;
}

void CGzParamInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_GZ_PARAM_KOUL, m_texts.sKoul);
    DDX_Text(pDX, IDC_GZ_PARAM_KOUVAL, m_texts.sKouVal);
    DDX_Text(pDX, IDC_GZ_PARAM_KOUS, m_texts.sKous);
    DDX_Text(pDX, IDC_GZ_PARAM_BANK, m_texts.sBank);
    DDX_Text(pDX, IDC_GZ_PARAM_DEPT, m_texts.sDept);
    DDX_Text(pDX, IDC_GZ_PARAM_PERSONLEN, m_texts.sPersonLen);
    DDX_Text(pDX, IDC_GZ_PARAM_ACCOUNTLEN, m_texts.sAccountLen);
}

LRESULT CGzParamInfoDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_CLOSE) {
        ShowWindow(SW_HIDE);
        return 0;
    }
    return CGzDialog::WindowProc(message, wParam, lParam);
}
