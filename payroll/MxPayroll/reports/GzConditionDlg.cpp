// The condition builder and its item kinds.
#include "GzConditionDlg.h"

#include <cctype>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <utility>

#include "GzFormulaText.h"
#include "GzGlobals.h"
#include "GzHelpers.h"
#include "GzInfoFieldOps.h"
#include "MqCwDB.h"
#include "MqGzDB.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "UiResource.h"

// Row 1 has no link because no term precedes it; its 0 is tested before a link control is created
// or attached. The ids do not run in step with the rows (1223, 1225, 1224), so they must be looked
// up here and not computed.
const GzConditionRowIds kGzConditionRows[5] = {
    {0, 1213, 1234, 1218, 1223},
    {1239, 1214, 1235, 1219, 1225},
    {1240, 1215, 1236, 1220, 1224},
    {1241, 1216, 1237, 1221, 1226},
    {1242, 1217, 1238, 1222, 1227},
};

namespace {

const char* const kFullOperators[] = {"=", ">", ">=", "<", "<=", "<>"};
// Offered where the value is picked from a list instead of typed. Both operators must also be in
// the full list, since KnownOperator tests against that one.
const char* const kShortOperators[] = {"=", "<>"};
// The link words and what they write; any other text writes nothing.
const std::pair<const char*, const char*> kLinks[] = {{"且", " AND "}, {"或", " OR "}};

CString Fmt(const char* format, long value)
{
    CString s;
    s.Format(format, value);
    return s;
}

CString Quote(const CString& text) { return CMqCwDB::SQLQuote(text.GetString()); }

// " IS NULL" for "=", " IS NOT NULL" for every other operator.
CString NullTest(const CString& op) { return op == "=" ? " IS NULL" : " IS NOT NULL"; }

// The data is attached at the index AddString returns, so it stays with its text wherever the list
// places the entry. Departments and person types store their id; lists of plain texts store 0.
void AddValue(CComboBox& values, const CString& text, DWORD_PTR data)
{
    values.SetItemData(values.AddString(text), data);
}

// ---- how the value lists fill ------------------------------------------

void FillDepts(CComboBox& values, const GzConditionItem&)
{
    // If the read fails the list stays empty, ReadRow then reports no value, and the row adds
    // nothing to the condition.
    _GzDept** rows = nullptr;
    LONG count = 0;
    if (!g_pGzDB || g_pGzDB->GzDept_GetInfo("", rows, count) != 0)
        return;
    CMqGzDBRelease release(g_pGzDB, rows);
    for (LONG i = 0; i < count; ++i)
        AddValue(values, rows[i]->sDeptName, static_cast<DWORD_PTR>(rows[i]->lDeptId));
}

void FillTypes(CComboBox& values, const GzConditionItem&)
{
    _GzPersonTypeInfo** rows = nullptr;
    LONG count = 0;
    if (!g_pGzDB || g_pGzDB->GzPersonType_GetInfo("", rows, count) != 0)
        return;
    CMqGzDBRelease release(g_pGzDB, rows);
    for (LONG i = 0; i < count; ++i)
        AddValue(values, rows[i]->sType, static_cast<DWORD_PTR>(rows[i]->lTypeId));
}

// Every piece between ";", the one after the last included.
void FillChoices(CComboBox& values, const GzConditionItem& item)
{
    // "a;b;" gives three entries, "a", "b" and an empty one, and empty content gives a single
    // empty entry. The list is therefore never empty, and the empty choice can be selected.
    const std::string content = item.sContent.GetString();
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = content.find(';', from);
        AddValue(values, content.substr(from, at == std::string::npos ? std::string::npos : at - from).c_str(), 0);
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
}

// The field's stored values of the wage set, all months, once each in the
// order read.
void FillStoredValues(CComboBox& values, const GzConditionItem& item)
{
    char** cells = nullptr;
    int cols = 0, rows = 0;
    if (!g_pGzDB || g_pGzDB->GzGetData(Fmt("SELECT M_%ld FROM GzPsnAssMsg", item.lId).GetString(), cells, cols, rows) != 0)
        return;
    CMqGzDBRelease release(g_pGzDB, cells, cols, rows);
    // insert reports whether the text is new, so a repeated value is listed at its first
    // occurrence only. NULL cells are skipped, but a stored empty text is listed.
    std::set<std::string> seen;
    for (int r = 0; r < rows; ++r)
        if (const char* v = cells[r * cols]; v && seen.insert(v).second)
            AddValue(values, v, 0);
}

// Wage items have no value list, so bHasValue is FALSE for them and their two term functions look
// only at the typed text.
void FillNothing(CComboBox&, const GzConditionItem&) {}

// ---- how the terms are written -----------------------------------------

// The leaves of the chosen department's subtree: one IN list for = and <>
// (a chain of comparisons past a thousand leaves is deeper than SQLite
// takes), each compared for another operator.
BOOL DeptTerm(const GzConditionRow& row, CString& term)
{
    // TRUE with an empty term means that the row has nothing to add and Build passes over it.
    // FALSE is reserved for a typed value that must be refused.
    if (!row.bHasValue)
        return TRUE;
    std::vector<_GzDept> rows;
    if (GetDeptRange(static_cast<LONG>(row.dwValueData), rows, 2) != 0)
        return TRUE;
    if (!rows.empty() && (row.sOperator == "=" || row.sOperator == "<>")) {
        // For leaves 4 and 7 the operator "=" gives "(GzData.lDeptId IN (4,7))" and "<>" gives the
        // same list with NOT IN.
        term = row.sOperator == "=" ? "(GzData.lDeptId IN (" : "(GzData.lDeptId NOT IN (";
        for (std::size_t i = 0; i < rows.size(); ++i)
            term += (i ? "," : "") + Fmt("%ld", rows[i].lDeptId);
        term += "))";
        return TRUE;
    }
    term = "(";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (i)
            term += row.sOperator == "=" ? " OR " : " AND ";
        term += " GzData.lDeptId" + row.sOperator + Fmt("%ld", rows[i].lDeptId);
    }
    term += ")";
    return TRUE;
}

