#pragma once

// A hub whose catalogue has one SDK recorder model (id 11 unless given) served by the SDK-device
// plug-in, and
// the recording the protocol device plays in these tests: 2026-03-02 10:00-11:00 UTC.
#include "FolderCatalogueHub.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

constexpr int kSdkModel = 11;
constexpr qint64 kRecordStart = 1772445600;
constexpr qint64 kRecordEnd = 1772449200;

class CSdkHub : public CFolderCatalogueHub
{
public:
    explicit CSdkHub(const QString &folder, int model = kSdkModel)
        : CFolderCatalogueHub(
            folder,
            QStringLiteral("<DeviceModels><DeviceModel><DeviceModelID>%1</DeviceModelID><Name>sdk recorder</Name>"
                           "<ProtocolID>1</ProtocolID><MaxVideo>2</MaxVideo><UseSearch>true</UseSearch>"
                           "</DeviceModel></DeviceModels>")
                .arg(model),
            QStringLiteral("<Protocols><Protocol><ProtocolID>1</ProtocolID><Name>SDK</Name>"
                           "<FileName>DevProto6</FileName><FileExtName>so</FileExtName></Protocol></Protocols>"))
    { }
};

inline QDateTime RecordedAt(int hour, int minute, int second = 0)
{
    return QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second), Qt::UTC);
}
