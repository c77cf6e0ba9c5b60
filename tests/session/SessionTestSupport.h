#pragma once

#include "Config/GlobalConfig.h"
#include "Device/Catalogue/DataStore.h"
#include "Device/DeviceInfo.h"

#include "FolderCatalogueHub.h"

#include <QDomDocument>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QIODevice>
#include <QTest>

// A configuration hub whose device catalogue is read from a folder of the test's own: the
// program folder's catalogue names the real camera plug-ins, the test's names the skeleton.
// Everything else is the real hub.
class CCatalogueHub : public CFolderCatalogueHub
{
public:
    // Models: 100 a camera with search (protocol 50), 101 one without search, 11 the model whose
    // setup family always goes to the control-protocol plug-in, 102 a protocol the catalogue lacks.
    explicit CCatalogueHub(const QString &folder)
        : CFolderCatalogueHub(folder,
                              QStringLiteral("<DeviceModels>%1%2%3%4</DeviceModels>")
                                  .arg(model(100, 50, true, 4), model(101, 50, false, 1), model(11, 50, true, 16),
                                       model(102, 77, true, 1)),
                              QStringLiteral("<Protocols><Protocol><ProtocolID>50</ProtocolID><Name>Skeleton</Name>"
                                             "<FileName>DevProtoSkeleton</FileName><FileExtName>so</FileExtName>"
                                             "</Protocol></Protocols>"))
    { }

private:
    static QString model(int id, int protocol, bool search, int maxVideo)
    {
        return QStringLiteral("<DeviceModel><DeviceModelID>%1</DeviceModelID><Name>m%1</Name>"
                              "<ProtocolID>%2</ProtocolID><MaxVideo>%3</MaxVideo><UseSearch>%4</UseSearch>"
                              "</DeviceModel>")
            .arg(id)
            .arg(protocol)
            .arg(maxVideo)
            .arg(search ? QStringLiteral("true") : QStringLiteral("false"));
    }
};

inline TySpDeviceInfo MakeDevice(PX_DEVICE_TYPE type, int modelId, const QString &address = QStringLiteral("127.0.0.1"))
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(type);
    device->SetXDIModelID(modelId);
    device->SetDeviceName(QStringLiteral("device %1").arg(modelId));
    device->SetAddress(address);
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("secret"));
    return device;
}

// Gives a camera record two stream profiles, the first (with a query) as its high stream and the
// second as its low one; the addresses are never dialled, only passed to the plug-in.
inline void AddTwoStreams(const TySpDeviceInfo &device)
{
    _DEVICE_STREAM_INFO high;
    high.strUrl = QStringLiteral("rtsp://10.0.0.1:554/high?x=1");
    _DEVICE_STREAM_INFO low;
    low.strUrl = QStringLiteral("rtsp://10.0.0.1/low");
    device->streamProfiles.insert(0, high);
    device->streamProfiles.insert(1, low);
    device->SetHighStream(0);
    device->SetLowStream(1);
}

// The skeleton plug-in records every call it is asked when the environment names a log file;
// a test points it at a file of its own before the first session binds the plug-in.
inline void RecordSkeletonCalls(const QString &path)
{
    qputenv("SKELETON_CALL_LOG", QFile::encodeName(path));
}

// The calls the skeleton recorded since the last take, in call order; the log is emptied.
inline QStringList TakeSkeletonCalls()
{
    QFile log(qEnvironmentVariable("SKELETON_CALL_LOG"));
    if (!log.open(QIODevice::ReadWrite))
        return {QStringLiteral("no skeleton call log")};
    const QList<QByteArray> lines = log.readAll().split('\n');
    log.resize(0);
    QStringList calls;
    for (const QByteArray &line : lines) {
        if (!line.isEmpty())
            calls << QString::fromUtf8(QByteArray::fromPercentEncoding(line));
    }
    return calls;
}

// The calls that begin with `prefix`.
inline QStringList CallsOf(const QStringList &calls, const QString &prefix)
{
    QStringList matching;
    for (const QString &call : calls) {
        if (call.startsWith(prefix))
            matching << call;
    }
    return matching;
}

// A value of the XML record a call carried after its name.
inline QString RecordValue(const QString &call, const QString &key)
{
    const int start = call.indexOf(QLatin1Char('<'));
    QDomDocument document;
    if (start < 0 || !document.setContent(call.mid(start)))
        return QStringLiteral("<not XML>");
    return document.documentElement().firstChildElement(key).text();
}