BOOL TypeTerm(const GzConditionRow& row, CString& term)
{
    // The id comes from the item data and not from the shown text, so it is written as a number
    // without quotes.
    if (row.bHasValue)
        term = "GzData.lTypeId" + row.sOperator + Fmt("%ld", static_cast<long>(row.dwValueData));
    return TRUE;
}

BOOL FieldListTerm(const GzConditionRow& row, CString& term)
{
    if (row.bHasValue)
        term = Fmt("GzPsnAssMsg.M_%ld", row.item.lId) + row.sOperator + Quote(row.sValue);
    return TRUE;
}

// A number field: only when its hidden list of stored values has an entry;
// the typed number compared as the column's text.
BOOL FieldNumberTerm(const GzConditionRow& row, CString& term)
{
    if (!row.bHasValue)
        return TRUE;
    const CString column = Fmt("GzPsnAssMsg.M_%ld", row.item.lId);
    // An empty edit box asks whether a value exists. It has to be handled before the number check,
    // which refuses empty text.
    if (row.sTyped.IsEmpty()) {
        term = column + NullTest(row.sOperator);
        return TRUE;
    }
    if (!IsGzConditionNumber(row.sTyped.GetString()))
        return FALSE;
    term = column + row.sOperator + Quote(row.sTyped);
    return TRUE;
}

BOOL TextItemTerm(const GzConditionRow& row, CString& term)
{
    // Any text is accepted, so this never refuses a row. With item 12, "<>" and an empty edit box
    // the term is "GzData.F_12 IS NOT NULL".
    const CString column = Fmt("GzData.F_%ld", row.item.lId);
    term = column + (row.sTyped.IsEmpty() ? NullTest(row.sOperator) : row.sOperator + Quote(row.sTyped));
    return TRUE;
}

