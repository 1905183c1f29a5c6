// Private to the window layer: the window table, window classes, the kinds of
// built-in controls and the bridges between window handles and Qt widgets.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QCursor>
#include <QtGui/QRegion>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "MxWinUser.h"

class CWnd;
class CDC;

class QPainter;

namespace mx::ui {

enum class Kind {
    Custom,
    Dialog,
    Button,
    Edit,
    Static,
    Combo,
    ListBox,
    ScrollBar,
    Tree,
    ListView,
    Tab,
    Progress,
    UpDown,
    DatePick,
    MonthCal,
    ToolBar,
    StatusBar,
    Animate,
    ToolTip,
};

struct ClassEntry
{
    std::string name;
    WNDCLASS wc{};
    Kind kind = Kind::Custom;
    bool system = false;
};

// Per-control state kept beside the Qt widget (item data, ranges, buddies).
struct ControlData
{
    virtual ~ControlData() = default;
};

struct Window
{
    HWND h = nullptr;
    Kind kind = Kind::Custom;
    std::string className;
    HBRUSH hbrBackground = nullptr;
    HCURSOR hCursor = nullptr;
    UINT classStyle = 0;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    UINT_PTR id = 0;
    HINSTANCE hInst = nullptr;
    HWND parent = nullptr;
    HWND owner = nullptr;
    // The window the window manager keeps this one above: the owner, or,
    // when the owner is disabled under a modal window, the window that was
    // in front of it when this one was made.
    HWND transientFor = nullptr;
    bool modal = false;  // run by the modal frame: the window manager blocks its owner
    std::string text;
    RECT rc{};  // window rectangle: parent client coordinates for a child, screen for a top-level window
    LONG_PTR userData = 0;
    LONG_PTR msgResult = 0;
    std::map<std::string, void*> props;
    HMENU menu = nullptr;
    HMENU sysMenu = nullptr;
    HFONT font = nullptr;
    HICON icon[2] = {nullptr, nullptr};
    QPointer<QWidget> widget;
    CWnd* pWnd = nullptr;
    std::vector<HWND> children;  // z-order, top first (creation order)
    bool minimized = false;
    bool maximized = false;
    RECT rcRestore{};
    bool destroying = false;
    bool redraw = true;
    UINT defId = IDOK;                 // dialogs
    int baseUnitX = 0, baseUnitY = 0;  // dialog units of a dialog's font
    bool dialogEnded = false;
    int scrollPos[2] = {0, 0};
    int scrollMin[2] = {0, 0};
    int scrollMax[2] = {100, 100};
    std::unique_ptr<ControlData> data;
    // SetWindowRgn: the visible shape in window coordinates (hasRegion
    // false: the whole rectangle).
    bool hasRegion = false;
    QRegion region;
};

// Whether a point in screen coordinates lies outside the region of the
// top-level window of h (false when that window has none).
bool OutsideWindowRegion(HWND h, POINT ptScreen);

Window* Find(HWND h);
Window& Get(HWND h);  // only for handles known to be valid
// The window a Qt object belongs to (the object or its nearest widget ancestor).
HWND HandleOf(const QObject* pObject);
QWidget* WidgetOf(HWND h);
// Draws the caret over a window's painting when that window owns it.
void PaintCaret(HWND hWnd, QPainter& painter);

// The MIME type a registered clipboard format travels under (empty for
// an unregistered one); drag and drop uses the same.
QString ClipboardMimeOf(UINT fmt);

// Text at the boundary.
QString ToQ(std::string_view gb);
std::string FromQ(const QString& s);
QColor ToQColor(COLORREF c);
COLORREF FromQColor(const QColor& c);

// Nonclient margins a style gives (left, top, right, bottom).
RECT NonClientMargins(const Window& w);
// Moves the Qt widget to the window's rectangle.
void SyncGeometry(Window& w);
// Re-applies top-level window flags after a style change.
void SyncFrame(Window& w);
// Tells Qt (and through it the window manager) which window an owned
// top-level window stands on and whether it is modal; done before it shows.
void SyncOwner(Window& w);
// The window an owned window made now stands on: the owner, or, when the
// owner is disabled, the enabled window in front that the owner owns
// directly or through others.
HWND FrontOfOwner(HWND hOwner);
// The enabled window that stands for a disabled one, as the window system
// activates it when the user clicks the disabled one: the active window
// when the disabled one owns it, else the newest visible enabled window it
// owns, directly or through others, that takes the activation (not a tool
// window such as a tip); nullptr when there is none.
HWND EnabledPopupOf(HWND hDisabled);
// Where a window of this size opens over hOwner (PlacementOwner, UiApp.h):
// centred over it, inside the screen.
POINT PlaceOverOwner(HWND hOwner, SIZE size);
// A dialog or captioned window that leaves the screen (hidden or destroyed)
// has the windows it covered repainted at once, as the desktop shows them
// the moment it goes, even when the program goes on working without
// pumping messages. rcGone is its window rectangle on the screen.
void RepaintUncovered(const Window& w, const RECT& rcGone);
// The same for a Qt window of the layer's own (a message box, a print
// dialog) that has closed: the windows under rcGone on the screen repaint
// now; an empty rectangle stands for the whole screen (a dialog whose place
// is not known).
void RepaintUncoveredArea(const QRect& rcGone, const QWidget* pGone);

// One row per kind of built-in window (ControlKinds.cpp): what differs
// between the kinds, so that no code outside the table asks which kind a
// window is to choose its behaviour.
struct KindRow
{
    Kind kind;
    const char* className;  // the system class; nullptr for windows of registered classes
    WNDPROC proc;           // the class procedure
    QWidget* (*create)(Window& w, QWidget* parent);
    void (*applyText)(Window& w);   // the window text into the widget; nullptr: it does not show
    void (*applyStyle)(Window& w);  // style bits of the kind's own changed; nullptr: none apply later
    // A host window (of a registered class, or a dialog): the layer keeps its
    // nonclient area (border, client edge, scroll bars) inside its widget and
    // offsets its client area; a control draws its own border.
    bool host;
    // What the kind's system class has of its own beyond the common defaults; nullptr: nothing.
    void (*classHook)(WNDCLASS& wc);
};
std::span<const KindRow> KindRows();
const KindRow& RowOf(Kind kind);
inline bool IsHostWindow(const Window& w) { return RowOf(w.kind).host; }

// The kind hooks, through the rows.
QWidget* CreateControlWidget(Window& w, QWidget* parent);
void ApplyTextToWidget(Window& w);
void ApplyFontToWidget(Window& w);
WNDPROC ControlProc(Kind kind);
Kind KindOfClass(std::string_view name);

// Sends WM_COMMAND with a notification code to the control's parent.
void NotifyParent(HWND hCtl, UINT nCode);
// Sends WM_NOTIFY with the given header (hwndFrom, idFrom and code filled in).
LRESULT NotifyParent(HWND hCtl, UINT nCode, NMHDR* pHdr);

// Control colours: asks the parent for the colours of this control and applies
// them to the widget's palette; answers the brush (nullptr: defaults).
// What the parent drew into the DC is kept as a picture that the control
// replays over its own painting (PaintCtlColorOverlay).
class QPicture* ApplyCtlColor(HWND hCtl, UINT nCtlColorMsg, QWidget* pTarget);
void PaintCtlColorOverlay(QWidget* pTarget, class QPicture* pPicture);

// Input messages reaching the default procedure mark the Qt event as one the
// widget should handle itself.
void MarkNativeInput(HWND h, UINT message);
bool InQtInput();
// The message filters of the pump (the framework installs its own).
void SetPreTranslateHook(BOOL (*hook)(MSG*));

// The DC layer's bridge (Gdi.cpp).
HDC CreatePainterDC(QPainter* pPainter, QPaintDevice* pDevice, HWND hWnd, POINT clientOrigin);
void ReleasePainterDC(HDC hDC);
HDC CreateScratchDC(HWND hWnd);
QColor BrushColor(HBRUSH hBrush, bool* pNull = nullptr);
void FillWithBrush(QPainter& painter, const QRect& r, HBRUSH hBrush);
QFont QFontOf(HFONT hFont, int nDpi);
QImage* BitmapImage(HBITMAP hBitmap);
HBITMAP CreateBitmapFromImage(const QImage& image);
int ScreenDpi();

// Message queue (WndCore.cpp) and pump (UiApp.cpp).
void WakeQueue();
bool PopMessage(MSG* pMsg, HWND hWnd, UINT nMin, UINT nMax, bool bRemove);
bool HasQueuedMessages();
void DispatchQueued();
QWidget* CreateHostWidget(Window& w, QWidget* parent);
// The scroll bar of a window of a registered class (SB_HORZ, SB_VERT), made as its style asks.
class QScrollBar* HostScrollBar(HWND h, int nBar);
using CreateHook = void (*)(HWND hWnd);
void SetCreateHook(CreateHook hook);
void TimerFired(HWND hWnd, UINT_PTR nID, TIMERPROC proc);
void OnStyleChanged(Window& w, DWORD oldStyle, DWORD oldExStyle);
void OnControlDestroyed(Window& w);
// The next window created is attached to this object before its first message.
void HookNextCreate(CWnd* pWnd);
// Runs the test script installed for a modal dialog (UiTest.cpp); true when
// one ran.
bool RunDialogScript(CWnd* pDlg, UINT nTemplateId);
// One round of the pump that waits for something to happen.
void PumpWait();
// Dialog base units of a font (average width, height), as the window system computes them.
SIZE DialogBaseUnits(HFONT hFont);
void RegisterInputFilter();
void SetQuitPosted(int nExitCode);

// Drawn cursors (DrawnCursors.cpp): the cursor a module registered under an
// id (another module's of that id when it has none), and its Qt cursor.
HCURSOR FindDrawnCursor(HINSTANCE hModule, LPCSTR lpszName);
bool MakeDrawnQCursor(HCURSOR hCursor, QCursor* pCursor);
// Whether message is the one Qt's input event is delivering to h now (the
// widget then handles the event itself).
bool IsQtInputOf(HWND h, UINT message);
// Shift, Ctrl and Alt that a test holds down (MK_SHIFT, MK_CONTROL, MK_ALT).
UINT& TestHeldKeys();

// Keys between Qt and Win32.
UINT VirtualKeyOf(int qtKey);
int QtKeyOf(UINT vk);

// The SB_ code of a Qt scroll-bar action (QAbstractSlider::SliderAction), or
// -1 for an action that sends no scroll message.
int ScrollCodeOfAction(int action);

}  // namespace mx::ui
