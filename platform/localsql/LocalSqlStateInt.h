// Private to LocalSql: the state of one connection object and the checks of
// names and texts that its parts (open, writes, results, locks) share.
#pragma once

#include <cassert>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "LocalSql.h"
#include "LocalSqlInt.h"
#include "MxCodePage.h"

namespace localsql {

// A table or column name as the system's code writes them: letters, digits,
// '_', '#', '$' and '.', not starting with a digit. Anything else would let
// an argument change the statement, so it is refused.
bool IsIdent(const char* s);

// True for NULL or a text of nothing but white space.
bool IsBlankText(const char* s);

inline std::string Upper(std::string s)
{
    mx::MakeUpperAscii(s);
    return s;
}

struct CSQLDB::Impl
{
    std::unique_ptr<Engine> engine;
    std::string db, user, pwd, options;  // the texts of the last Open
    Confinement confinement;             // of every open (SetConfined)
    int guardedWriteLevel = 0;           // AllowGuardedWrites, for every open
    int errCode = 0;
    std::string err, errOut;
    int debug = 0;
    std::string userInfo, url;
    int transDepth = 0;
    // The open transaction was lost (its connection broke, or the engine
    // aborted or rolled it back): every call fails until the caller ends it,
    // so nothing meant for it runs outside it. Only while transDepth > 0.
    bool lost = false;
    std::string lostWhy;
    bool freedPagesKept = false;  // SkipFreedPageWipe, until the transaction ends
    // Results handed out and not yet back, with what their release must undo.
    enum BlockKind { PLAIN,
                     VARIANTS,
                     FIELDS };
    struct BlockInfo
    {
        BlockKind kind;
        int count;  // FIELDS: entries
    };
    std::unordered_map<void*, BlockInfo> blocks;
    std::map<std::string, std::vector<TableColumn>> columns;  // by upper-case table name

    void ClearError()
    {
        errCode = 0;
        err.clear();
    }

    int Fail(int code, const std::string& text)
    {
        errCode = code;
        err = text;
        NoteLoss(text);
        if (debug)
            std::fprintf(stderr, "LocalSql error %d: %s\n", code, mx::ToUtf8(text).c_str());
        return code;
    }

    void Trace(const std::string& sql) const
    {
        if (debug)
            std::fprintf(stderr, "LocalSql [%s]: %s\n", mx::ToUtf8(userInfo).c_str(), mx::ToUtf8(sql).c_str());
    }

    // After a failure inside a transaction: when the engine no longer holds
    // it as open, the transaction is lost.
    void NoteLoss(const std::string& why)
    {
        if (transDepth > 0 && !lost && engine && engine->Transaction() != Engine::TRANS_OPEN) {
            lost = true;
            lostWhy = why;
        }
    }

    // Starts a data call: clears the last error, refuses every call of a
    // lost transaction and checks the connection (a reconnect inside a
    // transaction loses it).
    int Begin()
    {
        ClearError();
        if (!engine)
            return Fail(LSQL_E_NOTOPEN, "no database is open");
        if (lost)
            return Fail(LSQL_E_SQL, "事务已中断，请重新开始: " + lostWhy);
        std::string e;
        if (int rc = engine->Revive(transDepth > 0, e)) {
            // A transaction whose connection went is lost: nothing after it
            // may run outside it on the new one.
            if (transDepth > 0 && !lost) {
                lost = true;
                lostWhy = e;
            }
            return Fail(rc, e);
        }
        return 0;
    }

    // Ends the caller's transaction without committing: what the engine
    // still holds of it is rolled back, and a lost state is over.
    // The transaction is over: the engine wipes freed pages again.
    void TransactionOver()
    {
        if (freedPagesKept && engine)
            engine->WipeFreedPages(true);
        freedPagesKept = false;
    }

    int EndTransaction()
    {
        TransactionOver();
        lost = false;
        lostWhy.clear();
        transDepth = 0;
        columns.clear();
        if (engine->Transaction() == Engine::TRANS_NONE)
            return 0;
        return Exec("ROLLBACK");
    }

    int Exec(const std::string& sql)
    {
        Trace(sql);
        std::string e;
        const int rc = engine->Exec(sql, e);
        assert(rc <= 0 && "the engine seam answers 0 or an LSQL_E_ code");
        return rc ? Fail(rc, e) : 0;
    }

    int Query(const char* sql, ResultSet& rs)
    {
        if (int rc = Begin())
            return rc;
        if (IsBlankText(sql))
            return Fail(LSQL_E_ARG, "empty statement");
        Trace(sql);
        std::string e;
        const int rc = engine->Query(sql, rs, e);
        assert(rc <= 0 && "the engine seam answers 0 or an LSQL_E_ code");
        assert(rc != 0 || rs.cells.size() == rs.cols.size() * static_cast<std::size_t>(rs.rows));
        return rc ? Fail(rc, e) : 0;
    }

    const std::vector<TableColumn>* Columns(const std::string& table)
    {
        const std::string key = Upper(table);
        auto it = columns.find(key);
        if (it != columns.end())
            return &it->second;
        std::vector<TableColumn> cols;
        std::string e;
        if (int rc = engine->TableColumns(table, cols, e)) {
            Fail(rc, e);
            return nullptr;
        }
        return &(columns[key] = std::move(cols));
    }

    int Write(const std::string& sql, const std::vector<Param>& params)
    {
        Trace(sql);
        std::string e;
        const int rc = engine->ExecParams(sql, params, e);
        assert(rc <= 0 && "the engine seam answers 0 or an LSQL_E_ code");
        return rc ? Fail(rc, e) : 0;
    }

    void* Keep(void* block, BlockKind kind = PLAIN, int count = 0)
    {
        assert((!block || blocks.find(block) == blocks.end()) && "a block is handed out once");
        if (block)
            blocks[block] = BlockInfo{kind, count};
        return block;
    }

    // Frees a block this object handed out, with the byte arrays of a VARIANT
    // table and the texts of field information; anything else is left alone.
    bool Free(void* block);
};

// Gives up every named lock the owner holds (LocalSqlLocks.cpp).
void ReleaseAllLocks(const void* owner);

}  // namespace localsql
