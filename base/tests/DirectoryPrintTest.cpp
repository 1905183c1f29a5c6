// Guards the directories' printed lists against a layout whose table or
// columns reach SQL unchecked, persons joined on the wrong department key,
// print and preview of one department that differ, and units without a
// class left off the list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "BaseCommands.h"
#include "BaseDbTest.h"
#include "BranchMDirectoryDlg.h"
#include "CommonDialogs.h"
#include "GetData.h"
#include "MxbaseGlobals.h"
#include "PersonCDirectoryDlg.h"
#include "PrintRangeDlg.h"
#include "Preview.h"
#include "Report.h"
#include "RptPdfText.h"
#include "SqlTestSupport.h"
#include "UiApp.h"
#include "UiTest.h"
#include "UnitComeDirectoryDlg.h"
#include "qp.h"

namespace {

namespace t = mx::ui::test;

class DirectoryPrintTest : public basedbtest::CLoggedInTest
{
protected:
    DirectoryPrintTest() { mx::ui::InitApplication(); }
    void SetUpSet() override
    {
        ::setenv("MX_PRINT_FOLDER", (t::OutputFolder() + "/print").c_str(), 1);
        IsShowPrintDlg(0);
        t::SetCommonDialogAnswer([](CCommonDialog*) -> INT_PTR { return IDOK; });
        Exec("UPDATE zAccountM SET lPerson = 3");
        CGetData::LoadzAccountMMemoryMapTable(g_lpszMqZwDBName);
    }
    void TearDownSet() override
    {
        t::ClearDialogScripts();
        t::SetCommonDialogAnswer(nullptr);
    }

