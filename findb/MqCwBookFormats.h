// The four book formats an account's books can take: the texts Code's
// sBookType holds, which figures each shows beside money, and their numbers.
// Every layer that writes, offers or reads the texts (the chart rules, the
// combos, the model sets, the books) reads them here, never its own copy.
#pragma once

#include <cstring>

namespace mqcw {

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
    const char* pszName;  // as Code's sBookType and the combos hold it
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
constexpr const char* BookFormatName(EBookFormat f) { return BookFormat(f).pszName; }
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
// The format that shows those kinds beside money.
constexpr const CBookFormatKind& BookFormatOf(bool bQuantity, bool bForeign)
{
    for (const CBookFormatKind& f : kBookFormats)
        if (f.bQuantity == bQuantity && f.bForeign == bForeign)
            return f;
    return kBookFormats[0];
}

}  // namespace mqcw
