// Shared set-up of the export tests: a grid control hosted in a window and
// filled from a table of columns under a header of named title cells, the
// save dialog answered with a path and a filter, files read whole and Debian's
// Python run as the independent reader of what the writers wrote.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CommonDialogs.h"
#include "GridToFile.h"
#include "MxCodePage.h"
#include "MxFile.h"
#include "MxGrid.h"
#include "MxLibrary.h"
#include "UiTestSupport.h"

// One title cell of the header: its name, caption and rectangle.
struct TitleCellDef
{
    const char* name;
    const char* caption;
    LONG left, top, right, bottom;
};

// One grid column: its type and the texts of its cells, row by row.
struct ColumnDef
{
    short type;
    std::vector<std::string> cells;
};

// A grid control in a hidden host window, made by class id as hosts make it.
class CGridHost
{
public:
    CGridHost()
    {
        EnsureUiApp();
        static HMODULE lib = LoadLibrary("MxGrid.ocx");
        EXPECT_NE(lib, nullptr);
        EXPECT_TRUE(m_host.CreateEx(0, nullptr, "宿主", WS_POPUP, CRect(0, 0, 800, 400), nullptr, 0));
        EXPECT_TRUE(m_grid.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 780, 380), &m_host, 1001));
    }
    ~CGridHost()
    {
        m_grid.DestroyWindow();
        m_host.DestroyWindow();
    }
    // The header (title cells in list order), then the columns and rows.
    void Fill(const std::vector<TitleCellDef>& titles, const std::vector<ColumnDef>& cols)
    {
        m_grid.SetOpFocus(TRUE);
        for (const TitleCellDef& t : titles) {
            EXPECT_TRUE(m_grid.AddGridTitleCell(t.name, t.left, t.top, t.right, t.bottom)) << t.name;
            m_grid.SetGridTitleCellCaption(t.name, t.caption);
        }
        m_grid.SetOpFocus(FALSE);
        size_t rows = 0;
        for (const ColumnDef& c : cols)
            rows = std::max(rows, c.cells.size());
        m_grid.SetColCount(static_cast<LONG>(cols.size()));
        m_grid.SetRowCount(static_cast<LONG>(rows));
        for (size_t c = 0; c < cols.size(); ++c) {
            m_grid.SetFieldType(static_cast<LONG>(c), cols[c].type);
            for (size_t r = 0; r < cols[c].cells.size(); ++r)
                m_grid.SetCellText(static_cast<LONG>(r), static_cast<LONG>(c), cols[c].cells[r].c_str());
        }
    }
    // A header of one plain title per column, side by side, 60 wide.
    void FillFlat(const std::vector<std::string>& titles, const std::vector<ColumnDef>& cols)
    {
        std::vector<TitleCellDef> defs;
        m_names.clear();
        for (size_t i = 0; i < titles.size(); ++i)
            m_names.push_back("T" + std::to_string(i));
        for (size_t i = 0; i < titles.size(); ++i)
            defs.push_back({m_names[i].c_str(), titles[i].c_str(), static_cast<LONG>(60 * i), 0, static_cast<LONG>(60 * i + 60), 20});
        Fill(defs, cols);
    }
    CWnd m_host;
    CMxGrid m_grid;

private:
    std::vector<std::string> m_names;
};

// Answers the next save dialog with path and filter index (nothing when
// path is empty: the dialog is cancelled).
inline void AnswerSaveDialog(const std::string& path, DWORD nFilter)
{
    mx::ui::test::SetCommonDialogAnswer([path, nFilter](CCommonDialog* d) -> INT_PTR {
        auto* f = dynamic_cast<CFileDialog*>(d);
        if (!f || path.empty())
            return IDCANCEL;
        f->m_chosen = {CString(path.c_str())};
        f->m_ofn.nFilterIndex = nFilter;
        return IDOK;
    });
}

// Runs the exporter with the dialog answered; its result.
inline BOOL ExportTo(CGridToFile& x, const std::string& path, DWORD nFilter)
{
    AnswerSaveDialog(path, nFilter);
    const BOOL r = x.CreateFileA();
    mx::ui::test::SetCommonDialogAnswer(nullptr);
    return r;
}

inline std::string Slurp(const std::string& gbPath)
{
    std::string s;
    mx::ReadFile(gbPath.c_str(), s);
    return s;
}

inline void Spit(const std::string& gbPath, const std::string& data) { ASSERT_TRUE(mx::WriteFile(gbPath.c_str(), data)); }

// A file name in single quotes for the shell, as UTF-8.
inline std::string ShellArg(const std::string& gb)
{
    std::string out = "'";
    for (char c : mx::ToUtf8(gb))
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs a Python script (system text, written as UTF-8) of Debian's
// interpreter with the file as its argument and answers what it printed
// (UTF-8); the test fails when it fails.
inline std::string RunPython(const std::string& script, const std::string& gbFile)
{
    const std::string py = TmpPath("reader.py"), out = TmpPath("reader.out");
    {
        std::ofstream f(py);
        f << mx::ToUtf8(script);
    }
    const std::string cmd = "/usr/bin/python3 '" + py + "' " + ShellArg(gbFile) + " > '" + out + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(rc, 0) << ss.str();
    return ss.str();
}

// The same with the sqlite3 shell: statements on the database file.
inline std::string RunSqlite(const std::string& gbFile, const std::string& sqlUtf8)
{
    const std::string sql = TmpPath("query.sql"), out = TmpPath("query.out");
    {
        std::ofstream f(sql);
        f << sqlUtf8;
    }
    const std::string cmd = "sqlite3 -batch " + ShellArg(gbFile) + " < '" + sql + "' > '" + out + "' 2>&1";
    const int rc = std::system(cmd.c_str());
    std::ifstream in(out, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(rc, 0) << ss.str();
    return ss.str();
}

// The expected text of a reader, written in the sources' system text.
inline std::string U(const char* gb) { return mx::ToUtf8(gb); }
