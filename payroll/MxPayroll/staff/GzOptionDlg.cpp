// The roster's options.
#include "GzOptionDlg.h"

#include <mutex>

#include "GzFormulaText.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

namespace {

// Registers the options template once per process; the constructor calls it before the window is
// created. WS_GROUP on the first radio button of each pair splits the four into two independent
// choices: typed or generated codes, and zeros or a prefix.
void EnsureTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA t;
        t.nID = IDD_GZ_OPTIONS;
        t.cx = 300;
        t.cy = 200;
        t.lpszCaption = "选项设置";
        t.items = {
            DlgGroupBox("员工编号设置", -1, 6, 4, 288, 82),
            DlgAutoRadio("直接输入职工编码", IDC_GZ_OPT_TYPED, 12, 16, 90, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("自动生成职工编码", IDC_GZ_OPT_AUTO, 110, 16, 90, 10),
            DlgAutoRadio("自动编号，长度不足时前端补零。", IDC_GZ_OPT_ZEROS, 20, 32, 200, 10, WS_GROUP | WS_TABSTOP),
            DlgAutoRadio("自动编号，以下列字符开头。长度不足时中间补零。", IDC_GZ_OPT_PREFIXED, 20, 46, 220, 10),
            DlgEditText(IDC_GZ_OPT_PREFIX, 32, 62, 80, 13, ES_AUTOHSCROLL | WS_TABSTOP),
            DlgLText("编码长度:", -1, 130, 64, 40, 10),
            DlgLText("", IDC_GZ_OPT_LENGTH, 172, 64, 30, 10),
            DlgGroupBox("显示/隐藏列", -1, 6, 90, 288, 104),
            DlgListBox(IDC_GZ_OPT_COLUMNS, 12, 102, 140, 86, LBS_MULTIPLESEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgLText("    隐藏时，该行宽度被设为零，这样您就可以只浏览或打印您感兴趣的信息。", -1, 160, 102, 128, 40),
            DlgPushButton("显示全部(&A)", IDC_GZ_OPT_ALL, 160, 148, 60, 14, WS_TABSTOP),
            DlgDefPushButton("确定(&Y)", IDOK, 228, 148, 60, 14, WS_TABSTOP),
            DlgPushButton("取消(&N)", IDCANCEL, 228, 168, 60, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), t);
    });
}

}  // namespace

// Tests the prefix against the code length. For length 6, "AB" passes silently, "ABCD" passes with
// bAsk set (4 >= 6 - 2), "ABCDEF" is refused for leaving no digit, and "1A" is refused for its
// first character. bAsk is cleared first, so it is false with every refusal.
CString GzCheckCodePrefix(const CString& prefix, int nCodeLength, bool& bAsk)
{
    bAsk = false;
    // The emptiness test comes first because an empty prefix has no character 0 to look at.
    if (!prefix.IsEmpty() && prefix[0] >= '0' && prefix[0] <= '9')
        return "预设前缀不能以数字开头！";
    // The prefix must leave room for at least one digit of the number.
    if (prefix.GetLength() >= nCodeLength && !prefix.IsEmpty()) {
        CString t;
        t.Format("前缀长度不能大于编码长度%d.", nCodeLength);
        return t;
    }
    bAsk = prefix.GetLength() >= nCodeLength - 2;
    return "";
}

CGzOptionDlg::CGzOptionDlg(CWnd* pParent) : CGzDialog(IDD_GZ_OPTIONS, pParent) { EnsureTemplate(); }

void CGzOptionDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GZ_OPT_COLUMNS, m_columns);
}

// Shows the values the caller put into the members before DoModal. Enable comes last, as it reads
// the radio buttons checked here.
BOOL CGzOptionDlg::OnInitDialog()
{
    CGzDialog::OnInitDialog();
    CheckDlgButton(m_bAuto ? IDC_GZ_OPT_AUTO : IDC_GZ_OPT_TYPED, BST_CHECKED);
    CheckDlgButton(m_bZeros ? IDC_GZ_OPT_ZEROS : IDC_GZ_OPT_PREFIXED, BST_CHECKED);
    SetDlgItemText(IDC_GZ_OPT_PREFIX, m_strPrefix);
    CString length;
    length.Format("%d", m_nCodeLength);
    SetDlgItemText(IDC_GZ_OPT_LENGTH, length);
    for (std::size_t i = 0; i < m_captions.size(); ++i) {
        m_columns.AddString(m_captions[i]);
        // Character i of m_strColumns belongs to caption i, and 'Y' selects it. A string shorter
        // than the captions leaves the rest unselected: "YN" with three captions selects the first
        // only. The length test also keeps the index inside the string.
        m_columns.SetSel(static_cast<int>(i), i < static_cast<std::size_t>(m_strColumns.GetLength()) &&
                                                  m_strColumns[static_cast<int>(i)] == 'Y');
    }
    Enable();
    return TRUE;
}

