#include "GzSqlText.h"

#include <cstdarg>

namespace gzsql {

CString Fmt(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    CString s;
    s.FormatV(format, args);
    va_end(args);
    return s;
}

}  // namespace gzsql
