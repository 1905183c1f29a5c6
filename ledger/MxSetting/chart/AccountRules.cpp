// The account rules in one place: the scheme arithmetic, the letters and
// kinds, and the checks and writes of the chart on the account-set
// database, each write inside one transaction that nothing survives when a
// statement fails.
#include "AccountRules.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "AuxKinds.h"
#include "MqCwBookFormats.h"
#include "MqCwDB.h"
#include "MqCwTrans.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SQLDB.h"
#include "MqCwQuery.h"

namespace mx::setting {

namespace {

constexpr const char* kTrans = "xiugai";

// One table that refers to accounts, and the place its messages name.
struct CUseTable
{
    const char* pszTable;
    const char* pszPlace;
};
// FindUsage asks the tables in this order and stops at the first hit, so the order decides which
// place the message names.
const CUseTable kUseTables[] = {
    {"UnregSub", "[未记帐凭证]"},
    {"RegSub", "[已记帐凭证]"},
    {"AccSum", "[总帐]"},
    {"FreqSub", "[常用凭证]"},
    {"_Digest", "[常用摘要]"},
    {"AutoSub", "[转帐定义]"},
    {"ProjCodes", "[项目档案]"},
};

// What each usage test looks at and says: the message (with the place, and
// the code first where it names one), whether AccSum counts only rows with
// an opening, and whether the project archive is among the tables.
struct CUseKind
{
    const char* pszFormat;
    // Must agree with pszFormat: true needs two %s, for code and place, false needs one for the
    // place alone. A mismatch would make Format read arguments that were not passed.
    bool bCodeFirst;
    bool bOpeningOnly;
    bool bProjects;
};
// FindUsage uses the UsageTest value as the index here, so the rows must stand in the order of
// that enum.
const CUseKind kUseKinds[] = {
    {"在%s中已使用本科目或其下级科目", false, false, true},         // Delete
    {"科目 %s 在%s中已使用,不能增加下级科目!", true, true, false},  // AddParent
    {"科目 %s 在%s中已使用!", true, false, true},                   // Modify
    {"科目 %s 在%s中已使用,不能增加下级科目!", true, true, true},   // ModifyParent
};

// The rows of a query as texts; false when it failed.
bool Rows(const CString& sql, std::vector<std::vector<CString>>& out)
{
    return MqCwQueryRows(g_pDB, sql, out);
}

// The first cell as a number; -1 when the query failed or read nothing.
LONG Number(const CString& sql)
{
    std::vector<std::vector<CString>> rows;
    if (!Rows(sql, rows) || rows.empty() || rows[0].empty())
        return -1;
    return static_cast<LONG>(std::atol(rows[0][0].GetString()));
}

// Keeps the -1 of a failed read apart from a count of 0. DeleteAccount tests for "not 0", so a
// read that fails refuses the deletion.
LONG CountWhere(const char* table, const CString& where)
{
    CString sql;
    sql.Format("SELECT COUNT(*) FROM %s WHERE %s", table, where.GetString());
    return Number(sql);
}

// 1 when a row of the table meets the condition, 0 when none does, -1 when
// the read failed: the read stops at the first row, where a count would
// read a year's lines.
LONG AnyWhere(const char* table, const CString& where)
{
    CString sql;
    sql.Format("SELECT 1 FROM %s WHERE %s LIMIT 1", table, where.GetString());
    std::vector<std::vector<CString>> rows;
    if (!Rows(sql, rows))
        return -1;
    return rows.empty() ? 0 : 1;
}

// Only the text is quoted; the column name goes into the SQL as it stands and must come from the
// code.
CString Where(const char* column, const char* text)
{
    CString w;
    w.Format("%s = %s", column, CMqCwDB::SQLQuote(text).GetString());
    return w;
}

// Codes that begin with the code (digits only, so LIKE sees no wildcard).
CString StartsWith(const char* code)
{
    // The code itself matches too: 1002 finds 1002, 100201 and 10020101. Callers that want only
    // the accounts below it add "sCode <> ..." themselves.
    CString w;
    w.Format("sCode LIKE %s", CMqCwDB::SQLQuote((CString(code) + "%").GetString()).GetString());
    return w;
}

CString LastError(const char* fallback)
{
    const char* e = g_pDB ? g_pDB->QRYGetErrorInfo() : "";
    return CString(e && *e ? e : fallback);
}

// Runs body(t) in one transaction on the query connection: committed when
// body answers 0, rolled back otherwise.
template <class Body>
int InTransaction(CString& error, Body body)
{
    // The body reports failure with a nonzero answer and sets the error text itself. That answer
    // is passed on unchanged, while a failed start or commit becomes -1 with its own text.
    CMqCwTrans t(g_pDB, kTrans);
    if (!t.Started()) {
        error = "数据库没有打开!";
        return -1;
    }
    const int rc = body(t);
    if (rc == 0 && !t.Commit()) {
        error = t.ErrorOr("提交失败");
        return -1;
    }
    return rc;
}

// Turns the result of a statement into the 0 or -1 that a transaction body returns, and fills in
// the error text on the way.
int Exec(CMqCwTrans& t, const CString& sql, CString& error)
{
    if (!t.Exec(sql)) {
        error = t.ErrorOr("数据库操作失败!");
        return -1;
    }
    return 0;
}

// The rows of the table matching the condition, read inside the write; -1
// when the read failed.
LONG CountWhere(CMqCwTrans& t, const char* table, const CString& where)
{
    // Reads through the transaction, so it sees the rows as the earlier statements of the same
    // write left them. DeleteAccount depends on this when it counts after its DELETE.
    CString sql;
    sql.Format("SELECT COUNT(*) FROM %s WHERE %s", table, where.GetString());
    LONG n = 0;
    bool found = false;
    return t.QueryLong(sql, n, found) && found ? n : -1;
}

// bEnd 1 marks an account without sub-accounts, 0 one that has them. Each write that adds, moves
// or removes an account must keep the parent's mark in step.
int SetLeaf(CMqCwTrans& t, const CString& code, int bEnd, CString& error)
{
    CString sql;
    sql.Format("UPDATE Code SET bEnd = %d WHERE %s", bEnd, Where("sCode", code).GetString());
    return Exec(t, sql, error);
}

}  // namespace

// ---- code scheme ----

CCodeScheme::CCodeScheme(const char* sGrade)
{
    // Turns the digits into level lengths: "422" gives three levels of 4, 2 and 2 digits. A null
    // or empty text, or one of more than six digits, leaves a scheme without levels.
    const std::size_t n = sGrade ? std::strlen(sGrade) : 0;
    if (n < 1 || n > 6)
        return;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = sGrade[i];
        // A character outside 1 to 9 also clears the lengths stored so far, so "4x2" ends with no
        // levels instead of one. The number of levels is set only after the whole text has passed.
        if (c < '1' || c > '9') {
            *this = CCodeScheme(nullptr);
            return;
        }
        m_nLengths[i] = c - '0';
    }
    m_nLevels = static_cast<int>(n);
}

