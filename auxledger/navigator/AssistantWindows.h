// The auxiliary-ledger module's windows by what they are: each window's
// source files register their runner (a static CAssistantWindowRegistrar)
// and the navigator's command table and the jumps find them here. A window
// not registered yet does nothing when asked for.
#pragma once

#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxWinTypes.h"

class CWnd;

enum class AssistantWindow {
    // person accounts
    PersonRemainSubject,  // 506
    PersonRemainBranch,   // 507
    PersonRemainPerson,   // 508
    PersonRemain3Column,  // 509
    PersonDetailSubject,  // 515
    PersonDetailBranch,   // 516
    PersonDetailPerson,   // 517
    PersonDetail3Column,  // 518
    PersonDetailMulti,    // 519
    PersonClear,          // 523
    PersonUrge,           // 525
    PersonYears,          // 527
    // department accounts
    BranchSumupSubject,   // 537
    BranchSumupBranch,    // 536
    BranchSumup3Column,   // 535
    BranchDetailSubject,  // 542
    BranchDetailBranch,   // 543
    BranchDetail3Column,  // 901
    BranchDetailMulti,    // 545
    BranchAnalyse,        // 913
    // budget plans
    PlanSetup,    // modal
    PlanSubject,  // 579
    PlanBranch,   // 580
    PlanProject,  // 581
    // project accounts
    ProjectRemainSubject,  // 889
    ProjectRemainProject,  // 890
    ProjectRemain3Column,  // 909
    ProjectRemainBranch,   // 910
    ProjectDetailSubject,  // 906
    ProjectDetailProject,  // 905
    ProjectDetail3Column,  // 902
    ProjectDetailBranch,   // 903
    ProjectDetailMulti,    // 904
    ProjectStatistics,     // 1172
    // unit accounts
    UnitRemainSubject,  // 715
    UnitRemainUnit,     // 709
    UnitRemainClass,    // 711
    UnitRemainBranch,   // 713
    UnitRemainProject,  // 714
    UnitRemain3Column,  // 710
    UnitRemainPerson,   // 712
    UnitDetailSubject,  // 542
    UnitDetailUnit,     // 639
    UnitDetailClass,    // 633
    UnitDetailBranch,   // 634
    UnitDetailProject,  // 637
    UnitDetail3Column,  // 632
    UnitDetailMulti,    // 635
    UnitDetailPerson,   // 636
    UnitClear,          // 887
    UnitUrge,           // 888
    UnitYears,          // 911
};

// What a runner is given: the window a modeless one opens under (null:
// g_pDlgWnd). The answer: IDOK when a window was opened or a modal one
// accepted, IDCANCEL otherwise. Rights are the caller's business.
struct CAssistantWindowCall
{
    CWnd* pParent = nullptr;
};
using AssistantWindowRunner = int (*)(const CAssistantWindowCall& call);

MX_API void RegisterAssistantWindow(AssistantWindow window, AssistantWindowRunner runner);
MX_API AssistantWindowRunner FindAssistantWindow(AssistantWindow window);
// Runs the registered window; IDCANCEL (nothing happened) without one.
MX_API int RunAssistantWindow(AssistantWindow window, const CAssistantWindowCall& call = {});

struct CAssistantWindowRegistrar
{
    CAssistantWindowRegistrar(AssistantWindow window, AssistantWindowRunner runner)
    {
        RegisterAssistantWindow(window, runner);
    }
};

// What a jump (联查明细, 联查总帐) writes into the window it opens: the
// conditions its counterpart reads instead of its condition dialog. A
// field the target does not take is left alone.
struct CAssistantJumpConditions
{
    CString strSubject;  // "code name" of the subject combo
    CString strLayout;   // the amount layout's name
    CString strDept, strPerson;
    LONG lDeptId = 0, lPersonId = 0;
    CString strUnit;      // the unit's name
    CString strSalesman;  // the handler name of the unit ledgers ("其它": none)
    // The project class (code-and-name) and the project's name.
    CString strItemClass, strProject;
    // The accounts of a subject range (their lId; empty: every one); the
    // target builds its own condition from them.
    std::vector<LONG> subjectIds;
    int nFirst = 0, nLast = 0;  // months of the business year
    bool bUnposted = false;
};

// A jump into a window: the window it starts from (the parent of a new
// target object) and the conditions. Each target registers its member
// writer; a jump to a window not registered yet is not offered (its button
// stays disabled). Rights are the caller's business (the frame's jump
// helper checks the target's right first).
struct CAssistantJumpCall
{
    CWnd* pFrom = nullptr;
    const CAssistantJumpConditions* pConditions = nullptr;
};
using AssistantJumpRunner = int (*)(const CAssistantJumpCall& call);

MX_API void RegisterAssistantJump(AssistantWindow window, AssistantJumpRunner runner);
MX_API AssistantJumpRunner FindAssistantJump(AssistantWindow window);
MX_API int RunAssistantJump(AssistantWindow window, const CAssistantJumpCall& call);

struct CAssistantJumpRegistrar
{
    CAssistantJumpRegistrar(AssistantWindow window, AssistantJumpRunner runner)
    {
        RegisterAssistantJump(window, runner);
    }
};
