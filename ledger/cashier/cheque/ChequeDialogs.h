// The cheque register's dialogs: the bank account choice (1109), the entry
// and change of one cheque (1128), the find (944), the date range of the
// deletion of reimbursed cheques (868) and the filter (1948, inert: it
// collects its two dates and nothing uses them). FillBankAccountList is the
// bank-account list the reconciliation's choices share.
#pragma once

#include "ChequeStore.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "OleDateTime.h"

// Fills a combo with the accounts of the condition as "name(code)", item
// data the id, item 0 selected; false, the combo as it was, when the read
// fails or finds none.
MX_API bool FillBankAccountList(const char* pszDatabase, const char* pszCondition, CComboBox& combo);
// The bank accounts every bank-account list offers: the leaves that keep the
// bank book or are marked bank accounts, in code order.
MX_API CString BankAccountsCondition();

// A DATE button of a dialog: the typed values taken, the day picked near
// the button (the business date when the field holds none) into the field
// as "%Y-%m-%d", the fields shown again.
MX_API void PickDateInto(CDialog& dlg, UINT nButton, CString& field);

class MX_API CChequeBankChoiceDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1109,
           IDC_ACCOUNT = 2206,
           IDC_PICTURE = 1110 };
    explicit CChequeBankChoiceDlg(CWnd* pParent = nullptr);
    CComboBox m_comboAccount;
    LONG m_lCodeId = -1;
    int m_nLastSel = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

class MX_API CChequeEditDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1128,
           IDC_NUMBER = mx::cashier::kChequeNumberEdit,
           IDC_LIMIT = mx::cashier::kChequeLimitEdit,
           IDC_BILLDATE = mx::cashier::kChequeBillDateEdit,
           IDC_BILLDATEBTN = 8303,
           IDC_WIPEOUT = mx::cashier::kChequeWipeOutEdit,
           IDC_WIPEOUTBTN = 2002,
           IDC_DEPT = mx::cashier::kChequeDeptEdit,
           IDC_DEPTBTN = 8304,
           IDC_PERSON = mx::cashier::kChequePersonEdit,
           IDC_PERSONBTN = 8305,
           IDC_USE = 10334,
           IDC_MEMO = 2112 };
    explicit CChequeEditDlg(CWnd* pParent = nullptr);

    int m_bAddMode = 1;
    LONG m_lChequeId = 0;
    LONG m_lCodeId = -1;
    mx::cashier::CChequeEntry m_entry;
    CString m_strOpenedNumber;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnChangeLimit();
    void OnBillDate();
    void OnWipeOut();
    void OnDept();
    void OnPerson();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strLastLimit;
};

class MX_API CChequeFindDlg : public CMxQueryDialog
{
public:
    enum { IDD = 944,
           IDC_DATE = 8066,
           IDC_DATEBTN = 8065,
           IDC_NUMBER = 8047 };
    explicit CChequeFindDlg(CWnd* pParent = nullptr);
    CString m_strDate, m_strChequeNo, m_strCondition;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDate();
    DECLARE_MESSAGE_MAP()
};

class MX_API CChequeWipeOutDlg : public CMxQueryDialog
{
public:
    enum { IDD = 868,
           IDC_FROM = 8063,
           IDC_FROMBTN = 8062,
           IDC_TO = 10331,
           IDC_TOBTN = 8055 };
    explicit CChequeWipeOutDlg(CWnd* pParent = nullptr);
    CString m_strFrom, m_strTo;
    COleDateTime m_dtFrom, m_dtTo;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFrom();
    void OnTo();
    DECLARE_MESSAGE_MAP()
};

class MX_API CChequeFilterDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1948,
           IDC_FROM = 8068,
           IDC_TO = 8069,
           IDC_FROMBTN = 8070,
           IDC_TOBTN = 8055,
           IDC_OKBTN = 8051 };
    explicit CChequeFilterDlg(CWnd* pParent = nullptr);
    CString m_strFrom, m_strTo;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFrom();
    void OnTo();
    DECLARE_MESSAGE_MAP()
};

// The date picker of the dialogs' DATE buttons: true with the chosen date.
// By default (and after null) the base module's calendar over the button.
using ChequeDatePicker = bool (*)(CWnd* pButton, COleDateTime& date);
MX_API void SetChequeDatePicker(ChequeDatePicker picker);
