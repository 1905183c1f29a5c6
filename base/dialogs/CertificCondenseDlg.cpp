// The frequent-summary library: one grid row per _Digest row (number, text,
// related account's code, the row's lId) and an empty row for new input. A
// row is stored when the cursor leaves it: numbers in upper case and unique
// in any case, accounts checked, an emptied account clearing the link, and
// every refused or failed store giving the row back as it was stored.
#include "CertificCondenseDlg.h"

#include <cstdlib>
#include <map>
#include <string>

#include "BaseCommands.h"
#include "ListPrint.h"
#include "MqCwDB.h"
#include "MqCwLocks.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "ObjectReferenceDlg.h"
#include "UiResource.h"

namespace {

enum { IDC_DIGEST_SHEET = 3000,
       IDC_DIGEST_HOLDER = 8001 };

// Both arrays are indexed by grid column minus 1, so they must keep one entry for each of the four
// columns: Heading(2) reads kHeadings[1], and column 2 takes its width from kWidths[1].
const char* const kHeadings[] = {"摘要号", "摘要", "相关科目", "nID"};
const int kWidths[] = {15, 60, 25, 10};
const int kPrintLayout = 7;

bool AddTemplate()
{
    DLGTEMPLATEDATA d;
    d.nID = CCertificCondenseDlg::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 340, d.cy = 220;
    d.lpszCaption = "常用摘要";
    d.items = {
        DlgGroupBox("", IDC_DIGEST_HOLDER, 4, 30, 332, 184),
        DlgControl("", IDC_DIGEST_SHEET, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 4, 30, 332, 184),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    return true;
}

// The initializer registers the template while the module's statics are set up, before a dialog
// can be constructed. The constructor mentions g_template just to keep it in use.
const bool g_template = AddTemplate();

// The tests run left to right, so a null g_pDB or a null name gives false without a call. The
// helpers below use g_pDB unchecked, so a method has to get true from here before it calls them.
bool SelectYear() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

// Code shared and _Digest exclusive around every store and delete; released
// on every path.
class CDigestLock : public CMqCwLocks
{
public:
    // Code is shared because a store only looks accounts up, while _Digest is exclusive so that
    // the duplicate check and the write that follows form one step. Constructing the object is not
    // enough: callers must ask Held() before they write.
    CDigestLock() : CMqCwLocks(g_pDB, {{"Code", kShared}, {"_Digest", kExclusive}}) {}
};

// A copy of the _Digest row with this lId, or false.
bool ReadDigest(LONG lId, __DigestInfo& out)
{
    __DigestInfo* rec = nullptr;
    // Ids of 0 or less are refused without a query. An empty column 4 reads as 0 through atol, so
    // a grid row that has no stored record ends up here as "not found".
    if (lId <= 0 || g_pDB->_Digest_GetInfo(rec, lId) != 0 || !rec)
        return false;
    out = *rec;
    return true;
}

// Another _Digest row than exceptId holds the number (the database compares
// texts without letter case).
bool NumberStored(const CString& upper, LONG exceptId)
{
    CString where;
    where.Format(" AND lId <> %d", static_cast<int>(exceptId));
    std::vector<std::string> row;
    bool bFound = false;
    return MqCwQueryRow(g_pDB, "SELECT lId FROM _Digest WHERE sDigest = " + CMqCwDB::SQLQuote(upper) + where, row,
                        &bFound) &&
           bFound;
}

// snprintf cuts a text that is too long and still ends it with a zero, so the fixed fields of a
// record cannot be overrun.
void Copy(char* to, size_t size, const CString& from) { snprintf(to, size, "%s", from.GetString()); }

}  // namespace

BEGIN_EVENTSINK_MAP(CCertificCondenseDlg, CMxMiddleDialog)
ON_EVENT(CCertificCondenseDlg, IDC_DIGEST_SHEET, kSheetEvClick, OnClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CCertificCondenseDlg, IDC_DIGEST_SHEET, kSheetEvDblClick, OnDblClickVcf1ctrlInfoitem, VTS_I4 VTS_I4)
ON_EVENT(CCertificCondenseDlg, IDC_DIGEST_SHEET, kSheetEvStartEdit, OnStartEditVcf1ctrlInfoitem, VTS_PBSTR VTS_PI2)
ON_EVENT(CCertificCondenseDlg, IDC_DIGEST_SHEET, kSheetEvEndEdit, OnEndEditVcf1ctrlInfoitem, VTS_PBSTR VTS_PI2)
ON_EVENT(CCertificCondenseDlg, IDC_DIGEST_SHEET, kSheetEvSelChange, OnSelChangeVcf1ctrlInfoitem, VTS_NONE)
ON_EVENT(CCertificCondenseDlg, IDC_DIGEST_SHEET, kSheetEvObjClick, OnObjClick, VTS_I4)
END_EVENTSINK_MAP()

CCertificCondenseDlg::CCertificCondenseDlg(CWnd* pParent) : CMxMiddleDialog(IDD, pParent), CProcess(this)
{
    (void)g_template;
}

CCertificCondenseDlg::~CCertificCondenseDlg() = default;

void CCertificCondenseDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxMiddleDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DIGEST_SHEET, m_vcf);
}

