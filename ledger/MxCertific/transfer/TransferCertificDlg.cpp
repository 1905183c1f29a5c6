// The transfer voucher view (see TransferCertificDlg.h).
#include "TransferCertificDlg.h"

#include <cstdio>

#include "AboutDlg.h"
#include "CertificFormFrame.h"
#include "CertificLook.h"
#include "CheckAuth.h"
#include "Controls.h"
#include "GetData.h"
#include "Help.h"
#include "MakeCertific.h"
#include "BillDate.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "OleDateTime.h"
#include "UiResource.h"
#include "WinApp.h"

using mx::certific::ParseBillDate;

namespace {

using D = CTTransferCertificDlg;

const char kAsk[] = "是否生成本转帐凭证?";
const char kUnbalanced[] = "借贷不平,请重新调整转帐定义";
const char kDone[] = "凭证生成完毕";

// Called by the dialog's constructor, since the template must be known before the window is
// created. Every later dialog returns at the FirstCall test, so template and pictures are added a
// single time.
void RegisterResources()
{
    if (!mx::FirstCall([] {}))
        return;
    mx::certific::AddVoucherWindowTemplate(D::IDD, "转帐凭证", {D::IDC_GROUP, D::IDC_FORM, D::IDC_FORM_FR, D::IDC_PROMPT});
    mx::certific::RegisterToolPictures();
}

// The second number of each pair is a command ID that kCommands maps to a method; the zero pairs
// carry no command. 50068, 50004 and 50071 are also switched on and off through EnableTool, so
// their IDs must agree in all three places.
CToolBarInfo kBar[] = {
    {307, 50000},
    {306, 50001},
    {0, 0},
    {413, 50068},
    {315, 50004},
    {411, 50071},
    {0, 0},
    {300, 50009},
    {301, 50010},
};

struct CCommand
{
    UINT nID;
    void (D::*pfn)();
};
// OnCommandRow searches this table. The message map passes on the whole range 50000 to 50099, so a
// new command needs just a row here. 50012, 50013 and 50037 to 50040 have no entry in kBar.
const CCommand kCommands[] = {
    {50000, &D::OnPrint},
    {50001, &D::OnPreview},
    {50068, &D::OnCheckSave},
    {50004, &D::OnModify},
    {50071, &D::OnConfirm},
    {50010, &D::OnExit},
    {50009, &D::OnHelp},
    {50012, &D::OnHelpFinder},
    {50013, &D::OnAbout},
    {50037, &D::OnFirst},
    {50038, &D::OnPrev},
    {50039, &D::OnNext},
    {50040, &D::OnLast},
};

void Inform(const char* lpszText) { AfxMessageBox(lpszText, MB_OK | MB_ICONINFORMATION); }

// The cells LockHeader and UnlockHeader switch together. CheckedSave reads the date from Y2 and
// the category from Y3.
const char* const kHeaderCells[] = {"Y2", "Y3", "Y5"};

}  // namespace

