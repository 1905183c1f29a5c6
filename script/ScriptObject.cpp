// Host object binding through the platform dispatch model: member tables by
// name, DISPID and type; type checks in the checking pass; VARIANT
// conversions and Invoke at run time. A refused call is a script error.
#include "ScriptObject.h"

#include <algorithm>
#include <cstring>

#include "MxCodePage.h"
#include "MxDispatch.h"

namespace {

void CopyLowerName(char (&out)[kHostNameSize], const char* in)
{
    std::string s(in ? in : "");
    mx::MakeLowerAscii(s);
    const size_t n = mx::CutLength(s, kHostNameSize - 1);
    std::memcpy(out, s.data(), n);
    out[n] = '\0';
}

template <typename T>
void SortByName(std::vector<std::unique_ptr<T>>& table)
{
    std::sort(table.begin(), table.end(), [](const auto& a, const auto& b) { return std::strcmp(a->name, b->name) < 0; });
}

template <typename T>
T* SearchByName(std::vector<std::unique_ptr<T>>& table, const char* member)
{
    char key[kHostNameSize];
    CopyLowerName(key, member);
    auto it = std::lower_bound(table.begin(), table.end(), key,
                               [](const auto& e, const char* k) { return std::strcmp(e->name, k) < 0; });
    return it != table.end() && std::strcmp((*it)->name, key) == 0 ? it->get() : nullptr;
}

// The placeholder a checking pass reads from a member of that type.
CScriptValue Placeholder(VARTYPE vt)
{
    switch (vt) {
    case VT_I2: return CScriptValue::MakeInteger(0);
    case VT_I4: return CScriptValue::MakeLong(0);
    case VT_R4: return CScriptValue::MakeSingle(0);
    case VT_R8: return CScriptValue::MakeDouble(0);
    case VT_DATE: return CScriptValue::MakeDate(COleDateTime(0.0));
    case VT_BSTR: return CScriptValue::MakeString(CString());
    case VT_BOOL: return CScriptValue::MakeTrue();
    case VT_VARIANT: return CScriptValue::MakeString(CString("Variant"));
    default: return CScriptValue::MakeError(seUnsupportedType);
    }
}

// A VARIANT of the declared type (or, for VT_VARIANT, of the type it holds).
CScriptValue FromVariant(const VARIANT& v, VARTYPE declared)
{
    VARTYPE vt = declared;
    VARIANT coerced;
    VariantInit(&coerced);
    const VARIANT* src = &v;
    if (declared == VT_VARIANT) {
        vt = V_VT(&v);
    } else if (V_VT(&v) != declared) {
        if (FAILED(VariantChangeType(&coerced, &v, 0, declared)))
            return CScriptValue::MakeError(seMethodCallFailed);
        src = &coerced;
    }
    CScriptValue r;
    switch (vt) {
    case VT_I2: r = CScriptValue::MakeInteger(V_I2(src)); break;
    case VT_I4: r = CScriptValue::MakeLong(V_I4(src)); break;
    case VT_R4: r = CScriptValue::MakeSingle(V_R4(src)); break;
    case VT_R8: r = CScriptValue::MakeDouble(V_R8(src)); break;
    case VT_DATE: r = CScriptValue::MakeDate(COleDateTime(V_DATE(src))); break;
    case VT_BSTR:
        r = CScriptValue::MakeString(V_BSTR(src) ? CString(V_BSTR(src), static_cast<int>(SysStringLen(V_BSTR(src))))
                                                 : CString());
        break;
    case VT_BOOL: r = CScriptValue::MakeBoolean(V_BOOL(src) != 0 ? 255 : 0); break;
    default: r = CScriptValue::MakeError(seUnsupportedType); break;
    }
    VariantClear(&coerced);
    return r;
}

// A script value as a VARIANT chosen by its own type; false for Empty, Null
// and Object (for VT_VARIANT parameters Empty is sent as VT_EMPTY).
bool ToVariantByOwnType(const CScriptValue& s, VARIANT& v, bool emptyAllowed)
{
    VariantInit(&v);
    switch (s.m_nType) {
    case svtBoolean:
        V_VT(&v) = VT_BOOL;
        V_BOOL(&v) = s.m_bVal ? VARIANT_TRUE : VARIANT_FALSE;
        return true;
    case svtByte:
        V_VT(&v) = VT_I2;
        V_I2(&v) = s.m_byVal;
        return true;
    case svtInteger:
        V_VT(&v) = VT_I2;
        V_I2(&v) = s.m_iVal;
        return true;
    case svtLong:
        V_VT(&v) = VT_I4;
        V_I4(&v) = s.m_lVal;
        return true;
    case svtSingle:
        V_VT(&v) = VT_R4;
        V_R4(&v) = s.m_fltVal;
        return true;
    case svtDouble:
        V_VT(&v) = VT_R8;
        V_R8(&v) = s.m_dblVal;
        return true;
    case svtDate:
        V_VT(&v) = VT_DATE;
        V_DATE(&v) = s.m_dtVal.m_dt;
        return true;
    case svtString:
        V_VT(&v) = VT_BSTR;
        V_BSTR(&v) = SysAllocStringLen(s.m_strVal.GetString(), static_cast<UINT>(s.m_strVal.GetLength()));
        return true;
    case svtEmpty: return emptyAllowed;
    default: return false;
    }
}

}  // namespace

