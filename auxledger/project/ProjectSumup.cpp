// The project general ledgers: their frame rows, templates, the balance
// engine's fill with the class's directory columns, and their jumps.
#include "ProjectSumup.h"

#include <algorithm>

#include "AssistantWindows.h"
#include "AuxLists.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "BookWindows.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"

using namespace mx::assistant;
using mx::books::CBookData;

CProjectRemainSubjectResultDlg* g_pProjectRemainSubjectResultDlg = nullptr;

namespace {

using W = AssistantWindow;

constexpr UINT kListFields = 50077;
const char kTotal[] = "合计";

const CToolBarInfo kSubjectBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {0, 0},
    {280, kListFields},
    {316, ID_MXCMD_DETAIL},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}, {1011}};

const CAuxLedgerRow kSubjectRow{CBookRow{"项目管理_科目总帐", 889, ERight::ProjectGeneralLedger, kSubjectBar,
                                         static_cast<int>(sizeof kSubjectBar / sizeof kSubjectBar[0]), nullptr, 0,
                                         0, 8001, 0, false, nullptr, 0},
                                191,
                                kLabels,
                                4,
                                1010,
                                "项目科目总帐",
                                2,
                                true,
                                nullptr,
                                nullptr,
                                0,
                                nullptr,
                                ID_MXCMD_DETAIL,
                                W::ProjectDetailSubject,
                                ERight::ProjectDetailLedger};

const CAuxQueryRow kSubjectQuery{804, "项目管理_科目总帐",
                                 "sAssBook LIKE '%D%' AND lId>0 ORDER BY sCode", "没有项目核算科目！",
                                 false, nullptr,
                                 nullptr, true,
                                 "包含未记帐凭证"};

void RegisterTemplates()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const CAuxTemplateCombo combos[] = {{2206, 42, 72, 150}, {2201, 470, 74, 80}};
    const CAuxTemplateLabel labels[] = {{1006, "科  目:", 19, 76},
                                        {1007, "", 305, 76},
                                        {1008, "", 305, 64},
                                        {1011, "", 305, 52},
                                        {1010, "科 目 总 帐", 145, 41}};
    RegisterLedgerTemplate(889, "项目管理_科目总帐", combos, 2, labels, 5);
}

CString CodeOf(const CString& subject)
{
    CString code;
    CGetData::GetCode_Separator(subject, code);
    return code;
}

}  // namespace

CProjectRemainSubjectResultDlg::CProjectRemainSubjectResultDlg(CWnd* pParent)
    : CAuxConditionWindow(kSubjectRow, kSubjectQuery, pParent)
{
    RegisterTemplates();
    ClearOnDestroy(g_pProjectRemainSubjectResultDlg);
}

CProjectRemainSubjectResultDlg::~CProjectRemainSubjectResultDlg() = default;

void CProjectRemainSubjectResultDlg::Refresh()
{
    if (m_bReselect) {
        FillSubjects();
        SelectText(m_comboSubject, m_strSubject);
        m_bReselect = FALSE;
    }
    SubjectLayouts();
    Relayout();
}

BOOL CProjectRemainSubjectResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == kListFields && HIWORD(wParam) == 0) {
        m_bAllFields = !m_bAllFields;
        Relayout();
        return TRUE;
    }
    return CAuxConditionWindow::OnCommand(wParam, lParam);
}

void CProjectRemainSubjectResultDlg::Relayout()
{
    m_rows.clear();
    m_columns.clear();
    m_keys.clear();
    const bool ready = mx::books::SelectAccountSet();
    const LONG subject =
        ready ? QueryLong("SELECT lId FROM Code WHERE sCode = " + CMqCwDB::SQLQuote(CodeOf(m_strSubject))) : 0;
    m_strClassCode = subject > 0 ? ClassOfAccount(subject) : CString();
    if (!m_strClassCode.IsEmpty() && !ListedColumns(m_strClassCode, m_bAllFields, m_columns))
        BookMessage(this, "没有查到符合要求的项目。");
    for (const CProjectColumn& c : m_columns)
        m_keys.push_back({c.strTitle.GetString(), 80});
    const CAuxBalanceLayout layout{m_keys.data(), static_cast<int>(m_keys.size()), 60, false};
    LayoutBalanceGrid(m_grid, layout, LayoutKind());
    if (ready)
        Fill();
    else
        BookMessage(this, kNoDatabase);
    Invalidate();
}

