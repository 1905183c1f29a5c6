// The caption strips of the skinned dialogs. One implementation serves the
// five kinds; the table of rows below holds everything a kind does
// differently (colours, buttons, the parent's styles, where the strip sits,
// which parent messages it follows, what clicks do), with hooks for the
// plain strip, which keeps the parent's own caption. The parent's messages
// reach the strip through the parent's replacement window procedure as
// WM_MXTITLEPARENT.
#include "MxTitleWnd.h"

#include <cassert>
#include <map>
#include <vector>

#include "Menu.h"
#include "MxCodePage.h"
#include "MxResource.h"
#include "MxResourceScope.h"
#include "UiResource.h"

namespace {

// Width of the icon area at the left of a strip: clicks up to here are on
// the icon, beyond it on the title.
constexpr int kIconAreaWidth = 24;
// The caption buttons: 16 x 16 pictures, 17 pixels apart, the rightmost
// ending 2 pixels before the strip's right edge.
constexpr int kButtonSize = 16;
constexpr int kButtonStep = 17;
constexpr int kButtonRightGap = 2;
// The screen rows a full-screen result window leaves to the task bar.
constexpr int kTaskBarHeight = 20;
// WM_MENUSELECT's "menu closed" item.
constexpr WPARAM kMenuClosed = 0xFFFF;
// nFlags of OnLButtonDown when the system menu is opened from the keyboard,
// and the point on the icon that click is given.
constexpr UINT kFromKeyboard = static_cast<UINT>(-1);
constexpr POINT kIconPoint = {8, 8};
// The caption styles of a parent: caption, system menu and its two boxes.
constexpr DWORD kCaptionBits = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Items taken out of the parent's system menu before it is shown.
enum : UINT {
    kTrimRestore = 1,
    kTrimMove = 2,
    kTrimSize = 4,
    kTrimMaximize = 8,
    kTrimAll = kTrimRestore | kTrimMove | kTrimSize | kTrimMaximize,
};

void TrimSystemMenu(HMENU hMenu, UINT nTrim)
{
    const struct
    {
        UINT bit, cmd;
    } items[] = {{kTrimRestore, SC_RESTORE}, {kTrimMove, SC_MOVE}, {kTrimSize, SC_SIZE}, {kTrimMaximize, SC_MAXIMIZE}};
    for (const auto& it : items)
        if (nTrim & it.bit)
            ::RemoveMenu(hMenu, it.cmd, MF_BYCOMMAND);
}

}  // namespace

// Where a strip is created in its parent.
enum class MxStripPlace {
    AtParent,    // at the parent's window origin, as wide as the parent
    FullWidth,   // at 0,0, as wide as the full-screen work area
    ScreenWidth  // at 0,0, as wide as the screen
};

// How the one-time layout of the parent ends; None: the kind never lays its
// parent out (it leaves the parent's controls where they are).
enum class MxLayoutEnd {
    None,
    Update,
    Show,
    FullScreen
};

// When a left click on the strip runs the default processing.
enum class MxClickOrder {
    Ignored,  // clicks do nothing at all
    DefaultFirst,
    DefaultAfter
};

// One caption kind. Rows are written with designated initialisers, so a
// field a row leaves out is zero (off).
// Handlers of the parent's messages before and after its own procedure.
using BeforeParentFn = LRESULT (CMxCaptionWnd::*)(const MSG& m, BOOL& bDone);
using AfterParentFn = LRESULT (CMxCaptionWnd::*)(const MSG& m, LRESULT lResult);

struct CMxCaptionWnd::KindRow
{
    MxCaptionKind kind;  // the row's own kind, checked against its place
    CMxCaptionWnd* (*pfnNew)();
    const char* lpszClass;
    WNDPROC pfnParentProc;  // the parent's replacement procedure of this class
    MxSkinVariant variant;  // how the parent's controls are restyled and coloured

    // The strip's look.
    int nExtra;             // strip height = SM_CYCAPTION + nExtra
    COLORREF crStrip;       // strip colour
    COLORREF crText;        // caption text colour
    POINT ptIcon;           // where the 16 x 16 icon is drawn
    POINT ptText;           // where the caption text is drawn
    BOOL bShadowText;       // the caption in a 10-point face over a dark shadow
    BOOL bFullWidthBuffer;  // the back buffer as wide as the screen, else as the strip
    BOOL bComboStyleB;      // combo boxes painted in the second style
    DWORD dwButtons;        // WS_SYSMENU (close), WS_MINIMIZEBOX, WS_MAXIMIZEBOX drawn on the strip

    // Attaching.
    BOOL bHiddenUntilLaidOut;  // the parent is hidden until its layout shows it
    BOOL bSubclassFirst;       // the parent is subclassed before its styles change
    void (CMxCaptionWnd::*pfnHideCaption)(CWnd* pParent);
    DWORD dwParentDrop, dwParentAdd;  // styles changed before the caption is hidden (0, 0: none)
    DWORD dwCaptionHidden;            // styles taken away to hide the system caption
    BOOL bUpdateAfterHide;
    MxStripPlace place;
    DWORD dwExStyle;
    BOOL bPaintOnCreate;

