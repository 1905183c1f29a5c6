// The auxiliary-ledger navigator: its row for CNavigatorDlg (template 1170
// of this module, the command table: command, page, right and name, what it
// runs, the window it opens, the pre-check, its image); the report windows
// are found through the module's window registry, the archives are the base
// module's directories.
#include "MqCwAssistantDlg.h"

#include <iterator>
#include <vector>

#include "AssistantWindows.h"
#include "AuxKinds.h"
#include "BranchMDirectoryDlg.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MqCwQuery.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "PersonCDirectoryDlg.h"
#include "ProjectMDirectoryDlg.h"
#include "UnitComeDirectoryDlg.h"

namespace {

using Dlg = CMqCwAssistantDlg;
using Cmd = CNavigatorCommand;
using W = AssistantWindow;

// Refusals shown by Say when a pre-check fails: no fitting account for the department plan report,
// no fitting project class for the project plan report, and no project class defined yet for the
// project statistics. kPreChecks pairs each with its command.
const char kNoDeptPlanAccount[] = "没有查到符合要求的科目!";
const char kNoPlanProjectClass[] = "没有查到符合条件的项目大类!";
const char kNoProjectClass[] = "请先定义项目大类!";

// ---- what runs ----

int RunPage(CNavigatorDlg& dlg, const Cmd& c)
{
    // For a page command nWindow holds an EPage number, put there by Page(), and not an
    // AssistantWindow value as it does for RunWindow.
    dlg.ShowPage(c.nWindow);
    return IDOK;
}

// A registered window; modeless ones belong to the navigator (g_pDlgWnd).
int RunWindow(CNavigatorDlg&, const Cmd& c)
{
    // The call carries nothing but the parent, so bModeless only picks that parent here; whether
    // the window really runs modal is up to the registered runner. Only 10235 (PlanSetup) is
    // entered with bModeless false and gets a null parent.
    CAssistantWindowCall call;
    call.pParent = c.bModeless ? g_pDlgWnd : nullptr;
    return RunAssistantWindow(static_cast<W>(c.nWindow), call);
}

// A base directory, modal on the stack with no parent.
template <class TDirectory>
int RunDirectory(CNavigatorDlg&, const Cmd&)
{
    // The template gives each directory class a plain function with the pfnRun signature, so its
    // address can stand in the command table. Both arguments go unused because the type alone says
    // what to open.
    TDirectory dlg(nullptr);
    return static_cast<int>(dlg.DoModal());
}

// ---- pre-checks: the window must be built, then the data it needs exist ----

void Say(CNavigatorDlg& dlg, const char* text) { ::MessageBox(dlg.m_hWnd, text, "辅助核算", MB_OK | MB_ICONINFORMATION); }

// Run before each database read of the pre-checks, so that the query meets the set named by
// g_lpszMqZwDBName. The order of the tests matters: the connection and the name are tested for
// null before DBSelect uses them. A true result of DBSelect counts as success here, whereas
// ProjClass_GetInfo below signals success with 0.
bool SelectSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName); }

// The first column of a query's rows, as texts; false when the read fails.
bool ReadColumn(const char* sql, std::vector<CString>& values)
{
    // The query helper fills std::string values, which are then appended to the caller's CString
    // list. The list is not cleared first, so callers pass an empty one, and they must look at the
    // answer before trusting the values, because whatever was read is copied even when the read
    // failed.
    std::vector<std::string> column;
    const bool ok = SelectSet() && MqCwQueryColumn(g_pDB, sql, column);
    for (const std::string& v : column)
        values.emplace_back(v.c_str());
    return ok;
}

// The books a department plan may be kept on: department alone, or
// department and project.
const CAuxKindSet kDeptPlanBooks[] = {{EAuxKind::Dept}, {EAuxKind::Dept, EAuxKind::Project}};

