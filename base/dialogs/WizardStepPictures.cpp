// The wizards' step pictures drawn in code (a numbered disc by the step's state) and registered under
// the bitmap ids every wizard of three to five steps shares.
#include "WizardStepPictures.h"

#include <map>
#include <mutex>
#include <set>
#include <tuple>

#include "UiResource.h"

void PaintWizardStep(CDC& dc, int cx, int cy, int k, EWizardStep state)
{
    dc.FillSolidRect(0, 0, cx, cy, ::GetSysColor(COLOR_BTNFACE));
    const COLORREF fill = state == EWizardStep::Current ? RGB(236, 120, 30)
                          : state == EWizardStep::Done  ? RGB(60, 150, 80)
                                                        : RGB(226, 226, 226);
    const COLORREF ring = state == EWizardStep::ToCome ? RGB(150, 150, 150) : RGB(255, 255, 255);
    CBrush brush(fill);
    CPen pen(PS_SOLID, 2, ring);
    CBrush* oldBrush = dc.SelectObject(&brush);
    CPen* oldPen = dc.SelectObject(&pen);
    dc.Ellipse(1, 1, cx - 1, cy - 1);
    if (state == EWizardStep::Done) {
        CPen tick(PS_SOLID, 2, RGB(255, 255, 255));
        dc.SelectObject(&tick);
        dc.MoveTo(cx / 4, cy / 2);
        dc.LineTo(cx * 2 / 5, cy * 7 / 10);
        dc.LineTo(cx * 3 / 4, cy * 3 / 10);
    }
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    if (state != EWizardStep::Done) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(state == EWizardStep::Current ? RGB(255, 255, 255) : RGB(110, 110, 110));
        const char text[2] = {static_cast<char>('1' + k), 0};
        CRect rc(0, 0, cx, cy);
        dc.DrawText(text, -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
}

UINT WizardStepId(int k, EWizardStep state)
{
    const UINT base = state == EWizardStep::Current ? 201 : state == EWizardStep::Done ? 206
                                                                                       : 211;
    return base + static_cast<UINT>(k);
}

// Step k's state on the page of step nIndex.
static EWizardStep StepState(int k, int nIndex)
{
    return k == nIndex ? EWizardStep::Current : k < nIndex ? EWizardStep::Done
                                                           : EWizardStep::ToCome;
}

UINT WizardStepId(int k, int nIndex) { return WizardStepId(k, StepState(k, nIndex)); }

void RegisterWizardStepPictures(HINSTANCE hModule, int nSteps, int nSize)
{
    static std::mutex lock;
    static std::set<HINSTANCE> done;
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!done.insert(hModule).second)
            return;
    }
    // The first step is never to come, the last never done.
    for (int k = 0; k < nSteps; ++k)
        for (EWizardStep state : {EWizardStep::Current, EWizardStep::Done, EWizardStep::ToCome}) {
            if ((state == EWizardStep::Done && k == nSteps - 1) || (state == EWizardStep::ToCome && k == 0))
                continue;
            mx::ui::AddBitmapPainter(hModule, WizardStepId(k, state), nSize, nSize,
                                     [k, state](CDC& dc, int cx, int cy) { PaintWizardStep(dc, cx, cy, k, state); });
        }
}

HBITMAP WizardStepPicture(int k, int nIndex, int nSize)
{
    static std::mutex lock;
    static std::map<std::tuple<int, int, int>, HBITMAP> made;
    const EWizardStep state = StepState(k, nIndex);
    std::lock_guard<std::mutex> hold(lock);
    HBITMAP& h = made[{k, static_cast<int>(state), nSize}];
    if (h)
        return h;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&dc, nSize, nSize))
        return nullptr;
    CBitmap* old = dc.SelectObject(&bitmap);
    PaintWizardStep(dc, nSize, nSize, k, state);
    dc.SelectObject(old);
    h = static_cast<HBITMAP>(bitmap.Detach());
    return h;
}

void AddWizardStepGroup(DLGTEMPLATEDATA& page, const char* const* labels, int n, UINT nFirstPicture)
{
    constexpr short kWidth = 76, kPitch = 48;
    for (DLGITEMDATA& item : page.items)
        item.x = static_cast<short>(item.x + kWidth);
    page.cx += kWidth;
    page.items.push_back(DlgGroupBox("步骤", IDC_STATIC, 4, 4, kWidth - 8, static_cast<short>(page.cy - 8)));
    for (int k = 0; k < n; ++k) {
        const short y = static_cast<short>(16 + kPitch * k);
        page.items.push_back(DlgControl("", static_cast<int>(nFirstPicture) + k, "STATIC",
                                        SS_BITMAP | SS_CENTERIMAGE | WS_VISIBLE, 24, y, 22, 22));
        page.items.push_back(DlgCText(labels[k], IDC_STATIC, 8, static_cast<short>(y + 24), kWidth - 16, 10));
    }
}

void ShowWizardStepGroup(CWnd* pPage, int nIndex, int n, UINT nFirstPicture, int nSize)
{
    for (int k = 0; pPage && k < n; ++k)
        if (HWND w = ::GetDlgItem(pPage->m_hWnd, static_cast<int>(nFirstPicture) + k))
            ::SendMessage(w, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(WizardStepPicture(k, nIndex, nSize)));
}
