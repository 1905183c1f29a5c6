// The splash window of the process: one at a time, deleting itself after
// its last message; the flag and the display time are process state.
#include "Splash.h"

#include "DC.h"
#include "Skin.h"

namespace {

constexpr const char* kClass = "MxSplashWnd";
constexpr UINT_PTR kTimer = 1;

struct SplashState
{
    BOOL bEnabled = FALSE;
    UINT nDelay = 3000;
    HWND hWnd = nullptr;
};

SplashState& S()
{
    static SplashState s;
    return s;
}

class CSplashWnd : public CWnd
{
public:
    explicit CSplashWnd(HBITMAP hBitmap) { m_bitmap.Attach(hBitmap); }

    BOOL Make()
    {
        BITMAP bm{};
        m_bitmap.GetBitmap(&bm);
        WNDCLASS wc{};
        if (!::GetClassInfo(nullptr, kClass, &wc)) {
            wc.lpfnWndProc = &::DefWindowProc;
            wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
            wc.lpszClassName = kClass;
            ::RegisterClass(&wc);
        }
        const int x = (::GetSystemMetrics(SM_CXSCREEN) - bm.bmWidth) / 2;
        const int y = (::GetSystemMetrics(SM_CYSCREEN) - bm.bmHeight) / 2;
        if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kClass, "", WS_POPUP | WS_VISIBLE, x, y, bm.bmWidth,
                      bm.bmHeight, nullptr, nullptr, nullptr))
            return FALSE;
        SetTimer(kTimer, S().nDelay, nullptr);
        UpdateWindow();
        return TRUE;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_ERASEBKGND: return TRUE;
        case WM_PAINT: {
            CPaintDC dc(this);
            BITMAP bm{};
            if (m_bitmap.GetBitmap(&bm)) {
                CDC mem;
                mem.CreateCompatibleDC(&dc);
                CBitmap* pOld = mem.SelectObject(&m_bitmap);
                dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
                mem.SelectObject(pOld);
            }
            return 0;
        }
        case WM_TIMER:
            if (wParam == kTimer) {
                KillTimer(kTimer);
                DestroyWindow();
                return 0;
            }
            break;
        default: break;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void PostNcDestroy() override
    {
        if (S().hWnd == m_hWnd || !S().hWnd)
            S().hWnd = nullptr;
        delete this;
    }

private:
    CBitmap m_bitmap;
};

}  // namespace

void ShowSplash(CWnd* pWnd)
{
    if (pWnd && pWnd->GetSafeHwnd())
        pWnd->PostMessage(WM_GZ_ASKWAGESET, 0, 0);
    if (!S().bEnabled || mx::skin::SplashWindow())
        return;
    CBitmap bmp;
    if (!CSkin::GetBmp("SPLASHNET", &bmp))
        return;
    auto* pSplash = new CSplashWnd(static_cast<HBITMAP>(bmp.Detach()));
    if (!pSplash->Make()) {
        delete pSplash;
        return;
    }
    S().hWnd = pSplash->m_hWnd;
}

void SetSplashDelay(UINT nMilliseconds) { S().nDelay = nMilliseconds; }

void EnableSplash(BOOL bEnable) { S().bEnabled = bEnable ? TRUE : FALSE; }

BOOL IsSplashEnabled() { return S().bEnabled; }

void CloseSplash()
{
    HWND h = mx::skin::SplashWindow();
    if (!S().bEnabled || !h)
        return;
    ::KillTimer(h, kTimer);
    ::DestroyWindow(h);
    S().bEnabled = FALSE;
}

namespace mx::skin {

HWND SplashWindow()
{
    if (S().hWnd && !::IsWindow(S().hWnd))
        S().hWnd = nullptr;
    return S().hWnd;
}

}  // namespace mx::skin
