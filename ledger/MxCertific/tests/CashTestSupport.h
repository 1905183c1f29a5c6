// What the cash-flow and sales tests share: the account set of the case's
// engine, logged in, with the grid control loaded; message boxes answered
// and recorded; and a grid driven by the mouse and keys as a user drives it.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseTestSupport.h"
#include "ControlHost.h"
#include "MxGrid.h"
#include "MxLibrary.h"
#include "MxMessageBox.h"
#include "QuadrilleCtrl.h"
#include "SqlTestSupport.h"
#include "UiTestSupport.h"

namespace cashtest {

namespace t = mx::ui::test;
using localsql::EngineKind;

class CCashDbTest : public ::testing::TestWithParam<EngineKind>
{
protected:
    void SetUp() override
    {
        EnsureUiApp();
        ASSERT_NE(LoadLibrary("MxGrid.ocx"), nullptr);
        if (GetParam() == EngineKind::Postgres)
            DBTEST_NEED_POSTGRES();
        ASSERT_TRUE(m_set.Create(GetParam(), basetest::CAccountSet::GatewayFolder())) << m_set.Year().GetErrorInfo();
        ASSERT_NO_FATAL_FAILURE(Fill());
        std::string error;
        ASSERT_TRUE(m_set.LogIn(basetest::CLogIn(), error)) << error;
    }
    void TearDown() override
    {
        t::ClearDialogScripts();
        m_set.LogOut();
    }
    // The case's rows, written before the login opens the set.
    virtual void Fill() {}
    void Exec(const std::string& sql) { ASSERT_EQ(0, m_set.Year().ExecuteSQL(sql.c_str())) << sql; }
    std::string Cell(const std::string& sql) { return m_set.Cell(sql); }
    basetest::CAccountSet m_set;
};

// Every message box answered with OK, its texts kept in order.
class CBoxes
{
public:
    CBoxes() : m_responder([](const CString&) {}) {}
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> v;
        for (const auto& b : m_responder.Boxes())
            v.push_back(b.text.GetString());
        return v;
    }
    const mx::CMessageBoxResponder& Responder() const { return m_responder; }

private:
    mx::CMessageBoxResponder m_responder;
};

// The control behind a dialog's grid.
inline CQuadrilleCtrl* GridOf(CMxGrid& grid) { return static_cast<CQuadrilleCtrl*>(mx::ui::GetControlWindow(grid.m_hWnd)); }

inline CPoint CellCentre(CMxGrid& grid, LONG row, LONG col)
{
    CRect rc;
    GridOf(grid)->GetCellRect(row, col, &rc);
    return rc.CenterPoint();
}

inline void ClickCell(CMxGrid& grid, LONG row, LONG col)
{
    const CPoint at = CellCentre(grid, row, col);
    t::MouseClick(GridOf(grid)->m_hWnd, at.x, at.y);
    mx::ui::PumpMessages();
}

inline void DoubleClickCell(CMxGrid& grid, LONG row, LONG col)
{
    const CPoint at = CellCentre(grid, row, col);
    t::DoubleClick(GridOf(grid)->m_hWnd, at.x, at.y);
    mx::ui::PumpMessages();
}

// Clicks the cell and types the text into it, ended with Enter: the first
// key opens the cell's editor (when the cell takes typing), which has the
// focus for the rest.
inline void TypeIntoCell(CMxGrid& grid, LONG row, LONG col, const char* text)
{
    ClickCell(grid, row, col);
    const std::string s(text);
    t::TypeChars(GridOf(grid)->m_hWnd, s.substr(0, 1).c_str());
    if (s.size() > 1)
        t::TypeChars(::GetFocus(), s.substr(1).c_str());
    if (HWND focus = ::GetFocus())
        t::PressKey(focus, VK_RETURN);
    mx::ui::PumpMessages();
}

inline std::string Joined(const std::vector<std::string>& v)
{
    std::string s;
    for (const std::string& x : v)
        s += (s.empty() ? "" : "|") + x;
    return s;
}

}  // namespace cashtest