BOOL CCertificCondenseDlg::OnInitDialog()
{
    // The base call comes first because m_vcf is attached to its control through DoDataExchange,
    // and the column setup and filling below already use it.
    CMxMiddleDialog::OnInitDialog();
    ProcessInitDialog();
    DrawCommandBar({UINT(ID_MXCMD_PRINT), UINT(ID_MXCMD_PREVIEW), 0u, UINT(ID_MXCMD_ADD), UINT(ID_MXCMD_DELETE), 0u, UINT(ID_MXCMD_HELP), UINT(ID_MXCMD_EXIT)});
    m_vcf.SetMaxCol(4);
    for (int c = 1; c <= 4; ++c) {
        m_vcf.SetColWidth(c, kWidths[c - 1] * 256);
        m_vcf.SetColText(c, kHeadings[c - 1]);
    }
    FillVcfTable();
    m_vcf.SetActiveCell(1, 1);
    m_szPending[0] = 0;
    if (m_bInsertAtStart == 1)
        OnMenuInsert();
    return TRUE;
}

// Rebuilds the whole grid from the table in lId order and sets m_nRowCount, on which the row tests
// of the other methods rest. A return of 0 leaves the grid as it was.
int CCertificCondenseDlg::FillVcfTable()
{
    if (!SelectYear()) {
        Say("The Database isnot Opened!");
        return 0;
    }
    __DigestInfo** rows = nullptr;
    LONG count = 0;
    const int rc = g_pDB->_Digest_GetInfo(rows, count, "lId > 0 ORDER BY lId");
    // A result of -263 goes on like a success, but the copy loop below is skipped for it, so the
    // grid is left with just the input row. Other results stop the filling and disable deleting.
    if (rc != 0 && rc != -263) {
        EnableCommand(ID_MXCMD_DELETE, FALSE);
        return 0;
    }
    // The records are copied into a vector before the second query, so that filling the grid does
    // not depend on the array the first call returned.
    std::vector<__DigestInfo> entries;
    for (LONG i = 0; rc == 0 && i < count; ++i)
        entries.push_back(*rows[i]);
    // The rows' account codes, read at once rather than an account a row.
    std::map<LONG, std::string> codes;
    CMqCwRows codeRows;
    if (!entries.empty() &&
        MqCwQueryRows(g_pDB, "SELECT lId, sCode FROM Code WHERE lId IN (SELECT lCodeId FROM _Digest WHERE lId > 0)",
                      codeRows))
        for (const auto& c : codeRows)
            if (c.size() == 2)
                codes[static_cast<LONG>(std::atol(c[0].c_str()))] = c[1];
    // m_nRowCount counts the stored rows plus the empty input row: 5 entries give 6, rows 1 to 5
    // are stored and row 6 takes new input. Loops over entries therefore run while r <
    // m_nRowCount.
    m_nRowCount = static_cast<int>(entries.size()) + 1;
    // Column 3 is written only where a code was found, so the grid is first cut to no rows;
    // otherwise an account from an earlier filling could stay beside a row without one.
    m_vcf.SetMaxRow(0);
    m_vcf.SetMaxRow(m_nRowCount);
    for (size_t i = 0; i < entries.size(); ++i) {
        const LONG r = static_cast<LONG>(i) + 1;
        const __DigestInfo& e = entries[i];
        m_vcf.SetTextRC(r, 1, e.sDigest);
        m_vcf.SetTextRC(r, 2, e.sText);
        if (const auto code = codes.find(e.lCodeId); e.lCodeId != 0 && code != codes.end())
            m_vcf.SetTextRC(r, 3, code->second.c_str());
        // The row's own lId, also when its account is gone: the row stays
        // changeable and deletable.
        m_vcf.SetNumberRC(r, 4, e.lId);
    }
    EnableCommand(ID_MXCMD_DELETE, !entries.empty());
    return 1;
}

