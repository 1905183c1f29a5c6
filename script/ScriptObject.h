// CScriptObject: a host automation object that scripts reach by name. Its
// methods and properties are read once from the object's member table; the
// checking pass validates accesses against them, execution performs them,
// converting between script values and VARIANTs.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "MxExport.h"
#include "OleAuto.h"
#include "ScriptValue.h"

// Room of a member or object name (lower case, cut to 127 bytes) and the most
// parameters of a method.
constexpr int kHostNameSize = 128;
constexpr size_t kMaxHostMethodParams = 32;

struct HostPropertyInfo
{
    char name[kHostNameSize];
    VARTYPE varType;
    DISPID dispid;
};

struct HostMethodInfo
{
    char name[kHostNameSize];
    VARTYPE resultVarType;
    int paramCount;
    VARTYPE paramVarTypes[kMaxHostMethodParams];
    DISPID dispid;
    WORD invokeFlags;  // DISPATCH_METHOD, or DISPATCH_PROPERTYGET for an indexed property
};

class MX_API CScriptObject
{
public:
    CScriptObject();
    virtual ~CScriptObject();
    CScriptObject(const CScriptObject&) = delete;
    CScriptObject& operator=(const CScriptObject&) = delete;

    // 1 when bound and the member tables are read; 0 when the object
    // publishes no member table. Takes over one reference of dispatch only
    // on success.
    int Bind(const char* objectName, IDispatch* pDispatch);
    HostPropertyInfo* FindProperty(const char* member);
    HostMethodInfo* FindMethod(const char* member);

    CScriptValue CheckProperty(const char* member, const CScriptValue& value, int read);
    CScriptValue CheckMethod(const char* member, int argCount, const CScriptValue* args, int wantResult);
    CScriptValue AccessProperty(const char* member, const CScriptValue& value, int read);
    CScriptValue CallMethod(const char* member, int argCount, const CScriptValue* args, int wantResult);

    // The grid build: a VT_R4 parameter takes a Single argument only.
    void SetSingleParamAcceptsDouble(bool accepts) { m_singleAcceptsDouble = accepts; }

    IDispatch* dispatch = nullptr;
    char name[kHostNameSize] = {};
    std::vector<std::unique_ptr<HostPropertyInfo>> properties;
    std::vector<std::unique_ptr<HostMethodInfo>> methods;

private:
    bool m_singleAcceptsDouble = true;
};
