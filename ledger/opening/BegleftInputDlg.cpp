// The opening-balance entry window: its template and tool bar, the sheet's
// preparation and deferred load, the key, edit and double-click rules, the
// typed-number filter on the in-cell editor, and the commands. Each command
// that writes runs in one transaction inside its table locks; a failure is
// rolled back, reported and followed by a reload from the database.
#include "BegleftInputDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "BaseCommands.h"
#include "BegleftBalance.h"
#include "BegleftPrint.h"
#include "BegleftSheet.h"
#include "BegleftStore.h"
#include "Controls.h"
#include "DC.h"
#include "GeneralDialog.h"
#include "GetData.h"
#include "MqCwDB.h"
#include "MxCodePage.h"
#include "MxGridControl.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "MxbaseGlobals.h"
#include "MxOnce.h"
#include "NumberFormat.h"
#include "ObjectReferenceDlg.h"
#include "SheetBook.h"
#include "SheetConventions.h"
#include "OpeningTrans.h"
#include "TableLock.h"
#include "UiResource.h"
#include "MqCwQuery.h"

using namespace mx::opening;

namespace {

// COLORREF values are 0x00bbggrr, so 0xFFFF00 is cyan, not yellow, and 0xE0FFE0 a pale green. The
// constructor builds the legend brushes from them.
constexpr LONG kAuxColour = 0xFFFF00, kParentColour = 0xE0FFE0;
// Pixels of the sheet's width not given to columns: row headings, scroll bar.
constexpr int kSheetChrome = 64;
constexpr int kLegendSquare = 9000;  // + legend id: the coloured square before each legend text

void RegisterResources()
{
    // Each constructed window comes through here; once FirstCall answers false, the template and
    // the two painters are not registered again.
    if (!mx::FirstCall([] {}))
        return;
    using D = CBegleftInputDlg;
    DLGTEMPLATEDATA d;
    d.nID = D::IDD;
    d.dwStyle |= DS_CENTER;
    d.cx = 397;
    d.cy = 267;
    d.lpszCaption = "期初余额录入";
    // Both sheets take the same rectangle, because OnInitDialog hides one of them. The owner-drawn
    // squares carry the legend text's id plus 9000, which is what OnDrawItem compares to choose a
    // brush.
    d.items = {
        DlgControl("", kLegendSquare + D::IDC_LEGEND_PARENT, "STATIC", SS_OWNERDRAW | WS_VISIBLE, 8, 30, 10, 8),
        DlgLText("非末级科目", D::IDC_LEGEND_PARENT, 20, 30, 44, 8),
        DlgControl("", kLegendSquare + D::IDC_LEGEND_LEAF, "STATIC", SS_OWNERDRAW | WS_VISIBLE, 70, 30, 10, 8),
        DlgLText("末级科目", D::IDC_LEGEND_LEAF, 82, 30, 36, 8),
        DlgControl("", kLegendSquare + D::IDC_LEGEND_AUX, "STATIC", SS_OWNERDRAW | WS_VISIBLE, 124, 30, 10, 8),
        DlgLText("辅助科目", D::IDC_LEGEND_AUX, 136, 30, 36, 8),
        DlgEditText(D::IDC_STATUS, 300, 28, 90, 12, ES_READONLY | ES_AUTOHSCROLL | WS_BORDER),
        DlgGroupBox("", D::IDC_HOLDER, 4, 42, 389, 220),
        DlgControl("", D::IDC_SHEET_JANUARY, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 6, 50, 385, 210),
        DlgControl("", D::IDC_SHEET_MIDYEAR, SHEET_CLSID_TABLE, WS_TABSTOP | WS_VISIBLE, 6, 50, 385, 210),
    };
    mx::ui::AddDialogTemplate(MX_THIS_MODULE(), d);
    // The pictures of the direction (410) and trial-balance (409) buttons, our own drawings.
    mx::ui::AddBitmapPainter(MX_THIS_MODULE(), 410, 16, 16, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
        CPen pen(PS_SOLID, 2, RGB(40, 90, 170));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(2, 5), dc.LineTo(13, 5), dc.LineTo(10, 2);
        dc.MoveTo(13, 11), dc.LineTo(2, 11), dc.LineTo(5, 14);
        // The old pen must go back before the lambda ends: GDI does not delete a pen that is still
        // selected into a device context.
        dc.SelectObject(old);
    });
    mx::ui::AddBitmapPainter(MX_THIS_MODULE(), 409, 16, 16, [](CDC& dc, int cx, int cy) {
        dc.FillSolidRect(0, 0, cx, cy, RGB(236, 233, 216));
        CPen pen(PS_SOLID, 1, RGB(120, 60, 20));
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(8, 2), dc.LineTo(8, 14);
        dc.MoveTo(2, 5), dc.LineTo(14, 5);
        dc.MoveTo(2, 5), dc.LineTo(1, 10), dc.LineTo(5, 10), dc.LineTo(2, 5);
        dc.MoveTo(14, 5), dc.LineTo(11, 10), dc.LineTo(15, 10), dc.LineTo(14, 5);
        dc.MoveTo(5, 14), dc.LineTo(12, 14);
        dc.SelectObject(old);
    });
}

