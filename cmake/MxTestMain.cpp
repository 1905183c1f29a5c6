// The main of every test program: makes the case's own temporary, registry
// and home folders ($MX_TEST_TMP, $CORVENDA_REGISTRY, $CORVENDA_HOME, set by
// CTest per case) before GoogleTest runs, so that cases of one program can
// run side by side without seeing each other's files. What the case's last
// run left in its temporary folder goes first (its files are named by
// process, so they would pile up run after run); only a folder this main
// marked as a case's is emptied, never one a person named by hand, and only
// by the case's own process, not by the copies of the program it starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    const char* tmp = std::getenv("MX_TEST_TMP");
    const char* cleared = std::getenv("MX_TEST_TMP_CLEARED");
    if (tmp && *tmp && (!cleared || std::string(cleared) != tmp)) {
        const std::filesystem::path marker = std::filesystem::path(tmp) / ".mx-test-case";
        std::error_code ec;
        if (std::filesystem::exists(marker, ec))
            std::filesystem::remove_all(tmp, ec);
        std::filesystem::create_directories(tmp, ec);
        std::ofstream(marker).put('\n');
        setenv("MX_TEST_TMP_CLEARED", tmp, 1);
    }
    for (const char* var : {"MX_TEST_TMP", "CORVENDA_REGISTRY", "CORVENDA_HOME"}) {
        const char* dir = std::getenv(var);
        std::error_code ec;
        if (dir && *dir)
            std::filesystem::create_directories(dir, ec);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