// True as soon as one account that carries a department plan is kept on exactly one of the book
// sets in kDeptPlanBooks. A failed read also answers false, so the user then sees the same refusal
// as for missing data.
bool DeptPlanHasAccount()
{
    std::vector<CString> ids;
    if (!ReadColumn("Select DISTINCT lCodeId FROM Plan WHERE lDeptId>0 AND lCodeId>0 ORDER BY lCodeId", ids))
        return false;
    // The ids arrive as texts and are turned back into numbers for the account lookup. An id for
    // which no account is found is skipped and does not end the search.
    for (const CString& id : ids)
        if (const _CodeInfo* code = CGetData::GetCODEINFOByID(static_cast<LONG>(atol(id)))) {
            // The sets are compared for equality, not for containment. An account kept by
            // department alone or by department and project passes; one kept by department and
            // some other kind does not, although it has the department kind.
            const CAuxKindSet kinds = AuxKindsOf(code->sAssBook);
            for (const CAuxKindSet& book : kDeptPlanBooks)
                if (kinds == book)
                    return true;
        }
    return false;
}

// One distinct non-empty sItemId among the plan rows is enough; the values themselves are not
// looked at. Both a failed read and an empty result answer false.
bool PlanHasProjectClass()
{
    std::vector<CString> ids;
    return ReadColumn("Select DISTINCT sItemId FROM plan WHERE sItemId<>''", ids) && !ids.empty();
}

// Only the row count decides, so rows is never read. The answer is stored in ok before the buffers
// are released, and the release runs on failure as well.
bool HasProjectClasses()
{
    _ProjClassInfo** rows = nullptr;
    LONG n = 0;
    const bool ok = SelectSet() && g_pDB->ProjClass_GetInfo(rows, n, "sItemId<>''") == 0 && n > 0;
    // SelectSet may have failed just because g_pDB is null, so the pointer is tested again before
    // the release.
    if (g_pDB)
        g_pDB->ProjClass_ReleaseAllBuffer();
    return ok;
}

// One pre-check row: the command, the check and its refusal.
struct CPreCheck
{
    // The command number that Allowed compares with its own template argument; it must match the
    // number used in kCommands or the check never runs.
    UINT nCommand;
    // A check takes no arguments and works from the global connection and account data. True lets
    // the command go on, false brings up pszRefusal.
    bool (*pfnCheck)();
    const char* pszRefusal;
};

// Commands without a row here need nothing more than a registered window. A new check is added as
// one row, with no change to Allowed.
const CPreCheck kPreChecks[] = {
    {10237, &DeptPlanHasAccount, kNoDeptPlanAccount},
    {10238, &PlanHasProjectClass, kNoPlanProjectClass},
    {10224, &HasProjectClasses, kNoProjectClass},
};

// Declared ahead because the definitions form a circle: Allowed calls FindCommand, FindCommand
// reads kCommands, and the rows of kCommands hold the address of Allowed.
const Cmd* FindCommand(UINT nCommand);

// The callback receives only the dialog, so the command number is baked in as a template argument
// and each window command gets its own instance. For 10237 the row is found, PlanBranch is looked
// up in the registry, then DeptPlanHasAccount runs; if it answers false, kNoDeptPlanAccount is
// shown and the command is refused.
template <UINT nCommand>
bool Allowed(CNavigatorDlg& dlg)
{
    const Cmd* c = FindCommand(nCommand);
    // Tested before the pre-checks, so a window that is not registered is refused silently, with
    // no database read and no message.
    if (!c || !FindAssistantWindow(static_cast<W>(c->nWindow)))
        return false;
    // The check runs only when the number matches, because && stops at the first false operand.
    // This keeps the other rows' queries from being run for nothing.
    for (const CPreCheck& p : kPreChecks)
        if (p.nCommand == nCommand && !p.pfnCheck()) {
            Say(dlg, p.pszRefusal);
            return false;
        }
    return true;
}

// ---- the rows ----

constexpr Cmd Image(UINT nCommand, int nPage, int x, int y, int cx, int cy, UINT nBitmap)
{
    // The common start of every row: number, page, place and picture. Fields not set here keep
    // what CNavigatorCommand gives them, and the builders below fill in only what their kind of
    // command needs.
    Cmd c;
    c.nCommand = nCommand;
    c.nPage = nPage;
    c.x = x, c.y = y, c.cx = cx, c.cy = cy;
    c.nBitmap = nBitmap;
    return c;
}

