// Dialogs: windows made from templates in dialog units, the dialog class's
// default procedure (default button, Esc, background), the keyboard of
// dialogs (IsDialogMessage), CDialog's modal loop and data exchange.
#include <QtGui/QFontMetrics>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ControlHost.h"
#include "Controls.h"
#include "DC.h"
#include "Dialog.h"
#include "MxCodePage.h"
#include "MxFormat.h"
#include "MxMessageBox.h"
#include "ModalFrameInt.h"
#include "UiInt.h"
#include "UiResource.h"

using namespace mx::ui;

namespace {

// The cache owns the fonts: dialogs with the same face and size share a handle, so none of them
// may delete it.
HFONT DialogFont(const DLGTEMPLATEDATA& t)
{
    LOGFONT lf{};
    WORD pt = t.wPointSize ? t.wPointSize : 9;
    // A negative height asks for character height without internal leading: 9 points at 96 dpi
    // become -12.
    lf.lfHeight = -static_cast<LONG>(std::lround(pt * ScreenDpi() / 72.0));
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = GB2312_CHARSET;
    std::string face = mx::CutBytes(t.lpszFontFace && *t.lpszFontFace ? t.lpszFontFace : "宋体", LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face.c_str(), face.size() + 1);
    static std::map<std::string, HFONT> cache;  // one font per face and size, kept for the process
    std::string key = face + "/" + std::to_string(pt);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    HFONT h = CreateFontIndirect(&lf);
    cache[key] = h;
    return h;
}

// Adds WS_VISIBLE to what most builders below make; DlgControl does not go through here, so there
// visibility is up to the caller's style.
DLGITEMDATA Item(LPCSTR cls, LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style, DWORD ex = 0)
{
    return DLGITEMDATA{cls, text, id, x, y, cx, cy, style | WS_CHILD | WS_VISIBLE, ex};
}

bool IsPushButton(HWND h)
{
    char cls[16] = {};
    GetClassName(h, cls, sizeof cls);
    if (mx::CompareNoCase(cls, "BUTTON") != 0)
        return false;
    // Button types are numbers under BS_TYPEMASK, not flags, so they are compared whole. Check
    // boxes, radio buttons and group boxes fail the test.
    DWORD t = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE)) & BS_TYPEMASK;
    return t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || t == BS_OWNERDRAW || t == BS_USERBUTTON;
}

// The focus the dialog gives (its first control, Tab, WM_NEXTDLGCTL): an
// edit that takes it selects its whole text, so what is typed next replaces
// the text shown; a click into the edit places the caret instead.
void DialogFocus(HWND h)
{
    SetFocus(h);
    // The focus may have been refused or passed on while SetFocus ran; then h must not have its
    // text selected. DLGC_HASSETSEL tells which controls understand EM_SETSEL.
    if (GetFocus() == h && (SendMessage(h, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL))
        SendMessage(h, EM_SETSEL, 0, -1);
}

bool Tabbable(HWND h)
{
    DWORD s = static_cast<DWORD>(GetWindowLong(h, GWL_STYLE));
    return (s & WS_TABSTOP) && (s & WS_VISIBLE) && !(s & WS_DISABLED);
}

}  // namespace

SIZE mx::ui::DialogBaseUnits(HFONT hFont)
{
    QFont f = QFontOf(hFont, ScreenDpi());
    QFontMetrics fm(f);
    int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Averages 52 letters with rounding: 338 pixels / 26 is 13, and (13 + 1) / 2 gives 7, where
    // 338 / 52 would be cut to 6.
    return SIZE{(w / 26 + 1) / 2, fm.height()};
}

