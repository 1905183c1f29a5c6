// The kinds of property rows (PropEditorKindsInt.h) and the text
// conversions of their values: list items, "RGB(r,g,b)" colours, font
// descriptions and dates, the keystroke filters of the edit kinds and the
// checks of committed number texts.
#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "MxCodePage.h"
#include "OleCurrency.h"
#include "PropEditorKindsInt.h"

namespace {

constexpr double kFltMin = 1.175494351e-38;
constexpr double kFltMax = 3.402823466e38;

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

}  // namespace

CString ValueText(const PropItemInfo* pItem)
{
    if (!pItem || !pItem->bstrValue)
        return CString();
    return CString(pItem->bstrValue, static_cast<int>(SysStringByteLen(pItem->bstrValue)));
}

CString StripLeadingZeros(const CString& s)
{
    if (s == "0" || s == "0.00")
        return s;
    int i = 0;
    while (i + 1 < s.GetLength() && s[i] == '0' && IsDigit(s[i + 1]))
        ++i;
    return s.Mid(i);
}

// ---- conversions ----

CString CPropEditorCtrl::GetListItem(const char* pszList, char chSep, int n)
{
    if (!pszList || n < 0)
        return CString();
    std::string list(pszList);
    if (list.empty() || list.back() != chSep)
        list += chSep;
    std::size_t start = 0;
    for (int i = 0;; ++i) {
        const std::size_t end = mx::FindChar(list, chSep, start);
        if (end == std::string::npos || end == start)
            return CString();  // fewer items, or the list ended at an empty one
        if (i == n)
            return CString(list.substr(start, end - start));
        start = end + 1;
    }
}

COLORREF CPropEditorCtrl::TextToColor(const char* pszText)
{
    const std::string s(pszText ? pszText : "");
    const std::size_t open = mx::FindChar(s, '(');
    const std::size_t c1 = open == std::string::npos ? open : mx::FindChar(s, ',', open + 1);
    const std::size_t c2 = c1 == std::string::npos ? c1 : mx::FindChar(s, ',', c1 + 1);
    const std::size_t close = c2 == std::string::npos ? c2 : mx::FindChar(s, ')', c2 + 1);
    if (close == std::string::npos)
        return static_cast<COLORREF>(-1);
    auto part = [&](std::size_t a, std::size_t b) { return std::atoi(s.substr(a + 1, b - a - 1).c_str()) & 0xFF; };
    return static_cast<COLORREF>(part(open, c1) + 256 * part(c1, c2) + 65536 * part(c2, close));
}

CString CPropEditorCtrl::ColorToText(COLORREF cr)
{
    CString s;
    s.Format("RGB(%d,%d,%d)", GetRValue(cr), GetGValue(cr), GetBValue(cr));
    return s;
}

void CPropEditorCtrl::TextToFont(const char* pszText, LOGFONT* pLf)
{
    *pLf = LOGFONT{};
    LONG values[13] = {};
    const std::string s(pszText ? pszText : "");
    std::size_t start = 0;
    for (int i = 0; i < 14 && start <= s.size(); ++i) {
        std::size_t end = mx::FindChar(s, ',', start);
        if (end == std::string::npos)
            end = s.size();
        const std::string item = s.substr(start, end - start);
        if (i < 13)
            values[i] = std::atoi(item.c_str());
        else {
            const std::string face = mx::CutBytes(item, LF_FACESIZE - 1);
            std::memcpy(pLf->lfFaceName, face.data(), face.size());
        }
        if (end == s.size())
            break;
        start = end + 1;
    }
    pLf->lfHeight = values[0];
    pLf->lfWidth = values[1];
    pLf->lfEscapement = values[2];
    pLf->lfOrientation = values[3];
    pLf->lfWeight = values[4];
    pLf->lfItalic = static_cast<BYTE>(values[5]);
    pLf->lfUnderline = static_cast<BYTE>(values[6]);
    pLf->lfStrikeOut = static_cast<BYTE>(values[7]);
    pLf->lfCharSet = static_cast<BYTE>(values[8]);
    pLf->lfOutPrecision = static_cast<BYTE>(values[9]);
    pLf->lfClipPrecision = static_cast<BYTE>(values[10]);
    pLf->lfQuality = static_cast<BYTE>(values[11]);
    pLf->lfPitchAndFamily = static_cast<BYTE>(values[12]);
}

