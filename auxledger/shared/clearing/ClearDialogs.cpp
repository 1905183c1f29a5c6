// The clearing dialogs every party kind shares: the matching run's progress and outcome windows and
// the clearing check's table of an unbalanced result.
#include "ClearDialogs.h"

#include "AuxLedgerFrame.h"
#include "BaseCommands.h"
#include "Dialog.h"
#include "GridToFile.h"
#include "MxCommCtrl.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxOnce.h"
#include "UiApp.h"
#include "UiResource.h"

namespace mx::assistant {

namespace {

// Builds the clearing windows from templates made in code and drives one matching run behind a
// progress bar. A timer message starts the run, the run's callbacks move the bar and texts, and
// the result goes by reference to the outcome table, shown modally before the progress dialog
// ends. The check dialog stands apart: it opens when the cleared lines do not balance and shows
// figures worked out beforehand. Both tables share one header routine.
constexpr UINT kGrid = 8310;
constexpr UINT kProgress = 8331, kPartyText = 8329, kSubjectText = 8330;

// Called by each dialog constructor, because a template must be registered before a dialog of its
// id is created. Later calls return at the FirstCall test, so the templates are added once
// whichever dialog comes first.
void RegisterTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA run;
    run.nID = CAutoMatchDlg::IDD;
    run.cx = 220;
    run.cy = 70;
    run.lpszCaption = "自动勾对";
    run.items = {DlgLText("勾对科目:", -1, 10, 10, 40, 10), DlgLText("", kSubjectText, 52, 10, 160, 10),
                 DlgLText("勾对客户:", -1, 10, 26, 40, 10), DlgLText("", kPartyText, 52, 26, 160, 10),
                 DlgControl("", kProgress, PROGRESS_CLASS, WS_BORDER | WS_VISIBLE, 10, 44, 200, 12)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), run);
    DLGTEMPLATEDATA outcome;
    outcome.nID = CAutoMatchOutcomeDlg::IDD;
    outcome.cx = 300;
    outcome.cy = 200;
    outcome.lpszCaption = "自动勾对结果";
    outcome.items = {DlgGroupBox("", 8001, 4, 4, 292, 170),
                     DlgControl("", kGrid, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 8, 12, 284, 158),
                     DlgDefPushButton("返回", IDOK, 128, 180, 44, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), outcome);
    DLGTEMPLATEDATA check;
    check.nID = CClearCheckDlg::IDD;
    check.cx = 220;
    check.cy = 110;
    check.lpszCaption = "个人往来_两清检查";
    check.items = {DlgGroupBox("", 8001, 4, 4, 212, 70),
                   DlgControl("", kGrid, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 8, 12, 204, 58),
                   DlgPushButton("打印", ID_MXCMD_PRINT, 8, 86, 38, 14),
                   DlgPushButton("预览", ID_MXCMD_PREVIEW, 50, 86, 38, 14),
                   DlgPushButton("输出", ID_MXCMD_EXPORT, 92, 86, 38, 14),
                   DlgDefPushButton("退出", IDCANCEL, 172, 86, 38, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), check);
}

// Columns of caption and width; from nMoneyFrom on money columns.
void Header(CMxGrid& grid, std::initializer_list<std::pair<const char*, LONG>> cols, int nMoneyFrom = 99)
{
    // Columns and rows go to zero first, so the new header is built on an empty grid.
    grid.Operate(1);
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.SetReadOnly(TRUE);
    grid.SetOpFocus(TRUE);
    grid.SetColCount(static_cast<LONG>(cols.size()));
    LONG col = -1, x = 0;
    // Counts captions against nMoneyFrom. With 1, the first column is text and the rest are money;
    // the default 99 leaves the four outcome columns all text.
    int i = 0;
    for (const auto& [caption, width] : cols)
        CMxGridControl::AddCol(&grid, caption, col, x, width, i++ >= nMoneyFrom ? 0 : -1);
    grid.SetOpFocus(FALSE);
}

// Zero gives an empty string, so a rule that cleared nothing leaves its cell blank.
CString Count(unsigned n)
{
    CString s;
    if (n)
        s.Format("%u", n);
    return s;
}

}  // namespace

