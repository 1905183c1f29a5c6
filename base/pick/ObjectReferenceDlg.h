// CObjectReferenceDlg ("科目参照"): the chart of accounts as a tree under the
// account classes, the auxiliary marks of the highlighted account, and the
// chosen account's id, code and name; IsValidateSubject checks a typed
// account for a transfer voucher. CSubjectFindDlg ("查找科目") asks for an
// account text, with the picker behind its "VIEW" button.
#pragma once

#include "MqCwRecords.h"
#include "MxArray.h"
#include "TreePickDlg.h"

class MX_API CObjectReferenceDlg : public CTreePickDlg
{
public:
    enum { IDD = 987 };
    explicit CObjectReferenceDlg(CWnd* pParent = nullptr);
    CObjectReferenceDlg(CSQLDB* pDataDB, CSQLDB* pSetDB, LONG lAccountId);
    ~CObjectReferenceDlg() override;

    // Rebuilds the tree; keeps the selected account (else m_lPresetId).
    void UpdateTree();
    void AddTreeItem(HTREEITEM hParent, int& nIndex);
    void procheck(int nMark);
    void prouncheck(int nMark);
    // 1 when the text names accounts that a transfer voucher may use.
    int IsValidateSubject(const char* lpszText);
    // Reloads the account cache and appends a copy of every account to m_pCodeList.
    void AddCodeList();

    int m_bDetailOnly = 0;
    CString m_strCondition = "lId > 0 ORDER BY sCode";
    LONG m_lPresetId = 0;
    LONG m_lCodeId = 0;
    CString m_strCode;
    CString m_strCodeName;
    int m_nFirstGradeLen = 0;
    _CodeInfo** m_ppCodes = nullptr;
    int m_nCodeCount = 0;
    CPtrArray* m_pCodeList = nullptr;  // owned _CodeInfo copies

    // The handlers of the tree and the buttons, public for the kind's row.
    BOOL OnButtonRefrenOk(HTREEITEM hItem);
    void OnSelchangedTreeObjectreference(HTREEITEM hItem);

protected:
    BOOL OnInitDialog() override;

private:
    void FreeCodes();
    HBITMAP m_hMarkSet = nullptr;
    HBITMAP m_hMarkClear = nullptr;
};

class MX_API CSubjectFindDlg : public CMxQueryDialog
{
public:
    enum { IDD = 1082 };
    explicit CSubjectFindDlg(CWnd* pParent = nullptr);

    CString m_strSubject;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnButtonItem();
};
