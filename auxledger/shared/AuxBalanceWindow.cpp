// The balance tables' shared steps and the table window over its row: the
// conditions, the read from the balance engine, the filter, the rows and
// their total, the print texts and the jump.
#include "AuxBalanceWindow.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "AuxLists.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "BookWindows.h"
#include "DirectoryRows.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxbaseGlobals.h"

using mx::books::CBookAccount;
using mx::books::CBookData;

namespace mx::assistant {

namespace {

const char kTotal[] = "合计";

// Each unit's class; a unit of no class or of one gone is in none.
bool UnitClasses(std::map<LONG, LONG>& out)
{
    out.clear();
    CMqCwRows rows;
    const bool ok = MqCwQueryRows(g_pDB,
                                  "SELECT e.lEnterId, c.lClassId FROM Enter e JOIN EnterClass c ON "
                                  "c.lClassId = e.lClassId WHERE e.lId > 0",
                                  rows);
    for (const std::vector<std::string>& r : rows)
        if (r.size() >= 2)
            out[std::atol(r[0].c_str())] = std::atol(r[1].c_str());
    return ok;
}

}  // namespace

void RegisterBalanceTemplate(UINT nTemplate, const char* pszCaption, const std::vector<CAuxTemplateCombo>& combos,
                             const std::vector<CAuxTemplateLabel>& heads, short x, const char* pszTitle, short yTitle)
{
    std::vector<CAuxTemplateLabel> labels(heads);
    // These three carry no text of their own because LabelText supplies it by id, so the ids here
    // and there must stay in step.
    labels.push_back({1007, "", x, 76});
    labels.push_back({1008, "", x, 64});
    labels.push_back({1011, "", x, 52});
    labels.push_back({1010, pszTitle, 144, yTitle});
    RegisterLedgerTemplate(nTemplate, pszCaption, combos.data(), static_cast<int>(combos.size()), labels.data(),
                           static_cast<int>(labels.size()));
}

// ---- the shared steps ----

bool CAuxBalanceWindow::Shown(const CURRENCY& closing) const
{
    const std::int64_t m = closing.int64;
    if ((m_nDirection == 1 && m <= 0) || (m_nDirection == 2 && m >= 0))
        return false;
    const std::int64_t size = m < 0 ? -m : m;
    const auto scaled = [](double d) { return static_cast<std::int64_t>(d * 10000.0 + 0.5); };
    if (m_dAmountFrom != 0 && size < scaled(m_dAmountFrom))
        return false;
    return !(m_dAmountTo != 0 && size > scaled(m_dAmountTo));
}

// The incoming total is thrown away and summed again from the kept rows, so that 合计 agrees with
// the rows on the grid and not with everything that was read.
void CAuxBalanceWindow::ShownRows(std::vector<CAuxBalance>& rows, CAuxBalance& total, bool bAnyFigure) const
{
    std::vector<CAuxBalance> kept;
    total = CAuxBalance();
    for (const CAuxBalance& b : rows) {
        if ((bAnyFigure && !AuxBalanceShown(b)) || !Shown(b.closing.mMoney))
            continue;
        kept.push_back(b);
        AuxBalanceAdd(total, b);
    }
    rows.swap(kept);
}

void CAuxBalanceWindow::DoDataExchange(CDataExchange* pDX)
{
    CAuxConditionWindow::DoDataExchange(pDX);
    if (GetDlgItem(IDC_PERSON))
        DDX_Control(pDX, IDC_PERSON, m_comboPerson);
}

// Without a selection the name is taken but the old id stays.
void CAuxBalanceWindow::TakeDept(const CString& name)
{
    const int sel = m_comboDept.GetCurSel();
    m_strDept = name;
    if (sel >= 0)
        m_lDeptId = static_cast<LONG>(m_comboDept.GetItemData(sel));
}

void CAuxBalanceWindow::TakeSelectedDept() { TakeDept(Selected(m_comboDept)); }

void CAuxBalanceWindow::ReselectDept()
{
    SelectText(m_comboDept, m_strDept);
    TakeSelectedDept();
}

// The department's id must be set before this, as the list is filled by it. The name goes in as a
// copy, and name and id are then read back from the entry really selected. With nothing selected
// the id becomes 0 while m_strPerson keeps its text.
void CAuxBalanceWindow::FillPersons()
{
    if (!m_comboPerson.GetSafeHwnd())
        return;
    LONG id = 0;
    CString name = m_strPerson;
    CInitComboFun::InitNameCombox(g_lpszMqZwDBName, m_lDeptId, name, m_hWnd, IDC_PERSON, id);
    const int sel = m_comboPerson.GetCurSel();
    if (sel >= 0) {
        m_comboPerson.GetLBText(sel, m_strPerson);
        m_lPersonId = static_cast<LONG>(m_comboPerson.GetItemData(sel));
    } else {
        m_lPersonId = 0;
    }
}

// Choosing the department already shown does nothing, which saves a read. Otherwise the old person
// is dropped first, as it belonged to the former department, and the person combo is refilled
// before Refresh so that the read uses the new person id.
void CAuxBalanceWindow::DeptChanged()
{
    const CString name = Selected(m_comboDept);
    const int sel = m_comboDept.GetCurSel();
    if (sel < 0 || static_cast<LONG>(m_comboDept.GetItemData(sel)) == m_lDeptId)
        return;
    TakeDept(name);
    m_strPerson.Empty();
    FillPersons();
    Refresh();
    Invalidate();
}

BOOL CAuxBalanceWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Only the person combo is handled here; the subject, layout and department combos go on to
    // the base class. The ids are compared, not the names, so two persons of the same name still
    // count as a change.
    if (HIWORD(wParam) == CBN_SELCHANGE && LOWORD(wParam) == IDC_PERSON) {
        const int sel = m_comboPerson.GetCurSel();
        const LONG id = sel >= 0 ? static_cast<LONG>(m_comboPerson.GetItemData(sel)) : 0;
        if (id != m_lPersonId) {
            m_lPersonId = id;
            m_strPerson = Selected(m_comboPerson);
            Refresh();
            Invalidate();
        }
        return TRUE;
    }
    return CAuxConditionWindow::OnCommand(wParam, lParam);
}

