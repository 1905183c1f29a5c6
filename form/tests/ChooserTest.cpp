// Guards against a control chooser that lists classes a form may not host,
// shows the wrong library, loads libraries from outside the program folder,
// or stops registering after one bad file.
#include <filesystem>

#include "CommonDialogs.h"
#include "FormDesignRes.h"
#include "MxDispatch.h"
#include "MxLibrary.h"
#include "MxPath.h"
#include "SpecSheet.h"
#include "UiTestSupport.h"

namespace fs = std::filesystem;
namespace t = mx::ui::test;

namespace {

constexpr const char* kPlaneClsid = "{6C1E0000-0000-4000-8000-00000000C0DE}";
constexpr const char* kOffListClsid = "{6C1E0000-0000-4000-8000-00000000BAD0}";

// Yields no object, yet the class is still expected in the list. What counts is where this
// function lies: the path shown for the class is that of the module holding it.
IDispatch* MakeNothing() { return nullptr; }

// Keeps the list's own order, so comparing the result checks the order of the entries as well as
// their texts.
std::vector<std::string> ListTexts(CListBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.GetCount(); ++i) {
        CString s;
        list.GetText(i, s);
        out.push_back(s.GetString());
    }
    return out;
}

std::string Bin(const char* file) { return std::string(mx::ProgramFolder()) + "/" + file; }

class Chooser : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        mx::RegisterClassFactory(kPlaneClsid, "PlaneEditor.LEdit.1", MakeNothing);
        // Registered just like the class above, but its entry must not turn up in the list.
        mx::RegisterClassFactory(kOffListClsid, "Other.Control.1", MakeNothing);
    }
    void TearDown() override
    {
        // The answer set by Browse stays in place after that call, so it is taken away here before
        // the next test.
        t::SetCommonDialogAnswer(nullptr);
        mx::UnregisterClassFactory(kPlaneClsid);
        mx::UnregisterClassFactory(kOffListClsid);
        CUiTest::TearDown();
    }
    // Runs the chooser in a special sheet and hands its page to fn.
    void Run(const std::function<void(CNormalComponent& page, CWnd* sheet)>& fn)
    {
        CSpecSheet sheet(IDS_SPEC_SHEET);
        sheet.AddPage(&sheet.m_pageComponent);
        // The value the page starts with; it comes back in m_chosen when no class gets chosen.
        sheet.m_pageComponent.m_sProgID = "ATTREDITOR.PropEditorCtrl.1";
        // Set before DoModal, which runs it. The references it captures stay valid because the
        // sheet and fn outlive the modal loop.
        t::SetDialogScript("CSpecSheet", [&](CWnd* d) {
            fn(sheet.m_pageComponent, d);
            // An ASSERT that fails inside fn leaves fn alone, so OK is still clicked and the modal
            // loop ends.
            t::Click(::GetDlgItem(d->m_hWnd, IDOK));
        });
        EXPECT_EQ(sheet.DoModal(), IDOK);
        m_chosen = sheet.m_pageComponent.m_sProgID.GetString();
    }
    // Browse answered with the given files.
    void Browse(CNormalComponent& page, std::vector<std::string> files)
    {
        // Holds its own copy of the file names, since the answer outlives this call's parameters.
        t::SetCommonDialogAnswer([files](CCommonDialog* p) {
            auto* dlg = dynamic_cast<CFileDialog*>(p);
            EXPECT_NE(dlg, nullptr);
            EXPECT_STREQ(dlg->m_ofn.lpstrInitialDir, mx::ProgramFolder().GetString());
            EXPECT_TRUE(dlg->m_ofn.Flags & OFN_ALLOWMULTISELECT);
            dlg->m_chosen.clear();
            for (const std::string& f : files)
                dlg->m_chosen.emplace_back(f.c_str());
            return static_cast<INT_PTR>(IDOK);
        });
        t::Click(::GetDlgItem(page.m_hWnd, IDC_COMP_BROWSE));
    }
    std::string m_chosen;
};

}  // namespace