// A prerequisite of a list window: a directory that must hold a row, or
// failing that its alternative.
struct CListNeed
{
    const char* szTable;
    // Null when only szTable counts.
    const char* szOrTable;
    // Shown when neither table holds a row.
    const char* szMessage;
};
struct CListNeeds
{
    EAssKind kind;
    std::vector<CListNeed> needs;
};
const std::vector<CListNeeds>& ListNeeds()
{
    // The order inside a kind matters: OpenAuxList reports the first need that fails. With Dept
    // and Person both empty, the Person list asks for departments first. A kind without an entry
    // here has no prerequisite.
    static const char* kDept = "请先定义部门目录";
    static const char* kProj = "请先定义项目大类";
    static const char* kUnit = "请先定义单位目录";
    static const std::vector<CListNeeds> t = {
        {EAssKind::Person, {{"Dept", nullptr, kDept}, {"Person", nullptr, "请先定义个人目录"}}},
        {EAssKind::Dept, {{"Dept", nullptr, kDept}}},
        {EAssKind::Proj, {{"ProjClass", nullptr, kProj}}},
        {EAssKind::DeptProj, {{"Dept", nullptr, kDept}, {"ProjClass", nullptr, kProj}}},
        {EAssKind::UnitDept, {{"EnterClass", nullptr, kUnit}, {"Dept", nullptr, kDept}}},
        {EAssKind::Unit, {{"EnterClass", "Enter", kUnit}}},
        {EAssKind::UnitProj, {{"ProjClass", nullptr, kProj}}},
    };
    return t;
}

// Whether a table holds a row; a failed read counts as none.
bool HasRows(const char* table)
{
    CString sql;
    sql.Format("SELECT COUNT(*) FROM %s", table);
    LONG n = 0;
    return MqCwQueryNumber(g_pDB, sql, n) && n > 0;
}

// A count; -1 when the read fails.
LONG Count(const char* sql)
{
    // The callers compare with 0, so the -1 of a failed read acts like a filled table:
    // PrepareSheet then goes read-only or switches the carry command off instead of allowing
    // writes on an unknown state.
    LONG n = 0;
    return MqCwQueryNumber(g_pDB, sql, n) ? n : -1;
}

// ---- the typed-number filter of the in-cell editor (one per process) ----
struct CFilterState
{
    // The editor's own window procedure, stored by OnSubclassEditor; EditFilterProc hands on to it
    // whatever it does not swallow.
    WNDPROC prev = nullptr;
    // One more than the number of characters: 1 for an empty text, 5 for "12.5".
    int nPos = 1;       // position counter
    int nPoints = 0;    // decimal points typed
    int nPointPos = 0;  // position of the point
};
CFilterState g_filter;

// The reset marker: a backspace character with lParam 20.
constexpr WPARAM kResetChar = 8;
// A backspace from the keyboard carries its scan code in the upper half of lParam, so it does not
// equal this small value.
constexpr LPARAM kResetMark = 20;

LRESULT EditFilterProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_CHAR) {
        CFilterState& f = g_filter;
        const int ch = static_cast<int>(wParam);
        // Tested before the VK_BACK branch, since VK_BACK is also 8. Returning 0 keeps the marker
        // from the editor, which would otherwise erase a character.
        if (wParam == kResetChar && lParam == kResetMark) {
            // The editor may already hold a text (the key that opened it, or
            // the cell's figure): the counter starts after it.
            char buf[64] = {};
            ::GetWindowText(hWnd, buf, sizeof buf);
            // For "12.5" this gives nPos 5, nPoints 1 and nPointPos 3; for an empty text 1, 0 and
            // 0.
            f.nPos = 1 + static_cast<int>(std::strlen(buf));
            const char* dot = std::strchr(buf, '.');
            f.nPoints = dot ? 1 : 0;
            f.nPointPos = dot ? static_cast<int>(dot - buf) + 1 : 0;
            return 0;
        }
        // Typing "12." leaves nPos at 4 and nPointPos at 3. One backspace brings nPos down to 3,
        // the two meet, and the test below clears nPoints so that a point may be typed again.
        if (ch == VK_BACK) {
            if (f.nPos > 1)
                --f.nPos;
        } else if (ch == '.') {
            // A second decimal point is swallowed before any counter moves.
            if (f.nPoints)
                return 0;
            f.nPoints = 1;
            f.nPointPos = f.nPos++;
        } else if ((ch >= '0' && ch <= '9') || ch == '-') {
            ++f.nPos;
        } else {
            // Other characters, letters and control characters alike, are dropped uncounted.
            // Messages other than WM_CHAR, such as WM_KEYDOWN, are not filtered.
            return 0;
        }
        if (f.nPoints && f.nPos == f.nPointPos)
            f.nPoints = 0;  // the point was erased
    }
    return ::CallWindowProc(g_filter.prev, hWnd, msg, wParam, lParam);
}

// The keys that open the in-cell editor.
bool IsEditKey(int key)
{
    // These are virtual-key codes; the main row's digits have the same values as the characters
    // '0' to '9'. Delete and Space type no figure but belong here, because OnKeyDownSheet opens
    // the editor for them itself.
    return (key >= '0' && key <= '9') || (key >= VK_NUMPAD0 && key <= VK_NUMPAD9) || key == VK_F2 ||
           key == VK_DELETE || key == 189 || key == 190 || key == VK_SPACE || key == VK_DECIMAL;
}

CString FindKey(CString s)
{
    // The typed text and the sheet's texts both pass through here before they are compared, so
    // leading spaces and letter case do not count, while trailing spaces do.
    s.TrimLeft(' ');
    std::string text(s.GetString());
    mx::MakeLowerAscii(text);
    return CString(text.c_str());
}

}  // namespace

