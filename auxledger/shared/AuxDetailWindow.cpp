// The detail window: its fill through the engine, the grid writer, the
// drill-down and the jump's conditions.
#include "AuxDetailWindow.h"

#include <cmath>
#include <map>

#include "AuxBalanceGrid.h"
#include "AuxFindDlg.h"
#include "AuxLists.h"
#include "BaseCommands.h"
#include "BookData.h"
#include "BooksShared.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "InitComboFun.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxbaseGlobals.h"

namespace mx::assistant {

namespace {

constexpr int kGridEventDblClick = 4;
constexpr char kChooseVoucher[] = "请选择凭证记录!";

// As the two tests read the layout kind, 0 shows money alone, 1 adds quantity, 2 foreign currency
// and 3 both; a negative kind has no layout at all.
bool HasQuantity(int k) { return k == 1 || k == 3; }
bool HasForeign(int k) { return k >= 2; }

void SetNumber(CMxGrid& g, LONG r, LONG c, double v)
{
    if (v != 0 && std::isfinite(v))
        g.SetCellNumber(r, c, v);
}

}  // namespace

// On false price is left untouched, so callers must test the result. The sign is dropped: money
// -500 over quantity 20 gives 25. A quantity under the zero threshold counts as none and isn't
// divided by.
bool AuxUnitPrice(const CBookAmounts& a, double& price)
{
    if (a.mMoney.int64 == 0 || std::fabs(a.dAmt) < mx::books::kBookQuantityZero)
        return false;
    price = std::fabs(mx::books::BookMoneyValue(a.mMoney) / a.dAmt);
    return true;
}

// Both amounts must be nonzero, as either may be the divisor. With money 700 and foreign 100, rate
// kind 1 gives 7 and any other kind gives 100 / 700, about 0.143.
bool AuxRate(const CBookAmounts& a, int nRateKind, double& rate)
{
    if (a.mMoney.int64 == 0 || a.mFgn.int64 == 0)
        return false;
    const double m = mx::books::BookMoneyValue(a.mMoney), f = mx::books::BookMoneyValue(a.mFgn);
    rate = nRateKind == 1 ? std::fabs(m / f) : std::fabs(f / m);
    return true;
}

// Empties the grid and lays the columns out anew for the kind; a negative kind leaves none. pKeys
// replaces the captions and widths but not ledger.nKeys, so the array passed must hold at least
// that many entries. The analysis captions become the last columns, in the order given.
void LayoutDetailGrid(CMxGrid& grid, const CAuxDetailLedger& ledger, int nKind, const std::vector<CString>& analysis,
                      const CAuxKeyColumnOf* pKeys)
{
    const CAuxKeyColumnOf* keys = pKeys ? pKeys : ledger.pKeys;
    const int w = AuxGroupWidth(nKind);
    // Must equal the cells WriteDetailRow steps through. With nKind 3, two keys, no analysis and w
    // of 3: 3 + 2 + 1 + 1 + 6 + 1 + 3 + 1 + 1 = 19, where the leading 3 are date, voucher and
    // digest.
    const LONG cols = nKind < 0 ? 0
                                : 3 + ledger.nKeys + (HasQuantity(nKind) ? 1 : 0) + (HasForeign(nKind) ? 1 : 0) + 2 * w +
                                      1 + w + (HasQuantity(nKind) ? 1 : 0) + (HasForeign(nKind) ? 1 : 0) +
                                      static_cast<LONG>(analysis.size());
    grid.Operate(1);
    grid.SetColCount(0);
    grid.SetRowCount(0);
    grid.SetReadOnly(TRUE);
    grid.SetOpFocus(TRUE);
    grid.SetColCount(cols);
    grid.SetRowSelectFlag(TRUE);
    if (nKind >= 0) {
        LONG col = -1, x = 0;
        ::AddCol(&grid, "日期", col, x, 70, -1);
        ::AddCol(&grid, "凭证号", col, x, 60, -1);
        for (int i = 0; i < ledger.nKeys; ++i)
            ::AddCol(&grid, keys[i].pszCaption, col, x, keys[i].nWidth, -1);
        ::AddCol(&grid, "摘要", col, x, 125, -1);
        if (HasQuantity(nKind))
            ::AddCol(&grid, "单价", col, x, 60, -2);
        if (HasForeign(nKind))
            ::AddCol(&grid, "汇率", col, x, 60, -2);
        ::AddCol(&grid, "借方", col, x, 100, nKind);
        ::AddCol(&grid, "贷方", col, x, 100, nKind);
        ::AddCol(&grid, "方向", col, x, 40, -1);
        ::AddCol(&grid, "余额", col, x, 100, nKind + 4);
        for (const CString& caption : analysis)
            ::AddCol(&grid, caption, col, x, 100, 4);
        // Prices and rates in the set's price decimals.
        int q = 2, price = 2;
        CGetData::GetScalAndPrice(q, price);
        for (LONG c = 0; c < cols; ++c)
            if (grid.GetFieldType(c) == 3)
                grid.SetFieldFloatPrecision(c, static_cast<SHORT>(price));
    }
    grid.SetOpFocus(FALSE);
}

// Walks the cells left to right with c, which must advance past a cell left blank as well, or what
// follows lands in the wrong column. A negative nAt appends a row; otherwise the row must exist
// already, as it does after Fill sizes the grid.
void WriteDetailRow(CMxGrid& grid, const CAuxDetailLedger& ledger, int nKind, int nRateKind, const CAuxDetailRow& row,
                    const std::vector<CString>& keyTexts, LONG nAt)
{
    if (nKind < 0)
        return;
    const LONG r = nAt >= 0 ? nAt : grid.GetRowCount();
    if (nAt < 0)
        grid.SetRowCount(r + 1);
    grid.SetRowData(r, row.bUnposted ? 1 : 0);
    if (row.bUnposted)
        grid.SetRowBackColor(r, static_cast<LONG>(kUnpostedRow));
    LONG c = 0;
    grid.SetCellText(r, c++, row.strDate);
    grid.SetCellText(r, c++, row.strVoucher);
    for (int i = 0; i < ledger.nKeys; ++i, ++c)
        grid.SetCellText(r, c, i < static_cast<int>(keyTexts.size()) ? keyTexts[static_cast<std::size_t>(i)] : CString());
    grid.SetCellText(r, c++, row.strDigest);
    const bool line = row.kind == EAuxDetailRow::Line;
    const CBookAmounts& own = row.debit.mMoney.int64 || row.debit.dAmt != 0 ? row.debit : row.credit;
    double v = 0;
    if (HasQuantity(nKind)) {
        if (line && AuxUnitPrice(own, v))
            SetNumber(grid, r, c, v);
        ++c;
    }
    if (HasForeign(nKind)) {
        // The line's own stored rate is shown here; the balance's rate further on is worked out
        // from its amounts.
        if (line && row.dRate != 0)
            SetNumber(grid, r, c, row.dRate);
        ++c;
    }
    // An opening row shows its balance alone, so its debit and credit cells stay blank while c
    // still moves on.
    const bool opening = row.kind == EAuxDetailRow::Opening;
    for (const CBookAmounts* a : {&row.debit, &row.credit}) {
        if (HasQuantity(nKind)) {
            if (!opening)
                SetQuantityCell(grid, r, c, a->dAmt);
            ++c;
        }
        if (HasForeign(nKind)) {
            if (!opening)
                SetMoneyCell(grid, r, c, a->mFgn);
            ++c;
        }
        if (!opening)
            SetMoneyCell(grid, r, c, a->mMoney);
        ++c;
    }
    const mx::books::CShownBalance shown = ShownBalance(row.balance);
    grid.SetCellText(r, c++, shown.strDirection);
    if (HasQuantity(nKind)) {
        SetQuantityCell(grid, r, c++, shown.magnitude.dAmt);
        if (AuxUnitPrice(row.balance, v))
            SetNumber(grid, r, c, v);
        ++c;
    }
    if (HasForeign(nKind)) {
        SetMoneyCell(grid, r, c++, shown.magnitude.mFgn);
        if (AuxRate(row.balance, nRateKind, v))
            SetNumber(grid, r, c, v);
        ++c;
    }
    SetMoneyCell(grid, r, c++, shown.magnitude.mMoney);
    // Subtotal and total rows carry no columns, so their analysis cells stay blank.
    for (const CURRENCY& m : row.columns)
        SetMoneyCell(grid, r, c++, m);
}

BEGIN_MESSAGE_MAP(CAuxDetailWindow, CAuxConditionWindow)
ON_COMMAND(ID_MXCMD_VOUCHER, OnMenuVoucher)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CAuxDetailWindow, CAuxConditionWindow)
ON_EVENT(CAuxDetailWindow, 8310, kGridEventDblClick, OnDblClickGrid, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CAuxDetailWindow::CAuxDetailWindow(const CAuxDetailLedger& ledger, void (*registerTemplates)(), CWnd* pParent)
    : CAuxConditionWindow(ledger.frame, *ledger.pQuery, pParent), m_ledger(ledger)
{
    // The ledger's nSubjectNames sets three modes: above 0 starts with names, 0 with codes, and
    // both can be switched; below 0 the column shows code and name together and the switch isn't
    // handled here.
    m_bSubjectNames = ledger.nSubjectNames > 0;
    registerTemplates();
}

CAuxDetailWindow::~CAuxDetailWindow() = default;

// Kind and Keys follow the same grouping, since each key column's nLevel is an index into the
// kind's levels. A regrouped table the ledger lacks falls back to the standard one.
const CAuxDetailKind& CAuxDetailWindow::Kind() const
{
    return m_nGrouping == 1 && m_ledger.pRegrouped ? *m_ledger.pRegrouped : m_ledger.kind;
}

const CAuxKeyColumnOf* CAuxDetailWindow::Keys() const
{
    return m_nGrouping == 1 && m_ledger.pRegroupedKeys ? m_ledger.pRegroupedKeys : m_ledger.pKeys;
}

BOOL CAuxDetailWindow::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (m_ledger.nSubjectNames >= 0 && LOWORD(wParam) == ID_SUBJECT_SWITCH && HIWORD(wParam) == 0) {
        m_bSubjectNames = !m_bSubjectNames;
        // The cached texts were made in the old form; without the clear KeyText would go on
        // showing it.
        m_accountNames.clear();
        Refresh();
        Invalidate();
        return TRUE;
    }
    if (m_ledger.ppGroupings && LOWORD(wParam) == IDC_GROUPING && HIWORD(wParam) == CBN_SELCHANGE) {
        // No selection (CB_ERR, -1) counts as grouping 0. A regrouping can change the key
        // captions, so the grid is laid out again, not just refilled.
        m_nGrouping = static_cast<int>(SendDlgItemMessage(IDC_GROUPING, CB_GETCURSEL)) == 1 ? 1 : 0;
        Relayout();
        return TRUE;
    }
    if (const CAuxObjectCombo* o = m_ledger.pObjectCombo;
        o && LOWORD(wParam) == o->nID && HIWORD(wParam) == CBN_SELCHANGE) {
        CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(static_cast<int>(o->nID)));
        const int sel = combo ? combo->GetCurSel() : -1;
        if (sel >= 0) {
            combo->GetLBText(sel, this->*(o->pMember));
            Refresh();
            Invalidate();
        }
        return TRUE;
    }
    return CAuxConditionWindow::OnCommand(wParam, lParam);
}

