// A window's print and export as the user gets them: 打印 (50000) to the
// virtual printer's PDF read back by pdftotext (its first page also as a PNG
// beside it), 输出 (50020) to a workbook read back by openpyxl.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "MxCodePage.h"
#include "UiTest.h"

namespace auxtest {

inline std::string Output(const std::string& command)
{
    std::string text;
    FILE* f = ::popen(command.c_str(), "r");
    if (!f)
        return text;
    char buf[4096];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;)
        text.append(buf, n);
    ::pclose(f);
    return text;
}

// The printed pages' text (UTF-8); "" when no PDF was written.
inline std::string PrintedText(CWnd* w, const std::string& folder)
{
    namespace t = mx::ui::test;
    std::filesystem::remove_all(mx::ToUtf8(folder));
    std::filesystem::create_directories(mx::ToUtf8(folder));
    ::setenv("MX_PRINT_FOLDER", mx::ToUtf8(folder).c_str(), 1);
    t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
    w->SendMessage(WM_COMMAND, 50000);
    t::SetCommonDialogAnswer(nullptr);
    ::unsetenv("MX_PRINT_FOLDER");
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    if (pdf.empty())
        return std::string();
    Output("pdftoppm -png -r 50 -f 1 -l 1 '" + pdf + "' '" + folder + "/page'");
    return Output("pdftotext -layout '" + pdf + "' -");
}

// The dark pixels the first printed page of folder's PDF shows inside the
// box of its first word that contains word (UTF-8), rendered at 144 dpi (two
// pixels a point); -1 when there is no such word or page. A word a
// clip hides is in the page's text but inks nothing.
inline int PrintedWordInk(const std::string& folder, const std::string& word)
{
    std::string pdf;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".pdf")
            pdf = e.path().string();
    if (pdf.empty())
        return -1;
    const std::string boxes = Output("pdftotext -bbox -f 1 -l 1 '" + pdf + "' -");
    double box[4] = {0, 0, 0, 0};
    bool found = false;
    for (size_t at = boxes.find("<word "); !found && at != std::string::npos; at = boxes.find("<word ", at + 1)) {
        const size_t close = boxes.find('>', at), end = boxes.find("</word>", at);
        if (close == std::string::npos || end == std::string::npos)
            break;
        if (boxes.substr(close + 1, end - close - 1).find(word) == std::string::npos)
            continue;
        const char* const keys[] = {"xMin=\"", "yMin=\"", "xMax=\"", "yMax=\""};
        for (int k = 0; k < 4; ++k) {
            const size_t v = boxes.find(keys[k], at);
            box[k] = v < close ? std::atof(boxes.c_str() + v + std::strlen(keys[k])) : 0;
        }
        found = true;
    }
    if (!found)
        return -1;
    const std::string stem = mx::ToUtf8(folder) + "/ink";
    Output("pdftoppm -r 144 -f 1 -l 1 '" + pdf + "' '" + stem + "'");
    std::string ppm;
    for (const auto& e : std::filesystem::directory_iterator(mx::ToUtf8(folder)))
        if (e.path().extension() == ".ppm")
            ppm = e.path().string();
    FILE* f = ppm.empty() ? nullptr : std::fopen(ppm.c_str(), "rb");
    if (!f)
        return -1;
    char magic[3] = {};
    int w = 0, h = 0, max = 0;
    const bool head = std::fscanf(f, "%2s %d %d %d", magic, &w, &h, &max) == 4 && std::fgetc(f) != EOF;
    std::vector<unsigned char> rgb(head && w > 0 && h > 0 ? size_t(w) * size_t(h) * 3 : 0);
    const bool read = !rgb.empty() && std::fread(rgb.data(), 1, rgb.size(), f) == rgb.size();
    std::fclose(f);
    if (!read || std::string(magic) != "P6")
        return -1;
    int ink = 0;
    for (int y = std::max(0, int(2 * box[1])); y < std::min(h, int(2 * box[3]) + 1); ++y)
        for (int x = std::max(0, int(2 * box[0])); x < std::min(w, int(2 * box[2]) + 1); ++x) {
            const unsigned char* p = &rgb[(size_t(y) * size_t(w) + size_t(x)) * 3];
            ink += p[0] < 160 && p[1] < 160 && p[2] < 160;
        }
    return ink;
}

// The exported workbook's first sheet, a line per row, cells joined by "|"
// (UTF-8); "" when no workbook was written.
inline std::string ExportedCells(CWnd* w, const std::string& book)
{
    namespace t = mx::ui::test;
    std::filesystem::remove(mx::ToUtf8(book));
    t::SetCommonDialogAnswer([&](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f)
            return IDCANCEL;
        f->m_chosen = {CString(book.c_str())};
        f->m_ofn.nFilterIndex = 1;
        return IDOK;
    });
    w->SendMessage(WM_COMMAND, 50020);
    t::SetCommonDialogAnswer(nullptr);
    if (!std::filesystem::exists(mx::ToUtf8(book)))
        return std::string();
    return Output("/usr/bin/python3 -c \"import sys, openpyxl\nws = "
                  "openpyxl.load_workbook(sys.argv[1]).worksheets[0]\nfor row in ws.iter_rows(values_only=True): "
                  "print('|'.join('' if v is None else str(v) for v in row))\" '" +
                  book + "' 2>&1");
}

// A window printed and exported: each text in the printed pages and in the
// workbook (GB18030 texts).
inline void ExpectPrintedAndExported(CWnd* w, const std::string& base, const std::vector<std::string>& printed,
                                     const std::vector<std::string>& exported)
{
    const std::string text = PrintedText(w, base + "print");
    ASSERT_FALSE(text.empty()) << base;
    for (const std::string& want : printed)
        EXPECT_NE(text.find(mx::ToUtf8(want.c_str())), std::string::npos) << want << "\n"
                                                                          << text;
    const std::string cells = ExportedCells(w, base + ".xlsx");
    ASSERT_FALSE(cells.empty()) << base;
    for (const std::string& want : exported)
        EXPECT_NE(cells.find(mx::ToUtf8(want.c_str())), std::string::npos) << want << "\n"
                                                                           << cells;
}

}  // namespace auxtest