namespace mx::opening {

CBegleftListTarget BegleftListTarget(CVCF1& sheet, const CBegleftLayout& L, LONG nRow)
{
    // The row's auxiliary name gives the kind, the account row it belongs to gives the code, and
    // the account's sAssBook decides whether that kind may be opened. An early return leaves bOpen
    // at its default, as on a row without an account or after a failed query.
    CBegleftListTarget t;
    const CBegleftRow row = ReadBegleftRow(sheet, L, nRow);
    const CAssKindRow& kind = AssKindByAuxName(row.strAuxName.GetString());
    t.kind = kind.kind;
    const LONG acc = BegleftAccountRow(sheet, nRow);
    if (acc <= 0)
        return t;
    t.strCode = sheet.GetTextRC(acc, 1);
    CString sql;
    sql.Format("SELECT sAssBook FROM Code WHERE lId = %d", static_cast<int>(row.lId));
    std::vector<std::string> account;
    bool bFound = false;
    if (!MqCwQueryRow(g_pDB, sql.GetString(), account, &bFound))
        return t;
    // A query that succeeds without finding the account also ends with bOpen false, and
    // OpenAuxList then opens nothing.
    t.bOpen = bFound && !account.empty() && AssOffers(kind, account[0].c_str());
    return t;
}

}  // namespace mx::opening

BEGIN_MESSAGE_MAP(CBegleftInputDlg, CMxResultDialog)
ON_WM_CLOSE()
ON_WM_CTLCOLOR()
ON_WM_DRAWITEM()
ON_MESSAGE(CBegleftInputDlg::kMsgDeferredLoad, OnDeferredLoad)
ON_MESSAGE(CBegleftInputDlg::kMsgSubclassEditor, OnSubclassEditor)
ON_COMMAND(ID_MXCMD_PRINT, OnMenuPrint)
ON_COMMAND(ID_MXCMD_PREVIEW, OnMenuPreview)
ON_COMMAND(CBegleftInputDlg::kCmdCarry, OnMenuCarry)
ON_COMMAND(CBegleftInputDlg::kCmdDirection, OnMenuDirection)
ON_COMMAND(CBegleftInputDlg::kCmdBalance, OnMenuBalance)
ON_COMMAND(ID_MXCMD_FIND, OnMenuFind)
ON_COMMAND(ID_MXCMD_HELP, OnMenuHelp)
ON_COMMAND(ID_MXCMD_EXIT, OnMenuExit)
ON_COMMAND(CBegleftInputDlg::kCmdRefurbish, OnMenuRefurbish)
END_MESSAGE_MAP()

BEGIN_EVENTSINK_MAP(CBegleftInputDlg, CMxResultDialog)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_JANUARY, kSheetEvStartEdit, OnStartEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_JANUARY, kSheetEvEndEdit, OnEndEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_JANUARY, kSheetEvCancelEdit, OnCancelEditSheet, VTS_NONE)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_JANUARY, kSheetEvKeyDown, OnKeyDownSheet, VTS_PI2 VTS_I2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_JANUARY, kSheetEvKeyPress, OnKeyPressSheet, VTS_PI2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_JANUARY, kSheetEvDblClick, OnDblClickSheet, VTS_I4 VTS_I4)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_JANUARY, kSheetEvMouseMove, OnMouseMoveSheet,
         VTS_I2 VTS_I2 VTS_I4 VTS_I4)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_MIDYEAR, kSheetEvStartEdit, OnStartEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_MIDYEAR, kSheetEvEndEdit, OnEndEditSheet, VTS_PBSTR VTS_PI2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_MIDYEAR, kSheetEvCancelEdit, OnCancelEditSheet, VTS_NONE)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_MIDYEAR, kSheetEvKeyDown, OnKeyDownSheet, VTS_PI2 VTS_I2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_MIDYEAR, kSheetEvKeyPress, OnKeyPressSheet, VTS_PI2)
ON_EVENT(CBegleftInputDlg, CBegleftInputDlg::IDC_SHEET_MIDYEAR, kSheetEvDblClick, OnDblClickMidYear, VTS_I4 VTS_I4)
END_EVENTSINK_MAP()

CBegleftInputDlg::CBegleftInputDlg(CWnd* pParent)
    : CMxResultDialog(IDD, pParent), CProcess(this), m_brRed(RGB(255, 255, 255)), m_brParent(kParentColour),
      m_brLeaf(RGB(255, 255, 255)), m_brAux(kAuxColour)
{
    RegisterResources();
}

CBegleftInputDlg::~CBegleftInputDlg()
{
    // The direction change may have changed Code rows.
    if (g_lpszMqZwDBName)
        CGetData::LoadCODEINFOMemoryMapTable(g_lpszMqZwDBName);
}

void CBegleftInputDlg::DoDataExchange(CDataExchange* pDX)
{
    CMxResultDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SHEET_JANUARY, m_sheetJanuary);
    DDX_Control(pDX, IDC_SHEET_MIDYEAR, m_sheetMidYear);
}

