// The skin of the system's dialogs: one fixed palette, the colours derived
// from it, the colour answer for each kind of control, the owner-drawn push
// button, the flat combo box and the restyling of child controls. The caption
// strips and the property page run these for the dialog they serve.
#pragma once

#include "DC.h"
#include "Wnd.h"

// Base palette.
#define MXCLR_CAPTION RGB(128, 128, 192)
#define MXCLR_CAPTIONTEXT RGB(255, 255, 255)
#define MXCLR_DIALOG RGB(248, 248, 232)
#define MXCLR_EDITTEXT RGB(0, 128, 0)
#define MXCLR_LIST RGB(255, 255, 248)
#define MXCLR_LISTTEXT RGB(0, 0, 255)
#define MXCLR_FACE RGB(232, 232, 192)
#define MXCLR_BUTTONTEXT RGB(0, 128, 255)
#define MXCLR_STATICTEXT RGB(0, 0, 192)
#define MXCLR_COMBOTEXT RGB(0, 128, 192)
#define MXCLR_DROPLIST RGB(250, 250, 225)
#define MXCLR_DROPLISTTEXTBK RGB(255, 0, 0)
#define MXCLR_DROPLISTTEXT RGB(250, 125, 125)
#define MXCLR_TEXT RGB(0, 0, 0)

// The painting variants: each keeps its own brushes and answers colours by
// its column of the control table.
enum class MxSkinVariant {
    Condition,  // query dialogs (condition caption)
    Middle,     // middle windows
    Result,     // result windows
    Sheet,      // property sheets
    Page,       // property pages
};

// Adds n to red, green and blue, capped at 255 / subtracts n, floored at 0.
MX_API COLORREF MxLighten(COLORREF c, int n);
MX_API COLORREF MxDarken(COLORREF c, int n);
// The two palette entries copied at load: the combo-button face and the
// combo text background of the middle and result captions.
MX_API COLORREF MxComboFace();
MX_API COLORREF MxComboTextBk();

// The brush a skinned dialog answers for one control. nKind is a CTLCOLOR_
// code; hDlg is the dialog whose colours are asked. Answers 0 where the
// variant leaves the control to the framework (bDefault then tells the
// property page to use the framework's own answer).
MX_API HBRUSH MxSkinCtlColor(MxSkinVariant v, HDC hDC, HWND hCtl, UINT nKind, HWND hDlg, BOOL* pbDefault = nullptr);
// The CTLCOLOR_ code of a WM_CTLCOLOR* message (CTLCOLOR_MSGBOX for others).
MX_API UINT MxCtlColorKind(UINT message, WPARAM wParam = 0);
// The owner-drawn push button in the skin colours; does nothing for a button
// marked BS_BITMAP (one its own dialog draws).
MX_API void MxPaintOwnerButton(LPDRAWITEMSTRUCT lpDIS);
// The flat combo box: style A (bStyleB FALSE) for query dialogs and pages,
// style B for middle and result windows.
MX_API void MxPaintComboBox(CDC* pDC, CWnd* pCombo, BOOL bStyleB);
// Restyles one child control during the one-time layout of a dialog.
MX_API void MxRestyleChild(MxSkinVariant v, CWnd* pChild);
// Makes the push buttons among a window's children owner-drawn (type & 7 = 0),
// skipping hSkip; with bMark, owner-drawn buttons of the dialog get BS_BITMAP.
MX_API void MxRestyleButtons(CWnd* pWnd, HWND hSkip, BOOL bMark);
// Case-insensitive compare of a window's class name.
MX_API BOOL MxIsClass(HWND hWnd, LPCSTR lpszClass, int nPrefix = 0);
