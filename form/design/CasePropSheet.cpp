// The cell property sheet's three pages: their data exchange, the change
// bits each edit sets, the shared colour dialog and the name check.
#include "CasePropSheet.h"

#include "CommonDialogs.h"
#include "CustomColors.h"
#include "DesignResourcesInt.h"
#include "FormDesignRes.h"
#include "MxCommCtrl.h"
#include "TableCtrl.h"

namespace {

// The special-property command the general page's button posts to the form.
constexpr UINT kSpecialSheetCommand = 32794;

// Ties a control to the bit its edits set in the change record. BitOf scans tables of these pairs,
// so a control that is missing from its table changes the sheet without being recorded.
struct EditBit
{
    int nID;
    DWORD dwBit;
};

// Edits looked up when EN_CHANGE arrives. The content edit has no entry, so typing there sets no
// bit.
const EditBit kNormalEdits[] = {
    {IDC_CASE_WLEFT, CASENORM_WLEFT},
    {IDC_CASE_WTOP, CASENORM_WTOP},
    {IDC_CASE_WRIGHT, CASENORM_WRIGHT},
    {IDC_CASE_WBOTTOM, CASENORM_WBOTTOM},
    {IDC_CASE_WOBL45, CASENORM_WOBL45},
    {IDC_CASE_WOBL135, CASENORM_WOBL135},
    {IDC_CASE_NAME, CASENORM_NAME},
    {IDC_CASE_ORDER, CASENORM_ORDER},
};

// Holds a pointer to member, so that one handler can read and write the right colour of the page
// for whichever button was pressed.
struct ColorButton
{
    int nID;
    COLORREF CCasePropNormal::*pColor;
    DWORD dwBit;
};

const ColorButton kColorButtons[] = {
    {IDC_CASE_BACK, &CCasePropNormal::m_crBack, CASENORM_BACK},
    {IDC_CASE_CLEFT, &CCasePropNormal::m_crLeft, CASENORM_CLEFT},
    {IDC_CASE_CTOP, &CCasePropNormal::m_crTop, CASENORM_CTOP},
    {IDC_CASE_CRIGHT, &CCasePropNormal::m_crRight, CASENORM_CRIGHT},
    {IDC_CASE_CBOTTOM, &CCasePropNormal::m_crBottom, CASENORM_CBOTTOM},
    {IDC_CASE_COBL45, &CCasePropNormal::m_crOblique45, CASENORM_COBL45},
    {IDC_CASE_COBL135, &CCasePropNormal::m_crOblique135, CASENORM_COBL135},
};

// The width edits, top to bottom, with the colour of their line.
struct WidthEdit
{
    int nID;
    COLORREF CCasePropNormal::*pColor;
};

// The order matters: OnInitDialog pairs entry i with the spin button IDC_CASE_SPIN_LEFT + i. It is
// not the order of kWidths further down, where entry 1 is the right line and not the top one.
const WidthEdit kWidthEdits[] = {
    {IDC_CASE_WLEFT, &CCasePropNormal::m_crLeft},
    {IDC_CASE_WTOP, &CCasePropNormal::m_crTop},
    {IDC_CASE_WRIGHT, &CCasePropNormal::m_crRight},
    {IDC_CASE_WBOTTOM, &CCasePropNormal::m_crBottom},
    {IDC_CASE_WOBL45, &CCasePropNormal::m_crOblique45},
    {IDC_CASE_WOBL135, &CCasePropNormal::m_crOblique135},
};

// Only boxes with an entry here are recorded on a click. The hidden-colour button is a push button
// with its own branch in OnCommand.
const EditBit kOptionBoxes[] = {
    {IDC_OPT_READONLY, CASEOPT_READONLY},
    {IDC_OPT_FOCUSRECT, CASEOPT_FOCUSRECT},
    {IDC_OPT_DEFAULT, CASEOPT_DEFAULT},
    {IDC_OPT_RUNSCRIPT, CASEOPT_RUNSCRIPT},
    {IDC_OPT_LENLIMIT, CASEOPT_LENLIMIT},
    {IDC_OPT_VALIDATE, CASEOPT_VALIDATE},
    {IDC_OPT_INVISIBLE, CASEOPT_INVISIBLE},
    {IDC_OPT_SHOWTIP, CASEOPT_SHOWTIP},
    {IDC_OPT_NOFOCUS, CASEOPT_NOFOCUS},
    {IDC_OPT_3D, CASEOPT_3D},
    {IDC_OPT_FITRECT, CASEOPT_FITRECT},
};
const EditBit kOptionEdits[] = {
    {IDC_OPT_MAXLEN, CASEOPT_MAXLEN}, {IDC_OPT_MINLEN, CASEOPT_MINLEN}, {IDC_OPT_TIPTEXT, CASEOPT_TIPTEXT}};

const EditBit kPrintBoxes[] = {
    {IDC_PRN_BORDER, CASEPRN_BORDER}, {IDC_PRN_CONTENT, CASEPRN_CONTENT}, {IDC_PRN_CHECK, CASEPRN_CHECK}, {IDC_PRN_BACK, CASEPRN_BACK}};
const EditBit kPrintEdits[] = {
    {IDC_PRN_OFFX, CASEPRN_OFFX}, {IDC_PRN_OFFY, CASEPRN_OFFY}, {IDC_PRN_RATIOX, CASEPRN_RATIOX}, {IDC_PRN_RATIOY, CASEPRN_RATIOY}};

// The bit of a control in a table, 0 when it has none.
template <size_t N>
DWORD BitOf(const EditBit (&table)[N], int nID)
{
    for (const EditBit& e : table)
        if (e.nID == nID)
            return e.dwBit;
    // Zero works as "not found" because each entry carries a nonzero bit; callers test the result
    // before marking.
    return 0;
}

// Fills a combo from consecutive strings, at most nMax, to the first missing one.
void FillFromStrings(CComboBox& combo, UINT nFirst, int nMax)
{
    // Stopping at a gap, rather than skipping it, keeps entry i equal to string nFirst + i. The
    // pages store the combo index itself as the value, so a skipped string would shift the meaning
    // of the later ones.
    for (int i = 0; i < nMax; ++i) {
        const CString s = mxform::DesignString(nFirst + static_cast<UINT>(i));
        if (s.IsEmpty())
            break;
        combo.AddString(s);
    }
}

// Gives null when the page sits in a sheet of another class. The pages then still work but record
// nothing, as their marking code tests m_pSheet.
CCasePropSheet* SheetOf(CPropertyPage* pPage) { return dynamic_cast<CCasePropSheet*>(pPage->GetSheet()); }

}  // namespace

