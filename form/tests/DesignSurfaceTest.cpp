// Guards against an off-screen surface that is drawn into or copied after it
// failed, a new-form dialog that hands back other sizes than typed, and an
// about box whose pictures or button do not work.
#include "FormAboutDlg.h"
#include "FormDesignRes.h"
#include "NewTableDlg.h"
#include "OffscreenDC.h"
#include "UiTestSupport.h"

namespace t = mx::ui::test;

namespace {

mx::CMessageBoxResponder::FailureCallback Fail()
{
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

class DesignSurface : public CUiTest
{
};

}  // namespace

TEST_F(DesignSurface, DrawsOffScreenAndCopiesInOneTransfer)
{
    CDC target;
    ASSERT_TRUE(target.CreateRecordingDC(60, 40));
    const RECT area{5, 5, 45, 35};
    COffscreenDC surface(&target, area, 40, 30);
    ASSERT_FALSE(surface.IsFailed());
    EXPECT_EQ(surface.GetRect().left, 5);
    surface.GetDC()->FillSolidRect(0, 0, 40, 30, RGB(200, 30, 30));
    surface.GetDC()->FillSolidRect(10, 10, 5, 5, RGB(0, 0, 255));
    target.ClearRecord();
    EXPECT_TRUE(surface.CopyTo(5, 5, 40, 30, &target, 0, 0, SRCCOPY));
    EXPECT_EQ(target.GetRecord().size(), 1u);  // one transfer
    EXPECT_EQ(target.GetPixel(6, 6), RGB(200, 30, 30));
    EXPECT_EQ(target.GetPixel(16, 16), RGB(0, 0, 255));
    EXPECT_EQ(target.GetPixel(2, 2), RGB(255, 255, 255));  // outside the copied area
}

TEST_F(DesignSurface, FailedSurfaceIsNeitherDrawnNorCopied)
{
    CDC target;
    ASSERT_TRUE(target.CreateRecordingDC(20, 20));
    struct Case
    {
        const char* what;
        CDC* pRef;
        int cx, cy;
    } cases[] = {
        {"no reference context", nullptr, 10, 10},
        {"empty bitmap", &target, 0, 10},
        {"bitmap too large to allocate", &target, 1 << 20, 1 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COffscreenDC surface(c.pRef, RECT{0, 0, 10, 10}, c.cx, c.cy);
        EXPECT_TRUE(surface.IsFailed());
        target.ClearRecord();
        EXPECT_FALSE(surface.CopyTo(0, 0, 10, 10, &target, 0, 0, SRCCOPY));
        EXPECT_TRUE(target.GetRecord().empty());
    }
}

TEST_F(DesignSurface, NewFormDialogHandsBackWhatWasTyped)
{
    struct Case
    {
        const char* rows;
        const char* columns;
        int nRows, nColumns;
    } cases[] = {{"0", "0", 0, 0}, {"12", "7", 12, 7}, {"-3", "5", -3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        CNewTableDlg dlg;
        t::SetDialogScript(IDD_NEW_TABLE, [&](CWnd* d) {
            EXPECT_EQ(ItemText(d, IDC_NEW_ROWS), "0");
            EXPECT_EQ(ItemText(d, IDC_NEW_COLUMNS), "0");
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_ROWS), c.rows);
            t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_COLUMNS), c.columns);
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        ASSERT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(dlg.m_nRows, c.nRows);
        EXPECT_EQ(dlg.m_nColumns, c.nColumns);
    }
}

TEST_F(DesignSurface, NewFormDialogKeepsOpenOnTextThatIsNoNumber)
{
    mx::CMessageBoxResponder boxes(Fail());
    boxes.Push(IDOK);
    CNewTableDlg dlg;
    t::SetDialogScript(IDD_NEW_TABLE, [&](CWnd* d) {
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_ROWS), "十");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        EXPECT_TRUE(d->ContinueModal());  // refused, still open
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_ROWS), "10");
        t::TypeText(::GetDlgItem(d->m_hWnd, IDC_NEW_COLUMNS), "4");
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nRows, 10);
    EXPECT_EQ(dlg.m_nColumns, 4);
}

TEST_F(DesignSurface, AboutBoxShowsItsPicturesAndClosesWithOk)
{
    CFormAboutDlg dlg;
    t::SetDialogScript(IDD_ABOUTBOX_MXFORM, [&](CWnd* d) {
        for (int id : {IDB_MXFORM_ABOUT1, IDB_MXFORM_ABOUT2, IDB_MXFORM_ABOUT3, IDB_MXFORM_ABOUT4, IDI_MXFORM_ABOUT}) {
            SCOPED_TRACE(id);
            CWnd* pStatic = d->GetDlgItem(id);
            ASSERT_NE(pStatic, nullptr);
            EXPECT_NE(pStatic->SendMessage(STM_GETIMAGE, IMAGE_BITMAP), 0);
        }
        EXPECT_EQ(ItemText(d, IDOK), "确定(&C)");
        EXPECT_TRUE(t::RenderToPng(d->m_hWnd, OutPath("form-about.png").c_str()));
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
}
