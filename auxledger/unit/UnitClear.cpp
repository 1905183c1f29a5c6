// 单位往来两清, its conditions and the locate dialog: the unit row of the
// clearing windows with its tabs, the unit combo, 查找 and the jump to
// 单位往来_科目余额表.
#include "UnitClear.h"

#include <cstdlib>
#include <cstring>
#include <set>

#include "AssistantWindows.h"
#include "AuxLists.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BitmapTabCtrl.h"
#include "BookWindows.h"
#include "Dialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxMoney.h"
#include "MxOnce.h"
#include "ProjectTables.h"
#include "ReferenceDlgs.h"
#include "UiResource.h"

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

const char kCaption[] = "单位往来_单位往来两清";
const char kBoxTitle[] = "翎澈财务软件";
// These ids tie kLabels, the template labels in RegisterTemplates and the switch in LabelText
// together. The three labels are registered with blank text; what they show is worked out in
// LabelText.
constexpr UINT kSubjectText = 8023, kBalanceText = 1011, kQuantityText = 1012;

// The length is passed to kLedger as the literal 17, so adding or removing a button or a {0, 0}
// entry means changing that number too.
const CToolBarInfo kBar[] = {
    {307, ID_MXCMD_PRINT},
    {306, ID_MXCMD_PREVIEW},
    {305, ID_MXCMD_EXPORT},
    {0, 0},
    {272, 50061},
    {311, 50029},
    {0, 0},
    {308, ID_MXCMD_QUERY},
    {303, ID_MXCMD_FIND},
    {0, 0},
    {273, 50063},
    {0, 0},
    {318, ID_MXCMD_VOUCHER},
    {317, ID_MXCMD_LEDGER},
    {0, 0},
    {300, ID_MXCMD_HELP},
    {301, ID_MXCMD_EXIT},
};

const CAuxLabel kLabels[] = {{1006}, {kSubjectText}, {1009}, {kBalanceText}, {kQuantityText}};

// 887 has to agree with IDD and with the id registered in RegisterTemplates. 17 and 5 are the
// hand-written lengths of kBar and kLabels. Label 1010 is not in kLabels, because its id and its
// title are passed here as fields of their own.
const CAuxLedgerRow kLedger{CBookRow{kCaption, 887, kUnitParty.reconcile, kBar, 17, nullptr, 0, 0, 8001, 0, false,
                                     nullptr, 0},
                            191,
                            kLabels,
                            5,
                            1010,
                            "单位往来两清",
                            0,
                            true,
                            nullptr,
                            nullptr,
                            0,
                            nullptr,
                            ID_MXCMD_LEDGER,
                            W::UnitRemainSubject,
                            ERight::UnitBalances};

const CClearWindowRow kRow{kUnitParty, kLedger, {80, 80, 60, 60, 90, 90}, "没有记录,无法联查凭证"};

CString DeptText(CUnitClearResultDlg&, const CClearLine& l)
{
    CString name;
    // A line with no department (an id of 0 or less) keeps the empty name, and no lookup is made
    // for it.
    if (l.lDeptId > 0)
        CGetData::GetDeptName(g_lpszMqZwDBName, l.lDeptId, name);
    return name;
}
// Asks the window instead of the database, because ProjectName remembers the names it has read for
// the current subject.
CString ProjectText(CUnitClearResultDlg& w, const CClearLine& l) { return w.ProjectName(l.lItemId); }
CString SalesmanText(CUnitClearResultDlg&, const CClearLine& l) { return l.strName; }

// The position in this table is the value of m_nTab. 日期 has to stay first, since RefreshDisplay
// goes back to index 0. A null pfnText marks a tab without a column of its own: GroupText then
// gives an empty text and OnLocate has nothing to search.
const CUnitClearResultDlg::CTab kTabs[] = {
    {CUnitClearResultDlg::ID_TAB_DATE, "日期", nullptr, "合计", nullptr, nullptr},
    {CUnitClearResultDlg::ID_TAB_DEPT, "部门", "部门", "部门小计", "部  门:", &DeptText},
    {CUnitClearResultDlg::ID_TAB_PROJECT, "项目", "项目", "项目小计", "项目", &ProjectText},
    {CUnitClearResultDlg::ID_TAB_SALESMAN, "业务员", "业务员", "业务员小计", "业务员", &SalesmanText},
};
constexpr int kTabCount = static_cast<int>(std::size(kTabs));

