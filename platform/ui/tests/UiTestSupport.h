// Shared set-up of the window-layer tests: one Qt application per test
// program, a responder for message boxes and the folder of kept output.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "MxMessageBox.h"
#include "UiApp.h"
#include "UiTest.h"

inline void EnsureUiApp() { mx::ui::InitApplication(); }

inline std::string OutPath(const std::string& name) { return mx::ui::test::OutputFolder() + "/" + name; }

inline std::string TmpPath(const std::string& name)
{
    const char* t = std::getenv("MX_TEST_TMP");
    return std::string(t ? t : "/tmp") + "/" + name;
}
