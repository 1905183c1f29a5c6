// Content, cell-property and form-property access by option code: the
// option tables that say for each code what it reads or writes, in which
// automation type, and the results of the three pairs of methods.
#include <cmath>
#include <cstring>

#include "ControlCell.h"
#include "TableCell.h"
#include "TableCtrl.h"

namespace {

// Only a comma or semicolon makes a list. A name with just a space in it is looked up whole,
// although ListNames would split it there.
bool IsList(const char* psz) { return psz && (std::strchr(psz, ',') || std::strchr(psz, ';')); }

// Splits at spaces, tabs, commas and semicolons and drops empty pieces: "A1, B2;;C3" gives A1, B2
// and C3. The terminating zero is handled as a separator so that the last name is stored before
// the loop ends. pszList must not be null.
std::vector<CString> ListNames(const char* pszList)
{
    std::vector<CString> out;
    std::string cur;
    for (const char* p = pszList;; ++p) {
        const char ch = *p;
        if (ch == 0 || ch == ' ' || ch == ',' || ch == ';' || ch == '\t') {
            if (!cur.empty())
                out.emplace_back(cur.c_str());
            cur.clear();
            if (!ch)
                break;
            continue;
        }
        cur += ch;
    }
    return out;
}

// Like the setters below, this starts with VariantInit, which does not free an earlier value, so v
// must not own anything. The string's bytes go into the BSTR as they are, with no widening, and
// the receiver of the VARIANT frees it.
void SetText(VARIANT* v, const CString& s)
{
    VariantInit(v);
    v->vt = VT_BSTR;
    v->bstrVal = SysAllocStringByteLen(s.GetString(), static_cast<UINT>(s.GetLength()));
}

void SetI4(VARIANT* v, LONG n)
{
    VariantInit(v);
    v->vt = VT_I4;
    v->lVal = n;
}

void SetI2(VARIANT* v, SHORT n)
{
    VariantInit(v);
    v->vt = VT_I2;
    v->iVal = n;
}

void SetUI1(VARIANT* v, BYTE n)
{
    VariantInit(v);
    v->vt = VT_UI1;
    v->bVal = n;
}

void SetBool(VARIANT* v, bool b)
{
    VariantInit(v);
    v->vt = VT_BOOL;
    v->boolVal = b ? VARIANT_TRUE : VARIANT_FALSE;
}

void SetR4(VARIANT* v, float f)
{
    VariantInit(v);
    v->vt = VT_R4;
    v->fltVal = f;
}

void SetError(VARIANT* v)
{
    VariantInit(v);
    v->vt = VT_ERROR;
    v->scode = DISP_E_PARAMNOTFOUND;
}

// The text of a text option's value; false when it is not text and does
// not convert to it.
bool ValueText(const VARIANT& v, CString* out)
{
    // The conversion goes into a temporary, so v stays untouched and *out is written only on
    // success. Numbers are accepted if they convert to text. The text ends at the first zero byte,
    // since the CString is built from c_str().
    VARIANT t;
    VariantInit(&t);
    if (VariantChangeType(&t, &v, 0, VT_BSTR) != S_OK)
        return false;
    *out = CString(std::string(t.bstrVal ? t.bstrVal : "", SysStringByteLen(t.bstrVal)).c_str());
    VariantClear(&t);
    return true;
}

// The 32-bit data field of a value, whatever its type tag.
DWORD ValueBits(const VARIANT& v) { return static_cast<DWORD>(v.lVal); }

// The embedded control's dispatch interface (one reference for the caller).
void PutDispatch(CTableCell* c, VARIANT* v)
{
    // The result stays VT_EMPTY when the cell is not a control, holds no object or offers no
    // IDispatch. Otherwise the reference gained by QueryInterface passes to the VARIANT, and the
    // caller's VariantClear releases it.
    VariantInit(v);
    auto* cc = c->m_byKind == CELLKIND_CONTROL ? dynamic_cast<CControlCell*>(c) : nullptr;
    IDispatch* d = nullptr;
    if (cc && cc->m_pUnknown && cc->m_pUnknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&d)) == S_OK && d) {
        v->vt = VT_DISPATCH;
        v->pdispVal = d;
    }
}

// Options that map straight to a property code of the cell. Width codes
// take 0 to 15 only; get-less codes are set only.
struct CodeOption
{
    LONG option;
    UINT code;
    bool width;
    bool gettable;
};

