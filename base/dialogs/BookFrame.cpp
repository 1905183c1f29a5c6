// The shared bodies of the book windows and their condition dialogs.
#include "BookFrame.h"

#include "BaseCommands.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NeedBitmap.h"
#include "MxCodePage.h"
#include "MxLibrary.h"
#include "OleDateTime.h"
#include "SheetConventions.h"
#include "UiResource.h"
#include "WinApp.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// The name is compared byte for byte, with letter case. A null or unknown name gives the first
// format, so a row needs at least one entry in pFormats.
const CBookFormat& CBookRow::Format(const char* pszName) const
{
    for (int i = 0; pszName && i < nFormats; ++i)
        if (std::strcmp(pFormats[i].Name(), pszName) == 0)
            return pFormats[i];
    return pFormats[0];
}

// The same search as Format, giving the position. 0 means either the first format or a name not
// found; a caller that must tell them apart has to compare the name itself.
int CBookRow::FormatIndex(const char* pszName) const
{
    for (int i = 0; pszName && i < nFormats; ++i)
        if (std::strcmp(pFormats[i].Name(), pszName) == 0)
            return i;
    return 0;
}

BEGIN_MESSAGE_MAP(CBookWindow, CMxResultDialog)
ON_COMMAND(ID_MXCMD_QUERY, OnMenuQuery)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(50012, OnMenuSearch)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
END_MESSAGE_MAP()

CBookWindow::CBookWindow(const CBookRow& row, CWnd* pParent, UINT nBackground)
    : CMxResultDialog(row.nTemplate, pParent), CProcess(this), m_row(row)
{
    SetResultClose({.bHide = row.bHideOnClose, .nModalResult = IDOK, .bTakeData = true});
    if (nBackground) {
        // The painters must be registered before the load below asks for a background by its id,
        // since 191 and 192 are drawn in code.
        RegisterBookBackgrounds();
        m_pBackground = std::make_unique<CNeedBitmap>(nullptr);
        m_pBackground->LoadBkGroundBitmap(nBackground);
    }
}

// Defined here because deleting through the unique_ptr needs the complete CNeedBitmap, which this
// file includes.
CBookWindow::~CBookWindow() = default;

void CBookWindow::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    // A row with sheet id 0 has no sheet: m_vcf then stays without a window, which is why the
    // other methods test GetSafeHwnd before using it.
    if (m_row.nSheetId)
        DDX_Control(pDX, static_cast<int>(m_row.nSheetId), m_vcf);
}

BOOL CBookWindow::OnInitDialog()
{
    CMxResultDialog::OnInitDialog();
    ProcessInitDialog();
    // The bars are drawn from local copies, so the entries of the row's own tables stay unchanged
    // whatever the drawing calls do with theirs.
    std::vector<CToolBarInfo> bar(m_row.pToolBar, m_row.pToolBar + m_row.nToolBar);
    DrawAToolBar(bar.data(), static_cast<int>(bar.size()));
    std::vector<CMenuBarInfo> menu(m_row.pMenuBar, m_row.pMenuBar + m_row.nMenuBar);
    if (!menu.empty())
        DrawAMenuBar(menu.data(), static_cast<int>(menu.size()));
    PlaceSheet();
    // A book shows its own headings in its first rows: no row numbers or
    // column letters (a head with column titles shows those again).
    if (m_vcf.GetSafeHwnd())
        m_vcf.SetShowHeadings(FALSE);
    if (m_pBackground)
        m_pBackground->PerpareBkGroundBitmap(this);
    // The title check below has to follow this call, otherwise column titles set in it would be
    // missed and the headings would stay hidden.
    OnBookInit();
    // A book whose sheet columns carry titles (序时帐, 日报表) shows them as
    // its column headings; the row numbers stay off.
    if (m_vcf.GetSafeHwnd())
        for (LONG c = 1; c <= m_vcf.GetMaxCol(); ++c)
            if (!m_vcf.GetColText(c).IsEmpty()) {
                m_vcf.SetShowColHeading(TRUE);
                break;
            }
    return TRUE;
}