    // Following the parent's messages.
    BeforeParentFn pfnBefore;
    AfterParentFn pfnAfter;    // null: nothing after
    MxLayoutEnd layoutEnd;     // the one-time layout at the parent's first move or showing
    BOOL bKeepsProportions;    // children keep their horizontal proportions on resizing
    BOOL bStretchesFrames;     // resized only full screen: frames and grids stretch, all
                               // controls stay below the tool-bar line
    BOOL bRestoresWhenIconic;  // a minimised parent stays so when its owner reopens, and
                               // asks to fill the screen again from the keyboard menu
    BOOL bDragsByClient;       // the parent can be dragged by any point of its client area
    BOOL bColoursNeedHandles;  // control colours only for a message with a DC and a control
    BOOL bFollowsStyles;       // buttons restyled when created or restyled later, the top
                               // control kept below the strip

    // Clicks on the strip.
    MxClickOrder click;
    BOOL bIconDrags;      // a click on the icon drags the parent (else opens the system menu)
    BOOL bTitleDrags;     // a click on the title drags the parent (else does nothing)
    UINT nIconDblClk;     // system command of a double click on the icon (0: none)
    UINT nTitleDblClk;    // ... on the title
    BOOL bSystemMenu;     // has the system menu: right click, Alt+Space, its commands go to the parent
    UINT nIconMenuTrim;   // kTrim... items removed before the icon's menu is shown
    UINT nRightMenuTrim;  // ... before the right-click menu is shown
};

const CMxCaptionWnd::KindRow& CMxCaptionWnd::Row(MxCaptionKind k)
{
    static const KindRow kRows[kMxCaptionKinds] = {
        {
            .kind = MxCaptionKind::Query,
            .pfnNew = []() -> CMxCaptionWnd* { return new CMxLTitleWnd; },
            .lpszClass = "MxLTitleWnd",
            .pfnParentProc = &PreTransParentWndProcT<0>,
            .variant = MxSkinVariant::Condition,
            .nExtra = 0,
            .crStrip = RGB(192, 128, 192),
            .crText = RGB(0, 248, 0),
            .ptIcon = {2, 1},
            .ptText = {24, 3},
            .bShadowText = TRUE,
            .dwButtons = WS_SYSMENU,
            .pfnHideCaption = &CMxCaptionWnd::HideSystemCaption,
            .dwCaptionHidden = WS_OVERLAPPEDWINDOW,
            .bUpdateAfterHide = TRUE,
            .place = MxStripPlace::AtParent,
            .pfnBefore = &CMxCaptionWnd::BeforePass,
            .pfnAfter = &CMxCaptionWnd::AfterPass,
            .layoutEnd = MxLayoutEnd::Update,
            .bDragsByClient = TRUE,
            .bColoursNeedHandles = TRUE,
            .click = MxClickOrder::DefaultAfter,
            .bIconDrags = TRUE,
            .bTitleDrags = TRUE,
        },
        {
            .kind = MxCaptionKind::Middle,
            .pfnNew = []() -> CMxCaptionWnd* { return new CMxMTitleWnd; },
            .lpszClass = "MxMTitleWnd",
            .pfnParentProc = &PreTransParentWndProcT<1>,
            .variant = MxSkinVariant::Middle,
            .nExtra = 1,
            .crStrip = RGB(128, 192, 192),
            .crText = RGB(255, 255, 255),
            .ptIcon = {3, 2},
            .ptText = {24, 3},
            .bShadowText = TRUE,
            .bComboStyleB = TRUE,
            .dwButtons = WS_SYSMENU | WS_MINIMIZEBOX,
            .pfnHideCaption = &CMxCaptionWnd::HideSystemCaption,
            .dwParentDrop = WS_MAXIMIZEBOX,  // a middle window is never maximised
            .dwParentAdd = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
            .dwCaptionHidden = kCaptionBits,
            .place = MxStripPlace::FullWidth,
            .pfnBefore = &CMxCaptionWnd::BeforePass,
            .pfnAfter = &CMxCaptionWnd::AfterPass,
            .layoutEnd = MxLayoutEnd::Show,
            .bKeepsProportions = TRUE,
            .click = MxClickOrder::DefaultFirst,
            .bTitleDrags = TRUE,
            .nIconDblClk = SC_CLOSE,
            .bSystemMenu = TRUE,
            .nIconMenuTrim = kTrimMaximize,
        },
        {
            .kind = MxCaptionKind::Result,
            .pfnNew = []() -> CMxCaptionWnd* { return new CMxRTitleWnd; },
            .lpszClass = "MxRTitleWnd",
            .pfnParentProc = &PreTransParentWndProcT<2>,
            .variant = MxSkinVariant::Result,
            .nExtra = 2,
            .crStrip = RGB(128, 128, 160),
            .crText = RGB(255, 255, 255),
            .ptIcon = {4, 3},
            .ptText = {24, 3},
            .bShadowText = TRUE,
            .bComboStyleB = TRUE,
            .dwButtons = WS_SYSMENU | WS_MINIMIZEBOX,
            .bHiddenUntilLaidOut = TRUE,
            .pfnHideCaption = &CMxCaptionWnd::HideSystemCaption,
            .dwParentAdd = kCaptionBits,
            .dwCaptionHidden = kCaptionBits,
            .place = MxStripPlace::FullWidth,
            .pfnBefore = &CMxCaptionWnd::BeforePass,
            .pfnAfter = &CMxCaptionWnd::AfterPass,
            .layoutEnd = MxLayoutEnd::FullScreen,
            .bKeepsProportions = TRUE,
            .bStretchesFrames = TRUE,
            .bRestoresWhenIconic = TRUE,
            .click = MxClickOrder::DefaultFirst,
            .nIconDblClk = SC_CLOSE,
            .nTitleDblClk = SC_MINIMIZE,
            .bSystemMenu = TRUE,
            .nIconMenuTrim = kTrimAll,
            .nRightMenuTrim = kTrimAll,
        },
        {
            .kind = MxCaptionKind::Sheet,
            .pfnNew = []() -> CMxCaptionWnd* { return new CMxSTitleWnd; },
            .lpszClass = "MxSTitleWnd",
            .pfnParentProc = &PreTransParentWndProcT<3>,
            .variant = MxSkinVariant::Sheet,
            .nExtra = 1,
            .crStrip = RGB(128, 192, 192),
            .crText = RGB(0, 248, 0),
            .ptIcon = {3, 2},
            .ptText = {24, 3},
            .bShadowText = TRUE,
            .bFullWidthBuffer = TRUE,
            .pfnHideCaption = &CMxCaptionWnd::HideSystemCaption,
            .dwCaptionHidden = WS_OVERLAPPEDWINDOW,
            .bUpdateAfterHide = TRUE,
            .place = MxStripPlace::AtParent,
            .pfnBefore = &CMxCaptionWnd::BeforePass,
            .pfnAfter = &CMxCaptionWnd::AfterPass,
            .layoutEnd = MxLayoutEnd::Update,
            .bDragsByClient = TRUE,
            .bFollowsStyles = TRUE,
            .click = MxClickOrder::DefaultAfter,
            .bIconDrags = TRUE,
            .bTitleDrags = TRUE,
        },
        {
            .kind = MxCaptionKind::Plain,
            .pfnNew = []() -> CMxCaptionWnd* { return new CMxTitleWnd; },
            .lpszClass = "MxTitleWnd",
            .pfnParentProc = &PreTransParentWndProcT<4>,
            .variant = MxSkinVariant::Sheet,
            .nExtra = 6,
            .crStrip = RGB(255, 224, 200),
            .crText = RGB(0, 0, 255),
            .ptIcon = {6, 4},
            .ptText = {32, 4},
            .bFullWidthBuffer = TRUE,
            .bSubclassFirst = TRUE,
            .pfnHideCaption = &CMxCaptionWnd::KeepCaptionMaximized,
            .place = MxStripPlace::ScreenWidth,
            .dwExStyle = WS_EX_TOOLWINDOW,
            .bPaintOnCreate = TRUE,
            .pfnBefore = &CMxCaptionWnd::PlainBeforePass,
            .layoutEnd = MxLayoutEnd::None,
            .click = MxClickOrder::Ignored,
        },
    };
    const KindRow& row = kRows[static_cast<int>(k)];
    assert(static_cast<int>(k) >= 0 && static_cast<int>(k) < kMxCaptionKinds && row.kind == k);
    return row;
}

