// The one sheet printer of the book windows: a book's 打印 and 预览 print the
// sheet as it shows it, driven by a print row per book format and order
// (template, print layout, which columns are text, hidden columns printed in
// their places, retitled template cells, column alignments, title texts).
// A line holds as many cells as the layout has columns.
#pragma once

#include <vector>

#include "CString.h"
#include "ListPrint.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

class CVCF1;
class CReport;

// A template column-title cell given another middle text.
struct CBookRetitle
{
    int nCell;
    const char* pszText;
};

// A printed column (from 0) and its alignment (0 left, 1 centre, 2 right).
struct CBookColumnAlign
{
    int nCol;
    int nAlign;
};

struct CBookPrintRow
{
    const char* pszTemplate;  // ".rpn", found with GetPrintFile
    int nLayout;              // ZWPrintMain / ZWPrintSub id
    bool bLayoutTitles;       // column titles and widths from the layout, else the template's
    const LONG* pTextCols;    // sheet columns printed as their text; all others are numbers
    int nTextCols;
    const LONG* pAlwaysCols;  // hidden sheet columns printed in their places
    int nAlwaysCols;
    const CBookRetitle* pRetitles;
    int nRetitles;
    const CBookColumnAlign* pAligns;
    int nAligns;
    bool bPlainLines;            // line width 1, border 2, cell alignment 0
    const char* pszTitleSuffix;  // after the account name in the first title line
    bool bUnitCaption;           // the unit on the right of the next title line
    bool bExchCaption;           // the currency on the right of the next title line
    bool bBlankLastMiddle;       // the last title line's middle text is a blank
    bool bNoPointNoDecimals;     // a number format without "." prints 0 decimals (else the previous count)
    // The list books' titles: the layout's title in the middle of the first
    // title line (its left and right empty), the job's period as the middle
    // of the second (left empty) when given; no account name, path or time.
    bool bLayoutTitle = false;
    int nWordAlign = -1;  // the report's default cell alignment; -1 keeps the template's
    // Shown sheet columns a line never prints, and how many of the layout's
    // columns a line leaves out at its end.
    const LONG* pNeverCols = nullptr;
    int nNeverCols = 0;
    int nFewerCols = 0;
};

// What one print of a sheet is given.
struct CBookPrintJob
{
    CVCF1* pSheet = nullptr;
    LONG nFirstRow = 3;  // the first data row
    LONG nSheetCols = 0;
    CString strName;    // the account name of the title
    CString strCode;    // the account code; its path goes on the last title line
    CString strPeriod;  // "时间：" in the middle of the last title line when not empty
                        // (a layout-titled print: the second line's middle text as it stands)
    CString strUnit;
    CString strExch;
    int nMode = 1;  // 0 print, 1 preview
    // A print without the engine's print dialog (a run that asked once);
    // the caller puts the switch back when its run ends.
    bool bNoPrintDialog = false;
    HWND hOwner = nullptr;
};

namespace mx::books {

// The layout of the base module's layout reader, read on the account set;
// false when the layout has no column rows.
using CBookLayout = CPrintLayout;
MX_API bool ReadBookLayout(int nLayout, CBookLayout& out);

// The sheet columns a line prints, in order: visible columns and the row's
// always-printed ones from column 1 on, nWidth of them (all there are when
// nWidth is 0 or more than there are).
MX_API std::vector<LONG> BookPrintColumns(CVCF1& sheet, const CBookPrintRow& row, LONG nSheetCols, size_t nWidth);

// The cell texts of rows nFirstRow.. over the columns: a text column as it
// stands; a number empty when 0, else grouped with the decimals of the
// cell's number format (the previous count when it has no ".", 2 at first).
MX_API std::vector<CString> BookPrintCells(CVCF1& sheet, const CBookPrintRow& row, const std::vector<LONG>& cols,
                                           LONG nFirstRow);

// The texts, titles and widths a built report points to; they must live
// until the report is printed.
struct CBookReportData
{
    CBookLayout layout;
    std::vector<CString> texts;
    std::vector<char*> cells;
    std::vector<char*> titles;
};

// Builds the report of the job into report (false when the template cannot
// be built); PrintBookSheet builds it and prints or previews it.
MX_API bool BuildBookReport(const CBookPrintRow& row, const CBookPrintJob& job, CReport& report,
                            CBookReportData& data);
MX_API bool PrintBookSheet(const CBookPrintRow& row, const CBookPrintJob& job);

}  // namespace mx::books
