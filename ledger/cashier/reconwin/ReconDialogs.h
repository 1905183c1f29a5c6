// The small dialogs of the bank reconciliation: the five bank-account
// choices as one design with a row of differences (template, extra
// controls, whether only an enabled account is accepted, the members it
// hands on; the fifth is the write-off), the statement filter, the
// automatic reconciliation's conditions, the two item dialogs as one design
// (the bank-side one serves the statement too), the audit's conditions and
// the balance check.
#pragma once

#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "OleDateTime.h"
#include "ReconFigures.h"
#include "VCF1.h"

namespace mx::cashier {

// What tells the five account choices apart.
struct CBankChoiceKind
{
    UINT nTemplate;
    enum EExtra { None,
                  ShowReconciled,
                  ShowKind,
                  WriteOffNotice } eExtra;
    bool bEnabledOnly;      // "此银行科目尚未启用" for an account not enabled
    bool bCancelWhenEmpty;  // no account: "无银行日记帐科目!" and cancel
    bool bWriteOff;         // the list of set-up accounts; OK writes off
};

}  // namespace mx::cashier

class MX_API CBankChoiceDlg : public CMxQueryDialog
{
public:
    enum { IDC_ACCOUNT = 2206,
           IDC_PICTURE = 976,
           IDC_SHOWRECONCILED = 2601,
           IDC_SHOWALL = 8005,
           IDC_SHOWOPEN = 8021,
           IDC_SHOWDONE = 8007 };
    CBankChoiceDlg(const mx::cashier::CBankChoiceKind& kind, CWnd* pParent);
    ~CBankChoiceDlg() override;

    CComboBox m_comboAccount;
    // The last accepted choice; a refused or cancelled one leaves them.
    CString m_strAccount;
    LONG m_lCodeId = 0;
    int m_bBankDebit = 1;
    int m_bShowReconciled = 1;
    int m_nShowKind = 0;
    int m_nLastSel = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    const mx::cashier::CBankChoiceKind& m_kind;

private:
    void WriteOff(LONG lCodeId);
    HBITMAP m_hPicture = nullptr;  // 976 beside the list, the dialog's own
    int m_nTypedKind = 0;
    int m_bTypedShow = 1;
};

namespace mx::cashier {
inline constexpr CBankChoiceKind kReconChoice{805, CBankChoiceKind::ShowReconciled, true, false, false};
inline constexpr CBankChoiceKind kBeginChoice{915, CBankChoiceKind::None, false, false, false};
inline constexpr CBankChoiceKind kBillChoice{914, CBankChoiceKind::None, true, false, false};
inline constexpr CBankChoiceKind kQueryChoice{806, CBankChoiceKind::ShowKind, true, true, false};
inline constexpr CBankChoiceKind kWriteOffChoice{807, CBankChoiceKind::WriteOffNotice, false, false, true};
}  // namespace mx::cashier

// An account choice of one kind, its template the kind's.
template <const mx::cashier::CBankChoiceKind& kKind>
class TBankChoiceDlg : public CBankChoiceDlg
{
public:
    enum { IDD = kKind.nTemplate };
    explicit TBankChoiceDlg(CWnd* pParent = nullptr) : CBankChoiceDlg(kKind, pParent) {}
};
using CBankChoiceReconDlg = TBankChoiceDlg<mx::cashier::kReconChoice>;
using CBankChoiceBeginDlg = TBankChoiceDlg<mx::cashier::kBeginChoice>;
using CBankChoiceBillDlg = TBankChoiceDlg<mx::cashier::kBillChoice>;
using CBankChoiceQueryDlg = TBankChoiceDlg<mx::cashier::kQueryChoice>;
using CBankWriteOffDlg = TBankChoiceDlg<mx::cashier::kWriteOffChoice>;

// The statement filter (银行对帐单过滤): the settlement list begins with an
// empty entry meaning any method.
class MX_API CBankCheckBillFilterDlg : public CMxQueryDialog
{
public:
    enum { IDD = 842,
           IDC_FROM = 8010,
           IDC_TO = 8012,
           IDC_FROMBTN = 8016,
           IDC_TOBTN = 8017,
           IDC_SETTLE = 8029,
           IDC_NOTE = 2110,
           IDC_ANY = 8019,
           IDC_DEBIT = 2406,
           IDC_CREDIT = 2407,
           IDC_MONEY = 8003,
           IDC_HIDDEN = 8030,
           IDC_CANCEL = 8031 };
    explicit CBankCheckBillFilterDlg(CWnd* pParent = nullptr);
    mx::cashier::CReconFilter m_filter;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFrom();
    void OnTo();
    void OnCancelFilter();
    void OnChangeNote();
    void OnChangeMoney();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_comboSettle;
    int m_nDirect = 0;
    int m_bCancel = 0;
};

// The automatic reconciliation's conditions (自动对帐).
class MX_API CBankCheckAutoDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1119,
           IDC_CUTOFF = 2101,
           IDC_CUTOFFBTN = 2001,
           IDC_DAYS = 8297,
           IDC_BYDATE = 8296,
           IDC_BYMONEY = 1015,
           IDC_BYNOTE = 8298,
           IDC_BYSETTLE = 1013 };
    explicit CBankCheckAutoDlg(CWnd* pParent = nullptr);
    CString m_strCutOff;
    int m_nDays = 12;
    int m_bByDate = 1, m_bByMoney = 1, m_bByNoteNum = 1, m_bBySettle = 1;
    mx::cashier::CMatchConditions Conditions() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCutOff();
    DECLARE_MESSAGE_MAP()

