// Writes the report templates from their descriptions: each argument after
// the output folder is "<industry>/<name>.txt" below the description folder,
// written as "<output>/<industry>/<name>.VTS" in the workbook format.
//
// A description is UTF-8 text, one instruction per line, fields separated by
// tabs; "#" starts a comment:
//   size    rows  columns          the table size
//   width   column  width          a column's width (1/256 of a character)
//   center  A1:H1                  centred, wrapped
//   number  C5:D30                 the format "#,##0.00", right-aligned
//   A1      text                   a cell's text
//   C5      =QC("101","年",...)    a formula in display form (stored encoded)
// "--text <in> <out>" writes a UTF-8 text file in the system code page.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "FormulaText.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "SheetBook.h"
#include "SheetValue.h"

namespace {

std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> f;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        f.push_back(line.substr(start, tab - start));
    f.push_back(line.substr(start));
    return f;
}

bool Build(const std::string& source, const std::string& target, std::string& error)
{
    std::ifstream in(source);
    if (!in) {
        error = "cannot read " + source;
        return false;
    }
    CSheetBook book;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> f = Split(line);
        const std::string at = source + ":" + std::to_string(number);
        if (f.size() < 2) {
            error = at + ": no value";
            return false;
        }
        CSheetRange range;
        if (f[0] == "size" && f.size() >= 3) {
            book.Sheet().SetMaxRow(std::stoi(f[1]));
            book.Sheet().SetMaxCol(std::stoi(f[2]));
        } else if (f[0] == "width" && f.size() >= 3) {
            book.Sheet().SetColWidth(std::stoi(f[1]), std::stoi(f[2]));
        } else if ((f[0] == "center" || f[0] == "number") && SheetParseRange(f[1], range)) {
            book.SetSelection(range.row1, range.col1, range.row2, range.col2);
            if (f[0] == "center")
                book.SetAlignment(3, true, 2, 0);
            else {
                book.SetAlignment(4, false, 2, 0);
                book.SetNumberFormat("#,##0.00");
            }
        } else if (SheetParseRange(f[0], range)) {
            const std::string value = mx::FromUtf8(f[1]);
            const bool ok = value[0] == '='
                                ? book.SetFormula(range.row1, range.col1, EncodeFormulaText(value.c_str() + 1).GetString())
                                : book.SetText(range.row1, range.col1, value);
            if (!ok) {
                error = at + ": the cell refuses " + f[1];
                return false;
            }
        } else {
            error = at + ": unknown instruction " + f[0];
            return false;
        }
    }
    book.SetSelection(1, 1, 1, 1);
    book.SetActiveCell(1, 1);
    error = book.Write(mx::FromUtf8(target), kFileVts);
    return error.empty();
}

}  // namespace

int main(int argc, char** argv)
{
    // A text file of ours in the system code page: "--text <in> <out>".
    if (argc == 4 && std::string(argv[1]) == "--text") {
        std::ifstream in(argv[2], std::ios::binary);
        std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::ofstream out(argv[3], std::ios::binary);
        out << mx::FromUtf8(utf8);
        return in && out ? 0 : 1;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: MakeTemplets <descriptions> <output> <industry/name.txt>...\n");
        return 2;
    }
    const std::string from = argv[1], to = argv[2];
    for (int i = 3; i < argc; ++i) {
        std::string rel = argv[i];
        const std::string name = rel.substr(0, rel.size() - 4);
        const std::size_t slash = name.find('/');
        if (slash != std::string::npos)
            mx::CreateDirectories(mx::FromUtf8(to + "/" + name.substr(0, slash)).c_str());
        std::string error;
        if (!Build(from + "/" + rel, to + "/" + name + ".VTS", error)) {
            std::fprintf(stderr, "MakeTemplets: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
