#pragma once

#include "Device/Catalogue/IDataStore.h"

#include <QChar>
#include <QMap>
#include <QString>

// The device catalogue: seven read-only tables read once at start from the XML files in the
// catalogue folder (path 1) and kept for the life of the process. The configuration hub
// derives from it.
//
// No lock: the store is filled on the start-up thread before any device session exists and is
// only read afterwards; lookups change neither a list nor a table, so readers on any thread
// need none.
class CDataStore : public IDataStore
{
    Q_OBJECT

public:
    // Each path is a zero-terminated UTF-16 text; null stands for the program's folder.
    explicit CDataStore(const QChar *path0 = nullptr, const QChar *path1 = nullptr);
    ~CDataStore() override;

    void Initialize();
    // Reads the seven files. A file that is missing, empty, not XML or of another list leaves
    // its kind empty; start-up goes on.
    void LoadAllEntities();
    QString SafeGetFilePath(QString fileName) const;
    void Uninitialize();

    bool CopyEntityList(int kind, IEntityList *destination) const override;
    bool GetEntity(int kind, qint64 id, CEntityBase *entity) const override;
    QString GetStorePath(int index) const override;
    using IDataStore::FindEntities;
    void FindEntities(int kind, int propertyCode, quint64 value, void *result,
                      const std::type_info &resultType) const override;

private:
    template<class T>
    void LoadKind(int kind, const QString &fileName);
    void ReleaseLists();

    QMap<int, QString> m_paths;
    QMap<int, IEntityList *> m_lists; // owned; ended through IEntityList::Release
};
