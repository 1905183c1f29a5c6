// The grid's database binding: it opens a data source through the
// connection object, shows a query's result through the recordset object
// (the recordset's cell array becomes the grid's external data) and passes
// the commits, row moves, deletes and appends of the mouse and the keys to
// the recordset. Errors reach the host as OnDBError, DBUpdateErrBeforeClose
// and BeforeDelRecordFromDB, or the user in message boxes.
#include "GridDbBinding.h"

#include <algorithm>
#include <cstring>

#include "DC.h"
#include "GridTitleCell.h"
#include "GridEvents.h"
#include "MxDispArgs.h"
#include "MxMessageBox.h"
#include "QuadrilleCtrl.h"
#include "QuadrilleReport.h"

namespace mxgrid {
namespace {

// Casts away const for interface calls that take a BSTR, and turns null into an empty string. The
// result still points at the caller's text or at a literal, so it must not be freed with
// SysFreeString and must not outlive that text.
BSTR Bstr(LPCSTR psz) { return const_cast<BSTR>(psz ? psz : ""); }

// The grid type of a column by its ODBC SQL type; date and time of ODBC 3
// (91 to 93) fall outside the table and are shown as text.
struct SqlTypeRow
{
    SHORT nSql;
    SHORT nGrid;
};
// Searched from top to bottom, one row per SQL type. Whole-number kinds share one grid type, and
// the decimal and floating kinds share DATATYPE_FLOAT, which is the entry the money flag can still
// change.
const SqlTypeRow kSqlTypes[] = {
    {1, DATATYPE_STR},
    {12, DATATYPE_STR},
    {-8, DATATYPE_STR},
    {-9, DATATYPE_STR},
    {4, DATATYPE_INT},
    {5, DATATYPE_INT},
    {-5, DATATYPE_INT},
    {-6, DATATYPE_INT},
    {9, DATATYPE_DATE},
    {10, DATATYPE_DATE},
    {11, DATATYPE_DATE},
    {-1, DATATYPE_MEMO},
    {-10, DATATYPE_MEMO},
    {-7, DATATYPE_BOOL},
    {-2, DATATYPE_PIC},
    {-3, DATATYPE_PIC},
    {-4, DATATYPE_PIC},
    {2, DATATYPE_FLOAT},
    {3, DATATYPE_FLOAT},
    {6, DATATYPE_FLOAT},
    {7, DATATYPE_FLOAT},
    {8, DATATYPE_FLOAT},
};

}  // namespace

SHORT GridTypeOfSqlType(LONG nSqlType, BOOL bMoney)
{
    // Money matters just for rows marked DATATYPE_FLOAT: type 3 with bMoney gives
    // DATATYPE_CURRENCY, while type 4 stays DATATYPE_INT even with bMoney set. Type 93 matches no
    // row and falls through to text.
    for (const SqlTypeRow& r : kSqlTypes)
        if (r.nSql == nSqlType)
            return r.nGrid == DATATYPE_FLOAT && bMoney ? SHORT(DATATYPE_CURRENCY) : r.nGrid;
    return DATATYPE_STR;
}

CGridDbBinding::CGridDbBinding(CQuadrilleCtrl& grid) : m_grid(grid) {}

CGridDbBinding::~CGridDbBinding()
{
    // The recordset is released first, while this object still holds the connection it was
    // attached to.
    if (m_pRecordset)
        m_pRecordset->Release();
    if (m_pConnection)
        m_pConnection->Release();
}

// Can be called repeatedly, as objects that exist are kept. Attaching happens just when the
// recordset is created here, so code that later swaps the connection has to attach it again, as
// SetDBUnknown does.
bool CGridDbBinding::EnsureObjects()
{
    if (!m_pConnection)
        m_pConnection = CreateGridDbConnection();
    if (!m_pRecordset) {
        m_pRecordset = CreateGridDbRecordset();
        if (m_pRecordset && m_pConnection)
            m_pRecordset->Attach(m_pConnection);
    }
    return m_pConnection && m_pRecordset;
}

void CGridDbBinding::SetConnection(IGridDbConnection* pConnection)
{
    // The new reference is taken before the old one is dropped. If both pointers are the same
    // object, the reverse order could destroy it between the two calls.
    if (pConnection)
        pConnection->AddRef();
    if (m_pConnection)
        m_pConnection->Release();
    m_pConnection = pConnection;
}

// The recordset's cell array and counts into the grid; row records follow
// the count (fresh ones at the end) and the current row stays inside.
void CGridDbBinding::TakeData()
{
    CQuadrilleCtrl& g = m_grid;
    LPSTR* ppCells = nullptr;
    LONG nCols = 0, nRows = 0;
    m_pRecordset->GetData(&ppCells, &nCols, &nRows);
    g.m_ppCells = ppCells;
    g.m_nCellCapacity = 0;  // the recordset's array: never grown by the grid
    if (nCols != g.m_nColCount)
        nRows = 0;  // a result of another shape: show no rows of it
    // Rows added by the resize start with the grid's present text and background colours; rows
    // already there keep their own record. A negative count is treated as zero for the resize.
    GridRow fresh;
    fresh.crRowText = g.m_crTextColor;
    fresh.crRowBack = g.m_crGridBackColor;
    g.m_rows.resize(static_cast<size_t>(std::max<LONG>(nRows, 0)), fresh);
    g.m_nRowCount = nRows;
    // With 5 rows and the last one current (row 4), a refresh that returns 4 rows moves the
    // current row to 3. With no rows left it becomes -1, while the first visible row below is held
    // at 0.
    if (g.m_nCurrentRow >= nRows)
        g.m_nCurrentRow = nRows - 1;
    if (g.m_nCurrentMinRow >= nRows)
        g.m_nCurrentMinRow = std::max<LONG>(nRows - 1, 0);
}

// Copies the recordset's position to the grid, the opposite direction of MoveTo. Call it after
// TakeData, because the row is checked against the new row count. A missing current column (-1)
// becomes column 0, and a position outside the grid changes nothing.
void CGridDbBinding::FollowCurrentRecord()
{
    CQuadrilleCtrl& g = m_grid;
    const LONG r = m_pRecordset->GetCurrentRow();
    const LONG c = std::max<LONG>(g.m_nCurrentCol, 0);
    if (r >= 0 && r < g.m_nRowCount && c < g.m_nColCount) {
        g.m_nCurrentRow = r;
        g.m_nCurrentCol = c;
    }
}

void CGridDbBinding::ReportBindingError()
{
    if (!m_pConnection)
        return;
    // The host gets the text first through OnDBError; the message box appears when the host does
    // not report it as handled. Without a connection there is no error text, so nothing is shown.
    const CString strText = m_pConnection->GetLastErrorText(0);
    if (!m_grid.FireDbError(strText))
        MessageBox(nullptr, strText, "ODBC错误！", MB_OK | MB_ICONINFORMATION);
}

bool CGridDbBinding::HasPendingEdit() const { return m_pRecordset && m_pRecordset->IsEditing(); }

// TRUE means the caller may go on to drop the result, which includes the case where the store
// failed but the host let the edit go. The unchanged, stored and abandoned outcomes each refresh
// the recordset and take its array again, since the refresh may have replaced it.
bool CGridDbBinding::CommitCheck()
{
    CQuadrilleCtrl& g = m_grid;
    if (!HasPendingEdit())
        return true;
    // The open cell editor is closed first so that its text reaches the record before IsModified
    // is asked. If the editor refuses to close, the record stays pending.
    if (!g.EndEdit())
        return false;
    if (!m_pRecordset->IsModified()) {
        m_pRecordset->Refresh();
        TakeData();
        return true;
    }
    if (!m_pRecordset->Update()) {
        const CString strText = m_pConnection ? m_pConnection->GetLastErrorText(0) : "";
        // Starts as TRUE, so a host that does not answer the event lets the edit be abandoned
        // after the message box. A host that sets it to FALSE keeps the record pending, and
        // ExecSQL or CloseQuery then stops.
        BOOL bCanClose = TRUE;
        if (!g.FireDbUpdateErrBeforeClose(strText, &bCanClose)) {
            CString strMsg;
            strMsg.Format("数据库更新时出错：\n%s\n操作将被取消！", strText.GetString());
            MessageBox(nullptr, strMsg, "ODBC 错误!", MB_OK | MB_ICONWARNING);
        }
        if (!bCanClose)
            return false;
        m_pRecordset->Refresh();
        TakeData();
        return true;
    }
    m_pRecordset->Refresh();
    TakeData();
    FollowCurrentRecord();
    return true;
}

// Unlike CommitCheck, a failed store here leaves the record pending without asking the host
// whether to abandon it. FALSE keeps the caller on its row, as in MoveToRow and CanMoveRow.
BOOL CGridDbBinding::CommitRowChange()
{
    if (!HasPendingEdit())
        return TRUE;
    if (!m_pRecordset->IsModified()) {
        m_pRecordset->Refresh();
        TakeData();
        return TRUE;
    }
    if (!m_pRecordset->Update()) {
        ReportBindingError();
        return FALSE;
    }
    return TRUE;
}

void CGridDbBinding::MoveTo(LONG lRow)
{
    if (m_pRecordset && m_grid.m_bDBGridMode)
        m_pRecordset->MoveTo(lRow);
}

// ---- what the mouse and the keys ask ----------------------------------------

BOOL CGridDbBinding::CanUpdate() { return m_pRecordset && m_pRecordset->CanUpdate(); }

BOOL CGridDbBinding::IsEditing() { return HasPendingEdit(); }

BOOL CGridDbBinding::BeginEdit()
{
    if (!m_pRecordset)
        return FALSE;
    // The recordset has its own position, so it is put on the grid's current row before the edit
    // starts; otherwise the edit would open on whichever record it last stood on.
    m_pRecordset->MoveTo(m_grid.m_nCurrentRow);
    return m_pRecordset->BeginEdit();
}

// Date and time fields take the committed text as it stands (the grid shows
// them as text columns).
SHORT CGridDbBinding::GetFieldSqlType(LONG lCol)
{
    if (!m_pRecordset)
        return 0;
    const LONG t = m_pRecordset->GetSqlType(lCol);
    // Type 93 comes back as 12, and type 4 stays 4. This agrees with GridTypeOfSqlType, which
    // gives the same three codes a text column.
    return t >= 91 && t <= 93 ? SHORT(12) : SHORT(t);  // SQL_TYPE_DATE … SQL_TYPE_TIMESTAMP as SQL_VARCHAR
}

// The field value viewer writes while no edit is pending: its value starts
// the edit of the current record, stored by the next commit check.
BOOL CGridDbBinding::SetFieldValue(LONG lCol, const VARIANT& value)
{
    // An edit already pending is continued; BeginEdit runs just when there is none. Either way the
    // value goes into the recordset's current record.
    if (!m_pRecordset || (!m_pRecordset->IsEditing() && !BeginEdit()))
        return FALSE;
    return m_pRecordset->SetFieldValue(lCol, value);
}

BOOL CGridDbBinding::GetFieldData(LONG lCol, HGLOBAL* phBlock)
{
    // Cleared up front, so the caller sees a null block when there is no recordset.
    if (phBlock)
        *phBlock = nullptr;
    return m_pRecordset && m_pRecordset->GetFieldData(lCol, phBlock);
}

HGLOBAL CGridDbBinding::GetPictureBlock(LONG lRow, LONG lCol)
{
    if (!m_pRecordset)
        return nullptr;
    // Reading a field needs the recordset on that row, so its position is saved and put back
    // afterwards. A negative position means there was no current record to return to.
    const LONG saved = m_pRecordset->GetCurrentRow();
    HGLOBAL block = nullptr;
    // If the move fails the field is not read and the block stays null. If reading fails, the
    // block is reset to null whatever the call left in it.
    if (m_pRecordset->MoveTo(lRow) && !m_pRecordset->GetFieldData(lCol, &block))
        block = nullptr;
    if (saved >= 0)
        m_pRecordset->MoveTo(saved);
    return block;
}

void CGridDbBinding::ReportError(LPCSTR lpszText)
{
    // The connection's text when an operation of the recordset failed.
    const CString strOwn = m_pConnection ? m_pConnection->GetLastErrorText(0) : "";
    // The caller's text comes first and the driver's text follows on a new line: "Cannot store"
    // with the driver text "Duplicate key" gives two lines. With no driver text, the caller's text
    // stands alone.
    const CString strText = strOwn.IsEmpty() ? CString(lpszText) : CString(lpszText) + "\n" + strOwn;
    if (!m_grid.FireDbError(strText))
        MessageBox(nullptr, strText, "ODBC错误！", MB_OK | MB_ICONINFORMATION);
}

// The row numbers play no part: the move is allowed as soon as no edit is pending or the pending
// one has been dealt with by CommitRowChange.
BOOL CGridDbBinding::CanMoveRow(LONG, LONG) { return CommitRowChange(); }

BOOL CGridDbBinding::CancelUpdate()
{
    // The refresh is what drops the pending edit. The grid then takes the array again and follows
    // the recordset to its current record.
    if (!m_pRecordset || !m_pRecordset->Refresh())
        return FALSE;
    TakeData();
    FollowCurrentRecord();
    return TRUE;
}

BOOL CGridDbBinding::ConfirmDelete(LONG lRow)
{
    // A record that was not stored yet is dropped without a question, since nothing in the
    // database is lost. The event and the message box are for stored records.
    if (!m_pRecordset || m_pRecordset->IsNewRecord())
        return TRUE;
    BOOL bYesDel = TRUE;
    // When the host handles the event its answer stands. Otherwise the user's choice in the
    // message box replaces it, even if the host changed the value.
    if (!m_grid.FireBeforeDelRecordFromDB(lRow, &bYesDel)) {
        CString strMsg;
        strMsg.Format("是否要删除记录 %d ?", static_cast<int>(lRow));
        bYesDel = MessageBox(nullptr, strMsg, "删除记录？", MB_OKCANCEL | MB_ICONQUESTION) == IDOK;
    }
    return bYesDel;
}

BOOL CGridDbBinding::Delete()
{
    if (!m_pRecordset)
        return FALSE;
    if (m_pRecordset->IsNewRecord()) {
        // A record never stored: dropping it is the refresh.
        m_pRecordset->Refresh();
    } else {
        m_pRecordset->MoveTo(m_grid.m_nCurrentRow);
        if (!m_pRecordset->Delete())
            return FALSE;
    }
    // After either branch the grid still holds the old array and count, so both are taken again
    // before the current row is used for the selection. An emptied grid has no current row.
    TakeData();
    FollowCurrentRecord();
    if (m_grid.m_nRowCount == 0)
        m_grid.m_nCurrentRow = -1;
    else
        m_grid.SelectRow(m_grid.m_nCurrentRow, FALSE);
    return TRUE;
}

// Concerns appended records that are not stored yet. A pending edit of an existing record also
// returns TRUE here, but stays pending.
BOOL CGridDbBinding::StorePending()
{
    if (!m_pRecordset || !m_pRecordset->IsNewRecord())
        return TRUE;
    return CommitRowChange();
}

BOOL CGridDbBinding::CanAppend() { return CanUpdate(); }

BOOL CGridDbBinding::AddNew()
{
    if (!m_pRecordset || !m_pRecordset->AddNew())
        return FALSE;
    // The appended record changes the row count, so the grid takes the data before it follows the
    // recordset to the new row; in the other order the row could lie beyond the old count and be
    // ignored.
    TakeData();
    FollowCurrentRecord();
    return TRUE;
}

LONG CGridDbBinding::GetRowCount() { return m_pRecordset ? m_pRecordset->GetRowCount() : 0; }

LONG CGridDbBinding::GetCurrentRow() { return m_pRecordset ? m_pRecordset->GetCurrentRow() : -1; }

}  // namespace mxgrid

