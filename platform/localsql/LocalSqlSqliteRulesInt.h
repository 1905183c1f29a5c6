// Private to LocalSql: what a confined SQLite connection lets a statement do
// with the engine itself, decided from the authorizer's action and its names
// (never from the shape of the statement's text): the functions and PRAGMAs
// it may call, no other database file attached or detached, no index on a
// guarded table. The secret columns' rules are apart (LocalSqlSqlite.cpp).
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace localsql {

// The facts the rules need besides the authorizer's arguments.
struct SqliteRuleState
{
    // A statement of the connection is being stepped: an authorizer call now
    // comes from SQL the engine runs inside it (a plain VACUUM attaches its
    // own temporary database without a file name), never from client text.
    bool stepping = false;
    // The tables whose columns the connection keeps from client statements.
    const std::vector<std::pair<std::string, std::string>>* guarded = nullptr;
};

// SQLITE_OK, or SQLITE_DENY with the statement refused ("not authorized").
int SqliteEngineRule(int action, const char* a1, const char* a2, const SqliteRuleState& state);

}  // namespace localsql
