// The report window's commands as one table (command, handler, when it is
// enabled, its check mark, whether it marks the report modified), and the
// eleven apply-format presets as rows.
#include <algorithm>
#include <cstring>

#include "FormulaDlgs.h"
#include "FormulaText.h"
#include "MainFrame.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "NumberFormatMenu.h"
#include "ReportApp.h"
#include "ReportDB.h"
#include "ReportDoc.h"
#include "ReportOutput.h"
#include "ReportResource.h"
#include "ReportView.h"
#include "SmallDlgs.h"

namespace {

// UpdateCommand turns these into the enabled state: FormatOnly and DataOnly are opposite readings
// of m_bFormatMode, and Custom asks the row's own function. RunCommand does not look at them, so a
// handler that must not run in the wrong state has to test for itself, as OnCellFormula does.
enum class EEnable { Always,
                     FormatOnly,
                     DataOnly,
                     Custom };

struct CommandRow;
using RunFn = void (*)(CReportView& v, const CommandRow& row, UINT nID);
using CheckFn = int (*)(CReportView& v, const CommandRow& row);
using EnabledFn = BOOL (*)(CReportView& v);

// Rows are filled by position, with trailing members left at their defaults. A new member
// therefore belongs at the end, or each row of kCommands has to be rewritten.
struct CommandRow
{
    // Both ends are inclusive. A single command repeats its id, while the number formats share one
    // row from ID_NUMBER_FORMAT_FIRST to ID_NUMBER_FORMAT_LAST; a range with nLast below nID would
    // match nothing.
    UINT nID, nLast;
    EEnable enable;
    // Gets its own row, so one handler can serve several commands through nArg, and the id that
    // arrived, which matters only where a row covers a range.
    RunFn run;
    // The meaning depends on the handler: a dispatch id for ControlDialog and ControlCall, a clear
    // kind for ClearKind, an index or a mode number for others.
    int nArg = 0;
    // Handlers return nothing, so RunCommand marks the report after the handler ends, whatever the
    // user chose in it. A handler that has to decide for itself leaves this false and calls
    // MarkModified, as NumberFormatPopup does.
    bool bModified = false;
    CheckFn check = nullptr;  // null: no check mark
    // Must be set when enable is Custom, because UpdateCommand calls it without a null test; it is
    // not consulted for the other kinds.
    EnabledFn enabled = nullptr;
};

CReportBook& B(CReportView& v) { return v.Book(); }

// ---- handlers ----

void ControlDialog(CReportView& v, const CommandRow& row, UINT) { B(v).RunDialog(row.nArg); }
void ControlCall(CReportView& v, const CommandRow& row, UINT) { B(v).Call(row.nArg); }
void ClearKind(CReportView& v, const CommandRow& row, UINT) { B(v).Clear(static_cast<short>(row.nArg)); }

// An exception from the control is turned into a message here, so a failed paste does not travel
// on into command routing.
void Paste(CReportView& v, const CommandRow&, UINT)
{
    try {
        B(v).Call(kSheetDispEditPaste);
    } catch (...) {
        AfxMessageBox("粘贴错误", MB_OK | MB_ICONERROR);
    }
}

// Insert (arg 0 rows, 1 columns) or append (2 rows, 3 columns).
void InsertOrAppend(CReportView& v, const CommandRow& row, UINT)
{
    static const char* const kLabels[] = {"插入行数量", "插入列数量", "追加行数量", "追加列数量"};
    CReportBook& b = B(v);
    // The argument packs two choices: odd means columns, 2 and above means append. Argument 3 is
    // thus columns and append, and the same number picks the label.
    const bool cols = row.nArg % 2 == 1, append = row.nArg >= 2;
    const LONG rows = b.MaxRow(), columns = b.MaxCol();
    CInsertCountDlg dlg;
    dlg.m_strLabel = kLabels[row.nArg];
    // What is still free below the limits of 256 columns and 32767 rows. With 250 columns in use
    // the dialog is offered at most 6.
    dlg.m_nMax = cols ? 256 - columns : 32767 - rows;
    if (dlg.DoModal() != IDOK)
        return;
    // The upper bound is lifted to at least 1 because std::clamp needs low <= high, and m_nMax is
    // 0 on a full sheet. With 6 free, a count of 10 becomes 6 and a count of 0 becomes 1.
    const LONG n = std::clamp<LONG>(dlg.m_nCount, 1, std::max<LONG>(1, dlg.m_nMax));
    // On a full sheet the clamp above still yields 1, so this test is what stops the insert.
    if (dlg.m_nMax < 1)
        return;
    if (!cols) {
        // Inserting starts at the current row, appending just behind the last one. With 20 rows
        // and n = 3, an append covers rows 21 to 23.
        const LONG r = append ? rows + 1 : b.GetLong(kSheetDispRow);
        // The -1 bounds stand for the whole row. Kind 3 goes with rows and kind 4 with columns,
        // both here and in DeleteRowsCols.
        b.InsertRange(r, -1, r + n - 1, -1, 3);
        // Computed from the count read before the dialog, so the result is the same whether or not
        // InsertRange moves the limit itself.
        b.PutLong(kSheetDispMaxRow, rows + n);
    } else if (!append) {
        const LONG c = b.GetLong(kSheetDispCol);
        // Here the limit grows before the insert, unlike in the other two branches; keep the order
        // when merging them.
        b.PutLong(kSheetDispMaxCol, columns + n);
        b.InsertRange(-1, c, -1, c + n - 1, 4);
    } else {
        b.InsertRange(-1, columns + 1, -1, columns + n, 4);
        b.PutLong(kSheetDispMaxCol, columns + n);
    }
}

// Delete the selected rows (arg 0) or columns (arg 1) after the question.
void DeleteRowsCols(CReportView& v, const CommandRow& row, UINT)
{
    CReportBook& b = B(v);
    const bool cols = row.nArg == 1;
    // The selection bounds are taken before the question is shown, so the numbers the user
    // confirms are the ones deleted.
    const LONG a = b.GetLong(cols ? kSheetDispSelStartCol : kSheetDispSelStartRow);
    const LONG e = b.GetLong(cols ? kSheetDispSelEndCol : kSheetDispSelEndRow);
    CString ask;
    if (a == e)
        ask.Format(cols ? "是否删除第 %d 列" : "是否删除第 %d 行", a);
    else
        ask.Format(cols ? "是否删除第 %d-%d 列" : "是否删除第 %d-%d 行", a, e);
    if (AfxMessageBox(ask, MB_YESNO | MB_ICONINFORMATION) == IDYES) {
        if (cols) {
            // Read before the delete, because the new limit is worked out from the old one.
            // Deleting columns 3 to 5 of 20 leaves 20 - (5 - 3 + 1) = 17.
            const LONG n = b.MaxCol();
            b.DeleteRange(-1, a, -1, e, 4);
            b.PutLong(kSheetDispMaxCol, n - (e - a + 1));
        } else {
            const LONG n = b.MaxRow();
            b.DeleteRange(a, -1, e, -1, 3);
            b.PutLong(kSheetDispMaxRow, n - (e - a + 1));
        }
    }
    // Runs after either answer, returning the keyboard from the message box to the sheet.
    b.SetFocus();
}

// The command is only enabled with more than one sheet (SeveralSheets). The arguments passed are
// the active sheet and a count of 1.
void DeleteSheet(CReportView& v, const CommandRow&, UINT)
{
    if (AfxMessageBox("你确实要删除该表页吗？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    static const BYTE params[] = VTS_I4 VTS_I4;
    B(v).InvokeHelper(kSheetDispDeleteSheets, DISPATCH_METHOD, VT_EMPTY, nullptr, params, B(v).GetLong(kSheetDispSheet), 1L);
}

// One sheet's cells, sizes and formats copied onto another.
void CopySheet(CReportBook& b, LONG from, LONG to)
{
    // Sizes, selection and clipboard calls work on the active sheet, so everything wanted from the
    // source is collected before the switch to the target. The target is left active, and the
    // caller has to go back itself.
    b.PutLong(kSheetDispSheet, from);
    const LONG rows = b.MaxRow(), cols = b.MaxCol();
    const LONG defCol = b.GetLong(kSheetDispColWidthDefault), defRow = b.GetLong(kSheetDispRowHeightDefault);
    // Control rows and columns count from 1, the vectors from 0: column 1 is kept in widths[0].
    std::vector<short> widths, heights;
    for (LONG c = 1; c <= cols; ++c)
        widths.push_back(b.ColWidth(c));
    for (LONG r = 1; r <= rows; ++r)
        heights.push_back(b.RowHeight(r));
    // EditCopy takes the current selection, so the whole used area has to be selected first.
    b.Select(1, 1, rows, cols);
    b.Call(kSheetDispEditCopy);
    b.SetHeadingMode(TRUE, TRUE, TRUE);
    b.Select(1, 1, 1, 1);
    b.PutLong(kSheetDispSheet, to);
    // The target gets its limits before sizes and cells, so that it has room for all rows and
    // columns of the source.
    b.PutLong(kSheetDispMaxRow, rows);
    b.PutLong(kSheetDispMaxCol, cols);
    // Defaults come before the single sizes, which are then written one by one with bDefault
    // FALSE.
    b.PutLong(kSheetDispColWidthDefault, defCol);
    b.PutLong(kSheetDispRowHeightDefault, defRow);
    for (LONG c = 1; c <= cols; ++c)
        b.SetColWidths(c, c, widths[static_cast<size_t>(c - 1)], FALSE);
    for (LONG r = 1; r <= rows; ++r)
        b.SetRowHeights(r, r, heights[static_cast<size_t>(r - 1)], FALSE);
    // The paste goes into the selection, so the target area is given the same shape as the copied
    // one.
    b.Select(1, 1, rows, cols);
    b.Call(kSheetDispEditPaste);
    b.SetHeadingMode(TRUE, TRUE, TRUE);
    b.Select(1, 1, 1, 1);
}

// Insert (arg 0) or append (arg 1) a sheet shaped like the active one.
void AddSheet(CReportView& v, const CommandRow& row, UINT)
{
    CReportBook& b = B(v);
    // Remembered because CopySheet changes the active sheet; the end of this function returns to
    // this index.
    const LONG s = b.GetLong(kSheetDispSheet);
    const CString name = b.GetText(kSheetDispSheetName);
    if (row.nArg == 0) {
        b.Call(kSheetDispUpdate);
        b.Call(kSheetDispInsertSheets);
        // The new sheet takes position s and pushes the original to s + 1. Inserting at sheet 2
        // therefore copies from 3 back to 2.
        CopySheet(b, s + 1, s);
    } else {
        // An appended sheet is modelled on the last sheet, n, which need not be the active one.
        // With 3 sheets, sheet 3 is copied to the new sheet 4.
        const LONG n = b.GetLong(kSheetDispNumSheets);
        b.PutLong(kSheetDispNumSheets, n + 1);
        CopySheet(b, n, n + 1);
    }
    b.PutLong(kSheetDispSheet, s);
    b.PutText(kSheetDispSheetName, name);
}

// Fill up (arg 0) copies the bottom row upwards, fill left (arg 1) the right column leftwards.
void FillBack(CReportView& v, const CommandRow& row, UINT)
{
    CReportBook& b = B(v);
    LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    b.GetSelection(r1, c1, r2, c2);
    // The control's own workbook serves as source. CopyRange takes the target first, then the
    // source handle and the source range.
    const LONG h = b.WorkbookHandle();
    // The source is the bottom row r2 each time, not the row just filled. For rows 2 to 5, rows 4,
    // 3 and 2 are each copied from 5. A selection of one row leaves the loop empty.
    if (row.nArg == 0)
        for (LONG r = r2 - 1; r >= r1; --r)
            b.CopyRange(r, c1, r, c2, h, r2, c1, r2, c2);
    else
        for (LONG c = c2 - 1; c >= c1; --c)
            b.CopyRange(r1, c, r2, c, h, r1, c2, r2, c2);
}

// An exception from the control's dialog ends here, and the command then simply has no effect.
// FormatCellsDlg does the same.
void FormatSheetDlg(CReportView& v, const CommandRow&, UINT)
{
    static const BYTE params[] = VTS_I4 VTS_I4;
    try {
        B(v).InvokeHelper(kSheetDispFormatSheetDlg, DISPATCH_METHOD, VT_EMPTY, nullptr, params, 0xC000L, 0L);
    } catch (...) {
    }
}

void FormatCellsDlg(CReportView& v, const CommandRow&, UINT)
{
    static const BYTE params[] = VTS_I4;
    try {
        B(v).InvokeHelper(kSheetDispFormatCellsDlg, DISPATCH_METHOD, VT_EMPTY, nullptr, params, 0x7FFFFFFFL);
    } catch (...) {
    }
}

void ToggleProtection(CReportView& v, const CommandRow&, UINT)
{
    B(v).PutBool(kSheetDispEnableProtection, !B(v).GetBool(kSheetDispEnableProtection));
}
int ProtectionCheck(CReportView& v, const CommandRow&) { return B(v).GetBool(kSheetDispEnableProtection) ? 1 : 0; }

// The dialog members carry the size both ways: filled with the current limits, read back after OK.
// Cancel leaves the sheet untouched.
void TableSize(CReportView& v, const CommandRow&, UINT)
{
    CTableSizeDlg dlg;
    dlg.m_nRows = B(v).MaxRow();
    dlg.m_nCols = B(v).MaxCol();
    if (dlg.DoModal() != IDOK)
        return;
    B(v).PutLong(kSheetDispMaxRow, dlg.m_nRows);
    B(v).PutLong(kSheetDispMaxCol, dlg.m_nCols);
    B(v).SetHeadingMode(TRUE, TRUE, TRUE);
}

void Merge(CReportView& v, const CommandRow& row, UINT) { B(v).SetSelectionMerged(row.nArg != 0); }
int MergeCheck(CReportView& v, const CommandRow&) { return B(v).SelectionMerged() ? 1 : 0; }

void TableStyle(CReportView& v, const CommandRow&, UINT)
{
    CTableStyleDlg dlg;
    // -1 means that no style was picked. Other values are indexes into kPresets, which
    // ApplyTableStyle checks again.
    if (dlg.DoModal() == IDOK && dlg.m_nStyle != -1)
        v.ApplyTableStyle(dlg.m_nStyle);
}

void ReportTemplate(CReportView& v, const CommandRow&, UINT)
{
    CTemplateDlg dlg;
    if (dlg.DoModal() == IDOK)
        B(v).ReadEx(dlg.m_strPath);
}

void CellFormula(CReportView& v, const CommandRow&, UINT) { v.OnCellFormula(); }

void FormulaList(CReportView& v, const CommandRow&, UINT) { v.RunFormulaList(); }

// Writes the unit name of the first account row into the active cell. Without a database, or when
// the query fails or returns no rows, the cell stays as it is.
void PreparingUnit(CReportView& v, const CommandRow&, UINT)
{
    if (!g_pReportDB)
        return;
    _zAccountMInfo** rows = nullptr;
    LONG n = 0;
    if (g_pReportDB->zAccountM_GetInfo(rows, n, "") == 0 && rows && n > 0) {
        LONG r = 1, c = 1;
        B(v).GetActiveCell(r, c);
        CString text;
        text.Format("编制单位：%s", rows[0]->sUnitName);
        B(v).PutTextRC(r, c, text);
    }
    // Must stay behind the formatting, since rows points into buffers this call frees. It runs
    // after a failed query as well.
    g_pReportDB->zAccountM_ReleaseAllBuffer();
}

void PreparingDate(CReportView& v, const CommandRow&, UINT)
{
    // atoi turns an empty value into 0, so an empty date section gives 0年00月00日 instead of an
    // error. Year 2024, month 3, day 5 gives 2024年03月05日.
    const int y = std::atoi(ReportIniString("Date", "Year", "")), m = std::atoi(ReportIniString("Date", "Month", ""));
    const int d = std::atoi(ReportIniString("Date", "Day", ""));
    LONG r = 1, c = 1;
    B(v).GetActiveCell(r, c);
    CString text;
    text.Format("%d年%02d月%02d日", y, m, d);
    B(v).PutTextRC(r, c, text);
}

void InterfaceSet(CReportView&, const CommandRow&, UINT) { ReportInterfaceSettings(); }
void InterfaceSave(CReportView& v, const CommandRow&, UINT) { ReportInterfaceSave(v); }
void Output(CReportView& v, const CommandRow&, UINT) { ReportOutput(v); }
void SaveAsTemplate(CReportView& v, const CommandRow&, UINT) { ReportSaveAsTemplate(v); }
void DataState(CReportView& v, const CommandRow&, UINT) { v.OnDataState(); }
void FormatState(CReportView& v, const CommandRow&, UINT) { v.OnFormatState(); }

// Alignment: arg 1..4 horizontal (2 left, 3 centre, 4 right), 11..13 vertical (1 top, 2 centre, 3 bottom).
void Align(CReportView& v, const CommandRow& row, UINT)
{
    short h = 0, vert = 0, o = 0;
    BOOL wrap = FALSE;
    // SetAlignment writes all four values at once, so the current ones are read first and only the
    // one named by the argument is replaced. Argument 12 sets vert to 2 and leaves h alone.
    B(v).GetAlignment(h, wrap, vert, o);
    if (row.nArg < 10)
        h = static_cast<short>(row.nArg);
    else
        vert = static_cast<short>(row.nArg - 10);
    B(v).SetAlignment(h, wrap, vert, o);
}
// Splits the argument as Align does; the two must change together, or a button would show a
// different alignment from the one it sets.
int AlignCheck(CReportView& v, const CommandRow& row)
{
    short h = 0, vert = 0, o = 0;
    BOOL wrap = FALSE;
    B(v).GetAlignment(h, wrap, vert, o);
    return (row.nArg < 10 ? h == row.nArg : vert == row.nArg - 10) ? 1 : 0;
}

// Bold (arg 0), italic (1), underline (2).
struct FontState
{
    CString name;
    short size = 0;
    // In the order b, i, u, s of GetFont. The command arguments 0 to 2 index the first three; the
    // fourth is only carried through, so that SetFont does not lose it.
    BOOL flags[4] = {};
    LONG colour = 0;
    BOOL outline = FALSE, shadow = FALSE;
};
FontState ReadFont(CReportBook& b)
{
    FontState f;
    b.GetFont(f.name, f.size, f.flags[0], f.flags[1], f.flags[2], f.flags[3], f.colour, f.outline, f.shadow);
    return f;
}
// SetFont replaces the whole font, so everything is read, one flag is flipped and the rest is
// handed back.
void FontFlag(CReportView& v, const CommandRow& row, UINT)
{
    FontState f = ReadFont(B(v));
    f.flags[row.nArg] = !f.flags[row.nArg];
    // The size goes back with its sign reversed: a size of 200 from GetFont is passed as -200. The
    // other values pass unchanged.
    B(v).SetFont(f.name, static_cast<short>(-f.size), f.flags[0], f.flags[1], f.flags[2], f.flags[3], f.colour, f.outline,
                 f.shadow);
}
int FontCheck(CReportView& v, const CommandRow& row) { return ReadFont(B(v)).flags[row.nArg] ? 1 : 0; }

void NumberFormatPopup(CReportView& v, const CommandRow& row, UINT)
{
    CNumberFormatMenu menu(row.nArg);
    // Stays at the screen origin when there is no main frame. Otherwise the menu opens at the
    // lower left corner of the button that raised it, in screen coordinates as TrackPopupMenu
    // expects.
    CPoint at(0, 0);
    if (CMainFrame* f = ReportMainFrame()) {
        CRect r;
        f->m_wndToolBar.GetItemRect(f->m_wndToolBar.CommandToIndex(row.nID), &r);
        f->m_wndToolBar.ClientToScreen(&r);
        at = CPoint(r.left, r.bottom);
    }
    // The view is the owner, so the chosen item reaches it as a separate command and is handled by
    // NumberFormatItem.
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_LEFTBUTTON, at.x, at.y, &v);
    if (row.nArg != 4)
        v.MarkModified();
}

void NumberFormatItem(CReportView& v, const CommandRow&, UINT nID)
{
    // The row covers a range of ids, so the format comes from the id that arrived. An id without a
    // format leaves the cells alone.
    const char* format = GetNumberFormatOfCommand(nID);
    if (format)
        B(v).PutText(kSheetDispNumberFormat, format);
}

// Gives the selected cells of the active column the same indent as the active cell, counted in
// leading blanks. With "  A" active, "     B" becomes "  B" and "C" becomes "  C".
void ColumnAlign(CReportView& v, const CommandRow&, UINT)
{
    CReportBook& b = B(v);
    LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0, row = 1, col = 1;
    b.GetSelection(r1, c1, r2, c2);
    b.GetActiveCell(row, col);
    const CString active = b.TextRC(row, col);
    int blanks = 0;
    while (blanks < active.GetLength() && active[blanks] == ' ')
        ++blanks;
    for (LONG r = r1; r <= r2; ++r) {
        // Only cells of type 2 are rewritten; PutTextRC on the others would replace their contents
        // with plain text.
        if (b.TypeRC(r, col) != 2)
            continue;
        CString text = b.TextRC(r, col);
        if (text.IsEmpty())
            continue;
        // The old blanks go first, so repeating the command does not add to the indent.
        text.TrimLeft(' ');
        b.PutTextRC(r, col, CString(' ', blanks) + text);
    }
}
// Needs one column and at least two rows, as a single cell has nothing to line up with.
BOOL ColumnAlignEnabled(CReportView& v)
{
    LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    B(v).GetSelection(r1, c1, r2, c2);
    return c1 == c2 && r1 != r2;
}
BOOL PasteEnabled(CReportView& v) { return B(v).GetBool(kSheetDispCanEditPaste); }
BOOL SeveralSheets(CReportView& v) { return B(v).GetLong(kSheetDispNumSheets) > 1; }

// clang-format off
const CommandRow kCommands[] = {
    {ID_FILE_PAGE_SETUP, ID_FILE_PAGE_SETUP, EEnable::Always, ControlDialog, kSheetDispFilePageSetupDlg},
    {ID_EDIT_CUT, ID_EDIT_CUT, EEnable::Always, ControlCall, kSheetDispEditCut},
    {ID_EDIT_COPY, ID_EDIT_COPY, EEnable::Always, ControlCall, kSheetDispEditCopy},
    {ID_EDIT_PASTE, ID_EDIT_PASTE, EEnable::Custom, Paste, 0, false, nullptr, PasteEnabled},
    {ID_EDIT_CLEAR, ID_EDIT_CLEAR, EEnable::Always, ClearKind, 1},
    {ID_INSERT_ROWS, ID_INSERT_ROWS, EEnable::FormatOnly, InsertOrAppend, 0},
    {ID_INSERT_COLS, ID_INSERT_COLS, EEnable::FormatOnly, InsertOrAppend, 1},
    {ID_APPEND_ROWS, ID_APPEND_ROWS, EEnable::FormatOnly, InsertOrAppend, 2},
    {ID_APPEND_COLS, ID_APPEND_COLS, EEnable::FormatOnly, InsertOrAppend, 3},
    {ID_INSERT_SHEET, ID_INSERT_SHEET, EEnable::FormatOnly, AddSheet, 0},
    {ID_APPEND_SHEET, ID_APPEND_SHEET, EEnable::FormatOnly, AddSheet, 1},
    {ID_DELETE_ROWS, ID_DELETE_ROWS, EEnable::FormatOnly, DeleteRowsCols, 0},
    {ID_DELETE_COLS, ID_DELETE_COLS, EEnable::FormatOnly, DeleteRowsCols, 1},
    {ID_DELETE_SHEET, ID_DELETE_SHEET, EEnable::Custom, DeleteSheet, 0, false, nullptr, SeveralSheets},
    {ID_GOTO, ID_GOTO, EEnable::Always, ControlDialog, kSheetDispGotoDlg},
    {ID_FIND, ID_FIND, EEnable::Always, ControlDialog, kSheetDispFindDlg},
    {ID_REPLACE, ID_REPLACE, EEnable::Always, ControlDialog, kSheetDispReplaceDlg},
    {ID_FILL_DOWN, ID_FILL_DOWN, EEnable::Always, ControlCall, kSheetDispEditFillDown},
    {ID_FILL_RIGHT, ID_FILL_RIGHT, EEnable::Always, ControlCall, kSheetDispEditFillRight},
    {ID_FILL_UP, ID_FILL_UP, EEnable::Always, FillBack, 0},
    {ID_FILL_LEFT, ID_FILL_LEFT, EEnable::Always, FillBack, 1},
    {ID_CELL_PROPERTIES, ID_CELL_PROPERTIES, EEnable::FormatOnly, FormatCellsDlg},
    {ID_ALIGNMENT_DLG, ID_ALIGNMENT_DLG, EEnable::Always, ControlDialog, kSheetDispAlignmentDlg},
    {ID_BORDER_DLG, ID_BORDER_DLG, EEnable::Always, ControlDialog, kSheetDispBorderDlg},
    {ID_FONT_DLG, ID_FONT_DLG, EEnable::Always, ControlDialog, kSheetDispFontDlg},
    {ID_PATTERN_DLG, ID_PATTERN_DLG, EEnable::Always, ControlDialog, kSheetDispPatternsDlg},
    {ID_NUMBER_DLG, ID_NUMBER_DLG, EEnable::Always, ControlDialog, kSheetDispNumberFormatDlg},
    {ID_VALIDATION_DLG, ID_VALIDATION_DLG, EEnable::Always, ControlDialog, kSheetDispValidationRuleDlg},
    {ID_SHEET_FORMAT_CTX, ID_SHEET_FORMAT, EEnable::Always, FormatSheetDlg},
    {ID_SHEET_PROTECT, ID_SHEET_PROTECT, EEnable::Always, ToggleProtection, 0, false, ProtectionCheck},
    {ID_TABLE_SIZE, ID_TABLE_SIZE, EEnable::FormatOnly, TableSize},
    {ID_ROW_HEIGHT, ID_ROW_HEIGHT, EEnable::FormatOnly, ControlDialog, kSheetDispRowHeightDlg, true},
    {ID_COL_WIDTH, ID_COL_WIDTH, EEnable::FormatOnly, ControlDialog, kSheetDispColWidthDlg, true},
    {ID_MERGE_CELLS, ID_MERGE_CELLS, EEnable::FormatOnly, Merge, 1, true, MergeCheck},
    {ID_UNMERGE_CELLS, ID_UNMERGE_CELLS, EEnable::Always, Merge, 0, true},
    {ID_TABLE_STYLE, ID_TABLE_STYLE, EEnable::FormatOnly, TableStyle},
    {ID_REPORT_TEMPLATE, ID_REPORT_TEMPLATE, EEnable::FormatOnly, ReportTemplate},
    {ID_CELL_FORMULA, ID_CELL_FORMULA, EEnable::FormatOnly, CellFormula},
    {ID_FORMULA_LIST, ID_FORMULA_LIST, EEnable::Always, FormulaList},
    {ID_RECALC, ID_RECALC, EEnable::DataOnly, ControlCall, kSheetDispRecalc},
    {ID_PREPARING_UNIT, ID_PREPARING_UNIT, EEnable::Always, PreparingUnit, 0, true},
    {ID_PREPARING_DATE, ID_PREPARING_DATE, EEnable::Always, PreparingDate, 0, true},
    {ID_INTERFACE_SET, ID_INTERFACE_SET, EEnable::Always, InterfaceSet},
    {ID_INTERFACE_SAVE, ID_INTERFACE_SAVE, EEnable::DataOnly, InterfaceSave},
    {ID_REPORT_OUTPUT, ID_REPORT_OUTPUT, EEnable::Always, Output},
    {ID_SAVE_TEMPLATE, ID_SAVE_TEMPLATE, EEnable::Always, SaveAsTemplate},
    {ID_DATA_STATE, ID_DATA_STATE, EEnable::Always, DataState},
    {ID_FORMAT_STATE, ID_FORMAT_STATE, EEnable::Always, FormatState},
    {ID_ALIGN_LEFT, ID_ALIGN_LEFT, EEnable::FormatOnly, Align, 2, true, AlignCheck},
    {ID_ALIGN_CENTER, ID_ALIGN_CENTER, EEnable::FormatOnly, Align, 3, true, AlignCheck},
    {ID_ALIGN_RIGHT, ID_ALIGN_RIGHT, EEnable::FormatOnly, Align, 4, true, AlignCheck},
    {ID_VALIGN_TOP, ID_VALIGN_TOP, EEnable::FormatOnly, Align, 11, true, AlignCheck},
    {ID_VALIGN_CENTER, ID_VALIGN_CENTER, EEnable::FormatOnly, Align, 12, true, AlignCheck},
    {ID_VALIGN_BOTTOM, ID_VALIGN_BOTTOM, EEnable::FormatOnly, Align, 13, true, AlignCheck},
    {ID_BOLD, ID_BOLD, EEnable::FormatOnly, FontFlag, 0, true, FontCheck},
    {ID_ITALIC, ID_ITALIC, EEnable::FormatOnly, FontFlag, 1, true, FontCheck},
    {ID_UNDERLINE, ID_UNDERLINE, EEnable::FormatOnly, FontFlag, 2, true, FontCheck},
    {ID_FORMAT_GENERAL, ID_FORMAT_GENERAL, EEnable::FormatOnly, NumberFormatPopup, 1},
    {ID_FORMAT_CURRENCY, ID_FORMAT_CURRENCY, EEnable::FormatOnly, NumberFormatPopup, 2},
    {ID_FORMAT_PERCENT, ID_FORMAT_PERCENT, EEnable::FormatOnly, NumberFormatPopup, 3},
    {ID_FORMAT_FRACTION, ID_FORMAT_FRACTION, EEnable::FormatOnly, NumberFormatPopup, 4},
    {ID_NUMBER_FORMAT_FIRST, ID_NUMBER_FORMAT_LAST, EEnable::Always, NumberFormatItem},
    {ID_COLUMN_ALIGN, ID_COLUMN_ALIGN, EEnable::Custom, ColumnAlign, 0, true, nullptr, ColumnAlignEnabled},
};
// clang-format on

const CommandRow* FindCommand(UINT nID)
{
    // The first matching row wins, so ids and ranges in the table must not overlap.
    for (const CommandRow& row : kCommands)
        if (nID >= row.nID && nID <= row.nLast)
            return &row;
    return nullptr;
}

// ---- presets ----

enum class ETotals { None,
                     Both,
                     Rows,
                     Cols };

// One table style. ApplyTableStyle reads these as switches, so a new style mostly needs just a new
// row.
struct PresetRow
{
    // Count the header row and column and any total. They also keep the SUM ranges from being
    // empty: with totals in both directions, 3x3 leaves one body cell to add up.
    int nMinRows, nMinCols;
    short borders[5];  // outline, left, right, top, bottom
    bool bColour;
    bool bLabelTop, bLabelLeft;  // "合计" in (r1, c2) and in (r2, c1)
    // Rows puts a sum at the end of each body row, in the last column. Cols puts one under each
    // body column, in the last row. Both does the two together.
    ETotals totals;
    bool bSized;  // a minimum applies
};

// The position is the style number passed to ApplyTableStyle, which also tests for style 1 by
// number. Add new rows at the end, because reordering changes the meaning of existing numbers.
const PresetRow kPresets[] = {
    {3, 3, {2, 1, 1, 1, 1}, false, true, true, ETotals::Both, true},
    {3, 3, {0, 0, 0, 0, 0}, true, true, true, ETotals::Both, true},
    {2, 3, {2, 1, 1, 1, 1}, false, true, false, ETotals::Rows, true},
    {2, 3, {0, 0, 0, 0, 0}, true, true, false, ETotals::Rows, true},
    {3, 2, {2, 1, 1, 1, 1}, false, false, true, ETotals::Cols, true},
    {3, 2, {0, 0, 0, 0, 0}, true, false, true, ETotals::Cols, true},
    {2, 2, {2, 0, 0, 0, 0}, false, false, false, ETotals::None, true},
    {2, 2, {0, 1, 1, 1, 1}, false, false, false, ETotals::None, true},
    {2, 2, {2, 1, 1, 1, 1}, false, false, false, ETotals::None, true},
    {0, 0, {2, 1, 1, 1, 1}, false, false, false, ETotals::None, false},
    {0, 0, {0, 0, 0, 0, 0}, false, false, false, ETotals::None, false},
};

}  // namespace

BOOL CReportView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    const CommandRow* row = (nCode == CN_COMMAND || nCode == CN_UPDATE_COMMAND_UI) ? FindCommand(nID) : nullptr;
    // Ids outside the table, other notification codes and commands carrying extra data take the
    // normal route through the base class.
    if (!row || (nCode == CN_COMMAND && pExtra))
        return CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    if (nCode == CN_UPDATE_COMMAND_UI) {
        UpdateCommand(nID, static_cast<CCmdUI*>(pExtra));
        return TRUE;
    }
    // With handler info given, the caller only asks whether a handler exists. The answer is yes,
    // and the command must not run.
    if (pHandlerInfo)
        return TRUE;
    RunCommand(nID);
    return TRUE;
}

