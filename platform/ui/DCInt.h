// Private to the window layer: what the CDC sources (DC.cpp, DCText.cpp)
// share beyond GdiInt.h.
#pragma once

#include <string>

namespace mx::ui {

// printf into a text of at most 511 bytes: the lines of a recording DC.
std::string Fmt(const char* f, ...) __attribute__((format(printf, 1, 2)));

}  // namespace mx::ui