// Both property methods search this table before their switch, so an option listed here never
// reaches a case there. A new row is enough for an option that only passes a 32-bit number to or
// from the cell.
const CodeOption kCodeOptions[] = {
    {CPO_BKCOLOR, CPI_BKCOLOR, false, true},
    {CPO_TEXTCOLOR, CPI_TEXTCOLOR, false, true},
    {CPO_BW_LEFT, CPI_BW_LEFT, true, true},
    {CPO_BW_TOP, CPI_BW_TOP, true, true},
    {CPO_BW_RIGHT, CPI_BW_RIGHT, true, true},
    {CPO_BW_BOTTOM, CPI_BW_BOTTOM, true, true},
    {CPO_BW_OBLIQUE45, CPI_BW_OBLIQUE45, true, true},
    {CPO_BW_OBLIQUE135, CPI_BW_OBLIQUE135, true, true},
    {CPO_BC_LEFT, CPI_BC_LEFT, false, true},
    {CPO_BC_TOP, CPI_BC_TOP, false, true},
    {CPO_BC_RIGHT, CPI_BC_RIGHT, false, true},
    {CPO_BC_BOTTOM, CPI_BC_BOTTOM, false, true},
    {CPO_BC_OBLIQUE45, CPI_BC_OBLIQUE45, false, true},
    {CPO_BC_OBLIQUE135, CPI_BC_OBLIQUE135, false, true},
    {CPO_SHOWVBORDER, 2, false, true},
    {CPO_DEFAULTVALID, 3, false, true},
    {CPO_RUNCODE, 4, false, true},
    {CPO_LENGTHLIMIT, 5, false, true},
    {CPO_VALIDCHECK, 6, false, true},
    {CPO_FORBIDSHOW, 7, false, true},
    {CPO_MINLENGTH, CPI_MINLENGTH, false, true},
    {CPO_MAXLENGTH, CPI_MAXLENGTH, false, true},
    {CPO_PRINTBORDER, CPI_PRINTBORDER, false, true},
    {CPO_PRINTCONTENT, CPI_PRINTCONTENT, false, true},
    {CPO_PRINTCHECK, CPI_PRINTCHECK, false, true},
    {CPO_PRINTBKGRND, CPI_PRINTBACKGROUND, false, true},
    {CPO_SHOWTIP, CPI_SHOWTIP, false, true},
    {CPO_NOFOCUS, CPI_NOFOCUS, false, true},
    {CPO_DATATYPE, CPI_DATATYPE, false, true},
    {CPO_CURRENCYLIKE, CPI_CURRENCY, false, true},
    {CPO_THOUSANDSEP, CPI_THOUSANDS, false, true},
    {CPO_FIT_RECT, CPI_FITRECT, false, false},
    // The money cell's divider colours.
    {129, 129, false, false},
    {130, 130, false, false},
    {131, 131, false, false},
};

// Returns nullptr for an option without a row, which sends the caller on to its own switch.
const CodeOption* FindCodeOption(LONG lOption)
{
    for (const CodeOption& o : kCodeOptions)
        if (o.option == lOption)
            return &o;
    return nullptr;
}

constexpr LONG kCellDispatchOption = 0x60002;

}  // namespace

// ---------------------------------------------------------------- content

CString CTableCtrl::GetCellContent(const char* pszName, LONG lOption)
{
    // A single name returns the bare content: cells are tried first, then the variables without
    // regard to case, and an unknown name gives an empty string. A list returns one "name=content"
    // line per cell found, such as "A1=5\nB2=7\n"; unknown names are skipped and variables are not
    // searched. "A1," already counts as a list and gives "A1=5\n".
    const char* name = pszName ? pszName : "";
    if (!IsList(name)) {
        if (CTableCell* c = FindCell(name))
            return c->GetContent(static_cast<UINT>(lOption));
        for (const auto& [k, v] : m_variables)
            if (k.CompareNoCase(name) == 0)
                return v;
        return CString();
    }
    CString out;
    for (const CString& n : ListNames(name))
        if (CTableCell* c = FindCell(n))
            out += n + "=" + c->GetContent(static_cast<UINT>(lOption)) + "\n";
    return out;
}

// Returns 0 when stored, 1 when neither a cell nor a variable has the name, and 4 when the cell
// refuses the content. A cell hides a variable of the same name. Lists are not split here.
LONG CTableCtrl::SetCellContent(const char* pszName, const char* pszContent, LONG lOption)
{
    if (CTableCell* c = FindCell(pszName)) {
        if (!c->SetContent(CString(pszContent), static_cast<UINT>(lOption)))
            return 4;
        c->Invalidate();
        return 0;
    }
    // The loop does not stop at the first hit, so names that differ only in case all receive the
    // value.
    bool found = false;
    for (auto& [k, v] : m_variables)
        if (k.CompareNoCase(pszName ? pszName : "") == 0) {
            v = pszContent ? pszContent : "";
            found = true;
        }
    return found ? 0 : 1;
}

