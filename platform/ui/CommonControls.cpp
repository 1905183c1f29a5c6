// The common controls on Qt widgets: tree (with images), list view (report
// view), tab, progress bar, up-down with buddy, date picker, month calendar,
// tool bar with tooltips and status bar, each family in its own file (Comm*)
// and its row in ControlKinds.cpp; here what they share. Their procedures
// answer the control messages; user actions become WM_NOTIFY or WM_COMMAND as
// the window system sends them.
#include <QtGui/QPixmap>

#include <cstring>

#include "CommonControlsInt.h"
#include "MxCodePage.h"

namespace mx::ui {

LRESULT CopyOut(const std::string& t, LPSTR buf, int n)
{
    if (!buf || n <= 0)
        return static_cast<LRESULT>(t.size());
    std::string c = mx::CutBytes(t, static_cast<size_t>(n - 1));
    std::memcpy(buf, c.c_str(), c.size() + 1);
    return static_cast<LRESULT>(c.size());
}

QIcon IconOf(HIMAGELIST l, int i)
{
    QImage* img = l ? MxImageListImage(l, i) : nullptr;
    return img ? QIcon(QPixmap::fromImage(*img)) : QIcon();
}

}  // namespace mx::ui
