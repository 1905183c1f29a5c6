// Writers of the outside formats: tab-separated text (system code page, the
// cells as shown), an HTML page (UTF-8, declared, every text escaped, merges
// as spans) and an Excel workbook through libxlsxwriter (values, formulas
// with their results, formats, merges, sizes, hidden lines, print settings).
#include <algorithm>
#include <map>
#include <set>
#include <xlsxwriter.h>

#include "MxCodePage.h"
#include "MxFormat.h"
#include "SheetBook.h"

namespace {
// Rows and columns written: the table size or the data, whichever is larger.
void Extent(CSheetSheet& s, int& rows, int& cols)
{
    rows = std::max(s.MaxRow(), s.LastRowWithData());
    cols = std::max(s.MaxCol(), s.LastColWithData());
}

std::string HtmlEscape(const std::string& utf8)
{
    std::string o;
    o.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '&': o += "&amp;"; break;
        case '<': o += "&lt;"; break;
        case '>': o += "&gt;"; break;
        case '"': o += "&quot;"; break;
        case '\'': o += "&#39;"; break;
        default: o += c;
        }
    }
    return o;
}

std::string CssColor(DWORD bgr)
{
    return mx::Format("#%02x%02x%02x", static_cast<unsigned>(bgr & 0xFF), static_cast<unsigned>((bgr >> 8) & 0xFF),
                      static_cast<unsigned>((bgr >> 16) & 0xFF));
}

lxw_color_t LxwColor(DWORD bgr)
{
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}
}  // namespace

std::string SheetWriteText(CSheetBook& book, std::string& out)
{
    CSheetSheet& s = book.Sheet();
    int rows, cols;
    Extent(s, rows, cols);
    for (int r = 1; r <= rows; ++r) {
        for (int c = 1; c <= cols; ++c) {
            if (c > 1)
                out += '\t';
            out += book.GetFormattedText(r, c);
        }
        out += "\r\n";
    }
    return std::string();
}

std::string SheetWriteHtml(CSheetBook& book, std::string& out)
{
    CSheetSheet& s = book.Sheet();
    int rows, cols;
    Extent(s, rows, cols);
    out = "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" + HtmlEscape(mx::ToUtf8(s.Name())) +
          "</title>\n</head>\n<body>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" style=\"border-collapse:collapse\">\n";
    for (int r = 1; r <= rows; ++r) {
        if (s.RowHidden(r))
            continue;
        out += "<tr>";
        for (int c = 1; c <= cols; ++c) {
            if (s.ColHidden(c))
                continue;
            const CSheetRange* m = s.MergeAt(r, c);
            if (m && (m->row1 != r || m->col1 != c))
                continue;
            const CSheetCellFormat& f = book.CellFormat(r, c);
            const CSheetFormatted t = book.GetFormatted(r, c);
            std::string style;
            if (f.hAlign == kAlignLeft || f.hAlign == kAlignCenter || f.hAlign == kAlignRight)
                style += std::string("text-align:") + (f.hAlign == kAlignLeft ? "left" : f.hAlign == kAlignCenter ? "center"
                                                                                                                  : "right") +
                         ";";
            else if (book.GetType(r, c) == kTypeNumber)
                style += "text-align:right;";
            if (f.font.bBold)
                style += "font-weight:bold;";
            if (f.font.bItalic)
                style += "font-style:italic;";
            if (t.bHasColor || f.font.color)
                style += "color:" + CssColor(t.bHasColor ? t.color : f.font.color) + ";";
            if (f.pattern > 0)
                style += "background-color:" + CssColor(f.patternFg) + ";";
            out += "<td";
            if (m) {
                if (m->Rows() > 1)
                    out += mx::Format(" rowspan=\"%d\"", m->Rows());
                if (m->Cols() > 1)
                    out += mx::Format(" colspan=\"%d\"", m->Cols());
            }
            if (!style.empty())
                out += " style=\"" + style + "\"";
            out += ">" + HtmlEscape(mx::ToUtf8(t.text)) + "</td>";
        }
        out += "</tr>\n";
    }
    out += "</table>\n</body>\n</html>\n";
    return std::string();
}

