// The number key filter of the payroll grids' in-cell edits.
#include "GzNumberKeys.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

#include "MxWinUser.h"

namespace {

HWND g_hEdit = nullptr;
// The edit's own window procedure, to which NumberKeysProc passes on what it lets through.
WNDPROC g_pfnNext = nullptr;
int g_nLeast = 0, g_nGreatest = 0;

LRESULT NumberKeysProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC next = g_pfnNext;
    if (message != WM_CHAR || wParam == VK_BACK || !::IsWindowVisible(hWnd))
        return ::CallWindowProc(next, hWnd, message, wParam, lParam);
    char buf[201] = {};
    ::GetWindowText(hWnd, buf, sizeof buf);
    std::string text(buf);
    DWORD from = 0, to = 0;
    ::SendMessage(hWnd, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
    // The selection is cut to the text that was read, at most 200 characters, and b is never below
    // a, so the replace stays in range.
    const size_t a = std::min<size_t>(from, text.size()), b = std::max(a, std::min<size_t>(to, text.size()));
    // Builds the text as it would be after the key: "12" with the 2 selected and 5 typed gives
    // "15", which bounds of 1 to 20 let through; with the caret at the end it gives "125", which
    // they refuse.
    text.replace(a, b - a, 1, static_cast<char>(wParam));
    const bool digit = wParam >= '0' && wParam <= '9';
    const bool minus = wParam == '-' && a == 0;
    // A lone "-" reads as 0, so it passes only when 0 lies within the bounds.
    const long n = std::atol(text.c_str());
    if ((digit || minus) && n >= g_nLeast && n <= g_nGreatest)
        return ::CallWindowProc(next, hWnd, message, wParam, lParam);
    ::SendMessage(hWnd, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(""));
    return 0;
}

}  // namespace

void GzFilterNumberKeys(int nLeast, int nGreatest)
{
    HWND focus = ::GetFocus();
    char cls[16] = {};
    // Class names compare without letter case, as the window system's do.
    if (!focus || !::GetClassName(focus, cls, sizeof cls) || ::strcasecmp(cls, "Edit") != 0)
        return;
    g_nLeast = nLeast;
    g_nGreatest = nGreatest;
    // Installing again would make NumberKeysProc its own next procedure and its calls would never
    // end.
    if (g_hEdit == focus)
        return;
    GzStopNumberKeys();
    g_pfnNext = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(focus, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&NumberKeysProc)));
    g_hEdit = focus;
}

void GzStopNumberKeys()
{
    HWND focus = ::GetFocus();
    if (!g_hEdit || g_hEdit != focus)
        return;
    ::SetWindowLongPtr(focus, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnNext));
    g_hEdit = nullptr;
    g_pfnNext = nullptr;
}

// A null handle is ruled out first, as it would otherwise match g_hEdit while no filter is
// installed.
bool GzFiltersNumberKeys(HWND hWnd) { return hWnd && hWnd == g_hEdit; }
