// The balance-table print dialog: its template, the level spins over the code
// scheme, the month lists of the login year, the layout list from the layout
// table, and print or preview: the lines built in memory, the layout's
// template, the unit, time, operator and month texts, then the report.
#include "LeftItemDPrintDlg.h"

#include <string>
#include <vector>

#include "BookWindows.h"
#include "BooksShared.h"
#include "GetData.h"
#include "LeftPrintLines.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "OleDateTime.h"
#include "Report.h"
#include "ReportGlue.h"
#include "UiResource.h"
#include "WaitDlg.h"

namespace {

using D = CLeftItemDPrintDlg;
constexpr const char kTitle[] = "翎澈财务软件";

void RegisterTemplate()
{
    // Called by each constructor, but the template is added only once.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 262;
    d.cy = 140;
    d.lpszCaption = "余额表打印";
    // The code boxes are read-only, so a code can only come from the picker and always passes
    // through Pick.
    const DWORD code = ES_AUTOHSCROLL | ES_READONLY | WS_BORDER;
    const DWORD level = ES_NUMBER | ES_READONLY | WS_BORDER | WS_TABSTOP;
    // UDS_AUTOBUDDY takes the window just before the spin in the order of creation, so each spin
    // must directly follow its level box in the list below.
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | WS_VISIBLE;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    d.items = {
        DlgGroupBox("科目范围", IDC_STATIC, 7, 4, 248, 42),
        DlgLText("起始科目：", IDC_STATIC, 14, 16, 42, 10),
        DlgEditText(D::IDC_START_CODE, 58, 14, 70, 12, code),
        DlgPushButton("VIEW", D::IDC_PICK_START, 130, 14, 16, 12, WS_TABSTOP),
        DlgLText("结束科目：", IDC_STATIC, 14, 31, 42, 10),
        DlgEditText(D::IDC_END_CODE, 58, 29, 70, 12, code),
        DlgPushButton("VIEW", D::IDC_PICK_END, 130, 29, 16, 12, WS_TABSTOP),
        DlgGroupBox("级次范围", IDC_STATIC, 7, 48, 118, 30),
        DlgLText("级次：", IDC_STATIC, 12, 61, 24, 10),
        DlgEditText(D::IDC_FIRST_GRADE, 36, 59, 26, 12, level),
        DlgControl("", D::IDC_SPIN_FIRST, UPDOWN_CLASS, spin, 62, 59, 10, 12),
        DlgLText("--", IDC_STATIC, 75, 61, 10, 10),
        DlgEditText(D::IDC_LAST_GRADE, 86, 59, 26, 12, level),
        DlgControl("", D::IDC_SPIN_LAST, UPDOWN_CLASS, spin, 112, 59, 10, 12),
        DlgGroupBox("月份范围", IDC_STATIC, 129, 48, 126, 30),
        DlgLText("月份:", IDC_STATIC, 133, 61, 20, 10),
        DlgComboBox(D::IDC_BEGIN_MONTH, 153, 59, 49, 120, list),
        DlgComboBox(D::IDC_END_MONTH, 204, 59, 49, 120, list),
        DlgGroupBox("帐页格式", IDC_STATIC, 7, 80, 248, 30),
        DlgComboBox(D::IDC_LAYOUT, 14, 92, 90, 80, list),
        DlgLText("", D::IDC_PROGRESS, 110, 94, 130, 10),
        DlgPushButton("打印", D::IDC_PRINT, 20, 118, 60, 14, WS_TABSTOP),
        DlgPushButton("打印预览", D::IDC_PREVIEW, 100, 118, 60, 14, WS_TABSTOP),
        DlgPushButton("退出", IDCANCEL, 180, 118, 60, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// Ends the wait window on every way out of a print.
struct CWaitWindow
{
    explicit CWaitWindow(const char* caption) { StartWaitDlg(MX_THIS_MODULE(), caption); }
    ~CWaitWindow() { End(); }
    // May be called early, before a message box or the report appears. The flag keeps the
    // destructor from ending the wait window a second time.
    void End()
    {
        if (m_bOn)
            EndWaitDlg();
        m_bOn = false;
    }
    bool m_bOn = true;
};

}  // namespace

BEGIN_MESSAGE_MAP(CLeftItemDPrintDlg, CMxQueryDialog)
ON_BN_CLICKED(CLeftItemDPrintDlg::IDC_PICK_START, OnButtonStartAccount)
ON_BN_CLICKED(CLeftItemDPrintDlg::IDC_PICK_END, OnButtonEndAccount)
ON_BN_CLICKED(CLeftItemDPrintDlg::IDC_PRINT, OnButtonPrint)
ON_BN_CLICKED(CLeftItemDPrintDlg::IDC_PREVIEW, OnButtonPreview)
END_MESSAGE_MAP()

CLeftItemDPrintDlg::CLeftItemDPrintDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent) { RegisterTemplate(); }

// Only the two codes are exchanged as text. Levels, months and layout are read straight from their
// controls when printing.
void CLeftItemDPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN_FIRST, m_spinFirst);
    DDX_Control(pDX, IDC_SPIN_LAST, m_spinLast);
    DDX_Control(pDX, IDC_BEGIN_MONTH, m_comboBeginMonth);
    DDX_Control(pDX, IDC_END_MONTH, m_comboEndMonth);
    DDX_Control(pDX, IDC_LAYOUT, m_comboLayout);
    DDX_Control(pDX, IDC_PICK_START, m_btnStart);
    DDX_Control(pDX, IDC_PICK_END, m_btnEnd);
    DDX_Text(pDX, IDC_START_CODE, m_strStartCode);
    DDX_Text(pDX, IDC_END_CODE, m_strEndCode);
}

