// The number-format rows and their popup menus.
#include "NumberFormatMenu.h"

#include <vector>

#include "DC.h"
#include "ReportResource.h"

namespace {

const COLORREF kBlack = RGB(0, 0, 0), kRed = RGB(255, 0, 0);

// clang-format off
const NumberFormatRow kRows[] = {
    {1, "1234.5678", "-1234.5678", kBlack, "General"},
    {1, "1235", "-1235", kBlack, "0"},
    {1, "1234.57", "-1234.57", kBlack, "0.00"},
    {1, "1,235", "-1,235", kBlack, "#,##0"},
    {1, "1,234.57", "-1, 234.57", kBlack, "#,##0.00"},
    {2, "￥1,235", "￥-1,235", kBlack, "￥#,##0;￥-#,##0"},
    {2, "￥1,235", "￥-1,235", kRed, "￥#,##0;[Red]￥-#,##0"},
    {2, "￥1,234.57", "￥-1,234.57", kBlack, "￥#,##0.00;￥-#,##0.00"},
    {2, "￥1,234.57", "￥-1,234.57", kRed, "￥#,##0.00;[Red]￥-#,##0.00"},
    {2, "$1,2345", "($-1,235)", kBlack, "$#,##0_);($#,##0)"},
    {2, "$1,2345", "($-1,235)", kRed, "$#,##0_);[Red]($#,##0)"},
    {2, "$1,234.57", "($-1,234.57)", kBlack, "$#,##0.00_);($#,##0.00)"},
    {2, "$1,234.57", "($-1,234.57)", kRed, "$#,##0.00_);[Red]($#,##0.00)"},
    {2, "1,235", "-1,235", kBlack, "#,##0;-#,##0"},
    {2, "1,235", "-1,235", kRed, "#,##0;[Red]-#,##0"},
    {2, "1,234.57", "-1,234.57", kBlack, "#,##0.00;-#,##0.00"},
    {2, "1,234.57", "-1,234.57", kRed, "#,##0.00;[Red]-#,##0.00"},
    {2, "￥ 1,235", "￥ -1,235", kBlack, "￥* _-#,##0;￥* -#,##0;￥* _-\"-\";@"},
    {2, "￥ 1,234.57", "￥ -1,234.57", kRed, "￥* _-#,##0.00;￥* -#,##0.00;￥* _-\"-\"?" "?;@"},
    {3, "123%", "-123%", kBlack, "0%"},
    {3, "123.40%", "-123.40%", kBlack, "0.00%"},
    {4, "1234 1/5", "-1234 1/5", kBlack, "# ?/?"},
    {4, "1234 3/16", "-1234 3/16", kBlack, "# ?" "?/?" "?"},
};
// clang-format on

int g_nLastKind = 0;  // the kind of the menu built last (0: none yet)

const NumberFormatRow* RowOfItem(UINT nID)
{
    const auto rows = CNumberFormatMenu::RowsOf(g_nLastKind);
    const UINT i = nID - ID_NUMBER_FORMAT_FIRST;
    return nID >= ID_NUMBER_FORMAT_FIRST && i < rows.size() ? rows[i] : nullptr;
}

// A window that measures and draws the items for the popup.
class CNumberFormatOwner : public CWnd
{
public:
    CWnd* m_pTarget = nullptr;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_MEASUREITEM: CNumberFormatMenu::MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); return TRUE;
        case WM_DRAWITEM: CNumberFormatMenu::DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); return TRUE;
        case WM_COMMAND:
            if (m_pTarget)
                return m_pTarget->SendMessage(WM_COMMAND, wParam, lParam);
            return 0;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

}  // namespace

std::vector<const NumberFormatRow*> CNumberFormatMenu::RowsOf(int nKind)
{
    std::vector<const NumberFormatRow*> rows;
    for (const NumberFormatRow& r : kRows)
        if (r.nKind == nKind)
            rows.push_back(&r);
    return rows;
}

CNumberFormatMenu::CNumberFormatMenu(int nKind) : m_nKind(nKind)
{
    CreatePopupMenu();
    g_nLastKind = nKind;
    const auto rows = RowsOf(nKind);
    for (size_t i = 0; i < rows.size(); ++i)
        AppendMenu(MF_OWNERDRAW, ID_NUMBER_FORMAT_FIRST + i, nullptr);
}

void CNumberFormatMenu::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    const NumberFormatRow* row = RowOfItem(lpMIS->itemID);
    if (!row)
        return;
    CDC dc;
    dc.CreateIC("DISPLAY", nullptr, nullptr, nullptr);
    const CString both = CString(row->pszPositive) + row->pszNegative;
    const CSize s = dc.GetTextExtent(both);
    lpMIS->itemWidth = static_cast<UINT>(s.cx + 30);
    lpMIS->itemHeight = static_cast<UINT>(s.cy);
}

void CNumberFormatMenu::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    const NumberFormatRow* row = RowOfItem(lpDIS->itemID);
    if (!row)
        return;
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect r(lpDIS->rcItem);
    if (lpDIS->itemState & ODS_FOCUS)
        dc->DrawFocusRect(r);
    dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(r, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNFACE));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(r.left, r.bottom - 1);
    dc->LineTo(r.right, r.bottom - 1);
    const int mid = r.left + r.Width() / 2;
    dc->MoveTo(mid, r.top + 1);
    dc->LineTo(mid, r.bottom);
    dc->SelectObject(old);
    const COLORREF text = dc->GetTextColor();
    dc->DrawText(row->pszPositive, CRect(r.left, r.top, mid - 1, r.bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(row->crNegative);
    dc->DrawText(row->pszNegative, CRect(mid, r.top, r.right - 1, r.bottom), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(text);
    if (lpDIS->itemState & ODS_SELECTED)
        dc->InvertRect(r);
}

BOOL CNumberFormatMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd)
{
    CNumberFormatOwner owner;
    owner.m_pTarget = pWnd;
    if (!owner.CreateEx(0, nullptr, nullptr, WS_POPUP, CRect(0, 0, 1, 1), nullptr, 0))
        return FALSE;
    const UINT chosen = static_cast<UINT>(::TrackPopupMenu(m_hMenu, nFlags | TPM_RETURNCMD, x, y, 0, owner.m_hWnd, nullptr));
    owner.DestroyWindow();
    if (chosen && pWnd)
        pWnd->SendMessage(WM_COMMAND, chosen);
    return chosen != 0;
}

const char* GetNumberFormatOfCommand(UINT nID)
{
    const NumberFormatRow* row = RowOfItem(nID);
    return row ? row->pszFormat : nullptr;
}
