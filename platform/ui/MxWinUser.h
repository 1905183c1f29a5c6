// The window API of the system's code: handles, messages, styles, the
// structures they carry and the functions over them. Windows live in the
// platform's window table and are shown through Qt; a handle is a key of that
// table, never a pointer.
#pragma once

#include "MxExport.h"
#include "MxGeometry.h"
#include "MxHandles.h"
#include "MxWinGdi.h"
#include "MxWinTypes.h"

// Declares the message-driven window interface through which controls and dialogs are built. A
// class registered with a WNDPROC is named in CreateWindowEx; from then on messages reach that
// procedure, either directly from SendMessage or through the queue by way of GetMessage and
// DispatchMessage, and what it does not handle goes to DefWindowProc. Larger arguments travel as
// pointers to the structures below, packed into lParam. The rectangle helpers are the only
// functions with bodies here, and they lean on CRect. Several calls work in pairs: BeginPaint with
// EndPaint, GetDC with ReleaseDC, and OpenClipboard with CloseClipboard.
struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
// The tag types stay incomplete, which gives HWND, HMENU and HINSTANCE distinct pointer types:
// mixing them up is a compile error, and so is dereferencing one.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
using HMODULE = HINSTANCE;
using ATOM = WORD;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// The step through DWORD makes the widening to a 64-bit parameter fill the upper half with zeros.
// Without it a packed value with its top bit set could be sign-extended and no longer compare
// equal to its 32-bit form.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// The cast to short brings back the sign that LOWORD drops. A pointer five pixels left of the
// client area arrives as 0xFFFB, which LOWORD alone reads as 65531 and this macro as -5.
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
// Carries a 16-bit number in a string pointer. The result is not an address, so test it with
// IS_INTRESOURCE before reading characters through it.
#define MAKEINTRESOURCE(i) ((LPCSTR)((ULONG_PTR)((WORD)(i))))
#define CW_USEDEFAULT ((int)0x80000000)
// True when nothing is set above the low 16 bits, and therefore also for a null pointer. Code that
// treats null separately must check it first.
#define IS_INTRESOURCE(p) ((((ULONG_PTR)(p)) >> 16) == 0)

// Window messages.
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_CANCELMODE 0x001F
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_ACTIVATEAPP 0x001C
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_GETMINMAXINFO 0x0024
#define WM_NEXTDLGCTL 0x0028
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_QUERYDRAGICON 0x0037
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_NOTIFY 0x004E
#define WM_HELP 0x0053
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_DISPLAYCHANGE 0x007E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
// First and last codes of a range for message filters, both ends included. WM_KEYFIRST is the same
// number as WM_KEYDOWN, so the two cannot be separate cases of one switch.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_KEYLAST 0x0109
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_ENTERIDLE 0x0121
// The seven WM_CTLCOLOR codes from here to WM_CTLCOLORSTATIC are consecutive, which allows a
// single range test. WM_CTLCOLOR itself, 0x0019, lies outside that range.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
// Each button takes three consecutive codes: down, up, double click. The right button's codes are
// the left's plus 3 and the middle button's plus 6; only the middle double click has no name here.
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MOUSEWHEEL 0x020A
// Equals WM_MOUSEWHEEL, so a filter from WM_MOUSEFIRST to here takes in the wheel. WM_MOUSELEAVE
// and the WM_NC mouse messages lie outside the range and need handling of their own.
#define WM_MOUSELAST 0x020A
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_MDIACTIVATE 0x0222
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
// From here up to WM_APP the numbers belong to the window class that receives them. The same
// number can mean different things to two controls, so send such a message only to a window whose
// class is known.
#define WM_USER 0x0400
#define WM_APP 0x8000

// Dialog messages and codes.
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Marks a valid reply to DM_GETDEFID by the Windows convention: it stands in the high word with
// the id in the low word. A default button IDOK is reported as 0x534B0001.
#define DC_HASDEFID 0x534B
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_WANTCHARS 0x0080
#define DLGC_BUTTON 0x2000
// An offset into the dialog's extra window bytes. A dialog procedure returns whether it handled a
// message, so by convention the message's real result is stored at this index with
// SetWindowLongPtr.
#define DWLP_MSGRESULT 0

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
// Shared by labels that need no identity of their own. A lookup by this id cannot tell several of
// them apart, so a static control that must be found needs its own number.
#define IDC_STATIC (-1)

