// Table-driven dialogs of the control. Each dialog is a list of fields
// (edit, check box or drop-down list) with a loader that fills their texts
// from the sheet and an applier that writes them back (or names what is
// wrong, keeping the dialog open).
#include "SheetDialogs.h"

#include <cmath>
#include <functional>
#include <map>

#include "Dialog.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "SheetView.h"

namespace {

// One row of a dialog. Its position in the Spec's list serves as the index of its text in Values
// and as the offset of its control id from kSheetDlgField, so inserting or moving a field means
// renumbering the x[n] uses in that dialog's loader and applier.
struct Field
{
    const char* label;
    char kind;  // 'e' edit, 'c' check box, 'l' drop-down list, 'x' drop-down with an edit
    // Choices for kinds 'l' and 'x'; edits and check boxes leave it empty. An 'l' field stores the
    // chosen position, an 'x' field the text itself.
    std::vector<std::string> items;
};

using Values = std::vector<std::string>;

// Description of one dialog, read by CSheetFieldDialog to build the controls and move the texts.
// Both functions work by position in Values, which has one string per field.
struct Spec
{
    UINT id;
    const char* caption;
    std::vector<Field> fields;
    // Receives one empty string per field, so a loader may set x[0] directly, replace the whole
    // list, or leave fields blank.
    std::function<void(CSheetView&, Values&)> load;
    // Empty result: applied; otherwise the message to show.
    std::function<std::string(CSheetView&, const Values&)> apply;
};

// Position is the stored alignment value less 1, because the loaders subtract 1 and the appliers
// add it back: stored 2 selects entry 1. The order of kHAlign and kVAlign must therefore not
// change.
const std::vector<std::string> kHAlign = {"常规", "靠左", "居中", "靠右", "填充", "两端对齐", "跨列居中"};
const std::vector<std::string> kVAlign = {"靠上", "居中", "靠下"};
// Here the position is the border style itself, with no offset: entry 0 means no line and entry 6
// is style 6.
const std::vector<std::string> kBorders = {"无", "细线", "中粗线", "虚线", "点线", "粗线", "双线", "细点线"};
// Position equals the pattern number. The loaders cap the number at 7, the last entry here, so a
// higher pattern still selects something in the list.
const std::vector<std::string> kPatterns = {"无", "实心", "横线", "竖线", "斜线", "反斜线", "十字", "斜十字"};
// Runs parallel to kColors: a name and its value share the same position, so both lists must be
// extended together.
const std::vector<std::string> kColorNames = {"黑色", "白色", "红色", "绿色", "蓝色", "黄色", "紫色", "青色", "灰色", "银灰"};
// COLORREF values hold red in the low byte, which is why 0x0000FF is the red entry and 0xFF0000
// the blue one.
const DWORD kColors[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x808080, 0xC0C0C0};
const std::vector<std::string> kFaces = {"宋体", "新宋体", "黑体", "楷体", "仿宋", "Arial", "Times New Roman"};
// Suggestions only, since the fields that use them also accept typed text. The backslashes in the
// second-to-last format's "?\?" keep two question marks and a slash from forming a trigraph, which
// could turn into a backslash.
const std::vector<std::string> kFormats = {"General", "0", "0.00", "#,##0", "#,##0.00", "￥#,##0;￥-#,##0",
                                           "￥#,##0.00;[Red]￥-#,##0.00", "#,##0.00;[Red]-#,##0.00", "0%", "0.00%",
                                           "# ?/?", "# ?\?/?\?", "@"};

// A colour that is not in the table gives 0, the black entry, so the result can always be used as
// a list position.
int ColorIndex(DWORD c)
{
    for (int i = 0; i < static_cast<int>(std::size(kColors)); ++i)
        if (kColors[i] == c)
            return i;
    return 0;
}
// Rounds to two decimals for display: a width of 2160/256 = 8.4375 is shown as 8.44.
std::string Num(double v) { return SheetGeneralNumber(std::round(v * 100) / 100); }
// Both bounds are inclusive. Parsing runs first and fills out, so a number outside the range may
// still have been stored there when this returns false.
bool ReadNum(const std::string& s, double lo, double hi, double& out) { return SheetParseNumber(s, out) && out >= lo && out <= hi; }
// Text without a leading number, including an empty string, gives 0, the first list entry.
int Index(const std::string& s) { return std::atoi(s.c_str()); }
// Check boxes travel as the texts "1" and "0"; an empty string counts as off.
bool On(const std::string& s) { return s == "1"; }
const char* Bit(bool b) { return b ? "1" : "0"; }

// Selected columns/rows, cut to the table for whole-sheet selections.
CSheetRange Used(CSheetBook& b)
{
    CSheetRange r = b.Selection();
    const CSheetSheet& s = b.Sheet();
    // A selection reaching the last possible row is cut at the last row in use, so the callers'
    // loops stay short. The outer max keeps the range from turning inside out: with row1 = 5 in a
    // table of 3 rows, row2 becomes 5, not 3.
    if (r.row2 == kSheetMaxRow)
        r.row2 = std::max(r.row1, std::max(s.MaxRow(), s.LastRowWithData()));
    if (r.col2 == kSheetMaxCol)
        r.col2 = std::max(r.col1, std::max(s.MaxCol(), s.LastColWithData()));
    return r;
}
// Gives a reference to the format of the active cell, which stands for the whole selection when a
// format dialog fills its fields.
const CSheetCellFormat& Active(CSheetBook& b) { return b.CellFormat(b.ActiveRow(), b.ActiveCol()); }

// Texts of the cells in reading order from the cell after the active one.
bool FindNext(CSheetBook& b, const std::string& what, bool matchCase)
{
    const CSheetSheet& s = b.Sheet();
    const int rows = std::max(s.MaxRow(), s.LastRowWithData()), cols = std::max(s.MaxCol(), s.LastColWithData());
    // Cells are numbered from 0, row by row. An empty table has a total of 0, so the loop below
    // does not run and nothing is divided by zero.
    const long total = static_cast<long>(rows) * cols;
    long start = static_cast<long>(b.ActiveRow() - 1) * cols + (b.ActiveCol() - 1);
    for (long k = 1; k <= total; ++k) {
        // Steps through the numbering and wraps at the end. With 3 rows, 4 columns and cell (2,3)
        // active, start is 6: k = 1 gives 7, cell (2,4); k = 6 gives 0, cell (1,1); k = 12 comes
        // back to the active cell, which is thus tried last.
        const long at = (start + k) % total;
        const int r = static_cast<int>(at / cols) + 1, c = static_cast<int>(at % cols) + 1;
        // Compares with the formatted text of the cell, whereas ReplaceAll works on the stored
        // value, so a number can be found here but is not replaced there.
        const std::string t = b.GetFormattedText(r, c);
        const std::size_t pos = matchCase ? mx::FindText(t, what) : mx::FindTextNoCase(t, what);
        if (pos != std::string::npos) {
            b.SetActiveCell(r, c);
            b.SetSelection(r, c, r, c);
            return true;
        }
    }
    return false;
}

// Covers the whole sheet whatever is selected, and returns the number of occurrences replaced, not
// of cells. The search text must not be empty, because the scan moves forward by its length; the
// dialog's applier checks this first.
int ReplaceAll(CSheetBook& b, const std::string& what, const std::string& with, bool matchCase)
{
    const CSheetSheet& s = b.Sheet();
    int n = 0;
    for (int r = 1; r <= s.LastRowWithData(); ++r)
        for (int c = 1; c <= s.LastColWithData(); ++c) {
            const CSheetCell* cell = s.Cell(r, c);
            // Formulas, numbers and other non-text values are left alone, as are cells the book
            // does not allow to be edited.
            if (!cell || cell->formula || cell->value.kind != CSheetValue::Text || !b.CanEdit(r, c))
                continue;
            // The scan uses its own copy of the text and builds the result apart from it, so the
            // cell is written once, after the scan.
            std::string t = cell->value.text, out;
            std::size_t from = 0;
            bool changed = false;
            for (;;) {
                const std::size_t pos = matchCase ? mx::FindText(t, what, from) : mx::FindTextNoCase(t, what, from);
                if (pos == std::string::npos)
                    break;
                out.append(t, from, pos - from);
                out += with;
                // Continues behind the match in the old text, so inserted text is not searched
                // again and replacing "a" with "aa" ends. Example: "abcabc" with "bc" replaced by
                // "x" gives "ax" with from = 3, then "axax" with from = 6, and n grows by 2.
                from = pos + what.size();
                changed = true;
                ++n;
            }
            if (changed) {
                // Adds what follows the last match; without it the end of the text would be lost.
                out.append(t, from, std::string::npos);
                b.SetText(r, c, out);
            }
        }
    return n;
}

// The table is built on the first call and not changed afterwards, so a dialog can hold a
// reference to its entry. The key is the command's DISPID, while the id inside the entry is the
// dialog's own number.
const std::map<DISPID, Spec>& Specs()
{
    static const std::map<DISPID, Spec> m = [] {
        std::map<DISPID, Spec> d;
        // Widths are stored in 1/256 of a character: 8.5 typed becomes 2176. The field shows the
        // active column, and OK sets each column of the trimmed selection.
        d[kSheetDispColWidthDlg] = {kSheetDlgColWidth, "列宽", {{"列宽(字符):", 'e', {}}}, [](CSheetView& v, Values& x) { x[0] = Num(v.Book().Sheet().ColWidth(v.Book().ActiveCol()) / 256.0); }, [](CSheetView& v, const Values& x) -> std::string {
                      double w;
                      if (!ReadNum(x[0], 0, 255, w))
                          return "列宽必须在0到255之间";
                      const CSheetRange r = Used(v.Book());
                      for (int c = r.col1; c <= r.col2; ++c)
                          v.Book().Sheet().SetColWidth(c, static_cast<int>(std::lround(w * 256)));
                      return {}; }};
        // Heights are stored in twentieths of a point, so 13.5 typed becomes 270. As with widths,
        // one row is shown and the trimmed selection is set.
        d[kSheetDispRowHeightDlg] = {kSheetDlgRowHeight, "行高", {{"行高(磅):", 'e', {}}}, [](CSheetView& v, Values& x) { x[0] = Num(v.Book().Sheet().RowHeight(v.Book().ActiveRow()) / 20.0); }, [](CSheetView& v, const Values& x) -> std::string {
                      double h;
                      if (!ReadNum(x[0], 0, 409, h))
                          return "行高必须在0到409之间";
                      const CSheetRange r = Used(v.Book());
                      for (int row = r.row1; row <= r.row2; ++row)
                          v.Book().Sheet().SetRowHeight(row, static_cast<int>(std::lround(h * 20)));
                      return {}; }};
        d[kSheetDispFilePageSetupDlg] = {kSheetDlgPageSetup, "页面设置", {{"页眉:", 'e', {}}, {"页脚:", 'e', {}}, {"打印区域:", 'e', {}}, {"标题行:", 'e', {}}, {"标题列:", 'e', {}}}, [](CSheetView& v, Values& x) {
                      const CSheetSheet& s = v.Book().Sheet();
                      // The print titles' row part and column part, each in its field.
                      std::string rows, cols;
                      const std::string& t = s.PrintTitleRows();
                      // Cuts the text at commas. When none is left, comma becomes the text's
                      // length and start passes it, which ends the loop: "P,Q" gives "P", then "Q"
                      // with start = 4. An empty text takes one pass and sets nothing.
                      for (std::size_t start = 0; start <= t.size();) {
                          const std::size_t comma = std::min(t.find(',', start), t.size());
                          const std::string part = t.substr(start, comma - start);
                          std::vector<int> r, c;
                          // A part that yields columns goes to the column field. Other non-empty
                          // parts go to the row field, even those that do not parse, so the user
                          // can see them.
                          if (SheetParsePrintTitles(part, r, c) && !c.empty())
                              cols = part;
                          else if (!part.empty())
                              rows = part;
                          start = comma + 1;
                      }
                      x = {s.Header(), s.Footer(), s.PrintArea(), rows, cols}; }, [](CSheetView& v, const Values& x) -> std::string {
                      CSheetRange r;
                      // All texts are checked before the first setter runs, so a rejected entry
                      // leaves the sheet's page setup unchanged. An empty print area is accepted.
                      if (!x[2].empty() && !SheetParseRange(x[2], r))
                          return "打印区域不正确";
                      std::vector<int> rows, cols, none;
                      // The row field may name rows only: anything landing in none is an error.
                      // Passing this check also means none is empty again for the column field.
                      if (!SheetParsePrintTitles(x[3], rows, none) || !none.empty())
                          return "标题行不正确";
                      if (!SheetParsePrintTitles(x[4], none, cols) || !none.empty())
                          return "标题列不正确";
                      CSheetSheet& s = v.Book().Sheet();
                      s.SetHeader(x[0]), s.SetFooter(x[1]), s.SetPrintArea(x[2]);
                      // Columns come first, and the comma is added only when both parts are
                      // present, which is the form the loader splits again.
                      s.SetPrintTitleRows(x[4].empty() ? x[3] : x[3].empty() ? x[4] : x[4] + "," + x[3]);
                      return {}; }};
        d[kSheetDispFilePrint] = {kSheetDlgPrint, "打印", {{"打印范围:", 'l', {"全部", "指定页"}}, {"起始页:", 'e', {}}, {"终止页:", 'e', {}}}, [](CSheetView&, Values& x) { x = {"0", "1", "1"}; }, [](CSheetView&, const Values& x) -> std::string {
                      CSheetPrintRange& pr = SheetLastPrintRange();
                      // Cleared first, so choosing all pages does not keep the range of an earlier
                      // print.
                      pr = {};
                      if (Index(x[0]) == 1) {
                          double a, z;
                          // The first page is the lower bound for the last one, so 5 to 3 is
                          // refused. The left call must run first because it sets a. Fractions are
                          // cut below: 2.7 becomes page 2.
                          if (!ReadNum(x[1], 1, 9999, a) || !ReadNum(x[2], a, 9999, z))
                              return "页码范围不正确";
                          pr.from = static_cast<int>(a), pr.to = static_cast<int>(z);
                      }
                      return {}; }};
        d[kSheetDispAlignmentDlg] = {kSheetDlgAlignment, "对齐方式", {{"水平对齐:", 'l', kHAlign}, {"垂直对齐:", 'l', kVAlign}, {"自动换行", 'c', {}}}, [](CSheetView& v, Values& x) {
                      const CSheetCellFormat& f = Active(v.Book());
                      x = {std::to_string(f.hAlign - 1), std::to_string(f.vAlign - 1), Bit(f.bWrap)}; }, [](CSheetView& v, const Values& x) -> std::string {
                      v.Book().SetAlignment(static_cast<short>(Index(x[0]) + 1), On(x[2]), static_cast<short>(Index(x[1]) + 1), 0);
                      return {}; }};
        d[kSheetDispBorderDlg] = {kSheetDlgBorder, "边框", {{"外框:", 'l', kBorders}, {"左:", 'l', kBorders}, {"右:", 'l', kBorders}, {"上:", 'l', kBorders}, {"下:", 'l', kBorders}, {"颜色:", 'l', kColorNames}}, [](CSheetView& v, Values& x) {
                      const CSheetCellFormat& f = Active(v.Book());
                      // The outline starts at none because it has no counterpart read from the
                      // cell format. The single colour field shows the left edge's colour, and OK
                      // uses the chosen colour for the outline and all four sides.
                      x = {"0", std::to_string(f.left.style), std::to_string(f.right.style), std::to_string(f.top.style),
                           std::to_string(f.bottom.style), std::to_string(ColorIndex(f.left.color))}; }, [](CSheetView& v, const Values& x) -> std::string {
                      const DWORD c = kColors[Index(x[5])];
                      v.Book().SetBorder(static_cast<short>(Index(x[0])), static_cast<short>(Index(x[1])), static_cast<short>(Index(x[2])),
                                         static_cast<short>(Index(x[3])), static_cast<short>(Index(x[4])), c, c, c, c, c);
                      return {}; }};
        d[kSheetDispFontDlg] = {kSheetDlgFont, "字体", {{"字体:", 'x', kFaces}, {"字号:", 'e', {}}, {"粗体", 'c', {}}, {"斜体", 'c', {}}, {"下划线", 'c', {}}, {"删除线", 'c', {}}, {"颜色:", 'l', kColorNames}}, [](CSheetView& v, Values& x) {
                      const CSheetFont& f = Active(v.Book()).font;
                      x = {f.name, std::to_string(f.size), Bit(f.bBold), Bit(f.bItalic), Bit(f.bUnderline), Bit(f.bStrike),
                           std::to_string(ColorIndex(f.color))}; }, [](CSheetView& v, const Values& x) -> std::string {
                      double size;
                      if (!ReadNum(x[1], 1, 409, size))
                          return "字号必须在1到409之间";
                      if (x[0].empty())
                          return "请选择字体";
                      // Starts from a new font rather than the active cell's, since the dialog has
                      // fields for each attribute set here. A fractional size is cut, so 10.5
                      // becomes 10.
                      CSheetFont f;
                      f.name = x[0], f.size = static_cast<short>(size);
                      f.bBold = On(x[2]), f.bItalic = On(x[3]), f.bUnderline = On(x[4]), f.bStrike = On(x[5]);
                      f.color = kColors[Index(x[6])];
                      v.Book().SetFont(f);
                      return {}; }};
        d[kSheetDispNumberFormatDlg] = {kSheetDlgNumberFormat, "数字格式", {{"格式:", 'x', kFormats}}, [](CSheetView& v, Values& x) {
                      const std::string& f = Active(v.Book()).numberFormat;
                      // An empty stored format is shown as "General", and an emptied field is
                      // applied as "General" too.
                      x[0] = f.empty() ? "General" : f; }, [](CSheetView& v, const Values& x) -> std::string {
                      v.Book().SetNumberFormat(x[0].empty() ? "General" : x[0]);
                      return {}; }};
        d[kSheetDispPatternsDlg] = {kSheetDlgPattern, "图案", {{"图案:", 'l', kPatterns}, {"前景色:", 'l', kColorNames}, {"背景色:", 'l', kColorNames}}, [](CSheetView& v, Values& x) {
                      const CSheetCellFormat& f = Active(v.Book());
                      x = {std::to_string(std::min<int>(f.pattern, 7)), std::to_string(ColorIndex(f.patternFg)),
                           std::to_string(ColorIndex(f.patternBg))}; }, [](CSheetView& v, const Values& x) -> std::string {
                      v.Book().SetPattern(static_cast<short>(Index(x[0])), kColors[Index(x[1])], kColors[Index(x[2])]);
                      return {}; }};
        d[kSheetDispGotoDlg] = {kSheetDlgGoto, "定位", {{"引用位置:", 'e', {}}}, [](CSheetView& v, Values& x) { x[0] = SheetCellRef(v.Book().ActiveRow(), v.Book().ActiveCol()); }, [](CSheetView& v, const Values& x) -> std::string {
                      CSheetRange r;
                      if (!SheetParseRange(x[0], r))
                          return "引用位置不正确";
                      v.Book().SetActiveCell(r.row1, r.col1);
                      v.Book().SetSelection(r.row1, r.col1, r.row2, r.col2);
                      v.ShowActiveCell();
                      return {}; }};
        d[kSheetDispValidationRuleDlg] = {kSheetDlgValidation, "审核条件", {{"条件公式:", 'e', {}}, {"提示信息:", 'e', {}}}, [](CSheetView& v, Values& x) {
                      // Only a rule whose range equals the selection exactly is shown; if several
                      // do, the last one wins. With no match the fields stay blank.
                      for (const auto& r : v.Book().Sheet().Validations())
                          if (r.range == v.Book().Selection())
                              x = {r.formula, r.message}; }, [](CSheetView& v, const Values& x) -> std::string { return v.Book().SetValidation(x[0], x[1]) ? std::string() : std::string("条件公式不正确"); }};
        d[kSheetDispFindDlg] = {kSheetDlgFind, "查找", {{"查找内容:", 'e', {}}, {"区分大小写", 'c', {}}}, [](CSheetView&, Values& x) { x = {"", "0"}; }, [](CSheetView& v, const Values& x) -> std::string {
                       if (x[0].empty())
                           return "请输入查找内容";
                       // The search begins behind the active cell, and a hit becomes the active
                       // cell, so running the dialog again with the same text moves on to the next
                       // match.
                       if (!FindNext(v.Book(), x[0], On(x[1])))
                           return "找不到匹配的内容";
                       v.ShowActiveCell();
                       return {}; }};
        d[kSheetDispReplaceDlg] = {kSheetDlgReplace, "替换", {{"查找内容:", 'e', {}}, {"替换为:", 'e', {}}, {"区分大小写", 'c', {}}}, [](CSheetView&, Values& x) { x = {"", "", "0"}; }, [](CSheetView& v, const Values& x) -> std::string {
                       if (x[0].empty())
                           return "请输入查找内容";
                       // An empty replacement is allowed and deletes the matches.
                       if (ReplaceAll(v.Book(), x[0], x[1], On(x[2])) == 0)
                           return "找不到匹配的内容";
                       return {}; }};
        d[kSheetDispFormatCellsDlg] = {kSheetDlgFormatCells, "单元格格式", {{"数字格式:", 'x', kFormats}, {"水平对齐:", 'l', kHAlign}, {"垂直对齐:", 'l', kVAlign}, {"自动换行", 'c', {}}, {"字体:", 'x', kFaces}, {"字号:", 'e', {}}, {"粗体", 'c', {}}, {"斜体", 'c', {}}, {"图案:", 'l', kPatterns}, {"图案颜色:", 'l', kColorNames}, {"锁定", 'c', {}}, {"隐藏公式", 'c', {}}}, [](CSheetView& v, Values& x) {
                       const CSheetCellFormat& f = Active(v.Book());
                       x = {f.numberFormat.empty() ? "General" : f.numberFormat, std::to_string(f.hAlign - 1), std::to_string(f.vAlign - 1),
                            Bit(f.bWrap), f.font.name, std::to_string(f.font.size), Bit(f.font.bBold), Bit(f.font.bItalic),
                            std::to_string(std::min<int>(f.pattern, 7)), std::to_string(ColorIndex(f.patternFg)), Bit(f.bLocked),
                            Bit(f.bHidden)}; }, [](CSheetView& v, const Values& x) -> std::string {
                       double size;
                       // The only check that can fail comes before all setters, so an error does
                       // not leave the selection half formatted.
                       if (!ReadNum(x[5], 1, 409, size))
                           return "字号必须在1到409之间";
                       CSheetBook& b = v.Book();
                       // Copied by value before the setters run, so the font kept here does not
                       // depend on what they do to the cell's format.
                       const CSheetFont base = Active(b).font;
                       b.SetNumberFormat(x[0].empty() ? "General" : x[0]);
                       b.SetAlignment(static_cast<short>(Index(x[1]) + 1), On(x[3]), static_cast<short>(Index(x[2]) + 1), 0);
                       // Underline, strikeout and colour have no field in this dialog; they are
                       // carried over from the active cell's font to the whole selection.
                       CSheetFont f = base;
                       f.name = x[4].empty() ? base.name : x[4];
                       f.size = static_cast<short>(size), f.bBold = On(x[6]), f.bItalic = On(x[7]);
                       b.SetFont(f);
                       b.SetPattern(static_cast<short>(Index(x[8])), kColors[Index(x[9])], 0xFFFFFF);
                       b.SetProtection(On(x[10]), On(x[11]));
                       return {}; }};
        d[kSheetDispFormatSheetDlg] = {kSheetDlgSheetFormat, "表页格式", {{"表页名称:", 'e', {}}, {"显示网格线", 'c', {}}, {"显示行标题", 'c', {}}, {"显示列标题", 'c', {}}, {"缺省行高(磅):", 'e', {}}, {"缺省列宽(字符):", 'e', {}}}, [](CSheetView& v, Values& x) {
                       const CSheetSheet& s = v.Book().Sheet();
                       x = {s.Name(), Bit(s.ShowGridLines()), Bit(s.ShowRowHeading()), Bit(s.ShowColHeading()),
                            Num(s.DefRowHeight() / 20.0), Num(s.DefColWidth() / 256.0)}; }, [](CSheetView& v, const Values& x) -> std::string {
                       double h, w;
                       // The length is counted in bytes, so a Chinese character uses more than one
                       // of the 31.
                       if (x[0].empty() || x[0].size() > 31)
                           return "表页名称不能为空，且不能超过31个字节";
                       if (!ReadNum(x[4], 0, 409, h) || !ReadNum(x[5], 0, 255, w))
                           return "行高或列宽不正确";
                       CSheetSheet& s = v.Book().Sheet();
                       s.SetName(x[0]), s.SetShowGridLines(On(x[1])), s.SetShowRowHeading(On(x[2])), s.SetShowColHeading(On(x[3]));
                       // Same units as the single row and column dialogs: twentieths of a point
                       // and 1/256 of a character.
                       s.SetDefRowHeight(static_cast<int>(std::lround(h * 20))), s.SetDefColWidth(static_cast<int>(std::lround(w * 256)));
                       return {}; }};
        return d;
    }();
    return m;
}

// One dialog class for every table entry.
class CSheetFieldDialog : public CDialog
{
public:
    // Builds the dialog template in memory from the field list, one line per field, so a new
    // dialog needs only a table entry.
    CSheetFieldDialog(CSheetView& view, const Spec& spec) : CDialog(spec.id, &view), m_view(view), m_spec(spec)
    {
        m_values.assign(spec.fields.size(), std::string());
        m_tmpl.nID = spec.id;
        m_tmpl.lpszCaption = spec.caption;
        const short rowH = 16;
        short y = 7;
        int k = 0;
        for (const Field& f : spec.fields) {
            // OnInitDialog and OnOK compute the same id from the field's position to find the
            // control again.
            const int id = kSheetDlgField + k++;
            if (f.kind == 'c') {
                m_tmpl.items.push_back(DlgCheckBox(f.label, id, 7, y, 180, 10, WS_TABSTOP));
            } else {
                m_tmpl.items.push_back(DlgLText(f.label, -1, 7, static_cast<short>(y + 2), 70, 8));
                if (f.kind == 'e')
                    m_tmpl.items.push_back(DlgEditText(id, 80, y, 110, 12, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP));
                else
                    m_tmpl.items.push_back(DlgComboBox(id, 80, y, 110, 120, (f.kind == 'x' ? CBS_DROPDOWN : CBS_DROPDOWNLIST) | WS_TABSTOP));
            }
            y = static_cast<short>(y + rowH);
        }
        m_tmpl.items.push_back(DlgDefPushButton("确定", IDOK, 200, 7, 50, 14, WS_TABSTOP));
        m_tmpl.items.push_back(DlgPushButton("取消", IDCANCEL, 200, 25, 50, 14, WS_TABSTOP));
        m_tmpl.cx = 258;
        // The minimum of 46 leaves room for the two buttons, the lower of which ends at 39. One
        // field gives y = 23 and so the minimum; five give y = 87 and a height of 91.
        m_tmpl.cy = static_cast<short>(std::max<int>(y + 4, 46));
        // The template is a member, so it lives as long as the dialog that uses it.
        InitModalIndirect(&m_tmpl, &view);
    }

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // Loading happens when the dialog opens, after the base class call and before the texts
        // are put into the controls.
        m_spec.load(m_view, m_values);
        for (std::size_t i = 0; i < m_spec.fields.size(); ++i) {
            const Field& f = m_spec.fields[i];
            const int id = kSheetDlgField + static_cast<int>(i);
            if (f.kind == 'c') {
                CheckDlgButton(id, On(m_values[i]) ? 1 : 0);
            } else if (f.kind == 'e') {
                SetDlgItemText(id, m_values[i].c_str());
            } else if (auto* cb = static_cast<CComboBox*>(GetDlgItem(id))) {
                // The entries must be added before SetCurSel, which selects by position. An 'x'
                // field gets its text directly, so a font or format missing from the list is still
                // shown.
                for (const auto& it : f.items)
                    cb->AddString(it.c_str());
                if (f.kind == 'l')
                    cb->SetCurSel(Index(m_values[i]));
                else
                    cb->SetWindowText(m_values[i].c_str());
            }
        }
        return TRUE;
    }

