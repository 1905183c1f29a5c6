// Guards the grid as dialogs hold it: a template item by class id that makes
// no grid, a CMxGrid that cannot reach it by DISPID or natively, events that
// miss the dialog's sink map or lose the mouse flags, a component kept alive
// after its dialog, and unregistering that leaves the class behind.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ControlHost.h"
#include "Dialog.h"
#include "GridTitleCell.h"
#include "MxGrid.h"
#include "MxLibrary.h"
#include "QuadrilleCtrl.h"
#include "UiApp.h"
#include "UiResource.h"
#include "UiTest.h"

extern "C" HRESULT DllRegisterServer();
extern "C" HRESULT DllUnregisterServer();

namespace {

namespace t = mx::ui::test;

enum { IDD_GRID_HOST = 4910,
       IDC_GRID = 1001 };

class CGridHostDlg : public CDialog
{
public:
    CGridHostDlg() : CDialog(IDD_GRID_HOST) {}
    CMxGrid m_grid;
    std::vector<std::string> events;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_GRID, m_grid); }
    void OnSelectCell(LONG row, LONG col) { events.push_back("select " + std::to_string(row) + "," + std::to_string(col)); }
    void OnRButtonDown(LONG flags, LONG row, LONG col)
    {
        events.push_back("rdown " + std::to_string(flags) + " " + std::to_string(row) + "," + std::to_string(col));
    }
    DECLARE_EVENTSINK_MAP()
};

BEGIN_EVENTSINK_MAP(CGridHostDlg, CDialog)
ON_EVENT(CGridHostDlg, IDC_GRID, 7, OnSelectCell, VTS_I4 VTS_I4)
ON_EVENT(CGridHostDlg, IDC_GRID, 8, OnRButtonDown, VTS_I4 VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

struct GridHostTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        mx::ui::InitApplication();
        DLGTEMPLATEDATA d;
        d.nID = IDD_GRID_HOST;
        d.cx = 260, d.cy = 170;
        d.lpszCaption = "工资表";
        d.items = {
            DlgControl("", IDC_GRID, MXGRID_CLSID, WS_TABSTOP | WS_BORDER | WS_VISIBLE, 7, 7, 246, 130),
            DlgDefPushButton("确定", IDOK, 203, 150, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    void TearDown() override { t::ClearDialogScripts(); }
};

TEST_F(GridHostTest, DialogDrivesTheGridByDispidAndNativelyAndGetsItsEvents)
{
    CQuadrilleCtrl* held = nullptr;
    CGridHostDlg dlg;
    t::SetDialogScript(IDD_GRID_HOST, [&](CWnd* d) {
        CMxGrid& g = dlg.m_grid;
        IDispatch* disp = mx::ui::GetControlDispatch(::GetDlgItem(d->m_hWnd, IDC_GRID));
        ASSERT_NE(disp, nullptr);
        held = static_cast<CQuadrilleCtrl*>(COleControl::FromDispatch(disp));
        ASSERT_NE(held, nullptr);
        held->AddRef();
        EXPECT_EQ(mx::ui::GetControlWindow(g.m_hWnd), static_cast<CWnd*>(held));  // the control is its own window
        EXPECT_TRUE(g.GetEnableScript());                                         // the site gave it the defaults of a new control

        g.SetColCount(3);
        g.SetRowCount(4);
        EXPECT_TRUE(g.SetCellText(1, 1, "应发工资"));
        EXPECT_EQ(g.GetCellText(1, 1), CString("应发工资"));
        EXPECT_EQ(g.GetRowCount(), 4);
        EXPECT_TRUE(g.SetFocusToCell(2, 1));
        held->FireRButtonDown(MK_RBUTTON | MK_SHIFT, 2, 1);

        // A two-level title by automation gives the columns its widths.
        g.SetOpFocus(TRUE);
        EXPECT_TRUE(g.AddGridTitleCell("收入", 0, 0, 160, 20));
        EXPECT_TRUE(g.AddGridTitleCell("基本", 0, 20, 60, 40));
        EXPECT_TRUE(g.AddGridTitleCell("津贴", 60, 20, 160, 40));
        EXPECT_TRUE(g.AddGridTitleCell("扣款", 160, 0, 240, 40));
        EXPECT_FALSE(g.AddGridTitleCell("扣款", 0, 0, 10, 10));  // the name is taken
        g.SetColCount(4);
        EXPECT_EQ(g.GetColumnWidth(0), 60);
        EXPECT_EQ(g.GetColumnWidth(1), 100);
        EXPECT_EQ(g.GetColumnWidth(2), 80);
        EXPECT_EQ(g.GetGridTitleCellName(1), CString("基本"));

        // The raw-address members, natively.
        LOGFONT lf = COleControl::DefaultFont();
        lf.lfWeight = FW_BOLD;
        EXPECT_TRUE(g.SetGridTitleCellFont("收入", &lf));
        LOGFONT back{};
        EXPECT_TRUE(g.GetGridTitleCellFont("收入", &back));
        EXPECT_EQ(back.lfWeight, FW_BOLD);
        EXPECT_STREQ(back.lfFaceName, lf.lfFaceName);
        GridTitleCell* cell = g.GetGridTitleCellByName("津贴");
        ASSERT_NE(cell, nullptr);
        EXPECT_STREQ(cell->szName, "津贴");
        EXPECT_EQ(g.GetPrintScale(), &held->m_rcPrintPage);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.events, (std::vector<std::string>{"select 2,1", "rdown 6 2,1"}));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->GetRefCount(), 1u);  // the dialog let go of the component
    held->Release();
}

TEST_F(GridHostTest, LoadedByItsWindowsNameAndUnregisteringLeavesNothing)
{
    HMODULE lib = LoadLibrary("MxGrid.ocx");
    ASSERT_NE(lib, nullptr);
    EXPECT_EQ(reinterpret_cast<void*>(GetProcAddress(lib, "DllRegisterServer")), reinterpret_cast<void*>(&DllRegisterServer));
    EXPECT_EQ(DllRegisterServer(), S_OK);  // already there: still S_OK

    EXPECT_EQ(DllUnregisterServer(), S_OK);
    IDispatch* d = nullptr;
    EXPECT_EQ(mx::CreateComponent(MXGRID_CLSID, &d), REGDB_E_CLASSNOTREG);
    EXPECT_EQ(mx::CreateComponent(MXGRID_PROGID, &d), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(mx::ui::IsControlClassName(MXGRID_PROGID));
    EXPECT_FALSE(mx::ui::UnregisterControlWindow(MXGRID_CLSID));  // the window factory went too
    CGridHostDlg none;
    EXPECT_EQ(none.DoModal(), -1);  // the template's grid cannot be made

    EXPECT_EQ(DllRegisterServer(), S_OK);
    ASSERT_EQ(mx::CreateComponent(MXGRID_PROGID, &d), S_OK);
    d->Release();
    FreeLibrary(lib);
}

}  // namespace
