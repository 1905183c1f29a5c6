// What the cashier's tests share: a print run to the PDF printer read back
// as text, and the page drawn as a PNG beside the case's other pictures.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "UiTest.h"

namespace cashiertest {

inline std::string PdfText(const std::string& pdf)
{
    std::string text;
    FILE* f = ::popen(("pdftotext -layout '" + pdf + "' -").c_str(), "r");
    if (!f)
        return text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    return text;
}

// Runs print (the PDF printer answering the print dialog) into a folder of
// its own, draws its first page as <png>.png and answers the PDF's text;
// empty when nothing was printed.
inline std::string PrintedText(const std::function<void()>& print, const std::string& png)
{
    namespace t = mx::ui::test;
    const std::string folder = mx::ToUtf8(t::OutputFolder()) + "/print-" + png;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("MX_PRINT_FOLDER", folder.c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    print();
    ::unsetenv("MX_PRINT_FOLDER");
    t::SetCommonDialogAnswer(nullptr);
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    if (pdf.empty())
        return {};
    const std::string out = mx::ToUtf8(t::OutputFolder()) + "/" + png;
    if (std::system(("pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + out + "'").c_str()) != 0)
        return {};
    return PdfText(pdf);
}

}  // namespace cashiertest