// A left-column image that shows its page.
constexpr Cmd Page(UINT nCommand, Dlg::EPage page, int x, int y, int cx, int cy, UINT nBitmap)
{
    // Page 0 stands for the left column, as EPage starts at 1. The page to be shown goes into
    // nWindow instead: 10182 is itself on page 0 and carries PagePerson, which is 2.
    Cmd c = Image(nCommand, 0, x, y, cx, cy, nBitmap);
    c.pfnRun = &RunPage;
    c.nWindow = page;
    return c;
}

// An archive: its right and the base directory it runs.
constexpr Cmd Archive(UINT nCommand, ERight nRight, int (*run)(CNavigatorDlg&, const Cmd&), int x, int y, int cx,
                      UINT nBitmap)
{
    // All archive images share the height 33, so only the width is a parameter. No pfnAllowed is
    // set, because a directory is a class built directly by RunDirectory and has no entry in the
    // window registry.
    Cmd c = Image(nCommand, Dlg::PageArchive, x, y, cx, 33, nBitmap);
    c.nRight = nRight;
    c.pfnRun = run;
    return c;
}

// A report window: page, right, name (nullptr: none), the window, its image.
template <UINT nCommand>
constexpr Cmd Window(Dlg::EPage page, ERight nRight, const char* pszName, W window, int x, int y, int cx, int cy,
                     UINT nBitmap, bool bModeless = true)
{
    // The number is a template argument here, unlike in the other builders, because
    // Allowed<nCommand> needs it at compile time.
    Cmd c = Image(nCommand, page, x, y, cx, cy, nBitmap);
    c.nRight = nRight;
    // In kCommands a name is given exactly where several commands share one right, such as the
    // four balance tables under PersonBalances. A command that is alone under its right passes
    // nullptr.
    c.pszName = pszName;
    c.pfnRun = &RunWindow;
    c.pfnAllowed = &Allowed<nCommand>;
    // Stored as a plain int, since the field also serves page numbers. RunWindow and Allowed cast
    // it back to AssistantWindow, so both may be used only on rows built here.
    c.nWindow = static_cast<int>(window);
    c.bModeless = bModeless;
    return c;
}

constexpr Cmd Exit()
{
    // On page 0 like the left column's commands, although it is drawn at x 482. It has no window
    // and no right of its own and runs the base class's Exit.
    Cmd c = Image(10239, 0, 482, 310, 72, 31, 1308);
    c.pfnRun = &CNavigatorDlg::Exit;
    return c;
}

constexpr Dlg::EPage kPe = Dlg::PagePerson, kBr = Dlg::PageBranch, kPl = Dlg::PagePlan, kPj = Dlg::PageProject,
                     kUn = Dlg::PageUnit;

