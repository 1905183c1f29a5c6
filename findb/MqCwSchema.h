// The finance data model as data: for each of the 74 tables its name, its
// columns in table order (kind, byte size, offset in the record struct) and
// its keys. The DDL, the record conversions and the per-table operations are
// all driven from these descriptors.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "MqCwTableList.h"

namespace mqcw {

enum FieldKind : unsigned char {
    FK_LONG,    // LONG, INTEGER column
    FK_SHORT,   // SHORT, SMALLINT column
    FK_BOOL,    // SHORT truth value, SMALLINT 0/1 column
    FK_BYTE,    // BYTE, SMALLINT column
    FK_DOUBLE,  // double
    FK_DATE,    // DATE (automation date)
    FK_MONEY,   // CURRENCY, 4 decimals
    FK_FLOAT,   // float, stored as a double column
    FK_TEXT,    // char[size]: at most size-1 bytes and a NUL
};

struct FieldDesc
{
    const char* field;   // the record member
    const char* column;  // the table column (the member's name but for one column)
    FieldKind kind;
    unsigned short size;  // bytes of the member; n of char[n]
    std::size_t offset;   // of the member in the record
    bool identity;        // the engine assigns the value on insert (the key)
};

struct TableDesc
{
    const char* name;
    const FieldDesc* fields;
    int count;
    std::size_t recordSize;
    const char* key;     // primary key columns, ", "-separated
    const char* unique;  // a unique constraint's columns, or ""
    // Secondary indexes: column lists ", "-separated, the lists "; "-separated
    // ("" for none); a term (COL || '') indexes a text column by its bytes.
    // The reads the modules repeat per run find their rows through them (a
    // posting run's bank lines by account, say).
    const char* indexes;
};

// "CREATE INDEX IF NOT EXISTS IX_<table>_<columns> ON <table> (<columns>)"
// of each secondary index of t, in the description's order (the same text on
// both engines; a second run changes nothing). A column indexed by its bytes,
// (COL || ''), is named COL_bytes.
std::vector<std::string> IndexStatements(const TableDesc& t);

// The table of number no (MqCwTableNo), 0 <= no < MQCW_TABLE_COUNT.
const TableDesc& Table(int no);
// The table of that name (with records or without), matched without letter
// case; NULL if none.
const TableDesc* FindTable(const char* name);

// The account set's tables described without records (MqCwTables.def's
// "descriptor" tables: the fixed-asset closing flags and base data), made
// with the set and by the upgrade like the others but without counter rows;
// 0 <= no < MQCW_DESC_TABLE_COUNT.
const TableDesc& DescTable(int no);

// The settings database's own tables (MqCwSetTables.def): Users,
// AccountUserAuth, zAuth, Moduls, RegisterModul and _Log. They have no
// records (recordSize and offsets 0); 0 <= no < SetTableCount().
int SetTableCount();
const TableDesc& SetTable(int no);

}  // namespace mqcw
