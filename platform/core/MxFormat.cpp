// Placeholder formatter over vsnprintf; replaced by the Windows-rules engine.
#include "MxFormat.h"

#include <cstdio>
#include <vector>

namespace mx {

std::string FormatV(const char* format, va_list args)
{
    va_list ap;
    va_copy(ap, args);
    int n = vsnprintf(nullptr, 0, format, ap);
    va_end(ap);
    if (n <= 0)
        return std::string();
    std::string s(static_cast<size_t>(n), '\0');
    vsnprintf(s.data(), s.size() + 1, format, args);
    return s;
}

std::string Format(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string s = FormatV(format, ap);
    va_end(ap);
    return s;
}

int FormatBuf(char* buffer, std::size_t nSize, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    std::string s = FormatV(format, ap);
    va_end(ap);
    if (nSize) {
        std::size_t n = s.size() < nSize - 1 ? s.size() : nSize - 1;
        s.copy(buffer, n);
        buffer[n] = '\0';
    }
    return static_cast<int>(s.size());
}

}  // namespace mx