void CCertificCondenseDlg::EnableCommand(UINT nCommand, BOOL bEnable)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, nCommand, MAKELPARAM(bEnable, 0));
}

// Used once a new row is finished or dropped, or a row is deleted. Deleting also needs a stored
// row: with m_nRowCount at 1 there is only the input row, and the command stays disabled.
void CCertificCondenseDlg::EnableAddDelete(BOOL bEnable)
{
    EnableCommand(ID_MXCMD_ADD, bEnable);
    EnableCommand(ID_MXCMD_DELETE, bEnable && m_nRowCount > 1);
}

int CCertificCondenseDlg::Say(const char* text, UINT type, const char* caption)
{
    return MessageBox(text, caption, type);
}

CString CCertificCondenseDlg::Cell(LONG nRow, LONG nCol) { return m_vcf.GetTextRC(nRow, nCol); }

CString CCertificCondenseDlg::Heading(LONG nCol) { return nCol >= 1 && nCol <= 4 ? kHeadings[nCol - 1] : ""; }

// Sends the user back into a cell after a refused value. StartEdit raises the start-edit event,
// which sets m_nRow and m_nCol again, so the next leave checks this same cell.
void CCertificCondenseDlg::EditAt(LONG nRow, LONG nCol)
{
    m_vcf.SetActiveCell(nRow, nCol);
    m_vcf.StartEdit(FALSE, TRUE, FALSE);
}

// Complements NumberStored: it finds a number that is still shown in the grid though the table no
// longer has it, for instance after another user deleted that record. The input row is left out of
// the search.
bool CCertificCondenseDlg::NumberInGrid(const CString& upper, LONG nRow)
{
    for (LONG r = 1; r < m_nRowCount; ++r) {
        if (r == nRow)
            continue;
        CString other = Cell(r, 1);
        if (other.MakeUpper() == upper)
            return true;
    }
    return false;
}

BOOL CCertificCondenseDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == 0 || HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case ID_MXCMD_PRINT: OnMenuPrint(); return TRUE;
        case ID_MXCMD_PREVIEW: OnMenuPreview(); return TRUE;
        case ID_MXCMD_ADD: OnMenuInsert(); return TRUE;
        case ID_MXCMD_DELETE: OnMenuDelete(); return TRUE;
        case ID_MXCMD_HELP: SendMessage(WM_COMMAND, ID_HELP); return TRUE;
        case ID_MXCMD_EXIT: OnMenuExit(); return TRUE;
        default: break;
        }
    }
    return CMxMiddleDialog::OnCommand(wParam, lParam);
}

LRESULT CCertificCondenseDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    return CMxMiddleDialog::WindowProc(message, wParam, lParam);
}

// Enter starts a new entry, as the add command does.
void CCertificCondenseDlg::OnOK()
{
    // The base OnOK is not called, so Enter does not close the dialog. Editing the last row is
    // enough to begin an entry, because the start-edit handler recognizes it as the input row and
    // sets m_bNewRow.
    m_vcf.SetActiveCell(m_nRowCount, 1);
    m_vcf.StartEdit(FALSE, TRUE, FALSE);
}

void CCertificCondenseDlg::OnMenuInsert()
{
    EnableCommand(ID_MXCMD_ADD, FALSE);
    EnableCommand(ID_MXCMD_DELETE, FALSE);
    m_bNewRow = 1;
    m_vcf.SetActiveCell(m_nRowCount, 1);
    m_vcf.StartEdit(FALSE, TRUE, FALSE);
}

