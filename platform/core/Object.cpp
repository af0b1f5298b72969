/*
 * Provides run-time class information through descriptors linked by base-class pointers.
 * CClassRegistration adds a descriptor to a registry that FromName searches, and IsKindOf climbs
 * the links from the object's own descriptor. The registry keeps bare pointers, so a descriptor
 * must outlive its use.
 */
#include "platform/core/Object.h"

#include <cstring>
#include <vector>

namespace {

// Function-local so that registrations from other units' static initialisers find it ready.
std::vector<const CRuntimeClass*>& Registry()
{
    static std::vector<const CRuntimeClass*> classes;
    return classes;
}

} // namespace

// The null base pointer ends every climb that reaches it.
const CRuntimeClass CObject::classCObject = {"CObject", sizeof(CObject), 0xFFFF, nullptr, nullptr};

CObject* CRuntimeClass::CreateObject() const
{
    // A class without a factory function gives null.
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

// Compares descriptor addresses, not names; a class counts as derived from itself.
bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // CObject is answered directly, without needing a registration.
    if (std::strcmp(name, CObject::classCObject.m_lpszClassName) == 0)
        return &CObject::classCObject;
    // If two classes share a name, the one registered first is found.
    for (const CRuntimeClass* c : Registry()) {
        if (std::strcmp(c->m_lpszClassName, name) == 0)
            return c;
    }
    return nullptr;
}

CClassRegistration::CClassRegistration(const CRuntimeClass* cls)
{
    Registry().push_back(cls);
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&) {}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}