// ---------------------------------------------------------------- cell properties

void CTableCtrl::GetCellProperty(const char* pszName, LONG lOption, VARIANT* pResult)
{
    // An unknown cell leaves the result VT_EMPTY, while an unknown or set-only option gives
    // VT_ERROR, so callers can tell the two apart.
    VariantInit(pResult);
    CTableCell* c = FindCell(pszName);
    if (!c)
        return;
    if (const CodeOption* o = FindCodeOption(lOption)) {
        if (o->gettable)
            SetI4(pResult, static_cast<LONG>(c->GetProperty(o->code)));
        else
            SetError(pResult);
        return;
    }
    const RECT& r = c->m_rect;
    switch (lOption) {
    case CPO_NAME: SetText(pResult, c->m_sName); return;
    // Returned as a signed 16-bit number, so an order of 40000 reads as -25536.
    case CPO_ORDER: SetI2(pResult, static_cast<SHORT>(c->m_nOrder)); return;
    // Options 5 to 8 give left, top, width and height; 117 to 120 give the four edges. With left
    // 10 and right 90, option 7 returns 80 and option 119 returns 90.
    case 5: SetI4(pResult, r.left); return;
    case 6: SetI4(pResult, r.top); return;
    case 7: SetI4(pResult, r.right - r.left); return;
    case 8: SetI4(pResult, r.bottom - r.top); return;
    // The font travels as a byte array holding a raw LOGFONTA, which the caller owns. The result
    // stays VT_EMPTY if the array cannot be made.
    case 9: {
        SAFEARRAY* psa = SafeArrayCreateVector(VT_UI1, 0, sizeof(LOGFONTA));
        void* d = nullptr;
        if (psa && SafeArrayAccessData(psa, &d) == S_OK) {
            std::memcpy(d, &c->m_lfFont, sizeof(LOGFONTA));
            SafeArrayUnaccessData(psa);
            pResult->vt = VT_ARRAY | VT_UI1;
            pResult->parray = psa;
        }
        return;
    }
    case CPO_TYPE: SetUI1(pResult, c->m_byKind); return;
    case CPO_DEFAULT: SetText(pResult, c->m_sDefault); return;
    case CPO_EDITABLE: SetI4(pResult, static_cast<LONG>(c->GetProperty(CPI_READONLY))); return;
    case CPO_TIPTEXT: SetText(pResult, c->m_sTipText); return;
    case 117: SetI4(pResult, r.left); return;
    case 118: SetI4(pResult, r.top); return;
    case 119: SetI4(pResult, r.right); return;
    case 120: SetI4(pResult, r.bottom); return;
    case CPO_DISPATCH:
    case kCellDispatchOption: PutDispatch(c, pResult); return;
    case CPO_DB_TABLENAME: SetText(pResult, c->m_sDBTable); return;
    case CPO_DB_PRIMARYKEY: SetUI1(pResult, c->m_byDBKeys & 0x01); return;
    // The masked bit is returned unshifted: a set foreign key reads as 2 and a set own key as 4.
    // Test for nonzero, not for 1.
    case CPO_DB_FOREIGNKEY: SetUI1(pResult, c->m_byDBKeys & 0x02); return;
    case CPO_DB_OWNKEY: SetUI1(pResult, c->m_byDBKeys & 0x04); return;
    default: SetError(pResult); return;
    }
}

LONG CTableCtrl::SetCellProperty(const char* pszName, const VARIANT& v, LONG lOption)
{
    CTableCell* c = FindCell(pszName);
    if (!c)
        return 1;
    // The one-cell undo step first; a refused value takes it back.
    m_layout.PushCell(c);
    // Codes 2 (width out of range) and 3 (bad value or option) are the refusals that undo the step
    // just pushed. c must not be used after this call, since a change of type can replace the cell
    // object.
    const LONG r = ApplyCellProperty(c, v, lOption);
    if (r == 2 || r == 3)
        m_layout.Undo(FALSE);
    return r;
}

