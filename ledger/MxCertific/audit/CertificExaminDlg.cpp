// The voucher audit window: its template, tool bar and menu, the list of
// unposted vouchers, signing and unsigning one voucher or a month of them
// with the progress prompt and the batch report, navigation, printing and
// the form events. While a batch runs the progress prompt keeps the window
// painted, and the window's commands and form clicks do nothing until it
// ends, so no command can move the list under the loop.
#include "CertificExaminDlg.h"

#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "AboutDlg.h"
#include "BaseCommands.h"
#include "CertificClearDlgs.h"
#include "CertificProgressDlgs.h"
#include "CertificSmallDlgs.h"
#include "CertificFindDlg.h"
#include "CertificFormFrame.h"
#include "CertificLook.h"
#include "CertificWindows.h"
#include "CheckAuth.h"
#include "Help.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxOnce.h"
#include "MxPath.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"
#include "WinApp.h"

using namespace mx::certific;

namespace {

// The text carries its own ORDER BY, so it decides both which vouchers are listed and the order
// that navigation and the batches follow. OnBatchExamin builds the same filter and order with a
// month added; change the two together.
constexpr char kOpeningCondition[] =
    "lTieId<>0 And byPeroid <> 0 And byFlag <> 9 ORDER BY UnregMain.dtBill, UnregMain.sSign, UnregMain.lRegId";
// A COLORREF is laid out as 0x00BBGGRR, so 0xFFFF is full red plus full green, which gives yellow.
constexpr COLORREF kBatchColour = 0xFFFF;

// Our own pictures of the four audit buttons.
enum : UINT { kPicSign = 14701,
              kPicUnsign,
              kPicSignAll,
              kPicUnsignAll };

// Paints one button picture: a sheet, or two overlapping sheets for the batch buttons, with a tick
// or a cross on top. With bDouble the back sheet runs from (4,1) to (14,14) and the front one from
// (1,4) to (11,15), so the back one shows at the top and right.
void Stamp(CDC& dc, COLORREF ink, bool bCross, bool bDouble)
{
    CPen edge(PS_SOLID, 1, RGB(60, 60, 60));
    CBrush paper(RGB(255, 255, 240));
    CPen* op = dc.SelectObject(&edge);
    CBrush* ob = dc.SelectObject(&paper);
    dc.Rectangle(bDouble ? 4 : 2, bDouble ? 1 : 2, 14, 14);
    if (bDouble)
        dc.Rectangle(1, 4, 11, 15);
    // The ink pen takes the place of the edge pen, and the pen returned here is ignored on
    // purpose: op still holds the one the DC came with. That one must be back in the DC before the
    // local pens are destroyed.
    CPen pen(PS_SOLID, 2, ink);
    dc.SelectObject(&pen);
    if (bCross) {
        dc.MoveTo(4, 6), dc.LineTo(10, 12);
        dc.MoveTo(10, 6), dc.LineTo(4, 12);
    } else {
        dc.MoveTo(3, 9), dc.LineTo(6, 12);
        dc.LineTo(12, 5);
    }
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

// Both dialog constructors call this, because the templates have to be registered before DoModal
// creates a window from them. The single FirstCall guard covers the window, the report and all the
// pictures.
void RegisterResources()
{
    if (!mx::FirstCall([] {}))
        return;
    using D = CCertificExaminDlg;
    mx::certific::AddVoucherWindowTemplate(D::IDD, "审核凭证", {D::IDC_GROUP, D::IDC_FORM, D::IDC_FORM_FR, D::IDC_STATUS});
    {
        using E = CExaminReportDlg;
        DLGTEMPLATEDATA r;
        r.nID = E::IDD;
        r.dwStyle |= DS_CENTER;
        r.cx = 280;
        r.cy = 170;
        r.lpszCaption = "批审报告";
        r.items = {
            DlgListBox(E::IDC_LIST, 7, 7, 266, 134, LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP),
            DlgDefPushButton("关  闭", IDCANCEL, 115, 148, 50, 14, WS_TABSTOP),
        };
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), r);
    }
    RegisterToolPictures();
    const struct
    {
        UINT nID;
        COLORREF ink;
        bool bCross, bDouble;
    } pics[] = {{kPicSign, RGB(32, 150, 64), false, false},
                {kPicUnsign, RGB(200, 40, 40), true, false},
                {kPicSignAll, RGB(32, 150, 64), false, true},
                {kPicUnsignAll, RGB(200, 40, 40), true, true}};
    for (const auto& p : pics) {
        const auto pic = p;
        // The painter keeps its own copy of the row, so it can still be called after the local
        // table is gone.
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), pic.nID, 16, 16,
                                 [pic](CDC& dc, int, int) { Stamp(dc, pic.ink, pic.bCross, pic.bDouble); });
    }
}

