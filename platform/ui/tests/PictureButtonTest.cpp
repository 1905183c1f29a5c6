// Guards against picture buttons that show their caption ("VIEW") instead of the faces named after it, keep a face
// when they are disabled or owner-drawn by a skin, or keep the faces after their caption changed.
#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_PICTURES = 3410,
    IDC_PICTURE = 1311,
    kFaces = 3411,  // up, down, focused, disabled
};

const COLORREF kFaceColours[] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 200), RGB(120, 120, 120)};

COLORREF CentreOf(HWND h, const char* name)
{
    const std::string png = OutPath(name);
    if (!mx::ui::test::RenderToPng(h, png.c_str()))
        return CLR_INVALID;
    CBitmap bmp;
    if (!bmp.LoadFromFile(png.c_str()))
        return CLR_INVALID;
    CRect rc;
    ::GetClientRect(h, &rc);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    return dc.GetPixel(rc.Width() / 2, rc.Height() / 2) & 0xFFFFFF;
}

}  // namespace

TEST(PictureButton, APushButtonCaptionedByAPictureNameShowsTheFaceOfItsState)
{
    EnsureUiApp();
    static const char* const kNames[] = {"PICTU", "PICTD", "PICTF", "PICTX"};
    for (int s = 0; s < 4; ++s) {
        const COLORREF c = kFaceColours[s];
        mx::ui::AddBitmapPainter(nullptr, kFaces + s, 21, 20, [c](CDC& dc, int cx, int cy) { dc.FillSolidRect(0, 0, cx, cy, c); });
        mx::ui::AddBitmapName(nullptr, kNames[s], kFaces + s);
    }
    CBitmap byName;
    EXPECT_TRUE(byName.LoadBitmap("PICTD"));
    EXPECT_FALSE(CBitmap().LoadBitmap("NOSUCHU"));

    DLGTEMPLATEDATA t;
    t.nID = IDD_PICTURES;
    t.cx = 120;
    t.cy = 60;
    t.lpszCaption = "图片按钮";
    t.items = {DlgDefPushButton("确定", IDOK, 64, 30, 50, 16), DlgPushButton("PICT", IDC_PICTURE, 8, 8, 16, 13, WS_TABSTOP)};
    mx::ui::AddDialogTemplate(nullptr, t);
    mx::ui::test::ClearDialogScripts();
    mx::ui::test::SetDialogScript(IDD_PICTURES, [&](CWnd* d) {
        HWND button = ::GetDlgItem(d->m_hWnd, IDC_PICTURE);
        ::SetFocus(::GetDlgItem(d->m_hWnd, IDOK));
        EXPECT_EQ(kFaceColours[0], CentreOf(button, "picture-up.png"));
        ::EnableWindow(button, FALSE);
        EXPECT_EQ(kFaceColours[3], CentreOf(button, "picture-disabled.png"));
        ::EnableWindow(button, TRUE);
        // Another caption: a plain button again, whose face is none of the pictures.
        ::SetWindowText(button, "查询");
        const COLORREF plain = CentreOf(button, "picture-plain.png");
        for (COLORREF c : kFaceColours)
            EXPECT_NE(c, plain);
        ::SetWindowText(button, "PICT");
        EXPECT_EQ(kFaceColours[0], CentreOf(button, "picture-up-again.png"));
        // A skin that owner-draws the dialog's buttons leaves it to its pictures.
        CWnd::ModifyStyle(button, BS_TYPEMASK, BS_OWNERDRAW, 0);
        EXPECT_EQ(kFaceColours[0], CentreOf(button, "picture-owner-drawn.png"));
        mx::ui::test::Click(::GetDlgItem(d->m_hWnd, IDOK));
    });
    CDialog dlg(IDD_PICTURES);
    EXPECT_EQ(IDOK, dlg.DoModal());
}
