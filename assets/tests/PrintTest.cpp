// Guards the report windows' print helper against swapping print and
// preview or skipping the printer set-up.
#include <gtest/gtest.h>

#include "AssetsPrint.h"
#include "CommonDialogs.h"
#include "Dialog.h"
#include "MxGrid.h"
#include "MxLibrary.h"
#include "UiResource.h"
#include "ControlHost.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;

enum { IDD_PRINT_HOST = 4961,
       IDC_PRINT_GRID = 3001 };

// DDX_Control attaches m_grid while the dialog initialises, so the grid is usable only while
// DoModal runs.
class CGridHost : public CDialog
{
public:
    CGridHost() : CDialog(IDD_PRINT_HOST) {}
    CMxGrid m_grid;
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, IDC_PRINT_GRID, m_grid); }
};

class AssetsPrint : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        ASSERT_NE(LoadLibrary("MxGrid.ocx"), nullptr);
        DLGTEMPLATEDATA d;
        d.nID = IDD_PRINT_HOST;
        d.cx = 300, d.cy = 160;
        d.lpszCaption = "折旧清单";
        d.items = {
            DlgControl("", IDC_PRINT_GRID, MXGRID_CLSID, WS_BORDER | WS_VISIBLE, 6, 6, 288, 130),
            DlgDefPushButton("确定", IDOK, 240, 140, 50, 14),
        };
        mx::ui::AddDialogTemplate(nullptr, d);
    }
    void TearDown() override
    {
        // The test's answer lambda captures loop locals by reference, so it must not stay
        // installed after the test.
        t::SetCommonDialogAnswer(nullptr);
        CUiTest::TearDown();
    }
};

TEST_F(AssetsPrint, FlagZeroPreviewsAndAnyOtherPrintsAfterTheSetUp)
{
    struct Case
    {
        // 0 expects one preview and no set-up; 1 and 5 expect the reverse, with 5 showing that the
        // test is for non-zero, not for 1.
        int flag;
        int previews, setups;  // the set-up is cancelled
    } const cases[] = {{0, 1, 0}, {1, 0, 1}, {5, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        int previews = 0, setups = 0;
        t::SetDialogScript(237, [&](CWnd* d) {
            ++previews;
            d->SendMessage(WM_COMMAND, 34106);
        });
        // Answering IDCANCEL counts the set-up dialog without going on to print.
        t::SetCommonDialogAnswer([&](CCommonDialog*) -> INT_PTR {
            ++setups;
            return IDCANCEL;
        });
        CGridHost host;
        // Starts at -1, neither TRUE nor FALSE, so a helper that was not reached cannot pass for
        // one that succeeded.
        BOOL answer = -1;
        // The helper runs inside the host's script because it needs the live grid; with flag 0 the
        // preview's script runs nested in this one.
        t::SetDialogScript(IDD_PRINT_HOST, [&](CWnd* d) {
            host.m_grid.SetColCount(2);
            host.m_grid.SetRowCount(3);
            host.m_grid.SetCellText(1, 1, "办公楼");
            answer = PrintAssetsGrid(host.m_grid, c.flag);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(IDOK, host.DoModal());
        EXPECT_EQ(c.previews, previews);
        EXPECT_EQ(c.setups, setups);
        // The return value after a cancelled set-up is left unchecked.
        if (c.previews) {
            EXPECT_EQ(TRUE, answer) << "the preview ran";
        }
    }
}

}  // namespace