// ---- content edit ----

LRESULT CCaseContentEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The edit handles the key first. Esc is then posted, not sent, so the page gets it only after
    // this call has returned and the edit is no longer busy with the message.
    const LRESULT r = CEdit::WindowProc(message, wParam, lParam);
    if (message == WM_KEYDOWN && wParam == VK_ESCAPE && m_hPage)
        ::PostMessage(m_hPage, WM_KEYDOWN, wParam, lParam);
    return r;
}

// ---- general page ----

IMPLEMENT_DYNAMIC(CCasePropNormal, CPropertyPage)

BEGIN_MESSAGE_MAP(CCasePropNormal, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CCasePropNormal::CCasePropNormal() : CPropertyPage(IDD_CASE_NORMAL)
{
    // For a page held by CCasePropSheet this runs after EnsureDesignResources, because the sheet's
    // base class is initialised before its page members.
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_CASE_NORMAL);
}

// Records an edit in two words: the page word says that the page was touched, the page's own word
// says which items. Typing a left width sets 0x01 in word 0 and 0x40 in word 1. While the page is
// being filled nothing is recorded, since setting control texts raises EN_CHANGE just as typing
// does. A call with 0 marks the page alone.
void CCasePropNormal::Mark(DWORD dwBits)
{
    if (m_bFilling || !m_pSheet)
        return;
    m_pSheet->m_dwChange[CASECHG_PAGES] |= CASEPAGE_NORMAL;
    m_pSheet->m_dwChange[CASECHG_NORMAL] |= dwBits;
}