// The commands: the left column (built-in start positions), then each page.
const Cmd kCommands[] = {
    Page(10177, Dlg::PageArchive, 24, 95, 112, 30, 1355),
    Page(10182, Dlg::PagePerson, 24, 125, 112, 32, 1354),
    Page(10225, Dlg::PageBranch, 24, 157, 112, 34, 1356),
    Page(10234, Dlg::PagePlan, 24, 191, 112, 32, 1357),
    Page(10214, Dlg::PageProject, 24, 223, 112, 33, 1358),
    Page(10195, Dlg::PageUnit, 24, 256, 112, 31, 1359),
    Exit(),
    // archives
    Archive(10178, ERight::PersonDirectory, &RunDirectory<CPersonCDirectoryDlg>, 223, 174, 76, 1360),
    Archive(10179, ERight::ProjectDirectory, &RunDirectory<CProjectMDirectoryDlg>, 343, 174, 73, 1361),
    Archive(10180, ERight::UnitDirectory, &RunDirectory<CUnitComeDirectoryDlg>, 223, 207, 76, 1362),
    Archive(10181, ERight::DeptDirectory, &RunDirectory<CBranchMDirectoryDlg>, 343, 207, 73, 1363),
    // person accounts
    Window<10183>(kPe, ERight::PersonBalances, "科目余额表", W::PersonRemainSubject, 272, 88, 130, 23, 1364),
    Window<10185>(kPe, ERight::PersonBalances, "部门余额表", W::PersonRemainBranch, 272, 111, 130, 23, 1365),
    Window<10187>(kPe, ERight::PersonBalances, "个人余额表", W::PersonRemainPerson, 272, 134, 130, 23, 1366),
    Window<10189>(kPe, ERight::PersonBalances, "三栏式余额表", W::PersonRemain3Column, 272, 157, 130, 23, 1367),
    Window<10192>(kPe, ERight::PersonReconcile, nullptr, W::PersonClear, 272, 180, 130, 23, 1368),
    Window<10193>(kPe, ERight::PersonStatement, nullptr, W::PersonUrge, 272, 203, 130, 23, 1369),
    Window<10194>(kPe, ERight::PersonAging, nullptr, W::PersonYears, 272, 226, 130, 23, 1370),
    Window<10184>(kPe, ERight::PersonDetailLedger, "科目明细帐", W::PersonDetailSubject, 411, 88, 130, 23, 1371),
    Window<10186>(kPe, ERight::PersonDetailLedger, "部门明细帐", W::PersonDetailBranch, 411, 111, 130, 23, 1372),
    Window<10188>(kPe, ERight::PersonDetailLedger, "个人明细帐", W::PersonDetailPerson, 411, 134, 130, 23, 1373),
    Window<10190>(kPe, ERight::PersonDetailLedger, "三栏式明细帐", W::PersonDetail3Column, 411, 157, 130, 23, 1374),
    Window<10191>(kPe, ERight::PersonDetailLedger, "多栏式明细帐", W::PersonDetailMulti, 411, 180, 130, 23, 1375),
    // department accounts
    Window<10226>(kBr, ERight::DeptGeneralLedger, "科目总帐", W::BranchSumupSubject, 272, 88, 130, 25, 1376),
    Window<10227>(kBr, ERight::DeptGeneralLedger, "部门总帐", W::BranchSumupBranch, 272, 113, 121, 25, 1377),
    Window<10228>(kBr, ERight::DeptGeneralLedger, "三栏式总帐", W::BranchSumup3Column, 272, 138, 130, 25, 1378),
    Window<10229>(kBr, ERight::DeptDetailLedger, "科目明细帐", W::BranchDetailSubject, 272, 163, 130, 25, 1379),
    Window<10230>(kBr, ERight::DeptDetailLedger, "部门明细帐", W::BranchDetailBranch, 272, 188, 130, 25, 1380),
    Window<10231>(kBr, ERight::DeptDetailLedger, "三栏式明细帐", W::BranchDetail3Column, 408, 88, 130, 25, 1381),
    Window<10232>(kBr, ERight::DeptDetailLedger, "多栏式明细帐", W::BranchDetailMulti, 408, 113, 130, 25, 1382),
    Window<10233>(kBr, ERight::DeptIncomeAnalysis, nullptr, W::BranchAnalyse, 408, 138, 130, 25, 1383),
    // budget plans
    Window<10235>(kPl, ERight::PlanEntry, nullptr, W::PlanSetup, 279, 112, 130, 25, 1384, false),
    Window<10236>(kPl, ERight::AccountPlanReport, nullptr, W::PlanSubject, 279, 137, 130, 25, 1385),
    Window<10237>(kPl, ERight::DeptPlanReport, nullptr, W::PlanBranch, 279, 162, 130, 25, 1386),
    Window<10238>(kPl, ERight::ProjectPlanReport, nullptr, W::PlanProject, 279, 187, 130, 25, 1387),
    // project accounts
    Window<10215>(kPj, ERight::ProjectGeneralLedger, "科目总帐", W::ProjectRemainSubject, 280, 88, 96, 25, 1388),
    Window<10216>(kPj, ERight::ProjectGeneralLedger, "项目总帐", W::ProjectRemainProject, 280, 113, 96, 25, 1389),
    Window<10217>(kPj, ERight::ProjectGeneralLedger, "三栏式总帐", W::ProjectRemain3Column, 280, 138, 96, 25, 1390),
    Window<10218>(kPj, ERight::ProjectGeneralLedger, "部门项目总帐", W::ProjectRemainBranch, 280, 163, 96, 25, 1391),
    Window<10219>(kPj, ERight::ProjectDetailLedger, "科目明细帐", W::ProjectDetailSubject, 280, 188, 96, 25, 1392),
    Window<10221>(kPj, ERight::ProjectDetailLedger, "三栏式明细帐", W::ProjectDetail3Column, 408, 88, 96, 25, 1393),
    Window<10223>(kPj, ERight::ProjectDetailLedger, "多栏式明细帐", W::ProjectDetailMulti, 408, 113, 96, 25, 1394),
    Window<10222>(kPj, ERight::ProjectDetailLedger, "部门项目明细帐", W::ProjectDetailBranch, 408, 138, 129, 25,
                  1395),
    Window<10224>(kPj, ERight::ProjectStatistics, nullptr, W::ProjectStatistics, 408, 163, 96, 25, 1396),
    Window<10220>(kPj, ERight::ProjectDetailLedger, "项目明细帐", W::ProjectDetailProject, 408, 188, 96, 25, 1397),
    // unit accounts
    Window<10196>(kUn, ERight::UnitBalances, "科目余额表", W::UnitRemainSubject, 269, 88, 96, 25, 1398),
    Window<10197>(kUn, ERight::UnitBalances, "单位余额表", W::UnitRemainUnit, 269, 113, 96, 25, 1399),
    Window<10198>(kUn, ERight::UnitBalances, "分类余额表", W::UnitRemainClass, 269, 138, 96, 25, 1400),
    Window<10199>(kUn, ERight::UnitBalances, "部门余额表", W::UnitRemainBranch, 269, 163, 96, 25, 1401),
    Window<10200>(kUn, ERight::UnitBalances, "项目余额表", W::UnitRemainProject, 269, 188, 96, 25, 1402),
    Window<10201>(kUn, ERight::UnitBalances, "三栏式余额表", W::UnitRemain3Column, 269, 213, 96, 25, 1403),
    Window<10202>(kUn, ERight::UnitBalances, "业务员余额表", W::UnitRemainPerson, 269, 238, 96, 25, 1404),
    Window<10203>(kUn, ERight::UnitDetailLedger, "科目明细帐", W::UnitDetailSubject, 365, 88, 96, 25, 1405),
    Window<10204>(kUn, ERight::UnitDetailLedger, "单位明细帐", W::UnitDetailUnit, 365, 113, 96, 25, 1406),
    Window<10205>(kUn, ERight::UnitDetailLedger, "分类明细帐", W::UnitDetailClass, 365, 138, 96, 25, 1407),
    Window<10206>(kUn, ERight::UnitDetailLedger, "部门明细帐", W::UnitDetailBranch, 365, 163, 96, 25, 1408),
    Window<10207>(kUn, ERight::UnitDetailLedger, "项目明细帐", W::UnitDetailProject, 365, 188, 96, 25, 1409),
    Window<10208>(kUn, ERight::UnitDetailLedger, "三栏式明细帐", W::UnitDetail3Column, 365, 213, 96, 25, 1410),
    Window<10210>(kUn, ERight::UnitDetailLedger, "业务员明细帐", W::UnitDetailPerson, 365, 238, 96, 25, 1412),
    Window<10209>(kUn, ERight::UnitDetailLedger, "多栏式明细帐", W::UnitDetailMulti, 461, 88, 96, 25, 1411),
    Window<10211>(kUn, ERight::UnitReconcile, nullptr, W::UnitClear, 461, 113, 96, 25, 1413),
    Window<10212>(kUn, ERight::UnitStatement, nullptr, W::UnitUrge, 461, 138, 96, 25, 1414),
    Window<10213>(kUn, ERight::UnitAging, nullptr, W::UnitYears, 461, 163, 91, 45, 1415),
};