// ---- the control's binding members ------------------------------------------

mxgrid::CGridDbBinding& CQuadrilleCtrl::DbBinding()
{
    // Created on first use and kept until FreeDbBinding. Members that just ask about the binding
    // test m_pDbBinding instead, so that they don't create one.
    if (!m_pDbBinding)
        m_pDbBinding = new mxgrid::CGridDbBinding(*this);
    return *m_pDbBinding;
}

void CQuadrilleCtrl::FreeDbBinding()
{
    // The control's other pointers to this object are cleared before it is deleted. The cell array
    // belongs to the recordset, which the destructor releases, so the grid has to let go of it as
    // well.
    if (m_pRecordBinding == m_pDbBinding)
        m_pRecordBinding = nullptr;
    if (m_pPrintPictures == m_pDbBinding)
        m_pPrintPictures = nullptr;
    if (m_pDbBinding && m_bDBGridMode)
        m_ppCells = nullptr;
    delete m_pDbBinding;
    m_pDbBinding = nullptr;
}

BOOL CQuadrilleCtrl::OpenDatabase(LPCSTR lpszServer, LPCSTR lpszDatabase, LPCSTR lpszUser, LPCSTR lpszPassword,
                                  LPCSTR)
{
    m_dbSettings.strDatabase = lpszDatabase ? lpszDatabase : "";
    mxgrid::CGridDbBinding& b = DbBinding();
    // A missing recordset alone does not stop the connect; a missing connection does. ExecSQL
    // checks for the recordset later.
    if (!b.EnsureObjects() && !b.m_pConnection)
        return FALSE;
    VARIANT v;
    v.vt = VT_I4;
    v.lVal = m_bDbAskPwd ? 1 : 0;
    b.m_pConnection->SetOption(GRIDDB_OPT_ASKPWD, v);
    const LONG r = b.m_pConnection->Connect(mxgrid::Bstr(lpszDatabase), mxgrid::Bstr(lpszServer),
                                            mxgrid::Bstr(lpszUser), mxgrid::Bstr(lpszPassword));
    if (r) {
        // The login is read back because the user may have typed another one in the login dialog.
        // SetstrSQL then reconnects with the login that worked.
        BSTR user = nullptr, password = nullptr;
        b.m_pConnection->GetLogin(&user, &password);
        m_dbSettings.strUser = mxgrid::TakeBstr(user);
        m_dbSettings.strPassword = mxgrid::TakeBstr(password);
    }
    return r ? TRUE : FALSE;
}