TEST_F(Chooser, ListsOnlyAllowListedClassesAndShowsTheirLibrary)
{
    Run([&](CNormalComponent& page, CWnd*) {
        EXPECT_EQ(ListTexts(page.m_list), std::vector<std::string>{"PlaneEditor"});
        t::SelectItem(page.m_list.m_hWnd, 0);
        EXPECT_EQ(ItemText(&page, IDC_COMP_GROUP), "PlaneEditor");
        // The class's factory is this test program's code.
        char self[4096] = {};
        // A null module means the running program's own file, which is where MakeNothing was
        // linked.
        GetModuleFileName(nullptr, self, sizeof self);
        EXPECT_EQ(ItemText(&page, IDC_COMP_PATH), self);
    });
    EXPECT_EQ(m_chosen, "PlaneEditor.LEdit.1");
}

TEST_F(Chooser, BrowseRegistersAProgramFolderControlLibrary)
{
    ASSERT_TRUE(fs::exists(Bin("libMxGrid.so")));
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    Run([&](CNormalComponent& page, CWnd*) {
        Browse(page, {Bin("libMxGrid.so")});
        EXPECT_EQ(ListTexts(page.m_list), (std::vector<std::string>{"MxGrid", "PlaneEditor"}));
        CString sel;
        ASSERT_GE(page.m_list.GetCurSel(), 0);
        page.m_list.GetText(page.m_list.GetCurSel(), sel);
        EXPECT_STREQ(sel, "MxGrid");
        EXPECT_EQ(ItemText(&page, IDC_COMP_PATH), "");  // selecting by registering changes no path
        Browse(page, {Bin("libMxGrid.so")});            // already there: selected, nothing added
        EXPECT_EQ(page.m_list.GetCount(), 2);
        // MxGrid is already selected at row 0 with an empty path. Going to row 1 and back makes it
        // a fresh selection, and that fills in the path.
        t::SelectItem(page.m_list.m_hWnd, 1);
        t::SelectItem(page.m_list.m_hWnd, 0);
        EXPECT_EQ(fs::path(ItemText(&page, IDC_COMP_PATH)).filename(), "libMxGrid.so");
    });
    EXPECT_EQ(m_chosen, "MxGrid.MxGridCtrl.5");
}

TEST_F(Chooser, RefusesOtherFilesWithTheirPathAndGoesOnWithTheNext)
{
    // A copy of the very library the Browse test accepts, under the same name, so just its folder
    // can be the ground for refusing it.
    const std::string outside = TmpPath("libMxGrid.so");
    fs::copy_file(Bin("libMxGrid.so"), outside, fs::copy_options::overwrite_existing);
    mx::CMessageBoxResponder boxes([](const CString& p) { ADD_FAILURE() << p.GetString(); });
    // One answer for each of the three refused files; the good library must bring up no box.
    for (int i = 0; i < 3; ++i)
        boxes.Push(IDOK);
    Run([&](CNormalComponent& page, CWnd*) {
        // The good library stands third: its entry shows that the run went on after two refusals,
        // and the last file's box that it went on after a success.
        Browse(page, {Bin("libPlatformCore.so"), outside, Bin("libMxGrid.so"), Bin("无此控件.so")});
        EXPECT_EQ(ListTexts(page.m_list), (std::vector<std::string>{"MxGrid", "PlaneEditor"}));
    });
    // Stops here on another count, as the loop below indexes three boxes.
    ASSERT_EQ(boxes.Boxes().size(), 3u);
    const std::string refused[] = {Bin("libPlatformCore.so"), outside, Bin("无此控件.so")};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes.Boxes()[i].text.GetString(), refused[i] + " 不是Activex 控件！");
        EXPECT_STREQ(boxes.Boxes()[i].caption, "不能装载控件！");
        // The low four bits hold the button set; the icon bits are left out of the comparison.
        EXPECT_EQ(boxes.Boxes()[i].nType & 0x0F, static_cast<UINT>(MB_OK));
    }
    EXPECT_EQ(m_chosen, "ATTREDITOR.PropEditorCtrl.1");  // no new choice: the cell's own stays
}