BOOL CBegleftInputDlg::OnInitDialog()
{
    CMxResultDialog::OnInitDialog();
    ProcessInitDialog();
    // Each pair is a picture id and the command it sends. Pictures 410 and 409 are the ones drawn
    // in RegisterResources.
    const CToolBarInfo bar[] = {{307, ID_MXCMD_PRINT}, {306, ID_MXCMD_PREVIEW}, {0, 0}, {321, kCmdCarry}, {410, kCmdDirection}, {0, 0}, {409, kCmdBalance}, {303, ID_MXCMD_FIND}, {0, 0}, {300, ID_MXCMD_HELP}, {301, ID_MXCMD_EXIT}};
    std::vector<CToolBarInfo> info(std::begin(bar), std::end(bar));
    DrawAToolBar(info.data(), static_cast<int>(info.size()));

    // The start month decides which sheet is shown: with 1 the mid-year sheet is hidden, with a
    // later month the January one. It is therefore settled before the layout and sheet are used;
    // if no date can be read, m_nStartMonth keeps its earlier value.
    COleDateTime start;
    if (g_lpszMqZwDBName && CGetData::GetStartDate(g_lpszMqZwDBName, start) && start.GetMonth() >= 1)
        m_nStartMonth = start.GetMonth();
    const CBegleftLayout& L = Layout();
    std::vector<int> widths(L.widths, L.widths + L.nCols);
    // The head takes plain char pointers, so the titles are copied into writable buffers, each
    // with its terminating zero (the + 1). These locals must live until SetVCF1Hdr has run.
    std::vector<std::vector<char>> texts;
    std::vector<char*> titles;
    for (int c = 0; c < L.nCols; ++c)
        texts.emplace_back(L.titles[c], L.titles[c] + std::strlen(L.titles[c]) + 1);
    for (auto& t : texts)
        titles.push_back(t.data());
    _HeadInfo head{};
    head.byRowHeight = 18;
    std::strcpy(head.szFontName, "宋体");
    head.byFontSize = 9;
    head.nColCount = L.nCols;
    head.pnColWidth = widths.data();
    head.ppszColTitle = titles.data();
    head.nHolderId = IDC_HOLDER;
    head.pHolderDlg = this;
    SetVCF1Hdr(&Sheet(), &head);
    Sheet().SetMaxCol(L.nCols);
    // The head's widths; a larger window widens them in proportion.
    for (int c = 1; c < L.nFirstHidden; ++c)
        m_baseWidths.push_back(Sheet().GetColWidth(c));
    Sheet().ShowWindow(SW_SHOW);
    (m_nStartMonth == 1 ? m_sheetMidYear : m_sheetJanuary).ShowWindow(SW_HIDE);
    FitSheets();
    PrepareSheet();
    for (CVCF1* s : {&m_sheetJanuary, &m_sheetMidYear}) {
        s->SetDisplaySwitch(kSheetDispSetting26, FALSE);
        s->SetDisplaySwitch(kSheetDispSetting27, FALSE);
        s->SetFixedCols(4);
        // In-cell editing rests switched off. The key and double-click handlers switch it on for
        // one cell, and the end and cancel events switch it off again.
        s->SetAllowInCellEditing(FALSE);
    }
    return TRUE;
}

void CBegleftInputDlg::EnableCommand(UINT nCmd, BOOL bOn)
{
    // Does nothing while the tool bar has no window.
    if (m_pToolBar && m_pToolBar->GetSafeHwnd())
        m_pToolBar->SendMessage(TB_ENABLEBUTTON, nCmd, MAKELPARAM(bOn, 0));
}

void CBegleftInputDlg::PrepareSheet(bool bLoad)
{
    CVCF1& s = Sheet();
    const CBegleftLayout& L = Layout();
    s.SetRowHidden(1, TRUE);
    s.SetSelection(-1, -1, -1, -1);
    s.EditClear(1);
    s.SetDefaultFont("宋体", 9);
    for (int c = L.nFirstHidden; c <= L.nCols; ++c)
        s.SetColHidden(c, TRUE);
    s.SetAllowSelections(TRUE);
    s.SetRowHidden(1, TRUE);
    m_strGrade = CGetData::m_pzAccountMInfo ? CGetData::m_pzAccountMInfo->sGrade : "";
    if (SelectAccountSet()) {
        // Vouchers exist (or cannot be counted): browse only.
        if (Count("SELECT COUNT(*) FROM RegMain WHERE byPeroid > 0") != 0) {
            // Read-only is kept in several places: m_bReadOnly stops the edit events and the
            // writing commands, m_nEditMode is handed to the auxiliary list windows, and the two
            // writing buttons are greyed.
            SetDlgItemText(IDC_STATUS, "浏览,只读");
            m_nEditMode = 0;
            EnableCommand(kCmdDirection, FALSE);
            EnableCommand(kCmdCarry, FALSE);
            m_bReadOnly = 1;
        }
        // The carry-forward needs an empty AccSum. CarryForwardPreviousYear checks this again
        // itself, so the greyed button is a convenience and not the guard.
        if (Count("SELECT COUNT(*) FROM AccSum") != 0)
            EnableCommand(kCmdCarry, FALSE);
        if (!m_bReadOnly) {
            COpeningTrans trans;
            DeleteEmptyBalances(trans);
            if (!trans.Commit())
                SaveFailed();
        }
    }
    s.SetSelection(-1, -1, -1, -1);
    s.EditClear(1);
    // Posted rather than called, so the load starts only after OnInitDialog has returned and its
    // wait text has a finished window behind it. OnMenuExit passes false because the window is
    // about to close.
    if (bLoad)
        PostMessage(kMsgDeferredLoad);
    s.SetSelection(-1, -1, -1, -1);
    s.SetFont("宋体", 9, FALSE, FALSE, FALSE, FALSE, 0, FALSE, FALSE);
}

LRESULT CBegleftInputDlg::OnDeferredLoad(WPARAM, LPARAM)
{
    // The mouse capture directs clicks to the dialog itself, not to the sheet or tool bar, while
    // the rows are read. The wait text, cursor and capture are all undone after LoadSheet.
    CGeneralDialog wait;
    wait.Begin(this, FALSE);
    wait.SetTextGeneral("正在查询数据,请稍侯.....", 0);
    ::SetCapture(m_hWnd);
    ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    LoadSheet();
    wait.End();
    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    ::ReleaseCapture();
    return 0;
}

