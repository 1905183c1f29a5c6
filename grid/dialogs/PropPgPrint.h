// CPropPgPrint: the grid's print property page (margins, paper, orientation,
// page frame, the print switches and the template import). It talks to the
// grid only through the grid's dispatch interface: properties by name through
// the page exchange, the switches through GetOption/SetOption at once, the
// import through LoadReportTemplateFromFile.
#pragma once

#include "MxExport.h"
#include "PropertyFrame.h"

class MX_API CPropPgPrint : public COlePropertyPage
{
public:
    enum {
        IDD = 201,
        IDC_IMPORT = 208,
        IDC_EDITABLE = 263,
        IDC_SAVETITLE = 262,
        IDC_MARGINLEFT = 253,
        IDC_MARGINTOP = 211,
        IDC_MARGINRIGHT = 214,
        IDC_MARGINBOTTOM = 215,
        IDC_PAPER = 250,
        IDC_ORIENTATION = 251,
        IDC_FRAMELEFT = 264,
        IDC_FRAMETOP = 265,
        IDC_FRAMERIGHT = 266,
        IDC_FRAMEBOTTOM = 267,
        IDC_FRAMEWIDTH = 268,
        IDC_WRAP = 291,
        IDC_PAGEWRAP = 292,
        IDC_PRINTPIC = 293,
    };
    static constexpr const char* kClsid = "{BD49CE47-1CB7-11D3-88D1-00805FB6680E}";
    static constexpr const char* kProgId = "Quadrille.CPropPgPrint";
    // The 69 entries of the paper list: "自定义", then the codes 1 to 68.
    static CString PaperEntry(int nIndex);

    CPropPgPrint();

    int m_bGridTitleEditable = 0;
    int m_bSaveGridTitleToFile = 0;
    LONG m_nPMarginLeft = 0;
    LONG m_nPMarginTop = 0;
    LONG m_nPMarginRight = 0;
    LONG m_nPMarginBottom = 0;
    int m_nPaper = -1;
    int m_nOrientation = -1;
    int m_bFrameLeft = 0;
    int m_bFrameTop = 0;
    int m_bFrameRight = 0;
    int m_bFrameBottom = 0;
    LONG m_nFrameWidth = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void OnSwitch(UINT nID);
    void OnImport();
};
