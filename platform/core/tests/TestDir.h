// A fresh folder under $MX_TEST_TMP for one test, as a system string.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "MxFile.h"
#include "MxPath.h"

inline CString MakeTestDir(const char* tag)
{
    const char* base = std::getenv("MX_TEST_TMP");
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir = std::string(base && *base ? base : "/tmp") + "/" + tag + "_" +
                      (info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("x")) + "_" +
                      std::to_string(::getpid());
    const CString sys = mx::SysPath(dir);
    mx::CreateDirectories(sys);
    return sys;
}

// Writes bytes to a file by system name.
inline void PutFile(const CString& name, const std::string& bytes) { ASSERT_TRUE(mx::WriteFile(name, bytes)); }
inline std::string GetFile(const CString& name)
{
    std::string s;
    mx::ReadFile(name, s);
    return s;
}