namespace {
// Excel sheet names: at most 31 characters, none of []:*?/\, unique.
std::string XlsxSheetName(const std::string& name, std::set<std::string>& used, int index)
{
    std::string n;
    for (std::size_t i = 0; i < name.size() && mx::CutLength(name, 31) > i; i = mx::NextChar(name, i)) {
        const std::size_t len = mx::CharLen(name.data() + i, name.size() - i);
        const char c = name[i];
        if (len == 1 && (c == '[' || c == ']' || c == ':' || c == '*' || c == '?' || c == '/' || c == '\\'))
            n += '_';
        else
            n.append(name, i, len);
    }
    if (n.empty() || used.count(n))
        n = "Sheet" + std::to_string(index);
    used.insert(n);
    return mx::ToUtf8(n);
}

struct XlsxFormats
{
    lxw_workbook* wb;
    CSheetBook& book;
    std::map<std::uint32_t, lxw_format*> made;

    lxw_format* Get(std::uint32_t idx)
    {
        auto it = made.find(idx);
        if (it != made.end())
            return it->second;
        const CSheetCellFormat& f = book.Format(idx);
        lxw_format* x = workbook_add_format(wb);
        if (!f.font.name.empty())
            format_set_font_name(x, mx::ToUtf8(f.font.name).c_str());
        format_set_font_size(x, f.font.size > 0 ? f.font.size : 9);
        if (f.font.bBold)
            format_set_bold(x);
        if (f.font.bItalic)
            format_set_italic(x);
        if (f.font.bUnderline)
            format_set_underline(x, LXW_UNDERLINE_SINGLE);
        if (f.font.bStrike)
            format_set_font_strikeout(x);
        if (f.font.color)
            format_set_font_color(x, LxwColor(f.font.color));
        if (f.hAlign >= 2 && f.hAlign <= 7)
            format_set_align(x, static_cast<uint8_t>(f.hAlign - 1));
        if (f.vAlign == kVAlignTop)
            format_set_align(x, LXW_ALIGN_VERTICAL_TOP);
        else if (f.vAlign == kVAlignCenter)
            format_set_align(x, LXW_ALIGN_VERTICAL_CENTER);
        else
            format_set_align(x, LXW_ALIGN_VERTICAL_BOTTOM);
        if (f.bWrap)
            format_set_text_wrap(x);
        const CSheetBorder* sides[4] = {&f.left, &f.right, &f.top, &f.bottom};
        void (*setStyle[4])(lxw_format*, uint8_t) = {format_set_left, format_set_right, format_set_top, format_set_bottom};
        void (*setColor[4])(lxw_format*, lxw_color_t) = {format_set_left_color, format_set_right_color, format_set_top_color,
                                                         format_set_bottom_color};
        for (int k = 0; k < 4; ++k)
            if (sides[k]->style > 0 && sides[k]->style <= 13) {
                setStyle[k](x, static_cast<uint8_t>(sides[k]->style));
                if (sides[k]->color)
                    setColor[k](x, LxwColor(sides[k]->color));
            }
        // One diagonal style and colour serve both directions in the file:
        // the down line's when it has one, else the up line's.
        const CSheetBorder& diag = f.diagDown.style > 0 ? f.diagDown : f.diagUp;
        if (diag.style > 0 && diag.style <= 13) {
            const bool up = f.diagUp.style > 0, down = f.diagDown.style > 0;
            format_set_diag_type(x, up && down ? LXW_DIAGONAL_BORDER_UP_DOWN : up ? LXW_DIAGONAL_BORDER_UP
                                                                                  : LXW_DIAGONAL_BORDER_DOWN);
            format_set_diag_border(x, static_cast<uint8_t>(diag.style));
            if (diag.color)
                format_set_diag_color(x, LxwColor(diag.color));
        }
        if (f.pattern == 1) {
            format_set_pattern(x, LXW_PATTERN_SOLID);
            format_set_bg_color(x, LxwColor(f.patternFg));
        } else if (f.pattern > 1 && f.pattern <= 18) {
            format_set_pattern(x, static_cast<uint8_t>(f.pattern));
            format_set_fg_color(x, LxwColor(f.patternFg));
            format_set_bg_color(x, LxwColor(f.patternBg));
        }
        if (!f.numberFormat.empty())
            format_set_num_format(x, mx::ToUtf8(f.numberFormat).c_str());
        if (!f.bLocked)
            format_set_unlocked(x);
        if (f.bHidden)
            format_set_hidden(x);
        made.emplace(idx, x);
        return x;
    }
};
}  // namespace

