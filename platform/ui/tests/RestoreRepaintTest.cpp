// Guards against a window that the window manager restores after a
// minimise (its title bar, the task bar) and that goes on painting its
// minimised picture: the window table follows the window manager, the
// window hears WM_SIZE, and it repaints all of itself, its owner-drawn
// children with it.
#include <QtCore/QCoreApplication>
#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <string>
#include <vector>

#include "Controls.h"
#include "DC.h"
#include "UiTestSupport.h"

namespace {

constexpr COLORREF kShown = RGB(0, 160, 0), kIcon = RGB(200, 0, 0);
constexpr int kButton = 101;

// Paints green when shown and red as its minimised picture, as a desktop
// draws its icon while iconic; owner-draws its button.
class CDesktopWnd : public CWnd
{
public:
    std::vector<UINT> sizes;
    int paints = 0, drawnItems = 0;

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        switch (m) {
        case WM_PAINT: {
            ++paints;
            CPaintDC dc(this);
            CRect rc;
            GetClientRect(&rc);
            dc.FillSolidRect(&rc, IsIconic() ? kIcon : kShown);
            return 0;
        }
        case WM_DRAWITEM: {
            ++drawnItems;
            auto* di = reinterpret_cast<DRAWITEMSTRUCT*>(l);
            CDC* dc = CDC::FromHandle(di->hDC);
            dc->FillSolidRect(&di->rcItem, RGB(0, 0, 200));
            return TRUE;
        }
        case WM_SIZE: sizes.push_back(static_cast<UINT>(w)); break;
        default: break;
        }
        return CWnd::WindowProc(m, w, l);
    }
};

QWidget* WidgetOf(HWND h)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->property("mxHwnd").toULongLong() == reinterpret_cast<std::uintptr_t>(h))
            return w;
    return nullptr;
}

COLORREF PixelAt(HWND h, int x, int y, const std::string& name)
{
    const std::string path = OutPath(name);
    EXPECT_TRUE(mx::ui::test::RenderToPng(h, path.c_str()));
    const QRgb p = QImage(QString::fromStdString(path)).pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

class RestoreRepaint : public CUiTest
{
};

TEST_F(RestoreRepaint, WindowRestoredByTheWindowManagerRepaintsAllOfItself)
{
    CDesktopWnd desk;
    ASSERT_TRUE(desk.CreateEx(0, nullptr, "总账", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
    CButton button;
    ASSERT_TRUE(button.Create("凭证", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 120, 60), &desk, kButton));
    QWidget* top = WidgetOf(desk.m_hWnd);
    ASSERT_NE(nullptr, top);

    // The desktop's own minimise picture: ShowWindow.
    desk.ShowWindow(SW_MINIMIZE);
    QCoreApplication::processEvents();  // the window system's word that it is minimised
    ASSERT_TRUE(desk.IsIconic());
    // The window manager restores it; Qt reports the new state.
    desk.sizes.clear();
    desk.paints = desk.drawnItems = 0;
    top->setWindowState(Qt::WindowNoState);
    QCoreApplication::processEvents();
    EXPECT_FALSE(desk.IsIconic()) << "the table still takes the window for minimised";
    EXPECT_EQ(std::vector<UINT>{SIZE_RESTORED}, desk.sizes);
    EXPECT_GT(desk.paints, 0) << "not repainted";
    EXPECT_GT(desk.drawnItems, 0) << "the owner-drawn button not repainted";
    EXPECT_EQ(kShown, PixelAt(desk.m_hWnd, 300, 200, "restored-desktop.png"));

    // The window manager minimises it: the window is told too.
    desk.sizes.clear();
    top->setWindowState(Qt::WindowMinimized);
    QCoreApplication::processEvents();
    EXPECT_TRUE(desk.IsIconic());
    EXPECT_EQ(std::vector<UINT>{SIZE_MINIMIZED}, desk.sizes);
    // And ShowWindow's own restore is heard once, as before.
    desk.sizes.clear();
    desk.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(desk.IsIconic());
    EXPECT_EQ(std::vector<UINT>{SIZE_RESTORED}, desk.sizes);
    desk.DestroyWindow();
}

}  // namespace
