// The form property sheet CTablePropSheet (variables and background picture,
// the form's event code, print offsets, scales and states) and the
// control's own property page CTablePropPage. The sheet carries the values
// that cross between the form and its pages (CTablePropValues), so the
// control fills and applies it without knowing the pages.
#pragma once

#include <map>
#include <vector>

#include "Controls.h"
#include "DC.h"
#include "PropertyFrame.h"
#include "PropertySheet.h"

// The form settings the sheet shows and takes back.
struct MX_API CTablePropValues
{
    std::map<CString, CString> m_variables;
    CString m_sBackFile;  // a picture to load as the background map; empty: none
    BOOL m_bTile = FALSE;
    BOOL m_bFill = FALSE;
    std::map<CString, CString> m_code;  // event name -> code
    BOOL m_bExecScript = TRUE;
    COLORREF m_crBack = 0;
    int m_nOffsetX = 0, m_nOffsetY = 0;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    BOOL m_bReadOnly = FALSE, m_bRuntime = FALSE, m_bNoFocus = FALSE;

    // A scale as the page's fraction: above 1 as 1000 / (1000 / s), else
    // (s × 1000) / 1000, truncated.
    static void ScaleToFraction(float fScale, int* pnNum, int* pnDen);
};

class MX_API CTablePropVariable : public CPropertyPage
{
public:
    CTablePropVariable();
    std::map<CString, CString> m_variables;  // list box 236 shows the names
    CString m_sName;                         // edit 284, at most 64 characters
    CString m_sValue;                        // edit 254
    CString m_sBackFile;                     // edit 290, button 257
    BOOL m_bTile = FALSE;                    // check 316
    BOOL m_bFill = FALSE;                    // check 315 (hidden)

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowEntryAtCaret();
    void OnAdd();
    void OnDelete();
    CListBox m_list;
};

class MX_API CTablePropCode : public CPropertyPage
{
public:
    CTablePropCode();
    std::map<CString, CString> m_mapCode;
    int m_nShown = -1;       // the event whose code the box shows
    int m_nEvent = -1;       // combo 220
    CString m_sCode;         // edit 222
    BOOL m_bExecute = TRUE;  // check 221

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<CString> m_events;
};

class MX_API CTablePropPrint : public CPropertyPage
{
public:
    CTablePropPrint();
    COLORREF m_crBack = 0;                         // button 295, swatch 294
    int m_nOffsetX = 0, m_nOffsetY = 0;            // edits 238, 239
    int m_nRatioXNum = 1000, m_nRatioXDen = 1000;  // edits 240, 242
    int m_nRatioYNum = 1000, m_nRatioYDen = 1000;  // edits 241, 243
    BOOL m_bReadOnly = FALSE;                      // check 261
    BOOL m_bRuntime = FALSE;                       // check 262
    BOOL m_bNoFocus = FALSE;                       // check 302
    BOOL m_bBackChanged = FALSE;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brSwatch;
};

class MX_API CTablePropSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CTablePropSheet)
public:
    explicit CTablePropSheet(CWnd* pParentWnd = nullptr);

    CTablePropVariable m_pageVariable;
    CTablePropCode m_pageCode;
    CTablePropPrint m_pagePrint;

    // Values to pages before the run; after OK pages to values. A form
    // event's code missing from the values starts empty.
    void FillFrom(const CTablePropValues& v);
    void ApplyTo(CTablePropValues& v) const;
};

// The control's property page, class {39C285B1-1C65-11D2-B817-00805F46C5B2},
// "TABLE.TablePropPage.1": the run, read-only and no-focus states and the
// file of the control, each its automation property of that name.
class MX_API CTablePropPage : public COlePropertyPage
{
public:
    CTablePropPage();
    static COlePropertyPage* Create() { return new CTablePropPage; }
    // Registers and unregisters the page class with the control's.
    static bool Register();
    static void Unregister();

    int m_bRuntime = FALSE;   // check 262, "RuntimeState"
    int m_bReadOnly = FALSE;  // check 261, "ReadOnly"
    int m_bNoFocus = FALSE;   // check 302, "DeleteFocus"
    CString m_sFile;          // edit 233, "File"

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

MX_API extern const char kTablePropPageClsid[];

class CTableCtrl;
// Takes the values of the form property sheet into the form: variables
// named like a cell are dropped with the name message.
MX_API void ApplyFormProperties(CTableCtrl& ctrl, const CTablePropValues& v);
