// Declare ... Lib routines. A script may come inside a downloaded form or
// grid file, so a call reaches native code only for (library, entry) pairs
// that the host program has put on the allow-list; the call goes through
// libffi with the declared types, and nothing is called in the checking pass.
#include <dlfcn.h>
#include <ffi.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "MxCodePage.h"
#include "ScriptMachineInt.h"
#include "ScriptInt.h"

namespace {

struct AllowedRoutine
{
    std::string library;  // as scripts name it; compared without letter case
    std::string entry;    // exact
    std::string path;     // file to load (UTF-8); the library name when empty
};

std::mutex g_allowLock;
std::vector<AllowedRoutine> g_allowed;

bool FindAllowed(const std::string& library, const std::string& entry, std::string& path)
{
    std::lock_guard<std::mutex> lock(g_allowLock);
    for (const AllowedRoutine& a : g_allowed) {
        if (mx::CompareNoCase(a.library, library) == 0 && a.entry == entry) {
            path = a.path.empty() ? mx::ToUtf8(library) : a.path;
            return true;
        }
    }
    return false;
}

// A floating value cut toward zero to 64 bits (0 when it does not fit).
int64_t Truncated(double x)
{
    if (std::isnan(x) || std::fabs(x) >= 9.2e18)
        return 0;
    return static_cast<int64_t>(x);
}

}  // namespace

// One prepared call: typed argument slots and their libffi types.
struct ScriptLibraryCall
{
    std::vector<ffi_type*> types;
    std::vector<uint64_t> slots;  // by-value numbers and pointers, 8 bytes each
    int words = 0;
};

void CScriptEngine::AllowLibraryFunction(const char* library, const char* entry, const char* path)
{
    std::lock_guard<std::mutex> lock(g_allowLock);
    g_allowed.push_back({library ? library : "", entry ? entry : "", path ? path : ""});
}

void CScriptEngine::ClearLibraryAllowList()
{
    std::lock_guard<std::mutex> lock(g_allowLock);
    g_allowed.clear();
}

int CScriptMachine::CoerceLibraryArgument(const std::string& paramName, int type, const CScriptValue& value)
{
    const SHORT t = value.m_nType;
    const bool isFloat = t == svtSingle || t == svtDouble;
    const bool isNumber = t == svtBoolean || t == svtByte || t == svtInteger || t == svtLong || isFloat;
    if (type == svtString || !(isNumber || t == svtEmpty))
        return seParameterTypeMismatch;
    const double x = t == svtEmpty ? 0.0 : ArgumentNumber(value);
    const int64_t whole = isFloat ? Truncated(x) : static_cast<int64_t>(x);
    CScriptValue out;
    switch (type) {
    case svtBoolean:
        if (isFloat)
            return seParameterTypeMismatch;
        out = CScriptValue::MakeBoolean(t == svtBoolean ? value.m_bVal : static_cast<BYTE>(whole & 0xFF));
        break;
    case svtByte:
        out = CScriptValue::MakeByte(t == svtBoolean ? value.m_bVal : static_cast<BYTE>(whole & 0xFF));
        break;
    case svtInteger: out = CScriptValue::MakeInteger(static_cast<SHORT>(whole & 0xFFFF)); break;
    case svtLong: out = CScriptValue::MakeLong(static_cast<LONG>(whole)); break;
    case svtSingle: out = CScriptValue::MakeSingle(static_cast<float>(x)); break;
    case svtDouble: out = CScriptValue::MakeDouble(x); break;
    default: return seParameterTypeMismatch;
    }
    return SetVariable(paramName, out) == 0 ? 0 : seParameterTypeMismatch;
}

