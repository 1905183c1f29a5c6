// The framework's object root: run-time class information (a class name, a
// base, an optional factory), IsKindOf and creation by class. Windows and
// drawing objects of the window layer stand on it.
#pragma once

#include "MxExport.h"
#include "MxWinTypes.h"

class CObject;

struct MX_API CRuntimeClass
{
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* (*m_pfnGetBaseClass)();

    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;
    // Finds a creatable class registered by IMPLEMENT_DYNCREATE.
    static CRuntimeClass* FromName(const char* lpszClassName);
};

// Keeps a run-time class in the name table; IMPLEMENT_DYNCREATE makes one.
struct MX_API AFX_CLASSINIT
{
    explicit AFX_CLASSINIT(CRuntimeClass* pNewClass);
};

class MX_API CObject
{
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    static CRuntimeClass classCObject;
    static CRuntimeClass* _GetBaseClass() { return nullptr; }

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)         \
public:                                     \
    static CRuntimeClass class##class_name; \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, pfnNew)                                \
    static CRuntimeClass* _mx_base_##class_name() { return RUNTIME_CLASS(base_class_name); }        \
    CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), 0xFFFF, pfnNew, \
                                                   &_mx_base_##class_name};                         \
    CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); }

#define IMPLEMENT_DYNAMIC(class_name, base_class_name) IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                           \
    CObject* class_name::CreateObject() { return new class_name; }                 \
    IMPLEMENT_RUNTIMECLASS_(class_name, base_class_name, class_name::CreateObject) \
    static AFX_CLASSINIT _mx_init_##class_name(RUNTIME_CLASS(class_name));