namespace mx::certific {

// False covers more than a closed period: a database that can't be selected, a failed query and a
// period without a row all give false too. A caller that must tell these apart has to select the
// database itself first, as CheckTransferHeader does.
bool TransferPeriodOpen(int nYear, int nMonth)
{
    if (!SelectYearDatabase(""))
        return false;
    // For 2024 and 3 the filter reads "nYear=2024 AND byPeroid=3 AND bConclude=0", so one matching
    // row is enough to call the period open.
    CString where;
    where.Format("nYear=%d AND byPeroid=%d AND bConclude=0", nYear, nMonth);
    _zPeroidInfo** periods = nullptr;
    LONG count = 0;
    const bool open = g_pDB->zPeroid_GetInfo(periods, count, where.GetString()) == 0 && periods && count > 0;
    // The answer is worked out before this release, and periods is not touched after it.
    g_pDB->zPeroid_ReleaseAllBuffer();
    return open;
}

// strMessage is written only on failure. bReopen tells the caller whether to open the header for
// correction: it is true on every path except the one where the date does not parse.
bool CheckTransferHeader(const char* lpszDate, const char* lpszSign, CString& strMessage, bool& bReopen)
{
    bReopen = true;
    COleDateTime date;
    if (!ParseBillDate(lpszDate, date)) {
        strMessage = "日期非法";
        bReopen = false;
        return false;
    }
    // The business year and month come from the logon time, not from the system clock, which
    // serves only as the upper limit below.
    const int year = g_tmLogonTime.wYear, month = g_tmLogonTime.wMonth;
    if (date.GetYear() != year) {
        strMessage = "请输入合法的会计年度!";
        return false;
    }
    // GetCurrentTime includes the time of day, so a bill dated today at midnight still passes.
    if (date > COleDateTime::GetCurrentTime()) {
        strMessage = "输入的日期不能超过系统时间!";
        return false;
    }
    // The years are already known to be equal here, so comparing the month numbers alone is
    // enough.
    if (date.GetMonth() != month) {
        strMessage.Format("凭证月份不能大于或小于%d月份!", month);
        return false;
    }
    // The database is selected first because TransferPeriodOpen also answers false when it can't
    // be reached, and that would be reported to the user as a closed month.
    if (SelectYearDatabase("") && !TransferPeriodOpen(date.GetYear(), date.GetMonth())) {
        strMessage.Format("本月已结帐不能转帐!即%d.%d不能转帐", date.GetYear(), date.GetMonth());
        return false;
    }
    const _zAccountMInfo* set = CGetData::m_pzAccountMInfo;
    // The latest date is sought in both tables, RegMain and UnregMain. With 10 March in one and 12
    // March in the other, latest becomes 12 March: a voucher of 11 March is refused and one of 12
    // March passes.
    if (set && set->bDateOrder && SelectYearDatabase("")) {
        COleDateTime latest, other;
        bool any = LatestBillDate("RegMain", month, lpszSign ? lpszSign : "", latest);
        // other is read only after its own lookup succeeded, and latest only when any is set, so
        // neither is compared while still unset.
        if (LatestBillDate("UnregMain", month, lpszSign ? lpszSign : "", other) && (!any || other > latest)) {
            latest = other;
            any = true;
        }
        if (any && date < latest) {
            strMessage = "制单不序时!即必须大于或等于" + latest.Format("%Y-%m-%d");
            return false;
        }
    }
    return true;
}

}  // namespace mx::certific

BEGIN_MESSAGE_MAP(CTTransferCertificDlg, CMxResultDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CTTransferCertificDlg, CMxResultDialog)
ON_EVENT(CTTransferCertificDlg, CTTransferCertificDlg::IDC_FORM, kFormEvClicked, OnClickedForm, VTS_BSTR)
ON_EVENT(CTTransferCertificDlg, CTTransferCertificDlg::IDC_FORM, kFormEvValueChanged, OnValueChangedForm,
         VTS_BSTR VTS_BSTR VTS_BSTR)
ON_EVENT(CTTransferCertificDlg, CTTransferCertificDlg::IDC_FORM_FR, kFormEvClicked, OnClickedForm, VTS_BSTR)
ON_EVENT(CTTransferCertificDlg, CTTransferCertificDlg::IDC_FORM_FR, kFormEvValueChanged, OnValueChangedFormFr,
         VTS_BSTR VTS_BSTR VTS_BSTR)
END_EVENTSINK_MAP()

CTTransferCertificDlg::CTTransferCertificDlg(CPtrList* pMainList, CPtrList* pSubList, CWnd* pParent)
    : CMxResultDialog(IDD, pParent), CProcess(this), m_pMainList(pMainList), m_pSubList(pSubList)
{
    RegisterResources();
}