namespace {

// Moves a control of the window onto the frame's rectangle shrunk by 3, 8,
// 4 and the bottom inset; untouched when it is there already.
void PlaceOnFrame(CWnd& window, CWnd& control, CRect rc, int nBottomInset)
{
    // With a bottom inset of 3, a frame of (0, 0, 400, 300) gives (3, 8, 396, 297).
    rc.left += 3, rc.top += 8, rc.right -= 4, rc.bottom -= nBottomInset;
    CRect now;
    control.GetWindowRect(&now);
    window.ScreenToClient(&now);
    // PlaceSheet runs after position changes of the window, so a control already in place is left
    // alone and not moved and repainted again.
    if (now != rc)
        control.MoveWindow(&rc);
}

}  // namespace

// Works in client coordinates and can be called at any time: without a frame control it does
// nothing, and a sheet or grid that has no window yet is passed over. Both are laid on the same
// frame, the grid with a bottom inset one pixel larger.
void CBookWindow::PlaceSheet()
{
    CWnd* frame = m_row.nSheetFrame ? GetDlgItem(static_cast<int>(m_row.nSheetFrame)) : nullptr;
    if (!frame)
        return;
    CRect rc;
    frame->GetWindowRect(&rc);
    ScreenToClient(&rc);
    if (m_vcf.GetSafeHwnd())
        PlaceOnFrame(*this, m_vcf, rc, 3);
    if (CWnd* grid = FrameGrid(); grid && grid->GetSafeHwnd())
        PlaceOnFrame(*this, *grid, rc, 4);
}

void CBookWindow::SheetSettingsAfterSetup()
{
    if (!m_vcf.GetSafeHwnd())
        return;
    m_vcf.SetDisplaySwitch(kSheetDispAllowSelections, TRUE);
    m_vcf.SetDisplaySwitch(kSheetDispSetting26, FALSE);
    m_vcf.SetDisplaySwitch(kSheetDispSetting27, FALSE);
    m_vcf.SetDisplaySetting(kSheetDispSetting16, 1);
}

void CBookWindow::SheetSettingsAfterLoad()
{
    if (!m_vcf.GetSafeHwnd())
        return;
    m_vcf.SetDisplaySetting(kSheetDispSetting11, 3);
    m_vcf.SetDisplaySetting(kSheetDispSetting13, 2);
}

void CBookWindow::HeadingDragFollowsPointer(LONG x, LONG y)
{
    mx::sheet::HeadingDragFollowsPointer(m_vcf, x, y, {m_row.nMouseTop, m_row.nMouseLeft});
}

// Only the toolbar button is switched; menu entries are not touched. While there is no toolbar
// window this does nothing, and IsCommandEnabled answers FALSE for every command.
void CBookWindow::EnableCommand(UINT nID, BOOL bEnable)
{
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->EnableButton(static_cast<int>(nID), bEnable);
}

BOOL CBookWindow::IsCommandEnabled(UINT nID)
{
    return m_pToolBar && m_pToolBar->GetSafeHwnd() && m_pToolBar->IsButtonEnabled(static_cast<int>(nID));
}

LRESULT CBookWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // CProcess sees each message first. One it takes ends here with result 0, so neither the base
    // class nor the placing of the sheet below runs for it.
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
    // Done after the base class has handled the change, so the frame is measured where that
    // handling left it.
    if (message == WM_WINDOWPOSCHANGED)
        PlaceSheet();
    return r;
}

// False without a database object or a year database name, as well as when the selection itself
// fails; callers must not query after a false.
bool mx::books::SelectAccountSet() { return g_pDB && g_lpszMqZwDBName && g_pDB->DBSelect(g_lpszMqZwDBName) != 0; }

