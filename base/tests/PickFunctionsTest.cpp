// Guards the exported pick functions as a program that loads the base module
// by name uses them with the module's globals unset: a name not exported,
// a dialog that still reaches for g_pDB, a wrong result text or value for a
// choice, a refusal or a cancel.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "BaseDbTest.h"
#include "MqCwDB.h"
#include "MxLibrary.h"
#include "MxbaseGlobals.h"
#include "PickEditors.h"
#include "PickFunctions.h"
#include "SqlTestSupport.h"
#include "TreePickDlg.h"
#include "UiApp.h"
#include "UiTest.h"

namespace {

namespace t = mx::ui::test;

class PickFunctionsTest : public basedbtest::CLoggedInTest
{
protected:
    PickFunctionsTest() { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        char* data = g_lpszMqZwDBName;
        char* set = g_lpszMqZwSetName;
        m_pData = g_pDB->GetSpecSQLDB(data);
        m_pSet = g_pDB->GetSpecSQLDB(set);
        m_lAccount = g_lAccountId;
        ASSERT_NE(m_pData, nullptr);
        ASSERT_NE(m_pSet, nullptr);
        // As the payroll program: the module's globals are not set up.
        m_saved = {g_pDB, g_lpszMqZwDBName, g_lpszMqZwSetName, g_lpszAppRootPath, g_lAccountId};
        g_pDB = nullptr;
        g_lpszMqZwDBName = g_lpszMqZwSetName = g_lpszAppRootPath = nullptr;
        g_lAccountId = 0;
        // The directories the module installs as edit windows are set aside:
        // the cases check the pickers alone.
        m_dept = SetPickEditor(PickEditorKind::Department, nullptr);
        m_person = SetPickEditor(PickEditorKind::Person, nullptr);
    }
    void TearDownSet() override
    {
        g_pDB = m_saved.db;
        g_lpszMqZwDBName = m_saved.data;
        g_lpszMqZwSetName = m_saved.set;
        g_lpszAppRootPath = m_saved.root;
        g_lAccountId = m_saved.account;
        SetPickEditor(PickEditorKind::Department, m_dept);
        SetPickEditor(PickEditorKind::Person, m_person);
        t::ClearDialogScripts();
    }
    PickEditor m_dept = nullptr, m_person = nullptr;
    struct Saved
    {
        CMqCwDB* db;
        char *data, *set, *root;
        LONG account;
    } m_saved{};
    CSQLDB* m_pData = nullptr;
    CSQLDB* m_pSet = nullptr;
    LONG m_lAccount = 0;
};

// What the script does in the picker: pick the item with the text ("" none,
// then "确定"), or cancel (nullptr).
void Script(UINT idd, const char* refused, const char* text)
{
    t::SetDialogScript(idd, [idd, refused, text](CWnd* w) {
        auto* d = static_cast<CTreePickDlg*>(w);
        EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(w->m_hWnd, idd == 987 ? 8044 : 8003))) << "no edit window";
        for (const char* pick : {refused, text}) {
            if (!pick)
                continue;
            if (*pick) {
                HTREEITEM item = d->m_tree.FindMatchItem(pick);
                ASSERT_NE(item, nullptr) << pick;
                d->m_tree.SelectItem(item);
            } else {
                d->m_tree.SelectItem(nullptr);
            }
            t::Click(::GetDlgItem(w->m_hWnd, idd == 987 ? 8049 : IDOK));
        }
        if (!text && ::IsWindow(w->m_hWnd))
            t::Click(::GetDlgItem(w->m_hWnd, IDCANCEL));
    });
}

TEST_P(PickFunctionsTest, LoadedByNameTheyWorkOnTheCallersConnections)
{
    HMODULE lib = LoadLibrary("Mxbase.dll");
    ASSERT_NE(lib, nullptr);
    auto object = reinterpret_cast<ObjectReferenceDlgFn>(GetProcAddress(lib, "ObjectReferenceDlg"));
    auto dept = reinterpret_cast<DeptDlgFn>(GetProcAddress(lib, "DeptReferenceDlg"));
    auto directory = reinterpret_cast<DeptDlgFn>(GetProcAddress(lib, "DeptDlg"));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(dept, nullptr);
    ASSERT_NE(directory, nullptr);

    struct Case
    {
        const char* what;
        UINT idd;
        const char* refused;  // picked first and refused (a box answered)
        const char* text;     // picked, "" for none, nullptr to cancel
        std::function<CString(CSQLDB*, CSQLDB*, LONG)> call;
        std::string want;
    };
    const Case cases[] = {
        {"account detail", 987, "1002 银行存款", "1001 库存现金", object, "库存现金(1001)"},
        {"account cancelled", 987, nullptr, nullptr, object, ""},
        {"any account", 987, nullptr, "1002 银行存款", ObjectReferenceDlg0, "银行存款(1002)"},
        {"department id", 974, nullptr, "0201|华东组",
         [dept](CSQLDB* a, CSQLDB* b, LONG c) { return CString(std::to_string(dept(a, b, c)).c_str()); }, "3"},
        {"department none selected", 974, nullptr, "",
         [dept](CSQLDB* a, CSQLDB* b, LONG c) { return CString(std::to_string(dept(a, b, c)).c_str()); }, "-1"},
        {"department cancelled", 974, nullptr, nullptr,
         [dept](CSQLDB* a, CSQLDB* b, LONG c) { return CString(std::to_string(dept(a, b, c)).c_str()); }, "-1"},
        {"department name", 974, nullptr, "02|销售部", DeptReferenceDlgEx, "销售部"},
        {"department text", 974, nullptr, "02|销售部", DeptReferenceDlgEx2, "02|销售部"},
        {"department text cancelled", 974, nullptr, nullptr, DeptReferenceDlgEx2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (c.refused)
            boxes.Push(IDOK);
        Script(c.idd, c.refused, c.text);
        const CString got = c.call(m_pData, m_pSet, m_lAccount);
        EXPECT_EQ(std::string(got.GetString()), c.want);
        if (c.refused) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_STREQ(boxes.Boxes()[0].text, "请选择明细科目!");
        }
        t::ClearDialogScripts();
    }

    // The department directory comes from its installed opener, on the
    // caller's connections.
    EXPECT_EQ(directory(m_pData, m_pSet, m_lAccount), -1);
    static CPickEditContext s_seen;
    SetPickEditor(PickEditorKind::Department, [](const CPickEditContext& context) -> INT_PTR {
        s_seen = context;
        return IDOK;
    });
    EXPECT_EQ(directory(m_pData, m_pSet, m_lAccount), IDOK);
    EXPECT_EQ(s_seen.pDataDB, m_pData);
    EXPECT_EQ(s_seen.pSetDB, m_pSet);
    EXPECT_EQ(s_seen.lAccountId, m_lAccount);
    EXPECT_TRUE(s_seen.bOwnConnections);
    EXPECT_EQ(g_pDB, nullptr);
}

DBTEST_ENGINES(PickFunctionsTest);

}  // namespace
