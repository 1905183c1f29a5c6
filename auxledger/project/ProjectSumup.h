// The project general ledgers, rows of the auxiliary ledger frame over the
// balance engine: 项目管理_科目总帐 (889, every project of an account's
// class with its listed directory columns, 累计借方 and 累计贷方, a total).
// It jumps to the project subject detail ledger (906) and back.
#pragma once

#include <vector>

#include "AuxBalanceGrid.h"
#include "AuxConditionWindow.h"
#include "ProjectData.h"

// 项目管理_科目总帐: one row per project of the account's class.
class MX_API CProjectRemainSubjectResultDlg : public mx::assistant::CAuxConditionWindow
{
public:
    enum { IDD = 889 };
    explicit CProjectRemainSubjectResultDlg(CWnd* pParent = nullptr);
    ~CProjectRemainSubjectResultDlg() override;
    void Refresh() override;

    // Every listed directory column, or the first two (50077 switches).
    bool m_bAllFields = false;
    // The figures of the last fill, one per project row (the total last).
    std::vector<mx::assistant::CAuxBalance> m_rows;
    const std::vector<mx::assistant::CProjectColumn>& Columns() const { return m_columns; }

protected:
    void Relayout() override;
    void PrintTexts(CString& strSub, CString& strLeft, CString& strRight) override;
    bool JumpConditions(CAssistantJumpConditions& c) override;
    CString LabelText(UINT nID) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void Fill();
    CString m_strClassCode;
    std::vector<mx::assistant::CProjectColumn> m_columns;
    std::vector<mx::assistant::CAuxKeyColumn> m_keys;
};

MX_API extern CProjectRemainSubjectResultDlg* g_pProjectRemainSubjectResultDlg;