// The display is refreshed only when OnCommandQuery returns true; otherwise the book shown stays
// as it was.
void mx::books::BooksMenuQuery(CProcess& process)
{
    if (process.OnCommandQuery())
        process.RefreshDisplay();
}

void mx::books::BooksMenuHelp(CWnd& window) { window.SendMessage(WM_COMMAND, ID_HELP); }

void mx::books::BooksMenuSearch()
{
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(0, HELP_FINDER);
    else
        ::WinHelp(nullptr, nullptr, HELP_FINDER, 0);
}

// Alignment and merging act on the selection, so the range is selected first, and it stays
// selected afterwards. A single cell is not merged. The text goes into the top left cell, which
// stands for the whole merged range.
void mx::books::SheetCreateText(CVCF1& sheet, const char* pszText, LONG r1, LONG c1, LONG r2, LONG c2)
{
    sheet.SetSelection(r1, c1, r2, c2);
    sheet.SetAlignment(3, FALSE, 2, 0);
    if (r1 != r2 || c1 != c2)
        sheet.MergeSelection(TRUE);
    sheet.SetTextRC(r1, c1, pszText);
}

// Undoes SheetCreateText, and more: after the split every cell of the range, both ends included,
// is emptied, so any text that is to stay must be written again.
void mx::books::SheetCancelMerge(CVCF1& sheet, LONG r1, LONG c1, LONG r2, LONG c2)
{
    sheet.SetSelection(r1, c1, r2, c2);
    sheet.MergeSelection(FALSE);
    for (LONG r = r1; r <= r2; ++r)
        for (LONG c = c1; c <= c2; ++c)
            sheet.SetTextRC(r, c, "");
}

void CBookWindow::CreateText(const char* pszText, LONG r1, LONG c1, LONG r2, LONG c2)
{
    mx::books::SheetCreateText(m_vcf, pszText, r1, c1, r2, c2);
}

void CBookWindow::CancelMerge(LONG r1, LONG c1, LONG r2, LONG c2) { mx::books::SheetCancelMerge(m_vcf, r1, c1, r2, c2); }

void CBookWindow::OnMenuQuery() { mx::books::BooksMenuQuery(*this); }
void CBookWindow::OnMenuHelp() { mx::books::BooksMenuHelp(*this); }
void CBookWindow::OnMenuSearch() { mx::books::BooksMenuSearch(); }

void CBookQueryDialog::OnCancel()
{
    // Writes the members back over the abandoned edits while the controls still exist, before the
    // dialog ends.
    UpdateData(FALSE);
    EndDialog(IDCANCEL);
}

// Each value is kept as a string under its control id: a text as it stands, a check box as "1" or
// "0" (an undetermined one counts as "0"), a combo as its index. A combo with nothing selected
// gives "-1", which PutBackRemembered turns back into no selection.
void CBookQueryDialog::CopyRemembered()
{
    for (const CBookRemembered& r : m_rememberTable) {
        CString v;
        switch (r.kind) {
        case CBookRemembered::Text:
            GetDlgItemText(static_cast<int>(r.nID), v);
            break;
        case CBookRemembered::Check:
            v.Format("%d", IsDlgButtonChecked(static_cast<int>(r.nID)) == BST_CHECKED ? 1 : 0);
            break;
        case CBookRemembered::Selection:
            if (CWnd* w = GetDlgItem(static_cast<int>(r.nID)))
                v.Format("%d", static_cast<int>(w->SendMessage(CB_GETCURSEL)));
            break;
        }
        m_remembered[r.nID] = v;
    }
}

