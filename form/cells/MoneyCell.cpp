// The money cell: construction and copies, the content read into digits
// and rebuilt with its value events, the caret, mouse and keys handed to the
// digits, dividers and digits on screen and on paper, the record with its
// colours and columns, and the money page transfer.
#include "MoneyCell.h"

#include <algorithm>
#include <cstdlib>

#include "MxWinUser.h"
#include "TableCtrl.h"

namespace {

CTableCell* CreateMoney(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    return new CMoneyCell(pCtrl, nId, strContent, rect);
}

CTableCell* CopyMoney(const CTableCell& src, int nMode) { return new CMoneyCell(src, nMode); }

const CCellKindRegistrar g_moneyKind({CELLKIND_MONEY, "货币", &CreateMoney, &CopyMoney});

constexpr COLORREF kNegative = 0x0000FF;

// A box holds one character; the header (a currency symbol such as "RMB") may
// be wider. It then ends at its box and runs left over the empty boxes, so it
// reads whole instead of clipped to its middle letter.
UINT FitBox(CDC* pDC, const std::string& text, int nLeftLimit, CRect* pBox)
{
    const int cx = pDC->GetTextExtent(text.c_str(), static_cast<int>(text.size())).cx;
    if (cx <= pBox->Width())
        return DT_CENTER;
    pBox->left = std::max(nLeftLimit, static_cast<int>(pBox->right) - cx);
    return DT_RIGHT;
}

}  // namespace

CMoneyCell::CMoneyCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : CTableCell(pCtrl, nId, strContent, rect)
{
    m_byKind = CELLKIND_MONEY;
    Measure();
    if (!m_digits.SetText(m_sContent))
        m_sContent.Empty();
}

CMoneyCell::CMoneyCell(const CTableCell& src, int nMode) : CTableCell(src, nMode)
{
    if (src.m_byKind == CELLKIND_MONEY) {
        const auto& m = static_cast<const CMoneyCell&>(src);
        m_digits.SetColumns(m.GetColumns());
        m_crDecimal = m.m_crDecimal;
        m_crThousands = m.m_crThousands;
        m_crNormal = m.m_crNormal;
        m_dwStyle = m.m_dwStyle;
        m_digits = m.m_digits;
        m_digits.ResetCaret();
    }
    m_byKind = CELLKIND_MONEY;
    Measure();
}

CMoneyCell::~CMoneyCell()
{
    if (m_bCaret)
        RemoveCaret();
}

CTableCell* CMoneyCell::Clone(int nMode) { return new CMoneyCell(*this, nMode); }

BOOL CMoneyCell::SetColumns(int nColumns)
{
    if (!CMoneyDigits::IsValidColumns(nColumns))
        return FALSE;
    m_digits.SetColumns(nColumns);
    Measure();
    return TRUE;
}

void CMoneyCell::Measure()
{
    const int w = std::max(GetContentRect().Width(), 0);
    const int n = GetColumns();
    m_nColWidth = w / n;
    m_nSpare = w % n;
}

int CMoneyCell::ColumnStart(int j) const { return (j - 1) * m_nColWidth + std::min(j - 1, m_nSpare); }

void CMoneyCell::SetProperty(DWORD dwValue, UINT nId)
{
    switch (nId) {
    case CPI_MONEY_NORMALCOLOR: m_crNormal = dwValue; break;
    case CPI_MONEY_DECIMALCOLOR: m_crDecimal = dwValue; break;
    case CPI_MONEY_THOUSANDSCOLOR: m_crThousands = dwValue; break;
    default: CTableCell::SetProperty(dwValue, nId); return;
    }
    Invalidate();
}

void CMoneyCell::ApplySheet(CCasePropValues* pSheet, const DWORD* pChange)
{
    CTableCell::ApplySheet(pSheet, pChange);
    Measure();
    SetContent(m_sContent, CCO_NORMAL);
}

// ---------------------------------------------------------------- content

BOOL CMoneyCell::SetContent(const CString& strText, UINT nOption)
{
    if (nOption != CCO_NORMAL)
        return CTableCell::SetContent(strText, nOption);
    CMoneyDigits read = m_digits;
    if (!read.SetText(strText))
        return FALSE;
    m_digits = read;
    m_sContent = m_digits.IntegerDigits().empty() && m_digits.DecimalDigits().empty() ? CString() : CString(m_digits.BuildContent().c_str());
    Invalidate();
    return TRUE;
}