// Find is touched only when the frame row has one. The detail command also needs JumpAvailable, so
// rows alone do not enable it.
void CAuxBalanceWindow::EnableRowCommands(bool bRows)
{
    if (AuxRow().pFind)
        EnableCommand(ID_MXCMD_FIND, bRows ? TRUE : FALSE);
    EnableCommand(ID_MXCMD_DETAIL, bRows && JumpAvailable() ? TRUE : FALSE);
}

// ---- the table window ----

CAuxBalanceTableWindow::CAuxBalanceTableWindow(const CAuxLedgerRow& row, const CAuxQueryRow& query,
                                               const CAuxBalanceTable& table, CWnd* pParent)
    : CAuxBalanceWindow(row, query, pParent), m_table(table)
{
    // The table is kept by reference and must outlive the window.
    if (m_table.pfnTemplates)
        m_table.pfnTemplates();
}

void CAuxBalanceTableWindow::OnLedgerInit()
{
    // A failed fill has already ended the dialog, so nothing more is set up.
    if (m_table.bSubject && !FillSubjectsOrEnd())
        return;
    if (m_table.ppszGroupings) {
        for (int i = 0; i < m_table.nGroupings; ++i)
            SendDlgItemMessage(IDC_GROUPING, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_table.ppszGroupings[i]));
        // CB_SETCURSEL sends no CBN_SELCHANGE, so this does not start a Relayout.
        SendDlgItemMessage(IDC_GROUPING, CB_SETCURSEL, static_cast<WPARAM>(m_nGrouping));
    }
    if (m_table.pfnInit)
        m_table.pfnInit(*this);
}

