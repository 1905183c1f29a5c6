// Templates of the progress, wait and about windows, the animation 131 they
// play and the about box's pictures, all drawn by our own code.
#include <cmath>
#include <mutex>

#include "AnimateCtrl.h"
#include "DC.h"
#include "DialogResourcesInt.h"
#include "MxCommCtrl.h"
#include "MxLibrary.h"
#include "MxbaseRes.h"
#include "UiResource.h"

namespace mxbase {
namespace {

const COLORREF kBlue = RGB(24, 78, 160);
const COLORREF kGold = RGB(222, 170, 40);

// Eight dots on a ring, the lit one moving round; a coin in the middle.
void PaintWaitFrame(CDC& dc, int frame, int cx, int cy)
{
    const double pi = 3.14159265358979;
    const int r = std::min(cx, cy) / 2 - 4;
    const int mx = cx / 2, my = cy / 2;
    for (int i = 0; i < 8; ++i) {
        const double a = pi * 2 * i / 8;
        const int x = mx + static_cast<int>(std::lround(r * std::cos(a)));
        const int y = my + static_cast<int>(std::lround(r * std::sin(a)));
        const int age = (i - frame + 8) % 8;  // 0: the lit dot
        const int shade = std::min(215, 60 + age * 22);
        CBrush brush(age == 0 ? kBlue : RGB(shade, shade, std::min(255, shade + 30)));
        CPen pen(PS_SOLID, 1, age == 0 ? kBlue : RGB(shade, shade, shade));
        CBrush* oldBrush = dc.SelectObject(&brush);
        CPen* oldPen = dc.SelectObject(&pen);
        const int d = age == 0 ? 3 : 2;
        dc.Ellipse(x - d, y - d, x + d + 1, y + d + 1);
        dc.SelectObject(oldBrush);
        dc.SelectObject(oldPen);
    }
    CBrush coin(kGold);
    CPen rim(PS_SOLID, 1, RGB(160, 110, 20));
    CBrush* oldBrush = dc.SelectObject(&coin);
    CPen* oldPen = dc.SelectObject(&rim);
    const int c = std::max(3, r / 2 - 1);
    dc.Ellipse(mx - c, my - c, mx + c + 1, my + c + 1);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

void DrawText(CDC& dc, const char* text, const CRect& rc, int nPoints, COLORREF color, const char* face,
              UINT format, int nWeight = FW_NORMAL)
{
    LOGFONT lf{};
    lf.lfHeight = -nPoints * 96 / 72;
    lf.lfWeight = nWeight;
    lf.lfCharSet = GB2312_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(color);
    CRect r = rc;
    dc.DrawText(text, -1, &r, format);
    dc.SelectObject(old);
}

const COLORREF kBannerBlue = RGB(28, 72, 158);

// One flat colour, so that the logo and the title drawn over it join without
// a seam; a lighter line closes it at the bottom.
void PaintBanner(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kBannerBlue);
    dc.FillSolidRect(0, cy - 2, cx, 2, RGB(90, 130, 200));
}

void PaintBand(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kGold);
    dc.FillSolidRect(0, cy / 2, cx, cy - cy / 2, RGB(180, 130, 30));
}

// A gold coin with a square hole on blue, the mark of the product.
void PaintLogo(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kBannerBlue);
    CBrush coin(kGold);
    CPen rim(PS_SOLID, 2, RGB(250, 220, 120));
    CBrush* oldBrush = dc.SelectObject(&coin);
    CPen* oldPen = dc.SelectObject(&rim);
    dc.Ellipse(3, 3, cx - 3, cy - 3);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    const int h = std::min(cx, cy) / 6;
    dc.FillSolidRect(cx / 2 - h, cy / 2 - h, 2 * h, 2 * h, kBannerBlue);
}

void PaintTitle(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, kBannerBlue);
    DrawText(dc, "翎澈财务软件", CRect(0, 0, cx, cy), 18, RGB(255, 255, 255), "黑体",
             DT_LEFT | DT_VCENTER | DT_SINGLELINE, FW_BOLD);
}

void PaintIcon(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, GetSysColor(COLOR_BTNFACE));
    CBrush book(RGB(250, 250, 245));
    CPen ink(PS_SOLID, 1, kBlue);
    CBrush* oldBrush = dc.SelectObject(&book);
    CPen* oldPen = dc.SelectObject(&ink);
    dc.Rectangle(4, 3, cx - 4, cy - 3);
    for (int y = 9; y < cy - 6; y += 5) {
        dc.MoveTo(8, y);
        dc.LineTo(cx - 8, y);
    }
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
    dc.FillSolidRect(4, 3, 4, cy - 6, kBlue);
}