// A linear search that answers the first row with this number, or nullptr for a number not in the
// table. The pointer leads into the static table and stays valid for the life of the module.
const Cmd* FindCommand(UINT nCommand)
{
    for (const Cmd& c : kCommands)
        if (c.nCommand == nCommand)
            return &c;
    return nullptr;
}

// The left column under the launcher: no archive image, the column at x 80.
struct CLauncherPlace
{
    // The plain command number, without the command code that an image carries in its high word.
    UINT nCommand;
    int x, y, cx, cy;
};
// The archive page command 10177 has no row, and that is what removes its image. The five pages
// then stack without gaps: 82 + 30 = 112, 112 + 30 = 142, 142 + 31 = 173, 173 + 30 = 203. The exit
// image keeps its position but grows from 72 by 31 to 80 by 36.
const CLauncherPlace kLauncherPlaces[] = {
    {10182, 80, 82, 138, 30},
    {10225, 80, 112, 138, 30},
    {10234, 80, 142, 138, 31},
    {10214, 80, 173, 138, 30},
    {10195, 80, 203, 138, 31},
    {10239, 482, 310, 80, 36},
};

// Rewrites the list of images in place. It must be given the left column only, since under the
// launcher every image without a row in kLauncherPlaces is dropped, and that includes any image of
// a page.
void LayoutLeftColumn(CNavigatorDlg&, std::vector<_RCII>& images)
{
    // Without the launcher the images stay where kCommands put them.
    if (!AssistantUnderLauncher())
        return;
    // Built as a second list, so the one being walked does not change. The images keep their
    // original order; the order of kLauncherPlaces has no effect.
    std::vector<_RCII> placed;
    for (_RCII r : images)
        for (const CLauncherPlace& p : kLauncherPlaces)
            if (LOWORD(r.nCommand) == p.nCommand) {
                // Reached only on a match of the low word, because the high word holds
                // kCommandCode. With code 9, command 10182 appears as 9 * 65536 + 10182 = 600006,
                // whose low word is 10182 again. Here r is a copy, so only the place changes and
                // the command and picture go along unaltered.
                r.x = p.x, r.y = p.y, r.cx = p.cx, r.cy = p.cy;
                placed.push_back(r);
            }
    images = placed;
}