int CCodeScheme::Length(int level) const { return level >= 1 && level <= m_nLevels ? m_nLengths[level - 1] : 0; }

// The full code length at a level: with "422" it is 4, 6 and 8 for levels 1 to 3. A level outside
// the scheme gives 0.
int CCodeScheme::Boundary(int level) const
{
    int b = 0;
    for (int k = 1; k <= level && k <= m_nLevels; ++k)
        b += m_nLengths[k - 1];
    return level >= 1 && level <= m_nLevels ? b : 0;
}

// Only an exact length counts: with "422" a code of 6 characters is level 2, and one of 5 is no
// level, which gives 0. The characters are not looked at here; IsCodeText tests for digits.
int CCodeScheme::LevelOf(const char* code) const
{
    const int n = code ? static_cast<int>(std::strlen(code)) : 0;
    for (int k = 1; k <= m_nLevels; ++k)
        if (n == Boundary(k))
            return k;
    return 0;
}

// With "422" the parent of 100201 is 1002. A first-level code, or one whose length fits no level,
// has an empty parent, which the writes take as "no parent to update".
CString CCodeScheme::Parent(const char* code) const
{
    const int k = LevelOf(code);
    return k >= 2 ? CString(code).Left(Boundary(k - 1)) : CString();
}

CString CCodeScheme::FirstLevel(const char* code) const
{
    return LevelOf(code) >= 1 ? CString(code).Left(Length(1)) : CString();
}

CString CCodeScheme::Dashed() const
{
    CString s;
    for (int k = 1; k <= m_nLevels; ++k) {
        if (k > 1)
            s += "-";
        s += static_cast<char>('0' + m_nLengths[k - 1]);
    }
    return s;
}

