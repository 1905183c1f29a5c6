// Guards against windows that open away from what they belong to: a dialog
// opens centred over its owner (the active window when it names none, or
// when its owner is not on the screen), whatever its template's offset,
// always inside the screen; a drop-down list opens under its box; a closed
// dialog leaves no picture of itself on the windows it covered; the
// program's own furniture (a caption-less tool window of no owner, such as
// the input-method indicator) is no window the window manager lists.
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <string>

#include "Controls.h"
#include "MxOnce.h"
#include "UiResource.h"
#include "UiTestSupport.h"

namespace placement {

enum : UINT {
    IDD_PLACE_PLAIN = 3471,   // x = y = 0
    IDD_PLACE_OFFSET = 3472,  // an offset from the owner's corner
    IDD_PLACE_CENTER = 3473,  // DS_CENTER
    IDD_PLACE_WIDE = 3474,    // wider than the screen
    IDD_PLACE_COMBO = 3475,
    IDC_PLACE_COMBO = 1001,
};

void AddTemplates()
{
    if (!mx::FirstCall([] {}))
        return;
    DLGTEMPLATEDATA d;
    d.nID = IDD_PLACE_PLAIN;
    d.cx = 160;
    d.cy = 80;
    d.lpszCaption = "部门目录";
    d.items = {DlgDefPushButton("确定", IDOK, 50, 60, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, d);
    d.nID = IDD_PLACE_OFFSET;
    d.x = 30;
    d.y = 20;
    d.lpszCaption = "单位参照";
    mx::ui::AddDialogTemplate(nullptr, d);
    d.nID = IDD_PLACE_CENTER;
    d.x = d.y = 0;
    d.dwStyle |= DS_CENTER;
    d.lpszCaption = "记帐完成";
    mx::ui::AddDialogTemplate(nullptr, d);
    d.nID = IDD_PLACE_WIDE;
    d.cx = 900;
    d.lpszCaption = "科目参照";
    mx::ui::AddDialogTemplate(nullptr, d);
    d.nID = IDD_PLACE_COMBO;
    d.cx = 200;
    d.cy = 100;
    d.lpszCaption = "个人参照";
    d.items = {DlgComboBox(IDC_PLACE_COMBO, 10, 10, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL),
               DlgDefPushButton("确定", IDOK, 70, 80, 50, 14)};
    mx::ui::AddDialogTemplate(nullptr, d);
}

CRect RectOf(HWND h)
{
    CRect r;
    ::GetWindowRect(h, &r);
    return r;
}

// Where the rule puts a window of size `size` over rcOwner, worked out on
// its own: centred, then pushed inside the 1024 x 768 screen.
CPoint Expected(const CRect& rcOwner, CSize size)
{
    const int sx = ::GetSystemMetrics(SM_CXSCREEN), sy = ::GetSystemMetrics(SM_CYSCREEN);
    const int x = (rcOwner.left + rcOwner.right - size.cx) / 2, y = (rcOwner.top + rcOwner.bottom - size.cy) / 2;
    return CPoint(std::max(0, std::min(x, sx - size.cx)), std::max(0, std::min(y, sy - size.cy)));
}

class CPlacement : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        AddTemplates();
    }
    void TearDown() override
    {
        for (CWnd* w : {&m_owner, &m_other})
            if (w->GetSafeHwnd())
                w->DestroyWindow();
        CUiTest::TearDown();
    }
    // A captioned top-level window at rc, shown and active.
    void MakeOwner(CWnd& w, const CRect& rc, LPCSTR lpszCaption)
    {
        ASSERT_TRUE(w.CreateEx(0, "#32770", lpszCaption, WS_OVERLAPPEDWINDOW | WS_VISIBLE, rc, nullptr, 0));
        w.SetActiveWindow();
    }
    CWnd m_owner, m_other;
};

