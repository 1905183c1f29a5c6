// The combo fillers and the existence checks. A filler reads its rows first
// and touches the combo only after a successful read; the combo of the
// dialog is driven through the CUsefulCombox that owns it, or one attached
// for the call.
#include "InitComboFun.h"

#include <cstring>
#include <new>
#include <vector>

#include "CoreInt.h"
#include "GetData.h"
#include "MqCwBookFormats.h"
#include "MqCwTableAccess.h"
#include "MxMessageBox.h"
#include "UsefulCombox.h"
#include "MqCwQuery.h"

using namespace mxbase;

namespace {

// Columns per row of the tables' text reads.
constexpr int kCodeCols = 22, kProjItemsCols = 9, kProjClassCols = 4, kEnterClassCols = 3, kEnterCols = 13,
              kAssAccCols = 17, kUnregSubCols = 23;

// The combo box of a dialog control for the length of a call.
class CComboRef
{
public:
    CComboRef(HWND hDlg, UINT nID)
    {
        HWND h = hDlg ? ::GetDlgItem(hDlg, static_cast<int>(nID)) : nullptr;
        if (!h)
            return;
        m_pPrevious = CWnd::FromHandlePermanent(h);
        m_pCombo = dynamic_cast<CUsefulCombox*>(m_pPrevious);
        if (!m_pCombo && m_own.Attach(h))
            m_pCombo = &m_own;
    }
    ~CComboRef()
    {
        if (m_pCombo != &m_own)
            return;
        HWND h = m_own.Detach();
        if (m_pPrevious)
            m_pPrevious->Attach(h);
    }
    CComboRef(const CComboRef&) = delete;
    CComboRef& operator=(const CComboRef&) = delete;

    CUsefulCombox* operator->() { return m_pCombo; }
    explicit operator bool() const { return m_pCombo != nullptr; }

private:
    CUsefulCombox m_own;
    CUsefulCombox* m_pCombo = nullptr;
    CWnd* m_pPrevious = nullptr;
};

using TextReadFn = int (CMqCwDB::*)(char**&, LONG&, const char*);
using ReleaseFn = int (CMqCwDB::*)();

// One text read of a table, handed back to the layer at the end of scope.
class CTextRows
{
public:
    CTextRows(TextReadFn read, ReleaseFn release, int perRow, const char* where)
        : m_release(release), m_perRow(perRow)
    {
        m_rc = g_pDB ? (g_pDB->*read)(m_cells, m_rows, where) : mqcw::MQCW_E_NOCONN;
        if (m_rc == 0 && (!m_cells || m_rows <= 0))
            m_rc = mqcw::MQCW_E_NO_STRINGS;
    }
    ~CTextRows()
    {
        if (g_pDB)
            (g_pDB->*m_release)();
    }
    CTextRows(const CTextRows&) = delete;
    CTextRows& operator=(const CTextRows&) = delete;

