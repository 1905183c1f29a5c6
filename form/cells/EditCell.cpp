// The edit cell: its construction and copies, the shared masked edit placed
// over the cell while it has the focus, its content options, drawing and
// printing, and the edit page transfer of the special sheet.
#include "EditCell.h"

#include "CellMaskEdit.h"
#include "MxWinUser.h"
#include "SpecSheet.h"
#include "TableCtrl.h"

namespace {

CTableCell* CreateEdit(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
{
    return new CEditCell(pCtrl, nId, strContent, rect);
}

CTableCell* CopyEdit(const CTableCell& src, int nMode) { return new CEditCell(src, nMode); }

const CCellKindRegistrar g_editKind({CELLKIND_EDIT, "编辑框", &CreateEdit, &CopyEdit});

// The nine boxes of the edit page and their style bits.
struct StyleBox
{
    BOOL CEditCell::EditPageValues::*box;
    DWORD style;
};
const StyleBox g_styleBoxes[] = {
    {&CEditCell::EditPageValues::bMultiLine, CELLSTYLE_MULTILINE},
    {&CEditCell::EditPageValues::bPassword, CELLSTYLE_PASSWORD},
    {&CEditCell::EditPageValues::bAutoVScroll, CELLSTYLE_AUTOVSCROLL},
    {&CEditCell::EditPageValues::bAutoHScroll, CELLSTYLE_AUTOHSCROLL},
    {&CEditCell::EditPageValues::bWantReturn, CELLSTYLE_WANTRETURN},
    {&CEditCell::EditPageValues::bNumeric, CELLSTYLE_NUMERIC},
    {&CEditCell::EditPageValues::bUpperCase, CELLSTYLE_UPPERCASE},
    {&CEditCell::EditPageValues::bCurrency, CELLSTYLE_CURRENCY},
    {&CEditCell::EditPageValues::bThousands, CELLSTYLE_THOUSANDS},
};

// Change bits that apply each box when several cells are edited; the three
// display styles have their own bits and follow a data type change too.
const DWORD g_boxChange[9] = {
    EPC_MULTILINE,
    EPC_PASSWORD,
    EPC_AUTOVSCROLL,
    EPC_AUTOHSCROLL,
    EPC_WANTRETURN,
    EPC_NUMERIC,
    EPC_UPPERCASE | EPC_DATATYPE,
    EPC_CURRENCY | EPC_DATATYPE,
    EPC_THOUSANDS | EPC_DATATYPE,
};

}  // namespace

CEditCell::CEditCell(CTableCtrl* pCtrl, int nId, const CString& strContent, const RECT& rect)
    : CTableCell(pCtrl, nId, strContent, rect)
{
    m_byKind = CELLKIND_EDIT;
    m_dwStyle = CELLSTYLE_AUTOHSCROLL;
}

CEditCell::CEditCell(const CTableCell& src, int nMode) : CTableCell(src, nMode)
{
    m_dwStyle = src.m_byKind == CELLKIND_EDIT ? src.m_dwStyle : CELLSTYLE_AUTOHSCROLL;
    m_byKind = CELLKIND_EDIT;
}

// A cell deleted while it edits leaves the shared edit without hooks into it.
CEditCell::~CEditCell()
{
    if (m_pEdit) {
        m_pEdit->m_onFocusLost = nullptr;
        m_pEdit->m_onValueChanging = nullptr;
        m_pEdit->m_onValueChanged = nullptr;
        if (m_pEdit->GetSafeHwnd())
            m_pEdit->ShowWindow(SW_HIDE);
    }
}

CTableCell* CEditCell::Clone(int nMode) { return new CEditCell(*this, nMode); }

void CEditCell::ApplySheet(CCasePropValues* pSheet, const DWORD* pChange)
{
    CTableCell::ApplySheet(pSheet, pChange);
    OnSheetApplied(m_pCtrl);
}

// ---------------------------------------------------------------- content

BOOL CEditCell::SetContent(const CString& strText, UINT nOption)
{
    if (nOption != CCO_NORMAL)
        return CTableCell::SetContent(strText, nOption);
    m_sContent = strText;
    if (m_pEdit)
        m_pEdit->SetValueText(strText, 0);
    OnContentChanged();
    Invalidate();
    return TRUE;
}

CString CEditCell::GetContent(UINT nOption)
{
    if (nOption == CCO_NORMAL)
        return m_pEdit ? m_pEdit->GetValueText() : m_sContent;
    if (nOption == CCO_EDIT_DISPLAY)
        return m_pEdit ? m_pEdit->GetWindowText() : FormatDisplay();
    return CTableCell::GetContent(nOption);
}

void CEditCell::TakeEditText()
{
    if (m_pEdit)
        m_sContent = m_pEdit->GetValueText();
}

// ---------------------------------------------------------------- focus and input

void CEditCell::OnSetFocus()
{
    CTableCell::OnSetFocus();
    if (IsReadOnly() || IsHidden() || !m_pCtrl || !m_pCtrl->GetSafeHwnd())
        return;
    // One text line high unless the cell is a plain multi-line text.
    CRect r = GetContentRect();
    r.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
    const bool bPassword = (m_dwStyle & CELLSTYLE_PASSWORD) != 0;
    const bool bMultiLine = m_sMask.IsEmpty() && (m_dwStyle & CELLSTYLE_MULTILINE) && !bPassword;
    if (!bMultiLine) {
        CClientDC dc(m_pCtrl);
        CFont font;
        font.CreateFontIndirect(&m_lfFont);
        CFont* pOld = dc.SelectObject(&font);
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        dc.SelectObject(pOld);
        const int h = tm.tmHeight;
        if (m_byVAlign == 1) {
            const int d = (r.Height() - h) / 2;
            r.top += d;
            r.bottom -= d;
        } else if (m_byVAlign == 2) {
            r.top = r.bottom - h;
        } else {
            r.bottom = r.top + h;
        }
    }
    CCellMaskEdit* pEdit = m_pCtrl->GetMaskEdit();
    m_pEdit = pEdit;
    pEdit->m_pGrid = m_pCtrl;
    if (pEdit->GetSafeHwnd())
        pEdit->DestroyWindow();
    DWORD style = WS_CHILD;
    if (m_dwStyle & CELLSTYLE_WANTRETURN)
        style |= ES_WANTRETURN;
    if (m_dwStyle & CELLSTYLE_UPPERCASE)
        style |= ES_UPPERCASE;
    if (bMultiLine)
        style |= ES_MULTILINE;
    if (m_dwStyle & CELLSTYLE_AUTOHSCROLL)
        style |= ES_AUTOHSCROLL;
    if (m_dwStyle & CELLSTYLE_AUTOVSCROLL)
        style |= ES_AUTOVSCROLL;
    if (m_byHAlign == 1)
        style |= ES_CENTER;
    else if (m_byHAlign == 2)
        style |= ES_RIGHT;
    CRect rCell(m_rect);
    rCell.OffsetRect(m_pCtrl->m_layout.m_nScrollX, m_pCtrl->m_layout.m_nScrollY);
    pEdit->Create(style, rCell, m_pCtrl, IDC_FORM_MASKEDIT);
    // Value events of the edit: the cell's code first, then the form event.
    CTableCtrl* pCtrl = m_pCtrl;
    const CString name = m_sName;
    pEdit->m_onValueChanging = [pCtrl, name](const CString& strOld, const CString& strNew) {
        pCtrl->FireEventCode("ValueChanging");
        return pCtrl->FireValueChanging(name, strOld, strNew);
    };
    pEdit->m_onValueChanged = [pCtrl, name](const CString& strOld, const CString& strNew) {
        pCtrl->FireEventCode("ValueChanged");
        pCtrl->FireValueChanged(name, strOld, strNew);
    };
    pEdit->m_onFocusLost = [this]() { TakeEditText(); };

    pEdit->m_strMask = m_sMask;
    pEdit->m_bPassword = bPassword;
    const BYTE type = GetDataType();
    pEdit->m_nCharFilter = 0;
    if (type != CELLTYPE_TEXT) {
        pEdit->EnableMask(TRUE);
    } else if (bPassword) {
        pEdit->m_nCharFilter = m_sMask.CompareNoCase("n") == 0 ? 26 : m_sMask.CompareNoCase("c") == 0 ? 27
                                                                                                      : 28;
        pEdit->EnableMask(TRUE);
    } else {
        pEdit->EnableMask(!m_sMask.IsEmpty());
    }
    pEdit->SetDateTimeOptions(m_sDefault);
    pEdit->SetLimits(m_nMinLength, m_nMaxLength, (m_dwStyle & CELLSTYLE_NUMERIC) != 0);
    pEdit->SetDefaultNow((m_dwOptions & CELLOPT_DEFAULTVALID) != 0);
    pEdit->SetInputMode(type);
    pEdit->m_crBack = m_crBack;
    pEdit->m_crText = m_crText;
    pEdit->m_fontEdit.DeleteObject();
    pEdit->m_fontEdit.CreateFontIndirect(&m_lfFont);
    pEdit->ApplyColorsAndFont();
    pEdit->SetValueText(m_sContent, 0);
    pEdit->SetSel(0, 0xFFFF);
    pEdit->ScrollCaret();
    pEdit->MoveWindow(&r);
    pEdit->ShowWindow(SW_SHOW);
    pEdit->SetFocus();
    m_bFirstFocus = FALSE;
}

short CEditCell::OnKillFocus()
{
    if (m_pEdit) {
        if (m_pEdit->GetSafeHwnd()) {
            const WORD code = m_pEdit->ValidateInput();
            if (code != 0)
                return static_cast<short>(code);
            m_pEdit->m_onFocusLost = nullptr;
            m_pEdit->m_onValueChanging = nullptr;
            m_pEdit->m_onValueChanged = nullptr;
            m_pEdit->ShowWindow(SW_HIDE);
        }
        m_sContent = m_pEdit->GetValueText();
        m_pEdit = nullptr;
    }
    CTableCell::OnKillFocus();
    return 0;
}

void CEditCell::OnLButtonUp(UINT, int, int)
{
    if (!m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    m_pEdit->SetFocus();
    m_pEdit->SetSel(0, 0xFFFF);
    m_pEdit->ScrollCaret();
}

BOOL CEditCell::KeepsKey(UINT nChar) const
{
    return (nChar == VK_HOME || nChar == VK_END) && m_pEdit && m_pEdit->GetSafeHwnd() && m_pEdit->IsWindowVisible();
}

void CEditCell::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CTableCell::OnKeyDown(nChar, nRepCnt, nFlags);
    // A key the editor passes on to the form (a function key, Home, End) does
    // not go back to it: the two would hand it to each other without end.
    static bool s_bForwarding = false;
    if (s_bForwarding || !m_pEdit || !m_pEdit->GetSafeHwnd() || !m_pEdit->IsWindowVisible())
        return;
    s_bForwarding = true;
    m_pEdit->SendMessage(WM_KEYDOWN, nChar, MAKELPARAM(nRepCnt, nFlags));
    s_bForwarding = false;
}

void CEditCell::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_TAB || !m_pEdit || !m_pEdit->GetSafeHwnd())
        return;
    m_pEdit->SendMessage(WM_CHAR, nChar, MAKELPARAM(nRepCnt, nFlags));
}