void RegisterTemplates()
{
    // Both dialogs call this function from their constructors and the result window hands it to
    // its base, so it is reached again and again, while the templates are to be added once.
    if (!mx::FirstCall([] {}))
        return;
    const CAuxTemplateCombo combos[] = {{CUnitClearResultDlg::IDC_UNIT, 60, 74, 145}};
    const CAuxTemplateLabel labels[] = {{1006, "科  目:", 24, 46}, {kSubjectText, "", 60, 46}, {1009, "单  位:", 24, 76}, {kBalanceText, "", 300, 76}, {kQuantityText, "", 300, 62}, {1010, "单位往来两清", 220, 30}};
    // The 1 and the 6 are the lengths of combos and labels above and must follow them.
    RegisterLedgerTemplate(887, kCaption, combos, 1, labels, 6);

    using Q = CUnitClearQueryDlg;
    // The condition dialog is laid out in code, with the control ids taken from the class's own
    // enum, so the handlers and the template cannot drift apart. Only the unit is a free edit
    // field, which is why OnOK has to look its text up.
    DLGTEMPLATEDATA d;
    d.nID = Q::IDD;
    d.cx = 220;
    d.cy = 110;
    d.lpszCaption = "单位往来_两清条件";
    d.items = {DlgLText("科    目:", -1, 10, 14, 40, 10),
               DlgComboBox(Q::IDC_SUBJECT, 52, 12, 156, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgLText("单位名称:", -1, 10, 36, 40, 10),
               DlgEditText(Q::IDC_UNIT, 52, 34, 136, 13),
               DlgPushButton("VIEW", Q::IDC_UNIT_PICK, 190, 34, 18, 13),
               DlgLText("截止月份:", -1, 10, 58, 40, 10),
               DlgComboBox(Q::IDC_MONTH, 52, 56, 80, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
               DlgDefPushButton("确定", IDOK, 60, 84, 44, 14),
               DlgPushButton("取消", IDCANCEL, 118, 84, 44, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);

    // CBS_DROPDOWNLIST limits the answer to a listed entry. CBS_SORT orders the list whatever the
    // order of the grid rows the values came from.
    DLGTEMPLATEDATA l;
    l.nID = CClearLocateDlg::IDD;
    l.cx = 180;
    l.cy = 70;
    l.lpszCaption = "往来两清定位";
    l.items = {DlgLText("部  门:", CClearLocateDlg::IDC_LABEL, 10, 14, 34, 10),
               DlgComboBox(CClearLocateDlg::IDC_VALUE, 46, 12, 120, 140,
                           CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP),
               DlgDefPushButton("确定", IDOK, 40, 42, 44, 14),
               DlgPushButton("取消", IDCANCEL, 96, 42, 44, 14)};
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), l);
}

// Gives the side of a debit minus credit difference: 250 is 借, -250 is 贷 and 0 is 平. Callers print
// the amount without its sign, since the word already carries it.
const char* DirectionWord(std::int64_t v) { return v > 0 ? "借" : v < 0 ? "贷"
                                                                        : "平"; }

}  // namespace

// ---- 单位往来_两清条件 ----

CUnitClearQueryDlg::CUnitClearQueryDlg(CWnd* pParent) : CBookQueryDialog(IDD, pParent) { RegisterTemplates(); }

void CUnitClearQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    // Attaches m_month to its control. OnInitDialog fills the month list through this member, so
    // the exchange must have run by then.
    DDX_Control(pDX, IDC_MONTH, m_month);
}

BOOL CUnitClearQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    std::vector<LONG> subjects;
    // Fills the combo and collects the subject ids in one pass. With no subject to choose the
    // dialog closes as cancelled, so OnCommandQuery reports FALSE.
    if (!FillPartySubjects(GetDlgItem(IDC_SUBJECT)->m_hWnd, kUnitParty, &subjects)) {
        MessageBox("没有查到符合要求的科目。", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The units with lines on the unit subjects, for the matching run.
    MatchParties(g_pDB, kUnitParty, subjects, m_units);
    // Selects the subject of the last accepted conditions again. The -1 starts the search at the
    // top of the list, and a text not found gives a negative result, which falls back to the first
    // entry.
    const LRESULT at = SendDlgItemMessage(IDC_SUBJECT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(m_strSubject.GetString()));
    SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0));
    // December at every opening.
    CString period;
    // For the business year 2024 this gives "2024.12". Unlike the subject and the unit, a month
    // chosen earlier is not restored.
    period.Format("%04d.12", g_tmLogonTime.wYear);
    CGetData::InitMonthCombox(&m_month, &m_month, g_tmLogonTime.wYear, period);
    SetDlgItemText(IDC_UNIT, m_strUnit);
    return TRUE;
}

