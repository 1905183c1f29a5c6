// Input contexts on Qt's input method: a window's context is the window
// itself, and cancelling its composition clears the pre-edit text of the
// focused widget inside it and resets the input method.
#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QInputMethodEvent>
#include <QtWidgets/QWidget>

#include "MxImm.h"
#include "UiInt.h"

namespace {
int g_nCancelled = 0;
}

HIMC ImmGetContext(HWND hWnd)
{
    return hWnd && IsWindow(hWnd) ? reinterpret_cast<HIMC>(hWnd) : nullptr;
}

BOOL ImmReleaseContext(HWND, HIMC) { return TRUE; }

BOOL ImmNotifyIME(HIMC hIMC, DWORD dwAction, DWORD dwIndex, DWORD)
{
    HWND h = reinterpret_cast<HWND>(hIMC);
    if (!h || !IsWindow(h) || dwAction != NI_COMPOSITIONSTR)
        return FALSE;
    HWND hFocus = GetFocus();
    const bool bOurs = hFocus && (hFocus == h || IsChild(h, hFocus));
    QWidget* w = bOurs ? mx::ui::WidgetOf(hFocus) : nullptr;
    if (QWidget* f = w ? w->focusWidget() : nullptr)
        w = f;
    switch (dwIndex) {
    case CPS_CANCEL: {
        ++g_nCancelled;
        if (w) {
            QInputMethodEvent clear;  // no pre-edit, nothing committed
            QCoreApplication::sendEvent(w, &clear);
        }
        if (bOurs)
            QGuiApplication::inputMethod()->reset();
        return TRUE;
    }
    case CPS_COMPLETE:
        if (bOurs)
            QGuiApplication::inputMethod()->commit();
        return TRUE;
    default: return FALSE;
    }
}

int ImmCancelledCompositions() { return g_nCancelled; }
