// The four panels as rows of the base module's navigator.
#include "AssetsPanels.h"

#include <iterator>

#include "AssetsApp.h"
#include "AssetsBaseDlgs.h"
#include "AssetsCardDlg.h"
#include "AssetsCardListDlg.h"
#include "AssetsChangeDlg.h"
#include "AssetsDeptSubjectDlg.h"
#include "AssetsTypeDlg.h"
#include "AssetsGuards.h"
#include "AssetsDeprAllocationDlg.h"
#include "AssetsDeprDetailDlg.h"
#include "AssetsDeprListDlg.h"
#include "AssetsDetailLedgerDlg.h"
#include "AssetsLedgerDlg.h"
#include "AssetsPickers.h"
#include "AssetsStatisticsDlg.h"
#include "AssetsMainDlg.h"
#include "AssetsOptionsDlg.h"
#include "AssetsPanelCommands.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwSetCatalogue.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "NavigatorDlg.h"
#include "PickFunctions.h"
#include "SetupAssetsSheet.h"

using namespace assets;
using Cmd = CNavigatorCommand;
using R = mqcw::EAssetsRight;

namespace {

using panel::Close;
using panel::Command;
using panel::Open;
using panel::Right;

// Has its own function because the department window is opened by a call with the two databases
// and the account id, not as a dialog class that Open could construct. Without a current account
// the id is 0.
int Departments(CNavigatorDlg&, const Cmd&)
{
    const _zAccountMInfo* acc = CGetData::m_pzAccountMInfo;
    return DeptDlg(g_pDB->GetSpecSQLDB(g_lpszMqZwDBName), g_pDB->GetSpecSQLDB(g_lpszMqZwSetName), acc ? acc->lId : 0);
}

// The card entry as an original card (0) or an addition (1).
template <int nAddition>
int OpenCard(CNavigatorDlg&, const Cmd&)
{
    // The card kind is a template argument because a command row holds a plain function pointer
    // with no room for extra data. OpenCard<0> and OpenCard<1> are two such functions, and the
    // flag is set before the window opens.
    CAssetsCardDlg dlg(nullptr);
    dlg.m_bAddition = nAddition;
    return static_cast<int>(dlg.DoModal());
}

// The change sheet of a kind; the reduction.
template <int nKind>
int OpenChange(CNavigatorDlg&, const Cmd&)
{
    CAssetsChangeDlg dlg(nullptr);
    // Set before DoModal, so the sheet already knows its kind when it initialises.
    dlg.m_nKind = nKind;
    return static_cast<int>(dlg.DoModal());
}

// The statistics conditions, then the statistics of the chosen month, kind
// and level.
int Statistics(CNavigatorDlg&, const Cmd&)
{
    CAssetsStatisticsQueryDlg query(nullptr);
    if (query.DoModal() != IDOK)
        return IDCANCEL;
    // Period and level are passed one higher than the query holds them, so 0 becomes 1 and 2
    // becomes 3; the kind goes through unchanged.
    CAssetsStatisticsDlg dlg(query.m_nPeriod + 1, query.m_nKind, query.m_nLevel + 1, nullptr);
    return static_cast<int>(dlg.DoModal());
}

// The depreciation-detail conditions, then the table of the chosen month
// and department.
int DeprDetail(CNavigatorDlg&, const Cmd&)
{
    CAssetsDeprDetailQueryDlg query(nullptr);
    if (query.DoModal() != IDOK)
        return IDCANCEL;
    // Here the period is passed as the query holds it, without the + 1 that Statistics adds, so
    // the two calls must not be made alike.
    CAssetsDeprDetailDlg dlg(query.m_nPeriod, query.m_strDept, query.m_strDeptName, nullptr);
    return static_cast<int>(dlg.DoModal());
}

// The detail-ledger conditions, then the ledger of the assets they select.
int DetailLedger(CNavigatorDlg&, const Cmd&)
{
    CAssetsDetailQueryDlg query(nullptr);
    if (query.DoModal() != IDOK)
        return IDCANCEL;
    // The conditions travel as one object, so a new condition needs no change here.
    CAssetsDetailLedgerDlg dlg(query.m_cond, nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Reached after OptionsAllowed has passed, so the window opens only on an initialised book.
int Options(CNavigatorDlg&, const Cmd&)
{
    CAssetsOptionsDlg dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// Re-initialisation: two questions, then the wizard, whose Finish replaces
// the book's business rows in one transaction; Cancel keeps everything.
int Reinitialise(CNavigatorDlg&, const Cmd&)
{
    // Any answer but Yes, here or to the second question, returns before the wizard is
    // constructed.
    if (::MessageBox(nullptr,
                     "此操作将删除本帐套中的所有业务数据，并不能以任何方式恢复帐套当前的所有数据。\r\n是否继续？",
                     kAssetsCaption, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return IDCANCEL;
    if (::MessageBox(nullptr, "此项操作对所有业务数据将造成不可恢复的删除。\r\n请再次确认是否要继续？", kAssetsCaption,
                     MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return IDCANCEL;
    CSetupAssetsSheet sheet("Wizard", nullptr, 0, true);
    return static_cast<int>(sheet.DoModal());
}

// Each text is what GuardMonthOpen shows for its command when the login month is closed; the
// condition tested is the same for all four.
constexpr char kClosedOriginal[] = "本月已经结账，不能进行原始卡片录入！";
constexpr char kClosedAdd[] = "本月已经结账，不能进行固定资产增加！";
constexpr char kClosedReduce[] = "本月已经结账，不能进行固定资产减少！";
constexpr char kClosedChange[] = "本月已经结账，不能进行固定资产变动！";

// The checks of each command, in order.
bool OptionsAllowed(CNavigatorDlg&) { return Passes(GuardInitialised()); }
// The closed month is tested first, and its refusal keeps the card query from running. The
// format's two numbers are filled with month and day in that order, so a reworded text must keep
// both in place.
bool OriginalAllowed(CNavigatorDlg&)
{
    return Passes(GuardMonthOpen(kClosedOriginal)) &&
           Passes(GuardCardOrder("您在%d月%d日曾经录入卡片，为了保证卡片序时，不能在该日期之前录入！"));
}
// The same two checks as for original cards, with wording for an addition.
bool AddAllowed(CNavigatorDlg&)
{
    return Passes(GuardMonthOpen(kClosedAdd)) &&
           Passes(GuardCardOrder("您在%d月%d日曾经录入卡片，为了保证卡片序时，不能在该日期之前增加资产！"));
}
// A reduction is held against the date of the month's depreciation run instead of the latest
// card's date.
bool ReduceAllowed(CNavigatorDlg&) { return Passes(GuardMonthOpen(kClosedReduce)) && Passes(GuardDepreciationDate()); }
// A change depends on the open month alone; neither card order nor the depreciation date is looked
// at.
bool ChangeAllowed(CNavigatorDlg&) { return Passes(GuardMonthOpen(kClosedChange)); }

// The close picture has the same place and bitmap on each panel here, so only the command id
// varies. It asks for no right and has no check, so the panel can be left by any operator.
constexpr Cmd CloseImage(UINT nCommand) { return Command(nCommand, 0, 482, 288, 86, 42, 2217, Close); }

// The change commands in panel order open the kinds 0, 1, 2, 3, 6, 4, 7
// and 8 (no command for the useful life).
constexpr Cmd Change(int i, int x, int y, UINT nBitmap, int (*pfnOpen)(CNavigatorDlg&, const Cmd&))
{
    // i is the place in the panel, not the kind: it only numbers the command id, counted up from
    // ID_ASSETS_CHANGE_FIRST. The kind comes from the function passed in, so place 4 opens kind 6
    // and place 5 opens kind 4. All of them share one right and one check.
    Cmd c = Command(ID_ASSETS_CHANGE_FIRST + i, Right(R::AssetChange), x, y, 117, 25, nBitmap, pfnOpen, ChangeAllowed);
    c.bSubImage = true;
    return c;
}

// None of these commands has a check before its run, so the settings open whether or not the month
// is closed; each needs only its right.
constexpr Cmd kBase[] = {
    Command(ID_ASSETS_TYPES, Right(R::AssetTypes), 47, 97, 178, 30, 2223, Open<CAssetsTypeDlg>),
    Command(ID_ASSETS_ORIGINS, Right(R::Origins), 47, 127, 178, 32, 2222, Open<CAssetsOriginDlg>),
    Command(ID_ASSETS_STATUSES, Right(R::Statuses), 47, 159, 178, 35, 2221, Open<CAssetsStatusDlg>),
    Command(ID_ASSETS_DEPTS, Right(R::Departments), 262, 221, 176, 30, 2220, Departments),
    Command(ID_ASSETS_DEPTACCOUNTS, Right(R::DeptAccounts), 262, 251, 176, 32, 2219, Open<CAssetsDeptSubjectDlg>),
    CloseImage(ID_ASSETS_BASE_CLOSE),
};

// Options require an initialised book. Re-initialising has no check in its row, since its two
// questions are asked inside Reinitialise.
constexpr Cmd kParams[] = {
    Command(ID_ASSETS_OPTIONS, Right(R::Options), 87, 139, 135, 34, 211, Options, OptionsAllowed),
    Command(ID_ASSETS_REINIT, Right(R::Reinitialise), 262, 208, 147, 33, 216, Reinitialise),
    CloseImage(ID_ASSETS_PARAMS_CLOSE),
};

// The commands that enter, reduce or change assets carry a check, while the card list needs
// neither right nor check. The change rows are numbered 0 to 7 without gaps; a repeated number
// would give two commands the same id.
constexpr Cmd kCards[] = {
    Command(ID_ASSETS_ORIGINAL_CARD, Right(R::OriginalCards), 50, 94, 175, 28, 2224, OpenCard<0>, OriginalAllowed),
    Command(ID_ASSETS_ADD, Right(R::AssetAdd), 50, 122, 175, 32, 2233, OpenCard<1>, AddAllowed),
    Command(ID_ASSETS_REDUCE, Right(R::AssetReduce), 50, 154, 175, 30, 2234, Open<CAssetsReduceDlg>, ReduceAllowed),
    Command(ID_ASSETS_CARD_LIST, 0, 50, 214, 175, 33, 2235, Open<CAssetsCardListDlg>),
    CloseImage(ID_ASSETS_CARDS_CLOSE),
    Change(0, 288, 140, 2236, OpenChange<0>),
    Change(1, 288, 165, 2225, OpenChange<1>),
    Change(2, 288, 190, 2226, OpenChange<2>),
    Change(3, 286, 215, 2227, OpenChange<3>),
    Change(4, 411, 140, 2228, OpenChange<6>),
    Change(5, 411, 165, 2229, OpenChange<4>),
    Change(6, 411, 190, 2230, OpenChange<7>),
    Change(7, 411, 215, 2231, OpenChange<8>),
};

// Reports carry no month check, so a closed month can still be viewed. Those that ask for
// conditions first go through their own function, the others open directly.
constexpr Cmd kReports[] = {
    Command(ID_ASSETS_LEDGER, Right(R::GeneralLedger), 69, 101, 155, 28, 2250, Open<CAssetsLedgerDlg>),
    Command(ID_ASSETS_DETAIL, Right(R::DetailLedger), 69, 129, 155, 30, 2245, DetailLedger),
    Command(ID_ASSETS_STATISTICS, Right(R::Statistics), 69, 159, 155, 31, 2246, Statistics),
    Command(ID_ASSETS_DEPRLIST, Right(R::DeprList), 262, 223, 152, 29, 2249, Open<CAssetsDeprListDlg>),
    Command(ID_ASSETS_DEPRDETAIL, Right(R::DeprDetail), 262, 252, 152, 28, 2248, DeprDetail),
    Command(ID_ASSETS_DEPRALLOC, Right(R::DeprAllocation), 262, 280, 152, 28, 2247, Open<CAssetsDeprAllocationDlg>),
    CloseImage(ID_ASSETS_REPORTS_CLOSE),
};

// Holds what the four panels have in common, so the table below lists only the differences. The
// count is a parameter because the command array arrives as a pointer, which no longer knows its
// length.
constexpr CNavigatorRow Panel(UINT nTemplate, const char* caption, UINT nBackground, bool bCentred, const Cmd* commands,
                              int count)
{
    CNavigatorRow r;
    r.nTemplate = nTemplate;
    r.cx = 400, r.cy = 250;
    r.pszCaption = caption;
    r.nBackground = nBackground;
    r.background = ENavigatorBackground::Stretched;
    r.bOwnPictures = true;
    r.bCentred = bCentred;
    r.pCommands = commands;
    r.nCommands = count;
    r.pfnPrepare = RegisterAssetsPanelPictures;
    return r;
}

// The order must follow the enumerators of EAssetsPanel, because RunAssetsPanel uses the value as
// an index. A new panel needs its row at the matching place.
const CNavigatorRow kPanels[] = {
    Panel(IDD_ASSETS_PANEL_BASE, "基础设置", 2218, true, kBase, static_cast<int>(std::size(kBase))),
    Panel(IDD_ASSETS_PANEL_PARAMS, "参数设置", 210, true, kParams, static_cast<int>(std::size(kParams))),
    Panel(IDD_ASSETS_PANEL_CARDS, "卡片管理", 2237, true, kCards, static_cast<int>(std::size(kCards))),
    Panel(IDD_ASSETS_PANEL_REPORTS, "账表管理", 2244, false, kReports, static_cast<int>(std::size(kReports))),
};

}  // namespace

int RunAssetsPanel(EAssetsPanel panel, CWnd* pParent)
{
    RegisterAssetsPanelPictures();
    // The panel value indexes the table directly and must lie between 0 and 3. The dialog gets a
    // row from a table with static storage, which outlasts the modal run.
    CNavigatorDlg dlg(kPanels[static_cast<int>(panel)], MX_THIS_MODULE(), pParent);
    // Set on the object before DoModal, as the month-end panel does in its constructor.
    dlg.m_hStripModule = MX_THIS_MODULE();
    return static_cast<int>(dlg.DoModal());
}
