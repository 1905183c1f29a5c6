// A form control window for the cell tests: made visible at a size, cells
// added by kind, every form event recorded as "Name arg,arg", and torn down
// with its window.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditCell.h"
#include "MxDispatch.h"
#include "TableCtrl.h"
#include "UiTestSupport.h"

namespace formtest {

struct CFormWindow
{
    CTableCtrl* ctrl = nullptr;
    mx::CEventSink* sink = nullptr;
    DWORD cookie = 0;
    std::vector<std::string> events;
    // Answer of ValueChanging / SelChanging handlers.
    bool allowValueChange = true;
    bool allowSelChange = true;

    explicit CFormWindow(int cx = 420, int cy = 300)
    {
        EnsureUiApp();
        ctrl = new CTableCtrl;
        EXPECT_TRUE(ctrl->CreateControlWindow(WS_VISIBLE, CRect(0, 0, cx, cy), nullptr));
        sink = mx::CEventSink::Create();
        struct Event
        {
            DISPID id;
            const char* name;
        };
        static const Event table[] = {{DISPID_FORM_CLICK, "Click"}, {DISPID_FORM_DBLCLICK, "DblClick"}, {DISPID_FORM_KILLFOCUS, "KillFocus"}, {DISPID_FORM_SETFOCUS, "SetFocus"}, {DISPID_FORM_SELCHANGING, "SelChanging"}, {DISPID_FORM_SELCHANGED, "SelChanged"}, {DISPID_FORM_VALUECHANGING, "ValueChanging"}, {DISPID_FORM_VALUECHANGED, "ValueChanged"}};
        for (const Event& e : table) {
            const std::string name = e.name;
            const DISPID id = e.id;
            sink->On(id, [this, name, id](VARIANT* args, UINT n) {
                std::string s = name;
                for (UINT i = 0; i < n; ++i) {
                    s += i ? "," : " ";
                    if (args[i].vt == VT_BSTR)
                        s += std::string(args[i].bstrVal ? args[i].bstrVal : "", SysStringByteLen(args[i].bstrVal));
                    else if (args[i].vt == (VT_BYREF | VT_BOOL)) {
                        const bool allow = id == DISPID_FORM_VALUECHANGING ? allowValueChange : allowSelChange;
                        *args[i].pboolVal = allow ? VARIANT_TRUE : VARIANT_FALSE;
                        s += allow ? "?" : "!";
                    }
                }
                events.push_back(s);
                return S_OK;
            });
        }
        ctrl->EventSource().Advise(sink, &cookie);
    }
    ~CFormWindow()
    {
        ctrl->EventSource().Unadvise(cookie);
        sink->Release();
        if (::IsWindow(ctrl->m_hWnd))
            ctrl->DestroyWindow();
        ctrl->Release();
    }
    CFormWindow(const CFormWindow&) = delete;
    CFormWindow& operator=(const CFormWindow&) = delete;

    CEditCell* AddEdit(const char* name, const RECT& r, BYTE type = CELLTYPE_TEXT, const char* content = "")
    {
        auto* c = new CEditCell(ctrl, ctrl->NextCellId(), content, r);
        c->m_sName = name;
        c->m_dwPrint = (c->m_dwPrint & ~CELLPRINT_DATATYPE) | type;
        ctrl->AddCell(c);
        return c;
    }
    HWND Hwnd() const { return ctrl->m_hWnd; }
};

}  // namespace formtest