CString CPropEditorCtrl::FontToText(const LOGFONT& lf)
{
    CString s;
    s.Format("%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%s,", static_cast<int>(lf.lfHeight), static_cast<int>(lf.lfWidth),
             static_cast<int>(lf.lfEscapement), static_cast<int>(lf.lfOrientation), static_cast<int>(lf.lfWeight),
             lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision,
             lf.lfQuality, lf.lfPitchAndFamily, mx::CutBytes(lf.lfFaceName, LF_FACESIZE - 1).c_str());
    return s;
}

void CPropEditorCtrl::DescriptionToFont(const char* pszDesc, LOGFONT* pLf, COLORREF* pColor)
{
    const std::string s(pszDesc ? pszDesc : "");
    const std::size_t rgb = mx::FindText(s, "RGB");
    TextToFont(s.substr(0, rgb == std::string::npos ? s.size() : rgb).c_str(), pLf);
    *pColor = rgb == std::string::npos ? GetSysColor(COLOR_WINDOWTEXT) : TextToColor(s.substr(rgb).c_str());
}

CString CPropEditorCtrl::DateToText(int nYear, int nMonth, int nDay)
{
    CString s;
    s.Format("%04d-%02d-%02d", nYear, nMonth, nDay);
    return s;
}

// ---- keystroke filters ----

namespace {

bool FilterText(const PropItemInfo& item, const CString&, const CString& result, int, char ch)
{
    const int n = result.GetLength() + (IsDBCSLeadByte(static_cast<BYTE>(ch)) ? 1 : 0);
    if (item.lMaxLen != -1 && n > item.lMaxLen)
        return false;
    return !(item.dwFlags & PIF_DIGITSONLY) || IsDigit(ch);
}

bool FilterInteger(const PropItemInfo& item, const CString&, const CString& result, int nCaret, char ch)
{
    if (!IsDigit(ch) && !(ch == '-' && nCaret == 0))
        return false;
    const double v = std::atof(result);
    return item.lMin <= v && v <= item.lMax;
}

bool FilterMoney(const PropItemInfo& item, const CString&, const CString& result, int nCaret, char ch)
{
    const bool bPoint = ch == '.' && result.Find('.') == result.ReverseFind('.');
    if (!IsDigit(ch) && !(ch == '-' && nCaret == 0) && !bPoint)
        return false;
    if (result == "-")
        return true;
    COleCurrency cy;
    if (!cy.ParseCurrency(result))
        return false;
    if (cy.m_cur.int64 < item.cyMin.int64 || cy.m_cur.int64 > item.cyMax.int64)
        return false;
    const int point = result.Find('.');
    return point < 0 || result.GetLength() - point - 1 <= 2;
}

bool FilterReal(const PropItemInfo& item, const CString& rest, const CString& result, int nCaret, char ch)
{
    const char before = nCaret > 0 ? rest[nCaret - 1] : '\0';
    const bool afterE = before == 'e' || before == 'E';
    const bool hasE = rest.Find('e') >= 0 || rest.Find('E') >= 0;
    if (ch == '+' || ch == '-') {
        if (nCaret != 0 && !afterE)
            return false;
    } else if (ch == '.') {
        if (rest.Find('.') >= 0 || afterE)
            return false;
    } else if (ch == 'e' || ch == 'E') {
        const CString head = rest.Left(nCaret);
        if (hasE || nCaret == 0 || head == "." || head == "0." || head == "-." || head == "-0.")
            return false;
    } else if (!IsDigit(ch))
        return false;
    const double v = std::atof(result);
    return (kFltMin <= v && v <= item.dMax) || (item.dMin <= v && v <= -kFltMin) || v == 0;
}

// ---- commit checks ----

bool CommitInteger(const CString& s)
{
    if (s.IsEmpty() || s == "-")  // "-" is the start of a negative number being typed
        return true;
    int i = s[0] == '-' ? 1 : 0;
    for (int k = i; k < s.GetLength(); ++k)
        if (!IsDigit(s[k]))
            return false;
    const long long v = std::strtoll(s, nullptr, 10);
    return s.GetLength() - i <= 10 && v >= -2147483648LL && v <= 2147483647LL;
}

// Decimal numbers with an exponent, as the real and money rows take them.
// A sign is taken where the keystroke filter lets one in: first, or right
// after the "e".
bool CommitReal(const CString& text)
{
    if (text.IsEmpty())
        return true;
    std::string s = text.str();
    mx::MakeLowerAscii(s);
    for (const char* bad : {".e", "0.e", "-.e", "-0.e"})
        if (s.rfind(bad, 0) == 0)
            return false;
    int points = 0, exps = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char ch = s[i];
        const char prev = i ? s[i - 1] : '\0';
        if (ch == '-' || ch == '+') {
            if (i != 0 && prev != 'e')
                return false;
        } else if (ch == '.') {
            if (++points > 1 || exps)
                return false;
        } else if (ch == 'e') {
            if (++exps > 1 || i == 0 || !(IsDigit(prev) || prev == '.'))
                return false;
        } else if (!IsDigit(ch))
            return false;
    }
    const double v = std::atof(s.c_str());
    const double a = v < 0 ? -v : v;
    return a <= kFltMax && (v == 0 || a >= kFltMin);
}

}  // namespace

