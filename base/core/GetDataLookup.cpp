// The lookups of CGetData: records of the finance layer by id, code and name
// on the current database, and values copied out of a named database. Texts
// from callers reach the conditions only as quoted literals.
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <string>

#include "AuxKinds.h"
#include "CoreInt.h"
#include "DirectoryRows.h"
#include "GetData.h"
#include "MqCwQuery.h"
#include "MqCwTableAccess.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"

namespace mxbase {

// Evaluated anew from g_lpArgument on each call. The answer decides which database the operator
// lookups read and which kind of rights check CCheckAuth makes.
bool LauncherMode()
{
    return g_lpArgument &&
           (mx::CompareNoCase(g_lpArgument, "-ERPCONSOLE") == 0 || mx::CompareNoCase(g_lpArgument, "-ERPSINGLE") == 0);
}

// Only a result of exactly 1 counts as selected. The database stays current afterwards, so code
// that needs the earlier one must select it again, as ReadOperator does.
bool Select(const char* dbName) { return g_pDB && dbName && g_pDB->DBSelect(dbName) == 1; }

// For lookups where a missing database should be shown to the user; the message appears on each
// failed call, so loops over many rows would repeat it.
bool SelectOrSay(const char* dbName)
{
    if (Select(dbName))
        return true;
    AfxMessageBox("The database is not opened!", MB_OK);
    return false;
}

CString Equals(const char* column, const char* text)
{
    // A null text becomes an empty literal. The column goes in unquoted, so only fixed column
    // names from the code belong there.
    return CString(column) + " = " + CMqCwDB::SQLQuote(text ? text : "");
}

// " -7" gives -7, "12abc" gives 12, and "A12" or a lone "-" gives 0.
LONG LeadingNumber(const char* text)
{
    if (!text)
        return 0;
    while (*text == ' ' || *text == '\t')
        ++text;
    const char* p = text;
    // The sign is only stepped over for the digit test; the conversion below starts at text and so
    // still sees it.
    if (*p == '-' || *p == '+')
        ++p;
    if (*p < '0' || *p > '9')
        return 0;
    return static_cast<LONG>(std::strtol(text, nullptr, 10));
}

CString Before(const CString& text, char c)
{
    // "1001 Cash" cut at the blank gives "1001"; a text that begins with c gives an empty one.
    const std::size_t at = mx::FindChar(text.str(), c);
    return at == std::string::npos ? text : CString(text.str().substr(0, at));
}

}  // namespace mxbase

using namespace mxbase;

namespace {

CString IdWhere(const char* column, LONG id)
{
    CString s;
    // The format's %d takes an int, and a variadic call converts nothing by itself, hence the cast
    // of the LONG.
    s.Format("%s = %d", column, static_cast<int>(id));
    return s;
}

// "number = n OR code = 'text' OR name = 'text'".
CString IdOrTexts(const char* number, const char* code, const char* name, const char* text)
{
    // For the department columns and the text "12" this asks for lDeptId = 12, sDeptId = '12' or
    // sDeptName = '12' in one query.
    return IdWhere(number, LeadingNumber(text)) + " OR " + Equals(code, text) + " OR " + Equals(name, text);
}

// Operator reads: in the launcher modes on the settings database, with the
// year database made current again whatever happened.
template <class F>
_UsersInfo* ReadOperator(F read)
{
    // Outside the launcher modes the operators are read from whatever database is current, with no
    // selection before or after.
    if (!LauncherMode())
        return read();
    // The read runs only once the settings database is current; if it cannot be selected the
    // result is null, not an operator of another database.
    _UsersInfo* found = Select(g_lpszMqZwSetName) ? read() : nullptr;
    // Selected back even when nothing was found, because callers go on reading year data. The
    // record stays usable, as a selection is neither a read nor a release of its table.
    Select(g_lpszMqZwDBName);
    return found;
}

// Walks the rows of a class's item table (column 0 id, column 2 name) until
// match says stop; false when the table cannot be read.
template <class F>
bool ForEachItem(const CString& classCode, F match)
{
    // A table name cannot be passed as a quoted literal, so the character check in ItemTableOf is
    // what keeps the statement below well formed.
    const CString table = CGetData::ItemTableOf(classCode);
    if (table.IsEmpty())
        return false;
    CMqCwRows rows;
    if (!MqCwQueryRows(g_pDB, "SELECT * FROM " + table, rows))
        return false;
    for (const auto& r : rows) {
        // Columns 0 and 2 are used below, so a row with fewer than three columns ends the walk as
        // unreadable. Rows before it have already been passed to match.
        if (r.size() < 3)
            return false;
        // Stopping early still counts as a successful walk; whether something was found is for the
        // callback to record.
        if (match(r[0].c_str(), r[2].c_str()))
            break;
    }
    return true;
}

}  // namespace