BOOL CQuadrilleCtrl::ExecSQL(LPCSTR lpszSQL)
{
    m_dbSettings.strSQL = lpszSQL ? lpszSQL : "";
    if (!m_pDbBinding)
        return FALSE;
    mxgrid::CGridDbBinding& b = *m_pDbBinding;
    // A query needs a binding, a recordset and a live connection. When one is missing the SQL text
    // has been stored, but the result on show is left alone.
    IGridDbRecordset* rs = b.m_pRecordset;
    if (!rs || !b.m_pConnection || !b.m_pConnection->IsConnected())
        return FALSE;
    // Runs while the old result is still in place, because the check may end a cell edit, store
    // the record and reload the array. Past this point the old content is gone, even if the new
    // query fails.
    if (!b.CommitCheck())
        return FALSE;
    m_pRecordBinding = nullptr;
    // The array is the recordset's, so the grid forgets it before DeleteContent; this keeps the
    // grid's own clean-up away from memory it does not own.
    if (m_bDBGridMode)
        m_ppCells = nullptr;
    m_bDBGridMode = FALSE;
    DeleteContent();

    // Table, fields and key fields are handed over before Open, so the recordset has them when the
    // query runs.
    if (!m_dbSettings.strTableName.IsEmpty())
        rs->SetTable(mxgrid::Bstr(m_dbSettings.strTableName));
    for (const auto& f : m_dbSettings.fields)
        rs->AddField(mxgrid::Bstr(f.first), mxgrid::Bstr(f.second));
    for (const auto& k : m_dbSettings.keys)
        rs->AddKeyField(mxgrid::Bstr(k.first), mxgrid::Bstr(k.second));
    const LONG r = rs->Open(mxgrid::Bstr(m_dbSettings.strSQL));
    SetDataMode(TRUE);
    LPSTR* ppCells = nullptr;
    LONG nCols = 0, nRows = 0;
    rs->GetData(&ppCells, &nCols, &nRows);
    m_fields.assign(static_cast<size_t>(std::max<LONG>(nCols, 0)), GridField());
    m_nColCount = std::max<LONG>(nCols, 0);
    if (m_bDbDisFieldName) {
        ClearReportBand(0);
        // The title band gets the same height, 30, that the title cells below are given.
        SetReportHeight(false, 30);
    }
    // Average character width used to turn field widths in characters into pixels. 8 stands in
    // when no device context or font metrics can be had; without a control font the context's
    // default font is measured.
    LONG nAvg = 8;
    {
        CDC dc;
        if (dc.CreateCompatibleDC(nullptr)) {
            CFont* pOld = m_pControlFont ? dc.SelectObject(m_pControlFont) : nullptr;
            TEXTMETRIC tm{};
            if (dc.GetTextMetrics(&tm) && tm.tmAveCharWidth > 0)
                nAvg = tm.tmAveCharWidth;
            if (pOld)
                dc.SelectObject(pOld);
        }
    }
    LONG x = 0;
    for (LONG j = 0; j < m_nColCount; ++j) {
        LONG w = 50;
        rs->GetFieldWidth(j, &w);
        w *= nAvg;
        if (w < 0)
            w = 100;
        // A field of 10 characters at 7 pixels gives 70 + 8 = 78. One of 50 characters at 8 pixels
        // gives 408 and is cut to 200, and a zero width is raised to 20. A negative width became
        // 100 above and ends as 108.
        w = std::clamp<LONG>(w + 8, 20, 200);
        m_fields[static_cast<size_t>(j)].nWidth = w;
        if (m_bDbDisFieldName) {
            BSTR name = nullptr;
            rs->GetFieldName(j, &name);
            const CString strName = mxgrid::TakeBstr(name);
            // The caption is the name as the cell keeps it (cut to its limit).
            if (AddGridTitleCell(strName, x, 0, x + w, 30))
                if (GridTitleCell* cell = GetGridTitleCellByName(strName))
                    std::memcpy(cell->szCaption, cell->szName, sizeof cell->szName);
        }
        // The running left edge makes the titles join without gaps: widths 78 and 200 give cells
        // from 0 to 78 and from 78 to 278.
        x += w;
    }
    GridRow fresh;
    fresh.crRowText = m_crTextColor;
    fresh.crRowBack = m_crGridBackColor;
    m_rows.assign(static_cast<size_t>(std::max<LONG>(nRows, 0)), fresh);
    m_nRowCount = std::max<LONG>(nRows, 0);
    if (m_bDbDisFieldName) {
        // The title of a result is no design step to undo.
        Report().cells.History(true).Clear();
        DeriveWidthsFromTitle(FALSE);
    }
    m_ppCells = ppCells;
    m_nCellCapacity = 0;  // the recordset's array: never grown by the grid
    m_bExternalData = m_bDBOwned = m_bDBGridMode = TRUE;
    for (LONG j = 0; j < m_nColCount; ++j)
        m_fields[static_cast<size_t>(j)].nType = mxgrid::GridTypeOfSqlType(rs->GetSqlType(j), rs->IsMoneyField(j));
    m_pRecordBinding = &b;
    const BOOL bCanUpdate = rs->CanUpdate() ? TRUE : FALSE;
    SetReadOnly(!bCanUpdate);
    // An empty result that can be updated opens with a new record, so the user has a row to type
    // in. TakeData then brings that row into the grid, which until here has none.
    if (m_nRowCount == 0 && bCanUpdate) {
        if (rs->AddNew()) {
            b.TakeData();
            m_nCurrentRow = rs->GetCurrentRow();
            m_nCurrentCol = m_nColCount > 0 ? std::max<LONG>(m_nCurrentCol, 0) : -1;
            InvalidateControl();
        } else {
            b.ReportBindingError();
        }
    } else if (m_nRowCount > 0) {
        m_nCurrentRow = 0;
        m_nCurrentCol = m_nColCount > 0 ? 0 : -1;
        rs->MoveTo(0);
    }
    SetRowSelectFlag(TRUE);
    InvalidateControl();
    // Reports whether the query opened. The grid has been set up from the recordset's data in both
    // cases.
    return r ? TRUE : FALSE;
}

