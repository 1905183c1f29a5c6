// printf-style formatting with the Windows C runtime's rules, which the
// system's texts and files rely on: `l` means 32 bits (LONG), `I64` and `ll`
// mean 64 bits, %e/%E/%g/%G write at least three exponent digits
// ("1.000000E+005"), exact halves round away from zero ("%.2f" of 0.125 is
// "0.13"), a NULL %s prints "(null)", %S and %ls take UTF-16 text, and %n is
// refused (its pointer is skipped, nothing written). Widths count bytes.
// Numbers are always written in the C locale, whatever the global locale.
#pragma once

#include <cstdarg>
#include <string>

#include "MxExport.h"

namespace mx {

MX_API std::string FormatV(const char* format, va_list args);
MX_API std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// sprintf into a caller buffer of nSize bytes, always NUL-terminated, never
// written past nSize; returns the untruncated length.
MX_API int FormatBuf(char* buffer, std::size_t nSize, const char* format, ...) __attribute__((format(printf, 3, 4)));

// The value of a hexadecimal digit of either case, or -1 for any other byte.
inline int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

}  // namespace mx