namespace {

// Per class: the registered name, the live objects in construction order,
// the forwarding record, and the procedures replaced in each parent (so that
// a parent message no live object claims still reaches its own procedure).
struct KindState
{
    const char* lpszClassName = nullptr;
    std::vector<CMxCaptionWnd*> live;
    MSG record{};
    std::map<HWND, WNDPROC> replaced;
    BOOL bMenuToggle = FALSE;
};

KindState& State(MxCaptionKind k)
{
    static KindState all[kMxCaptionKinds];
    return all[static_cast<int>(k)];
}

// Copies a text into a fixed buffer without splitting a character.
void CopyText(char* dst, std::size_t size, const char* src)
{
    std::string_view s(src);
    const std::size_t n = mx::CutLength(s, size - 1);
    s.copy(dst, n);
    dst[n] = 0;
}

int Caption() { return ::GetSystemMetrics(SM_CYCAPTION); }

// The top of a full-screen result window's working area: below the strip and
// the tool-bar rows (three caption rows with their edges).
int ToolBarLine() { return 3 * (Caption() + 2); }

int MulDivInt(int a, int b, int c) { return c ? static_cast<int>((static_cast<long long>(a) * b + c / 2) / c) : -1; }

// Children of a window in z-order, read before any of them is moved.
std::vector<HWND> Children(HWND hParent)
{
    std::vector<HWND> v;
    for (HWND h = ::GetWindow(hParent, GW_CHILD); h; h = ::GetWindow(h, GW_HWNDNEXT))
        v.push_back(h);
    return v;
}

CRect ChildRect(HWND hChild, HWND hParent)
{
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(nullptr, hParent, reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

void MoveChild(HWND h, const CRect& rc)
{
    ::SetWindowPos(h, nullptr, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

HBITMAP DefaultIcon()
{
    static HBITMAP h = nullptr;
    if (!h) {
        const mx::CResourceScope scope(mx::wnd::ModuleHandle());
        h = mx::ui::LoadBitmapResource(IDI_MXDEFAULT);
    }
    return h;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMxCaptionWnd, CMxWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_MXTITLEPARENT, OnParentMessage)
END_MESSAGE_MAP()

CMxCaptionWnd::CMxCaptionWnd(MxCaptionKind kind) : m_kind(kind) { State(kind).live.push_back(this); }

CMxCaptionWnd::~CMxCaptionWnd()
{
    // A parent that outlives its caption object gets its own procedure back.
    if (m_pParent && ::IsWindow(m_pParent->m_hWnd) && m_pfnParentProc) {
        HWND hp = m_pParent->m_hWnd;
        if (reinterpret_cast<WNDPROC>(::GetWindowLongPtr(hp, GWLP_WNDPROC)) != m_pfnParentProc)
            ::SetWindowLongPtr(hp, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnParentProc));
    }
    DeleteSourceDC();
    auto& live = State(m_kind).live;
    std::erase(live, this);
}

CMxCaptionWnd* CMxCaptionWnd::NewOfKind(MxCaptionKind kind) { return Row(kind).pfnNew(); }

BOOL& CMxCaptionWnd::MenuToggle(MxCaptionKind kind) { return State(kind).bMenuToggle; }

int CMxCaptionWnd::StripHeight() const { return Caption() + MyRow().nExtra; }

MxSkinVariant CMxCaptionWnd::Variant() const { return MyRow().variant; }

template <int K>
LRESULT CMxCaptionWnd::PreTransParentWndProcT(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto kind = static_cast<MxCaptionKind>(K);
    KindState& st = State(kind);
    // The last system command tells the maximise button which way it goes.
    const bool bRecordSysCmd = Row(kind).dwButtons != 0;
    LRESULT result = 0;
    bool matched = false;
    for (std::size_t i = 0; i < st.live.size(); ++i) {
        CMxCaptionWnd* p = st.live[i];
        if (!::IsWindow(p->m_hWnd) || !p->m_pParent || p->m_pParent->m_hWnd != hWnd)
            continue;
        st.record = MSG{hWnd, message, wParam, lParam, 0, {0, 0}};
        if (message == WM_SYSCOMMAND && bRecordSysCmd)
            p->m_nLastSysCmd = static_cast<UINT>(wParam);
        result = ::SendMessage(p->m_hWnd, WM_MXTITLEPARENT, 0, reinterpret_cast<LPARAM>(&st.record));
        matched = true;
    }
    if (!matched) {
        auto it = st.replaced.find(hWnd);
        if (it != st.replaced.end() && it->second) {
            WNDPROC prev = it->second;
            if (message == WM_NCDESTROY)
                st.replaced.erase(it);
            return ::CallWindowProc(prev, hWnd, message, wParam, lParam);
        }
    }
    return result;
}

void CMxCaptionWnd::SubclassParent()
{
    HWND hp = m_pParent->m_hWnd;
    m_pfnParentProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hp, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MyRow().pfnParentProc)));
    State(m_kind).replaced[hp] = m_pfnParentProc;
}

void CMxCaptionWnd::RestoreParentProc(HWND hParent)
{
    if (m_pfnParentProc && ::IsWindow(hParent))
        ::SetWindowLongPtr(hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnParentProc));
}

