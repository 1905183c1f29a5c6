// The lock names of the finance tables: one name per table, "<id>_<table>$@",
// where id is the database's id in the finance object (its database name for
// a gateway open). A writer that holds its own connection to a year database
// (the payroll) locks the finance tables it writes under these names, so that
// it and the finance workstations exclude each other.
#pragma once

#include <string>

#include "MxCodePage.h"

// The names of a blank-separated table list on the database with this id,
// blank-separated.
inline std::string MqCwLockNames(const std::string& id, const char* tables)
{
    const std::string list = tables ? tables : "";
    std::string names;
    std::size_t pos = 0;
    while (pos < list.size()) {
        std::size_t end = mx::FindChar(list, ' ', pos);
        if (end == std::string::npos)
            end = list.size();
        if (end > pos)
            names += (names.empty() ? "" : " ") + id + "_" + list.substr(pos, end - pos) + "$@";
        pos = end + 1;
    }
    return names;
}
