// The record dialog of an auxiliary opening line: one design over the kind
// table in three modes (add, modify, find). It reads the line to modify and
// checks the typed names against the reference tables; it writes nothing.
// The seven named classes only pass their kind's row.
#pragma once

#include "AssBeginKinds.h"
#include "CodeOrName.h"
#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"

namespace mx::opening {

enum class EAssRecMode { Add,
                         Modify,
                         Find };

// FilterNumber's result codes.
enum { kNumberOk = 0,
       kNumberZeros = 1,
       kNumberBadChar = 2,
       kNumberEmpty = 4,
       kNumberSecondPoint = 5 };

// Cleans a typed number: leading zeros dropped, digits and (when allowed)
// one point kept; only the first nMaxLen characters are looked at.
MX_API int FilterNumber(const CString& text, int nMaxLen, BOOL bDecimals, CString& cleaned);
// A voucher number as stored: the cleaned digits, or empty.
MX_API CString NormalizeCertNo(const CString& text);
// The reference date of an account set's start date: the last day of the
// month before the start month ("%Y-%m-%d"); false for an invalid date.
MX_API bool AssReferenceDate(const COleDateTime& start, COleDateTime& date);

class MX_API CAssBeginRecDlg : public CMxQueryDialog, public CAssLineForm
{
public:
    CAssBeginRecDlg(const CAssKindRow& kind, int nAmountKind, const CString& strAccount, EAssRecMode mode, LONG lId,
                    CWnd* pParent);

    const CAssKindRow& m_kind;
    int m_nAmountKind;
    BOOL m_bAdd, m_bFind, m_bModify;
    LONG m_lId;
    CString m_strAccount;
    CString m_strProjClass;
    CString m_strRefDate;  // the reference date as text

    // The form as the writes and the find take it.
    const CAssLineForm& Form() const { return *this; }

    void LoadLine();

    void OnButtonDate();
    void OnButtonDigest();
    void OnButtonDept();
    void OnButtonUnit();
    void OnButtonPerson();
    void OnButtonItem();
    void OnChangeNumber(UINT nId);
    void OnSelchangeList();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    bool RunCheck(EAssCheck check);
    bool CheckDate();
    // A unit or department typed by code or name: true when one is found,
    // text then its name (and box nBox shows it).
    bool TakeCodeOrName(mx::directory::EDirectory dir, CString& text, UINT nBox);
    void Say(const char* text, UINT nFocus = 0);
    void FillSignCombo();
    void SelectSign(const CString& code);
    CString m_strPrevious[4];  // the number boxes' last accepted texts
    bool m_bPushing = false;
    bool m_bDateOk = false;
};

class MX_API CBranchBeginRecDlg : public CAssBeginRecDlg
{
public:
    CBranchBeginRecDlg(int nAmountKind, BOOL bAdd, BOOL bModify, LONG lId, CWnd* pParent = nullptr);
};
class MX_API CBranchProjBeginRecDlg : public CAssBeginRecDlg
{
public:
    CBranchProjBeginRecDlg(int nAmountKind, const CString& strAccount, BOOL bAdd, BOOL bModify, LONG lId,
                           CWnd* pParent = nullptr);
};
class MX_API CProjectBeginRecDlg : public CAssBeginRecDlg
{
public:
    CProjectBeginRecDlg(int nAmountKind, const CString& strAccount, BOOL bAdd, BOOL bModify, LONG lId,
                        CWnd* pParent = nullptr);
};
class MX_API CPersonBeginRecDlg : public CAssBeginRecDlg
{
public:
    CPersonBeginRecDlg(int nAmountKind, BOOL bFind, BOOL bModify, LONG lId, CWnd* pParent = nullptr);
};
class MX_API CUnitBranchBeginRecDlg : public CAssBeginRecDlg
{
public:
    CUnitBranchBeginRecDlg(int nAmountKind, BOOL bAdd, BOOL bModify, LONG lId, CWnd* pParent = nullptr);
};
class MX_API CUnitProjBeginRecDlg : public CAssBeginRecDlg
{
public:
    CUnitProjBeginRecDlg(int nAmountKind, const CString& strAccount, BOOL bAdd, BOOL bModify, LONG lId,
                         CWnd* pParent = nullptr);
};
class MX_API CUnitBeginRecDlg : public CAssBeginRecDlg
{
public:
    CUnitBeginRecDlg(int nAmountKind, BOOL bAdd, BOOL bModify, LONG lId, CWnd* pParent = nullptr);
};

// The template of a kind's record dialog, with the control ids of its fields.
struct CAssRecTemplate
{
    UINT nId;
    UINT nDate, nCertNo, nDigest, nDigestBtn, nMoney, nForeign, nQuantity, nDept;
    bool bDirectList;  // the direction is a drop-down list (8055), not radio buttons
};
MX_API const CAssRecTemplate& AssRecTemplate(const CAssKindRow& kind);

// Fixed ids shared by every record template.
enum { IDC_REC_DATEBTN = 2001,
       IDC_REC_SIGN = 8327,
       IDC_REC_DEBIT = 2407,
       IDC_REC_CREDIT = 8044,
       IDC_REC_DIRECTLIST = 8055,
       IDC_REC_DEPTBTN = 2006,
       IDC_REC_ITEM = 2116,
       IDC_REC_ITEMBTN = 8056,
       IDC_REC_PERSON = 8340,
       IDC_REC_PERSONBTN = 8063,
       IDC_REC_UNIT = 2115,
       IDC_REC_UNITBTN = 8055,
       IDC_REC_SALESMAN = 2120,
       IDC_REC_BILL = 2121 };

}  // namespace mx::opening