// The skinned kinds: the parent loses its frame edges and its system
// caption (a thin border stays); the strip draws the caption instead.
void CMxCaptionWnd::HideSystemCaption(CWnd* pParent)
{
    const KindRow& row = MyRow();
    if (row.dwParentDrop || row.dwParentAdd) {
        pParent->ModifyStyle(row.dwParentDrop, row.dwParentAdd);
        ::GetSystemMenu(pParent->m_hWnd, FALSE);
    }
    pParent->ModifyStyleEx(WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE, 0);
    pParent->ModifyStyle(row.dwCaptionHidden, WS_BORDER);
    if (row.bUpdateAfterHide)
        pParent->UpdateWindow();
}

// The plain strip: the parent keeps only its maximise box and a system menu
// without move, size and maximise, and a restore makes it maximised again
// (see PlainBeforePass).
void CMxCaptionWnd::KeepCaptionMaximized(CWnd* pParent)
{
    HWND hp = pParent->m_hWnd;
    pParent->PostMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    const DWORD before = pParent->GetStyle();
    pParent->ModifyStyle(0, kCaptionBits);
    if (HMENU hMenu = ::GetSystemMenu(hp, FALSE)) {
        // From the end, so that each position still names its item.
        ::RemoveMenu(hMenu, kMxSysMenuMaximize, MF_BYPOSITION);
        ::RemoveMenu(hMenu, kMxSysMenuSize, MF_BYPOSITION);
        ::RemoveMenu(hMenu, kMxSysMenuMove, MF_BYPOSITION);
    }
    ::SetWindowLong(hp, GWL_STYLE,
                    static_cast<LONG>((before & ~(WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX)) | WS_MAXIMIZEBOX));
}

BOOL CMxCaptionWnd::Attach(CWnd* pParent)
{
    if (!pParent || !pParent->GetSafeHwnd())
        return FALSE;
    m_pParent = pParent;
    const KindRow& row = MyRow();
    KindState& st = State(m_kind);
    HWND hp = pParent->m_hWnd;

    if (row.bHiddenUntilLaidOut)
        pParent->ShowWindow(SW_HIDE);
    m_dwButtonStyle = row.dwButtons;
    if (row.bSubclassFirst)
        SubclassParent();
    (this->*row.pfnHideCaption)(pParent);
    if (!st.lpszClassName)
        st.lpszClassName = CMxKrnl::RegisterMxNewClass(row.lpszClass);
    if (!row.bSubclassFirst)
        SubclassParent();

    CRect rc;
    pParent->GetWindowRect(&rc);
    int x = 0, y = 0, cx = 0;
    switch (row.place) {
    case MxStripPlace::AtParent: x = rc.left, y = rc.top, cx = rc.Width(); break;
    case MxStripPlace::FullWidth: cx = ::GetSystemMetrics(SM_CXFULLSCREEN); break;
    case MxStripPlace::ScreenWidth: cx = ::GetSystemMetrics(SM_CXSCREEN); break;
    }
    const BOOL ok = CreateEx(row.dwExStyle, row.lpszClass, row.lpszClass, WS_CHILD | WS_VISIBLE, x, y, cx,
                             StripHeight(), hp, nullptr, nullptr);
    if (ok && row.bPaintOnCreate) {
        UpdateWindow();
        Invalidate();
    }
    return ok;
}

