// Options, operate codes and the small members that store or report one
// value. SetOption and GetOption go through one table of codes; the codes
// that need the print view ask it (grid/print).
#include <cstring>
#include <string>

#include "MxMessageBox.h"
#include "MxDispArgs.h"
#include "QuadrilleCtrl.h"

namespace {

enum : LONG {
    OP_DB_DISFIELDNAME = 0,
    OP_DB_SAVEPWD = 1,
    OP_PRINT_WRAP = 2,
    OP_PRINT_PAGEWRAP = 3,
    OP_PRINT_PRINTPIC = 4,
    OP_DB_ASKPWD = 5,
    OP_HIDECOL = 6,
    OP_PRINTREMAINDERTITLE = 7,
    OP_COLALIGN = 8,
    OP_GET_PAPERWIDTH = 9,
    OP_GET_PAPERHEIGHT = 10,
    OP_GET_RPT_DATAHEIGHT = 11,
    OP_PRINT_REMAINDER_RPTHEAD = 12,
    OP_GET_XPAGES = 13,
    OP_GET_YPAGES = 14,
    OP_PRINT_CENTER_ALIGN = 15,
    OP_GET_PRINTSCALE = 16,
    OP_PRTHEADHEIGHT = 17,
    OP_PRTFOOTHEIGHT = 18,
    OP_PRINT_RATIO = 19,
    OP_CURRENCYMARK = 20,
    OP_COLMAXINPUT = 0x30000,
};

// The variant as a 32-bit integer; 0 when it does not convert.
LONG LongOf(const VARIANT& var)
{
    VARIANT v;
    VariantInit(&v);
    if (FAILED(VariantChangeType(&v, &var, 0, VT_I4)))
        return 0;
    return v.lVal;
}

// A column's own text (GridField owns it as a new[] copy); null stays null.
void ReplaceFieldText(char*& field, LPCSTR value)
{
    delete[] field;
    field = nullptr;
    if (value) {
        const std::size_t n = std::strlen(value);
        field = new char[n + 1];
        std::memcpy(field, value, n + 1);
    }
}

// One switch that SetOption stores and GetOption (codes 0 to 5) reports.
struct SwitchRow
{
    LONG code;
    BOOL CQuadrilleCtrl::*field;
};

const SwitchRow kSwitches[] = {
    {OP_DB_DISFIELDNAME, &CQuadrilleCtrl::m_bDbDisFieldName},
    {OP_DB_SAVEPWD, &CQuadrilleCtrl::m_bDbSavePwd},
    {OP_PRINT_WRAP, &CQuadrilleCtrl::m_bPrintWrap},
    {OP_PRINT_PAGEWRAP, &CQuadrilleCtrl::m_bPrintPageWrap},
    {OP_PRINT_PRINTPIC, &CQuadrilleCtrl::m_bPrintPic},
    {OP_DB_ASKPWD, &CQuadrilleCtrl::m_bDbAskPwd},
    {OP_PRINT_CENTER_ALIGN, &CQuadrilleCtrl::m_bPrintCenter},
};

const SwitchRow* FindSwitch(LONG code)
{
    for (const SwitchRow& r : kSwitches)
        if (r.code == code)
            return &r;
    return nullptr;
}

}  // namespace

BOOL CQuadrilleCtrl::SetOption(LONG lOption, const VARIANT& var)
{
    if (const SwitchRow* r = FindSwitch(lOption)) {
        this->*(r->field) = LongOf(var);
        return TRUE;
    }
    if (lOption >= OP_COLMAXINPUT) {
        const LONG c = lOption - OP_COLMAXINPUT;
        if (c >= m_nColCount)
            return FALSE;
        m_fields[c].nMaxInput = LongOf(var);
        return TRUE;
    }
    switch (lOption) {
    case OP_HIDECOL: {
        const LONG c = LongOf(var);
        if (c >= 0 && c < m_nColCount)
            m_fields[c].dwFlags ^= GF_HIDDEN;
        return TRUE;
    }
    case OP_PRINTREMAINDERTITLE: m_nPrintRemainderTitle = LongOf(var); return TRUE;
    case OP_COLALIGN: return TRUE;
    case OP_PRINT_REMAINDER_RPTHEAD: m_nPrintRemainderTitle = static_cast<SHORT>(LongOf(var)); return TRUE;
    case OP_PRTHEADHEIGHT: SetReportHeight(false, LongOf(var)); return TRUE;
    case OP_PRTFOOTHEIGHT: SetReportHeight(true, LongOf(var)); return TRUE;
    case OP_CURRENCYMARK: {
        VARIANT v;
        VariantInit(&v);
        if (FAILED(VariantChangeType(&v, &var, 0, VT_BSTR)))
            return FALSE;
        m_strCurrencyMark = CString(v.bstrVal ? v.bstrVal : "");
        VariantClear(&v);
        return TRUE;
    }
    default: return FALSE;  // the query codes and unknown ones
    }
}

