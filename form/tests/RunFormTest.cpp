// Guards run mode on a whole form: the navigation keys over a 3 x 3 form
// with a merged cell, a cell without input focus and tabs that do not
// repeat (backward keys on the last cell still move), text typed into the
// cells, a SelChanging veto from the event sink, and the form's scripts:
// "Global", "Load", "Click" and cell code calling "Document", RunMxScript's
// error number, and nothing run with TPO_EXECSCRIPT off.
#include <gtest/gtest.h>

#include <algorithm>

#include "CellMaskEdit.h"
#include "Dialog.h"
#include "FormTestSupport.h"
#include "TableLayout.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using formtest::CFormWindow;
namespace t = mx::ui::test;

// CreateForm's 3 x 3 form (A0 .. C2, 90 x 30 cells) with B1 and C1 merged
// into B1; run mode.
struct RunForm
{
    CFormWindow w;
    explicit RunForm(BOOL bRuntime = TRUE)
    {
        CTableLayout& L = w.ctrl->m_layout;
        w.ctrl->SetRuntimeState(FALSE);
        L.CreateForm(3, 3);
        L.m_selection = {Cell("B1"), Cell("C1")};
        EXPECT_TRUE(L.Merge());
        L.ClearWorkLists();
        if (bRuntime)
            w.ctrl->SetRuntimeState(TRUE);
    }
    CTableCell* Cell(const char* name) const { return w.ctrl->FindCell(name); }
    CString Focus() const { return w.ctrl->GetFocusCell() ? w.ctrl->GetFocusCell()->m_sName : CString("-"); }
    void Click(const char* name)
    {
        const CPoint p = CRect(Cell(name)->m_rect).CenterPoint();
        t::MouseClick(w.Hwnd(), p.x + w.ctrl->m_layout.m_nScrollX, p.y + w.ctrl->m_layout.m_nScrollY);
        mx::ui::PumpMessages();
    }
    void Key(UINT vk, UINT held = 0)
    {
        t::HoldKeys(held);
        t::PressKey(w.ctrl->GetMaskEdit()->m_hWnd, vk);
        t::HoldKeys(0);
        mx::ui::PumpMessages();
    }
};

}  // namespace

class RunForm3x3 : public CUiTest
{
protected:
    void TearDown() override
    {
        t::HoldKeys(0);
        CUiTest::TearDown();
    }
};

TEST_F(RunForm3x3, KeysWalkTheFormAndTypedTextStays)
{
    RunForm f;
    ASSERT_NE(f.Cell("B1"), nullptr);
    ASSERT_EQ(f.Cell("C1"), nullptr);  // merged away
    f.Cell("B2")->SetProperty(1, CPI_NOFOCUS);
    f.Click("A0");
    ASSERT_EQ(f.Focus(), "A0");
    struct Step
    {
        UINT vk;
        UINT held;
        const char* typed;  // typed into the cell before the key
        const char* focus;  // focus after the key
        BOOL repeat;        // SetTabRepetition before the key
    };
    const Step steps[] = {
        {VK_TAB, 0, "摘要", "B0", TRUE},
        {VK_TAB, 0, "", "C0", TRUE},
        {VK_TAB, 0, "", "A1", TRUE},  // the end of a row goes on to the next
        {VK_TAB, 0, "", "B1", TRUE},  // the merged cell
        {VK_TAB, 0, "合并", "A2", TRUE},
        {VK_RIGHT, 0, "", "C2", TRUE},  // B2 takes no focus
        {VK_TAB, 0, "", "C2", FALSE},   // the last cell: forward steps stop
        {VK_RIGHT, 0, "", "C2", FALSE},
        {VK_UP, 0, "", "B1", FALSE},    // backward from the last cell: up into the merged cell
        {VK_DOWN, 0, "", "B1", FALSE},  // below is B2 without focus, and nothing beyond it
        {VK_TAB, 0, "", "A2", FALSE},
        {VK_RIGHT, 0, "", "C2", FALSE},
        {VK_TAB, MK_SHIFT, "", "A2", FALSE},  // Shift+Tab from the last cell passes B2 too
        {VK_RIGHT, 0, "", "C2", FALSE},
        {VK_LEFT, 0, "", "A2", FALSE},
        {VK_RIGHT, 0, "", "C2", TRUE},
        {VK_TAB, 0, "", "A0", TRUE},  // repetition: the last cell wraps
        {VK_TAB, MK_SHIFT, "", "C2", TRUE},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(f.Focus().GetString()) + " -> " + s.focus);
        f.w.ctrl->m_bTabRepetition = s.repeat;
        if (*s.typed)
            t::TypeChars(f.w.ctrl->GetMaskEdit()->m_hWnd, s.typed);
        f.Key(s.vk, s.held);
        EXPECT_EQ(f.Focus(), s.focus);
    }
    EXPECT_EQ(f.Cell("A0")->m_sContent, "摘要");
    EXPECT_EQ(f.Cell("B1")->m_sContent, "合并");
    EXPECT_EQ(f.w.ctrl->m_layout.GetNextCell(NCO_UP), "合并");  // C2's neighbour above, the focus unmoved
    EXPECT_EQ(f.Focus(), "C2");
}

