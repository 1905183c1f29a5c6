// CSpecSheet, the special-property sheet, and the per-kind pages it holds.
// Each page keeps its kind's settings while the sheet runs and a change-flag
// word of the settings the user touched; with several cells selected a kind
// applies only the flagged ones. The pages' windows are the form control's;
// here they are their fields and flags, which the kinds fill and apply.
#pragma once

#include <vector>

#include "CasePropCode.h"
#include "NormalComponent.h"
#include "Controls.h"
#include "DC.h"
#include "PropertySheet.h"

// CNormalButtonPage (template 225 "按钮").
enum : DWORD {
    NBUTTON_CAPTION = 0x01,
};
class MX_API CNormalButtonPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CNormalButtonPage)
public:
    CNormalButtonPage();
    CString m_sCaption;           // edit 283
    BOOL m_bFlat = FALSE;         // check 305
    CString m_sPressedBitmap;     // edit 234, button 304
    CString m_sNormalBitmap;      // edit 233, button 303
    BOOL m_bAcceptEnter = FALSE;  // check 333
    DWORD m_dwChangeFlag = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bFilling = FALSE;
};

// CNormalCheckPage (template 226 "复选框").
enum : DWORD {
    NCHECK_CAPTION = 0x01,
    NCHECK_STYLE = 0x02,
    NCHECK_GROUP = 0x04,
};
class MX_API CNormalCheckPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CNormalCheckPage)
public:
    CNormalCheckPage();
    CString m_sCaption;       // edit 283, at most 32 characters
    int m_nMarkStyle = -1;    // radios 250-252: 0 cross, 1 tick, 2 dot
    CString m_sGroupName;     // edit 287, at most 16 characters
    BOOL m_bChecked = FALSE;  // check 326
    DWORD m_dwChangeFlag = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bFilling = FALSE;
};

// CNormalComboPage (template 227 "下拉列表框").
enum : DWORD {
    NCOMBO_ITEMS = 0x01,
};
class MX_API CNormalComboPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CNormalComboPage)
public:
    CNormalComboPage();
    CString m_sItems;               // the entries joined by "\n" (list box 285)
    CString m_sNewValue;            // edit 450
    BOOL m_bAutoDropDown = FALSE;   // check 335
    BOOL m_bShowGroupMark = FALSE;  // check 334
    BOOL m_bAutoExtend = FALSE;     // check 337
    BOOL m_bShowButton = FALSE;     // check 336
    BOOL m_bAcceptInput = FALSE;    // check 338
    BOOL m_bPinyin = FALSE;         // check 339
    DWORD m_dwChangeFlag = 0;

    // Entries longer than this many bytes are refused by Add.
    static constexpr int kMaxEntry = 63;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OnAdd();
    void OnDelete();
    CListBox m_list;
};

// CNormalEditPage (template 224 "编辑框"). A new data type sets every bit,
// so several cells then take all settings. The upper-case, currency-look
// and thousands boxes have bits of their own, so that a type, mask or
// validation change applied to several cells leaves those styles alone.
enum : DWORD {
    NEDIT_MULTILINE = 0x01,
    NEDIT_WANTRETURN = 0x02,
    NEDIT_AUTOHSCROLL = 0x04,
    NEDIT_AUTOVSCROLL = 0x08,
    NEDIT_PASSWORD = 0x10,
    NEDIT_DATATYPE = 0x20,
    NEDIT_MASK = 0x40,
    NEDIT_DEFAULT = 0x80,
    NEDIT_NUMERIC = 0x100,
    NEDIT_UPPERCASE = 0x200,
    NEDIT_CURRENCY = 0x400,
    NEDIT_THOUSANDS = 0x800,
    NEDIT_NEWTYPE = 0xFFFFFFFF,
};
class MX_API CNormalEditPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CNormalEditPage)
public:
    CNormalEditPage();
    int m_nDataType = -1;          // combo 220: index into the type list (strings 20131-)
    CString m_sDefault;            // edit 235
    CString m_sMask;               // edit 246
    CString m_sDescription;        // static 273, shown only
    BOOL m_bMultiLine = FALSE;     // check 443
    BOOL m_bPassword = FALSE;      // check 444
    BOOL m_bAutoVScroll = FALSE;   // check 446
    BOOL m_bAutoHScroll = FALSE;   // check 448
    BOOL m_bAcceptEnter = FALSE;   // check 449
    BOOL m_bNumeric = FALSE;       // check 450
    BOOL m_bUpperCase = FALSE;     // check 451
    BOOL m_bCurrencyLook = FALSE;  // check 452
    BOOL m_bThousands = FALSE;     // check 453
    DWORD m_dwChangeFlag = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Enables the type-dependent boxes for data type index nType.
    void EnableByType(int nType);
    BOOL m_bFilling = FALSE;
};