// Each pair is a picture and the command it sends; {0, 0} leaves a gap between groups. A command
// id used here needs a row in kCommands as well, or the button does nothing.
CToolBarInfo kBar[] = {
    {307, 50000},
    {306, 50001},
    {0, 0},
    {kPicSign, 50047},
    {kPicUnsign, 50048},
    {0, 0},
    {kPicSignAll, 50049},
    {kPicUnsignAll, 50050},
    {0, 0},
    {308, 50031},
    {303, 50032},
    {0, 0},
    {194, 50037},
    {193, 50038},
    {189, 50039},
    {169, 50040},
    {0, 0},
    {300, 50009},
    {301, 50010},
};

// A row with 1 opens a top-level menu, a nullptr row is a separator, and the rest carry command
// ids that are looked up in kCommands, just like those of the tool bar.
CMenuBarInfo kMenu[] = {
    {"文件(&F)", 1},
    {"打印\tCtrl+P", 50000},
    {"打印预览", 50001},
    {nullptr, 0},
    {"退出", 50010},
    {"审核(&E)", 1},
    {"审核凭证", 50047},
    {"取消审核", 50048},
    {nullptr, 0},
    {"成批审核凭证", 50049},
    {"成批取消审核", 50050},
    {"查看(&V)", 1},
    {"查询\tCtrl+K", 50031},
    {nullptr, 0},
    {"首张凭证", 50037},
    {"上张凭证", 50038},
    {"下张凭证", 50039},
    {"末张凭证", 50040},
    {nullptr, 0},
    {"查找分单", 50032},
    {"帮助(&H)", 1},
    {"帮助主题", 50009},
    {nullptr, 0},
    {"搜索", 50012},
    {nullptr, 0},
    {"关于...", 50013},
};

// The window's commands by id.
struct CExaminCommand
{
    UINT nID;
    void (CCertificExaminDlg::*pfn)();
};
using D = CCertificExaminDlg;
// OnCommandRow searches this table. The message map claims the whole range 50000 to 50099, so an
// id in that range without a row here is swallowed silently.
const CExaminCommand kCommands[] = {
    {50000, &D::OnPrint},
    {50001, &D::OnPreview},
    {50047, &D::OnExamin},
    {50048, &D::OnUnExamin},
    {50049, &D::OnBatchExamin},
    {50050, &D::OnBatchUnExamin},
    {50031, &D::OnQuery},
    {50032, &D::OnFindPage},
    {50037, &D::OnFirst},
    {50038, &D::OnPrev},
    {50039, &D::OnNext},
    {50040, &D::OnLast},
    {50009, &D::OnHelp},
    {50012, &D::OnHelpFinder},
    {50013, &D::OnAbout},
    {50010, &D::OnExit},
};

// Gives 0 when nobody is logged on. An unsigned voucher also has lUCheck 0, so callers that
// compare the two must rule out 0 first, as OnBatchUnExamin does.
LONG Operator() { return g_lpLogonUserInfo ? g_lpLogonUserInfo->lUserId : 0; }

void Info(const char* text) { AfxMessageBox(text, MB_OK | MB_ICONINFORMATION); }

// Tells the operator why a signature was not stored.
void SayNotStored(StoreResult r)
{
    if (r == StoreResult::Changed)
        Info("该凭证已被他人修改,请重新查看!");
    else if (r == StoreResult::Failed)
        Info("审核标记保存失败!");
}

// The runner of the navigator: on the stack, without a parent, modal.
int RunAudit(const CCertificWindowCall&)
{
    CCertificExaminDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}
// The constructor of this static object enters RunAudit for the audit window while the module
// initialises, so no other code here has to call it by name.
const CCertificWindowRegistrar g_auditRunner(CertificWindow::Audit, &RunAudit);

}  // namespace

BEGIN_MESSAGE_MAP(CCertificExaminDlg, CMxResultDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_CTLCOLOR()
ON_WM_DESTROY()
ON_COMMAND_RANGE(50000, 50099, OnCommandRow)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CCertificExaminDlg, CMxResultDialog)
ON_EVENT(CCertificExaminDlg, CCertificExaminDlg::IDC_FORM, kFormEvClicked, OnClickedForm, VTS_BSTR)
ON_EVENT(CCertificExaminDlg, CCertificExaminDlg::IDC_FORM, kFormEvSetFocus, OnSetFocusForm, VTS_BSTR)
ON_EVENT(CCertificExaminDlg, CCertificExaminDlg::IDC_FORM_FR, kFormEvClicked, OnClickedForm, VTS_BSTR)
ON_EVENT(CCertificExaminDlg, CCertificExaminDlg::IDC_FORM_FR, kFormEvSetFocus, OnSetFocusFormFR, VTS_BSTR)
END_EVENTSINK_MAP()

CCertificExaminDlg::CCertificExaminDlg(CWnd* pParent) : CMxResultDialog(IDD, pParent), CProcess(this)
{
    RegisterResources();
}

