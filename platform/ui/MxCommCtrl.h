// Common controls of the window API: class names, messages, notifications,
// styles and the structures they carry, for the tree, list view, tab,
// progress, up-down, date picker, month calendar, tool bar, status bar and
// tooltips of the platform.
#pragma once

#include "MxClock.h"
#include "MxWinUser.h"

#define WC_TREEVIEW "SysTreeView32"
#define WC_LISTVIEW "SysListView32"
#define WC_TABCONTROL "SysTabControl32"
#define PROGRESS_CLASS "msctls_progress32"
#define UPDOWN_CLASS "msctls_updown32"
#define DATETIMEPICK_CLASS "SysDateTimePick32"
#define MONTHCAL_CLASS "SysMonthCal32"
#define TOOLBARCLASSNAME "ToolbarWindow32"
#define STATUSCLASSNAME "msctls_statusbar32"
#define TOOLTIPS_CLASS "tooltips_class32"

// Image lists.
struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;
// The ILC_COLOR values are bit depths held in one field (0x18 is 24, 0x20 is 32), not separate
// flags. ILC_COLOR24 contains the bit of ILC_COLOR8, so compare the whole field and leave out
// ILC_MASK, which is a flag of its own.
#define ILC_COLOR 0x0000
#define ILC_MASK 0x0001
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
// Shares its value with ILD_BLEND50, so a draw call cannot tell the two apart.
#define ILD_SELECTED 0x0004
#define ILD_BLEND50 0x0004
MX_API HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
MX_API BOOL ImageList_Destroy(HIMAGELIST himl);
MX_API int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
MX_API int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
MX_API int ImageList_GetImageCount(HIMAGELIST himl);
MX_API BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
MX_API BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);

// Tree view.
struct HTREEITEM__;
using HTREEITEM = HTREEITEM__*;
// The four TVI_ values are markers, not items, and must not be dereferenced. The negative number
// is widened to pointer size: in a 64-bit build TVI_ROOT is 0xFFFFFFFFFFFF0000, and TVI_FIRST,
// TVI_LAST and TVI_SORT end in 0001, 0002 and 0003.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_DISABLEDRAGDROP 0x0010
#define TVS_SHOWSELALWAYS 0x0020
#define TVS_CHECKBOXES 0x0100
#define TVS_FULLROWSELECT 0x1000
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
#define TVIS_SELECTED 0x0002
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
// Bits 12 to 15 hold a one-based index into the state image list, with 0 for no state image. With
// TVS_CHECKBOXES, 0x1000 is an unchecked box and 0x2000 a checked one, so shift right by 12 to get
// the index.
#define TVIS_STATEIMAGEMASK 0xF000
// The TVGN_ codes are plain numbers that name a relation for TVM_GETNEXTITEM, not bits to combine.
// TVGN_CARET and TVGN_DROPHILITE also tell TVM_SELECTITEM which mark to move.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// Equals TVE_COLLAPSE | TVE_EXPAND, so test for it by equality before testing either single bit.
#define TVE_TOGGLE 0x0003
#define TVSIL_NORMAL 0
#define TVSIL_STATE 2
#define TV_FIRST 0x1100
#define TVM_INSERTITEM (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEM (TV_FIRST + 12)
#define TVM_SETITEM (TV_FIRST + 13)
#define TVM_EDITLABEL (TV_FIRST + 14)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)
// Notification codes are negative numbers kept in an unsigned type. TVN_FIRST wraps to 0xFFFFFE70
// and TVN_SELCHANGED (-402) to 0xFFFFFE6E; compare them with the unsigned code of NMHDR, since a
// signed 64-bit copy of that code would not match.
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGING (TVN_FIRST - 1)
#define TVN_SELCHANGED (TVN_FIRST - 2)
#define TVN_GETDISPINFO (TVN_FIRST - 3)
#define TVN_ITEMEXPANDING (TVN_FIRST - 5)
#define TVN_ITEMEXPANDED (TVN_FIRST - 6)
#define TVN_BEGINDRAG (TVN_FIRST - 7)
#define TVN_BEGINLABELEDIT (TVN_FIRST - 10)
#define TVN_ENDLABELEDIT (TVN_FIRST - 11)
#define TVN_DELETEITEM (TVN_FIRST - 9)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL)
#define TVHT_NOWHERE 0x0001
// As cChildren, it leaves the answer to the parent, which is asked through TVN_GETDISPINFO when
// the control needs to know whether to draw a button.
#define I_CHILDRENCALLBACK (-1)
// A marker in place of a string pointer: the text is asked for through TVN_GETDISPINFO. Compare
// pszText with it before reading the text, because the address -1 is not readable.
#define LPSTR_TEXTCALLBACK ((LPSTR)-1L)

