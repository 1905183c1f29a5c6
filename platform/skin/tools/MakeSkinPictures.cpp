// Draws the pictures of the payroll skin and writes its skin.ini from one
// table, so that every position in the file matches a drawn picture:
//   MakeSkinPictures <folder>     (resources/skins/payroll in the tree)
// The pictures are ours: flat colours, frames and the captions in the
// system's fonts.
#include <cstdio>
#include <string>
#include <vector>

#include "CString.h"
#include "DC.h"
#include "MxFile.h"
#include "MxPath.h"
#include "UiApp.h"

namespace {

// A hot area: the skin key of its picture (two halves side by side) and of
// its position, its caption, the key shown in its corner, place and size.
struct Area
{
    const char* key;  // picture key; the position keys are the stem + _X / _Y
    const char* stem;
    const char* caption;
    const char* hint;
    int x, y, cx, cy;  // of one half
};

// The main window's areas, laid out on an 800 × 600 desktop.
const Area kMain[] = {
    {"BK_JCSZ", "JCSZ", "基础设置", "1", 110, 170, 108, 84},
    {"BK_ZGHMC", "ZGHMC", "职工花名册", "2", 228, 170, 108, 84},
    {"BK_GZCL", "GZCL", "工资处理", "3", 346, 170, 108, 84},
    {"BK_GRSDS", "GRSDS", "个人所得税", "4", 464, 170, 108, 84},
    {"BK_GZFT", "GZFT", "工资分摊", "5", 582, 170, 108, 84},
    {"BK_GZFXB", "GZFXB", "工资分析表", "6", 110, 290, 108, 84},
    {"BK_GZFFB", "GZFFB", "工资发放表", "7", 228, 290, 108, 84},
    {"BK_YHDF", "YHDF", "银行代发", "8", 346, 290, 108, 84},
    {"BK_FQQD", "FQQD", "分钱清单", "9", 464, 290, 108, 84},
    {"BK_YMCL", "YMCL", "月末处理", "0", 582, 290, 108, 84},
    {"BK_HELP", "HELP", "帮助", "H", 190, 420, 90, 30},
    {"BK_CXDL", "CXDL", "选工资套", "C", 300, 420, 90, 30},
    {"BK_TC", "TC", "退出", "X", 410, 420, 90, 30},
    {"BK_ABOUT", "ABOUT", "关于", "A", 520, 420, 90, 30},
};

// The basic settings panel's areas (its background is the program's).
const Area kPanel[] = {
    {"JCSZ_BMGL", "JCSZ_BMGL", "部门管理", "", 24, 40, 170, 36},
    {"JCSZ_RYLXGL", "JCSZ_RYLXGL", "人员类别", "", 214, 40, 170, 36},
    {"JCSZ_RYFJXXSZ", "JCSZ_RYFJXXSZ", "人员附加信息", "", 24, 96, 170, 36},
    {"JCSZ_SLSZ", "JCSZ_SLSZ", "所得税税率", "", 214, 96, 170, 36},
    {"JCSZ_GZXGL", "JCSZ_GZXGL", "工资项目", "", 24, 152, 170, 36},
    {"JCSZ_GZTHBJS", "JCSZ_GZTHBJS", "合并计税", "", 214, 152, 170, 36},
    {"JCSZ_CSSZ", "JCSZ_CSSZ", "参数设置", "", 24, 208, 170, 36},
    {"JCSZ_EXIT", "JCSZ_EXIT", "退出", "", 214, 208, 170, 36},
};

const COLORREF kDeep = RGB(36, 84, 150), kSky = RGB(153, 205, 240), kPale = RGB(232, 242, 252);

void SelectFont(CDC& dc, CFont& font, const char* face, int height, int weight)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = GB2312_CHARSET;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", face);
    font.CreateFontIndirect(&lf);
    dc.SelectObject(&font);
}

void Gradient(CDC& dc, const CRect& rc, COLORREF top, COLORREF bottom)
{
    const int h = rc.Height();
    for (int y = 0; y < h; ++y) {
        auto mix = [&](int a, int b) { return a + (b - a) * y / std::max(1, h - 1); };
        dc.FillSolidRect(rc.left, rc.top + y, rc.Width(), 1,
                         RGB(mix(GetRValue(top), GetRValue(bottom)), mix(GetGValue(top), GetGValue(bottom)),
                             mix(GetBValue(top), GetBValue(bottom))));
    }
}

bool Save(CBitmap& bmp, const std::string& folder, const std::string& name)
{
    const CString path = mx::JoinPath(folder, name);
    if (!bmp.SaveToPng(path)) {
        std::fprintf(stderr, "cannot write %s\n", path.GetString());
        return false;
    }
    return true;
}