// ---- the rows a fill keeps (DirectoryRows.h) -------------------------------

// One directory's rows by id: each id read once (a missing one too), and
// the whole directory once more than kOneByOne ids were asked for.
template <class Rec>
struct CKeptTable
{
    // Three states per id: no entry means not asked yet, an entry without a value means asked and
    // not there, an entry with a value is the row. Map nodes do not move, so pointers handed out
    // stay good while more ids are added.
    std::map<LONG, std::optional<Rec>> byId;
    // Counts only ids that were not yet in the map; repeated lookups of a known id do not bring
    // the whole read nearer.
    int nAsked = 0;
    // Once set, an id without an entry is known to have no row, and no further query is made for
    // it.
    bool bWhole = false;
};

struct CDirectoryRows::CKept
{
    // Set by the first lookup and not changed afterwards; it is only compared, never used to reach
    // the database.
    const void* pDb = nullptr;  // the database the rows are of
    CKeptTable<_DeptInfo> depts;
    CKeptTable<_PersonInfo> persons;
    CKeptTable<_EnterInfo> units;
    // Keyed by another number than GetCYRENCYINFOByID takes, which is why that lookup does not use
    // these rows.
    CKeptTable<_CyrencyInfo> currencies;  // by byExchId
    // The item names of a class by item id (no value: the table could not be read).
    std::map<std::string, std::optional<std::map<LONG, CString>>> items;
};

namespace {

// The first eight unknown ids cost one query each; the ninth reads the whole directory.
constexpr int kOneByOne = 8;
// Points at the outermost living object without owning it; null when no fill is running.
CDirectoryRows* g_pOutermostRows = nullptr;

// The kept rows when they are of the current database (the first lookup
// names it), else null: a lookup then reads the database.
CDirectoryRows::CKept* KeptHere()
{
    // If the first lookup is on database A, the rows belong to A. A lookup on B gets null and
    // reads B directly, and a later one on A is answered from the kept rows again.
    CDirectoryRows::CKept* kept = CDirectoryRows::Kept();
    if (!kept || !g_pDB)
        return nullptr;
    const void* db = CMqCwDB::DBCurrDB();
    if (!kept->pDb)
        kept->pDb = db;
    return kept->pDb == db ? kept : nullptr;
}

// The row of id in column (the record's member key), from the kept rows
// when a fill keeps them, else read.
template <class Rec, class Key>
Rec* RowById(ReadFn<Rec> read, CKeptTable<Rec> CDirectoryRows::CKept::*table, Key Rec::*key, const char* column,
             LONG id)
{
    // Without a fill the result is the layer's own record; within one it points into the kept copy
    // and lives as long as the outermost CDirectoryRows. Callers should take what they need from
    // it at once in either case.
    CDirectoryRows::CKept* kept = KeptHere();
    if (!kept)
        return FirstRow<Rec>(read, IdWhere(column, id));
    CKeptTable<Rec>& t = kept->*table;
    const auto known = t.byId.find(id);
    // A missing id is answered here too, with null and without a query.
    if (known != t.byId.end())
        return known->second ? &*known->second : nullptr;
    if (t.bWhole)
        return nullptr;
    // The counter is raised before the test, so the ninth unknown id is the first to pass it. The
    // id asked for is then looked up among the rows just read.
    if (++t.nAsked > kOneByOne) {
        Rec** records = nullptr;
        LONG count = 0;
        const int rc = (g_pDB->*read)(records, count, "");
        // With any other error the flag stays unset and the code falls through to the read of the
        // single row; the next unknown id tries the whole directory again.
        if (rc == 0 || rc == mqcw::MQCW_E_NO_RECORD) {  // an empty directory reads as no row
            for (LONG i = 0; rc == 0 && records && i < count; ++i)
                if (records[i])
                    t.byId.emplace(static_cast<LONG>(records[i]->*key), *records[i]);  // an id read before keeps its row
            t.bWhole = true;
            const auto found = t.byId.find(id);
            if (found == t.byId.end())
                return nullptr;
            return found->second ? &*found->second : nullptr;
        }
    }
    Rec* p = FirstRow<Rec>(read, IdWhere(column, id));
    // The entry is created before the row is known to exist, so a missing id leaves one without a
    // value and is not queried again.
    auto& slot = t.byId[id];
    // A copy, because the layer's record is only good until its next read of that table.
    if (p)
        slot = *p;
    return slot ? &*slot : nullptr;
}

}  // namespace