void CQuadrilleCtrl::SetDBGridMode(BOOL bIsDBGrid)
{
    if (bIsDBGrid) {
        if (!m_bDBGridMode)
            DeleteContent();
        m_bDBGridMode = m_bExternalData = m_bDBOwned = TRUE;
        return;
    }
    if (m_bDBGridMode) {
        // Forgets the recordset's array and marks the data as external while the content is
        // deleted; the flags are reset afterwards. CloseQuery uses the same order.
        m_ppCells = nullptr;
        m_bExternalData = TRUE;
        DeleteContent();
    }
    m_bDBGridMode = m_bExternalData = m_bDBOwned = FALSE;
    if (m_pRecordBinding == m_pDbBinding)
        m_pRecordBinding = nullptr;
}

BOOL CQuadrilleCtrl::CloseQuery()
{
    if (m_pDbBinding && !m_pDbBinding->CommitCheck())
        return FALSE;
    if (m_bDBGridMode) {
        m_ppCells = nullptr;
        m_bExternalData = TRUE;
    }
    DeleteContent();
    m_bDBGridMode = m_bExternalData = m_bDBOwned = FALSE;
    if (m_pRecordBinding == m_pDbBinding)
        m_pRecordBinding = nullptr;
    InvalidateControl();
    return TRUE;
}

