// Test helper of the report engine's tests: runs a command and reads the
// pages of a printed PDF back with poppler, in the system code page.
#pragma once

#include "MxCodePage.h"

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace rpttest {

inline std::string Run(const std::string& cmd)
{
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        pclose(p);
    }
    return out;
}

// Each page's text; the path is in the system code page.
inline std::vector<std::string> PdfPages(const std::string& pdf)
{
    std::string all = mx::FromUtf8(Run("pdftotext -layout '" + mx::ToUtf8(pdf) + "' -"));
    std::vector<std::string> pages;
    std::stringstream ss(all);
    std::string page;
    while (std::getline(ss, page, '\f'))
        pages.push_back(page);
    if (!pages.empty() && pages.back().find_first_not_of(" \n") == std::string::npos)
        pages.pop_back();
    return pages;
}

}  // namespace rpttest
