// CNavigatorDlg, the one picture navigator of the accounting modules: a
// dialog whose command images open the module's windows, each after its
// rights. A module's navigator is a CNavigatorRow (template, caption,
// background, the command table with each command's picture, rights, checks
// and what it runs) passed by a thin class with the module's own name.
#pragma once

#include "ImgDlg.h"
#include "MqCwRights.h"
#include "MxExport.h"
#include "Process.h"

#include <vector>

class CNavigatorDlg;
struct CNavigatorRow;

// One command of a navigator and its image.
struct CNavigatorCommand
{
    UINT nCommand = 0;
    // The rights, checked in turn (None: not checked). Without pfnRefused each
    // is checked with the base module's refusal message; with it, silently,
    // and a refusal calls pfnRefused, which tells the operator.
    ERight nRight = ERight::None;
    ERight nRight2 = ERight::None;
    // A right of the registered module's own catalogue by its number (a
    // module other than the ledger, whose rights are no ERight), checked
    // after the two above in the same way; 0: none.
    int nFunction = 0;
    void (*pfnRefused)(CNavigatorDlg& dlg, const CNavigatorCommand& command) = nullptr;
    // Checked after the rights; false stops the command (the hook has said
    // why). Null: always allowed.
    bool (*pfnAllowed)(CNavigatorDlg& dlg) = nullptr;
    // What the command runs (CNavigatorDlg::Exit closes the navigator).
    int (*pfnRun)(CNavigatorDlg& dlg, const CNavigatorCommand& command) = nullptr;
    // Called after the run of an allowed command, while the rights still live.
    void (*pfnAfter)(CNavigatorDlg& dlg) = nullptr;
    // What pfnRun opens: the module's window kind (its registry's enum as a
    // number) and whether it opens modeless under the navigator (g_pDlgWnd).
    int nWindow = 0;
    bool bModeless = false;
    // The name of the window: in the module's own refusal (pfnRefused), or
    // else in the base module's ("你没有[name]的权限.").
    const char* pszName = nullptr;
    // The display name the rights are checked under (null: none).
    const char* pszRightName = nullptr;
    // The image: place and frame size in client coordinates (a layout hook
    // may move it), its strip of two frames and its text; a command of width
    // 0 has no image.
    int x = 0, y = 0, cx = 0, cy = 0;
    UINT nBitmap = 0;
    const char* pszText = "";
    // A sub-image (the replaceable set beside the command images) instead of
    // a command image, and the value its image sends when it is not
    // nCommand: a value with a high word arrives as its low 16 bits.
    bool bSubImage = false;
    UINT nImageValue = 0;

    UINT ImageValue() const { return nImageValue ? nImageValue : nCommand; }
    // The page the image belongs to: 0, always shown (placed by InitImages);
    // n > 0, shown while page n is (ShowPage).
    int nPage = 0;
};

// How the background picture covers the dialog.
enum class ENavigatorBackground {
    Tiled,      // the dialog's brush tiles the base module's picture
    Stretched,  // the module's picture stretched over the client area
};

// One navigator: everything that differs between the modules' navigators.
struct CNavigatorRow
{
    // The dialog template made from the row, in the thin class's module;
    // with bTemplateById the dialog looks it up by id along the resource
    // chain, else it is built on this module's template directly.
    UINT nTemplate = 0;
    int cx = 0, cy = 0;
    const char* pszCaption = "";
    bool bTemplateById = false;
    // The background: a picture of the base module (bOwnPictures false) or of
    // the thin class's module, tiled or stretched; a stretched one is the
    // solid colour while the picture is missing.
    UINT nBackground = 0;
    ENavigatorBackground background = ENavigatorBackground::Tiled;
    bool bOwnPictures = false;
    COLORREF crNoBackground = RGB(0, 0, 0);
    // The window is sized to the background (+6, +15), titled and, with
    // bCentred, centred on the screen.
    bool bFitToBackground = true;
    bool bCentred = true;
    // The shared window behaviour of CProcess (minimise on caption double
    // click, restore with the owner).
    bool bWindowBehaviour = true;
    // Button-up and right-button clicks are swallowed instead of passed on.
    bool bSwallowClicks = false;
    // F1's help context; 0: F1 does nothing.
    DWORD nHelpContext = 0;
    // The commands in image order.
    const CNavigatorCommand* pCommands = nullptr;
    int nCommands = 0;
    // Registers the module's pictures before the first navigator; optional.
    void (*pfnPrepare)() = nullptr;
    // Moves the images (client coordinates) before they are inserted; optional.
    void (*pfnLayout)(CNavigatorDlg& dlg, std::vector<_RCII>& images) = nullptr;
    // The high word every image's command carries (the router delivers a
    // command without a control as a plain one whatever it is).
    WORD wCommandCode = 0;

    const CNavigatorCommand* Find(UINT nCommand) const;
};

class MX_API CNavigatorDlg : public CImgDlg, public CProcess
{
public:
    // hModule: the module of the thin class (its template and own pictures).
    CNavigatorDlg(const CNavigatorRow& row, HMODULE hModule, CWnd* pParent);
    ~CNavigatorDlg() override;

    const CNavigatorRow& Row() const { return m_row; }

    // Places the command images of the row that belong to no page, then its
    // sub-images.
    void InitImages();
    // Places the row's sub-images again (after ClearSubImages), or empties
    // the set; both repaint the window.
    void InitSubImages();
    void ClearSubImages();
    // Shows page nPage: the images of the page shown before go, the page's
    // come (each once, however often the page is asked for).
    void ShowPage(int nPage);
    int Page() const { return m_nPage; }
    // Runs a command of the row: rights, the allowed check, the run.
    void RunCommand(UINT nCommand);
    // The run of an exit command: pulls the data and ends with IDOK.
    static int Exit(CNavigatorDlg& dlg, const CNavigatorCommand& command);

    BOOL OnEraseBkgnd(CDC* pDC);
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    BOOL OnHelpInfo(HELPINFO* pHelpInfo);

    BOOL OnInitDialog() override;
    // Enter only pulls the data, Escape only pushes it: neither closes.
    void OnOK() override;
    void OnCancel() override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnCloseBox() override;
    void PostNcDestroy() override;

    // The background picture, kept for the window's life.
    HBITMAP m_hBackground = nullptr;

protected:
    DECLARE_MESSAGE_MAP()

private:
    HBITMAP LoadBackground() const;
    _RCII Image(const CNavigatorCommand& c) const;
    const CNavigatorRow& m_row;
    HMODULE m_hModule;
    int m_nPage = 0;
};