// Null and empty texts pass as well, so a caller that needs a code must test for empty first, as
// CheckAccount does.
bool IsCodeText(const char* text)
{
    for (const char* p = text; p && *p; ++p)
        if (*p < '0' || *p > '9')
            return false;
    return true;
}

// ---- auxiliary kinds and letters ----

CAuxBoxes AuxEnabled(const CAuxBoxes& set)
{
    // Tells which boxes may still be ticked. Person stands alone and shuts off the other three. Of
    // unit, department and project two can go together: with department and project set, unit is
    // shut off. With nothing set all four are open.
    CAuxBoxes on;
    if (set.bPerson)
        on.bPerson = true;
    else if (set.bUnit || set.bDept || set.bProject) {
        on.bUnit = !(set.bDept && set.bProject);
        on.bDept = !(set.bUnit && set.bProject);
        on.bProject = !(set.bUnit && set.bDept);
    } else
        on = {true, true, true, true};
    return on;
}

namespace {
// The flag of each auxiliary kind.
const std::pair<EAuxKind, bool CAssFlags::*> kAssFlags[] = {
    {EAuxKind::Person, &CAssFlags::bPerson},
    {EAuxKind::Unit, &CAssFlags::bUnit},
    {EAuxKind::Dept, &CAssFlags::bDept},
    {EAuxKind::Project, &CAssFlags::bProject},
    {EAuxKind::Journal, &CAssFlags::bJournal},
    {EAuxKind::Bank, &CAssFlags::bBankBook},
};
}  // namespace

// Letters become kinds, and kinds become flags through kAssFlags. AssBookLetters walks the same
// table the other way, so a new flag needs just one new row there to work in both directions.
CAssFlags ParseAssBook(const char* letters)
{
    CAssFlags f;
    const CAuxKindSet kinds = AuxKindsOf(letters);
    for (const auto& [kind, flag] : kAssFlags)
        f.*flag = kinds.Has(kind);
    return f;
}

CString AssBookLetters(const CAssFlags& f)
{
    CAuxKindSet kinds;
    for (const auto& [kind, flag] : kAssFlags)
        if (f.*flag)
            kinds = kinds | CAuxKindSet{kind};
    return AuxLetters(kinds);
}

// Joins both texts and sends them through the flags, so a letter present in both comes out once:
// "R" merged with "RE" sets the journal and the bank book one time each. Null counts as empty.
CString MergeAssBook(const char* letters, const char* extra)
{
    return AssBookLetters(ParseAssBook((CString(letters ? letters : "") + (extra ? extra : "")).GetString()));
}

// The first book whose letters begin the text: a two-letter book comes
// before the one of its first letter alone.
const char* AuxKindLabel(const char* letters)
{
    if (!letters)
        return "";
    for (const CAuxBook& book : AuxBooks()) {
        const CString start = AuxLetters(book.kinds);
        if (std::strncmp(letters, start.GetString(), static_cast<std::size_t>(start.GetLength())) == 0)
            return book.lpszName;
    }
    return "";
}

// ---- page format ----

// The page-format list counts the book formats from 1; 0 is the empty text.

const char* PageFormatText(int index)
{
    // The list position is one ahead of the book format's index, because position 0 is the empty
    // text.
    const mqcw::CBookFormatKind* f = mqcw::BookFormatAt(index - 1);
    return f ? f->pszName : "";
}

int PageFormatIndex(bool bForeign, bool bQuantity)
{
    return mqcw::BookFormatIndex(mqcw::BookFormatOf(bQuantity, bForeign).eFormat) + 1;
}

// Gives -1 for an unknown text, as 0 is already the place of the empty text.
int PageFormatFind(const char* text)
{
    const mqcw::CBookFormatKind* f = mqcw::FindBookFormat(text);
    return f ? mqcw::BookFormatIndex(f->eFormat) + 1 : -1;
}

// ---- usage ----

CString CodeIdCondition(const char* codeWhere)
{
    // codeWhere goes into the query as it stands, so its texts must be quoted already, as Where
    // and StartsWith do.
    std::vector<std::vector<CString>> rows;
    CString sql;
    sql.Format("SELECT lId FROM Code WHERE %s ORDER BY sCode", codeWhere);
    if (!Rows(sql, rows) || rows.empty())
        return CString();
    // Ids 12 and 15 give "( lCodeId = 12 OR lCodeId = 15 )". The brackets are needed because
    // FindUsage may append an AND, which would otherwise bind to the last id only.
    CString cond = "( ";
    for (std::size_t i = 0; i < rows.size(); ++i)
        cond += (i ? " OR lCodeId = " : "lCodeId = ") + rows[i][0];
    return cond + " )";
}

