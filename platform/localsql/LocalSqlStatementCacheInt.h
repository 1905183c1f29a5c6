// Private to LocalSql: the prepared statements of one engine connection kept
// by their SQL text for reuse, the least recently used dropped beyond a small
// bound. A statement is taken out while it runs, so nested use of the same
// text never shares one.
#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace localsql {

// Statements kept per connection: enough for the shapes a program repeats
// (the inserts, edits and lookups of its tables), small enough to be cheap.
constexpr std::size_t kStatementCacheSize = 32;

template <class Stmt>
class TStatementCache
{
public:
    using Drop = std::function<void(Stmt&)>;
    TStatementCache(std::size_t capacity, Drop drop) : m_capacity(capacity), m_drop(std::move(drop)) {}
    ~TStatementCache() { Clear(); }
    TStatementCache(const TStatementCache&) = delete;
    TStatementCache& operator=(const TStatementCache&) = delete;

    // The kept statement of sql, now the caller's; empty when none is kept.
    std::optional<Stmt> Take(const std::string& sql)
    {
        auto it = m_index.find(sql);
        if (it == m_index.end())
            return std::nullopt;
        Stmt st = std::move(it->second->second);
        m_lru.erase(it->second);
        m_index.erase(it);
        return st;
    }

    // Keeps st for sql as the most recent; a statement already kept for sql
    // and the least recent beyond the bound are dropped.
    void Give(const std::string& sql, Stmt st)
    {
        if (m_index.count(sql)) {
            m_drop(st);
            return;
        }
        m_lru.emplace_front(sql, std::move(st));
        m_index.emplace(sql, m_lru.begin());
        while (m_lru.size() > m_capacity) {
            m_index.erase(m_lru.back().first);
            m_drop(m_lru.back().second);
            m_lru.pop_back();
        }
    }

    // Drops every kept statement (schema change, reconnect, close).
    void Clear()
    {
        for (auto& e : m_lru)
            m_drop(e.second);
        m_lru.clear();
        m_index.clear();
    }

    // Forgets every kept statement without dropping it (its connection is
    // gone and took the statements with it).
    void Forget()
    {
        m_lru.clear();
        m_index.clear();
    }

    std::size_t Size() const { return m_lru.size(); }

private:
    std::size_t m_capacity;
    Drop m_drop;
    std::list<std::pair<std::string, Stmt>> m_lru;
    std::unordered_map<std::string, typename std::list<std::pair<std::string, Stmt>>::iterator> m_index;
};

// True when a statement of text (firstOnly: its first) may change a schema
// or the set of attached databases, after which kept statements and the
// known table columns are dropped.
bool ChangesSchema(const char* text, bool firstOnly = false);

}  // namespace localsql