CCertificExaminDlg::~CCertificExaminDlg()
{
    // The model was opened on the two form controls, which are members of this object, so it is
    // closed here in the destructor body while they still exist.
    mx::certific::CloseVoucherModel(m_pMakeoddHandle, m_pMakeCertific);
    if (m_brBackground.GetSafeHandle())
        m_brBackground.DeleteObject();
}

void CCertificExaminDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_FORM, m_ctrlCertific);
    DDX_Control(pDX, IDC_FORM_FR, m_ctrlCertificFr);
}

BOOL CCertificExaminDlg::OnInitDialog()
{
    // The base call comes first because its data exchange attaches the two form controls, and
    // OpenVoucherModel is handed those controls further down.
    CMxResultDialog::OnInitDialog();
    if (!m_brBackground.GetSafeHandle())
        m_brBackground.CreateSolidBrush(kBackColour);
    ProcessInitDialog();
    DrawAToolBar(kBar, static_cast<int>(std::size(kBar)));
    DrawAMenuBar(kMenu, static_cast<int>(std::size(kMenu)));

    // Yields two pointers: the handle as the result and the voucher model through the last
    // argument. Later code tests each one for null before using it, and new code should do the
    // same.
    m_pMakeoddHandle =
        mx::certific::OpenVoucherModel(*this, IDC_GROUP, m_ctrlCertific, m_ctrlCertificFr, m_pMakeCertific);
    LoadList(kOpeningCondition);
    if (m_pMakeCertific && m_pMakeCertific->GetCertificSize() > 0) {
        // Tries the voucher GetExaminCertific picks first and falls back to the last one in the
        // list, so a list that isn't empty opens on a voucher.
        if (!m_pMakeCertific->GetExaminCertific(TRUE))
            m_pMakeCertific->GetLastCertific(TRUE);
    } else {
        if (m_pMakeCertific)
            m_pMakeCertific->DisplayNullCertific();
        // With nothing listed, the four navigation buttons are greyed out. Their menu entries stay
        // enabled and go on reaching the model.
        EnableNavigation(FALSE);
    }
    for (CMxForm* form : {&m_ctrlCertific, &m_ctrlCertificFr})
        if (form->GetSafeHwnd())
            form->SetCellHide("A1B", TRUE);
    SetPrompt1Text("", 0);
    return TRUE;
}

// Replaces the list of the model with the vouchers that meet the condition. The batch audit uses
// it twice: to narrow the list to a month, and to return to the opening list afterwards.
void CCertificExaminDlg::LoadList(const char* lpszCondition)
{
    if (m_pMakeoddHandle)
        m_pMakeoddHandle->InintCertificDisplay(g_pDB, g_lpszMqZwDBName, lpszCondition, -1);
}

void CCertificExaminDlg::EnableNavigation(BOOL bEnable)
{
    if (!m_pToolBar || !m_pToolBar->GetSafeHwnd())
        return;
    // The loop relies on first, previous, next and last having consecutive ids, 50037 to 50040.
    // TB_ENABLEBUTTON takes the new state from the low word of lParam.
    for (UINT id = 50037; id <= 50040; ++id)
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, id, MAKELPARAM(bEnable, 0));
}

// Sets the flag and greys out both bars. The flag is needed besides the disabled bars, since
// OnCommandRow, OnClickedForm and OnCloseBox test it for input that arrives by another way.
void CCertificExaminDlg::SetBatch(BOOL bOn)
{
    m_bBatch = bOn;
    for (CWnd* w : {static_cast<CWnd*>(m_pToolBar), m_pMenuBar})
        if (w && w->GetSafeHwnd())
            w->EnableWindow(!bOn);
}

LRESULT CCertificExaminDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A message that CProcess reports as handled ends here with 0; neither the base dialog nor the
    // layout steps below see it.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
    // The layout follows the base handling, so it works on the window as the message has left it.
    mx::certific::StretchToolBar(*this, m_pToolBar, message, lParam);
    if (mx::certific::MovesVoucherForms(message))
        FitForms();
    return r;
}

// A click on the close box ends the dialog with IDOK. During a batch it is dropped, because the
// batch loop is still running inside a method of this window and goes on using its model.
BOOL CCertificExaminDlg::OnCloseBox()
{
    if (!m_bBatch)
        OnOK();
    return TRUE;
}

// Centres both forms at their own size in the group box and tells the model
// their places (it frames the shown one).
void CCertificExaminDlg::FitForms()
{
    mx::certific::PlaceVoucherForms(*this, IDC_GROUP, m_pMakeCertific, m_ctrlCertific, m_ctrlCertificFr);
}

void CCertificExaminDlg::OnDestroy()
{
    if (m_brBackground.GetSafeHandle())
        m_brBackground.DeleteObject();
    CMxResultDialog::OnDestroy();
}

