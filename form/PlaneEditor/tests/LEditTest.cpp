// Guards against a level-code edit that takes a bad structure, loses or
// mangles unit texts when the structure changes, answers indexes outside
// its units, stores a unit of the wrong length, or edits a read-only unit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "LEdit.h"
#include "MxDispArgs.h"
#include "MxLibrary.h"
#include "OleVariant.h"
#include "UiTestSupport.h"

namespace {

namespace t = mx::ui::test;

auto Fail()
{
    return [](const CString& m) { ADD_FAILURE() << m.GetString(); };
}

// One control in a window of its own, painted once so its cells exist.
struct LEditHost
{
    LEdit* ctl = nullptr;
    LEditHost()
    {
        EnsureUiApp();
        ctl = static_cast<LEdit*>(LEdit::CreateInstance());
        EXPECT_TRUE(ctl->CreateControlWindow(WS_VISIBLE, CRect(10, 10, 200, 40), nullptr));
    }
    ~LEditHost()
    {
        ctl->DestroyWindow();
        ctl->Release();
    }
    void Paint()
    {
        mx::ui::PumpMessages();
        ctl->UpdateWindow();
    }
    CString Unit(LONG i)
    {
        CString s;
        EXPECT_EQ(ctl->GetUnitText(i, &s), S_OK);
        return s;
    }
};

COleVariant I4(LONG v) { return COleVariant(v, static_cast<VARTYPE>(VT_I4)); }

// A property put by DISPID through IDispatch::Invoke, as a script makes it.
HRESULT Put(IDispatch* p, DISPID id, std::vector<COleVariant> args)
{
    std::vector<VARIANT> rev(args.rbegin(), args.rend());
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS dp{rev.data(), &named, static_cast<UINT>(rev.size()), 1};
    return p->Invoke(id, DISPATCH_PROPERTYPUT, &dp, nullptr, nullptr, nullptr);
}

HRESULT Get(IDispatch* p, DISPID id, std::vector<COleVariant> args, COleVariant* out)
{
    std::vector<VARIANT> rev(args.rbegin(), args.rend());
    DISPPARAMS dp{rev.data(), nullptr, static_cast<UINT>(rev.size()), 0};
    return p->Invoke(id, DISPATCH_PROPERTYGET, &dp, out, nullptr, nullptr);
}

}  // namespace

