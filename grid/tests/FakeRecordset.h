// A recordset as the binding shows it to the grid: fields by column, one
// current record that may be edited, and records that the keys cancel,
// delete and append, each able to fail; errors reported are kept in order.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GridRecordBinding.h"
#include "OleVariant.h"

namespace gridtest {

struct FakeRecord : mx::grid::IGridRecordBinding
{
    bool bCanUpdate = true;
    bool bEditing = false;
    bool bBeginFails = false;
    bool bSetFails = false;
    bool bCanMove = true;
    std::map<LONG, SHORT> types;
    std::map<LONG, COleVariant> fields;
    std::vector<std::string> errors;
    int nBegins = 0;

    // The record operations: the grid rows (fixed ones included) and the
    // current record's row they leave, and which of them fail.
    LONG nRows = 0, nCurrent = 0;
    bool bCancelFails = false, bDeleteFails = false, bStoreFails = false, bAddFails = false;
    bool bCanAppend = true;
    int nCancels = 0, nDeletes = 0, nAdds = 0;
    LONG nRowsAfterCancel = -1;  // -1: the count stays

    BOOL CanUpdate() override { return bCanUpdate; }
    BOOL IsEditing() override { return bEditing; }
    BOOL BeginEdit() override
    {
        ++nBegins;
        if (bBeginFails)
            return FALSE;
        bEditing = true;
        return TRUE;
    }
    SHORT GetFieldSqlType(LONG lCol) override { return types.count(lCol) ? types[lCol] : 0; }
    BOOL SetFieldValue(LONG lCol, const VARIANT& v) override
    {
        if (bSetFails)
            return FALSE;
        fields[lCol] = COleVariant(v);
        return TRUE;
    }
    void ReportError(LPCSTR psz) override { errors.push_back(psz); }
    BOOL CanMoveRow(LONG, LONG) override { return bCanMove; }

    BOOL CancelUpdate() override
    {
        ++nCancels;
        if (bCancelFails)
            return FALSE;
        bEditing = false;
        if (nRowsAfterCancel >= 0)
            nRows = nRowsAfterCancel;
        nCurrent = std::min(nCurrent, nRows - 1);
        return TRUE;
    }
    BOOL Delete() override
    {
        ++nDeletes;
        if (bDeleteFails)
            return FALSE;
        --nRows;
        nCurrent = std::min(nCurrent, nRows - 1);
        return TRUE;
    }
    BOOL StorePending() override { return !bStoreFails; }
    BOOL CanAppend() override { return bCanAppend; }
    BOOL AddNew() override
    {
        ++nAdds;
        if (bAddFails)
            return FALSE;
        nCurrent = nRows++;
        return TRUE;
    }
    LONG GetRowCount() override { return nRows; }
    LONG GetCurrentRow() override { return nCurrent; }
};

}  // namespace gridtest