void CCertificExaminDlg::OnCommandRow(UINT nID)
{
    // The progress prompt dispatches waiting messages between steps, so a command can arrive in
    // the middle of a batch. Running it then could replace the list that the batch is working on.
    if (m_bBatch)
        return;
    for (const CExaminCommand& c : kCommands)
        if (c.nID == nID) {
            (this->*c.pfn)();
            return;
        }
}

// The close box and the exit command both end up here. OnCancel is overridden with an empty body,
// so a cancel command such as the Esc key doesn't close the window.
void CCertificExaminDlg::OnOK() { EndDialog(IDOK); }
void CCertificExaminDlg::OnExit() { OnOK(); }

CMxForm* CCertificExaminDlg::ShownForm()
{
    if (m_pMakeCertific && m_pMakeCertific->GetCurrentDisplayMode() == kDisplayForeign)
        return &m_ctrlCertificFr;
    return &m_ctrlCertific;
}

// The colour is only stored here; OnCtlColor applies it when the status line is next painted. A
// null text clears the line.
void CCertificExaminDlg::SetPrompt1Text(const char* lpszText, COLORREF crText)
{
    if (!GetSafeHwnd())
        return;
    m_crStatus = crText;
    CWnd* status = GetDlgItem(IDC_STATUS);
    if (!status)
        return;
    status->SetWindowText(lpszText ? lpszText : "");
    CRect rc;
    GetClientRect(&rc);
    // Places the line afresh at the bottom edge with each new text. In a client area of 800 by 600
    // it sits at (4, 576), 796 wide and 20 high, which leaves 4 pixels below it.
    status->MoveWindow(rc.left + 4, rc.bottom - 24, rc.Width() - 4, 20);
    // A new colour shows only after a repaint, so one is requested even if the text is the same as
    // before.
    status->Invalidate();
}

// Collects what the audit rules need to judge the shown voucher. The answer is false, with out
// untouched, when there is no current voucher or its lTieId is 0.
bool CCertificExaminDlg::CurrentFacts(CAuditFacts& out)
{
    CCertificInfo* cur = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    if (!cur || cur->m_mainInfo.lTieId == 0)
        return false;
    // The totals are recalculated before they are copied, so the rules judge sums that match the
    // lines held in memory.
    cur->CalculateTotalSum();
    out.byFlag = cur->m_mainInfo.byFlag;
    out.lUBill = cur->m_mainInfo.lUBill;
    out.lUCheck = cur->m_mainInfo.lUCheck;
    out.cyDebit = cur->m_cyDebit;
    out.cyCredit = cur->m_cyCredit;
    out.lOperator = Operator();
    return true;
}

// ---- sign and unsign ----

namespace mx::certific {

// The two steps on the shown voucher, sign and unsign, as rows: the refusal
// asked (a silent one ends the step without a word), the mark stored, the
// auditor the voucher then shows, and whether the window moves on.
struct CSignStep
{
    // Returns the text to show, or an empty string when the step is allowed. It must not return
    // null, because RunSignStep reads its first character.
    const char* (*refusal)(const CAuditFacts& f, bool& bSilent);
    // sSeen is the version of the voucher the operator was looking at; sAfter receives the version
    // that results from storing the mark.
    StoreResult (*store)(LONG lTieId, LONG lOperator, const CString& sSeen, CString& sAfter);
    bool bShowsOperator;  // lUCheck becomes the operator, else 0
    bool bMovesOn;        // the next voucher is shown after
};

// The lambda fits SignRefusal, which takes the facts alone, to the two-argument shape. It leaves
// bSilent as it is, so a refused signature is always explained to the operator.
const CSignStep kSign = {[](const CAuditFacts& f, bool&) { return SignRefusal(f); }, StoreSignature, true, true};
// UnsignRefusal receives bSilent itself and may set it. After the mark is removed the window stays
// on the same voucher.
const CSignStep kUnsign = {UnsignRefusal, StoreUnsign, false, false};

}  // namespace mx::certific

