// Guards the cells' event code: each event runs the focus cell's code in
// the form's engine before the form event, against host objects the
// application added; blank code and the run-script option off run nothing;
// a script error is reported and leaves the cell working.
#include <gtest/gtest.h>

#include <algorithm>

#include "CellMaskEdit.h"
#include "Dialog.h"
#include "FormTestSupport.h"
#include "MxDispArgs.h"
#include "ScriptEngine.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

using formtest::CFormWindow;
namespace t = mx::ui::test;

// The application's object: Note(text) keeps the text beside the form's
// events, so the order of code and events shows.
class CHost : public mx::CDispatchObject
{
public:
    explicit CHost(std::vector<std::string>* pLog) : m_pLog(pLog) {}
    const mx::DispTable* GetDispTable() const override;
    std::vector<std::string>* m_pLog;
};

HRESULT NoteThunk(mx::CDispatchObject& self, mx::DispCall& c)
{
    static_cast<CHost&>(self).m_pLog->push_back("code " + mx::ArgText(c, 0));
    return S_OK;
}

const mx::DispMember kHostMembers[] = {{"Note", 1, DISPATCH_METHOD, VT_EMPTY, &NoteThunk, {VT_BSTR}, 0}};
const mx::DispTable kHostTable = MX_DISP_TABLE(kHostMembers, nullptr);
const mx::DispTable* CHost::GetDispTable() const { return &kHostTable; }

struct ScriptForm
{
    CFormWindow w;
    CHost* host = nullptr;
    std::vector<std::string> errors;
    CEditCell* a = nullptr;
    CEditCell* b = nullptr;
    ScriptForm()
    {
        host = new CHost(&w.events);
        EXPECT_TRUE(w.ctrl->AddObjectToScript("Host", host));
        a = w.AddEdit("A", CRect(10, 10, 200, 40));
        b = w.AddEdit("B", CRect(10, 60, 200, 90));
        w.ctrl->EnterRunMode();
        t::SetDialogScript(131, [this](CWnd* dlg) {
            errors.push_back("error");
            static_cast<CDialog*>(dlg)->EndDialog(IDOK);
        });
    }
    ~ScriptForm() { host->Release(); }
    void Click(CTableCell* c)
    {
        const CPoint p = CRect(c->m_rect).CenterPoint();
        t::MouseClick(w.Hwnd(), p.x, p.y);
        mx::ui::PumpMessages();
    }
    void Key(UINT vk)
    {
        t::PressKey(w.ctrl->GetMaskEdit()->m_hWnd, vk);
        mx::ui::PumpMessages();
    }
};

// Code that notes the event and the cell's content seen by the script
// (while the edit is open, the content is the edit's text).
void NoteAll(CTableCell* c)
{
    for (const char* e : {"SetFocus", "KillFocus", "ValueChanging", "ValueChanged", "Click"})
        c->m_mapCode[e] = CString("s = \"") + e + " \" & Document.GetCellContent(\"" + c->m_sName + "\", 0)\r\nHost.Note(s)";
}

}  // namespace

class CtrlScript : public CUiTest
{
};

TEST_F(CtrlScript, CellCodeRunsBeforeTheFormEvents)
{
    ScriptForm f;
    NoteAll(f.a);
    f.a->m_sContent = "v";
    f.Click(f.a);
    t::TypeChars(f.w.ctrl->GetMaskEdit()->m_hWnd, "w");
    f.Key(VK_TAB);
    const std::vector<std::string> expect = {
        "SelChanging ,A,?",
        "code SetFocus v",
        "SetFocus A",
        "SelChanged ,A",
        "code Click v",
        "Click A",
        "code ValueChanging w",
        "ValueChanging A,v,w,?",
        "code ValueChanged w",
        "ValueChanged A,v,w",
        "SelChanging A,B,?",
        "code KillFocus w",
        "KillFocus A",
        "SetFocus B",
        "SelChanged A,B",
    };
    EXPECT_EQ(f.w.events, expect);
    EXPECT_TRUE(f.errors.empty());
}

TEST_F(CtrlScript, NothingRunsForBlankCodeOrWithTheOptionOff)
{
    ScriptForm f;
    f.a->m_mapCode["Click"] = "  \r\n ";
    f.a->m_mapCode["SetFocus"] = "Host.Note(\"runs\")";
    f.a->SetProperty(0, CPI_RUNSCRIPT);
    f.w.ctrl->SetFormCode("Click", "Host.Note(\"form click\")");
    f.Click(f.a);
    const std::vector<std::string> expect = {"SelChanging ,A,?", "SetFocus A", "SelChanged ,A", "Click A"};
    EXPECT_EQ(f.w.events, expect);
    f.a->SetProperty(1, CPI_RUNSCRIPT);
    EXPECT_EQ(f.a->RunEventCode("Click"), 0);
    // Outside every cell the form's own code runs.
    f.w.events.clear();
    t::MouseClick(f.w.Hwnd(), 300, 250);
    mx::ui::PumpMessages();
    const std::vector<std::string> form = {"code form click", "Click "};
    EXPECT_EQ(f.w.events, form);
    // In design mode no cell code runs.
    f.w.ctrl->m_bRuntime = FALSE;
    EXPECT_EQ(f.a->RunEventCode("SetFocus"), 0);
}

TEST_F(CtrlScript, ScriptErrorLeavesTheCellUsable)
{
    ScriptForm f;
    f.b->m_mapCode["SetFocus"] = "Host.NoSuchMember(1)";
    f.b->m_mapCode["KillFocus"] = "Host.Note(\"after the error\")";
    f.Click(f.b);
    EXPECT_EQ(f.errors.size(), 1u);
    ASSERT_EQ(f.w.ctrl->GetFocusCell(), f.b);
    EXPECT_TRUE(f.b->IsEditing());
    t::TypeChars(f.w.ctrl->GetMaskEdit()->m_hWnd, "ok");
    f.Key(VK_TAB);
    EXPECT_EQ(f.b->m_sContent, "ok");
    EXPECT_EQ(f.w.ctrl->GetFocusCell(), f.a);
    EXPECT_NE(std::find(f.w.events.begin(), f.w.events.end(), "code after the error"), f.w.events.end());
    EXPECT_NE(f.b->RunEventCode("SetFocus"), 0) << "the error's code is the runner's answer";
    EXPECT_EQ(f.errors.size(), 2u);
}
