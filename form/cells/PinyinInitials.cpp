// Pinyin initials of GB2312 characters by the table of level-1 code
// boundaries, the initials form of a text and the filter that narrows the
// drop-down list by typed initials.
#include <algorithm>
#include <iterator>

#include "MxCodePage.h"
#include "PinyinComboBox.h"

namespace {

// The first level-1 character of each initial (啊 芭 擦 搭 蛾 发 噶 哈 击 喀 垃
// 妈 拿 哦 啪 期 然 撒 塌 挖 昔 压 匝); the last boundary starts z.
constexpr WORD kBoundaries[23] = {0xB0A1, 0xB0C5, 0xB2C1, 0xB4EE, 0xB6EA, 0xB7A2, 0xB8C1, 0xB9FE,
                                  0xBBF7, 0xBFA6, 0xC0AC, 0xC2E8, 0xC4C3, 0xC5B6, 0xC5BE, 0xC6DA,
                                  0xC8BB, 0xC8F6, 0xCBFA, 0xCDDA, 0xCEF4, 0xD1B9, 0xD4D1};
constexpr char kLetters[] = "abcdefghjklmnopqrstwxyz";

}  // namespace

char CPinyinComboBox::InitialOf(WORD wCode)
{
    if (wCode < kBoundaries[0])
        return 'z';
    // The last boundary at or below the code names its letter.
    const WORD* it = std::upper_bound(std::begin(kBoundaries), std::end(kBoundaries), wCode);
    return kLetters[it - std::begin(kBoundaries) - 1];
}

CString CPinyinComboBox::GetInitials(LPCSTR pszText)
{
    std::string_view s(pszText ? pszText : "");
    std::string out;
    for (size_t i = 0; i < s.size();) {
        const size_t len = mx::CharLen(s.data() + i, s.size() - i);
        if (len == 1)
            out += s[i];
        else if (len == 2)
            out += InitialOf(static_cast<WORD>(static_cast<BYTE>(s[i]) << 8 | static_cast<BYTE>(s[i + 1])));
        else
            out += 'z';  // a four-byte character lies outside GB2312
        i += len;
    }
    mx::MakeLowerAscii(out);
    return CString(out.c_str());
}

BOOL CPinyinComboBox::MatchesInitials(LPCSTR pszInitials, LPCSTR pszTyped)
{
    std::string_view initials(pszInitials ? pszInitials : "");
    std::string_view typed(pszTyped ? pszTyped : "");
    return initials.substr(0, typed.size()) == typed ? TRUE : FALSE;
}

CString CPinyinComboBox::LowerTyped(LPCSTR pszTyped)
{
    std::string_view typed(pszTyped ? pszTyped : "");
    size_t end = 0;
    for (int n = 0; n < 256 && end < typed.size(); ++n)
        end = mx::NextChar(typed, end);
    std::string s(typed.substr(0, end));
    mx::MakeLowerAscii(s);
    return CString(s.c_str());
}