// Checks the rules in memory, stores the mark, then brings the voucher in memory into line with
// the database and redraws it. Nothing in memory changes unless the store reports Stored.
void CCertificExaminDlg::RunSignStep(const CSignStep& step)
{
    CAuditFacts f;
    if (!m_pMakeCertific || m_pMakeCertific->GetCertificSize() == 0 || !CurrentFacts(f))
        return;
    // Has to start as false, since the refusal of kSign never writes to it.
    bool silent = false;
    const char* refusal = step.refusal(f, silent);
    if (silent)
        return;
    if (*refusal) {
        Info(refusal);
        return;
    }
    // Can't be null at this point, as CurrentFacts has already succeeded on the same current
    // voucher.
    CCertificInfo* cur = m_pMakeCertific->GetCurrentCertific();
    const LONG tie = cur->m_mainInfo.lTieId;
    CString after;
    // The version loaded with the voucher goes along, so that an edit made elsewhere since then
    // can come back as Changed instead of being signed unseen.
    const StoreResult r = step.store(tie, f.lOperator, cur->m_sStoredVersion, after);
    if (r != StoreResult::Stored) {
        SayNotStored(r);
        // The operator sees the voucher as it is stored now before anything
        // more is done with it (the nearest one when it is gone).
        if (r == StoreResult::Changed) {
            // A copy is taken because showing another voucher may replace the entry that cur
            // points to while its data is still needed for the search.
            _UnregMainInfo shown = cur->m_mainInfo;
            m_pMakeCertific->ShowStoredOrNearest(shown);
        }
        return;
    }
    cur->m_mainInfo.lUCheck = step.bShowsOperator ? f.lOperator : 0;
    // The next sign or unsign passes this version as the one seen. If the old one stayed, it would
    // describe the voucher as it was before this mark.
    cur->m_sStoredVersion = after;
    m_pMakeCertific->DisplayACertific(cur, TRUE);
    if (step.bMovesOn)
        m_pMakeCertific->GetNextCertific(TRUE);
}

void CCertificExaminDlg::OnExamin() { RunSignStep(kSign); }
void CCertificExaminDlg::OnUnExamin() { RunSignStep(kUnsign); }

namespace {

// Disables the window's commands for the life of a batch.
class CBatchScope
{
public:
    // Switches the batch state on at construction and off in the destructor, so the commands come
    // back however the block is left, by an exception too.
    explicit CBatchScope(std::function<void(BOOL)> set) : m_set(std::move(set)) { m_set(TRUE); }
    ~CBatchScope() { m_set(FALSE); }

private:
    std::function<void(BOOL)> m_set;
};

// The format goes through variable arguments, hence the raw string pointers and the cast of lRegId
// to match %d. The temporary date string lives until the Format call is over.
CString StepText(const char* lpszFormat, const CBatchVoucher& v)
{
    CString text;
    text.Format(lpszFormat, COleDateTime(v.dtBill).Format("%Y-%m-%d").GetString(), v.sSign.GetString(),
                static_cast<int>(v.lRegId));
    return text;
}

// After a batch the window shows the last of its vouchers as stored now (or
// what it showed, when that one is gone).
void ShowLastOfBatch(CMakeCertific& model, const std::vector<LONG>& ties, const std::map<LONG, CBatchVoucher>& read)
{
    // Walks backwards to the last voucher that was really read and tries only that one. With ties
    // 11, 12, 13 and 13 missing from read, 12 is tried; if it can't be shown, the current voucher
    // is drawn again.
    for (auto it = ties.rbegin(); it != ties.rend(); ++it)
        if (read.count(*it)) {
            if (model.ShowStoredCertific(*it, TRUE))
                return;
            break;
        }
    if (CCertificInfo* cur = model.GetCurrentCertific())
        model.DisplayACertific(cur, TRUE);
}

CWnd* FocusOr(CWnd* pWnd)
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus : pWnd;
}

}  // namespace