// The filling flag spans the whole method, because the base call and the spin buttons both write
// to the edits. Clearing it earlier would record the initial values as the user's changes.
BOOL CCasePropNormal::OnInitDialog()
{
    m_bFilling = TRUE;
    m_pSheet = SheetOf(this);
    // Kept before anything can be typed; OnKillActive compares with it to tell a new name from the
    // cell's own.
    m_sFilledName = m_sName;
    CPropertyPage::OnInitDialog();  // binds the combos, shows the values
    for (int i = 0; i < 6; ++i) {
        auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_CASE_SPIN_LEFT + i));
        CWnd* pEdit = GetDlgItem(kWidthEdits[i].nID);
        if (!pSpin || !pEdit)
            continue;
        // The same 0 to 15 that DoDataExchange enforces for typed widths; change both together.
        pSpin->SendMessage(UDM_SETRANGE32, 0, 15);
        pSpin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(pEdit->m_hWnd));
        // The spin starts from the number already shown in its edit; otherwise the first click
        // would step from the spin's own position instead of the cell's width.
        pSpin->SendMessage(UDM_SETPOS32, 0, static_cast<LPARAM>(GetDlgItemInt(kWidthEdits[i].nID, nullptr, FALSE)));
    }
    // A name and an order number belong to a single cell, so they can't be edited for several at
    // once.
    if (m_pSheet && m_pSheet->m_bMultiple) {
        GetDlgItem(IDC_CASE_NAME)->EnableWindow(FALSE);
        GetDlgItem(IDC_CASE_ORDER)->EnableWindow(FALSE);
    }
    FillFromStrings(m_cbHAlign, IDS_HALIGN_FIRST, 3);
    FillFromStrings(m_cbVAlign, IDS_VALIGN_FIRST, 3);
    FillFromStrings(m_cbKind, IDS_KIND_FIRST, 10);
    // The base OnInitDialog ran its data exchange while the lists were still empty, so it could
    // not select anything. The members still hold the indices and are applied again now that the
    // entries exist. An index of -1 leaves the combo without a selection.
    m_cbHAlign.SetCurSel(m_nHAlign);
    m_cbVAlign.SetCurSel(m_nVAlign);
    m_cbKind.SetCurSel(m_nKind);
    if (CWnd* pContent = GetDlgItem(IDC_CASE_CONTENT)) {
        // Set before subclassing, so the edit knows where to post Esc from its first message on.
        m_editContent.m_hPage = m_hWnd;
        m_editContent.SubclassWindow(pContent->m_hWnd);
    }
    m_bFilling = FALSE;
    return TRUE;
}

// Runs in both directions: members to controls when the page opens, controls to members when it is
// left. Each DDV check must directly follow the DDX call of its control, because a failed check
// puts the focus on the control exchanged last. Fonts and colours are not exchanged here; their
// buttons write the members directly.
void CCasePropNormal::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_CASE_KIND, m_cbKind);
    DDX_Control(pDX, IDC_CASE_VALIGN, m_cbVAlign);
    DDX_Control(pDX, IDC_CASE_HALIGN, m_cbHAlign);
    DDX_Text(pDX, IDC_CASE_WLEFT, m_nLeftWidth);
    DDV_MinMaxInt(pDX, m_nLeftWidth, 0, 15);
    DDX_Text(pDX, IDC_CASE_NAME, m_sName);
    DDV_MaxChars(pDX, m_sName, 64);
    DDX_CBIndex(pDX, IDC_CASE_HALIGN, m_nHAlign);
    DDX_Text(pDX, IDC_CASE_ORDER, m_nOrder);
    DDV_MinMaxInt(pDX, m_nOrder, 0, 30000);
    DDX_Text(pDX, IDC_CASE_WBOTTOM, m_nBottomWidth);
    DDV_MinMaxInt(pDX, m_nBottomWidth, 0, 15);
    DDX_Text(pDX, IDC_CASE_WOBL135, m_nOblique135Width);
    DDV_MinMaxInt(pDX, m_nOblique135Width, 0, 15);
    DDX_Text(pDX, IDC_CASE_WOBL45, m_nOblique45Width);
    DDV_MinMaxInt(pDX, m_nOblique45Width, 0, 15);
    DDX_Text(pDX, IDC_CASE_WRIGHT, m_nRightWidth);
    DDV_MinMaxInt(pDX, m_nRightWidth, 0, 15);
    DDX_Text(pDX, IDC_CASE_WTOP, m_nTopWidth);
    DDV_MinMaxInt(pDX, m_nTopWidth, 0, 15);
    DDX_CBIndex(pDX, IDC_CASE_VALIGN, m_nVAlign);
    DDX_Text(pDX, IDC_CASE_CONTENT, m_sContent);
    DDX_CBIndex(pDX, IDC_CASE_KIND, m_nKind);
}