LONG CTableCtrl::ApplyCellProperty(CTableCell* c, const VARIANT& v, LONG lOption)
{
    const DWORD bits = ValueBits(v);
    CString text;
    if (const CodeOption* o = FindCodeOption(lOption)) {
        // bits is unsigned, so a negative width such as -1 becomes 4294967295 and is refused as
        // well.
        if (o->width && bits > 15)
            return 2;
        c->SetProperty(bits, o->code);
    } else {
        switch (lOption) {
        case CPO_NAME:
        case CPO_DEFAULT:
        case CPO_TIPTEXT:
        case CPO_DB_TABLENAME:
            if (!ValueText(v, &text))
                return 3;
            (lOption == CPO_NAME ? c->m_sName : lOption == CPO_DEFAULT ? c->m_sDefault
                                            : lOption == CPO_TIPTEXT   ? c->m_sTipText
                                                                       : c->m_sDBTable) = text;
            break;
        case CPO_ORDER:
            // Only the low 16 bits count: 65537 is stored as 1. The focus order depends on this
            // number and is rebuilt at once, but only in runtime state.
            c->m_nOrder = static_cast<WORD>(bits & 0xFFFF);
            if (m_bRuntime)
                UpdateFocusOrder(nullptr);
            break;
        case CPO_TYPE: {
            // The name is copied because ChangeCellKind may replace the cell and leave c dangling.
            // The cell is then looked up again by that name, as the Invalidate at the end needs a
            // live pointer.
            const CString name = c->m_sName;
            m_layout.ChangeCellKind(name, static_cast<int>(bits & 0xFF));
            c = FindCell(name);
            if (!c)
                return 3;
            break;
        }
        case CPO_EDITABLE:
            // A cell being edited has its edit ended before it turns read-only, while it is still
            // writable.
            if (bits && c == m_layout.m_pFocusCell)
                EndFocusEdit();
            c->SetProperty(bits, CPI_READONLY);
            if (m_bRuntime)
                UpdateFocusOrder(nullptr);
            break;
        case CPO_DB_PRIMARYKEY:
        case CPO_DB_FOREIGNKEY:
        case CPO_DB_OWNKEY: {
            const BYTE bit = lOption == CPO_DB_PRIMARYKEY ? 0x01 : lOption == CPO_DB_FOREIGNKEY ? 0x02
                                                                                                : 0x04;
            // Each key has its own bit and leaves the others alone: with 0x05 stored, switching
            // the foreign key on gives 0x07, and switching the primary key off gives 0x04.
            c->m_byDBKeys = static_cast<BYTE>(bits ? (c->m_byDBKeys | bit) : (c->m_byDBKeys & ~bit));
            break;
        }
        default: return 3;
        }
    }
    // Reached only when the value was accepted; every refusal has returned before this.
    c->Invalidate();
    return 0;
}

// ---------------------------------------------------------------- form properties

float CTableCtrl::PrintScaleX()
{
    // A current metric of 0 means the screen has not been measured yet. If it is still 0
    // afterwards, the plain ratio is returned, which avoids a division by 0. Example: metric 600,
    // current metric 96 and ratio 1.0 give 6.25.
    if (!m_wCurMetricX)
        MeasureScreen();
    return m_wCurMetricX ? static_cast<float>(m_wMetricX) * m_fPrintRatioX / static_cast<float>(m_wCurMetricX) : m_fPrintRatioX;
}

float CTableCtrl::PrintScaleY()
{
    if (!m_wCurMetricY)
        MeasureScreen();
    return m_wCurMetricY ? static_cast<float>(m_wMetricY) * m_fPrintRatioY / static_cast<float>(m_wCurMetricY) : m_fPrintRatioY;
}

