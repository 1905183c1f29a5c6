// What the ODBC side of the page engine needs of the rest of it, in plain
// standard types: the ODBC headers' Windows-like names clash with the
// platform's, so the two never meet in one file.
#pragma once

#include <cstddef>
#include <string>

namespace mx::qp::odbcside {

int Error(int nCode);
void ClearRows();
void AddRow(std::string row);
// Sets the row count and rows on the page after a fetch; answers the count.
int FinishFetch();
// The byte length of the longest start of s within n bytes that ends on a
// character boundary.
size_t CutLen(const std::string& s, size_t n);

}  // namespace mx::qp::odbcside