// Every kind of template over owners away from the origin and near the
// screen's edge; a modeless one and a modal one, named or not named.
TEST_F(CPlacement, ADialogOpensCentredOverItsOwnerInsideTheScreen)
{
    MakeOwner(m_owner, CRect(300, 200, 700, 500), "总账");
    MakeOwner(m_other, CRect(620, 480, 1020, 760), "明细账");  // near the bottom right corner
    struct Case
    {
        UINT id;
        CWnd* owner;
    } const cases[] = {
        {IDD_PLACE_PLAIN, &m_owner},
        {IDD_PLACE_OFFSET, &m_owner},
        {IDD_PLACE_CENTER, &m_owner},
        {IDD_PLACE_WIDE, &m_owner},
        {IDD_PLACE_PLAIN, &m_other},
        {IDD_PLACE_OFFSET, &m_other},
        {IDD_PLACE_CENTER, &m_other},
        {IDD_PLACE_WIDE, &m_other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " over " + WindowText(c.owner));
        CDialog modeless;
        ASSERT_TRUE(modeless.Create(c.id, c.owner));
        const CRect rc = RectOf(modeless.m_hWnd);
        EXPECT_EQ(rc.TopLeft(), Expected(RectOf(c.owner->m_hWnd), rc.Size()));
        EXPECT_GE(rc.left, 0);
        EXPECT_GE(rc.top, 0);
        EXPECT_LE(rc.bottom, ::GetSystemMetrics(SM_CYSCREEN));
        if (rc.Width() <= ::GetSystemMetrics(SM_CXSCREEN)) {
            EXPECT_LE(rc.right, ::GetSystemMetrics(SM_CXSCREEN));
        }
        modeless.DestroyWindow();

        CRect modal;
        mx::ui::test::SetDialogScript(c.id, [&](CWnd* d) {
            modal = RectOf(d->m_hWnd);
            static_cast<CDialog*>(d)->EndDialog(IDOK);
        });
        CDialog dlg(c.id, c.owner);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(modal, rc);
    }
}

// A dialog that sizes and centres itself as it opens.
class CSelfCentring : public CDialog
{
protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        MoveWindow(0, 0, 200, 100);
        CenterWindow();
        return TRUE;
    }
};

// No owner named: the window the user works in; an owner that is not on the
// screen (a main window still hidden while a wizard stands in front): the
// active window too; nothing shown at all: the screen's middle.
TEST_F(CPlacement, WithoutAShownOwnerTheActiveWindowOwnsThePlace)
{
    MakeOwner(m_owner, CRect(40, 30, 440, 330), "建账向导");
    ASSERT_TRUE(m_other.CreateEx(0, "#32770", "主窗口", WS_OVERLAPPEDWINDOW, CRect(500, 400, 900, 700), nullptr, 0));
    m_owner.SetActiveWindow();
    ASSERT_EQ(::GetActiveWindow(), m_owner.m_hWnd);
    EXPECT_EQ(mx::ui::PlacementOwner(nullptr), m_owner.m_hWnd);
    EXPECT_EQ(mx::ui::PlacementOwner(m_other.m_hWnd), m_owner.m_hWnd);
    for (CWnd* named : {static_cast<CWnd*>(nullptr), &m_other}) {
        CRect modal;
        mx::ui::test::SetDialogScript(IDD_PLACE_PLAIN, [&](CWnd* d) {
            modal = RectOf(d->m_hWnd);
            static_cast<CDialog*>(d)->EndDialog(IDOK);
        });
        CDialog dlg(IDD_PLACE_PLAIN, named);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(modal.TopLeft(), Expected(RectOf(m_owner.m_hWnd), modal.Size())) << (named ? "hidden owner" : "no owner");
        // Closed, it gives the activation back to the window shown, not to a hidden owner.
        EXPECT_EQ(::GetActiveWindow(), m_owner.m_hWnd);
    }
    // A dialog that centres itself (CenterWindow) follows the same rule.
    CSelfCentring self;
    ASSERT_TRUE(self.Create(IDD_PLACE_OFFSET, &m_other));
    EXPECT_EQ(RectOf(self.m_hWnd).TopLeft(), Expected(RectOf(m_owner.m_hWnd), CSize(200, 100)));
    self.DestroyWindow();
    m_owner.ShowWindow(SW_HIDE);
    EXPECT_EQ(mx::ui::PlacementOwner(m_other.m_hWnd), nullptr);
    CDialog alone;
    ASSERT_TRUE(alone.Create(IDD_PLACE_PLAIN, &m_other));
    const CRect rc = RectOf(alone.m_hWnd);
    EXPECT_EQ(rc.TopLeft(), Expected(CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)), rc.Size()));
    alone.DestroyWindow();
}

