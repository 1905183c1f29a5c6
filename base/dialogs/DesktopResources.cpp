// Resources of the base module that the general-ledger desktop and the
// module navigators take from it: the desktop's pop-up menu (130) and the
// command-image strips of the desktop (two frames side by side: normal and
// lit), drawn in code. Programs with desktops of their own draw their strips
// the same way (DesktopStrips.h).
#include "DesktopStrips.h"

#include <functional>
#include <string>
#include <string_view>

#include "DC.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "UiResource.h"

namespace {

constexpr UINT kDesktopMenu = 130;

void Caption(CDC& dc, const char* text, CRect rc, int height, COLORREF colour)
{
    LOGFONT lf{};
    // A negative height asks for the character height, without the internal leading that a
    // positive value would include.
    lf.lfHeight = -height;
    lf.lfWeight = 700;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string_view f("黑体");
    // string_view::copy writes no terminating zero. One byte is kept free, and the zero from lf{}
    // ends the name there.
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    dc.DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    // The font must be out of the device context before the local CFont is destroyed at the end of
    // the function.
    dc.SelectObject(old);
}

// One frame: a lozenge with a small seal on its left and the command's name.
void PaintFrame(CDC& dc, int ox, int cx, int cy, const char* name, bool lit)
{
    const COLORREF panel = RGB(232, 244, 238);
    dc.FillSolidRect(ox, 0, cx, cy, panel);
    // A strip without a command gets only a dotted line across the panel, the same in both frames,
    // as lit is not used here.
    if (!name) {
        CPen pen(PS_DOT, 1, RGB(170, 200, 190));
        CPen* op = dc.SelectObject(&pen);
        dc.MoveTo(ox + 10, cy / 2);
        dc.LineTo(ox + cx - 10, cy / 2);
        dc.SelectObject(op);
        return;
    }
    CPen pen(PS_SOLID, 1, lit ? RGB(190, 96, 30) : RGB(60, 120, 104));
    CBrush brush(lit ? RGB(255, 236, 200) : RGB(252, 252, 246));
    CPen* op = dc.SelectObject(&pen);
    CBrush* ob = dc.SelectObject(&brush);
    dc.RoundRect(ox + 1, 1, ox + cx - 1, cy - 1, cy - 4, cy - 4);
    CBrush seal(lit ? RGB(204, 86, 40) : RGB(40, 132, 112));
    // The brush returned here is not kept: ob already holds the one the context came with, and
    // that is what gets restored.
    dc.SelectObject(&seal);
    // The seal is a square with 6 pixels left above and below: a height of 31 gives d = 19, from y
    // = 6 to 25. The caption starts to the right of it, at ox + 29.
    const int d = cy - 12;
    dc.Rectangle(ox + 8, 6, ox + 8 + d, 6 + d);
    dc.SelectObject(ob);
    dc.SelectObject(op);
    Caption(dc, name, CRect(ox + 10 + d, 0, ox + cx - 4, cy), cy > 28 ? 16 : 13,
            lit ? RGB(130, 50, 10) : RGB(22, 64, 58));
}

// cx and cy measure one frame; the registered bitmap is twice as wide, so an entry of 140 by 31
// gives a picture of 280 by 31.
struct Strip
{
    UINT nID;
    int cx, cy;
    const char* name;  // nullptr: a picture without a command
};

const Strip kStrips[] = {
    {235, 140, 31, "基础设置"},
    {1018, 140, 31, "凭证管理"},
    {1293, 140, 31, "帐簿管理"},
    {1292, 140, 31, "出纳管理"},
    {2269, 140, 31, nullptr},
    {1352, 140, 31, "帐套管理"},
    {1301, 140, 31, "月末处理"},
    {1299, 140, 31, "辅助核算"},
    {2270, 140, 31, "销售管理"},
    {1291, 140, 31, "报表处理"},
    {1298, 72, 26, "关于"},
    {129, 72, 26, "帮助"},
    {1300, 72, 26, "退出"},
};

// Registration runs in the constructor of a static object. kStrips stands above it in the same
// file and is therefore ready when the loop reads it.
const struct Register
{
    Register()
    {
        HINSTANCE h = MX_THIS_MODULE();
        for (const Strip& s : kStrips)
            mxbase::AddDesktopStrip(h, s.nID, s.cx, s.cy, s.name);
        using I = MENUITEMDATA;
        const I sep{nullptr, 0, MF_SEPARATOR, {}};
        // The template has one top entry, a popup with id 0, whose children are the commands. Leaf
        // entries carry the command id, no flags and an empty child list.
        MENUTEMPLATEDATA menu{kDesktopMenu,
                              {I{"总帐",
                                 0,
                                 MF_POPUP,
                                 {I{"凭证管理(&F)", 32771, 0, {}}, I{"帐簿管理(&D)", 1017, 0, {}},
                                  I{"出纳管理(&K)", 1016, 0, {}}, sep, I{"月末处理(&T)", 1007, 0, {}},
                                  I{"报表处理(&R)", 32773, 0, {}}, I{"帐套管理(&M)", 32780, 0, {}}, sep,
                                  I{"辅助核算(&F)", 32772, 0, {}}, I{"销售管理(&L)", 32783, 0, {}}, sep, I{"基础设置(&S)", 1011, 0, {}}, sep,
                                  I{"重新注册(&R)", 1010, 0, {}}, sep, I{"最  小  化(&Z)", 32782, 0, {}}, sep,
                                  I{"关    于(&A)", 390, 0, {}}, I{"帮    助(&H)", 32781, 0, {}},
                                  I{"退    出(&X)", 1002, 0, {}}}}}};
        mx::ui::AddMenuTemplate(h, menu);
    }
} g_register;

}  // namespace

void mxbase::AddDesktopStrip(HINSTANCE hModule, UINT nID, int cx, int cy, const char* name)
{
    // The painter may run long after this call, so the name is copied into a string that the
    // lambda holds by value. blank is kept separately because an empty string could not be told
    // from a missing name.
    const std::string text = name ? name : "";
    const bool blank = !name;
    mx::ui::AddBitmapPainter(hModule, nID, 2 * cx, cy, [=](CDC& dc, int, int) {
        // The normal frame starts at x = 0 and the lit one at x = cx, so code showing the strip
        // picks a state by its horizontal offset.
        PaintFrame(dc, 0, cx, cy, blank ? nullptr : text.c_str(), false);
        PaintFrame(dc, cx, cx, cy, blank ? nullptr : text.c_str(), true);
    });
}
