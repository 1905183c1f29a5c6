// The framework side of a control's stored state: the version word, the
// extent in HIMETRIC units and the stock-property mask with the stock font,
// written ahead of the control's own entries, and the stream, bag and reset
// roads through one DoPropExchange. A refused load puts these entries back.
#include <cstring>

#include "OleControl.h"

namespace {

// HIMETRIC units (0.01 mm) of a length in pixels at 96 pixels per inch.
LONG PixelsToHimetric(int px) { return static_cast<LONG>((static_cast<long long>(px) * 2540 + 48) / 96); }
// Adding 1270, half the divisor, rounds to the nearest pixel for values of zero and above. 100
// pixels become 254048 / 96 = 2646 units, and these come back as 255286 / 2540 = 100, so a saved
// size doesn't shrink on reload.
int HimetricToPixels(LONG hm) { return static_cast<int>((static_cast<long long>(hm) * 96 + 1270) / 2540); }

}  // namespace

// Only a stream exchange can report failure here. For a bag the cast gives null and the answer is
// FALSE.
BOOL COleControl::HasExchangeFailed(CPropExchange* pPX)
{
    auto* stream = dynamic_cast<mx::CStreamPropExchange*>(pPX);
    return stream && stream->HasFailed();
}

BOOL COleControl::ExchangeVersion(CPropExchange* pPX, DWORD dwVersionDefault, BOOL bConvert)
{
    // The version read lands in this local alone; the caller learns only whether the exchange
    // accepted it.
    DWORD loaded = dwVersionDefault;
    return pPX->ExchangeVersion(loaded, dwVersionDefault, bConvert);
}

// The current size serves both as the value and as its default, so an entry that falls back to its
// default leaves the control at its present size.
BOOL COleControl::ExchangeExtent(CPropExchange* pPX)
{
    LONG cx = PixelsToHimetric(m_cx), cy = PixelsToHimetric(m_cy);
    const LONG cxDefault = cx, cyDefault = cy;
    const BOOL ok = PX_Long(pPX, "_ExtentX", cx, cxDefault) & PX_Long(pPX, "_ExtentY", cy, cyDefault);
    // The size changes only when loading, with both entries read and neither negative; otherwise
    // the old extent stays. Zero is accepted.
    if (pPX->IsLoading() && ok && cx >= 0 && cy >= 0) {
        m_cx = HimetricToPixels(cx);
        m_cy = HimetricToPixels(cy);
    }
    return ok;
}

// The stock font as seven entries after the mask; only the font is a stock
// property of the system's controls.
void COleControl::ExchangeStockProps(CPropExchange* pPX)
{
    LONG mask = STOCKPROP_FONT;
    PX_Long(pPX, "_StockProps", mask, static_cast<LONG>(STOCKPROP_FONT));
    // A loaded mask without the font bit means that no font entries follow, so none are asked for
    // and the present font stays.
    if (!(mask & STOCKPROP_FONT))
        return;
    const LOGFONT def = DefaultFont();
    // Starting from the current font keeps the LOGFONT fields that have no entry of their own.
    LOGFONT lf = m_font;
    CString face(lf.lfFaceName);
    LONG height = lf.lfHeight, weight = lf.lfWeight;
    short charset = lf.lfCharSet;
    BOOL italic = lf.lfItalic, underline = lf.lfUnderline, strike = lf.lfStrikeOut;
    PX_String(pPX, "FontName", face, CString(def.lfFaceName));
    PX_Long(pPX, "FontHeight", height, def.lfHeight);
    PX_Long(pPX, "FontWeight", weight, def.lfWeight);
    PX_Short(pPX, "FontCharset", charset, static_cast<short>(def.lfCharSet));
    PX_Bool(pPX, "FontItalic", italic, def.lfItalic != 0);
    PX_Bool(pPX, "FontUnderline", underline, def.lfUnderline != 0);
    PX_Bool(pPX, "FontStrikethrough", strike, def.lfStrikeOut != 0);
    // Saving ends here. A failed stream also stops before m_font is touched, so half-read values
    // never reach the font.
    if (!pPX->IsLoading() || HasExchangeFailed(pPX))
        return;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfItalic = italic ? 1 : 0;
    lf.lfUnderline = underline ? 1 : 0;
    lf.lfStrikeOut = strike ? 1 : 0;
    // Clearing first and copying at most one byte less than the array keeps the face name
    // zero-terminated, however long the stored name is.
    std::memset(lf.lfFaceName, 0, sizeof lf.lfFaceName);
    std::strncpy(lf.lfFaceName, face.GetString(), sizeof lf.lfFaceName - 1);
    m_font = lf;
    // The old font object has to go before the wrapper takes a new one, and it is rebuilt from
    // m_font so that the two agree.
    m_fontObject.DeleteObject();
    m_fontObject.CreateFontIndirect(&m_font);
}