CTTransferCertificDlg::~CTTransferCertificDlg()
{
    // DeinintMakeCertific may already have run on WM_DESTROY, so it has to bear a second call. The
    // handle itself is deleted only here; the model pointer is merely dropped. A dialog that was
    // never opened has no handle.
    if (m_pHandle) {
        m_pHandle->DeinintMakeCertific();
        delete m_pHandle;
    }
    m_pHandle = nullptr;
    m_pCertific = nullptr;
    if (m_brBackground.GetSafeHandle())
        m_brBackground.DeleteObject();
}

void CTTransferCertificDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORM, m_formNormal);
    DDX_Control(pDX, IDC_FORM_FR, m_formForeign);
}

BOOL CTTransferCertificDlg::OnInitDialog()
{
    // The base call comes first: it runs the data exchange that attaches both form members to
    // their controls, and the handle created below is given those members.
    CMxResultDialog::OnInitDialog();
    if (!m_brBackground.GetSafeHandle())
        m_brBackground.CreateSolidBrush(mx::certific::kBackColour);
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(sizeof kBar / sizeof kBar[0]));
    DrawAMenuBar(nullptr, 0);
    if (CWnd* prompt = GetDlgItem(IDC_PROMPT))
        prompt->ShowWindow(SW_HIDE);

    m_pHandle = new CCertificMakeoddHandle(&m_formNormal, &m_formForeign);
    // The installation folder stands in when no root path has been set.
    const CString folder = g_lpszAppRootPath ? CString(g_lpszAppRootPath) : mx::InstallFolder();
    m_pHandle->InintMakeCertificDisplay(m_pCertific, folder + "\\TablF\\MkJzPz.tbl", folder + "\\TablF\\MkJPFR.tbl",
                                        this);
    // A group box the model already has is kept.
    if (m_pCertific && !m_pCertific->m_pGroupBox)
        m_pCertific->m_pGroupBox = GetDlgItem(IDC_GROUP);
    // The caller's lists are turned into the voucher here, so both must still be alive when the
    // window opens. Fitting and locking come afterwards because they ask the model for its
    // rectangles and display mode.
    m_pHandle->InintCertificGenerate(g_pDB, g_lpszMqZwDBName, m_pMainList, m_pSubList);
    FitForms();
    LockHeader();
    LockLines();
    return TRUE;
}

// The colour is ignored. OnInitDialog hides the prompt control, so the text is stored in it
// without being seen, and a call before the window exists does nothing.
void CTTransferCertificDlg::SetPrompt1Text(const char* lpszText, COLORREF)
{
    if (CWnd* prompt = GetSafeHwnd() ? GetDlgItem(IDC_PROMPT) : nullptr)
        prompt->SetWindowText(lpszText ? lpszText : "");
}

// Falls back to the normal form when there is no model. The form returned may have no window yet,
// so callers test GetSafeHwnd before touching its cells.
CMxForm& CTTransferCertificDlg::ShownForm()
{
    return m_pCertific && m_pCertific->GetCurrentDisplayMode() == kDisplayForeign ? m_formForeign : m_formNormal;
}

void CTTransferCertificDlg::EnableTool(UINT nID, BOOL bEnable)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->EnableButton(static_cast<int>(nID), bEnable);
}

// The flag and the buttons are set even when the form has no window; only the cell work is skipped
// then. Just the form of the current display mode is locked.
void CTTransferCertificDlg::LockHeader()
{
    m_bEditable = 0;
    // Tied to m_bSaved here and in UnlockHeader, so toggling the header can never bring the save
    // button back after a save.
    EnableTool(50068, !m_bSaved);
    EnableTool(50071, TRUE);
    CMxForm& form = ShownForm();
    if (!form.GetSafeHwnd())
        return;
    for (const char* cell : kHeaderCells)
        form.SetCellProperty(cell, 1, kFormPropEditLock);
    form.SetCellFocus("Y2");
}