// Window styles.
#define WS_OVERLAPPED 0x00000000u
#define WS_POPUP 0x80000000u
#define WS_CHILD 0x40000000u
#define WS_MINIMIZE 0x20000000u
#define WS_VISIBLE 0x10000000u
#define WS_DISABLED 0x08000000u
#define WS_CLIPSIBLINGS 0x04000000u
#define WS_CLIPCHILDREN 0x02000000u
#define WS_MAXIMIZE 0x01000000u
// Made of WS_BORDER and WS_DLGFRAME together. A window with a border alone passes a plain bit
// test, so check (style & WS_CAPTION) == WS_CAPTION.
#define WS_CAPTION 0x00C00000u
#define WS_BORDER 0x00800000u
#define WS_DLGFRAME 0x00400000u
#define WS_VSCROLL 0x00200000u
#define WS_HSCROLL 0x00100000u
#define WS_SYSMENU 0x00080000u
#define WS_THICKFRAME 0x00040000u
// WS_GROUP and WS_TABSTOP are the same bits as the minimize and maximize boxes below. Which
// meaning holds depends on the window: controls in a dialog use the first pair, framed windows the
// second.
#define WS_GROUP 0x00020000u
#define WS_TABSTOP 0x00010000u
#define WS_MINIMIZEBOX 0x00020000u
#define WS_MAXIMIZEBOX 0x00010000u
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD
#define WS_EX_DLGMODALFRAME 0x00000001u
#define WS_EX_NOPARENTNOTIFY 0x00000004u
#define WS_EX_TOPMOST 0x00000008u
#define WS_EX_TRANSPARENT 0x00000020u
#define WS_EX_TOOLWINDOW 0x00000080u
#define WS_EX_WINDOWEDGE 0x00000100u
#define WS_EX_CLIENTEDGE 0x00000200u
#define WS_EX_CONTEXTHELP 0x00000400u
#define WS_EX_CONTROLPARENT 0x00010000u
#define WS_EX_STATICEDGE 0x00020000u
#define WS_EX_APPWINDOW 0x00040000u

// Dialog template styles.
#define DS_ABSALIGN 0x01u
#define DS_SYSMODAL 0x02u
#define DS_SETFONT 0x40u
#define DS_MODALFRAME 0x80u
#define DS_3DLOOK 0x0004u
#define DS_FIXEDSYS 0x0008u
#define DS_CONTROL 0x0400u
#define DS_CENTER 0x0800u

// Class styles.
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800

// Button styles, messages and notifications.
#define BS_PUSHBUTTON 0x00000000u
#define BS_DEFPUSHBUTTON 0x00000001u
#define BS_CHECKBOX 0x00000002u
#define BS_AUTOCHECKBOX 0x00000003u
#define BS_RADIOBUTTON 0x00000004u
#define BS_3STATE 0x00000005u
#define BS_AUTO3STATE 0x00000006u
#define BS_GROUPBOX 0x00000007u
#define BS_USERBUTTON 0x00000008u
#define BS_AUTORADIOBUTTON 0x00000009u
#define BS_OWNERDRAW 0x0000000Bu
// The kind of button is a number in the low four bits and not a set of flags. BS_AUTOCHECKBOX is 3
// and would pass a bit test for BS_DEFPUSHBUTTON, which is 1; mask first, then compare.
#define BS_TYPEMASK 0x0000000Fu
#define BS_LEFTTEXT 0x00000020u
#define BS_ICON 0x00000040u
#define BS_BITMAP 0x00000080u
#define BS_LEFT 0x00000100u
#define BS_RIGHT 0x00000200u
#define BS_CENTER 0x00000300u
#define BS_PUSHLIKE 0x00001000u
#define BS_MULTILINE 0x00002000u
#define BS_FLAT 0x00008000u
#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7
// The check state fills the low two bits, with the pushed and focus flags above. A state of 0x0009
// is a checked button with the focus, so mask with 3 before comparing it with BST_CHECKED.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008
// Being zero, this code cannot be found by a bit test. Notification codes arrive in the high word
// of WM_COMMAND's wParam by the Windows convention, with the control id in the low word.
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// Edit styles, messages and notifications.
#define ES_LEFT 0x0000u
#define ES_CENTER 0x0001u
#define ES_RIGHT 0x0002u
#define ES_MULTILINE 0x0004u
#define ES_UPPERCASE 0x0008u
#define ES_LOWERCASE 0x0010u
#define ES_PASSWORD 0x0020u
#define ES_AUTOVSCROLL 0x0040u
#define ES_AUTOHSCROLL 0x0080u
#define ES_NOHIDESEL 0x0100u
#define ES_READONLY 0x0800u
#define ES_WANTRETURN 0x1000u
#define ES_NUMBER 0x2000u
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_REPLACESEL 0x00C2
#define EM_LIMITTEXT 0x00C5
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_SETREADONLY 0x00CF
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_GETLIMITTEXT 0x00D5
// Edit queries in byte positions: margins (EC_ flags in wParam, left and
// right in the low and high words of lParam), scrolling the caret into view,
// the line of a position (-1: the caret's) and the first position of a line.
#define EM_SCROLLCARET 0x00B7
#define EM_LINEINDEX 0x00BB
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
// Has both margin bits set, so compare the whole value for equality before testing EC_LEFTMARGIN
// or EC_RIGHTMARGIN.
#define EC_USEFONTINFO 0xFFFF
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_MAXTEXT 0x0501