// Sorts notifications by code and then by control. Edits and combos are recorded and still go on
// to the base class, while the font, special and colour buttons are finished here and return TRUE.
BOOL CCasePropNormal::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == EN_CHANGE) {
        if (const DWORD bit = BitOf(kNormalEdits, nID))
            Mark(bit);
    } else if (nCode == CBN_SELCHANGE && (nID == IDC_CASE_HALIGN || nID == IDC_CASE_VALIGN || nID == IDC_CASE_KIND)) {
        OnComboChange(static_cast<UINT>(nID));
    } else if (nCode == BN_CLICKED) {
        if (nID == IDC_CASE_FONT) {
            OnFontButton();
            return TRUE;
        }
        if (nID == IDC_CASE_SPECIAL) {
            if (m_pSheet) {
                // OK is pressed first so that the edits made so far are taken over. The command
                // for the form is posted, so it is handled after this handler has returned and not
                // from inside the page.
                m_pSheet->PressButton(PSBTN_OK);
                if (m_pSheet->m_pCtrl && m_pSheet->m_pCtrl->m_hWnd)
                    ::PostMessage(m_pSheet->m_pCtrl->m_hWnd, WM_COMMAND, kSpecialSheetCommand, 0);
            }
            return TRUE;
        }
        for (const ColorButton& b : kColorButtons)
            if (b.nID == nID) {
                OnColorButton(static_cast<UINT>(nID));
                return TRUE;
            }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

void CCasePropNormal::OnComboChange(UINT nID)
{
    if (m_bFilling)
        return;
    // The combo and its member are chosen by the same test, so they stay a pair; an id that is
    // neither alignment means the kind.
    CComboBox& combo = nID == IDC_CASE_HALIGN ? m_cbHAlign : nID == IDC_CASE_VALIGN ? m_cbVAlign
                                                                                    : m_cbKind;
    int& stored = nID == IDC_CASE_HALIGN ? m_nHAlign : nID == IDC_CASE_VALIGN ? m_nVAlign
                                                                              : m_nKind;
    const int sel = combo.GetCurSel();
    if (sel == stored)
        return;  // the entry shown was chosen again
    // Stored at once, not only when the page is left, so that the next selection is compared with
    // the latest one.
    stored = sel;
    if (nID == IDC_CASE_KIND) {
        // The kind has a word of its own in the record. Mark(0) therefore flags only the page, and
        // the kind bit is set separately for ChangedKind to find.
        Mark(0);
        if (m_pSheet)
            m_pSheet->m_dwChange[CASECHG_KIND] |= CASEKIND_CHANGED;
    } else {
        Mark(nID == IDC_CASE_HALIGN ? CASENORM_HALIGN : CASENORM_VALIGN);
    }
}

// Finds the button's entry and edits the colour through its member pointer. OK marks the bit even
// if the same colour was picked again; Cancel leaves colour and record as they were.
void CCasePropNormal::OnColorButton(UINT nID)
{
    for (const ColorButton& b : kColorButtons) {
        if (b.nID != static_cast<int>(nID))
            continue;
        COLORREF color = this->*b.pColor;
        if (mxform::ChooseSharedColor(this, color)) {
            this->*b.pColor = color;
            Mark(b.dwBit);
        }
        Invalidate();
        return;
    }
}

void CCasePropNormal::OnFontButton()
{
    // CF_INITTOLOGFONTSTRUCT makes the dialog open with the cell's present font, and CF_EFFECTS
    // adds the colour choice, which starts from m_crText through rgbColors.
    CFontDialog dlg(&m_lfFont, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT, nullptr, this);
    dlg.m_cf.rgbColors = m_crText;
    if (dlg.DoModal() != IDOK)
        return;
    dlg.GetCurrentFont(&m_lfFont);
    m_crText = dlg.GetColor();
    // One bit covers both results, so for several cells the font and the text colour are recorded
    // together.
    Mark(CASENORM_FONT);
}

// Draws the number in each width edit in the colour of its line: with m_crLeft at RGB(255, 0, 0)
// the left width appears in red. The base class's brush is returned unchanged, so the background
// stays as it was.
HBRUSH CCasePropNormal::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pDC)
        for (const WidthEdit& w : kWidthEdits)
            if (pWnd->GetDlgCtrlID() == w.nID)
                pDC->SetTextColor(this->*w.pColor);
    return hBrush;
}