BOOL NumberItemTerm(const GzConditionRow& row, CString& term)
{
    const CString column = Fmt("GzData.F_%ld", row.item.lId);
    if (row.sTyped.IsEmpty()) {
        term = column + NullTest(row.sOperator);
        return TRUE;
    }
    // The typed text goes into the SQL below without quotes, so this check has to come first; text
    // that is not a number would become part of the statement.
    if (!IsGzConditionNumber(row.sTyped.GetString()))
        return FALSE;
    term = column + row.sOperator + row.sTyped;
    return TRUE;
}

// The operator's text is copied straight into the term. A row with no operator selected has an
// empty text, which matches none, so Build skips it.
bool KnownOperator(const CString& op)
{
    for (const char* o : kFullOperators)
        if (op == o)
            return true;
    return false;
}

void EnsureTemplate()
{
    // Dialogs may be constructed many times, but the template is added only once per run.
    static std::once_flag once;
    std::call_once(once, [] {
        DLGTEMPLATEDATA c;
        c.nID = IDD_GZ_CONDITION;
        // WS_CHILD with DS_CONTROL makes this a page inside another dialog, which is why OnOK and
        // OnCancel pass their command to the parent.
        c.dwStyle = WS_CHILD | DS_SETFONT | DS_CONTROL;
        c.cx = 250;
        c.cy = 112;
        c.items = {DlgLText("项目名称", -1, 40, 2, 60, 10), DlgLText("对应值", -1, 156, 2, 60, 10)};
        for (int r = 0; r < 5; ++r) {
            const GzConditionRowIds& ids = kGzConditionRows[r];
            // The rows start at 14, 33, 52, 71 and 90; the last edit box ends at 103, inside the
            // height of 112. The value list and the edit box share one place, and OnItemChanged
            // shows one of them.
            const short y = static_cast<short>(14 + r * 19);
            const DWORD list = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
            if (ids.nLink)
                c.items.push_back(DlgComboBox(static_cast<int>(ids.nLink), 2, y, 34, 60, list));
            c.items.push_back(DlgComboBox(static_cast<int>(ids.nItem), 40, y, 72, 120, list));
            c.items.push_back(DlgComboBox(static_cast<int>(ids.nOperator), 116, y, 36, 90, list));
            c.items.push_back(DlgComboBox(static_cast<int>(ids.nValues), 156, y, 90, 120, list));
            c.items.push_back(DlgEditText(static_cast<int>(ids.nEdit), 156, y, 90, 13, ES_AUTOHSCROLL | WS_TABSTOP));
        }
        mx::ui::AddDialogTemplate(MX_THIS_MODULE(), c);
    });
}

}  // namespace

// The kinds in the order they are looked for: a row for a style before the
// row of its group for any style.
const std::vector<GzConditionItemKind>& GzConditionItemKinds()
{
    static const std::vector<GzConditionItemKind> kinds = {
        {"部门", -1, kGzAnyStyle, false, FillDepts, DeptTerm},
        {"人员类别", -2, kGzAnyStyle, false, FillTypes, TypeTerm},
        {"可选框", -3, kGzInfoChoice, false, FillChoices, FieldListTerm},
        {"数字框", -3, kGzInfoNumber, true, FillStoredValues, FieldNumberTerm},
        {"字符框", -3, kGzAnyStyle, false, FillStoredValues, FieldListTerm},
        {"字符型工资项目", 0, 0, true, FillNothing, TextItemTerm},
        {"数值型工资项目", 0, kGzAnyStyle, true, FillNothing, NumberItemTerm},
    };
    return kinds;
}

// The first match wins. A field of group -3 with style kGzInfoNumber stops at the number row,
// while one that is neither choice nor number falls through to the text row. The pointer refers to
// the static table and stays valid.
const GzConditionItemKind* GzConditionKindOf(const GzConditionItem& item)
{
    for (const GzConditionItemKind& k : GzConditionItemKinds())
        if (k.nGroup == item.nGroup && (k.nStyle == kGzAnyStyle || k.nStyle == item.nStyle))
            return &k;
    return nullptr;
}