bool CPropEditorCtrl::FilterAccepts(const PropItemInfo& item, const CString& strText, int nSelStart, int nSelEnd,
                                    char ch)
{
    const PropKindRow* row = FindPropKind(item.byKind);
    if (!row || !row->filter)
        return true;
    const CString rest = strText.Left(nSelStart) + strText.Mid(nSelEnd);
    const CString result = strText.Left(nSelStart) + CString(ch) + strText.Mid(nSelEnd);
    return row->filter(item, rest, result, nSelStart, ch);
}

bool CPropEditorCtrl::NumberTextValid(BYTE byKind, const CString& strText)
{
    const PropKindRow* row = FindPropKind(byKind);
    return !row || !row->commit || row->commit(strText);
}

// ---- drawing, tips and buttons: hooks with the control's state ----

struct CPropKindOps
{
    static void Text(CDC* pDC, const CRect& rcCell, CPoint pt, const CString& s)
    {
        pDC->ExtTextOut(pt.x, pt.y, ETO_CLIPPED, &rcCell, s, s.GetLength(), nullptr);
    }
    static void DrawPlain(CPropEditorCtrl&, CDC* pDC, PropItemInfo* pItem, const CRect& rc, CPoint pt)
    {
        Text(pDC, rc, pt, ValueText(pItem));
    }
    static void DrawMoney(CPropEditorCtrl& ctl, CDC* pDC, PropItemInfo* pItem, const CRect& rc, CPoint pt)
    {
        Text(pDC, rc, pt, ctl.m_strCyMask + ValueText(pItem));
    }
    static void DrawSwitch(CPropEditorCtrl&, CDC* pDC, PropItemInfo* pItem, const CRect& rc, CPoint pt)
    {
        Text(pDC, rc, CPoint(pt.x + 1, pt.y), SwitchText(pItem));
    }
    static void DrawList(CPropEditorCtrl&, CDC* pDC, PropItemInfo* pItem, const CRect& rc, CPoint pt)
    {
        Text(pDC, rc, pt, ListText(pItem));
    }
    static void DrawFont(CPropEditorCtrl&, CDC* pDC, PropItemInfo* pItem, const CRect& rc, CPoint pt)
    {
        LOGFONT lf;
        COLORREF cr;
        CPropEditorCtrl::DescriptionToFont(pItem->pszList, &lf, &cr);
        CFont font;
        font.CreateFontIndirect(&lf);
        CFont* pOld = pDC->SelectObject(&font);
        const COLORREF crOld = pDC->SetTextColor(cr == static_cast<COLORREF>(-1) ? GetSysColor(COLOR_WINDOWTEXT) : cr);
        Text(pDC, rc, pt, ValueText(pItem));
        pDC->SetTextColor(crOld);
        pDC->SelectObject(pOld);
    }
    // The swatch, then the text; a text that names no colour gets no
    // swatch (and no message: the button tells it).
    static void DrawColor(CPropEditorCtrl& ctl, CDC* pDC, PropItemInfo* pItem, const CRect& rc, CPoint pt)
    {
        const int side = ctl.m_nTextHeight;
        const CRect sq(rc.left + 1, rc.top, rc.left + 1 + side, rc.top + side);
        const COLORREF cr = CPropEditorCtrl::TextToColor(ValueText(pItem));
        if (cr != static_cast<COLORREF>(-1) && sq.bottom <= ctl.m_rcList.bottom) {
            CPen black(PS_SOLID, 1, RGB(0, 0, 0));
            CPen* pOldPen = pDC->SelectObject(&black);
            CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
            pDC->Rectangle(&sq);
            pDC->SelectObject(pOldBrush);
            pDC->SelectObject(pOldPen);
            if (ctl.m_nSplitter + side + 2 <= ctl.m_rcList.right)
                pDC->FillSolidRect(CRect(sq.left + 1, sq.top + 1, sq.right - 1, sq.bottom - 1), cr);
        }
        Text(pDC, rc, CPoint(sq.right + 1, pt.y), ValueText(pItem));
    }