DLGITEMDATA DlgLText(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("STATIC", t, id, x, y, cx, cy, SS_LEFT | WS_GROUP | s); }
DLGITEMDATA DlgRText(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("STATIC", t, id, x, y, cx, cy, SS_RIGHT | WS_GROUP | s); }
DLGITEMDATA DlgCText(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("STATIC", t, id, x, y, cx, cy, SS_CENTER | WS_GROUP | s); }
DLGITEMDATA DlgEditText(int id, short x, short y, short cx, short cy, DWORD s) { return Item("EDIT", "", id, x, y, cx, cy, ES_LEFT | WS_BORDER | WS_TABSTOP | s); }
DLGITEMDATA DlgPushButton(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("BUTTON", t, id, x, y, cx, cy, BS_PUSHBUTTON | WS_TABSTOP | s); }
DLGITEMDATA DlgDefPushButton(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("BUTTON", t, id, x, y, cx, cy, BS_DEFPUSHBUTTON | WS_TABSTOP | s); }
DLGITEMDATA DlgCheckBox(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("BUTTON", t, id, x, y, cx, cy, BS_AUTOCHECKBOX | WS_TABSTOP | s); }
// Has neither WS_TABSTOP nor WS_GROUP by itself. The caller marks the first button of a set with
// WS_GROUP, where DDX_Radio and GetNextDlgGroupItem see one set end and the next begin.
DLGITEMDATA DlgAutoRadio(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("BUTTON", t, id, x, y, cx, cy, BS_AUTORADIOBUTTON | s); }
DLGITEMDATA DlgGroupBox(LPCSTR t, int id, short x, short y, short cx, short cy, DWORD s) { return Item("BUTTON", t, id, x, y, cx, cy, BS_GROUPBOX | s); }
DLGITEMDATA DlgComboBox(int id, short x, short y, short cx, short cy, DWORD s) { return Item("COMBOBOX", "", id, x, y, cx, cy, WS_TABSTOP | WS_VSCROLL | s); }
DLGITEMDATA DlgListBox(int id, short x, short y, short cx, short cy, DWORD s) { return Item("LISTBOX", "", id, x, y, cx, cy, WS_BORDER | WS_VSCROLL | WS_TABSTOP | s); }
DLGITEMDATA DlgControl(LPCSTR t, int id, LPCSTR cls, DWORD s, short x, short y, short cx, short cy, DWORD ex) { return DLGITEMDATA{cls, t, id, x, y, cx, cy, s | WS_CHILD, ex}; }

