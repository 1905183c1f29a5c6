// Shared fixture of the page engine's tests: the window layer started
// offscreen, a fresh layout, a recording device context, message boxes
// answered from a queue, and a small table built in one call.
#pragma once

#include "MxMessageBox.h"
#include "QpStateInt.h"
#include "UiApp.h"
#include "UiTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace qptest {

// The texts drawn on a recorded page, in drawing order.
inline std::vector<std::string> DrawnTexts(const CDC& dc)
{
    std::vector<std::string> out;
    for (const std::string& r : dc.GetRecord()) {
        size_t q = r.find('"');
        if (q != std::string::npos && (r.rfind("TextOut", 0) == 0 || r.rfind("DrawText", 0) == 0))
            out.push_back(r.substr(q + 1, r.size() - q - 2));
    }
    return out;
}

inline bool Drawn(const CDC& dc, const std::string& text)
{
    for (const std::string& t : DrawnTexts(dc))
        if (t == text)
            return true;
    return false;
}

// A temporary folder of the test program, made when missing.
inline std::string TestDir(const char* lpszName) { return ::TmpDir(lpszName); }

class QpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        QPFreeAll();
        QPInitAll();
        mx::qp::State().nErrorNo = 0;
        DisableShowError();
        m_dc.CreateRecordingDC(800, 1100);
    }

    void TearDown() override { QPFreeAll(); }

    // A table of nRows rows and the given column widths (0.1 mm) on one
    // horizontal page, laid out left to right with gaps of 18; cell (r, c)
    // reads "r<r>c<c>".
    void MakeTable(int nRows, const std::vector<int>& widths)
    {
        m_cells.clear();
        for (int r = 0; r < nRows; ++r)
            for (size_t c = 0; c < widths.size(); ++c)
                m_cells.push_back("r" + std::to_string(r) + "c" + std::to_string(c));
        m_ptrs.clear();
        for (std::string& s : m_cells)
            m_ptrs.push_back(s.data());
        RemoveColumnStruct();
        AddAHPage();
        SetSPInCurPage(0);
        int x = 2;
        for (size_t c = 0; c < widths.size(); ++c) {
            std::string title = "列" + std::to_string(c);
            InsertCol(x, x + widths[c], widths[c], 1, title.c_str(), widths[c] / 20, 0, static_cast<int>(c));
            x += widths[c] + 18;
        }
        SetRecords(m_ptrs.empty() ? nullptr : m_ptrs.data(), nRows);
    }

    CDC m_dc;
    std::vector<std::string> m_cells;
    std::vector<char*> m_ptrs;
};

}  // namespace qptest