IUnknown* CQuadrilleCtrl::GetDBUnknown()
{
    if (!m_pDbBinding || !m_pDbBinding->m_pConnection)
        return nullptr;
    // The caller receives a reference of its own and has to release it.
    m_pDbBinding->m_pConnection->AddRef();
    return m_pDbBinding->m_pConnection;
}

void CQuadrilleCtrl::SetDBUnknown(IUnknown* pUnknown)
{
    IGridDbConnection* pConnection = nullptr;
    if (pUnknown)
        pUnknown->QueryInterface(IID_IGridDbConnection, reinterpret_cast<void**>(&pConnection));
    mxgrid::CGridDbBinding& b = DbBinding();
    b.SetConnection(pConnection);
    // SetConnection took its own reference, so the one from QueryInterface is given back. A null
    // pUnknown, or an object without the interface, leaves the binding with no connection.
    if (pConnection)
        pConnection->Release();
    if (b.m_pRecordset) {
        CloseQuery();
        b.m_pRecordset->Attach(b.m_pConnection);
    } else if (b.m_pConnection) {
        // A grid given a connection can run queries on it.
        b.EnsureObjects();
    }
}

BOOL CQuadrilleCtrl::SetDBHandle(LONG hDBHandle)
{
    mxgrid::CGridDbBinding& b = DbBinding();
    b.EnsureObjects();
    return b.m_pConnection && b.m_pConnection->SetHandle(hDBHandle) ? TRUE : FALSE;
}