// Saving and loading both run this code, so the extent comes before the stock properties in either
// direction. The version word is not exchanged here.
void COleControl::DoPropExchange(CPropExchange* pPX)
{
    ExchangeExtent(pPX);
    ExchangeStockProps(pPX);
}

namespace {

// What the base puts back when a load is refused.
struct BaseSnapshot
{
    LOGFONT font;
    int cx, cy;
};

}  // namespace

BOOL COleControl::SaveState(std::vector<BYTE>& out)
{
    out.clear();
    mx::CStreamPropExchange px(FALSE, &out);
    DoPropExchange(&px);
    m_bModified = FALSE;
    return TRUE;
}

BOOL COleControl::LoadState(const BYTE* pData, std::size_t nBytes)
{
    // A null pointer is accepted with a zero count, which makes an empty state that still goes
    // through the exchange.
    if (!pData && nBytes)
        return FALSE;
    std::vector<BYTE> bytes(pData, pData + nBytes);
    // This covers the base's font and extent only; members that an override of DoPropExchange
    // loads are not in it.
    const BaseSnapshot before{m_font, m_cx, m_cy};
    // Cleared before the exchange so that only a refusal raised during this load counts.
    m_bLoadRefused = FALSE;
    mx::CStreamPropExchange px(TRUE, &bytes);
    DoPropExchange(&px);
    const BOOL refused = m_bLoadRefused || px.HasFailed();
    m_bLoadRefused = FALSE;
    if (refused) {
        m_font = before.font;
        // ExchangeStockProps may already have built a font from the refused state, so the object
        // is made again from the restored m_font.
        m_fontObject.DeleteObject();
        m_fontObject.CreateFontIndirect(&m_font);
        m_cx = before.cx;
        m_cy = before.cy;
        return FALSE;
    }
    m_bModified = FALSE;
    InvalidateControl();
    return TRUE;
}

BOOL COleControl::SaveToBag(mx::CPropertyBag& bag)
{
    mx::CBagPropExchange px(FALSE, &bag);
    DoPropExchange(&px);
    m_bModified = FALSE;
    return TRUE;
}

BOOL COleControl::LoadFromBag(const mx::CPropertyBag& bag)
{
    // The exchange takes a pointer to a non-const bag, so it works on a copy and the caller's bag
    // stays as it was.
    mx::CPropertyBag copy(bag);
    const BaseSnapshot before{m_font, m_cx, m_cy};
    m_bLoadRefused = FALSE;
    mx::CBagPropExchange px(TRUE, &copy);
    DoPropExchange(&px);
    // Unlike LoadState, the flag alone decides here.
    const BOOL refused = m_bLoadRefused;
    m_bLoadRefused = FALSE;
    if (refused) {
        m_font = before.font;
        m_fontObject.DeleteObject();
        m_fontObject.CreateFontIndirect(&m_font);
        m_cx = before.cx;
        m_cy = before.cy;
        return FALSE;
    }
    m_bModified = FALSE;
    InvalidateControl();
    return TRUE;
}

// ---- verbs ----------------------------------------------------------------

std::vector<CLSID> COleControl::GetPropPageIDs() const { return {}; }

std::vector<OleVerbInfo> COleControl::GetVerbs() const { return {}; }

// The fixed verbs are tested before the control's list, so a listed verb with one of their numbers
// does not reach OnDoVerb. A number found in neither place gives FALSE.
BOOL COleControl::DoVerb(LONG lVerb)
{
    if (lVerb == OLEIVERB_PROPERTIES)
        return OnProperties();
    if (lVerb == OLEIVERB_PRIMARY || lVerb == OLEIVERB_SHOW)
        return TRUE;
    for (const OleVerbInfo& v : GetVerbs())
        if (v.lVerb == lVerb)
            return OnDoVerb(lVerb);
    return FALSE;
}

// A control that lists verbs in GetVerbs must override this too, or DoVerb finds the verb and
// still returns FALSE.
BOOL COleControl::OnDoVerb(LONG) { return FALSE; }

void COleControl::OnShowToolBars() {}

void COleControl::OnHideToolBars() {}