// Builds the frame hidden, then the controls, then sends WM_INITDIALOG, and shows the window last,
// so a user does not see it half filled. Returns null if the frame or a component cannot be made
// or the dialog is destroyed on the way.
HWND CreateDialogIndirectData(HINSTANCE hInst, const DLGTEMPLATEDATA& t, HWND hParent, CWnd* pOwnerObject, LPARAM lInit)
{
    HFONT font = DialogFont(t);
    SIZE bu = DialogBaseUnits(font);
    // A horizontal dialog unit is a quarter of the base width, a vertical one an eighth of the
    // base height: with units of 6 x 12, 50 x 14 becomes 75 x 21 pixels.
    auto px = [&](int v, bool horz) { return horz ? v * bu.cx / 4 : v * bu.cy / 8; };
    DWORD style = t.dwStyle;
    // The template's size is that of the client area. The probe is a Window value used just to
    // learn the margins for these styles, which are added to get the outer size.
    Window probe;
    probe.kind = Kind::Dialog;
    probe.style = style;
    probe.exStyle = t.dwExStyle;
    RECT m = NonClientMargins(probe);
    int cx = px(t.cx, true) + m.left + m.right, cy = px(t.cy, false) + m.top + m.bottom;
    int x = px(t.x, true), y = px(t.y, false);
    if (!(style & WS_CHILD)) {
        // A child dialog (a property page) stands where its parent puts it;
        // every other one opens over its owner, inside the screen (a dialog
        // that places itself moves in its WM_INITDIALOG).
        const POINT at = mx::ui::PlaceOverOwner(hParent, SIZE{cx, cy});
        x = at.x;
        y = at.y;
    }
    if (pOwnerObject)
        HookNextCreate(pOwnerObject);
    HWND h = CreateWindowEx(t.dwExStyle, t.lpszClass ? t.lpszClass : "#32770", t.lpszCaption, style & ~WS_VISIBLE, x, y,
                            cx, cy, hParent, nullptr, hInst, reinterpret_cast<LPVOID>(lInit));
    // Cleared even after a failure, so that the next window created, such as a control below, is
    // not taken for pOwnerObject's.
    HookNextCreate(nullptr);
    if (!h)
        return nullptr;
    Window& w = Get(h);
    w.baseUnitX = bu.cx;
    w.baseUnitY = bu.cy;
    w.font = font;
    SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    UINT defId = 0;
    for (const DLGITEMDATA& it : t.items) {
        DWORD s = it.dwStyle | WS_CHILD;
        DWORD ex = it.dwExStyle;
        if (it.lpszClass && mx::CompareNoCase(it.lpszClass, "EDIT") == 0 && (s & WS_BORDER))
            ex |= WS_EX_CLIENTEDGE;
        if (IsControlClassName(it.lpszClass)) {
            // A component by class id: a dialog without it cannot work, so it fails as a whole.
            const RECT rc{px(it.x, true), px(it.y, false), px(it.x, true) + px(it.cx, true), px(it.y, false) + px(it.cy, false)};
            // The rectangle is left plus scaled width, not the scaled sum of both, so rounding
            // gives a component the same size as a plain control of equal cx and cy.
            if (!CreateControlSite(it.lpszClass, it.lpszText, s, rc, h, static_cast<UINT>(it.nID))) {
                DestroyWindow(h);
                return nullptr;
            }
            continue;
        }
        HWND c = CreateWindowEx(ex, it.lpszClass, it.lpszText, s, px(it.x, true), px(it.y, false), px(it.cx, true),
                                px(it.cy, false), h, reinterpret_cast<HMENU>(static_cast<INT_PTR>(it.nID)), hInst, nullptr);
        if (!c)
            continue;
        SendMessage(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        if (!defId && it.lpszClass && mx::CompareNoCase(it.lpszClass, "BUTTON") == 0 && (s & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            defId = static_cast<UINT>(it.nID);
    }
    // Looked up again instead of using w, since creating controls sends messages whose handlers
    // may destroy the dialog.
    if (Window* wd = Find(h))
        wd->defId = defId ? defId : IDOK;
    HWND first = GetNextDlgTabItem(h, nullptr, FALSE);
    // TRUE means the handler left the focus to the dialog; FALSE means it has set its own. The
    // first tab stop is sought again because the handler may have enabled, disabled or hidden
    // controls.
    if (SendMessage(h, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), lInit) && IsWindow(h)) {
        first = GetNextDlgTabItem(h, nullptr, FALSE);
        if (first)
            DialogFocus(first);
    }
    // A handler of WM_INITDIALOG may already have called EndDialog; dialogEnded then keeps the
    // window from flashing up.
    if (IsWindow(h) && (style & WS_VISIBLE) && !Get(h).dialogEnded)
        ShowWindow(h, SW_SHOWNORMAL);
    return IsWindow(h) ? h : nullptr;
}

LRESULT DefDlgProc(HWND h, UINT msg, WPARAM wp, LPARAM lp)
{
    Window* w = Find(h);
    if (!w)
        return 0;
    switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case DM_GETDEFID: return w->defId ? MAKELRESULT(w->defId, DC_HASDEFID) : 0;
    // The old button loses its default look before defId changes. The new one changes only if it
    // is a plain push button, so a new owner-drawn button keeps its type.
    case DM_SETDEFID: {
        HWND old = GetDlgItem(h, static_cast<int>(w->defId));
        if (old && IsPushButton(old))
            SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        w->defId = static_cast<UINT>(wp);
        HWND now = GetDlgItem(h, static_cast<int>(wp));
        if (now && IsPushButton(now) && (GetWindowLong(now, GWL_STYLE) & BS_TYPEMASK) == BS_PUSHBUTTON)
            SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_CLOSE:
        // Posted, not sent, so WM_CLOSE returns before the cancel handler runs. The dialog itself
        // is left open here; a CDialog closes through OnCancel, the same way as with Esc.
        PostMessage(h, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(h, IDCANCEL)));
        return 0;
    case WM_ERASEBKGND: {
        HBRUSH br = reinterpret_cast<HBRUSH>(SendMessage(h, WM_CTLCOLORDLG, wp, reinterpret_cast<LPARAM>(h)));
        if (!br)
            br = GetSysColorBrush(COLOR_BTNFACE);
        RECT rc;
        GetClientRect(h, &rc);
        FillRect(reinterpret_cast<HDC>(wp), &rc, br);
        return 1;
    }
    case WM_NEXTDLGCTL: {
        // lp decides what wp means: with lp nonzero it is the control to focus, with lp zero a
        // direction, nonzero going back. NextDlgCtrl, PrevDlgCtrl and GotoDlgCtrl send these three
        // forms.
        HWND target = lp ? reinterpret_cast<HWND>(wp) : GetNextDlgTabItem(h, GetFocus(), wp != 0);
        if (target)
            DialogFocus(target);
        return 0;
    }
    default: return DefWindowProc(h, msg, wp, lp);
    }
}

namespace {

// The dialog whose buttons a key of hDlg presses: hDlg, or the dialog it is
// a control of (DS_CONTROL child), outwards.
HWND OuterDialog(HWND hDlg)
{
    HWND h = hDlg;
    for (;;) {
        const LONG style = GetWindowLong(h, GWL_STYLE);
        HWND parent = GetParent(h);
        if (!(style & WS_CHILD) || !(style & DS_CONTROL) || !parent)
            return h;
        h = parent;
    }
}

}  // namespace

// TRUE tells the caller that the message is used up and must not be dispatched. A control that
// answers WM_GETDLGCODE with DLGC_WANTALLKEYS gets its keys untouched.
BOOL IsDialogMessage(HWND hDlg, LPMSG m)
{
    if (!m || !IsWindow(hDlg) || (m->hwnd != hDlg && !IsChild(hDlg, m->hwnd)))
        return FALSE;
    if (m->message != WM_KEYDOWN && m->message != WM_CHAR)
        return FALSE;
    UINT code = static_cast<UINT>(SendMessage(m->hwnd, WM_GETDLGCODE, m->wParam, reinterpret_cast<LPARAM>(m)));
    if (code & DLGC_WANTALLKEYS)
        return FALSE;
    WPARAM key = m->wParam;
    // The key-down has done the work; the character that follows is swallowed so that it does not
    // also reach the control.
    if (m->message == WM_CHAR)
        return key == '\t' || key == '\r' || key == 27;
    switch (key) {
    case VK_TAB: {
        if (code & DLGC_WANTTAB)
            return FALSE;
        bool back = GetKeyState(VK_SHIFT) < 0;
        if (HWND next = GetNextDlgTabItem(hDlg, GetFocus(), back))
            DialogFocus(next);
        return TRUE;
    }
    case VK_RETURN: {
        HWND focus = GetFocus();
        // A focused push button takes Enter ahead of the default one. Its command goes to its own
        // parent, which may be an inner dialog rather than hDlg.
        if (focus && IsChild(hDlg, focus) && IsPushButton(focus)) {
            SendMessage(GetParent(focus), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(focus), BN_CLICKED),
                        reinterpret_cast<LPARAM>(focus));
            return TRUE;
        }
        // The default button is the outer dialog's when this one is a
        // control of it (a property page in its sheet).
        HWND outer = OuterDialog(hDlg);
        LRESULT def = SendMessage(outer, DM_GETDEFID, 0, 0);
        int id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
        HWND btn = GetDlgItem(outer, id);
        // A disabled default button uses the key up without effect. If no control has that id the
        // command is sent all the same, so a dialog without an OK button still answers Enter.
        if (!btn || ::IsWindowEnabled(btn))
            SendMessage(outer, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(btn));
        return TRUE;
    }
    case VK_ESCAPE: {
        HWND outer = OuterDialog(hDlg);
        SendMessage(outer, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(outer, IDCANCEL)));
        return TRUE;
    }
    default: return FALSE;
    }
}

HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    Window* d = Find(hDlg);
    if (!d)
        return nullptr;
    std::vector<HWND> tabs;
    for (HWND c : d->children)
        if (Tabbable(c))
            tabs.push_back(c);
    if (tabs.empty())
        return nullptr;
    auto it = std::find(tabs.begin(), tabs.end(), hCtl);
    if (it == tabs.end()) {
        // A control that is not a tab stop: start from its place among the children.
        auto pos = std::find(d->children.begin(), d->children.end(), hCtl);
        // An unknown or null hCtl, such as when nothing has the focus, starts at an end: the first
        // stop forwards, the last one backwards.
        if (pos == d->children.end())
            return bPrevious ? tabs.back() : tabs.front();
        for (auto p = pos; p != d->children.end(); ++p)
            if (Tabbable(*p))
                return *p;
        return tabs.front();
    }
    size_t i = static_cast<size_t>(it - tabs.begin());
    // Adding the size before subtracting keeps the unsigned index from wrapping: from stop 0 of 4,
    // going back gives 3 % 4 = 3.
    return bPrevious ? tabs[(i + tabs.size() - 1) % tabs.size()] : tabs[(i + 1) % tabs.size()];
}

HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious)
{
    Window* d = Find(hDlg);
    if (!d || d->children.empty())
        return nullptr;
    auto& kids = d->children;
    auto it = std::find(kids.begin(), kids.end(), hCtl);
    if (it == kids.end())
        return kids.front();
    // A group runs from the nearest WS_GROUP at or before hCtl up to the next one after it.
    // Starting last at it + 1 keeps hCtl's own WS_GROUP from ending the group at once.
    auto first = it;
    while (first != kids.begin() && !(Get(*first).style & WS_GROUP))
        --first;
    auto last = it + 1;
    while (last != kids.end() && !(Get(*last).style & WS_GROUP))
        ++last;
    std::vector<HWND> group(first, last);
    auto g = std::find(group.begin(), group.end(), hCtl);
    size_t i = static_cast<size_t>(g - group.begin());
    // k reaches group.size(), so hCtl itself is tried last; a lone enabled control is its own
    // neighbour.
    for (size_t k = 1; k <= group.size(); ++k) {
        HWND c = bPrevious ? group[(i + group.size() - k) % group.size()] : group[(i + k) % group.size()];
        if ((Get(c).style & WS_VISIBLE) && !(Get(c).style & WS_DISABLED))
            return c;
    }
    return hCtl;
}

