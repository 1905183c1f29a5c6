// CGzImeDlg: the input-method chooser over the last pane of the main
// window's status bar: "输入法:" and the active method's name; a click opens
// a menu of the installed methods (at most 25) drawn by the chooser, the
// active one marked, and a choice activates one and gives the window that
// was active before back its activation.
#pragma once

#include <vector>

#include "GzDialog.h"
#include "Menu.h"

enum : UINT {
    IDD_GZ_IME = 450,
    IDC_GZ_IME_NAME = 1345,
    ID_GZ_IME_FIRST = 20000,
};

class CGzImeDlg : public CGzDialog
{
    DECLARE_DYNAMIC(CGzImeDlg)
public:
    explicit CGzImeDlg(CWnd* pParent = nullptr);
    ~CGzImeDlg() override;

    // Makes the chooser modeless, a popup of pParent.
    BOOL CreateChooser(CWnd* pParent);

    // One menu entry: the method's index, its name and whether it is active.
    struct Entry
    {
        int nIndex;
        CString sName;
        BOOL bCurrent;
        CSize size;  // the name's extent
    };
    enum { kMaxEntries = 25 };

    // The name of a method as the chooser shows it: its description, or
    // "英文(美国)" for one without (no input method).
    static CString NameOf(int nIndex);
    // The entries of the last click.
    const std::vector<Entry>& Entries() const { return m_entries; }
    // Opens the menu as a click does.
    void OpenMenu();
    // Activates entry nEntry of the last menu and shows its name.
    void Choose(int nEntry);
    // The active method's name into static 1345.
    void ShowCurrent();

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnMeasure(LPMEASUREITEMSTRUCT mis);
    void OnDraw(LPDRAWITEMSTRUCT dis);
    COLORREF BackColor() const;

    std::vector<Entry> m_entries;
    CMenu m_menu;
    HWND m_hActive = nullptr;  // the window active when the mouse last moved over the chooser
    CBrush m_brBack;
};