void CBegleftInputDlg::LoadSheet()
{
    // Rows are read from the database again, so after a write the sheet shows what was really
    // stored and not what was typed.
    LoadBegleftSheet(Sheet(), Layout());
    // The load fits the code and name columns to their texts; the others
    // take the room left.
    CRect rc;
    Sheet().GetClientRect(&rc);
    FitColumns(rc.Width());
}

void CBegleftInputDlg::SaveFailed()
{
    // Called after a failed Commit. The sheet may already show figures or directions that were
    // rolled back, so it is reloaded after the message.
    MessageBox(kSaveFailed, kTitle, MB_OK | MB_ICONINFORMATION);
    LoadSheet();
}

// ---- editing ----

bool CBegleftInputDlg::ActiveCellPattern9()
{
    SHORT pattern = 0;
    LONG fore = 0, back = 0;
    Sheet().GetPattern(&pattern, &fore, &back);
    // Cells with this pattern are not typed into: keys leave their editor closed, and a
    // double-click opens the auxiliary list instead.
    return pattern == 9;
}

bool CBegleftInputDlg::OpenActiveCellForTyping(bool bTypes)
{
    CVCF1& s = Sheet();
    // Switching editing off here also stops the sheet from opening its own editor for the key that
    // is being handled.
    if (ActiveCellPattern9() || !bTypes) {
        s.SetAllowInCellEditing(FALSE);
        return false;
    }
    LONG row = 0, col = 0;
    s.GetActiveCell(&row, &col);
    s.SetAllowInCellEditing(TRUE);
    // A zero is blanked so that the typed digits do not land beside an old "0".
    if (s.GetNumberRC(row, col) == 0)
        s.SetTextRC(row, col, "");
    return true;
}

void CBegleftInputDlg::OnKeyDownSheet(SHORT* pKey, SHORT)
{
    if (!pKey)
        return;
    const int key = *pKey;
    if (!OpenActiveCellForTyping(IsEditKey(key)))
        return;
    // Keys that type no figure open the editor here; the others open it
    // with their character.
    if (key == VK_DELETE || key == VK_SPACE) {
        *pKey = 0;
        Sheet().StartEdit(FALSE, TRUE, FALSE);
    }
}

// The minus and full stop of the main keyboard arrive as characters only.
void CBegleftInputDlg::OnKeyPressSheet(SHORT* pKey)
{
    if (pKey && (*pKey == '-' || *pKey == '.'))
        OpenActiveCellForTyping(true);
}

void CBegleftInputDlg::OnStartEditSheet(BSTR*, short* pCancel)
{
    CVCF1& s = Sheet();
    if (m_bReadOnly) {
        *pCancel = 1;
        s.SetAllowInCellEditing(FALSE);
        return;
    }
    const CBegleftLayout& L = Layout();
    LONG row = 0, col = 0;
    s.GetActiveCell(&row, &col);
    // OnEndEditSheet writes to this remembered cell, because the active cell may have moved by the
    // time the edit ends.
    m_nRow = row;
    m_nCol = col;
    const CBegleftRow r = ReadBegleftRow(s, L, row);
    // Only leaf rows take figures. The January sheet accepts the opening column; the mid-year
    // sheet accepts 6 and 7, and 8 only on rows without an auxiliary name. Its column 5 is never
    // typed, since OnEndEditSheet works it out.
    const bool allowed = r.bLeaf && (L.bMidYear ? (col == 6 || col == 7 || (col == 8 && r.strAuxName.IsEmpty()))
                                                : col == L.nOpening);
    if (!allowed) {
        *pCancel = 1;
        return;
    }
    // Twelve rows, one per period, let OnEndEditSheet update them; any other count sends it to
    // CreateAccountRows.
    m_bHasPeriodRows = AccountPeriodRows(r.lId) == 12;
    m_bDirty = 1;
    // Posted because the edit can still be cancelled while this event runs, so the editor's window
    // is looked up afterwards.
    PostMessage(kMsgSubclassEditor);
}

LRESULT CBegleftInputDlg::OnSubclassEditor(WPARAM, LPARAM)
{
    HWND editor = mx::sheet::InCellEditor(Sheet().m_hWnd);
    if (!editor)
        return 0;
    const auto proc = reinterpret_cast<WNDPROC>(::GetWindowLongPtr(editor, GWLP_WNDPROC));
    // The editor window may still carry the filter from an earlier edit. Storing EditFilterProc as
    // its own predecessor would make it call itself without end. The counters are reset for each
    // edit either way.
    if (proc != &EditFilterProc) {
        g_filter.prev = proc;
        ::SetWindowLongPtr(editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EditFilterProc));
    }
    ::PostMessage(editor, WM_CHAR, kResetChar, kResetMark);
    ::SendMessage(editor, EM_LIMITTEXT, 14, 0);
    if (CFont* font = GetFont())
        ::SendMessage(editor, WM_SETFONT, reinterpret_cast<WPARAM>(font->GetSafeHandle()), TRUE);
    return 0;
}

void CBegleftInputDlg::OnCancelEditSheet() { Sheet().SetAllowInCellEditing(FALSE); }