// Marks the dialog as ended and stores the result, but does not destroy the window.
// CreateDialogIndirectData reads dialogEnded, and an attached CWnd is told to leave its modal
// loop.
BOOL EndDialog(HWND hDlg, INT_PTR nResult)
{
    Window* w = Find(hDlg);
    if (!w)
        return FALSE;
    w->dialogEnded = true;
    w->msgResult = nResult;
    if (CWnd* p = CWnd::FromHandlePermanent(hDlg))
        p->EndModalLoop(static_cast<int>(nResult));
    return TRUE;
}

BOOL MapDialogRect(HWND hDlg, LPRECT r)
{
    Window* w = Find(hDlg);
    if (!w || !r)
        return FALSE;
    int bx = w->baseUnitX ? w->baseUnitX : LOWORD(GetDialogBaseUnits());
    int by = w->baseUnitY ? w->baseUnitY : HIWORD(GetDialogBaseUnits());
    *r = {r->left * bx / 4, r->top * by / 8, r->right * bx / 4, r->bottom * by / 8};
    return TRUE;
}

LONG GetDialogBaseUnits()
{
    SIZE s = DialogBaseUnits(GetStockObject(DEFAULT_GUI_FONT));
    return MAKELONG(s.cx, s.cy);
}

BOOL SetDlgItemText(HWND h, int id, LPCSTR s) { return SetWindowText(GetDlgItem(h, id), s); }
UINT GetDlgItemText(HWND h, int id, LPSTR s, int n) { return static_cast<UINT>(GetWindowText(GetDlgItem(h, id), s, n)); }

BOOL SetDlgItemInt(HWND h, int id, UINT v, BOOL bSigned)
{
    char buf[24];
    if (bSigned)
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    else
        std::snprintf(buf, sizeof buf, "%u", v);
    return SetDlgItemText(h, id, buf);
}

UINT GetDlgItemInt(HWND h, int id, BOOL* ok, BOOL bSigned)
{
    char buf[64] = {};
    GetDlgItemText(h, id, buf, sizeof buf);
    char* p = buf;
    while (*p == ' ')
        ++p;
    char* end = nullptr;
    errno = 0;
    // Parsed in 64 bits so that the range can be checked afterwards: 4294967295 passes as unsigned
    // and fails as signed, -1 the other way round. errno catches what exceeds even 64 bits.
    long long v = std::strtoll(p, &end, 10);
    while (end && *end == ' ')
        ++end;
    bool good = end != p && end && *end == 0 && errno == 0 &&
                (bSigned ? (v >= INT32_MIN && v <= INT32_MAX) : (v >= 0 && v <= static_cast<long long>(UINT32_MAX)));
    if (ok)
        *ok = good;
    return good ? static_cast<UINT>(v) : 0;
}

BOOL CheckDlgButton(HWND h, int id, UINT c) { return SendDlgItemMessage(h, id, BM_SETCHECK, c, 0) == 0 && GetDlgItem(h, id); }
UINT IsDlgButtonChecked(HWND h, int id) { return static_cast<UINT>(SendDlgItemMessage(h, id, BM_GETCHECK, 0, 0)); }