// A control with no stored value keeps what it shows. Selections come back by index, not by text,
// so the combos must already be filled, in the same order as when they were copied.
void CBookQueryDialog::PutBackRemembered()
{
    for (const CBookRemembered& r : m_rememberTable) {
        const auto it = m_remembered.find(r.nID);
        if (it == m_remembered.end())
            continue;
        switch (r.kind) {
        case CBookRemembered::Text:
            SetDlgItemText(static_cast<int>(r.nID), it->second);
            break;
        case CBookRemembered::Check:
            CheckDlgButton(static_cast<int>(r.nID), it->second == "1" ? BST_CHECKED : BST_UNCHECKED);
            break;
        case CBookRemembered::Selection:
            if (CWnd* w = GetDlgItem(static_cast<int>(r.nID)))
                w->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(std::atoi(it->second.GetString())));
            break;
        }
    }
}

// Both lists are emptied first, so a repeated call starts afresh. The period has a two-digit
// month: March 2024 gives "2024.03".
void CBookQueryDialog::FillMonthPair(CUsefulCombox& from, CUsefulCombox& to)
{
    CString period;
    period.Format("%04d.%02d", g_tmLogonTime.wYear, g_tmLogonTime.wMonth);
    from.ResetContent();
    to.ResetContent();
    CGetData::InitMonthCombox(&from, &to, g_tmLogonTime.wYear, period);
}

// Takes year, month and day with the same separator twice: "2024-2-29" passes, "2024-02.29" does
// not. On false, out is left unchanged; a null text counts as empty and fails.
bool ParseBookDate(const char* pszText, COleDateTime& out)
{
    const char* s = pszText ? pszText : "";
    int y = 0, m = 0, d = 0, used = 0;
    char a = 0, b = 0;
    // %n is not counted in the result, so five means that all fields were read; used then shows
    // where reading stopped, and anything after the day is refused.
    if (std::sscanf(s, "%4d%c%2d%c%2d%n", &y, &a, &m, &b, &d, &used) != 5 || s[used] != '\0' || a != b ||
        (a != '-' && a != '.' && a != '/'))
        return false;
    if (y < 1900 || y > 9999 || m < 1 || m > 12 || d < 1)
        return false;
    // The month was checked above, so DaysInMonth gets only 1 to 12. This refuses 2023-02-29 but
    // accepts 2024-02-29.
    if (d > mx::DaysInMonth(y, m))
        return false;
    out.SetDate(y, m, d);
    return true;
}

int BookMessage(CWnd* pOwner, const char* pszText, const char* pszCaption)
{
    if (pOwner && pOwner->GetSafeHwnd())
        return pOwner->MessageBox(pszText, pszCaption, MB_OK | MB_ICONINFORMATION);
    return ::MessageBox(nullptr, pszText, pszCaption, MB_OK | MB_ICONINFORMATION);
}

// Reads the selected list entry, not the edit field: text typed without a selection is ignored,
// and an empty text goes to the separator call.
CString CBookWindow::ComboCode(CComboBox& combo)
{
    CString text, code;
    const int sel = combo.GetCurSel();
    if (sel >= 0)
        combo.GetLBText(sel, text);
    CGetData::GetCode_Separator(text, code);
    return code;
}

// With nothing selected, or a blank entry, the answer is the name of the Money format.
CString CBookWindow::ComboFormat(CComboBox& combo)
{
    CString text;
    const int sel = combo.GetCurSel();
    if (sel >= 0)
        combo.GetLBText(sel, text);
    text.Trim();
    return text.IsEmpty() ? CString(mx::books::BookFormat(mx::books::EBookFormat::Money).pszName) : text;
}

