// The text table and the web page: a header of column titles, then one line
// (one table row) per grid row with each cell's value by its column type.
#include <string>
#include <vector>

#include "GridToFileInt.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxGrid.h"

namespace mx::gridfile {
namespace {

// How one column type reads as text in the text table and the web page.
// Types without a row (pictures, blobs) give an empty field.
struct TextKind
{
    short nType;
    std::string (*value)(CMxGrid& g, LONG r, LONG c);
};

std::string AsText(CMxGrid& g, LONG r, LONG c) { return CellText(g, r, c).str(); }
std::string AsInt(CMxGrid& g, LONG r, LONG c) { return mx::Format("%d", CellInt(g, r, c)); }
std::string AsBool(CMxGrid& g, LONG r, LONG c) { return CellBool(g, r, c) ? "TRUE" : "FALSE"; }
std::string AsFloat(CMxGrid& g, LONG r, LONG c) { return mx::Format("%f", CellDouble(g, r, c)); }

const TextKind kTextKinds[] = {
    {DATATYPE_STR, AsText},
    {DATATYPE_INT, AsInt},
    {DATATYPE_BOOL, AsBool},
    {DATATYPE_FLOAT, AsFloat},
    {DATATYPE_DATE, AsText},
    {DATATYPE_CURRENCY, AsText},
    {DATATYPE_MEMO, AsText},
    {DATATYPE_ENUM, AsText},
    {DATATYPE_FONT, AsText},
    {DATATYPE_COLOR, AsText},
};

// The web page writes an empty text as one space and money with its mark.
std::string HtmlText(CMxGrid& g, LONG r, LONG c)
{
    std::string v = AsText(g, r, c);
    return v.empty() ? " " : v;
}
std::string HtmlMoney(CMxGrid& g, LONG r, LONG c)
{
    std::string v = AsText(g, r, c);
    return "￥" + (v.empty() ? std::string("0.00") : v);
}

const TextKind kHtmlKinds[] = {
    {DATATYPE_STR, HtmlText},
    {DATATYPE_INT, AsInt},
    {DATATYPE_BOOL, AsBool},
    {DATATYPE_FLOAT, AsFloat},
    {DATATYPE_DATE, AsText},
    {DATATYPE_CURRENCY, HtmlMoney},
    {DATATYPE_MEMO, AsText},
    {DATATYPE_ENUM, AsText},
    {DATATYPE_FONT, AsText},
    {DATATYPE_COLOR, AsText},
};

template <size_t N>
std::string ValueOf(const TextKind (&kinds)[N], short nType, CMxGrid& g, LONG r, LONG c)
{
    for (const TextKind& k : kinds)
        if (k.nType == nType)
            return k.value(g, r, c);
    return std::string();
}

std::vector<short> ColumnTypes(CMxGrid& g)
{
    std::vector<short> types;
    for (LONG c = 0, n = g.GetColCount(); c < n; ++c)
        types.push_back(g.GetFieldType(c));
    return types;
}

// Texts of the page, escaped for HTML and converted to UTF-8.
std::string Html(const std::string& gb)
{
    std::string out;
    for (char ch : ToUtf8(gb)) {
        switch (ch) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += ch;
        }
    }
    return out;
}

}  // namespace
}  // namespace mx::gridfile

using namespace mx::gridfile;

// Titles separated by six spaces; each value padded to its title's width plus
// six (a longer value is written whole). GB18030 text, lines end in CR LF.
BOOL CGridToText::CreateFileA()
{
    CMxGrid& g = *m_pGrid;
    const std::vector<ColumnTitle> titles = ReadColumnTitles(*this);
    ResetGroup();
    std::string out;
    std::vector<size_t> widths;
    for (size_t c = 0; c < titles.size(); ++c) {
        const std::string t = TitleOrUndefined(titles[c].strTitle).str();
        out += t;
        out += c + 1 < titles.size() ? "      " : "";
        widths.push_back(t.size() + 6);
    }
    out += "\r\n";
    const std::vector<short> types = ColumnTypes(g);
    for (LONG r = 0, nRows = g.GetRowCount(); r < nRows; ++r) {
        for (size_t c = 0; c < types.size(); ++c) {
            std::string v = ValueOf(kTextKinds, types[c], g, r, static_cast<LONG>(c));
            if (v.size() < widths[c])
                v.append(widths[c] - v.size(), ' ');
            out += v;
        }
        out += "\r\n";
    }
    return ReplaceFiles({{m_strPathName, out}});
}

// The whole page built in memory: a table with one header cell per column
// and one row per grid row, every text escaped, UTF-8 with its charset.
BOOL CGridToHtml::CreateFileA()
{
    CMxGrid& g = *m_pGrid;
    const std::vector<ColumnTitle> titles = ReadColumnTitles(*this);
    ResetGroup();
    const std::vector<short> types = ColumnTypes(g);
    const std::string td = mx::Format("<td width='%d%%'>", types.empty() ? 100 : static_cast<int>(100 / types.size()));
    std::string out = "<html> \r\n<head> \r\n<meta http-equiv='Content-Type' content='text/html; charset=utf-8'> \r\n"
                      "<title>depart</title> \r\n</head> \r\n<body> \r\n<table border='1' width='100%'> \r\n";
    for (const ColumnTitle& t : titles)
        out += td + Html(TitleOrUndefined(t.strTitle).str()) + "</td> \r\n";
    for (LONG r = 0, nRows = g.GetRowCount(); r < nRows; ++r) {
        out += "<tr> \r\n";
        for (size_t c = 0; c < types.size(); ++c) {
            out += td + Html(ValueOf(kHtmlKinds, types[c], g, r, static_cast<LONG>(c))) + "</td> \r\n";
        }
        out += "</tr> \r\n";
    }
    out += "</table>  \r\n</body> \r\n</html> \r\n";
    return ReplaceFiles({{m_strPathName, out}});
}
