// 单位往来帐龄分析: the unit row of the aging windows (单位编码 and
// 单位名称, 客户数量, the three scopes).
#include "UnitYears.h"

#include "AuxToolBars.h"
#include "AssistantWindows.h"
#include "AuxWindowRegistrar.h"
#include "BaseCommands.h"
#include "BookWindows.h"
#include "ClearLines.h"
#include "GetData.h"
#include "MxbaseGlobals.h"

using namespace mx::assistant;

namespace {

using W = AssistantWindow;

const char kCaption[] = "单位往来帐龄分析";

constexpr const auto& kBar = kAuxQueryBar;
// Three entries, matching the 3 that follows kLabels in kLedger; change both together.
const CAuxLabel kLabels[] = {{1006}, {1007}, {1008}};

const CAuxLedgerRow kLedger{CBookRow{kCaption, 911, kUnitParty.aging, kBar, 8, nullptr, 0, 0, 8001, 0, false, nullptr,
                                     0},
                            192,
                            kLabels,
                            3,
                            1010,
                            kCaption,
                            2,
                            true,
                            nullptr,
                            nullptr,
                            0,
                            nullptr,
                            0,
                            W::UnitYears,
                            ERight::None};

// The first key of an aging row is the unit's id. Code and name are looked up in the database
// named by g_lpszMqZwDBName at the time of the call, and fill the two columns titled in kRow.
void Texts(const CAgingRow& row, CString& code, CString& name)
{
    CGetData::GetUnitCodeName(g_lpszMqZwDBName, row.keys[0], code, name);
}

// Handed to kRow as a function pointer, so the shared aging window can create the unit's
// conditions through the base type CAgingQueryDlg.
std::unique_ptr<CAgingQueryDlg> NewQuery() { return std::make_unique<CUnitYearsQueryDlg>(nullptr); }

// The second line choice keeps its label and ages the open lines.
const CAgingWindowRow kRow{kUnitParty,
                           kLedger,
                           CUnitYearsQueryDlg::IDD,
                           kCaption,
                           "按所有两清往来明细分析",
                           "截止日期:",
                           kUnitScopes,
                           kUnitScopeCount,
                           {"单位编码", "单位名称"},
                           "客户数量",
                           nullptr,
                           &Texts,
                           &NewQuery};

}  // namespace

// Dialog and result window are built on the same kRow, so titles, scopes and column names can't
// differ between them. It has static storage and outlives both.
CUnitYearsQueryDlg::CUnitYearsQueryDlg(CWnd* pParent) : CAgingQueryDlg(kRow, pParent) {}

CUnitYearsResultDlg::CUnitYearsResultDlg(CWnd* pParent) : CAgingResultDlg(kRow, pParent) {}

namespace {

// Defined after kRow, so within this source the row is initialized before the window class is
// registered.
const CAuxWindowRegistrar<CUnitYearsResultDlg> g_years(W::UnitYears, EAuxJump::None);

}  // namespace