// ---------------------------------------------------------------- drawing

CString CEditCell::DisplayText()
{
    const BYTE type = GetDataType();
    if ((m_dwStyle & CELLSTYLE_PASSWORD) || (type >= CELLTYPE_FLOAT && type <= CELLTYPE_DATETIME))
        return FormatDisplay();
    return m_sContent;
}

void CEditCell::Draw(CDC* pDC)
{
    WORD wDisplay = 0;
    if (WantsDesignView(&wDisplay)) {
        DrawDesignView(pDC, wDisplay);
        return;
    }
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* pOld = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(m_crText);
    DrawCellText(pDC, DisplayText(), GetContentRect(), GetTextFormat() | DT_EDITCONTROL);
    pDC->SelectObject(pOld);
}

void CEditCell::Print(CDC* pDC)
{
    const CString text = DisplayText();
    const UINT format = GetTextFormat() | DT_EDITCONTROL;
    PrintPattern(pDC, 4, 1, [this, &text, format](CDC* pPrintDC, const CRect& rect) { DrawCellText(pPrintDC, text, rect, format); });
}

// ---------------------------------------------------------------- the edit page

void CEditCell::FillEditPage(EditPageValues& v) const
{
    v.nDataType = GetDataType();
    v.sDefault = m_sDefault;
    v.sMask = m_sMask;
    for (const StyleBox& b : g_styleBoxes)
        v.*b.box = (m_dwStyle & b.style) ? TRUE : FALSE;
}

