// Guards against a skin whose palette, control colours, button painting or
// control restyling drift from the system's fixed look.
#include <map>

#include "MxSkin.h"
#include "MxWndTestSupport.h"

namespace {

COLORREF BrushColour(HBRUSH h)
{
    LOGBRUSH lb{};
    ::GetObject(h, sizeof lb, &lb);
    return lb.lbColor;
}

TEST(MxSkin, DerivedColoursFollowTheRules)
{
    struct Case
    {
        COLORREF got, want;
    } cases[] = {
        {MxDarken(MXCLR_DIALOG, 16), RGB(232, 232, 216)},
        {MxLighten(MXCLR_FACE, 32), RGB(255, 255, 224)},
        {MxLighten(MXCLR_FACE, 80), RGB(255, 255, 255)},
        {MxDarken(MXCLR_FACE, 32), RGB(200, 200, 160)},
        {MxDarken(MXCLR_FACE, 72), RGB(160, 160, 120)},
        {MxDarken(MXCLR_FACE, 144), RGB(88, 88, 48)},
        {MxDarken(MXCLR_BUTTONTEXT, 128), RGB(0, 0, 127)},
        {MxLighten(MXCLR_BUTTONTEXT, 128), RGB(128, 255, 255)},
        {MxComboFace(), MXCLR_FACE},
        {MxComboTextBk(), MXCLR_DIALOG},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.want);
}

class MxSkinWindows : public MxWndFixture
{
};

TEST_F(MxSkinWindows, ListColoursDependOnWhereTheListLies)
{
    CDialog dlg(IDD_TMIDDLE, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TMIDDLE));
    HWND list = dlg.GetDlgItem(IDC_TLIST)->m_hWnd;
    HWND loose = ::CreateWindowEx(0, "LISTBOX", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, nullptr, nullptr);
    CDC dc;
    dc.CreateRecordingDC(10, 10);
    for (MxSkinVariant v : {MxSkinVariant::Condition, MxSkinVariant::Middle, MxSkinVariant::Result, MxSkinVariant::Page}) {
        EXPECT_EQ(BrushColour(MxSkinCtlColor(v, dc, list, CTLCOLOR_LISTBOX, dlg.m_hWnd)), RGB(255, 255, 248));
        EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 255));
        EXPECT_EQ(BrushColour(MxSkinCtlColor(v, dc, loose, CTLCOLOR_LISTBOX, dlg.m_hWnd)), RGB(250, 250, 225));
        EXPECT_EQ(dc.GetTextColor(), RGB(250, 125, 125));
        EXPECT_EQ(dc.GetBkColor(), RGB(255, 0, 0));
    }
    EXPECT_EQ(MxSkinCtlColor(MxSkinVariant::Sheet, dc, list, CTLCOLOR_LISTBOX, dlg.m_hWnd), nullptr);
    // Backgrounds: dimmed for conditions, the dialog colour for middle windows.
    EXPECT_EQ(BrushColour(MxSkinCtlColor(MxSkinVariant::Condition, dc, dlg.m_hWnd, CTLCOLOR_DLG, dlg.m_hWnd)), RGB(232, 232, 216));
    EXPECT_EQ(BrushColour(MxSkinCtlColor(MxSkinVariant::Middle, dc, dlg.m_hWnd, CTLCOLOR_DLG, dlg.m_hWnd)), MXCLR_DIALOG);
    BOOL def = FALSE;
    EXPECT_EQ(MxSkinCtlColor(MxSkinVariant::Page, dc, list, CTLCOLOR_SCROLLBAR, dlg.m_hWnd, &def), nullptr);
    EXPECT_TRUE(def);
    ::DestroyWindow(loose);
    dlg.DestroyWindow();
}

// Paints a button in one state on a memory bitmap and answers the pixels.
struct Painted
{
    COLORREF corner, inner;
    std::map<COLORREF, int> colours;
};

