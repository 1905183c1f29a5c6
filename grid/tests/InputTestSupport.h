// A grid in a window for the input tests: made by its factory, shown with
// the focus, its events noted as "Name a,b" in firing order (mouse moves and
// the stock key events left out), and points of its cells.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GridDispatchSupport.h"
#include "GridEvents.h"
#include "GridLayout.h"
#include "MxDispatch.h"
#include "QuadrilleCtrl.h"
#include "UiApp.h"
#include "UiTest.h"

namespace gridtest {

namespace t = mx::ui::test;

class InputGrid
{
public:
    // rows x cols with fixed rows and columns, columns 80 wide, in a
    // 300 x 200 window; the current cell is the first scrolling one.
    InputGrid(LONG rows, LONG cols, LONG fixedRows = 1, LONG fixedCols = 1)
    {
        mx::ui::InitApplication();
        g.grid->SetColCount(cols);
        g.grid->SetRowCount(rows);
        g.grid->SetFixedRowCount(fixedRows);
        g.grid->SetFixedColCount(fixedCols);
        EXPECT_TRUE(g.grid->CreateControlWindow(WS_VISIBLE, CRect(0, 0, 300, 200), nullptr));
        h = g.grid->m_hWnd;
        ::SetFocus(h);
        Relayout();
        if (rows > fixedRows && cols > fixedCols)
            g.grid->SetFocusToCell(fixedRows, fixedCols);
        sink = mx::CEventSink::Create();
        for (const mxgrid::GridEventInfo& e : mxgrid::GridEventTable()) {
            if (e.dispid == mxgrid::EV_MOUSEMOVE || e.dispid == mxgrid::EV_KEYDOWN || e.dispid == mxgrid::EV_KEYUP)
                continue;
            const std::string name = e.name;
            sink->On(e.dispid, [this, name](VARIANT* args, UINT n) {
                std::string s = name;
                for (UINT i = 0; i < n; ++i) {
                    s += i ? "," : " ";
                    const VARIANT& v = args[i];
                    if (v.vt == VT_BSTR)
                        s += std::string(v.bstrVal, SysStringByteLen(v.bstrVal));
                    else if (v.vt == VT_ERROR)
                        s += std::to_string(v.scode);
                    else if (v.vt == VT_I2)
                        s += std::to_string(v.iVal);
                    else
                        s += std::to_string(v.lVal);
                }
                events.push_back(s);
                return S_OK;
            });
        }
        g.grid->EventSource().Advise(sink, &cookie);
        events.clear();
    }
    ~InputGrid()
    {
        t::HoldKeys(0);
        g.grid->EventSource().Unadvise(cookie);
        sink->Release();
        if (::IsWindow(h))
            g.grid->DestroyWindow();
    }
    InputGrid(const InputGrid&) = delete;
    InputGrid& operator=(const InputGrid&) = delete;

    CQuadrilleCtrl& G() { return *g.grid; }

    // The geometry the paint of the window gives (the paint lays it out
    // the same way each time).
    void Relayout()
    {
        CRect client;
        ::GetClientRect(h, &client);
        CGridLayout::Compute(*g.grid, client, g.grid->m_layout.nTextHeight, CGridLayout::SystemScrollSize());
    }

    CPoint Centre(LONG row, LONG col)
    {
        CRect rc;
        EXPECT_TRUE(g.grid->GetCellRect(row, col, &rc));
        return rc.CenterPoint();
    }
    void Click(LONG row, LONG col)
    {
        const CPoint p = Centre(row, col);
        t::MouseDown(h, p.x, p.y);
        t::MouseUp(h, p.x, p.y);
    }
    std::string Marks() const
    {
        std::string s;
        for (const GridRow& r : g.grid->m_rows)
            s += r.bSelected ? '1' : '0';
        return s;
    }

    FactoryGrid g;
    HWND h = nullptr;
    std::vector<std::string> events;

private:
    mx::CEventSink* sink = nullptr;
    DWORD cookie = 0;
};

}  // namespace gridtest