void CMoneyCell::RebuildContent(BOOL bEvents)
{
    const CString sNew = m_digits.BuildContent().c_str();
    if (!bEvents || !m_pCtrl) {
        m_sContent = sNew;
        return;
    }
    if (sNew == m_sContent)
        return;
    const CString sOld = m_sContent;
    m_pCtrl->FireEventCode("ValueChanging");
    if (!m_pCtrl->FireValueChanging(m_sName, sOld, sNew))
        return;  // the digits keep the edit, the content stays
    m_sContent = sNew;
    m_pCtrl->FireEventCode("ValueChanged");
    m_pCtrl->FireValueChanged(m_sName, sOld, sNew);
}

// ---------------------------------------------------------------- caret

void CMoneyCell::PlaceCaret()
{
    RemoveCaret();
    if (m_nColWidth < 2 || !m_pCtrl)
        return;
    const int cw = std::min(m_nColWidth - 1, 10);
    const int ch = 2 * std::max(::GetSystemMetrics(SM_CYBORDER), 1);
    const CRect content = GetContentRect();
    const int x = BorderWidth(4) + (m_nColWidth - cw) / 2 + m_rect.left + ColumnStart(m_digits.Caret()) + 1;
    const int h = std::abs(m_lfFont.lfHeight);
    int textBottom = content.bottom - 1;
    if (m_byVAlign == 0)
        textBottom = content.top + 1 + h;
    else if (m_byVAlign == 1)
        textBottom = (content.top + content.bottom + h) / 2;
    else
        textBottom = content.bottom - 2;
    const int y = std::min(textBottom, static_cast<int>(m_rect.bottom) - 1);
    m_rcCaret = CRect(x, y, x + cw, y + ch);
    m_bCaret = TRUE;
    m_pCtrl->m_nCaret = 1;
    if (HWND h = m_pCtrl->GetSafeHwnd()) {
        ::CreateCaret(h, nullptr, cw, ch);
        ::SetCaretPos(x + m_pCtrl->m_layout.m_nScrollX, y + m_pCtrl->m_layout.m_nScrollY);
        ::ShowCaret(h);
    }
}

void CMoneyCell::RemoveCaret()
{
    if (m_bCaret && m_pCtrl)
        m_pCtrl->m_nCaret = 0;
    if (m_bCaret) {
        m_bCaret = FALSE;
        ::DestroyCaret();
    }
}

// ---------------------------------------------------------------- focus and input

void CMoneyCell::OnSetFocus()
{
    CTableCell::OnSetFocus();
    if (!TakesInput())
        return;
    Measure();
    m_digits.ResetCaret();
    // As in a grid's cell: what is typed on arrival replaces the amount
    // (Backspace or Delete clears it); a click in the focused cell places
    // the caret.
    m_digits.SelectAll();
    PlaceCaret();
}

// The caret is one per program: another window may have taken it while the
// form had no focus, so the focus cell shows its own again.
void CMoneyCell::OnControlSetFocus()
{
    if (TakesInput())
        PlaceCaret();
}

short CMoneyCell::OnKillFocus()
{
    RemoveCaret();
    if (TakesInput()) {
        // The content holds the value: a refused edit that the digits still
        // show goes back to it. A zero value leaves the cell empty.
        m_digits.SetText(m_sContent);
        if (m_digits.ClearIfZero())
            m_sContent.Empty();
        else
            RebuildContent(FALSE);
        m_digits.ResetCaret();
    }
    CTableCell::OnKillFocus();
    Invalidate();
    return 0;
}

void CMoneyCell::MoveFocus(WPARAM nDirection)
{
    if (m_pCtrl && m_pCtrl->GetSafeHwnd())
        m_pCtrl->PostMessage(FORM_MSG_MOVEFOCUS, nDirection, 0);
}

void CMoneyCell::OnLButtonDown(UINT, int x, int y)
{
    if (!TakesInput() || !HitTest(x, y) || m_nColWidth <= 0)
        return;
    const int m = (m_nColWidth + x - BorderWidth(4) - m_nSpare - m_rect.left) / m_nColWidth;
    m_digits.EndSelection();
    m_digits.ClickColumn(m);
    PlaceCaret();
}