LONG CQuadrilleCtrl::GetDBHandle()
{
    return m_pDbBinding && m_pDbBinding->m_pConnection ? m_pDbBinding->m_pConnection->GetHandle() : 0;
}

void CQuadrilleCtrl::SetstrSQL(LPCSTR v)
{
    m_dbSettings.strSQL = v ? v : "";
    if (m_dbSettings.strDatabase.IsEmpty())
        return;
    // Copies are needed because OpenDatabase writes to the same settings while it runs: it assigns
    // the database name at the start and the login at the end. Passing the members themselves
    // would hand it pointers into strings it changes.
    const CString strSql = m_dbSettings.strSQL, strDb = m_dbSettings.strDatabase;
    const CString strUser = m_dbSettings.strUser, strPassword = m_dbSettings.strPassword;
    OpenDatabase("", strDb, strUser, strPassword, "");
    ExecSQL(strSql);
}

void CQuadrilleCtrl::SetstrTableName(LPCSTR v)
{
    // Naming a table empties the field and key lists, so they have to be filled after the table
    // name is set.
    m_dbSettings.strTableName = v ? v : "";
    m_dbSettings.fields.clear();
    m_dbSettings.keys.clear();
}

BOOL CQuadrilleCtrl::MoveToRow(LONG lRow)
{
    if (lRow == m_nCurrentRow)
        return TRUE;
    // A record that could not be stored keeps the current row where it is. The recordset itself is
    // not moved here; BeginEdit puts it on the row when an edit starts.
    if (m_pDbBinding && !m_pDbBinding->CommitRowChange())
        return FALSE;
    m_nCurrentRow = lRow;
    return TRUE;
}

