// Watches the base module's progress boxes while it lives: every text a box
// shows, whether the box was on screen then and which window held the mouse,
// so that a window test sees what a long fill showed.
#pragma once

#include <string>
#include <vector>

#include "GeneralDialog.h"

namespace basetest {

class CProgressWatch
{
public:
    struct CShown
    {
        std::string text;
        bool bOnScreen = false;
        HWND hCapture = nullptr;
    };

    CProgressWatch()
    {
        m_before = SetGeneralDialogWatch([this](const CGeneralDialog& box, const char* text) {
            m_shown.push_back({text ? text : "", box.m_hWnd && box.IsWindowVisible() ? true : false, ::GetCapture()});
        });
    }
    ~CProgressWatch() { SetGeneralDialogWatch(std::move(m_before)); }
    CProgressWatch(const CProgressWatch&) = delete;
    CProgressWatch& operator=(const CProgressWatch&) = delete;

    const std::vector<CShown>& Shown() const { return m_shown; }
    // The texts in the order shown.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> out;
        for (const CShown& s : m_shown)
            out.push_back(s.text);
        return out;
    }
    // True when a box on screen showed the text while hWnd held the mouse.
    bool ShowedOver(const char* text, HWND hWnd) const
    {
        for (const CShown& s : m_shown)
            if (s.text == text && s.bOnScreen && s.hCapture == hWnd)
                return true;
        return false;
    }
    void Clear() { m_shown.clear(); }

private:
    GeneralDialogWatch m_before;
    std::vector<CShown> m_shown;
};

}  // namespace basetest
