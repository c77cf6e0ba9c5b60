#pragma once

// A configuration hub whose device catalogue is read from a folder of the test's own, written
// from the models and protocols the test names; everything else is the real hub.
#include "Config/GlobalConfig.h"
#include "Device/Catalogue/DataStore.h"

#include <QFile>
#include <QString>
#include <QIODevice>
#include <QTest>

class CFolderCatalogueHub : public QGlobalConfig
{
public:
    // `models` and `protocols` are the texts of DeviceModels.xml and Protocols.xml, without the
    // XML declaration.
    CFolderCatalogueHub(const QString &folder, const QString &models, const QString &protocols)
        : m_catalogue(nullptr, reinterpret_cast<const QChar *>(folder.utf16()))
    {
        write(folder + QStringLiteral("/DeviceModels.xml"), models);
        write(folder + QStringLiteral("/Protocols.xml"), protocols);
        m_catalogue.Initialize();
    }

    bool GetEntity(int kind, qint64 id, CEntityBase *entity) const override
    {
        return m_catalogue.GetEntity(kind, id, entity);
    }
    QString GetStorePath(int index) const override { return m_catalogue.GetStorePath(index); }

private:
    static void write(const QString &path, const QString &text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n") + text.toUtf8());
    }

    CDataStore m_catalogue;
};