// bHandled comes back from the host; TRUE when it took the error.
BOOL CQuadrilleCtrl::FireDbError(const CString& strText)
{
    VARIANT_BOOL bHandled = VARIANT_FALSE;
    VARIANT args[2];
    args[0].vt = VT_BSTR;
    args[0].bstrVal = SysAllocStringByteLen(strText.GetString(), static_cast<UINT>(strText.GetLength()));
    // The host answers by writing through this pointer to a local variable, which is valid just
    // for the duration of the event. VariantClear below frees the string.
    args[1].vt = VT_BYREF | VT_BOOL;
    args[1].pboolVal = &bHandled;
    FireGridEvent(mxgrid::EV_ONDBERROR, args, 2);
    VariantClear(&args[0]);
    return bHandled ? TRUE : FALSE;
}

BOOL CQuadrilleCtrl::FireDbUpdateErrBeforeClose(const CString& strText, BOOL* pbCanClose)
{
    // These defaults decide what happens when no host answers: closing is allowed and the error
    // counts as unhandled, so CommitCheck shows its message and drops the edit.
    VARIANT_BOOL bCanClose = VARIANT_TRUE, bHandled = VARIANT_FALSE;
    VARIANT args[3];
    args[0].vt = VT_BSTR;
    args[0].bstrVal = SysAllocStringByteLen(strText.GetString(), static_cast<UINT>(strText.GetLength()));
    args[1].vt = VT_BYREF | VT_BOOL;
    args[1].pboolVal = &bCanClose;
    args[2].vt = VT_BYREF | VT_BOOL;
    args[2].pboolVal = &bHandled;
    FireGridEvent(mxgrid::EV_DBUPDATEERRBEFORECLOSE, args, 3);
    VariantClear(&args[0]);
    *pbCanClose = bCanClose ? TRUE : FALSE;
    return bHandled ? TRUE : FALSE;
}

BOOL CQuadrilleCtrl::FireBeforeDelRecordFromDB(LONG lRow, BOOL* pbYesDel)
{
    // Without an answer from the host the event counts as unhandled, and ConfirmDelete asks the
    // user instead.
    VARIANT_BOOL bYesDel = VARIANT_TRUE, bHandled = VARIANT_FALSE;
    VARIANT args[3];
    args[0] = mx::VariantLong(lRow);
    args[1].vt = VT_BYREF | VT_BOOL;
    args[1].pboolVal = &bYesDel;
    args[2].vt = VT_BYREF | VT_BOOL;
    args[2].pboolVal = &bHandled;
    FireGridEvent(mxgrid::EV_BEFOREDELRECORDFROMDB, args, 3);
    *pbYesDel = bYesDel ? TRUE : FALSE;
    return bHandled ? TRUE : FALSE;
}
