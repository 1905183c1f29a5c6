// The balance table's query dialog "科目汇总余额表查询" (template 878): month,
// code, level and closing-balance ranges, account type, currency and three
// switches. The table window keeps one for its whole life, so the last
// accepted choices come back at the next query.
#pragma once

#include "CString.h"
#include "Controls.h"
#include "LeftItemFigures.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "UsefulCombox.h"

// What the dialog remembers of the last accepted query.
struct _LeftItemQueryInfo
{
    int nBeginMonth = -1;  // index in the first-month list; -1: nothing remembered
    int nEndMonth = -1;
    int nType = 0;
    int nExch = 0;
    BOOL bUnReg = FALSE;
    BOOL bAllEnd = FALSE;
    CString strBeginCode, strEndCode;
    CString strBeginMoney, strEndMoney;
};

class MX_API CLeftItemDQueryDlg : public CMxQueryDialog
{
public:
    enum { IDD = 878,
           IDC_BEGIN_MONTH = 2341,
           IDC_END_MONTH = 2359,
           IDC_BEGIN_CODE = 8030,
           IDC_PICK_BEGIN = 8031,
           IDC_END_CODE = 1005,
           IDC_PICK_END = 8032,
           IDC_BEGIN_GRADE = 2128,
           IDC_SPIN_BEGIN = 2391,
           IDC_END_GRADE = 2129,
           IDC_SPIN_END = 2392,
           IDC_BEGIN_MONEY = 2113,
           IDC_END_MONEY = 2114,
           IDC_TYPE = 2296,
           IDC_EXCH = 2209,
           IDC_UNREG = 2601,
           IDC_ALL_END = 1020,
           IDC_ONLY_LEFT = 1021 };

    explicit CLeftItemDQueryDlg(CWnd* pParent = nullptr);
    ~CLeftItemDQueryDlg() override;

    // The window the next DoModal belongs to (and disables while open).
    void SetParentWnd(CWnd* pParent) { m_pParentWnd = pParent; }

    // Bound to the controls.
    CString m_strBeginCode, m_strEndCode;
    CString m_strBeginMoney, m_strEndMoney;
    CString m_strBeginGrade, m_strEndGrade;
    BOOL m_bUnReg = FALSE, m_bAllEnd = FALSE, m_bOnlyLeft = FALSE;

    // Results of an accepted query.
    int m_nBeginMonth = 1, m_nEndMonth = 12;
    CString m_strBeginMonth, m_strEndMonth;  // "%Y.%m"
    int m_nBeginGrade = 1, m_nEndGrade = 6;
    CString m_strFirstCode, m_strLastCode;
    CString m_strType, m_strExchName;
    int m_nExchIndex = 0;  // position in the currency list (0: 全部)
    int m_nExchId = 0;     // byExchId of the chosen currency (0: 全部)

    int m_nMaxGrade = 6;
    _LeftItemQueryInfo* m_pQueryInfo = nullptr;

    // The conditions of the figures.
    mx::books::CLeftItemQuery Query() const;

    CUsefulCombox m_comboBeginMonth, m_comboEndMonth, m_comboType, m_comboExch;
    CSpinButtonCtrl m_spinBegin, m_spinEnd;
    CButton m_btnPickBegin, m_btnPickEnd;

    void OnButtonPickBegin();
    void OnButtonPickEnd();
    void OnSelchangeBeginMonth();
    void OnCheckAllEnd();
    void OnDeltaposBegin(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaposEnd(NMHDR* pNMHDR, LRESULT* pResult);
    void OnChangeBeginMoney();
    void OnChangeEndMoney();

    // A balance bound as typed so far: digits, at most one '.', at most two
    // places after it (empty is one).
    static bool IsMoneyText(const char* pszText);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    void SetLevelRange();
    void EnableRanges(BOOL bEnable);
    void MoneyChanged(int nID, CString& strKept);
    bool CheckCode(const CString& strCode, int nID);
};
