// Writing texts into the fixed text fields of the voucher module's records.
#pragma once

namespace mx::certific {

// Copies a text into a fixed field without splitting a character.
void CopyField(char* pField, int nSize, const char* lpszText);

}  // namespace mx::certific