void AddTemplates(HINSTANCE h)
{
    DLGTEMPLATEDATA general;
    general.nID = IDD_GENERAL;
    general.dwStyle = WS_POPUP | DS_SETFONT | WS_BORDER;
    general.cx = 251;
    general.cy = 28;
    general.lpszFontFace = "宋体";
    general.wPointSize = 9;
    general.items = {
        DlgControl("", IDC_GENERAL_ANIMATE, ANIMATE_CLASS, ACS_TRANSPARENT | WS_DISABLED | WS_VISIBLE, 7, 0,
                   18, 19),
        DlgControl("", IDC_GENERAL_PROGRESS, PROGRESS_CLASS, WS_VISIBLE, 52, 18, 155, 6),
        DlgLText("General", IDC_GENERAL_TEXT, 43, 8, 190, 13),
    };
    mx::ui::AddDialogTemplate(h, general);

    DLGTEMPLATEDATA wait;
    wait.nID = IDD_WAITDLG;
    wait.dwStyle = WS_POPUP | WS_CAPTION | DS_CENTER | DS_SYSMODAL | DS_SETFONT | DS_MODALFRAME;
    wait.cx = 118;
    wait.cy = 46;
    wait.lpszCaption = "";
    wait.lpszFontFace = "楷体_GB2312";
    wait.wPointSize = 16;
    wait.items = {
        DlgControl("", IDC_WAIT_ANIMATE, ANIMATE_CLASS,
                   ACS_CENTER | ACS_TRANSPARENT | ACS_AUTOPLAY | WS_VISIBLE, 6, 6, 32, 32),
        DlgLText("请稍候......", 65535, 46, 7, 68, 10),
        DlgLText("完成", 65535, 47, 20, 18, 9),
        DlgLText("------", IDC_WAIT_DONE, 66, 20, 48, 9),
        DlgControl("", 65535, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 44, 29, 62, 1),
        DlgLText("共计", 65535, 47, 31, 18, 9),
        DlgLText("------", IDC_WAIT_TOTAL, 66, 31, 48, 9),
    };
    mx::ui::AddDialogTemplate(h, wait);

    DLGTEMPLATEDATA about;
    about.nID = IDD_ABOUTBOX;
    about.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    about.cx = 255;
    about.cy = 161;
    about.lpszCaption = "关于翎澈财务软件";
    about.items = {
        DlgControl("", IDB_ABOUT_BANNER, "STATIC", SS_BITMAP | WS_VISIBLE, 0, 0, 255, 37),
        DlgControl("", IDB_ABOUT_BAND, "STATIC", SS_BITMAP | WS_VISIBLE, 0, 37, 255, 3),
        DlgControl("", IDB_ABOUT_LOGO, "STATIC", SS_BITMAP | WS_VISIBLE, 22, 8, 24, 22),
        DlgControl("", IDB_ABOUT_TITLE, "STATIC", SS_BITMAP | WS_VISIBLE, 110, 6, 120, 22),
        DlgControl("", IDR_MAINFRAME, "STATIC", SS_BITMAP | WS_VISIBLE, 22, 62, 21, 20),
        DlgControl("", 65535, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 52, 77, 180, 1),
        DlgLText("翎澈软件工作室 出品", 65535, 52, 55, 180, 10),
        DlgLText("网址: www.lingche-soft.example", 65535, 52, 66, 180, 10),
        DlgLText("版本 2.7", 65535, 52, 84, 180, 10),
        DlgLText("警告: 本计算机程序受著作权法和国际条约保护。未经授权擅自复制或传播本程序的"
                 "全部或部分，将受到民事和刑事制裁，并在法律许可的最大范围内受到起诉。",
                 65535, 23, 102, 222, 27),
        DlgDefPushButton("关闭", IDOK, 189, 137, 50, 14),
    };
    mx::ui::AddDialogTemplate(h, about);
}

}  // namespace

HINSTANCE EnsureDialogResources()
{
    static std::once_flag once;
    static HINSTANCE module = nullptr;
    std::call_once(once, [] {
        module = MX_THIS_MODULE();
        AddTemplates(module);
        mx::ui::AnimationData anim;
        anim.nFrames = 8;
        anim.cx = 32;
        anim.cy = 32;
        anim.nFrameMs = 90;
        anim.paint = &PaintWaitFrame;
        mx::ui::AddAnimation(module, IDR_AVI_WAIT, anim);
        mx::ui::AddBitmapPainter(module, IDB_ABOUT_BANNER, 383, 56,
                                 [](CDC& dc, int cx, int cy) { PaintBanner(dc, cx, cy); });
        mx::ui::AddBitmapPainter(module, IDB_ABOUT_BAND, 383, 5, [](CDC& dc, int cx, int cy) { PaintBand(dc, cx, cy); });
        mx::ui::AddBitmapPainter(module, IDB_ABOUT_LOGO, 36, 36, [](CDC& dc, int cx, int cy) { PaintLogo(dc, cx, cy); });
        mx::ui::AddBitmapPainter(module, IDB_ABOUT_TITLE, 180, 36,
                                 [](CDC& dc, int cx, int cy) { PaintTitle(dc, cx, cy); });
        mx::ui::AddBitmapPainter(module, IDR_MAINFRAME, 32, 32, [](CDC& dc, int cx, int cy) { PaintIcon(dc, cx, cy); });
    });
    return module;
}

}  // namespace mxbase