CDirectoryRows::CDirectoryRows()
{
    // A nested object finds the pointer set and leaves its own m_kept empty; lookups inside it go
    // on using the outer object's rows.
    if (!g_pOutermostRows) {
        g_pOutermostRows = this;
        m_kept = std::make_unique<CKept>();
    }
}

// Only the outermost clears the pointer, so the end of a nested object does not end the outer
// fill. The destructor is defined here because the unique_ptr needs the complete CKept to delete
// it.
CDirectoryRows::~CDirectoryRows()
{
    if (g_pOutermostRows == this)
        g_pOutermostRows = nullptr;
}

CDirectoryRows::CKept* CDirectoryRows::Kept() { return g_pOutermostRows ? g_pOutermostRows->m_kept.get() : nullptr; }

// ---- records on the current database ---------------------------------------

_CodeInfo* CGetData::GetCODEINFOByID(LONG id)
{
    _CodeInfo* rec = nullptr;
    // The layer's overload by id is used, and the pointer counts only when the call returned 0.
    // Accounts are not among the kept directories, so each call reads.
    return g_pDB && g_pDB->Code_GetInfo(rec, id) == 0 ? rec : nullptr;
}

_CodeInfo* CGetData::GetCODEINFOByCode(const char* code)
{
    return FirstRow<_CodeInfo>(&CMqCwDB::Code_GetInfo, Equals("sCode", code) + " ORDER BY sCode");
}

_CodeInfo* CGetData::GetCODEINFOByName(const char* name)
{
    // Several accounts may share a name; the order makes the lowest code the one that is returned.
    return FirstRow<_CodeInfo>(&CMqCwDB::Code_GetInfo, Equals("sCodeName", name) + " ORDER BY sCode");
}

_CyrencyInfo* CGetData::GetCYRENCYINFOByID(LONG id)
{
    _CyrencyInfo* rec = nullptr;
    return g_pDB && g_pDB->Cyrency_GetInfo(rec, id) == 0 ? rec : nullptr;
}

_CyrencyInfo* CGetData::GetCYRENCYINFOByExchId(BYTE n)
{
    // The BYTE widens to LONG, the key type shared by all kept tables.
    return RowById<_CyrencyInfo>(&CMqCwDB::Cyrency_GetInfo, &CDirectoryRows::CKept::currencies, &_CyrencyInfo::byExchId,
                                 "byExchId", n);
}

_CyrencyInfo* CGetData::GetCYRENCYINFOByName(const char* name)
{
    return FirstRow<_CyrencyInfo>(&CMqCwDB::Cyrency_GetInfo, Equals("sExchName", name));
}

_UsersInfo* CGetData::GetUSERSINFOByID(LONG id)
{
    return ReadOperator([id]() -> _UsersInfo* {
        _UsersInfo* rec = nullptr;
        // g_pDB is tested inside the lambda because outside the launcher modes ReadOperator calls
        // it without any selection having checked the object.
        return g_pDB && g_pDB->Users_GetInfo(rec, id) == 0 ? rec : nullptr;
    });
}

_UsersInfo* CGetData::GetUSERSINFOByUserId(LONG userId)
{
    return ReadOperator([userId] { return FirstRow<_UsersInfo>(&CMqCwDB::Users_GetInfo, IdWhere("lUserId", userId)); });
}

_UsersInfo* CGetData::GetUSERSINFOByName(const char* name)
{
    const CString where = Equals("sUserName", name);
    // Capturing by reference is fine here: ReadOperator runs the lambda before it returns, while
    // where still exists.
    return ReadOperator([&where] { return FirstRow<_UsersInfo>(&CMqCwDB::Users_GetInfo, where); });
}

_ProjItemsInfo* CGetData::GetPROJITEMSINFOByItemId(const char* code)
{
    return FirstRow<_ProjItemsInfo>(&CMqCwDB::ProjItems_GetInfo, Equals("sItemId", code));
}

_ProjItemsInfo* CGetData::GetPROJITEMSINFOByItemName(const char* title)
{
    return FirstRow<_ProjItemsInfo>(&CMqCwDB::ProjItems_GetInfo, Equals("sTitle", title));
}

