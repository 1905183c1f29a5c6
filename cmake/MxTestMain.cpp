// The main of every test program: makes the case's own temporary, registry
// and home folders ($MX_TEST_TMP, $CORVENDA_REGISTRY, $CORVENDA_HOME, set by
// CTest per case) before GoogleTest runs, so that cases of one program can
// run side by side without seeing each other's files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

int main(int argc, char** argv)
{
    for (const char* var : {"MX_TEST_TMP", "CORVENDA_REGISTRY", "CORVENDA_HOME"}) {
        const char* dir = std::getenv(var);
        std::error_code ec;
        if (dir && *dir)
            std::filesystem::create_directories(dir, ec);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
