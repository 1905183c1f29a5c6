// The sales-management navigator: its row for CNavigatorDlg (template 1170
// of this module, the command table: command, the image value that sends
// it, right and the name its refusal shows, what it runs, its image).
#include "MqCwSellManageDlg.h"

#include <iterator>

#include "MqCwSetCatalogue.h"
#include "MxLibrary.h"
#include "SellWindows.h"

namespace {

using Dlg = CMqCwSellManageDlg;
using Cmd = CNavigatorCommand;

constexpr ERight Right(mqcw::ESalesRight r) { return static_cast<ERight>(static_cast<int>(r)); }
constexpr ERight kBaseData = Right(mqcw::ESalesRight::BaseData);
constexpr ERight kOpening = Right(mqcw::ESalesRight::Opening);
constexpr ERight kReports = Right(mqcw::ESalesRight::Reports);

template <int (*pfnWindow)()>
int Run(CNavigatorDlg&, const Cmd&)
{
    return pfnWindow();
}

// A command image: the value its image sends (its low word is the
// command), the right and the name its refusal shows, what it runs, the
// place and the strip.
constexpr Cmd Image(UINT nValue, ERight right, const char* pszName, int (*run)(CNavigatorDlg&, const Cmd&), int x,
                    int y, int cx, int cy, UINT nBitmap)
{
    Cmd c;
    c.nCommand = LOWORD(nValue);
    c.nImageValue = nValue;
    c.nRight = right;
    c.pszName = pszName;
    c.pfnRun = run;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

const Cmd kCommands[] = {
    Image(800001, kBaseData, "编码设置", &Run<RunSellCodeSet>, 83, 56, 142, 30, 239),
    Image(800002, kBaseData, "项目信息", &Run<RunSellProjects>, 83, 86, 142, 30, 241),
    Image(800004, kBaseData, "客户信息", &Run<RunSellClients>, 83, 116, 142, 31, 245),
    Image(800005, kBaseData, "房号信息", &Run<RunSellHouses>, 83, 147, 142, 30, 247),
    Image(800003, kBaseData, "付款方式", &Run<RunSellPays>, 83, 177, 142, 31, 249),
    Image(800011, kBaseData, "科目销售属性", &Run<RunSellCodeRoles>, 83, 208, 142, 31, 13441),
    Image(800010, kOpening, "期初余额表", &Run<RunSellOpenings>, 263, 185, 141, 31, 13440),
    Image(800006, kReports, "房屋销售收款汇总表", &Run<RunSellGather>, 263, 216, 141, 32, 251),
    Image(800007, kReports, "房屋销售分项明细表", &Run<RunSellDetail>, 263, 248, 141, 34, 253),
    Image(800008, kReports, "房屋销售项目明细表", &Run<RunSellProjDetail>, 263, 282, 141, 31, 268),
    Image(800009, ERight::None, nullptr, &CNavigatorDlg::Exit, 482, 288, 80, 36, 1308),
};

constexpr CNavigatorRow kRow{.nTemplate = Dlg::IDD,
                             .cx = 400,
                             .cy = 240,
                             .pszCaption = "销售管理",
                             .nBackground = Dlg::kBackground,
                             .nHelpContext = Dlg::kHelpContext,
                             .pCommands = kCommands,
                             .nCommands = static_cast<int>(std::size(kCommands))};

}  // namespace

// The frame makes the navigator g_pDlgWnd, the parent of the reports.
CMqCwSellManageDlg::CMqCwSellManageDlg(CWnd* pParent) : CNavigatorDlg(kRow, MX_THIS_MODULE(), pParent) {}
CMqCwSellManageDlg::~CMqCwSellManageDlg() = default;

BOOL CMqCwSellManageDlg::OnInitDialog()
{
    CNavigatorDlg::OnInitDialog();
    return TRUE;
}

void CMqCwSellManageDlg::InitSellManageWnd() { InitImages(); }

void CMqCwSellManageDlg::OnMxSellManageCodeSet() { RunCommand(13569); }
void CMqCwSellManageDlg::OnMxSellManageProjMsg() { RunCommand(13570); }
void CMqCwSellManageDlg::OnMxSellManagePay() { RunCommand(13571); }
void CMqCwSellManageDlg::OnMxSellManageClient() { RunCommand(13572); }
void CMqCwSellManageDlg::OnMxSellManageFound() { RunCommand(13573); }
void CMqCwSellManageDlg::OnMxSellManageGather() { RunCommand(13574); }
void CMqCwSellManageDlg::OnMxSellManageDetail() { RunCommand(13575); }
void CMqCwSellManageDlg::OnMxSellManageProj() { RunCommand(13576); }
void CMqCwSellManageDlg::OnMxSellManageExit() { RunCommand(13577); }
void CMqCwSellManageDlg::OnMxSellManageBegleft() { RunCommand(13578); }
void CMqCwSellManageDlg::OnMxSellManageRoles() { RunCommand(13579); }

MX_EXTERN_C INT_PTR MxRunSellManageNavigator()
{
    CMqCwSellManageDlg dlg(nullptr);
    return dlg.DoModal();
}