_ProjItemsInfo* CGetData::GetPROJITEMSINFOByItemNameORId(const char* text)
{
    // Both terms compare texts; unlike the lookups built with IdOrTexts there is no numeric id
    // among them.
    return FirstRow<_ProjItemsInfo>(&CMqCwDB::ProjItems_GetInfo,
                                    Equals("sItemId", text) + " OR " + Equals("sTitle", text));
}

_EnterInfo* CGetData::GetENTERINFOByEntrtId(LONG id)
{
    // The id is lEnterId, the number that lines carry, and not the row's lId.
    return RowById<_EnterInfo>(&CMqCwDB::Enter_GetInfo, &CDirectoryRows::CKept::units, &_EnterInfo::lEnterId,
                               "lEnterId", id);
}

_EnterInfo* CGetData::GetENTERINFOByEntrtName(const char* name)
{
    return FirstRow<_EnterInfo>(&CMqCwDB::Enter_GetInfo, Equals("sEnterName", name));
}

_EnterInfo* CGetData::GetENTERINFOByEntrtIdORName(const char* text)
{
    return FirstRow<_EnterInfo>(&CMqCwDB::Enter_GetInfo, IdOrTexts("lEnterId", "sEnterId", "sEnterName", text));
}

_DeptInfo* CGetData::GetDEPTINFOByDeptId(LONG id)
{
    return RowById<_DeptInfo>(&CMqCwDB::Dept_GetInfo, &CDirectoryRows::CKept::depts, &_DeptInfo::lDeptId, "lDeptId",
                              id);
}

_DeptInfo* CGetData::GetDEPTINFOByDeptName(const char* name)
{
    return FirstRow<_DeptInfo>(&CMqCwDB::Dept_GetInfo, Equals("sDeptName", name));
}

_DeptInfo* CGetData::GetDEPTINFOByDeptNameORId(const char* text)
{
    return FirstRow<_DeptInfo>(&CMqCwDB::Dept_GetInfo, IdOrTexts("lDeptId", "sDeptId", "sDeptName", text));
}

_PersonInfo* CGetData::GetPERSONINFOByPersonId(LONG id)
{
    return RowById<_PersonInfo>(&CMqCwDB::Person_GetInfo, &CDirectoryRows::CKept::persons, &_PersonInfo::lPersonId,
                                "lPersonId", id);
}

_PersonInfo* CGetData::GetPERSONINFOByPersonName(const char* name)
{
    return FirstRow<_PersonInfo>(&CMqCwDB::Person_GetInfo, Equals("sName", name));
}

_PersonInfo* CGetData::GetPERSONINFOByPersonNameORId(const char* text)
{
    return FirstRow<_PersonInfo>(&CMqCwDB::Person_GetInfo, IdOrTexts("lPersonId", "sPersonId", "sName", text));
}

_SettleInfo* CGetData::GetSETTLEINFOBySettleId(const char* code)
{
    // The year database stays current after the call, whichever was current before.
    if (!Select(g_lpszMqZwDBName))
        return nullptr;
    return FirstRow<_SettleInfo>(&CMqCwDB::Settle_GetInfo, Equals("sStlId", code));
}

_SettleInfo* CGetData::GetSETTLEINFOBySettleName(const char* name)
{
    if (!Select(g_lpszMqZwDBName))
        return nullptr;
    return FirstRow<_SettleInfo>(&CMqCwDB::Settle_GetInfo, Equals("sSettle", name));
}

_SettleInfo* CGetData::GetSETTLEINFOBySettleIdORName(const char* text)
{
    if (!text || !Select(g_lpszMqZwDBName))
        return nullptr;
    _SettleInfo** rows = nullptr;
    LONG count = 0;
    // All rows are read and compared here byte for byte, so case matters whatever the database's
    // own comparison does. The order by lId settles ties: if row 1 has the name "2" and row 2 the
    // code "2", the text "2" returns row 1.
    if (g_pDB->Settle_GetInfo(rows, count, "lId > 0 ORDER BY lId") != 0 || !rows)
        return nullptr;
    for (LONG i = 0; i < count; ++i)
        if (rows[i] && (std::strcmp(rows[i]->sStlId, text) == 0 || std::strcmp(rows[i]->sSettle, text) == 0))
            return rows[i];
    return nullptr;
}