BOOL IsGzConditionNumber(const char* lpszText)
{
    if (!IsNumberText(lpszText))
        return FALSE;
    // At least one digit is required as well, so a lone sign or decimal point is refused, and so
    // is empty text.
    for (const char* p = lpszText; *p; ++p)
        if (std::isdigit(static_cast<unsigned char>(*p)))
            return TRUE;
    return FALSE;
}

// Looks for a column M_ followed by a digit, outside quoted text. "GzPsnAssMsg.M_12" counts
// because a point precedes the M; "SUM_1" does not, because a letter does. A null condition gives
// false.
bool GzConditionNamesInfo(const char* condition)
{
    bool quoted = false;
    for (const char* p = condition; p && *p; ++p) {
        // A doubled quote inside a text toggles twice, which leaves the state as it was for the
        // characters that follow.
        if (*p == '\'')
            quoted = !quoted;
        if (quoted || (p[0] != 'M' && p[0] != 'm') || p[1] != '_' || p[2] < '0' || p[2] > '9')
            continue;
        const char before = p == condition ? ' ' : p[-1];
        if (!(std::isalnum(static_cast<unsigned char>(before)) || before == '_'))
            return true;
    }
    return false;
}

IMPLEMENT_DYNAMIC(CGzConditionDlg, CGzDialog)

CGzConditionDlg::CGzConditionDlg(CWnd* pParent) : CGzDialog(IDD_GZ_CONDITION, pParent) { EnsureTemplate(); }

CGzConditionDlg::~CGzConditionDlg() = default;

void CGzConditionDlg::DoDataExchange(CDataExchange* pDX)
{
    CGzDialog::DoDataExchange(pDX);
    for (int r = 0; r < 5; ++r) {
        const GzConditionRowIds& ids = kGzConditionRows[r];
        // The first row's link has id 0 and no control, so m_cbLink[0] is never attached to a
        // window. Code that uses the links must start at row index 1 or run only after an earlier
        // term was written.
        if (ids.nLink)
            DDX_Control(pDX, static_cast<int>(ids.nLink), m_cbLink[r]);
        DDX_Control(pDX, static_cast<int>(ids.nItem), m_cbItem[r]);
        DDX_Control(pDX, static_cast<int>(ids.nOperator), m_cbOperator[r]);
        DDX_Control(pDX, static_cast<int>(ids.nValues), m_cbValues[r]);
        DDX_Control(pDX, static_cast<int>(ids.nEdit), m_edValue[r]);
    }
}

BOOL CGzConditionDlg::OnInitDialog()
{
    // The base call comes first because the controls are attached during its data exchange; the
    // lists cannot be used before that.
    CGzDialog::OnInitDialog();
    for (int r = 0; r < 5; ++r)
        m_cbValues[r].ShowWindow(SW_HIDE);
    // Only the first row is filled now; the others are filled when their item list gets the focus.
    // No item is selected yet, so OnItemChanged leaves this row without operators and out of the
    // condition.
    FillItems(0);
    OnItemChanged(0);
    for (int r = 1; r < 5; ++r) {
        m_cbLink[r].AddString("且");
        m_cbLink[r].AddString("或");
        m_cbLink[r].SetCurSel(0);
    }
    return TRUE;
}

// Enter is handed to the surrounding dialog. The base OnOK is not called, because it would end
// this page alone while its parent stays open.
void CGzConditionDlg::OnOK()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, IDOK, 0);
}

void CGzConditionDlg::OnCancel()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

BOOL CGzConditionDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    for (int r = 0; r < 5; ++r) {
        const GzConditionRowIds& ids = kGzConditionRows[r];
        if (id == ids.nItem && code == CBN_SELCHANGE) {
            OnItemChanged(r);
            return TRUE;
        }
        // Rows 2 to 5 read the items each time their list is entered.
        if (id == ids.nItem && code == CBN_SETFOCUS && r > 0) {
            // Refilling drops the selection, so the row must be reset as well; otherwise its
            // operator and value would still belong to an item that is no longer selected.
            FillItems(r);
            OnItemChanged(r);
            return TRUE;
        }
        if (id == ids.nOperator && code == CBN_SELCHANGE) {
            OnOperatorChanged(r);
            return TRUE;
        }
    }
    return CGzDialog::OnCommand(wParam, lParam);
}