// One half of an area: a rounded tile, its caption and its key.
void DrawTile(CDC& dc, const Area& a, int left, bool hot)
{
    CRect rc(left, 0, left + a.cx, a.cy);
    dc.FillSolidRect(&rc, kPale);
    CRect tile = rc;
    tile.DeflateRect(2, 2);
    Gradient(dc, tile, hot ? RGB(255, 244, 200) : RGB(250, 252, 255), hot ? RGB(255, 200, 90) : kSky);
    CPen pen(PS_SOLID, hot ? 2 : 1, hot ? RGB(200, 110, 0) : kDeep);
    CPen* pOldPen = dc.SelectObject(&pen);
    dc.SelectStockObject(NULL_BRUSH);
    dc.RoundRect(tile.left, tile.top, tile.right, tile.bottom, 10, 10);
    dc.SelectObject(pOldPen);
    dc.SetBkMode(TRANSPARENT);
    const bool big = a.cy > 60;
    CFont font;
    SelectFont(dc, font, "黑体", big ? 17 : 14, 700);
    dc.SetTextColor(hot ? RGB(120, 40, 0) : kDeep);
    CRect text = tile;
    if (big) {
        // A small ledger sign above the caption.
        CRect sign(tile.CenterPoint().x - 14, tile.top + 10, tile.CenterPoint().x + 14, tile.top + 38);
        dc.FillSolidRect(&sign, hot ? RGB(255, 255, 255) : RGB(255, 255, 250));
        dc.Draw3dRect(&sign, kDeep, kDeep);
        for (int i = 1; i < 4; ++i)
            dc.FillSolidRect(sign.left + 5, sign.top + i * 7, sign.Width() - 10, 1, kDeep);
        text.top = sign.bottom + 4;
        dc.DrawText(a.caption, -1, &text, DT_CENTER | DT_TOP | DT_SINGLELINE);
    } else {
        dc.DrawText(a.caption, -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    if (*a.hint) {
        CFont small;
        SelectFont(dc, small, "宋体", 12, 400);
        dc.SetTextColor(RGB(90, 90, 90));
        dc.TextOut(tile.left + 5, tile.top + 3, a.hint, 1);
    }
}

bool DrawArea(const Area& a, const std::string& folder)
{
    CBitmap bmp;
    bmp.CreateBitmap(a.cx * 2, a.cy, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    DrawTile(dc, a, 0, false);
    DrawTile(dc, a, a.cx, true);
    dc.SelectObject(pOld);
    return Save(bmp, folder, std::string(a.key) + ".png");
}

// A desktop background of the given size with the program's title.
bool DrawDesktop(int cx, int cy, const std::string& folder, const std::string& name)
{
    CBitmap bmp;
    bmp.CreateBitmap(cx, cy, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    Gradient(dc, CRect(0, 0, cx, cy), RGB(250, 252, 255), kSky);
    dc.FillSolidRect(0, 0, cx, cy * 80 / 600, kDeep);
    dc.FillSolidRect(0, cy * 80 / 600, cx, 3, RGB(255, 200, 90));
    dc.SetBkMode(TRANSPARENT);
    CFont font;
    SelectFont(dc, font, "楷体", std::max(24, cy * 36 / 600), 700);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect title(0, 0, cx, cy * 80 / 600);
    dc.DrawText("工 资 管 理", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(pOld);
    return Save(bmp, folder, name);
}

bool DrawBand(const std::string& folder)
{
    // FFFX_BK: the band the payroll windows tile behind their grids.
    CBitmap bmp;
    bmp.CreateBitmap(64, 64, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 64, 64, kPale);
    for (int i = 0; i < 64; i += 8)
        dc.FillSolidRect(0, i, 64, 1, RGB(220, 234, 248));
    dc.SelectObject(pOld);
    return Save(bmp, folder, "FFFX_BK.png");
}

bool DrawSplash(const std::string& folder)
{
    CBitmap bmp;
    bmp.CreateBitmap(400, 240, 1, 32, nullptr);
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    Gradient(dc, CRect(0, 0, 400, 240), kDeep, RGB(90, 150, 210));
    dc.Draw3dRect(0, 0, 400, 240, RGB(255, 200, 90), RGB(255, 200, 90));
    dc.SetBkMode(TRANSPARENT);
    CFont big;
    SelectFont(dc, big, "楷体", 40, 700);
    dc.SetTextColor(RGB(255, 255, 255));
    CRect title(0, 50, 400, 130);
    dc.DrawText("工资管理", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    CFont small;
    SelectFont(dc, small, "宋体", 14, 400);
    dc.SetTextColor(RGB(230, 240, 255));
    CRect line(0, 160, 400, 190);
    dc.DrawText("正在启动，请稍候……", -1, &line, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc.SelectObject(pOld);
    return Save(bmp, folder, "SPLASHNET.png");
}

std::string IniText()
{
    std::string s;
    s += "; The payroll skin: pictures (PNG files beside this file), sizes,\r\n"
         "; colours (red,green,blue) and fonts (face,height,weight). Written by\r\n"
         "; MakeSkinPictures together with the pictures; edit the table there.\r\n";
    s += "[Bitmap]\r\n";
    for (const Area& a : kMain)
        s += std::string(a.key) + "=" + a.key + ".png\r\n";
    for (const Area& a : kPanel)
        s += std::string(a.key) + "=" + a.key + ".png\r\n";
    s += "APP_BK640=APP_BK640.png\r\nAPP_BK800=APP_BK800.png\r\nAPP_BK1024=APP_BK1024.png\r\n"
         "FFFX_BK=FFFX_BK.png\r\nSPLASHNET=SPLASHNET.png\r\n";
    s += "[Size]\r\nTRASL_FOCUS=1\r\n";
    for (const Area& a : kMain)
        s += std::string(a.stem) + "_X=" + std::to_string(a.x) + "\r\n" + a.stem + "_Y=" + std::to_string(a.y) + "\r\n";
    for (const Area& a : kPanel)
        s += std::string(a.stem) + "_X=" + std::to_string(a.x) + "\r\n" + a.stem + "_Y=" + std::to_string(a.y) + "\r\n";
    s += "[Color]\r\n"
         "FFFX_FONTCOLOR=0,0,0\r\nSTATUS_BK_COLOR=153,205,240\r\nSTATUS_ID_COLOR=214,222,238\r\n"
         "GRID_TITLE_BK=212,226,244\r\nGRID_LEFTFIXED_BK=255,255,230\r\nGRID_TITLE_UPLINE=255,255,230\r\n"
         "GRID_TITLE_DOWNLINE=255,255,230\r\nGRID_TITLE_LEFTLINE=0,0,0\r\nGRID_TITLE_RIGHTLINE=0,0,0\r\n"
         "PROP_TITLE_BK=234,236,248\r\nPROP_TITLE_LINE=0,0,244\r\nPROP_LINE=0,0,0\r\nPROP_SCROLL_BK=234,236,248\r\n"
         "PROP_SCROLL_BUTTON=123,234,123\r\nPROP_SCROLL_LINE=0,0,244\r\nBACK_COLOR=153,205,240\r\n"
         "DLG_BK_COLOR=214,228,246\r\nDLG_TEXT_COLOR=0,0,0\r\nDLG_FRAME_COLOR=36,84,150\r\n"
         "BUTTON_FACE_COLOR=186,210,240\r\nBUTTON_HOT_COLOR=255,226,150\r\nBUTTON_TEXT_COLOR=0,0,128\r\n"
         "BUTTON_LINE_COLOR=36,84,150\r\nEDIT_BK_COLOR=255,255,255\r\nEDIT_TEXT_COLOR=0,0,0\r\n";
    s += "[Font]\r\n"
         "FXFFTITLE=华文行楷,25,0\r\nFXFFASSIANT=宋体,13,0\r\nMENUINDLG=隶书,20,0\r\n"
         "PRINTTITLE=楷体_GB2312,20,650\r\nPRINTASSIANT=宋体,20,0\r\n";
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeSkinPictures <folder>\n");
        return 2;
    }
    mx::ui::InitApplication(&argc, argv);
    const std::string folder = mx::SysPath(argv[1]).str();
    bool ok = true;
    for (const Area& a : kMain)
        ok = DrawArea(a, folder) && ok;
    for (const Area& a : kPanel)
        ok = DrawArea(a, folder) && ok;
    ok = DrawDesktop(640, 480, folder, "APP_BK640.png") && ok;
    ok = DrawDesktop(800, 600, folder, "APP_BK800.png") && ok;
    ok = DrawDesktop(1024, 768, folder, "APP_BK1024.png") && ok;
    ok = DrawBand(folder) && ok;
    ok = DrawSplash(folder) && ok;
    const std::string ini = IniText();
    CFile f;
    if (!f.Open(mx::JoinPath(folder, "skin.ini"), CFile::modeCreate | CFile::modeWrite)) {
        std::fprintf(stderr, "cannot write skin.ini\n");
        return 1;
    }
    f.Write(ini.data(), static_cast<UINT>(ini.size()));
    f.Close();
    return ok ? 0 : 1;
}