int CGetData::GetCODEINFOByCode_OR_Help_OR_Name(const char* text, CPtrArray& out)
{
    if (!text || !*text)
        return 0;
    CString key(text);
    // "Bank(1002)" has its brackets at 4 and 9, so the four characters from position 5 are taken:
    // "1002". Without a pair in that order the whole text is the key.
    const std::size_t open = mx::ReverseFindChar(key.str(), '(');
    const std::size_t close = mx::ReverseFindChar(key.str(), ')');
    if (open != std::string::npos && close != std::string::npos && open < close)
        key = key.str().substr(open + 1, close - open - 1);
    _CodeInfo** rows = nullptr;
    LONG count = 0;
    const CString where =
        Equals("sCodeName", key) + " OR " + Equals("sCode", key) + " OR " + Equals("sHelp", key) + " ORDER BY sCode";
    // The pointers added are the layer's own records, not copies: the caller must not delete them,
    // and the next read or release of the accounts makes them invalid. Entries already in out stay
    // and are part of the returned size.
    if (g_pDB && g_pDB->Code_GetInfo(rows, count, where) == 0 && rows)
        for (LONG i = 0; i < count; ++i)
            out.Add(rows[i]);
    return out.GetSize();
}

// ---- values out of a named database ------------------------------------------

int CGetData::GetCodeId(const char* db, const char* where, LONG& id)
{
    if (!Select(db))
        return 0;
    // The condition is passed on as written, so the caller must already have quoted any text in
    // it.
    const _CodeInfo* rec = FirstRow<_CodeInfo>(&CMqCwDB::Code_GetInfo, where);
    if (!rec)
        return 0;
    id = rec->lId;
    return 1;
}

int CGetData::GetCodeId_new(const char* db, const char* code, LONG& id)
{
    // Unlike GetCodeId, a database that cannot be selected is reported to the user here.
    if (!SelectOrSay(db))
        return 0;
    const _CodeInfo* rec = FirstRow<_CodeInfo>(&CMqCwDB::Code_GetInfo, Equals("sCode", code));
    if (!rec)
        return 0;
    id = rec->lId;
    return 1;
}

int CGetData::GetCodeName(const char* db, LONG id, CString& code, CString& name)
{
    if (!SelectOrSay(db))
        return 0;
    const _CodeInfo* rec = GetCODEINFOByID(id);
    if (!rec)
        return 0;
    // The texts are copied into the caller's strings at once, since the record belongs to the
    // layer and a later read may replace it.
    code = rec->sCode;
    name = rec->sCodeName;
    return 1;
}

int CGetData::GetCodeName(const char* db, const char* where, CString& name)
{
    if (!Select(db))
        return 0;
    const _CodeInfo* rec = FirstRow<_CodeInfo>(&CMqCwDB::Code_GetInfo, where);
    if (!rec)
        return 0;
    name = rec->sCodeName;
    return 1;
}

int CGetData::GetCodeName(const char* db, LONG id, CString& name)
{
    if (!SelectOrSay(db))
        return 0;
    const _CodeInfo* rec = GetCODEINFOByID(id);
    if (!rec)
        return 0;
    name = rec->sCodeName;
    return 1;
}

int CGetData::GetCodeCode(const char* db, LONG id, CString& code)
{
    if (!Select(db))
        return 0;
    const _CodeInfo* rec = GetCODEINFOByID(id);
    if (!rec)
        return 0;
    code = rec->sCode;
    return 1;
}

