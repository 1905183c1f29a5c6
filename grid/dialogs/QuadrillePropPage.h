// CQuadrillePropPage: the grid's general page. The plain properties (the
// background picture, row distance, counts, line style, fixed rows and
// columns and the switches) go through the page exchange, read when the page
// opens and written on Apply; the settings of the chosen column (width, data
// type, currency mark, date/time format) and the import of a .grd file act
// on the grid at once through its dispatch interface.
#pragma once

#include "MxExport.h"
#include "PropertyFrame.h"

class MX_API CQuadrillePropPage : public COlePropertyPage
{
public:
    enum {
        IDD = 200,
        IDC_READONLY = 203,
        IDC_BKGRNDMAP = 205,
        IDC_BROWSE = 207,
        IDC_ROWDISTANCE = 210,
        IDC_TOPFIXEDBUTTON = 212,
        IDC_LEFTFIXEDBUTTON = 213,
        IDC_FIXEDCOLCOUNT = 214,
        IDC_FIXEDROWCOUNT = 215,
        IDC_TILE = 216,
        IDC_MULTISEL = 217,
        IDC_ROWSELECT = 218,
        IDC_COLWIDTH = 219,
        IDC_COLWIDTHFIXED = 221,
        IDC_ROWCOUNT = 222,
        IDC_COLCOUNT = 223,
        IDC_SAVEPICTORES = 225,
        IDC_CURRENCYMARK = 227,
        IDC_GRIDLINETYPE = 240,
        IDC_BORDER3D = 245,
        IDC_IMPORT = 246,
        IDC_DATEFORMAT = 252,
        IDC_FIELDTYPE = 287,
        IDC_COLUMN = 288,
    };
    static constexpr const char* kClsid = "{314D6247-9F2F-11D2-88D1-00805FB6680E}";
    static constexpr const char* kProgId = "QUADRILLE.QuadrillePropPage.1";
    static constexpr int kWidthMax = 1000;

    CQuadrillePropPage();

    CString m_strBkGrndMap;
    LONG m_nRowDistance = 0;
    LONG m_nRowCount = 0;
    LONG m_nColCount = 0;
    int m_nGridLineType = -1;
    int m_bTopFixedButtonStyle = 0;
    LONG m_nFixedRowCount = 0;
    int m_bLeftFixedButtonStyle = 0;
    LONG m_nFixedColCount = 0;
    int m_bRowSelectFlag = 0;
    int m_bTile = 0;
    int m_bColWidthFixed = 0;
    int m_bReadOnly = 0;
    int m_bMultiSelFlag = 0;
    int m_bBorder3D = 0;
    int m_bSavePicToRes = 0;
    int m_nColumnWidth = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The chosen column, or -1.
    LONG ChosenColumn() const;
    LONG CallLong(LPCSTR lpszMethod, LONG lColumn);
    CString CallText(LPCSTR lpszMethod, LONG lColumn);
    void CallWithText(LPCSTR lpszMethod, LONG lColumn, const CString& strText);
    void OnColumnDropDown();
    void OnColumnChosen();
    void OnTypeChosen();
    void OnDateFormat(BOOL bFromList);
    void OnCurrencyMark();
    void OnWidthTyped();
    void OnBrowse();
    void OnImport();
    // Sets a control's text without the page taking it as the user's.
    void Fill(int nID, const CString& strText);
    BOOL m_bFilling = FALSE;
};