// CNormalMoneyPage (template 228 "货币").
enum : DWORD {
    NMONEY_HEADER = 0x01,
    NMONEY_COLUMNS = 0x02,
    NMONEY_NORMALCOLOR = 0x04,
    NMONEY_THOUSANDSCOLOR = 0x08,
    NMONEY_DECIMALCOLOR = 0x10,
    NMONEY_FIXEDTEXT = 0x20,
};
class MX_API CNormalMoneyPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CNormalMoneyPage)
public:
    CNormalMoneyPage();
    COLORREF m_crThousands = 0;  // button 270 "前分位(&T)", swatch 281
    COLORREF m_crDecimal = 0;    // button 272 "百分位(&H)", swatch 282
    COLORREF m_crNormal = 0;     // button 271 "常规(&G)", swatch 280
    CString m_sHeader;           // edit 278
    int m_nColumns = 0;          // edit 265, 1 to 18
    CString m_sFixedText;        // edit 246
    DWORD m_dwChangeFlag = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bFilling = FALSE;
    CBrush m_brSwatch;
};

// CNormalPicPage (template 229 "图形框属性"); the alignment comes before
// the flag word.
enum : DWORD {
    NPIC_FILENAME = 0x01,
};
class MX_API CNormalPicPage : public CPropertyPage
{
    DECLARE_DYNAMIC(CNormalPicPage)
public:
    CNormalPicPage();
    int m_nAlign = 0;     // an EnumCaseExtAlign value
    CString m_sFileName;  // edit 290, button 257
    DWORD m_dwChangeFlag = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Sets the radios and the two boxes from m_nAlign.
    void ShowAlign();
    BOOL m_bFilling = FALSE;
};

// The picture-file dialog of the button and picture pages: the chosen path
// into rPath; FALSE on Cancel.
MX_API BOOL ChoosePictureFile(CWnd* pParent, CString& rPath);

class CTableCell;
class CTableCtrl;

// The sheet opened by the form's special-property command for cells of one
// kind. The last cell of the selection fills it (adding its kind's page and,
// for one cell of a kind with code, the code page); after OK every selected
// cell applies it: CTableCell::ApplySpecialSheet(sheet, pChange) with
// pChange null for one cell, else pointing to the change-flag word of the
// kind's page (ChangeFlagsOf), so that a kind applies only what it marks.
class MX_API CSpecSheet : public CPropertySheet
{
    DECLARE_DYNAMIC(CSpecSheet)
public:
    explicit CSpecSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    CNormalEditPage m_pageEdit;
    CNormalButtonPage m_pageButton;
    CNormalCheckPage m_pageCheck;
    CNormalComboPage m_pageCombo;
    CNormalMoneyPage m_pageMoney;
    CNormalPicPage m_pagePic;
    CNormalComponent m_pageComponent;
    CCasePropCode m_pageCode;
    WORD m_wChange = 0;  // which values the user changed
    DWORD m_dwValue1 = 0;
    DWORD m_dwValue2 = 0;
    // Cells selected when the sheet was filled: one cell gets the code
    // page, several do not.
    int m_nSelected = 1;

    // The change-flag word of a kind's page; nullptr for a kind whose page
    // has none (the embedded control).
    const DWORD* ChangeFlagsOf(BYTE byKind) const;
    // The form's steps around the run: the last cell fills the sheet; after
    // OK each cell applies it and is told so (OnSheetApplied).
    void FillFrom(const std::vector<CTableCell*>& cells);
    void ApplyTo(CTableCtrl* pCtrl, const std::vector<CTableCell*>& cells);
};
