// The wage card (工资卡): the person choice CGzWageCardSelectDlg (330, by
// number, by name or by department, with the department tree and its
// persons), which stays open and opens a card window CGzWageCardDlg (368,
// "员工工资台帐") per confirmed choice: one row per number item, one column
// per month of the business year from the wage set's first, the exact year
// total and the average over the months with a value.
#pragma once

#include <vector>

#include "GzReportDlg.h"
#include "GzWageReportRules.h"
#include "NControls.h"

enum : UINT {
    IDD_GZ_CARDSELECT = 330,
    IDC_GZ_CARDSELECT_DEPT = 2010,
    IDC_GZ_CARDSELECT_NUMBER = 2011,
    IDC_GZ_CARDSELECT_NAME = 2012,
    IDC_GZ_CARDSELECT_TREE = 2014,
    IDD_GZ_WAGECARD = 368,
    IDC_GZ_WAGECARD_PERSON = 1293,
};

// One row of a card: the item and its cells ("%.2f" or empty) per month
// from nFirst, then the average and the year total ("" when no month had
// a value).
struct GzCardRow
{
    LONG lItemId = 0;
    CString sName;
    std::vector<CString> months;
    CString sAverage, sTotal;
};
// The card of a person over months nFirst..nLast: the number items in the
// order their table gives them, each month's value where the person was not
// stopped; FALSE when the items cannot be read (bValues FALSE: the data read
// failed and the rows have no values).
BOOL GzWageCardRows(LONG lPersonId, int nFirst, int nLast, std::vector<GzCardRow>& rows, BOOL& bValues);
// The first month of the card in the business year: the wage set's creation
// month in its own year, 1 in a later year, 0 when created after it.
int GzCardFirstMonth();

class CGzWageCardSelectDlg : public CGzDialog
{
public:
    explicit CGzWageCardSelectDlg(CWnd* pParent = nullptr);
    ~CGzWageCardSelectDlg() override;

    CNEdit m_edNumber, m_edName;
    CNTree m_tree;
    CNComboBox m_cbDept;
    CString m_strName, m_strNumber, m_strDept;
    LONG m_lDeptId = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

    void OnTreeSelChanged(HTREEITEM h);
    void OnDeptChange();
    void SelectDeptData(LONG lData);
};

class CGzWageCardDlg : public CGzReportDlg
{
public:
    explicit CGzWageCardDlg(CWnd* pParent = nullptr);
    ~CGzWageCardDlg() override;

    // Set by the choice before the window runs.
    CString m_strPersonId, m_strPersonName;
    LONG m_lDeptId = -1;

    CNComboBox m_cbPerson;
    CString m_strPerson;

protected:
    CString ReportTitle() override { return "员工工资台帐"; }
    BOOL ShowsMonth() const override { return FALSE; }
    int TitleX() const override { return 230; }
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void BuildReport() override;

private:
    void FillPersons();
    void FillCard();
    BOOL m_bStarted = FALSE;
};