CString FindUsage(UsageTest test, const char* code, const CString& idCondition)
{
    if (idCondition.IsEmpty())
        return CString();
    const CUseKind& kind = kUseKinds[static_cast<int>(test)];
    for (const CUseTable& t : kUseTables) {
        if (!kind.bProjects && std::strcmp(t.pszTable, "ProjCodes") == 0)
            continue;
        // A fresh copy for each table, so the opening test added for AccSum does not carry over to
        // the tables after it.
        CString where = idCondition;
        if (kind.bOpeningOnly && std::strcmp(t.pszTable, "AccSum") == 0)
            where += " AND mBegin <> 0";
        // Only a sure "no row" moves on. A failed read gives -1 and is reported like a use, so
        // that an account is not changed on an unanswered question.
        if (AnyWhere(t.pszTable, where) == 0)
            continue;
        CString text;
        if (kind.bCodeFirst)
            text.Format(kind.pszFormat, code, t.pszPlace);
        else
            text.Format(kind.pszFormat, t.pszPlace);
        return text;
    }
    return CString();
}

// ---- writes ----

namespace {

// The settings written from the values, shared by add and modify.
CString Assignments(const CCodeScheme& scheme, const CNewAccount& a)
{
    // The dependent fields follow the flags: without quantity the measure is written empty,
    // without foreign currency the exchange id is 0, and the page format comes from both flags.
    // The leaf, cash and bank marks are not among the fields, so a modify leaves them as stored.
    CString s;
    s.Format("sCode = %s, sCodeName = %s, sHelp = %s, sType = %s, byGrade = %d, sAssBook = %s, sBookType = %s, "
             "sMeasure = %s, byExchId = %d, bIoCash = %d",
             CMqCwDB::SQLQuote(a.sCode).GetString(), CMqCwDB::SQLQuote(a.sName).GetString(),
             CMqCwDB::SQLQuote(a.sHelp).GetString(), CMqCwDB::SQLQuote(a.sType).GetString(),
             scheme.LevelOf(a.sCode), CMqCwDB::SQLQuote(a.sAssBook).GetString(),
             CMqCwDB::SQLQuote(PageFormatText(PageFormatIndex(a.bForeign, a.bQuantity))).GetString(),
             CMqCwDB::SQLQuote(a.bQuantity ? a.sMeasure.GetString() : "").GetString(),
             a.bForeign ? static_cast<int>(a.lExchId) : 0, a.bIoCash ? 1 : 0);
    return s;
}

}  // namespace