// Template 1170 of this module: other modules have a navigator on 1170 too,
// so the dialog is built on this one directly, not looked up by id.
constexpr CNavigatorRow kRow{.nTemplate = Dlg::IDD,
                             .cx = 400,
                             .cy = 240,
                             .pszCaption = "辅助核算",
                             .nBackground = Dlg::kBackground,
                             .nHelpContext = Dlg::kHelpContext,
                             .pCommands = kCommands,
                             .nCommands = static_cast<int>(std::size(kCommands)),
                             .pfnLayout = &LayoutLeftColumn,
                             .wCommandCode = Dlg::kCommandCode};

}  // namespace

// Evaluated anew on each call. LayoutLeftColumn and OnInitDialog both rely on it and have to
// agree: the first takes away the archive image, the second then starts on another page.
bool AssistantUnderLauncher()
{
    // No argument at all counts as not running under the launcher.
    if (!g_lpArgument)
        return false;
    // The whole argument must equal one of the two words. Anything before or after it, even a
    // blank, makes the answer false.
    const CString mode(g_lpArgument);
    return mode.CompareNoCase("-ERPCONSOLE") == 0 || mode.CompareNoCase("-ERPSINGLE") == 0;
}

// The base is built from kRow, which has static storage and so outlives every dialog object, along
// with the command table it points to.
CMqCwAssistantDlg::CMqCwAssistantDlg(CWnd* pParent) : CNavigatorDlg(kRow, MX_THIS_MODULE(), pParent) {}
CMqCwAssistantDlg::~CMqCwAssistantDlg() = default;

BOOL CMqCwAssistantDlg::OnInitDialog()
{
    // The base class sets up the window first, as showing a page needs it to be in place. Its
    // result is not used.
    CNavigatorDlg::OnInitDialog();
    // Under the launcher the left column has no archive image, so the person page is opened first;
    // otherwise the archive page is.
    if (AssistantUnderLauncher())
        InitPerson();
    else
        InitArchive();
    // By the Windows convention TRUE lets the system set the focus to the default control.
    return TRUE;
}