    bool Ok() const { return m_rc == 0; }
    // The read worked and found nothing.
    bool Empty() const { return m_rc == mqcw::MQCW_E_NO_STRINGS || m_rc == mqcw::MQCW_E_NO_RECORD; }
    int Count() const { return Ok() ? static_cast<int>(m_rows) : 0; }
    char** Row(int r) const { return m_cells + static_cast<std::size_t>(r) * static_cast<std::size_t>(m_perRow); }
    const char* Cell(int r, int c) const
    {
        const char* s = Row(r)[c];
        return s ? s : "";
    }
    LONG Number(int r, int c) const { return LeadingNumber(Row(r)[c]); }

private:
    ReleaseFn m_release;
    int m_perRow;
    char** m_cells = nullptr;
    LONG m_rows = 0;
    int m_rc = 0;
};

// A table read as text rows: its read and release, its columns per row.
struct TableRead
{
    TextReadFn read;
    ReleaseFn release;
    int perRow;
};

const TableRead kCodeTable{&CMqCwDB::Code_GetInfo, &CMqCwDB::Code_ReleaseAllBuffer, kCodeCols};
const TableRead kProjClassTable{&CMqCwDB::ProjClass_GetInfo, &CMqCwDB::ProjClass_ReleaseAllBuffer, kProjClassCols};
const TableRead kProjItemsTable{&CMqCwDB::ProjItems_GetInfo, &CMqCwDB::ProjItems_ReleaseAllBuffer, kProjItemsCols};

// The columns of a row that the combo keeps: the id, the two texts shown
// and their format.
struct ComboColumns
{
    BYTE idCol, col1, col2, format;
};

// What a filler selects when the text to preselect is empty or not found.
enum class Fallback { First,
                      None };

void Preselect(CComboRef& combo, const CString& select, Fallback fallback)
{
    if (combo->GetCount() <= 0)
        return;
    int i = select.IsEmpty() ? -1 : combo->FindStringExact(-1, select);
    if (i < 0 && (select.IsEmpty() || fallback == Fallback::First))
        i = 0;
    combo->SetCurSel(i);
}

// Fills the combo from text rows in the given columns and format.
void FillRows(CComboRef& combo, const CTextRows& rows, BYTE idCol, BYTE col1, BYTE col2, BYTE format)
{
    combo->ClearCombox(TRUE);
    combo->InitInfoParam(idCol, col1, col2, format);
    for (int r = 0; r < rows.Count(); ++r)
        combo->AppendItem(rows.Row(r));
}

// Fills the combo with the table's rows that meet where and preselects;
// 0 when the read fails or finds nothing (the combo untouched), else 1.
int FillFromTable(CComboRef& combo, const TableRead& table, const char* where, ComboColumns cols,
                  const CString& select, Fallback fallback)
{
    CTextRows rows(table.read, table.release, table.perRow, where);
    if (!rows.Ok())
        return 0;
    FillRows(combo, rows, cols.idCol, cols.col1, cols.col2, cols.format);
    Preselect(combo, select, fallback);
    return 1;
}

// The same into the dialog's combo, once its database is made current: a
// filler whose database cannot be made current reads nothing, since the rows
// of whatever database happens to be current are not the ones asked for.
int FillTableCombo(const char* dbName, HWND hDlg, UINT nID, const TableRead& table, const char* where,
                   ComboColumns cols, const CString& select, Fallback fallback)
{
    CComboRef combo(hDlg, nID);
    if (!combo || !Select(dbName))
        return 0;
    return FillFromTable(combo, table, where, cols, select, fallback);
}

CString IdWhere(const char* column, LONG id)
{
    CString s;
    s.Format("%s = %d", column, static_cast<int>(id));
    return s;
}

// ---- collected id lists ---------------------------------------------------

// The ids of one column of the rows, skipping a row whose id repeats the
// one just appended. false (after "内存不足!") when the list cannot grow.
bool Collect(const CTextRows& rows, int col, std::vector<LONG>& ids)
{
    try {
        for (int r = 0; r < rows.Count(); ++r) {
            const LONG id = rows.Number(r, col);
            if (ids.empty() || ids.back() != id)
                ids.push_back(id);
        }
    } catch (const std::bad_alloc&) {
        AfxMessageBox("内存不足!", MB_OK);
        return false;
    }
    return true;
}

// The name of a collected id, and whether names repeat in the list.
struct NameSource
{
    const char* (*name)(LONG id);
    bool once;  // each name listed once
};

const char* PersonName(LONG id)
{
    const _PersonInfo* p = CGetData::GetPERSONINFOByPersonId(id);
    return p ? p->sName : nullptr;
}
const char* DeptName(LONG id)
{
    const _DeptInfo* d = CGetData::GetDEPTINFOByDeptId(id);
    return d ? d->sDeptName : nullptr;
}
const char* EnterName(LONG id)
{
    const _EnterInfo* e = CGetData::GetENTERINFOByEntrtId(id);
    return e ? e->sEnterName : nullptr;
}

const NameSource kPersons = {&PersonName, true};
const NameSource kDepts = {&DeptName, true};
const NameSource kEnters = {&EnterName, false};

// Empties the combo and adds the name of every nonzero id (item data: the id).
void FillNames(CComboRef& combo, const std::vector<LONG>& ids, const NameSource& source)
{
    combo->ClearCombox(TRUE);
    for (LONG id : ids) {
        if (id == 0)
            continue;
        const char* name = source.name(id);
        if (!name || (source.once && combo->FindStringExact(-1, name) >= 0))
            continue;
        CString text(name);
        combo->AppendItem(text.GetBuffer(), id);
        text.ReleaseBuffer();
    }
}

// The balances and unposted lines that a collected list is read from.
struct CollectSpec
{
    CString balanceWhere;
    int balanceCol;
    CString lineWhere;  // empty: balances only
    int lineCol;
};

// Steps of the collected lists. Returns -1 when a read fails or memory runs
// out (the combo untouched), else whether unposted lines were found (0/1);
// the combo holds the names of both sources.
int FillCollected(CComboRef& combo, const CollectSpec& spec, const NameSource& source, const CString& select)
{
    std::vector<LONG> ids;
    {
        CTextRows balances(&CMqCwDB::AssAcc_GetInfo, &CMqCwDB::AssAcc_ReleaseAllBuffer, kAssAccCols,
                           spec.balanceWhere);
        // Balances alone that find nothing are a read that failed.
        if ((!balances.Ok() && !balances.Empty()) || (spec.lineWhere.IsEmpty() && balances.Empty()))
            return -1;
        if (!Collect(balances, spec.balanceCol, ids))
            return -1;
    }
    int linesFound = 1;
    if (!spec.lineWhere.IsEmpty()) {
        CTextRows lines(&CMqCwDB::UnregSub_GetInfo, &CMqCwDB::UnregSub_ReleaseAllBuffer, kUnregSubCols,
                        spec.lineWhere);
        if (!lines.Ok() && !lines.Empty())
            return -1;
        linesFound = lines.Ok() ? 1 : 0;
        if (!Collect(lines, spec.lineCol, ids))
            return -1;
    }
    FillNames(combo, ids, source);
    Preselect(combo, select, Fallback::None);
    return linesFound;
}

CString PeriodText(int year, int month) { return COleDateTime(year, month, 1, 0, 0, 0).Format("%Y.%m"); }

void AddPeriods(CUsefulCombox* combo, int year, int from)
{
    for (int m = from < 1 ? 1 : from; m <= 12; ++m) {
        CString text = PeriodText(year, m);
        combo->AppendItem(text.GetBuffer(), m);
        text.ReleaseBuffer();
    }
}

void SelectMonth(CUsefulCombox* combo, int month)
{
    const int i = combo->FindMatchItem(static_cast<LONG>(month));
    combo->SetCurSel(i >= 0 ? i : 0);
}

// A book format's name as a combo item.
char* FormatItem(const mqcw::CBookFormatKind& f) { return const_cast<char*>(f.pszName); }

}  // namespace