// The ids from first to last are each sent a message, so those in between must belong to the
// group; a check outside the range clears the whole group.
BOOL CheckRadioButton(HWND h, int first, int last, int check)
{
    for (int id = first; id <= last; ++id)
        SendDlgItemMessage(h, id, BM_SETCHECK, id == check ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

// ---- CDialog ----

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
AFX_MX_MSG(WM_INITDIALOG, c.result = p->OnInitDialog())
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
ON_COMMAND(IDHELP, OnHelp)
END_MESSAGE_MAP()

CDialog::CDialog() = default;
CDialog::CDialog(UINT id, CWnd* parent) : m_nIDHelp(id), m_nIDTemplate(id), m_pParentWnd(parent) {}
CDialog::CDialog(LPCSTR name, CWnd* parent) : m_lpszTemplateName(name), m_pParentWnd(parent)
{
    if (name && IS_INTRESOURCE(name))
        m_nIDHelp = m_nIDTemplate = LOWORD(reinterpret_cast<ULONG_PTR>(name));
}

CDialog::~CDialog()
{
    // The derived part is already gone, so messages sent during this destruction do not reach a
    // derived class's handlers.
    if (m_hWnd && IsWindow())
        DestroyWindow();
}

const DLGTEMPLATEDATA* CDialog::FindTemplate() const
{
    // A template given directly beats a numeric name, and that beats m_nIDTemplate. A real string
    // name leaves m_nIDTemplate in charge.
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    UINT id = m_nIDTemplate;
    if (m_lpszTemplateName && IS_INTRESOURCE(m_lpszTemplateName))
        id = LOWORD(reinterpret_cast<ULONG_PTR>(m_lpszTemplateName));
    return id ? FindDialogTemplate(id) : nullptr;
}

BOOL CDialog::Create(UINT id, CWnd* parent)
{
    m_nIDTemplate = id;
    m_pParentWnd = parent;
    const DLGTEMPLATEDATA* t = FindTemplate();
    return t ? CreateIndirect(*t, parent) : FALSE;
}

BOOL CDialog::Create(LPCSTR name, CWnd* parent)
{
    m_lpszTemplateName = name;
    m_pParentWnd = parent;
    const DLGTEMPLATEDATA* t = FindTemplate();
    return t ? CreateIndirect(*t, parent) : FALSE;
}

BOOL CDialog::CreateIndirect(const DLGTEMPLATEDATA& t, CWnd* parent)
{
    HWND owner = parent ? parent->m_hWnd : (AfxGetMainWnd() ? AfxGetMainWnd()->m_hWnd : nullptr);
    return CreateDialogIndirectData(nullptr, t, owner, this, 0) != nullptr;
}

BOOL CDialog::InitModalIndirect(const DLGTEMPLATEDATA* t, CWnd* parent)
{
    // Keeps the pointer, not a copy: *t must live until DoModal has returned.
    m_lpDialogTemplate = t;
    m_pParentWnd = parent;
    return t != nullptr;
}

// Hands its steps to CModalFrame::Run as hooks. They capture local variables by reference, so they
// must not be called once DoModal has returned.
INT_PTR CDialog::DoModal()
{
    const DLGTEMPLATEDATA* t = FindTemplate();
    if (!t)
        return -1;
    m_bModalEnded = FALSE;
    CModalFrame::Hooks hooks;
    hooks.create = [&](HWND owner) {
        // Works on a copy, so the template stays as it was. Dropping WS_CHILD makes even a child
        // template open as a window of its own, placed over its owner.
        DLGTEMPLATEDATA tmpl = *t;
        tmpl.dwStyle &= ~WS_CHILD;
        return CreateDialogIndirectData(nullptr, tmpl, owner, this, 0);
    };
    hooks.show = [&] {
        ::ShowWindow(m_hWnd, SW_SHOWNORMAL);
        if (RunDialogScript(this, t->nID) && !m_bModalEnded && IsWindow())
            EndDialog(IDCANCEL);
    };
    hooks.ended = [&] { return m_bModalEnded != FALSE; };
    hooks.destroy = [](HWND h) { ::DestroyWindow(h); };
    return CModalFrame::Run(this, m_pParentWnd, hooks);
}

void CDialog::EndDialog(int nResult)
{
    if (m_bInModalLoop)
        EndModalLoop(nResult);
    else if (m_hWnd)
        ::EndDialog(m_hWnd, nResult);
}

BOOL CDialog::ContinueModal() { return m_bInModalLoop && !m_bModalEnded; }

void CDialog::EndModalLoop(int nResult)
{
    // ContinueModal and DoModal's ended hook read this flag, so the loop stops although
    // m_bInModalLoop is set again below.
    m_bModalEnded = TRUE;
    CWnd::EndModalLoop(nResult);
    m_bInModalLoop = TRUE;  // DoModal clears it once the window is gone
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    // TRUE leaves the focus to CreateDialogIndirectData; an override that sets its own focus
    // returns FALSE.
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }
void CDialog::OnSetFont(CFont*) {}
void CDialog::OnHelp() { mx::ui::HelpCommandFrom(m_hWnd); }

void CDialog::NextDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, 1, 0); }
void CDialog::GotoDlgCtrl(CWnd* p) { ::SendMessage(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(p ? p->m_hWnd : nullptr), 1); }
void CDialog::SetDefID(UINT id) { ::SendMessage(m_hWnd, DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(::SendMessage(m_hWnd, DM_GETDEFID, 0, 0)); }
void CDialog::MapDialogRect(LPRECT r) const { ::MapDialogRect(m_hWnd, r); }

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST)
        return ::IsDialogMessage(m_hWnd, pMsg);
    return FALSE;
}

int CWnd::RunModalLoop(DWORD)
{
    m_bInModalLoop = TRUE;
    while (ContinueModal()) {
        PumpWait();
        CWnd::DeleteTempMap();
    }
    return m_nModalResult;
}