void CTTransferCertificDlg::UnlockHeader()
{
    m_bEditable = 1;
    // Saving stays offered while the header is open: it takes the header as
    // typed (checked as on exit); only the confirmation waits for it.
    EnableTool(50068, !m_bSaved);
    EnableTool(50071, FALSE);
    CMxForm& form = ShownForm();
    if (!form.GetSafeHwnd())
        return;
    for (const char* cell : kHeaderCells)
        form.SetCellProperty(cell, 0, kFormPropEditLock);
    form.SetCellFocus("Y2");
}

// Locks both forms, whichever is shown, because the display mode decides later which one the user
// sees. The lock is set cell by cell: A1 to E5 makes 25 cells on the normal form, A1 to H5 makes
// 40 on the foreign one.
void CTTransferCertificDlg::LockLines()
{
    if (!m_formNormal.GetSafeHwnd() || !m_formForeign.GetSafeHwnd())
        return;
    for (CMxForm* form : {&m_formNormal, &m_formForeign}) {
        form->SetCellHide("A1B", TRUE);
        const char last = form == &m_formNormal ? 'E' : 'H';
        for (char c = 'A'; c <= last; ++c)
            for (int r = 1; r <= 5; ++r) {
                CString cell;
                cell.Format("%c%d", c, r);
                form->SetCellProperty(cell, 1, kFormPropEditLock);
            }
    }
}

// Enter and Esc only exchange the data.
void CTTransferCertificDlg::OnOK() { UpdateData(TRUE); }
// Neither handler calls EndDialog, so a stray key can't close the window past the question asked
// in OnExit.
void CTTransferCertificDlg::OnCancel() { UpdateData(FALSE); }

LRESULT CTTransferCertificDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CProcess sees each message first, and one it claims goes no further, not even to the base
    // class.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    if (message == WM_HELP) {
        OnHelp();
        return TRUE;
    }
    // The base class handles the message before the model is shut down. Clearing m_pCertific makes
    // the null tests in the other methods hold for late messages, while m_pHandle stays for the
    // destructor to delete.
    if (message == WM_DESTROY && m_pHandle) {
        const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
        m_pHandle->DeinintMakeCertific();
        m_pCertific = nullptr;
        return r;
    }
    const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
    // Runs after the base class, so the group box is measured once the message has been handled.
    if (mx::certific::MovesVoucherForms(message))
        FitForms();
    return r;
}

// TRUE is returned even when OnExit leaves the window open after a failed save.
BOOL CTTransferCertificDlg::OnCloseBox()
{
    OnExit();
    return TRUE;
}

// Size messages can arrive before the controls are attached, hence the window tests.
void CTTransferCertificDlg::FitForms()
{
    if (m_formNormal.GetSafeHwnd() && m_formForeign.GetSafeHwnd())
        mx::certific::PlaceVoucherForms(*this, IDC_GROUP, m_pCertific, m_formNormal, m_formForeign);
}

void CTTransferCertificDlg::OnCommandRow(UINT nID)
{
    for (const CCommand& c : kCommands)
        if (c.nID == nID) {
            (this->*c.pfn)();
            return;
        }
}

// The totals are recalculated first so that the comparison reflects the current lines. Comparing
// the scaled integers is exact: 1234.5 is held as 12345000, so no rounding can hide or create a
// difference. Without a voucher the answer is false.
bool CTTransferCertificDlg::Balanced()
{
    CCertificInfo* v = m_pCertific ? m_pCertific->GetCurrentCertific() : nullptr;
    if (!v)
        return false;
    v->CalculateTotalSum();
    return v->m_cyDebit.int64 == v->m_cyCredit.int64;
}

