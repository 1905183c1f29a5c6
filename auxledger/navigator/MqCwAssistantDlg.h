// CMqCwAssistantDlg, the auxiliary-ledger module's navigator (辅助核算): a
// picture launcher with a column of six pages on the left (archives, person,
// department, plans, project and unit accounts) and the page's command
// images beside it; every command checks its right and opens its window
// through the module's window registry, or a base directory modally. The
// shell's 辅助核算 command runs it through the exported entry
// MxRunAssistantNavigator.
#pragma once

#include "MxExport.h"
#include "NavigatorDlg.h"

class MX_API CMqCwAssistantDlg : public CNavigatorDlg
{
public:
    enum { IDD = 1170 };
    // The pages, in the order of the left column.
    enum EPage : int { PageArchive = 1,
                       PagePerson,
                       PageBranch,
                       PagePlan,
                       PageProject,
                       PageUnit };
    // The high word of every image's command.
    static constexpr WORD kCommandCode = 9;
    // The help context of the navigator (F1).
    static constexpr DWORD kHelpContext = 197784;
    // The base module's background picture.
    static constexpr UINT kBackground = 1353;

    explicit CMqCwAssistantDlg(CWnd* pParent = nullptr);
    ~CMqCwAssistantDlg() override;

    BOOL OnInitDialog() override;

    // The left column, then the pages.
    void InitAssistantWnd();
    void InitArchive();
    void InitPerson();
    void InitBranch();
    void InitPlan();
    void InitProject();
    void InitUnit();
    // Drops the images of the page shown.
    void ClearAssistant();

    void OnMxAssistantArchive();
    void OnMxAssistantArchivePerson();
    void OnMxAssistantArchiveProject();
    void OnMxAssistantArchiveUnit();
    void OnMxAssistantArchiveBranch();
    void OnMxAssistantPerson();
    void OnMxAssistantPersonRemainSubject();
    void OnMxAssistantPersonRemainBranch();
    void OnMxAssistantPersonRemainPerson();
    void OnMxAssistantPersonRemain3Column();
    void OnMxAssistantPersonDetailSubject();
    void OnMxAssistantPersonDetailBranch();
    void OnMxAssistantPersonDetailPerson();
    void OnMxAssistantPersonDetail3Column();
    void OnMxAssistantPersonDetailMulti();
    void OnMxAssistantPersonClear();
    void OnMxAssistantPersonUrge();
    void OnMxAssistantPersonYears();
    void OnMxAssistantBranch();
    void OnMxAssistantBranchSumupSubject();
    void OnMxAssistantBranchSumupBranch();
    void OnMxAssistantBranchSumup3Column();
    void OnMxAssistantBranchDetailSubject();
    void OnMxAssistantBranchDetailBranch();
    void OnMxAssistantBranchDetail3Column();
    void OnMxAssistantBranchDetailMulti();
    void OnMxAssistantBranchAnalyse();
    void OnMxAssistantPlan();
    void OnMxAssistantPlanSetup();
    void OnMxAssistantPlanSubject();
    void OnMxAssistantPlanBranch();
    void OnMxAssistantPlanProject();
    void OnMxAssistantProject();
    void OnMxAssistantProjectRemainSubject();
    void OnMxAssistantProjectRemainProject();
    void OnMxAssistantProjectRemain3Column();
    void OnMxAssistantProjectRemainBranch();
    void OnMxAssistantProjectDetailSubject();
    void OnMxAssistantProjectDetailProject();
    void OnMxAssistantProjectDetail3Column();
    void OnMxAssistantProjectDetailBranch();
    void OnMxAssistantProjectDetailMulti();
    void OnMxAssistantProjectStatistics();
    void OnMxAssistantUnit();
    void OnMxAssistantUnitRemainSubject();
    void OnMxAssistantUnitRemainUnit();
    void OnMxAssistantUnitRemainClass();
    void OnMxAssistantUnitRemainBranch();
    void OnMxAssistantUnitRemainProject();
    void OnMxAssistantUnitRemain3Column();
    void OnMxAssistantUnitRemainPerson();
    void OnMxAssistantUnitDetailSubject();
    void OnMxAssistantUnitDetailUnit();
    void OnMxAssistantUnitDetailClass();
    void OnMxAssistantUnitDetailBranch();
    void OnMxAssistantUnitDetailProject();
    void OnMxAssistantUnitDetail3Column();
    void OnMxAssistantUnitDetailMulti();
    void OnMxAssistantUnitDetailPerson();
    void OnMxAssistantUnitClear();
    void OnMxAssistantUnitUrge();
    void OnMxAssistantUnitYears();
    void OnMxAssistantExit();

    // The background picture of the base module (CNavigatorDlg's
    // m_hBackground), kept for the window's life.
    HBITMAP& m_hBkBitmap = m_hBackground;
};

// Whether the module runs under the launcher (g_lpArgument "-ERPCONSOLE" or
// "-ERPSINGLE", in any letter case): no archive page then.
MX_API bool AssistantUnderLauncher();

// The shell's entry for the module: the navigator constructed on the stack
// with no parent and run modally; answers its result.
MX_EXTERN_C INT_PTR MxRunAssistantNavigator();