// Static styles.
#define SS_LEFT 0x00000000u
#define SS_CENTER 0x00000001u
#define SS_RIGHT 0x00000002u
#define SS_ICON 0x00000003u
#define SS_BLACKRECT 0x00000004u
#define SS_GRAYRECT 0x00000005u
#define SS_WHITERECT 0x00000006u
#define SS_BLACKFRAME 0x00000007u
#define SS_GRAYFRAME 0x00000008u
#define SS_WHITEFRAME 0x00000009u
#define SS_SIMPLE 0x0000000Bu
#define SS_LEFTNOWORDWRAP 0x0000000Cu
#define SS_OWNERDRAW 0x0000000Du
#define SS_BITMAP 0x0000000Eu
#define SS_ETCHEDHORZ 0x00000010u
#define SS_ETCHEDVERT 0x00000011u
#define SS_ETCHEDFRAME 0x00000012u
// Static kinds run up to 0x12 and need five bits, one more than the button kinds. A bitmap control
// with notifications has 0x010E, and masking gives back SS_BITMAP, 0x0E.
#define SS_TYPEMASK 0x0000001Fu
#define SS_NOTIFY 0x00000100u
#define SS_CENTERIMAGE 0x00000200u
#define SS_SUNKEN 0x00001000u
#define SS_NOPREFIX 0x00000080u
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173
#define STN_CLICKED 0
#define STN_DBLCLK 1

// Combo box styles, messages and notifications.
#define CBS_SIMPLE 0x0001u
#define CBS_DROPDOWN 0x0002u
// Equals CBS_SIMPLE | CBS_DROPDOWN, since the three kinds are numbers in the low two bits. A test
// for CBS_DROPDOWN alone also accepts a list without an edit field.
#define CBS_DROPDOWNLIST 0x0003u
#define CBS_OWNERDRAWFIXED 0x0010u
#define CBS_OWNERDRAWVARIABLE 0x0020u
#define CBS_AUTOHSCROLL 0x0040u
#define CBS_SORT 0x0100u
#define CBS_HASSTRINGS 0x0200u
#define CBS_NOINTEGRALHEIGHT 0x0400u
// The same -1 reports that nothing is selected, found or valid. For CB_GETITEMDATA it is ambiguous
// when -1 is itself stored as item data.
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
// The message carries no buffer size. Ask CB_GETLBTEXTLEN first and provide one byte more for the
// closing NUL.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
// Owner-drawn fixed combo boxes: item and selection-field heights, list width.
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
// The combo and list box codes do not run in step: this is -1 where LBN_ERRSPACE is -2, and 4 is
// CBN_KILLFOCUS but LBN_SETFOCUS. Identify the control before reading the code.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// List box styles, messages and notifications.
#define LBS_NOTIFY 0x0001u
#define LBS_SORT 0x0002u
#define LBS_MULTIPLESEL 0x0008u
#define LBS_OWNERDRAWFIXED 0x0010u
#define LBS_HASSTRINGS 0x0040u
#define LBS_NOINTEGRALHEIGHT 0x0100u
#define LBS_EXTENDEDSEL 0x0800u
// Brings in two window styles besides the list box bits, for a total of 0x00A00003. To drop the
// border or the scroll bar, clear WS_BORDER or WS_VSCROLL.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
#define LB_ERR (-1)
#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_ITEMFROMPOINT 0x01A9
#define LB_FINDSTRINGEXACT 0x01A2
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// Scroll bars.
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
// From here on the SB_ values are scroll requests, carried in the low word of wParam, while the
// three above choose a bar. The numbers overlap: 1 is both SB_VERT and SB_LINEDOWN.
#define SB_LINEUP 0
#define SB_LINEDOWN 1
#define SB_PAGEUP 2
#define SB_PAGEDOWN 3
// The position sent with the two thumb codes has just 16 bits in the message. For ranges beyond
// that, read nTrackPos or nPos through GetScrollInfo.
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_BOTTOM 7
#define SB_ENDSCROLL 8

