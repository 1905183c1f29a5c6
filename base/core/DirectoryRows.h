// The directories as one fill of a window reads them. While a CDirectoryRows
// lives, CGetData's lookups of a department, a person or a unit by its id, of
// a currency by its byExchId and of a project item's name by class and id are
// answered from rows kept for the fill: an id is read once, and past the
// first few ids of a directory the whole directory is read at once, so that
// a fill of many rows costs a read of each directory it names, not a query a
// row. The rows are those of the database of the first lookup (a lookup on
// another reads that database as usual) as they stood when first read: a
// fill holds one around the rows it writes and writes no directory
// meanwhile. Only the outermost keeps rows; one thread (the UI's). Without
// one, every lookup reads the database.
#pragma once

#include <memory>

#include "MxExport.h"

class MX_API CDirectoryRows
{
public:
    CDirectoryRows();
    ~CDirectoryRows();
    CDirectoryRows(const CDirectoryRows&) = delete;
    CDirectoryRows& operator=(const CDirectoryRows&) = delete;

    // The rows kept (those of the outermost alive), or null.
    struct CKept;
    static CKept* Kept();

private:
    std::unique_ptr<CKept> m_kept;  // the outermost's alone
};