// An empty code, a failed selection of the account set or a code that is not found leaves the
// combo with its old entries. Otherwise it is refilled with those formats of the row that suit the
// code's end flag, measure and exchange id, and the first one offered is selected.
void CBookWindow::FillFormatCombo(CComboBox& combo, const CString& code)
{
    if (code.IsEmpty() || !mx::books::SelectAccountSet())
        return;
    _CodeInfo** rows = nullptr;
    LONG n = 0;
    if (g_pDB->Code_GetInfo(rows, n, "sCode = " + CMqCwDB::SQLQuote(code)) == 0 && rows && n > 0) {
        const _CodeInfo& c = *rows[0];
        combo.ResetContent();
        for (int i = 0; i < m_row.nFormats; ++i)
            if (m_row.pFormats[i].OfferedFor(c.bEnd != 0, c.sMeasure[0] != '\0', c.byExchId != 0))
                combo.AddString(m_row.pFormats[i].Name());
        combo.SetCurSel(0);
    }
    // Comes last because c refers into the rows of this buffer, and is reached on a failed read
    // too.
    g_pDB->Code_ReleaseAllBuffer();
}

void CBookWindow::PaintBackground(CDC& dc)
{
    if (m_pBackground && m_pBackground->Width() > 0)
        m_pBackground->DisplayBkGround(&dc, CPoint(0, 0));
}

void CBookWindow::PaintBackgroundAbove(CDC& dc, UINT nAnchorID)
{
    CWnd* anchor = GetDlgItem(static_cast<int>(nAnchorID));
    if (!m_pBackground || m_pBackground->Width() <= 0 || !anchor)
        return;
    CRect rc;
    anchor->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The offset is taken from the anchor's current place: an anchor with its top at 120 gives
    // 112.
    m_pBackground->DisplayBkGround(&dc, CPoint(0, rc.top - 8));
}

// The control only lends its position; the text is painted on dc. The returned rectangle has the
// measured size of the text, or is empty when the control is missing or there is nothing to paint.
CRect CBookWindow::PaintText(CDC& dc, UINT nID, const CString& text, const char* face, int height, int weight,
                             COLORREF colour, bool bRight)
{
    CWnd* w = GetDlgItem(static_cast<int>(nID));
    if (!w || text.IsEmpty())
        return CRect(0, 0, 0, 0);
    CRect rc;
    w->GetWindowRect(&rc);
    ScreenToClient(&rc);
    LOGFONT lf{};
    lf.lfHeight = -height;
    lf.lfWeight = weight;
    lf.lfCharSet = 1;
    const std::string_view f(face);
    // copy writes no terminator; stopping one byte short keeps the last zero of the cleared
    // structure.
    f.copy(lf.lfFaceName, mx::CutLength(f, sizeof lf.lfFaceName - 1));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    const CPoint at(bRight ? rc.right : rc.left, rc.top);
    dc.TextOut(at.x, at.y, text);
    // Measured while the new font is still selected; the old one must then go back before the
    // local font is destroyed.
    const CSize size = dc.GetTextExtent(text);
    dc.SelectObject(old);
    return CRect(at, size);
}

namespace {

// A band shading down from a light colour, with a rule along its foot.
struct CBookBand
{
    UINT nID;
    int r, g, b;     // the top line's colour
    int dr, dg, db;  // each falls by one every so many lines
    COLORREF rule;
};

const CBookBand kBookBands[] = {
    {191, 250, 246, 240, 6, 5, 4, RGB(160, 128, 150)},
    {192, 246, 250, 240, 6, 5, 4, RGB(128, 160, 150)},
};

}  // namespace

void RegisterBookBackgrounds()
{
    // Every book window with a background calls this, but the painters are added only once.
    if (!mx::FirstCall([] {}))
        return;
    // The painter holds its own copy of the band, so it does not depend on the loop variable when
    // it is called later.
    for (const CBookBand& band : kBookBands)
        mx::ui::AddBitmapPainter(MX_THIS_MODULE(), band.nID, 1024, 64, [band](CDC& dc, int cx, int cy) {
            for (int y = 0; y < cy; ++y)
                dc.FillSolidRect(0, y, cx, 1, RGB(band.r - y / band.dr, band.g - y / band.dg, band.b - y / band.db));
            // Drawn after the shading, since it covers the bottom two lines.
            dc.FillSolidRect(0, cy - 2, cx, 2, band.rule);
        });
}