// Decides whether the edit belongs to a new entry or to a stored row, and records the cell in
// m_nRow and m_nCol. The end-edit and leave steps rely on those two, since by then the cursor may
// be elsewhere.
void CCertificCondenseDlg::OnStartEditVcf1ctrlInfoitem(BSTR*, SHORT* pCancel)
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    if (col < 1 || col > 3) {  // the lId column is the row's key
        *pCancel = 1;
        return;
    }
    m_nRow = static_cast<int>(row), m_nCol = static_cast<int>(col);
    // Editing the input row turns it into a new entry and adds another empty row below. With 5
    // entries, m_nRow is 6 and m_nRowCount goes from 6 to 7; adding and deleting stay disabled
    // until the entry is stored or dropped.
    if (m_nRowCount == m_nRow) {
        m_bNewRow = 1;
        m_vcf.SetMaxRow(++m_nRowCount);
        EnableCommand(ID_MXCMD_ADD, FALSE);
        EnableCommand(ID_MXCMD_DELETE, FALSE);
    }
    // True for the first cell of a new entry and for its later cells as well: row 6 equals 7 - 1.
    // Such a row has no stored state, so no snapshot is taken and it does not count as modified.
    if (m_bNewRow && m_nRow == m_nRowCount - 1) {
        m_bModified = 0;
        return;
    }
    m_bModified = 1;
    // A snapshot of the row as stored, taken when its editing begins.
    if (m_bSnapshotArmed || m_nSnapshotRow != m_nRow) {
        // Cells of one row can be stored one after another, so the snapshot is not renewed at each
        // cell. Editing column 1 and then column 2 of row 3 keeps the texts from before the first
        // edit, which RestoreSnapshot needs.
        for (int c = 0; c < 3; ++c)
            m_strSnapshot[c] = Cell(m_nRow, c + 1);
        m_nSnapshotRow = m_nRow;
        m_bSnapshotArmed = 0;
    }
}

// Checks the length and keeps the accepted text in m_szPending; the selection-change handler
// writes it to the cell and starts the storing. Numbers are put in upper case here already.
void CCertificCondenseDlg::OnEndEditVcf1ctrlInfoitem(BSTR* pText, SHORT* pCancel)
{
    CString text = pText && *pText ? static_cast<const char*>(*pText) : "";
    if (!m_bNewRow)
        m_bModified = 1;
    // The limit itself is refused: columns 1 and 2 take up to 30 chars and column 3 up to 15.
    // Accepted texts thus fit m_szPending with its 64 bytes.
    const int limit = m_nCol == 3 ? 16 : 31;
    if (text.GetLength() >= limit) {
        // Clearing m_bCellEdited along with the cancel keeps a refused text from being taken for
        // an edit that has to be stored.
        m_bCellEdited = 0;
        *pCancel = 1;
        Say(m_nCol == 1 ? "摘要号长度不能大于15个汉字!" : m_nCol == 2 ? "摘要长度不能大于15个汉字!"
                                                                      : "相关科目长度不能大于15!");
        return;
    }
    if (m_nCol == 1)
        text.MakeUpper();
    m_bCellEdited = 1;
    Copy(m_szPending, sizeof m_szPending, text);
}

void CCertificCondenseDlg::OnSelChangeVcf1ctrlInfoitem()
{
    // LeaveRow itself moves the active cell, for example through EditAt. Without this test such a
    // move could start a second leave while the first still holds the lock.
    if (m_bLeaving)
        return;
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    // The pending text belongs to the cell that was edited, not to the one the cursor is at now.
    // It has to be in the grid before LeaveRow, which reads the values back from the cells.
    if (m_szPending[0]) {
        m_vcf.SetTextRC(m_nRow, m_nCol, m_szPending);
        m_szPending[0] = 0;
    }
    if (LeaveRow(row, col))
        PlaceButton(row, col);
}

