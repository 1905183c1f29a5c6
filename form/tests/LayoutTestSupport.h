// A windowless form control for the layout tests, a new form, lookups by
// name, and a cell-list snapshot writer for undo when the library has no
// snapshot stream registered.
#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "FormArchive.h"
#include "LayoutSnapshot.h"
#include "MxMessageBox.h"
#include "TableCell.h"
#include "TableCtrl.h"
#include "UiTestSupport.h"

// Fixture and helpers that drive a table control's layout directly, without a form window. SetUp
// creates a control for each test and, if no reader is registered, installs a writer and reader
// pair that turns the cell list into bytes and back. Tests then build a grid with NewForm and
// reach cells by name through C, Rect and Select. PrintTo sits outside the namespace because
// GoogleTest finds it by argument-dependent lookup on CRect.
inline void PrintTo(const CRect& r, std::ostream* os) { *os << "(" << r.left << "," << r.top << "," << r.right << "," << r.bottom << ")"; }

namespace layouttest {

// The cell list with the cells' ids, standing in for the control's
// snapshot stream: a broken list is reported and changes nothing.
inline std::string WriteCellList(CTableCtrl& ctrl)
{
    CFormArchive ar;
    for (CTableCell* p : ctrl.m_layout.m_cells) {
        ar.WriteByte(p->m_byKind);
        p->Serialize(ar);
    }
    // 0xFF ends the list where a kind byte would stand, so no cell kind may use that value.
    ar.WriteByte(0xFF);
    return ar.Bytes();
}

inline BOOL ReadCellList(CTableCtrl& ctrl, const BYTE* p, std::size_t n)
{
    CFormArchive ar(p, n, FORM_VERSION_CURRENT);
    // Cells are collected here first, so a failure halfway frees them and leaves the form's own
    // cells untouched.
    std::vector<std::unique_ptr<CTableCell>> cells;
    try {
        for (BYTE kind; (kind = ar.ReadByte("kind")) != 0xFF;) {
            CString err;
            cells.emplace_back(CTableCell::ReadNew(kind, &ctrl, ar, &err));
            if (!cells.back())
                CFormArchive::Fail("cell", err);
        }
    } catch (CException* e) {
        e->Delete();
        ::MessageBox(nullptr, "不能辨别的格式！", nullptr, MB_OK);
        return FALSE;
    }
    ctrl.m_layout.DeleteAllCells();
    // release() gives up ownership, so the vector does not delete cells that the layout now holds.
    for (auto& c : cells)
        ctrl.m_layout.AddCell(c.release());
    return TRUE;
}

inline CRect R(int l, int t, int r, int b) { return CRect(l, t, r, b); }

class LayoutTest : public CUiTest
{
protected:
    void SetUp() override
    {
        CUiTest::SetUp();
        if (!GetLayoutSnapshotIo().read)
            SetLayoutSnapshotIo({&WriteCellList, &ReadCellList});
        m_own = std::make_unique<CTableCtrl>();
        m_ctrl = m_own.get();
        m_ctrl->SetRuntimeState(FALSE);
    }
    void TearDown() override
    {
        m_ctrl = nullptr;
        m_own.reset();
        mx::ui::test::HoldKeys(0);
        CUiTest::TearDown();
    }

    CTableLayout& L() { return m_ctrl->m_layout; }
    void NewForm(int nRows, int nCols)
    {
        // Restarts the ids, so a new 2 by 2 form numbers A0, B0, A1, B1 as 1 to 4.
        m_ctrl->m_nCellCounter = 0;
        L().CreateForm(nRows, nCols);
    }
    CTableCell* C(const char* pszName)
    {
        CTableCell* p = L().FindCell(pszName);
        // A missing name fails the test without stopping it, and null is still returned.
        EXPECT_NE(p, nullptr) << pszName;
        return p;
    }
    CRect Rect(const char* pszName)
    {
        CTableCell* p = C(pszName);
        return p ? CRect(p->m_rect) : CRect();
    }
    std::string Names()
    {
        std::string s;
        for (const CTableCell* p : L().m_cells)
            s += (s.empty() ? "" : " ") + std::string(p->m_sName.GetString());
        return s;
    }
    void Select(std::initializer_list<const char*> names)
    {
        L().m_selection.clear();
        for (const char* n : names)
            L().m_selection.push_back(C(n));
    }

    CTableCtrl* m_ctrl = nullptr;
    std::unique_ptr<CTableCtrl> m_own;
};

inline mx::CMessageBoxResponder::FailureCallback Fail()
{
    // ADD_FAILURE is not fatal, so the test runs on after the report.
    return [](const CString& p) { ADD_FAILURE() << p.GetString(); };
}

}  // namespace layouttest
