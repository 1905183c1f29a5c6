// The batch book printing dialog: its template, the level spins over the
// code scheme, the period combos of the business year, and the run: the
// accounts of the range from the chart read once, the print dialog's
// printer for every book, a progress box with book i of n, 取 消 as the stop
// button, and a closing message for a stop or accounts that failed.
#include "BooksDPrintDlg.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "BookFrame.h"
#include "BookKinds.h"
#include "BookWindows.h"
#include "BooksShared.h"
#include "DetailLedgerFigures.h"
#include "DirectoryRows.h"
#include "CommonDialogs.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwTableAccess.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "ObjectReferenceDlg.h"
#include "Report.h"
#include "UiApp.h"
#include "UiResource.h"
#include "qp.h"

namespace {

using D = CBooksDPrintDlg;
// Shown in three cases: no account set could be selected, the chart came back empty, or no account
// passed the range and level tests.
constexpr const char kNoAccounts[] = "没有可打印的科目信息!";
constexpr const char kBadCode[] = "科目非法!";
// This and kStopText are two captions of the same IDCANCEL button; EnableForRun swaps them as a
// run starts and ends.
constexpr const char kCancelText[] = "取 消";
constexpr const char kStopText[] = "停 止";

BooksPrintStepHook g_stepHook = nullptr;

void RegisterTemplate()
{
    // The constructor comes through here for each dialog made; when FirstCall answers false the
    // template is left as already registered.
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.cx = 331;
    d.cy = 137;
    d.lpszCaption = "帐簿打印";
    // Read-only: a level cannot be typed, so the level texts change through InitGradeSpin and the
    // spin handlers, which keep them numeric for atoi.
    const DWORD level = ES_NUMBER | ES_READONLY | WS_BORDER | WS_TABSTOP;
    // UDS_AUTOBUDDY takes the preceding control in z-order as the buddy, so each spin has to stay
    // directly behind its level edit in the item list.
    const DWORD spin = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | WS_VISIBLE;
    const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
    // WS_GROUP on the first radio of each pair starts a new group. DDX_Radio counts within that
    // group, so a radio moved or inserted here changes what m_nBookKind and m_nFormatSource mean.
    d.items = {
        DlgGroupBox("帐页类别", IDC_STATIC, 7, 4, 317, 26),
        DlgAutoRadio("总帐", D::IDC_KIND_SUMUP, 40, 15, 60, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("明细账", D::IDC_KIND_DETAIL, 180, 15, 60, 10),
        DlgLText("科目范围：", IDC_STATIC, 12, 39, 42, 10),
        DlgEditText(D::IDC_FIRST_CODE, 56, 37, 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("VIEW", D::IDC_PICK_FIRST, 138, 37, 16, 12, WS_TABSTOP),
        DlgLText("—", IDC_STATIC, 160, 39, 10, 10),
        DlgEditText(D::IDC_LAST_CODE, 174, 37, 80, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("VIEW", D::IDC_PICK_LAST, 256, 37, 16, 12, WS_TABSTOP),
        DlgLText("月    份：", IDC_STATIC, 12, 57, 42, 10),
        DlgComboBox(D::IDC_BEGIN_MONTH, 56, 55, 80, 120, list),
        DlgLText("—", IDC_STATIC, 160, 57, 10, 10),
        DlgComboBox(D::IDC_END_MONTH, 174, 55, 80, 120, list),
        DlgLText("帐页格式：", IDC_STATIC, 12, 75, 42, 10),
        DlgComboBox(D::IDC_FORMAT, 56, 73, 80, 80, list),
        DlgLText("级次：", IDC_STATIC, 160, 75, 24, 10),
        DlgEditText(D::IDC_FROM_GRADE, 186, 73, 24, 12, level),
        DlgControl("", D::IDC_SPIN_FROM, UPDOWN_CLASS, spin, 210, 73, 10, 12),
        DlgLText("—", IDC_STATIC, 224, 75, 10, 10),
        DlgEditText(D::IDC_TO_GRADE, 236, 73, 24, 12, level),
        DlgControl("", D::IDC_SPIN_TO, UPDOWN_CLASS, spin, 260, 73, 10, 12),
        DlgCheckBox("末级科目", D::IDC_LEAF, 276, 75, 48, 10, WS_TABSTOP),
        DlgAutoRadio("按科目设置中帐页格式", D::IDC_SOURCE_OWN, 12, 95, 110, 10, WS_GROUP | WS_TABSTOP),
        DlgAutoRadio("按当前所选的帐页格式", D::IDC_SOURCE_COMBO, 160, 95, 110, 10),
        DlgDefPushButton("打 印", IDOK, 90, 116, 56, 14, WS_TABSTOP),
        DlgPushButton(kCancelText, IDCANCEL, 186, 116, 56, 14, WS_TABSTOP),
        // The frame of the working sheet, below the visible area; the sheet
        // itself is made without a view when the dialog opens.
        DlgGroupBox("", D::IDC_SHEET_FRAME, 7, 150, 317, 80, WS_DISABLED),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

// The engine's print-dialog switch, off for a run and put back when it ends.
struct CPrintDialogSwitch
{
    // The old setting is read in the initializer, before the body turns the dialog off; the
    // destructor can then restore a setting that was already off.
    CPrintDialogSwitch() : m_nBefore(GetIsNoPrintDlg()) { IsShowPrintDlg(0); }
    ~CPrintDialogSwitch() { IsShowPrintDlg(m_nBefore); }
    int m_nBefore;
};

// The progress box of a run, ended on every way out.
struct CRunProgress
{
    explicit CRunProgress(CGeneralDialog& box, CWnd* pOver) : m_box(box)
    {
        m_box.Begin(pOver, TRUE);
        m_box.SetTextGeneral("正在打印数据,请稍侯.....", 0);
    }
    ~CRunProgress() { m_box.End(); }
    CGeneralDialog& m_box;
};

}  // namespace

BooksPrintStepHook SetBooksPrintStepHook(BooksPrintStepHook hook)
{
    // The earlier hook is handed back so that a caller can reinstall it when finished.
    BooksPrintStepHook before = g_stepHook;
    g_stepHook = hook;
    return before;
}

BEGIN_MESSAGE_MAP(CBooksDPrintDlg, CMxQueryDialog)
ON_BN_CLICKED(CBooksDPrintDlg::IDC_PICK_FIRST, OnViewBeginCode)
ON_BN_CLICKED(CBooksDPrintDlg::IDC_PICK_LAST, OnViewEndCode)
ON_CBN_SELCHANGE(CBooksDPrintDlg::IDC_BEGIN_MONTH, OnSelchangeBeginMonth)
ON_BN_CLICKED(CBooksDPrintDlg::IDC_KIND_SUMUP, OnTakeData)
ON_BN_CLICKED(CBooksDPrintDlg::IDC_KIND_DETAIL, OnTakeData)
ON_CBN_SELCHANGE(CBooksDPrintDlg::IDC_FORMAT, OnTakeData)
ON_NOTIFY(UDN_DELTAPOS, CBooksDPrintDlg::IDC_SPIN_FROM, OnDeltaposBeginGrade)
ON_NOTIFY(UDN_DELTAPOS, CBooksDPrintDlg::IDC_SPIN_TO, OnDeltaposEndGrade)
ON_BN_CLICKED(CBooksDPrintDlg::IDC_LEAF, OnCheckEndCode)
END_MESSAGE_MAP()

CBooksDPrintDlg::CBooksDPrintDlg(CWnd* pParent) : CMxQueryDialog(IDD, pParent), CProcess(this) { RegisterTemplate(); }

CBooksDPrintDlg::~CBooksDPrintDlg() = default;

void CBooksDPrintDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SPIN_FROM, m_spinFrom);
    DDX_Control(pDX, IDC_SPIN_TO, m_spinTo);
    DDX_Control(pDX, IDC_BEGIN_MONTH, m_comboBeginMonth);
    DDX_Control(pDX, IDC_END_MONTH, m_comboEndMonth);
    DDX_Control(pDX, IDC_FORMAT, m_comboFormat);
    // Gives the index within the radio group: 0 for the general ledger, 1 for the detail ledger,
    // which is the value Run compares with.
    DDX_Radio(pDX, IDC_KIND_SUMUP, m_nBookKind);
    DDX_Radio(pDX, IDC_SOURCE_OWN, m_nFormatSource);
    DDX_Text(pDX, IDC_FIRST_CODE, m_strFirstCode);
    DDX_Text(pDX, IDC_LAST_CODE, m_strLastCode);
    DDX_Text(pDX, IDC_FROM_GRADE, m_strFromGrade);
    DDX_Text(pDX, IDC_TO_GRADE, m_strToGrade);
    DDX_CBString(pDX, IDC_FORMAT, m_strBookFormat);
    // The month texts serve only the printed period caption; Run takes the month numbers from the
    // item data of the combos.
    DDX_CBString(pDX, IDC_BEGIN_MONTH, m_strBeginMonth);
    DDX_CBString(pDX, IDC_END_MONTH, m_strEndMonth);
    DDX_Check(pDX, IDC_LEAF, m_bLeafOnly);
}

BOOL CBooksDPrintDlg::OnInitDialog()
{
    m_vcf.CreateHeadless(this, IDC_SHEET);
    CMxQueryDialog::OnInitDialog();
    CString login;
    // Year and month with the month padded to two digits: March 2024 gives "2024.03".
    login.Format("%d.%02d", static_cast<int>(g_tmLogonTime.wYear), static_cast<int>(g_tmLogonTime.wMonth));
    CGetData::InitMonthCombox(&m_comboBeginMonth, &m_comboEndMonth, g_tmLogonTime.wYear, login);
    // The combo's own order of the books' formats.
    using mx::books::EBookFormat;
    // This order differs from that of the print tables, where the quantity format comes second. A
    // choice must therefore travel as its text and be looked up by name, never by its combo index.
    for (EBookFormat f :
         {EBookFormat::Money, EBookFormat::ForeignMoney, EBookFormat::QuantityMoney, EBookFormat::QuantityForeign})
        m_comboFormat.AddString(mx::books::BookFormat(f).pszName);
    m_comboFormat.SetCurSel(0);
    // Selecting an entry from code sends no CBN_SELCHANGE, so the chosen texts have to be fetched
    // into the members here.
    UpdateData(TRUE);
    CenterWindow();
    InitGradeSpin();
    return TRUE;
}

// Opens the level range to the whole code scheme: with 4 levels the texts become 1 and 4 and both
// spins run from 1 to 4. Without a level count nothing is set and m_nGradeCount keeps its value.
void CBooksDPrintDlg::InitGradeSpin()
{
    const int n = mx::books::AccountLevels();
    if (n <= 0)
        return;
    m_nGradeCount = n;
    m_spinFrom.SetRange32(1, n);
    m_spinTo.SetRange32(1, n);
    m_spinFrom.SetPos(1);
    m_spinTo.SetPos(n);
    // Members and edits are set together, because the spin handlers calculate from the members and
    // do not read the edits back.
    m_strFromGrade = "1";
    m_strToGrade.Format("%d", n);
    SetDlgItemText(IDC_FROM_GRADE, m_strFromGrade);
    SetDlgItemText(IDC_TO_GRADE, m_strToGrade);
}

void CBooksDPrintDlg::OnTakeData() { UpdateData(TRUE); }

// The from level moves within 1..to level; the to level's range follows.
void CBooksDPrintDlg::OnDeltaposBeginGrade(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* p = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    const int before = std::atoi(m_strFromGrade.GetString());
    // The notification arrives before the spin moves, and the nonzero result below cancels the
    // spin's own change. With 5 levels, a step from 2 to 3 writes 3 and narrows the other spin to
    // 3..5.
    const int from = mx::books::StepLevel(before, p->iDelta, 1, std::atoi(m_strToGrade.GetString()));
    if (from != before) {
        m_strFromGrade.Format("%d", from);
        SetDlgItemText(IDC_FROM_GRADE, m_strFromGrade);
        m_spinTo.SetRange32(from, m_nGradeCount);
    }
    *pResult = 1;  // the edits are set here
}

// The to level moves within from level..n; the from level's range follows.
void CBooksDPrintDlg::OnDeltaposEndGrade(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* p = reinterpret_cast<NMUPDOWN*>(pNMHDR);
    const int before = std::atoi(m_strToGrade.GetString());
    // The mirror of the from level: with 5 levels, a step from 5 to 4 limits the from spin to
    // 1..4, so the two levels cannot cross.
    const int to = mx::books::StepLevel(before, p->iDelta, std::atoi(m_strFromGrade.GetString()), m_nGradeCount);
    if (to != before) {
        m_strToGrade.Format("%d", to);
        SetDlgItemText(IDC_TO_GRADE, m_strToGrade);
        m_spinFrom.SetRange32(1, to);
    }
    *pResult = 1;
}

// A leaf selection ignores the levels in Run, so the level edits and their spins are greyed while
// the box is checked.
void CBooksDPrintDlg::OnCheckEndCode()
{
    UpdateData(TRUE);
    for (int id : {IDC_FROM_GRADE, IDC_TO_GRADE, IDC_SPIN_FROM, IDC_SPIN_TO})
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!m_bLeafOnly);
}

void CBooksDPrintDlg::OnViewBeginCode()
{
    // Takes over what is already typed in the other fields; otherwise the UpdateData(FALSE) at the
    // end would overwrite it with old member values. Cancelling the picker keeps the code as it
    // was.
    UpdateData(TRUE);
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        m_strFirstCode = dlg.m_strCode;
    UpdateData(FALSE);
}

void CBooksDPrintDlg::OnViewEndCode()
{
    UpdateData(TRUE);
    CObjectReferenceDlg dlg(nullptr);
    if (dlg.DoModal() == IDOK)
        m_strLastCode = dlg.m_strCode;
    UpdateData(FALSE);
}

void CBooksDPrintDlg::OnSelchangeBeginMonth() { CGetData::SelChangeMonthCombox(&m_comboBeginMonth, &m_comboEndMonth); }

void CBooksDPrintDlg::OnOK()
{
    // The base handler is not called, so the dialog stays open after a run. The flag blocks a
    // second Run while the first one is pumping messages, which would clear m_chart under it.
    if (!m_bRunning)
        Run();
}

// During a run 取 消 is the stop button: the run ends after the current book.
void CBooksDPrintDlg::OnCancel()
{
    if (m_bRunning) {
        // Only a flag is set, because Run is still on the stack and goes on using this dialog's
        // controls, sheet and chart.
        m_bStopAsked = true;
        return;
    }
    CMxQueryDialog::OnCancel();
}

// Every control but the stop button is disabled while a run goes on.
void CBooksDPrintDlg::EnableForRun(bool bRunning)
{
    static const int kControls[] = {IDOK, IDC_KIND_SUMUP, IDC_KIND_DETAIL, IDC_FIRST_CODE, IDC_LAST_CODE,
                                    IDC_PICK_FIRST, IDC_PICK_LAST, IDC_BEGIN_MONTH, IDC_END_MONTH, IDC_FORMAT,
                                    IDC_LEAF, IDC_SOURCE_OWN, IDC_SOURCE_COMBO};
    for (int id : kControls)
        if (CWnd* w = GetDlgItem(id))
            w->EnableWindow(!bRunning);
    // Starting a run disables the levels regardless; ending one enables them only when the leaf
    // box is off, so the greying done by OnCheckEndCode survives the run.
    if (!m_bLeafOnly || bRunning)
        for (int id : {IDC_FROM_GRADE, IDC_TO_GRADE, IDC_SPIN_FROM, IDC_SPIN_TO})
            if (CWnd* w = GetDlgItem(id))
                w->EnableWindow(!bRunning);
    SetDlgItemText(IDCANCEL, bRunning ? kStopText : kCancelText);
}

// Checks the input, reads the chart, selects the accounts, asks for the printer and then makes and
// prints one book after another. Each early return comes before the controls are disabled, so none
// has anything to restore.
void CBooksDPrintDlg::Run()
{
    UpdateData(TRUE);
    // The dialog can run several times, so the results and the stop request of the previous run
    // are dropped first.
    m_nPrinted = 0;
    m_arrFailed.clear();
    m_bStopAsked = false;
    auto message = [this](const char* text) { BookMessage(this, text); };
    if (!mx::books::SelectAccountSet()) {
        message(kNoAccounts);
        return;
    }
    const int b = m_comboBeginMonth.GetCurSel(), e = m_comboEndMonth.GetCurSel();
    // An index of -1 means that nothing is selected, so there is no item data to read.
    if (b < 0 || e < 0)
        return;
    m_nStartMonth = static_cast<int>(m_comboBeginMonth.GetItemData(b));
    m_nEndMonth = static_cast<int>(m_comboEndMonth.GetItemData(e));
    m_strPeriod.Format("%s--%s", m_strBeginMonth.GetString(), m_strEndMonth.GetString());
    // Codes are compared exactly further down, so a stray blank around a typed code would make it
    // unknown.
    m_strFirstCode.Trim();
    m_strLastCode.Trim();

    // The chart once, in code order.
    m_chart.clear();
    {
        _CodeInfo** rows = nullptr;
        LONG n = 0;
        // The order by code matters: the first and last rows stand in for empty range fields. A
        // failed read leaves m_chart empty and ends in the same message as a chart without
        // accounts.
        if (g_pDB->Code_GetInfo(rows, n, "lId > 0 ORDER BY sCode") == 0 && rows)
            for (LONG i = 0; i < n; ++i) {
                const _CodeInfo& c = *rows[i];
                // The fields are copied because the rows belong to the database buffer, which is
                // released after the loop. TakeAccount later finds each account in this copy.
                CBooksPrintAccount a;
                a.lId = c.lId;
                a.strCode = c.sCode;
                a.strName = c.sCodeName;
                a.strFormat = c.sBookType;
                a.strMeasure = c.sMeasure;
                a.bDirect = c.bDirect ? TRUE : FALSE;
                a.nExchId = c.byExchId;
                a.nGrade = c.byGrade;
                a.bEnd = c.bEnd ? TRUE : FALSE;
                m_chart.push_back(a);
            }
        g_pDB->Code_ReleaseAllBuffer();
    }
    if (m_chart.empty()) {
        message(kNoAccounts);
        return;
    }
    // Codes sort as bytes, as the chart's codes do.
    auto known = [this](const CString& code) {
        for (const CBooksPrintAccount& a : m_chart)
            if (a.strCode == code)
                return true;
        return false;
    };
    // An empty field means that end of the chart: with only 1002 entered as the last code, the
    // range runs from the chart's first code to 1002.
    const CString first = m_strFirstCode.IsEmpty() ? m_chart.front().strCode : m_strFirstCode;
    const CString last = m_strLastCode.IsEmpty() ? m_chart.back().strCode : m_strLastCode;
    // Both ends must exist in the chart. A range entered backwards passes this test but selects
    // nothing, and so ends in the message for no accounts.
    if (!known(first) || !known(last)) {
        message(kBadCode);
        return;
    }
    const int fromGrade = std::atoi(m_strFromGrade.GetString()), toGrade = std::atoi(m_strToGrade.GetString());
    // These pointers lead into m_chart, so the vector must not grow or be cleared before the loop
    // below has finished.
    std::vector<const CBooksPrintAccount*> books;
    for (const CBooksPrintAccount& a : m_chart) {
        // The comparison goes byte by byte, not by number: for 1001 to 1002, the sub-account
        // 100101 is inside, but 100201 sorts after 1002 and is left out.
        if (std::strcmp(a.strCode.GetString(), first.GetString()) < 0 ||
            std::strcmp(a.strCode.GetString(), last.GetString()) > 0)
            continue;
        // Either the leaf flag or the level range decides, never both: with levels 1 to 2, a level
        // 3 account is skipped unless the leaf box is checked and it is a leaf.
        if (m_bLeafOnly ? !a.bEnd : (a.nGrade < fromGrade || a.nGrade > toGrade))
            continue;
        books.push_back(&a);
    }
    if (books.empty()) {
        message(kNoAccounts);
        return;
    }

    // Every book of the run goes to the printer chosen here, with its settings.
    CPrintDialog print(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION, this);
    if (print.DoModal() != IDOK)
        return;
    // A copy, so the copy count can be adjusted without touching the dialog's own settings.
    DEVMODE dm = *print.GetDevMode();
    // The count may come back in either place: 3 copies in the dialog data with 1 in the device
    // mode gives 3, while a device mode that already asks for 2 keeps 2.
    if (print.m_pd.nCopies > 1 && dm.dmCopies <= 1)
        dm.dmCopies = static_cast<short>(print.m_pd.nCopies);
    if (dm.dmCopies < 1)
        dm.dmCopies = 1;
    // A driver heeds dmCopies only when this bit marks the field as set.
    dm.dmFields |= DM_COPIES;

    const bool detail = m_nBookKind == 1;
    {
        // The objects of this block are destroyed in reverse order at its end, so the controls are
        // enabled, the progress box ended and the print switch and printer scope undone before the
        // closing message appears.
        mx::qp::CRunPrinterScope printer(&dm);
        CPrintDialogSwitch noDialog;
        ClearSheet(detail ? kDetailCols : kSumupCols);
        CRunProgress progress(m_progress, GetFocus() ? GetFocus() : this);
        m_progress.SetRange(0, static_cast<int>(books.size()));
        // Set before any message is pumped, so that a press of the cancel button is taken as a
        // stop and not as closing the dialog.
        m_bRunning = true;
        EnableForRun(true);
        // The detail books' figures read for many books at once, and the
        // currencies of their captions read once.
        mx::books::CDetailLedgerQuery query;
        query.nStartMonth = m_nStartMonth;
        query.nEndMonth = m_nEndMonth;
        std::vector<LONG> ids;
        for (const CBooksPrintAccount* a : books)
            ids.push_back(a->lId);
        mx::books::CDetailLedgerBatch batch(query, std::move(ids));
        CDirectoryRows directories;
        // Its destructor resets the run state on every way out, an exception included. Declared
        // after the batch, it is destroyed first, so m_pDetailBatch is cleared before the batch it
        // points to is gone.
        struct CRunEnd
        {
            CBooksDPrintDlg& d;
            ~CRunEnd()
            {
                d.m_bRunning = false;
                d.m_pDetailBatch = nullptr;
                d.EnableForRun(false);
            }
        } runEnd{*this};
        // MakeDetailBook takes its figures from the batch when this pointer is set and computes
        // them for the single account when it is null.
        if (detail)
            m_pDetailBatch = &batch;
        // The stop flag is tested only between books, so a book already begun is still finished
        // and printed.
        for (size_t i = 0; i < books.size() && !m_bStopAsked; ++i) {
            const CBooksPrintAccount& a = *books[i];
            CString text;
            text.Format("正在打印第 %d 本(共 %d 本): %s %s", static_cast<int>(i + 1), static_cast<int>(books.size()),
                        a.strCode.GetString(), a.strName.GetString());
            m_progress.SetTextGeneral(text, 0);
            // The bar shows the books completed and the text the one in hand: for the first of 5,
            // the text says 1 while the bar stands at 0.
            m_progress.SetPos(static_cast<int>(i));
            if (g_stepHook)
                g_stepHook(*this, static_cast<int>(i), a.strCode);
            ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
            // Making a book fills the shared sheet and also sets the account name, captions and
            // format that the print reads, so the print of the same account has to follow before
            // another is made.
            const bool made = detail ? MakeDetailBook(a.strCode) : MakeSumupBook(a.strCode);
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            if (!made) {
                // A failed read does not end the run; the account is kept as code and name for the
                // closing message.
                m_arrFailed.push_back(a.strCode + " " + a.strName);
                continue;
            }
            // Only a print that answers true is counted. An account without rows to print
            // therefore appears neither in the count nor among the failures.
            if (detail ? PrintDetailBook(a.strCode) : PrintSumupBook(a.strCode))
                ++m_nPrinted;
            // A press of the stop button is handled between books.
            mx::ui::PumpMessages();
        }
        m_progress.SetPos(static_cast<int>(books.size()));
    }

    // Stays empty, and no message is shown, when the run went to its end without a failed read. A
    // stop and failed reads together give one message, with the stop line first.
    CString closing;
    if (m_bStopAsked)
        closing.Format("打印已停止,已打印 %d 本帐簿。", m_nPrinted);
    if (!m_arrFailed.empty()) {
        if (!closing.IsEmpty())
            closing += "\n";
        closing += "以下科目读取数据失败,没有打印:";
        for (const CString& f : m_arrFailed)
            closing += "\n" + f;
    }
    if (!closing.IsEmpty())
        message(closing);
}

namespace {

// Answers IDOK however the dialog was closed, since the printing happens inside the dialog and its
// result is not needed here.
int RunBooksPrint(const CBookWindowCall&)
{
    CBooksDPrintDlg dlg(nullptr);
    dlg.DoModal();
    return IDOK;
}

// Constructed during static initialization, which ties the function to BookWindow::Prints without
// a direct call from elsewhere in this code.
const CBookWindowRegistrar g_prints(BookWindow::Prints, &RunBooksPrint);

}  // namespace
