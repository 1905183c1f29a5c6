// What the base module's own files share: the start-mode test, the
// database-selection steps and the first-row reads through the finance
// layer's typed records.
#pragma once

#include "CString.h"
#include "MqCwDB.h"
#include "MxbaseGlobals.h"

namespace mxbase {

// True in the two launcher start modes ("-ERPCONSOLE", "-ERPSINGLE",
// compared without case); an unset start mode is neither.
bool LauncherMode();

// Makes the named database current; false when there is no finance object,
// no name or no such open database.
bool Select(const char* dbName);
// As Select, telling the user "The database is not opened!" on failure.
bool SelectOrSay(const char* dbName);

template <class Rec>
using ReadFn = int (CMqCwDB::*)(Rec**&, LONG&, const char*);

// The first row meeting where on the current database, as the layer's own
// record (kept by the layer until its next read or release of the table).
template <class Rec>
Rec* FirstRow(ReadFn<Rec> read, const char* where)
{
    Rec** records = nullptr;
    LONG count = 0;
    if (!g_pDB || (g_pDB->*read)(records, count, where) != 0 || !records || count <= 0)
        return nullptr;
    return records[0];
}

template <class Rec>
Rec* FirstRow(ReadFn<Rec> read, const CString& where)
{
    return FirstRow<Rec>(read, where.GetString());
}

// "column = 'text'" with the text quoted.
CString Equals(const char* column, const char* text);
// The leading decimal number of a text (0 when it has none).
LONG LeadingNumber(const char* text);
// The part of a text before the first occurrence of c (the whole text
// without one), never splitting a character.
CString Before(const CString& text, char c);

}  // namespace mxbase
