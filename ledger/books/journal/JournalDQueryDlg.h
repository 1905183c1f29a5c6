// The journal's conditions (日记帐查询, template 263): a journal account (marked
// R, neither cash nor bank), by month or by day, the month or the date, and
// the unposted vouchers. The window keeps one object for its life: OK copies
// the choices into the remembered members and the next opening puts them
// back; a cancel changes nothing accepted. Typed dates go through the books'
// one date parser.
#pragma once

#include "BookFrame.h"
#include "Controls.h"
#include "MxExport.h"
#include "OleDateTime.h"

// What a journal's condition dialog differs in: its template and caption,
// the accounts it offers and what it says when there are none, and whether
// unposted vouchers are included at first.
struct CJournalQueryKind
{
    UINT nTemplate;
    const char* pszCaption;
    const char* pszAccountLabel;
    const char* pszAccountCondition;  // Code rows offered, in code order
    const char* pszNoAccounts;
    const char* pszNoAccountsCaption;  // null: none
    BOOL bIncludeUnposted;
};

class MX_API CJournalDQueryDlg : public CBookQueryDialog
{
public:
    enum { IDD = 263,
           IDC_SUBJECT = 2296,
           IDC_BYMONTH = 2463,
           IDC_BYDAY = 2462,
           IDC_MONTH = 8022,
           IDC_DATE = 2101,
           IDC_DATEBTN = 2001,
           IDC_UNREG = 2601 };

    // The journal accounts.
    static const char* const kAccountCondition;

    // The books' journal accounts and dialog.
    static const CJournalQueryKind kBooksKind;

    explicit CJournalDQueryDlg(CWnd* pParent = nullptr);
    CJournalDQueryDlg(const CJournalQueryKind& kind, CWnd* pParent);

    const CJournalQueryKind& Kind() const { return m_kind; }
    // Makes the template of a kind in the module given, once per kind (a
    // kind's own module calls it before its dialog first opens).
    static void RegisterKindTemplate(const CJournalQueryKind& kind, HMODULE hModule);

    // Fills an account combo with the accounts of the condition ("code
    // name", item data the id), item 0 selected; 0 when the read fails or
    // finds none.
    static int FillAccounts(CComboBox& combo, const char* pszCondition = kAccountCondition);

    CComboBox m_comboSubject;
    CComboBox m_comboMonth;
    int m_nQueryMode = 0;  // 0 by month, 1 by day
    BOOL m_bIncludeUnposted = FALSE;
    CString m_strDate;
    COleDateTime m_dtDate;
    int m_nSubjectIndex = 0;
    int m_nMonth = 1;
    int m_nYear = 0;
    CString m_strMonth;
    int m_nSavedSubject = 0;
    int m_nSavedMonthSel = -1;
    CString m_strSavedDate;
    BOOL m_bSavedIncludeUnposted = FALSE;

    // The date picker of the DATE button: true with the chosen date. By
    // default (and after SetDatePicker(nullptr)) the base module's calendar.
    using DatePicker = bool (*)(CWnd* pButton, COleDateTime& date);
    static void SetDatePicker(DatePicker picker);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnByDay();
    void OnByMonth();
    void OnDateButton();
    DECLARE_MESSAGE_MAP()

private:
    void EnableMode();
    const CJournalQueryKind& m_kind;
};
