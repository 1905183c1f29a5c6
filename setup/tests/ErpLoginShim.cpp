// Preloaded into the installed MxErp by the installed-tree test: answers the
// program's message boxes and its login dialog (account set 001, the
// operator, password and business date of $MX_SHIM_LOGIN, "id|password|date"),
// and once the desktop's start-up has ended writes to $MX_SHIM_OUT whether it
// started, its status panes and every library of ours the process mapped,
// then ends the program through its exit command.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "ErpMainDlg.h"
#include "ErpResource.h"
#include "MxCodePage.h"
#include "MxMessageBox.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

std::string Field(const std::string& text, int n)
{
    std::istringstream in(text);
    std::string f;
    for (int i = 0; i <= n && std::getline(in, f, '|'); ++i) {
    }
    return f;
}

// The shared objects of the process that are not the system's.
std::set<std::string> OurLibraries()
{
    std::set<std::string> out;
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line)) {
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos && path.rfind("/usr/", 0) != 0 && path.rfind("/lib", 0) != 0)
            out.insert(path);
    }
    return out;
}

struct CShim
{
    CShim()
    {
        const char* out = std::getenv("MX_SHIM_OUT");
        const char* login = std::getenv("MX_SHIM_LOGIN");
        if (!out || !login)
            return;
        static mx::CMessageBoxResponder responder([](const CString&) {});
        for (int i = 0; i < 24; ++i)
            responder.Push(IDOK);
        static const std::string how = login, file = out;
        mx::ui::test::SetDialogScript(1000, [](CWnd* d) {
            using namespace mx::ui::test;
            SelectItem(::GetDlgItem(d->m_hWnd, 1002), 0);
            SelectItem(::GetDlgItem(d->m_hWnd, 1005), std::atoi(Field(how, 0).c_str()) - 1);
            TypeText(::GetDlgItem(d->m_hWnd, 1006), Field(how, 1).c_str());
            TypeText(::GetDlgItem(d->m_hWnd, 1003), Field(how, 2).c_str());
            Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        mx::ui::test::SetDialogScript(IDD_ERP_MAIN, [](CWnd* w) {
            auto* d = static_cast<CErpMainDlg*>(w);
            mx::ui::PumpUntil([d] { return d->m_bStartupDone != FALSE; }, 60000);
            std::ofstream f(file);
            f << "started=" << (d->m_bStartupDone ? 1 : 0) << "\n";
            for (int i = 0; i < 4; ++i)
                f << "pane=" << mx::ToUtf8(d->GetPaneText(i).GetString()) << "\n";
            for (const std::string& lib : OurLibraries())
                f << "library=" << lib << "\n";
            for (const auto& b : responder.Boxes())
                f << "box=" << mx::ToUtf8(b.text.GetString()) << "\n";
            f.close();
            if (::IsWindow(d->m_hWnd))
                d->SendMessage(WM_COMMAND, ID_ERP_EXIT, 0);
        });
    }
} g_shim;

}  // namespace