void CAuxDetailWindow::OnLedgerInit()
{
    if (m_ledger.ppGroupings) {
        for (int i = 0; i < 2; ++i)
            SendDlgItemMessage(IDC_GROUPING, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(m_ledger.ppGroupings[i]));
        SendDlgItemMessage(IDC_GROUPING, CB_SETCURSEL, static_cast<WPARAM>(m_nGrouping));
    }
    if (m_ledger.bSubject && !FillSubjects()) {
        BookMessage(this, "没有符合条件的科目!");
        EndAtStart();
        return;
    }
    if (m_ledger.bDept)
        m_ledger.pfnFillDepts(g_lpszMqZwDBName, m_hWnd, IDC_DEPT, m_strDept);
}

// The layout combo is filled before m_strLayout is read back from it, and Relayout comes last
// because it works from the layout, subject and department settled here.
void CAuxDetailWindow::Refresh()
{
    if (m_ledger.bMoneyOnly) {
        m_strLayout = mx::books::BookFormat(mx::books::EBookFormat::Money).pszName;
        m_comboLayout.ShowWindow(SW_HIDE);
    }
    if (m_ledger.bSubject) {
        int rate = -1;
        CInitComboFun::InitAmountCombox(g_lpszMqZwDBName, m_hWnd, IDC_LAYOUT, m_strSubject, m_bDebit, m_strUnit,
                                        m_strCurrency, rate, m_strLayout);
        m_nRateKind = rate;
    } else {
        CInitComboFun::InitAmountCombox(m_hWnd, IDC_LAYOUT, m_strLayout);
    }
    m_strLayout = Selected(m_comboLayout);
    if (const CAuxObjectCombo* o = m_ledger.pObjectCombo)
        o->pfnFill(*this, o->nID);
    if (m_bReselect) {
        if (m_ledger.bSubject)
            SelectText(m_comboSubject, m_strSubject);
        if (m_ledger.bDept) {
            SelectText(m_comboDept, m_strDept);
            // On failure Relayout is skipped too, so the grid keeps its former content.
            if (!FindDeptId())
                return;  // the flag stays: a later refresh tries again
        }
        m_bReselect = FALSE;
    }
    Relayout();
}