VARIANT CQuadrilleCtrl::GetOption(LONG lOption)
{
    if (lOption >= OP_DB_DISFIELDNAME && lOption <= OP_DB_ASKPWD)
        return mx::VariantLong(this->*(FindSwitch(lOption)->field));
    if (lOption >= OP_COLMAXINPUT) {
        const LONG c = lOption - OP_COLMAXINPUT;
        return c < m_nColCount ? mx::VariantLong(m_fields[c].nMaxInput) : mx::VariantError(DISP_E_PARAMNOTFOUND);
    }
    VARIANT v;
    VariantInit(&v);
    switch (lOption) {
    case OP_PRINT_REMAINDER_RPTHEAD:
        v.vt = VT_BOOL;
        v.boolVal = static_cast<SHORT>(m_nPrintRemainderTitle);
        return v;
    case OP_GET_RPT_DATAHEIGHT:
    case OP_GET_XPAGES:
    case OP_GET_YPAGES:
    case OP_GET_PAPERWIDTH:
    case OP_GET_PAPERHEIGHT:
    case OP_PRINT_RATIO: return GetPrintOption(lOption);  // the print view answers
    case OP_PRTHEADHEIGHT: return mx::VariantLong(GetReportHeight(false));
    case OP_PRTFOOTHEIGHT: return mx::VariantLong(GetReportHeight(true));
    default: return mx::VariantError(DISP_E_PARAMNOTFOUND);  // OP_GET_PRINTSCALE's address is a native member only
    }
}

BOOL CQuadrilleCtrl::Operate(LONG lOption)
{
    // Sets by the numbers ClearReportBand takes.
    enum { kTitle = 0,
           kFoot = 1,
           kPageHead = 2,
           kPageFoot = 3 };
    const auto clearAll = [this] {
        ClearReportBand(kPageHead);
        ClearReportBand(kPageFoot);
        ClearReportBand(kTitle);
        ClearReportBand(kFoot);
    };
    switch (lOption) {
    case 0: clearAll(); return TRUE;
    case 1: ClearReportBand(kTitle); return TRUE;
    case 2: ClearReportBand(kFoot); return TRUE;
    case 3: ClearReportBand(kPageHead); return TRUE;
    case 4: ClearReportBand(kPageFoot); return TRUE;
    case 5:
        if (m_bMultiSelFlag) {
            for (GridRow& r : m_rows)
                r.bSelected = 1;
            InvalidateControl();
        }
        clearAll();
        return TRUE;
    default: break;
    }
    if (lOption < 0x10000)
        return FALSE;
    if (lOption < 0x20000) {
        const LONG c = lOption - 0x10000;
        if (c < m_nColCount && m_ppCells) {
            BYTE places = 0;
            for (LONG r = 0; r < m_nRowCount; ++r) {
                const std::string text = GetCellText(r, c).str();
                const std::size_t dot = text.rfind('.');  // ASCII: never a trail byte of a character
                if (dot != std::string::npos && text.size() - dot - 1 > places)
                    places = static_cast<BYTE>(text.size() - dot - 1);
            }
            m_fields[c].nDecimals = (m_fields[c].nDecimals & ~0xFF) | places;
        }
        return TRUE;
    }
    if (lOption < 0x30000) {
        const LONG c = lOption - 0x20000;
        if (c >= m_nColCount)
            return TRUE;
        if (m_fields[c].dwFlags & GF_DECIMALPOINT)
            return FALSE;
        m_fields[c].dwFlags |= GF_DECIMALPOINT;
        return TRUE;
    }
    return TRUE;
}