// ShowWindow, SetWindowPos, GetWindow, GetWindowLong.
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
// These two are reasons reported with WM_SHOWWINDOW, not commands for ShowWindow, where 1 and 3
// mean normal and maximized.
#define SW_PARENTCLOSING 1
#define SW_PARENTOPENING 3
// The NO flags switch parts of SetWindowPos off. With no flags the call moves, resizes, reorders
// and activates, so a pure move needs SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200
// Equal to a null handle, so passing 0 as the insert-after window asks for the top. Leaving the
// order alone takes SWP_NOZORDER. The four values are orders to SetWindowPos and not windows.
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
// Negative indexes name the window's own fields, which leaves zero and up for the extra bytes
// asked for with cbWndExtra. The GWL_ and GWLP_ names of one field have the same value.
#define GWL_WNDPROC (-4)
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_USERDATA (-21)
#define GWL_ID (-12)
#define GWLP_ID (-12)
#define GA_PARENT 1
#define GA_ROOT 2
#define GA_ROOTOWNER 3

// System commands and hit-test codes.
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_CLOSE 0xF060
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_DEFAULT 0xF160
#define HTERROR (-2)
// Hit-test results can be negative, so keep them in a signed type. An unsigned 16-bit copy would
// turn -1 into 65535.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTCLOSE 20

// Virtual keys and key-state bits of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010
#define MK_ALT 0x0020
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
// The numeric pad digits are consecutive, so a digit is key - VK_NUMPAD0: 0x67 gives 7. The
// function keys run the same way from VK_F1, which makes VK_F1 + 4 equal to VK_F5.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_DECIMAL 0x6E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B

// WM_SIZE kinds and WM_ACTIVATE states.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define WA_INACTIVE 0
#define WA_ACTIVE 1

// System metrics (the offscreen screen is 1024 x 768).
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CXHTHUMB 10
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXCURSOR 13
#define SM_CYCURSOR 14
#define SM_CYMENU 15
#define SM_CXFULLSCREEN 16
#define SM_CYFULLSCREEN 17
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXFIXEDFRAME SM_CXDLGFRAME
#define SM_CYFIXEDFRAME SM_CYDLGFRAME
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXMAXIMIZED 61
#define SM_CYMAXIMIZED 62

// System colours.
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOBK 24

// Owner-draw.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
// Set when the item being drawn is the combo box's selection field and not a row of its list, so
// one drawing routine can treat the two differently.
#define ODS_COMBOBOXEDIT 0x1000

// Message-queue calls.
#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define QS_ALLINPUT 0x04FF

// Cursors (ids of LoadCursor with a null instance).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_SIZEWE MAKEINTRESOURCE(32644)
#define IDC_SIZENS MAKEINTRESOURCE(32645)
#define IDC_HAND MAKEINTRESOURCE(32649)
// The same number as IDC_ARROW. The loading function decides whether it means an icon or a cursor,
// so the two must not be swapped.
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define ICON_SMALL 0
#define ICON_BIG 1
// Kinds of picture LoadImage reads.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2

