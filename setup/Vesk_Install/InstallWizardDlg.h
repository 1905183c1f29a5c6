// The installation wizard's window: the system and runtime checks, the step
// texts of the medium, and the server and client steps, each run as the
// medium's setup script (through pkexec when not root) with its output in
// the information area and its exit status reported.
#pragma once

#include <string>

#include "CString.h"
#include "DC.h"
#include "Dialog.h"
#include "SetupKit.h"

// Where the wizard finds what it reads; the medium folder is the parent of
// the folder holding the wizard's program.
struct CWizardPlaces
{
    std::string medium;  // OS path
    std::string osRelease = "/etc/os-release";
    bool asRoot = true;  // steps run directly, else through pkexec
};

class CInstallWizardDlg : public CDialog
{
public:
    enum { IDD = 102,
           IDD_ABOUT = 100 };
    enum : UINT { IDM_ABOUTBOX = 16 };
    enum : int {
        IDC_SERVER = 1001,
        IDC_OTHER = 1002,  // the template's third radio, hidden
        IDC_CLIENT = 1003,
        IDC_INFO = 1008,
        IDC_HELPBTN = 1009,
        IDC_VERSION = 1010,  // hidden
        IDC_STATUS = 1011,   // hidden
        IDC_FRAME = 1012,
        IDC_FRAME2 = 1013,  // hidden
    };
    enum : UINT { IDB_BACKGROUND = 130,
                  IDB_CHECKED = 131,
                  IDB_UNCHECKED = 132,
                  IDB_HELP = 133,
                  IDB_OK = 134,
                  IDB_CANCEL = 135,
                  IDI_WIZARD = 128 };
    // The information area keeps at most this many bytes, dropping the
    // first kTrimBytes when a text would pass it.
    static constexpr int kMaxInfo = 28671;
    static constexpr int kTrimBytes = 16384;

    CInstallWizardDlg(const CWizardPlaces& places, setup::CTools& tools, CWnd* pParent = nullptr);

    // The step chosen: 0 none, 1 server, 3 client.
    int Step() const { return m_nStep; }
    // The step control or button under the mouse (drawn in the second
    // colour), 0 when none.
    int HotControl() const { return m_nHot; }
    // Appends a text (at most 4095 bytes of it) to the information area.
    void Append(const CString& text);
    // The step text of INFOTEXT "STEP%02d" with its tokens replaced.
    CString StepText(int step) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnServer();
    void OnClient();
    void OnHelpButton();
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Choose(int step);
    void UpdateOkButton();
    void SizeToText(int id);
    void EnableSteps(bool enable);
    // Runs a program of the medium (relative path) with args, output into the
    // information area; the exit status.
    int RunStep(const std::string& program, const std::vector<std::string>& args);

    CWizardPlaces m_places;
    setup::CTools& m_tools;
    int m_nStep = 0;
    int m_nHot = 0;
    bool m_bPrereq = false;  // runtime packages missing: OK runs Prereq/Setup
    bool m_bRefused = false;
    CFont m_font;
    CBrush m_brush;
    bool m_bDragging = false;
    CPoint m_dragStart;
};

// Registers the wizard's template and pictures with the program.
void InstallWizardRegisterResources();