// Shared by OnCheckSave and OnExit. A voucher already saved returns true at once without a second
// store; a missing model returns false.
bool CTTransferCertificDlg::CheckedSave()
{
    if (m_bSaved || !m_pCertific || !m_pHandle)
        return m_bSaved;
    CMxForm& form = ShownForm();
    CString message;
    bool reopen = false;
    // The checks read the form's cells directly, as the voucher record takes over the header only
    // further down.
    if (!mx::certific::CheckTransferHeader(form.GetCellContent("Y2"), form.GetCellContent("Y3"), message, reopen)) {
        Inform(message);
        if (reopen)
            UnlockHeader();
        return false;
    }
    CCertificInfo* v = m_pCertific->GetCurrentCertific();
    if (!v)
        return false;
    if (!Balanced()) {
        Inform(kUnbalanced);
        return false;
    }
    m_pHandle->ReadCertificMainInfo();
    COleDateTime date(v->m_mainInfo.dtBill);
    // The period follows the bill date, so 31 March gives 3.
    v->m_mainInfo.byPeroid = static_cast<BYTE>(date.GetMonth());
    v->m_byState = kCertificNew;
    if (!m_pCertific->SaveCurrentCertific()) {
        Inform("将凭证保存到数据库时出错!");  // the entry window's own words
        return false;
    }
    // Set only after the store succeeded, so a failed attempt can be repeated.
    m_bSaved = true;
    EnableTool(50068, FALSE);
    return true;
}