// The order matters: the subject is settled first, its layouts are offered next, and Relayout then
// draws with the resulting m_strLayout.
void CAuxBalanceTableWindow::Refresh()
{
    // A table of every account offers the four layouts, whatever the
    // accounts keep.
    if (!m_table.bSubject) {
        CInitComboFun::InitAmountCombox(m_hWnd, IDC_LAYOUT, m_strLayout);
        m_strLayout = Selected(m_comboLayout);
    }
    if (m_bReselect) {
        if (m_table.bSubject) {
            SelectText(m_comboSubject, m_strSubject);
            // Read back because SelectText falls to the first entry when the wanted subject is not
            // listed.
            m_strSubject = Selected(m_comboSubject);
        }
        if (m_table.pfnReselect)
            m_table.pfnReselect(*this);
        // Cleared so that later refreshes follow the combos until a query or a jump sets it again.
        m_bReselect = FALSE;
    }
    if (m_table.bSubject)
        SubjectLayouts();
    Relayout();
}

BOOL CAuxBalanceTableWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_table.ppszGroupings && LOWORD(wParam) == IDC_GROUPING && HIWORD(wParam) == CBN_SELCHANGE) {
        // An answer other than 1, CB_ERR included, counts as the first grouping. The conditions
        // are unchanged, so Relayout is enough and the combos are not filled again.
        m_nGrouping = static_cast<int>(SendDlgItemMessage(IDC_GROUPING, CB_GETCURSEL)) == 1 ? 1 : 0;
        Relayout();
        return TRUE;
    }
    return CAuxBalanceWindow::OnCommand(wParam, lParam);
}

const CAuxBalanceLayout& CAuxBalanceTableWindow::Layout() const
{
    return m_nGrouping == 1 && m_table.pSecondLayout ? *m_table.pSecondLayout : *m_table.pLayout;
}

// The columns are laid out before Fill because it writes its rows with the same layout kind.
void CAuxBalanceTableWindow::Relayout()
{
    if (m_table.bMonths)
        LayoutThreeColumnGrid(m_grid, LayoutKind());
    else
        LayoutBalanceGrid(m_grid, Layout(), LayoutKind());
    Fill();
    Invalidate();
}

void CAuxBalanceTableWindow::Fill()
{
    const CDirectoryRows directories;  // the names of the rows, each directory read once
    // Commands and keys are reset before the first early return, so a fill that stops halfway
    // offers no find or jump and keeps no keys of the former rows.
    EnableRowCommands(false);
    m_keys.clear();
    if (!AuxSelectSet(*this))
        return;
    const CBookData data(g_pDB);
    CAuxBalanceQuery q;
    std::vector<CBookAccount> chart;
    CAccountsById byId;
    if (m_table.bSubject) {
        if (!m_table.pfnConditions(*this, q) ||
            !AuxBalanceAccounts(data, *m_table.pKind, EntryCode(m_strSubject), q.accounts, q.bDebitSubject))
            return;
    } else {
        if (!m_table.pfnConditions(*this, q) || !data.Chart(chart))
            return;
        // Each account on its own side; one gone from the chart is a debit
        // one and shows its id.
        CAuxBalanceQuery every = EveryAccountQuery(chart, byId);
        // Only these three conditions are carried over before q is replaced; another field set by
        // pfnConditions is lost for a table of every account unless it is copied here too.
        every.objectKind = q.objectKind;
        every.lObject = q.lObject;
        every.lDept = q.lDept;
        q = every;
    }
    // Set after q may have been replaced, so that it holds for both kinds of table.
    q.bUnposted = m_bUnposted != FALSE;
    if (m_table.bMonths) {
        // A whole-year table reads months 1 to 12 whatever months the window holds. Month tables
        // leave m_keys empty, so their jump hook gets key 0.
        const int first = m_table.bWholeYear ? 1 : m_nFirst, last = m_table.bWholeYear ? 12 : m_nLast;
        bool any = false;
        if (WriteThreeColumnMonths(m_grid, LayoutKind(), data, *m_table.pKind, q, first, last, m_table.bEveryMonth,
                                   any))
            EnableRowCommands(any);
        return;
    }
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.pNames = &m_handlers;
    // Declared outside the block because q keeps a pointer to it through the read and the rows
    // hook.
    std::map<LONG, LONG> classes;
    if (m_table.bByClass) {
        if (!UnitClasses(classes))
            return;
        q.pRegroup = &classes;
    }
    std::vector<CAuxBalance> rows;
    CAuxBalance total;
    if (!ReadAuxBalances(data, *m_table.pKind, q, rows, total))
        return;
    ShownRows(rows, total, m_table.bAnyFigure);
    if (m_table.pfnRows) {
        // The hook fills m_keys itself and must add one key per grid row, with 0 for a subtotal or
        // total, or jumps will take the wrong key.
        m_table.pfnRows(*this, q, rows, total, m_keys);
        EnableRowCommands(!rows.empty());
        return;
    }
    // 其它 (group 0) after the classes.
    std::stable_partition(rows.begin(), rows.end(), [](const CAuxBalance& b) { return b.lKey != 0; });
    const int kind = LayoutKind();
    if (m_table.bSubject) {
        for (const CAuxBalance& b : rows)
            WriteBalanceRow(m_grid, *m_table.pLayout, kind, m_table.pfnNames(*this, b), b, false);
    } else {
        WriteAccountBalanceRows(m_grid, *m_table.pLayout, kind, byId, rows);
    }
    // The total row gets no key, so on a grid of four rows and a total m_keys holds four entries.
    for (const CAuxBalance& b : rows)
        m_keys.push_back(b.lKey);
    if (!rows.empty()) {
        // nTotalColumn must be below nKeys, as it indexes this vector; the other key texts stay
        // empty.
        std::vector<CString> names(static_cast<std::size_t>(m_table.pLayout->nKeys));
        names[static_cast<std::size_t>(m_table.nTotalColumn)] = kTotal;
        WriteBalanceRow(m_grid, *m_table.pLayout, kind, names, total, true);
    }
    EnableRowCommands(!rows.empty());
}

