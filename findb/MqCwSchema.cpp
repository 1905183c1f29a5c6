// Look-ups in the finance tables' descriptors, with records and without
// (MqCwTables.cpp), and in the settings database's own descriptors
// (MqCwSetTables.cpp).
#include "MqCwSchema.h"

#include <algorithm>

#include "MxCodePage.h"

namespace mqcw {

// Serves three constant descriptor arrays defined in other sources, by number, by name or as ready
// CREATE INDEX statements. The results of the look-ups point into that static data, so a caller
// may keep them and must not free them. The number accessors index directly without a range test,
// so the caller keeps within the counts.
extern const TableDesc g_tables[MQCW_TABLE_COUNT];
extern const TableDesc g_descTables[MQCW_DESC_TABLE_COUNT];
extern const TableDesc g_setTables[];
extern const int g_setTableCount;

const TableDesc& Table(int no) { return g_tables[no]; }

const TableDesc* FindTable(const char* name)
{
    if (!name)
        return nullptr;
    // Searches the tables with records first, then those without. The settings database's own
    // tables are not searched, so the name Users is found only if one of these two arrays has it.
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

std::vector<std::string> IndexStatements(const TableDesc& t)
{
    std::vector<std::string> out;
    const std::string all = t.indexes ? t.indexes : "";
    for (size_t from = 0; from < all.size();) {
        // After the last list find gives npos, which min cuts to the text's length; from then
        // lands past the end and the loop stops.
        const size_t end = std::min(all.find("; ", from), all.size());
        const std::string cols = all.substr(from, end - from);
        // A term (COL || '') names itself COL_bytes.
        std::string name = std::string("IX_") + t.name;
        // For table T, "a, b; (c || '')" gives IX_T_a_b on (a, b) and IX_T_c_bytes on (c || '').
        for (size_t at = 0; at < cols.size();) {
            const size_t comma = std::min(cols.find(", ", at), cols.size());
            const std::string term = cols.substr(at, comma - at);
            const bool bytes = term.size() > 2 && term.front() == '(';
            name += "_" + (bytes ? term.substr(1, term.find(' ') - 1) + "_bytes" : term);
            at = comma + 2;
        }
        out.push_back("CREATE INDEX IF NOT EXISTS " + name + " ON " + t.name + " (" + cols + ")");
        from = end + 2;
    }
    return out;
}

const TableDesc& SetTable(int no) { return g_setTables[no]; }

}  // namespace mqcw