std::string SheetWriteXlsx(CSheetBook& book, const std::string& utf8Path)
{
    lxw_workbook* wb = workbook_new(utf8Path.c_str());
    if (!wb)
        return "cannot create the Excel file";
    XlsxFormats fmts{wb, book, {}};
    std::set<std::string> used;
    const int active = book.ActiveSheetIndex();
    for (int si = 1; si <= book.SheetCount(); ++si) {
        book.SetActiveSheet(si);
        CSheetSheet& s = book.Sheet();
        lxw_worksheet* ws = workbook_add_worksheet(wb, XlsxSheetName(s.Name(), used, si).c_str());
        if (!ws)
            continue;
        int rows, cols;
        Extent(s, rows, cols);
        // Columns and rows with their own size, visibility or format count too.
        cols = std::max(cols, s.LastColWithProps());
        rows = std::max(rows, s.LastRowWithProps());
        for (int c = 1; c <= cols; ++c) {
            lxw_row_col_options opt{};
            opt.hidden = s.ColHidden(c);
            const std::uint32_t cf = s.ColFormat(c);
            worksheet_set_column_opt(ws, static_cast<lxw_col_t>(c - 1), static_cast<lxw_col_t>(c - 1), s.ColWidth(c) / 256.0,
                                     cf ? fmts.Get(cf) : nullptr, &opt);
        }
        for (int r = 1; r <= rows; ++r) {
            lxw_row_col_options opt{};
            opt.hidden = s.RowHidden(r);
            const std::uint32_t rf = s.RowFormat(r);
            worksheet_set_row_opt(ws, static_cast<lxw_row_t>(r - 1), s.RowHeight(r) / 20.0, rf ? fmts.Get(rf) : nullptr, &opt);
        }
        for (const CSheetRange& m : s.Merges())
            if (m.Rows() > 1 || m.Cols() > 1)  // a workbook merges no single cell
                worksheet_merge_range(ws, static_cast<lxw_row_t>(m.row1 - 1), static_cast<lxw_col_t>(m.col1 - 1),
                                      static_cast<lxw_row_t>(m.row2 - 1), static_cast<lxw_col_t>(m.col2 - 1), "",
                                      fmts.Get(s.EffectiveFormat(m.row1, m.col1)));
        for (int r = 1; r <= s.LastRowWithData(); ++r)
            for (int c = 1; c <= kSheetMaxCol; ++c) {
                const CSheetCell* cell = s.Cell(r, c);
                if (!cell)
                    break;
                const std::uint32_t fi = s.EffectiveFormat(r, c);
                if (cell->IsBlank() && !fi)
                    continue;
                lxw_format* xf = fi ? fmts.Get(fi) : nullptr;
                const auto row = static_cast<lxw_row_t>(r - 1);
                const auto col = static_cast<lxw_col_t>(c - 1);
                const CSheetValue& v = cell->value;
                if (cell->formula) {
                    const std::string f = mx::ToUtf8(cell->formula->Text());
                    if (v.kind == CSheetValue::Text)
                        worksheet_write_formula_str(ws, row, col, f.c_str(), xf, mx::ToUtf8(v.text).c_str());
                    else
                        worksheet_write_formula_num(ws, row, col, f.c_str(), xf, v.kind == CSheetValue::Number ? v.num : 0);
                    continue;
                }
                switch (v.kind) {
                case CSheetValue::Number: worksheet_write_number(ws, row, col, v.num, xf); break;
                case CSheetValue::Text: worksheet_write_string(ws, row, col, mx::ToUtf8(v.text).c_str(), xf); break;
                case CSheetValue::Logical: worksheet_write_boolean(ws, row, col, v.num != 0, xf); break;
                case CSheetValue::Error: worksheet_write_string(ws, row, col, SheetErrorText(v.err), xf); break;
                default:
                    if (!s.MergeAt(r, c))
                        worksheet_write_blank(ws, row, col, xf);
                }
            }
        CSheetRange pa;
        if (!s.PrintArea().empty() && SheetParseRange(s.PrintArea(), pa))
            worksheet_print_area(ws, static_cast<lxw_row_t>(pa.row1 - 1), static_cast<lxw_col_t>(pa.col1 - 1),
                                 static_cast<lxw_row_t>(pa.row2 - 1), static_cast<lxw_col_t>(pa.col2 - 1));
        if (!s.Header().empty())
            worksheet_set_header(ws, mx::ToUtf8(s.Header()).c_str());
        if (!s.Footer().empty())
            worksheet_set_footer(ws, mx::ToUtf8(s.Footer()).c_str());
        if (s.IsProtected())
            worksheet_protect(ws, nullptr, nullptr);
        if (!s.ShowGridLines())
            worksheet_gridlines(ws, LXW_HIDE_ALL_GRIDLINES);
        if (si == active)
            worksheet_activate(ws);
    }
    book.SetActiveSheet(active);
    const lxw_error e = workbook_close(wb);
    return e == LXW_NO_ERROR ? std::string() : std::string("cannot write the Excel file: ") + lxw_strerror(e);
}
