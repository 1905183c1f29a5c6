// The bank and cash journals (银行日记帐, template 898; 现金日记帐, 897): two
// rows of the books' journal frame. One bank or cash account at a time
// on the sheet, with its sub-accounts: the opening (上年结转 / 月初余额 /
// 昨日余额), the voucher lines of the month or the day with the running
// balance and its direction, a 本日合计 after every day, unposted lines shaded
// and marked in the hidden last column. The figures are the books' journal
// computation with the cashier's differences (no month or year totals, the
// bank line's settlement text). Outside callers (the voucher inquiry) reach
// the newest window of a kind through CGlobalsBankCash.
#pragma once

#include "CashierWindows.h"
#include "JournalDQueryDlg.h"
#include "JournalWindow.h"
#include "MxExport.h"

class CJournalKBankDlg;
class CJournalKCashDlg;

// The holder of the current-window pointers of the two journals.
class MX_API CGlobalsBankCash
{
public:
    CGlobalsBankCash() = default;
    CGlobalsBankCash(const CGlobalsBankCash&) = default;
    CGlobalsBankCash& operator=(const CGlobalsBankCash&) = default;
    virtual ~CGlobalsBankCash() = default;

    static CJournalKBankDlg* g_pJournalKBankDlg;
    static CJournalKCashDlg* g_pJournalKCashDlg;
};

// The cashier's rows of the journal frame: the account combo's id and the
// common base of the bank and cash journals.
class MX_API CJournalKDlg : public CJournalWindow
{
public:
    enum { IDC_ACCOUNT = 2206 };
    using CJournalWindow::CJournalWindow;
};

class MX_API CJournalKBankDlg : public CJournalKDlg
{
public:
    enum { IDD = 898 };
    static const CJournalWindowKind& JournalKind();
    explicit CJournalKBankDlg(CWnd* pParent = nullptr);
    ~CJournalKBankDlg() override;
};

class MX_API CJournalKCashDlg : public CJournalKDlg
{
public:
    enum { IDD = 897 };
    static const CJournalWindowKind& JournalKind();
    explicit CJournalKCashDlg(CWnd* pParent = nullptr);
    ~CJournalKCashDlg() override;
};

// The query dialogs of the two journals: the books' journal conditions with
// the bank (template 892) or cash (891) accounts.
class MX_API CJournalKBankQueryDlg : public CJournalDQueryDlg
{
public:
    enum { IDD = 892 };
    static const CJournalQueryKind kKind;
    explicit CJournalKBankQueryDlg(CWnd* pParent = nullptr);
};

class MX_API CJournalKCashQueryDlg : public CJournalDQueryDlg
{
public:
    enum { IDD = 891 };
    static const CJournalQueryKind kKind;
    explicit CJournalKCashQueryDlg(CWnd* pParent = nullptr);
};
