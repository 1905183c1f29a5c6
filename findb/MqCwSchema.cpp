// Look-ups in the table of the 74 descriptors (MqCwTables.cpp) and in the
// settings database's own descriptors (MqCwSetTables.cpp).
#include "MqCwSchema.h"

#include "MxCodePage.h"

namespace mqcw {

extern const TableDesc g_tables[MQCW_TABLE_COUNT];
extern const TableDesc g_setTables[];
extern const int g_setTableCount;

const TableDesc& Table(int no) { return g_tables[no]; }

const TableDesc* FindTable(const char* name)
{
    if (!name)
        return nullptr;
    for (const TableDesc& t : g_tables)
        if (mx::CompareNoCase(t.name, name) == 0)
            return &t;
    return nullptr;
}

int SetTableCount() { return g_setTableCount; }

const TableDesc& SetTable(int no) { return g_setTables[no]; }

}  // namespace mqcw
