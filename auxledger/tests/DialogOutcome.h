// A condition or find dialog's OK as the user meets it: the script fills the
// dialog in and clicks OK; with a refusal expected, OK must say it once and
// leave the dialog open (the script then cancels it), else OK must close it
// without a word.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "Dialog.h"
#include "MxMessageBox.h"
#include "UiTest.h"

namespace auxtest {

// Runs dlg (of template nTemplate) with fill and OK; message is the refusal
// expected ("" none).
template <class TDialog>
void ExpectOkOutcome(TDialog& dlg, UINT nTemplate, const std::function<void(CWnd*)>& fill, const char* message)
{
    namespace t = mx::ui::test;
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    bool stayed = false;
    t::SetDialogScript(nTemplate, [&](CWnd* d) {
        fill(d);
        if (*message)
            boxes.Push(IDOK);
        t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        if (*message) {
            stayed = ::IsWindowVisible(d->m_hWnd) != FALSE;
            static_cast<CDialog*>(d)->EndDialog(IDCANCEL);
        }
    });
    const INT_PTR r = dlg.DoModal();
    t::ClearDialogScripts();
    if (*message) {
        EXPECT_TRUE(stayed);
        EXPECT_EQ(IDCANCEL, r);
        ASSERT_EQ(1u, boxes.Boxes().size());
        EXPECT_STREQ(message, boxes.Boxes()[0].text.GetString());
    } else {
        EXPECT_EQ(IDOK, r);
        EXPECT_TRUE(boxes.Boxes().empty());
    }
}

}  // namespace auxtest