void CMoneyCell::OnChar(UINT nChar, UINT, UINT)
{
    // Enter moves the focus on its key-down; its character does nothing more.
    if (HasFixedText() || nChar > 0xFF)
        return;
    if (!m_digits.TypeChar(static_cast<char>(nChar)))
        return;
    RebuildContent(TRUE);
    PlaceCaret();
    Invalidate();
}

BOOL CMoneyCell::KeepsKey(UINT nChar) const { return TakesInput() && (nChar == VK_HOME || nChar == VK_END); }

void CMoneyCell::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CTableCell::OnKeyDown(nChar, nRepCnt, nFlags);
    if (HasFixedText())
        return;
    const bool shift = ::GetKeyState(VK_SHIFT) < 0;
    switch (nChar) {
    case VK_BACK:
        m_digits.Backspace();
        RebuildContent(TRUE);
        break;
    case VK_DELETE:
        m_digits.Delete();
        RebuildContent(TRUE);
        break;
    case VK_TAB:
    case VK_RETURN: MoveFocus(shift ? NCO_LEFT : NCO_RIGHT); break;
    case VK_UP: MoveFocus(NCO_UP); break;
    case VK_DOWN: MoveFocus(NCO_DOWN); break;
    case VK_HOME: m_digits.MoveHome(); break;
    case VK_END: m_digits.MoveEnd(); break;
    case 'A':
        if (::GetKeyState(VK_CONTROL) < 0)
            m_digits.SelectAll();
        break;
    case VK_LEFT:
        if (shift)
            m_digits.ShiftLeft();
        else if (!m_digits.MoveLeft())
            MoveFocus(NCO_LEFT);
        break;
    case VK_RIGHT:
        if (shift)
            m_digits.ShiftRight();
        else if (!m_digits.MoveRight())
            MoveFocus(NCO_RIGHT);
        break;
    default: break;
    }
    if (IsFocusCell() && TakesInput())
        PlaceCaret();
    Invalidate();
}

// ---------------------------------------------------------------- drawing

void CMoneyCell::DrawAmount(CDC* pDC, const CRect& content, int nLineWidth)
{
    for (const CMoneyDigits::Divider& d : CMoneyDigits::Dividers(content.left, content.right, GetColumns())) {
        const COLORREF cr = d.kind == CMoneyDigits::DividerDecimal ? m_crDecimal : d.kind == CMoneyDigits::DividerThousands ? m_crThousands
                                                                                                                            : m_crNormal;
        pDC->FillSolidRect(d.x, content.top, nLineWidth, content.Height(), cr);
    }
}

