// Shared set-up of the control-library tests (beside the window tests'
// own UiTestSupport): a host window that mixes in the command processor and records the commands it
// receives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MxDialog.h"
#include "Process.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"
#include "UiTestSupport.h"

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