// ---- Data exchange ----

HWND CDataExchange::PrepareCtrl(int id)
{
    // Notes the control for Fail and for DDV_MaxChars, so a DDV call has to follow directly the
    // DDX call of the same control. A missing control gives null, and Fail then moves no focus.
    HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    m_hWndLastControl = h;
    m_bEditLastControl = FALSE;
    return h;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND h = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return h;
}

// Ends in a throw, so whatever follows a call to Fail does not run: in the number exchanges the
// variable of a refused field keeps its old value.
void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_hWndLastControl) {
        ::SetFocus(m_hWndLastControl);
        if (m_bEditLastControl)
            ::SendMessage(m_hWndLastControl, EM_SETSEL, 0, -1);
    }
    throw CUserException();
}

namespace {

CString TextOf(HWND h)
{
    CString s;
    if (CWnd* w = CWnd::FromHandle(h))
        w->GetWindowText(s);
    return s;
}

template <class T>
void IntExchange(CDataExchange* dx, int id, T& v, const char* fmt, bool isSigned)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        char buf[32];
        std::snprintf(buf, sizeof buf, fmt, v);
        ::SetWindowText(h, buf);
        return;
    }
    CString s = TextOf(h);
    s.Trim();
    char* end = nullptr;
    errno = 0;
    long long x = std::strtoll(s, &end, 10);
    // Held to the range of T after 64-bit parsing: for UINT, 4294967296 and -1 are both refused.
    // *end must be 0, so 12a fails as well.
    bool ok = !s.IsEmpty() && end && *end == 0 && errno == 0 &&
              x >= (isSigned ? static_cast<long long>(std::numeric_limits<T>::min()) : 0) &&
              x <= static_cast<long long>(std::numeric_limits<T>::max());
    if (!ok) {
        AfxMessageBox("请输入一个整数。", MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    v = static_cast<T>(x);
}

template <class T>
void RealExchange(CDataExchange* dx, int id, T& v, int digits)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        CString s;
        s.Format("%.*g", digits, static_cast<double>(v));
        ::SetWindowText(h, s);
        return;
    }
    CString s = TextOf(h);
    s.Trim();
    std::string c = s.str();
    char* end = nullptr;
    double x = std::strtod(c.c_str(), &end);
    // isfinite refuses inf, nan and a number too large for a double, such as 1e999, which strtod
    // turns into infinity.
    if (c.empty() || !end || *end != 0 || !std::isfinite(x)) {
        AfxMessageBox("请输入一个数。", MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    }
    v = static_cast<T>(x);
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, CString& v)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        v = TextOf(h);
    else
        ::SetWindowText(h, v);
}

void DDX_Text(CDataExchange* dx, int id, int& v) { IntExchange(dx, id, v, "%d", true); }
void DDX_Text(CDataExchange* dx, int id, UINT& v) { IntExchange(dx, id, v, "%u", false); }
void DDX_Text(CDataExchange* dx, int id, double& v) { RealExchange(dx, id, v, 15); }
// Six digits suit a float: 0.1f widened to double would show as 0.100000001490116 with fifteen.
void DDX_Text(CDataExchange* dx, int id, float& v) { RealExchange(dx, id, v, 6); }

void DDX_Text(CDataExchange* dx, int id, LPSTR v, int nMaxLen)
{
    HWND h = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate) {
        // nMaxLen counts the terminator, so v must hold nMaxLen bytes; a buffer of 16 takes 15
        // bytes of text, and the edit is limited to the same when loading.
        std::string t = mx::CutBytes(TextOf(h).str(), static_cast<size_t>(std::max(0, nMaxLen - 1)));
        std::memcpy(v, t.c_str(), t.size() + 1);
    } else {
        ::SendMessage(h, EM_LIMITTEXT, static_cast<WPARAM>(std::max(0, nMaxLen - 1)), 0);
        ::SetWindowText(h, v);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& v)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        v = static_cast<int>(::SendMessage(h, BM_GETCHECK, 0, 0));
    else
        ::SendMessage(h, BM_SETCHECK, static_cast<WPARAM>(v), 0);
}

