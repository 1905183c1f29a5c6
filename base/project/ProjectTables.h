// Project classes and their item tables: the column-type vocabulary, the
// limits of the catalogue records, the one helper that builds every
// item-table statement from a class's definitions, and the catalogue writes
// of the wizard, the modification sheet, the directory and the item archive,
// each run as one transaction on g_pDB's current connection.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

namespace project {

// One column type: its code in ProjItems.sFieldType, the name the grids show,
// the type word of the item table, and how the archive formats and sizes it.
struct CFieldType
{
    const char* code;
    const char* name;
    const char* sqlWord;  // "VARCHAR" takes the length
    const char* numberFormat;
    int archiveWidth;  // 0: twice the text length
    bool centred;
    bool locked;  // a logical cell toggles, it is never typed into
};

// The six types in the order the drop-down list offers them.
MX_API const std::vector<CFieldType>& FieldTypes();
MX_API const CFieldType* FieldTypeByCode(const char* code);
MX_API const CFieldType* FieldTypeByName(const char* name);

inline constexpr int kTitleMax = 30;
inline constexpr int kNameTitleMax = 10;
inline constexpr int kClassNameMax = 20;
inline constexpr int kTextLenMin = 1;
inline constexpr int kTextLenMax = 255;
inline constexpr LONG kLastClassCounter = 99;

// One column definition as the grids hold it; lId is the stored
// definition's row (0 for a column added in this sheet).
struct CColumnDef
{
    CString sTitle;
    CString sTypeName;
    int nLength = 0;  // "字符" only
    LONG lId = 0;
};

// The three columns every class starts with: 编码, 核算名称, 是否结算.
MX_API std::vector<CColumnDef> FixedColumns();

// The refusal of a definition row ("" when it passes): empty title or type,
// a text without a length, and the record limits.
MX_API CString CheckColumn(const CColumnDef& def);
// The refusal of a class name ("" when it passes).
MX_API CString CheckClassName(const CString& name);

// A class code names a table only when it is exactly two digits.
MX_API bool IsClassCode(const char* code);
// "ProjItems" + code, or "" for anything but a two-digit code.
MX_API CString ItemTable(const char* code);

// The statements of the item table of code; "" when the code is refused or a
// definition has no known type.
MX_API CString ColumnPart(int position, const CColumnDef& def);
MX_API CString CreateItemTableSql(const char* code, const std::vector<CColumnDef>& defs);
// One ALTER TABLE ... ADD per definition from position first on, as a batch.
MX_API CString AddColumnsSql(const char* code, const std::vector<CColumnDef>& defs, int first);
MX_API CString DropColumnSql(const char* code, int position);
// Renames the columns after position (names as the table has them now, the
// dropped one already gone) to Field<position>, Field<position+1>, ...
MX_API CString RenameColumnsSql(const char* code, const std::vector<CString>& namesAfter, int position);

// A candidate or linked account: its lId and its "[code]name" text.
struct CAccountEntry
{
    LONG lId = 0;
    CString sText;
};

// Accounts kept by project (the project kind's letter in sAssBook) that no
// class links yet.
MX_API std::vector<CAccountEntry> CandidateAccounts();
// The accounts linked to class code.
MX_API std::vector<CAccountEntry> LinkedAccounts(const char* code);
// The definitions of class code in lId order.
MX_API std::vector<CColumnDef> ClassColumns(const char* code);

// A class as the wizard or the modification sheet writes it.
struct CClassWrite
{
    LONG lClassId = 0;  // 0: a new class
    CString sName;
    std::vector<LONG> accounts;
    std::vector<CColumnDef> columns;
};

// Checks the accounts (shared lock on "Code" for the check only) and the
// columns, then writes the class row, links, definitions and item-table
// statements in one transaction. 0 on success (code set for a new class);
// otherwise error holds the message and nothing stays written.
MX_API int WriteClass(const CClassWrite& w, CString& code, CString& error);

// Deletes the stored definition defId at position of class code with its
// item-table column and renames the later columns, in one transaction.
MX_API int DeleteColumn(const char* code, int position, LONG defId, CString& error);

// Deletes class code under the sheet's locks: refused while its item table
// has rows; the table, links, definitions and class row go in one
// transaction.
MX_API int DeleteClass(const char* code, CString& error);

// The item archive's writes on class code. Values are the texts of Field0..
// in column order; SqlValue gives the SQL literal of one cell by type code.
MX_API CString SqlValue(const char* typeCode, const CString& text);
MX_API bool ItemInUse(const char* code, LONG itemId);
// Inserts under an exclusive lock on the item table with lId = the greatest
// lId + 1, computed in the insert itself; the new lId or 0 with error set.
MX_API LONG InsertItem(const char* code, const std::vector<CString>& typeCodes, const std::vector<CString>& values,
                       CString& error);
MX_API int UpdateItemCell(const char* code, LONG itemId, int column, const char* typeCode, const CString& text,
                          CString& error);
MX_API int DeleteItem(const char* code, LONG itemId, CString& error);
// Another item of the class with this code (exceptId excluded).
MX_API bool ItemCodeUsed(const char* code, const CString& itemCode, LONG exceptId);

}  // namespace project