TEST(LEditStructure, StructuresAcceptedAndRefused)
{
    struct Case
    {
        const char* code;  // nullptr: a null BSTR
        HRESULT hr;
        const char* error;
        std::vector<int> lengths;
    };
    const Case cases[] = {
        {"4222", S_OK, "", {4, 2, 2, 2}},
        {"4202", S_FALSE, "不能有0的单元", {}},
        {"42a2", S_FALSE, "不合法的编码", {}},
        {"a202", S_FALSE, "不合法的编码", {}},  // the first bad character decides
        {"", S_FALSE, "编码的长度不能是0", {}},
        {nullptr, S_FALSE, "不合法的指针", {}},
        {"1111111111111111111", S_OK, "", std::vector<int>(19, 1)},
        {"11111111111111111111", S_FALSE, "编码的长度不能超过19", {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code ? k.code : "(null)");
        LEdit* ctl = static_cast<LEdit*>(LEdit::CreateInstance());
        ASSERT_EQ(ctl->PutLayerCode("9"), S_OK);  // a structure to keep on refusal
        COleVariant v;
        if (k.code)
            v = COleVariant(k.code);
        else {
            v.vt = VT_BSTR;
            v.bstrVal = nullptr;
        }
        EXPECT_EQ(Put(ctl, DISPID_LEDIT_LAYERCODE, {v}), k.hr);
        EXPECT_STREQ(ctl->GetLastErrorText(), k.error);
        COleVariant got;
        ASSERT_EQ(Get(ctl, DISPID_LEDIT_LAYERCODE, {}, &got), S_OK);
        if (k.hr == S_OK) {
            EXPECT_EQ(got, COleVariant(k.code));
            ASSERT_EQ(ctl->GetUnitCount(), static_cast<int>(k.lengths.size()));
            for (size_t i = 0; i < k.lengths.size(); ++i)
                EXPECT_EQ(Put(ctl, DISPID_LEDIT_UNITTEXT, {COleVariant(static_cast<LONG>(i), VT_I4), COleVariant(std::string(k.lengths[i], '7').c_str())}),
                          S_OK);
        } else {
            EXPECT_EQ(got, COleVariant("9"));
            EXPECT_EQ(ctl->GetUnitCount(), 1);
        }
        ctl->Release();
    }
}

TEST(LEditStructure, ShrinkingGrowingAndCuttingKeepTheUnits)
{
    LEdit* ctl = static_cast<LEdit*>(LEdit::CreateInstance());
    ASSERT_EQ(ctl->PutLayerCode("4222"), S_OK);
    const char* texts[] = {"1001", "02", "03", "04"};
    for (LONG i = 0; i < 4; ++i) {
        ASSERT_EQ(ctl->PutUnitText(i, texts[i]), S_OK);
        ASSERT_EQ(ctl->PutReadOnly(i, 1), S_OK);
        ASSERT_EQ(ctl->PutBkColor(i, RGB(200, 200, 200)), S_OK);
    }
    ASSERT_EQ(ctl->PutLayerCode("42"), S_OK);
    CString s;
    ASSERT_EQ(ctl->GetUnitCount(), 2);
    EXPECT_EQ(ctl->GetUnitText(0, &s), S_OK);
    EXPECT_STREQ(s, "1001");
    EXPECT_EQ(ctl->GetUnitText(1, &s), S_OK);
    EXPECT_STREQ(s, "02");
    EXPECT_EQ(ctl->GetUnitText(2, &s), S_FALSE);
    EXPECT_STREQ(ctl->GetLastErrorText(), "索引值太大");

    // A unit the structure adds is empty, editable and white.
    ASSERT_EQ(ctl->PutLayerCode("422"), S_OK);
    LONG ro = -1;
    COLORREF cr = 0;
    EXPECT_EQ(ctl->GetUnitText(2, &s), S_OK);
    EXPECT_STREQ(s, "");
    EXPECT_EQ(ctl->GetReadOnly(2, &ro), S_OK);
    EXPECT_EQ(ro, 0);
    EXPECT_EQ(ctl->GetBkColor(2, &cr), S_OK);
    EXPECT_EQ(cr, 0xFFFFFFu);
    EXPECT_EQ(ctl->GetReadOnly(1, &ro), S_OK);
    EXPECT_EQ(ro, 1);  // kept units keep their flags

    ASSERT_EQ(ctl->PutLayerCode("44"), S_OK);
    ASSERT_EQ(ctl->PutUnitText(1, "5678"), S_OK);
    ASSERT_EQ(ctl->PutLayerCode("42"), S_OK);
    EXPECT_EQ(ctl->GetUnitText(1, &s), S_OK);
    EXPECT_STREQ(s, "56");
    ctl->Release();
}

TEST(LEditStructure, IndexesAndUnitLengthsThroughDispatch)
{
    LEdit* ctl = static_cast<LEdit*>(LEdit::CreateInstance());
    ASSERT_EQ(ctl->PutLayerCode("4222"), S_OK);
    struct Case
    {
        DISPID id;
        LONG index;
        COleVariant value;
        HRESULT hr;
        const char* error;
    };
    const Case cases[] = {
        {DISPID_LEDIT_UNITTEXT, 1, COleVariant("123"), S_FALSE, ""},  // wrong length: silent
        {DISPID_LEDIT_UNITTEXT, 1, COleVariant("12"), S_OK, ""},
        {DISPID_LEDIT_UNITTEXT, 4, COleVariant("12"), S_FALSE, "索引值太大"},
        {DISPID_LEDIT_UNITTEXT, -1, COleVariant("12"), S_FALSE, "索引值不能是负值"},
        {DISPID_LEDIT_READONLY, 4, I4(1), S_FALSE, "索引值太大"},
        {DISPID_LEDIT_BKCOLOR, -1, I4(0), S_FALSE, "索引值不能是负值"},
        {DISPID_LEDIT_BKCOLOR, 3, I4(0xC0C0C0), S_OK, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.id) + "/" + std::to_string(k.index));
        LEdit* fresh = static_cast<LEdit*>(LEdit::CreateInstance());
        ASSERT_EQ(fresh->PutLayerCode("4222"), S_OK);
        EXPECT_EQ(Put(fresh, k.id, {I4(k.index), k.value}), k.hr);
        EXPECT_STREQ(fresh->GetLastErrorText(), k.error);
        COleVariant got;
        EXPECT_EQ(Get(fresh, k.id, {I4(k.index)}, &got), k.index >= 0 && k.index < 4 ? S_OK : S_FALSE);
        if (k.hr == S_OK) {
            EXPECT_EQ(got, k.value);
        }
        fresh->Release();
    }
    // The wrong-length put changed nothing.
    LEdit* one = static_cast<LEdit*>(LEdit::CreateInstance());
    ASSERT_EQ(one->PutLayerCode("4222"), S_OK);
    ASSERT_EQ(one->PutUnitText(1, "12"), S_OK);
    EXPECT_EQ(Put(one, DISPID_LEDIT_UNITTEXT, {I4(1), COleVariant("123")}), S_FALSE);
    COleVariant got;
    ASSERT_EQ(Get(one, DISPID_LEDIT_UNITTEXT, {I4(1)}, &got), S_OK);
    EXPECT_EQ(got, COleVariant("12"));

    // Border3D and LEditFont's get answer S_OK and write nothing.
    COleVariant none;
    EXPECT_EQ(Get(one, DISPID_LEDIT_BORDER3D, {}, &none), S_OK);
    EXPECT_EQ(none.vt, VT_EMPTY);
    EXPECT_EQ(Get(one, DISPID_LEDIT_LEDITFONT, {}, &none), S_OK);
    EXPECT_EQ(none.vt, VT_EMPTY);
    EXPECT_EQ(Put(one, DISPID_LEDIT_BORDER3D, {I4(1)}), S_OK);
    ctl->Release();
    one->Release();
}

