// The aging windows and their conditions: the engine's rows and summary in
// the grid, the scope's subjects, the periods' editor and their write on OK.
#include "AgingWindow.h"

#include <cstdlib>
#include <set>

#include "DatePick.h"
#include "AuxLists.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "ClearLines.h"
#include "Dialog.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "UiResource.h"

namespace mx::assistant {

namespace {

// Builds the conditions dialog and the result grid of the aging analysis, both driven by one
// CAgingWindowRow. OnCommandQuery opens the dialog, OnOK checks the entries and leaves subjects,
// cut-off date, period lengths and labels in its public members, and Refresh reads those members
// to run the engine and fill the grid. The window keeps the same dialog object between queries, so
// the members are both the result of one query and the starting values of the next. While the
// dialog is open, edited periods live in m_edited, and m_lengths holds the stored ones that the
// engine gets.
constexpr int kGridEventEdited = 1;
constexpr int kGridEventSelectCell = 7;

// Both constructors call this, so whichever object of a kind is made first registers the result
// window's and the dialog's templates together. The static set, keyed by the query template's
// number, turns later calls into no-ops; two rows sharing that number would share the first one's
// layout.
void RegisterTemplates(const CAgingWindowRow& row)
{
    static std::set<UINT> done;
    if (!done.insert(row.nQueryTemplate).second)
        return;
    const CBookRow& book = row.ledger.book;
    const CAuxTemplateLabel labels[] = {
        {1006, "", 20, 70}, {1007, "", 230, 70}, {1008, "", 380, 70}, {1010, row.ledger.pszPrintTitle, 200, 34}};
    RegisterLedgerTemplate(book.nTemplate, book.pszCaption, nullptr, 0, labels, 4);
    DLGTEMPLATEDATA d;
    d.nID = row.nQueryTemplate;
    d.cx = 300;
    d.lpszCaption = row.pszQueryCaption;
    using Q = CAgingQueryDlg;
    // The scope's radios above the subject, in one group.
    short y = 10;
    // Radios stand 52 units apart: x is 10, 62, 114 and so on. The first one opens the group,
    // which makes Windows clear the others when one is clicked.
    for (int i = 0; i < row.nScopes; ++i) {
        const CSubjectScope& s = row.pScopes[i];
        d.items.push_back(DlgAutoRadio(s.pszLabel, s.nID, static_cast<short>(10 + 52 * i), y, 50, 10,
                                       i == 0 ? WS_GROUP : 0));
    }
    if (row.nScopes)
        y += 18;
    // The grid and the buttons are placed from this point, so the dialog shrinks when there are no
    // radios. With scopes top is 28, the buttons stand at 164 and the height is 188; without them
    // the figures are 10, 146 and 170.
    const short top = y;
    d.items.push_back(DlgLText(row.nScopes ? "科    目" : "指定科目", -1, 10, y + 2, 36, 10));
    d.items.push_back(DlgComboBox(Q::IDC_SUBJECT, 50, y, 110, 140, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    y += 20;
    d.items.push_back(DlgLText(row.pszDateLabel, -1, 10, y + 2, 36, 10));
    d.items.push_back(DlgEditText(Q::IDC_DATE, 50, y, 90, 13));
    d.items.push_back(DlgPushButton("DATE", Q::IDC_DATE_PICK, 142, y, 18, 13));
    y += 22;
    d.items.push_back(DlgCheckBox("外币帐龄分析", Q::IDC_FOREIGN, 10, y, 70, 10));
    y += 18;
    d.items.push_back(DlgLText("外币币种", -1, 10, y + 2, 36, 10));
    d.items.push_back(DlgComboBox(Q::IDC_CURRENCY, 50, y, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP));
    y += 24;
    // WS_GROUP starts a second radio group here. Without it these two choices could clear the
    // scope's radio, and the other way round.
    d.items.push_back(DlgAutoRadio("按所有往来明细分析", Q::IDC_ALL, 10, y, 100, 10, WS_GROUP));
    y += 16;
    d.items.push_back(DlgAutoRadio(row.pszUnclearedLabel, Q::IDC_UNCLEARED, 10, y, 120, 10));
    d.items.push_back(DlgGroupBox("", 8001, 170, static_cast<short>(top - 4), 124, 130));
    d.items.push_back(DlgControl("", Q::IDC_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 174,
                                 static_cast<short>(top + 4), 116, 118));
    y = static_cast<short>(top + 136);
    d.items.push_back(DlgDefPushButton("确定", IDOK, 90, y, 44, 14));
    d.items.push_back(DlgPushButton("取消", IDCANCEL, 160, y, 44, 14));
    d.cy = static_cast<short>(y + 24);
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
}

}  // namespace

// ---- the conditions ----

BEGIN_EVENTSINK_MAP(CAgingQueryDlg, CBookQueryDialog)
ON_EVENT(CAgingQueryDlg, 8310, kGridEventEdited, OnAgeCellEdited, VTS_I4 VTS_I4 VTS_BSTR)
ON_EVENT(CAgingQueryDlg, 8310, kGridEventSelectCell, OnAgeCellSelected, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CAgingQueryDlg::CAgingQueryDlg(const CAgingWindowRow& row, CWnd* pParent)
    : CBookQueryDialog(row.nQueryTemplate, pParent), m_row(row)
{
    // The base has been given just the template's number by now; the template itself is registered
    // here, before DoModal can be called on the object.
    RegisterTemplates(row);
}

void CAgingQueryDlg::DoDataExchange(CDataExchange* pDX)
{
    CBookQueryDialog::DoDataExchange(pDX);
    // Ties m_grid to the control that the template created. The grid calls in OnInitDialog depend
    // on it, which is why the base's OnInitDialog runs first there.
    DDX_Control(pDX, IDC_GRID, m_grid);
}

void CAgingQueryDlg::Say(const char* pszText) { MessageBox(pszText, m_row.pszQueryCaption, MB_OK | MB_ICONINFORMATION); }

// Redraws the whole grid from m_edited, so it serves both to show an accepted entry and to put
// back the days after a refused one. All labels are made again because a change in one length can
// move the bounds of the intervals after it.
void CAgingQueryDlg::FillPeriods()
{
    m_labels = AgeLabels(m_edited);
    m_grid.SetRowCount(kAgeBuckets);
    for (int i = 0; i < kAgeBuckets; ++i) {
        m_grid.SetCellText(i, 0, m_labels[static_cast<size_t>(i)]);
        CString days;
        // The last bucket is open-ended and has no length of its own, so its days cell stays
        // empty.
        if (i < kAgePeriods)
            days.Format("%ld", static_cast<long>(m_edited[static_cast<size_t>(i)]));
        m_grid.SetCellText(i, 1, days);
    }
}

// Used for the currency list and again on OK, so both work from the same subjects. A row without
// scopes passes a null scope, and a combo without a selection passes subject 0. An empty list with
// a true result means that nothing was found, which callers must tell apart from a failed read.
bool CAgingQueryDlg::ScopeSubjects(std::vector<LONG>& ids)
{
    const LRESULT sel = SendDlgItemMessage(IDC_SUBJECT, CB_GETCURSEL);
    const LONG chosen =
        sel >= 0 ? static_cast<LONG>(SendDlgItemMessage(IDC_SUBJECT, CB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
    return ScopeSubjectIds(g_pDB, m_row.party, m_nScope < m_row.nScopes ? &m_row.pScopes[m_nScope] : nullptr, chosen,
                           ids);
}

// Runs after a change of scope or subject, since the currencies on offer depend on both. A failed
// read is treated like a scope without currencies: the foreign analysis is switched off rather
// than offered with an empty list.
void CAgingQueryDlg::FillCurrency()
{
    // The currencies of the scope's subjects (item data: the currency).
    SendDlgItemMessage(IDC_CURRENCY, CB_RESETCONTENT);
    std::vector<LONG> ids;
    CMqCwRows rows;
    bool currency = false;
    if (ScopeSubjects(ids) && !ids.empty()) {
        const CString sql = "SELECT DISTINCT y.byExchId, y.sExchName FROM Code c JOIN Cyrency y ON y.byExchId = "
                            "c.byExchId WHERE c.lId IN (" +
                            IdList(ids) + ") ORDER BY y.byExchId";
        currency = ClearQuery(g_pDB, sql, rows) && !rows.empty();
    }
    if (currency) {
        for (const auto& r : rows) {
            if (r.size() < 2)
                continue;
            const LRESULT at = SendDlgItemMessage(IDC_CURRENCY, CB_ADDSTRING, 0,
                                                  reinterpret_cast<LPARAM>(CString(r[1].c_str()).Trim().GetString()));
            // The item data carries the currency's number, which OnOK uses to narrow the subjects;
            // the text is kept for the header label.
            SendDlgItemMessage(IDC_CURRENCY, CB_SETITEMDATA, static_cast<WPARAM>(at), std::atol(r[0].c_str()));
        }
    } else {
        SendDlgItemMessage(IDC_CURRENCY, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("无"));
        // Clearing the check keeps OnOK from taking the foreign branch with the placeholder entry,
        // which has no currency number.
        CheckDlgButton(IDC_FOREIGN, BST_UNCHECKED);
    }
    SendDlgItemMessage(IDC_CURRENCY, CB_SETCURSEL, 0);
    GetDlgItem(IDC_FOREIGN)->EnableWindow(currency ? TRUE : FALSE);
    // The combo opens when there are currencies and the foreign box is checked; OnCommand repeats
    // the second half of this test when the box is clicked.
    GetDlgItem(IDC_CURRENCY)->EnableWindow(currency && IsDlgButtonChecked(IDC_FOREIGN) == BST_CHECKED ? TRUE : FALSE);
}

void CAgingQueryDlg::TakeScope(int nScope)
{
    // Must be set before FillCurrency, which reads the scope through ScopeSubjects. The subject
    // combo matters for scope 0 alone, so the wider scopes lock it.
    m_nScope = nScope;
    GetDlgItem(IDC_SUBJECT)->EnableWindow(m_nScope == 0 ? TRUE : FALSE);
    FillCurrency();
}

BOOL CAgingQueryDlg::OnInitDialog()
{
    CBookQueryDialog::OnInitDialog();
    // Without subjects there is nothing to age. The dialog closes with IDCANCEL, so OnCommandQuery
    // reports FALSE as it does for a cancelled dialog.
    if (!FillPartySubjects(GetDlgItem(IDC_SUBJECT)->m_hWnd, m_row.party)) {
        Say("没有查到符合要求的科目。");
        if (m_row.pszNoData)
            Say(m_row.pszNoData);
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // Selects the subject of the last query again, searching the list from its start. If it is not
    // in the list, or on the first opening, the first entry is taken.
    const LRESULT at = SendDlgItemMessage(IDC_SUBJECT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>(m_strSubject.GetString()));
    SendDlgItemMessage(IDC_SUBJECT, CB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0));
    // The business date at the first opening; later (查询) the cut-off
    // last taken.
    const COleDateTime business(g_tmLogonTime.wYear, g_tmLogonTime.wMonth, g_tmLogonTime.wDay, 0, 0, 0);
    SetDlgItemText(IDC_DATE, m_strEndDate.IsEmpty() ? business.Format("%Y.%m.%d") : m_strEndDate);
    CheckDlgButton(IDC_FOREIGN, m_bForeignAging ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(IDC_ALL, IDC_UNCLEARED, m_nAgingScope ? IDC_UNCLEARED : IDC_ALL);
    // CheckRadioButton clears every control numbered between the first and the last scope's ID, so
    // the scopes' IDs must form one ascending range with no other control's ID inside.
    if (m_row.nScopes)
        CheckRadioButton(m_row.pScopes[0].nID, m_row.pScopes[m_row.nScopes - 1].nID, m_row.pScopes[m_nScope].nID);
    // The periods as stored (repaired when they are not five), edited here
    // and written on OK.
    CString error;
    // Both copies start equal, and OnOK later compares them to see whether anything has to be
    // written. When the read fails the message is shown and the dialog still opens with the
    // periods it already holds.
    if (ReadAgePeriods(g_pDB, m_row.party, m_lengths, &error))
        m_edited = m_lengths;
    else
        Say(error);
    m_grid.Operate(1);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetOpFocus(TRUE);
    m_grid.SetColCount(2);
    LONG col = -1, x = 0;
    CMxGridControl::AddCol(&m_grid, "帐龄区间", col, x, 97, -1);
    CMxGridControl::AddCol(&m_grid, "天数", col, x, 57, -1);
    m_grid.SetOpFocus(FALSE);
    m_grid.SetFixedColCount(1);
    m_grid.SetColWidthFixed(TRUE);
    // The grid starts locked; OnAgeCellSelected unlocks it for the cells that may be edited.
    m_grid.SetReadOnly(TRUE);
    // FillPeriods needs the two columns made above, and TakeScope needs the subject selection and
    // the foreign check already in place, because FillCurrency reads both.
    FillPeriods();
    TakeScope(m_nScope);
    return TRUE;
}

void CAgingQueryDlg::OnAgeCellSelected(LONG nRow, LONG nCol)
{
    // The read-only state belongs to the whole grid, so it is set anew on each selection. The days
    // column is open for the five periods; the labels and the last bucket stay locked.
    m_grid.SetReadOnly(nCol == 1 && nRow >= 0 && nRow < kAgePeriods ? FALSE : TRUE);
}

void CAgingQueryDlg::OnAgeCellEdited(LONG nRow, LONG nCol, LPCSTR lpszText)
{
    // Set while a refused entry is being reported. A second commit of the same text from the focus
    // change would otherwise bring up the message again from inside the first one.
    if (m_bRefusing)
        return;
    // An edit outside the period cells is not stored; redrawing from m_edited removes its text
    // from the grid.
    if (nCol != 1 || nRow < 0 || nRow >= kAgePeriods) {
        FillPeriods();
        return;
    }
    // Whole days; any other text counts as none.
    CString text(lpszText ? lpszText : "");
    text.Trim();
    char* end = nullptr;
    const double d = std::strtod(text.GetString(), &end);
    // The number must use up the whole text and have no fraction: "30" and "30.0" give 30, while
    // "30.5", "30x" and an empty cell give 0, which then goes through the same check as a typed 0.
    const bool whole = !text.IsEmpty() && end && *end == 0 && d == static_cast<double>(static_cast<long>(d));
    const long v = whole ? static_cast<long>(d) : 0;
    const CString error = AgeEntryError(m_edited, static_cast<int>(nRow), v);
    if (!error.IsEmpty()) {
        // The cell shows its stored days again before the message, whose
        // focus change may commit the cell's editor once more.
        m_bRefusing = true;
        m_grid.SetReadOnly(TRUE);
        FillPeriods();
        Say(error);
        m_grid.SetFocusToCell(nRow, 1);
        m_bRefusing = false;
        return;
    }
    // Changes the working copy alone. m_lengths and the stored rows stay as they are until OnOK,
    // so leaving by Cancel writes nothing.
    m_edited[static_cast<size_t>(nRow)] = v;
    FillPeriods();
}

BOOL CAgingQueryDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam);
    // Another subject can have another currency, so the list is rebuilt.
    if (HIWORD(wParam) == CBN_SELCHANGE && id == IDC_SUBJECT) {
        FillCurrency();
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED) {
        // The scope radios have their IDs in the row rather than in the class's enum, so they are
        // looked up here; the index found becomes the scope.
        for (int i = 0; i < m_row.nScopes; ++i)
            if (id == m_row.pScopes[i].nID) {
                TakeScope(i);
                return TRUE;
            }
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_FOREIGN) {
        GetDlgItem(IDC_CURRENCY)->EnableWindow(IsDlgButtonChecked(IDC_FOREIGN) == BST_CHECKED ? TRUE : FALSE);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && id == IDC_DATE_PICK) {
        PickDateIntoEdit(*this, IDC_DATE_PICK, IDC_DATE, "%Y.%m.%d");
        return TRUE;
    }
    // Whatever is not handled above must reach the base class, including the OK and Cancel
    // buttons.
    return CBookQueryDialog::OnCommand(wParam, lParam);
}

// Each check that fails returns with the dialog still open. The members that Refresh reads for
// subjects and dates are assigned at the end, after the last step that can fail.
void CAgingQueryDlg::OnOK()
{
    const LRESULT sel = SendDlgItemMessage(IDC_SUBJECT, CB_GETCURSEL);
    if (sel < 0)
        return;
    CString date;
    GetDlgItemText(IDC_DATE, date);
    date.Trim();
    COleDateTime end;
    // The typed text and the parsed date are both kept: the text for the header and the next
    // opening, the date for the engine's cut-off.
    if (!ParseBookDate(date, end)) {
        Say("请输入合法的日期");
        return;
    }
    std::vector<LONG> codes;
    if (!ScopeSubjects(codes)) {
        Say("读取数据失败");
        return;
    }
    // A scope without subjects ages nothing (never every line of the kind).
    if (codes.empty()) {
        Say(m_row.pScopes && m_row.pScopes[m_nScope].pszNone ? m_row.pScopes[m_nScope].pszNone
                                                             : "没有查到符合要求的科目。");
        return;
    }
    // Unchanged periods cost no write. After a successful write the two copies agree, so pressing
    // OK again in the same dialog does not store them twice.
    if (m_edited != m_lengths) {
        CString error;
        if (!WriteAgePeriods(g_pDB, m_row.party, m_edited, &error)) {
            Say(error);
            return;
        }
        m_lengths = m_edited;
    }
    m_bForeignAging = IsDlgButtonChecked(IDC_FOREIGN) == BST_CHECKED ? TRUE : FALSE;
    GetDlgItemText(IDC_CURRENCY, m_strCurrency);
    if (m_bForeignAging) {
        // The foreign analysis ages the scope's subjects of the chosen
        // currency only: those first.
        const LRESULT cur = SendDlgItemMessage(IDC_CURRENCY, CB_GETCURSEL);
        // The number stored with the combo entry picks the currency, not its name; without a
        // selection it is 0.
        const long exch = cur >= 0 ? static_cast<long>(SendDlgItemMessage(IDC_CURRENCY, CB_GETITEMDATA,
                                                                          static_cast<WPARAM>(cur)))
                                   : 0;
        CMqCwRows rows;
        CString sql;
        sql.Format("SELECT lId FROM Code WHERE byExchId = %ld AND lId IN (%s) ORDER BY sCode", exch,
                   IdList(codes).GetString());
        if (!ClearQuery(g_pDB, sql, rows)) {
            Say("读取数据失败");
            return;
        }
        // The list is replaced by the subjects of the chosen currency. If a scope holds subjects
        // 5, 8 and 9 and 8 alone is kept in that currency, m_codes becomes just 8.
        codes.clear();
        for (const auto& r : rows)
            if (!r.empty())
                codes.push_back(static_cast<LONG>(std::atol(r[0].c_str())));
    }
    // The combo's subject is recorded for the wider scopes too, where it is not the basis of the
    // analysis; m_codes holds what is aged.
    m_strSubject = ComboEntryText(GetDlgItem(IDC_SUBJECT)->m_hWnd, sel);
    m_strCode = CodeInside(m_strSubject);
    m_lCodeId = static_cast<LONG>(SendDlgItemMessage(IDC_SUBJECT, CB_GETITEMDATA, static_cast<WPARAM>(sel)));
    m_codes = codes;
    m_strEndDate = date;
    m_dtEnd = end;
    m_nAgingScope = IsDlgButtonChecked(IDC_UNCLEARED) == BST_CHECKED ? 1 : 0;
    // The labels are built from the lengths the engine will use, so the column headings and the
    // buckets agree.
    m_labels = AgeLabels(m_lengths);
    EndDialog(IDOK);
}

// ---- the window ----

CAgingResultDlg::CAgingResultDlg(const CAgingWindowRow& row, CWnd* pParent)
    : CAuxLedgerWindow(row.ledger, pParent), m_row(row)
{
    RegisterTemplates(row);
}

CAgingResultDlg::~CAgingResultDlg() = default;

BOOL CAgingResultDlg::OnCommandQuery()
{
    // Made on the first query and kept for the window's life, so a later opening shows the
    // conditions last taken.
    if (!m_pQuery)
        m_pQuery = m_row.pfnNewQuery();
    return m_pQuery->DoModal() == IDOK ? TRUE : FALSE;
}

void CAgingResultDlg::Refresh()
{
    const CDirectoryRows directories;  // the names of the rows, each directory read once
    // The old result is dropped before anything can fail, so Result() is empty after a failed read
    // and does not show figures from an earlier query.
    m_result = CAgingResult();
    if (!m_pQuery)
        return;
    const CAgingQueryDlg& q = *m_pQuery;
    const bool foreign = q.m_bForeignAging != FALSE;
    // The header: the party's two texts, the balance (and the foreign one),
    // six buckets.
    m_grid.Operate(0);
    m_grid.SetColCount(0);
    m_grid.SetRowCount(0);
    m_grid.SetReadOnly(TRUE);
    m_grid.SetRowSelectFlag(TRUE);
    m_grid.SetOpFocus(TRUE);
    // Two text columns, the balance and six buckets make 9; the foreign analysis adds a second
    // balance and makes 10. The AddCol calls below must add up to the same number.
    m_grid.SetColCount(foreign ? 10 : 9);
    LONG col = -1, x = 0;
    CMxGridControl::AddCol(&m_grid, m_row.pszKeyColumns[0], col, x, 120, -1);
    CMxGridControl::AddCol(&m_grid, m_row.pszKeyColumns[1], col, x, 70, -1);
    CMxGridControl::AddCol(&m_grid, foreign ? "折合本位币余额" : "余额", col, x, 100, 0);
    if (foreign)
        CMxGridControl::AddCol(&m_grid, "外币余额", col, x, 100, 0);
    for (const CString& label : q.m_labels)
        CMxGridControl::AddCol(&m_grid, label, col, x, 120, 0);
    m_grid.SetOpFocus(FALSE);
    if (!mx::books::SelectAccountSet())
        return;
    CAgingQuery a;
    a.codes = q.m_codes;
    a.cutoff = q.m_dtEnd;
    a.lengths = q.m_lengths;
    a.bForeign = foreign;
    a.bUnclearedOnly = q.m_nAgingScope == 1;
    if (!RunAging(g_pDB, m_row.party, a, m_result)) {
        BookMessage(this, "读取数据失败");
        return;
    }
    // The first bucket's column, after the two texts and one or two balances. The balance in the
    // analysed currency is therefore at first - 1: column 2 for home money, 3 for foreign.
    const LONG first = foreign ? 4 : 3;
    LONG r = 0;
    m_grid.SetRowCount(static_cast<LONG>(m_result.rows.size()));
    for (const CAgingRow& row : m_result.rows) {
        CString one, two;
        m_row.pfnTexts(row, one, two);
        m_grid.SetCellText(r, 0, one);
        m_grid.SetCellText(r, 1, two);
        if (foreign) {
            // A row may come without a home amount; its cell is then left blank instead of showing
            // zero.
            if (row.mHome)
                SetMoneyCell(m_grid, r, 2, *row.mHome);
            SetMoneyCell(m_grid, r, 3, row.mBalance);
        } else {
            SetMoneyCell(m_grid, r, 2, row.mBalance);
        }
        for (int b = 0; b < kAgeBuckets; ++b)
            SetMoneyCell(m_grid, r, first + b, row.buckets[static_cast<size_t>(b)]);
        ++r;
    }
    // The party count, 合计, 百分比(%).
    const LONG parties = r, totals = r + 1, shares = r + 2;
    m_grid.SetRowCount(r + 3);
    for (LONG s : {parties, totals, shares})
        m_grid.SetRowBackColor(s, static_cast<LONG>(kUnpostedRow));
    m_grid.SetCellText(parties, 1, m_row.pszCountLabel);
    m_grid.SetCellText(totals, 1, "合计");
    m_grid.SetCellText(shares, 1, "百分比(%)");
    // With no rows the three captions still stand, but no counts, totals or percentages are
    // written.
    if (m_result.rows.empty())
        return;
    CString n;
    n.Format("%d", static_cast<int>(m_result.rows.size()));
    SetCountCell(parties, 2, n);
    if (foreign && m_result.mHome)
        SetMoneyCell(m_grid, totals, 2, *m_result.mHome);
    SetMoneyCell(m_grid, totals, first - 1, m_result.mBalance);
    for (int b = 0; b < kAgeBuckets; ++b) {
        const size_t i = static_cast<size_t>(b);
        // A bucket with no parties keeps an empty count cell, though its total is still written.
        if (m_result.counts[i]) {
            n.Format("%d", m_result.counts[i]);
            SetCountCell(parties, first + b, n);
        }
        SetMoneyCell(m_grid, totals, first + b, m_result.totals[i]);
        // The share is optional as well; where the engine gives none, the percentage cell stays
        // blank.
        if (m_result.shares[i]) {
            n.Format("%.2f", *m_result.shares[i]);
            m_grid.SetCellText(shares, first + b, n);
        }
    }
}

// A count in an amount column: the column stores its cells with the amounts'
// two decimals, which would show the count of parties as "2.00"; the count
// goes in as a text, the column keeps its type for the amounts.
void CAgingResultDlg::SetCountCell(LONG nRow, LONG nCol, const CString& strCount)
{
    const SHORT type = m_grid.GetFieldType(nCol);
    // The type is changed for the whole column, so it must be put back once the text is in, or
    // amounts written later would go into a text column.
    m_grid.SetFieldType(nCol, 0);
    m_grid.SetCellText(nRow, nCol, strCount);
    m_grid.SetFieldType(nCol, type);
}

// The printed page takes its lines from LabelText, so it repeats the wording of the window's own
// labels: the cut-off date as subtitle, the subject line on the left.
void CAgingResultDlg::PrintTexts(CString& strSub, CString& strLeft, CString& strRight)
{
    strSub = LabelText(1007);
    strLeft = LabelText(1006);
    strRight.Empty();
}

CString CAgingResultDlg::LabelText(UINT nID)
{
    if (!m_pQuery)
        return CString();
    const CAgingQueryDlg& q = *m_pQuery;
    switch (nID) {
    case 1006: {
        // A wider scope may bring a fixed line in place of one subject's name. Scope 0, and a
        // scope without such a line, fall through to the subject path.
        if (q.m_nScope > 0 && q.m_nScope < m_row.nScopes && m_row.pScopes[q.m_nScope].pszSubjectLine)
            return m_row.pScopes[q.m_nScope].pszSubjectLine;
        // The subject under its parents' names.
        CString line = q.m_strSubject;
        CMqCwRows rows;
        // Codes are hierarchical, so a parent's code is a shorter prefix. Going backwards through
        // the sorted codes meets the nearest parent first, and each name is put in front: for
        // C(11310102), 113101 gives B/C(11310102), then 1131 gives A/B/C(11310102). The strict
        // length test leaves out the subject itself. If the read fails, the subject stands alone.
        if (ClearQuery(g_pDB, "SELECT sCode, sCodeName FROM Code ORDER BY sCode", rows))
            for (auto it = rows.rbegin(); it != rows.rend(); ++it)
                if (it->size() > 1 && q.m_strCode.GetLength() > static_cast<int>((*it)[0].size()) &&
                    std::string(q.m_strCode.GetString()).rfind((*it)[0], 0) == 0)
                    line = CString((*it)[1].c_str()) + "/" + line;
        return "科目：" + line;
    }
    case 1007:
        return "截止日期:" + q.m_strEndDate;
    case 1008:
        return q.m_bForeignAging ? "  外币币种:" + q.m_strCurrency : CString();
    default:
        return CString();
    }
}

}  // namespace mx::assistant
