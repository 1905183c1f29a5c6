// What in-place editing and the keys need of a database binding: whether the
// current record can be updated, beginning its edit, the SQL type of the field
// bound to a column, writing that field, the binding's error path, whether the
// current row may move, and the record operations of the keys (cancel and
// reload, delete, store a pending record, append). The binding implements it;
// tests use a fake.
#pragma once

#include "CString.h"
#include "MxGlobalMem.h"
#include "MxExport.h"
#include "OleAuto.h"

namespace mx::grid {

class MX_API IGridRecordBinding
{
public:
    virtual ~IGridRecordBinding() = default;
    virtual BOOL CanUpdate() = 0;
    virtual BOOL IsEditing() = 0;
    // FALSE when the record could not be put into edit mode.
    virtual BOOL BeginEdit() = 0;
    // The ODBC SQL type of the field bound to lCol (SQL_CHAR 1 …); 0 when the
    // column is bound to no field.
    virtual SHORT GetFieldSqlType(LONG lCol) = 0;
    // FALSE when the field refused the value.
    virtual BOOL SetFieldValue(LONG lCol, const VARIANT& value) = 0;
    // The binding's error path: a message to the user and its log.
    virtual void ReportError(LPCSTR lpszText) = 0;
    // FALSE while the current record may not be left (pending changes that
    // cannot be saved).
    virtual BOOL CanMoveRow(LONG lFromRow, LONG lToRow) = 0;

    // The record operations below reload the grid's cells from the recordset
    // when they succeed; GetRowCount and GetCurrentRow then give the grid's
    // row count (fixed rows included) and the row of the current record.
    // FALSE when the changes of the record being edited could not be undone.
    virtual BOOL CancelUpdate() = 0;
    // Asked before the current record at lRow is deleted; FALSE keeps it.
    virtual BOOL ConfirmDelete(LONG /*lRow*/) { return TRUE; }
    // FALSE when the current record could not be deleted.
    virtual BOOL Delete() = 0;
    // FALSE when a pending (added, not yet stored) record could not be
    // stored; TRUE when none is pending.
    virtual BOOL StorePending() = 0;
    virtual BOOL CanAppend() = 0;
    // FALSE when no record could be added at the end.
    virtual BOOL AddNew() = 0;
    virtual LONG GetRowCount() = 0;
    virtual LONG GetCurrentRow() = 0;

    // The current record's value of the binary or long-text field bound to
    // lCol as a new value block (a 32-bit length, then the bytes) that the
    // caller frees; FALSE and a null block when there is none. The field
    // value viewer opens on it.
    virtual BOOL GetFieldData(LONG lCol, HGLOBAL* phBlock)
    {
        (void)lCol;
        if (phBlock)
            *phBlock = nullptr;
        return FALSE;
    }
};

// The value of a committed cell text for a field of SQL type nSqlType; FALSE
// (and *pValue VT_EMPTY) when the text cannot be read as that type or lies
// outside its range. Date fields read the text under strDateMask.
MX_API BOOL MakeBoundValue(SHORT nSqlType, const CString& strText, const CString& strDateMask, VARIANT* pValue);

}  // namespace mx::grid
