// The login library's window resources: the templates of the login dialog,
// the date picker and the about box, and the pictures drawn in code (the
// date button's four faces, the login and program icons, the about box's
// banner and pictures).
#include "LoginResources.h"

#include <cstring>

#include "CalendarControl.h"
#include "DC.h"
#include "Dialog.h"
#include "MxLibrary.h"
#include "MxResource.h"
#include "UiResource.h"

namespace mxlogin {

namespace {

// Builds the login library's window resources in code and registers them while the library loads.
// The constructor of one constant object registers the calendar control, adds four dialog
// templates and ties each picture id to a size and a function that paints it. LoadNamedBitmap
// later finds a picture's id in the same table the registration went through and asks for the
// bitmap by that id. Registration and lookup must use the same module handle, so both take it from
// LoginModule, and CLoginResources makes that module the current one for resources.
const COLORREF kNavy = RGB(24, 56, 120);
const COLORREF kBlue = RGB(52, 110, 190);
const COLORREF kSky = RGB(200, 222, 246);
const COLORREF kRed = RGB(196, 40, 40);
const COLORREF kGold = RGB(230, 180, 40);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kGrey = RGB(128, 128, 128);
const COLORREF kSilver = RGB(212, 208, 200);
const COLORREF kInk = RGB(40, 40, 40);

void Line(CDC& dc, int x1, int y1, int x2, int y2, COLORREF c, int w = 1)
{
    CPen pen(PS_SOLID, w, c);
    CPen* old = dc.SelectObject(&pen);
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
    // The old pen goes back before the local pen is destroyed, because a GDI object must not be
    // deleted while a device context still has it selected.
    dc.SelectObject(old);
}

// l, t, r and b are the edges of the box around the ellipse, not a centre and a radius. Brush and
// pen are both put back before their destructors run.
void Disc(CDC& dc, int l, int t, int r, int b, COLORREF fill, COLORREF edge)
{
    CBrush brush(fill);
    CPen pen(PS_SOLID, 1, edge);
    CBrush* ob = dc.SelectObject(&brush);
    CPen* op = dc.SelectObject(&pen);
    dc.Ellipse(l, t, r, b);
    dc.SelectObject(ob);
    dc.SelectObject(op);
}

void Text(CDC& dc, int x, int y, const char* text, COLORREF c, int height, int weight = FW_NORMAL,
          const char* face = "黑体")
{
    CFont font;
    // A negative height asks for the height of the characters themselves, without the internal
    // leading that a positive cell height would include.
    font.CreateFont(-height, 0, 0, 0, weight, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, face);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(c);
    dc.TextOut(x, y, text, static_cast<int>(strlen(text)));
    dc.SelectObject(old);
}

// A leaf of a desk calendar: a coloured head with two rings over a ruled
// page; offset shifts it for the pressed face.
void PaintDateFace(CDC& dc, int w, int h, COLORREF head, COLORREF ink, int offset, bool focus)
{
    dc.FillSolidRect(0, 0, w, h, kSilver);
    // The bevel makes the button look raised or pressed: with offset 0 the top and left edges are
    // white and the bottom and right grey, and any other offset swaps them.
    Line(dc, 0, h - 1, w - 1, h - 1, offset ? kWhite : kGrey);
    Line(dc, w - 1, 0, w - 1, h - 1, offset ? kWhite : kGrey);
    Line(dc, 0, 0, w - 1, 0, offset ? kGrey : kWhite);
    Line(dc, 0, 0, 0, h - 1, offset ? kGrey : kWhite);
    // The page moves as a whole with offset, keeping its size. On the 24 by 20 face it spans 4 to
    // 20 across and 3 to 17 down, and pressed 5 to 21 and 4 to 18.
    const int l = 4 + offset, t = 3 + offset, r = w - 4 + offset, b = h - 3 + offset;
    dc.FillSolidRect(l, t, r - l, b - t, kWhite);
    dc.FillSolidRect(l, t, r - l, 4, head);
    // Day marks of 2 by 2 pixels, one pixel apart, start below the 4 pixel head. On the 24 by 20
    // face x runs 6, 9, 12, 15, 18 and y runs 9, 12, 15, so the last marks end exactly at the
    // page's edge.
    for (int y = t + 6; y < b - 1; y += 3)
        for (int x = l + 2; x < r - 1; x += 3)
            dc.FillSolidRect(x, y, 2, 2, ink);
    Line(dc, l + 3, t - 2, l + 3, t + 2, kInk);
    Line(dc, r - 4, t - 2, r - 4, t + 2, kInk);
    if (focus) {
        CRect f(2, 2, w - 2, h - 2);
        dc.DrawFocusRect(&f);
    }
}

// One face of the date button: the name and id it is found by, and the arguments PaintDateFace
// gets for it.
struct NamedPicture
{
    const char* name;
    UINT nID;
    COLORREF head;
    COLORREF ink;
    int offset;
    bool focus;
};
// The last letter follows the CBitmapButton convention of caption plus U, D, F or X, so these
// names must match the "DATE" caption in the login template. The registrar and LoadNamedBitmap
// both walk this table, so a new row is registered and found by name without further code.
const NamedPicture kDateFaces[] = {
    {"DATEU", 1101, kRed, kBlue, 0, false},
    {"DATED", 1102, kRed, kBlue, 1, false},
    {"DATEF", 1103, kRed, kBlue, 0, true},
    {"DATEX", 1104, kGrey, kGrey, 0, false},
};
constexpr int kDateW = 24, kDateH = 20;

// A key over a blue tile: the login.
void PaintLoginIcon(CDC& dc, int w, int h)
{
    dc.FillSolidRect(0, 0, w, h, ::GetSysColor(COLOR_3DFACE));
    dc.FillSolidRect(1, 1, w - 2, h - 2, kBlue);
    // The key is drawn at fixed coordinates that reach x 28 and y 19, so it suits the 32 by 32
    // size it is registered with and does not scale. The smaller blue disc, drawn second, makes
    // the hole in the bow.
    Disc(dc, 5, 6, 17, 18, kGold, kInk);
    Disc(dc, 9, 10, 13, 14, kBlue, kInk);
    dc.FillSolidRect(16, 11, 12, 3, kGold);
    dc.FillSolidRect(22, 14, 2, 4, kGold);
    dc.FillSolidRect(26, 14, 2, 5, kGold);
}

// An open ledger: the program.
void PaintProgramIcon(CDC& dc, int w, int h)
{
    dc.FillSolidRect(0, 0, w, h, ::GetSysColor(COLOR_3DFACE));
    dc.FillSolidRect(2, 6, w / 2 - 2, h - 10, kWhite);
    dc.FillSolidRect(w / 2, 6, w / 2 - 2, h - 10, kWhite);
    Line(dc, w / 2, 6, w / 2, h - 4, kNavy, 2);
    // Both pages are ruled in one pass, leaving 2 pixels free on each side of the spine. At a
    // height of 32 the lines fall at y 10, 14, 18 and 22.
    for (int y = 10; y < h - 6; y += 4) {
        Line(dc, 4, y, w / 2 - 2, y, kBlue);
        Line(dc, w / 2 + 2, y, w - 4, y, kBlue);
    }
    dc.FillSolidRect(w - 10, 2, 4, 10, kRed);
}

void PaintBanner(CDC& dc, int w, int h)
{
    for (int x = 0; x < w; ++x) {
        // k grows from 0 to 254 over the 384 pixel banner, so the colour runs from (24, 56, 120)
        // to (87, 140, 247). The divisors keep each channel within 255; a smaller one for blue
        // would overflow it.
        const int k = x * 255 / (w ? w : 1);
        dc.FillSolidRect(x, 0, 1, h, RGB(24 + k / 4, 56 + k / 3, 120 + k / 2));
    }
    // Six discs of 16 pixels step 18 to the right and alternate between two heights, 14 apart.
    // They are placed from the right edge, the last ending 14 pixels before it.
    for (int i = 0; i < 6; ++i)
        Disc(dc, w - 120 + i * 18, 10 + (i % 2) * 14, w - 104 + i * 18, 26 + (i % 2) * 14, kSky, kSky);
    Text(dc, 16, 10, "Vesk", kWhite, 26, FW_BOLD, "Arial");
    Text(dc, 90, 18, "企业网络版", kGold, 18, FW_BOLD);
    Text(dc, 16, h - 18, "财务 · 工资 · 固定资产 · 基础资料", kSky, 12);
}

// Coins on a ledger: the picture beside the notice.
void PaintAboutPicture(CDC& dc, int w, int h)
{
    dc.FillSolidRect(0, 0, w, h, kSky);
    dc.FillSolidRect(6, h / 2, w - 12, h / 2 - 6, kWhite);
    for (int y = h / 2 + 5; y < h - 8; y += 5)
        Line(dc, 9, y, w - 9, y, kBlue);
    // Each coin lies 14 pixels right of and 4 above the one before and is drawn over its edge. The
    // first dips 4 pixels into the page, so the page must be painted earlier.
    for (int i = 0; i < 3; ++i)
        Disc(dc, 10 + i * 14, h / 2 - 14 - i * 4, 28 + i * 14, h / 2 + 4 - i * 4, kGold, kInk);
}

// A bar chart: the small picture.
void PaintChart(CDC& dc, int w, int h)
{
    // The drawing is computed from w and h because this painter is registered for two pictures, 72
    // by 72 and 48 by 40.
    dc.FillSolidRect(0, 0, w, h, ::GetSysColor(COLOR_3DFACE));
    const int bars[] = {40, 65, 50, 85};
    for (int i = 0; i < 4; ++i) {
        // The entries of bars are percentages of the height left between the 4 pixel margins: at a
        // height of 72 the bars are 25, 41, 32 and 54 pixels high, at 40 they are 12, 20, 16 and
        // 27.
        const int bh = (h - 8) * bars[i] / 100;
        dc.FillSolidRect(6 + i * (w - 12) / 4, h - 4 - bh, (w - 12) / 4 - 3, bh, i % 2 ? kBlue : kNavy);
    }
    Line(dc, 4, h - 4, w - 4, h - 4, kInk);
}

// A shield: the side picture beside the warning.
void PaintShield(CDC& dc, int w, int h)
{
    dc.FillSolidRect(0, 0, w, h, ::GetSysColor(COLOR_3DFACE));
    CBrush brush(kNavy);
    CBrush* ob = dc.SelectObject(&brush);
    // The corners run clockwise from the top and mirror each other about the middle. The count
    // passed to Polygon must follow this array.
    const POINT pts[] = {{w / 2, 3}, {w - 5, 9}, {w - 8, h - 14}, {w / 2, h - 3}, {8, h - 14}, {5, 9}};
    dc.Polygon(pts, 6);
    dc.SelectObject(ob);
    Line(dc, w / 2 - 8, h / 2, w / 2 - 2, h / 2 + 7, kGold, 3);
    Line(dc, w / 2 - 2, h / 2 + 7, w / 2 + 10, h / 2 - 8, kGold, 3);
}

// Positions and sizes are in dialog units, not pixels. The order of the items is the tab order,
// and a label must stand directly before its field, since its mnemonic moves the focus to the next
// control that can take it.
void AddTemplates(HINSTANCE h)
{
    DLGTEMPLATEDATA login;
    login.nID = IDD_LOGIN;
    // The style bit is added to the template's default style rather than replacing it.
    login.dwStyle |= DS_CENTER;
    login.cx = 252, login.cy = 149;
    login.lpszCaption = "登录";
    login.items = {
        DlgControl("", IDC_LOGIN_ICON, "STATIC", SS_BITMAP | WS_VISIBLE, 12, 12, 22, 22),
        DlgLText("登录账套(&C):", IDC_STATIC, 44, 17, 58, 10),
        DlgComboBox(IDC_LOGIN_ACCOUNT, 104, 14, 136, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("登录时间(&T):", IDC_STATIC, 44, 41, 58, 10),
        DlgEditText(IDC_LOGIN_DATE, 104, 38, 116, 14, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgPushButton("DATE", IDC_LOGIN_DATEBTN, 224, 38, 16, 14, BS_OWNERDRAW | WS_TABSTOP),
        DlgLText("用户名称(&U):", IDC_STATIC, 44, 65, 58, 10),
        DlgComboBox(IDC_LOGIN_USER, 104, 62, 136, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP),
        DlgLText("用户密码(&P):", IDC_STATIC, 44, 89, 58, 10),
        DlgEditText(IDC_LOGIN_PASSWORD, 104, 86, 136, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgControl("", IDC_STATIC, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 8, 110, 236, 1),
        DlgDefPushButton("确定(&Y)", IDOK, 72, 122, 50, 16, WS_TABSTOP),
        DlgPushButton("取消(&N)", IDCANCEL, 132, 122, 50, 16, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, login);

    DLGTEMPLATEDATA again;
    again.nID = IDD_RELOGIN;
    again.dwStyle |= DS_CENTER;
    again.cx = 252, again.cy = 113;
    again.lpszCaption = "重新登录";
    // The operator's name is a static text with an id of its own, so it can be filled in but not
    // edited; the password is the only input. IDCANCEL carries the caption for leaving the
    // program.
    again.items = {
        DlgControl("", IDC_LOGIN_ICON, "STATIC", SS_BITMAP | WS_VISIBLE, 12, 12, 22, 22),
        DlgLText("与数据服务器的会话已丢失（网络服务可能已重新启动），请输入密码重新登录。", IDC_STATIC, 44, 10, 196, 20),
        DlgLText("用户名称:", IDC_STATIC, 44, 39, 58, 10),
        DlgLText("", IDC_RELOGIN_USER, 104, 39, 136, 10),
        DlgLText("用户密码(&P):", IDC_STATIC, 44, 59, 58, 10),
        DlgEditText(IDC_LOGIN_PASSWORD, 104, 56, 136, 14, ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP),
        DlgControl("", IDC_STATIC, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 8, 78, 236, 1),
        DlgDefPushButton("确定(&Y)", IDOK, 62, 88, 60, 16, WS_TABSTOP),
        DlgPushButton("退出程序(&X)", IDCANCEL, 132, 88, 60, 16, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, again);

    DLGTEMPLATEDATA date;
    date.nID = IDD_LOGIN_DATE;
    date.cx = 190, date.cy = 109;
    date.lpszCaption = "登录时间";
    date.lpszFontFace = "新宋体";
    // The calendar covers the whole dialog, so its size must change together with cx and cy above.
    // Its window class has to be registered before this dialog is created.
    date.items = {DlgControl("", IDC_LOGIN_CALENDAR, CALENDAR_CLSID, WS_TABSTOP | WS_VISIBLE, 0, 0, 190, 109)};
    mx::ui::AddDialogTemplate(h, date);

    DLGTEMPLATEDATA about;
    about.nID = IDD_ERP_ABOUT;
    about.cx = 255, about.cy = 161;
    about.lpszCaption = "关于";
    about.lpszFontFace = "新宋体";
    about.items = {
        DlgControl("", IDC_ABOUT_BANNER, "STATIC", SS_BITMAP | WS_VISIBLE, 0, 0, 255, 40),
        DlgControl("", IDC_ABOUT_ICON, "STATIC", SS_BITMAP | WS_VISIBLE, 10, 48, 22, 22),
        DlgLText("本软件受著作权法保护，Corvenda 软件开发组保留一切权利。", IDC_STATIC, 40, 48, 150, 20),
        DlgControl("", IDC_STATIC, "STATIC", SS_ETCHEDHORZ | WS_VISIBLE, 40, 72, 150, 1),
        DlgLText("Corvenda 软件开发组", IDC_STATIC, 40, 78, 150, 10),
        DlgLText("http://www.corvenda.invalid", IDC_STATIC, 40, 90, 150, 10),
        DlgControl("", IDC_ABOUT_PICTURE, "STATIC", SS_BITMAP | WS_VISIBLE, 198, 46, 48, 48),
        DlgControl("", IDC_ABOUT_LEFT, "STATIC", SS_BITMAP | WS_VISIBLE, 10, 106, 22, 22),
        DlgLText("警告：未经授权，擅自复制或传播本程序的全部或部分，将依法追究法律责任。", IDC_STATIC, 40, 106, 150,
                 24),
        DlgControl("", IDC_ABOUT_RIGHT, "STATIC", SS_BITMAP | WS_VISIBLE, 210, 104, 32, 26),
        DlgDefPushButton("关闭", IDOK, 196, 140, 50, 14, WS_TABSTOP),
    };
    mx::ui::AddDialogTemplate(h, about);
}

struct CRegistrar
{
    CRegistrar()
    {
        HINSTANCE h = LoginModule();
        mx::ui::RegisterCalendarControl();
        AddTemplates(h);
        for (const NamedPicture& p : kDateFaces) {
            // The row is captured by value, so the stored painter keeps its own copy of the
            // colours, offset and focus flag.
            mx::ui::AddBitmapPainter(h, p.nID, kDateW, kDateH, [p](CDC& dc, int w, int ht) {
                PaintDateFace(dc, w, ht, p.head, p.ink, p.offset, p.focus);
            });
            mx::ui::AddBitmapName(h, p.name, p.nID);  // every "DATE" button shows them
        }
        mx::ui::AddBitmapPainter(h, IDI_LOGIN, 32, 32, &PaintLoginIcon);
        mx::ui::AddBitmapPainter(h, IDI_ERP, 32, 32, &PaintProgramIcon);
        mx::ui::AddBitmapPainter(h, IDB_ABOUT_BANNER, 384, 64, &PaintBanner);
        mx::ui::AddBitmapPainter(h, IDB_ABOUT_TEMPLATE, 72, 72, &PaintChart);
        mx::ui::AddBitmapPainter(h, IDB_ABOUT, 72, 72, &PaintAboutPicture);
        mx::ui::AddBitmapPainter(h, IDB_ABOUT_SMALL, 48, 40, &PaintChart);
        mx::ui::AddBitmapPainter(h, IDB_ABOUT_SIDE, 32, 32, &PaintShield);
    }
};
// Its constructor runs during static initialisation, before any code can open a dialog. It must
// stay below kDateFaces and the colours, since objects of one source file are initialised in the
// order of their definition.
const CRegistrar g_registrar;

}  // namespace

HINSTANCE LoginModule() { return MX_THIS_MODULE(); }

// Compares names exactly, including case, and knows only the date button's faces. A null or
// unknown name gives FALSE and leaves bitmap untouched.
BOOL LoadNamedBitmap(CBitmap& bitmap, const char* lpszName)
{
    for (const NamedPicture& p : kDateFaces)
        if (lpszName && strcmp(p.name, lpszName) == 0) {
            HBITMAP h = mx::ui::LoadBitmapResource(LoginModule(), p.nID);
            // Attach hands the handle over to the caller's bitmap, which deletes it from then on.
            // A picture that could not be loaded gives FALSE without an attach.
            return h && bitmap.Attach(h);
        }
    return FALSE;
}

CLoginResources::CLoginResources()
{
    // The module of this code is "MxERPLogin.dll" whether the program linked
    // it or loaded it by name.
    AfxSetResourceHandle(LoginModule());
}

// The handle put back is the application's own, read at this moment; the constructor saves no
// earlier one.
CLoginResources::~CLoginResources() { AfxSetResourceHandle(AfxGetInstanceHandle()); }

}  // namespace mxlogin