void CTableCtrl::GetFormProperty(LONG lOption, VARIANT* pResult)
{
    VariantInit(pResult);
    const CPoint ext = FormExtent();
    switch (lOption) {
    // Uses the stored scale as it stands, unlike TPO_PRINTWIDTH, which works it out anew. The cast
    // drops fractions.
    case TPO_X_OFFSET: SetI4(pResult, static_cast<LONG>(static_cast<float>(m_nPrintOffsetX) * m_fScaleX)); return;
    case TPO_Y_OFFSET: SetI4(pResult, static_cast<LONG>(static_cast<float>(m_nPrintOffsetY) * m_fScaleY)); return;
    case TOP_X_RATIO: SetR4(pResult, m_fPrintRatioX); return;
    case TPO_Y_RATIO: SetR4(pResult, m_fPrintRatioY); return;
    case TPO_WIDTH: SetI4(pResult, ext.x); return;
    case TPO_HEIGHT: SetI4(pResult, ext.y); return;
    case TPO_PRINTWIDTH:
        // This read also changes state: the fresh scale is stored and later reads of the offset
        // use it. At a scale of 6.25 a form 800 wide reports 5000.
        m_fScaleX = PrintScaleX();
        SetI4(pResult, static_cast<LONG>(static_cast<float>(ext.x) * m_fScaleX));
        return;
    case TPO_PRINTHEIGHT:
        m_fScaleY = PrintScaleY();
        SetI4(pResult, static_cast<LONG>(static_cast<float>(ext.y) * m_fScaleY));
        return;
    // The sign is turned for the caller: a stored m_nScrollX of -40 reads as 40.
    case TPO_H_SCROLL: SetI4(pResult, -m_layout.m_nScrollX); return;
    case TPO_V_SCROLL: SetI4(pResult, -m_layout.m_nScrollY); return;
    case TPO_FORBIDEDIT: SetI4(pResult, m_bForbidEdit ? 1 : 0); return;
    case TPO_RUNTIME: SetI4(pResult, m_bRuntime ? 1 : 0); return;
    case TPO_READONLY: SetI4(pResult, m_bReadOnly ? 1 : 0); return;
    case TPO_MAPTILE: SetBool(pResult, (m_dwMapFlags & 0x02) != 0); return;
    case TPO_EXECSCRIPT: SetBool(pResult, m_bExecScript != FALSE); return;
    case TPO_DATABASENAME: SetText(pResult, m_strDatabaseName); return;
    case TPO_BKCOLOR: SetI4(pResult, static_cast<LONG>(m_clrBack)); return;
    // Known but without a value: the result stays VT_EMPTY instead of the error given for unknown
    // codes.
    case 0x410000: return;
    default: SetError(pResult); return;
    }
}

// An offset set while the scale is 0 (a print ratio of 0) is kept as given
// instead of divided by 0.
LONG CTableCtrl::SetFormProperty(const VARIANT& v, LONG lOption)
{
    const DWORD bits = ValueBits(v);
    const LONG n = static_cast<LONG>(bits);
    // Changes one bit of m_dwFormOptions and keeps the rest; the last three options below share
    // that word.
    auto setBit = [this](DWORD bit, bool on) { m_dwFormOptions = on ? (m_dwFormOptions | bit) : (m_dwFormOptions & ~bit); };
    switch (lOption) {
    case TPO_X_OFFSET:
        // The scale is refreshed first so that a ratio set just before counts. The offset is
        // stored unscaled and truncated: at 6.25, a value of 105 is stored as 16 and reads back as
        // 100.
        m_fScaleX = PrintScaleX();
        m_nPrintOffsetX = m_fScaleX != 0.0f ? static_cast<int>(static_cast<float>(n) / m_fScaleX) : n;
        return 0;
    case TPO_Y_OFFSET:
        m_fScaleY = PrintScaleY();
        m_nPrintOffsetY = m_fScaleY != 0.0f ? static_cast<int>(static_cast<float>(n) / m_fScaleY) : n;
        return 0;
    case TOP_X_RATIO:
    case TPO_Y_RATIO: {
        // The 32 bits are taken over as a float, not converted, so the value must be a VT_R4. An
        // integer 1 would not become 1.0. memcpy does this without breaking the aliasing rules.
        float f;
        std::memcpy(&f, &bits, sizeof f);
        (lOption == TOP_X_RATIO ? m_fPrintRatioX : m_fPrintRatioY) = f;
        return 0;
    }
    case TPO_FORBIDEDIT: m_bForbidEdit = bits != 0; return 0;
    // Runtime and read-only state go through their own methods, while the neighbouring switches
    // only store a flag.
    case TPO_RUNTIME: SetRuntimeState(bits != 0); return 0;
    case TPO_READONLY: SetReadOnly(bits != 0); return 0;
    case TPO_EXECSCRIPT: m_bExecScript = bits != 0; return 0;
    case TPO_DATABASENAME: {
        CString text;
        if (!ValueText(v, &text))
            return 3;
        m_strDatabaseName = text;
        return 0;
    }
    case TPO_BKCOLOR:
        m_clrBack = bits;
        // The colour can be set before the window exists; there is nothing to repaint then.
        if (GetSafeHwnd())
            Invalidate();
        return 0;
    case TPO_DATAFILEPATH: {
        CString text;
        if (!ValueText(v, &text))
            return 3;
        // Reached only after the text converted, so a refused value leaves both the old path and
        // the print data in place.
        m_strDataFile = text;
        DropPrintData();
        return 0;
    }
    case TPO_PRINTHCENTER: setBit(0x02, bits != 0); return 0;
    case 0x440000: setBit(0x04, bits != 0); return 0;
    case 0x450000: setBit(0x08, bits != 0); return 0;
    // Options that can only be read, such as TPO_WIDTH or TPO_MAPTILE, end here too and return 3
    // like unknown codes.
    default: return 3;
    }
}
