// What every book shares by kind: the four book formats (which figures a
// book shows beside money, by the names the chart and the combos use) and
// the kinds of a book's rows. Books list their formats and row kinds by
// these, never by their own copies of the names.
#pragma once

#include <cstring>

namespace mx::books {

// The book formats, in the order the chart, the combos and the prints
// number them (0 to 3).
enum class EBookFormat {
    Money,            // 金额式
    QuantityMoney,    // 数量金额式
    ForeignMoney,     // 外币金额式
    QuantityForeign,  // 数量外币式
};

struct CBookFormatKind
{
    EBookFormat eFormat;
    const char* pszName;  // as Code's book-format text and the combos hold it
    bool bQuantity;       // quantities shown
    bool bForeign;        // foreign amounts shown
};

inline constexpr CBookFormatKind kBookFormats[] = {
    {EBookFormat::Money, "金额式", false, false},
    {EBookFormat::QuantityMoney, "数量金额式", true, false},
    {EBookFormat::ForeignMoney, "外币金额式", false, true},
    {EBookFormat::QuantityForeign, "数量外币式", true, true},
};
inline constexpr int kBookFormatCount = static_cast<int>(sizeof kBookFormats / sizeof kBookFormats[0]);

constexpr const CBookFormatKind& BookFormat(EBookFormat f) { return kBookFormats[static_cast<int>(f)]; }
constexpr int BookFormatIndex(EBookFormat f) { return static_cast<int>(f); }
// The format of that number; null outside 0..3.
constexpr const CBookFormatKind* BookFormatAt(int nIndex)
{
    return nIndex >= 0 && nIndex < kBookFormatCount ? &kBookFormats[nIndex] : nullptr;
}
// The format of that name; null for any other text (an empty one included).
inline const CBookFormatKind* FindBookFormat(const char* pszName)
{
    for (const CBookFormatKind& f : kBookFormats)
        if (pszName && std::strcmp(f.pszName, pszName) == 0)
            return &f;
    return nullptr;
}

// The kinds of a book's rows.
enum class EBookRow {
    Opening,     // 上年结转, 期初余额, 月初余额, 昨日余额
    Line,        // one voucher line
    DayTotal,    // 本日合计
    MonthTotal,  // 本月合计
    YearToDate,  // 本年累计 (the multi-column ledger's 本月累计)
};

}  // namespace mx::books
