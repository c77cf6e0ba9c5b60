#pragma once

#include "Device/Catalogue/EntityBase.h"

#include "Basis/Common/ISerializable.h"
#include "Basis/Common/SerializationInfo.h"

#include <QString>

#include <type_traits>

// The one shape of every catalogue entity. An entity names its fields once, in field order with the
// key first, as a field list: a macro that applies its argument FIELD(type, element name) to each
// field. From that list RURIDURE_CATALOGUE_ENTITY declares the pair of classes (a base class with
// the fields and a derived class that adds nothing) and RURIDURE_CATALOGUE_ENTITY_DEFINE gives
// their operations: one member and one Get/Set pair per field named by its element name, field
// i's property code 100 + i, its element written and read in field order, defaults of zero, false
// and empty text. The base class's virtual operations come in this order: those of CEntityBase,
// the accessor pairs in field order, then Serialize, Deserialize and Reset.
namespace CatalogueFields {
// A setter takes texts by reference, numbers by value.
template<class T>
using Param = std::conditional_t<std::is_same<T, QString>::value, const QString &, T>;

inline void Write(CSerializationInfo *values, const QString &name, qint64 field)
{
    values->SetInt64(name, field);
}
inline void Write(CSerializationInfo *values, const QString &name, qint32 field)
{
    values->SetInt(name, field);
}
inline void Write(CSerializationInfo *values, const QString &name, bool field)
{
    values->SetBool(name, field);
}
inline void Write(CSerializationInfo *values, const QString &name, const QString &field)
{
    values->SetString(name, field);
}

inline void Read(const CSerializationInfo *values, const QString &name, qint64 &field)
{
    field = values->GetInt64(name, 0);
}
inline void Read(const CSerializationInfo *values, const QString &name, qint32 &field)
{
    field = values->GetInt(name, 0);
}
inline void Read(const CSerializationInfo *values, const QString &name, bool &field)
{
    field = values->GetBool(name, 0) != 0;
}
inline void Read(const CSerializationInfo *values, const QString &name, QString &field)
{
    field = values->GetString(name);
}
} // namespace CatalogueFields

#define RURIDURE_ENTITY_ACCESSORS(Type, Name) \
    virtual Type Get##Name() const \
    { \
        return m_##Name; \
    } \
    virtual void Set##Name(CatalogueFields::Param<Type> value) \
    { \
        m_##Name = value; \
    }
#define RURIDURE_ENTITY_MEMBER(Type, Name) Type m_##Name = Type();
#define RURIDURE_ENTITY_WRITE(Type, Name) CatalogueFields::Write(values, QStringLiteral(#Name), m_##Name);
#define RURIDURE_ENTITY_READ(Type, Name) CatalogueFields::Read(values, QStringLiteral(#Name), m_##Name);
#define RURIDURE_ENTITY_RESET(Type, Name) m_##Name = Type();
#define RURIDURE_ENTITY_MATCH(Type, Name) \
    if (propertyCode == code++) \
        return Match(m_##Name, value);

// The base class of an entity from its field list. RURIDURE_CATALOGUE_ENTITY adds the derived class
// that adds nothing; an entity whose derived class adds something declares that class itself.
#define RURIDURE_CATALOGUE_ENTITY_BASE(Base, Fields) \
    class Base : public CEntityBase, public ISerializable \
    { \
    public: \
        explicit Base(IDataStore *dataStore = nullptr); \
        ~Base() override; \
\
        static QString ListElementName(); \
        static QString ElementName(); \
\
        void CopyFrom(const CEntityBase *other) override; \
        bool IsMatch(int propertyCode, quint64 value) const override; \
        void Clear() override; \
        qint64 GetKey() const override; \
        void SetKey(qint64 key) override; \
\
        Fields(RURIDURE_ENTITY_ACCESSORS) \
\
            void Serialize(CSerializationInfo *info) override; \
        void Deserialize(CSerializationInfo *info) override; \
        virtual void Reset(); \
\
    private: \
        Fields(RURIDURE_ENTITY_MEMBER) \
    };

#define RURIDURE_CATALOGUE_ENTITY(Base, Derived, Fields) \
    RURIDURE_CATALOGUE_ENTITY_BASE(Base, Fields) \
    class Derived : public Base \
    { \
    public: \
        using Base::Base; \
    };

// The operations of an entity's base class, in its source file. Key is the key field's element
// name; the list's and the entry's element names are string literals.
#define RURIDURE_CATALOGUE_ENTITY_DEFINE(Base, Fields, Key, ListElement, Element) \
    Base::Base(IDataStore *dataStore) \
        : CEntityBase(dataStore) \
    { } \
    Base::~Base() = default; \
    QString Base::ListElementName() \
    { \
        return QStringLiteral(ListElement); \
    } \
    QString Base::ElementName() \
    { \
        return QStringLiteral(Element); \
    } \
    void Base::CopyFrom(const CEntityBase *other) \
    { \
        if (!other || other == this) \
            return; \
        SetDataStore(other->GetDataStore()); \
        /* Fields come over only from the same entity family; any other entity hands over its catalogue \
           alone. */ \
        if (const auto *same = dynamic_cast<const Base *>(other)) \
            Base::operator=(*same); \
    } \
    bool Base::IsMatch(int propertyCode, quint64 value) const \
    { \
        int code = PropertyKey; \
        Fields(RURIDURE_ENTITY_MATCH) return false; \
    } \
    void Base::Clear() \
    { \
        Reset(); \
        CEntityBase::Clear(); \
    } \
    qint64 Base::GetKey() const \
    { \
        return Get##Key(); \
    } \
    void Base::SetKey(qint64 key) \
    { \
        Set##Key(key); \
    } \
    void Base::Serialize(CSerializationInfo *info) \
    { \
        if (!info) \
            return; \
        info->m_name = ElementName(); \
        CSerializationInfo *values = info->GetChild(); \
        Fields(RURIDURE_ENTITY_WRITE) \
    } \
    void Base::Deserialize(CSerializationInfo *info) \
    { \
        if (!info || info->m_name != ElementName()) \
            return; \
        const CSerializationInfo *values = info->m_pChild; \
        /* No field element at all: every field takes its default. */ \
        if (!values) { \
            Reset(); \
            return; \
        } \
        Fields(RURIDURE_ENTITY_READ) \
    } \
    void Base::Reset() \
    { \
        Fields(RURIDURE_ENTITY_RESET) \
    }
