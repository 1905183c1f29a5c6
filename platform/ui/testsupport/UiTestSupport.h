// Shared set-up of every window test: one Qt application per test program,
// the folders of kept output and temporary files, texts read back from
// windows, and the desktop clipboard as another program uses it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "MxMessageBox.h"
#include "UiApp.h"
#include "UiTest.h"
#include "Wnd.h"

// The Qt application of the test program, made on the first call.
void EnsureUiApp();

// A file in the folder of kept output (mx::ui::test::OutputFolder()).
std::string OutPath(const std::string& name);
// A file in the test program's temporary folder ($MX_TEST_TMP, else /tmp).
std::string TmpPath(const std::string& name);
// A folder of kept output, or of temporary files, made when missing.
std::string OutDir(const std::string& name);
std::string TmpDir(const std::string& name);

// The text of a window, or of a dialog's item, in the system code page.
std::string WindowText(HWND hWnd);
std::string ItemText(HWND hDlg, int nID);
inline std::string WindowText(const CWnd* pWnd) { return WindowText(pWnd->m_hWnd); }
inline std::string ItemText(const CWnd* pDlg, int nID) { return ItemText(pDlg->m_hWnd, nID); }

// CF_TEXT on the desktop clipboard as a program reads it (the bytes before
// the NUL), and put there as another program does; both in the system code
// page. Putting fails the test when a clipboard call fails.
std::string ClipboardText();
void PutClipboardText(const std::string& gb);

// A key pressed and released as the keyboard gives it: through the window
// system to the window that holds the keyboard (an open drop-down list, else
// the active window), the shortcut check first, so that Qt's own popups act
// on it as on a real key. VK_ESCAPE, VK_RETURN, VK_TAB, the arrows and VK_F4.
void KeyboardPress(UINT nVirtKey);

// Answers the next print dialog of Qt's own (the one CPrintDialog shows
// when no common-dialog answer is set) as the user does, once it opens:
// with a file name (system code page), "Print to File" chosen and that
// name typed; without one, Print on what the dialog offers.
void AnswerPrintDialog(const std::string& fileGb);

// This test program started again as a later copy of the program under test:
// it runs the one (disabled) case lpszCase ("Suite.DISABLED_Name") with the
// environment entry "NAME=value" added, and is waited for on the event loop,
// so that a first copy in this process answers it meanwhile. Its exit
// status; -100 when it could not start or did not end by itself.
int RunCaseAsLaterCopy(const char* lpszCase, const std::string& envEntry);

// The fixture of window tests: the application before each test, no dialog
// script left behind after it.
class CUiTest : public ::testing::Test
{
protected:
    void SetUp() override { EnsureUiApp(); }
    void TearDown() override { mx::ui::test::ClearDialogScripts(); }
};