void CEditCell::ApplyEditPage(const EditPageValues& v, const DWORD* pChange)
{
    if (!pChange) {
        m_sMask = v.sMask;
        m_sDefault = v.sDefault;
        m_dwPrint = (m_dwPrint & ~CELLPRINT_DATATYPE) | (static_cast<DWORD>(v.nDataType) & CELLPRINT_DATATYPE);
        // The style word is rebuilt from the nine boxes alone.
        DWORD style = 0;
        for (const StyleBox& b : g_styleBoxes)
            if (v.*b.box)
                style |= b.style;
        m_dwStyle = style;
        return;
    }
    const DWORD change = *pChange;
    if (change & EPC_DATATYPE)
        m_dwPrint = (m_dwPrint & ~CELLPRINT_DATATYPE) | (static_cast<DWORD>(v.nDataType) & CELLPRINT_DATATYPE);
    if (change & EPC_MASK)
        m_sMask = v.sMask;
    if (change & EPC_DEFAULT)
        m_sDefault = v.sDefault;
    for (int i = 0; i < 9; ++i) {
        if (!(change & g_boxChange[i]))
            continue;
        if (v.*g_styleBoxes[i].box)
            m_dwStyle |= g_styleBoxes[i].style;
        else
            m_dwStyle &= ~g_styleBoxes[i].style;
    }
}