void CProjectRemainSubjectResultDlg::Fill()
{
    if (m_strClassCode.IsEmpty())
        return;
    const CBookData data(g_pDB);
    CAuxBalanceQuery q;
    if (!AuxBalanceAccounts(data, kProjectBalances, CodeOf(m_strSubject), q.accounts, q.bDebitSubject))
        return;
    // The subject and the accounts below it that its class links.
    std::set<LONG> linked;
    if (!ClassAccounts(m_strClassCode, linked))
        return;
    const LONG subject = q.accounts.empty() ? 0 : q.accounts.front();
    std::erase_if(q.accounts, [&](LONG id) { return id != subject && !linked.count(id); });
    q.itemClass = m_strClassCode;
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.bUnposted = m_bUnposted != FALSE;
    std::vector<CAuxBalance> rows;
    CAuxBalance total;
    if (!ReadAuxBalances(data, kProjectBalances, q, rows, total))
        return;
    std::map<LONG, std::vector<CString>> texts;
    ItemTexts(m_strClassCode, m_columns, texts);
    const CAuxBalanceLayout layout{m_keys.data(), static_cast<int>(m_keys.size()), 60, false};
    const int kind = LayoutKind();
    const std::size_t n = m_keys.size();
    for (const CAuxBalance& b : rows) {
        std::vector<CString> keys(n);
        const auto it = texts.find(b.lKey);
        if (it != texts.end())
            keys = it->second;
        else if (n > 0)
            keys[n > 1 ? 1 : 0].Format("[%ld]", static_cast<long>(b.lKey));  // no item of that id
        WriteBalanceRow(m_grid, layout, kind, keys, b, false);
        m_rows.push_back(b);
    }
    if (!rows.empty()) {
        std::vector<CString> keys(n);
        if (n > 0)
            keys[n > 1 ? 1 : 0] = kTotal;
        WriteBalanceRow(m_grid, layout, kind, keys, total, true);
        m_rows.push_back(total);
    }
}

void CProjectRemainSubjectResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub.Format("月份: %d.%02d - %d.%02d", g_tmLogonTime.wYear, m_nFirst, g_tmLogonTime.wYear, m_nLast);
    strLeft = "\n科目：" + m_strSubject;
    strRight = LayoutLabels();
}

bool CProjectRemainSubjectResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    if (m_grid.GetRowCount() <= 0) {
        BookMessage(this, "没有记录，不能查明细!");
        return false;
    }
    const LONG row = m_grid.GetCurrentRow();
    // The last row is the total.
    if (row < 0 || row >= m_grid.GetRowCount() - 1) {
        BookMessage(this, "请先选择一条记录");
        return false;
    }
    c.strSubject = m_strSubject;
    c.strLayout = m_strLayout;
    c.nFirst = m_nFirst;
    c.nLast = m_nLast;
    c.bUnposted = m_bUnposted != FALSE;
    return true;
}

CString CProjectRemainSubjectResultDlg::LabelText(UINT nID)
{
    CString s;
    switch (nID) {
    case 1007:
        s.Format("月份: %d.%02d - %d.%02d", g_tmLogonTime.wYear, m_nFirst, g_tmLogonTime.wYear, m_nLast);
        return s;
    case 1008:
        return m_strCurrency;
    case 1011:
        return m_strUnit;
    default:
        return s;
    }
}

namespace {

int RunSubject(const CAssistantWindowCall& c)
{
    return OpenBookWindow<CProjectRemainSubjectResultDlg>(CProjectRemainSubjectResultDlg::IDD, c.pParent, g_pDlgWnd,
                                                          &g_pProjectRemainSubjectResultDlg);
}
int JumpSubject(const CAssistantJumpCall& c)
{
    return JumpIntoWindow(g_pProjectRemainSubjectResultDlg, CProjectRemainSubjectResultDlg::IDD, c);
}

const CAssistantWindowRegistrar g_runSubject(W::ProjectRemainSubject, &RunSubject);
const CAssistantJumpRegistrar g_jumpSubject(W::ProjectRemainSubject, &JumpSubject);

}  // namespace
