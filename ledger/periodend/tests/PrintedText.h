// The period-end tests' reading of a print: the virtual printer's PDF in a
// folder of its own, read back with pdftotext.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "UiTest.h"

namespace termdealtest {

namespace t = mx::ui::test;

// Runs print, which goes to the virtual printer's PDF in a folder of its
// own, and answers the PDF's text (UTF-8).
inline std::string PrintedText(const char* name, const std::function<void()>& print)
{
    const std::string folder = mx::ToUtf8(t::OutputFolder() + "/" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    print();
    t::SetCommonDialogAnswer(nullptr);
    ::unsetenv("MX_PRINT_FOLDER");
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    if (pdf.empty())
        return "";
    std::string text;
    FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
    if (!f)
        return "";
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    return text;
}

}  // namespace termdealtest
