// The grid's two database objects: a connection to an ODBC data source and a
// recordset that runs one query on it, keeps its result as a row-major array
// of texts and writes edits of its records back to the table the query read.
// Both live in the component factory under their class ids; the grid and the
// data-source page reach them through IGridDbConnection and IGridDbRecordset.
// Results are 32-bit values, non-zero for success or true. Texts cross these
// interfaces in the system code page; the objects speak UTF-8 to the driver.
#pragma once

#include "CString.h"
#include "MxDispatch.h"
#include "MxExport.h"
#include "MxGlobalMem.h"
#include "OleAuto.h"

#define GRIDDB_CONNECTION_CLSID "{2AA18DA4-0809-4EC6-96EA-B11DADAB53A2}"
#define GRIDDB_RECORDSET_CLSID "{A4AF128F-D667-4530-A8E2-4FC83249C0CA}"
#define GRIDDB_CONNECTION_PROGID "MxGrid.DbConnection"
#define GRIDDB_RECORDSET_PROGID "MxGrid.DbRecordset"

inline constexpr IID IID_IGridDbConnection = {0xAE28002F, 0x2BAF, 0x43FD, {0x9A, 0x85, 0x7B, 0x05, 0x0E, 0x1D, 0x8A, 0x2E}};
inline constexpr IID IID_IGridDbRecordset = {0x974AB8D4, 0xE0DE, 0x490B, {0x8F, 0x54, 0x81, 0xCD, 0xBE, 0x0B, 0x9A, 0xD5}};

// Option 0 of SetOption: ask for the login again when connecting fails.
#define GRIDDB_OPT_ASKPWD 0

class IGridDbConnection : public IDispatch
{
public:
    virtual LONG Connect(BSTR database, BSTR server, BSTR user, BSTR password) = 0;
    virtual LONG IsConnected() = 0;
    // The last error, owned by the object, valid until its next call.
    virtual LPCSTR GetLastErrorText(LONG lReserved) = 0;
    // The login actually used; the caller frees both strings.
    virtual LONG GetLogin(BSTR* user, BSTR* password) = 0;
    // Comma-separated lists; the caller frees the string.
    virtual LONG ListDataSources(BSTR* list) = 0;
    virtual LONG ListTables(BSTR dataSource, BSTR* list) = 0;
    virtual LONG ListFields(BSTR dataSource, BSTR table, BSTR* list) = 0;
    virtual LONG SetOption(LONG lOption, VARIANT value) = 0;
    // The connection's ODBC handle as a 32-bit number of the process's
    // handle table (0 without one); SetHandle takes such a number.
    virtual LONG GetHandle() = 0;
    virtual LONG SetHandle(LONG hHandle) = 0;
};

class IGridDbRecordset : public IDispatch
{
public:
    virtual LONG Attach(IGridDbConnection* pConnection) = 0;
    // Row-major rows x columns entries: zero-terminated texts, or global
    // block handles for binary columns (null for an empty value). Valid
    // until the next query, refresh or record change.
    virtual LONG GetData(LPSTR** pppCells, LONG* plColumns, LONG* plRows) = 0;
    virtual LONG GetRowCount() = 0;
    virtual LONG GetCurrentRow() = 0;
    virtual LONG MoveTo(LONG lRow) = 0;
    virtual LONG Update() = 0;
    virtual LONG BeginEdit() = 0;
    virtual LONG CanUpdate() = 0;
    virtual LONG Delete() = 0;
    virtual LONG AddNew() = 0;
    // A new global block: a 4-byte length, then the value's bytes.
    virtual LONG GetFieldData(LONG lCol, HGLOBAL* phBlock) = 0;
    virtual LONG SetFieldValue(LONG lCol, VARIANT value) = 0;
    virtual LONG Open(BSTR sql) = 0;
    virtual LONG GetSqlType(LONG lCol) = 0;
    virtual LONG GetFieldWidth(LONG lCol, LONG* plWidth) = 0;
    virtual LONG Refresh() = 0;
    virtual LONG GetFieldName(LONG lCol, BSTR* name) = 0;
    virtual LONG SetTable(BSTR table) = 0;
    virtual LONG AddKeyField(BSTR name, BSTR displayName) = 0;
    virtual LONG AddField(BSTR name, BSTR displayName) = 0;
    virtual LONG IsEditing() = 0;
    virtual LONG IsMoneyField(LONG lCol) = 0;
    virtual LONG IsModified() = 0;
    virtual LONG IsNewRecord() = 0;
};

namespace mxgrid {

// Makes the objects through the component factory (class ids above); null
// when the class is not registered or lacks the interface.
MX_API IGridDbConnection* CreateGridDbConnection();
MX_API IGridDbRecordset* CreateGridDbRecordset();

// A string the objects hand out, freed here; a null BSTR gives "".
MX_API CString TakeBstr(BSTR& bstr);

// Splits a comma-separated list, dropping empty names.
MX_API std::vector<CString> SplitNameList(const CString& strList);

}  // namespace mxgrid
