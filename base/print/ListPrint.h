// A plain list printed through the template report "Normal.rpn" (the
// directories, the summary library, the project windows): the standard head
// and foot lines and the list's title in the middle of the first title line.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "MxWinTypes.h"
#include "MxExport.h"

class CMqCwDB;
class CWnd;

struct CPrintList
{
    // The template, "Normal.rpn" unless a window prints through another.
    const char* pszTemplate = "Normal.rpn";
    CString sTitle;
    std::vector<CString> titles;
    std::vector<int> widths;
    std::vector<CString> cells;  // row after row, one per column
    int nPaper = 9;
    int nOrientation = 1;  // 1 portrait, 2 landscape
    // Columns (from 0) with their own text alignment (0 left, 1 centre,
    // 2 right), handed to SetColWordAlign; the others follow the body.
    std::vector<std::pair<int, int>> colAligns;
    // The body's alignment of the other cells.
    int nWordAlign = 0;
    // Left texts of the further title lines (from 1; -1 the last), each
    // line's middle text emptied; right texts of title lines (any).
    std::vector<std::pair<int, CString>> headLefts;
    std::vector<std::pair<int, CString>> headRights;
    int nTitleSize = 0;        // the first title line's font size (0: the template's)
    bool bPageNumbers = true;  // false: the template's page numbers switched off
    bool bPrintDialog = true;  // false: a print goes straight to the printer
};

// A print layout of the account set: its ZWPrintMain row (title, paper,
// portrait flag) and its ZWPrintSub columns (titles and widths) in order.
struct CPrintLayout
{
    int nPaper = 9;
    BOOL bPortrait = TRUE;
    CString strTitle;
    std::vector<CString> titles;
    std::vector<int> widths;
};
// Reads the layout from the account-set database (selected by the caller);
// false when it has no column rows.
MX_API bool ReadPrintLayout(int nLayout, CPrintLayout& out);

// Prints (bPreview 0) or previews the list for the owner; 1 when it was
// shown, 0 for a list whose cells do not fill its columns or a template
// that cannot be built.
MX_API int PrintList(const CPrintList& list, int bPreview, CWnd* pOwner);

// The list printed through a layout of the account set: its title centred,
// its columns, paper and orientation in place of the list's own. "Select DB
// Error!" and 0 when the account-set database cannot be selected.
MX_API int PrintLayoutList(int nLayout, CPrintList list, int bPreview, CWnd* pOwner);

// Whether table names a table of db's query database and every one of
// fields a column of it (names compared without letter case): a printed
// layout's names reach SQL only then.
MX_API bool LayoutNamesExist(CMqCwDB& db, const CString& table, const std::vector<CString>& fields);
