// The wizard pages' small helpers, shared by the pages and the kinds' page-1
// hooks.
#pragma once

#include <cstdio>
#include <string>

#include "CString.h"
#include "MxCodePage.h"
#include "MxWinTypes.h"

class CWnd;

namespace setup {

CString ItemText(const CWnd* page, UINT id);
std::string Trimmed(const CString& s);
// An information beep and box.
void Inform(const char* text);
// A box's length limit in bytes.
void Limit(CWnd* page, UINT id, int bytes);

// Copies a text into a fixed field, cut on a character boundary.
template <std::size_t N>
void Put(char (&field)[N], const std::string& text)
{
    const std::string cut = mx::CutBytes(text, N - 1);
    std::snprintf(field, N, "%s", cut.c_str());
}

}  // namespace setup