void CAuxDetailWindow::DeptChanged() { TakeChosenDept(); }

// Works out the analysis columns, lays the grid and fills it, in that order: Fill hands
// m_analysisCodes to the engine, and column i there must be caption i here.
void CAuxDetailWindow::Relayout()
{
    m_analysisCodes.clear();
    m_analysisCaptions.clear();
    CString code;
    CGetData::GetCode_Separator(m_strSubject, code);
    std::vector<mx::books::CBookAccount> chart;
    // The tests run left to right: the set is selected before the chart is read, and the last test
    // is what lets chart.front() be used below.
    if (m_ledger.bAnalysis && !code.IsEmpty() && mx::books::SelectAccountSet() &&
        mx::books::CBookData(g_pDB).Chart(chart, code) && !chart.empty()) {
        // The direct sub-subjects, in code order.
        for (const mx::books::CBookAccount& a : chart)
            if (a.nGrade == chart.front().nGrade + 1) {
                // If the first account is of grade 2, grade 3 accounts become columns; deeper ones
                // get none and fall under the column whose code begins theirs.
                m_analysisCodes.push_back(a.strCode);
                m_analysisCaptions.push_back(a.strCode + " " + a.strName);
            }
    }
    LayoutDetailGrid(m_grid, m_ledger, LayoutKind(), m_analysisCaptions, Keys());
    Fill();
    Invalidate();
}