TEST_F(RunForm3x3, SelChangingVetoKeepsTheFocusAndItsEditor)
{
    RunForm f;
    f.Click("A0");
    f.w.events.clear();
    f.w.allowSelChange = false;
    f.Key(VK_TAB);
    EXPECT_EQ(f.Focus(), "A0");
    EXPECT_EQ(f.w.events, (std::vector<std::string>{"SelChanging A0,B0,!"}));
    f.Click("C2");  // a click asks the same handler
    EXPECT_EQ(f.Focus(), "A0");
    EXPECT_TRUE(static_cast<CEditCell*>(f.Cell("A0"))->IsEditing());
    f.w.allowSelChange = true;
    f.w.events.clear();
    f.Click("C2");
    EXPECT_EQ(f.Focus(), "C2");
    ASSERT_GE(f.w.events.size(), 2u);
    EXPECT_EQ(f.w.events.front(), "SelChanging A0,C2,?");
    EXPECT_NE(std::find(f.w.events.begin(), f.w.events.end(), "SelChanged A0,C2"), f.w.events.end());
}

class RunScript : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        t::SetDialogScript(131, [this](CWnd* dlg) {
            ++errors;
            static_cast<CDialog*>(dlg)->EndDialog(IDOK);
        });
    }
    int errors = 0;
};

TEST_F(RunScript, FormAndCellCodeReachTheDocument)
{
    RunForm f;
    CTableCtrl& c = *f.w.ctrl;
    c.SetFormCode("Global", "greeting = \"你好\"");
    c.SetFormCode("Load", "Document.SetCellContent(\"A0\", greeting, 0)");
    c.SetFormCode("Click", "Document.SetCellContent(\"C2\", \"表单\", 0)");
    f.Cell("A1")->m_mapCode["Click"] = "s = Document.GetCellContent(\"A1\", 0)\r\ns = s & \"!\"\r\nDocument.SetCellContent(\"B0\", s, 0)";
    f.Cell("A1")->m_sContent = "单元";
    c.InstallFormCode();
    EXPECT_EQ(f.Cell("A0")->m_sContent, "你好");
    f.Click("A1");
    EXPECT_EQ(f.Cell("B0")->m_sContent, "单元!");
    EXPECT_NE(f.Cell("C2")->m_sContent, "表单");  // a cell was clicked, not the form
    t::MouseClick(f.w.Hwnd(), 350, 200);          // outside every cell
    mx::ui::PumpMessages();
    EXPECT_EQ(f.Cell("C2")->m_sContent, "表单");
    EXPECT_EQ(f.w.events.back(), "Click ");

    // Each call starts from the form's "Global" code.
    EXPECT_EQ(c.RunMxScript("Document.SetCellContent(\"B2\", greeting, 0)"), 0);
    EXPECT_EQ(f.Cell("B2")->m_sContent, "你好");
    EXPECT_EQ(errors, 0);
    const int error = c.RunMxScript("x = (1 +");
    EXPECT_NE(error, 0);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(c.RunMxScript("Document.SetCellContent(\"B2\", \"再次\", 0)"), 0);
    EXPECT_EQ(f.Cell("B2")->m_sContent, "再次");
}

TEST_F(RunScript, ExecScriptOffRunsNoFormCode)
{
    RunForm f;
    CTableCtrl& c = *f.w.ctrl;
    c.m_bExecScript = FALSE;
    c.SetFormCode("Load", "Document.SetCellContent(\"A0\", \"load\", 0)");
    c.SetFormCode("Click", "Document.SetCellContent(\"A0\", \"click\", 0)");
    c.InstallFormCode();
    t::MouseClick(f.w.Hwnd(), 350, 200);
    mx::ui::PumpMessages();
    EXPECT_EQ(f.Cell("A0")->m_sContent, "");
    // Cell code keeps running: it belongs to the cell's run-script option.
    f.Cell("A1")->m_mapCode["Click"] = "Document.SetCellContent(\"A0\", \"cell\", 0)";
    f.Click("A1");
    EXPECT_EQ(f.Cell("A0")->m_sContent, "cell");
    EXPECT_EQ(errors, 0);
}