// How close the nearest painted colour comes to a colour (text is smoothed).
int Distance(const std::map<COLORREF, int>& colours, COLORREF want)
{
    int best = 1 << 30;
    for (auto [c, n] : colours)
        best = std::min(best, std::abs(GetRValue(c) - GetRValue(want)) + std::abs(GetGValue(c) - GetGValue(want)) +
                                  std::abs(GetBValue(c) - GetBValue(want)));
    return best;
}

Painted PaintButton(UINT state)
{
    HWND btn = ::CreateWindowEx(0, "BUTTON", "确定", WS_POPUP | BS_OWNERDRAW, 0, 0, 60, 24, nullptr, nullptr, nullptr, nullptr);
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap bm;
    bm.CreateCompatibleBitmap(&screen, 60, 24);
    CDC mem;
    mem.CreateCompatibleDC(&screen);
    CBitmap* old = mem.SelectObject(&bm);
    mem.FillSolidRect(0, 0, 60, 24, RGB(1, 2, 3));
    DRAWITEMSTRUCT dis{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, state, btn, mem, RECT{0, 0, 60, 24}, 0};
    MxPaintOwnerButton(&dis);
    Painted p{mem.GetPixel(0, 0), mem.GetPixel(1, 1), {}};
    for (int y = 4; y < 20; ++y)
        for (int x = 4; x < 56; ++x)
            p.colours[mem.GetPixel(x, y)]++;
    mem.SelectObject(old);
    ::DestroyWindow(btn);
    return p;
}

TEST_F(MxSkinWindows, OwnerDrawnButtonStates)
{
    struct Case
    {
        UINT state;
        COLORREF corner, inner, text;
    } cases[] = {
        {0, RGB(255, 255, 255), RGB(255, 255, 224), MXCLR_BUTTONTEXT},
        {ODS_SELECTED, RGB(168, 168, 128), RGB(136, 136, 96), RGB(0, 0, 127)},
        {ODS_DISABLED | ODS_SELECTED, RGB(255, 255, 255), RGB(255, 255, 224), RGB(128, 255, 255)},
    };
    for (const Case& c : cases) {
        Painted p = PaintButton(c.state);
        EXPECT_EQ(p.corner, c.corner) << c.state;
        EXPECT_EQ(p.inner, c.inner) << c.state;
        EXPECT_LT(Distance(p.colours, c.text), 40) << c.state;  // strokes in the text colour
    }
}

TEST_F(MxSkinWindows, ButtonMarkedAsItsDialogsOwnIsLeftAlone)
{
    HWND btn = ::CreateWindowEx(0, "BUTTON", "自绘", WS_POPUP | BS_OWNERDRAW | BS_BITMAP, 0, 0, 60, 24, nullptr, nullptr,
                                nullptr, nullptr);
    CDC mem;
    mem.CreateRecordingDC(60, 24);
    DRAWITEMSTRUCT dis{ODT_BUTTON, 1, 0, ODA_DRAWENTIRE, 0, btn, mem, RECT{0, 0, 60, 24}, 0};
    MxPaintOwnerButton(&dis);
    EXPECT_TRUE(mem.GetRecord().empty());
    ::DestroyWindow(btn);
}

TEST_F(MxSkinWindows, FlatComboBoxInBothStyles)
{
    HWND combo = ::CreateWindowEx(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 120, 22, nullptr, nullptr,
                                  nullptr, nullptr);
    CRect r;
    ::GetClientRect(combo, &r);
    struct Case
    {
        BOOL styleB;
        COLORREF frame;
    } cases[] = {{FALSE, RGB(232, 232, 216)}, {TRUE, MXCLR_DIALOG}};
    for (const Case& c : cases) {
        CDC screen;
        screen.CreateCompatibleDC(nullptr);
        CBitmap bm;
        bm.CreateCompatibleBitmap(&screen, r.Width(), r.Height());
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap* old = mem.SelectObject(&bm);
        mem.FillSolidRect(&r, RGB(1, 2, 3));
        MxPaintComboBox(&mem, CWnd::FromHandle(combo), c.styleB);
        EXPECT_EQ(mem.GetPixel(0, r.Height() / 2), c.frame);            // left band
        EXPECT_EQ(mem.GetPixel(r.right - 1, r.Height() / 2), c.frame);  // right band
        EXPECT_EQ(mem.GetPixel(r.right - 12, 5), MXCLR_FACE);           // the button face
        EXPECT_EQ(mem.GetTextColor(), MXCLR_COMBOTEXT);
        EXPECT_EQ(mem.GetBkColor(), c.frame);
        mem.SelectObject(old);
    }
    ::DestroyWindow(combo);
}