CScriptObject::CScriptObject() = default;

CScriptObject::~CScriptObject()
{
    while (!properties.empty())
        properties.pop_back();
    while (!methods.empty())
        methods.pop_back();
    if (dispatch)
        dispatch->Release();
}

int CScriptObject::Bind(const char* objectName, IDispatch* pDispatch)
{
    auto* object = dynamic_cast<mx::CDispatchObject*>(pDispatch);
    const mx::DispTable* table = object ? object->GetDispTable() : nullptr;
    if (!table)
        return 0;
    dispatch = pDispatch;
    CopyLowerName(name, objectName);
    properties.clear();
    methods.clear();
    auto known = [&](const char* n) {
        char key[kHostNameSize];
        CopyLowerName(key, n);
        for (const auto& m : methods)
            if (std::strcmp(m->name, key) == 0)
                return true;
        for (const auto& p : properties)
            if (std::strcmp(p->name, key) == 0)
                return true;
        return false;
    };
    for (const mx::DispTable* t = table; t; t = t->base) {
        for (UINT i = 0; i < t->count; ++i) {
            const mx::DispMember& m = t->members[i];
            int params = 0;
            while (params < MX_DISP_MAXPARAMS && m.params[params] != VT_EMPTY)
                ++params;
            const bool plainGet = m.kind == DISPATCH_PROPERTYGET && params == 0;
            const bool plainPut = m.kind == DISPATCH_PROPERTYPUT && params == 1;
            if (plainGet || plainPut) {
                if (!known(m.name)) {
                    auto p = std::make_unique<HostPropertyInfo>();
                    CopyLowerName(p->name, m.name);
                    p->varType = plainGet ? m.result : m.params[0];
                    p->dispid = m.dispid;
                    properties.push_back(std::move(p));
                }
                continue;
            }
            if (m.kind == DISPATCH_PROPERTYPUT || known(m.name))
                continue;
            auto f = std::make_unique<HostMethodInfo>();
            CopyLowerName(f->name, m.name);
            f->resultVarType = m.result == VT_EMPTY ? static_cast<VARTYPE>(VT_VOID) : m.result;
            f->paramCount = params;
            for (int k = 0; k < static_cast<int>(kMaxHostMethodParams); ++k)
                f->paramVarTypes[k] = k < params ? m.params[k] : static_cast<VARTYPE>(VT_EMPTY);
            f->dispid = m.dispid;
            f->invokeFlags = m.kind == DISPATCH_PROPERTYGET ? DISPATCH_PROPERTYGET : DISPATCH_METHOD;
            methods.push_back(std::move(f));
        }
    }
    SortByName(methods);
    SortByName(properties);
    return 1;
}