// ---- accounts -----------------------------------------------------------------

int CInitComboFun::InitCodeComb_1Blank(const char* dbName, const char* condition, HWND hDlg, UINT nID,
                                       CString select)
{
    return FillTableCombo(dbName, hDlg, nID, kCodeTable, condition, {0, 1, 2, 1}, select, Fallback::First);
}

int CInitComboFun::InitCodeComb_2Sep(const char* dbName, const char* condition, HWND hDlg, UINT nID,
                                     CString select)
{
    return FillTableCombo(dbName, hDlg, nID, kCodeTable, condition, {0, 2, 1, 4}, select, Fallback::First);
}

int CInitComboFun::InitCodeComb_2Tab(const char* dbName, const char* condition, HWND hDlg, UINT nID,
                                     CString select)
{
    CComboRef combo(hDlg, nID);
    if (!combo)
        return 0;
    if (!Select(dbName)) {
        AfxMessageBox("The Database is not Opened!", MB_OK);
        return 0;
    }
    CString ids;
    {
        _ProjCodesInfo** links = nullptr;
        LONG count = 0;
        if (g_pDB->ProjCodes_GetInfo(links, count, condition) == 0 && links)
            for (LONG i = 0; i < count; ++i)
                if (links[i])
                    ids.AppendFormat(ids.IsEmpty() ? "%d" : ", %d", static_cast<int>(links[i]->lCodeId));
        g_pDB->ProjCodes_ReleaseAllBuffer();
    }
    if (ids.IsEmpty())
        return 0;
    return FillFromTable(combo, kCodeTable, "lId IN (" + ids + ") ORDER BY lId", {0, 1, 2, 1}, select,
                         Fallback::First);
}

// ---- project classes and items ----------------------------------------------

int CInitComboFun::InitItemClassCombox(const char* dbName, const char*, HWND hDlg, UINT nID, CString select)
{
    return FillTableCombo(dbName, hDlg, nID, kProjClassTable, kAllRows, {0, 1, 2, 1}, select, Fallback::None);
}

int CInitComboFun::InitPartNameCombox(const char* dbName, const char*, HWND hDlg, UINT nID, CString select)
{
    return FillTableCombo(dbName, hDlg, nID, kProjItemsTable, kAllRows, {0, 2, 1, 1}, select, Fallback::None);
}