BOOL CLeftItemDPrintDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    m_spinFirst.SetBuddy(GetDlgItem(IDC_FIRST_GRADE));
    m_spinLast.SetBuddy(GetDlgItem(IDC_LAST_GRADE));
    // UDS_SETBUDDYINT makes each SetPos write the number into the level box, so a scheme of 5
    // levels shows 1 and 5 without further code. The ranges come first because the positions are
    // held within them.
    if (const int levels = mx::books::AccountLevels(); levels > 0) {
        m_spinFirst.SetRange32(1, levels);
        m_spinLast.SetRange32(1, levels);
        m_spinFirst.SetPos(1);
        m_spinLast.SetPos(levels);
    }
    CString login;
    login.Format("%d.%02d", static_cast<int>(g_tmLogonTime.wYear), static_cast<int>(g_tmLogonTime.wMonth));
    CGetData::InitMonthCombox(&m_comboBeginMonth, &m_comboEndMonth, g_tmLogonTime.wYear, login);
    // The list follows the order of LeftPrintLayouts, and PrintOrPreview uses the chosen position
    // as the subscript into the same table. Sorting or filtering the list would select the wrong
    // layout.
    for (const auto& layout : mx::books::LeftPrintLayouts())
        m_comboLayout.AddString(layout.pszName);
    m_comboLayout.SetCurSel(0);
    return TRUE;
}

// Changes the member it is given, then shows both codes. After a cancelled picker the write-back
// only repeats the old values, and nothing typed can be lost in read-only boxes.
void CLeftItemDPrintDlg::Pick(CString& code)
{
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        code = dlg.m_strCode;
    UpdateData(FALSE);
}

void CLeftItemDPrintDlg::OnButtonStartAccount() { Pick(m_strStartCode); }
void CLeftItemDPrintDlg::OnButtonEndAccount() { Pick(m_strEndCode); }
void CLeftItemDPrintDlg::OnButtonPrint() { PrintOrPreview(0); }

void CLeftItemDPrintDlg::OnButtonPreview()
{
    UpdateData(TRUE);
    PrintOrPreview(1);
}