HostPropertyInfo* CScriptObject::FindProperty(const char* member) { return SearchByName(properties, member); }
HostMethodInfo* CScriptObject::FindMethod(const char* member) { return SearchByName(methods, member); }

CScriptValue CScriptObject::CheckProperty(const char* member, const CScriptValue& value, int read)
{
    const HostPropertyInfo* p = FindProperty(member);
    if (!p)
        return CScriptValue::MakeError(seUnknownMember);
    if (read)
        return Placeholder(p->varType);
    const SHORT t = value.m_nType;
    bool ok;
    switch (p->varType) {
    case VT_I2: ok = t == svtInteger; break;
    case VT_I4: ok = t == svtInteger || t == svtLong; break;
    case VT_R4: ok = t == svtSingle; break;
    case VT_R8: ok = t == svtDouble; break;
    case VT_DATE: ok = t == svtDate; break;
    case VT_BSTR: ok = t == svtString; break;
    case VT_BOOL: ok = t == svtBoolean; break;
    case VT_VARIANT: ok = true; break;
    default: return CScriptValue::MakeError(seUnsupportedType);
    }
    return ok ? CScriptValue::MakeString(CString("No Error!")) : CScriptValue::MakeError(seTypeMismatch);
}

CScriptValue CScriptObject::CheckMethod(const char* member, int argCount, const CScriptValue*, int wantResult)
{
    const HostMethodInfo* m = FindMethod(member);
    if (!m)
        return CScriptValue::MakeError(seUnknownMember);
    if (argCount != m->paramCount)
        return CScriptValue::MakeError(seArgumentCountMismatch);
    return wantResult ? Placeholder(m->resultVarType) : CScriptValue::MakeString(CString("No Error!"));
}

CScriptValue CScriptObject::AccessProperty(const char* member, const CScriptValue& value, int read)
{
    const HostPropertyInfo* p = FindProperty(member);
    if (!p)
        return CScriptValue::MakeError(seUnknownMember);
    EXCEPINFO excep{};
    UINT argErr = 0;
    if (read) {
        switch (p->varType) {
        case VT_I2:
        case VT_I4:
        case VT_R4:
        case VT_R8:
        case VT_DATE:
        case VT_BSTR:
        case VT_BOOL:
        case VT_VARIANT:
            break;
        default:
            return CScriptValue::MakeError(seUnsupportedType);
        }
        DISPPARAMS none{nullptr, nullptr, 0, 0};
        VARIANT result;
        VariantInit(&result);
        const HRESULT hr = dispatch->Invoke(p->dispid, DISPATCH_PROPERTYGET, &none, &result, &excep, &argErr);
        CScriptValue r = FAILED(hr) ? CScriptValue::MakeError(seMethodCallFailed) : FromVariant(result, p->varType);
        VariantClear(&result);
        SysFreeString(excep.bstrSource);
        SysFreeString(excep.bstrDescription);
        SysFreeString(excep.bstrHelpFile);
        return r;
    }
    VARIANT arg;
    if (!ToVariantByOwnType(value, arg, false))
        return CScriptValue::MakeError(seUnsupportedType);
    if (value.m_nType == svtByte || value.m_nType == svtInteger) {
        const LONG widened = value.m_nType == svtByte ? value.m_byVal : value.m_iVal;
        V_VT(&arg) = VT_I4;
        V_I4(&arg) = widened;
    }
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&arg, &named, 1, 1};
    const HRESULT hr = dispatch->Invoke(p->dispid, DISPATCH_PROPERTYPUT, &params, nullptr, &excep, &argErr);
    VariantClear(&arg);
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    // A refused write is a script error (the object's own failure).
    return FAILED(hr) ? CScriptValue::MakeError(seMethodCallFailed) : CScriptValue::MakeString(CString("No Error!"));
}