int CInitComboFun::InitPartNameCombox(const char* dbName, HWND hDlg, UINT nID, CString classCode, CString select)
{
    CComboRef combo(hDlg, nID);
    if (!combo)
        return 0;
    if (!Select(dbName)) {
        AfxMessageBox("The Database is not Opened!", MB_OK);
        return 0;
    }
    const CString table = CGetData::ItemTableOf(classCode);
    if (table.IsEmpty())
        return 0;
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, "SELECT * FROM " + table + " ORDER BY lId", rows) || rows.empty() ||
        rows.front().size() < 3)
        return 0;
    combo->ClearCombox(TRUE);
    for (const auto& r : rows) {
        CString name(r[2].c_str());
        combo->AppendItem(name.GetBuffer(), 0);
        name.ReleaseBuffer();
    }
    Preselect(combo, select, Fallback::First);
    return 1;
}

// ---- persons, departments, units ----------------------------------------------

int CInitComboFun::InitNameCombox(const char* dbName, LONG deptId, CString& name, HWND hDlg, UINT nID,
                                  LONG& personId)
{
    CComboRef combo(hDlg, nID);
    if (!combo)
        return 0;
    if (!Select(dbName)) {
        AfxMessageBox("The database is not opened!", MB_OK);
        return 0;
    }
    personId = -1;
    combo->ClearCombox(TRUE);
    _PersonInfo** persons = nullptr;
    LONG count = 0;
    if (g_pDB->Person_GetInfo(persons, count, IdWhere("lDeptId", deptId)) != 0 || !persons || count <= 0) {
        g_pDB->Person_ReleaseAllBuffer();
        name.Empty();
        return 0;
    }
    for (LONG i = 0; i < count; ++i)
        if (persons[i])
            combo->AppendItem(persons[i]->sName, persons[i]->lPersonId);
    g_pDB->Person_ReleaseAllBuffer();
    // The first entry that begins with the name (without regard to case).
    int i = name.IsEmpty() ? -1 : combo->FindString(-1, name);
    if (i < 0) {
        i = 0;
        combo->GetLBText(0, name);
    }
    combo->SetCurSel(i);
    personId = combo->GetItemData(i);
    return 1;
}

// The person is the selected entry's (-1 when none is selected), not the
// last id collected.
int CInitComboFun::InitNameCombox_3Tab(const char* dbName, LONG deptId, HWND hDlg, UINT nID, CString select,
                                       LONG& personId)
{
    CComboRef combo(hDlg, nID);
    if (!combo)
        return 0;
    if (!Select(dbName)) {
        AfxMessageBox("The database is not opened!", MB_OK);
        return 0;
    }
    const CString where = IdWhere("lDeptId", deptId) + " AND lPersonId > 0 ORDER BY lPersonId";
    if (FillCollected(combo, {where, 5, where, 11}, kPersons, select) < 0)
        return 0;
    const int i = combo->GetCurSel();
    personId = i >= 0 ? combo->GetItemData(i) : -1;
    return 1;
}

int CInitComboFun::InitDeptCombox(const char* dbName, const char* condition, HWND hDlg, UINT nID, CString select)
{
    CComboRef combo(hDlg, nID);
    if (!combo || !Select(dbName))
        return 0;
    return FillCollected(combo, {condition ? condition : "", 4, "", 0}, kDepts, select) < 0 ? 0 : 1;
}

// Without unposted lines the combo still shows the departments of the
// balances; the result stays 0 as callers expect.
int CInitComboFun::InitDeptComb_3Tab(const char* dbName, HWND hDlg, UINT nID, CString select)
{
    CComboRef combo(hDlg, nID);
    if (!combo || !Select(dbName))
        return 0;
    const CString where = "lDeptId > 0 ORDER BY lDeptId";
    return FillCollected(combo, {where, 4, where, 10}, kDepts, select) == 1 ? 1 : 0;
}