// ---- 自动勾对结果 ----

CAutoMatchOutcomeDlg::CAutoMatchOutcomeDlg(const CClearParty& party, const CMatchRun& run, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_party(party), m_run(run)
{
    // Party and run are held by reference and must outlive the dialog.
    RegisterTemplates();
}

void CAutoMatchOutcomeDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kGrid, m_grid);
}

BOOL CAutoMatchOutcomeDlg::OnInitDialog()
{
    // The base call comes first: its data exchange attaches m_grid, which Header needs.
    CMxQueryDialog::OnInitDialog();
    Header(m_grid, {{"科目", 160}, {"专认勾对", 80}, {"逐笔勾对", 80}, {"全额勾对", 80}});
    m_grid.SetFixedColCount(1);
    // Runs on through both loops, so with 3 subjects in rows 0 to 2 the first failure lands in row
    // 3.
    LONG r = 0;
    for (const CMatchOutcome& o : m_run.subjects) {
        m_grid.SetRowCount(r + 1);
        CString subject;
        subject.Format("%s(%s)", o.strName.GetString(), o.strCode.GetString());
        m_grid.SetCellText(r, 0, subject);
        m_grid.SetCellText(r, 1, Count(o.nBill));
        m_grid.SetCellText(r, 2, Count(o.nPair));
        m_grid.SetCellText(r, 3, Count(o.nGroup));
        ++r;
    }
    // The accounts whose lines were left as they were, after the table.
    for (const CMatchFailure& f : m_run.failures) {
        m_grid.SetRowCount(r + 1);
        // A failure row reuses the count columns for text: the state, the party keys and the
        // reason.
        m_grid.SetRowBackColor(r, static_cast<LONG>(kUnpostedRow));
        m_grid.SetCellText(r, 0, f.strSubject);
        CString keys;
        // A kind with two key columns shows both, as "12/345"; otherwise the second value is left
        // out.
        if (m_party.nKeys == 2)
            keys.Format("%ld/%ld", static_cast<long>(f.keys[0]), static_cast<long>(f.keys[1]));
        else
            keys.Format("%ld", static_cast<long>(f.keys[0]));
        m_grid.SetCellText(r, 1, "未勾对");
        m_grid.SetCellText(r, 2, keys);
        m_grid.SetCellText(r, 3, f.strReason);
        ++r;
    }
    return TRUE;
}

// ---- 自动勾对 ----

BEGIN_MESSAGE_MAP(CAutoMatchDlg, CMxQueryDialog)
ON_WM_TIMER()
END_MESSAGE_MAP()

CAutoMatchDlg::CAutoMatchDlg(const CClearParty& party, std::vector<LONG> parties, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_party(party), m_parties(std::move(parties))
{
    // The party list is moved into the dialog, but party stays a reference and must outlive it.
    RegisterTemplates();
}

BOOL CAutoMatchDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    // The run is not started here because the window is not shown until this method returns; the
    // delay lets the modal loop show it first.
    SetTimer(kTimer, 100);
    return TRUE;
}

void CAutoMatchDlg::OnTimer(UINT_PTR nIDEvent)
{
    // KillTimer does not remove a timer message already in the queue. The counter is raised before
    // the run, so such a message, dispatched while the run pumps, stops here.
    if (nIDEvent != kTimer || m_nRuns > 0)
        return;
    // Killed first: the repaints below pump messages, and a second timer
    // message must not start a second run.
    KillTimer(kTimer);
    ++m_nRuns;
    CMatchProgress progress;
    // The position goes in as n + 1, so with 5 subjects the bar stands at 1 while the first is
    // matched and at 5 during the last. The run occupies the UI thread, so messages are pumped
    // here to let the window repaint.
    progress.onSubject = [this](int n, int count, const CString& subject) {
        SendDlgItemMessage(kProgress, PBM_SETRANGE32, 0, count);
        SendDlgItemMessage(kProgress, PBM_SETPOS, static_cast<WPARAM>(n + 1), 0);
        SetDlgItemText(kSubjectText, subject);
        mx::ui::PumpMessages();
    };
    // Shows the party's id, not its name, and unlike the subject callback pumps no messages
    // itself.
    progress.onParty = [this](LONG lParty) {
        CString text;
        text.Format("%ld", static_cast<long>(lParty));
        SetDlgItemText(kPartyText, text);
    };
    RunAutoMatch(g_pDB, m_party, m_parties, m_run, progress);
    CAutoMatchOutcomeDlg outcome(m_party, m_run, nullptr);
    outcome.DoModal();
    // Reached after the outcome window closes, so the progress dialog stays up behind it. The
    // result remains readable through Run() while this object lives.
    EndDialog(IDOK);
}