CString CAuxBalanceTableWindow::MonthsText() const
{
    CString s;
    if (m_table.pszMonths)
        s.Format(m_table.pszMonths, g_tmLogonTime.wYear, m_nFirst, g_tmLogonTime.wYear, m_nLast);
    return s;
}

void CAuxBalanceTableWindow::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = MonthsText();
    strLeft = m_table.pfnPrintLeft(*this);
    // A table of every account has no subject to name the labels of.
    strRight = m_table.bSubject ? LayoutLabels() : CString();
}

// A jump refused on an empty table or its total row.
bool CAuxBalanceTableWindow::RowChosen()
{
    if (m_table.pfnChosen)
        return m_table.pfnChosen(*this);
    const LONG n = m_grid.GetRowCount();
    if (n <= 0) {
        BookMessage(this, "没有记录，不能查明细!");
        return false;
    }
    const LONG row = m_grid.GetCurrentRow();
    bool total = row >= n - 1;
    if (m_table.bChosenByKey)
        total = row < 0 || static_cast<std::size_t>(row) >= m_keys.size() || m_keys[static_cast<std::size_t>(row)] <= 0;
    if (m_table.bChosenByText) {
        const CString text = m_grid.GetCellText(row, 0);
        // The empty text also covers a total whose 合计 stands in a later key column.
        total = text == kTotal || text.IsEmpty();
    }
    if (total) {
        BookMessage(this, "请先选择一条记录");
        return false;
    }
    return true;
}

bool CAuxBalanceTableWindow::JumpConditions(CAssistantJumpConditions& c)
{
    if (!RowChosen())
        return false;
    const LONG row = m_grid.GetCurrentRow();
    // A row beyond the keys gives 0, so pfnJump must cope with a key of 0.
    const LONG key =
        row >= 0 && static_cast<std::size_t>(row) < m_keys.size() ? m_keys[static_cast<std::size_t>(row)] : 0;
    m_table.pfnJump(*this, key, c);
    return true;
}

// A label hook takes over every id, so it must answer for 1007, 1008 and 1011 as well.
CString CAuxBalanceTableWindow::LabelText(UINT nID)
{
    if (m_table.pfnLabel)
        return m_table.pfnLabel(*this, nID);
    return nID == 1007 ? PeriodText() : nID == 1008 ? m_strCurrency
                                    : nID == 1011   ? m_strUnit
                                                    : CString();
}

}  // namespace mx::assistant
