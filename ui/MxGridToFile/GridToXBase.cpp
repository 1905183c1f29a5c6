// The dBase III and FoxPro 2 tables: a .dbf with one field per grid column
// and one record per row, and its memo file (.DBT or .FPT) beside it. One
// algorithm; the two formats differ by one row of the table below.
#include <cstdint>
#include <string>
#include <vector>

#include "GridToFileInt.h"
#include "MxClock.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxGrid.h"
#include "MxMessageBox.h"

namespace mx::gridfile {
namespace {

void PutLE(std::string& s, size_t at, std::uint64_t v, int n)
{
    for (int i = 0; i < n; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutBE(std::string& s, size_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * (3 - i))) & 0xFF);
}

// What sets one xBase format apart.
struct XBaseFormat
{
    BYTE byVersionMemo;  // version byte of a table with a memo field
    int nYearBase;       // the header's year byte is the year minus this
    const char* pszMemoExt;
    std::uint32_t nBlockSize;
    std::uint32_t nFirstBlock;  // blocks of the memo file's header
    int nMaxFields;
    void (*memoBlock)(std::string& memo, const std::string& text);  // the memo's bytes before padding
    void (*memoHeader)(std::string& memo, std::uint32_t nNextFree, std::uint32_t nBlockSize);
};

// FoxPro: block type 1 and the length (text + CR LF) big-endian, then text, CR LF.
void FoxMemoBlock(std::string& memo, const std::string& text)
{
    std::string head(8, '\0');
    PutBE(head, 0, 1);
    PutBE(head, 4, static_cast<std::uint32_t>(text.size() + 2));
    memo += head + text + "\r\n";
}
void FoxMemoHeader(std::string& memo, std::uint32_t nNextFree, std::uint32_t nBlockSize)
{
    PutBE(memo, 0, nNextFree);
    PutBE(memo, 4, nBlockSize);
}

// dBase III: the text ended by two 0x1A bytes, no block header.
void DB3MemoBlock(std::string& memo, const std::string& text) { memo += text + "\x1A\x1A"; }
void DB3MemoHeader(std::string& memo, std::uint32_t nNextFree, std::uint32_t nBlockSize)
{
    PutLE(memo, 0, nNextFree, 4);
    PutLE(memo, 4, nBlockSize, 2);
}

const XBaseFormat kFoxPro = {0xF5, 2000, ".FPT", 64, 8, 255, FoxMemoBlock, FoxMemoHeader};
const XBaseFormat kDBase = {0x83, 1900, ".DBT", 512, 1, 128, DB3MemoBlock, DB3MemoHeader};

// The memo file as it is built: blocks of the format's size, each memo in
// as many blocks as it needs.
struct MemoFile
{
    const XBaseFormat& fmt;
    std::string bytes;
    std::uint32_t nNext;
    explicit MemoFile(const XBaseFormat& f) : fmt(f), bytes(f.nFirstBlock * f.nBlockSize, '\0'), nNext(f.nFirstBlock) {}
    // Stores a memo and answers the block it starts at.
    std::uint32_t Add(const std::string& text)
    {
        const std::uint32_t at = nNext;
        fmt.memoBlock(bytes, text);
        const size_t pad = (fmt.nBlockSize - bytes.size() % fmt.nBlockSize) % fmt.nBlockSize;
        bytes.append(pad, '\0');
        nNext = static_cast<std::uint32_t>(bytes.size() / fmt.nBlockSize);
        return at;
    }
    std::string Finish()
    {
        fmt.memoHeader(bytes, nNext, fmt.nBlockSize);
        return bytes + '\x1A';
    }
};

// A value in a field of n bytes: cut (never inside a character) or padded.
std::string Left(const std::string& v, size_t n)
{
    std::string s = CutBytes(v, n);
    return s.append(n - s.size(), ' ');
}
// A number right-aligned; one that does not fit is shown as asterisks, as
// xBase programs do, rather than cut into another number.
std::string Right(const std::string& v, size_t n) { return v.size() > n ? std::string(n, '*') : std::string(n - v.size(), ' ') + v; }

// One field kind by grid column type: descriptor and value.
struct FieldKind
{
    short nType;
    char chLetter;
    BYTE byLength;
    BYTE byDecimals;
    std::string (*value)(CMxGrid& g, LONG r, LONG c, MemoFile& memo);
};

std::string FText(CMxGrid& g, LONG r, LONG c, MemoFile&) { return Left(CellText(g, r, c).str(), 20); }
std::string FInt(CMxGrid& g, LONG r, LONG c, MemoFile&) { return Right(mx::Format("%d", CellInt(g, r, c)), 11); }
std::string FBool(CMxGrid& g, LONG r, LONG c, MemoFile&) { return CellBool(g, r, c) ? "T" : "F"; }
std::string FFloat(CMxGrid& g, LONG r, LONG c, MemoFile&) { return Right(mx::Format("%.5f", CellDouble(g, r, c)), 20); }
std::string FDate(CMxGrid& g, LONG r, LONG c, MemoFile&)
{
    const DateParts d = SplitDate(CellText(g, r, c).str());
    return Left(d.year + d.month + d.day, 8);
}
std::string FMoney(CMxGrid& g, LONG r, LONG c, MemoFile&)
{
    std::int64_t v = 0;
    ParseAmount(CellText(g, r, c), &v);  // a text that is no amount is written as 0
    std::string s(8, '\0');
    PutLE(s, 0, static_cast<std::uint64_t>(v), 8);
    return s;
}
std::string FMemo(CMxGrid& g, LONG r, LONG c, MemoFile& memo)
{
    return Right(mx::Format("%u", memo.Add(CellText(g, r, c).str())), 10);
}

// Pictures and blobs have no field; fonts, colours and lists are texts.
const FieldKind kFieldKinds[] = {
    {DATATYPE_STR, 'C', 20, 0, FText},
    {DATATYPE_INT, 'N', 11, 0, FInt},
    {DATATYPE_BOOL, 'L', 1, 0, FBool},
    {DATATYPE_FLOAT, 'N', 20, 5, FFloat},
    {DATATYPE_DATE, 'D', 8, 0, FDate},
    {DATATYPE_CURRENCY, 'Y', 8, 0, FMoney},
    {DATATYPE_MEMO, 'M', 10, 0, FMemo},
    {DATATYPE_ENUM, 'C', 20, 0, FText},
    {DATATYPE_FONT, 'C', 20, 0, FText},
    {DATATYPE_COLOR, 'C', 20, 0, FText},
};

const FieldKind* KindOf(short nType)
{
    for (const FieldKind& k : kFieldKinds)
        if (k.nType == nType)
            return &k;
    return nullptr;
}

// A field name of at most 10 bytes that no earlier field has (ASCII case
// ignored): a number is appended within the 10 bytes when it is taken.
std::string UniqueName(const std::string& title, const std::vector<std::string>& taken)
{
    auto used = [&](const std::string& n) {
        for (const std::string& t : taken)
            if (CompareNoCase(t, n) == 0)
                return true;
        return false;
    };
    std::string name = CutBytes(title, 10);
    for (int k = 1; used(name); ++k) {
        const std::string suffix = std::to_string(k);
        name = CutBytes(title, 10 - suffix.size()) + suffix;
    }
    return name;
}

struct Field
{
    const FieldKind* kind;
    LONG nCol;
};

BOOL WriteXBase(CGridToFile& x, const XBaseFormat& fmt)
{
    CMxGrid& g = *x.m_pGrid;
    const std::vector<ColumnTitle> titles = ReadColumnTitles(x);
    std::vector<Field> fields;
    std::vector<std::string> names;
    std::string descriptors;
    bool bMemo = false;
    size_t nRecord = 1;
    for (LONG c = 0; c < static_cast<LONG>(titles.size()); ++c) {
        const FieldKind* k = KindOf(g.GetFieldType(c));
        if (!k)
            continue;
        names.push_back(UniqueName(TitleOrUndefined(titles[c].strTitle).str(), names));
        std::string d(32, '\0');
        d.replace(0, names.back().size(), names.back());
        d[11] = k->chLetter;
        d[16] = static_cast<char>(k->byLength);
        d[17] = static_cast<char>(k->byDecimals);
        descriptors += d;
        nRecord += k->byLength;
        bMemo = bMemo || k->nType == DATATYPE_MEMO;
        fields.push_back({k, c});
    }
    if (static_cast<int>(fields.size()) > fmt.nMaxFields) {
        AfxMessageBox(mx::Format("表格有%d列，超过此格式的%d个字段，不能输出!", static_cast<int>(fields.size()), fmt.nMaxFields).c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    const LONG nRows = g.GetRowCount();
    const SYSTEMTIME now = mx::Now();
    std::string table(32, '\0');
    table[0] = static_cast<char>(bMemo ? fmt.byVersionMemo : 0x03);
    table[1] = static_cast<char>(now.wYear - fmt.nYearBase);
    table[2] = static_cast<char>(now.wMonth);
    table[3] = static_cast<char>(now.wDay);
    PutLE(table, 4, static_cast<std::uint32_t>(nRows > 0 ? nRows : 0), 4);
    PutLE(table, 8, 32 * fields.size() + 33, 2);
    PutLE(table, 10, nRecord, 2);
    table[29] = 0x7A;  // code page 936, so readers decode the Chinese texts
    table += descriptors + '\x0D';
    MemoFile memo(fmt);
    table.reserve(table.size() + nRecord * static_cast<size_t>(nRows > 0 ? nRows : 0) + 1);
    for (LONG r = 0; r < nRows; ++r) {
        table += ' ';
        for (const Field& f : fields)
            table += f.kind->value(g, r, f.nCol, memo);
    }
    table += '\x1A';
    return ReplaceFiles({{x.m_strPathName, table}, {SiblingFile(x.m_strPathName, fmt.pszMemoExt), memo.Finish()}});
}

}  // namespace
}  // namespace mx::gridfile

BOOL CGridToDBase::CreateFileA() { return mx::gridfile::WriteXBase(*this, mx::gridfile::kDBase); }

BOOL CGridToFoxPro::CreateFileA() { return mx::gridfile::WriteXBase(*this, mx::gridfile::kFoxPro); }