BOOL CUnitClearQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDC_UNIT_PICK) {
        CItemReference dlg(nullptr);
        // The pick only fills in the name. The id is found in OnOK, so a picked name and a typed
        // one take the same path.
        if (dlg.DoModal() == IDOK)
            SetDlgItemText(IDC_UNIT, dlg.m_strUnitName);
        return TRUE;
    }
    return CBookQueryDialog::OnCommand(wParam, lParam);
}

void CUnitClearQueryDlg::OnOK()
{
    // With no subject selected the dialog stays open without a message. The members are written
    // only after both checks have passed, so a refused entry leaves the last accepted conditions
    // as they were.
    const LRESULT sel = SendDlgItemMessage(IDC_SUBJECT, CB_GETCURSEL);
    if (sel < 0)
        return;
    CString unit;
    GetDlgItemText(IDC_UNIT, unit);
    unit.Trim();
    // An empty name is not looked up but given id 0, which the next test refuses together with
    // unknown names.
    const LONG lEnter = unit.IsEmpty() ? 0 : UnitIdOfName(unit);
    if (lEnter <= 0) {
        MessageBox("非法的单位", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        // A wrong name is erased and the cursor put back in the field; an empty field gets the
        // message alone.
        if (!unit.IsEmpty()) {
            SetDlgItemText(IDC_UNIT, "");
            GetDlgItem(IDC_UNIT)->SetFocus();
        }
        return;
    }
    m_strSubject = ComboEntryText(GetDlgItem(IDC_SUBJECT)->m_hWnd, sel);
    // Cuts the code out of the "name(code)" text just stored, so it has to follow the line above.
    // Refresh queries by this code, while the window and the print show the full text.
    m_strCode = CodeInside(m_strSubject);
    m_strUnit = unit;
    m_lEnterId = lEnter;
    m_nMonth = static_cast<int>(m_month.GetCurSelItemID());
    // Whatever is not a month from 1 to 12 becomes December, so the query then runs to the end of
    // the year.
    if (m_nMonth < 1 || m_nMonth > 12)
        m_nMonth = 12;
    EndDialog(IDOK);
}

// ---- 往来两清定位 ----

CClearLocateDlg::CClearLocateDlg(std::vector<CString> values, const char* pszLabel, CWnd* pParent)
    : CBookQueryDialog(IDD, pParent), m_values(std::move(values)), m_pszLabel(pszLabel)
{
    // The template must exist before DoModal creates the window from IDD.
    RegisterTemplates();
}

BOOL CClearLocateDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    SetDlgItemText(IDC_LABEL, m_pszLabel);
    SendDlgItemMessage(IDC_VALUE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
    // The values arrive one for each grid row, so the same name can come many times. Rows with A,
    // B, A give the entries A and B.
    std::set<CString> added;
    for (const CString& v : m_values)
        if (added.insert(v).second)
            SendDlgItemMessage(IDC_VALUE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(v.GetString()));
    return TRUE;
}

void CClearLocateDlg::OnOK()
{
    GetDlgItemText(IDC_VALUE, m_strValue);
    EndDialog(IDOK);
}

// ---- 单位往来_单位往来两清 ----

CUnitClearResultDlg::CUnitClearResultDlg(CWnd* pParent)
    : CClearKindWindow(kRow, RegisterTemplates, IDC_UNIT, pParent)
{
}

// Defined here because the header only declares CBitmapTabCtrl, and the unique_ptr needs the
// complete type to delete it.
CUnitClearResultDlg::~CUnitClearResultDlg() = default;

BOOL CUnitClearResultDlg::OnCommandQuery() { return Query().DoModal() == IDOK ? TRUE : FALSE; }

void CUnitClearResultDlg::RefreshDisplay()
{
    // The tab control is created at the first display and kept for later ones.
    if (!m_pTabs) {
        m_pTabs = std::make_unique<CBitmapTabCtrl>(this);
        m_pTabs->Create(1, 10);
        for (int i = 0; i < kTabCount; ++i) {
            // The third value steps by 60 for each tab: 560, 620, 680, 740. The braces zero
            // szText, so copying at most sizeof - 1 bytes below leaves a terminating zero.
            CBmpTabItem it{5, kTabs[i].nID, 560 + 60 * i, 62, 276, 0, {}};
            std::strncpy(it.szText, kTabs[i].pszCaption, sizeof it.szText - 1);
            m_pTabs->InsertItem(&it);
        }
        m_pTabs->SetActiveItem(kTabs[0].nID);
    }
    // Set before the base class runs, because Refresh takes the group column and the total label
    // from the tab in m_nTab.
    m_nTab = 0;
    CClearWindow::RefreshDisplay();
}

void CUnitClearResultDlg::ChooseTab(int nTab)
{
    // The method is public, so an index outside kTabs is dropped before it can be used to read the
    // table.
    if (nTab < 0 || nTab >= kTabCount)
        return;
    m_nTab = nTab;
    Refresh();
    Invalidate();
}

// Looks a project name up once and then answers from m_projects. The cache holds for one project
// table only; Refresh empties it whenever it determines the table anew.
CString CUnitClearResultDlg::ProjectName(LONG lItemId)
{
    if (m_strProjectTable.IsEmpty() || lItemId <= 0)
        return CString();
    const auto it = m_projects.find(lItemId);
    if (it != m_projects.end())
        return it->second;
    CMqCwRows rows;
    CString sql;
    sql.Format("SELECT Field1 FROM %s WHERE lId = %ld", m_strProjectTable.GetString(), static_cast<long>(lItemId));
    CString name;
    if (ClearQuery(g_pDB, sql, rows) && !rows.empty() && !rows[0].empty())
        name = CString(rows[0][0].c_str()).Trim();
    // An item not found, or a failed query, is stored as an empty name as well, so its other lines
    // do not query again.
    return m_projects[lItemId] = name;
}

void CUnitClearResultDlg::Refresh()
{
    // Before conditions have been accepted there is nothing to list, and the grid is emptied.
    if (!m_pQuery) {
        m_grid.SetRowCount(0);
        return;
    }
    const CUnitClearQueryDlg& q = *m_pQuery;
    FillUnitCombo(g_lpszMqZwDBName, m_hWnd, IDC_UNIT, q.m_strUnit);
    // The project items of the subject's project class (its first ProjCodes
    // row), for the 项目 tab.
    m_strProjectTable.Empty();
    m_projects.clear();
    CMqCwRows rows;
    // The table name starts out empty, so a failed query or a subject without a project class
    // leaves it so, and ProjectName then returns empty names. This must be settled before
    // ListMonthLines, as the project column is built from it.
    if (ClearQuery(g_pDB,
                   "SELECT p.sItemId FROM ProjCodes p JOIN Code c ON c.lId = p.lCodeId WHERE p.lId > 0 AND c.sCode = " +
                       CMqCwDB::SQLQuote(q.m_strCode) + " ORDER BY p.lId",
                   rows) &&
        !rows.empty() && !rows[0].empty())
        m_strProjectTable = project::ItemTable(CString(rows[0][0].c_str()).Trim());
    const LONG keys[2] = {q.m_lEnterId, 0};
    // On 日期 the group argument is null, which means no extra column; the other tabs pass their
    // heading and their 小计 label.
    ListMonthLines(q.m_strCode, keys, q.m_nMonth, kTabs[m_nTab].pszGroup, kTabs[m_nTab].pszTotal);
    Invalidate();
}

CString CUnitClearResultDlg::GroupText(const CClearLine& l)
{
    return kTabs[m_nTab].pfnText ? kTabs[m_nTab].pfnText(*this, l) : CString();
}

// Hands over the units gathered when the condition dialog opened. They cover all the unit subjects
// offered there, not just the chosen one.
std::vector<LONG> CUnitClearResultDlg::MatchParties()
{
    return m_pQuery ? m_pQuery->m_units : std::vector<LONG>();
}

void CUnitClearResultDlg::CheckTexts(CClearCheckFacts& facts)
{
    if (!m_pQuery)
        return;
    facts.strSubject = m_pQuery->m_strSubject;
    facts.strParty = m_pQuery->m_strUnit;
}

void CUnitClearResultDlg::OnLocate()
{
    if (!kTabs[m_nTab].pfnText) {
        MessageBox("无须执行定位功能", kBoxTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::vector<CString> values;
    // Reads the shown text of the group column, one grid row for each line. Rows below the last
    // line, such as totals, are not visited.
    for (LONG r = 0; r < static_cast<LONG>(Lines().size()); ++r) {
        const CString v = m_grid.GetCellText(r, m_cols.nGroup);
        if (!v.IsEmpty())
            values.push_back(v);
    }
    CClearLocateDlg dlg(values, kTabs[m_nTab].pszLocateLabel, nullptr);
    if (dlg.DoModal() != IDOK)
        return;
    // Stops at the first row with exactly this text. The empty entry finds the first line without
    // a value. If nothing matches, the focus and m_nCurrentRow stay where they were.
    for (LONG r = 0; r < static_cast<LONG>(Lines().size()); ++r)
        if (m_grid.GetCellText(r, m_cols.nGroup) == dlg.m_strValue) {
            m_grid.SetFocusToCell(r, m_cols.nGroup);
            m_nCurrentRow = r;
            return;
        }
}

BOOL CUnitClearResultDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_UNIT && m_pQuery) {
        const int sel = m_comboParty.GetCurSel();
        if (sel >= 0) {
            // Name and id are replaced together: Refresh selects the combo entry by the name but
            // lists the lines by the id.
            m_comboParty.GetLBText(sel, m_pQuery->m_strUnit);
            m_pQuery->m_lEnterId = static_cast<LONG>(m_comboParty.GetItemData(sel));
            Refresh();
        }
        return TRUE;
    }
    if (HIWORD(wParam) == 0) {
        for (int i = 0; i < kTabCount; ++i)
            if (id == kTabs[i].nID) {
                // A click on the tab already shown is taken but does not run the query again.
                if (i != m_nTab)
                    ChooseTab(i);
                return TRUE;
            }
        if (id == ID_MXCMD_FIND) {
            OnLocate();
            return TRUE;
        }
    }
    return CClearKindWindow::OnCommand(wParam, lParam);
}

void CUnitClearResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub.Empty();
    strLeft = "科  目：" + (m_pQuery ? m_pQuery->m_strSubject : CString()) + "\n单  位：" +
              (m_pQuery ? m_pQuery->m_strUnit : CString());
    strRight.Empty();
}

