// The child dialogs' colours and closing.
#include "ErpMagDialog.h"

#include <algorithm>
#include <cstring>

#include "DC.h"
#include "MxCodePage.h"

namespace {

constexpr COLORREF kBack = RGB(248, 248, 232);
constexpr COLORREF kOwnList = RGB(255, 255, 248);
constexpr COLORREF kButton = RGB(232, 232, 192);
constexpr COLORREF kDropList = RGB(250, 250, 225);

// The four brushes, made on first use, kept for the program's life.
struct Brushes
{
    HBRUSH back = ::CreateSolidBrush(kBack);
    HBRUSH ownList = ::CreateSolidBrush(kOwnList);
    HBRUSH button = ::CreateSolidBrush(kButton);
    HBRUSH dropList = ::CreateSolidBrush(kDropList);
};

const Brushes& TheBrushes()
{
    static const Brushes b;
    return b;
}

COLORREF Shift(COLORREF c, int d)
{
    const auto f = [d](int v) { return static_cast<BYTE>(std::clamp(v + d, 0, 255)); };
    return RGB(f(GetRValue(c)), f(GetGValue(c)), f(GetBValue(c)));
}

bool IsComboBox(HWND h)
{
    char name[261] = {};
    ::GetClassName(h, name, sizeof name - 1);
    std::string s(name);
    mx::MakeUpperAscii(s);
    return s == "COMBOBOX";
}

}  // namespace

void CErpMagDialog::PaintComboLook(CDC* pDC, const CRect& r)
{
    const int w = r.Width(), h = r.Height();
    pDC->FillSolidRect(r.left, r.top, w, 2, kBack);
    pDC->FillSolidRect(r.left, r.bottom - 2, w, 2, kBack);
    pDC->FillSolidRect(r.left, r.top, 2, h, kBack);
    pDC->FillSolidRect(r.right - 2, r.top, 2, h, kBack);
    pDC->MoveTo(r.left + 3, r.bottom - 2);
    pDC->LineTo(r.right - 21, r.bottom - 2);
    CRect b(r.right - 20, r.top, r.right, r.bottom);
    b.DeflateRect(2, 2);
    pDC->FillSolidRect(&b, kButton);
    pDC->FillSolidRect(b.left, b.top, 2, b.Height(), Shift(kButton, 64));
    pDC->Draw3dRect(&b, Shift(kButton, 64), Shift(kButton, -32));
    b.InflateRect(1, 1);
    b.left += 1;
    pDC->Draw3dRect(&b, Shift(kButton, -48), Shift(kButton, -72));
    // The arrow takes its thirds from the button, not from the whole box: a
    // third of the box's width spans past the button over the text. It is
    // filled only, so no outline crosses the button's face.
    const int bw = b.Width(), bh = b.Height();
    const POINT tri[] = {{b.left + bw / 3, b.top + bh / 3}, {b.right - bw / 3, b.top + bh / 3}, {b.left + bw / 2, b.bottom - bh / 3}};
    CBrush* oldBrush = pDC->SelectObject(CBrush::FromHandle(static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH))));
    CPen* oldPen = pDC->SelectObject(CPen::FromHandle(static_cast<HPEN>(::GetStockObject(NULL_PEN))));
    pDC->Polygon(tri, 3);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    pDC->SetTextColor(RGB(0, 128, 192));
    pDC->SetBkColor(kBack);
}

LRESULT CErpMagDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message < WM_CTLCOLORMSGBOX || message > WM_CTLCOLORSTATIC) {
        if (message != WM_CTLCOLOR)
            return CDialog::WindowProc(message, wParam, lParam);
    }
    const Brushes& b = TheBrushes();
    CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    const HWND ctl = reinterpret_cast<HWND>(lParam);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(RGB(0, 0, 0));
    switch (message) {
    case WM_CTLCOLORSCROLLBAR: return reinterpret_cast<LRESULT>(b.back);
    case WM_CTLCOLORSTATIC: dc->SetTextColor(RGB(0, 0, 192)); return reinterpret_cast<LRESULT>(b.back);
    case WM_CTLCOLORBTN: dc->SetTextColor(RGB(0, 128, 255)); return reinterpret_cast<LRESULT>(b.button);
    case WM_CTLCOLORLISTBOX:
        if (::GetParent(ctl) == m_hWnd) {
            dc->SetBkColor(kOwnList);
            dc->SetTextColor(RGB(0, 0, 255));
            return reinterpret_cast<LRESULT>(b.ownList);
        }
        dc->SetBkColor(RGB(255, 0, 0));
        dc->SetTextColor(RGB(250, 125, 125));
        return reinterpret_cast<LRESULT>(b.dropList);
    case WM_CTLCOLOREDIT:
        if (IsComboBox(ctl)) {
            CRect rc;
            ::GetClientRect(ctl, &rc);
            PaintComboLook(dc, rc);
        } else {
            dc->SetTextColor(RGB(0, 128, 0));
            CRect rc;
            ::GetClientRect(ctl, &rc);
            dc->MoveTo(rc.left, rc.bottom - 1);
            dc->LineTo(rc.right, rc.bottom - 1);
        }
        return reinterpret_cast<LRESULT>(b.back);
    default: return reinterpret_cast<LRESULT>(b.back);  // the dialog itself and the old form
    }
}

void CErpMagDialog::OnOK()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_CLOSE);
}

void CErpMagDialog::OnCancel()
{
    if (CWnd* parent = GetParent())
        parent->PostMessage(WM_CLOSE);
}