// One structure serves for inserting, setting and getting an item. The TVIF_ bits in mask name the
// fields that count; a field without its bit is ignored on the way in and not to be relied on
// afterwards.
struct TVITEM
{
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    // Limits a change to these bits of state. With state and stateMask both TVIS_BOLD (0x0010),
    // the item turns bold and keeps its TVIS_EXPANDED bit; state 0 with the same mask takes the
    // bold away.
    UINT stateMask;
    LPSTR pszText;
    // Size of the caller's buffer at pszText when text is fetched; it has no meaning when text is
    // set.
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
using TV_ITEM = TVITEM;
using LPTVITEM = TVITEM*;
struct TVINSERTSTRUCT
{
    HTREEITEM hParent;
    // An existing sibling to insert behind, or TVI_FIRST, TVI_LAST or TVI_SORT.
    HTREEITEM hInsertAfter;
    TVITEM item;
};
using TV_INSERTSTRUCT = TVINSERTSTRUCT;
using LPTVINSERTSTRUCT = TVINSERTSTRUCT*;
// NMHDR comes first here and in the other NM structures, so a WM_NOTIFY handler can read the code
// through an NMHDR pointer and then cast the same pointer to the full type. Keep hdr the first
// member.
struct NMTREEVIEW
{
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
using NM_TREEVIEW = NMTREEVIEW;
using LPNMTREEVIEW = NMTREEVIEW*;
// Works in both directions: mask names what the control wants, and the handler writes the answer
// into the same item. The label edit notifications carry it too, with a null pszText when the edit
// was cancelled.
struct NMTVDISPINFO
{
    NMHDR hdr;
    TVITEM item;
};
using TV_DISPINFO = NMTVDISPINFO;
struct NMTVKEYDOWN
{
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
using TV_KEYDOWN = NMTVKEYDOWN;
// The caller fills pt in client coordinates; TVM_HITTEST fills flags with TVHT_ bits and hItem
// with the item found, null when there is none.
struct TVHITTESTINFO
{
    POINT pt;
    UINT flags;
    HTREEITEM hItem;
};
using PFNTVCOMPARE = int (*)(LPARAM, LPARAM, LPARAM);
// The compare function receives the lParam values of two items, not their handles, followed by the
// lParam given here. Items therefore need an lParam that identifies them; a negative result puts
// the first one ahead.
struct TVSORTCB
{
    HTREEITEM hParent;
    PFNTVCOMPARE lpfnCompare;
    LPARAM lParam;
};
using LPTVSORTCB = TVSORTCB*;

// List view.
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The four views are numbers in a two-bit field. LVS_LIST (3) has the bits of both LVS_REPORT and
// LVS_SMALLICON, so test with (style & LVS_TYPEMASK) == LVS_REPORT.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_NOSORTHEADER 0x8000
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LV_FIRST 0x1000
#define LVM_GETITEMCOUNT (LV_FIRST + 4)
#define LVM_GETITEM (LV_FIRST + 5)
#define LVM_SETITEM (LV_FIRST + 6)
#define LVM_INSERTITEM (LV_FIRST + 7)
#define LVM_DELETEITEM (LV_FIRST + 8)
#define LVM_DELETEALLITEMS (LV_FIRST + 9)
#define LVM_GETNEXTITEM (LV_FIRST + 12)
#define LVM_GETITEMRECT (LV_FIRST + 14)
// LVM_GETITEMRECT takes the LVIR_ code in the left member of the RECT that it then overwrites, so
// set it again before each call.
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3
#define LVM_SETIMAGELIST (LV_FIRST + 3)
#define LVM_ENSUREVISIBLE (LV_FIRST + 19)
#define LVM_GETCOLUMN (LV_FIRST + 25)
#define LVM_SETCOLUMN (LV_FIRST + 26)
#define LVM_INSERTCOLUMN (LV_FIRST + 27)
#define LVM_DELETECOLUMN (LV_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LV_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LV_FIRST + 30)
#define LVM_SETITEMSTATE (LV_FIRST + 43)
#define LVM_GETITEMSTATE (LV_FIRST + 44)
#define LVM_GETITEMTEXT (LV_FIRST + 45)
#define LVM_SETITEMTEXT (LV_FIRST + 46)
#define LVM_GETSELECTEDCOUNT (LV_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LV_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LV_FIRST + 55)
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_KEYDOWN (LVN_FIRST - 55)
// iItem and iSubItem address the cell and have no mask bit. Subitem 0 is the item itself, and 1
// upwards are the further columns of the report view.
struct LVITEM
{
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using LV_ITEM = LVITEM;
struct LVCOLUMN
{
    UINT mask;
    int fmt;
    int cx;
    LPSTR pszText;
    int cchTextMax;
    int iSubItem;
};
using LV_COLUMN = LVCOLUMN;
// uChanged holds LVIF_ bits, and the states are meaningful when LVIF_STATE is among them. An item
// has just become selected when LVIS_SELECTED is in uNewState and not in uOldState; moving a
// selection reports the item losing it as well.
struct NMLISTVIEW
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
};
using NM_LISTVIEW = NMLISTVIEW;
using LPNMLISTVIEW = NMLISTVIEW*;
struct NMITEMACTIVATE
{
    NMHDR hdr;
    int iItem;
    int iSubItem;
    UINT uNewState;
    UINT uOldState;
    UINT uChanged;
    POINT ptAction;
    LPARAM lParam;
    UINT uKeyFlags;
};

// Tab control.
#define TCS_BUTTONS 0x0100
#define TCS_MULTILINE 0x0200
#define TCS_OWNERDRAWFIXED 0x2000
#define TCS_BOTTOM 0x0002
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_PARAM 0x0008
#define TCM_FIRST 0x1300
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEM (TCM_FIRST + 5)
#define TCM_SETITEM (TCM_FIRST + 6)
#define TCM_INSERTITEM (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
// wParam gives the direction: TRUE turns a wanted display area into the window rectangle around
// it, FALSE turns a window rectangle into the display area inside.
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)
struct TCITEM
{
    UINT mask;
    DWORD dwState;
    DWORD dwStateMask;
    LPSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
using TC_ITEM = TCITEM;

// Progress bar.
#define PBS_SMOOTH 0x01
// Messages counted from WM_USER mean something only to their own window class: WM_USER + 1 is
// PBM_SETRANGE here, TB_ENABLEBUTTON for a tool bar and SB_SETTEXT for a status bar.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
// Takes the limits as full integers in wParam and lParam, where PBM_SETRANGE packs both into
// 16-bit halves of lParam.
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)

// Up-down control.
#define UDS_WRAP 0x0001
#define UDS_SETBUDDYINT 0x0002
#define UDS_ALIGNRIGHT 0x0004
#define UDS_ALIGNLEFT 0x0008
#define UDS_AUTOBUDDY 0x0010
#define UDS_ARROWKEYS 0x0020
#define UDS_HORZ 0x0040
#define UDS_NOTHOUSANDS 0x0080
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)
#define UDN_FIRST (0U - 721U)
#define UDN_DELTAPOS (UDN_FIRST - 1)
// Sent before the position changes: iPos is the present position and iDelta the proposed step. The
// handler may alter iDelta, or return nonzero to stop the change.
struct NMUPDOWN
{
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using NM_UPDOWN = NMUPDOWN;
using LPNMUPDOWN = NMUPDOWN*;

// Date picker and month calendar (times as SYSTEMTIME of MxClock.h).
#define DTS_SHORTDATEFORMAT 0x0000
#define DTS_UPDOWN 0x0001
#define DTS_SHOWNONE 0x0002
#define DTS_LONGDATEFORMAT 0x0004
// Contains the bit of DTS_UPDOWN (0x0008 | 0x0001), so a time picker also tests as an up-down one;
// compare the full value to recognise the time format.
#define DTS_TIMEFORMAT 0x0009
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1
#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)
#define DTM_GETRANGE (DTM_FIRST + 3)
#define DTM_SETRANGE (DTM_FIRST + 4)
#define DTM_SETFORMAT (DTM_FIRST + 5)
// Unlike the tree and list codes, the date codes count upwards from their base: DTN_DATETIMECHANGE
// is -759 and DTN_CLOSEUP -753. The MCN_ codes do the same from -750.
#define DTN_FIRST (0U - 760U)
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)
#define DTN_DROPDOWN (DTN_FIRST + 6)
#define DTN_CLOSEUP (DTN_FIRST + 7)
// st holds a date when dwFlags is GDT_VALID; with GDT_NONE, possible under DTS_SHOWNONE, there is
// no date to read.
struct NMDATETIMECHANGE
{
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;
struct NMSELCHANGE
{
    NMHDR nmhdr;
    SYSTEMTIME stSelStart;
    SYSTEMTIME stSelEnd;
};
using LPNMSELCHANGE = NMSELCHANGE*;
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
// The same base as DTM_FIRST and LV_FIRST, so a number alone does not name a message: 0x1001 is
// MCM_GETCURSEL here and DTM_GETSYSTEMTIME for a date picker.
#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)
#define MCM_SETCURSEL (MCM_FIRST + 2)
#define MCM_SETRANGE (MCM_FIRST + 18)
#define MCM_GETTODAY (MCM_FIRST + 13)
// A colour of the calendar (wParam MCSC_*, lParam the COLORREF); answers the
// one before, -1 for a part it does not keep.
#define MCM_SETCOLOR (MCM_FIRST + 10)
#define MCM_GETCOLOR (MCM_FIRST + 11)
#define MCSC_BACKGROUND 0
#define MCSC_MONTHBK 4
#define MCN_FIRST (0U - 750U)
#define MCN_SELCHANGE (MCN_FIRST + 1)
#define MCN_SELECT (MCN_FIRST + 4)

// Tool bar.
#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
// A button without this bit is greyed, so a state written whole with TB_SETSTATE must include it:
// a checked, usable button is 0x05.
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define I_IMAGENONE (-2)  // a button without a picture
#define TBSTYLE_BUTTON 0x0000
#define TBSTYLE_SEP 0x0001
#define TBSTYLE_CHECK 0x0002
#define TBSTYLE_GROUP 0x0004
#define TBSTYLE_CHECKGROUP (TBSTYLE_GROUP | TBSTYLE_CHECK)
#define TBSTYLE_DROPDOWN 0x0008
#define TBSTYLE_AUTOSIZE 0x0010
#define TBSTYLE_TOOLTIPS 0x0100
#define TBSTYLE_WRAPABLE 0x0200
#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_LIST 0x1000
#define TBSTYLE_TRANSPARENT 0x8000
#define CCS_TOP 0x00000001u
#define CCS_NOMOVEY 0x00000002u
// Equals CCS_TOP | CCS_NOMOVEY, so a test for either bit is also true for a bar at the bottom.
#define CCS_BOTTOM 0x00000003u
#define CCS_NORESIZE 0x00000004u
#define CCS_VERT 0x00000080u
#define CCS_NOPARENTALIGN 0x00000008u
#define CCS_NODIVIDER 0x00000040u
#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_ADDBUTTONS (WM_USER + 20)
#define TB_INSERTBUTTON (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_GETITEMRECT (WM_USER + 29)
#define TB_SETIMAGELIST (WM_USER + 48)
#define TB_ADDSTRING (WM_USER + 28)
#define TB_SETBUTTONTEXT_ (WM_USER + 200)
#define TBN_FIRST (0U - 700U)
#define TBN_DROPDOWN (TBN_FIRST - 10)
#define TBN_HOTITEMCHANGE (TBN_FIRST - 13)
#define HICF_MOUSE 0x00000001
#define HICF_LEAVING 0x00000020
struct NMTBHOTITEM
{
    NMHDR hdr;
    int idOld;
    int idNew;
    DWORD dwFlags;
};
#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFO (TTN_FIRST - 0)
#define TTN_NEEDTEXT TTN_GETDISPINFO
// The reserved bytes bring the fields before dwData to 16 bytes (4 + 4 + 1 + 1 + 6), which puts it
// on an 8-byte boundary in a 64-bit build. TB_BUTTONSTRUCTSIZE reports the size of this structure
// to the control.
struct TBBUTTON
{
    int iBitmap;
    int idCommand;
    BYTE fsState;
    BYTE fsStyle;
    BYTE bReserved[6];
    DWORD_PTR dwData;
    INT_PTR iString;
};
using LPTBBUTTON = TBBUTTON*;
// With a null hInst, nID carries a bitmap handle; otherwise it is the resource number of a bitmap
// in that module.
struct TBADDBITMAP
{
    HINSTANCE hInst;
    UINT_PTR nID;
};
// The handler answers by copying up to 79 characters and a NUL into szText, or by pointing
// lpszText at a string that outlives the handler.
struct NMTTDISPINFO
{
    NMHDR hdr;
    LPSTR lpszText;
    char szText[80];
    HINSTANCE hinst;
    UINT uFlags;
    LPARAM lParam;
};
using TOOLTIPTEXT = NMTTDISPINFO;
using LPTOOLTIPTEXT = NMTTDISPINFO*;
// When set in uFlags, the idFrom of hdr is a window handle rather than a command number; check it
// before looking up a text by number.
#define TTF_IDISHWND 0x0001

// Status bar.
#define SBARS_SIZEGRIP 0x0100
#define SB_SETTEXT (WM_USER + 1)
#define SB_GETTEXT (WM_USER + 2)
#define SB_GETTEXTLENGTH (WM_USER + 3)
#define SB_SETPARTS (WM_USER + 4)
#define SB_GETPARTS (WM_USER + 6)
#define SB_GETRECT (WM_USER + 10)
#define SB_SIMPLE (WM_USER + 9)
// The SBT_ drawing flags share the wParam of SB_SETTEXT with the part number in the low byte:
// 0x1002 makes part 2 owner-drawn.
#define SBT_NOBORDERS 0x0100
#define SBT_POPOUT 0x0200
#define SBT_OWNERDRAW 0x1000

MX_API void InitCommonControls();