CScriptValue CScriptObject::CallMethod(const char* member, int argCount, const CScriptValue* args, int wantResult)
{
    const HostMethodInfo* m = FindMethod(member);
    if (!m)
        return CScriptValue::MakeError(seUnknownMember);
    if (argCount != m->paramCount)
        return CScriptValue::MakeError(seArgumentCountMismatch);
    for (int i = 0; i < argCount; ++i) {
        const SHORT t = args[i].m_nType;
        bool ok;
        switch (m->paramVarTypes[i]) {
        case VT_I2:
        case VT_I4: ok = t == svtInteger || t == svtLong; break;
        case VT_R4: ok = t == svtSingle || (m_singleAcceptsDouble && t == svtDouble); break;
        case VT_R8: ok = t == svtDouble; break;
        case VT_DATE: ok = t == svtDate; break;
        case VT_BSTR: ok = t == svtString; break;
        case VT_BOOL: ok = t == svtBoolean; break;
        case VT_VARIANT: ok = true; break;
        default: ok = false; break;
        }
        if (!ok)
            return CScriptValue::MakeError(seTypeMismatch);
    }
    std::vector<VARIANT> built(static_cast<size_t>(argCount));
    for (auto& v : built)
        VariantInit(&v);
    auto freeAll = [&]() {
        for (auto& v : built)
            VariantClear(&v);
    };
    for (int i = 0; i < argCount; ++i) {
        const CScriptValue& a = args[i];
        VARIANT& v = built[static_cast<size_t>(argCount - 1 - i)];
        const LONG whole = a.m_nType == svtInteger ? a.m_iVal : a.m_lVal;
        switch (m->paramVarTypes[i]) {
        case VT_I2:
            V_VT(&v) = VT_I2;
            V_I2(&v) = static_cast<SHORT>(whole & 0xFFFF);
            break;
        case VT_I4:
            V_VT(&v) = VT_I4;
            V_I4(&v) = whole;
            break;
        case VT_R4:
            V_VT(&v) = VT_R8;
            V_R8(&v) = a.m_nType == svtSingle ? a.m_fltVal : a.m_dblVal;
            break;
        case VT_R8:
            V_VT(&v) = VT_R8;
            V_R8(&v) = a.m_dblVal;
            break;
        case VT_DATE:
            V_VT(&v) = VT_DATE;
            V_DATE(&v) = a.m_dtVal.m_dt;
            break;
        case VT_BSTR:
            V_VT(&v) = VT_BSTR;
            V_BSTR(&v) = SysAllocStringLen(a.m_strVal.GetString(), static_cast<UINT>(a.m_strVal.GetLength()));
            break;
        case VT_BOOL:
            V_VT(&v) = VT_BOOL;
            V_BOOL(&v) = a.m_bVal == 255 ? VARIANT_TRUE : VARIANT_FALSE;
            break;
        default:
            if (!ToVariantByOwnType(a, v, true)) {
                freeAll();
                return CScriptValue::MakeError(seUnsupportedType);
            }
            break;
        }
    }
    DISPPARAMS params{built.empty() ? nullptr : built.data(), nullptr, static_cast<UINT>(argCount), 0};
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO excep{};
    UINT argErr = 0;
    const HRESULT hr = dispatch->Invoke(m->dispid, m->invokeFlags, &params, &result, &excep, &argErr);
    freeAll();
    SysFreeString(excep.bstrSource);
    SysFreeString(excep.bstrDescription);
    SysFreeString(excep.bstrHelpFile);
    if (FAILED(hr)) {
        VariantClear(&result);
        return CScriptValue::MakeError(seMethodCallFailed);
    }
    CScriptValue r = wantResult ? FromVariant(result, m->resultVarType) : CScriptValue::MakeString(CString("Successful!"));
    if (wantResult && m->resultVarType == VT_VOID)
        r = CScriptValue::MakeError(seUnsupportedType);
    VariantClear(&result);
    return r;
}
