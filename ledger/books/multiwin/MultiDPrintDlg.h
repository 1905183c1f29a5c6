// The multi-column ledger print (多栏打印, dialog 1074): one ledger of the
// list, a range of months of the login year, printed or previewed with a
// two-row column title; fewer than 25 lines are printed only with
// "末页未满也打印". The ledger is the row at the selected position of the
// list, whatever its name holds.
#pragma once

#include <utility>
#include <vector>

#include "CString.h"
#include "MultiColFigures.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "UsefulCombox.h"

class MX_API CMultiDPrintDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1074,
           IDC_LEDGER = 2296,
           IDC_BY_MONTH = 2463,
           IDC_FIRST = 2341,
           IDC_LAST = 2359,
           IDC_BY_PAGE = 8247,
           IDC_PAGE_FROM = 8248,
           IDC_PAGE_TO = 10331,
           IDC_SHORT = 8249,
           IDC_PRINT = 8155,
           IDC_PREVIEW = 8156 };
    // Lines below which a ledger prints only with 末页未满也打印.
    static constexpr int kFullPage = 25;

    explicit CMultiDPrintDlg(CWnd* pParent = nullptr);

    int m_nLedger = 0;  // the position to select on opening
    CUsefulCombox m_comboLedger, m_comboFirst, m_comboLast;
    std::vector<std::pair<CString, CString>> m_ledgers;  // name, account code
    int m_nStartMonth = 1;
    mx::books::CMultiColFigures m_figures;

    // The steps of 打印 and 打印预览; TRUE when a report was run.
    BOOL PrintOrPreview(int nPreview);

    void OnSelchangeFirst();
    void OnByMonth();
    void OnPrint();
    void OnPreview();

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()

private:
    void FillLast(int nFrom, int nKeep);
};
