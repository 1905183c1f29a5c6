// Guards against typing on a selected cell that loses what was typed: the
// first key starts the edit with its own character and the next ones follow
// it (a two-character name keeps both), typing over a filled cell replaces
// its text, and BackSpace edits; played as a display delivers the keys.
#include <gtest/gtest.h>

#include "InputTestSupport.h"
#include "RealInput.h"

namespace {

using namespace gridtest;

std::string TypedEditorText(CQuadrilleCtrl& g)
{
    if (!g.m_pEditWnd || !g.m_pEditWnd->IsWindowVisible())
        return "<no edit>";
    CString s;
    g.m_pEditWnd->GetWindowText(s);
    return s.str();
}

TEST(GridTyping, KeysOnASelectedCellStartTheEditAndReplaceTheText)
{
    struct Case
    {
        const char* before;
        const char* typed;
        const char* expect;
    } const cases[] = {
        {"", "张三", "张三"},
        {"", "ab", "ab"},
        {"3000", "3200", "3200"},
        {"李四", "王", "王"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        InputGrid ig(6, 3);
        CQuadrilleCtrl& g = ig.G();
        g.SetCellText(2, 1, c.before);
        ig.Click(2, 1);
        mx::ui::PumpMessages();
        realinput::KeyClicks(c.typed);
        mx::ui::PumpMessages();
        EXPECT_EQ(TypedEditorText(g), c.expect);
        realinput::KeyClick(VK_BACK);
        mx::ui::PumpMessages();
        std::string shorter = c.expect;
        shorter.resize(shorter.size() - ((static_cast<unsigned char>(shorter.back()) >= 0x80) ? 2 : 1));
        EXPECT_EQ(TypedEditorText(g), shorter) << "BackSpace";
        // An input method's commit on the selected cell: the whole text.
        g.EndEdit();
        g.SetCellText(3, 1, c.before);
        ig.Click(3, 1);
        mx::ui::PumpMessages();
        realinput::InputMethodCommit(c.typed);
        mx::ui::PumpMessages();
        EXPECT_EQ(TypedEditorText(g), c.expect) << "committed";
    }
}

}  // namespace