void CReportView::RunCommand(UINT nID)
{
    const CommandRow* row = FindCommand(nID);
    if (!row)
        return;
    row->run(*this, *row, nID);
    // Tested after the handler because m_hWnd may no longer be a live window by then.
    if (row->bModified && ::IsWindow(m_hWnd))
        MarkModified();
}

void CReportView::UpdateCommand(UINT nID, CCmdUI* pCmdUI)
{
    const CommandRow* row = FindCommand(nID);
    if (!row || !pCmdUI)
        return;
    switch (row->enable) {
    case EEnable::Always: pCmdUI->Enable(TRUE); break;
    case EEnable::FormatOnly: pCmdUI->Enable(m_bFormatMode); break;
    case EEnable::DataOnly: pCmdUI->Enable(!m_bFormatMode); break;
    // No null test here: a Custom row without a function would crash on the first update of its
    // menu item or button.
    case EEnable::Custom: pCmdUI->Enable(row->enabled(*this)); break;
    }
    // A control call that fails keeps the check mark as it was.
    if (row->check) {
        try {
            pCmdUI->SetCheck(row->check(*this, *row));
        } catch (...) {
        }
    }
}

void CReportView::OnCellFormula()
{
    // Repeats the table's FormatOnly condition, since RunCommand runs a handler without checking
    // whether it is enabled.
    if (!m_bFormatMode)
        return;
    const LONG r = m_book.GetLong(kSheetDispRow), c = m_book.GetLong(kSheetDispCol);
    CFormulaDlg dlg(this);
    dlg.m_strCell = m_book.Ref(r, c, FALSE);
    // The dialog works on the decoded text, the control on the encoded one. Both conversions are
    // needed, or the control would be handed the dialog's form of the formula.
    dlg.m_strFormula = DecodeFormulaText(m_book.FormulaRC(r, c));
    if (dlg.DoModal() == IDOK)
        m_book.PutFormulaRC(r, c, EncodeFormulaText(dlg.m_strFormula));
    MarkModified();
}