int CGetData::GetCodeSubString(const char* db, CString codeText, CString& out, LONG kind)
{
    if (!SelectOrSay(db))
        return 0;
    // The text may be a pick-list entry: "1122 Receivables" is cut to "1122".
    const CString code = Before(codeText, ' ');
    if (code.IsEmpty())
        return 0;
    // LIKE narrows the read; the byte prefix decides (a '%' or '_' in the
    // code matches only itself).
    CString pattern = code;
    // The escape character has to be doubled first; done last, it would also double the "!" placed
    // before "%" and "_". The code "5%_1" becomes "5!%!_1".
    pattern.Replace("!", "!!");
    pattern.Replace("%", "!%");
    pattern.Replace("_", "!_");
    const CString where = "sCode LIKE " + CMqCwDB::SQLQuote(pattern + "%") + " ESCAPE '!' ORDER BY sCode";
    _CodeInfo** rows = nullptr;
    LONG count = 0;
    if (g_pDB->Code_GetInfo(rows, count, where) != 0 || !rows) {
        g_pDB->Code_ReleaseAllBuffer();
        return 0;
    }
    static const EAuxKind kKinds[] = {EAuxKind::Person, EAuxKind::Dept, EAuxKind::Unit};
    // Kinds 1 to 3 index the table at 0 to 2; every other value, 0 and negatives included, means
    // projects and never reaches the index.
    const EAuxKind auxKind = kind >= 1 && kind <= 3 ? kKinds[kind - 1] : EAuxKind::Project;
    CString list;
    int taken = 0;
    for (LONG i = 0; i < count; ++i) {
        const _CodeInfo* r = rows[i];
        if (!r || std::strncmp(r->sCode, code, static_cast<std::size_t>(code.GetLength())) != 0)
            continue;
        // The first row taken skips this test: in code order the account itself comes before its
        // sub-accounts and belongs in the list whatever its letters. With 1122 (id 5), 112201 (id
        // 8, has the letter) and 112202 (id 9, has not) the result is "(lCodeId IN (5, 8))".
        if (taken > 0 && !AuxHasKind(r->sAssBook, auxKind))
            continue;
        list.AppendFormat(taken ? ", %d" : "%d", static_cast<int>(r->lId));
        ++taken;
    }
    // Released only after the loop, as the rows live in these buffers; the list holds just the
    // numbers by now.
    g_pDB->Code_ReleaseAllBuffer();
    if (!taken)
        return 0;
    out = "(lCodeId IN (" + list + "))";
    return 1;
}

int CGetData::GetUnitId(const char* db, const char* where, LONG& id)
{
    if (!Select(db))
        return 0;
    const _EnterInfo* rec = FirstRow<_EnterInfo>(&CMqCwDB::Enter_GetInfo, where);
    if (!rec)
        return 0;
    // Returns lEnterId, the number GetUnitName and GetUnitCode expect, not the row's lId.
    id = rec->lEnterId;
    return 1;
}

int CGetData::GetUnitName(const char* db, LONG id, CString& name)
{
    // The code is fetched only because the shared lookup returns both, and is dropped.
    CString code;
    return GetUnitCodeName(db, id, code, name);
}

int CGetData::GetUnitCode(const char* db, LONG id, CString& code)
{
    CString name;
    return GetUnitCodeName(db, id, code, name);
}

int CGetData::GetUnitCodeName(const char* db, LONG id, CString& code, CString& name)
{
    if (!Select(db))
        return 0;
    // Goes through the kept rows when a fill is running, so only the selection is repeated for
    // each row.
    const _EnterInfo* rec = GetENTERINFOByEntrtId(id);
    if (!rec)
        return 0;
    code = rec->sEnterId;
    name = rec->sEnterName;
    return 1;
}

int CGetData::GetEnterClassName(const char* db, LONG id, CString& name)
{
    if (!Select(db))
        return 0;
    _EnterClassInfo* rec = nullptr;
    if (g_pDB->EnterClass_GetInfo(rec, id) != 0 || !rec)
        return 0;
    name = rec->sClassName;
    return 1;
}

int CGetData::GetEnterClassId(const char* db, CString name, LONG& id)
{
    if (!Select(db))
        return 0;
    const _EnterClassInfo* rec = FirstRow<_EnterClassInfo>(&CMqCwDB::EnterClass_GetInfo, Equals("sClassName", name));
    if (!rec)
        return 0;
    // Here it is the row's lId, the same kind of id that GetEnterClassName passes to the layer.
    id = rec->lId;
    return 1;
}

int CGetData::GetEnterClassIdByEnterId(const char* db, LONG enterId, LONG& classId)
{
    if (!SelectOrSay(db))
        return 0;
    const _EnterInfo* rec = GetENTERINFOByEntrtId(enterId);
    if (!rec)
        return 0;
    classId = rec->lClassId;
    return 1;
}

int CGetData::GetDeptName(const char* db, LONG id, CString& name)
{
    if (!Select(db))
        return 0;
    const _DeptInfo* rec = GetDEPTINFOByDeptId(id);
    if (!rec)
        return 0;
    name = rec->sDeptName;
    return 1;
}

int CGetData::GetPersonName(const char* db, LONG id, CString& name)
{
    if (!Select(db))
        return 0;
    const _PersonInfo* rec = GetPERSONINFOByPersonId(id);
    if (!rec)
        return 0;
    name = rec->sName;
    return 1;
}

int CGetData::GetExchName(const char* db, LONG id, CString& name)
{
    if (!Select(db))
        return 0;
    const _CyrencyInfo* rec = GetCYRENCYINFOByID(id);
    if (!rec)
        return 0;
    name = rec->sExchName;
    return 1;
}

