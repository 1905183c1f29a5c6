// Pairs of lock names and whether the lock rule makes them one lock: the
// table every lock table's test runs (LocalSql in-process, the gateway's
// shared table), so that the two can never disagree again.
#pragma once

#include <string>
#include <vector>

namespace locktest {

struct LockNameCase
{
    const char* what;
    std::string first, second;
    bool sameLock;
};

// Names are suffixed by each test so that its locks do not meet another's.
inline std::vector<LockNameCase> LockNameCases()
{
    std::string chinese;  // 64 two-byte characters, 128 bytes
    for (int i = 0; i < 64; ++i)
        chinese += "表";
    return {
        {"letter case of a table name", "Code", "CODE", true},
        {"mixed case of a voucher table", "UnRegMain", "unregmain", true},
        {"marks and digits stay", "db_x$@1", "DB_X$@1", true},
        {"ASCII after Chinese folds", "表code", "表CODE", true},
        // 0x81 0x61 and 0x81 0x41 are two characters whose trail bytes are the
        // ASCII letters 'a' and 'A': folding must never reach them.
        {"trail bytes are not letters", "\x81\x61", "\x81\x41", false},
        {"a longer name is another", "Code", "Code2", false},
        {"long names lock as their first 127 bytes", std::string(200, 'N'), std::string(127, 'n'), true},
        {"127 bytes and 126 bytes differ", std::string(127, 'N'), std::string(126, 'N'), false},
        // 128 bytes of two-byte characters cut to 126, never to 127.
        {"a cut never splits a character", chinese, chinese.substr(0, 126), true},
    };
}

}  // namespace locktest
