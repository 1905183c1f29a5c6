// 单位往来_单位往来两清 (887), its conditions 单位往来_两清条件 (717) and the
// locate dialog 往来两清定位 (1156): the posted lines of one unit account (a
// unit subject and a unit) up to the end of a month, the unit row of the
// clearing windows, on four tabs — 日期, and 部门, 项目, 业务员 with the
// line's department, project or salesman in a column after 凭证号数 and its
// 小计 label (the tabs neither sort nor group); the unit picked in the
// window, 查找 locating a tab's value, 联查总帐 to the subject balance
// table (715). No instance pointer.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "BookFrame.h"
#include "ClearWindow.h"
#include "UsefulCombox.h"

class CBitmapTabCtrl;

class MX_API CUnitClearQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 717,
           IDC_SUBJECT = 2206,
           IDC_UNIT = 2111,
           IDC_UNIT_PICK = 2007,
           IDC_MONTH = 8022 };
    explicit CUnitClearQueryDlg(CWnd* pParent = nullptr);

    CString m_strSubject, m_strCode;  // "name(code)" and its code
    CString m_strUnit;
    LONG m_lEnterId = 0;
    int m_nMonth = 12;  // 1-12 of the business year
    // The units the matching run takes: those with lines on the subjects.
    std::vector<LONG> m_units;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CUsefulCombox m_month;
};

// 往来两清定位: a value of the tab's column (the combo sorted, an empty entry
// first).
class MX_API CClearLocateDlg : public CBookQueryDialog
{
public:
    enum { IDD = 1156,
           IDC_VALUE = 8344,
           IDC_LABEL = 1019 };
    CClearLocateDlg(std::vector<CString> values, const char* pszLabel, CWnd* pParent);
    CString m_strValue;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    std::vector<CString> m_values;
    const char* m_pszLabel;
};

class MX_API CUnitClearResultDlg : public mx::assistant::CClearKindWindow<CUnitClearQueryDlg>
{
public:
    enum { IDD = 887,
           IDC_UNIT = 2212,
           ID_TAB_DATE = 50079,
           ID_TAB_DEPT = 50080,
           ID_TAB_PROJECT = 50081,
           ID_TAB_SALESMAN = 50083 };
    explicit CUnitClearResultDlg(CWnd* pParent = nullptr);
    ~CUnitClearResultDlg() override;

    BOOL OnCommandQuery() override;
    void RefreshDisplay() override;
    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}

    // The active tab: 0 日期, 1 部门, 2 项目, 3 业务员.
    int Tab() const { return m_nTab; }
    void ChooseTab(int nTab);
    // 查找 (50007) on the current tab.
    void OnLocate();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    CString GroupText(const mx::assistant::CClearLine& l) override;
    std::vector<LONG> MatchParties() override;
    void CheckTexts(mx::assistant::CClearCheckFacts& facts) override;

public:
    // A tab of the window: its command, caption, group column and totals
    // label, and the text of a line in that column.
    struct CTab
    {
        UINT nID;
        const char* pszCaption;
        const char* pszGroup;  // null: no group column
        const char* pszTotal;
        const char* pszLocateLabel;
        CString (*pfnText)(CUnitClearResultDlg& w, const mx::assistant::CClearLine& l);
    };
    CString ProjectName(LONG lItemId);

private:
    std::unique_ptr<CBitmapTabCtrl> m_pTabs;
    int m_nTab = 0;
    CString m_strProjectTable;  // the subject's project items ("" none)
    std::map<LONG, CString> m_projects;
};
