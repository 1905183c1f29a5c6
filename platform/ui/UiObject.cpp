// Run-time class information: IsKindOf walks the base chain; creatable
// classes are kept in a name table for CreateObject by name.
#include "UiObject.h"

#include <cstring>
#include <vector>

namespace {
// The table is a function-local static because AFX_CLASSINIT objects of other source files
// register during static initialisation, whose order across files the language leaves open; the
// first call builds it.
std::vector<CRuntimeClass*>& ClassTable()
{
    static std::vector<CRuntimeClass*> table;
    return table;
}
}  // namespace

// The null base getter ends the walk in IsDerivedFrom, and the null factory makes CreateObject
// answer nullptr.
CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CRuntimeClass* CObject::GetRuntimeClass() const { return &classCObject; }

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

// Compares addresses, not names, starting at the class itself, so a class counts as derived from
// itself.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pfnGetBaseClass ? p->m_pfnGetBaseClass() : nullptr)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

// When two registered classes share a name, the one registered first is found.
CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    for (CRuntimeClass* p : ClassTable())
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) { ClassTable().push_back(pNewClass); }
