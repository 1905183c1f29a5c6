// The general ledger's query conditions (总帐查询条件, template 300): the
// accounts chosen between two sorted lists, the custom selection by level or
// of every leaf account (自定义选择, template 1097), and the unposted-voucher
// box. OK hands the conditions to the window that runs the dialog.
#pragma once

#include <vector>

#include "BookFrame.h"
#include "Controls.h"
#include "MxArray.h"
#include "MxExport.h"

class CSumupDSumupDlg;

class MX_API CSumupDQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 300,
           IDC_CANDIDATES = 10000,
           IDC_CHOSEN = 10001,
           IDC_ALL_DOWN = 10002,
           IDC_ALL_UP = 10003,
           IDC_ONE_UP = 10004,
           IDC_ONE_DOWN = 10005,
           IDC_CUSTOM = 10006,
           IDC_UNREG = 2601 };

    explicit CSumupDQueryDlg(CWnd* pParent = nullptr);

    // The window the conditions go to; the window sets itself before running.
    CSumupDSumupDlg* m_pWindow = nullptr;

    CStringArray m_arrCode;  // texts of the chosen accounts, filled on OK
    BOOL m_bUnReg = FALSE;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    void OnAllDown();
    void OnAllUp();
    void OnOneDown();
    void OnOneUp();
    void OnCustom();
    DECLARE_MESSAGE_MAP()

private:
    void MoveAll(CListBox& from, CListBox& to);
    void MoveOne(CListBox& from, CListBox& to);
    void UpdateButtons();
    CListBox m_listCandidates, m_listChosen;
};

class MX_API CSumupDCustomDlg : public CBookQueryDialog
{
public:
    enum { IDD = 1097,
           IDC_SPIN_FROM = 8270,
           IDC_SPIN_TO = 8271,
           IDC_ALL_END = 8272,
           IDC_FROM = 8273,
           IDC_TO = 8274 };

    explicit CSumupDCustomDlg(CWnd* pParent = nullptr);

    BOOL m_bAllEnd = FALSE;
    CString m_strBeginGrade, m_strEndGrade;
    int m_nBeginGrade = 1, m_nEndGrade = 1;
    int m_nMaxGrade = 6;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnAllEnd();
    void OnDeltaFrom(NMHDR* pNMHDR, LRESULT* pResult);
    void OnDeltaTo(NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

private:
    int Level(UINT nEdit);
    void SetLevel(UINT nEdit, int n);
    CSpinButtonCtrl m_spinFrom, m_spinTo;
};
