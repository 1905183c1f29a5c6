// 个人往来帐龄分析: the person row of the aging windows (部门 and 姓名, 人数).
#include "PersonYears.h"

#include "AuxToolBars.h"
#include "AssistantWindows.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "GetData.h"
#include "MxbaseGlobals.h"

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

// Adapts the shared aging windows to persons by supplying wording, ids and two callbacks. Both
// classes pass the same kRow to their bases, so dialog and result window cannot drift apart. The
// row in turn leads back to the dialog through NewQuery, which builds it on demand.
const char kCaption[] = "个人往来帐龄分析";

constexpr const auto& kBar = kAuxQueryBar;
const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}};

// The 3 is the length of kLabels, and the caption also serves as print title.
const CAuxLedgerRow kLedger{CBookRow{kCaption, 527, kPersonParty.aging, kBar, 8, nullptr, 0, 0, 8001, 0, false, nullptr,
                                     0},
                            192,
                            kLabels,
                            3,
                            1010,
                            kCaption,
                            2,
                            false,
                            nullptr,
                            nullptr,
                            0,
                            nullptr,
                            0,
                            W::PersonYears,
                            ERight::None};

// The keys arrive as department, then person, the order of the two column captions in kRow.
void Texts(const CAgingRow& row, CString& dept, CString& person)
{
    CGetData::GetDeptName(g_lpszMqZwDBName, row.keys[0], dept);
    CGetData::GetPersonName(g_lpszMqZwDBName, row.keys[1], person);
}

// Gives the base a dialog of the person class without the base knowing that class.
std::unique_ptr<CAgingQueryDlg> NewQuery() { return std::make_unique<CPersonYearsQueryDlg>(nullptr); }

// Stands after both callbacks because it takes their addresses. The dialog's constructor reads
// this row, which works because NewQuery is only stored here, not called.
const CAgingWindowRow kRow{kPersonParty,
                           kLedger,
                           CPersonYearsQueryDlg::IDD,
                           "个人往来帐龄分析条件",
                           "按未两清往来明细分析",
                           "截止月份",
                           nullptr,
                           0,
                           {"部门", "姓名"},
                           "人数",
                           "没有数据,不能查",
                           &Texts,
                           &NewQuery};

}  // namespace

CPersonYearsQueryDlg::CPersonYearsQueryDlg(CWnd* pParent) : CAgingQueryDlg(kRow, pParent) {}

CPersonYearsResultDlg::CPersonYearsResultDlg(CWnd* pParent) : CAgingResultDlg(kRow, pParent) {}

namespace {

// No global pointer and no jumps for this window.
const CAuxWindowRegistrar<CPersonYearsResultDlg> g_years(W::PersonYears, EAuxJump::None);

}  // namespace