BOOL CQuadrilleCtrl::SetFieldAlign(LONG iFieldindex, SHORT siValue)
{
    BOOL ok = FALSE;
    if (iFieldindex >= 0 && iFieldindex < m_nColCount && siValue <= 3) {
        m_fields[iFieldindex].dwFlags = (m_fields[iFieldindex].dwFlags & ~GF_ALIGN) | ((siValue & 3) << 10);
        ok = TRUE;
    }
    InvalidateControl();
    return ok;
}

void CQuadrilleCtrl::SetBoolDisString(LPCSTR lpszTrue, LPCSTR lpszFalse)
{
    m_strBoolTrue = lpszTrue ? lpszTrue : "";
    m_strBoolFalse = lpszFalse ? lpszFalse : "";
}

void CQuadrilleCtrl::SetPrintPreviewPageFormat(LPCSTR lpszFormat) { m_strPreviewPageFormat = lpszFormat ? lpszFormat : ""; }
void CQuadrilleCtrl::SetPreviewWndCaption(LPCSTR lpszCaption) { m_strPreviewCaption = lpszCaption ? lpszCaption : ""; }

LONG CQuadrilleCtrl::GetRowHeight() const { return GetRowHeightPixels(); }

BOOL CQuadrilleCtrl::IsRowSelected(LONG lRow) const
{
    return lRow >= 0 && lRow < m_nRowCount && lRow < static_cast<LONG>(m_rows.size()) ? m_rows[lRow].bSelected : 0;
}

BOOL CQuadrilleCtrl::SetPrintParam(BOOL bTextWrap, BOOL bWrapAcrossPage, BOOL bPrintPageNo)
{
    m_bPrintWrap = bTextWrap;
    m_bPrintPageWrap = bWrapAcrossPage;
    m_bPrintPageNo = bPrintPageNo;
    return TRUE;
}

void CQuadrilleCtrl::SetPaperSize(SHORT iPaperIdex, SHORT iPaperLength, SHORT iPaperWidth)
{
    m_nPrintPaperSize = iPaperIdex;
    m_nPaperLength = iPaperLength;
    m_nPaperWidth = iPaperWidth;
    if (iPaperIdex == 0 && static_cast<LONG>(iPaperLength) * iPaperWidth == 0)
        m_nPrintPaperSize = 9;
}

CString CQuadrilleCtrl::GetFieldDTFStr(LONG lCol) const
{
    if (lCol < 0 || lCol >= m_nColCount)
        return CString();
    return CString(m_fields[lCol].pszDateFormat ? m_fields[lCol].pszDateFormat : "");
}

void CQuadrilleCtrl::SetFieldDTFStr(LONG lCol, LPCSTR strDTF)
{
    if (lCol >= 0 && lCol < m_nColCount) {
        ReplaceFieldText(m_fields[lCol].pszDateFormat, strDTF);
    }
    InvalidateControl();
}

CString CQuadrilleCtrl::GetFieldCMStr(LONG lCol) const
{
    if (lCol < 0 || lCol >= m_nColCount)
        return CString();
    return CString(m_fields[lCol].pszCurrencyMark ? m_fields[lCol].pszCurrencyMark : "");
}

void CQuadrilleCtrl::SetFieldCMStr(LONG lCol, LPCSTR strCM)
{
    if (lCol >= 0 && lCol < m_nColCount) {
        ReplaceFieldText(m_fields[lCol].pszCurrencyMark, strCM && *strCM ? strCM : nullptr);
    }
    InvalidateControl();
}

void CQuadrilleCtrl::SetPMarginLeft(LONG n)
{
    m_nPMarginLeft = n;
    SetModifiedFlag();
}
void CQuadrilleCtrl::SetPMarginTop(LONG n)
{
    m_nPMarginTop = n;
    SetModifiedFlag();
}
void CQuadrilleCtrl::SetPMarginRight(LONG n)
{
    m_nPMarginRight = n;
    SetModifiedFlag();
}
void CQuadrilleCtrl::SetPMarginBottom(LONG n)
{
    m_nPMarginBottom = n;
    SetModifiedFlag();
}

void CQuadrilleCtrl::SetBorder3D(BOOL bNew)
{
    m_bBorder3D = bNew;
    SetModifiedFlag();
    InvalidateControl();
}

void CQuadrilleCtrl::AboutBox() { AfxMessageBox("MxGrid 5.5", MB_OK | MB_ICONINFORMATION); }