int CGetData::GetStartDate(const char* db, COleDateTime& date)
{
    if (!Select(db))
        return 0;
    _zAccountMInfo* rec = nullptr;
    // The row is picked by the global g_lAccountId; the db argument only says in which database to
    // look.
    if (g_pDB->zAccountM_GetInfo(rec, g_lAccountId) != 0 || !rec)
        return 0;
    date = COleDateTime(rec->dtBegin);
    return 1;
}

// The lookups below went on with whatever database was current when the
// selection failed; they now find nothing instead.
int CGetData::GetDeptID(const char* db, CString name, LONG& id)
{
    if (!Select(db))
        return 0;
    // A picker text such as "Sales(02)" is cut to "Sales" before the comparison.
    const _DeptInfo* rec = GetDEPTINFOByDeptName(Before(name, '('));
    if (!rec)
        return 0;
    id = rec->lDeptId;
    return 1;
}

int CGetData::GetPersonId(const char* db, const char* name, LONG& id)
{
    if (!Select(db))
        return 0;
    const _PersonInfo* rec = GetPERSONINFOByPersonName(Before(CString(name), '('));
    if (!rec)
        return 0;
    // The result is lPersonId, which GetPersonName takes as its id.
    id = rec->lPersonId;
    return 1;
}

CString CGetData::ItemTableOf(const CString& classCode)
{
    if (classCode.IsEmpty())
        return CString();
    // Plain ASCII ranges are compared, so the result does not depend on the locale or on the sign
    // of char. "01" gives "ProjItems01", while "0 1" gives an empty text.
    for (char c : classCode.str())
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
            return CString();
    return "ProjItems" + classCode;
}

int CGetData::GetItemName(const char* db, CString classCode, LONG itemId, CString& name)
{
    // Must come before KeptHere, which compares the kept rows with the database current at that
    // moment.
    if (!Select(db))
        return 0;
    if (CDirectoryRows::CKept* kept = KeptHere()) {
        auto at = kept->items.find(classCode.GetString());
        // The first lookup in a class reads its whole item table into a map by id; later ones in
        // the same fill need no query.
        if (at == kept->items.end()) {
            std::map<LONG, CString> names;
            const bool read = ForEachItem(classCode, [&](const char* id, const char* text) {
                names.emplace(static_cast<LONG>(std::atol(id)), text);  // the first row of an id, as the walk finds it
                return false;
            });
            at = kept->items.emplace(classCode.GetString(), read ? std::optional(std::move(names)) : std::nullopt).first;
        }
        // The failed read was stored as well, so a fill of many rows does not try an unreadable
        // table again for each of them.
        if (!at->second)
            return 0;
        const auto item = at->second->find(itemId);
        if (item == at->second->end())
            return 0;
        name = item->second;
        return 1;
    }
    // Without a fill each call reads the item table again and stops the walk at the first row with
    // the id.
    bool found = false;
    ForEachItem(classCode, [&](const char* id, const char* text) {
        if (static_cast<LONG>(std::atol(id)) != itemId)
            return false;
        name = text;
        found = true;
        return true;
    });
    return found ? 1 : 0;
}

int CGetData::GetItemId(const char* db, CString classCode, CString name, LONG& id)
{
    if (!Select(db))
        return 0;
    bool found = false;
    ForEachItem(classCode, [&](const char* itemId, const char* text) {
        // The name must match exactly, byte for byte; with equal names the first row read wins.
        if (std::strcmp(text, name) != 0)
            return false;
        id = static_cast<LONG>(std::atol(itemId));
        found = true;
        return true;
    });
    return found ? 1 : 0;
}

int CGetData::GetItemIdByCode(const char* db, CString codeText, CString& classCode)
{
    if (!Select(db))
        return 0;
    // Two steps: the code before the blank gives the account's id, and the ProjCodes row of that
    // id gives the item class. What comes back is the class code, which GetItemName and GetItemId
    // take, not the id of an item.
    LONG codeId = 0;
    if (!GetCodeId_new(db, Before(codeText, ' '), codeId))
        codeId = 0;
    const _ProjCodesInfo* rec = FirstRow<_ProjCodesInfo>(&CMqCwDB::ProjCodes_GetInfo, IdWhere("lCodeId", codeId));
    if (!rec) {
        g_pDB->ProjCodes_ReleaseAllBuffer();
        return 0;
    }
    // Copied before the release below, which gives up the record's buffer.
    classCode = rec->sItemId;
    g_pDB->ProjCodes_ReleaseAllBuffer();
    return 1;
}

