// The maintenance of projects (项目信息, template 3001) and payment modes
// (付款方式, template 3002): one dialog over the row of what differs (ids,
// table and columns, the code length's row, the messages). A tree of the
// records beside the code and name boxes; 增加 starts a new record, OK
// saves it (the dialog stays), 删除 deletes the selected one. A record in
// use keeps its code and cannot be deleted. The code must have exactly the
// set length, counted in bytes (a Chinese character counts 2); every write
// is checked and a failed one said.
#pragma once

#include "Process.h"
#include "Controls.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "SellRecords.h"
#include "SellDialog.h"

struct CSellRecordDlgKind
{
    UINT nTemplate;
    const char* pszCaption;
    UINT nTree, nCode, nName;
    const sellm::CSellRecordKind* pRecord;
    const char* pszLengthLabel;  // "%d位"
    const char* pszNoLength;
    const char* pszBadLength;
    const char* pszEmptyCode;
    const char* pszCodeTaken;  // "[%s]"
    const char* pszEmptyName;
    const char* pszNameTaken;
    const char* pszAskDelete;
    const char* pszGone;
};

class MX_API CSellRecordInfoDlg : public CSellDialog, public CProcess
{
public:
    enum { IDC_LENGTH = 3004,
           IDC_INUSE = 3005 };
    CSellRecordInfoDlg(const CSellRecordDlgKind& kind, CWnd* pParent);
    ~CSellRecordInfoDlg() override;

    const CSellRecordDlgKind& Kind() const { return m_kind; }
    CString m_strCode, m_strName;
    int m_nLength = 0;
    bool m_bAdding = false;
    CTreeCtrl m_tree;

    void OnAdd();
    void OnDelete();
    void OnExit() { EndDialog(IDCANCEL); }
    // Loads the selected record into the boxes.
    void LoadSelected();
    // Refills the tree and selects the item of the code (none: the first).
    void FillTree(const CString& strCode);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

private:
    void EnableDelete(bool bEnable);
    const CSellRecordDlgKind& m_kind;
    CString m_strShownCode, m_strShownName;
};

class MX_API CSellProjInfoDlg : public CSellRecordInfoDlg
{
public:
    enum { IDD = 3001 };
    explicit CSellProjInfoDlg(CWnd* pParent = nullptr);
};

class MX_API CSellPayInfoDlg : public CSellRecordInfoDlg
{
public:
    enum { IDD = 3002 };
    explicit CSellPayInfoDlg(CWnd* pParent = nullptr);
};

// The byte length of a code text (a Chinese character counts 2).
MX_API int SellCodeBytes(const char* pszCode);