struct MSG
{
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// Describes the window being made to WM_NCCREATE and WM_CREATE, whose lParam points here. Size and
// position stand in reverse order, cy, cx, y, x, compared with CreateWindowEx, so assign by name
// and not by position.
struct CREATESTRUCT
{
    // The lpParam given to CreateWindowEx, which is the usual way for a window procedure to learn
    // which object the new window belongs to.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCT = CREATESTRUCT*;

struct WNDCLASS
{
    UINT style;
    // Receives the messages of the windows of this class, including those sent while
    // CreateWindowEx is still running. It must therefore cope with a window whose own data is not
    // attached yet.
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // By the Windows convention this may also hold a system colour index plus one, cast to a
    // brush. The one is added because COLOR_SCROLLBAR is 0 and would look like no brush at all.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using LPWNDCLASS = WNDCLASS*;

// WM_WINDOWPOSCHANGING lets the receiver edit this before the change takes effect; with
// WM_WINDOWPOSCHANGED it is a report. The flags tell which fields count: with SWP_NOMOVE, x and y
// carry no request.
struct WINDOWPOS
{
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

struct MINMAXINFO
{
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

struct STYLESTRUCT
{
    DWORD styleOld;
    DWORD styleNew;
};
using LPSTYLESTRUCT = STYLESTRUCT*;

// BeginPaint fills this and EndPaint needs the same record back, so keep it unchanged between the
// two. Drawing outside rcPaint is wasted work.
struct PAINTSTRUCT
{
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

struct DRAWITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    // Unsigned, while an empty combo box or a list without items reports -1 by convention. Compare
    // with (UINT)-1 before using it as an index.
    UINT itemID;
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;
    ULONG_PTR itemData;
};
using LPDRAWITEMSTRUCT = DRAWITEMSTRUCT*;

struct MEASUREITEMSTRUCT
{
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    // An answer and not an input: the handler of WM_MEASUREITEM writes the height here before it
    // returns.
    UINT itemHeight;
    ULONG_PTR itemData;
};
using LPMEASUREITEMSTRUCT = MEASUREITEMSTRUCT*;

// Notifications with more data put this record first, so a handler can read code through an NMHDR
// pointer and then cast to the larger type.
struct NMHDR
{
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
using LPNMHDR = NMHDR*;

struct HELPINFO
{
    UINT cbSize;
    int iContextType;
    int iCtrlId;
    HWND hItemHandle;
    DWORD_PTR dwContextId;
    POINT MousePos;
};
using LPHELPINFO = HELPINFO*;

// Common notification codes of WM_NOTIFY.
#define NM_FIRST 0U
// The unsigned base makes the subtraction wrap: 0U - 2 is 0xFFFFFFFE with a 32-bit UINT. That
// matches the type of NMHDR's code, so the comparison mixes no signs.
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)

// Rectangle helpers of the window API, over CRect's rules.
inline BOOL SetRect(LPRECT r, int l, int t, int rr, int b)
{
    *r = {l, t, rr, b};
    // The sides are stored as given. Swapped ones, with left beyond right, are not put in order,
    // and the answer is TRUE regardless.
    return TRUE;
}
inline BOOL SetRectEmpty(LPRECT r)
{
    *r = {0, 0, 0, 0};
    return TRUE;
}
inline BOOL CopyRect(LPRECT d, const RECT* s)
{
    *d = *s;
    return TRUE;
}
inline BOOL OffsetRect(LPRECT r, int dx, int dy)
{
    // The cast compiles because CRect derives from RECT. It also needs CRect to add no data
    // members, as callers may pass a plain RECT. Calling through the object picks the member
    // function and not this one again.
    static_cast<CRect*>(r)->OffsetRect(dx, dy);
    return TRUE;
}
inline BOOL InflateRect(LPRECT r, int dx, int dy)
{
    static_cast<CRect*>(r)->InflateRect(dx, dy);
    return TRUE;
}
// This and the four helpers below hand the work to CRect, so the free functions and the class
// cannot drift apart. The first rectangle, or the destination, becomes the object and must not be
// null.
inline BOOL IsRectEmpty(const RECT* r) { return static_cast<const CRect*>(r)->IsRectEmpty(); }
inline BOOL PtInRect(const RECT* r, POINT pt) { return static_cast<const CRect*>(r)->PtInRect(pt); }
inline BOOL EqualRect(const RECT* a, const RECT* b) { return static_cast<const CRect*>(a)->EqualRect(b); }
inline BOOL IntersectRect(LPRECT d, const RECT* a, const RECT* b) { return static_cast<CRect*>(d)->IntersectRect(a, b); }
inline BOOL UnionRect(LPRECT d, const RECT* a, const RECT* b) { return static_cast<CRect*>(d)->UnionRect(a, b); }

// Windows.
MX_API HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y,
                           int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// The handle is no longer usable afterwards. Since handles are table keys, a stale one is tested
// with IsWindow and never by looking through it.
MX_API BOOL DestroyWindow(HWND hWnd);
MX_API BOOL IsWindow(HWND hWnd);
MX_API BOOL IsChild(HWND hWndParent, HWND hWnd);
MX_API HWND GetParent(HWND hWnd);
MX_API HWND SetParent(HWND hWndChild, HWND hWndNewParent);
MX_API HWND GetAncestor(HWND hWnd, UINT gaFlags);
MX_API HWND GetWindow(HWND hWnd, UINT uCmd);
MX_API HWND GetTopWindow(HWND hWnd);
MX_API HWND GetDesktopWindow();
MX_API HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
MX_API int GetDlgCtrlID(HWND hWnd);
MX_API int GetClassName(HWND hWnd, LPSTR lpClassName, int nMaxCount);
MX_API LONG_PTR GetWindowLongPtr(HWND hWnd, int nIndex);
MX_API LONG_PTR SetWindowLongPtr(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
// The plain LONG pair suits styles and ids. Pointers and procedures belong in the Ptr versions,
// whose LONG_PTR is wide enough for an address.
MX_API LONG GetWindowLong(HWND hWnd, int nIndex);
MX_API LONG SetWindowLong(HWND hWnd, int nIndex, LONG dwNewLong);
MX_API BOOL SetProp(HWND hWnd, LPCSTR lpString, void* hData);
MX_API void* GetProp(HWND hWnd, LPCSTR lpString);
MX_API void* RemoveProp(HWND hWnd, LPCSTR lpString);

// Window classes.
MX_API ATOM RegisterClass(const WNDCLASS* lpWndClass);
MX_API BOOL UnregisterClass(LPCSTR lpClassName, HINSTANCE hInstance);
MX_API BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASS lpWndClass);

// Messages.
MX_API LRESULT SendMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns before the message is handled, so lParam must not point to a local variable or other
// short-lived memory. SendMessage waits for the result and allows that.
MX_API BOOL PostMessage(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
MX_API LRESULT DefWindowProc(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Used after replacing a window's procedure: keep the old value that SetWindowLongPtr returned for
// GWLP_WNDPROC and pass unhandled messages to it here. Going straight to DefWindowProc would cut
// out the control's own behaviour.
MX_API LRESULT CallWindowProc(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
MX_API BOOL PeekMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Answers 0 for WM_QUIT, which ends the usual loop, and by the Windows convention -1 for an error,
// so a loop should test for more than 0. Filters of 0 and 0 let everything through.
MX_API BOOL GetMessage(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
MX_API BOOL TranslateMessage(const MSG* lpMsg);
MX_API LRESULT DispatchMessage(const MSG* lpMsg);
MX_API void PostQuitMessage(int nExitCode);
// Call it before TranslateMessage and DispatchMessage, and skip both when it answers TRUE: the
// message has been used for dialog keys such as Tab and would otherwise be handled twice.
MX_API BOOL IsDialogMessage(HWND hDlg, LPMSG lpMsg);
MX_API DWORD GetMessageTime();
MX_API DWORD GetMessagePos();
MX_API LRESULT SendDlgItemMessage(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);

// Show, move, size, z-order, text, state.
MX_API BOOL ShowWindow(HWND hWnd, int nCmdShow);
MX_API BOOL IsWindowVisible(HWND hWnd);
MX_API BOOL IsIconic(HWND hWnd);
MX_API BOOL IsZoomed(HWND hWnd);
MX_API BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
MX_API BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
MX_API BOOL GetWindowRect(HWND hWnd, LPRECT lpRect);
// The window's shape: the region (window coordinates) is copied, the
// caller's region object stays the caller's; a null region restores the
// rectangle. Painting is clipped to it and mouse input outside it is not
// delivered. GetWindowRgn copies it into an existing region (ERROR when the
// window has none).
MX_API int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw);
MX_API int GetWindowRgn(HWND hWnd, HRGN hRgn);
MX_API BOOL GetClientRect(HWND hWnd, LPRECT lpRect);
MX_API BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint);
MX_API BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// A RECT can be converted as two points by passing its address with a count of 2. A null window
// stands for the screen.
MX_API int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
MX_API BOOL SetWindowText(HWND hWnd, LPCSTR lpString);
// nMaxCount counts the closing NUL, so a buffer for the whole text needs GetWindowTextLength plus
// one bytes.
MX_API int GetWindowText(HWND hWnd, LPSTR lpString, int nMaxCount);
MX_API int GetWindowTextLength(HWND hWnd);
MX_API BOOL SetDlgItemText(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
MX_API UINT GetDlgItemText(HWND hDlg, int nIDDlgItem, LPSTR lpString, int nMaxCount);
MX_API BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// A result of 0 may be the number zero or text that is no number; lpTranslated tells which. With
// bSigned the negative value comes back in a UINT, so -5 appears as 4294967291 until cast to int.
MX_API UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
MX_API BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
MX_API UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
// The first and last ids bound a range in which the other buttons are cleared, so a group's ids
// must be consecutive, with no unrelated button between them.
MX_API BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
MX_API BOOL EnableWindow(HWND hWnd, BOOL bEnable);
MX_API BOOL IsWindowEnabled(HWND hWnd);
MX_API HWND SetFocus(HWND hWnd);
MX_API HWND GetFocus();
MX_API HWND SetActiveWindow(HWND hWnd);
MX_API HWND GetActiveWindow();
MX_API BOOL SetForegroundWindow(HWND hWnd);
MX_API HWND GetForegroundWindow();
MX_API BOOL BringWindowToTop(HWND hWnd);
MX_API HWND SetCapture(HWND hWnd);
MX_API BOOL ReleaseCapture();
MX_API HWND GetCapture();
// Marks an area as out of date and leaves the drawing to a later WM_PAINT, so several calls can
// end in one repaint. A null rectangle means the whole client area; UpdateWindow forces the
// painting at once.
MX_API BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
// The caret (one per program): hidden after CreateCaret until ShowCaret;
// hBitmap 0 is a solid caret, 1 a grey one.
MX_API BOOL CreateCaret(HWND hWnd, HBITMAP hBitmap, int nWidth, int nHeight);
MX_API BOOL DestroyCaret();
MX_API BOOL ShowCaret(HWND hWnd);
MX_API BOOL HideCaret(HWND hWnd);
MX_API BOOL SetCaretPos(int x, int y);
MX_API BOOL GetCaretPos(LPPOINT lpPoint);
MX_API UINT GetCaretBlinkTime();
MX_API BOOL ValidateRect(HWND hWnd, const RECT* lpRect);
MX_API BOOL UpdateWindow(HWND hWnd);
MX_API BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
MX_API HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
MX_API BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
MX_API HDC GetDC(HWND hWnd);
MX_API HDC GetWindowDC(HWND hWnd);
// Ends the use of a context from GetDC or GetWindowDC. One obtained from BeginPaint goes back
// through EndPaint instead.
MX_API int ReleaseDC(HWND hWnd, HDC hDC);
MX_API HWND WindowFromPoint(POINT Point);
MX_API HWND ChildWindowFromPoint(HWND hWndParent, POINT Point);
// The callback stops the walk by returning FALSE. It is a bare function pointer, so a lambda with
// captures does not fit, and state has to travel through lParam.
MX_API BOOL EnumChildWindows(HWND hWndParent, BOOL (*lpEnumFunc)(HWND, LPARAM), LPARAM lParam);
MX_API HWND FindWindow(LPCSTR lpClassName, LPCSTR lpWindowName);
#define RDW_INVALIDATE 0x0001
#define RDW_ERASE 0x0004
#define RDW_UPDATENOW 0x0100
#define RDW_ALLCHILDREN 0x0080
#define RDW_FRAME 0x0400

// Scroll bars of a window (SB_HORZ, SB_VERT) or of a scroll-bar control (SB_CTL).
#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_TRACKPOS 0x0010
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)
// Set cbSize before each call and name the wanted fields in fMask. With a page the highest
// reachable position is nMax - nPage + 1: a range of 0 to 99 with a page of 10 stops at 90.
struct SCROLLINFO
{
    UINT cbSize;
    UINT fMask;
    int nMin;
    int nMax;
    UINT nPage;
    int nPos;
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
MX_API int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
MX_API int GetScrollPos(HWND hWnd, int nBar);
MX_API BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
MX_API BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
MX_API int SetScrollInfo(HWND hWnd, int nBar, const SCROLLINFO* lpsi, BOOL redraw);
MX_API BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi);
MX_API BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
// Enabling a window's scroll bars (SB_HORZ, SB_VERT, SB_BOTH) or a
// scroll-bar control: ESB_DISABLE_BOTH greys the bar, any other value
// enables it (single arrows are not greyed apart). Moving a window's
// content: with lpRect null the child windows move along; the uncovered
// and the clip area are painted again.
#define SB_BOTH 3
#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_UP ESB_DISABLE_LEFT
#define ESB_DISABLE_DOWN ESB_DISABLE_RIGHT
MX_API BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
MX_API BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);
// A scroll bar's state: rgstate[0] holds STATE_SYSTEM_INVISIBLE for a bar
// not shown and STATE_SYSTEM_UNAVAILABLE for a greyed one.
#define OBJID_HSCROLL (static_cast<LONG>(0xFFFFFFFA))
#define OBJID_VSCROLL (static_cast<LONG>(0xFFFFFFFB))
#define OBJID_CLIENT (static_cast<LONG>(0xFFFFFFFC))
#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_INVISIBLE 0x00008000
// Set cbSize before the call. The state values are separate bits, so a hidden bar that is also
// greyed has both set: test with & and not with ==.
struct SCROLLBARINFO
{
    DWORD cbSize;
    RECT rcScrollBar;
    int dxyLineButton;
    int xyThumbTop;
    int xyThumbBottom;
    int reserved;
    DWORD rgstate[6];
};
MX_API BOOL GetScrollBarInfo(HWND hWnd, LONG idObject, SCROLLBARINFO* psbi);

// Timers, metrics, colours, cursors, keyboard.
MX_API UINT_PTR SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Takes the same window and id pair that SetTimer was given, as two windows may each use the same
// id.
MX_API BOOL KillTimer(HWND hWnd, UINT_PTR uIDEvent);
MX_API int GetSystemMetrics(int nIndex);
MX_API DWORD GetSysColor(int nIndex);
MX_API HBRUSH GetSysColorBrush(int nIndex);
MX_API HCURSOR LoadCursor(HINSTANCE hInstance, LPCSTR lpCursorName);
MX_API HCURSOR SetCursor(HCURSOR hCursor);
MX_API BOOL GetCursorPos(LPPOINT lpPoint);
MX_API BOOL SetCursorPos(int x, int y);
// The rectangle the pointer is held in (NULL: the whole screen again);
// GetClipCursor answers the screen when none is set.
MX_API BOOL ClipCursor(const RECT* lpRect);
MX_API BOOL GetClipCursor(LPRECT lpRect);
MX_API HCURSOR GetCursor();
// The high bit means the key is down, which makes the SHORT negative, and the low bit holds the
// toggle. Test for < 0, because a non-zero test also accepts a toggled key that is up.
MX_API SHORT GetKeyState(int nVirtKey);
MX_API SHORT GetAsyncKeyState(int vKey);
MX_API BOOL MessageBeep(UINT uType);
// What pvParam points to depends on uiAction; for SPI_GETWORKAREA it is a RECT that receives the
// area.
MX_API BOOL SystemParametersInfo(UINT uiAction, UINT uiParam, PVOID pvParam, UINT fWinIni);
#define SPI_GETWORKAREA 0x0030

// Dialog helpers.
MX_API BOOL EndDialog(HWND hDlg, INT_PTR nResult);
// Converts dialog units in place: a horizontal unit is a quarter of the average character width
// and a vertical one an eighth of its height. At a width of 8 pixels, 40 units become 80.
MX_API BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
MX_API LONG GetDialogBaseUnits();
MX_API HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
MX_API HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);

// The desktop clipboard. CF_TEXT holds system-code-page bytes ending in a
// NUL and CF_UNICODETEXT UTF-16 code units ending in a 0, each in a global
// memory block (MxGlobalMem.h); both travel to and from the desktop as its
// text. A format from RegisterClipboardFormat (0xC000 and up) travels as
// MIME data of its own, byte for byte. Only the window thread of the
// program opens the clipboard, and one window at a time.
#define CF_TEXT 1
#define CF_UNICODETEXT 13
// To copy, open, empty, set the data and then close. The emptying step is needed because it makes
// the opener the owner and removes formats left from earlier content.
MX_API BOOL OpenClipboard(HWND hWndNewOwner);
MX_API BOOL CloseClipboard();
// Clears the desktop clipboard and frees the blocks it held; the opener
// becomes its owner.
MX_API BOOL EmptyClipboard();
// The clipboard takes the block: the caller must not free it. NULL (delayed
// rendering) is not offered.
MX_API HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
// A block the clipboard owns, valid until the clipboard is next emptied or
// changed; NULL when the format is not there.
MX_API HANDLE GetClipboardData(UINT uFormat);
MX_API BOOL IsClipboardFormatAvailable(UINT format);
// The same number for the same name (compared without letter case) for the
// life of the process; 0 for an empty name.
MX_API UINT RegisterClipboardFormat(LPCSTR lpszFormat);
// Names the window that has the clipboard open now, while GetClipboardOwner names the one that
// last emptied it. The owner stays the same after CloseClipboard.
MX_API HWND GetOpenClipboardWindow();
MX_API HWND GetClipboardOwner();