    // The text of the list printed by the command (preview: printed from the
    // preview window), "" when nothing was printed.
    std::string Printed(CWnd* dlg, UINT command)
    {
        const std::string before = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
        t::SetDialogScript(IDD_RPT_PREVIEW, [](CWnd* p) {
            p->SendMessage(WM_COMMAND, ID_RPT_PRINT);
            p->SendMessage(WM_COMMAND, ID_RPT_CLOSE);
        });
        dlg->SendMessage(WM_COMMAND, command);
        const std::string now = mx::qp::LastPrintFile() ? mx::qp::LastPrintFile() : "";
        if (now.empty() || now == before)
            return "";
        std::string all;
        for (const std::string& page : rpttest::PdfPages(now))
            all += page;
        return all;
    }
    // Answers the range question with all (0) or the current (1) choice.
    void Range(UINT nTemplate, UINT nCurrentId, int range)
    {
        t::SetDialogScript(nTemplate, [=](CWnd* r) {
            if (range)
                t::Click(::GetDlgItem(r->m_hWnd, static_cast<int>(nCurrentId)));
            t::Click(::GetDlgItem(r->m_hWnd, IDOK));
        });
    }
    template <class Dlg>
    void Run(Dlg& dlg, const std::function<void(Dlg&)>& script)
    {
        t::SetDialogScript(Dlg::IDD, [&](CWnd* d) {
            script(dlg);
            d->SendMessage(WM_COMMAND, ID_MXCMD_EXIT);
        });
        EXPECT_EQ(IDOK, dlg.DoModal());
    }
};

bool Has(const std::string& text, const char* what) { return text.find(what) != std::string::npos; }

HTREEITEM Starting(CTreeCtrl& tree, const char* prefix, HTREEITEM h = nullptr)
{
    for (h = h ? h : tree.GetRootItem(); h; h = tree.GetNextSiblingItem(h)) {
        if (tree.GetItemText(h).Find(prefix) == 0)
            return h;
        if (HTREEITEM c = tree.GetChildItem(h))
            if (HTREEITEM f = Starting(tree, prefix, c))
                return f;
    }
    return nullptr;
}

// Layout 1 prints the departments; a layout naming a table or a column the
// account set does not have prints nothing and runs nothing.
TEST_P(DirectoryPrintTest, DepartmentListFollowsACheckedLayout)
{
    struct Case
    {
        const char* layout;  // statement applied to the layout, "" none
        bool printed;
    };
    const Case cases[] = {
        {"", true},
        {"UPDATE ZWPrintSub SET sFiled = 'sMemo;DELETE FROM Person' WHERE lTieId = 1 AND sFiled = "
         "'sMemo'",
         false},
        {"UPDATE ZWPrintMain SET sTable = 'Person; DELETE FROM Person' WHERE lId = 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        if (*c.layout)
            Exec(c.layout);
        mx::CMessageBoxResponder boxes(basedbtest::Fail());
        if (!c.printed)
            boxes.Push(IDOK);
        CBranchMDirectoryDlg dlg;
        std::string text;
        Run<CBranchMDirectoryDlg>(dlg, [&](CBranchMDirectoryDlg& d) { text = Printed(&d, ID_MXCMD_PRINT); });
        if (c.printed) {
            for (const char* want : {"部门目录", "部门编号", "部门名称", "01", "行政部", "0201", "华东组"})
                EXPECT_TRUE(Has(text, want)) << want << "\n"
                                             << text;
        } else {
            EXPECT_EQ("", text);
            ASSERT_EQ(1u, boxes.Boxes().size());
        }
        EXPECT_EQ("2", m_set.Cell("SELECT COUNT(*) FROM Person"));
    }
}

// Persons join their department by lDeptId; the current department takes
// its direct sub-departments, printed and previewed alike.
TEST_P(DirectoryPrintTest, PersonListByDepartment)
{
    // lId and lDeptId differ for the new department: a join on Dept.lId
    // would list 王五 under the wrong department.
    Exec("INSERT INTO Dept (lId, lDeptId, sDeptId, sDeptName, sMemo, lLinkId) VALUES (10, 12, '03', '财务部', '', 0)");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (3, 3, '003', '王五', 3, '')");
    Exec("INSERT INTO Person (lId, lPersonId, sPersonId, sName, lDeptId, sMemo) VALUES (4, 4, '004', '赵六', 12, '')");
    struct Case
    {
        int range;
        UINT command;
        const char* shown;   // names printed
        const char* hidden;  // names not printed
    };
    const Case cases[] = {
        {0, ID_MXCMD_PRINT, "张三|李四|王五|赵六", ""},
        {1, ID_MXCMD_PRINT, "李四|王五", "张三|赵六"},
        {1, ID_MXCMD_PREVIEW, "李四|王五", "张三|赵六"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range * 10 + static_cast<int>(c.command - ID_MXCMD_PRINT));
        Range(CPrintRangeDlg::IDD, 8324, c.range);
        CPersonCDirectoryDlg dlg;
        std::string text;
        Run<CPersonCDirectoryDlg>(dlg, [&](CPersonCDirectoryDlg& d) {
            d.m_tree.SelectItem(Starting(d.m_tree, "销售部("));
            text = Printed(&d, c.command);
        });
        EXPECT_TRUE(Has(text, "个人目录")) << text;
        std::string names = c.shown;
        for (size_t at = 0; at < names.size();) {
            const size_t bar = names.find('|', at);
            const std::string n = names.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
            EXPECT_TRUE(Has(text, n.c_str())) << n << "\n"
                                              << text;
            at = bar == std::string::npos ? names.size() : bar + 1;
        }
        names = c.hidden;
        for (size_t at = 0; at < names.size();) {
            const size_t bar = names.find('|', at);
            const std::string n = names.substr(at, bar == std::string::npos ? std::string::npos : bar - at);
            EXPECT_FALSE(Has(text, n.c_str())) << n << "\n"
                                               << text;
            at = bar == std::string::npos ? names.size() : bar + 1;
        }
        if (c.shown == std::string("张三|李四|王五|赵六")) {
            EXPECT_TRUE(Has(text, "财务部"));
        }
    }
}

// Units without a class print under "其它"; the current class is one class.
TEST_P(DirectoryPrintTest, UnitListKeepsUnitsWithoutAClass)
{
    Exec("INSERT INTO Enter (lId, lClassId, lEnterId, sEnterId, sEnterName, lCredit) VALUES (9, 0, 9, '009', "
         "'散户', 0)");
    struct Case
    {
        int range;
        const char* selected;  // class item
        const char* shown;
        const char* hidden;
    };
    const Case cases[] = {
        {0, "客户", "散户", ""},
        {1, "其它", "散户", "东方公司"},
        {1, "供应商", "北方工厂", "散户"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        Range(CUnitPrintRangeDlg::IDD, IDC_UNITRANGE_CURRENT, c.range);
        CUnitComeDirectoryDlg dlg;
        std::string text;
        Run<CUnitComeDirectoryDlg>(dlg, [&](CUnitComeDirectoryDlg& d) {
            d.m_tree.SelectItem(Starting(d.m_tree, c.selected));
            text = Printed(&d, ID_MXCMD_PRINT);
        });
        EXPECT_TRUE(Has(text, "单位目录")) << text;
        EXPECT_TRUE(Has(text, c.shown)) << text;
        if (*c.hidden) {
            EXPECT_FALSE(Has(text, c.hidden)) << text;
        }
        if (c.range == 0) {
            for (const char* want : {"其它", "东方公司", "北方工厂", "客户", "供应商"})
                EXPECT_TRUE(Has(text, want)) << want;
        }
    }
}

DBTEST_ENGINES(DirectoryPrintTest);

}  // namespace
