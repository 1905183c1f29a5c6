// Private to the window layer: the frame every modal window of the framework
// runs in (dialogs and property sheets), so that both disable and give back
// their owner the same way.
#pragma once

#include <functional>

#include "Wnd.h"

struct CModalFrame
{
    // What differs between the kinds of modal window; the frame does the rest.
    struct Hooks
    {
        std::function<HWND(HWND hOwner)> create;  // builds the window, hidden; nullptr when it cannot
        std::function<void()> show;               // shows it and runs its test script
        std::function<bool()> ended;              // EndDialog has been called
        std::function<void(HWND h)> destroy;      // destroys the window (and what it owns)
    };

    // The owner of a modal window: its parent, else the main window, else the
    // active one; always the top-level window of it.
    static HWND Owner(CWnd* pParent);

    // Runs pWnd modally: disables the owner while the window lives, creates
    // and shows it, runs its loop until it ends, then enables the owner again,
    // gives it the activation the modal window had, and destroys the window.
    // Answers pWnd's end code, or -1 when the window cannot be created.
    static INT_PTR Run(CWnd* pWnd, CWnd* pParent, const Hooks& hooks);
};