// Derives the enabled state from the radio buttons alone, so it can be called after any click. The
// zeros and prefix choices need generated codes; the prefix text needs both generated codes and
// the prefix choice.
void CGzOptionDlg::Enable()
{
    const bool autoId = IsDlgButtonChecked(IDC_GZ_OPT_AUTO) != 0;
    const bool prefixed = IsDlgButtonChecked(IDC_GZ_OPT_PREFIXED) != 0;
    for (UINT id : {IDC_GZ_OPT_ZEROS, IDC_GZ_OPT_PREFIXED})
        if (CWnd* w = GetDlgItem(static_cast<int>(id)))
            w->EnableWindow(autoId);
    if (CWnd* w = GetDlgItem(IDC_GZ_OPT_PREFIX))
        w->EnableWindow(autoId && prefixed);
}

BOOL CGzOptionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // The four radio buttons have consecutive ids, 1036 to 1039, so one range test covers them.
    // Renumbering them, or putting another control's id in between, would break it.
    if (id >= IDC_GZ_OPT_TYPED && id <= IDC_GZ_OPT_PREFIXED && HIWORD(wParam) == BN_CLICKED) {
        Enable();
        return TRUE;
    }
    if (id == IDC_GZ_OPT_ALL) {
        for (int i = 0; i < m_columns.GetCount(); ++i)
            m_columns.SetSel(i, TRUE);
        return TRUE;
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// Runs all checks before it touches the result members, so a refusal or a "no" leaves them as the
// caller set them and the dialog open.
void CGzOptionDlg::OnOK()
{
    CString typed;
    GetDlgItemText(IDC_GZ_OPT_PREFIX, typed);
    CString prefix = TrimmedText(typed);
    // The trimmed text is written back so that the user sees the prefix that is being checked.
    SetDlgItemText(IDC_GZ_OPT_PREFIX, prefix);
    bool ask = false;
    const CString refusal = GzCheckCodePrefix(prefix, m_nCodeLength, ask);
    if (!refusal.IsEmpty()) {
        AfxMessageBox(refusal, MB_OK | MB_ICONSTOP);
        // A refusal is given only for a prefix that is not empty, so character 0 exists. A prefix
        // starting with a digit is cleared; one that is too long stays, to be shortened.
        if (prefix[0] >= '0' && prefix[0] <= '9')
            SetDlgItemText(IDC_GZ_OPT_PREFIX, "");
        GetDlgItem(IDC_GZ_OPT_PREFIX)->SetFocus();
        return;
    }
    if (ask && AfxMessageBox("前缀长度几乎等于编码允许的最大长度，这样的话能增加的员工人数就可能很有限。\n\n"
                             "您要确认而不作任何修改？",
                             MB_YESNO | MB_ICONQUESTION) != IDYES) {
        GetDlgItem(IDC_GZ_OPT_PREFIX)->SetFocus();
        return;
    }
    CString columns;
    // Builds the string OnInitDialog reads, one letter per list entry in list order: the first and
    // third of three selected give "YNY".
    for (int i = 0; i < m_columns.GetCount(); ++i)
        columns += m_columns.GetSel(i) > 0 ? "Y" : "N";
    // Without any 'Y' every listed column would be hidden, so the user has to confirm that.
    if (columns.Find('Y') < 0 &&
        AfxMessageBox("当前操作将隐藏除了指示列之外全部的列，确实要这样做吗？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_bAuto = IsDlgButtonChecked(IDC_GZ_OPT_AUTO) != 0;
    m_bZeros = IsDlgButtonChecked(IDC_GZ_OPT_ZEROS) != 0;
    m_strPrefix = prefix;
    m_strColumns = columns;
    EndDialog(IDOK);
}