LRESULT CMxCaptionWnd::OnMxTitleParentMessage(WPARAM, MSG* pMsg)
{
    if (!pMsg)
        return 0;
    // The message is handled from a copy: messages sent to the parent while
    // its procedure runs reuse the forwarding record.
    const MSG m = *pMsg;
    const KindRow& row = MyRow();
    BOOL bDone = FALSE;
    LRESULT r = (this->*row.pfnBefore)(m, bDone);
    if (bDone)
        return r;
    r = m_pfnParentProc ? ::CallWindowProc(m_pfnParentProc, m.hwnd, m.message, m.wParam, m.lParam)
                        : ::DefWindowProc(m.hwnd, m.message, m.wParam, m.lParam);
    if (!row.pfnAfter || !::IsWindow(m_hWnd))
        return r;
    return (this->*row.pfnAfter)(m, r);
}

// Before the parent's procedure, for the skinned kinds.
LRESULT CMxCaptionWnd::BeforePass(const MSG& m, BOOL& bDone)
{
    switch (m.message) {
    case WM_DESTROY:
    case WM_NCDESTROY:
        RestoreParentProc(m.hwnd);
        m_bMovePending = TRUE;
        break;
    case WM_USER:
    case WM_USER + 1:
        // Default-id queries of the dialog manager: the dialog never sees them.
        bDone = TRUE;
        return 0;
    case WM_SHOWWINDOW:
        if (!MyRow().bRestoresWhenIconic)
            break;
        if (m.wParam == kMxShowFullScreen) {
            PutFullScreen();
            bDone = TRUE;
            return 0;
        }
        if (m.lParam == SW_PARENTOPENING) {
            if (m_pParent->IsIconic())
                m_pParent->ShowWindow(SW_MINIMIZE), bDone = TRUE;
            else if (m.wParam == 1)
                m_pParent->ShowWindow(SW_RESTORE), bDone = TRUE;
        }
        return 0;
    default: break;
    }
    return 0;
}

// Before the parent's procedure, for the plain strip: it follows size, text
// and icon at once, and turns a restore into maximising.
LRESULT CMxCaptionWnd::PlainBeforePass(const MSG& m, BOOL& bDone)
{
    switch (m.message) {
    case WM_CLOSE:
    case WM_DESTROY:
    case WM_NCDESTROY: RestoreParentProc(m.hwnd); break;
    case WM_SIZE: SetWindowPos(nullptr, 0, 0, LOWORD(m.lParam), StripHeight(), SWP_NOMOVE | SWP_NOZORDER); break;
    case WM_SETTEXT:
        if (m_pMemDC)
            PrepareMxPaintText(m_pMemDC, reinterpret_cast<const char*>(m.lParam));
        break;
    case WM_SETICON:
        if (m_pMemDC)
            PrepareMxPaintIcon(m_pMemDC, reinterpret_cast<HICON>(m.lParam));
        break;
    case WM_SYSCOMMAND:
        if ((m.wParam & kMxSysCommandMask) == SC_RESTORE) {
            m_pParent->ModifyStyle(kCaptionBits, 0);
            m_pParent->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
            m_pParent->ModifyStyle(0, kCaptionBits);
            bDone = TRUE;
            return 0;
        }
        break;
    default: break;
    }
    return 0;
}

