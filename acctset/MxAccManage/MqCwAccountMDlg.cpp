// The account-set maintenance navigator: its row for CNavigatorDlg (template
// 1170 of this module over the base module's bitmap 170, one command without
// an image: the roll-back behind right 36).
#include "MqCwAccountMDlg.h"

#include <iterator>
#include <strings.h>

#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "RstFormerDlg.h"

namespace {

using Dlg = CMqCwAccountMDlg;

int RunRstFormer(CNavigatorDlg&, const CNavigatorCommand&)
{
    CRstFormerDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

constexpr CNavigatorCommand kCommands[] = {
    {.nCommand = Dlg::ID_RSTFORMER, .nRight = ERight::UndoPosting, .pfnRun = RunRstFormer},
};

constexpr CNavigatorRow kRow{.nTemplate = Dlg::IDD,
                             .cx = 320,
                             .cy = 210,
                             .pszCaption = "帐套管理",
                             .nBackground = Dlg::kBackground,
                             .bCentred = false,
                             .pCommands = kCommands,
                             .nCommands = static_cast<int>(std::size(kCommands))};

bool ShellStartMode()
{
    return g_lpArgument && (::strcasecmp(g_lpArgument, "-ERPCONSOLE") == 0 || ::strcasecmp(g_lpArgument, "-ERPSINGLE") == 0);
}

}  // namespace

CMqCwAccountMDlg::CMqCwAccountMDlg(CWnd* pParent) : CNavigatorDlg(kRow, MX_THIS_MODULE(), pParent) {}
CMqCwAccountMDlg::~CMqCwAccountMDlg() = default;

void CMqCwAccountMDlg::OnMxAccManageRstFormer() { RunCommand(ID_RSTFORMER); }

// The command runs before the window is shown; the navigator then ends.
BOOL CMqCwAccountMDlg::OnInitDialog()
{
    CNavigatorDlg::OnInitDialog();
    if (ShellStartMode()) {
        OnMxAccManageRstFormer();
        EndDialog(IDCANCEL);
    }
    return TRUE;
}

MX_EXTERN_C INT_PTR MxRunAccManageNavigator()
{
    CMqCwAccountMDlg dlg(nullptr);
    return dlg.DoModal();
}
