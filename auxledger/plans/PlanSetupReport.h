// 计划编制报告 CPlanSetupResultDlg (962, modal from the plan setup window's
// 结构): this year's plans month by month, a row per subject with its
// parents above it, a row per department and project item below it; its
// filter CPlanFilterDlg (942) by levels, an inclusive code range, department,
// class and item (PlanConditions.h).
#pragma once

#include <vector>

#include "AuxLedgerFrame.h"
#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "PlanConditions.h"

namespace mx::assistant {

class MX_API CPlanFilterDlg : public CMxQueryDialog
{
public:
    enum { IDD = 942 };
    enum : UINT { IDC_FROM = 8030,
                  IDC_PICK_FROM = 8031,
                  IDC_TO = 1005,
                  IDC_PICK_TO = 8032,
                  IDC_GRADE_FROM = 10332,
                  IDC_SPIN_FROM = 10333,
                  IDC_GRADE_TO = 10331,
                  IDC_SPIN_TO = 10334,
                  IDC_DEPT = 8052,
                  IDC_PICK_DEPT = 2006,
                  IDC_CLASS = 2211,
                  IDC_ITEM_LABEL = 1013,
                  IDC_ITEM = 2117,
                  IDC_PICK_ITEM = 2015 };
    CPlanFilterDlg(const CPlanFilter& f, int nClassIndex, CWnd* pParent = nullptr);
    CPlanFilter m_filter;
    int m_nClassIndex = 0;
    CString m_strCondition;
    bool m_bNone = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnClassChanged();
    void OnPickFrom();
    void OnPickTo();
    void OnPickDept();
    void OnPickItem();
    BOOL OnHelpInfo(HELPINFO*) { return TRUE; }
    DECLARE_MESSAGE_MAP()

private:
    void EnableItemRow();
};

class MX_API CPlanSetupResultDlg : public CAuxLedgerWindow
{
public:
    enum { IDD = 962 };
    explicit CPlanSetupResultDlg(CWnd* pParent = nullptr);
    ~CPlanSetupResultDlg() override;
    static const CAuxLedgerRow& LedgerRow();

    void Refresh() override;
    void TakeJump(const CAssistantJumpConditions&) override {}
    void OnMenuFilter();

    CPlanFilter m_filter;
    int m_nClassIndex = 0;
    CString m_strCondition;
    bool m_bNone = false;  // the last filter found no subject: an empty report

protected:
    void OnLedgerInit() override { Refresh(); }
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions&) override { return false; }
    DECLARE_MESSAGE_MAP()
};

}  // namespace mx::assistant

using mx::assistant::CPlanFilterDlg;
using mx::assistant::CPlanSetupResultDlg;