void CTTransferCertificDlg::OnCheckSave()
{
    if (m_bSaved || !m_pCertific || !m_pCertific->GetCurrentCertific())
        return;
    if (m_bEditable)
        LockHeader();
    // Tested before the question so that the user is not asked about a voucher that can't be
    // stored. CheckedSave tests again because OnExit reaches it without this step.
    if (!Balanced()) {
        Inform(kUnbalanced);
        return;
    }
    if (AfxMessageBox(kAsk, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return;
    if (CheckedSave())
        Inform(kDone);
}

// Answering no closes without saving; answering yes closes only if the save succeeds. The result
// is IDOK either way, so a caller learns the outcome from Saved().
void CTTransferCertificDlg::OnExit()
{
    LockHeader();
    if (m_bSaved || AfxMessageBox(kAsk, MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        EndDialog(IDOK);
        return;
    }
    if (CheckedSave()) {
        Inform(kDone);
        EndDialog(IDOK);
    }
}

// One button both opens and closes the header. A confirmed voucher has to be unconfirmed through
// OnConfirm first.
void CTTransferCertificDlg::OnModify()
{
    if (m_bConfirmed) {
        Inform("已确认的凭证不能修改");
        return;
    }
    if (m_bEditable)
        LockHeader();
    else
        UnlockHeader();
    for (CMxForm* form : {&m_formNormal, &m_formForeign})
        if (form->GetSafeHwnd())
            form->Invalidate();
}

// Works as a toggle: a second call withdraws the confirmation. The period test stands before both
// directions, so in a closed month neither is possible.
void CTTransferCertificDlg::OnConfirm()
{
    CMxForm& form = ShownForm();
    COleDateTime date;
    const bool parsed = ParseBillDate(form.GetCellContent("Y2"), date);
    // A date that does not parse appears as 0.0 in the message.
    const int year = parsed ? date.GetYear() : 0, month = parsed ? date.GetMonth() : 0;
    if (!parsed || !mx::certific::TransferPeriodOpen(year, month)) {
        CString text;
        text.Format("结帐月不能制单!即%d.%d不能制单", year, month);
        Inform(text);
        return;
    }
    // Withdrawing clears the mark and gives the modify button back. The confirmation lives in
    // m_bConfirmed and the Flag cell; CheckedSave does not consult it.
    if (m_bConfirmed) {
        form.SetCellHide("Flag", TRUE);
        form.SetCellContent("Flag", "");
        EnableTool(50004, TRUE);
        m_bConfirmed = 0;
        return;
    }
    if (m_pCertific && m_pCertific->GetCurrentCertific() && Balanced()) {
        form.SetCellHide("Flag", FALSE);
        form.SetCellContent("Flag", "正 确");
        EnableTool(50004, FALSE);
        m_bConfirmed = 1;
        return;
    }
    MessageBox("借贷不平", "凭证审核", MB_OK | MB_ICONINFORMATION);
}

void CTTransferCertificDlg::OnPrint()
{
    // Differs from OnPreview only in the second argument. The right is checked before the model is
    // tested.
    if (CCheckAuth(ERight::VoucherPrint, 1, nullptr) && m_pCertific)
        m_pCertific->OnPrintPreview(this, FALSE, 1, 0);
}

void CTTransferCertificDlg::OnPreview()
{
    if (CCheckAuth(ERight::VoucherPrint, 1, nullptr) && m_pCertific)
        m_pCertific->OnPrintPreview(this, TRUE, 1, 0);
}

void CTTransferCertificDlg::OnHelp()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(kHelpContext, HELP_CONTEXT);
    else
        ::WinHelp(m_hWnd, nullptr, HELP_CONTEXT, kHelpContext);
}

void CTTransferCertificDlg::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
    else
        ::WinHelp(nullptr, nullptr, HELP_FINDER, 0);
}

void CTTransferCertificDlg::OnAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CTTransferCertificDlg::OnFirst()
{
    if (m_pCertific)
        m_pCertific->GetFirstCertific(TRUE);
}
void CTTransferCertificDlg::OnPrev()
{
    if (m_pCertific)
        m_pCertific->GetPrevCertific(TRUE);
}
void CTTransferCertificDlg::OnNext()
{
    if (m_pCertific)
        m_pCertific->GetNextCertific(TRUE);
}
void CTTransferCertificDlg::OnLast()
{
    if (m_pCertific)
        m_pCertific->GetLastCertific(TRUE);
}

// Serves both forms, since the cell name alone decides and the paging goes through the model.
void CTTransferCertificDlg::OnClickedForm(LPCSTR lpszCell)
{
    if (!m_pCertific || !lpszCell)
        return;
    const CString cell = lpszCell;
    if (cell == "UP")
        m_pCertific->GetPrevSubPage(TRUE);
    else if (cell == "DW")
        m_pCertific->GetNextSubPage(TRUE);
}

// The events do not say which form raised them, so each form has its own small handler that passes
// it in.
void CTTransferCertificDlg::ValueChanged(CMxForm& form, LPCSTR lpszCell)
{
    CCertificInfo* v = m_pCertific ? m_pCertific->GetCurrentCertific() : nullptr;
    if (!v)
        return;
    v->m_byState = kCertificNew;
    const CString cell = lpszCell ? lpszCell : "";
    if (cell == "Y1" || cell == "Y2") {
        // The model is pointed at the form that changed before the number is updated. m_pHandle
        // needs no test: m_pCertific is set through it and cleared no later than it.
        m_pCertific->m_pCurForm = &form;
        m_pHandle->UpdateRegID();
    }
}

void CTTransferCertificDlg::OnValueChangedForm(LPCSTR lpszCell, LPCSTR, LPCSTR) { ValueChanged(m_formNormal, lpszCell); }
void CTTransferCertificDlg::OnValueChangedFormFr(LPCSTR lpszCell, LPCSTR, LPCSTR)
{
    ValueChanged(m_formForeign, lpszCell);
}

BOOL CTTransferCertificDlg::OnEraseBkgnd(CDC* pDC)
{
    // Leaving the form's area out keeps the erase from painting over it, which would flicker.
    mx::certific::ExcludeShownForm(pDC, m_pCertific);
    return CMxResultDialog::OnEraseBkgnd(pDC);
}

void CTTransferCertificDlg::OnPaint()
{
    // Constructing the paint DC validates the update region, so it is needed even when there is
    // nothing to draw; otherwise WM_PAINT would keep coming.
    CPaintDC dc(this);
    mx::certific::PaintVoucherFrame(&dc, *this, IDC_GROUP, m_pCertific, &m_brBackground);
}
