// CExchangeReferenceDlg ("汇率参照"): the rates of one currency on the
// spreadsheet control, a month of daily rates (floating) or the twelve
// period rates (fixed), corrected in place and chosen by a double-click.
#pragma once

#include "ControlHost.h"
#include "MxDialog.h"
#include "OleDateTime.h"
#include "VCF1.h"

class MX_API CExchangeReferenceDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1228 };
    CExchangeReferenceDlg(const char* lpszDate, LONG lExchId, CWnd* pParent = nullptr);

    // The grid for one month of the date's year: one row per day, each rate
    // in its day's row. 0 when the query fails or finds no rate.
    int FillFormulaTable(int nMonth);
    void FillComboDate();

    LONG m_lExchId;
    COleDateTime m_dtDate;
    double m_dDayRate = 0;
    LONG m_lDayRateId = 0;
    CString m_strRate;
    CVCF1 m_vcf;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnStartEdit(BSTR* pText, SHORT* pCancel);
    void OnEndEdit(BSTR* pText, SHORT* pCancel);
    void OnDblClick(LONG nRow, LONG nCol);
    DECLARE_EVENTSINK_MAP()

private:
    BOOL Floating() const;
    BOOL Foreign() const;
    int m_nMonth = 0;
};
