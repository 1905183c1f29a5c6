// The frame of the settings list windows (the settlement methods and the
// voucher categories): the list of entries, the tool bar, the in-use
// picture with the delete button it disables, the commands every list
// window answers alike, and the result the close box ends the window with.
#pragma once

#include <cstddef>

#include "CString.h"
#include "MxDialog.h"
#include "MxExport.h"
#include "Process.h"
#include "UsefulTreeCtrl.h"

namespace mx::setting {

class MX_API CSettingListDlg : public CMxMiddleDialog, public CProcess
{
public:
    enum { IDC_LIST = 2303,
           IDC_INUSE = 1004 };

    CUsefulTreeCtrl m_list;

    void OnPrint();
    void OnPreview();
    virtual void OnAdd() = 0;
    virtual void OnDelete() = 0;
    void OnHelp();
    void OnExit();
    void OnMenuSearch();
    void OnMenuAbout();
    void OnSelChanged(NMHDR* pNotify, LRESULT* pResult);

protected:
    // nCloseResult: what the close box ends the window with.
    CSettingListDlg(UINT nIDTemplate, int nCloseResult, CWnd* pParent);

    // The dialog's and the process's start, the tool bar and the in-use
    // picture; the derived window's OnInitDialog calls it first.
    void InitListFrame();
    // The delete button enabled and the in-use picture hidden unless used.
    void ShowInUse(bool used);
    void EnableDelete(BOOL bEnable);
    // The members into the controls without their change handlers acting.
    void Push();

    // The entry selected in the list into the fields.
    virtual void ShowSelected() = 0;
    // The list printed (0) or previewed (1).
    virtual void Print(int bPreview) = 0;

    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    BOOL m_bPushing = FALSE;
};

// The text cut to a record field of the size (a terminating NUL kept, no
// character split).
MX_API void CopyField(char* to, std::size_t size, const CString& from);

// The open set's year database selected.
MX_API bool SelectYear();

}  // namespace mx::setting