void CMoneyCell::Draw(CDC* pDC)
{
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        DrawDesignView(pDC, wDisplay);
        return;
    }
    const CRect content = GetContentRect();
    DrawAmount(pDC, content, 1);
    // The text area: one pixel in at top and bottom, the font's height placed
    // by the vertical alignment.
    const int h = std::abs(m_lfFont.lfHeight);
    CRect area(content.left, content.top + 1, content.right, content.bottom - 1);
    if (m_byVAlign == 0)
        area.bottom = area.top + h;
    else if (m_byVAlign == 1) {
        area.top = (area.top + area.bottom - h) / 2;
        area.bottom = area.top + h;
    } else {
        area.bottom = content.bottom - 2;
        area.top = area.bottom - h;
    }
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_digits.IsNegative() && !HasFixedText() ? kNegative : m_crText);
    const std::vector<std::string> boxes = m_digits.BoxTexts(m_sDefault, m_sMask);
    for (size_t k = 0; k < boxes.size(); ++k) {
        if (boxes[k].empty())
            continue;
        int l = 0, r = 0;
        CMoneyDigits::DigitBox(content.left, content.right, GetColumns(), static_cast<int>(k), &l, &r);
        CRect box(l, area.top, r, area.bottom);
        const UINT align = FitBox(pDC, boxes[k], content.left, &box);
        pDC->DrawText(boxes[k].c_str(), -1, &box, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    pDC->SelectObject(pOld);
    if (m_digits.HasSelection()) {
        const int a = m_digits.SelectionLow(), b = m_digits.SelectionHigh();
        CRect sel(content.left + ColumnStart(a), content.top + 1, content.left + ColumnStart(b + 1), content.bottom - 1);
        pDC->InvertRect(&sel);
    }
}

void CMoneyCell::Print(CDC* pDC)
{
    // Dividers print by option 10 even when the digits (option 9) do not.
    const DWORD saved = m_dwPrint;
    const bool bDigits = (saved & CELLPRINT_CONTENT) != 0;
    const bool bDividers = (saved & CELLPRINT_CHECK) != 0;
    if (bDividers)
        m_dwPrint |= CELLPRINT_CONTENT;
    const int screenWidth = std::max(GetContentRect().Width(), 1);
    PrintPattern(pDC, 0, 0, [&](CDC* pPrintDC, const CRect& rect) {
        if (bDividers)
            DrawAmount(pPrintDC, rect, std::max(rect.Width() / screenWidth, 1));
        if (!bDigits)
            return;
        pPrintDC->SetTextColor(m_digits.IsNegative() && !HasFixedText() ? kNegative : m_crText);
        const std::vector<std::string> boxes = m_digits.BoxTexts(m_sDefault, m_sMask);
        for (size_t k = 0; k < boxes.size(); ++k) {
            int l = 0, r = 0;
            CMoneyDigits::DigitBox(rect.left, rect.right, GetColumns(), static_cast<int>(k), &l, &r);
            CRect box(l, rect.top, r, rect.bottom);
            const UINT align = FitBox(pPrintDC, boxes[k], rect.left, &box);
            DrawCellText(pPrintDC, boxes[k].c_str(), box, align | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    });
    m_dwPrint = saved;
}

// ---------------------------------------------------------------- the record

void CMoneyCell::Serialize(CFormArchive& ar)
{
    if (ar.IsStoring()) {
        WriteCommon(ar);
        ar.WriteDword(m_crDecimal);
        ar.WriteDword(m_crNormal);
        ar.WriteDword(m_crThousands);
        ar.WriteWord(static_cast<WORD>(GetColumns()));
        return;
    }
    CommonRecord rec;
    ReadCommon(ar, &rec);
    const COLORREF crDecimal = ar.ReadDword("money decimal colour");
    const COLORREF crNormal = ar.ReadDword("money ordinary colour");
    const COLORREF crThousands = ar.ReadDword("money thousands colour");
    const WORD columns = ar.ReadWord("money columns");
    // 0 columns have no width, more than 18 pass the 64-bit value check.
    if (!CMoneyDigits::IsValidColumns(columns))
        CFormArchive::Fail("money columns", "outside 1 to 18");
    ApplyCommon(rec);
    m_crDecimal = crDecimal;
    m_crNormal = crNormal;
    m_crThousands = crThousands;
    m_digits.SetColumns(columns);
    if (HasFixedText())
        m_dwOptions |= CELLOPT_READONLY;
    Measure();
    SetContent(m_sContent, CCO_NORMAL);
}

// ---------------------------------------------------------------- the money page

void CMoneyCell::FillMoneyPage(MoneyPageValues& v) const
{
    v.nColumns = GetColumns();
    v.crNormal = m_crNormal;
    v.crThousands = m_crThousands;
    v.crDecimal = m_crDecimal;
    v.sFixedText = m_sMask;
    v.sHeader = m_sDefault;
}

void CMoneyCell::ApplyMoneyPage(const MoneyPageValues& v, const DWORD* pChange)
{
    const DWORD change = pChange ? *pChange : 0xFFFFFFFF;
    if (change & MPC_HEADER)
        m_sDefault = v.sHeader;
    if (change & MPC_FIXEDTEXT)
        m_sMask = v.sFixedText;
    if (change & MPC_COLUMNS)
        SetColumns(v.nColumns);
    if (change & MPC_NORMALCOLOR)
        m_crNormal = v.crNormal;
    if (change & MPC_THOUSANDSCOLOR)
        m_crThousands = v.crThousands;
    if (change & MPC_DECIMALCOLOR)
        m_crDecimal = v.crDecimal;
    // A value too wide for fewer columns is kept as it was read.
    SetContent(m_sContent, CCO_NORMAL);
    Invalidate();
}
