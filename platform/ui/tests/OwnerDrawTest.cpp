// Guards against owner-drawn buttons and control colours that do not reach the parent as WM_DRAWITEM and WM_CTLCOLOR*, as skinned dialogs need.
#include <filesystem>

#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace {

enum : UINT {
    IDD_SKIN = 3400,
    IDC_SKINBTN = 1301,
    IDC_SKINLABEL = 1302,
};

// These are globals because SkinProc is a plain window procedure and can capture nothing from the
// test.
std::vector<UINT> g_drawStates;
WNDPROC g_dialogProc = nullptr;
// Whoever asks for the colours paints with this brush after SkinProc has returned, so it is kept
// rather than deleted there.
HBRUSH g_face = nullptr;

// Stands where a caption window stands: it sees the dialog's messages first.
LRESULT SkinProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // Answered without the dialog's own procedure: the text settings go into the device context,
    // and the returned brush paints the background.
    if (m == WM_CTLCOLORSTATIC || m == WM_CTLCOLORDLG) {
        CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(w));
        dc->SetTextColor(RGB(0, 0, 255));
        dc->SetBkMode(TRANSPARENT);
        return reinterpret_cast<LRESULT>(g_face);
    }
    if (m == WM_DRAWITEM) {
        // The dialog's procedure runs first so that the skin's painting lands on top of anything
        // it draws; its result is still what the sender receives.
        LRESULT r = CallWindowProc(g_dialogProc, h, m, w, l);
        auto* dis = reinterpret_cast<LPDRAWITEMSTRUCT>(l);
        if (dis->CtlType == ODT_BUTTON) {
            g_drawStates.push_back(dis->itemState);
            CDC* dc = CDC::FromHandle(dis->hDC);
            dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_DISABLED) ? RGB(128, 128, 128) : RGB(0, 160, 0));
            char text[64];
            ::GetWindowText(dis->hwndItem, text, sizeof text);
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(RGB(255, 255, 255));
            CRect rc(dis->rcItem);
            dc->DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        return r;
    }
    return CallWindowProc(g_dialogProc, h, m, w, l);
}

class Skin : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        if (!g_face)
            g_face = CreateSolidBrush(RGB(250, 250, 225));
        // SetUp runs before each test, but the template needs adding only once per process.
        if (mx::FirstCall([] {})) {
            DLGTEMPLATEDATA t;
            t.nID = IDD_SKIN;
            t.cx = 120;
            t.cy = 60;
            t.lpszCaption = "皮肤";
            t.items = {DlgLText("凭证号:", IDC_SKINLABEL, 8, 8, 60, 10), DlgPushButton("查询", IDC_SKINBTN, 8, 30, 50, 16),
                       DlgDefPushButton("确定", IDOK, 64, 30, 50, 16)};
            mx::ui::AddDialogTemplate(nullptr, t);
        }
        mx::ui::test::ClearDialogScripts();
    }
};

// Masking to 24 bits makes the pixel comparable with RGB values. An unreadable file gives
// CLR_INVALID, which equals no RGB colour.
COLORREF PixelOfPng(const std::string& path, int x, int y)
{
    CBitmap bmp;
    if (!bmp.LoadFromFile(path.c_str()))
        return CLR_INVALID;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    dc.SelectObject(&bmp);
    return dc.GetPixel(x, y) & 0xFFFFFF;
}

}  // namespace

TEST_F(Skin, RestyledButtonsAreDrawnByTheParentAndColoursComeFromIt)
{
    g_drawStates.clear();
    std::string png = OutPath("skinned-dialog.png");
    mx::ui::test::SetDialogScript(IDD_SKIN, [&](CWnd* d) {
        HWND h = d->m_hWnd;
        g_dialogProc = reinterpret_cast<WNDPROC>(SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinProc)));
        HWND btn = GetDlgItem(h, IDC_SKINBTN);
        // Push buttons become owner-drawn at run time; the frame is refreshed.
        DWORD style = static_cast<DWORD>(GetWindowLong(btn, GWL_STYLE));
        // The button type is a number within the style, not a set of flags, so the old type is
        // cleared before the new one is put in.
        SetWindowLong(btn, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | BS_OWNERDRAW));
        SetWindowPos(btn, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // Disabled before rendering, so that the draw request carries ODS_DISABLED and SkinProc
        // fills with grey instead of green.
        EnableWindow(btn, FALSE);
        EXPECT_TRUE(mx::ui::test::RenderToPng(h, png.c_str()));
        // The dialog gets its own procedure back before the click closes it, so SkinProc takes no
        // part in the closing.
        SetWindowLongPtr(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_dialogProc));
        mx::ui::test::Click(GetDlgItem(h, IDOK));
    });
    CDialog dlg(IDD_SKIN);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_FALSE(g_drawStates.empty());
    EXPECT_TRUE(g_drawStates.back() & ODS_DISABLED);
    // In the picture: the owner-drawn grey button, the dialog in the parent's face colour.
    int cap = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYDLGFRAME);
    int fx = GetSystemMetrics(SM_CXDLGFRAME);
    // The button's template rectangle in dialog units: 8 + 50 = 58 and 30 + 16 = 46.
    RECT br{8, 30, 58, 46};
    SIZE bu{LOWORD(GetDialogBaseUnits()), HIWORD(GetDialogBaseUnits())};
    // A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
    // height. With a base of 8 by 16, left 8 becomes 16 pixels and top 30 becomes 60. The extra 4
    // pixels step inside the button, away from its centred text.
    int bx = fx + (br.left * bu.cx / 4) + 4, by = cap + (br.top * bu.cy / 8) + 4;
    EXPECT_EQ(PixelOfPng(png, bx, by), RGB(128, 128, 128));
    // Two pixels inside the client corner no control covers the dialog, so this is the brush
    // returned for WM_CTLCOLORDLG.
    EXPECT_EQ(PixelOfPng(png, fx + 2, cap + 2), RGB(250, 250, 225));
}
