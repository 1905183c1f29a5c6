// Look-ups in the finance tables' descriptors, with records and without
// (MqCwTables.cpp), and in the settings database's own descriptors
// (MqCwSetTables.cpp).
#include "MqCwSchema.h"

#include "MxCodePage.h"

namespace mqcw {

extern const TableDesc g_tables[MQCW_TABLE_COUNT];
extern const TableDesc g_descTables[MQCW_DESC_TABLE_COUNT];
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
    for (const TableDesc& t : g_descTables)
        if (mx::CompareNoCase(t.name, name) == 0)
            return &t;
    return nullptr;
}

const TableDesc& DescTable(int no) { return g_descTables[no]; }

int SetTableCount() { return g_setTableCount; }

const TableDesc& SetTable(int no) { return g_setTables[no]; }

}  // namespace mqcw
