// The pay slip (工资发放条, 405): for a department and month one slip per paid
// person, a header row (button face) of "日期", "姓名", "部门", "人员类别" and
// the number items over a row of the values. Wrap printing (折行打印) folds
// each slip into strips that fit the printable width of the paper, every
// column of the print column width (CGzColWidthDlg, 142, 50 to 100). The
// width and the wrap setting are kept per wage set in the program's INI
// file, section "GZT<wage set id>", keys "lColWidth" and "zhprint". The
// department choice before it is CGzSlipDeptDlg, the analyses' department
// choice captioned "工资发放条".
#pragma once

#include <utility>
#include <vector>

#include "ControlHost.h"
#include "GzAnalysisDeptDlg.h"
#include "GzReportDlg.h"
#include "Menu.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_WAGESLIP = 405,
    IDR_GZ_WAGESLIP = 308,
    IDC_GZ_WAGESLIP_DEPT = 1330,
    ID_GZ_WAGESLIP_WRAP = 101,
    ID_GZ_WAGESLIP_WIDTH = 102,
    IDD_GZ_COLWIDTH = 142,
    IDC_GZ_COLWIDTH_EDIT = 1131,
    IDC_GZ_COLWIDTH_SPIN = 1132,
};

// The strips of a slip of nCaptions captions for a printable width and a
// column width: (first caption, count) in order; each strip takes captions
// while their widths add up to no more than the printable width, at least
// one. None for a negative printable width.
std::vector<std::pair<int, int>> GzSlipStrips(int nPrintable, int nColWidth, int nCaptions);

class CGzSlipDeptDlg : public CGzAnalysisDeptDlg
{
public:
    explicit CGzSlipDeptDlg(CWnd* pParent = nullptr) : CGzAnalysisDeptDlg(pParent) {}

protected:
    BOOL OnInitDialog() override;
};

class CGzColWidthDlg : public CGzDialog
{
public:
    explicit CGzColWidthDlg(CWnd* pParent = nullptr);
    int m_nWidth = 80;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class CGzWageSlipDlg : public CGzReportDlg
{
public:
    explicit CGzWageSlipDlg(CWnd* pParent = nullptr);
    ~CGzWageSlipDlg() override;

    // Set by the wage table list.
    std::vector<CString> m_csaDepts;
    int m_bAllDepts = 0;
    int m_bSubDepts = 0;

    CNComboBox m_cbDept;
    CString m_strDept;
    int m_nColWidth = 80;
    int m_bWrap = 0;
    std::vector<CString> m_captions;
    int m_nStripCols = 0;  // columns of the widest strip
    CMenu m_menu;

    // The printable width of the grid's paper in screen pixels.
    int PrintableWidth();

protected:
    int TitleX() const override { return 230; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void BuildReport() override;
    void OnClose();
    void OnPrintSetupChange();

private:
    void FillDepts();
    void Build();
    void ShowWrap();
    BOOL m_bStarted = FALSE;
    DECLARE_MESSAGE_MAP()
    DECLARE_EVENTSINK_MAP()
};
