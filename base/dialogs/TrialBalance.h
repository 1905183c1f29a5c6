// The trial-balance dialog ("试算平衡表"): the closing balances of the
// first-grade accounts summed by account class, the debit-side classes
// against the credit-side ones, with a verdict and a printed copy.
#pragma once

#include <vector>

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"

// One account class of the catalogue with its balance on its own side (a
// debit balance for a debit-side class, a credit balance otherwise).
struct CTrialClass
{
    CString strName;
    BOOL bDebitSide = FALSE;
    double dBalance = 0;
};

// The classes of the current database's catalogue in lNum order; FALSE when
// the read fails.
MX_API BOOL ReadTrialClasses(std::vector<CTrialClass>& classes);
// Sums each class's first-grade accounts for the period; FALSE at the first
// failing query.
MX_API BOOL SumTrialClasses(std::vector<CTrialClass>& classes, BYTE byPeriod);

// "试算结果平衡" when the totals differ by less than 0.00001, else
// "试算结果不平衡".
MX_API CString TrialVerdict(double dDebit, double dCredit);
// The side of a balance as its class shows it ("借", "平", "贷") and the
// amount shown beside it (never negative).
MX_API CString TrialSide(BOOL bDebitSide, double dBalance, double* pAmount);
// A class line of a block ("资产 = 借\t  1000.00\r\n\r\n") and a total line
// ("合计 = 借\t1000.00").
MX_API CString TrialClassLine(const CTrialClass& c);
MX_API CString TrialTotalLine(BOOL bDebitSide, double dTotal);
// The printed table: rows of nCols cells (six in the layout): per row a
// debit-side class (label, side, amount) and a credit-side class, two empty
// rows, the totals, an empty row and the verdict under the third column.
MX_API std::vector<CString> TrialPrintCells(const std::vector<CTrialClass>& classes, const CString& strVerdict,
                                            int nCols);

class MX_API CBalanceTableDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1001 };
    explicit CBalanceTableDlg(CWnd* pParent = nullptr);
    // Runs with the base module as the current resource module, so that its
    // own template 1001 is found before another module's of that number.
    INT_PTR DoModal() override;

    // Set to 1 by the caller to run the check.
    int m_bCheck;

    // The balances of the first five classes in their slots (debit-side
    // classes from slot 0 on, the others from slot 4 down), each on its own
    // side; 1, or 0 when the database or a query fails. pNames, when given,
    // receives the five slots' class names ("" for an empty slot).
    int CheckBalance(double values[5], BYTE byPeriod, CString* pNames = nullptr);

    // The texts shown when the dialog runs with m_bCheck 0: the verdict, the
    // debit-side and credit-side class lines and the two total lines.
    void SetShownTexts(const CString& strResult, const CString& strDebit, const CString& strCredit,
                       const CString& strDebitSum, const CString& strCreditSum)
    {
        m_strResult = strResult;
        m_strDebit = strDebit;
        m_strCredit = strCredit;
        m_strDebitSum = strDebitSum;
        m_strCreditSum = strCreditSum;
    }

    const std::vector<CTrialClass>& Classes() const { return m_classes; }
    const CString& Verdict() const { return m_strResult; }
    double DebitTotal() const { return m_dDebitSum; }
    double CreditTotal() const { return m_dCreditSum; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPrint();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    DECLARE_MESSAGE_MAP()

private:
    // Reads and sums every class of the catalogue; FALSE on failure.
    BOOL Compute(BYTE byPeriod);

    CString m_strResult;
    CString m_strDebit, m_strCredit;
    CString m_strDebitSum, m_strCreditSum;
    double m_dValue[5];
    double m_dDebitSum, m_dCreditSum;
    CString m_strSide[7];
    CString m_strAmount[7];
    std::vector<CTrialClass> m_classes;
};