// id is the group's first button. v counts radio buttons from 0, and -1 means that none is
// checked. With three buttons and v = 1, the second is checked and the others are cleared.
void DDX_Radio(CDataExchange* dx, int id, int& v)
{
    HWND h = dx->PrepareCtrl(id);
    if (!h)
        return;
    if (dx->m_bSaveAndValidate)
        v = -1;
    int index = 0;
    for (HWND c = h; c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        // The first button may carry WS_GROUP itself, so it is exempt; the next control with it
        // starts another group.
        if (c != h && (GetWindowLong(c, GWL_STYLE) & WS_GROUP))
            break;
        DWORD t = static_cast<DWORD>(GetWindowLong(c, GWL_STYLE)) & BS_TYPEMASK;
        if (t != BS_RADIOBUTTON && t != BS_AUTORADIOBUTTON)
            continue;
        if (dx->m_bSaveAndValidate) {
            if (::SendMessage(c, BM_GETCHECK, 0, 0) == BST_CHECKED)
                v = index;
        } else
            ::SendMessage(c, BM_SETCHECK, index == v ? BST_CHECKED : BST_UNCHECKED, 0);
        ++index;
    }
}

void DDX_CBIndex(CDataExchange* dx, int id, int& i)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        i = static_cast<int>(::SendMessage(h, CB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

void DDX_CBString(CDataExchange* dx, int id, CString& v)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        v = TextOf(h);
        return;
    }
    // CB_SELECTSTRING matches beginnings without regard to case, so 10 may select 100 if that
    // comes first; DDX_CBStringExact wants the whole string. With no match the text is set on the
    // control itself.
    if (::SendMessage(h, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(v.GetString())) == CB_ERR)
        ::SetWindowText(h, v);
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& v)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        v = TextOf(h);
        return;
    }
    LRESULT i = ::SendMessage(h, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(v.GetString()));
    if (i != CB_ERR)
        ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    else
        ::SetWindowText(h, v);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& i)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        i = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
    else
        ::SendMessage(h, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
}

void DDX_LBString(CDataExchange* dx, int id, CString& v)
{
    HWND h = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate) {
        int i = static_cast<int>(::SendMessage(h, LB_GETCURSEL, 0, 0));
        v.Empty();
        if (i >= 0) {
            // The clamp turns LB_ERR (-1) into 0, so the size cannot wrap to a huge value; the
            // extra byte is for the terminator.
            std::string buf(static_cast<size_t>(std::max<LRESULT>(0, ::SendMessage(h, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0))) + 1, '\0');
            ::SendMessage(h, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf.data()));
            v = buf.c_str();
        }
        return;
    }
    ::SendMessage(h, LB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(v.GetString()));
}

void DDX_Control(CDataExchange* dx, int id, CWnd& rControl)
{
    // The exchange runs again with each load or save, so a control once attached must not be
    // subclassed a second time.
    if (rControl.m_hWnd)
        return;
    HWND h = dx->PrepareCtrl(id);
    if (h)
        rControl.SubclassWindow(h);
}

void DDV_MaxChars(CDataExchange* dx, const CString& v, int n)
{
    // Saving counts bytes, while loading sets the edit's own limit, so typing is held to n before
    // the check is reached.
    if (dx->m_bSaveAndValidate && v.GetLength() > n) {
        CString m;
        m.Format("输入的内容不能超过 %d 个字节。", n);
        AfxMessageBox(m, MB_OK | MB_ICONEXCLAMATION);
        dx->Fail();
    } else if (!dx->m_bSaveAndValidate && dx->m_hWndLastControl && dx->m_bEditLastControl)
        ::SendMessage(dx->m_hWndLastControl, EM_LIMITTEXT, static_cast<WPARAM>(n), 0);
}

namespace {
// The limits are inclusive and checked when saving alone. fmt takes lo and hi in that order, and
// both must suit T; the DDX call before it supplies the control that Fail focuses.
template <class T>
void RangeCheck(CDataExchange* dx, T v, T lo, T hi, const char* fmt)
{
    if (!dx->m_bSaveAndValidate || (v >= lo && v <= hi))
        return;
    CString m;
    m.Format(fmt, lo, hi);
    AfxMessageBox(m, MB_OK | MB_ICONEXCLAMATION);
    dx->Fail();
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* dx, int v, int lo, int hi) { RangeCheck(dx, v, lo, hi, "请输入一个介于 %d 和 %d 之间的整数。"); }
void DDV_MinMaxLong(CDataExchange* dx, LONG v, LONG lo, LONG hi) { RangeCheck(dx, v, lo, hi, "请输入一个介于 %d 和 %d 之间的整数。"); }
void DDV_MinMaxUInt(CDataExchange* dx, UINT v, UINT lo, UINT hi) { RangeCheck(dx, v, lo, hi, "请输入一个介于 %u 和 %u 之间的整数。"); }
void DDV_MinMaxDouble(CDataExchange* dx, const double& v, double lo, double hi) { RangeCheck(dx, v, lo, hi, "请输入一个介于 %g 和 %g 之间的数。"); }
