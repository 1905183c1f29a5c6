// CCasePropSheet: the cell property sheet with its general, options and print
// pages, and the change record that limits what is applied when several
// cells are edited together.
#pragma once

#include <vector>

#include "Controls.h"
#include "PropertySheet.h"
#include "TableCell.h"

class CTableCtrl;
class CCasePropSheet;

// Words of the change record and their bits.
enum : int {
    CASECHG_PAGES = 0,   // pages touched
    CASECHG_NORMAL = 1,  // general-page items
    CASECHG_KIND = 2,    // 0x01: the kind was changed
    CASECHG_OPTION = 3,  // options-page items
    CASECHG_PRINT = 5,   // print-page items
    CASECHG_WORDS = 7,
};
enum : DWORD {
    CASEPAGE_NORMAL = 0x01,
    CASEPAGE_OPTION = 0x08,
    CASEPAGE_PRINT = 0x20,

    CASENORM_HALIGN = 0x01,
    CASENORM_VALIGN = 0x02,
    CASENORM_NAME = 0x04,
    CASENORM_ORDER = 0x08,
    CASENORM_FONT = 0x10,  // font and text colour
    CASENORM_BACK = 0x20,
    CASENORM_WLEFT = 0x40,
    CASENORM_WRIGHT = 0x80,
    CASENORM_WTOP = 0x100,
    CASENORM_WBOTTOM = 0x200,
    CASENORM_WOBL45 = 0x400,
    CASENORM_WOBL135 = 0x800,
    CASENORM_CLEFT = 0x1000,
    CASENORM_CRIGHT = 0x2000,
    CASENORM_CTOP = 0x4000,
    CASENORM_CBOTTOM = 0x8000,
    CASENORM_COBL45 = 0x10000,
    CASENORM_COBL135 = 0x20000,

    CASEKIND_CHANGED = 0x01,

    CASEOPT_MAXLEN = 0x01,
    CASEOPT_MINLEN = 0x02,
    CASEOPT_HIDDENCOLOR = 0x04,
    CASEOPT_FITRECT = 0x08,
    CASEOPT_READONLY = 0x20,
    CASEOPT_FOCUSRECT = 0x40,
    CASEOPT_DEFAULT = 0x80,
    CASEOPT_RUNSCRIPT = 0x100,
    CASEOPT_LENLIMIT = 0x200,
    CASEOPT_VALIDATE = 0x400,
    CASEOPT_INVISIBLE = 0x800,
    CASEOPT_SHOWTIP = 0x1000,
    CASEOPT_TIPTEXT = 0x2000,
    CASEOPT_NOFOCUS = 0x4000,
    CASEOPT_3D = 0x8000,

    CASEPRN_OFFX = 0x01,
    CASEPRN_OFFY = 0x02,
    CASEPRN_RATIOX = 0x04,
    CASEPRN_RATIOY = 0x08,
    CASEPRN_BORDER = 0x10,
    CASEPRN_CONTENT = 0x20,
    CASEPRN_CHECK = 0x40,
    CASEPRN_BACK = 0x80,
};

// The content edit of the general page: Esc is passed on to the page, so it
// cancels the sheet there as anywhere else.
class MX_API CCaseContentEdit : public CEdit
{
public:
    HWND m_hPage = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class MX_API CCasePropNormal : public CPropertyPage
{
    DECLARE_DYNAMIC(CCasePropNormal)
public:
    CCasePropNormal();

    CCasePropSheet* m_pSheet = nullptr;
    COLORREF m_crLeft = 0, m_crRight = 0, m_crTop = 0, m_crBottom = 0, m_crOblique45 = 0, m_crOblique135 = 0;
    LOGFONT m_lfFont{};
    COLORREF m_crBack = 0;
    COLORREF m_crText = 0;
    CComboBox m_cbKind, m_cbVAlign, m_cbHAlign;
    int m_nLeftWidth = 0;
    CString m_sName;
    int m_nHAlign = -1;
    int m_nOrder = 0;
    int m_nBottomWidth = 0;
    int m_nOblique135Width = 0;
    int m_nOblique45Width = 0;
    int m_nRightWidth = 0;
    int m_nTopWidth = 0;
    int m_nVAlign = -1;
    CString m_sContent;
    int m_nKind = -1;

    BOOL OnInitDialog() override;
    BOOL OnKillActive() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void Mark(DWORD dwBits);
    void OnColorButton(UINT nID);
    void OnFontButton();
    void OnComboChange(UINT nID);
    CString m_sFilledName;  // the name the page was filled with
    BOOL m_bFilling = FALSE;
    CCaseContentEdit m_editContent;
};

class MX_API CCasePropOption : public CPropertyPage
{
    DECLARE_DYNAMIC(CCasePropOption)
public:
    CCasePropOption();

    CCasePropSheet* m_pSheet = nullptr;
    COLORREF m_crHidden = 0;
    int m_nMaxLength = 0;
    int m_nMinLength = 0;
    int m_bReadOnly = 0;
    int m_bFocusRect = 0;
    int m_bDefaultValid = 0;
    int m_bRunScript = 0;
    int m_bLengthLimit = 0;
    int m_bValidate = 0;
    int m_bInvisible = 0;
    int m_bShowTip = 0;
    CString m_sTipText;
    int m_bNoFocus = 0;
    int m_b3DBorder = 0;
    int m_bFitRect = 0;
    CBrush m_brSwatch;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

private:
    void Mark(DWORD dwBits);
    void EnableDependents();
    BOOL m_bFilling = FALSE;
};

class MX_API CCasePropPrint : public CPropertyPage
{
    DECLARE_DYNAMIC(CCasePropPrint)
public:
    CCasePropPrint();

    CCasePropSheet* m_pSheet = nullptr;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    float m_fRatioX = 0;
    float m_fRatioY = 0;
    int m_bPrintBorder = 0;
    int m_bPrintContent = 0;
    int m_bPrintCheck = 0;
    int m_bPrintBack = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL m_bFilling = FALSE;
};

// The sheet carries the values that cross between a cell and its pages
// (CCasePropValues, which the cells fill and apply): they are shown on the
// pages when the sheet runs and taken back from them after OK.
class MX_API CCasePropSheet : public CPropertySheet, public CCasePropValues
{
    DECLARE_DYNAMIC(CCasePropSheet)
public:
    explicit CCasePropSheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    CCasePropNormal m_pageNormal;
    CCasePropOption m_pageOption;
    CCasePropPrint m_pagePrint;

    CTableCtrl* m_pCtrl = nullptr;  // the form that opened the sheet

    INT_PTR DoModal() override;
    // Whether the general page's name is free in the form (the form shows
    // its own message when it is not).
    BOOL CheckName();
    // The change record to hand to the cells: null for one cell.
    const DWORD* ChangeRecord() const { return m_bMultiple ? m_dwChange : nullptr; }
    // The kind chosen on the general page when it was changed there, else -1.
    int ChangedKind() const;
    // The form's steps around the run: the first cell fills the sheet
    // (several cells show no name, content or order); after OK a cell whose
    // kind was changed is replaced in the form by a copy of the chosen kind
    // (copy mode 0: its number, code, tip and binding kept), then every cell
    // takes the values, all of them for one cell, by the record for several.
    void FillFrom(const std::vector<CTableCell*>& cells);
    void ApplyTo(std::vector<CTableCell*>& cells);
    // Values to pages before the run, pages to values after OK.
    void ValuesToPages();
    void PagesToValues();
};