BOOL CCasePropNormal::OnKillActive()
{
    // The base call moves the controls into the members and fails on invalid input. It has to come
    // first, or the name test below would look at the name from before the edit.
    if (!CPropertyPage::OnKillActive())
        return FALSE;
    // The cell keeps its own name; only a different one must be free. A
    // change of letter case only is no new name, as names ignore case.
    if (m_sName.CompareNoCase(m_sFilledName) != 0 && m_pSheet && !m_pSheet->CheckName()) {
        // FALSE keeps this page active, so the focus goes to the field that has to be corrected.
        if (CWnd* pName = GetDlgItem(IDC_CASE_NAME))
            pName->SetFocus();
        return FALSE;
    }
    return TRUE;
}

// ---- options page ----

IMPLEMENT_DYNAMIC(CCasePropOption, CPropertyPage)

BEGIN_MESSAGE_MAP(CCasePropOption, CPropertyPage)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CCasePropOption::CCasePropOption() : CPropertyPage(IDD_CASE_OPTION)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_CASE_OPTION);
}

// Works as on the general page, with the options page's bit and word: ticking the read-only box
// sets 0x08 in word 0 and 0x20 in word 3.
void CCasePropOption::Mark(DWORD dwBits)
{
    if (m_bFilling || !m_pSheet)
        return;
    m_pSheet->m_dwChange[CASECHG_PAGES] |= CASEPAGE_OPTION;
    m_pSheet->m_dwChange[CASECHG_OPTION] |= dwBits;
}

// Brings the two dependent controls in line with their boxes. The tip text is made read-only
// rather than disabled, so it can still be selected and copied while tips are off.
void CCasePropOption::EnableDependents()
{
    if (CWnd* pTip = GetDlgItem(IDC_OPT_TIPTEXT))
        pTip->SendMessage(EM_SETREADONLY, IsDlgButtonChecked(IDC_OPT_SHOWTIP) ? FALSE : TRUE);
    if (CWnd* pButton = GetDlgItem(IDC_OPT_HIDDEN))
        pButton->EnableWindow(IsDlgButtonChecked(IDC_OPT_INVISIBLE) ? TRUE : FALSE);
}

BOOL CCasePropOption::OnInitDialog()
{
    m_bFilling = TRUE;
    m_pSheet = SheetOf(this);
    CPropertyPage::OnInitDialog();
    // Must follow the base call, which sets the check boxes this reads.
    EnableDependents();
    m_bFilling = FALSE;
    return TRUE;
}

void CCasePropOption::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_OPT_MAXLEN, m_nMaxLength);
    DDX_Text(pDX, IDC_OPT_MINLEN, m_nMinLength);
    DDX_Check(pDX, IDC_OPT_READONLY, m_bReadOnly);
    DDX_Check(pDX, IDC_OPT_FOCUSRECT, m_bFocusRect);
    DDX_Check(pDX, IDC_OPT_DEFAULT, m_bDefaultValid);
    DDX_Check(pDX, IDC_OPT_RUNSCRIPT, m_bRunScript);
    DDX_Check(pDX, IDC_OPT_LENLIMIT, m_bLengthLimit);
    DDX_Check(pDX, IDC_OPT_VALIDATE, m_bValidate);
    DDX_Check(pDX, IDC_OPT_INVISIBLE, m_bInvisible);
    DDX_Check(pDX, IDC_OPT_SHOWTIP, m_bShowTip);
    DDX_Text(pDX, IDC_OPT_TIPTEXT, m_sTipText);
    DDX_Check(pDX, IDC_OPT_NOFOCUS, m_bNoFocus);
    DDX_Check(pDX, IDC_OPT_3D, m_b3DBorder);
    DDX_Check(pDX, IDC_OPT_FITRECT, m_bFitRect);
}

