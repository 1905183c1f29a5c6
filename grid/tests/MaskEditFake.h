// A window-free edit surface for the masked-edit engine: a text with a
// selection that does what a plain edit control does when the engine asks for
// the default handling, and records what the engine sends to its parent.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "MaskEditEngine.h"
#include "MxWinUser.h"

namespace masktest {

class CFakeSite : public CMaskEditSite
{
public:
    CMaskEditEngine* pEngine = nullptr;
    std::string text;
    int nSelStart = 0;
    int nSelEnd = 0;
    bool bOverwrite = false;
    bool bVisible = true;
    bool bMultiLine = false;
    int nCaretLine = 0;
    int nLineCount = 1;
    bool bClip = false;
    std::string clip;
    std::vector<std::string> parent;  // "key 9", "post 1035 39", "char 13"
    std::vector<std::string> events;  // "changing a>b", "changed a>b"
    bool bRefuseChange = false;

    CString GetWindowText() const override { return CString(text.c_str()); }
    void SetWindowText(const CString& s) override
    {
        text = s.str();
        nSelStart = nSelEnd = 0;
        Notify();
    }
    void GetSel(int& a, int& b) const override { a = nSelStart, b = nSelEnd; }
    void SetSel(int a, int b) override
    {
        const int n = static_cast<int>(text.size());
        nSelStart = std::clamp(a, 0, n);
        nSelEnd = b < 0 ? n : std::clamp(b, 0, n);
    }
    void ScrollCaret() override {}
    void SetRedraw(BOOL) override {}
    void ReplaceSel(const CString& s) override
    {
        Replace(s.str());
        Notify();
    }
    BOOL IsOverwrite() const override { return bOverwrite; }
    BOOL IsVisible() const override { return bVisible; }
    BOOL IsMultiLine() const override { return bMultiLine; }
    int GetCaretLine() const override { return nCaretLine; }
    int GetLineCount() const override { return nLineCount; }
    BOOL GetClipboardText(CString* p) override
    {
        if (bClip)
            *p = clip.c_str();
        return bClip;
    }
    void SetClipboardText(const CString& s) override
    {
        bClip = true;
        clip = s.str();
    }
    void KeyToParent(UINT vk, UINT) override { parent.push_back("key " + std::to_string(vk)); }
    void PostToParent(UINT m, WPARAM w) override { parent.push_back("post " + std::to_string(m) + " " + std::to_string(w)); }
    void PostCharToSelf(UINT c) override { parent.push_back("char " + std::to_string(c)); }
    BOOL FireValueChanging(const CString& a, const CString& b) override
    {
        events.push_back("changing " + a.str() + ">" + b.str());
        return !bRefuseChange;
    }
    void FireValueChanged(const CString& a, const CString& b) override
    {
        events.push_back("changed " + a.str() + ">" + b.str());
    }

    // A plain edit's own handling of a character and of a key.
    void DefaultChar(UINT c)
    {
        if (c == 8) {
            if (nSelStart == nSelEnd && nSelStart > 0)
                --nSelStart;
            Replace("");
        } else {
            Replace(std::string(1, static_cast<char>(c)));
        }
        Notify();
    }
    void DefaultKey(UINT vk, bool bShift)
    {
        const int n = static_cast<int>(text.size());
        int& caret = bShift ? nSelEnd : nSelStart;
        if (vk == VK_LEFT)
            caret = std::max(0, caret - 1);
        else if (vk == VK_RIGHT)
            caret = std::min(n, caret + 1);
        else if (vk == VK_HOME)
            caret = 0;
        else if (vk == VK_END)
            caret = n;
        else if (vk == VK_DELETE) {
            if (nSelStart == nSelEnd && nSelEnd < n)
                ++nSelEnd;
            Replace("");
            Notify();
            return;
        } else {
            return;
        }
        if (!bShift)
            nSelEnd = nSelStart;
    }

private:
    void Replace(const std::string& s)
    {
        const int a = std::min(nSelStart, nSelEnd), b = std::max(nSelStart, nSelEnd);
        text.replace(static_cast<std::size_t>(a), static_cast<std::size_t>(b - a), s);
        nSelStart = nSelEnd = a + static_cast<int>(s.size());
    }
    void Notify()
    {
        if (pEngine)
            pEngine->OnUpdate();
    }
};

// An engine on the fake surface. bCharAfterHandledKey: the window system
// sends the character of a key even when the key's handler used it (Win32);
// off, only a key that reached the default handling brings its character (the
// platform's pump).
struct CFakeEdit
{
    CFakeSite site;
    CMaskEditEngine engine;
    bool bCharAfterHandledKey = true;

    explicit CFakeEdit(const MaskEditRow& row = g_maskRowGrid) : engine(site, row) { site.pEngine = &engine; }

    void Char(UINT c, bool bCtrl = false)
    {
        if (engine.OnChar(c, bCtrl))
            site.DefaultChar(c);
    }
    void Type(const char* s)
    {
        for (; *s; ++s)
            Char(static_cast<unsigned char>(*s));
    }
    void Key(UINT vk, bool bCtrl = false, bool bShift = false)
    {
        const bool bDefault = engine.OnKeyDown(vk, 0, bCtrl, bShift);
        if (bDefault)
            site.DefaultKey(vk, bShift);
        if (vk == VK_BACK && (bDefault || bCharAfterHandledKey))
            Char(8);
    }
    void Sel(int a, int b) { site.SetSel(a, b); }
    // Puts a text in place as if typed, without the program's redisplay.
    void Put(const char* t)
    {
        engine.m_strText = t;
        engine.m_strLastGood = t;
        site.text = t;
    }
    void Caret(int a) { site.SetSel(a, a); }
    int CaretPos() const { return site.nSelStart; }
    std::string Shown() const { return site.text; }

    // The grid's order for a masked text or date kind.
    void Masked(const char* pszMask, int nKind, const char* pszValue = "", bool b24 = true)
    {
        engine.m_strMask = pszMask;
        engine.EnableMask(TRUE);
        engine.SetInputMode(nKind);
        CString opts(b24 ? "24" : "");
        engine.SetDateTimeOptions(opts);
        engine.ApplyMask();
        engine.SetValueText(pszValue, 0);
    }
    void Number(int nKind, const char* pszValue = "", int nLower = 0, int nUpper = 1024, bool bNumeric = false)
    {
        engine.EnableMask(TRUE);
        engine.SetInputMode(nKind);
        engine.SetLimits(nLower, nUpper, bNumeric);
        engine.SetValueText(pszValue, 0);
    }
};

}  // namespace masktest