// Gives the text of one key of a row, or an empty one for a level the kind lacks or a key not
// above 0. Lookups go through a map per directory, as many rows repeat the same keys.
CString CAuxDetailWindow::KeyText(int nLevel, const CAuxDetailRow& row)
{
    const LONG lKey = nLevel >= 0 && nLevel < 3 ? row.keys[nLevel] : 0;
    if (nLevel < 0 || nLevel >= Kind().nLevels || lKey <= 0)
        return CString();
    auto cached = [&](std::map<LONG, CString>& names, auto read) {
        const auto it = names.find(lKey);
        if (it != names.end())
            return it->second;
        CString name;
        // The name is stored even if the read finds nothing, so a missing entry isn't read again
        // for each row.
        read(name);
        return names[lKey] = name;
    };
    switch (Kind().pLevels[nLevel].key) {
    case EAuxGroupKey::Dept:
        return cached(m_deptNames, [&](CString& n) { CGetData::GetDeptName(g_lpszMqZwDBName, lKey, n); });
    case EAuxGroupKey::Person:
        return cached(m_personNames, [&](CString& n) { CGetData::GetPersonName(g_lpszMqZwDBName, lKey, n); });
    case EAuxGroupKey::Unit:
        // Every unit's name in one read per fill: a ledger may list a thousand.
        if (m_unitNames.empty())
            ReadUnitNames(m_unitNames);
        return cached(m_unitNames, [&](CString& n) { CGetData::GetUnitName(g_lpszMqZwDBName, lKey, n); });
    case EAuxGroupKey::Project: {
        // The class is part of the key because the name is looked up by class and id together.
        const auto key = std::make_pair(row.strItemClass, lKey);
        const auto it = m_itemNames.find(key);
        if (it != m_itemNames.end())
            return it->second;
        CString name;
        // A line naming no item of its class stands under its id in brackets.
        if (!CGetData::GetItemName(g_lpszMqZwDBName, row.strItemClass, lKey, name) || name.IsEmpty())
            name.Format("[%ld]", static_cast<long>(lKey));
        return m_itemNames[key] = name;
    }
    case EAuxGroupKey::Account:
        return cached(m_accountNames, [&](CString& n) {
            CString code, name;
            CGetData::GetCodeName(g_lpszMqZwDBName, lKey, code, name);
            n = m_ledger.nSubjectNames < 0 ? code + " " + name : m_bSubjectNames ? name
                                                                                 : code;
        });
    }
    return CString();
}