void CBegleftInputDlg::OnEndEditSheet(BSTR* pText, short* pCancel)
{
    CVCF1& s = Sheet();
    const CBegleftLayout& L = Layout();
    const CString text = pText && *pText ? static_cast<const char*>(*pText) : "";
    *pCancel = 1;  // the window writes the cell itself
    s.SetAllowInCellEditing(FALSE);
    const LONG row = m_nRow, col = m_nCol;
    // Declared before the transaction, so the locks are released after it: they cover the write,
    // the commit and the reload.
    mx::setting::CTableLock lock({{"Code", 1}, {"AccSum", 2}});
    if (!lock.Held())
        return;  // given up: nothing is written, the cell keeps its figure
    const CBegleftRow r = ReadBegleftRow(s, L, row);
    // An emptied cell, like a null text, gives 0 and is stored as a zero figure.
    double value = std::strtod(text.GetString(), nullptr);
    // Quantity sub-rows keep five decimals, other figures two.
    Round(value, r.IsSubRow() && r.nKind == kRowQty ? 5 : 2);
    if (!L.bMidYear) {
        s.SetNumberRC(row, L.nOpening, value);
    } else {
        s.SetNumberRC(row, col, value);
        const double c6 = s.GetNumberRC(row, 6), c7 = s.GetNumberRC(row, 7), c8 = s.GetNumberRC(row, 8);
        // Column 5 is worked back from column 8. With 300 in column 6, 100 in 7 and 500 in 8, a 借
        // row gets 500 + 100 - 300 = 300 and any other row 500 + 300 - 100 = 700.
        s.SetNumberRC(row, 5, r.strDirect == "借" ? c8 + c7 - c6 : c8 + c6 - c7);
    }
    s.Recalc();
    COpeningTrans trans;
    if (m_bHasPeriodRows)
        UpdateAccountRows(s, L, row, col, value, trans);
    else
        CreateAccountRows(s, L, row, col, value, trans);
    // While this flag is set, an OnClose that comes in does not end the dialog.
    m_bKeepOpen = 1;
    CloseWrites(trans);
    m_bKeepOpen = 0;
    // Only the message is needed here, not SaveFailed, because the reload below runs in either
    // case.
    if (!trans.Commit())
        MessageBox(kSaveFailed, kTitle, MB_OK | MB_ICONINFORMATION);
    LoadSheet();
    // The reload may have moved the active cell, so the edited one is made active again.
    s.SetActiveCell(row, col);
}

void CBegleftInputDlg::StartCellEdit(LONG nRow, LONG nCol, bool bClearZero)
{
    CVCF1& s = Sheet();
    s.SetActiveCell(nRow, nCol);
    s.SetAllowInCellEditing(TRUE);
    if (bClearZero && s.GetNumberRC(nRow, nCol) == 0)
        s.SetTextRC(nRow, nCol, "");
    s.StartEdit(FALSE, TRUE, FALSE);
}

void CBegleftInputDlg::OnDblClickSheet(LONG nRow, LONG nCol)
{
    // Cells count from 1; a lower row or column is not a cell.
    if (nRow < 1 || nCol < 1)
        return;
    Sheet().SetActiveCell(nRow, nCol);
    if (ActiveCellPattern9()) {
        OpenAuxList(nRow);
        return;
    }
    // A zero is blanked only in the opening column.
    StartCellEdit(nRow, nCol, nCol == Layout().nOpening);
}

void CBegleftInputDlg::OnDblClickMidYear(LONG nRow, LONG nCol)
{
    // Columns 6 and 7 of the mid-year sheet are opened by key; a double-click there does nothing.
    if (nCol == 8)
        OnDblClickSheet(nRow, nCol);
}

void CBegleftInputDlg::OpenAuxList(LONG nRow)
{
    const CBegleftLayout& L = Layout();
    const CBegleftListTarget target = BegleftListTarget(Sheet(), L, nRow);
    for (const CListNeeds& k : ListNeeds()) {
        if (k.kind != target.kind)
            continue;
        // A need is met by either of its tables: for the Unit kind, an empty EnterClass passes
        // when Enter holds a row. The prerequisites come before the bOpen test, so a missing
        // directory is reported even where the list would not open.
        for (const CListNeed& n : k.needs)
            if (!HasRows(n.szTable) && !(n.szOrTable && HasRows(n.szOrTable))) {
                MessageBox(n.szMessage, kTitle, MB_OK | MB_ICONINFORMATION);
                return;
            }
    }
    if (!target.bOpen)
        return;
    RunAssBeginList(target.kind, m_nEditMode, target.strCode);
    if (m_bReadOnly)
        return;
    // CloseWrites rolls up the parents only when this flag is set. The reload comes first, so that
    // the sums are built from the figures the list window has just stored; afterwards the flag is
    // cleared, as nothing is pending.
    m_bDirty = 1;
    LoadSheet();
    CloseKeepingOpen();
    m_bDirty = 0;
}

void CBegleftInputDlg::OnMouseMoveSheet(SHORT, SHORT, LONG x, LONG y)
{
    // Selecting is switched off while the pointer is within the top 30 or left of 38, and on
    // elsewhere. The event is mapped for the January sheet alone, hence its direct use here.
    m_sheetJanuary.SetAllowSelections(!(y <= 30 || x < 38));
}

// ---- close routine ----

void CBegleftInputDlg::CloseWrites(COpeningTrans& trans)
{
    // Nothing is committed here; the caller does that, so the parent rows and the deletion succeed
    // or fail together with its own writes. The roll-up must precede StoreParentRows, which takes
    // the sums from the sheet.
    if (m_bDirty) {
        RollUpParents(Sheet(), Layout(), m_strGrade.GetString());
        StoreParentRows(Sheet(), Layout(), trans);
    }
    // Runs last so that it also covers rows the step above has written.
    DeleteEmptyBalances(trans);
}