void CMqCwAssistantDlg::InitAssistantWnd() { InitImages(); }
// The Init functions switch the page directly, without going through RunCommand and the command
// table. OnMxAssistantArchive and its like reach the same pages by way of their command row.
void CMqCwAssistantDlg::InitArchive() { ShowPage(PageArchive); }
void CMqCwAssistantDlg::InitPerson() { ShowPage(PagePerson); }
void CMqCwAssistantDlg::InitBranch() { ShowPage(PageBranch); }
void CMqCwAssistantDlg::InitPlan() { ShowPage(PagePlan); }
void CMqCwAssistantDlg::InitProject() { ShowPage(PageProject); }
void CMqCwAssistantDlg::InitUnit() { ShowPage(PageUnit); }
// 0 is not a value of EPage, so no page's images take the place of those dropped.
void CMqCwAssistantDlg::ClearAssistant() { ShowPage(0); }

// The handlers pass on only a number and leave everything else to the command's row in kCommands,
// so a changed right, window or check needs no change here. The number must be one that the table
// holds.
void CMqCwAssistantDlg::OnMxAssistantArchive() { RunCommand(10177); }
void CMqCwAssistantDlg::OnMxAssistantArchivePerson() { RunCommand(10178); }
void CMqCwAssistantDlg::OnMxAssistantArchiveProject() { RunCommand(10179); }
void CMqCwAssistantDlg::OnMxAssistantArchiveUnit() { RunCommand(10180); }
void CMqCwAssistantDlg::OnMxAssistantArchiveBranch() { RunCommand(10181); }
void CMqCwAssistantDlg::OnMxAssistantPerson() { RunCommand(10182); }
// The person reports alternate between balance and detail: 10183 and 10184 by subject, 10185 and
// 10186 by department, 10187 and 10188 by person, 10189 and 10190 in three columns. The numbers
// here therefore rise in steps of two.
void CMqCwAssistantDlg::OnMxAssistantPersonRemainSubject() { RunCommand(10183); }
void CMqCwAssistantDlg::OnMxAssistantPersonRemainBranch() { RunCommand(10185); }
void CMqCwAssistantDlg::OnMxAssistantPersonRemainPerson() { RunCommand(10187); }
void CMqCwAssistantDlg::OnMxAssistantPersonRemain3Column() { RunCommand(10189); }
void CMqCwAssistantDlg::OnMxAssistantPersonDetailSubject() { RunCommand(10184); }
void CMqCwAssistantDlg::OnMxAssistantPersonDetailBranch() { RunCommand(10186); }
void CMqCwAssistantDlg::OnMxAssistantPersonDetailPerson() { RunCommand(10188); }
void CMqCwAssistantDlg::OnMxAssistantPersonDetail3Column() { RunCommand(10190); }
void CMqCwAssistantDlg::OnMxAssistantPersonDetailMulti() { RunCommand(10191); }
void CMqCwAssistantDlg::OnMxAssistantPersonClear() { RunCommand(10192); }
void CMqCwAssistantDlg::OnMxAssistantPersonUrge() { RunCommand(10193); }
void CMqCwAssistantDlg::OnMxAssistantPersonYears() { RunCommand(10194); }
void CMqCwAssistantDlg::OnMxAssistantBranch() { RunCommand(10225); }
void CMqCwAssistantDlg::OnMxAssistantBranchSumupSubject() { RunCommand(10226); }
void CMqCwAssistantDlg::OnMxAssistantBranchSumupBranch() { RunCommand(10227); }
void CMqCwAssistantDlg::OnMxAssistantBranchSumup3Column() { RunCommand(10228); }
void CMqCwAssistantDlg::OnMxAssistantBranchDetailSubject() { RunCommand(10229); }
void CMqCwAssistantDlg::OnMxAssistantBranchDetailBranch() { RunCommand(10230); }
void CMqCwAssistantDlg::OnMxAssistantBranchDetail3Column() { RunCommand(10231); }
void CMqCwAssistantDlg::OnMxAssistantBranchDetailMulti() { RunCommand(10232); }
void CMqCwAssistantDlg::OnMxAssistantBranchAnalyse() { RunCommand(10233); }
void CMqCwAssistantDlg::OnMxAssistantPlan() { RunCommand(10234); }
// The one window command whose row is marked as not modeless.
void CMqCwAssistantDlg::OnMxAssistantPlanSetup() { RunCommand(10235); }
void CMqCwAssistantDlg::OnMxAssistantPlanSubject() { RunCommand(10236); }
// This command and 10238 after it also have to pass a look at the plan data, through kPreChecks.
void CMqCwAssistantDlg::OnMxAssistantPlanBranch() { RunCommand(10237); }
void CMqCwAssistantDlg::OnMxAssistantPlanProject() { RunCommand(10238); }
void CMqCwAssistantDlg::OnMxAssistantProject() { RunCommand(10214); }
void CMqCwAssistantDlg::OnMxAssistantProjectRemainSubject() { RunCommand(10215); }
void CMqCwAssistantDlg::OnMxAssistantProjectRemainProject() { RunCommand(10216); }
void CMqCwAssistantDlg::OnMxAssistantProjectRemain3Column() { RunCommand(10217); }
void CMqCwAssistantDlg::OnMxAssistantProjectRemainBranch() { RunCommand(10218); }
void CMqCwAssistantDlg::OnMxAssistantProjectDetailSubject() { RunCommand(10219); }
void CMqCwAssistantDlg::OnMxAssistantProjectDetailProject() { RunCommand(10220); }
void CMqCwAssistantDlg::OnMxAssistantProjectDetail3Column() { RunCommand(10221); }
void CMqCwAssistantDlg::OnMxAssistantProjectDetailBranch() { RunCommand(10222); }
void CMqCwAssistantDlg::OnMxAssistantProjectDetailMulti() { RunCommand(10223); }
// Refused with a message as long as HasProjectClasses finds none.
void CMqCwAssistantDlg::OnMxAssistantProjectStatistics() { RunCommand(10224); }
void CMqCwAssistantDlg::OnMxAssistantUnit() { RunCommand(10195); }
void CMqCwAssistantDlg::OnMxAssistantUnitRemainSubject() { RunCommand(10196); }
void CMqCwAssistantDlg::OnMxAssistantUnitRemainUnit() { RunCommand(10197); }
void CMqCwAssistantDlg::OnMxAssistantUnitRemainClass() { RunCommand(10198); }
void CMqCwAssistantDlg::OnMxAssistantUnitRemainBranch() { RunCommand(10199); }
void CMqCwAssistantDlg::OnMxAssistantUnitRemainProject() { RunCommand(10200); }
void CMqCwAssistantDlg::OnMxAssistantUnitRemain3Column() { RunCommand(10201); }
void CMqCwAssistantDlg::OnMxAssistantUnitRemainPerson() { RunCommand(10202); }
void CMqCwAssistantDlg::OnMxAssistantUnitDetailSubject() { RunCommand(10203); }
void CMqCwAssistantDlg::OnMxAssistantUnitDetailUnit() { RunCommand(10204); }
void CMqCwAssistantDlg::OnMxAssistantUnitDetailClass() { RunCommand(10205); }
void CMqCwAssistantDlg::OnMxAssistantUnitDetailBranch() { RunCommand(10206); }
void CMqCwAssistantDlg::OnMxAssistantUnitDetailProject() { RunCommand(10207); }
void CMqCwAssistantDlg::OnMxAssistantUnitDetail3Column() { RunCommand(10208); }
// The multi-column ledger is 10209 and the salesman one 10210, while kCommands lists these two the
// other way round. The lookup goes by number, so the order of the rows does not matter.
void CMqCwAssistantDlg::OnMxAssistantUnitDetailMulti() { RunCommand(10209); }
void CMqCwAssistantDlg::OnMxAssistantUnitDetailPerson() { RunCommand(10210); }
void CMqCwAssistantDlg::OnMxAssistantUnitClear() { RunCommand(10211); }
void CMqCwAssistantDlg::OnMxAssistantUnitUrge() { RunCommand(10212); }
void CMqCwAssistantDlg::OnMxAssistantUnitYears() { RunCommand(10213); }
// Takes the same path as the other handlers, so closing ends in the Exit callback of its row.
void CMqCwAssistantDlg::OnMxAssistantExit() { RunCommand(10239); }

MX_EXTERN_C INT_PTR MxRunAssistantNavigator()
{
    // DoModal returns only when the navigator is closed, so the local object lives through every
    // command started from it and is destroyed on the way out.
    CMqCwAssistantDlg dlg(nullptr);
    return dlg.DoModal();
}