// Builds the query from the window's conditions, runs the engine and writes the rows. Index i of
// m_rows is grid row i, which the drill-down and FindAnswer rely on, so the two must be filled
// together and m_rows is emptied before the first early return.
void CAuxDetailWindow::Fill()
{
    const CDirectoryRows directories;  // the names of the rows, each directory read once
    m_rows.clear();
    m_unitNames.clear();
    if (!AuxSelectSet(*this))
        return;
    const mx::books::CBookData data(g_pDB);
    CAuxDetailQuery q;
    q.kind = m_ledger.aux;
    q.nFirst = m_nFirst;
    q.nLast = m_nLast;
    q.bUnposted = m_bUnposted != FALSE;
    q.lDept = m_ledger.bDept ? m_lDeptId : 0;
    if (m_ledger.bPerson) {
        CString sql;
        // Of several people of that name in the department the lowest id is taken. An id not above
        // 0 ends the fill, since a 0 in the query would mean any person.
        sql.Format("SELECT MIN(lPersonId) FROM Person WHERE lDeptId = %ld AND sName = ", static_cast<long>(m_lDeptId));
        m_lPersonId = QueryLong(sql + CMqCwDB::SQLQuote(m_strPerson));
        if (m_lPersonId <= 0)
            return;
        q.lPerson = m_lPersonId;
    }
    std::vector<mx::books::CBookAccount> chart;
    CString code;
    CGetData::GetCode_Separator(m_strSubject, code);
    if (m_ledger.bSubject && code.IsEmpty())
        return;
    if (!data.Chart(chart, m_ledger.bSubject ? code.GetString() : nullptr))
        return;
    const CAuxKindSet kinds = CAuxKindSet{m_ledger.aux} | m_ledger.alsoKinds;
    q.alsoKinds = m_ledger.alsoKinds;
    // The subject itself goes in whatever kinds it has; other accounts must have the ledger's kind
    // and its further ones. If no account's code equals the subject's, bDebitSubject keeps its
    // default of true.
    for (const mx::books::CBookAccount& a : chart)
        if ((m_ledger.bSubject && a.strCode == code) || AuxHasKinds(a.strAssBook, kinds)) {
            q.accounts.push_back(a.lId);
            q.accountDebit[a.lId] = a.bDebit;
            if (a.strCode == code)
                q.bDebitSubject = a.bDebit;
        }
    if (m_ledger.bAnalysis) {
        CAuxDetailQuery::CAnalysis a;
        a.codes = m_analysisCodes;
        a.bAmounts = m_nAnalysisMode == 1;
        for (const mx::books::CBookAccount& acc : chart)
            a.accountCodes[acc.lId] = acc.strCode;
        q.analysis = std::move(a);
    }
    if (m_ledger.pfnConditions && !m_ledger.pfnConditions(*this, q))
        return;
    if (q.accounts.empty() || !BuildAuxDetail(data, Kind(), q, m_rows)) {
        m_rows.clear();
        return;
    }
    const int kind = LayoutKind();
    if (kind < 0)
        return;
    std::vector<CString> keys(static_cast<std::size_t>(m_ledger.nKeys));
    m_grid.SetRowCount(static_cast<LONG>(m_rows.size()));
    LONG at = 0;
    for (const CAuxDetailRow& r : m_rows) {
        for (int i = 0; i < m_ledger.nKeys; ++i) {
            // A key deeper than the row's level is blank: a department subtotal at level 0 shows
            // the department but no person at level 1.
            const int lv = Keys()[i].nLevel;
            keys[static_cast<std::size_t>(i)] =
                r.kind == EAuxDetailRow::Total || lv > r.nLevel ? CString() : KeyText(lv, r);
        }
        WriteDetailRow(m_grid, m_ledger, kind, m_nRateKind, r, keys, at++);
    }
}

void CAuxDetailWindow::OnMenuVoucher()
{
    const LONG r = m_grid.GetCurrentRow();
    // Rows other than voucher lines, and no current row, end in the message; the index check must
    // come before m_rows is read.
    if (r < 0 || r >= static_cast<LONG>(m_rows.size()) || m_rows[static_cast<std::size_t>(r)].kind != EAuxDetailRow::Line) {
        BookMessage(this, kChooseVoucher);
        return;
    }
    const CAuxDetailRow& row = m_rows[static_cast<std::size_t>(r)];
    mx::books::OpenVoucherInquiry(this, row.strVoucher, row.nPeriod, row.bUnposted);
}

