#pragma once

// A hub whose catalogue has one model with recorded-data search, served by the recorded test
// plug-in (DevProtoRecorded), and the devices of that model on the servers of RecordedPeers.h.
#include "Device/DeviceInfo.h"

#include "FolderCatalogueHub.h"

struct RecordedModel
{
    int id = 0;
    QString name;
    int protocol = 0;
    int maxVideo = 1;
    QString connectionParam; // none when empty
};

class CRecordedHub : public CFolderCatalogueHub
{
public:
    CRecordedHub(const QString &folder, const RecordedModel &model)
        : CFolderCatalogueHub(
            folder,
            QStringLiteral("<DeviceModels><DeviceModel><DeviceModelID>%1</DeviceModelID><Name>%2</Name>"
                           "<ProtocolID>%3</ProtocolID><MaxVideo>%4</MaxVideo><UseSearch>true</UseSearch>%5"
                           "</DeviceModel></DeviceModels>")
                .arg(QString::number(model.id), model.name, QString::number(model.protocol),
                     QString::number(model.maxVideo),
                     model.connectionParam.isEmpty()
                         ? QString()
                         : QStringLiteral("<ConnectionParam>%1</ConnectionParam>").arg(model.connectionParam)),
            QStringLiteral("<Protocols><Protocol><ProtocolID>%1</ProtocolID><Name>Recorded</Name>"
                           "<FileName>DevProtoRecorded</FileName><FileExtName>so</FileExtName></Protocol>"
                           "</Protocols>")
                .arg(model.protocol))
    { }
};

// A device record of `model` at the loopback servers' ports, logging in as the CGI's admin.
inline TySpDeviceInfo RecordedDevice(PX_DEVICE_TYPE kind, int model, const QString &name, int channel, int httpPort,
                                     int streamPort)
{
    TySpDeviceInfo device(new DEVICE_INFO);
    device->SetDeviceType(kind);
    device->SetXDIModelID(model);
    device->SetDeviceName(name);
    device->SetAddress(QStringLiteral("127.0.0.1"));
    device->SetHTTPPort(unsigned(httpPort));
    device->SetStreamPort(unsigned(streamPort));
    device->SetLoginID(QStringLiteral("admin"));
    device->SetLoginPassword(QStringLiteral("secret"));
    device->SetDeviceChannel(channel);
    return device;
}
