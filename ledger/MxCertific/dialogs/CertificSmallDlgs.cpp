// The four small voucher dialogs: their templates, registered in code, and
// their start and OK steps (the posted-voucher check of the reversal, the
// overdraft wording, the page spin, the padded account list).
#include "CertificSmallDlgs.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "GetData.h"
#include "MqCwDB.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NumberFormat.h"
#include "UiResource.h"

namespace {

// The face of the account list: ASCII one column, a Chinese character two,
// so padding by bytes lines the columns up.
constexpr const char* kFixedFace = "WenQuanYi Micro Hei Mono";

// Whichever of the four dialogs is constructed first registers all four templates; later
// constructors return at the guard. Running in the constructor body is early enough, since the
// base class is given only the id and the template is needed when the dialog is created.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    // A drop-down list takes no typed text, so OnOK can rely on the form of the entries it takes
    // apart. The height of 120 given to the combo boxes below includes the opened list.
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    {
        using D = CExpendCertificDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 202;
        d.cy = 89;
        d.lpszCaption = "冲销凭证";
        d.items = {
            DlgGroupBox("请选择进行冲销的凭证", IDC_STATIC, 7, 5, 188, 60),
            DlgLText("月   份", IDC_STATIC, 22, 21, 36, 10),
            DlgComboBox(D::IDC_MONTH, 64, 19, 110, 120, list),
            DlgLText("凭证类别", IDC_STATIC, 22, 36, 36, 10),
            DlgComboBox(D::IDC_SIGN, 64, 34, 110, 120, list),
            DlgLText("凭证号", IDC_STATIC, 22, 51, 36, 10),
            DlgEditText(D::IDC_REGID, 64, 49, 110, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("确定", IDOK, 88, 70, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 145, 70, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = COverdraftPromptDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 206;
        d.cy = 121;
        d.lpszCaption = "资金赤字提示";
        // The three texts with ids start empty and are filled in OnInitDialog. Yes is IDOK and No
        // is IDCANCEL, so the caller reads the answer from the result of DoModal.
        d.items = {
            DlgLText("科    目:", IDC_STATIC, 14, 14, 40, 10),
            DlgLText("", D::IDC_CODE, 56, 14, 50, 10),
            DlgLText("", D::IDC_NAME, 108, 14, 90, 10),
            DlgLText("科目余额:", IDC_STATIC, 14, 32, 40, 10),
            DlgEditText(D::IDC_BALANCE, 56, 30, 100, 12, ES_AUTOHSCROLL | ES_READONLY | WS_BORDER),
            DlgLText("(注: 此余额包括未记帐凭证金额)", IDC_STATIC, 14, 50, 180, 10),
            DlgLText("", D::IDC_QUESTION, 14, 70, 185, 10),
            DlgDefPushButton("是(&Y)", IDOK, 42, 96, 50, 14, WS_TABSTOP),
            DlgPushButton("否(&N)", IDCANCEL, 112, 96, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CFindSubPageDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 138;
        d.cy = 61;
        d.lpszCaption = "查找分单";
        // UDS_SETBUDDYINT makes the spin write its position into the edit field, and UDS_WRAP
        // leads from the last page back to the first. There is no UDS_AUTOBUDDY, so OnInitDialog
        // names the edit field itself.
        const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_WRAP | WS_VISIBLE;
        d.items = {
            DlgLText("请输入分单的编号:", IDC_STATIC, 10, 14, 72, 10),
            DlgEditText(D::IDC_PAGE, 84, 12, 36, 12, ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | WS_TABSTOP),
            DlgControl("", D::IDC_SPIN, UPDOWN_CLASS, spin, 120, 12, 10, 12),
            DlgDefPushButton("确定", IDOK, 14, 38, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 74, 38, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
    {
        using D = CChooseCodeDlg;
        DLGTEMPLATEDATA d;
        d.nID = D::IDD;
        d.dwStyle |= DS_CENTER;
        d.cx = 216;
        d.cy = 119;
        d.lpszCaption = "请选择科目";
        // The header's spacing matches FormatLine: the name starts at column 16 (8 for four
        // characters plus 8 spaces) and the mnemonic at column 40 (16 + 8 + 16). Change the two
        // together.
        d.items = {
            DlgLText("系统发现多个满足要求的科目，请选择您要输入的科目：", IDC_STATIC, 7, 7, 202, 10),
            DlgLText("科目编码        科目名称                助记符", D::IDC_HEADER, 9, 20, 200, 10),
            DlgListBox(D::IDC_CODES, 7, 31, 202, 62, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("OK", IDOK, 83, 99, 50, 14, WS_TABSTOP),
            DlgPushButton("取消", IDCANCEL, 159, 99, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    }
}

}  // namespace

// ---- CExpendCertificDlg ---------------------------------------------------------------

CExpendCertificDlg::CExpendCertificDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

CExpendCertificDlg::~CExpendCertificDlg() = default;

void CExpendCertificDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SIGN, m_comboSign);
    DDX_Control(pDX, IDC_MONTH, m_comboMonth);
    DDX_Text(pDX, IDC_REGID, m_strRegId);
}

// The twelve months of the logon year (the first selected) and one entry
// "code  name" per cached voucher type, in cache order.
BOOL CExpendCertificDlg::OnInitDialog()
{
    // Attaches the combo boxes through DoDataExchange, so it has to run before they are filled.
    CMxQueryDialog::OnInitDialog();
    CGetData::InitMonthCombox(&m_comboMonth, nullptr, g_tmLogonTime.wYear, CString());
    const int n = CGetData::m_csaSignTable.GetSize();
    for (int i = 0; i < n; ++i) {
        CString entry;
        // The name table may be shorter than the code table; such a type is listed with its code
        // and an empty name. OnOK gets the code back out of this text.
        entry.Format("%s  %s", CGetData::m_csaSignTable[i].GetString(),
                     i < CGetData::m_csaSignNameTable.GetSize() ? CGetData::m_csaSignNameTable[i].GetString() : "");
        m_comboSign.AddString(entry);
    }
    // With no cached types nothing gets selected, and OnOK then works with an empty type.
    m_comboSign.SetCurSel(0);
    return TRUE;
}

// Only a posted voucher of the chosen month, type and number is taken.
void CExpendCertificDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    // Trimmed first, so a number of blanks only is refused as empty.
    m_strRegId.Trim();
    if (m_strRegId.IsEmpty()) {
        AfxMessageBox("请填入要冲销的凭证号", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CString month;
    // GetLBText needs a valid index. Without a selection the text stays empty and the period below
    // becomes 0.
    if (m_comboMonth.GetCurSel() >= 0)
        m_comboMonth.GetLBText(m_comboMonth.GetCurSel(), month);
    month.Trim();
    // The month is the last two characters of the entry: one ending in "03" gives 3.
    m_nPeroid = std::atoi(month.Right(2).GetString());
    // Read as decimal, so leading zeros do not matter: "0012" looks for voucher 12.
    m_lRegId = static_cast<LONG>(std::strtol(m_strRegId.GetString(), nullptr, 10));
    CString sign;
    if (m_comboSign.GetCurSel() >= 0)
        m_comboSign.GetLBText(m_comboSign.GetCurSel(), sign);
    CGetData::GetCode_Separator(sign, m_strSign);

    // Period, number and type are already in the members here, so they hold the operator's choice
    // on both paths that end with IDOK, including this one without a selectable database.
    if (!g_pDB || !g_lpszMqZwDBName || !g_pDB->DBSelect(g_lpszMqZwDBName)) {
        EndDialog(IDOK);
        return;
    }
    // The %s has no quotation marks around it because SQLQuote supplies them. The cast makes the
    // LONG match %d in the variable argument list.
    CString where;
    where.Format("byPeroid = %d AND sSign = %s AND lRegId = %d", m_nPeroid, CMqCwDB::SQLQuote(m_strSign).GetString(),
                 static_cast<int>(m_lRegId));
    _RegMainInfo** rows = nullptr;
    LONG count = 0;
    // Only whether a row exists matters, so the answer is kept as a bool and the buffers are
    // released on either outcome; rows must not be used after that. A failed query counts as not
    // found, and the dialog stays open for another number.
    const bool found = g_pDB->RegMain_GetInfo(rows, count, where) == 0 && count > 0;
    g_pDB->RegMain_ReleaseAllBuffer();
    if (!found) {
        AfxMessageBox("所选的凭证不存在", MB_OK | MB_ICONINFORMATION);
        return;
    }
    EndDialog(IDOK);
}

// ---- COverdraftPromptDlg --------------------------------------------------------------

COverdraftPromptDlg::COverdraftPromptDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

COverdraftPromptDlg::~COverdraftPromptDlg() = default;

// The class has no data exchange of its own: the caller sets the members before DoModal, and they
// are written to the controls once, here.
BOOL COverdraftPromptDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetDlgItemText(IDC_QUESTION,
                   m_bCash ? "此现金科目已出现资金赤字,输入是否正确?" : "此银行科目已出现资金赤字,输入是否正确?");
    SetDlgItemText(IDC_CODE, m_strCode);
    SetDlgItemText(IDC_NAME, m_strName);
    CString balance;
    // The amount goes from ten-thousandths to a number and then to text with two places: an int64
    // of -1234500 is -123.45.
    ftoaWithSap(COleCurrency(m_cyBalance).GetDouble(), 2, balance);
    SetDlgItemText(IDC_BALANCE, balance);
    return TRUE;
}

// ---- CFindSubPageDlg ------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFindSubPageDlg, CMxQueryDialog)
ON_WM_HELPINFO()
END_MESSAGE_MAP()

CFindSubPageDlg::CFindSubPageDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

CFindSubPageDlg::~CFindSubPageDlg() = default;

void CFindSubPageDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN, m_spinPage);
    DDX_Text(pDX, IDC_PAGE, m_nPage);
}

BOOL CFindSubPageDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The order matters. The buddy must be known before SetPos, which writes the page into it, and
    // the range must be set before the position, because an up-down control starts with the range
    // 0 to 100 and would cut page 120 of 150 to 100.
    m_spinPage.SetBuddy(GetDlgItem(IDC_PAGE));
    m_spinPage.SetRange32(1, m_nPageCount);
    m_spinPage.SetPos(m_nPage);
    return TRUE;
}

// F1 opens no help here.
BOOL CFindSubPageDlg::OnHelpInfo(HELPINFO*) { return TRUE; }

// ---- CChooseCodeDlg -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CChooseCodeDlg, CMxQueryDialog)
ON_LBN_DBLCLK(CChooseCodeDlg::IDC_CODES, OnDblclkCodes)
END_MESSAGE_MAP()

CChooseCodeDlg::CChooseCodeDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplates(); }

CChooseCodeDlg::~CChooseCodeDlg() = default;

// Code and name are padded together, not each alone. Code "1001" gets 12 spaces, and the mnemonic
// follows at byte 40. A code of 20 bytes is not cut: it pushes the name to byte 20, but the
// mnemonic stays at 40 while both together take no more than 40 bytes.
CString CChooseCodeDlg::FormatLine(const _CodeInfo& code)
{
    CString head, line;
    head.Format("%-16s%s", code.sCode, code.sCodeName);
    line.Format("%-40s%s", head.GetString(), code.sHelp);
    return line;
}

void CChooseCodeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CODES, m_listCodes);
}

BOOL CChooseCodeDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // 11 pixels: a byte is 6 pixels wide, so a line of 40 bytes and a
    // mnemonic fits the list.
    LOGFONT lf{};
    // A negative height asks for the height of the characters, without the internal leading of the
    // cell.
    lf.lfHeight = -11;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", kFixedFace);
    // The controls use the font without owning it, so it is a member that lives as long as the
    // dialog. The header gets the same font, or its columns would not stand over those of the
    // list. If the font cannot be created, both keep the dialog's font.
    if (m_fontFixed.CreateFontIndirect(&lf)) {
        m_listCodes.SetFont(&m_fontFixed);
        GetDlgItem(IDC_HEADER)->SetFont(&m_fontFixed);
    }
    // Cancel is hidden, not removed, so the control still exists in the dialog.
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    // A null candidate still gets an empty line, and the list is created without LBS_SORT, so a
    // line's index equals its index in m_arrCodes. m_nSelect depends on that both here and in
    // OnOK.
    for (int i = 0; i < m_arrCodes.GetSize(); ++i)
        m_listCodes.AddString(m_arrCodes[i] ? FormatLine(*m_arrCodes[i]).GetString() : "");
    m_listCodes.SetCurSel(m_nSelect);
    return TRUE;
}

// The index stays as it was when no line is selected, so the caller never
// reads before the first candidate.
void CChooseCodeDlg::OnOK()
{
    const int sel = m_listCodes.GetCurSel();
    if (sel >= 0)
        m_nSelect = sel;
    EndDialog(IDOK);
}

// LBS_NOTIFY in the template lets the list report the double click; the clicked line is already
// selected by then, so OnOK takes it.
void CChooseCodeDlg::OnDblclkCodes() { OnOK(); }