TEST_F(MxSkinWindows, EditAndStaticColoursByVariant)
{
    CDialog dlg(IDD_TQUERY, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    HWND edit = dlg.GetDlgItem(IDC_TCODE)->m_hWnd;
    CDC dc;
    dc.CreateRecordingDC(10, 10);
    EXPECT_EQ(BrushColour(MxSkinCtlColor(MxSkinVariant::Condition, dc, edit, CTLCOLOR_EDIT, dlg.m_hWnd)), RGB(232, 232, 216));
    EXPECT_EQ(dc.GetTextColor(), MXCLR_EDITTEXT);
    EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    EXPECT_EQ(BrushColour(MxSkinCtlColor(MxSkinVariant::Result, dc, edit, CTLCOLOR_STATIC, dlg.m_hWnd)), MXCLR_DIALOG);
    EXPECT_EQ(dc.GetTextColor(), MXCLR_STATICTEXT);
    EXPECT_EQ(BrushColour(MxSkinCtlColor(MxSkinVariant::Sheet, dc, edit, CTLCOLOR_BTN, dlg.m_hWnd)), MXCLR_FACE);
    EXPECT_EQ(dc.GetTextColor(), MXCLR_BUTTONTEXT);
    EXPECT_EQ(MxSkinCtlColor(MxSkinVariant::Sheet, dc, edit, CTLCOLOR_EDIT, dlg.m_hWnd), nullptr);
    dlg.DestroyWindow();
}

TEST_F(MxSkinWindows, RestylingByVariant)
{
    CDialog dlg(IDD_TQUERY, nullptr);
    ASSERT_TRUE(dlg.Create(IDD_TQUERY));
    struct Case
    {
        MxSkinVariant v;
        int id;
        DWORD before, want;
    } cases[] = {
        {MxSkinVariant::Condition, IDOK, BS_DEFPUSHBUTTON, BS_OWNERDRAW},
        {MxSkinVariant::Middle, IDOK, BS_DEFPUSHBUTTON, BS_DEFPUSHBUTTON},
        {MxSkinVariant::Middle, IDCANCEL, BS_PUSHBUTTON, BS_OWNERDRAW},
        {MxSkinVariant::Condition, IDC_TOWNER, BS_OWNERDRAW, BS_OWNERDRAW | BS_BITMAP},
        {MxSkinVariant::Sheet, IDOK, BS_DEFPUSHBUTTON, BS_OWNERDRAW},
    };
    for (const Case& c : cases) {
        CWnd* p = dlg.GetDlgItem(c.id);
        CWnd::ModifyStyle(p->m_hWnd, BS_TYPEMASK | BS_BITMAP, c.before, 0);
        MxRestyleChild(c.v, p);
        EXPECT_EQ(p->GetStyle() & (BS_TYPEMASK | BS_BITMAP), c.want) << c.id;
    }
    CWnd* edit = dlg.GetDlgItem(IDC_TCODE);
    CWnd::ModifyStyle(edit->m_hWnd, 0, WS_BORDER, 0);
    MxRestyleChild(MxSkinVariant::Condition, edit);
    EXPECT_EQ(edit->GetStyle() & WS_BORDER, 0u);
    dlg.DestroyWindow();
}

}  // namespace
