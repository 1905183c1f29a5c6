// A payroll-like host of the property list: IPropEditorData over a vector
// of rows it owns (names, values as BSTRs, font descriptions from operator
// new), counting every call, and a control window with its events recorded.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "PropEditorCtrl.h"
#include "UiTestSupport.h"

class CPayrollData final : public IPropEditorData
{
public:
    struct Row
    {
        std::string name;
        PropItemInfo info{};
    };

    ~CPayrollData()
    {
        for (Row& r : rows) {
            SysFreeString(r.info.bstrValue);
            if (r.info.byKind == PIK_FONT)
                ::operator delete(r.info.pszList);
        }
    }

    // Adds a row; the list text of a font row is copied into a buffer from
    // operator new, as the contract asks.
    PropItemInfo& Add(const char* name, BYTE kind, const char* value, const char* list = nullptr)
    {
        rows.reserve(64);  // records keep their addresses while the test runs
        Row& r = rows.emplace_back();
        r.name = name;
        r.info.byKind = kind;
        r.info.lMaxLen = -1;
        r.info.lMin = -1000000;
        r.info.lMax = 1000000;
        r.info.dMin = -1e6;
        r.info.dMax = 1e6;
        r.info.cyMin.int64 = -100000000000LL;
        r.info.cyMax.int64 = 100000000000LL;
        if (value)
            r.info.bstrValue = SysAllocStringByteLen(value, static_cast<UINT>(std::strlen(value)));
        if (list && kind == PIK_FONT) {
            const std::size_t n = std::strlen(list) + 1;
            r.info.pszList = static_cast<char*>(::operator new(n));
            std::memcpy(r.info.pszList, list, n);
        } else if (list) {
            lists.push_back(std::make_unique<std::string>(list));
            r.info.pszList = lists.back()->data();
        }
        for (Row& each : rows)
            each.info.pszName = each.name.data();
        return r.info;
    }
    std::string Value(size_t i) const
    {
        const BSTR b = rows[i].info.bstrValue;
        return b ? std::string(b, SysStringByteLen(b)) : std::string();
    }

    HRESULT QueryInterface(REFIID, void**) override
    {
        ++unknownCalls;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++unknownCalls, 1; }
    ULONG Release() override { return ++unknownCalls, 1; }
    HRESULT GetPropCount(LONG* plCount) override
    {
        ++countCalls;
        *plCount = static_cast<LONG>(rows.size());
        return S_OK;
    }
    HRESULT GetPropItem(LONG lIndex, PropItemInfo** ppItem) override
    {
        ++itemCalls;
        *ppItem = lIndex >= 0 && lIndex < static_cast<LONG>(rows.size()) && !nullRow(lIndex) ? &rows[lIndex].info
                                                                                             : nullptr;
        return S_OK;
    }
    HRESULT PropChanged(LONG lIndex) override
    {
        changed.push_back(lIndex);
        return S_OK;
    }

    std::vector<Row> rows;
    std::vector<std::unique_ptr<std::string>> lists;
    std::vector<LONG> changed;
    int countCalls = 0, itemCalls = 0, unknownCalls = 0;
    std::function<bool(LONG)> nullRow = [](LONG) { return false; };
};

// One control in a popup of its own, with its NotifyPropChanged and
// DblClick events recorded.
struct CPropListWindow
{
    CPropEditorCtrl* ctl = nullptr;
    mx::CEventSink* sink = nullptr;
    DWORD cookie = 0;
    std::vector<LONG> notified;
    int dblClicks = 0;

    explicit CPropListWindow(int cx = 260, int cy = 200)
    {
        EnsureUiApp();
        ctl = static_cast<CPropEditorCtrl*>(CPropEditorCtrl::CreateInstance());
        EXPECT_TRUE(ctl->CreateControlWindow(WS_VISIBLE, CRect(0, 0, cx, cy), nullptr));
        sink = mx::CEventSink::Create();
        sink->On(DISPID_PE_EVENT_NOTIFYPROPCHANGED, [this](VARIANT* a, UINT n) {
            notified.push_back(n ? a[0].lVal : -99);
            return S_OK;
        });
        sink->On(DISPID_DBLCLICK, [this](VARIANT*, UINT) {
            ++dblClicks;
            return S_OK;
        });
        ctl->EventSource().Advise(sink, &cookie);
        ::SetFocus(ctl->m_hWnd);
        Paint();
    }
    ~CPropListWindow()
    {
        ctl->EventSource().Unadvise(cookie);
        sink->Release();
        ctl->Clear();
        ctl->DestroyWindow();
        ctl->Release();
    }
    void Paint()
    {
        mx::ui::PumpMessages();
        ctl->UpdateWindow();
    }
    HWND H() const { return ctl->m_hWnd; }
    // Clicks the value cell of row i (shown rows only).
    void ClickValue(int i)
    {
        const CRect r = ctl->GetRowRect(i);
        mx::ui::test::MouseClick(H(), ctl->GetSplitter() + 10, r.CenterPoint().y);
        Paint();
    }
};
