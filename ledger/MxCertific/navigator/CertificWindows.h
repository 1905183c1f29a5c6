// The navigator's windows by what they do: each window's source files register
// its runner (a static CCertificWindowRegistrar) and the navigator's command
// table finds them here. A window that is not registered does nothing when
// asked for.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

class CWnd;

enum class CertificWindow {
    Audit,     // voucher audit window (template 653), modal
    Record,    // posting wizard CCertificRecordSheet, modal
    Gather,    // account summary table (template 877), modeless under g_pDlgWnd
    Inquiry,   // voucher inquiry CCertificInQuiryDlg (template 925), modeless under g_pDlgWnd
    Print,     // voucher print dialog (template 1101), modal
    Frequent,  // frequent-voucher window (template 872), modal
};

// What a runner is given: the window it opens over (null: none, or g_pDlgWnd
// for a modeless one). The answer is the window's result (IDOK, IDCANCEL; for
// a modeless window IDOK when one was opened).
struct CCertificWindowCall
{
    CWnd* pParent = nullptr;
};
using CertificWindowRunner = int (*)(const CCertificWindowCall& call);

MX_API void RegisterCertificWindow(CertificWindow window, CertificWindowRunner runner);
MX_API CertificWindowRunner FindCertificWindow(CertificWindow window);
// Runs the registered window; IDCANCEL (nothing happened) without one.
MX_API int RunCertificWindow(CertificWindow window, const CCertificWindowCall& call = {});

struct CCertificWindowRegistrar
{
    CCertificWindowRegistrar(CertificWindow window, CertificWindowRunner runner) { RegisterCertificWindow(window, runner); }
};
