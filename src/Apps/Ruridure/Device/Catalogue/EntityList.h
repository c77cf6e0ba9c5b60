#pragma once

#include "Device/Catalogue/EntityBase.h"
#include "Device/DeviceLog.h"

#include "Basis/Common/ISerializable.h"
#include "Basis/Common/SerializationInfo.h"

#include <QDebug>
#include <QList>
#include <QMap>

#include <typeinfo>

// The entries of one catalogue kind, by key in ascending signed order. T is an entity class
// with static ListElementName() and ElementName(). The list belongs to one catalogue, which it
// hands to every entity it reads.
//
// A list made with new is ended by Release(); one on the stack (a caller's copy destination)
// ends as any value does.
template<class T>
class CEntityList : public QMap<qint64, T>, public ISerializable, public IEntityList
{
public:
    explicit CEntityList(IDataStore *dataStore = nullptr)
        : m_dataStore(dataStore)
    { }
    ~CEntityList() override = default;

    void Serialize(CSerializationInfo *info) override
    {
        // An empty list writes no element at all.
        if (!info || this->isEmpty())
            return;
        info->m_name = T::ListElementName();
        CSerializationInfo *node = info->GetChild();
        bool first = true;
        for (auto it = this->cbegin(); it != this->cend(); ++it) {
            if (!first)
                node = node->GetNext();
            first = false;
            T entity = it.value();
            entity.Serialize(node);
        }
    }

    void Deserialize(CSerializationInfo *info) override
    {
        if (!info || info->m_name != T::ListElementName())
            return;
        this->clear();
        T entity(m_dataStore);
        const QString element = T::ElementName();
        for (CSerializationInfo *child = info->m_pChild; child; child = child->m_pNext) {
            // Anything that is not an entry (a stray leaf element, a misspelt element) is
            // passed over rather than stored as a default entry under key 0.
            if (child->m_name != element) {
                qCDebug(lcCatalogue) << "CEntityList: passing over"
                                     << (child->m_name.isEmpty() ? QStringLiteral("a leaf element") : child->m_name)
                                     << "in" << T::ListElementName();
                continue;
            }
            entity.Deserialize(child);
            // A repeated key keeps the later entry.
            this->insert(entity.GetKey(), entity);
        }
    }

    void Release() override { delete this; }

    bool CopyTo(IEntityList *destination) const override
    {
        auto *target = dynamic_cast<CEntityList<T> *>(destination);
        if (!target)
            return false;
        if (target != this)
            static_cast<QMap<qint64, T> &>(*target) = *this;
        return true;
    }

    bool GetEntity(qint64 id, CEntityBase *entity) const override
    {
        if (!entity)
            return false;
        const auto it = this->constFind(id);
        if (it == this->constEnd())
            return false;
        entity->CopyFrom(&it.value());
        return true;
    }

    void FindEntities(int propertyCode, quint64 value, void *result, const std::type_info &resultType) const override
    {
        if (!result || resultType != typeid(T)) {
            qCWarning(lcCatalogue) << "CEntityList: FindEntities on" << T::ListElementName()
                                   << "into a list of another class";
            return;
        }
        FindEntities(propertyCode, value, static_cast<QList<T> *>(result));
    }

    void FindEntities(int propertyCode, quint64 value, QList<T> *result) const
    {
        if (!result)
            return;
        result->clear();
        for (auto it = this->cbegin(); it != this->cend(); ++it) {
            if (it.value().IsMatch(propertyCode, value))
                result->append(it.value());
        }
    }

    IDataStore *GetDataStore() const { return m_dataStore; }

private:
    IDataStore *m_dataStore; // not owned
};