// Gathers the conditions, builds the lines, fills the report and hands it over. Each early return
// gives FALSE and lets the destructor of wait close the wait window.
BOOL CLeftItemDPrintDlg::PrintOrPreview(int bPreview)
{
    CWaitWindow wait(bPreview ? "打印预览" : "查找打印数据...");
    // Needed twice: its begin date gives the starting month here, and its unit name goes into the
    // bottom title later.
    _zAccountMInfo set{};
    if (!mx::books::SelectAccountSet() || !mx::books::ReadAccountSetRow(set))
        return FALSE;
    mx::books::CLeftPrintQuery q;
    // A set begun in April gives 4. An invalid date has no month of 1 or more, so it counts as
    // January.
    q.nStartMonth = COleDateTime(set.dtBegin).GetMonth();
    if (q.nStartMonth < 1)
        q.nStartMonth = 1;
    // A code not picked is the first or last code of the chart.
    if (!m_strStartCode.IsEmpty() && !m_strEndCode.IsEmpty()) {
        // With both codes picked the chart need not be read.
        m_strFirstCode = m_strStartCode;
        m_strLastCode = m_strEndCode;
    } else {
        std::vector<std::string> ends;
        bool found = false;
        if (MqCwQueryRow(g_pDB, "SELECT MIN(sCode), MAX(sCode) FROM Code WHERE lId > 0", ends, &found) && found &&
            ends.size() >= 2) {
            // Each end is replaced on its own: with "1002" picked as the start and no end, the
            // range runs from "1002" to the largest code.
            m_strFirstCode = m_strStartCode.IsEmpty() ? CString(ends[0].c_str()) : m_strStartCode;
            m_strLastCode = m_strEndCode.IsEmpty() ? CString(ends[1].c_str()) : m_strEndCode;
        }
    }
    q.strFirstCode = m_strFirstCode;
    q.strLastCode = m_strLastCode;
    // The level boxes are read-only, so the spin positions are the levels shown.
    q.nFirstGrade = m_spinFirst.GetPos();
    q.nLastGrade = m_spinLast.GetPos();
    const int first = m_comboBeginMonth.GetCurSel(), last = m_comboEndMonth.GetCurSel();
    if (first < 0 || last < 0)
        return FALSE;
    // The item data holds the month's number; the position in the list need not equal it.
    q.nFirstMonth = static_cast<int>(m_comboBeginMonth.GetItemData(first));
    q.nLastMonth = static_cast<int>(m_comboEndMonth.GetItemData(last));
    q.nLayout = m_comboLayout.GetCurSel();

    std::vector<std::vector<CString>> lines;
    CString firstCode;
    const mx::books::ELeftPrint built = mx::books::BuildLeftPrintLines(q, lines, &firstCode);
    if (built == mx::books::ELeftPrint::ReadFailed) {
        // The wait window goes first so that it does not stay up while the message waits for an
        // answer.
        wait.End();
        MessageBox("读取帐簿数据失败", kTitle, MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    // Any other result that is not Done ends without a message.
    if (built != mx::books::ELeftPrint::Done)
        return FALSE;

    const auto& layout = mx::books::LeftPrintLayouts()[static_cast<std::size_t>(q.nLayout)];
    std::vector<std::string> texts;
    // The table is flattened row by row into one list, as the report takes a plain array of cells:
    // 3 lines of 10 columns make 30 texts.
    texts.reserve(lines.size() * static_cast<std::size_t>(layout.Columns()));
    for (const auto& line : lines)
        for (const CString& cell : line)
            texts.emplace_back(cell.GetString());
    // Pointers are taken only when texts is complete. A growing vector moves its strings, and a
    // short string may hold its characters inside the object, so earlier pointers would dangle.
    // For the same reason texts must stay unchanged and alive while the report may use the cells.
    std::vector<char*> cells;
    for (std::string& t : texts)
        cells.push_back(t.data());
    CString path;
    GetPrintFile(layout.pszTemplate, path);
    CReport report;
    if (!report.StructRpt(path, cells.data(), static_cast<int>(cells.size())))
        return FALSE;
    // front() and back() need at least one line. If there is just one, both names refer to it and
    // the texts set last replace the first ones.
    if (!report.m_BottomTitles.empty()) {
        RptTitleLine* firstLine = report.m_BottomTitles.front();
        firstLine->ZBT = CString("核算单位:") + set.sUnitName;
        CString when;
        GetPrintTime(when);
        firstLine->YBT = "打印时间:" + when;
        RptTitleLine* lastLine = report.m_BottomTitles.back();
        lastLine->YBT.Format("[%s]", mx::GetAppName().GetString());
        // The user record or its name may be null, which must not reach %s; the operator is then
        // left blank.
        lastLine->ZBT.Format("制表:%s", g_lpLogonUserInfo && g_lpLogonUserInfo->lpszUserName
                                            ? g_lpLogonUserInfo->lpszUserName
                                            : "");
    }
    // The year on both sides is that of the login, the same year the month lists were filled for.
    // Months 1 to 3 in 2024 give "月份：2024.01 - 2024.03".
    if (!report.m_TopTitles.empty())
        report.m_TopTitles.back()->OBT.Format("月份：%d.%02d - %d.%02d", static_cast<int>(g_tmLogonTime.wYear),
                                              q.nFirstMonth, static_cast<int>(g_tmLogonTime.wYear), q.nLastMonth);
    // The first two columns get a different alignment from the figures, which start at column 2.
    SetColWordAlign(0, 0);
    SetColWordAlign(1, 0);
    for (int c = 2; c < layout.Columns(); ++c)
        SetColWordAlign(c, 2);  // figures to the right
    // Closed by hand here, because the destructor would run only after the report call has
    // returned.
    wait.End();
    CenRptSkill(report, bPreview ? 1 : 0, m_hWnd);
    CString label;
    // The code comes from BuildLeftPrintLines through its last argument and is shown in the dialog
    // once the report call is over.
    label.Format("科目编码：%s", firstCode.GetString());
    SetDlgItemText(IDC_PROGRESS, label);
    UpdateWindow();
    return TRUE;
}

namespace {

// Returns IDOK however the dialog was closed, since printing happens inside the dialog and there
// is no choice to pass on.
int RunLeftPrint(const CBookWindowCall&)
{
    CLeftItemDPrintDlg dlg(nullptr);
    dlg.DoModal();
    return IDOK;
}

// Constructed when the module is loaded, which ties BookWindow::LeftPrint to the function above.
// Nothing here uses the object by name, but without it the dialog would lose this link.
const CBookWindowRegistrar g_leftPrint(BookWindow::LeftPrint, &RunLeftPrint);

}  // namespace