    // Gathers all controls into m_values, then lets the applier decide. On an error message the
    // dialog stays open with the user's input intact, since EndDialog is not reached.
    void OnOK() override
    {
        for (std::size_t i = 0; i < m_spec.fields.size(); ++i) {
            const Field& f = m_spec.fields[i];
            const int id = kSheetDlgField + static_cast<int>(i);
            if (f.kind == 'c') {
                m_values[i].assign(1, IsDlgButtonChecked(id) ? '1' : '0');
            } else if (f.kind == 'l') {
                auto* cb = static_cast<CComboBox*>(GetDlgItem(id));
                // GetCurSel returns -1 when nothing is selected; the max turns that into entry 0,
                // so the appliers can index kColors with the result.
                m_values[i] = std::to_string(cb ? std::max(0, cb->GetCurSel()) : 0);
            } else {
                CString s;
                GetDlgItemText(id, s);
                m_values[i] = s.str();
            }
        }
        const std::string err = m_spec.apply(m_view, m_values);
        if (!err.empty()) {
            MessageBox(err.c_str(), m_spec.caption, 0x40 /* information icon */);
            return;
        }
        EndDialog(IDOK);  // the fields were read above
    }

private:
    CSheetView& m_view;
    // Refers to an entry of the static table in Specs, which outlives the dialog.
    const Spec& m_spec;
    DLGTEMPLATEDATA m_tmpl;
    // The one store that loader, controls and applier share, in field order.
    Values m_values;
};

}  // namespace

// One range for the whole process, shared by all views. The print dialog's applier only fills it;
// the caller reads it here after SheetRunDialog has returned S_OK.
CSheetPrintRange& SheetLastPrintRange()
{
    static CSheetPrintRange r;
    return r;
}

// Returns E_INVALIDARG for a command without a dialog and S_FALSE when the dialog ends without OK.
// S_FALSE passes SUCCEEDED, so callers that need to know about a cancel must compare with S_OK.
HRESULT SheetRunDialog(CSheetView& view, DISPID id)
{
    const auto& specs = Specs();
    auto it = specs.find(id);
    if (it == specs.end())
        return E_INVALIDARG;
    CSheetFieldDialog dlg(view, it->second);
    const INT_PTR rc = dlg.DoModal();
    if (rc != IDOK)
        return S_FALSE;
    // The applier has already run inside DoModal, so the new values are in place before the book
    // is marked dirty, the view refreshed and the change reported.
    view.Book().MarkDirty();
    view.Refresh();
    view.Book().NotifyModified();
    return S_OK;
}