int CScriptMachine::BuildLibraryArguments(ScriptLibraryCall& call, const ScriptProcedure& proc)
{
    call.words = proc.paramCount;
    for (int i = 0; i < proc.paramCount; ++i) {
        const ScriptParam& p = proc.params[static_cast<size_t>(i)];
        ScriptVariable* var = FindVariable(p.name);
        const CScriptValue v = var ? var->value : CScriptValue();
        uint64_t slot = 0;
        ffi_type* type = &ffi_type_sint32;
        if (!p.byVal || v.m_nType == svtString) {
            void* address = VariableStorageAddress(p.name);
            std::memcpy(&slot, &address, sizeof(address));
            type = &ffi_type_pointer;
        } else {
            switch (v.m_nType) {
            case svtBoolean: {
                const int32_t w = static_cast<int8_t>(v.m_bVal);
                std::memcpy(&slot, &w, 4);
                break;
            }
            case svtByte: {
                const int32_t w = v.m_byVal;
                std::memcpy(&slot, &w, 4);
                break;
            }
            case svtInteger: {
                const int32_t w = v.m_iVal;
                std::memcpy(&slot, &w, 4);
                break;
            }
            case svtSingle:
                std::memcpy(&slot, &v.m_fltVal, 4);
                type = &ffi_type_float;
                break;
            case svtDouble:
                std::memcpy(&slot, &v.m_dblVal, 8);
                type = &ffi_type_double;
                ++call.words;
                break;
            default: {
                const int32_t w = v.m_lVal;
                std::memcpy(&slot, &w, 4);
                break;
            }
            }
        }
        call.types.push_back(type);
        call.slots.push_back(slot);
    }
    return call.words > kMaxProcedureParams ? seTooManyLibraryParameters : 0;
}

CScriptValue CScriptMachine::CallLibraryRoutine(const ScriptProcedure& proc, const ScriptBindings& bindings)
{
    CScriptValue result = CScriptValue::MakeEmpty();
    if (checkOnly) {
        // The checking pass never runs native code: the call gives the zero
        // value of its declared result type.
        result = ZeroValue(proc.resultType);
        CloseCallLevel(proc, ScriptBindings());
        return result;
    }
    std::string path;
    if (!FindAllowed(proc.libraryName, proc.entryName, path))
        return CScriptValue::MakeError(seCannotOpenLibrary);
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return CScriptValue::MakeError(seCannotOpenLibrary);
    ScriptLibraryCall call;
    const int built = BuildLibraryArguments(call, proc);
    if (built != 0) {
        dlclose(library);
        return CScriptValue::MakeError(built);
    }
    void* entry = dlsym(library, proc.entryName.c_str());
    if (!entry) {
        dlclose(library);
        return CScriptValue::MakeError(seEntryNotFound);
    }
    ffi_type* rtype = &ffi_type_sint32;
    switch (proc.resultType) {
    case svtEmpty: rtype = &ffi_type_void; break;
    case svtSingle: rtype = &ffi_type_float; break;
    case svtDouble: rtype = &ffi_type_double; break;
    case svtString: rtype = &ffi_type_pointer; break;
    default: break;
    }
    ffi_cif cif;
    std::vector<void*> values;
    for (auto& slot : call.slots)
        values.push_back(&slot);
    if (ffi_prep_cif(&cif, FFI_DEFAULT_ABI, static_cast<unsigned>(call.types.size()), rtype,
                     call.types.empty() ? nullptr : call.types.data()) != FFI_OK) {
        dlclose(library);
        return CScriptValue::MakeError(seParameterTypeMismatch);
    }
    alignas(16) unsigned char ret[16] = {};
    ffi_call(&cif, FFI_FN(entry), ret, values.empty() ? nullptr : values.data());
    int32_t word;
    std::memcpy(&word, ret, 4);
    switch (proc.resultType) {
    case svtBoolean: result = CScriptValue::MakeBoolean(static_cast<BYTE>(word & 0xFF)); break;
    case svtByte: result = CScriptValue::MakeByte(static_cast<BYTE>(word & 0xFF)); break;
    case svtInteger: result = CScriptValue::MakeInteger(static_cast<SHORT>(word & 0xFFFF)); break;
    case svtLong: result = CScriptValue::MakeLong(word); break;
    case svtSingle: {
        float f;
        std::memcpy(&f, ret, 4);
        result = CScriptValue::MakeSingle(f);
        break;
    }
    case svtDouble: {
        double d;
        std::memcpy(&d, ret, 8);
        result = CScriptValue::MakeDouble(d);
        break;
    }
    case svtString: {
        const char* text = nullptr;
        std::memcpy(&text, ret, sizeof(text));
        result = CScriptValue::MakeString(CString(text ? text : ""));
        break;
    }
    default: break;
    }
    dlclose(library);
    CloseCallLevel(proc, bindings);
    return result;
}