private:
    COleDateTime m_dtCutOff;
};

namespace mx::cashier {
// What tells the two item dialogs apart.
struct CItemKind
{
    UINT nTemplate;
    const char* pszAddCaption;
    bool bCompany;  // the voucher fields and the note date
};
}  // namespace mx::cashier

// One opening item (or statement line): the typed fields checked in the
// Part's order, the row built for the caller (lId and lCodeId its own).
class MX_API CBankCheckItemDlg : public CMxQueryDialog
{
public:
    enum { IDC_DATE = 2101,
           IDC_DATEBTN = 2001,
           IDC_SIGN = 8029,
           IDC_NUMBER = 2124,
           IDC_SETTLE = 1051,
           IDC_SETTLEBTN = 8291,
           IDC_NOTE = 2110,
           IDC_MONEY = 8083,
           IDC_DIRECTION = 2210,
           IDC_NOTEDATE = 8149,
           IDC_NOTEDATEBTN = 2002,
           IDC_DIGEST = 8148 };
    // bAdd: add mode, else filled from row; limit: the latest date allowed.
    CBankCheckItemDlg(const mx::cashier::CItemKind& kind, bool bAdd, const COleDateTime& limit, CWnd* pParent);

    mx::cashier::CReconRow m_row;  // in: the row to modify; out: the typed one
    CString m_strCaption;          // the window's title when the caller's is not the kind's ("" the kind's)
    CString m_strDate, m_strSettle, m_strNote, m_strMoney, m_strNoteDate, m_strDigest, m_strNumber;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDate();
    void OnNoteDate();
    void OnSettle();
    void OnChangeDate();
    void OnChangeMoney();
    DECLARE_MESSAGE_MAP()

private:
    bool Refuse(const char* pszText, UINT nFocus, CString* pEmpty = nullptr);
    const mx::cashier::CItemKind& m_kind;
    bool m_bAdd;
    COleDateTime m_limit;
    CComboBox m_comboSign, m_comboDirection;
    CString m_strLastMoney;
};

class MX_API CBankCheckEnterItemDlg : public CBankCheckItemDlg
{
public:
    enum { IDD = 1995 };
    CBankCheckEnterItemDlg(bool bAdd, const COleDateTime& limit, CWnd* pParent = nullptr);
};
class MX_API CBankCheckBankItemDlg : public CBankCheckItemDlg
{
public:
    enum { IDD = 1114 };
    CBankCheckBankItemDlg(bool bAdd, const COleDateTime& limit, CWnd* pParent = nullptr);
};

// The statement find (银行对帐单查找): dates, a settlement method (the
// empty first entry: lines without one), direction and amount, turned into
// a safe condition.
class MX_API CBankCheckBillFindDlg : public CMxQueryDialog
{
public:
    enum { IDD = 945,
           IDC_FROM = 8010,
           IDC_TO = 8012,
           IDC_FROMBTN = 8016,
           IDC_TOBTN = 8017,
           IDC_SETTLE = 8081,
           IDC_ANY = 8074,
           IDC_DEBIT = 2406,
           IDC_CREDIT = 2407,
           IDC_MONEY = 8083,
           IDC_SMALL = 8084 };
    explicit CBankCheckBillFindDlg(CWnd* pParent = nullptr);
    ~CBankCheckBillFindDlg() override;
    CString m_strDateFrom, m_strDateTo, m_strMoney;
    int m_nDirect = 0;
    CString m_strCondition;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnFrom();
    void OnTo();
    DECLARE_MESSAGE_MAP()

private:
    CComboBox m_comboSettle;
    HBITMAP m_hSmall = nullptr;  // 812 on the small button, the dialog's own
};

// The audit's conditions (长期未达帐审计条件): the cut-off opens on today.
class MX_API CBankAuditCondDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1949,
           IDC_CUTOFF = 2101,
           IDC_CUTOFFBTN = 2001,
           IDC_DAYS = 2120 };
    explicit CBankAuditCondDlg(CWnd* pParent = nullptr);
    CString m_strCutoff, m_strDays = "0";
    LONG m_nDays = 0;
    COleDateTime m_tmCutoff;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnCutOff();
    DECLARE_MESSAGE_MAP()
};

// The balance check (对帐平衡检查): the sums of the marked rows, no verdict.
class MX_API CBankCheckBalanceDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1123,
           IDC_FRAME = 8001,
           IDC_SHEET = 3000 };
    CBankCheckBalanceDlg(const mx::cashier::CBalanceCheck& sums, CWnd* pParent = nullptr);
    mx::cashier::CBalanceCheck m_sums;
    CVCF1 m_vcf;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};

// Says a text in the reconciliation's message box (information icon).
MX_API void ReconSay(CWnd* pOwner, const char* pszText, UINT nFocus = 0);
// A question of a reconciliation window, captioned with the window's title
// (a box without a caption reads "错误").
MX_API int ReconAsk(CWnd* pOwner, const char* pszText, UINT nType);
// The money of a record as the sheets show it.
MX_API double ReconAmount(CURRENCY c);