// ---------------------------------------------------------------- the special sheet

void CEditCell::FillSpecialSheet(CSpecSheet* pSheet)
{
    EditPageValues v;
    FillEditPage(v);
    CNormalEditPage& page = pSheet->m_pageEdit;
    page.m_nDataType = v.nDataType;
    page.m_sDefault = v.sDefault;
    page.m_sMask = v.sMask;
    page.m_bMultiLine = v.bMultiLine;
    page.m_bPassword = v.bPassword;
    page.m_bAutoVScroll = v.bAutoVScroll;
    page.m_bAutoHScroll = v.bAutoHScroll;
    page.m_bAcceptEnter = v.bWantReturn;
    page.m_bNumeric = v.bNumeric;
    page.m_bUpperCase = v.bUpperCase;
    page.m_bCurrencyLook = v.bCurrency;
    page.m_bThousands = v.bThousands;
    pSheet->AddPage(&page);
    if (pSheet->m_nSelected < 2) {
        FillCodeMap(pSheet->m_pageCode.m_mapCode);
        pSheet->AddPage(&pSheet->m_pageCode);
    }
}

void CEditCell::ApplySpecialSheet(CSpecSheet* pSheet, const DWORD* pChange)
{
    const CNormalEditPage& page = pSheet->m_pageEdit;
    EditPageValues v;
    v.nDataType = page.m_nDataType < 0 ? GetDataType() : page.m_nDataType;
    v.sDefault = page.m_sDefault;
    v.sMask = page.m_sMask;
    v.bMultiLine = page.m_bMultiLine;
    v.bPassword = page.m_bPassword;
    v.bAutoVScroll = page.m_bAutoVScroll;
    v.bAutoHScroll = page.m_bAutoHScroll;
    v.bWantReturn = page.m_bAcceptEnter;
    v.bNumeric = page.m_bNumeric;
    v.bUpperCase = page.m_bUpperCase;
    v.bCurrency = page.m_bCurrencyLook;
    v.bThousands = page.m_bThousands;
    ApplyEditPage(v, pChange);
    if (!pChange)
        ApplyCodeMap(pSheet->m_pageCode.m_mapCode);
}
