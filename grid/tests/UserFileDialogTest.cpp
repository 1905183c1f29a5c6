// Guards the grid's file dialog with preview: the chooser placed in the
// template with the preview group beside it, the preview following the
// selection (picture, text, the icon when the preview is off or the file
// cannot be read) and the chosen path coming back only on acceptance.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "CommonDialogs.h"
#include "Controls.h"
#include "PreviewPictures.h"
#include "UiTest.h"
#include "UiTestSupport.h"
#include "UserFileDialog.h"

namespace {

using namespace mx::ui::test;

// Drives the preview dialog through scripts that run while DoModal blocks: they select files,
// click the preview box and end the dialog by accepting or by Escape. What the first script
// observes is stored in a local struct and checked after DoModal returns. The scripts capture
// locals of the test body by reference, and those are gone by TearDown, so the scripts are cleared
// there before the base class cleans up.
class UserFileDialogTest : public CUiTest
{
protected:
    void TearDown() override
    {
        ClearDialogScripts();
        CUiTest::TearDown();
    }
    static bool Visible(CWnd* pDlg, int id) { return ::IsWindowVisible(::GetDlgItem(pDlg->m_hWnd, id)) != FALSE; }
};

TEST_F(UserFileDialogTest, PreviewFollowsTheSelectionAndTheBox)
{
    const std::string jpeg = JpegFile("ufd-photo.jpg", 400, 200);
    const std::string text = TmpPath("ufd-notes.txt");
    // The length is explicit because the text holds a zero byte: 9 bytes up to the newline, the
    // zero and 4 letters make 14. Without it the string would end after 9. The temporary stream
    // closes at the end of the statement, so the file is complete before the dialog reads it.
    std::ofstream(text, std::ios::binary) << std::string("line one\n\0zero", 14);
    // This path is only named; no file is written there.
    const std::string missing = TmpPath("ufd-none.txt");

    // All flags start false, so a script that never runs fails the checks below.
    struct Seen
    {
        bool bPictureShown = false, bIconHiddenForPicture = false, bCentredOnScreen = false;
        bool bTextShown = false, bTextDotted = false, bIconWhenOff = false, bIconHasImage = false;
        bool bIconForMissing = false, bGroupRightOfChooser = false;
    } seen;
    SetDialogScript(CUserFileDialog::IDD, [&](CWnd* pDlg) {
        auto* dlg = static_cast<CUserFileDialog*>(pDlg);
        EXPECT_EQ(BST_CHECKED, dlg->IsDlgButtonChecked(CUserFileDialog::IDC_USE_PREVIEW));
        CRect rcGroup, rcDlg;
        dlg->GetDlgItem(CUserFileDialog::IDC_PREVIEW_GROUP)->GetWindowRect(&rcGroup);
        dlg->GetWindowRect(&rcDlg);
        // Both rectangles are in screen coordinates, so the difference does not depend on where
        // the dialog stands.
        seen.bGroupRightOfChooser = rcGroup.left - rcDlg.left > 400;  // moved right by the chooser's growth

        FileDialogSelect(dlg->m_hWnd, jpeg.c_str());
        seen.bPictureShown = dlg->PreviewWnd().IsWindowVisible() && dlg->PreviewWnd().HasPicture();
        seen.bIconHiddenForPicture = !Visible(dlg, CUserFileDialog::IDC_ICON);
        RenderToPng(dlg->m_hWnd, (OutputFolder() + "/UserFileDialog.png").c_str());

        FileDialogSelect(dlg->m_hWnd, text.c_str());
        // Text and pictures share one preview window; only HasPicture tells them apart.
        seen.bTextShown = dlg->PreviewWnd().IsWindowVisible() && !dlg->PreviewWnd().HasPicture();
        // The zero byte shows as a dot while the line break is kept.
        seen.bTextDotted = std::string(dlg->PreviewWnd().GetText()) == "line one\n.zero";

        Click(::GetDlgItem(dlg->m_hWnd, CUserFileDialog::IDC_USE_PREVIEW));
        seen.bIconWhenOff = !dlg->PreviewWnd().IsWindowVisible() && Visible(dlg, CUserFileDialog::IDC_ICON);
        // The 1 is IMAGE_ICON; the reply is the icon's handle, or 0 when none is set.
        seen.bIconHasImage =
            ::SendMessage(::GetDlgItem(dlg->m_hWnd, CUserFileDialog::IDC_ICON), STM_GETIMAGE, 1, 0) != 0;

        // The preview is switched on again first; otherwise the icon would show because of the box
        // and not because of the missing file.
        Click(::GetDlgItem(dlg->m_hWnd, CUserFileDialog::IDC_USE_PREVIEW));
        FileDialogSelect(dlg->m_hWnd, missing.c_str());
        seen.bIconForMissing = !dlg->PreviewWnd().IsWindowVisible() && Visible(dlg, CUserFileDialog::IDC_ICON);

        // The dialog is opened with OFN_FILEMUSTEXIST, so an existing file is selected again
        // before accepting.
        FileDialogSelect(dlg->m_hWnd, jpeg.c_str());
        FileDialogAccept(dlg->m_hWnd);
    });
    CUserFileDialog dlg(TRUE, "jpg", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "图片(*.jpg)|*.jpg|所有文件(*.*)|*.*||");
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_STREQ(jpeg.c_str(), dlg.GetPathName());
    EXPECT_TRUE(seen.bGroupRightOfChooser);
    EXPECT_TRUE(seen.bPictureShown);
    EXPECT_TRUE(seen.bIconHiddenForPicture);
    EXPECT_TRUE(seen.bTextShown);
    EXPECT_TRUE(seen.bTextDotted);
    EXPECT_TRUE(seen.bIconWhenOff);
    EXPECT_TRUE(seen.bIconHasImage);
    EXPECT_TRUE(seen.bIconForMissing);
}

TEST_F(UserFileDialogTest, CancelGivesNoPath)
{
    const std::string jpeg = JpegFile("ufd-cancel.jpg", 40, 20);
    // A file is selected before Escape, so the empty result shows that a selection alone is not
    // taken as the choice.
    SetDialogScript(CUserFileDialog::IDD, [&](CWnd* pDlg) {
        FileDialogSelect(pDlg->m_hWnd, jpeg.c_str());
        PressKey(pDlg->m_hWnd, VK_ESCAPE);
    });
    CUserFileDialog dlg(TRUE);
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_TRUE(dlg.m_chosen.empty());
}

}  // namespace
