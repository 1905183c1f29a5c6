// The small pieces the payroll's reads and writes build their statements
// with: printf into a CString, the open wage set's id for a "%d", and a
// read cell as a number.
#pragma once

#include <cstdlib>
#include <string>

#include "CString.h"
#include "GzGlobals.h"

namespace gzsql {

CString Fmt(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline int Set() { return static_cast<int>(g_lWageSetId); }

inline LONG ToLong(const std::string& s) { return static_cast<LONG>(std::atol(s.c_str())); }

}  // namespace gzsql