BOOL CCasePropOption::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == EN_CHANGE) {
        if (const DWORD bit = BitOf(kOptionEdits, nID))
            Mark(bit);
    } else if (nCode == BN_CLICKED) {
        if (nID == IDC_OPT_HIDDEN) {
            // Works on a copy, so m_crHidden changes only after OK. The swatch is then
            // invalidated, and its repaint picks up the new colour in OnCtlColor.
            COLORREF color = m_crHidden;
            if (mxform::ChooseSharedColor(this, color)) {
                m_crHidden = color;
                Mark(CASEOPT_HIDDENCOLOR);
                if (CWnd* pSwatch = GetDlgItem(IDC_OPT_SWATCH))
                    pSwatch->Invalidate();
            }
            return TRUE;
        }
        if (const DWORD bit = BitOf(kOptionBoxes, nID)) {
            Mark(bit);
            // Only these two boxes control the state of another control.
            if (nID == IDC_OPT_SHOWTIP || nID == IDC_OPT_INVISIBLE)
                EnableDependents();
        }
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

HBRUSH CCasePropOption::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
    if (pWnd && pWnd->GetDlgCtrlID() == IDC_OPT_SWATCH) {
        // The brush is a member because Windows goes on using the returned handle after this
        // method ends; a local brush would be destroyed too early. It is rebuilt on each call to
        // follow m_crHidden, and the old one is deleted first to free its GDI handle.
        m_brSwatch.DeleteObject();
        m_brSwatch.CreateSolidBrush(m_crHidden);
        if (pDC) {
            CRect rc;
            pWnd->GetClientRect(&rc);
            pDC->FillRect(&rc, &m_brSwatch);
            pDC->SetBkColor(m_crHidden);
        }
        return static_cast<HBRUSH>(m_brSwatch.GetSafeHandle());
    }
    return hBrush;
}

// ---- print page ----

IMPLEMENT_DYNAMIC(CCasePropPrint, CPropertyPage)

CCasePropPrint::CCasePropPrint() : CPropertyPage(IDD_CASE_PRINT)
{
    m_lpDialogTemplate = mxform::DesignTemplate(IDD_CASE_PRINT);
}

BOOL CCasePropPrint::OnInitDialog()
{
    // Filling the offset and ratio edits raises EN_CHANGE, which OnCommand ignores while this is
    // set.
    m_bFilling = TRUE;
    m_pSheet = SheetOf(this);
    CPropertyPage::OnInitDialog();
    m_bFilling = FALSE;
    return TRUE;
}

void CCasePropPrint::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PRN_OFFX, m_nOffsetX);
    DDX_Text(pDX, IDC_PRN_OFFY, m_nOffsetY);
    DDX_Text(pDX, IDC_PRN_RATIOX, m_fRatioX);
    DDX_Text(pDX, IDC_PRN_RATIOY, m_fRatioY);
    DDX_Check(pDX, IDC_PRN_BORDER, m_bPrintBorder);
    DDX_Check(pDX, IDC_PRN_CONTENT, m_bPrintContent);
    DDX_Check(pDX, IDC_PRN_CHECK, m_bPrintCheck);
    DDX_Check(pDX, IDC_PRN_BACK, m_bPrintBack);
}

