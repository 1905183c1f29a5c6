// The help window: the system's own help pages (HTML under resources/help)
// shown in one modeless window per process, reached through one map from
// help context ids to pages, with the WinHelp and HtmlHelp entries.
#pragma once

#include "CString.h"
#include "MxWinUser.h"

#include <string>

// Kinds of the item a WM_HELP request comes from.
#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002

// WinHelp commands.
#define HELP_CONTEXT 0x0001u
#define HELP_QUIT 0x0002u
#define HELP_INDEX 0x0003u
#define HELP_CONTENTS 0x0003u
#define HELP_FINDER 0x000Bu
#define HELP_KEY 0x0101u

// HtmlHelp commands.
#define HH_DISPLAY_TOPIC 0x0000u
#define HH_DISPLAY_TOC 0x0001u
#define HH_HELP_CONTEXT 0x000Fu
#define HH_CLOSE_ALL 0x0012u

// The framework's help commands and the bases of the context ids it makes
// from command and resource ids.
#define ID_HELP_FINDER 0xE143u
#define ID_HELP 0xE146u
#define ID_DEFAULT_HELP 0xE147u
#define HID_BASE_COMMAND 0x00010000u
#define HID_BASE_RESOURCE 0x00020000u

// The help entry of the window system: HELP_CONTEXT shows the page mapped to
// dwData (the default page for an unmapped id), HELP_FINDER/HELP_CONTENTS
// the contents page, HELP_QUIT closes the help window. The file name is not
// used: the system has one set of help pages. HELP_KEY takes a keyword
// (system code page) in dwData and shows its page of the map's [Keyword]
// section, the contents page for an unknown keyword. Answers FALSE when the
// page cannot be shown.
MX_API BOOL WinHelp(HWND hWndMain, LPCSTR lpszHelp, UINT uCommand, ULONG_PTR dwData);
// The same entry in the HTML help form: HH_DISPLAY_TOPIC takes a page name
// (or null for the contents) in dwData, HH_HELP_CONTEXT a context id.
// Answers the help window, or null when it was closed or not shown.
MX_API HWND HtmlHelp(HWND hWndCaller, LPCSTR pszFile, UINT uCommand, DWORD_PTR dwData);

namespace mx::ui {

// The folder of the help pages (system code page): $CORVENDA_RESOURCES/help,
// else resources/help under $CORVENDA_HOME or the installation folder when
// it exists there, else the source tree's resources/help.
MX_API CString HelpFolder();
// The page (relative to HelpFolder) that a context id maps to, from the map
// file "map.ini" of the help folder; the default page for an unmapped id.
MX_API std::string HelpPageOf(DWORD dwContext);
// The page of a keyword of the map's [Keyword] section (compared whole, after
// trimming blanks); the contents page for an unknown or NULL keyword.
MX_API std::string HelpPageOfKeyword(LPCSTR lpszKeyword);
// Shows a page (relative name, optionally with "#anchor") in the help window,
// creating the window on first use. Names that leave the help folder or do
// not exist show the default page. Answers FALSE when no page can be shown.
MX_API BOOL ShowHelpPage(const std::string& page);
// Shows a help file of its own (an OS path to an HTML file outside the help
// pages, such as an install medium's) in the same window.
MX_API BOOL ShowHelpFile(const std::string& osPath);
// The framework's help command from a window: the nearest dialog (the window
// or one of its parents) gives the context HID_BASE_RESOURCE + its help id;
// without one the contents open.
MX_API void HelpCommandFrom(HWND hWnd);

}  // namespace mx::ui

namespace mx::ui::test {

// The help window, or null when none is open.
MX_API HWND HelpWindow();
// The page the help window shows, relative to the help folder ("" when closed).
MX_API std::string HelpPage();
// Follows a link of the shown page as a click would (href as written).
MX_API void FollowHelpLink(const std::string& href);
// Back, forward and home of the help window's tool bar.
MX_API void HelpBack();
MX_API void HelpForward();
MX_API void HelpHome();

}  // namespace mx::ui::test
