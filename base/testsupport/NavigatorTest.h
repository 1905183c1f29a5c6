// The fixture of a module navigator's cases (the picture desktops built on
// CImgDlg): a CSetTest whose operator's rights text and start mode are kept
// before each case and put back after it, with the navigator run under a
// script, its images clicked as a user does, the boxes it shows read back,
// and the checks every navigator shares (Enter and Escape do not close it,
// F1 opens its help page, the shell's exported entry runs it). Header only:
// it needs the window test support the navigator tests link.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Help.h"
#include "ImgDlg.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "SetTest.h"
#include "UiApp.h"
#include "UiTest.h"

namespace basetest {

// Clicks the centre of an image of an image window as a user does (the
// pointer moved there first, so that the image lights); r null: a failure
// naming the command looked for.
inline void ClickImageAt(CImgDlg& d, const _RCII* r, UINT nCommand)
{
    ASSERT_NE(nullptr, r) << "no image for " << nCommand;
    const int x = r->x + r->cx / 2, y = r->y + r->cy / 2;
    mx::ui::test::MouseMoveTo(d.m_hWnd, x, y);
    mx::ui::test::MouseClick(d.m_hWnd, x, y);
}

// The command image whose record carries nCommand (null: none).
inline const _RCII* CommandImage(CImgDlg& d, UINT nCommand)
{
    for (int i = 0; i < d.m_nCmdCount; ++i)
        if (d.m_ppCmdImage[i]->nCommand == nCommand)
            return d.m_ppCmdImage[i];
    return nullptr;
}

// Clicks the command image whose record carries nCommand.
inline void ClickCommandImage(CImgDlg& d, UINT nCommand) { ClickImageAt(d, CommandImage(d, nCommand), nCommand); }

// What the noting runners of a module's windows saw: the window and the
// parent it was given, per call, until the test clears it.
template <class Window>
struct CWindowRun
{
    Window window;
    CWnd* pParent;
};
template <class Window>
std::vector<CWindowRun<Window>>& WindowRuns()
{
    static std::vector<CWindowRun<Window>> runs;
    return runs;
}

// A runner for window W that only notes its call (Call: the module's call,
// which carries pParent).
template <auto W, class Call>
int NoteWindowRun(const Call& call)
{
    WindowRuns<decltype(W)>().push_back({W, call.pParent});
    return IDOK;
}

// The noting runners of the windows, to register in place of the module's.
template <class Call, auto W0, decltype(W0)... Ws>
std::map<decltype(W0), int (*)(const Call&)> NotingRunners()
{
    return {{W0, &NoteWindowRun<W0, Call>}, {Ws, &NoteWindowRun<Ws, Call>}...};
}

// How many windows the case's command ran since the last call, each checked
// to be the case's window (c.window) with the parent it should have: the
// navigator for a modeless one (c.bModeless), none else. Clears the runs.
template <class Case>
int WindowsOpened(const Case& c, CWnd& navigator)
{
    auto& runs = WindowRuns<decltype(c.window)>();
    int n = 0;
    for (const auto& r : runs) {
        EXPECT_EQ(static_cast<int>(c.window), static_cast<int>(r.window)) << c.nCommand;
        EXPECT_EQ(c.bModeless ? &navigator : nullptr, r.pParent) << c.nCommand;
        ++n;
    }
    runs.clear();
    return n;
}

// The picture desktop's frame: a background picture of cx by cy, the
// window fitted to it (6 wider and 15 higher: its border and caption), the
// title.
inline void ExpectTheDesktopFrame(CWnd& d, HBITMAP hBackground, int cx, int cy, const char* lpszTitle)
{
    ASSERT_NE(nullptr, hBackground);
    BITMAP bm{};
    ::GetObject(hBackground, sizeof bm, &bm);
    EXPECT_EQ(cx, bm.bmWidth);
    EXPECT_EQ(cy, bm.bmHeight);
    CRect rc;
    d.GetWindowRect(&rc);
    EXPECT_EQ(cx + 6, rc.Width());
    EXPECT_EQ(cy + 15, rc.Height());
    CString title;
    d.GetWindowText(title);
    EXPECT_STREQ(lpszTitle, title.GetString());
}

// An image's picture: a strip of two frames (normal and lit), each the
// image's size.
inline void ExpectTwoFrameStrip(const _RCII* r, HBITMAP hStrip)
{
    ASSERT_NE(nullptr, hStrip);
    BITMAP strip{};
    ::GetObject(hStrip, sizeof strip, &strip);
    EXPECT_EQ(2 * r->cx, strip.bmWidth);
    EXPECT_EQ(r->cy, strip.bmHeight);
}

// Lights the image under (x, y) and keeps the window's picture as lpszPng
// in the output folder.
inline void RenderLit(CWnd& d, int x, int y, const char* lpszPng = "Navigator.png")
{
    mx::ui::test::MouseMoveTo(d.m_hWnd, x, y);
    mx::ui::PumpMessages();
    EXPECT_TRUE(mx::ui::test::RenderToPng(d.m_hWnd, (mx::ui::test::OutputFolder() + "/" + lpszPng).c_str()));
}

// The shell's command reaches the navigator Nav by the name the library
// exports: a navigator without a parent, ended by its exit command.
template <class Nav>
void ExpectTheShellEntryRuns(const char* lpszLibrary, const char* lpszEntry, WPARAM exitCommand)
{
    HMODULE lib = ::LoadLibrary(lpszLibrary);
    ASSERT_NE(nullptr, lib) << lpszLibrary;
    auto entry = reinterpret_cast<INT_PTR (*)()>(::GetProcAddress(lib, lpszEntry));
    ASSERT_NE(nullptr, entry) << lpszEntry;
    bool shown = false;
    mx::ui::test::SetDialogScript(Nav::IDD, [&](CWnd* d) {
        shown = dynamic_cast<Nav*>(d) != nullptr && d->GetParent() == nullptr;
        d->SendMessage(WM_COMMAND, exitCommand);
    });
    EXPECT_EQ(IDOK, entry());
    EXPECT_TRUE(shown);
}

// Nav: the module's thin navigator class (its IDD, a constructor taking the
// parent); kExitCommand: the command (WPARAM) its exit image sends. A
// derived fixture registers its window runners in SetUpNavigator and puts
// the real ones back in TearDownNavigator.
template <class Nav, WPARAM kExitCommand = Nav::ID_EXIT>
class CNavigatorTest : public CSetTest
{
protected:
    virtual void SetUpNavigator() {}
    // Runs after the dialog scripts are cleared, before the rights come back.
    virtual void TearDownNavigator() {}