void CCertificCondenseDlg::PlaceButton(LONG nRow, LONG nCol)
{
    if (nCol == 3 && nRow >= 1) {
        // Positions are counted in columns and rows from the top left, fractions included. For row
        // 4 the button spans 3.0 to 4.0 downwards and 2.88 to 3.0 across, the last 12 percent of
        // column 3.
        const double top = static_cast<double>(nRow - 1), bottom = static_cast<double>(nRow);
        if (!m_nButtonObj)
            m_nButtonObj = m_vcf.ObjCreate(7, 2.88, top, 3.0, bottom);
        else
            m_vcf.ObjPos(m_nButtonObj, 2.88, top, 3.0, bottom);
    } else if (m_nButtonObj) {
        // The button is created once and then only moved. Column position 50 lies far beyond the
        // four columns, which hides it without giving up the object.
        m_vcf.ObjPos(m_nButtonObj, 50.0, 0.0, 50.12, 1.0);
    }
}

void CCertificCondenseDlg::OnObjClick(LONG nObjId)
{
    if (nObjId != 0 && nObjId == m_nButtonObj)
        OnObjClickVcf1ctrlInfoitem();
}

bool CCertificCondenseDlg::LeaveRow(LONG nRow, LONG nCol)
{
    if (!SelectYear())
        return true;
    // m_bLeaving covers the whole check and store and is reset below on the single way out. A
    // return added in between would leave it set, and later selection changes would be ignored.
    m_bLeaving = true;
    bool done = true;
    {
        // The inner block ends the lock's life before the flags are updated. m_bNewRow is tested
        // before m_bModified because a new entry has no record that LeaveChangedRow could read.
        CDigestLock lock;
        if (!lock.Held())
            Say("数据表正被其他用户使用,请稍后再试!");
        else if (m_bNewRow)
            done = LeaveNewRow(nRow);
        else if (m_bModified)
            done = LeaveChangedRow();
    }
    m_bLeaving = false;
    // The next row edited takes its own snapshot; cells of this row keep
    // the one taken when its editing began.
    if (done && nRow != m_nRow)
        m_bSnapshotArmed = 1;
    if (done && nCol == 100)
        PostMessage(WM_CLOSE);
    return done;
}

// Turns an abandoned entry back into the empty input row. With 5 stored entries the entry is row 6
// and m_nRowCount is 7; the extra row goes, the count returns to 6 and row 6 is free for input
// again.
void CCertificCondenseDlg::DropNewRow()
{
    m_bNewRow = 0;
    m_bCellEdited = 0;
    for (int c = 1; c <= 3; ++c)
        m_vcf.SetTextRC(m_nRow, c, "");
    if (m_nRowCount > 1 && m_nRow == m_nRowCount - 1)
        m_vcf.SetMaxRow(--m_nRowCount);
    m_vcf.SetActiveCell(m_nRow, 1);
    m_bSnapshotArmed = 1;
    EnableAddDelete(TRUE);
}

