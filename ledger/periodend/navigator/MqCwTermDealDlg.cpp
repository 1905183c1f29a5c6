// The period-end navigator: its row for CNavigatorDlg (template 1170 of this
// module, the command table: command, rights, the window it runs); the
// windows are found through the period-end window registry, so one not built
// yet does nothing.
#include "MqCwTermDealDlg.h"

#include <iterator>

#include "CheckAuth.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "TermDealWindows.h"

namespace {

using Dlg = CMqCwTermDealDlg;
using Cmd = CNavigatorCommand;

constexpr char kCaption[] = "翎澈财务软件";
constexpr char kNoBrowseRight[] = "你没有[%s]的浏览权限\n   请与财务主管联系!";

// Casts nWindow back to the enum that Window() stored as an int, so only commands built through
// Window() may use this runner. The result of the period-end window becomes the result of the
// command.
int RunWindow(CNavigatorDlg&, const Cmd& c) { return RunTermDealWindow(static_cast<TermDealWindow>(c.nWindow)); }

// The generation makes vouchers of every transfer kind: all five run rights,
// checked silently in turn, the first missing one refusing with one message.
bool HasEveryRunRight(CNavigatorDlg& dlg)
{
    // Each pass builds a temporary CCheckAuth and reads it as an int, zero meaning refused. A
    // transfer kind added to the generation needs its run right in this list, or it would run
    // unchecked.
    for (ERight r : {ERight::CustomTransferRun, ERight::CorrespondingTransferRun, ERight::SalesCostTransferRun,
                     ERight::ExchangeGainTransferRun, ERight::ProfitLossTransferRun})
        if (!static_cast<int>(CCheckAuth(r, 0, nullptr))) {
            // The text names the generation as a whole, not the right that failed, so the user
            // sees the same message whichever of the five is missing.
            CString text;
            text.Format(kNoBrowseRight, "转帐生成");
            ::MessageBox(dlg.m_hWnd, text, kCaption, MB_OK | MB_ICONINFORMATION);
            return false;
        }
    return true;
}

// Fields not set here keep the defaults of CNavigatorCommand; Generate() and Define() start from
// this result and add their own.
constexpr Cmd Window(UINT nCommand, ERight nRight, TermDealWindow window, int x, int y, int cx, int cy, UINT nBitmap)
{
    Cmd c;
    c.nCommand = nCommand;
    c.nRight = nRight;
    c.pfnRun = &RunWindow;
    c.nWindow = static_cast<int>(window);
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

constexpr Cmd Generate()
{
    // The entry's single right stays None because one ERight cannot express five; pfnAllowed
    // carries the real check, so dropping it would leave the command without its run rights.
    Cmd c = Window(Dlg::ID_GENERATE, ERight::None, TermDealWindow::Generate, 85, 129, 141, 33, 1349);
    c.pfnAllowed = &HasEveryRunRight;
    return c;
}

// A transfer definition's sub-image: x 299, width 100, its record value.
constexpr Cmd Define(UINT nCommand, UINT nValue, ERight nRight, TermDealWindow window, int y, int cy, UINT nBitmap)
{
    Cmd c = Window(nCommand, nRight, window, 299, y, 100, cy, nBitmap);
    c.bSubImage = true;
    c.nImageValue = nValue;
    return c;
}

constexpr Cmd Exit()
{
    Cmd c;
    c.nCommand = Dlg::ID_EXIT;
    c.pfnRun = &CNavigatorDlg::Exit;
    c.x = 482, c.y = 288, c.cx = 80, c.cy = 36;
    c.nBitmap = 1308;
    return c;
}

// 40000 places the sub-images again; no image carries it.
constexpr Cmd Redefine()
{
    Cmd c;
    c.nCommand = Dlg::ID_DEFINE;
    // Opens no window, so it answers IDOK itself; the lambda captures nothing and therefore
    // converts to the plain function pointer.
    c.pfnRun = [](CNavigatorDlg& dlg, const Cmd&) {
        dlg.InitSubImages();
        return IDOK;
    };
    return c;
}

// The images of a column touch: each y is the previous y plus its cy, as in 129 + 33 = 162 and 162
// + 36 = 198, or 159 + 23 = 182 for the definitions. Changing one height means moving the entries
// below it.
constexpr Cmd kCommands[] = {
    Generate(),
    Window(Dlg::ID_COMPULATE, ERight::TrialBalance, TermDealWindow::Compulate, 85, 162, 141, 36, 1350),
    Window(Dlg::ID_SUMUP, ERight::PeriodClose, TermDealWindow::Sumup, 85, 198, 141, 35, 1351),
    Exit(),
    Redefine(),
    Define(Dlg::ID_DEFINE_SELF, 400001, ERight::CustomTransferSetup, TermDealWindow::DefineSelf, 159, 23, 1344),
    Define(Dlg::ID_DEFINE_PARALLEL, 400002, ERight::CorrespondingTransferSetup, TermDealWindow::DefineParallel, 182,
           22, 1345),
    Define(Dlg::ID_DEFINE_COSTING, 400003, ERight::SalesCostTransferSetup, TermDealWindow::DefineCosting, 204, 22,
           1346),
    Define(Dlg::ID_DEFINE_EXCHANGE, 400004, ERight::ExchangeGainTransferSetup, TermDealWindow::DefineExchange, 226,
           22, 1347),
    Define(Dlg::ID_DEFINE_COURCE, 400005, ERight::ProfitLossTransferSetup, TermDealWindow::DefineCource, 248, 23,
           1348),
};

// Designated initializers must follow the member order of CNavigatorRow. The count comes from the
// array, so a new command needs only its table entry.
constexpr CNavigatorRow kRow{.nTemplate = Dlg::IDD,
                             .cx = 400,
                             .cy = 250,
                             .pszCaption = "月末处理",
                             .nBackground = Dlg::kBackground,
                             .nHelpContext = Dlg::kHelpContext,
                             .pCommands = kCommands,
                             .nCommands = static_cast<int>(std::size(kCommands))};

}  // namespace

// kRow and the command table it points to have static storage, so they outlive every dialog.
CMqCwTermDealDlg::CMqCwTermDealDlg(CWnd* pParent) : CNavigatorDlg(kRow, MX_THIS_MODULE(), pParent) {}
CMqCwTermDealDlg::~CMqCwTermDealDlg() = default;

void CMqCwTermDealDlg::InitTermDealWnd() { InitImages(); }

// The handlers pass only the command ID, so rights and window stay defined in kCommands alone;
// each ID used here has an entry there.
void CMqCwTermDealDlg::OnMxTermDealDefine() { RunCommand(ID_DEFINE); }
void CMqCwTermDealDlg::OnMxTermDealDefineDefine() { RunCommand(ID_DEFINE_SELF); }
void CMqCwTermDealDlg::OnMxTermDealDefineParallel() { RunCommand(ID_DEFINE_PARALLEL); }
void CMqCwTermDealDlg::OnMxTermDealDefineCosting() { RunCommand(ID_DEFINE_COSTING); }
void CMqCwTermDealDlg::OnMxTermDealDefineExchange() { RunCommand(ID_DEFINE_EXCHANGE); }
void CMqCwTermDealDlg::OnMxTermDealDefineCource() { RunCommand(ID_DEFINE_COURCE); }
void CMqCwTermDealDlg::OnMxTermDealGenerate() { RunCommand(ID_GENERATE); }
void CMqCwTermDealDlg::OnMxTermDealCompulate() { RunCommand(ID_COMPULATE); }
void CMqCwTermDealDlg::OnMxTermDealSumup() { RunCommand(ID_SUMUP); }
void CMqCwTermDealDlg::OnMxTermDealExit() { RunCommand(ID_EXIT); }

MX_EXTERN_C INT_PTR MxRunTermDealNavigator()
{
    // The dialog lives on the stack for the modal loop, and the caller gets the DoModal result
    // unchanged.
    CMqCwTermDealDlg dlg(nullptr);
    return dlg.DoModal();
}