    static CString PlainTip(const PropItemInfo* pItem) { return ValueText(pItem); }
    static CString SwitchText(const PropItemInfo* pItem)
    {
        return CPropEditorCtrl::GetListItem(pItem->pszList, ';', ValueText(pItem) == "0" ? 0 : 1);
    }
    static CString ListText(const PropItemInfo* pItem)
    {
        return CPropEditorCtrl::GetListItem(pItem->pszList, ';', std::atoi(ValueText(pItem)));
    }
    static CString NoTip(const PropItemInfo*) { return CString(); }

    static void PressFont(CPropEditorCtrl& ctl, PropItemInfo* pItem, LONG lRow) { ctl.ChooseFontFor(pItem, lRow); }
    static void PressColor(CPropEditorCtrl& ctl, PropItemInfo* pItem, LONG lRow) { ctl.ChooseColorFor(pItem, lRow); }
    static void PressPath(CPropEditorCtrl& ctl, PropItemInfo* pItem, LONG lRow) { ctl.ChoosePathFor(pItem, lRow); }
    static void PressButton(CPropEditorCtrl& ctl, PropItemInfo* pItem, LONG lRow)
    {
        if (pItem->pfnButton)
            pItem->pfnButton(lRow, 0, nullptr);
        ctl.Changed(lRow);
    }
};

namespace {

using K = CPropKindOps;

const PropKindRow kKinds[] = {
    {PIK_TEXT, PropEditor::Edit, &K::DrawPlain, &K::PlainTip, &FilterText, FALSE, nullptr, nullptr, FALSE},
    {PIK_INTEGER, PropEditor::Edit, &K::DrawPlain, &K::PlainTip, &FilterInteger, TRUE, &CommitInteger, nullptr, TRUE},
    {PIK_SWITCH, PropEditor::List, &K::DrawSwitch, &K::SwitchText, nullptr, FALSE, nullptr, nullptr, FALSE},
    {PIK_REAL, PropEditor::Edit, &K::DrawPlain, &K::PlainTip, &FilterReal, TRUE, &CommitReal, nullptr, TRUE},
    {PIK_LIST, PropEditor::List, &K::DrawList, &K::ListText, nullptr, FALSE, nullptr, nullptr, FALSE},
    {PIK_FONT, PropEditor::Button, &K::DrawFont, &K::PlainTip, nullptr, FALSE, nullptr, &K::PressFont, FALSE},
    {PIK_COLOR, PropEditor::Button, &K::DrawColor, &K::PlainTip, nullptr, FALSE, nullptr, &K::PressColor, FALSE},
    {PIK_DATE, PropEditor::Date, &K::DrawPlain, &K::PlainTip, nullptr, FALSE, nullptr, nullptr, FALSE},
    {PIK_MONEY, PropEditor::Edit, &K::DrawMoney, &K::PlainTip, &FilterMoney, TRUE, &CommitReal, nullptr, TRUE},
    {PIK_PATH, PropEditor::Path, &K::DrawPlain, &K::PlainTip, nullptr, FALSE, nullptr, &K::PressPath, FALSE},
    {PIK_BUTTON, PropEditor::Button, nullptr, &K::NoTip, nullptr, FALSE, nullptr, &K::PressButton, FALSE},
};

}  // namespace

const PropKindRow* FindPropKind(BYTE byKind)
{
    for (const PropKindRow& r : kKinds)
        if (r.byKind == byKind)
            return &r;
    return nullptr;
}
