// Cursors drawn in code: a picture given as rows of characters, kept under a
// module's resource id, found by LoadCursor as a cursor resource would be and
// shown by SetCursor as a Qt cursor made from the picture; pictures drawn
// as bitmaps become such cursors too.
#include <QtGui/QBitmap>
#include <QtGui/QCursor>
#include <QtGui/QImage>
#include <QtGui/QPixmap>

#include <deque>
#include <string>
#include <vector>

#include "DC.h"
#include "UiInt.h"
#include "UiResource.h"

namespace {

// One picture under a module and id. Its rows all have the same width, and there is at least one
// row, which the functions below rely on when they take the width from the front row.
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

// Compares the handle with the address of each entry and does not read through it, so a handle of
// another kind of cursor simply gives null.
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
        // The first row sets the width: shorter rows are padded with clear pixels, longer ones
        // cut, and a null row becomes blank.
        row.resize(width, ' ');
        picture.push_back(row);
    }
    // Adding the same module and id again changes the entry in place, so handles already given out
    // stay valid and show the new picture.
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
    // CLR_INVALID stands for three cases: an unknown cursor, a point outside the picture, and a
    // clear pixel.
    if (!c || y < 0 || y >= static_cast<int>(c->rows.size()) || x < 0 || x >= static_cast<int>(c->rows.front().size()))
        return CLR_INVALID;
    switch (c->rows[static_cast<size_t>(y)][static_cast<size_t>(x)]) {
    case 'X': return RGB(0, 0, 0);
    case 'o': return RGB(255, 255, 255);
    default: return CLR_INVALID;
    }
}

// An entry of the asked module wins wherever it stands in the list; failing that, the first one
// with the id from another module is used. Cursors named by a string are not looked up.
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
    // Characters other than 'X' and 'o' are skipped below and keep this transparency.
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

// ---- cursors made from pictures ----
namespace {

// The rows of a cursor read from a bitmap: crClear is clear, dark pixels
// black, every other pixel white.
std::vector<std::string> RowsOfBitmap(HBITMAP hBitmap, COLORREF crClear)
{
    std::vector<std::string> rows;
    CBitmap* bmp = CBitmap::FromHandle(hBitmap);
    BITMAP info{};
    // An empty list is the failure result, which AddCursorFromBitmap turns into FALSE.
    if (!bmp || !bmp->GetBitmap(&info) || info.bmWidth <= 0 || info.bmHeight <= 0)
        return rows;
    CDC dc;
    if (!dc.CreateCompatibleDC(nullptr))
        return rows;
    CBitmap* old = dc.SelectObject(bmp);
    for (int y = 0; y < info.bmHeight; ++y) {
        std::string row(static_cast<size_t>(info.bmWidth), ' ');
        for (int x = 0; x < info.bmWidth; ++x) {
            const COLORREF c = dc.GetPixel(x, y);
            // The match is exact, so a pixel that is merely close to crClear becomes black or
            // white.
            if (c == crClear)
                continue;
            // Weighted brightness from 0 to 255. For RGB 200,100,50 it is (6000 + 5900 + 550) /
            // 100 = 124, just under 128, so the pixel turns black; pure green gives 150 and turns
            // white.
            const int luma = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
            row[static_cast<size_t>(x)] = luma < 128 ? 'X' : 'o';
        }
        rows.push_back(std::move(row));
    }
    // The bitmap belongs to the caller, so it is taken out of the DC before the DC goes.
    dc.SelectObject(old);
    return rows;
}

void AddRows(HINSTANCE hModule, UINT nID, const std::vector<std::string>& rows, POINT ptHot)
{
    std::vector<const char*> p;
    // These pointers reach into the strings of rows; AddCursorPicture copies the text before it
    // returns.
    for (const std::string& r : rows)
        p.push_back(r.c_str());
    mx::ui::AddCursorPicture(hModule, nID, p.data(), static_cast<int>(p.size()), ptHot);
}

}  // namespace

namespace mx::ui {

BOOL AddCursorFromBitmap(HINSTANCE hModule, UINT nID, HBITMAP hBitmap, COLORREF crClear, POINT ptHot)
{
    const std::vector<std::string> rows = RowsOfBitmap(hBitmap, crClear);
    if (rows.empty())
        return FALSE;
    AddRows(hModule, nID, rows, ptHot);
    return TRUE;
}

// Runs paint once, at registration, and keeps the result as rows; the callback is not stored.
BOOL AddCursorPainter(HINSTANCE hModule, UINT nID, int nWidth, int nHeight, COLORREF crClear, POINT ptHot,
                      const std::function<void(CDC& dc, int nWidth, int nHeight)>& paint)
{
    if (nWidth <= 0 || nHeight <= 0 || !paint)
        return FALSE;
    CDC screen;
    screen.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    if (!bmp.CreateCompatibleBitmap(&screen, nWidth, nHeight))
        return FALSE;
    {
        // The inner scope ends the painting DC before the bitmap is selected into another one for
        // reading, as a bitmap can be in only one DC at a time.
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap* old = dc.SelectObject(&bmp);
        // Whatever paint leaves untouched keeps this colour and so comes out clear.
        dc.FillSolidRect(0, 0, nWidth, nHeight, crClear);
        paint(dc, nWidth, nHeight);
        dc.SelectObject(old);
    }
    return AddCursorFromBitmap(hModule, nID, static_cast<HBITMAP>(bmp.GetSafeHandle()), crClear, ptHot);
}

}  // namespace mx::ui
