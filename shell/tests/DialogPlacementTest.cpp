// Guards against a dialog of any module that opens away from the window it
// belongs to (at the screen's corner, behind or off the screen): every dialog
// template the module libraries of the program folder register is opened
// over an owner placed away from the origin and must stand centred over it,
// inside the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Dialog.h"
#include "MxFile.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

// The libraries of the program folder, every one but the test helpers, as
// the programs load them by name: their templates register as they load.
int LoadModuleLibraries()
{
    int n = 0;
    CFileFind find;
    BOOL more = find.FindFile(mx::ProgramFolder() + "/lib*.so");
    while (more) {
        more = find.FindNextFile();
        const std::string name = find.GetFileName().GetString();
        if (name.find("Test") != std::string::npos)
            continue;
        if (::LoadLibrary(name.substr(3, name.size() - 6).c_str()))
            ++n;
    }
    return n;
}

class DialogPlacement : public CUiTest
{
};

TEST_F(DialogPlacement, EveryModulesDialogOpensCentredOverItsOwner)
{
    ASSERT_GT(LoadModuleLibraries(), 10);
    const int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
    CWnd owner;
    const CRect rcOwner(360, 260, 760, 560);
    ASSERT_TRUE(owner.CreateEx(0, "#32770", "总账", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rcOwner, nullptr, 0));
    owner.SetActiveWindow();
    std::set<HINSTANCE> modules;
    int opened = 0, notMade = 0;
    for (const auto& [module, tmpl] : mx::ui::ListDialogTemplates()) {
        if (tmpl->dwStyle & WS_CHILD)
            continue;  // a property page or a pane stands where its parent puts it
        SCOPED_TRACE(std::to_string(tmpl->nID) + " " + (tmpl->lpszCaption ? tmpl->lpszCaption : ""));
        DLGTEMPLATEDATA t = *tmpl;
        t.dwStyle &= ~WS_VISIBLE;
        CDialog dlg;
        if (!dlg.CreateIndirect(t, &owner)) {
            ++notMade;  // a hosted component that cannot be made alone
            continue;
        }
        ++opened;
        modules.insert(module);
        CRect rc;
        dlg.GetWindowRect(&rc);
        const int x = std::clamp<int>((rcOwner.left + rcOwner.right - rc.Width()) / 2, 0, std::max(0, sx - rc.Width()));
        const int y = std::clamp<int>((rcOwner.top + rcOwner.bottom - rc.Height()) / 2, 0, std::max(0, sy - rc.Height()));
        EXPECT_EQ(rc.TopLeft(), CPoint(x, y));
        EXPECT_TRUE(rc.left >= 0 && rc.top >= 0 && (rc.right <= sx || rc.left == 0) && (rc.bottom <= sy || rc.top == 0))
            << rc.left << "," << rc.top << " " << rc.Width() << "x" << rc.Height();
        dlg.DestroyWindow();
    }
    std::printf("dialog templates opened: %d from %zu modules (%d not made alone)\n", opened, modules.size(), notMade);
    EXPECT_GE(opened, 30);
    owner.DestroyWindow();
}

}  // namespace
