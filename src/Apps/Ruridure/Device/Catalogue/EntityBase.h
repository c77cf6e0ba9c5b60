#pragma once

#include <QtGlobal>

#include <typeinfo>

class IDataStore;

// The root of every catalogue entity: entities are plain values that remember the catalogue
// they came from, so that a device model can follow its references to other kinds.
class CEntityBase
{
public:
    // Property codes select a field in IsMatch and FindEntities: the key field is 100 and the
    // following fields take 101, 102 ... in field order.
    static constexpr int PropertyKey = 100;

    explicit CEntityBase(IDataStore *dataStore = nullptr);
    virtual ~CEntityBase();

    // Takes over the other's catalogue always, its fields only when it is of the same entity
    // family.
    virtual void CopyFrom(const CEntityBase *other) = 0;
    // Compares one field, chosen by property code, with `value`: 64-bit fields with the whole
    // value, 32-bit fields with its low 32 bits, flags by zero / non-zero, texts exactly with
    // the zero-terminated UTF-16 text whose address `value` carries (see TextMatchValue).
    virtual bool IsMatch(int propertyCode, quint64 value) const = 0;
    // Every field to its default, and no catalogue.
    virtual void Clear();
    virtual qint64 GetKey() const = 0;
    virtual void SetKey(qint64 key) = 0;

    IDataStore *GetDataStore() const;
    void SetDataStore(IDataStore *dataStore);

    // The value that makes a text field match `text`; valid while `text` lives unchanged.
    static quint64 TextMatchValue(const QString &text);

protected:
    CEntityBase(const CEntityBase &) = default;
    CEntityBase &operator=(const CEntityBase &) = default;

    static bool MatchInt64(qint64 field, quint64 value);
    static bool MatchInt32(qint32 field, quint64 value);
    static bool MatchFlag(bool field, quint64 value);
    static bool MatchText(const QString &field, quint64 value);
    // The same by the field's type.
    static bool Match(qint64 field, quint64 value) { return MatchInt64(field, value); }
    static bool Match(qint32 field, quint64 value) { return MatchInt32(field, value); }
    static bool Match(bool field, quint64 value) { return MatchFlag(field, value); }
    static bool Match(const QString &field, quint64 value) { return MatchText(field, value); }

private:
    IDataStore *m_dataStore; // not owned; null for an entity built by hand
};

// What the catalogue store asks of each of its lists. The store owns its lists and ends them
// through Release, never through a pointer to this face (hence no public destructor).
class IEntityList
{
public:
    virtual void Release() = 0;
    // Replaces the destination's entries with copies of this list's; false, with the
    // destination untouched, when it is a list of another entity class.
    virtual bool CopyTo(IEntityList *destination) const = 0;
    virtual bool GetEntity(qint64 id, CEntityBase *entity) const = 0;
    // `result` must be a QList of the list's own entity class, named by `resultType`; a list
    // of another class is left untouched.
    virtual void FindEntities(int propertyCode, quint64 value, void *result,
                              const std::type_info &resultType) const = 0;

protected:
    IEntityList() = default;
    ~IEntityList() = default;
};