int CGetData::GetUnRegBillDate(const char* db, LONG id, LONG& number, CString& sign, CString& date, LONG& period)
{
    COleDateTime when;
    if (!GetUnRegBillDate(db, id, number, sign, when))
        return 0;
    date = when.Format("%Y-%m-%d");
    // The period is not among the outputs of the other overload, so the same row is read a second
    // time for it.
    _UnregMainInfo* rec = nullptr;
    if (g_pDB->UnregMain_GetInfo(rec, id) == 0 && rec)
        period = rec->byPeroid;
    return 1;
}

int CGetData::GetUnRegBillDate(const char* db, LONG id, LONG& number, CString& sign, COleDateTime& date)
{
    if (!Select(db))
        return 0;
    _UnregMainInfo* rec = nullptr;
    if (g_pDB->UnregMain_GetInfo(rec, id) != 0 || !rec)
        return 0;
    number = rec->lRegId;
    sign = rec->sSign;
    date = COleDateTime(rec->dtBill);
    return 1;
}

int CGetData::GetBillDate(const char* db, LONG id, LONG& number, CString& sign, CString& date)
{
    COleDateTime when;
    if (!GetBillDate(db, id, number, sign, when))
        return 0;
    // The text is year, month and day with leading zeros, such as "2024-03-05".
    date = when.Format("%Y-%m-%d");
    return 1;
}

int CGetData::GetBillDate(const char* db, LONG id, LONG& number, CString& sign, COleDateTime& date)
{
    if (!Select(db))
        return 0;
    // The same three values as in GetUnRegBillDate, but from RegMain instead of UnregMain; an id
    // is only meaningful together with its own table.
    _RegMainInfo* rec = nullptr;
    if (g_pDB->RegMain_GetInfo(rec, id) != 0 || !rec)
        return 0;
    number = rec->lRegId;
    sign = rec->sSign;
    date = COleDateTime(rec->dtBill);
    return 1;
}

int CGetData::IsAuth(const char* db, const char* rightName)
{
    // Without a logged-on operator every right is refused.
    if (!Select(db) || !g_lpLogonUserInfo)
        return 0;
    const _zAuthInfo* right = FirstRow<_zAuthInfo>(&CMqCwDB::zAuth_GetInfo, Equals("sAuthName", rightName));
    // Taken out of the record before the release that follows; a name without a row gives 0, which
    // is refused below.
    const int number = right ? right->byAuthId : 0;
    g_pDB->zAuth_ReleaseAllBuffer();
    if (number < 1)
        return 0;
    // The rights are read afresh from the named database, whereas CCheckAuth tests the string held
    // in g_lpLogonUserInfo.
    const _UserAuthInfo* rights =
        FirstRow<_UserAuthInfo>(&CMqCwDB::UserAuth_GetInfo, IdWhere("lUserId", g_lpLogonUserInfo->lUserId));
    // Right numbers start at 1 and the text at 0: with "YNY", number 3 looks at index 2 and is
    // granted, number 2 is refused. Number 4 is past the length and is refused before the text is
    // indexed.
    const bool granted = rights && number <= static_cast<int>(std::strlen(rights->sAuthId)) &&
                         rights->sAuthId[number - 1] == 'Y';
    g_pDB->UserAuth_ReleaseAllBuffer();
    return granted ? 1 : 0;
}

// ---- values of the current database ---------------------------------------------

void CGetData::GetScalAndPrice(int& quantityDecimals, int& priceDecimals)
{
    _zAccountMInfo* rec = nullptr;
    // No database is selected here; the header row is looked up in whichever one is current.
    if (g_pDB && g_pDB->zAccountM_GetInfo(rec, g_lAccountId) == 0 && rec) {
        quantityDecimals = rec->byAmtDec;
        priceDecimals = rec->byPriceDec;
        return;
    }
    // Both outputs are set on every path: without a header row each gets 5 decimals.
    quantityDecimals = 5;
    priceDecimals = 5;
}

void CGetData::GetCurrencybyDec(int& decimals, LONG currencyId)
{
    // A currency id of 0 or below is not looked up; like an unknown currency it gives 0 decimals.
    const _CyrencyInfo* rec = currencyId > 0 ? GetCYRENCYINFOByID(currencyId) : nullptr;
    decimals = rec ? rec->byDec : 0;
}