BOOL CCasePropPrint::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // Edits and boxes have separate tables, so a notification counts only when it fits the type of
    // control: a focus change in an edit leaves the bit at 0.
    DWORD bit = 0;
    if (nCode == EN_CHANGE)
        bit = BitOf(kPrintEdits, nID);
    else if (nCode == BN_CLICKED)
        bit = BitOf(kPrintBoxes, nID);
    // The same conditions as in Mark on the other pages. Ticking the border box sets 0x20 in word
    // 0 and 0x10 in word 5.
    if (bit && !m_bFilling && m_pSheet) {
        m_pSheet->m_dwChange[CASECHG_PAGES] |= CASEPAGE_PRINT;
        m_pSheet->m_dwChange[CASECHG_PRINT] |= bit;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// ---- the sheet ----

IMPLEMENT_DYNAMIC(CCasePropSheet, CPropertySheet)

CCasePropSheet::CCasePropSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet((mxform::EnsureDesignResources(), nIDCaption), pParentWnd, iSelectPage)
{
    // The order gives the page indices that iSelectPage refers to: 0 general, 1 options, 2 print.
    // The pages are members of the sheet, so they live as long as it does.
    AddPage(&m_pageNormal);
    AddPage(&m_pageOption);
    AddPage(&m_pagePrint);
}

// Reads the name from the page, not the sheet's own m_sName, which gets the new text only after
// OK. Without a form there is nothing to compare with, and any name passes.
BOOL CCasePropSheet::CheckName()
{
    if (!m_pCtrl)
        return TRUE;
    return m_pCtrl->CheckNameAndOrder(m_pageNormal.m_sName, 0, TRUE);
}

// Meaningful only after PagesToValues, which brings the chosen kind into m_byKind. The bit stays
// set if the user returns to the first kind, so the result can equal a cell's present kind;
// ApplyTo allows for that.
int CCasePropSheet::ChangedKind() const
{
    return (m_dwChange[CASECHG_KIND] & CASEKIND_CHANGED) ? static_cast<int>(m_byKind) : -1;
}

// Only the first cell supplies the values shown, whatever the others hold. An empty list leaves
// the sheet's values as they are.
void CCasePropSheet::FillFrom(const std::vector<CTableCell*>& cells)
{
    m_bMultiple = cells.size() > 1 ? TRUE : FALSE;
    if (!cells.empty())
        cells.front()->FillSheet(this);
}

// Takes the pointers by reference, because converting a cell puts a new object in its place and
// the caller's list must follow. With cells of kinds 1, 2 and 2 and the chosen kind 2, only the
// first is replaced, but all three take the values.
void CCasePropSheet::ApplyTo(std::vector<CTableCell*>& cells)
{
    const int kind = ChangedKind();
    for (CTableCell*& pCell : cells) {
        if (kind >= 0 && kind != pCell->m_byKind) {
            // When the conversion gives null the old cell stays in the list and still receives the
            // values below.
            if (CTableCell* pNew = CTableCell::ConvertKind(*pCell, static_cast<BYTE>(kind), 0)) {
                // The form swaps the cells in its own data; without a form the old cell is deleted
                // here. Either way, use only the pointer in the list afterwards.
                if (m_pCtrl)
                    m_pCtrl->ReplaceCell(pCell, pNew);
                else
                    delete pCell;
                pCell = pNew;
            }
        }
        // Comes after the conversion, so the values go to the cell that remains.
        pCell->ApplySheet(this, ChangeRecord());
    }
}

INT_PTR CCasePropSheet::DoModal()
{
    // The pages have to be filled before their windows exist, since each one shows its members as
    // it opens. After Cancel the sheet's values stay as they were, and the next run overwrites
    // what is left in the pages.
    ValuesToPages();
    const INT_PTR result = CPropertySheet::DoModal();
    if (result == IDOK)
        PagesToValues();
    return result;
}

namespace {

// The page members of the six frame lines in the values' order (left, right,
// top, bottom, oblique 45, oblique 135).
int CCasePropNormal::*const kWidths[6] = {&CCasePropNormal::m_nLeftWidth, &CCasePropNormal::m_nRightWidth,
                                          &CCasePropNormal::m_nTopWidth, &CCasePropNormal::m_nBottomWidth,
                                          &CCasePropNormal::m_nOblique45Width, &CCasePropNormal::m_nOblique135Width};
// Runs parallel to kWidths: one index means the same line in both arrays, and in m_nWidth and
// m_crFrame of the values.
COLORREF CCasePropNormal::*const kColors[6] = {&CCasePropNormal::m_crLeft, &CCasePropNormal::m_crRight,
                                               &CCasePropNormal::m_crTop, &CCasePropNormal::m_crBottom,
                                               &CCasePropNormal::m_crOblique45, &CCasePropNormal::m_crOblique135};
// The options page's boxes in the values' option order (1-7, 12, 13, 15, 18).
int CCasePropOption::*const kOptions[11] = {
    &CCasePropOption::m_bReadOnly, &CCasePropOption::m_bFocusRect, &CCasePropOption::m_bDefaultValid,
    &CCasePropOption::m_bRunScript, &CCasePropOption::m_bLengthLimit, &CCasePropOption::m_bValidate,
    &CCasePropOption::m_bInvisible, &CCasePropOption::m_bShowTip, &CCasePropOption::m_bNoFocus,
    &CCasePropOption::m_b3DBorder, &CCasePropOption::m_bFitRect};
int CCasePropPrint::*const kPrints[4] = {&CCasePropPrint::m_bPrintBorder, &CCasePropPrint::m_bPrintContent,
                                         &CCasePropPrint::m_bPrintCheck, &CCasePropPrint::m_bPrintBack};

}  // namespace

void CCasePropSheet::ValuesToPages()
{
    CCasePropNormal& n = m_pageNormal;
    n.m_nKind = m_byKind;
    n.m_sName = m_sName;
    n.m_sContent = m_sContent;
    n.m_nOrder = m_nOrder;
    n.m_nHAlign = m_byHAlign;
    n.m_nVAlign = m_byVAlign;
    n.m_lfFont = m_lfFont;
    n.m_crBack = m_crBack;
    n.m_crText = m_crText;
    for (int i = 0; i < 6; ++i) {
        // Index 1, for example, copies m_nWidth[1] to m_nRightWidth and m_crFrame[1] to m_crRight.
        n.*kWidths[i] = m_nWidth[i];
        n.*kColors[i] = m_crFrame[i];
    }
    CCasePropOption& o = m_pageOption;
    // Reduced to 0 or 1 because the members feed DDX_Check, where 2 means the undetermined state.
    for (int i = 0; i < 11; ++i)
        o.*kOptions[i] = m_bOption[i] ? 1 : 0;
    o.m_nMinLength = m_nMinLength;
    o.m_nMaxLength = m_nMaxLength;
    o.m_crHidden = m_crHidden;
    o.m_sTipText = m_sTipText;
    CCasePropPrint& p = m_pagePrint;
    p.m_nOffsetX = m_nPrintOffsetX;
    p.m_nOffsetY = m_nPrintOffsetY;
    p.m_fRatioX = m_fPrintRatioX;
    p.m_fRatioY = m_fPrintRatioY;
    for (int i = 0; i < 4; ++i)
        p.*kPrints[i] = m_bPrint[i] ? 1 : 0;
}

// The reverse of ValuesToPages; a value added to one must be added to the other. A page that was
// never opened still holds what ValuesToPages gave it, so its values come back unchanged.
void CCasePropSheet::PagesToValues()
{
    const CCasePropNormal& n = m_pageNormal;
    // A combo without a selection gives -1, which would become 255 as a byte. The earlier value is
    // kept instead, here and for both alignments.
    if (n.m_nKind >= 0)
        m_byKind = static_cast<BYTE>(n.m_nKind);
    m_sName = n.m_sName;
    m_sContent = n.m_sContent;
    m_nOrder = n.m_nOrder;
    if (n.m_nHAlign >= 0)
        m_byHAlign = static_cast<BYTE>(n.m_nHAlign);
    if (n.m_nVAlign >= 0)
        m_byVAlign = static_cast<BYTE>(n.m_nVAlign);
    m_lfFont = n.m_lfFont;
    m_crBack = n.m_crBack;
    m_crText = n.m_crText;
    for (int i = 0; i < 6; ++i) {
        m_nWidth[i] = n.*kWidths[i];
        m_crFrame[i] = n.*kColors[i];
    }
    const CCasePropOption& o = m_pageOption;
    for (int i = 0; i < 11; ++i)
        m_bOption[i] = o.*kOptions[i] ? TRUE : FALSE;
    m_nMinLength = o.m_nMinLength;
    m_nMaxLength = o.m_nMaxLength;
    m_crHidden = o.m_crHidden;
    m_sTipText = o.m_sTipText;
    const CCasePropPrint& p = m_pagePrint;
    m_nPrintOffsetX = p.m_nOffsetX;
    m_nPrintOffsetY = p.m_nOffsetY;
    m_fPrintRatioX = p.m_fRatioX;
    m_fPrintRatioY = p.m_fRatioY;
    for (int i = 0; i < 4; ++i)
        m_bPrint[i] = p.*kPrints[i] ? TRUE : FALSE;
}