// Checks and inserts a new entry as a whole once the cursor is in another row. False means the
// entry is still open: m_bNewRow stays set, so the next leave runs all the checks again.
bool CCertificCondenseDlg::LeaveNewRow(LONG nRow)
{
    if (nRow == m_nRow)
        return false;  // still in the row: keep editing there
    CString texts[3];
    for (int c = 0; c < 3; ++c)
        texts[c] = Cell(m_nRow, c + 1);
    // A completely empty entry is dropped without a question. If something was typed, the user may
    // return to the first missing cell: number "A1" without a text gives empty = 2 and reopens
    // column 2; answering no drops the entry.
    if (texts[0].IsEmpty() || texts[1].IsEmpty()) {
        if (texts[0].IsEmpty() && texts[1].IsEmpty() && texts[2].IsEmpty()) {
            DropNewRow();
            return true;
        }
        const int empty = texts[0].IsEmpty() ? 1 : 2;
        if (Say(Heading(empty) + "不能为空!您要再修改吗?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            EditAt(m_nRow, empty);
            return false;
        }
        DropNewRow();
        return true;
    }
    // account stays 0 when column 3 is empty, which stores the entry without a link. A 0 from
    // IsValidateSubject for a filled cell means the account was refused.
    ULONG account = 0;
    if (!texts[2].IsEmpty() && (account = IsValidateSubject(m_nRow, 3)) == 0) {
        EditAt(m_nRow, 3);
        return false;
    }
    CString upper = texts[0];
    upper.MakeUpper();
    if (NumberStored(upper, 0)) {
        Say("摘要号不能重复!");
        EditAt(m_nRow, 1);
        return false;
    }
    if (NumberInGrid(upper, m_nRow)) {
        Say("编号重复或被其他用户把当前行删除了");
        EditAt(m_nRow, 1);
        return false;
    }
    m_vcf.SetTextRC(m_nRow, 1, upper);
    if (m_bCellEdited) {
        __DigestInfo rec{};
        Copy(rec.sDigest, sizeof rec.sDigest, upper);
        Copy(rec.sText, sizeof rec.sText, texts[1]);
        rec.lCodeId = static_cast<LONG>(account);
        LONG id = 0;
        // After a failed insert the entry remains open with its texts, and the cursor returns to
        // the number, so the user can correct it and leave the row again.
        if (g_pDB->_Digest_AddNew(&rec, id) != 0) {
            Say(g_pDB->QRYGetErrorInfo());
            EditAt(m_nRow, 1);
            return false;
        }
        m_vcf.SetNumberRC(m_nRow, 4, rec.lId);
    }
    m_bNewRow = 0;
    m_bCellEdited = 0;
    m_bSnapshotArmed = 1;
    EnableAddDelete(TRUE);
    return true;
}

// The row goes back to what it held when its editing began, in the grid and
// in the table (cells of the row left before may have been stored already).
void CCertificCondenseDlg::RestoreSnapshot()
{
    for (int c = 0; c < 3; ++c)
        m_vcf.SetTextRC(m_nRow, c + 1, m_strSnapshot[c]);
    // The grid is already restored at this point; the table follows only if the record still
    // exists. It is read afresh so that fields not covered by the snapshot keep their present
    // values.
    __DigestInfo rec{};
    if (ReadDigest(static_cast<LONG>(std::atol(Cell(m_nRow, 4).GetString())), rec)) {
        Copy(rec.sDigest, sizeof rec.sDigest, m_strSnapshot[0]);
        Copy(rec.sText, sizeof rec.sText, m_strSnapshot[1]);
        // The snapshot holds the account's code, not its lId, so the link has to be looked up
        // again. An empty code, or one that finds no account, leaves the link at 0.
        rec.lCodeId = 0;
        _CodeInfo** rows = nullptr;
        LONG count = 0;
        if (!m_strSnapshot[2].IsEmpty() &&
            g_pDB->Code_GetInfo(rows, count, "sCode = " + CMqCwDB::SQLQuote(m_strSnapshot[2])) == 0 && count > 0)
            rec.lCodeId = rows[0]->lId;
        if (g_pDB->_Digest_Edit(&rec) != 0)
            Say(g_pDB->QRYGetErrorInfo());
    }
    m_bModified = 0;
    m_bCellEdited = 0;
    m_bSnapshotArmed = 1;
}

// Stores the one cell edited last, m_nCol, over a freshly read record, so the other columns keep
// what the table holds. Unlike a new entry, a stored row is written even when the cursor only
// moves to another cell of the same row.
bool CCertificCondenseDlg::LeaveChangedRow()
{
    __DigestInfo rec{};
    const LONG id = static_cast<LONG>(std::atol(Cell(m_nRow, 4).GetString()));
    // With no record for the id there is nothing to update. The change mark is dropped and the
    // cursor may move on.
    if (!ReadDigest(id, rec)) {
        m_bModified = 0;
        return true;
    }
    CString text = Cell(m_nRow, m_nCol);
    if (m_nCol == 1 || m_nCol == 2) {
        // TrimLeft changes the string it is called on, so the test for blanks works on a copy and
        // the text to be stored keeps its leading spaces.
        CString trimmed = text;
        if (trimmed.TrimLeft().IsEmpty()) {
            if (Say(Heading(m_nCol) + "不能为空!您要再修改吗?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
                EditAt(m_nRow, m_nCol);
                return false;
            }
            RestoreSnapshot();
            m_vcf.SetActiveCell(m_nRow, 1);
            return true;
        }
    }
    if (m_nCol == 1) {
        text.MakeUpper();
        // The row's own id is passed so that an unchanged number, or one changed only in letter
        // case, does not collide with itself.
        if (NumberStored(text, id)) {
            Say("摘要号不能重复!");
            EditAt(m_nRow, 1);
            return false;
        }
        if (NumberInGrid(text, m_nRow)) {
            Say("编号重复或被其他用户把当前行删除了");
            EditAt(m_nRow, 1);
            return false;
        }
        m_vcf.SetTextRC(m_nRow, 1, text);
        Copy(rec.sDigest, sizeof rec.sDigest, text);
    } else if (m_nCol == 2) {
        Copy(rec.sText, sizeof rec.sText, text);
    } else if (m_nCol == 3) {
        if (text.IsEmpty()) {
            rec.lCodeId = 0;  // an emptied account clears the link
        } else {
            const ULONG account = IsValidateSubject(m_nRow, 3);
            if (account == 0) {
                EditAt(m_nRow, 3);
                return false;
            }
            rec.lCodeId = static_cast<LONG>(account);
        }
    }
    if (m_bCellEdited && g_pDB->_Digest_Edit(&rec) != 0) {
        Say(g_pDB->QRYGetErrorInfo());
        // A failed update puts the old values back instead of reopening the cell, and true lets
        // the cursor go where the user moved it.
        RestoreSnapshot();
        return true;
    }
    m_bModified = 0;
    m_bCellEdited = 0;
    return true;
}

ULONG CCertificCondenseDlg::IsValidateSubject(LONG nRow, LONG nCol)
{
    if (!SelectYear()) {
        Say("The Database isnot Opened!");
        return 0;
    }
    // The typed text may be an account's code, its name or its help text; the first match wins.
    // The cell is then overwritten with the code, so typing a name leaves the code in the grid.
    const CString q = CMqCwDB::SQLQuote(Cell(nRow, nCol));
    _CodeInfo** rows = nullptr;
    LONG count = 0;
    if (g_pDB->Code_GetInfo(rows, count, "sCode = " + q + " OR sCodeName = " + q + " OR sHelp = " + q) == 0 &&
        count > 0) {
        m_vcf.SetTextRC(nRow, nCol, rows[0]->sCode);
        return static_cast<ULONG>(rows[0]->lId);
    }
    Say("非法的科目!");
    m_vcf.SetTextRC(nRow, nCol, "");
    return 0;
}

void CCertificCondenseDlg::OnObjClickVcf1ctrlInfoitem()
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    // The button can be clicked without an edit having begun in this row, so m_nRow may still name
    // another row and is set from the active cell.
    if (row >= 1)
        m_nRow = static_cast<int>(row);
    CObjectReferenceDlg pick(nullptr);
    if (pick.DoModal() != IDOK)
        return;
    m_strPickedCode = pick.m_strCode;
    m_vcf.SetTextRC(m_nRow, 3, m_strPickedCode);
    // For a new entry the code only goes into the cell and is stored with the rest by LeaveNewRow.
    // For a stored row the link is written right below, without waiting for the cursor to leave.
    if (m_bNewRow || !SelectYear())
        return;
    _CodeInfo** rows = nullptr;
    LONG count = 0;
    __DigestInfo rec{};
    if (g_pDB->Code_GetInfo(rows, count, "sCode = " + CMqCwDB::SQLQuote(m_strPickedCode)) == 0 && count > 0) {
        const LONG account = rows[0]->lId;
        CDigestLock lock;
        if (lock.Held() && ReadDigest(static_cast<LONG>(std::atol(Cell(m_nRow, 4).GetString())), rec)) {
            rec.lCodeId = account;
            if (g_pDB->_Digest_Edit(&rec) != 0)
                Say(g_pDB->QRYGetErrorInfo());
        }
    }
}

void CCertificCondenseDlg::OnMenuDelete()
{
    LONG row = 0, col = 0;
    m_vcf.GetActiveCell(&row, &col);
    m_nRow = static_cast<int>(row);
    // Row m_nRowCount is the empty input row and has no record, so it cannot be deleted.
    if (row < 1 || row >= m_nRowCount || !SelectYear())
        return;
    const LONG id = static_cast<LONG>(std::atol(Cell(row, 4).GetString()));
    if (Say("是否删除当前行", MB_YESNO | MB_ICONQUESTION, "删除确认") != IDYES)
        return;
    // The lock is taken after the question, so other users are not held up while it is open. The
    // record may have gone in the meantime, hence the second look at the table before deleting.
    CDigestLock lock;
    if (!lock.Held())
        return;
    __DigestInfo rec{};
    if (!ReadDigest(id, rec)) {
        Say("该摘要已经被删除或修改");
        return;
    }
    if (g_pDB->_Digest_Delete(rec.lId) != 0) {
        Say("删除失败", MB_OK | MB_ICONINFORMATION, "删除信息");
        return;
    }
    m_vcf.DeleteRange(row, 1, row, 4, 2);
    m_vcf.SetMaxRow(--m_nRowCount);
    if (m_nRow > 1)
        --m_nRow;
    EnableAddDelete(TRUE);
}

void CCertificCondenseDlg::OnClickVcf1ctrlInfoitem(LONG nRow, LONG)
{
    if (nRow > 0)
        m_nClickRow = static_cast<int>(nRow);
}

void CCertificCondenseDlg::OnDblClickVcf1ctrlInfoitem(LONG nRow, LONG)
{
    if (m_bPickMode) {
        // A double-click above the first row returns an empty summary, but it closes the dialog
        // with IDOK all the same.
        m_strDigest = nRow >= 1 ? Cell(nRow, 2) : CString();
        EndDialog(IDOK);
        return;
    }
    m_vcf.StartEdit(FALSE, TRUE, FALSE);
}

void CCertificCondenseDlg::OnMenuExit()
{
    const CString number = Cell(m_nRow, 1), text = Cell(m_nRow, 2);
    if (m_bNewRow && !number.IsEmpty() && !text.IsEmpty()) {
        // LeaveNewRow treats its own row as "still editing" and returns false, so the next row is
        // passed as the target to get the entry stored. If a check fails, the dialog stays open;
        // answering no closes it without storing.
        if (Say("是否保存新增加的记录", MB_YESNO | MB_ICONQUESTION, "提示信息") == IDYES && !LeaveRow(m_nRow + 1, 1))
            return;
    } else if (m_bModified && !number.IsEmpty() && !text.IsEmpty()) {
        if (Say("记录已修改,是否保存?", MB_YESNO | MB_ICONQUESTION, "提示信息") == IDYES && !LeaveRow(m_nRow, 0))
            return;
    }
    // The summary returned comes from the row clicked last, which need not be the row edited last.
    m_strDigest = Cell(m_nClickRow, 2);
    EndDialog(IDOK);
}

void CCertificCondenseDlg::Print(int bPreview)
{
    if (!SelectYear())
        return;
    CString sql;
    sql.Format("SELECT sTitle, nPaper, bPortrait FROM ZWPrintMain WHERE lId = %d", kPrintLayout);
    std::vector<std::string> head;
    bool bHead = false;
    if (!MqCwQueryRow(g_pDB, sql.GetString(), head, &bHead) || !bHead || head.size() < 3)
        return;
    CPrintList list;
    // A NULL paper is A4 (9), a NULL width 10.
    list.sTitle = head[0].c_str();
    list.nPaper = head[1].empty() ? 9 : std::atoi(head[1].c_str());
    // 1 is portrait and 2 landscape, as in the Windows printer settings.
    list.nOrientation = std::atoi(head[2].c_str()) ? 1 : 2;
    sql.Format("select sColName, byWidth from ZWPrintSub where lTieId = %d order by lId", kPrintLayout);
    CMqCwRows cols;
    if (!MqCwQueryRows(g_pDB, sql.GetString(), cols))
        return;
    // At most four columns are taken, as the grid has no more. The cells below are added row by
    // row with n values each, so 3 entries in 4 columns give 12 cells.
    for (size_t r = 0; r < cols.size() && r < 4 && cols[r].size() >= 2; ++r) {
        list.titles.push_back(cols[r][0].c_str());
        list.widths.push_back(cols[r][1].empty() ? 10 : std::atoi(cols[r][1].c_str()));
    }
    const LONG n = static_cast<LONG>(list.titles.size());
    // The stored entries; the empty input row prints nothing.
    for (LONG r = 1; r < m_nRowCount; ++r)
        for (LONG c = 1; c <= n; ++c)
            list.cells.push_back(Cell(r, c));
    PrintList(list, bPreview, this);
}
