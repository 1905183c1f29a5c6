// The wait dialog: a small window that keeps animating while the
// user-interface thread is busy (collecting print data, preparing a
// preview). It runs in a helper program of its own ("WaitDlg"), started by
// StartWaitDlg, fed texts and numbers by value over a channel by
// SetWaitDlgMsg and ended by EndWaitDlg; one runs at a time per process.
#pragma once

#include <string>

#include "CString.h"
#include "Dialog.h"
#include "MxExport.h"
#include "MxWinTypes.h"

// Starts the wait dialog with the caption unless one is running (then
// nothing changes, not even the caption). The module is accepted for
// compatibility: the dialog's resources are the base module's.
MX_API void StartWaitDlg(HINSTANCE hModule, const char* pszCaption);
// Kind 3: the "done" field shows the number (or "......" when negative);
// kind 4: the "total" field. Other kinds, or no dialog running: nothing.
MX_API void SetWaitDlgMsg(int nKind, LONG lValue);
// Kind 0: the caption; 1: the "done" field; 2: the "total" field. The text
// is sent by value. Other kinds, or no dialog running: nothing.
MX_API void SetWaitDlgMsg(int nKind, const char* pszText);
// Ends the running dialog and waits for it; without one it only forgets it.
MX_API void EndWaitDlg();
// Whether a wait dialog runs now.
MX_API BOOL IsWaitDlgRunning();
// The caption and the two fields as the running dialog shows them; FALSE
// when none runs or it does not answer.
MX_API BOOL GetWaitDlgTexts(CString& caption, CString& done, CString& total);

// The dialog itself (template 1029), run by the helper program. A kind and
// value reach it as WM_WAITDLG_MSG (wParam the kind, lParam a text pointer
// for kinds 0 to 2, a number for 3 and 4).
class MX_API CWaitDialog : public CDialog
{
public:
    CWaitDialog();
    // With a channel descriptor the dialog reads its orders from it and
    // answers there (the helper program passes its standard input).
    void SetChannel(int fdIn, int fdOut);

protected:
    BOOL OnInitDialog() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_fdIn = -1, m_fdOut = -1;
    std::string m_pending;
    void ReadChannel();
    void HandleLine(const std::string& line);
    void Answer(const std::string& line);
};

namespace mxbase {

// Lines of the wait helper's channel, one order each:
//   "T <kind> <hex bytes>"  a text (kinds 0..2)     "N <kind> <number>"  a number (kinds 3, 4)
//   "S"  asks for the texts, answered "S <hex caption> <hex done> <hex total>" ("-" for empty)
//   "Q"  ends the dialog.                            The helper says "R" once its window exists.
MX_API std::string WaitTextLine(int nKind, std::string_view text);
MX_API std::string WaitNumberLine(int nKind, LONG lValue);
MX_API std::string HexOf(std::string_view bytes);
// False for anything but an even run of hex digits ("-" is empty).
MX_API bool BytesOfHex(std::string_view hex, std::string& bytes);

}  // namespace mxbase
