// The staff roster's rules and writes, apart from its window: the columns
// (eight fixed person fields as one table, the additional-information
// fields, the wage items entered by hand), the roster of the business
// month, the yes/no words, the next automatic person code, the checks of a
// typed value, and the writes of a changed cell, a new person and a
// deletion, each one transaction on the year connection under the
// exclusive lock of the tables it touches; and the person types.
#pragma once

#include <string>
#include <vector>

#include "CString.h"
#include "GzGlobals.h"
#include "MqGzDB.h"
#include "MxWinTypes.h"

// A read on the year connection as written (the statement names the wage
// set): rows of cells, NULL as "". false when it fails.
bool GzQueryYear(const CString& sql, std::vector<std::vector<std::string>>& rows);

// How a fixed field is edited: typed, picked by name (an id stored), or a
// yes/no flag shown as 是/否 and stored as 1/0.
enum class EGzFieldKind { Owner,
                          Refer,
                          Replace };

struct GzRosterField
{
    const char* lpszField;    // the column of GzPerson (and the data table)
    const char* lpszCaption;  // the roster's column title
    bool bQuoted;             // written as a text
    EGzFieldKind kind;
    bool bInData;  // also in the person's data row of the month
};

enum : int {
    kGzFieldCode = 0,
    kGzFieldName,
    kGzFieldDept,
    kGzFieldAccount,
    kGzFieldTax,
    kGzFieldCountry,
    kGzFieldStop,
    kGzFieldType,
    kGzFieldCount
};
extern const GzRosterField kGzRosterFields[kGzFieldCount];

enum class EGzColumnKind { Fixed,
                           Info,
                           Item };

// One column of the roster after the marker column.
struct GzRosterColumn
{
    EGzColumnKind kind = EGzColumnKind::Fixed;
    int nField = 0;    // Fixed: the index into kGzRosterFields
    LONG lId = 0;      // Info: the field's lId (column M_n); Item: lItemId (F_n)
    int nStyle = 0;    // Info: iMsgStyle (1 list, 2 text, 3 number); Item: iStyle
    LONG lLength = 0;  // Info: lLen
    CString sCaption, sContent;
    bool IsTextItem() const { return kind == EGzColumnKind::Item && nStyle != 1 && nStyle != 8; }
};

// The columns: the eight fixed fields, the information fields in lorder,
// and with bItems the hand-entered items (lItemId 15 or more without a
// formula). FALSE when a read fails.
BOOL GzReadRosterColumns(std::vector<GzRosterColumn>& columns, BOOL bItems);

struct GzRosterRow
{
    LONG lPersonId = 0;
    std::vector<CString> cells;  // one per column: names for departments and types, 是/否 for flags
};
// The persons of the business month (their data rows) ordered by code; the
// flags from the data rows with bIncludeData, else from GzPerson. Amounts
// with two decimals. FALSE when the read fails.
BOOL GzReadRoster(const std::vector<GzRosterColumn>& columns, BOOL bIncludeData, std::vector<GzRosterRow>& rows);

// The business month can no longer be changed: the ledger's year is closed
// (zPeroid 12), or the month lies before the wage set's operating month or
// in another year.
BOOL GzIsMonthClosed();

// The yes/no words: 1 when the text is one of the "##"-separated words of
// the yes list, 0 when it is one of the no list or empty, -1 otherwise.
int GzYesNoValue(const char* lpszText);
inline const char* GzYesNoText(bool bYes) { return bYes ? "是" : "否"; }

// The next automatic person code after the codes there are: with
// bBeginWithZero (or an empty prefix) the number is the leading decimal
// number of the whole code, else only codes with the prefix count, by the
// number after it; N = greatest + 1 (1 when none), padded with "0" to
// nLength after the prefix (none with bBeginWithZero).
CString GzNextPersonCode(const std::vector<CString>& codes, const char* lpszPrefix, BOOL bBeginWithZero, int nLength);

// What the checks of one typed value need of the wage set and the other rows.
struct GzRosterCheck
{
    BOOL bBank = FALSE;
    LONG lAccountLen = 0, lPersonLen = 0;
    std::vector<CString> others;  // the column's text in the other rows
};
// The problem lines of the value (each ending in "；\n" or the range text),
// "" when it passes. Number fields are checked against the "min;max" of
// their rules; a side left empty has no limit.
CString GzRosterProblems(const GzRosterColumn& column, const CString& text, const GzRosterCheck& check);

// The outcome of a write.
enum class EGzWrite { Stored,
                      Locked,
                      Failed };
// The message of a refused lock; the window puts the old text back.
extern const char kGzTablesBusy[];

// A changed cell of a person: sqlValue is the SQL literal (a quoted text,
// 0/1, an id or a number). Code and name go to GzPerson, the other fixed
// fields to GzPerson and the month's data row, an information field to the
// month's GzPsnAssMsg row, an item to the data row.
EGzWrite GzStorePersonCell(LONG lPersonId, const GzRosterColumn& column, const CString& sqlValue, CString& error);

// A new person: one SQL literal per column (empty: left out). The person id
// is 1 + the greatest of the wage set's GzPerson, each lId 1 + the greatest
// of its table, all taken in the transaction of the three inserts.
EGzWrite GzInsertPerson(const std::vector<GzRosterColumn>& columns, const std::vector<CString>& values,
                        LONG& lPersonId, CString& error);

// Deletes the person's rows of the business month (information, data, tax)
// and, when no month keeps a data row, the GzPerson row; bGone tells which.
EGzWrite GzDeletePerson(LONG lPersonId, bool& bGone, CString& error);

// The person types: "" when added (lTypeId in lTypeId), else the refusal.
// A lock refused gives kGzTablesBusy.
CString GzAddPersonType(const char* lpszName, LONG& lTypeId);
// "" when type lTypeId may be deleted, else the refusal.
CString GzCheckPersonTypeDelete(LONG lTypeId, const char* lpszName);
// Deletes it (checked again under the lock); "" or the refusal.
CString GzDeletePersonType(LONG lTypeId, const char* lpszName);