// m_entries[row] runs parallel to the list: the entry at a list position describes the item shown
// there. Both are cleared and filled together, and the list must keep the order of insertion.
void CGzConditionDlg::FillItems(int row)
{
    CComboBox& list = m_cbItem[row];
    std::vector<GzConditionItem>& entries = m_entries[row];
    list.ResetContent();
    entries.clear();
    const auto add = [&](const GzConditionItem& item, LONG data) {
        list.SetItemData(list.AddString(item.sName), static_cast<DWORD_PTR>(data));
        entries.push_back(item);
    };
    add({-1, 0, 0, "部门", ""}, -1);
    add({-2, 0, 0, "人员类别", ""}, -2);
    std::vector<GzInfoField> fields;
    // If the fields cannot be read, the list ends after department and person type; the wage items
    // are not read either.
    if (!GzReadInfoFields(fields))
        return;
    // The first three fields get the item data -3, -4 and -5, whereas a wage item gets its own id.
    // All fields share group -3, which is what the kinds are matched by.
    for (std::size_t i = 0; i < fields.size(); ++i)
        add({-3, fields[i].lId, fields[i].nKind, fields[i].sName, fields[i].sContent}, -3 - static_cast<LONG>(i));
    _GzSetItemInfo** rows = nullptr;
    LONG count = 0;
    if (!g_pGzDB || g_pGzDB->GzSetItem_GetInfo("", rows, count) != 0)
        return;
    CMqGzDBRelease release(g_pGzDB, rows);
    for (LONG i = 0; i < count; ++i)
        add({0, rows[i]->lItemId, rows[i]->iStyle, rows[i]->sName, ""}, rows[i]->lItemId);
}

void CGzConditionDlg::OnItemChanged(int row)
{
    const int at = m_cbItem[row].GetCurSel();
    m_items[row] = GzConditionItem();
    m_cbOperator[row].ResetContent();
    // State -1 keeps the row out of the condition. It is replaced below, by 1 for a typed value or
    // 0 for a picked one, only when the selected item has a kind.
    m_nState[row] = -1;
    const GzConditionItemKind* kind = nullptr;
    if (at >= 0 && at < static_cast<int>(m_entries[row].size())) {
        m_items[row] = m_entries[row][static_cast<std::size_t>(at)];
        kind = GzConditionKindOf(m_items[row]);
    }
    if (kind) {
        // The two arrays differ in length and therefore in type, so both are turned into vectors
        // to let one loop run over either.
        for (const char* o : kind->bTyped ? std::vector<const char*>(std::begin(kFullOperators), std::end(kFullOperators))
                                          : std::vector<const char*>(std::begin(kShortOperators), std::end(kShortOperators)))
            m_cbOperator[row].AddString(o);
        m_cbOperator[row].SetCurSel(0);
        m_cbValues[row].ShowWindow(kind->bTyped ? SW_HIDE : SW_SHOW);
        m_edValue[row].ShowWindow(kind->bTyped ? SW_SHOW : SW_HIDE);
        m_nState[row] = kind->bTyped ? 1 : 0;
    }
    // SetCurSel sends no CBN_SELCHANGE, so the values have to be refreshed by a direct call.
    // Without a kind the operator list is empty, and this call clears the values and the edit box.
    OnOperatorChanged(row);
}

void CGzConditionDlg::OnOperatorChanged(int row)
{
    CComboBox& values = m_cbValues[row];
    if (m_cbOperator[row].GetCurSel() < 0) {
        values.ResetContent();
        m_edValue[row].SetWindowText("");
        return;
    }
    const GzConditionItemKind* kind = GzConditionKindOf(m_items[row]);
    if (!kind)
        return;
    // The list is refilled at every change of operator and goes back to its first entry, while
    // typed text is kept. Fill also runs for kinds whose list is hidden, since FieldNumberTerm
    // depends on it having an entry.
    values.ResetContent();
    kind->fill(values, m_items[row]);
    if (values.GetCount() > 0)
        values.SetCurSel(0);
}