TEST(LEditWindow, CellsEditingAndThePicture)
{
    LEditHost h;
    LEdit* ctl = h.ctl;
    ASSERT_EQ(ctl->PutLayerCode("4222"), S_OK);
    const char* texts[] = {"1001", "02", "03", ""};
    for (LONG i = 0; i < 3; ++i) {
        ASSERT_EQ(ctl->PutUnitText(i, texts[i]), S_OK);
        ASSERT_EQ(ctl->PutReadOnly(i, 1), S_OK);
        ASSERT_EQ(ctl->PutBkColor(i, RGB(212, 208, 200)), S_OK);
    }
    h.Paint();

    // Cells side by side, the empty last one 6 pixels wide; the window
    // takes the cells' size.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ctl->GetUnitRect(i + 1).left, ctl->GetUnitRect(i).right + 1) << i;
    EXPECT_EQ(ctl->GetUnitRect(3).Width(), 6);
    EXPECT_GT(ctl->GetUnitRect(0).Width(), ctl->GetUnitRect(1).Width());
    CRect rcClient;
    ctl->GetClientRect(&rcClient);
    EXPECT_EQ(rcClient.Width(), ctl->GetUnitRect(3).right + 1);

    // A read-only unit opens no editor.
    const CRect r0 = ctl->GetUnitRect(0);
    t::DoubleClick(ctl->m_hWnd, r0.CenterPoint().x, r0.CenterPoint().y);
    EXPECT_EQ(ctl->GetEditedUnit(), -1);
    EXPECT_TRUE(!ctl->GetUnitEdit() || !IsWindowVisible(ctl->GetUnitEdit()));

    // Unit 1 made editable: the box lies over its cell with its text selected.
    ASSERT_EQ(ctl->PutReadOnly(1, 0), S_OK);
    const CRect r1 = ctl->GetUnitRect(1);
    t::DoubleClick(ctl->m_hWnd, r1.CenterPoint().x, r1.CenterPoint().y);
    ASSERT_EQ(ctl->GetEditedUnit(), 1);
    HWND hEdit = ctl->GetUnitEdit();
    ASSERT_TRUE(hEdit && IsWindowVisible(hEdit));
    CRect rcEdit;
    ::GetWindowRect(hEdit, &rcEdit);
    ctl->ScreenToClient(&rcEdit);
    EXPECT_EQ(rcEdit, r1);
    DWORD selStart = 9, selEnd = 0;
    ::SendMessage(hEdit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
    EXPECT_EQ(selStart, 0u);
    EXPECT_EQ(selEnd, 2u);
    EXPECT_EQ(GetWindowLongPtr(hEdit, GWL_STYLE) & ES_NUMBER, static_cast<LONG_PTR>(ES_NUMBER));

    // A unit of the wrong length is told and not stored; the old text stays.
    {
        mx::CMessageBoxResponder boxes(Fail());
        boxes.Push(IDOK);
        ::SetWindowText(hEdit, "7");
        t::MouseClick(ctl->m_hWnd, r0.CenterPoint().x, r0.CenterPoint().y);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_STREQ(boxes.Boxes()[0].text, "长度不正确");
        EXPECT_STREQ(boxes.Boxes()[0].caption, "系统");
        EXPECT_EQ(boxes.Boxes()[0].nType, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    }
    EXPECT_STREQ(h.Unit(1), "02");
    EXPECT_FALSE(IsWindowVisible(hEdit));
    EXPECT_EQ(ctl->GetEditedUnit(), -1);

    // The right length typed (digits only) is stored when the edit ends.
    t::DoubleClick(ctl->m_hWnd, r1.CenterPoint().x, r1.CenterPoint().y);
    ASSERT_EQ(ctl->GetEditedUnit(), 1);
    t::TypeText(hEdit, "0a9");
    {
        mx::CMessageBoxResponder boxes(Fail());
        EXPECT_EQ(ctl->PutBkColor(1, RGB(255, 255, 255)), S_OK);  // a put ends the edit first
    }
    EXPECT_STREQ(h.Unit(1), "09");

    // The picture: shaded read-only units, the editable ones white.
    ASSERT_EQ(ctl->PutUnitText(1, "02"), S_OK);
    ASSERT_EQ(ctl->PutBkColor(1, RGB(212, 208, 200)), S_OK);
    ASSERT_EQ(ctl->PutReadOnly(1, 1), S_OK);
    ASSERT_EQ(ctl->PutLayerCode("4222"), S_OK);
    h.Paint();
    EXPECT_TRUE(t::RenderToPng(ctl->m_hWnd, OutPath("LEdit4222.png").c_str()));

    // A font put as a 60-byte LOGFONT shows at the next paint: wider cells.
    const int narrow = ctl->GetUnitRect(0).Width();
    LOGFONTA lf{};
    lf.lfHeight = -24;
    std::strcpy(lf.lfFaceName, "宋体");
    COleVariant font(reinterpret_cast<const BYTE*>(&lf), static_cast<UINT>(sizeof lf));
    EXPECT_EQ(Put(ctl, DISPID_LEDIT_LEDITFONT, {font}), S_OK);
    EXPECT_EQ(ctl->GetUnitRect(0).Width(), narrow);
    ctl->Invalidate();
    h.Paint();
    EXPECT_GT(ctl->GetUnitRect(0).Width(), narrow);
    EXPECT_EQ(Put(ctl, DISPID_LEDIT_LEDITFONT, {COleVariant("not a font")}), S_OK);  // taken as nothing
}

TEST(LEditRegistration, LibraryAndDllRegisterServer)
{
    EnsureUiApp();
    // Loading the library has registered the class by ProgID and class id.
    IDispatch* p = nullptr;
    ASSERT_EQ(mx::CreateComponent(LEDIT_PROGID, &p), S_OK);
    EXPECT_NE(dynamic_cast<LEdit*>(COleControl::FromDispatch(p)), nullptr);
    p->Release();
    ASSERT_EQ(mx::CreateComponent(LEDIT_CLSID, &p), S_OK);
    p->Release();

    HMODULE h = LoadLibrary("PlaneEditor.dll");
    ASSERT_NE(h, nullptr);
    using Fn = HRESULT (*)();
    auto reg = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(h, "DllRegisterServer")));
    auto unreg = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(h, "DllUnregisterServer")));
    ASSERT_TRUE(reg && unreg);
    EXPECT_EQ(unreg(), S_OK);
    EXPECT_NE(mx::CreateComponent(LEDIT_PROGID, &p), S_OK);
    EXPECT_EQ(reg(), S_OK);
    EXPECT_EQ(reg(), S_OK);  // once more: already there
    ASSERT_EQ(mx::CreateComponent(LEDIT_PROGID, &p), S_OK);
    p->Release();
    FreeLibrary(h);
}