void CCertificExaminDlg::OnBatchExamin()
{
    if (!m_pMakeCertific)
        return;
    CCertificClearDlg month(this);
    month.m_nMode = 0;
    if (month.DoModal() != IDOK)
        return;
    CString condition;
    // The opening filter and order with the chosen month added. The list shrinks to that month for
    // the batch, and the opening list is loaded again at the end.
    condition.Format("lTieId<>0 And byPeroid <> 0 And byFlag <> 9 AND byPeroid = %d ORDER BY UnregMain.dtBill, "
                     "UnregMain.sSign, UnregMain.lRegId",
                     month.m_nPeroid);
    LoadList(condition);
    // The month's vouchers as listed now, then read together by their ties:
    // the progress walks them in the list's order, and the signatures are
    // written in one transaction whose conditions repeat the rules, so a
    // voucher changed on another workstation meanwhile is not signed.
    std::vector<LONG> ties;
    if (!m_pMakeCertific->GetSetTies(ties) || ties.empty())
        return;
    const int total = static_cast<int>(ties.size());
    m_nTotal = total;
    // These are members that still hold the results of the previous batch, so they are cleared
    // before counting starts.
    m_nAudited = m_nSucceeded = m_nFailed = 0;
    m_strReport.Empty();
    {
        // Declared before the progress prompt and therefore destroyed after it: the commands are
        // enabled again only once the prompt is gone.
        CBatchScope scope([this](BOOL on) { SetBatch(on); });
        CProgressMsgDlg progress;
        progress.OpenMessageDlg(FocusOr(this), TRUE);
        progress.SetProgressRange(0, total);
        std::map<LONG, CBatchVoucher> read;
        // Reads the facts of all listed vouchers at once, keyed by tie. A tie without an entry
        // afterwards has no voucher to judge.
        ReadBatchVouchers(ties, Operator(), read);
        struct CStep
        {
            LONG lTieId;
            // Points into the map read, whose elements don't move. The map must stay unchanged and
            // outlive walked, as the second loop still reads through these pointers.
            const CBatchVoucher* v;
            BatchOutcome outcome;
            const char* line;
        };
        std::vector<CStep> walked;
        std::vector<LONG> signable;
        for (int i = 0; i < total; ++i) {
            const auto it = read.find(ties[static_cast<size_t>(i)]);
            // Such a voucher stays in m_nTotal but enters none of the other counts. With 10 listed
            // and 1 gone, the other three counts add up to 9.
            if (it == read.end())
                continue;  // deleted on another workstation since the list was read
            const CBatchVoucher& v = it->second;
            progress.SetMessageText(StepText("正在审核 日期: %s %s - %d 的凭证!", v), kBatchColour);
            progress.SetProgressPos(i);
            CStep step{it->first, &v, BatchOutcome::Failed, nullptr};
            // Decides from the facts just read. For a failure, line receives the report text; it
            // may also be set for a voucher that can be signed, or remain null.
            step.outcome = BatchVerdict(v.facts, step.line);
            if (step.outcome == BatchOutcome::Signed)
                signable.push_back(it->first);
            walked.push_back(step);
        }
        std::vector<LONG> stored;
        StoreSignatures(signable, Operator(), stored);
        // Holds the ties whose signature was really written. The verdict Signed above only meant
        // that the rules allowed it.
        const std::set<LONG> signedNow(stored.begin(), stored.end());
        // A second pass is needed because success is known only after the store. Walking in the
        // same order keeps the report lines in the order of the list.
        for (const CStep& step : walked) {
            const CBatchVoucher& v = *step.v;
            switch (step.outcome) {
            case BatchOutcome::AlreadyAudited: ++m_nAudited; break;
            case BatchOutcome::Failed:
                ++m_nFailed;
                m_strReport += BatchLine(step.line, v.dtBill, v.sSign, v.lRegId);
                break;
            case BatchOutcome::Signed:
                if (!signedNow.count(step.lTieId)) {
                    // Changed on another workstation since it was read.
                    ++m_nFailed;
                    m_strReport += BatchLine("日期为%s的 凭证号为 %s - %d 的凭证已被他人修改\n", v.dtBill, v.sSign,
                                             v.lRegId);
                    break;
                }
                ++m_nSucceeded;
                // A signed voucher can still carry a remark, which is added to the report although
                // it counts as a success.
                if (step.line)
                    m_strReport += BatchLine(step.line, v.dtBill, v.sSign, v.lRegId);
                break;
            }
        }
        ShowLastOfBatch(*m_pMakeCertific, ties, read);
        // Leaves exactly one line end after the last entry. An empty report becomes a lone "\n",
        // which the report dialog skips as an empty line.
        m_strReport.Trim();
        m_strReport += "\n";
        // Closed explicitly because this also gives the focus back; the prompt's destructor only
        // destroys its window.
        progress.CloseMessageDlg();
    }
    LoadList(kOpeningCondition);
    // The report opens after the batch block has ended, so this window's commands are already
    // enabled and the full list is back. The dialog gets copies of the counts and the text.
    CExaminReportDlg report(this);
    report.m_nTotal = m_nTotal;
    report.m_nAudited = m_nAudited;
    report.m_nSucceeded = m_nSucceeded;
    report.m_nFailed = m_nFailed;
    report.m_strReport = m_strReport;
    report.DoModal();
}

// Removes the operator's signatures from the listed vouchers: read together,
// walked by the progress in the list's order, unsigned in one transaction
// whose conditions repeat the rules.
void CCertificExaminDlg::OnBatchUnExamin()
{
    if (!m_pMakeCertific)
        return;
    // Works on the list as it is currently loaded, without asking for a month or loading it anew.
    std::vector<LONG> ties;
    if (!m_pMakeCertific->GetSetTies(ties) || ties.empty())
        return;
    const int total = static_cast<int>(ties.size());
    {
        CBatchScope scope([this](BOOL on) { SetBatch(on); });
        CProgressMsgDlg progress;
        progress.OpenMessageDlg(FocusOr(this), TRUE);
        progress.SetProgressRange(0, total);
        const LONG op = Operator();
        std::map<LONG, CBatchVoucher> read;
        ReadBatchVouchers(ties, op, read);
        std::vector<LONG> unsignable;
        for (int i = 0; i < total; ++i) {
            const auto it = read.find(ties[static_cast<size_t>(i)]);
            if (it == read.end())
                continue;
            const CBatchVoucher& v = it->second;
            progress.SetMessageText(StepText("正在取消审核 日期: %s %s - %d 的凭证!", v), kBatchColour);
            progress.SetProgressPos(i);
            const CAuditFacts& f = v.facts;
            // Only the operator's own signature is removed, and only with flag 0 or 1. With op 7,
            // a voucher with lUCheck 7 and flag 1 qualifies and one with lUCheck 8 doesn't. The
            // test on op keeps unsigned vouchers out when nobody is logged on.
            if (op && f.lUCheck == op && (f.byFlag == 0 || f.byFlag == 1))
                unsignable.push_back(it->first);
        }
        std::vector<LONG> stored;
        StoreUnsigns(unsignable, op, stored);
        ShowLastOfBatch(*m_pMakeCertific, ties, read);
        progress.CloseMessageDlg();
    }
}