// Returns the grid row of the answer. Ledgers with switchable names compare the shown text, those
// with bFindByCode go from account id to code through m_rows, the rest use the base window's
// search.
LONG CAuxDetailWindow::FindAnswer(const CAuxFindDlg& dlg)
{
    if (m_ledger.nSubjectNames >= 0) {
        // The account's "code name" of the dialog, cut at its first blank,
        // is compared in the form the column shows.
        const CString& answer = dlg.m_strAnswer;
        // From "1001 Cash" the name mode searches Cash and the code mode 1001; an answer without a
        // blank is used whole.
        const int blank = answer.Find(' ');
        const CString shown = blank < 0 ? answer : m_bSubjectNames ? answer.Mid(blank + 1).Trim()
                                                                   : answer.Left(blank);
        return FindRow(m_grid, m_ledger.frame.nFindCol, shown);
    }
    if (!m_ledger.bFindByCode)
        return CAuxConditionWindow::FindAnswer(dlg);
    const CString& answer = dlg.m_strAnswer;
    // The code of each row's account, kept in the rows (the grid shows names),
    // each account's code read once.
    std::map<LONG, CString> codes;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const CAuxDetailRow& r = m_rows[i];
        // Levels below the row's own are passed over, as a subtotal's deeper keys come from its
        // last group; the total belongs to no account.
        for (int lv = 0; lv < Kind().nLevels && lv <= r.nLevel; ++lv)
            if (Kind().pLevels[lv].key == EAuxGroupKey::Account && r.kind != EAuxDetailRow::Total) {
                auto it = codes.find(r.keys[lv]);
                if (it == codes.end()) {
                    CString code, name;
                    CGetData::GetCodeName(g_lpszMqZwDBName, r.keys[lv], code, name);
                    it = codes.emplace(r.keys[lv], code).first;
                }
                if (it->second == answer)
                    return static_cast<LONG>(i);
            }
    }
    return -1;
}

void CAuxDetailWindow::OnDblClickGrid(LONG, LONG, LONG) { OnMenuVoucher(); }

void CAuxDetailWindow::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub.Empty();
    // pszSubtitle is a format that must take four whole numbers in this order: year, first month,
    // year, last month.
    if (m_ledger.pszSubtitle)
        strSub.Format(m_ledger.pszSubtitle, g_tmLogonTime.wYear, m_nFirst, g_tmLogonTime.wYear, m_nLast);
    if (m_ledger.pfnPrintLeft) {
        strLeft = m_ledger.pfnPrintLeft(*this);
        strRight = LayoutLabels();
        return;
    }
    switch (m_ledger.printLeft) {
    case EAuxPrintLeft::Subject:
        strLeft = "\n科目：" + m_strSubject;
        break;
    case EAuxPrintLeft::Dept:
        strLeft = "\n部门：" + m_strDept;
        break;
    case EAuxPrintLeft::SubjectAndDept:
        strLeft = "科  目：" + m_strSubject + "\n部  门：" + m_strDept;
        break;
    case EAuxPrintLeft::DeptAndPerson:
        strLeft = "部门：" + m_strDept + "\n个人：" + m_strPerson;
        break;
    case EAuxPrintLeft::All:
        strLeft = "科目：" + m_strSubject + "\n部门：" + m_strDept + "     个人：" + m_strPerson;
        break;
    }
    strRight = LayoutLabels();
}

bool CAuxDetailWindow::JumpConditions(CAssistantJumpConditions& c)
{
    c.strSubject = m_strSubject;
    c.strDept = m_strDept;
    c.lDeptId = m_lDeptId;
    JumpMonths(c, m_nFirst, m_nLast);
    c.strUnit = m_strUnitName;
    c.strItemClass = m_strItemClass;
    c.strProject = m_strProject;
    c.subjectIds = m_subjectRange;
    return true;
}

CString CAuxDetailWindow::LabelText(UINT nID)
{
    if (m_ledger.pfnLabel)
        if (CString own = m_ledger.pfnLabel(*this, nID); !own.IsEmpty())
            return own;
    if (nID == 1007) {
        CString s;
        // The month is padded to two digits: 3 shows as 03.
        s.Format("日期: %d.%02d - %d.%02d", g_tmLogonTime.wYear, m_nFirst, g_tmLogonTime.wYear, m_nLast);
        return s;
    }
    if (nID == 1012)
        return "个人: " + m_strPerson;
    return nID == 1008 ? m_strCurrency : nID == 1011 ? m_strUnit
                                                     : CString();
}

}  // namespace mx::assistant
