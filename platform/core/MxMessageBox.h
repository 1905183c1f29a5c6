// Message boxes. Core has no windows: the window layer installs a presenter
// that shows the box. With no presenter, a test responder answers from its
// queue and records each box; with neither, the box goes to the event log
// and is answered with its default button.
#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "CString.h"
#include "MxExport.h"
#include "MxHandles.h"
#include "MxWinTypes.h"

#define MB_OK 0x00000000
#define MB_OKCANCEL 0x00000001
#define MB_ABORTRETRYIGNORE 0x00000002
#define MB_YESNOCANCEL 0x00000003
#define MB_YESNO 0x00000004
#define MB_RETRYCANCEL 0x00000005
#define MB_TYPEMASK 0x0000000F
#define MB_ICONHAND 0x00000010
#define MB_ICONQUESTION 0x00000020
#define MB_ICONEXCLAMATION 0x00000030
#define MB_ICONASTERISK 0x00000040
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONMASK 0x000000F0
#define MB_DEFBUTTON1 0x00000000
#define MB_DEFBUTTON2 0x00000100
#define MB_DEFBUTTON3 0x00000200
#define MB_DEFBUTTON4 0x00000300
#define MB_DEFMASK 0x00000F00
#define MB_APPLMODAL 0x00000000
#define MB_SYSTEMMODAL 0x00001000
#define MB_TASKMODAL 0x00002000
#define MB_SETFOREGROUND 0x00010000
#define MB_TOPMOST 0x00040000

#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// The caption is the application's name (mx::SetAppName).
MX_API int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text is string resource nIDPrompt (empty, with a warning in the event
// log, when no module has it).
MX_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// A NULL caption shows "错误", as on a Chinese desktop.
MX_API int MessageBox(HWND hWnd, LPCTSTR lpText, LPCTSTR lpCaption, UINT uType);

namespace mx {

// The buttons of a box type, in order, and the one pressed by default.
MX_API std::vector<int> MessageBoxButtons(UINT nType);
MX_API int MessageBoxDefault(UINT nType);

// Shows a box and returns the button pressed.
using MessageBoxPresenter = std::function<int(HWND hWnd, const CString& text, const CString& caption, UINT nType)>;
// Installs the presenter (empty: none); returns the previous one.
MX_API MessageBoxPresenter SetMessageBoxPresenter(MessageBoxPresenter presenter);

// The application's name, the caption of AfxMessageBox.
MX_API void SetAppName(LPCTSTR lpszName);
MX_API CString GetAppName();

// Answers boxes in tests while it lives (it takes precedence over a
// presenter). Each box takes the next queued answer and is recorded; a box
// with no answer left, or answered with a button it does not have, is
// reported to the failure callback (give it one that calls ADD_FAILURE) and
// answered IDCANCEL, so a test never hangs. Answers left over when the
// responder ends are reported too.
class MX_API CMessageBoxResponder
{
public:
    struct Box
    {
        CString text;
        CString caption;
        UINT nType;
        int nAnswer;
    };
    using FailureCallback = std::function<void(const CString& problem)>;

    explicit CMessageBoxResponder(FailureCallback onFailure);
    ~CMessageBoxResponder();
    CMessageBoxResponder(const CMessageBoxResponder&) = delete;
    CMessageBoxResponder& operator=(const CMessageBoxResponder&) = delete;

    void Push(int nAnswer);
    const std::vector<Box>& Boxes() const { return m_boxes; }
    size_t Remaining() const { return m_answers.size(); }

    // Called for each box while installed.
    int Answer(const CString& text, const CString& caption, UINT nType);

private:
    FailureCallback m_onFailure;
    std::deque<int> m_answers;
    std::vector<Box> m_boxes;
    CMessageBoxResponder* m_pPrevious;
};

}  // namespace mx