// ---- navigation, finding, printing ----

void CCertificExaminDlg::OnFirst()
{
    if (m_pMakeCertific)
        m_pMakeCertific->GetFirstCertific(TRUE);
}
void CCertificExaminDlg::OnPrev()
{
    if (m_pMakeCertific)
        m_pMakeCertific->GetPrevCertific(TRUE);
}
void CCertificExaminDlg::OnNext()
{
    if (m_pMakeCertific)
        m_pMakeCertific->GetNextCertific(TRUE);
}
void CCertificExaminDlg::OnLast()
{
    if (m_pMakeCertific)
        m_pMakeCertific->GetLastCertific(TRUE);
}

void CCertificExaminDlg::OnFindPage()
{
    CCertificInfo* cur = m_pMakeCertific ? m_pMakeCertific->GetCurrentCertific() : nullptr;
    if (!cur || cur->m_mainInfo.lTieId == 0) {
        AfxMessageBox("", MB_OK);
        return;
    }
    CFindSubPageDlg dlg(this);
    dlg.m_nPageCount = m_pMakeCertific->GetCurrentPages();
    // The dialog counts pages from 1 and the model from 0, so page 3 is fetched as 2. A number
    // outside 1 to the page count is ignored.
    if (dlg.DoModal() == IDOK && dlg.m_nPage >= 1 && dlg.m_nPage <= dlg.m_nPageCount)
        m_pMakeCertific->GetSubPage(dlg.m_nPage - 1);
}

// The voucher of a month, category and number, found among the vouchers
// the window audits ("没有你所要找的凭证信息" when none matches).
void CCertificExaminDlg::OnQuery()
{
    if (!m_pMakeCertific)
        return;
    CCertificFindDlg dlg(m_pMakeCertific, this);
    if (dlg.DoModal() == IDOK)
        dlg.ShowChoice();
}

// Runs after printing and preview to put the cells of both forms back to the window's own
// settings. The columns end at E on the one form and at H on the foreign one, matching the column
// strings given to FocusCell.
void CCertificExaminDlg::ResetForms()
{
    const struct
    {
        CMxForm* form;
        char last;
    } forms[] = {{&m_ctrlCertific, 'E'}, {&m_ctrlCertificFr, 'H'}};
    for (const auto& f : forms) {
        if (!f.form->GetSafeHwnd())
            continue;
        f.form->SetCellHide("A1B", TRUE);
        // Visits the cells column by column: A1, A2 and so on down to the last line, then B1.
        for (char c = 'A'; c <= f.last; ++c)
            for (int row = 1; row <= kCertificPageLines; ++row) {
                CString cell;
                cell.Format("%c%d", c, row);
                f.form->SetCellProperty(cell, 1, 65);
            }
        f.form->SetCellProperty("Y2", 1, 65);
        f.form->SetCellProperty("Y5", 1, 65);
    }
}

void CCertificExaminDlg::OnPrint()
{
    // The right is checked first, so an operator without it gets no further, whatever is in the
    // list.
    if (!CCheckAuth(ERight::VoucherPrint, 1, "打印凭证") || !m_pMakeCertific || m_pMakeCertific->GetCertificSize() == 0)
        return;
    m_pMakeCertific->OnPrintPreview(this, FALSE, 0, 0);
    ResetForms();
}

void CCertificExaminDlg::OnPreview()
{
    if (!CCheckAuth(ERight::VoucherPrint, 1, "打印凭证") || !m_pMakeCertific || m_pMakeCertific->GetCertificSize() == 0)
        return;
    m_pMakeCertific->OnPrintPreview(this, TRUE, 0, 0);
    ResetForms();
}

// ---- help ----

void CCertificExaminDlg::OnHelp() { SendMessage(WM_COMMAND, ID_HELP); }

void CCertificExaminDlg::OnHelpFinder()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
    else
        ::WinHelp(nullptr, nullptr, HELP_FINDER, 0);
}

void CCertificExaminDlg::OnAbout()
{
    CAboutDlg dlg(this);
    dlg.DoModal();
}

// ---- form events ----