void CBegleftInputDlg::CloseKeepingOpen()
{
    m_bKeepOpen = 1;
    COpeningTrans trans;
    CloseWrites(trans);
    m_bKeepOpen = 0;
    if (!trans.Commit())
        SaveFailed();
}

void CBegleftInputDlg::OnClose()
{
    COpeningTrans trans;
    CloseWrites(trans);
    if (!trans.Commit())
        SaveFailed();
    // CloseKeepingOpen and OnEndEditSheet hold this flag during their writes, so a close arriving
    // then stores its data but leaves the window up.
    if (!m_bKeepOpen)
        EndDialog(IDOK);
}

// ---- commands ----

void CBegleftInputDlg::OnMenuPrint() { PrintBegleft(this, Sheet(), Layout(), false); }
void CBegleftInputDlg::OnMenuPreview() { PrintBegleft(this, Sheet(), Layout(), true); }
void CBegleftInputDlg::OnMenuHelp() { SendMessage(WM_COMMAND, ID_HELP); }
// Changes the sheet only; the parent rows reach the database through CloseWrites.
void CBegleftInputDlg::OnMenuRefurbish() { RollUpParents(Sheet(), Layout(), m_strGrade.GetString()); }

void CBegleftInputDlg::OnMenuBalance()
{
    if (!m_bReadOnly)
        OnMenuRefurbish();
    CTrialBalance tb;
    if (ComputeTrialBalance(Sheet(), Layout(), tb))
        ShowTrialBalance(this, tb);
}

void CBegleftInputDlg::OnMenuExit()
{
    if (!m_bReadOnly)
        OnMenuRefurbish();
    CString question;
    // Nonzero means there is nothing to ask: the sums balance, or the account classes could not be
    // read.
    if (CheckOpeningBalance(Sheet(), Layout(), question)) {
        PrepareSheet(false);
        OnClose();
        return;
    }
    if (MessageBox(question, kTitle, MB_YESNO | MB_ICONINFORMATION) == IDYES)
        OnClose();
}

void CBegleftInputDlg::OnMenuCarry()
{
    if (m_bReadOnly)
        return;
    CString message;
    const ECarry r = CarryForwardPreviousYear(message);
    if (!message.IsEmpty())
        MessageBox(message, kTitle, MB_OK | MB_ICONINFORMATION);
    // After Done the closings are in place, and NotEmpty means that AccSum already holds rows. The
    // other results leave the button on, so the user can try again.
    if (r == ECarry::Done || r == ECarry::NotEmpty)
        EnableCommand(kCmdCarry, FALSE);
    LoadSheet();
}