int CInitComboFun::InitUnitCombox(const char* dbName, const char* condition, HWND hDlg, UINT nID, CString select)
{
    CComboRef combo(hDlg, nID);
    if (!combo || !Select(dbName))
        return 0;
    CTextRows rows(&CMqCwDB::Enter_GetInfo, &CMqCwDB::Enter_ReleaseAllBuffer, kEnterCols, condition);
    if (!rows.Ok())
        return 0;
    combo->ClearCombox(TRUE);
    for (int r = 0; r < rows.Count(); ++r) {
        CString name(rows.Cell(r, 4));
        combo->AppendItem(name.GetBuffer(), 0);
        name.ReleaseBuffer();
    }
    Preselect(combo, select, Fallback::None);
    return 1;
}

int CInitComboFun::InitUnitCombox_3Tab(const char* dbName, HWND hDlg, UINT nID, CString select)
{
    CComboRef combo(hDlg, nID);
    if (!combo || !Select(dbName))
        return 0;
    const CString balances = "lEnterId > 0 ORDER BY lEnterId";
    const CString lines =
        "lEnterId > 0 AND lEnterId NOT IN (SELECT lEnterId FROM AssAcc WHERE lEnterId > 0) ORDER BY lEnterId";
    return FillCollected(combo, {balances, 6, lines, 12}, kEnters, select) == 1 ? 1 : 0;
}

int CInitComboFun::InitEnterClassCombox(const char* dbName, const char*, HWND hDlg, UINT nID, CString select)
{
    CComboRef combo(hDlg, nID);
    if (!combo || !Select(dbName))
        return 0;
    CTextRows rows(&CMqCwDB::EnterClass_GetInfo, &CMqCwDB::EnterClass_ReleaseAllBuffer, kEnterClassCols, kAllRows);
    if (!rows.Ok())
        return 0;
    combo->ClearCombox(TRUE);
    for (int r = 0; r < rows.Count(); ++r) {
        CString name(rows.Cell(r, 2));
        combo->AppendItem(name.GetBuffer(), rows.Number(r, 0));
        name.ReleaseBuffer();
    }
    combo->AppendItem(const_cast<char*>("其它"), 0);
    Preselect(combo, select, Fallback::None);
    return 1;
}

// ---- ledger formats --------------------------------------------------------------

int CInitComboFun::InitAmountCombox(const char* dbName, HWND hDlg, UINT nID, CString codeText, int& flag,
                                    CString& unitText, CString& currencyText, int& currencyValue, CString& format)
{
    CComboRef combo(hDlg, nID);
    if (!combo)
        return 0;
    if (!Select(dbName)) {
        AfxMessageBox("The Database is not Opened!", MB_OK);
        return 0;
    }
    _CodeInfo** accounts = nullptr;
    LONG count = 0;
    if (g_pDB->Code_GetInfo(accounts, count, Equals("sCode", Before(codeText, ' '))) != 0 || !accounts ||
        count <= 0 || !accounts[0]) {
        g_pDB->Code_ReleaseAllBuffer();
        return 0;
    }
    const _CodeInfo account = *accounts[0];
    flag = account.bDirect ? 1 : 0;
    currencyValue = -1;
    unitText.Empty();
    currencyText.Empty();
    combo->ClearCombox(TRUE);
    const bool unit = account.sMeasure[0] != '\0';
    const bool currency = account.byExchId != 0;
    // The formats whose kinds the account has: quantities with a unit,
    // foreign amounts with a currency.
    for (const mqcw::CBookFormatKind& f : mqcw::kBookFormats)
        if ((!f.bQuantity || unit) && (!f.bForeign || currency))
            combo->AppendItem(FormatItem(f), mqcw::BookFormatIndex(f.eFormat));
    if (unit)
        unitText = CString("数量单位：") + account.sMeasure;
    if (currency) {
        if (const _CyrencyInfo* c = CGetData::GetCYRENCYINFOByExchId(account.byExchId)) {
            currencyText = CString("外币币名：") + c->sExchName;
            currencyValue = c->bCal;
        }
    }
    g_pDB->Code_ReleaseAllBuffer();
    const int i = combo->FindStringExact(-1, format);
    if (format.IsEmpty() || i < 0) {
        combo->SetCurSel(0);
        format = mqcw::kBookFormats[0].pszName;
    } else {
        combo->SetCurSel(i);
    }
    // The dialog shows the unit and currency texts there.
    const RECT texts = {394, 60, 550, 120};
    ::InvalidateRect(hDlg, &texts, TRUE);
    return 1;
}