// After the parent's procedure, for the skinned kinds.
LRESULT CMxCaptionWnd::AfterPass(const MSG& m, LRESULT r)
{
    const KindRow& row = MyRow();
    switch (m.message) {
    case WM_SIZE:
        SetWindowPos(nullptr, 0, 0, LOWORD(m.lParam), StripHeight(), SWP_SHOWWINDOW | SWP_NOZORDER);
        if (row.bKeepsProportions)
            MxSizeSiblingWnd(m_pParent);
        if (!row.bFullWidthBuffer)
            SetSourceDC();
        if (m_pMemDC)
            PrepareMxPaintTitle(m_pMemDC, nullptr, nullptr, 0);
        Invalidate(FALSE);
        return r;
    case WM_SETTEXT:
        if (m_pMemDC)
            PrepareMxPaintTitle(m_pMemDC, reinterpret_cast<const char*>(m.lParam), nullptr, 0);
        Invalidate(FALSE);
        return r;
    case WM_SETICON:
        if (m_pMemDC)
            PrepareMxPaintIcon(m_pMemDC, reinterpret_cast<HICON>(m.lParam));
        Invalidate(FALSE);
        return r;
    case WM_CTLCOLOR:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
        if (row.bColoursNeedHandles && (!m.wParam || !m.lParam))
            return r;
        return reinterpret_cast<LRESULT>(OnParentCtlColor(m.message, reinterpret_cast<HDC>(m.wParam), reinterpret_cast<HWND>(m.lParam)));
    case WM_DRAWITEM:
        OnParentDrawItem(static_cast<int>(m.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(m.lParam));
        return r;
    case WM_WINDOWPOSCHANGED:
        MxMoveParentWnd(m_pParent);
        return r;
    case WM_SHOWWINDOW:
        // This window layer shows a window without a position change, so a
        // first showing also lays the dialog out.
        if (m.wParam)
            MxMoveParentWnd(m_pParent);
        return r;
    case WM_NCHITTEST:
        if (row.bDragsByClient) {
            LRESULT hit = ::DefWindowProc(m.hwnd, WM_NCHITTEST, m.wParam, m.lParam);
            return hit == HTNOWHERE ? HTCAPTION : hit;
        }
        return r;
    case WM_SYSCOMMAND:
        if (row.bSystemMenu && (m.wParam & kMxSysCommandMask) == SC_KEYMENU) {
            if (row.bRestoresWhenIconic && m_pParent->IsIconic())
                m_pParent->PostMessage(WM_SHOWWINDOW, kMxShowFullScreen, SW_PARENTOPENING);
            else
                OnLButtonDown(kFromKeyboard, CPoint(kIconPoint));
        }
        return r;
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_PARENTNOTIFY:
        if (row.bFollowsStyles)
            FollowParentStyle(m);
        return r;
    default: return r;
    }
}

// Buttons created or restyled later become owner-drawn too, and a restyle
// that moved the top control under the strip moves it back below.
void CMxCaptionWnd::FollowParentStyle(const MSG& m)
{
    switch (m.message) {
    case WM_STYLECHANGING: MxChangeButtonStyle(m_pParent); break;
    case WM_PARENTNOTIFY:
        if (LOWORD(m.wParam) == WM_CREATE)
            MxChangeButtonStyle(CWnd::FromHandle(reinterpret_cast<HWND>(m.lParam)));
        break;
    case WM_STYLECHANGED: {
        if (m_bMovePending)
            break;
        HWND top = ::GetWindow(m.hwnd, GW_CHILD);
        if (top == m_hWnd)
            top = ::GetWindow(top, GW_HWNDNEXT);
        if (!top)
            break;
        CRect rc = ChildRect(top, m.hwnd);
        if (rc.top <= StripHeight()) {
            rc.OffsetRect(0, StripHeight());
            MoveChild(top, rc);
        }
        break;
    }
    default: break;
    }
}

void CMxCaptionWnd::PutFullScreen()
{
    m_pParent->SetWindowPos(&CWnd::wndTop, -1, -1, ::GetSystemMetrics(SM_CXSCREEN),
                            ::GetSystemMetrics(SM_CYSCREEN) - kTaskBarHeight, SWP_SHOWWINDOW);
}

BOOL CMxCaptionWnd::MxMoveParentWnd(CWnd* pParent)
{
    const KindRow& row = MyRow();
    if (!m_bMovePending || !pParent || row.layoutEnd == MxLayoutEnd::None)
        return FALSE;
    m_bMovePending = FALSE;
    CRect rc;
    pParent->GetWindowRect(&rc);
    m_nParentCX = rc.Width();
    m_nParentCY = rc.Height() + 1;
    pParent->MoveWindow(rc.left, rc.top - 1, rc.Width(), rc.Height() + 1, TRUE);
    const int offset = StripHeight();
    for (HWND h : Children(pParent->m_hWnd)) {
        if (h == m_hWnd || !::IsWindow(h))
            continue;
        MxChangeSiblingStyle(CWnd::FromHandle(h));
        CRect c = ChildRect(h, pParent->m_hWnd);
        c.OffsetRect(0, offset);
        MoveChild(h, c);
    }
    switch (row.layoutEnd) {
    case MxLayoutEnd::Show: pParent->ShowWindow(SW_SHOW); break;
    case MxLayoutEnd::FullScreen: PutFullScreen(); break;
    default: pParent->UpdateWindow(); break;
    }
    return FALSE;
}

void CMxCaptionWnd::MxSizeSiblingWnd(CWnd* pParent)
{
    if (!pParent || m_nParentCX <= 0 || m_nParentCY <= 0)
        return;
    CRect wr;
    pParent->GetWindowRect(&wr);
    const bool stretch = MyRow().bStretchesFrames;
    if (stretch && wr.left >= 0)
        return;  // not full screen
    const int cx = wr.Width(), cy = wr.Height();
    const double ratio = static_cast<double>(cx) / m_nParentCX;
    const int line = ToolBarLine();
    for (HWND h : Children(pParent->m_hWnd)) {
        if (h == m_hWnd || MxIsClass(h, "TOOLBAR", 6))
            continue;
        CRect c = ChildRect(h, pParent->m_hWnd);
        const bool groupBox = MxIsClass(h, "BUTTON") && (::GetWindowLong(h, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
        // Group boxes and hosted controls (the platform's control site) grow
        // with the window; everything else keeps its size.
        const bool host = MxIsClass(h, "AFXOLE", 6) || MxIsClass(h, "TTF16.", 6) || MxIsClass(h, "AFXWND", 6) ||
                          MxIsClass(h, "MxControlSite");
        if (stretch && (groupBox || host)) {
            CRect n(c.left, std::max<LONG>(c.top, line), c.right + (cx - m_nParentCX), c.bottom + (cy - m_nParentCY));
            MoveChild(h, n);
            continue;
        }
        const int left = static_cast<int>(ratio * (c.left * 1000) * 0.001);
        CRect n(left, c.top, left + c.Width(), c.bottom);
        if (stretch && n.top < line)
            n.OffsetRect(0, line - n.top);
        MoveChild(h, n);
    }
    m_nParentCX = cx;
    m_nParentCY = cy;
}

void CMxCaptionWnd::MxChangeSiblingStyle(CWnd* pChild) { MxRestyleChild(Variant(), pChild); }

void CMxCaptionWnd::MxChangeButtonStyle(CWnd* pWnd) { MxRestyleButtons(pWnd, m_hWnd, FALSE); }

HBRUSH CMxCaptionWnd::OnParentCtlColor(UINT message, HDC hDC, HWND hCtl)
{
    if (message == WM_CTLCOLORDLG || message == WM_CTLCOLOR)
        hCtl = m_pParent->m_hWnd;
    return MxSkinCtlColor(Variant(), hDC, hCtl, MxCtlColorKind(message), m_pParent->m_hWnd);
}

void CMxCaptionWnd::OnParentDrawItem(int, LPDRAWITEMSTRUCT lpDIS)
{
    if (lpDIS && lpDIS->CtlType == ODT_BUTTON)
        PaintParentButton(lpDIS);
}

void CMxCaptionWnd::PaintComboBoxCtrl(CDC* pDC, CWnd* pCombo) { MxPaintComboBox(pDC, pCombo, MyRow().bComboStyleB); }

void CMxCaptionWnd::DeleteSourceDC()
{
    if (m_pMemDC) {
        if (m_pOldBitmap)
            m_pMemDC->SelectObject(m_pOldBitmap);
        delete m_pMemDC;
        m_pMemDC = nullptr;
    }
    delete m_pBitmap;
    m_pBitmap = nullptr;
    m_pOldBitmap = nullptr;
}

void CMxCaptionWnd::SetSourceDC()
{
    DeleteSourceDC();
    CClientDC screen(this);
    CRect rc;
    GetClientRect(&rc);
    // The buffer covers the whole strip height, so that the taller strips of
    // the middle and result kinds show the strip colour in their bottom rows.
    int cx = rc.Width() + 4, cy = StripHeight();
    if (MyRow().bFullWidthBuffer)
        cx = ::GetSystemMetrics(SM_CXFULLSCREEN);
    m_pMemDC = new CDC;
    m_pMemDC->CreateCompatibleDC(&screen);
    m_pBitmap = new CBitmap;
    m_pBitmap->CreateCompatibleBitmap(&screen, cx, cy);
    m_pOldBitmap = m_pMemDC->SelectObject(m_pBitmap);
}

int CMxCaptionWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetSourceDC();
    PrepareMxPaintTitle(m_pMemDC, nullptr, nullptr, 0);
    return 0;
}

void CMxCaptionWnd::OnPaint()
{
    CPaintDC dc(this);
    if (m_pMemDC)
        dc.BitBlt(0, 0, ::GetSystemMetrics(SM_CXFULLSCREEN), StripHeight(), m_pMemDC, 0, 0, SRCCOPY);
}

void CMxCaptionWnd::PrepareMxPaintTitle(CDC* pDC, const char* lpszText, HICON hIcon, UINT nBitmapID)
{
    if (!pDC)
        return;
    PrepareMxPaintRect(pDC, nBitmapID);
    PrepareMxPaintIcon(pDC, hIcon);
    PrepareMxPaintText(pDC, lpszText);
    PrepareMxPaintTitBut(pDC);
}

void CMxCaptionWnd::PrepareMxPaintRect(CDC* pDC, UINT nBitmapID)
{
    CRect rc;
    GetClientRect(&rc);
    rc.bottom = std::max<LONG>(rc.bottom, StripHeight());
    if (nBitmapID) {
        CBitmap bm;
        CBrush br;
        if (bm.LoadBitmap(LOWORD(nBitmapID)) && br.CreatePatternBrush(&bm))
            pDC->FillRect(&rc, &br);
        return;
    }
    pDC->FillSolidRect(&rc, MyRow().crStrip);
}

void CMxCaptionWnd::PrepareMxPaintIcon(CDC* pDC, HICON hIcon)
{
    if (!hIcon && m_pParent)
        hIcon = reinterpret_cast<HICON>(m_pParent->SendMessage(WM_GETICON, ICON_SMALL, 0));
    if (!hIcon)
        hIcon = reinterpret_cast<HICON>(DefaultIcon());
    if (!hIcon)
        return;
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawIcon(MyRow().ptIcon, hIcon);
}

void CMxCaptionWnd::PrepareMxPaintText(CDC* pDC, const char* lpszText)
{
    const KindRow& row = MyRow();
    char buf[261] = {};
    if (lpszText)
        CopyText(buf, sizeof buf, lpszText);
    else if (m_pParent)
        m_pParent->GetWindowText(buf, sizeof buf);
    pDC->SetBkMode(TRANSPARENT);
    if (!row.bShadowText) {
        pDC->SetTextColor(row.crText);
        pDC->TextOut(row.ptText.x, row.ptText.y, buf, -1);
        return;
    }
    LOGFONT lf{};
    lf.lfHeight = -MulDivInt(10, pDC->GetDeviceCaps(LOGPIXELSY), 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    CopyText(lf.lfFaceName, sizeof lf.lfFaceName, "宋体");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&font);
    // A dark shadow one pixel down and right keeps the light caption text
    // readable on the strip colour.
    pDC->SetTextColor(MxDarken(row.crStrip, 96));
    pDC->TextOut(row.ptText.x + 1, row.ptText.y + 1, buf, -1);
    pDC->SetTextColor(row.crText);
    pDC->TextOut(row.ptText.x, row.ptText.y, buf, -1);
    pDC->SelectObject(pOld);
}

// Lays out and draws the kind's caption buttons from the right: close,
// maximise, minimise (a kind without buttons draws none).
void CMxCaptionWnd::PrepareMxPaintTitBut(CDC* pDC)
{
    m_rcClose.SetRectEmpty();
    m_rcMin.SetRectEmpty();
    m_rcMax.SetRectEmpty();
    CRect rc;
    GetClientRect(&rc);
    const int right = rc.right - kButtonRightGap;
    const CRect base(right - kButtonSize, 0, right, kButtonSize);
    if (m_dwButtonStyle & WS_MINIMIZEBOX)
        m_rcMin = base;
    if (m_dwButtonStyle & WS_MAXIMIZEBOX) {
        m_rcMax = base;
        if (!m_rcMin.IsRectEmpty())
            m_rcMin.OffsetRect(-kButtonStep, 0);
    }
    if (m_dwButtonStyle & WS_SYSMENU) {
        m_rcClose = base;
        if (!m_rcMin.IsRectEmpty())
            m_rcMin.OffsetRect(-kButtonStep, 0);
        if (!m_rcMax.IsRectEmpty())
            m_rcMax.OffsetRect(-kButtonStep, 0);
    }
    auto blit = [pDC](const CRect& r, CBitmap& bm) {
        if (r.IsRectEmpty() || !bm.GetSafeHandle())
            return;
        CDC mem;
        mem.CreateCompatibleDC(pDC);
        CBitmap* pOld = mem.SelectObject(&bm);
        pDC->TransparentBlt(r.left, r.top, kButtonSize, kButtonSize, &mem, 0, 0, kButtonSize, kButtonSize,
                            RGB(255, 255, 255));
        mem.SelectObject(pOld);
    };
    blit(m_rcMin, mx::wnd::MinimizeBitmap());
    blit(m_rcMax, mx::wnd::MaximizeBitmap());
    blit(m_rcClose, mx::wnd::CloseBitmap());
}

void CMxCaptionWnd::PostToParent(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pParent && m_pParent->GetSafeHwnd())
        m_pParent->PostMessage(message, wParam, lParam);
}

// A click on a caption button sends its system command; elsewhere the row
// says whether the icon and the title drag the parent or open its menu.
void CMxCaptionWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const KindRow& row = MyRow();
    if (row.click == MxClickOrder::Ignored)
        return;
    const bool fromKey = nFlags == kFromKeyboard;
    if (row.click == MxClickOrder::DefaultFirst && !fromKey)
        Default();
    const LPARAM lp = MAKELPARAM(point.x, point.y);
    const bool onIcon = point.x <= kIconAreaWidth;
    if (m_rcClose.PtInRect(point))
        PostToParent(WM_SYSCOMMAND, SC_CLOSE, lp);
    else if (m_rcMin.PtInRect(point))
        PostToParent(WM_SYSCOMMAND, SC_MINIMIZE, lp);
    else if (m_rcMax.PtInRect(point))
        PostToParent(WM_SYSCOMMAND, m_nLastSysCmd == SC_MAXIMIZE ? SC_RESTORE : SC_MAXIMIZE, lp);
    else if (onIcon ? row.bIconDrags : row.bTitleDrags)
        PostToParent(WM_NCLBUTTONDOWN, HTCAPTION, lp);
    else if (onIcon)
        ShowSystemMenu(nFlags);
    if (row.click == MxClickOrder::DefaultAfter && !fromKey && ::IsWindow(m_hWnd))
        Default();
}

