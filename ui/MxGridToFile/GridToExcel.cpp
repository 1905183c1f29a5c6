// The workbook export over libxlsxwriter: the header in row 1, grid row r in
// row r + 2, column c in column c + 1. Two modes with a row of differences
// each: the forms Excel gave the cells when driven by automation, and those
// of the spreadsheet control the result windows held.
#include <xlsxwriter.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GridToFileInt.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxGrid.h"
#include "MxMoney.h"

namespace mx::gridfile {
namespace {

struct ExcelMode
{
    const char* pszTextFormat;  // number format of text cells, or none
    const char* pszDateFormat;
    bool bMoneyMark;      // money format "<mark>#,##0.00;<mark>-#,##0.00", else "#,##0.00"
    bool bBoolAsNumber;   // a logical cell as its number truncated, else "TRUE"/"FALSE"
    const char* pszFont;  // font of every cell, or the workbook's default
    double dFontSize;
};

const ExcelMode kAutomation = {"# ??", "yyyy-m-d", true, false, nullptr, 0};
const ExcelMode kSpreadsheet = {nullptr, "mm-dd-yy", false, true, "宋体", 9};

struct Sheet
{
    lxw_worksheet* ws;
    const ExcelMode& mode;
    CMxGrid& grid;
    lxw_format* plain;
    lxw_format* text;
    lxw_format* date;
    lxw_format* money;
    std::vector<size_t> widths;  // display width of the longest text per column

    void Note(lxw_col_t c, size_t w) { widths[c] = std::max(widths[c], w); }
    void String(lxw_row_t r, lxw_col_t c, const std::string& gb, lxw_format* f)
    {
        if (gb.empty())
            worksheet_write_blank(ws, r, c, f);
        else
            worksheet_write_string(ws, r, c, ToUtf8(gb).c_str(), f);
        Note(c, DisplayWidth(gb));
    }
    void Number(lxw_row_t r, lxw_col_t c, double v, const std::string& shown, lxw_format* f)
    {
        worksheet_write_number(ws, r, c, v, f);
        Note(c, shown.size());
    }
};

// One cell kind by grid column type.
struct CellKind
{
    short nType;
    void (*write)(Sheet& s, LONG r, LONG c);
};

lxw_row_t Row(LONG r) { return static_cast<lxw_row_t>(r + 1); }
lxw_col_t Col(LONG c) { return static_cast<lxw_col_t>(c); }

void WText(Sheet& s, LONG r, LONG c) { s.String(Row(r), Col(c), CellText(s.grid, r, c).str(), s.text); }
void WOther(Sheet& s, LONG r, LONG c) { s.String(Row(r), Col(c), CellText(s.grid, r, c).str(), s.plain); }
void WInt(Sheet& s, LONG r, LONG c)
{
    const int v = CellInt(s.grid, r, c);
    s.Number(Row(r), Col(c), v, std::to_string(v), s.plain);
}
void WBool(Sheet& s, LONG r, LONG c)
{
    if (s.mode.bBoolAsNumber)
        return WInt(s, r, c);
    s.String(Row(r), Col(c), CellBool(s.grid, r, c) ? "TRUE" : "FALSE", s.plain);
}
void WFloat(Sheet& s, LONG r, LONG c)
{
    const double v = CellDouble(s.grid, r, c);
    s.Number(Row(r), Col(c), v, mx::Format("%.15g", v), s.plain);
}
// A date text that reads as a day is written as that date, else as text.
void WDate(Sheet& s, LONG r, LONG c)
{
    const std::string t = CellText(s.grid, r, c).str();
    int y = 0, m = 0, d = 0;
    if (!DateValue(SplitDate(t), &y, &m, &d))
        return s.String(Row(r), Col(c), t, s.date);
    lxw_datetime dt = {y, m, d, 0, 0, 0};
    worksheet_write_datetime(s.ws, Row(r), Col(c), &dt, s.date);
    s.Note(Col(c), 10);
}
// A money text that reads as an amount is written as that number.
void WMoney(Sheet& s, LONG r, LONG c)
{
    const CString t = CellText(s.grid, r, c);
    std::int64_t v = 0;
    if (t.IsEmpty() || !ParseAmount(t, &v))
        return s.String(Row(r), Col(c), t.str(), s.money);
    s.Number(Row(r), Col(c), mx::CMoney::FromUnits(v).ToDouble(), t.str() + "   ", s.money);
}

const CellKind kCellKinds[] = {
    {DATATYPE_STR, WText},
    {DATATYPE_INT, WInt},
    {DATATYPE_BOOL, WBool},
    {DATATYPE_FLOAT, WFloat},
    {DATATYPE_DATE, WDate},
    {DATATYPE_CURRENCY, WMoney},
};

void WriteCell(Sheet& s, short nType, LONG r, LONG c)
{
    for (const CellKind& k : kCellKinds)
        if (k.nType == nType)
            return k.write(s, r, c);
    WOther(s, r, c);
}

lxw_format* NewFormat(lxw_workbook* wb, const ExcelMode& mode, const std::string& numFormat)
{
    lxw_format* f = workbook_add_format(wb);
    if (!numFormat.empty())
        format_set_num_format(f, numFormat.c_str());
    if (mode.pszFont) {
        format_set_font_name(f, ToUtf8(mode.pszFont).c_str());
        format_set_font_size(f, mode.dFontSize);
    }
    return f;
}

BOOL WriteWorkbook(CGridToFile& x, const ExcelMode& mode)
{
    CMxGrid& g = *x.m_pGrid;
    const std::vector<ColumnTitle> titles = ReadColumnTitles(x);
    CFileBeside out(x.m_strPathName);
    lxw_workbook* wb = workbook_new(out.OsPath().c_str());
    if (!wb)
        return FALSE;
    lxw_worksheet* ws = workbook_add_worksheet(wb, "Sheet1");
    const std::string mark = ToUtf8(x.m_strMoney.str());
    const std::string moneyFormat = mode.bMoneyMark ? mark + "#,##0.00;" + mark + "-#,##0.00" : "#,##0.00";
    Sheet s{ws,
            mode,
            g,
            NewFormat(wb, mode, ""),
            NewFormat(wb, mode, mode.pszTextFormat ? mode.pszTextFormat : ""),
            NewFormat(wb, mode, mode.pszDateFormat),
            NewFormat(wb, mode, moneyFormat),
            std::vector<size_t>(titles.size(), 0)};
    for (size_t c = 0; c < titles.size(); ++c)
        s.String(0, static_cast<lxw_col_t>(c), TitleOrUndefined(titles[c].strTitle).str(), s.plain);
    std::vector<short> types;
    for (LONG c = 0; c < static_cast<LONG>(titles.size()); ++c)
        types.push_back(g.GetFieldType(c));
    for (LONG r = 0, nRows = g.GetRowCount(); r < nRows; ++r)
        for (LONG c = 0; c < static_cast<LONG>(types.size()); ++c)
            WriteCell(s, types[c], r, c);
    for (size_t c = 0; c < s.widths.size(); ++c)
        worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                             static_cast<double>(std::min<size_t>(s.widths[c] + 1, 255)), nullptr);
    return workbook_close(wb) == LXW_NO_ERROR && out.Commit();
}

}  // namespace
}  // namespace mx::gridfile

BOOL CGridToExcel::CreateFileA()
{
    return mx::gridfile::WriteWorkbook(*this, m_pWnd ? mx::gridfile::kSpreadsheet : mx::gridfile::kAutomation);
}
