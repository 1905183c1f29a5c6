// Guards the exporter against a filter that starts the wrong writer, a failed
// writer reported as success, an old file lost before (or when) a write fails,
// temporaries left behind, and header groups misread (a group at x = 0, two
// groups side by side, a group of three).
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <set>

#include "GridExportSupport.h"
#include "MxOs.h"
#include "MxPath.h"

namespace {

std::set<std::string> FilesIn(const std::string& gbDir)
{
    std::set<std::string> names;
    if (DIR* d = opendir(mx::OsPath(gbDir).c_str())) {
        while (dirent* e = readdir(d))
            if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                names.insert(e->d_name);  // temporaries beside a target start with a dot
        closedir(d);
    }
    return names;
}

// A folder of the test's temporary files, emptied of what an earlier run left.
std::string FreshDir(const std::string& name)
{
    const std::string dir = TmpDir(name);
    for (const std::string& f : FilesIn(dir))
        ::unlink(mx::OsPath(dir + "/" + f).c_str());
    return dir;
}

void Flat(CGridHost& h) { h.FillFlat({"科目", "金额"}, {{DATATYPE_STR, {"现金"}}, {DATATYPE_CURRENCY, {"1.5"}}}); }

// Each filter of each mode starts its writer: the file's first bytes and the
// memo file beside a table show which one ran.
TEST(GridToFile, EachFilterStartsItsWriter)
{
    struct Case
    {
        bool window;
        DWORD nFilter;
        std::string magic;
        const char* sibling;
    };
    const Case cases[] = {
        {false, 1, std::string("SQLite format 3\0", 16), nullptr},
        {false, 2, "科目      金额\r\n", nullptr},
        {false, 3, "PK", nullptr},
        {false, 4, "<html>", nullptr},
        {false, 5, "\x03", ".FPT"},
        {false, 6, "\x03", ".DBT"},
        {true, 1, "PK", nullptr},
        {true, 2, "科目      金额\r\n", nullptr},
        {true, 3, "<html>", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + " " + std::to_string(c.nFilter));
        CGridHost h;
        Flat(h);
        const std::string dir = FreshDir("filters" + std::to_string(c.window) + std::to_string(c.nFilter));
        const std::string path = dir + "/out.dat";
        CGridToFile x(&h.m_grid, c.window ? &h.m_host : nullptr);
        ASSERT_TRUE(ExportTo(x, path, c.nFilter));
        EXPECT_EQ(x.GetFileType(), static_cast<int>(c.nFilter));
        EXPECT_EQ(Slurp(path).substr(0, c.magic.size()), c.magic);
        std::set<std::string> expected = {"out.dat"};
        if (c.sibling)
            expected.insert(std::string("out") + c.sibling);
        EXPECT_EQ(FilesIn(dir), expected);
    }
}

// Cancelling, or a filter no writer has, writes nothing and keeps the file.
TEST(GridToFile, CancelOrUnknownFilterLeavesTheFileAlone)
{
    struct Case
    {
        bool window;
        const char* answer;
        DWORD nFilter;
    };
    const Case cases[] = {{false, "", 1}, {true, "", 1}, {false, "x", 0}, {false, "x", 7}, {true, "x", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window) + " " + std::to_string(c.nFilter));
        CGridHost h;
        Flat(h);
        const std::string path = TmpPath("kept.txt");
        Spit(path, "old");
        CGridToFile x(&h.m_grid, c.window ? &h.m_host : nullptr);
        EXPECT_FALSE(ExportTo(x, c.answer[0] ? path : std::string(), c.nFilter));
        EXPECT_EQ(Slurp(path), "old");
    }
}