    void SetUpSet() final
    {
        mx::ui::InitApplication();
        // Rights from the operator's rights text, neither launcher mode.
        m_savedMode = g_lpArgument;
        g_lpArgument = nullptr;
        m_savedRights = g_lpLogonUserInfo->lpszAuth;
        SetUpNavigator();
    }
    void TearDownSet() final
    {
        mx::ui::test::ClearDialogScripts();
        TearDownNavigator();
        if (g_lpLogonUserInfo) {
            std::copy(m_savedRights.begin(), m_savedRights.end(), g_lpLogonUserInfo->lpszAuth);
            g_lpArgument = m_savedMode;
        }
    }

    void SetRight(int n, bool granted) { g_lpLogonUserInfo->lpszAuth[n - 1] = granted ? 'Y' : 'N'; }

    // Runs the navigator; the script acts, then the exit command ends it.
    INT_PTR Run(const std::function<void(Nav&)>& script, bool exit = true)
    {
        Nav dlg(nullptr);
        mx::ui::test::SetDialogScript(Nav::IDD, [&](CWnd* d) {
            mx::ui::PumpMessages();
            script(dlg);
            if (exit && ::IsWindow(d->m_hWnd))
                d->SendMessage(WM_COMMAND, kExitCommand);
        });
        return dlg.DoModal();
    }

    // The texts of the boxes shown since the last call, joined by '|'.
    std::string NewBoxes(const mx::CMessageBoxResponder& r)
    {
        std::string s;
        for (size_t i = m_nBoxesSeen; i < r.Boxes().size(); ++i)
            s += (s.empty() ? "" : "|") + std::string(r.Boxes()[i].text.GetString());
        m_nBoxesSeen = r.Boxes().size();
        return s;
    }

    // Runs the navigator to its close box: Enter, Escape, OK and Cancel
    // leave it open (then the script acts on it, still open), the close
    // box ends it; returns what DoModal returned (Cancel).
    INT_PTR RunToTheCloseBox(const std::function<void(Nav&)>& script = {})
    {
        return Run(
            [&](Nav& d) {
                mx::ui::test::PressKey(d.m_hWnd, VK_RETURN);
                mx::ui::test::PressKey(d.m_hWnd, VK_ESCAPE);
                d.SendMessage(WM_COMMAND, IDOK);
                d.SendMessage(WM_COMMAND, IDCANCEL);
                mx::ui::PumpMessages();
                EXPECT_TRUE(::IsWindowVisible(d.m_hWnd));
                if (script)
                    script(d);
                d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
            },
            false);
    }

    // F1 on the navigator shows the help window at the page.
    static void ExpectF1Opens(Nav& d, const char* page)
    {
        HELPINFO info{};
        info.cbSize = sizeof info;
        EXPECT_TRUE(d.SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)));
        EXPECT_NE(nullptr, mx::ui::test::HelpWindow());
        EXPECT_EQ(page, mx::ui::test::HelpPage());
    }
    // The same on a navigator of its own, the help closed before and after.
    void ExpectF1Opens(const char* page)
    {
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
        Run([&](Nav& d) { ExpectF1Opens(d, page); });
        ::WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    }

    void ExpectTheShellEntryRunsIt(const char* lpszLibrary, const char* lpszEntry)
    {
        ExpectTheShellEntryRuns<Nav>(lpszLibrary, lpszEntry, kExitCommand);
    }

private:
    size_t m_nBoxesSeen = 0;
    const char* m_savedMode = nullptr;
    std::string m_savedRights;
};

}  // namespace basetest
