// Guards against custom colours lost between colour dialogs, a colours file
// of the wrong size taken as colours, and a colours file written through a
// link planted in the shared temporary folder.
#include <unistd.h>

#include <filesystem>

#include "CommonDialogs.h"
#include "CustomColors.h"
#include "MxFile.h"
#include "MxProcess.h"
#include "UiTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Checks the custom colours that colour dialogs share, both in the in-memory table and in the
// Colors.dat file that carries them into a new process. Every test gets an emptied directory as
// TMPDIR, so the file path resolves there and no earlier file is read. The file holds sixteen
// colours of four bytes, 64 bytes in all. The table itself lives as long as the process, so each
// test sets the entries it later compares.
class DesignColors : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        m_dir = TmpDir("colors");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        SetEnvironmentVariable("TMPDIR", m_dir.c_str());
    }
    // The dialog answer and TMPDIR apply to the whole process; left in place, they would reach
    // into later tests.
    void TearDown() override
    {
        mx::ui::test::SetCommonDialogAnswer(nullptr);
        SetEnvironmentVariable("TMPDIR", nullptr);
        CUiTest::TearDown();
    }
    std::string File() const { return m_dir + "/Colors.dat"; }
    std::string m_dir;
};

}  // namespace

TEST_F(DesignColors, CustomColoursOfOneDialogAppearInTheNextAlsoAfterARestart)
{
    EXPECT_EQ(std::string(mxform::CustomColorsFile()), File());
    mx::ui::test::SetCommonDialogAnswer([](CCommonDialog* p) {
        auto* dlg = dynamic_cast<CColorDialog*>(p);
        EXPECT_NE(dlg, nullptr);
        EXPECT_NE(dlg->m_cc.lpCustColors, nullptr);
        // Changes a slot of the table the dialog was given, as a user defining a custom colour
        // would. After OK it must also be in the file.
        dlg->m_cc.lpCustColors[3] = RGB(1, 2, 3);
        dlg->m_cc.rgbResult = RGB(9, 8, 7);
        return static_cast<INT_PTR>(IDOK);
    });
    COLORREF c = 0;
    ASSERT_TRUE(mxform::ChooseSharedColor(nullptr, c));
    EXPECT_EQ(c, RGB(9, 8, 7));
    ASSERT_EQ(fs::file_size(File()), 64u);

    mxform::CustomColors()[3] = 0;  // as a new process starts
    COLORREF seen = 0;
    mx::ui::test::SetCommonDialogAnswer([&](CCommonDialog* p) {
        // Slot 3 was zeroed in memory, so the colour can only appear here if the file was read
        // before the dialog was shown.
        seen = dynamic_cast<CColorDialog*>(p)->m_cc.lpCustColors[3];
        return static_cast<INT_PTR>(IDCANCEL);
    });
    EXPECT_FALSE(mxform::ChooseSharedColor(nullptr, c));
    EXPECT_EQ(seen, RGB(1, 2, 3));
    EXPECT_EQ(c, RGB(9, 8, 7));  // Cancel changes nothing
}

TEST_F(DesignColors, FileOfAnotherSizeLeavesTheTable)
{
    // Empty, one byte short, one byte over and twice the 64 bytes. The 0x7f filling differs from
    // the colour in slot 0, so even a partly loaded file would show.
    for (size_t size : {0u, 63u, 65u, 128u}) {
        SCOPED_TRACE(size);
        mxform::CustomColors()[0] = RGB(10, 20, 30);
        ASSERT_TRUE(mx::WriteFile(File().c_str(), std::string(size, '\x7f')));
        mxform::ReadCustomColors();
        EXPECT_EQ(mxform::CustomColors()[0], RGB(10, 20, 30));
    }
    fs::remove(File());
    mxform::ReadCustomColors();  // missing: unchanged too
    EXPECT_EQ(mxform::CustomColors()[0], RGB(10, 20, 30));
}

TEST_F(DesignColors, WriteReplacesALinkAndNeverWritesThroughIt)
{
    const std::string victim = m_dir + "/victim.txt";
    ASSERT_TRUE(mx::WriteFile(victim.c_str(), "keep me"));
    // The link sits where the colours file belongs. Afterwards the path must be a plain file of
    // its own and the link's target must still hold its text.
    fs::create_symlink(victim, File());
    mxform::CustomColors()[15] = RGB(0xAB, 0xCD, 0xEF);
    mxform::WriteCustomColors();
    std::string back;
    ASSERT_TRUE(mx::ReadFile(victim.c_str(), back));
    EXPECT_EQ(back, "keep me");
    EXPECT_FALSE(fs::is_symlink(File()));
    ASSERT_TRUE(mx::ReadFile(File().c_str(), back));
    ASSERT_EQ(back.size(), 64u);
    // Slot 15 starts at byte 15 x 4 = 60, so RGB(0xAB, 0xCD, 0xEF) lies there as AB CD EF 00.
    EXPECT_EQ(static_cast<unsigned char>(back[60]), 0xAB);  // little-endian COLORREF
    EXPECT_EQ(static_cast<unsigned char>(back[62]), 0xEF);
    EXPECT_EQ(back[63], 0);
}