// A write that fails (the rename over the target, or the temporary file that
// cannot be made) makes CreateFileA answer FALSE; the old file and its memo
// file stay as they were and no temporary is left.
TEST(GridToFile, FailingWriterAnswersFalseAndKeepsTheOldFile)
{
    static int failures = 0;
    const mx::OsTable failRename = {nullptr, nullptr, nullptr, nullptr, nullptr,
                                    [](const char*, const char*) { ++failures, errno = EACCES; return -1; }, nullptr};
    const mx::OsTable failOpen = {[](const char* p, int f, mode_t m) {
                                      if (f & O_CREAT) {
                                          ++failures, errno = ENOSPC;
                                          return -1;
                                      }
                                      return ::open(p, f, m);
                                  },
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    struct Mode
    {
        const char* label;
        const mx::OsTable* table;
    };
    for (const Mode mode : {Mode{"rename", &failRename}, Mode{"open", &failOpen}}) {
        for (bool window : {false, true}) {
            for (DWORD nFilter = 1; nFilter <= (window ? 3u : 6u); ++nFilter) {
                // The SQLite and workbook libraries make their files themselves.
                if (mode.table == &failOpen && ((!window && (nFilter == 1 || nFilter == 3)) || (window && nFilter == 1)))
                    continue;
                SCOPED_TRACE(std::string(mode.label) + " " + std::to_string(window) + " " + std::to_string(nFilter));
                CGridHost h;
                Flat(h);
                const std::string dir = FreshDir(std::string("fail") + mode.label + std::to_string(window) + std::to_string(nFilter));
                const std::string path = dir + "/old.dbf";
                Spit(path, "old table");
                Spit(dir + "/old.FPT", "old memo");
                Spit(dir + "/old.DBT", "old memo");
                CGridToFile x(&h.m_grid, window ? &h.m_host : nullptr);
                failures = 0;
                mx::SetOsTable(mode.table);
                const BOOL r = ExportTo(x, path, nFilter);
                mx::SetOsTable(nullptr);
                EXPECT_FALSE(r);
                EXPECT_GT(failures, 0);
                EXPECT_EQ(Slurp(path), "old table");
                EXPECT_EQ(Slurp(dir + "/old.FPT"), "old memo");
                EXPECT_EQ(Slurp(dir + "/old.DBT"), "old memo");
                EXPECT_EQ(FilesIn(dir), (std::set<std::string>{"old.dbf", "old.FPT", "old.DBT"}));
            }
        }
    }
}

TEST(GridToFile, TargetInAMissingFolderAnswersFalse)
{
    for (DWORD nFilter = 1; nFilter <= 6; ++nFilter) {
        SCOPED_TRACE(nFilter);
        CGridHost h;
        Flat(h);
        CGridToFile x(&h.m_grid, nullptr);
        mx::CMessageBoxResponder boxes([](const CString&) {});  // the database writer says why
        boxes.Push(IDOK);
        EXPECT_FALSE(ExportTo(x, TmpPath("no-such-folder/out.dat"), nFilter));
    }
}

// Column titles under header groups, seen in the database's column names,
// which also carry the group title the rule skipped.
TEST(GridToFile, ColumnTitlesUnderHeaderGroups)
{
    struct Case
    {
        const char* label;
        std::vector<TitleCellDef> titles;
        size_t nCols;
        const char* names;
    };
    const Case cases[] = {
        {"flat", {{"a", "甲", 0, 0, 60, 20}, {"b", "乙", 60, 0, 120, 20}}, 2, "ID,甲,乙"},
        {"group at 0",
         {{"g", "收入", 0, 0, 120, 20}, {"a", "基本", 0, 20, 60, 40}, {"b", "津贴", 60, 20, 120, 40}, {"c", "扣款", 120, 0, 180, 40}},
         3,
         "ID,收入（基本）,津贴,扣款"},
        {"group of three",
         {{"p", "科目", 0, 0, 50, 40},
          {"g", "借方", 50, 0, 200, 20},
          {"a", "金额", 50, 20, 100, 40},
          {"b", "数量", 100, 20, 150, 40},
          {"c", "单价", 150, 20, 200, 40},
          {"d", "余额", 200, 0, 260, 40}},
         5,
         "ID,科目,借方（金额）,数量,单价,余额"},
        {"two groups side by side",
         {{"g1", "借方", 0, 0, 120, 20},
          {"a1", "金额", 0, 20, 60, 40},
          {"b1", "数量", 60, 20, 120, 40},
          {"g2", "贷方", 120, 0, 240, 20},
          {"a2", "金额", 120, 20, 180, 40},
          {"b2", "数量", 180, 20, 240, 40}},
         4,
         "ID,借方（金额）,数量,贷方（金额）,数量2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CGridHost h;
        h.Fill(c.titles, std::vector<ColumnDef>(c.nCols, ColumnDef{DATATYPE_STR, {"x"}}));
        CGridToFile x(&h.m_grid, nullptr);
        const std::string path = TmpPath("titles.db");
        ASSERT_TRUE(ExportTo(x, path, 1));
        EXPECT_EQ(RunSqlite(path, "SELECT group_concat(name, ',') FROM pragma_table_info('titles');\n"), U(c.names) + "\n");
    }
}

// The group state: a title cell opens a group when the next cell lies under
// it, and cells inside the span answer TRUE; x = 0 is a group like any other.
TEST(GridToFile, IsUnderChildHeadKeepsAGroupAtZero)
{
    CGridHost h;
    h.Fill({{"g", "收入", 0, 0, 120, 20}, {"a", "基本", 0, 20, 60, 40}, {"b", "津贴", 60, 20, 120, 40}, {"c", "扣款", 120, 0, 180, 40}},
           std::vector<ColumnDef>(3, ColumnDef{DATATYPE_STR, {}}));
    CGridToFile x(&h.m_grid, nullptr);
    h.m_grid.SetOpFocus(TRUE);
    EXPECT_FALSE(x.m_bInGroup);
    EXPECT_TRUE(x.IsUnderChildHead(0));
    EXPECT_TRUE(x.m_bInGroup);
    EXPECT_EQ(x.m_nGroupLeft, 0);
    EXPECT_EQ(x.m_nGroupRight, 120);
    EXPECT_TRUE(x.IsUnderChildHead(2));   // inside the span
    EXPECT_FALSE(x.IsUnderChildHead(3));  // beside it, and no cell after it
    EXPECT_FALSE(x.IsUnderChildHead(9));  // no such cell
    h.m_grid.SetOpFocus(FALSE);
}

TEST(GridToFile, ConstructorsAndSetters)
{
    CGridToFile plain;
    EXPECT_EQ(plain.m_strMoney, CString("￥"));
    EXPECT_EQ(plain.m_pGrid, nullptr);
    EXPECT_EQ(plain.GetFileType(), 0);
    CGridHost h;
    CGridToFile hosted(&h.m_grid, &h.m_host);
    EXPECT_TRUE(hosted.m_strMoney.IsEmpty());
    hosted.SetFileName("明细账");
    hosted.SetXlsFormatMoney("$");
    const CGridToFile copy = hosted;
    EXPECT_EQ(copy.m_pGrid, &h.m_grid);
    EXPECT_EQ(copy.m_pParentWnd, &h.m_host);
    EXPECT_EQ(copy.m_strFileName, CString("明细账"));
    EXPECT_EQ(copy.m_strMoney, CString("$"));
}

}  // namespace