void CBegleftInputDlg::OnMenuDirection()
{
    if (m_bReadOnly)
        return;
    CVCF1& s = Sheet();
    const CBegleftLayout& L = Layout();
    OnMenuRefurbish();
    LONG row = 0, col = 0;
    s.GetActiveCell(&row, &col);
    const CBegleftRow r = ReadBegleftRow(s, L, row);
    // The first digit of the grade text is the length of a top-level code. With "422" it is 4, so
    // code 1001 passes and 100101 is refused. An empty grade gives 0 and refuses every row.
    const int level1 = m_strGrade.IsEmpty() ? 0 : m_strGrade[0] - '0';
    if (r.strCode.GetLength() != level1 || level1 <= 0) {
        MessageBox("只能在总帐科目调整余额方向!", kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    bool failed = false;
    // A failed read refuses the change just as an existing opening does; the flag only selects the
    // message.
    if (SubtreeHasOpenings(r.strCode, &failed) || failed) {
        if (failed)
            SaveFailed();
        else
            MessageBox("该科目已有期初数据,不能调整余额方向!", kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A row that does not read 借 is switched to debit.
    const bool toDebit = r.strDirect != "借";
    const char* next = toDebit ? "借" : "贷";
    CString ask;
    ask.Format("是否调整 %s(%s) 科目的余额方向?\n\t    %s--->%s", r.strName.GetString(), r.strCode.GetString(),
               r.strDirect.GetString(), next);
    if (MessageBox(ask, "调整余额方向", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Taken only after the user has answered, so other workstations are not held up while the
    // question is open.
    mx::setting::CTableLock lock({{"Code", 2}, {"AssAcc AccSum Cyrency UnregMain UnregSub", 1}});
    if (!lock.Held())
        return;
    // Checked again under the locks: another workstation may have typed a figure.
    if (SubtreeHasOpenings(r.strCode, &failed) || failed) {
        if (failed)
            SaveFailed();
        else
            MessageBox("该科目已有期初数据,不能调整余额方向!", kTitle, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The sheet changes first and supplies the ids to store. If the commit fails, the reload in
    // SaveFailed brings the old directions back into view.
    const std::vector<LONG> ids = SetSubtreeDirection(s, L, r.strCode, next);
    COpeningTrans trans;
    StoreDirection(ids, toDebit, trans);
    if (!trans.Commit())
        SaveFailed();
}

void CBegleftInputDlg::OnMenuFind()
{
    CSubjectFindDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return;
    CVCF1& s = Sheet();
    const LONG n = s.GetMaxRow();
    const CString key = FindKey(dlg.m_strSubject);
    // PrepareSheet hides row 1; while it is still hidden the search is skipped and the message
    // below appears.
    for (LONG r = 1; n > 0 && !s.GetRowHidden(1) && r <= n; ++r) {
        // The whole code or the whole name must match, and the first such row wins.
        if (FindKey(s.GetTextRC(r, 1)) == key || FindKey(s.GetTextRC(r, 2)) == key) {
            s.SetTopRow(r);
            s.SetSelection(r, 1, r, Layout().nCols);
            s.SetActiveCell(r, 1);
            return;
        }
    }
    MessageBox("非法的科目!", kTitle, MB_OK | MB_ICONWARNING);
}

// ---- window ----

HBRUSH CBegleftInputDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_STATUS) {
        pDC->SetTextColor(RGB(255, 0, 0));
        // The constructor makes this brush white, so the status reads as red text on white.
        return m_brRed;
    }
    return ProcessCtlColor(pDC, pWnd, nCtlColor, nullptr);
}

// The legend squares: each in the fill of its rows, framed.
void CBegleftInputDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS)
{
    CBrush* fill = nIDCtl == kLegendSquare + IDC_LEGEND_PARENT ? &m_brParent
                   : nIDCtl == kLegendSquare + IDC_LEGEND_LEAF ? &m_brLeaf
                   : nIDCtl == kLegendSquare + IDC_LEGEND_AUX  ? &m_brAux
                                                               : nullptr;
    // Owner-drawn controls other than the three squares go to the base class.
    if (!fill || !lpDIS) {
        CMxResultDialog::OnDrawItem(nIDCtl, lpDIS);
        return;
    }
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    pDC->FillRect(&rc, fill);
    CBrush frame(RGB(0, 0, 0));
    pDC->FrameRect(&rc, &frame);
}

BOOL CBegleftInputDlg::PreTranslateMessage(MSG* pMsg)
{
    // Caught before any control sees them, so these keys behave alike in the sheet, its editor and
    // the other controls. F8 is swallowed silently.
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_F7: MessageBox("调用会记日历", kTitle, MB_OK | MB_ICONINFORMATION); return TRUE;
        case VK_F9: MessageBox("调用计算器", kTitle, MB_OK | MB_ICONINFORMATION); return TRUE;
        case VK_F8: return TRUE;
        default: break;
        }
    }
    return CMxResultDialog::PreTranslateMessage(pMsg);
}

LRESULT CBegleftInputDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (ProcessWindowProc(message, wParam, lParam))
        return 0;
    const LRESULT r = CMxResultDialog::WindowProc(message, wParam, lParam);
    // The base class handles the message first, since FitSheets measures the group box as it
    // stands afterwards.
    if (message == WM_SIZE || message == WM_WINDOWPOSCHANGED)
        FitSheets();
    return r;
}

// Both sheets fill the group box the window gives them, whatever its size.
void CBegleftInputDlg::FitSheets()
{
    CWnd* holder = GetDlgItem(IDC_HOLDER);
    // Size messages also arrive while the dialog is being created, before DoDataExchange has
    // attached the two sheets.
    if (!holder || !m_sheetJanuary.GetSafeHwnd() || !m_sheetMidYear.GetSafeHwnd())
        return;
    CRect rc;
    holder->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // Leaves the frame of the group box visible, with more room at the top for its caption line.
    rc.DeflateRect(3, 8, 4, 3);
    m_sheetJanuary.MoveWindow(&rc);
    m_sheetMidYear.MoveWindow(&rc);
    FitColumns(rc.Width());
}

void CBegleftInputDlg::FitColumns(int nSheetWidth)
{
    CVCF1& s = Sheet();
    const CBegleftLayout& L = Layout();
    // The base widths are filled in OnInitDialog; until then there are no proportions to apply.
    if (m_baseWidths.empty() || nSheetWidth <= 0)
        return;
    // The code and name columns keep their widths; the other shown columns
    // share the rest of the sheet's width (less its row headings and scroll
    // bar) in the head's proportions, at most a quarter narrower than the
    // head.
    LONG fixed = 0, total = 0;
    // The shared columns are summed from the stored head widths, not the current ones, so repeated
    // resizing does not add up rounding or shrink them further each time.
    for (int c = 1; c < L.nFirstHidden; ++c)
        (c <= 2 ? fixed : total) += c <= 2 ? s.GetColWidth(c) : m_baseWidths[c - 1];
    const double room = SheetPixelsToColWidth(std::max(0, nSheetWidth - kSheetChrome)) - fixed;
    // With a total of 10000, a room of 9000 gives 0.9 and 15000 gives 1.5, while 5000 would give
    // 0.5 and is raised to 0.75. A negative room ends at 0.75 too.
    const double factor = total > 0 ? std::max(0.75, room / total) : 1.0;
    for (int c = 3; c < L.nFirstHidden; ++c)
        s.SetColWidth(c, static_cast<LONG>(m_baseWidths[c - 1] * factor));
    // A narrower sheet may have scrolled the amounts aside; now they fit.
    s.SetLeftCol(L.nFirstAmount);
    s.ShowActiveCell();
}

// Enter moves down a row in the sheet; it never closes the window.
void CBegleftInputDlg::OnOK()
{
    CVCF1& s = Sheet();
    HWND focus = ::GetFocus();
    // The focus is on the sheet itself or on a direct child window of it, such as an open cell
    // editor. On the last row Enter changes nothing.
    if (focus && (focus == s.m_hWnd || ::GetParent(focus) == s.m_hWnd)) {
        LONG row = 0, col = 0;
        s.GetActiveCell(&row, &col);
        if (row < s.GetMaxRow()) {
            s.SetActiveCell(row + 1, col);
            s.ShowActiveCell();
        }
        return;
    }
    // With the focus elsewhere, Enter only exchanges the dialog data. The base OnOK is not called,
    // since it would end the dialog.
    UpdateData(TRUE);
}
