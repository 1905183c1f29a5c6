// Shared set-up of the control-library tests: the Qt application, a host
// window that mixes in the command processor and records the commands it
// receives, and the quick exit the window layer needs at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "MxDialog.h"
#include "Process.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"

inline void EnsureUiApp() { mx::ui::InitApplication(); }

inline std::string OutPath(const std::string& name) { return mx::ui::test::OutputFolder() + "/" + name; }

// A result window with the command processor mixed in, as the module
// windows have it.
class CHostDialog : public CMxResultDialog, public CProcess
{
public:
    CHostDialog(UINT nID, CWnd* pParent) : CMxResultDialog(nID, pParent), CProcess(this) {}
    std::vector<UINT> m_commands;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (ProcessWindowProc(message, wParam, lParam))
            return 0;
        if (message == WM_COMMAND)
            m_commands.push_back(LOWORD(wParam));
        return CMxResultDialog::WindowProc(message, wParam, lParam);
    }
    bool Got(UINT nID) const { return std::find(m_commands.begin(), m_commands.end(), nID) != m_commands.end(); }
};

// The window layer's temporary drawing-object wrappers are not yet safe to
// destroy at process exit; the program ends once its results are known.
class QuickExitEnvironment : public ::testing::Environment
{
public:
    void TearDown() override
    {
        std::fflush(stdout);
        std::fflush(stderr);
        std::_Exit(::testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
    }
};
inline ::testing::Environment* const g_quickExit = ::testing::AddGlobalTestEnvironment(new QuickExitEnvironment);