void CCertificExaminDlg::OnClickedForm(LPCSTR lpszCell)
{
    // Form clicks don't come through OnCommandRow, so they need their own test of the batch flag;
    // turning a sub-page would change the display during a batch.
    if (m_bBatch || !m_pMakeCertific || !lpszCell)
        return;
    mx::certific::StepSubPage(*m_pMakeCertific, lpszCell);
}

void CCertificExaminDlg::OnSetFocusForm(LPCSTR lpszCell) { FocusCell(m_ctrlCertific, "ABCDE", lpszCell); }
void CCertificExaminDlg::OnSetFocusFormFR(LPCSTR lpszCell) { FocusCell(m_ctrlCertificFr, "ABCDEFGH", lpszCell); }

// A cell gets the focus: its line's picker button stays hidden, the line's
// auxiliary information is shown, an empty summary shows the one above and
// an account cell shows its account's full name.
void CCertificExaminDlg::FocusCell(CMxForm& form, const char* lpszColumns, LPCSTR lpszCell)
{
    // Setting the cell focus below can raise the focus event again and lead back here. The flag
    // makes that inner call return at once.
    if (m_bInFocus || !m_pMakeoddHandle || !form.GetSafeHwnd())
        return;
    m_bInFocus = TRUE;
    const CString cell = lpszCell ? lpszCell : "";
    if (!cell.IsEmpty()) {
        // The button is named after the line of the cell: cell A3 gives C3B.
        CString button = "C";
        button += cell[cell.GetLength() - 1];
        button += "B";
        form.SetCellHide(button, TRUE);
    }
    form.SetCellFocus(cell);
    if (!cell.IsEmpty()) {
        m_pMakeoddHandle->DisplayCertifyAuxiliaryInfo(&form, cell, lpszColumns);
        // Only two-character names yield a line number: A3 gives 3, anything longer gives 0 and so
        // skips the copying below.
        const int row = cell.GetLength() == 2 ? cell[1] - '0' : 0;
        if (cell[0] == 'A' && row >= 2 && row <= kCertificPageLines && form.GetCellContent(cell).IsEmpty()) {
            CString above;
            above.Format("A%d", row - 1);
            form.SetCellContent(cell, form.GetCellContent(above));
        }
        if (cell[0] == 'C' && cell.GetLength() == 2)
            m_pMakeoddHandle->FillNetCaseCode(cell);
    }
    m_bInFocus = FALSE;
}

// ---- painting ----

HBRUSH CCertificExaminDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
    // Applied after the general colouring, so that the stored prompt colour is the one that stays
    // for the status line.
    mx::certific::ColourPromptText(pDC, pWnd, nCtlColor, IDC_STATUS, m_crStatus);
    return hbr;
}

BOOL CCertificExaminDlg::OnEraseBkgnd(CDC* pDC)
{
    // The shown form is taken out of the area to erase, so the background isn't painted underneath
    // it and then covered again, which would flicker.
    mx::certific::ExcludeShownForm(pDC, m_pMakeCertific);
    return CMxResultDialog::OnEraseBkgnd(pDC);
}

// The group box in light grey, a black frame 3 pixels outside the shown form
// and a three-step shadow at its right and bottom.
void CCertificExaminDlg::OnPaint()
{
    CPaintDC dc(this);
    mx::certific::PaintVoucherFrame(&dc, *this, IDC_GROUP, m_pMakeCertific, &m_brBackground);
}

// ---- CExaminReportDlg -----------------------------------------------------------------

CExaminReportDlg::CExaminReportDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent) { RegisterResources(); }

CExaminReportDlg::~CExaminReportDlg() = default;

void CExaminReportDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LIST, m_listReport);
}

BOOL CExaminReportDlg::OnInitDialog()
{
    // The base call attaches the list box through the data exchange; AddString needs it in place.
    CMxMiddleDialog::OnInitDialog();
    const struct
    {
        const char* format;
        int value;
    } counts[] = {{"总共选择了 %d 张凭证", m_nTotal},
                  {"其中原来就已审核凭证有 %d ", m_nAudited},
                  {"这次审核成功的凭证有 %d ", m_nSucceeded},
                  {"这次审核没成功的凭证有 %d ", m_nFailed}};
    for (const auto& c : counts) {
        CString line;
        line.Format(c.format, c.value);
        m_listReport.AddString(line);
    }
    int start = 0;
    // Cuts the report at its line ends. For "a\nb\n" the pieces start at 0 and 2, and start 4
    // equals the length and ends the loop. A last piece without a line end is still added.
    while (start < m_strReport.GetLength()) {
        int end = m_strReport.Find('\n', start);
        if (end < 0)
            end = m_strReport.GetLength();
        const CString line = m_strReport.Mid(start, end - start);
        if (!line.IsEmpty())
            m_listReport.AddString(line);
        start = end + 1;
    }
    return TRUE;
}