GzConditionRow CGzConditionDlg::ReadRow(int row)
{
    GzConditionRow r;
    r.item = m_items[row];
    if (const int op = m_cbOperator[row].GetCurSel(); op >= 0)
        m_cbOperator[row].GetLBText(op, r.sOperator);
    // The list is read even when it is hidden. Because the first entry is selected after each
    // fill, bHasValue tells whether the list has any entry.
    if (const int at = m_cbValues[row].GetCurSel(); at >= 0) {
        r.bHasValue = TRUE;
        m_cbValues[row].GetLBText(at, r.sValue);
        r.dwValueData = m_cbValues[row].GetItemData(at);
    }
    m_edValue[row].GetWindowText(r.sTyped);
    return r;
}

// Leaves of department 4 and 7 joined by 或 to item 12 above 100 give " ((GzData.lDeptId IN (4,7))
// OR GzData.F_12>100)". The terms get no further grouping, so SQL binds AND before OR.
void CGzConditionDlg::Build(CString& condition, CString& description, int& refusedRow)
{
    refusedRow = 0;
    condition = "(";
    description.Empty();
    bool written = false;
    for (int r = 0; r < 5; ++r) {
        if (m_nState[r] == -1)
            continue;
        const GzConditionRow row = ReadRow(r);
        const GzConditionItemKind* kind = GzConditionKindOf(row.item);
        if (!kind || !KnownOperator(row.sOperator))
            continue;
        CString term;
        if (!kind->term(row, term)) {
            // refusedRow counts from 1, with 0 for none, and keeps the first refused row. The loop
            // goes on, but the callers drop both texts once a row is refused.
            if (!refusedRow)
                refusedRow = r + 1;
            continue;
        }
        if (term.IsEmpty())
            continue;
        // A link is written only after an earlier term. If row 1 adds nothing, the link of row 2
        // is ignored, so the condition never begins with AND or OR.
        if (written) {
            CString link;
            if (const int at = m_cbLink[r].GetCurSel(); at >= 0)
                m_cbLink[r].GetLBText(at, link);
            for (const auto& l : kLinks)
                if (link == l.first)
                    condition += l.second;
            description += " " + link + " ";
        }
        condition += term;
        if (kind->bTyped && row.sTyped.IsEmpty())
            description += row.item.sName + (row.sOperator == "=" ? "为空" : "不为空");
        else
            description += row.item.sName + row.sOperator + (kind->bTyped ? row.sTyped : row.sValue);
        written = true;
    }
    condition += ")";
    // With no term written only the two parentheses remain, and the result becomes empty, meaning
    // no restriction. Otherwise the leading space lets the text follow a word such as "and"
    // directly.
    if (condition == "()")
        condition.Empty();
    else
        condition = " " + condition;
}

CString CGzConditionDlg::GetCondition()
{
    CString condition, description;
    int refused = 0;
    Build(condition, description, refused);
    // A refused row yields a condition that matches nobody. Leaving the row out would instead
    // select more persons than were asked for.
    return refused ? CString(" (1=0)") : condition;
}

CString CGzConditionDlg::GetDescription()
{
    CString condition, description;
    int refused = 0;
    Build(condition, description, refused);
    return refused ? CString() : description;
}

// Builds the condition from the current controls merely to find a refused row. Only kinds with a
// typed value refuse, so the edit box that receives the focus is the visible one.
BOOL CGzConditionDlg::CheckValues()
{
    CString condition, description;
    int refused = 0;
    Build(condition, description, refused);
    if (!refused)
        return TRUE;
    CString text;
    text.Format("第%d行的值不是数字！", refused);
    AfxMessageBox(text, MB_ICONINFORMATION);
    m_edValue[refused - 1].SetFocus();
    return FALSE;
}
