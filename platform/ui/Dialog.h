// CDialog and dialog templates. A template is data in code: an id, a size in
// dialog units, a font and the controls with their classes, ids, texts and
// styles; the dialog font's metrics decide the unit. Data exchange helpers
// (DDX_/DDV_) move values between controls and members.
#pragma once

#include <vector>

#include "Wnd.h"

// One control of a dialog template (coordinates in dialog units).
struct DLGITEMDATA
{
    LPCSTR lpszClass;  // "BUTTON", "EDIT", "STATIC", "COMBOBOX", "LISTBOX", a common-control or registered class
    LPCSTR lpszText;
    int nID;
    short x, y, cx, cy;
    DWORD dwStyle;  // full window style; WS_CHILD is always added
    DWORD dwExStyle;
};

// A dialog template. wPointSize 0 takes the system dialog font (宋体 9 pt).
struct DLGTEMPLATEDATA
{
    UINT nID = 0;
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    DWORD dwExStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    LPCSTR lpszCaption = "";
    LPCSTR lpszFontFace = "宋体";
    WORD wPointSize = 9;
    std::vector<DLGITEMDATA> items;
    LPCSTR lpszClass = nullptr;  // a registered class in place of "#32770"
};

// Items with the default styles of the resource-script keywords.
MX_API DLGITEMDATA DlgLText(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgRText(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgCText(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgEditText(int id, short x, short y, short cx, short cy, DWORD style = ES_AUTOHSCROLL);
MX_API DLGITEMDATA DlgPushButton(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgDefPushButton(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgCheckBox(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgAutoRadio(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgGroupBox(LPCSTR text, int id, short x, short y, short cx, short cy, DWORD style = 0);
MX_API DLGITEMDATA DlgComboBox(int id, short x, short y, short cx, short cy, DWORD style = CBS_DROPDOWNLIST);
MX_API DLGITEMDATA DlgListBox(int id, short x, short y, short cx, short cy, DWORD style = LBS_NOTIFY);
MX_API DLGITEMDATA DlgControl(LPCSTR text, int id, LPCSTR cls, DWORD style, short x, short y, short cx, short cy,
                              DWORD exStyle = 0);

// Creates a dialog window from a template (modeless; WM_INITDIALOG sent with
// lInitParam). The window procedure of the dialog is the dialog class's own
// until a CWnd subclasses it.
MX_API HWND CreateDialogIndirectData(HINSTANCE hInst, const DLGTEMPLATEDATA& tmpl, HWND hWndParent, CWnd* pOwnerObject,
                                     LPARAM lInitParam);
// The procedure of "#32770": default buttons, Esc/close to IDCANCEL, dialog
// background and control colours.
MX_API LRESULT DefDlgProc(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);

class MX_API CUserException
{
};

class CDataExchange
{
public:
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    HWND m_hWndLastControl = nullptr;
    BOOL m_bEditLastControl = FALSE;
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    MX_API HWND PrepareCtrl(int nIDC);
    MX_API HWND PrepareEditCtrl(int nIDC);
    // Puts the focus on the last prepared control and throws CUserException.
    [[noreturn]] MX_API void Fail();
};

MX_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
MX_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
MX_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);  // also LONG and DWORD, the same types here
MX_API void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
MX_API void DDX_Text(CDataExchange* pDX, int nIDC, float& value);
MX_API void DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen);
MX_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
MX_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
MX_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
MX_API void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
MX_API void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
MX_API void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
MX_API void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
MX_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
MX_API void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
MX_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
MX_API void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal);
MX_API void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
MX_API void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);

class MX_API CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless creation from a template of the resource chain.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    virtual BOOL CreateIndirect(const DLGTEMPLATEDATA& tmpl, CWnd* pParentWnd = nullptr);
    BOOL InitModalIndirect(const DLGTEMPLATEDATA* pTemplate, CWnd* pParentWnd = nullptr);

    // Runs the dialog modally: the owner is disabled, a nested loop runs
    // until EndDialog. A test script installed for the template id or the
    // run-time class drives it (see UiTest.h). Answers -1 when the window
    // cannot be created.
    virtual INT_PTR DoModal();
    void EndDialog(int nResult);

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnSetFont(CFont* pFont);

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;
    void MapDialogRect(LPRECT lpRect) const;
    void SetHelpID(UINT nIDR) { m_nIDHelp = nIDR; }
    UINT GetHelpID() const { return m_nIDHelp; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL ContinueModal() override;
    void EndModalLoop(int nResult) override;

    UINT m_nIDHelp = 0;
    UINT m_nIDTemplate = 0;
    LPCSTR m_lpszTemplateName = nullptr;
    CWnd* m_pParentWnd = nullptr;
    const DLGTEMPLATEDATA* m_lpDialogTemplate = nullptr;

    static const AFX_MSGMAP* GetThisMessageMap();
    const AFX_MSGMAP* GetMessageMap() const override;

protected:
    void OnHelp();
    BOOL m_bModalEnded = FALSE;
    const DLGTEMPLATEDATA* FindTemplate() const;
};