int CInitComboFun::InitAmountCombox(HWND hDlg, UINT nID, CString& format)
{
    CComboRef combo(hDlg, nID);
    if (!combo)
        return 0;
    combo->ClearCombox(TRUE);
    for (const mqcw::CBookFormatKind& f : mqcw::kBookFormats)
        combo->AppendItem(FormatItem(f), mqcw::BookFormatIndex(f.eFormat));
    const int i = format.IsEmpty() ? -1 : combo->FindStringExact(-1, format);
    if (i < 0) {
        combo->SetCurSel(0);
        format = mqcw::kBookFormats[0].pszName;
    } else {
        combo->SetCurSel(i);
    }
    return 1;
}

// ---- period combos ------------------------------------------------------------------

void CInitComboFun::InitMonthCombox(CUsefulCombox* start, CUsefulCombox* end, int year, int startMonth,
                                    int endMonth)
{
    if (!start || !end)
        return;
    start->ClearCombox(TRUE);
    end->ClearCombox(TRUE);
    AddPeriods(start, year, 1);
    AddPeriods(end, year, startMonth);
    SelectMonth(start, startMonth);
    SelectMonth(end, endMonth);
}

void CInitComboFun::MonthEdComboReset(CUsefulCombox* end, int year, int fromMonth, int selectMonth)
{
    if (!end)
        return;
    end->ClearCombox(TRUE);
    AddPeriods(end, year, fromMonth);
    SelectMonth(end, selectMonth);
}

void CGetData::InitMonthCombox(CUsefulCombox* start, CUsefulCombox* end, int year, CString period)
{
    if (!start)
        return;
    AddPeriods(start, year, 1);
    if (end && end != start)
        AddPeriods(end, year, 1);
    for (CUsefulCombox* c : {start, end}) {
        if (!c)
            continue;
        const int i = c->FindStringExact(-1, period);
        c->SetCurSel(i >= 0 ? i : 0);
    }
}

void CGetData::SelChangeMonthCombox(CUsefulCombox* start, CUsefulCombox* end)
{
    if (!start || !end || start == end)
        return;
    CString kept;
    if (end->GetCurSel() >= 0)
        end->GetLBText(end->GetCurSel(), kept);
    end->ClearCombox(TRUE);
    const int from = start->GetCurSel() < 0 ? 0 : start->GetCurSel();
    for (int i = from; i < start->GetCount(); ++i) {
        CString text;
        start->GetLBText(i, text);
        end->AppendItem(text.GetBuffer(), i + 1);
        text.ReleaseBuffer();
    }
    const int i = kept.IsEmpty() ? -1 : end->FindStringExact(-1, kept);
    end->SetCurSel(i >= 0 ? i : 0);
}

// ---- existence checks ----------------------------------------------------------------

namespace {

// 1 after the message when no row meets where, else 0; the table's buffers
// are handed back either way. A read that failed is no proof that the row is
// gone: it is said as a failed read, and counts as no row for the caller.
int Gone(TextReadFn read, ReleaseFn release, int perRow, const CString& where, const char* message)
{
    bool exists = false;
    CString failed;
    {
        CTextRows rows(read, release, perRow, where);
        exists = rows.Ok();
        if (!exists && !rows.Empty())
            failed = CString("不能读取数据，请稍后重试：") + (g_pDB ? g_pDB->QRYGetErrorInfo() : "");
    }
    if (exists)
        return 0;
    AfxMessageBox(failed.IsEmpty() ? CString(message) : failed, MB_OK);
    return 1;
}

}  // namespace

int CodeIsExist(CString code)
{
    return Gone(&CMqCwDB::Code_GetInfo, &CMqCwDB::Code_ReleaseAllBuffer, kCodeCols, Equals("sCode", code),
                "该科目已经被修改或删除!");
}

int CyrencyIsExist(LONG id)
{
    return Gone(&CMqCwDB::Cyrency_GetInfo, &CMqCwDB::Cyrency_ReleaseAllBuffer, 7, IdWhere("lId", id),
                "该货币类型已经被修改或删除!");
}

int SignIsExist(CString sign)
{
    return Gone(&CMqCwDB::Sign_GetInfo, &CMqCwDB::Sign_ReleaseAllBuffer, 6, Equals("sSign", sign),
                "该凭证类别已经被修改或删除!");
}

int SettleIsExist(CString code)
{
    return Gone(&CMqCwDB::Settle_GetInfo, &CMqCwDB::Settle_ReleaseAllBuffer, 4, Equals("sStlId", code),
                "该结算方式已经被修改或删除!");
}