// Fills the whole record first, with the class-wide values read from the database, and opens the
// transaction only for the two writes.
int AddAccount(const CCodeScheme& scheme, const CNewAccount& a, CString& error)
{
    const int level = scheme.LevelOf(a.sCode);
    if (level == 0) {
        error = "不符合科目编码规则";
        return -1;
    }
    _CodeInfo rec{};
    // Cuts a text that is too long for its field and sets the closing zero, which strncpy leaves
    // out when the text fills the buffer.
    auto copy = [](char* to, std::size_t size, const CString& from) {
        std::strncpy(to, from.GetString(), size - 1);
        to[size - 1] = 0;
    };
    copy(rec.sCode, sizeof rec.sCode, a.sCode);
    copy(rec.sCodeName, sizeof rec.sCodeName, a.sName);
    copy(rec.sHelp, sizeof rec.sHelp, a.sHelp);
    copy(rec.sType, sizeof rec.sType, a.sType);
    copy(rec.sMeasure, sizeof rec.sMeasure, a.bQuantity ? a.sMeasure : CString());
    copy(rec.sBookType, sizeof rec.sBookType, PageFormatText(PageFormatIndex(a.bForeign, a.bQuantity)));
    rec.byGrade = static_cast<BYTE>(level);
    // A new account has no sub-accounts yet, so it starts as a leaf; its parent loses that mark in
    // the transaction below.
    rec.bEnd = 1;
    rec.bIoCash = a.bIoCash ? 1 : 0;
    rec.byExchId = a.bForeign ? static_cast<BYTE>(a.lExchId) : 0;
    CString letters = a.sAssBook;

    // Class-wide fields, marks and letters from the first-level account.
    std::vector<std::vector<CString>> rows;
    CString sql;
    // The cells are read by position below, r[0] to r[6], so the order of the columns here must
    // not change alone.
    sql.Format("SELECT bCol13, bCol14, bDirect, bCol19, bExchange, bCash, bBank FROM Code WHERE %s",
               Where("sCode", scheme.FirstLevel(a.sCode)).GetString());
    if (level >= 2 && Rows(sql, rows) && !rows.empty()) {
        const auto& r = rows[0];
        rec.bCol13 = static_cast<SHORT>(std::atoi(r[0]));
        rec.bCol14 = static_cast<SHORT>(std::atoi(r[1]));
        rec.bDirect = static_cast<SHORT>(std::atoi(r[2]));
        rec.bCol19 = static_cast<SHORT>(std::atoi(r[3]));
        rec.bExchange = static_cast<SHORT>(std::atoi(r[4]));
        if (std::atoi(r[5]) == 1) {
            rec.bCash = 1;
            letters = MergeAssBook(letters, "R");
        }
        // Tested after cash so that bank wins: when the first-level account carries both marks,
        // the new one gets bBank 1 and bCash 0, with the letters of both books.
        if (std::atoi(r[6]) == 1) {
            rec.bBank = 1;
            rec.bCash = 0;
            letters = MergeAssBook(letters, "RE");
        }
    } else if (level == 1) {
        // A first-level account has no account above it to copy from, so its direction comes from
        // the class named in sType. When no such class is found it stays 0.
        sql.Format("SELECT bClsDirect FROM zCodeClass WHERE %s", Where("sClsName", a.sType).GetString());
        if (Rows(sql, rows) && !rows.empty())
            rec.bDirect = static_cast<SHORT>(std::atoi(rows[0][0]));
    }
    // Merging with an empty text changes no kind; it only brings the letters into the one form
    // AssBookLetters writes.
    copy(rec.sAssBook, sizeof rec.sAssBook, MergeAssBook(letters, ""));

    return InTransaction(error, [&](CMqCwTrans& t) {
        // The parent's mark and the new row belong to one transaction: if the insert fails, the
        // parent must not be left as a non-leaf without sub-accounts.
        if (level >= 2 && SetLeaf(t, scheme.Parent(a.sCode), 0, error) != 0)
            return -1;
        LONG id = 0;
        if (!t.Check(g_pDB->Code_AddNew(&rec, id))) {
            error = t.ErrorOr("科目写入失败!");
            return -1;
        }
        return 0;
    });
}

// The order matters: old parent, new parent, then the account. When 100201 becomes 100202 as the
// only sub-account, 1002 is first marked as a leaf and then set back to 0 as the new parent. The
// other way round it would stay marked as a leaf.
int ModifyAccount(const CCodeScheme& scheme, const char* oldCode, const CNewAccount& a, CString& error)
{
    const CString oldParent = scheme.Parent(oldCode);
    const CString newParent = scheme.Parent(a.sCode);
    return InTransaction(error, [&](CMqCwTrans& t) {
        if (!oldParent.IsEmpty()) {
            CString w = StartsWith(oldParent) + " AND " + "sCode <> " + CMqCwDB::SQLQuote(oldParent);
            const LONG n = CountWhere(t, "Code", w);
            if (n < 0) {
                error = t.ErrorOr("数据库操作失败!");  // not an empty box
                return -1;
            }
            // The account still has its old code at this point and is counted too, so 1 means it
            // is the only one below the old parent.
            if (n <= 1 && SetLeaf(t, oldParent, 1, error) != 0)
                return -1;
        }
        if (!newParent.IsEmpty() && SetLeaf(t, newParent, 0, error) != 0)
            return -1;
        CString sql;
        sql.Format("UPDATE Code SET %s WHERE %s", Assignments(scheme, a).GetString(),
                   Where("sCode", oldCode).GetString());
        return Exec(t, sql, error);
    });
}