bool CUnitClearResultDlg::JumpConditions(CAssistantJumpConditions& c)
{
    // The arguments are evaluated before JumpToSubject can refuse, so each one tests m_pQuery for
    // itself.
    if (!JumpToSubject(!Lines().empty() && m_pQuery, m_pQuery ? m_pQuery->m_strCode : CString(),
                       m_pQuery ? m_pQuery->m_nMonth : 0, c))
        return false;
    // This window lists posted lines, so the balance table is opened without the unposted ones.
    c.bUnposted = false;
    return true;
}

CString CUnitClearResultDlg::LabelText(UINT nID)
{
    if (!m_pQuery)
        return CString();
    // The balances from the lines: money for kinds 1 and 2, the foreign
    // amount for 3 and 4, the quantity for 2 and 4.
    const CClearTotals t = ClearLineTotals(Lines());
    CString text;
    switch (nID) {
    case kSubjectText:
        return m_pQuery->m_strSubject;
    case kBalanceText: {
        const bool foreign = ClearOnForeign(AmountKind());
        // Subtracts the integer units and converts only the result, so no rounding enters the
        // difference. Debits of 100.00 and credits of 130.00 show "余额: 贷 30.00".
        const std::int64_t d = foreign ? t.debit.mFgn.int64 - t.credit.mFgn.int64
                                       : t.debit.mMoney.int64 - t.credit.mMoney.int64;
        text.Format("%s: %s %.2f", foreign ? "外币余额" : "余额", DirectionWord(d),
                    mx::CMoney::FromUnits(d < 0 ? -d : d).ToDouble());
        return text;
    }
    case kQuantityText: {
        // Kinds without a quantity return one blank, not an empty text.
        if (AmountKind() != 2 && AmountKind() != 4)
            return " ";
        const double d = t.debit.dAmt - t.credit.dAmt;
        text.Format("数量: %s %.2f", d > 0 ? "借" : d < 0 ? "贷"
                                                          : "平",
                    d < 0 ? -d : d);
        return text;
    }
    default:
        return CString();
    }
}

namespace {

// No instance pointer: every command opens a window of its own.
const CAuxWindowRegistrar<CUnitClearResultDlg> g_clear(W::UnitClear, EAuxJump::None);

}  // namespace
