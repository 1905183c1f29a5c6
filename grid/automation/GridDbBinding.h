// CGridDbBinding: the grid's connection and recordset objects and what the
// mouse and the keys ask of a bound record (IGridRecordBinding) passed on to
// the recordset; the grid's cell array is the recordset's while a result is
// shown. The control's binding members (OpenDatabase, ExecSQL, CloseQuery …)
// drive it.
#pragma once

#include "GridDbObjects.h"
#include "GridPrintView.h"
#include "GridRecordBinding.h"

class CQuadrilleCtrl;

namespace mxgrid {

// The grid column type of an ODBC SQL type (money columns of the decimal
// kinds are currency); codes outside the table, among them the ODBC 3 date
// and time codes 91 to 93, give a text column.
MX_API SHORT GridTypeOfSqlType(LONG nSqlType, BOOL bMoney);

class MX_API CGridDbBinding : public mx::grid::IGridRecordBinding, public mx::grid::IGridPrintPictures
{
public:
    explicit CGridDbBinding(CQuadrilleCtrl& grid);
    ~CGridDbBinding() override;
    CGridDbBinding(const CGridDbBinding&) = delete;
    CGridDbBinding& operator=(const CGridDbBinding&) = delete;

    // Creates the objects that are missing (the recordset attached to the
    // connection); false when either class is not registered.
    bool EnsureObjects();
    // Keeps pConnection (its own reference) in place of the current one.
    void SetConnection(IGridDbConnection* pConnection);

    // The commit check before a query closes or another runs: false while a
    // changed record could not be stored and the host keeps it pending.
    bool CommitCheck();
    // The row-move check: FALSE when a changed record could not be stored.
    BOOL CommitRowChange();
    // The recordset follows the grid's new current row.
    void MoveTo(LONG lRow);
    // The connection's last error to OnDBError, else a message box.
    void ReportBindingError();
    // The recordset's cell array and counts into the grid.
    void TakeData();

    BOOL CanUpdate() override;
    BOOL IsEditing() override;
    BOOL BeginEdit() override;
    SHORT GetFieldSqlType(LONG lCol) override;
    BOOL SetFieldValue(LONG lCol, const VARIANT& value) override;
    BOOL GetFieldData(LONG lCol, HGLOBAL* phBlock) override;
    void ReportError(LPCSTR lpszText) override;
    BOOL CanMoveRow(LONG lFromRow, LONG lToRow) override;
    BOOL CancelUpdate() override;
    BOOL ConfirmDelete(LONG lRow) override;
    BOOL Delete() override;
    BOOL StorePending() override;
    BOOL CanAppend() override;
    BOOL AddNew() override;
    LONG GetRowCount() override;
    LONG GetCurrentRow() override;
    // The print's picture of a cell: the recordset moved to the row for the
    // field's block (the caller frees it), then back to its row.
    HGLOBAL GetPictureBlock(LONG lRow, LONG lCol) override;

    IGridDbConnection* m_pConnection = nullptr;
    IGridDbRecordset* m_pRecordset = nullptr;

private:
    bool HasPendingEdit() const;
    void FollowCurrentRecord();
    CQuadrilleCtrl& m_grid;
};

}  // namespace mxgrid