// An empty answer means deleted; any other is the text to show, with nIcon to go with it. The
// tests run from the account's own state over the bank and cash marks to its use in other tables,
// and the first that objects ends it.
CString DeleteAccount(const CCodeScheme& scheme, const char* code, UINT& nIcon, CString& error)
{
    nIcon = MB_ICONINFORMATION;
    if (CountWhere("Code", Where("sCode", code) + " AND bEnd = 0") != 0) {
        nIcon = MB_ICONWARNING;
        return "不能删除非末级科目!";
    }
    // The bank and cash marks are tested on the first-level account, so one mark there protects
    // every account below it.
    const CString first = CString(code).Left(scheme.Length(1));
    if (CountWhere("Code", Where("sCode", first) + " AND bBank <> 0") != 0)
        return "该科目已指定为银行科目,不能删除";
    if (CountWhere("Code", Where("sCode", first) + " AND bCash <> 0") != 0)
        return "该科目已指定为现金科目,不能删除";
    CString used = FindUsage(UsageTest::Delete, code, CodeIdCondition(StartsWith(code)));
    if (!used.IsEmpty())
        return used;
    const int n = static_cast<int>(std::strlen(code));
    CString parent;
    // Boundaries grow with each level, so at most one k fits: with "422" a code of 6 digits
    // matches k 2 and its parent is the first 4. For a first-level code none fits and parent stays
    // empty.
    for (int k = 2; k <= scheme.Levels(); ++k)
        if (scheme.Boundary(k) == n)
            parent = CString(code).Left(scheme.Boundary(k - 1));
    const int rc = InTransaction(error, [&](CMqCwTrans& t) {
        CString sql;
        sql.Format("DELETE FROM Code WHERE %s", Where("sCode", code).GetString());
        if (Exec(t, sql, error) != 0)
            return -1;
        if (parent.IsEmpty())
            return 0;
        // Counted after the DELETE, so the account itself is gone and 0 means the parent has
        // become a leaf. ModifyAccount counts before its update and therefore compares with 1.
        const LONG rest = CountWhere(t, "Code", StartsWith(parent) + " AND sCode <> " + CMqCwDB::SQLQuote(parent));
        if (rest < 0)
            return -1;
        return rest == 0 ? SetLeaf(t, parent, 1, error) : 0;
    });
    // The failed count above leaves error unset, so a general text stands in: an empty answer
    // would tell the caller that the account was deleted.
    if (rc != 0)
        return error.IsEmpty() ? CString("数据库操作失败!") : error;
    return CString();
}

int MarkCashBank(const char* cashCode, const char* bankCode, CString& error)
{
    // Read the letters first: each marked account keeps its auxiliary
    // kinds and gains the journal (and bank-book) letters once.
    std::vector<std::vector<CString>> rows;
    std::vector<std::pair<CString, CString>> cash, bank;
    CString sql;
    // The same read for both roots, each into its own list, and both before the transaction. A
    // read that fails here leaves the marks untouched.
    for (auto [root, out] : {std::pair{cashCode, &cash}, std::pair{bankCode, &bank}}) {
        sql.Format("SELECT sCode, sAssBook FROM Code WHERE %s", StartsWith(root).GetString());
        if (!Rows(sql, rows)) {
            error = LastError("数据库操作失败!");
            return -1;
        }
        for (const auto& r : rows)
            out->emplace_back(r[0], r[1]);
    }
    return InTransaction(error, [&](CMqCwTrans& t) {
        // Clears the marks of the whole chart first, so that afterwards only the accounts under
        // the two given codes carry them. The transaction brings the old marks back if a later
        // statement fails.
        if (Exec(t, "UPDATE Code SET bCash = 0, bBank = 0", error) != 0)
            return -1;
        for (const auto& [c, letters] : cash) {
            sql.Format("UPDATE Code SET bCash = 1, sAssBook = %s WHERE %s",
                       CMqCwDB::SQLQuote(MergeAssBook(letters, "R")).GetString(), Where("sCode", c).GetString());
            if (Exec(t, sql, error) != 0)
                return -1;
        }
        // Bank accounts get the journal letter as well as the bank-book letter, cash accounts only
        // the journal letter.
        for (const auto& [c, letters] : bank) {
            sql.Format("UPDATE Code SET bBank = 1, sAssBook = %s WHERE %s",
                       CMqCwDB::SQLQuote(MergeAssBook(letters, "RE")).GetString(), Where("sCode", c).GetString());
            if (Exec(t, sql, error) != 0)
                return -1;
        }
        return 0;
    });
}

// ---- locks ----

const char* CChartLock::SharedTables() { return "AssAcc AccSum Cyrency UnregMain UnregSub"; }

// Code is locked exclusively because the writes in this file go to that table alone. The others
// are only shared; AccSum and UnregSub among them are tables FindUsage reads.
CChartLock::CChartLock() : CMqCwLocks(g_pDB, {{"Code", kExclusive}, {SharedTables(), kShared}}) {}

}  // namespace mx::setting
