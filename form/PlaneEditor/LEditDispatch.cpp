// ILEdit's dispatch table: the six properties by their DISPIDs. Indexed
// properties take the unit index first; a refusal answers S_FALSE. The
// font arrives as a 60-byte LOGFONT array, never as a caller address.
#include <cstring>

#include "LEdit.h"
#include "MxDispArgs.h"

namespace {

static_assert(sizeof(LOGFONTA) == 60, "the LOGFONT image is 60 bytes");

LEdit& Ctrl(mx::CDispatchObject& self) { return static_cast<LEdit&>(self); }

HRESULT GetLayerCode(mx::CDispatchObject& self, mx::DispCall& c) { return mx::RetText(c, Ctrl(self).GetLayerCode().str()); }

HRESULT PutLayerCode(mx::CDispatchObject& self, mx::DispCall& c)
{
    // A null BSTR is told apart from an empty one.
    const BSTR b = c.cArgs > 0 && c.args[0].vt == VT_BSTR ? c.args[0].bstrVal : nullptr;
    if (!b)
        return Ctrl(self).PutLayerCode(nullptr);
    const std::string text(b, SysStringByteLen(b));
    return Ctrl(self).PutLayerCode(text.c_str());
}

HRESULT GetUnitText(mx::CDispatchObject& self, mx::DispCall& c)
{
    CString text;
    const HRESULT hr = Ctrl(self).GetUnitText(mx::ArgLong(c, 0), &text);
    if (hr == S_OK)
        mx::RetText(c, text.str());
    return hr;
}

HRESULT PutUnitText(mx::CDispatchObject& self, mx::DispCall& c)
{
    return Ctrl(self).PutUnitText(mx::ArgLong(c, 0), mx::ArgText(c, 1).c_str());
}

HRESULT GetReadOnly(mx::CDispatchObject& self, mx::DispCall& c)
{
    LONG l = 0;
    const HRESULT hr = Ctrl(self).GetReadOnly(mx::ArgLong(c, 0), &l);
    if (hr == S_OK)
        mx::RetLong(c, l);
    return hr;
}

HRESULT PutReadOnly(mx::CDispatchObject& self, mx::DispCall& c)
{
    return Ctrl(self).PutReadOnly(mx::ArgLong(c, 0), mx::ArgLong(c, 1));
}

HRESULT GetBkColor(mx::CDispatchObject& self, mx::DispCall& c)
{
    COLORREF cr = 0;
    const HRESULT hr = Ctrl(self).GetBkColor(mx::ArgLong(c, 0), &cr);
    if (hr == S_OK)
        mx::RetLong(c, static_cast<LONG>(cr));
    return hr;
}

HRESULT PutBkColor(mx::CDispatchObject& self, mx::DispCall& c)
{
    return Ctrl(self).PutBkColor(mx::ArgLong(c, 0), static_cast<COLORREF>(mx::ArgLong(c, 1)));
}

// The font as the form control takes it: a 60-byte VT_ARRAY|VT_UI1. Any
// other value changes nothing.
HRESULT PutLEditFont(mx::CDispatchObject& self, mx::DispCall& c)
{
    const VARIANT* v = c.cArgs > 0 ? &c.args[0] : nullptr;
    while (v && v->vt == (VT_BYREF | VT_VARIANT))
        v = v->pvarVal;
    if (!v || v->vt != (VT_ARRAY | VT_UI1) || !v->parray || v->parray->rgsabound[0].cElements != sizeof(LOGFONTA))
        return S_OK;
    void* p = nullptr;
    if (SafeArrayAccessData(v->parray, &p) != S_OK)
        return S_OK;
    LOGFONTA lf;
    std::memcpy(&lf, p, sizeof lf);
    SafeArrayUnaccessData(v->parray);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
    return Ctrl(self).SetLEditFont(lf);
}

HRESULT Nothing(mx::CDispatchObject&, mx::DispCall&) { return S_OK; }

const mx::DispMember kMembers[] = {
    {"LayerCode", DISPID_LEDIT_LAYERCODE, DISPATCH_PROPERTYGET, VT_BSTR, &GetLayerCode, {}, 0},
    {"LayerCode", DISPID_LEDIT_LAYERCODE, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutLayerCode, {VT_BSTR}, 0},
    {"UnitText", DISPID_LEDIT_UNITTEXT, DISPATCH_PROPERTYGET, VT_BSTR, &GetUnitText, {VT_I4}, 0},
    {"UnitText", DISPID_LEDIT_UNITTEXT, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutUnitText, {VT_I4, VT_BSTR}, 0},
    {"ReadOnly", DISPID_LEDIT_READONLY, DISPATCH_PROPERTYGET, VT_I4, &GetReadOnly, {VT_I4}, 0},
    {"ReadOnly", DISPID_LEDIT_READONLY, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutReadOnly, {VT_I4, VT_I4}, 0},
    {"BkColor", DISPID_LEDIT_BKCOLOR, DISPATCH_PROPERTYGET, VT_I4, &GetBkColor, {VT_I4}, 0},
    {"BkColor", DISPID_LEDIT_BKCOLOR, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutBkColor, {VT_I4, VT_I4}, 0},
    {"LEditFont", DISPID_LEDIT_LEDITFONT, DISPATCH_PROPERTYGET, VT_EMPTY, &Nothing, {}, 0},
    {"LEditFont", DISPID_LEDIT_LEDITFONT, DISPATCH_PROPERTYPUT, VT_EMPTY, &PutLEditFont, {VT_VARIANT}, 0},
    {"Border3D", DISPID_LEDIT_BORDER3D, DISPATCH_PROPERTYGET, VT_EMPTY, &Nothing, {}, 0},
    {"Border3D", DISPID_LEDIT_BORDER3D, DISPATCH_PROPERTYPUT, VT_EMPTY, &Nothing, {VT_I4}, 0},
};
const mx::DispTable kTable = MX_DISP_TABLE(kMembers, COleControl::StockDispTable());

}  // namespace

const mx::DispTable* LEdit::GetDispTable() const { return &kTable; }
