// Root of the serial classes: a runtime class with a name, a schema and dynamic creation.
#pragma once

#include "platform/core/PlatformTypes.h"

class CObject;
class CArchive;

struct CRuntimeClass {
    const char* m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    const CRuntimeClass* m_pBaseClass;

    // A new object of the class, or null when the class is not dynamically creatable.
    CObject* CreateObject() const;
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    // Looks a registered class up by its name; null when none has that name.
    static const CRuntimeClass* FromName(const char* name);
};

// Registers a runtime class so that FromName finds it; used by the IMPLEMENT macros.
struct CClassRegistration {
    explicit CClassRegistration(const CRuntimeClass* cls);
};

// Serialisation is never used to store the model (the programs write their own text files);
// the archive exists only so that the classes keep their Serialize slot.
class CArchive {
public:
    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

private:
    bool m_storing = true;
};

class CObject {
public:
    virtual const CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);

    bool IsKindOf(const CRuntimeClass* cls) const;

    static const CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (&class_name::class##class_name)

#define DECLARE_DYNAMIC(class_name)                              \
public:                                                          \
    static const CRuntimeClass class##class_name;                \
    const CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define PLATFORM_IMPLEMENT_RUNTIME(class_name, base_name, schema, create)                        \
    const CRuntimeClass class_name::class##class_name = {#class_name, sizeof(class_name), schema, \
                                                         create, RUNTIME_CLASS(base_name)};       \
    const CRuntimeClass* class_name::GetRuntimeClass() const { return RUNTIME_CLASS(class_name); } \
    static const CClassRegistration registration##class_name(RUNTIME_CLASS(class_name));

#define IMPLEMENT_DYNAMIC(class_name, base_name) \
    PLATFORM_IMPLEMENT_RUNTIME(class_name, base_name, 0xFFFF, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                      \
    CObject* class_name::CreateObject() { return new class_name; }      \
    PLATFORM_IMPLEMENT_RUNTIME(class_name, base_name, 0xFFFF, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema)                 \
    CObject* class_name::CreateObject() { return new class_name; }      \
    PLATFORM_IMPLEMENT_RUNTIME(class_name, base_name, schema, class_name::CreateObject)
