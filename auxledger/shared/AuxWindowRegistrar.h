// The registration of a book window of the module: the navigator runner
// opening the window (template TWindow::IDD, under the caller's window or
// g_pDlgWnd) on its instance pointer and, unless it takes none, the jump
// writing a jump's conditions into that window (JumpIntoWindow).
#pragma once

#include "AssistantWindows.h"
#include "AuxLedgerFrame.h"
#include "BookWindows.h"
#include "MxbaseGlobals.h"

namespace mx::assistant {

enum class EAuxJump { Taken,
                      None };

// Without ppGlobal the window has no instance pointer: every command opens
// a window of its own, and no jump goes into one.
template <class TWindow, TWindow** ppGlobal = nullptr>
struct CAuxWindowRegistrar
{
    explicit CAuxWindowRegistrar(AssistantWindow window, EAuxJump jump = EAuxJump::Taken)
    {
        RegisterAssistantWindow(window, &Run);
        if (jump == EAuxJump::Taken)
            RegisterAssistantJump(window, &Jump);
    }
    static int Run(const CAssistantWindowCall& c)
    {
        return OpenBookWindow<TWindow>(TWindow::IDD, c.pParent, g_pDlgWnd, ppGlobal);
    }
    static int Jump(const CAssistantJumpCall& c)
    {
        if constexpr (ppGlobal == nullptr)
            return IDCANCEL;
        else
            return JumpIntoWindow(*ppGlobal, TWindow::IDD, c);
    }
};

}  // namespace mx::assistant