// The dropped list of a combo box stands under the box, left edges aligned,
// and above it where the screen has no room below.
TEST_F(CPlacement, ADropDownListOpensUnderItsBox)
{
    for (const CRect& at : {CRect(300, 200, 700, 500), CRect(300, 560, 700, 760)}) {
        SCOPED_TRACE(at.top);
        CWnd owner;
        ASSERT_TRUE(owner.CreateEx(0, "#32770", "总账", WS_OVERLAPPEDWINDOW | WS_VISIBLE, at, nullptr, 0));
        CDialog dlg;
        ASSERT_TRUE(dlg.Create(IDD_PLACE_COMBO, &owner));
        dlg.ShowWindow(SW_SHOW);
        CComboBox* combo = static_cast<CComboBox*>(dlg.GetDlgItem(IDC_PLACE_COMBO));
        for (int i = 0; i < 12; ++i)
            combo->AddString("人员");
        combo->SetCurSel(5);
        combo->ShowDropDown(TRUE);
        auto* box = qobject_cast<QComboBox*>(mx::ui::test::QtWidgetOf(combo->m_hWnd));
        ASSERT_NE(box, nullptr);
        QWidget* list = box->view()->window();
        ASSERT_TRUE(mx::ui::PumpUntil([&] { return list->isVisible(); }, 5000));
        const QPoint boxTop = box->mapToGlobal(QPoint(0, 0));
        const QPoint boxBottom = box->mapToGlobal(QPoint(0, box->height()));
        EXPECT_EQ(list->x(), boxTop.x());
        if (boxBottom.y() + list->height() <= ::GetSystemMetrics(SM_CYSCREEN))
            EXPECT_EQ(list->y(), boxBottom.y());
        else
            EXPECT_EQ(list->y() + list->height(), boxTop.y());
        EXPECT_GE(list->y(), 0);
        EXPECT_LE(list->y() + list->height(), ::GetSystemMetrics(SM_CYSCREEN));
        if (at.top == 200) {
            EXPECT_TRUE(mx::ui::test::RenderToPng(dlg.m_hWnd, OutPath("dropped-list-dialog.png").c_str()));
        }
        combo->ShowDropDown(FALSE);
        dlg.DestroyWindow();
        owner.DestroyWindow();
    }
}

// A window that counts its paints.
class CPaintCounter : public CWnd
{
public:
    int m_nPaints = 0;

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_PAINT)
            ++m_nPaints;
        return CWnd::WindowProc(m, w, l);
    }
};

// The owner of a closed dialog repaints before the program goes on, even
// when it goes on working without pumping (the question before a long
// deletion), for a modal dialog as for a modeless one that is hidden or
// destroyed; a window beside the dialog is left alone.
TEST_F(CPlacement, AClosedDialogsPlaceIsRepaintedAtOnce)
{
    CPaintCounter owner, beside;
    ASSERT_TRUE(owner.CreateEx(0, "#32770", "帐套管理", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(200, 150, 800, 600), nullptr, 0));
    ASSERT_TRUE(beside.CreateEx(0, "#32770", "旁边", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(820, 0, 1020, 100), nullptr, 0));
    mx::ui::PumpMessages();
    int before = 0, besideBefore = 0;
    mx::ui::test::SetDialogScript(IDD_PLACE_PLAIN, [&](CWnd* d) {
        mx::ui::PumpMessages();
        before = owner.m_nPaints;
        besideBefore = beside.m_nPaints;
        static_cast<CDialog*>(d)->EndDialog(IDOK);
    });
    CDialog dlg(IDD_PLACE_PLAIN, &owner);
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_GT(owner.m_nPaints, before) << "the owner keeps the closed dialog's picture";
    EXPECT_EQ(beside.m_nPaints, besideBefore);

    CDialog modeless;
    ASSERT_TRUE(modeless.Create(IDD_PLACE_PLAIN, &owner));
    modeless.ShowWindow(SW_SHOW);
    mx::ui::PumpMessages();
    before = owner.m_nPaints;
    modeless.ShowWindow(SW_HIDE);
    EXPECT_GT(owner.m_nPaints, before) << "hidden";
    modeless.ShowWindow(SW_SHOW);
    mx::ui::PumpMessages();
    before = owner.m_nPaints;
    modeless.DestroyWindow();
    EXPECT_GT(owner.m_nPaints, before) << "destroyed";
    owner.DestroyWindow();
    beside.DestroyWindow();
}

TEST_F(CPlacement, InternalWindowsAreNotListedByTheWindowManager)
{
    MakeOwner(m_owner, CRect(100, 100, 500, 400), "总账");
    struct Case
    {
        DWORD exStyle, style;
        bool owned, listed;
    } const cases[] = {
        {WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WS_POPUP, false, false},  // the input-method indicator
        {WS_EX_TOOLWINDOW, WS_POPUP | WS_BORDER, false, false},
        {WS_EX_TOOLWINDOW, WS_POPUP | WS_CAPTION, false, true},  // a tool palette with its caption
        {WS_EX_TOOLWINDOW, WS_POPUP, true, true},                // an owned tip stays transient for its owner
        {0, WS_POPUP, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exStyle) + "/" + std::to_string(c.style) + (c.owned ? " owned" : ""));
        CWnd w;
        ASSERT_TRUE(w.CreateEx(c.exStyle, nullptr, "ImeWnd", c.style | WS_VISIBLE, CRect(1000, 700, 1016, 716),
                               c.owned ? &m_owner : nullptr, 0));
        QWidget* q = mx::ui::test::QtWidgetOf(w.m_hWnd);
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(!q->window()->windowFlags().testFlag(Qt::BypassWindowManagerHint), c.listed);
        EXPECT_TRUE(q->window()->isVisible());
        w.DestroyWindow();
    }
}

}  // namespace placement