// ---- 两清检查 ----

CClearCheckDlg::CClearCheckDlg(const CClearParty& party, const CClearCheckFacts& facts, CWnd* pParent)
    : CMxQueryDialog(IDD, pParent), m_party(party), m_facts(facts)
{
    // The facts are copied, while party is kept by reference.
    RegisterTemplates();
}

void CClearCheckDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxQueryDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kGrid, m_grid);
}

BOOL CClearCheckDlg::OnInitDialog()
{
    CMxQueryDialog::OnInitDialog();
    SetWindowText(m_party.lpszCheckCaption);
    // CheckClearLines picks the sums by this same test, so nAmountKind must be the kind the check
    // was made with. With another kind the table could show the pair that was never summed, as
    // zeros.
    const bool foreign = ClearOnForeign(m_facts.nAmountKind);
    if (foreign)
        Header(m_grid, {{"说明", 80}, {"借方勾对外币", 100}, {"贷方勾对外币", 100}}, 1);
    else
        Header(m_grid, {{"说明", 80}, {"借方勾对金额", 100}, {"贷方勾对金额", 100}}, 1);
    m_grid.SetFixedColCount(1);
    m_grid.SetRowCount(1);
    m_grid.SetCellText(0, 0, foreign ? "外币不平" : "金额不平");
    SetMoneyCell(m_grid, 0, 1, foreign ? m_facts.check.mFDebit : m_facts.check.mDebit);
    SetMoneyCell(m_grid, 0, 2, foreign ? m_facts.check.mFCredit : m_facts.check.mCredit);
    return TRUE;
}

// nPreview is 0 to print and 1 to preview. For a unit the party's name goes into the left heading;
// for other kinds the department stands there and the name is passed separately.
void CClearCheckDlg::Print(int nPreview)
{
    CString left;
    if (m_party.kind == EAuxKind::Unit)
        left.Format(" 科目: %s\n单位: %s", m_facts.strSubject.GetString(), m_facts.strParty.GetString());
    else
        left.Format("科目：%s\n部门：%s", m_facts.strSubject.GetString(), m_facts.strDept.GetString());
    m_grid.SetPrintLandscape(FALSE);
    CMxGridControl::PrintOrPreview(&m_grid, "单位往来勾对表", CString(), left,
                                   m_party.kind == EAuxKind::Unit ? CString() : m_facts.strParty, nPreview);
}

BOOL CClearCheckDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The low word of wParam is the button's id. Anything but the three output commands, including
    // the exit button's IDCANCEL, goes on to the base class.
    switch (LOWORD(wParam)) {
    case ID_MXCMD_PRINT:
        Print(0);
        return TRUE;
    case ID_MXCMD_PREVIEW:
        Print(1);
        return TRUE;
    case ID_MXCMD_EXPORT: {
        CGridToFile out(&m_grid, this);
        out.CreateFileA();
        return TRUE;
    }
    default:
        return CMxQueryDialog::OnCommand(wParam, lParam);
    }
}

// Computes nothing: facts.check must already be filled by CheckClearLines. A default CClearCheck
// has bBalanced true, so an unfilled one would be reported as balanced.
void RunClearCheck(CWnd* pOwner, const CClearParty& party, const CClearCheckFacts& facts)
{
    if (facts.check.bBalanced) {
        BookMessage(pOwner, kClearBalanced);
        return;
    }
    CClearCheckDlg dlg(party, facts, nullptr);
    dlg.DoModal();
}

}  // namespace mx::assistant
