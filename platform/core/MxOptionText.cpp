// The reader of "KEY=value;" option texts (see MxOptionText.h).
#include "MxOptionText.h"

#include <cassert>

#include "MxCodePage.h"

namespace mx {

namespace {

// Spaces and tabs are never trail bytes of a character, so trimming the ends
// byte-wise cannot split one.
std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// End of the item starting at pos: the next ';' (with KeepDoubled, the next
// ';' not followed by another), or the end of the text.
std::size_t ItemEnd(std::string_view s, std::size_t pos, OptionSplit split)
{
    for (;;) {
        const std::size_t end = FindChar(s, ';', pos);
        if (end == std::string_view::npos)
            return s.size();
        if (split != OptionSplit::KeepDoubled || end + 1 >= s.size() || s[end + 1] != ';')
            return end;
        pos = end + 2;
    }
}

}  // namespace

std::optional<std::string> FindOption(std::string_view options, std::string_view key, OptionSplit split)
{
    const std::string_view want = Trim(key);
    assert(!want.empty() && "an option key names something");
    std::size_t pos = 0;
    while (pos < options.size()) {
        const std::size_t end = ItemEnd(options, pos, split);
        assert(end >= pos && end <= options.size());
        const std::string_view item = options.substr(pos, end - pos);
        const std::size_t eq = FindChar(item, '=');
        if (eq != std::string_view::npos && CompareNoCase(Trim(item.substr(0, eq)), want) == 0)
            return std::string(Trim(item.substr(eq + 1)));
        pos = end + 1;
    }
    return std::nullopt;
}

std::string OptionValue(std::string_view options, std::string_view key, OptionSplit split)
{
    return FindOption(options, key, split).value_or(std::string());
}

bool IsYesOption(std::string_view value)
{
    const std::string_view v = Trim(value);
    for (const char* yes : {"1", "TRUE", "YES", "Y"})
        if (CompareNoCase(v, yes) == 0)
            return true;
    return false;
}

}  // namespace mx