void CMxCaptionWnd::OnLButtonDblClk(UINT, CPoint point)
{
    Default();
    const KindRow& row = MyRow();
    const UINT cmd = point.x <= kIconAreaWidth ? row.nIconDblClk : row.nTitleDblClk;
    if (cmd)
        PostToParent(WM_SYSCOMMAND, cmd, 0);
}

void CMxCaptionWnd::OnRButtonUp(UINT, CPoint point)
{
    Default();
    const KindRow& row = MyRow();
    if (!row.bSystemMenu)
        return;
    HMENU hMenu = m_pParent ? ::GetSystemMenu(m_pParent->m_hWnd, FALSE) : nullptr;
    if (!hMenu)
        return;
    TrimSystemMenu(hMenu, row.nRightMenuTrim);
    ClientToScreen(&point);
    ::TrackPopupMenu(hMenu, TPM_RIGHTBUTTON, point.x, point.y, 0, m_hWnd, nullptr);
}

// The icon's menu opens on every other click (the second closes it).
void CMxCaptionWnd::ShowSystemMenu(UINT nFlags)
{
    // Raw menu calls: the system menu needs no framework object here.
    HMENU hMenu = m_pParent ? ::GetSystemMenu(m_pParent->m_hWnd, FALSE) : nullptr;
    if (!hMenu)
        return;
    TrimSystemMenu(hMenu, MyRow().nIconMenuTrim);
    BOOL& toggle = MenuToggle(m_kind);
    if (nFlags != kFromKeyboard && toggle) {
        toggle = FALSE;
        SendMessage(WM_MENUSELECT, kMenuClosed, reinterpret_cast<LPARAM>(hMenu));
        return;
    }
    toggle = TRUE;
    CPoint pt(0, StripHeight());
    ClientToScreen(&pt);
    ::TrackPopupMenu(hMenu, TPM_LEFTBUTTON, pt.x, pt.y, 0, m_hWnd, nullptr);
}

BOOL CMxCaptionWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (!MyRow().bSystemMenu)
        return CMxWnd::OnCommand(wParam, lParam);
    PostToParent(WM_SYSCOMMAND, wParam, lParam);
    return TRUE;
}
