// CGzAnalysisWnd (dialog 367 "工资分析表", menu 308): the frame of the wage
// analysis windows. The report tool bar, the second box (a month or an
// item) and the department box, the skin's background with the painted
// title, period and labels, and the read-only grid whose row 0 carries the
// headings while the table is built and becomes the title cells after. An
// analysis derives from it and differs only in InitAnalysis (captions,
// painted texts, its fields from the window that opened it) and
// LoadAnalysis (the table).
#pragma once

#include <initializer_list>
#include <vector>

#include "Controls.h"
#include "GzDialog.h"
#include "Menu.h"
#include "MxGrid.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_ANALYSIS = 367,
    IDR_GZ_ANALYSIS_MENU = 308,
    IDC_GZ_ANALYSIS_SECONDLABEL = 1266,
    IDC_GZ_ANALYSIS_SECOND = 1232,
    IDC_GZ_ANALYSIS_DEPTLABEL = 1265,
    IDC_GZ_ANALYSIS_DEPT = 1251,
    IDC_GZ_ANALYSIS_GRID = 1017,
};

// A column of an analysis table: heading, field type (0 text, 1 integer,
// 3 decimal, 8 amount, 255 another item style), width (0: the grid's
// default) and, for a decimal column, its places (-1: the grid's).
struct GzAnalysisColumn
{
    CString sHeading;
    int iType = 0;
    int nWidth = 98;
    int nDecimals = -1;
};

// Row 0's texts become the grid's title cells "HeadCell<n>", 20 high, in the
// skin's title colours, and row 0 goes.
void GzBuildHeadCells(CMxGrid& grid);
// The same in two levels, 32 high: a group cell over columns 2 and 3 and one
// over 6 and 7 with their captions, under them those columns' own cells,
// the other columns' cells the full height.
void GzBuildGroupedHeadCells(CMxGrid& grid, const CString& group1, const CString& group2);

class CGzAnalysisWnd : public CGzDialog
{
public:
    CGzAnalysisWnd();
    ~CGzAnalysisWnd() override;

    // The rectangles of the texts painted on the window (client coordinates).
    std::vector<CRect> m_paintedTexts;

protected:
    // Builds the table; FALSE: "数据载入失败!\n工资表不能打开。" and the
    // window closes.
    virtual BOOL LoadAnalysis(LPCSTR lpszUnused);
    // Row 0's texts become the title cells and row 0 goes.
    virtual void BuildHeadCells();
    virtual BOOL OnDeptChanged();
    // Captions, painted texts and fields, before LoadAnalysis.
    virtual void InitAnalysis();

    // The window that opened this one (its owner), or nullptr.
    CWnd* Opener() const;
    // The grid laid out for a table: columns, the fixed ones on the left in
    // the skin's colour, row 0 the headings.
    void PrepareColumns(const std::vector<GzAnalysisColumn>& columns, int nFixed);
    // Appends a row; its index.
    int AppendRow();
    // Appends a row with its first cell's text; its index.
    int AppendRow(LPCSTR lpszFirst);
    // Hides the controls of the frame an analysis does not use.
    void HideControls(std::initializer_list<UINT> ids);
    // The box holds one entry, chosen.
    static void ShowOnly(CComboBox& box, LPCSTR lpszText);
    // Paints a text of the window: the title (200, 100) in the title font,
    // anything else in the text font; bReplace puts it in place of the text
    // at that point. The grid starts below every painted text, so that no
    // label lies hidden under it.
    void PaintTitle(LPCSTR lpszTitle);
    void PaintText(int x, int y, LPCSTR lpszText, BOOL bReplace = FALSE);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnPaint();
    void OnDeptSelChange();

    CNToolBar m_toolBar;
    CNComboBox m_cbDept;
    CNComboBox m_cbSecond;
    CString m_strDept;
    CString m_strSecondLabel;
    CMxGrid m_grid;

private:
    CMenu m_menu;
    CBitmap m_bk;
    DECLARE_MESSAGE_MAP()
};
