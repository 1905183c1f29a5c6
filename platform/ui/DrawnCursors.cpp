// Cursors drawn in code: a picture given as rows of characters, kept under a
// module's resource id, found by LoadCursor as a cursor resource would be and
// shown by SetCursor as a Qt cursor made from the picture.
#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <deque>
#include <string>
#include <vector>

#include "UiInt.h"
#include "UiResource.h"

namespace {

struct DrawnCursor
{
    HINSTANCE hModule;
    UINT nID;
    std::vector<std::string> rows;
    POINT hot;
};

// A deque keeps every entry where it is: its address is the cursor handle.
std::deque<DrawnCursor>& Cursors()
{
    static auto* d = new std::deque<DrawnCursor>;
    return *d;
}

const DrawnCursor* Drawn(HCURSOR h)
{
    for (const DrawnCursor& c : Cursors())
        if (reinterpret_cast<HCURSOR>(const_cast<DrawnCursor*>(&c)) == h)
            return &c;
    return nullptr;
}

}  // namespace

namespace mx::ui {

void AddCursorPicture(HINSTANCE hModule, UINT nID, const char* const* rows, int nRows, POINT ptHot)
{
    if (!rows || nRows <= 0 || !rows[0])
        return;
    std::vector<std::string> picture;
    const size_t width = std::string(rows[0]).size();
    for (int r = 0; r < nRows; ++r) {
        std::string row = rows[r] ? rows[r] : "";
        row.resize(width, ' ');
        picture.push_back(row);
    }
    for (DrawnCursor& c : Cursors())
        if (c.hModule == hModule && c.nID == nID) {
            c.rows = std::move(picture);
            c.hot = ptHot;
            return;
        }
    Cursors().push_back(DrawnCursor{hModule, nID, std::move(picture), ptHot});
}

BOOL GetCursorPicture(HCURSOR hCursor, SIZE* pSize, POINT* pHot)
{
    const DrawnCursor* c = Drawn(hCursor);
    if (!c)
        return FALSE;
    if (pSize)
        *pSize = SIZE{static_cast<LONG>(c->rows.front().size()), static_cast<LONG>(c->rows.size())};
    if (pHot)
        *pHot = c->hot;
    return TRUE;
}

COLORREF GetCursorPixel(HCURSOR hCursor, int x, int y)
{
    const DrawnCursor* c = Drawn(hCursor);
    if (!c || y < 0 || y >= static_cast<int>(c->rows.size()) || x < 0 || x >= static_cast<int>(c->rows.front().size()))
        return CLR_INVALID;
    switch (c->rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
    case 'X': return RGB(0, 0, 0);
    case 'o': return RGB(255, 255, 255);
    default: return CLR_INVALID;
    }
}

HCURSOR FindDrawnCursor(HINSTANCE hModule, LPCSTR lpszName)
{
    if (!IS_INTRESOURCE(lpszName))
        return nullptr;
    const UINT nID = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(lpszName));
    const DrawnCursor* any = nullptr;
    for (const DrawnCursor& c : Cursors()) {
        if (c.nID != nID)
            continue;
        if (c.hModule == hModule)
            return reinterpret_cast<HCURSOR>(const_cast<DrawnCursor*>(&c));
        if (!any)
            any = &c;
    }
    return any ? reinterpret_cast<HCURSOR>(const_cast<DrawnCursor*>(any)) : nullptr;
}

bool MakeDrawnQCursor(HCURSOR hCursor, QCursor* pCursor)
{
    const DrawnCursor* c = Drawn(hCursor);
    if (!c)
        return false;
    const int cx = static_cast<int>(c->rows.front().size()), cy = static_cast<int>(c->rows.size());
    QImage img(cx, cy, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x) {
            const char ch = c->rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (ch == 'X')
                img.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (ch == 'o')
                img.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    *pCursor = QCursor(QPixmap::fromImage(img), c->hot.x, c->hot.y);
    return true;
}

}  // namespace mx::ui