void CReportView::RunFormulaList()
{
    // Its own list: the formulas held for the format state stay untouched.
    m_formulaList.clear();
    const LONG rows = m_book.MaxRow(), cols = m_book.MaxCol();
    for (LONG r = 1; r <= rows; ++r)
        for (LONG c = 1; c <= cols; ++c) {
            // Kept exactly as the control returns it, not decoded as for the formula dialog. Cells
            // without a formula are left out.
            const CString f = m_book.FormulaRC(r, c);
            if (!f.IsEmpty())
                m_formulaList.push_back(FormulaEntry{static_cast<int>(r), static_cast<int>(c), f});
        }
    CFormulaListDlg dlg(this);
    // The dialog gets a pointer and no copy, so the list is a member and must not be rebuilt while
    // the dialog is open.
    dlg.m_pFormulaList = &m_formulaList;
    dlg.DoModal();
}

void CReportView::ApplyTableStyle(int nStyle)
{
    // Guards the table access below: valid numbers run from 0 to one less than the number of rows
    // in kPresets.
    if (nStyle < 0 || nStyle >= static_cast<int>(std::size(kPresets)))
        return;
    const PresetRow& p = kPresets[nStyle];
    LONG r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    m_book.GetSelection(r1, c1, r2, c2);
    // The differences are one less than the counts, hence the - 1. For a 3x3 minimum, rows 4 to 5
    // give 1 < 2 and are refused, before anything on the sheet is changed.
    if (p.bSized && (r2 - r1 < p.nMinRows - 1 || c2 - c1 < p.nMinCols - 1)) {
        CString text;
        text.Format("所选区域错误，不能套用格式!\n所选区域至少为%dx%d", p.nMinRows, p.nMinCols);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return;
    }
    m_book.Clear(1);
    LONG setting = 0;
    static const BYTE index[] = VTS_I4;
    m_book.InvokeHelper(kSheetDispIndexedSetting287, DISPATCH_PROPERTYGET, VT_I4, &setting, index, 2L);
    m_book.PutLong(kSheetDispSetting3, setting);
    // Selects the range anew each time, because the alignment and colour steps move the selection.
    // It is called once per style, at one of two places.
    auto borders = [&] {
        m_book.Select(r1, c1, r2, c2);
        m_book.SetBorder(p.borders[0], p.borders[1], p.borders[2], p.borders[3], p.borders[4]);
    };
    if (nStyle != 1)
        borders();
    const CString sheetName = m_book.GetText(kSheetDispSheetName);
    // Header alignment: the first row and column centred, the body right.
    m_book.Select(r1, c1, r1, c2);
    m_book.AddSelection(r1, c1, r2, c1);
    m_book.SetAlignment(3, TRUE, 3, 0);
    // A single row or column has no body, and the range from r1 + 1, c1 + 1 would be inverted.
    // This can happen with the styles that have no minimum size.
    if (r2 > r1 && c2 > c1) {
        m_book.Select(r1 + 1, c1 + 1, r2, c2);
        m_book.SetAlignment(4, TRUE, 3, 0);
    }
    m_book.PutText(kSheetDispSheetName, sheetName);
    if (p.bColour) {
        m_book.Select(r1, c1, r1, c2);
        m_book.SetPattern(1, 0xC0C0C0, 0);
        if (r2 > r1) {
            // Starts below the corner, so the corner cell keeps the colour of the header row.
            m_book.Select(r1 + 1, c1, r2, c1);
            m_book.SetPattern(1, 0x00FFFF, 0);
        }
        m_book.PutText(kSheetDispSheetName, sheetName);
    }
    // Style 1 sets its borders after the colours, the others before the alignment.
    if (nStyle == 1)
        borders();
    if (p.bLabelTop)
        m_book.PutTextRC(r1, c2, "合计");
    if (p.bLabelLeft)
        m_book.PutTextRC(r2, c1, "合计");
    // Styles without totals end here with the first cell selected, so their number format is not
    // touched.
    if (p.totals == ETotals::None) {
        m_book.Select(r1, c1, r1, c1);
        return;
    }
    // Builds the text without a leading equals sign. GetString is needed for the %s arguments, and
    // the temporaries live until Format returns.
    auto sum = [&](LONG ra, LONG ca, LONG rb, LONG cb) {
        CString f;
        f.Format("SUM(%s:%s)", m_book.Ref(ra, ca, FALSE).GetString(), m_book.Ref(rb, cb, FALSE).GetString());
        return f;
    };
    if (p.totals == ETotals::Both || p.totals == ETotals::Cols) {
        // With Both, the corner is left to the row loop below, so it is written once. For a range
        // of 4x4 from (1,1), the cells (4,2) and (4,3) each add rows 2 to 3 of their column.
        const LONG last = p.totals == ETotals::Both ? c2 - 1 : c2;
        for (LONG c = c1 + 1; c <= last; ++c)
            m_book.PutFormulaRC(r2, c, sum(r1 + 1, c, r2 - 1, c));
    }
    // Runs down to r2 inclusive. With Both, the last row adds up the column totals: in the 4x4
    // case (4,4) is the sum of (4,2) to (4,3), the grand total.
    if (p.totals == ETotals::Both || p.totals == ETotals::Rows)
        for (LONG r = r1 + 1; r <= r2; ++r)
            m_book.PutFormulaRC(r, c2, sum(r, c1 + 1, r, c2 - 1));
    // The number format applies to the selection, so the body with its totals is selected first.
    // That selection stays when the style is done.
    m_book.Select(r1 + 1, c1 + 1, r2, c2);
    m_book.PutText(kSheetDispNumberFormat, "0.00");
    m_book.PutText(kSheetDispSheetName, sheetName);
}
